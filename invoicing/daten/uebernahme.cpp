// Taking delivery notes, delivery-note positions and order positions into
// an invoice.
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QLocale>
#include <QScopeGuard>
#include <stdexcept>

#include "admin/texts/textbausteinedm.h"
#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/rechenregeln.h"
#include "invoicing/daten/rechposlauf.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Builds invoice rows and invoice head data from delivery notes, chosen delivery-note positions or
// order rows. Both take-overs open a RechPosLauf on ta_Lauf and publish it in m_lauf, so the head
// helpers write inside that one transaction and a failure before its commit leaves nothing behind.
// The delivery-note path does its checks, text reading and price questions first, then locks the
// positions, writes head, rows and shipping costs, and commits. The order path takes prepared rows
// and keeps those written before a change of customer or invoice address. Totals are computed
// after the run has ended, since by then a failure there can be reported but not undo the
// take-over.
T_dataArtikel* artikelDienstUebernahme()
{
    // The new object is not assigned here. The function relies on the constructor setting
    // _dataArtikel, because that global is what gets returned. With _dataGlobal as parent, the
    // service is deleted together with it by Qt's ownership rules.
    if (!_dataArtikel)
        new T_dataArtikel(_dataGlobal ? static_cast<QObject*>(_dataGlobal) : nullptr);
    return _dataArtikel;
}

// " in (1,2,3) " from checked numbers: the list never carries text
QString inListe(const QList<int>& nummern)
{
    // The list must not be empty, as " in () " is not valid SQL. Callers see to that: the note
    // numbers are checked on entry, and Auswahl is tested before it is used.
    QStringList t;
    for (int n : nummern)
        t << QString::number(n);
    // The blanks at both ends let the text be glued between a column name and the next keyword:
    // {4, 7} gives " in (4,7) ", so "where NUMMER" can go in front and "and BERECHNET" can follow.
    return QStringLiteral(" in (") + t.join(QLatin1Char(',')) + QStringLiteral(") ");
}

using Zeile = QVariantMap;

// One sales price row, copied out of the article service's query so that it outlives that query.
// Its typ, satz, meh, skonto, rabatt, preismenge and wert become the matching fields of an invoice
// row in preiszeilenEinfuegen.
struct Preiszeile {
    QString artikel, typ, skonto, wertart;
    double menge = 0, wert = 0, preismenge = 1, rabatt = 0;
    int meh = 0, satz = 0;
};

// the article's sales price rows for the customer today (the article first,
// then its additional articles)
QList<Preiszeile> preiszeilen(const QString& artikel, const QString& kunde, double menge)
{
    // An empty list means that the lookup worked but found no price. A failed lookup leaves
    // through the exception instead, so the caller can treat "empty" as a real answer and book the
    // article at 0.
    QList<Preiszeile> out;
    T_dataArtikel* a = artikelDienstUebernahme();
    // prices that cannot be read put no position at 0 on the invoice
    const TErgebnis<bool> gefunden =
        a->_Art_Einzelpreis_Zusatzartikel_Einstellen(artikel, kunde, true, QDateTime::currentDateTime(), menge);
    _Erledigt_Oder_Werfen(gefunden);
    if (!*gefunden)
        return out;
    // The query belongs to the shared article service. Its rows are copied and it is closed before
    // returning, so it is not held open while the caller inserts positions or looks up
    // descriptions through the same service.
    mv::db::Query* q = a->qryArtGetVkPreis;
    for (q->first(); !q->eof(); q->next()) {
        Preiszeile p;
        p.artikel = q->fieldByName(QStringLiteral("CARTIKELNR")).asString();
        p.typ = q->fieldByName(QStringLiteral("CTYP")).asString();
        p.skonto = q->fieldByName(QStringLiteral("SKONTOFAEHIG")).asString();
        p.wertart = q->fieldByName(QStringLiteral("WERTART")).asString();
        p.menge = q->fieldByName(QStringLiteral("DMENGE")).asDouble();
        p.wert = q->fieldByName(QStringLiteral("WERT")).asDouble();
        p.preismenge = q->fieldByName(QStringLiteral("PREISMENGE")).asDouble();
        p.rabatt = q->fieldByName(QStringLiteral("RABATTPROZ")).asDouble();
        p.meh = q->fieldByName(QStringLiteral("IMEHNR")).asInteger();
        p.satz = q->fieldByName(QStringLiteral("PREISSATZNR")).asInteger();
        out.append(p);
    }
    q->close();
    return out;
}

} // namespace

// Writes one invoice row for each price row of the template's article and returns how many were
// written. Zaehler is the last RECHPOS used and is moved on for the caller. Starting at 5 with
// three price rows, JeZeileNeueNummer gives positions 6, 7 and 8 and leaves 8; without it all
// three rows share position 6 and Zaehler ends at 6.
int T_dataRechnung::preiszeilenEinfuegen(int RechNr, const TNeueRechPos& vorlage, const QString& KundenNr,
                                         double Menge, int& Zaehler, bool JeZeileNeueNummer)
{
    const QList<Preiszeile> zeilen = preiszeilen(vorlage.ARTIKELNR, KundenNr, Menge);
    int n = 0;
    // The shared number is drawn once, ahead of both branches. The other mode draws its number at
    // each row, so in either case exactly one number is used when there is no price row.
    if (!JeZeileNeueNummer)
        ++Zaehler;
    if (zeilen.isEmpty()) {
        // no price at all: the article still goes on the invoice (at 0),
        // so that the delivered quantity is not lost
        TNeueRechPos p = vorlage;
        // The template's MEHNR stays in force here, as there is no price row to supply one. That
        // is why callers fill it in before the call.
        if (JeZeileNeueNummer)
            ++Zaehler;
        p.RECHPOS = Zaehler;
        p.RMENGE = Menge;
        p.EPREIS = 0;
        _Neue_RechnungsPos_Direkt(RechNr, p);
        return 1;
    }
    for (int i = 0; i < zeilen.size(); ++i) {
        const Preiszeile& z = zeilen[i];
        TNeueRechPos p = vorlage;
        if (JeZeileNeueNummer)
            ++Zaehler;
        p.RECHPOS = Zaehler;
        p.SATZNR = z.satz;
        // An empty type is stored as "A". The quantity already invoiced is later summed over rows
        // with PREISART 'A', so a row left blank would not count as charged.
        p.PREISART = z.typ.isEmpty() ? QStringLiteral("A") : z.typ;
        p.SKONTOFAEHIG = z.skonto;
        p.RABATT = z.rabatt;
        p.PREISMENGE = z.preismenge;
        p.EPREIS = z.wert;
        p.MEHNR = z.meh;
        // Rows with their own number carry the quantity of their price row. Rows sharing one
        // number all repeat the quantity passed in: with Menge 6 and two price rows, both are
        // written with 6.
        p.RMENGE = JeZeileNeueNummer ? z.menge : Menge;
        p.ARTIKELNR = z.artikel;
        // The first row is the article itself and keeps the template's description, which may have
        // been worded for this delivery. The later rows are additional articles and need their own
        // text. In shared-number mode all rows keep the template's description.
        if (i > 0 && JeZeileNeueNummer) {
            QString bez;
            // a description that cannot be read ends the caller's work (its rows are rolled back)
            _Erledigt_Oder_Werfen(artikelDienstUebernahme()->_ART_GET_ARTIKELBEZ(z.artikel, bez));
            p.ARTIKELBEZ = bez;
        }
        _Neue_RechnungsPos_Direkt(RechNr, p);
        ++n;
    }
    return n;
}

// Runs a head update and returns the number of rows it touched. While a take-over has m_lauf set,
// the statement joins that run and stands or falls with it. Without a run it gets its own
// transaction on ta_Exec, committed at once.
int T_dataRechnung::kopfAusfuehren(const QString& sql, const QVariantMap& werte)
{
    // Going past the run here would let the head change survive a rollback of the rows, and in the
    // case of a new invoice the other transaction could not see the uncommitted head at all.
    if (m_lauf)
        return m_lauf->ausfuehren(sql, werte);
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    const int n = ausfuehren(ta_Exec, sql, werte);
    ta.festschreiben();
    return n;
}

// Copies the order's head data into the invoice head. There is no test that the order exists: for
// an unknown AuftragNr the plain subselects would give null and blank out name, address and
// customer. Both callers therefore read the order's AUFSTAMM row first.
void T_dataRechnung::kopfUebernehmenAusAuftrag(int RechNr, int AuftragNr)
{
    // Some columns are kept or have a fallback. LIEFERBEDNR is replaced only when it is null or 0,
    // so a value of 3 set from the delivery note stays 3. AUFTRAGNR keeps an order already
    // entered. WAEHRUNGNR is the customer's if above 0, else DEFWAEHRUNGNR, else null. UST_ID and
    // LIEFERANT keep the head's value when the customer has none.
    kopfAusfuehren(
        QStringLiteral(
            "update RECHKOPF rk set rk.BESTELLNR = (select a.BESTELLNR from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.PROJEKTNR = (select a.PROJEKTNR from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.LIEFERBEDNR = iif(coalesce(rk.LIEFERBEDNR, 0) = 0, (select a.LIEFERBEDNR from AUFSTAMM a where "
            "a.AUFTRAGNR = :A), rk.LIEFERBEDNR), "
            "rk.AUFTRAGNR = coalesce(rk.AUFTRAGNR, :A), "
            "rk.KUNDENNR = (select a.KUNDENUM from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.ZAHLZIELNR = (select a.ZAHLZIELNR from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.WAEHRUNGNR = coalesce((select iif(k.WAEHRUNGNR > 0, k.WAEHRUNGNR, null) from KUNDEN k join "
            "AUFSTAMM a on (k.KUNDENNR = a.KUNDENUM) where a.AUFTRAGNR = :A), :W), "
            "rk.UST_ID = coalesce((select k.UST_IDENT from KUNDEN k join AUFSTAMM a on (k.KUNDENNR = a.KUNDENUM) "
            "where a.AUFTRAGNR = :A), rk.UST_ID), "
            "rk.LIEFERANT = coalesce((select k.LIEFERANT from KUNDEN k join AUFSTAMM a on (k.KUNDENNR = "
            "a.KUNDENUM) where a.AUFTRAGNR = :A), rk.LIEFERANT), "
            "rk.NAME = (select a.NAME from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.BEZEICHNUNG = (select a.BEZEICHNUNG from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.STRASSE = (select a.STRASSE from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.PLZ_ORT = (select a.PLZ_ORT from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.LAND = (select a.LAND from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.PLZ = (select a.PLZ from AUFSTAMM a where a.AUFTRAGNR = :A), "
            "rk.ORT = (select a.ORT from AUFSTAMM a where a.AUFTRAGNR = :A) "
            "where rk.RECHNR = :NR"),
        {{QStringLiteral("A"), AuftragNr},
         {QStringLiteral("W"), _dataGlobal && _dataGlobal->DEFWAEHRUNGNR > 0
                                   ? QVariant(_dataGlobal->DEFWAEHRUNGNR) : QVariant()},
         {QStringLiteral("NR"), RechNr}});
}

// Fills the invoice head from the customer record. False means that nothing was written: the
// number is blank, or there is no such customer or invoice. The delivery-note run takes false as a
// missing customer and stops.
bool T_dataRechnung::kundeUebernehmen(int RechNr, const QString& KundenNr)
{
    if (KundenNr.trimmed().isEmpty())
        return false;
    // PLZ_ORT is put together from three parts: 'D', '12345' and 'Musterstadt' give "D 12345
    // Musterstadt". The coalesce calls are needed because in SQL a single null part would make the
    // whole concatenation null. The exists condition keeps an unknown customer from overwriting
    // the head with nulls.
    const int n = kopfAusfuehren(
        QStringLiteral("update RECHKOPF rk set rk.KUNDENNR = :K, "
                       "rk.NAME = (select k.NAME from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.STRASSE = (select k.STRASSE from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.PLZ_ORT = (select trim(coalesce(k.LAND, '')) || ' ' || trim(coalesce(k.PLZ, '')) || ' ' || "
                       "trim(coalesce(k.ORT, '')) from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.LAND = (select trim(k.LAND) from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.PLZ = (select trim(k.PLZ) from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.ORT = (select trim(k.ORT) from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.UST_ID = (select k.UST_IDENT from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.ZAHLZIELNR = (select k.ZAHLZIELNR from KUNDEN k where k.KUNDENNR = :K), "
                       "rk.WAEHRUNGNR = (select k.WAEHRUNGNR from KUNDEN k where k.KUNDENNR = :K) "
                       "where rk.RECHNR = :NR and exists (select 1 from KUNDEN k where k.KUNDENNR = :K)"),
        {{QStringLiteral("K"), KundenNr.trimmed()}, {QStringLiteral("NR"), RechNr}});
    return n > 0;
}

// Puts a stored invoice address of the customer into the head, along with its number in
// RECHADRESS. It writes the same name and address columns as kopfUebernehmenAusAuftrag, so it has
// to run after that method or its values are lost. If the customer has no address with this
// number, the exists condition leaves the head untouched.
void T_dataRechnung::rechnungsadresseSetzen(int RechNr, const QString& KundenNr, int Adresse)
{
    kopfAusfuehren(QStringLiteral("update RECHKOPF rk set rk.RECHADRESS = :ADR, "
                                  "rk.NAME = (select r.NAME from KDRECHAD r where r.KUNDENNR = :K and r.NUMMER = :ADR), "
                                  "rk.BEZEICHNUNG = (select r.BEZEICHNUNG from KDRECHAD r where r.KUNDENNR = :K and "
                                  "r.NUMMER = :ADR), "
                                  "rk.STRASSE = (select r.STRASSE from KDRECHAD r where r.KUNDENNR = :K and r.NUMMER = :ADR), "
                                  "rk.PLZ_ORT = (select r.PLZ_ORT from KDRECHAD r where r.KUNDENNR = :K and r.NUMMER = :ADR), "
                                  "rk.LAND = (select r.LAND from KDRECHAD r where r.KUNDENNR = :K and r.NUMMER = :ADR), "
                                  "rk.PLZ = (select r.PLZ from KDRECHAD r where r.KUNDENNR = :K and r.NUMMER = :ADR), "
                                  "rk.ORT = (select r.ORT from KDRECHAD r where r.KUNDENNR = :K and r.NUMMER = :ADR) "
                                  "where rk.RECHNR = :NR and exists (select 1 from KDRECHAD r where r.KUNDENNR = :K and "
                                  "r.NUMMER = :ADR)"),
                   {{QStringLiteral("ADR"), Adresse}, {QStringLiteral("K"), KundenNr}, {QStringLiteral("NR"), RechNr}});
}

// Copies a stored delivery address into the head's separate L columns, so it does not disturb the
// invoice address and can run before or after rechnungsadresseSetzen. The address number itself is
// not stored here. An unknown address changes nothing.
void T_dataRechnung::lieferadresseSetzen(int RechNr, const QString& KundenNr, int LiefAdNr)
{
    kopfAusfuehren(QStringLiteral("update RECHKOPF rk set "
                                  "rk.LNAME = (select l.NAME from KDLIEFAD l where l.KUNDENNR = :K and l.NUMMER = :ADR), "
                                  "rk.LBEZEICH = (select l.BEZEICHNUNG from KDLIEFAD l where l.KUNDENNR = :K and "
                                  "l.NUMMER = :ADR), "
                                  "rk.LSTRASSE = (select l.STRASSE from KDLIEFAD l where l.KUNDENNR = :K and l.NUMMER = :ADR), "
                                  "rk.LPLZ_ORT = (select l.PLZ_ORT from KDLIEFAD l where l.KUNDENNR = :K and l.NUMMER = :ADR), "
                                  "rk.LLAND = (select l.LAND from KDLIEFAD l where l.KUNDENNR = :K and l.NUMMER = :ADR), "
                                  "rk.LPLZ = (select l.PLZ from KDLIEFAD l where l.KUNDENNR = :K and l.NUMMER = :ADR), "
                                  "rk.LORT = (select l.ORT from KDLIEFAD l where l.KUNDENNR = :K and l.NUMMER = :ADR) "
                                  "where rk.RECHNR = :NR and exists (select 1 from KDLIEFAD l where l.KUNDENNR = :K and "
                                  "l.NUMMER = :ADR)"),
                   {{QStringLiteral("ADR"), LiefAdNr}, {QStringLiteral("K"), KundenNr}, {QStringLiteral("NR"), RechNr}});
}

// Adds delivery notes to an existing invoice. With NachPositionen the entries of Nummern are
// matched against LIEFPOS.NUMMER, otherwise they are delivery-note numbers. A filled Auswahl
// narrows the take-over to those positions.
TErgebnis<> T_dataRechnung::_Lieferscheinholen(int RechNr, const QList<int>& Nummern, bool NachPositionen,
                                              bool OhneAdressPruefung, const QList<int>& Auswahl)
{
    // This test matters beyond bad input: lieferscheineUebernehmen reads a RechNr of 0 or less as
    // the order to create a new invoice.
    if (RechNr <= 0 || Nummern.isEmpty())
        return TErgebnis<>::Abgebrochen();
    return lieferscheineUebernehmen(RechNr, QString(), Nummern, NachPositionen, OhneAdressPruefung, Auswahl);
}

// Creates an invoice of the given kind from one delivery note and returns its number. The
// comparison with the invoice's address is switched off, because a head that does not exist yet
// has no address to compare with.
TErgebnis<int> T_dataRechnung::_Rechnung_Neu_Aus_Lieferschein(const QString& Art, int LieferscheinNr,
                                                              const QList<int>& Auswahl)
{
    if (!_Rechnungsart_Gueltig(Art) || LieferscheinNr <= 0)
        return TErgebnis<>::Abgebrochen();
    return lieferscheineUebernehmen(0, Art, {LieferscheinNr}, false, true, Auswahl);
}

// Common path of both delivery-note entries; returns the invoice number. A RechNr of 0 or less
// asks for a new invoice of kind NeueArt. Reading, address checks and questions come first and
// write nothing. Then one transaction claims the positions and writes everything. Expected stops,
// such as a lock conflict or nothing left to charge, come back as a refusal with a message, other
// exceptions as an error naming the note and article last worked on.
TErgebnis<int> T_dataRechnung::lieferscheineUebernehmen(int RechNr, const QString& NeueArt, const QList<int>& Nummern,
                                             bool NachPositionen, bool OhneAdressPruefung, const QList<int>& Auswahl)
{
    // Fixed once at the start, because RechNr receives the new number during the run and is above
    // 0 from then on. Later tests for a new invoice, also in a repeated run, have to use this
    // flag.
    const bool neu = RechNr <= 0;
    const QString bedingung = inListe(Nummern);
    // what the run was at when it stopped: the note and article of the row
    int aktuellerLs = 0;
    QString artikelNr;
    try {
        // 1. the notes; the first one gives the head its data
        const QList<Zeile> koepfe = zeilenLesen(
            ta_View, NachPositionen
                         ? QStringLiteral("select distinct K.LIEFSCHNR, K.KUNDENR, K.LIEFERBEDNR, K.VERSANDARTNR from "
                                          "LIEFKOPF K join LIEFPOS P on (P.LIEFERSCHEINNR = K.LIEFSCHNR) where P.NUMMER")
                               + bedingung + QStringLiteral("order by K.LIEFSCHNR")
                         : QStringLiteral("select LIEFSCHNR, KUNDENR, LIEFERBEDNR, VERSANDARTNR from LIEFKOPF where "
                                          "LIEFSCHNR")
                               + bedingung + QStringLiteral("order by LIEFSCHNR"),
            {}, TransaktionsBeginn::Neu);
        // The rows are sorted by note number, so "the first note" means the lowest number found,
        // whatever the order in Nummern. It supplies terms, texts and the fallback customer.
        if (koepfe.isEmpty())
            return TErgebnis<>::Abgebrochen();
        const int ersterLs = koepfe.first().value(QStringLiteral("LIEFSCHNR")).toInt();

        // 2. and 3. one invoice address for all notes, the invoice's own
        auto adresse = [&](int ls) {
            // Each lookup commits its own short transaction, so none stays open on ta_View while
            // the user is later asked about prices.
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            const int a = wert(ta_View, QStringLiteral("select RRECHADRESSNR from LIEFSCH_GET_RECHADRESS(:NR)"),
                               {{QStringLiteral("NR"), ls}})
                              .toInt();
            ta.festschreiben();
            return a;
        };
        int referenz = adresse(ersterLs);
        // The value -1 counts as "no single address for this note" and spoils uniformity even if
        // all notes return it. Addresses 5, 5 are uniform; 5, 7 or 5, -1 are not. letzte skips -1
        // and so holds the last usable address.
        bool einheitlich = referenz != -1;
        int letzte = referenz;
        for (const Zeile& k : koepfe) {
            const int a = adresse(k.value(QStringLiteral("LIEFSCHNR")).toInt());
            if (a == -1)
                einheitlich = false;
            else {
                letzte = a;
                if (a != referenz)
                    einheitlich = false;
            }
        }
        // With an explicit Auswahl, notes of mixed addresses are let through, and only the last
        // usable address is compared with the invoice's. That comparison too is dropped when
        // OhneAdressPruefung is set.
        if (einheitlich || !Auswahl.isEmpty()) {
            int kopfAdresse = 0;
            if (!neu) {
                TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
                kopfAdresse = wert(ta_View, QStringLiteral("select coalesce(RECHADRESS, 0) from RECHKOPF where "
                                                           "RECHNR = :NR"),
                                   {{QStringLiteral("NR"), RechNr}})
                                  .toInt();
                ta.festschreiben();
            }
            if (!OhneAdressPruefung && letzte != kopfAdresse)
                return TErgebnis<>::Abgelehnt(QStringLiteral("Der einzufügende Lieferschein enthält eine\r\nvon der "
                                                             "Rechnung abweichende Rechnungsadresse.\r\nDie Übernahme "
                                                             "wird abgebrochen."));
        } else {
            return TErgebnis<>::Abgelehnt(QStringLiteral("Lieferschein(e) enthalten Aufträge mit unterschiedlichen "
                                                         "Rechnungsadressen.\r\nDie Übernahme wird abgebrochen."));
        }

        // the positions still to charge
        QString woSql;
        // Auswahl takes precedence over Nummern. Each variant starts with "where" and ends in a
        // blank after the BERECHNET test, so the statements below can append "and ..." or "order
        // by ..." directly. The price question, the claim and the reading of the positions share
        // this condition and therefore look at the same set of rows.
        if (!Auswahl.isEmpty())
            woSql = QStringLiteral("where NUMMER") + inListe(Auswahl) + QStringLiteral("and BERECHNET = 'N' ");
        else if (NachPositionen)
            woSql = QStringLiteral("where NUMMER") + bedingung + QStringLiteral("and BERECHNET = 'N' ");
        else
            woSql = QStringLiteral("where LIEFERSCHEINNR") + bedingung + QStringLiteral("and BERECHNET = 'N' ");

        // header and footer texts of the first note, and a new head's
        // defaults, read before the run
        const QString kunde = koepfe.first().value(QStringLiteral("KUNDENR")).toString().trimmed();
        // The note's own texts are handed to the text service along with the standard lookup; what
        // it returns is what the run stores in the head.
        const QList<Zeile> texte = zeilenLesen(
            ta_View, QStringLiteral("select VORSPANN, NACHSPANN from LIEFKOPF where LIEFSCHNR = :NR"),
            {{QStringLiteral("NR"), ersterLs}}, TransaktionsBeginn::Neu);
        // a standard text that cannot be read stops the take-over before
        // anything is written, rather than storing an empty text as the
        // note's
        const TErgebnis<TVorUndNachspann> standard = _TextbausteineDM()->_Get_Standard_Vor_Und_Nachspann(
            3, texte.isEmpty() ? QString() : texte.first().value(QStringLiteral("VORSPANN")).toString(),
            texte.isEmpty() ? QString() : texte.first().value(QStringLiteral("NACHSPANN")).toString());
        if (!standard)
            return standard;
        const QString vorspann = standard->Vorspann;
        const QString nachspann = standard->Nachspann;
        TKopfVorgaben vorgaben;
        if (neu) {
            const TErgebnis<TKopfVorgaben> v = kopfVorgaben();
            if (!v)
                return v;
            vorgaben = *v;
        }

        // The price question for order rows priced 0, asked for every order
        // position before the run: the run draws the invoice number and
        // claims the notes, and no other workstation may wait for them
        // while a question is open. A row found priced 0 only in the run
        // (changed meanwhile) ends the run; it is asked, and the run starts
        // again.
        using Auftragsposition = QPair<int, int>;
        // Answers by order number and order position. The table lives outside the run loop, so an
        // order position is asked about once, even if it appears on several notes or the run has
        // to start again.
        QHash<Auftragsposition, int> antworten;
        bool merken = false;
        // The choices as the run applies them: 0 leaves the row out, 2 replaces it by the
        // article's current sales prices, and 1 takes it over at price 0. Once the callback sets
        // its flag, the choice just made answers all further positions without asking.
        int gemerkteWahl = 1;
        const auto fragen = [&](const QList<Auftragsposition>& offen) {
            for (const Auftragsposition& a : offen) {
                if (antworten.contains(a))
                    continue;
                int wahl = gemerkteWahl;
                if (!merken) {
                    bool m = false;
                    wahl = PreisAufPosFrage(a.first, a.second, m);
                    if (m) {
                        merken = true;
                        gemerkteWahl = wahl;
                    }
                }
                antworten.insert(a, wahl);
            }
        };
        // Without a callback nobody is asked, and rows priced 0 go over as they are. The query's
        // conditions mirror the test inside the run (uncharged, article row, price 0, no
        // complaint). Change both together: a row that this query misses but the run finds costs a
        // rollback and a second run.
        if (PreisAufPosFrage) {
            QList<Auftragsposition> offen;
            for (const Zeile& z : zeilenLesen(
                     ta_View,
                     QStringLiteral("select LP.AUFTRAGNR, LP.POS from (select AUFTRAGNR, POS, LIEFERSCHEINNR, "
                                    "LIEFERSCHEINPOS from LIEFPOS ")
                         + woSql
                         + QStringLiteral(") LP where exists (select 1 from AUFPOS AP where AP.AUFTRAGNR = LP.AUFTRAGNR "
                                          "and AP.AUFPOS = LP.POS and AP.RECHKZ = 'N' and coalesce(AP.PREISART, '') in "
                                          "('A', '') and coalesce(AP.EINZELPREIS, 0) = 0 and coalesce(AP.REKLAMATION, "
                                          "'N') <> 'J') order by LP.LIEFERSCHEINNR, LP.LIEFERSCHEINPOS"),
                     {}, TransaktionsBeginn::Neu))
                offen << Auftragsposition(z.value(QStringLiteral("AUFTRAGNR")).toInt(),
                                          z.value(QStringLiteral("POS")).toInt());
            fragen(offen);
        }

        // Everything from here on is one run in one transaction: the claim
        // of the notes' positions, a new head, the head's data, the rows and
        // the shipping costs. A stop on the way (an error, a conflict with
        // another user, a crash) leaves none of it behind.
        enum class Ende { Fertig, Abgebrochen, Konflikt, NichtsOffen, OhneKunde, NummerBelegt, Fragen };
        // Starting with Fragen gets the loop going; the first pass has nothing left to ask. Only a
        // run that met an unanswered price returns Fragen again. Its positions are then in
        // antworten before the next run starts, so the same position cannot cause another round.
        Ende ende = Ende::Fragen;
        QList<Auftragsposition> nachzufragen;
        while (ende == Ende::Fragen) {
            // Asked before the next RechPosLauf is created and after the previous one was
            // destroyed, so no lock is held while the user thinks.
            fragen(nachzufragen);
            nachzufragen.clear();
            ende = Ende::Abgebrochen;
            RechPosLauf lauf(ta_Lauf);
            m_lauf = &lauf;
            // Declared after lauf, so it is executed before lauf is destroyed, on an exception as
            // well. m_lauf thus never points to a run that is gone, and later head updates go back
            // to their own transaction.
            const auto laufEnde = qScopeGuard([this] { m_lauf = nullptr; });
            try {
                // A return in here leaves just the lambda. Only the path that reaches
                // festschreiben commits; the other results give up all that the run has written,
                // including a new head.
                ende = [&]() -> Ende {
                    // the claim: each note's open positions are locked for this
                    // run ("nowait"), so that a note another user is invoicing
                    // at this moment stops the take-over at once and a note
                    // invoiced meanwhile is read as charged below
                    const QString anspruch = QStringLiteral("select NUMMER from LIEFPOS ") + woSql
                                             + QStringLiteral("and LIEFERSCHEINNR = :LS with lock");
                    for (const Zeile& k : koepfe) {
                        // Claiming note by note, with the number remembered first, lets the
                        // conflict message name the note that is in use. The rows returned are not
                        // needed, the statement is there for its locks.
                        aktuellerLs = k.value(QStringLiteral("LIEFSCHNR")).toInt();
                        lauf.zeilen(anspruch, {{QStringLiteral("LS"), aktuellerLs}});
                    }
                    // Back to 0, so that a conflict or error in the head steps is not blamed on
                    // the last note claimed.
                    aktuellerLs = 0;

                    // 4. the claimed positions with the quantity already invoiced
                    const QList<Zeile> positionen = lauf.zeilen(
                        QStringLiteral("select LP.*, (select sum(rp.RMENGE) from RECHPOS rp join RECHKOPF rk on "
                                       "(rk.RECHNR = rp.RECHNR) where (rp.LIEFERSCHEINNR = LP.LIEFERSCHEINNR) and "
                                       "(rp.LIEFERSCHEINPOS = LP.LIEFERSCHEINPOS) and (rp.PREISART = 'A') and "
                                       "(rk.STORNO = 'N')) as RMENGE from LIEFPOS LP ")
                        + woSql + QStringLiteral("order by LIEFERSCHEINNR, LIEFERSCHEINPOS"));
                    // Tested before the head is inserted, so a note with nothing left to charge
                    // uses up no invoice. An existing invoice goes on even without positions, as
                    // its head data and the notes' shipping costs may still have to be taken over.
                    if (neu && positionen.isEmpty())
                        return Ende::NichtsOffen;
                    // If a run is repeated, the head of the rolled-back run is gone, so a new one
                    // is inserted and RechNr is overwritten.
                    if (neu)
                        RechNr = kopfEinfuegen(lauf.transaktion(), NeueArt, vorgaben);

                    // 5. terms and texts of the first note
                    lauf.ausfuehren(QStringLiteral("update RECHKOPF set LIEFERBEDNR = :LB, VERSANDARTNR = :VA, VORSPANN = :V, "
                                                   "NACHSPANN = :N where RECHNR = :NR"),
                                    {{QStringLiteral("LB"), koepfe.first().value(QStringLiteral("LIEFERBEDNR"))},
                                     {QStringLiteral("VA"), koepfe.first().value(QStringLiteral("VERSANDARTNR"))},
                                     {QStringLiteral("V"), vorspann.isEmpty() ? QVariant() : QVariant(vorspann)},
                                     {QStringLiteral("N"), nachspann.isEmpty() ? QVariant() : QVariant(nachspann)},
                                     {QStringLiteral("NR"), RechNr}});

                    // 6. the order's head data, or the customer's
                    const int auftrag =
                        positionen.isEmpty() ? 0 : positionen.first().value(QStringLiteral("AUFTRAGNR")).toInt();
                    const QList<Zeile> auftragKopf =
                        auftrag > 0 ? lauf.zeilen(QStringLiteral("select KUNDENUM, RECHADRESS, LIEFADNR from AUFSTAMM "
                                                                 "where AUFTRAGNR = :A"),
                                                  {{QStringLiteral("A"), auftrag}})
                                    : QList<Zeile>();
                    // The order's head data goes in first, because a stored invoice address then
                    // overwrites its name and address columns. The two address helpers get the
                    // order's customer, as address numbers are looked up per customer.
                    if (!auftragKopf.isEmpty()) {
                        const QString auftragKunde = auftragKopf.first().value(QStringLiteral("KUNDENUM")).toString();
                        kopfUebernehmenAusAuftrag(RechNr, auftrag);
                        const int rechAdresse = auftragKopf.first().value(QStringLiteral("RECHADRESS")).toInt();
                        if (rechAdresse != 0)
                            rechnungsadresseSetzen(RechNr, auftragKunde, rechAdresse);
                        const int liefAd = auftragKopf.first().value(QStringLiteral("LIEFADNR")).toInt();
                        if (liefAd > 0)
                            lieferadresseSetzen(RechNr, auftragKunde, liefAd);
                    } else if (!kundeUebernehmen(RechNr, kunde)) {
                        return Ende::OhneKunde;
                    }
                    // The customer is read back from the head, since step 6 may have set it from
                    // the order or from the note, and prices must fit the customer actually
                    // invoiced. The counter starts at the highest RECHPOS present: after positions
                    // 1 to 4 the next row becomes 5.
                    const QList<Zeile> kopf = lauf.zeilen(
                        QStringLiteral("select KUNDENNR, (select coalesce(max(RECHPOS), 0) from RECHPOS where RECHNR = "
                                       ":NR) as ZAEHLER from RECHKOPF where RECHNR = :NR"),
                        {{QStringLiteral("NR"), RechNr}});
                    const QString rechKunde = kopf.isEmpty() ? QString() : kopf.first().value(QStringLiteral("KUNDENNR")).toString();
                    int zaehler = kopf.isEmpty() ? 0 : kopf.first().value(QStringLiteral("ZAEHLER")).toInt();

                    // 7. to 9. the positions
                    for (const Zeile& lp : positionen) {
                        const double g =
                            lp.value(QStringLiteral("LMENGE")).toDouble() - lp.value(QStringLiteral("RMENGE")).toDouble();
                        const int ls = lp.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
                        const int lsPos = lp.value(QStringLiteral("LIEFERSCHEINPOS")).toInt();
                        const int aNr = lp.value(QStringLiteral("AUFTRAGNR")).toInt();
                        const int aPos = lp.value(QStringLiteral("POS")).toInt();
                        aktuellerLs = ls;
                        artikelNr = lp.value(QStringLiteral("ARTIKELNR")).toString();
                        TNeueRechPos basis;
                        basis.AUFTRAGNR = aNr;
                        basis.AUFPOS = aPos;
                        basis.ARTIKELBEZ = lp.value(QStringLiteral("ARTIKELBEZ")).toString();
                        // -1 stands for "no BESTPOS", the same value the shipping-cost rows use.
                        basis.BESTPOS =
                            lp.value(QStringLiteral("BESTPOS")).isValid() ? lp.value(QStringLiteral("BESTPOS")).toInt() : -1;
                        basis.BESTELLNR = lp.value(QStringLiteral("BESTELLNR")).toString();
                        basis.LIEFERSCHEINNR = ls;
                        basis.LIEFERSCHEINPOS = lsPos;
                        // read in the run: a row taken a moment ago has already
                        // charged its order position
                        const QList<Zeile> offen =
                            aNr > 0 ? lauf.zeilen(QStringLiteral("select * from Aufpos where AUFTRAGNR = :iAuftragNr and "
                                                                 "AUFPOS = :iAufpos and RechKz = 'N' order by AUFPOS, NUMMER"),
                                                  {{QStringLiteral("iAuftragNr"), aNr}, {QStringLiteral("iAufpos"), aPos}})
                                    : QList<Zeile>();
                        // Without an open order row the position is priced from the article's
                        // sales prices for the invoice's customer. Positions with no article
                        // number, or with one that does not exist, are passed over, as there is
                        // nothing to price.
                        if (offen.isEmpty()) {
                            if (artikelNr.isEmpty())
                                continue;
                            // an article that cannot be checked ends the run (nothing taken over)
                            const TErgebnis<bool> vorhanden = artikelDienstUebernahme()->_Artikel_Existiert(artikelNr);
                            // The exception is not a database error of the run, so it passes the
                            // inner handlers and reaches the outer one. That reports it with the
                            // note and article still held in aktuellerLs and artikelNr.
                            if (!vorhanden)
                                throw std::runtime_error(vorhanden.Detail().toStdString());
                            if (!*vorhanden)
                                continue;
                            basis.ARTIKELNR = artikelNr;
                            basis.MEHNR = lp.value(QStringLiteral("MEHNR")).toInt();
                            // All price rows of the article share one invoice position here, each
                            // with the open quantity g.
                            preiszeilenEinfuegen(RechNr, basis, rechKunde, g, zaehler, false);
                            continue;
                        }
                        for (const Zeile& ap : offen) {
                            const QString art = ap.value(QStringLiteral("PREISART")).toString();
                            if (art == QLatin1String("T"))
                                continue;
                            TNeueRechPos p = basis;
                            const bool artikelZeile = art == QLatin1String("A") || art.isEmpty();
                            // An order position can have several rows. The article row takes the
                            // open delivered quantity, other kinds keep the quantity and text of
                            // their own order row. With g = 6, an article row goes over with 6 and
                            // an extra row with BMENGE 1 stays at 1.
                            p.RMENGE = artikelZeile ? g : ap.value(QStringLiteral("BMENGE")).toDouble();
                            if (!artikelZeile)
                                p.ARTIKELBEZ = ap.value(QStringLiteral("ARTIKELBEZ")).toString();
                            p.ARTIKELNR = ap.value(QStringLiteral("ARTIKELNR")).toString();
                            artikelNr = p.ARTIKELNR;
                            // A complaint row (REKLAMATION "J") is meant to cost nothing, so it
                            // goes over at 0 without a question.
                            if (artikelZeile && ap.value(QStringLiteral("EINZELPREIS")).toDouble() == 0
                                && ap.value(QStringLiteral("REKLAMATION")).toString() != QLatin1String("J")) {
                                int wahl = 1;
                                if (PreisAufPosFrage) {
                                    const Auftragsposition a(aNr, aPos);
                                    if (antworten.contains(a))
                                        wahl = antworten.value(a);
                                    else if (merken)
                                        wahl = gemerkteWahl;
                                    else {
                                        // The unanswered position is noted and the loop goes on,
                                        // so that one pass collects all open questions. Skipping
                                        // the row loses nothing, because this run is given up and
                                        // repeated once the answers are in.
                                        if (!nachzufragen.contains(a))
                                            nachzufragen << a;
                                        continue;
                                    }
                                }
                                if (wahl == 0)
                                    continue;
                                if (wahl == 2) {
                                    // The unit is set in case the article has no price row. Each
                                    // price row gets its own number and quantity here, unlike the
                                    // shared position used when there is no order row.
                                    p.MEHNR = ap.value(QStringLiteral("MEHNR")).toInt();
                                    preiszeilenEinfuegen(RechNr, p, rechKunde, g, zaehler, true);
                                    continue;
                                }
                            }
                            // The number is drawn after all the reasons to skip a row, so skipped
                            // rows leave no gaps in RECHPOS.
                            p.RECHPOS = ++zaehler;
                            p.SATZNR = ap.value(QStringLiteral("PREISSATZNR")).toInt();
                            p.PREISART = art.isEmpty() ? QStringLiteral("A") : art;
                            p.SKONTOFAEHIG = ap.value(QStringLiteral("SKONTOFAEHIG")).toString();
                            p.RABATT = ap.value(QStringLiteral("RABATT")).toDouble();
                            p.PREISMENGE = ap.value(QStringLiteral("PREISMENGE")).toDouble();
                            p.EPREIS = ap.value(QStringLiteral("EINZELPREIS")).toDouble();
                            p.MEHNR = ap.value(QStringLiteral("MEHNR")).toInt();
                            _Neue_RechnungsPos_Direkt(RechNr, p);
                        }
                    }
                    aktuellerLs = 0;
                    artikelNr.clear();
                    // Leaves without committing: the rows written so far were incomplete, and the
                    // next run writes all of them again.
                    if (!nachzufragen.isEmpty())
                        return Ende::Fragen;

                    // 10. the checked shipping costs no standing invoice has charged yet
                    const QString vkBedingung =
                        NachPositionen ? QStringLiteral("where V.LIEFERSCHEINNR in (select L.LIEFERSCHEINNR from LIEFPOS L "
                                                        "where L.NUMMER")
                                             + bedingung + QStringLiteral("group by L.LIEFERSCHEINNR) ")
                                       : QStringLiteral("where V.LIEFERSCHEINNR") + bedingung;
                    // A cost row counts as charged only while the invoice in its RECHNR is not
                    // cancelled. After a cancellation, or with no RECHNR yet, it is picked up
                    // here.
                    const QList<Zeile> kosten =
                        lauf.zeilen(QStringLiteral("select V.*, A.ARTIKELBEZ from LIEFERSCHEIN_VERSANDKOSTEN V join ARTIKEL A "
                                                   "on (A.ARTIKELNR = V.ARTIKELNR) ")
                                    + vkBedingung
                                    + QStringLiteral("and V.GEPRUEFT = 'J' and not exists (select 1 from RECHKOPF rk where "
                                                     "rk.RECHNR = V.RECHNR and rk.STORNO = 'N') "
                                                     "order by V.LIEFERSCHEINNR, V.VERSANDKOSTENPOS"));
                    for (const Zeile& v : kosten) {
                        TNeueRechPos p;
                        p.RECHPOS = ++zaehler;
                        p.PREISART = QStringLiteral("P");
                        p.SKONTOFAEHIG = QStringLiteral("J");
                        p.RABATT = 0;
                        p.PREISMENGE = 1;
                        p.EPREIS = v.value(QStringLiteral("VERSANDKOSTEN")).toDouble();
                        p.RMENGE = v.value(QStringLiteral("MENGE")).toDouble();
                        p.ARTIKELBEZ = v.value(QStringLiteral("ARTIKELBEZ")).toString();
                        p.ARTIKELNR = v.value(QStringLiteral("ARTIKELNR")).toString();
                        p.BESTPOS = -1;
                        p.LIEFERSCHEINNR = v.value(QStringLiteral("LIEFERSCHEINNR")).toInt();
                        aktuellerLs = p.LIEFERSCHEINNR;
                        artikelNr = p.ARTIKELNR;
                        _Neue_RechnungsPos_Direkt(RechNr, p);
                        // Marks the cost row as charged by this invoice, in the same transaction
                        // as the invoice row. Without it the next take-over of the note would find
                        // the costs open and charge them a second time.
                        lauf.ausfuehren(QStringLiteral("update LIEFERSCHEIN_VERSANDKOSTEN set RECHNR = :R where NUMMER = :N"),
                                        {{QStringLiteral("R"), RechNr}, {QStringLiteral("N"), v.value(QStringLiteral("NUMMER"))}});
                    }
                    lauf.festschreiben();
                    return Ende::Fertig;
                }();
            } catch (const TRechnungsnummerBelegt&) {
                ende = Ende::NummerBelegt;
            } catch (const mv::db::Error& e) {
                // Any statement of the run can meet a lock conflict, not just the claim. Other
                // database errors are passed on to the outer handler and reported as an error
                // rather than as a refusal.
                if (!e.isLockConflict())
                    throw;
                ende = Ende::Konflikt;
            }
        }
        // the run is over (rolled back unless finished): now the messages
        switch (ende) {
        case Ende::Fertig:
            break;
        case Ende::NummerBelegt:
            return TErgebnis<>::Abgelehnt(TRechnungsnummerBelegt::text()
                                          + QStringLiteral("\r\nEs wurde nichts übernommen."));
        case Ende::Konflikt:
            // aktuellerLs is above 0 if the conflict came while a particular note was being
            // handled; otherwise the general wording is used.
            return TErgebnis<>::Abgelehnt((aktuellerLs > 0 ? QStringLiteral("Der Lieferschein %1 wird gerade von einem anderen Anwender "
                                                      "bearbeitet oder berechnet.")
                                           .arg(aktuellerLs)
                                     : QStringLiteral("Die Lieferscheine werden gerade von einem anderen Anwender "
                                                      "bearbeitet oder berechnet."))
                                          + QStringLiteral("\r\nDie Übernahme wird abgebrochen, es wurde nichts "
                                                           "übernommen."));
        case Ende::NichtsOffen:
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Lieferschein %1 hat keine offenen Positionen mehr.\r\nEs "
                                                         "wurde keine Rechnung angelegt.")
                                              .arg(ersterLs));
        case Ende::OhneKunde:
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Kundennummer fehlt.\r\nBitte ergänzen Sie die Kundennummer."));
        case Ende::Fragen:  // asked and run again above
        case Ende::Abgebrochen:
            return TErgebnis<>::Abgebrochen();
        }

        // the run is committed: a new invoice and the notes it charged are
        // told (the totals below tell the invoice's changed sums)
        if (neu)
            aenderung::melden(aenderung::Rechnung{RechNr}, TAenderung::Neu);
        for (const Zeile& k : koepfe)
            aenderung::melden(aenderung::Lieferschein{k.value(QStringLiteral("LIEFSCHNR")).toInt()});

        // 11. totals and one-time prices; the take-over is committed, what
        // cannot follow is told
        mitteilen(_Rechne_Summen(RechNr));
        mitteilen(_Preise_Berechnet_Setzen(RechNr));
        return RechNr;
    } catch (const std::exception& e) {
        QString text = QStringLiteral("Problem bei der Übernahme der Lieferscheine.");
        if (aktuellerLs > 0)
            text += QStringLiteral("\r\nLieferschein: ") + QString::number(aktuellerLs);
        if (!artikelNr.isEmpty())
            text += QStringLiteral("\r\nArtikelnummer: ") + artikelNr;
        return TErgebnis<>::Fehler(text + QStringLiteral("\r\nEs wurde nichts übernommen."), e);
    }
}

// Takes prepared order rows into an existing invoice and returns the number of rows written along
// with hints for the user. The first row whose order is found fixes customer and invoice address
// and fills the head. A later row that differs ends the take-over but keeps the rows before it,
// whereas an exception discards them all.
TErgebnis<TAuftragsuebernahme> T_dataRechnung::_Auftragspositionen_Uebernehmen(int RechNr,
                                                                               const QList<TAuftragsZeile>& Zeilen)
{
    TAuftragsuebernahme erg;
    QString kunde;
    int adresse = -1;
    bool kundeGemerkt = false, adresseGemerkt = false;
    int nummer = _Max_RechPos(RechNr) + 1;
    // Preset to the first row's AUFPOS so that this row does not raise the number again. If the
    // invoice ends at 4, order positions 10, 10, 20 become invoice positions 5, 5, 6: rows of one
    // order position stay together.
    int letztePos = Zeilen.isEmpty() ? 0 : Zeilen.first().AUFPOS;
    QString artikelNr;
    try {
        // all rows in one run: an error on the way leaves none of them; a
        // "% gesamt" row reads the net total of the rows written so far
        // inside the run
        RechPosLauf lauf(ta_Lauf);
        m_lauf = &lauf;
        const auto laufEnde = qScopeGuard([this] { m_lauf = nullptr; });
        for (const TAuftragsZeile& z : Zeilen) {
            artikelNr = z.ARTIKELNR;
            if (z.AUFPOS != letztePos) {
                ++nummer;
                letztePos = z.AUFPOS;
            }
            const QList<Zeile> auftrag = lauf.zeilen(
                QStringLiteral("select KUNDENUM, coalesce(RECHADRESS, 0) as RECHADRESS, LIEFADNR from AUFSTAMM "
                               "where AUFTRAGNR = :A"),
                {{QStringLiteral("A"), z.AUFTRAGNR}});
            // A row whose order is not found is passed over and does not count in Anzahl. It also
            // cannot become the reference for customer and address.
            if (auftrag.isEmpty())
                continue;
            const QString aKunde = auftrag.first().value(QStringLiteral("KUNDENUM")).toString();
            const int aAdresse = auftrag.first().value(QStringLiteral("RECHADRESS")).toInt();
            // The order's head data must be written before the invoice address further down, which
            // overwrites the same columns. Later rows leave the head's customer and address alone,
            // since they have to match anyway.
            if (!kundeGemerkt) {
                kunde = aKunde;
                kundeGemerkt = true;
                kopfUebernehmenAusAuftrag(RechNr, z.AUFTRAGNR);
                const int liefAd = auftrag.first().value(QStringLiteral("LIEFADNR")).toInt();
                if (liefAd > 0)
                    lieferadresseSetzen(RechNr, aKunde, liefAd);
            }
            if (!adresseGemerkt) {
                adresse = aAdresse;
                adresseGemerkt = true;
                if (aAdresse != 0)
                    rechnungsadresseSetzen(RechNr, aKunde, aAdresse);
            }
            // Compared with the first order found. If that was customer K1 with address 0, a later
            // row of K1 with address 2 already stops the take-over, because one invoice can carry
            // only one address.
            if (aKunde != kunde || aAdresse != adresse) {
                // the rows before it are kept
                erg.Abgebrochen = true;
                break;
            }
            // A blocked row is skipped with a hint and the remaining rows go on. Its number has
            // already been drawn, so the invoice may show a gap there.
            if (z.TYP == QLatin1String("Sperre")) {
                erg.Hinweise << QStringLiteral("Achtung! Die Auftragsposition ist gesperrt, \n\rund wird daher nicht übernommen!");
                continue;
            }
            TNeueRechPos p;
            p.RECHPOS = nummer;
            p.AUFTRAGNR = z.AUFTRAGNR;
            p.AUFPOS = z.AUFPOS;
            p.SATZNR = z.PREISSATZNR;
            p.WertArt = z.WERTART;
            p.SKONTOFAEHIG = z.SKONTOFAEHIG;
            p.PREISART = z.PREISART;
            p.RABATT = z.RABATT;
            p.PREISMENGE = z.PREISMENGE;
            p.EPREIS = z.EINZELPREIS;
            // For this kind EINZELPREIS is a percentage, turned here into an amount. With 5
            // percent and rows worth 200 net so far, EPREIS becomes 5 * 200 / 100 = 10. The base
            // includes rows the invoice already had and those written earlier in this run, so the
            // order of Zeilen affects the result.
            if (z.WERTART == QLatin1String("% gesamt")) {
                QList<TRechSummenZeile> bisher;
                for (const Zeile& r : lauf.zeilen(QStringLiteral("select RMENGE, EPREIS, PREISMENGE, RABATT, MWSTPROZ "
                                                                 "from RECHPOS where RECHNR = :NR"),
                                                  {{QStringLiteral("NR"), RechNr}})) {
                    const double satz = r.value(QStringLiteral("MWSTPROZ")).toDouble();
                    bisher.append({_Rechne_Position_Werte(r.value(QStringLiteral("RMENGE")).toDouble(),
                                                          r.value(QStringLiteral("EPREIS")).toDouble(),
                                                          r.value(QStringLiteral("PREISMENGE")).toDouble(),
                                                          r.value(QStringLiteral("RABATT")).toDouble(), satz)
                                       .GPREIS,
                                   satz});
                }
                p.EPREIS = z.EINZELPREIS * _Rechne_Summen_Werte(bisher).NETTOSUMME / 100.0;
            }
            p.MEHNR = z.MEHNR;
            p.RMENGE = z.BMENGE;
            p.ARTIKELBEZ = z.ARTIKELBEZ;
            p.ARTIKELNR = z.ARTIKELNR;
            p.BESTPOS = z.BESTPOS;
            p.BESTELLNR = z.BESTELLNR;
            _Neue_RechnungsPos_Direkt(RechNr, p);
            ++erg.Anzahl;
            if (z.WERTART == QLatin1String("% gesamt")) {
                // The hint quotes the order row's own values, with EINZELPREIS still the
                // percentage and SUMME as it stood in the order, so the user can compare them with
                // the newly computed price. German format writes 12.5 as 12,50.
                const QLocale de(QLocale::German);
                erg.Hinweise << (QStringLiteral("Achtung! \r\n\r\nDie Position ") + QString::number(z.AUFPOS)
                            + QStringLiteral(" hat die Wertart \"% gesamt\" und wurde wie folgt übernommen:\r\n\r\n")
                            + de.toString(z.BMENGE) + QStringLiteral(" x   ") + z.ARTIKELNR + QStringLiteral("  ")
                            + z.ARTIKELBEZ + QStringLiteral("  Einzelpreis: ") + de.toString(z.EINZELPREIS, 'f', 2)
                            + QStringLiteral("  Gesamt: ") + de.toString(z.SUMME, 'f', 2)
                            + QStringLiteral("\r\n\r\nBitte überprüfen Sie ob die Beträge noch korrekt sind, falls sich "
                                             "\r\ndie Berechnungsgrundlage für diese Position geändert hat!"));
            }
            // the delivery notes of the order position join the head's note text
            const QList<Zeile> scheine = lauf.zeilen(
                QStringLiteral("select distinct LIEFERSCHEINNR from LIEFPOS where AUFTRAGNR = :A and POS = :P "
                               "order by LIEFERSCHEINNR"),
                {{QStringLiteral("A"), z.AUFTRAGNR}, {QStringLiteral("P"), z.AUFPOS}});
            if (!scheine.isEmpty()) {
                // Read again for each row, because an earlier row of this run may just have
                // extended the text. Reading it once before the loop would drop those additions.
                const QList<Zeile> kopf = lauf.zeilen(QStringLiteral("select LIEFSCH from RECHKOPF where RECHNR = :NR"),
                                                      {{QStringLiteral("NR"), RechNr}});
                QString text = kopf.isEmpty() ? QString() : kopf.first().value(QStringLiteral("LIEFSCH")).toString();
                for (const Zeile& sch : scheine) {
                    const QString nr = sch.value(QStringLiteral("LIEFERSCHEINNR")).toString();
                    if (!text.contains(nr))
                        text += QLatin1Char(' ') + nr;
                }
                // The stored text is limited to its first 100 characters, and the blank put before
                // each number counts towards that.
                lauf.ausfuehren(QStringLiteral("update RECHKOPF set LIEFSCH = :T where RECHNR = :NR"),
                                {{QStringLiteral("T"), text.left(100)}, {QStringLiteral("NR"), RechNr}});
            }
        }
        // Also reached after the break above, which is how the rows before a differing order are
        // kept. An exception skips this line.
        lauf.festschreiben();
    } catch (const std::exception& e) {
        // By the time the handler runs, the run has been destroyed and m_lauf is empty again, so
        // the totals are computed from the rows that remain after the rollback.
        mitteilen(_Rechne_Summen(RechNr));
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der neuen Rechnungsposition.\r\nArtikelnummer: ")
                                       + artikelNr + QStringLiteral("\r\nEs wurde keine Position übernommen."),
                                   e);
    }
    if (erg.Abgebrochen)
        erg.Hinweise << QStringLiteral("Achtung !  anderer Kunde oder Rechnungsadresse im Auftrag!\n\rÜbernahme wird "
                                       "abgebrochen.");
    // Comes after the commit and the end of the run. A problem with the totals is passed to
    // mitteilen and does not change the result returned for the rows.
    mitteilen(_Rechne_Summen(RechNr));
    return erg;
}
