/*
 * Names formatting commands in two separate ways: getCommandName through a switch with no case for
 * strikethrough, no_underline, paragraph and line, the stream operator through a table indexed by
 * value.
 */
#include "import/ControlCommand.h"

std::string ControlCommand::getCommandName(CommandEnum command) {
    switch (command) {
        case CE_UNKNOWN:
            return "UNKNOWN";
        case CE_BOLD:
            return "bold";
        case CE_ITALIC:
            return "italic";
        case CE_UNDERLINE:
            return "underline";
        case CE_RESET:
            return "reset";
        default:
            return "UNDEFINED";
    }
}

std::string ControlCommand::toString() const { return "<cc name=\"" + getName() + "\"/>"; }

namespace vn::rtf {

std::ostream& operator<<(std::ostream& out, CommandEnum command) {
    // The order follows the values of CommandEnum, so a new command needs an entry here and a
    // higher bound below.
    static const char* const names[] = {"unknown",      "bold",      "italic", "underline", "strikethrough",
                                        "no_underline", "paragraph", "line",   "reset"};
    const int value = static_cast<int>(command);
    if (value >= 0 && value <= 8) out << names[value];
    return out;
}

}  // namespace vn::rtf
