#include "app/rules_edit.h"

#include <QMimeData>

void RulesEdit::insertFromMimeData(const QMimeData* source)
{
    // Data without a single format holds nothing to insert either.
    if (source == nullptr || source->formats().isEmpty()) {
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
