#pragma once
// Shopfloor's side of IBetriebszustand: the module T_dataAutoBetriebszustand.
#include <QMetaObject>

#include "core/schnittstellen/betriebszustand.h"

class TBetriebszustand : public IBetriebszustand {
public:
    void Ueberwachung_Starten(std::function<void(const TErgebnisBasis&)> Melden) override;
    int Modus() override;

private:
    QMetaObject::Connection m_melden;
};
