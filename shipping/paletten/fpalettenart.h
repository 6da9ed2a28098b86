#pragma once
// TFPalettenart ("Ladungsträger"): the load-carrier types (PALETTENART)
// in an editable list with their picture. A row is written at once when it
// is left; a type named by pallet bookings cannot be deleted.
#include "core/forms/listenfenster.h"

class QLabel;

class TFPalettenart : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPalettenart")
public:
    explicit TFPalettenart(QWidget* owner = nullptr);
    ~TFPalettenart() override;

    void btn_AktualisierenClick() { Aktualisieren(); }
    void btn_HinzufuegenClick() { Neu(); }
    void btn_LoeschenClick() { Loeschen(); }
    // a picture file (any image format Qt reads) stored as a bitmap
    bool _BildLaden(const QString& Datei);
    void btn_BildEntfernenClick();
    int aktuelleNummer() const;

    mv::comp::TwowDBGrid* const& grd_Palettenart = grd_Liste;
    QLabel* img_Bild;
    QLabel* lbl_Typen;
    QPushButton* const& btn_Hinzufuegen = btn_Neu;
    QPushButton* btn_BildHinzufuegen;
    QPushButton* btn_BildEntfernen;

protected:
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Zeile_Pruefen(mv::db::DataSet& Zeile) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;

private:
    void bildZeigen();
    mv::db::Transaction* m_ta;
};
