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
//    to "erledigt" (to "Fehler" with a faulty transfer when it cannot be read);
//  - EDIFACT order files (ORDERS) in the folders of the exchange-folder
//    entries for incoming orders (TYP "E", TYP_NR 1000) become one incoming
//    transfer per message with its JSON form (see edifactjson.h); the verify
//    rules decide the partner's message type it belongs to (every active
//    rule of an assignment of type 1000 must find its value, the
//    assignment with the most rules wins), its field mappings fill one
//    EDI_IN_ORDERS row a line ("JSON": the path, "CONST": the text; "SQL"
//    mappings are never run, the log names them). Values go into the
//    column's type (numbers with the message's decimal mark, dates as
//    yyyyMMdd, yyyyMMddhhmm or yyMMdd, texts cut to the column's length).
// A folder of an entry that is not absolute lies below the base folder;
// partners without an entry use <base>/EDI/<FTP name>/Ausgang. File names
// are plain names (no folder parts). Every message is one transaction.
//
// Every login may write the entries, so their folders are input, never
// configuration: the service reads and writes only below its roots (set in
// its Haupt.ini, never in a table); a folder outside them, or one reached
// through a symbolic link, is refused and logged by its path alone. Of an
// incoming folder only regular files with the entry's extension are taken
// (an entry without one is not read), never the service's own files;
// links and special files of that extension go to "Fehler" unread. An
// incoming message is identified by its partner, document number and date
// (EDI_NACHRICHT_EINGANG, committed with its rows): a message that arrives
// again is logged as a duplicate and not stored, so a file left in its
// folder by a crash between the commit and its move is harmless. An order
// that replaces one read before (message function 5) replaces its lines
// while none of them is taken over or done; otherwise, and for other
// changes of an order (cancellation, deletion, change), the new lines are
// stored as faulty beside the old ones, with both transfers named in the
// log, for the user to decide. Each transfer keeps the text of its own
// message (the interchange's head and the message's segments).
#include <QDateTime>
#include <QHash>
#include <QSet>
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
    // the folders the service reads and writes in and below (empty:
    // <Basisordner>/EDI)
    QStringList Wurzeln;
    // the service's own files (its Haupt.ini, password file, database):
    // never read, moved or written over
    QStringList EigeneDateien;
};

class TEdidienst {
public:
    explicit TEdidienst(TEdidienstEinstellungen e);
    ~TEdidienst();

    // Haupt.ini: [EDI_DIENST] DB (else [Haupt] Database), USER, PASSWORT_DATEI
    // (readable by its owner only), ORDNER (else the INI's folder), WURZELN
    // (folders separated by ";", relative ones below ORDNER; else ORDNER
    // when it is set, else <INI's folder>/EDI)
    static TEdidienstEinstellungen ausIni(const QString& IniDatei);

    // one pass: outgoing jobs, outgoing VDA messages, incoming call-offs;
    // the number of messages handled
    int Durchlauf();
    int Ausgang_EDIFACT();
    int Ausgang_VDA();
    int Eingang_VDA4905();
    int Eingang_ORDERS();

    // the log line of a pass that failed because the server refused the
    // service's login (its user or password); empty for any other failure
    QString Anmeldefehler(const std::exception& e) const;
    // the seconds before the next pass: the interval, doubled for each
    // refused login in a row, at most kLaengsteWartezeit
    static int Wartezeit(int Intervall, int AbgelehnteAnmeldungen);
    static constexpr int kLaengsteWartezeit = 15 * 60;

    // the last log lines (at most kProtokollZeilen; the journal keeps them all)
    static constexpr int kProtokollZeilen = 500;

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
    // the rows of a statement read in a short transaction of their own
    QList<QVariantMap> lesen(const QString& sql, const QVariantMap& werte = {});
    void ausfuehren(const QString& sql, const QVariantMap& werte);
    QVariant wert(const QString& sql, const QVariantMap& werte = {});
    // the folder of an entry, checked below the roots; empty with the reason
    QString ordner(const QString& Verzeichnis, const QString& FtpName, QString& Grund) const;
    bool eigeneDatei(const QString& Pfad) const;
    QString vdaText(const QString& Kopf, int Nummer);
    bool vda4905Lesen(const QVariantMap& Eintrag, const QString& Datei, const QByteArray& Inhalt);
    bool ordersLesen(const QVariantMap& Eintrag, const QString& Datei, const QByteArray& Inhalt);
    // true when the message is stored already (then logged as a duplicate);
    // else its key is written in the running transaction
    bool schonEingelesen(int TypNr, const QString& Partner, const QString& BelegNr, const QString& Datum, int Transfer,
                         const QString& Datei);
    // what a message says of the document it names (the message function of
    // its BGM segment)
    enum class TFunktion { Original, Ersatz, Aenderung };
    static TFunktion nachrichtenFunktion(const QString& Code);
    // the transfer of the last replacement of the document read before; 0
    // when none was
    int ersatzDesBelegs(int TypNr, const QString& Partner, const QString& BelegNr);
    // how a message relates to the messages read before: new, the same
    // again, a replacement of the transfer Vorher, another change of it
    // that the user decides on, or an original that comes after the
    // replacement Vorher of its document (files are read by name, so a
    // replacement may be read first)
    struct TEingang {
        enum { Neu, Doppelt, Ersatz, Pruefen, NachErsatz } Art = Neu;
        int Vorher = 0;
    };
    // checks the message against the register of incoming messages and
    // writes it there in the running transaction (the same message arriving
    // twice is logged as a duplicate): an original by partner, document
    // number and date, and against a replacement of its document read
    // before (NachErsatz: registered, to be set aside; one of the
    // replacement's date is that replacement's, logged and not stored
    // again); a replacement or change by partner and document number
    // against the last replacement or change read (else the original), the
    // same again by its contents
    TEingang eingangPruefen(int TypNr, const QString& Partner, const QString& BelegNr, const QString& Datum,
                            TFunktion Funktion, const QString& Inhalt, int Transfer, const QString& Datei);
    struct TOrdersRegeln;
    TOrdersRegeln ordersRegeln();
    // the regular files of the entries' folders with the entry's extension
    // handed to the reader with their contents, then moved to "erledigt"
    // or "Fehler"
    int dateienLesen(const QList<QVariantMap>& Eintraege,
                     const std::function<bool(const QVariantMap&, const QString&, const QByteArray&)>& Lesen);

    TEdidienstEinstellungen m_e;
    std::unique_ptr<mv::db::Database> m_db;
    std::unique_ptr<mv::db::Transaction> m_t;
    QHash<QString, mv::db::Query*> m_anweisungen;
    // incoming folders found missing (logged once until they exist)
    QSet<QString> m_fehlendeOrdner;
};
