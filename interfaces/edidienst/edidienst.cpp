// The EDI service: outgoing EDIFACT and VDA files, incoming VDA call-offs.
#include "interfaces/edidienst/edidienst.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "core/data/transaktionswaechter.h"
#include "core/util/pfadpruefung.h"
#include "platform/db/error.h"
#include "interfaces/edidienst/edifactjson.h"
#include "interfaces/edidienst/vdasaetze.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/win1252.h"
#include "platform/win/inifile.h"
#include "platform/win/files.h"

using namespace edidienst;

namespace {

// a file name without folder parts
bool dateinameSicher(const QString& n)
{
    // The first character must be a letter or digit, which rules out an empty name and names such
    // as ".ini". The pattern alone would still accept "a..b", so two dots in a row are refused
    // separately. "4913_KUNDE_812.txt" passes; "a/b.txt" and "a b.txt" do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.-]*$"));
    return re.match(n).hasMatch() && !n.contains(QLatin1String(".."));
}

// a message that is stored already (logged by schonEingelesen)
struct TDoppelt {};

// Gives the eight-digit form that EDIFACT names with format code 102, for example "20240315". A
// null or invalid date gives an empty string, so the DTM segment is still written, with its middle
// component empty.
QString datum102(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// a date "yymmdd" of a call-off (the special values carry no date: null)
// a VDA date "yymmdd" of this century; invalid (the special dates among
// them) gives null
QVariant vdaDatum(const QString& t)
{
    const QString s = t.trimmed();
    // Anything but six characters after trimming is no date, so an empty field ends here and the
    // digit loop below can index all six places without a further check.
    if (s.size() != 6)
        return QVariant();
    int z[6];
    // The digits are checked by hand because QString::toInt would also accept a sign, and "+1" is
    // no month.
    for (int i = 0; i < 6; ++i) {
        if (s.at(i) < QLatin1Char('0') || s.at(i) > QLatin1Char('9'))
            return QVariant();
        z[i] = s.at(i).unicode() - '0';
    }
    // "240315" gives 2024, 3, 15 and so a valid date at midnight. "444444" gives month 44 and
    // "000000" month 0; QDate rejects both, which is how the special values become null without a
    // list of them here.
    const QDate d(2000 + z[0] * 10 + z[1], z[2] * 10 + z[3], z[4] * 10 + z[5]);
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// the file written below a root (its folder made there, no link followed)
void schreibenWin1252(const QString& pfad, const QString& text, const QStringList& wurzeln)
{
    // Works in three steps: make the folder, look at what stands at the target, write. Each
    // failure is thrown as an exception with a readable text, which the callers store as the job's
    // log and show as its error.
    QString grund;
    if (!pfadpruefung::ordnerAnlegen(QFileInfo(pfad).absolutePath(), wurzeln, &grund))
        throw std::runtime_error(grund.toStdString());
    // a link in its place would be written through: refused, as anything
    // else that is not a plain file
    const QFileInfo ziel(pfad);
    // The link test comes first because exists() follows links: a link whose target is missing
    // reports false and would pass the second condition alone.
    if (ziel.isSymLink() || (ziel.exists() && !ziel.isFile()))
        throw std::runtime_error(("Zieldatei ist keine gewöhnliche Datei (Link?): " + pfad).toStdString());
    // QSaveFile writes to a temporary file and puts it in place at commit(). Whoever collects
    // files from the folder doesn't meet a half-written one, and an earlier file of that name
    // stays as it was if writing fails.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Datei nicht schreibbar: " + pfad).toStdString());
    // The result needs no test of its own: QSaveFile remembers a failed write, and commit() then
    // returns false.
    f.write(mv::text::toWin1252(text));
    if (!f.commit())
        throw std::runtime_error(("Datei nicht geschrieben: " + pfad).toStdString());
}

} // namespace

// Prepares the database and its transaction without connecting; Durchlauf() opens the connection.
// The object can therefore be built while the server is down. All statements of the service share
// this one transaction object, so a unit of work must be finished before the next begins.
TEdidienst::TEdidienst(TEdidienstEinstellungen e) : m_e(std::move(e)), m_db(std::make_unique<mv::db::Database>())
{
    // Without configured roots, the EDI folder below the base folder is the one place for files.
    // ausIni() always fills the list, so this default serves settings put together elsewhere.
    if (m_e.Wurzeln.isEmpty())
        m_e.Wurzeln << QDir(m_e.Basisordner).filePath(QStringLiteral("EDI"));
    // The roots pass through the same sauber() as the folders that ordner() later tests against
    // them, so that both sides are written alike.
    for (QString& w : m_e.Wurzeln)
        w = pfadpruefung::sauber(w, m_e.Basisordner);
    // ausIni() adds the password file's path even when none is configured. That empty entry is
    // dropped here, so eigeneDatei() has no empty path to compare with.
    m_e.EigeneDateien.removeAll(QString());
    m_db->setDatabaseName(m_e.Datenbank);
    // The connection's character set matches the Windows-1252 files the service reads and writes.
    // User and password are passed just when set, so that an empty value doesn't reach the
    // connection parameters.
    QStringList p{QStringLiteral("lc_ctype=WIN1252")};
    if (!m_e.Benutzer.isEmpty())
        p << QStringLiteral("user_name=") + m_e.Benutzer;
    if (!m_e.Passwort.isEmpty())
        p << QStringLiteral("password=") + m_e.Passwort;
    m_db->setParams(p);
    m_t = std::make_unique<mv::db::Transaction>();
    m_t->setDefaultDatabase(m_db.get());
    // With read_committed and rec_version, a statement sees the last committed state of a row and
    // doesn't wait for a writer. With nowait, a row locked by another program fails the statement
    // at once instead of holding up the whole pass.
    m_t->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

TEdidienst::~TEdidienst()
{
    // The cached queries hold raw pointers to the transaction and the database. They are deleted
    // in the destructor's body, while both members still exist; the transaction is dealt with
    // after them.
    qDeleteAll(m_anweisungen);
    transaktionZuruecknehmen(m_t.get());
}

// Builds the settings from the section [EDI_DIENST]. Order matters: the base folder must be known
// before the roots, because relative roots are resolved against it, and the database name before
// the list of own files.
TEdidienstEinstellungen TEdidienst::ausIni(const QString& IniDatei)
{
    const mv::win::IniFile i(mv::win::localPath(IniDatei));
    TEdidienstEinstellungen e;
    // Without a DB entry of its own, the service uses the database of the section [Haupt]. Both
    // missing gives an empty name.
    e.Datenbank = i.readString(QStringLiteral("EDI_DIENST"), QStringLiteral("DB"),
                               i.readString(QStringLiteral("Haupt"), QStringLiteral("Database"), QString()))
                      .trimmed();
    e.Benutzer = i.readString(QStringLiteral("EDI_DIENST"), QStringLiteral("USER"), QString()).trimmed();
    const QString datei =
        mv::win::localPath(i.readString(QStringLiteral("EDI_DIENST"), QStringLiteral("PASSWORT_DATEI"), QString()).trimmed());
    // a file others can read gives no password (the login then fails)
    if (!datei.isEmpty())
        pfadpruefung::passwortDateiLesen(datei, e.Passwort);
    const QString ordner = i.readString(QStringLiteral("EDI_DIENST"), QStringLiteral("ORDNER"), QString()).trimmed();
    // ORDNER sets the base folder; without it, the folder of the ini file takes its place.
    e.Basisordner = mv::win::localPath(ordner.isEmpty() ? QFileInfo(IniDatei).absolutePath() : ordner);
    // SkipEmptyParts drops just the parts of length zero, so the trimmed test inside the loop is
    // needed for blank ones: "EDI; ;Austausch" gives two roots.
    for (const QString& w : i.readString(QStringLiteral("EDI_DIENST"), QStringLiteral("WURZELN"), QString())
                                .split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!w.trimmed().isEmpty())
            e.Wurzeln << pfadpruefung::sauber(mv::win::localPath(w.trimmed(), e.Basisordner), e.Basisordner);
    // With ORDNER set, the configured folder itself becomes the root. Without it, the base is the
    // ini file's folder, and the root is narrowed to the EDI folder below it, so the ini file's
    // neighbours stay out of reach.
    if (e.Wurzeln.isEmpty())
        e.Wurzeln << (ordner.isEmpty() ? QDir(e.Basisordner).filePath(QStringLiteral("EDI")) : e.Basisordner);
    // These files are neither overwritten by an outgoing file nor moved away as an incoming one;
    // eigeneDatei() is asked before both.
    e.EigeneDateien << QFileInfo(IniDatei).absoluteFilePath() << datei;
    // the database file when it is one of this machine
    if (!e.Datenbank.contains(QLatin1Char(':')) || QFileInfo(e.Datenbank).isAbsolute())
        e.EigeneDateien << mv::win::localPath(e.Datenbank);
    return e;
}

// Lines live in memory, apart from the database, so what was logged during a piece of work stays
// even when its transaction is rolled back.
void TEdidienst::log(const QString& z)
{
    const QString zeile = Jetzt().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")) + z;
    Protokoll << zeile;
    // The list keeps the newest kProtokollZeilen lines: one line over the limit removes exactly
    // one from the front. The callback below still receives each line once, whatever the list has
    // dropped.
    if (Protokoll.size() > kProtokollZeilen)
        Protokoll.remove(0, Protokoll.size() - kProtokollZeilen);
    if (Protokollieren)
        Protokollieren(zeile);
}

// Keeps one query object per SQL text and reuses it. Values that change from call to call
// therefore belong in parameters; written into the text, each would leave another query in the
// map. The map owns the queries, and the returned reference stays good until the destructor.
mv::db::Query& TEdidienst::anweisung(const QString& sql, const QVariantMap& werte)
{
    // A reference to the map's own slot: an unknown text creates an empty slot, and assigning q
    // below stores the new query in it.
    mv::db::Query*& q = m_anweisungen[sql];
    if (!q) {
        q = new mv::db::Query;
        q->setDatabase(m_db.get());
        q->setTransaction(m_t.get());
        q->setSql(sql);
    }
    // Parameters missing from werte keep the value of the previous call with the same text, so
    // callers must pass all parameters of the statement.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    return *q;
}

// Reads the whole result into memory and closes the query before returning. A caller can therefore
// run the same statement again while looping over the rows, as the nested loops in vdaText() do
// with their cached queries.
QList<QVariantMap> TEdidienst::zeilen(const QString& sql, const QVariantMap& werte)
{
    mv::db::Query& q = anweisung(sql, werte);
    QList<QVariantMap> l;
    for (q.open(); !q.eof(); q.next()) {
        QVariantMap z;
        // Field names are stored in upper case, and lookups must be written that way. When a
        // select returns two columns of the same name, the later one replaces the earlier in the
        // map.
        for (int i = 0; i < q.fieldCount(); ++i)
            z.insert(q.field(i).fieldName().toUpper(), q.field(i).value());
        l << z;
    }
    q.close();
    return l;
}

// Runs within whatever transaction is current and doesn't commit. The caller holds a
// TransaktionsWaechter and calls festschreiben() once its whole group of statements has succeeded.
void TEdidienst::ausfuehren(const QString& sql, const QVariantMap& werte)
{
    anweisung(sql, werte).execSql();
}

// Reads in a short transaction of its own. The passes fetch their work list this way, so that the
// transaction is free again before each job or file starts its own.
QList<QVariantMap> TEdidienst::lesen(const QString& sql, const QVariantMap& werte)
{
    TransaktionsWaechter ta(m_t.get());
    const QList<QVariantMap> l = zeilen(sql, werte);
    ta.festschreiben();
    return l;
}

// Meant for statements with one column: the row is a map sorted by name, so with several columns
// the first by alphabet would be returned, not the first selected. No row gives an invalid
// QVariant, which toInt() turns into 0.
QVariant TEdidienst::wert(const QString& sql, const QVariantMap& werte)
{
    const auto z = zeilen(sql, werte);
    return z.isEmpty() || z.first().isEmpty() ? QVariant() : z.first().first();
}

// Finds the folder of a directory entry or partner. An empty result means refused, and Grund then
// holds the reason; callers must test for it before using the path.
QString TEdidienst::ordner(const QString& Verzeichnis, const QString& FtpName, QString& Grund) const
{
    const QString v = Verzeichnis.trimmed();
    QString pfad;
    if (v.isEmpty()) {
        // The FTP name becomes one folder name in the path, so separators and ".." are refused:
        // they would lead to another folder. For "KUNDE" the path is "EDI/KUNDE/Ausgang" below the
        // base folder.
        if (FtpName.trimmed().isEmpty() || FtpName.contains(QLatin1Char('/')) || FtpName.contains(QLatin1Char('\\'))
            || FtpName.contains(QLatin1String(".."))) {
            Grund = QStringLiteral("ungültiger FTP-Name für einen Ordner: ") + FtpName;
            return QString();
        }
        pfad = QDir(m_e.Basisordner).filePath(QStringLiteral("EDI/") + FtpName + QStringLiteral("/Ausgang"));
    } else {
        // a relative folder lies below the base folder: its names are
        // matched there (in any case, as written on Windows), never in the
        // service's working folder
        QString p = v;
        // Backslashes are turned first, because isRelativePath() and filePath() work with forward
        // slashes: "Daten\Aus" becomes "Daten/Aus" and is then placed below the base folder.
        p.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QDir::isRelativePath(p))
            p = QDir(m_e.Basisordner).filePath(p);
        pfad = pfadpruefung::sauber(mv::win::localPath(p), m_e.Basisordner);
    }
    // Both branches end in this test against the roots, so neither a configured folder nor one
    // built from an FTP name is returned without it.
    return pfadpruefung::ordnerUnterWurzel(pfad, m_e.Wurzeln, &Grund);
}

// Asks pfadpruefung::gleicheDatei() for each own file instead of comparing the strings, since one
// file can be written as different paths.
bool TEdidienst::eigeneDatei(const QString& Pfad) const
{
    return std::any_of(m_e.EigeneDateien.cbegin(), m_e.EigeneDateien.cend(),
                       [&Pfad](const QString& d) { return pfadpruefung::gleicheDatei(d, Pfad); });
}

// Turns a refused login into a message that names the user and the database, but not the password.
// An empty result means that the error was something else, so the caller can tell the two apart.
QString TEdidienst::Anmeldefehler(const std::exception& e) const
{
    // isc_login: "Your user name and password are not defined"
    const auto* db = dynamic_cast<const mv::db::Error*>(&e);
    // The cast gives null for exceptions that don't come from the database layer, so the code is
    // read just where there is one.
    if (!db || db->gdsCode() != 335544472L)
        return QString();
    return QStringLiteral("Anmeldung als %1 an der Datenbank %2 abgelehnt: Benutzername oder Kennwort falsch "
                          "([EDI_DIENST] USER und PASSWORT_DATEI prüfen).")
        .arg(m_e.Benutzer.isEmpty() ? QStringLiteral("(ohne Benutzer)") : m_e.Benutzer, m_e.Datenbank);
}

// Doubles the interval for each refused login, so that wrong credentials aren't tried at full
// pace. With an interval of 60 and three refusals the result is 480, as long as that lies below
// kLaengsteWartezeit.
int TEdidienst::Wartezeit(int Intervall, int AbgelehnteAnmeldungen)
{
    qint64 s = std::max(1, Intervall);
    // The loop ends as soon as the limit is reached, so a long row of refusals can't overflow s.
    // An interval of zero or less has become 1 above; doubling 0 would stay 0.
    for (int i = 0; i < AbgelehnteAnmeldungen && s < kLaengsteWartezeit; ++i)
        s *= 2;
    // The limit is raised to the interval itself when that is longer: a configured interval above
    // kLaengsteWartezeit is returned unchanged, not shortened.
    return int(std::min<qint64>(s, std::max(kLaengsteWartezeit, Intervall)));
}

// One pass over all directions; the result is the number of jobs and files done. A failed
// connection is thrown to the caller, and the next pass tries to open again because connected() is
// still false.
int TEdidienst::Durchlauf()
{
    if (!m_db->connected())
        m_db->open();
    // C++ doesn't fix the order in which the operands of + are evaluated, so none of these passes
    // may depend on another having run before it.
    return Ausgang_EDIFACT() + Ausgang_VDA() + Eingang_VDA4905() + Eingang_ORDERS();
}

// --- EDIFACT ---------------------------------------------------------------------------------

QString TEdidienst::edifact(const QVariantMap& Job, const QList<QVariantMap>& Zeilen)
{
    // A separator is one character: of a longer entry the first is taken, and an empty one gives
    // way to the usual EDIFACT character.
    const auto zeichen = [&Job](const char* n, const char* v) {
        const QString s = Job.value(QLatin1String(n)).toString();
        return s.isEmpty() ? QString::fromLatin1(v) : s.left(1);
    };
    const QString comp = zeichen("EDI_ZEICHEN_COMPOSIT", ":"), elem = zeichen("EDI_ZEICHEN_DATENELEMENT", "+"),
                  dez = zeichen("EDI_ZEICHEN_DEZIMAL", ","), rel = zeichen("EDI_ZEICHEN_RELEASE", "?"),
                  ende = zeichen("EDI_ZEICHEN_SEGMENTENDE", "'");
    const auto text = [&](const QVariant& v) {
        QString t = v.toString().simplified();
        QString r;
        for (const QChar c : t) {
            if (QString(c) == comp || QString(c) == elem || QString(c) == rel || QString(c) == ende)
                r += rel;
            r += c;
        }
        return r;
    };
    // Writes up to three decimals without trailing zeros and with the partner's decimal character:
    // 12.5 goes "12.500", "12.50", "12.5", then "12,5". For 100 the loop removes the three zeros
    // and the point and then stops, because no point is left; the zeros of the whole number stay.
    // Null gives "0".
    const auto zahl = [&](const QVariant& v) {
        QString s = QString::number(v.toDouble(), 'f', 3);
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        return s.replace(QLatin1Char('.'), dez);
    };
    QStringList seg;
    const auto s = [&](const QStringList& teile) { seg << teile.join(elem); };
    // Type 1200 is a despatch advice (DESADV), and the other type selected by Ausgang_EDIFACT(),
    // 1100, an order response (ORDRSP). This flag picks the segments and fields that differ
    // between them.
    const bool desadv = Job.value(QStringLiteral("TYP_NR")).toInt() == 1200;
    const QString job = Job.value(QStringLiteral("NUMMER")).toString();
    const QDateTime erstellt = Job.value(QStringLiteral("SY_ERSTELLT_AM")).toDateTime();
    // Each row repeats the document's head data, so the head segments are taken from the first
    // one. With no rows, value(0) gives an empty map instead of failing, and the head fields come
    // out empty.
    const QVariantMap k = Zeilen.value(0);
    // The job number serves as the message reference here and must return unchanged in UNT. The
    // same number is the interchange reference in UNB and UNZ.
    s({QStringLiteral("UNH"), job, QStringList{desadv ? QStringLiteral("DESADV") : QStringLiteral("ORDRSP"),
                                               QStringLiteral("D"), QStringLiteral("96A"), QStringLiteral("UN")}
                                       .join(comp)});
    if (desadv) {
        s({QStringLiteral("BGM"), QStringLiteral("351"), text(k.value(QStringLiteral("MV_LIEFSCHNR"))), QStringLiteral("9")});
        s({QStringLiteral("DTM"), QStringList{QStringLiteral("11"), datum102(k.value(QStringLiteral("MV_VERSANDDATUM"))),
                                              QStringLiteral("102")}
                                      .join(comp)});
    } else {
        s({QStringLiteral("BGM"), QStringLiteral("231"), text(k.value(QStringLiteral("MV_AUFTRAGNR"))), QStringLiteral("9")});
        s({QStringLiteral("DTM"),
           QStringList{QStringLiteral("137"), erstellt.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("102")}.join(comp)});
    }
    s({QStringLiteral("RFF"), QStringList{QStringLiteral("ON"), text(k.value(QStringLiteral("MV_BESTELLNR")))}.join(comp)});
    // Elements count by their position, so unused ones are kept as empty strings: after the
    // party's number, and between town and postal code, where the region would stand. Leaving one
    // out would shift all that follow.
    s({QStringLiteral("NAD"), QStringLiteral("BY"), text(k.value(QStringLiteral("MV_KND_LIEFERANT_NR"))), QString(),
       text(k.value(QStringLiteral("MV_KND_NAME"))), text(k.value(QStringLiteral("MV_KND_STRASSE"))),
       text(k.value(QStringLiteral("MV_KND_ORT"))), QString(), text(k.value(QStringLiteral("MV_KND_PLZ"))),
       text(k.value(QStringLiteral("MV_KND_LAND_ISO")))});
    s({QStringLiteral("NAD"), QStringLiteral("DP"), QString(), QString(), text(k.value(QStringLiteral("MV_LIEFAD_NAME"))),
       text(k.value(QStringLiteral("MV_LIEFAD_STRASSE"))), text(k.value(QStringLiteral("MV_LIEFAD_ORT"))), QString(),
       text(k.value(QStringLiteral("MV_LIEFAD_PLZ"))), text(k.value(QStringLiteral("MV_LIEFAD_LAND_ISO")))});
    for (const QVariantMap& z : Zeilen) {
        // LIN carries the customer's article number where there is one, otherwise our own. PIA
        // below gives our own number in either case, so the position can be found from both sides.
        const QString fremd = z.value(QStringLiteral("MV_POS_ARTIKELNR_FREMD")).toString();
        s({QStringLiteral("LIN"), z.value(QStringLiteral("LFD_NR")).toString(), QString(),
           QStringList{text(fremd.isEmpty() ? z.value(QStringLiteral("MV_POS_ARTIKELNR")) : fremd), QStringLiteral("IN")}
               .join(comp)});
        s({QStringLiteral("PIA"), QStringLiteral("1"),
           QStringList{text(z.value(QStringLiteral("MV_POS_ARTIKELNR"))), QStringLiteral("SA")}.join(comp)});
        // Qualifier 12 is the despatched quantity and 21 the ordered one; the field read must
        // change together with the qualifier.
        s({QStringLiteral("QTY"),
           QStringList{desadv ? QStringLiteral("12") : QStringLiteral("21"),
                       zahl(z.value(desadv ? QStringLiteral("MV_POS_LMENGE") : QStringLiteral("MV_POS_BMENGE"))),
                       text(z.value(QStringLiteral("MV_POS_MENG_EINH_TXT")))}
               .join(comp)});
        if (!desadv) {
            // A position without a date gets no DTM segment. The count in UNT follows by itself,
            // because it is taken from the list of segments.
            if (z.value(QStringLiteral("MV_POS_TERMIN")).isValid() && !z.value(QStringLiteral("MV_POS_TERMIN")).isNull())
                s({QStringLiteral("DTM"), QStringList{QStringLiteral("2"), datum102(z.value(QStringLiteral("MV_POS_TERMIN"))),
                                                      QStringLiteral("102")}
                                              .join(comp)});
            s({QStringLiteral("PRI"),
               QStringList{QStringLiteral("AAA"), zahl(z.value(QStringLiteral("MV_POS_EINZELPREIS")))}.join(comp)});
        } else {
            s({QStringLiteral("RFF"),
               QStringList{QStringLiteral("ON"), text(z.value(QStringLiteral("MV_POS_BESTELLNR")))}.join(comp)});
        }
    }
    if (!desadv) {
        s({QStringLiteral("UNS"), QStringLiteral("S")});
        s({QStringLiteral("MOA"), QStringList{QStringLiteral("79"), zahl(k.value(QStringLiteral("MV_NETTOSUMME")))}.join(comp)});
    }
    // UNT counts the segments from UNH up to and including itself, hence the + 1; the size is read
    // before UNT is added. An order response with one dated position has 6 head segments, 5 of the
    // position, UNS and MOA, together 13, so UNT says 14. New segments must go in before this
    // line; UNA and UNB don't count.
    s({QStringLiteral("UNT"), QString::number(seg.size() + 1), job});
    // UNA tells the receiver which separators follow, in fixed places; the blank is the reserved
    // one. The defaults give "UNA:+,? '". It stands directly before UNB, with no separator of its
    // own beyond its last character.
    const QString una = QStringLiteral("UNA") + comp + elem + dez + rel + QLatin1Char(' ') + ende;
    const QString unb = QStringList{QStringLiteral("UNB"), QStringLiteral("UNOC") + comp + QStringLiteral("3"),
                                    text(Job.value(QStringLiteral("EIGENER_NAME"))), text(Job.value(QStringLiteral("EDI_NAME"))),
                                    erstellt.toString(QStringLiteral("yyMMdd")) + comp + erstellt.toString(QStringLiteral("hhmm")),
                                    job}
                            .join(elem);
    // The 1 is the number of messages in the interchange, and the job number must equal the
    // reference that ends UNB.
    const QString unz = QStringList{QStringLiteral("UNZ"), QStringLiteral("1"), job}.join(elem);
    return una + unb + ende + seg.join(ende) + ende + unz + ende;
}

// Takes the jobs in status 1150 and leaves each at 1590 (written) or 1299 (failed). Each job has a
// transaction of its own, so a failing one doesn't undo those before it or stop those after it.
int TEdidienst::Ausgang_EDIFACT()
{
    // The partner is joined with an outer join, so a job without one is still selected and ends
    // with a result instead of waiting unseen. VERZEICHNIS stays null without a matching directory
    // entry of type 'A'; ordner() then builds the path from the job's FTP name.
    const auto jobs = lesen(QStringLiteral(
        "select j.*, p.EDI_NAME, p.PARTNER_NUMMER, (select first(1) es.FTP_NAME from EDI_STAMM es where es.NUMMER > 0 order "
        "by es.NUMMER) as EIGENER_NAME, (select first(1) d.VERZEICHNIS from EDI_VDA_ODETTE_DIR d where d.KUNDENNR = "
        "cast(p.PARTNER_NUMMER as varchar(5)) and d.TYP = 'A' and d.TYP_NR = j.TYP_NR and d.SY_GELOESCHT = 'N' order by "
        "d.NUMMER) as VERZEICHNIS from EDI_TRANSFER_OUT j left outer join EDI_PARTNER p on (p.NUMMER = "
        "j.EDI_PARTNER_NUMMER) where j.STATUS_NR = 1150 and j.SY_GELOESCHT = 'N' and j.TYP_NR in (1100, 1200) order by "
        "j.NUMMER"));
    int getan = 0;
    for (const QVariantMap& job : jobs) {
        const int nr = job.value(QStringLiteral("NUMMER")).toInt();
        const bool desadv = job.value(QStringLiteral("TYP_NR")).toInt() == 1200;
        QString datei = job.value(QStringLiteral("FTP_FILE_NAME")).toString().trimmed();
        try {
            TransaktionsWaechter ta(m_t.get());
            if (!dateinameSicher(datei))
                throw std::runtime_error(("ungültiger Dateiname: " + datei).toStdString());
            // The order by LFD_NR decides the sequence of the LIN segments and also which row
            // supplies the head data.
            const auto rows = zeilen(QStringLiteral("select * from %1 where NUMMER_EDI_OUT = :n order by LFD_NR")
                                         .arg(desadv ? QStringLiteral("EDI_OUT_LIEFERAVIS") : QStringLiteral("EDI_OUT_AUFTRAG")),
                                     {{QStringLiteral("n"), nr}});
            // The text is complete before the target is touched, so an error while building it
            // leaves no file behind.
            const QString text = edifact(job, rows);
            QString grund;
            const QString ziel = ordner(job.value(QStringLiteral("VERZEICHNIS")).toString(),
                                        job.value(QStringLiteral("FTP_NAME")).toString(), grund);
            if (ziel.isEmpty())
                throw std::runtime_error(grund.toStdString());
            const QString pfad = QDir(ziel).filePath(datei);
            if (eigeneDatei(pfad))
                throw std::runtime_error(("Datei des Dienstes, nicht überschrieben: " + pfad).toStdString());
            schreibenWin1252(pfad, text, m_e.Wurzeln);
            // Status 1590 is set after the file stands in its folder, so a job marked as written
            // has had its file written. The text is kept in DATEN_EDI as it was sent, together
            // with the path.
            ausfuehren(QStringLiteral("update EDI_TRANSFER_OUT set STATUS_NR = 1590, DATUM_AUSGANG = :t, DATEN_EDI = :d, "
                                      "EDI_LOG = :l where NUMMER = :n"),
                       {{QStringLiteral("t"), Jetzt()}, {QStringLiteral("d"), text},
                        {QStringLiteral("l"), QStringLiteral("Datei geschrieben: ") + pfad}, {QStringLiteral("n"), nr}});
            ta.festschreiben();
            log(QStringLiteral("Auftrag %1: %2").arg(nr).arg(pfad));
            ++getan;
        } catch (const std::exception& e) {
            // the job's work is rolled back; its error is kept on its own
            TransaktionsWaechter ta(m_t.get());
            // Leaving the try block has already destroyed its guard, which is why a new one can
            // begin here. Status 1299 also takes the job out of the selection for 1150: it isn't
            // tried again until someone resets the status.
            ausfuehren(QStringLiteral("update EDI_TRANSFER_OUT set STATUS_NR = 1299, EDI_LOG = :l where NUMMER = :n"),
                       {{QStringLiteral("l"), QString::fromUtf8(e.what())}, {QStringLiteral("n"), nr}});
            ta.festschreiben();
            log(QStringLiteral("FEHLER Auftrag %1: %2").arg(nr).arg(QString::fromUtf8(e.what())));
        }
    }
    return getan;
}

// --- VDA out -----------------------------------------------------------------------------------

QString TEdidienst::vdaText(const QString& Kopf, int Nummer)
{
    const bool rechnung = Kopf == QLatin1String("811");
    const QString basis = rechnung ? QStringLiteral("EDI_VDA_INVOIC_") : QStringLiteral("EDI_VDA_DESADV_");
    QStringList saetze;
    // Table and parent column are put together from the record types: kinder("712", "711", 5)
    // reads EDI_VDA_DESADV_712 where NUMMER_711 = 5. The number stays a parameter, so each level
    // uses one cached query.
    const auto kinder = [&](const QString& art, const QString& eltern, int nr) {
        return zeilen(QStringLiteral("select * from %1%2 where NUMMER_%3 = :n order by NUMMER").arg(basis, art, eltern),
                      {{QStringLiteral("n"), nr}});
    };
    const auto kopf = zeilen(QStringLiteral("select * from %1%2 where NUMMER = :n").arg(basis, Kopf), {{QStringLiteral("n"), Nummer}});
    // The exception ends up as the export's log text with status 1299, as Ausgang_VDA() catches
    // it.
    if (kopf.isEmpty())
        throw std::runtime_error("Kopfsatz fehlt");
    saetze << vdaSatz(Kopf, kopf.first());
    const QString a = rechnung ? QStringLiteral("81") : QStringLiteral("71");
    // The file holds no parent numbers: a record belongs to the last higher record above it. Each
    // child must therefore be written straight after its parent and before the parent's next
    // sibling, which the nested loops ensure.
    for (const QVariantMap& z2 : kinder(a + QLatin1Char('2'), Kopf, Nummer)) {
        saetze << vdaSatz(a + QLatin1Char('2'), z2);
        for (const QVariantMap& z3 : kinder(a + QLatin1Char('3'), a + QLatin1Char('2'), z2.value(QStringLiteral("NUMMER")).toInt())) {
            saetze << vdaSatz(a + QLatin1Char('3'), z3);
            for (const QVariantMap& z4 :
                 kinder(a + QLatin1Char('4'), a + QLatin1Char('3'), z3.value(QStringLiteral("NUMMER")).toInt())) {
                saetze << vdaSatz(a + QLatin1Char('4'), z4);
                // Record 715 exists in the delivery note alone; the invoice tree ends at 814.
                if (!rechnung)
                    for (const QVariantMap& z5 : kinder(QStringLiteral("715"), QStringLiteral("714"),
                                                        z4.value(QStringLiteral("NUMMER")).toInt()))
                        saetze << vdaSatz(QStringLiteral("715"), z5);
            }
        }
    }
    // The closing record hangs on the head, not on the last position, and must follow all of them.
    for (const QVariantMap& z9 : kinder(a + QLatin1Char('9'), Kopf, Nummer))
        saetze << vdaSatz(a + QLatin1Char('9'), z9);
    return saetze.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Like the EDIFACT pass in its statuses, but the transfer row doesn't exist beforehand: it is
// created here for each export, whether the file succeeds or not.
int TEdidienst::Ausgang_VDA()
{
    const auto exporte = lesen(QStringLiteral("select * from EDI_VDA_MV_EXPORT where STATUS_NR = 1150 and SY_GELOESCHT = "
                                              "'N' order by NUMMER"));
    int getan = 0;
    for (const QVariantMap& ex : exporte) {
        const int nr = ex.value(QStringLiteral("NUMMER")).toInt();
        const bool rechnung = ex.value(QStringLiteral("TYP_NR")).toInt() == 1300;
        const QString kopf = rechnung ? QStringLiteral("811") : QStringLiteral("711");
        // Two columns share this name. In the export row NUMMER_EDI_OUT holds the number of the
        // head record; in the head table it receives the number of the transfer, written further
        // down.
        const int kopfNr = ex.value(QStringLiteral("NUMMER_EDI_OUT")).toInt();
        const QString kopfTabelle = (rechnung ? QStringLiteral("EDI_VDA_INVOIC_") : QStringLiteral("EDI_VDA_DESADV_")) + kopf;
        QString log_;
        int status = 1590;
        // One transaction covers the whole export, even after an error: the try block just reads
        // from the database and writes the file, so there is nothing to roll back, and the error
        // is stored along with the rest.
        TransaktionsWaechter ta(m_t.get());
        // Drawn before the file is made, because the number is part of the file's name and keeps
        // the names of different exports apart.
        const int transfer = wert(QStringLiteral("select ID from SP_GEN_EDI_TRANSFER_OUT_ID")).toInt();
        QString text, datei, ftp;
        try {
            const auto eintrag = zeilen(
                QStringLiteral("select d.*, (select first(1) p.FTP_NAME from EDI_PARTNER p where p.PARTNER_KZ = 'K' and "
                               "cast(p.PARTNER_NUMMER as varchar(5)) = d.KUNDENNR and p.SY_GELOESCHT = 'N' order by "
                               "iif(p.EDI_FORMAT = 'VDA', 0, 1), p.NUMMER) as FTP_NAME from %1 k join EDI_VDA_ODETTE_DIR d "
                               "on (d.NUMMER = k.VDA_TYP_NR) where k.NUMMER = :n")
                    .arg(kopfTabelle),
                {{QStringLiteral("n"), kopfNr}});
            if (eintrag.isEmpty())
                throw std::runtime_error("kein Ausgangsverzeichnis (VDA / Odette) für den Kunden");
            // The join goes through the head's VDA_TYP_NR, so a head without a matching directory
            // entry gives no row and has failed above. Among several partners of the customer, the
            // sub-select prefers one with format 'VDA', then the lowest number.
            const QVariantMap& d = eintrag.first();
            ftp = d.value(QStringLiteral("FTP_NAME")).toString();
            // EDI_NUMMER "4913", FTP name "KUNDE", transfer 812 and extension "txt" give
            // "4913_KUNDE_812.txt". The parts come from tables, so the result goes through
            // dateinameSicher() as a whole; an empty extension leaves a name ending in a dot.
            datei = d.value(QStringLiteral("EDI_NUMMER")).toString().trimmed() + QLatin1Char('_') + ftp + QLatin1Char('_')
                + QString::number(transfer) + QLatin1Char('.') + d.value(QStringLiteral("EXTENSION")).toString().trimmed();
            if (!dateinameSicher(datei))
                throw std::runtime_error(("ungültiger Dateiname: " + datei).toStdString());
            text = vdaText(kopf, kopfNr);
            QString grund;
            const QString ziel = ordner(d.value(QStringLiteral("VERZEICHNIS")).toString(), ftp, grund);
            if (ziel.isEmpty())
                throw std::runtime_error(grund.toStdString());
            const QString pfad = QDir(ziel).filePath(datei);
            if (eigeneDatei(pfad))
                throw std::runtime_error(("Datei des Dienstes, nicht überschrieben: " + pfad).toStdString());
            schreibenWin1252(pfad, text, m_e.Wurzeln);
            log_ = QStringLiteral("Datei geschrieben: ") + pfad;
        } catch (const std::exception& e) {
            status = 1299;
            log_ = QString::fromUtf8(e.what());
        }
        // On failure the row holds what was known by then: text and file name may still be empty,
        // and the date stays null. The number drawn above is used either way, and the error can be
        // looked up under it.
        ausfuehren(QStringLiteral("insert into EDI_TRANSFER_OUT (NUMMER, TYP_NR, STATUS_NR, FTP_NAME, FTP_FILE_NAME, "
                                  "DATUM_AUSGANG, DATEN_EDI, EDI_LOG) values (:n, :typ, :s, :ftp, :datei, :t, :d, :l)"),
                   {{QStringLiteral("n"), transfer}, {QStringLiteral("typ"), ex.value(QStringLiteral("TYP_NR"))},
                    {QStringLiteral("s"), status}, {QStringLiteral("ftp"), ftp.left(100)},
                    {QStringLiteral("datei"), datei}, {QStringLiteral("t"), status == 1590 ? QVariant(Jetzt()) : QVariant()},
                    {QStringLiteral("d"), text}, {QStringLiteral("l"), log_}});
        ausfuehren(QStringLiteral("update %1 set NUMMER_EDI_OUT = :t where NUMMER = :n").arg(kopfTabelle),
                   {{QStringLiteral("t"), transfer}, {QStringLiteral("n"), kopfNr}});
        // The export and its transfer get the same status in one commit, so they can't disagree.
        // The new status also takes the export out of the next pass.
        ausfuehren(QStringLiteral("update EDI_VDA_MV_EXPORT set STATUS_NR = :s where NUMMER = :n"),
                   {{QStringLiteral("s"), status}, {QStringLiteral("n"), nr}});
        ta.festschreiben();
        log(QStringLiteral("%1VDA %2: %3").arg(status == 1590 ? QString() : QStringLiteral("FEHLER ")).arg(nr).arg(log_));
        if (status == 1590)
            ++getan;
    }
    return getan;
}

// --- VDA 4905 in --------------------------------------------------------------------------------

int TEdidienst::Eingang_VDA4905()
{
    // Selects the incoming folders ('E') for call-offs, by message number or by type. The FTP name
    // is found through the customer number in the same way as for outgoing files.
    const auto eintraege = lesen(QStringLiteral(
        "select d.*, (select first(1) p.FTP_NAME from EDI_PARTNER p where p.PARTNER_KZ = 'K' and cast(p.PARTNER_NUMMER "
        "as varchar(5)) = d.KUNDENNR and p.SY_GELOESCHT = 'N' order by iif(p.EDI_FORMAT = 'VDA', 0, 1), p.NUMMER) as "
        "FTP_NAME from EDI_VDA_ODETTE_DIR d where d.TYP = 'E' and d.SY_GELOESCHT = 'N' and (d.EDI_NUMMER = '4905' or "
        "d.TYP_NR = 1400) order by d.NUMMER"));
    // The walk through the folders is shared; this function contributes just the reading of one
    // file. Its result decides where the file goes: true to "erledigt", false to "Fehler".
    return dateienLesen(eintraege, [this](const QVariantMap& e, const QString& d, const QByteArray& i) {
        return vda4905Lesen(e, d, i);
    });
}

// Walks the folders of the entries, hands each matching file to Lesen and moves it afterwards. A
// problem with one entry or file is logged and the walk goes on; an exception thrown by Lesen
// isn't caught here, and leaves the file where it was.
int TEdidienst::dateienLesen(const QList<QVariantMap>& Eintraege,
                             const std::function<bool(const QVariantMap&, const QString&, const QByteArray&)>& Lesen)
{
    int getan = 0;
    for (const QVariantMap& e : Eintraege) {
        const int nr = e.value(QStringLiteral("NUMMER")).toInt();
        QString grund;
        const QString pfad = ordner(e.value(QStringLiteral("VERZEICHNIS")).toString(),
                                    e.value(QStringLiteral("FTP_NAME")).toString(), grund);
        if (pfad.isEmpty()) {
            log(QStringLiteral("FEHLER Verzeichniseintrag %1: Ordner nicht gelesen: %2").arg(nr).arg(grund));
            continue;
        }
        const QString endung = e.value(QStringLiteral("EXTENSION")).toString().trimmed();
        // An empty extension would match the files that have no suffix at all, so such an entry is
        // refused instead.
        if (endung.isEmpty()) {
            log(QStringLiteral("FEHLER Verzeichniseintrag %1: ohne Dateiendung, der Ordner %2 wird nicht gelesen")
                    .arg(nr)
                    .arg(pfad));
            continue;
        }
        const QDir dir(pfad);
        if (!dir.exists()) {
            // said once while it is missing, not at every pass
            if (!m_fehlendeOrdner.contains(pfad))
                log(QStringLiteral("FEHLER Verzeichniseintrag %1: der Ordner %2 fehlt, nichts gelesen").arg(nr).arg(pfad));
            m_fehlendeOrdner.insert(pfad);
            continue;
        }
        // Forgetting the folder once it is there again means that its next disappearance is logged
        // anew.
        m_fehlendeOrdner.remove(pfad);
        // the folder's entries as they stand, links and special files among them
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
            // suffix() is what follows the last dot, without the dot: "abruf.2024.TXT" gives "TXT"
            // and matches the entry "txt". An entry written as ".txt" matches nothing. The list
            // was taken before the loop, so moving files doesn't disturb it.
            if (f.suffix().compare(endung, Qt::CaseInsensitive) != 0)
                continue;
            const QString datei = dir.filePath(f.fileName());
            if (eigeneDatei(datei)) {
                log(QStringLiteral("FEHLER Verzeichniseintrag %1: %2 ist eine Datei des Dienstes, übergangen").arg(nr).arg(datei));
                continue;
            }
            QByteArray inhalt;
            bool ok = false;
            // A file that can't be read leaves ok false and is moved to "Fehler" like one with
            // wrong content, so it isn't tried again at each pass.
            if (pfadpruefung::dateiLesen(datei, m_e.Wurzeln, inhalt, &grund))
                ok = Lesen(e, datei, inhalt);
            else
                log(QStringLiteral("FEHLER %1 nicht gelesen: %2").arg(datei, grund));
            // the messages are committed; the file moves now (a crash in
            // between leaves it here, and the next pass finds its messages
            // stored). A link moves as a link, its target untouched.
            const QString ziel = dir.filePath(ok ? QStringLiteral("erledigt") : QStringLiteral("Fehler"));
            if (!pfadpruefung::ordnerAnlegen(ziel, m_e.Wurzeln, &grund)) {
                log(QStringLiteral("FEHLER %1 nicht verschoben: %2").arg(datei, grund));
                continue;
            }
            // QFile::rename() doesn't replace an existing file, so one of the same name from an
            // earlier delivery is removed first. The target folders lie below the one being read,
            // but the listing takes files of that level alone, so moved files aren't found again.
            QFile::remove(QDir(ziel).filePath(f.fileName()));
            QFile::rename(datei, QDir(ziel).filePath(f.fileName()));
            // Files whose message was a duplicate count as well, since their reader also returns
            // true.
            if (ok)
                ++getan;
        }
    }
    return getan;
}

// More than a question: it registers the message as well. For an unknown message it writes the key
// and returns false, so a second call with the same values returns true. It must run in the
// transaction that stores the message, so that a rollback removes the key too.
bool TEdidienst::schonEingelesen(int TypNr, const QString& Partner, const QString& BelegNr, const QString& Datum,
                                 int Transfer, const QString& Datei)
{
    return eingangPruefen(TypNr, Partner, BelegNr, Datum, TFunktion::Original, QString(), Transfer, Datei).Art
        == TEingang::Doppelt;
}

// Sorts the function code of a message into original, replacement or change; eingangPruefen()
// treats the three differently.
TEdidienst::TFunktion TEdidienst::nachrichtenFunktion(const QString& Code)
{
    const QString c = Code.trimmed();
    // 9 original, 7 duplicate, 31 copy, 43 additional transmission (or none):
    // the document itself
    if (c.isEmpty() || c == QLatin1String("9") || c == QLatin1String("7") || c == QLatin1String("31")
        || c == QLatin1String("43"))
        return TFunktion::Original;
    if (c == QLatin1String("5"))
        return TFunktion::Ersatz;
    // Any other code, an unknown one included, counts as a change. That is the cautious choice:
    // eingangPruefen() marks changes for checking unless they are duplicates, instead of taking
    // them as new documents.
    return TFunktion::Aenderung;
}

// the SQL code of a violated unique key
constexpr int kSchonVorhanden = -803;

// Returns the transfer number of the latest replacement of a document, or 0 when there is none. It
// looks at rows with a checksum, because originals are registered without one. Partner and
// document number are cut to the same lengths as on writing; otherwise long values would not be
// found.
int TEdidienst::ersatzDesBelegs(int TypNr, const QString& Partner, const QString& BelegNr)
{
    // the replacements and changes read of the document, the last first;
    // which of them replaced it its own message says
    const QList<QVariantMap> gelesen =
        zeilen(QStringLiteral("select e.NUMMER_EDI_IN, t.DATEN_EDI from EDI_NACHRICHT_EINGANG e join EDI_TRANSFER_IN t "
                              "on (t.NUMMER = e.NUMMER_EDI_IN) where e.TYP_NR = :typ and e.PARTNER = :partner and "
                              "e.BELEGNR = :beleg and e.INHALT_HASH is not null order by e.NUMMER desc"),
               {{QStringLiteral("typ"), TypNr},
                {QStringLiteral("partner"), Partner.left(20)},
                {QStringLiteral("beleg"), BelegNr.left(60)}});
    // The register doesn't tell a replacement from a change, so the stored message is parsed again
    // and the function code of its first message read. Changes are passed over until a replacement
    // turns up.
    for (const QVariantMap& z : gelesen) {
        try {
            const QList<edidienst::TEdiNachricht> n = edidienst::edifactLesen(z.value(QStringLiteral("DATEN_EDI")).toString());
            if (!n.isEmpty()
                && nachrichtenFunktion(edidienst::jsonWert(n.first().Baum, QStringLiteral("/BGM/3"))) == TFunktion::Ersatz)
                return z.value(QStringLiteral("NUMMER_EDI_IN")).toInt();
        } catch (const std::exception&) {
            // a stored text that is no interchange replaced nothing
        }
    }
    return 0;
}

// Decides how a message relates to those read before and enters it in the register. The key is
// type, partner, document number and date. Originals are recognised by that key alone,
// replacements and changes by the checksum of their content, since they may repeat the number of
// the document they concern.
TEdidienst::TEingang TEdidienst::eingangPruefen(int TypNr, const QString& Partner, const QString& BelegNr,
                                                const QString& Datum, TFunktion Funktion, const QString& Inhalt,
                                                int Transfer, const QString& Datei)
{
    // The cuts must match those in the other queries on this table. Two document numbers that
    // agree in their first 60 characters count as the same.
    const QVariantMap schluessel{{QStringLiteral("typ"), TypNr},
                                 {QStringLiteral("partner"), Partner.left(20)},
                                 {QStringLiteral("beleg"), BelegNr.left(60)},
                                 {QStringLiteral("datum"), Datum.left(20)}};
    // Empty content gives no checksum. That is right for originals, whose row is recognised by the
    // null; a replacement or change must come with its content, or its row would later be taken
    // for an original.
    const QString pruefsumme =
        Inhalt.isEmpty() ? QString()
                         : QString::fromLatin1(QCryptographicHash::hash(Inhalt.toUtf8(), QCryptographicHash::Sha1).toHex());
    // Logs the duplicate and returns the transfer under which the message was first stored, so
    // that the caller can refer to it.
    const auto doppelt = [&](const QVariant& vorher) {
        log(QStringLiteral("DOPPELT %1: Partner %2, Beleg %3 vom %4 ist bereits als Übertragung %5 eingelesen, nicht "
                           "erneut gespeichert")
                .arg(Datei, Partner, BelegNr, Datum.isEmpty() ? QStringLiteral("-") : Datum, vorher.toString()));
        return TEingang{TEingang::Doppelt, vorher.toInt()};
    };
    TEingang e;
    QVariantMap w = schluessel;
    w.insert(QStringLiteral("t"), Transfer);
    w.insert(QStringLiteral("datei"), QFileInfo(Datei).fileName().left(250));
    if (Funktion == TFunktion::Original) {
        // its key written at once: a message stored before is found by the
        // unique key (the failed statement alone is undone)
        try {
            // Inserting first and looking afterwards leaves the decision to the unique key: a
            // second program reading the same message can't slip in between a query and the
            // insert.
            ausfuehren(QStringLiteral("insert into EDI_NACHRICHT_EINGANG (NUMMER, TYP_NR, PARTNER, BELEGNR, BELEGDATUM, "
                                      "NUMMER_EDI_IN, DATEI_NAME) values (next value for GEN_EDI_NACHRICHT_EINGANG_ID, "
                                      ":typ, :partner, :beleg, :datum, :t, :datei)"),
                       w);
            // read after a replacement of its document (files go by name):
            // registered, and set aside by the caller
            if (const int ersatz = ersatzDesBelegs(TypNr, Partner, BelegNr); ersatz > 0)
                return TEingang{TEingang::NachErsatz, ersatz};
            return e;
        } catch (const mv::db::Error& f) {
            // Any other database error is no duplicate and goes on to the caller, who rolls the
            // file back.
            if (f.sqlCode() != kSchonVorhanden)
                throw;
        }
        const QList<QVariantMap> da =
            zeilen(QStringLiteral("select NUMMER_EDI_IN, INHALT_HASH from EDI_NACHRICHT_EINGANG where TYP_NR = :typ and "
                                  "PARTNER = :partner and BELEGNR = :beleg and BELEGDATUM = :datum"),
                   schluessel);
        // value(0) gives an empty map when no row is found, so vorher is then invalid and counts
        // as 0.
        const QVariant vorher = da.value(0).value(QStringLiteral("NUMMER_EDI_IN"));
        // a replacement of the same date holds the key: the original came after it
        if (!da.isEmpty() && !da.first().value(QStringLiteral("INHALT_HASH")).isNull()
            && ersatzDesBelegs(TypNr, Partner, BelegNr) == vorher.toInt()) {
            // The counterpart of NachErsatz above. A replacement with another date leaves the
            // original's key free, so the insert succeeds; one with the same date occupies it, and
            // the original lands here. It is reported as a duplicate, with a log line that tells
            // why.
            log(QStringLiteral("NACH ERSATZ %1: Partner %2, Beleg %3 vom %4 ist bereits durch Übertragung %5 ersetzt, das "
                               "Original wird nicht übernommen")
                    .arg(Datei, Partner, BelegNr, Datum.isEmpty() ? QStringLiteral("-") : Datum, vorher.toString()));
            return TEingang{TEingang::Doppelt, vorher.toInt()};
        }
        return doppelt(vorher);
    } else {
        // the last replacement or change read of that document, whatever its
        // date; the original when there is none (an original read after its
        // replacement stays out of the way)
        const auto letzte = zeilen(QStringLiteral("select first 1 NUMMER_EDI_IN, INHALT_HASH from EDI_NACHRICHT_EINGANG "
                                                  "where TYP_NR = :typ and PARTNER = :partner and BELEGNR = :beleg order "
                                                  "by case when INHALT_HASH is null then 0 else 1 end desc, NUMMER desc"),
                                   {{QStringLiteral("typ"), TypNr},
                                    {QStringLiteral("partner"), Partner.left(20)},
                                    {QStringLiteral("beleg"), BelegNr.left(60)}});
        // Rows with a checksum sort before the original, the newest of them first. Comparison is
        // with that last one alone: content A, then B, then A again makes the third message a new
        // replacement, because it differs from B.
        if (!letzte.isEmpty()) {
            const QVariant vorher = letzte.first().value(QStringLiteral("NUMMER_EDI_IN"));
            if (!pruefsumme.isEmpty() && letzte.first().value(QStringLiteral("INHALT_HASH")).toString() == pruefsumme)
                return doppelt(vorher);
            // Vorher names the transfer that is replaced or has to be compared. A replacement of a
            // document that was never read skips this block and keeps the initial state of e, so
            // it is treated like a first reading.
            e.Art = Funktion == TFunktion::Ersatz ? TEingang::Ersatz : TEingang::Pruefen;
            e.Vorher = vorher.toInt();
        } else if (Funktion == TFunktion::Aenderung) {
            // a change of an order never read: nothing to apply it to
            e.Art = TEingang::Pruefen;
        }
    }
    // The statement below draws a new NUMMER even when it updates an existing row. That row then
    // sorts as the latest of its document, on which the "NUMMER desc" in the queries above relies.
    w.insert(QStringLiteral("h"), pruefsumme.isEmpty() ? QVariant() : QVariant(pruefsumme));
    // a replacement of the same date takes the place of the earlier one in
    // the register, so that the original arriving again stays a duplicate
    ausfuehren(QStringLiteral("update or insert into EDI_NACHRICHT_EINGANG (NUMMER, TYP_NR, PARTNER, BELEGNR, BELEGDATUM, "
                              "NUMMER_EDI_IN, DATEI_NAME, INHALT_HASH) values (next value for "
                              "GEN_EDI_NACHRICHT_EINGANG_ID, :typ, :partner, :beleg, :datum, :t, :datei, :h) matching "
                              "(TYP_NR, PARTNER, BELEGNR, BELEGDATUM)"),
               w);
    return e;
}

// Reads one call-off file into the EDI_VDA_DELFOR tables, all in one transaction: either the whole
// file is stored or none of it. Returns true when the file is done, a duplicate included, and
// false when it failed and was kept with its error.
bool TEdidienst::vda4905Lesen(const QVariantMap& Eintrag, const QString& Datei, const QByteArray& Inhalt)
{
    const QString text = mv::text::fromWin1252(Inhalt);
    const QString kunde = Eintrag.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    TransaktionsWaechter ta(m_t.get());
    // Kept outside the try block because the error handler needs it too: after a rollback it
    // stores the failed transfer under the same number.
    const int transfer = wert(QStringLiteral("select ID from SP_GEN_EDI_TRANSFER_IN_ID")).toInt();
    try {
        // The transfer row comes first, since the rows of all records below carry its number. The
        // raw text is stored with it, so a file can be looked up later as it arrived.
        ausfuehren(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, EDI_TYP, STATUS_NR, FTP_NAME, DATEI_NAME, "
                                  "DATEN_EDI) values (:n, 1400, 'VDA', 500, :ftp, :datei, :d)"),
                   {{QStringLiteral("n"), transfer}, {QStringLiteral("ftp"), Eintrag.value(QStringLiteral("FTP_NAME"))},
                    {QStringLiteral("datei"), QFileInfo(Datei).fileName()}, {QStringLiteral("d"), text}});
        // The numbers of the last article head and schedule head read; records carry no parent
        // number, so each new row hangs on these. 0 means none yet. fld counts the schedule lines
        // within one article and starts again at each 512.
        int n511 = 0, n512 = 0, n513 = 0, fld = 0;
        QStringList texte;
        QHash<QString, int> flaggen;  // special dates of the transmission
        // The numbers of the article, schedule-head and schedule-line records
        // are drawn in one step per table for the whole file (counted first;
        // numbers a file leaves unused stay gaps); a block the table already
        // uses is left and the numbers come one by one.
        const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        QHash<QString, std::pair<qint64, qint64>> vorrat;  // next and last kept number by table
        // Here zeilen is the list of the file's lines and hides the member function of that name.
        // Single values are therefore read with wert() in this method.
        const auto saetze = [&zeilen](const char* art) {
            return qint64(std::count_if(zeilen.cbegin(), zeilen.cend(),
                                        [art](const QString& z) { return z.startsWith(QLatin1String(art)); }));
        };
        // at most five schedule lines a 513 record, eight a 514 record
        const std::pair<const char*, qint64> bloecke[] = {
            {"EDI_VDA_DELFOR_512", saetze("512")},
            {"EDI_VDA_DELFOR_513", saetze("513")},
            {"EDI_VDA_DELFOR_513_AR", 5 * saetze("513") + 8 * saetze("514")}};
        for (const auto& [tabelle, anzahl] : bloecke) {
            // A single record gains nothing from a block: neu() draws its number directly.
            if (anzahl < 2)
                continue;
            // the count as a parameter: one statement per table whatever the file's size
            const qint64 bis = wert(QStringLiteral("select gen_id(GEN_%1_ID, cast(:anzahl as bigint)) from RDB$DATABASE")
                                        .arg(QLatin1String(tabelle)),
                                    {{QStringLiteral("anzahl"), anzahl}})
                                   .toLongLong();
            // The generator returns the last number of the block. With 10 records 513 and 4
            // records 514, up to 50 + 32 = 82 lines are expected; if it returns 1082, the block is
            // 1001 to 1082, and hence the + 1. One used number in that range is enough to give up
            // the block.
            if (wert(QStringLiteral("select count(*) from %1 where NUMMER between :von and :bis").arg(QLatin1String(tabelle)),
                     {{QStringLiteral("von"), bis - anzahl + 1}, {QStringLiteral("bis"), bis}})
                    .toInt()
                == 0)
                vorrat.insert(QLatin1String(tabelle), {bis - anzahl + 1, bis});
        }
        // Hands out the next number of a block, or draws one from the generator when the table has
        // no block or it is used up. Tables without a block, such as EDI_VDA_DELFOR_511, can thus
        // be asked in the same way.
        const auto neu = [this, &vorrat](const char* tabelle) {
            const auto it = vorrat.find(QLatin1String(tabelle));
            if (it != vorrat.end() && it->first <= it->second)
                return int(it->first++);
            return wert(QStringLiteral("select ID from SP_GEN_%1_ID").arg(QLatin1String(tabelle))).toInt();
        };
        QHash<QString, QVariant> daten;  // the schedule dates repeat between articles
        // Writes the date and quantity pairs of a 513 or 514 record below the current schedule
        // head. n513 and n512 must be set before the call.
        const auto abrufe = [&](const QVariantMap& s, int anzahl) {
            for (int i = 1; i <= anzahl; ++i) {
                // An empty pair is skipped rather than ending the loop, and fld isn't raised for
                // it, so the stored lines are numbered without gaps.
                const QString d = s.value(QStringLiteral("ABRUF_%1_DATUM").arg(i)).toString();
                if (d.isEmpty())
                    continue;
                auto datum = daten.find(d);
                if (datum == daten.end())
                    datum = daten.insert(d, vdaDatum(d));
                const QVariant von = *datum;
                // The date is stored as text and as a real date, the latter as both start and end
                // of the period. For a special value the text remains and both real dates are
                // null.
                ausfuehren(QStringLiteral("insert into EDI_VDA_DELFOR_513_AR (NUMMER, NUMMER_513, NUMMER_EDI_IN, "
                                          "VDA_NUMMER_FLD, VDA_ABRUFMENGE, VDA_ABRUFDATUM, MV_ABRUFDATUM_VON, "
                                          "MV_ABRUFDATUM_BIS) values (:n, :n513, :t, :fld, :m, :d, :von, :von)"),
                           {{QStringLiteral("n"), neu("EDI_VDA_DELFOR_513_AR")}, {QStringLiteral("n513"), n513},
                            {QStringLiteral("t"), transfer}, {QStringLiteral("fld"), ++fld},
                            {QStringLiteral("m"), s.value(QStringLiteral("ABRUF_%1_MENGE").arg(i))},
                            {QStringLiteral("d"), d}, {QStringLiteral("von"), von}});
                // These values stand for immediate demand, backlog and no demand. For "444444" the
                // line is stored as usual, the article gets EDI_VDA_SOFORTABRUF = 'J', and the
                // column is noted in flaggen, so that the head and the transfer get the same mark
                // after the last record.
                for (const auto& [sonder, spalte] : {std::pair{"444444", "EDI_VDA_SOFORTABRUF"},
                                                     std::pair{"333333", "EDI_VDA_RUECKSTAND"},
                                                     std::pair{"222222", "EDI_VDA_KEIN_BEDARF"}})
                    if (d == QLatin1String(sonder)) {
                        flaggen.insert(QLatin1String(spalte), 1);
                        ausfuehren(QStringLiteral("update EDI_VDA_DELFOR_512 set %1 = 'J' where NUMMER = :n")
                                       .arg(QLatin1String(spalte)),
                                   {{QStringLiteral("n"), n512}});
                    }
            }
        };
        // Texts of several 518 records are gathered and stored as one row below the current
        // schedule head. It must be called before n513 changes to another article, or the texts
        // would hang on the wrong one.
        const auto texteSchreiben = [&] {
            if (texte.isEmpty() || n513 == 0)
                return;
            ausfuehren(QStringLiteral("insert into EDI_VDA_DELFOR_518 (NUMMER, NUMMER_513, NUMMER_EDI_IN, VDA_VERSION_518, "
                                      "MV_ANZAHL_TEXTE, MV_LIEFABRUFTEXT) values (:n, :n513, :t, 1, :a, :x)"),
                       {{QStringLiteral("n"), neu("EDI_VDA_DELFOR_518")}, {QStringLiteral("n513"), n513},
                        {QStringLiteral("t"), transfer}, {QStringLiteral("a"), int(texte.size())},
                        {QStringLiteral("x"), texte.join(QStringLiteral("\r\n"))}});
            texte.clear();
        };
        // the insert of an article record over the columns of its fields
        static const QString einfuegen512 = [] {
            // Built once, on the first file, and then the same text each time, so that anweisung()
            // finds its cached query. Columns and values are two lists matched by position: an
            // addition to one needs its partner in the other.
            QStringList spalten{QStringLiteral("NUMMER"), QStringLiteral("NUMMER_511"), QStringLiteral("NUMMER_EDI_IN"),
                                QStringLiteral("VDA_VERSION_512"), QStringLiteral("MV_KUNDENNR"),
                                QStringLiteral("MV_ARTIKELNR")};
            QStringList werte{QStringLiteral(":n"), QStringLiteral(":n511"), QStringLiteral(":t"), QStringLiteral(":v"),
                              QStringLiteral(":kunde"), QStringLiteral(":artikel")};
            for (const TVdaFeld& fe : vdaFelder(QStringLiteral("512"))) {
                spalten << QLatin1String(fe.Spalte);
                werte << QLatin1Char(':') + QLatin1String(fe.Spalte);
            }
            return QStringLiteral("insert into EDI_VDA_DELFOR_512 (%1) values (%2)")
                .arg(spalten.join(QStringLiteral(", ")), werte.join(QStringLiteral(", ")));
        }();
        for (const QString& zeile : zeilen) {
            // VDA records are 128 characters wide and their fields are found by position. Programs
            // often cut trailing blanks, so a short line is filled up again; a longer one is left
            // as it is.
            const QVariantMap s = vdaLesen(zeile.leftJustified(128, QLatin1Char(' ')));
            const QString art = s.value(QStringLiteral("SATZART")).toString();
            if (art == QLatin1String("511")) {
                // the transmission's number and date identify it for the customer
                if (schonEingelesen(1400, kunde, s.value(QStringLiteral("VDA_UEBERTRAGUNGSNR_NEU")).toString().trimmed(),
                                    s.value(QStringLiteral("VDA_UEBETRAGUNGSDATUM")).toString().trimmed(), transfer, Datei))
                    throw TDoppelt();
                // Reached for a new transmission only. The duplicate test comes before the first
                // row of the head, and leaves by an exception, so that the transfer row already
                // inserted is rolled back as well.
                n511 = neu("EDI_VDA_DELFOR_511");
                ausfuehren(QStringLiteral("insert into EDI_VDA_DELFOR_511 (NUMMER, NUMMER_EDI_IN, STATUS_NR, "
                                          "VDA_VERSION_511, VDA_KUNDENNR, VDA_LIEFERANTENNR, VDA_UEBERTRAGUNGSNR_ALT, "
                                          "VDA_UEBERTRAGUNGSNR_NEU, VDA_UEBETRAGUNGSDATUM, MV_UEBETRAGUNGSDATUM, "
                                          "VDA_DATUMNULLSTELLUNG, MV_DATUMNULLSTELLUNG) values (:n, :t, 500, :v, :k, :l, "
                                          ":a, :u, :d, :md, :dn, :mdn)"),
                           {{QStringLiteral("n"), n511}, {QStringLiteral("t"), transfer},
                            {QStringLiteral("v"), s.value(QStringLiteral("VERSION"))},
                            {QStringLiteral("k"), s.value(QStringLiteral("VDA_KUNDENNR"))},
                            {QStringLiteral("l"), s.value(QStringLiteral("VDA_LIEFERANTENNR"))},
                            {QStringLiteral("a"), s.value(QStringLiteral("VDA_UEBERTRAGUNGSNR_ALT"))},
                            {QStringLiteral("u"), s.value(QStringLiteral("VDA_UEBERTRAGUNGSNR_NEU"))},
                            {QStringLiteral("d"), s.value(QStringLiteral("VDA_UEBETRAGUNGSDATUM"))},
                            {QStringLiteral("md"), vdaDatum(s.value(QStringLiteral("VDA_UEBETRAGUNGSDATUM")).toString())},
                            {QStringLiteral("dn"), s.value(QStringLiteral("VDA_DATUMNULLSTELLUNG"))},
                            {QStringLiteral("mdn"), vdaDatum(s.value(QStringLiteral("VDA_DATUMNULLSTELLUNG")).toString())}});
            } else if (art == QLatin1String("512")) {
                // The texts belong to the article before this one, so they are written before n513
                // is cleared.
                texteSchreiben();
                n512 = neu("EDI_VDA_DELFOR_512");
                // Cleared so that a 514 record ahead of the new article's own 513 is refused,
                // instead of adding its lines to the previous article.
                n513 = 0;
                fld = 0;
                const QString sachKunde = s.value(QStringLiteral("VDA_SACHNR_KUNDE")).toString();
                // A match on the customer's own part number wins; otherwise our article number is
                // compared with the supplier number in the record or, if that is empty, with the
                // customer's number. Without a match the article stays null and the record is
                // stored all the same.
                const QVariant artikel = wert(
                    QStringLiteral("select first(1) a.ARTIKELNR from ARTIKEL a where (a.ARTIKELNR_FREMD = :k and "
                                   "a.KUNDENNR = :kunde) or a.ARTIKELNR = :l order by iif(a.ARTIKELNR_FREMD = :k, 0, 1)"),
                    {{QStringLiteral("k"), sachKunde}, {QStringLiteral("kunde"), kunde},
                     {QStringLiteral("l"), s.value(QStringLiteral("VDA_SACHNR_LIEFERANT")).toString().isEmpty()
                                              ? sachKunde
                                              : s.value(QStringLiteral("VDA_SACHNR_LIEFERANT"))}});
                QVariantMap w{{QStringLiteral("n"), n512}, {QStringLiteral("n511"), n511}, {QStringLiteral("t"), transfer},
                              {QStringLiteral("v"), s.value(QStringLiteral("VERSION"))}, {QStringLiteral("kunde"), kunde},
                              {QStringLiteral("artikel"), artikel}};
                // The parameters carry the column names, as in einfuegen512. Both go through the
                // same field list, so a field added there reaches the statement and its values
                // together.
                for (const TVdaFeld& fe : vdaFelder(art))
                    w.insert(QLatin1String(fe.Spalte), s.value(QLatin1String(fe.Spalte)));
                ausfuehren(einfuegen512, w);
            } else if (art == QLatin1String("513")) {
                // The number must be set before abrufe(), because the schedule lines of this
                // record are stored below it.
                n513 = neu("EDI_VDA_DELFOR_513");
                ausfuehren(QStringLiteral("insert into EDI_VDA_DELFOR_513 (NUMMER, NUMMER_512, NUMMER_EDI_IN, "
                                          "VDA_ERFDATLETZTEING, MV_ERFDATLETZTEING, VDA_LIEFNRLETZTEING, "
                                          "VDA_LIEFDATLETZTEING, MV_LIEFDATLETZTEING, VDA_MENGELETZTEING, VDA_EINGFORTZAHL) "
                                          "values (:n, :n512, :t, :e, :me, :l, :ld, :mld, :m, :z)"),
                           {{QStringLiteral("n"), n513}, {QStringLiteral("n512"), n512}, {QStringLiteral("t"), transfer},
                            {QStringLiteral("e"), s.value(QStringLiteral("VDA_ERFDATLETZTEING"))},
                            {QStringLiteral("me"), vdaDatum(s.value(QStringLiteral("VDA_ERFDATLETZTEING")).toString())},
                            {QStringLiteral("l"), s.value(QStringLiteral("VDA_LIEFNRLETZTEING"))},
                            {QStringLiteral("ld"), s.value(QStringLiteral("VDA_LIEFDATLETZTEING"))},
                            {QStringLiteral("mld"), vdaDatum(s.value(QStringLiteral("VDA_LIEFDATLETZTEING")).toString())},
                            {QStringLiteral("m"), s.value(QStringLiteral("VDA_MENGELETZTEING"))},
                            {QStringLiteral("z"), s.value(QStringLiteral("VDA_EINGFORTZAHL"))}});
                abrufe(s, 5);
            } else if (art == QLatin1String("514")) {
                // A 514 continues the schedule of a 513. Without one its lines would have no
                // parent, so the whole file is refused.
                if (n513 == 0)
                    throw std::runtime_error("Satz 514 ohne Satz 513");
                abrufe(s, 8);
            } else if (art == QLatin1String("517")) {
                ausfuehren(QStringLiteral("insert into EDI_VDA_DELFOR_517 (NUMMER, NUMMER_513, NUMMER_EDI_IN, "
                                          "VDA_SACHNRKDPACK, VDA_SACHNRLIEFPACK, VDA_FASSUNGSVERM) values (:n, :n513, :t, "
                                          ":k, :l, :f)"),
                           {{QStringLiteral("n"), neu("EDI_VDA_DELFOR_517")}, {QStringLiteral("n513"), n513},
                            {QStringLiteral("t"), transfer}, {QStringLiteral("k"), s.value(QStringLiteral("VDA_SACHNRKDPACK"))},
                            {QStringLiteral("l"), s.value(QStringLiteral("VDA_SACHNRLIEFPACK"))},
                            {QStringLiteral("f"), s.value(QStringLiteral("VDA_FASSUNGSVERM"))}});
            } else if (art == QLatin1String("518")) {
                // One record holds up to three texts; empty ones are left out and don't count in
                // MV_ANZAHL_TEXTE.
                for (int i = 1; i <= 3; ++i)
                    if (!s.value(QStringLiteral("TEXT_%1").arg(i)).toString().isEmpty())
                        texte << s.value(QStringLiteral("TEXT_%1").arg(i)).toString();
            } else if (art == QLatin1String("519")) {
                texteSchreiben();
                // The closing record has no table of its own: its fields update the head row
                // written for the 511. The list of columns is built from the field list, and is
                // the same for each file.
                QStringList setzen;
                QVariantMap w{{QStringLiteral("n"), n511}, {QStringLiteral("v"), s.value(QStringLiteral("VERSION"))}};
                for (const TVdaFeld& fe : vdaFelder(art)) {
                    setzen << QLatin1String(fe.Spalte) + QStringLiteral(" = :") + QLatin1String(fe.Spalte);
                    w.insert(QLatin1String(fe.Spalte), s.value(QLatin1String(fe.Spalte)));
                }
                ausfuehren(QStringLiteral("update EDI_VDA_DELFOR_511 set VDA_VERSION_519 = :v, %1 where NUMMER = :n")
                               .arg(setzen.join(QStringLiteral(", "))),
                           w);
            } else if (!art.trimmed().isEmpty()) {
                // An unknown type fails the whole file rather than being passed over, since data
                // could otherwise be lost unnoticed. Lines whose type is blank are tolerated.
                throw std::runtime_error(("unbekannte Satzart " + art).toStdString());
            }
        }
        // Covers a file that ends without a 519. After a 519 the list is already empty, and the
        // call does nothing.
        texteSchreiben();
        if (n511 == 0)
            throw std::runtime_error("kein Satz 511");
        // Each column appears once, however many lines carried the special date. The same column
        // exists in both tables, so one pattern serves for each: the name replaces %1 and the
        // transfer number selects the row.
        for (auto it = flaggen.cbegin(); it != flaggen.cend(); ++it)
            for (const QString& ziel : {QStringLiteral("EDI_VDA_DELFOR_511 set %1 = 'J' where NUMMER_EDI_IN = :t"),
                                        QStringLiteral("EDI_TRANSFER_IN set %1 = 'J' where NUMMER = :t")})
                ausfuehren(QStringLiteral("update ") + ziel.arg(it.key()), {{QStringLiteral("t"), transfer}});
        ausfuehren(QStringLiteral("update EDI_TRANSFER_IN set EDI_LOG = :l where NUMMER = :n"),
                   {{QStringLiteral("l"), QStringLiteral("VDA 4905 eingelesen: ") + QFileInfo(Datei).fileName()},
                    {QStringLiteral("n"), transfer}});
        // Committed before true is returned, so dateienLesen() moves the file after its data is
        // stored for good.
        ta.festschreiben();
        log(QStringLiteral("VDA 4905 %1: %2").arg(transfer).arg(Datei));
        return true;
    } catch (const TDoppelt&) {
        // stored before: the file is done, nothing of it is stored again
        ta.zuruecknehmen();
        // TDoppelt isn't derived from std::exception and so needs its own handler. Returning true
        // sends the file to "erledigt"; the log line written by the duplicate test remains.
        return true;
    } catch (const std::exception& e) {
        // the file's rows go; the transfer is kept with its error
        ta.zuruecknehmen();
        // The rollback also removed the key of the message from the register, so a corrected file
        // with the same transmission number can be read later. The failed transfer is inserted
        // anew with status 599, the raw text and the error.
        TransaktionsWaechter fehler(m_t.get());
        ausfuehren(QStringLiteral("insert into EDI_TRANSFER_IN (NUMMER, TYP_NR, EDI_TYP, STATUS_NR, FTP_NAME, DATEI_NAME, "
                                  "DATEN_EDI, EDI_LOG) values (:n, 1400, 'VDA', 599, :ftp, :datei, :d, :l)"),
                   {{QStringLiteral("n"), transfer}, {QStringLiteral("ftp"), Eintrag.value(QStringLiteral("FTP_NAME"))},
                    {QStringLiteral("datei"), QFileInfo(Datei).fileName()}, {QStringLiteral("d"), text},
                    {QStringLiteral("l"), QString::fromUtf8(e.what())}});
        fehler.festschreiben();
        log(QStringLiteral("FEHLER VDA 4905 %1: %2").arg(Datei, QString::fromUtf8(e.what())));
        // Sends the file to "Fehler". If storing the error fails too, that exception leaves this
        // method instead, and the file stays in its folder for the next pass.
        return false;
    }
}
