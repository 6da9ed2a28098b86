#pragma once
// Fixture of the business areas' service and window tests: a fresh test
// database with the program-wide data module wired to it (login TESTER),
// scripted message boxes, recorded problem reports, and readable QString
// values in failure messages. Tests that print take the print environment
// of output/testing (druckumgebung.h, druckfenstertest.h) beside it.
#include <QString>
#include <QVariant>
#include <ostream>

#include "core/data/testing/dataglobaltest.h"

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace mv::testing {

class StammdatenTest : public DataGlobalFixture {
protected:
    StammdatenTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}

    // the number of rows a count statement gives
    int anzahl(const QString& sql) { return scalar(sql).toInt(); }
    // the texts of the problem reports shown so far ("routine: message")
    QStringList berichtTexte() const
    {
        QStringList t;
        for (const FehlerBericht& b : berichte())
            t << b.routine + QStringLiteral(": ") + b.meldung + QLatin1Char(' ') + b.fehler;
        return t;
    }
};

} // namespace mv::testing
