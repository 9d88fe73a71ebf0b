/*
 * Gathers race results from other SQLite files into one result table, then turns that table into a
 * zipped Word document. The constructor creates the table for one level, and the same level picks
 * the columns that are read and the name that heads the document. Each import adds to what earlier
 * ones left. Writing the document empties the table, so the imports have to come first.
 */
#include "raw_yearbook.h"

#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "platform/docx_writer.h"
#include "store/text_format.h"

#include <QString>
#include <sqlite3.h>
#include <zip.h>

#include <stdexcept>

namespace bench {

namespace {

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Only spaces go, no other white space: in "  26 " the first kept character is at 2 and the
    // last at 3, so the length is 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upper(const std::string& text) { return QString::fromStdString(text).toUpper().toStdString(); }

void zipDocument(const std::string& path, const std::string& body)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    // The 0 leaves the buffer with the caller, and libzip reads it only when zip_close writes the
    // archive, so `body` must live until then.
    zip_source_t* source = zip_source_buffer(archive, body.data(), body.size(), 0);
    if (!source || zip_file_add(archive, "word/document.xml", source, ZIP_FL_OVERWRITE) < 0 || zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path);
    }
}

}

RawYearbook::RawYearbook(const std::string& target, race::Level level)
    : m_level(level), m_results(std::make_unique<RawFile>(target))
{
    m_results->create(catalogue::findCatalogueEntry("OldBirdResult")->layoutAt(level));
}

std::int64_t RawYearbook::importRaceFile(const std::string& path, const std::string& raceName, std::int64_t limit)
{
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(path.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(source);
        throw std::runtime_error("cannot open " + path);
    }
    const std::string members = race::levelField(m_level, "Members"), birds = race::levelField(m_level, "Pigeons"),
                      position = race::levelField(m_level, "Position");
    std::int64_t written = 0;
    {
        // Kept in an inner block so that it is gone before sqlite3_close, which refuses a
        // connection with unfinalised statements.
        Statement read(source, "SELECT ClubName, DivName, FedName, CombName, Distance, ReleaseDate, " +
                                   quoted(members) + ", " + quoted(birds) + ", " + quoted(position) +
                                   ", MemberName, Year, Letters, RingNo, Velocity FROM data ORDER BY Velocity DESC");
        m_results->exec("BEGIN");
        Statement insert(m_results->db(),
                         "INSERT OR IGNORE INTO data (Clubname, RaceName, Divname, Fedname, Combname, Distance, "
                         "RaceDate, LoftNo, BirdNo, Position, Flyer, BandNo, Velocity) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        while (read.row()) {
            // Rows come by velocity, not by position, so one past the limit is skipped and reading
            // goes on.
            if (read.integer(8) > limit)
                continue;
            // Parameters count from 1 and columns from 0; with `raceName` put in second,
            // parameters 3 to 11 take the column two lower.
            insert.bind(1, read.text(0)).bind(2, raceName).bind(3, read.text(1)).bind(4, read.text(2));
            insert.bind(5, read.text(3)).bind(6, read.real(4)).bind(7, read.real(5)).bind(8, read.integer(6));
            insert.bind(9, read.integer(7)).bind(10, read.integer(8)).bind(11, read.text(9));
            // Year "26", letters " ZA" and ring "100000 " give "26ZA100000"; anything past 21
            // bytes is cut.
            insert.bind(12, (trimmed(read.text(10)) + trimmed(read.text(11)) + trimmed(read.text(12))).substr(0, 21));
            insert.bind(13, read.real(13));
            insert.run();
            // A row ignored for its key changes nothing and adds 0, so only real inserts are
            // counted.
            written += sqlite3_changes(m_results->db());
        }
        m_results->exec("COMMIT");
    }
    sqlite3_close(source);
    return written;
}

std::string RawYearbook::writeDocument(const std::string& path)
{
    const std::string levelName = race::levelField(m_level, "Name");
    platform::DocxDocument document;
    document.fontName = "Times New Roman";
    document.pointSize = 10;
    {
        Statement read(m_results->db(),
                       "SELECT " + quoted(levelName) +
                           ", RaceName, Distance, RaceDate, LoftNo, BirdNo, Position, Flyer, BandNo, Velocity FROM data "
                           "ORDER BY " + quoted(levelName) + " DESC, RaceName DESC, Velocity DESC, BandNo DESC, "
                           "Clubname DESC");
        bool more = read.row();
        document.blocks.push_back(platform::DocxParagraph{"", 14, true, {}});
        document.blocks.push_back(platform::DocxParagraph{more ? read.text(0) : "", 14, true, {}});
        while (more) {
            // Copied because the cursor moves on below. The heading's figures come from this first
            // row of the group, its fastest bird.
            const std::string level = read.text(0), race = read.text(1);
            document.blocks.push_back(platform::DocxParagraph{
                upper(race), 12, true,
                {{"    " + store::formatFloat(read.real(2)) + " Km" + "   " + store::formatDate(read.real(3)), false}}});
            document.blocks.push_back(platform::DocxParagraph{
                "Lofts: " + std::to_string(read.integer(4)) + "    " + "Birds: " + std::to_string(read.integer(5)), 12,
                false, {}});
            platform::DocxTable table;
            table.columnWidths = {30, 150, 120, 90};
            table.rows.push_back({"Position", "Flyer", "BandNo", "Velocity"});
            // Stops on the first row of the next group, which the outer loop takes up without
            // another read; `more` is tested first so no column is read past the end.
            for (; more && read.text(0) == level && read.text(1) == race; more = read.row())
                table.rows.push_back({std::to_string(read.integer(6)), read.text(7), read.text(8),
                                      store::formatFixed(read.real(9), 2)});
            document.blocks.push_back(std::move(table));
        }
    }
    const std::string body = platform::docxBodyXml(document);
    zipDocument(path, body);
    // Reached only once the archive is written: a failure in zipDocument throws first and the rows
    // stay.
    m_results->exec("DELETE FROM data");
    return body;
}

}
