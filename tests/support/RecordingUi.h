// A recording fake of the user interface: every call is kept as an Event, and
// questions are answered from a script (Yes/No/Cancel codes), in order. When
// the script runs out, a question gets its first button's negative answer
// (No for Yes/No sets, Cancel for the others) and OK boxes get OK.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "store/UserInterface.h"

namespace opt::test {

struct Event {
    enum class Type { Message, Caption, Progress, Busy, Beep, Focus, ProcessEvents, ChooseDrive, ShowResults };
    Type type;
    std::string window;   // Caption, Progress, Focus; ShowResults: the report path
    std::string text;     // Message text, caption, control name
    std::string title;    // Message title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int value = 0;        // progress percent, busy flag, answer, results slot
};

class RecordingUi : public UserInterface {
public:
    std::vector<Event> events;
    std::deque<int> answers;           // scripted answers to questions
    std::deque<std::string> drives;    // scripted answers of the Drive change dialog
    // Every solver standing given, in order (kept apart from the events).
    std::vector<SolverStanding> standings;
    // Called on every ProcessEvents, for example to press Abort during a run.
    std::function<void()> onProcessEvents;

    int Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) override;
    void SetCaption(const std::string& window, const std::string& caption) override;
    void SetStanding(const SolverStanding& standing) override { standings.push_back(standing); }
    void SetProgress(const std::string& window, int percent) override;
    void SetBusy(bool busy) override;
    void Beep() override;
    void Focus(const std::string& window, const std::string& control) override;
    void ProcessEvents() override;
    std::string ChooseDrive(const std::string& outputPath, const std::string& failedDrive) override;
    void ShowResults(int slot, const std::string& reportPath, const std::string& caption) override;

    // The message boxes shown so far, in order.
    std::vector<Event> Messages() const;
    // The last message box; fails the test when there is none.
    const Event& LastMessage() const;
    // The control focused last ("" when none).
    std::string LastFocus() const;
    // Every caption set on a window, in order.
    std::vector<std::string> Captions(const std::string& window) const;
    int Count(Event::Type type) const;
    // True when the pointer was never made busy or was made normal last.
    bool PointerRestored() const;
};

}  // namespace opt::test
