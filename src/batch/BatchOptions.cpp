/*
 * Turns the command line into a BatchOptions and carries that over to the controls of the setup
 * form. ParseOptions walks the arguments once from left to right and checks the shape of a value
 * as it meets it. Rules that join several options wait until the walk is over, so they hold in
 * whatever order the options were typed. FillSetupForm runs after a successful parse and hands
 * sizes and tolerance on as text, leaving their ranges to the form's own settling functions. The
 * help text is written by hand and has to change along with the parser.
 */
#include "BatchOptions.h"

#include <algorithm>
#include <map>

namespace opt::batch {

namespace {

// The test for empty text is needed because all_of is true of an empty range. Signs, blanks and
// points fail. The length is not limited here, so a caller that converts the text must bound it
// first.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Allows digits with at most one point, wherever the point stands: "0.0001" has 5 digits and 1
// point, which add up to its 6 characters. "5." and ".5" pass as well; "." has no digit, and
// "1e-4" and "-1" hold a character that is neither.
bool IsDecimal(const std::string& text) {
    const auto digits = std::count_if(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    const auto points = std::count(text.begin(), text.end(), '.');
    return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == text.size();
}

}  // namespace

// Stops at the first error, and `options` then keeps whatever was set before it, so a caller
// should not use it after false. A repeated option overwrites its earlier value, except that input
// names add up and --max with --min is refused.
bool ParseOptions(const std::vector<std::string>& args, BatchOptions& options, std::string& error) {
    // Two names for one size point to the same field, so "--sources 3 --less 5" leaves Less at
    // "5". The pointers reach into the caller's `options`.
    const std::map<std::string, std::optional<std::string>*> counts = {
        {"--less", &options.Less},       {"--sources", &options.Less}, {"--equal", &options.Equal},
        {"--greater", &options.Greater}, {"--vars", &options.Vars},    {"--sinks", &options.Vars},
    };
    // Maximize is false both when --min was given and when neither was, so this flag is what tells
    // the two apart; textGiven does the same for Text, which starts as true.
    bool senseGiven = false;
    bool textGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Just arguments that start with "--" are split, and at their first '=': "--output=a=b"
        // gives the value "a=b", while an input file called "a=b.txt" stays whole.
        if (arg.rfind("--", 0) == 0) {
            if (const auto equals = arg.find('='); equals != std::string::npos) {
                // The value has to be copied out before the erase below cuts it off and leaves the
                // bare name for the comparisons.
                inlineValue = arg.substr(equals + 1);
                arg.erase(equals);
            }
        }
        // The value of an option that takes one: after '=' or the next argument.
        const auto value = [&](std::string& out) {
            // An inline value counts even when it is empty: "--output=" sets an empty name, and
            // "--less=" goes on to fail the number check.
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // Moving the loop's own index keeps the value from being read again as an argument.
            // Whatever comes next is taken, even if it looks like an option: "--output --max"
            // names the output "--max".
            out = args[++i];
            return true;
        };
        std::string text;
        if (auto count = counts.find(arg); count != counts.end()) {
            if (!value(text)) return false;
            // The digits are stored as typed and not converted, so a very long number cannot
            // overflow here.
            if (!IsWholeNumber(text)) {
                error = arg + " needs a whole number, not '" + text + "'";
                return false;
            }
            *count->second = text;
        } else if (arg == "--kind") {
            if (!value(text)) return false;
            if (text == "lp") options.Kind = Kind::LinearProgram;
            else if (text == "assignment") options.Kind = Kind::Assignment;
            else if (text == "transport") options.Kind = Kind::Transportation;
            else {
                error = "--kind is lp, assignment or transport, not '" + text + "'";
                return false;
            }
        } else if (arg == "--tolerance") {
            if (!value(text)) return false;
            // Checks the shape alone: "0" or "5" passes and is left for SettleToleranceBox to deal
            // with.
            if (!IsDecimal(text)) {
                error = "--tolerance needs a decimal number such as 0.0001, not '" + text + "'";
                return false;
            }
            options.Tolerance = text;
        } else if (arg == "--max-iterations") {
            if (!value(text)) return false;
            // The length is tested before the conversion because stoll throws on a number too
            // large for it; 15 digits always fit a long long. Leading zeros count towards the 15.
            // Zero is refused because in MaxIterations it means no limit.
            if (!IsWholeNumber(text) || text.size() > 15 || std::stoll(text) == 0) {
                error = "--max-iterations needs a whole number from 1 up, not '" + text + "'";
                return false;
            }
            options.MaxIterations = std::stoll(text);
        } else if (arg == "--threads") {
            if (!value(text)) return false;
            // Nine digits reach 999999999 at most, which fits a 32-bit int, so stoi cannot throw.
            // Zero is refused because in Threads it stands for every hardware thread.
            if (!IsWholeNumber(text) || text.size() > 9 || std::stoi(text) == 0) {
                error = "--threads needs a whole number from 1 up, not '" + text + "'";
                return false;
            }
            options.Threads = std::stoi(text);
        } else if (arg == "--output") {
            if (!value(text)) return false;
            options.Output = text;
        } else if (arg == "--plot") {
            if (!value(text)) return false;
            options.Plot = text;
        } else if (inlineValue) {
            // Has to come after the options that take a value and before the switches; further
            // down, "--max=1" would pass as a plain --max.
            error = arg + " takes no value";
            return false;
        } else if (arg == "--max" || arg == "--min") {
            // Saying --max twice is accepted; the error needs an earlier sense that differs from
            // this one.
            if (senseGiven && options.Maximize != (arg == "--max")) {
                error = "--max and --min exclude each other";
                return false;
            }
            senseGiven = true;
            options.Maximize = arg == "--max";
        } else if (arg == "--text" || arg == "--no-text") {
            // The later of --text and --no-text wins, and either one counts as an explicit choice
            // for the translation rule after the loop.
            options.Text = arg == "--text";
            textGiven = true;
        } else if (arg == "--mps") options.Mps = true;
        else if (arg == "--lp") options.Lp = true;
        else if (arg == "--print") options.Print = true;
        else if (arg == "--translate") options.Translate = true;
        else if (arg == "--replace") options.Replace = true;
        else if (arg == "--fit") options.Fit = true;
        else if (arg == "--screen") options.Screen = true;
        else if (arg == "--ranges") options.Ranges = true;
        else if (arg == "--stats") options.Stats = true;
        else if (arg == "--written-path") options.WrittenPath = true;
        else if (arg == "--help" || arg == "-h") options.Help = true;
        else if (arg == "--version") options.Version = true;
        else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short for this branch and is taken as an input name.
            error = "unknown option " + arg;
            return false;
        } else {
            options.Inputs.push_back(arg);
        }
    }
    // Leaves before the checks below so that --help works without input files. An error met during
    // the walk is still reported first, even when --help was given.
    if (options.Help || options.Version) return true;
    if (options.Inputs.empty() || options.Inputs.size() > 4) {
        error = "give one to four input files";
        return false;
    }
    // Naming --mps when both switches are set is enough, as the remedy is the same for either.
    if ((options.Mps || options.Lp) && !options.Translate) {
        error = std::string(options.Mps ? "--mps" : "--lp") + " writes a translation: give --translate as well";
        return false;
    }
    if (!options.Plot.empty() && (options.Translate || options.Kind != Kind::LinearProgram)) {
        error = "--plot draws a linear program that is solved, not a translation or another kind";
        return false;
    }
    // A translation to MPS or LP writes only that file unless --text asks for more.
    if ((options.Mps || options.Lp) && !textGiven) options.Text = false;
    // Tested here and not at --max, since --kind may follow it on the command line.
    if (options.Maximize && options.Kind == Kind::Transportation) {
        error = "the transportation problem is always minimised (--max is not available)";
        return false;
    }
    return true;
}

// Expects options that ParseOptions has accepted. Replace, Fit, Stats, Plot, MaxIterations and
// Threads get no control here; RunBatch reads them from the options itself.
void FillSetupForm(const BatchOptions& options, Store& store, SetupFormState& form) {
    SelectProblemKind(store, form, options.Kind);
    const auto settle = [](const std::optional<std::string>& typed, std::string& box, ScrollBarState& bar) {
        // An option that was not given leaves both box and bar as they are after the choice of
        // problem kind.
        if (!typed) return;
        // The text must be in the box before SettleSizeBox is called, because that function is
        // handed the box and its bar, not the typed text.
        box = *typed;
        SettleSizeBox(box, bar);
    };
    settle(options.Less, form.txtLess, form.hsbLess);
    settle(options.Equal, form.txtEqual, form.hsbEqual);
    settle(options.Greater, form.txtGreater, form.hsbGreater);
    settle(options.Vars, form.txtVars, form.hsbVars);
    form.Maximize = options.Maximize;
    if (options.Tolerance) {
        form.txtTolerance = *options.Tolerance;
        SettleToleranceBox(form);
    }
    // Stops at the shorter of the two lists, so no index goes past the form's boxes, and boxes
    // without an input keep what they hold.
    for (std::size_t i = 0; i < options.Inputs.size() && i < form.txtInput.size(); ++i) form.txtInput[i] = options.Inputs[i];
    form.txtOutput = options.Output;
    form.Check1 = options.Text;
    form.Check2 = options.Print;
    form.MpsOutput = options.Mps;
    form.LpOutput = options.Lp;
    form.Check3 = options.Screen;
    form.CheckRanges = options.Ranges;
    form.WrittenPivotingRules = options.WrittenPath;
    // Comes last, when the output switches are already on the form.
    if (options.Translate) EnterTranslationMode(store, form);
}

// The raw string is printed as it stands, line breaks and column spacing included, and a closing
// parenthesis followed by a double quote would end it early. Defaults, double names and exit
// statuses are repeated here by hand, so a change in BatchOptions, ParseOptions or ExitStatusOf
// needs one here too.
std::string UsageText() {
    return R"(Usage: optsolve [options] INPUT...

Solves a linear program, an assignment problem or a transportation problem
whose data are in one to four input files (ASCII text .txt, DIF .dif, Lotus
worksheet .wk1, comma-separated values .csv, XLSX workbook .xlsx or ODS
spreadsheet .ods; all of one type) or in one linear program file (MPS .mps,
fixed or free, or LP .lp; the counts are then taken from it), read in the
order given, and writes the solution report next to the output name. Any
input file may be compressed with gzip (NAME.mps.gz, NAME.txt.gz, ...). With --translate it converts the
input files to ASCII text and/or WK1 worksheets instead of solving.

Problem:
  --kind lp|assignment|transport   problem type (default lp)
  --less N --equal N --greater N   constraint counts of the linear program (taken
                                   from the file when the input is an MPS or LP file)
  --sources N                      sources of the transportation problem (same as --less)
  --vars N                         variables, sinks or assignments
  --sinks N                        sinks of the transportation problem (same as --vars)
  --max | --min                    objective sense (default --min; transport: always --min)
  --tolerance X                    error tolerance (default 0.000001), held between
                                   0.000001 and 0.1 and snapped to a power of ten
                                   when its decade differs, as the setup window does

Output:
  --output NAME                    output name; a bare name means the working folder
  --text | --no-text               write the text report NAME.txt (default: on)
  --print                          also write the print file NAME.prn
  --screen                         also print the text report to standard output
  --ranges                         add sensitivity ranges (linear program: cost and
                                   right-hand-side ranges; transportation: reduced
                                   costs of unused routes; assignment: dual values)
                                   and a solution check (largest constraint and dual
                                   violations, duality gap) to the reports
  --plot FILE                      a linear program in two variables: also draw it
                                   as an SVG picture in FILE (the constraints, the
                                   feasible region with its vertices, the optimum and
                                   the objective line; or why there is no optimum)
  --replace                        answer Yes to "Replace existing file?" (default: No)
  --translate                      translate instead of solving: --text writes
                                   NAME.txt (ASCII text), --print writes NAME.wk1
                                   (a series NAME.wk1, NAME2.wk1, ... beyond 254 columns)
  --mps                            with --translate: write the linear program as free
                                   MPS, NAME.mps (alone unless --text is given too)
  --lp                             with --translate: write the linear program in the
                                   LP format, NAME.lp (alone unless --text is given too)
  --max-iterations N               stop a linear program after N iterations without a
                                   solution (exit status 7); default: no limit
  --written-path                   solve a linear program by the written pivoting
                                   rules alone, at any size, without first trying the
                                   fast path (the same answer up to 60,000 rows x
                                   variables; past an iteration budget set by the
                                   program's size they give up and the fast path's
                                   optimum is reported)
  --threads N                      share the iterations of a linear program among N
                                   threads (default: every hardware thread); the
                                   answer is the same with any number
  --fit                            when the files do not match the sizes given, accept
                                   the sizes found in the files and run again
  --stats                          at the end print to standard error:
                                   stats: read=<seconds>s solve=<seconds>s write=<seconds>s iterations=<count>
                                   preceded for a linear program by
                                   stats: fast-path=<iterations> fallback=yes|no
                                   stats: verified=exactly|extended|no
  --help                           this text
  --version                        the program's name and version

Messages go to standard error as "TITLE: text". Questions are answered No
(or Cancel) unless an option above says otherwise.

Exit status:
  0  solution or translation written
  2  usage error
  3  refused (an input, file, size or data message)
  4  the problem is infeasible
  5  the problem is unbounded
  6  output not written (a write error was given up)
  7  any other stop (such as the iteration limit of --max-iterations)

Example:
  optsolve --less 2 --equal 1 --greater 1 --vars 3 --max --output result examples/lp.txt
)";
}

}  // namespace opt::batch
