#pragma once
// Fixture of the planning tests: a fresh test database with the data module,
// a clock the test sets, and the pieces of an order position with its
// parts tree, work centres and operations (order 900, position 1).
#include <QDate>
#include <QDateTime>

#include "core/data/testing/stammdatentest.h"

namespace mv::testing {

class PlanungTest : public StammdatenTest {
protected:
    static constexpr int kAuftrag = 900;
    // a work centre for production planning: capacity hours a day, factor
    // (negative: empty), lead days
    void kostenstelle(int nr, const char* bez, double stunden, double faktor, int vorlauf)
    {
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAZITAET, KAPAFAKTOR, VORLAUFTAGE, "
                            "FREMDKOST, FERTPLANRELEVANT) values (%1, '%2', %3, %4, %5, 'N', 'J')")
                 .arg(nr)
                 .arg(QString::fromUtf8(bez))
                 .arg(stunden)
                 .arg(faktor < 0 ? QStringLiteral("null") : QString::number(faktor))
                 .arg(vorlauf));
    }
    void artikel(const char* nr)
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('%1', '%1')").arg(QLatin1String(nr)));
    }
    // the order position with its internal date and the root of its tree
    void position(int aufpos, const QDate& intern, int wurzel, const char* teil)
    {
        artikel(teil);
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR, BMENGE, PREISART, INTERNERTERMIN, "
                            "TERMIN, TEILEID) values (%1, %2, %3, '%4', 1, 'A', '%5', '%5', %6)")
                 .arg(kAuftrag * 100 + aufpos)
                 .arg(kAuftrag)
                 .arg(aufpos)
                 .arg(QLatin1String(teil))
                 .arg(intern.toString(Qt::ISODate))
                 .arg(wurzel));
        knoten(wurzel, 0, teil, aufpos);
    }
    void knoten(int nr, int ober, const char* teil, int aufpos = 1)
    {
        if (ober != 0)
            artikel(teil);
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "BEDARF, FERTIGUNGSMENGE, STPOS) values (%1, %2, %3, %4, '%5', 'A', 1, 1, 1, %1)")
                 .arg(nr)
                 .arg(ober == 0 ? QString::number(kAuftrag) : QStringLiteral("null"))
                 .arg(ober == 0 ? QString::number(aufpos) : QStringLiteral("null"))
                 .arg(ober)
                 .arg(QLatin1String(teil)));
    }
    // an open operation; a valid start is stored with it
    void arbeitsgang(int nr, int teileId, int agpos, int kostst, double minuten, const QDateTime& start = {})
    {
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, STARTTERMIN, ERLEDIGT) "
                            "values (%1, %2, %3, %4, 0, %5, %6, 'N')")
                 .arg(nr)
                 .arg(teileId)
                 .arg(agpos)
                 .arg(kostst)
                 .arg(minuten)
                 .arg(start.isValid() ? QStringLiteral("'%1'").arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                      : QStringLiteral("null")));
    }
    QDateTime datum(const QString& sql) { return scalar(sql).toDateTime(); }
};

} // namespace mv::testing
