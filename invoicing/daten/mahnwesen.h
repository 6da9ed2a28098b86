#pragma once
// TMahnwesen: the dunning run without a screen. It finds the invoices due
// for dunning at a reference date (three list kinds), computes their open
// amount, late days and late interest, writes a user's dunning letters or
// overdue list into MAHNUNGEN for the reports "Mahnung" and "Verzugsliste",
// and books the dunning (MAHNSTUFE and MAHNDATUM1 to MAHNDATUM3).
//
// Grace days, the late-interest rate and the default currency come from the
// settings record of the program-wide data module. Every typed value
// (customer number, reference date) reaches the statement as a bound
// parameter. The routines show nothing: a database error comes back as
// the answer (TErgebnis) with its message, for the window to show.
#include <functional>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// The list kinds of the dunning window
enum class TMahnListe { AlleFaelligen = 0, NeueMahnungen = 1, NurDritteMahnungen = 2 };

// The sort choices ("Kundennummer" 0 … "Mahnstufe" 6)
enum class TMahnSortierung {
    Kundennummer = 0,
    Faelligkeit = 1,
    Kundenname = 2,
    Rechnungsnummer = 3,
    Rechnungsdatum = 4,
    Rechnungsbetrag = 5,
    Mahnstufe = 6
};

struct TMahnFilter {
    QDate Stichtag;  // reference date ("Fälligkeit")
    QString KundenNr;
    TMahnListe Art = TMahnListe::AlleFaelligen;
    TMahnSortierung Sortierung = TMahnSortierung::Faelligkeit;
    bool Absteigend = false;
};

// One listed invoice with its calculated fields
struct TMahnZeile {
    int RECHNR = 0;
    QString KUNDENNR;
    QString NAME;
    QDateTime DRUCKDATUM;
    double GESAMT = 0;
    double NETTOSUMME = 0;
    double MWST = 0;
    double ZAHLUNG = 0;       // payments plus discounts (each sum rounded to 2 decimals)
    QDate ZIELDATUM;
    int MAHNSTUFE = 0;        // empty counts as 0
    QDate MAHNDATUM1, MAHNDATUM2, MAHNDATUM3;
    int WAEHRUNGNR = 0;
    QString WAEHRKZ;
    double Offen = 0;
    bool MitVerzug = false;   // late days and interest computed (due date set)
    double VerzugsTage = 0;
    double VerzugsZinsen = 0;

    // MAHNDATUM3, else MAHNDATUM2, else MAHNDATUM1 (invalid when none)
    QDate LetztesMahndatum() const;
};

// One row of the status list: the due date of each level
struct TMahnStatus {
    int Karenztage[3] = {0, 0, 0};
    QDate Faellig[3];
    QDate Gemahnt[3];
};

class TMahnwesen : public QObject {
    Q_OBJECT
public:
    explicit TMahnwesen(QObject* owner = nullptr);
    ~TMahnwesen() override;

    // The window's SQL display: shown each list statement before it runs;
    // false skips the statement (the search answers Abgebrochen).
    std::function<bool(const QString& Sql)> SqlAnzeige;

    // the statement of the search with its bound values
    QString Sql(const TMahnFilter& Filter, QVariantMap& Werte) const;
    // the search: the listed invoices, or Fehler ("Fehler beim Ermitteln der
    // fälligen Rechnungen.") when the database failed
    TErgebnis<QList<TMahnZeile>> Suchen(const TMahnFilter& Filter);

    // the level a letter is: level + 1, at most 3 (a level outside 0 to 3
    // counts as 0 below and as 3 above)
    static int Neue_Mahnstufe(int Stufe);
    // the grace days and the due dates of the three levels (empty below
    // 01.01.1900)
    TMahnStatus Status(const TMahnZeile& Zeile) const;

    // Replaces the user's MAHNUNGEN rows by one dunning letter per row (the
    // next level, the earlier dates 1 and 2, late days and interest at
    // `Heute`), in one transaction: a failure leaves the user's old rows and
    // answers Fehler ("Fehler beim Erstellen der Zwischentabelle.", the
    // invoice it stopped at and the database's text as detail).
    TErgebnis<> Mahnungen_Schreiben(const QList<TMahnZeile>& Zeilen, int UserNr, const QDate& Heute);
    // The same for the overdue list (the current level and the latest
    // dunning date).
    TErgebnis<> Verzugsliste_Schreiben(const QList<TMahnZeile>& Zeilen, int UserNr, const QDate& Heute);
    // Books the dunning of the invoices: the next level and its date set to
    // `Heute`, in one transaction, each invoice told after the commit; the
    // number of invoices booked, or Fehler ("Fehler beim Verbuchen der
    // Mahnungen.") with nothing booked and nothing told.
    TErgebnis<int> Mahnungen_Verbuchen(const QList<int>& RechNummern, const QDate& Heute);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;

private:
    TErgebnis<> zwischentabelle(const QList<TMahnZeile>& Zeilen, int UserNr, const QDate& Heute, bool Briefe);
};
