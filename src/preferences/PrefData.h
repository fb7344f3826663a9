#pragma once
// One node of the tree that describes the preferences dialog: the invisible
// root, the categories (the dialog's tabs), the subcategories that title
// groups of entries, and the entries themselves. A node's id is also the
// window id of the tab or row made for it.
#include <wx/string.h>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <list>
#include <utility>
#include <vector>

// Scoped: FILE would clash with the C library's FILE.
enum class PrefType : int {
    ACTION_BUTTON = 0,
    CATEGORY = 1,
    CHECKBOX = 2,
    COMBO = 3,
    FILE = 4,
    HOTKEY = 5,
    ROOT = 6,
    SUBCATEGORY = 7,
    LINK_BUTTON = 8,
    INFO = 9
};

class PrefData : public boost::enable_shared_from_this<PrefData> {
public:
    // (title, value): the drop-down shows the title and stores the value.
    using Option = std::pair<wxString, wxString>;
    using Ptr = boost::shared_ptr<PrefData>;

    // The label is the interface text of labelKey. With id -1 the node takes
    // the next automatic id; any other id is used as it is.
    explicit PrefData(PrefType type, const wxString& labelKey = wxString(), const wxString& prefKey = wxString(),
                      int id = -1);
    virtual ~PrefData() = default;

    int getId() const { return id; }
    PrefType getGuiType() const { return type; }
    wxString getLocalizedLabel() const { return label; }
    wxString getPrefKeyId() const { return prefKey; }
    std::list<Ptr> getChildren() const { return children; }
    void add(const Ptr& child) { children.push_back(child); }

    // The setters return the node itself, so a new node is configured in one
    // chained expression.
    Ptr addAdditonalKey(int keyCode);
    std::list<int> getAdditionalKeys() const { return additionalKeys; }
    Ptr setOptions(const std::vector<Option>& newOptions);
    std::vector<Option> getOptions() const { return options; }
    Ptr setUri(const wxString& value);
    wxString getUri() const { return uri; }
    Ptr setInfo(const wxString& value);
    wxString getInfo() const { return info; }
    Ptr setRequestMessage(const wxString& value);
    wxString getRequestMessage() const { return requestMessage; }
    Ptr setRestartHint(bool value);
    bool isRestartHint() const { return restartHint; }

    // Depth first in pre-order: a node before its descendants, an earlier
    // sibling's subtree before a later one. Empty when no node has the id.
    Ptr find(int wantedId);

    // The next automatic id; rises over the whole run, across trees.
    static int nextId;

private:
    std::list<Ptr> children;
    int id;
    wxString prefKey;
    wxString label;
    PrefType type;
    std::list<int> additionalKeys;
    wxString uri;
    std::vector<Option> options;
    wxString info;
    bool restartHint = false;
    wxString requestMessage;
};
