#pragma once
// The take-over of requisitions of manufactured parts ("A", also "D" and
// "M") into a production order (LAUFSTM/LAUFPOS), and the deletion of
// requisitions from the demand list.
//
// Requisitions of the same part number (compared without regard to case)
// become one production position with the summed quantity and the earliest
// date; a part from a single requisition keeps that requisition's order
// link. Every requisition taken over is set done and linked to its
// position. The whole take-over is one transaction: head, positions and
// links are written together or not at all. Position numbers follow the
// highest of the order, counted while the order's head is locked, so two
// users adding to one order never share a number.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

class T_dataBestell;

class TFertigungsuebernahme {
public:
    explicit TFertigungsuebernahme(T_dataBestell* Bestell) : m_bestell(Bestell) {}

    // Takes the requisitions over into the production order FertAufNr
    // (0 or below: a new one); the order's number, or refused with the
    // reason (nothing written). Requisitions already done are refused
    // unless ErledigteZulassen; those linked to a production order or a
    // purchase document always.
    TErgebnis<int> _Uebernahme(const QList<int>& Nummern, int FertAufNr, bool ErledigteZulassen = false);
    // Deletes the requisitions that are not linked to a production order or
    // purchase document; the kept ones' messages go into `Meldungen`. The
    // number deleted.
    TErgebnis<int> _Anforderungen_Loeschen(const QList<int>& Nummern, QStringList* Meldungen = nullptr);

private:
    T_dataBestell* m_bestell;
};
