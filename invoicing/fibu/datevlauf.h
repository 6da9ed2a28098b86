#pragma once
// A DATEV run without a screen: the marked invoices of one side (outgoing
// or supplier invoices) into the old-format Buchungen.txt or the EXTF
// batch, with the step-by-step protocol, the protocol file, the raised run
// counter and the export marks, and for the EXTF batch the log row.
//
// The run holds one transaction from start to end: it raises the run
// counter first (so a second run at the same time waits for this one), looks
// again at the invoices (one exported meanwhile blocks the run), writes the
// file and commits the counter together with the marks. A run that fails
// or is not confirmed changes nothing in the database; its protocol file is
// deleted, the booking file stays.
//
// Messages and questions go through the dialog the caller gives; an error
// of the database or the log is left to the result (Fehler, with the label
// the window shows it under).
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "invoicing/fibu/datevformat.h"
#include "invoicing/fibu/fibuordner.h"
#include "platform/vcl/messages.h"

namespace mv::db {
class Database;
}

namespace fibu {

enum class DatevFormat { Alt, Extf };

struct DatevAuftrag {
    Belegseite Seite = Belegseite::Ausgang;
    DatevFormat Format = DatevFormat::Extf;
    // the invoice numbers in marking order (outgoing: integers)
    QStringList Rechnungen;
    // the overview's filter dates
    QDate Von;
    QDate Bis;
    FibuOrdner Ordner;
    QString Anmeldename;
    // EXTF outgoing: field 12 carries the due date
    bool Zieldatum = true;
};

struct DatevErgebnis {
    // 5 written; 0 to 4 the writer's failure codes; -1 the run did not
    // start (refused, blocked, cancelled)
    int Code = -1;
    bool Markiert = false;
    int ExportNr = 0;
    QStringList Exportiert;
    QStringList Protokoll;
    QString Datei;
    QString Protokolldatei;
    bool Protokolliert = false;
    // the run's error report (done when there was none) and the routine
    // label the window shows it under
    TErgebnis<> Fehler;
    QString FehlerRoutine;
};

class DatevLauf {
public:
    using Uhr = std::function<QDateTime()>;
    // a message or question: text, type, buttons; the modal result
    using Dialog = std::function<int(const QString&, mv::vcl::MsgType, int)>;
    // `db` nullptr: the main database of the program-wide data module;
    // `dialog` empty: a run without a window, which opens no box: its
    // messages are left to the result and its questions answered "No"
    explicit DatevLauf(Uhr uhr = {}, mv::db::Database* db = nullptr, Dialog dialog = {});

    DatevErgebnis ausfuehren(const DatevAuftrag& a);

    // the texts of the writer's failure codes
    static QString codeText(int code);

private:
    Uhr m_uhr;
    mv::db::Database* m_db;
    Dialog m_dlg;
};

// "Datev2017_Belegfeld2_Zieldatum_Schreiben" of the parameter store ("J"
// when not set)
bool zieldatumSchreiben();

} // namespace fibu
