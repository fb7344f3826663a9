#pragma once
// The formatted-text document that every text reader fills and from which
// project texts and memos are made: a sequence of runs of UTF-8 text, each
// with the formatting commands active over the whole run. Paragraph ends
// (U+2029), line feeds and tabs are characters inside the text.
//
// A change of formatting never splits stored text: it changes the last run
// while that run is still empty, or starts a new run that inherits the last
// run's commands.
#include <boost/shared_ptr.hpp>

#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/StyleList.h"
#include "import/ControlCommand.h"

class Document;

namespace vn::rtf {

using CommandPtr = boost::shared_ptr<ControlCommand>;
using CommandList = std::vector<CommandPtr>;

class TextElement {
public:
    TextElement() = default;
    // Empty text and the other element's commands (the same command objects).
    explicit TextElement(const boost::shared_ptr<TextElement>& other) : commands(other->commands) {}

    // Bytes of UTF-8.
    int getWidth() const { return static_cast<int>(text.size()); }
    std::string getText() const { return text; }
    const std::string& getTextRef() const { return text; }
    void appendText(const std::string& bytes) { text += bytes; }
    // An empty element takes the bytes over.
    void appendText(std::string&& bytes) {
        if (text.empty())
            text = std::move(bytes);
        else
            text += bytes;
    }
    // The text, which this element no longer holds.
    std::string releaseText() { return std::exchange(text, std::string()); }
    void appendText(const char* bytes, std::size_t length) { text.append(bytes, length); }
    // A position beyond the text raises std::out_of_range.
    void insertText(int position, const std::string& bytes);

    // The commands are a set by enumerator: one already active of the same
    // kind stays as it is. (A parse that backtracks runs the same control
    // words again and again; a list of every one would grow with each try
    // and be copied into every group and element.)
    void addCommand(const CommandPtr& command) {
        for (const auto& active : commands)
            if (active->getCommandEnum() == command->getCommandEnum()) return;
        commands.push_back(command);
    }
    // Removes every command with the same enumerator.
    void removeCommand(const CommandPtr& command);
    void clearCommands() { commands.clear(); }
    CommandList getActiveCommands() const { return commands; }
    void setActiveCommands(const CommandList& list) { commands = list; }
    CommandList::const_iterator getActiveCommandsBegin() const { return commands.begin(); }
    CommandList::const_iterator getActiveCommandsEnd() const { return commands.end(); }

    // The text from the position on moves to the new element, which has the
    // same commands. A position beyond the text raises std::out_of_range.
    boost::shared_ptr<TextElement> splitElement(int position);

    // <te text="x" commands="bold italic " />
    std::string toString() const;

private:
    std::string text;
    CommandList commands;
};

using ElementList = std::vector<boost::shared_ptr<TextElement>>;

class VnDocument {
public:
    struct Info {
        std::string comment;
        std::string speakerList;
        std::string tsFormat;
    };

    // One empty element without commands.
    VnDocument();
    // One element with the UTF-8 text, without commands.
    explicit VnDocument(std::string text);
    VnDocument(const VnDocument& other);
    VnDocument& operator=(const VnDocument& other);
    VnDocument(VnDocument&&) = default;
    VnDocument& operator=(VnDocument&&) = default;

    void setTsFormat(const std::string& value) { info.tsFormat = value; }
    void setSpeakerList(const std::string& value) { info.speakerList = value; }
    void setComment(const std::string& value) { info.comment = value; }
    std::string getTsFormat() const { return info.tsFormat; }
    std::string getSpeakerList() const { return info.speakerList; }
    std::string getComment() const { return info.comment; }

    // Appends the bytes to the last element.
    void addText(const std::string& bytes) { elements.back()->appendText(bytes); }
    void addText(const char* bytes, std::size_t length) { elements.back()->appendText(bytes, length); }

    // Formatting changes act on the last element while it is empty, otherwise
    // on a new element that inherits the last one's commands.
    void startCommand(CommandEnum command);
    void stopCommand(CommandEnum command);
    // A control word with its parameter: 0 switches a toggle off, "no
    // underline" switches underline off, anything else starts the command.
    void evaluateCommand(CommandEnum command, int parameter);
    void resetCommands();
    void appendCommand(const CommandPtr& command);
    void removeCommand(const CommandPtr& command);

    // The group stack: saving copies the last element's commands, restoring
    // gives them back (nothing when nothing was saved).
    void saveCommands();
    void restoreCommands();
    std::size_t getSavedCommandsCount() const { return groupStack.size(); }

    boost::shared_ptr<TextElement> addTextElement();
    boost::shared_ptr<TextElement> addTextElement(const std::string& text);

    ElementList::const_iterator getElementsBegin() const { return elements.begin(); }
    ElementList::const_iterator getElementsEnd() const { return elements.end(); }
    // The element that holds the byte offset, with the offset at which it
    // starts; on a boundary the earlier element. Raises std::out_of_range
    // "Position is not in text range." outside the text.
    std::pair<boost::shared_ptr<TextElement>, int> getElementForOffset(int offset) const;

    std::string toString() const;
    friend std::ostream& operator<<(std::ostream& out, const VnDocument& document) {
        return out << document.toString();
    }

private:
    boost::shared_ptr<TextElement> target();

    Info info;
    ElementList elements;
    std::deque<CommandList> groupStack;
};

}  // namespace vn::rtf

class VnDocumentUtils {
public:
    // A formatted-text document in the form of a project document.
    struct Converted {
        std::wstring content;
        // After each U+2029, the one that ends the text excepted.
        std::vector<int> paragraphStarts;
        StyleList styles;
    };

    // Writes the document's text, paragraphs and bold, italic, underline and
    // strikethrough runs into the target at its start, without a command. A
    // null target does nothing. Malformed UTF-8 raises the converter's error
    // before anything is written.
    static void vndocToDoc(const vn::rtf::VnDocument& source, const boost::shared_ptr<Document>& target);

    // The two halves of vndocToDoc: converting can fail, applying cannot.
    static Converted convert(const vn::rtf::VnDocument& source);
    // The same, letting each element's text go once it is converted: a long
    // text is not held as UTF-8 and as wide characters at once.
    static Converted convert(vn::rtf::VnDocument&& source);
    static void apply(const Converted& converted, const boost::shared_ptr<Document>& target);
    // The same, handing the content over to a target without content.
    static void apply(Converted&& converted, const boost::shared_ptr<Document>& target);
};
