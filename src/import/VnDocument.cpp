/*
 * Builds a document as a list of text runs, each carrying the commands active over it. Text goes
 * into the last run, while formatting changes pass through target(), which reuses that run if it
 * is still empty and otherwise appends one inheriting its commands. Text already stored therefore
 * keeps its formatting. Groups save the last run's commands on a stack and restore them later, so
 * saves and restores must pair up in nesting order. The element list must never be empty, because
 * most methods use its last entry unchecked.
 */
#include "import/VnDocument.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>


namespace vn::rtf {

// ---------------------------------------------------------------------------
// TextElement

void TextElement::insertText(int position, const std::string& bytes) {
    if (position < 0 || position > getWidth()) throw std::out_of_range("Position is not in element.");
    text.insert(static_cast<std::size_t>(position), bytes);
}

void TextElement::removeCommand(const CommandPtr& command) {
    std::erase_if(commands, [&command](const CommandPtr& c) { return *c == *command; });
}

boost::shared_ptr<TextElement> TextElement::splitElement(int position) {
    // Positions count bytes, and the end itself is allowed, which gives an empty second half.
    if (position < 0 || position > getWidth()) throw std::out_of_range("Position is not in element.");
    auto rest = boost::make_shared<TextElement>();
    rest->text = text.substr(static_cast<std::size_t>(position));
    rest->commands = commands;
    text.erase(static_cast<std::size_t>(position));
    return rest;
}

std::string TextElement::toString() const {
    std::string out = "<te text=\"" + text + "\" commands=\"";
    for (const auto& command : commands) out += command->getName() + " ";
    return out + "\" />\n";
}

// ---------------------------------------------------------------------------
// VnDocument

VnDocument::VnDocument() { elements.push_back(boost::make_shared<TextElement>()); }

VnDocument::VnDocument(std::string text) : VnDocument() { elements.back()->appendText(std::move(text)); }

// Elements are cloned so that editing one document leaves the other's text alone; the command
// objects stay shared between both.
VnDocument::VnDocument(const VnDocument& other) : info(other.info), groupStack(other.groupStack) {
    elements.reserve(other.elements.size());
    for (const auto& element : other.elements) elements.push_back(boost::make_shared<TextElement>(*element));
}

VnDocument& VnDocument::operator=(const VnDocument& other) {
    // The temporary selects the move assignment; assigning `other` directly would call this
    // operator again without end.
    if (this != &other) *this = VnDocument(other);
    return *this;
}

boost::shared_ptr<TextElement> VnDocument::target() {
    if (elements.back()->getWidth() == 0) return elements.back();
    return addTextElement();
}

void VnDocument::startCommand(CommandEnum command) {
    if (command == CE_UNKNOWN) return;
    // The cleared run is still empty, so the reset command itself is then added to that same run.
    if (command == CE_RESET) resetCommands();
    target()->addCommand(boost::make_shared<ControlCommand>(command));
}

void VnDocument::stopCommand(CommandEnum command) {
    if (command == CE_UNKNOWN) return;
    target()->removeCommand(boost::make_shared<ControlCommand>(command));
}

void VnDocument::evaluateCommand(CommandEnum command, int parameter) {
    if (command == CE_NO_UNDERLINE) {
        // Underline is stopped whatever the parameter is; bold, as a toggle, stops with 0 and
        // starts with 1.
        stopCommand(CE_UNDERLINE);
    } else if (ControlCommand::isToggleCommand(command) && parameter == 0) {
        stopCommand(command);
    } else {
        startCommand(command);
    }
}

void VnDocument::resetCommands() { target()->clearCommands(); }

void VnDocument::appendCommand(const CommandPtr& command) { target()->addCommand(command); }

void VnDocument::removeCommand(const CommandPtr& command) { target()->removeCommand(command); }

// Reads the last run directly, so saving adds no element.
void VnDocument::saveCommands() { groupStack.push_back(elements.back()->getActiveCommands()); }

void VnDocument::restoreCommands() {
    if (groupStack.empty()) return;
    target()->setActiveCommands(groupStack.back());
    groupStack.pop_back();
}

boost::shared_ptr<TextElement> VnDocument::addTextElement() {
    elements.push_back(boost::make_shared<TextElement>(elements.back()));
    return elements.back();
}

boost::shared_ptr<TextElement> VnDocument::addTextElement(const std::string& text) {
    auto element = addTextElement();
    element->appendText(text);
    return element;
}

std::pair<boost::shared_ptr<TextElement>, int> VnDocument::getElementForOffset(int offset) const {
    int start = 0;
    for (const auto& element : elements) {
        // With widths 3 and 4, offset 3 gives the first element with start 0, and offset 4 the
        // second with start 3.
        if (start + element->getWidth() >= offset) {
            // Catches negative offsets, which would otherwise match the first element.
            if (offset < start) break;
            return {element, start};
        }
        start += element->getWidth();
    }
    throw std::out_of_range("Position is not in text range.");
}

std::string VnDocument::toString() const {
    std::string out;
    for (const auto& element : elements) out += element->toString();
    return out;
}

}  // namespace vn::rtf
