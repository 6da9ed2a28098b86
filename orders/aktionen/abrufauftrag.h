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

} // namespace auftragaktionen
