/*
 * Runs a menu of report buttons and leads the user through the steps of a certificate run. Most
 * buttons just show a window looked up by its class name. A certificate goes further: the menu
 * stores the kind, Panel2 settles fixed or variable places, Panel3 takes the fixed number and the
 * offset, and CertBitBtnClick() checks them before askMembers() loops over the members. The steps
 * pass their choices on through hidden labels, read and written as typed flags, so each step
 * relies on the one before having set its label.
 */
#include "TPrintWindow.h"

#include "TCertPrintWindow.h"
#include "TPlaceNumberWindow.h"
#include "certificate_run.h"
#include "distance_sheet.h"
#include "first_three.h"
#include "league/TRedevClubWindow.h"
#include "registers/TMemberListWindow.h"
#include "ui/controls.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const ui::FlagText<CertificateKind> kindTexts[] = {{CertificateKind::Position, "Position"},
                                                   {CertificateKind::Bird, "Bird"}};

// Packs two choices into one value, the kind of certificate and where its places come from.
// setCertificateRun() puts them together and certificateRun() takes them apart, so a new value has
// to be added in both and in the table below.
enum class RunText { PositionFix, BirdFix, PositionVar, BirdVar };
const ui::FlagText<RunText> runTexts[] = {{RunText::PositionFix, "Position Fix"},
                                          {RunText::BirdFix, "Bird Fix"},
                                          {RunText::PositionVar, "Position Var"},
                                          {RunText::BirdVar, "Bird Var"}};

// One value is enough: a label without "Var" reads as no value, which means that variable places
// were not applied.
enum class Applied { Variable };
const ui::FlagText<Applied> appliedTexts[] = {{Applied::Variable, "Var"}};

enum class Asking { Yes, No };
const ui::FlagText<Asking> askingTexts[] = {{Asking::Yes, "Y"}, {Asking::No, "N"}};

// The report windows of the registers, each shown and closed by its button; a
// button waits while its window is not built.
struct RegisterPrint {
    // A pointer to member, since the table is a constant shared by the class while the buttons
    // belong to a window; it is resolved with `this->*`.
    QPushButton* TPrintWindow::*button;
    const char* window;
};
// Read in two places: buildMenu() connects each button to its window and FormShow() enables it if
// that window can be made. A row added here gets both, but its button must be created in
// buildMenu() before the loop that connects them.
constexpr RegisterPrint registerPrints[] = {
    {&TPrintWindow::BitBtn3, "TMemberPrintWindow"},
    {&TPrintWindow::BitBtn2, "TQRListForm"},
    {&TPrintWindow::BirdRBitBtn, "TBRegisterPrint"},
    {&TPrintWindow::SBirdBitBtn, "TSRegisterWindow"},
};

constexpr const char* yearBookWindow = "TCUYearWindow";

}

TPrintWindow::TPrintWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("PrintWindow"));
    setWindowTitle(QStringLiteral("Printing of Various Reports"));
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Printing of Various Reports"));
    ui::setTitleFont(*Label1);
    PanelPlace = ui::named<ui::PanelStack>(this, "PanelPlace");
    buildMenu();
    buildPlacesPanels();
    for (auto [label, name] : {std::pair{&Label2, "Label2"}, {&Label3, "Label3"}, {&Label4, "Label4"},
                               {&Label5, "Label5"}, {&Label6, "Label6"}, {&Label7, "Label7"}, {&Label11, "Label11"}})
        *label = new ui::FlagLabel(QLatin1String(name), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(PanelPlace, 1);
}

void TPrintWindow::buildMenu()
{
    Panel1 = ui::named<QWidget>(PanelPlace, "Panel1");
    auto* column = new QVBoxLayout(Panel1);
    // Takes the pointer by reference so that the member itself is set; the order of the calls
    // below is the order of the buttons in the column.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = ui::named<QPushButton>(Panel1, name, caption);
        b->setMinimumHeight(32);
        column->addWidget(b);
    };
    button(BitBtn1, "BitBtn1", QStringLiteral("Distances per Club"));
    button(BitBtn3, "BitBtn3", QStringLiteral("Distances for Single Member/Flyer"));
    button(BitBtn2, "BitBtn2", QStringLiteral("Member Register"));
    button(BirdRBitBtn, "BirdRBitBtn", QStringLiteral("Bird Register - Organisation"));
    button(SBirdBitBtn, "SBirdBitBtn", QStringLiteral("Bird Register - Single Member/Flyer"));
    button(BitBtn5, "BitBtn5", QStringLiteral("Special CU Year Book"));
    button(BitBtn7, "BitBtn7", QStringLiteral("Certificate for Member/Flyer - Position"));
    button(BitBtn8, "BitBtn8", QStringLiteral("Certificate for Member/Flyer - Bird"));
    button(BitBtn12, "BitBtn12", QStringLiteral("First 3 Places in All Races"));
    button(BitBtn9, "BitBtn9", QStringLiteral("REDEV Inter Club League"));
    button(BitBtn6, "BitBtn6", QStringLiteral("Exit"));
    PanelPlace->addPanel(Panel1);

    const auto on = [this](QPushButton* b, void (TPrintWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    on(BitBtn1, &TPrintWindow::BitBtn1Click);
    on(BitBtn5, &TPrintWindow::BitBtn5Click);
    on(BitBtn7, &TPrintWindow::BitBtn7Click);
    on(BitBtn8, &TPrintWindow::BitBtn8Click);
    on(BitBtn12, &TPrintWindow::BitBtn12Click);
    on(BitBtn9, &TPrintWindow::BitBtn9Click);
    // Copies the window's name into the handler, which runs long after the loop variable is gone.
    for (const RegisterPrint& print : registerPrints)
        connect(this->*print.button, &QPushButton::clicked, this,
                ui::guard([window = print.window] { ui::showAndClose(window); }));
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::close);
}

void TPrintWindow::buildPlacesPanels()
{
    Panel2 = ui::named<QWidget>(PanelPlace, "Panel2");
    auto* choose = new QVBoxLayout(Panel2);
    choose->addWidget(ui::named<QLabel>(Panel2, "Panel2Caption", QStringLiteral("Select Number of Places")));
    BitBtn4 = ui::named<QPushButton>(Panel2, "BitBtn4", QStringLiteral("Fixed Number of Places"));
    BitBtn10 = ui::named<QPushButton>(Panel2, "BitBtn10", QStringLiteral("Variable Places"));
    choose->addWidget(BitBtn4);
    choose->addWidget(BitBtn10);
    choose->addStretch(1);
    PanelPlace->addPanel(Panel2);

    Panel3 = ui::named<QWidget>(PanelPlace, "Panel3");
    auto* fix = new QVBoxLayout(Panel3);
    fix->addWidget(ui::named<QLabel>(Panel3, "Panel3Caption", QStringLiteral("Fix Number of Places to Use")));
    Edit1 = ui::named<QLineEdit>(Panel3, "Edit1");
    BitBtn11 = ui::named<QPushButton>(Panel3, "BitBtn11", QStringLiteral("Accept Number"));
    Label12 = ui::named<QLabel>(Panel3, "Label12", QStringLiteral("Offset on top of Page"));
    Edit2 = ui::named<QLineEdit>(Panel3, "Edit2");
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, BitBtn11, Label12, Edit2})
        fix->addWidget(w);
    fix->addStretch(1);
    PanelPlace->addPanel(Panel3);

    connect(BitBtn4, &QPushButton::clicked, this, ui::guard([this] { BitBtn4Click(); }));
    connect(BitBtn10, &QPushButton::clicked, this, ui::guard([this] { BitBtn10Click(); }));
    connect(BitBtn11, &QPushButton::clicked, this, ui::guard([this] { BitBtn11Click(); }));
}

std::optional<CertificateKind> TPrintWindow::certificateKind() const { return ui::TypedFlag(*Label7, kindTexts).get(); }

// Splits the packed value again: "Bird Var" gives kind Bird with variablePlaces true, "Position
// Fix" gives Position with false. Gives nothing while no run has been chosen.
std::optional<CertificateRun> TPrintWindow::certificateRun() const
{
    const std::optional<RunText> run = ui::TypedFlag(*Label11, runTexts).get();
    if (!run)
        return std::nullopt;
    const bool bird = *run == RunText::BirdFix || *run == RunText::BirdVar;
    const bool variable = *run == RunText::PositionVar || *run == RunText::BirdVar;
    return CertificateRun{bird ? CertificateKind::Bird : CertificateKind::Position, variable};
}

bool TPrintWindow::variablePlacesApplied() const { return ui::TypedFlag(*Label6, appliedTexts).get().has_value(); }

void TPrintWindow::markVariablePlacesApplied() { ui::TypedFlag(*Label6, appliedTexts).set(Applied::Variable); }

void TPrintWindow::FormShow()
{
    // What can be printed depends on the open level and on which windows can be made, so the
    // buttons are set again at each showing and not once in the constructor.
    BitBtn9->setEnabled(ui::shared().openLevel() == race::Level::Club);
    BitBtn5->setEnabled(ui::canMake(yearBookWindow));
    for (const RegisterPrint& print : registerPrints)
        (this->*print.button)->setEnabled(ui::canMake(print.window));
    // The panels keep their order when the window closes, so a menu left halfway through a
    // certificate starts again from its buttons.
    PanelPlace->bringToFront(Panel1);
    Edit2->setText(QStringLiteral("0"));
    results::resetDistanceSheet(m_database);
}

void TPrintWindow::BitBtn1Click() { ui::showAndClose("TDistanceDrukWindow"); }

// Unlike the other report buttons, this one brings the window forward without closing it
// afterwards; with no registry it does nothing.
void TPrintWindow::BitBtn5Click()
{
    if (ui::WindowRegistry* registry = ui::windows())
        ui::bringForward(registry->byClass(yearBookWindow));
}

void TPrintWindow::chooseCertificate(CertificateKind kind)
{
    // The kind must be stored before Panel2 is answered, because setCertificateRun() reads it back
    // from the label.
    ui::TypedFlag(*Label7, kindTexts).set(kind);
    PanelPlace->bringToFront(Panel2);
}

void TPrintWindow::BitBtn7Click() { chooseCertificate(CertificateKind::Position); }

void TPrintWindow::BitBtn8Click() { chooseCertificate(CertificateKind::Bird); }

void TPrintWindow::setCertificateRun(bool variablePlaces)
{
    // Anything other than Bird, an unset label included, counts as Position. With "Bird" stored
    // and variable places asked for, the run becomes "Bird Var".
    const bool bird = certificateKind() == CertificateKind::Bird;
    const RunText run = variablePlaces ? (bird ? RunText::BirdVar : RunText::PositionVar)
                                       : (bird ? RunText::BirdFix : RunText::PositionFix);
    ui::TypedFlag(*Label11, runTexts).set(run);
    PanelPlace->sendToBack(Panel2);
}

void TPrintWindow::BitBtn4Click()
{
    setCertificateRun(false);
    // Panel3 has to be in front before its edit takes the focus, so that the user can type the
    // number at once.
    PanelPlace->bringToFront(Panel3);
    Edit1->setFocus();
}

void TPrintWindow::BitBtn10Click()
{
    setCertificateRun(true);
    // Variable places need no number, so Panel3 is passed over and the run starts directly.
    CertBitBtnClick();
}

void TPrintWindow::BitBtn11Click()
{
    PanelPlace->sendToBack(Panel3);
    // The offset is handed to the certificate window first, because CertBitBtnClick() checks the
    // value held there and not the text of Edit2.
    if (auto* certificate = ui::persistent<TCertPrintWindow>())
        certificate->Label1->setValue(Edit2->text());
    CertBitBtnClick();
}

// The text is passed separately from the edit because the refused offset is read from the
// certificate window's label, while the focus goes to the edit where it can be corrected.
void TPrintWindow::refuseNumber(QLineEdit* edit, const QString& typed)
{
    ui::messages().info(QString::fromStdString(results::notWholeNumberText(typed.toStdString())));
    PanelPlace->bringToFront(Panel3);
    edit->setFocus();
}

void TPrintWindow::CertBitBtnClick()
{
    const std::optional<CertificateRun> run = certificateRun();
    // Without a chosen run there is neither a kind nor a source of places, so nothing is asked or
    // printed.
    if (!run)
        return;
    // Both numbers are read before any race is limited, so a typing slip writes nothing.
    std::optional<std::int64_t> fixedPlaces;
    // For variable places `fixedPlaces` stays empty, and that is how collectCertificate() is told
    // that no fixed number applies. What stands in Edit1 is then not read at all.
    if (!run->variablePlaces) {
        fixedPlaces = results::placesNumber(Edit1->text().toStdString());
        if (!fixedPlaces) {
            refuseNumber(Edit1, Edit1->text());
            return;
        }
    }
    if (auto* certificate = ui::persistent<TCertPrintWindow>()) {
        const QString offset = certificate->Label1->value();
        if (!results::offsetNumber(offset.toStdString())) {
            refuseNumber(Edit2, offset);
            return;
        }
    }
    // Comes after the checks, so a refused offset stops the run before this window opens. Its
    // result is not looked at: the run goes on to the members whether it was closed by an Apply or
    // by its close box.
    if (run->variablePlaces)
        if (auto* places = ui::persistent<TPlaceNumberWindow>())
            ui::showModal(*places);
    askMembers(fixedPlaces);
}

void TPrintWindow::askMembers(const std::optional<std::int64_t>& fixedPlaces)
{
    // Every race a certificate limited is numbered by velocity again once, however the run ends.
    race::RenumberAtEnd finalNumbering(m_database, race::Numbering::SpesPosition);
    ui::TypedFlag asking(*Label5, askingTexts);
    asking.set(Asking::Yes);
    // A reference and not a copy, so each turn of the loop sees the member the picker has just
    // stored.
    const ui::SharedValues& shared = ui::shared();
    while (asking.get() == Asking::Yes) {
        auto* picker = ui::persistent<TMemberListWindow>();
        if (picker)
            ui::showModal(*picker);
        // The only regular way out of the loop: no picker, or a picker closed without a member.
        if (!picker || shared.selectedMemNo.empty()) {
            asking.set(Asking::No);
            break;
        }
        Label2->setValue(QString::fromStdString(shared.selectedMemNo));
        Label3->setValue(QString::fromStdString(shared.selectedMemberName));
        // The inner block ends the busy cursor before the message or the certificate window
        // appears; `certificate` is declared outside it because its row count and year are needed
        // afterwards.
        results::Certificate certificate;
        {
            ui::SavedCursor busy;
            certificate = results::collectCertificate(m_database, ui::shared().openLevel(), shared.selectedMemNo,
                                                      {fixedPlaces}, finalNumbering);
        }
        // A member without positions gets no certificate, but the run does not end: the flag still
        // says Yes, so the picker comes up again.
        if (certificate.rows == 0) {
            ui::messages().info(QString::fromUtf8(results::noPositionsText));
            continue;
        }
        // Set before the window is shown, so that the year stands ready for the certificate about
        // to be printed.
        Label4->setValue(QString::number(certificate.year));
        ui::showAndClose("TCertPrintWindow");
    }
    // Renumbering here, and not leaving it to the end of `finalNumbering`, keeps the busy cursor
    // up meanwhile: `busy` is declared later and would be destroyed first.
    ui::SavedCursor busy;
    finalNumbering.renumberNow();
}

void TPrintWindow::BitBtn12Click()
{
    {
        ui::SavedCursor busy;
        results::collectFirstThree(m_database, ui::shared().openLevel());
    }
    ui::showAndClose("TFirstThreeWindow");
}

void TPrintWindow::BitBtn9Click()
{
    // Does nothing when the registry has no such window.
    if (auto* viewer = ui::persistent<TRedevClubWindow>())
        showRedevClubWindow(*viewer);
}
