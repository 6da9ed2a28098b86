#pragma once
// For the tests of a terminal's calendar correction: the automatic
// operating states switched on for another workstation (none monitored
// here), and the statements of a work centre's shift and of a calendar the
// database refuses to change ("Kalender gesperrt").
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "schema/testing/testdatabase.h"
#include "shopfloor/daten/autobetriebszustand.h"

namespace mv::testing {

// the module of the automatic operating states, on; nullptr when its
// settings file cannot be written
inline std::unique_ptr<T_dataAutoBetriebszustand> automatikEingeschaltet()
{
    const QString ini = ownTestDir() + QStringLiteral("/Haupt.ini");
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    f.write("[AUTO_UBWACH_BETRART]\r\nEXIST=1\r\nComputerName=EIN-ANDERER-RECHNER\r\n");
    f.close();
    auto automatik = std::make_unique<T_dataAutoBetriebszustand>();
    automatik->Ini_Pfad = ini;
    automatik->_Einstellungen_Lesen();
    return automatik;
}

// the work centre's shift of eight hours from `Beginn` in the row of `Tag`,
// and a trigger that refuses every change of a calendar row
inline QStringList schichtMitGesperrtemKalender(int Kostenstelle, const QDate& Tag, const QDateTime& Beginn)
{
    const auto zeit = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    return {QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, DATUMZEITVON, DATUMZEITBIS, STUNDEN) "
                           "values (gen_id(GEN_KOSTKALENDER, 1), %1, '%2', '%3', '%4', 8)")
                .arg(Kostenstelle)
                .arg(Tag.toString(Qt::ISODate), zeit(Beginn), zeit(Beginn.addSecs(8 * 3600))),
            QStringLiteral("create exception E_TEST 'Kalender gesperrt'"),
            QStringLiteral("create trigger KOSTKALENDER_TEST for KOSTKALENDER before update as begin exception "
                           "E_TEST; end")};
}

} // namespace mv::testing
