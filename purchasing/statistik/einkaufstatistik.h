#pragma once
// The purchase value of orders evaluated by one main criterion (period,
// supplier, product group, material group, article or material number)
// and filtered by up to two more: the statements with their values bound,
// their run (bars above a threshold, the total over every row), the
// material-group list and the details of one group, and the texts the
// window shows (description, title lines, panel places). Counted are order
// documents and call-offs of blanket orders, never the blanket orders, and
// only article and material positions; a value is the sum of the position
// values truncated to whole units.
//
//   TStatistikFilter f;  f.K = TStatistikKriterien::ausCode(120);
//   f.Von = QDate(2024, 1, 1);  f.LiefNr = 10001;
//   TStatistikErgebnis e = TEinkaufStatistik::Auswerten(t, f, 1000);
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace mv::db {
class Transaction;
}

// criteria: 1 period, 2 supplier, 3 product group, 4 material group,
// 5 article number, 6 material number; 7 the material-group list mode
struct TStatistikKriterien {
    int Haupt = 1;
    int Sub1 = 0;
    int Sub2 = 0;
    // from a node code: main × 100 + first sub × 10 + second sub
    static TStatistikKriterien ausCode(int Code);
    bool enthaelt(int Kriterium) const { return Haupt == Kriterium || Sub1 == Kriterium || Sub2 == Kriterium; }
};

struct TStatistikFilter {
    TStatistikKriterien K;
    QDate Von;
    QDate Bis;
    bool Termin = true; // BP.TERMIN, else BK.DATUM
    bool Jahr = false;  // period grouped by year, else by month
    int LiefNr = 0;
    QList<int> Warengruppen;    // the chosen product group and its sub-groups
    QList<int> Materialgruppen; // the chosen material group and its sub-groups
    QString TeileNr;
    QChar TeileArt = QLatin1Char('A'); // 'A' article, 'M' material
    int Sortierung = 0;                // 0 by main criterion, 1 value ascending, 2 descending
};

struct TStatistikSql {
    QString Sql;
    QVariantMap Werte;
};

struct TStatistikBalken {
    QString Beschriftung;
    qint64 Wert = 0;
};

struct TStatistikErgebnis {
    QString Auswertung;                // the evaluation name
    QStringList Spalten;               // field names of the list
    QList<QVariantList> Zeilen;        // every row of the list
    QList<TStatistikBalken> Balken;    // rows not below the threshold
    qint64 Gesamt = 0;                 // the sum over every row
};

// one row of the material-group list
struct TMaterialgruppenZeile {
    int Nummer = 0;
    QString Bezeichnung;
    qint64 Gewicht = 0;
    qint64 Wert = 0;
};

class TEinkaufStatistik {
public:
    // "Zeitraum monatlich", "Lieferanten", …; with a supplier filter the
    // supplier evaluation has no name
    static QString Auswertungsname(const TStatistikFilter& F);
    // the description of the criteria (three words)
    static QString Beschreibung(const TStatistikKriterien& K);
    // top of each shown filter panel (criterion → top)
    static QMap<int, int> PanelPositionen(const TStatistikKriterien& K, int Basis = 375);

    // the evaluation statement of criteria 1 to 6; with the address the
    // supplier evaluation's address list
    static TStatistikSql Sql(const TStatistikFilter& F, bool MitAdresse = false);
    // the bar label of a result row (fields as the statement names them)
    static QString Beschriftung(const TStatistikFilter& F, const QVariantMap& Zeile);
    // runs the evaluation of criteria 1 to 6
    static TStatistikErgebnis Auswerten(mv::db::Transaction* T, const TStatistikFilter& F, qint64 Schwelle);

    // the material-group list: one row per listed group (number, caption)
    static TStatistikSql MaterialgruppeSql(const TStatistikFilter& F, int Gruppe);
    // `Weiter` sees each statement before it runs; false stops the list
    static QList<TMaterialgruppenZeile> Materialgruppen_Auswerten(
        mv::db::Transaction* T, const TStatistikFilter& F, const QList<std::pair<int, QString>>& Gruppen, qint64 Schwelle,
        TStatistikErgebnis& Ergebnis, const std::function<bool(const QString&)>& Weiter = {});
    // the materials of one group and its sub-groups
    static TStatistikSql DetailsSql(const TStatistikFilter& F, const QList<int>& Gruppen);
    // the group and every group below it
    static QList<int> Materialgruppe_Mit_Untergruppen(mv::db::Transaction* T, int Gruppe);

    // the title parts of the filters
    static QString Zeitraum_Titel(const QDate& Von, const QDate& Bis);
    // the four title lines
    static QStringList Titel(const QString& Auswertung, const QString& Filterteile, const QString& Zeitraum,
                             qint64 Gesamt);
};
