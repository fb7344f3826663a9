#include "GuiTestUtils.h"

#include <wx/modalhook.h>
#include <wx/evtloop.h>

#include <cstdlib>
#include <thread>

namespace vntest {

void pumpEvents(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        if (wxTheApp) {
            wxTheApp->ProcessPendingEvents();
            wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            if (loop) {
                while (loop->Pending()) loop->Dispatch();
                loop->ProcessIdle();
            } else {
                wxYield();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

bool pumpUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        pumpEvents(10);
    }
    return true;
}

bool takeScreenshot(const std::string& pngPath) {
    pumpEvents(50);
    const std::string cmd = "import -window root '" + pngPath + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

namespace {
std::deque<int> answers;
std::deque<wxString> titles;
int shown = 0;

class ScriptedModalHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        ++shown;
        titles.push_back(dialog ? dialog->GetTitle() : wxString());
        if (answers.empty()) return wxID_CANCEL;
        const int r = answers.front();
        answers.pop_front();
        return r;
    }
    void Exit(wxDialog*) override {}
};

ScriptedModalHook* hook = nullptr;
}  // namespace

void installModalHook() {
    if (!hook) {
        hook = new ScriptedModalHook;
        hook->Register();
    }
}

void ModalAnswers::push(int result) { answers.push_back(result); }
void ModalAnswers::clear() {
    answers.clear();
    titles.clear();
    shown = 0;
}
int ModalAnswers::shownCount() { return shown; }
const std::deque<wxString>& ModalAnswers::shownTitles() { return titles; }

}  // namespace vntest
