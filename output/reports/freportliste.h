#pragma once
// TFReportliste ("Anwender-Reporte"): each user's, group's or everybody's
// ("<ALLE>") output defaults per report object (REPORTLISTE): output kind,
// printer and tray, copies, export format, folder and file name, e-mail
// recipient, subject and text, fax number. Rows are edited, copied to
// another user or to all users, and deleted. Without administrator mode or
// the right to change security settings a user sees and edits only the rows
// of the own login name and group.
//
// A list window of the kit: its list is the editable REPORTLISTE rows of
// the filter, edited in the detail pane beside the grid. The list's
// transaction commits when the window closes; only then do other windows
// see the changes.
#include <QList>
#include <functional>

#include "core/forms/listenfenster.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBMemo;
}

class TFReportliste : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFReportliste(QWidget* owner = nullptr);
    ~TFReportliste() override;

    // reloads the list for a login name or "<ALLE>"
    Q_INVOKABLE void _RaveReports_Einstellen(const QString& Anwender);
    // the user filter shows the user and the list is reloaded for it
    void Anwender_Setzen(const QString& Anwender);
    // the report-object filter from outside (the report objects window)
    void Reportobjekt_Filter_Setzen(int Nummer, const QString& Titel);
    void Reportobjekt_Filter_Loeschen();

    // --- buttons ("Neu" and "Löschen" are the list window's actions) ----------------
    void Grundeinstellung_Zuweisen();
    void Report_Anzeigen();
    void Speichern();
    void Objektfilter_Waehlen();

    // --- popup menu of the grid ----------------------------------------------------
    // the NUMMER values of the marked rows
    QList<int> Markierte() const;
    void Kopieren(const QList<int>& Nummern);
    bool Kopierpuffer_Leer() const { return m_kopiert.isEmpty(); }
    QString Kopier_Anwender() const { return m_kopierAnwender; }
    // what the popup menu offers now
    bool Einfuegen_Anwender_Moeglich() const;
    void Einfuegen_Aktueller_Anwender();
    void Einfuegen_Alle_Anwender();
    void Markierte_Loeschen(const QList<int>& Nummern);

    int Objektfilter() const { return m_objektFilter; }

    QComboBox* cb_AnwenderFilter;
    QButtonGroup* rg_Sortierung;  // 0 Anwender, 1 Reporttitel, 2 Ausgabe, 3 Reportdatei
    QLineEdit* ed_Objektfilter;
    QPushButton* btn_Objektfilter;
    QLineEdit* ed_Dateifilter;
    QLabel* lbl_Reportdatei;
    QLabel* lbl_Reporttitel;
    QPushButton* btn_Zuweisen;
    QPushButton* btn_ReportAnzeigen;
    mv::vcl::DBComboBox* cb_Ausgabe;
    mv::vcl::DBCheckBox* chk_Aktiv;
    mv::vcl::DBCheckBox* chk_AutoAuswahl;
    mv::vcl::DBComboBox* cb_Anwender;
    QTabWidget* pc_Seiten;
    mv::vcl::DBComboBox* cb_Drucker;
    mv::vcl::DBComboBox* cb_Schacht;
    mv::vcl::DBEdit* ed_Kopien;
    mv::vcl::DBComboBox* cb_Format;
    mv::vcl::DBEdit* ed_Verzeichnis;
    mv::vcl::DBEdit* ed_Dateiname;
    mv::vcl::DBEdit* ed_Empfaenger;
    mv::vcl::DBEdit* ed_Betreff;
    mv::vcl::DBMemo* memo_Text;
    mv::vcl::DBComboBox* cb_FormatMail;
    mv::vcl::DBEdit* ed_FaxNr;
    mv::vcl::DBEdit* ed_FaxEmpf;
    QPushButton* btn_Speichern;

    mv::db::Transaction* const& ta_Reportliste = ta_Liste;
    mv::db::Query* qry_Kopie;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;

private:
    void aufbauen();
    bool speichern();
    void seiteZurAusgabe();
    void druckerFuellen();
    void schachtFuellen();
    void einfuegen();

    QList<int> m_kopiert;
    QString m_kopierAnwender;
    int m_objektFilter = 0;
    bool m_regel = false;
};
