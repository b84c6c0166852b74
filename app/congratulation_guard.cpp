/*
 * Keeps one state that decides whether a paint of a solved board leads to a congratulation.
 */
#include "app/congratulation_guard.h"

CongratulationGuard::CongratulationGuard()
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleTime);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (state_ == State::Settling) {
            state_ = State::Idle;
        }
    });
}

bool CongratulationGuard::deferAfterPaint()
{
    // Further paints while Pending get false too, so one deferral is outstanding at a time.
    if (state_ != State::Idle) {
        return false;
    }
    state_ = State::Pending;
    return true;
}

bool CongratulationGuard::takeDeferred()
{
    // If the box opened in the meantime, the state has left Pending and the late call yields
    // false.
    if (state_ != State::Pending) {
        return false;
    }
    state_ = State::Idle;
    return true;
}

void CongratulationGuard::opened()
{
    settle_.stop();
    state_ = State::Open;
}

void CongratulationGuard::closed()
{
    state_ = State::Settling;
    settle_.start();
}
