#pragma once
// The formatting commands that the text readers switch on and off while they
// fill a formatted-text document. Only bold, italic, underline and
// strikethrough become styles of a project text; the others are carried
// along without effect.
#include <ostream>
#include <string>

enum CommandEnum {
    CE_UNKNOWN = 0,
    CE_BOLD = 1,
    CE_ITALIC = 2,
    CE_UNDERLINE = 3,
    CE_STRIKETHROUGH = 4,
    CE_NO_UNDERLINE = 5,
    CE_PARAGRAPH = 6,
    CE_LINE = 7,
    CE_RESET = 8,
};

class ControlCommand {
public:
    explicit ControlCommand(CommandEnum command) : command(command) {}

    CommandEnum getCommandEnum() const { return command; }
    bool isKnown() const { return command != CE_UNKNOWN; }
    bool operator==(const ControlCommand& other) const { return command == other.command; }

    // Bold, italic, underline and strikethrough.
    static bool isToggleCommand(CommandEnum command) { return command >= CE_BOLD && command <= CE_STRIKETHROUGH; }
    // "UNKNOWN", "bold", "italic", "underline", "reset"; "UNDEFINED" for the rest.
    static std::string getCommandName(CommandEnum command);
    std::string getName() const { return getCommandName(command); }
    // <cc name="bold"/>
    std::string toString() const;

private:
    CommandEnum command;
};

namespace vn::rtf {
// The command's own name ("strikethrough", "no_underline", ...); nothing for
// a value outside the enumeration.
std::ostream& operator<<(std::ostream& out, CommandEnum command);
}  // namespace vn::rtf
