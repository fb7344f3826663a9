#pragma once
// English interface texts, fresh main preferences, the hotkeys at their
// defaults (saved in a temporary directory) and a shown frame to hold rows.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/GuiTestUtils.h"
#include "HotkeyManager.h"
#include "PreferenceManager.h"
#include "support/TestUtils.h"
#include "utils/UrlLauncher.h"

namespace vntest {

// Records the events a store reports for the keys it was registered for.
struct EventLog : PreferenceObserver {
    void onPreferenceEvent(wxString key, PreferenceEventType type) override { events.emplace_back(key, type); }
    int count(PreferenceEventType type) const {
        int n = 0;
        for (const auto& e : events) n += e.second == type;
        return n;
    }
    std::vector<std::pair<wxString, PreferenceEventType>> events;
};

class PreferenceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        texts = std::make_unique<UiTextsAndPrefs>();
        static TempDir* config = [] {
            auto* dir = new TempDir;
            HotkeyManager::getInstance()->init(wxString(dir->path().string()) + "/");
            return dir;
        }();
        hotkeysFile = wxString(config->file("hotkeys.pref").string());
        HotkeyManager::getInstance()->resetToDefaultKeys();
        ModalAnswers::clear();
        FileAnswers::clear();
        UrlLauncher::setHandler([this](const wxString& url, int) {
            urls.push_back(url);
            return true;
        });
        frame = new wxFrame(nullptr, wxID_ANY, "preferences", wxPoint(40, 40), wxSize(700, 500));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
        pumpEvents(20);
    }
    void TearDown() override {
        frame->Destroy();
        pumpEvents(10);
        UrlLauncher::setHandler({});
        texts.reset();
    }
    // Puts the row into the frame and lays it out.
    template <typename T>
    T* place(T* row) {
        frame->GetSizer()->Add(row, 0, wxEXPAND);
        frame->Layout();
        pumpEvents(10);
        return row;
    }

    std::unique_ptr<UiTextsAndPrefs> texts;
    wxFrame* frame = nullptr;
    wxString hotkeysFile;
    std::vector<wxString> urls;
};

}  // namespace vntest
