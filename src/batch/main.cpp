// optsolve: the batch tool. It fills the setup form from its command line and
// runs the same GO as the desktop program; see optsolve --help.
#include <iostream>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "BuildConfig.h"
#include "run/OutputFile.h"

int main(int argc, char** argv) {
    using namespace opt::batch;
    opt::IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    BatchOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::cerr << "optsolve: " << error << "\nTry 'optsolve --help'.\n";
        return ExitStatus::Usage;
    }
    if (options.Help) {
        std::cout << UsageText();
        return ExitStatus::Written;
    }
    if (options.Version) {
        std::cout << "optsolve " << opt::VersionText << '\n';
        return ExitStatus::Written;
    }
    return RunBatch(options, std::cerr, std::cout);
}
