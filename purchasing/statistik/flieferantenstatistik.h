#pragma once
// TFLieferantenStatistik ("Lieferantenstatistik"): the purchase value of
// orders by a main criterion chosen in a tree, filtered by up to two more.
// The figures come from TEinkaufStatistik; the window shows them as a
// table of bars (label, value; values below "Umsätze zeigen ab" get no
// bar but count in "Gesamt"), as a list, and in the material-group list
// mode as groups with the materials of the highlighted one; "Drucken"
// shows the chart page (title lines above the bars) in the print preview.
// The window only reads.
#include <QDate>

#include "core/forms/quorform_mv.h"
#include "purchasing/statistik/einkaufstatistik.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QRectF;
class QTabWidget;
class TSaeulendiagramm;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace mv::db {
class Transaction;
}

class TFLieferantenStatistik : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFLieferantenStatistik(QWidget* owner = nullptr);

    // a click on the criterion tree: filters cleared, criteria taken
    void btn_AuswertungClick();
    // runs the evaluation
    void btn_AktualisierenClick();
    // the filters as the panels hold them
    TStatistikFilter Filter() const;
    // the criteria shown and the panel places
    void _Filter_Anzeigen();
    void _Filter_Leeren();
    // a material group into the list view (its number once)
    void btn_Matgruppe_in_BoxClick();
    void btn_Matgrupp_deleteClick();
    // the materials of the highlighted row of the material-group list
    void _Materialgruppe_Details();
    // "CSV-Export" / "CSV-Export mit Adresse"
    void mnuExportClick();
    void btn_ExportExcelAdresseClick();
    // "Drucken": the print preview of the chart page, titled "Auswertung drucken"
    void btn_DruckenClick();
    // the chart page: the title lines above the bars
    void Grafik_Zeichnen(QPainter& P, const QRectF& Ziel);
    // the material-group pages as CSV into the user's work folder; the file
    // written (empty after a reported error)
    QString Tabelle_Exportieren(QTableWidget* Tabelle);

    TStatistikKriterien Kriterien;
    qint64 Gesamt = 0;
    QString Auswertung;
    QString tLieferant, tWarengruppe, tMaterialgruppe, tMaterial, tVon, tBis;
    QStringList Titelzeilen;

    QTreeWidget* tv_Mf;
    QPlainTextEdit* mem_Auswertung;
    QWidget* pnl_Zeitraum;
    QDateEdit* dtp_von;
    QDateEdit* dtp_bis;
    QRadioButton* rg_Datum;
    QRadioButton* rg_Termin;
    QRadioButton* rb_monat;
    QRadioButton* rb_jahr;
    QWidget* pnl_Lieferant;
    QLineEdit* edt_liefnr;
    QPushButton* btn_liefnr;
    QWidget* pnl_Warengruppe;
    QComboBox* trcb_warengruppe;
    QWidget* pnl_Materialgruppe;
    QComboBox* trcb_materialgruppe;
    QTreeWidget* lvw_Matgruppen;
    QPushButton* btn_Matgruppe_in_Box;
    QPushButton* btn_Matgrupp_delete;
    QWidget* pnl_Material;
    QLabel* lbl_Material;
    QLineEdit* edt_material;
    QPushButton* btn_Material;
    QRadioButton* rgSortierung[3];
    QRadioButton* rd_Balken;
    QRadioButton* rd_Saeulen;
    QRadioButton* rd_Pyramiden;
    QLineEdit* edt_umsatz;
    QPushButton* btn_Aktualisieren;
    QTabWidget* pc_Auswertung;
    QLabel* lbl_Titel;
    TSaeulendiagramm* chrt_liefstatistik;
    QTableWidget* grd_liefstat;
    QPushButton* mnuExport;
    QPushButton* btn_ExportExcelAdresse;
    QTableWidget* grd_Matgruppen;
    QTableWidget* grd_Matgrupp_Detail;
    QPushButton* btn_Export2;
    QPushButton* btn_Export3;
    QPushButton* btn_Drucken;
    QPushButton* btn_Ende;
    mv::db::Transaction* IBTransaction_lokal;

private:
    void balkenZeigen(const QList<TStatistikBalken>& Balken);
    void titelSetzen();
    void lieferantTitel(const TStatistikFilter& F);
    void materialTitel(const TStatistikFilter& F);
    void listeFuellen(QTableWidget* Tabelle, const QStringList& Spalten, const QList<QVariantList>& Zeilen);
    void exportieren(const TStatistikSql& Sql, const QString& Betreff);
    void materialgruppenLaden();
    QList<int> warengruppen() const;
    QList<int> m_warengruppen;
    QList<int> m_materialgruppen;
    TStatistikFilter m_letzterFilter;
    QWidget* m_filterBereich;
    bool m_materialgruppenGeladen = false;
};
