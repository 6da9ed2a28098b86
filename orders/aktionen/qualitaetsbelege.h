#pragma once
// What an order position hands to the quality area: the keys of its quality
// reports and the prefill of a new first article inspection report.
#include <optional>

#include "core/schnittstellen/qualitaetsberichte.h"

namespace auftragaktionen {

// the document kind under which quality reports of a customer order
// position are filed (origin "K", customer)
inline constexpr int QS_Belegart_Auftragsposition = 7;

// The values of a new first article inspection report for an order
// position: order and position, the position's customer order number,
// article number and description (ARTIKELBEZEICHNUNG of the article), the
// head's customer number, name, second line, street, postcode and town,
// the customer's article number; report kind first article inspection,
// reason first sampling, enclosure dimensional check, one sample, revision
// date today, everything else empty or off. None when the position does
// not exist.
std::optional<TErstmusterVorbelegung> _Erstmuster_Vorbelegung(int AuftragNr, int AufPos);

} // namespace auftragaktionen
