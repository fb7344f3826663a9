// The streaming XML printer: the printed form, escaping and blanking of
// every kind of character wherever it stands in a text, and the sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "loader/XmlStreamPrinter.h"
#include "loader/XmlStrings.h"

using vn::xml::XmlStreamPrinter;

namespace {

// What the printer should make of a wide text: XML-safe UTF-8 with the
// markup characters escaped, in the simplest form.
std::string expectedText(const std::wstring& text, bool inAttribute) {
    std::string out;
    for (const char c : vn::xml::xmlSafeText(text)) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (inAttribute && c == '"') {
            out += "&quot;";
        } else if (inAttribute && c == '\'') {
            out += "&apos;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

TEST(XmlStreamPrinter, PrintsTheLibraryForm) {
    XmlStreamPrinter printer;
    printer.declaration("xml version=\"1.0\"");
    printer.open("a:root");
    printer.attribute("n", INT_MIN);
    printer.attribute("m", 42);
    printer.attribute("s", std::string_view("x&\"<'>\0hidden", 13));
    printer.open("empty");
    printer.close();
    printer.open("p");
    printer.text(L"one <two>");
    printer.close();
    printer.open("p");
    printer.close();
    printer.open("outer");
    printer.open("inner");
    printer.attribute("w", std::wstring_view(L"\u00e9\x01"));
    printer.close();
    printer.close();
    printer.close();
    EXPECT_EQ(printer.take(),
              "<?xml version=\"1.0\"?>\n"
              "<a:root n=\"-2147483648\" m=\"42\" s=\"x&amp;&quot;&lt;&apos;&gt;\">\n"
              "    <empty/>\n"
              "    <p>one &lt;two&gt;</p>\n"
              "    <p/>\n"
              "    <outer>\n"
              "        <inner w=\"\xc3\xa9 \"/>\n"
              "    </outer>\n"
              "</a:root>\n");
}

// Plain runs are copied eight characters at a time: every kind of character
// at every place around such a block, in texts and attribute values.
TEST(XmlStreamPrinter, EscapesAndBlanksAnywhereInAText) {
    const std::wstring specials = {L'&', L'<', L'>', L'"', L'\'', L'\t', L'\n', L'\r', wchar_t(0x01), wchar_t(0x1f),
                                   wchar_t(0x7f), wchar_t(0x80), wchar_t(0xe9), wchar_t(0x4e2d), wchar_t(0xd800),
                                   wchar_t(0xdfff), wchar_t(0xfffe), wchar_t(0xffff), wchar_t(0x1f600),
                                   wchar_t(0x110000), wchar_t(0x7fff0041), wchar_t(-1), L'\0'};
    for (const wchar_t special : specials) {
        for (size_t length : {1u, 7u, 8u, 9u, 17u, 24u}) {
            for (size_t at = 0; at < length; ++at) {
                std::wstring text(length, L'a');
                text[at] = special;
                XmlStreamPrinter printer;
                printer.open("e");
                printer.attribute("v", std::wstring_view(text));
                printer.text(text);
                printer.close();
                const std::string expected = "<e v=\"" + expectedText(text, true) + "\">" +
                                             expectedText(text, false) + "</e>\n";
                ASSERT_EQ(printer.take(), expected) << "character " << static_cast<long>(special) << " at " << at
                                                    << " of " << length;
            }
        }
    }
}

TEST(XmlStreamPrinter, HandsEverythingToTheSinkInPieces) {
    std::string received;
    int pieces = 0;
    const auto print = [](XmlStreamPrinter& printer) {
        printer.open("list");
        // One value asks for more room than a piece holds, at the start of
        // the document, where the buffer is at its smallest.
        printer.attribute("long", std::string(400000, 'v'));
        const std::wstring paragraph(3000, L'x');
        for (int i = 0; i < 1000; ++i) {
            printer.open("p");
            printer.attribute("i", i);
            printer.text(paragraph);
            printer.close();
        }
        printer.close();
        printer.flush();
    };
    XmlStreamPrinter streamed([&](std::string_view piece) {
        received += piece;
        ++pieces;
        return true;
    });
    print(streamed);
    XmlStreamPrinter whole;
    print(whole);
    EXPECT_EQ(received, whole.take());
    EXPECT_GT(pieces, 1);
    EXPECT_TRUE(streamed.take().empty());

    XmlStreamPrinter refused([](std::string_view) { return false; });
    EXPECT_THROW(print(refused), std::runtime_error);
}

// An element printed whole stands exactly where open(), attribute() and
// close() would put it: first in the document, first in its parent, after a
// sibling, after text, at any depth.
TEST(XmlStreamPrinter, PrintsWholeElementsInPlace) {
    // 'd' declaration, '(' open, ')' close, 't' text, 'e' the element.
    const std::string scripts[] = {"e", "de", "(e)", "(ee)", "((e)e)", "(((eee)))", "(te)", "(et)", "(t(e)e)",
                                   "((t)e)", "(e(e))"};
    for (const std::string& script : scripts) {
        const auto print = [&script](bool whole) {
            XmlStreamPrinter printer;
            for (const char step : script) {
                if (step == 'd') printer.declaration("xml version=\"1.0\"");
                if (step == '(') printer.open("p");
                if (step == ')') printer.close();
                if (step == 't') printer.text(L"x<y");
                if (step != 'e') continue;
                if (whole) {
                    printer.emptyElement(64, [](char* out) {
                        const std::string_view markup = "<e n=\"7\"/>";
                        return std::copy(markup.begin(), markup.end(), out);
                    });
                } else {
                    printer.open("e");
                    printer.attribute("n", 7);
                    printer.close();
                }
            }
            return printer.take();
        };
        EXPECT_EQ(print(true), print(false)) << script;
    }
}
