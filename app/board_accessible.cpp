#include "app/board_accessible.h"

#include "app/board_cell_accessible.h"
#include "app/board_cell_names.h"
#include "app/paint_box.h"

BoardAccessible::BoardAccessible(PaintBox* box) : QAccessibleWidget(box, QAccessible::Table)
{
    // Qt deletes the interface with its box, and the connection with it.
    QObject::connect(box, &PaintBox::pictureReplaced, box,
                     [this](const BoardPicture* before) { PictureReplaced(before); });
}

BoardAccessible::~BoardAccessible()
{
    DropCells();
}

PaintBox* BoardAccessible::Box() const
{
    return static_cast<PaintBox*>(widget());
}

int BoardAccessible::Side() const
{
    const BoardPicture* picture = Box()->picture();
    return picture != nullptr ? PictureSide(*picture) : 0;
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

int BoardAccessible::childCount() const
{
    return Side() * Side();
}

QAccessibleInterface* BoardAccessible::child(int index) const
{
    const int side = Side();
    if (index < 0 || index >= side * side) {
        return nullptr;
    }
    return cellAt(index / side, index % side);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] != 0 && QAccessible::accessibleInterface(cells_[i]) == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const
{
    const BoardPicture* picture = Box()->picture();
    const int side = Side();
    const QPoint at = Box()->mapFromGlobal(QPoint(x, y));
    for (int column = 0; column < side; ++column) {
        for (int row = 0; row < side; ++row) {
            const CellPicture& cell = PictureCell(*picture, column + 1, row + 1);
            if (at.x() >= cell.X1 && at.x() < cell.X2 && at.y() >= cell.Y1 && at.y() < cell.Y2) {
                return cellAt(row, column);
            }
        }
    }
    return nullptr;
}

// Cells are made when first asked for and kept until the side changes, so
// that a screen reader holding one keeps hearing that cell.
QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const
{
    const int side = Side();
    if (row < 0 || column < 0 || row >= side || column >= side) {
        return nullptr;
    }
    const auto n = static_cast<size_t>(side);
    if (cells_.empty()) {
        cells_.resize(n * n);
    }
    QAccessible::Id& id = cells_[static_cast<size_t>(row) * n + static_cast<size_t>(column)];
    if (id == 0) {
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt owns it until deleteAccessibleInterface
        id = QAccessible::registerAccessibleInterface(new BoardCellAccessible(Box(), row, column));
    }
    return QAccessible::accessibleInterface(id);
}

void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) {
        DropCells();
    }
}

void BoardAccessible::DropCells() const
{
    for (QAccessible::Id id : cells_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    cells_.clear();
}

void BoardAccessible::PictureReplaced(const BoardPicture* before)
{
    const BoardPicture* now = Box()->picture();
    const int side = Side();
    if (before == nullptr || PictureSide(*before) != side) {
        // Qt calls modelChange on the reset only while a bridge is active;
        // the cells of the old side must go in any case.
        DropCells();
        QAccessibleTableModelChangeEvent reset(Box(), QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        // AT-SPI ignores the reset; this makes it read the children anew.
        QAccessibleEvent reorder(Box(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
        return;
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): cells exist only for a side above 0, dropped when it changes
        const int x = static_cast<int>(i) % side + 1;
        const int y = static_cast<int>(i) / side + 1;
        if (cells_[i] != 0 && CellName(*before, x, y) != CellName(*now, x, y)) {
            QAccessibleEvent renamed(QAccessible::accessibleInterface(cells_[i]), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}

namespace {

// Qt asks the factories for each class of an object from the most derived
// one up, so this answers before Qt's own interface for widgets.
QAccessibleInterface* BoardFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(PaintBox::staticMetaObject.className()) && object->isWidgetType()) {
        return new BoardAccessible(static_cast<PaintBox*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallBoardAccessibleFactory()
{
    // Qt keeps its factories for the whole run: one is enough for every box.
    static const bool installed = (QAccessible::installFactory(BoardFactory), true);
    (void)installed;
}
