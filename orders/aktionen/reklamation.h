#pragma once
// Complaint orders: positions of an earlier customer order copied into a
// new complaint order ("Reklamationsauftrag", or "Interne Reklamation")
// made from the order shown, or added to the complaint order shown.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/data/ergebnis.h"

class T_dataAuftrag;

namespace auftragaktionen {

// The user's pick of the source order's positions: their record numbers
// (AUFPOS.NUMMER) in selection order; nullopt when cancelled.
using Reklamationswahl = std::function<std::optional<QList<int>>(int QuellAuftragNr)>;

inline const QString Reklamation_Hinweis = QStringLiteral(
    "Bitte geben Sie zu jeder Reklamationsauftragsposition\r\nauch die Reklamationsdaten (Begründung) an.");

// What a complaint run made: the target order, and what failed after it
// existed (shown in this order before the order is opened).
struct TReklamationsauftrag {
    int Auftrag = -1;
    // the source positions were read (then the user is reminded of the
    // complaint data, Reklamation_Hinweis); false after their read failed
    bool Gelesen = true;
    // a failed read of the source positions, and each copy that could not
    // be saved ("Fehler beim Speichern der neuen Auftragsposition!" with its
    // article number)
    QList<TErgebnis<>> Fehler;
};

// Lets the user pick positions of `QuellAuftragNr` (before anything is
// written); a cancelled pick ends here (Abgebrochen, no head is made). With
// `Anlegen` a new complaint order is made from the head of
// `GezeigterAuftrag` (REKLAMATION "J", REKLAMATION_VON_AUFTRAGNR, kind by
// `Intern`) and the prices are taken over when its customer's
// REKLAMATION_BERECHNEN is "J"; without it the positions go to
// `GezeigterAuftrag` at price 0. The copies are numbered after the target's
// highest position, carry REKLAMATION "J" and REKLA_AUFTRAGNR/
// REKLA_AUFTRAGPOS; a failing copy is skipped and listed. Fehler when the
// order or its customer could not be read or the head not be made;
// Abgebrochen without a source or target. Shows nothing.
TErgebnis<TReklamationsauftrag> _Reklamationsauftrag(int GezeigterAuftrag, int QuellAuftragNr, bool Anlegen,
                                                     bool Intern, const Reklamationswahl& Wahl,
                                                     T_dataAuftrag& Auftraege);

} // namespace auftragaktionen
