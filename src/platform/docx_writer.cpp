/*
 * Turns a document of paragraphs and tables into a .docx, a zip of XML parts, and saves it whole.
 * The small builders each return finished XML that their callers join as it is, so text is escaped
 * once, at the bottom of that chain. The blocks become the body in their given order, and the
 * other parts are constants or the document's defaults. The zip is made entirely in memory and
 * handed on to be written only when it is complete, so a failure in libzip leaves the path
 * untouched.
 */
#include "docx_writer.h"

#include "whole_file_write.h"

#include <zip.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// A part named here must be in the archive under the same path, so a new part needs its entry both
// here and in writeDocx. The two .rels parts are covered by the Default for their ending.
constexpr const char* contentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/docProps/core.xml" )"
    R"(ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
    R"(</Types>)";

// Targets are relative to the package's root. Ids need be unique only within one .rels part, so
// rId1 here does not clash with rId1 in documentRels.
constexpr const char* packageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/>)"
    R"(<Relationship Id="rId2" )"
    R"(Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" )"
    R"(Target="docProps/core.xml"/>)"
    R"(</Relationships>)";

// Targets are relative to word/, where the document lies: "styles.xml" is the part
// word/styles.xml.
constexpr const char* documentRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
    R"(Target="styles.xml"/>)"
    R"(</Relationships>)";

constexpr const char* coreProperties =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
    R"(xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:creator>Pavorin</dc:creator></cp:coreProperties>)";

// Quotes are escaped too, so the result also fits an attribute value, as styles needs for the font
// name. The cast to unsigned matters: where char is signed, the bytes of a UTF-8 letter beyond
// ASCII are negative and would be dropped as control characters.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // XML 1.0 has no place for the other control characters.
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
        }
    }
    return out;
}

// "a\t\tb" gives a text element for a, two tab elements and a text element for b; the empty piece
// between the tabs writes nothing. Empty text gives an empty string. The preserve mark keeps
// blanks at a piece's ends.
std::string textPieces(const std::string& text)
{
    // A tab inside <w:t> would be read as a blank: each one is a <w:tab/> of its own.
    std::string xml;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', from);
        const std::string piece = text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
        if (!piece.empty())
            xml += "<w:t xml:space=\"preserve\">" + escaped(piece) + "</w:t>";
        if (tab == std::string::npos)
            return xml;
        xml += "<w:tab/>";
        // After a tab at the very end this equals the text's size, which find and substr both
        // accept: the last round adds nothing and returns.
        from = tab + 1;
    }
}

// A size of 0 or less writes none, so the run takes the document's default; 11 points are written
// as 22.
std::string run(const std::string& text, int pointSize, bool bold)
{
    std::string props;
    if (bold)
        props += "<w:b/>";
    if (pointSize > 0)
        props += "<w:sz w:val=\"" + std::to_string(pointSize * 2) + "\"/>";   // half-points
    std::string xml = "<w:r>";
    if (!props.empty())
        xml += "<w:rPr>" + props + "</w:rPr>";
    return xml + textPieces(text) + "</w:r>";
}

// The paragraph's size holds for all its runs, while each further run brings its own bold.
std::string paragraph(const DocxParagraph& p)
{
    std::string xml = "<w:p>" + run(p.text, p.pointSize, p.bold);
    for (const auto& more : p.more)
        xml += run(more.text, p.pointSize, more.bold);
    return xml + "</w:p>";
}

// Widths are written in twentieths of a point: 72 points, an inch, become 1440.
std::string twips(int points) { return std::to_string(points * 20); }

// There are as many columns as the longest row or the list of widths has, whichever is more: two
// widths and rows of three cells and one give three columns, the shorter row filled up with empty
// cells. Without widths the layout is left to the reader's autofit.
std::string table(const DocxTable& t)
{
    std::size_t columns = t.columnWidths.size();
    for (const auto& row : t.rows)
        columns = std::max(columns, row.size());
    const bool fixed = !t.columnWidths.empty();
    const auto width = [&](std::size_t c) { return c < t.columnWidths.size() ? t.columnWidths[c] : 0; };
    std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
    // The border size counts eighths of a point, so 4 is half a point.
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        xml += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    xml += std::string("</w:tblBorders><w:tblLayout w:type=\"") + (fixed ? "fixed" : "autofit") +
           "\"/></w:tblPr><w:tblGrid>";
    for (std::size_t c = 0; c < columns; ++c)
        xml += fixed ? "<w:gridCol w:w=\"" + twips(width(c)) + "\"/>" : std::string("<w:gridCol/>");
    xml += "</w:tblGrid>";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        // Only the first row can be the heading; its mark makes it repeat at the top of each page
        // the table runs on to.
        const bool heading = t.headingRow && r == 0;
        xml += heading ? "<w:tr><w:trPr><w:tblHeader/></w:trPr>" : "<w:tr>";
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string text = c < t.rows[r].size() ? t.rows[r][c] : std::string();
            std::string props;
            if (fixed)
                props += "<w:tcW w:w=\"" + twips(width(c)) + "\" w:type=\"dxa\"/>";
            if (heading)
                props += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"C0C0C0\"/>";
            xml += "<w:tc>";
            if (!props.empty())
                xml += "<w:tcPr>" + props + "</w:tcPr>";
            // A cell must hold a paragraph, so an empty one gets it too.
            xml += "<w:p>" + run(text, 0, heading) + "</w:p></w:tc>";
        }
        xml += "</w:tr>";
    }
    return xml + "</w:tbl>";
}

// The document's font and size stand as the defaults every run starts from.
std::string styles(const DocxDocument& document)
{
    // With no font name and no size the defaults stay empty, and the reader's own apply.
    std::string props;
    if (!document.fontName.empty()) {
        const std::string name = escaped(document.fontName);
        props += "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:cs=\"" + name + "\"/>";
    }
    if (document.pointSize > 0)
        props += "<w:sz w:val=\"" + std::to_string(document.pointSize * 2) + "\"/>";
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
           "<w:docDefaults><w:rPrDefault><w:rPr>" +
           props + "</w:rPr></w:rPrDefault></w:docDefaults></w:styles>";
}

// Landscape needs width and height exchanged as well as the orient mark.
std::string sectionProperties(bool landscape)
{
    // A4 in twentieths of a point, margins of 2 cm.
    const char* size = landscape ? R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"
                                 : R"(<w:pgSz w:w="11906" w:h="16838"/>)";
    return std::string("<w:sectPr>") + size +
           R"(<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1134" w:header="709" w:footer="709" )"
           R"(w:gutter="0"/></w:sectPr>)";
}

struct Visit {
    std::string& xml;
    void operator()(const DocxParagraph& p) const { xml += paragraph(p); }
    // A table may not end a document's body next to its section: a paragraph follows each.
    void operator()(const DocxTable& t) const { xml += table(t) + "<w:p/>"; }
};

// The last 0 tells libzip not to take over the data's memory. Once added, the source belongs to
// the archive; when adding fails it is still ours to free.
bool addPart(zip_t* archive, const char* name, const std::string& data)
{
    zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
    if (!source)
        return false;
    if (zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

// The parts as a zip archive made in memory: its bytes, empty when libzip refused.
// The parts must outlive the archive: libzip reads them when it closes.
std::string archiveBytes(const std::vector<std::pair<const char*, std::string>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return {};
    // On success the archive takes over the buffer, hence the free only on failure.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(buffer);
        return {};
    }
    // Read back once the archive has closed.
    zip_source_keep(buffer);
    bool made = std::all_of(parts.begin(), parts.end(),
                            [&](const auto& part) { return addPart(archive, part.first, part.second); });
    // A failed close leaves the archive open, so it must be discarded; after a successful close
    // the handle is gone and must not be touched.
    if (!made || zip_close(archive) != 0) {
        zip_discard(archive);
        made = false;
    }
    std::string bytes;
    zip_stat_t stat;
    if (made && zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(stat.size);
        // A short or failed read counts as failure, never as a truncated archive.
        if (zip_source_read(buffer, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            bytes.clear();
        zip_source_close(buffer);
    }
    // Gives back the reference kept above, so nothing may return between the two.
    zip_source_free(buffer);
    return bytes;
}

}

// The section's properties must be the body's last element.
std::string docxBodyXml(const DocxDocument& document)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                      "<w:body>";
    for (const auto& block : document.blocks)
        std::visit(Visit{xml}, block);
    return xml + sectionProperties(document.landscape) + "</w:body></w:document>";
}

std::error_code writeDocx(const std::string& path, const DocxDocument& document)
{
    const std::string bytes = archiveBytes({{"[Content_Types].xml", contentTypes},
                                            {"_rels/.rels", packageRels},
                                            {"word/document.xml", docxBodyXml(document)},
                                            {"word/_rels/document.xml.rels", documentRels},
                                            {"word/styles.xml", styles(document)},
                                            {"docProps/core.xml", coreProperties}});
    // A finished archive has six parts and is never empty, so empty bytes can only mean failure;
    // this one code stands for whichever step failed.
    if (bytes.empty())
        return std::make_error_code(std::errc::not_enough_memory);
    return writeWholeFile(path, bytes);
}

}
