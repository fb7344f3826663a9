/*
 * Rebuilds the content of one editor from the group held by the members panel, in a single routine
 * that both signal handlers share. The handlers differ only in the keepState flag: false for
 * another group, which starts from a cleared editor, and true for changed members, which goes
 * through the editor's buffer. Both setters have to be called before a rebuild does anything.
 */
#include "controllers/GroupMemberEditorController.h"

#include "PreferenceManager.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/Memo.h"
#include "data/Memoable.h"
#include "data/Passage.h"
#include "editor/Editor.h"
#include "gui/CursorManager.h"
#include "mainframe/MainFrame.h"
#include "panels/GroupMemberManager.h"

namespace {
constexpr int VIEW_EDITOR_STYLE = 44;
constexpr int SCROLL_TO_CARET = 9;
}  // namespace

void GroupMemberEditorController::setEditor(Editor* value) {
    editor = value;
    if (editor) editor->setEditorStyle(VIEW_EDITOR_STYLE);
}

void GroupMemberEditorController::setGroupMemberManager(GroupMemberManager* manager) {
    groupMemberManager = manager;
    if (!manager) return;
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_GROUP,
                                             &GroupMemberEditorController::onGroupChange, this);
    manager->connectGroupMemberManagerAction(GroupMemberManagerAction::CHANGE_MEMBER,
                                             &GroupMemberEditorController::onMemberChange, this);
}

void GroupMemberEditorController::buildEditorContent(bool keepState) {
    if (!editor || !groupMemberManager) return;
    // Held until the function returns, so the whole rebuild runs under the lock. The early return
    // comes before it and before the busy cursor, which keeps busy and reset paired.
    MainFrame::MainLocker lock;
    CursorManager::getInstance()->busy(nullptr, this);
    // Taken before clear(), because the position refers to the content that is about to go.
    const DocPos caret = editor->getCaretPosition();
    if (!keepState) editor->clear();

    const boost::shared_ptr<Group> group = groupMemberManager->getData().group.lock();
    if (group) {
        // A copy, so reversing it leaves the group's own order alone: members m1, m2, m3 add their
        // memos as m3, m2, m1.
        std::list<boost::weak_ptr<Groupable>> members = group->getMember();
        members.reverse();
        const boost::shared_ptr<Memo> nullMemo = DocumentRegistry::getNullMemo();
        for (const boost::weak_ptr<Groupable>& entry : members) {
            // One test covers two cases: an expired member locks to null, and a member that is not
            // Memoable casts to null.
            auto memoable = boost::dynamic_pointer_cast<Memoable>(entry.lock());
            if (!memoable) continue;
            const boost::shared_ptr<Memo> memo = memoable->getMemo();
            // The registry's null memo is a real object that stands for having no memo, so a plain
            // null test would let it through.
            if (!memo || memo == nullMemo) continue;
            editor->addText(memo, 0, 0, keepState, nullptr);
        }
        // A caret without a document has no place to return to and is left alone.
        if (caret.getDocument()) editor->setCaretPositionAndScroll(caret.getPos(), caret.getDocument(), SCROLL_TO_CARET);
        const wxString progress =
            languagePrefs ? languagePrefs->GetPref("LOADING_SELECTIVE_VIEW") : wxString("LOADING_SELECTIVE_VIEW");
        // The order matters in the buffered path: the memos' state has to be put back into the
        // buffer before flushBuffer uses it up.
        if (keepState) {
            editor->restoreMemosToBuffer();
            editor->flushBuffer(progress);
        } else {
            editor->renderAll(true, progress);
            editor->updateShowMemos();
        }
    }
    CursorManager::getInstance()->reset();
}

SlotResult GroupMemberEditorController::onGroupChange(GroupMemberManagerActionSlotData) {
    buildEditorContent(false);
    return NEXT_SLOT;
}

SlotResult GroupMemberEditorController::onMemberChange(GroupMemberManagerActionSlotData) {
    buildEditorContent(true);
    return NEXT_SLOT;
}
