#include "app/board_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Logical pixel positions on the device's pixel grid. Lines are placed by
// the logical column or row they cover and keep one width across the board,
// so a border line shared by two cells is drawn once in the same place.
class DeviceGrid {
public:
    explicit DeviceGrid(qreal ratio) : ratio_(ratio), line_(std::max(1, static_cast<int>(std::floor(ratio)))) {}
    int operator()(int logical) const { return static_cast<int>(std::floor(logical * ratio_ + 0.5)); }
    // The width of a one-pixel line of the layout.
    int Line() const { return line_; }

private:
    qreal ratio_;
    int line_;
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
        painter.fillRect(left + d.Line(), top + d.Line(), innerRight - left - d.Line(), innerBottom - top - d.Line(),
                         ToQColor(c.Fill));
    }
}

// The frame's outline runs along x1..x2-1 and y1..y2-1 with a pen three
// pixels wide centred on it, so each band covers the columns (rows) x1-1 to
// x1+1 and x2-2 to x2: the board's outer border lines and one pixel beyond.
// Its edges are placed like lines, so the bands are equally wide on all
// sides and end where the outer cells' fill begins.
void Frame(QPainter& painter, const DeviceGrid& d, const FrameCorners& f)
{
    const QColor navy = ToQColor(Colours::Navy);
    const int left = d(f.X1 - 1);
    const int leftEnd = d(f.X1 + 1) + d.Line();
    const int right = d(f.X2 - 2);
    const int rightEnd = d(f.X2) + d.Line();
    const int top = d(f.Y1 - 1);
    const int topEnd = d(f.Y1 + 1) + d.Line();
    const int bottom = d(f.Y2 - 2);
    const int bottomEnd = d(f.Y2) + d.Line();
    painter.fillRect(left, top, rightEnd - left, topEnd - top, navy);
    painter.fillRect(left, bottom, rightEnd - left, bottomEnd - bottom, navy);
    painter.fillRect(left, top, leftEnd - left, bottomEnd - top, navy);
    painter.fillRect(right, top, rightEnd - right, bottomEnd - top, navy);
}

}  // namespace

QColor ToQColor(const Rgb& colour)
{
    return QColor(colour.R, colour.G, colour.B);
}

void PaintBoard(QPainter& painter, const BoardPicture& picture, int width, int height, qreal devicePixelRatio)
{
    const DeviceGrid d(devicePixelRatio);
    painter.fillRect(0, 0, d(width), d(height), Qt::white);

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
}
