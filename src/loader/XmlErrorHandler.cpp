/*
 * Sends the parser's three severities through one print helper, so the message and its position
 * are out before error and fatalError throw.
 */
#include "loader/XmlErrorHandler.h"

#include <xercesc/sax/SAXParseException.hpp>

#include <iostream>

#include "loader/XmlStrings.h"

namespace {
void print(const char* prefix, const xercesc::SAXParseException& e) {
    std::cout << prefix << vn::xml::toUtf8(e.getMessage()) << " in line " << e.getLineNumber() << ":"
              << e.getColumnNumber() << std::endl;
}
}  // namespace

void XmlErrorHandler::warning(const xercesc::SAXParseException& e) { print("[XERCES WARNING] ", e); }
void XmlErrorHandler::error(const xercesc::SAXParseException& e) {
    print("[XERCES ERROR] ", e);
    // Leaves the parse at once; XmlLoader::importFile catches it as SAXException and returns
    // false.
    throw e;
}
void XmlErrorHandler::fatalError(const xercesc::SAXParseException& e) {
    print("[XERCES FATAL ERROR] ", e);
    throw e;
}
