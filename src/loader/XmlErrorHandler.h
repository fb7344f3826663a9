#pragma once
// Prints every diagnostic of the XML parser on the standard output. It keeps
// no state and never throws: the parser goes on and counts the errors.
#include <xercesc/sax2/DefaultHandler.hpp>

class XmlErrorHandler : public xercesc::DefaultHandler {
public:
    void warning(const xercesc::SAXParseException& e) override;
    void error(const xercesc::SAXParseException& e) override;
    void fatalError(const xercesc::SAXParseException& e) override;
};
