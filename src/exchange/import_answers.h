// The answers of the import's conflict dialogs. The dialogs write them and the
// race import reads them through this one interface: the import window keeps them
// in its flag labels, tests in plain memory. An answer not given yet reads as
// nothing, which a reader takes as "not Yes".
#pragma once
#include <optional>
#include <string>

namespace exchange {

enum class MemberAnswer { Add, Abort };                       // a member missing from the register
enum class NameAnswer { TakeClubName, TakeFedName };          // which side's name both get
enum class DistanceAnswer { TakeFedDistance, TakeClubDistance };   // which side's distance both get
enum class DarkAnswer { NotAsked, Club, Fed };                // whose dark hours the race keeps
enum class ClubNameAnswer { AddClub, ChangeName };            // an imported club missing from `Clubs`

class ImportAnswers {
public:
    virtual ~ImportAnswers() = default;

    virtual std::optional<MemberAnswer> member() const = 0;
    virtual void setMember(MemberAnswer answer) = 0;
    virtual std::optional<NameAnswer> name() const = 0;
    virtual void setName(NameAnswer answer) = 0;
    virtual std::optional<DistanceAnswer> distance() const = 0;
    virtual void setDistance(DistanceAnswer answer) = 0;
    virtual std::optional<DarkAnswer> dark() const = 0;
    virtual void setDark(DarkAnswer answer) = 0;

    // The all-answers: true once an ALL button said so, until the window shows again.
    virtual bool allMembers() const = 0;
    virtual void setAllMembers(bool all) = 0;
    virtual bool allNames() const = 0;
    virtual void setAllNames(bool all) = 0;
    virtual bool allDistances() const = 0;
    virtual void setAllDistances(bool all) = 0;
    // The seconds-per-hour notice was acknowledged with OK.
    virtual bool variationSeen() const = 0;
    virtual void setVariationSeen(bool seen) = 0;

    // The imported club name under test, and the club picked to replace it; the
    // pick lasts for one import click (the window empties it at each click).
    virtual std::string importedClub() const = 0;
    virtual void setImportedClub(const std::string& club) = 0;
    virtual std::string replacementClub() const = 0;
    virtual void setReplacementClub(const std::string& club) = 0;
    // Nothing: the dialog was closed, the row keeps its own club and none is added.
    virtual std::optional<ClubNameAnswer> clubName() const = 0;
    virtual void setClubName(std::optional<ClubNameAnswer> answer) = 0;
};

// The answers in memory: for a caller without the import window, and for tests.
class MemoryAnswers final : public ImportAnswers {
public:
    std::optional<MemberAnswer> member() const override { return m_member; }
    void setMember(MemberAnswer a) override { m_member = a; }
    std::optional<NameAnswer> name() const override { return m_name; }
    void setName(NameAnswer a) override { m_name = a; }
    std::optional<DistanceAnswer> distance() const override { return m_distance; }
    void setDistance(DistanceAnswer a) override { m_distance = a; }
    std::optional<DarkAnswer> dark() const override { return m_dark; }
    void setDark(DarkAnswer a) override { m_dark = a; }
    bool allMembers() const override { return m_allMembers; }
    void setAllMembers(bool all) override { m_allMembers = all; }
    bool allNames() const override { return m_allNames; }
    void setAllNames(bool all) override { m_allNames = all; }
    bool allDistances() const override { return m_allDistances; }
    void setAllDistances(bool all) override { m_allDistances = all; }
    bool variationSeen() const override { return m_variationSeen; }
    void setVariationSeen(bool seen) override { m_variationSeen = seen; }
    std::string importedClub() const override { return m_importedClub; }
    void setImportedClub(const std::string& club) override { m_importedClub = club; }
    std::string replacementClub() const override { return m_replacementClub; }
    void setReplacementClub(const std::string& club) override { m_replacementClub = club; }
    std::optional<ClubNameAnswer> clubName() const override { return m_clubName; }
    void setClubName(std::optional<ClubNameAnswer> a) override { m_clubName = a; }

private:
    std::optional<MemberAnswer> m_member;
    std::optional<NameAnswer> m_name;
    std::optional<DistanceAnswer> m_distance;
    std::optional<DarkAnswer> m_dark;
    bool m_allMembers = false, m_allNames = false, m_allDistances = false, m_variationSeen = false;
    std::string m_importedClub, m_replacementClub;
    std::optional<ClubNameAnswer> m_clubName;
};

}
