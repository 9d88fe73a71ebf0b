#include "ntfs_image.h"
#include "platform/ascii_case.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// mkntfs lies in /usr/sbin, which a plain user's PATH leaves out.
QString toolPath(const QString& program)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty())
        return found;
    const QString system = QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin"});
    return system.isEmpty() ? program : system;
}

// "" when the tool ran and succeeded, else what it said.
std::string run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(toolPath(program), arguments);
    if (!tool.waitForStarted())
        return program.toStdString() + " cannot be started: " + tool.errorString().toStdString();
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished();
        return program.toStdString() + " did not finish in a minute";
    }
    if (tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return {};
    return program.toStdString() + " failed (exit " + std::to_string(tool.exitCode())
        + "): " + tool.readAll().trimmed().toStdString();
}

QString native(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

bool dosCharacter(char c)
{
    return platform::isAsciiLetterOrDigit(c) || std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// Upper case, without what a DOS name cannot hold (blanks, dots, '+' and the like).
std::string dosPart(const std::string& text)
{
    std::string part;
    for (const char c : text)
        if (dosCharacter(c))
            part += platform::asciiUpper(c);
    return part;
}

}

NtfsImage::NtfsImage(std::uintmax_t size, const std::string& options)
{
    std::string pattern = (fs::temp_directory_path() / "pavorin-ntfs.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        m_refusal = std::string("making a folder for the image: ") + std::strerror(errno);
        return;
    }
    m_home = pattern;
    m_image = m_home / "image";
    m_mount = m_home / "mount";
    std::error_code ec;
    fs::create_directory(m_mount, ec);
    if (!ec)
        std::ofstream(m_image).flush();
    if (!ec)
        fs::resize_file(m_image, size, ec);
    if (ec) {
        m_refusal = "making the image file: " + ec.message();
        return;
    }
    // -F: an image, not a device; -f: no zeroing of what is sparse anyway.
    m_refusal = run("mkntfs", {"-F", "-f", "-q", native(m_image)});
    if (!m_refusal.empty())
        return;
    // As root it mounts directly; as a plain user through ntfs-3g's own setuid
    // mount, on this user's folder.
    QStringList arguments{native(m_image), native(m_mount)};
    if (!options.empty())
        arguments << "-o" << QString::fromStdString(options);
    m_refusal = run("ntfs-3g", arguments);
    m_mounted = m_refusal.empty();
}

NtfsImage::~NtfsImage()
{
    if (m_mounted) {
        // Lazily when a file there is still open: it goes once closed.
        if (geteuid() == 0) {
            if (umount2(m_mount.c_str(), 0) != 0)
                umount2(m_mount.c_str(), MNT_DETACH);
        } else if (!run("fusermount", {"-u", native(m_mount)}).empty()) {
            run("fusermount", {"-u", "-z", native(m_mount)});
        }
    }
    if (m_home.empty())
        return;
    std::error_code ignored;
    fs::remove(m_image, ignored);
    // Never recursively: were the unmount refused, that would walk the mount.
    fs::remove(m_mount, ignored);
    fs::remove(m_home, ignored);
}

std::string giveShortName(const fs::path& file, const std::string& shortName)
{
    if (setxattr(file.c_str(), "system.ntfs_dos_name", shortName.data(), shortName.size(), 0) != 0)
        return "giving " + file.string() + " the short name " + shortName + ": " + std::strerror(errno);
    return {};
}

std::string giveShortNames(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Numbered in name order, so a run gives the same names.
    std::sort(files.begin(), files.end());
    std::map<std::string, int> numbered;   // per start of a short name, the last number given
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        const std::string stem = file.stem().string();
        const std::string extension = file.has_extension() ? file.extension().string().substr(1) : std::string();
        std::string shortName;
        if (stem.size() <= 8 && extension.size() <= 3 && dosPart(stem).size() == stem.size()
            && dosPart(extension).size() == extension.size()) {
            shortName = dosPart(name.substr(0, stem.size())) + (extension.empty() ? "" : "." + dosPart(extension));
            if (shortName == name)
                continue;   // already 8.3: its one name serves for both
        } else {
            const std::string start = dosPart(stem).substr(0, 6);
            shortName = start + "~" + std::to_string(++numbered[start]);
            if (!extension.empty())
                shortName += "." + dosPart(extension).substr(0, 3);
        }
        if (const std::string why = giveShortName(file, shortName); !why.empty())
            return why;
    }
    return {};
}

}
