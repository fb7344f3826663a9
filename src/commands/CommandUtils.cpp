#include "commands/CommandUtils.h"

#include <unicode/uchar.h>

namespace {
void toLower(std::wstring& text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
}
}  // namespace

std::size_t CommandUtils::find(std::wstring text, std::wstring pattern) {
    toLower(text);
    toLower(pattern);
    return text.find(pattern);
}

bool CommandUtils::contains(std::wstring text, std::wstring pattern) {
    return find(std::move(text), std::move(pattern)) != std::wstring::npos;
}
