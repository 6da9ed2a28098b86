/*
 * Maintains the report definitions in REPORTOBJEKTE: a filtered and sorted list on the left, the
 * bound detail fields of its current row on the right, plus the language texts and the per-user
 * entries that belong to that row. The report list, language texts, languages and usage query
 * share one transaction, ta_Reportobjekte; only the group drop-downs read in their own. Moving to
 * another row saves pending language texts, reloads them and drops the usage result. Saving posts
 * the report object first, then its language row, then commits and rebuilds the list on the same
 * row. Leaving the window saves in the same way, and closing it posts what is pending before the
 * queries are closed.
 */
#include "output/reports/freportobjekte.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/forms/fensterbau.h"
#include "output/reports/freportliste.h"
#include "output/reports/reportverwaltung.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using fensterbau::datenbankfehler;
using fensterbau::dbFeld;
using fensterbau::gitter;
using fensterbau::haken;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// These columns are handed to schreibSql for REPORTOBJEKTE and match the fields bound on the
// definition pages, so a newly bound field has to be entered here as well. NUMMER is not among
// them: onNewRecord sets it once from the generator.
const char* const kSpalten[] = {"REPORTDATEI", "REPORT", "REPORTNAME", "BEREICH", "KUNDENNUMMER", "REPORTPARAMETER",
                                "EMAIL_VERSAND", "PDFSPEICHERN", "DATEIPFAD", "DOKUMENTE_TYP_KLASSE",
                                "DMS_DOKUMENT_ERZEUGEN", "MIT_DOKUMENTE_KOMBINIEREN", "EXTERNE_DOKUMENTE",
                                "MIT_DECKBLATT_DRUCKEN", "REPORTGRUPPE", "REPORTUNTERGRUPPE"};

// REPORTOBJEKTNR is filled in by onNewRecord of qry_Felder, the other two by the controls of the
// page "Felder".
const char* const kFelder[] = {"REPORTOBJEKTNR", "SPRACHKZ", "KONTAKTZUSATZ"};

// the report file's path in the report folder
QString reportPfad(const QString& datei)
{
    // The record holds only a file name; the folder is put in front here, so "A.rav" becomes the
    // report folder, a backslash and "A.rav", turned into a local path. An empty name yields the
    // folder itself, which is why callers test for a file and not just for an existing path.
    return mv::win::localPath(T_dataGlobal::_Pfad_Mit_Backslash(Report_Verzeichnis) + datei);
}

// Shows the full path and not just the stored name, so that the user can see which folder was
// searched.
void dateiFehlt(const QString& pfad)
{
    messageDlg(QStringLiteral("Die Reportdatei \r\n") + pfad + QStringLiteral("\r\n") + QStringLiteral("existiert nicht!"),
               MsgType::Error, mv::vcl::mbOK);
}

} // namespace

// Creates the transactions, queries and data sources, then the controls, then the event handlers.
// No query is opened here; that waits for FormCreate, after the queries have been attached.
TFReportobjekte::TFReportobjekte(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FReportobjekte"));
    setClassName(QStringLiteral("TFReportobjekte"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Grundeinstellungen Reporte"));
    resize(1100, 700);

    // Four queries run in this transaction, so a commit made for a language text also takes in
    // changes already posted to the report object.
    ta_Reportobjekte = fensterbau::transaktion(this, "ta_Reportobjekte");
    qry_Reportobjekte = benannt(new mv::db::Query(this), "qry_Reportobjekte");
    qry_Reportobjekte->setTransaction(ta_Reportobjekte);
    fensterbau::schreibSql(qry_Reportobjekte, QStringLiteral("REPORTOBJEKTE"), kSpalten);
    ds_Reportobjekte = benannt(new mv::db::DataSource(this), "ds_Reportobjekte");
    ds_Reportobjekte->setDataSet(qry_Reportobjekte);

    // The parameter is set by felderOeffnen before each opening; there is no automatic
    // master-detail link between the two queries.
    qry_Felder = benannt(new mv::db::Query(this), "qry_Felder");
    qry_Felder->setTransaction(ta_Reportobjekte);
    qry_Felder->setSql(QStringLiteral("Select F.* from Reportobjekte_Felder F where F.ReportobjektNr = :ObjektNr"));
    fensterbau::schreibSql(qry_Felder, QStringLiteral("REPORTOBJEKTE_FELDER"), kFelder);
    ds_Felder = benannt(new mv::db::DataSource(this), "ds_Felder");
    ds_Felder->setDataSet(qry_Felder);
    qry_Sprache = benannt(new mv::db::Query(this), "qry_Sprache");
    qry_Sprache->setTransaction(ta_Reportobjekte);
    qry_Sprache->setSql(QStringLiteral("select * from Sprache order by Kennzeich"));
    ds_Sprache = benannt(new mv::db::DataSource(this), "ds_Sprache");
    ds_Sprache->setDataSet(qry_Sprache);
    // Gets no statement here, because its sort order depends on the radio buttons:
    // Verwendung_Aktualisieren composes the SQL for each refresh.
    qry_Verwendung = benannt(new mv::db::Query(this), "qry_Verwendung");
    qry_Verwendung->setTransaction(ta_Reportobjekte);
    ds_Verwendung = benannt(new mv::db::DataSource(this), "ds_Verwendung");
    ds_Verwendung->setDataSet(qry_Verwendung);
    // The group drop-downs get their own transaction, so that gruppenLesen can begin and end it on
    // each call without touching the one in which the report list is open.
    ta_Gruppen = fensterbau::transaktion(this, "ta_Gruppen");
    qry_Gruppen = benannt(new mv::db::Query(this), "qry_Gruppen");
    qry_Gruppen->setTransaction(ta_Gruppen);

    // Has to come after the data sources above, since the controls are bound to them while they
    // are being created.
    aufbauen();

    // Both pickers are replaceable members, and the button handlers treat an unset one like a
    // cancelled dialog. An empty result means that the record stays as it is.
    DateiWaehlen = [this](const QString& start) {
        return QFileDialog::getOpenFileName(this, QString(), start, QStringLiteral("Rave-Reports (*.rav)"));
    };
    VerzeichnisWaehlen = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Bitte Verzeichnis auswählen"), start);
    };

    // a new report object
    qry_Reportobjekte->onNewRecord = [](mv::db::DataSet& ds) {
        // The number is drawn when the record is created and not when it is posted, so that
        // language rows can already refer to it. Without _dataGlobal no number is assigned.
        if (_dataGlobal)
            ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_REPORTOBJEKTE")));
        // The check boxes bound to these columns work with "J" and "N"; a new record starts with
        // "N", so none of these four options is on until the user sets it.
        for (const char* f : {"EMAIL_VERSAND", "DMS_DOKUMENT_ERZEUGEN", "MIT_DOKUMENTE_KOMBINIEREN", "EXTERNE_DOKUMENTE"})
            ds.fieldByName(QLatin1String(f)).setAsString(QStringLiteral("N"));
        for (const char* f : {"DOKUMENTE_TYP_KLASSE", "REPORTGRUPPE", "REPORTUNTERGRUPPE"})
            ds.fieldByName(QLatin1String(f)).setAsString(QString());
    };
    qry_Reportobjekte->afterScroll = [this](mv::db::DataSet&) {
        // Scroll events raised while the handler is still running are ignored. Without the flag, a
        // scroll set off by the post or commit below would save and reopen the language rows again
        // in the middle of the first pass.
        if (m_zeilenwechsel)
            return;
        m_zeilenwechsel = true;
        // Must come before felderOeffnen, which closes qry_Felder and would lose a pending entry.
        // The list already stands on the new row by now, but the pending language row still
        // belongs to the former object, because its REPORTOBJEKTNR was set when it was created.
        felderSpeichern();
        felderOeffnen();
        // The usage figures were read for the previous row. Closing them and disabling the button
        // keeps Reporteinstellungen_Des_Anwenders from combining a user of one report with the
        // number of another.
        qry_Verwendung->close();
        btn_Reporteinstellungen->setEnabled(false);
        m_zeilenwechsel = false;
    };
    qry_Felder->onNewRecord = [this](mv::db::DataSet& ds) {
        if (_dataGlobal)
            ds.fieldByName(QStringLiteral("NUMMER"))
                .setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_REPORTOBJEKTE_FELDER")));
        // Ties the new language row to the report object that is current at this moment; the user
        // never enters this number.
        ds.fieldByName(QStringLiteral("REPORTOBJEKTNR"))
            .setAsInteger(qry_Reportobjekte->fieldByName(QStringLiteral("NUMMER")).asInteger());
    };
    // Runs after each successful post of a language row, whether it came from the save button, a
    // change of row or Feld_Neu. Because the transaction is shared, posted changes to the report
    // object are kept along with it.
    qry_Felder->afterPost = [this](mv::db::DataSet&) {
        // the language texts are kept at once
        transaktionBehalten(ta_Reportobjekte);
    };
}

TFReportobjekte::~TFReportobjekte() = default;

// Builds the left side with filter and list, then the three detail pages, and connects the signals
// last, when the controls they refer to exist.
void TFReportobjekte::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Grundeinstellungen Reporte"),
        QStringLiteral("Diese Reportdefinitionen beinhalten keine benutzerspezifischen Einstellungen. Unter dem Menüpunkt "
                       "\"Anwender-Reporte\" können Reporte mit benutzerspezifischen Einstellungen verknüpft und "
                       "gespeichert werden. "),
        60);
    haupt->addWidget(ip_Kopf);
    auto* splitter = new QSplitter(this);
    haupt->addWidget(splitter, 1);

    // left: filter & sort, list
    auto* links = new QWidget(splitter);
    auto* vl = new QVBoxLayout(links);
    vl->addWidget(new QLabel(QStringLiteral("Filter & Sortierung"), links));
    auto* filter = new QGridLayout;
    ed_FilterTitel = benannt(new QLineEdit(links), "ed_FilterTitel");
    ed_FilterReport = benannt(new QLineEdit(links), "ed_FilterReport");
    ed_FilterDatei = benannt(new QLineEdit(links), "ed_FilterDatei");
    filter->addWidget(new QLabel(QStringLiteral("Reporttitel (Druckdialog)"), links), 0, 0);
    filter->addWidget(ed_FilterTitel, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Report"), links), 1, 0);
    filter->addWidget(ed_FilterReport, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("Reportdatei"), links), 2, 0);
    filter->addWidget(ed_FilterDatei, 2, 1);
    vl->addLayout(filter);
    auto* sort = new QHBoxLayout;
    // The button ids follow the order of this list, from 0 for the title to 3 for the file, and
    // Liste_Aufbauen picks its "order by" by them. Changing the order here means changing the
    // cases there.
    rg_Sortierung = fensterbau::sortierung(links, sort, {"Reporttitel", "Report", "Bereich", "Reportdatei"}, 0);
    btn_Aktualisieren = benannt(new QPushButton(QStringLiteral("Aktualisieren"), links), "btn_Aktualisieren");
    sort->addWidget(btn_Aktualisieren);
    vl->addLayout(sort);
    vl->addWidget(new QLabel(QStringLiteral("Reporte"), links));
    grd_Reporte = gitter(links, "grd_Reporte", ds_Reportobjekte,
                         {{"REPORTNAME", QStringLiteral("Reporttitel")}, {"REPORT", QStringLiteral("Report")},
                          {"REPORTDATEI", QStringLiteral("Reportdatei")}, {"BEREICH", QStringLiteral("Bereich")}});
    vl->addWidget(grd_Reporte, 1);

    // right: details
    auto* rechts = new QWidget(splitter);
    auto* vr = new QVBoxLayout(rechts);
    vr->addWidget(new QLabel(QStringLiteral("Detail-Information & Einstellungen"), rechts));
    pc_Details = benannt(new QTabWidget(rechts), "pc_Details");
    vr->addWidget(pc_Details, 1);
    auto* tsDefinition = benannt(new QWidget(pc_Details), "ts_Definition");
    pc_Details->addTab(tsDefinition, QStringLiteral("Definition"));
    auto* vd = new QVBoxLayout(tsDefinition);
    auto* dk = new QHBoxLayout;
    btn_Neu = benannt(new QPushButton(QStringLiteral("Neu"), tsDefinition), "btn_Neu");
    btn_Neu->setToolTip(QStringLiteral("Neuen Report anlegen"));
    btn_Loeschen = benannt(new QPushButton(QStringLiteral("Löschen"), tsDefinition), "btn_Loeschen");
    btn_Loeschen->setToolTip(QStringLiteral("Report löschen"));
    btn_Speichern = benannt(new QPushButton(QStringLiteral("Speichern"), tsDefinition), "btn_Speichern");
    btn_Speichern->setToolTip(QStringLiteral("Reporteinstellungen speichern"));
    dk->addWidget(btn_Neu);
    dk->addWidget(btn_Loeschen);
    dk->addWidget(btn_Speichern);
    dk->addStretch();
    vd->addLayout(dk);
    pc_Definition = benannt(new QTabWidget(tsDefinition), "pc_Definition");
    vd->addWidget(pc_Definition, 1);
    // Returns only the layout of the new page; the page itself is fetched afterwards with
    // pc_Definition->widget(n). That index has to match the order of the calls: "ts_DMS" is the
    // third call, so its controls are created on widget(2). A page inserted in between shifts the
    // indexes after it.
    auto seite = [this](const char* name, const QString& titel) {
        auto* w = benannt(new QWidget(pc_Definition), name);
        pc_Definition->addTab(w, titel);
        return new QGridLayout(w);
    };
    QGridLayout* g = seite("ts_Report", QStringLiteral("Report"));
    QWidget* p = pc_Definition->widget(0);
    cb_Bereich = benannt(new mv::vcl::DBComboBox(p), "cb_Bereich");
    // The four entries are suggestions; any other area can be typed in.
    cb_Bereich->setEditableText(true);
    cb_Bereich->setItems({QStringLiteral("EK"), QStringLiteral("AV"), QStringLiteral("VK"), QStringLiteral("Sonstiges")});
    cb_Bereich->bind(ds_Reportobjekte, QStringLiteral("BEREICH"));
    ed_Reportdatei = dbFeld(p, "ed_Reportdatei", ds_Reportobjekte, "REPORTDATEI");
    btn_Reportdatei = benannt(new QPushButton(QStringLiteral("..."), p), "btn_Reportdatei");
    // The entries come from Reports_Der_Datei, which reads them from the report file of the
    // current record. The text stays editable, so a report name can be entered even when the file
    // is not there to be read.
    cb_Report = fensterbau::aufklapp<mv::vcl::DBComboBox>(p, "cb_Report", [this] { Reports_Der_Datei(); });
    cb_Report->setEditableText(true);
    cb_Report->bind(ds_Reportobjekte, QStringLiteral("REPORT"));
    btn_LayoutAendern = benannt(new QPushButton(QStringLiteral("Report-Layout ändern"), p), "btn_LayoutAendern");
    ed_Reporttitel = dbFeld(p, "ed_Reporttitel", ds_Reportobjekte, "REPORTNAME");
    ed_Kundennummer = dbFeld(p, "ed_Kundennummer", ds_Reportobjekte, "KUNDENNUMMER");
    ed_Kundennummer->setToolTip(QStringLiteral("Gilt dieser Report nur für einen bestimmten Kunden?"));
    chk_EMailVersand = haken(p, "chk_EMailVersand", QStringLiteral("Für E-Mail-Versand freigeben"), ds_Reportobjekte,
                             "EMAIL_VERSAND");
    // The row counter moves on only with the last control of a row: "Reportdatei" puts label,
    // field and button in row 1 and the button's r++ leads to row 2. After the check box in row 5
    // the counter is 6, the empty row that takes up the spare height.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Bereich:"), p), r, 0);
    g->addWidget(cb_Bereich, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Reportdatei:"), p), r, 0);
    g->addWidget(ed_Reportdatei, r, 1);
    g->addWidget(btn_Reportdatei, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Report (Referenz zum Druckaufruf):"), p), r, 0);
    g->addWidget(cb_Report, r, 1);
    g->addWidget(btn_LayoutAendern, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Report-Titel (Anzeige im Druckdialog)"), p), r, 0);
    g->addWidget(ed_Reporttitel, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Kunden-Nr.:"), p), r, 0);
    g->addWidget(ed_Kundennummer, r++, 1);
    g->addWidget(chk_EMailVersand, r++, 1);
    g->setRowStretch(r, 1);

    g = seite("ts_Parameter", QStringLiteral("Parameter"));
    p = pc_Definition->widget(1);
    memo_Parameter = benannt(new mv::vcl::DBMemo(p), "memo_Parameter");
    memo_Parameter->bind(ds_Reportobjekte, QStringLiteral("REPORTPARAMETER"));
    g->addWidget(memo_Parameter, 0, 0);

    g = seite("ts_DMS", QStringLiteral("DMS"));
    p = pc_Definition->widget(2);
    ed_DokumentenTyp = dbFeld(p, "ed_DokumentenTyp", ds_Reportobjekte, "DOKUMENTE_TYP_KLASSE");
    chk_DMS = haken(p, "chk_DMS", QStringLiteral("Dokument für DMS erzeugen"), ds_Reportobjekte, "DMS_DOKUMENT_ERZEUGEN");
    g->addWidget(new QLabel(QStringLiteral("Dokumenten-Typ (Kürzel)"), p), 0, 0);
    g->addWidget(ed_DokumentenTyp, 0, 1);
    auto* info = new QLabel(QStringLiteral("Geben Sie hier das Kürzel der Dokumenten-Klasse für den Report ein. Eine "
                                           "Übersicht der Dokumentenklassen finden Sie im DMS-Server."),
                            p);
    info->setWordWrap(true);
    g->addWidget(info, 1, 0, 1, 2);
    g->addWidget(chk_DMS, 2, 1);
    g->setRowStretch(3, 1);

    // The doubled ampersand shows as a single one; Qt would take a lone "&" as the mark of a
    // shortcut key.
    g = seite("ts_SplitMerge", QStringLiteral("Split && Merge"));
    p = pc_Definition->widget(3);
    chk_Kombinierbar = haken(p, "chk_Kombinierbar",
                             QStringLiteral("Report mit PDF-Dokumente in Ausgabe-Dialog (RPD) kombinierbar."),
                             ds_Reportobjekte, "MIT_DOKUMENTE_KOMBINIEREN");
    chk_ExterneDokumente = haken(p, "chk_ExterneDokumente",
                                 QStringLiteral("Dieser Report wird zur Steuerung von \"Split && Merge\" für externe "
                                                "Dokumente (PDFs) verwendet."),
                                 ds_Reportobjekte, "EXTERNE_DOKUMENTE");
    chk_Deckblatt = haken(p, "chk_Deckblatt", QStringLiteral("Deckblatt (1. Seite) bei PDF-DruckJob drucken"),
                          ds_Reportobjekte, "MIT_DECKBLATT_DRUCKEN");
    g->addWidget(chk_Kombinierbar, 0, 0);
    g->addWidget(chk_ExterneDokumente, 1, 0);
    g->addWidget(chk_Deckblatt, 2, 0);
    g->setRowStretch(3, 1);

    g = seite("ts_ExterneAblage", QStringLiteral("Externe Ablage"));
    p = pc_Definition->widget(4);
    chk_PdfSpeichern = haken(p, "chk_PdfSpeichern", QStringLiteral("PDF speichern"), ds_Reportobjekte, "PDFSPEICHERN");
    ed_Dateipfad = dbFeld(p, "ed_Dateipfad", ds_Reportobjekte, "DATEIPFAD");
    btn_Dateipfad = benannt(new QPushButton(QStringLiteral("..."), p), "btn_Dateipfad");
    g->addWidget(chk_PdfSpeichern, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ablagepfad für Pdf-Datei :"), p), 1, 0);
    g->addWidget(ed_Dateipfad, 1, 1);
    g->addWidget(btn_Dateipfad, 1, 2);
    g->setRowStretch(2, 1);

    g = seite("ts_Reportgruppe", QStringLiteral("Reportgruppe"));
    p = pc_Definition->widget(5);
    ed_Reportgruppe = dbFeld(p, "ed_Reportgruppe", ds_Reportobjekte, "REPORTGRUPPE");
    ed_Reportuntergruppe = dbFeld(p, "ed_Reportuntergruppe", ds_Reportobjekte, "REPORTUNTERGRUPPE");
    // Neither drop-down is bound to the record. They offer existing names, and a choice reaches
    // the bound edit field beside them through Gruppe_Gewaehlt or Untergruppe_Gewaehlt; a name not
    // on offer is typed into the edit field.
    cb_Gruppe = fensterbau::aufklapp<QComboBox>(p, "cb_Gruppe", [this] { Gruppen_Fuellen(); });
    cb_Untergruppe = fensterbau::aufklapp<QComboBox>(p, "cb_Untergruppe", [this] { Untergruppen_Fuellen(); });
    g->addWidget(new QLabel(QStringLiteral("Reportgruppe"), p), 0, 0);
    g->addWidget(ed_Reportgruppe, 0, 1);
    g->addWidget(cb_Gruppe, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Reportuntergruppe"), p), 1, 0);
    g->addWidget(ed_Reportuntergruppe, 1, 1);
    g->addWidget(cb_Untergruppe, 1, 2);
    g->setRowStretch(2, 1);
    seite("ts_Info", QStringLiteral("Info"));

    // page "Felder"
    auto* tsFelder = benannt(new QWidget(pc_Details), "ts_Felder");
    pc_Details->addTab(tsFelder, QStringLiteral("Felder"));
    auto* gf = new QGridLayout(tsFelder);
    auto* hinweis = new QLabel(QStringLiteral("Diese Felder werden an den Report übergeben und verwendet. Je nach Sprache "
                                              "können unterschiedliche Inhalte/Übersetzungen übergeben werden.\r\nDer "
                                              "Report muss aber so eingestellt sein, dass er diese Werte verwenden kann!"),
                               tsFelder);
    hinweis->setWordWrap(true);
    gf->addWidget(hinweis, 0, 0, 1, 3);
    grd_Felder = gitter(tsFelder, "grd_Felder", ds_Felder, {{"SPRACHKZ", QStringLiteral("Sprach-Kz")}});
    gf->addWidget(grd_Felder, 1, 0, 3, 1);
    cb_Sprache = benannt(new mv::vcl::DBLookupComboBox(tsFelder), "cb_Sprache");
    cb_Sprache->setListSource(ds_Sprache);
    // The code in KENNZEICH is what ends up in SPRACHKZ; the language name is shown in the list
    // only to help with the choice.
    cb_Sprache->setKeyField(QStringLiteral("KENNZEICH"));
    cb_Sprache->setListField(QStringLiteral("KENNZEICH;BEZEICHNUG"));
    cb_Sprache->bind(ds_Felder, QStringLiteral("SPRACHKZ"));
    memo_Kontaktzusatz = benannt(new mv::vcl::DBMemo(tsFelder), "memo_Kontaktzusatz");
    memo_Kontaktzusatz->bind(ds_Felder, QStringLiteral("KONTAKTZUSATZ"));
    btn_FeldNeu = benannt(new QPushButton(QStringLiteral("neu"), tsFelder), "btn_FeldNeu");
    btn_FeldLoeschen = benannt(new QPushButton(QStringLiteral("löschen"), tsFelder), "btn_FeldLoeschen");
    gf->addWidget(new QLabel(QStringLiteral("Sprache:"), tsFelder), 1, 1);
    gf->addWidget(cb_Sprache, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Kontaktzusatz (F2):"), tsFelder), 2, 1);
    gf->addWidget(memo_Kontaktzusatz, 2, 2);
    auto* fk = new QHBoxLayout;
    fk->addWidget(btn_FeldNeu);
    fk->addWidget(btn_FeldLoeschen);
    gf->addLayout(fk, 3, 2);

    // page "Verwendung"
    auto* tsVerwendung = benannt(new QWidget(pc_Details), "ts_Verwendung");
    pc_Details->addTab(tsVerwendung, QStringLiteral("Verwendung"));
    auto* vv = new QVBoxLayout(tsVerwendung);
    vv->addWidget(new QLabel(QStringLiteral("Hier können Sie sehen welche benutzerspezifischen Einträge auf diesen Report "
                                            "verweisen."),
                             tsVerwendung));
    auto* vk = new QHBoxLayout;
    // The ids 0 and 1 are read by Verwendung_Aktualisieren as order by user or by count. The group
    // has no handler of its own, so switching takes effect with the next "Aktualisieren".
    rg_Verwendung = benannt(new QButtonGroup(tsVerwendung), "rg_Verwendung");
    auto* rAnwender = new QRadioButton(QStringLiteral("Anwender"), tsVerwendung);
    auto* rAnzahl = new QRadioButton(QStringLiteral("Anzahl"), tsVerwendung);
    rg_Verwendung->addButton(rAnwender, 0);
    rg_Verwendung->addButton(rAnzahl, 1);
    rAnwender->setChecked(true);
    btn_VerwendungAktualisieren = benannt(new QPushButton(QStringLiteral("Aktualisieren"), tsVerwendung),
                                          "btn_VerwendungAktualisieren");
    btn_Reporteinstellungen = benannt(new QPushButton(QStringLiteral("Reporteinstellungen des Anwenders"), tsVerwendung),
                                      "btn_Reporteinstellungen");
    // Stays disabled until a refresh has found at least one user, and is disabled again on each
    // change of row.
    btn_Reporteinstellungen->setEnabled(false);
    vk->addWidget(rAnwender);
    vk->addWidget(rAnzahl);
    vk->addWidget(btn_VerwendungAktualisieren);
    vk->addWidget(btn_Reporteinstellungen);
    vv->addLayout(vk);
    grd_Verwendung = gitter(tsVerwendung, "grd_Verwendung", ds_Verwendung,
                            {{"USERNAME", QStringLiteral("Anwender")}, {"ANZAHL", QStringLiteral("Anzahl")}});
    vv->addWidget(grd_Verwendung, 1);

    // handlers
    for (QLineEdit* e : {ed_FilterTitel, ed_FilterReport, ed_FilterDatei})
        connect(e, &QLineEdit::returnPressed, this, [this] { Liste_Aufbauen(); });
    // A new sort order rebuilds the list at once, whereas typed filter text waits for Enter or the
    // button, which spares a query for each key stroke.
    connect(rg_Sortierung, &QButtonGroup::idClicked, this, [this] { Liste_Aufbauen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Liste_Aufbauen(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btn_Reportdatei, &QPushButton::clicked, this, [this] {
        const QString datei = DateiWaehlen ? DateiWaehlen(Report_Verzeichnis) : QString();
        if (datei.isEmpty() || !qry_Reportobjekte->active())
            return;
        // The record has to be in edit mode before a field can be given a value from code; one
        // already being edited, such as a new one, just carries on.
        if (!qry_Reportobjekte->isEditing())
            qry_Reportobjekte->edit();
        // Keeps the bare file name, "A.rav" out of a full path, because reportPfad puts the report
        // folder in front of it again.
        qry_Reportobjekte->fieldByName(QStringLiteral("REPORTDATEI")).setAsString(QFileInfo(datei).fileName());
    });
    connect(btn_LayoutAendern, &QPushButton::clicked, this, [this] { Report_Layout_Aendern(); });
    connect(ed_Dateipfad, &QLineEdit::textChanged, this, [this](const QString& t) {
        // textChanged also fires when the program sets the text, for example when another row is
        // shown. The test for edit mode keeps merely displaying a path from writing to the record.
        if (!qry_Reportobjekte->active() || !qry_Reportobjekte->isEditing())
            return;
        try {
            // The option follows the path: a filled path sets "J", while an empty one or one made
            // of blanks sets "N". The user can still change the check box afterwards, until the
            // path text changes again.
            qry_Reportobjekte->fieldByName(QStringLiteral("PDFSPEICHERN"))
                .setAsString(t.trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("J"));
        } catch (const std::exception&) {
        }
    });
    connect(btn_Dateipfad, &QPushButton::clicked, this, [this] {
        const QString ordner = VerzeichnisWaehlen ? VerzeichnisWaehlen(ed_Dateipfad->text()) : QString();
        if (ordner.isEmpty() || !qry_Reportobjekte->active())
            return;
        if (!qry_Reportobjekte->isEditing())
            qry_Reportobjekte->edit();
        qry_Reportobjekte->fieldByName(QStringLiteral("DATEIPFAD")).setAsString(ordner);
        // Set explicitly, so that a chosen folder switches the option on without depending on when
        // the edit field takes over the new text.
        qry_Reportobjekte->fieldByName(QStringLiteral("PDFSPEICHERN")).setAsString(QStringLiteral("J"));
    });
    // "activated" reports only a choice made by the user. Refilling the list in Gruppen_Fuellen
    // also changes the current entry, and a signal for that would write the first group into the
    // record.
    connect(cb_Gruppe, &QComboBox::activated, this, [this](int) { Gruppe_Gewaehlt(cb_Gruppe->currentText()); });
    connect(cb_Untergruppe, &QComboBox::activated, this, [this](int) { Untergruppe_Gewaehlt(cb_Untergruppe->currentText()); });
    connect(btn_FeldNeu, &QPushButton::clicked, this, [this] { Feld_Neu(); });
    connect(btn_FeldLoeschen, &QPushButton::clicked, this, [this] { Feld_Loeschen(); });
    connect(btn_VerwendungAktualisieren, &QPushButton::clicked, this, [this] { Verwendung_Aktualisieren(); });
    connect(btn_Reporteinstellungen, &QPushButton::clicked, this, [this] { Reporteinstellungen_Des_Anwenders(); });
}

// The queries are attached before the first one is opened. The list comes before the languages
// because Liste_Aufbauen starts the shared transaction in which qry_Sprache runs as well.
void TFReportobjekte::FormCreate()
{
    fensterbau::anbinden({ta_Reportobjekte, ta_Gruppen},
                         {qry_Reportobjekte, qry_Felder, qry_Sprache, qry_Verwendung, qry_Gruppen});
    pc_Details->setCurrentIndex(0);
    pc_Definition->setCurrentIndex(0);
    parameterSchutz();
    Liste_Aufbauen();
    if (_dataGlobal && !qry_Sprache->active()) {
        try {
            qry_Sprache->open();
        } catch (const std::exception& ex) {
            _Fehlermeldung_Query(qry_Sprache, QStringLiteral("TFReportobjekte.FormCreate"),
                                              QStringLiteral("Problem beim Ermitteln der Sprachen"), &ex);
        }
    }
}

// Only administrator mode may edit the report parameters. Liste_Aufbauen calls this again on each
// rebuild, so a change of mode shows in an open window after the next refresh.
void TFReportobjekte::parameterSchutz()
{
    memo_Parameter->setReadOnly(!_Report_Admin_Modus());
}

// Sets the text only. The list takes it up with the next Liste_Aufbauen, since setting the text
// from code does not count as pressing Enter.
void TFReportobjekte::Titelfilter_Setzen(const QString& Titel)
{
    ed_FilterTitel->setText(Titel);
}

// Saves pending input, notes the current NUMMER, composes the statement from filters and sort
// order, opens it and returns to the noted row. Does nothing without _dataGlobal, which it needs
// for opening the query.
void TFReportobjekte::Liste_Aufbauen()
{
    if (!_dataGlobal)
        return;
    // Has to happen before the query is closed below, as an edit that has not been posted would be
    // gone with it.
    listeSpeichern();
    // Stays an invalid QVariant when there is no current row, and the search after opening is then
    // skipped.
    const QVariant vorher = qry_Reportobjekte->active() && !qry_Reportobjekte->isEmpty()
                                ? qry_Reportobjekte->fieldByName(QStringLiteral("NUMMER")).value()
                                : QVariant();
    qry_Reportobjekte->close();
    // The fixed condition lets each filter be added with a plain "and", however many are filled
    // in. It also keeps numbers of 0 and below out of the list, which felderOeffnen relies on.
    QStringList sql{QStringLiteral("select O.*"), QStringLiteral("from REPORTOBJEKTE O"), QStringLiteral("where O.NUMMER > 0")};
    QVariantMap werte;
    // the filter texts are bound, never pasted into the statement
    for (auto [feld, spalte, param] : {std::tuple{ed_FilterTitel, "O.REPORTNAME", "FTITEL"},
                                       std::tuple{ed_FilterReport, "O.REPORT", "FREPORT"},
                                       std::tuple{ed_FilterDatei, "O.REPORTDATEI", "FDATEI"}}) {
        const QString t = feld->text().trimmed();
        if (t.isEmpty())
            continue;
        // Both sides are in upper case, so the search ignores case: " rech " in the title filter
        // adds "and upper(O.REPORTNAME) like :FTITEL" with the value "%RECH%". A "%" or "_" typed
        // by the user works as a wildcard.
        sql << QStringLiteral("and upper(%1) like :%2 ").arg(QLatin1String(spalte), QLatin1String(param));
        werte.insert(QLatin1String(param), QStringLiteral("%") + t.toUpper() + QStringLiteral("%"));
    }
    // The further columns fix the order of rows with the same first value. The default covers id
    // 0, the title, and also -1, which the button group returns when nothing is checked.
    switch (rg_Sortierung->checkedId()) {
    case 1: sql << QStringLiteral("order by O.REPORT, O.REPORTNAME, O.REPORTDATEI"); break;
    case 2: sql << QStringLiteral("order by O.BEREICH, O.REPORTDATEI, O.REPORT, O.REPORTNAME"); break;
    case 3: sql << QStringLiteral("order by O.REPORTDATEI, O.REPORT, O.REPORTNAME"); break;
    default: sql << QStringLiteral("order by O.REPORTNAME, O.REPORT, O.REPORTDATEI"); break;
    }
    parameterSchutz();
    qry_Reportobjekte->setSql(sql.join(QStringLiteral("\r\n")));
    // The values can be set only after setSql, because the parameters come from the statement and
    // vary with the filters in use.
    fensterbau::parameterSetzen(qry_Reportobjekte, werte);
    if (!ta_Reportobjekte->active())
        ta_Reportobjekte->start();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Reportobjekte, QStringLiteral("Problem beim Ermitteln der Reportobjekte")), QStringLiteral("_DatasetOpen"));
    // A row that no longer passes the filter is simply not found; the list then stays on the row
    // it opened with.
    if (vorher.isValid() && qry_Reportobjekte->active())
        qry_Reportobjekte->locate(QStringLiteral("NUMMER"), vorher);
    // Called directly and not left to afterScroll, so that the language rows also match when the
    // list came back empty, and are closed when it could not be opened.
    felderOeffnen();
}

// Reloads the language rows for the current report object. It closes the query without saving, so
// a caller with possible pending input has to run felderSpeichern first. When the list is closed,
// the language rows stay closed too.
void TFReportobjekte::felderOeffnen()
{
    qry_Felder->close();
    if (!qry_Reportobjekte->active())
        return;
    // An empty list uses 0. The list holds only numbers above 0, so this finds no language rows
    // while the query is still open.
    qry_Felder->paramByName(QStringLiteral("ObjektNr"))
        .setAsInteger(qry_Reportobjekte->isEmpty() ? 0 : qry_Reportobjekte->fieldByName(QStringLiteral("NUMMER")).asInteger());
    try {
        qry_Felder->open();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Felder, QStringLiteral("TFReportobjekte.felderOeffnen"), QString(), &ex);
    }
}

// Returns true also when there is nothing to save, so callers can use it as a plain condition for
// going on. It returns false only after a failed post, which has then already been reported to the
// user.
bool TFReportobjekte::felderSpeichern()
{
    if (!qry_Felder->active() || !qry_Felder->isEditing())
        return true;
    try {
        qry_Felder->post();
        return true;
    } catch (const std::exception& ex) {
        const QString text = QString::fromUtf8(ex.what());
        // The name of the violated index in the database message shows that the language already
        // has a row for this report; that case gets an understandable text. The test hangs on the
        // index name, so renaming the index would bring up the general error message instead.
        if (text.contains(QLatin1String("REPORTOBJEKTE_FELDER_IDX"), Qt::CaseInsensitive)) {
            messageDlg(QStringLiteral("Für dieses Länder-KZ existiert schon eine Felderfestlegung!"), MsgType::Error,
                       mv::vcl::mbOK);
        } else {
            datenbankfehler(qry_Felder, QStringLiteral("TFReportobjekte.felderSpeichern"), ex);
        }
        return false;
    }
}

// A false result stops Speichern, Neu and Feld_Neu before they go on to the next step.
bool TFReportobjekte::listeSpeichern()
{
    return fensterbau::speichern(qry_Reportobjekte);
}

void TFReportobjekte::Speichern()
{
    // The report object goes first because the language row refers to its number. If it cannot be
    // saved, the language row is not tried and nothing is committed, so the user's input stays in
    // place for correction.
    const bool ok = listeSpeichern() && felderSpeichern();
    if (!ok)
        return;
    try {
        transaktionErneuern(ta_Reportobjekte);
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFReportobjekte.Speichern"),
                                        QStringLiteral("Es ist ein Datenbankfehler aufgetreten."), QString(), &ex);
        return;
    }
    // Runs only after a successful commit; it shows the stored state in the chosen order and finds
    // the current row again by its NUMMER.
    Liste_Aufbauen();
}

void TFReportobjekte::Neu()
{
    // The focus moves before the save and not after it: an editor that hands over its text on
    // losing the focus has done so by the time the old record is posted.
    ed_Reporttitel->setFocus();
    if (!listeSpeichern() || !felderSpeichern())
        return;
    if (!qry_Reportobjekte->active())
        return;
    // onNewRecord fills in the number and the defaults. The record exists only in the query until
    // it is saved.
    qry_Reportobjekte->append();
    repaint();
}

// Asks first, then deletes the current row within the shared transaction. Unlike Feld_Loeschen it
// does not commit by itself; that comes with the next Speichern, which also runs when the window
// is left.
void TFReportobjekte::Loeschen()
{
    if (!qry_Reportobjekte->active() || qry_Reportobjekte->isEmpty())
        return;
    if (messageDlg(QStringLiteral("Achtung: Es gibt evtl. anwenderspezifische Einstellungen, die auf dieses Report "
                                  "verweisen.\r\nBitte prüfen Sie das im Register \"Verwendung\"!.\r\nWenn Sie löschen, "
                                  "werden diese anwenderspzifischen Einstellungen auch gelöscht!\r\n\r\nDennoch löschen?"),
                   MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        if (qry_Reportobjekte->isEditing())
            qry_Reportobjekte->cancel();
        qry_Reportobjekte->deleteRecord();
    } catch (const std::exception& ex) {
        datenbankfehler(qry_Reportobjekte, QStringLiteral("TFReportobjekte.Loeschen"), ex);
    }
}

// Fills the report drop-down with the names found in the file of the current record. On a missing
// name, a missing file or a read error it gives a message and leaves the former entries, since
// setItems is then not reached.
void TFReportobjekte::Reports_Der_Datei()
{
    if (!qry_Reportobjekte->active() || qry_Reportobjekte->isEmpty())
        return;
    const QString datei = qry_Reportobjekte->fieldByName(QStringLiteral("REPORTDATEI")).asString().trimmed();
    if (datei.isEmpty()) {
        messageDlg(QStringLiteral("Bitte Reportdatei angeben, aus die verfügbaren Reports \r\nangeboten werden sollen!"),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString pfad = reportPfad(datei);
    if (!QFileInfo(pfad).isFile()) {
        dateiFehlt(pfad);
        return;
    }
    try {
        cb_Report->setItems(mv::report::Project::reportNamesOf(pfad));
    } catch (const std::exception& ex) {
        messageDlg(QString::fromUtf8(ex.what()), MsgType::Error, mv::vcl::mbOK);
    }
}

void TFReportobjekte::Report_Layout_Aendern()
{
    if (!qry_Reportobjekte->active() || qry_Reportobjekte->isEmpty())
        return;
    const QString datei = qry_Reportobjekte->fieldByName(QStringLiteral("REPORTDATEI")).asString().trimmed();
    const QString pfad = reportPfad(datei);
    // An empty name counts as missing too, because the path would then be the report folder and
    // not a file that could be opened.
    if (datei.isEmpty() || !QFileInfo(pfad).isFile()) {
        dateiFehlt(pfad);
        return;
    }
    // the project file is text: it opens in the desktop's editor
    mv::win::shellOpen(pfad);
}

// Counts the REPORTLISTE rows that refer to the current report, one line per user name. With two
// rows for "<ALLE>" and one for user A, the result is "<ALLE>" 2 and A 1.
void TFReportobjekte::Verwendung_Aktualisieren()
{
    if (!_dataGlobal || !qry_Reportobjekte->active() || qry_Reportobjekte->isEmpty())
        return;
    qry_Verwendung->close();
    // The numbers in "order by" are column positions: 2 is the count, largest first, and 1 the
    // user name.
    qry_Verwendung->setSql(QStringLiteral("select Username, count(Nummer) as Anzahl\r\nfrom Reportliste\r\n"
                                          "where ReportObjektNr = :OBJEKTNR\r\ngroup by Username\r\n")
                           + (rg_Verwendung->checkedId() == 1 ? QStringLiteral("order by 2 desc")
                                                              : QStringLiteral("order by 1 asc")));
    qry_Verwendung->paramByName(QStringLiteral("OBJEKTNR"))
        .setAsInteger(qry_Reportobjekte->fieldByName(QStringLiteral("NUMMER")).asInteger());
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Verwendung, QStringLiteral("Problem beim Ermitteln der Reports")), QStringLiteral("_DatasetOpen"));
    // _DatasetOpen may have failed, so the query has to be open as well as filled before the
    // button is offered.
    btn_Reporteinstellungen->setEnabled(qry_Verwendung->active() && !qry_Verwendung->isEmpty());
}

// Opens the list of user settings for the selected user and the current report. Both queries can
// be combined here because a change of row in the report list closes the usage query.
void TFReportobjekte::Reporteinstellungen_Des_Anwenders()
{
    if (!qry_Verwendung->active() || qry_Verwendung->isEmpty())
        return;
    // The owner passed on is this window's parent and not this window, which frees itself on
    // closing; the new window is therefore not tied to its lifetime.
    auto* f = mv::vcl::createForm<TFReportliste>(parentWidget() ? parentWidget() : nullptr);
    // The object filter comes before the user, because Anwender_Setzen reloads the list and should
    // find the filter already in place.
    f->Reportobjekt_Filter_Setzen(qry_Reportobjekte->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                  qry_Reportobjekte->fieldByName(QStringLiteral("REPORTNAME")).asString());
    f->Anwender_Setzen(qry_Verwendung->fieldByName(QStringLiteral("USERNAME")).asString());
    f->show();
}

// Returns the first column of each row found. After an error the message is shown and the result
// holds whatever was read up to then, often nothing, so callers need no error handling of their
// own.
QStringList TFReportobjekte::gruppenLesen(const QString& Sql, const QVariantMap& Parameter)
{
    QStringList l;
    try {
        // The query may still be open from an earlier call that failed; it has to be closed before
        // its transaction begins anew and the statement is replaced.
        qry_Gruppen->close();
        TransaktionsWaechter ta(ta_Gruppen, TransaktionsBeginn::Neu);
        qry_Gruppen->setSql(Sql);
        fensterbau::parameterSetzen(qry_Gruppen, Parameter);
        qry_Gruppen->open();
        for (; !qry_Gruppen->eof(); qry_Gruppen->next())
            l << qry_Gruppen->field(0).asString();
        // Closed before the commit, since the names are already copied into the list and nothing
        // is read from the query afterwards.
        qry_Gruppen->close();
        ta.festschreiben();
    } catch (const std::exception& ex) {
        qry_Gruppen->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Gruppen, QStringLiteral("TFReportobjekte.Gruppen"), QString(), &ex);
    }
    return l;
}

void TFReportobjekte::Gruppen_Fuellen()
{
    // Refilling makes the first entry the current one, whatever was chosen before. The record does
    // not change by this, as only a choice by the user is written to it.
    cb_Gruppe->clear();
    // "Group By" lists each group once: a group with three rows in REPORTGRUPPEN gives a single
    // entry.
    cb_Gruppe->addItems(
        gruppenLesen(QStringLiteral("Select REPORTGRUPPE \rFrom REPORTGRUPPEN \rGroup By REPORTGRUPPE \rOrder By REPORTGRUPPE"), {}));
}

void TFReportobjekte::Untergruppen_Fuellen()
{
    // the group of the drop-down; an empty one lists the subgroups stored
    // without a group
    const QString gruppe = cb_Gruppe->currentText();
    cb_Untergruppe->clear();
    cb_Untergruppe->addItems(gruppenLesen(
        QStringLiteral("Select REPORTUNTERGRUPPE \rFrom REPORTGRUPPEN \rWhere coalesce(REPORTGRUPPE, '') = :GRUPPE \r"
                       "Order By REPORTUNTERGRUPPE"),
        {{QStringLiteral("GRUPPE"), gruppe}}));
}

// Shared by both drop-downs; Feld is the column to be written. Does nothing without a current
// record, so a choice made on an empty list has no effect.
void TFReportobjekte::gruppeSetzen(const char* Feld, const QString& Wert)
{
    if (!qry_Reportobjekte->active() || qry_Reportobjekte->isEmpty())
        return;
    if (!qry_Reportobjekte->isEditing())
        qry_Reportobjekte->edit();
    qry_Reportobjekte->fieldByName(QLatin1String(Feld)).setAsString(Wert);
    // The choice is saved at once, together with any other pending changes in the same record.
    listeSpeichern();
}

void TFReportobjekte::Gruppe_Gewaehlt(const QString& Gruppe) { gruppeSetzen("REPORTGRUPPE", Gruppe); }

void TFReportobjekte::Untergruppe_Gewaehlt(const QString& Untergruppe)
{
    gruppeSetzen("REPORTUNTERGRUPPE", Untergruppe);
}

void TFReportobjekte::Feld_Neu()
{
    if (!qry_Felder->active() || !qry_Reportobjekte->active() || qry_Reportobjekte->isEmpty())
        return;
    // The report object has to be stored before it gets a language row: the new row carries its
    // NUMMER, and posting it commits straight away. A pending language row is saved first for the
    // same reason as in Neu, to make room for the new one.
    if (!listeSpeichern() || !felderSpeichern())
        return;
    qry_Felder->append();
    cb_Sprache->setFocus();
}

// Deletes the current language row without asking and commits at once, matching the way language
// texts are kept as soon as they are posted.
void TFReportobjekte::Feld_Loeschen()
{
    if (!qry_Felder->active() || qry_Felder->isEmpty())
        return;
    try {
        if (qry_Felder->isEditing())
            qry_Felder->cancel();
        // Continues the running transaction and does not begin a new one, because the report list
        // and the languages are open in it. For the same reason the commit below keeps it going.
        TransaktionsWaechter ta(ta_Reportobjekte, TransaktionsBeginn::Fortsetzen);
        qry_Felder->deleteRecord();
        ta.festschreibenBehalten();
    } catch (const std::exception& ex) {
        datenbankfehler(qry_Felder, QStringLiteral("TFReportobjekte.Feld_Loeschen"), ex);
    }
}

// Switching to another window has the same effect as the save button, including the commit and the
// rebuilt list, so other windows can see the changes without an extra step.
void TFReportobjekte::doDeactivate()
{
    TFQuorForm_MV::doDeactivate();
    Speichern();
}

// The order matters: pending input can be posted only while the queries are open, and the queries
// are closed before their transaction is ended. ta_Gruppen needs no step here, as gruppenLesen
// deals with it within each call.
void TFReportobjekte::doClose(mv::vcl::CloseAction& action)
{
    listeSpeichern();
    felderSpeichern();
    qry_Felder->close();
    qry_Verwendung->close();
    qry_Reportobjekte->close();
    qry_Sprache->close();
    fensterbau::abschliessen(ta_Reportobjekte);
    TFQuorForm_MV::doClose(action);
    // Set after the base class has run, so that its choice cannot replace this one: the window is
    // freed on closing and not just hidden.
    action = mv::vcl::CloseAction::Free;
}
