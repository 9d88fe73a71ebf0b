/*
 * Sums the header's length, a shown row header, the style's scroll bar extent and both frame
 * sides: 300 px of columns, a 16 px bar and a 1 px frame give 318.
 */
#include "grid_width.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace ui {

int widthShowingAllColumns(const QTableView& grid)
{
    int width = grid.horizontalHeader()->length();
    if (grid.verticalHeader()->isVisible())
        width += grid.verticalHeader()->width();
    width += grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    return width + 2 * grid.frameWidth();
}

}
