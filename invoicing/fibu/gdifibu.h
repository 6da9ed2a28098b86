#pragma once
// The GDI-FiBu and Lexware export without a screen (the window TFGDIFibu
// shows its lines): build the records of the marked invoices, then save
// them into the hand-over file in FibuPfad and mark the invoices that got
// a record with the next export number.
//
// Invoices already exported are refused; the marks are set in one
// transaction with the number, and only where no other export marked the
// invoice meanwhile.
#include <QDate>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "invoicing/fibu/fibuordner.h"
#include "platform/vcl/messages.h"

namespace mv::db {
class Database;
}

namespace fibu {

class GdiFibuExport {
public:
    // a message or question: text, type, buttons; the modal result. Empty:
    // a run without a window, which opens no box (questions answered "No")
    using Dialog = std::function<int(const QString&, mv::vcl::MsgType, int)>;

    // `eingang`: supplier invoices (always GDI-FiBu records), else outgoing
    // invoices; `ziel` GdiFibu or Lexware
    GdiFibuExport(bool eingang, int ziel, const FibuOrdner& ordner, Dialog dialog = {}, mv::db::Database* db = nullptr);

    // Supplier invoices the export query cannot take (no supplier, no
    // payment terms, no country entry); empty when all can go.
    QStringList nichtExportierbar(const QStringList& rechnungen);

    // Builds the records ("Buchungssätze erzeugen"); the lines for the
    // window. False when generation stopped; Fehler when the database
    // failed.
    TErgebnis<bool> erzeugen(const QStringList& rechnungen, const QDate& heute);
    const QStringList& zeilen() const { return m_zeilen; }
    bool speicherbar() const { return m_speicherbar; }
    // the invoices that got a record
    const QStringList& mitSatz() const { return m_mitSatz; }

    // "Buchungssätze speichern": the file, the question, the marks; the
    // export number given (0 when nothing was marked); Fehler when the
    // marks could not be set
    TErgebnis<int> speichern();
    QString datei() const;

    // supplier invoices
    bool eingang() const { return m_eingang; }

private:

    bool m_eingang;
    int m_ziel;
    FibuOrdner m_ordner;
    Dialog m_dlg;
    mv::db::Database* m_db;
    QStringList m_zeilen;
    QStringList m_mitSatz;
    bool m_speicherbar = false;
};

// "Debi.txt" for RHV: the records of the marked outgoing invoices, marked
// as exported (EXPORTNR stays). The number of records written, -1 when the
// run did not write (refused, cancelled, the file failed); Fehler when the
// database failed.
TErgebnis<int> rhvExportieren(const QStringList& rechnungen, const FibuOrdner& ordner, GdiFibuExport::Dialog dialog = {},
                              mv::db::Database* db = nullptr);

} // namespace fibu
