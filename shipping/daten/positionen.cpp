// Editing the positions of a delivery note: free article positions, the
// quantity with its stock check, the invoiced flag, renumbering and the
// return of pallet-note positions.
#include <QRegularExpression>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/meldung.h"

using namespace datenzugriff;
using lieferschein_intern::gerundet;
using lieferschein_intern::zahlText;

namespace {

// Changes the positions of a delivery note directly in LIEFPOS and keeps the note's total weight
// in LIEFKOPF in step when quantities change. The editing methods first read and check on ta_View,
// then write on ta_Exec in one transaction, so a question or refusal comes before the first write.
// LIEFPOS.NUMMER identifies a position for good, while LIEFERSCHEINPOS is just its place in the
// note and is rewritten by the renumbering. Exceptions of the database are turned into error
// results by the editing methods; the two small helpers for the next number and the stock let them
// pass to their caller.
const QString kKeinRecht = QStringLiteral("Sie haben nicht die erforderliche Berechtigung !");

// the order clauses of the renumbering criteria 1 to 4
QString sortierKlausel(int Kriterium)
{
    // The result is joined into the SQL text, so only these fixed clauses may come out of here. An
    // unknown criterion gives an empty text, which _PosNrUmSort takes as the sign to stop.
    switch (Kriterium) {
    case 1:
        return QStringLiteral("L.AUFTRAGNR asc");
    case 2:
        return QStringLiteral("L.AUFTRAGNR desc");
    case 3:
        return QStringLiteral("L.ARTIKELNR asc");
    case 4:
        return QStringLiteral("L.ARTIKELNR desc");
    default:
        return QString();
    }
}

// the positions (LIEFPOS.NUMMER) numbered 1, 2, 3, ... in the given order
void nummerieren(mv::db::Transaction* t, const QList<int>& Nummern)
{
    // The list order decides: the keys 31, 17, 25 get the places 1, 2, 3. Each position is a
    // separate update and two can share a place while the loop runs, so the caller's transaction
    // must enclose the whole loop and commit after it.
    for (int i = 0; i < Nummern.size(); ++i)
        ausfuehren(t, QStringLiteral("update LIEFPOS set LIEFERSCHEINPOS = :P where NUMMER = :N"),
                   {{QStringLiteral("P"), i + 1}, {QStringLiteral("N"), Nummern.at(i)}});
}

} // namespace

// Gives the highest place in the note plus one: 8 after 7, and 1 for a note without positions,
// because the empty maximum turns into 0. It can run inside a transaction already open on ta_View.
// The number is read, not reserved.
int T_dataLieferscheinKunde::_Naechste_Positionsnummer(int LieferscheinNr)
{
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::StartenOderBeitreten);
    const int n = wert(ta_View,
                       QStringLiteral("select max(L.LIEFERSCHEINPOS) as LIEFPOS_MAXVALUE from LIEFPOS L "
                                      "where (L.LIEFERSCHEINNR = :iLieferscheinNr)"),
                       {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}})
                      .toInt();
    ta.festschreiben();
    return n + 1;
}

// True when the stock covers the quantity, with equality still enough: 5 asked of 5 passes.
// Callers may pass a change instead of a full quantity; a negative one passes with any stock of
// zero or more. Bestand is optional and may be null.
bool T_dataLieferscheinKunde::_Lagerbestand_Pruefen(const QString& ArtikelNr, double Menge, double* Bestand)
{
    if (Bestand)
        *Bestand = 0;
    // When negative stock is allowed the database is not asked and Bestand stays 0. The value
    // therefore means something only when the answer is false.
    if (_dataGlobal && _dataGlobal->LAGERBESTANDMINUSERLAUBT)
        return true;
    TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
    const double bestand = wert(ta_View, QStringLiteral("select ODSUMME_BESTAND from LAG_LAGERORTE_SUMME_BESTAND(:A, 'A')"),
                                {{QStringLiteral("A"), ArtikelNr}})
                               .toDouble();
    ta.festschreiben();
    if (Bestand)
        *Bestand = bestand;
    return Menge <= bestand;
}

// Adds an article as a new position, either at the place VorPosition or at the end when that is 0
// or less. An article missing from ARTIKEL is still inserted, but without name, weight and stock.
// If the article belongs to another customer, the method returns a question and has to be called
// again with Bestaetigt set. Success is told by the key in Nummer.
TErgebnis<T_Artikelposition> T_dataLieferscheinKunde::_Artikel_Hinzufuegen(int LieferscheinNr, const QString& ArtikelNr,
                                                                           double Menge, int VorPosition,
                                                                           int MengeneinheitNr, const QString& PositionsKz,
                                                                           bool Bestaetigt)
{
    T_Artikelposition antwort;
    const QString artikel = ArtikelNr.trimmed();
    // Input without a note or an article ends with the untouched answer, not with an error, so
    // callers must look at Nummer.
    if (LieferscheinNr <= 0 || artikel.isEmpty())
        return antwort;
    try {
        // the article and the note's customer
        QString kunde, artikelKunde, bezeichnung, lagerteil;
        double gewicht = 0;
        bool artikelDa = false;
        int einheit = MengeneinheitNr;
        {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            // Both customer numbers are trimmed, because they are compared as text below and a
            // trailing blank would count as a different customer.
            kunde = wert(ta_View, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"),
                         {{QStringLiteral("NR"), LieferscheinNr}})
                        .toString()
                        .trimmed();
            auto q = abfrage(ta_View,
                             QStringLiteral("select KUNDENNR, ARTIKELBEZ, GEWICHT, LAGERTEIL, MEHNR from ARTIKEL "
                                            "where ARTIKELNR = :A"),
                             {{QStringLiteral("A"), artikel}});
            q->open();
            if (!q->eof()) {
                artikelDa = true;
                artikelKunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
                bezeichnung = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
                gewicht = q->fieldByName(QStringLiteral("GEWICHT")).asFloat();
                lagerteil = q->fieldByName(QStringLiteral("LAGERTEIL")).asString();
                // A unit given by the caller wins; 0 means the unit of the article record is used.
                // If that is missing too, the column is written as null.
                if (einheit == 0)
                    einheit = q->fieldByName(QStringLiteral("MEHNR")).asInteger();
            }
            q->close();
            ta.festschreiben();
        }
        // The question comes up only for an article that exists, is bound to a customer and is
        // bound to a different one than the note's.
        if (artikelDa && !artikelKunde.isEmpty() && artikelKunde != kunde && !Bestaetigt) {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            const QString suchname = wert(ta_View, QStringLiteral("select SUCHNAME from KUNDEN where KUNDENNR = :K"),
                                          {{QStringLiteral("K"), artikelKunde}})
                                         .toString();
            ta.festschreiben();
            return TErgebnis<>::Rueckfrage(QStringLiteral("Der ausgewählte Artikel ist einem anderen Kunden ") + suchname
                                           + QStringLiteral(" (Kundennr.: ") + artikelKunde
                                           + QStringLiteral(") fest zugeordnet! ") + QStringLiteral("\r")
                                           + QStringLiteral("\n")
                                           + QStringLiteral("Sind Sie sicher, daß Sie den Artikel dennoch einfügen wollen?"));
        }
        if (_dataGlobal)
            _dataGlobal->_Check_AutoHinweis_ART(artikel, QStringLiteral("ARTLIEF"));

        // the stock: a shortfall delivers the stock
        double menge = Menge;
        double bestand = 0;
        // A shortfall is a hint here, not a refusal: with 10 asked and 7 in stock the position is
        // written with 7 and the hint goes back with the answer.
        if (!_Lagerbestand_Pruefen(artikel, Menge, &bestand)) {
            antwort.Hinweise << TErgebnis<>::Abgelehnt(
                QStringLiteral("Der Lagerbestand ") + zahlText(bestand) + QStringLiteral(" reicht nicht für die Liefermenge ")
                + zahlText(Menge) + QStringLiteral(" !") + QStringLiteral("\r") + QStringLiteral("\n")
                + QStringLiteral("Der Lagerbestand wird als Liefermenge eingesetzt."));
            menge = bestand;
        }
        // kinds of the article list: articles, assemblies, single and
        // purchased parts are article positions
        QString posKz = PositionsKz.trimmed().toUpper();
        // The blank kind and B, E and K are stored as A. Other kinds are kept, cut to their first
        // letter at the insert.
        if (posKz.isEmpty() || posKz == QLatin1String("B") || posKz == QLatin1String("E")
            || posKz == QLatin1String("K"))
            posKz = QStringLiteral("A");

        // Opened only now, after the question and the stock check, so that shift, insert and head
        // weight stand together in one short write transaction.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        int position = 0;
        if (VorPosition > 0) {
            // The positions have to move before the insert, since the new one takes over the place
            // VorPosition itself.
            _Positionsnummern_Verschieben(LieferscheinNr, VorPosition);
            position = VorPosition;
        } else {
            // Read on ta_Exec and not through _Naechste_Positionsnummer, which works on ta_View,
            // so that the number comes from the transaction that also inserts the position.
            position = wert(ta_Exec, QStringLiteral("select coalesce(max(LIEFERSCHEINPOS), 0) + 1 from LIEFPOS "
                                                    "where LIEFERSCHEINNR = :NR"),
                            {{QStringLiteral("NR"), LieferscheinNr}})
                           .toInt();
        }
        // The key comes from the procedure, not from the insert, so it is known beforehand and can
        // be returned without reading the row again.
        auto naechste = prozedur(ta_Exec, QStringLiteral("LIEFPOS_NEXTNUMMER"));
        naechste->execProc();
        const int nummer = naechste->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // GEWICHT holds the weight of the whole position, not of one piece: 7 pieces of 1.5 are
        // stored as 10.5. It uses the quantity after the stock check, not the one asked for.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into LIEFPOS (NUMMER, LIEFERSCHEINNR, LIEFERSCHEINPOS, ARTIKELNR, ARTIKELBEZ, "
                                  "LMENGE, MEHNR, GEWICHT, LAGERBESTAND, BERECHNET, SKONTOFAEHIG, POS_KZ) values "
                                  "(:NUMMER, :NR, :POS, :A, :BEZ, :MENGE, :MEHNR, :GEWICHT, :BESTAND, 'N', 'N', :KZ)"),
                   {{QStringLiteral("NUMMER"), nummer},
                    {QStringLiteral("NR"), LieferscheinNr},
                    {QStringLiteral("POS"), position},
                    {QStringLiteral("A"), artikel},
                    {QStringLiteral("BEZ"), bezeichnung.isEmpty() ? QVariant() : QVariant(bezeichnung)},
                    {QStringLiteral("MENGE"), menge},
                    {QStringLiteral("MEHNR"), einheit > 0 ? QVariant(einheit) : QVariant()},
                    {QStringLiteral("GEWICHT"), artikelDa ? QVariant(menge * gewicht) : QVariant()},
                    {QStringLiteral("BESTAND"),
                     artikelDa ? QVariant(wert(ta_Exec,
                                               QStringLiteral("select ODSUMME_BESTAND from "
                                                              "LAG_LAGERORTE_SUMME_BESTAND(:A, 'A')"),
                                               {{QStringLiteral("A"), artikel}})
                                              .toDouble())
                               : QVariant()},
                    {QStringLiteral("KZ"), posKz.left(1)}});
        // Summed afresh after the insert, so the new position is included. Positions without a
        // weight do not count, and a sum over none of them becomes 0.
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF set GEWICHT = (select coalesce(sum(GEWICHT), 0) from LIEFPOS "
                                  "where LIEFERSCHEINNR = :NR) where LIEFSCHNR = :NR"),
                   {{QStringLiteral("NR"), LieferscheinNr}});
        ta.festschreiben();
        // The key is filled in after the commit, so a caller that receives it can rely on the row
        // being stored.
        antwort.Nummer = nummer;
        return antwort;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Hinzufügen des Artikels."), e);
    }
}

// Changes the quantity of one position and everything derived from it: its weight, the noted
// stock, the ends of its number ranges and the weight of the note. Unlike adding an article, a
// shortfall refuses the whole change and leaves the old quantity.
TErgebnis<> T_dataLieferscheinKunde::_Liefermenge_Aendern(int PositionsNummer, double Menge)
{
    try {
        QVariantMap p;
        {
            TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
            auto q = abfrage(ta_View,
                             QStringLiteral("select L.LIEFERSCHEINNR, L.LMENGE, L.ARTIKELNR, L.SN_START, L.HN_START, "
                                            "A.GEWICHT, A.ARTIKELNR as ARTIKEL_DA from LIEFPOS L left join ARTIKEL A on "
                                            "A.ARTIKELNR = L.ARTIKELNR where L.NUMMER = :N"),
                             {{QStringLiteral("N"), PositionsNummer}});
            q->open();
            if (!q->eof())
                for (mv::db::Field* f : q->fields())
                    p.insert(f->fieldName().toUpper(), f->value());
            q->close();
            ta.festschreiben();
        }
        // The map stays empty only when no row was found, since each column read puts in a key
        // even without a value.
        if (p.isEmpty())
            return TErgebnis<>::Abgebrochen();
        const double alt = p.value(QStringLiteral("LMENGE")).toDouble();
        // An unchanged quantity counts as success, but nothing is written and no change is
        // reported.
        if (Menge == alt)
            return {};
        const QString artikel = p.value(QStringLiteral("ARTIKELNR")).toString();
        // The old quantity is already accounted for, so only the difference is checked: from 10 to
        // 14 needs 4 in stock, and from 14 to 10 gives -4.
        const double d = Menge - alt;
        double bestand = 0;
        if (!_Lagerbestand_Pruefen(artikel, d, &bestand))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Lagerbestand ") + zahlText(bestand)
                                          + QStringLiteral(" reicht nicht für die Änderung der Liefermenge um ")
                                          + zahlText(d) + QStringLiteral("."));
        // The left join keeps the position when its article record is gone. ARTIKEL_DA then has no
        // value, and weight and noted stock stay as they are.
        const bool artikelDa = p.value(QStringLiteral("ARTIKEL_DA")).isValid();
        const int snStart = p.value(QStringLiteral("SN_START")).toInt();
        const int hnStart = p.value(QStringLiteral("HN_START")).toInt();
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The statement grows with the columns that apply. Each added clause puts its value into w
        // at the same time; the two must stay matched.
        QString sql = QStringLiteral("update LIEFPOS set LMENGE = :MENGE");
        QVariantMap w{{QStringLiteral("MENGE"), Menge}, {QStringLiteral("N"), PositionsNummer}};
        if (artikelDa) {
            sql += QStringLiteral(", GEWICHT = :GEWICHT, LAGERBESTAND = (select ODSUMME_BESTAND from "
                                  "LAG_LAGERORTE_SUMME_BESTAND(:A, 'A'))");
            w.insert(QStringLiteral("GEWICHT"), Menge * p.value(QStringLiteral("GEWICHT")).toDouble());
            w.insert(QStringLiteral("A"), artikel);
        }
        // A start of 0 or less means the position has no such range. Otherwise the end follows
        // from the quantity, with the start counted in: start 100 and quantity 5 end at 104.
        if (snStart > 0) {
            sql += QStringLiteral(", SN_ENDE = :SN");
            w.insert(QStringLiteral("SN"), gerundet(Menge + snStart - 1));
        }
        if (hnStart > 0) {
            sql += QStringLiteral(", HN_ENDE = :HN");
            w.insert(QStringLiteral("HN"), gerundet(Menge + hnStart - 1));
        }
        ausfuehren(ta_Exec, sql + QStringLiteral(" where NUMMER = :N"), w);
        // Must follow the update of the position, otherwise the sum would still contain the old
        // weight. The note is found through the position's key.
        ausfuehren(ta_Exec,
                   QStringLiteral("update LIEFKOPF K set K.GEWICHT = (select coalesce(sum(L.GEWICHT), 0) from LIEFPOS L "
                                  "where L.LIEFERSCHEINNR = K.LIEFSCHNR) where K.LIEFSCHNR = "
                                  "(select LIEFERSCHEINNR from LIEFPOS where NUMMER = :N)"),
                   {{QStringLiteral("N"), PositionsNummer}});
        // The message names the note, not the position, which is why LIEFERSCHEINNR is read along
        // at the start.
        ta.melden(aenderung::Lieferschein{p.value(QStringLiteral("LIEFERSCHEINNR")).toInt()});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ändern der Liefermenge."), e);
    }
}

// Sets or clears the flag of one position through the shared writer below. The result is the count
// given by the update, so 0 is no error but means that no position has this key.
TErgebnis<int> T_dataLieferscheinKunde::_Berechnet_Setzen(int PositionsNummer, const QString& Kennzeichen,
                                                         const std::function<bool()>& Berechtigt)
{
    return berechnetSchreiben(QStringLiteral("NUMMER = :N"), {{QStringLiteral("N"), PositionsNummer}}, Kennzeichen,
                              Berechtigt);
}

TErgebnis<int> T_dataLieferscheinKunde::_Alle_Positionen_Berechnet_Setzen(int LieferscheinNr, const QString& Kennzeichen,
                                                                         const std::function<bool()>& Berechtigt)
{
    // the bulk command asks the same right as the flag of one position
    return berechnetSchreiben(QStringLiteral("LIEFERSCHEINNR = :NR"), {{QStringLiteral("NR"), LieferscheinNr}},
                              Kennzeichen, Berechtigt);
}

// Shared writer for one position and for a whole note. Bedingung is joined into the SQL as it
// stands, so it must be fixed text with its values passed in Werte. The parameter name B is taken
// by the flag and must not appear in the condition for anything else. The comparison is exact: a
// small "j" clears the flag.
TErgebnis<int> T_dataLieferscheinKunde::berechnetSchreiben(const QString& Bedingung, QVariantMap Werte,
                                                          const QString& Kennzeichen,
                                                          const std::function<bool()>& Berechtigt)
{
    // "J" sets the flag, anything else takes it back
    const QString kz = Kennzeichen == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N");
    // An empty function means no right is asked for. The question is put before the transaction
    // opens, so a dialog behind it holds nothing open, and an exception from it is not caught
    // here.
    if (Berechtigt && !Berechtigt())
        return TErgebnis<>::Abgelehnt(kKeinRecht);
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        Werte.insert(QStringLiteral("B"), kz);
        const int n = ausfuehren(ta_Exec, QStringLiteral("update LIEFPOS set BERECHNET = :B where ") + Bedingung, Werte);
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des Berechnet-Kennzeichens."), e);
    }
}

// Closes gaps and resolves double places without changing the order: the places 1, 3, 3, 7 become
// 1, 2, 3, 4. Equal places are ordered by NUMMER, so the outcome does not depend on chance.
TErgebnis<> T_dataLieferscheinKunde::_Positionen_Fortlaufend_Nummerieren(int LieferscheinNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        QList<int> nummern;
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select NUMMER from LIEFPOS where LIEFERSCHEINNR = :NR "
                                        "order by LIEFERSCHEINPOS, NUMMER"),
                         {{QStringLiteral("NR"), LieferscheinNr}});
        q->open();
        for (; !q->eof(); q->next())
            nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        // The keys are all read before the first update, because the updates change the very
        // column the query sorts by.
        q->close();
        nummerieren(ta_Exec, nummern);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Nummerieren der Positionen."), e);
    }
}

// Gives the positions new places by order or article number. Taken are those whose order position
// has the price kind 'A'; the others are not in the list and keep their place. Within equal values
// the previous place decides: the articles B-2, A-1, A-1 at 1, 2, 3 move to 3, 1, 2.
TErgebnis<> T_dataLieferscheinKunde::_PosNrUmSort(int LieferscheinNr, int Kriterium)
{
    const QString ordnung = sortierKlausel(Kriterium);
    if (ordnung.isEmpty())
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        QList<int> nummern;
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select L.NUMMER from LIEFPOS L where L.LIEFERSCHEINNR = :NR and L.POS in "
                                        "(select A.AUFPOS from AUFPOS A where A.AUFTRAGNR = L.AUFTRAGNR and "
                                        "A.PREISART = 'A') order by ")
                             + ordnung + QStringLiteral(", L.LIEFERSCHEINPOS"),
                         {{QStringLiteral("NR"), LieferscheinNr}});
        q->open();
        for (; !q->eof(); q->next())
            nummern << q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        q->close();
        nummerieren(ta_Exec, nummern);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Sortieren der Positionen."), e);
    }
}

// Releases pallet positions that a delivery note had taken, so that they count as open again. The
// note number in the condition keeps the same order position untouched where another note holds
// it. It can join a running transaction on ta_Exec, so a caller can release and delete in one go.
// The pallet's own flag is not written here.
TErgebnis<> T_dataLieferscheinKunde::_Palette_Buchen(int AuftragNr, int AuftragPos, int LieferscheinNr)
{
    // a position without order has no pallet-note position
    if (AuftragNr <= 0)
        return {};
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::StartenOderBeitreten);
        ausfuehren(ta_Exec,
                   QStringLiteral("update PALETTENSCHEIN_POS pp set pp.LIEFERSCHEINNR = null, pp.GELIEFERT = 'N' "
                                  "where (pp.AUFTRAGNUMMER = :A) and (pp.AUFTRAGPOS = :P) and (pp.LIEFERSCHEINNR = :L)"),
                   {{QStringLiteral("A"), AuftragNr},
                    {QStringLiteral("P"), AuftragPos},
                    {QStringLiteral("L"), LieferscheinNr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        // Order, position and the database's text go into the message, because a caller releasing
        // several positions could not tell otherwise which one failed.
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Zurückbuchen der Palette für Auftrag ")
                                       + QString::number(AuftragNr) + QStringLiteral(", Position ")
                                       + QString::number(AuftragPos) + QStringLiteral(".\r\n") + fehlerText(e),
                                   e);
    }
}

// Stores the foreign-language name of a position; an empty text is written as null and so removes
// it. The result is false when no position has the key, while a database failure comes back as an
// error.
TErgebnis<bool> T_dataLieferscheinKunde::_Fremdtext_Setzen(int PositionsNummer, const QString& Text)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const int n = ausfuehren(ta_Exec, QStringLiteral("update LIEFPOS set ARTIKELBEZ_FREMDSPRACHE = :T where NUMMER = :N"),
                                 {{QStringLiteral("T"), Text.isEmpty() ? QVariant() : QVariant(Text)},
                                  {QStringLiteral("N"), PositionsNummer}});
        ta.festschreiben();
        return n > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Zuweisen der fremdsprachigen Artikelbezeichnung."), e);
    }
}
