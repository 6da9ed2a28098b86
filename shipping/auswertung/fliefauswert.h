#pragma once
// TFLiefAuswert ("Auswertung Lieferungen"): how well the order dates were
// kept. Delivered delivery-note positions of a period are compared with
// their order date; the window lists them per position or summed per
// customer or article, shows the statistics (late share, days, late value)
// and prints or exports the list. The statements come from liefauswertung.h.
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"
#include "shipping/auswertung/liefauswertung.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class TRavePrintDialog;
class TKreisdiagramm;
namespace mv::comp {
class TInfoPanel;
}

class TFLiefAuswert : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLiefAuswert")
public:
    explicit TFLiefAuswert(QWidget* owner = nullptr);
    ~TFLiefAuswert() override;

    // "Aktualisieren" (F5)
    void btn_AktualisierenClick();
    void btn_DruckenClick();
    void btn_CSVExportClick();
    // the grouping (10 Keine, 20 Kunde, 30 Artikel); the sort list follows
    void _Gruppierung_Setzen(int Gruppierung);
    int Gruppierung() const;
    // the filters as the statements take them
    liefauswertung::TFilter Filter() const;
    const liefauswertung::TStatistik& Statistik() const { return m_statistik; }
    // the rows of the grouping shown
    const QList<QVariantMap>& Zeilen() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QLineEdit* edt_KundenNr;
    QPushButton* btn_Kunde;
    QLineEdit* edt_ArtikelNr;
    QPushButton* btn_Artikel;
    QTreeWidget* tv_Warengruppe;
    QComboBox* cb_Gruppierung;
    QComboBox* cb_Sortierung;
    QRadioButton* rb_Kundentermin;
    QRadioButton* rb_InternerTermin;
    QRadioButton* rb_Druckdatum;
    QRadioButton* rb_Versanddatum;
    QSpinBox* se_Karenztage;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Drucken;
    QPushButton* btn_CSVExport;
    QStackedWidget* sw_Listen;
    QTableWidget* grd_Einzeln;
    QTableWidget* grd_Kunden;
    QTableWidget* grd_Artikel;
    QLabel* lbl_KeineDaten;
    QLabel* lbl_Gesamt;
    QLabel* lbl_InVerzug;
    QLabel* lbl_InVerzugProzent;
    QLabel* lbl_Tage;
    QLabel* lbl_Durchschnitt;
    QLabel* lbl_Nettowert;
    QLabel* lbl_NettowertVerzug;
    QLabel* lbl_NettowertProzent;
    TKreisdiagramm* pie_Positionen;
    TKreisdiagramm* pie_Verzugswert;
    TRavePrintDialog* RavePrintDialog = nullptr;

private:
    bool einzeln();
    bool summe(bool Kunden);
    bool lesen(const liefauswertung::TAbfrage& a, QList<QVariantMap>& Zeilen, const QString& Label,
               const QString& Meldung);
    void statistikLeeren(const QString& Text);
    void titelklick(QTableWidget* Grid, int Spalte);

    int m_gruppierung = 0;
    QList<QVariantMap> m_einzeln;
    QList<QVariantMap> m_kunden;
    QList<QVariantMap> m_artikel;
    liefauswertung::TStatistik m_statistik;
};
