#include "mainframe/Mail.h"

#include <gtest/gtest.h>

#include "support/GuiTestUtils.h"
#include "support/WxPrinters.h"

TEST(Mail, EncodingKeepsTheLinkIntact) {
    struct Case {
        wxString text;
        wxString encoded;
    };
    const Case cases[] = {
        {"a b\n", "a%20b%0A"},
        {"&=?#+!", "%26%3D%3F%23%2B%21"},
        {"user@host/x:y;z-_.~", "user@host/x:y;z-_.~"},
        {wxString::FromUTF8("\xC3\xA4"), "%C3%A4"},
        {"%<>\"", "%25%3C%3E%22"},
    };
    for (const Case& c : cases) EXPECT_EQ(Mail::encode(c.text), c.encoded) << c.text;
}

TEST(Mail, LinkFieldsFollowTheFirstQuestionMark) {
    vntest::UiTextsAndPrefs texts;
    Mail both("Hi & bye");
    both.addLine("first");
    both.addNewLine();
    both.addLine("second");
    EXPECT_EQ(both.createMailToString(),
              "mailto:support@example.invalid?subject=Hi%20%26%20bye&body=first%0A%0Asecond");

    Mail bodyOnly("");
    bodyOnly.add("x");
    EXPECT_EQ(bodyOnly.createMailToString(), "mailto:support@example.invalid?body=x");
    EXPECT_EQ(Mail("").createMailToString(), "mailto:support@example.invalid");
}
