#pragma once
// TFPalettenkonto ("Palettenkonto"): the bookings of load carriers with
// forwarding agents, customers and suppliers, their balances, the manual
// booking and the printed account. Opened without preset from the menu, or
// with an agent or customer preset (_Vorbelegung_Setzen) from a delivery
// note's pallet page. The bookings are the list (rows of the account's
// statement), the balances a second grid below it, the booking form stands
// on the list's right.
#include <QList>
#include <QVariantMap>
#include <memory>

#include "core/forms/listenfenster.h"
#include "shipping/paletten/palettenkonto.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TRavePrintDialog;
namespace mv::db {
class DataSource;
class MemoryDataSet;
}

class TFPalettenkonto : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPalettenkonto")
public:
    explicit TFPalettenkonto(QWidget* owner = nullptr);
    ~TFPalettenkonto() override;

    // an agent (wins) or a customer above 0 lists its bookings and balances
    // at once (when shown, if the window is not shown yet)
    Q_INVOKABLE void _Vorbelegung_Setzen(int SpeditionNr, int KundenNr);
    void btn_AktualisierenClick();
    void btn_VerbuchenClick();
    void btn_LoeschenClick();
    void btn_DruckenClick();
    palettenkonto::TFilter Filter() const;
    const QList<QVariantMap>& Buchungen() const { return m_buchungen; }
    const QList<QVariantMap>& Salden() const { return m_salden; }

    QComboBox* cb_FilterSpedition;
    QComboBox* cb_FilterKunde;
    QComboBox* cb_FilterLieferant;
    QComboBox* cb_FilterPalettenart;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QComboBox* cb_Partnerart;
    QCheckBox* chk_NurSalden;
    // the kit's list grid under its own name
    mv::comp::TwowDBGrid* const& grd_Buchungen = grd_Liste;
    QLabel* lbl_Salden;
    mv::db::DataSource* ds_Salden;
    mv::comp::TwowDBGrid* grd_Salden;
    QWidget* pnl_Buchung;
    QDateEdit* dtp_Buchungsdatum;
    QComboBox* cb_Spedition;
    QComboBox* cb_Kunde;
    QComboBox* cb_Lieferant;
    QComboBox* cb_Palettenart;
    QLineEdit* edt_Anzahl;
    QLineEdit* edt_Bemerkung;
    QPushButton* btn_Verbuchen;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    std::optional<QList<QVariantMap>> zeilenHolen();
    void nachschlagenLaden();
    void _Salden_Ermitteln();
    void _Buchung_Zuruecksetzen();
    void lieferscheinOeffnen();
    mv::db::Transaction* ta_Lokal;
    QList<QVariantMap> m_buchungen;
    QList<QVariantMap> m_salden;
    std::unique_ptr<mv::db::MemoryDataSet> m_saldenAnzeige;
    // the bookings are read once asked for ("Aktualisieren" or a preset)
    bool m_abgefragt = false;
};
