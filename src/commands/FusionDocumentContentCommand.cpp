/*
 * Puts the source's text into the target, or finds it already there, and carries over whatever
 * hangs on that text. Everything depends on one number, the offset at which the source's first
 * character lies in the target: copyContentAndStyles yields it and doCopyCodings shifts each range
 * by it. The first run keeps the codings and comment merges it made; a later run in runState 2
 * repeats the text step and registers those kept objects instead of making new ones. CodeMap
 * decides which code a coding gets, and its lookups switch from the map to an address index once
 * there are enough of them.
 */
#include "commands/FusionDocumentContentCommand.h"

#include <boost/make_shared.hpp>

#include "PreferenceManager.h"
#include "commands/CommandUtils.h"
#include "commands/DocumentCommand.h"
#include "commands/EmptyCommand.h"
#include "commands/FusionMemoCommand.h"
#include "commands/PassageCommand.h"
#include "commands/StylingCommand.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/Document.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Text.h"
#include "utils/MakeShared.h"

namespace {
const std::wstring PARAGRAPH_SIGN = L"\u2029";

// The origin line: the catalogue text with the label in place of "%s"; a
// written "\n" in the catalogue stands for the line feed.
std::wstring originLine(const std::wstring& label) {
    // The line breaks are decoded before the label goes in, so a backslash followed by "n" inside
    // a label stays as typed. "From %s:\n" with the label "B" gives "From B:" and a line feed.
    // Only the first "%s" is filled. Without languagePrefs the line stays empty and copyContent
    // leaves it out.
    std::wstring line;
    if (languagePrefs) line = languagePrefs->GetPref("ORIGINATES_FROM").ToStdWstring();
    for (std::size_t at = line.find(L"\\n"); at != std::wstring::npos; at = line.find(L"\\n", at))
        line.replace(at, 2, L"\n");
    const std::size_t at = line.find(L"%s");
    if (at != std::wstring::npos) line.replace(at, 2, label);
    return line;
}
}  // namespace

FusionDocumentContentCommand* FusionDocumentContentCommand::createFusionDocumentContentCommand(
    const boost::shared_ptr<Document>& target, const boost::shared_ptr<Document>& source, const CodeMap& codeMap,
    const std::wstring& label) {
    return new FusionDocumentContentCommand(target, source, codeMap, label);
}

FusionDocumentContentCommand* FusionDocumentContentCommand::createFusionDocumentContentCommand(
    const boost::shared_ptr<Document>& target, const boost::shared_ptr<Document>& source, const std::wstring& label) {
    // The empty map matters: doCopyCodings asks targetsOf with ownWhenEmpty set, which then
    // answers with each coding's own code.
    return new FusionDocumentContentCommand(target, source, CodeMap(), label);
}

FusionDocumentContentCommand::FusionDocumentContentCommand(const boost::shared_ptr<Document>& target,
                                                           const boost::shared_ptr<Document>& source,
                                                           const CodeMap& codeMap, const std::wstring& label)
    : target(target), source(source), codeMap(codeMap), label(label) {
    if (target) setProject(target->getProject());
}

FusionDocumentContentCommand::~FusionDocumentContentCommand() = default;

Command* FusionDocumentContentCommand::emptyCommand() const {
    return new EmptyCommand(getProject());
}

// Guards both runs. With a null target or source, the null object or an empty source nothing is
// inserted, yet doStuff still counts the run as done.
bool FusionDocumentContentCommand::hasSource() const {
    return target && source && source != source->getNullObject() && !source->isEmpty();
}

Command* FusionDocumentContentCommand::doStuff() {
    if (runState == 2) return redoStuff();
    if (hasSource()) {
        // The text has to be in place first, because the codings are laid on it at the offset this
        // returns.
        const int offset = copyContentAndStyles();
        doCopyCodings(offset);
        doCopyComments();
    }
    runState = 2;
    return emptyCommand();
}

Command* FusionDocumentContentCommand::undoStuff() {
    return emptyCommand();
}

Command* FusionDocumentContentCommand::redoStuff() {
    if (!hasSource()) return emptyCommand();
    // The offset is not needed here: the kept codings already carry their shifted ranges. They fit
    // only if the text lands where the first run put it, so the target must be back in its earlier
    // state.
    copyContentAndStyles();
    redoCopyCodings();
    redoCopyComments();
    return emptyCommand();
}

void FusionDocumentContentCommand::insertText(int position, const std::wstring& text, const std::vector<int>& starts) {
    DocumentCommand::createInsertTextCommand(target, position, text, starts)->execute();
}

int FusionDocumentContentCommand::copyContentAndStyles() {
    // An empty target is not searched. Otherwise a target "xxabc" and a source "abc" give offset
    // 2, and neither text nor styles are added.
    if (target->getContentLength() > 0) {
        const std::size_t found = CommandUtils::find(target->getContent(), source->getContent());
        if (found != std::wstring::npos) return static_cast<int>(found);
    }
    const int offset = copyContent(target->getContentLength());
    copyStyles(offset);
    return offset;
}

// Here c is the running insert position, moved on past every piece put in before the content; the
// result is where the content itself starts. With 10 characters in the target, no label and no
// memo info, the paragraph sign goes to 10 and the content to 11. Paragraph starts are counted
// from the start of each inserted piece, so the source's own are passed on unshifted.
int FusionDocumentContentCommand::copyContent(int c) {
    if (c > 0) {
        insertText(c, PARAGRAPH_SIGN, {1});
        ++c;
    }
    if (!label.empty()) {
        const std::wstring line = originLine(label);
        if (!line.empty()) {
            insertText(c, line, {0});
            const int length = static_cast<int>(line.size());
            clearStyles(Range(c, length));
            // The last character of the line is left out of the bold run: a line of 8 characters
            // gets 7 bold ones. A line of one character would leave an empty range and gets none.
            if (length > 1) StylingCommand::createInsertCommand(target, Range(c, length - 1), Style::BOLD)->execute();
            c += length;
        }
    }
    if (memoInfo) c = addMemoInfo(c);
    insertText(c, source->getContent(), source->getParaStarts());
    return c;
}

// Returns the position behind the line and its paragraph sign, or c unchanged when the source is
// no memo, its owner is gone or is no comment, or there is no info. An info of 12 characters at
// position 30 gives 43.
int FusionDocumentContentCommand::addMemoInfo(int c) {
    auto memo = boost::dynamic_pointer_cast<Memo>(source);
    if (!memo) return c;
    auto comment = boost::dynamic_pointer_cast<Comment>(memo->getOwner().lock());
    if (!comment) return c;
    const std::wstring info = comment->getShortInfo();
    if (info.empty()) return c;
    insertText(c, info, {});
    const int length = static_cast<int>(info.size());
    insertText(c + length, PARAGRAPH_SIGN, {1});
    return c + length + 1;
}

void FusionDocumentContentCommand::clearStyles(const Range& range) {
    // Read once before the deletes, so a delete command is made only for a style that the range
    // really has.
    const StyleList present = target->getStylingsInRange(range);
    for (Style style : StyleList::styleTypes)
        if (!present.getStyleRanges(style).empty())
            StylingCommand::createDeleteCommand(target, range, style)->execute();
}

void FusionDocumentContentCommand::copyStyles(int offset) {
    // Text appended right after a styled run has taken that run's style;
    // the appended content gets exactly the source's runs instead.
    clearStyles(Range(offset, source->getContentLength()));
    for (Style style : StyleList::styleTypes) {
        // The run is a copy, so moving it leaves the source's styles alone. With offset 11 a run
        // starting at 3 is inserted at 14.
        for (Range run : source->getStyles().getStyleRanges(style)) {
            run.move(offset);
            StylingCommand::createInsertCommand(target, run, style)->execute();
        }
    }
}

namespace {
// A few lookups are left to the map: filing the addresses costs more.
constexpr std::size_t FILED_AFTER = 64;
}  // namespace

bool CodeMap::Shared::filed() const {
    return lookups >= FILED_AFTER;
}

boost::shared_ptr<Code>& CodeMap::operator[](const boost::shared_ptr<Code>& code) {
    // Detaches this map from its other copies before the change. A detached copy starts with no
    // lookups and no index. If the index exists, a new key is filed at once; it holds an iterator,
    // so a target assigned through the returned reference afterwards is found too.
    Shared& at = own();
    const auto [entry, added] = at.map.try_emplace(code);
    if (added && at.filed()) at.file(entry);
    return entry->second;
}

// Although const, this counts lookups and builds the index in the block that all copies of the map
// share, without a lock. The 64th lookup files the entries but is still answered by the map; the
// 65th is the first to use the index.
CodeMap::const_iterator CodeMap::find(const boost::shared_ptr<Code>& code) const {
    if (!shared) return get().end();
    Shared& at = *shared;
    if (!at.filed()) {
        if (++at.lookups == FILED_AFTER) {
            at.byAddress.reserve(at.map.size());
            for (auto entry = at.map.cbegin(); entry != at.map.cend(); ++entry) at.file(entry);
        }
        return at.map.find(code);
    }
    // The map orders its keys by ownership: the entry filed under the
    // address answers only when it owns what the code owns.
    if (const Shared::Filed* filed = at.byAddress.find(code.get())) {
        if (!filed->owner.owner_before(code) && !code.owner_before(filed->owner)) return filed->entry;
    }
    // An address that is not filed, or is filed for another owner, is settled by the map, so the
    // answer is the same as without the index.
    return at.map.find(code);
}

// The result holds addresses of the codings' own code pointers or of map entries, not copies, so
// the codings and the map must stay as they are while it is used. Null means the coding is left
// out.
CodeMap::Targets CodeMap::targetsOf(const std::vector<Coding*>& codings, bool ownWhenEmpty) const {
    Targets targets(codings.size(), nullptr);
    const bool own = ownWhenEmpty && empty();
    for (std::size_t i = 0; i < codings.size(); ++i) {
        const boost::shared_ptr<Code>& code = codings[i]->getCode();
        if (own) {
            targets[i] = &code;
            continue;
        }
        auto mapped = find(code);
        if (mapped != end() && mapped->second) targets[i] = &mapped->second;
    }
    return targets;
}

void CodeMap::askAhead(const Targets& targets, std::size_t i, const Document* document) {
    constexpr std::size_t AHEAD = 4;
    // Near the end there is nothing left to ask for: of 10 codings, i = 5 asks for number 9 and i
    // = 6 for none.
    if (i + AHEAD < targets.size() && targets[i + AHEAD] != nullptr) vn::prefetchCount(targets[i + AHEAD]->get());
    PassageRegistry::prefetchLookups(
        i, targets.size(), [&targets](std::size_t k) { return targets[k] != nullptr ? targets[k]->get() : nullptr; },
        [document](std::size_t) { return document; }, true);
}

void FusionDocumentContentCommand::doCopyCodings(int offset) {
    // Plain pointers in the registry's order: the source's view is not
    // built for one walk.
    const std::vector<Coding*> codings = PassageRegistry::getCodingsInOrder(source);
    // A code the map does not know has no counterpart in the target's
    // project: the coding is not carried over.
    const CodeMap::Targets codes = codeMap.targetsOf(codings, true);
    for (std::size_t i = 0; i < codings.size(); ++i) {
        CodeMap::askAhead(codes, i, target.get());
        if (codes[i] == nullptr) continue;
        Range range = codings[i]->getRange();
        range.move(offset);
        PassageCommand::createNewCodingCommand(target, range, *codes[i])->execute();
        // Has to be read right after the command has run, before another coding is made. Skipped
        // codings leave no gap, so this list can be shorter than the source's.
        createdCodings.push_back(PassageRegistry::getRecentCoding());
    }
}

void FusionDocumentContentCommand::doCopyComments() {
    auto text = boost::dynamic_pointer_cast<Text>(target);
    if (!text) return;
    for (const auto& comment : PassageRegistry::getComments(source)) {
        FusionMemoCommand* merge = FusionMemoCommand::createFusionMemoCommand(text, comment, codeMap, label);
        merge->execute();
        // Copied after the run, because only then does the merge hold the new comment and the memo
        // snapshot its redo needs.
        keptMemoMerges.push_back(boost::make_shared<FusionMemoCommand>(*merge));
    }
}

void FusionDocumentContentCommand::redoCopyCodings() {
    const std::vector<boost::shared_ptr<Coding>>& codings = createdCodings.all();
    for (std::size_t i = 0; i < codings.size(); ++i) {
        PassageRegistry::askAheadOf(codings, i);
        PassageCommand::createInsertPassageCommand(codings[i])->execute();
    }
}

void FusionDocumentContentCommand::redoCopyComments() {
    // The kept merges are not run themselves: each redo runs a fresh copy, already in runState 2,
    // and the kept one remains for the next redo.
    for (const auto& merge : keptMemoMerges) (new FusionMemoCommand(*merge))->execute();
}
