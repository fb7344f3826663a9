#pragma once
// Cuts a text into the word and delimiter tokens that the editor lays out and
// the drawing framework wraps. Joined in order, the tokens give the text back;
// no token is empty.
#include <wx/string.h>

#include <memory>

class wxStringTokenizer;

class Tokenizer {
public:
    // Space, tab and the timestamp mark: delimiters that can form tokens of
    // their own.
    static const wxString DELIMITER_AS_TOKENS;
    // Every character that ends a word: . , ; : / - \ CR LF followed by
    // DELIMITER_AS_TOKENS.
    static const wxString ALL_DELIMITERS;

    explicit Tokenizer(const wxString& text);
    ~Tokenizer();
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    bool hasMoreTokens() const { return moreTokens; }
    // The next token; the empty text once none is left.
    wxString getNextToken();

private:
    std::unique_ptr<wxStringTokenizer> splitter;
    bool moreTokens = false;
    bool atStart = true;
    bool markPending = false;
    wxString pending;
};
