// Qt's own texts follow the user's locale, the game's own stay German. Run
// once with a German and once with an English locale; SERPINA_TEST_LANGUAGE
// names the one the environment sets up, so the test cannot pass against
// the wrong one.

#include <QCheckBox>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>

#include "app/qt_translations.h"
#include "app/rules_text.h"
#include "window_fixture.h"

// Compares the edit field's context menu with the language of the run, and the window's own
// captions, rules and congratulation with fixed German texts. Both tests build a fresh window
// through ShownWindow and rely on main having installed Qt's translations beforehand. The
// congratulation is read by a BoxWatcher callback while the box is open and compared after it has
// closed.
class WindowLocaleTest : public QObject {
    Q_OBJECT
private slots:
    void contextMenuInTheUsersLanguage();
    void ownTextsStayGerman();
};

void WindowLocaleTest::contextMenuInTheUsersLanguage()
{
    const QString language = qEnvironmentVariable("SERPINA_TEST_LANGUAGE");
    // Any value but "de" selects the English list. With "fr" and a French locale the next check
    // would pass, and the comparison of the entries would fail.
    const QStringList expected = language == QLatin1String("de")
                                     ? QStringList{"Rückgängig", "Wiederherstellen", "Ausschneiden",   "Kopieren",
                                                   "Einfügen",   "Löschen",          "Alles auswählen"}
                                     : QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
    QCOMPARE(QLocale::languageToCode(QLocale().language()), language);

    auto w = ShownWindow();
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(w->Memo1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Drops the shortcut after the tab, then the mnemonic marker: "&Undo\tCtrl+Z" becomes
            // "Undo".
            entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
    }
    QCOMPARE(entries, expected);
}

void WindowLocaleTest::ownTextsStayGerman()
{
    auto w = ShownWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Serpina"));
    QCOMPARE(w->Button2->text(), QStringLiteral("Neues Spiel"));
    QCOMPARE(w->D1->text(), QStringLiteral("Hilfe geben"));
    QCOMPARE(w->CB1->text(), QStringLiteral("korrekte Einträge"));
    QCOMPARE(w->Memo1->toPlainText(), RulesText().join(QLatin1Char('\n')));
    LoadSnake(*w, 5);
    // Cells count from 1, so (0, 0) excepts none and the board is completely solved.
    FillAllBut(*w, 0, 0);
    QString title, text, button;
    // The texts are copied out here because the watcher clicks the box's OK button right after
    // this callback.
    BoxWatcher watcher(*w, [&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        button = box->buttons().value(0)->text();
    });
    w->PBox1Paint();
    QCOMPARE(watcher.shown, 1);
    QCOMPARE(title, QStringLiteral("Serpina"));
    QCOMPARE(text, QStringLiteral("Gratulation! Aufgabe wurde erfolgreich gelöst!"));
    QCOMPARE(button, QStringLiteral("OK"));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Has to come before the tests create their windows and menus, whose texts are looked up when
    // they are built.
    InstallQtTranslations(app);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    WindowLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_locale_test.moc"
