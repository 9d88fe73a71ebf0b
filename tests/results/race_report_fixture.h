// An open organisation with one race, "Race", built from bird rows, and the race
// result built from it without a window: the limit questions answered from a
// script, the sheet and the race file read back by column.
#pragma once
#include "open_organisation.h"
#include "results/race_result_report.h"

#include <deque>
#include <string>
#include <vector>

// The headings of the sheet's closing lists.
inline const std::string lofts = "LOFTS THAT DID NOT MAKE THE BOARD";
inline const std::string failedHeading = "LOFTS THAT FAILED TO RING OUT";

class ScriptedLimitQuestions : public results::LimitQuestions {
public:
    bool confirm(const std::string& question) override
    {
        asked.push_back(question);
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    std::deque<bool> answers;
    std::vector<std::string> asked;
};

class RaceReportTest : public testsupport::OpenOrganisation {
protected:
    // A bird of member `memNo` (named "Member " + number) at 100 km, released
    // 06/01/2026 07:00 and clocked at 09:00 the same day; `extra` overrides.
    static testsupport::FieldValues bird(const std::string& memNo, const std::string& ring, double velocity,
                                         const testsupport::FieldValues& extra = {});
    static testsupport::FieldValues failed(const std::string& memNo);
    // The race "Race" of these rows at the open level, its `Position`s numbered.
    void race(const std::vector<testsupport::FieldValues>& rows);
    void memberLimit(std::int64_t day, std::int64_t night = 1000);

    results::ReportOutcome build(std::int64_t places, std::string placesText = {});
    // The sheet's field, row by row.
    std::vector<std::string> sheet(const std::string& field) const { return column("RaceTemp", field); }
    // The race file's field in velocity order.
    std::vector<std::string> raceColumn(const std::string& field) const { return column("Race", field, "VelRace"); }

    ScriptedLimitQuestions m_questions;
    results::ByPrintSections m_by;
    std::string m_scheme;
};
