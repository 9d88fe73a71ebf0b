/*
 * Takes the answers of a scheme definition one at a time, writes their fields to the scheme's
 * register row and returns a step that says what opens next. Fixed options are looked up in a
 * table by choose, while typed values and bird groups have methods of their own. Two flags gate
 * the answers, and the remembered list kind and pending points list carry an earlier choice to the
 * steps that close a list or the places question. The scheme name must be set before an answer is
 * given, since each write goes to the row of that name.
 */
#include "scheme_definition.h"

#include "scheme_names.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "whole_number_field.h"

namespace schemes {

namespace {

// Busy lets an option through only while m_busy is set, Group only while m_group is set, and Any
// at all times; choose does the test.
enum class Gate { Busy, Group, Any };

// One option of the sequence: what it needs, writes and opens.
struct Sequence {
    Option option;
    Gate gate;
    store::FieldValues writes;
    ListKind list = ListKind::None;   // None: the list kind stays
    // Unset and NextPointsList::None differ: unset leaves a pending points list alone, while None
    // cancels one that an earlier answer set.
    std::optional<NextPointsList> nextList;
    WizardGroup next = WizardGroup::None;
};

// Built on the first call and shared by every definition, so it must stay constant. Rows with no
// writes only open a further group or panel. A new option needs a row here, or choose ignores it.
const std::vector<Sequence>& sequence()
{
    using NL = NextPointsList;
    static const std::vector<Sequence> rows = {
        {Option::AllRaces, Gate::Busy, {{"Race", "All"}}, ListKind::None, {}, WizardGroup::Members},
        {Option::SelectedRaces, Gate::Busy, {{"Race", "Selected"}}, ListKind::RaceName, {}, WizardGroup::Picker},
        {Option::AllMembers, Gate::Busy, {{"Member", "All"}}, ListKind::None, {}, WizardGroup::Birds},
        {Option::SelectMembers, Gate::Busy, {}, ListKind::None, {}, WizardGroup::IfSelectedMember},
        {Option::PositionForMembersOnly, Gate::Any, {{"Member", "SelectS"}}, ListKind::MemberName, {},
         WizardGroup::Picker},
        {Option::OnlyPointsIfOnBoard, Gate::Any, {{"Member", "SelectA"}}, ListKind::MemberName, {},
         WizardGroup::Picker},
        {Option::AllBirds, Gate::Busy, {{"Bird", "All"}, {"Award", "Points"}}, ListKind::None, {},
         WizardGroup::PointsBasis},
        {Option::SelectBirds, Gate::Busy, {{"Bird", "Selected"}, {"Award", "Points"}}, ListKind::RingNo, {},
         WizardGroup::Picker},
        {Option::BirdGroup, Gate::Busy, {}, ListKind::None, {}, WizardGroup::BirdGroupPanel},
        {Option::NominatedBirds, Gate::Busy, {}, ListKind::None, {}, WizardGroup::Nomination},
        {Option::BestBird, Gate::Busy, {}, ListKind::None, {}, WizardGroup::BestBirdPanel},
        {Option::BestBird25, Gate::Any,
         {{"Bird", "Best"}, {"PointBasis", "All"}, {"Award", "Points"}, {"PlaceVar", "25%"}}, ListKind::None, {},
         WizardGroup::Start},
        {Option::OnlyFirstBirdCounts, Gate::Busy, {}, ListKind::None, NL::None, WizardGroup::SchemeType},
        {Option::Per10Positions, Gate::Busy, {{"PointBasis", "Second"}}, ListKind::Second, NL::Second,
         WizardGroup::Places},
        {Option::AllBirdsCount, Gate::Busy, {{"PointBasis", "All"}}, ListKind::None, NL::None, WizardGroup::Places},
        {Option::SpecialPerPosition, Gate::Busy, {}, ListKind::None, {}, WizardGroup::SpecialPerPosition},
        {Option::SpecialAllBirds, Gate::Busy, {{"PointBasis", "Spes2"}}, ListKind::Special, NL::Special,
         WizardGroup::Places},
        {Option::SpecialOnlyFirstBird, Gate::Busy, {}, ListKind::None, {}, WizardGroup::BasisForCalculation},
        {Option::RetainOnlyFirstBird, Gate::Busy, {{"PointBasis", "Spes1A"}}, ListKind::Special, NL::Special,
         WizardGroup::Places},
        {Option::RetainAllBirds, Gate::Busy, {{"PointBasis", "Spes1B"}}, ListKind::Special, NL::Special,
         WizardGroup::Places},
        {Option::NormalScheme, Gate::Busy, {{"PointBasis", "FirstN"}}, ListKind::None, {}, WizardGroup::Places},
        {Option::OneBirdAverages, Gate::Busy, {{"PointBasis", "FirstN"}, {"Bird", "Best1"}, {"Member", "SelectS"}},
         ListKind::None, {}, WizardGroup::Places},
        {Option::FixedPlaces, Gate::Any, {{"PlaceFixVar", "Fixed"}}, ListKind::None, {}, WizardGroup::PlacesNumber},
        {Option::VariablePlacesOption, Gate::Any, {{"PlaceFixVar", "Variable"}}, ListKind::None, {},
         WizardGroup::VariablePlaces},
        {Option::TopTenPercent, Gate::Any, {{"PlaceVar", "10%"}}, ListKind::None, {}, WizardGroup::None},
        {Option::TopTwentyPercent, Gate::Any, {{"PlaceVar", "20%"}}, ListKind::None, {}, WizardGroup::None},
        {Option::PerRacePlaces, Gate::Any, {}, ListKind::None, {}, WizardGroup::RacePlaces},
        {Option::NoSpecialGroup, Gate::Group, {{"Bird", "Best"}, {"PointBasis", "All"}, {"Award", "Points"}},
         ListKind::None, {}, WizardGroup::Places},
        {Option::NoOnlyGroup, Gate::Group, {{"Bird", "Group"}, {"PointBasis", "All"}, {"Award", "Points"}},
         ListKind::None, {}, WizardGroup::Places},
    };
    return rows;
}

struct GroupWords {
    GroupChoice choice;
    const char* group;
    const char* best;
};

constexpr GroupWords groupWords[] = {
    {GroupChoice::Old, "Old Birds", "BestOld"},       {GroupChoice::Year, "Year Old Birds", "BestYear"},
    {GroupChoice::TwoYear, "2 Year Old Birds", "Best2Old"}, {GroupChoice::Babies, "Babies", "BestBaby"},
    {GroupChoice::Cocks, "Cocks", "BestCock"},        {GroupChoice::Hens, "Hens", "BestHen"},
};

// The table covers all six choices; the first entry is the fallback that keeps the returned
// reference valid for any other value.
const GroupWords& wordsOf(GroupChoice choice)
{
    for (const auto& w : groupWords)
        if (w.choice == choice)
            return w;
    return groupWords[0];
}

bool isEmptyTable(const std::string& database, const char* table)
{
    store::Table t(database, table);
    t.open();
    return t.isEmpty();
}

// Copies every template row with points above 0 whose number the scheme's list
// does not hold yet.
void copyPoints(const std::string& database, const std::string& scheme, const char* from, const char* to)
{
    store::Table source(database, from);
    source.open();
    store::Table target(database, to);
    target.open();
    for (source.first(); !source.eof(); source.next()) {
        const auto points = source.asInteger("Points");
        const auto number = source.asInteger("Number");
        // A number the scheme already holds keeps its own points, so a repeated copy adds only
        // what is missing. With template rows 1 (10 points), 2 (0 points) and 3 (5 points), and
        // number 3 already listed, only number 1 is added.
        if (points <= 0 || target.findKey({scheme, number}))
            continue;
        store::appendRows(target, {{{"SchemeName", scheme}, {"Number", number}, {"Points", points}}});
    }
}

}

const char* listKindText(ListKind kind)
{
    switch (kind) {
    case ListKind::RaceName: return "RaceName";
    case ListKind::MemberName: return "MemberName";
    case ListKind::RingNo: return "RingNo";
    case ListKind::Second: return "Second";
    case ListKind::Special: return "Special";
    case ListKind::None: break;
    }
    return "";
}

const char* groupName(GroupChoice choice) { return wordsOf(choice).group; }
const char* bestOfGroupWord(GroupChoice choice) { return wordsOf(choice).best; }

std::string schemeDefinitionJob(const std::string& name) { return "Definition of the scheme " + name; }

SchemeDefinition::SchemeDefinition(std::string database) : m_database(std::move(database)) {}

// An empty set of values counts as done and does not touch the row, which lets choose call this
// for options that only open a panel.
bool SchemeDefinition::write(const store::FieldValues& values)
{
    return values.empty() || editSchemeRow(m_database, m_name, values);
}

WizardStep SchemeDefinition::acceptName(const std::string& text)
{
    WizardStep step;
    step.acted = true;
    const std::string name = typedSchemeName(text);
    // The name is taken over before it is checked, so newSchemeName gives the typed name even
    // after a refusal, and an empty one after an empty field.
    m_name = name;
    if (name.empty())
        return step;
    if (auto refusal = nameRefusal(m_database, name)) {
        step.message = refusal;
        step.focusField = true;
        return step;
    }
    addSchemeRow(m_database, name);
    step.next = WizardGroup::Races;
    return step;
}

WizardStep SchemeDefinition::choose(Option option)
{
    WizardStep step;
    const Sequence* row = nullptr;
    for (const auto& s : sequence())
        if (s.option == option)
            row = &s;
    // The step goes back with acted still false, and neither the row nor the remembered state has
    // changed.
    if (!row || (row->gate == Gate::Busy && !m_busy) || (row->gate == Gate::Group && !m_group))
        return step;
    step.acted = true;
    // A copy, because the sequence table is shared and the writes may be dropped below for this
    // call only. Dropping them for AllBirds keeps the stored Best1 from being overwritten with
    // All.
    store::FieldValues writes = row->writes;
    // Tested before the job starts, so a refusal writes nothing and leaves the list kind as it
    // was.
    if (option == Option::SelectBirds && isEmptyTable(m_database, "BirdRegister")) {
        step.message = "No Birds are Registed to Choose from";
        return step;
    }
    // The one-bird averages scheme chose its birds already.
    if (option == Option::AllBirds && schemeField(m_database, m_name, "Bird") == "Best1")
        writes.clear();
    // An answer that lists races and members with its row is written whole.
    store::JobUnit job(m_database, schemeDefinitionJob(m_name));
    write(writes);
    // The list kind outlives this call: selectionCompleted and pointsCompleted use it to tell
    // which list was being filled.
    if (row->list != ListKind::None)
        m_listKind = row->list;
    if (row->nextList)
        m_nextList = *row->nextList;
    // Both options lead to a panel of bird groups, and its boxes act only while this flag is set.
    if (option == Option::BirdGroup || option == Option::BestBird)
        m_group = true;
    if (option == Option::NoSpecialGroup || option == Option::NoOnlyGroup)
        m_group = false;
    // The row written above sets Member to SelectS, which stands for listed members, so the lists
    // are filled within the same job unit as the row.
    if (option == Option::OneBirdAverages)
        addAllRacesAndMembers();
    job.commit();
    step.next = row->next;
    if (option == Option::BestBird25)
        step.calculate = true;
    // These two answers finish the places question, so endOfPlaces picks the next group in place
    // of the None in their table rows. After Per10Positions they open the points list; with no
    // list pending they go to the start panel and the calculation.
    if (option == Option::TopTenPercent || option == Option::TopTwentyPercent)
        return endOfPlaces(step);
    return step;
}

void SchemeDefinition::addAllRacesAndMembers()
{
    // Only what the scheme does not list yet: members picked before stay as they are.
    if (schemeField(m_database, m_name, "Race") == "All") {
        store::Table races(m_database, "RaceMap1");
        races.open();
        store::Table listed(m_database, "SchemeRaces");
        listed.open();
        for (races.first(); !races.eof(); races.next()) {
            const std::string race = races.asString("RaceName");
            if (!listed.findKey({m_name, race}))
                store::appendRows(listed, {{{"SchemeName", m_name}, {"RaceName", race}}});
        }
    }
    store::Table members(m_database, "MembersList1");
    members.open();
    store::Table listed(m_database, "SchemeMembers");
    listed.open();
    for (members.first(); !members.eof(); members.next()) {
        const std::string memNo = members.asString("MemNo");
        // Members are matched by number and not by name, so two members who share a name both get
        // a row.
        if (!listed.findKey({m_name, memNo}))
            store::appendRows(listed, {{{"SchemeName", m_name},
                                        {"MemberName", members.asString("MemberName")},
                                        {"MemNo", memNo}}});
    }
}

WizardStep SchemeDefinition::nominate(const std::string& nomination)
{
    WizardStep step;
    step.acted = true;
    write({{"Bird", nomination}, {"Award", "Points"}});
    step.next = WizardGroup::PointsBasis;
    return step;
}

// Does nothing when BirdGroup lacks the group or the scheme has it already, so ticking the same
// box twice leaves a single row.
void SchemeDefinition::addGroup(GroupChoice choice)
{
    store::Table groups(m_database, "BirdGroup");
    groups.open();
    // The search also puts the cursor on the row whose Group, SpesField and Contents are copied
    // below.
    if (!groups.findKey({std::string(groupName(choice))}))
        return;
    store::Table schemeGroups(m_database, "SchemeBirdGroup");
    schemeGroups.open();
    if (schemeGroups.findKey({m_name, std::string(groupName(choice))}))
        return;
    store::appendRows(schemeGroups, {{{"SchemeName", m_name},
                                      {"Group", groups.asString("Group")},
                                      {"SpesField", groups.asString("SpesField")},
                                      {"Contents", groups.asString("Contents")}}});
}

WizardStep SchemeDefinition::bestOfGroup(GroupChoice choice)
{
    WizardStep step;
    if (!m_group)
        return step;
    step.acted = true;
    store::JobUnit job(m_database, schemeDefinitionJob(m_name));
    write({{"Bird", bestOfGroupWord(choice)}, {"PointBasis", "All"}, {"Award", "Points"}});
    addGroup(choice);
    job.commit();
    // One box settles the best-bird question, so the gate closes and a second box does nothing
    // until the group choice is opened again. tickGroup leaves the gate open, which allows several
    // groups to join one scheme.
    m_group = false;
    step.next = WizardGroup::Places;
    return step;
}

WizardStep SchemeDefinition::tickGroup(GroupChoice choice)
{
    WizardStep step;
    if (!m_group)
        return step;
    step.acted = true;
    addGroup(choice);
    return step;
}

WizardStep SchemeDefinition::yesBestBird(const std::vector<GroupChoice>& ticked)
{
    WizardStep step;
    step.acted = true;
    store::FieldValues writes;
    // With several ticked, the last in the panel's order wins.
    for (GroupChoice choice : groupChoices)
        for (GroupChoice t : ticked)
            if (t == choice)
                writes = {{"Bird", bestOfGroupWord(choice)}};
    // Added after the loop, because the assignment inside it replaces the whole set of values and
    // would drop them.
    writes.emplace_back("PointBasis", "All");
    writes.emplace_back("Award", "Points");
    write(writes);
    m_group = false;
    step.next = WizardGroup::Places;
    return step;
}

WizardStep SchemeDefinition::twoBirdAverages(const std::string& points)
{
    WizardStep step;
    if (!m_busy)
        return step;
    step.acted = true;
    // Set in advance so that both refusals below send the focus back to the field; cleared once
    // the number is accepted.
    step.focusField = true;
    if (typedSchemeName(points).empty()) {
        step.message = "First enter what points the winner must receive";
        return step;
    }
    // Holds either a message or the number. The text case returns first, so the later std::get for
    // the integer cannot throw.
    const auto number = readWholeNumber(points);
    if (const auto* text = std::get_if<std::string>(&number)) {
        step.message = *text;
        return step;
    }
    step.focusField = false;
    // The winner's points go into Places, the same field that acceptNumber fills with a number of
    // places.
    write({{"PointBasis", "FirstA"}, {"Places", std::get<std::int64_t>(number)}});
    step.next = WizardGroup::Start;
    step.calculate = true;
    return step;
}

// Checks its text as twoBirdAverages does, but without a gate, and finishes through endOfPlaces so
// that a pending points list still gets its turn.
WizardStep SchemeDefinition::acceptNumber(const std::string& places)
{
    WizardStep step;
    step.acted = true;
    step.focusField = true;
    if (typedSchemeName(places).empty()) {
        step.message = "A number must be entered regardless of the type of scheme";
        return step;
    }
    const auto number = readWholeNumber(places);
    if (const auto* text = std::get_if<std::string>(&number)) {
        step.message = *text;
        return step;
    }
    step.focusField = false;
    write({{"Places", std::get<std::int64_t>(number)}});
    return endOfPlaces(step);
}

WizardStep SchemeDefinition::closeRacePlaces()
{
    WizardStep step;
    step.acted = true;
    write({{"PlaceVar", "Odd"}});
    // Set before endOfPlaces, which takes the step by value and returns it with this flag kept.
    step.racePlacesVar = true;
    return endOfPlaces(step);
}

// The common end of the places question. A pending points list opens first and puts off the
// calculation, which pointsCompleted then requests; without one the calculation is requested here.
WizardStep SchemeDefinition::endOfPlaces(WizardStep step)
{
    if (m_nextList == NextPointsList::None) {
        step.next = WizardGroup::Start;
        step.calculate = true;
    } else {
        step.next = WizardGroup::PointsList;
    }
    // The pending list serves once. Without this reset, a later places answer would open the
    // points list again even if no new answer had asked for it.
    m_nextList = NextPointsList::None;
    return step;
}

WizardStep SchemeDefinition::selectionCompleted()
{
    WizardStep step;
    step.acted = true;
    // Goes by the list kind last set in choose. The three item lists move on to the next question,
    // the two points lists end the definition, and None opens nothing although the step counts as
    // acted.
    switch (m_listKind) {
    case ListKind::RaceName: step.next = WizardGroup::Members; break;
    case ListKind::MemberName: step.next = WizardGroup::Birds; break;
    case ListKind::RingNo: step.next = WizardGroup::PointsBasis; break;
    case ListKind::Second:
    case ListKind::Special:
        step.next = WizardGroup::Start;
        step.calculate = true;
        break;
    case ListKind::None: break;
    }
    return step;
}

WizardStep SchemeDefinition::pointsCompleted()
{
    WizardStep step;
    step.acted = true;
    // Tests the list kind and not the pending points list, because endOfPlaces has already cleared
    // the latter by the time the points are entered. Other kinds copy nothing but still go on to
    // the calculation.
    if (m_listKind == ListKind::Second)
        copyPoints(m_database, m_name, "SecondList", "SchemeSecondList");
    else if (m_listKind == ListKind::Special)
        copyPoints(m_database, m_name, "SpecialList", "SchemesSpecialList");
    step.next = WizardGroup::Start;
    step.calculate = true;
    return step;
}

}
