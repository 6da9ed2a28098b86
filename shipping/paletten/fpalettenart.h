#pragma once
// TFPalettenart ("Ladungsträger"): the load-carrier types (PALETTENART)
// in an editable list with their picture. A typed cell is written at once;
// a type named by pallet bookings cannot be deleted.
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QTableWidget;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFPalettenart : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPalettenart")
public:
    explicit TFPalettenart(QWidget* owner = nullptr);
    ~TFPalettenart() override;

    void btn_AktualisierenClick();
    void btn_HinzufuegenClick();
    void btn_LoeschenClick();
    // a picture file (any image format Qt reads) stored as a bitmap
    bool _BildLaden(const QString& Datei);
    void btn_BildEntfernenClick();
    int aktuelleNummer() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QTableWidget* grd_Palettenart;
    QLabel* img_Bild;
    QLabel* lbl_Typen;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_BildHinzufuegen;
    QPushButton* btn_BildEntfernen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Speichern;

private:
    void zelleGeaendert(int Zeile, int Spalte);
    void bildZeigen();
    mv::db::Transaction* m_ta;
    bool m_fuellen = false;
};
