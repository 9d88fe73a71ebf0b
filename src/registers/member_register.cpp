#include "member_register.h"

#include "distance_rows.h"
#include "member_cascade.h"
#include "rows_with.h"
#include "typed_text.h"
#include "store/field_values.h"
#include "store/job_unit.h"

namespace registers {

namespace {

MemberVerdict codeTaken(const std::string& holder) { return {MemberFault::CodeTaken, {}, codeTakenText(holder)}; }

// The text as the field would keep it (cut to its width): what the other tables would hold.
std::string storedText(const store::Table& table, const std::string& field, const std::string& text)
{
    const auto& def = table.definition();
    const store::FieldDef& f = def.fields.at(static_cast<std::size_t>(def.fieldIndex(field)));
    return store::storedAsString(f, store::toStored(f, text, field));
}

PickedMember currentRow(const store::Table& members)
{
    return {members.bookmark(), members.asString("MemNo"), members.asString("MemberName")};
}

}

MemberRegister::MemberRegister(store::Table& members, race::Level level) : m_members(members), m_level(level) {}

std::optional<std::string> MemberRegister::holderOf(const std::string& memNo, const store::Bookmark& self)
{
    m_members.setIndexName("");
    if (!m_members.findKey({memNo}) || (self.isSet() && m_members.bookmark() == self))
        return std::nullopt;
    return m_members.asString("MemberName");
}

MemberVerdict MemberRegister::add(const MemberDraft& draft, PickedMember* added)
{
    Coordinates at;
    if (onlySpacesAndTabs(draft.memNo))
        return {MemberFault::NoCode, {}, {}};
    if (const auto holder = holderOf(draft.memNo, {}))
        return codeTaken(*holder);
    const MemberVerdict verdict = checkDraft(draft, m_level != race::Level::Club, &at);
    if (!verdict.ok())
        return verdict;

    store::JobUnit job(m_members.database(), memberAddJob(draft.memNo));
    m_members.append();
    writeMember(m_members, draft, at);
    m_members.post();
    const PickedMember row = currentRow(m_members);
    DistanceRowCompletion(m_members.database(), row.memNo);
    job.commit();
    m_members.gotoBookmark(row.row);
    if (added)
        *added = row;
    return {};
}

MemberVerdict MemberRegister::goToPicked(const std::optional<PickedMember>& picked)
{
    // A bookmark of a deleted row may name a row appended since: the number tells.
    if (!picked || !m_members.gotoBookmark(picked->row) || m_members.asString("MemNo") != picked->memNo)
        return {MemberFault::NotPicked, {}, notPickedText};
    return {};
}

MemberVerdict MemberRegister::change(const std::optional<PickedMember>& picked, const MemberDraft& draft,
                                     PickedMember* saved)
{
    if (const MemberVerdict verdict = goToPicked(picked); !verdict.ok())
        return verdict;
    Coordinates at;
    const MemberVerdict verdict = checkDraft(draft, false, &at);
    if (!verdict.ok())
        return verdict;
    if (const auto holder = holderOf(draft.memNo, picked->row))
        return codeTaken(*holder);

    // Opened before the row is saved: a table that cannot be opened stops the change here.
    const bool cascades = draft.memNo != picked->memNo
        || memberNameOf(draft.firstName, draft.lastName) != picked->memberName;
    std::optional<MemberChangeCascade> cascade;
    if (cascades)
        cascade.emplace(m_members.database());
    // Every table checked before the register is written: a number a deleted
    // member still has in a settled race stops the change before anything moves.
    if (cascade)
        if (const auto table = cascade->clash(picked->memNo, storedText(m_members, "MemNo", draft.memNo)))
            return {MemberFault::KeyTaken, {}, keyTakenText(*table)};

    // The register's row and the rows the cascade reaches change as one.
    std::optional<store::JobUnit> job;
    if (cascade)
        job.emplace(m_members.database(), memberChangeJob(picked->memNo));
    m_members.gotoBookmark(picked->row);
    m_members.edit();
    writeMember(m_members, draft, at);
    m_members.post();
    const PickedMember row = currentRow(m_members);
    // Compared as stored: a text cut to its field's width is what the other tables hold.
    if (cascade && (row.memNo != picked->memNo || row.memberName != picked->memberName))
        cascade->run(picked->memNo, row.memNo, row.memberName);
    if (job)
        job->commit();
    m_members.gotoBookmark(row.row);
    if (saved)
        *saved = row;
    return {};
}

MemberVerdict MemberRegister::remove(const std::optional<PickedMember>& picked, PickedMember* removed)
{
    if (const MemberVerdict verdict = goToPicked(picked); !verdict.ok())
        return verdict;
    const PickedMember row = currentRow(m_members);
    MemberDeleteCascade cascade(m_members.database());
    // The member's row and its rows elsewhere go as one: a kill between them would
    // leave birds, distances and points for the next member given the number, and
    // nothing to pick for a second deletion.
    store::JobUnit job(m_members.database(), memberDeleteJob(row.memNo));
    m_members.deleteRow();
    cascade.run(row.memNo, row.memberName);
    job.commit();
    if (removed)
        *removed = row;
    return {};
}

}
