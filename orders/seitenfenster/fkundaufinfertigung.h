#pragma once
// TFKundAuf_in_Fertigung ("Laufende Aufträge in Fertigung"): for one article
// the production items that make it, each with the customer order position
// it serves, limited to positions not yet delivered. Opened with the
// article number as its key; a change notice of an order reads
// the list again.
#include "core/forms/listenfenster.h"

class QCheckBox;
class QMenu;
class TRavePrintDialog;
class TqvcFilterPanel;

class TFKundAuf_in_Fertigung : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
    Q_PROPERTY(QString ArtikelNr MEMBER ArtikelNr)
public:
    explicit TFKundAuf_in_Fertigung(QWidget* owner = nullptr);
    ~TFKundAuf_in_Fertigung() override;

    // reads the production items of the article into the grid
    Q_INVOKABLE void _Starten(const QString& ArtikelNr);
    // the statement _Starten runs
    static QString Abfrage(bool NurMitMenge);

    QString ArtikelNr;

    // "CSV-Export": the listed rows into a CSV file the user names
    void CSV_Export();
    // "Tabelle drucken": the listed rows through the print dialog
    // (report "KundAuf_in_Fertigung"); false when there is nothing to print
    bool _Tabelle_Drucken();

    // the base's members under the window's names
    QWidget* const& IP_Filter = pnl_Filter;
    mv::comp::TwowDBGrid* const& grdFertigung = grd_Liste;
    mv::db::Transaction* const& TA_lokal = ta_Liste;
    mv::db::Query* const& QAuftraege = qry_Liste;
    mv::db::DataSource* const& dsAuftraege = ds_Liste;

    QCheckBox* cbMitMenge;
    TqvcFilterPanel* fpFertigung = nullptr;
    mv::comp::TInfoPanel* ip_KundAuf;
    QMenu* popupAuftraege;
    TRavePrintDialog* rpd_Fertigung = nullptr;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    bool zeilen() const;
    void zumAuftrag();
    void zurDisposition();
};
