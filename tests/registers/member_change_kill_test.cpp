// A member's change of number and name, and its deletion, killed at any moment
// or stopped by a full disk: the register and every table and settled race file
// the job reaches all hold the old rows or all the new, so the member's birds,
// distances and race rows still meet, and a deleted member leaves nothing for
// the next one given its number.
#include "registers_fixture.h"

#include "full_disk_job.h"
#include "killed_job.h"
#include "small_disk.h"
#include "registers/member_cascade.h"
#include "registers/member_register.h"

#include <stdexcept>

namespace {

class MemberKillTest : public RegistersTest {
protected:
    // Members 100 to 100 + count, each with a distance, two birds, points, scheme
    // rows and scheme birds.
    std::vector<std::pair<std::string, std::string>> addMembers(int count) const
    {
        addKestrelsMembers();
        std::vector<std::pair<std::string, std::string>> birds;
        for (int n = 100; n < 100 + count; ++n) {
            const std::string memNo = std::to_string(n), name = "Member " + memNo;
            addMember(memNo, "Member", memNo);
            addDistance(memNo, "Colesburg", name, "512.5");
            addMemberRows(memNo, name, "1");
            addMemberRows(memNo, name, "2");
            birds.push_back({memNo, name});
        }
        return birds;
    }

    // The job on member 105, through the register as the window drives it.
    testsupport::KilledJob killed(const std::function<void(registers::MemberRegister&,
                                                           const registers::PickedMember&)>& job,
                                  const std::vector<std::string>& raceFiles)
    {
        testsupport::KilledJob run;
        run.level = m_level;
        run.folder = folder();
        run.job = [this, job] {
            store::Table members(folder(), "MembersList1");
            members.open();
            registers::MemberRegister memberRegister(members, m_level);
            members.findKey({std::string("105")});
            job(memberRegister, {members.bookmark(), members.asString("MemNo"), members.asString("MemberName")});
        };
        run.tables = [this, raceFiles] {
            testsupport::TableRows rows;
            for (auto& text : everything(raceFiles))
                rows.push_back({std::move(text)});
            return rows;
        };
        return run;
    }
};

TEST_F(MemberKillTest, AKilledChangeIsWholeOrAbsent)
{
    const auto birds = addMembers(40);
    std::vector<std::string> races;
    for (int n = 0; n < 14; ++n) {
        races.push_back("Race " + std::to_string(n));
        addRace(races.back(), "Y", birds);
    }
    auto run = killed(
        [](registers::MemberRegister& memberRegister, const registers::PickedMember& picked) {
            registers::MemberDraft draft;
            draft.memNo = "F105";
            draft.firstName = "Jan";
            draft.lastName = "Smit";
            draft.orgName = "Kestrels";
            if (!memberRegister.change(picked, draft, nullptr).ok())
                throw std::runtime_error("the change was refused");
        },
        races);
    run.seed = 2101;
    testsupport::expectWholeOrAbsent(run, registers::memberChangeJob("105"));
}

TEST_F(MemberKillTest, AKilledDeletionIsWholeOrAbsent)
{
    addMembers(8);
    auto run = killed(
        [](registers::MemberRegister& memberRegister, const registers::PickedMember& picked) {
            if (!memberRegister.remove(picked, nullptr).ok())
                throw std::runtime_error("the deletion was refused");
        },
        {});
    run.seed = 2105;
    testsupport::expectWholeOrAbsent(run, registers::memberDeleteJob("105"));
}

// On a nearly full disk the deletion is whole or absent once room is made and
// the organisation opened again, and it tells the user the disk is full.
TEST_F(MemberKillTest, ADeletionOnAFullDiskIsWholeOrAbsentAndSaysTheDiskIsFull)
{
    SKIP_WITHOUT_SMALL_DISKS();
    addMembers(8);
    const auto killedRun = killed({}, {});
    testsupport::FullDiskJob run;
    run.level = m_level;
    run.folder = folder();
    run.tables = killedRun.tables;
    run.job = [this] {
        store::Table members(folder(), "MembersList1");
        members.open();
        registers::MemberRegister memberRegister(members, m_level);
        members.findKey({std::string("105")});
        return memberRegister
            .remove(registers::PickedMember{members.bookmark(), members.asString("MemNo"), members.asString("MemberName")},
                    nullptr)
            .message;
    };
    testsupport::expectWholeOrAbsentOnAFullDisk(run);
}

}
