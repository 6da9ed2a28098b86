/*
 * Keeps the pallet account rows of one supplier note: lists and counts them, books and deletes
 * them, and sets the forwarding agent in the note's head. The head and the rows depend on each
 * other in both directions. Booking copies the agent or the supplier from the head into the new
 * row, and the agent can be changed only while the count of rows is 0. Reads run under a
 * transaction guard that is committed before the result is returned; writes run as a step handed
 * to _Transaktion_Ausfuehren, whose failure is passed on as the answer. Input is checked before a
 * write begins.
 */
#include "purchasing/lieflief/liefliefpaletten.h"

#include <QDate>
#include <QDateTime>
#include <stdexcept>

#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/palettenbuchung.h"

using namespace datenzugriff;

namespace liefliefpaletten {

QList<TPalettenbuchung> _Paletten_Lesen(mv::db::Transaction* t, int LieferscheinNr)
{
    t = gebunden(t);
    QList<TPalettenbuchung> liste;
    if (LieferscheinNr <= 0)
        return liste;
    // Joins a transaction the caller already runs or starts one; the festschreiben further down
    // closes what this guard opened, so a new early return belongs above this line.
    TransaktionsWaechter ta(t, TransaktionsBeginn::StartenOderBeitreten);
    auto q = abfrage(t,
                     QStringLiteral("select P.NUMMER, P.ANZAHL, P.PALETTEN_ART, P.BEMERKUNG, A.BEZEICHNUNG from PALETTENKONTO P "
                                    "left outer join PALETTENART A on (A.NUMMER = P.PALETTEN_ART) where P.LIEFERSCHEINNR = :N "
                                    "and P.LIEFERSCHEINNR > 0 and P.LIEFERSCHEINART = 'L' order by P.NUMMER"),
                     {{QStringLiteral("N"), LieferscheinNr}});
    q->open();
    for (; !q->eof(); q->next()) {
        TPalettenbuchung b;
        // The field indexes follow the order of the select list, so a column added there has to go
        // at the end or these numbers must move with it.
        b.Nummer = q->field(0).asInteger();
        b.Anzahl = q->field(1).asInteger();
        b.Palettenart = q->field(2).asInteger();
        b.Bemerkung = q->field(3).asString();
        // The outer join keeps a booking whose pallet kind has no PALETTENART row; only its name
        // is missing then.
        b.Palettenartbezeichnung = q->field(4).asString();
        liste << b;
    }
    q->close();
    ta.festschreiben();
    return liste;
}

int _Anzahl_Buchungen(mv::db::Transaction* t, int LieferscheinNr)
{
    t = gebunden(t);
    TransaktionsWaechter ta(t, TransaktionsBeginn::StartenOderBeitreten);
    const int n = wert(t,
                       QStringLiteral("select count(*) from PALETTENKONTO where LIEFERSCHEINNR = :N and LIEFERSCHEINNR > 0 "
                                      "and LIEFERSCHEINART = 'L'"),
                       {{QStringLiteral("N"), LieferscheinNr}})
                      .toInt();
    ta.festschreiben();
    return n;
}

TErgebnis<int> _Palette_Buchen(mv::db::Transaction* t, int LieferscheinNr, bool Abgang, const QString& Anzahl,
                               int Palettenart, const QString& Bemerkung)
{
    bool ok = false;
    const int anzahl = Anzahl.trimmed().toInt(&ok);
    // The sign has to agree with the direction: "-4" passes with Abgang, "4" does not, and 0 fails
    // for both.
    if (!ok || anzahl == 0 || (Abgang && anzahl > 0) || (!Abgang && anzahl < 0))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Anzahl an."));
    if (Palettenart <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte wählen Sie eine Palettenart aus."));
    int nummer = 0;
    t = gebunden(t);
    const TErgebnis<> gebucht = _Transaktion_Ausfuehren(
        t, QStringLiteral("Fehler beim Speichern der Paletten.\r\n"),
        [&] {
            auto kopf = abfrage(t,
                                QStringLiteral("select coalesce(LIEFERANT, 0), coalesce(SPEDITION_NUMMER, 0) from "
                                               "LIEFKOPFLIEFERANT where LIEFSCHNR = :N"),
                                {{QStringLiteral("N"), LieferscheinNr}});
            kopf->open();
            // Throwing leaves the step before the booking, so no row is written for a note number
            // without a head.
            if (kopf->eof())
                throw std::runtime_error("Der Lieferschein ist nicht vorhanden.");
            const int lieferant = kopf->field(0).asInteger();
            const int spedition = kopf->field(1).asInteger();
            kopf->close();
            palettenbuchung::TPalettenkontoZeile z;
            z.Datum = QDate::currentDate();
            z.LieferscheinNr = LieferscheinNr;
            z.LieferscheinArt = QStringLiteral("L");
            z.Anzahl = anzahl;
            z.Palettenart = Palettenart;
            // Exactly one debtor is named. With agent 5 the row gets Spedition 5 and Lieferant
            // "0"; without an agent, supplier 10001 gives Spedition 0 and Lieferant "10001".
            z.Spedition = spedition > 0 ? spedition : 0;
            z.Lieferant = spedition > 0 ? QStringLiteral("0") : QString::number(lieferant);
            z.Bemerkung = Bemerkung;
            nummer = palettenbuchung::_Palettenkonto_Buchen(t, z);
        });
    if (!gebucht)
        return gebucht;
    return nummer;
}

TErgebnis<bool> _Palette_Loeschen(mv::db::Transaction* t, int LieferscheinNr, int Nummer)
{
    t = gebunden(t);
    int geloescht = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(t, QStringLiteral("Fehler beim Löschen der Palettenbuchung."), [&] {
        // The note number in the condition stops a booking from being deleted through another
        // note; 0 rows deleted then become the answer false.
        geloescht = ausfuehren(t,
                               QStringLiteral("delete from PALETTENKONTO where NUMMER = :NR and LIEFERSCHEINNR = :N "
                                              "and LIEFERSCHEINART = 'L'"),
                               {{QStringLiteral("NR"), Nummer}, {QStringLiteral("N"), LieferscheinNr}});
    });
    if (!r)
        return r;
    return geloescht > 0;
}

TErgebnis<bool> _Spedition_Setzen(mv::db::Transaction* t, int LieferscheinNr, int SpeditionNr, const QObject* Absender)
{
    t = gebunden(t);
    // Existing rows carry the debtor that was valid when they were booked, so a new agent in the
    // head would no longer match them.
    if (_Anzahl_Buchungen(t, LieferscheinNr) > 0)
        return false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(t, QStringLiteral("Fehler beim Speichern der Spedition."), [&] {
        // No agent is stored as null, which _Palette_Buchen reads back as 0 through its coalesce.
        ausfuehren(t, QStringLiteral("update LIEFKOPFLIEFERANT set SPEDITION_NUMMER = :S where LIEFSCHNR = :N"),
                   {{QStringLiteral("S"), SpeditionNr > 0 ? QVariant(SpeditionNr) : QVariant()},
                    {QStringLiteral("N"), LieferscheinNr}});
        TAenderung a;
        a.Satzart = QStringLiteral("LIEFKOPFLIEFERANT");
        a.Schluessel = QString::number(LieferscheinNr);
        a.Absender = Absender;
        // Registered inside the step but sent after the commit, so a listener that reloads finds
        // the new agent.
        TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(t, a);
    });
    if (!r)
        return r;
    return true;
}

} // namespace liefliefpaletten
