// The interpretation run over a real club folder: which files each clock code
// reads, the messages in their order, what is deleted and what stays, and the
// end box. Clock files lie at their fixed places under the base folder.
#include "clock_folder.h"
#include "clock_lines_builder.h"
#include "file_bytes.h"
#include "private_home.h"

#include "catalogue/catalogue_entry.h"
#include "clocks/clock_interpretation.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using namespace clocktest;
using clocks::interpretClockData;
using testing::ElementsAre;
using testing::HasSubstr;

// The birds follow the header lines that tipesHeader gives. An empty list makes a file of the
// header alone, which holds no bird that could be passed over.
std::string dosFile(std::vector<std::string> birds)
{
    std::vector<std::string> lines = tipesHeader();
    lines.insert(lines.end(), birds.begin(), birds.end());
    return joined(lines);
}

using Interpretation = ClockFolder;

TEST_F(Interpretation, NothingIsReadWithoutAnAllocation)
{
    // A readable file lies ready, so a run that went on without an allocation would show itself by
    // a row in the clock table or by the file being gone.
    put("c:\\Tipes\\W1.txt", joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015")}));
    // The allocation is asked for before the code counts: a code that reads files, one that
    // otherwise shows the Tauris panel and an empty one all get the same single message.
    for (const char* code : {"TipesW", "Tauris SA", ""}) {
        SCOPED_TRACE(code);
        const auto outcome = interpretClockData(request(code));
        EXPECT_THAT(outcome.messages, ElementsAre("First do the Race No Allocation please"));
        EXPECT_FALSE(outcome.showTaurisPanel);
    }
    EXPECT_TRUE(exists("c:\\Tipes\\W1.txt"));
    EXPECT_EQ(rowCount("ElectronicClocks3"), 0);
}

TEST_F(Interpretation, TipesDosFilesEndInTheBreederNumber)
{
    // Only race 1 is allocated, so a bird of race 2 has no race name or member to go to and must
    // be passed over.
    allocate("1", "Kimberley", "17");
    // Races 1 and 2, only 1 allocated; the file ends with race 1.
    put("c:\\Tipes\\RACE.123", dosFile({tipes1("ZA 05-100001", "c", "083015", "12", "02"),
                                        tipes1("ZA 05-100002", "c", "083015", "12", "01")}));
    // With breeder number 123 this file is read as well as RACE.123. RACE.124 and RACE.12 are not:
    // their birds 100004 and 100005 would otherwise show up among the clock rows below.
    put("c:\\Tipes\\SECOND.123", dosFile({tipes1("ZA 05-100003", "c", "083015", "12", "01")}));
    put("c:\\Tipes\\RACE.124", dosFile({tipes1("ZA 05-100004", "c", "083015", "12", "01")}));
    put("c:\\Tipes\\RACE.12", dosFile({tipes1("ZA 05-100005", "c", "083015", "12", "01")}));
    put("RACE.123", "the DOS program's copy");

    EXPECT_THAT(interpretClockData(request("Tipes1")).messages,
                ElementsAre("First Enter Selected Breeder No from Tipes program"));

    const auto outcome = interpretClockData(request("Tipes1", "123"));
    const std::string race2 =
        "Race No 2 was on the clock but not allocated. Please allocate and run Interpet Race Data again";
    // The memory lasts the run: the second file reports race 2 again.
    EXPECT_THAT(outcome.messages, ElementsAre("Tipes Clock Data Interpeted", race2, "Tipes Clock Data Interpeted", race2));
    // Bird 100001 was clocked for race 02 and is missing here; 100002 and 100003 carry race 01,
    // which matches the allocation made as "1".
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|100002|Kimberley", "17|ZA|05|100003|Kimberley"));
    EXPECT_TRUE(exists("c:\\Tipes\\RACE.123"));
    // A bird of race 2 was not taken: the program's copy stays for the next run.
    EXPECT_TRUE(exists("RACE.123"));
    // The text is optional and empty when nothing was passed over, so this must hold before it is
    // dereferenced.
    ASSERT_TRUE(clocks::passedOverText(outcome.passedOver));
    EXPECT_THAT(*clocks::passedOverText(outcome.passedOver),
                HasSubstr("Race No 2 was on the clock but not allocated: 1 bird passed over"));
}

TEST_F(Interpretation, ALoneZeroRaceNumberIsReportedNotLost)
{
    // The allocation of race 1 gives bird 100001 a place to go, so the one row expected below
    // shows that the rest of the file was still taken.
    allocate("1", "Kimberley", "17");
    // A row typed into the allocation grid without a race number allocates nothing.
    allocate("", "Upington", "21");
    // The three birds differ in the race field: "01" is allocated, "0 " comes down to an empty
    // race number, and "00" is dropped without a word. Were the empty number matched with the
    // empty allocation, bird 100002 would be stored under Upington for member 21.
    put("c:\\Tipes\\RACE.123", dosFile({tipes1("ZA 05-100001", "c", "083015", "12", "01"),
                                        tipes1("ZA 05-100002", "c", "084015", "12", "0 "),
                                        tipes1("ZA 05-100003", "c", "085015", "12", "00")}));
    const auto outcome = interpretClockData(request("Tipes1", "123"));
    // The bird of the lone 0 is named by its empty race number; race 00 is never reported.
    EXPECT_THAT(outcome.messages,
                ElementsAre("Tipes Clock Data Interpeted",
                            "Race No  was on the clock but not allocated. Please allocate and run Interpet Race "
                            "Data again"));
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|100001|Kimberley"));
    // The count is 1 although two birds were left out, because the bird of race 00 is not counted
    // here either.
    EXPECT_THAT(*clocks::passedOverText(outcome.passedOver),
                HasSubstr("Race No  was on the clock but not allocated: 1 bird passed over"));
}

// The breeder numbers ".db" and "wal" are chosen because they are the last three characters of
// Clubs.db and Clubs.db-wal. Files of those names in c:\Tipes are then read as clock files, and
// the tables of the same name in the base folder look like the DOS program's copies.
TEST_F(Interpretation, ATableFileOfTheBaseFolderIsNeverDeletedAsACopy)
{
    allocate("1", "Kimberley", "17");
    put("c:\\Tipes\\Clubs.db", dosFile({tipes2("ZA 05-100001", "BB", "c", "083015", "12", "01")}));
    // A header without birds: nothing in this file is passed over, so that cannot be the reason
    // its namesake in the base folder stays.
    put("c:\\Tipes\\Clubs.db-wal", dosFile({}));
    put("Clubs.db", "a registry");
    put("Clubs.db-wal", "its journal");
    interpretClockData(request("Tipes2", ".db"));
    interpretClockData(request("Tipes2", "wal"));
    EXPECT_TRUE(exists("Clubs.db"));
    EXPECT_TRUE(exists("Clubs.db-wal"));
    // The one row shows that c:\Tipes\Clubs.db really was read, so the registry did not survive
    // merely because the run found no file.
    EXPECT_EQ(rowCount("ElectronicClocks3"), 1);
}

// The lines are given no race number; the race comes from the file name, W1 for race 1 and W2 for
// race 2. That is why 12345 is stored under Kimberley and 12346 under Beaufort.
TEST_F(Interpretation, TipesWindowsFilesGoOnlyWhenReadWhole)
{
    allocate("1", "Kimberley", "17");
    allocate("2", "Beaufort", "17");
    put("c:\\Tipes\\W1.txt", joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015")}));
    // The second time, "08x015", is no clock time. The good first line is still stored, but the
    // file must stay because bird 12347 exists nowhere else.
    put("c:\\Tipes\\W2.txt", joined({tipesWindowsA("ZA05", "12346", "w", "06", "03", "083015"),
                                     tipesWindowsA("ZA05", "12347", "w", "06", "03", "08x015")}));
    // The name differs from W1.txt only in case. It is neither read nor deleted: 12348 is not
    // among the rows and the file is still there at the end.
    put("c:\\Tipes\\w1.txt", joined({tipesWindowsA("ZA05", "12348", "w", "06", "03", "083015")}));
    const auto outcome = interpretClockData(request("TipesW"));
    EXPECT_THAT(outcome.messages, ElementsAre("Tipes Clock Data Interpeted"));
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|12345|Kimberley", "17|ZA|05|12346|Beaufort"));
    EXPECT_FALSE(exists("c:\\Tipes\\W1.txt"));
    EXPECT_TRUE(exists("c:\\Tipes\\W2.txt"));
    EXPECT_TRUE(exists("c:\\Tipes\\w1.txt"));
    EXPECT_EQ(clocks::passedOverText(outcome.passedOver),
              "Not everything in the clock files was taken:\n"
              "c:\\Tipes\\W2.txt line 2: the clock time cannot be read\n"
              "c:\\Tipes\\W2.txt was not deleted, since not every bird in it was taken");
}

// "c:\\Tipes" a link another member laid to the member's Documents, where a
// clock file of theirs lies: the folder is not even listed, nothing of it is read
// in or deleted, and the end box names the folder and the link.
TEST_F(Interpretation, AClockFolderThatIsAnotherMembersLinkIsNotReadOrEmptied)
{
    allocate("1", "Kimberley", "17");
    // The other member's home lies inside the base folder, so it is part of the test's own files,
    // and its clock file is a valid one that would give a row if it were read.
    const testsupport::PrivateHome home(std::filesystem::path(base()) / "home", {});
    testsupport::writeBytes(home.documents / "W1.txt",
                            joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015")}));
    // Without a backslash at the end, "Tipes" is the name part of the path, so this is the place
    // of the link itself. Only its parent is created, since a folder already standing there would
    // be in the link's way.
    const std::filesystem::path tipes = place("c:\\Tipes");
    std::filesystem::create_directories(tipes.parent_path());
    ASSERT_EQ(testsupport::layOthersLink(home.documents, tipes), "");
    // Taken after the link is laid and before the run, so the comparison at the end covers only
    // what the run did to the home.
    const auto before = home.snapshot();
    const auto outcome = interpretClockData(request("TipesW"));
    EXPECT_TRUE(clockRows().empty());
    EXPECT_THAT(clocks::passedOverText(outcome.passedOver).value_or(""),
                HasSubstr("c:\\Tipes could not be read: The link " + tipes.string()));
    EXPECT_EQ(home.snapshot(), before);
}

// No file was put in c:\Tipes, so the message tells only that the run was made, not that any bird
// was read.
TEST_F(Interpretation, TipesWindowsWithoutFilesStillSaysSo)
{
    allocate("1", "Kimberley", "17");
    EXPECT_THAT(interpretClockData(request("TipesW")).messages, ElementsAre("Tipes Clock Data Interpeted"));
}

TEST_F(Interpretation, BenzingDownloadInTheProgramFolder)
{
    // The 8 birds shipped come back as the VarTime of the clock row, which is checked below.
    allocate("3", "Kimberley", "17", 8);
    EXPECT_THAT(interpretClockData(request("Benzing")).messages,
                ElementsAre("Benzing Data was not imported. Do Read RaceDate from Clock again"));

    // A flight line sets the race for the birds after it: 1000003 falls to race 3 and 1000004 to
    // race 0, which is not allocated. Each column checked below therefore has one value.
    put("racedata.TXT", joined({"header", flightNumber("3"), benzing("SA", "05", "", "1000003", "C", "260614", "083015"),
                                flightNumber("0"), benzing("SA", "05", "", "1000004", "C", "260614", "083015")}));
    const auto outcome = interpretClockData(request("Benzing"));
    // Benzing reports race "0" too.
    EXPECT_THAT(outcome.messages,
                ElementsAre("Benzing Clock Data Interpeted",
                            "Race No 0 was on the clock but not allocated. Please allocate and run Interpet Race Data again"));
    // Race 0's bird is still to be read once allocated: the file stays.
    EXPECT_TRUE(exists("racedata.TXT"));
    EXPECT_THAT(*clocks::passedOverText(outcome.passedOver), HasSubstr("racedata.TXT was not deleted"));
    EXPECT_THAT(column("ElectronicClocks3", "ClockName"), ElementsAre("Benzing"));
    EXPECT_THAT(column("ElectronicClocks3", "VarTime"), ElementsAre("8"));
    // The clock gives the date as year, month, day: "260614" is stored as 06/14/2026, and the time
    // "083015" as 08:30:15.
    EXPECT_THAT(column("ElectronicClocks3", "BirdClockDate"), ElementsAre("06/14/2026"));
    EXPECT_THAT(column("ElectronicClocks3", "BirdClockTime"), ElementsAre("08:30:15"));

    // Read whole: the file goes.
    put("racedata.TXT", joined({"header", flightNumber("3"), benzing("SA", "05", "", "1000009", "C", "260614", "083015")}));
    // put wrote over the file kept from the first run, so only bird 1000009 of race 3 is in it and
    // nothing is left to wait for.
    interpretClockData(request("Benzing"));
    EXPECT_FALSE(exists("racedata.TXT"));

    // The download is found in this spelling too. The year "A5" cannot be used, so the bird is not
    // taken and the file must stay.
    put("RaceData.Txt", joined({"header", flightNumber("3"), benzing("SA", "A5", "", "1000005", "C", "260614", "083015")}));
    const auto kept = interpretClockData(request("Benzing"));
    EXPECT_TRUE(exists("RaceData.Txt"));
    EXPECT_THAT(*clocks::passedOverText(kept.passedOver), HasSubstr("RaceData.Txt was not deleted"));
}

TEST_F(Interpretation, BriconTextStaysWhereItIs)
{
    allocate("5", "Kimberley", "17");
    EXPECT_THAT(interpretClockData(request("Bricon")).messages,
                ElementsAre("Bricon.txt file was not found in C:\\Bricon"));
    // Folder and file are spelt otherwise than in the message above, and the file is found all the
    // same.
    put("c:\\BRICON\\bricon.TXT", joined({bricon("ZA 05-123456", "h", "5", "14", "06", "083015")}));
    EXPECT_THAT(interpretClockData(request("Bricon")).messages, ElementsAre("Bricon Clock Data Interpeted"));
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|123456|Kimberley"));
    // Every bird was taken, yet the file remains; a whole reading deletes the files of Tipes for
    // Windows and Benzing, but not this one.
    EXPECT_TRUE(exists("c:\\Bricon\\bricon.TXT"));
}

// Builds an export of one fancier with one bird. The ID F1 stands both with the fancier and with
// the bird and ties the ring to the licence; the licence is the member number looked up in the
// register, and the flight is the allocated race number.
std::string briconXml(const std::string& licence, const std::string& ring, const std::string& flight)
{
    return joined({"<Export>", "    <ID>F1</ID>", "    <License>" + licence + "</License>", "    <Name>Jan</Name>",
                   "    <FancierID>F1</FancierID>", "    <FedBand>ZA-05-" + ring + "</FedBand>",
                   "    <FlightID>" + flight + "</FlightID>", "    <Time>2026-06-14 08:30:15</Time>",
                   "    <Evaluation>1</Evaluation>", "</Export>"});
}

TEST_F(Interpretation, BriconXmlMembersComeFromTheRegister)
{
    // The race is allocated to member 55, who must not appear in the result: the rows carry 17 and
    // 21, the licences in the files, with the names and clubs that addMember entered.
    allocate("RACE", "Kimberley", "55");
    addMember("17", "Jan Smit", "B", "Falcons");
    addMember("21", "Piet Pompies", "C", "Kestrels");
    EXPECT_THAT(interpretClockData(request("Bricon New")).messages, ElementsAre("Bricon Clock Data Interpeted"));

    // Both spellings of the .xml ending are read. c.txt has the same form but is left alone, so
    // ring 7654322 gives no row, and 0.xml is read but has no bird to give.
    put("c:\\Bricon\\a.xml", briconXml("17", "1234567", "RACE"));
    put("c:\\Bricon\\b.XML", briconXml("21", "7654321", "RACE"));
    put("c:\\Bricon\\c.txt", briconXml("21", "7654322", "RACE"));
    put("c:\\Bricon\\0.xml", "<Export>\n</Export>\n");
    const auto outcome = interpretClockData(request("Bricon New"));
    EXPECT_THAT(outcome.messages, ElementsAre("Bricon Clock Data Interpeted"));
    ASSERT_TRUE(clocks::passedOverText(outcome.passedOver));
    EXPECT_THAT(*clocks::passedOverText(outcome.passedOver), HasSubstr("0.xml holds no pigeon"));
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|1234567|Kimberley", "21|ZA|05|7654321|Kimberley"));
    EXPECT_THAT(column("ElectronicClocks3", "MemberName"), ElementsAre("Jan Smit", "Piet Pompies"));
    EXPECT_THAT(column("ElectronicClocks3", "OrgName"), ElementsAre("Falcons", "Kestrels"));
    // The register of fanciers holds those of the last file read.
    EXPECT_THAT(column("BriconReg", "MemNo"), ElementsAre("21"));
    EXPECT_TRUE(exists("c:\\Bricon\\a.xml"));
}

// The lines are given no race number; it comes from the end of the file name, so race.107 falls to
// race 7 and club.001 to race 1. notes.txt has no such ending, and its bird 1234568 is not stored.
TEST_F(Interpretation, UnikonFoldersOfBothPrograms)
{
    allocate("7", "Kimberley", "17");
    allocate("1", "Beaufort", "17");
    put("c:\\UNI\\race.107", joined({unikon("ZA", "05", "1234567", "C", "083015", "06", "14")}));
    put("c:\\UNI\\notes.txt", joined({unikon("ZA", "05", "1234568", "C", "083015", "06", "14")}));
    put("c:\\Unikon\\club.001", joined({unikonDos("ZA", "05", "7654321", "C", "083015", "14", "06")}));
    EXPECT_TRUE(interpretClockData(request("Unikon")).messages.empty());
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|1234567|Kimberley"));
    // The second code reads c:\Unikon instead of c:\UNI and adds to the table: the row of the
    // first run is still there beside the new one.
    interpretClockData(request("Unikon D"));
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|1234567|Kimberley", "17|ZA|05|7654321|Beaufort"));
    EXPECT_TRUE(exists("c:\\UNI\\race.107"));
}

TEST_F(Interpretation, TaurisFilesAreReadFromThePanel)
{
    allocate("7", "Kimberley", "17");
    put("c:\\program files\\TauRIS Club\\race.d01", joined({taurisSA("ZA 05-123456", "C", "07", "14", "06", "083015")}));
    // Neither this file nor RACE.D02 is read: only race.d01 counts, so the folder gives one row,
    // and rings 123457 and 123458 stay out.
    put("c:\\program files\\TauRIS Club\\race.d10", joined({taurisSA("ZA 05-123457", "C", "07", "14", "06", "083015")}));
    put("c:\\program files\\TauRIS Club\\RACE.D02", joined({taurisSA("ZA 05-123458", "C", "07", "14", "06", "083015")}));
    put("a:\\club.d05", joined({taurisSA("ZA 05-123456", "C", "07", "14", "06", "083015"),
                                taurisSA("ZA 05-123459", "C", "07", "14", "06", "083015")}));

    // The run itself only asks for the panel and writes nothing; reading happens when
    // readTaurisFolder is called with a chosen folder.
    const auto run = interpretClockData(request("Tauris SA"));
    EXPECT_TRUE(run.showTaurisPanel);
    EXPECT_EQ(rowCount("ElectronicClocks3"), 0);

    EXPECT_EQ(clocks::readTaurisFolder(request("Tauris SA"), "c:\\program files\\tauris club\\").written, 1);
    // The floppy holds two birds. 123456 came in from the program folder just before and is
    // counted as already held, so only 123459 is written. The order of the two calls matters for
    // these counts.
    const auto floppy = clocks::readTaurisFolder(request("Tauris SA"), "a:");
    EXPECT_EQ(floppy.written, 1);
    EXPECT_EQ(floppy.passedOver.alreadyHeld, 1);
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|123456|Kimberley", "17|ZA|05|123459|Kimberley"));
    EXPECT_EQ(clocks::readTaurisFolder(request("Tipes1"), "a:").written, 0);
}

TEST_F(Interpretation, ABirdAlreadyHeldKeepsItsFirstRecord)
{
    allocate("1", "Kimberley", "17");
    // The held row has another race name and no clock time. Both are unchanged after the run,
    // which shows that the same bird from a file neither replaces nor completes it.
    addRow("ElectronicClocks3", {{"MemNo", "17"}, {"Letters", "ZA"}, {"Year", "05"}, {"RingNo", "12345"},
                                 {"RaceName", "Earlier race"}});
    put("c:\\Tipes\\W1.txt", joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015"),
                                     tipesWindowsA("ZA05", "12346", "w", "06", "03", "083015"),
                                     tipesWindowsA("ZA05", "12346", "w", "06", "03", "090000")}));
    const auto outcome = interpretClockData(request("TipesW"));
    EXPECT_THAT(clockRows(), ElementsAre("17|ZA|05|12345|Earlier race", "17|ZA|05|12346|Kimberley"));
    // The two are 12345, held before the run, and the second line of 12346, held since the line
    // before it. The time 08:30:15 shows that the first of the two lines won, not the one of
    // 09:00:00.
    EXPECT_EQ(outcome.passedOver.alreadyHeld, 2);
    EXPECT_THAT(column("ElectronicClocks3", "BirdClockTime"), ElementsAre("", "08:30:15"));
    // A bird already held counts as dealt with, so it does not keep the file from being deleted.
    EXPECT_FALSE(exists("c:\\Tipes\\W1.txt"));
}

TEST_F(Interpretation, AFailingWriteLeavesTheClockTableAsItWas)
{
    allocate("1", "Kimberley", "17");
    // A clock table of an older layout, without VarTime: the first Tipes row that
    // carries birds shipped is refused.
    store::TableDef older = catalogue::findCatalogueEntry("ElectronicClocks3")->def;
    // Removes the last field of the layout, so the table made from this copy lacks it; the
    // catalogue's own definition is not changed.
    older.fields.pop_back();
    store::Table clocks(alias, "ElectronicClocks3");
    clocks.createTable(older);
    // The row is added after the table is made and before the run, so a failed write that emptied
    // the table would be noticed as well as one that left half of the birds behind.
    addRow("ElectronicClocks3", {{"MemNo", "9"}, {"Letters", "ZA"}, {"Year", "01"}, {"RingNo", "1"}});
    put("c:\\Tipes\\W1.txt", joined({tipesWindowsA("ZA05", "12345", "w", "06", "03", "083015"),
                                     tipesWindowsA("ZA05", "12346", "w", "06", "03", "083015")}));
    const auto outcome = interpretClockData(request("TipesW"));
    // The row has no race name, so its line ends in a bare "|".
    EXPECT_THAT(clockRows(), ElementsAre("9|ZA|01|1|"));
    // The file is now the only place that holds the two birds, so it must outlast the failed
    // write.
    EXPECT_TRUE(exists("c:\\Tipes\\W1.txt"));
    EXPECT_THAT(*clocks::passedOverText(outcome.passedOver),
                HasSubstr("c:\\Tipes\\W1.txt could not be written to the clock table, which is left as it was"));
}

TEST_F(Interpretation, EachRunEmptiesTheScratchList)
{
    addRow("Skoon", {{"Teks", "left over"}});
    interpretClockData(request("TipesW"));
    EXPECT_EQ(rowCount("Skoon"), 1);   // no allocation: nothing happens
    // With an allocation the run gets past its first check and empties the list, though there is
    // no clock file to read.
    allocate("1", "Kimberley", "17");
    interpretClockData(request("TipesW"));
    EXPECT_EQ(rowCount("Skoon"), 0);
}

TEST(PassedOverText, ListsTwentyLinesThenCounts)
{
    clocks::PassedOver passed;
    // Of 25 lines the first 20 are listed and the other 5 only counted, which keeps the end box to
    // a bounded length.
    for (int i = 1; i <= 25; ++i)
        passed.lines.push_back({"c:\\Tipes\\W1.txt", i, "the clock time cannot be read"});
    // One and three are chosen to cover both forms of the wording, "1 bird was" and "3 pigeons".
    passed.alreadyHeld = 1;
    passed.withoutMember = 3;
    const std::string text = *clocks::passedOverText(passed);
    EXPECT_THAT(text, HasSubstr("W1.txt line 20: "));
    EXPECT_THAT(text, testing::Not(HasSubstr("W1.txt line 21: ")));
    EXPECT_THAT(text, HasSubstr("\nand 5 more lines\n1 bird was in the clock table already and passed over\n"
                                "3 pigeons of the Bricon files had no member/flyer in the register and passed over"));
    // With nothing passed over there is no text at all, rather than an empty one, so a caller can
    // tell that there is nothing to show.
    EXPECT_FALSE(clocks::passedOverText({}));
}

}
