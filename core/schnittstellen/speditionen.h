#pragma once
// ISpeditionen: the forwarding agents and transport services (SPEDITION) as
// the master data editor keeps them; owned by shipping.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::comp {
class TwowDBGrid;
}

// the values of one agent as the editor writes them
struct TSpeditionsdaten {
    QString Name;
    QString Bezeichnung;
    QString Strasse;
    QString Plz;
    QString Ort;
    QString Land;
    // VDA transport partner number (at most 14 characters kept), transport
    // means number (at most 25) and key
    QString TransPartnerNr;
    QString TransMittelNr;
    int TransMittelSchluessel = 0;
};

class ISpeditionen {
public:
    static constexpr const char* Name = "ISpeditionen";
    virtual ~ISpeditionen() = default;

    // Each answers a failure of the database as Fehler with the message for
    // the user; the caller shows it.
    // every agent in number order into the grid
    virtual TErgebnis<> Anzeigen(mv::comp::TwowDBGrid& Grid) = 0;
    // a new agent: its number
    virtual TErgebnis<int> Neu(const TSpeditionsdaten& Daten) = 0;
    virtual TErgebnis<> Aendern(int Nummer, const TSpeditionsdaten& Daten) = 0;
    virtual TErgebnis<> Loeschen(int Nummer) = 0;
    // the pallet bookings naming the agent (an agent with bookings stays)
    virtual TErgebnis<int> Palettenbuchungen(int Nummer) = 0;
};
