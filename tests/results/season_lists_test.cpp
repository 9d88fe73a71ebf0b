// The lists over every settled race. The first three: fastest first by the race's
// own order, failed and unarrived rows passed over, races in date order, a fresh
// list each run. Certificates: the member's placings within the places after the
// members' bird limits, and every race numbered by velocity again at the end.
#include "open_organisation.h"
#include "race/failed_to_ring_out.h"
#include "race/race_file.h"
#include "results/certificate_run.h"
#include "results/first_three.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"
#include "table_rows.h"
#include "store/text_format.h"

namespace {

using Texts = std::vector<std::string>;

class FirstThree : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { open(race::Level::Club); }

    struct Bird {
        std::string ring;
        double velocity;
        int position = 0;
        std::string letters = "ZA";
        std::string memNo = "1";
    };
    void race(const std::string& name, const std::string& date, const std::string& flown,
              const std::vector<Bird>& birds)
    {
        addRow("RaceMap1", {{"RaceName", name}, {"RaceType", "Young Birds"}, {"Flown", flown}, {"RaceDate", date}});
        ASSERT_FALSE(race::createRaceFile(folder(), name, race::Level::Club));
        for (const auto& b : birds)
            addRow(name, {{"MemNo", b.memNo},
                          {"Letters", b.letters},
                          {"Year", "2026"},
                          {"RingNo", b.ring},
                          {"MemberName", "Flyer " + b.ring},
                          {"Velocity", store::formatFloat(b.velocity)},
                          {"ClubPosition", std::to_string(b.position)},
                          {"ClubMembers", "12"},
                          {"ClubPigeons", "140"},
                          {"SpesPosition", std::to_string(b.position)},
                          {"Position", std::to_string(b.position)}});
    }
    Texts listed(const std::string& field) const { return testsupport::column(folder(), "RaceTemp3", field, "Racc"); }
};

TEST_F(FirstThree, ThreeArrivedBirdsPerSettledRaceInDateOrder)
{
    race("Kimberley", "03/14/2026", "Y",
         {{"1", race::kFailedToRingOutVelocity, 0, race::kNoRing},
          {"2", 0, 0},
          {"3", 1400, 1},
          {"4", 1300, 3},
          {"5", 1350, 2},
          {"6", 1200, 4}});
    race("Aliwal", "03/07/2026", "Y", {{"7", 1100, 1}, {"8", 900, 2}});
    race("Upington", "02/28/2026", "N", {{"9", 1500, 1}});
    store::engine().closeAll();

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(results::collectFirstThree(folder(), race::Level::Club), 5);
        EXPECT_EQ(listed("RaceName"), (Texts{"Aliwal", "Aliwal", "Kimberley", "Kimberley", "Kimberley"}));
        EXPECT_EQ(listed("RingNo"), (Texts{"7", "8", "3", "5", "4"}));
        EXPECT_EQ(listed("Position"), (Texts{"1", "2", "1", "2", "3"}));
        EXPECT_EQ(listed("ClubPigeons"), Texts(5, "140"));
        EXPECT_EQ(listed("ClubMembers"), Texts(5, "12"));
    }
}

}

namespace {

class Certificates : public FirstThree {
protected:
    void SetUp() override
    {
        FirstThree::SetUp();
        addRow("SchemeRegister", {{"SchemeName", "MemberLimit"}, {"MemberLimit", "2"}, {"NightLimit", "1000"}});
        // Member 10 has three birds in the first places: the third is beyond the limit.
        race("Kimberley", "03/14/2025", "Y",
             {{"1", 1500, 1, "ZA", "10"},
              {"2", 1490, 2, "ZA", "10"},
              {"3", 1480, 3, "ZA", "10"},
              {"4", 1470, 4, "ZA", "9"},
              {"5", 1460, 5, "ZA", "9"},
              {"6", 0, 0, "ZA", "9"},
              {"7", race::kFailedToRingOutVelocity, 0, race::kNoRing, "11"}});
        race("Aliwal", "03/07/2026", "Y", {{"8", 1200, 1, "ZA", "9"}, {"1", 1100, 2, "ZA", "10"}});
        store::engine().closeAll();
    }

    results::Certificate certificate(const std::string& memNo, results::CertificatePlaces places)
    {
        results::Certificate out;
        {
            race::RenumberAtEnd finalNumbering(folder(), race::Numbering::SpesPosition);
            out = results::collectCertificate(folder(), race::Level::Club, memNo, places, finalNumbering);
            m_spesDuring = spes();
        }
        m_listed = testsupport::column(folder(), "RaceTemp3", "RingNo", "CertB");
        m_races = testsupport::column(folder(), "RaceTemp3", "RaceName", "CertB");
        m_spesAfter = spes();
        return out;
    }

    Texts spes() const { return testsupport::column(folder(), "Kimberley", "SpesPosition", "VelKimberley"); }

    Texts m_listed, m_races, m_spesDuring, m_spesAfter;
};

TEST_F(Certificates, LimitsMoveTheLaterBirdsUpAndTheEndNumbersByVelocity)
{
    struct Case {
        const char* memNo;
        std::optional<std::int64_t> fixed;
        Texts rings, races;
    };
    const Case cases[] = {
        // Ring 3 beyond the limit; by bird, then position.
        {"10", 3, {"1", "1", "2"}, {"Kimberley", "Aliwal", "Kimberley"}},
        {"9", 3, {"4", "8"}, {"Kimberley", "Aliwal"}},                      // 4 moved up to third
        {"9", 10, {"4", "5", "8"}, {"Kimberley", "Kimberley", "Aliwal"}},   // no velocity: never listed
        {"11", 10, {}, {}},                                                 // failed to ring out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.memNo) + " within " + std::to_string(*c.fixed));
        const auto out = certificate(c.memNo, {c.fixed});
        EXPECT_EQ(out.rows, static_cast<std::int64_t>(c.rings.size()));
        EXPECT_EQ(out.year, 2025);   // the last settled race in the programme's order
        EXPECT_EQ(m_listed, c.rings);
        EXPECT_EQ(m_races, c.races);
        // Fastest first: the failed row, unnumbered; member 9's bird without velocity
        // is his third and beyond the limit too.
        EXPECT_EQ(m_spesDuring, (Texts{"", "1", "2", "9999999", "3", "4", "9999999"}));
        EXPECT_EQ(m_spesAfter, (Texts{"", "1", "2", "3", "4", "5", "6"}));
    }
    EXPECT_EQ(testsupport::column(folder(), "Kimberley", "MarLimit", "VelKimberley"),
              (Texts{"", "", "", "N", "", "", "N"}));
}

TEST_F(Certificates, VariablePlacesComeFromEachRacesRow)
{
    EXPECT_EQ(certificate("10", {}).rows, 0);   // no race has a places row
    addRow("RacePlaces", {{"RaceName", "Aliwal"}, {"Places", "2"}});
    store::engine().closeAll();
    EXPECT_EQ(certificate("10", {}).rows, 1);
    EXPECT_EQ(m_races, Texts{"Aliwal"});
}

TEST_F(Certificates, AnEngineErrorStillNumbersTheRacesAlreadyMarked)
{
    // A settled race whose file lacks the race fields: the limits fail on it,
    // after Kimberley has been marked.
    addRow("RaceMap1", {{"RaceName", "Zeerust"}, {"RaceType", "Young Birds"}, {"Flown", "Y"}});
    store::Table(folder(), "Zeerust").createTable({"Zeerust", {{"MemNo", store::FieldType::String, 10}}, {}});
    store::engine().closeAll();

    EXPECT_THROW(certificate("10", {std::int64_t{3}}), store::EngineError);
    EXPECT_EQ(spes(), (Texts{"", "1", "2", "3", "4", "5", "6"}));
}

TEST(CertificateNumbers, PlacesAndOffsetAsTyped)
{
    struct Case {
        const char* typed;
        std::optional<std::int64_t> places, offset;
    };
    const Case cases[] = {
        {"", std::nullopt, 0}, {"12", 12, 12}, {"0", 0, 0}, {"-1", std::nullopt, std::nullopt},
        {"3a", std::nullopt, std::nullopt}, {" 3", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(results::placesNumber(c.typed), c.places);
        EXPECT_EQ(results::offsetNumber(c.typed), c.offset);
    }
}

}
