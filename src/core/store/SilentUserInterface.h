// A user interface that shows nothing: for benchmarks, fuzzing and other
// unattended runs. It keeps the last message and counts them; questions get
// `QuestionAnswer`, OK boxes get OK.
#pragma once

#include <string>

#include "store/UserInterface.h"

namespace opt {

class SilentUserInterface : public UserInterface {
public:
    int QuestionAnswer = Answer::No;
    int MessageCount = 0;
    std::string LastMessage;

    int Message(const std::string& text, const std::string&, Icon, Buttons buttons) override {
        ++MessageCount;
        LastMessage = text;
        return buttons == Buttons::Ok ? Answer::Ok : QuestionAnswer;
    }
    void SetCaption(const std::string&, const std::string&) override {}
    void SetProgress(const std::string&, int) override {}
    void SetBusy(bool) override {}
    void Beep() override {}
    void Focus(const std::string&, const std::string&) override {}
    void ProcessEvents() override {}
    std::string ChooseDrive(const std::string&, const std::string&) override { return ""; }
    void ShowResults(int, const std::string&, const std::string&) override {}
};

}  // namespace opt
