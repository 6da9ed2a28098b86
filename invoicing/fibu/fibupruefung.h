#pragma once
// The checks before an accounting export: per marked invoice, in marking
// order, the lines of the problem window. A line that begins with
// "! Rech.-Nr. " blocks the run, any other line is a warning.
#include <QList>
#include <QString>
#include <QStringList>

namespace mv::db {
class Transaction;
}

namespace fibu {

// true when one of the lines blocks the run
bool sperrt(const QStringList& zeilen);

// Outgoing invoices (DATEV and RHV runs); `defaultErloeskonto` is named in
// the warning about positions without a revenue account. Database errors
// are raised. Without `mitPositionen` only the head is looked at (the lines
// that block; the warnings about positions are left out).
QStringList pruefeAusgang(mv::db::Transaction* t, const QList<int>& rechnungen, const QString& defaultErloeskonto,
                          bool mitPositionen = true);
// Supplier invoices (DATEV runs).
QStringList pruefeEingang(mv::db::Transaction* t, const QStringList& rechnungen, bool mitPositionen = true);

// The message when a filter date is missing, else empty.
QString zeitraumFehlt(bool vonGesetzt, bool bisGesetzt);

} // namespace fibu
