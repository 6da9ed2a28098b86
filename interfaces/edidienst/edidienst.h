#pragma once
// The EDI service of an installation (moltrevo-edidienst): the program's
// partner on the staging tables. It moves files through folders (no FTP):
//  - outgoing EDIFACT jobs (EDI_TRANSFER_OUT at 1150: order responses,
//    despatch advices) become the file FTP_FILE_NAME with the job's
//    separators in the partner's outgoing folder; the job gets its sending
//    time, text and log and 1590 (1299 on failure);
//  - outgoing VDA messages (EDI_VDA_MV_EXPORT at 1150: 4913 despatch
//    advices, 4906 invoices) become 128-character records in the folder of
//    their exchange-folder entry, with a transfer row of their own that the
//    head record points to;
//  - VDA 4905 call-off files in the customers' incoming folders become an
//    incoming transfer with its call-off rows (511 to 518), the file moves
//    to "erledigt" (to "Fehler" with a faulty transfer when it cannot be read).
// A folder of an entry that is not absolute lies below the base folder;
// partners without an entry use <base>/EDI/<FTP name>/Ausgang. File names
// are plain names (no folder parts). Every message is one transaction.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace mv::db {
class Database;
class Query;
class Transaction;
}

struct TEdidienstEinstellungen {
    QString Datenbank, Benutzer, Passwort;
    QString Basisordner;
};

class TEdidienst {
public:
    explicit TEdidienst(TEdidienstEinstellungen e);
    ~TEdidienst();

    // Haupt.ini: [EDI_DIENST] DB (else [Haupt] Database), USER, PASSWORT_DATEI
    // (readable by its owner only), ORDNER (else the INI's folder)
    static TEdidienstEinstellungen ausIni(const QString& IniDatei);

    // one pass: outgoing jobs, outgoing VDA messages, incoming call-offs;
    // the number of messages handled
    int Durchlauf();
    int Ausgang_EDIFACT();
    int Ausgang_VDA();
    int Eingang_VDA4905();

    QStringList Protokoll;
    std::function<void(const QString&)> Protokollieren;
    // the present moment (tests fix it)
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    // the EDIFACT text of a job (its row and its staging rows in order)
    static QString edifact(const QVariantMap& Job, const QList<QVariantMap>& Zeilen);

private:
    void log(const QString& z);
    // the statement of that text, prepared once and kept while the
    // connection lasts, its parameters set from the map
    mv::db::Query& anweisung(const QString& sql, const QVariantMap& werte);
    QList<QVariantMap> zeilen(const QString& sql, const QVariantMap& werte = {});
    void ausfuehren(const QString& sql, const QVariantMap& werte);
    QVariant wert(const QString& sql, const QVariantMap& werte = {});
    QString ordner(const QString& Verzeichnis, const QString& FtpName) const;
    QString vdaText(const QString& Kopf, int Nummer);
    bool vda4905Lesen(const QVariantMap& Eintrag, const QString& Datei);

    TEdidienstEinstellungen m_e;
    std::unique_ptr<mv::db::Database> m_db;
    std::unique_ptr<mv::db::Transaction> m_t;
    QHash<QString, mv::db::Query*> m_anweisungen;
};
