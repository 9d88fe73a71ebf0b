/*
 * Unzips a document into memory, checks how its package hangs together, then picks out paragraphs,
 * runs and tables. allParts reads the archive, readPackage parses each part and compares the names
 * with the content types and relationships, and readDocx goes over the body a second time. That
 * pass is one loop over XML events: a start element resets or fills the paragraph, run, row or
 * cell being built, and its end element stores it. tableDepth decides whether text goes to a cell
 * or to a paragraph.
 */
#include "docx_reading.h"

#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <map>
#include <set>

namespace testsupport {

namespace {

// Reading goes on after an entry that fails, but ok stays false, and readDocx then gives up on the
// whole file.
std::map<std::string, std::string> allParts(const std::string& path, bool& ok)
{
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ok = archive != nullptr;
    if (!archive)
        return parts;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, i, 0, &st) != 0) {
            ok = false;
            continue;
        }
        std::string data(st.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        // zip_fread returns the bytes read or -1, so this one comparison catches a short read as
        // well as an error.
        if (!file || zip_fread(file, data.data(), st.size) != static_cast<zip_int64_t>(st.size))
            ok = false;
        if (file)
            zip_fclose(file);
        parts[st.name] = data;
    }
    zip_close(archive);
    return parts;
}

// Each element of the part, with the element's attributes, in document order.
template <typename Visit>
bool walk(const std::string& xml, Visit visit)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            visit(reader);
    }
    return !reader.hasError();
}

std::string folderOf(const std::string& relsPart)
{
    // "word/_rels/document.xml.rels" points from "word/"; "_rels/.rels" from the root.
    const auto at = relsPart.find("_rels/");
    return relsPart.substr(0, at);
}

void readPackage(ReadDocx& doc, const std::map<std::string, std::string>& parts)
{
    std::set<std::string> typedNames, extensions, targets;
    for (const auto& [name, data] : parts) {
        doc.parts.push_back(name);
        const bool wellFormed = walk(data, [&](QXmlStreamReader& r) {
            const auto attr = [&](const char* a) { return r.attributes().value(a).toString().toStdString(); };
            const QString element = r.name().toString();
            if (name == "[Content_Types].xml" && element == "Override")
                typedNames.insert(attr("PartName"));
            else if (name == "[Content_Types].xml" && element == "Default")
                extensions.insert(attr("Extension"));
            else if (name.ends_with(".rels") && element == "Relationship")
                targets.insert(folderOf(name) + attr("Target"));
            else if (name == "word/styles.xml" && element == "rFonts")
                doc.defaultFont = r.attributes().value("w:ascii").toString().toStdString();
            else if (name == "word/styles.xml" && element == "sz")
                doc.defaultPointSize = r.attributes().value("w:val").toInt() / 2;
        });
        if (!wellFormed)
            doc.malformedParts.push_back(name);
    }
    // A loop of its own, because a part can be named by a content type or relationship that is
    // read after it.
    for (const auto& name : doc.parts) {
        if (name == "[Content_Types].xml")
            continue;
        const std::string extension = name.substr(name.rfind('.') + 1);
        // Content types name parts with a leading slash, so word/styles.xml is looked up as
        // /word/styles.xml. A Default by extension is accepted for rels only; any other part needs
        // its own Override.
        if (!typedNames.count("/" + name) && !(extension == "rels" && extensions.count("rels")))
            doc.untypedParts.push_back(name);
        // Targets were joined to the folder their rels part speaks for: styles.xml in
        // word/_rels/document.xml.rels gives word/styles.xml.
        if (extension != "rels" && !targets.count(name))
            doc.unrelatedParts.push_back(name);
    }
}

}

ReadDocx readDocx(const std::string& path)
{
    ReadDocx doc;
    bool ok = false;
    const auto parts = allParts(path, ok);
    const auto body = parts.find("word/document.xml");
    if (!ok || body == parts.end())
        return doc;
    readPackage(doc, parts);
    QXmlStreamReader reader(QByteArray::fromStdString(body->second));
    int tableDepth = 0, rowInTable = 0;
    ReadParagraph paragraph;
    ReadRun run;
    std::vector<std::string> row;
    std::string cell;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.qualifiedName().toString();
        if (reader.isStartElement()) {
            const auto attr = [&](const char* a) { return reader.attributes().value(QString("w:") + a).toString(); };
            // Counts the tables begun before this element, an open one included.
            const int tables = static_cast<int>(doc.tables.size());
            if (name == "w:tbl") {
                doc.tables.emplace_back();
                ++tableDepth;
                rowInTable = 0;
            } else if (name == "w:gridCol" && tableDepth) {
                // Grid widths are twentieths of a point: 1440 gives 72. A missing width reads as
                // 0.
                doc.tables.back().widths.push_back(attr("w").toInt() / 20);
            } else if (name == "w:tr") {
                row.clear();
                ++rowInTable;
            } else if (name == "w:tc") {
                cell.clear();
            } else if (name == "w:p" && tableDepth == 0) {
                paragraph = {};
                paragraph.tablesBefore = tables;
            } else if (name == "w:r" && tableDepth == 0) {
                run = {};
            } else if (name == "w:b" && tableDepth == 0) {
                paragraph.bold = run.bold = true;
            } else if (name == "w:sz" && tableDepth == 0) {
                // Sizes are in half-points, so 22 gives 11. The paragraph takes each value too and
                // so ends with the last one.
                paragraph.pointSize = run.pointSize = attr("val").toInt() / 2;
            } else if (name == "w:t" || name == "w:tab") {
                // readElementText also consumes the closing tag, so the loop sees no end event for
                // w:t.
                const std::string text = name == "w:tab" ? "\t" : reader.readElementText().toStdString();
                (tableDepth ? cell : paragraph.text) += text;
                if (!tableDepth)
                    run.text += text;
            } else if (name == "w:shd" && tables == 1 && rowInTable == 1) {
                doc.firstRowShaded = !attr("fill").isEmpty();
            } else if (name == "w:tblHeader" && tables == 1 && rowInTable == 1) {
                doc.firstRowRepeats = true;
            } else if (name == "w:pgSz") {
                // The orientation word is not enough: the page must also be wider than it is high,
                // as 15840 by 12240 is.
                doc.landscape = attr("orient") == "landscape" && attr("w").toInt() > attr("h").toInt();
            }
        } else if (reader.isEndElement()) {
            if (name == "w:tbl") {
                --tableDepth;
            } else if (name == "w:tc") {
                // Several paragraphs in a cell run together without a break, as only the start of
                // a cell clears the text.
                row.push_back(cell);
            } else if (name == "w:tr") {
                doc.tables.back().rows.push_back(row);
                if (doc.tables.size() == 1)
                    doc.tableRows.push_back(row);
            } else if (name == "w:r" && tableDepth == 0) {
                paragraph.runs.push_back(run);
            } else if (name == "w:p" && tableDepth == 0 && !paragraph.text.empty()) {
                doc.paragraphs.push_back(paragraph);
            }
        }
    }
    // An XML error ends the loop early; what was read until then stays in doc, with opened false.
    doc.opened = !reader.hasError();
    return doc;
}

}
