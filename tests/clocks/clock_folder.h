// An opened club for the clock tests (the shared open-organisation fixture) with
// the message double in place. Clock files are put at their fixed Windows places,
// mapped under the base folder.
#pragma once
#include "open_organisation.h"
#include "scripted_messages.h"

#include "catalogue/organisation_alias.h"
#include "clocks/clock_interpretation.h"

#include <string>
#include <vector>

class ClockFolder : public testsupport::OpenOrganisation {
protected:
    static constexpr const char* alias = catalogue::organisationAlias;

    void SetUp() override { open(); }

    // The file at a Windows path ("c:\Tipes\W1.txt") or, without a drive, in the base
    // folder; the folders found without regard to case, the name exactly as given.
    std::string place(const std::string& windowsPath) const;
    void put(const std::string& windowsPath, const std::string& bytes) const;
    bool exists(const std::string& windowsPath) const;

    void allocate(const std::string& raceNo, const std::string& raceName, const std::string& memNo,
                  std::int64_t shipped = 0);
    void addMember(const std::string& memNo, const std::string& name, const std::string& group = "A",
                   const std::string& club = "Kestrels");
    // "MemNo|Letters|Year|RingNo|RaceName" of every clock row in primary order.
    std::vector<std::string> clockRows();

    clocks::InterpretationRequest request(const std::string& clockCode, const std::string& breederNo = "") const;

    testsupport::ScriptedMessages messages;
};
