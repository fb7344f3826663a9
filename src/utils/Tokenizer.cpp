#include "utils/Tokenizer.h"

#include <wx/tokenzr.h>

namespace {
const wxUniChar TIMESTAMP_MARK(0xF475);

bool isTokenDelimiter(wxUniChar c) { return Tokenizer::DELIMITER_AS_TOKENS.Find(c) != wxNOT_FOUND; }
}  // namespace

const wxString Tokenizer::DELIMITER_AS_TOKENS = wxString(L" \t") + wxString(wxUniChar(0xF475));
const wxString Tokenizer::ALL_DELIMITERS = wxString(L".,;:/-\\\r\n") + Tokenizer::DELIMITER_AS_TOKENS;

Tokenizer::Tokenizer(const wxString& text)
    : splitter(std::make_unique<wxStringTokenizer>(text, ALL_DELIMITERS, wxTOKEN_RET_EMPTY_ALL)) {
    moreTokens = splitter->HasMoreTokens();
}

Tokenizer::~Tokenizer() = default;

wxString Tokenizer::getNextToken() {
    wxString result = pending;
    pending.clear();
    if (!splitter->HasMoreTokens()) {
        moreTokens = false;
        return result;
    }
    while (splitter->HasMoreTokens()) {
        wxString piece;
        if (!markPending) piece = splitter->GetNextToken();
        const wxUniChar delim = splitter->GetLastDelimiter();
        const bool wasEmpty = piece.empty();

        if (markPending)
            markPending = false;
        else if (!piece.empty() && delim == TIMESTAMP_MARK)
            markPending = true;

        if (delim != wxUniChar(0) && !markPending) piece += delim;

        if (!atStart) {
            const bool resultIsLoneDelimiter = result.length() == 1 && isTokenDelimiter(result[0]);
            if (!wasEmpty || (delim != wxUniChar(0) && isTokenDelimiter(delim)) || resultIsLoneDelimiter) {
                pending = piece;
                break;
            }
        }
        result += piece;
        atStart = false;
    }
    moreTokens = splitter->HasMoreTokens() || !pending.empty();
    return result;
}
