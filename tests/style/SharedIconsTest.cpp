/*
 * Parses each listed icon string as XML and checks its declaration, size, view box and title, then
 * looks for particular colours and shapes in the raw text. The table pairs the address of an icon
 * with its expected title, so a new icon is covered only once it is added there.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

#include "style/SharedIcons.h"

TEST(SharedIcons, EachIconIsASvgDocumentOfItsSizeWithItsTitle) {
    const std::pair<const std::string*, const char*> icons[] = {
        {&ICON_CLOSE_WHITE, "icon/18/white/close"},       {&ICON_CLOSE_DARK, "icon/18/dark/close"},
        {&ICON_KEBAP_WHITE, "icon/18/white/kebap"},       {&ICON_COMMENT_WHITE, "icon/18/white/comment"},
        {&ICON_DELETE_RED, "icon/18/red/delete"},         {&ICON_ARROW_GREY, "icon/18/grey/arrow"},
        {&ICON_ARROW_OPEN_GREY, "icon/18/grey/arrow-open"}, {&ICON_PENCIL_WHITE, "icon/18/white/pencil"},
        {&ICON_PENCIL_DARK, "icon/18/dark/pencil"},       {&ICON_DELETE_WHITE, "icon/18/white/delete"},
        {&ICON_PLUS_32, "icon/32/white/plus"},            {&ICON_PLUS_DARK, "icon/18/dark/plus"},
        {&ICON_ERASER_DARK, "icon/18/dark/eraser"},
    };
    for (const auto& [svg, title] : icons) {
        // Icons are told apart by address, not content. Only the plus icon at 32 expects "32px"
        // and "0 0 32 32"; the others expect 18.
        const std::string size = svg == &ICON_PLUS_32 ? "32" : "18";
        // Adds the title to failure messages, since the loop runs the same checks for each icon.
        SCOPED_TRACE(title);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(svg->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
        tinyxml2::XMLDocument doc;
        // A failed ASSERT leaves the whole test, so later icons go unchecked; it keeps the code
        // below from using a missing element.
        ASSERT_EQ(doc.Parse(svg->c_str()), tinyxml2::XML_SUCCESS);
        const auto* root = doc.RootElement();
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->Name(), "svg");
        EXPECT_EQ(root->Attribute("width"), size + "px");
        EXPECT_EQ(root->Attribute("height"), size + "px");
        EXPECT_EQ(root->Attribute("viewBox"), "0 0 " + size + " " + size);
        ASSERT_NE(root->FirstChildElement("title"), nullptr);
        EXPECT_STREQ(root->FirstChildElement("title")->GetText(), title);
        // Every icon but the comment bubble groups its shapes under its name.
        if (svg != &ICON_COMMENT_WHITE) {
            ASSERT_NE(root->FirstChildElement("g"), nullptr);
            EXPECT_STREQ(root->FirstChildElement("g")->Attribute("id"), title);
        }
    }
    EXPECT_NE(ICON_CLOSE_DARK.find("#242424"), std::string::npos);
    EXPECT_NE(ICON_DELETE_RED.find("#FF1954"), std::string::npos);
    // The red icon must contain no white, which would show that a colour was left over from the
    // white variant.
    EXPECT_EQ(ICON_DELETE_RED.find("#FFFFFF"), std::string::npos);
    EXPECT_NE(ICON_ARROW_GREY.find("#83888B"), std::string::npos);
    // The media row's icons: filled shapes in a group moved by (2, 1).
    for (const std::string* svg : {&ICON_PENCIL_DARK, &ICON_DELETE_RED}) {
        EXPECT_NE(svg->find("<g transform=\"translate(2.000000, 1.000000)\" fill=\""), std::string::npos);
        EXPECT_EQ(svg->find("stroke=\"#"), std::string::npos);
    }
    EXPECT_NE(ICON_PENCIL_DARK.find("fill=\"#242424\""), std::string::npos);
    EXPECT_NE(ICON_ARROW_OPEN_GREY.find("xmlns=\"http://www.w3.org/2000/standardSvg\""), std::string::npos);
}
