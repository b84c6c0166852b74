#pragma once

#include <QPlainTextEdit>

// The rules text in the side panel: borderless on the panel's grey, without
// scroll bars, wrapped at its width, editable but never read back. It is
// no tab stop, and Tab inside it moves the focus on instead of typing a tab.
// Enter types no new line here: it is left to the window, which gives it to
// a shortcut that does nothing.
class RulesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RulesEdit(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // On X11 a selection or clipboard that no program owns still hands out
    // a mime data object, only with no formats at all. Qt 6.4's text
    // control reads the first entry of that format list without checking
    // that there is one, so a middle click, Ctrl+V or Shift+Insert with
    // nothing to paste would end the program. Every paste, drop included,
    // comes through here.
    void insertFromMimeData(const QMimeData* source) override;
};
