#include "app/board_painter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QColor ToQColor(const Rgb& c)
{
    return QColor(c.R, c.G, c.B);
}

// A rectangle in the drawing surface's sense: a one-pixel outline in the pen
// colour over the columns x1..x2-1 and rows y1..y2-1, filled inside.
void Rectangle(QPainter& painter, const CellPicture& c, const QColor& pen)
{
    const int w = c.X2 - c.X1;
    const int h = c.Y2 - c.Y1;
    if (w <= 0 || h <= 0) {
        return;
    }
    painter.fillRect(c.X1, c.Y1, w, h, pen);
    if (w > 2 && h > 2) {
        painter.fillRect(c.X1 + 1, c.Y1 + 1, w - 2, h - 2, ToQColor(c.Fill));
    }
}

// The frame's outline runs along x1..x2-1 and y1..y2-1 with a pen three
// pixels wide centred on it.
void Frame(QPainter& painter, const FrameCorners& f)
{
    const QColor navy = ToQColor(Colours::Navy);
    const int w = f.X2 - f.X1;
    const int h = f.Y2 - f.Y1;
    painter.fillRect(f.X1 - 1, f.Y1 - 1, w + 2, 3, navy);      // top
    painter.fillRect(f.X1 - 1, f.Y2 - 2, w + 2, 3, navy);      // bottom
    painter.fillRect(f.X1 - 1, f.Y1 - 1, 3, h + 2, navy);      // left
    painter.fillRect(f.X2 - 2, f.Y1 - 1, 3, h + 2, navy);      // right
}

}  // namespace

int PointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

QImage PaintBoard(const BoardPicture& picture, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);

    QFont font(QStringLiteral("Verdana"));
    const int pixels = PointsToPixels(picture.Geometry.FontSize);
    const bool textFits = pixels > 0;
    if (textFits) {
        font.setPixelSize(pixels);
    }
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int half = picture.Geometry.CellSize / 2;
    const QColor grey = ToQColor(Colours::Grey);

    for (const CellPicture& cell : picture.Cells) {
        Rectangle(painter, cell, grey);
        if (cell.Text.empty() || !textFits) {
            continue;
        }
        const QString text = QString::fromStdString(cell.Text);
        const int tw = metrics.horizontalAdvance(text);
        const int th = metrics.height();
        const int x = cell.X1 + half - tw / 2;
        const int y = cell.Y1 + half - th / 2;
        if (cell.SolidBox) {
            painter.fillRect(x, y, tw, th, ToQColor(cell.BoxColour));
        }
        painter.setPen(ToQColor(cell.TextColour));
        painter.drawText(x, y + metrics.ascent(), text);
    }
    Frame(painter, picture.Frame);
    return image;
}
