#pragma once
// Purchasing's documents in a test of another area, which has no purchase
// windows: each routine answers what the test gives it and fails the test
// when it is called and the test gave nothing.
#include <gtest/gtest.h>

#include <functional>

#include "core/schnittstellen/einkaufsbelege.h"

class TEinkaufsbelegeAttrappe : public IEinkaufsbelege {
public:
    std::function<bool(mv::vcl::Form* Fenster, int LiefNr)> Neu;
    std::function<mv::vcl::Form*(QWidget* Besitzer, const TBestelluebersichtFilter& Filter)> Uebersicht;

    bool Beleg_Neu(mv::vcl::Form* Fenster, int LiefNr) override
    {
        if (Neu)
            return Neu(Fenster, LiefNr);
        ADD_FAILURE() << "Beleg_Neu " << LiefNr;
        return false;
    }
    mv::vcl::Form* Beleg_Mit_Artikel(QWidget*, const QString& ArtikelNr, int LiefNr) override
    {
        ADD_FAILURE() << "Beleg_Mit_Artikel " << ArtikelNr.toStdString() << " " << LiefNr;
        return nullptr;
    }
    mv::vcl::Form* Beleg_Mit_Material(QWidget*, int LiefNr, const QString& MaterialNr) override
    {
        ADD_FAILURE() << "Beleg_Mit_Material " << LiefNr << " " << MaterialNr.toStdString();
        return nullptr;
    }
    mv::vcl::Form* Bestelluebersicht_Zeigen(QWidget* Besitzer, const TBestelluebersichtFilter& Filter) override
    {
        if (Uebersicht)
            return Uebersicht(Besitzer, Filter);
        ADD_FAILURE() << "Bestelluebersicht_Zeigen " << Filter.AuftragNr;
        return nullptr;
    }
};
