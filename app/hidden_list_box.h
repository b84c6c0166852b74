#pragma once

#include <QListWidget>

// A list box that is never shown, and that assistive technology does not see
// either: the window keeps the puzzle rows in it, givens and solution, and a
// screen reader would read them out. Qt hands out the items of a hidden list
// as visible, showing and focusable, each with its row as its name, so the
// list's accessible interface has no children and no text.
class HiddenListBox : public QListWidget {
    Q_OBJECT
public:
    explicit HiddenListBox(QWidget* parent);
};
