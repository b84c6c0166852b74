#pragma once

#include <QAccessibleWidget>
#include <vector>

#include "board/board_picture.h"

class PaintBox;

// The paint box for assistive technology: the table "Spielfeld" of n rows
// and n columns of cells (BoardCellAccessible), named from the picture on
// show. Only the names are new: the box stays out of the focus and the tab
// order. Qt hands it out through a factory for every PaintBox.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(PaintBox* box);
    ~BoardAccessible() override;
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Side(); }
    int rowCount() const override { return Side(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The paint box has replaced the picture `before` (none at the start):
    // tells assistive technology which cells now read differently, or that
    // the table was made anew when the side changed.
    void PictureReplaced(const BoardPicture* before);

private:
    PaintBox* Box() const;
    int Side() const;
    void DropCells() const;

    // The cells handed out so far for the side on show, row by row; 0
    // where none was asked for.
    mutable std::vector<QAccessible::Id> cells_;
};

// Makes Qt hand out a BoardAccessible for every PaintBox.
void InstallBoardAccessibleFactory();
