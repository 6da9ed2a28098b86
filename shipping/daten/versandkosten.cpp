// The shipping-cost rows of a delivery note.
#include <QSet>
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"
#include "shipping/daten/eigenerschritt.h"

using namespace datenzugriff;

namespace {

// One text serves for every step below, so a failed read and a failed change carry the same
// message.
const QString kMeldung = QStringLiteral("Problem beim Anzeigen/Hinzufügen/Ändern von Versandkosten.");

// a step on the shipping costs in its own short transaction
template <class T, class Arbeit>
TErgebnis<T> schritt(mv::db::Transaction* t, Arbeit&& arbeit)
{
    // T appears only in the result type, so it cannot be deduced and each caller has to name it,
    // as in schritt<int>.
    return lieferschein_intern::eigenerSchritt<T>(t, kMeldung, std::forward<Arbeit>(arbeit));
}

} // namespace

// Gives an empty string when the note lacks the article, otherwise the question to put to the
// user. The text is also the key under which _Vorgabe_Versandkosten looks up the answer, so the
// same note and article must keep producing exactly the same words.
TErgebnis<QString> T_dataLieferscheinKunde::versandkostenFrage(int LieferscheinNr, const QString& ArtikelNr)
{
    return schritt<QString>(ta_View, [&] {
        const bool da = wert(ta_View,
                             QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR "
                                            "and ARTIKELNR = :A"),
                             {{QStringLiteral("NR"), LieferscheinNr}, {QStringLiteral("A"), ArtikelNr}})
                            .toInt()
                        > 0;
        return da ? QStringLiteral("Der Versandkostenartikel '") + ArtikelNr
                        + QStringLiteral("' ist bereits in den Versandkosten enthalten.") + QStringLiteral("\r\n")
                        + QStringLiteral("\r\n") + QStringLiteral("Möchten Sie den Artikel dennoch hinzufügen?")
                  : QString();
    });
}

// The result is the NUMMER of the new row, 0 when the note number or article is unusable, or a
// Rueckfrage when the article is there already. A call with Bestaetigt set to true skips that
// check and adds a second row for the article.
TErgebnis<int> T_dataLieferscheinKunde::_Versandkosten_Hinzufuegen(int LieferscheinNr, const QString& ArtikelNr,
                                                                  double Wert, bool Bestaetigt)
{
    // trimmed() serves only this test; the article number is stored as it was passed in.
    if (LieferscheinNr <= 0 || ArtikelNr.trimmed().isEmpty())
        return 0;
    // an article the note has already is asked about first (no transaction held)
    if (!Bestaetigt) {
        // Three outcomes: a failed read is handed on, a text becomes the Rueckfrage, and an empty
        // text lets the insert go ahead.
        const TErgebnis<QString> frage = versandkostenFrage(LieferscheinNr, ArtikelNr);
        if (!frage)
            return frage;
        if (!frage->isEmpty())
            return TErgebnis<>::Rueckfrage(*frage);
    }
    return schritt<int>(ta_Exec, [&] {
        const QVariantMap nr{{QStringLiteral("NR"), LieferscheinNr}};
        double wertNeu = Wert;
        // A Wert of 0 means that no price was given: 4.90 is stored as it is, while 0 is replaced
        // by the price found for the note's customer, say 6.50. If no valid price comes back,
        // wertNeu stays 0 and the row is stored with GEPRUEFT 'N'.
        if (Wert == 0) {
            const QString kunde =
                wert(ta_Exec, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"), nr).toString();
            const QVariant preis = wert(ta_Exec,
                                        QStringLiteral("select AGV.WERT from ARTIKEL A left outer join "
                                                       "ART_GET_VKPREIS(A.ARTIKELNR, :cKundenNr, 1, 'NOW', NULL) AGV on "
                                                       "(1 = 1) where (A.ARTIKELNR = :cArtikelNr)"),
                                        {{QStringLiteral("cKundenNr"), kunde}, {QStringLiteral("cArtikelNr"), ArtikelNr}});
            if (preis.isValid())
                wertNeu = preis.toDouble();
        }
        // The key is drawn before the insert, so it can be bound as NUMMER and returned without
        // reading the row back.
        auto p = prozedur(ta_Exec, QStringLiteral("LIEFERSCHEIN_VERSANDKOSTEN_NN"));
        p->execProc();
        const int nummer = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        const int zeilen =
            wert(ta_Exec, QStringLiteral("select count(*) from LIEFERSCHEIN_VERSANDKOSTEN where LIEFERSCHEINNR = :NR"), nr)
                .toInt();
        // MENGE is fixed at 1, so the row enters _Versandkosten_Summe with exactly VERSANDKOSTEN.
        // The user name is cut to 30 characters here and in _Versandkosten_Wert_Setzen.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into LIEFERSCHEIN_VERSANDKOSTEN (NUMMER, LIEFERSCHEINNR, VERSANDKOSTENPOS, "
                                  "ARTIKELNR, MENGE, VERSANDKOSTEN, GEPRUEFT, ANWENDER, LETZTE_AENDERUNG) values (:N, :NR, "
                                  ":POS, :A, 1, :W, :G, :ANWENDER, current_timestamp)"),
                   {{QStringLiteral("N"), nummer},
                    {QStringLiteral("NR"), LieferscheinNr},
                    {QStringLiteral("POS"), zeilen + 1},
                    {QStringLiteral("A"), ArtikelNr},
                    {QStringLiteral("W"), wertNeu},
                    // a row with a value is to be invoiced, as a value typed later makes it
                    {QStringLiteral("G"), wertNeu != 0 ? QStringLiteral("J") : QStringLiteral("N")},
                    {QStringLiteral("ANWENDER"), Anmeldename.left(30)}});
        return nummer;
    });
}

// Unlike adding, a Wert of 0 is stored literally and starts no price lookup. GEPRUEFT follows the
// value, so setting 0 also takes the row out of _Versandkosten_Summe. The result is false when no
// row has this Nummer.
TErgebnis<bool> T_dataLieferscheinKunde::_Versandkosten_Wert_Setzen(int Nummer, double Wert)
{
    return schritt<bool>(ta_Exec, [&] {
        return ausfuehren(ta_Exec,
                                 QStringLiteral("update LIEFERSCHEIN_VERSANDKOSTEN set VERSANDKOSTEN = :W, GEPRUEFT = :G, "
                                                "ANWENDER = :ANWENDER, LETZTE_AENDERUNG = current_timestamp where NUMMER = :N"),
                                 {{QStringLiteral("W"), Wert},
                                  {QStringLiteral("G"), Wert != 0 ? QStringLiteral("J") : QStringLiteral("N")},
                                  {QStringLiteral("ANWENDER"), Anmeldename.left(30)},
                                  {QStringLiteral("N"), Nummer}})
            > 0;
    });
}

// Removes all rows of the note in one statement, whatever their GEPRUEFT; a single row goes
// through _Versandkosten_Zeile_Loeschen.
TErgebnis<> T_dataLieferscheinKunde::_Versandkosten_Loeschen(int LieferscheinNr)
{
    return schritt<int>(ta_Exec, [&] {
        return ausfuehren(ta_Exec,
                          QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN lv where (lv.LIEFERSCHEINNR = :iLieferscheinNr)"),
                          {{QStringLiteral("iLieferscheinNr"), LieferscheinNr}});
    });
}

// Nummer is the row's own key, as returned by _Versandkosten_Hinzufuegen, not the delivery note
// number. False means there was no such row.
TErgebnis<bool> T_dataLieferscheinKunde::_Versandkosten_Zeile_Loeschen(int Nummer)
{
    return schritt<bool>(ta_Exec, [&] {
        return ausfuehren(ta_Exec, QStringLiteral("delete from LIEFERSCHEIN_VERSANDKOSTEN where NUMMER = :N"),
                          {{QStringLiteral("N"), Nummer}})
            > 0;
    });
}

// Counts only rows with GEPRUEFT 'J': rows of 4.90 and 6.50 marked 'J' give 11.40, and a row
// marked 'N' adds nothing. The coalesce turns the null sum of a note without such rows into 0.
TErgebnis<double> T_dataLieferscheinKunde::_Versandkosten_Summe(int LieferscheinNr)
{
    return schritt<double>(ta_View, [&] {
        return wert(ta_View,
                    QStringLiteral("select coalesce(sum(MENGE * VERSANDKOSTEN), 0) from LIEFERSCHEIN_VERSANDKOSTEN "
                                   "where LIEFERSCHEINNR = :NR and GEPRUEFT = 'J'"),
                    {{QStringLiteral("NR"), LieferscheinNr}})
            .toDouble();
    });
}

// Works without memory between calls. With two default articles already on the note, the first
// call returns the question for one, the second call, with that answer in Antworten, returns the
// other question, and the third adds the rows. Callers must therefore keep the earlier answers in
// Antworten each time.
TErgebnis<int> T_dataLieferscheinKunde::_Vorgabe_Versandkosten(int LieferscheinNr, const QHash<QString, bool>& Antworten)
{
    QList<QPair<QString, double>> vorgaben;
    // The rows are copied into vorgaben so that the query is closed and this step is over before
    // versandkostenFrage starts its own steps on ta_View.
    const TErgebnis<> gelesen = schritt<int>(ta_View, [&] {
        const QString kunde = wert(ta_View, QStringLiteral("select KUNDENR from LIEFKOPF where LIEFSCHNR = :NR"),
                                   {{QStringLiteral("NR"), LieferscheinNr}})
                                  .toString()
                                  .trimmed();
        // Without a customer number NULL is bound, which matches no PREISE row. The left join
        // still delivers every default article, with WERT 0, and _Versandkosten_Hinzufuegen then
        // looks for a price itself.
        auto q = abfrage(ta_View,
                         QStringLiteral("select A.ARTIKELNR, coalesce(P.WERT, 0.0) as WERT from ARTIKEL A left outer join "
                                        "PREISE P on ((P.ARTIKELNR = A.ARTIKELNR) and (P.KUNDENNR = :KundenNr)) "
                                        "where (A.VORGABE_FUER_LIEFERSCHEIN = 'J') order by A.ARTIKELNR"),
                         {{QStringLiteral("KundenNr"), kunde.isEmpty() ? QVariant() : QVariant(kunde)}});
        q->open();
        for (; !q->eof(); q->next())
            vorgaben.append({q->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                             q->fieldByName(QStringLiteral("WERT")).asFloat()});
        q->close();
        return int(vorgaben.size());
    });
    if (!gelesen)
        return gelesen;
    // every article the note has already is asked about before anything is added
    QSet<QString> nochmals;
    // This pass only reads, so returning with an open question leaves the note unchanged.
    for (const auto& [artikel, wert] : vorgaben) {
        const TErgebnis<QString> frage = versandkostenFrage(LieferscheinNr, artikel);
        if (!frage)
            return frage;
        if (frage->isEmpty())
            continue;
        if (!Antworten.contains(*frage))
            return TErgebnis<>::Rueckfrage(*frage);
        // Only a yes is remembered; a no leaves the article out of nochmals, which the second pass
        // relies on.
        if (Antworten.value(*frage))
            nochmals.insert(artikel);
    }
    int n = 0;
    for (const auto& [artikel, wert] : vorgaben) {
        // A declined article goes in with Bestaetigt false, meets the same check again and comes
        // back as a Rueckfrage, which here means skip.
        const TErgebnis<int> r = _Versandkosten_Hinzufuegen(LieferscheinNr, artikel, wert, nochmals.contains(artikel));
        // an article declined again is left out
        if (r.art() == TErgebnisBasis::Rueckfrage)
            continue;
        // a failed row ends the run; the rows before it stay
        if (!r)
            return r;
        // A 0 stands for nothing added, so n counts the rows really written.
        if (*r > 0)
            ++n;
    }
    return n;
}

// Adds the article linked to the note's shipping method. The result is that of
// _Versandkosten_Hinzufuegen, including its Rueckfrage, or 0 when there is no shipping method or
// it names no article.
TErgebnis<int> T_dataLieferscheinKunde::_Versandart_Versandkosten(int LieferscheinNr, bool Bestaetigt)
{
    QString artikel;
    double betrag = 0;
    const TErgebnis<> gelesen = schritt<int>(ta_View, [&] {
        auto q = abfrage(ta_View,
                         QStringLiteral("select va.PREISARTIKELNR, va.BETRAG from LIEFKOPF L join VERSANDARTEN va on "
                                        "(va.NUMMER = L.VERSANDARTNR) where L.LIEFSCHNR = :NR and L.VERSANDARTNR <> 0"),
                         {{QStringLiteral("NR"), LieferscheinNr}});
        q->open();
        // Without a matching row artikel stays empty, which the last line turns into 0.
        if (!q->eof()) {
            artikel = q->fieldByName(QStringLiteral("PREISARTIKELNR")).asString().trimmed();
            betrag = q->fieldByName(QStringLiteral("BETRAG")).asFloat();
        }
        q->close();
        return 0;
    });
    if (!gelesen)
        return gelesen;
    // A BETRAG of 0 is passed on as 0 and so triggers the price lookup for the customer.
    return artikel.isEmpty() ? TErgebnis<int>(0) : _Versandkosten_Hinzufuegen(LieferscheinNr, artikel, betrag, Bestaetigt);
}
