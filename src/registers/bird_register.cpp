/*
 * Checks birds and writes them to the register table, working on the caller's open tables and
 * moving their row and index as it goes. Add and Change validate first, then write the row through
 * writeBird with the name found in the member table. Change finds its row again through
 * goToSelected, then passes the old stored values and the newly stored ones to the cascade inside
 * one job. The searching methods set the index they need, so a caller should not count on an
 * earlier order or row.
 */
#include "bird_register.h"

#include "bird_cascade.h"
#include "bird_registration.h"
#include "rows_with.h"
#include "typed_text.h"
#include "store/job_unit.h"

#include <algorithm>

namespace registers {

namespace {

BirdVerdict refused(BirdFault fault, std::string message) { return {fault, std::move(message)}; }

BirdKey keyOf(const BirdDetail& bird) { return {bird.memNo, bird.letters, bird.year, bird.ringNo}; }

// MemberName comes from the caller's look-up in the member register, not from the bird, so number
// and name are written as a pair.
void writeBird(store::Table& birds, const BirdDetail& bird, const std::string& memberName)
{
    birds.setString("MemNo", bird.memNo);
    birds.setString("MemberName", memberName);
    birds.setString("RingNo", bird.ringNo);
    birds.setString("Letters", bird.letters);
    birds.setString("Year", bird.year);
    birds.setString("Colour", bird.colour);
    birds.setString("Sex", bird.sex);
}

}

std::string registeredByText(const std::string& holderName) { return "Bird already registered by " + holderName; }

std::string notWholeNumberText(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

bool sexAllowed(const std::string& sex) { return sex.empty() || sex == "C" || sex == "H"; }

// Signs, spaces and points fail as well as letters. The empty text needs its own test because
// all_of is true for no characters.
bool isWholeNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Carries from the right on the text itself, so leading zeros stay: in 0199 both nines become 0
// and the 1 becomes 2, giving 0200. When every figure is 9 the loop runs off the front and a 1
// goes before the zeros, so 99 gives 100.
std::string nextRingNumber(const std::string& ring)
{
    std::string next = ring;
    auto digit = next.rbegin();
    for (; digit != next.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == next.rend())
        next.insert(next.begin(), '1');
    else
        ++*digit;
    return next;
}

// Both tables are held by reference, so they must outlive this object.
BirdRegister::BirdRegister(store::Table& birds, store::Table& members) : m_birds(birds), m_members(members) {}

std::optional<std::string> BirdRegister::memberName(const std::string& memNo)
{
    m_members.setIndexName("");
    if (!m_members.findKey({memNo}))
        return std::nullopt;
    return m_members.asString("MemberName");
}

BirdVerdict BirdRegister::checkFields(const BirdDetail& bird) const
{
    if (!isWholeNumber(bird.ringNo))
        return refused(BirdFault::RingNotNumber, notWholeNumberText(bird.ringNo));
    if (!sexAllowed(bird.sex))
        return refused(BirdFault::BadSex, badSexText);
    return {};
}

BirdVerdict BirdRegister::add(const BirdDetail& bird, SelectedBird* added)
{
    if (isRegistered(m_birds, keyOf(bird)))
        return refused(BirdFault::RegisteredForMember, registeredForMemberText);
    m_birds.setIndexName(ringIndex);
    // Regbb ignores case, so a ring that differs only in the case of its letters counts as held.
    // The holder's name is read before the index is switched back, while the table stands on that
    // row.
    const bool holder = m_birds.findKey({bird.ringNo, bird.letters, bird.year});
    const std::string holderName = holder ? m_birds.asString("MemberName") : std::string();
    m_birds.setIndexName("");
    if (holder)
        return refused(BirdFault::RegisteredByOther, registeredByText(holderName));
    // Tested before checkFields, so that a blank ring number is reported as an incomplete entry
    // and not as a bad number.
    if (onlySpacesAndTabs(bird.letters) || onlySpacesAndTabs(bird.year) || onlySpacesAndTabs(bird.ringNo))
        return refused(BirdFault::Incomplete, incompleteText);
    if (const BirdVerdict verdict = checkFields(bird); !verdict.ok())
        return verdict;
    const auto name = memberName(bird.memNo);
    if (!name)
        return refused(BirdFault::UnknownMember, unknownMemberText);

    m_birds.append();
    writeBird(m_birds, bird, *name);
    m_birds.post();
    if (added)
        *added = {m_birds.bookmark(), current()};
    return {};
}

bool BirdRegister::goToSelected(const std::optional<SelectedBird>& selected)
{
    // A bookmark of a deleted row may name a row appended since: the values tell.
    return selected && m_birds.gotoBookmark(selected->row) && current() == selected->stored;
}

BirdVerdict BirdRegister::change(const std::optional<SelectedBird>& selected, const BirdDetail& bird,
                                 SelectedBird* changed)
{
    if (!goToSelected(selected))
        return refused(BirdFault::NotSelected, birdNotSelectedText);
    if (const BirdVerdict verdict = checkFields(bird); !verdict.ok())
        return verdict;
    const auto name = memberName(bird.memNo);
    if (!name)
        return refused(BirdFault::UnknownMember, unknownMemberText);

    const store::Bookmark row = selected->row;
    // The look-up moves the register to the row it finds. Finding the selected row itself, as when
    // only the colour changes, is no clash; finding another row is.
    if (isRegistered(m_birds, keyOf(bird)) && m_birds.bookmark() != row)
        return refused(BirdFault::KeyTaken, keyTakenText(m_birds.filePath()));
    // Opened before the row is written: a table that cannot be opened stops the change here.
    BirdChangeCascade cascade(m_birds.database());
    if (const auto table = cascade.clash(selected->stored, bird))
        return refused(BirdFault::KeyTaken, keyTakenText(*table));

    // The register's row and every row the change reaches change as one: a kill
    // between them would leave the old ring in some tables, where a second change,
    // which looks for the register's ring, could no longer find it.
    store::JobUnit job(m_birds.database(), birdChangeJob(selected->stored));
    // Every change writes the register, the other tables only where they hold the bird.
    job.joinLast(m_birds);
    // The key look-up may have moved the register, so it goes back to the selected row before
    // editing.
    m_birds.gotoBookmark(row);
    m_birds.edit();
    writeBird(m_birds, bird, *name);
    m_birds.post();
    // The stored values, cut to their fields' widths, are what the other tables hold.
    const BirdDetail now = current();
    cascade.run(selected->stored, now, *name);
    job.commit();
    m_birds.gotoBookmark(row);
    if (changed)
        *changed = {row, now};
    return {};
}

BirdVerdict BirdRegister::changeMemberCode(const std::string& from, const std::string& to, int* moved)
{
    if (to.empty() || !memberName(to))
        return refused(BirdFault::UnknownMember, unknownMemberText);
    m_birds.setIndexName("");
    std::vector<store::Bookmark> rows;
    // Bookmarks are gathered first because a new MemNo moves a row in key order, and stepping on
    // from there could miss birds. When the old number has no birds, nothing is written and the
    // count is 0.
    if (m_birds.findKey({from}))
        for (; !m_birds.eof() && m_birds.asString("MemNo") == from; m_birds.next())
            rows.push_back(m_birds.bookmark());
    store::Transaction unit(m_birds);
    for (const auto& row : rows) {
        m_birds.gotoBookmark(row);
        m_birds.edit();
        m_birds.setString("MemNo", to);
        m_birds.post();
    }
    unit.commit();
    m_birds.first();
    if (moved)
        *moved = static_cast<int>(rows.size());
    return {};
}

void BirdRegister::setOrder(BirdOrder order) { m_birds.setIndexName(order == BirdOrder::Ring ? ringIndex : ""); }

// The values are a leading part of the key MemNo, RingNo, Letters. With letters but no ring, the
// empty ring still goes in, to keep the letters in third place.
void BirdRegister::goNearest(const std::string& memNo, const std::string& ringNo, const std::string& letters)
{
    m_birds.setIndexName("");
    std::vector<store::Value> key{memNo};
    if (!ringNo.empty() || !letters.empty())
        key.insert(key.end(), {ringNo, letters});
    m_birds.findNearest(key);
}

// An empty ring only switches the order; no search is made.
void BirdRegister::findRing(const std::string& ring)
{
    m_birds.setIndexName(ringIndex);
    if (!ring.empty())
        m_birds.findNearest({ring});
}

BirdDetail BirdRegister::current() const
{
    if (!m_birds.hasRow())
        return {};
    return {m_birds.asString("MemNo"), m_birds.asString("Letters"), m_birds.asString("Year"),
            m_birds.asString("RingNo"), m_birds.asString("Sex"),     m_birds.asString("Colour")};
}

std::string BirdRegister::currentMemberName() const
{
    return m_birds.hasRow() ? m_birds.asString("MemberName") : std::string();
}

std::optional<SelectedBird> BirdRegister::deleteCurrent()
{
    if (!m_birds.hasRow())
        return std::nullopt;
    m_birds.deleteRow();
    // Deleting the last row in the current order can leave the table without a current row, so it
    // goes to the new last one. Still no row means the register is empty.
    if (!m_birds.hasRow())
        m_birds.last();
    if (!m_birds.hasRow())
        return std::nullopt;
    return SelectedBird{m_birds.bookmark(), current()};
}

}
