#include "app/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <utility>

#include "app/board_painter.h"

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::setPicture(BoardPicture picture)
{
    const std::optional<BoardPicture> before = std::exchange(picture_, std::move(picture));
    pictureSize_ = size();
    emit pictureReplaced(before ? &*before : nullptr);
    update();
}

// The board is painted straight into the window rather than composed in an
// image of its own first: allocating and clearing an image as large as the
// area took longer than drawing the board, and held 1.7 MB.
void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_ || pictureSize_ != size()) {
        painter.fillRect(rect(), Qt::white);  // the board does not cover the area (none yet)
    }
    if (picture_) {
        // One unit a device pixel, counted from the device pixel the area
        // begins in: at a fractional scale the area can begin inside one,
        // and the board must still fall on the device's pixel grid.
        const QTransform device = painter.deviceTransform();
        painter.setWorldTransform(QTransform::fromTranslate(qRound(device.dx()), qRound(device.dy())) *
                                  device.inverted());
        PaintBoard(painter, *picture_, pictureSize_.width(), pictureSize_.height(), devicePixelRatioF());
    }
    painter.end();
    emit painted();
}

// The second press of a double click arrives as a double-click event, whose
// default handling calls this again, so every press acts once. At a display
// scale the position can fall between logical pixels; the press belongs to
// the pixel it lies in, not to the nearest one.
void PaintBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit pressed(event->button(), QPoint(qFloor(at.x()), qFloor(at.y())));
}
