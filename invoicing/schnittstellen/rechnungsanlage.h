#pragma once
// Invoicing's side of IRechnungsanlage: the invoice-address picker and the
// invoice window, called by their types.
#include "core/schnittstellen/rechnungsanlage.h"

class TRechnungsanlage : public IRechnungsanlage {
public:
    std::optional<QList<int>> Positionen_Einer_Rechnungsadresse(int LieferscheinNr) override;
    mv::vcl::Form* Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString& Art,
                                             const QList<int>& Positionen) override;
};
