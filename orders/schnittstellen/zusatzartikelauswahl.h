#pragma once
// Orders' side of IZusatzartikelauswahl: the list TFZusatzkosten.
#include "core/schnittstellen/zusatzartikelauswahl.h"

class TZusatzartikelauswahl : public IZusatzartikelauswahl {
public:
    QString Zusatzartikel_Waehlen(QWidget* Owner, int Links, const QString& KundenNr, const QDate& Datum) override;
};
