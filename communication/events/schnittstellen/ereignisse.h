#pragma once
// The events' side of IEreignisse: the event engine T_dataEreig, what its
// runs leave for the user shown in the program's boxes and windows.
#include "core/schnittstellen/ereignisse.h"

class TEreignisse : public IEreignisse {
public:
    bool Eigene_Ereignisse_Abarbeiten() override;
    void Ereignis_Ausloesen(const QString& Ereignis, const QList<TEreignisWert>& Werte) override;
};
