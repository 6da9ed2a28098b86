#pragma once
// TFPackstueckArten ("Packstückarten"): the package types of shipping
// orders with their weight and picture. A type that a shipping order uses
// cannot be deleted; an unused one is deleted without a question.
#include "admin/basisdaten/fstammtabelle.h"

class TFPackstueckArten : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFPackstueckArten(QWidget* owner = nullptr);

    // "Bild hinzufügen": the file chooser, then _Bild_Laden
    void Bild_Waehlen();
    bool _Bild_Laden(const QString& Datei);
    // asks, then clears the picture
    bool _Bild_Entfernen();

    QPushButton* btnBildHinzufuegen;
    QPushButton* btnBildEntfernen;
    mv::db::Transaction* ta_Pruefung;

protected:
    void Neu_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Loeschen_Bestaetigen() override;
    void doDestroy() override;
};
