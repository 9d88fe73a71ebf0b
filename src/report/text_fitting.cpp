// Each text is measured once; only a text that does not fit is measured again,
// while it is cut or shrunk.
#include "report/text_fitting.h"

#include "report/text_metrics.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace report {

namespace {

// A figure is printed no smaller than this share of its size before it turns to marks.
constexpr double kSmallestShrink = 0.7;

bool shareLine(const QRect& a, const QRect& b)
{
    return a.top() < b.top() + b.height() && b.top() < a.top() + a.height();
}

// The longest start of the text that fits the room.
QString cut(const QString& text, const Font& font, int room, int& width)
{
    qsizetype fits = 0, tooLong = text.size();
    width = 0;
    while (tooLong - fits > 1) {
        const qsizetype mid = (fits + tooLong) / 2;
        const int w = textWidth(font, text.left(mid));
        if (w <= room) {
            fits = mid;
            width = w;
        } else {
            tooLong = mid;
        }
    }
    return text.left(fits);
}

// Shrinks the font in quarter points until the figure fits; "#" marks fill the
// room when it would have to go below the smallest shrink.
QString shrink(const QString& text, Font& font, int measured, int room, int& width)
{
    const double smallest = font.points * kSmallestShrink;
    double points = std::floor(font.points * room / measured * 4.0) / 4.0;
    for (; points >= smallest; points -= 0.25) {
        Font smaller = font;
        smaller.points = points;
        width = textWidth(smaller, text);
        if (width <= room) {
            font = smaller;
            return text;
        }
    }
    const int mark = textWidth(font, QStringLiteral("#"));
    QString marks(mark > 0 ? room / mark : 0, u'#');
    width = marks.isEmpty() ? 0 : textWidth(font, marks);
    while (!marks.isEmpty() && width > room) {   // a run of marks may come out wider than its parts
        marks.chop(1);
        width = marks.isEmpty() ? 0 : textWidth(font, marks);
    }
    return marks;
}

// The text put into `room` units; returns the width it then takes.
int fitText(RenderedText& t, int measured, int room)
{
    if (measured <= room)
        return measured;
    room = std::max(room - kGapAfterCut, 0);
    int width = 0;
    t.text = isFigure(t.text) ? shrink(t.text, t.font, measured, room, width)
                              : cut(t.text, t.font, room, width);
    return width;
}

QRect paintedIn(const QRect& room, int width, Align align)
{
    if (width <= 0)
        return {};
    int left = room.left();
    if (align == Align::Right)
        left = room.left() + room.width() - width;
    else if (align == Align::Center)
        left = room.left() + (room.width() - width) / 2;
    return QRect(left, room.top(), width, room.height());
}

bool centredAcross(const FitItem& item) { return item.spansBand && item.text->align == Align::Center; }

}

bool isFigure(const QString& text)
{
    bool digit = false;
    for (QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringLiteral(" .,:/+-").contains(c))
            return false;
    }
    return digit;
}

void fitBand(const std::vector<FitItem>& items, const QRect& band)
{
    std::vector<int> measured;
    measured.reserve(items.size());
    for (const FitItem& item : items)
        measured.push_back(item.text->text.isEmpty() ? 0 : textWidth(item.text->font, item.text->text));

    // Right to left, so each text knows where the next one's ink begins: the room
    // reaches up to the nearest printed text starting to its right on its line (one
    // sharing its left edge ends it too when it comes later in the band). Blank
    // elements print nothing, so a heading may run on over the empty columns of its row.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!centredAcross(items[i]))
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int la = items[a].text->rect.left(), lb = items[b].text->rect.left();
        return la != lb ? la > lb : a > b;
    });
    const int bandRight = band.left() + band.width();
    for (std::size_t k = 0; k < order.size(); ++k) {
        RenderedText& t = *items[order[k]].text;
        int next = INT_MAX;
        for (std::size_t j = 0; j < k; ++j) {
            const QRect& p = items[order[j]].text->painted;
            if (!p.isEmpty() && shareLine(t.rect, p))
                next = std::min(next, p.left());
        }
        const int left = t.rect.left();
        // A left-aligned text may run on past its width; aligned ones keep to it.
        const bool runsOn = t.rect.width() == 0 || t.align == Align::Left;
        const int right = runsOn ? std::min(next, std::max(bandRight, left + t.rect.width()))
                                 : std::min(next, left + t.rect.width());
        const int width = fitText(t, measured[order[k]], right - left);
        if (t.rect.width() == 0)
            t.rect.setWidth(width);
        else
            t.rect.setWidth(std::clamp(std::max(t.rect.width(), width), 0, std::max(right - left, 0)));
        t.painted = paintedIn(t.rect, width, t.align);
    }

    // Centred across the band: as wide as the space free on both sides of the middle.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!centredAcross(items[i]))
            continue;
        RenderedText& t = *items[i].text;
        const int twiceMiddle = 2 * band.left() + band.width();
        int free = band.width();
        for (const FitItem& other : items) {
            const QRect& p = other.text->painted;
            if (other.text == &t || p.isEmpty() || !shareLine(t.rect, p))
                continue;
            const int leftEdge = 2 * (p.left() + p.width()), rightEdge = 2 * p.left();
            if (leftEdge <= twiceMiddle)
                free = std::min(free, twiceMiddle - leftEdge);
            else if (rightEdge >= twiceMiddle)
                free = std::min(free, rightEdge - twiceMiddle);
            else
                free = 0;
        }
        // free is twice the half-room; both edges are rounded inwards.
        const int left = (twiceMiddle - free + 1) / 2, right = (twiceMiddle + free) / 2;
        t.rect = QRect(left, t.rect.top(), std::max(right - left, 0), t.rect.height());
        const int width = fitText(t, measured[i], t.rect.width());
        t.painted = paintedIn(t.rect, width, Align::Center);
    }
}

}
