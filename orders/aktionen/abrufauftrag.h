#pragma once
// Call-off orders of a quantity contract or kanban order: a new order of
// kind "Abrufauftrag" that takes customer, delivery address and terms from
// the contract, with one position linked to the contract position.
#include <QString>

#include "core/data/ergebnis.h"

class T_dataAuftrag;

namespace auftragaktionen {

// A new call-off order: its number, and what failed after its head
// existed (its position could not be saved); the order is opened all the
// same.
struct TAbrufauftrag {
    int Auftrag = -1;
    TErgebnis<> Fehler;
};

// Only for an article position of a contract of kind "Mengenkontrakt" or
// "Kanbanauftrag" (else Abgebrochen and nothing is made). The head commits
// as a call-off with the contract's terms or not at all. Fehler when the
// contract could not be read or no head be made ("Problem beim Anlegen des
// Abrufauftrags." when it could not be made a call-off); Abgelehnt "Es konnte keine
// neue Auftrags-Nr. vergeben werden! …" when no number was given. Shows
// nothing.
TErgebnis<TAbrufauftrag> _Abrufauftrag_Anlegen(int MK_AuftragNr, int MK_AufPos, T_dataAuftrag& Auftraege);

// A call-off position taken from a contract: its description (the
// contract position's text, a line break and "Abruf aus MK " with the
// contract's customer order number, trimmed) and the project number of the
// order receiving it ("Abruf MK " + that number).
QString _Abruf_Bezeichnung(const QString& ArtikelBez, const QString& BestellNr);
QString _Abruf_Projekt(const QString& BestellNr);

} // namespace auftragaktionen
