#pragma once
// Quality's side of IQualitaetsseiten: the first article inspection reports
// of an article (T_dataErstmusterpruefbericht, the report window) and the
// report list TFQS_Liste embedded in the material form.
#include "core/schnittstellen/qualitaetsseiten.h"

class TQualitaetsseiten : public IQualitaetsseiten {
public:
    TErgebnis<bool> Erstmusterberichte_Des_Artikels(mv::comp::TwowDBGrid& Grid, const QString& ArtikelNr,
                                         bool MitGeloeschten) override;
    bool Erstmusterbericht_Des_Artikels_Oeffnen(int Nummer) override;
    void Berichtsliste_Laden(mv::vcl::Form& Liste, const QString& Schluessel) override;
};
