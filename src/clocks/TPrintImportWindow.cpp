/*
 * Lays out the member clock report once, when the window is built, and fills it at each showing.
 * FormShow opens the print table, takes the title from it, puts a source over it and runs the
 * preview; FormClose takes these apart in reverse. The rows must be in the table before the window
 * is shown, because nothing here writes them.
 */
#include "TPrintImportWindow.h"

#include "clock_print.h"
#include "catalogue/organisation_alias.h"

#include "report/table_source.h"
#include "store/bound_table.h"

#include <tuple>

TPrintImportWindow::TPrintImportWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("PrintImportWindow"));
    setWindowTitle(QStringLiteral("PrintImportWindow"));
    // A report form: showing it runs the preview; the form itself stays off screen.
    setAttribute(Qt::WA_DontShowOnScreen);

    using report::BandKind;
    QuickRep1.setPageSize(QPageSize(QPageSize::A4));

    report::Band& title = QuickRep1.band(BandKind::Title);
    title.height = 50;
    report::Element& heading = title.addSystem("QRSysData1", report::SystemField::ReportTitle, 0, 10);
    heading.alignToBand = true;
    heading.align = report::Align::Center;
    heading.font.points = 14;
    heading.font.bold = true;

    // Columns in layout units from the band's left.
    static constexpr int raceAt = 0, yearAt = 200, lettersAt = 260, ringAt = 340, timeAt = 440, sexAt = 540;
    report::Band& header = QuickRep1.band(BandKind::ColumnHeader);
    header.height = 28;
    // Header labels and detail fields take their left edges from the same constants, so moving a
    // column moves both.
    for (const auto& [name, caption, left] :
         {std::tuple{"QRLabel1", "Race Name", raceAt}, std::tuple{"QRLabel2", "Year", yearAt},
          std::tuple{"QRLabel3", "Letters", lettersAt}, std::tuple{"QRLabel4", "RingNo", ringAt},
          std::tuple{"QRLabel5", "Clock Time", timeAt}, std::tuple{"QRLabel6", "Sex", sexAt}})
        header.addLabel(name, QString::fromUtf8(caption), left, 6).font.bold = true;

    report::Band& detail = QuickRep1.band(BandKind::Detail);
    detail.height = 20;
    detail.addField("QRDBText1", {"RaceName"}, raceAt, 2);
    detail.addField("QRDBText2", {"Year"}, yearAt, 2);
    detail.addField("QRDBText3", {"Letters"}, lettersAt, 2);
    detail.addField("QRDBText4", {"RingNo"}, ringAt, 2);
    detail.addField("QRDBText5", {"BirdClockTime"}, timeAt, 2);
    detail.addField("QRDBText6", {"BirdSex"}, sexAt, 2);

    report::Band& footer = QuickRep1.band(BandKind::PageFooter);
    footer.height = 60;
    footer.addLabel("QRLabel7", QStringLiteral("Flyer"), raceAt, 30);
    // The offsets spread the three captions evenly: 0, 340 - 100 = 240 and 540 - 60 = 480.
    footer.addLabel("QRLabel8", QStringLiteral("Checked"), ringAt - 100, 30);
    footer.addLabel("QRLabel9", QStringLiteral("Checked"), sexAt - 60, 30);
}

// Defined here, where TableSource is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TPrintImportWindow::~TPrintImportWindow() = default;

void TPrintImportWindow::FormShow()
{
    // The table comes first because the title and the source both read from it.
    store::openBound(m_rows, catalogue::organisationAlias, clocks::printTable);
    QuickRep1.setTitle(QString::fromStdString(clocks::memberClockTitle(m_rows)));
    m_source = std::make_unique<report::TableSource>(m_rows);
    QuickRep1.setDataSource(m_source.get());
    QuickRep1.preview();
}

void TPrintImportWindow::FormClose()
{
    // The report lets go of the source before it is destroyed, and the source goes before the
    // table it was built on is closed. Another order would leave a pointer to something already
    // gone.
    QuickRep1.setDataSource(nullptr);
    m_source.reset();
    m_rows.close();
}
