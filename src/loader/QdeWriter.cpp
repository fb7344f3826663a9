/*
 * Prints a project as XML in two stages. The constructor first draws the GUIDs of codes, texts and
 * notes, since elements refer to others that are printed later: a NoteRef inside a Code names a
 * Note that follows all sources. Printing then walks the project again and finds these GUIDs by
 * object address, so the project must not change in between. GUIDs of selections, codings and sets
 * are drawn while printing, so two printings by one writer differ in them. All output passes
 * through the Printer's buffer to the sink.
 */
#include "loader/QdeWriter.h"

#include <boost/pointer_cast.hpp>

#include <stdexcept>

#include "data/Code.h"
#include "data/Coding.h"
#include "data/Comment.h"
#include "data/DocumentRegistry.h"
#include "data/Group.h"
#include "data/GroupRegistry.h"
#include "data/Memo.h"
#include "data/PassageRegistry.h"
#include "data/Project.h"
#include "data/Text.h"
#include "loader/CodeTreeWalk.h"
#include "loader/RefiText.h"
#include "loader/XmlPrinting.h"
#include "utils/DocumentUtils.h"

namespace {
// How many characters more than one the text-marker forms of the timestamps
// in the range take in the plain text.
long markerShift(const Text& text, int end) {
    // A timestamp is one character in the document but its whole marker in the exported text: a
    // marker of 12 characters adds 11. Range takes a start and a length, which equals the end here
    // because the start is 0.
    long shift = 0;
    if (end <= 0) return 0;
    for (const auto& [position, stamp] : text.getTimestampsInRange(Range(0, end))) {
        shift += static_cast<long>(stamp.getVnString().size()) - 1;
    }
    return shift;
}

// Whether the item's memo has text: only such memos are written.
bool hasMemoText(const Memoable& owner) {
    const boost::shared_ptr<Memo>& memo = owner.getMemoRef();
    return memo && memo->getContentLength() != 0;
}

std::string internalPath(const std::string& guid, const char* extension) {
    return "internal://" + guid + extension;
}
}  // namespace

// Overrides the two output functions of the tinyxml2 printer, so that text gathers in a buffer of
// its own and leaves in pieces of about 64 KiB. The sink is held by reference and must outlive the
// printer.
class QdeWriter::Printer : public vn::xml::IndentCappedPrinter {
public:
    static constexpr size_t FLUSH_SIZE = size_t{1} << 16;

    explicit Printer(const Sink& sink) : IndentCappedPrinter(nullptr, false), sink(sink) {
        buffer.reserve(FLUSH_SIZE + FLUSH_SIZE / 4);
    }

    void flush() {
        if (buffer.empty()) return;
        // Throwing is what stops the walk over the project, as none of the write methods checks
        // for a refusal. The buffer is reused afterwards, so a sink has to copy what it wants to
        // keep.
        if (!sink(buffer)) throw std::runtime_error("The project document could not be written.");
        buffer.clear();
    }

    void open(const char* name) { OpenElement(name); }
    void close() { CloseElement(); }
    void attribute(const char* name, const std::string& value) { PushAttribute(name, value.c_str()); }
    void attribute(const char* name, const char* value) { PushAttribute(name, value); }
    // tinyxml2 has no overload for long; without the cast the call is ambiguous where int64_t is
    // long long.
    void attribute(const char* name, long value) { PushAttribute(name, static_cast<int64_t>(value)); }

protected:
    void Write(const char* data, size_t size) override {
        buffer.append(data, size);
        if (buffer.size() >= FLUSH_SIZE) flush();
    }
    // Single characters never trigger a flush; they wait for the next Write or the final flush.
    void Putc(char ch) override { buffer.push_back(ch); }

private:
    const Sink& sink;
    std::string buffer;
};

QdeWriter::QdeWriter(const boost::shared_ptr<Project>& project)
    : project(project), texts(DocumentRegistry::getAllTexts(project)) {
    // The notes in the order the document names them: codes, then per text
    // its comments and the text itself.
    const auto addNote = [this](const Memoable& owner) {
        // Without a GUID here, writeNoteRef and writeNotes later leave this owner out, so no
        // reference points to a missing note.
        if (!hasMemoText(owner)) return;
        const std::string guid = guids.next();
        noteGuids.emplace(&owner, guid);
        notes.emplace_back(owner.getMemoRef(), guid);
    };
    vn::codes::walkDepthFirst(project->getRootCode(), 0, [&](const boost::shared_ptr<Code>& code, int) {
        codeGuids.emplace(code.get(), guids.next());
        addNote(*code);
        return 0;
    });
    for (const auto& text : texts) {
        const std::string guid = guids.next();
        const auto document = boost::static_pointer_cast<Document>(text);
        for (const auto& comment : PassageRegistry::getComments(document)) addNote(*comment);
        addNote(*text);
        documentUuidMap.emplace_back(document, guid);
        textGuids.emplace(text.get(), guid);
    }
    // Texts come first, then notes: with 3 texts and 2 notes, entries 0 to 2 are texts and 3 to 4
    // are notes.
    for (const auto& [memo, guid] : notes) documentUuidMap.emplace_back(memo, guid);
}

QdeWriter::~QdeWriter() {
    if (document) vn::xml::deleteIteratively(*document);
}

std::string QdeWriter::print(const std::string& projectName) {
    std::string out;
    print(projectName, [&out](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

tinyxml2::XMLDocument& QdeWriter::getDocument(const std::string& projectName) {
    // A reference returned by an earlier call becomes invalid here.
    if (document) vn::xml::deleteIteratively(*document);
    document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string xml = print(projectName);
    if (document->Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        throw std::runtime_error("The project document could not be read back.");
    }
    return *document;
}

void QdeWriter::print(const std::string& projectName, const Sink& sink) {
    Printer printer(sink);
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.open("Project");
    // Attributes must be pushed straight after open(), before any child or text closes the start
    // tag.
    printer.attribute("xmlns", "urn:QDA-XML:project:1.0");
    printer.attribute("xmlns:xsi", refi::XSI_NAMESPACE);
    printer.attribute("xsi:schemaLocation", refi::PROJECT_SCHEMA_LOCATION);
    printer.attribute("origin", refi::originText());
    printer.attribute("name", refi::xmlText(projectName));
    if (project->getRootCode()->hasChildren()) writeCodes(printer);
    if (!texts.empty()) {
        printer.open("Sources");
        for (const auto& text : texts) writeTextSource(printer, text);
        printer.close();
    }
    writeNotes(printer);
    writeSets(printer);
    printer.close();
    // The rest below the flush size is still in the buffer, and the Printer's destructor does not
    // deliver it.
    printer.flush();
}

void QdeWriter::writeCodes(Printer& printer) {
    printer.open("CodeBook");
    printer.open("Codes");
    // A code stays open while its children are written: the walk gives each
    // code its depth, and every code deeper than or as deep as the next one
    // is closed before it.
    int openCodes = 0;
    vn::codes::walkDepthFirst(project->getRootCode(), 0, [&](const boost::shared_ptr<Code>& code, int depth) {
        // For A at depth 0, its child B at 1 and then C at 0, two codes are open when C arrives,
        // so both B and A are closed first.
        for (; openCodes > depth; --openCodes) printer.close();
        printer.open("Code");
        printer.attribute("guid", codeGuids.at(code.get()));
        printer.attribute("name", refi::xmlText(code->getName()));
        printer.attribute("isCodable", "true");
        printer.attribute("color", refi::colourText(code->getColour()));
        writeDescription(printer, code);
        writeNoteRef(printer, code.get());
        ++openCodes;
        // The walk hands this value to the code's children as their depth.
        return depth + 1;
    });
    for (; openCodes > 0; --openCodes) printer.close();
    printer.close();
    printer.close();
}

void QdeWriter::writeTextSource(Printer& printer, const boost::shared_ptr<Text>& text) {
    const std::string& guid = textGuids.at(text.get());
    printer.open("TextSource");
    printer.attribute("guid", guid);
    printer.attribute("name", refi::xmlText(text->getTitle()));
    printer.attribute("plainTextPath", internalPath(guid, ".txt"));
    printer.attribute("richTextPath", internalPath(guid, ".docx"));
    writeDescription(printer, text);
    const auto document = boost::static_pointer_cast<Document>(text);
    for (const auto& coding : PassageRegistry::getCodings(document)) writeCoding(printer, coding);
    for (const auto& comment : PassageRegistry::getComments(document)) {
        // The NoteRef inside the selection is what lets the import recognise a comment; a
        // selection with a Coding is read as a coding.
        openPlainTextSelection(printer, *comment);
        writeDescription(printer, comment);
        writeNoteRef(printer, comment.get());
        printer.close();
    }
    writeNoteRef(printer, text.get());
    printer.close();
}

// Leaves the element open, so the caller adds the content and closes it. With a 12-character
// marker at 5, passage 10 to 20 becomes 21 to 31; with the marker at 15 it becomes 10 to 31.
// Passages of documents other than texts keep their positions.
void QdeWriter::openPlainTextSelection(Printer& printer, const Passage& passage) {
    long startShift = 0;
    long endShift = 0;
    if (const auto* text = dynamic_cast<const Text*>(passage.getDocument().get())) {
        startShift = markerShift(*text, passage.getStart());
        endShift = markerShift(*text, passage.getEnd());
    }
    printer.open("PlainTextSelection");
    printer.attribute("guid", guids.next());
    printer.attribute("startPosition", passage.getStart() + startShift);
    printer.attribute("endPosition", passage.getEnd() + endShift);
}

void QdeWriter::writeCoding(Printer& printer, const boost::shared_ptr<Coding>& coding) {
    // A coding of a code outside the written tree would name no "Code".
    const auto found = codeGuids.find(coding->getCode().get());
    // Decided before anything is opened, so a skipped coding leaves no empty selection behind.
    if (found == codeGuids.end()) return;
    openPlainTextSelection(printer, *coding);
    printer.open("Coding");
    printer.attribute("guid", guids.next());
    printer.open("CodeRef");
    printer.attribute("targetGUID", found->second);
    printer.close();
    printer.close();
    printer.close();
}

// The memo's text is written here in plain form even when a note exists too: on import the note
// replaces it, and it remains if the note's files cannot be read.
void QdeWriter::writeDescription(Printer& printer, const boost::shared_ptr<Memoable>& owner) {
    if (!hasMemoText(*owner)) return;
    printer.open("Description");
    printer.PushText(refi::xmlText(refi::plainText(owner->getMemoRef())).c_str());
    printer.close();
}

void QdeWriter::writeNoteRef(Printer& printer, const Memoable* owner) {
    const auto found = noteGuids.find(owner);
    if (found == noteGuids.end()) return;
    printer.open("NoteRef");
    printer.attribute("targetGUID", found->second);
    printer.close();
}

void QdeWriter::writeNotes(Printer& printer) {
    if (notes.empty()) return;
    printer.open("Notes");
    for (const auto& [memo, guid] : notes) {
        printer.open("Note");
        printer.attribute("guid", guid);
        printer.attribute("plainTextPath", internalPath(guid, ".txt"));
        // Memos are not texts, so these selections are written without a marker shift.
        for (const auto& coding : PassageRegistry::getCodings(boost::static_pointer_cast<Document>(memo))) {
            writeCoding(printer, coding);
        }
        printer.close();
    }
    printer.close();
}

void QdeWriter::writeSets(Printer& printer) {
    const auto groups = GroupRegistry::getAllGroups(project);
    if (groups.empty()) return;
    printer.open("Sets");
    for (const auto& group : groups) {
        printer.open("Set");
        printer.attribute("guid", guids.next());
        printer.attribute("name", refi::xmlText(group->getName()));
        // Groups get no note GUID in the constructor, so the description is the only place their
        // memo appears.
        writeDescription(printer, group);
        for (const auto& weakMember : group->getMember()) {
            const auto member = weakMember.lock();
            const auto* text = dynamic_cast<const Text*>(member.get());
            // Skips members that no longer exist, for which lock() gives null, as well as those
            // that are not texts.
            if (text == nullptr) continue;
            const auto found = textGuids.find(text);
            if (found == textGuids.end()) continue;
            printer.open("MemberSource");
            printer.attribute("targetGUID", found->second);
            printer.close();
        }
        printer.close();
    }
    printer.close();
}
