// The register prints as the printing menu uses them: each window shown and
// closed at once, the member picked in the real picker, the report read as rendered.
#include "open_organisation.h"
#include "previewed.h"
#include "scripted_messages.h"
#include "window_test.h"

#include "catalogue/organisation_alias.h"
#include "registers/TMemberListWindow.h"
#include "results/TBRegisterPrint.h"
#include "results/TMemberPrintWindow.h"
#include "results/TQRListForm.h"
#include "results/TSRegisterWindow.h"
#include "ui/window_registry.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace {

// Prints the registers from rows each test adds itself. SetUp opens the organisation, builds the
// windows into a registry and publishes that through ui::setWindows. A test then adds its rows,
// calls print with a class name and reads the captured report through texts and at. Rows must be
// stored before print, because the report is made while the window is shown and closed.
class RegisterPrintsTest : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open();
        // This name ends up in the titles the tests expect, as in "Bird Register Kestrels".
        addRow("FixList", {{"OrgName", "Kestrels"}});
        // The strings are the keys print looks windows up by, so a renamed class needs its new
        // name both here and in the tests.
        m_registry = std::make_unique<ui::WindowRegistry>(std::vector<ui::PersistentWindow>{
            {"TMemberListWindow", [] { return new TMemberListWindow; }},
            {"TQRListForm", [] { return new TQRListForm(catalogue::organisationAlias); }},
            {"TBRegisterPrint", [] { return new TBRegisterPrint(catalogue::organisationAlias); }},
            {"TSRegisterWindow", [] { return new TSRegisterWindow(catalogue::organisationAlias); }},
            {"TMemberPrintWindow", [] { return new TMemberPrintWindow(catalogue::organisationAlias); }},
        });
        m_registry->createAll();
        // Published after createAll, so nobody can reach the registry through ui before its
        // windows exist.
        ui::setWindows(m_registry.get());
    }
    void TearDown() override
    {
        // The windows are destroyed while the global pointer is still set; the next line then
        // drops it, so no later test can follow it to the freed registry.
        m_registry.reset();
        ui::setWindows(nullptr);
    }

    // Shown and closed again, as the printing menu does; the report it previewed, if any.
    std::optional<report::RenderedReport> print(const char* className)
    {
        // Captured reports outlast a print. Without this, a window that previews nothing would
        // hand back the report of the print before it instead of nullopt.
        testsupport::previewed().clear();
        QWidget* window = m_registry->byClass(className);
        window->show();
        window->close();
        if (testsupport::previewed().reports().empty())
            return std::nullopt;
        // The optional holds a copy, so the caller's report survives the clear at the start of the
        // next print.
        return testsupport::previewed().last();
    }

    // Declared ahead of the registry: it exists before SetUp builds any window and is destroyed
    // after them.
    testsupport::ScriptedMessages m_messages;
    std::unique_ptr<ui::WindowRegistry> m_registry;
};

// Collects element by element, not row by row: two members asked for name and address give name,
// name, address, address. An element that printed nothing adds nothing, so the list gets shorter
// instead of holding a blank.
QStringList texts(const report::RenderedReport& r, std::initializer_list<const char*> elements)
{
    QStringList all;
    for (const char* e : elements)
        all << r.texts(e);
    return all;
}

// A missing element fails the test but does not stop it; the empty rectangle lets the later
// comparisons run without following a null pointer.
QRect at(const report::RenderedReport& r, const char* element)
{
    const report::RenderedText* t = r.find(element);
    EXPECT_NE(t, nullptr) << element;
    return t ? t->rect : QRect();
}

}

TEST_F(RegisterPrintsTest, MemberRegisterPrintsFourLinesPerMemberInTextOrder)
{
    // Member 9 is stored first yet expected last, since "10" sorts before "9" as text. It has no
    // address or telephones, which shows that blank values still print as empty texts.
    addRow("MembersList1", {{"MemNo", "9"}, {"MemberName", "Piet Botha"}, {"OrgName", "Hawks"}});
    addRow("MembersList1", {{"MemNo", "10"},
                            {"MemberName", "Jan Smit"},
                            {"OrgName", "Kestrels North"},
                            {"Address1", "12 Oak Rd"},
                            {"Address2", "Parkview"},
                            {"Address3", "Kimberley"},
                            {"Address4", "Northern Cape"},
                            {"PostalZipCode", "8301"},
                            {"HomeTelephone", "053 111"},
                            {"WorkTelephone", "053 222"},
                            {"CellTelephone", "082 333"}});

    const auto r = print("TQRListForm");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, "Member/Flyer Register for Kestrels");
    EXPECT_EQ(texts(*r, {"QRLabel1", "QRLabel3", "QRLabel4", "QRLabel5", "QRLabel6", "QRLabel7"}),
              (QStringList{"MemNo", "Member/Flyer Name", "Address", "Home Telephone", "Work Telephone", "Cell Phone"}));
    EXPECT_EQ(r->texts("QRDBText1"), (QStringList{"10", "9"}));   // compared as text
    EXPECT_EQ(r->texts("QRDBText7"), (QStringList{"Kestrels North", "Hawks"}));

    // Line one across the captions, then the club under the number and the
    // address going down its column, the postal code after the last line.
    EXPECT_EQ(texts(*r, {"QRDBText2", "QRDBText3", "QRDBText4", "QRDBText5", "QRDBText6"}).mid(0, 10),
              (QStringList{"Jan Smit", "Piet Botha", "12 Oak Rd", "", "053 111", "", "053 222", "", "082 333", ""}));
    EXPECT_EQ(r->texts("QRDBText10").first(), "Northern Cape 8301");
    const QRect number = at(*r, "QRDBText1"), club = at(*r, "QRDBText7");
    const QRect address[] = {at(*r, "QRDBText3"), at(*r, "QRDBText8"), at(*r, "QRDBText9"), at(*r, "QRDBText10")};
    EXPECT_EQ(club.left(), number.left());
    EXPECT_GT(club.top(), number.top());
    for (int line = 1; line < 4; ++line) {
        EXPECT_EQ(address[line].left(), address[0].left());
        // QRect::bottom is the last pixel row inside the rectangle, so lines may touch but not run
        // into each other.
        EXPECT_GE(address[line].top(), address[line - 1].bottom());
    }
    EXPECT_EQ(address[1].top(), club.top());
    for (const char* sameLine : {"QRDBText2", "QRDBText4", "QRDBText5", "QRDBText6"})
        EXPECT_EQ(at(*r, sameLine).top(), number.top()) << sameLine;
    // With the next check this keeps the columns apart: the number ends before the name starts,
    // and the name ends before the address starts.
    EXPECT_GT(at(*r, "QRDBText2").left(), number.right());
    EXPECT_GT(address[0].left(), at(*r, "QRDBText2").right());
}

TEST_F(RegisterPrintsTest, BirdRegisterGroupsByMemberThenRingLettersAndYear)
{
    const auto bird = [this](const char* memNo, const char* ring, const char* letters, const char* year) {
        addRow("BirdRegister", {{"MemNo", memNo}, {"RingNo", ring}, {"Letters", letters}, {"Year", year},
                                {"MemberName", std::string("Member ") + memNo}, {"Sex", "H"}, {"Colour", "Blue"}});
    };
    // Stored out of order on purpose of the check below: member 20 comes first, and ring 200 of
    // member 10 before its two rings 100.
    bird("20", "100", "SA", "2024");
    bird("10", "200", "SA", "2023");
    bird("10", "100", "SA", "2025");
    bird("10", "100", "GA", "2024");

    const auto r = print("TBRegisterPrint");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, "Bird Register Kestrels");
    EXPECT_EQ(texts(*r, {"QRLabel1", "QRLabel2", "QRLabel3", "QRLabel4", "QRLabel5"}),
              (QStringList{"Mem Code", "Member/Flyer Name", "Ring Band No", "Sex", "Colour"}));
    EXPECT_EQ(r->texts("QRDBText1"), (QStringList{"10", "10", "10", "20"}));
    EXPECT_EQ(r->texts("QRDBText2").first(), "Member 10");
    // The ring number prints last but sorts first within a member: 2025 SA 100 stands before 2023
    // SA 200. For the same ring the letters decide, GA before SA.
    EXPECT_EQ(r->texts("QRDBText3"), (QStringList{"2024 GA 100", "2025 SA 100", "2023 SA 200", "2024 SA 100"}));
    EXPECT_EQ(r->texts("QRDBText4").first(), "H");
    EXPECT_EQ(r->texts("QRDBText5").first(), "Blue");
}

// One member's birds and distances through the picker. The cases run in turn on
// one organisation, so a list left from the member before would show.
TEST_F(RegisterPrintsTest, OneMembersListsFollowThePick)
{
    // The member list says Jan Smit while the bird and distance rows say J Smit, so a title shows
    // which table its name came from.
    addRow("MembersList1", {{"MemNo", "10"}, {"MemberName", "Jan Smit"}, {"MemberLastName", "Smit"}});
    addRow("MembersList1", {{"MemNo", "30"}, {"MemberName", "Koos Wyk"}, {"MemberLastName", "Wyk"}});
    for (const auto& [ring, letters, year, sex] : {std::tuple{"200", "SA", "2024", "C"}, std::tuple{"100", "SA", "2025", "H"},
                                                   std::tuple{"100", "GA", "2025", "H"}})
        addRow("BirdRegister", {{"MemNo", "10"}, {"RingNo", ring}, {"Letters", letters}, {"Year", year},
                                {"Colour", "Red"}, {"Sex", sex}, {"MemberName", "J Smit"}});
    // Member 100 begins with the digits of member 10. Its rows would appear in that member's lists
    // if the number were matched by its beginning.
    addRow("BirdRegister", {{"MemNo", "100"}, {"RingNo", "1"}, {"MemberName", "Not Ten"}});
    addRow("DistanceRecord", {{"MemNo", "10"}, {"RaceName", "Kuruman"}, {"Distance", "212.5"}, {"MemberName", "J Smit"}});
    addRow("DistanceRecord", {{"MemNo", "10"}, {"RaceName", "De Aar"}, {"Distance", "180.25"}, {"MemberName", "J Smit"}});
    addRow("DistanceRecord", {{"MemNo", "100"}, {"RaceName", "Beaufort"}, {"Distance", "99"}, {"MemberName", "Not Ten"}});

    struct Case {
        const char* what;
        const char* window;
        const char* pick;   // "": the picker is quit
        std::optional<QString> title;   // none: nothing previewed
        QStringList rows;   // the first column
        QStringList second;
    };
    // Each member with rows is followed by one without. The empty bird register takes its name
    // from the member list, Koos Wyk, while the empty distance list has a title with no name.
    const Case cases[] = {
        {"birds of a member", "TSRegisterWindow", "10", "Bird Register for J Smit",
         {"2025", "2025", "2024"}, {"GA", "SA", "SA"}},
        {"a member without birds", "TSRegisterWindow", "30", "Bird Register for Koos Wyk", {}, {}},
        {"birds, pick left", "TSRegisterWindow", "", std::nullopt, {}, {}},
        {"distances of a member", "TMemberPrintWindow", "10", "Distances for J Smit",
         {"De Aar", "Kuruman"}, {"180.25", "212.5"}},
        {"a member without distances", "TMemberPrintWindow", "30", "Distances for ", {}, {}},
        {"distances, pick left", "TMemberPrintWindow", "", std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ModalScript modals;
        // Queued before print, because the picker opens during that call and control does not come
        // back here until it is answered.
        modals.then([&c](QDialog& picker) {
            if (*c.pick)
                testsupport::clickGridRow(picker, "MemberListGrid", QString::fromLatin1(c.pick));
            else
                testsupport::click(picker, "QuitBitBtn");
        });
        const auto r = print(c.window);
        // Stops the test on a mismatch, so the title can be dereferenced below once a report is
        // known to exist.
        ASSERT_EQ(r.has_value(), c.title.has_value());
        if (!r)
            continue;
        EXPECT_EQ(r->title, *c.title);
        EXPECT_EQ(r->texts("QRDBText1"), c.rows);
        EXPECT_EQ(r->texts("QRDBText2"), c.second);
        // Made a std::string so that the characters are compared and not two pointers.
        const bool birds = std::string(c.window) == "TSRegisterWindow";
        const QStringList captions = birds ? QStringList{"Year", "Letters", "RingNo", "Colour", "Sex"}
                                           : QStringList{"Race Station", "Distance"};
        // Asks for five labels in both reports; the distance report yields two texts, which also
        // shows that it prints none of the other three.
        EXPECT_EQ(texts(*r, {"QRLabel1", "QRLabel2", "QRLabel3", "QRLabel4", "QRLabel5"}), captions);
        if (birds && !c.rows.empty()) {
            EXPECT_EQ(r->texts("QRDBText3"), (QStringList{"100", "100", "200"}));
        }
    }
}
