// The window on a display scaled to 150 %: the board is drawn at device
// resolution, not at 1x and stretched, while its layout and the mapping of
// presses stay in logical pixels.

#include <QCheckBox>
#include <QMouseEvent>
#include <QSet>
#include <vector>

#include "puzzle/path_generator.h"
#include "window_fixture.h"

namespace {

constexpr qreal Scale = 1.5;

// The board's own colours; smoothing a stretched image would mix them.
const QSet<QRgb> BoardColours = {qRgb(255, 255, 255), qRgb(240, 240, 240), qRgb(128, 128, 128), qRgb(0, 0, 128)};

// Whether the area looks stretched from a lower resolution by repeating
// pixels: at 1.5 every third column (or row) repeats the one before it, so
// for one phase all those pairs are equal.
bool RepeatsEveryThirdLine(const QImage& image, const QRect& area, bool columns)
{
    const int first = columns ? area.left() : area.top();
    const int last = columns ? area.right() : area.bottom();
    const auto same = [&](int a, int b) {
        const int span = columns ? area.height() : area.width();
        for (int i = 0; i < span; ++i) {
            const QPoint pa = columns ? QPoint(a, area.top() + i) : QPoint(area.left() + i, a);
            const QPoint pb = columns ? QPoint(b, area.top() + i) : QPoint(area.left() + i, b);
            if (image.pixel(pa) != image.pixel(pb)) {
                return false;
            }
        }
        return true;
    };
    for (int phase = 0; phase < 3; ++phase) {
        bool all = true;
        for (int a = first + phase; a + 1 <= last && all; a += 3) {
            all = same(a, a + 1);
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// The device pixels holding ink other than the cell's background.
QRect InkBounds(const QImage& image, const QRect& area, QRgb background)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The runs of equal pixels along a line of the image, from first to last.
struct Run {
    QRgb colour;
    int start;
    int length;
};
std::vector<Run> Runs(const QImage& image, int fixed, int first, int last, bool alongRow)
{
    std::vector<Run> runs;
    for (int i = first; i <= last; ++i) {
        const QRgb c = alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i);
        if (runs.empty() || runs.back().colour != c) {
            runs.push_back({c, i, 0});
        }
        ++runs.back().length;
    }
    return runs;
}

}  // namespace

class WindowScaleTest : public QObject {
    Q_OBJECT
private slots:
    void boardAtDeviceResolution_data();
    void boardAtDeviceResolution();
    void pressesMapInLogicalPixels();
};

void WindowScaleTest::boardAtDeviceResolution_data()
{
    QTest::addColumn<int>("n");
    for (int n = 5; n <= 8; ++n) {
        QTest::newRow(qPrintable(QString::number(n))) << n;
    }
}

void WindowScaleTest::boardAtDeviceResolution()
{
    QFETCH(int, n);
    auto w = ShownWindow();
    QCOMPARE(w->PBox1->devicePixelRatioF(), Scale);
    LoadSnake(*w, n);
    w->PBox1Paint();
    QCOMPARE(w->View().CellSize, ComputeGeometry(655, 663, n).CellSize);  // logical, as at scale 1

    const QImage image = w->PBox1->grab().toImage();
    QCOMPARE(image.devicePixelRatio(), Scale);
    QVERIFY(image.width() >= 982 && image.height() >= 994);

    const BoardGeometry geo = ComputeGeometry(655, 663, n);
    const int s = geo.CellSize;
    const auto device = [](int logical) { return qRound(logical * Scale); };
    // A row and a column of pixels across the whole board, clear of the
    // digits: only the board's own colours; the frame's bands equally wide
    // on both sides; every inner grid line one device pixel wide (the ratio
    // rounded down), at the device position of its logical one.
    for (const bool alongRow : {true, false}) {
        const int across = device((alongRow ? geo.Top : geo.Left) + s + 4);
        const int edge = alongRow ? geo.Left : geo.Top;
        const std::vector<Run> runs = Runs(image, across, device(edge - 5), device(edge + n * s + 5), alongRow);
        std::vector<int> lines;
        for (const Run& run : runs) {
            QVERIFY2(BoardColours.contains(run.colour),
                     qPrintable(QStringLiteral("colour %1 at %2").arg(run.colour, 0, 16).arg(run.start)));
            if (run.colour == qRgb(128, 128, 128)) {
                QCOMPARE(run.length, 1);
                lines.push_back(run.start);
            }
        }
        std::vector<int> expected;
        for (int k = 1; k < n; ++k) {
            expected.push_back(device(edge + k * s));
        }
        QCOMPARE(lines, expected);
        QVERIFY(runs.size() >= 3);
        const Run& first = runs[1];               // after the white margin
        const Run& last = runs[runs.size() - 2];  // before it
        QCOMPARE(first.colour, qRgb(0, 0, 128));
        QCOMPARE(last.colour, qRgb(0, 0, 128));
        QCOMPARE(first.length, last.length);
        QVERIFY(first.length >= 4 && first.length <= 5);  // three logical pixels
        // They cover the outer border lines: the first cell's fill begins
        // right after the left (top) one, the right (bottom) one is the
        // last cell's own border line.
        QCOMPARE(first.start + first.length, device(edge) + 1);
        QCOMPARE(last.start, device(edge + n * s));
    }
    // The blue digits of the given at (1, 2), drawn at device size.
    const QRect cell(device(geo.Left) + 3, device(geo.Top + s) + 3, device(s) - 6, device(s) - 6);
    const QRect ink = InkBounds(image, cell, qRgb(240, 240, 240));
    QVERIFY(ink.width() > 10 && ink.height() > 20);
    QVERIFY2(!RepeatsEveryThirdLine(image, ink, true), "the digits' columns repeat: a stretched image");
    QVERIFY2(!RepeatsEveryThirdLine(image, ink, false), "the digits' rows repeat: a stretched image");
}

void WindowScaleTest::pressesMapInLogicalPixels()
{
    auto w = ShownWindow();
    LoadSnake(*w, 7);
    w->PBox1Paint();
    QCOMPARE(w->View().CellSize, 85);
    // Cell (x, y) covers x 30 + 85 (x - 1) to 30 + 85 x - 1 and y 29 + 85 (y - 1)
    // to 29 + 85 y - 1 in logical pixels, at any scale.
    const std::pair<QPoint, QPoint> presses[] = {{{199, 198}, {2, 2}}, {{200, 199}, {3, 3}}, {{500, 500}, {6, 6}}};
    for (const auto& [at, cell] : presses) {
        const BoardArray before = w->Game().Board;
        QTest::mouseClick(w->PBox1, Qt::LeftButton, {}, at);
        BoardArray expected = before;
        expected[cell.x()][cell.y()] = w->Game().Board[cell.x()][cell.y()];
        QVERIFY2(w->Game().Board[cell.x()][cell.y()] != 0 && w->Game().Board == expected,
                 qPrintable(QStringLiteral("press at %1,%2").arg(at.x()).arg(at.y())));
    }
    // Between logical pixels, as presses arrive at this scale: the press
    // belongs to the pixel it lies in. A right press at 114.9 clears
    // (1, 1), not its neighbour (2, 1) at 115 (neither a given here, since
    // no press clears a given).
    w->Game().Givens[1][1] = 0;
    w->Game().Givens[2][1] = 0;
    const QPointF between(114.9, 40.4);
    QMouseEvent press(QEvent::MouseButtonPress, between, w->PBox1->mapToGlobal(between), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(w->PBox1, &press);
    QCOMPARE(w->Game().Board[1][1], 0);
    QVERIFY(w->Game().Board[2][1] != 0);
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Scale));
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    WindowScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_scale_test.moc"
