#pragma once
// TRechnungsuebersicht: the invoice overview without a screen. The page
// "Rechnungen" lists invoices by its filters with overdue days, paid and
// open value and totals, and describes the active filters in text lines
// for the report; the page "Summe (nicht erledigt)" sums the unpaid
// invoices per customer.
//
// The payments of an invoice are summed before they are joined, so that an
// invoice with several payments is one row and counted once; the open
// value counts the cash discounts as paid. Every typed value is a bound
// parameter; the sort comes from a fixed list.
#include "core/data/ergebnis.h"
#include <functional>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace mv::db {
class MemoryDataSet;
class Transaction;
}

// a status pair of check boxes: neither, "Ja" or "Nein"
enum class TJaNein { Egal = 0, Ja = 1, Nein = 2 };

struct TOffRechFilter {
    QString RechNr;           // a single invoice number
    QString RechVon, RechBis; // a number range
    QDate VonRechdatum, BisRechdatum;
    QDate VonTermin, BisTermin;
    QString KundenNr;
    QString KundenName;       // for the description only
    QString ArtikelNr;        // exact article number of a position
    QString BestellNr;        // order number starting with
    bool TypRechnung = true, TypKorrektur = false, TypProforma = false;
    TJaNein Gedruckt = TJaNein::Ja;
    TJaNein Bezahlt = TJaNein::Nein;
    TJaNein Exportiert = TJaNein::Egal;
    TJaNein InVerzug = TJaNein::Egal;
    TJaNein Storniert = TJaNein::Nein;
    int Sortierung = 0;       // 0 number, 1 customer, 2 date, 3 due date, 4 overdue days, 5 total
    bool Absteigend = true;
};

struct TOffRechZeile {
    int RECHNR = 0;
    QString KUNDENNR, SUCHNAME, TELEFON, RECHGUTKZ, EXPORTIERT, STORNO, BESTELLNR;
    QDate DRUCKDATUM, ZIELDATUM;
    double GESAMT = 0, NETTOSUMME = 0, MWST = 0;
    double ZAHLBETRAG = 0;    // payments plus discounts
    double OFFEN = 0;
    int VERZUGSTAGE = 0;
};

// one customer of the type-ahead list
struct TKundenEintrag {
    QString KUNDENNR, SUCHNAME, PLZ_ORT;
};

struct TOffRechSummen {
    int Anzahl = 0;
    double Gesamt = 0, Netto = 0, MwSt = 0, Offen = 0;
};

struct TKundenSumme {
    QString KUNDENNR, SUCHNAME;
    double GESAMT = 0, NETTOSUMME = 0, MWST = 0, ZAHLUNG = 0;
    double Offen() const { return GESAMT - ZAHLUNG; }
};

class TRechnungsuebersicht : public QObject {
    Q_OBJECT
public:
    explicit TRechnungsuebersicht(QObject* owner = nullptr);
    ~TRechnungsuebersicht() override;

    // The window's SQL display: shown each list statement before it runs;
    // false skips the statement (the list stays empty).
    std::function<bool(const QString& Sql)> SqlAnzeige;

    // The statement of the list with its values and the filter
    // description; false with `Meldung` for a number field that is no
    // whole number.
    bool Sql(const TOffRechFilter& Filter, QString& Sql, QVariantMap& Werte, QStringList& Beschreibung,
             QString* Meldung = nullptr) const;
    // the list; refused with the message of a number field that is no whole
    // number, Abgebrochen when the SQL display stopped the statement
    TErgebnis<QList<TOffRechZeile>> Suchen(const TOffRechFilter& Filter, QStringList* Beschreibung = nullptr);
    static TOffRechSummen Summen(const QList<TOffRechZeile>& Zeilen);

    // the customers by search name (for the type-ahead)
    TErgebnis<QList<TKundenEintrag>> Kundenliste();
    // the customers whose number (a text of digits) or search name (any
    // other text, case ignored) starts with the text; all for an empty text
    static QList<TKundenEintrag> Kunden_Filtern(const QList<TKundenEintrag>& Liste, const QString& Text);

    // the unpaid invoices per customer, optionally of one customer and a due range
    TErgebnis<QList<TKundenSumme>> Kundensummen(const QString& KundenNr, const QDate& Von, const QDate& Bis);

    // the rows as the report connections "RvRechnungen" and "RvSummen" read them
    static std::unique_ptr<mv::db::MemoryDataSet> Druckdaten(const QList<TOffRechZeile>& Zeilen);
    static std::unique_ptr<mv::db::MemoryDataSet> Druckdaten(const QList<TKundenSumme>& Zeilen);

    mv::db::Transaction* ta_View;
};
