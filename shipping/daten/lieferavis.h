#pragma once
// The EDI despatch advice (DESADV) of a customer delivery note: whether the
// note's customer takes one, and the staging records handed to the EDI
// area's module by name. The EDI area's routines are reached through the
// same interface as the order response (orders/daten/belege/edischnittstelle.h);
// the records go to its writer ("_Schreibe_DESADV", one QVariantMap each:
// the head values and one position's values, keys as below).
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/data/ergebnis.h"

#include "orders/daten/belege/auftragsbeleg.h"
#include "orders/daten/belege/edischnittstelle.h"

namespace lieferavis {

// message type and transfer states the EDI area reads
inline constexpr int DESADV_Nachrichtentyp = 1200;
inline constexpr int Status_Fertig = 1150;
inline constexpr int Status_Fehler = 1199;

// the EDI partner of the note's customer (none for ADRESSE_VERSION 0);
// Fehler when the EDI area could not look it up
TErgebnis<auftragbelege::TEdiPartner> _EDI_Partner_Ermitteln(int LieferscheinNr, TEdiAuftragsantwort* Edi);
// A shipping order's customer as partner of the VDA 4913 despatch advice
// (kind "K", message type 1200, format "VDA"); not found without the EDI
// area (`Edi` null) or a customer number; Fehler when the EDI area could
// not look it up.
TErgebnis<auftragbelege::TEdiPartner> _VDA_Partner_Ermitteln(int KundenNr, TEdiAuftragsantwort* Edi);
// the partner takes despatch advices; Fehler when the EDI area could not tell
TErgebnis<bool> _DESADV_Anbieten(const auftragbelege::TEdiPartner& Partner, TEdiAuftragsantwort* Edi);
// Writes the despatch advice: a transfer (type 1200), one record per
// position (running number from 1), state 1150; a failed write sets 1199.
// Not done for another type than "DESADV" (Abgebrochen) and on failure
// (the answer says why). Fortschritt(maximum, position) follows the records.
TErgebnis<> _DESADV_Erzeugen(int LieferscheinNr, const QString& Typ, const auftragbelege::TEdiPartner& Partner,
                             TEdiAuftragsantwort& Edi, const std::function<TErgebnis<>(const QVariantMap&)>& Schreiben,
                             const std::function<void(int, int)>& Fortschritt = {});

} // namespace lieferavis
