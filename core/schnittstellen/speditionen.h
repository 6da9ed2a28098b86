#pragma once
// ISpeditionen: the forwarding agents and transport services (SPEDITION) as
// the master data editor keeps them; owned by shipping.
#include <QString>
#include <optional>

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

    // every agent in number order into the grid; false when it failed (reported)
    virtual bool Anzeigen(mv::comp::TwowDBGrid& Grid) = 0;
    // a new agent: its number, nothing when it failed (reported)
    virtual std::optional<int> Neu(const TSpeditionsdaten& Daten) = 0;
    virtual bool Aendern(int Nummer, const TSpeditionsdaten& Daten) = 0;
    virtual bool Loeschen(int Nummer) = 0;
    // the pallet bookings naming the agent (an agent with bookings stays)
    virtual int Palettenbuchungen(int Nummer) = 0;
};
