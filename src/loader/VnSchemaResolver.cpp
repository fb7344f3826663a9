/*
 * Answers the parser's schema requests from schema texts held in memory. The parser calls
 * resolveEntity, which passes the requested namespace to schemaForNamespace and wraps the matching
 * text in an input source. The texts are looked up once, at static initialisation, and afterwards
 * only read.
 */
#include "loader/VnSchemaResolver.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "loader/XmlStrings.h"
#include "utils/Resources.h"

using namespace xercesc;

const char* const VnSchemaResolver::VNQ3_NAMESPACE = "http://www.varnolith.org/2020/varnolith";
const char* const VnSchemaResolver::VN_NAMESPACE = "http://www.varnolith.org/2013/vn/analyse";
const char* const VnSchemaResolver::REFI_QDA_CODEBOOK_NAMESPACE = "urn:QDA-XML:codebook:1.0";
const char* const VnSchemaResolver::REFI_QDA_CODEBOOK_04_NAMESPACE = "urn:QDA-XML:codebook:0:4";
const char* const VnSchemaResolver::REFI_QDA_PROJECT_NAMESPACE = "urn:QDA-XML:project:1.0";

// The resource table is built on first use, so these are safe during static
// initialisation of other files as well.
const std::string_view VnSchemaResolver::VNQ3_PROJECT_SCHEMA = vn::resources::get("schemas/vnq3-project.xsd");
const std::string_view VnSchemaResolver::VN_PROJECT_SCHEMA = vn::resources::get("schemas/vn-project.xsd");
const std::string_view VnSchemaResolver::REFI_QDA_CODEBOOK_SCHEMA = vn::resources::get("schemas/refi-qda-codebook-1.0.xsd");
const std::string_view VnSchemaResolver::REFI_QDA_CODEBOOK_04_SCHEMA = vn::resources::get("schemas/refi-qda-codebook-0.4.xsd");
const std::string_view VnSchemaResolver::REFI_QDA_PROJECT_SCHEMA = vn::resources::get("schemas/refi-qda-project-1.0.xsd");

// The match is exact, byte for byte: a URI with an added slash or other letter case yields the
// empty view.
std::string_view VnSchemaResolver::schemaForNamespace(std::string_view uri) {
    if (uri == VNQ3_NAMESPACE) return VNQ3_PROJECT_SCHEMA;
    if (uri == VN_NAMESPACE) return VN_PROJECT_SCHEMA;
    if (uri == REFI_QDA_CODEBOOK_NAMESPACE) return REFI_QDA_CODEBOOK_SCHEMA;
    if (uri == REFI_QDA_CODEBOOK_04_NAMESPACE) return REFI_QDA_CODEBOOK_04_SCHEMA;
    if (uri == REFI_QDA_PROJECT_NAMESPACE) return REFI_QDA_PROJECT_SCHEMA;
    return {};
}

InputSource* VnSchemaResolver::resolveEntity(XMLResourceIdentifier* id) {
    if (id == nullptr || id->getResourceIdentifierType() != XMLResourceIdentifier::SchemaGrammar) return nullptr;
    const std::string_view schema = schemaForNamespace(vn::xml::toUtf8(id->getNameSpace()));
    // Empty covers both an unknown namespace and a known one whose schema was not built in; either
    // way the parser gets null.
    if (schema.empty()) return nullptr;
    static const XMLCh systemId[] = u"Raw-XML-Doc";
    // The final false keeps the source from adopting the buffer, which belongs to the resource
    // table and must not be freed with it. The source object itself passes to the parser, which
    // deletes it.
    return new MemBufInputSource(reinterpret_cast<const XMLByte*>(schema.data()), schema.size(), systemId, false);
}
