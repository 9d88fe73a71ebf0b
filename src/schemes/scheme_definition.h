// The normal scheme definition: a fixed sequence of questions whose answers are
// written into the scheme's register row at once, each answer opening the next
// group. The sequence is a table (one row per option: its gate, what it writes,
// the list it picks and the group it opens); the window only shows the groups
// this engine names and starts the calculation run when a step says so.
// Gates: most options act only while the definition is busy (from the moment the
// races group is entered until the name field is entered again); the bird-group
// boxes only while a group choice is open. An option outside its gate does nothing.
#pragma once
#include "store/append_rows.h"

#include <optional>
#include <string>
#include <vector>

namespace schemes {

// The groups of the normal scheme panel, and the panels that follow them.
enum class WizardGroup {
    None,               // nothing opens
    Races,
    Picker,             // the item picker for the list kind in hand
    Members,
    IfSelectedMember,
    Birds,
    Nomination,
    BestBirdPanel,
    BirdGroupPanel,
    PointsBasis,
    SpecialPerPosition,
    BasisForCalculation,
    SchemeType,
    Places,
    PlacesNumber,       // "Number of places" with "Accept Number"
    VariablePlaces,
    RacePlaces,         // "Places to apply Races "
    PointsList,         // the template list for `NextPointsList`
    Start,              // the definition ended: the start panel and help text
};

// `SelectionListKind`: which list the picker fills or which step follows
// "Selection Completed".
enum class ListKind { None, RaceName, MemberName, RingNo, Second, Special };
const char* listKindText(ListKind kind);

// `NextPointsList`: the points list that follows the places step.
enum class NextPointsList { None, Second, Special };

enum class Option {
    AllRaces, SelectedRaces,
    AllMembers, SelectMembers, PositionForMembersOnly, OnlyPointsIfOnBoard,
    AllBirds, SelectBirds, BirdGroup, NominatedBirds, BestBird, BestBird25,
    OnlyFirstBirdCounts, Per10Positions, AllBirdsCount, SpecialPerPosition,
    SpecialAllBirds, SpecialOnlyFirstBird, RetainOnlyFirstBird, RetainAllBirds,
    NormalScheme, OneBirdAverages,
    FixedPlaces, VariablePlacesOption, TopTenPercent, TopTwentyPercent, PerRacePlaces,
    NoSpecialGroup, NoOnlyGroup,
};

// The six bird groups of the two bird panels, in the order listed there.
enum class GroupChoice { Old, Year, TwoYear, Babies, Cocks, Hens };
inline constexpr GroupChoice groupChoices[] = {GroupChoice::Old,    GroupChoice::Year,  GroupChoice::TwoYear,
                                              GroupChoice::Babies, GroupChoice::Cocks, GroupChoice::Hens};
const char* groupName(GroupChoice choice);      // the `BirdGroup` row: "Old Birds" ...
const char* bestOfGroupWord(GroupChoice choice); // the `Bird` word: "BestOld" ...

// What the window does after an answer.
struct WizardStep {
    bool acted = false;                   // false: the option was outside its gate
    std::optional<std::string> message;   // an information box; nothing was written after it
    WizardGroup next = WizardGroup::None; // the group or panel that opens
    bool calculate = false;               // the calculation run starts for the scheme
    bool focusField = false;              // the message's field takes the focus again
    bool racePlacesVar = false;           // the engine takes each race's places from `RacePlaces`
};

// An answer's name, should a kill leave it to be put back. An answer that writes
// the row and a list (the one-bird averages' races and members, a best bird's
// group) is one job unit.
std::string schemeDefinitionJob(const std::string& name);

class SchemeDefinition {
public:
    explicit SchemeDefinition(std::string database);

    const std::string& newSchemeName() const { return m_name; }
    void setNewSchemeName(std::string name) { m_name = std::move(name); }
    bool busy() const { return m_busy; }
    bool groupOpen() const { return m_group; }
    ListKind listKind() const { return m_listKind; }
    NextPointsList nextPointsList() const { return m_nextList; }

    // The focus enters the name field (the definition stops being busy) or the
    // races group (it becomes busy).
    void enterName() { m_busy = false; }
    void enterRaces() { m_busy = true; }
    void enterBirdGroupPanel() { m_group = true; }

    // Leaving the name field: the row is created, or the name refused. Empty: nothing.
    WizardStep acceptName(const std::string& text);

    WizardStep choose(Option option);
    // "O K" of the nomination panel: `Bird` := the name (empty counts every bird).
    WizardStep nominate(const std::string& nomination);
    // A box of the best bird panel.
    WizardStep bestOfGroup(GroupChoice choice);
    // A box of the bird-group panel ticked: its group joins the scheme.
    WizardStep tickGroup(GroupChoice choice);
    // "Yes - Best Bird" with these boxes ticked.
    WizardStep yesBestBird(const std::vector<GroupChoice>& ticked);
    // "2 Bird Averages Scheme" with the winner's points as typed.
    WizardStep twoBirdAverages(const std::string& points);
    // "Accept Number" with the number of places as typed.
    WizardStep acceptNumber(const std::string& places);
    // "Close" of the per-race places.
    WizardStep closeRacePlaces();
    // "Selection Completed" of the item picker.
    WizardStep selectionCompleted();
    // "Addition of Points Completed": the template rows with points copied.
    WizardStep pointsCompleted();

private:
    WizardStep endOfPlaces(WizardStep step);
    bool write(const store::FieldValues& values);
    void addGroup(GroupChoice choice);
    void addAllRacesAndMembers();

    std::string m_database;
    std::string m_name;
    bool m_busy = false;
    bool m_group = false;
    ListKind m_listKind = ListKind::None;
    NextPointsList m_nextList = NextPointsList::None;
};

}
