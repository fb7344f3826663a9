#include "gui/DropDownOption.h"

namespace {
// Shared by every option of every drop-down; GUI thread only.
int nextId = 0;
}  // namespace

int DropDownOption::takeNextId() { return ++nextId; }

DropDownOption::DropDownOption() : id(takeNextId()) {}

DropDownOption::DropDownOption(const wxString& title) : id(0), title(title) {
    id = takeNextId();
}

DropDownOption::DropDownOption(const wxString& title, const wxString& details)
    : id(0), title(title), details(details) {
    id = takeNextId();
}
