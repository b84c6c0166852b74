#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The board's drawing area: it shows the composed board image in one piece
// and reports presses and finished paints.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // The image to show from now on; asks for a paint.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }

signals:
    void pressed(Qt::MouseButton button, QPoint position);
    // A paint has put the image on screen, whatever asked for it.
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
};
