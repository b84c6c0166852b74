/*
 * Answers a screen reader's questions about one board cell from the paint box's current picture.
 * The cell stores just the box pointer, its row and its column. Name and rectangle are looked up
 * only after isValid has shown that box, picture and cell still exist.
 */
#include "app/board_cell_accessible.h"

#include "app/board_cell_names.h"
#include "app/paint_box.h"

BoardCellAccessible::BoardCellAccessible(PaintBox* box, int row, int column) : box_(box), row_(row), column_(column)
{
}

// A new game of a smaller side leaves the cells past it behind until the
// table drops them.
bool BoardCellAccessible::isValid() const
{
    // The QPointer turns null when the box is destroyed, so a cell that outlives it reports itself
    // invalid.
    if (box_.isNull() || box_->picture() == nullptr) {
        return false;
    }
    const int side = PictureSide(*box_->picture());
    return row_ < side && column_ < side;
}

QWindow* BoardCellAccessible::window() const
{
    QAccessibleInterface* board = parent();
    return board != nullptr ? board->window() : nullptr;
}

QAccessibleInterface* BoardCellAccessible::parent() const
{
    return box_.isNull() ? nullptr : QAccessible::queryAccessibleInterface(box_.data());
}

QString BoardCellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    // Rows and columns here count from 0, the picture's from 1: row 0, column 2 is looked up as x
    // 3, y 1.
    return QString::fromStdString(CellName(*box_->picture(), column_ + 1, row_ + 1));
}

QRect BoardCellAccessible::rect() const
{
    if (!isValid()) {
        return {};
    }
    const CellPicture& cell = PictureCell(*box_->picture(), column_ + 1, row_ + 1);
    // X2 and Y2 are exclusive, so the plain differences are the width and height.
    return {box_->mapToGlobal(QPoint(cell.X1, cell.Y1)), QSize(cell.X2 - cell.X1, cell.Y2 - cell.Y1)};
}

QAccessible::State BoardCellAccessible::state() const
{
    QAccessible::State state;
    state.invisible = box_.isNull() || !box_->isVisible();
    return state;
}

void* BoardCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}
