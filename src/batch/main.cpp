// optsolve: the batch tool. It fills the setup form from its command line and
// runs the same GO as the desktop program; see optsolve --help.
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "BatchRun.h"
#include "BuildConfig.h"
#include "io/OutputFile.h"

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
    // The progress line only where someone watches it.
    return RunBatch(options, std::cerr, std::cout, ::isatty(STDERR_FILENO) != 0);
}
