#pragma once
// The telephony's side of ITelefonie: the telephony module TDM_TAPI.
#include "core/schnittstellen/telefonie.h"

class TTelefonie : public ITelefonie {
public:
    void Anrufen(const QString& Nummer, const QString& Ansprechpartner, const QString& Name, const QString& Bezeichnung,
                 const QString& Plz, const QString& Ort) override;
    void Eingehende_Anrufe_Anzeigen() override;
};
