#pragma once
// The archive service: files the hand-overs of the inbox into the archive
// database and the archive folder, and carries out re-index and
// reorganisation orders. A hand-over is taken only when its preparation
// marker (".prv_dms") is gone; a filed document lies at
// "<archive>/<sub-folder>/<number>__<name>", its row in DOKUMENTE, its index
// values (upper case) in DOKUMENTE_INDEX. The change markers of a changed
// group ("<group>.<client>") are removed, and a client's leave marker
// ("_<client>.DEL") removes that client's markers. A hand-over that cannot
// be filed moves to the inbox's folder "Fehler" and is logged.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mv::db {
class Database;
}

struct TArchivdienstEinstellungen {
    QString Datenbank, Benutzer, Passwort;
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

private:
    bool ablegen(const QString& indexDatei);
    bool reorganisieren(const QString& orderDatei);
    void gruppeGeaendert(int gruppe);
    void abmeldungen();
    void fehlgeschlagen(const QStringList& dateien, const QString& grund);
    void log(const QString& zeile);

    TArchivdienstEinstellungen m_e;
    std::unique_ptr<mv::db::Database> m_db;
};
