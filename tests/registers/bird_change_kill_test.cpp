// A bird's change killed at any moment: the register, the settled race files, the
// best birds and the league tables all hold the old ring or all the new one, so a
// second change still finds the bird everywhere it looks.
#include "birds_fixture.h"

#include "registers/bird_cascade.h"

#include <iterator>

namespace {

class BirdChangeKillTest : public BirdsTest {};

TEST_F(BirdChangeKillTest, AKilledChangeIsWholeOrAbsent)
{
    const registers::BirdDetail old = bird("12", "ZA", "2026", "100", "C", "BB");
    addBird("12", "ZA", "2026", "100", "C", "BB");
    addBird("12", "ZA", "2026", "200", "H", "RC");
    std::vector<std::string> written{"BirdRegister", registers::bestBirdTable};
    written.insert(written.end(), std::begin(registers::redevTables), std::end(registers::redevTables));
    for (int n = 0; n < 3; ++n) {
        written.push_back("Race " + std::to_string(n));
        addRaceOf(written.back(), "Y", {old, bird("12", "ZA", "2026", "200", "H", "RC")});
    }
    addRow(registers::bestBirdTable, {{"SchemeName", "Best"}, {"MemberName", "Jan Smit"}, {"Letters", "ZA"},
                                      {"Year", "2026"}, {"RingNo", "100"}});
    // A league table of races and one of sums hold the bird; the others are read only.
    addRow("RedevShort", {{"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"}, {"RaceName", "Race 0"},
                          {"BirdSex", "C"}});
    addRow("RedevAllSum", {{"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"}, {"BirdSex", "C"}});

    const auto change = [&] {
        store::Table birds(folder(), "BirdRegister"), members(folder(), "MembersList1");
        birds.open();
        members.open();
        registers::BirdRegister book(birds, members);
        birds.findKey({old.memNo, old.ringNo, old.letters, old.year});
        const registers::SelectedBird selected{birds.bookmark(), book.current()};
        return book.change(selected, bird("21", "SA", "2026", "101", "H", "BBP"), nullptr).ok();
    };
    expectWholeOrAbsent(change, written, registers::birdChangeJob(old), 2106);
}

}
