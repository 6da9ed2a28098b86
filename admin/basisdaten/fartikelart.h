#pragma once
// TFArtikelArt ("Artikelarten / Inventurbewertung"): the article kinds and
// the stocktaking valuation of each. The valuation names a valuation
// procedure of the schema (INVENTURBEWERTUNG_...); "Inventurbewertung
// starten" runs it for the current kind, in administrator mode only, in a
// transaction of its own. Any other text is refused and runs nothing.
#include "admin/basisdaten/fstammtabelle.h"

class TFArtikelArt : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFArtikelArt(QWidget* owner = nullptr);
    void Inventurbewertung_Starten();

    QPushButton* btnInventurbewertung;
    mv::db::Transaction* ta_Bewertung;

protected:
    bool Loeschen_Bestaetigen() override;
    void doDestroy() override;
};
