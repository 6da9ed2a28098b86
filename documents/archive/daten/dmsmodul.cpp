// The archive module's settings, its connection on demand and its folders.
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/archivnummer.h"
#include "core/data/datenzugriff.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"
#include "platform/win/keychain/keychain.h"
#include "platform/win/lokaldaten.h"
#include "platform/win/shell.h"

// Sets up the archive module and takes it down again, reads its settings and shares one database
// connection among its routines. The constructor creates transactions and two timers but opens no
// database; the first _Verbinden(true) reads the settings and connects, later calls only raise a
// user count, and the last _Verbinden(false) commits and closes. Failures that no user action
// caused pass through stoerungMerken and wait there to be fetched. The folder helpers at the end
// work without the database. DM_DMS points to the instance from the start of its constructor to
// the end of its destructor.
TDM_DMS* DM_DMS = nullptr;

namespace {

// a failure no archive window shows: the program's log has it
void protokollieren(const TErgebnisBasis& Ergebnis)
{
    qWarning().noquote() << QStringLiteral("TDM_DMS:") << Ergebnis.Meldung();
}

// The function object is created on first use, so it can be set before any module instance exists.
std::function<bool(TDMSIndexDaten&)>& dmsIndexierung()
{
    static std::function<bool(TDMSIndexDaten&)> i;
    return i;
}

// the password of the archive database: from a file of the user's or of
// root's that no one else may read and only its owner may change (a
// workstation's file readable by the group of the program's users, 0640),
// else from the keyring; empty when neither has one. The first line is the
// password as written, blanks included; only its line end goes.
QString archivPasswort(const QString& datei, const QString& user, const QString& db)
{
    // A configured file decides alone: when it is refused or cannot be read, the answer is empty
    // and the keyring is not asked.
    if (!datei.trimmed().isEmpty()) {
        const QString pfad = mv::win::localPath(datei.trimmed());
        const QFileInfo info(pfad);
        // Group reading is left out of the mask on purpose of the 0640 case: 0640 and 0600 pass,
        // while 0644 and 0660 are refused.
        const auto offen = QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // The link test is needed because isFile() and permissions() of QFileInfo describe a
        // link's target, not the link itself.
        if (info.isSymLink() || !info.isFile() || (info.permissions() & offen))
            return QString();
        if (info.ownerId() != ::getuid() && info.ownerId() != 0)
            return QString();
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        QByteArray zeile = f.readLine(64 * 1024);
        // The line feed must go before the carriage return can be seen at the end: "abc \r\n"
        // becomes "abc ", with its blank kept.
        if (zeile.endsWith('\n'))
            zeile.chop(1);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        return QString::fromUtf8(zeile);
    }
    // The keyring entry is looked up by user and database, so without a user there is nothing to
    // ask for.
    if (user.trimmed().isEmpty())
        return QString();
    return mv::win::readStoredPassword(QStringLiteral("Moltrevo DMS"), user.trimmed() + QLatin1Char('@') + db.trimmed());
}

} // namespace

void TDM_DMS::_Indexierung_Setzen(std::function<bool(TDMSIndexDaten& Daten)> Indexierung)
{
    // An empty function takes the dialog away again; indexieren() then answers false unless the
    // instance has its own handler.
    dmsIndexierung() = std::move(Indexierung);
}

// There is room for one failure: a newer one replaces an older one that was not fetched, while a
// success or a stopped answer leaves it in place.
void TDM_DMS::stoerungMerken(const TErgebnis<>& Ergebnis)
{
    if (Ergebnis.ok() || Ergebnis.art() == TErgebnisBasis::Abgebrochen)
        return;
    if (m_fenster.isEmpty())
        protokollieren(Ergebnis);
    m_stoerung = Ergebnis;
}

TErgebnis<> TDM_DMS::_Stoerung_Abholen()
{
    return std::exchange(m_stoerung, TErgebnis<>());
}

bool TDM_DMS::indexieren(TDMSIndexDaten& Daten) const
{
    // The instance's own handler has the last word; when it answers false, the program-wide one is
    // not tried.
    if (Indexieren)
        return Indexieren(Daten);
    return dmsIndexierung() && dmsIndexierung()(Daten);
}

TDM_DMS::TDM_DMS(QObject* owner) : QObject(owner), m_db(std::make_unique<mv::db::Database>())
{
    setObjectName(QStringLiteral("DM_DMS"));
    DM_DMS = this;
    m_db->setObjectName(QStringLiteral("IB_DMS_DB"));
    m_trans = new mv::db::Transaction(this);
    m_trans->setObjectName(QStringLiteral("IBTrans_Temp"));
    m_trans->setParams(datenzugriff::rcParameter());
    m_trans->setDefaultDatabase(m_db.get());
    // Unlike its two siblings, this transaction gets no default database here, so one must be
    // assigned before it is used.
    m_transMv = new mv::db::Transaction(this);
    m_transMv->setObjectName(QStringLiteral("IBTrans_Temp_MV"));
    m_transMv->setParams(datenzugriff::rcParameter());
    m_transCheckIn = new mv::db::Transaction(this);
    m_transCheckIn->setObjectName(QStringLiteral("IBTransCheckIn"));
    m_transCheckIn->setParams(datenzugriff::rcParameter());
    m_transCheckIn->setDefaultDatabase(m_db.get());
    _OLE_DnD_Verzeichnis_Anlegen();
    const mv::win::IniFile i(ini());
    MarkerFolder = i.readString(QStringLiteral("DMS_DOKUMENT_ARCHIVIERT"), QStringLiteral("DIR"), QString());
    RefreshInterval =
        i.readInteger(QStringLiteral("DMS_DOKUMENT_ARCHIVIERT"), QStringLiteral("AUTO_REFRESH_CLIENT_INTERVALL"), 5000);
    Druck_ArchivKanal_Setzen(this);
    Timer_IncrementalRefresh = new QTimer(this);
    Timer_IncrementalRefresh->setObjectName(QStringLiteral("Timer_IncrementalRefresh"));
    Timer_IncrementalRefresh->setInterval(RefreshInterval);
    // The timer rests while the refresh runs, so a slow run cannot be entered a second time from a
    // nested event loop, and the interval counts from the end of the work.
    connect(Timer_IncrementalRefresh, &QTimer::timeout, this, [this] {
        Timer_IncrementalRefresh->stop();
        mv::vcl::guarded([this] { _Incremental_Refresh(); });
        Timer_IncrementalRefresh->start();
    });
    // an interval of 0 never fires
    if (RefreshInterval > 0)
        Timer_IncrementalRefresh->start();
    Timer_AutoCheckIn = new QTimer(this);
    Timer_AutoCheckIn->setObjectName(QStringLiteral("Timer_AutoCheckIn"));
    // The first run comes 10 seconds after the start; the handler then sets 300000 ms, so later
    // runs follow five minutes after the end of the one before.
    Timer_AutoCheckIn->setInterval(10000);
    connect(Timer_AutoCheckIn, &QTimer::timeout, this, [this] {
        Timer_AutoCheckIn->stop();
        Timer_AutoCheckIn->setInterval(300000);
        mv::vcl::guarded([this] { _AutoCheckIn(); });
        Timer_AutoCheckIn->start();
    });
    Timer_AutoCheckIn->start();
}

TDM_DMS::~TDM_DMS()
{
    Timer_IncrementalRefresh->stop();
    Timer_AutoCheckIn->stop();
    // A client that never drew a number, or failed to get one, leaves no sign-off marker; testing
    // the fields instead of calling ClientId() avoids drawing one just to sign off.
    if (m_clientGezogen && m_clientId != -1) {
        try {
            _Abmeldemarke_Setzen(m_clientId);
        } catch (const std::exception&) {
            // the program ends: a marker that cannot be written is left to the service's clean-up
        }
    }
    _AutoCheckIn_Verbinden(false);
    // The channel is cleared only while it still points here, so one installed by someone else
    // later stays.
    if (Druck_ArchivKanal() == this)
        Druck_ArchivKanal_Setzen(nullptr);
    ZwischenablageModus = 0;
    // Forces the next call to be the last user's: with three users still counted, the count goes
    // from 1 to 0 and the connection is closed all the same.
    m_nutzer = 1;
    // the program ends: what the last disconnect could not do is logged
    if (const TErgebnis<> ende = _Verbinden(false); !ende)
        protokollieren(ende);
    if (DM_DMS == this)
        DM_DMS = nullptr;
}

QString TDM_DMS::ini() const
{
    return mv::win::localPath(IniDatei.isEmpty() ? Ini_Datei : IniDatei);
}

// Answers -1 when no number could be drawn; callers must treat that as "no client number".
int TDM_DMS::ClientId()
{
    if (!m_clientGezogen) {
        // Set before the draw, so a failed attempt is not repeated and the client stays at -1 for
        // the rest of the run.
        m_clientGezogen = true;
        // without a number the client leaves no markers (told once)
        const TErgebnis<int> n = neueNummer();
        stoerungMerken(n);
        m_clientId = n.wertOder(-1);
    }
    return m_clientId;
}

TErgebnis<int> TDM_DMS::neueNummer()
{
    return archivnummer::naechste(NeueNummer);
}

// Overwrites CheckOutFolder with the bare ini value on every call; a caller that needs the user's
// own folder has to append Anmeldename afterwards, as both connecting routines do.
void TDM_DMS::_DMS_Einstellungen_Lesen()
{
    const mv::win::IniFile i(ini());
    DatabaseName = i.readString(QStringLiteral("DMS_DATENBANK"), QStringLiteral("DB"), QString());
    DatabaseUser = i.readString(QStringLiteral("DMS_DATENBANK"), QStringLiteral("USER"), QString());
    PasswordFile = i.readString(QStringLiteral("DMS_DATENBANK"), QStringLiteral("PASSWORT_DATEI"), QString());
    ArchiveFolder = i.readString(QStringLiteral("DMS_DOKUMENTEN_ARCHIV"), QStringLiteral("DIR"), QString());
    InboxFolder = i.readString(QStringLiteral("DMS_DOKUMENTENEINGANG"), QStringLiteral("DIR_USER"), QString());
    // A missing entry counts as "J", that is maintenance, so without this setting no connection is
    // opened. Case and outer blanks do not matter: " j " is read as "J".
    MaintenanceState =
        i.readString(QStringLiteral("DMS_WARTUNG"), QStringLiteral("STATUS"), QStringLiteral("J")).trimmed().toUpper();
    CheckOutFolder = i.readString(QStringLiteral("DMS_CHECKIN_CHECKOUT"), QStringLiteral("DIR"), QString());
    DrawingArchiveFolder = i.readString(QStringLiteral("DMS_ZEICHNUNGSARCHIV"), QStringLiteral("DIR"), QString());
}

// Relies on the settings having been read before. The parameters are set even under maintenance;
// only the answer tells the caller not to open.
bool TDM_DMS::verbindungEinrichten(mv::db::Database& Db)
{
    Db.setDatabaseName(DatabaseName);
    QStringList params{QStringLiteral("lc_ctype=WIN1252")};
    if (!DatabaseUser.trimmed().isEmpty())
        params << QStringLiteral("user_name=") + DatabaseUser.trimmed();
    const QString passwort = archivPasswort(PasswordFile, DatabaseUser, DatabaseName);
    if (!passwort.isEmpty())
        params << QStringLiteral("password=") + passwort;
    Db.setParams(params);
    return MaintenanceState != QLatin1String("J");
}

// Every call with true needs one with false, even when it failed, because the count rises before
// anything can go wrong; TDMSVerbindung keeps this pairing for a routine.
TErgebnis<> TDM_DMS::_Verbinden(bool On)
{
    if (!On) {
        // An extra disconnect is harmless to the count, which never drops below zero.
        if (m_nutzer > 0)
            --m_nutzer;
        TErgebnis<> ende;
        if (m_nutzer == 0 && m_db->connected()) {
            // what a routine left open is its own: committed with the
            // connection's end, rolled back and answered when it cannot be
            try {
                // Has to happen while the connection is still open; on failure the rollback takes
                // its place and the close follows either way.
                transaktionFestschreiben(m_trans);
            } catch (const std::exception& e) {
                ende = fehlerErgebnis(QStringLiteral("Beim Trennen der DMS-Datenbank konnte die offene Transaktion "
                                                     "nicht festgeschrieben werden."),
                                      e);
                transaktionZuruecknehmen(m_trans);
            }
            m_db->close();
            ArchiveConnected = false;
        }
        return ende;
    }
    // No second attempt is made while the count is above zero. If the first user fails, a nested
    // one raises the count to 2 and gets Abgebrochen; only after both have disconnected does the
    // next call try to open again.
    if (m_nutzer++ > 0)
        return ArchiveConnected && m_db->connected() ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
    _DMS_Einstellungen_Lesen();
    if (!CheckOutFolder.trimmed().isEmpty()) {
        // With the folder "/srv/co" and the login "anna" this gives "/srv/co/anna", created here
        // if it is missing.
        CheckOutFolder = QDir(mv::win::localPath(CheckOutFolder)).filePath(Anmeldename);
        QDir().mkpath(CheckOutFolder);
    }
    if (MaintenanceState == QLatin1String("J")) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Zur Zeit stehen Wartungsarbeiten am Dokumentenmanagementsystem "
                                                     "an. Bitte versuchen Sie es zu einem späteren Zeitpunkt noch "
                                                     "einmal."));
    }
    // The answer can be ignored, since maintenance has already been ruled out above.
    verbindungEinrichten(*m_db);
    try {
        m_db->open();
        ArchiveConnected = true;
        return {};
    } catch (const std::exception& e) {
        ArchiveConnected = false;
        return TErgebnis<>::Fehler(QStringLiteral("Auf die DMS-Datenbank kann nicht zugegriffen werden:\r\n")
                                       + datenzugriff::fehlerText(e),
                                   datenzugriff::fehlerText(e));
    }
}

QString TDM_DMS::_Get_Scan_Ablage_Verzeichnis()
{
    return mv::win::IniFile(ini()).readString(QStringLiteral("SCAN_APP_EINSTELLUNGEN"), QStringLiteral("DIR_SCAN_ABLAGE"),
                                              QString());
}

TErgebnis<> TDM_DMS::_Recherche_Export_Starten()
{
    // the search and export program of the installation ([DMS_RECHERCHE] PROGRAMM), started without a shell
    const QString programm =
        mv::win::localPath(mv::win::IniFile(ini())
                               .readString(QStringLiteral("DMS_RECHERCHE"), QStringLiteral("PROGRAMM"), QString())
                               .trimmed());
    // The tests run from left to right, so a start is attempted only for an existing file, with
    // its own folder as working directory. An answer of 32 or less counts as a failed start.
    if (programm.isEmpty() || !QFileInfo(programm).isFile()
        || mv::win::startProgram(programm, {}, QFileInfo(programm).absolutePath()) <= 32)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die DMS-Anwendung \"Recherche & Export\" kann nicht geöffnet werden: \r\n")
            + (programm.isEmpty() ? QStringLiteral("[DMS_RECHERCHE] PROGRAMM") : programm));
    return {};
}

bool TDM_DMS::_OLE_DnD_Verzeichnis_Anlegen()
{
    // Emptied first, so that a failure leaves no folder from an earlier call behind.
    DragDropFolder.clear();
    if (Anwender_Verzeichnis.trimmed().isEmpty())
        return false;
    const QString ordner = QDir(mv::win::localPath(Anwender_Verzeichnis)).filePath(QStringLiteral("OLE_DnD"));
    QDir().mkpath(ordner);
    if (QFileInfo(ordner).isDir())
        DragDropFolder = ordner;
    return !DragDropFolder.isEmpty();
}

QString TDM_DMS::_Get_DMS_Export_Verzeichnis()
{
    QString basis = mv::win::localPath(Anwender_Verzeichnis.trimmed());
    // Without a usable user folder the export goes to "User" below the program's folder. The path
    // is only put together and remembered here, not created.
    if (basis.isEmpty() || !QFileInfo(basis).isDir())
        basis = QDir(Programm_Verzeichnis.isEmpty() ? QCoreApplication::applicationDirPath() : Programm_Verzeichnis)
                    .filePath(QStringLiteral("User"));
    PersonalExportFolder = QDir(basis).filePath(QStringLiteral("DMS_Export"));
    return PersonalExportFolder;
}

bool TDM_DMS::_Verzeichnis_Sicherstellen(const QString& Ordner)
{
    const QString pfad = mv::win::localPath(Ordner);
    return !pfad.trimmed().isEmpty() && (QFileInfo(pfad).isDir() || QDir().mkpath(pfad));
}

QString TDM_DMS::_Get_Lokales_Datenverzeichnis(const QString& Name)
{
    QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The first standard location is the writable one that has just proved empty, so the second is
    // taken; value(1) gives an empty string when there is none.
    if (basis.trimmed().isEmpty())
        basis = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation).value(1);
    if (Name.trimmed().isEmpty())
        return basis;
    // below the program's one local folder, never a second one in another case
    const QString ordner = mv::win::localDataFolder() + QStringLiteral("/MV_DMS/") + Name;
    QDir().mkpath(ordner);
    // When the subfolder cannot be made, the caller gets the general data folder instead, so the
    // answer need not end in Name.
    return QFileInfo(ordner).isDir() ? ordner : basis;
}

void TDM_DMS::_Verzeichnis_Merken(const QString& Ordner)
{
    QString neu = Ordner;
    // One closing separator goes, so "C:\Daten\" and "C:\Daten" count as the same folder; a lone
    // "/" becomes empty and is not remembered.
    if (neu.endsWith(QLatin1Char('\\')) || neu.endsWith(QLatin1Char('/')))
        neu.chop(1);
    if (neu.trimmed().isEmpty())
        return;
    for (qsizetype i = 0; i < RecentFolders.size(); ++i)
        if (RecentFolders[i].trimmed().toUpper() == neu.trimmed().toUpper()) {
            // The old entry goes and the new spelling moves to the top. The loop must end here,
            // because the removal shifts the following indexes.
            RecentFolders.removeAt(i);
            break;
        }
    RecentFolders.insert(0, neu);
    // Trimmed after the insertion: a full list of ten briefly holds eleven, and the oldest entry
    // drops out.
    while (RecentFolders.size() > 10)
        RecentFolders.removeLast();
}
