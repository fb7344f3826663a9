#pragma once
// Passages as plain UTF-8 text with their source reference, for cells that
// list quotations.
#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

class Coding;
class Passage;

class ExportUtils {
public:
    // The passage's text (timestamps written out, each paragraph separator as
    // two line feeds), a line feed, the reference in parentheses and a line
    // feed.
    static std::string extractTextContent(const boost::shared_ptr<Passage>& passage);
    // The texts of the passages, empty pointers skipped, separated by two
    // empty lines, white space at both ends removed.
    static std::string combinePassages(const std::list<boost::shared_ptr<Passage>>& passages);
    static std::string combineCodings(const std::list<boost::shared_ptr<Coding>>& codings);
};
