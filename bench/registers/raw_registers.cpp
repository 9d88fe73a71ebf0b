#include "raw_registers.h"

#include "registers/distance.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <unordered_set>
#include <variant>

namespace bench {

namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

const char* sqlType(store::FieldType type)
{
    switch (type) {
    case store::FieldType::String: return "TEXT";
    case store::FieldType::Integer: return "INTEGER";
    default: return "REAL";
    }
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int at, const store::Value& v)
    {
        if (const auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(m_st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(m_st, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(m_st, at, *d);
        else
            sqlite3_bind_null(m_st, at);
    }
    bool row()
    {
        const int rc = sqlite3_step(m_st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return rc == SQLITE_ROW;
    }
    void done()
    {
        row();
        sqlite3_reset(m_st);
    }
    void reset() { sqlite3_reset(m_st); }
    std::string text(int column) const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, column));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(m_st, column))) : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(m_st, column); }
    double real(int column) const { return sqlite3_column_double(m_st, column); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

std::string pairKey(const std::string& memNo, const std::string& station) { return memNo + '\n' + station; }

struct Point {
    std::string name;
    registers::Coordinates at;
};

// The named points of a table whose latitude degrees are not 0, in key order; the
// six co-ordinate columns follow the name.
std::vector<Point> points(const std::string& path, const std::string& select)
{
    std::vector<Point> found;
    RawFile file(path);
    Statement st(file.db(), select);
    while (st.row()) {
        Point p{st.text(0), {{static_cast<int>(st.integer(1)), static_cast<int>(st.integer(2)), st.real(3)},
                             {static_cast<int>(st.integer(4)), static_cast<int>(st.integer(5)), st.real(6)}}};
        if (p.at.hasCoordinates())
            found.push_back(p);
    }
    return found;
}

const char* const loftSelect = "SELECT \"MemNo\", \"Latitude1\", \"Latitude2\", \"Latitude3\", \"Longitude1\", "
                               "\"Longitude2\", \"Longitude3\" FROM data ORDER BY \"MemNo\"";
const char* const stationSelect = "SELECT \"RaceName\", \"Lat1\", \"Lat2\", \"Lat3\", \"Long1\", \"Long2\", "
                                  "\"Long3\" FROM data ORDER BY \"RaceName\"";

// One keyed update of a distance row; true when the row is there.
bool updateDistance(Statement& update, sqlite3* db, double distance, const std::string& memNo,
                    const std::string& station)
{
    update.bind(1, distance);
    update.bind(2, memNo);
    update.bind(3, station);
    update.done();
    return sqlite3_changes(db) > 0;
}

}

RawFile::RawFile(const std::string& path)
{
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
}

RawFile::~RawFile() { sqlite3_close(m_db); }

void RawFile::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

void RawFile::create(const store::TableDef& def)
{
    std::string sql = "CREATE TABLE data (";
    for (const auto& f : def.fields)
        sql += quoted(f.name) + " " + sqlType(f.type) + ", ";
    std::string key;
    for (const auto& name : store::splitFieldList(def.primaryKey()->fields))
        key += (key.empty() ? "" : ", ") + quoted(name);
    exec(sql + "PRIMARY KEY (" + key + "))");
    for (const auto& ix : def.indexes) {
        if (ix.primary)
            continue;
        std::string columns;
        for (const auto& name : store::splitFieldList(ix.fields)) {
            const int f = def.fieldIndex(name);
            columns += (columns.empty() ? "" : ", ") + quoted(def.fields[static_cast<std::size_t>(f)].name);
            if (ix.caseInsensitive && def.fields[static_cast<std::size_t>(f)].type == store::FieldType::String)
                columns += " COLLATE NOCASE";
            if (ix.descending)
                columns += " DESC";
        }
        exec(std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + quoted(ix.name) + " ON data ("
             + columns + ")");
    }
}

void RawFile::insert(const std::vector<std::vector<std::pair<std::string, store::Value>>>& rows)
{
    exec("BEGIN");
    for (const auto& row : rows) {
        std::string fields, marks;
        for (const auto& [field, value] : row) {
            fields += (fields.empty() ? "" : ", ") + quoted(field);
            marks += marks.empty() ? "?" : ", ?";
        }
        Statement st(m_db, "INSERT INTO data (" + fields + ") VALUES (" + marks + ")");
        int at = 1;
        for (const auto& [field, value] : row)
            st.bind(at++, value);
        st.done();
    }
    exec("COMMIT");
}

int RawRegisters::completeDistances() const
{
    struct Member {
        std::string memNo, name, club;
    };
    std::vector<std::string> stations;
    {
        RawFile file(path("DistPoint"));
        Statement st(file.db(), "SELECT \"RaceName\" FROM data ORDER BY \"RaceName\"");
        while (st.row())
            stations.push_back(st.text(0));
    }
    std::vector<Member> members;
    {
        RawFile file(path("MembersList1"));
        Statement st(file.db(), "SELECT \"MemNo\", \"MemberName\", \"OrgName\" FROM data ORDER BY \"MemNo\"");
        while (st.row())
            members.push_back({st.text(0), st.text(1), st.text(2)});
    }
    RawFile file(path("DistanceRecord"));
    std::unordered_set<std::string> present;
    {
        Statement st(file.db(), "SELECT \"MemNo\", \"RaceName\" FROM data ORDER BY \"MemNo\", \"RaceName\"");
        while (st.row())
            present.insert(pairKey(st.text(0), st.text(1)));
    }
    int appended = 0;
    file.exec("BEGIN");
    Statement insert(file.db(), "INSERT INTO data (\"MemNo\", \"RaceName\", \"MemberName\", \"OrgName\") "
                                "VALUES (?, ?, ?, ?)");
    for (const auto& m : members)
        for (const auto& station : stations) {
            if (present.count(pairKey(m.memNo, station)))
                continue;
            insert.bind(1, m.memNo);
            insert.bind(2, station);
            insert.bind(3, m.name);
            insert.bind(4, m.club);
            insert.done();
            ++appended;
        }
    file.exec("COMMIT");
    return appended;
}

int RawRegisters::purgeDistances(const std::string& field) const
{
    RawFile file(path("DistanceRecord"));
    file.exec("BEGIN IMMEDIATE");
    std::vector<std::int64_t> rows;
    {
        Statement st(file.db(), "SELECT rowid FROM data WHERE " + quoted(field) + " = ''");
        while (st.row())
            rows.push_back(st.integer(0));
    }
    Statement remove(file.db(), "DELETE FROM data WHERE rowid = ?");
    for (const auto row : rows) {
        remove.bind(1, row);
        remove.done();
    }
    file.exec("COMMIT");
    return static_cast<int>(rows.size());
}

int RawRegisters::changeMember(const std::string& oldNo, const std::string& newNo, const std::string& newName) const
{
    std::vector<std::string> tables;
    {
        RawFile programme(path("RaceMap1"));
        Statement st(programme.db(), "SELECT \"RaceName\" FROM data WHERE \"Flown\" = 'Y' ORDER BY \"RaceName\"");
        while (st.row())
            if (std::filesystem::exists(path(st.text(0))))
                tables.push_back(st.text(0));
    }
    for (const char* table : {"BirdRegister", "DistanceRecord", "MainPointsRecord1", "SchemeMembers"})
        tables.emplace_back(table);

    int changed = 0;
    for (const auto& table : tables) {
        RawFile file(path(table));
        file.exec("BEGIN IMMEDIATE");
        std::vector<std::int64_t> rows;
        {
            Statement st(file.db(), "SELECT rowid FROM data WHERE \"MemNo\" = ?");
            st.bind(1, oldNo);
            while (st.row())
                rows.push_back(st.integer(0));
        }
        Statement update(file.db(), "UPDATE data SET \"MemNo\" = ?, \"MemberName\" = ? WHERE rowid = ?");
        for (const auto row : rows) {
            update.bind(1, newNo);
            update.bind(2, newName);
            update.bind(3, row);
            update.done();
            ++changed;
        }
        file.exec("COMMIT");
    }
    return changed;
}

int RawRegisters::coordinateDistances(const std::string& formula) const
{
    const auto lofts = points(path("MembersList1"), loftSelect);
    const auto stations = points(path("DistPoint"), stationSelect);
    RawFile file(path("DistanceRecord"));
    file.exec("BEGIN IMMEDIATE");
    Statement update(file.db(), "UPDATE data SET \"Distance\" = ? WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
    int updated = 0;
    for (const auto& loft : lofts)
        for (const auto& station : stations) {
            const auto distance = registers::storedDistance(formula, "Km", loft.at, station.at);
            if (distance && updateDistance(update, file.db(), *distance, loft.name, station.name))
                ++updated;
        }
    file.exec("COMMIT");
    return updated;
}

int RawRegisters::breakPointDistances(const std::string& formula) const
{
    std::vector<Point> breakPoint = points(path("BreakPoint"), stationSelect + std::string(" LIMIT 1"));
    if (breakPoint.empty())
        return 0;
    const registers::Coordinates& via = breakPoint.front().at;
    const auto stations = points(path("DistPoint"), stationSelect);
    const auto lofts = points(path("MembersList1"), loftSelect);
    int updated = 0;

    RawFile stationFile(path("DistPoint"));
    stationFile.exec("BEGIN IMMEDIATE");
    std::vector<std::pair<std::string, double>> breakDistances;
    {
        Statement update(stationFile.db(), "UPDATE data SET \"BreakDistance\" = ? WHERE \"RaceName\" = ?");
        for (const auto& station : stations) {
            const auto distance = registers::storedDistance(formula, "Km", via, station.at);
            if (!distance)
                continue;
            update.bind(1, *distance);
            update.bind(2, station.name);
            update.done();
            breakDistances.emplace_back(station.name, *distance);
            ++updated;
        }
    }

    RawFile distanceFile(path("DistanceRecord"));
    distanceFile.exec("BEGIN IMMEDIATE");
    {
        Statement update(distanceFile.db(),
                         "UPDATE data SET \"Distance\" = ? WHERE \"MemNo\" = ? AND \"RaceName\" = ?");
        for (const auto& loft : lofts) {
            const auto leg = registers::storedDistance(formula, "Km", loft.at, via);
            if (!leg)
                continue;
            for (const auto& [station, breakDistance] : breakDistances)
                if (updateDistance(update, distanceFile.db(), registers::BreakPointDistance(breakDistance, *leg),
                                   loft.name, station))
                    ++updated;
        }
    }
    distanceFile.exec("COMMIT");
    stationFile.exec("COMMIT");
    return updated;
}

}
