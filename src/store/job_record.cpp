// The session extension's interface is declared only on request.
#define SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include "job_record.h"

#include "errors.h"
#include "job_unit.h"
#include "platform/disk_sync.h"
#include "table_file.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

constexpr char kMagic[] = "PVJOB2\n";
constexpr const char* kPrefix = ".job-";
constexpr const char* kSuffix = ".unit";
constexpr const char* kUnnamed = ".unit.new";   // written, not yet synced and named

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

// Reads what putNumber and putText wrote; none once the bytes run out.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;

    std::optional<std::uint64_t> number()
    {
        if (bytes.size() - at < 8)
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
        if (!size || bytes.size() - at < *size)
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

std::string readAll(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

struct ReadRecord {
    std::string job, id, commitPoint;
    std::vector<FileChanges> files;
};

std::string inFolder(const std::string& folder, const std::string& stored)
{
    const fs::path file(stored);
    return stored.empty() || file.is_absolute() ? stored : (fs::path(folder) / file).string();
}

std::optional<ReadRecord> parse(const std::string& bytes, const std::string& folder)
{
    if (bytes.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return std::nullopt;
    Reader in{bytes, sizeof kMagic - 1};
    ReadRecord record;
    const auto job = in.text();
    const auto id = in.text();
    const auto commitPoint = in.text();
    const auto count = in.number();
    if (!job || !id || !commitPoint || !count)
        return std::nullopt;
    record.job = *job;
    record.id = *id;
    record.commitPoint = inFolder(folder, *commitPoint);
    for (std::uint64_t i = 0; i < *count; ++i) {
        auto path = in.text();
        auto changes = in.text();
        if (!path || !changes)
            return std::nullopt;
        record.files.push_back({inFolder(folder, *path), std::move(*changes)});
    }
    return record;
}

int passOver(void*, int, sqlite3_changeset_iter*)
{
    return SQLITE_CHANGESET_OMIT;
}

// The file of a unit open, none when it is gone.
std::shared_ptr<TableFile> unitFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return nullptr;
    try {
        return TableFile::acquire(path);
    } catch (const EngineError&) {
        // Killed between its commit to a log begun anew and the log's mark: the log
        // holds that commit alone, and setting it aside has already undone it. The
        // next opening reads the file.
        return TableFile::acquire(path);
    }
}

// Whether the unit's last commit happened.
bool finished(const ReadRecord& record)
{
    const auto table = unitFile(record.commitPoint);
    if (!table)
        return false;
    Statement st(table->db(), "SELECT v FROM meta WHERE k = ?", tableLabel(table->path()));
    st.bind(1, std::string(commitKey));
    return st.step() && std::get<std::string>(st.column(0, FieldType::String)) == record.id;
}

}

void undoChanges(const FileChanges& file)
{
    const auto table = unitFile(file.path);
    if (!table)
        return;   // a file deleted since has nothing left to put back
    int size = 0;
    void* inverse = nullptr;
    if (sqlite3changeset_invert(static_cast<int>(file.changes.size()), file.changes.data(), &size, &inverse)
        != SQLITE_OK)
        table->fail("Cannot read the changes of an unfinished job");
    const int rc = sqlite3changeset_apply(table->db(), size, inverse, nullptr, passOver, nullptr);
    sqlite3_free(inverse);
    table->bumpGeneration();
    if (rc != SQLITE_OK)
        table->failSqlite("Cannot put back the changes of an unfinished job");
}

JobRecord::JobRecord(const std::string& folder, const std::string& job, const std::string& commitPoint,
                     const std::vector<FileChanges>& files)
    : m_files(files)
{
    static std::atomic<unsigned> count{0};
    // Told apart from every other record, this program's earlier ones and another
    // program's of the same process number alike.
    m_id = std::to_string(getpid()) + "-" + std::to_string(++count) + "-"
        + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    const std::string base = (fs::path(folder) / (kPrefix + m_id)).string();
    m_path = base + kSuffix;
    const std::string unnamed = base + kUnnamed;
    std::string bytes(kMagic);
    putText(bytes, job);
    putText(bytes, m_id);
    putText(bytes, storedPath(folder, commitPoint));
    putNumber(bytes, files.size());
    for (const auto& file : files) {
        putText(bytes, storedPath(folder, file.path));
        putText(bytes, file.changes);
    }
    const auto failed = [&](const char* what) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        ::unlink(unnamed.c_str());
        throw EngineError(std::string(what) + " the record of a job: " + std::strerror(errno) + ".\nFile: " + m_path);
    };
    m_fd = ::open(unnamed.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0)
        failed("Cannot create");
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0)
            failed("Cannot write");
        at += static_cast<size_t>(n);
    }
    if (::fsync(m_fd) != 0)
        failed("Cannot write");
    if (::rename(unnamed.c_str(), m_path.c_str()) != 0)
        failed("Cannot name");
    // The name must be on disk too before any file commits.
    platform::syncToDisk(folder.empty() ? std::string(".") : folder);
}

JobRecord::~JobRecord()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void JobRecord::remove()
{
    // Removed while still locked: nobody can take it for a dead job's in between.
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

void JobRecord::putBack() const
{
    for (const auto& file : m_files)
        undoChanges(file);
}

std::vector<std::string> putBackUnfinishedJobs(const std::string& folder)
{
    std::vector<std::string> undone;
    std::error_code ec;
    std::vector<fs::path> records;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kPrefix, 0) == 0 && (name.ends_with(kSuffix) || name.ends_with(kUnnamed)))
            records.push_back(entry.path());
    }
    for (const auto& path : records) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // Locked: the job is still running in another program.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        // Never named, so nothing of its job committed.
        if (path.filename().string().ends_with(kUnnamed)) {
            ::unlink(path.c_str());
            ::close(fd);
            continue;
        }
        const auto record = parse(readAll(fd), folder);
        if (!record) {
            ::close(fd);
            throw EngineError("The record of an unfinished job cannot be read.\nFile: " + path.string());
        }
        bool done = false;
        try {
            done = finished(*record);
            if (!done)
                for (const auto& file : record->files)
                    undoChanges(file);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::unlink(path.c_str());
        ::close(fd);
        if (!done)
            undone.push_back(record->job);
    }
    return undone;
}

}
