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
// changes nothing in the database; its protocol file is deleted, the
// booking file stays.
//
// Where the user decides whether the written invoices are marked (the old
// format without DATEV's converter, and supplier invoices after the
// converter), the run ends before the marks: it gives the counter back and
// answers the question (Entscheidung). The window asks it with no
// transaction open, and on "Ja" calls kennzeichnen, which raises the counter
// in a transaction of its own and marks the invoices unless another run
// marked one of them or wrote over the booking file meanwhile.
//
// The run opens no box: its messages are part of the answer, in the order
// they arose, for the window to show; an error of the database or the log
// is left to the result as well (Fehler, with the label the window shows it
// under).
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <functional>

#include "core/data/ergebnis.h"
#include "invoicing/fibu/datevformat.h"
#include "invoicing/fibu/fibumeldung.h"
#include "invoicing/fibu/fibuordner.h"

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
    // the messages for the user, in order (warnings, errors, information)
    QList<FibuMeldung> Meldungen;
    // a question (Rueckfrage) when the written invoices are marked only on
    // the user's "Ja" (kennzeichnen); done otherwise
    TErgebnis<> Entscheidung;
    // with the question and no converter: the hash of the written booking
    // file, which the marks find unchanged
    QByteArray Dateistand;
};

class DatevLauf {
public:
    using Uhr = std::function<QDateTime()>;
    // `db` nullptr: the main database of the program-wide data module
    explicit DatevLauf(Uhr uhr = {}, mv::db::Database* db = nullptr);

    DatevErgebnis ausfuehren(const DatevAuftrag& a);
    // The decided marks of a run that asked (`lauf`, the answer of
    // ausfuehren for the same order): the written invoices marked with a
    // newly raised export number, in one transaction. An invoice another
    // run marked meanwhile, or a booking file another run wrote over
    // meanwhile, refuses the step (a warning, nothing marked).
    // The answer is `lauf` with the marks, their number, and this step's
    // messages and error in place of the run's.
    DatevErgebnis kennzeichnen(const DatevAuftrag& a, DatevErgebnis lauf);

    // the texts of the writer's failure codes
    static QString codeText(int code);

private:
    Uhr m_uhr;
    mv::db::Database* m_db;
};

// "Datev2017_Belegfeld2_Zieldatum_Schreiben" of the parameter store ("J"
// when not set)
bool zieldatumSchreiben();

} // namespace fibu
