#pragma once
// The panel in which a view shows and edits memos: a comment selector above a
// memo editor showing the memo of the selected owner. For every owner the
// area remembers the caret and scroll position of its memo. When the
// selected owner has no memo yet, the first key that can change text in the
// empty memo editor creates one.
#include <boost/weak_ptr.hpp>

#include <map>
#include <memory>

#include <wx/panel.h>

#include "controllers/Component.h"
#include "data/DocumentRegistryObserver.h"
#include "data/Passage.h"
#include "editor/Editor.h"
#include "GlobalEventManager.h"
#include "gui/PPISupport.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/CommentSelectorActionObserveable.h"

class CommentArea;
class CommentSelector;
class Memoable;

struct CommentAreaData {};

struct CommentAreaState {
    boost::weak_ptr<Memoable> actualMemo;
    std::map<const Memoable*, DocPos> caretPositions;
    std::map<const Memoable*, Editor::ScrollPos> scrollPositions;
};

// Turns the selector's signals into operations on the memo editor.
class CommentSelectorEditorController : public ActionListener {
public:
    virtual ~CommentSelectorEditorController() = default;

    void setCommentArea(CommentArea* area) { commentArea = area; }
    void setCommentEditor(Editor* editor) { commentEditor = editor; }
    void setCommentSelector(CommentSelector* selector);

    virtual SlotResult onCommentSelected(CommentSelectorActionSlotData data);
    virtual SlotResult onCommentSelectorClicked(CommentSelectorActionSlotData data);
    virtual SlotResult onCommentSelectorCleared(CommentSelectorActionSlotData data);
    void saveCaretAndScrollPos();
    void resetCaretAndScrollPos(const boost::shared_ptr<Memoable>& owner);

private:
    CommentArea* commentArea = nullptr;
    CommentSelector* commentSelector = nullptr;
    Editor* commentEditor = nullptr;
};

class CommentArea : public wxPanel,
                    public Component<CommentAreaData, CommentAreaState>,
                    public GlobalEventCatcher,
                    public DocumentRegistryObserver,
                    public PPISupport {
public:
    static constexpr int EDITOR_ID = 145;
    static constexpr int SELECTOR_ID = 146;

    CommentArea(wxWindow* parent, int id);
    ~CommentArea() override;

    virtual void clear();
    bool handleEvent(wxEvent& event) override;
    void afterCreateDocument(Document* document) override;
    void initControllers() override;
    void createComponents() override;
    void connectComponents() override;
    virtual void layoutComponents();

    Editor* getCommentEditor() const { return commentEditor; }
    CommentSelector* getCommentSelector() const { return commentSelector; }
    boost::weak_ptr<Memoable> getActualMemo() const { return state.actualMemo; }
    void setActualMemo(const boost::weak_ptr<Memoable>& owner) { state.actualMemo = owner; }
    DocPos getCaretPos(const Memoable* owner) const;
    void setCaretPos(const Memoable* owner, const DocPos& position);
    Editor::ScrollPos getScrollPosition(const Memoable* owner) const;
    void setScrollPosition(const Memoable* owner, const Editor::ScrollPos& position);
    void updateFontSetting();
    void updateVisibleCodings();

    // Whether a key can change the text of a memo: modifiers alone,
    // navigation keys and Escape cannot.
    static bool canChangeText(const wxKeyEvent& event);

private:
    void showRecentDocument();

    Editor* commentEditor = nullptr;
    CommentSelector* commentSelector = nullptr;
    std::unique_ptr<CommentSelectorEditorController> selectorEditorController;
};
