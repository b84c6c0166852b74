#include "app/serpina_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "app/board_accessible.h"
#include "app/board_painter.h"
#include "app/congratulation_box.h"
#include "app/hidden_list_box.h"
#include "app/list_box_rows.h"
#include "app/paint_box.h"
#include "app/rules_edit.h"
#include "board/board_picture.h"
#include "puzzle/clock_random.h"
#include "window_icon_pixels.h"  // made at build time from app/icons/

namespace {

QWidget* Panel(QWidget* parent, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

MouseButton ToButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Left;
    }
}

}  // namespace

Tfserpina::Tfserpina() : Tfserpina(std::make_unique<ClockRandom>())
{
}

Tfserpina::Tfserpina(std::unique_ptr<ClockRandom> random)
{
    setObjectName(QStringLiteral("fserpina"));
    setWindowTitle(QStringLiteral("Serpina"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    setFont(font);

    const QColor panelGrey = ToQColor(Colours::LightGrey);
    Panel2 = Panel(this, Qt::white);
    Panel1 = Panel(Panel2, Qt::white);
    Panel3 = Panel(Panel1, panelGrey);
    InstallBoardAccessibleFactory();
    PBox1 = new PaintBox(Panel1);
    PBox1->setAccessibleName(QStringLiteral("Spielfeld"));

    Button2 = new QPushButton(QStringLiteral("Neues Spiel"), Panel3);
    Button2->setGeometry(40, 24, 113, 25);

    Memo1 = new RulesEdit(Panel3);
    Memo1->setGeometry(8, 64, 177, 449);

    ListBox2 = new HiddenListBox(Panel3);
    ListBox2->setGeometry(56, 368, 121, 97);
    ListBox2->setVisible(false);
    ListBox2->setFocusPolicy(Qt::NoFocus);

    D1 = new QPushButton(QStringLiteral("Hilfe geben"), Panel3);
    D1->setGeometry(40, 516, 113, 25);

    CB1 = new QCheckBox(QStringLiteral("korrekte Einträge"), Panel3);
    CB1->setGeometry(24, 552, 137, 17);
    CB1->setChecked(false);

    setTabOrder(CB1, D1);
    setTabOrder(D1, Button2);

    // The main menu is never shown: its only entry is hidden, and its items
    // exist for their shortcuts, which the window holds so that they work
    // wherever the focus is. It is a menu tree without a menu bar: a bar
    // reads its style's icons as it is made, and the first image read makes
    // Qt load every image-format plugin, which the first frame does not need.
    MM1 = new QMenu(this);
    M2 = MM1->addMenu(QStringLiteral("Datei"));
    M2->menuAction()->setVisible(false);
    M1 = M2->addAction(QStringLiteral("Ende"));
    M1->setShortcut(QKeySequence(Qt::Key_Escape));
    M3 = M2->addAction(QStringLiteral("M"));
    M3->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    for (QAction* action : {M1, M3}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }

    connect(M1, &QAction::triggered, this, &Tfserpina::CloseClick);
    // Toggled rather than clicked: a screen reader's toggle action changes
    // the box without a click, and the board must follow it too.
    connect(CB1, &QCheckBox::toggled, this, &Tfserpina::PBox1Paint);
    connect(D1, &QPushButton::clicked, this, &Tfserpina::D1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfserpina::Button2Click);
    connect(PBox1, &PaintBox::pressed, this,
            [this](Qt::MouseButton button, QPoint at) { PBox1MouseDown(button, at.x(), at.y()); });
    connect(PBox1, &PaintBox::painted, this, &Tfserpina::BoardPainted);
    // The board is the last to paint in the first frame. The rest of the
    // start waits a display frame (60 Hz) more, so that it does not take the
    // processor from the window system while that puts the frame on screen.
    connect(
        PBox1, &PaintBox::painted, this,
        [this] {
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the slot object after the call
            QTimer::singleShot(16, this, &Tfserpina::FinishStart);
        },
        Qt::SingleShotConnection);

    flow_ = std::make_unique<GameFlow>(std::move(random), std::make_unique<ListBoxRows>(ListBox2));
    flow_->SetEventPump([] { QApplication::processEvents(); });

    setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);
    LayoutPanels();
}

Tfserpina::~Tfserpina() = default;

// What the first frame does not show: the window icon, six images to
// convert and hand to the window system. They are compiled in as pixels:
// reading an image file would load every image-format plugin.
void Tfserpina::FinishStart()
{
    QIcon icon;
    for (const WindowIconImage& image : WindowIconImages) {
        icon.addPixmap(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar*>(image.argb), image.size, image.size, QImage::Format_ARGB32)));
    }
    setWindowIcon(icon);
}

void Tfserpina::LayoutPanels()
{
    Panel2->setGeometry(rect());
    Panel1->setGeometry(Panel2->rect());
    Panel3->setGeometry(0, 0, SidePanelWidth, Panel1->height());
    PBox1->setGeometry(SidePanelWidth, 0, std::max(0, Panel1->width() - SidePanelWidth), Panel1->height());
}

void Tfserpina::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPanels();
    // The board is scaled to the new area before it is next on screen.
    if (shown_) {
        ComposeBoard();
    }
}

void Tfserpina::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // A screen of another scale needs the board drawn anew.
        if (QWindow* handle = windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, &Tfserpina::ComposeBoard);
        }
        FormShow();
    }
}

void Tfserpina::StartWith(const std::string& code, bool daily)
{
    startCode_ = code;
    startDaily_ = daily;
}

void Tfserpina::FormShow()
{
    bool loaded = false;
    if (startDaily_) {
        const QDate today = QDate::currentDate();
        loaded = flow_->FirstDailyGame(today.year(), today.month(), today.day());
    } else if (!startCode_.empty()) {
        loaded = flow_->LoadPuzzle(startCode_).empty();
    } else {
        loaded = flow_->FirstGame();
    }
    if (loaded) {
        PBox1Paint();
    }
}

void Tfserpina::closeEvent(QCloseEvent* event)
{
    // A search still running would only delay the end of the program.
    flow_->Cancel();
    QWidget::closeEvent(event);
}

void Tfserpina::CloseClick()
{
    close();
}

void Tfserpina::Button2Click()
{
    if (flow_->NewGame()) {
        PBox1Paint();
    }
}

// Draws the game on show for the drawing area's current size; presses map
// with the cell size worked out here.
void Tfserpina::ComposeBoard()
{
    flow_->ShowCorrect(CB1->isChecked());
    PBox1->setPicture(flow_->Picture(PBox1->width(), PBox1->height()));
}

void Tfserpina::PBox1Paint()
{
    ComposeBoard();
    TestSolved();
}

// Every finished paint reports here. The window's own causes have already
// tested the board (the box they opened keeps the guard from deferring), so
// this congratulates after the paints the platform asked for, once the
// paint is over.
void Tfserpina::BoardPainted()
{
    if (flow_->Solved() && guard_.deferAfterPaint()) {
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the slot object after the call
        QTimer::singleShot(0, this, [this] {
            if (guard_.takeDeferred()) {
                TestSolved();
            }
        });
    }
}

void Tfserpina::TestSolved()
{
    if (!guard_.mayOpen() || !flow_->Solved()) {
        return;
    }
    CongratulationBox box(this);
    guard_.opened();
    box.exec();
    guard_.closed();
}

void Tfserpina::PBox1MouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
        return;
    }
    flow_->Press(ToButton(button), X, Y, PBox1->width(), PBox1->height());
    PBox1Paint();
}

void Tfserpina::D1Click()
{
    flow_->Hint();
    PBox1Paint();
}
