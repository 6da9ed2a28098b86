#pragma once
// TFKundAuf_in_Fertigung ("Laufende Aufträge in Fertigung"): for one article
// the production items that make it, each with the customer order position
// it serves, limited to positions not yet delivered. Opened with the
// article number in Formular_Schluessel, read when the window is shown.
#include "platform/vcl/form.h"

class QCheckBox;
class QMenu;
class QPushButton;
class TRavePrintDialog;
class TqvcFilterPanel;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFKundAuf_in_Fertigung : public mv::vcl::Form {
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

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TInfoPanel* IPFilterMain;
    QWidget* IP_Filter;
    QCheckBox* cbMitMenge;
    QPushButton* btn_Aktualisieren;
    TqvcFilterPanel* fpFertigung = nullptr;
    mv::comp::TInfoPanel* ip_KundAuf;
    mv::comp::TwowDBGrid* grdFertigung;
    QMenu* popupAuftraege;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* TA_lokal;
    mv::db::Query* QAuftraege;
    mv::db::DataSource* dsAuftraege;
    TRavePrintDialog* rpd_Fertigung = nullptr;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;

private:
    bool zeilen() const;
    void zumAuftrag();
    void zurDisposition();
    bool m_gezeigt = false;
};
