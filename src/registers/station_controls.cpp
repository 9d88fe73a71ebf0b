/*
 * Builds the input controls the windows share and gives them their object names, limits and focus
 * behaviour. The co-ordinate functions work on one array of six edits: latitude's degrees, minutes
 * and seconds, then longitude's. buildCoordinateEdits must fill it before the others use it, since
 * they follow its pointers without a check.
 */
#include "station_controls.h"

#include "ui/aqua_focus.h"
#include "ui/controls.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace registers {

// The returned widget owns the labels and edits as its Qt children, so the pointers put in `edits`
// last only as long as it does.
QWidget* buildCoordinateEdits(QWidget* parent, CoordinateEdits& edits, const std::array<QString, 3>& example)
{
    static const char* const names[6] = {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"};
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    const QString headings[3] = {QStringLiteral("Degrees"), QStringLiteral("Minutes"), QStringLiteral("Seconds")};
    grid->addWidget(new QLabel(QStringLiteral("Example:"), box), 1, 0);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(headings[i], box), 0, i + 1);
        grid->addWidget(new QLabel(example[static_cast<std::size_t>(i)], box), 1, i + 1);
    }
    for (int half = 0; half < 2; ++half) {
        grid->addWidget(new QLabel(half == 0 ? QStringLiteral("Latitude") : QStringLiteral("Longitude"), box),
                        half + 2, 0);
        for (int i = 0; i < 3; ++i) {
            // Longitude's minutes have half 1 and i 1, so position 4, which is Long2Edit, in grid
            // row 3 and column 2; rows 0 and 1 are taken by the headings and the example.
            const auto at = static_cast<std::size_t>(half * 3 + i);
            edits[at] = ui::named<QLineEdit>(box, names[at]);
            // Degrees take three figures, minutes two, seconds a few decimals.
            edits[at]->setMaxLength(i == 2 ? 10 : i == 0 ? 3 : 2);
            grid->addWidget(edits[at], half + 2, i + 1);
        }
    }
    return box;
}

std::array<std::string, 6> coordinateTexts(const CoordinateEdits& edits)
{
    std::array<std::string, 6> texts;
    for (std::size_t i = 0; i < edits.size(); ++i)
        texts[i] = str(edits[i]->text());
    return texts;
}

void showCoordinateTexts(const CoordinateEdits& edits, const std::array<std::string, 6>& texts)
{
    // setText cuts a text to the edit's maximum length, so minutes of "305" would show as "30".
    for (std::size_t i = 0; i < edits.size(); ++i)
        edits[i]->setText(qs(texts[i]));
}

QLineEdit* coordinateEdit(const CoordinateEdits& edits, CoordinateField field)
{
    // The field's value serves as the array position, so the enumerators must keep the order of
    // the names in buildCoordinateEdits.
    return edits[static_cast<std::size_t>(field)];
}

QPlainTextEdit* explanationMemo(QWidget* parent)
{
    auto* memo = ui::named<QPlainTextEdit>(
        parent, "Memo1",
        QStringLiteral(
            "A Race Station (Distance Point) is the town the race is flown from, NOT the race itself.\n\n"
            "Example: the Race Station is Colesburg; the race flown from there can be called \"Colesburg Open\".\n\n"
            "Every member's distance is measured to the Race Station. Each race then gets its own name in the "
            "Race Program, in 3 steps for every Race:\n"
            "1. Select the Race Station the race is flown from.\n"
            "2. Enter the actual Race Name.\n"
            "3. Select the Type of Race."));
    memo->setReadOnly(true);
    // A read-only memo can still take the focus; this keeps Tab and clicks from moving it out of
    // the entry fields.
    memo->setFocusPolicy(Qt::NoFocus);
    ui::setAlwaysAqua(memo);
    return memo;
}

QPushButton* plainButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = ui::named<QPushButton>(parent, name, caption);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* entryField(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = ui::named<QLineEdit>(parent, name);
    edit->setMaxLength(maxLength);
    return edit;
}


QFrame* colouredPanel(QWidget* parent, const char* name)
{
    auto* frame = ui::named<QFrame>(parent, name);
    frame->setFrameShape(QFrame::StyledPanel);
    // Without this the parent's background would show through, and the colour set by
    // setPanelColour would not be seen.
    frame->setAutoFillBackground(true);
    return frame;
}

void setPanelColour(QWidget& panel, const QColor& colour)
{
    QPalette p = panel.palette();
    p.setColor(QPalette::Window, colour);
    panel.setPalette(p);
}

}
