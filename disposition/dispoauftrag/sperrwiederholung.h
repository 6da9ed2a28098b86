#pragma once
// Work that begins by locking a row runs again while another connection
// holds the lock ("nowait" transactions report the conflict at once): the
// second window opening the same position waits for the first one's tree
// instead of failing. Up to 20 seconds, then the conflict reaches the caller.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include "platform/db/error.h"

template <class Arbeit>
auto _Bei_Sperre_Wiederholen(Arbeit&& arbeit) -> decltype(arbeit())
{
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            return arbeit();
        } catch (const mv::db::Error& e) {
            if (!e.isLockConflict() || uhr.elapsed() > 20000)
                throw;
            QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
        }
    }
}
