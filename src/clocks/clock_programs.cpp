/*
 * Starts the clock makers' programs and gathers the messages to show. startAtLogo chooses by clock
 * kind and startBenzingDownload opens two programs in a row; both go through open, which turns a
 * start that did not succeed into a message at the end of the caller's list. A failed start is
 * reported in no other way, so the steps after it still run. For TauRIS and Unikon, files are
 * copied or deleted before the program is opened.
 */
#include "clock_programs.h"

#include "platform/folder_emptying.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/program_launcher.h"
#include "store/engine.h"
#include "store/errors.h"

#include <sys/stat.h>

namespace clocks {

namespace {

using platform::ShowMode;

// Missing and Failed become messages that name the path, while a refusal is passed on in the
// launcher's own words. Nothing is returned: a caller could tell a failure only by the list having
// grown.
void open(platform::ProgramLauncher& launcher, const std::string& path, ShowMode show, StartMessages& messages,
          const std::vector<std::string>& arguments = {})
{
    const platform::Launch launched = launcher.open(path, arguments, show);
    switch (launched.result) {
    case platform::LaunchResult::Missing:
        messages.push_back(missingProgramMessage(path));
        break;
    case platform::LaunchResult::Failed:
        messages.push_back(unstartedProgramMessage(path));
        break;
    case platform::LaunchResult::Refused:
        messages.push_back(launched.refusal);
        break;
    case platform::LaunchResult::Started:
        break;
    }
}

// Opens the program when its folder is there, else asks for the installation.
void openInstalled(platform::ProgramLauncher& launcher, const std::string& base, const char* folder,
                   const char* program, const char* notInstalled, StartMessages& messages)
{
    // Only the folder decides whether the installation is asked for. A program missing from a
    // folder that exists is left to open to report.
    if (platform::folderExists(platform::fixedPath(folder, base)))
        open(launcher, platform::fixedPath(program, base), ShowMode::Normal, messages);
    else
        messages.push_back(notInstalled);
}

// The club files TauRIS needs in the program folder. A source that cannot be
// copied ends the start with its message.
bool copyTaurisClubFiles(const std::string& base, StartMessages& messages)
{
    for (const char* name : {"club.txt", "club_d.txt", "club_e.txt"}) {
        try {
            store::copyTableFile(platform::fixedPath(std::string("c:\\program files\\tauris club\\") + name, base),
                                 platform::joinPath(base, name));
        } catch (const store::EngineError& error) {
            // Only an EngineError becomes a message; any other exception passes through
            // startTauris and startAtLogo to their caller.
            messages.push_back(error.what());
            return false;
        }
    }
    return true;
}

void startTauris(platform::ProgramLauncher& launcher, const std::string& base, StartMessages& messages)
{
    // The Race folder is the sign of an installed TauRIS. Without it this click opens the setup
    // and returns, and the program itself waits for a later click that finds the folder.
    if (!platform::folderExists(platform::fixedPath("c:\\Program Files\\TauRIS Club\\Race", base))) {
        open(launcher, platform::joinPath(base, "Setup.exe"), ShowMode::Maximised, messages);
        messages.push_back("This was a First Time Use. Close and Click on Tauris again to proceed");
        // The result is not used because the start ends here either way; a failed copy still
        // shows, as a message after the first-use text.
        copyTaurisClubFiles(base, messages);
        return;
    }
    // The order of the two tests matters: the second one does the copying, and it must not run
    // when club.txt is already in the base folder, in whatever case its name is written. A failed
    // copy ends the click before the program is opened.
    if (platform::findEntryNoCase(base, "club.txt").empty() && !copyTaurisClubFiles(base, messages))
        return;
    open(launcher, platform::fixedPath("c:\\Program Files\\TauRIS Club\\tauris.exe", base), ShowMode::Normal,
         messages);
}

}

std::string missingProgramMessage(const std::string& path) { return "Cannot find " + path; }

std::string unstartedProgramMessage(const std::string& path) { return "Cannot start " + path; }

std::optional<std::string> cleanUnikonFolder(const std::string& folder)
{
    // A race file of an earlier download has a digit third from its end, as "race.107".
    const auto earlierRace = [](const std::string& name, const struct stat& entry) {
        const std::size_t n = name.size();
        // The length is tested before the index, since n is unsigned and n - 3 would wrap round
        // for a shorter name. "race.107" has n = 8 and name[5] is '1', so it matches; "race.txt"
        // has 't' there and stays. Folders and links fail the regular-file test.
        return S_ISREG(entry.st_mode) && n >= 3 && name[n - 3] >= '0' && name[n - 3] <= '9';
    };
    return platform::emptyFolder(folder, {earlierRace, {}, false}).refusal;
}

StartMessages startAtLogo(ClockKind kind, platform::ProgramLauncher& launcher, const std::string& base)
{
    StartMessages messages;
    const auto mapped = [&base](const char* path) { return platform::fixedPath(path, base); };
    switch (kind) {
    case ClockKind::Benzing:
        // The logo starts nothing for Benzing; its programs are opened by startBenzingDownload.
        break;
    case ClockKind::Tipes2:
        open(launcher, mapped("c:\\Tipes\\TBNdos.exe"), ShowMode::Maximised, messages);
        break;
    case ClockKind::Tipes1:
        open(launcher, mapped("c:\\Tipes\\Tipesdos.exe"), ShowMode::Maximised, messages);
        break;
    case ClockKind::TipesW:
        open(launcher, mapped("c:\\Program files\\TipesCom\\TipesCom.exe"), ShowMode::Maximised, messages);
        break;
    case ClockKind::Bricon:
        openInstalled(launcher, base, "c:\\Program Files\\ADGSoft\\Upload95",
                      "c:\\Program Files\\ADGSoft\\Upload95\\Upload95.exe",
                      "First Install Bricon Club Sotware - Upload95", messages);
        break;
    case ClockKind::BriconNew:
        // No program is opened for this kind: the click only shows this reminder.
        messages.push_back("It is assumed that the XML files are already created and is laying in C:\\Bricon. These "
                           "files must only be for the races to be imported. NO OLD FILES");
        break;
    case ClockKind::Unikon:
        // The clean-up comes before the program is opened, and before the check that it is
        // installed, so it runs even when the installation is then asked for. A refusal only adds
        // its message; the start goes on.
        if (auto refused = cleanUnikonFolder(mapped("c:\\Uni")))
            messages.push_back(*refused);
        openInstalled(launcher, base, "c:\\Program Files\\Unikon for Windows\\",
                      "c:\\Program Files\\Unikon for Windows\\Unikon.exe",
                      "First Install Unikon Club Software - Unikon for Windows", messages);
        break;
    case ClockKind::UnikonDos:
        // The folder cleaned here is the program's own, so the name test is what keeps Uni.exe:
        // the third character from its end is 'e', not a digit. A looser test could delete the
        // program.
        if (auto refused = cleanUnikonFolder(mapped("c:\\Unikon")))
            messages.push_back(*refused);
        openInstalled(launcher, base, "c:\\Unikon\\", "c:\\Unikon\\Uni.exe",
                      "First Install Unikon Club Software - Unikon DOS Program", messages);
        break;
    case ClockKind::TaurisSA:
    case ClockKind::TaurisCan:
        startTauris(launcher, base, messages);
        break;
    }
    return messages;
}

DownloadStart startBenzingDownload(const std::string& clockCode, const std::string& port,
                                   platform::ProgramLauncher& launcher, const std::string& programFolder)
{
    DownloadStart start;
    // Tested before the clock code, so an empty port asks for a number and the focus whatever the
    // code is.
    if (port.empty()) {
        start.messages.push_back("First enter the Com Port No please");
        start.focusPort = true;
        return start;
    }
    // Exactly one character is allowed: "3" passes, while "6", "12" and " 3" fail and return
    // without a message.
    const bool portOk = port.size() == 1 && port[0] >= '1' && port[0] <= '5';
    if (clockCode != "Benzing" || !portOk)
        return start;
    // Topcom is opened after this whether or not this start succeeded, so both may leave a
    // message.
    open(launcher, platform::joinPath(programFolder, "gwbasic comms.bas"), ShowMode::Normal, start.messages);
    // The port reaches Topcom as its one argument, in double quotes.
    open(launcher, platform::joinPath(programFolder, "Topcom.exe"), ShowMode::Normal, start.messages,
         {"\"" + port + "\""});
    return start;
}

}
