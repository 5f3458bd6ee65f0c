// optsolve: the batch front end over the core.
#include <iostream>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::cerr << "optsolve: not available yet\n";
    return 7;
}
