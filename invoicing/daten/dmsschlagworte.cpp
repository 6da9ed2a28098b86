// The archive keywords of an invoice: its head values and, in grid order,
// the links of its positions, as name and value texts joined with ";".
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Builds the archive data of one invoice in two shapes: two parallel texts of names and values,
// and a list of index lines. Both methods first read the head from RECHKOPF and then walk RECHPOS
// in the same order, between opening a transaction guard on ta_View and committing it. The keyword
// method fills local lists and writes its output parameters only after the commit, so an error
// leaves them empty. It drops empty values and reports a missing invoice as Abgebrochen, while the
// index method keeps empty values and returns an empty list.
TErgebnis<> T_dataRechnung::_DMS_Schlagworte(int RechNr, const QString& Ausgabeformat, QString& Namen, QString& Werte)
{
    Namen.clear();
    Werte.clear();
    QStringList namen, werte;
    // Adds name and value together or not at all, which keeps both lists the same length, so the
    // n-th name belongs to the n-th value. Null and blank values drop the pair, but a numeric 0
    // becomes the text "0" and stays.
    const auto paar = [&](const QString& name, const QVariant& wert) {
        const QString w = wert.isNull() ? QString() : wert.toString().trimmed();
        if (w.isEmpty())
            return;
        namen << name.trimmed();
        werte << w;
    };
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // The left join keeps the head row when no KUNDEN row matches. DEBITORNR is then null and
        // only that pair drops out, whereas an inner join would make the invoice look missing.
        auto k = abfrage(ta_View,
                         QStringLiteral("select rk.RECHNR, rk.DRUCKDATUM, rk.KUNDENNR, rk.BESTELLNR, rk.PROJEKTNR, "
                                        "rk.PROFORMA_RECHNR, rk.GUTSCHRIFT_RECHNR, rk.NAME, rk.BEZEICHNUNG, "
                                        "rk.RECHNUNG_EMAIL_ADRESSE, k.DEBITORNR from RECHKOPF rk left join KUNDEN k on "
                                        "(k.KUNDENNR = rk.KUNDENNR) where rk.RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        k->open();
        // Without a head row the positions are not read, and the caller gets Abgebrochen with both
        // texts still empty from the clearing above.
        if (k->eof()) {
            k->close();
            ta.festschreiben();
            return TErgebnis<>::Abgebrochen();
        }
        // Reads from the current row of k, so each use has to come before k is closed.
        const auto f = [&](const char* n) { return k->fieldByName(QLatin1String(n)).value(); };
        const QDate druck = f("DRUCKDATUM").toDate();
        paar(QStringLiteral("RECHNUNG_NUMMER"), f("RECHNR"));
        // An invoice without a valid print date passes a null variant, which makes the helper
        // leave out DRUCK_DATUM altogether.
        paar(QStringLiteral("DRUCK_DATUM"), druck.isValid() ? QVariant(druck.toString(QStringLiteral("dd.MM.yyyy")))
                                                             : QVariant());
        paar(QStringLiteral("KUNDEN_NUMMER"), f("KUNDENNR"));
        paar(QStringLiteral("BESTELL_NUMMER"), f("BESTELLNR"));
        paar(QStringLiteral("PROJEKT_NUMMER"), f("PROJEKTNR"));
        paar(QStringLiteral("PROFORMA_RECHNUNG_NUMMER"), f("PROFORMA_RECHNR"));
        paar(QStringLiteral("KORREKTUR_RECHNUNG_NUMMER"), f("GUTSCHRIFT_RECHNR"));
        paar(QStringLiteral("NAME"), f("NAME"));
        // NAME is used a second time on purpose of the list's form: names need not be unique, and
        // pairs match by place. A head with NAME "A" and BEZEICHNUNG "B" gives "NAME;NAME" against
        // "A;B".
        paar(QStringLiteral("NAME"), f("BEZEICHNUNG"));
        paar(QStringLiteral("RECHNUNG_EMAIL_ADRESSE"), f("RECHNUNG_EMAIL_ADRESSE"));
        paar(QStringLiteral("AUSGABE_FORMAT"), Ausgabeformat);
        paar(QStringLiteral("DEBITOR_NUMMER"), f("DEBITORNR"));
        k->close();
        // NUMMER settles the order of rows that share a RECHPOS, so the keywords come out in a
        // fixed sequence.
        auto p = abfrage(ta_View,
                         QStringLiteral("select AUFTRAGNR, AUFPOS, ARTIKELNR, LIEFERSCHEINNR, LIEFERSCHEINPOS from RECHPOS "
                                        "where RECHNR = :NR order by RECHNR, RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        p->open();
        for (; !p->eof(); p->next()) {
            const auto g = [&](const char* n) { return p->fieldByName(QLatin1String(n)).value(); };
            // Up to five pairs per position, repeated for each row without removing duplicates.
            // Two positions of order 7 put AUFTRAG_NUMMER and 7 into the lists twice. Since empty
            // fields are skipped, the number of entries per position varies and cannot be used to
            // count positions.
            paar(QStringLiteral("AUFTRAG_NUMMER"), g("AUFTRAGNR"));
            paar(QStringLiteral("AUFTRAG_POSITION"), g("AUFPOS"));
            paar(QStringLiteral("ARTIKEL_NUMMER"), g("ARTIKELNR"));
            paar(QStringLiteral("LIEFERSCHEIN_NUMMER"), g("LIEFERSCHEINNR"));
            paar(QStringLiteral("LIEFERSCHEIN_POSITION"), g("LIEFERSCHEINPOS"));
        }
        p->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Archiv-Schlagworte."), e);
    }
    Namen = namen.join(QLatin1Char(';'));
    Werte = werte.join(QLatin1Char(';'));
    return {};
}

// Returns three head lines of kind K, followed by four lines of kind P for each position; an
// invoice with two positions gives 3 + 2 * 4 = 11 lines. An unknown invoice number is a success
// with an empty list, so callers must check for emptiness separately from the error case.
TErgebnis<QList<TArchivIndexZeile>> T_dataRechnung::_ScanIndex_Zeilen(int RechNr)
{
    QList<TArchivIndexZeile> zeilen;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto k = abfrage(ta_View,
                         QStringLiteral("select RECHNR, DRUCKDATUM, KUNDENNR, NAME, BEZEICHNUNG, LNAME, LBEZEICH from "
                                        "RECHKOPF where RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        k->open();
        if (k->eof()) {
            k->close();
            ta.festschreiben();
            return zeilen;
        }
        const auto t = [&](const char* f) { return k->fieldByName(QLatin1String(f)).asString().trimmed(); };
        const QDateTime gedruckt = k->fieldByName(QStringLiteral("DRUCKDATUM")).asDateTime();
        // An invoice without a valid print date gets today's date here, so the result for the same
        // invoice can change from day to day until one is stored.
        const QString datum =
            (gedruckt.isValid() ? gedruckt.date() : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
        // Appends one head line; the order of the calls is the order in the result. Vorgewaehlt is
        // not set here, so head lines keep the default of TArchivIndexZeile, unlike the position
        // lines.
        const auto kopfzeile = [&](const QString& name, QList<QPair<QString, QString>> paare) {
            TArchivIndexZeile z;
            z.Art = QStringLiteral("K");
            z.Name = name;
            // The pairs arrive by value, so they can be moved into the line without touching the
            // caller's data. Empty values stay in, which gives each head line a fixed set of
            // pairs.
            z.Paare = std::move(paare);
            zeilen << z;
        };
        kopfzeile(QStringLiteral("Rechnungsdaten: Datum | Nummer"),
                  {{QStringLiteral("RECHNUNG_DATUM"), datum}, {QStringLiteral("RECHNUNG_NUMMER"), t("RECHNR")}});
        kopfzeile(QStringLiteral("Kundendaten: Nummer | Name | Bezeichnung"),
                  {{QStringLiteral("KUNDE_NUMMER"), t("KUNDENNR")},
                   {QStringLiteral("KUNDE_NAME"), t("NAME")},
                   {QStringLiteral("KUNDE_BEZEICHNUNG"), t("BEZEICHNUNG")}});
        kopfzeile(QStringLiteral("Lieferdaten: Name | Bezeichnung"),
                  {{QStringLiteral("LIEFER_NAME"), t("LNAME")}, {QStringLiteral("LIEFER_BEZEICHNUNG"), t("LBEZEICH")}});
        k->close();
        auto p = abfrage(ta_View,
                         QStringLiteral("select RECHPOS, ARTIKELNR, AUFTRAGNR, AUFPOS, BESTELLNR, BESTPOS, LIEFERSCHEINNR, "
                                        "LIEFERSCHEINPOS from RECHPOS where RECHNR = :NR order by RECHNR, RECHPOS, NUMMER"),
                         {{QStringLiteral("NR"), RechNr}});
        p->open();
        for (; !p->eof(); p->next()) {
            const auto w = [&](const char* f) { return p->fieldByName(QLatin1String(f)).asString().trimmed(); };
            // Takes RECHPOS from the row p stands on, so it must be called before p moves on. All
            // four lines of a row therefore carry the same Position, which ties them together.
            const auto position = [&](const QString& name, QList<QPair<QString, QString>> paare) {
                TArchivIndexZeile z;
                z.Art = QStringLiteral("P");
                // Position lines start out not preselected.
                z.Vorgewaehlt = false;
                z.Position = p->fieldByName(QStringLiteral("RECHPOS")).asInteger();
                z.Name = name;
                z.Paare = std::move(paare);
                zeilen << z;
            };
            position(QStringLiteral("Rechnung-Position | Teilenummer"),
                     {{QStringLiteral("RECHNUNG_POS"), w("RECHPOS")}, {QStringLiteral("TEILE_NUMMER"), w("ARTIKELNR")}});
            position(QStringLiteral("Auftragsdaten | Auftrag-Nr | Auftrag-Pos."),
                     {{QStringLiteral("AUFTRAG_NUMMER"), w("AUFTRAGNR")}, {QStringLiteral("AUFTRAG_POS"), w("AUFPOS")}});
            position(QStringLiteral("Bestelldaten | Bestell-Nr."),
                     {{QStringLiteral("BESTELLUNG_NUMMER"), w("BESTELLNR")}, {QStringLiteral("BESTELLUNG_POS"), w("BESTPOS")}});
            position(QStringLiteral("Lieferscheindaten | Bestell-Nr."),
                     {{QStringLiteral("LIEFERSCHEIN_NUMMER"), w("LIEFERSCHEINNR")},
                      {QStringLiteral("LIEFERSCHEIN_POS"), w("LIEFERSCHEINPOS")}});
        }
        p->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Indexdaten der Rechnung."), e);
    }
    return zeilen;
}
