/*
 * Takes one hand-off through address check, staging, link and launcher, and returns at the first
 * step that fails. The order matters: a bad address is refused before the staging folder is
 * touched, and the files are in place before the mail program opens.
 */
#include "mail_handoff.h"

#include "staging.h"
#include "platform/mail_link.h"
#include "platform/program_launcher.h"

namespace exchange {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // For "  ab " first is 2 and the last non-space is 3, so two characters are kept. Tabs are not
    // trimmed.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}

HandOffOutcome handOff(const HandOff& request, platform::ProgramLauncher& launcher)
{
    const MailButton& button = request.button;
    std::string address;
    // Without an address field the address stays empty and the link names no recipient.
    if (button.addressField) {
        address = trimmed(request.address);
        if (address.empty())
            return {HandOffResult::AddressMissing, button.missingText, {}};
        if (!platform::usableMailAddress(address))
            return {HandOffResult::AddressRefused,
                    std::string("The address in \"") + button.addressCaption + "\" is not a usable E-Mail address: " +
                        address,
                    {}};
    }
    if (button.stages)
        if (auto failure = stageFiles(request.sourceFolder, request.files, request.stagingFolder))
            return {HandOffResult::NotStaged, *failure, {}};
    const std::string link =
        platform::mailLink(address, request.organisationName + button.subjectText, attachStagedText);
    if (launcher.openUrl(link) != platform::LaunchResult::Started)
        return {HandOffResult::NotOpened, mailNotOpenedText, link};
    return {HandOffResult::Opened, {}, link};
}

}
