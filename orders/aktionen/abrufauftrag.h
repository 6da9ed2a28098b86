#pragma once
// Call-off orders of a quantity contract or kanban order: a new order of
// kind "Abrufauftrag" that takes customer, delivery address and terms from
// the contract, with one position linked to the contract position.
#include <QString>

class T_dataAuftrag;

namespace auftragaktionen {

// Only for a contract of kind "Mengenkontrakt" or "Kanbanauftrag" (else
// -1 and nothing is made). The new order's number, or -1 after the message
// "Es konnte keine neue Auftrags-Nr. vergeben werden! …" or a report.
int _Abrufauftrag_Anlegen(int MK_AuftragNr, int MK_AufPos, T_dataAuftrag& Auftraege);

// A call-off position taken from a contract: its description (the
// contract position's text, a line break and "Abruf aus MK " with the
// contract's customer order number, trimmed) and the project number of the
// order receiving it ("Abruf MK " + that number).
QString _Abruf_Bezeichnung(const QString& ArtikelBez, const QString& BestellNr);
QString _Abruf_Projekt(const QString& BestellNr);

} // namespace auftragaktionen
