/*
 * Declares the implementation of IBedarfsliste, which adds no data of its own, so one instance can
 * serve all callers. Each method returns the form, or null if none was obtained.
 */
#pragma once
// Purchasing's side of IBedarfsliste: the demand list window TFAnforderung.
#include "core/schnittstellen/bedarfsliste.h"

class TBedarfslisteZeigen : public IBedarfsliste {
public:
    mv::vcl::Form* Bedarfsliste_Zeigen(bool Fertigung) override;
    mv::vcl::Form* Bedarfsliste_Gefiltert(QWidget* Besitzer, const TBedarfslisteFilter& Filter) override;
    mv::vcl::Form* Bedarfsliste_Der_Position(QWidget* Besitzer, int AuftragNr, int AufPos, bool AnDiesenAuftrag) override;
    mv::vcl::Form* Bedarfsliste_Fertigungsauftrag(QWidget* Besitzer, int AuftragNr, int AufPos) override;
};
