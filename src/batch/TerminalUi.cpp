#include "TerminalUi.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace opt::batch {

namespace {

// The progress line is redrawn at most this often.
constexpr auto RedrawInterval = std::chrono::milliseconds(200);

std::string WithLineBreaks(std::string text) {
    for (auto& ch : text)
        if (ch == '\r') ch = '\n';
    return text;
}

const char* AnswerName(int answer) {
    switch (answer) {
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
    default: return "OK";
    }
}

// The width of the terminal on standard error, 80 when it does not say.
std::size_t TerminalWidth() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

// The widest value of a standing, "-1.234567e+07", which the choice of its
// form allows for so that the form does not change with every value.
constexpr std::size_t WidestStandingValue = 13;

// The forms of a standing without its value, the longest first: "  phase 1
// infeasibility ", "  phase 2  objective ", then for a narrow terminal
// "  infeasibility ", "  objective ".
std::array<std::string, 2> StandingForms(const SolverStanding& standing) {
    const std::string measure = standing.Phase == 1 ? "  infeasibility " : "  objective ";
    const std::string phase = standing.Phase == 0 ? "" : "  phase " + std::to_string(standing.Phase);
    return {phase + measure, measure};
}

}  // namespace

TerminalUi::TerminalUi(std::ostream& messages, std::ostream& reports, bool progressLine)
    : messages_(messages), reports_(reports), progressLine_(progressLine) {}

TerminalUi::~TerminalUi() { ClearProgressLine(); }

int TerminalUi::Message(const std::string& text, const std::string& title, Icon, Buttons buttons) {
    ClearProgressLine();
    messages_ << (title.empty() ? ApplicationTitle : title) << ": " << WithLineBreaks(text) << '\n';
    if (buttons == Buttons::Ok) return Answer::Ok;
    int answer = Answer::Cancel;
    if (title == "File Confirm") answer = ReplaceFiles ? Answer::Yes : Answer::No;
    else if (buttons == Buttons::YesNo) answer = Answer::No;
    messages_ << "  (answered " << AnswerName(answer) << ")\n";
    return answer;
}

void TerminalUi::SetCaption(const std::string&, const std::string& caption) {
    if (!progressLine_) return;
    // A phase of its own is drawn at once; iterations a few times a second.
    const bool newPhase = caption.compare(0, 12, caption_, 0, 12) != 0;
    caption_ = caption;
    standing_ = nextStanding_;
    nextStanding_.reset();
    DrawProgressLine(newPhase);
}

void TerminalUi::SetStanding(const SolverStanding& standing) {
    if (progressLine_) nextStanding_ = standing;
}

void TerminalUi::SetProgress(const std::string&, int percent) {
    if (!progressLine_) return;
    percent_ = percent;
    DrawProgressLine(false);
}

void TerminalUi::DrawProgressLine(bool now) {
    const auto time = std::chrono::steady_clock::now();
    if (!now && shown_ && time - drawn_ < RedrawInterval) return;
    drawn_ = time;
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f s", std::chrono::duration<double>(time - start_).count());
    std::string line = caption_;
    if (percent_ >= 0 && percent_ < 100) line += "  " + std::to_string(percent_) + "%";
    const std::string since = "  " + std::string(elapsed);
    const std::size_t width = TerminalWidth();
    // The standing only where it fits whole: a number cut short would mislead.
    if (standing_) {
        for (const std::string& form : StandingForms(*standing_)) {
            if (line.size() + form.size() + WidestStandingValue + since.size() >= width) continue;
            char value[32];
            std::snprintf(value, sizeof value, "%.7g", standing_->Value);
            line += form + value;
            break;
        }
    }
    line += since;
    if (line.size() >= width) line.resize(width - 1);
    // Back to the line's start, the text, the rest of the line erased.
    messages_ << '\r' << line << "\x1b[K" << std::flush;
    shown_ = true;
}

void TerminalUi::ClearProgressLine() {
    if (!shown_) return;
    messages_ << "\r\x1b[K" << std::flush;
    shown_ = false;
}

void TerminalUi::ShowResults(int, const std::string& reportPath, const std::string&) {
    ClearProgressLine();
    std::ifstream report(reportPath, std::ios::binary);
    std::string line;
    while (std::getline(report, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        reports_ << line << '\n';
    }
    reports_.flush();
}

}  // namespace opt::batch
