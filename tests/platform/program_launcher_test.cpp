// The desktop's launcher: a missing item is said to be missing, a file that cannot
// be run fails, and a program gets each argument exactly as given, quotes and
// shell characters included, since no shell ever reads them. A link goes on only
// with a scheme in front. A document or a link counts as opened only when the
// desktop's opener does not answer that nothing took it.
#include "platform/program_launcher.h"
#include "stand_in_opener.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>

namespace platform {
// Failures name the result rather than dump its bytes.
void PrintTo(LaunchResult result, std::ostream* out)
{
    static const char* const names[] = {"Started", "Missing", "Failed", "Refused"};
    *out << names[static_cast<int>(result)];
}
void PrintTo(const Launch& launch, std::ostream* out)
{
    PrintTo(launch.result, out);
    if (!launch.refusal.empty())
        *out << " (" << launch.refusal << ")";
}
}

namespace {

namespace fs = std::filesystem;

TEST(ProgramLauncher, MissingItem)
{
    testsupport::TempFolder folder;
    platform::DesktopLauncher launcher;
    EXPECT_EQ(launcher.open((folder / "Topcom.exe").string(), {"\"1\""}, platform::ShowMode::Normal),
              platform::LaunchResult::Missing);
}

TEST(ProgramLauncher, ArgumentsReachTheProgramAsGiven)
{
    testsupport::TempFolder folder;
    const fs::path program = folder / "record args";
    const fs::path out = folder / "args.out";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
               << out.string() << ".tmp' && mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(program, fs::perms::owner_all);

    platform::DesktopLauncher launcher;
    ASSERT_EQ(launcher.open(program.string(), {"\"3\"", "two words", "$(touch gone); `x`"}, platform::ShowMode::Maximised),
              platform::LaunchResult::Started);
    // The program runs on its own; wait a while for what it writes.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(out));
    std::stringstream written;
    written << std::ifstream(out).rdbuf();
    EXPECT_EQ(written.str(), "\"3\"\ntwo words\n$(touch gone); `x`\n");
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

// A program starts only where nobody but this user or root could have put it
// or changed it: the file and each folder above it this user's or root's and
// writable by nobody else (a sticky folder counts as nobody else's). Whatever
// is refused is not run, and the refusal names the file and the way out.
TEST(ProgramLauncher, AProgramOthersCouldHavePutOrChangedIsNotStarted)
{
    struct Case {
        const char* what;
        mode_t folderMode, fileMode;
        bool linked;               // started through this user's own link beside the folder
        std::string told;          // "" when it runs
    };
    const Case cases[] = {
        {"this user's, in a folder of this user's", 0755, 0755, false, ""},
        {"through this user's own link", 0755, 0700, true, ""},
        {"in a sticky folder others may write", 01777, 0755, false, ""},
        {"the file others may write", 0755, 0775, false, "others may change it (0775). Take their write away"},
        {"the file anyone may write", 0755, 0757, false, "others may change it (0757)"},
        {"in a folder others may write", 0775, 0755, false, "which others may write (0775)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder base;
        const fs::path folder = base / "Tipes";
        const fs::path marker = base / "ran";
        fs::create_directory(folder);
        std::ofstream(folder / "TBNdos.exe") << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
        ::chmod((folder / "TBNdos.exe").c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        fs::path item = folder / "TBNdos.exe";
        if (c.linked) {
            fs::create_symlink(item, base / "program");
            item = base / "program";
        }
        platform::DesktopLauncher launcher;
        const platform::Launch launched = launcher.open(item.string(), {}, platform::ShowMode::Normal);
        if (c.told.empty()) {
            EXPECT_EQ(launched, platform::LaunchResult::Started);
            for (int i = 0; i < 500 && !fs::exists(marker); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(fs::exists(marker));
            continue;
        }
        EXPECT_EQ(launched, platform::LaunchResult::Refused);
        EXPECT_EQ(launched.refusal.rfind("The program " + item.string() + " was not started: ", 0), 0u)
            << launched.refusal;
        EXPECT_NE(launched.refusal.find(c.told), std::string::npos) << launched.refusal;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(fs::exists(marker));
    }
}

TEST(ProgramLauncher, AProgramThatCannotBeStartedFails)
{
    testsupport::TempFolder folder;
    const fs::path program = folder / "not a program";
    std::ofstream(program) << "\x7f" "ELF but nothing runnable";
    fs::permissions(program, fs::perms::owner_all);
    platform::DesktopLauncher launcher;
    EXPECT_EQ(launcher.open(program.string(), {}, platform::ShowMode::Normal), platform::LaunchResult::Failed);
}

// No child of ours is left, running or finished and unreaped.
bool noChildLeft()
{
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(ProgramLauncher, TheOpenersAnswerDecidesForADocumentAndALinkButNotForAProgram)
{
    using Answer = testsupport::StandInOpener::Answer;
    using platform::LaunchResult;
    struct Case { const char* what; Answer answer; LaunchResult want; };
    const Case cases[] = {
        {"no program for it", Answer::NoProgram, LaunchResult::Failed},
        {"the action failed", Answer::ActionFailed, LaunchResult::Failed},
        {"runs on", Answer::KeepsRunning, LaunchResult::Started},
    };
    testsupport::TempFolder folder;
    const std::string document = (folder / "Race Results.docx").string();
    std::ofstream(document) << "document";
    const std::string link = "mailto:club@example.org?Subject=a%20b";
    platform::DesktopLauncher launcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::StandInOpener opener(c.answer);
        EXPECT_EQ(launcher.open(document, {}, platform::ShowMode::Normal), c.want);
        EXPECT_EQ(opener.takeHanded(), document);
        EXPECT_EQ(launcher.openUrl(link), c.want);
        EXPECT_EQ(opener.takeHanded(), link);
        EXPECT_TRUE(noChildLeft());
    }

    // A program runs on its own: its exit status is not awaited, even a prompt 3.
    const fs::path program = folder / "ends badly";
    std::ofstream(program) << "#!/bin/sh\nexit 3\n";
    fs::permissions(program, fs::perms::owner_all);
    testsupport::StandInOpener opener(Answer::NoProgram);
    EXPECT_EQ(launcher.open(program.string(), {}, platform::ShowMode::Normal), LaunchResult::Started);
    EXPECT_TRUE(noChildLeft());
}

TEST(ProgramLauncher, OnlyALinkWithASchemeIsHandedOn)
{
    struct Case { const char* url; bool scheme; };
    const Case cases[] = {
        {"mailto:club@example.org?Subject=a%20b", true},
        {"mailto:?Subject=x", true},
        {"x-scheme+1.a:rest", true},
        {"", false},
        {":nothing", false},
        {"-mailto:x", false},
        {"--help", false},
        {"1mailto:x", false},
        {"mail to:x", false},
        {"/home/club/file.db", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(platform::hasUrlScheme(c.url), c.scheme);
    }
    platform::DesktopLauncher launcher;
    EXPECT_EQ(launcher.openUrl("--version"), platform::LaunchResult::Failed);
    // `open` takes paths only: a link is nothing on disk.
    EXPECT_EQ(launcher.open("mailto:club@example.org", {}, platform::ShowMode::Normal), platform::LaunchResult::Missing);
}

TEST(ProgramLauncher, TestsPutTheirOwnIn)
{
    struct Quiet final : platform::ProgramLauncher {
        platform::Launch open(const std::string&, const std::vector<std::string>&, platform::ShowMode) override
        {
            return platform::LaunchResult::Failed;
        }
        platform::LaunchResult openUrl(const std::string&) override { return platform::LaunchResult::Failed; }
    } quiet;
    platform::setLauncher(&quiet);
    EXPECT_EQ(&platform::launcher(), &quiet);
    platform::setLauncher(nullptr);
    EXPECT_NE(dynamic_cast<platform::DesktopLauncher*>(&platform::launcher()), nullptr);
}

}
