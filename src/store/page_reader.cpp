/*
 * Reads rows straight from the bytes of a SQLite database file, without opening it through SQLite.
 * The whole file is loaded, the header gives the page size and the free list, and then the pages
 * are scanned by number instead of down from a table's root, so a broken tree above a leaf does
 * not hide its rows. Rows therefore arrive in page order, with nothing to tell which table they
 * belong to. Each cell goes through its payload and its record before it is handed on, and one
 * that does not decode is skipped without ending the scan.
 */
#include "page_reader.h"
#include "big_endian.h"
#include "platform/path_walk.h"
#include "platform/read_all.h"

#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <set>

namespace store {

namespace {

constexpr unsigned char kTableLeaf = 0x0d;

struct Bytes {
    const unsigned char* data;
    std::size_t size;
};

// A SQLite varint at `at` within `end`; moves `at` past it. Nothing when it runs off the end.
std::optional<std::uint64_t> varint(const unsigned char* base, std::size_t& at, std::size_t end)
{
    std::uint64_t v = 0;
    // Eight bytes give seven bits each, high bits first, and a ninth gives all eight, 64 in total.
    // The bytes 0x81 0x00 make 1 * 128 + 0 = 128.
    for (int i = 0; i < 9; ++i) {
        if (at >= end)
            return std::nullopt;
        const unsigned char b = base[at++];
        if (i == 8)
            return (v << 8) | b;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80))
            return v;
    }
    return v;
}

class FileReader {
public:
    explicit FileReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    // Must succeed before readRows, which relies on the sizes and the free list set here.
    bool readHeader()
    {
        // The 16 bytes compared include the zero that ends the text.
        if (m_bytes.size() < 100 || std::memcmp(m_bytes.data(), "SQLite format 3", 16) != 0)
            return false;
        const auto* h = base();
        const std::uint32_t raw = bigEndian16(h + 16);
        // 65536 does not fit the two-byte field, so the format stores it as 1.
        m_pageSize = raw == 1 ? 65536 : raw;
        if (m_pageSize < 512 || m_pageSize > 65536 || (m_pageSize & (m_pageSize - 1)) != 0 || h[20] >= m_pageSize)
            return false;
        m_usable = m_pageSize - h[20];
        // A page cut off at the end of the file is no page.
        m_pages = static_cast<std::uint32_t>(m_bytes.size() / m_pageSize);
        // Needs m_usable and m_pages already set, as they bound what the list may name.
        readFreeList(bigEndian32(h + 32), bigEndian32(h + 36));
        return m_usable >= 480;
    }

    void readRows(const std::function<void(std::int64_t, const std::vector<Value>&)>& take) const
    {
        // Page numbers start at 1. Free pages are left out because they can still hold rows that
        // were deleted.
        for (std::uint32_t page = 1; page <= m_pages; ++page)
            if (!m_free.count(page))
                readLeaf(page, take);
    }

private:
    const unsigned char* base() const { return reinterpret_cast<const unsigned char*>(m_bytes.data()); }
    const unsigned char* page(std::uint32_t number) const { return base() + std::size_t(number - 1) * m_pageSize; }
    bool exists(std::uint32_t number) const { return number >= 1 && number <= m_pages; }

    // Trunk pages and the leaves they list, as far as they look like a free list.
    void readFreeList(std::uint32_t trunk, std::uint32_t count)
    {
        // A trunk holds the next trunk's number, a leaf count, then the leaf numbers, four bytes
        // each: 4096 usable bytes leave room for 1022 leaves. The limit also keeps the reads below
        // inside the page.
        const std::uint32_t perTrunk = m_usable / 4 - 2;
        // A trunk already in the set ends the walk, so a list that loops cannot run for ever.
        while (trunk != 0 && exists(trunk) && !m_free.count(trunk) && m_free.size() < count) {
            const unsigned char* p = page(trunk);
            const std::uint32_t leaves = bigEndian32(p + 4);
            if (leaves > perTrunk)
                return;
            // Gathered apart first, so a trunk naming a page outside the file adds nothing to the
            // set; the trunks taken before it stay.
            std::vector<std::uint32_t> listed;
            for (std::uint32_t i = 0; i < leaves; ++i) {
                const std::uint32_t leaf = bigEndian32(p + 8 + 4 * i);
                if (!exists(leaf))
                    return;
                listed.push_back(leaf);
            }
            m_free.insert(trunk);
            m_free.insert(listed.begin(), listed.end());
            trunk = bigEndian32(p);
        }
    }

    // The cell's whole payload, its overflow pages followed; nothing when they break off.
    std::optional<std::string> payload(const unsigned char* p, std::size_t at, std::uint64_t size) const
    {
        const std::size_t usable = m_usable;
        const std::size_t maxLocal = usable - 35;
        std::size_t local = size;
        if (size > maxLocal) {
            const std::size_t minLocal = (usable - 12) * 32 / 255 - 23;
            // The local part is chosen so that the rest fills whole overflow pages, if that fits.
            // With 4096 usable bytes, maxLocal is 4061 and minLocal 489: a size of 5000 gives k =
            // 489 + 4511 % 4092 = 908, leaving 4092 for exactly one page. A size of 4100 gives k =
            // 4100, too much, so 489 stay local.
            const std::size_t k = minLocal + static_cast<std::size_t>((size - minLocal) % (usable - 4));
            local = k <= maxLocal ? k : minLocal;
        }
        // A payload that spills over is followed by the four-byte number of its first overflow
        // page, which must fit too.
        if (at + local > usable || (local < size && at + local + 4 > usable))
            return std::nullopt;
        std::string out(reinterpret_cast<const char*>(p + at), local);
        if (local == size)
            return out;
        std::uint32_t next = bigEndian32(p + at + local);
        std::set<std::uint32_t> seen;
        while (out.size() < size) {
            // A chain that leaves the file, enters a free page or meets itself again is broken,
            // and the row is given up instead of returned in part.
            if (!exists(next) || m_free.count(next) || !seen.insert(next).second)
                return std::nullopt;
            const unsigned char* o = page(next);
            // Each overflow page starts with the next page's number; the last one may be only
            // partly filled.
            const std::size_t take = std::min<std::size_t>(usable - 4, static_cast<std::size_t>(size - out.size()));
            out.append(reinterpret_cast<const char*>(o + 4), take);
            next = bigEndian32(o);
        }
        return out;
    }

    // A record is a header, holding its own size and one type per column, then the column values
    // in the same order. A value that runs past the end rejects the whole record.
    static std::optional<std::vector<Value>> record(const std::string& bytes)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        std::size_t at = 0;
        const auto headerSize = varint(b, at, bytes.size());
        if (!headerSize || *headerSize > bytes.size() || *headerSize < at)
            return std::nullopt;
        std::vector<std::uint64_t> types;
        while (at < *headerSize) {
            // Bounded by the header, so a type cannot run on into the values.
            const auto type = varint(b, at, static_cast<std::size_t>(*headerSize));
            if (!type)
                return std::nullopt;
            types.push_back(*type);
        }
        std::size_t body = static_cast<std::size_t>(*headerSize);
        std::vector<Value> values;
        for (const std::uint64_t type : types) {
            static constexpr std::size_t intSizes[] = {0, 1, 2, 3, 4, 6, 8};
            if (type == 0) {
                values.emplace_back();
            } else if (type <= 6) {
                const std::size_t n = intSizes[type];
                if (body + n > bytes.size())
                    return std::nullopt;
                // Starting from all ones keeps the sign of short integers: the single byte 0xFE
                // becomes -2.
                std::uint64_t u = (b[body] & 0x80) ? ~std::uint64_t{0} : 0;   // sign-extended
                for (std::size_t i = 0; i < n; ++i)
                    u = (u << 8) | b[body + i];
                values.emplace_back(static_cast<std::int64_t>(u));
                body += n;
            } else if (type == 7) {
                if (body + 8 > bytes.size())
                    return std::nullopt;
                std::uint64_t u = 0;
                for (std::size_t i = 0; i < 8; ++i)
                    u = (u << 8) | b[body + i];
                double d;
                std::memcpy(&d, &u, sizeof d);
                values.emplace_back(d);
                body += 8;
            } else if (type == 8 || type == 9) {
                // Types 8 and 9 are the integers 0 and 1 themselves and take no bytes in the body.
                values.emplace_back(static_cast<std::int64_t>(type - 8));
            } else if (type >= 13 && type % 2 == 1) {
                // Odd types from 13 up are text, with the length in the type: 23 means (23 - 13) /
                // 2 = 5 bytes.
                const std::size_t n = static_cast<std::size_t>((type - 13) / 2);
                if (body + n > bytes.size())
                    return std::nullopt;
                values.emplace_back(std::string(bytes, body, n));
                body += n;
            } else {
                return std::nullopt;   // a blob or a reserved type: no record of ours
            }
        }
        return values;
    }

    void readLeaf(std::uint32_t number, const std::function<void(std::int64_t, const std::vector<Value>&)>& take) const
    {
        const unsigned char* p = page(number);
        // Page 1 begins with the 100-byte file header, yet its cell offsets still count from the
        // start of the page.
        const std::size_t head = number == 1 ? 100 : 0;
        if (p[head] != kTableLeaf)
            return;
        const std::size_t cells = bigEndian16(p + head + 3);
        const std::size_t pointers = head + 8;
        if (pointers + 2 * cells > m_usable)
            return;
        for (std::size_t c = 0; c < cells; ++c) {
            std::size_t at = bigEndian16(p + pointers + 2 * c);
            // A cell cannot begin inside the page header or the pointer array; such an offset
            // costs this cell only.
            if (at < pointers + 2 * cells || at >= m_usable)
                continue;
            // The order is fixed by the format: payload size, row id, payload. Each varint moves
            // `at` on, so it ends at the payload.
            const auto size = varint(p, at, m_usable);
            const auto rowId = varint(p, at, m_usable);
            if (!size || !rowId || *size > (std::uint64_t{1} << 31))
                continue;
            const auto bytes = payload(p, at, *size);
            if (!bytes)
                continue;
            // SQLite stores an INTEGER PRIMARY KEY column as null in the record, so its value is
            // found in the row id alone.
            if (const auto values = record(*bytes))
                take(static_cast<std::int64_t>(*rowId), *values);
        }
    }

    std::string m_bytes;
    // m_usable is the page size less the bytes reserved at each page's end; m_pages counts whole
    // pages only.
    std::uint32_t m_pageSize = 0, m_usable = 0, m_pages = 0;
    std::set<std::uint32_t> m_free;
};

}

// Fails silently: when the file cannot be read or its header is refused, `take` is not called.
// Only this file is read, so rows still in a write-ahead log beside it are not seen.
void readRowPages(const std::string& path,
                  const std::function<void(std::int64_t rowId, const std::vector<Value>& values)>& take)
{
    // Read the one way: no link the rule refuses is followed, and a pipe is not waited on.
    const platform::Opened in = platform::openFile(path, O_RDONLY);
    std::string bytes;
    if (!in.ok() || !platform::readAll(in.fd.get(), bytes))
        return;
    FileReader reader(std::move(bytes));
    if (reader.readHeader())
        reader.readRows(take);
}

}
