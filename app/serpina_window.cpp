#include "app/serpina_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include "app/board_painter.h"
#include "app/rules_text.h"
#include "board/board_picture.h"
#include "board/player_input.h"
#include "board/solved_test.h"
#include "puzzle/clock_random.h"
#include "puzzle/new_game.h"

namespace {

const QColor PanelGrey(240, 240, 240);

QWidget* Panel(QWidget* parent, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

bool IsPlainEnter(const QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return enter && modifiers == Qt::NoModifier;
}

MouseButton ToButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}

}  // namespace

Tfserpina::Tfserpina(std::unique_ptr<RandomSource> random)
    : random_(random ? std::move(random) : std::make_unique<ClockRandom>())
{
    setObjectName(QStringLiteral("fserpina"));
    setWindowTitle(QStringLiteral("Serpina"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/serpina-%1.png").arg(size), QSize(size, size));
    }
    setWindowIcon(icon);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    setFont(font);

    Panel2 = Panel(this, Qt::white);
    Panel1 = Panel(Panel2, Qt::white);
    Panel3 = Panel(Panel1, PanelGrey);
    PBox1 = new PaintBox(Panel1);

    Button2 = new QPushButton(QStringLiteral("Neues Spiel"), Panel3);
    Button2->setGeometry(40, 24, 113, 25);

    Memo1 = new RulesEdit(Panel3);
    Memo1->setGeometry(8, 64, 177, 449);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, PanelGrey);
    memoPalette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(RulesText().join(QLatin1Char('\n')));
    Memo1->installEventFilter(this);

    ListBox2 = new QListWidget(Panel3);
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

    // A menu that is never shown; its items exist for their shortcuts.
    MM1 = new QMenuBar(this);
    MM1->setVisible(false);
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
    connect(CB1, &QCheckBox::clicked, this, [this] { PBox1Paint(); });
    connect(D1, &QPushButton::clicked, this, &Tfserpina::D1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfserpina::Button2Click);
    PBox1->OnPlatformPaint = [this] { PlatformPaint(); };
    PBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PBox1MouseDown(b, x, y); };

    rows_ = std::make_unique<ListBoxRows>(ListBox2);
    generator_ = std::make_unique<PathGenerator>(*random_, *rows_);
    generator_->ProcessMessages = [] { QApplication::processEvents(); };

    quietTimer_.setSingleShot(true);
    quietTimer_.setInterval(300);
    connect(&quietTimer_, &QTimer::timeout, this, [this] { quietAfterBox_ = false; });

    setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);
    LayoutPanels();
}

Tfserpina::~Tfserpina() = default;

void Tfserpina::LayoutPanels()
{
    Panel2->setGeometry(rect());
    Panel1->setGeometry(Panel2->rect());
    Panel3->setGeometry(0, 0, SidePanelWidth, Panel1->height());
    PBox1->setGeometry(SidePanelWidth, 0, std::max(0, Panel1->width() - SidePanelWidth),
                       Panel1->height());
}

void Tfserpina::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutPanels();
}

void Tfserpina::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfserpina::FormShow()
{
    boards_.BoardSize = 7;
    random_->Randomize();
    boards_.Busy = false;
    Button2Click();
}

void Tfserpina::closeEvent(QCloseEvent* event)
{
    // A search still running would only delay the end of the program.
    if (boards_.Busy) {
        generator_->Cancel();
    }
    QWidget::closeEvent(event);
}

void Tfserpina::CloseClick()
{
    close();
}

bool Tfserpina::eventFilter(QObject* watched, QEvent* event)
{
    // The rules text would take Enter for a new line before the window's
    // shortcuts see it; Enter must do nothing anywhere.
    if (watched == Memo1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        if (IsPlainEnter(static_cast<QKeyEvent*>(event))) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->ignore();  // let the window's Enter shortcut have it
                return false;
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfserpina::Button2Click()
{
    if (!NewGame(boards_, *generator_, *random_, *rows_)) {
        return;
    }
    PBox1Paint();
}

QImage Tfserpina::ComposeBoard()
{
    boards_.ShowCorrect = CB1->isChecked();
    const BoardPicture picture = DescribeBoard(boards_, PBox1->width(), PBox1->height());
    boards_.CellSize = picture.Geometry.CellSize;
    boards_.FontSize = picture.Geometry.FontSize;
    if (PBox1->width() <= 0 || PBox1->height() <= 0) {
        return {};
    }
    return PaintBoard(picture, PBox1->width(), PBox1->height());
}

void Tfserpina::PBox1Paint()
{
    PBox1->Show(ComposeBoard());
    TestSolved();
}

// A repaint the platform asked for: compose and, if the board is solved,
// congratulate once the paint is over, never inside it.
void Tfserpina::PlatformPaint()
{
    PBox1->SetImage(ComposeBoard());
    if (box_ == nullptr && !quietAfterBox_ && !deferredTest_ &&
        IsSolved(boards_.Board, boards_.BoardSize)) {
        deferredTest_ = true;
        QTimer::singleShot(0, this, [this] {
            deferredTest_ = false;
            if (!quietAfterBox_) {
                TestSolved();
            }
        });
    }
}

void Tfserpina::TestSolved()
{
    if (box_ == nullptr && IsSolved(boards_.Board, boards_.BoardSize)) {
        ShowCongratulation();
    }
}

void Tfserpina::ShowCongratulation()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Serpina"),
                    QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"), QMessageBox::Ok,
                    this);
    box_ = &box;
    ++congratulations_;
    box.exec();
    box_ = nullptr;
    quietAfterBox_ = true;
    quietTimer_.start();
}

void Tfserpina::PBox1MouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
        return;
    }
    PressBoard(boards_, ToButton(button), X, Y, PBox1->width(), PBox1->height());
    PBox1Paint();
}

void Tfserpina::D1Click()
{
    GiveHint(boards_, *random_);
    PBox1Paint();
}
