/*
 * Lists the documents registered for one article in an editable grid, previews the current one,
 * and adds, replaces, removes or opens them. Control starts with _Laden(), which hands the article
 * number to _Artikel_Setzen(); this saves the old row and has _ZeichnungenErmitteln() run the
 * query again. Moving to another row sets the buttons at once and starts a short timer that loads
 * the preview. New registrations, file changes and removals go through the artikeldoku functions
 * and then reload the list, while plain column edits are posted through the query itself.
 * Aktuelle_Datei() turns the current row into a path for preview, opening and large view, so these
 * agree on the file. The second form shows a single drawing or PDF in a window of its own.
 */
#include "articles/dokumente/fzeichnungen.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "articles/daten/artikeldoku.h"
#include "components/vorschau/vorschau.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/dokumentenarchiv.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/office/documents.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Appends "/" only when the folder ends in neither kind of slash: "C:/Plaene" becomes
// "C:/Plaene/", while "C:\Plaene\" stays as it is. An empty folder stays empty, since a lone "/"
// would turn a bare file name into a path from the root.
QString ordnerMitTrenner(const QString& ordner)
{
    QString o = ordner;
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('/')) && !o.endsWith(QLatin1Char('\\')))
        o += QLatin1Char('/');
    return o;
}

void info(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

} // namespace

// The order of construction matters: the grid needs the data source, the scroll handler needs the
// timer, zellenAufbauen() needs the grid, and the closing knoepfeSetzen() needs the query and all
// four buttons.
TFArtikel_Zeichnungen::TFArtikel_Zeichnungen(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FArtikel_Zeichnungen"));
    setCaption(QStringLiteral("Zeichnungsarchiv"));
    ta_Dokumente = fensterbau::transaktion(this, "ta_Dokumente");
    qry_St_Dokumente = benannt(new mv::db::Query(this), "qry_St_Dokumente");
    qry_St_Dokumente->setTransaction(ta_Dokumente);
    // These are the columns edited through the query, in the grid or by the popup commands.
    // DATEIPFAD and DATEINAME are not among them, because the file of a row is changed by
    // artikeldoku::dokumentDateiSetzen(). A column newly made editable has to be added here as
    // well.
    fensterbau::schreibSql(qry_St_Dokumente, QStringLiteral("DOKUMENTE"),
                           QStringList{QStringLiteral("DOKUBEZ"), QStringLiteral("AENDINDEX"),
                                       QStringLiteral("DRUCKEN_FA"), QStringLiteral("DRUCKEN_BESTELLUNG"),
                                       QStringLiteral("REPORTDATEI"), QStringLiteral("REPORTNAME"),
                                       QStringLiteral("REPORT_OBJEKT_NUMMER"), QStringLiteral("NUMMER_DOK_TYP")});
    // Hooked to the post itself, so that grid edits and popup commands, which both end in a post
    // of this query, are treated alike.
    qry_St_Dokumente->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_Dokumente);
    };
    ds_St_Dokumente = benannt(new mv::db::DataSource(this), "ds_St_Dokumente");
    ds_St_Dokumente->setDataSet(qry_St_Dokumente);

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    btn_Hinzufuegen = mv::vcl::button(this, QStringLiteral("btn_Hinzufuegen"), QStringLiteral("Zeichnung hinzufügen"));
    btn_Loeschen = mv::vcl::button(this, QStringLiteral("btn_Loeschen"), QStringLiteral("Zeichnung löschen"));
    btn_Oeffnen = mv::vcl::button(this, QStringLiteral("btn_Oeffnen"), QStringLiteral("Zeichnung öffnen"));
    btn_Grossansicht = mv::vcl::button(this, QStringLiteral("btn_Grossansicht"), QStringLiteral("Großansicht"));
    cb_GeloeschteAnzeigen = benannt(new QCheckBox(QStringLiteral("Gelöschte Dokumente anzeigen"), this),
                                    "cb_GeloeschteAnzeigen");
    for (QWidget* w : {static_cast<QWidget*>(btn_Hinzufuegen), static_cast<QWidget*>(btn_Loeschen),
                       static_cast<QWidget*>(btn_Oeffnen), static_cast<QWidget*>(btn_Grossansicht)})
        oben->addWidget(w);
    oben->addStretch(1);
    oben->addWidget(cb_GeloeschteAnzeigen);
    haupt->addLayout(oben);
    auto* teiler = new QSplitter(this);
    dbgd_st_doc = benannt(new mv::comp::TwowDBGrid(teiler), "dbgd_st_doc");
    _Raster_Einrichten(dbgd_st_doc, ds_St_Dokumente,
                       {{QStringLiteral("SY_GELOESCHT"), QStringLiteral("Gelöscht")},
                        {QStringLiteral("DOKUBEZ"), QStringLiteral("Name"), true},
                        {QStringLiteral("AENDINDEX"), QStringLiteral("Änderungsindex"), true},
                        {QStringLiteral("DATEIPFAD"), QStringLiteral("Pfad")},
                        {QStringLiteral("SY_ERSTELLT_AM"), QStringLiteral("Erstellt am")},
                        {QStringLiteral("SY_GEAENDERT_AM"), QStringLiteral("Geändert am")},
                        {QStringLiteral("REPORTDATEI"), QStringLiteral("Report-Datei")},
                        {QStringLiteral("REPORTNAME"), QStringLiteral("Reportname"), true},
                        {QStringLiteral("DRUCKEN_FA"), QStringLiteral("Drucken"), true},
                        {QStringLiteral("DRUCKEN_BESTELLUNG"), QStringLiteral("Dokument mit Report ausgeben"), true},
                        {QStringLiteral("IST_DMS_DOKUMENT"), QStringLiteral("DMS")}});
    dbgd_st_doc->KeyField = QStringLiteral("NUMMER");
    auto* rechts = new QWidget(teiler);
    auto* rl = new QVBoxLayout(rechts);
    pnl_Vorschau = benannt(new TDokumentVorschau(rechts), "pnl_Vorschau");
    lbl_Status = benannt(new QLabel(rechts), "lbl_Status");
    rl->addWidget(pnl_Vorschau, 1);
    rl->addWidget(lbl_Status);
    haupt->addWidget(teiler, 1);

    // Single shot with 300 ms, and each start() begins the wait anew. Scrolling through ten rows
    // at 100 ms each therefore loads one preview, 300 ms after the last row, instead of ten files
    // in a row.
    Timer_Vorschau = benannt(new QTimer(this), "Timer_Vorschau");
    Timer_Vorschau->setSingleShot(true);
    Timer_Vorschau->setInterval(300);
    connect(Timer_Vorschau, &QTimer::timeout, this, &TFArtikel_Zeichnungen::Vorschau_Aktualisieren);
    // The buttons follow the row at once because they only read fields; the preview has to load a
    // file and so waits for the timer.
    qry_St_Dokumente->afterScroll = [this](mv::db::DataSet&) {
        knoepfeSetzen();
        Timer_Vorschau->start();
    };
    zellenAufbauen();
    // The slot takes no argument, so the new state of the box is not passed on;
    // _ZeichnungenErmitteln() reads it from the box when it picks the SQL.
    connect(cb_GeloeschteAnzeigen, &QCheckBox::toggled, this, &TFArtikel_Zeichnungen::_ZeichnungenErmitteln);
    connect(btn_Hinzufuegen, &QPushButton::clicked, this, &TFArtikel_Zeichnungen::Zeichnung_Hinzufuegen);
    connect(btn_Loeschen, &QPushButton::clicked, this, &TFArtikel_Zeichnungen::Zeichnung_Loeschen);
    connect(btn_Oeffnen, &QPushButton::clicked, this, &TFArtikel_Zeichnungen::Zeichnung_Oeffnen);
    connect(btn_Grossansicht, &QPushButton::clicked, this, &TFArtikel_Zeichnungen::Grossansicht);
    // The query is still closed here, so this disables all four buttons until an article is set.
    knoepfeSetzen();
}

TFArtikel_Zeichnungen::~TFArtikel_Zeichnungen() = default;

// Saving comes first because closing the query would drop an edit still open in the row. The
// transaction is finished only after its query is closed, and the base class goes last.
void TFArtikel_Zeichnungen::doDestroy()
{
    _Speichern();
    qry_St_Dokumente->close();
    fensterbau::abschliessen(ta_Dokumente);
    TFQuorForm_MV::doDestroy();
}

void TFArtikel_Zeichnungen::_Laden(const QString& artikelNr, QObject*, const QVariantMap&)
{
    _Artikel_Setzen(artikelNr);
}

bool TFArtikel_Zeichnungen::_Speichern()
{
    return fensterbau::speichern(qry_St_Dokumente);
}

// The pending edit is saved while the query still stands on the old article's row; only then does
// the number change. A number of blanks counts as empty after trimmed() and leaves the tab with a
// closed query, an empty preview and disabled buttons.
void TFArtikel_Zeichnungen::_Artikel_Setzen(const QString& artikelNr)
{
    _Speichern();
    m_artikelNr = artikelNr.trimmed();
    if (m_artikelNr.isEmpty()) {
        qry_St_Dokumente->close();
        _Vorschau_Leeren();
        knoepfeSetzen();
        return;
    }
    _ZeichnungenErmitteln();
}

// Runs the query for the stored article and tries to return to the row that was current before.
// Without an article it does nothing, so toggling the check box on an empty tab is harmless. The
// row is remembered by its NUMMER, as its position can shift when the deleted documents are
// switched on or off.
void TFArtikel_Zeichnungen::_ZeichnungenErmitteln()
{
    if (m_artikelNr.isEmpty())
        return;
    int nummer = -1;
    if (qry_St_Dokumente->active() && !qry_St_Dokumente->isEmpty())
        nummer = qry_St_Dokumente->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // Keeps the grid from following the close, open and locate steps one by one. The matching
    // enableControls() stands after the catch block, so that it is also reached when the query
    // fails with a std::exception; a return added in between would leave the grid frozen.
    qry_St_Dokumente->disableControls();
    try {
        qry_St_Dokumente->close();
        datenzugriff::gebunden(ta_Dokumente);
        // Done between close() and open(), so that the query is not open while its transaction is
        // renewed.
        transaktionErneuern(ta_Dokumente);
        // The text depends on the check box, so it is set anew on each run, and the two parameters
        // are filled afterwards because they belong to that text.
        qry_St_Dokumente->setSql(artikeldoku::dokumenteSql(cb_GeloeschteAnzeigen->isChecked()));
        qry_St_Dokumente->paramByName(QStringLiteral("cArtikelNr")).setValue(m_artikelNr);
        qry_St_Dokumente->paramByName(QStringLiteral("cDokuID")).setValue(artikeldoku::DokuId_Artikel);
        qry_St_Dokumente->open();
        // With nummer still -1 there was no row before and the search is skipped. If the old row
        // is not in the new result, for instance after a change of article, the query simply isn't
        // moved to it.
        if (nummer > 0)
            qry_St_Dokumente->locate(QStringLiteral("NUMMER"), nummer);
    } catch (const std::exception& e) {
        // Closed before the message, so that the code after the catch finds active() false,
        // disables the buttons and empties the preview instead of showing a half-opened result.
        qry_St_Dokumente->close();
        _Fehlermeldung_Dataset(qry_St_Dokumente, QStringLiteral("TFArtikel_Zeichnungen._ZeichnungenErmitteln()"),
                                            QStringLiteral("Fehler beim Ausführen der Abfrage (Zeichnungen zum Artikel "
                                                           "ermitteln)."),
                                            datenzugriff::fehlerText(e), &e);
    }
    qry_St_Dokumente->enableControls();
    knoepfeSetzen();
    if (!qry_St_Dokumente->active())
        _Vorschau_Leeren();
    // Started here as well, so the preview does not depend on a scroll event. For a result without
    // rows it is this run that empties the old preview, as the line above only covers a closed
    // query.
    Timer_Vorschau->start();
}

void TFArtikel_Zeichnungen::_Vorschau_Leeren()
{
    pnl_Vorschau->Leeren();
    lbl_Status->clear();
}

// Gives the path of the current row, or an empty string when there is none. A DMS_DOKUMENT_NR
// above 0 takes precedence: the archive is asked, and if it has no path the result is empty
// without falling back to DATEINAME. Otherwise folder and name are joined, so "C:/Plaene" and
// "a.pdf" give "C:/Plaene/a.pdf" before localPath() adapts it.
QString TFArtikel_Zeichnungen::Aktuelle_Datei() const
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return QString();
    const int dms = qry_St_Dokumente->fieldByName(QStringLiteral("DMS_DOKUMENT_NR")).asInteger();
    if (dms > 0) {
        // the archive's path of the document (document area)
        const QString pfad = Schnittstelle<IDokumentenarchiv>().Dokument_Pfad(dms);
        return pfad.trimmed().isEmpty() ? QString() : mv::win::localPath(pfad);
    }
    const QString name = qry_St_Dokumente->fieldByName(QStringLiteral("DATEINAME")).asString();
    if (name.trimmed().isEmpty())
        return QString();
    return mv::win::localPath(
        ordnerMitTrenner(qry_St_Dokumente->fieldByName(QStringLiteral("DATEIPFAD")).asString()) + name);
}

// Empties the preview before any check, so each early return leaves it blank rather than showing
// the previous row's document.
void TFArtikel_Zeichnungen::Vorschau_Aktualisieren()
{
    _Vorschau_Leeren();
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return;
    if (qry_St_Dokumente->fieldByName(QStringLiteral("DMS_DOKUMENT_NR")).asInteger() > 0) {
        // the archive's documents come with the document archive
        const QString pfad = Aktuelle_Datei();
        // Without a path from the archive the label falls back to DOKUBEZ, so the user still sees
        // which document the row stands for.
        lbl_Status->setText(QStringLiteral("DMS-Dokument: ")
                            + (pfad.isEmpty() ? qry_St_Dokumente->fieldByName(QStringLiteral("DOKUBEZ")).asString()
                                              : QFileInfo(pfad).fileName()));
        if (!pfad.isEmpty())
            pnl_Vorschau->Zeigen(pfad);
        return;
    }
    const QString datei = Aktuelle_Datei();
    if (datei.isEmpty())
        return;
    lbl_Status->setText(QStringLiteral("Datei: ") + datei);
    pnl_Vorschau->Zeigen(datei);
}

// Each condition includes the one before it, so fields are read only when there is a row. A row
// with DATEINAME "a.pdf" but no DATEIPFAD can be deleted, not opened. A row with DMS number 12 and
// no file name offers only adding and the large view.
void TFArtikel_Zeichnungen::knoepfeSetzen()
{
    const bool offen = qry_St_Dokumente->active() && !m_artikelNr.isEmpty();
    const bool zeile = offen && !qry_St_Dokumente->isEmpty();
    const bool datei = zeile && !qry_St_Dokumente->fieldByName(QStringLiteral("DATEINAME")).asString().trimmed().isEmpty();
    const bool pfad = datei && !qry_St_Dokumente->fieldByName(QStringLiteral("DATEIPFAD")).asString().trimmed().isEmpty();
    const bool dms = zeile && qry_St_Dokumente->fieldByName(QStringLiteral("DMS_DOKUMENT_NR")).asInteger() > 0;
    btn_Hinzufuegen->setEnabled(offen);
    btn_Loeschen->setEnabled(datei);
    btn_Oeffnen->setEnabled(pfad);
    btn_Grossansicht->setEnabled(pfad || dms);
}

void TFArtikel_Zeichnungen::Zeichnung_Hinzufuegen()
{
    // The full path of the current file is passed on purpose: the Qt dialog opens in its folder
    // and preselects it. Only without such a file does the configured folder for drawings serve as
    // the start.
    QString start = Aktuelle_Datei();
    if (start.isEmpty())
        start = mv::win::localPath(_dataGlobal->PFADVORGABE_ARTIKEL_GRAFIK);
    const QString datei = QFileDialog::getOpenFileName(
        this, QStringLiteral("Dokument in Zeichnungsarchiv übernehmen"), start,
        QStringLiteral("Alle Dokumente (*);;JPEG Image File (*.jpg *.jpeg);;Bitmaps (*.bmp);;Tagged Image File (*.tif "
                       "*.tiff);;Alle Bilddateien (*.wmf *.eps *.bmp *.tif *.pcx *.jpg *.png *.cdr *.drw *.emf *.fpx "
                       "*.gif *.jpeg *.mix *.pcd *.pict *.tga *.tiff *.wpg);;Adobe Acrobat (*.pdf);;Zeichnungen (*.dxf)"));
    if (!datei.isEmpty())
        Datei_Uebernehmen(datei, true);
}

// Registers a file for the article, either as a new row or in place of the current row's file.
// With neueZeile false a new row is still created when the list is closed or empty, since there is
// nothing to replace. Returns false for a missing article or path and when the database step
// fails.
bool TFArtikel_Zeichnungen::Datei_Uebernehmen(const QString& pfad, bool neueZeile)
{
    if (m_artikelNr.isEmpty() || pfad.trimmed().isEmpty())
        return false;
    // Both branches reload the list, which closes the query, so an open edit has to be stored
    // before.
    _Speichern();
    const QFileInfo info(mv::win::localPath(pfad));
    // Folder and name are stored apart, the folder with its separator: "C:/Plaene/a.pdf" gives
    // "C:/Plaene/" and "a.pdf". Aktuelle_Datei() joins them again.
    const QString ordner = ordnerMitTrenner(info.absolutePath());
    bool ok = false;
    if (neueZeile || !qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty()) {
        TArtikelDokument d;
        d.ArtikelNr = m_artikelNr;
        d.Dateipfad = ordner;
        d.Dateiname = info.fileName();
        // the filing number of the article form that hosts the drawings
        QString host = QStringLiteral("TFArtikel");
        // Climbs from the parent, not from this tab, because the tab is a form too and would
        // otherwise find itself. The nearest form above gives its class name; "TFArtikel" remains
        // when there is none.
        for (QObject* o = parent(); o; o = o->parent())
            if (auto* f = qobject_cast<mv::vcl::Form*>(o)) {
                host = f->className();
                break;
            }
        d.FormularNr = Schnittstelle<IDokumentenarchiv>().Ablage_Formularnummer(host);
        d.Bearbeiter = Anmeldename;
        d.Reportvorgabe = _dataGlobal->PFADVORGABE_ARTIKEL_REPORTS;
        const TErgebnis<int> nummer = artikeldoku::dokumentAnlegen(d);
        // The number is read only after _Ergebnis_Zeigen() has reported success, because a failed
        // result holds no value to read.
        ok = _Ergebnis_Zeigen(nummer, QStringLiteral("artikeldoku.dokumentAnlegen()")) && *nummer > 0;
        if (ok) {
            // The reload returns to the row that was current before, so the search for the new
            // number has to follow it.
            _ZeichnungenErmitteln();
            qry_St_Dokumente->locate(QStringLiteral("NUMMER"), *nummer);
        }
    } else {
        // The row keeps its NUMMER here, which is why the reload alone finds it again and no
        // further locate is needed.
        ok = _Ergebnis_Zeigen(
            artikeldoku::dokumentDateiSetzen(qry_St_Dokumente->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                             ordner, info.fileName(), _dataGlobal->PFADVORGABE_ARTIKEL_REPORTS),
            QStringLiteral("artikeldoku.dokumentDateiSetzen()"));
        if (ok)
            _ZeichnungenErmitteln();
    }
    Timer_Vorschau->start();
    return ok;
}

// Needs a file name, the same condition under which knoepfeSetzen() enables the button. Any answer
// other than Yes leaves the row alone. After a successful removal the reload looks for the old
// NUMMER again and finds it only if the query still delivers that row.
void TFArtikel_Zeichnungen::Zeichnung_Loeschen()
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return;
    const QString name = qry_St_Dokumente->fieldByName(QStringLiteral("DATEINAME")).asString();
    if (name.trimmed().isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Registrierung des Dokuments \"") + name
                                + QStringLiteral("\" aufgehoben werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(artikeldoku::dokumentLoeschen(qry_St_Dokumente->fieldByName(QStringLiteral("NUMMER")).asInteger()),
                         QStringLiteral("artikeldoku.dokumentLoeschen()")))
        _ZeichnungenErmitteln();
}

// Both folders are read at each call, so a changed setting counts from the next opening on. The
// second one is asked for only when an ini file is named.
QStringList TFArtikel_Zeichnungen::Zeichnungsordner()
{
    QStringList ordner{_dataGlobal ? _dataGlobal->PFADVORGABE_ARTIKEL_GRAFIK : QString()};
    if (!Ini_Datei.isEmpty())
        ordner << mv::win::IniFile(Ini_Datei).readString(QStringLiteral("Zeichnungen"),
                                                         QStringLiteral("Zeichnungsverzeichnis"), QString());
    return ordner;
}

// Passes the row through a chain of checks, each ending the method, before the file reaches the
// desktop. An archive document is turned away first, even if the archive could give its path.
void TFArtikel_Zeichnungen::Zeichnung_Oeffnen()
{
    if (!qry_St_Dokumente->active() || qry_St_Dokumente->isEmpty())
        return;
    if (qry_St_Dokumente->fieldByName(QStringLiteral("DMS_DOKUMENT_NR")).asInteger() > 0) {
        info(QStringLiteral("DMS-Dokumente können hier nicht direkt geöffnet werden. Bitte das Dokument über das DMS "
                            "auschecken."));
        return;
    }
    const QString datei = Aktuelle_Datei();
    if (datei.isEmpty())
        return;
    // Tested before the folder check, so that a missing file is reported as missing and not as
    // lying outside the folders.
    if (!QFileInfo(datei).isFile()) {
        info(QStringLiteral("Die Datei\r\n'") + datei
             + QStringLiteral("'\r\nkann an der angegeben Stelle nicht gefunden werden. Bitte überprüfen Sie die "
                              "Pfadangabe."));
        return;
    }
    if (!artikeldoku::pfadImOrdner(datei, Zeichnungsordner())) {
        mv::vcl::messageDlg(QStringLiteral("Die Datei\r\n'") + datei
                                + QStringLiteral("'\r\nliegt nicht im Zeichnungsverzeichnis und wird nicht geöffnet."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // dokumentArten() gives the kinds that may be opened, so a file in the right folder can still
    // be refused. The default branch reports each result other than these two as a failure to
    // open.
    switch (mv::office::openDocument(datei, artikeldoku::dokumentArten())) {
    case mv::office::OpenResult::Opened:
        break;
    case mv::office::OpenResult::NotADocument:
        mv::vcl::messageDlg(QStringLiteral("Die Datei\r\n'") + datei
                                + QStringLiteral("'\r\nist kein Dokument und wird nicht geöffnet."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        break;
    default:
        mv::vcl::messageDlg(QStringLiteral("Die Datei\r\n'") + datei + QStringLiteral("'\r\nkann nicht geöffnet werden."),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
}

// Drawings and PDFs open in a window of this program, including archive documents, since
// Aktuelle_Datei() also gives their path. An archive document of another kind ends in the DMS hint
// of Zeichnung_Oeffnen().
void TFArtikel_Zeichnungen::Grossansicht()
{
    const QString datei = Aktuelle_Datei();
    if (datei.isEmpty())
        return;
    const int art = artikeldoku::dokuArtNr(datei);
    if (art == daZeichnung || art == daPdf) {
        mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFBildGrossAnsicht"), nullptr);
        // The register creates the form by name and returns the general type. The cast gives null
        // for a null pointer or a form of another class, and then nothing is shown.
        if (auto* g = qobject_cast<TFBildGrossAnsicht*>(f)) {
            const QFileInfo i(datei);
            g->LoadFile(art, i.absolutePath(), i.fileName());
            g->show();
        }
        return;
    }
    // other kinds go to the desktop as "Zeichnung öffnen" does
    Zeichnung_Oeffnen();
}

TFBildGrossAnsicht::TFBildGrossAnsicht(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBildGrossAnsicht"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Bild Großansicht"));
    resize(900, 700);
    auto* l = new QVBoxLayout(this);
    pnl_Bild = benannt(new TDokumentVorschau(this), "pnl_Bild");
    l->addWidget(pnl_Bild, 1);
    auto* unten = new QHBoxLayout;
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"),
                                     QStringLiteral("Fenster schließen"));
    unten->addStretch(1);
    unten->addWidget(btn_Schliessen);
    l->addLayout(unten);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QWidget::close);
}

// Empties the old picture first, so a refused kind does not leave the previous one standing. For a
// drawing the result depends on whether the preview reports a kind after loading; for a PDF it is
// true in either case.
bool TFBildGrossAnsicht::LoadFile(int art, const QString& ordner, const QString& name)
{
    pnl_Bild->Leeren();
    if (art != daZeichnung && art != daPdf)
        return false;
    pnl_Bild->Zeigen(mv::win::localPath(ordnerMitTrenner(ordner) + name));
    return !pnl_Bild->Art().isEmpty() || art == daPdf;
}
