/*
 * Shows six texts in a modal warning and closes on OK. warn() stores the caller's tag in the
 * shared values and opens the window; FormShow() then finds the function kept for that tag in the
 * map behind sources() and calls it, so the texts are read as the window shows. A tag other than
 * the race entry's needs its setSource() call before warn() runs with it.
 */
#include "TBirdWindow.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace {

// A control's caption or text; "" while the window or the control is not there.
std::string textOf(const QWidget* window, const char* control)
{
    // The text goes through Qt's property system, so labels and line edits are read alike.
    // findChild() matches the object name at any depth below the window.
    const auto* found = window ? window->findChild<QWidget*>(QLatin1String(control)) : nullptr;
    return found ? found->property("text").toString().toStdString() : std::string();
}

// The race entry's member and ring, as it is being entered.
registers::WarnedBird raceEntryBird()
{
    // Without a registry or an open race entry, `entry` is null and all six texts come back empty.
    // The texts fill WarnedBird by position, so a reordering of its members has to be followed
    // here.
    const ui::WindowRegistry* registry = ui::windows();
    const QWidget* entry = registry ? registry->find(QStringLiteral("RaceCalc1Window")) : nullptr;
    return {textOf(entry, "MemNoEdit"), textOf(entry, "Label36"), textOf(entry, "Label48"),
            textOf(entry, "LetEdit"),   textOf(entry, "YearEdit"), textOf(entry, "RingEdit")};
}

std::map<std::string, TBirdWindow::Source>& sources()
{
    // Built on the first call, so setSource() can be used however early it runs, and returned by
    // reference so that its changes last for the run.
    static std::map<std::string, TBirdWindow::Source> byTag{{registers::raceEntryCaller, raceEntryBird}};
    return byTag;
}

QGroupBox* detailGroup(QWidget* parent, const QString& title, const QStringList& captions,
                       std::initializer_list<QLabel*> values)
{
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (QLabel* value : values) {
        // Caption and value share a row because `row` goes up only in the second addWidget(). With
        // fewer captions than values, value() gives an empty caption instead of failing.
        grid->addWidget(new QLabel(captions.value(row), box), row, 0);
        value->setParent(box);
        grid->addWidget(value, row++, 1);
    }
    return box;
}

}

TBirdWindow::TBirdWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("BirdWindow"));
    setWindowTitle(QStringLiteral("Bird not Registered"));

    auto* heading = new QLabel(QStringLiteral("Bird not Registered in Member/Flyers Name!"), this);
    ui::setTitleFont(*heading, 1.2);
    // Each pair holds the address of a label field, and the assignment through it sets that field.
    // This has to precede the detailGroup() calls, which copy the pointers.
    for (auto [label, name] : {std::pair{&Label5, "Label5"}, {&Label6, "Label6"}, {&Label11, "Label11"},
                               {&Label3, "Label3"}, {&Label7, "Label7"}, {&Label8, "Label8"}})
        *label = ui::named<QLabel>(this, name);
    auto* removed = new QLabel(QStringLiteral("This Bird will be removed from the Result"), this);
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(detailGroup(this, QStringLiteral("Member/Flyer"),
                                  {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Club")},
                                  {Label5, Label6, Label11}));
    layout->addWidget(detailGroup(this, QStringLiteral("Bird Detail"),
                                  {QStringLiteral("Letters"), QStringLiteral("Year"), QStringLiteral("Ring Number")},
                                  {Label3, Label7, Label8}));
    layout->addWidget(removed);
    layout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
}

TBirdWindow::~TBirdWindow() = default;

void TBirdWindow::setSource(const std::string& tag, Source source)
{
    // An empty function is never stored, because calling one in FormShow() would throw. The race
    // entry's own source can be replaced or taken away in the same way.
    if (source)
        sources()[tag] = std::move(source);
    else
        sources().erase(tag);
}

void TBirdWindow::warn(const char* tag, QWidget* parent)
{
    // The tag has to be set before the window shows, since FormShow() chooses the source by it.
    ui::shared().birdCheckCaller = tag;
    TBirdWindow warning(parent);
    ui::showModal(warning);
}

void TBirdWindow::FormShow()
{
    // For the tag "rc" this calls raceEntryBird(), so Label5 shows the race entry's MemNoEdit and
    // Label11 its Label48.
    const auto source = sources().find(ui::shared().birdCheckCaller);
    const registers::WarnedBird bird = source != sources().end() ? source->second() : registers::WarnedBird{};
    const auto show = [](QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); };
    show(Label5, bird.memNo);
    show(Label6, bird.memberName);
    show(Label11, bird.club);
    show(Label3, bird.letters);
    show(Label7, bird.year);
    show(Label8, bird.ringNo);
}

void TBirdWindow::BitBtn1Click() { accept(); }
