#pragma once
// The customer search list without its window: the search statement of
// the customer and the contact mode built from the filter values (every
// value bound), the print run's work table KUNDEN_TEMP of the logged-in
// user, and which rows have an e-mail address for the contact pool.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class MemoryDataSet;
class Transaction;
}

// a three-way box: empty, "mit …", "ohne …"
enum class TMitOhne { Egal, Mit, Ohne };

struct TKundenAuswahlFilter {
    bool MitAnsprech = false;
    // the quick filter: when set, every other filter is ignored
    QString Schnellsuche;
    // 0 "<Keine Auswahl>", 1 "Kunden", 2 "Interessenten"
    int Art = 0;
    QString Suchname, Bezeichnung, Land, PlzVon, PlzBis, Ort;
    bool NichtLand = false;
    TMitOhne Auftragssperre = TMitOhne::Egal, Liefersperre = TMitOhne::Egal;
    TMitOhne WeihGeschenk = TMitOhne::Egal, WeihKarte = TMitOhne::Egal;
    QDate KundeSeit, KundeBis, ErfasstVon, ErfasstBis;
    // customer group: not chosen, "-1" for "<Ohne Angabe>", else its code
    bool GruppeGewaehlt = false;
    QString Gruppe;
    bool GruppeAusser = false;
    // turnover of a period
    bool Umsatz = false;
    QString UmsatzRelation;  // "<", "<=", "=", ">=", ">"; empty: no condition
    QString UmsatzWert;
    QDate UmsatzVon, UmsatzBis;
    // article groups: the ids of the chosen node and its descendants
    QList<int> Warengruppen;
    bool AlleWarengruppen = false;
    // contact mode
    QString AspName, AspFunktion;
    TMitOhne AspWeihGeschenk = TMitOhne::Egal, AspWeihKarte = TMitOhne::Egal;
    // sort parts chosen (display texts of Sortierkriterien)
    QStringList Sortierung;
};

namespace kundenauswahl {

// the sort criteria of a mode: display text and SQL part
QList<QPair<QString, QString>> Sortierkriterien(bool MitAnsprech);
// the search statement with its values bound by name
void _Suche_Bauen(const TKundenAuswahlFilter& Filter, QString& Sql, QVariantMap& Werte);

// the columns of KUNDEN_TEMP a print run writes in each mode (besides BENUTZER)
QStringList Druckspalten(bool MitAnsprech);
// The marked rows (field name → value of the result row) as KUNDEN_TEMP
// rows of the user, in mark order (numbered in LFDNR), each value bound;
// UMSATZ written with a point as decimal sign. The error when a statement
// fails: nothing of the run is kept then.
TErgebnis<> _Druckliste_Fuellen(mv::db::Transaction* Transaktion, const QString& Benutzer,
                         const QList<QVariantMap>& Zeilen, bool MitAnsprech);
// deletes the user's KUNDEN_TEMP rows
TErgebnis<> _Druckliste_Leeren(mv::db::Transaction* Transaktion, const QString& Benutzer);
// the print data of the user's run, in mark order; the turnover as a number
// again, so that the reports read these rows like the result rows
inline const QString Druckdaten = QStringLiteral(
    "select T.KUNDENNR, T.BERART, T.SUCHNAME, T.NAME, T.BEZEICHNUNG, T.STRASSE, T.LAND, T.PLZ, T.ORT, "
    "T.KUNDE_WEIHNACHTSGESCHENK, T.KUNDE_WEIHNACHTSKARTE, T.LIEFERSPERRE, T.AUFTRAGSSPERRE, "
    "T.ANSPRECH_WEIHNACHTSGESCHENK, T.ANSPRECH_WEIHNACHTSKARTE, T.ANSPRECH_NAME, T.ANSPRECH_FUNKTION, "
    "T.ANSPRECH_TELEFON, T.ANSPRECH_FAX, T.ANSPRECH_EMAIL, "
    "cast(coalesce(nullif(trim(T.UMSATZ), ''), '0') as double precision) as UMSATZ, T.WARENGRUPPE "
    "from KUNDEN_TEMP T where T.BENUTZER = :BENUTZER order by T.LFDNR");

// A row belongs in the contact pool when its address holds "@": in
// customer mode the customer's EMAIL, in contact mode the contact's own
// ANSPRECH_EMAIL (the customer's address does not matter then).
bool _Gueltige_EMail(const QVariantMap& Zeile, bool MitAnsprech);

// A row belongs in the export "nur mit gültigen E-Mail-Adressen": in
// customer mode when the trimmed EMAIL holds "@"; in contact mode when the
// contact's ANSPRECH_EMAIL, or failing that the customer's EMAIL, holds "@".
bool _Export_EMail_Gueltig(const QVariantMap& Zeile, bool MitAnsprech);

// The fields of labels printed three side by side: every field of the list
// three times, "NAME_1", "NAME_2", "NAME_3".
QStringList Etikettenfelder(const QStringList& Felder);
// Fills the memory table (its fields made from Etikettenfelder, all text)
// with one row per three rows of the list, in their order; the labels of
// a last row that has fewer are empty.
void _Etiketten_Dreireihig(mv::db::MemoryDataSet& Ziel, const QList<QVariantMap>& Zeilen, const QStringList& Felder);

} // namespace kundenauswahl
