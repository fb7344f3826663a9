#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "gui/FileDropPanel.h"

namespace {
struct Listener : ActionListener {
    SlotResult onDrop(FileDropPanelActionSlotData data) {
        auto* panel = dynamic_cast<FileDropPanel*>(data.sender);
        seen.push_back(panel ? panel->getFileNames() : wxArrayString());
        return NEXT_SLOT;
    }
    std::vector<wxArrayString> seen;
};

wxArrayString names(std::initializer_list<const char*> list) {
    wxArrayString result;
    for (const char* n : list) result.Add(n);
    return result;
}
}  // namespace

TEST(FileDropPanel, DropsAreStoredAndAnnouncedInOrder) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "drop");
    auto* panel = new FileDropPanel(frame, 127);
    frame->SetDropTarget(panel);  // the window owns it from now on
    EXPECT_TRUE(panel->isInitialized());
    EXPECT_TRUE(panel->getFileNames().empty());

    // Without a listener a drop is accepted and the names stay.
    EXPECT_TRUE(panel->OnDropFiles(1, 2, names({"/tmp/x.txt"})));
    EXPECT_EQ(panel->getFileNames(), names({"/tmp/x.txt"}));

    Listener listener;
    panel->connectFileDropPanelAction(FileDropPanelAction::FILES_DROPPED, &Listener::onDrop, &listener);
    const wxArrayString three = names({"/home/u/b.rtf", "/home/u/a.docx", "/home/u/c.vnq3"});
    EXPECT_TRUE(panel->OnDropFiles(0, 0, three));
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], three);
    // A second drop before any reset replaces the list.
    panel->OnDropFiles(0, 0, names({"/home/u/d.txt"}));
    EXPECT_EQ(panel->getFileNames(), names({"/home/u/d.txt"}));
    panel->reset();
    EXPECT_TRUE(panel->getFileNames().empty());
    // A copy of the names is handed out.
    panel->OnDropFiles(0, 0, three);
    wxArrayString copy = panel->getFileNames();
    copy.Clear();
    EXPECT_EQ(panel->getFileNames(), three);
    // Only file lists are taken: other data never reaches OnDropFiles.
    EXPECT_TRUE(panel->GetDataObject()->IsSupported(wxDF_FILENAME, wxDataObject::Set));
    EXPECT_FALSE(panel->GetDataObject()->IsSupported(wxDF_UNICODETEXT, wxDataObject::Set));
    EXPECT_FALSE(panel->GetDataObject()->IsSupported(wxDF_BITMAP, wxDataObject::Set));
    frame->Destroy();
}
