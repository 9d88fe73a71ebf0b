// Each kind of control measured the way it paints: the same style rectangles and
// margins Qt uses, so a text reported here is one the user sees cut, scrolled or
// elided. A control pushed partly out of its window loses that part of its room;
// in a scroll area's content, only what lies outside the content.
#include "text_fit.h"

#include "scrolled_content.h"
#include "ui/column_widths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// QLineEdit keeps this many px free at each side of its text.
constexpr int lineEditSideMargin = 2;

class Finder {
public:
    explicit Finder(const QWidget& window) : m_window(window) {}

    std::vector<TextCut> run()
    {
        check(const_cast<QWidget&>(m_window));
        for (QWidget* w : m_window.findChildren<QWidget*>())
            check(*w);
        return std::move(m_cuts);
    }

private:
    void check(QWidget& w)
    {
        if (!w.isVisible() || w.window() != &m_window || insideFileDialog(w))
            return;
        if (auto* edit = qobject_cast<QLineEdit*>(&w))
            lineEdit(*edit);
        else if (auto* label = qobject_cast<QLabel*>(&w))
            this->label(*label);
        else if (auto* button = qobject_cast<QPushButton*>(&w))
            pushButton(*button);
        else if (auto* box = qobject_cast<QCheckBox*>(&w))
            captioned(*box, QStyle::SE_CheckBoxContents);
        else if (auto* radio = qobject_cast<QRadioButton*>(&w))
            captioned(*radio, QStyle::SE_RadioButtonContents);
        else if (auto* combo = qobject_cast<QComboBox*>(&w))
            comboBox(*combo);
        else if (auto* table = qobject_cast<QTableView*>(&w))
            tableView(*table);
        else if (auto* list = qobject_cast<QListView*>(&w))
            listView(*list);
    }

    static bool insideFileDialog(const QWidget& w)
    {
        for (const QWidget* p = &w; p; p = p->parentWidget())
            if (qobject_cast<const QFileDialog*>(p))
                return true;
        return false;
    }

    // The control's object name; a part Qt made (the edit of a date box, a
    // header) goes by its named owner.
    QString nameOf(const QWidget& w) const
    {
        for (const QWidget* p = &w; p; p = p->parentWidget()) {
            const QString name = p->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                return p == &w ? name : name + QLatin1Char('/') + QLatin1String(w.metaObject()->className());
            if (p == &m_window)
                break;
        }
        return QLatin1String(w.metaObject()->className());
    }

    // The part of the control its ancestors do not show, in px across and down. In
    // a scroll area's content, what lies outside the area's view is reached by its
    // scroll: only the content's own edges hide.
    QSize hiddenPart(const QWidget& w) const
    {
        QRect shown = w.rect();
        for (const QWidget* p = &w; p != &m_window && p->parentWidget(); p = p->parentWidget()) {
            if (scrollAreaShowing(*p))
                break;
            shown.translate(p->pos());
            shown &= p->parentWidget()->rect();
        }
        if (shown.isEmpty())
            return w.size();
        return {w.width() - shown.width(), w.height() - shown.height()};
    }

    // True when the text is cut.
    bool report(const QWidget& w, const QString& text, int needs, int has, bool tall = false)
    {
        has -= tall ? hiddenPart(w).height() : hiddenPart(w).width();
        if (needs <= has)
            return false;
        m_cuts.push_back({m_window.objectName(), nameOf(w), text, needs, has, tall});
        return true;
    }

    void lineEdit(const QLineEdit& edit)
    {
        const QString text = edit.displayText();
        if (text.isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(&edit);
        opt.rect = edit.contentsRect();
        opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        if (edit.isReadOnly())
            opt.state |= QStyle::State_ReadOnly;
        const QRect contents =
            edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit).marginsRemoved(edit.textMargins());
        // The edit scrolls its text once it needs more than its line: one px for the cursor.
        const int needs = edit.fontMetrics().horizontalAdvance(text) + 1;
        report(edit, text, needs, contents.width() - 2 * lineEditSideMargin);
    }

    void label(const QLabel& label)
    {
        const QString text = label.text();
        if (text.isEmpty() || !label.pixmap().isNull())
            return;
        QRect room = label.contentsRect();
        const int margin = label.margin();
        room.adjust(margin, margin, -margin, -margin);
        int indent = label.indent();
        if (indent < 0 && label.frameWidth() > 0)
            indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
        if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            room.setWidth(room.width() - indent);

        const bool rich = label.textFormat() == Qt::RichText
                          || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        QSize needs;
        QString shown = text;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label.font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            if (label.wordWrap())
                doc.setTextWidth(room.width());
            needs = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
            shown = doc.toPlainText();
        } else {
            int flags = Qt::TextExpandTabs | (label.alignment() & Qt::AlignHorizontal_Mask);
            if (label.wordWrap())
                flags |= Qt::TextWordWrap;
            if (label.buddy())
                flags |= Qt::TextShowMnemonic;
            needs = label.fontMetrics().boundingRect(0, 0, room.width(), 1 << 20, flags, text).size();
        }
        if (!report(label, shown, needs.width(), room.width()))
            report(label, shown, needs.height(), room.height(), true);
    }

    static QString withoutMnemonic(QString text)
    {
        text.replace(QLatin1String("&&"), QString(QChar(0x1)));
        text.remove(QLatin1Char('&'));
        text.replace(QChar(0x1), QLatin1Char('&'));
        return text;
    }

    static QStyleOptionButton buttonOption(const QAbstractButton& button)
    {
        QStyleOptionButton opt;
        opt.initFrom(&button);
        opt.text = button.text();
        opt.icon = button.icon();
        opt.iconSize = button.iconSize();
        return opt;
    }

    void captionRoom(const QAbstractButton& button, const QStyleOptionButton& opt, QStyle::SubElement contents,
                     int taken = 0)
    {
        const QString text = withoutMnemonic(button.text());
        if (text.isEmpty())
            return;
        int has = button.style()->subElementRect(contents, &opt, &button).width() - taken;
        if (!button.icon().isNull())
            has -= button.iconSize().width() + 4;
        report(button, text, button.fontMetrics().horizontalAdvance(text), has);
    }

    void pushButton(const QPushButton& button)
    {
        QStyleOptionButton opt = buttonOption(button);
        if (button.isFlat())
            opt.features |= QStyleOptionButton::Flat;
        int taken = 0;
        if (button.menu()) {
            opt.features |= QStyleOptionButton::HasMenu;
            taken = button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, &button);
        }
        if (button.isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (button.autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        captionRoom(button, opt, QStyle::SE_PushButtonContents, taken);
    }

    void captioned(const QAbstractButton& button, QStyle::SubElement contents)
    {
        captionRoom(button, buttonOption(button), contents);
    }

    void comboBox(const QComboBox& combo)
    {
        // An editable box's text is its line edit's, checked as one.
        const QString text = combo.currentText();
        if (combo.isEditable() || text.isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(&combo);
        opt.editable = false;
        opt.frame = combo.hasFrame();
        opt.currentText = text;
        opt.currentIcon = combo.itemIcon(combo.currentIndex());
        opt.iconSize = combo.iconSize();
        opt.subControls = QStyle::SC_All;
        const QStyle& style = *combo.style();
        int has = style.subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo).width();
        has -= 2;   // the label is drawn one px in from each side of the field
        if (!opt.currentIcon.isNull())
            has -= opt.iconSize.width() + 4;
        report(combo, text, combo.fontMetrics().horizontalAdvance(text), has);
    }

    // What an item of the view takes on one line, by the view's own delegate.
    static int itemNeeds(const QAbstractItemView& view, const QModelIndex& index)
    {
        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        opt.font = view.font();
        opt.fontMetrics = view.fontMetrics();
        const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        opt.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
        opt.decorationPosition = QStyleOptionViewItem::Left;
        opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opt.textElideMode = view.textElideMode();
        opt.features = QStyleOptionViewItem::None;
        return view.itemDelegateForIndex(index)->sizeHint(opt, index).width();
    }

    void listView(const QListView& view)
    {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        const int across = view.viewport()->width();
        for (int r = 0; r < model->rowCount(view.rootIndex()); ++r) {
            if (view.isRowHidden(r))
                continue;
            const QModelIndex index = model->index(r, view.modelColumn(), view.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QRect item = view.visualRect(index);
            report(view, text, itemNeeds(view, index), std::min(item.width(), across - item.left()));
        }
    }

    // A heading is drawn bold while its column holds the selection, and the
    // header sizes its sections for that.
    static int headingNeeds(const QHeaderView& header, const QString& text)
    {
        QFont font = header.font();
        if (header.highlightSections())
            font.setBold(true);
        const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
        int needs = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
        if (header.isSortIndicatorShown())
            needs += header.height() + margin;
        return needs;
    }

    // Grids scroll sideways: each heading and shown cell is held against its whole
    // column, wherever the column lies. A value wider than a column at the cap
    // (ui/column_widths.h) is elided there and read whole in its tooltip: not cut.
    void tableView(const QTableView& view)
    {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        const QHeaderView& header = *view.horizontalHeader();
        const int columns = model->columnCount(view.rootIndex());
        for (int c = 0; c < columns; ++c) {
            if (view.isColumnHidden(c))
                continue;
            const QString heading = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (header.isVisible() && !heading.isEmpty())
                reportCell(view, heading, headingNeeds(header, heading), header.sectionSize(c));
        }
        const int down = view.viewport()->height();
        const int cap = ui::cappedColumnWidth(view);
        for (int r = 0; r < model->rowCount(view.rootIndex()); ++r) {
            const int top = view.rowViewportPosition(r);
            if (view.isRowHidden(r) || top >= down || top + view.rowHeight(r) <= 0)
                continue;
            for (int c = 0; c < columns; ++c) {
                if (view.isColumnHidden(c))
                    continue;
                const QModelIndex index = model->index(r, c, view.rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const bool elidedAtCap = view.textElideMode() != Qt::ElideNone && view.columnWidth(c) >= cap
                                         && index.data(Qt::ToolTipRole).toString() == text;
                if (!elidedAtCap)
                    reportCell(view, text, itemNeeds(view, index), view.visualRect(index).width());
            }
        }
    }

    void reportCell(const QTableView& view, const QString& text, int needs, int has)
    {
        if (needs > has)
            m_cuts.push_back({m_window.objectName(), nameOf(view), text, needs, has, false});
    }

    const QWidget& m_window;
    std::vector<TextCut> m_cuts;
};

}

// One line, a caption's line breaks shown as " / ".
QString TextCut::describe() const
{
    return QStringLiteral("%1 %2: \"%3\" needs %4 px %5, has %6")
        .arg(window, control, QString(text).replace(QLatin1Char('\n'), QLatin1String(" / ")))
        .arg(needs)
        .arg(tall ? QStringLiteral("down") : QStringLiteral("across"))
        .arg(has);
}

void PrintTo(const TextCut& cut, std::ostream* os) { *os << cut.describe().toStdString(); }

std::vector<TextCut> cutTexts(const QWidget& window) { return Finder(window).run(); }

}
