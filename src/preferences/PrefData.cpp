/*
 * Holds the nodes of the preferences tree and finds them by id. The setters and find call
 * shared_from_this, so a node must already be owned by a boost::shared_ptr when they run.
 */
#include "preferences/PrefData.h"

#include "PreferenceManager.h"

int PrefData::nextId = 9000;

PrefData::PrefData(PrefType type, const wxString& labelKey, const wxString& prefKey, int id)
    : id(id == -1 ? nextId++ : id), prefKey(prefKey), type(type) {
    // The text is looked up once, here, so a later change of language does not reach an existing
    // node. Without a key or languagePrefs the label stays empty.
    if (!labelKey.empty() && languagePrefs) label = languagePrefs->GetPref(labelKey);
}

PrefData::Ptr PrefData::addAdditonalKey(int keyCode) {
    additionalKeys.push_back(keyCode);
    return shared_from_this();
}

PrefData::Ptr PrefData::setOptions(const std::vector<Option>& newOptions) {
    options = newOptions;
    return shared_from_this();
}

PrefData::Ptr PrefData::setUri(const wxString& value) {
    uri = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setInfo(const wxString& value) {
    info = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setRequestMessage(const wxString& value) {
    requestMessage = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::setRestartHint(bool value) {
    restartHint = value;
    return shared_from_this();
}

PrefData::Ptr PrefData::find(int wantedId) {
    if (id == wantedId) return shared_from_this();
    // The copied list keeps the children alive while the search runs.
    const std::list<Ptr> copy = children;
    for (const Ptr& child : copy) {
        if (Ptr hit = child->find(wantedId)) return hit;
    }
    return Ptr();
}
