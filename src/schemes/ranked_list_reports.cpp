/*
 * Describes the columns of three list reports as data: key, caption, the fields shown, left edge,
 * width and, where needed, a number format. Field names must match those of the table a report is
 * bound to. Each column starts to the right of where the one before it ends, so widening one means
 * moving those after it.
 */
#include "ranked_list_reports.h"

namespace schemes {

void layOutBestBirds(report::Report& r)
{
    addTitleLines(r, true);
    // The position column is added by a second call because it takes a different closing pair, 8
    // and 8 instead of 9 and 9. Its 0 to 30 lies left of the name column, which starts at 36.
    addColumns(r,
               {{"Name", "Member/Flyer Name", {"MemberName"}, 36, 170},
                {"Club", "Club", {"Organisation"}, 210, 80},
                {"Ring", "Ring/Band No", {"Year", "Letters", "RingNo"}, 295, 130},
                {"Colour", "Colour", {"Colour"}, 430, 70},
                {"Sex", "Sex", {"Sex"}, 505, 30},
                {"Score", "Score No", {"ScoreNo"}, 540, 60},
                {"Points", "Points", {"Points"}, 605, 60}},
               9, 9);
    addColumns(r, {{"Pos", "Pos", {"Position"}, 0, 30}}, 8, 8);
    r.setSaveFormats(report::SaveFormat::Text | report::SaveFormat::Html);
}

void layOutAverages(report::Report& r)
{
    addTitleLines(r, true);
    // Points shows the average to four decimals; buildAverageList stores it negative for a member
    // who missed a race, and the format here does nothing to hide the sign.
    addColumns(r,
               {{"Pos", "Pos", {"Position"}, 0, 30},
                {"Name", "Member/Flyer Name", {"MemberName"}, 36, 200},
                {"Club", "Club", {"Organisation"}, 240, 100},
                {"WinTime", "To Win", {"WinTime"}, 345, 80},
                {"Points", "Bird Average", {"Points"}, 430, 100, "0.0000"}},
               9, 9);
    r.setSaveFormats(report::SaveFormat::Text | report::SaveFormat::Html);
}

void layOutUprResults(report::Report& r)
{
    r.setPageSize(QPageSize(QPageSize::A4));
    addTitleLines(r, false);
    addColumns(r,
               {{"Pos", "Pos", {"Position"}, 0, 30},
                {"Name", "Member/Flyer Name", {"MemberName"}, 36, 200},
                {"Club", "Clubs", {"OrgName"}, 240, 130},
                {"Points", "Points", {"UniRates"}, 375, 80, "###.###"},
                {"Distance", "Ave Milage", {"Distance"}, 460, 90, "####.###"},
                {"Races", "Number of Races", {"RaceNumber"}, 555, 110}},
               10, 9);
}

}
