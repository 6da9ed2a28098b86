// The time booking service: time records of finished stretches of work
// with their costs and the done test of their operation.
#include "shopfloor/daten/datazeit.h"

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/fertigmengenbuchung.h"
#include "shopfloor/daten/zeithilfen.h"

#include <algorithm>

using namespace datenzugriff;
using namespace zeiterfassung;

namespace {

// Turns named values or typed bookings into ZEIT rows inside one transaction and hands failures
// back as TErgebnis. The public bookings wrap two shared row writers, zeilenSchreiben and
// kalenderSchreiben. Both check the values, claim the node, run the done test, fetch the rate and
// then write. A writer reports a refusal by throwing TErgebnisAbbruch. Changes of the service's
// own go through ta_Exec with the statements in m_buchung, while pure reads use ta_View. The
// variants named In_Transaktion bind fresh statements to the caller's transaction instead and
// leave its end to the caller.
QVariant wertVon(const QVariantMap& w, const char* name)
{
    return w.value(QLatin1String(name));
}

// A failed booking also answers "N" under Erledigt, so a caller tells it from an unfinished
// operation by looking at Fehler, not at the flag.
QVariantMap antwort(const TErgebnis<QString>& r)
{
    return {{QStringLiteral("Erledigt"), r ? *r : QStringLiteral("N")},
            {QStringLiteral("Fehler"), r ? QString() : r.Meldung()}};
}

} // namespace

// A missing name is no error: numbers become 0, texts empty and Startzeit invalid, which
// zeilenSchreiben takes as a start at the booking's end. Auftragsart is trimmed because the done
// test compares it exactly with "T".
TZeitBuchung TZeitBuchung::ausWerten(const QVariantMap& w)
{
    TZeitBuchung b;
    b.Auftragsart = wertVon(w, "Auftragsart").toString().trimmed();
    b.ArtikelNr = wertVon(w, "ArtikelNr").toString().trimmed();
    b.AuftragNr = wertVon(w, "AuftragNr").toInt();
    b.AufPos = wertVon(w, "AufPos").toInt();
    b.Kostenstelle = wertVon(w, "Kostenstelle").toInt();
    // The planned work centre falls back to the actual one only when its name is absent, so
    // Kostenstelle has to be read before it. With Kostenstelle 310 and no Kostenstelle_Plan both
    // are 310; a Kostenstelle_Plan given as 0 stays 0.
    b.Kostenstelle_Plan = w.contains(QStringLiteral("Kostenstelle_Plan")) ? wertVon(w, "Kostenstelle_Plan").toInt()
                                                                          : b.Kostenstelle;
    b.Zeitart = wertVon(w, "Zeitart").toInt();
    b.PersNr = wertVon(w, "PersNr").toInt();
    b.Menge = wertVon(w, "Menge").toDouble();
    b.Fertigungszeit = wertVon(w, "Fertigungszeit").toDouble();
    b.Ruestzeit = wertVon(w, "Ruestzeit").toDouble();
    b.Startzeit = wertVon(w, "Startzeit").toDateTime();
    b.TeileID = wertVon(w, "TeileID").toInt();
    b.KostresNr = wertVon(w, "KostresNr").toInt();
    b.Bemerkung = wertVon(w, "Bemerkung").toString();
    b.Erfassart = wertVon(w, "Erfassart").toString().trimmed();
    return b;
}

// Reads by the same rule as TZeitBuchung::ausWerten: a missing value ends as 0 or empty text,
// LagerortNr included.
TFertigmeldung TFertigmeldung::ausWerten(const QVariantMap& w)
{
    TFertigmeldung m;
    m.ArtikelNr = wertVon(w, "ArtikelNr").toString().trimmed();
    m.AuftragNr = wertVon(w, "AuftragNr").toInt();
    m.AufPos = wertVon(w, "AufPos").toInt();
    m.Kostenstelle = wertVon(w, "Kostenstelle").toInt();
    m.TeileID = wertVon(w, "TeileID").toInt();
    m.PersNr = wertVon(w, "PersNr").toInt();
    m.KostresNr = wertVon(w, "KostresNr").toInt();
    m.Menge = wertVon(w, "Menge").toDouble();
    m.LagerortNr = wertVon(w, "LagerortNr").toInt();
    return m;
}

// The transactions have to exist before m_buchung, whose statements are bound to ta_Exec. The
// global _data_Zeit goes to the first instance; a later one works on its own without replacing it.
T_data_Zeit::T_data_Zeit(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_data_Zeit"));
    // no database work here: the module is made before the main window
    // opens the connection
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_View = neueTransaktion(this, QStringLiteral("ta_View"));
    m_buchung = std::make_unique<TZeitAnweisungen>(ta_Exec);
    if (!_data_Zeit)
        _data_Zeit = this;
}

// Clears the global only when it points to this instance, so destroying a second service leaves
// the registered one reachable.
T_data_Zeit::~T_data_Zeit()
{
    if (_data_Zeit == this)
        _data_Zeit = nullptr;
    transaktionenAbschliessen({ta_Exec, ta_View});
}

// An empty Jetzt counts as false, so the system clock is used until a clock is set.
QDateTime T_data_Zeit::jetzt() const
{
    return Jetzt ? Jetzt() : QDateTime::currentDateTime();
}

// --- the done test ----------------------------------------------------------------------

QString T_data_Zeit::erledigtIn(TZeitAnweisungen& a, const TZeitBuchung& b)
{
    // Both stay 0 when the procedure returns no row. The comparison at the end then answers "J"
    // for a quantity of 0 or more.
    double ist = 0;
    double soll = 0;
    mv::db::Statement* q = nullptr;
    if (b.Auftragsart == QLatin1String("T")) {
        // a nesting job is done by the parts of its positions
        q = &a.ausfuehren(
            QStringLiteral("select RISTMENGE, RSOLLMENGE from ZEIT_TA_MENGE_ERLEDIGT(:iAuftrNr, :iKostenSt)"),
            {{QStringLiteral("iAuftrNr"), b.AuftragNr}, {QStringLiteral("iKostenSt"), b.Kostenstelle_Plan}});
    } else if (b.AuftragNr > 0) {
        // The test asks for the planned work centre, not for the one that did the work. An
        // operation done on another machine is so measured against its own target.
        q = &a.ausfuehren(QStringLiteral("select RISTMENGE, RSOLLMENGE from ZEIT_MENGE_ERLEDIGT(:IAUFTRNR, :IAUFTRPOS, "
                                         ":CARTIKELNR, :IKOSTENST, :ITEILEID, :IKOSTRESNR)"),
                          {{QStringLiteral("IAUFTRNR"), b.AuftragNr},
                           {QStringLiteral("IAUFTRPOS"), b.AufPos},
                           {QStringLiteral("CARTIKELNR"), b.ArtikelNr},
                           {QStringLiteral("IKOSTENST"), b.Kostenstelle_Plan},
                           {QStringLiteral("ITEILEID"), b.TeileID},
                           {QStringLiteral("IKOSTRESNR"), b.KostresNr}});
    } else {
        // Without an order number there is no target to reach, so such time is not done, whatever
        // its quantity.
        return QStringLiteral("N");
    }
    if (!q->eof()) {
        ist = q->field(0).asDouble();
        soll = q->field(1).asDouble();
    }
    // Closed before the method returns, because q belongs to the statements in `a`, which live on
    // and are used again for later bookings.
    q->close();
    // The booking's own quantity is added here because its rows are not written yet when the row
    // writers call this. With 7 booked and a target of 10, a quantity of 3 gives 10 >= 10 and "J",
    // while 2 gives 9 and "N".
    return ist + b.Menge >= soll ? QStringLiteral("J") : QStringLiteral("N");
}

// Runs the same test as a booking but writes no row, so the quantity passed in is only tried out.
TErgebnis<QString> T_data_Zeit::Erledigt_Pruefen(const TZeitBuchung& b)
{
    QString erledigt;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Prüfen des Erledigt-Status des Arbeitsganges."),
        [&] {
            // Own statements on ta_View, since those in m_buchung are tied to ta_Exec.
            TZeitAnweisungen a(ta_View);
            erledigt = erledigtIn(a, b);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return erledigt;
}

// Gives the two plain numbers without adding a quantity, and uses the order procedure in every
// case, without the branch for "T" that erledigtIn has. No row leaves both at 0.
TErgebnis<TErledigtMenge> T_data_Zeit::Zeit_Menge_Erledigt(int AuftrNr, int AuftrPos, const QString& ArtikelNr,
                                                          int KostenSt, int TeileID, int KostResNr)
{
    TErledigtMenge m;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Prüfen des Erledigt-Status des Arbeitsganges."),
        [&] {
            auto q = abfrage(ta_View,
                             QStringLiteral("select RISTMENGE, RSOLLMENGE from ZEIT_MENGE_ERLEDIGT(:IAUFTRNR, "
                                            ":IAUFTRPOS, :CARTIKELNR, :IKOSTENST, :ITEILEID, :IKOSTRESNR)"),
                             {{QStringLiteral("IAUFTRNR"), AuftrNr},
                              {QStringLiteral("IAUFTRPOS"), AuftrPos},
                              {QStringLiteral("CARTIKELNR"), ArtikelNr},
                              {QStringLiteral("IKOSTENST"), KostenSt},
                              {QStringLiteral("ITEILEID"), TeileID},
                              {QStringLiteral("IKOSTRESNR"), KostResNr}});
            q->open();
            if (!q->eof()) {
                m.Ist = q->field(0).asDouble();
                m.Soll = q->field(1).asDouble();
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return m;
}

// --- the rows ----------------------------------------------------------------------------

QString T_data_Zeit::zeilenSchreiben(TZeitAnweisungen& a, const TZeitBuchung& b)
{
    // The clock is read once. The check, the day split and both rows need the same end, or a
    // booking made around midnight could be judged by one day and written with another.
    const QDateTime ende = jetzt();
    const QDateTime start = b.Startzeit.isValid() ? b.Startzeit : ende;
    // nothing is written of a booking with values no record can hold
    for (const QString& f : {zeitwerteFehler(b.Menge, b.Fertigungszeit, b.Ruestzeit), zeitraumFehler(start, ende)})
        if (!f.isEmpty())
            throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(f)};
    // the claim of the node before the done test: another terminal's
    // quantity of the same node is counted once it is committed
    if (b.Menge != 0 && b.TeileID > 0 && b.Auftragsart != QLatin1String("T"))
        knotenSperren(a.Transaktion(), b.TeileID);
    // the done test once, before any row: every row gets its flag
    const QString erledigt = erledigtIn(a, b);
    // The rate comes from the work centre that did the work, whereas the done test goes by the
    // planned one. One lookup serves both rows.
    const double satz = a.kostensatz(b.Kostenstelle);

    TZeitZeile z;
    z.PersNr = b.PersNr;
    // An order number of 0 or less is written as null, not as the text "0".
    z.AuftrNr = b.AuftragNr > 0 ? QVariant(QString::number(b.AuftragNr)) : QVariant();
    z.AuftrPos = b.AufPos;
    z.ArtikelNr = b.ArtikelNr;
    z.KostenSt = QString::number(b.Kostenstelle);
    z.SollKostNr = b.Kostenstelle_Plan;
    z.ZeitArt = b.Zeitart;
    z.AuftragArt = b.Auftragsart;
    z.TeileID = b.TeileID;
    z.KostresNr = b.KostresNr;
    z.Bemerkung = b.Bemerkung;
    z.ErfassArt = b.Erfassart;
    z.Erledigt = erledigt;
    // Both rows of a split stretch carry this same recording time, also the one that ends on an
    // earlier day.
    z.ErfassDat = ende;

    // a stretch begun before the day it ends on (an end at 00:00 closes
    // the day before): its first row ends at 23:59:59 of its first day with
    // the set-up time, the quantity and the minutes up to midnight (never
    // more than the stretch's own), the rest goes to a second row from the
    // last day's midnight to the end
    const QDateTime letzterTagesanfang =
        ende.time() == QTime(0, 0) ? tagesanfang(ende.addDays(-1)) : tagesanfang(ende);
    // From the 3rd 22:30 to the 4th 01:15 the last day begins on the 4th, so the stretch is split.
    // Ending on the 4th at 00:00 the last day begins on the 3rd at 00:00, the dates are equal and
    // one row is enough.
    const bool geteilt = start.date() < letzterTagesanfang.date();
    // Minutes from the start to the next midnight, the most the first row can hold: 90 for a start
    // at 22:30 on a day without a clock change.
    const double bisMitternacht = std::max(0, laufMinuten(start, tagesanfang(start.addDays(1))));
    z.FertigVon = start;
    z.FertigBis = geteilt ? tagesende(start) : ende;
    // Fertigungszeit is passed in and may be shorter than the clock span, for instance after
    // breaks. With 90 minutes to midnight, 165 worked minutes give 90 here and 75 in the second
    // row; 60 worked minutes give 60 and 0.
    z.FertigZeit = geteilt ? std::min(b.Fertigungszeit, bisMitternacht) : b.Fertigungszeit;
    z.RuestZeit = b.Ruestzeit;
    z.Menge = b.Menge;
    z.FertigKost = kosten(satz, z.FertigZeit);
    z.RuestKost = kosten(satz, z.RuestZeit);
    a.zeileSchreiben(z);
    if (geteilt) {
        // z is reused for the second row, so person, order, flag and the other common values carry
        // over. Whatever differs must be set again before the second write.
        z.FertigVon = letzterTagesanfang;
        z.FertigBis = ende;
        // On the right side z.FertigZeit still holds the first row's minutes, so this line must
        // run before anything else overwrites them. The two rows together then come to
        // Fertigungszeit.
        z.FertigZeit = std::max(0.0, b.Fertigungszeit - z.FertigZeit);
        // Set-up time and quantity went out with the first row; left in place they would count
        // twice in sums over the records.
        z.RuestZeit = 0;
        z.Menge = 0.0;
        // The cost has to follow the new minutes, otherwise the second row would repeat the first
        // row's cost.
        z.FertigKost = kosten(satz, z.FertigZeit);
        z.RuestKost = 0;
        a.zeileSchreiben(z);
    }
    return erledigt;
}

// Uses the prepared statements in m_buchung, which work in ta_Exec. The flag is handed out only
// once the whole transaction has succeeded.
TErgebnis<QString> T_data_Zeit::Zeit_Verbuchen(const TZeitBuchung& b)
{
    QString erledigt;
    const TErgebnis<> r =
        _Transaktion_Ausfuehren(ta_Exec, QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."),
                                [&] { erledigt = zeilenSchreiben(*m_buchung, b); }, TransaktionsEnde::Festschreiben,
                                TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return erledigt;
}

// The time rows come first and the stock second, both in ta_Exec, so a failure in the stock part
// also takes back the time. The done flag is dropped because the answer describes the stock
// movements.
TErgebnis<TFertigmengenBuchung> T_data_Zeit::Zeit_Und_Fertigmenge_Verbuchen(const TZeitBuchung& b, int LagerortNr)
{
    TFertigmengenBuchung lager;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."),
        [&] {
            zeilenSchreiben(*m_buchung, b);
            TFertigmeldung m = fertigmeldungAus(b);
            // The storage place is no part of a time booking, so it is put into the message
            // derived from it before the stock is booked.
            m.LagerortNr = LagerortNr;
            lager = fertigmengeBuchenIn(ta_Exec, m);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return lager;
}

// After an error answer some rows may already stand in the caller's transaction, for example the
// first of a split stretch. The caller must therefore roll back rather than carry on and commit.
TErgebnis<QString> T_data_Zeit::Zeit_Verbuchen_In_Transaktion(mv::db::Transaction* t, const TZeitBuchung& b)
{
    if (!t)
        return TErgebnis<>::Fehler(QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."),
                                   QStringLiteral("keine Transaktion"));
    // A refusal is caught first so that its own result and text reach the caller unchanged; other
    // standard exceptions get the general message of a failed save.
    try {
        // joins the caller's work: its commit or rollback decides
        TransaktionsWaechter ta(gebunden(t));
        // Fresh statements bound to the caller's transaction; those in m_buchung would write in
        // ta_Exec, outside the caller's work.
        TZeitAnweisungen a(t);
        return zeilenSchreiben(a, b);
    } catch (const TErgebnisAbbruch& a) {
        return a.Ergebnis;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."), e);
    }
}

// Writes one row per calendar row and takes times, minutes, quantity and remark from there. The
// booking supplies the rest, and its own quantity only takes part in the claim and the done test.
QString T_data_Zeit::kalenderSchreiben(TZeitAnweisungen& a, int KalenderID, const TZeitBuchung& b)
{
    // The minutes are passed as 0 because they come from the calendar rows, which are checked one
    // by one in the loop.
    if (const QString f = zeitwerteFehler(b.Menge, 0, b.Ruestzeit); !f.isEmpty())
        throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(f)};
    if (b.Menge != 0 && b.TeileID > 0)
        knotenSperren(a.Transaktion(), b.TeileID);
    const QString erledigt = erledigtIn(a, b);
    const double satz = a.kostensatz(b.Kostenstelle);
    // The order matters: the earliest row receives the set-up time, and NUMMER settles equal start
    // times. Without calendar rows nothing is written and the flag is still returned.
    const QList<QVariantMap> zeilen = zeilenLesen(
        a.Transaktion(),
        QStringLiteral("select ZEITVON, ZEITBIS, MINUTEN, MENGE, BEMERKUNG from ZEIT_KALENDER_SAETZE where "
                       "ID = :ID order by ZEITVON, NUMMER"),
        {{QStringLiteral("ID"), KalenderID}});
    bool erste = true;
    for (const QVariantMap& k : zeilen) {
        // A new record per pass, so no value of the previous calendar row can slip into the next.
        TZeitZeile z;
        z.PersNr = b.PersNr;
        z.AuftrNr = b.AuftragNr > 0 ? QVariant(QString::number(b.AuftragNr)) : QVariant();
        z.AuftrPos = b.AufPos;
        z.ArtikelNr = b.ArtikelNr;
        z.KostenSt = QString::number(b.Kostenstelle);
        z.SollKostNr = b.Kostenstelle_Plan;
        z.ZeitArt = b.Zeitart;
        z.AuftragArt = b.Auftragsart;
        z.TeileID = b.TeileID;
        z.KostresNr = b.KostresNr;
        z.ErfassArt = b.Erfassart;
        z.Erledigt = erledigt;
        z.ErfassDat = jetzt();
        z.FertigVon = k.value(QStringLiteral("ZEITVON"));
        z.FertigBis = k.value(QStringLiteral("ZEITBIS"));
        z.FertigZeit = k.value(QStringLiteral("MINUTEN")).toDouble();
        // Handed on as the variant that was read; only the check below turns it into a number,
        // where an empty quantity counts as 0.
        z.Menge = k.value(QStringLiteral("MENGE"));
        z.Bemerkung = k.value(QStringLiteral("BEMERKUNG")).toString();
        // A set-up time of 15 over three calendar rows is written as 15, 0 and 0, so its cost also
        // arises once.
        z.RuestZeit = erste ? b.Ruestzeit : 0;
        // A bad row is found only when its turn comes, with earlier rows already written. The
        // throw relies on the surrounding transaction being rolled back to remove them.
        for (const QString& f : {zeitwerteFehler(z.Menge.toDouble(), z.FertigZeit, 0),
                                 zeitraumFehler(z.FertigVon.toDateTime(), z.FertigBis.toDateTime())})
            if (!f.isEmpty())
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(f)};
        z.FertigKost = kosten(satz, z.FertigZeit);
        z.RuestKost = kosten(satz, z.RuestZeit);
        a.zeileSchreiben(z);
        erste = false;
    }
    return erledigt;
}

TErgebnis<QString> T_data_Zeit::Zeit_Verbuchen_Kalender(int KalenderID, const TZeitBuchung& b)
{
    QString erledigt;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."),
        [&] { erledigt = kalenderSchreiben(*m_buchung, KalenderID, b); }, TransaktionsEnde::Festschreiben,
        TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return erledigt;
}

// Leaves the same duty to the caller as Zeit_Verbuchen_In_Transaktion: rows written before a
// failure vanish only with the caller's rollback.
TErgebnis<QString> T_data_Zeit::Zeit_Verbuchen_Kalender_In_Transaktion(mv::db::Transaction* t, int KalenderID,
                                                                      const TZeitBuchung& b)
{
    if (!t)
        return TErgebnis<>::Fehler(QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."),
                                   QStringLiteral("keine Transaktion"));
    try {
        TransaktionsWaechter ta(gebunden(t));
        TZeitAnweisungen a(t);
        return kalenderSchreiben(a, KalenderID, b);
    } catch (const TErgebnisAbbruch& a) {
        return a.Ergebnis;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Speichern von Zeitsatz-Daten fehlgeschlagen."), e);
    }
}

TErgebnis<> T_data_Zeit::Zeiten_Loeschen(const QString& ZeitNummern)
{
    // The whole list is read before the transaction starts, so a wrong entry at its end still
    // prevents the first delete.
    QList<int> nummern;
    // Entries with no characters are skipped, but one made of blanks is not: "12,,18" gives 12 and
    // 18, while "12, ,18" fails because the trimmed text is no number.
    for (const QString& teil : ZeitNummern.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (!ok)
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen von Zeitsätzen."),
                                       QStringLiteral("\"%1\" ist keine Zeitsatznummer.").arg(teil.trimmed()));
        nummern << n;
    }
    if (nummern.isEmpty())
        return {};
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Löschen von Zeitsätzen."),
        [&] {
            for (int n : nummern)
                ausfuehren(ta_Exec, QStringLiteral("delete from ZEIT z where (z.ZEITNR = :iZeitNr)"),
                           {{QStringLiteral("iZeitNr"), n}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// The costs are not taken over, since Zeit_Aendern reads them from the table itself. Columns
// missing from the row become 0, empty or invalid.
TZeitAenderung TZeitAenderung::ausZeile(const QVariantMap& z)
{
    TZeitAenderung a;
    a.ZeitNr = z.value(QStringLiteral("ZEITNR")).toInt();
    a.PersNr = z.value(QStringLiteral("PERSNR")).toInt();
    a.AuftrNr = z.value(QStringLiteral("AUFTRNR")).toString();
    a.AuftrPos = z.value(QStringLiteral("AUFTRPOS")).toInt();
    a.ArtikelNr = z.value(QStringLiteral("ARTIKELNR")).toString();
    a.ErfassDat = z.value(QStringLiteral("ERFASSDAT")).toDateTime();
    a.KostenSt = z.value(QStringLiteral("KOSTENST")).toString();
    a.RuestZeit = z.value(QStringLiteral("RUESTZEIT")).toDouble();
    a.FertigVon = z.value(QStringLiteral("FERTIGVON")).toDateTime();
    a.FertigBis = z.value(QStringLiteral("FERTIGBIS")).toDateTime();
    a.FertigZeit = z.value(QStringLiteral("FERTIGZEIT")).toDouble();
    a.Menge = z.value(QStringLiteral("MENGE")).toDouble();
    a.Erledigt = z.value(QStringLiteral("ERLEDIGT")).toString();
    a.ZeitArt = z.value(QStringLiteral("ZEITART")).toInt();
    return a;
}

// Checks the values before any database work, then reads the old record and updates it in one
// transaction. The old values decide whether the costs are kept or worked out again.
TErgebnis<> T_data_Zeit::Zeit_Aendern(const TZeitAenderung& a)
{
    for (const QString& f : {zeitwerteFehler(a.Menge, a.FertigZeit, a.RuestZeit), zeitraumFehler(a.FertigVon, a.FertigBis)})
        if (!f.isEmpty())
            return TErgebnis<>::Abgelehnt(f);
    return _Transaktion_Ausfuehren(
        ta_Exec, QStringLiteral("Problem beim Speichern des Zeitsatzes."),
        [&] {
            // Null minutes and work centres are read as 0 and empty text, just as ausZeile
            // delivers them, so an untouched null does not look like a change. A null cost is
            // written back as 0.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select coalesce(RUESTZEIT, 0), coalesce(FERTIGZEIT, 0), coalesce(KOSTENST, "
                                            "''), coalesce(RUESTKOST, 0), coalesce(FERTIGKOST, 0) from ZEIT where ZEITNR = "
                                            ":Z"),
                             {{QStringLiteral("Z"), a.ZeitNr}});
            q->open();
            // Without this test an update of a record deleted in the meantime would match no row
            // and still look like a success.
            if (q->eof())
                throw TErgebnisAbbruch{
                    TErgebnis<>::Abgelehnt(QStringLiteral("Der Zeitsatz %1 ist nicht mehr vorhanden.").arg(a.ZeitNr))};
            const double altRuesten = q->field(0).asDouble();
            const double altFertigung = q->field(1).asDouble();
            const QString altKst = q->field(2).asString().trimmed();
            double ruestKost = q->field(3).asDouble();
            double fertigKost = q->field(4).asDouble();
            q->close();
            // Costs keep their stored amounts unless minutes or work centre differ, so correcting
            // only the quantity does not reprice an old record at today's rate. Once one of the
            // three differs, both costs are worked out anew, since they share the rate.
            if (altRuesten != a.RuestZeit || altFertigung != a.FertigZeit || altKst != a.KostenSt.trimmed()) {
                const double satz = m_buchung->kostensatz(a.KostenSt.trimmed().toInt());
                ruestKost = kosten(satz, a.RuestZeit);
                fertigKost = kosten(satz, a.FertigZeit);
            }
            // Empty order numbers and invalid times are stored as null, and an empty flag as "N".
            // The remark and the planned work centre are not in the list and keep their values.
            ausfuehren(ta_Exec,
                       QStringLiteral("update ZEIT set PERSNR = :PERSNR, AUFTRNR = :AUFTRNR, AUFTRPOS = :AUFTRPOS, "
                                      "ARTIKELNR = :ARTIKELNR, ERFASSDAT = :ERFASSDAT, KOSTENST = :KOSTENST, RUESTZEIT = "
                                      ":RUESTZEIT, FERTIGVON = :FERTIGVON, FERTIGBIS = :FERTIGBIS, FERTIGZEIT = "
                                      ":FERTIGZEIT, RUESTKOST = :RUESTKOST, FERTIGKOST = :FERTIGKOST, MENGE = :MENGE, "
                                      "ERLEDIGT = :ERLEDIGT, ZEITART = :ZEITART where ZEITNR = :OLD_ZEITNR"),
                       {{QStringLiteral("PERSNR"), a.PersNr},
                        {QStringLiteral("AUFTRNR"), a.AuftrNr.trimmed().isEmpty() ? QVariant() : QVariant(a.AuftrNr.trimmed())},
                        {QStringLiteral("AUFTRPOS"), a.AuftrPos},
                        {QStringLiteral("ARTIKELNR"), a.ArtikelNr},
                        {QStringLiteral("ERFASSDAT"), a.ErfassDat.isValid() ? QVariant(a.ErfassDat) : QVariant()},
                        {QStringLiteral("KOSTENST"), a.KostenSt.trimmed()},
                        {QStringLiteral("RUESTZEIT"), a.RuestZeit},
                        {QStringLiteral("FERTIGVON"), a.FertigVon.isValid() ? QVariant(a.FertigVon) : QVariant()},
                        {QStringLiteral("FERTIGBIS"), a.FertigBis.isValid() ? QVariant(a.FertigBis) : QVariant()},
                        {QStringLiteral("FERTIGZEIT"), a.FertigZeit},
                        {QStringLiteral("RUESTKOST"), ruestKost},
                        {QStringLiteral("FERTIGKOST"), fertigKost},
                        {QStringLiteral("MENGE"), a.Menge},
                        {QStringLiteral("ERLEDIGT"), a.Erledigt.isEmpty() ? QStringLiteral("N") : a.Erledigt},
                        {QStringLiteral("ZEITART"), a.ZeitArt},
                        {QStringLiteral("OLD_ZEITNR"), a.ZeitNr}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Counts in ta_View, and reports a failed query as an error, so that a 0 in the answer means there
// are no such records.
TErgebnis<int> T_data_Zeit::Anzahl_Zeitabw_Grund(int GrundNr)
{
    int anzahl = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        ta_View, QStringLiteral("Problem beim Zählen der Zeitabweichungen."),
        [&] {
            anzahl = wert(ta_View,
                          QStringLiteral("Select count(Nummer) as Anzahl from Zeitabweichungen where GrundNr = :GrundNr"),
                          {{QStringLiteral("GrundNr"), GrundNr}})
                         .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return anzahl;
}

// --- by name ---------------------------------------------------------------------------------

QVariantMap T_data_Zeit::_Zeit_Verbuchen(const QVariantMap& Werte)
{
    return antwort(Zeit_Verbuchen(TZeitBuchung::ausWerten(Werte)));
}

QVariantMap T_data_Zeit::_Zeit_Verbuchen_In_Transaktion(QObject* Transaktion, const QVariantMap& Werte)
{
    // The cast gives null for a missing object and for one of another type; both come back as the
    // error about the missing transaction.
    return antwort(
        Zeit_Verbuchen_In_Transaktion(qobject_cast<mv::db::Transaction*>(Transaktion), TZeitBuchung::ausWerten(Werte)));
}

QVariantMap T_data_Zeit::_Zeit_Verbuchen_Kalender(int KalenderID, const QVariantMap& Werte)
{
    return antwort(Zeit_Verbuchen_Kalender(KalenderID, TZeitBuchung::ausWerten(Werte)));
}

// Only success or failure gets through here, the text is lost. An empty list counts as success.
bool T_data_Zeit::_Zeiten_Loeschen(const QString& ZeitNummern)
{
    return bool(Zeiten_Loeschen(ZeitNummern));
}

// A failed count also answers 0 here, so a caller that has to tell it from "no records" needs
// Anzahl_Zeitabw_Grund.
int T_data_Zeit::_Get_Anzahl_Zeitabw_Grund(int GrundNr)
{
    return Anzahl_Zeitabw_Grund(GrundNr).wertOder(0);
}
