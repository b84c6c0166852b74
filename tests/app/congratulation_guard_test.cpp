// The congratulation guard's states, step by step: never a second box while
// one is open, no box from the paints the box causes while it settles, a
// deferred congratulation dropped when a box opened meanwhile, and a box
// again once the box's own repaints are over.

#include <QTest>

#include "app/congratulation_guard.h"

using State = CongratulationGuard::State;

class CongratulationGuardTest : public QObject {
    Q_OBJECT
private slots:
    void steps();
    void settlesBackToIdle();
    void aNewBoxRestartsTheSettling();
};

void CongratulationGuardTest::steps()
{
    enum class Step { Paint, Due, Open, Close };
    struct Case {
        Step step;
        bool answer;  // of deferAfterPaint or takeDeferred; mayOpen before Open
        State after;
    };
    // A paint of a solved board defers the box once; a direct cause opens one
    // meanwhile, so the deferred one is dropped; while the box is open and
    // settling, paints defer nothing.
    const Case cases[] = {
        {Step::Paint, true, State::Pending},   {Step::Paint, false, State::Pending},
        {Step::Due, true, State::Idle},        {Step::Due, false, State::Idle},
        {Step::Paint, true, State::Pending},   {Step::Open, true, State::Open},
        {Step::Paint, false, State::Open},     {Step::Open, false, State::Open},
        {Step::Close, true, State::Settling},  {Step::Due, false, State::Settling},
        {Step::Paint, false, State::Settling}, {Step::Open, true, State::Open},
    };
    CongratulationGuard guard;
    int i = 0;
    for (const Case& c : cases) {
        bool answer = true;
        switch (c.step) {
        case Step::Paint: answer = guard.deferAfterPaint(); break;
        case Step::Due: answer = guard.takeDeferred(); break;
        case Step::Open:
            answer = guard.mayOpen();
            if (answer) {
                guard.opened();
            }
            break;
        case Step::Close: guard.closed(); break;
        }
        QVERIFY2(answer == c.answer, qPrintable(QStringLiteral("step %1").arg(i)));
        QVERIFY2(guard.state() == c.after, qPrintable(QStringLiteral("state after step %1").arg(i)));
        ++i;
    }
}

void CongratulationGuardTest::settlesBackToIdle()
{
    CongratulationGuard guard;
    guard.opened();
    guard.closed();
    QVERIFY(!guard.deferAfterPaint());
    QTRY_COMPARE_WITH_TIMEOUT(guard.state(), State::Idle, CongratulationGuard::SettleTime * 10);
    QVERIFY(guard.deferAfterPaint());
}

// The settling of a box that closed earlier never ends a box opened since,
// nor the settling after it.
void CongratulationGuardTest::aNewBoxRestartsTheSettling()
{
    CongratulationGuard guard;
    guard.opened();
    guard.closed();
    guard.opened();
    QTest::qWait(CongratulationGuard::SettleTime * 2);
    QCOMPARE(guard.state(), State::Open);
    guard.closed();
    QCOMPARE(guard.state(), State::Settling);
    QTRY_COMPARE_WITH_TIMEOUT(guard.state(), State::Idle, CongratulationGuard::SettleTime * 10);
}

QTEST_GUILESS_MAIN(CongratulationGuardTest)
#include "congratulation_guard_test.moc"
