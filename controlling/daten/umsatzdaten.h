#pragma once
// TUmsatzDaten: the turnover statistics' data. A run first empties the
// user's rows of the work table TMPUMSATZ, fills them from one source (the
// printed invoices, the open order positions, the open invoices or the
// contribution margin) in one insert with a select as its source, then
// groups them by month, year, week, customer, article or goods group. Every
// statement carries the user's number, so the runs of several users never
// see each other's rows. Filter values are bound, group lists are integers
// and the orderings come from fixed lists.
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

enum class TUmsatzArt { Umsatzauswertung, Umsatzvorschau, Liquiditaetsvorschau, Deckungsbeitrag1 };
enum class TUmsatzKumulation { Monatlich, Jaehrlich, Woechentlich, ProKunde, ProArtikel, ProWarengruppe };
enum class TUmsatzSortierung { Keine, Wert, Zeit, Kunde, Artikel, Warengruppe };

// the filter values of one run; empty values filter nothing
struct TUmsatzFilter {
    QDate Von, Bis;
    bool OhneNebenkosten = false;
    // the same months of the year before as well (turnover evaluation only)
    bool Vergleich = false;
    QDate KundeSeitVon, KundeSeitBis;
    QString KundenNr, KundeText;
    QString ArtikelVon, ArtikelBis;
    // the chosen goods group and all its subgroups
    QList<int> Warengruppen;
    QString WarengruppeText;
    int LieferbedNr = 0;
    QString LieferbedText;
    int VertreterNr = 0;
    QString VertreterText;
    // order the inserted rows by customer ("Pro Kunde") instead of by date
    bool NachKunde = false;
};

// what a fill adds to the run: the filter text and the customer count
// (-1 when none was asked for or the kind makes none)
struct TUmsatzFuellung {
    QString Filtertext;
    int AnzahlKunden = -1;
};

// one group of a cumulation; the fields its kind does not group by stay empty
struct TUmsatzGruppe {
    int Jahr = 0, Monat = 0, Woche = 0;
    QString Kunde, Name, ArtikelNr;
    int Warengruppe = 0;
    bool OhneWarengruppe = false;
    QString Bezeichnung;
    double Summe = 0, Prozent = 0;
    // the label of the group's chart point
    QString Beschriftung;
};

// one month of the period beside the same month of the year before
struct TUmsatzVergleich {
    int Jahr = 0, Monat = 0;
    double Summe = 0, Prozent = 0;
    int JahrVJ = 0, MonatVJ = 0;
    double SummeVJ = 0, ProzentVJ = 0;
    // (Summe / SummeVJ - 1) * 100; 0 without turnover the year before
    double Abweichung = 0;
    QString Beschriftung, BeschriftungVJ;
};

// a chart point
struct TUmsatzPunkt {
    QString Beschriftung;
    double Wert = 0;
};

// the weekly turnover of the strongest customers: the list rows (year,
// week, customer, sum and share) and, per charted week, one point for each
// of the eleven stacked series: the N strongest customers, empty points up
// to the tenth, and the sum of the others
struct TUmsatzWocheKunden {
    QList<TUmsatzGruppe> Zeilen;
    QList<QList<TUmsatzPunkt>> Reihen;  // 11 series, one point per week each
    double Gesamt = 0;
};

class TUmsatzDaten : public QObject {
    Q_OBJECT
public:
    static constexpr int kReihen = 11;

    explicit TUmsatzDaten(QObject* owner = nullptr);
    ~TUmsatzDaten() override;

    // deletes the user's rows
    TErgebnis<> _Umsatzdaten_Loeschen(int UserNr);
    // fills the user's rows from the source of the kind; the customer count
    // when asked (not for the contribution margin)
    TErgebnis<TUmsatzFuellung> _Daten_Erzeugen(TUmsatzArt Art, int UserNr, const TUmsatzFilter& Filter,
                                                bool KundenZaehlen);

    // the sum of the user's rows (0 on an error)
    double _Umsatz_Gesamtsumme(int UserNr);
    // the same over the rows dated from `Von` to the end of `Bis`
    double _Umsatz_Gesamtsumme_Zeitraum(int UserNr, const QDate& Von, const QDate& Bis);
    // the sum of the user's price positions (PREISART "P")
    double _Summe_Preispositionen(int UserNr);

    // the groups of a cumulation; a total range bound of 0 is no bound
    TErgebnis<QList<TUmsatzGruppe>> _Kumulation(TUmsatzKumulation Art, int UserNr, TUmsatzSortierung Sortierung,
                                                double UmsatzVon = 0, double UmsatzBis = 0);
    // per customer with the address (the address export and report): rows
    // of KUNDE, SUCHNAME, NAME, BEZEICHNUNG, STRASSE, PLZ, ORT, TELEFON,
    // FAX, EMAIL, SUMME, SUMME_PROZENT
    TErgebnis<QList<QVariantMap>> _Kumulation_ProKunde_Adresse(int UserNr, TUmsatzSortierung Sortierung,
                                                               double UmsatzVon = 0, double UmsatzBis = 0);
    // one row per month of the period with the same month a year before
    TErgebnis<QList<TUmsatzVergleich>> _Kumulation_Monatlich_Vergleich(int UserNr, const QDate& Von,
                                                                       const QDate& Bis, double UmsatzVon = 0,
                                                                       double UmsatzBis = 0);
    // the weekly turnover stacked by the `Anzahl` strongest customers
    // (1 to 10); `Suchname` gives a customer's search name for the labels
    TErgebnis<TUmsatzWocheKunden> _Kumulation_Woechentlich_DetailKunde(int UserNr, int Anzahl,
                                                                       TUmsatzSortierung Sortierung,
                                                                       double UmsatzVon = 0, double UmsatzBis = 0);

    // the same day a year before (29.02. gives 28.02.)
    static QDate _Vorjahr(const QDate& Datum);
    // an amount of the total range: empty or no number gives 0
    static double _Umsatzgrenze(const QString& Text);

    mv::db::Transaction* TransactionView;
};
