// The few values every window reads: which organisation is open, where its tables
// are, the country whose provinces a new organisation gets, and the member and club
// last picked. `OrganisationName` lives in the main window's hidden `Label3` once
// that window binds it.
#pragma once
#include "levels.h"
#include "race/print_mode.h"

#include <QPointer>
#include <string>

class QLabel;

namespace ui {

class SharedValues {
public:
    // `OrganisationLevel`: "Club", "Divv", "Fedd", "Comb"; "" before the first opening.
    std::string organisationLevel;
    // `OrganisationFolder`: base folder / level folder / name; "" before the first opening.
    std::string organisationFolder;
    // `BaseFolder`: the folder the program started in; holds the registries.
    std::string baseFolder;
    // `CountryIndex`: 0 Canada, 1 South Africa.
    int countryIndex = 1;

    // The member last picked in the member picker: `SelectedMemNo` empty means none
    // (the picker's Quit empties it and leaves the name and group). The member
    // register overwrites the number and name too, so a caller reads them right
    // after the picker returns.
    std::string selectedMemNo;
    std::string selectedMemberName;
    std::string selectedMemberGroup;
    // `SelectedClubName`: the club last picked in the club picker; empty when its
    // last showing was closed without a pick.
    std::string selectedClubName;
    // `DistanceFormula`: "WGS84" or "Clarke" as last chosen for a distance run, ""
    // until a choice is made; kept for the rest of the run.
    std::string distanceFormula;
    // `CurrentRaceName`: the race last picked or switched to in "Calculate Races";
    // the scheme creation keeps a race of its own in it too. Kept after the
    // window closes until the next pick replaces it.
    std::string currentRaceName;
    // `BirdCheckCaller`: the tag of the last caller of the bird-not-registered
    // warning ("rc", "tc", "pr"), set by the caller just before it shows it.
    std::string birdCheckCaller;
    // `BasketRaceName`: the race last picked in the basketing window, whose rows it
    // writes and whose name heads the basketing list; kept until another is picked.
    std::string basketRaceName;

    // `ResultRaceName`: the race last picked in the race result picker, also when
    // it was not flown; kept until the next pick.
    std::string resultRaceName;
    // `PlacesToPrint`: the text of the print options' number of places at the last
    // print ("" reads as 0).
    std::string placesToPrint;
    // The print modes, cleared whenever the print options are shown. The
    // progressive pools print apart or not at all.
    race::PrintMode nominationPrintMode = race::PrintMode::None;
    race::PrintMode normalPoolPrintMode = race::PrintMode::None;
    race::PrintMode progressivePoolPrintMode = race::PrintMode::None;
    // `PrintSchemeName`: the scheme whose race result is being printed.
    std::string printSchemeName;
    // The scheme last picked in the scheme results window: `SelectedSchemeName`,
    // its `Award` (`SelectedSchemeAward`), and the union award category last
    // chosen for it (`SelectedAwardCategory`). Kept until the next pick.
    std::string selectedSchemeName;
    std::string selectedSchemeAward;
    std::string selectedAwardCategory;

    // `OrganisationName`: "YY" while no name is chosen.
    std::string organisationName() const;
    void setOrganisationName(const std::string& name);
    bool noNameChosen() const { return organisationName() == noName; }
    // From now on the label's caption holds the name (until the label goes).
    void bindOrganisationName(QLabel* label);

    // The open organisation's level; nullptr before the first opening.
    const LevelInfo* level() const { return findLevel(organisationLevel); }
    // The open organisation's level; Club before the first opening.
    race::Level openLevel() const
    {
        const LevelInfo* open = level();
        return open ? open->level : race::Level::Club;
    }

    static constexpr const char* noName = "YY";

private:
    std::string m_name = noName;
    QPointer<QLabel> m_nameLabel;
};

// The program's one set of shared values.
SharedValues& shared();

}
