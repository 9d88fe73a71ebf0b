/*
 * Lets hen and cock baskets be edited in two grids that write straight into their tables, and
 * marks one basket in each on the way out. FormShow() opens the tables and FormClose() lets them
 * go. The button and the dialog's other endings meet in done(), which asks markBaskets() before it
 * lets the dialog end. The grids' failure handler and markBaskets() talk through two flags:
 * m_closing says a post belongs to the closing, m_keyRefused brings back that the key refused it.
 */
#include "TBasketNumberWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/basket_allotment.h"
#include "registers/basket_tables.h"
#include "registers/bird_register.h"
#include "registers/station_controls.h"
#include "store/bound_table.h"
#include "store/errors.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace {

// A basket is a whole number of at most 6 figures: the cell takes figures only,
// and a cell left empty keeps the number it had.
class BasketNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The pattern accepts empty text too, so a cleared cell can be left; setModelData() then
    // decides whether anything is written.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setMaxLength(6);
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), editor));
        return editor;
    }

    // Text that fails the check is dropped without a message, because the model is not touched.
    // The cast holds since createEditor() returns nothing but a QLineEdit.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* edit = static_cast<QLineEdit*>(editor);
        if (registers::isWholeNumber(edit->text().toStdString()))
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

}

TBasketNumberWindow::TBasketNumberWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("BasketNumberWindow"));
    setWindowTitle(QStringLiteral("Bird Basket Register"));
    m_henSource = new ui::DataSource(m_hens, this);
    m_cockSource = new ui::DataSource(m_cocks, this);

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Bird Basket Register"));
    ui::setTitleFont(*Label1);
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("Do Adjustments as needed"));
    Label3 = ui::named<QLabel>(this, "Label3", QStringLiteral("Hen Baskets"));
    Label4 = ui::named<QLabel>(this, "Label4", QStringLiteral("Cock Baskets"));
    Label5 = ui::named<QLabel>(this, "Label5", QStringLiteral("To delete press CTRL DEL"));
    BitBtn1 = registers::plainButton(this, "BitBtn1", QStringLiteral("Allocation Completed"));
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid2 = ui::named<ui::DataGrid>(this, "DBGrid2");
    for (auto [grid, source] : {std::pair{DBGrid1, m_henSource}, {DBGrid2, m_cockSource}}) {
        grid->bind(source, {{"BasketNo", {}}});
        // A view does not take ownership of its delegate, so the grid is also made the delegate's
        // parent.
        grid->setItemDelegate(new BasketNumberDelegate(grid));
        grid->setEditable(true);
        grid->setDeleteQuestion(QStringLiteral("Delete record?"));
        // A duplicate found while closing is told as the window's own message; typed
        // in, the grid tells the key's.
        grid->setPostFailed([this](const store::EngineError& error) {
            // Only a key violation during the closing commit is kept back for markBaskets(). Other
            // engine errors are reported at once, closing or not, and leave m_keyRefused alone.
            if (m_closing && dynamic_cast<const store::KeyViolation*>(&error))
                m_keyRefused = true;
            else
                ui::reportUncaught(error);
        });
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Label2, 1, 0, 1, 2);
    layout->addWidget(Label3, 2, 0);
    layout->addWidget(Label4, 2, 1);
    layout->addWidget(DBGrid1, 3, 0);
    layout->addWidget(DBGrid2, 3, 1);
    layout->addWidget(Label5, 4, 0, 1, 2);
    layout->addWidget(BitBtn1, 5, 1);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    resize(540, 420);
}

void TBasketNumberWindow::FormShow()
{
    store::openBound(m_hens, catalogue::organisationAlias, registers::henBasketsTable);
    store::openBound(m_cocks, catalogue::organisationAlias, registers::cockBasketsTable);
    m_henSource->refresh();
    m_cockSource->refresh();
    DBGrid1->setFocus();
}

void TBasketNumberWindow::FormClose()
{
    // Both tables are closed before the sources are refreshed, so the grids do not go on showing
    // rows of a table that is gone.
    store::closeAndUnbind(m_hens);
    store::closeAndUnbind(m_cocks);
    m_henSource->refresh();
    m_cockSource->refresh();
}

void TBasketNumberWindow::BitBtn1Click() { accept(); }

// Hens come first: a duplicate there returns before the cock grid is committed. If the cocks are
// refused, the hen basket has been marked already, and the next attempt runs through both again.
bool TBasketNumberWindow::markBaskets()
{
    const std::tuple<ui::DataGrid*, store::Table*, const char*> sexes[] = {
        {DBGrid1, &m_hens, "Hen Basket Number Duplicated"},
        {DBGrid2, &m_cocks, "Cock Basket Number Duplicated"},
    };
    for (const auto& [grid, baskets, duplicated] : sexes) {
        // Cleared for each grid, or a refusal from an earlier attempt would hold the window open
        // after the number was corrected.
        m_keyRefused = false;
        m_closing = true;
        // A number still being typed has not been posted yet, so it is committed before the basket
        // is marked. The failure handler has to run inside this call, as m_closing falls straight
        // after it.
        grid->commitOpenEdit();
        m_closing = false;
        if (m_keyRefused) {
            ui::messages().info(QLatin1String(duplicated));
            grid->setFocus();
            return false;
        }
        if (baskets->isOpen())
            registers::markCurrentBasket(*baskets);
    }
    return true;
}

void TBasketNumberWindow::done(int result)
{
    // Starts true because an exception in markBaskets() skips the assignment: an error there,
    // unlike a duplicate, does not keep the window open.
    bool mayClose = true;
    ui::runGuarded([&] { mayClose = markBaskets(); });
    if (mayClose)
        ui::FormDialog::done(result);
}
