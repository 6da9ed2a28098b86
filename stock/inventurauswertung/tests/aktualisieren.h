#pragma once
// "Aktualisieren" of a stocktaking evaluation page and the wait panel's
// timer that runs the evaluation.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include "stock/inventurauswertung/finventurauswertung.h"

inline void aktualisieren(TInventurAuswertungSeite* s)
{
    s->btn_Aktualisieren->click();
    QElapsedTimer uhr;
    uhr.start();
    while (s->Laden->Wartet() && uhr.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
