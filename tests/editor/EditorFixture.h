/*
 * Gives editor tests a live window to work on and a way to look at what it draws. EditorTest sets
 * up project, frame and editor in that order and takes the windows down before the project. In
 * between, a test fills the editor, calls paint() and asks the probes about areas of the picture.
 */
#pragma once
// For GUI tests of the editor: an editor of 600 x 400 on a shown frame over a
// fresh active project, painted on request into an image, and pixel probes.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "PreferenceManager.h"
#include "data/Memo.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "editor/Editor.h"
#include "support/GuiTestUtils.h"

// Paints the editor into an image of its client size.
class PaintedEditor : public Editor {
public:
    using Editor::Editor;
    wxImage paint() {
        const wxSize size = GetClientSize();
        wxBitmap bitmap(size, 24);
        wxMemoryDC dc(bitmap);
        // Points at a local object, so it is set only while draw() runs and cleared before the DC
        // goes out of scope.
        currentDc = &dc;
        Editor::draw();
        currentDc = nullptr;
        // The bitmap must be released from the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
};

inline wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Any pixel that is not pure white counts. The area is clipped to the image, so one that is empty
// or wholly outside gives false.
inline bool hasInk(const wxImage& image, const wxRect& area) {
    for (int y = std::max(0, area.y); y < std::min(image.GetHeight(), area.GetBottom() + 1); ++y)
        for (int x = std::max(0, area.x); x < std::min(image.GetWidth(), area.GetRight() + 1); ++x)
            if (pixel(image, x, y) != wxColour(255, 255, 255)) return true;
    return false;
}

// Needs an exact match: pixels blended at the edge of a glyph or line do not count.
inline bool hasColour(const wxImage& image, const wxColour& colour, const wxRect& area) {
    for (int y = std::max(0, area.y); y < std::min(image.GetHeight(), area.GetBottom() + 1); ++y)
        for (int x = std::max(0, area.x); x < std::min(image.GetWidth(), area.GetRight() + 1); ++x)
            if (pixel(image, x, y) == colour) return true;
    return false;
}

struct EditorTest : ::testing::Test {
    void SetUp() override {
        project = ProjectRegistry::create();
        Project::setActiveProject(project);
        frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(20, 20), wxSize(700, 500));
        editor = new PaintedEditor(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
        frame->Show();
        vntest::pumpEvents(30);
    }
    void TearDown() override {
        frame->Destroy();
        // Destroying a frame is deferred to the event loop, so events are pumped to let the editor
        // go while its project is still registered.
        vntest::pumpEvents(10);
        ProjectRegistry::clearRegistries(project);
        Project::setActiveProject(nullptr);
    }
    boost::shared_ptr<Text> text(const std::wstring& content) {
        auto t = boost::make_shared<Text>(L"T", content, std::vector<int>{0}, NullMemo::getShPtr(), project);
        // Paragraph starts after every separator.
        std::vector<int> starts{0};
        // "ab", separator, "cd" gives starts 0 and 3. A separator at the very end adds a start
        // equal to the length, an empty last paragraph.
        for (size_t i = 0; i < content.size(); ++i)
            if (content[i] == L'\u2029') starts.push_back(static_cast<int>(i) + 1);
        t = boost::make_shared<Text>(L"T", content, starts, NullMemo::getShPtr(), project);
        return t;
    }
    EditorData data(std::initializer_list<DocRange> ranges) {
        EditorData d;
        d.ranges = ranges;
        return d;
    }
    // As a member it exists before SetUp() and outlasts TearDown().
    vntest::UiTextsAndPrefs texts;
    boost::shared_ptr<Project> project;
    // Both windows belong to wxWidgets: destroying the frame deletes the editor, its child.
    wxFrame* frame = nullptr;
    PaintedEditor* editor = nullptr;
};
