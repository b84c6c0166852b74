// Pasting into the rules text on a real X server (the xcb platform; the
// offscreen platform always has a clipboard of its own and never shows the
// fault). With no owner, X11 hands out clipboard data without a single
// format, which Qt 6.4's text control cannot take; with an owner the text
// must arrive as before. Owners are xclip processes holding a known text.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <memory>

#include "app/rules_edit.h"
#include "app/rules_text.h"
#include "app/serpina_window.h"
#include "puzzle/clock_random.h"

namespace {

const QString Pasted = QStringLiteral("Probe-4711");

QClipboard::Mode ModeOf(const QString& selection)
{
    return selection == QLatin1String("primary") ? QClipboard::Selection : QClipboard::Clipboard;
}

bool HasOwner(QClipboard::Mode mode)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data != nullptr && !data->formats().isEmpty();
}

// An xclip process owning one selection ("primary" or "clipboard") with the
// known text while it lives; once it is gone the selection has no owner.
class SelectionOwner {
public:
    explicit SelectionOwner(const QString& selection) : mode_(ModeOf(selection))
    {
        xclip_.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), selection, QStringLiteral("-quiet")});
        xclip_.write(Pasted.toUtf8());
        xclip_.closeWriteChannel();
    }
    ~SelectionOwner()
    {
        xclip_.kill();
        xclip_.waitForFinished();
    }
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    bool Owns() const { return QGuiApplication::clipboard()->text(mode_) == Pasted; }

private:
    QClipboard::Mode mode_;
    QProcess xclip_;
};

}  // namespace

class RulesPasteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void paste_data();
    void paste();

private:
    std::unique_ptr<Tfserpina> window_;
};

void RulesPasteTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    window_ = std::make_unique<Tfserpina>(std::make_unique<ClockRandom>(3));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void RulesPasteTest::init()
{
    window_->Memo1->setPlainText(RulesText().join(QLatin1Char('\n')));
    window_->activateWindow();
    window_->Memo1->setFocus();
}

void RulesPasteTest::cleanupTestCase()
{
    window_.reset();
}

void RulesPasteTest::paste_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("owned");  // the selection an xclip owns, or "none"
    QTest::addColumn<bool>("inserted");

    // Middle click reads the primary selection; the keys read the clipboard.
    // One row a case.
    // clang-format off
    QTest::newRow("middle click, no owner") << "middle" << "none" << false;
    QTest::newRow("Ctrl+V, no owner") << "ctrl+v" << "none" << false;
    QTest::newRow("Shift+Insert, no owner") << "shift+insert" << "none" << false;
    QTest::newRow("middle click, only the clipboard owned") << "middle" << "clipboard" << false;
    QTest::newRow("Ctrl+V, only the primary selection owned") << "ctrl+v" << "primary" << false;
    QTest::newRow("middle click, primary owned") << "middle" << "primary" << true;
    QTest::newRow("Ctrl+V, clipboard owned") << "ctrl+v" << "clipboard" << true;
    QTest::newRow("Shift+Insert, clipboard owned") << "shift+insert" << "clipboard" << true;
    // clang-format on
}

void RulesPasteTest::paste()
{
    QFETCH(QString, trigger);
    QFETCH(QString, owned);
    QFETCH(bool, inserted);

    std::unique_ptr<SelectionOwner> owner;
    if (owned != QLatin1String("none")) {
        owner = std::make_unique<SelectionOwner>(owned);
        QTRY_VERIFY_WITH_TIMEOUT(owner->Owns(), 10000);
    }
    // Owners of earlier rows are gone: the unowned selections are really empty.
    for (const char* selection : {"primary", "clipboard"}) {
        if (owned != QLatin1String(selection)) {
            QTRY_VERIFY_WITH_TIMEOUT(!HasOwner(ModeOf(QLatin1String(selection))), 10000);
        }
    }

    RulesEdit* memo = window_->Memo1;
    const QString before = memo->toPlainText();
    if (trigger == QLatin1String("middle")) {
        QTest::mouseClick(memo->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(30, 8));
    } else if (trigger == QLatin1String("ctrl+v")) {
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCoreApplication::processEvents();

    QVERIFY(window_->isVisible());
    QString after = memo->toPlainText();
    if (inserted) {
        const qsizetype at = after.indexOf(Pasted);
        QVERIFY2(at >= 0, "the owner's text was not pasted");
        after.remove(at, Pasted.size());
    }
    QCOMPARE(after, before);
}

QTEST_MAIN(RulesPasteTest)
#include "rules_paste_test.moc"
