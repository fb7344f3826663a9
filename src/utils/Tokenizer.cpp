#include "utils/Tokenizer.h"

const wxString Tokenizer::DELIMITER_AS_TOKENS = wxString(L" \t") + wxString(wxUniChar(TIMESTAMP_MARK));
const wxString Tokenizer::ALL_DELIMITERS = wxString(L".,;:/-\\\r\n") + Tokenizer::DELIMITER_AS_TOKENS;

std::size_t Tokenizer::tokenLength(const wchar_t* text, std::size_t length, std::size_t from) {
    if (from >= length) return 0;
    if (isTokenDelimiter(text[from])) return 1;
    std::size_t end = from;
    while (end < length && !isDelimiter(text[end])) ++end;
    // A mark after a word is a token of its own.
    if (end == length || text[end] == TIMESTAMP_MARK) return end - from;
    // The delimiter that ends the word, and the ones that follow it short of
    // a space, a tab or a mark.
    ++end;
    while (end < length && isDelimiter(text[end]) && !isTokenDelimiter(text[end])) ++end;
    return end - from;
}

Tokenizer::Tokenizer(const wxString& text) : text(text) {}

wxString Tokenizer::getNextToken() {
    const std::size_t length = tokenLength(text.wc_str(), text.length(), position);
    const wxString token(text.wc_str() + position, length);
    position += length;
    return token;
}
