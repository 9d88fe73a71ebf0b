// A member's change of number and name killed at any moment: the register and
// every table and settled race file the change reaches all hold the old number
// or all the new one, so the member's birds, distances and race rows still meet.
#include "registers_fixture.h"

#include "killed_job.h"
#include "registers/member_cascade.h"
#include "registers/member_register.h"

#include <stdexcept>

namespace {

class MemberChangeKillTest : public RegistersTest {};

TEST_F(MemberChangeKillTest, AKilledChangeIsWholeOrAbsent)
{
    addKestrelsMembers();
    std::vector<std::pair<std::string, std::string>> birds;
    for (int n = 100; n < 140; ++n) {
        const std::string memNo = std::to_string(n), name = "Member " + memNo;
        addMember(memNo, "Member", memNo);
        addDistance(memNo, "Colesburg", name, "512.5");
        addMemberRows(memNo, name, "1");
        addMemberRows(memNo, name, "2");
        birds.push_back({memNo, name});
    }
    std::vector<std::string> races;
    for (int n = 0; n < 14; ++n) {
        races.push_back("Race " + std::to_string(n));
        addRace(races.back(), "Y", birds);
    }

    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] {
        store::Table members(folder(), "MembersList1");
        members.open();
        registers::MemberRegister memberRegister(members, m_level);
        members.findKey({std::string("105")});
        const registers::PickedMember picked{members.bookmark(), members.asString("MemNo"),
                                             members.asString("MemberName")};
        registers::MemberDraft draft;
        draft.memNo = "F105";
        draft.firstName = "Jan";
        draft.lastName = "Smit";
        draft.orgName = "Kestrels";
        if (!memberRegister.change(picked, draft, nullptr).ok())
            throw std::runtime_error("the change was refused");
    };
    run.tables = [&] {
        testsupport::TableRows rows;
        for (auto& text : everything(races))
            rows.push_back({std::move(text)});
        return rows;
    };
    run.seed = 2101;
    testsupport::expectWholeOrAbsent(run, registers::memberChangeJob("105"));
}

}
