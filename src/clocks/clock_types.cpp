/*
 * Keeps the clock types in one constant table, finds a row by its code, and spells out the race
 * numbers that a row's RaceNumbers value stands for. The table is a function-local static, built
 * on the first call and not changed afterwards, so references and pointers into it stay good while
 * the program runs.
 */
#include "clock_types.h"

namespace clocks {

const std::array<ClockType, 10>& clockTypes()
{
    using K = ClockKind;
    using P = InstructionPanel;
    using R = RaceNumbers;
    // Row order is logo order: makeLogoPanel numbers and places the images by index, so moving a
    // row also moves its logo and changes its Image name.
    static const std::array<ClockType, 10> types{{
        {K::Benzing, "Benzing", "atis Benzing", "Benzing", "", P::None, R::OneToHundred},
        {K::Tipes2, "Tipes2", "Tipes 2.01", "Tipes", "Verion 2.01 and Greater", P::Tipes, R::OneToHundred},
        {K::Tipes1, "Tipes1", "Tipes 1.02", "Tipes", "Version 1.02", P::Tipes, R::OneToHundred},
        {K::TipesW, "TipesW", "Tipes for Windows", "Tipes", "Window Version", P::TipesWindow, R::OneToHundred},
        {K::Bricon, "Bricon", "Bricon", "Bricon", "Old Club System", P::BriconOld, R::OneToHundred},
        {K::BriconNew, "Bricon New", "Bricon New", "Bricon", "New Club System", P::None, R::BriconRaces},
        {K::Unikon, "Unikon", "Unikon", "Unikon", "Windows", P::Unikon, R::OneToHundred},
        {K::UnikonDos, "Unikon D", "Unikon D", "Unikon", "DOS", P::None, R::OneToHundred},
        {K::TaurisSA, "Tauris SA", "Tauris SA", "TauRIS", "South Africa", P::Tauris, R::OneToHundred},
        {K::TaurisCan, "Tauris Can", "Tauris Can", "TauRIS", "Canada", P::Tauris, R::OneToHundred},
    }};
    return types;
}

const ClockType* findClockType(std::string_view code)
{
    // Case and blanks count: "Unikon D" finds its row, "unikon d" gives nullptr.
    for (const ClockType& type : clockTypes())
        if (code == type.code)
            return &type;
    return nullptr;
}

std::vector<std::string> raceNumberList(RaceNumbers kind)
{
    std::vector<std::string> list;
    if (kind == RaceNumbers::BriconRaces) {
        list.push_back("RACE");
        for (int i = 1; i <= 9; ++i)
            list.push_back("RAC" + std::to_string(i));
    } else {
        // Written without leading zeros, the form to which tipesRaceNumber and readTauris bring a
        // race "05".
        for (int i = 1; i <= 100; ++i)
            list.push_back(std::to_string(i));
    }
    return list;
}

}
