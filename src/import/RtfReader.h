#pragma once
// Reading RTF: the bytes of an ".rtf" file become a formatted-text document
// with its characters, paragraph ends, tabs and line breaks, its bold,
// italic, underline and strikethrough, and the timestamp format and speaker
// list of its document comment. Everything else of the file is read past.
#include <string>

#include "import/ControlCommand.h"
#include "import/VnDocument.h"

namespace vn::rtf::parser {

// Groups may nest this deep; a deeper file is refused.
constexpr int MAX_GROUP_DEPTH = 200;

// Parses [first, last) into the document. False when the bytes are no RTF
// the reader understands (the document then holds what was read before).
bool parseRtf(const char* first, const char* last, VnDocument& document);

// The formatting command of a control word; unknown for every other word.
CommandEnum getCE(const std::string& name);

}  // namespace vn::rtf::parser
