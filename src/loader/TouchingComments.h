#pragma once
// Comments of a text that overlap or touch are joined into one when a
// project is read: the first of each run takes the others' ranges and they
// are unregistered (PassageRegistry::mergeComments). Before that, the first
// comment takes in the memos of the others, as the comment command joins
// them (each memo's text, styles, codings and comments, after a paragraph
// break), so that a note read from the file is never lost on the way. The
// memos taken in are deleted with what they held.
#include <boost/shared_ptr.hpp>

class Document;

namespace vn {
void joinMemosOfTouchingComments(const boost::shared_ptr<Document>& document);
}
