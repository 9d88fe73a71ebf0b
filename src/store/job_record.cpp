#include "job_record.h"

#include "disk_fault_counter.h"
#include "write_failures.h"
#include "errors.h"
#include "file_system_calls.h"
#include "job_put_back.h"
#include "table_file.h"
#include "platform/held_entries.h"
#include "platform/new_file_mode.h"
#include "platform/path_walk.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

constexpr char kMagic[] = "PVJOB3\n";
constexpr char kEarlierMagic[] = "PVJOB2\n";
constexpr const char* kPrefix = ".job-";
constexpr const char* kSuffix = ".unit";
constexpr const char* kUnnamed = ".unit.new";   // written, not yet synced and named
constexpr const char* kMarkPrefix = "unit:";
// Records keep a folder of their own, so that the look before each job lists a
// folder that is nearly always empty, not every table file.
constexpr const char* kRecordsFolder = ".jobs";

void putNumber(std::string& out, std::uint64_t n)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

void putText(std::string& out, const std::string& text)
{
    putNumber(out, text.size());
    out += text;
}

// FNV-1a: a record damaged anywhere, or cut short, no longer sums to the
// checksum it ends with.
std::uint64_t checksum(const char* bytes, std::size_t size)
{
    std::uint64_t sum = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        sum = (sum ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return sum;
}

// Reads what putNumber and putText wrote; none once the bytes run out.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
    std::size_t end = bytes.size();

    std::optional<std::uint64_t> number()
    {
        if (end - at < 8)
            return std::nullopt;
        std::uint64_t n = 0;
        for (int i = 0; i < 8; ++i)
            n |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        at += 8;
        return n;
    }
    std::optional<std::string> text()
    {
        const auto size = number();
        if (!size || end - at < *size)
            return std::nullopt;
        std::string out = bytes.substr(at, *size);
        at += *size;
        return out;
    }
};

// A file in the record's own folder is kept by its name alone, so the record
// holds wherever the folder is reached from.
std::string storedPath(const std::string& folder, const std::string& path)
{
    std::error_code ec;
    const fs::path file = fs::absolute(path, ec);
    if (!ec && file.parent_path() == fs::absolute(folder, ec).lexically_normal())
        return file.filename().string();
    return file.string();
}

std::string inFolder(const std::string& folder, const std::string& stored)
{
    const fs::path file(stored);
    return stored.empty() || file.is_absolute() ? stored : (fs::path(folder) / file).string();
}

std::string recordName(const std::string& id)
{
    return kPrefix + id + kSuffix;
}

}

std::string markKey(const std::string& id)
{
    return kMarkPrefix + id;
}

bool holdsMark(TableFile& file, const std::string& id)
{
    Statement& st = file.prepare("SELECT 1 FROM meta WHERE k = ?");
    st.bind(1, markKey(id));
    const bool held = st.step();
    st.reset();
    return held;
}

void dropMark(TableFile& file, const std::string& id)
{
    Statement& st = file.prepare("DELETE FROM meta WHERE k = ?");
    st.bind(1, markKey(id));
    st.step();
}

std::string recordsFolder(const std::string& folder)
{
    return (fs::path(folder) / kRecordsFolder).string();
}

std::string RecordEntry::path() const
{
    return (fs::path(folderPath) / name).string();
}

RecordFiles recordFiles(const std::string& folder, bool earlierPlaceToo)
{
    RecordFiles found;
    // Reached through the walk: a folder behind a link the rule refuses is named, never read.
    const auto refuse = [](const platform::Opened& held) {
        if (!held.ok() && !held.refusal.empty())
            throw EngineError(held.refusal);
    };
    platform::Opened organisation = platform::openFolder(folder.empty() ? std::string(".") : folder);
    refuse(organisation);
    if (!organisation.ok())
        return found;
    platform::Opened records = platform::openFolderEntry(organisation.fd.get(), organisation.realPath, kRecordsFolder);
    refuse(records);
    found.organisation = std::move(organisation.fd);
    found.organisationPath = organisation.realPath;
    found.records = std::move(records.fd);
    const auto look = [&](const platform::HeldFd& in, const std::string& inPath) {
        if (!in.valid())
            return;
        for (const auto& name : platform::heldFolderEntries(in.get()))
            if (name.rfind(kPrefix, 0) == 0 && (name.ends_with(kSuffix) || name.ends_with(kUnnamed)))
                found.entries.push_back({in.get(), inPath, name});
    };
    look(found.records, records.realPath);
    if (earlierPlaceToo)
        look(found.organisation, found.organisationPath);
    return found;
}

bool isUnnamedRecord(const std::string& name)
{
    return name.ends_with(kUnnamed);
}

std::string damagedRecordName(const std::string& recordName)
{
    std::string id = recordName.substr(std::strlen(kPrefix));
    id.resize(id.size() - std::strlen(kSuffix));
    return "Damaged record of an unfinished job " + id + ".unit";
}

RecordReading readRecord(const std::string& bytes, const std::string& folder)
{
    RecordReading reading;
    // A record of an earlier version shares one commit key among units, so which
    // of its files committed cannot be told: it is read for its job's name alone.
    const bool earlier = bytes.compare(0, sizeof kEarlierMagic - 1, kEarlierMagic) == 0;
    if (!earlier && bytes.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return reading;
    Reader in{bytes, sizeof kMagic - 1};
    bool summed = false;
    if (!earlier && bytes.size() >= sizeof kMagic - 1 + 8) {
        in.end = bytes.size() - 8;
        Reader tail{bytes, in.end};
        summed = tail.number() == checksum(bytes.data(), in.end);
    }
    const auto job = in.text();
    if (!job)
        return reading;
    reading.job = *job;
    if (earlier)
        return reading;
    const auto id = in.text();
    const auto written = in.number();
    const auto commitPoint = in.text();
    const auto count = in.number();
    if (!id || !written || !commitPoint || !count)
        return reading;
    ReadRecord record{*job, *id, inFolder(folder, *commitPoint), *written, {}};
    reading.files.push_back(record.commitPoint);
    reading.finished = record;
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto path = in.text();
        if (!path)
            return reading;
        reading.files.push_back(inFolder(folder, *path));
        auto changes = in.text();
        if (!changes)
            return reading;
        record.files.push_back({reading.files.back(), std::move(*changes)});
    }
    if (summed && in.at == in.end)
        reading.whole = std::move(record);
    return reading;
}

JobRecord::JobRecord(const std::string& folder, const std::string& job, const std::string& commitPoint,
                     const std::vector<FileChanges>& files)
    : m_folder(folder.empty() ? std::string(".") : folder), m_files(files)
{
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Told apart from every other record, this program's earlier ones and another
    // program's of the same process number alike.
    m_id = std::to_string(getpid()) + "-" + std::to_string(++count) + "-" + std::to_string(now);
    const std::string records = recordsFolder(m_folder);
    m_name = recordName(m_id);
    m_path = (fs::path(records) / m_name).string();
    const std::string unnamedName = m_name.substr(0, m_name.size() - std::strlen(kSuffix)) + kUnnamed;
    bool made = false, named = false;
    // The cause is taken before the clearing up, whose calls may change it.
    const auto failed = [&](const std::string& what, int cause) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        std::error_code ignored;
        if (made)
            platform::removeFrom(m_records.get(), unnamedName, ignored);
            // Nothing has committed yet: a record left named would only be put back for nothing.
        if (named)
            platform::removeFrom(m_records.get(), m_name, ignored);
        if (isDiskFullErrno(cause))
            throw DiskFull(diskFullText(m_folder) + ".\n" + what + " the record of a job.\nFile: " + m_path);
        throw EngineError(what + " the record of a job: " + std::strerror(cause) + ".\nFile: " + m_path);
    };
    // Everything from here is reached from the organisation's folder held once:
    // a records' folder another member swapped for a link takes no record of ours.
    platform::Opened organisation = platform::openFolder(m_folder);
    if (!organisation.ok() && !organisation.refusal.empty())
        throw EngineError(organisation.refusal + "\nFile: " + m_path);
    if (!organisation.ok())
        failed("Cannot create the folder " + records + " for", organisation.error);
    std::error_code folderMade;
    if (createNewFolder(organisation.fd.get(), organisation.realPath, kRecordsFolder, folderMade)) {
        if (!syncHeld(organisation.fd.get()))
            failed("Cannot put on disk the folder " + records + " for", errno);
    } else if (folderMade) {
        failed("Cannot create the folder " + records + " for", folderMade.value());
    }
    platform::Opened held = platform::openFolderEntry(organisation.fd.get(), organisation.realPath, kRecordsFolder);
    if (!held.ok() && !held.refusal.empty())
        throw EngineError(held.refusal + "\nFile: " + m_path);
    if (!held.ok())
        failed("Cannot open the folder " + records + " for", held.error);
    m_records = std::move(held.fd);
    const std::string recordsReal = held.realPath;
    std::string bytes(kMagic);
    putText(bytes, job);
    putText(bytes, m_id);
    putNumber(bytes, static_cast<std::uint64_t>(now));
    putText(bytes, storedPath(m_folder, commitPoint));
    putNumber(bytes, files.size());
    for (const auto& file : files) {
        putText(bytes, storedPath(m_folder, file.path));
        putText(bytes, file.changes);
    }
    putNumber(bytes, checksum(bytes.data(), bytes.size()));
    // Another member of the folder's group puts back or removes what a killed run left.
    std::error_code notMade;
    m_fd = platform::makeFileIn(m_records.get(), unnamedName, O_WRONLY, platform::kNewFileMode, notMade).release();
    if (m_fd < 0)
        failed("Cannot create", notMade.value());
    made = true;
    if (::flock(m_fd, LOCK_EX) != 0)
        failed("Cannot create", errno);
    if (const std::error_code shared = platform::shareNewEntry(m_fd, recordsReal))
        failed("Cannot create", shared.value());
    for (std::size_t at = 0; at < bytes.size();) {
        if (diskOperationFails())
            failed("Cannot write", ENOSPC);
        const ssize_t n = ::write(m_fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            failed("Cannot write", n < 0 ? errno : ENOSPC);
        at += static_cast<size_t>(n);
    }
    if (diskOperationFails())
        failed("Cannot write", ENOSPC);
    if (::fsync(m_fd) != 0)
        failed("Cannot write", errno);
    if (diskOperationFails())
        failed("Cannot name", ENOSPC);
    std::error_code renamed;
    platform::renameIn(m_records.get(), unnamedName, m_records.get(), m_name, renamed);
    if (renamed)
        failed("Cannot name", renamed.value());
    named = true;
    // The name must be on disk too before any file commits.
    if (!syncHeld(m_records.get()))
        failed("Cannot write", errno);
}

JobRecord::~JobRecord()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void JobRecord::markCommit(TableFile& file) const
{
    std::vector<std::string> gone;
    {
        Statement& st = file.prepare("SELECT k FROM meta WHERE k > ? AND k < ?");
        st.bind(1, std::string(kMarkPrefix));
        st.bind(2, std::string("unit;"));
        std::error_code ec;
        while (st.step()) {
            const std::string id = std::get<std::string>(st.column(0, FieldType::String)).substr(std::strlen(kMarkPrefix));
            // Only a record surely gone: a mark dropped while its job could still
            // be put back would leave that file out of the put-back.
            if (id != m_id && !platform::entryIn(m_records.get(), recordName(id), ec) && !ec)
                gone.push_back(id);
        }
    }
    for (const auto& id : gone)
        dropMark(file, id);
    Statement& mark = file.prepare("INSERT OR REPLACE INTO meta(k, v) VALUES(?, '')");
    mark.bind(1, markKey(m_id));
    mark.step();
}

void JobRecord::remove()
{
    // Removed while still locked: nobody can take it for a dead job's in between.
    std::error_code ignored;
    if (m_records.valid())
        platform::removeFrom(m_records.get(), m_name, ignored);
    ::close(m_fd);
    m_fd = -1;
}

void JobRecord::putBack() const
{
    PutBackReport report;
    for (const auto& file : m_files)
        undoCommittedChanges(file, m_id, report);
}

}
