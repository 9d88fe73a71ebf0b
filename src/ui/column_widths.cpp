/*
 * Works out column widths in pixels from the font and the view's style. commonCaseWidth measures
 * the value's text alone, while columnWidthFor and cappedColumnWidth count the whole cell, so a
 * caller must add the width of an empty cell to the first before comparing it with the others.
 */
#include "column_widths.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

namespace ui {

namespace {

constexpr int fewestTextCharacters = 4;
constexpr int mostTextCharacters = 16;
constexpr int capCharacters = 32;

int textCharacters(const store::FieldDef& field)
{
    // Size 2 counts as 4 characters, 10 as 10 and 35 as 16.
    return std::clamp(field.size, fewestTextCharacters, mostTextCharacters);
}

// The widest common-case value of a field that is not text.
QString widestFigure(store::FieldType type)
{
    switch (type) {
    case store::FieldType::String: return {};
    case store::FieldType::Integer: return QStringLiteral("999999");
    case store::FieldType::Float:
    case store::FieldType::Currency: return QStringLiteral("99999.9999");
    case store::FieldType::Date: return QStringLiteral("12/31/2026");
    case store::FieldType::Time: return QStringLiteral("23:59:59");
    case store::FieldType::DateTime: return QStringLiteral("12/31/2026 23:59:59");
    }
    return {};
}

}

int commonCaseWidth(const store::FieldDef& field, const QFontMetrics& metrics)
{
    if (field.type == store::FieldType::String)
        return textCharacters(field) * metrics.averageCharWidth();
    // Digits differ in width in some fonts: the widest figure of each place.
    const QString text = widestFigure(field.type);
    int widestDigit = 0;
    for (QChar d = QLatin1Char('0'); d <= QLatin1Char('9'); d = QChar(d.unicode() + 1))
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(d));
    int width = 0;
    // With a widest digit of 7 px and a point of 3 px, "99999.9999" takes 9 * 7 + 3 = 66 px.
    for (const QChar c : text)
        width += c.isDigit() ? widestDigit : metrics.horizontalAdvance(c);
    return width;
}

int columnWidthFor(const QTableView& view, const QString& text)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    // Without this flag the style would leave the text out of the size.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    const int gridLine = view.showGrid() ? 1 : 0;
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width() + gridLine;
}

int cappedColumnWidth(const QTableView& view)
{
    // The empty text yields what the cell adds around its text: with 8 px of that and an average
    // character of 7 px, the cap is 8 + 32 * 7 = 232 px.
    return columnWidthFor(view, {}) + capCharacters * view.fontMetrics().averageCharWidth();
}

}
