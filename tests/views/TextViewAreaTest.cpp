// The text view inside the view panel, with the real side panels, filter
// managers, editor and comment area: its activation, reset and export
// record, the filling of its editor from the text list's selection, and the
// owners its comment selector offers.
#include <gtest/gtest.h>

#include <wx/sizer.h>

#include <memory>
#include <vector>

#include "controllers/CommentSelectorControllers.h"
#include "controllers/SearchBarEditorController.h"
#include "controllers/SingleFilterEditorController.h"
#include "controllers/StatusController.h"
#include "dialogs/TextEditDlg.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/SearchBar.h"
#include "filters/gui/SingleFilter.h"
#include "gui/CursorManager.h"
#include "gui/VnInvisibleSplitter.h"
#include "panels/CodeManager.h"
#include "panels/TextManager.h"
#include "pins/CommentArea.h"
#include "pins/CommentSelector.h"
#include "support/GuiProjectFixture.h"
#include "support/ViewTestFrame.h"
#include "utils/gui/GuiUtils.h"
#include "views/RTFExportData.h"
#include "views/TextViewArea.h"
#include "views/ViewPanelArea.h"
#include "views/ViewSelector.h"

namespace {

using TextList = std::list<boost::weak_ptr<Text>>;

// Counts what a filter announces.
class FilterLog : public ActionListener {
public:
    // Counting starts with construction. A test creates the log after its preparations, so that
    // earlier announcements do not enter the counts.
    explicit FilterLog(SingleFilter* filter) {
        filter->connectFilterAction(FilterAction::ACTIVATE, &FilterLog::onActivate, this);
        filter->connectFilterAction(FilterAction::DEACTIVATE, &FilterLog::onDeactivate, this);
        filter->connectFilterAction(FilterAction::FILTER_CHANGED, &FilterLog::onChange, this);
    }
    SlotResult onActivate(FilterActionSlotData) {
        ++activated;
        return NEXT_SLOT;
    }
    SlotResult onDeactivate(FilterActionSlotData) {
        ++deactivated;
        return NEXT_SLOT;
    }
    SlotResult onChange(FilterActionSlotData) {
        ++changed;
        return NEXT_SLOT;
    }
    int activated = 0;
    int deactivated = 0;
    int changed = 0;
};

// Records the cursor calls instead of making them.
class CursorLog : public CursorManager::Toolkit {
public:
    // The counter lives outside the object because the cursor manager takes ownership of the
    // toolkit. The test can still read the depth after the toolkit has been replaced and
    // destroyed.
    explicit CursorLog(int& depth) : depth(depth) {}
    void setApplicationCursor(const wxCursor&) override {}
    void beginBusyCursor(const wxCursor*) override { ++depth; }
    void endBusyCursor() override { --depth; }
    int& depth;
};

// Runs the text view inside a complete frame. The view and editor pointers are borrowed from the
// frame and are valid only until TearDown destroys it.
class TextViewTest : public vntest::GuiProjectFixture {
protected:
    void SetUp() override {
        GuiProjectFixture::SetUp();
        frame = new vntest::ViewTestFrame(wxSize(1280, 800));
        frame->Show();
        vntest::pumpEvents(30);
        view = dynamic_cast<TextViewArea*>(frame->viewPanel->getView(ViewId::TEXT));
        // A fatal failure here ends SetUp before the view is used, and the test body is then
        // skipped.
        ASSERT_NE(view, nullptr);
        editor = view->getEditor();
    }
    void TearDown() override {
        // The frame is only scheduled for deletion, so events are pumped before the base fixture
        // takes the project down.
        frame->Destroy();
        vntest::pumpEvents(10);
        GuiProjectFixture::TearDown();
    }
    // A text long enough to scroll: numbered paragraphs of several words.
    boost::shared_ptr<Text> longText(const std::wstring& title) {
        // The title is part of each paragraph, so different titles also give different contents.
        std::list<std::wstring> paragraphs;
        for (int i = 0; i < 120; ++i)
            paragraphs.push_back(title + L" paragraph " + std::to_wstring(i) + L" with some words to show");
        auto text = DocumentRegistry::createText(title, paragraphs, project);
        DocumentRegistry::insert(text, -1, project, false);
        return text;
    }
    // What a click in the text list does.
    void selectInList(const TextList& texts) {
        // Setting the selection and announcing it are separate steps, and the view is filled as a
        // result of the announcement. The pumped events then let queued work finish before a test
        // looks at the editor.
        frame->textManager->setSelections(texts);
        frame->textManager->notifyTextSelection();
        vntest::pumpEvents(10);
    }
    // Only the first block is examined. Null means either that the editor is empty or that its
    // first block belongs to something other than a text.
    Text* shownText() const {
        Block* first = editor->getStartBlock();
        return first ? dynamic_cast<Text*>(first->getDocument().get()) : nullptr;
    }
    void switchTo(int viewId) {
        frame->viewSelector->setSelectedView(viewId);
        vntest::pumpEvents(10);
    }

    vntest::ViewTestFrame* frame = nullptr;
    TextViewArea* view = nullptr;
    Editor* editor = nullptr;
};

}  // namespace

TEST_F(TextViewTest, StartsActiveWithTheSearchBarHiddenAndTheEditorAsFocusWindow) {
    // No test code has switched views at this point: the frame itself opens on the text view and
    // activates it.
    EXPECT_EQ(frame->viewSelector->getSelectedViewId(), ViewId::TEXT);
    EXPECT_TRUE(view->isActive());
    EXPECT_TRUE(view->getSingleFilter()->isActive());
    EXPECT_FALSE(view->getSearchBar()->IsShown());
    EXPECT_EQ(view->getFocusWindow(), editor);
    EXPECT_EQ(view->getFixedFocusWindow(), nullptr);
    EXPECT_EQ(editor->GetId(), TextViewArea::EDITOR_ID);
    EXPECT_EQ(view->GetId(), ViewId::TEXT);
    EXPECT_EQ(view->getData().label, "Text");
    // The search bar searches the text editor first, then the memo editor.
    EXPECT_EQ(view->getSearchBarEditorController()->getEditors(),
              (std::vector<Editor*>{editor, view->getCommentArea()->getCommentEditor()}));
    EXPECT_EQ(view->getSplitter()->getContainerId(), ViewId::PANEL);
}

TEST_F(TextViewTest, LeavingAndReturningAnnounceOnceAndFocusTheEditor) {
    // The editor needs content first, because an empty one is disabled and could not take the
    // focus on return.
    selectInList({longText(L"Shown")});
    ASSERT_NE(shownText(), nullptr);
    // Created while the view is active, so leaving counts one deactivation with no activation, and
    // returning adds one activation with no further deactivation. Each switch must announce itself
    // exactly once.
    FilterLog log(view->getSingleFilter());
    switchTo(ViewId::SUMMARY);
    EXPECT_FALSE(view->isActive());
    EXPECT_EQ(log.deactivated, 1);
    EXPECT_EQ(log.activated, 0);
    switchTo(ViewId::TEXT);
    EXPECT_EQ(log.deactivated, 1);
    EXPECT_EQ(log.activated, 1);
    EXPECT_TRUE(view->isActive());
    // The window system may deliver the focus with a delay, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(vntest::pumpUntil([this] { return wxWindow::FindFocus() == editor; }));

    // An empty editor is disabled and gets no keys: the focus goes to a
    // window of the view that does.
    view->reset();
    // This is the precondition for the rest of the test: with an enabled editor the fallback would
    // not be exercised.
    ASSERT_FALSE(editor->IsEnabled());
    switchTo(ViewId::SUMMARY);
    switchTo(ViewId::TEXT);
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, editor);
    // Being inside the view is not enough: the window must also be enabled and visible on screen
    // to receive keys. On failure the type name tells which window took the focus.
    EXPECT_TRUE(focus->IsEnabled() && focus->IsShownOnScreen() && GuiUtils::isChildOf(view, focus))
        << typeid(*focus).name();
}

TEST_F(TextViewTest, EditorBorderFollowsTheElementStyle) {
    wxSizerItem* item = view->getUpperPanel()->GetSizer()->GetItem(editor);
    ASSERT_NE(item, nullptr);
    const BaseSize<int> bar = editor->getScrollBar()->getBarWidth();
    // The scroll bar's width is taken out of the margin, so that border and bar together keep a
    // constant width. A bar 10 wide, for instance, would turn the base of 30 into 20 before
    // basedOn adapts it to the style. At xsmall the base is 24 and the bar's own xsmall width is
    // subtracted.
    EXPECT_EQ(item->GetBorder(), view->basedOn(BaseSize<int>(30 - bar.getStandard())));
    view->notifyElementStyleChange(ElementStyleEvent(ElementStyle::xsmall, ElementStyleSource::PREFERENCE));
    EXPECT_EQ(item->GetBorder(), view->basedOn(BaseSize<int>(24 - bar.get(ElementStyle::xsmall))));
    // Going back to normal must give the first border again, which shows that the border is
    // computed from the style and not from its previous value.
    view->notifyElementStyleChange(ElementStyleEvent(ElementStyle::normal, ElementStyleSource::PREFERENCE));
    EXPECT_EQ(item->GetBorder(), view->basedOn(BaseSize<int>(30 - bar.getStandard())));
}

TEST_F(TextViewTest, ShowsTheFirstSelectedTextAtItsStartAndNamesItOnTheStatusLine) {
    auto a = longText(L"Alpha");
    auto b = longText(L"Beta");
    int busyDepth = 0;
    // The toolkit is exchanged just for the loading, to count busy cursors without touching the
    // real one. The previous toolkit is kept and put back right after, since the cursor manager is
    // shared by the whole process.
    auto previousToolkit = CursorManager::getInstance()->setToolkit(std::make_unique<CursorLog>(busyDepth));
    selectInList({a, b});
    CursorManager::getInstance()->setToolkit(std::move(previousToolkit));

    EXPECT_EQ(shownText(), a.get());
    // Walking through all the blocks proves that the second selected text was not appended behind
    // the first.
    for (Block* block = editor->getStartBlock(); block; block = block->getNextBlock())
        EXPECT_EQ(block->getDocument().get(), a.get());
    EXPECT_EQ(editor->getCaretPosition().getPos(), 0);
    EXPECT_EQ(editor->getScrollPosPair().position, 0);
    EXPECT_EQ(editor->getEditorStyle(), 0);
    EXPECT_EQ(StatusController::getInstance().getLastText(), "Alpha is loading");
    // A depth of zero means that each busy cursor begun during loading was also ended.
    EXPECT_EQ(busyDepth, 0);
    EXPECT_FALSE(CursorManager::getInstance()->isLocked());
    EXPECT_EQ(view->getSingleFilterEditorController()->getCurrentText(), a.get());
}

TEST_F(TextViewTest, ReturningToATextRestoresItsScrollThenItsCaret) {
    auto a = longText(L"Alpha");
    auto b = longText(L"Beta");
    selectInList({a});
    // The distance asked for need not be where the editor stops, so the position reached is read
    // back and used as the reference.
    editor->scroll(2000);
    vntest::pumpEvents(20);
    const Editor::ScrollPos scrolled = editor->getScrollPosPair();
    // If the editor had not scrolled, the comparison at the end would hold for zero and prove
    // nothing. The message shows the visible height beside that of the content.
    ASSERT_GT(scrolled.position, 0) << editor->GetSize().y << " " << editor->getRealSize().y;
    // The scroll position counts in the text like the caret position does. Five characters beyond
    // it, the caret is near the top of the visible part and away from both the start of the text
    // and the scroll position, so the two restored values can be told apart.
    editor->setCaretPosition(scrolled.position + 5, a);
    const int caret = editor->getCaretPosition().getPos();

    selectInList({b});
    // A text shown for the first time starts at its beginning, so the positions of the text before
    // it are not carried over.
    EXPECT_EQ(shownText(), b.get());
    EXPECT_EQ(editor->getCaretPosition().getPos(), 0);
    EXPECT_EQ(editor->getScrollPosPair().position, 0);

    selectInList({a});
    EXPECT_EQ(shownText(), a.get());
    // The scroll position is checked along with the caret because placing a caret can itself
    // scroll an editor. Both have to end at their remembered values.
    EXPECT_EQ(editor->getScrollPosPair().position, scrolled.position);
    EXPECT_EQ(editor->getCaretPosition().getPos(), caret);
}

TEST_F(TextViewTest, AnEmptyFilterKeepsTheCurrentTextAndResetForgetsEverything) {
    auto a = longText(L"Alpha");
    selectInList({a});
    editor->setCaretPosition(40, a);
    selectInList({});
    EXPECT_EQ(editor->getStartBlock(), nullptr);
    EXPECT_FALSE(CursorManager::getInstance()->isLocked());
    auto* content = view->getSingleFilterEditorController();
    // The editor is empty now, yet the controller still has the last text as its current one,
    // together with the caret remembered for it. That memory is what brings the caret back to 40
    // below.
    EXPECT_EQ(content->getCurrentText(), a.get());
    EXPECT_TRUE(content->hasCaretPosition(a.get()));

    // Shown again: the caret remembered before the empty filter comes back.
    selectInList({a});
    EXPECT_EQ(editor->getCaretPosition().getPos(), 40);

    view->reset();
    EXPECT_EQ(editor->getStartBlock(), nullptr);
    EXPECT_TRUE(view->getSingleFilter()->getData().textsEmpty());
    EXPECT_TRUE(view->getCommentArea()->getCommentSelector()->getData().commentOwners.empty());
    // This is where a reset differs from an empty filter: the current text and the remembered
    // caret and scroll positions are dropped as well.
    EXPECT_EQ(content->getCurrentText(), nullptr);
    EXPECT_FALSE(content->hasCaretPosition(a.get()));
    EXPECT_FALSE(content->hasScrollPosition(a.get()));
}

TEST_F(TextViewTest, TheExportRecordNamesTheViewItsEditorTextAndMemoOwners) {
    // The caller owns the record it gets, hence the smart pointer. Even with nothing selected the
    // record names the view and its editor; only the lists are empty.
    std::unique_ptr<RTFExportData> empty(view->getRTFExportData());
    EXPECT_EQ(empty->viewId, ViewId::TEXT);
    EXPECT_EQ(empty->editor, editor);
    EXPECT_TRUE(empty->texts.empty());
    EXPECT_TRUE(empty->codes.empty());

    auto a = longText(L"Alpha");
    selectInList({a});
    std::unique_ptr<RTFExportData> record(view->getRTFExportData());
    ASSERT_EQ(record->texts.size(), 1u);
    EXPECT_EQ(record->texts.front().lock(), a);
    ASSERT_EQ(record->memoables.size(), 1u);
    // The text itself is the one memo owner. The cast makes both sides pointers to the same base
    // type, so the comparison is one of object identity.
    EXPECT_EQ(record->memoables.front().lock().get(), static_cast<Memoable*>(a.get()));
    EXPECT_TRUE(record->searchTerm.empty());
    EXPECT_TRUE(record->group.expired());
}

TEST_F(TextViewTest, ATextSelectionCancelsAnOpenTextEditDialog) {
    auto a = longText(L"Alpha");
    auto b = longText(L"Beta");
    TextEditDlg* dialog = frame->textManager->getTextEditDlg();
    ASSERT_NE(dialog, nullptr);
    frame->textManager->showTextEditDlg(a, nullptr);
    // Let the window system map the dialog before it is hidden again.
    vntest::pumpUntil([dialog] { return dialog->IsShownOnScreen(); });
    vntest::pumpEvents(150);
    ASSERT_TRUE(dialog->IsShown());
    selectInList({b});
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(shownText(), b.get());
    // The filter's echo into the text list ends: one change for one click.
    FilterLog log(view->getSingleFilter());
    selectInList({a});
    EXPECT_EQ(log.changed, 1);
    EXPECT_EQ(shownText(), a.get());
}

// The comment selector offers the filter's texts and groups in the order
// chosen, then its codes without their subcodes; an emptied filter clears it.
TEST_F(TextViewTest, TheCommentSelectorFollowsTheFilter) {
    auto text = addText(L"T");
    auto group = addGroup(L"G");
    auto parent = addCode(L"C");
    auto child = addCode(L"C1", parent);
    SingleFilter* filter = view->getSingleFilter();
    CommentSelector* selector = view->getCommentArea()->getCommentSelector();

    FilterData record;
    record.setTexts(TextList{text});
    filter->setData(record);
    ASSERT_EQ(selector->getData().commentOwners.size(), 1u);

    // The text view's filter holds one text only; the selector controller
    // reads any filter record, so it is driven here through a record with all
    // three kinds of items.
    struct Holder : FilterBase<FilterData, FilterState>, FilterDataInterface {
        void setData(FilterData d) override {
            // The record is stored before the announcement, so a listener that calls getFilterData
            // from its slot already gets the new one.
            data = d;
            notifyFilterAction(FilterAction::FILTER_CHANGED);
        }
        void setFilterData(FilterData d) override { setData(d); }
        FilterData getFilterData() const override { return data; }
    } holder;
    FilterCommentSelectorController controller;
    controller.setCommentSelector(selector);
    // The cast picks one of the holder's two bases, the one through which the controller reads the
    // record.
    controller.setFilter(static_cast<FilterDataInterface*>(&holder));
    FilterData all;
    all.setTexts(TextList{text});
    all.setGroups(std::list<boost::shared_ptr<Group>>{group});
    all.setCodes(std::list<boost::shared_ptr<Code>>{parent});
    holder.setData(all);
    // Plain pointers allow the whole list to be compared in one step, including its order. The
    // subcode is absent from the expected owners even though its parent is there.
    std::vector<Memoable*> owners;
    for (const auto& owner : selector->getData().commentOwners) owners.push_back(owner.lock().get());
    EXPECT_EQ(owners, (std::vector<Memoable*>{text.get(), group.get(), parent.get()}));
    (void)child;

    holder.setData(FilterData());
    EXPECT_TRUE(selector->getData().commentOwners.empty());
}

// The text view with a coded text, its comment area and the search bar open
// on a highlighted term. Saved when VN_SCREENSHOT_DIR is set
// (scripts/screenshot-text-view).
TEST_F(TextViewTest, Screenshot) {
    std::list<std::wstring> paragraphs = {
        L"Interviewer: How did you come to work in the community garden?",
        L"Respondent: A neighbour asked me to help with the tomatoes one summer, and I simply stayed. "
        L"The garden became the place where I met people from the whole street.",
        L"Interviewer: What does the garden mean to you today?",
        L"Respondent: It is a place to rest. When work is hard, the garden gives me time to think, "
        L"and the neighbours share their harvest and their worries."};
    auto text = DocumentRegistry::createText(L"Interview Garden", paragraphs, project);
    DocumentRegistry::insert(text, -1, project, false);
    auto community = addCode(L"Community");
    auto rest = addCode(L"Rest and time");
    const std::wstring content = text->getSubcontent(Range(0, text->getContentLength()));
    // The offsets are looked up so that the paragraphs can be reworded without recounting. A
    // phrase must occur exactly as written, since find gives no usable position otherwise, and the
    // first occurrence is the one taken.
    const auto at = [&content](const std::wstring& part) { return static_cast<int>(content.find(part)); };
    PassageRegistry::insert(PassageRegistry::create(text, Range(at(L"I met people"), 35), community), false);
    PassageRegistry::insert(PassageRegistry::create(text, Range(at(L"It is a place to rest"), 21), rest), false);
    PassageRegistry::insert(PassageRegistry::create(text, Range(at(L"the neighbours share"), 34), community), false);
    // Coding rows shown, and the code tree rebuilt with the new codes.
    mainPrefs->ChangePref("VISIBLE_CODINGS_IN_EDITOR", "4");
    frame->codeManager->clear();
    frame->codeManager->init();
    selectInList({text});
    view->getSearchBar()->Show(true);
    // The bar's present data is taken as the base, so only the term changes and its other settings
    // stay as they are.
    SearchBarData term = view->getSearchBar()->getData();
    term.searchString = L"garden";
    view->getSearchBar()->setData(term);
    frame->Layout();
    vntest::pumpEvents(300);
    EXPECT_TRUE(view->getSearchBar()->IsShown());
    // The term was given to the search bar alone, so finding it in the editor shows that the bar
    // passed it on.
    EXPECT_EQ(editor->getSearchString(), L"garden");
    // The one owner is the text. The codes on its passages do not become owners, because the
    // filter does not contain them.
    EXPECT_EQ(view->getCommentArea()->getCommentSelector()->getData().commentOwners.size(), 1u);
    vntest::screenshotIfRequested("text-view");
}
