// Wiring only: the page and zoom rules live in PreviewState, drawing in PageView,
// printing and saving in their own files, the questions in PreviewDialogs.
#include "report/preview_window.h"

#include "report/errors.h"
#include "report/page_view.h"
#include "report/preview_dialogs.h"
#include "report/print_report.h"
#include "report/save_report.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace report {

namespace {

// Builds the preview window and ties its controls to m_state. A page button, key or zoom entry
// changes m_state first and then calls refresh, which carries page, zoom and button states over to
// the widgets. Fits also need the room in the scroll area, so they go through fitArea, and again
// on each resize while a fit is on. Printing and saving are handed the whole m_report, whatever
// page is showing, and ask their questions through m_dialogs. The report, the dialogs and the font
// notice are held by reference and must outlive the window.
constexpr int kZoomPercents[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

}

PreviewWindow::PreviewWindow(const RenderedReport& report, PreviewDialogs& dialogs, FontNotice& fontNotice,
                             QWidget* parent)
    : QDialog(parent), m_report(report), m_dialogs(dialogs), m_fontNotice(fontNotice), m_state(report.pageCount())
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Print Preview")
                                          : QStringLiteral("Print Preview - ") + report.title);
    setModal(true);

    auto* bar = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);

    // Qt's Tab order follows the order of creation, so the controls are made in the order they
    // stand on the bar.
    m_firstPage = addButton("FirstPageButton", QStringLiteral("|<"), QStringLiteral("First page"));
    m_priorPage = addButton("PriorPageButton", QStringLiteral("<"), QStringLiteral("Previous page"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_nextPage = addButton("NextPageButton", QStringLiteral(">"), QStringLiteral("Next page"));
    m_lastPage = addButton("LastPageButton", QStringLiteral(">|"), QStringLiteral("Last page"));
    auto* zoomOut = addButton("ZoomOutButton", QStringLiteral("-"), QStringLiteral("Zoom out"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox"));
    m_zoomBox->setEditable(true);
    // Without this, Enter on a typed zoom would add it to the list.
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    // Each item carries its factor as data, 0.75 for 75%, so zoomChosen need not parse the text of
    // a picked item.
    for (int percent : kZoomPercents)
        m_zoomBox->addItem(QString::number(percent) + u'%', percent / 100.0);
    auto* zoomIn = addButton("ZoomInButton", QStringLiteral("+"), QStringLiteral("Zoom in"));
    auto* fitWidth = addButton("FitWidthButton", QStringLiteral("Page Width"),
                               QStringLiteral("Fit the page's width to the window"));
    auto* fitPage = addButton("FitPageButton", QStringLiteral("Whole Page"),
                              QStringLiteral("Fit the whole page in the window"));
    auto* printButton = addButton("PrintButton", QStringLiteral("Print..."), QStringLiteral("Print"));
    auto* saveButton = addButton("SaveButton", QStringLiteral("Save..."),
                                 QStringLiteral("Save the report to a file"));
    auto* closeButton = addButton("CloseButton", QStringLiteral("Close"), QStringLiteral("Close"));

    for (QWidget* w : std::initializer_list<QWidget*>{m_firstPage, m_priorPage, m_pageLabel,
                                                      m_nextPage, m_lastPage, zoomOut, m_zoomBox,
                                                      zoomIn, fitWidth, fitPage})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(saveButton);
    bar->addWidget(closeButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(report, m_scroll);
    m_view->setObjectName(QStringLiteral("PageView"));
    // The scroll area takes ownership of the view. Its widgetResizable property is left off, so
    // the view keeps the fixed size that showPage gives it.
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);

    connect(m_firstPage, &QToolButton::clicked, this, [this] { m_state.first(); refresh(); });
    connect(m_priorPage, &QToolButton::clicked, this, [this] { m_state.prior(); refresh(); });
    connect(m_nextPage, &QToolButton::clicked, this, [this] { m_state.next(); refresh(); });
    connect(m_lastPage, &QToolButton::clicked, this, [this] { m_state.last(); refresh(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_state.zoomIn(); refresh(); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_state.zoomOut(); refresh(); });
    connect(fitWidth, &QToolButton::clicked, this, [this] { fit(PreviewState::Fit::Width); });
    connect(fitPage, &QToolButton::clicked, this, [this] { fit(PreviewState::Fit::Page); });
    // activated comes only from the user and also when the same item is picked again, so choosing
    // 100% after a fit still takes effect.
    connect(m_zoomBox, &QComboBox::activated, this, &PreviewWindow::zoomChosen);
    connect(m_zoomBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { zoomChosen(-1); });
    connect(printButton, &QToolButton::clicked, this, &PreviewWindow::print);
    connect(saveButton, &QToolButton::clicked, this, &PreviewWindow::save);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);

    // No screen at all is possible (a closed laptop lid): keep a plain size then.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Multiplying before dividing matters in whole numbers: 1040 * 9 / 10 gives 936, while 9 /
        // 10 on its own would be 0.
        resize(std::min(area.width(), 1000), area.height() * 9 / 10);
    } else {
        resize(1000, 700);
    }
    // The layout has not settled before the window is shown, so this zoom is a first one;
    // resizeEvent works the fit out again from the real viewport.
    m_state.setFit(PreviewState::Fit::Width, m_report.pageSize, fitArea());
    refresh();
}

// The window becomes the button's parent and deletes it; placing it on the bar is left to the
// caller.
QToolButton* PreviewWindow::addButton(const char* objectName, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// Takes the list item picked, or -1 for text typed into the box. Typed "150%" loses its sign and
// gives 1.5; 900 is clamped by setZoom to 4.0. Text that is no number, or not above zero, leaves
// the zoom alone, and refresh then writes the current percentage back over it.
void PreviewWindow::zoomChosen(int index)
{
    if (index >= 0) {
        m_state.setZoom(m_zoomBox->itemData(index).toDouble());
    } else {
        QString text = m_zoomBox->currentText().trimmed();
        text.remove(u'%');
        bool ok = false;
        const double percent = text.toDouble(&ok);
        if (ok && percent > 0)
            m_state.setZoom(percent / 100.0);
    }
    refresh();
}

void PreviewWindow::fit(PreviewState::Fit fit)
{
    m_state.setFit(fit, m_report.pageSize, fitArea());
    refresh();
}

// Room for the page with the vertical scroll bar showing, so fitting the width
// never brings up a horizontal one.
QSize PreviewWindow::fitArea() const
{
    // This is the viewport's size as if no scroll bars showed, so the result stays the same while
    // they come and go and a fit cannot swing between two zooms. With 1000 pixels of width and a
    // 16 pixel bar, 976 remain.
    QSize area = m_scroll->maximumViewportSize();
    area.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    area.rheight() -= 8;
    return area;
}

// The printer is prepared before the dialog opens, so the dialog starts from the report's paper
// and the user's choices come last. It lives for this one call, so a later print starts afresh.
void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_report);
    if (!m_dialogs.askPrint(this, printer, m_report.pageCount()))
        return;
    if (!printReport(m_report, printer))
        m_dialogs.warn(this, QStringLiteral("The report could not be printed."));
}

void PreviewWindow::save()
{
    const auto target = m_dialogs.askSaveFile(this, saveChoices(m_report.saveFormats), m_report.title);
    if (!target)
        return;
    // A failed save arrives as a ReportError and ends as a warning, with the preview still open.
    try {
        saveReport(m_report, target->format, target->path);
    } catch (const ReportError& e) {
        m_dialogs.warn(this, QString::fromStdString(e.what()));
    }
}

// Must follow each change of m_state, or the page, label and buttons go on showing the old state.
void PreviewWindow::refresh()
{
    m_view->showPage(m_state.page(), m_state.zoom());
    m_pageLabel->setText(QStringLiteral("Page %1 of %2")
                             .arg(QString::number(m_state.page() + 1),
                                  QString::number(m_state.pageCount())));
    m_firstPage->setEnabled(!m_state.atFirst());
    m_priorPage->setEnabled(!m_state.atFirst());
    m_nextPage->setEnabled(!m_state.atLast());
    m_lastPage->setEnabled(!m_state.atLast());
    // Shows the zoom in force, fitted ones included: 0.8734 reads 87%, while m_state keeps the
    // exact value. Setting the text does not raise activated, so zoomChosen is not called back.
    m_zoomBox->setEditText(QString::number(std::lround(m_state.zoom() * 100)) + u'%');
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Over the page it concerns, so the user sees what the notice means.
    if (const auto notice = m_fontNotice.take())
        m_dialogs.warn(this, *notice);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A fixed zoom does not depend on the window's size, so only a fit is worked out again.
    if (m_state.fit() != PreviewState::Fit::None) {
        m_state.refit(m_report.pageSize, fitArea());
        refresh();
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: m_state.next(); break;
    case Qt::Key_PageUp: m_state.prior(); break;
    case Qt::Key_Home: m_state.first(); break;
    case Qt::Key_End: m_state.last(); break;
    case Qt::Key_Plus: m_state.zoomIn(); break;
    case Qt::Key_Minus: m_state.zoomOut(); break;
    // Other keys go to QDialog, which closes the window on Escape. Nothing has changed in m_state
    // then, so refresh is skipped.
    default: QDialog::keyPressEvent(event); return;
    }
    refresh();
}

}
