/*
 * Replaces or deletes the KOSTKALENDER rows of the picked cost centres. Both public methods take
 * the same path: pruefen refuses bad input before the database is touched, a guard then covers the
 * work on m_ta, and festschreiben is the last step inside the try. Assigning first reads the
 * model, its periods and the factors into memory and then runs three prepared statements day by
 * day. Exceptions derived from std::exception end as a Fehler result and do not reach the caller.
 */
#include "partners/kalender/kostkalenderdienst.h"

#include <QTime>
#include <QVector>
#include <map>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "partners/kalender/kalenderregeln.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// wochtag is stored trimmed and in upper case, because it is compared exactly with the key from
// _Wochtag_Schluessel.
struct Periode {
    QString wochtag;
    QTime von;
    QTime bis;
};

} // namespace

// m_ta is the transaction in use in either case; m_eigene is set only when the service created it
// and so marks what the destructor must delete. A transaction passed in has to outlive the
// service.
TKostKalenderDienst::TKostKalenderDienst(mv::db::Transaction* Transaktion) : m_ta(Transaktion)
{
    if (!m_ta) {
        m_eigene = neueTransaktion(nullptr, QStringLiteral("ta_KostKalender"));
        m_ta = m_eigene;
    }
}

TKostKalenderDienst::~TKostKalenderDienst()
{
    // A transaction of the caller is left as it is.
    if (m_eigene) {
        transaktionZuruecknehmen(m_eigene);
        delete m_eigene;
    }
}

// The range is checked first, so its message wins when both inputs are wrong. Von equal to Bis is
// valid and means one day.
TErgebnis<> TKostKalenderDienst::pruefen(const QList<int>& KostenSt, const QDate& Von, const QDate& Bis)
{
    if (!Von.isValid() || !Bis.isValid() || Von > Bis)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Datumsbereich ist fehlerhaft angegeben."));
    if (KostenSt.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie die gewünschten Kostenstellen!"));
    return {};
}

TErgebnis<int> TKostKalenderDienst::_Zeiten_Zuweisen(const QList<int>& KostenSt, int ZeitmodellNr, const QDate& Von,
                                           const QDate& Bis)
{
    if (auto r = pruefen(KostenSt, Von, Bis); !r)
        return r;
    int angelegt = 0;
    try {
        gebunden(m_ta);
        // The guard lives to the end of the try block, so the early return for an unknown model
        // and any exception leave it without festschreiben.
        TransaktionsWaechter ta(m_ta);
        // the model's mark and its periods in start order
        const QVariant kz = wert(m_ta, QStringLiteral("select KZ from KOSTZEITMODELLE where NUMMER = :NR"),
                                 {{QStringLiteral("NR"), ZeitmodellNr}});
        // The count alone decides whether the model exists. The mark cannot serve for that, since
        // it is passed on as read, null included. The check stands before the first delete, so an
        // unknown model costs no rows.
        if (wert(m_ta, QStringLiteral("select count(*) from KOSTZEITMODELLE where NUMMER = :NR"),
                 {{QStringLiteral("NR"), ZeitmodellNr}})
                .toInt()
            == 0) {
            return TErgebnis<>::Abgelehnt(QStringLiteral("Das Zeitmodell ") + QString::number(ZeitmodellNr)
                                          + QStringLiteral(" existiert nicht."));
        }
        // Read once and kept in memory, as each day of the range goes through the same list. A
        // model without periods leaves it empty, and the assignment then only deletes.
        QVector<Periode> perioden;
        {
            auto q = abfrage(m_ta,
                             QStringLiteral("select WOCHTAG, ARBZEITVON, ARBZEITBIS from KOSTZEITMODELLTAGE "
                                            "where ZEITMODELLNR = :NR order by ARBZEITVON, NUMMER"),
                             {{QStringLiteral("NR"), ZeitmodellNr}});
            q->open();
            for (; !q->eof(); q->next())
                perioden.append({q->field(0).asString().trimmed().toUpper(), q->field(1).asTime(),
                                 q->field(2).asTime()});
            q->close();
        }
        // the default factor of each cost centre
        std::map<int, double> faktor;
        // One read per centre instead of one per row. The map holds a repeated centre once, but
        // the insert loop below runs over KostenSt itself, so a centre listed twice gets each
        // period twice.
        for (int kst : KostenSt)
            faktor[kst] = wert(m_ta, QStringLiteral("select KAPAFAKTOR from PLAN_GET_KST_KAPAFAKTOR(:KST)"),
                               {{QStringLiteral("KST"), kst}})
                              .toDouble();

        auto loeschen = abfrage(m_ta, QStringLiteral("delete from kostkalender K where K.kostenstnr =:KOSTENSTNR "
                                                     "and K.datum =:DATUM"));
        // Prepared once before the loops; inside them only the parameter values change.
        loeschen->prepare();
        auto nummer = prozedur(m_ta, QStringLiteral("KOSTKALENDER_NEXTNUMMER"));
        nummer->prepare();
        auto anlegen = abfrage(
            m_ta, QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, WOCHTAG, DATUMZEITVON, "
                                 "DATUMZEITBIS, ZEITMODELLNR, KZ, KW, STUNDEN, KAPAFAKTOR) values (:NUMMER, "
                                 ":KOSTENSTNR, :DATUM, :WOCHTAG, :DATUMZEITVON, :DATUMZEITBIS, :ZEITMODELLNR, :KZ, "
                                 ":KW, :STUNDEN, :KAPAFAKTOR)"));
        anlegen->prepare();

        // Both ends count: 1 to 14 July is 13 days apart and gives 14.
        const int tage = int(Von.daysTo(Bis)) + 1;
        int tagNr = 0;
        for (QDate d = Von; d <= Bis; d = d.addDays(1)) {
            // The old rows go first, and on every day of the range, also on those for which the
            // model has no period. Deleting after the inserts would remove the new rows.
            for (int kst : KostenSt) {
                loeschen->paramByName(QStringLiteral("KOSTENSTNR")).setAsInteger(kst);
                loeschen->paramByName(QStringLiteral("DATUM")).setAsDate(d);
                loeschen->execSql();
            }
            const QString schluessel = _Wochtag_Schluessel(d);
            const int kw = _Kalenderwoche(d);
            // The list is in start order and each row takes the next number, so a centre's numbers
            // for a day follow the start times: 06:00 before 14:00.
            for (const Periode& p : perioden) {
                if (p.wochtag != schluessel)
                    continue;
                for (int kst : KostenSt) {
                    // Each row needs a number of its own, so the procedure runs once per insert
                    // and its NEXT_ID is read right after.
                    nummer->execProc();
                    anlegen->paramByName(QStringLiteral("NUMMER"))
                        .setAsInteger(nummer->paramByName(QStringLiteral("NEXT_ID")).asInteger());
                    anlegen->paramByName(QStringLiteral("KOSTENSTNR")).setAsInteger(kst);
                    anlegen->paramByName(QStringLiteral("DATUM")).setAsDate(d);
                    anlegen->paramByName(QStringLiteral("WOCHTAG")).setAsString(schluessel);
                    anlegen->paramByName(QStringLiteral("DATUMZEITVON")).setAsDateTime(QDateTime(d, p.von));
                    // Only the end moves past midnight. 22:00 to 06:00 on 7 July ends on 8 July,
                    // yet DATUM stays 7 July, so the row is found and replaced under the day it
                    // starts.
                    anlegen->paramByName(QStringLiteral("DATUMZEITBIS")).setAsDateTime(_Periode_Ende(d, p.von, p.bis));
                    anlegen->paramByName(QStringLiteral("ZEITMODELLNR")).setAsInteger(ZeitmodellNr);
                    anlegen->paramByName(QStringLiteral("KZ")).setValue(kz);
                    anlegen->paramByName(QStringLiteral("KW")).setAsInteger(kw);
                    anlegen->paramByName(QStringLiteral("STUNDEN")).setAsDouble(_Periode_Stunden(p.von, p.bis));
                    anlegen->paramByName(QStringLiteral("KAPAFAKTOR")).setAsDouble(faktor[kst]);
                    anlegen->execSql();
                    ++angelegt;
                }
            }
            // Reported when the day's rows are written but before the commit. An exception thrown
            // by the callback undoes the whole assignment, as a database error would.
            if (Fortschritt)
                Fortschritt(++tagNr, tage);
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The result carries the fixed text for the user together with the exception's details.
        return TErgebnis<>::Fehler(QStringLiteral("Zuweisen der Zeiten an Kostenstellen nicht möglich."), e);
    }
    return angelegt;
}

TErgebnis<int> TKostKalenderDienst::_Zeiten_Entfernen(const QList<int>& KostenSt, const QDate& Von, const QDate& Bis)
{
    if (auto r = pruefen(KostenSt, Von, Bis); !r)
        return r;
    int geloescht = 0;
    try {
        gebunden(m_ta);
        TransaktionsWaechter ta(m_ta);
        // One delete per centre covers the whole range, both ends included. The counts are added
        // up; a centre listed twice adds nothing the second time because its rows are already
        // gone.
        for (int kst : KostenSt)
            geloescht += ausfuehren(m_ta,
                                    QStringLiteral("delete from KOSTKALENDER where KOSTENSTNR = :KST and DATUM >= :VON "
                                                   "and DATUM <= :BIS"),
                                    {{QStringLiteral("KST"), kst},
                                     {QStringLiteral("VON"), Von},
                                     {QStringLiteral("BIS"), Bis}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Löschen der Zeiten der Kostenstellen nicht möglich."), e);
    }
    return geloescht;
}
