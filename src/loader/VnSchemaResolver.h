#pragma once
// Hands the XML parser the schemas that the program carries, chosen by the
// namespace they are asked for. The location that a document names for its
// schema is never opened.
#include <xercesc/util/XMLEntityResolver.hpp>

#include <string_view>

class VnSchemaResolver : public xercesc::XMLEntityResolver {
public:
    // Namespace of the project file written today (".vnq3").
    static const char* const VNQ3_NAMESPACE;
    // Namespace of the old project file (".vn"), read only.
    static const char* const VN_NAMESPACE;
    static const char* const REFI_QDA_CODEBOOK_NAMESPACE;
    static const char* const REFI_QDA_CODEBOOK_04_NAMESPACE;
    static const char* const REFI_QDA_PROJECT_NAMESPACE;

    // The schema texts; empty when the program was built without one.
    static const std::string_view VNQ3_PROJECT_SCHEMA;
    static const std::string_view VN_PROJECT_SCHEMA;
    static const std::string_view REFI_QDA_CODEBOOK_SCHEMA;
    static const std::string_view REFI_QDA_CODEBOOK_04_SCHEMA;
    static const std::string_view REFI_QDA_PROJECT_SCHEMA;

    ~VnSchemaResolver() override = default;

    // A schema request for a known namespace gets that schema from memory;
    // every other request (unknown namespaces, DTDs, external entities) gets
    // null, and the parser, which is set up never to resolve on its own,
    // then loads nothing.
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resourceIdentifier) override;

    // The schema text for a namespace URI (UTF-8); empty for others.
    static std::string_view schemaForNamespace(std::string_view namespaceUri);
};
