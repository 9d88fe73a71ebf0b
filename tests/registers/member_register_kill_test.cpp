// The member register's jobs over two tables killed at any moment: a member
// added with its distance rows, the purge at the register's opening and the
// completion at its closing leave `MembersList1` and `DistanceRecord` both as
// before or both as after, so no member stands without a row for each station.
#include "registers_fixture.h"

#include "registers/distance_rows.h"
#include "registers/member_cascade.h"
#include "registers/member_register.h"

namespace {

const KilledRegisterJob memberRegisterJobs[] = {
    {"Add",
     [](const std::string& f) {
         store::Table members(f, "MembersList1");
         members.open();
         registers::MemberDraft draft;
         draft.memNo = "4";
         draft.firstName = "Jan";
         draft.lastName = "Smit";
         return registers::MemberRegister(members, race::Level::Club).add(draft, nullptr).ok();
     },
     registers::memberAddJob("4")},
    {"OpeningPurge",
     [](const std::string& f) {
         registers::purgeMemberRegister(f);
         return true;
     },
     registers::memberPurgeJob},
    {"Closing",
     [](const std::string& f) {
         registers::closeMemberRegister(f);
         return true;
     },
     registers::memberClosingJob},
};

class MemberRegisterKillTest : public RegistersTest, public ::testing::WithParamInterface<KilledRegisterJob> {};

TEST_P(MemberRegisterKillTest, AKilledJobIsWholeOrAbsent)
{
    for (const char* memNo : {"1", "2", "3"})
        addMember(memNo, "Member", memNo);
    addRow("MembersList1", {{"MemNo", "8"}});   // a member without a name
    for (const char* station : {"Colesburg", "Karoo"})
        addRow("DistPoint", {{"RaceName", station}});
    // Member 3 has no rows yet; two rows lack a name.
    for (const char* memNo : {"1", "2"})
        for (const char* station : {"Colesburg", "Karoo"})
            addDistance(memNo, station, std::string("Member ") + memNo, "100");
    addDistance("2", "", "Member 2");
    addDistance("9", "Colesburg", "");

    const KilledRegisterJob& job = GetParam();
    expectWholeOrAbsent([&] { return job.run(folder()); }, {"MembersList1", "DistanceRecord"}, job.name, 2101);
}

INSTANTIATE_TEST_SUITE_P(Jobs, MemberRegisterKillTest, ::testing::ValuesIn(memberRegisterJobs), killedJobCase);

}
