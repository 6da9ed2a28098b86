/*
 * Lets the user decide, for one print run, which reports are output and how: to printer, file,
 * e-mail, fax, print job or EDI. Execute binds the run list, Report_Geklickt makes one entry
 * current (m_aktuell), _Einstellungen_Anzeigen copies it into the widgets, and the widget handlers
 * write edits back into it. The shared flag m_aktualisieren keeps the two directions apart: while
 * it is set, signals raised by code do not count as user input. Start_Klick then either closes the
 * window with mrOk or has the print component run while the window stays open. Saved defaults go
 * through qry_Einstellungen, whose transaction is committed in doDestroy.
 */
#include "output/print/ravesettingform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>

#include "components/infopanel/infopanel.h"
#include "core/data/transaktionswaechter.h"
#include "output/print/dateiregeln.h"
#include "output/print/druckinfo.h"
#include "output/print/druckintern.h"
#include "output/print/druckkanaele.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/printer.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

using druck::fehlertext;
using mv::comp::TInfoPanel;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// A QPointer, so it turns null by itself when the window object is deleted; it does not own the
// window.
QPointer<TFrmRaveSettingForm> g_fenster;

// Builds the row of format buttons for the file page and the e-mail page. The caption doubles as
// the format value: formatText reads it and formatWaehlen searches for it, so renaming a button
// changes what is stored in ExportFormat. Object names are built from both parts, for example
// rg_FormatDatei_PDF.
QButtonGroup* formatGruppe(QWidget* eltern, const char* name, QLayout* layout)
{
    auto* g = new QButtonGroup(eltern);
    g->setObjectName(QLatin1String(name));
    int i = 0;
    for (const char* t : {"PDF", "RTF", "Html"}) {
        auto* r = new QRadioButton(QLatin1String(t), eltern);
        r->setObjectName(QLatin1String(name) + QLatin1Char('_') + QLatin1String(t));
        // Ids follow the order of the list: PDF 0, RTF 1, Html 2. PDF has to stay first, because
        // formatWaehlen falls back to the first button.
        g->addButton(r, i++);
        layout->addWidget(r);
    }
    return g;
}

// Common set-up of the flat lists. Several rows can be selected at once, which
// Dokumente_Kombinieren, Dokumente_AusgabeSetzen and DruckJob_Loeschen rely on when they work
// through selectedItems.
QTreeWidget* liste(QWidget* eltern, const char* name, const QStringList& spalten)
{
    auto* l = new QTreeWidget(eltern);
    l->setObjectName(QLatin1String(name));
    l->setHeaderLabels(spalten);
    l->setRootIsDecorated(false);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

} // namespace

// Returns nullptr while no window is registered, so callers have to check the result.
TFrmRaveSettingForm* FrmRaveSettingForm() { return g_fenster; }
void FrmRaveSettingForm_Setzen(TFrmRaveSettingForm* Fenster) { g_fenster = Fenster; }

// Creates the report objects and the two database queries, then the widgets, then sets the start
// state. Settings that depend on the print component wait until doShow, because m_dialog is bound
// in Execute.
TFrmRaveSettingForm::TFrmRaveSettingForm(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FrmRaveSettingForm"));
    setClassName(QStringLiteral("TFrmRaveSettingForm"));
    RvProject = std::make_unique<mv::report::Project>();
    RvSystem = std::make_unique<mv::report::ReportSystem>(this);
    RvSystem->setObjectName(QStringLiteral("RvSystem"));
    // The preview runs modally, so the output settings cannot be changed behind it while a report
    // is being shown.
    RvSystem->setModalPreview(true);
    RvSystem->setAllowPrintFromPreview(true);

    ta_Einstellungen = new mv::db::Transaction(this);
    ta_Einstellungen->setObjectName(QStringLiteral("ta_Einstellungen"));
    // Read committed with rec_version reads the last committed row version even while another user
    // is changing it. With nowait a lock conflict raises an error at once, which
    // _Einstellungen_Speichern reports, rather than freezing the dialog until the other
    // transaction ends.
    ta_Einstellungen->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qry_Einstellungen = new mv::db::Query(this);
    qry_Einstellungen->setObjectName(QStringLiteral("qry_Einstellungen"));
    qry_Einstellungen->setTransaction(ta_Einstellungen);
    // The form number lookup has a transaction of its own. _Formular_Nummer commits after each
    // successful lookup, and on a shared transaction that would also end the one qry_Einstellungen
    // works in.
    ta_Formular = new mv::db::Transaction(this);
    ta_Formular->setObjectName(QStringLiteral("ta_Formular"));
    ta_Formular->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qry_Formular = new mv::db::Query(this);
    qry_Formular->setObjectName(QStringLiteral("qry_Formular"));
    qry_Formular->setTransaction(ta_Formular);
    // Both sides are put in upper case, so the class name is found whatever its spelling in
    // DokuFormulare.
    qry_Formular->setSql(QStringLiteral(
        "Select * from  DokuFormulare  where  upper(FormularClassname) = upper(:FORMULARCLASSNAME)"));

    // Has to run before the lines below, since it creates every widget they touch.
    aufbauen();

    // creation
    cb_Deckblatt->setVisible(false);
    clb_Reporte->setFrameShape(QFrame::NoFrame);
    resize(1000, 475);
    setMinimumSize(400, 375);
    pc_Haupt->setCurrentWidget(ts_DruckerFax);
    // The version is written with two decimals, so 3.5 would appear as "V. 3.50".
    m_titel = QStringLiteral("Ausgabe von Berichte / Dokumente (V. %1)")
                  .arg(QString::number(RavePrintDialog_Version, 'f', 2).replace(QLatin1Char(','), QLatin1Char('.')));
    setCaption(m_titel);
    // Start value for the print mode; doShow hands it to OnGetAusgabeArt as the proposal that the
    // form may change.
    m_ausgabeArt = aa_EinzelDruck;
    cb_DMS->setChecked(true);
    // The internal list holds all documents as data for lv_Dokumente and is not meant to be seen.
    lv_DokumenteIntern->setVisible(false);
    lv_EDIAusgabe->setFrameShape(QFrame::NoFrame);
    lv_EDIHistorie->setFrameShape(QFrame::NoFrame);
    pb_EDI->setVisible(false);
    // With minimum and maximum both 0, Qt draws a busy indicator instead of a percentage until a
    // real maximum is set.
    pb_EDI->setRange(0, 0);
    pb_EDI->setValue(0);
    pb_EDI->setMaximum(0);
}

TFrmRaveSettingForm::~TFrmRaveSettingForm()
{
    // Clears the registration just when it still points to this window; one that was registered
    // later in its place stays known.
    if (g_fenster == this)
        g_fenster = nullptr;
}

// Creates all widgets first and connects the handlers at the end, so that no handler can run while
// a widget it uses is still missing.
void TFrmRaveSettingForm::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);

    ip_Kopf = new TInfoPanel(this);
    ip_Kopf->setObjectName(QStringLiteral("ip_Kopf"));
    ip_Kopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    ip_Kopf->SetTitle(QStringLiteral("Ausgabe von Berichte & Dokumente ..."));
    ip_Kopf->setMinimumHeight(36);
    auto* kopf = new QHBoxLayout(ip_Kopf);
    kopf->addStretch();
    btn_Historie = mv::vcl::button(ip_Kopf, QStringLiteral("btn_Historie"), QStringLiteral("Historie"), QStringLiteral("Historie anzeigen / schließen"));
    kopf->addWidget(btn_Historie);
    haupt->addWidget(ip_Kopf);

    pc_Haupt = new QTabWidget(this);
    pc_Haupt->setObjectName(QStringLiteral("pc_Haupt"));
    ts_DruckerFax = new QWidget(pc_Haupt);
    ts_DruckerFax->setObjectName(QStringLiteral("ts_DruckerFax"));
    ts_EDI = new QWidget(pc_Haupt);
    ts_EDI->setObjectName(QStringLiteral("ts_EDI"));
    pc_Haupt->addTab(ts_DruckerFax, QStringLiteral("Drucker .. Fax"));
    pc_Haupt->addTab(ts_EDI, QStringLiteral("Ausgabe nach EDI"));
    haupt->addWidget(pc_Haupt, 1);

    // --- page "Drucker .. Fax" ------------------------------------------------------
    auto* seite = new QHBoxLayout(ts_DruckerFax);
    auto* splitter = new QSplitter(ts_DruckerFax);
    splitter->setObjectName(QStringLiteral("spl_Dokumente"));
    seite->addWidget(splitter);

    ip_Berichte = new TInfoPanel(splitter);
    ip_Berichte->setObjectName(QStringLiteral("ip_Berichte"));
    ip_Berichte->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptFramePanel);
    ip_Berichte->SetTitle(QStringLiteral("Berichte"));
    auto* berichte = new QVBoxLayout(ip_Berichte);
    berichte->setContentsMargins(6, 24, 6, 6);
    // Row i of this list stands for entry i of the run list. The handlers use the row number as an
    // index, so the list must not be sorted or filtered on its own.
    clb_Reporte = new QListWidget(ip_Berichte);
    clb_Reporte->setObjectName(QStringLiteral("clb_Reporte"));
    berichte->addWidget(clb_Reporte, 1);
    auto* modi = new QHBoxLayout;
    btn_EinzelDruck = mv::vcl::button(ip_Berichte, QStringLiteral("btn_EinzelDruck"), QStringLiteral("Einzel\r\nDruck"));
    btn_DruckJob = mv::vcl::button(ip_Berichte, QStringLiteral("btn_DruckJob"), QStringLiteral("Druck\r\nJob"));
    btn_DruckServer = mv::vcl::button(ip_Berichte, QStringLiteral("btn_DruckServer"), QStringLiteral("Druck\r\nServer"));
    btn_DruckServer->setEnabled(false);
    modi->addWidget(btn_EinzelDruck);
    modi->addWidget(btn_DruckJob);
    modi->addWidget(btn_DruckServer);
    berichte->addLayout(modi);
    auto* auswahl = new QHBoxLayout;
    btn_Alle = mv::vcl::button(ip_Berichte, QStringLiteral("btn_Alle"), QStringLiteral("Alle"), QStringLiteral("Alle Berichte auswählen"));
    btn_Keine = mv::vcl::button(ip_Berichte, QStringLiteral("btn_Keine"), QStringLiteral("Keine"), QStringLiteral("Auswahl der Berichte aufheben"));
    btn_Vorschau = mv::vcl::button(ip_Berichte, QStringLiteral("btn_Vorschau"), QStringLiteral("Vorschau"), QStringLiteral("Bericht in der Vorschau ansehen"));
    auswahl->addWidget(btn_Alle);
    auswahl->addWidget(btn_Keine);
    auswahl->addWidget(btn_Vorschau);
    berichte->addLayout(auswahl);

    ip_Ausgabe = new TInfoPanel(splitter);
    ip_Ausgabe->setObjectName(QStringLiteral("ip_Ausgabe"));
    ip_Ausgabe->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptFramePanel);
    ip_Ausgabe->SetTitle(QStringLiteral("Ausgabe Bericht"));
    auto* ausgabe = new QVBoxLayout(ip_Ausgabe);
    ausgabe->setContentsMargins(6, 24, 6, 6);
    // The pages are addressed by position through the Seite... constants, and bildSetzen picks its
    // icon the same way. The order of the addTab calls below (Drucker, Dokument, E-Mail, Fax,
    // Druck-Job) must therefore stay in step with both.
    pc_Ausgabe = new QTabWidget(ip_Ausgabe);
    pc_Ausgabe->setObjectName(QStringLiteral("pc_Ausgabe"));
    ausgabe->addWidget(pc_Ausgabe, 1);

    auto* tsDrucker = new QWidget(pc_Ausgabe);
    tsDrucker->setObjectName(QStringLiteral("ts_Drucker"));
    auto* gDrucker = new QGridLayout(tsDrucker);
    cb_Drucker = new QComboBox(tsDrucker);
    cb_Drucker->setObjectName(QStringLiteral("cb_Drucker"));
    se_Kopien = new QSpinBox(tsDrucker);
    se_Kopien->setObjectName(QStringLiteral("se_Kopien"));
    // QSpinBox clamps values to this range, including those set by code.
    se_Kopien->setRange(0, 999);
    cb_Schacht = new QComboBox(tsDrucker);
    cb_Schacht->setObjectName(QStringLiteral("cb_Schacht"));
    btn_SpeichernDrucker = mv::vcl::button(tsDrucker, QStringLiteral("btn_SpeichernDrucker"), QStringLiteral("Speichern"), QStringLiteral("Einstellungen speichern"));
    btn_Druckereinstellung = mv::vcl::button(tsDrucker, QStringLiteral("btn_Druckereinstellung"), QStringLiteral("Druckereinstellung"), QStringLiteral("Drucker einstellen"));
    gDrucker->addWidget(new QLabel(QStringLiteral("Drucker"), tsDrucker), 0, 0);
    gDrucker->addWidget(cb_Drucker, 0, 1, 1, 2);
    gDrucker->addWidget(new QLabel(QStringLiteral("Anzahl Exemplare"), tsDrucker), 1, 0);
    gDrucker->addWidget(se_Kopien, 1, 1);
    gDrucker->addWidget(new QLabel(QStringLiteral("Druckerschacht"), tsDrucker), 2, 0);
    gDrucker->addWidget(cb_Schacht, 2, 1, 1, 2);
    gDrucker->addWidget(btn_SpeichernDrucker, 3, 1);
    gDrucker->addWidget(btn_Druckereinstellung, 3, 2);
    gDrucker->setRowStretch(4, 1);
    pc_Ausgabe->addTab(tsDrucker, QStringLiteral("Drucker"));

    auto* tsDokument = new QWidget(pc_Ausgabe);
    tsDokument->setObjectName(QStringLiteral("ts_Dokument"));
    auto* gDok = new QGridLayout(tsDokument);
    ed_Datei = new QLineEdit(tsDokument);
    ed_Datei->setObjectName(QStringLiteral("ed_Datei"));
    // The chosen name replaces the text in ed_Datei; the handler below also stores it in the
    // current report.
    btn_Verzeichnis = mv::vcl::button(tsDokument, QStringLiteral("btn_Verzeichnis"), QStringLiteral("..."), QStringLiteral("Verzeichnis auswählen"));
    auto* fDatei = new QHBoxLayout;
    rg_FormatDatei = formatGruppe(tsDokument, "rg_FormatDatei", fDatei);
    btn_SpeichernDatei = mv::vcl::button(tsDokument, QStringLiteral("btn_SpeichernDatei"), QStringLiteral("Speichern"), QStringLiteral("Einstellungen speichern"));
    gDok->addWidget(new QLabel(QStringLiteral("Dokument"), tsDokument), 0, 0);
    gDok->addWidget(ed_Datei, 0, 1);
    gDok->addWidget(btn_Verzeichnis, 0, 2);
    gDok->addWidget(new QLabel(QStringLiteral("Ausgabeformat"), tsDokument), 1, 0);
    gDok->addLayout(fDatei, 1, 1);
    gDok->addWidget(btn_SpeichernDatei, 2, 1);
    gDok->setRowStretch(3, 1);
    pc_Ausgabe->addTab(tsDokument, QStringLiteral("Dokument"));

    auto* tsEMail = new QWidget(pc_Ausgabe);
    tsEMail->setObjectName(QStringLiteral("ts_EMail"));
    auto* gMail = new QGridLayout(tsEMail);
    cb_EMailListe = new QComboBox(tsEMail);
    cb_EMailListe->setObjectName(QStringLiteral("cb_EMailListe"));
    ed_EMail = new QLineEdit(tsEMail);
    ed_EMail->setObjectName(QStringLiteral("ed_EMail"));
    auto* fMail = new QHBoxLayout;
    rg_FormatEMail = formatGruppe(tsEMail, "rg_FormatEMail", fMail);
    btn_SpeichernEMail = mv::vcl::button(tsEMail, QStringLiteral("btn_SpeichernEMail"), QStringLiteral("Speichern"), QStringLiteral("Einstellungen speichern"));
    gMail->addWidget(new QLabel(QStringLiteral("E-Mail-Adresse"), tsEMail), 0, 0);
    gMail->addWidget(cb_EMailListe, 0, 1);
    gMail->addWidget(ed_EMail, 1, 1);
    gMail->addWidget(new QLabel(QStringLiteral("Ausgabeformat"), tsEMail), 2, 0);
    gMail->addLayout(fMail, 2, 1);
    gMail->addWidget(btn_SpeichernEMail, 3, 1);
    gMail->setRowStretch(4, 1);
    pc_Ausgabe->addTab(tsEMail, QStringLiteral("E-Mail"));

    auto* tsFax = new QWidget(pc_Ausgabe);
    tsFax->setObjectName(QStringLiteral("ts_Fax"));
    auto* gFax = new QGridLayout(tsFax);
    cb_FaxListe = new QComboBox(tsFax);
    cb_FaxListe->setObjectName(QStringLiteral("cb_FaxListe"));
    ed_FaxNr = new QLineEdit(tsFax);
    ed_FaxNr->setObjectName(QStringLiteral("ed_FaxNr"));
    ed_FaxEmpf = new QLineEdit(tsFax);
    ed_FaxEmpf->setObjectName(QStringLiteral("ed_FaxEmpf"));
    lbl_FaxDienst = new QLabel(tsFax);
    lbl_FaxDienst->setObjectName(QStringLiteral("lbl_FaxDienst"));
    btn_SpeichernFax = mv::vcl::button(tsFax, QStringLiteral("btn_SpeichernFax"), QStringLiteral("Speichern"), QStringLiteral("Einstellungen speichern"));
    gFax->addWidget(new QLabel(QStringLiteral("Fax-Nummer"), tsFax), 0, 0);
    gFax->addWidget(cb_FaxListe, 0, 1);
    gFax->addWidget(ed_FaxNr, 1, 1);
    gFax->addWidget(new QLabel(QStringLiteral("Fax-Empfänger"), tsFax), 2, 0);
    gFax->addWidget(ed_FaxEmpf, 2, 1);
    gFax->addWidget(lbl_FaxDienst, 3, 1);
    gFax->addWidget(btn_SpeichernFax, 4, 1);
    gFax->setRowStretch(5, 1);
    pc_Ausgabe->addTab(tsFax, QStringLiteral("Fax"));

    auto* tsJob = new QWidget(pc_Ausgabe);
    tsJob->setObjectName(QStringLiteral("ts_DruckJob"));
    auto* vJob = new QVBoxLayout(tsJob);
    // Column 0 is what the user sees. The seven others carry data of the job entry; column 7 is
    // the path of the file, which the open and delete actions read.
    lv_DruckJob = liste(tsJob, "lv_DruckJob", {QStringLiteral("Dokument"), QString(), QString(), QString(), QString(),
                                               QString(), QString(), QString()});
    for (int i = 1; i <= 7; ++i)
        lv_DruckJob->setColumnHidden(i, true);
    // Without this policy Qt does not emit customContextMenuRequested, and the menu connected
    // below would not appear.
    lv_DruckJob->setContextMenuPolicy(Qt::CustomContextMenu);
    vJob->addWidget(lv_DruckJob);
    pc_Ausgabe->addTab(tsJob, QStringLiteral("Druck-Job"));

    cb_DMS = new QCheckBox(QStringLiteral("Kopie der Ausgabe als PDF-Dokument zur Archivierung an das DMS bereitstellen"),
                           ip_Ausgabe);
    cb_DMS->setObjectName(QStringLiteral("cb_DMS"));
    ausgabe->addWidget(cb_DMS);
    auto* unten = new QHBoxLayout;
    img_Ausgabe = new QLabel(ip_Ausgabe);
    img_Ausgabe->setObjectName(QStringLiteral("img_Ausgabe"));
    unten->addWidget(img_Ausgabe);
    unten->addStretch();
    btn_Start = mv::vcl::button(ip_Ausgabe, QStringLiteral("btn_Start"), QStringLiteral("Ausgabe starten"));
    btn_DruckJobErzeugen = mv::vcl::button(ip_Ausgabe, QStringLiteral("btn_DruckJobErzeugen"), QStringLiteral("Druck-Job"),
                                 QStringLiteral("Druck-Job: Nur Dokumente erzeugen"));
    btn_Schliessen = mv::vcl::button(ip_Ausgabe, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"),
                           QStringLiteral("Ausgabe-Dialog schließen [ESC]"));
    unten->addWidget(btn_Start);
    unten->addWidget(btn_DruckJobErzeugen);
    unten->addWidget(btn_Schliessen);
    ausgabe->addLayout(unten);

    pnl_Dokumente = new QWidget(splitter);
    pnl_Dokumente->setObjectName(QStringLiteral("pnl_Dokumente"));
    auto* vDok = new QVBoxLayout(pnl_Dokumente);
    // The four headed columns are 0 to 3. The rows hold more texts than that: path, Mergable flag,
    // object number and internal number follow in columns 4 to 7 with the default
    // TDokumentenSpalten and are read by the handlers without being displayed.
    lv_Dokumente = liste(pnl_Dokumente, "lv_Dokumente", {QStringLiteral("Dokument"), QStringLiteral("Drucken"),
                                                         QStringLiteral("Report"), QStringLiteral("Bereich")});
    lv_Dokumente->setContextMenuPolicy(Qt::CustomContextMenu);
    lv_DokumenteIntern = liste(pnl_Dokumente, "lv_DokumenteIntern", {QStringLiteral("Dokument")});
    // Eight columns: column 0 for the document itself plus the seven fields of TDokumentenSpalten.
    // That is why field numbers are used with + 1 throughout; Nummer_Intern = 6, for example, is
    // found in column 7.
    lv_DokumenteIntern->setColumnCount(8);
    vDok->addWidget(lv_Dokumente, 1);
    vDok->addWidget(lv_DokumenteIntern);
    auto* dokKnoepfe = new QHBoxLayout;
    btn_DokumentOeffnen = mv::vcl::button(pnl_Dokumente, QStringLiteral("btn_DokumentOeffnen"), QStringLiteral("Dokument öffnen"));
    cb_Deckblatt = new QCheckBox(QStringLiteral("Mit Deckblatt drucken"), pnl_Dokumente);
    cb_Deckblatt->setObjectName(QStringLiteral("cb_Deckblatt"));
    btn_Kombinieren = mv::vcl::button(pnl_Dokumente, QStringLiteral("btn_Kombinieren"), QStringLiteral("Kombinieren"),
                            QStringLiteral("Kombinieren-Markieren setzen / aufheben"));
    btn_AusgabeSetzen = mv::vcl::button(pnl_Dokumente, QStringLiteral("btn_AusgabeSetzen"), QStringLiteral("Ausgabe"),
                              QStringLiteral("Ausgabe / E-Mail-Anlage setzen / aufheben"));
    dokKnoepfe->addWidget(btn_DokumentOeffnen);
    dokKnoepfe->addWidget(cb_Deckblatt);
    dokKnoepfe->addWidget(btn_Kombinieren);
    dokKnoepfe->addWidget(btn_AusgabeSetzen);
    vDok->addLayout(dokKnoepfe);

    lbl_Status = new QLabel(this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->setContextMenuPolicy(Qt::CustomContextMenu);
    haupt->addWidget(lbl_Status);

    // --- page "Ausgabe nach EDI" -----------------------------------------------------------
    auto* edi = new QVBoxLayout(ts_EDI);
    lv_EDIAusgabe = liste(ts_EDI, "lv_EDIAusgabe", {QStringLiteral("Ausgabe"), QStringLiteral("EDI-Typ")});
    edi->addWidget(lv_EDIAusgabe);
    auto* ediKnoepfe = new QHBoxLayout;
    btn_EDIErstellen = mv::vcl::button(ts_EDI, QStringLiteral("btn_EDIErstellen"), QStringLiteral("EDI-Nachricht erstellen"),
                             QStringLiteral("Erstellt die EDI-Nachricht(en)"));
    btn_EDIAktualisieren = mv::vcl::button(ts_EDI, QStringLiteral("btn_EDIAktualisieren"), QStringLiteral("Aktualisieren"),
                                 QStringLiteral("EDI-Protokoll aktualisieren"));
    btn_EDIAnzeigen = mv::vcl::button(ts_EDI, QStringLiteral("btn_EDIAnzeigen"), QStringLiteral("Anzeigen"));
    btn_EDILoeschen = mv::vcl::button(ts_EDI, QStringLiteral("btn_EDILoeschen"), QStringLiteral("Löschen"));
    cb_Geloeschte = new QCheckBox(QStringLiteral("Gelöschte\r\nanzeigen"), ts_EDI);
    cb_Geloeschte->setObjectName(QStringLiteral("cb_Geloeschte"));
    btn_EDISchliessen = mv::vcl::button(ts_EDI, QStringLiteral("btn_EDISchliessen"), QStringLiteral("Schließen"));
    ediKnoepfe->addWidget(btn_EDIErstellen);
    ediKnoepfe->addWidget(btn_EDIAktualisieren);
    ediKnoepfe->addWidget(btn_EDIAnzeigen);
    ediKnoepfe->addWidget(btn_EDILoeschen);
    ediKnoepfe->addWidget(cb_Geloeschte);
    ediKnoepfe->addStretch();
    ediKnoepfe->addWidget(btn_EDISchliessen);
    edi->addLayout(ediKnoepfe);
    pb_EDI = new QProgressBar(ts_EDI);
    pb_EDI->setObjectName(QStringLiteral("pb_EDI"));
    edi->addWidget(pb_EDI);
    lv_EDIHistorie = liste(ts_EDI, "lv_EDIHistorie",
                           {QStringLiteral("EDI-Typ"), QStringLiteral("Gesendet am"), QStringLiteral("Status")});
    lv_EDIHistorie->setContextMenuPolicy(Qt::CustomContextMenu);
    edi->addWidget(lv_EDIHistorie, 1);

    // --- handlers ----------------------------------------------------------------------------
    setCancelButton(btn_Schliessen);
    // The modal result ends a modal run. A window that was shown non-modally has no such run to
    // end and is closed explicitly.
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); if (!isModal()) close(); });
    connect(btn_Start, &QPushButton::clicked, this, [this] { Start_Klick(); });
    connect(btn_DruckJobErzeugen, &QPushButton::clicked, this, [this] { DruckJob_Klick(); });
    connect(btn_Vorschau, &QPushButton::clicked, this, [this] { Vorschau_Klick(); });
    connect(btn_Historie, &QPushButton::clicked, this, [this] { Historie_Klick(); });
    connect(btn_Alle, &QPushButton::clicked, this, [this] { Alle_Klick(); });
    connect(btn_Keine, &QPushButton::clicked, this, [this] { Keine_Klick(); });
    connect(btn_EinzelDruck, &QPushButton::clicked, this, [this] { _AusgabeArt_Setzen(aa_EinzelDruck); });
    // Switching to the print job also asks the form for its documents anew, so ticks set earlier
    // in the document list are replaced by what OnGetDokumente delivers.
    connect(btn_DruckJob, &QPushButton::clicked, this, [this] {
        _AusgabeArt_Setzen(aa_DruckJob);
        if (m_dialog && m_dialog->OnGetDokumente)
            _Dokumente_Laden();
    });
    connect(btn_DruckServer, &QPushButton::clicked, this, [this] { _AusgabeArt_Setzen(aa_DruckServer); });
    // One handler serves all four buttons, because _Einstellungen_Speichern decides by the current
    // page which values to store.
    for (QPushButton* b : {btn_SpeichernDrucker, btn_SpeichernDatei, btn_SpeichernEMail, btn_SpeichernFax})
        connect(b, &QPushButton::clicked, this, [this] { Speichern_Klick(); });
    // Works on the printer object of RvSystem, which is the one last chosen through selectPrinter.
    connect(btn_Druckereinstellung, &QPushButton::clicked, this, [this] { RvSystem->printer().setupDialog(this); });
    connect(clb_Reporte, &QListWidget::currentRowChanged, this, [this](int zeile) { Report_Geklickt(zeile); });
    // itemChanged is also emitted when code sets a check state. The flag keeps Execute, Alle_Klick
    // and Keine_Klick from coming back here for every row.
    connect(clb_Reporte, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (!m_aktualisieren)
            Report_Angehakt(clb_Reporte->row(it), it->checkState() == Qt::Checked);
    });
    connect(pc_Ausgabe, &QTabWidget::currentChanged, this, [this](int s) { Seite_Gewechselt(s); });
    // activated comes from user choices and not from setCurrentIndex, so filling the box does not
    // overwrite the report's printer.
    connect(cb_Drucker, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (m_aktualisieren || !m_aktuell)
            return;
        m_aktuell->DruckerIndex = cb_Drucker->currentIndex();
        m_aktuell->DruckerName = cb_Drucker->currentText();
        m_aktuell->Geaendert = true;
        // The printer has to be selected before the trays are listed, since trayNames answers for
        // the selected printer.
        RvSystem->printer().selectPrinter(m_aktuell->DruckerName);
        schachtFuellen();
    });
    // valueChanged is raised by setValue too; without the check, showing a report would mark it as
    // changed.
    connect(se_Kopien, qOverload<int>(&QSpinBox::valueChanged), this, [this](int n) {
        if (m_aktualisieren || !m_aktuell)
            return;
        m_aktuell->AnzahlKopien = n;
        m_aktuell->Geaendert = true;
    });
    connect(cb_Schacht, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (m_aktualisieren || !m_aktuell)
            return;
        m_aktuell->DruckerSchacht = cb_Schacht->currentText();
        // Tray numbers count from 1: the third entry of the box has index 2 and is stored as 3.
        m_aktuell->SchachtNr = i + 1;
        m_aktuell->Geaendert = true;
    });
    connect(rg_FormatDatei, &QButtonGroup::idClicked, this, [this](int) { formatAnwenden(rg_FormatDatei); });
    connect(rg_FormatEMail, &QButtonGroup::idClicked, this, [this](int) { formatAnwenden(rg_FormatEMail); });
    // Typing marks the report as changed at once, while the path itself is taken over when editing
    // ends. This avoids storing half-typed names.
    connect(ed_Datei, &QLineEdit::textEdited, this, [this] {
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->Geaendert = true;
    });
    connect(ed_Datei, &QLineEdit::editingFinished, this, [this] {
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->ExportDatei = ed_Datei->text();
    });
    connect(btn_Verzeichnis, &QPushButton::clicked, this, [this] {
        // Picking an existing file raises no overwrite question here, because this dialog merely
        // chooses a name and writes nothing.
        const QString datei = QFileDialog::getSaveFileName(this, QStringLiteral("Zielverzeichnis & Datei auswählen"),
                                                           ed_Datei->text(), QStringLiteral("Alle Dateien (*.*)"), nullptr,
                                                           QFileDialog::DontConfirmOverwrite);
        // An empty result means that the user cancelled; the previous path then stays.
        if (!datei.isEmpty() && m_aktuell) {
            ed_Datei->setText(datei);
            m_aktuell->ExportDatei = datei;
        }
    });
    // Entries have the form "name: address". The part after the first colon is trimmed and put
    // into the field; an entry without a colon changes nothing. setText raises neither textEdited
    // nor editingFinished, so the address reaches the settings object when
    // _Drucken_Nach_Dialog_Schliessen reads the field.
    connect(cb_EMailListe, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const QString t = cb_EMailListe->currentText();
        const int p = t.indexOf(QLatin1Char(':'));
        if (p >= 0)
            ed_EMail->setText(t.mid(p + 1).trimmed());
    });
    connect(ed_EMail, &QLineEdit::textEdited, this, [this] {
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->Geaendert = true;
    });
    connect(ed_EMail, &QLineEdit::editingFinished, this, [this] {
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->EMailEmpfaenger = ed_EMail->text();
    });
    connect(cb_FaxListe, qOverload<int>(&QComboBox::activated), this, [this](int) {
        QString name, nummer;
        _Name_Nummer_Trennen(cb_FaxListe->currentText(), name, nummer);
        ed_FaxEmpf->setText(name);
        ed_FaxNr->setText(nummer);
    });
    connect(ed_FaxNr, &QLineEdit::editingFinished, this, [this] {
        // The number is cleaned before it is stored, while the field keeps showing what the user
        // typed.
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->FaxNr = _Faxnummer_Bereinigen(ed_FaxNr->text());
    });
    connect(ed_FaxEmpf, &QLineEdit::editingFinished, this, [this] {
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->FaxEmpfName = ed_FaxEmpf->text();
    });
    // toggled also fires for setChecked. The flag matters here because _Einstellungen_Anzeigen
    // first sets the box to checked for every report, which would otherwise write "J" into it.
    connect(cb_Deckblatt, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_aktualisieren && m_aktuell)
            m_aktuell->MitDeckblattDrucken = an ? QStringLiteral("J") : QStringLiteral("N");
    });
    connect(btn_Kombinieren, &QPushButton::clicked, this, [this] { Dokumente_Kombinieren(); });
    connect(btn_AusgabeSetzen, &QPushButton::clicked, this, [this] { Dokumente_AusgabeSetzen(); });
    // The check box sits in column 0, so changes to other columns are ignored. Code that alters
    // the texts of a row has to call Dokument_Angehakt itself.
    connect(lv_Dokumente, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int spalte) {
        if (!m_aktualisieren && spalte == 0)
            Dokument_Angehakt(it);
    });
    // Kept as a local lambda and copied into the connections below, so that it is still valid
    // after aufbauen has returned.
    auto oeffnen = [this](const QString& verb) {
        QTreeWidgetItem* it = lv_Dokumente->currentItem();
        if (!it)
            return;
        const QString pfad = it->text(Spalten.Dokument_Pfad_Name + 1);
        const int code = mv::win::shellOpen(pfad, {}, QFileInfo(pfad).absolutePath());
        // Follows the ShellExecute convention: results up to 32 are error codes, larger ones mean
        // success. Frequent codes get a text of their own, the rest show the number.
        if (code <= 32) {
            QString t;
            switch (code) {
            case 2: t = QStringLiteral("Datei nicht gefunden. (ERROR_FILE_NOT_FOUND)"); break;
            case 3: t = QStringLiteral("Datei nicht gefunden. (ERROR_PATH_NOT_FOUND)"); break;
            case 5: t = QStringLiteral("Das Betriebssystem verweigert den Zugriff auf die Datei. (SE_ERR_ACCESSDENIED)"); break;
            case 31: t = QStringLiteral("Verknüpfung zur ausführbaren Anwendung ist ungültig. (SE_ERR_NOASSOC)"); break;
            default: t = QStringLiteral("Allgemeiner Fehler aufgetreten: Fehlercode: (%1)").arg(code); break;
            }
            messageDlg(t + QStringLiteral("\r\n\r\nDokument: ") + pfad + QStringLiteral("\r\nParameter: \r\nVerzeichnis: ")
                           + QFileInfo(pfad).absolutePath() + QStringLiteral("\r\nOperation: ") + verb,
                       MsgType::Error, mv::vcl::mbOK);
        }
    };
    connect(btn_DokumentOeffnen, &QPushButton::clicked, this, [oeffnen] { oeffnen(QStringLiteral("OPEN")); });
    connect(lv_Dokumente, &QTreeWidget::itemDoubleClicked, this, [oeffnen] { oeffnen(QStringLiteral("OPEN")); });
    connect(lv_Dokumente, &QWidget::customContextMenuRequested, this, [this, oeffnen](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Öffnen"), [oeffnen] { oeffnen(QStringLiteral("OPEN")); });
        m.addAction(QStringLiteral("Drucken"), [oeffnen] { oeffnen(QStringLiteral("PRINT")); });
        m.addSeparator();
        m.addAction(QStringLiteral("Alles markieren"), [this] { lv_Dokumente->selectAll(); });
        // Item views report the menu position in viewport coordinates, so the viewport and not the
        // list has to convert it. Otherwise the menu would be off by the height of the header.
        m.exec(lv_Dokumente->viewport()->mapToGlobal(p));
    });
    // Opens the files of all selected rows, not just the one that was double-clicked.
    connect(lv_DruckJob, &QTreeWidget::itemDoubleClicked, this, [this] {
        for (QTreeWidgetItem* it : lv_DruckJob->selectedItems())
            mv::win::shellOpen(it->text(7));
    });
    connect(lv_DruckJob, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Öffnen"), [this] {
            for (QTreeWidgetItem* it : lv_DruckJob->selectedItems())
                mv::win::shellOpen(it->text(7));
        });
        m.addAction(QStringLiteral("Löschen"), [this] { DruckJob_Loeschen(); });
        m.exec(lv_DruckJob->viewport()->mapToGlobal(p));
    });
    connect(lbl_Status, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Report ändern"), [this] { Report_Aendern(); });
        m.exec(lbl_Status->mapToGlobal(p));
    });
    // EDI
    connect(btn_EDIErstellen, &QPushButton::clicked, this, [this] { EDI_Erstellen(); });
    connect(btn_EDIAktualisieren, &QPushButton::clicked, this, [this] { EDI_Historie_Laden(); });
    connect(cb_Geloeschte, &QCheckBox::clicked, this, [this] { EDI_Historie_Laden(); });
    connect(btn_EDILoeschen, &QPushButton::clicked, this, [this] { EDI_Loeschen(); });
    // Shared by button, double click and menu. It does nothing when no row is current or the form
    // has not set OnEDI_ShowEDI.
    auto ediAnzeigen = [this] {
        if (m_dialog && m_dialog->OnEDI_ShowEDI && lv_EDIHistorie->currentItem())
            m_dialog->OnEDI_ShowEDI(*m_dialog, lv_EDIHistorie->currentItem());
    };
    connect(btn_EDIAnzeigen, &QPushButton::clicked, this, ediAnzeigen);
    connect(lv_EDIHistorie, &QTreeWidget::itemDoubleClicked, this, ediAnzeigen);
    connect(lv_EDIHistorie, &QWidget::customContextMenuRequested, this, [this, ediAnzeigen](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Anzeigen"), ediAnzeigen);
        m.addSeparator();
        m.addAction(QStringLiteral("Löschen"), [this] { EDI_Loeschen(); });
        m.exec(lv_EDIHistorie->viewport()->mapToGlobal(p));
    });
    connect(btn_EDISchliessen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// --- state ------------------------------------------------------------------------------------

bool TFrmRaveSettingForm::DMSKopie() const { return cb_DMS->isEnabled() && cb_DMS->isChecked(); }

// Fills the printer list on demand, so the answer does not depend on whether the printer page was
// shown before. An index outside the list gives an empty string.
QString TFrmRaveSettingForm::DruckerEintrag(int Index) const
{
    druckerFuellen();
    return Index >= 0 && Index < cb_Drucker->count() ? cb_Drucker->itemText(Index) : QString();
}

// Returns the names in the order of the box, so positions match the Index of DruckerEintrag.
QStringList TFrmRaveSettingForm::Druckerliste() const
{
    druckerFuellen();
    QStringList l;
    for (int i = 0; i < cb_Drucker->count(); ++i)
        l << cb_Drucker->itemText(i);
    return l;
}

QString TFrmRaveSettingForm::EMailFeld() const { return ed_EMail->text(); }
QString TFrmRaveSettingForm::FaxNrFeld() const { return ed_FaxNr->text(); }
QString TFrmRaveSettingForm::DateiFeld() const { return ed_Datei->text(); }

// Reads the printer names at the first need and keeps them for the life of the window, because
// asking the print system can be slow. Filling the box leaves the current report alone: its
// handler listens to activated, which code does not trigger.
void TFrmRaveSettingForm::druckerFuellen() const
{
    if (m_druckerGefuellt)
        return;
    // Set before the query, so a system without printers also counts as filled and is not asked
    // again.
    m_druckerGefuellt = true;
    cb_Drucker->clear();
    cb_Drucker->addItems(mv::report::PrinterDevice::printerNames());
}

// Lists the trays of the printer that is selected in RvSystem at this moment; callers select the
// printer first. The caller also has to choose the entry afterwards, because the refill loses the
// old choice.
void TFrmRaveSettingForm::schachtFuellen()
{
    cb_Schacht->clear();
    cb_Schacht->addItems(RvSystem->printer().trayNames());
}

QString TFrmRaveSettingForm::formatText(QButtonGroup* Gruppe) const
{
    QAbstractButton* b = Gruppe->checkedButton();
    // A new button group has nothing checked, so PDF is the answer until a format has been chosen.
    return b ? b->text().trimmed() : QStringLiteral("PDF");
}

// Shows a stored format. The comparison ignores case and surrounding blanks, so " html" checks the
// button "Html". Checking by code does not raise idClicked, hence formatAnwenden is not triggered.
void TFrmRaveSettingForm::formatWaehlen(QButtonGroup* Gruppe, const QString& Format)
{
    const QString f = Format.trimmed().isEmpty() ? QStringLiteral("PDF") : Format.trimmed();
    for (QAbstractButton* b : Gruppe->buttons())
        if (b->text().compare(f, Qt::CaseInsensitive) == 0) {
            b->setChecked(true);
            return;
        }
    // A format without a button, such as "XLS", is shown as PDF.
    Gruppe->buttons().front()->setChecked(true);
}

// Takes the format checked in the given group into the current report and adapts the file name to
// it. File and e-mail output share ExportFormat and ExportDatei, so a choice on one page also
// holds for the other.
void TFrmRaveSettingForm::formatAnwenden(QButtonGroup* Gruppe)
{
    if (m_aktualisieren || !m_aktuell)
        return;
    m_aktuell->ExportFormat = formatText(Gruppe);
    m_aktuell->Geaendert = true;
    // With an empty field the stored path is the basis. Trailing separators are cut first:
    // "C:/Ausgabe//" becomes "C:/Ausgabe", so that the ending is set on a name and not behind a
    // separator.
    if (ed_Datei->text().trimmed().isEmpty()) {
        QString d = m_aktuell->ExportDatei;
        while (d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\')))
            d.chop(1);
        ed_Datei->setText(d);
    }
    m_aktuell->ExportDatei = _Endung_Setzen(ed_Datei->text(), m_aktuell->ExportFormat);
    ed_Datei->setText(m_aktuell->ExportDatei);
}

// Joins report name and print mode, for example "Ausgabe Bericht: Lieferschein   -> Druck-Job". It
// has to be called after a change of either one; a mode other than job or server reads as
// "Einzel-Druck".
void TFrmRaveSettingForm::titelSetzen()
{
    QString titel = QStringLiteral("Ausgabe Bericht");
    if (m_aktuell)
        titel = QStringLiteral("Ausgabe Bericht: ") + m_aktuell->ReportName;
    switch (m_ausgabeArt) {
    case aa_DruckJob: titel += QStringLiteral("   -> Druck-Job"); break;
    case aa_DruckServer: titel += QStringLiteral("   -> Druck-Server"); break;
    default: titel += QStringLiteral("   -> Einzel-Druck"); break;
    }
    ip_Ausgabe->SetTitle(titel);
}

// Start is possible as soon as one report is ticked; an empty list disables it.
void TFrmRaveSettingForm::startFreigeben()
{
    bool an = false;
    for (int i = 0; i < clb_Reporte->count(); ++i)
        an = an || clb_Reporte->item(i)->checkState() == Qt::Checked;
    btn_Start->setEnabled(an);
}

// --- Execute ---------------------------------------------------------------------------------------

bool TFrmRaveSettingForm::Execute(TRavePrintDialog* Dialog, std::vector<TRaveLaufEintrag>& Laufliste)
{
    // Dialog and run list are borrowed, not owned, and must outlive the modal run. The rows are
    // matched by index, so entries may not be added, removed or reordered while the window is
    // open.
    m_dialog = Dialog;
    m_lauf = &Laufliste;
    // Creating an item and setting its check state raises signals that would write back into the
    // run list while it is still being read.
    m_aktualisieren = true;
    clb_Reporte->clear();
    for (TRaveLaufEintrag& e : Laufliste) {
        auto* it = new QListWidgetItem(e.Titel, clb_Reporte);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(e.Objekt->Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
    }
    // Chooses the first ticked report, else the first row, else -1 for an empty list. With the
    // ticks no, yes, yes it is row 1.
    int zeile = clb_Reporte->count() > 0 ? 0 : -1;
    for (int i = 0; i < clb_Reporte->count(); ++i)
        if (Laufliste[size_t(i)].Objekt->Ausgewaehlt) {
            zeile = i;
            break;
        }
    // Must be reset before a row is chosen, because Report_Geklickt returns at once while the flag
    // is set and no report would become current.
    m_aktualisieren = false;
    if (zeile >= 0) {
        // a change of the current row shows the report's settings by itself
        if (clb_Reporte->currentRow() == zeile)
            Report_Geklickt(zeile);
        else
            clb_Reporte->setCurrentRow(zeile);
    }
    startFreigeben();

    // Fills a pick list and leaves out lines that start with "//". When nothing remains the box is
    // hidden, and the user types into the field below it.
    auto pickliste = [](QComboBox* cb, const QStringList& zeilen) {
        cb->clear();
        for (const QString& z : zeilen)
            if (!z.trimmed().startsWith(QLatin1String("//")))
                cb->addItem(z);
        cb->setVisible(cb->count() > 0);
    };
    pickliste(cb_EMailListe, Dialog->EMailAdrs());
    pickliste(cb_FaxListe, Dialog->FaxNrs());
    // Has to come before showModal, since doShow reads m_edi to decide on the window size and on
    // loading the EDI history.
    _EDI_Vorbereiten(Dialog->EDI);

    const int ergebnis = showModal();
    // Print information is created just for a confirmed run. If that fails, the error is traced
    // and the run still counts as confirmed, so the reports are not lost for it.
    if (ergebnis == mv::vcl::mrOk) {
        try {
            _Create_DruckInfo(Dialog);
        } catch (const std::exception& ex) {
            Dialog->_Trace(QStringLiteral("TFrmRaveSettingForm.Execute(): DruckInfo: \r\n") + fehlertext(ex), true);
        }
        return true;
    }
    return false;
}

// Adapts the window to what the print component offers: bound events switch whole areas on or off.
// Without m_dialog, when the window is shown outside Execute, just the picture is set.
void TFrmRaveSettingForm::doShow()
{
    TFQuorForm_MV::doShow();
    bildSetzen(pc_Ausgabe->currentIndex());
    TRavePrintDialog* d = m_dialog;
    if (!d)
        return;
    if (d->OnDoDesignFormular)
        d->OnDoDesignFormular(this, this, QString());
    // The kind "MS Fax-Konsole" needs a fax command that is not blank; for any other kind FaxTobit
    // decides. The type "Tobit" with FaxTobit false therefore disables the fax fields.
    const QString typ = d->CurrentUserFaxTyp;
    const bool fax = typ == QLatin1String("MS Fax-Konsole") ? !d->FaxBefehl.trimmed().isEmpty() : d->FaxTobit;
    // the page stays reachable (a report may be preset to fax); its fields are not
    pc_Ausgabe->widget(SeiteFax)->setEnabled(fax);
    btn_Historie->setEnabled(d->Historie);
    // An archive copy can be made when the form or the archive channel has set OnBeforeDokToDMS.
    // In that case the copy is preselected, and DMSKopie reports the user's choice.
    const bool dms = bool(d->OnBeforeDokToDMS);
    cb_DMS->setEnabled(dms);
    cb_DMS->setChecked(dms);
    // The mode is set by clicking the button, so that its whole handler runs; for the print job
    // this includes loading the documents. Qt ignores click() on a disabled button, so this stands
    // before the buttons are enabled or disabled below.
    if (d->OnGetAusgabeArt) {
        int art = m_ausgabeArt;
        d->OnGetAusgabeArt(this, art);
        if (art == aa_EinzelDruck)
            btn_EinzelDruck->click();
        else if (art == aa_DruckJob)
            btn_DruckJob->click();
    } else {
        btn_EinzelDruck->click();
    }
    // Everything about print jobs depends on OnGetDokumente: button, document panel, job page and
    // the button that creates the job. DruckJob_Klick checks the visibility of the page for the
    // same reason.
    const bool dokumente = bool(d->OnGetDokumente);
    btn_DruckJob->setEnabled(dokumente);
    pnl_Dokumente->setVisible(dokumente);
    pc_Ausgabe->setTabVisible(SeiteDruckJob, dokumente);
    btn_DruckJobErzeugen->setVisible(dokumente);
    // With documents the window gets room for the third column. Without them it shrinks by the
    // panel's width less 50, but not below 1000: a width of 1400 and a panel of 300 give 1400 -
    // 250 = 1150.
    if (dokumente)
        resize(1250, height());
    else
        resize(std::max(1000, width() - (pnl_Dokumente->width() - 50)), height());
    if (!d->Win32_ImageList_Small.isEmpty())
        lv_DruckJob->setIconSize(QSize(16, 16));
    clb_Reporte->setFocus();
    // Comes last, so the EDI size replaces the one chosen above.
    if (m_edi) {
        resize(1200, 510);
        EDI_Historie_Laden();
    }
}

// Marks the button of the current mode in bold. The caller has to load the documents itself, as
// the handler of btn_DruckJob does.
void TFrmRaveSettingForm::_AusgabeArt_Setzen(int Art)
{
    m_ausgabeArt = Art;
    titelSetzen();
    // The font is first reset on all three buttons, so that exactly one of them is bold
    // afterwards.
    for (QPushButton* b : {btn_EinzelDruck, btn_DruckJob, btn_DruckServer}) {
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    QPushButton* gewaehlt = Art == aa_DruckJob ? btn_DruckJob : Art == aa_DruckServer ? btn_DruckServer : btn_EinzelDruck;
    QFont f = gewaehlt->font();
    f.setBold(true);
    gewaehlt->setFont(f);
    // Creating documents without output makes sense in job mode alone.
    btn_DruckJobErzeugen->setEnabled(Art == aa_DruckJob);
}

// Copies one settings object into the widgets. It may also change the object: without any output
// kind it becomes a printer output, and druckerAnzeigen fills in a missing printer or tray.
void TFrmRaveSettingForm::_Einstellungen_Anzeigen(TRaveReportSettingsObject* Daten)
{
    if (!Daten)
        return;
    // Keeps the handlers of the widgets set below from writing the values straight back and
    // marking the report as changed.
    m_aktualisieren = true;
    se_Kopien->setValue(Daten->AnzahlKopien);
    // When several output kinds are set, the last test wins: fax before e-mail, e-mail before
    // file, file before printer. A report with both AusgabeDatei and AusgabeFax opens the fax
    // page.
    int seite = -1;
    if (Daten->AusgabeDrucker)
        seite = SeiteDrucker;
    if (Daten->AusgabeDatei)
        seite = SeiteDokument;
    if (Daten->AusgabeEMail)
        seite = SeiteEMail;
    if (Daten->AusgabeFax)
        seite = SeiteFax;
    // A report with no output kind would give the user no active page, so printer is entered as
    // its kind. A preview run is exempt, because it needs no kind and must not become a printout.
    if (seite < 0 && !Daten->Vorschau) {
        Daten->AusgabeDrucker = true;
        seite = SeiteDrucker;
    }
    // Raises Seite_Gewechselt, which under the flag just updates the picture and printer list and
    // leaves the output kinds alone.
    if (seite >= 0 && pc_Ausgabe->currentIndex() != seite)
        pc_Ausgabe->setCurrentIndex(seite);

    cb_Deckblatt->setVisible(false);
    cb_Deckblatt->setChecked(true);
    // The cover sheet option exists for reports with external documents; for others it stays
    // hidden and their stored value is left as it is.
    if (Daten->ExterneDokumente == QLatin1String("J")) {
        cb_Deckblatt->setVisible(true);
        cb_Deckblatt->setChecked(Daten->MitDeckblattDrucken == QLatin1String("J"));
    }

    // the printer only where it is shown: a run to a file or mail does not
    // ask the print system for printers, default printer and trays
    if (Daten->AusgabeDrucker || pc_Ausgabe->currentIndex() == SeiteDrucker)
        druckerAnzeigen(Daten);

    // Both format groups show the same ExportFormat, so they agree whichever page is opened next.
    formatWaehlen(rg_FormatDatei, Daten->ExportFormat);
    // A missing format counts as pdf here, matching the button that formatWaehlen checks for an
    // empty value.
    ed_Datei->setText(_Endung_Setzen(Daten->ExportDatei, Daten->ExportFormat.isEmpty() ? QStringLiteral("pdf")
                                                                                         : Daten->ExportFormat));
    formatWaehlen(rg_FormatEMail, Daten->ExportFormat);
    ed_EMail->setText(Daten->EMailEmpfaenger);
    lbl_FaxDienst->setText(QStringLiteral("(Faxversand erfolgt über ")
                           + (m_dialog ? m_dialog->CurrentUserFaxTyp : QString()) + QStringLiteral(")"));
    ed_FaxNr->setText(Daten->FaxNr);
    ed_FaxEmpf->setText(Daten->FaxEmpfName);

    QString kopf = QStringLiteral("Ausgabe von Berichte & Dokumente ...");
    // Adds area and number to the heading, for example "... (Angebot 4711)"; a blank area name
    // leaves it out together with the number.
    if (m_dialog && !m_dialog->BereichName.trimmed().isEmpty())
        kopf += QStringLiteral(" (") + m_dialog->BereichName.trimmed() + QLatin1Char(' ')
                + m_dialog->BereichNummer.trimmed() + QLatin1Char(')');
    ip_Kopf->SetTitle(kopf);
    titelSetzen();
    lbl_Status->setText(QStringLiteral("Report: ") + Daten->Report + QStringLiteral("  Projektdatei: ")
                        + Daten->ReportDatei);
    if (m_dialog)
        lbl_Status->setToolTip(QStringLiteral("Verzeichnis: ") + m_dialog->ReportDir + QStringLiteral("\r\n")
                               + QStringLiteral("Reportgruppe: ") + m_dialog->ReportGruppe + QStringLiteral("\r\n")
                               + QStringLiteral("Reportuntergruppe: ") + m_dialog->ReportUntergruppe);
    // Set to false and not to an earlier value, which is correct as long as callers enter with the
    // flag cleared. Both Report_Geklickt and Seite_Gewechselt return early when it is set.
    m_aktualisieren = false;
}

// Shows printer and tray of the report and writes the result back into it, so the object holds
// what the user sees. The order matters: fill the list, choose the printer, select it in RvSystem,
// then list its trays.
void TFrmRaveSettingForm::druckerAnzeigen(TRaveReportSettingsObject* Daten)
{
    // the stored printer, else the system's default printer
    druckerFuellen();
    int idx = cb_Drucker->findText(Daten->DruckerName);
    // A printer that no longer exists on this computer is replaced like a missing one. If there is
    // no default either, the index stays -1, the name becomes empty and no printer is selected.
    if (Daten->DruckerName.isEmpty() || idx < 0) {
        const QString standard = mv::report::PrinterDevice::defaultPrinterName();
        idx = standard.isEmpty() ? -1 : cb_Drucker->findText(standard);
        Daten->Geaendert = true;
    }
    cb_Drucker->setCurrentIndex(idx);
    Daten->DruckerIndex = cb_Drucker->currentIndex();
    Daten->DruckerName = cb_Drucker->currentText();
    if (!Daten->DruckerName.isEmpty())
        RvSystem->printer().selectPrinter(Daten->DruckerName);
    schachtFuellen();
    int schacht = -1;
    // Tray names are compared without regard to case and surrounding blanks, as stored names may
    // differ in that from the driver's.
    for (int i = 0; i < cb_Schacht->count(); ++i)
        if (cb_Schacht->itemText(i).trimmed().toUpper() == Daten->DruckerSchacht.trimmed().toUpper()) {
            schacht = i;
            break;
        }
    cb_Schacht->setCurrentIndex(schacht);
    // An unknown tray is replaced by the first one, number 1. If the printer reports no trays, the
    // stored tray is kept.
    if (schacht < 0 && cb_Schacht->count() > 0) {
        cb_Schacht->setCurrentIndex(0);
        Daten->DruckerSchacht = cb_Schacht->itemText(0);
        Daten->SchachtNr = 1;
    }
}

// Puts the cursor into the main field of a page; the job page has no such field and leaves the
// focus where it is.
void TFrmRaveSettingForm::seiteFokussieren(int Seite)
{
    switch (Seite) {
    case SeiteDrucker: cb_Drucker->setFocus(); break;
    case SeiteDokument: ed_Datei->setFocus(); break;
    case SeiteEMail: ed_EMail->setFocus(); break;
    case SeiteFax: ed_FaxEmpf->setFocus(); break;
    default: break;
    }
}

// --- handlers ----------------------------------------------------------------------------------------

void TFrmRaveSettingForm::Report_Geklickt(int Zeile)
{
    // A row of -1 arrives when the list is cleared or nothing is current. The upper bound guards
    // the index into the run list.
    if (m_aktualisieren || !m_lauf || Zeile < 0 || Zeile >= int(m_lauf->size()))
        return;
    // A plain pointer to an object owned by the run list; it stays valid as long as that entry
    // exists. The print component gets the same pointer, so both work on one report.
    m_aktuell = (*m_lauf)[size_t(Zeile)].Objekt.get();
    if (m_dialog)
        m_dialog->AktuellesObjekt = m_aktuell;
    _Einstellungen_Anzeigen(m_aktuell);
    // Called after m_aktuell is set, because the document list is filtered by the name of the
    // current report.
    _Dokumente_Aktualisieren();
}

void TFrmRaveSettingForm::Report_Angehakt(int Zeile, bool An)
{
    // Ticking selects a report for the run and does not make it the current one; the settings
    // shown on the right follow the current row.
    if (!m_lauf || Zeile < 0 || Zeile >= int(m_lauf->size()))
        return;
    (*m_lauf)[size_t(Zeile)].Objekt->Ausgewaehlt = An;
    startFreigeben();
}

void TFrmRaveSettingForm::Alle_Klick()
{
    // With the flag set, itemChanged does not reach Report_Angehakt. The run list is therefore
    // updated directly in the loop, and the start button is worked out once at the end.
    m_aktualisieren = true;
    for (int i = 0; i < clb_Reporte->count(); ++i) {
        clb_Reporte->item(i)->setCheckState(Qt::Checked);
        if (m_lauf && i < int(m_lauf->size()))
            (*m_lauf)[size_t(i)].Objekt->Ausgewaehlt = true;
    }
    m_aktualisieren = false;
    startFreigeben();
}

void TFrmRaveSettingForm::Keine_Klick()
{
    m_aktualisieren = true;
    for (int i = 0; i < clb_Reporte->count(); ++i) {
        clb_Reporte->item(i)->setCheckState(Qt::Unchecked);
        if (m_lauf && i < int(m_lauf->size()))
            (*m_lauf)[size_t(i)].Objekt->Ausgewaehlt = false;
    }
    m_aktualisieren = false;
    // No report is ticked any more, so the check through startFreigeben is not needed.
    btn_Start->setEnabled(false);
}

void TFrmRaveSettingForm::bildSetzen(int Seite)
{
    // One icon per page, in the order of the tabs: printer, document, e-mail, fax, print job. A
    // new page needs an entry here, otherwise the range check below leaves the previous picture
    // standing.
    static const QStyle::StandardPixmap bilder[] = {QStyle::SP_ComputerIcon, QStyle::SP_FileIcon,
                                                    QStyle::SP_DirLinkIcon, QStyle::SP_DriveNetIcon,
                                                    QStyle::SP_FileDialogListView};
    if (Seite < 0 || Seite >= int(std::size(bilder)))
        return;
    // looked up in the style once and then kept in the pixmap cache: the
    // dialog is made for every print run, and finding an icon costs more
    // than the rest of its page
    const QString schluessel = QStringLiteral("TFrmRaveSettingForm.Ausgabe.") + QString::number(Seite);
    QPixmap bild;
    // The cache may drop entries when it runs full; the icon is then looked up and inserted again.
    if (!QPixmapCache::find(schluessel, &bild)) {
        bild = style()->standardIcon(bilder[Seite]).pixmap(32, 32);
        QPixmapCache::insert(schluessel, bild);
    }
    img_Ausgabe->setPixmap(bild);
}

// Makes the chosen page the output kind of the current report. Picture and printer list are
// updated before the flag is checked, as they are also needed when code switches the page.
void TFrmRaveSettingForm::Seite_Gewechselt(int Seite)
{
    bildSetzen(Seite);
    if (Seite == SeiteDrucker)
        druckerFuellen();
    if (m_aktualisieren || !m_aktuell)
        return;
    // Pages behind the fax page, that is the print job, are no output kind. Opening them leaves
    // the report's settings alone.
    if (Seite <= SeiteFax) {
        // Exactly one of the four kinds is true after a change between these pages, and a preview
        // flag is cleared. This resolves settings where several kinds were stored together.
        m_aktuell->AusgabeDrucker = Seite == SeiteDrucker;
        m_aktuell->AusgabeDatei = Seite == SeiteDokument;
        m_aktuell->AusgabeEMail = Seite == SeiteEMail;
        m_aktuell->AusgabeFax = Seite == SeiteFax;
        m_aktuell->Vorschau = false;
        m_aktuell->Geaendert = true;
        // The format checked on the opened page is applied before the settings are shown again,
        // since _Einstellungen_Anzeigen sets both groups from ExportFormat.
        if (Seite == SeiteDokument)
            formatAnwenden(rg_FormatDatei);
        else if (Seite == SeiteEMail)
            formatAnwenden(rg_FormatEMail);
        _Einstellungen_Anzeigen(m_aktuell);
    }
    seiteFokussieren(Seite);
}

// Previews the current report, ticked or not, through the same DoReport as a real output. The
// Vorschau flag marks the difference and is set for this one call.
void TFrmRaveSettingForm::Vorschau_Klick()
{
    if (!m_aktuell || !m_dialog)
        return;
    // Disabled for the duration, because DoReport can process events and a second click would
    // start another preview inside the first.
    btn_Vorschau->setEnabled(false);
    m_aktuell->Vorschau = true;
    try {
        m_dialog->DoReport(m_aktuell);
    } catch (const std::exception& ex) {
        m_dialog->_Trace(QStringLiteral("TFrmRaveSettingForm.Vorschau: Fehler: \r\n") + fehlertext(ex), true);
    }
    // Reached after an exception too, since it is caught above. A flag left set would turn the
    // later output of this report into a preview.
    if (m_aktuell)
        m_aktuell->Vorschau = false;
    btn_Vorschau->setEnabled(true);
}

void TFrmRaveSettingForm::Historie_Klick()
{
    if (m_dialog && m_dialog->OnHistorieShow)
        m_dialog->OnHistorieShow(btn_Historie, _Formular_Nummer(m_dialog->HistorieFormular()), m_dialog->HistorieSatzID());
}

// Copies the visible field of the active output kind into the current report. editingFinished
// comes when a field loses focus or Enter is pressed, so a start that does not move the focus
// could otherwise miss the last input. It ends with the start button enabled, which callers have
// to take into account.
void TFrmRaveSettingForm::_Drucken_Nach_Dialog_Schliessen()
{
    btn_Start->setEnabled(false);
    if (m_aktuell) {
        // An empty file field does not erase the stored path.
        if (m_aktuell->AusgabeDatei && !ed_Datei->text().trimmed().isEmpty())
            m_aktuell->ExportDatei = ed_Datei->text();
        if (m_aktuell->AusgabeEMail)
            m_aktuell->EMailEmpfaenger = ed_EMail->text();
        if (m_aktuell->AusgabeFax)
            m_aktuell->FaxNr = ed_FaxNr->text();
    }
    btn_Start->setEnabled(true);
}

void TFrmRaveSettingForm::_DruckJob_Leeren() { lv_DruckJob->clear(); }

// Without PrintInDialog nothing is output here: in single print mode the window closes with mrOk,
// Execute returns true and its caller goes on. With PrintInDialog the run takes place while the
// window is open, and a print job leaves it open afterwards.
void TFrmRaveSettingForm::Start_Klick()
{
    if (!m_dialog)
        return;
    if (!m_dialog->PrintInDialog) {
        _Drucken_Nach_Dialog_Schliessen();
        if (m_ausgabeArt == aa_EinzelDruck)
            setModalResult(mv::vcl::mrOk);
        return;
    }
    _DruckJob_Leeren();
    btn_Start->setEnabled(false);
    _Drucken_Nach_Dialog_Schliessen();
    // Needed a second time, because _Drucken_Nach_Dialog_Schliessen has just enabled the button
    // again and a second start during the run must not be possible.
    btn_Start->setEnabled(false);
    m_dialog->Print_InDialog_Execute();
    // In job mode the run above collects the files; they are output afterwards as one job.
    if (m_ausgabeArt == aa_DruckJob)
        m_dialog->_DruckJob_Ausgeben();
    btn_Start->setEnabled(true);
    // The ticks decide again whether start stays enabled; the line above would allow it even
    // without a ticked report.
    startFreigeben();
    if (m_ausgabeArt == aa_EinzelDruck)
        setModalResult(mv::vcl::mrOk);
}

// Creates the documents of the job for inspection. Unlike Start_Klick it does not call
// _DruckJob_Ausgeben, so nothing is output yet.
void TFrmRaveSettingForm::DruckJob_Klick()
{
    if (!m_dialog)
        return;
    if (!pc_Ausgabe->isTabVisible(SeiteDruckJob))
        return;
    // Shows the job list so the user sees the files arrive. The change to this page keeps each
    // report's output kind, see Seite_Gewechselt.
    pc_Ausgabe->setCurrentIndex(SeiteDruckJob);
    _DruckJob_Leeren();
    _Drucken_Nach_Dialog_Schliessen();
    m_dialog->Print_InDialog_Execute();
}

void TFrmRaveSettingForm::Speichern_Klick() { _Einstellungen_Speichern(); }

// Stores the values of the current page as lasting defaults of the current report. It changes one
// existing row and inserts none.
void TFrmRaveSettingForm::_Einstellungen_Speichern()
{
    if (!m_aktuell)
        return;
    const int seite = pc_Ausgabe->currentIndex();
    const QString frage = m_aktuell->ReportName + QStringLiteral(":") + QStringLiteral("\r\n")
                          + QStringLiteral("Möchten Sie für den markierten Bericht die aktuellen Einstellungen im ")
                          + QStringLiteral("Ausgabebereich \"") + pc_Ausgabe->tabText(seite)
                          + QStringLiteral("\" als Vorgabe dauerhaft speichern?");
    // Any answer other than yes leaves the database as it is.
    if (messageDlg(frage, MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    mv::db::Query* q = qry_Einstellungen;
    // The query has to be open and contain the row with the report's ReportListeNr; locate also
    // makes that row the one that edit changes. Otherwise a message ends the save before anything
    // is touched.
    if (!q->active() || !q->locate(QStringLiteral("NUMMER"), m_aktuell->ReportListeNr)) {
        messageDlg(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!"), MsgType::Error, mv::vcl::mbOK);
        return;
    }
    try {
        q->edit();
        q->fieldByName(QStringLiteral("AUTOAUSWAHL")).setAsString(m_aktuell->Ausgewaehlt ? QStringLiteral("J")
                                                                                         : QStringLiteral("N"));
        // Only the columns of the current page are written, together with ANZEIGEART, so defaults
        // saved earlier for other pages survive. ANZEIGEART makes this page the preset output
        // kind.
        switch (seite) {
        case SeiteDrucker:
            q->fieldByName(QStringLiteral("ANZEIGEART")).setAsString(QStringLiteral("Drucker"));
            q->fieldByName(QStringLiteral("DRUCKERINDEX")).setAsInteger(m_aktuell->DruckerIndex);
            q->fieldByName(QStringLiteral("DRUCKERNAME")).setAsString(m_aktuell->DruckerName);
            q->fieldByName(QStringLiteral("DRUCKERSCHACHT")).setAsString(m_aktuell->DruckerSchacht);
            q->fieldByName(QStringLiteral("ANZAHLKOPIEN")).setAsInteger(m_aktuell->AnzahlKopien);
            break;
        // Stores kind and format; the path belongs to the single run and is not kept. The e-mail
        // page leaves out the address in the same way.
        case SeiteDokument:
            q->fieldByName(QStringLiteral("ANZEIGEART")).setAsString(QStringLiteral("Datei"));
            q->fieldByName(QStringLiteral("EXPORTFORMAT")).setAsString(m_aktuell->ExportFormat);
            break;
        case SeiteEMail:
            q->fieldByName(QStringLiteral("ANZEIGEART")).setAsString(QStringLiteral("E-Mail"));
            q->fieldByName(QStringLiteral("EXPORTFORMAT")).setAsString(m_aktuell->ExportFormat);
            break;
        case SeiteFax:
            q->fieldByName(QStringLiteral("ANZEIGEART")).setAsString(QStringLiteral("Fax"));
            q->fieldByName(QStringLiteral("FAXNR")).setAsString(m_aktuell->FaxNr);
            q->fieldByName(QStringLiteral("FAXEMPFNAME")).setAsString(m_aktuell->FaxEmpfName);
            break;
        default:
            break;
        }
        m_aktuell->Geaendert = false;
        // There is no commit here; ta_Einstellungen is committed in doDestroy.
        q->post();
    } catch (const std::exception& ex) {
        // Leaves edit mode after a failure. A row still being edited would be posted by doDestroy,
        // which would bring the refused change back.
        if (q->isEditing())
            q->cancel();
        messageDlg(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!\r\n\r\n") + fehlertext(ex),
                   MsgType::Error, mv::vcl::mbOK);
    }
}

// Looks up the number of a form by its class name. It returns 0 both for an unknown class and
// after a database error; the error is also traced.
int TFrmRaveSettingForm::_Formular_Nummer(const QString& Klassenname)
{
    int nummer = 0;
    try {
        // A new transaction for each lookup, so forms that were committed in the meantime are
        // found.
        TransaktionsWaechter ta(ta_Formular, TransaktionsBeginn::Neu);
        qry_Formular->close();
        qry_Formular->paramByName(QStringLiteral("FORMULARCLASSNAME")).setAsString(Klassenname);
        qry_Formular->open();
        // If several rows match, the first one delivered is taken.
        if (!qry_Formular->eof())
            nummer = qry_Formular->fieldByName(QStringLiteral("NUMMER")).asInteger();
        qry_Formular->close();
        ta.festschreiben();
    } catch (const std::exception& ex) {
        if (m_dialog)
            m_dialog->_Trace(QStringLiteral("TFrmRaveSettingForm._Formular_Nummer(): Fehler: \r\n") + fehlertext(ex), true);
    }
    return nummer;
}

// Files one finished document: copies it into the history folder when that is wanted, then reports
// it through OnHistorieAppend. The event also fires without a copy, with an empty target name, so
// the history can list outputs whose file was not kept. The result is true in either case.
bool TFrmRaveSettingForm::_Rave_Dokument_speichern(const QString& Art, const QString& Pfad, const QString& Adresse,
                                                   const QString& HistorieFlag, const QString& HistorieVerzeichnis)
{
    TRavePrintDialog* d = m_dialog;
    QString ziel;
    if (druck::istJ(HistorieFlag) && !HistorieVerzeichnis.trimmed().isEmpty()) {
        // The target name is built from the source file, the record id and the current time, which
        // tells repeated outputs of one record apart.
        const QString kandidat = _Historien_Zieldatei(Pfad, d ? d->HistorieSatzID() : QString(),
                                                      mv::win::localPath(HistorieVerzeichnis.trimmed()),
                                                      QDateTime::currentDateTime());
        QString grund;
        int code = 0;
        // ziel is set after a successful copy and not before, so the history does not name a file
        // that could not be written.
        if (_Datei_Kopieren_Geprueft(Pfad, kandidat, grund, code)) {
            ziel = kandidat;
            // the source goes only once its copy is verified; a file the
            // user asked for stays
            if (Art.toUpper() != QLatin1String("DATEI"))
                QFile::remove(Pfad);
        } else {
            messageDlg(QStringLiteral("Die Quelldatei \"") + Pfad + QStringLiteral("\" konnte als Zieldatei \"") + kandidat
                           + QStringLiteral("\" nicht erstellt werden:") + QStringLiteral("\r\n\r\n")
                           + QStringLiteral("Es trat folgender Fehler auf: Systemfehler: ") + grund
                           + QStringLiteral(": Fehlercode: ") + QString::number(code) + QStringLiteral("\r\n\r\n")
                           + QStringLiteral("Bitte teilen Sie diese Fehlermeldung ")
                           + QStringLiteral("dem Support mit. Vielen Dank."),
                       MsgType::Error, mv::vcl::mbOK);
        }
    }
    if (d && d->OnHistorieAppend) {
        // Backslashes are turned into slashes so that QFileInfo finds the file name on every
        // platform. "C:\Temp\Rechnung_12.pdf" gives the name "Rechnung_12" and the kind "pdf".
        QString name = QFileInfo(QString(Pfad).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        const int punkt = name.lastIndexOf(QLatin1Char('.'));
        // The kind has at most three characters, so "html" is passed on as "htm"; a name without a
        // dot gives an empty kind.
        const QString art = punkt >= 0 ? name.mid(punkt + 1, 3) : QString();
        if (punkt >= 0)
            name = name.left(punkt);
        d->OnHistorieAppend(this, _Formular_Nummer(d->HistorieFormular()), Art.toUpper(), name, art, d->HistorieSatzID(),
                            d->CurrentUser, Adresse, ziel);
    }
    return true;
}

// --- documents of the print job ------------------------------------------------------------------------

void TFrmRaveSettingForm::_Dokumente_Laden()
{
    if (!m_dialog || !m_dialog->OnGetDokumente)
        return;
    // The form receives the column numbers by reference and may change them. They start from the
    // defaults on each load, so numbers from an earlier call do not linger.
    Spalten = TDokumentenSpalten();
    lv_DokumenteIntern->clear();
    // The form writes into the hidden list; the visible one is built from it afterwards.
    m_dialog->OnGetDokumente(this, lv_DokumenteIntern, Spalten);
    _Dokumente_Aktualisieren();
}

void TFrmRaveSettingForm::_Dokumente_Aktualisieren()
{
    // The previous value is restored at the end, so this can be called while a caller has the flag
    // set.
    const bool alt = m_aktualisieren;
    m_aktualisieren = true;
    lv_Dokumente->clear();
    const QString titel = m_aktuell ? m_aktuell->ReportName : QString();
    auto kopieren = [this](QTreeWidgetItem* quelle) {
        auto* it = new QTreeWidgetItem(lv_Dokumente);
        // Copies every text column, including those without a header. Dokument_Angehakt later
        // needs the internal number from there to find the original row.
        for (int c = 0; c < quelle->columnCount(); ++c)
            it->setText(c, quelle->text(c));
        it->setIcon(0, quelle->icon(0));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, quelle->checkState(0));
    };
    // Two passes fix the order: first the documents of the current report, then those that belong
    // to no report. With the report texts "", "Angebot" and "Rechnung" and the current report
    // "Rechnung", the list shows the third and then the first; "Angebot" stays out of sight but
    // remains in the internal list.
    for (int runde = 0; runde < 2; ++runde)
        for (int i = 0; i < lv_DokumenteIntern->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lv_DokumenteIntern->topLevelItem(i);
            const QString rt = it->text(Spalten.ReportText + 1);
            if ((runde == 0 && !titel.isEmpty() && rt == titel) || (runde == 1 && rt.isEmpty()))
                kopieren(it);
        }
    m_aktualisieren = alt;
}

// Carries the tick and the output mark of a visible row back to the internal list. The visible
// rows are copies that are rebuilt with every change of report, so anything not written back here
// would be lost.
void TFrmRaveSettingForm::Dokument_Angehakt(QTreeWidgetItem* Eintrag)
{
    if (!Eintrag)
        return;
    // Taking back a tick below raises itemChanged again; the flag stops this method from calling
    // itself.
    m_aktualisieren = true;
    // A document marked "N" in the Mergable column cannot be combined, so its tick is removed at
    // once.
    if (Eintrag->checkState(0) == Qt::Checked && Eintrag->text(Spalten.Mergable + 1) == QLatin1String("N"))
        Eintrag->setCheckState(0, Qt::Unchecked);
    // The internal number links copy and original, so the form has to give each document its own.
    // Rows sharing a number would all take over the same state.
    const QString nr = Eintrag->text(Spalten.Nummer_Intern + 1);
    for (int i = 0; i < lv_DokumenteIntern->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lv_DokumenteIntern->topLevelItem(i);
        if (it->text(Spalten.Nummer_Intern + 1) == nr) {
            it->setCheckState(0, Eintrag->checkState(0));
            it->setText(Spalten.Drucken_Vorgabe + 1, Eintrag->text(Spalten.Drucken_Vorgabe + 1));
        }
    }
    m_aktualisieren = false;
}

// Works on the selected rows, or on all when none is selected. If a PDF among them is unticked,
// all rows are ticked, otherwise all are unticked: with two of three PDFs ticked, the first click
// ticks the third and the next click clears all three.
void TFrmRaveSettingForm::Dokumente_Kombinieren()
{
    QList<QTreeWidgetItem*> zeilen = lv_Dokumente->selectedItems();
    if (zeilen.isEmpty())
        for (int i = 0; i < lv_Dokumente->topLevelItemCount(); ++i)
            zeilen << lv_Dokumente->topLevelItem(i);
    bool einerOffen = false;
    // Files of other types do not influence the direction, though the result is applied to them as
    // well.
    for (QTreeWidgetItem* it : zeilen)
        if (QFileInfo(it->text(Spalten.Dokument_Pfad_Name + 1)).suffix().trimmed().toUpper() == QLatin1String("PDF")
            && it->checkState(0) != Qt::Checked)
            einerOffen = true;
    for (QTreeWidgetItem* it : zeilen) {
        it->setCheckState(0, einerOffen ? Qt::Checked : Qt::Unchecked);
        // A changed tick has already come through itemChanged; calling it once more repeats the
        // same copy and does no harm.
        Dokument_Angehakt(it);
    }
}

// Switches the output mark in the same manner: one "Nein" among the rows sets all to "Ja",
// otherwise all become "Nein". The marks "Ja", "Nein", "Ja" thus turn into three times "Ja".
void TFrmRaveSettingForm::Dokumente_AusgabeSetzen()
{
    QList<QTreeWidgetItem*> zeilen = lv_Dokumente->selectedItems();
    if (zeilen.isEmpty())
        for (int i = 0; i < lv_Dokumente->topLevelItemCount(); ++i)
            zeilen << lv_Dokumente->topLevelItem(i);
    bool einerNein = false;
    const int sp = Spalten.Drucken_Vorgabe + 1;
    for (QTreeWidgetItem* it : zeilen)
        einerNein = einerNein || it->text(sp) == QLatin1String("Nein");
    for (QTreeWidgetItem* it : zeilen) {
        it->setText(sp, einerNein ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        // This call is required, because the mark is not in column 0 and the itemChanged handler
        // passes over it.
        Dokument_Angehakt(it);
    }
}

// Deletes the files of the selected job entries from disk and then their rows.
void TFrmRaveSettingForm::DruckJob_Loeschen()
{
    QList<QTreeWidgetItem*> zeilen = lv_DruckJob->selectedItems();
    for (int i = zeilen.size() - 1; i >= 0; --i) {
        QTreeWidgetItem* it = zeilen.at(i);
        const QString pfad = it->text(7);
        QFile::remove(pfad);
        // The row goes when the file is gone, which includes files that were missing before. A
        // file that could not be removed, perhaps because another program holds it, keeps its row.
        // Deleting the item also takes it out of the list.
        if (!QFileInfo::exists(pfad))
            delete it;
    }
}

void TFrmRaveSettingForm::Report_Aendern()
{
    if (!m_dialog || !m_aktuell)
        return;
    // Opens the project file of the current report in the report folder with the program the
    // system has assigned to it.
    const QString pfad = mv::win::localPath(_Verzeichnis_Mit_Trenner(m_dialog->ReportDir) + m_aktuell->ReportDatei);
    mv::win::shellOpen(pfad);
}

// --- EDI ---------------------------------------------------------------------------------------------

void TFrmRaveSettingForm::_EDI_Vorbereiten(bool Flag)
{
    // Remembered for doShow, which then sets the EDI window size and loads the history.
    m_edi = Flag;
    const int idx = pc_Haupt->indexOf(ts_EDI);
    if (!Flag) {
        pc_Haupt->setTabVisible(idx, false);
        return;
    }
    if (!m_dialog || !m_dialog->OnEDI_GetAusgabeListe)
        return;
    QStringList namen, typen, haken;
    m_dialog->OnEDI_GetAusgabeListe(*m_dialog, namen, typen, haken);
    // Names and types belong together by position, so lists of different length cannot be matched
    // and are refused. The list of ticks may be shorter; missing entries count as not ticked.
    if (namen.size() != typen.size()) {
        messageDlg(QStringLiteral("Die EDI-Ausgabe-Liste enthält unterschiedliche Anzahl an Ausgabeformen und EDI-Typen."),
                   MsgType::Error, mv::vcl::mbOK);
        return;
    }
    lv_EDIAusgabe->clear();
    static const QStringList ja = {QStringLiteral("T"), QStringLiteral("TRUE"), QStringLiteral("J"), QStringLiteral("JA"),
                                   QStringLiteral("Y"), QStringLiteral("YES"), QStringLiteral("1")};
    for (int i = 0; i < namen.size(); ++i) {
        auto* it = new QTreeWidgetItem(lv_EDIAusgabe, {namen.at(i), typen.at(i)});
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A single output is ticked whatever the list says, since there is nothing to choose. With
        // two names and the ticks {"ja"} the first is ticked and the second is not.
        const bool an = namen.size() == 1 || (i < haken.size() && ja.contains(haken.at(i).trimmed().toUpper()));
        it->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
    }
    pc_Haupt->setTabVisible(idx, true);
    pc_Haupt->setCurrentIndex(idx);
}

void TFrmRaveSettingForm::EDI_Historie_Laden()
{
    // The form fills the list itself; the check box tells it whether deleted messages are to be
    // included.
    if (m_dialog && m_dialog->OnEDI_GetHistorie)
        m_dialog->OnEDI_GetHistorie(*m_dialog, lv_EDIHistorie, cb_Geloeschte->isChecked());
}

void TFrmRaveSettingForm::EDI_Erstellen()
{
    // Creates the ticked messages one after the other in list order, passing the EDI type from
    // column 1 to the form.
    if (!m_dialog || !m_dialog->OnEDI_ErzeugeAusgabe)
        return;
    pb_EDI->setVisible(true);
    bool vollstaendig = true;
    for (int i = 0; i < lv_EDIAusgabe->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lv_EDIAusgabe->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked)
            continue;
        // The first failure ends the loop; messages created before it remain.
        if (!m_dialog->OnEDI_ErzeugeAusgabe(*m_dialog, it->text(1))) {
            vollstaendig = false;
            break;
        }
    }
    pb_EDI->setVisible(false);
    // The history is reloaded after a complete run. With nothing ticked the run counts as complete
    // and simply refreshes the list.
    if (vollstaendig)
        EDI_Historie_Laden();
}

// Deletes the current history entry after a confirmation. The form does the deleting; this method
// just adjusts the list and moves on to the next entry.
void TFrmRaveSettingForm::EDI_Loeschen()
{
    QTreeWidgetItem* it = lv_EDIHistorie->currentItem();
    if (!it || !m_dialog || !m_dialog->OnEDI_DeleteEDI)
        return;
    if (messageDlg(QStringLiteral("Möchten Sie die EDI-Daten löschen?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The position is noted now, because the item may be deleted below and could not be asked for
    // it any more.
    const int zeile = lv_EDIHistorie->indexOfTopLevelItem(it);
    // If the form refuses, the list stays as it is.
    if (!m_dialog->OnEDI_DeleteEDI(*m_dialog, it))
        return;
    // With deleted entries shown, the row stays and gets the mark " * ", once even when it is
    // deleted repeatedly. The next entry is then at zeile + 1.
    if (cb_Geloeschte->isChecked()) {
        if (!it->text(0).startsWith(QLatin1String(" * ")))
            it->setText(0, QStringLiteral(" * ") + it->text(0));
        if (QTreeWidgetItem* n = lv_EDIHistorie->topLevelItem(zeile + 1)) {
            lv_EDIHistorie->setCurrentItem(n);
            lv_EDIHistorie->setFocus();
        }
    } else {
        // Removing the row moves the following one up to the same position: after deleting row 2,
        // the former row 3 is found at 2. Behind the last row topLevelItem returns nullptr, and no
        // other row is chosen.
        delete it;
        if (QTreeWidgetItem* n = lv_EDIHistorie->topLevelItem(zeile)) {
            lv_EDIHistorie->setCurrentItem(n);
            lv_EDIHistorie->setFocus();
        }
    }
}

// --- closing ---------------------------------------------------------------------------------------------

void TFrmRaveSettingForm::dokumenteLoeschen()
{
    // only the files of this program run's own temporary folder
    Druck_TempVerzeichnis_Leeren();
}

void TFrmRaveSettingForm::doClose(mv::vcl::CloseAction& action)
{
    // Done before the base class acts on the close, while the window is still complete.
    dokumenteLoeschen();
    TFQuorForm_MV::doClose(action);
}

// Last clean-up in a fixed order: temporary files, an open edit, the commits, then the files noted
// for deletion. The base class comes last, because the steps before it still use the queries and
// transactions.
void TFrmRaveSettingForm::doDestroy()
{
    // Repeated here for a window that is destroyed without having been closed.
    dokumenteLoeschen();
    try {
        // An edit still open is posted before the commit below, otherwise it would not be part of
        // it. Errors are traced and do not stop the clean-up.
        if (qry_Einstellungen->isEditing())
            qry_Einstellungen->post();
    } catch (const std::exception& ex) {
        if (m_dialog)
            m_dialog->_Trace(QStringLiteral("TFrmRaveSettingForm.FormDestroy(): \r\n") + fehlertext(ex), true);
    }
    // Each commit has its own try block, so a failure of the settings transaction does not keep
    // the other one from being committed. Exceptions end here, as the window is already being
    // taken down.
    for (mv::db::Transaction* t : {ta_Einstellungen, ta_Formular})
        try {
            transaktionFestschreiben(t);
        } catch (const std::exception&) {
        }
    for (const QString& datei : m_loeschliste)
        if (QFileInfo::exists(datei))
            QFile::remove(datei);
    // Emptied so that a second pass would not try the same files again.
    m_loeschliste.clear();
    TFQuorForm_MV::doDestroy();
}
