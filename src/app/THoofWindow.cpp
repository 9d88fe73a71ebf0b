/*
 * Lists the organisations registered in the base folder, adds new ones and opens the one the user
 * picks. The constructor builds the controls and runs FormCreate, which settles the base folder;
 * the first show runs FormShow, which fills the lists. A pick goes through BitBtn1Click to
 * openOrganisation, which fills `ui::shared()` with the name, level and folder, and then the
 * option window is brought forward. Table1 is passed around for registry reading, adding and
 * opening, so it stands on one level's registry at a time. Closing the window runs FormClose,
 * which ends the application.
 */
#include "THoofWindow.h"

#include "THoofOpsie.h"
#include "TOrgWindow.h"
#include "organisation/level_registry.h"
#include "option_window_working.h"
#include "read_only_base.h"
#include "catalogue/organisation_alias.h"
#include "organisation/organisation_name.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "repair_copies.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "ui/aqua_focus.h"
#include "ui/button_label.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

namespace {

const ui::LevelInfo& club = ui::levelInfo(race::Level::Club);
const ui::LevelInfo& division = ui::levelInfo(race::Level::Division);
const ui::LevelInfo& federation = ui::levelInfo(race::Level::Federation);
const ui::LevelInfo& combine = ui::levelInfo(race::Level::Combine);

// The progress caption, up for as long as this lives, however the opening ends.
class ProgressCaption {
public:
    // The repaint is immediate because the opening runs inside a click handler: without it the
    // text would wait for the event loop, which is reached again only after the work is done.
    ProgressCaption(QLabel& caption, const QString& text) : m_caption(caption)
    {
        m_caption.setText(text);
        m_caption.show();
        m_caption.repaint();
    }
    ~ProgressCaption()
    {
        m_caption.clear();
        m_caption.hide();
    }
    // A copy would clear and hide the caption when it died, while the original was still meant to
    // show it.
    ProgressCaption(const ProgressCaption&) = delete;
    ProgressCaption& operator=(const ProgressCaption&) = delete;

private:
    QLabel& m_caption;
};

}

// buildControls has to come first: Label3, bound here, and DirectoryListBox1, used by FormCreate,
// are made there.
THoofWindow::THoofWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HoofWindow"));
    setWindowTitle(QStringLiteral("Main Pavorin Window"));
    buildControls();
    ui::shared().bindOrganisationName(Label3);
    ui::runGuarded([this] { FormCreate(); });
}

THoofWindow::~THoofWindow() = default;

void THoofWindow::buildControls()
{
    auto* grid = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("Pavorin"), this);
    ui::setTitleFont(*heading, 2.0);
    grid->addWidget(heading, 0, 0, 1, 2);

    // The level's enum value is its index in both arrays and, plus one, its grid row: index 2 sits
    // in row 3. BitBtn1Click turns a list's position back into an entry of `ui::levels`, so the
    // order of that table must agree with the enum values.
    for (const auto& level : ui::levels) {
        const auto i = static_cast<std::size_t>(level.level);
        auto* add = ui::named<ui::ButtonLabel>(this, level.addLabelName, QString::fromUtf8(level.addCaption));
        add->setToolTip(QString::fromUtf8(level.addHint));
        add->setHighlight(ui::maroon, Qt::red);
        auto* list = ui::named<QComboBox>(this, level.listName);
        list->setMinimumWidth(260);
        // The filter catches wheel and key events before the list sees them; see eventFilter.
        list->installEventFilter(this);
        grid->addWidget(add, static_cast<int>(i) + 1, 0);
        grid->addWidget(list, static_cast<int>(i) + 1, 1);
        m_addLabels[i] = add;
        m_lists[i] = list;
        // `activated` comes from a user's pick, also when the current entry is picked again, and
        // not from setCurrentIndex. That lets fillLevel and addOrganisation select an entry
        // without opening an organisation.
        connect(list, &QComboBox::activated, this, ui::guard([this, list] { BitBtn1Click(list); }));
    }
    // The named members point at the same widgets as the arrays, so these indices must follow the
    // level order Club, Division, Federation, Combine.
    ClubLable = m_addLabels[0];
    DivLable = m_addLabels[1];
    FedLable = m_addLabels[2];
    CombineLable = m_addLabels[3];
    ClubCombo = m_lists[0];
    SecCombo = m_lists[1];
    FedCombo = m_lists[2];
    ComCombo = m_lists[3];
    connect(ClubLable, &ui::ButtonLabel::clicked, this, ui::guard([this] { ClubLableClick(); }));
    connect(DivLable, &ui::ButtonLabel::clicked, this, ui::guard([this] { DivLableClick(); }));
    connect(FedLable, &ui::ButtonLabel::clicked, this, ui::guard([this] { FedLableClick(); }));
    connect(CombineLable, &ui::ButtonLabel::clicked, this, ui::guard([this] { CombineLableClick(); }));

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Click on the wording to add Organisations"));
    grid->addWidget(Label1, 5, 0, 1, 2);

    ComboBox1 = ui::named<QComboBox>(this, "ComboBox1");
    grid->addWidget(ComboBox1, 6, 1);
    connect(ComboBox1, &QComboBox::activated, this, ui::guard([this] { ComboBox1Click(); }));

    HoofExitButton = ui::named<ui::ButtonLabel>(this, "HoofExitButton", QStringLiteral("Exit Program"));
    HoofExitButton->setHighlight(ui::maroon, Qt::red);
    grid->addWidget(HoofExitButton, 7, 0);
    connect(HoofExitButton, &ui::ButtonLabel::clicked, this, ui::guard([this] { HoofExitButtonClick(); }));

    Label4 = ui::named<QLabel>(this, "Label4");
    Label4->hide();
    grid->addWidget(Label4, 8, 0, 1, 2);

    // Hidden controls that hold values rather than show them: Label3 is bound to the organisation
    // name, and DirectoryListBox1 keeps the base folder for FormShow and the refusal texts.
    Label3 = ui::named<QLabel>(this, "Label3");
    Label3->hide();
    DirectoryListBox1 = ui::named<ui::FolderList>(this, "DirectoryListBox1");
    DirectoryListBox1->hide();
    ListBox1 = ui::named<QListWidget>(this, "ListBox1");
    ListBox1->hide();

    ui::installAquaFocus(this);
}

void THoofWindow::FormCreate()
{
    // Aliases are the run's own; any an earlier run left behind go before anything opens.
    for (const char* alias : {catalogue::organisationAlias, "Pavset2", "Basset"}) {
        if (store::engine().hasAlias(alias)) {
            store::engine().deleteAlias(alias);
            store::engine().saveConfiguration();
        }
    }
    // The process's current directory at this moment becomes the base folder; FormShow reads it
    // back from the list box, so a later change of directory does not move it.
    const QString current = QDir::currentPath();
    DirectoryListBox1->setFolder(current);
    // A base folder only read is shown as it is: its missing registries show empty.
    m_basePlace = app::baseFolderPlace(current.toStdString());
    if (m_basePlace == platform::ChangeRefusal::None)
        organisation::createMissingRegistries(Table1, current.toStdString());
}

// Fills the lists on the first show. The base folder must be in the shared values before the loops
// below, which build on it to open the registries.
void THoofWindow::FormShow()
{
    auto& shared = ui::shared();
    shared.setOrganisationName(ui::SharedValues::noName);
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("Canada"), QStringLiteral("South Africa")});
    ComboBox1->setCurrentIndex(1);
    // Set by hand, since setCurrentIndex does not emit `activated` and ComboBox1Click therefore
    // does not run. Index 1 is South Africa, the second entry.
    shared.countryIndex = 1;
    shared.baseFolder = DirectoryListBox1->folder().toStdString();
    if (m_basePlace != platform::ChangeRefusal::None) {
        // Nothing is moved out of an older layout where nothing may be written.
        for (const auto& level : ui::levels)
            fillLevel(level, organisation::openRegistryIfThere(Table1, shared.baseFolder, level.level));
        ui::messages().info(app::onlyShownText(DirectoryListBox1->folder(), m_basePlace));
        return;
    }
    // Table1 is reused, so a level is opened, migrated and listed before the next one starts. A
    // refused migration ends the loop: levels already done keep their names, while the refused one
    // and those after it are not filled.
    for (const auto& level : ui::levels) {
        organisation::openRegistry(Table1, shared.baseFolder, level.level);
        const auto migration = app::migrateOlderLayout(Table1, Table2, shared.baseFolder, level.level, *m_mover);
        if (!migration.refusal.empty()) {
            ui::messages().info(QString::fromStdString(migration.refusal));
            return;
        }
        fillLevel(level, true);
    }
}

// Reads whichever registry Table1 has open, so the caller must open this level's registry first.
// Clearing beforehand keeps a second call from doubling the names. With three names the index
// becomes 0; with none it becomes -1, meaning no entry.
void THoofWindow::fillLevel(const ui::LevelInfo& level, bool registryOpen)
{
    QComboBox* list = listOf(level);
    list->clear();
    if (registryOpen)
        for (const auto& name : organisation::registryNames(Table1))
            list->addItem(QString::fromStdString(name));
    // Showing the first entry opens nothing: only a pick does.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void THoofWindow::ClubLableClick() { addOrganisation(club); }
void THoofWindow::DivLableClick() { addOrganisation(division); }
void THoofWindow::FedLableClick() { addOrganisation(federation); }
void THoofWindow::CombineLableClick() { addOrganisation(combine); }

// Turns away first while the option window is up, since the dialog's name travels through the same
// shared value that names the open organisation, and then where the base folder may not be
// written. The list changes only after the registry has taken the name.
void THoofWindow::addOrganisation(const ui::LevelInfo& level)
{
    if (optionWindowOnScreen())
        return;
    if (m_basePlace != platform::ChangeRefusal::None) {
        ui::messages().info(app::addRefusedText(DirectoryListBox1->folder(), m_basePlace));
        return;
    }
    {
        // The dialog hands its answer over through the shared values, not a return value, so it
        // can be destroyed at the end of this block before the name is read.
        TOrgWindow dialog(this);
        ui::showModal(dialog);
    }
    auto& shared = ui::shared();
    if (shared.noNameChosen())
        return;
    const std::string name = shared.organisationName();
    const organisation::Addition added = organisation::addOrganisation(Table1, shared.baseFolder, level.level, name);
    if (added.outcome == organisation::AddOutcome::FolderRefused) {
        ui::messages().info(QString::fromStdString(added.refusal));
        return;
    }
    if (added.outcome == organisation::AddOutcome::AlreadyUsed) {
        ui::messages().info(QStringLiteral("Organisation name already used"));
        return;
    }
    // The new name goes at the end instead of reloading the registry: as the fifth entry it gets
    // index 4. Selecting it does not open it.
    QComboBox* list = listOf(level);
    list->addItem(QString::fromStdString(name));
    list->setCurrentIndex(list->count() - 1);
}

void THoofWindow::ClubComboKeyPress() { keyTyped(club); }
void THoofWindow::SecComboKeyPress() { keyTyped(division); }
void THoofWindow::FedComboKeyPress() { keyTyped(federation); }
void THoofWindow::ComComboKeyPress() { keyTyped(combine); }

// Reached from eventFilter through the four handlers above. Just the message is given here; the
// key itself is dropped by the filter.
void THoofWindow::keyTyped(const ui::LevelInfo& level)
{
    ui::messages().info(QString::fromUtf8(level.keyMessage));
}

// The index is read when the next opening builds its OpeningPlace: 0 for Canada, 1 for South
// Africa.
void THoofWindow::ComboBox1Click() { ui::shared().countryIndex = ComboBox1->currentIndex(); }

// The sender's position in `m_lists` gives the level: SecCombo at position 1 takes
// `ui::levels[1]`. An empty text means there is no entry to open.
void THoofWindow::BitBtn1Click(QComboBox* sender)
{
    if (optionWindowOnScreen() || sender->currentText().isEmpty())
        return;
    const auto at = std::find(m_lists.begin(), m_lists.end(), sender);
    if (at == m_lists.end())
        return;
    const auto& level = ui::levels[static_cast<std::size_t>(at - m_lists.begin())];
    // A registry row may hold a name nobody could type: it is refused before anything changes.
    if (const auto problem = organisation::listedNameProblem(sender->currentText())) {
        ui::messages().info(*problem);
        return;
    }
    if (openOrganisation(level, sender->currentText().toStdString()))
        ui::bringForward(m_optionWindow);
}

bool THoofWindow::openOrganisation(const ui::LevelInfo& level, const std::string& name)
{
    // Caption and cursor are locals so that each return below, and an exception too, undoes them.
    const ProgressCaption caption(*Label4, QStringLiteral("Opening Files for selected Organisation"));
    const ui::SavedCursor cursor;
    auto& shared = ui::shared();
    const std::string folder = organisation::organisationFolder(shared.baseFolder, level.level, name);
    // Run only once the folder is this program's: another program's organisation is
    // refused before anything here changes, the organisation open before staying
    // open, its windows too.
    const auto claimed = [&] {
        // Nothing may keep working on the organisation that was open before.
        if (const auto* registry = ui::windows())
            app::closeWorkingWindows(*registry);
        shared.setOrganisationName(name);
        shared.organisationLevel = level.code();
        shared.organisationFolder = folder;
        // A table repair killed before it finished is put back before the catalogue
        // touches the organisation's tables.
        for (const auto& unfinished : app::recoverUnfinishedRepairs(platform::sharedFolder(shared.baseFolder), folder))
            ui::messages().info(QString::fromStdString(app::unfinishedRepairText(unfinished)));
    };
    const organisation::OpeningPlace place{level.level, folder, shared.countryIndex};
    const organisation::Opening opening = organisation::openOrganisation(place, Table1, m_registerAlias, claimed);
    // Tested before the other results: here the folder was not claimed, so the shared values still
    // describe the organisation that was open before.
    if (opening.result == organisation::OpeningResult::FolderInUse) {
        ui::messages().info(QString::fromStdString(opening.refusal));
        return false;
    }
    // Told before the alias result is looked at, so the user hears of undone jobs even when the
    // opening then fails.
    if (!opening.undoneJobs.empty())
        ui::messages().info(QString::fromStdString(opening.undoneJobs));
    if (opening.result == organisation::OpeningResult::AliasRefused) {
        ui::messages().info(QStringLiteral("Error creating Alias"));
        return false;
    }
    if (!opening.shownOnly.empty())
        ui::messages().info(QString::fromStdString(opening.shownOnly));
    // The cast gives null when no option window is set or it is of another type, and the step is
    // skipped. It must happen before BitBtn1Click brings the window forward, as its showing step
    // relies on what it is told here.
    if (auto* options = qobject_cast<THoofOpsie*>(m_optionWindow.data()))
        options->openedAs(folder, opening.onlyShown);
    return true;
}

void THoofWindow::setAliasRegistration(organisation::AliasRegistration registration)
{
    m_registerAlias = registration ? std::move(registration) : organisation::registerAliasWithEngine;
}

// Goes through closeEvent, so the label and the window's own close button share one path to
// FormClose.
void THoofWindow::HoofExitButtonClick() { close(); }

void THoofWindow::FormClose()
{
    // The working windows and the option window close first: their closing steps
    // still reach the organisation's tables, which go only after them.
    if (const auto* registry = ui::windows())
        app::closeWorkingWindows(*registry);
    if (optionWindowOnScreen())
        m_optionWindow->close();
    store::closeAndUnbind(Table2);
    store::closeAndUnbind(Table1);
    organisation::leaveOrganisation();
    // The end of the program: every other window goes with this one, without a question.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    QApplication::quit();
}

// Qt sends a show event again whenever the window reappears. Running FormShow a second time would
// reset the organisation name and the country, so the flag lets it run once, and it is set
// beforehand because FormShow can put up messages.
void THoofWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    ui::runGuarded([this] { FormShow(); });
}

// The flag is set before FormClose runs because the quit at its end can bring another close event
// here. The event is accepted either way, so a repeat simply lets the window go.
void THoofWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        ui::runGuarded([this] { FormClose(); });
    }
    event->accept();
}

// Watches two kinds of object: the option window, whose showing and hiding switch the controls
// here, and the four lists, whose wheel and typed keys are held back. Returning true stops the
// event; false passes it on.
bool THoofWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_optionWindow && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        followOptionWindow();
        return false;
    }
    const auto at = std::find(m_lists.begin(), m_lists.end(), watched);
    if (at == m_lists.end())
        return false;
    if (event->type() == QEvent::Wheel)
        return true;   // scrolling over a list must not open an organisation
    if (event->type() != QEvent::KeyPress)
        return false;
    // Tab and Backtab move the focus on; every other key with a character is typed.
    const auto* key = static_cast<QKeyEvent*>(event);
    // A letter carries text and is refused with the message, while Down has empty text and reaches
    // the list.
    if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    using KeyPress = void (THoofWindow::*)();
    // Same order as `m_lists`, because the list's position picks the handler.
    static constexpr std::array<KeyPress, 4> keyPress{&THoofWindow::ClubComboKeyPress, &THoofWindow::SecComboKeyPress,
                                                      &THoofWindow::FedComboKeyPress, &THoofWindow::ComComboKeyPress};
    const KeyPress handler = keyPress[static_cast<std::size_t>(at - m_lists.begin())];
    ui::runGuarded([this, handler] { (this->*handler)(); });
    return true;
}

// Accepts null, which leaves no option window and the controls usable. The filter leaves the old
// window first, so its events no longer arrive here; the closing call is needed because the new
// window may already be on screen.
void THoofWindow::setOptionWindow(QWidget* window)
{
    if (m_optionWindow)
        m_optionWindow->removeEventFilter(this);
    m_optionWindow = window;
    if (window)
        window->installEventFilter(this);
    followOptionWindow();
}

bool THoofWindow::optionWindowOnScreen() const { return m_optionWindow && m_optionWindow->isVisible(); }

// Asks the window's present state instead of the event type, so it serves both events and
// setOptionWindow. addOrganisation and BitBtn1Click test the same condition themselves and do not
// rely on the disabled controls.
void THoofWindow::followOptionWindow()
{
    const bool usable = !optionWindowOnScreen();
    for (auto* label : m_addLabels)
        label->setEnabled(usable);
    for (auto* list : m_lists)
        list->setEnabled(usable);
}

QComboBox* THoofWindow::listOf(const ui::LevelInfo& level) const
{
    return m_lists[static_cast<std::size_t>(level.level)];
}

