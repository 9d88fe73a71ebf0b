/*
 * Gathers encoded lines in memory, passes them on in blocks, and replaces the target only in
 * `commit`. Any step that fails throws through `fail`.
 */
#include "replacing_file.h"

#include "store/write_failures.h"

namespace results {

namespace {

// Lines go to the disk in blocks of this many bytes, not one call a line.
constexpr std::size_t kBlock = 64 * 1024;

}

ReplacingFile::ReplacingFile(std::string path, store::Unmappable unmappable)
    : m_file(std::move(path)), m_unmappable(unmappable)
{
    if (!m_file.ok())
        fail();
}

void ReplacingFile::fail()
{
    const std::error_code& ec = m_file.error();
    throw FileWriteError(store::fileWriteFailure(path(), ec, "Cannot write the file " + path()));
}

void ReplacingFile::writePending()
{
    if (!m_file.write(m_pending.data(), m_pending.size()))
        fail();
    m_pending.clear();
}

void ReplacingFile::writeLine(const std::string& text)
{
    m_pending += store::windows1252Bytes(text, m_unmappable);
    m_pending += "\r\n";
    // Tested after a whole line is added, so a block may exceed 64 KiB.
    if (m_pending.size() >= kBlock)
        writePending();
}

void ReplacingFile::writeLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        writeLine(line);
}

void ReplacingFile::commit()
{
    // Writes the remainder that never filled a block; without it the file would lose its last
    // lines.
    writePending();
    if (!m_file.finish() || !m_file.putInPlace())
        fail();
}

}
