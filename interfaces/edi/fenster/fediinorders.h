#pragma once
// TFEDI_IN_Orders "EDI-Eingang - Orders": the incoming order lines of the
// EDI service (EDI_IN_ORDERS) by status, their checks of customer,
// delivery address, article and price, the repairs (customer, new address,
// new or assigned article) and the take-over into a new or an existing
// order. The rules are the EDI orders service's (ediorders.h) and the order
// side's take-over; the window asks the user and shows the answers. It
// lives as a page of the EDI main window or on its own.
#include "core/data/typen.h"
#include "core/forms/listenfenster.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class TDM_EDI;
class TEDI_IN_Orders_Dienst;
class TEDI_Statusfilter;

class TFEDI_IN_Orders : public TFListenfenster, public EDI_IN_Orders_Uebernahme {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_IN_Orders")
public:
    explicit TFEDI_IN_Orders(QWidget* owner = nullptr);
    ~TFEDI_IN_Orders() override;


    TEDI_Statusfilter* LV_Filter_Stati;
    mv::comp::TwowDBGrid* const& wowDBGrid_Daten = grd_Liste;
    QTabWidget* AdvOP_Uebernahme_Main;
    QWidget* AdvOP_Uebernahme;
    QWidget* AdvOP_Status;
    QTimer* Timer_Uebernahme_Status;

    QPushButton* AdvGlowBtn_Pruefen;
    QCheckBox* AdvOfficeCBox_Kunde;
    QLabel* Lbl_MV_UN_OK_KUNDE_NR;
    QLabel* Lbl_MV_UN_OK_KUNDE_INFO;
    QPushButton* AdvGlowBtn_Kundenstamm;
    QCheckBox* AdvOfficeCBox_LiefAdr;
    QLabel* Lbl_MV_UN_OK_LIEFADRESSE_NR;
    QLabel* Lbl_MV_UN_OK_LIEFADRESSE_INFO;
    QPushButton* AdvGlowBtn_LiefAdrAnzeigen;
    QPushButton* AdvGlowBtn_LiefAdrAnlegen;
    QCheckBox* AdvOfficeCBox_Artikel;
    QLabel* Lbl_MV_UN_OK_ARTIKEL_NR;
    QLabel* Lbl_MV_UN_OK_ARTIKEL_INFO;
    QLabel* Lbl_MV_ARTIKELNR;
    QLabel* Lbl_Artikel_Kunde;
    QPushButton* AdvGlowBtn_ArtikelAnzeigen;
    QPushButton* AdvGlowBtn_ArtikelAnlegen;
    QPushButton* AdvGlowBtn_Artikel_Zuordnen;
    QPushButton* AdvGlowBtn_Artikel_Zuordnung_Aufheben;
    QLabel* Lbl_Letzter_Auftrag;
    QLabel* Lbl_Ref_MK;
    QLabel* Lbl_BestellNr_Kunde;
    QRadioButton* AdvOfficeRBtn_Auftrag_Neu;
    QRadioButton* AdvOfficeRBtn_Auftrag_Vorhanden;
    QLineEdit* AdvEdit_Uebernahme_AuftragNr;
    QPushButton* AdvGlowBtn_AuftragUebernahme;
    QPushButton* AdvGlowBtn_Uebernahme;
    QLabel* Lbl_Uebernahme_Auftrag;
    QLabel* Lbl_Uebernahme_AufPos;
    QLabel* Lbl_Uebernahme_Datum;
    QLabel* Lbl_Uebernahme_Von;
    QPushButton* AdvGlowBtn_Zuruecksetzen;

    // the remembered row (-1 at the start)
    int Letzte_Nummer = -1;

    // the highlighted row on the pages
    Q_INVOKABLE void Timer_Uebernahme_StatusTimer();
    void AdvGlowBtn_PruefenClick();
    void AdvGlowBtn_KundenstammClick();
    void AdvGlowBtn_LiefAdrAnzeigenClick();
    void AdvGlowBtn_LiefAdrAnlegenClick();
    void AdvGlowBtn_ArtikelAnzeigenClick();
    void AdvGlowBtn_ArtikelAnlegenClick();
    void AdvGlowBtn_Artikel_ZuordnenClick();
    void AdvGlowBtn_Artikel_Zuordnung_AufhebenClick();
    void AdvGlowBtn_AuftragUebernahmeClick();
    void AdvGlowBtn_UebernahmeClick();
    void AdvGlowBtn_ZuruecksetzenClick();
    void Status_Setzen(int StatusNr);

    // the order side's answer after a take-over (the core calls it)
    void _Zuordnung_Uebernehmen(const TrecEDI_IN_ORDERS& Zuordnung) override;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    void FormCreate() override;
    // a click on the last order copies it into the order number field
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void _Steuerelemente_Aktivieren(bool An);
    int aktuelleNummer() const;
    TDM_EDI& edi();
    TEDI_IN_Orders_Dienst& dienst();

    std::unique_ptr<TEDI_IN_Orders_Dienst> m_dienst;
};
