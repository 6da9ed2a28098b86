#pragma once
// Purchasing's side of ILieferantenlieferscheine: the supplier delivery note
// window TFLieferscheinLieferant and the overview of the delivered
// positions TFLiefschLieferantUebersicht.
#include "core/schnittstellen/lieferantenlieferscheine.h"

class TLieferantenlieferscheine : public ILieferantenlieferscheine {
public:
    mv::vcl::Form* Lieferschein_Fuer_Fertigungsteil(QWidget* Besitzer,
                                                   const TFertigungsteilFuerLieferant& Teil) override;
    mv::vcl::Form* Lieferungen_Der_Position_Zeigen(int AuftragNr, int AufPos) override;
    mv::vcl::Form* Lieferschein_Aus_Auftragspositionen(const QList<TAuftragsposFuerLieferant>& Positionen,
                                                       const QString& BestellNrZusatz,
                                                       const QString& ProjektNrZusatz) override;
};
