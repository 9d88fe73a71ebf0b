// Keeps every text of a placed band inside its room, so no text prints over
// another. A label or text is cut at its room's right edge; a figure is never
// cut: it is printed smaller, or as "#" marks when even that does not fit, since
// a figure with digits missing reads as a different figure.
#pragma once
#include "report/rendered.h"

#include <vector>

namespace report {

// Layout units a text cut short (or shrunk) keeps clear of its room's edge, so it
// never reads as one word with the next.
inline constexpr int kGapAfterCut = 4;

struct FitItem {
    RenderedText* text;   // rect: left, top and height as laid out; width 0: as wide as its text
    bool spansBand;       // laid across the whole band, centred on the page when centred
};

// The room of an element is its width, or for width 0 the space up to the next
// text printed on its line (its height) in the band, or the band's right edge; it
// never reaches past where the next printed text begins. A left-aligned text may
// run on past its width over blank elements, as a section heading over its row.
// Band-wide centred texts keep clear, evenly on both sides, of what prints beside
// them. Sets each text's rect (its room, or its text's width for width 0), the
// text, a smaller font for a shrunk figure, and `painted`.
void fitBand(const std::vector<FitItem>& items, const QRect& band);

// A figure: digits with nothing but separators and signs around them.
bool isFigure(const QString& text);

}
