/* Times GLPK's glp_simplex alone on a CPLEX LP file, for bench/compare-lp.sh:
 * prints "<CPU seconds> <iterations> <objective> <wall-clock seconds>".
 * Reading the file is not timed.
 *
 *   cc -O2 bench/glpk_time.c -lglpk -o glpk_time && ./glpk_time problem.lp
 */
#include <glpk.h>
#include <stdio.h>
#include <time.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: glpk_time FILE.lp\n");
        return 2;
    }
    glp_term_out(GLP_OFF);
    glp_prob* problem = glp_create_prob();
    if (glp_read_lp(problem, NULL, argv[1]) != 0) return 1;
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    struct timespec start, end, wallStart, wallEnd;
    clock_gettime(CLOCK_MONOTONIC, &wallStart);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    const int failed = glp_simplex(problem, &parameters);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    clock_gettime(CLOCK_MONOTONIC, &wallEnd);
    if (failed || glp_get_status(problem) != GLP_OPT) return 1;
    printf("%.3f %d %.15g %.3f\n", (double)(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9,
           glp_get_it_cnt(problem), glp_get_obj_val(problem),
           (double)(wallEnd.tv_sec - wallStart.tv_sec) + (wallEnd.tv_nsec - wallStart.tv_nsec) / 1e9);
    glp_delete_prob(problem);
    return 0;
}
