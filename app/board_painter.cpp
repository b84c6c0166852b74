#include "app/board_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(const Rgb& c)
{
    return QColor(c.R, c.G, c.B);
}

// Logical pixel positions on the device's pixel grid. Lines are placed by
// the logical column or row they cover and keep one width across the board,
// so a border line shared by two cells is drawn once in the same place.
class DeviceGrid {
public:
    explicit DeviceGrid(qreal ratio)
        : ratio_(ratio),
          line_(std::max(1, static_cast<int>(std::floor(ratio)))),
          frame_(std::max(3, static_cast<int>(std::lround(3 * ratio))))
    {
    }
    int operator()(int logical) const { return static_cast<int>(std::floor(logical * ratio_ + 0.5)); }
    int Line() const { return line_; }
    int FrameWidth() const { return frame_; }
    qreal Ratio() const { return ratio_; }

private:
    qreal ratio_;
    int line_;   // a one-pixel line of the layout
    int frame_;  // the frame's three-pixel pen
};

// A rectangle in the drawing surface's sense: a one-pixel outline in the pen
// colour over the columns x1..x2-1 and rows y1..y2-1, filled inside.
void Rectangle(QPainter& painter, const DeviceGrid& d, const CellPicture& c, const QColor& pen)
{
    if (c.X2 - c.X1 <= 0 || c.Y2 - c.Y1 <= 0) {
        return;
    }
    const int left = d(c.X1);
    const int top = d(c.Y1);
    const int right = d(c.X2 - 1) + d.Line();  // exclusive
    const int bottom = d(c.Y2 - 1) + d.Line();
    painter.fillRect(left, top, right - left, bottom - top, pen);
    const int innerRight = d(c.X2 - 1);
    const int innerBottom = d(c.Y2 - 1);
    if (innerRight - left > d.Line() && innerBottom - top > d.Line()) {
        painter.fillRect(left + d.Line(), top + d.Line(), innerRight - left - d.Line(),
                         innerBottom - top - d.Line(), ToQColor(c.Fill));
    }
}

// The frame's outline runs along x1..x2-1 and y1..y2-1 with a pen three
// pixels wide centred on it.
void Frame(QPainter& painter, const DeviceGrid& d, const FrameCorners& f)
{
    const QColor navy = ToQColor(Colours::Navy);
    const int t = d.FrameWidth();
    const int left = d(f.X1 - 1);
    const int top = d(f.Y1 - 1);
    const int right = d(f.X2 - 2);  // where the right band starts
    const int bottom = d(f.Y2 - 2);
    const int width = right + t - left;
    const int height = bottom + t - top;
    painter.fillRect(left, top, width, t, navy);
    painter.fillRect(left, bottom, width, t, navy);
    painter.fillRect(left, top, t, height, navy);
    painter.fillRect(right, top, t, height, navy);
}

}  // namespace

int PointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

QImage PaintBoard(const BoardPicture& picture, int width, int height, qreal devicePixelRatio)
{
    const DeviceGrid d(devicePixelRatio);
    QImage image(d(width), d(height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);

    QFont font(QStringLiteral("Verdana"));
    const int pixels = PointsToPixels(picture.Geometry.FontSize);
    const int devicePixels = static_cast<int>(std::lround(pixels * devicePixelRatio));
    const bool textFits = pixels > 0 && devicePixels > 0;
    if (textFits) {
        font.setPixelSize(devicePixels);
    }
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int half = picture.Geometry.CellSize / 2;
    const QColor grey = ToQColor(Colours::Grey);

    for (const CellPicture& cell : picture.Cells) {
        Rectangle(painter, d, cell, grey);
        if (cell.Text.empty() || !textFits) {
            continue;
        }
        // The text's box is centred on the cell's middle: (L + s div 2 - tw div
        // 2, T + s div 2 - th div 2), with the extent measured at device size.
        const QString text = QString::fromStdString(cell.Text);
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        const int x = d(cell.X1 + half) - tw / 2;
        const int y = d(cell.Y1 + half) - th / 2;
        if (cell.SolidBox) {
            painter.fillRect(x, y, tw, th, ToQColor(cell.BoxColour));
        }
        painter.setPen(ToQColor(cell.TextColour));
        painter.drawText(x, y + metrics.ascent(), text);
    }
    Frame(painter, d, picture.Frame);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}
