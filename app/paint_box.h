#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <optional>

#include "board/board_picture.h"

// The board's drawing area: it paints the board's description in one piece
// and reports presses and finished paints.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // The board to show from now on, described for the area's current size;
    // asks for a paint.
    void setPicture(BoardPicture picture);
    // The board on show, for assistive technology; none before the first game.
    const BoardPicture* picture() const { return picture_ ? &*picture_ : nullptr; }

signals:
    void pressed(Qt::MouseButton button, QPoint position);
    // A paint has put the board on screen, whatever asked for it.
    void painted();
    // setPicture replaced `before` (none at the start); for assistive
    // technology, which tells what now reads differently.
    void pictureReplaced(const BoardPicture* before);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<BoardPicture> picture_;
    QSize pictureSize_;  // the area's size the picture was described for
};
