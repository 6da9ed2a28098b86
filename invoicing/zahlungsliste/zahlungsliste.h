#pragma once
// TZahlungsliste: the payment list without a screen. Reads the booked
// payments (ZAHLUNG) with the date, due date and total of their invoice by
// the filters of the window, sums them, writes the rows of a claim print
// (late-interest or cash-discount claim) or of the list print into
// ZAHLUNGTEMP under the user's number, stamps the claimed payments after
// the print and recomputes late interest at a typed rate.
//
// Every filter value and every row reaches the database as a bound value.
// Database errors go to the error report; the routines give false then.
#include <functional>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class MemoryDataSet;
class Transaction;
}

// what a claim group filters: everything, not yet claimed, claimed already
enum class TNachforderung { Alle = 0, NichtBerechnet = 1, Berechnet = 2 };
enum class TZahlSortierung { Keine = 0, Kundennummer = 1, Zahlungsdatum = 2 };
// the print kinds of the window ("Zahlungsliste;1", "SkontoNachforderung;3",
// "Nachberechnung;2")
enum class TZahlDruck { Liste = 0, Skonto = 1, Verzugszinsen = 2 };

struct TZahlFilter {
    bool Aktiv = false;  // "Filter aktiv": without it every payment is listed
    QString KundenNr;
    QDate DatumVon, DatumBis;
    QString VerzugsTage;        // minimum late days as typed (empty: none)
    QString SkontoVerzugsTage;  // minimum discount late days as typed
    TNachforderung Zinsen = TNachforderung::Alle;
    TNachforderung Skonto = TNachforderung::Alle;
    TZahlSortierung Sortierung = TZahlSortierung::Keine;

    // a filter is set besides the box (the panel "Filter aktiv")
    bool Gesetzt() const;
};

struct TZahlZeile {
    int NUMMER = 0;
    int RECHNR = 0;
    QDate RECHNUNGSDATUM;
    QString KUNDENNR;
    QString KundenName;
    QVariant Gesamt;      // invalid for a cancelled invoice
    QDate Zieldatum;      // invalid for a cancelled invoice
    QDate DATUM;
    double ZAHLBETRAG = 0;
    double VERZUGSTAGE = 0;
    QVariant VERZUGSZINSEN;
    QDate DRUCKDATUM;
    double SKONTOVERZUGSTAGE = 0;
    double SKONTOBETRAG = 0;
    QDate SKONTODRUCKDATUM;

    // only payments of at least 0 can be selected and claimed
    bool Waehlbar() const { return ZAHLBETRAG >= 0; }
};

struct TZahlSummen {
    double Zahlbetrag = 0, VerzugsTage = 0, SkontoVerzugsTage = 0, Verzugszinsen = 0, Skontobetrag = 0;
};

class TZahlungsliste : public QObject {
    Q_OBJECT
public:
    explicit TZahlungsliste(QObject* owner = nullptr);
    ~TZahlungsliste() override;

    // The window's SQL display: shown each list statement before it runs;
    // false skips the statement (the list stays empty).
    std::function<bool(const QString& Sql)> SqlAnzeige;

    // The statement and its values; false (with the message) when a day
    // threshold is not a whole number.
    bool Sql(const TZahlFilter& Filter, QString& Sql, QVariantMap& Werte, QString* Meldung = nullptr) const;
    // the rows; refused with the message of a day threshold that is no
    // whole number, Abgebrochen when the SQL display stopped the statement
    TErgebnis<QList<TZahlZeile>> Laden(const TZahlFilter& Filter);
    static TZahlSummen Summen(const QList<TZahlZeile>& Zeilen);
    // all rows belong to one customer (compared as numbers)
    static bool EinKunde(const QList<TZahlZeile>& Zeilen);

    // Replaces the user's ZAHLUNGTEMP rows by the rows of a print: the list
    // (every row as it stands), the discount claim (discount and its late
    // days) or the interest claim (late days and interest); negative
    // payments never reach a claim. One transaction: on failure the user's
    // old rows stay and nothing is half written.
    TErgebnis<> ZahlungTmp_Schreiben(const QList<TZahlZeile>& Zeilen, TZahlDruck Art, int UserNr);
    // After a finished claim print: DRUCKDATUM (interest) or
    // SKONTODRUCKDATUM (discount) of the payments set to `Heute`.
    TErgebnis<> Nachberechnung_Vermerken(const QList<int>& Nummern, TZahlDruck Art, const QDate& Heute);
    // Late interest of the payments at the typed rate ("8,5" or "8.5"):
    // (payment + discount) x late days x rate / 100 / 360. Refused with
    // "ungültige Zahleneingabe" for a text that is no number.
    TErgebnis<> Verzugszinsen_Neu_Rechnen(const QList<int>& Nummern, const QString& Prozentsatz);

    // the rows as a table for the CSV export
    static std::unique_ptr<mv::db::MemoryDataSet> Exportdaten(const QList<TZahlZeile>& Zeilen);

    mv::db::Transaction* ta_View;
    mv::db::Transaction* ta_Exec;
};
