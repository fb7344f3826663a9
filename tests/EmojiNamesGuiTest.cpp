// A code and a group whose names hold emoji (a face, a flag of two regional
// indicators, a family joined by zero-width joiners) show them in the code
// tree, the table's header, the pin board and the group's memo dialog, as the
// text list does: painted in their colours, not as boxes with hex codes.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <boost/filesystem.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Constants.h"
#include "data/Code.h"
#include "data/CodeRegistry.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Pinable.h"
#include "data/Project.h"
#include "data/ProjectRegistry.h"
#include "data/Text.h"
#include "dialogs/GroupEditDlg.h"
#include "gui/VnCanvas.h"
#include "mainframe/VerticalPaintedCode.h"
#include "loader/ProjectFileWriter.h"
#include "mainframe/MainFrame.h"
#include "panels/CodeLabel.h"
#include "panels/CodeManager.h"
#include "panels/GroupManager.h"
#include "panels/TextLabel.h"
#include "panels/TextManager.h"
#include "pins/Pin.h"
#include "pins/PinBoard.h"
#include "statistics/gui/Table.h"
#include "support/GuiTestUtils.h"
#include "support/Hands.h"
#include "support/ProgramStart.h"
#include "support/RealKeys.h"
#include "support/TestUtils.h"
#include "views/TableViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

constexpr int WAIT = 15000;
const std::wstring EMOJI = L" \U0001F600\U0001F1E9\U0001F1EA\U0001F469\u200D\U0001F469\u200D\U0001F467";
const std::wstring FAMILY = L"\U0001F469\u200D\U0001F469\u200D\U0001F467";
const std::wstring FLAG = L"\U0001F1E9\U0001F1EA";
const std::wstring LONG_NAME_STARTS[] = {L"Lang ", L"Lang x ", L"Lang xx ", L"Lang xxx "};

// What the emoji paint and a box with a hex code in a text colour never
// does: the face's yellow and the flag's red.
struct Colours {
    bool yellow = false;
    bool red = false;
};
Colours coloursIn(const wxImage& image) {
    Colours seen;
    if (!image.IsOk()) return seen;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            if (r > 200 && g > 150 && b < 80) seen.yellow = true;
            if (r > 180 && g < 60 && b < 60) seen.red = true;
        }
    return seen;
}

class EmojiNames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(manager.start()) << "openbox did not start";
        program.writePreferences("LANGUAGE=de\nWINDOW_MAXIMIZED=1\n");
        const boost::filesystem::path file = work.file("Emoji.vnq3");
        {
            auto project = ProjectRegistry::create();
            auto text = DocumentRegistry::createText(L"Text" + EMOJI, {std::wstring(L"Ein paar Worte.")}, project);
            DocumentRegistry::insert(text, -1, project, false);
            CodeRegistry::create(project->getRootCode(), L"Code" + EMOJI, -1, false);
            // Names too long for the table's upright header: each is cut
            // there, somewhere among its families and flags.
            for (const std::wstring& start : LONG_NAME_STARTS) {
                std::wstring name = start;
                for (int i = 0; i < 12; ++i) name += FAMILY + FLAG;
                CodeRegistry::create(project->getRootCode(), name, -1, false);
            }
            GroupRegistry::create(L"Gruppe" + EMOJI, project, -1, false)->add(text);
            ASSERT_TRUE(ProjectFileWriter::save(project, file));
            ProjectRegistry::clearRegistries(project);
            ProjectRegistry::remove(project);
        }
        ASSERT_TRUE(program.start({file.string()}));
        frame = program.frame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsShownOnScreen() && frame->isInitialised(); }, WAIT));
        ASSERT_TRUE(vntest::pumpUntil([&] { return frame->IsMaximized(); }, WAIT));
        vntest::pumpEvents(500);
    }
    void TearDown() override {
        vntest::ModalAnswers::clear();
        program.stop();
    }

    boost::shared_ptr<Code> code() const { return Project::getActiveProject()->getRootCode()->getDescendants().front(); }
    boost::shared_ptr<Group> group() const { return GroupRegistry::getAllGroups(Project::getActiveProject()).front(); }
    boost::shared_ptr<Text> text() const { return *DocumentRegistry::getAllTexts(Project::getActiveProject()).begin(); }

    // The colours the place shows, once it is on the screen and painted.
    Colours shownIn(wxWindow* place) {
        if (!place || !vntest::pumpUntil([&] { return place->IsShownOnScreen(); }, WAIT)) return {};
        // Off the places, so that no hover tool bar covers a name.
        hands.moveTo(wxPoint(frame->GetScreenRect().GetRight() - 4, frame->GetScreenRect().GetBottom() - 4));
        Colours seen;
        vntest::pumpUntil(
            [&] {
                seen = coloursIn(vntest::cropToWindow(vntest::grabScreen(shot.file("screen.png").string()), place));
                return seen.yellow && seen.red;
            },
            5000);
        return seen;
    }

    vntest::WindowManager manager;
    vntest::Hands hands;
    vntest::TempDir home;
    vntest::TempDir work;
    vntest::TempDir shot;
    vntest::ProgramStart program{home.path()};
    MainFrame* frame = nullptr;
};

TEST_F(EmojiNames, ShowInTheirColoursEverywhere) {
    auto* tables = dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getView(ViewId::TABLE));
    ASSERT_NE(tables, nullptr);
    Table* table = tables->getTextsCodesTable();
    PinBoard* board = PinBoard::getInstance(frame);
    struct Place {
        const char* name;
        std::function<wxWindow*()> show;
    };
    const Place places[] = {
        // What the others are measured against.
        {"the text list", [&]() -> wxWindow* { return frame->getTextManager()->findTextLabel(text()); }},
        {"the code tree", [&]() -> wxWindow* { return frame->getCodeManager()->findLabel(code()); }},
        {"the table's header",
         [&]() -> wxWindow* {
             frame->getViewSelector()->setSelectedView(ViewId::TABLE);
             if (!vntest::pumpUntil([&] { return table->IsShownOnScreen(); }, WAIT)) return nullptr;
             hands.click(table->getAllCodesButton());
             return table->getColumnHeaderCanvas();
         }},
        {"the pin board",
         [&]() -> wxWindow* {
             board->addPinable(Pinable(group()));
             if (!vntest::pumpUntil([&] { return board->IsShownOnScreen() && !board->getPins().empty(); }, WAIT))
                 return nullptr;
             return board->getPins().front();
         }},
        {"the group's memo dialog",
         [&]() -> wxWindow* {
             board->Hide();
             frame->getGroupManager()->editGroup(group());
             return frame->getGroupManager()->getGroupEditDlg();
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const Colours seen = shownIn(place.show());
        EXPECT_TRUE(seen.yellow) << "no face";
        EXPECT_TRUE(seen.red) << "no flag";
        vntest::screenshotIfRequested(std::string("emoji-") + place.name);
    }
}

// The upright header cuts a long name between its visible characters: no half
// flag (a lone regional indicator, shown as a letter in a box) and no broken
// family before the ellipsis.
TEST_F(EmojiNames, ACutNameInTheTableHeaderKeepsItsEmojiWhole) {
    auto* tables = dynamic_cast<TableViewArea*>(frame->getViewPanelArea()->getView(ViewId::TABLE));
    ASSERT_NE(tables, nullptr);
    Table* table = tables->getTextsCodesTable();
    frame->getViewSelector()->setSelectedView(ViewId::TABLE);
    ASSERT_TRUE(vntest::pumpUntil([&] { return table->IsShownOnScreen(); }, WAIT));
    hands.click(table->getAllCodesButton());
    const std::wstring ellipsis = ELLIPSIS.ToStdWstring();
    // The header chips of the long names, once each has drawn its label.
    std::vector<VerticalPaintedCode*> chips;
    ASSERT_TRUE(vntest::pumpUntil(
        [&] {
            chips.clear();
            for (const PaintedScope& scope : table->getColumnHeaderScopes()) {
                auto* chip = dynamic_cast<VerticalPaintedCode*>(scope.getPainted());
                if (chip && wxString(chip->getLabel()).StartsWith("Lang ") && !chip->getLastLabelText().empty())
                    chips.push_back(chip);
            }
            return chips.size() == std::size(LONG_NAME_STARTS);
        },
        WAIT))
        << chips.size() << " long names drawn in the header";
    for (VerticalPaintedCode* chip : chips) {
        const std::wstring name = chip->getLabel().ToStdWstring();
        const std::wstring shown = chip->getLastLabelText().ToStdWstring();
        SCOPED_TRACE(wxString(name).utf8_string());
        ASSERT_GT(shown.size(), ellipsis.size());
        ASSERT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << "the name is not cut";
        const std::wstring kept = shown.substr(0, shown.size() - ellipsis.size());
        ASSERT_EQ(name.substr(0, kept.size()), kept);
        // What is kept ends within the name's plain start or after a whole
        // family or flag.
        const size_t start = name.find_first_not_of(L"Lang x");
        const size_t pair = FAMILY.size() + FLAG.size();
        const size_t over = kept.size() < start ? 0 : (kept.size() - start) % pair;
        EXPECT_TRUE(over == 0 || over == FAMILY.size()) << "cut inside an emoji: " << wxString(kept).utf8_string();
    }
}

}  // namespace
