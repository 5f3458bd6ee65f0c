/*
 * Looks for a calculator on first use and remembers the answer for the rest of the process. The
 * shared slot has three states: no value means not searched yet, an empty path means none, and
 * otherwise it is the program to start. SetCalculatorProgram fills the same slot, which also
 * prevents the search.
 */
#include "spreadsheet/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace opt::desktop {

namespace {
// In order of preference.
const char* const KnownCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk",
                                        "xcalc"};

std::optional<QString>& Chosen() {
    static std::optional<QString> path;
    return path;
}
}  // namespace

QString CalculatorPath() {
    if (!Chosen()) {
        QString found;
        for (const char* name : KnownCalculators) {
            found = QStandardPaths::findExecutable(name);
            if (!found.isEmpty()) break;
        }
        Chosen() = found;
    }
    return *Chosen();
}

void SetCalculatorProgram(const QString& program) {
    Chosen() = program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
    // A path that findExecutable rejects is kept as given, so StartCalculator tries it and reports
    // the failure.
    if (Chosen()->isEmpty() && program.contains('/')) Chosen() = program;
}

bool StartCalculator() {
    const QString path = CalculatorPath();
    return !path.isEmpty() && QProcess::startDetached(path, {});
}

}  // namespace opt::desktop
