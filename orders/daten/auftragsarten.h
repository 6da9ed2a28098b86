#pragma once
// The kinds of customer orders: the kind texts of AUFSTAMM.AUFTRAGTYP, the
// codes of the order-kind dialog, the "J" flags a kind sets on the head and
// on its positions, and the colours lists show a kind in. Every place that
// tests a kind compares the exact text (no trimming, case-sensitive).
#include <QColor>
#include <QString>
#include <QStringList>

namespace auftragsart {

// the codes of the order-kind dialog
enum Code {
    Auftrag = 0,
    Abrufauftrag = 1,
    Mengenkontrakt = 2,
    Reklamationsauftrag = 3,
    Reparaturauftrag = 4,
    Kanbanauftrag = 5,
    Erstmusterauftrag = 6,
    Lagerauftrag = 7,
    Lieferplanauftrag = 8,
    Interne_Reklamation = 9,
    Lagerauftrag_Teilesatz = 10,
    Lagerauftrag_Tank = 11,
};
constexpr int Anzahl = 12;

// the kind text of a code ("Auftrag" … "Lagerauftrag Tank"); empty for a
// number outside 0…11
QString text(int code);
// the code of a kind text; -1 when the text is none of the twelve
int code(const QString& text);

// the kind flags of the head, in the order the order services write them
const QStringList& kopfFlags();
// the head flag a kind sets to "J" ("LAGERAUF" for "Lagerauftrag"); empty
// for kinds without one
QString kopfFlag(const QString& art);

// the kind flags of positions, in the order the position creator writes
// them
const QStringList& positionsFlags();
// the position flags a kind sets to "J" ("DISPONIERT" and
// "DECKUNG_DURCH_LAGERAUFTRAG" for "Lieferplanauftrag")
QStringList positionsFlagsJ(const QString& art);

// the colours of a kind in lists: background and font; the default
// RGB(245,249,250) on black for every other text ("Fertigungsauftrag", " Auftrag")
void farben(const QString& art, QColor& hintergrund, QColor& schrift);
QColor standardHintergrund();

// the first part of the order-kind dialog's key that forbids call-off
// orders (the dialog is opened by auftragsart::waehlen,
// orders/dialoge/auftragsartwahl.h)
QString ohneAbrufSchluessel();

} // namespace auftragsart
