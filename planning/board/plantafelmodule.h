#pragma once
// The planning board's program-wide pieces: the event component and its
// answering data module (made by the start dialog when it opens a board and
// freed when it closes), and the settings module shared by the open boards
// (made by the first, freed by the last).
#include <QString>
#include <memory>

#include "planning/daten/dataplantafel.h"
#include "planning/daten/dataplantafel_mv.h"
#include "planning/daten/iplantafel_mv.h"

inline std::unique_ptr<TIPlantafel_MV> IPlantafel_MV;
inline std::unique_ptr<T_dataPlantafel_MV> dataPlantafel_MV;

// Plantafel.ini to read; empty: the one beside the settings file in use
// (Haupt.ini)
inline QString Plantafel_Einstellungsdatei;

// the settings module, made when no board uses it yet (`Neu` tells); one
// more user
T_dataPlantafel& Plantafel_Einstellungen_Nutzen(bool& Neu);
// one user less; the last one frees it
void Plantafel_Einstellungen_Freigeben();
int Plantafel_Einstellungen_Nutzer();
