#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>

#include "GlobalEventManager.h"
#include "Main.h"
#include "gui/VnDialog.h"
#include "mainframe/MainFrame.h"
#include "support/GuiTestUtils.h"
#include "support/PointerLock.h"
#include "utils/signals/ActionSignal.h"

namespace {

struct DialogListener : ActionListener {
    SlotResult onOpen(VnDialogActionSlotData) {
        ++opens;
        return NEXT_SLOT;
    }
    SlotResult onClose(VnDialogActionSlotData) {
        ++closes;
        return NEXT_SLOT;
    }
    int opens = 0;
    int closes = 0;
};

bool isOpen(VnDialog* dialog) {
    const auto& open = VnDialog::getOpenDialogs();
    return std::count(open.begin(), open.end(), dialog) == 1;
}

// A screen-sized frame under the dialogs, so that the pointer always lies on
// some window of the program.
wxFrame* makeBackdrop() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "backdrop", wxPoint(0, 0), wxDisplay(0u).GetGeometry().GetSize());
    frame->Show();
    return frame;
}

void movePointer(wxWindow* anyWindow, const wxPoint& screen) {
    const wxPoint client = anyWindow->ScreenToClient(screen);
    anyWindow->WarpPointer(client.x, client.y);
    vntest::pumpUntil([&] { return wxGetMousePosition() == screen; }, 1000);
}

// Sends an event through the application's event filter like the toolkit
// does; true when some handler or the filter took it.
bool deliver(wxWindow* window, wxEvent& event) {
    event.SetEventObject(window);
    return window->GetEventHandler()->ProcessEvent(event);
}

VnDialog* makeDialog(wxWindow* parent, const wxSize& size = wxSize(200, 100)) {
    auto* dialog = new VnDialog(parent, wxID_ANY, wxDefaultPosition, size, false, 0);
    dialog->SetSize(size);
    return dialog;
}

}  // namespace

TEST(VnDialog, ShowAndHideNotifyEveryTimeAndKeepTheListOfOpenDialogs) {
    VnDialog* dialog = makeDialog(nullptr);
    DialogListener listener;
    dialog->connectVnDialogAction(VnDialogAction::OPEN, &DialogListener::onOpen, &listener);
    dialog->connectVnDialogAction(VnDialogAction::CLOSE, &DialogListener::onClose, &listener);
    const int before = GlobalEventManager::size();

    EXPECT_FALSE(dialog->isOpenedAtLeastOnce());
    EXPECT_TRUE(dialog->Show(true));
    const int registered = GlobalEventManager::size();
    EXPECT_EQ(registered - before, 6);  // navigation, key, close, motion, leave, left-button release
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_TRUE(dialog->isOpenedAtLeastOnce());

    EXPECT_FALSE(dialog->Show(true));
    EXPECT_EQ(listener.opens, 2);
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_EQ(GlobalEventManager::size(), registered);

    EXPECT_TRUE(dialog->Show(false));
    EXPECT_FALSE(dialog->Show(false));
    EXPECT_EQ(listener.closes, 2);
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(GlobalEventManager::size(), before);
    dialog->Destroy();
}

TEST(VnDialog, PositionIsClampedIntoTheClientAreaOfADisplay) {
    VnDialog* dialog = makeDialog(nullptr, wxSize(100, 50));
    const wxRect area = wxDisplay(0u).GetClientArea();

    dialog->SetPosition(wxPoint(area.GetRight() + 1 - 10, area.y));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(area.x + area.width - 101, area.y));

    dialog->SetPosition(wxPoint(area.x + 30, area.y + 40));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(area.x + 30, area.y + 40));
    // A point on no display: negative coordinates become 0, the display of
    // the last position is used.
    dialog->SetPosition(wxPoint(-500, -700));
    EXPECT_EQ(dialog->GetPosition(), wxPoint(std::max(0, area.x), std::max(0, area.y)));

    // Larger than the area: one pixel inside the right edge, out at the left.
    VnDialog* wide = makeDialog(nullptr, wxSize(area.width + 50, 40));
    wide->SetPosition(wxPoint(area.x, area.y));
    EXPECT_EQ(wide->GetPosition().x, area.x + area.width - 1 - (area.width + 50));
    dialog->Destroy();
    wide->Destroy();
}

TEST(VnDialog, CentreOnWindowAndOnNextShowOnly) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(100, 100), wxSize(401, 301));
    parent->Show();
    vntest::pumpEvents(50);

    struct Centred : VnDialog {
        explicit Centred(wxWindow* p) : VnDialog(p, wxID_ANY, wxDefaultPosition, wxSize(100, 50), false, 0) {
            SetSize(wxSize(100, 50));
            centreOnNextShow = true;
        }
    };
    auto* dialog = new Centred(parent);
    const wxPoint origin = parent->GetScreenPosition();
    const wxSize outer = parent->GetSize();
    const wxPoint expected(origin.x + (outer.x - 100) / 2, origin.y + (outer.y - 50) / 2);
    dialog->Show(true);
    EXPECT_EQ(dialog->GetPosition(), expected);
    dialog->Show(false);
    dialog->SetPosition(wxPoint(10, 20));
    dialog->Show(true);
    EXPECT_EQ(dialog->GetPosition(), wxPoint(10, 20));
    parent->Destroy();
}

TEST(VnDialog, DelayedShowWaitsForTheLastCallAndCanBeCancelled) {
    VnDialog* dialog = makeDialog(nullptr);
    dialog->delayedShow(300, true);
    vntest::pumpEvents(150);
    dialog->delayedShow(300, true);
    vntest::pumpEvents(200);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(vntest::pumpUntil([&] { return dialog->IsShown(); }, 2000));

    // A delayed hide is cancelled by a delayed show on the shown dialog.
    dialog->delayedShow(100, false);
    dialog->delayedShow(100, true);
    vntest::pumpEvents(300);
    EXPECT_TRUE(dialog->IsShown());

    // A pending show on a hidden dialog is cancelled by a delayed hide.
    dialog->Show(false);
    dialog->delayedShow(100, true);
    dialog->delayedShow(100, false);
    vntest::pumpEvents(300);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

TEST(VnDialog, DialogOnPositionIsTheFirstShownUnderThePoint) {
    VnDialog* first = makeDialog(nullptr);
    VnDialog* second = makeDialog(nullptr);
    first->SetPosition(wxPoint(100, 100));
    second->SetPosition(wxPoint(150, 120));
    EXPECT_EQ(VnDialog::getDlgOnPos(wxPoint(160, 130)), nullptr);
    first->Show();
    second->Show();
    vntest::pumpEvents(30);
    EXPECT_EQ(VnDialog::getDlgOnPos(wxPoint(160, 130)), first);
    EXPECT_EQ(VnDialog::getDlgOnPos(wxPoint(340, 210)), second);
    EXPECT_EQ(VnDialog::getDlgOnPos(wxPoint(5, 5)), nullptr);
    first->Destroy();
    second->Destroy();
}

// --- Modal runs ------------------------------------------------------------------

TEST(VnDialogModal, ResultsOfRunsEndedByCloseBoxAndHide) {
    vntest::ModalAnswers::runRealLoops(true);
    VnDialog* dialog = makeDialog(nullptr);
    dialog->CallAfter([dialog] {
        EXPECT_TRUE(dialog->isModalRunning());
        EXPECT_TRUE(MainFrame::isLocked());
        EXPECT_EQ(MainFrame::getLockException(), dialog);
        dialog->Close();  // the close box
    });
    EXPECT_EQ(dialog->showModal(), VnDialog::RESULT_CANCELLED);
    EXPECT_FALSE(MainFrame::isLocked());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->isModalRunning());

    // A second run ended by Hide() returns the first run's result.
    dialog->CallAfter([dialog] { dialog->Hide(); });
    EXPECT_EQ(dialog->showModal(), VnDialog::RESULT_CANCELLED);

    VnDialog* fresh = makeDialog(nullptr);
    fresh->CallAfter([fresh] { fresh->Hide(); });
    EXPECT_EQ(fresh->showModal(), -1);
    dialog->Destroy();
    fresh->Destroy();
}

TEST(VnDialogModal, ShowFalseHidesButTheRunGoesOn) {
    vntest::ModalAnswers::runRealLoops(true);
    VnDialog* dialog = makeDialog(nullptr);
    bool stillRunning = false;
    dialog->CallAfter([dialog, &stillRunning] {
        dialog->Show(false);
        wxTheApp->CallAfter([dialog, &stillRunning] {
            stillRunning = dialog->isModalRunning() && !dialog->IsShown();
            dialog->onOk();
        });
    });
    EXPECT_EQ(dialog->showModal(), VnDialog::RESULT_ACCEPTED);
    EXPECT_TRUE(stillRunning);
    dialog->Destroy();
}

TEST(VnDialogModal, NestedRunsLockForTheInnermostDialog) {
    vntest::ModalAnswers::runRealLoops(true);
    VnDialog* outer = makeDialog(nullptr);
    VnDialog* inner = makeDialog(outer);
    int innerResult = 0;
    outer->CallAfter([&] {
        inner->CallAfter([&] {
            EXPECT_EQ(MainFrame::getLockException(), inner);
            inner->onOk();
        });
        innerResult = inner->showModal();
        EXPECT_EQ(MainFrame::getLockException(), outer);
        outer->onCancel();
    });
    EXPECT_EQ(outer->showModal(), VnDialog::RESULT_CANCELLED);
    EXPECT_EQ(innerResult, VnDialog::RESULT_ACCEPTED);
    EXPECT_FALSE(MainFrame::isLocked());
    outer->Destroy();
}

TEST(VnDialogModal, DestroyingTheDialogEndsItsRunAndItLeavesTheOpenList) {
    vntest::ModalAnswers::runRealLoops(true);
    struct Storing : VnDialog {
        Storing() : VnDialog(nullptr, wxID_ANY, wxDefaultPosition, wxSize(50, 50), false, 0) {}
        void store(int id) { resultId = id; }
    };
    auto* dialog = new Storing;
    wxTheApp->CallAfter([dialog] {
        dialog->store(777);  // a result stored before the dialog goes
        delete dialog;
    });
    // Returns the last result without touching the destroyed dialog.
    EXPECT_EQ(dialog->showModal(), 777);
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
    EXPECT_FALSE(MainFrame::isLocked());

    // Destroyed with its parent while it runs.
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    VnDialog* child = makeDialog(parent);
    child->CallAfter([parent] { parent->Destroy(); });
    EXPECT_EQ(child->showModal(), -1);
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
}

TEST(VnDialogModal, DestroyingAnOuterDialogWhileAnInnerOneRunsEndsBothRunsInTurn) {
    vntest::ModalAnswers::runRealLoops(true);
    VnDialog* outer = makeDialog(nullptr);
    VnDialog* inner = makeDialog(nullptr);
    int innerResult = 0;
    bool outerGone = false;
    wxTheApp->CallAfter([&] {
        inner->CallAfter([&] {
            delete outer;  // the outer run is still waiting under the inner one
            outerGone = true;
            wxTheApp->CallAfter([&] { inner->onOk(); });
        });
        innerResult = inner->showModal();
    });
    EXPECT_EQ(outer->showModal(), -1);
    EXPECT_TRUE(outerGone);
    EXPECT_EQ(innerResult, VnDialog::RESULT_ACCEPTED);
    EXPECT_TRUE(VnDialog::getOpenDialogs().empty());
    EXPECT_FALSE(MainFrame::isLocked());
    inner->Destroy();
}

TEST(VnDialogModal, TheLockKeepsInputFromTheMainWindowButNotFromTheDialog) {
    vntest::ModalAnswers::runRealLoops(true);
    auto* app = static_cast<Varnolith*>(wxTheApp);
    auto* main = new wxFrame(nullptr, MainFrame::WINDOW_ID, "main");
    auto* mainPanel = new wxPanel(main);
    main->Show();
    app->setMainFrame(main);
    int mainClicks = 0, dialogClicks = 0;
    mainPanel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++mainClicks; });

    VnDialog* dialog = makeDialog(main);
    auto* inside = new wxPanel(dialog->getContentPanel());
    inside->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++dialogClicks; });
    int motions = 0;
    mainPanel->Bind(wxEVT_MOTION, [&](wxMouseEvent&) { ++motions; });
    dialog->CallAfter([&] {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        EXPECT_TRUE(deliver(mainPanel, down));
        wxMouseEvent down2(wxEVT_LEFT_DOWN);
        deliver(inside, down2);
        wxMouseEvent motion(wxEVT_MOTION);
        deliver(mainPanel, motion);
        dialog->onOk();
    });
    dialog->showModal();
    EXPECT_EQ(mainClicks, 0);
    EXPECT_EQ(dialogClicks, 1);
    EXPECT_EQ(motions, 1);
    wxMouseEvent after(wxEVT_LEFT_DOWN);
    deliver(mainPanel, after);
    EXPECT_EQ(mainClicks, 1);
    app->setMainFrame(nullptr);
    main->Destroy();
}

TEST(VnDialogModal, TheTestHookAnswersWithoutALoop) {
    VnDialog* dialog = makeDialog(nullptr);
    vntest::ModalAnswers::push(VnDialog::RESULT_ACCEPTED);
    EXPECT_EQ(dialog->showModal(), VnDialog::RESULT_ACCEPTED);
    // An empty script cancels.
    EXPECT_EQ(dialog->showModal(), VnDialog::RESULT_CANCELLED);
    // An id nobody handles becomes the result.
    vntest::ModalAnswers::push(4711);
    EXPECT_EQ(dialog->showModal(), 4711);
    EXPECT_EQ(vntest::ModalAnswers::shownCount(), 3);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(MainFrame::isLocked());
    dialog->Destroy();
}

// --- Closing rules ---------------------------------------------------------------------

TEST(VnDialogRules, PointerMovingAwayBeyondTheMarginCloses) {
    vntest::PointerLock lock;
    wxFrame* backdrop = makeBackdrop();
    VnDialog* dialog = makeDialog(backdrop);
    dialog->SetPosition(wxPoint(100, 100));
    movePointer(backdrop, wxPoint(200, 150));
    dialog->Show();
    vntest::pumpEvents(30);

    auto motion = [&](const wxPoint& at) {
        movePointer(backdrop, at);
        wxMouseEvent event(wxEVT_MOTION);
        event.SetEventObject(backdrop);
        return GlobalEventManager::handleEvent(event);
    };
    EXPECT_TRUE(motion(wxPoint(200, 150)));
    EXPECT_EQ(dialog->getMinPointerDistance(), 0);
    EXPECT_TRUE(motion(wxPoint(340, 150)));  // not beyond 100 + 200 + 40
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(motion(wxPoint(341, 150)));  // consumed
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResultId(), VnDialog::RESULT_CANCELLED);
    EXPECT_EQ(dialog->getMinPointerDistance(), -1);

    // Coming closer from far away never closes.
    movePointer(backdrop, wxPoint(700, 600));
    dialog->Show();
    for (const wxPoint& p : {wxPoint(700, 600), wxPoint(600, 500), wxPoint(450, 300), wxPoint(320, 230)})
        EXPECT_TRUE(motion(p));
    EXPECT_TRUE(dialog->IsShown());
    // Switched off while shown: the rule stops at once.
    dialog->disableAutoCloseOnMousemove();
    EXPECT_TRUE(motion(wxPoint(900, 700)));
    EXPECT_TRUE(dialog->IsShown());
    backdrop->Destroy();
}

TEST(VnDialogRules, ReleaseOutsideCancelsButNotOverTheDialogOrIgnoredWindows) {
    vntest::PointerLock lock;
    wxFrame* backdrop = makeBackdrop();
    auto* ignored = new wxPanel(backdrop, wxID_ANY, wxPoint(500, 500), wxSize(100, 100));
    auto* ignoredChild = new wxPanel(ignored, wxID_ANY, wxPoint(50, 50), wxSize(40, 40));
    VnDialog* dialog = makeDialog(backdrop);
    auto* inside = new wxPanel(dialog->getContentPanel());
    dialog->SetPosition(wxPoint(100, 100));
    dialog->disableAutoCloseOnMousemove();
    dialog->addToIgnoreListForAutoClose(ignored);
    dialog->Show();
    vntest::pumpEvents(30);

    auto release = [&](const wxPoint& at, wxWindow* source) {
        movePointer(backdrop, at);
        wxMouseEvent event(wxEVT_LEFT_UP);
        event.SetEventObject(source);
        return GlobalEventManager::handleEvent(event);
    };
    EXPECT_TRUE(release(wxPoint(150, 150), backdrop));  // pointer over the dialog's region
    EXPECT_TRUE(release(wxPoint(520, 520), ignored));
    EXPECT_TRUE(release(wxPoint(800, 800), inside));  // a window inside the dialog
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(release(wxPoint(560, 560), ignoredChild));  // the child is not ignored
    EXPECT_FALSE(dialog->IsShown());

    // Switched off while shown: the rule stops at once.
    dialog->Show();
    dialog->disableAutoCloseOnMouseclick();
    EXPECT_TRUE(release(wxPoint(800, 800), backdrop));
    EXPECT_TRUE(dialog->IsShown());
    backdrop->Destroy();
}

TEST(VnDialogRules, EscapeCancelsOnlyTheDialogItWasPressedIn) {
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    auto* otherPanel = new wxPanel(other);
    other->Show();
    VnDialog* dialog = makeDialog(nullptr);
    auto* field = new wxPanel(dialog->getContentPanel(), 42);
    auto* ignoredField = new wxPanel(dialog->getContentPanel(), 43);
    dialog->addToIgnoreListForEscClose(43);
    VnDialog* popup = makeDialog(dialog);
    auto* popupField = new wxPanel(popup->getContentPanel());
    dialog->Show();
    popup->Show();

    auto escape = [](wxWindow* source) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(source);
        key.SetId(source->GetId());
        return GlobalEventManager::handleEvent(key);
    };
    EXPECT_TRUE(escape(otherPanel));
    EXPECT_TRUE(escape(ignoredField));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(escape(popupField));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(escape(field));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResultId(), VnDialog::RESULT_CANCELLED);
    other->Destroy();
    dialog->Destroy();
}

TEST(VnDialogRules, AncestorCloseCancelsAndAncestorMoveOnlyHides) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    VnDialog* dialog = makeDialog(parent);
    dialog->disableAutoCloseOnMousemove();
    dialog->Show();
    bool frameClosed = false;
    parent->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& e) {
        frameClosed = true;
        e.Veto();
    });
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    deliver(parent, close);
    EXPECT_TRUE(frameClosed);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResultId(), VnDialog::RESULT_CANCELLED);

    // Registered only at the next show.
    dialog->setAutoCloseOnParentMoveOrResize(true);
    wxMoveEvent move(wxPoint(5, 5));
    dialog->Show();
    dialog->onOk();
    dialog->Show();
    deliver(parent, move);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getResultId(), VnDialog::RESULT_ACCEPTED);
    parent->Destroy();
}

// Size, move and close events of every window pass the shown dialog's rules;
// only those of an ancestor frame count. (Under the sanitizer build this also
// checks that windows other than frames are never treated as frames.)
TEST(VnDialogRules, OnlyAncestorFramesCountForParentMoveSizeAndClose) {
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    auto* panel = new wxPanel(parent);
    parent->Show();
    VnDialog* dialog = makeDialog(parent);
    dialog->disableAutoCloseOnMousemove();
    dialog->setAutoCloseOnParentMoveOrResize(true);
    dialog->Show();
    auto* stranger = new wxFrame(nullptr, wxID_ANY, "stranger");

    wxSizeEvent panelSize(wxSize(10, 10));
    deliver(panel, panelSize);
    wxMoveEvent panelMove(wxPoint(3, 3));
    deliver(panel, panelMove);
    wxCloseEvent panelClose(wxEVT_CLOSE_WINDOW);
    deliver(panel, panelClose);
    wxSizeEvent strangerSize(wxSize(10, 10));
    deliver(stranger, strangerSize);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_NE(dialog->getResultId(), VnDialog::RESULT_CANCELLED);

    wxSizeEvent parentSize(wxSize(300, 300));
    deliver(parent, parentSize);
    EXPECT_FALSE(dialog->IsShown());
    stranger->Destroy();
    parent->Destroy();
    vntest::pumpEvents(5);
}

TEST(VnDialogRules, DraggingTheBackgroundMovesTheDialogUnlessNotMoveable) {
    vntest::PointerLock lock;
    wxFrame* backdrop = makeBackdrop();
    VnDialog* dialog = makeDialog(backdrop);
    dialog->disableAutoCloseOnMousemove();
    dialog->disableAutoCloseOnMouseclick();
    dialog->SetPosition(wxPoint(200, 200));
    dialog->Show();
    vntest::pumpEvents(30);

    auto drag = [&](int dx) {
        movePointer(backdrop, wxPoint(220, 220));
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        dialog->getBackgroundPanel()->GetEventHandler()->ProcessEvent(down);
        movePointer(backdrop, wxPoint(220 + dx, 220));
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetLeftDown(true);
        dialog->GetEventHandler()->ProcessEvent(motion);
        wxMouseEvent up(wxEVT_LEFT_UP);
        dialog->GetEventHandler()->ProcessEvent(up);
    };
    drag(30);
    EXPECT_EQ(dialog->GetPosition(), wxPoint(230, 200));
    dialog->disableMoveable();
    drag(30);
    EXPECT_EQ(dialog->GetPosition(), wxPoint(230, 200));
    backdrop->Destroy();
}

TEST(VnDialog, BorderOutlinesTheBackgroundUnlessSwitchedOff) {
    VnDialog* dialog = makeDialog(nullptr, wxSize(60, 40));
    dialog->Show();
    vntest::pumpEvents(50);
    auto paint = [&] {
        const wxSize size = dialog->getBackgroundPanel()->GetSize();
        wxBitmap bitmap(size);
        wxMemoryDC dc(bitmap);
        dialog->drawBackground(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    auto at = [](const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetAsString(wxC2S_HTML_SYNTAX);
    };
    wxImage image = paint();
    const wxString border = wxColour(207, 205, 210).GetAsString(wxC2S_HTML_SYNTAX);
    const wxString fill = wxColour(94, 94, 94).GetAsString(wxC2S_HTML_SYNTAX);
    // Along the edges (the very corner pixel is shaded by the drawing back end).
    EXPECT_EQ(at(image, 0, 10), border);
    EXPECT_EQ(at(image, 10, 0), border);
    EXPECT_EQ(at(image, image.GetWidth() - 1, 10), border);
    EXPECT_EQ(at(image, 10, 10), fill);
    dialog->setBorder(false);
    image = paint();
    EXPECT_EQ(at(image, 0, 10), fill);
    EXPECT_EQ(at(image, 10, 0), fill);
    dialog->Destroy();
}
