#pragma once
// TFReportLayout ("Report-Layout"): the letterhead layouts of the printed
// documents. The standard layout holds the texts, the two header pictures,
// the logo and the header position for every layout; further layouts,
// assigned to customers, change only their name, their footer picture and
// footer position. The window holds no open dataset: its grids keep the rows
// they were given and every statement runs in a short transaction of the
// data module TReportDM. "Testseite drucken" prints the highlighted layout
// on a test page (report "Briefkopf_Testseite").
#include <QString>

#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class TRavePrintDialog;
struct TReportLayoutWerte;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}

class TFReportLayout : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFReportLayout(QWidget* owner = nullptr);
    ~TFReportLayout() override;

    // --- actions --------------------------------------------------------------
    Q_INVOKABLE void Aktualisieren();
    // the highlighted layout into the fields
    void Layout_Laden();
    void Speichern();
    void Neu();
    void Loeschen();
    void Kunden_Aktualisieren();
    void Kunde_Neu();
    // without question when the layout is being deleted
    void Kunde_Loeschen(bool Fragen = true);
    void Zoom(int Schritt);
    void Testseite_Drucken();

    // the highlighted layout
    int LayoutNummer() const;
    bool IstStandard() const;
    int Zoomteiler() const { return m_zoom; }

    // chooses a picture file for a path field (the open dialog); tests set it
    std::function<QString(const QString& Start)> BildWaehlen;

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grd_Uebersicht;
    QLineEdit* ed_Bezeichnung;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Speichern;
    QPushButton* btn_Schliessen;
    QPushButton* btn_Testseite;
    QTabWidget* pc_Seiten;
    QWidget* ts_Texte;
    QWidget* ts_Kopf1;
    QWidget* ts_Kopf2;
    QWidget* ts_Logo;
    QWidget* ts_Fuss;
    QWidget* ts_Referenz;
    QTextEdit* re_Fensterbrieftext;
    QTextEdit* re_InfotextOben;
    QTextEdit* re_InfotextUnten;
    QTextEdit* re_Grussformel;
    QLineEdit* ed_KopfPfad;
    QLineEdit* ed_TopKopf;
    QLineEdit* ed_HeightKopf;
    QLineEdit* ed_KopfPfad2;
    QLineEdit* ed_LogoPfad;
    QLineEdit* ed_FussPfad;
    QLineEdit* ed_TopFuss;
    QLabel* img_Kopf;
    QLabel* img_Kopf2;
    QLabel* img_Logo;
    QLabel* img_Fuss;
    mv::comp::TwowDBGrid* grd_Kunden;
    QPushButton* btn_KundeNeu;
    QPushButton* btn_KundeLoeschen;
    TRavePrintDialog* rpd_Testseite;

protected:
    void FormCreate() override;
    void doShow() override;
    bool closeQuery() override;

private:
    void bildZeigen(QLabel* Bild, const QString& Pfad);
    // reads the fields; false (with the conversion error shown) when a
    // position is no number
    bool werteLesen(TReportLayoutWerte& Werte);

    int m_zoom = 1;
    bool m_ohneFrage = false;
};
