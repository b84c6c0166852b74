// Program entry: one window, the platform's message loop, nothing else.
#include <QApplication>
#include <QFont>
#include <QScreen>
#include <cstdio>

#include "app/qt_translations.h"
#include "app/serpina_window.h"
#include "app/start_arguments.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Serpina"));
    QApplication::setApplicationDisplayName(QStringLiteral("Serpina"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.serpina.Serpina"));
    InstallQtTranslations(application);
    // Verdana is rarely installed outside Windows; DejaVu Sans is its
    // closest common stand-in, and a bitmap fallback would look broken.
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));

    // Qt has taken its own options; a bad code ends the program before any
    // window opens.
    const StartArguments start = ReadStartArguments(QCoreApplication::arguments().mid(1));
    if (start.What != StartArguments::Outcome::Play) {
        const bool help = start.What == StartArguments::Outcome::Help;
        std::fputs(start.Message.toLocal8Bit().constData(), help ? stdout : stderr);
        return help ? 0 : 2;
    }

    Tfserpina fserpina;
    fserpina.StartWith(start.Code, start.Daily);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        fserpina.move(area.x() + (area.width() - fserpina.width()) / 2,
                      area.y() + (area.height() - fserpina.height()) / 2);
    }
    fserpina.show();
    return application.exec();
}
