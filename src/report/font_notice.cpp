/*
 * Hands out a warning about missing Arial widths at most once per FontNotice, and
 * programFontNotice() gives all callers the same one.
 */
#include "report/font_notice.h"

#include "report/text_metrics.h"

#include <utility>

namespace report {

FontNotice::FontNotice(std::function<bool()> arialWidths) : m_arialWidths(std::move(arialWidths)) {}

std::optional<QString> FontNotice::take()
{
    // The flag is set before the widths are checked, so a first call that finds them also uses up
    // the notice.
    if (std::exchange(m_taken, true) || m_arialWidths())
        return std::nullopt;
    return QStringLiteral("No font on this computer has Arial's widths, for which the reports are laid out. "
                          "Reports still print, but a text too long for its place is cut and a figure is "
                          "shrunk. Install the fonts of the package fonts-liberation2 and start the program "
                          "again.");
}

FontNotice& programFontNotice()
{
    static FontNotice notice(arialHasItsMetrics);
    return notice;
}

}
