#include "docx_reading.h"

#include <QXmlStreamReader>
#include <zip.h>

namespace testsupport {

namespace {

std::string documentPart(const std::string& path, bool& ok)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ok = false;
    if (!archive)
        return {};
    std::string data;
    zip_stat_t st;
    if (zip_stat(archive, "word/document.xml", 0, &st) == 0) {
        if (zip_file_t* file = zip_fopen(archive, "word/document.xml", 0)) {
            data.resize(st.size);
            ok = zip_fread(file, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return data;
}

}

ReadDocx readDocx(const std::string& path)
{
    ReadDocx doc;
    bool ok = false;
    const std::string xml = documentPart(path, ok);
    if (!ok)
        return doc;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    int tables = 0, tableDepth = 0, rowInTable = 0;
    ReadParagraph paragraph;
    std::vector<std::string> row;
    std::string cell;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.qualifiedName().toString();
        if (reader.isStartElement()) {
            const auto attr = [&](const char* a) { return reader.attributes().value(QString("w:") + a).toString(); };
            if (name == "w:tbl") {
                ++tables;
                ++tableDepth;
                rowInTable = 0;
            } else if (name == "w:tr") {
                row.clear();
                ++rowInTable;
            } else if (name == "w:tc") {
                cell.clear();
            } else if (name == "w:p" && tableDepth == 0) {
                paragraph = {};
            } else if (name == "w:b" && tableDepth == 0) {
                paragraph.bold = true;
            } else if (name == "w:sz" && tableDepth == 0) {
                paragraph.pointSize = attr("val").toInt() / 2;
            } else if (name == "w:t") {
                const std::string text = reader.readElementText().toStdString();
                (tableDepth ? cell : paragraph.text) += text;
            } else if (name == "w:shd" && tables == 1 && rowInTable == 1) {
                doc.firstRowShaded = !attr("fill").isEmpty();
            } else if (name == "w:tblHeader" && tables == 1 && rowInTable == 1) {
                doc.firstRowRepeats = true;
            } else if (name == "w:pgSz") {
                doc.landscape = attr("orient") == "landscape" && attr("w").toInt() > attr("h").toInt();
            }
        } else if (reader.isEndElement()) {
            if (name == "w:tbl")
                --tableDepth;
            else if (name == "w:tc")
                row.push_back(cell);
            else if (name == "w:tr" && tables == 1)
                doc.tableRows.push_back(row);
            else if (name == "w:p" && tableDepth == 0 && !paragraph.text.empty())
                doc.paragraphs.push_back(paragraph);
        }
    }
    doc.opened = !reader.hasError();
    return doc;
}

}
