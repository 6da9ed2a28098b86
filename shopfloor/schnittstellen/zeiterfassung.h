#pragma once
// Shop-floor's side of IZeiterfassung: the time record overview TFZeitErf
// and the time booking service T_data_Zeit, called by their types.
#include "core/schnittstellen/zeiterfassung.h"

class TZeiterfassungsfenster : public IZeiterfassung {
public:
    mv::vcl::Form* Zeiten_Des_Auftrags_Zeigen(int AuftragNr) override;
    mv::vcl::Form* Zeiten_Der_Position_Zeigen(int AuftragNr, int AufPos) override;
    mv::vcl::Form* Zeitsatz_Zeigen(int ZeitNr) override;
    mv::vcl::Form* Zeiten_Des_Lieferscheins_Zeigen(QWidget* Owner, int LieferscheinNr, bool Neu) override;
    TErgebnis<> Arbeitsgang_Fertig_Buchen(const TArbeitsgangFertig& Arbeitsgang) override;
    TErgebnis<bool> Arbeitsgang_Bucht_Lager(int TeileID, int KostResNr, int KostenSt) override;
};
