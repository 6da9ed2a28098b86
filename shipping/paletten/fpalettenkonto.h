#pragma once
// TFPalettenkonto ("Palettenkonto"): the bookings of load carriers with
// forwarding agents, customers and suppliers, their balances, the manual
// booking and the printed account. Opened without preset from the menu, or
// with an agent or customer preset (_Vorbelegung_Setzen) from a delivery
// note's pallet page.
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"
#include "shipping/paletten/palettenkonto.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFPalettenkonto : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPalettenkonto")
public:
    explicit TFPalettenkonto(QWidget* owner = nullptr);
    ~TFPalettenkonto() override;

    // an agent (wins) or a customer above 0 lists its bookings and balances at once
    Q_INVOKABLE void _Vorbelegung_Setzen(int SpeditionNr, int KundenNr);
    void btn_AktualisierenClick();
    void btn_VerbuchenClick();
    void btn_LoeschenClick();
    void btn_DruckenClick();
    palettenkonto::TFilter Filter() const;
    const QList<QVariantMap>& Buchungen() const { return m_buchungen; }
    const QList<QVariantMap>& Salden() const { return m_salden; }

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cb_FilterSpedition;
    QComboBox* cb_FilterKunde;
    QComboBox* cb_FilterLieferant;
    QComboBox* cb_FilterPalettenart;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QComboBox* cb_Partnerart;
    QCheckBox* chk_NurSalden;
    QPushButton* btn_Aktualisieren;
    QTableWidget* grd_Buchungen;
    QLabel* lbl_Salden;
    QTableWidget* grd_Salden;
    QDateEdit* dtp_Buchungsdatum;
    QComboBox* cb_Spedition;
    QComboBox* cb_Kunde;
    QComboBox* cb_Lieferant;
    QComboBox* cb_Palettenart;
    QLineEdit* edt_Anzahl;
    QLineEdit* edt_Bemerkung;
    QPushButton* btn_Verbuchen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Drucken;
    TRavePrintDialog* RavePrintDialog = nullptr;

private:
    void nachschlagenLaden();
    void _Salden_Ermitteln();
    void _Buchung_Zuruecksetzen();
    void titelklick(int Spalte);
    mv::db::Transaction* ta_Lokal;
    QList<QVariantMap> m_buchungen;
    QList<QVariantMap> m_salden;
};
