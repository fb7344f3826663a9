#pragma once
// Plays a transcript's media file: from a timestamp clicked in an editor, or
// from the position the caret stands for, estimated from the timestamps
// around it (hotkeys "PLAY_HOTKEY" and "PLAYPAUSE_HOTKEY"). Before playing it
// makes sure the text has a readable media file and offers to assign one.
#include <boost/shared_ptr.hpp>
#include <wx/weakref.h>

#include "GlobalEventManager.h"
#include "editor/Editor.h"
#include "utils/signals/ActionSignal.h"
#include "utils/signals/EditorActionObserveable.h"

class MediaPlayer;
class Text;

class PlaybackEditorController : public GlobalEventCatcher, public ActionListener {
public:
    static PlaybackEditorController& getInstance();
    ~PlaybackEditorController() override;

    bool handleEvent(wxEvent& event) override;
    virtual void addEditor(Editor* editor);
    virtual SlotResult onEditorActivated(EditorActionSlotData data);
    virtual SlotResult onTimestampClicked(EditorActionSlotData data);

    void setMediaPlayer(MediaPlayer* player) { mediaPlayer = player; }
    MediaPlayer* getMediaPlayer() const { return mediaPlayer; }
    Editor* getCurrentEditor() const { return currentEditor.get(); }

    // True when the text has a readable media file, asking the user for one
    // when it has not.
    bool checkAndAskForMediaAssoc(Editor* editor, const boost::shared_ptr<Text>& text);
    void playOnCurrentTextPosition();

    // Where playback of the caret's position starts: the previous timestamp's
    // time plus the time per word over the words before the caret, less four
    // words of lead-in; -1 when there is no later timestamp (play from the
    // start of the file).
    static long estimatePosition(const Text& text, int caret);

private:
    PlaybackEditorController();

    // An editor destroyed meanwhile is forgotten.
    wxWeakRef<Editor> currentEditor;
    MediaPlayer* mediaPlayer = nullptr;
};
