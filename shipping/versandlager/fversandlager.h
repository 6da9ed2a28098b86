#pragma once
// TFVersandLager ("Versandlager"): the dispatch store. Pallet notes for one
// customer and load carrier collect customer-order positions; a pallet
// label sheet is printed; one or more pallet notes of a customer become a
// delivery note. The delivered state of every note is checked again on
// each refresh.
#include <QPointer>
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"
#include "shipping/versandlager/versandlager.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFVersandLager : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVersandLager")
public:
    explicit TFVersandLager(QWidget* owner = nullptr);
    ~TFVersandLager() override;

    void AdvGlowBtn_AktualisierenClick();
    void btn_FilterLoeschenClick();
    void btn_NeuClick();
    void btn_LoeschenClick();
    void btn_AuftragHinzufuegenClick();
    void btn_AuftragEntfernenClick();
    // the delivery note of the marked pallet notes (or the current one); its number, 0 when none was made
    int AdvGlowBtn_NeuerLieferscheinClick();
    void btn_DruckenClick();
    void _PalettenPos_Laden();
    // the pallet notes as listed, and the marked ones
    const QList<QVariantMap>& Paletten() const { return m_paletten; }
    QList<int> Markiert() const;
    int aktuellePalette() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QComboBox* cb_Kunde;
    QLineEdit* edt_PalettenNr;
    QComboBox* cb_Geliefert;
    QRadioButton* rb_Teilgeliefert;
    QRadioButton* rb_Geliefert;
    QRadioButton* rb_Alle;
    QPushButton* AdvGlowBtn_Aktualisieren;
    QPushButton* btn_FilterLoeschen;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QPushButton* btn_AuftragHinzufuegen;
    QPushButton* btn_AuftragEntfernen;
    QPushButton* AdvGlowBtn_NeuerLieferschein;
    QPushButton* btn_Drucken;
    // "Dokumente": the document filing of the current pallet note below the lists, or closed again
    QPushButton* btn_Dokumente;
    QWidget* pnl_Dokumente;
    void _Dokumente_Umschalten();
    void _Dokumente_Einstellen();
    mv::vcl::Form* Dokumente() const { return m_dokumente; }
    QLabel* lbl_Paletten;
    QTableWidget* grd_Paletten;
    QTableWidget* grd_Positionen;
    TRavePrintDialog* RavePrintDialog = nullptr;

private:
    QPointer<mv::vcl::Form> m_dokumente;

public:

protected:
    void doActivate() override;
    void doDeactivate() override;

private:
    void knoepfeSetzen();
    void positionGeaendert(int Zeile, int Spalte);
    void titelklick(int Spalte);
    mv::db::Transaction* TransactionView;
    QList<QVariantMap> m_paletten;
    QList<QVariantMap> m_positionen;
    QList<QPair<int, QString>> m_kunden;
    QList<QPair<int, QString>> m_arten;
    int m_merkePalette = 0;
    int m_merkePosition = 0;
    bool m_fuellen = false;
};
