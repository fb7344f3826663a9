/*
 * Starts media playback from three triggers: a clicked timestamp and two hotkeys caught globally.
 * The editor activated last is remembered and serves the hotkeys, while a click uses the editor
 * that sent it. Both routes pass checkAndAskForMediaAssoc before the player gets a file, and the
 * caret route then turns the caret into a time with estimatePosition.
 */
#include "controllers/PlaybackEditorController.h"

#include <wx/filename.h>
#include <wx/filefn.h>

#include "HotkeyConstants.h"
#include "HotkeyManager.h"
#include "PreferenceManager.h"
#include "data/Text.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/TextEditDlg.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "mainframe/MediaPlayer.h"

namespace {

wxString uiText(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : key; }

bool isReadableMedia(const std::wstring& path) {
    if (path.empty()) return false;
    const wxString file(path);
    return wxFileName::FileExists(file) && wxFileExists(file) && wxIsReadable(file);
}

// Playback starts this many words before the caret's word.
constexpr int LEAD_IN_WORDS = 4;

}  // namespace

PlaybackEditorController& PlaybackEditorController::getInstance() {
    static PlaybackEditorController* instance = new PlaybackEditorController();
    return *instance;
}

PlaybackEditorController::PlaybackEditorController() {
    GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

PlaybackEditorController::~PlaybackEditorController() { GlobalEventManager::deregisterCatcher(this); }

void PlaybackEditorController::addEditor(Editor* editor) {
    if (!editor) return;
    editor->connectEditorAction(EditorAction::ACTIVE, &PlaybackEditorController::onEditorActivated, this);
    editor->connectEditorAction(EditorAction::TIMESTAMP_CLICKED, &PlaybackEditorController::onTimestampClicked, this);
}

SlotResult PlaybackEditorController::onEditorActivated(EditorActionSlotData data) {
    if (auto* editor = dynamic_cast<Editor*>(data.sender)) currentEditor = editor;
    return NEXT_SLOT;
}

SlotResult PlaybackEditorController::onTimestampClicked(EditorActionSlotData data) {
    auto* editor = dynamic_cast<Editor*>(data.sender);
    if (!editor || !mediaPlayer) return NEXT_SLOT;
    const boost::shared_ptr<Text> text = editor->getTextOfLastTimestamp();
    // Text and time are read before the check, which may open modal dialogs, so the click keeps
    // its own timestamp.
    const long millis = editor->getLastTimestamp().getMillis();
    if (!text || !checkAndAskForMediaAssoc(editor, text)) return NEXT_SLOT;
    // The path is fetched again, as the check may have let the user assign another file.
    mediaPlayer->playFileOn(text->getMediaFile(), millis);
    return NEXT_SLOT;
}

// May block in up to two modal dialogs, and stops at the first one unless the answer is yes.
bool PlaybackEditorController::checkAndAskForMediaAssoc(Editor* editor, const boost::shared_ptr<Text>& text) {
    if (!text) return false;
    const std::wstring path = text->getMediaFile();
    if (isReadableMedia(path)) return true;
    wxString question;
    if (path.empty()) {
        question = uiText("ERROR_NO_MEDIA_ASSOCIATON");
    } else {
        const wxString name = wxFileName(wxString(path)).GetFullName();
        question = uiText(wxFileName::FileExists(wxString(path)) ? "ERROR_MEDIA_NOT_READABLE_AND_ASK_FOR_OTHER"
                                                                   : "ERROR_MEDIA_NOT_EXISTS_AND_ASK_FOR_OTHER");
        // Fills in the file name; the last argument limits this to the first placeholder.
        question.Replace(wxS("%ls"), name, false);
    }
    if (mediaPlayer) mediaPlayer->clear();
    MessageDlg* dialog = MessageDlg::createQuestionDlg(editor, question);
    const int answer = dialog->showModal();
    dialog->Destroy();
    if (answer != MessageDlg::ID_YES) return false;
    auto* editDialog = new TextEditDlg(editor);
    editDialog->setText(text);
    editDialog->openFileDialog();
    editDialog->Destroy();
    // Tests again instead of trusting the dialog, because the user may have cancelled it or picked
    // an unreadable file.
    return isReadableMedia(text->getMediaFile());
}

// Example: timestamps at character 100 (10000 ms) and 200 (20000 ms) with 20 words between give
// 500 ms per word. A caret with 10 words before it leads in from word 6, so the result is 6 * 500
// + 10000 = 13000.
long PlaybackEditorController::estimatePosition(const Text& text, int caret) {
    Text::TimestampEntry previous = text.getPrevTimestampFrom(caret);
    const Text::TimestampEntry next = text.getNextTimestampFrom(caret);
    long previousMillis = previous.second.getMillis();
    // Without an earlier timestamp the start of the text stands in for one, at time 0.
    if (previous.first < 0) {
        previous.first = 0;
        previousMillis = 0;
    }
    // Also catches a missing later timestamp, whose negative position lies before any previous
    // one.
    if (next.first < previous.first) return -1;
    const int wordsBetween = text.getWordCountInRange(Range(previous.first, next.first - previous.first));
    // No word between the two timestamps: play from the earlier one.
    if (wordsBetween <= 0) return previousMillis;
    const int wordsBefore = text.getWordCountInRange(Range(previous.first, caret - previous.first));
    // The zero case has returned above, so the division is defined. It is a whole-number division
    // that drops fractions of a millisecond.
    const long long msPerWord = (static_cast<long long>(next.second.getMillis()) - previousMillis) / wordsBetween;
    // Clamped at 0, so a caret within the first four words starts at the earlier timestamp and not
    // before it.
    const int lead = wordsBefore < LEAD_IN_WORDS ? 0 : wordsBefore - LEAD_IN_WORDS;
    return static_cast<long>(lead * msPerWord + previousMillis);
}

void PlaybackEditorController::playOnCurrentTextPosition() {
    Editor* editor = currentEditor.get();
    if (!editor || !mediaPlayer) return;
    Block* block = editor->getBlockWithCaret();
    if (!block) return;
    const boost::shared_ptr<Text> text = boost::dynamic_pointer_cast<Text>(block->getDocument());
    if (!text) return;
    if (!checkAndAskForMediaAssoc(editor, text)) return;
    const long position = estimatePosition(*text, block->getCaretPos());
    if (position < 0)
        mediaPlayer->playFile(text->getMediaFile());
    else
        mediaPlayer->playFileOn(text->getMediaFile(), position);
}

// Answers false for a key it has used and true for other events. Both hotkeys count as used even
// if nothing could be played.
bool PlaybackEditorController::handleEvent(wxEvent& event) {
    auto* key = dynamic_cast<wxKeyEvent*>(&event);
    if (!key) return true;
    HotkeyManager* hotkeys = HotkeyManager::getInstance();
    if (hotkeys->isHotkeyEvent(*key, PLAYPAUSE_HOTKEY)) {
        if (mediaPlayer && mediaPlayer->isPlaying()) {
            mediaPlayer->pause();
        } else {
            if (mediaPlayer) mediaPlayer->rewind();
            playOnCurrentTextPosition();
        }
        return false;
    }
    if (hotkeys->isHotkeyEvent(*key, PLAY_HOTKEY)) {
        playOnCurrentTextPosition();
        return false;
    }
    return true;
}
