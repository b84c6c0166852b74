// The yardstick for the game's start: an empty Qt window of the game's size
// that does nothing but show itself.
#include <QApplication>
#include <QWidget>

#include "app/serpina_window.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(Tfserpina::ClientWidth, Tfserpina::ClientHeight);
    window.show();
    return application.exec();
}
