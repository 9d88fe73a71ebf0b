// The e-mail hand-off of one destination button: the address checked, the listed
// files staged in "c:\APavorin" and the user's mail program opened on a
// "mailto:" link whose subject and body say what is sent. The program sends no
// mail; the user attaches the staged files by hand.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace platform {
class ProgramLauncher;
}

namespace exchange {

struct MailButton {
    const char* name;           // the button's object name
    const char* caption;
    const char* addressField;   // FixList field; nullptr: no address, the user fills it in
    const char* addressBox;     // the address box's object name; nullptr with no field
    const char* addressCaption; // the address box's caption, naming it in a refusal
    const char* missingText;    // when the address is empty
    const char* subjectText;    // after the organisation's name
    bool stages;                // stages the list (the award files are staged elsewhere)
};

inline constexpr std::array<MailButton, 6> mailButtons{{
    {"ClubMailButton", "E - Mail to CLUB", "ClubEMail", "ClubEMailEdit", "E - Mail for CLUB",
     "Club E-Mail address is not entered!", " - Race Results", true},
    {"DivMailButton", "E - Mail to Division/Section", "DivEMail", "DivEMailEdit", "E - Mail for DIV/SECTION",
     "Div/Section E-Mail address is not entered!", " - Race Results", true},
    {"FedMailButton", "E - Mail to FEDERATION/UNION", "FedEMail", "FedEMailEdit", "E - Mail for FED/UNION",
     "Fed/Union E-Mail address is not entered!", " - Race Results", true},
    {"CombMailButton", "E - Mail to COMBINE", "CombEMail", "CombEMailEdit", "E - Mail for COMBINE",
     "Combine E-Mail address is not entered!", " - Race Results", true},
    {"NationalMailButton", "E - Mail to NATIONAL  WEB SITE", nullptr, nullptr, nullptr, nullptr, " - Race Results",
     true},
    {"CRPUMailButton", "E - Mail CRPU Awards to CU", nullptr, nullptr, nullptr, nullptr, " - CRPU Awards", false},
}};

inline constexpr const char* mailNotOpenedText =
    "The E-Mail program could not be opened. The files are in C:\\APavorin for you to attach";

struct HandOff {
    const MailButton& button;
    std::string address;                // as typed; ignored for a button without an address
    std::string organisationName;       // FixList `OrgName`
    std::vector<std::string> files;     // the transfer list
    std::string sourceFolder;           // the organisation folder
    std::string stagingFolder;
};

enum class HandOffResult {
    AddressMissing,   // the message is the button's; the focus belongs in its box
    AddressRefused,   // likewise, the message naming the box
    NotStaged,        // a file could not be staged: the message says which; no link
    NotOpened,        // staged, but no mail program took the link
    Opened,           // the mail program has the link: the list is done with
};

struct HandOffOutcome {
    HandOffResult result;
    std::string message;   // "" when opened
    std::string link;      // the link built, "" when it never came to one
};

// The address trimmed and checked first; then, for a staging button, the staging
// folder emptied of files and the list copied into it; then the link handed to the
// launcher. Each refusal or failure stops there.
HandOffOutcome handOff(const HandOff& request, platform::ProgramLauncher& launcher);

}
