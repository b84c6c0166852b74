#pragma once

#include <QMessageBox>

// The game's one message: modal, titled with the application's name, a
// single "OK" that Enter and Esc press too, and centred on the screen that
// shows the window, wherever the window stands.
class CongratulationBox : public QMessageBox {
    Q_OBJECT
public:
    explicit CongratulationBox(QWidget* window);

protected:
    void showEvent(QShowEvent* event) override;
};
