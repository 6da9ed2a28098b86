// Change markers and the refresh of open archive windows, and the automatic
// check-in of stale read check-outs on a connection of its own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "documents/archive/daten/dmsmodul.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

// Keeps open archive windows current by means of empty marker files and gives back stale read
// check-outs. A marker named after a group and this client stands for "up to date"; once it is
// gone, the refresh reads the group again and hands its rows to the registered windows that show
// it. The automatic check-in uses a database object of its own, opened and closed for each run,
// and turns to the main module's check-out list only after that connection is closed.
void TDM_DMS::_DokuArchiv_Anmelden(TDMSArchivBeobachter* Fenster, int Modus)
{
    if (!Fenster)
        return;
    // A window already in the list is not added twice, and a Modus other than 0 or 1 changes
    // nothing. The list holds bare pointers it does not own, so a window must unregister before it
    // is destroyed.
    if (Modus == 0 && !m_fenster.contains(Fenster))
        m_fenster << Fenster;
    else if (Modus == 1)
        m_fenster.removeAll(Fenster);
}

void TDM_DMS::_Refresh_Einstellungen_Lesen()
{
    const mv::win::IniFile i(ini());
    MarkerFolder = i.readString(QStringLiteral("DMS_DOKUMENT_ARCHIVIERT"), QStringLiteral("DIR"), QString());
    RefreshInterval =
        i.readInteger(QStringLiteral("DMS_DOKUMENT_ARCHIVIERT"), QStringLiteral("AUTO_REFRESH_CLIENT_INTERVALL"), 5000);
    // Stopped first, because setting the interval of a running QTimer would let it run on with the
    // new value.
    Timer_IncrementalRefresh->stop();
    Timer_IncrementalRefresh->setInterval(RefreshInterval);
}

// An empty answer means that markers are switched off for this client; each caller checks for it
// before touching a file.
QString TDM_DMS::markerDatei(const QString& Name)
{
    const QString ordner = mv::win::localPath(MarkerFolder.trimmed());
    // ClientId() is asked first, so the number is drawn even when no marker folder is set.
    if (ClientId() == -1 || ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return QString();
    return QDir(ordner).filePath(Name);
}

void TDM_DMS::_Aenderungsmarke_Setzen(int Gruppe)
{
    const QString datei = markerDatei(QString::number(Gruppe) + QLatin1Char('.') + QString::number(ClientId()));
    if (datei.isEmpty())
        return;
    // Opening is enough: the name carries the whole message, for example "12.7" for group 12 and
    // client 7, and the file stays empty.
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Die Änderungsmarke kann nicht geschrieben werden: " + datei).toStdString());
}

bool TDM_DMS::_Aenderungsmarke_Vorhanden(int Gruppe)
{
    const QString datei = markerDatei(QString::number(Gruppe) + QLatin1Char('.') + QString::number(ClientId()));
    // Without a usable marker folder every group counts as up to date, so the refresh finds
    // nothing to read.
    return datei.isEmpty() || QFileInfo::exists(datei);
}

void TDM_DMS::_Abmeldemarke_Setzen(int Client)
{
    const QString datei = markerDatei(QLatin1Char('_') + QString::number(Client) + QStringLiteral(".DEL"));
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Die Abmeldemarke kann nicht geschrieben werden: " + datei).toStdString());
}

void TDM_DMS::_Incremental_Refresh()
{
    QStringList geaendert;
    for (const TDMSArchivBeobachter* f : std::as_const(m_fenster))
        for (const QString& g : f->_Beobachtete_Gruppen())
            if (!geaendert.contains(g) && !_Aenderungsmarke_Vorhanden(g.toInt()))
                geaendert << g;
    if (geaendert.isEmpty())
        return;
    // Sorted as text, so "10" comes before "9"; the groups are reloaded in this order too.
    geaendert.sort();
    TDMSZeilen dokumente;
    QString nummern, namen;
    // One read serves all changed groups, for example "12,15", deleted documents included; the
    // rows are split by group further down.
    const TErgebnis<> gelesen =
        _Get_Dokumente_From_DMS_Gruppe(geaendert.join(QLatin1Char(',')), dokumente, nummern, namen, true);
    // The windows keep what they show. The markers are still missing, so the next tick tries the
    // same groups again.
    if (!gelesen) {
        stoerungMerken(gelesen);
        return;
    }
    // a window closed by a reload leaves the list: walk a copy
    const QList<TDMSArchivBeobachter*> fenster = m_fenster;
    for (TDMSArchivBeobachter* f : fenster) {
        // Only the pointer is compared here; a window that has left the list may no longer exist
        // and must not be called.
        if (!m_fenster.contains(f))
            continue;
        const QStringList gezeigt = f->_Beobachtete_Gruppen();
        for (const QString& g : std::as_const(geaendert))
            if (gezeigt.contains(g)) {
                TDMSZeilen der;
                for (const TDMSZeile& z : std::as_const(dokumente))
                    if (z.value(QStringLiteral("DOK_GRUPPE_NUMMER")).toInt() == g.toInt())
                        der << z;
                // Called with an empty list as well when the group has no documents left, so the
                // window learns of that too.
                f->_Gruppe_Nachladen(g.toInt(), der);
            }
    }
}

// Answers whether the connection is open afterwards. A connection already in the wanted state is
// left as it is, without reading the settings again.
bool TDM_DMS::_AutoCheckIn_Verbinden(bool On)
{
    if (On == (m_dbAutoCheckIn && m_dbAutoCheckIn->connected()))
        return On;
    if (m_dbAutoCheckIn && m_dbAutoCheckIn->connected())
        m_dbAutoCheckIn->close();
    if (!On)
        return false;
    if (!m_dbAutoCheckIn)
        m_dbAutoCheckIn = std::make_unique<mv::db::Database>();
    // Reading the settings puts the bare folder from the ini file back into CheckOutFolder, so the
    // user's subfolder has to be appended again; the deletion of copies is measured against it.
    _DMS_Einstellungen_Lesen();
    if (!CheckOutFolder.trimmed().isEmpty())
        CheckOutFolder = QDir(mv::win::localPath(CheckOutFolder)).filePath(Anmeldename);
    if (!verbindungEinrichten(*m_dbAutoCheckIn))
        return false;
    try {
        m_dbAutoCheckIn->open();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TDM_DMS::_AutoCheckIn()
{
    bool zurueck = false;
    struct Abbau {
        TDM_DMS& d;
        ~Abbau() { d._AutoCheckIn_Verbinden(false); }
    };
    {
        if (!_AutoCheckIn_Verbinden(true))
            return;
        // Declared before the transaction and the query, so it is destroyed after them: the
        // connection closes last, also when an exception leaves the block.
        Abbau abbau{*this};
        mv::db::Transaction t;
        t.setObjectName(QStringLiteral("IBTransAutoCheckIn"));
        t.setParams(rcParameter());
        t.setDefaultDatabase(m_dbAutoCheckIn.get());
        TransaktionsWaechter ta(&t);
        // The minutes go in negated: with 30 at 12:00, only check-outs made before 11:30 are
        // found.
        auto q = abfrage(&t,
                         QStringLiteral("select dc.nummer, dc.nummer_dokumente, dc.checkout_art, dc.checkout_zeitpunkt, "
                                        "dc.dms_dok_sub_dir, dc.dms_dokument_name, dc.checkout_dokument_dir, "
                                        "dc.checkout_dokument_name, dc.dok_extension, dc.checkout_dokument_local_dir "
                                        "from dokumente_checkout dc where dc.geloescht = 'N' and "
                                        "Trim(Upper(dc.user_name)) = Trim(Upper(:user_name)) and dc.checkout_art = 'L' "
                                        "and dc.checkout_zeitpunkt < dateadd(minute, :I_IMinute, current_timestamp) "
                                        "order by dc.checkout_zeitpunkt"),
                         {{QStringLiteral("user_name"), Anmeldename}, {QStringLiteral("I_IMinute"), -AutoCheckInMinuten}});
        const TDMSZeilen zeilen = lesen(*q);
        for (const TDMSZeile& z : zeilen) {
            // a local copy that cannot go keeps its check-out
            const QString lokal = mv::win::localPath(z.value(QStringLiteral("CHECKOUT_DOKUMENT_LOCAL_DIR")).toString().trimmed());
            if (!lokal.isEmpty()) {
                if (QFileInfo::exists(lokal)) {
                    QFile::setPermissions(lokal, QFile::permissions(lokal) | QFileDevice::WriteOwner);
                    QFile::remove(lokal);
                }
                // The file's absence decides, not the answer of remove(), so a copy that was
                // already gone passes as well.
                if (QFileInfo::exists(lokal))
                    continue;
            }
            if (!_CheckOut_Verzeichnis_Loeschen(z.value(QStringLiteral("CHECKOUT_DOKUMENT_DIR")).toString()))
                continue;
            prozedur(&t, QStringLiteral("CHECKIN_DOKUMENT_LESEN"),
                     {{QStringLiteral("I_ICHECKOUT_NUMMER"), z.value(QStringLiteral("NUMMER"))},
                      {QStringLiteral("I_CDO_VERWERFEN"), QStringLiteral("J")}})
                ->execProc();
            zurueck = true;
        }
        // One commit covers all rows of the run; an exception in the loop skips it.
        ta.festschreiben();
    }
    // the list is left alone while an archive routine holds the main connection
    if (zurueck && !m_db->connected()) {
        stoerungMerken(_CheckOut_Liste_Lesen());
        _CheckOut_Listen_Aktualisieren();
    }
}
