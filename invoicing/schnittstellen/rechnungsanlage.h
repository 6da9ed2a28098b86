#pragma once
// Invoicing's side of IRechnungsanlage: the invoice-address picker, the
// dialog of the invoice kinds, the invoice window and the list of a delivery
// note's invoices, called by their types.
#include "core/schnittstellen/rechnungsanlage.h"

class TRechnungsanlage : public IRechnungsanlage {
public:
    std::optional<QList<int>> Positionen_Einer_Rechnungsadresse(int LieferscheinNr) override;
    mv::vcl::Form* Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString& Art,
                                             const QList<int>& Positionen) override;
    QString Rechnungsart_Fuer_Lieferschein_Waehlen(QWidget* Owner) override;
    mv::vcl::Form* Rechnungen_Des_Lieferscheins_Zeigen(int LieferscheinNr) override;
};
