#pragma once
// Shared set-up of the project file tests: the XML library is initialised
// once for the test program, as the application does at start.
#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>

namespace vntest {

class XercesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

inline ::testing::Environment* const xercesEnvironment =
    ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

// Head and tail of a current-version file around the given inner elements.
inline std::string vnq3File(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<vn:project xmlns:vn=\"http://www.varnolith.org/2020/varnolith\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.varnolith.org/2020/varnolith vnq3-project.xsd\">\n" +
           inner + "\n</vn:project>\n";
}

// The same for the old version.
inline std::string vnFile(const std::string& inner) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<vn:project xmlns:vn=\"http://www.varnolith.org/2013/vn/analyse\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.varnolith.org/2013/vn/analyse vn-project.xsd\">\n" +
           inner + "\n</vn:project>\n";
}

}  // namespace vntest
