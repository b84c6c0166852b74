#include "app/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.deviceIndependentSize().toSize() != size()) {
        painter.fillRect(rect(), Qt::white);  // the image does not cover the area (none yet)
    }
    // The image carries the device pixel ratio it was composed for, so it is
    // copied pixel for pixel.
    painter.drawImage(QPoint(0, 0), image_);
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
