#pragma once
// The events' side of IEreignisse: the event engine T_dataEreig.
#include "core/schnittstellen/ereignisse.h"

class TEreignisse : public IEreignisse {
public:
    bool Eigene_Ereignisse_Abarbeiten() override;
    void Ereignis_Ausloesen(const QString& Ereignis, const QList<TEreignisWert>& Werte) override;
};
