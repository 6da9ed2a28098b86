#pragma once
// What the incoming-call window opens for the caller: the window of his
// latest document of a kind, his customer or supplier record.
#include <QString>

#include "communication/telephony/daten/dmtapi.h"
#include "core/data/ergebnis.h"

// opens the window of the latest document; refused with the kind's text when there is none
TErgebnis<> _Beleg_Oeffnen(TDM_TAPI& Tapi, TBelegArt Art, const QString& PartnerNr);
// the customer's (supplier's) record; false without a number
bool _Kundenstamm_Oeffnen(const QString& KundenNr);
bool _Lieferantenstamm_Oeffnen(const QString& LiefNr);
