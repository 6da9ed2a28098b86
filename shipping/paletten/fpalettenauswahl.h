#pragma once
// TFPalettenAuswahl ("Palettenauswahl (Übernahme in Lieferschein)"): the
// modal choice of pallet notes of the dispatch store for one customer. The
// caller sets KundenNr and KundenName, shows it, and reads Abgebrochen and
// Auswahl (the marked notes' numbers, comma-separated).
#include <QList>
#include <QVariantMap>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFPalettenAuswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPalettenAuswahl")
public:
    explicit TFPalettenAuswahl(QWidget* owner = nullptr);
    ~TFPalettenAuswahl() override;

    int KundenNr = 0;
    QString KundenName;
    bool Abgebrochen = true;
    QString Auswahl;

    void btn_AktualisierenClick();
    void btn_FilterLoeschenClick();
    void btn_UebernehmenClick();
    void _Lese_PalettenscheinPos();

    mv::comp::TInfoPanel* ip_Kopf;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QLineEdit* edt_PalettenNr;
    QComboBox* cb_Geliefert;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_FilterLoeschen;
    QLabel* lbl_Paletten;
    QTableWidget* grd_Paletten;
    QTableWidget* grd_Positionen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    mv::db::Transaction* ta_Lokal;
    bool m_gezeigt = false;
};
