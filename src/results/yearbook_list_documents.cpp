/*
 * Turns one year book list into a document by walking its table from the first row to the last.
 * Each list supplies a heading, the lines under it and a small function that adds one row's lines,
 * and a shared loop puts them together, so a list's layout lies wholly in its case. Nothing is
 * written to disk here; the caller gets the finished document.
 */
#include "yearbook_list_documents.h"

#include "results/result_text.h"
#include "store/bound_table.h"
#include "store/table.h"

#include <QString>

#include <functional>
#include <vector>

namespace results {

namespace {

// Each text is one paragraph; the list's font size is the document's.
class Lines {
public:
    void add(std::string text) { m_doc.blocks.push_back(platform::DocxParagraph{std::move(text), 10, false, {}}); }
    platform::DocxDocument take()
    {
        // Moving the document out leaves this object spent, so take() comes once, after the last
        // line.
        m_doc.pointSize = 10;
        return std::move(m_doc);
    }

private:
    platform::DocxDocument m_doc;
};

using RowLines = std::function<void(const store::Table&, Lines&)>;

// The heading, the lines under it, then each row's lines from the first row to the last.
platform::DocxDocument written(store::Table& table, const std::string& heading,
                               const std::vector<std::string>& headLines, const RowLines& rowLines)
{
    Lines lines;
    lines.add(heading);
    for (const std::string& line : headLines)
        lines.add(line);
    // The walk starts again at the top because reading a field for the heading has already moved
    // the cursor.
    for (table.first(); !table.eof(); table.next())
        rowLines(table, lines);
    return lines.take();
}

// A field of the list's first row; empty for an empty list.
std::string firstRow(store::Table& table, const char* field)
{
    table.first();
    return table.hasRow() ? table.asString(field) : std::string();
}

}

std::string listDocumentName(YearBookList list) { return std::string(listRules(list).table) + ".docx"; }

platform::DocxDocument listDocument(const std::string& database, YearBookList list)
{
    store::Table table;
    store::BoundTable bound(table, database, listRules(list).table);
    switch (list) {
    case YearBookList::ClubBands:
        // The first row's BandStart stands once under the heading, and the empty text after it
        // makes the blank paragraph. An empty list gives two blank ones.
        return written(table, "Club Name Bands", {firstRow(table, "BandStart"), {}},
                       [](const store::Table& row, Lines& lines) {
                           lines.add(upperText(row.asString("ClubBand")) + "\t" + row.asString("Clubname"));
                           lines.add("\t" + row.asString("Secretary"));
                           lines.add("\t" + row.asString("Telephone"));
                           lines.add({});
                       });
    case YearBookList::CuBands:
        // The year comes from the first row alone, so rows of other years stand under the same
        // heading.
        return written(table, firstRow(table, "Year") + "C.U. Bands", {{}}, [](const store::Table& row, Lines& lines) {
            lines.add(row.asString("BandStart") + "\t- " + row.asString("BandEnd") + "\t" + row.asString("Flyer"));
            lines.add({});
        });
    case YearBookList::Lofts:
        return written(table, "Loft Registration", {{}}, [](const store::Table& row, Lines& lines) {
            lines.add(row.asString("Loftname"));
            lines.add("\t" + row.asString("FlyerAddress"));
        });
    // Leaves the switch so that the return after it serves this list.
    case YearBookList::Addresses: break;
    }
    return written(table, "Address Registration", {{}}, [](const store::Table& row, Lines& lines) {
        lines.add(row.asString("MemberName") + "\t" + row.asString("Address") + "\t" + row.asString("Telephone"));
    });
}

}
