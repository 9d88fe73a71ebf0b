// Every report of the program, filled with the longest values its fields hold
// (names at their field's length, a velocity of 9999.9999, ring numbers at
// their length), prints no text over another on any page.
#include "catalogue/catalogue_entry.h"
#include "clocks/TPrintImportWindow.h"
#include "league/TPrintRedevNom.h"
#include "league/TPrintRedevSum.h"
#include "registers/TBasketReport.h"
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
#include "schemes/TBestBird1Window.h"
#include "schemes/TBestBirdWindow.h"
#include "schemes/TSchemeNorWindow.h"
#include "schemes/TUPRResultWindow.h"
#include "schemes/points_report_pages.h"
#include "store/value.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

#include <functional>
#include <map>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The widest declaration of each field name anywhere in the catalogue.
const std::map<QString, store::FieldDef>& widestFields()
{
    static const std::map<QString, store::FieldDef> fields = [] {
        std::map<QString, store::FieldDef> out;
        for (const catalogue::CatalogueEntry& entry : catalogue::tableCatalogue())
            for (const store::FieldDef& f : entry.def.fields) {
                auto [at, fresh] = out.try_emplace(QString::fromStdString(f.name).toLower(), f);
                if (!fresh && f.size > at->second.size)
                    at->second = f;
            }
        return out;
    }();
    return fields;
}

// Figures kept as text print as the longest figure they hold.
std::optional<std::string> longestFigure(const QString& name)
{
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

report::FieldValue longestValue(const std::string& fieldName)
{
    using store::FieldType;
    const QString name = QString::fromStdString(fieldName).toLower();
    const auto found = widestFields().find(name);
    if (found == widestFields().end())
        return {};
    const store::FieldDef& f = found->second;
    switch (f.type) {
    case FieldType::String: {
        if (const auto figure = longestFigure(name))
            return {f.type, *figure};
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
        return {f.type, store::encodeDate(2026, 12, 28)};
    case FieldType::Time:
        return {f.type, store::encodeTime(23, 59, 58)};
    case FieldType::DateTime:
        return {f.type, store::encodeDate(2026, 12, 28) + store::encodeTime(23, 59, 58)};
    }
    return {};
}

// A few rows, each with every field at its longest.
class LongestValues : public report::DataSource {
public:
    void first() override { m_row = 0; }
    bool atEnd() const override { return m_row >= 3; }
    void next() override { ++m_row; }
    report::FieldValue field(const std::string& name) const override { return longestValue(name); }

private:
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
                if (e.kind != report::Element::Kind::Label)
                    continue;
                if (e.text.isEmpty())
                    e.text = QStringLiteral("Newcomer Racing Pigeon Club 30");
                else
                    captions[e.name] = e.text;
            }
        }
    r.setTitle(QStringLiteral("Beaufort West Long Distance"));   // a race name at its 23 characters
    return captions;
}

void expectNoTextOverAnother(const report::RenderedReport& r)
{
    for (int p = 0; p < r.pageCount(); ++p) {
        std::vector<const report::RenderedText*> texts;
        for (const auto& band : r.pages[static_cast<std::size_t>(p)].bands)
            for (const auto& t : band.texts)
                if (!t.painted.isEmpty())
                    texts.push_back(&t);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i]->painted.intersects(texts[j]->painted))
                    << "page " << p + 1 << ": " << texts[i]->name << " \"" << texts[i]->text.toStdString()
                    << "\" and " << texts[j]->name << " \"" << texts[j]->text.toStdString() << '"';
    }
}

using Check = std::function<void(report::Report&)>;
using Made = std::function<void(const Check&)>;

// The report as its window builds it; the window lives while it is checked.
template <typename Window, typename Reach>
Made made(Reach reportOf)
{
    return [reportOf](const Check& check) {
        Window window("Pavset1");
        check(reportOf(window));
    };
}

template <typename Window>
Made made()
{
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
        Made report;
        Check asShown = nullptr;
    };
    const Case cases[] = {
        {"club result", made<TClubResultWindow>()},
        {"division, federation and combine result", made<TResultWindow>()},
        {"club separate page", made<TClubAResultWindow>()},
        {"higher-level separate page", made<TResultAWindow>()},
        {"points sheet", made<TSchemeNorWindow>(),
         [](report::Report& r) {
             for (std::size_t i = 0; i < schemes::reportSlots; ++i)
                 r.element("Race" + std::to_string(i + 1) + "Text").setField("Points" + std::to_string(i));
         }},
        {"best birds", made<TBestBirdWindow>()},
        {"averages", made<TBestBird1Window>()},
        {"UPR lists", made<TUPRResultWindow>()},
        {"bird register", madeAsForm<TBRegisterPrint>()},
        {"member list", madeAsForm<TMemberPrintWindow>()},
        {"member register", made<TQRListForm>([](TQRListForm& w) -> report::Report& { return w.MemberShowWindow; })},
        {"station register", madeAsForm<TSRegisterWindow>()},
        {"certificate", made<TCertPrintWindow>()},
        {"first three", made<TFirstThreeWindow>()},
        {"distance list", made<TDistanceDrukWindow>()},
        {"league nominations", made<TPrintRedevNom>()},
        {"league summary", made<TPrintRedevSum>()},
        {"basketing list", [](const Check& check) {
             TBasketReport window;
             check(window.report());
         }},
        {"clock print", [](const Check& check) {
             TPrintImportWindow window;
             check(window.QuickRep1);
         }},
    };
    LongestValues rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.report([&](report::Report& r) {
            const auto captions = fillShownTexts(r);
            if (c.asShown)
                c.asShown(r);
            r.setDataSource(&rows);
            const report::RenderedReport rendered = r.render(store::encodeDate(2026, 12, 28));
            ASSERT_GT(rendered.pageCount(), 0);
            EXPECT_GT(rendered.detailCount(0), 0);
            expectNoTextOverAnother(rendered);
            // Laid out for Arial's widths, the program's own captions fit their places.
            for (const auto& [name, caption] : captions)
                for (const QString& printed : rendered.texts(name))
                    EXPECT_EQ(printed, caption) << name << " is cut";
        });
    }
}

}
