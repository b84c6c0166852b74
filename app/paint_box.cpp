#include "app/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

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
        painter.fillRect(rect(), Qt::white);  // none composed yet for this size
    }
    // The image carries the device pixel ratio it was composed for, so it is
    // copied pixel for pixel.
    painter.drawImage(QPoint(0, 0), image_);
    painter.end();
    emit painted();
}

// The second press of a double click arrives as a double-click event, whose
// default handling calls this again, so every press acts once.
void PaintBox::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->position().toPoint());
}
