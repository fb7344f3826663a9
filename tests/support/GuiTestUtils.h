#pragma once
// Helpers for tests that need a display (they run under Xvfb).
#include <wx/wx.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace vntest {

// Runs the event loop for the given time, handling pending events and timers.
void pumpEvents(int milliseconds = 50);

// Runs the event loop until the predicate holds or the timeout passes;
// returns the predicate's last value.
bool pumpUntil(const std::function<bool()>& done, int timeoutMilliseconds = 2000);

// Saves a screenshot of the whole (virtual) screen as PNG; true on success.
bool takeScreenshot(const std::string& pngPath);

// Answers native modal dialogs (wxDialog::ShowModal, wxMessageBox, file
// dialogs) without showing them: each one takes the next scripted result,
// wxID_CANCEL when the script is empty. Installed for every GUI test.
class ModalAnswers {
public:
    static void push(int result);
    static void clear();
    static int shownCount();
    static const std::deque<wxString>& shownTitles();
};

}  // namespace vntest
