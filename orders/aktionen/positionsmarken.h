#pragma once
// The hand marks of an order position: delivered, by delivered quantity,
// invoiced, not invoiced. Each asks first and changes the one position
// (record number) with bound values.
#include <functional>

#include "core/data/ergebnis.h"

class T_dataAuftrag;

namespace auftragaktionen {

enum class Positionsmarke { Geliefert, NachLiefermenge, Berechnet, NichtBerechnet };

// Without a position (Nummer 0 or below) Abgelehnt "Es ist keine
// Auftragsposition vorhanden.". The right is asked inside the action
// (`Berechtigt`, may be empty: allowed); without it Abgelehnt with the
// rights message. Not yet confirmed: the question as Rueckfrage (nothing
// changed); confirmed: done when the position was changed (the caller
// reloads the order), Fehler when it could not be read or changed.
TErgebnis<> _Position_Markieren(Positionsmarke Marke, int Nummer, T_dataAuftrag& Auftraege,
                                const std::function<bool()>& Berechtigt = {}, bool Bestaetigt = false);

} // namespace auftragaktionen
