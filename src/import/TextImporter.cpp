#include "import/TextImporter.h"

#include <utf8.h>

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/filesystem/fstream.hpp>

#include <exception>
#include <iostream>
#include <iterator>

#include "data/DocumentRegistry.h"
#include "data/Memo.h"
#include "data/Text.h"
#include "import/DocxReader.h"
#include "import/VnDocument.h"
#include "utils/Converter.h"

namespace fs = boost::filesystem;

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the other bytes are Latin-1.
const char16_t CP1252_HIGH[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring decodeUtf16(const std::string& bytes, size_t from, bool bigEndian) {
    std::wstring out;
    out.reserve((bytes.size() - from) / 2);
    for (size_t i = from; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        std::uint32_t unit = bigEndian ? (a << 8 | b) : (b << 8 | a);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i + 2]);
            const auto d = static_cast<unsigned char>(bytes[i + 3]);
            const std::uint32_t low = bigEndian ? (c << 8 | d) : (d << 8 | c);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        out += static_cast<wchar_t>(unit);
    }
    return out;
}

std::wstring fileTitle(const fs::path& path) {
    const std::string stem = path.stem().string();
    if (utf8::is_valid(stem.begin(), stem.end())) return Converter::str2wstr(stem);
    return std::wstring(stem.begin(), stem.end());
}

}  // namespace

TextImporter::TextImporter(const boost::shared_ptr<Project>& project,
                           std::shared_ptr<TimestampReplacement::Answers> answers)
    : project(project), answers(answers ? std::move(answers) : std::make_shared<TimestampReplacement::Answers>()) {}

std::wstring TextImporter::decodeText(const std::string& bytes) {
    const auto byteAt = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        const std::string rest = bytes.substr(3);
        if (utf8::is_valid(rest.begin(), rest.end())) return Converter::str2wstr(rest);
        std::string fixed;
        utf8::replace_invalid(rest.begin(), rest.end(), std::back_inserter(fixed));
        return Converter::str2wstr(fixed);
    }
    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) return decodeUtf16(bytes, 2, false);
    if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF) return decodeUtf16(bytes, 2, true);
    if (utf8::is_valid(bytes.begin(), bytes.end())) return Converter::str2wstr(bytes);
    std::wstring out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        out += (b >= 0x80 && b <= 0x9F) ? static_cast<wchar_t>(CP1252_HIGH[b - 0x80]) : static_cast<wchar_t>(b);
    }
    return out;
}

std::wstring TextImporter::readTextFile(const fs::path& path) {
    fs::ifstream in(path, std::ios::binary);
    if (!in) throw std::ios_base::failure("Could not open " + path.string());
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::ios_base::failure("Could not read " + path.string());
    return decodeText(bytes);
}

bool TextImporter::import(const fs::path& path) {
    const std::string extension = boost::algorithm::to_lower_copy(path.extension().string());
    try {
        if (extension == ".txt") {
            const vn::rtf::VnDocument document(Converter::wstr2str(readTextFile(path)));
            return createText(fileTitle(path), document);
        }
        if (extension == ".docx") {
            const vn::rtf::VnDocument document = DocxReader::parseDocx(path);
            return createText(fileTitle(path), document);
        }
    } catch (const std::exception& e) {
        std::cerr << "Could not import " << path.string() << ": " << e.what() << std::endl;
    }
    return false;
}

bool TextImporter::importPlainText(const std::string& title, const std::string& content) {
    try {
        const vn::rtf::VnDocument document(content);
        std::wstring wideTitle;
        if (utf8::is_valid(title.begin(), title.end())) wideTitle = Converter::str2wstr(title);
        return createText(wideTitle, document);
    } catch (const std::exception& e) {
        std::cerr << "Could not import text " << title << ": " << e.what() << std::endl;
    }
    return false;
}

bool TextImporter::createText(const std::wstring& title, const vn::rtf::VnDocument& document) {
    std::vector<int> starts{0};
    starts.insert(starts.end(), document.getParagraphStarts().begin(), document.getParagraphStarts().end());
    auto text = DocumentRegistry::createText(title, document.getContent(), starts, DocumentRegistry::getNullMemo(),
                                             project);
    for (Style style : StyleList::styleTypes) {
        for (const Range& run : document.getStyles().getStyleRanges(style)) text->getStyles().addStyle(run, style);
    }
    DocumentRegistry::insert(text, -1, project, false);
    if (!skipTsReplacement) TimestampReplacement::get().replaceTimestamps(text, answers);
    return true;
}
