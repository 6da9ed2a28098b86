#pragma once
// Quotations' side of IVerkaufsbelege: the enquiry, quotation and
// pre-calculation windows start their new documents.
#include "core/schnittstellen/verkaufsbelege.h"

class TVerkaufsbelege : public IVerkaufsbelege {
public:
    bool Anfrage_Neu(mv::vcl::Form* Fenster, const QString& KundenNr) override;
    bool Angebot_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, bool Schnellangebot) override;
    bool Vorkalkulation_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int VorgangSatznummer,
                            const QString& BelegArt) override;
};
