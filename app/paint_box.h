#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The board's drawing area. It shows the last composed image in one blit and
// hands presses and platform repaints to its owner.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);

    // Called for platform repaints, before the image is drawn; the owner
    // composes the image for the current size there.
    std::function<void()> OnPlatformPaint;
    std::function<void(Qt::MouseButton, int, int)> OnMouseDown;

    void Show(const QImage& image);  // blits at once
    void SetImage(const QImage& image) { image_ = image; }  // for the paint under way
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool blitting_ = false;
};
