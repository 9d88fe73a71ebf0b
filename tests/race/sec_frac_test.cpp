// The Sec Frac in its own field, and in a race file made before that field,
// where it shared `NationalNom` with the national nominations.
#include "race/sec_frac.h"

#include "race_folder.h"
#include "store/engine.h"
#include "store/table.h"

namespace {

// `bird` makes the race file again for every case and hands out a reference to `m_race`, open on
// its one row. A test must therefore finish with the table and close it before asking for the next
// bird.
class SecFrac : public RaceFolder {
protected:
    // One bird with these stored texts; "-" leaves a field out of the row.
    store::Table& bird(bool ownField, const std::string& secFrac, const std::string& national)
    {
        if (ownField)
            makeRaceFile("Race");
        else
            makeRaceFileWithoutSecFrac("Race");
        RowOf row = {{"MemNo", "7"}, {"RingNo", "1"}, {"NationalNom", national}};
        // An older layout has no such field to put a value in.
        if (ownField)
            row.emplace_back("SecFrac", secFrac);
        addRow("Race", row);
        m_race.setDatabase(folder());
        m_race.setTableName("Race");
        m_race.open();
        m_race.first();
        return m_race;
    }

    // Kept in the fixture so that the reference from `bird` stays valid after it returns.
    store::Table m_race;
};

// Just the empty text and a single zero become "00". Other texts pass unchanged, so "7" is not
// padded to "07".
TEST(SecFracText, EmptyAndZeroReadAsDoubleZero)
{
    EXPECT_EQ(race::normalisedSecFrac(""), "00");
    EXPECT_EQ(race::normalisedSecFrac("0"), "00");
    EXPECT_EQ(race::normalisedSecFrac("03"), "03");
    EXPECT_EQ(race::normalisedSecFrac("7"), "7");
}

// The layout decides where to look. With its own field, an empty Sec Frac stays empty even if
// `NationalNom` holds "03". In an older file `NationalNom` counts when it looks like a Sec Frac,
// so "06" is read, while "07", "3" and "NAT#1" give an empty text.
TEST_F(SecFrac, Reads)
{
    struct Case { const char* what; bool ownField; const char* secFrac; const char* national; const char* read; };
    const Case cases[] = {
        {"its own field", true, "03", "", "03"},
        {"beside a national string", true, "05", "NAT#1", "05"},
        {"only in NationalNom of a new file: not a Sec Frac there", true, "", "03", ""},
        {"an older file: NationalNom", false, "", "03", "03"},
        {"an older file: 06 is the last step", false, "", "06", "06"},
        {"an older file: 07 is no Sec Frac", false, "", "07", ""},
        {"an older file: a national string", false, "", "NAT#1", ""},
        {"an older file: one figure", false, "", "3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(race::readSecFrac(bird(c.ownField, c.secFrac, c.national)), c.read);
        // The next case makes "Race" again, perhaps with the other layout, so this one is closed
        // first.
        m_race.close();
        store::engine().closeAll();
    }
}

TEST_F(SecFrac, Writes)
{
    struct Case { const char* what; bool ownField; const char* national; const char* secFracAfter; const char* nationalAfter; };
    const Case cases[] = {
        {"its own field, national string kept", true, "NAT#1", "04", "NAT#1"},
        {"an older file: into NationalNom", false, "", "-", "04"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table& t = bird(c.ownField, "", c.national);
        // writeSecFrac sets the value in a row already being edited; the caller begins the edit
        // and posts it.
        t.edit();
        race::writeSecFrac(t, "04");
        t.post();
        EXPECT_EQ(race::readSecFrac(t), "04");
        // An older file has no `SecFrac` to read, so the "-" in its case is not compared.
        if (c.ownField) {
            EXPECT_EQ(t.asString("SecFrac"), c.secFracAfter);
        }
        EXPECT_EQ(t.asString("NationalNom"), c.nationalAfter);
        m_race.close();
        store::engine().closeAll();
    }
}

// The result tells whether "00" was put in. In an older file it goes into `NationalNom` if that is
// empty; a national string there stays, nothing is filled, and the Sec Frac still reads as empty.
TEST_F(SecFrac, AnEmptySecFracIsFilledWithoutTouchingANationalString)
{
    struct Case { const char* what; bool ownField; const char* secFrac; const char* national; bool filled; const char* read; const char* nationalAfter; };
    const Case cases[] = {
        {"empty own field", true, "", "NAT#1", true, "00", "NAT#1"},
        {"own field holds one", true, "02", "", false, "02", ""},
        {"older file, empty", false, "", "", true, "00", "00"},
        {"older file, a national string", false, "", "NAT#1", false, "", "NAT#1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table& t = bird(c.ownField, c.secFrac, c.national);
        t.edit();
        EXPECT_EQ(race::fillEmptySecFrac(t), c.filled);
        t.post();
        EXPECT_EQ(race::readSecFrac(t), c.read);
        EXPECT_EQ(t.asString("NationalNom"), c.nationalAfter);
        m_race.close();
        store::engine().closeAll();
    }
}

// A repair or an import copying an older file's rows by name into a new file.
TEST_F(SecFrac, CopiedFromAnOlderFileTheSecFracMovesToItsField)
{
    struct Case { const char* what; const char* national; const char* secFracAfter; const char* nationalAfter; };
    const Case cases[] = {
        {"a Sec Frac", "03", "03", ""},
        {"a national string", "NAT#1", "", "NAT#1"},
        {"nothing", "", "", ""},
    };
    // Made once for all three cases, so the rising ring number keeps their rows apart.
    makeRaceFile("New");
    int ring = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::Table& old = bird(false, "", c.national);
        store::Table copy(folder(), "New");
        copy.open();
        copy.append();
        copy.setString("MemNo", "7");
        copy.setString("RingNo", std::to_string(++ring));
        copy.setString("NationalNom", old.asString("NationalNom"));
        // Comes after the copy by name, which has already put the old "03" into the new
        // `NationalNom`. The call moves it to `SecFrac` and leaves `NationalNom` empty, whereas
        // "NAT#1" stays where it was copied.
        race::carrySecFracOver(old, copy);
        copy.post();
        // With nothing to carry, the field stays empty and is not filled with "00".
        EXPECT_EQ(copy.asString("SecFrac"), c.secFracAfter);
        EXPECT_EQ(copy.asString("NationalNom"), c.nationalAfter);
        copy.close();
        m_race.close();
    }
}

}
