#pragma once
// IDokumentenverwaltung: the document archive's search and its groups'
// master, opened from the main menu "DMS"; owned by documents.
#include "core/data/ergebnis.h"

class IDokumentenverwaltung {
public:
    static constexpr const char* Name = "IDokumentenverwaltung";
    virtual ~IDokumentenverwaltung() = default;

    // The search and export of the filed documents ("Recherche / Export");
    // nothing while the archive's module is not made; refused with the
    // reason when it cannot be started.
    virtual TErgebnis<> Recherche_Export_Starten() = 0;
    // The groups' master with the assignment of their elements; nothing
    // while the archive's module is not made.
    virtual void Gruppen_Stamm_Zeigen() = 0;
};
