/*
 * Generates the rows of a division race and keeps copies of table files to restore between passes.
 * The rows come from arithmetic on the bird and race numbers, so equal arguments give equal rows.
 * keepPristine() must have run for a file before restorePristine() can put it back, because the
 * copy is read from the sibling folder.
 */
#include "division_race.h"

#include "data_folder.h"

#include <filesystem>

namespace bench {

namespace fs = std::filesystem;

std::string divisionClubName(int club) { return "Club " + std::to_string(club + 1); }

std::vector<store::FieldValues> divisionRaceRows(int race, int birds)
{
    // These divisions drop remainders, so the totals match the rows when birds is a multiple of
    // 200, five birds for each of 40 clubs: 5000 birds make 125 pigeons and 25 members per club.
    const std::int64_t clubPigeons = birds / kDivisionClubs;
    const std::int64_t clubMembers = clubPigeons / kDivisionBirdsPerMember;
    std::vector<store::FieldValues> rows;
    rows.reserve(static_cast<std::size_t>(birds));
    for (int bird = 0; bird < birds; ++bird) {
        const int member = bird / kDivisionBirdsPerMember;
        const int club = member % kDivisionClubs;
        // Every race its own order: a member's birds scattered over the board.
        const double velocity = 1000.0 + ((bird * 7919 + race * 104729) % 100000) / 100.0;
        const double distance = 150.0 + (member * 13 + race * 31) % 500;
        rows.push_back({{"MemNo", std::to_string(10000 + member)},
                        {"Letters", "ZA"},
                        {"Year", "2025"},
                        {"RingNo", std::to_string(100000 + bird)},
                        {"Velocity", velocity},
                        {"Distance", distance},
                        {"ClubName", divisionClubName(club)},
                        {"OrgName", divisionClubName(club)},
                        {"MemberName", "Member " + std::to_string(member)},
                        {"ClubMembers", clubMembers},
                        {"ClubPigeons", clubPigeons},
                        {"NightTimeN", "00:00:00"}});
    }
    return rows;
}

std::string pristineFolder(const std::string& folder) { return folder + "-pristine"; }

void keepPristine(const std::string& folder, const std::string& file)
{
    fs::create_directories(pristineFolder(folder));
    fs::copy_file(fs::path(folder) / file, fs::path(pristineFolder(folder)) / file,
                  fs::copy_options::overwrite_existing);
}

void restorePristine(const std::string& folder, const std::string& file)
{
    // The copy below throws if its target exists, and a leftover write-ahead log could be applied
    // to the restored database, so the old files go first.
    removeDatabase(fs::path(folder) / file);
    fs::copy_file(fs::path(pristineFolder(folder)) / file, fs::path(folder) / file);
}

}
