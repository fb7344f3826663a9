#pragma once
// Prints every diagnostic of the XML parser on the standard output. A
// warning lets the parse go on; an error or a fatal error ends it (the
// exception is raised again): a file that breaks its schema once is not read
// to its end.
#include <xercesc/sax2/DefaultHandler.hpp>

class XmlErrorHandler : public xercesc::DefaultHandler {
public:
    void warning(const xercesc::SAXParseException& e) override;
    void error(const xercesc::SAXParseException& e) override;
    void fatalError(const xercesc::SAXParseException& e) override;
};
