#pragma once
// Orders' side of IAuftragspositionsauswahl: the picker TFAufOffPos, called
// by its type.
#include "core/schnittstellen/auftragspositionsauswahl.h"

class TAuftragspositionsauswahl : public IAuftragspositionsauswahl {
public:
    std::optional<QList<QVariantMap>> Offene_Positionen_Waehlen(QWidget* Owner, int AuftragNr,
                                                               const QString& KundenNr,
                                                               std::optional<int> Auftragsart) override;
};
