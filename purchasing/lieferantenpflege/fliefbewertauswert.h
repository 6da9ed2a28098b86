#pragma once
// TFLiefBewertAuswert ("Auswertung Lieferantenbewertungen"): the recorded
// supplier evaluations of a period counted for one supplier or all of them
// (orders with defects, cases and defects, evaluations per criterion, the
// evaluations themselves), and the ABC analysis over all suppliers with
// their stored ABC class and blocked flag. The figures come from the
// database procedures LIEFBEWERT_ANALYSE*, the period bound as dates. The
// window only reads.
#include <QDate>

#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TKreisdiagramm;
class TRavePrintDialog;
namespace mv::db {
class Transaction;
}

class TFLiefBewertAuswert : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLiefBewertAuswert(QWidget* owner = nullptr);

    // The period from the month entries (index 0 = January, -1 = none) and
    // the year texts: no from-month is January, no to-month December, an
    // empty from-year 1900, an empty to-year 2050; the to-date is the last
    // day of its month.
    static void Zeitraum(int VonMonat, const QString& VonJahr, int BisMonat, const QString& BisJahr, QDate& Von,
                         QDate& Bis);
    void _Zeitraum_Ermitteln();
    void _Lieferant_Anzeigen();
    // "Aktualisieren": the analysis of the visible page
    void AGBtnAktualisierenClick();
    // the order clause of an ABC grid by its sort entries
    QString Sortierung_Fehler_ABC() const;
    QString Sortierung_Fehler_OK_ABC() const;
    // "Drucken": the report of the visible page ("LiefBewertungen;1",
    // "ABCBestellungen;2", "ABCVorgaenge;3"); the chart pages have none
    void AdvGlowBtn_PrintClick();
    // the report line of the visible page; empty on the chart pages
    QString Bericht() const;
    // a click on a linked column title ("Lieferant *", "Bestell-~nummer *",
    // "Teilenummer *"): opens the supplier, purchase document, article or
    // material of the grid's current row
    void Titel_Klick(QTableWidget* Grid, int Spalte);

    QDate DatumVon;
    QDate DatumBis;

    QComboBox* CBvonMonat;
    QLineEdit* tvonJahr;
    QComboBox* CBbisMonat;
    QLineEdit* tbisJahr;
    QLineEdit* edLiefNr;
    QPushButton* btnLieferant;
    QLabel* lLieferant;
    QLabel* lLieferantHinweis;
    QPushButton* AGBtnAktualisieren;
    QPushButton* AGBtnAbbrechen;
    QPushButton* AdvGlowBtn_Print;
    TRavePrintDialog* RavePrintDialog = nullptr;
    QTabWidget* AOPrMain;
    QTabWidget* AOPrLieferanten;
    QTabWidget* AOPrABCAnalyse;
    // "Lieferanten": the pies of all suppliers or of one (the other pair
    // hidden) and the evaluations
    TKreisdiagramm* DBChartAlleFehler;
    TKreisdiagramm* DBChartLieferantFehler;
    TKreisdiagramm* DBChartAlleFehlerOK;
    TKreisdiagramm* DBChartLieferantFehlerOK;
    TKreisdiagramm* DBChartAlleKriterien;
    TKreisdiagramm* DBChartLieferantKriterien;
    QTableWidget* grdBewertungen;
    // "ABC-Analyse (alle Lieferanten)"
    QTableWidget* dbgridABCFehler;
    QTableWidget* dbgridABCFehlerOk;
    QButtonGroup* rdgrpOKAbcFehlerSortArt;
    QButtonGroup* rdgrpAbcFehlerSortRhflg;
    QButtonGroup* rdgrpAbcFehlerOkSortArt;
    QButtonGroup* rdgrpAbcFehlerOKSortRhflg;
    QWidget* IPSortBestellung;
    QWidget* IPSortVorgang;
    QLabel* lAnzahl;
    mv::db::Transaction* TransactionView;

private:
    void seiteGewechselt();
    void abcSeiteGewechselt();
    // runs the statement and fills the grid with the columns (field, title);
    // the row count, -1 after a reported error
    int fuellen(QTableWidget* Grid, const QString& Routine, const QString& Meldung, const QString& Sql,
                const QVariantMap& Werte, const QList<std::pair<QString, QString>>& Spalten);
    // runs the statement into the pie: one slice per (field, label) of its
    // one row, or with Felder empty one slice per row (KRITERIUM, ANZAHL);
    // an error is reported and leaves the pie empty
    void torteFuellen(TKreisdiagramm* Torte, const QString& Routine, const QString& Meldung, const QString& Sql,
                      const QVariantMap& Werte, const QList<std::pair<QString, QString>>& Felder);
    int lieferantNummer() const;
};
