#pragma once
// The contacts' side of IKontakte: the contacts module T_dataKontakte.
#include "core/schnittstellen/kontakte.h"

class TKontakte : public IKontakte {
public:
    void Kontakte_Aufrufen(int Nummer) override;
    bool Aktiv() override;
    int AdressNummer(int Nummer) override;
    QVariantMap Vorgaenge_Lesen(int AdressNr, int Art, bool NurGemerkt) override;
};
