#include "app/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::Show(const QImage& image)
{
    image_ = image;
    blitting_ = true;
    repaint();
    blitting_ = false;
}

void PaintBox::paintEvent(QPaintEvent*)
{
    if (!blitting_ && OnPlatformPaint) {
        OnPlatformPaint();
    }
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.drawImage(0, 0, image_);
}

// The second press of a double click arrives as a double-click event, whose
// default handling calls this again, so every press acts once.
void PaintBox::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(event->button(), p.x(), p.y());
    }
}
