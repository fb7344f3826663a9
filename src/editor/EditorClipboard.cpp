// Copying the editor's selections to the system clipboard, and pasting its
// text at the caret or in place of the selections.
#include <wx/clipbrd.h>
#include <wx/log.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/DocumentCommand.h"
#include "commands/EditorCommand.h"
#include "data/Document.h"
#include "data/Text.h"
#include "editor/Block.h"
#include "editor/Editor.h"
#include "editor/Selection.h"
#include "editor/SelectionUtils.h"
#include "utils/Converter.h"
#include "utils/DocumentUtils.h"
#include "utils/TextDecoding.h"

namespace {

constexpr int FIXED_LINE_WIDTH = 62;
constexpr int FIXED_TAB_WIDTH = 4;

// The clipboard's text item, read from its bytes as a text file is read
// (UTF-8 where the bytes are UTF-8, ISO-8859-1 otherwise, line ends kept as
// "\n"): the toolkit's own conversion lets encoded surrogates and values
// beyond U+10FFFF through and turns other bytes that are no UTF-8 into
// nothing. No value when there is no text item or it holds characters no
// text holds (NUL).
std::optional<std::wstring> clipboardText(wxClipboard& clipboard) {
    wxCustomDataObject item{wxDataFormat(wxDF_UNICODETEXT)};
    if (!clipboard.IsSupported(item.GetFormat()) || !clipboard.GetData(item)) return std::nullopt;
    const std::string_view bytes(static_cast<const char*>(item.GetData()), item.GetSize());
    std::string utf8;
    utf8.reserve(bytes.size());
    bool isText = true;
    const TextDecoding::Summary read = TextDecoding::readLines(
        bytes, TextDecoding::Fallback::WholeText, [&](std::size_t number, std::optional<std::string_view> line) {
            if (!line) return isText = false;
            if (number > 0) utf8 += '\n';
            utf8.append(line->data(), line->size());
            return true;
        });
    if (!isText) {
        wxLogMessage("CLIPBOARD HOLDS NO TEXT");
        return std::nullopt;
    }
    if (read.finalLineEnd) utf8 += '\n';
    return Converter::str2wstr(std::move(utf8));
}

}  // namespace

void Editor::copySelectionsToClipboard(bool withReference) {
    wxClipboard* clipboard = wxClipboard::Get();
    if (!clipboard || !clipboard->Open()) {
        wxLogMessage("CANT OPEN CLIPBOARD");
        return;
    }
    clipboard->Clear();
    const auto ordered =
        SelectionUtils::sortSelectionsInBlockOrder(SelectionUtils::splitSelectionsByMemos(selections), startBlock);
    const std::wstring text = SelectionUtils::createClipboardData(ordered, withReference);
    if (!clipboard->SetData(new wxTextDataObject(wxString(text)))) wxLogMessage("CANT SET DATA TO CLIPBOARD");
    clipboard->Flush();
    clipboard->Close();
}

void Editor::pasteClipboard() {
    writeBuffer();
    wxClipboard* clipboard = wxClipboard::Get();
    if (!clipboard || !clipboard->Open()) return;
    std::optional<std::wstring> pasted = clipboardText(*clipboard);
    if (!pasted) {
        clipboard->Close();
        return;
    }
    std::wstring text = std::move(*pasted);
    const std::vector<int> paragraphStarts = DocumentUtils::convertNewlineToParaStart(text);
    const int length = static_cast<int>(text.size());
    std::list<boost::shared_ptr<Selection>> list = selections;
    std::vector<std::pair<boost::shared_ptr<Document>, Range>> conversions;
    Command* last = nullptr;

    if (list.empty()) {
        Block* block = getBlockWithCaret();
        if (!block) {
            clipboard->Close();
            return;
        }
        const auto doc = block->getDocument();
        const int p = block->getCaretPos();
        Command* caret = EditorCommand::createSetCaretCommand(doc, p);
        caret->execute();
        Command* insert = DocumentCommand::createInsertTextCommand(doc, p, text, paragraphStarts);
        caret->bundleWith(insert);
        insert->execute();
        last = insert;
        if (fixedWidth > 0) doc->convertTabsInSpaces(FIXED_LINE_WIDTH, FIXED_TAB_WIDTH);
        if (boost::dynamic_pointer_cast<Text>(doc)) {
            conversions.emplace_back(doc, Range(p, length));
            Command* after = EditorCommand::createSetCaretCommand(doc, p + length);
            insert->bundleWith(after);
            after->execute();
            last = after;
        }
    } else {
        const auto targetDoc = list.front()->getDocument();
        int target = list.front()->getEnd();
        Command* caret = EditorCommand::createSetCaretCommand(targetDoc, target);
        caret->execute();
        last = caret;
        list.sort(compare_shared_selection);
        // Each selection's own text is replaced: working from the last
        // selection to the first keeps the ranges of the ones still to come
        // valid; the caret target follows every change before it.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const auto& s = *it;
            const auto doc = s->getDocument();
            const int before = doc->getContentLength();
            const bool targetBehind = doc == targetDoc && target >= s->getEnd();
            Command* remove = DocumentCommand::createDeleteContentCommand(doc, s->getRange());
            last->bundleWith(remove);
            remove->execute();
            Command* insert = DocumentCommand::createInsertTextCommand(doc, s->getStart(), text, paragraphStarts);
            remove->bundleWith(insert);
            insert->execute();
            last = insert;
            if (fixedWidth > 0) doc->convertTabsInSpaces(FIXED_LINE_WIDTH, FIXED_TAB_WIDTH);
            const int delta = doc->getContentLength() - before;
            for (auto& [convertDoc, range] : conversions)
                if (convertDoc == doc && range.getStart() >= s->getEnd()) range.move(delta);
            if (boost::dynamic_pointer_cast<Text>(doc)) conversions.emplace_back(doc, Range(s->getStart(), length));
            if (targetBehind) target += delta;
        }
        Command* after = EditorCommand::createSetCaretCommand(targetDoc, target);
        last->bundleWith(after);
        after->execute();
        last = after;
    }
    // In document order, as the selections were.
    std::reverse(conversions.begin(), conversions.end());
    for (const auto& [doc, range] : conversions) {
        Command* convert = DocumentCommand::createFindAndReplaceTimestampsCommand(doc, range);
        last->bundleWith(convert);
        convert->execute();
        last = convert;
    }
    clipboard->Close();
}
