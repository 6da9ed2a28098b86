#pragma once
// What the order form's printing does beyond choosing and printing a
// report, without a window: the order-confirmation stamp, the index lists
// of a filed order document, and the EDI order response (ORDERSP).
//
// The EDI area owns its partner lookups, code lists and the staging writer;
// the order side reaches it through TEdiAuftragsantwort (edischnittstelle.h).
// Values from outside are bound as parameters.
#include <QDate>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

class T_dataAuftrag;
class TEdiAuftragsantwort;

namespace auftragbelege {

// the report tag of the order confirmations
constexpr int kTagAuftragsbestaetigung = 1;

// After a report with tag `Tag` was printed for the order: an order
// confirmation (tag 1) of an order without confirmation date stamps
// AUFBESTDAT = Heute and AUFBESTSTATUS = 2; then, when the order's
// customer has no DATUM_KUNDE yet, the order services set it to the
// confirmation date if the customer has exactly one order. Other tags and
// reprints change nothing. True when the head was stamped; Fehler on a
// database error.
TErgebnis<bool> _AB_Stempeln(int AuftragNr, int Tag, const QDate& Heute, T_dataAuftrag& Auftraege);

// The document-archive index of an order document: field names and values
// as two parallel lists, ";" after every entry but the last; the keyword
// list is empty.
struct TDMSIndex {
    QString Stichworte;
    QString Feldnamen;
    QString Werte;
};
// `Auftragsart` is the text of the form's order-kind label; the values are
// read from the order head; an empty `Ausgabeformat` is allowed (the
// production papers complete it). Throws on a database error.
TDMSIndex _DMS_Indexlisten(int AuftragNr, const QString& Auftragsart, const QString& Ausgabeformat);

// --- EDI order response ------------------------------------------------------------------

// the EDI partner the print dialog offers the order response for
struct TEdiPartner {
    bool Gefunden = false;
    int SatzNr = -1;
    QString FtpName;
    QString Name;
};
// The order's customer as EDI partner (kind "K", message type 1100, format
// "EDI"): only for an order whose ADRESSE_VERSION is above 0 and only when
// the EDI area is there (`Edi` not null). Throws when the order cannot be
// read; Fehler when the EDI area could not look the partner up.
TErgebnis<TEdiPartner> _EDI_Partner_Ermitteln(int AuftragNr, TEdiAuftragsantwort* Edi);
// true when the partner takes order responses (message type "ORDERSP");
// Fehler when the EDI area could not tell
TErgebnis<bool> _ORDERSP_Anbieten(const TEdiPartner& Partner, TEdiAuftragsantwort* Edi);

// the label the order form reports the order response's failure under
inline const QString ORDERSP_Routine = QStringLiteral("TFAuftrag.RavePrintDialogEDI_ErzeugeAusgabe");
inline const QString ORDERSP_Fehlertext =
    QStringLiteral("Die EDI-Auftragsbestätigung (ORDERSP) konnte nicht vollständig erstellt werden.");

// Writes the order response of the order: one outbound transfer job (type
// 1100, status 1100 while written, 1150 when complete, 1199 when a record
// could not be written) and one record per position in position order,
// numbered 1..n. `Fortschritt` (may be empty) is told the maximum once
// (rows + 1) and then each step; 0 resets it. Done when complete; Fehler
// (no job number, writer failure, database error) as the answer;
// Abgebrochen without a word (unknown type, no such order, the job's last
// status not written).
TErgebnis<> _ORDERSP_Erzeugen(int AuftragNr, const QString& Typ, const TEdiPartner& Partner, TEdiAuftragsantwort& Edi,
                       const std::function<void(int Maximum, int Position)>& Fortschritt = {});

} // namespace auftragbelege
