// Check-out and check-in of archive documents: the check-out into the
// user's check-out folder (read copies read-only, write copies writable),
// the user's list of open check-outs with its list views, the check-in of
// read check-outs (given back) and of write check-outs (handed to the inbox
// as the next version), moving a copy out, the version text and the list of
// a document's versions.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/dateihilfen.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/daten/tdmshell.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

using namespace datenzugriff;

namespace {

// These four flags hold no write bit, and setPermissions replaces the whole set, so applying them
// takes write access from everyone. They are put on a fresh read copy and put back on an old one
// that could not be removed.
const QFileDevice::Permissions coNurLesen =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString coAnfuehrung(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Callers append a slash and a name to the result, so trailing slashes must go first: /co/12//
// becomes /co/12. The length test keeps a lone / from turning into an empty path.
QString coOhneTrenner(const QString& ordner)
{
    QString o = mv::win::localPath(ordner.trimmed());
    while (o.size() > 1 && o.endsWith(QLatin1Char('/')))
        o.chop(1);
    return o;
}

// The write bits are added to the permissions already there, so the read bits survive. No result
// is reported; a file that stays read-only shows up in the caller's next step on it.
void coBeschreibbar(const QString& pfad)
{
    QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// Without the shell module, a real folder goes with its contents, while a link to a folder is
// removed as a link. Following the link would empty a folder that may lie anywhere.
bool coLoeschen(const QString& pfad)
{
    if (dm_Shell)
        return dm_Shell->_Datei_Loeschen(pfad);
    const QFileInfo info(pfad);
    return info.isDir() && !info.isSymLink() ? QDir(pfad).removeRecursively() : QFile::remove(pfad);
}

// Without the shell module, a file counts as in use when it cannot be opened for reading and
// writing. A read-only file therefore counts as in use too, so its write bits must be set first.
// Callers must also make sure the file exists, because opening a missing file in this mode would
// create it.
bool coInBenutzung(const QString& pfad)
{
    if (dm_Shell)
        return dm_Shell->_Datei_In_Benutzung(pfad);
    QFile f(pfad);
    return !f.open(QIODevice::ReadWrite);
}

// Verb 0 starts nothing and gives the default result, as does a missing shell module. Otherwise
// the copy is opened with its own folder passed along.
TErgebnis<> coStarten(int verb, const QString& pfad)
{
    if (verb != 0 && dm_Shell)
        return dm_Shell->_Datei_Ausfuehren(verb, pfad, QString(), QFileInfo(pfad).absolutePath(), 1);
    return {};
}

} // namespace

// Folder and name come from the check-out record, not from the current CheckOutFolder, so a row
// keeps pointing at the place where its copy was made.
QString TCheckOutZeile::kopie() const
{
    return coOhneTrenner(CHECKOUT_DOKUMENT_DIR) + QLatin1Char('/') + CHECKOUT_DOKUMENT_NAME;
}

// The code is compared without regard to case or surrounding blanks, so " s " gives Schreiben. An
// unknown code gives an empty text and no error.
QString TDM_DMS::_CheckOut_Art_Text(const QString& Code)
{
    const QString c = Code.trimmed().toUpper();
    if (c == QLatin1String("L"))
        return QStringLiteral("Lesen");
    if (c == QLatin1String("S"))
        return QStringLiteral("Schreiben");
    return QString();
}

TErgebnis<> TDM_DMS::_CheckOut_Verzeichnis_Pruefen()
{
    // read from Haupt.ini: the module's completed folder stays as it is
    const QString wurzel = mv::win::IniFile(ini())
                               .readString(QStringLiteral("DMS_CHECKIN_CHECKOUT"), QStringLiteral("DIR"), QString())
                               .trimmed();
    // A missing entry and one made of blanks both end up empty here, because the default is empty
    // and the value is trimmed. This case gets its own message, since there is no path to show.
    if (wurzel.isEmpty())
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Das CheckIn-CheckOut-Verzeichnis ist nicht eingerichtet. Sie können derzeit keine "
                           "Dokumente lesen oder bearbeiten. Bitte wenden Sie sich an Ihren Administrator."));
    if (!QFileInfo(mv::win::localPath(wurzel)).isDir())
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Das CheckIn-CheckOut-Verzeichnis ist nicht korrekt eingerichtet: \r\n\r\nVerzeichnis: ")
            + wurzel
            + QStringLiteral("\r\n\r\nSie können derzeit keine Dokumente lesen oder bearbeiten. Bitte "
                             "wenden Sie sich an Ihren Administrator."));
    return {};
}

// Undoes a check-out that is already committed, using the same procedure that ends a read
// check-out, with the discard flag set to J. It serves write check-outs as well. Nothing is
// returned: the caller already holds the reason it will report, and without a connection the
// method simply ends.
void TDM_DMS::checkOutZurueckgeben(int CheckOutNr)
{
    TDMSVerbindung v(*this);
    if (!v)
        return;
    TransaktionsWaechter ta(m_trans);
    prozedur(m_trans, QStringLiteral("CHECKIN_DOKUMENT_LESEN"),
             {{QStringLiteral("I_ICHECKOUT_NUMMER"), CheckOutNr}, {QStringLiteral("I_CDO_VERWERFEN"), QStringLiteral("J")}})
        ->execProc();
    ta.festschreiben();
}

// Works in two stages. First the database registers the check-out and commits; then, for status 4
// or 5, the archive file is copied. Since the commit comes before the file work, a later failure
// cannot be rolled back and has to be undone by checkOutZurueckgeben. The return value covers the
// check-out and the list, while the result of starting the copy is kept apart in Data.Gestartet.
TErgebnis<> TDM_DMS::_Dokument_Auschecken(bool Schreiben, int DokumentNr, bool AktuelleVersion, int Verb,
                                          TCheckOutData& Data, bool UeberschreibenBestaetigt)
{
    // Data belongs to the caller and may still hold an earlier check-out, so the three fields that
    // tell the outcome are reset before the first possible return.
    Data.Success = false;
    Data.Status = 0;
    Data.Gestartet = {};
    {
        TDMSVerbindung v(*this);
        if (!v)
            return v.ergebnis();
        TransaktionsWaechter ta(m_trans);
        // The number is replaced in place, so the search for a read copy, the proposed folder and
        // Data.DocumentNumber all follow the current version. If 10 is asked for and 14 is
        // current, everything below works with 14.
        if (AktuelleVersion) {
            auto p = prozedur(m_trans, QStringLiteral("GET_VERSIONDOKUMENT_AKTUELL"),
                              {{QStringLiteral("I_IDOKNR"), DokumentNr}});
            p->execProc();
            DokumentNr = p->paramByName(QStringLiteral("O_IDOK_NR")).asInteger();
        }
        if (Schreiben) {
            // the user's read copy goes first: the write copy takes its place
            auto q = abfrage(m_trans,
                             QStringLiteral("select first(1) dc.nummer, dc.checkout_dokument_dir, "
                                            "dc.checkout_dokument_name from dokumente_checkout dc where "
                                            "dc.nummer_dokumente = :I_IDMSDOKNR and dc.geloescht = 'N' and "
                                            "dc.checkout_art = 'L' and upper(trim(dc.user_name)) = "
                                            "upper(trim(:I_CUSERNAME)) order by dc.nummer desc"),
                             {{QStringLiteral("I_IDMSDOKNR"), DokumentNr}, {QStringLiteral("I_CUSERNAME"), Anmeldename}});
            const TDMSZeilen lesend = lesen(*q);
            // The query yields at most one row, the newest open read check-out of this user for
            // the document. Without one there is no copy to clear away.
            if (!lesend.isEmpty()) {
                const QString kopie =
                    coOhneTrenner(lesend.first().value(QStringLiteral("CHECKOUT_DOKUMENT_DIR")).toString())
                    + QLatin1Char('/') + lesend.first().value(QStringLiteral("CHECKOUT_DOKUMENT_NAME")).toString();
                if (QFileInfo::exists(kopie)) {
                    // The read copy carries no write bits, so they must be set before the test
                    // below; otherwise the test by opening would report every read copy as in use.
                    coBeschreibbar(kopie);
                    if (coInBenutzung(kopie) || !QFile::remove(kopie)) {
                        // The user keeps the read copy in this case, so it is made read-only
                        // again. The check-out procedure has not run yet, so there is no new
                        // check-out to give back.
                        QFile::setPermissions(kopie, coNurLesen);
                        ta.festschreiben();
                        return TErgebnis<>::Abgelehnt(
                            QStringLiteral("Das Einrichten von Schreibrechten am Dokument ist fehlgeschlagen:"
                                           "\r\n\r\n")
                            + kopie
                            + QStringLiteral("\r\n\r\nSchließen Sie bitte zunächst das Dokument. Wiederholen "
                                             "Sie anschließend nochmals die Zuteilung der "
                                             "Schreibberechtigung an diesem Dokument."));
                    }
                }
            }
        }
        // This is a proposal, for example the subfolder 4711 for document 4711. The folder and
        // name used further down are the ones the procedure returns, so they may differ from it.
        const QString vorschlag = QDir(mv::win::localPath(CheckOutFolder)).filePath(QString::number(DokumentNr));
        auto p = prozedur(m_trans,
                          Schreiben ? QStringLiteral("CHECKOUT_DOKUMENT_SCHREIBEN") : QStringLiteral("CHECKOUT_DOKUMENT_LESEN"),
                          {{QStringLiteral("I_IDMSDOKNR"), DokumentNr},
                           {QStringLiteral("I_CUSERNAME"), Anmeldename},
                           {QStringLiteral("I_CHECKOUT_DOKUMENT_DIR"), vorschlag},
                           {QStringLiteral("I_CCHECKOUT_DOKUMENT_NAME"), QString()}});
        p->execProc();
        const int ergebnis = p->paramByName(QStringLiteral("O_IRESULT")).asInteger();
        // The procedure's answer is an index into these tables. Answer 3 means status 4 when
        // reading and status 5 when writing, and writing has a further answer 4 that becomes
        // status 3. An answer outside the table leaves the status at 0, which is refused below.
        static const int lesenStatus[] = {0, 1, 2, 4};
        static const int schreibenStatus[] = {0, 1, 2, 5, 3};
        if (ergebnis >= 0 && ergebnis < (Schreiben ? 5 : 4))
            Data.Status = Schreiben ? schreibenStatus[ergebnis] : lesenStatus[ergebnis];
        // Status 4 and 5 go on to make a copy, status 2 goes straight to starting the copy already
        // named by the record. Any other status ends here as cancelled, without a text; the caller
        // finds the reason in Data.Status.
        if (Data.Status != 2 && Data.Status != 4 && Data.Status != 5) {
            // refused because another user writes: who (empty while that
            // check-out is still being made)
            if (Data.Status == 3)
                Data.UserName = p->paramByName(QStringLiteral("O_CUSER_NAME")).asString().trimmed();
            ta.festschreiben();
            return TErgebnis<>::Abgebrochen();
        }
        // Set before any file has been touched; abbrechen takes it back if the copy cannot be
        // made.
        Data.Success = true;
        Data.KindText = Schreiben ? QStringLiteral("Schreiben") : QStringLiteral("Lesen");
        Data.CheckOutNumber = p->paramByName(QStringLiteral("O_ICO_SATZNUMMER")).asInteger();
        Data.DocumentNumber = DokumentNr;
        Data.UserName = p->paramByName(QStringLiteral("O_CUSER_NAME")).asString();
        Data.KindCode = p->paramByName(QStringLiteral("O_CCHECKOUT_ART")).asString();
        Data.CheckOutTime = p->paramByName(QStringLiteral("O_DCHECKOUT_ZEITPUNKT")).value().toDateTime();
        Data.CheckInTime = p->paramByName(QStringLiteral("O_DCHECKIN_ZEITPUNKT")).value().toDateTime();
        Data.Deleted = p->paramByName(QStringLiteral("O_CGELOESCHT")).asString();
        Data.ArchiveName = p->paramByName(QStringLiteral("O_CDMS_DOKUMENT_NAME")).asString();
        Data.ArchiveSubDir = p->paramByName(QStringLiteral("O_CDMS_DOK_SUB_DIR")).asString();
        Data.CheckOutFolder = p->paramByName(QStringLiteral("O_CHECKOUT_DOKUMENT_DIR")).asString();
        Data.CheckOutName = p->paramByName(QStringLiteral("O_CCHECKOUT_DOKUMENT_NAME")).asString();
        Data.DocumentExtension = p->paramByName(QStringLiteral("O_CDOK_EXTENSION")).asString();
        Data.VersionCounter = p->paramByName(QStringLiteral("O_IVERSION_ZAEHLER")).asInteger();
        // From here on the check-out stands in the database, whatever happens to the files. The
        // block also ends the connection guard before the file work begins.
        ta.festschreiben();
    }
    // Archive files carry the document number and two underscores before their name: number 4711
    // with brief.doc is looked for as 4711__brief.doc in the document's subfolder.
    const QString archivDatei =
        _Get_Archiv_Dateipfad(Data.ArchiveSubDir, QString::number(Data.DocumentNumber) + QStringLiteral("__") + Data.ArchiveName);
    const QString ordner = coOhneTrenner(Data.CheckOutFolder);
    const QString kopie = ordner + QLatin1Char('/') + Data.CheckOutName;
    TErgebnis<> liste;
    // Status 2 skips all of this: no copy is made, nothing is overwritten and the list is not read
    // again.
    if (Data.Status == 4 || Data.Status == 5) {
        const QString nichtMoeglich = QStringLiteral("\r\n\r\nDas Dokument ") + coAnfuehrung(Data.CheckOutName)
                                      + QStringLiteral(" kann nicht auschecked werden.");
        // a check-out that yields no copy is given back, with the answer why
        const auto abbrechen = [&](TErgebnis<> warum) {
            // The check-out is given back first and the prepared answer then passed through
            // unchanged. Every failure after the commit in this block must leave through here, or
            // the document would stay checked out without a copy.
            checkOutZurueckgeben(Data.CheckOutNumber);
            Data.Success = false;
            return warum;
        };
        // Checked before the check-out folder is created, so a missing archive file leaves no
        // empty folder behind.
        if (!QFileInfo(archivDatei).isFile())
            return abbrechen(TErgebnis<>::Abgelehnt(
                QStringLiteral("Das Dokument ") + coAnfuehrung(Data.ArchiveName)
                + QStringLiteral(" liegt im Archiv nicht vor.\r\n\r\nDas Dokument ") + coAnfuehrung(Data.ArchiveName)
                + QStringLiteral(" kann nicht auschecked werden.")));
        {
            // The earlier guard has gone out of scope, so this step needs a connection and a
            // transaction of its own. It records the modification time of the archive file, not
            // that of the copy, which does not exist yet.
            TDMSVerbindung v(*this);
            if (!v)
                return abbrechen(v.ergebnis());
            TransaktionsWaechter ta(m_trans);
            prozedur(m_trans, QStringLiteral("CHECKOUT_SET_LAST_WRITE_TIME"),
                     {{QStringLiteral("I_INUMMER"), Data.CheckOutNumber},
                      {QStringLiteral("I_DLAST_WRITE_TIME"), QFileInfo(archivDatei).lastModified().toLocalTime()}})
                ->execProc();
            ta.festschreiben();
        }
        // The order matters: the folder must be shown to lie below the check-out root before
        // mkpath may create it. The last test catches a path that exists but is not a folder.
        if (!imCheckOutOrdner(ordner) || !QDir().mkpath(ordner) || !QFileInfo(ordner).isDir())
            return abbrechen(TErgebnis<>::Abgelehnt(
                QStringLiteral("Das CheckOut-Verzeichnis konnte nicht erstellt werden:\r\n\r\n") + ordner
                + nichtMoeglich));
        // The exists test follows links and is false for a link whose target is gone, so links are
        // tested for separately.
        if (QFileInfo::exists(kopie) || QFileInfo(kopie).isSymLink()) {
            // the user decides on the copy there with no check-out held: asked
            // for, it comes again with the decision
            if (!UeberschreibenBestaetigt)
                return abbrechen(TErgebnis<>::Rueckfrage(
                    QStringLiteral("Im CheckOut-Verzeichnis existiert bereits ein Dokument:\r\n\r\n") + kopie
                    + QStringLiteral("\r\n\r\nMöchten Sie das Dokument im CheckOut-Verzeichnis überschreiben?")));
            // A copy left from reading is read-only, which blocks its removal on Windows. If the
            // removal fails all the same, the copying below fails too, because QFile::copy does
            // not overwrite, and the user gets that answer.
            coBeschreibbar(kopie);
            QFile::remove(kopie);
        }
        if (!QFile::copy(archivDatei, kopie))
            return abbrechen(TErgebnis<>::Abgelehnt(QStringLiteral("Das Dokument ") + coAnfuehrung(archivDatei)
                                                    + QStringLiteral(" konnte nicht kopiert werden.")));
        // a copy for reading cannot be changed by mistake; one for writing can
        if (Data.Status == 4)
            QFile::setPermissions(kopie, coNurLesen);
        else
            coBeschreibbar(kopie);
        // the list anew for every registered view; a list that cannot be
        // read is the answer (the copy is made and started all the same)
        liste = _CheckOut_Liste_Lesen();
        // The views are rebuilt from m_checkOuts, so after a failed read they are left showing the
        // rows they had.
        if (liste)
            _CheckOut_Listen_Aktualisieren();
    }
    // Also reached with status 2, where the path of the existing copy comes from the record. A
    // failed start does not undo the check-out; it is reported beside the return value.
    Data.Gestartet = coStarten(Verb, kopie);
    return liste;
}

// Replaces m_checkOuts with the user's open check-outs, newest first. The rows are built anew, so
// marks set by _CheckIn_Vormerken are not carried over, and pointers into the old list must not be
// used afterwards. The views are not touched; _CheckOut_Listen_Aktualisieren has to follow.
TErgebnis<> TDM_DMS::_CheckOut_Liste_Lesen()
{
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    TransaktionsWaechter ta(m_trans);
    auto q = abfrage(m_trans,
                     QStringLiteral("select dc.nummer, dc.nummer_dokumente, dc.checkout_art, dc.checkout_zeitpunkt, "
                                    "dc.dok_last_write_time, dc.dms_dok_sub_dir, dc.dms_dokument_name, "
                                    "dc.checkout_dokument_dir, dc.checkout_dokument_name, dc.dok_extension, "
                                    "dc.version_info, dc.dms_version_zaehler, dc.checkout_dokument_local_dir from "
                                    "dokumente_checkout dc where dc.geloescht = 'N' and Trim(Upper(dc.user_name)) = "
                                    "Trim(Upper(:user_name)) order by dc.checkout_zeitpunkt desc"),
                     {{QStringLiteral("user_name"), Anmeldename}});
    QList<TCheckOutZeile> liste;
    for (const TDMSZeile& z : lesen(*q)) {
        TCheckOutZeile r;
        // The counter is a member and is not reset here, so a row gets a new number with each
        // read: if it stood at 3, the next row becomes 4. NUMMER is the key that stays the same
        // between reads.
        r.INT_NUMMER = ++m_checkOutZaehler;
        r.NUMMER = z.value(QStringLiteral("NUMMER")).toInt();
        r.NUMMER_DOKUMENTE = z.value(QStringLiteral("NUMMER_DOKUMENTE")).toInt();
        r.CHECKOUT_ART = z.value(QStringLiteral("CHECKOUT_ART")).toString();
        r.CHECKOUT_ZEITPUNKT = z.value(QStringLiteral("CHECKOUT_ZEITPUNKT")).toDateTime();
        r.DOK_LAST_WRITE_TIME = z.value(QStringLiteral("DOK_LAST_WRITE_TIME")).toDateTime();
        r.DMS_DOK_SUB_DIR = z.value(QStringLiteral("DMS_DOK_SUB_DIR")).toString();
        r.DMS_DOKUMENT_NAME = z.value(QStringLiteral("DMS_DOKUMENT_NAME")).toString();
        r.CHECKOUT_DOKUMENT_DIR = z.value(QStringLiteral("CHECKOUT_DOKUMENT_DIR")).toString();
        r.CHECKOUT_DOKUMENT_NAME = z.value(QStringLiteral("CHECKOUT_DOKUMENT_NAME")).toString();
        r.DOK_EXTENSION = z.value(QStringLiteral("DOK_EXTENSION")).toString();
        r.VERSION_INFO = z.value(QStringLiteral("VERSION_INFO")).toString();
        r.DOK_VERSION_ZAEHLER = z.value(QStringLiteral("DMS_VERSION_ZAEHLER")).toInt();
        r.CHECKOUT_DOKUMENT_LOCAL_DIR = z.value(QStringLiteral("CHECKOUT_DOKUMENT_LOCAL_DIR")).toString();
        liste << r;
    }
    ta.festschreiben();
    // Assigned after the commit, so an error while reading leaves the previous list whole.
    m_checkOuts = liste;
    return {};
}

// Modus 0 registers a view once, however often it is called; Modus 1 takes it out; other values do
// nothing. Registering does not fill the view.
void TDM_DMS::_CheckOut_Liste_Anmelden(QTreeWidget* ListView, int Modus)
{
    if (!ListView)
        return;
    const qsizetype i = m_checkOutViews.indexOf(ListView);
    if (Modus == 0 && i < 0)
        m_checkOutViews << ListView;
    else if (Modus == 1 && i >= 0)
        m_checkOutViews[i] = nullptr;
}

void TDM_DMS::_CheckOut_Listen_Aktualisieren()
{
    // A QPointer turns null when its widget is destroyed, so a view closed without signing off is
    // skipped just like a signed-off one.
    for (const QPointer<QTreeWidget>& v : std::as_const(m_checkOutViews))
        if (v)
            _CheckOut_Liste_Anzeigen(v);
}

// Stores 1 in the first column's data when a local path is shown in column 4, otherwise 0. It
// reads the item's text and not the row, so it must run after column 4 is filled and again
// whenever that text changes.
void TDM_DMS::_CheckOut_Eintrag_Status(QTreeWidgetItem* Item)
{
    if (Item)
        Item->setData(0, Qt::UserRole + 1, Item->text(4).trimmed().isEmpty() ? 0 : 1);
}

// Fills the view from m_checkOuts without asking the database. Clearing deletes all old items, so
// neither the selection nor a kept item pointer survives the call. Painting is off meanwhile, so
// the half-built list is not shown.
void TDM_DMS::_CheckOut_Liste_Anzeigen(QTreeWidget* ListView)
{
    if (!ListView)
        return;
    ListView->setUpdatesEnabled(false);
    ListView->clear();
    for (const TCheckOutZeile& r : std::as_const(m_checkOuts)) {
        // caption, then the nine sub-items
        auto* item = new QTreeWidgetItem(ListView);
        item->setText(0, r.CHECKOUT_DOKUMENT_NAME);
        if (dm_Shell) {
            const int icon = dm_Shell->_Get_Icon_Index(r.kopie(), 0);
            item->setIcon(0, dm_Shell->IL_WinSys_16().value(icon));
        }
        item->setText(1, QString::number(r.DOK_VERSION_ZAEHLER));
        item->setText(2, _CheckOut_Art_Text(r.CHECKOUT_ART));
        item->setText(3, r.CHECKOUT_ZEITPUNKT.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        item->setText(4, r.CHECKOUT_DOKUMENT_LOCAL_DIR);
        item->setText(5, r.VERSION_INFO);
        item->setText(6, r.kopie());
        item->setText(7, QString::number(r.NUMMER));
        // The raw code stands here beside its readable form in column 2, and columns 7 and 9 hold
        // the check-out and document numbers, so an item can be traced back to its record.
        item->setText(8, r.CHECKOUT_ART);
        item->setText(9, QString::number(r.NUMMER_DOKUMENTE));
        _CheckOut_Eintrag_Status(item);
    }
    ListView->setUpdatesEnabled(true);
}

// The marks live in memory alone; _CheckIn_Vorbereiten and _Dokumente_Einchecken act on them
// later. The list must not be read again in between, or they are lost. An unknown number changes
// nothing.
void TDM_DMS::_CheckIn_Vormerken(int CheckOutNr, bool Verwerfen)
{
    for (TCheckOutZeile& r : m_checkOuts)
        if (r.NUMMER == CheckOutNr) {
            r.DO_CHECKIN = true;
            r.DO_VERWERFEN = Verwerfen;
        }
}

// Tells whether a folder lies strictly below the check-out root, even if it does not exist yet.
// With the root /co, the folder /co/4711 passes, while /co itself and /co2/1 do not. The check-out
// asks this before creating a folder, the check-in before using or deleting one.
bool TDM_DMS::imCheckOutOrdner(const QString& Ordner) const
{
    const QString wurzel = QFileInfo(coOhneTrenner(CheckOutFolder)).canonicalFilePath();
    const QString ordner = coOhneTrenner(Ordner);
    // The canonical path is empty when the root does not exist. Without this return, an empty root
    // would reduce the comparison at the end to a mere leading slash.
    if (wurzel.isEmpty() || ordner.isEmpty())
        return false;
    // the folder itself or the nearest existing one above it must resolve below the root
    QFileInfo info(ordner);
    if (info.isSymLink())
        return false;
    QString pruefen = info.absoluteFilePath();
    // Climbs to the nearest existing folder, because a canonical path can be had for existing
    // paths alone. The second condition stops at the top of the file system, where a folder is its
    // own parent.
    while (!QFileInfo::exists(pruefen) && QFileInfo(pruefen).absolutePath() != pruefen)
        pruefen = QFileInfo(pruefen).absolutePath();
    const QString kanonisch = QFileInfo(pruefen).canonicalFilePath();
    const QString rest = QDir(pruefen).relativeFilePath(info.absoluteFilePath());
    // The final comparison works on text, so a step upwards in the part not resolved could match
    // the root's prefix and still lead out of it.
    if (rest.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    // If the folder exists, the rest is a single dot and the canonical path is the target. If /co
    // exists but /co/4711 does not, the rest is 4711 and is appended to the resolved /co.
    const QString ziel = rest == QLatin1String(".") ? kanonisch : kanonisch + QLatin1Char('/') + rest;
    // The added slash keeps /co2 from matching /co, and the length test demands that something
    // follows the slash.
    return ziel.startsWith(wurzel + QLatin1Char('/')) && ziel.size() > wurzel.size() + 1;
}

// Deletes one document's check-out folder with everything in it, so each test must stand before
// the deletion: not empty, not the root itself, a real folder below the root. Refusals carry a
// text, while a deletion that fails comes back as cancelled.
TErgebnis<> TDM_DMS::_CheckOut_Verzeichnis_Loeschen(const QString& Ordner)
{
    const auto abgelehnt = [](const QString& text) { return TErgebnis<>::Abgelehnt(text); };
    if (Ordner.trimmed().isEmpty())
        return abgelehnt(QStringLiteral("Das CheckOut-Verzeichnis darf nicht leer sein:\r\nCheckOut: ") + Ordner);
    const QString ordner = coOhneTrenner(Ordner);
    const QFileInfo info(ordner);
    // A folder that is already gone counts as deleted, so a check-out can still be given back
    // after the user removed its copy by hand. A broken link does not count as gone and is refused
    // further down.
    if (!info.exists() && !info.isSymLink())
        return {};
    // Brings both spellings to one form for the comparison: /Co and /co/ both become /CO/.
    const auto gleich = [](const QString& a) { return (coOhneTrenner(a) + QLatin1Char('/')).trimmed().toUpper(); };
    // The text comparison also works when the root cannot be resolved; the canonical one finds the
    // root when it is reached by another path, such as a link.
    if (gleich(ordner) == gleich(CheckOutFolder)
        || (info.isDir() && info.canonicalFilePath() == QFileInfo(coOhneTrenner(CheckOutFolder)).canonicalFilePath()))
        return abgelehnt(QStringLiteral("Verzeichnis ist das CheckOut-Hauptverzeichnis:\r\n") + Ordner
                         + QStringLiteral("\r\n") + CheckOutFolder);
    if (!info.isDir() || !imCheckOutOrdner(ordner))
        return abgelehnt(QStringLiteral("Dokumentenverzeichnis ist dem CheckOut-Hauptverzeichnis nicht untergeordnet:\r\n")
                         + Ordner + QStringLiteral("\r\n") + CheckOutFolder);
    // read-only copies inside go with the folder
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    // Read copies would block the deletion on Windows. Links are left out because setting
    // permissions on a link acts on its target, which may lie outside the folder. Only files
    // directly in the folder are covered.
    for (const QFileInfo& d : dateien)
        if (!d.isSymLink())
            coBeschreibbar(d.absoluteFilePath());
    return coLoeschen(ordner) ? TErgebnis<>() : TErgebnis<>::Abgebrochen();
}

// Runs twice for each write check-out, when the index data are prepared and again just before
// filing, because the user can reopen or move the copy in between.
TErgebnis<> TDM_DMS::checkInKopiePruefen(const TCheckOutZeile& Zeile) const
{
    const QString kopie = Zeile.kopie();
    if (!imCheckOutOrdner(Zeile.CHECKOUT_DOKUMENT_DIR))
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Dokumentenverzeichnis ist dem CheckOut-Hauptverzeichnis nicht untergeordnet:\r\n")
            + Zeile.CHECKOUT_DOKUMENT_DIR + QStringLiteral("\r\n") + CheckOutFolder);
    // The file test must come first: the test for use may open the file for writing, which would
    // create a missing one.
    if (!QFileInfo(kopie).isFile() || coInBenutzung(kopie))
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Zur Archivierung des Dokuments schließen Sie bitte die Datei:\r\n\r\n") + kopie
            + QStringLiteral("\r\n\r\nDas Dokument bitte nach dem Schließen erneut archivieren..."));
    return {};
}

// Finds the current version among all versions of the same document. A document without a stem
// number is its own stem, so 10 and its successor 14 with stem 10 lead to the same family. If
// several are marked current, the highest counter wins, then the highest number; if none is, both
// values are 0. It runs in the caller's transaction and does not end it.
void TDM_DMS::aktuelleVersion(mv::db::Transaction* t, int DokumentNr, int& Nummer, int& Zaehler)
{
    auto q = abfrage(t,
                     QStringLiteral("select first 1 d.nummer, coalesce(d.version_zaehler, 0) as zaehler "
                                    "from dokumente d where coalesce(d.version_stamm_nummer, d.nummer) = (select "
                                    "coalesce(x.version_stamm_nummer, x.nummer) from dokumente x where x.nummer = :NR) "
                                    "and d.version_aktuell = 'J' and coalesce(d.geloescht, 'N') = 'N' "
                                    "order by coalesce(d.version_zaehler, 0) desc, d.nummer desc"),
                     {{QStringLiteral("NR"), DokumentNr}});
    const TDMSZeilen z = lesen(*q);
    Nummer = z.isEmpty() ? 0 : z.first().value(QStringLiteral("NUMMER")).toInt();
    Zaehler = z.isEmpty() ? 0 : z.first().value(QStringLiteral("ZAEHLER")).toInt();
}

// First half of the check-in of write copies: collects for each marked row the index data to be
// edited and the version current at this moment. The list returned holds the failures alone, and
// one failed row does not stop the others. Read and discarded check-outs need no index data and
// are left to _Dokumente_Einchecken.
QList<TErgebnis<>> TDM_DMS::_CheckIn_Vorbereiten(QList<TCheckInVorlage>& Vorlagen)
{
    Vorlagen.clear();
    QList<TErgebnis<>> nichtMoeglich;
    TDMSVerbindung v(*this);
    if (!v)
        return {v.ergebnis()};
    for (const TCheckOutZeile& r : std::as_const(m_checkOuts)) {
        if (!r.DO_CHECKIN || r.DO_VERWERFEN || r.CHECKOUT_ART.trimmed().toUpper() != QLatin1String("S"))
            continue;
        const TErgebnis<> kopie = checkInKopiePruefen(r);
        if (!kopie) {
            nichtMoeglich << kopie;
            continue;
        }
        TDMSIndexDaten* daten = nullptr;
        const TErgebnis<bool> gelesen = _Lese_DokumentenIndexierung(r.NUMMER_DOKUMENTE, daten);
        // Takes ownership before the result is looked at, so the object is freed on each of the
        // exits below. A null pointer is allowed here.
        std::shared_ptr<TDMSIndexDaten> halter(daten);
        if (!gelesen) {
            nichtMoeglich << TErgebnis<>(gelesen);
            continue;
        }
        // Reading worked but gave no index data. The row gets neither a message nor a template,
        // and so its write check-out later stays as it is.
        if (!*gelesen || !daten)
            continue;
        daten->IniDatei = IniDatei;
        daten->Warten = Warten;
        daten->NeueNummer = NeueNummer;
        daten->ReIndex = false;
        daten->Erstellt_Von_Name = Anmeldename;
        // The data were read from the old version; its number is taken out because they will
        // describe a new document.
        daten->Dokument_Nr = -1;
        TCheckInVorlage vorlage;
        vorlage.CheckOutNr = r.NUMMER;
        vorlage.Daten = halter;
        // Caught for each row, so a database error becomes one entry in the answer and the
        // remaining rows are still prepared. The number and counter read here are compared again
        // in checkInSchreiben.
        try {
            TransaktionsWaechter ta(m_transCheckIn);
            aktuelleVersion(m_transCheckIn, r.NUMMER_DOKUMENTE, vorlage.AktuelleNummer, vorlage.AktuellerZaehler);
            ta.festschreiben();
        } catch (const std::exception& e) {
            nichtMoeglich << fehlerErgebnis(
                QStringLiteral("Die Version des Dokuments konnte nicht gelesen werden:"), e);
            continue;
        }
        Vorlagen << vorlage;
    }
    return nichtMoeglich;
}

// Files one write copy as the next version: check the copy, compare the current version, register
// the check-in, hand the file over, commit. Each early return after the guard leaves without the
// commit, so no registration remains for a version that was not filed.
TErgebnis<> TDM_DMS::checkInSchreiben(TCheckOutZeile& Zeile, const TCheckInVorlage& Vorlage)
{
    const QString kopie = Zeile.kopie();
    const TErgebnis<> geprueft = checkInKopiePruefen(Zeile);
    if (!geprueft)
        return geprueft;
    // the registration is kept only when the version reaches the inbox
    TransaktionsWaechter ta(m_transCheckIn);
    int nummer = 0, zaehler = 0;
    aktuelleVersion(m_transCheckIn, Zeile.NUMMER_DOKUMENTE, nummer, zaehler);
    // If version 14 with counter 3 was current during preparation and it is now 15 with counter 4,
    // someone else was faster and this copy must not be put on top.
    if (nummer != Vorlage.AktuelleNummer || zaehler != Vorlage.AktuellerZaehler) {
        // another user checked a version in while the index data were edited
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Das Dokument ") + coAnfuehrung(Zeile.CHECKOUT_DOKUMENT_NAME)
            + QStringLiteral(" wurde inzwischen von einem anderen Benutzer eingecheckt.\r\n\r\nIhre Fassung wird "
                             "nicht darüber abgelegt; sie bleibt im CheckOut-Verzeichnis:\r\n\r\n")
            + kopie);
    }
    // The procedure is called through a select, and its row brings both the check-in number and
    // the version text. It runs in the same transaction as the comparison above.
    auto q = abfrage(m_transCheckIn,
                     QStringLiteral("select dca.o_inummer, dca.o_ccheckoutinfo from dokumente_checkin_anmelden("
                                    ":CHECKOUT_NUMMER, :CHECKOUT_NUMMER_DOKUMENTE, :USER_NAME) dca"),
                     {{QStringLiteral("CHECKOUT_NUMMER"), Zeile.NUMMER},
                      {QStringLiteral("CHECKOUT_NUMMER_DOKUMENTE"), Zeile.NUMMER_DOKUMENTE},
                      {QStringLiteral("USER_NAME"), Anmeldename}});
    const TDMSZeilen angemeldet = lesen(*q);
    // No row at all is treated as -1. Of the values up to 0, -2 has its own message, and the rest
    // end as cancelled, which _Dokumente_Einchecken does not report.
    const int checkIn = angemeldet.isEmpty() ? -1 : angemeldet.first().value(QStringLiteral("O_INUMMER")).toInt();
    if (checkIn == -2) {
        // another version was filed since the check-out: this one is not put over it
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Das Dokument ") + coAnfuehrung(Zeile.CHECKOUT_DOKUMENT_NAME)
            + QStringLiteral(" wurde inzwischen in einer neueren Version abgelegt.\r\n\r\nIhre Fassung wird "
                             "nicht darüber abgelegt; sie bleibt im CheckOut-Verzeichnis:\r\n\r\n")
            + kopie);
    }
    if (checkIn <= 0)
        return TErgebnis<>::Abgebrochen();
    // The template is const but its data are shared, so these settings change the object that the
    // caller's list holds as well.
    TDMSIndexDaten* daten = Vorlage.Daten.get();
    daten->Erstellt_Von_Name = Anmeldename;
    daten->Zeitwert = QDateTime::currentDateTime();
    daten->DoCopyFile = true;
    daten->Dokumenten_Name = kopie;
    daten->DocName = kopie;
    daten->AutoArchivierung = true;
    daten->CheckIn_Version = true;
    // Ties the filed document to the registration made above, which is still uncommitted at this
    // point.
    daten->CheckIn_Nummer = checkIn;
    daten->Version_Info = angemeldet.first().value(QStringLiteral("O_CCHECKOUTINFO")).toString();
    const TErgebnis<> abgelegt = daten->_Dokument_Einchecken_Archivieren(kopie, QString());
    if (!abgelegt)
        return abgelegt;
    ta.festschreiben();
    return {};
}

// Second half of the check-in: works through the marked rows and returns what was refused or
// failed. Read and discarded copies are deleted and given back, write copies are filed. Finished
// rows stay in m_checkOuts with their marks, so the list has to be read again before another
// check-in.
QList<TErgebnis<>> TDM_DMS::_Dokumente_Einchecken(const QList<TCheckInVorlage>& Indexiert)
{
    QList<TErgebnis<>> nichtEingecheckt;
    TDMSVerbindung v(*this);
    if (!v)
        return {v.ergebnis()};
    for (TCheckOutZeile& r : m_checkOuts) {
        if (!r.DO_CHECKIN)
            continue;
        QString art = r.CHECKOUT_ART.trimmed().toUpper();
        // A discarded write copy is turned into a read one in memory, so it takes the same path:
        // delete the folder, then give back, with J telling the procedure that it was discarded.
        if (art == QLatin1String("S") && r.DO_VERWERFEN) {
            r.CHECKOUT_ART = QStringLiteral("L");
            art = r.CHECKOUT_ART;
        }
        if (art == QLatin1String("L")) {
            // The files go first and the record second, so a copy that could not be deleted stays
            // checked out and can be tried again. A cancelled deletion is neither reported nor
            // given back.
            const TErgebnis<> geloescht = _CheckOut_Verzeichnis_Loeschen(r.CHECKOUT_DOKUMENT_DIR);
            if (geloescht.art() == TErgebnisBasis::Abgelehnt)
                nichtEingecheckt << geloescht;
            if (geloescht.ok()) {
                TransaktionsWaechter ta(m_transCheckIn);
                prozedur(m_transCheckIn, QStringLiteral("CHECKIN_DOKUMENT_LESEN"),
                         {{QStringLiteral("I_ICHECKOUT_NUMMER"), r.NUMMER},
                          {QStringLiteral("I_CDO_VERWERFEN"), r.DO_VERWERFEN ? QStringLiteral("J") : QStringLiteral("N")}})
                    ->execProc();
                ta.festschreiben();
            }
        } else if (art == QLatin1String("S")) {
            // a write check-out without index data (its dialog cancelled) stays as it is
            const TCheckInVorlage* vorlage = nullptr;
            // Matched by check-out number, because the templates cover only some of the rows.
            // Should a number occur twice, the last template is taken.
            for (const TCheckInVorlage& x : Indexiert)
                if (x.CheckOutNr == r.NUMMER && x.Daten)
                    vorlage = &x;
            if (!vorlage)
                continue;
            const TErgebnis<> geschrieben = checkInSchreiben(r, *vorlage);
            if (geschrieben.art() == TErgebnisBasis::Abgelehnt || geschrieben.art() == TErgebnisBasis::Fehler)
                nichtEingecheckt << geschrieben;
        }
    }
    return nichtEingecheckt;
}

// Copies a checked-out document to a folder of the user's choice and records where it went. The
// check-out itself stays open and its copy stays in place. The row is looked up in m_checkOuts, so
// the list must have been read before.
TErgebnis<> TDM_DMS::_Dokument_Auslagern(int CheckOutNr, const QString& ZielOrdner, QString& NeuerPfad,
                                         const QString& DokumentText, bool UeberschreibenBestaetigt)
{
    NeuerPfad.clear();
    TCheckOutZeile* zeile = nullptr;
    for (TCheckOutZeile& r : m_checkOuts)
        if (r.NUMMER == CheckOutNr) {
            zeile = &r;
            break;
        }
    if (!zeile)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Dokument ") + coAnfuehrung(DokumentText)
                                      + QStringLiteral(" konnte nicht ermittelt werden."));
    const QString kopie = zeile->kopie();
    // A recorded local path means the document was moved out before. The question comes back
    // before any file is touched, and the caller repeats the call with the confirmation set.
    if (!zeile->CHECKOUT_DOKUMENT_LOCAL_DIR.trimmed().isEmpty() && !UeberschreibenBestaetigt) {
        const QFileInfo lokal(mv::win::localPath(zeile->CHECKOUT_DOKUMENT_LOCAL_DIR));
        return TErgebnis<>::Rueckfrage(QStringLiteral("Das Dokument ") + coAnfuehrung(lokal.fileName())
                                       + QStringLiteral(" ist bereits in das lokale Verzeichnis ")
                                       + coAnfuehrung(lokal.absolutePath() + QLatin1Char('/'))
                                       + QStringLiteral(" ausgelagert.\r\nMöchten Sie das Dokument jetzt erneut in "
                                                        "dieses Verzeichnis auslagern?\r\n\r\nAchtung: Ein bereits "
                                                        "existierendes Dokument in diesem Verzeichnis wird "
                                                        "überschrieben!"));
    }
    // A read copy without write bits skips the lock test; it is asked for writable copies, which
    // another program may be changing.
    if (!QFileInfo(kopie).isFile() || (QFileInfo(kopie).isWritable() && _Datei_Ist_Gesperrt(kopie)))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Dokument ") + coAnfuehrung(QFileInfo(kopie).fileName())
                                      + QStringLiteral(" befindet sich im Zugriff einer anderen Anwendung.\r\n\r\n"
                                                       "Bitte schließen Sie zunächst das Dokument."));
    // The document number in front keeps equal names apart in one folder: brief.doc of document
    // 4711 becomes 4711_brief.doc.
    const QString ziel = coOhneTrenner(ZielOrdner) + QLatin1Char('/') + QString::number(zeile->NUMMER_DOKUMENTE)
                         + QLatin1Char('_') + QFileInfo(kopie).fileName();
    // QFile::copy does not replace a file, so an older one has to go first, made writable in case
    // it is read-only. If it cannot be removed, the copying fails and gives the answer.
    if (QFileInfo::exists(ziel)) {
        coBeschreibbar(ziel);
        QFile::remove(ziel);
    }
    if (!QFile::copy(kopie, ziel))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Dokument ") + coAnfuehrung(kopie)
                                      + QStringLiteral(" konnte nicht kopiert werden."));
    // QFile::copy takes the permissions along, so without this a moved-out read copy would be
    // read-only at its new place.
    coBeschreibbar(ziel);
    // The database comes first; the row in memory and NeuerPfad follow once the path is stored, so
    // both agree with the record. The row pointer stays valid because this call does not touch
    // m_checkOuts.
    if (const TErgebnis<> notiert = _Set_CheckOut_Lokal_Dir(CheckOutNr, ziel); !notiert)
        return notiert;
    zeile->CHECKOUT_DOKUMENT_LOCAL_DIR = ziel;
    NeuerPfad = ziel;
    return {};
}

// Stores the path as given; _Dokument_Auslagern passes the full path with the file name. The row
// in m_checkOuts is left to the caller.
TErgebnis<> TDM_DMS::_Set_CheckOut_Lokal_Dir(int CheckOutNr, const QString& Pfad)
{
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    TransaktionsWaechter ta(m_trans);
    ausfuehren(m_trans,
               QStringLiteral("update dokumente_checkout dc set dc.CHECKOUT_DOKUMENT_LOCAL_DIR = "
                              ":CHECKOUT_DOKUMENT_LOCAL_DIR where dc.nummer = :NUMMER"),
               {{QStringLiteral("CHECKOUT_DOKUMENT_LOCAL_DIR"), Pfad}, {QStringLiteral("NUMMER"), CheckOutNr}});
    ta.festschreiben();
    return {};
}

// Reads the text from the database and not from m_checkOuts, whose rows are as old as the last
// read of the list.
TErgebnis<QString> TDM_DMS::_Get_Version_Info(int CheckOutNr)
{
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    TransaktionsWaechter ta(m_trans);
    const QString text = wert(m_trans, QStringLiteral("select dc.version_info from dokumente_CheckOut dc where dc.nummer = :NUMMER"),
                              {{QStringLiteral("NUMMER"), CheckOutNr}})
                             .toString();
    ta.festschreiben();
    return text;
}

// Keeps at most 2000 characters: of a text with 2500, the last 500 are dropped without a message.
// The same cut is applied to the rows in memory after the commit, so list and database hold the
// same text. The views show it after their next rebuild.
TErgebnis<> TDM_DMS::_Set_Version_Info(int CheckOutNr, const QString& Text)
{
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    TransaktionsWaechter ta(m_trans);
    ausfuehren(m_trans, QStringLiteral("update dokumente_checkout dc set dc.version_info = :version_info where dc.nummer = :NUMMER"),
               {{QStringLiteral("version_info"), Text.left(2000)}, {QStringLiteral("NUMMER"), CheckOutNr}});
    ta.festschreiben();
    for (TCheckOutZeile& r : m_checkOuts)
        if (r.NUMMER == CheckOutNr)
            r.VERSION_INFO = Text.left(2000);
    return {};
}

// Lists all versions that share the stem number of the given document, leaving out deleted ones,
// in the order of their numbers. The table is emptied first, so it is also empty when there is no
// connection. The outer join keeps versions whose creator has no entry in user_name; their name is
// then null.
TErgebnis<> TDM_DMS::_Liste_Versionen_Lesen(int DokumentNr, TDMSZeilen& Tabelle)
{
    Tabelle.clear();
    TDMSVerbindung v(*this);
    if (!v)
        return v.ergebnis();
    TransaktionsWaechter ta(m_trans);
    auto q = abfrage(m_trans,
                     QStringLiteral("select d.nummer, d.dok_name, d.dok_extension, d.erstellt_am, "
                                    "d.erstellt_von_user_nummer as erstellt_von_user_nr, d.dok_create_time, "
                                    "d.dok_zeit_wert, d.dok_size, d.dok_sub_dir as sub_dir, d.arch_name, "
                                    "d.version_stamm_nummer, d.version_vorgaenger_nummer, d.version_zaehler, "
                                    "d.version_info, d.version_aktuell, u.name as erstellt_von_user_name from "
                                    "dokumente d left outer join user_name u on (u.nummer = "
                                    "d.erstellt_von_user_nummer) where d.version_stamm_nummer = (select "
                                    "d.version_stamm_nummer from dokumente d where d.nummer = :NUMMER) and "
                                    "d.geloescht = 'N' order by d.nummer"),
                     {{QStringLiteral("NUMMER"), DokumentNr}});
    Tabelle = lesen(*q);
    ta.festschreiben();
    return {};
}

