#pragma once

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/list_box_rows.h"
#include "app/paint_box.h"
#include "app/rules_edit.h"
#include "board/game_boards.h"
#include "puzzle/path_generator.h"
#include "board/random_source.h"

class QMessageBox;

// The one window of the game: a side panel with "Neues Spiel", the rules,
// "Hilfe geben" and "korrekte Einträge", and the board to its right.
// It only turns events into calls of the game's logic and state into pixels.
class Tfserpina : public QWidget {
    Q_OBJECT
public:
    // The random source serves the generator, the new game and the hints.
    explicit Tfserpina(std::unique_ptr<RandomSource> random = nullptr);
    ~Tfserpina() override;

    // Controls, in the layout's order.
    QWidget* Panel2;
    QWidget* Panel1;
    QWidget* Panel3;
    PaintBox* PBox1;
    RulesEdit* Memo1;
    QPushButton* D1;
    QMenuBar* MM1;
    QMenu* M2;
    QAction* M1;
    QAction* M3;
    QCheckBox* CB1;
    QListWidget* ListBox2;
    QPushButton* Button2;

    // Handlers, callable directly as the controls call them.
    void CloseClick();
    void PBox1Paint();
    void PBox1MouseDown(Qt::MouseButton button, int X, int Y);
    void D1Click();
    void Button2Click();
    void FormShow();

    GameBoards& Boards() { return boards_; }
    PathGenerator& Generator() { return *generator_; }
    // The open congratulation, or null.
    QMessageBox* Congratulation() const { return box_; }
    int CongratulationsShown() const { return congratulations_; }

    static constexpr int ClientWidth = 848;
    static constexpr int ClientHeight = 663;
    static constexpr int SidePanelWidth = 193;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutPanels();
    QImage ComposeBoard();
    void PlatformPaint();
    void TestSolved();
    void ShowCongratulation();

    GameBoards boards_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<ListBoxRows> rows_;
    std::unique_ptr<PathGenerator> generator_;

    bool shown_ = false;
    QMessageBox* box_ = nullptr;
    int congratulations_ = 0;
    // Paints while the box is open, or that its closing causes, raise none.
    bool quietAfterBox_ = false;
    QTimer quietTimer_;
    bool deferredTest_ = false;
};
