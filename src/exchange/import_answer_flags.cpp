/*
 * Keeps the answers of the import dialogs as texts in flag labels, so the labels are the storage
 * and the methods only translate. Answers with named choices go through a table of letters, in
 * both directions; plain yes/no answers are compared with "Y". The two club names are stored as
 * they are.
 */
#include "import_answer_flags.h"

namespace exchange {

namespace {

const QString yes = QStringLiteral("Y");
const QString no = QStringLiteral("N");

// The same letter means something else on each label: "Y" is Add for the member but
// TakeFedDistance for the distance. A letter has to be read with its own label's table.
const ui::FlagText<MemberAnswer> memberTexts[] = {{MemberAnswer::Add, "Y"}, {MemberAnswer::Abort, "N"}};
const ui::FlagText<NameAnswer> nameTexts[] = {{NameAnswer::TakeClubName, "Y"}, {NameAnswer::TakeFedName, "N"}};
const ui::FlagText<DistanceAnswer> distanceTexts[] = {{DistanceAnswer::TakeFedDistance, "Y"},
                                                      {DistanceAnswer::TakeClubDistance, "N"}};
const ui::FlagText<DarkAnswer> darkTexts[] = {
    {DarkAnswer::NotAsked, "N"}, {DarkAnswer::Club, "C"}, {DarkAnswer::Fed, "F"}};

ui::FlagLabel* flag(QWidget* window, const char* name)
{
    auto* label = new ui::FlagLabel(QLatin1String(name), window);
    // The first text is the label's own name, which is none of the answer letters, so a fresh
    // label counts as not answered.
    label->setValue(QLatin1String(name));
    return label;
}

void setYes(ui::FlagLabel* label, bool on) { label->setValue(on ? yes : no); }

}

// Label18 is emptied afterwards because replacementClub returns the text as it stands and would
// otherwise give "Label18" as a club.
ImportAnswerFlags::ImportAnswerFlags(QWidget* window)
    : Label13(flag(window, "Label13")), Label17(flag(window, "Label17")), Label18(flag(window, "Label18")),
      Label19(flag(window, "Label19")), Label50(flag(window, "Label50")), Label51(flag(window, "Label51")),
      Label52(flag(window, "Label52")), Label53(flag(window, "Label53")), Label54(flag(window, "Label54")),
      Label55(flag(window, "Label55")), Label57(flag(window, "Label57"))
{
    // The replacement club is empty until the first pick.
    Label18->setValue(QString());
}

void ImportAnswerFlags::resetForShowing()
{
    // Label57 then reads as NotAsked rather than as nothing. The member, name and distance answers
    // and both club names keep their last values.
    for (ui::FlagLabel* label : {Label50, Label51, Label52, Label53, Label57})
        label->setValue(no);
}

std::optional<MemberAnswer> ImportAnswerFlags::member() const
{
    return ui::TypedFlag(*Label19, memberTexts).get();
}
void ImportAnswerFlags::setMember(MemberAnswer a) { ui::TypedFlag(*Label19, memberTexts).set(a); }
std::optional<NameAnswer> ImportAnswerFlags::name() const { return ui::TypedFlag(*Label54, nameTexts).get(); }
void ImportAnswerFlags::setName(NameAnswer a) { ui::TypedFlag(*Label54, nameTexts).set(a); }
std::optional<DistanceAnswer> ImportAnswerFlags::distance() const
{
    return ui::TypedFlag(*Label55, distanceTexts).get();
}
void ImportAnswerFlags::setDistance(DistanceAnswer a) { ui::TypedFlag(*Label55, distanceTexts).set(a); }
std::optional<DarkAnswer> ImportAnswerFlags::dark() const { return ui::TypedFlag(*Label57, darkTexts).get(); }
void ImportAnswerFlags::setDark(DarkAnswer a) { ui::TypedFlag(*Label57, darkTexts).set(a); }

// Any text but "Y" reads as false, the label's first text included.
bool ImportAnswerFlags::allMembers() const { return Label50->is(yes); }
void ImportAnswerFlags::setAllMembers(bool all) { setYes(Label50, all); }
bool ImportAnswerFlags::allNames() const { return Label51->is(yes); }
void ImportAnswerFlags::setAllNames(bool all) { setYes(Label51, all); }
bool ImportAnswerFlags::allDistances() const { return Label52->is(yes); }
void ImportAnswerFlags::setAllDistances(bool all) { setYes(Label52, all); }
bool ImportAnswerFlags::variationSeen() const { return Label53->is(yes); }
void ImportAnswerFlags::setVariationSeen(bool seen) { setYes(Label53, seen); }

std::string ImportAnswerFlags::importedClub() const { return Label17->value().toStdString(); }
void ImportAnswerFlags::setImportedClub(const std::string& club) { Label17->setValue(QString::fromStdString(club)); }
std::string ImportAnswerFlags::replacementClub() const { return Label18->value().toStdString(); }
void ImportAnswerFlags::setReplacementClub(const std::string& club)
{
    Label18->setValue(QString::fromStdString(club));
}

}
