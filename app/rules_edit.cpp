/*
 * Filters key presses and pasted data before the base class sees them. Plain Enter is met twice:
 * event() declines the shortcut override so that a window shortcut can take the key, and
 * keyPressEvent() swallows the press if none did. Both ask IsPlainEnter, so they agree on which
 * presses count.
 */
#include "app/rules_edit.h"

#include <QKeyEvent>
#include <QMimeData>

#include "app/board_painter.h"
#include "app/rules_text.h"

namespace {

bool IsPlainEnter(const QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that bit is masked out; Shift+Enter keeps
    // its modifier, fails the test and goes to the base class.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return enter && modifiers == Qt::NoModifier;
}

}  // namespace

RulesEdit::RulesEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::ClickFocus);
    setTabChangesFocus(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(Colours::LightGrey));
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    setPalette(colours);
    setPlainText(RulesText().join(QLatin1Char('\n')));
    setAccessibleName(QStringLiteral("Spielregeln"));
}

// A text field claims Enter before the window's shortcuts see it; leaving
// the override unaccepted hands the key to the window.
bool RulesEdit::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && IsPlainEnter(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void RulesEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsPlainEnter(event)) {
        // Accepted though nothing is inserted, so the press does not travel on to the parent
        // widget.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void RulesEdit::insertFromMimeData(const QMimeData* source)
{
    // Data without a single format holds nothing to insert either.
    if (source == nullptr || source->formats().isEmpty()) {
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
