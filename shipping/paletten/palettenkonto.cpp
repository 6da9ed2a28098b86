/*
 * Builds the queries for the pallet account and its balances, and writes, changes and deletes
 * bookings and load-carrier types. The two query functions only return SQL text with its parameter
 * values; the caller runs them. The writing functions take the caller's transaction and report
 * refusals and errors as a TErgebnis. A booking gets one debtor, and the agent comes before the
 * customer wherever both are given.
 */
#include "shipping/paletten/palettenkonto.h"

#include <QDateTime>
#include <QStringList>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/daten/eigenerschritt.h"
#include "stock/daten/palettenbuchung.h"

using namespace datenzugriff;

namespace palettenkonto {

namespace {

const QString kBuchungLoeschen = QStringLiteral("Fehler beim Löschen der Palettenbuchung.");
const QString kBuchungSpeichern = QStringLiteral("Fehler beim Speichern der Palettenbuchung.");

} // namespace

// Collects the statement line by line. Number filters count only above 0, dates only when valid,
// so an empty filter lists every booking with a NUMMER above 0. NurSalden is not used here.
TAbfrage _Buchungen(const TFilter& f)
{
    TAbfrage a;
    // The fixed condition gives the statement its "where", so each further filter can simply start
    // with "and".
    QStringList z{QStringLiteral("select * from PALETTENKONTO "), QStringLiteral("where NUMMER>0 ")};
    // Adds condition and value together, so that no parameter is left without a value and no value
    // without its parameter.
    const auto bedingung = [&](const QString& text, const QString& name, const QVariant& wert) {
        z << text;
        a.Werte.insert(name, wert);
    };
    if (f.Palettenart > 0)
        bedingung(QStringLiteral("and PALETTEN_ART=:ART "), QStringLiteral("ART"), f.Palettenart);
    if (f.Spedition > 0)
        bedingung(QStringLiteral("and SPEDITION=:SPED "), QStringLiteral("SPED"), f.Spedition);
    if (f.Kunde > 0)
        bedingung(QStringLiteral("and KUNDE=:KUNDE "), QStringLiteral("KUNDE"), f.Kunde);
    if (f.Von.isValid())
        bedingung(QStringLiteral("and DATUM>=:VON "), QStringLiteral("VON"), QDateTime(f.Von, QTime(0, 0)));
    // The end date includes its whole day: with 31 March, a booking stamped 14:00 that day is
    // still listed, which a limit at midnight would cut off.
    if (f.Bis.isValid())
        bedingung(QStringLiteral("and DATUM<=:BIS "), QStringLiteral("BIS"), QDateTime(f.Bis, QTime(23, 59, 59, 999)));
    if (!f.Lieferant.trimmed().isEmpty())
        bedingung(QStringLiteral("and LIEFERANT=:LIEF "), QStringLiteral("LIEF"), f.Lieferant.trimmed());
    // Applied on top of the single-partner filters, not instead of them: a chosen agent with
    // AlleKunden lists only bookings that have both.
    switch (f.Partner) {
    case Partnerart::AlleKunden:
        z << QStringLiteral("and KUNDE>0 ");
        break;
    case Partnerart::AlleLieferanten:
        // The supplier is text, and '0' stands for none, as _Lieferschein_Buchen writes it. Rows
        // with a null supplier drop out as well, since the comparison is not true for them.
        z << QStringLiteral("and LIEFERANT<>'0'");
        break;
    case Partnerart::AlleSpeditionen:
        z << QStringLiteral("and SPEDITION>0 ");
        break;
    case Partnerart::Alle:
        break;
    }
    // Newest first; NUMMER puts bookings with the same date in a fixed order.
    z << QStringLiteral("order by DATUM desc, NUMMER desc ");
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}

// Uses the same partner and type filters as _Buchungen, on the columns of Paletten_Saldo. Von and
// Bis are not applied, so the balances do not change with the date range.
TAbfrage _Salden(const TFilter& f)
{
    TAbfrage a;
    QStringList z{QStringLiteral("select * from Paletten_Saldo ")};
    const auto bedingung = [&](const QString& text) {
        // There is no fixed condition here, so the first filter must bring the "where". While z
        // holds only the select line its size is 1; agent 7 with NurSalden gives "where
        // rSpedition=:SPED" and then "and rBestand<>0".
        z << (z.size() == 1 ? QStringLiteral("where") : QStringLiteral("and")) + text;
    };
    if (f.Spedition > 0) {
        bedingung(QStringLiteral(" rSpedition=:SPED "));
        a.Werte.insert(QStringLiteral("SPED"), f.Spedition);
    }
    if (f.Kunde > 0) {
        bedingung(QStringLiteral(" rKunde=:KUNDE "));
        a.Werte.insert(QStringLiteral("KUNDE"), f.Kunde);
    }
    if (!f.Lieferant.trimmed().isEmpty()) {
        bedingung(QStringLiteral(" rLieferant=:LIEF "));
        a.Werte.insert(QStringLiteral("LIEF"), f.Lieferant.trimmed());
    }
    if (f.Palettenart > 0) {
        bedingung(QStringLiteral(" rPaletten_art=:ART "));
        a.Werte.insert(QStringLiteral("ART"), f.Palettenart);
    }
    if (f.Partner == Partnerart::AlleKunden)
        bedingung(QStringLiteral(" rKunde>0 "));
    else if (f.Partner == Partnerart::AlleLieferanten)
        bedingung(QStringLiteral(" rLieferant<>'0'"));
    else if (f.Partner == Partnerart::AlleSpeditionen)
        bedingung(QStringLiteral(" rSpedition>0 "));
    if (f.NurSalden)
        bedingung(QStringLiteral(" rBestand<>0 "));
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}

// Books a manual entry and returns its number. Input is checked before the transaction starts, so
// a refusal never touches the database. The count comes as text and keeps its sign: "-4" is booked
// as -4, and 0 is accepted too.
TErgebnis<int> _Verbuchen(mv::db::Transaction* t, const TBuchung& b)
{
    if (b.Spedition <= 0 && b.Kunde <= 0 && b.Lieferant.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte Spedition oder Kunde oder Lieferant angeben."));
    if (b.Palettenart <= 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Angabe der Palettenart fehlt."));
    bool ok = false;
    const int anzahl = b.Anzahl.trimmed().toInt(&ok);
    if (!ok)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Angabe der Anzahl ist falsch."));
    // one partner: an agent, or a customer (kind "K"), or a supplier (kind "L")
    palettenbuchung::TPalettenkontoZeile z;
    z.Datum = b.Datum.isValid() ? b.Datum : QDate::currentDate();
    z.Anzahl = anzahl;
    z.Palettenart = b.Palettenart;
    z.Bemerkung = b.Bemerkung;
    // The first partner given wins and the others are dropped: with agent 3 and customer 12, only
    // agent 3 is stored.
    if (b.Spedition > 0) {
        z.Spedition = b.Spedition;
    } else if (b.Kunde > 0) {
        z.Kunde = b.Kunde;
        z.LieferscheinArt = QStringLiteral("K");
    } else {
        const QString lieferant = b.Lieferant.trimmed();
        z.LieferscheinArt = QStringLiteral("L");
        if (!lieferant.isEmpty())
            z.Lieferant = lieferant;
    }
    try {
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        const int nummer = palettenbuchung::_Palettenkonto_Buchen(t, z);
        ta.festschreiben();
        return nummer;
    } catch (const std::exception& e) {
        // the database's reason is part of the message the user reads
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Verbuchen der Palette.\r\n") + fehlerText(e), fehlerText(e));
    }
}

// The one rule for a valid debtor. The delivery-note panel asks it before adding a row, and
// _Lieferschein_Buchen asks again, because the agent may have changed by the time of saving.
TErgebnis<> _Schuldner_Pruefen(int KundenNr, int SpeditionNr)
{
    if (KundenNr >= 1 || SpeditionNr > 0)
        return {};
    return TErgebnis<>::Abgelehnt(
        QStringLiteral("Palettenbuchungen sind nur mit Angabe der Spedition oder Kundenzuordnung möglich."));
}

TErgebnis<int> _Lieferschein_Buchen(mv::db::Transaction* t, int LieferscheinNr, int KundenNr, int SpeditionNr,
                                    int Anzahl, int Palettenart, const QString& Bemerkung)
{
    if (const TErgebnis<> schuldner = _Schuldner_Pruefen(KundenNr, SpeditionNr); !schuldner)
        return schuldner;
    palettenbuchung::TPalettenkontoZeile z;
    z.Datum = QDate::currentDate();
    z.LieferscheinNr = LieferscheinNr;
    z.LieferscheinArt = QStringLiteral("K");
    z.Anzahl = Anzahl;
    // Without a chosen type the field keeps the default of TPalettenkontoZeile; unlike in
    // _Verbuchen, a missing type is no reason to refuse.
    if (Palettenart > 0)
        z.Palettenart = Palettenart;
    // Only one of the two is stored: customer 12 with agent 7 gives Kunde 0 and Spedition 7,
    // without an agent Kunde 12 and Spedition 0. Storing both would list the booking under either
    // partner.
    z.Kunde = SpeditionNr > 0 ? 0 : KundenNr;
    z.Spedition = SpeditionNr > 0 ? SpeditionNr : 0;
    z.Lieferant = QStringLiteral("0");
    z.Bemerkung = Bemerkung;
    return lieferschein_intern::eigenerSchritt<int>(t, kBuchungSpeichern,
                                                    [&] { return palettenbuchung::_Palettenkonto_Buchen(t, z); });
}

TErgebnis<> _Buchung_Loeschen(mv::db::Transaction* t, int Nummer)
{
    return lieferschein_intern::eigenerSchritt<int>(t, kBuchungLoeschen, [&] {
        return ausfuehren(t, QStringLiteral("delete from PALETTENKONTO where NUMMER = :OLD_NUMMER"),
                          {{QStringLiteral("OLD_NUMMER"), Nummer}});
    });
}

// Stores the count exactly as given; the caller is responsible for the sign.
TErgebnis<> _Buchung_Anzahl_Setzen(mv::db::Transaction* t, int Nummer, int Anzahl)
{
    return lieferschein_intern::eigenerSchritt<int>(t, kBuchungSpeichern, [&] {
        return ausfuehren(t, QStringLiteral("update PALETTENKONTO set ANZAHL = :A where NUMMER = :N"),
                          {{QStringLiteral("A"), Anzahl}, {QStringLiteral("N"), Nummer}});
    });
}

TErgebnis<> _Buchung_Bemerkung_Setzen(mv::db::Transaction* t, int Nummer, const QString& Bemerkung)
{
    return lieferschein_intern::eigenerSchritt<int>(t, kBuchungSpeichern, [&] {
        // The remark is cut to its first 40 characters before it is written.
        return ausfuehren(t, QStringLiteral("update PALETTENKONTO set BEMERKUNG = :B where NUMMER = :N"),
                          {{QStringLiteral("B"), Bemerkung.left(40)}, {QStringLiteral("N"), Nummer}});
    });
}

// Suggests a remark from the sign of the count: "5" with login name "lager1" gives "Zugang
// lager1", "-5" gives "Abgang lager1". Any remark already there is replaced; only a count of 0 or
// one that is not a whole number leaves it as it is.
QString _Bemerkung_Vorgabe(const QString& Anzahl, const QString& Anmeldename, const QString& Bemerkung)
{
    bool ok = false;
    const int n = Anzahl.trimmed().toInt(&ok);
    if (!ok || n == 0)
        return Bemerkung;
    return (n > 0 ? QStringLiteral("Zugang ") : QStringLiteral("Abgang ")) + Anmeldename;
}

// Meant to be called twice: without Bestaetigt it ends in the question to the user, and after a
// yes the caller calls again with true. The second call repeats the usage check, so a type booked
// in the meantime is still kept.
TErgebnis<> _Palettenart_Loeschen(mv::db::Transaction* t, int Nummer, bool Bestaetigt)
{
    return _Transaktion_Ausfuehren(
        gebunden(t), QStringLiteral("Problem beim Löschen der Palettenart."),
        [&] {
            const int n = wert(t,
                               QStringLiteral("select count(pk.NUMMER) as ANZAHL from PALETTENKONTO pk where "
                                              "(pk.PALETTEN_ART = :iPalettenArtNr)"),
                               {{QStringLiteral("iPalettenArtNr"), Nummer}})
                              .toInt();
            // Comes before the question, so the user is not asked to confirm a deletion that would
            // be refused anyway.
            if (n > 0)
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(
                    QStringLiteral("Löschen nicht möglich:\r\nDie Palettenart wird bereits im Palettenkonto verwendet."))};
            if (!Bestaetigt)
                throw TErgebnisAbbruch{
                    // Throwing leaves the step before the delete statement and carries the
                    // question out as the result.
                    TErgebnis<>::Rueckfrage(QStringLiteral("Soll die gewählte Palettenart gelöscht werden?"))};
            ausfuehren(t, QStringLiteral("delete from PALETTENART where NUMMER = :OLD_NUMMER"),
                       {{QStringLiteral("OLD_NUMMER"), Nummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// An empty Bild removes the picture: null is written instead of an empty value, and the error text
// changes to match.
TErgebnis<> _Palettenart_Bild_Setzen(mv::db::Transaction* t, int Nummer, const QByteArray& Bild)
{
    const QString meldung = Bild.isEmpty() ? QStringLiteral("Problem beim Entfernen des Palettenbildes.")
                                           : QStringLiteral("Problem beim Hinzufügen eines Palettenbildes.");
    return lieferschein_intern::eigenerSchritt<int>(t, meldung, [&] {
        return ausfuehren(t, QStringLiteral("update PALETTENART set BILD = :B where NUMMER = :N"),
                          {{QStringLiteral("B"), Bild.isEmpty() ? QVariant() : QVariant(Bild)}, {QStringLiteral("N"), Nummer}});
    });
}

} // namespace palettenkonto
