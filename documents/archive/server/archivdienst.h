#pragma once
// The archive service: files the hand-overs of the inbox into the archive
// database and the archive folder, and carries out re-index and
// reorganisation orders. A hand-over is taken only when its preparation
// marker (".prv_dms") is gone; a filed document lies at
// "<archive>/<sub-folder>/<number>__<name>", its row in DOKUMENTE, its index
// values (upper case) in DOKUMENTE_INDEX. The change markers of a changed
// group ("<group>.<client>") are removed, and a client's leave marker
// ("_<client>.DEL") removes that client's markers. A hand-over that cannot
// be filed moves to the inbox's folder "Fehler" and is logged. Everything in
// the inbox was written by some user of the firm: the service takes regular
// files only (a link or a device goes to "Fehler" unread), writes only below
// its archive folder, and a number filed already is never filed over (the
// same document again, left by a pass that ended before it cleared the
// inbox, just leaves the inbox). A document is filed once per version: a
// hand-over of a class (DOKUMENT_TYP_KUERZEL names it, else DOKUMENT_TYP_NR)
// and duplicate key (DOKUMENT_NR_DUPLIKAT_CHECK) whose current version is
// filed already leaves the inbox when it holds the same version
// (gleicheFassung), and becomes that document's next version otherwise.
#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <exception>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mv::db {
class Database;
class Query;
class Transaction;
}

struct TArchivdienstEinstellungen {
    // Rolle: the role the login works under (rechte_archivdienst.sql makes
    // MV_ARCHIVDIENST with what the service needs); empty: none
    QString Datenbank, Benutzer, Passwort, Rolle;
    QString Eingang, Archiv, Markerordner;
};

class TArchivdienst {
public:
    explicit TArchivdienst(TArchivdienstEinstellungen e);
    ~TArchivdienst();

    // the settings of an installation's Haupt.ini (password from the file
    // [DMS_DATENBANK] PASSWORT_DATEI, readable by its owner only)
    static TArchivdienstEinstellungen ausIni(const QString& IniDatei);

    // one pass over the inbox; the number of hand-overs and orders done
    int Durchlauf();
    // what the pass logged (filed, failed), one line each
    QStringList Protokoll;
    std::function<void(const QString&)> Protokollieren;
    // asked between two hand-overs: true ends the pass there (a stop asked for)
    std::function<bool()> Beenden;

private:
    bool ablegen(const QString& indexDatei, const QString& dokument);
    bool reorganisieren(const QString& orderDatei);
    // a lock conflict (a row another user changes right now): logged, the
    // hand-over stays in the inbox for the next pass; false for any other error
    bool gesperrt(const std::exception& e, const QString& datei);
    // a hand-over done: its files leave the inbox, the line is logged
    bool erledigt(const QString& indexDatei, const QString& dokument, const QString& zeile);
    // the groups changed in this pass lose their change markers at its end
    // (after every commit of the pass: a marker a client set meanwhile goes
    // too, so no change is missed)
    void gruppeGeaendert(int gruppe);
    void markerEntfernen();
    void abmeldungen();
    void fehlgeschlagen(const QStringList& dateien, const QString& grund);
    void log(const QString& zeile);
    // the statement of that text on the service's transaction, prepared once
    // and kept while the connection lasts; its parameters set from the map
    mv::db::Query& anweisung(const QString& sql, const QVariantMap& werte);
    void ausfuehren(const QString& sql, const QVariantMap& werte);
    // the first column of the first row (invalid when none)
    QVariant lesen(const QString& sql, const QVariantMap& werte);

    TArchivdienstEinstellungen m_e;
    std::unique_ptr<mv::db::Database> m_db;
    std::unique_ptr<mv::db::Transaction> m_t;
    QHash<QString, mv::db::Query*> m_anweisungen;
    QSet<int> m_geaendert;
    // known in this pass: the archive user's number by name (forgotten when
    // a filing is rolled back: its new user row went with it) and the
    // folder of a class
    QHash<QString, QVariant> m_benutzer;
    QHash<int, QString> m_klassenOrdner;
};
