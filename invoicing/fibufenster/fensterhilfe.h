#pragma once
// Small helpers the export overviews share.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "invoicing/fibu/datevlauf.h"
#include "invoicing/fibu/gdifibu.h"

class QPlainTextEdit;
class QWidget;

namespace mv::comp {
class TwowDBGrid;
}

namespace fibufenster {

// a date typed as dd.mm.yyyy (or d.m.yyyy); invalid when empty or unreadable
QDate datumAusText(const QString& text);
// a value of the settings row, read in a short transaction of its own
QVariant systemWert(const QString& feld);
// the values of `feld` of the marked grid rows, in grid order, each once
QStringList markierteWerte(const mv::comp::TwowDBGrid* grid, const QString& feld);

// The filter fields both overviews have, each a line of the where clause
// with its bound value:
// - the date range over whole days (DATUMVON, DATUMBIS): `spalte` from
//   the start of `von` to the end of `bis`, each only when valid;
void zeitraumBedingung(QStringList& sql, QVariantMap& werte, const QString& spalte, const QDate& von, const QDate& bis);
// - the export state of the table `alias` by the choice "alle" (0),
//   exported (1) or not (2), and the typed export number (EXPORTNR) when
//   it is a whole number;
void exportBedingungen(QStringList& sql, QVariantMap& werte, const QString& alias, int exportiert,
                       const QString& exportNr);
// - an amount of `spalte` against the typed value (a comma as the decimal
//   point) by the relation "=" (0), ">" (1) or "<" (2) (others "="), bound
//   as `name`, when the text is a number.
void betragBedingung(QStringList& sql, QVariantMap& werte, const QString& spalte, const QString& name,
                     int relation, const QString& betrag);

// The question before the DATEV export of the marked invoices (the 2017
// format `extf` or the old one); true on "Ja".
bool datevFrage(bool extf);

// an export's messages as boxes of the window, in the order they arose
void fibuMeldungenZeigen(const QList<fibu::FibuMeldung>& meldungen);
// The DATEV run of an overview: its protocol emptied and the panel shown,
// the run under the wait cursor, its messages shown, its question whether
// the written invoices are to be marked asked and on "Ja" the marks set in a
// step of their own, then the run's protocol shown; the panel stays only
// when the run did not write (a code other than 5).
fibu::DatevErgebnis datevAusfuehren(const fibu::DatevAuftrag& auftrag, QPlainTextEdit* protokoll, QWidget* panel);

} // namespace fibufenster
