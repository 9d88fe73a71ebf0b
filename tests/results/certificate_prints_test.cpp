// The printing menu's season lists on the user's path: a member's certificate
// through the places panels, the places window and the member picker, with its
// refusals and its ends, and the first three places of every settled race.
#include "print_menu_fixture.h"

#include "previewed.h"
#include "race/failed_to_ring_out.h"
#include "report/rendered.h"
#include "results/TPrintWindow.h"
#include "results/certificate_run.h"
#include "store/table.h"
#include "ui/flag_label.h"
#include "ui/panel_stack.h"
#include "window_test.h"

#include <QDialog>

using testsupport::click;
using testsupport::type;
using Texts = std::vector<std::string>;

namespace {

// Member 10 flew three birds into Kimberley's first places, with a member limit of
// two: the third is passed over and member 9's birds move up behind it.
class CertificatePrints : public PrintMenuTest {
protected:
    void SetUp() override
    {
        PrintMenuTest::SetUp();
        openAt(race::Level::Club);
        for (const char* memNo : {"9", "10", "12"})
            member(memNo, "Kestrels");
        addRow("SchemeRegister", {{"SchemeName", "MemberLimit"}, {"MemberLimit", 2}, {"NightLimit", 1000}});
        settledRace("Kimberley", "03/14/2026",
                    {{"11", race::kNoRing, race::kFailedToRingOutVelocity, 0, race::kNoRing},
                     {"10", "2", 1500, 1},
                     {"10", "1", 1490, 2},
                     {"10", "3", 1480, 3},
                     {"9", "4", 1470, 4},
                     {"9", "5", 1460, 5}});
        settledRace("Aliwal", "03/07/2026", {{"10", "1", 1200, 1}, {"9", "8", 1100, 2}});
    }

    // The picker's answers, one showing each: a member's number, or "" to quit.
    static void pickMembers(testsupport::ModalScript& script, const std::vector<QString>& picks)
    {
        for (const QString& memNo : picks)
            script.then([memNo](QDialog& d) {
                EXPECT_EQ(d.objectName(), "MemberListWindow");
                if (memNo.isEmpty())
                    click(d, "QuitBitBtn");
                else
                    testsupport::clickGridRow(d, "MemberListGrid", memNo);
            });
    }
    // "Fixed Number of Places" with the places and offset typed, then "Accept Number".
    void fixedCertificate(const char* kindButton, const QString& places, const QString& offset,
                          const std::vector<QString>& picks)
    {
        TPrintWindow& w = showMenu();
        click(w, kindButton);
        click(w, "BitBtn4");
        type(w, "Edit1", places);
        type(w, "Edit2", offset);
        testsupport::ModalScript script;
        pickMembers(script, picks);
        click(w, "BitBtn11");
    }
    Texts spes() const { return column("Kimberley", "SpesPosition", "VelKimberley"); }
    const std::vector<report::RenderedReport>& printed() { return testsupport::previewed().reports(); }
};

}

TEST_F(CertificatePrints, FixedPlacesByPositionOrByBird)
{
    struct Case {
        const char* button;
        QStringList positions, races;
    };
    const Case cases[] = {
        {"BitBtn7", {"1", "1", "2"}, {"Aliwal", "Kimberley", "Kimberley"}},   // position, bird, race
        {"BitBtn8", {"1", "2", "1"}, {"Aliwal", "Kimberley", "Kimberley"}},   // ring 1's placings first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        testsupport::previewed().clear();
        fixedCertificate(c.button, "3", "15", {"10", ""});

        ASSERT_EQ(printed().size(), 1u);
        const report::RenderedReport& diploma = printed().front();
        EXPECT_EQ(diploma.texts("PosText"), c.positions);
        EXPECT_EQ(diploma.texts("RaceText"), c.races);
        EXPECT_EQ(diploma.texts("BirdsText"), QStringList(3, "140"));
        EXPECT_EQ(diploma.texts("MembersText"), QStringList(3, "12"));
        EXPECT_EQ(diploma.texts("SexText"), QStringList(3, "H"));
        EXPECT_EQ(diploma.texts("OrgNameLabel"), QStringList{"Kestrels"});
        EXPECT_EQ(diploma.texts("TitleLabel"), QStringList{"Achievement DIPLOMA"});
        EXPECT_EQ(diploma.texts("MemberLabel"), QStringList{"Certificate of Positions flown by Flyer 10 in 2026"});
        EXPECT_EQ(diploma.texts("RaceSecLabel"), QStringList{"J. Smith"});
        ASSERT_EQ(diploma.pages.front().bands.front().kind, report::BandKind::PageHeader);
        EXPECT_EQ(diploma.pages.front().bands.front().rect.height(), 25);   // offset + 10

        // Every race is numbered by velocity again; the bird beyond the limit keeps its mark.
        EXPECT_EQ(spes(), (Texts{"", "1", "2", "3", "4", "5"}));
        EXPECT_EQ(column("Kimberley", "MarLimit", "VelKimberley"), (Texts{"", "", "", "N", "", ""}));
        EXPECT_EQ(menu().Label5->value(), "N");
        EXPECT_TRUE(m_messages.none());
    }
}

TEST_F(CertificatePrints, VariablePlacesComeFromEachRaceUntilAFixedNumberIsChosen)
{
    addRow("RacePlaces", {{"RaceName", "Kimberley"}, {"Places", 3}});   // Aliwal has no row
    TPrintWindow& w = showMenu();
    click(w, "BitBtn7");
    {
        testsupport::ModalScript script;
        script.then([](QDialog& d) {
            EXPECT_EQ(d.objectName(), "PlaceNumberWindow");
            click(d, "BitBtn1");
        });
        pickMembers(script, {"9", ""});
        click(w, "BitBtn10");
    }
    EXPECT_EQ(w.Label11->value(), "Position Var");
    EXPECT_EQ(w.Label6->value(), "Var");
    ASSERT_EQ(printed().size(), 1u);
    // Ring 4 moved up to third behind the bird beyond member 10's limit.
    EXPECT_EQ(printed().front().texts("RaceText"), QStringList{"Kimberley"});
    EXPECT_EQ(printed().front().texts("PosText"), QStringList{"4"});

    // A fixed number after variable places takes the number typed, for every race.
    testsupport::previewed().clear();
    fixedCertificate("BitBtn7", "3", "0", {"9", ""});
    EXPECT_EQ(w.Label11->value(), "Position Fix");
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_EQ(printed().front().texts("RaceText"), (QStringList{"Aliwal", "Kimberley"}));
}

TEST_F(CertificatePrints, NumbersThatDoNotReadWriteNothing)
{
    struct Case {
        QString places, offset, message;
    };
    const Case cases[] = {
        {"3a", "0", "'3a' is not a valid integer value"},
        {"", "0", "'' is not a valid integer value"},
        {"3", "x", "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        m_messages.clear();
        fixedCertificate("BitBtn7", c.places, c.offset, {});   // no picker shown
        EXPECT_EQ(m_messages.texts(), Texts{c.message.toStdString()});
        EXPECT_EQ(menu().PanelPlace->front(), menu().Panel3);   // back for the number to be typed again
        EXPECT_EQ(column("Kimberley", "MarLimit", "VelKimberley"), Texts(6, ""));
        EXPECT_TRUE(printed().empty());
    }
}

TEST_F(CertificatePrints, TheRunEndsNumberedWhateverTheMemberGave)
{
    // Member 12 flew nothing, a quit previews nothing, and a race file the run cannot
    // read ends the run with the engine's message after Kimberley was limited.
    fixedCertificate("BitBtn7", "3", "0", {"12", ""});
    EXPECT_EQ(m_messages.texts(), Texts{results::noPositionsText});
    fixedCertificate("BitBtn7", "3", "0", {""});
    EXPECT_TRUE(printed().empty());

    addRow("RaceMap1", {{"RaceName", "Zeerust"}, {"RaceType", "Young Birds"}, {"Flown", "Y"}});
    store::Table(folder(), "Zeerust").createTable({"Zeerust", {{"MemNo", store::FieldType::String, 10}}, {}});
    m_messages.clear();
    fixedCertificate("BitBtn7", "3", "0", {"10"});
    EXPECT_EQ(m_messages.shown().size(), 1u);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(spes(), (Texts{"", "1", "2", "3", "4", "5"}));
}

TEST_F(CertificatePrints, FirstThreeOfEverySettledRaceByDate)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        testsupport::previewed().clear();
        click(showMenu(), "BitBtn12");
        ASSERT_EQ(printed().size(), 1u);
        const report::RenderedReport& list = printed().front();
        EXPECT_EQ(list.texts("QRSysData1"), QStringList{"First 3 positions in all races flown"});
        // Aliwal has two birds; Kimberley's failed row is passed over.
        EXPECT_EQ(list.texts("RaceText"), (QStringList{"Aliwal", "Aliwal", "Kimberley", "Kimberley", "Kimberley"}));
        EXPECT_EQ(list.texts("FlyerText"), (QStringList{"Flyer 10", "Flyer 9", "Flyer 10", "Flyer 10", "Flyer 10"}));
        EXPECT_EQ(list.texts("PosText"), (QStringList{"1", "2", "1", "2", "3"}));
        EXPECT_EQ(list.texts("BirdsText"), QStringList(5, "140"));
        EXPECT_EQ(list.texts("FlyersText"), QStringList(5, "12"));
    }
}
