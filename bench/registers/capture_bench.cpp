// The pre-race capture against plain SQLite doing the same reads and writes: a
// register of 20,000 birds of 500 members, and 5,000 of them written one by one
// into one race file, each with two nominations and a pool entry: the ring's
// register look-up, the race's nominations, the strings built, the registration
// check, the race-file row looked up and written, the register's check. The
// window's tables (the register, the nominations, the race file) stay open as
// the window holds them. run_registers_bench.sh prints the ratio.
#include "data_folder.h"
#include "dataset_names.h"
#include "fastest_runs.h"
#include "raw_capture.h"

#include "catalogue/race_file.h"
#include "registers/pre_race_capture.h"
#include "store/table.h"

#include <benchmark/benchmark.h>


namespace {

using bench::expectCount;
using bench::memNo;
using bench::memberName;
using bench::Tables;

constexpr int kMembers = 500;
constexpr int kBirdsPerMember = 40;
constexpr int kCaptured = 5000;
constexpr int kOtherRaces = 20;
const std::string kRace = "Bench Race";
const std::vector<std::string> kItems = {"Ace", "Hens", "1NP5R"};

std::string ring(int b) { return std::to_string(100000 + b); }

const Tables& dataset()
{
    static const Tables tables = [] {
        Tables t;
        for (int m = 0; m < kMembers; ++m) {
            t["MembersList1"].push_back({{"MemNo", memNo(m)}, {"MemberName", memberName(m)}, {"Group", "A"}});
            for (int b = 0; b < kBirdsPerMember; ++b)
                t["BirdRegister"].push_back({{"MemNo", memNo(m)}, {"RingNo", ring(b)}, {"Letters", "ZA"},
                                             {"Year", "26"}, {"Colour", "BB"}, {"Sex", b % 2 ? "H" : "C"},
                                             {"MemberName", memberName(m)}});
        }
        const auto nomination = [&](const std::string& race, const std::string& name, const char* type) {
            t["Nominations"].push_back({{"RaceName", race}, {"NomName", name}, {"NomsType", type},
                                        {"NomsLevel", "Club"}, {"Value", 5.0}, {"P1st", std::int64_t{100}}});
        };
        nomination(kRace, "Ace", "UPR Ace Competition");
        nomination(kRace, "Hens", "Normal Nomination");
        for (int r = 0; r < kOtherRaces; ++r)
            for (const char* name : {"Ace", "Hens", "Derby", "Cocks", "Young"})
                nomination(bench::raceName(r), name, "Normal Nomination");
        return t;
    }();
    return tables;
}

// The birds captured: members in turn, each member's birds in ring order.
std::vector<bench::CapturedRing> capturedBirds()
{
    std::vector<bench::CapturedRing> birds;
    for (int i = 0; i < kCaptured; ++i)
        birds.push_back({memNo(i % kMembers), memberName(i % kMembers), "ZA", "26", ring(i / kMembers)});
    return birds;
}

const std::string& storeFolder()
{
    static const std::string folder = [] {
        const std::string f = bench::clubFolder("capture-store");
        bench::createRaceFile(f, kRace);
        bench::fillTables(f, dataset());
        return f;
    }();
    return folder;
}

const bench::RawRegisters& rawFiles()
{
    static const bench::RawRegisters files = [] {
        bench::RawRegisters r(bench::subFolder("capture-raw").string());
        r.copyTables(storeFolder(), dataset());
        bench::RawFile(r.path(kRace)).create(catalogue::raceFileDef(kRace, race::Level::Club));
        return r;
    }();
    return files;
}

void captureStore(benchmark::State& state)
{
    const std::string folder = storeFolder();
    const std::vector<bench::CapturedRing> birds = capturedBirds();
    // Open as the window holds them while birds are captured.
    store::Table register_(folder, "BirdRegister"), raceFile(folder, kRace);
    register_.open();
    raceFile.open();
    registers::BirdCapture capture(folder, kRace, race::Level::Club);
    for (auto _ : state) {
        int written = 0;
        for (const bench::CapturedRing& b : birds) {
            const auto found = registers::findRegisteredRing(register_, b.memNo, b.ringNo);
            const registers::CapturedBird bird{b.ringNo, b.letters, registers::shownYear(found ? found->year : ""),
                                               found ? found->year : "", found ? found->colour : "",
                                               found ? found->sex : ""};
            written += capture.capture(registers::CaptureMember{b.memNo, b.memberName, "A"}, bird, kItems, "Only").ok();
        }
        expectCount(state, written, kCaptured, "not every bird written");
        state.PauseTiming();
        raceFile.emptyTable();
        state.ResumeTiming();
    }
}

void captureRaw(benchmark::State& state)
{
    const std::vector<bench::CapturedRing> birds = capturedBirds();
    bench::RawCapture capture(rawFiles(), kRace);
    for (auto _ : state) {
        expectCount(state, capture.capture(birds, kItems), kCaptured, "not every bird written");
        state.PauseTiming();
        capture.emptyRace();
        state.ResumeTiming();
    }
}

void runs(benchmark::internal::Benchmark* b) { bench::fastestOf(b, 5, 2); }

}

BENCHMARK(captureStore)->Name("prerace_capture/store")->Apply(runs);
BENCHMARK(captureRaw)->Name("prerace_capture/raw")->Apply(runs);

BENCHMARK_MAIN();
