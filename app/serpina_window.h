#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "app/congratulation_guard.h"
#include "game/game_flow.h"

class ClockRandom;
class PaintBox;
class RulesEdit;
class QAction;
class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;

// The one window of the game: a side panel with "Neues Spiel", the rules,
// "Hilfe geben" and "korrekte Einträge", and the board to its right.
// It only turns events into calls of the game's flow and its picture into
// pixels, and opens the congratulation when the flow finds the board solved.
class Tfserpina : public QWidget {
    Q_OBJECT
public:
    // The random source serves the generator, the new game and the hints:
    // one seeded from the clock, or the given one.
    Tfserpina();
    explicit Tfserpina(std::unique_ptr<ClockRandom> random);
    ~Tfserpina() override;

    // Controls, in the layout's order.
    QWidget* Panel2;
    QWidget* Panel1;
    QWidget* Panel3;
    PaintBox* PBox1;
    RulesEdit* Memo1;
    QPushButton* D1;
    QMenu* MM1 = nullptr;  // the main menu, never shown
    QMenu* M2 = nullptr;
    QAction* M1;
    QAction* M3;
    QCheckBox* CB1;
    QListWidget* ListBox2;
    QPushButton* Button2;

    // The first game is the puzzle of this code, or today's puzzle, rather
    // than a random one; set before the window is first shown.
    void StartWith(const std::string& code, bool daily);

    // Handlers, callable directly as the controls call them.
    void CloseClick();
    void PBox1Paint();
    void PBox1MouseDown(Qt::MouseButton button, int X, int Y);
    void D1Click();
    void Button2Click();
    void FormShow();

    // The game on show, what the last paint worked out, and the generator,
    // for the window tests.
    GameBoards& Game() { return flow_->Game(); }
    const BoardView& View() const { return flow_->View(); }
    PathGenerator<ClockRandom>& Generator() { return flow_->Generator(); }
    bool Busy() const { return flow_->Busy(); }

    static constexpr int ClientWidth = 848;
    static constexpr int ClientHeight = 663;
    static constexpr int SidePanelWidth = 193;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayoutPanels();
    void FinishStart();
    void ComposeBoard();
    void BoardPainted();
    void TestSolved();

    std::unique_ptr<GameFlow> flow_;
    CongratulationGuard guard_;
    bool shown_ = false;
    std::string startCode_;
    bool startDaily_ = false;
};
