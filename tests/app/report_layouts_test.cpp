// Every report of the program, filled with the longest values its fields hold
// (names at their field's length, a velocity of 9999.9999, ring numbers at
// their length), prints no text over another on any page.
#include "painted_overlaps.h"
#include "catalogue/catalogue_entry.h"
#include "clocks/TPrintImportWindow.h"
#include "clocks/clock_print.h"
#include "league/league_tables.h"
#include "league/TPrintRedevNom.h"
#include "league/TPrintRedevSum.h"
#include "registers/TBasketReport.h"
#include "registers/basket_tables.h"
#include "report/data_source.h"
#include "report/report.h"
#include "results/TBRegisterPrint.h"
#include "results/TCertPrintWindow.h"
#include "results/TClubAResultWindow.h"
#include "results/TClubResultWindow.h"
#include "results/TDistanceDrukWindow.h"
#include "results/TFirstThreeWindow.h"
#include "results/TMemberPrintWindow.h"
#include "results/TQRListForm.h"
#include "results/TResultAWindow.h"
#include "results/TResultWindow.h"
#include "results/TSRegisterWindow.h"
#include "results/register_prints.h"
#include "results/result_sheet.h"
#include "schemes/TBestBird1Window.h"
#include "schemes/TBestBirdWindow.h"
#include "schemes/TSchemeNorWindow.h"
#include "schemes/TUPRResultWindow.h"
#include "schemes/points_report_pages.h"
#include "schemes/points_sheet.h"
#include "schemes/ranked_lists.h"
#include "schemes/upr_lists.h"
#include "store/value.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

#include <functional>
#include <map>
#include <optional>

// GoogleTest finds this by the namespace of its argument, so it stands in the global namespace
// beside QString and not in the unnamed one below. A caption that differs is then shown as
// readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

bool isNumber(store::FieldType type) { return type != store::FieldType::String; }

// A field the report's own table does not declare (columns added at run time):
// its declaration elsewhere in the catalogue, a number where it is one anywhere,
// else the widest text.
const std::map<QString, store::FieldDef>& fieldsElsewhere()
{
    // Built at the first call and kept for the whole run, since every field of every row may ask
    // for it.
    static const std::map<QString, store::FieldDef> fields = [] {
        std::map<QString, store::FieldDef> out;
        for (const catalogue::CatalogueEntry& entry : catalogue::tableCatalogue())
            for (const store::FieldDef& f : entry.def.fields) {
                // The first declaration met stays unless the test below replaces it. Keys are
                // lower case because the lookups are.
                auto [at, fresh] = out.try_emplace(QString::fromStdString(f.name).toLower(), f);
                store::FieldDef& kept = at->second;
                // A number once kept is never replaced, and a text gives way to a number or to a
                // wider text. Met in the order String 10, String 23, Float, String 40, a name ends
                // as the Float.
                if (!fresh && !isNumber(kept.type) && (isNumber(f.type) || f.size > kept.size))
                    kept = f;
            }
        return out;
    }();
    return fields;
}

// The name must come in lower case, as both lookups compare it so. The report's own table goes
// first, because the same name may be declared with another type or width in another table.
std::optional<store::FieldDef> declaration(const std::string& table, const QString& name)
{
    if (const catalogue::CatalogueEntry* entry = catalogue::findCatalogueEntry(table))
        for (const store::FieldDef& f : entry->def.fields)
            if (QString::fromStdString(f.name).toLower() == name)
                return f;
    if (const auto found = fieldsElsewhere().find(name); found != fieldsElsewhere().end())
        return found->second;
    // Reached only for a name no catalogue table declares. The size of 0 does no harm, as
    // longestValue reads the size of text fields alone.
    if (name.startsWith(u"points"))   // the points sheet's race columns
        return store::FieldDef{name.toStdString(), store::FieldType::Float, 0};
    return std::nullopt;
}

// Figures kept as text print as the longest figure they hold.
std::optional<std::string> longestFigure(const QString& name)
{
    // Asked for text fields only, with the name in lower case. The first three tests match a part
    // of the name, the last two the whole name, so a field that merely contains "year" is filled
    // with words instead.
    if (name.contains(u"velocity"))
        return "9999.9999";
    if (name.contains(u"distance"))
        return "9999.999";
    if (name.contains(u"clockvar"))
        return "-9999";
    if (name == u"ringno")
        return "12345678";
    if (name == u"year")
        return "2026";
    return std::nullopt;
}

report::FieldValue longestValue(const std::string& table, const std::string& fieldName)
{
    using store::FieldType;
    // Lowered once here, for declaration and longestFigure both rely on it.
    const QString name = QString::fromStdString(fieldName).toLower();
    const std::optional<store::FieldDef> found = declaration(table, name);
    // A field declared nowhere yields a default value instead of failing the test.
    if (!found)
        return {};
    const store::FieldDef& f = *found;
    switch (f.type) {
    case FieldType::String: {
        if (const auto figure = longestFigure(name))
            return {f.type, *figure};
        // These words are 59 characters, cut to the field's size: a field of 23 prints "Newcomer
        // Racing Club Ki", one of 80 prints all 59. A size below 1 counts as 1, so that the text
        // is never empty and the cast never gets a negative number.
        const std::string words = "Newcomer Racing Club Kimberley North West Cape Homing Union";
        return {f.type, words.substr(0, static_cast<std::size_t>(std::max(f.size, 1)))};
    }
    case FieldType::Integer:
        return {f.type, std::int64_t{9999}};
    case FieldType::Float:
        return {f.type, 9999.9999};
    case FieldType::Currency:
        return {f.type, 99999.99};
    case FieldType::Date:
        // Day and month both take two digits, so a date written in figures has its full width.
        return {f.type, store::encodeDate(2026, 12, 28)};
    case FieldType::Time:
        return {f.type, store::encodeTime(23, 59, 58)};
    case FieldType::DateTime:
        return {f.type, store::encodeDate(2026, 12, 28) + store::encodeTime(23, 59, 58)};
    }
    return {};
}

// A few rows of the report's table, each with every field at its longest.
class LongestValues : public report::DataSource {
public:
    explicit LongestValues(std::string table) : m_table(std::move(table)) {}
    void first() override { m_row = 0; }
    // Rows 0, 1 and 2: with more than one, a text reaching down into the next row shows as an
    // overlap too.
    bool atEnd() const override { return m_row >= 3; }
    void next() override { ++m_row; }
    // The row number plays no part, so the three rows are alike.
    report::FieldValue field(const std::string& name) const override { return longestValue(m_table, name); }

private:
    std::string m_table;
    int m_row = 0;
};

// Texts set when a report is shown (names, counts, weather) get a name's length.
// Returns the captions the layout gives, which must print whole.
std::map<std::string, QString> fillShownTexts(report::Report& r)
{
    std::map<std::string, QString> captions;
    for (report::BandKind kind : {report::BandKind::PageHeader, report::BandKind::Title, report::BandKind::ColumnHeader,
                                  report::BandKind::Detail, report::BandKind::Summary, report::BandKind::PageFooter})
        if (r.findBand(kind)) {
            for (report::Element& e : r.band(kind).elements) {
                // Other kinds of element keep what the layout gives them.
                if (e.kind != report::Element::Kind::Label)
                    continue;
                // A label left empty by the layout gets 30 characters. It is not put among the
                // captions, so it may be cut in print without failing the test; only overlaps
                // count for it.
                if (e.text.isEmpty())
                    e.text = QStringLiteral("Newcomer Racing Pigeon Club 30");
                else
                    captions[e.name] = e.text;
            }
        }
    r.setTitle(QStringLiteral("Beaufort West Long Distance"));   // a race name at its 23 characters
    return captions;
}

using Check = std::function<void(report::Report&)>;
using Made = std::function<void(const Check&)>;

// The report as its window builds it; the window lives while it is checked.
template <typename Window, typename Reach>
Made made(Reach reportOf)
{
    // The window is built when the case runs, not when the table of cases is made, and is gone
    // once the check returns. A check must therefore not keep the report it is handed.
    return [reportOf](const Check& check) {
        Window window("Pavset1");
        check(reportOf(window));
    };
}

template <typename Window>
Made made()
{
    // The return type is spelled out because a lambda would otherwise return the report by value
    // and not the window's own.
    return made<Window>([](Window& w) -> report::Report& { return w.report(); });
}

// The register prints keep the name their form gives the report.
template <typename Window>
Made madeAsForm()
{
    return made<Window>([](Window& w) -> report::Report& { return w.QuickRep1; });
}

TEST(ReportLayouts, NoTextPrintsOverAnotherWithTheLongestValues)
{
    struct Case {
        const char* what;
        const char* table;   // the rows it prints
        Made report;
        Check asShown = nullptr;
    };
    // The to-win column is bound to its field at each showing.
    const auto toWinBound = [](const char* toWin) {
        // The pointer is copied into the check and outlives this call, so it must point to a
        // string literal or other lasting text.
        return Check([toWin](report::Report& r) { r.element(toWin).setField("NightTimeN"); });
    };
    const Case cases[] = {
        {"club result", results::resultSheetTable, made<TClubResultWindow>(), toWinBound("QRDBText3")},
        {"division, federation and combine result", results::resultSheetTable, made<TResultWindow>(), toWinBound("QRDBText2")},
        {"club separate page", results::resultSheetTable, made<TClubAResultWindow>()},
        {"higher-level separate page", results::resultSheetTable, made<TResultAWindow>()},
        {"points sheet", schemes::pointsSheetTable, made<TSchemeNorWindow>(),
         [](report::Report& r) {
             // Columns count from 1 and fields from 0: Race1Text shows Points0, Race2Text shows
             // Points1.
             for (std::size_t i = 0; i < schemes::reportSlots; ++i)
                 r.element("Race" + std::to_string(i + 1) + "Text").setField("Points" + std::to_string(i));
         }},
        {"best birds", schemes::bestBirdListTable, made<TBestBirdWindow>()},
        {"averages", schemes::averageListTable, made<TBestBird1Window>()},
        {"UPR lists", schemes::uprListTable, made<TUPRResultWindow>()},
        {"bird register", "BirdRegister", madeAsForm<TBRegisterPrint>()},
        {"member distances", results::memberDistancesTable, madeAsForm<TMemberPrintWindow>()},
        {"member register", "MembersList1", made<TQRListForm>([](TQRListForm& w) -> report::Report& { return w.MemberShowWindow; })},
        {"member's birds", results::memberBirdsTable, madeAsForm<TSRegisterWindow>()},
        {"certificate", "RaceTemp3", made<TCertPrintWindow>()},
        {"first three", "RaceTemp3", made<TFirstThreeWindow>()},
        {"distance list", "DistanceTemp", made<TDistanceDrukWindow>()},
        {"league nominations", league::tempTable, made<TPrintRedevNom>()},
        {"league summary", league::tempTable, made<TPrintRedevSum>()},
        {"basketing list", registers::basketListTable, [](const Check& check) {
             // Built without an argument, so made(), which passes one to the constructor, does not
             // fit here.
             TBasketReport window;
             check(window.report());
         }},
        {"clock print", clocks::printTable, [](const Check& check) {
             TPrintImportWindow window;
             check(window.QuickRep1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the check because the report is given its address; it outlives the
        // window that holds the report.
        LongestValues rows(c.table);
        c.report([&](report::Report& r) {
            // Taken before the case's own step and before rendering, so the captions are those of
            // the layout as built.
            const auto captions = fillShownTexts(r);
            if (c.asShown)
                c.asShown(r);
            r.setDataSource(&rows);
            const report::RenderedReport rendered = r.render(store::encodeDate(2026, 12, 28));
            // A failure here leaves only this check, and the loop goes on with the next report. It
            // also keeps the next line from asking about a page that is not there.
            ASSERT_GT(rendered.pageCount(), 0);
            // Without printed rows the overlap check would pass on an almost empty page and prove
            // nothing.
            EXPECT_GT(rendered.detailCount(0), 0);
            testsupport::expectNoTextOverAnother(rendered);
            // Laid out for Arial's widths, the program's own captions fit their places.
            for (const auto& [name, caption] : captions)
                for (const QString& printed : rendered.texts(name))
                    EXPECT_EQ(printed, caption) << name << " is cut";
        });
    }
}

}
