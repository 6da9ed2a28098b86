#pragma once
// The hand marks of an order position: delivered, by delivered quantity,
// invoiced, not invoiced. Each asks first and changes the one position
// (record number) with bound values.
#include <functional>

class T_dataAuftrag;

namespace auftragaktionen {

enum class Positionsmarke { Geliefert, NachLiefermenge, Berechnet, NichtBerechnet };

// Without a position (Nummer 0 or below): "Es ist keine Auftragsposition
// vorhanden.". The right is asked inside the action (`Berechtigt`, may be
// empty: allowed); a refusal shows the rights message and changes nothing.
// True when the position was changed (the caller reloads the order); No
// changes nothing.
bool _Position_Markieren(Positionsmarke Marke, int Nummer, T_dataAuftrag& Auftraege,
                         const std::function<bool()>& Berechtigt = {});

} // namespace auftragaktionen
