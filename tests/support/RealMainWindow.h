#pragma once
// The real main window, built by the real start-up on a project file of one
// text ("Interview") and one code ("Mother"), driven through the display's
// own pointer and keyboard (XTest), as a user drives it.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <boost/filesystem.hpp>

#include <string>

#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "support/ProgramStart.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace vntest {

class RealMainWindow : public ::testing::Test {
protected:
    static constexpr int WAIT = 15000;
    inline static const std::wstring WORDS = L"Plain words here.";

    // The settings the program starts with (one "KEY=value" a line).
    virtual std::string startPreferences() const { return "LANGUAGE=en\n"; }
    // What the project file holds besides the text and the code.
    virtual void addToProject(const boost::shared_ptr<Project>& /*project*/) const {}

    void SetUp() override {
        program.writePreferences(startPreferences());
        const boost::filesystem::path file = work.file("Keys.vnq3");
        {
            auto project = ProjectRegistry::create();
            auto text = DocumentRegistry::createText(std::wstring(L"Interview"), {WORDS}, project);
            DocumentRegistry::insert(text, -1, project, false);
            CodeRegistry::create(project->getRootCode(), L"Mother", -1, false);
            addToProject(project);
            ASSERT_TRUE(ProjectFileWriter::save(project, file));
            ProjectRegistry::clearRegistries(project);
            ProjectRegistry::remove(project);
        }
        ASSERT_TRUE(program.start({file.string()}));
        frame = program.frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        pumpEvents(200);
    }
    void TearDown() override {
        ModalAnswers::clear();
        program.stop();
    }

    boost::shared_ptr<Text> text() const {
        const auto all = DocumentRegistry::getAllTexts(Project::getActiveProject());
        return all.empty() ? nullptr : *all.begin();
    }
    // The editor of the text view.
    Editor* editor() const {
        auto* view = dynamic_cast<TextViewArea*>(frame->getViewPanelArea()->getView(ViewId::TEXT));
        return view ? view->getEditor() : nullptr;
    }
    void moveTo(const wxPoint& screen) {
        sim.MouseMove(screen);
        pumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        pumpEvents(30);
    }
    void clickAt(const wxPoint& screen) {
        moveTo(screen);
        sim.MouseClick();
        pumpEvents(100);
    }
    static wxPoint centreOf(wxWindow* w) {
        const wxRect r = w->GetScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    PointerLock lock;
    TempDir home;
    TempDir work;
    ProgramStart program{home.path()};
    MainFrame* frame = nullptr;
    wxUIActionSimulator sim;
    RealKeys keys;
};

// The same on a display with a window manager (openbox), which activates
// windows and decides where the keyboard focus goes.
template <class Base>
class WithWindowManager : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.start()) << "openbox did not start";
        Base::SetUp();
    }
    WindowManager manager;
};

}  // namespace vntest
