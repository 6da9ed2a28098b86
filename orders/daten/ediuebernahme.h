#pragma once
// Taking an incoming EDI order line over into an order: the position, the
// additional-cost positions its article's sales prices attach, and the
// staging row in edi_in_orders marked as taken over.
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"
#include "core/data/typen.h"

class T_dataAuftrag;

// One incoming EDI order line being taken over, filled by the EDI area's
// window. `Zuordnung` is the core's assignment record (pending flag, the
// edi_in_orders key, the EDI window): the order side writes the assigned
// order, position, time, user and status into it.
struct TEDI_Uebernahme {
    TrecEDI_IN_ORDERS Zuordnung;
    QString Bemerkung;
    QString KundenNr;
    int LiefAdNr = 0;
    int AufPos = 0;
    int BestPos = 0;
    QString ArtikelNr;
    QString ArtikelBez;
    QString Liefertermin;  // "dd.mm.yyyy"
    double Menge = 0;
    int MehNr = 0;
    double Einzelpreis = 0;
    double Preismenge = 0;
    double Rabatt = 0;
    QString EDI_ArtikelBez;
    QString Preisart = QStringLiteral("A");
    QString Skontofaehig = QStringLiteral("J");
    QString Pos_Bemerkung;  // EDI article information
    QString Wertart = QStringLiteral("Preis");
    QString MK_Referenz;
    QString BestellNr;
    int MK_AuftragNr = -1;
    QString Herkunft = QStringLiteral("Auftrag (Kunde)");
    // what the take-over tells on its way, in order, for the window to show
    // after it: what to check (a missing contract, the position to look
    // over: Abgelehnt) and what failed (Fehler, with the error's text)
    QList<TErgebnis<>> Meldungen;
    QString UserName;
};

namespace auftragaktionen {

// the remark of a line without article information
inline const QString EDI_Standardbemerkung = QStringLiteral("Übernahme aus EDI (Orders)");

// The quantity contract ("Mengenkontrakt") whose customer order number is
// the record's trimmed contract reference; -1 for an empty reference, and
// -1 with a note (Satz.Meldungen) when there is none.
int _MK_Zu_EDI_Referenz(TEDI_Uebernahme& Satz, T_dataAuftrag& Auftraege);
// entry for an existing order: resolves the contract reference first
bool _EDI_Uebernahme_Vorhandener_Auftrag(TEDI_Uebernahme& Satz, int AuftragNr, T_dataAuftrag& Auftraege);
// A new order (kind "Auftrag") for the record's customer with its order
// number, the project "Abruf MK " and the contract reference (when there
// is one), its remark and its delivery address, then the position as for
// an existing order. The new order's number, or -1 when the head could not
// be created (reported); a position that failed leaves the head.
int _EDI_Uebernahme_Neuer_Auftrag(TEDI_Uebernahme& Satz, T_dataAuftrag& Auftraege);

// Appends the EDI position (number and customer position from the record,
// the contract link when the record names a contract) and, after it and
// under its position number, one position per additional-cost price row
// (ART "Z") of its article for the order's customer, with the EDI quantity
// and the main position's date; recomputes the net value; then marks the
// staging row (order, position, now, user, status 590) and clears the
// pending flag. False when the position could not be appended (nothing
// else happens) or the staging row could not be marked (reported).
bool _EDI_Position_Uebernehmen(TEDI_Uebernahme& Satz, int AuftragNr, T_dataAuftrag& Auftraege);

} // namespace auftragaktionen
