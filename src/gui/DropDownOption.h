#pragma once
// One entry of a drop-down: an identity from a process-wide counter, a title
// and an explanatory details text. The typed variant also carries the value
// the option stands for, so that the code that built a drop-down reads the
// choice back as its own value. Options are immutable; the code that builds a
// drop-down creates and owns them, the control only points to them.
#include <wx/string.h>

class DropDownOption {
public:
    DropDownOption();
    explicit DropDownOption(const wxString& title);
    DropDownOption(const wxString& title, const wxString& details);
    virtual ~DropDownOption() = default;

    int getId() const { return id; }
    const wxString& getTitle() const { return title; }
    const wxString& getDetails() const { return details; }

private:
    static int takeNextId();

    int id;
    wxString title;
    wxString details;
};

template <typename T>
class TypedDropDownOption : public DropDownOption {
public:
    TypedDropDownOption(const wxString& title, const wxString& details, T value)
        : DropDownOption(title, details), value(value) {}
    ~TypedDropDownOption() override = default;

    T getValue() const { return value; }

private:
    T value;
};
