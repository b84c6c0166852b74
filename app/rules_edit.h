#pragma once

#include <QPlainTextEdit>

// The editable rules text in the side panel.
//
// On X11 a selection or clipboard that no program owns still hands out a
// mime data object, only with no formats at all. Qt 6.4's text control reads
// the first entry of that format list without checking that there is one, so
// a middle click, Ctrl+V or Shift+Insert with nothing to paste would end the
// program. Every paste, drop included, comes through insertFromMimeData.
class RulesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData* source) override;
};
