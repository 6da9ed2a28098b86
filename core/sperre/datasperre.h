#pragma once
// Record locks: a form marks a business record (an area such as "Rechnung"
// and a record number) as being edited, so that other users, windows and
// program instances see that it is taken. The locks live in table SPERRE and
// are checked, set and released by the procedure DATENSATZ_SPERRE, one short
// transaction per call.
//
// Every operation answers whether the call ran; on a database error it rolls
// the transaction back, gives its boolean results false and answers the
// error with its message (the window shows it): a check that failed means
// "not known", not "free".
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
class Transaction;
class StoredProcedure;
}

class T_dataSperre : public QObject {
    Q_OBJECT
public:
    // `db`: the main database (may be given later with setDatabase)
    explicit T_dataSperre(mv::db::Database* db = nullptr, QObject* parent = nullptr);
    // commits its transaction
    ~T_dataSperre() override;

    void setDatabase(mv::db::Database* db);

    // the area that means every area, the user that means every user
    static QString Alle_Bereiche() { return QStringLiteral("Alle Bereiche"); }
    static QString Alle_Anwender() { return QStringLiteral("Alle Anwender"); }

    // Is the record locked? When it is: its area, number, holder, time and
    // the holder's application and form handles (the two handles are only
    // written then). Otherwise locked = false, area and user empty, number
    // -1, date 01.01.1900 00:00:00.
    TErgebnis<> _Sperre_Pruefen(const QString& bereich, int satzNummer, const QString& anwender,
                                 int applicationHandle, int formHandle, bool& gesperrt,
                                 QString& sperreBereich, int& sperreSatzNummer, QString& sperreAnwender,
                                 QDateTime& sperreDatum, int& sperreApplicationHandle,
                                 int& sperreFormHandle);
    // Sets the lock unless someone holds it: locked = true with the lock's
    // area, number, holder and time — the caller's own when the record was
    // free, the other holder's otherwise.
    TErgebnis<> _Sperre_Setzen(const QString& bereich, int satzNummer, const QString& anwender,
                                int applicationHandle, int formHandle, bool& gesperrt,
                                QString& sperreBereich, int& sperreSatzNummer, QString& sperreAnwender,
                                QDateTime& sperreDatum);
    // Releases the user's lock of the record; released = true when the
    // record holds no lock of the user afterwards.
    TErgebnis<> _Sperre_Loeschen(const QString& bereich, int satzNummer, const QString& anwender,
                                  int applicationHandle, int formHandle, bool& geloescht);
    // Releases all locks of an area ("Alle Bereiche": every area) of a user
    // ("Alle Anwender": every user); for one area and one user only those of
    // the given program instance.
    TErgebnis<> _Alle_Sperren_Loeschen(const QString& bereich, const QString& anwender,
                                        int applicationHandle, bool& geloescht);


    // forms currently open that lock records (the invoice form counts
    // itself in and out)
    int Anzahl_Sperrformulare = 0;

    mv::db::Transaction* ta_Sperre() const { return m_taSperre; }
    mv::db::StoredProcedure* sp_DS_Sperre() const { return m_spSperre; }

private:
    struct Ergebnis;
    // one call of the procedure; on error answers `meldung` with the
    // database's text
    TErgebnis<> aufrufen(const QString& bereich, int satzNummer, const QString& anwender,
                          const QString& setzen, const QString& loeschen, const QString& alleLoeschen,
                          int applicationHandle, int formHandle, Ergebnis& ergebnis,
                          const QString& meldung);

    mv::db::Transaction* m_taSperre;
    mv::db::StoredProcedure* m_spSperre;
};
