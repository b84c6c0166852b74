/*
 * Adapts a QListWidget to the PuzzleRows interface, converting rows between std::string and
 * QString as UTF-8.
 */
#pragma once

#include <QListWidget>

#include "puzzle/puzzle_rows.h"

// The puzzle rows kept in the window's hidden list box.
class ListBoxRows : public PuzzleRows {
public:
    explicit ListBoxRows(QListWidget* list) : list_(list) {}

    void Clear() override { list_->clear(); }
    void Add(const std::string& row) override { list_->addItem(QString::fromStdString(row)); }
    // The index must lie in 0 to Count() - 1, as item() returns null outside it.
    std::string Item(int32_t index) const override { return list_->item(index)->text().toStdString(); }
    int32_t Count() const override { return list_->count(); }

private:
    QListWidget* list_;
};
