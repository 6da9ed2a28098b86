#pragma once
// T_dataPreise: the sales price definitions (table PREISE) changed many rows
// at a time, and the rules of one row. The price window creates the one
// program-wide instance the first time it opens; it lives until the end.
//
// PREISE holds four kinds of rows (TYP): "P" article prices with quantity
// scales, validity, customer rows and price-article rows; "R" the discount
// of a discount group for a customer; "S" tax rates; "E" revenue accounts.
//
// The bulk routines work on the rows of the window's list (a dataset) given
// by their record numbers in the order the user marked them. Each runs in
// two steps: called with Speichern false it writes nothing and answers the
// question what it would do (a Rueckfrage with the count of rows), or
// Abgebrochen when there is nothing to do; called again with Speichern true
// (after the user's "Ja") it does it in the module's execution transaction
// and commits; an error rolls all of it back and comes back as the answer's
// failure. No transaction is open between the two steps, so the window asks
// with nothing held (_Mit_Rueckfrage, core/forms/ergebnisanzeige.h). Every
// value is bound.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class StoredProcedure;
class Transaction;
}

// the four kinds of rows the price window shows, by its mode
enum class TPreismodus { Artikelpreise = 0, Konten = 1, Steuersaetze = 2, Rabattgruppen = 3 };

// the letter of the rows of a mode in PREISE.TYP
QString _Preismodus_Typ(TPreismodus Modus);

// The filter of the price list. Texts empty and dates null mean "not set".
struct TPreisfilter {
    TPreismodus Modus = TPreismodus::Artikelpreise;
    // article number with the user's wildcards
    QString ArtikelNr;
    // a list of article numbers handed over (instead of the text)
    QStringList Artikelliste;
    QString KundenNr;
    QString Rabattgruppe;
    QDate GueltigVonAb, GueltigVonBis;
    QDate GueltigBisAb, GueltigBisBis;
    // only open-ended rows
    bool NurGueltige = false;
    // "Preis", "% ueber", "% gesamt"; empty: every kind
    QString Wertart;
    // article group (mode Artikelpreise); 0: none
    int Artikelgruppe = 0;
    // "J", "N"; empty: no choice (mode Artikelpreise)
    QString Erledigt;
    // "Normal", "Zusatz"; empty: "egal" (mode Artikelpreise)
    QString Preisart;

    // no condition set at all (the article price list would read every row)
    bool Ohne_Filter() const;
};

class T_dataPreise : public QObject {
    Q_OBJECT
public:
    explicit T_dataPreise(QObject* owner = nullptr);
    // commits the module's transactions
    ~T_dataPreise() override;

    // the next record number of PREISE in the procedure's own transaction;
    // errors reach the caller
    Q_INVOKABLE int _Preise_Get_NextNummer();

    // --- the list ---------------------------------------------------------------------------
    // the conditions of the filter (joined with "and"), values bound by name
    static void _Preise_Bedingungen(const TPreisfilter& Filter, QStringList& Sql, QVariantMap& Werte);
    // " like :Name" or " = :Name" for a filter value, as the program's filter
    // rule has it (a "%" in the value, or the setting that adds wildcards by
    // itself, makes it "like")
    static QString _Filter_Vergleich(const QString& Wert, const QString& Name);
    // "order by ..." of the mode
    static QString _Preise_Reihenfolge(TPreismodus Modus);

    // --- one row ------------------------------------------------------------------------------
    // the values of a new row of the mode: number, kind, defaults and what
    // the filter names (article, customer, discount group, price kind)
    void _Preiszeile_Vorbelegen(mv::db::DataSet& Zeile, const TPreisfilter& Filter);
    // a field of the row being edited was changed: the exclusive pairs
    // (article or discount group; customer, country or country type; value
    // or revenue account) and the sequence number of price-article rows
    static void _Preiszeile_Feld_Geaendert(mv::db::DataSet& Zeile, const QString& Feld);
    // before the row is stored: empty values become null, the value kind
    // fits the row; refused when the validity is reversed; a customer price
    // of another customer's article is stored, the note (and a failed read
    // of the article's customer) in the answer for the window to show
    TErgebnis<QList<TErgebnis<>>> _Preiszeile_Pruefen(mv::db::DataSet& Zeile);

    // --- bulk changes of the marked rows ----------------------------------------------------------
    // the values raised by the percent (rounded half to even to cents), the
    // new dates (00:00:00 and 23:59:59) when given, the new text appended;
    // BERECHERLEDIGT "J" when Erledigt, else as it was
    TErgebnis<> _Verkaufspreise_Aendern(mv::db::DataSet* Daten, const QList<int>& Nummern, bool Erledigt,
                                        const QString& NeuerInfotext, bool AlterInfotext, double Prozent,
                                        const QDate& NeuBis, const QDate& NeuVon, bool Speichern);
    // a changed copy of every marked row as a new article price row
    TErgebnis<> _Verkaufspreise_Hinzufuegen(mv::db::DataSet* Daten, const QList<int>& Nummern,
                                            const QString& NeuerInfotext, bool AlterInfotext, double Prozent,
                                            const QDate& NeuBis, const QDate& NeuVon, bool Speichern);
    // deletes the rows of the comma list of record numbers; Abgebrochen
    // when the list names none
    TErgebnis<> _Verkaufspreise_Loeschen(const QString& Nummern, bool Speichern);
    // every row with a quantity: value := base price + set-up cost ÷
    // quantity (rounded half away from zero to cents), valid from today;
    // Abgebrochen and nothing changed when an input is no number or 0;
    // Fehler "Problem beim Ändern der Staffelpreise." when the database
    // failed (nothing changed)
    TErgebnis<> _Staffelpreise_Umlegen(mv::db::DataSet* Daten, const QList<int>& Nummern, const QString& Grundpreis,
                                       const QString& Ruestkosten, bool Speichern);
    // the value written into the field of every row; an empty value or 0
    // is not copied and a field that is no column of PREISE is refused
    // (Abgebrochen); Fehler "Problem beim Übertragen des Wertes." when the
    // database failed (nothing changed)
    TErgebnis<> _Wert_Uebertragen(const QList<int>& Nummern, const QString& Feld, const QVariant& Wert,
                                  bool Speichern);

    mv::db::Transaction* ta_Exec;
    mv::db::Transaction* ta_NextNummer;
    mv::db::Transaction* ta_NextNummerEK;
    mv::db::StoredProcedure* sprcPREISE_NEXTNUMMER;
    mv::db::StoredProcedure* sprcPREISE_EK_NEXTNUMMER;
};

inline T_dataPreise* _dataPreise = nullptr;

// creates the one instance when there is none yet (through the program's
// register, so that it is found by name, and kept until the program ends)
void _Preismodul_Sichern();
