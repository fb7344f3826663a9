/*
 * Builds a project, a frame and an editor for each test and turns simple calls into the key events
 * the editor's handlers expect. A test usually registers a text with addText, puts it on screen
 * with show and then types through press or type. These call the handlers directly, so typed
 * characters are in the typing buffer on return, while the document changes only once the buffer
 * is written. The project has to be active before the editor is built, and the teardown goes the
 * other way round: window first, then the project's data.
 */
#pragma once
// A shown editor over texts of a fresh active project, with the default
// hotkeys, and helpers that feed it key events as the toolkit does.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <boost/make_shared.hpp>

#include <list>
#include <string>

#include "HotkeyManager.h"
#include "commands/CommandRegistry.h"
#include "commands/EditorCommand.h"
#include "data/DocumentRegistry.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "support/GuiTestUtils.h"
#include "support/TestUtils.h"

namespace vntest {

class EditorInputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static bool keys = [] {
            static TempDir config;
            HotkeyManager::getInstance()->init(wxString(config.path().string()) + "/");
            return true;
        }();
        (void)keys;
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
        frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(20, 20), wxSize(700, 500));
        editor = new Editor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        pumpEvents(30);
    }
    void TearDown() override {
        frame->Destroy();
        // Destroy() only schedules the deletion of a top-level window. Pumping events lets the
        // frame and its child editor go before the registries they show are cleared.
        pumpEvents(10);
        ProjectRegistry::clearRegistries(project);
        Project::setActiveProject(nullptr);
    }

    // A registered text; U+2029 separates its paragraphs.
    boost::shared_ptr<Text> addText(const std::wstring& title, const std::wstring& content) {
        std::list<std::wstring> paragraphs;
        size_t from = 0;
        // The loop runs one step past the end so that the last paragraph is stored too. "a",
        // U+2029, "b" gives "a" and "b"; an empty content gives one empty paragraph.
        for (size_t i = 0; i <= content.size(); ++i) {
            if (i == content.size() || content[i] == L'\u2029') {
                paragraphs.push_back(content.substr(from, i - from));
                from = i + 1;
            }
        }
        auto text = DocumentRegistry::createText(title, paragraphs, project);
        DocumentRegistry::insert(text, -1, project, false);
        return text;
    }
    // Shows the whole text, makes the editor the active one and puts the
    // caret on the position.
    void show(const boost::shared_ptr<Text>& text, int caret = 0) {
        editor->addText(text, 0, 0, false, nullptr);
        editor->renderAll(false, wxString());
        editor->activate(true);
        editor->setCaretPosition(caret, text);
    }
    int caret() const {
        Block* b = editor->getBlockWithCaret();
        // Without a caret the result is -100, which no text position can equal.
        return b ? b->getCaretPos() : -100;
    }

    static wxKeyEvent keyEvent(wxEventType type, int code, int modifiers, int unicode) {
        wxKeyEvent e(type);
        e.m_keyCode = code;
        e.m_uniChar = static_cast<wxChar>(unicode);
        e.SetControlDown(modifiers & wxMOD_CONTROL);
        e.SetShiftDown(modifiers & wxMOD_SHIFT);
        e.SetAltDown(modifiers & wxMOD_ALT);
        return e;
    }
    // A key press as the toolkit delivers it: key down, the character event
    // when the key went on, key up. A printable key writes its character.
    void press(int code, int modifiers = wxMOD_NONE, int unicode = -1) {
        // Without an explicit character, codes 32 to 126 and Tab stand for themselves and other
        // keys, such as Backspace, carry 0.
        if (unicode < 0) unicode = (code >= 32 && code < 127) || code == WXK_TAB ? code : 0;
        if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) unicode = 13;
        wxKeyEvent down = keyEvent(wxEVT_KEY_DOWN, code, modifiers, unicode);
        down.SetEventObject(editor);
        editor->onKeyDown(down);
        // A skipped key down means the editor left the key unhandled. A handled one gets no
        // character event, so a shortcut does not type its letter as well.
        if (down.GetSkipped()) {
            wxKeyEvent ch = keyEvent(wxEVT_CHAR, code, modifiers, unicode);
            ch.SetEventObject(editor);
            editor->onChar(ch);
        }
        wxKeyEvent up = keyEvent(wxEVT_KEY_UP, code, modifiers, unicode);
        up.SetEventObject(editor);
        editor->onKeyUp(up);
    }
    // Only U+2029 becomes Enter. A line feed is not translated, so a test that wants one presses
    // Shift+Enter itself. Characters from 127 up go out with key code 0 and their Unicode value.
    void type(const std::wstring& text) {
        for (wchar_t c : text) {
            if (c == L'\u2029')
                press(WXK_RETURN);
            else
                press(c < 127 ? static_cast<int>(c) : 0, wxMOD_NONE, static_cast<int>(c));
        }
    }
    void releaseModifier(int code) {
        wxKeyEvent up = keyEvent(wxEVT_KEY_UP, code, wxMOD_NONE, 0);
        editor->onKeyUp(up);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlasts the
    // editor.
    UiTextsAndPrefs texts;
    boost::shared_ptr<Project> project;
    wxFrame* frame = nullptr;
    Editor* editor = nullptr;
};

}  // namespace vntest
