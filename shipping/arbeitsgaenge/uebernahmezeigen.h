#pragma once
// The window's side of a take-over of order positions into a delivery
// note (T_Uebernahmeergebnis): what the take-over told is shown in order,
// its question asked (or the open operations of a position shown by
// _Offene_Arbeitsgaenge_Zeigen) with no transaction open and, on "Ja", the
// positions it had not taken yet handed on with the question confirmed:
//
//   _Uebernahme_Im_Fenster(dienst->_Auftrag_Uebernehmen(nr, auftrag),
//       [&](const auto& rest, const QStringList& ja) {
//           return dienst->_Auftragspositionen_Uebernehmen(nr, rest, ja);
//       }, routine);
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "shipping/daten/datalieferscheinkunde.h"

// a further run of the take-over: the positions not taken yet and the
// questions of the first one answered "Ja"
using TUebernahmeWeiter =
    std::function<T_Uebernahmeergebnis(const QList<T_Uebernahmeposition>& Rest, const QStringList& Bestaetigt)>;

// Shows the notes of the run under Routine, asks its question and runs
// Weiter after a "Ja", until a run ends without a question or the user
// answers "Nein". The positions taken in all runs.
int _Uebernahme_Im_Fenster(T_Uebernahmeergebnis Antwort, const TUebernahmeWeiter& Weiter, const QString& Routine);

// A pallet note taken into the note LieferscheinNr (the answer of
// _Palettenschein_Uebernehmen): its take-over shown as above under
// Routine, going on with the same pallet note after a "Ja"; the pallet
// note's own failures under PalettenRoutine. The positions taken.
int _Palettenuebernahme_Im_Fenster(T_dataLieferscheinKunde* Dienst, int LieferscheinNr, int PalettenscheinNr,
                                   const T_Palettenuebernahme& Antwort, const QString& Routine,
                                   const QString& PalettenRoutine);
