#pragma once
// The boxes in which the stock service's booking routine for callers that
// ask nothing (_Lag_LagBeweg_Neu) asks whether to book below zero ("Ja" /
// "Nein", a warning), shows a refusal (an error box) and a failure (the
// problem report). Installed when the stock windows are registered.
void Lager_Ansprache_Einrichten();
