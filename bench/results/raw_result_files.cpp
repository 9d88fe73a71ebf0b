/*
 * Turns the rows of the sheet table into a text, a CSV and an HTML file in one pass. The
 * constructor opens the three tables, createTables fills them, and writeFiles gathers the head,
 * formats each row once and sends it to three AsideFile objects. Those write under a temporary
 * name, and the final names change only when commit is called on each after the last row.
 */
#include "raw_result_files.h"

#include "raw_sql.h"

#include "catalogue/catalogue_entry.h"
#include "results/export_rows.h"
#include "store/text_encoding.h"
#include "store/text_format.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

// The tables are laid out at this level and writeFiles formats its lines for a club, so the two
// have to change together.
constexpr race::Level kLevel = race::Level::Club;

// A file written aside, synced and renamed when whole, lines encoded and ended CR LF.
class AsideFile {
public:
    AsideFile(std::string path, store::Unmappable unmappable)
        : m_path(std::move(path)), m_aside(m_path + ".part"), m_unmappable(unmappable),
          m_file(std::fopen(m_aside.c_str(), "wb"))
    {
        if (!m_file)
            throw std::runtime_error("cannot write " + m_aside);
    }
    // Without a commit, as when an exception passes through, the file is closed but not renamed:
    // the `.part` file stays and the target keeps its former content.
    ~AsideFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    void line(const std::string& text)
    {
        const std::string bytes = store::windows1252Bytes(text, m_unmappable);
        std::fwrite(bytes.data(), 1, bytes.size(), m_file);
        std::fwrite("\r\n", 1, 2, m_file);
    }
    void lines(const std::vector<std::string>& texts)
    {
        for (const std::string& text : texts)
            line(text);
    }
    // The order is what protects the target: the stdio buffer goes to the system, the system's
    // data to disk, and only then does the name change. A rename before the sync could leave the
    // final name on incomplete data after a power loss.
    void commit()
    {
        std::fflush(m_file);
        ::fsync(::fileno(m_file));
        std::fclose(m_file);
        // Keeps the destructor from closing the file a second time; no line may be written after
        // this.
        m_file = nullptr;
        std::filesystem::rename(m_aside, m_path);
        // The folder's names too: the rename stands only once they are on disk.
        const int folder = ::open(std::filesystem::path(m_path).parent_path().c_str(), O_RDONLY | O_CLOEXEC);
        // If the folder cannot be opened, this last sync is left out and the commit still stands.
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    // The declaration order matters: m_aside is built from m_path, and m_file is opened from
    // m_aside.
    std::string m_path, m_aside;
    store::Unmappable m_unmappable;
    std::FILE* m_file;
};

std::string textOrEmpty(const Statement& st, int column) { return st.isNull(column) ? std::string() : st.text(column); }

}

RawResultFiles::RawResultFiles(const std::string& folder, std::string out) : m_folder(folder), m_out(std::move(out))
{
    // The folders must exist before the databases below are opened in them.
    std::filesystem::create_directories(m_folder);
    std::filesystem::create_directories(m_out);
    m_sheet = std::make_unique<RawFile>(m_folder + "/RaceTemp.db");
    m_fixed = std::make_unique<RawFile>(m_folder + "/FixList.db");
    m_programme = std::make_unique<RawFile>(m_folder + "/RaceMap1.db");
}

void RawResultFiles::createTables(const std::string& organisation, const std::vector<store::FieldValues>& programme,
                                  const std::vector<store::FieldValues>& sheet)
{
    const std::pair<RawFile*, const char*> tables[] = {
        {m_sheet.get(), "RaceTemp"}, {m_fixed.get(), "FixList"}, {m_programme.get(), "RaceMap1"}};
    for (const auto& [file, name] : tables)
        file->create(catalogue::findCatalogueEntry(name)->layoutAt(kLevel));
    m_fixed->insert({{{"OrgName", organisation}}});
    m_programme->insert(programme);
    m_sheet->insert(sheet);
}

std::int64_t RawResultFiles::writeFiles(const std::string& race)
{
    results::ExportHead head;
    head.raceName = race;
    Statement fixed(m_fixed->db(), "SELECT \"OrgName\" FROM data ORDER BY rowid LIMIT 1");
    if (fixed.row())
        head.organisation = fixed.text(0);
    Statement programme(m_programme->db(), "SELECT \"Members\", \"Pigeons\" FROM data WHERE \"RaceName\" = ? "
                                           "ORDER BY \"RaceName\", \"RaceType\" LIMIT 1");
    if (programme.query({race})) {
        head.members = textOrEmpty(programme, 0);
        head.birds = textOrEmpty(programme, 1);
    }
    // A club's lines have no `OrgName` column: it is not read.
    Statement rows(m_sheet->db(),
                   "SELECT \"Position\", \"MemberName\", \"Year\", \"Letters\", \"RingNo\", \"BirdSex\", "
                   "\"BirdsShipped\", \"Distance\", \"ClockVar\", \"BirdClockTime\", \"NightTimeN\", \"Velocity\", "
                   "\"StateNom\", \"ReleaseDateTime\" FROM data ORDER BY rowid");
    // The first row is fetched ahead because the head needs its release time. The loop then starts
    // with this row in hand and steps at its end. An empty sheet still gives three files with head
    // and page end, and 0 is returned.
    bool more = rows.row();
    if (more && !rows.isNull(13))
        head.release = store::formatDateTimeOrDate(rows.real(13));

    const std::string base = m_out + "/" + race;
    AsideFile text(base + ".txt", store::Unmappable::QuestionMark);
    AsideFile csv(base + ".csv", store::Unmappable::QuestionMark);
    AsideFile html(base + ".htm", store::Unmappable::CharacterReference);
    const bool club = true;
    text.lines(results::textHead(head, club));
    csv.lines(results::csvHead(head, club));
    html.lines(results::htmlHead(head, club));
    std::int64_t written = 0;
    for (; more; more = rows.row()) {
        results::ExportSource s;
        s.position = rows.isNull(0) ? 0 : rows.integer(0);
        s.memberName = rows.text(1);
        s.year = rows.text(2);
        s.letters = rows.text(3);
        s.ringNo = rows.text(4);
        s.birdSex = rows.text(5);
        s.birdsShipped = rows.isNull(6) ? 0 : rows.integer(6);
        s.distance = rows.text(7);
        s.clockVar = rows.text(8);
        // A NULL clock time becomes empty text; formatting it as a number would show a time.
        s.clockTime = rows.isNull(9) ? std::string() : store::formatTime(rows.real(9));
        // The sheet carries the to-win text in its `NightTimeN` column.
        s.toWin = rows.text(10);
        s.velocity = rows.text(11);
        s.nomination = rows.text(12);
        const results::ExportRow row = results::prepareExportRow(s);
        text.line(results::textLine(row, club));
        csv.line(results::csvLine(row, club));
        html.lines({"<tr>", results::htmlCells(row, club), "</TR>"});
        ++written;
    }
    html.lines(results::htmlPageEnd());
    // Nothing is renamed until all rows are written. The three renames are separate steps, so a
    // failure at the second leaves the first file already replaced.
    text.commit();
    csv.commit();
    html.commit();
    return written;
}

}
