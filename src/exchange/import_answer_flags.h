// The import window's answer labels (`ImportAnswerFlags`) read and written as
// typed answers: Label19 member, Label50 all members, Label51 all names, Label52
// all distances, Label53 seconds-per-hour notice seen, Label54 name, Label55
// distance, Label57 dark hours, Label17 imported club, Label18 replacement club.
// The club-name answer has no label; it is kept beside them.
#pragma once
#include "import_answers.h"
#include "ui/flag_label.h"

class QWidget;

namespace exchange {

class ImportAnswerFlags final : public ImportAnswers {
public:
    // Makes the labels on `window`, each with its caption as its first text.
    explicit ImportAnswerFlags(QWidget* window);

    ui::FlagLabel *Label13, *Label17, *Label18, *Label19, *Label50, *Label51, *Label52, *Label53, *Label54,
        *Label55, *Label57;

    // What showing the import window resets: the all-answers, the notice and the
    // dark-hours answer to "N".
    void resetForShowing();

    std::optional<MemberAnswer> member() const override;
    void setMember(MemberAnswer answer) override;
    std::optional<NameAnswer> name() const override;
    void setName(NameAnswer answer) override;
    std::optional<DistanceAnswer> distance() const override;
    void setDistance(DistanceAnswer answer) override;
    std::optional<DarkAnswer> dark() const override;
    void setDark(DarkAnswer answer) override;
    bool allMembers() const override;
    void setAllMembers(bool all) override;
    bool allNames() const override;
    void setAllNames(bool all) override;
    bool allDistances() const override;
    void setAllDistances(bool all) override;
    bool variationSeen() const override;
    void setVariationSeen(bool seen) override;
    std::string importedClub() const override;
    void setImportedClub(const std::string& club) override;
    std::string replacementClub() const override;
    void setReplacementClub(const std::string& club) override;
    std::optional<ClubNameAnswer> clubName() const override { return m_clubName; }
    void setClubName(std::optional<ClubNameAnswer> answer) override { m_clubName = answer; }

private:
    std::optional<ClubNameAnswer> m_clubName;
};

}
