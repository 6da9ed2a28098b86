#pragma once
// Complaint orders: positions of an earlier customer order copied into a
// new complaint order ("Reklamationsauftrag", or "Interne Reklamation")
// made from the order shown, or added to the complaint order shown.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class T_dataAuftrag;

namespace auftragaktionen {

// The user's pick of the source order's positions: their record numbers
// (AUFPOS.NUMMER) in selection order; nullopt when cancelled.
using Reklamationswahl = std::function<std::optional<QList<int>>(int QuellAuftragNr)>;

inline const QString Reklamation_Hinweis = QStringLiteral(
    "Bitte geben Sie zu jeder Reklamationsauftragsposition\r\nauch die Reklamationsdaten (Begründung) an.");

// Lets the user pick positions of `QuellAuftragNr`; a cancelled pick ends
// here (no head is made). With `Anlegen` a new complaint order is made
// from the head of `GezeigterAuftrag` (REKLAMATION "J",
// REKLAMATION_VON_AUFTRAGNR, kind by `Intern`) and the prices are taken
// over when its customer's REKLAMATION_BERECHNEN is "J"; without it the
// positions go to `GezeigterAuftrag` at price 0. The copies are numbered
// after the target's highest position, carry REKLAMATION "J" and
// REKLA_AUFTRAGNR/REKLA_AUFTRAGPOS; a failing copy is reported and
// skipped. The target order's number, or -1 (cancelled, or no head).
int _Reklamationsauftrag(int GezeigterAuftrag, int QuellAuftragNr, bool Anlegen, bool Intern,
                         const Reklamationswahl& Wahl, T_dataAuftrag& Auftraege);

} // namespace auftragaktionen
