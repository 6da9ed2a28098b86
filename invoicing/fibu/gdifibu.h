#pragma once
// The GDI-FiBu and Lexware export without a screen (the window TFGDIFibu
// shows its lines): build the records of the marked invoices, then save
// them into the hand-over file in FibuPfad and mark the invoices that got
// a record with the next export number.
//
// Invoices already exported are refused; the marks are set in one
// transaction with the number, and only where no other export marked the
// invoice meanwhile.
//
// The exports open no box: their messages are part of the answer, in the
// order they arose, for the window to show. A question (replace an existing
// file, mark the invoices) is answered as one (Rueckfrage) with no
// transaction open; the window asks it and calls the step again with the
// user's decision.
#include <QDate>
#include <QList>
#include <QStringList>

#include "core/data/ergebnis.h"
#include "invoicing/fibu/fibumeldung.h"
#include "invoicing/fibu/fibuordner.h"

namespace mv::db {
class Database;
}

namespace fibu {

class GdiFibuExport {
public:
    // `eingang`: supplier invoices (always GDI-FiBu records), else outgoing
    // invoices; `ziel` GdiFibu or Lexware
    GdiFibuExport(bool eingang, int ziel, const FibuOrdner& ordner, mv::db::Database* db = nullptr);

    // Supplier invoices the export query cannot take (no supplier, no
    // payment terms, no country entry); empty when all can go (otherwise
    // told in meldungen()).
    QStringList nichtExportierbar(const QStringList& rechnungen);

    // Builds the records ("Buchungssätze erzeugen"); the lines for the
    // window. False when generation stopped (told in meldungen()); Fehler
    // when the database failed.
    TErgebnis<bool> erzeugen(const QStringList& rechnungen, const QDate& heute);
    const QStringList& zeilen() const { return m_zeilen; }
    bool speicherbar() const { return m_speicherbar; }
    // the invoices that got a record
    const QStringList& mitSatz() const { return m_mitSatz; }

    // "Buchungssätze speichern": the records into the hand-over file. An
    // existing file is replaced only on the user's decision: without
    // `ueberschreiben` the answer is the question (Rueckfrage), nothing
    // written. True when written; then entscheidung() is the question
    // whether the invoices are to be marked. False when not written (told
    // in meldungen()).
    TErgebnis<bool> speichern(bool ueberschreiben = false);
    // After the file was written: the question whether the invoices are to
    // be marked as exported (Rueckfrage); done otherwise.
    TErgebnis<> entscheidung() const;
    // The marks on the user's "Ja" after the file was written, in a
    // transaction of their own with the next export number: that number;
    // 0 when nothing was marked (nothing written, no invoice with a
    // record, or one was exported meanwhile: told in meldungen()); Fehler
    // when the marks could not be set.
    TErgebnis<int> kennzeichnen();
    QString datei() const;

    // the messages of the last step, in the order they arose
    const QList<FibuMeldung>& meldungen() const { return m_meldungen; }

    // supplier invoices
    bool eingang() const { return m_eingang; }

private:

    bool m_eingang;
    int m_ziel;
    FibuOrdner m_ordner;
    mv::db::Database* m_db;
    QStringList m_zeilen;
    QStringList m_mitSatz;
    QList<FibuMeldung> m_meldungen;
    bool m_speicherbar = false;
    bool m_gespeichert = false;
};

// what the RHV export did: the number of records written (-1 when it did
// not write: refused, the file failed) and its messages in order
struct RhvErgebnis {
    int Saetze = -1;
    QList<FibuMeldung> Meldungen;
};

// "Debi.txt" for RHV: the records of the marked outgoing invoices, marked
// as exported (EXPORTNR stays). A Debi.txt that still holds records is
// replaced only on the user's decision: without `ueberschreiben` the answer
// is the question (Rueckfrage), nothing written. Fehler when the database
// failed.
TErgebnis<RhvErgebnis> rhvExportieren(const QStringList& rechnungen, const FibuOrdner& ordner, bool ueberschreiben = false,
                                      mv::db::Database* db = nullptr);

} // namespace fibu
