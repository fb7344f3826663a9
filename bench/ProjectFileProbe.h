#pragma once
// Shared by the project file benchmarks and their probe program: the
// generator options for a share of the standard project, the reference parse
// (the parser alone, validating against the embedded schema and handing its
// events to a handler that does nothing) and the process's memory figures.
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "loader/VnSchemaResolver.h"
#include "loader/XmlLoader.h"
#include "loader/XmlStrings.h"
#include "support/ProjectGenerator.h"

namespace vnbench {

// Parses and validates the file as the loaders' parser is set up, building
// nothing. False when the parser reported an error.
inline bool referenceParse(const std::string& file) {
    vn::xml::ensurePlatform();
    VnSchemaResolver resolver;
    xercesc::SecurityManager securityManager;
    securityManager.setEntityExpansionLimit(XmlLoader::ENTITY_EXPANSION_LIMIT);
    xercesc::DefaultHandler handler;
    xercesc::SAX2XMLReaderImpl parser;
    using xercesc::XMLUni;
    parser.setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    parser.setFeature(XMLUni::fgSAX2CoreValidation, true);
    parser.setFeature(XMLUni::fgXercesDynamic, false);
    parser.setFeature(XMLUni::fgXercesSchema, true);
    parser.setFeature(XMLUni::fgXercesSchemaFullChecking, true);
    parser.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    parser.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    parser.setProperty(XMLUni::fgXercesSecurityManager, &securityManager);
    parser.setXMLEntityResolver(&resolver);
    parser.setErrorHandler(&handler);
    parser.setContentHandler(&handler);
    const vn::xml::XStr name(file);
    xercesc::LocalFileInputSource source(name.get());
    try {
        parser.parse(source);
    } catch (...) {
        return false;
    }
    return parser.getErrorCount() == 0;
}

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when absent.
inline long statusKiB(const char* key) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long value = -1;
    const size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            value = std::strtol(line + keyLength + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

}  // namespace vnbench
