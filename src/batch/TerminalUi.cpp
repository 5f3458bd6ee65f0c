#include "TerminalUi.h"

#include <fstream>
#include <ostream>

namespace opt::batch {

namespace {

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

}  // namespace

int TerminalUi::Message(const std::string& text, const std::string& title, Icon, Buttons buttons) {
    messages_ << (title.empty() ? ApplicationTitle : title) << ": " << WithLineBreaks(text) << '\n';
    if (buttons == Buttons::Ok) return Answer::Ok;
    int answer = Answer::Cancel;
    if (title == "File Confirm") answer = ReplaceFiles ? Answer::Yes : Answer::No;
    else if (buttons == Buttons::YesNo) answer = Answer::No;
    messages_ << "  (answered " << AnswerName(answer) << ")\n";
    return answer;
}

void TerminalUi::ShowResults(int, const std::string& reportPath, const std::string&) {
    std::ifstream report(reportPath, std::ios::binary);
    std::string line;
    while (std::getline(report, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        reports_ << line << '\n';
    }
    reports_.flush();
}

}  // namespace opt::batch
