/*
 * Appends user-interface calls as events to one list in call order, which the query methods search
 * afterwards, from the back where the latest state matters. Questions and drive choices also take
 * their replies from the front of scripted queues, so a test fills those before the code under
 * test asks.
 */
#include "RecordingUi.h"

#include <gtest/gtest.h>

namespace opt::test {

int RecordingUi::Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons) {
    int answer = Answer::Ok;
    // An OK box uses up no scripted answer: with one answer queued, an OK box followed by a Yes/No
    // box leaves that answer for the second.
    if (buttons != Buttons::Ok) {
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        } else {
            answer = (buttons == Buttons::YesNo) ? Answer::No : Answer::Cancel;
        }
    }
    // Recorded once the answer is known, so the event also tells what the caller was given.
    events.push_back({Event::Type::Message, "", text, title, icon, buttons, answer});
    return answer;
}

void RecordingUi::SetCaption(const std::string& window, const std::string& caption) {
    events.push_back({Event::Type::Caption, window, caption, "", Icon::None, Buttons::Ok, 0});
}

void RecordingUi::SetProgress(const std::string& window, int percent) {
    events.push_back({Event::Type::Progress, window, "", "", Icon::None, Buttons::Ok, percent});
}

void RecordingUi::SetBusy(bool busy) {
    events.push_back({Event::Type::Busy, "", "", "", Icon::None, Buttons::Ok, busy ? 1 : 0});
}

void RecordingUi::Beep() { events.push_back({Event::Type::Beep, "", "", "", Icon::None, Buttons::Ok, 0}); }

void RecordingUi::Focus(const std::string& window, const std::string& control) {
    events.push_back({Event::Type::Focus, window, control, "", Icon::None, Buttons::Ok, 0});
}

void RecordingUi::ProcessEvents() {
    events.push_back({Event::Type::ProcessEvents, "", "", "", Icon::None, Buttons::Ok, 0});
    // The event is already in the list when the hook runs, so a hook that counts ProcessEvents
    // sees 1 on the first call. Calling an empty std::function would throw, hence the test.
    if (onProcessEvents) onProcessEvents();
}

std::string RecordingUi::ChooseDrive(const std::string& outputPath, const std::string& failedDrive) {
    // The failed drive goes into the window field and the output path into text.
    events.push_back({Event::Type::ChooseDrive, failedDrive, outputPath, "", Icon::None, Buttons::Ok, 0});
    if (drives.empty()) return "";
    std::string d = drives.front();
    drives.pop_front();
    return d;
}

void RecordingUi::ShowResults(int slot, const std::string& reportPath, const std::string& caption) {
    events.push_back({Event::Type::ShowResults, reportPath, caption, "", Icon::None, Buttons::Ok, slot});
}

std::vector<Event> RecordingUi::Messages() const {
    std::vector<Event> out;
    for (const auto& e : events)
        if (e.type == Event::Type::Message) out.push_back(e);
    return out;
}

// The reference points into the event list, so a later recorded call may invalidate it; copy the
// event to keep it longer.
const Event& RecordingUi::LastMessage() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->type == Event::Type::Message) return *it;
    ADD_FAILURE() << "no message box was shown";
    // Static, so the returned reference stays valid after the failure is reported.
    static const Event none{Event::Type::Message, "", "", "", Icon::None, Buttons::Ok, 0};
    return none;
}

std::string RecordingUi::LastFocus() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->type == Event::Type::Focus) return it->text;
    return "";
}

std::vector<std::string> RecordingUi::Captions(const std::string& window) const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.type == Event::Type::Caption && e.window == window) out.push_back(e.text);
    return out;
}

int RecordingUi::Count(Event::Type type) const {
    int n = 0;
    for (const auto& e : events) n += e.type == type;
    return n;
}

// Busy calls are not counted as nested: true, true, false counts as restored.
bool RecordingUi::PointerRestored() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->type == Event::Type::Busy) return it->value == 0;
    return true;
}

}  // namespace opt::test
