/*
 * Files the documents of an inbox folder into an archive folder and its database. Durchlauf is one
 * pass: it reads the inbox, gives each index to ablegen and each order to reorganisieren, then
 * clears markers of changed groups and of signed-off clients. A hand-over ends in erledigt
 * (removed from the inbox), fehlgeschlagen (moved to "Fehler") or gesperrt (left for the next
 * pass). The archive file is written before the commit and the inbox cleared after it, so a pass
 * cut short in between can be recognised and finished by the next. Prepared statements, user
 * numbers and class folders are cached in members.
 */
#include "documents/archive/server/archivdienst.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>
#include <utility>

#include "core/data/transaktionswaechter.h"
#include "core/services/archiveingang.h"
#include "documents/archive/server/fassung.h"
#include "documents/shell/dateiname.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

namespace {

// the sections of an index or order text: section -> lines
using Abschnitte = QHash<QString, QStringList>;

// the sections of a text of the inbox; false (with the reason) when it is no
// regular file there or cannot be read
bool lesenText(const QString& datei, QString& kopf, Abschnitte& a, QString& fehler)
{
    QByteArray inhalt;
    if (!archiveingang::eingangLesen(datei, inhalt, &fehler))
        return false;
    QString text = mv::text::fromWin1252(inhalt);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // The first line is returned apart as the header that names the kind of file. Lines ahead of
    // the first section go into no section.
    kopf = zeilen.value(0).trimmed();
    QString abschnitt;
    for (const QString& z : zeilen) {
        if (z.startsWith(QLatin1Char('[')) && z.trimmed().endsWith(QLatin1Char(']'))) {
            // Section names are stored in upper case, so wert() has to be asked with upper-case
            // section names.
            abschnitt = z.trimmed().mid(1, z.trimmed().size() - 2).toUpper();
            // The bare access creates the entry, so that a section without lines exists too.
            a[abschnitt];
            continue;
        }
        if (!abschnitt.isEmpty())
            a[abschnitt] << z;
    }
    return true;
}

// the kind of a path's entry itself (a link is not followed)
bool istVerweis(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool istOrdner(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// true when the file at `pfad` holds exactly `inhalt` (a link is not read)
bool gleicherInhalt(const QString& pfad, const QByteArray& inhalt)
{
    // A file that cannot be read counts as different.
    QByteArray da;
    return archiveingang::eingangLesen(pfad, da) && da == inhalt;
}

QString wert(const Abschnitte& a, const QString& abschnitt, const QString& schluessel)
{
    // The first matching line wins. Keys are compared trimmed and without regard to case, but the
    // value comes back untrimmed and may itself hold "=": "Name = a=b" gives " a=b". A line
    // starting with "=" has no key and is passed over.
    for (const QString& z : a.value(abschnitt)) {
        const int gleich = int(z.indexOf(QLatin1Char('=')));
        if (gleich > 0 && z.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            return z.mid(gleich + 1);
    }
    return QString();
}

int zahl(const QString& s, int vorgabe = 0)
{
    // Text that is not wholly a number gives the default: " 12 " is 12, while "12a" and an empty
    // text give vorgabe.
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : vorgabe;
}

// the number of a ticket "{MV_<n>}" at the start of a name, -1 when none
int ticketNummer(const QString& name, QString* rest = nullptr)
{
    // "{MV_4711}Brief.pdf" gives 4711 and the rest "Brief.pdf". Digits too large for an int give
    // 0, which ablegen refuses just like -1.
    static const QRegularExpression re(QStringLiteral("^\\{MV_(\\d+)\\}(.*)$"));
    const QRegularExpressionMatch m = re.match(name);
    if (!m.hasMatch())
        return -1;
    if (rest)
        *rest = m.captured(2);
    return m.captured(1).toInt();
}

} // namespace

TArchivdienst::TArchivdienst(TArchivdienstEinstellungen e) : m_e(std::move(e)), m_db(std::make_unique<mv::db::Database>())
{
    m_db->setDatabaseName(m_e.Datenbank);
    // User, password and role are named only when set. The connection itself is opened by the
    // first pass, not here.
    QStringList p{QStringLiteral("lc_ctype=WIN1252")};
    if (!m_e.Benutzer.isEmpty())
        p << QStringLiteral("user_name=") + m_e.Benutzer;
    if (!m_e.Passwort.isEmpty())
        p << QStringLiteral("password=") + m_e.Passwort;
    if (!m_e.Rolle.isEmpty())
        p << QStringLiteral("sql_role_name=") + m_e.Rolle;
    m_db->setParams(p);
    m_t = std::make_unique<mv::db::Transaction>();
    m_t->setDefaultDatabase(m_db.get());
    // With nowait a row held by another transaction raises a lock conflict at once instead of
    // blocking the service; gesperrt() turns that into another try. With rec_version, reading
    // takes the last committed state of a row that is being changed.
    m_t->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

TArchivdienst::~TArchivdienst()
{
    // The statements refer to the transaction and the database, so they go first.
    qDeleteAll(m_anweisungen);
    transaktionZuruecknehmen(m_t.get());
}

mv::db::Query& TArchivdienst::anweisung(const QString& sql, const QVariantMap& werte)
{
    // One prepared statement is kept per SQL text and used again. The reference points into the
    // hash, so the assignment below stores the new statement there.
    mv::db::Query*& q = m_anweisungen[sql];
    if (!q) {
        q = new mv::db::Query;
        q->setDatabase(m_db.get());
        q->setTransaction(m_t.get());
        q->setSql(sql);
    }
    // Just the parameters named in werte are set, so a caller has to pass each one its SQL text
    // contains.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    return *q;
}

void TArchivdienst::ausfuehren(const QString& sql, const QVariantMap& werte)
{
    anweisung(sql, werte).execSql();
}

QVariant TArchivdienst::lesen(const QString& sql, const QVariantMap& werte)
{
    mv::db::Query& q = anweisung(sql, werte);
    q.open();
    // First column of the first row. No row gives an invalid QVariant, which callers test with
    // isValid() to tell a missing row from an empty value. The query is closed so that the cached
    // statement can be opened again.
    const QVariant v = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    return v;
}

TArchivdienstEinstellungen TArchivdienst::ausIni(const QString& IniDatei)
{
    const mv::win::IniFile i(mv::win::localPath(IniDatei));
    TArchivdienstEinstellungen e;
    e.Datenbank = i.readString(QStringLiteral("DMS_DATENBANK"), QStringLiteral("DB"), QString()).trimmed();
    // The service's own section comes first and the general database section is the fallback; the
    // password file below works the same way, the role has no fallback.
    e.Benutzer = i.readString(QStringLiteral("DMS_ARCHIVDIENST"), QStringLiteral("USER"),
                              i.readString(QStringLiteral("DMS_DATENBANK"), QStringLiteral("USER"), QString()))
                     .trimmed();
    e.Rolle = i.readString(QStringLiteral("DMS_ARCHIVDIENST"), QStringLiteral("ROLLE"), QString()).trimmed();
    const QString datei = mv::win::localPath(
        i.readString(QStringLiteral("DMS_ARCHIVDIENST"), QStringLiteral("PASSWORT_DATEI"),
                     i.readString(QStringLiteral("DMS_DATENBANK"), QStringLiteral("PASSWORT_DATEI"), QString()))
            .trimmed());
    const auto offen =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The password file is read only when neither group nor others may read or write it: mode 0600
    // is accepted, 0640 is not. Otherwise Passwort stays empty and the constructor leaves it out.
    // Only the first line of the file counts.
    QFile f(datei);
    if (!datei.isEmpty() && !(QFileInfo(datei).permissions() & offen) && f.open(QIODevice::ReadOnly))
        e.Passwort = QString::fromUtf8(f.readAll()).section(QLatin1Char('\n'), 0, 0).trimmed();
    e.Eingang = mv::win::localPath(
        i.readString(QStringLiteral("DMS_DOKUMENTENEINGANG"), QStringLiteral("DIR_USER"), QString()).trimmed());
    e.Archiv = mv::win::localPath(
        i.readString(QStringLiteral("DMS_DOKUMENTEN_ARCHIV"), QStringLiteral("DIR"), QString()).trimmed());
    e.Markerordner = mv::win::localPath(
        i.readString(QStringLiteral("DMS_DOKUMENT_ARCHIVIERT"), QStringLiteral("DIR"), QString()).trimmed());
    return e;
}

void TArchivdienst::log(const QString& zeile)
{
    const QString z = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + zeile;
    Protokoll << z;
    if (Protokollieren)
        Protokollieren(z);
}

int TArchivdienst::Durchlauf()
{
    // Without an inbox folder the pass ends before the database is opened.
    if (m_e.Eingang.isEmpty() || !QFileInfo(m_e.Eingang).isDir())
        return 0;
    if (!m_db->connected())
        m_db->open();
    // Both caches last for one pass, so a changed user or class folder takes effect with the next.
    m_benutzer.clear();
    m_klassenOrdner.clear();
    // the inbox, read once for the whole pass; a document is the file of its
    // index's base name with another extension. Only regular files are
    // taken: a link (to a file the service may read and its users may not)
    // or a device, a pipe or a socket goes to "Fehler" unread.
    const QDir eingang(m_e.Eingang);
    const QFileInfoList dateien =
        eingang.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QHash<QString, QString> dokumente;
    QStringList indexe, orders;
    QSet<QString> inArbeit;
    for (const QFileInfo& f : dateien) {
        const QString endung = f.suffix();
        // Tested ahead of the check for regular files: a "prv_dms" entry just marks its base name
        // as being written and is not moved to "Fehler".
        if (endung == QLatin1String("prv_dms")) {
            inArbeit.insert(f.completeBaseName());
            continue;
        }
        if (!archiveingang::gewoehnlicheDatei(f.absoluteFilePath())) {
            fehlgeschlagen({f.absoluteFilePath()},
                           QStringLiteral("keine gewöhnliche Datei (ein Verweis oder eine Gerätedatei); nicht gelesen"));
            continue;
        }
        // "{MV_12}Brief.idx_dms" and "{MV_12}Brief.pdf" meet through the shared base name
        // "{MV_12}Brief". A document without an index is not touched and stays in the inbox.
        if (endung == QLatin1String("idx_dms"))
            indexe << f.absoluteFilePath();
        else if (endung == QLatin1String("org_dms"))
            orders << f.absoluteFilePath();
        else
            dokumente.insert(f.completeBaseName(), f.absoluteFilePath());
    }
    int getan = 0;
    for (const QString& index : indexe) {
        // The wish to stop is asked for between two files, so a filing under way is finished. The
        // markers and sign-offs after the loops are still handled.
        if (Beenden && Beenden())
            break;
        const QString basis = QFileInfo(index).completeBaseName();
        if (inArbeit.contains(basis))
            continue;   // still being written
        // value() gives an empty path when no document lies beside the index; ablegen decides
        // whether that is allowed.
        if (ablegen(index, dokumente.value(basis)))
            ++getan;
    }
    // Orders run after the indexes, so an order can act on a document filed in the same pass.
    for (const QString& order : orders) {
        if (Beenden && Beenden())
            break;
        if (inArbeit.contains(QFileInfo(order).completeBaseName()))
            continue;
        if (reorganisieren(order))
            ++getan;
    }
    // Markers go after both loops, so a group changed several times in the pass is handled once.
    markerEntfernen();
    abmeldungen();
    return getan;
}

void TArchivdienst::fehlgeschlagen(const QStringList& dateien, const QString& grund)
{
    // the inbox's own folder "Fehler": a link of that name (to a folder the
    // service may write) is removed, never followed
    const QString ordner = QDir(m_e.Eingang).filePath(QStringLiteral("Fehler"));
    if (istVerweis(ordner))
        QFile::remove(ordner);
    QDir().mkpath(ordner);
    // Looked at again after mkpath: when "Fehler" is still no real folder, nothing is moved and
    // the log line says so.
    const bool ablage = istOrdner(ordner);
    // The added test with istVerweis is needed because QFileInfo::exists follows links and denies
    // one whose target is gone.
    for (const QString& d : dateien)
        if (ablage && !d.isEmpty() && (QFileInfo::exists(d) || istVerweis(d))) {
            const QString ziel = QDir(ordner).filePath(QFileInfo(d).fileName());
            // QFile::rename does not overwrite, so an earlier file of that name has to make room
            // first.
            QFile::remove(ziel);
            QFile::rename(d, ziel);
        }
    log(QStringLiteral("FEHLER ") + QFileInfo(dateien.value(0)).fileName() + QStringLiteral(": ") + grund
        + (ablage ? QString() : QStringLiteral(" (der Ordner Fehler des Eingangs fehlt; die Dateien bleiben liegen)")));
}

bool TArchivdienst::gesperrt(const std::exception& e, const QString& datei)
{
    // Only a lock conflict reported by the database counts. It is logged and the files stay in the
    // inbox; for any other error the caller goes on to fehlgeschlagen.
    const auto* fehler = dynamic_cast<const mv::db::Error*>(&e);
    if (!fehler || !fehler->isLockConflict())
        return false;
    log(QStringLiteral("gesperrt ") + datei + QStringLiteral(": eine Zeile ist gerade in Arbeit; der nächste Durchlauf "
                                                            "versucht es wieder"));
    return true;
}

bool TArchivdienst::erledigt(const QString& indexDatei, const QString& dokument, const QString& zeile)
{
    // the document first: an index left alone after a crash is recognised
    // as filed by the next pass
    if (!dokument.isEmpty())
        QFile::remove(dokument);
    // In the reverse order an interruption could leave a document without its index, and no later
    // pass would take that up.
    QFile::remove(indexDatei);
    log(zeile);
    return true;
}

// Works in three stages: check the index and read the document, look up in a first transaction
// whether the number or the same version is filed already, then write rows and file under a second
// one. Returns true when the hand-over is settled and has left the inbox, also when it was filed
// before; false when it went to "Fehler" or waits for a locked row.
bool TArchivdienst::ablegen(const QString& indexDatei, const QString& dokument)
{
    const QFileInfo idx(indexDatei);
    QString kopf, lesefehler;
    Abschnitte a;
    if (!lesenText(indexDatei, kopf, a, lesefehler)) {
        fehlgeschlagen({indexDatei, dokument}, lesefehler);
        return false;
    }
    const bool reindex = kopf.endsWith(QLatin1String("_REINDEX_FILE"));
    QString name;
    int nummer = ticketNummer(idx.completeBaseName(), &name);
    // A new document takes its number from the ticket in the file name; a reindexing names the
    // number of the filed document in its text.
    if (reindex)
        nummer = zahl(wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("DMS_DOK_NR")), -1);
    // The test for nummer <= 0 covers a missing ticket (-1) and a number of 0.
    if (!kopf.startsWith(QStringLiteral("§#$")) || nummer <= 0) {
        fehlgeschlagen({indexDatei, dokument}, QStringLiteral("Indexdatei oder Dokument ungültig"));
        return false;
    }
    QByteArray inhalt;
    // A reindexing touches no file. For a new number a missing document is not refused yet,
    // because the number may be filed already and only its index left over.
    if (!reindex && !dokument.isEmpty() && !archiveingang::eingangLesen(dokument, inhalt, &lesefehler)) {
        fehlgeschlagen({indexDatei, dokument}, lesefehler);
        return false;
    }
    // a hand-over of a number that is filed already: the same document
    // (a pass that ended after its commit and before the inbox was
    // cleared) leaves the inbox; another one is refused. The filed
    // document is never touched.
    int klasse = zahl(wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("DOKUMENT_TYP_NR")), 1);
    // Cut to 100 characters once, so the search for an earlier version and the inserted row use
    // the same key.
    const QString duplikat =
        wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("DOKUMENT_NR_DUPLIKAT_CHECK")).trimmed().left(100);
    const bool checkin = wert(a, QStringLiteral("VERSIONIERUNG"), QStringLiteral("CHECKIN_VERSION")).trimmed().toUpper()
                         == QLatin1String("J");
    // the current version of the same document (its class and duplicate key): number, first version, file
    int vorgaenger = 0, stamm = 0;
    QString vorgaengerDatei;
    if (!reindex) {
        QVariant vorhanden;
        try {
            TransaktionsWaechter ta(m_t.get(), TransaktionsBeginn::Neu);
            // Builds the file's path below the archive folder: sub directory "RE", no arch_name,
            // number 12 and name "a.pdf" give "RE/12__a.pdf". Every part is coalesced, so a valid
            // result means that the row exists.
            vorhanden = lesen(QStringLiteral("select coalesce(trim(dok_sub_dir), '') || '/' || coalesce(nullif(trim("
                                             "arch_name), ''), nummer || '__' || coalesce(dok_name, '')) from "
                                             "dokumente where nummer = :N"),
                              {{QStringLiteral("N"), nummer}});
            // a class named by its abbreviation (an e-mailed invoice names "A-RECH", its number 1 stands for none)
            const QString kuerzel = wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("DOKUMENT_TYP_KUERZEL")).trimmed();
            if (!kuerzel.isEmpty()) {
                const QVariant k = lesen(QStringLiteral("select first 1 nummer from dokumente_typ where upper(trim("
                                                        "kuerzel)) = upper(:K) order by nummer"),
                                         {{QStringLiteral("K"), kuerzel.left(20)}});
                // An unknown abbreviation keeps the class number read from the index.
                if (k.isValid())
                    klasse = k.toInt();
            }
            // A check-in gets its predecessor from CHECKIN_VERSION_ABLEGEN further down, and
            // without a duplicate key there is nothing to search by.
            if (!checkin && !duplikat.isEmpty()) {
                mv::db::Query& q = anweisung(
                    QStringLiteral("select first 1 nummer, coalesce(version_stamm_nummer, nummer), coalesce(trim("
                                   "dok_sub_dir), '') || '/' || coalesce(nullif(trim(arch_name), ''), nummer || '__' || "
                                   "coalesce(dok_name, '')) from dokumente where nummer_dok_typ = :K and "
                                   "dok_nr_duplikat_check = :D and version_aktuell = 'J' and geloescht = 'N' and "
                                   "nummer <> :N order by version_zaehler desc, nummer desc"),
                    {{QStringLiteral("K"), klasse}, {QStringLiteral("D"), duplikat}, {QStringLiteral("N"), nummer}});
                q.open();
                if (!q.eof()) {
                    // The first version's number is kept beside the predecessor's, because the
                    // rows of a version chain are found by it.
                    vorgaenger = q.field(0).value().toInt();
                    stamm = q.field(1).value().toInt();
                    vorgaengerDatei = q.field(2).value().toString();
                }
                q.close();
            }
            // The reading transaction ends here, before archive files are read and compared.
            ta.festschreiben();
        } catch (const std::exception& e) {
            fehlgeschlagen({indexDatei, dokument}, QString::fromUtf8(e.what()));
            return false;
        }
        if (vorhanden.isValid()) {
            // (the row's names are only compared, and only below the archive folder)
            const QString abgelegt = QDir::cleanPath(QDir(m_e.Archiv).filePath(vorhanden.toString()));
            // cleanPath resolves ".." before the comparison, and the added "/" keeps a neighbour
            // out: with the archive "/a/dms" the path "/a/dms2/x" does not match.
            const bool imArchiv = abgelegt.startsWith(QDir::cleanPath(m_e.Archiv) + QLatin1Char('/'));
            // With the document gone from the inbox the archived file's presence is enough, since
            // erledigt removes the document before the index. With one still there the bytes have
            // to be equal.
            if (imArchiv && archiveingang::gewoehnlicheDatei(abgelegt)
                && (dokument.isEmpty() || gleicherInhalt(abgelegt, inhalt)))
                return erledigt(indexDatei, dokument, QStringLiteral("schon abgelegt ") + QString::number(nummer));
            fehlgeschlagen({indexDatei, dokument},
                           QStringLiteral("Die Dokumentnummer %1 ist schon vergeben; das abgelegte Dokument bleibt "
                                          "unverändert.")
                               .arg(nummer));
            return false;
        }
        // The number is new, so from here on there has to be a document.
        if (dokument.isEmpty()) {
            fehlgeschlagen({indexDatei, dokument}, QStringLiteral("Indexdatei oder Dokument ungültig"));
            return false;
        }
        // one document is filed once per version: the same version again
        // (printed twice, printed and then mailed) only leaves the inbox
        if (vorgaenger > 0) {
            const QString abgelegt = QDir::cleanPath(QDir(m_e.Archiv).filePath(vorgaengerDatei));
            QByteArray alt;
            // An earlier file outside the archive folder, or one that cannot be read, is not taken
            // for the same version; the document is then filed as the next one.
            if (abgelegt.startsWith(QDir::cleanPath(m_e.Archiv) + QLatin1Char('/'))
                && archiveingang::eingangLesen(abgelegt, alt) && gleicheFassung(alt, inhalt))
                return erledigt(indexDatei, dokument,
                                QStringLiteral("schon abgelegt als %1 (gleiche Fassung, Duplikatsprüfung %2): %3 nicht "
                                               "erneut abgelegt")
                                    .arg(vorgaenger)
                                    .arg(duplikat)
                                    .arg(nummer));
        }
    }
    const int gruppe = zahl(wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("GRUPPE_NR")));
    mv::db::Transaction& t = *m_t;
    QString ziel;
    bool geschrieben = false;   // the archive file this filing wrote
    try {
        // Leaving the block by an exception skips festschreiben(), and everything written since
        // this line is rolled back.
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        const QString name = wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("ERSTELLT_VON_NAME")).left(40);
        // Looked up under the trimmed upper-case name, so "Meier" and "MEIER " share one cached
        // user number.
        const QString nameSchluessel = name.trimmed().toUpper();
        if (!m_benutzer.contains(nameSchluessel))
            m_benutzer.insert(nameSchluessel, lesen(QStringLiteral("select O_INUMMER from GET_USER_NUMMER(:N)"),
                                                    {{QStringLiteral("N"), name}}));
        const QVariant user = m_benutzer.value(nameSchluessel);
        // A group of 0 or less is stored as null, and so is the case number below.
        const QVariant gruppeWert = gruppe > 0 ? QVariant(gruppe) : QVariant();
        const int vorgang = zahl(wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("VORGANG_ID")));
        if (reindex) {
            ausfuehren(QStringLiteral("update dokumente set nummer_dok_typ = :K, dok_gruppe_nummer = :G, vorgang_id = "
                                      ":V, aenderungsindex = :A where nummer = :N"),
                       {{QStringLiteral("K"), klasse}, {QStringLiteral("G"), gruppeWert},
                        {QStringLiteral("V"), vorgang > 0 ? QVariant(vorgang) : QVariant()},
                        {QStringLiteral("A"), wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("AENDERUNGSINDEX"))},
                        {QStringLiteral("N"), nummer}});
            // The old index entries are deleted and written anew by the loops below, which both
            // kinds of filing share.
            ausfuehren(QStringLiteral("delete from dokumente_index where nummer_dokumente = :N"),
                       {{QStringLiteral("N"), nummer}});
        } else {
            // the class's folder (its SUB_DIR, else its number); the name cleaned, the file kept in its folder
            if (!m_klassenOrdner.contains(klasse)) {
                QString o = lesen(QStringLiteral("select coalesce(trim(sub_dir), '') from dokumente_typ where nummer = :K"),
                                  {{QStringLiteral("K"), klasse}})
                                .toString();
                o = dateinameBereinigt(o, QStringLiteral("_"));
                // An empty name or "." would mean the archive folder itself and ".." the folder
                // above it, so the class number serves as the folder name instead.
                if (o.isEmpty() || o == QLatin1String(".") || o == QLatin1String(".."))
                    o = QString::number(klasse);
                m_klassenOrdner.insert(klasse, o);
            }
            const QString sub = m_klassenOrdner.value(klasse);
            // Drops the ticket up to the first "}": "{MV_12}Brief.pdf" becomes "Brief.pdf".
            // Without a "}" indexOf gives -1 and the whole name is kept.
            QString dokName = dateinameBereinigt(QFileInfo(dokument).fileName().mid(
                                                      QFileInfo(dokument).fileName().indexOf(QLatin1Char('}')) + 1),
                                                  QStringLiteral("_"));
            // the stated name, without the ticket a printed document's name carries
            QString angegeben = QFileInfo(wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("DOK_NAME"))).fileName();
            QString ohneTicket;
            if (ticketNummer(angegeben, &ohneTicket) >= 0)
                angegeben = ohneTicket;
            angegeben = dateinameBereinigt(angegeben, QStringLiteral("_"));
            // The stated name is used only when its extension fits the real file: for "x.PDF" the
            // name "Angebot.pdf" is taken, "Angebot.docx" is not.
            if (!angegeben.trimmed().isEmpty() && QFileInfo(angegeben).suffix().compare(QFileInfo(dokName).suffix(), Qt::CaseInsensitive) == 0)
                dokName = angegeben;
            const QString ordner = QDir(m_e.Archiv).filePath(sub);
            QDir().mkpath(ordner);
            // the class's folder lies in the archive folder itself (a link
            // there is not followed)
            if (!istOrdner(ordner))
                throw std::runtime_error("Der Ordner der Dokumentklasse im Archiv ist kein Ordner.");
            // The number in front keeps equal names apart within a class folder, as in
            // "12__Brief.pdf".
            ziel = QDir(ordner).filePath(QString::number(nummer) + QStringLiteral("__") + dokName);
            const QFileInfo quelle(dokument);
            // the day, or (a mailed document) the day and its time
            const QString zeit = wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("ZEIT_WERT")).trimmed();
            // The longer form is tried first, then the day alone. When neither fits, the insert
            // below uses the current time.
            QDateTime zeitwert = QDateTime::fromString(zeit, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
            if (!zeitwert.isValid())
                zeitwert = QDateTime::fromString(zeit, QStringLiteral("dd.MM.yyyy"));
            // The row starts as a chain of its own: it is its own first version, has no
            // predecessor and counts 1. The two blocks after it link it into an existing chain.
            // The size comes from the bytes already read, the same ones written to the archive.
            ausfuehren(
                QStringLiteral(
                    "insert into dokumente (nummer, nummer_dok_typ, dok_nr_duplikat_check, dok_gruppe_nummer, "
                    "vorgang_id, dok_name, dok_extension, erstellt_von_user_nummer, dok_create_time, dok_zeit_wert, "
                    "dok_size, dok_sub_dir, arch_name, version_stamm_nummer, version_vorgaenger_nummer, "
                    "version_zaehler, version_info, version_aktuell, geloescht, sub_dokument, aenderungsindex) values "
                    "(:N, :K, :D, :G, :V, :NAME, :EXT, :U, :C, :Z, :S, :SUB, :ARCH, :N, 0, 1, :INFO, 'J', 'N', 'N', :A)"),
                {{QStringLiteral("N"), nummer},
                 {QStringLiteral("K"), klasse},
                 {QStringLiteral("D"), duplikat},
                 {QStringLiteral("G"), gruppeWert},
                 {QStringLiteral("V"), vorgang > 0 ? QVariant(vorgang) : QVariant()},
                 {QStringLiteral("NAME"), dokName.left(250)},
                 {QStringLiteral("EXT"), QLatin1Char('.') + quelle.suffix().toUpper()},
                 {QStringLiteral("U"), user},
                 {QStringLiteral("C"), quelle.lastModified()},
                 {QStringLiteral("Z"), zeitwert.isValid() ? QVariant(zeitwert) : QVariant(QDateTime::currentDateTime())},
                 {QStringLiteral("S"), qint64(inhalt.size())},
                 {QStringLiteral("SUB"), sub},
                 {QStringLiteral("ARCH"), QFileInfo(ziel).fileName().left(300)},
                 {QStringLiteral("INFO"), a.value(QStringLiteral("VERSIONIERUNG_INFO")).join(QStringLiteral("\r\n")).trimmed().left(2000)},
                 {QStringLiteral("A"), wert(a, QStringLiteral("DOKUMENT"), QStringLiteral("AENDERUNGSINDEX")).left(20)}});
            // another version of a document filed already becomes its next version
            if (vorgaenger > 0) {
                // Takes the mark "current" from the other versions of the chain, the first
                // included, so that the new row alone carries it.
                ausfuehren(QStringLiteral("update dokumente set version_aktuell = 'N' where (version_stamm_nummer = :S "
                                          "or nummer = :S) and nummer <> :N"),
                           {{QStringLiteral("S"), stamm}, {QStringLiteral("N"), nummer}});
                // The counter is the chain's highest plus one: with versions 1 and 2 filed the new
                // row gets 3. The new row is left out of the search, as its own counter is still
                // 1.
                ausfuehren(QStringLiteral("update dokumente set version_stamm_nummer = :S, version_vorgaenger_nummer = "
                                          ":V, version_zaehler = (select coalesce(max(d.version_zaehler), 0) + 1 from "
                                          "dokumente d where (d.version_stamm_nummer = :S or d.nummer = :S) and "
                                          "d.nummer <> :N) where nummer = :N"),
                           {{QStringLiteral("S"), stamm}, {QStringLiteral("V"), vorgaenger}, {QStringLiteral("N"), nummer}});
            }
            // a checked-in copy becomes the next version of the document it was checked out from
            if (checkin) {
                // A missing CHECKIN_NUMMER is passed as -1. Both refusals below throw, which also
                // undoes the row just inserted.
                const int checkout = zahl(wert(a, QStringLiteral("VERSIONIERUNG"), QStringLiteral("CHECKIN_NUMMER")), -1);
                const int zaehler = lesen(QStringLiteral("select O_IVERSION_ZAEHLER from CHECKIN_VERSION_ABLEGEN(:N, :C)"),
                                          {{QStringLiteral("N"), nummer}, {QStringLiteral("C"), checkout}})
                                        .toInt();
                if (zaehler == -1)
                    throw std::runtime_error("Die ausgecheckte Version ist nicht mehr die aktuelle (inzwischen wurde "
                                             "eine neuere abgelegt); die Rückgabe wird nicht darüber abgelegt.");
                if (zaehler <= 0)
                    throw std::runtime_error("Zur Version ist keine angemeldete Check-in-Buchung vorhanden.");
            }
        }
        for (const QString& z : a.value(QStringLiteral("INDEX_GRUPPEN"))) {
            const int gleich = int(z.indexOf(QLatin1Char('=')));
            // Lines without a key or with a blank value make no index entry. Key and value are
            // stored trimmed and in upper case: "Kunde= Meier " becomes KUNDE and MEIER.
            if (gleich <= 0 || z.mid(gleich + 1).trimmed().isEmpty())
                continue;
            ausfuehren(QStringLiteral("insert into dokumente_index (nummer_dokumente, bezeichner, wort) values (:N, :B, :W)"),
                       {{QStringLiteral("N"), nummer}, {QStringLiteral("B"), z.left(gleich).trimmed().toUpper().left(100)},
                        {QStringLiteral("W"), z.mid(gleich + 1).trimmed().toUpper().left(250)}});
        }
        // Free key words get the same kind of row with an empty identifier.
        for (const QString& z : a.value(QStringLiteral("INDEX_WORT")))
            if (!z.trimmed().isEmpty())
                ausfuehren(QStringLiteral("insert into dokumente_index (nummer_dokumente, bezeichner, wort) values (:N, '', :W)"),
                           {{QStringLiteral("N"), nummer}, {QStringLiteral("W"), z.trimmed().toUpper().left(250)}});
        if (!reindex) {
            // a link of the new file's name is replaced, not written through
            if (istVerweis(ziel))
                QFile::remove(ziel);
            // Set ahead of the write, so that the remains of a failed one are removed as well.
            geschrieben = true;
            // Writing before the commit means that a committed row has its file. If the commit
            // fails, the handler below deletes the file again.
            if (!mv::win::writeFileAtomically(ziel, inhalt))
                throw std::runtime_error("Das Dokument kann nicht in das Archiv kopiert werden.");
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The rollback also undoes anything GET_USER_NUMMER may have stored, so the cached numbers
        // are looked up afresh.
        m_benutzer.clear();
        // only what this filing wrote: its row went with the rollback
        if (geschrieben)
            QFile::remove(ziel);
        // Asked after the clean-up above, so that the next pass starts from the untouched
        // hand-over.
        if (gesperrt(e, idx.fileName()))
            return false;
        fehlgeschlagen({indexDatei, dokument}, QString::fromUtf8(e.what()));
        return false;
    }
    // Reached after the commit only, so a failed filing does not clear any markers.
    gruppeGeaendert(gruppe);
    return erledigt(indexDatei, dokument,
                    QStringLiteral("abgelegt ") + QString::number(nummer)
                        + (ziel.isEmpty() ? QString() : QStringLiteral(" ") + ziel));
}

bool TArchivdienst::reorganisieren(const QString& orderDatei)
{
    QString kopf, lesefehler;
    Abschnitte a;
    if (!lesenText(orderDatei, kopf, a, lesefehler)) {
        fehlgeschlagen({orderDatei}, lesefehler);
        return false;
    }
    const QString modus = wert(a, QStringLiteral("CLIPBOARD"), QStringLiteral("MODUS")).trimmed().toUpper();
    const int ziel = zahl(wert(a, QStringLiteral("ZIEL_DMS_GRUPPE_NR"), QStringLiteral("ZIEL_DMS_GRUPPE_NR")));
    QList<int> nummern;
    // The list may hold quoted numbers; entries that are not positive numbers are dropped. For
    // example "12","15",x,0 leaves 12 and 15.
    for (QString n : wert(a, QStringLiteral("QUELL_DOKUMENTEN_NR"), QStringLiteral("QUELL_DOKUMENTEN_NR_LISTE")).split(QLatin1Char(','))) {
        n.remove(QLatin1Char('"'));
        if (zahl(n, -1) > 0)
            nummern << zahl(n);
    }
    if (kopf != QStringLiteral("§#$_REORG_FILES")) {
        fehlgeschlagen({orderDatei}, QStringLiteral("kein Reorganisationsauftrag"));
        return false;
    }
    mv::db::Transaction& t = *m_t;
    // The target group comes first and the documents' former groups are added below;
    // gruppeGeaendert ignores a target of 0.
    QList<int> gruppen{ziel};
    try {
        // One transaction covers the whole list, so an error at one document undoes the changes to
        // those before it.
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        for (const int n : nummern) {
            // Read before the update, because a move overwrites the old group, whose markers have
            // to go as well.
            const QVariant alt = lesen(QStringLiteral("select dok_gruppe_nummer from dokumente where nummer = :N"),
                                       {{QStringLiteral("N"), n}});
            if (alt.isValid())
                gruppen << alt.toInt();
            QString sql;
            if (modus == QLatin1String("CB_MOVE"))
                sql = QStringLiteral("update dokumente set dok_gruppe_nummer = :G where nummer = :N");
            else if (modus == QLatin1String("CB_DELETE"))
                sql = QStringLiteral("update dokumente set geloescht = 'J', geloescht_am = current_timestamp where nummer = :N");
            else if (modus == QLatin1String("CB_UNDELETE"))
                sql = QStringLiteral("update dokumente set geloescht = 'N', geloescht_am = null where nummer = :N");
            else if (modus == QLatin1String("CB_COPY"))
                // a copy is a row of its own in the target group, on the same archive file
                sql = QStringLiteral(
                    "insert into dokumente (nummer, nummer_dok_typ, dok_nr_duplikat_check, dok_gruppe_nummer, vorgang_id, "
                    "dok_name, dok_extension, erstellt_von_user_nummer, dok_create_time, dok_zeit_wert, dok_size, "
                    "dok_sub_dir, arch_name, version_stamm_nummer, version_vorgaenger_nummer, version_zaehler, "
                    "version_info, version_aktuell, geloescht, sub_dokument, aenderungsindex) select gen_id("
                    "GEN_DOKUMENTE_KOPIE, 1), nummer_dok_typ, dok_nr_duplikat_check, :G, vorgang_id, dok_name, "
                    "dok_extension, erstellt_von_user_nummer, dok_create_time, dok_zeit_wert, dok_size, dok_sub_dir, "
                    "arch_name, version_stamm_nummer, version_vorgaenger_nummer, version_zaehler, version_info, "
                    "version_aktuell, geloescht, sub_dokument, aenderungsindex from dokumente where nummer = :N");
            if (sql.isEmpty())
                continue;
            QVariantMap werte{{QStringLiteral("N"), n}};
            // Only the move and copy statements contain :G; deleting and undeleting leave the
            // group as it is.
            if (sql.contains(QLatin1String(":G")))
                werte.insert(QStringLiteral("G"), ziel);
            ausfuehren(sql, werte);
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The rollback has undone the whole order, so it can stay in the inbox and run again in
        // full.
        if (gesperrt(e, QFileInfo(orderDatei).fileName()))
            return false;
        fehlgeschlagen({orderDatei}, QString::fromUtf8(e.what()));
        return false;
    }
    // The order is removed after the commit, so an interruption before that cannot lose it.
    QFile::remove(orderDatei);
    for (const int g : gruppen)
        gruppeGeaendert(g);
    log(QStringLiteral("reorganisiert ") + modus + QStringLiteral(" ") + QString::number(nummern.size()));
    return true;
}

void TArchivdienst::gruppeGeaendert(int gruppe)
{
    // 0 or less stands for no group, as with documents stored without one.
    if (gruppe > 0)
        m_geaendert.insert(gruppe);
}

void TArchivdienst::markerEntfernen()
{
    // Taken out and emptied in one step, ahead of the test for a marker folder, so the set does
    // not grow from pass to pass when none is configured.
    const QSet<int> gruppen = std::exchange(m_geaendert, {});
    if (gruppen.isEmpty() || m_e.Markerordner.isEmpty())
        return;
    const QDir m(m_e.Markerordner);
    for (const QString& f : m.entryList(QDir::Files)) {
        bool zahl = false;
        // A marker's name starts with its group: "123.7" belongs to group 123. The text before the
        // dot in "_7.DEL" is not a number, so sign-offs are left to abmeldungen().
        const int gruppe = f.section(QLatin1Char('.'), 0, 0).toInt(&zahl);
        if (zahl && gruppen.contains(gruppe))
            QFile::remove(m.filePath(f));
    }
}

void TArchivdienst::abmeldungen()
{
    if (m_e.Markerordner.isEmpty())
        return;
    const QDir m(m_e.Markerordner);
    // The wildcard used for listing also fits names such as "_ab.DEL"; the expression admits
    // digits alone.
    static const QRegularExpression abmeldung(QStringLiteral("^_(\\d+)\\.DEL$"));
    for (const QString& f : m.entryList({QStringLiteral("_*.DEL")}, QDir::Files)) {
        const QRegularExpressionMatch treffer = abmeldung.match(f);
        if (!treffer.hasMatch())
            continue;
        // The dot belongs to the pattern: client 7 removes "123.7" but leaves "123.17".
        const QString client = QLatin1Char('.') + treffer.captured(1);
        for (const QString& g : m.entryList({QStringLiteral("*") + client}, QDir::Files))
            QFile::remove(m.filePath(g));
        // The sign-off goes last, so an interrupted run finds it again and removes the remaining
        // markers.
        QFile::remove(m.filePath(f));
    }
}
