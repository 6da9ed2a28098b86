/*
 * Builds the two list queries as text plus bound values, and writes pallet notes and their
 * positions in guarded transactions. A note starts with _Palettenschein_Neu, whose number the
 * other writes take; customer and load carrier are set on it separately. Its address comes from
 * the first order put on it, and each further order is compared with that address before its
 * position is inserted. The writes called from outside begin a new transaction, while the two
 * address functions can also join a running one, because _Position_Hinzufuegen calls them inside
 * its own.
 */
#include "shipping/versandlager/versandlager.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

#include "core/data/transaktionswaechter.h"
#include "core/util/zahlpruefung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace versandlager {

namespace {

// Carries an order's address to both the copying and the comparing function, so that the two work
// with the same choice between main and delivery address.
struct Adresse {
    QString anrede, name, bezeichnung, strasse, plzOrt;
};

// the order's effective address; false for an unknown order
bool auftragsadresse(mv::db::Transaction* t, int AuftragNr, Adresse& a)
{
    auto q = abfrage(t,
                     QStringLiteral("select a.AUFTRAGNR, a.NAME, a.STRASSE, a.PLZ_ORT, a.BEZEICHNUNG, a.LIEFAD_NAME, "
                                    "a.LIEFAD_BEZEICHNUNG, a.LIEFAD_STRASSE, a.LIEFAD_PLZ_ORT, a.LIEFAD_ANREDE from "
                                    "AUFSTAMM a where a.AUFTRAGNR = :iAuftragNr"),
                     {{QStringLiteral("iAuftragNr"), AuftragNr}});
    q->open();
    if (q->eof()) {
        q->close();
        return false;
    }
    const auto f = [&](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
    // The choice is made for the address as a whole, not field by field: if only LIEFAD_PLZ_ORT is
    // filled, name, description and street are taken from the delivery fields too, even though
    // they are empty. Mixing the two would produce an address that exists nowhere.
    const bool ohneLieferadresse = f("LIEFAD_NAME").trimmed().isEmpty() && f("LIEFAD_BEZEICHNUNG").trimmed().isEmpty()
                                   && f("LIEFAD_STRASSE").trimmed().isEmpty() && f("LIEFAD_PLZ_ORT").trimmed().isEmpty();
    a.anrede = f("LIEFAD_ANREDE");
    a.name = ohneLieferadresse ? f("NAME") : f("LIEFAD_NAME");
    a.bezeichnung = ohneLieferadresse ? f("BEZEICHNUNG") : f("LIEFAD_BEZEICHNUNG");
    a.strasse = ohneLieferadresse ? f("STRASSE") : f("LIEFAD_STRASSE");
    a.plzOrt = ohneLieferadresse ? f("PLZ_ORT") : f("LIEFAD_PLZ_ORT");
    q->close();
    return true;
}

} // namespace

TAbfrage _Paletten(const TFilter& f)
{
    TAbfrage a;
    // The fixed first condition lets each filter below append itself with "and", whichever of them
    // are set.
    QStringList z{QStringLiteral("select P.* from PALETTENSCHEIN P "), QStringLiteral("where (P.NUMMER <> 0) ")};
    if (f.Von.isValid()) {
        z << QStringLiteral("  and (P.DATUM >= :VON) ");
        a.Werte.insert(QStringLiteral("VON"), QDateTime(f.Von, QTime(0, 0)));
    }
    if (f.Bis.isValid()) {
        z << QStringLiteral("  and (P.DATUM <= :BIS) ");
        // The upper bound is the last millisecond of the day, so a note written at 14:00 on the
        // Bis day is still listed; midnight would cut that day off.
        a.Werte.insert(QStringLiteral("BIS"), QDateTime(f.Bis, QTime(23, 59, 59, 999)));
    }
    if (f.Kunde > 0) {
        z << QStringLiteral("  and (P.KUNDENNUMMER = :KUNDE) ");
        a.Werte.insert(QStringLiteral("KUNDE"), f.Kunde);
    }
    if (!f.Nummer.trimmed().isEmpty()) {
        bool ok = false;
        const int n = f.Nummer.trimmed().toInt(&ok);
        z << QStringLiteral("  and (P.NUMMER = :NUMMER) ");
        // Input that is no number still filters, with -1, instead of silently showing the
        // unfiltered list.
        a.Werte.insert(QStringLiteral("NUMMER"), ok ? n : -1);
    }
    if (f.Geliefert == QLatin1String("J") || f.Geliefert == QLatin1String("N")) {
        z << QStringLiteral("  and (P.GELIEFERT = :GELIEFERT) ");
        a.Werte.insert(QStringLiteral("GELIEFERT"), f.Geliefert);
    }
    z << QStringLiteral(" order by P.NUMMER");
    a.Sql = z.join(QStringLiteral("\r\n"));
    return a;
}

// The inner join brings the article text and also restricts the list: a pallet position without an
// order line of PREISART 'A' does not appear. Teilgeliefert lists open positions whose quantity
// differs from the ordered one, so 6 of 10 appears and 10 of 10 does not.
TAbfrage _Positionen(int Palettenschein, Positionsfilter p)
{
    TAbfrage a;
    QStringList z{QStringLiteral("select PP.*, AP.ARTIKELBEZ from PALETTENSCHEIN_POS PP "),
                  QStringLiteral("join AUFPOS AP on ((AP.AUFTRAGNR = PP. AUFTRAGNUMMER) and (AP.AUFPOS = PP.AUFTRAGPOS)) "),
                  QStringLiteral("where (PP.PALETTENSCHEINNUMMER = :NUMMER) "), QStringLiteral("and (AP.PREISART = 'A') ")};
    if (p == Positionsfilter::Geliefert)
        z << QStringLiteral("and (PP.GELIEFERT = 'J') ");
    else if (p == Positionsfilter::Teilgeliefert)
        z << QStringLiteral("and ((PP.MENGE <> PP.GESMENGE) and (PP.GELIEFERT = 'N')) ");
    z << QStringLiteral("order by PP.AUFTRAGNUMMER, PP.AUFTRAGPOS ");
    a.Sql = z.join(QStringLiteral("\r\n"));
    a.Werte.insert(QStringLiteral("NUMMER"), Palettenschein);
    return a;
}

// The number is drawn first because the insert needs it and the caller gets it back. Customer,
// load carrier and address stay unset here and are filled by the other functions.
int _Palettenschein_Neu(mv::db::Transaction* t, const QString& Benutzer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto p = prozedur(t, QStringLiteral("PALETTENSCHEIN_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    ausfuehren(t,
               QStringLiteral("insert into PALETTENSCHEIN (NUMMER, DATUM, BENUTZER, GELIEFERT) values (:N, "
                              "current_timestamp, :B, 'N')"),
               {{QStringLiteral("N"), nummer}, {QStringLiteral("B"), Benutzer.left(50)}});
    ta.festschreiben();
    return nummer;
}

void _Kunde_Setzen(mv::db::Transaction* t, int Palettenschein, int KundenNr)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // A customer number of 0 or less is stored as null, so "no customer" never looks like a
    // number.
    ausfuehren(t, QStringLiteral("update PALETTENSCHEIN set KUNDENNUMMER = :K where NUMMER = :N"),
               {{QStringLiteral("K"), KundenNr > 0 ? QVariant(KundenNr) : QVariant()},
                {QStringLiteral("N"), Palettenschein}});
    ta.festschreiben();
}

void _Palettenart_Setzen(mv::db::Transaction* t, int Palettenschein, int Palettenart)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // Both places of :A take the one bound value. With null the subquery matches no carrier, so
    // clearing the carrier clears the picture as well. Since the picture is copied, a later change
    // in PALETTENART does not reach this note.
    ausfuehren(t,
               QStringLiteral("update PALETTENSCHEIN p set p.PALETTENNR = :A, p.BILD = (select pa.BILD from PALETTENART pa "
                              "where pa.NUMMER = :A) where p.NUMMER = :N"),
               {{QStringLiteral("A"), Palettenart > 0 ? QVariant(Palettenart) : QVariant()},
                {QStringLiteral("N"), Palettenschein}});
    ta.festschreiben();
}

QString _Palettenschein_Loeschen_Frage(int Palettenschein)
{
    return QStringLiteral("Soll die Palette Nr. ") + QString::number(Palettenschein)
           + QStringLiteral(" und alle Positionen gelöscht werden?");
}

void _Palettenschein_Loeschen(mv::db::Transaction* t, int Palettenschein)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // Positions and note go in one transaction, so no position is left behind that points to a
    // deleted note.
    ausfuehren(t, QStringLiteral("delete from PALETTENSCHEIN_POS where PALETTENSCHEINNUMMER = :NUMMER"),
               {{QStringLiteral("NUMMER"), Palettenschein}});
    ausfuehren(t, QStringLiteral("delete from PALETTENSCHEIN where NUMMER = :OLD_NUMMER"),
               {{QStringLiteral("OLD_NUMMER"), Palettenschein}});
    ta.festschreiben();
}

bool _Lieferadresse_Uebernehmen(mv::db::Transaction* t, int Palettenschein, int AuftragNr)
{
    // Joins the transaction of _Position_Hinzufuegen when called from there, so the address and
    // the first position belong to the same piece of work; called alone, it starts its own.
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::StartenOderBeitreten);
    Adresse a;
    if (!auftragsadresse(t, AuftragNr, a))
        return false;
    ausfuehren(t,
               QStringLiteral("update PALETTENSCHEIN set ANREDE = :ANREDE, NAME = :NAME, BEZEICHNUNG = :BEZ, "
                              "STRASSE = :STRASSE, PLZ_ORT = :PLZORT where NUMMER = :N"),
               {{QStringLiteral("ANREDE"), a.anrede.left(20)},
                {QStringLiteral("NAME"), a.name.left(50)},
                {QStringLiteral("BEZ"), a.bezeichnung.left(50)},
                {QStringLiteral("STRASSE"), a.strasse.left(50)},
                {QStringLiteral("PLZORT"), a.plzOrt.left(50)},
                {QStringLiteral("N"), Palettenschein}});
    ta.festschreiben();
    return true;
}

bool _Lieferadresse_Gleich(mv::db::Transaction* t, int Palettenschein, int AuftragNr)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::StartenOderBeitreten);
    Adresse a;
    if (!auftragsadresse(t, AuftragNr, a))
        return false;
    auto q = abfrage(t, QStringLiteral("select NAME, BEZEICHNUNG, STRASSE, PLZ_ORT from PALETTENSCHEIN where NUMMER = :N"),
                     {{QStringLiteral("N"), Palettenschein}});
    q->open();
    // The order's side is cut to 50 characters because the note stores it that way: a street of 60
    // characters would otherwise never equal its own copy. Trimming comes after the cut, since the
    // cut can leave a blank at the end. A note that does not exist compares as different.
    const bool gleich = !q->eof()
                        && q->fieldByName(QStringLiteral("STRASSE")).asString().trimmed() == a.strasse.left(50).trimmed()
                        && q->fieldByName(QStringLiteral("PLZ_ORT")).asString().trimmed() == a.plzOrt.left(50).trimmed()
                        && q->fieldByName(QStringLiteral("NAME")).asString().trimmed() == a.name.left(50).trimmed()
                        && q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString().trimmed()
                               == a.bezeichnung.left(50).trimmed();
    q->close();
    ta.festschreiben();
    return gleich;
}

TErgebnis<int> _Position_Hinzufuegen(mv::db::Transaction* t, int Palettenschein, int AuftragNr, int AuftragPos,
                                     const QString& Benutzer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // Whether the note is empty decides who sets the address. Once its last position is removed,
    // the next order counts as the first again and replaces the address.
    const int vorhanden = wert(t, QStringLiteral("select count(*) from PALETTENSCHEIN_POS where PALETTENSCHEINNUMMER = :N"),
                               {{QStringLiteral("N"), Palettenschein}})
                              .toInt();
    if (vorhanden == 0)
        _Lieferadresse_Uebernehmen(t, Palettenschein, AuftragNr);
    // Checked for the first position too; there it compares the order with the copy just made. An
    // unknown order fails here as well and ends in the refusal.
    if (!_Lieferadresse_Gleich(t, Palettenschein, AuftragNr)) {
        ta.festschreiben();
        return TErgebnis<>::Abgelehnt(QStringLiteral("Der Auftrag Nummer ") + QString::number(AuftragNr)
                                      + QStringLiteral(" hat eine andere Lieferadresse und wird nicht übernommen."));
    }
    auto q = abfrage(t,
                     QStringLiteral("select BMENGE, LIEFMENGE, ARTIKELNR from AUFPOS where AUFTRAGNR = :A and "
                                    "AUFPOS = :P and PREISART = 'A'"),
                     {{QStringLiteral("A"), AuftragNr}, {QStringLiteral("P"), AuftragPos}});
    q->open();
    if (q->eof()) {
        q->close();
        ta.festschreiben();
        return 0;
    }
    // Both quantities become whole numbers before the subtraction, so 10 ordered and 4 delivered
    // give MENGE 6 and GESMENGE 10.
    const int bestellt = _Ganzzahl_Begrenzt(q->fieldByName(QStringLiteral("BMENGE")).asDouble());
    const int geliefert = _Ganzzahl_Begrenzt(q->fieldByName(QStringLiteral("LIEFMENGE")).asDouble());
    const QString artikel = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
    q->close();
    auto p = prozedur(t, QStringLiteral("PALETTENSCHEIN_POS_NEXTNUMMER"));
    p->execProc();
    const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    // GESMENGE keeps the full ordered quantity next to MENGE, because the filter for partly
    // delivered positions compares the two.
    ausfuehren(t,
               QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, "
                              "MENGE, GESMENGE, ARTIKELNR, DATUM, BENUTZER, GELIEFERT) values (:NUMMER, :PS, :A, :P, "
                              ":MENGE, :GES, :ART, current_timestamp, :B, 'N')"),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("PS"), Palettenschein},
                {QStringLiteral("A"), AuftragNr},
                {QStringLiteral("P"), AuftragPos},
                {QStringLiteral("MENGE"), bestellt - geliefert},
                {QStringLiteral("GES"), bestellt},
                {QStringLiteral("ART"), artikel},
                {QStringLiteral("B"), Benutzer.left(100)}});
    ta.festschreiben();
    return nummer;
}

QString _Position_Entfernen_Frage(int AuftragNr)
{
    return QStringLiteral("Soll der Auftrag Nummer ") + QString::number(AuftragNr) + QStringLiteral(" von der Palette ")
           + QStringLiteral("entfernt werden?");
}

void _Position_Entfernen(mv::db::Transaction* t, int PositionsNummer)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // Removes this one row; the note itself and its address stay.
    ausfuehren(t, QStringLiteral("delete from PALETTENSCHEIN_POS where NUMMER = :OLD_NUMMER"),
               {{QStringLiteral("OLD_NUMMER"), PositionsNummer}});
    ta.festschreiben();
}

void _Position_Menge_Setzen(mv::db::Transaction* t, int PositionsNummer, int Menge)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    // GESMENGE is left alone, so the new quantity also decides whether the position counts as
    // partly delivered: 10 of 10 changed to 4 makes it one.
    ausfuehren(t, QStringLiteral("update PALETTENSCHEIN_POS set MENGE = :M where NUMMER = :N"),
               {{QStringLiteral("M"), Menge}, {QStringLiteral("N"), PositionsNummer}});
    ta.festschreiben();
}

} // namespace versandlager
