#include "app/congratulation_box.h"

#include <QPushButton>
#include <QScreen>

CongratulationBox::CongratulationBox(QWidget* window)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Serpina"),
                  QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"), QMessageBox::Ok, window)
{
    // The button says "OK" in every language, like the rest of the game.
    button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
}

// A dialog places itself over its parent; this one belongs in the middle of
// the screen. The box has its final size here and is not on screen yet.
void CongratulationBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    if (screen == nullptr) {
        return;
    }
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
