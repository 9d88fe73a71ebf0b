/*
 * Reads the files of one kind of clock and writes their birds to the clock table, gathering the
 * messages and passed-over counts for the caller to show. interpretClockData builds a Run, which
 * loads the allocation, and hands it to the function for the clock's kind. That function finds the
 * files, gets their bytes, calls a reader and gives the result to Run::keep, whose answer decides
 * whether a source may be deleted. The Tauris kinds only ask for their panel there and are read
 * through readTaurisFolder, with a Run of its own.
 */
#include "clock_interpretation.h"

#include "benzing_reader.h"
#include "bricon_reader.h"
#include "clock_allocation.h"
#include "clock_sources.h"
#include "clock_table_writer.h"
#include "clock_types.h"
#include "passed_over_text.h"
#include "tipes_reader.h"
#include "unikon_reader.h"

#include "platform/ascii_case.h"
#include "registers/register_tables.h"
#include "store/errors.h"
#include "store/table.h"

#include <algorithm>
#include <functional>

namespace clocks {

namespace {

constexpr const char* tipesDone = "Tipes Clock Data Interpeted";
constexpr const char* benzingDone = "Benzing Clock Data Interpeted";
constexpr const char* briconDone = "Bricon Clock Data Interpeted";
constexpr std::size_t linesShown = passedOverLinesShown;

bool endsWith(const std::string& s, const std::string& tail)
{
    // The size test must come first: for a shorter string the unsigned subtraction would wrap to a
    // huge position.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A table file, or the journal of one: never deleted as a clock maker's leftover.
bool isTableFileName(const std::string& name)
{
    const std::string n = platform::asciiLowered(name);
    // Searching for ".db-" anywhere covers a name such as "X.DB-journal", and the lowering makes
    // the test blind to case.
    return endsWith(n, ".db") || n.find(".db-") != std::string::npos;
}

// What became of a file's birds. Whole lets the source be deleted; LinesPassedOver keeps it and
// adds a note saying so; NotWritten keeps it without a second note, since the failed write has
// been named already.
enum class Kept { Whole, LinesPassedOver, NotWritten };

// One interpretation: the allocation, the clock table, and what was taken and passed over.
class Run {
public:
    // The allocation is read once, so all files of a run are judged by the same rows. The request
    // is held by reference and must outlive the Run.
    explicit Run(const InterpretationRequest& request) : m_request(request)
    {
        store::Table allocation(request.database, allocationTable);
        allocation.open();
        m_allocations = loadAllocations(allocation);
    }

    bool hasAllocation() const { return !m_allocations.empty(); }
    ReaderContext context() const { return {m_allocations, m_request.today}; }
    const InterpretationRequest& request() const { return m_request; }
    InterpretationOutcome& outcome() { return m_outcome; }
    void say(std::string message) { m_outcome.messages.push_back(std::move(message)); }
    void note(std::string text) { m_outcome.passedOver.files.push_back(std::move(text)); }
    const std::optional<std::string>& remembered() const { return m_remembered; }

    // The clock files of the folder that pass `accept`; none, and the folder named
    // for the end box, when the folder cannot be read (a link another member laid).
    std::vector<ClockFile> filesIn(const std::string& windowsFolder,
                                   const std::function<bool(const std::string&)>& accept)
    {
        std::string why;
        auto files = clockFiles(windowsFolder, m_request.baseFolder, accept, &why);
        if (!why.empty())
            note(windowsFolder + " could not be read: " + why);
        return files;
    }

    // The file's bytes; nothing (and the file named for the end box) when it cannot be read.
    std::optional<std::string> bytesOf(const ClockFile& file)
    {
        std::string why;
        auto bytes = readClockFile(file.path, why);
        if (!bytes)
            note(file.shown + " could not be read: " + why);
        return bytes;
    }

    // Counts what the file passed over and writes its birds.
    Kept keep(const ClockFile& file, const ReadResult& read)
    {
        auto& passed = m_outcome.passedOver;
        std::vector<PassedLine> lines = read.unreadable;
        lines.insert(lines.end(), read.undated.begin(), read.undated.end());
        // The two lists were joined one after the other, so sorting by line number restores the
        // order of the file. The sort is stable, so an unreadable entry stays ahead of an undated
        // one on the same line.
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
        for (const PassedLine& l : lines)
            passed.lines.push_back({file.shown, l.line, l.what});
        for (const NotAllocatedLine& n : read.notAllocated) {
            // A plain search keeps the race numbers in the order met, which a sorted map would
            // lose. Three birds of race 7 end as the single entry ("7", 3), even when they come
            // from different files.
            auto found = std::find_if(passed.notAllocated.begin(), passed.notAllocated.end(),
                                      [&](const auto& entry) { return entry.first == n.raceNo; });
            if (found == passed.notAllocated.end())
                passed.notAllocated.emplace_back(n.raceNo, 1);
            else
                ++found->second;
            // Each such bird overwrites the number, so the last one met stays; a later file with
            // no such bird leaves it standing.
            m_remembered = n.raceNo;
        }
        passed.withoutMember += static_cast<int>(read.withoutMember.size());
        try {
            // The table is opened by the first file that gets this far and is then shared by the
            // rest. Opening inside the try means that a table which cannot be opened is noted
            // against the file, just like a failed write.
            if (!m_clocks.isOpen()) {
                m_clocks.setDatabase(m_request.database);
                m_clocks.setTableName(clockTable);
                m_clocks.open();
            }
            const WriteTally tally = writeClockRecords(m_clocks, read.records);
            m_outcome.written += tally.written;
            passed.alreadyHeld += tally.alreadyHeld;
        } catch (const store::EngineError& error) {
            // The lines and counts added above stay in the outcome even though none of this file's
            // birds were written.
            note(file.shown + " could not be written to the clock table, which is left as it was: " + error.what());
            return Kept::NotWritten;
        }
        // Only the reader's result decides here. Birds the table held already do not count against
        // the file, so a source that could not be deleted last time can still go after a second
        // reading.
        return read.clean() ? Kept::Whole : Kept::LinesPassedOver;
    }

    // A source the run deletes goes only after a complete reading.
    void deleteAfterReading(const ClockFile& file, Kept kept)
    {
        if (kept == Kept::LinesPassedOver)
            note(file.shown + " was not deleted, since not every bird in it was taken");
        if (kept != Kept::Whole)
            return;
        // A failed deletion is only noted: the birds are in the table by now, and the run goes on.
        if (!removeRegularFile(file.path))
            note(file.shown + " could not be deleted");
    }

    // Moves the outcome out, so it must be the last call on a Run.
    InterpretationOutcome finish() { return std::move(m_outcome); }

private:
    const InterpretationRequest& m_request;
    Allocations m_allocations;
    store::Table m_clocks;
    InterpretationOutcome m_outcome;
    // The last race number met without an allocation row, for the whole run.
    std::optional<std::string> m_remembered;
};

void readTipesDos(Run& run, ClockKind kind)
{
    const std::string& breeder = run.request().breederNo;
    // The breeder number is what selects the files, so without it the run ends here with a message
    // and reads nothing.
    if (breeder.empty()) {
        run.say(noBreederMessage);
        return;
    }
    const std::string& base = run.request().baseFolder;
    const auto files = run.filesIn(places::tipes, [&](const std::string& name) {
        // The last three characters of the name must equal the whole breeder number: "123" takes
        // "0401.123", and a number of any other length matches no file.
        return name.size() >= 3 && name.compare(name.size() - 3, 3, breeder) == 0;
    });
    for (const ClockFile& file : files) {
        const auto bytes = run.bytesOf(file);
        if (!bytes)
            continue;
        const ReadResult read =
            kind == ClockKind::Tipes1 ? readTipes1(*bytes, run.context()) : readTipes2(*bytes, run.context());
        // The answer for the file just read governs a different file below, the one of the same
        // name in the program folder. The file that was read is itself left in place.
        const Kept kept = run.keep(file, read);
        // The DOS program's copy in the program folder goes, once every bird of it is
        // taken; a table file of the name never does.
        if (const auto copy = baseFolderFile(file.name, base); copy && !isTableFileName(copy->name))
            run.deleteAfterReading(*copy, kept);
        run.say(tipesDone);
        // The remembered number lasts for the whole run, so the message can follow a later file
        // that had no such bird. A "0" gives no message here, but its birds are still counted for
        // the end box.
        if (run.remembered() && *run.remembered() != "0")
            run.say(notAllocatedMessage(*run.remembered()));
    }
}

void readTipesWindowsFiles(Run& run)
{
    // Only a capital "W" at the start of the name passes.
    const auto files =
        run.filesIn(places::tipes, [](const std::string& name) { return !name.empty() && name.front() == 'W'; });
    for (const ClockFile& file : files) {
        const auto bytes = run.bytesOf(file);
        if (!bytes)
            continue;
        // The inner call runs first, so the birds are written before the file they came from is
        // touched.
        run.deleteAfterReading(file, run.keep(file, readTipesWindows(*bytes, file.name, run.context())));
    }
    // Said once after all the files, and also when there were none, whereas the DOS reading says
    // it after each file.
    run.say(tipesDone);
}

void readBenzingFile(Run& run)
{
    const auto file = baseFolderFile(places::benzingDownload, run.request().baseFolder);
    if (!file) {
        run.say("Benzing Data was not imported. Do Read RaceDate from Clock again");
        return;
    }
    const auto bytes = run.bytesOf(*file);
    // An unreadable file ends the reading without the done message; the note made by bytesOf is
    // then the only trace of it.
    if (!bytes)
        return;
    const Kept kept = run.keep(*file, readBenzing(*bytes, run.context()));
    run.say(benzingDone);
    // Unlike the Tipes DOS reading, this one reports a remembered "0" too.
    if (run.remembered())
        run.say(notAllocatedMessage(*run.remembered()));
    run.deleteAfterReading(*file, kept);
}

void readBriconFile(Run& run)
{
    const auto file = fixedClockFile(places::briconText, run.request().baseFolder);
    if (!file) {
        run.say("Bricon.txt file was not found in C:\\Bricon");
        return;
    }
    const auto bytes = run.bytesOf(*file);
    if (!bytes)
        return;
    // The answer is not used, because this file stays where it is whatever was taken. Reading it
    // again meets birds already in the table, which keep counts as already held.
    run.keep(*file, readBricon(*bytes, run.context()));
    run.say(briconDone);
}

// `BriconReg` holds the fanciers of the file being read, as the register of it.
void listFanciers(const std::string& database, const std::vector<Fancier>& fanciers)
{
    store::Table register_(database, briconFanciersTable);
    // Emptying comes before the filling, so each file's fanciers replace those of the file before
    // instead of adding to them.
    register_.emptyTable();
    register_.open();
    for (const Fancier& f : fanciers) {
        register_.append();
        register_.setString("MemNo", f.memNo);
        register_.setString("FancierID", f.fancierId);
        register_.setString("MemberName", f.name);
        // Only a key violation is absorbed, and the cancel drops the pending row so that the next
        // append starts afresh. Any other store error leaves the function and ends the run.
        try {
            register_.post();
        } catch (const store::KeyViolation&) {
            register_.cancel();   // two licences alike in the field's width: the first stays
        }
    }
}

void readBriconXmlFiles(Run& run)
{
    const std::string& database = run.request().database;
    store::Table members(database, registers::membersTable);
    members.open();
    // The look-up holds the open members table by reference and moves its current row at each
    // call, so the table must stay open for as long as the look-up is in use. An empty number is
    // refused before the search.
    const MemberLookup lookup = [&members](const std::string& memNo) -> std::optional<MemberInfo> {
        if (memNo.empty() || !members.findKey({memNo}))
            return std::nullopt;
        return MemberInfo{members.asString("MemNo"), members.asString("MemberName"), members.asString("Group"),
                          members.asString("OrgName")};
    };
    // Declared outside the loop because values pass from one file to the next; making it anew for
    // each file would lose what the previous file left. The order of the files therefore matters.
    BriconXmlCarry carry;
    const auto files =
        run.filesIn(places::bricon, [](const std::string& name) { return endsWith(platform::asciiLowered(name), ".xml"); });
    for (const ClockFile& file : files) {
        const auto bytes = run.bytesOf(file);
        if (!bytes)
            continue;
        const BriconXmlResult result = readBriconXml(*bytes, run.context(), lookup, carry);
        // The fanciers are listed before the birds are written, so the list is filled even when no
        // pigeon of the file is taken.
        listFanciers(database, result.fanciers);
        run.keep(file, result.read);
        // Without this note, a file that parsed but had no pigeons would go by unmentioned.
        if (result.pigeons == 0)
            run.note(file.shown + " holds no pigeon");
    }
    run.say(briconDone);
}

// Both kinds share the file test and the loop and differ in folder and reader; the Windows reader
// is given the file name as well. No source is deleted and no done message is said.
void readUnikonFiles(Run& run, ClockKind kind)
{
    const bool dos = kind == ClockKind::UnikonDos;
    const auto files = run.filesIn(dos ? places::unikonDos : places::unikonWindows, isUnikonRaceFile);
    for (const ClockFile& file : files) {
        const auto bytes = run.bytesOf(file);
        if (!bytes)
            continue;
        run.keep(file, dos ? readUnikonDos(*bytes, run.context()) : readUnikon(*bytes, file.name, run.context()));
    }
}

}

std::string notAllocatedMessage(const std::string& raceNo)
{
    return "Race No " + raceNo + " was on the clock but not allocated. Please allocate and run Interpet Race Data again";
}

InterpretationOutcome interpretClockData(const InterpretationRequest& request)
{
    Run run(request);
    // Tested before anything is changed: without an allocation the work list keeps its rows and no
    // clock file is opened.
    if (!run.hasAllocation()) {
        run.say(noAllocationMessage);
        return run.finish();
    }
    store::Table scratch(request.database, workListTable);
    scratch.emptyTable();
    const ClockType* type = findClockType(request.clockCode);
    // An unknown clock code gives an outcome without messages, but the work list has been emptied
    // by then.
    if (!type)
        return run.finish();
    switch (type->kind) {
    case ClockKind::Tipes1:
    case ClockKind::Tipes2:
        readTipesDos(run, type->kind);
        break;
    case ClockKind::TipesW:
        readTipesWindowsFiles(run);
        break;
    case ClockKind::Benzing:
        readBenzingFile(run);
        break;
    case ClockKind::Bricon:
        readBriconFile(run);
        break;
    case ClockKind::BriconNew:
        readBriconXmlFiles(run);
        break;
    case ClockKind::Unikon:
    case ClockKind::UnikonDos:
        readUnikonFiles(run, type->kind);
        break;
    case ClockKind::TaurisSA:
    case ClockKind::TaurisCan:
        run.outcome().showTaurisPanel = true;
        break;
    }
    return run.finish();
}

InterpretationOutcome readTaurisFolder(const InterpretationRequest& request, const std::string& windowsFolder)
{
    const ClockType* type = findClockType(request.clockCode);
    // Any other clock code returns an empty outcome before the allocation is loaded.
    if (!type || (type->kind != ClockKind::TaurisSA && type->kind != ClockKind::TaurisCan))
        return {};
    const TaurisLayout layout = type->kind == ClockKind::TaurisSA ? TaurisLayout::SouthAfrica : TaurisLayout::Canada;
    Run run(request);
    for (const ClockFile& file : run.filesIn(windowsFolder, isTaurisRaceFile)) {
        const auto bytes = run.bytesOf(file);
        // An unreadable file is skipped with its note and the next one is read. The sources stay
        // in the folder, and no done message is added.
        if (bytes)
            run.keep(file, readTauris(*bytes, layout, run.context()));
    }
    return run.finish();
}

std::optional<std::string> passedOverText(const PassedOver& passed)
{
    if (passed.empty())
        return std::nullopt;
    std::string text = "Not everything in the clock files was taken:";
    const auto line = [&text](const std::string& s) { text += "\n" + s; };
    for (std::size_t i = 0; i < passed.lines.size() && i < linesShown; ++i) {
        const auto& l = passed.lines[i];
        line(l.file + " line " + std::to_string(l.line) + ": " + l.what);
    }
    // The subtraction is on unsigned sizes and is reached only when there are more lines than are
    // shown, so it cannot wrap. Three lines too many give "and 3 more lines".
    if (passed.lines.size() > linesShown)
        line("and " + plural(static_cast<int>(passed.lines.size() - linesShown), "more line", "more lines"));
    if (passed.alreadyHeld > 0)
        line(plural(passed.alreadyHeld, "bird was", "birds were") + " in the clock table already and passed over");
    for (const auto& [raceNo, birds] : passed.notAllocated)
        line("Race No " + raceNo + " was on the clock but not allocated: " + plural(birds, "bird", "birds")
             + " passed over");
    if (passed.withoutMember > 0)
        line(plural(passed.withoutMember, "pigeon", "pigeons")
             + " of the Bricon files had no member/flyer in the register and passed over");
    for (const std::string& f : passed.files)
        line(f);
    return text;
}

}
