/*
 * Lets the user maintain report settings in a filtered list with a detail pane bound to the same
 * query, and copy them from one user to others. The base class TFListenfenster runs the list
 * query; Bedingungen and Reihenfolge supply its conditions and sort order from the filter bar, and
 * Aktualisieren applies them. The event handlers of qry_Liste set the defaults of new rows, keep
 * user and group exclusive and turn the detail page to the output type. The user filter is shared
 * state: it limits the list and also supplies the user of a new row, so a paste must first switch
 * the filter and reload.
 */
#include "output/reports/freportliste.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "output/reports/freportobjekte.h"
#include "output/reports/reporteinstellungen.h"
#include "output/reports/reportverwaltung.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/printer.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"

using fensterbau::benannt;
using fensterbau::datenbankfehler;
using fensterbau::dbFeld;
using fensterbau::haken;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The entry of the user filter that means no restriction. Bedingungen skips the user condition for
// it, and the paste to all users passes over it.
const QString kAlle = QStringLiteral("<ALLE>");

// the columns of REPORTLISTE the window writes
const char* const kSpalten[] = {"REPORTOBJEKTNR", "USERNAME", "USERGRUPPE", "AKTIV", "ANZEIGEART", "AUTOAUSWAHL",
                                "DRUCKERNAME", "DRUCKERINDEX", "DRUCKERSCHACHT", "ANZAHLKOPIEN", "EXPORTFORMAT",
                                "EXPORTVERZEICHNIS", "DATEINAMEVORGABE", "EMAILEMPFAENGER", "EMAILBETREFF", "EMAILTEXT",
                                "FAXNR", "FAXEMPFNAME", "FAXBETREFF", "ANZAHL", "REPORT", "REPORTDATEI", "REPORTNAME",
                                "PDFSPEICHERN", "DATEIPFAD", "REPORTPARAMETER", "KUNDENNUMMER"};

// what a paste copies; AKTIV, the user and group, the filing and the
// customer of an existing row stay
const char* const kKopiert[] = {"REPORTNAME", "DRUCKERINDEX", "DRUCKERNAME", "ANZEIGEART", "DRUCKERSCHACHT",
                                "ANZAHLKOPIEN", "REPORTDATEI", "REPORT", "DATEINAMEVORGABE", "EXPORTVERZEICHNIS",
                                "EXPORTFORMAT", "REPORTPARAMETER", "EMAILEMPFAENGER", "EMAILBETREFF", "EMAILTEXT",
                                "FAXNR", "FAXEMPFNAME", "FAXBETREFF", "AUTOAUSWAHL", "REPORTOBJEKTNR"};

// ":P0, :P1, …" for a list of numbers, with the values
QString inListe(const QList<int>& nummern, QVariantMap& werte)
{
    // Binds the numbers as parameters and does not write them into the statement. The names are
    // N0, N1 and so on: for 7 and 12 the text is " in (:N0, :N1) ", with N0 = 7 and N1 = 12 in
    // werte. The list must not be empty, as the brackets would then hold nothing; einfuegen checks
    // that beforehand.
    QStringList p;
    for (int i = 0; i < nummern.size(); ++i) {
        p << QStringLiteral(":N%1").arg(i);
        werte.insert(QStringLiteral("N%1").arg(i), nummern.at(i));
    }
    return QStringLiteral(" in (") + p.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

} // namespace

TFReportliste::TFReportliste(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFReportliste"), QStringLiteral("Anwender-Reporte"));
    resize(1100, 650);
    ta_Liste->setObjectName(QStringLiteral("ta_Reportliste"));
    // The outer join also keeps settings whose object number finds no Reportobjekte row. The
    // aliases with O_ keep the name and file of the object apart from the columns of the same name
    // in R.*. The letter R is part of the contract with Bedingungen and Reihenfolge, which build
    // on it.
    Abfrage_Setzen(QStringLiteral("select R.*, O.REPORTNAME as O_REPORTNAME, O.REPORTDATEI as O_REPORTDATEI "
                                  "from Reportliste R left outer join Reportobjekte O on (O.NUMMER = R.REPORTOBJEKTNR)"),
                   QStringLiteral("R.Nummer > 0"));
    Schluessel_Setzen(QStringLiteral("REPORTLISTE"), QStringLiteral("NUMMER"));
    // The joined O_ columns are not in kSpalten, since they belong to another table and are for
    // display.
    fensterbau::schreibSql(qry_Liste, QStringLiteral("REPORTLISTE"), kSpalten);
    qry_Kopie = benannt(new mv::db::Query(this), "qry_Kopie");
    // The copy query shares the transaction of the list, so it reads in the same context as the
    // rows being edited.
    qry_Kopie->setTransaction(ta_Liste);
    Spalte(QStringLiteral("AKTIV"), QStringLiteral("aktiv"));
    Spalte(QStringLiteral("USERNAME"), QStringLiteral("Anwender"));
    Spalte(QStringLiteral("USERGRUPPE"), QStringLiteral("Anwender-\r\nGruppe"));
    Spalte(QStringLiteral("O_REPORTNAME"), QStringLiteral("Reporttitel"));
    Spalte(QStringLiteral("O_REPORTDATEI"), QStringLiteral("Reportdatei"));
    Spalte(QStringLiteral("ANZEIGEART"), QStringLiteral("Ausgabe"));
    Aktion_Anbieten(Action_Neu, true);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);

    // The widgets must exist before the list is first opened, because the handlers set below use
    // the filter box, the labels and the pages.
    aufbauen();

    // The key is drawn from the generator as soon as the row is created and not at posting, so
    // Satz_Neu can read it and find the row again after the reload.
    qry_Liste->onNewRecord = [this](mv::db::DataSet& ds) {
        if (_dataGlobal)
            ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(_dataGlobal->NextGeneratorValue(QStringLiteral("GEN_REPORTLISTE")));
        // While m_regel is set, the change handlers attached in afterOpen do not apply the rule
        // for user and group or show the warning about AKTIV. The defaults are no user input, so
        // they must not trigger either.
        m_regel = true;
        ds.fieldByName(QStringLiteral("AKTIV")).setAsString(QStringLiteral("J"));
        // The new row goes to the user in the filter. This is what gives appended rows of a paste
        // their owner, as USERNAME is not among the copied columns.
        const QString anwender = cb_AnwenderFilter->currentText().trimmed();
        if (!anwender.isEmpty())
            ds.fieldByName(QStringLiteral("USERNAME")).setAsString(anwender);
        ds.fieldByName(QStringLiteral("ANZEIGEART")).setAsString(QStringLiteral("Drucker"));
        ds.fieldByName(QStringLiteral("AUTOAUSWAHL")).setAsString(QStringLiteral("N"));
        ds.fieldByName(QStringLiteral("ANZAHLKOPIEN")).setAsInteger(1);
        ds.fieldByName(QStringLiteral("PDFSPEICHERN")).setAsString(QStringLiteral("N"));
        ds.fieldByName(QStringLiteral("ANZAHL")).setAsInteger(0);
        m_regel = false;
    };
    qry_Liste->beforePost = [](mv::db::DataSet& ds) {
        if (ds.fieldByName(QStringLiteral("REPORTOBJEKTNR")).asInteger() == 0)
            messageDlg(QStringLiteral("Bitte Grundeinstellung zuweisen!"), MsgType::Information, mv::vcl::mbOK);
    };
    // The change handlers sit on the fields of the opened query, so they are attached again after
    // each opening.
    qry_Liste->afterOpen = [this](mv::db::DataSet& ds) {
        // a row belongs to a user or to a group; "not active" is announced
        ds.fieldByName(QStringLiteral("USERNAME")).onChange = [this](mv::db::Field& f) {
            // Entering a user clears the group: a row with group "X" that gets user "Y" keeps only
            // "Y". Emptying the user leaves the group alone, so the opposite rule, which empties
            // the user, does not bounce back.
            if (m_regel || f.asString().isEmpty())
                return;
            m_regel = true;
            f.dataSet()->fieldByName(QStringLiteral("USERGRUPPE")).clear();
            m_regel = false;
        };
        ds.fieldByName(QStringLiteral("USERGRUPPE")).onChange = [this](mv::db::Field& f) {
            // The mirror image of the rule for USERNAME: a group that is entered clears the user,
            // and an emptied one changes nothing.
            if (m_regel || f.asString().isEmpty())
                return;
            m_regel = true;
            f.dataSet()->fieldByName(QStringLiteral("USERNAME")).clear();
            m_regel = false;
        };
        ds.fieldByName(QStringLiteral("AKTIV")).onChange = [this](mv::db::Field& f) {
            // Only a change to "N" made outside the defaults warns; switching back to "J" passes
            // without a message.
            if (!m_regel && f.asString() == QLatin1String("N"))
                messageDlg(QStringLiteral("Achtung:\r\nSie haben auf \"nicht aktiv\" gestellt.\r\nDas bedeutet der "
                                          "eingetragene Anwender bzw. die eingetragene \r\nAnwender-Gruppe darf diesen "
                                          "Report generell nicht sehen!"),
                           MsgType::Warning, mv::vcl::mbOK);
        };
        // The page follows the output type while the row is still being edited, not only when the
        // user moves to another row.
        ds.fieldByName(QStringLiteral("ANZEIGEART")).onChange = [this](mv::db::Field&) { seiteZurAusgabe(); };
    };
    qry_Liste->afterScroll = [this](mv::db::DataSet& ds) {
        // On a closed or empty list the labels are emptied, so they do not show the report of a
        // row that is gone.
        const bool da = ds.active() && !ds.isEmpty();
        lbl_Reportdatei->setText(da ? ds.fieldByName(QStringLiteral("O_REPORTDATEI")).asString() : QString());
        lbl_Reporttitel->setText(da ? ds.fieldByName(QStringLiteral("O_REPORTNAME")).asString() : QString());
        seiteZurAusgabe();
    };
}

TFReportliste::~TFReportliste() = default;

void TFReportliste::aufbauen()
{
    QBoxLayout* filter = Filterleiste();
    int platz = 0;
    // Inserts at a running position from the left, so what the filter bar already contains is
    // pushed behind these widgets and keeps its order.
    auto setzen = [&](QWidget* w) { filter->insertWidget(platz++, w); };
    setzen(new QLabel(QStringLiteral("Anwender:"), pnl_Filter));
    cb_AnwenderFilter = benannt(new QComboBox(pnl_Filter), "cb_AnwenderFilter");
    setzen(cb_AnwenderFilter);
    auto* sortierung = new QHBoxLayout;
    // The order of the titles fixes the meaning of the button ids that Reihenfolge switches on; a
    // title added or moved here needs the same change there.
    rg_Sortierung = fensterbau::sortierung(pnl_Filter, sortierung, {"Anwender", "Reporttitel", "Ausgabe", "Reportdatei"}, 1);
    filter->insertLayout(platz++, sortierung);
    setzen(new QLabel(QStringLiteral("Reporttitel / Reportdatei :"), pnl_Filter));
    ed_Objektfilter = benannt(new QLineEdit(pnl_Filter), "ed_Objektfilter");
    // Read-only because the text merely describes the object held in m_objektFilter. It is set
    // through the selection and emptied through the context menu.
    ed_Objektfilter->setReadOnly(true);
    ed_Objektfilter->setContextMenuPolicy(Qt::CustomContextMenu);
    setzen(ed_Objektfilter);
    btn_Objektfilter = mv::vcl::button(pnl_Filter, QStringLiteral("btn_Objektfilter"), QStringLiteral("..."));
    setzen(btn_Objektfilter);
    setzen(new QLabel(QStringLiteral("Reportdatei :"), pnl_Filter));
    ed_Dateifilter = benannt(new QLineEdit(pnl_Filter), "ed_Dateifilter");
    setzen(ed_Dateifilter);

    // the grid beside the detail pane
    auto* splitter = new QSplitter(this);
    // The splitter takes the place of the grid in the window layout, and only then does the grid
    // move into the splitter. The other way round the grid would have left the layout, and there
    // would be no place to take over.
    layout()->replaceWidget(grd_Liste, splitter);
    splitter->addWidget(grd_Liste);
    grd_Liste->setContextMenuPolicy(Qt::CustomContextMenu);

    // A widget created with the splitter as its parent becomes its next pane, so the details stand
    // to the right of the grid.
    auto* details = new QWidget(splitter);
    auto* g = new QGridLayout(details);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral(" Report "), details), r++, 0);
    lbl_Reportdatei = benannt(new QLabel(details), "lbl_Reportdatei");
    lbl_Reporttitel = benannt(new QLabel(details), "lbl_Reporttitel");
    g->addWidget(new QLabel(QStringLiteral("Reportdatei"), details), r, 0);
    g->addWidget(lbl_Reportdatei, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Reporttitel"), details), r, 0);
    g->addWidget(lbl_Reporttitel, r++, 1);
    btn_Zuweisen = benannt(new QPushButton(QStringLiteral("Report (Grundeinstellung) zuweisen"), details), "btn_Zuweisen");
    btn_Zuweisen->setToolTip(QStringLiteral("Reportobjekt zuweisen"));
    btn_ReportAnzeigen = benannt(new QPushButton(QStringLiteral("->"), details), "btn_ReportAnzeigen");
    btn_ReportAnzeigen->setToolTip(QStringLiteral("Report anzeigen"));
    g->addWidget(btn_Zuweisen, r, 1);
    g->addWidget(btn_ReportAnzeigen, r++, 2);
    cb_Ausgabe = benannt(new mv::vcl::DBComboBox(details), "cb_Ausgabe");
    cb_Ausgabe->setItems({QStringLiteral("Drucker"), QStringLiteral("Datei"), QStringLiteral("E-Mail"), QStringLiteral("Fax")});
    cb_Ausgabe->bind(ds_Liste, QStringLiteral("ANZEIGEART"));
    g->addWidget(new QLabel(QStringLiteral("Ausgabe:"), details), r, 0);
    g->addWidget(cb_Ausgabe, r++, 1);
    chk_Aktiv = haken(details, "chk_Aktiv", QStringLiteral("Aktiv"), ds_Liste, "AKTIV");
    chk_AutoAuswahl = haken(details, "chk_AutoAuswahl", QStringLiteral("autom. Auswahl"), ds_Liste, "AUTOAUSWAHL");
    g->addWidget(chk_Aktiv, r, 1);
    g->addWidget(chk_AutoAuswahl, r++, 2);
    cb_Anwender = benannt(new mv::vcl::DBComboBox(details), "cb_Anwender");
    cb_Anwender->setToolTip(QStringLiteral("Reporteinstellungen gelten für diesen Anwender"));
    cb_Anwender->bind(ds_Liste, QStringLiteral("USERNAME"));
    g->addWidget(new QLabel(QStringLiteral("Anwender:"), details), r, 0);
    g->addWidget(cb_Anwender, r++, 1);

    pc_Seiten = benannt(new QTabWidget(details), "pc_Seiten");
    g->addWidget(pc_Seiten, r++, 0, 1, 3);
    auto seite = [this](const char* name, const QString& titel) {
        auto* w = benannt(new QWidget(pc_Seiten), name);
        pc_Seiten->addTab(w, titel);
        return w;
    };
    // The pages must be added in the order Drucker, Datei, E-Mail, Fax, because seiteZurAusgabe
    // selects them by index 0 to 3.
    QWidget* s = seite("ts_Drucker", QStringLiteral("Drucker"));
    auto* gs = new QGridLayout(s);
    // The list of printers is not filled here but by the callback, which looks at the output type
    // of the current row.
    cb_Drucker = fensterbau::aufklapp<mv::vcl::DBComboBox>(s, "cb_Drucker", [this] { druckerFuellen(); });
    cb_Drucker->setEditableText(true);
    cb_Drucker->bind(ds_Liste, QStringLiteral("DRUCKERNAME"));
    // The trays depend on the printer chosen in cb_Drucker, so they too are fetched by a callback.
    cb_Schacht = fensterbau::aufklapp<mv::vcl::DBComboBox>(s, "cb_Schacht", [this] { schachtFuellen(); });
    cb_Schacht->setEditableText(true);
    cb_Schacht->bind(ds_Liste, QStringLiteral("DRUCKERSCHACHT"));
    ed_Kopien = dbFeld(s, "ed_Kopien", ds_Liste, "ANZAHLKOPIEN");
    gs->addWidget(new QLabel(QStringLiteral("Drucker:"), s), 0, 0);
    gs->addWidget(cb_Drucker, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Schacht:"), s), 1, 0);
    gs->addWidget(cb_Schacht, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Kopien:"), s), 2, 0);
    gs->addWidget(ed_Kopien, 2, 1);
    gs->setRowStretch(3, 1);
    s = seite("ts_Datei", QStringLiteral("Datei"));
    gs = new QGridLayout(s);
    cb_Format = benannt(new mv::vcl::DBComboBox(s), "cb_Format");
    cb_Format->setItems({QStringLiteral("Pdf"), QStringLiteral("Rtf"), QStringLiteral("Html")});
    cb_Format->bind(ds_Liste, QStringLiteral("EXPORTFORMAT"));
    ed_Verzeichnis = dbFeld(s, "ed_Verzeichnis", ds_Liste, "EXPORTVERZEICHNIS");
    ed_Dateiname = dbFeld(s, "ed_Dateiname", ds_Liste, "DATEINAMEVORGABE");
    gs->addWidget(new QLabel(QStringLiteral("Export-Format:"), s), 0, 0);
    gs->addWidget(cb_Format, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Export-Verzeichnis:"), s), 1, 0);
    gs->addWidget(ed_Verzeichnis, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Dateiname (Vorgabe):"), s), 2, 0);
    gs->addWidget(ed_Dateiname, 2, 1);
    gs->setRowStretch(3, 1);
    s = seite("ts_EMail", QStringLiteral("eMail"));
    gs = new QGridLayout(s);
    ed_Empfaenger = dbFeld(s, "ed_Empfaenger", ds_Liste, "EMAILEMPFAENGER");
    ed_Betreff = dbFeld(s, "ed_Betreff", ds_Liste, "EMAILBETREFF");
    memo_Text = benannt(new mv::vcl::DBMemo(s), "memo_Text");
    memo_Text->bind(ds_Liste, QStringLiteral("EMAILTEXT"));
    cb_FormatMail = benannt(new mv::vcl::DBComboBox(s), "cb_FormatMail");
    cb_FormatMail->setItems({QStringLiteral("Pdf"), QStringLiteral("Rtf"), QStringLiteral("Html")});
    // Bound to the same field as cb_Format on the file page: one stored format serves both
    // outputs, and a change on either page counts for both.
    cb_FormatMail->bind(ds_Liste, QStringLiteral("EXPORTFORMAT"));
    gs->addWidget(new QLabel(QStringLiteral("Empfänger:"), s), 0, 0);
    gs->addWidget(ed_Empfaenger, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Betreff:"), s), 1, 0);
    gs->addWidget(ed_Betreff, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Text:"), s), 2, 0);
    gs->addWidget(memo_Text, 2, 1);
    gs->addWidget(new QLabel(QStringLiteral("Export-Format:"), s), 3, 0);
    gs->addWidget(cb_FormatMail, 3, 1);
    s = seite("ts_Fax", QStringLiteral("Fax"));
    gs = new QGridLayout(s);
    ed_FaxNr = dbFeld(s, "ed_FaxNr", ds_Liste, "FAXNR");
    ed_FaxEmpf = dbFeld(s, "ed_FaxEmpf", ds_Liste, "FAXEMPFNAME");
    gs->addWidget(new QLabel(QStringLiteral("Fax-Nr.:"), s), 0, 0);
    gs->addWidget(ed_FaxNr, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Empfänger-Name:"), s), 1, 0);
    gs->addWidget(ed_FaxEmpf, 1, 1);
    gs->setRowStretch(2, 1);

    // "Neu" and "Löschen" of the list window sit in the detail pane
    auto* knoepfe = new QHBoxLayout;
    btn_Speichern = mv::vcl::button(details, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    // The first two buttons were created by the base class. They move over here with a new parent
    // and keep their connections.
    for (QPushButton* b : {btn_Neu, btn_Loeschen, btn_Speichern}) {
        b->setParent(details);
        knoepfe->addWidget(b);
    }
    g->addLayout(knoepfe, r++, 0, 1, 3);

    connect(btn_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btn_Zuweisen, &QPushButton::clicked, this, [this] { Grundeinstellung_Zuweisen(); });
    connect(btn_ReportAnzeigen, &QPushButton::clicked, this, [this] { Report_Anzeigen(); });
    connect(btn_Objektfilter, &QPushButton::clicked, this, [this] { Objektfilter_Waehlen(); });
    connect(ed_Objektfilter, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("löschen"), [this] { Reportobjekt_Filter_Loeschen(); });
        m.exec(ed_Objektfilter->mapToGlobal(p));
    });
    connect(grd_Liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The marked numbers are taken once, when the menu opens, and captured by value, so both
        // actions work on exactly the rows that were marked then.
        const QList<int> markiert = Markierte();
        const bool zeilen = qry_Liste->active() && !qry_Liste->isEmpty() && !markiert.isEmpty();
        QMenu m;
        m.addAction(QStringLiteral("alle markierte Reporteinstellungen löschen"), [this, markiert] {
            Markierte_Loeschen(markiert);
        })->setEnabled(zeilen);
        m.addAction(QStringLiteral("markierte Reporteinstellung kopieren"), [this, markiert] {
            Kopieren(markiert);
        })->setEnabled(zeilen);
        m.addAction(QStringLiteral("kopierte Reporteinstellungen -> aktueller Anwender"), [this] {
            Einfuegen_Aktueller_Anwender();
        })->setEnabled(Einfuegen_Anwender_Moeglich());
        // Needs only a previous copy. The paste to the current user above also requires that the
        // filter shows someone other than the user copied from.
        m.addAction(QStringLiteral("kopierte Reporteinstellungen -> alle Anwender"), [this] {
            Einfuegen_Alle_Anwender();
        })->setEnabled(!m_kopiert.isEmpty());
        m.exec(grd_Liste->mapToGlobal(p));
    });
}

void TFReportliste::FormCreate()
{
    fensterbau::anbinden({}, {qry_Kopie});
    QStringList namen = _Report_LoginNamen();
    // kAlle is taken out first and then added to the filter list only, so it appears there exactly
    // once. The box of the detail pane does not offer it, since a row belongs to a named user.
    namen.removeAll(kAlle);
    QStringList filter = namen;
    filter << kAlle;
    filter.sort(Qt::CaseInsensitive);
    cb_AnwenderFilter->addItems(filter);
    namen.sort(Qt::CaseInsensitive);
    cb_Anwender->setItems(namen);
    // The filter must stand on the login user before the base class set-up at the end, which loads
    // the list with it.
    cb_AnwenderFilter->setCurrentText(Aktueller_Anmeldename);
    // Without this right the filter and the user of a row are locked, so the window stays with the
    // login user.
    const bool alle = _Report_Darf_Alle_Anwender();
    cb_AnwenderFilter->setEnabled(alle);
    cb_Anwender->setEnabled(alle);
    btn_ReportAnzeigen->setEnabled(alle);
    // This signal comes only from a choice made by the user. Code that sets the filter text must
    // reload the list itself, as _RaveReports_Einstellen does.
    connect(cb_AnwenderFilter, &QComboBox::activated, this, [this](int) { Aktualisieren(); });
    m_kopiert.clear();
    m_kopierAnwender.clear();
    m_objektFilter = 0;
    // the list window's set-up loads the list of the login user
    TFListenfenster::FormCreate();
}

bool TFReportliste::speichern()
{
    // Satz_Neu takes false as a sign to stop before it adds a row.
    return fensterbau::speichern(qry_Liste);
}

void TFReportliste::_RaveReports_Einstellen(const QString& Anwender)
{
    // Setting the text does not emit the signal connected in FormCreate, so the explicit reload
    // below is what brings the rows of the new user.
    if (cb_AnwenderFilter->currentText() != Anwender)
        cb_AnwenderFilter->setCurrentText(Anwender);
    Aktualisieren();
}

void TFReportliste::Bedingungen(QStringList& sql, QVariantMap& werte)
{
    const QString a = cb_AnwenderFilter->currentText().trimmed();
    // An empty filter and "<ALLE>" both leave out the user condition.
    if (!a.isEmpty() && a != kAlle) {
        // The user also sees the settings of his group. Without a group only the name is compared,
        // and GRUPPE is then not added to werte either, as the statement would have no such
        // parameter.
        const QString gruppe = _Report_Gruppe(a);
        if (gruppe.trimmed().isEmpty()) {
            sql << QStringLiteral("(R.Username = :USERNAME)");
        } else {
            sql << QStringLiteral("((R.Username = :USERNAME) or (R.Usergruppe = :GRUPPE))");
            werte.insert(QStringLiteral("GRUPPE"), gruppe);
        }
        werte.insert(QStringLiteral("USERNAME"), a);
    }
    // Both the number and the text must be set, so a filter set with an empty title has no effect.
    if (m_objektFilter != 0 && !ed_Objektfilter->text().isEmpty()) {
        sql << QStringLiteral("R.ReportObjektNr = :OBJEKTNR");
        werte.insert(QStringLiteral("OBJEKTNR"), m_objektFilter);
    }
    if (!ed_Dateifilter->text().trimmed().isEmpty()) {
        // The file name is searched in the linked report object, not in the row itself. Case does
        // not matter and a part is enough: "brief" becomes "%BRIEF%" and is compared with the name
        // in capitals.
        sql << QStringLiteral("R.ReportObjektNr in (Select O2.nummer from reportobjekte O2 "
                              "Where Upper(O2.REPORTDATEI) Like :DATEI)");
        werte.insert(QStringLiteral("DATEI"), QStringLiteral("%") + ed_Dateifilter->text().trimmed().toUpper() + QStringLiteral("%"));
    }
}

QString TFReportliste::Reihenfolge() const
{
    // The ids follow the order of the titles given in aufbauen. Id 1, "Reporttitel", has no case
    // of its own and shares the default with the state in which no button is checked.
    switch (rg_Sortierung->checkedId()) {
    case 0: return QStringLiteral("order by R.Username, R.Reportdatei, R.Reportname");
    case 2: return QStringLiteral("order by R.Anzeigeart, R.Username, R.Reportname");
    case 3: return QStringLiteral("order by R.Reportdatei, R.Report, R.Username, R.Reportname");
    default: return QStringLiteral("order by R.Reportname, R.Username");
    }
}

void TFReportliste::Anwender_Setzen(const QString& Anwender)
{
    // The box takes over a text set by code only if it is in the list, so an unknown user is added
    // first. The call at the end then finds the text already in place and just reloads.
    if (cb_AnwenderFilter->findText(Anwender) < 0)
        cb_AnwenderFilter->addItem(Anwender);
    cb_AnwenderFilter->setCurrentText(Anwender);
    _RaveReports_Einstellen(Anwender);
}

void TFReportliste::Reportobjekt_Filter_Setzen(int Nummer, const QString& Titel)
{
    // Only records the filter; the list shows it after the next refresh, which is left to the
    // caller.
    m_objektFilter = Nummer;
    ed_Objektfilter->setText(Titel);
}

void TFReportliste::Reportobjekt_Filter_Loeschen()
{
    // The reload follows after both parts are reset, so the condition is gone from the statement.
    m_objektFilter = 0;
    ed_Objektfilter->clear();
    Aktualisieren();
}

void TFReportliste::Objektfilter_Waehlen()
{
    int nummer = 0;
    QString titel, datei;
    // A cancelled selection and a number of 0 both leave the filters as they were; 0 is the value
    // for "no filter".
    if (!_Reportobjekt_Auswaehlen(this, nummer, titel, datei) || nummer == 0)
        return;
    m_objektFilter = nummer;
    ed_Objektfilter->setText(titel + QStringLiteral(" \\ ") + datei);
    ed_Dateifilter->setText(datei);
    Aktualisieren();
}

void TFReportliste::seiteZurAusgabe()
{
    // The afterScroll handler also calls this for a list without rows, where there is no output
    // type to read and the page stays as it is.
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    const QString art = qry_Liste->fieldByName(QStringLiteral("ANZEIGEART")).asString().trimmed();
    // Maps the stored text to the page index of aufbauen: "Datei" 1, "E-Mail" 2, "Fax" 3.
    // Everything else, an empty value included, shows the printer page 0.
    const int seite = art == QLatin1String("Datei") ? 1 : art == QLatin1String("E-Mail") ? 2 : art == QLatin1String("Fax") ? 3 : 0;
    pc_Seiten->setCurrentIndex(seite);
}

void TFReportliste::druckerFuellen()
{
    // For output types other than the printer the list is emptied, so no device names are offered
    // there.
    const bool drucker = qry_Liste->active() && !qry_Liste->isEmpty()
                         && qry_Liste->fieldByName(QStringLiteral("ANZEIGEART")).asString() == QLatin1String("Drucker");
    cb_Drucker->setItems(drucker ? mv::report::PrinterDevice::printerNames() : QStringList());
}

void TFReportliste::schachtFuellen()
{
    QStringList schaechte;
    if (qry_Liste->active() && !qry_Liste->isEmpty()
        && qry_Liste->fieldByName(QStringLiteral("ANZEIGEART")).asString() == QLatin1String("Drucker")
        && !cb_Drucker->currentText().isEmpty()) {
        mv::report::PrinterDevice p;
        // A printer that cannot be selected, for instance one stored under a name this computer
        // does not know, leaves the tray list empty.
        if (p.selectPrinter(cb_Drucker->currentText()))
            schaechte = p.trayNames();
    }
    cb_Schacht->setItems(schaechte);
}

void TFReportliste::Satz_Neu()
{
    // The report object is chosen before anything is touched, so a cancelled selection leaves no
    // half-made row behind.
    int nummer = 0;
    QString titel, datei;
    if (!_Reportobjekt_Auswaehlen(this, nummer, titel, datei) || nummer == 0)
        return;
    // Pending changes of the current row are stored first. If that fails, the user stays on that
    // row and no new one is started.
    if (!speichern() || !qry_Liste->active())
        return;
    int neu = 0;
    try {
        qry_Liste->append();
        // Set before the post, because the beforePost handler complains about a row whose object
        // number is 0.
        qry_Liste->fieldByName(QStringLiteral("REPORTOBJEKTNR")).setAsInteger(nummer);
        // Read while the new row is current; the refresh below reads the list again and the
        // position is lost.
        neu = qry_Liste->fieldByName(QStringLiteral("NUMMER")).asInteger();
        qry_Liste->post();
    } catch (const std::exception& ex) {
        datenbankfehler(qry_Liste, QStringLiteral("TFReportliste.Neu"), ex);
        return;
    }
    // The joined title and file of the report appear only after the statement has run again.
    // locate then returns to the new row, and the focus goes to its user.
    Aktualisieren();
    qry_Liste->locate(QStringLiteral("NUMMER"), neu);
    cb_Anwender->setFocus();
}

void TFReportliste::Grundeinstellung_Zuweisen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    int nummer = 0;
    QString titel, datei;
    if (!_Reportobjekt_Auswaehlen(this, nummer, titel, datei) || nummer == 0)
        return;
    // The key is remembered because the refresh after the post loses the position.
    const int zeile = qry_Liste->fieldByName(QStringLiteral("NUMMER")).asInteger();
    try {
        // The user may already be editing this row; its other changes are then posted together
        // with the new object.
        if (!qry_Liste->isEditing())
            qry_Liste->edit();
        qry_Liste->fieldByName(QStringLiteral("REPORTOBJEKTNR")).setAsInteger(nummer);
        qry_Liste->post();
    } catch (const std::exception& ex) {
        datenbankfehler(qry_Liste, QStringLiteral("TFReportliste.Zuweisen"), ex);
        return;
    }
    // Brings the title and file of the newly assigned object, which come from the join and do not
    // follow the changed number by themselves.
    Aktualisieren();
    qry_Liste->locate(QStringLiteral("NUMMER"), zeile);
}

void TFReportliste::Report_Anzeigen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    auto* f = mv::vcl::createForm<TFReportobjekte>(parentWidget());
    // The filter is set before the list is built, so the window opens with the matching objects
    // straight away.
    f->Titelfilter_Setzen(qry_Liste->fieldByName(QStringLiteral("O_REPORTNAME")).asString());
    f->Liste_Aufbauen();
    f->show();
}

void TFReportliste::Satz_Loeschen(const QString& Schluessel)
{
    // Moves to the row with the given key before asking, so the question concerns the row that is
    // highlighted.
    if (!qry_Liste->active() || !qry_Liste->locate(QStringLiteral("NUMMER"), Schluessel))
        return;
    if (messageDlg(QStringLiteral("Wollen Sie die Reporteinstellung wirklich löschen?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        // Unsaved changes to a row about to be deleted are dropped, not posted.
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        qry_Liste->deleteRecord();
    } catch (const std::exception& ex) {
        datenbankfehler(qry_Liste, QStringLiteral("TFReportliste.Loeschen"), ex);
    }
}

void TFReportliste::Speichern() { speichern(); }

QList<int> TFReportliste::Markierte() const
{
    QList<int> l;
    // Walks through the grid's own records and not the query, so looking for the selection does
    // not move the current row or set off its handlers.
    const auto& link = grd_Liste->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        mv::comp::TwowDBGridNode n;
        if (link.GetNodeByRecNo(i, n) && n.Selected) {
            const int nr = link.GetAsIntegerByRecNo(i, QStringLiteral("NUMMER"));
            // A number goes into the list once, in grid order, even if the grid delivers it twice.
            if (!l.contains(nr))
                l << nr;
        }
    }
    return l;
}

void TFReportliste::Kopieren(const QList<int>& Nummern)
{
    // Only the numbers are kept, not the contents. A paste reads the rows again, so changes stored
    // after copying are carried along.
    m_kopiert = Nummern;
    // Remembered so that a paste can leave out the user the rows came from.
    m_kopierAnwender = cb_AnwenderFilter->currentText();
}

bool TFReportliste::Einfuegen_Anwender_Moeglich() const
{
    const QString a = cb_AnwenderFilter->currentText();
    // After copying from "A" the paste is blocked while the filter shows "A" and allowed once it
    // shows "B".
    return !m_kopiert.isEmpty() && !a.isEmpty() && a != m_kopierAnwender;
}

void TFReportliste::einfuegen()
{
    // Pastes the copied rows into the list as loaded now, so the caller must have set the filter
    // to the target user and refreshed before.
    if (m_kopiert.isEmpty() || !qry_Liste->active())
        return;
    // Stores what the user was editing, so that the loop below starts with no open changes.
    speichern();
    try {
        QVariantMap werte;
        qry_Kopie->close();
        // The statement is set only after the query is closed, and its parameters can be bound
        // only once the text names them.
        qry_Kopie->setSql(QStringLiteral("select * from Reportliste\r\nwhere Nummer") + inListe(m_kopiert, werte));
        fensterbau::parameterSetzen(qry_Kopie, werte);
        if (!ta_Reportliste->active())
            ta_Reportliste->start();
        qry_Kopie->open();
        for (qry_Kopie->first(); !qry_Kopie->eof(); qry_Kopie->next()) {
            const int objekt = qry_Kopie->fieldByName(QStringLiteral("REPORTOBJEKTNR")).asInteger();
            // A setting for the same report object in the loaded list is overwritten; otherwise a
            // row is added. The search covers only the rows of qry_Liste, which is why that list
            // has to belong to the target user.
            if (qry_Liste->locate(QStringLiteral("REPORTOBJEKTNR"), objekt))
                qry_Liste->edit();
            else
                qry_Liste->append();
            for (const char* s : kKopiert) {
                // An empty source value clears the target, so values of an existing row do not
                // survive next to copied ones.
                mv::db::Field& quelle = qry_Kopie->fieldByName(QLatin1String(s));
                mv::db::Field& ziel = qry_Liste->fieldByName(QLatin1String(s));
                if (quelle.isNull())
                    ziel.clear();
                else
                    ziel.setValue(quelle.value());
            }
            // Posted row by row: the next locate moves the list, so the current row must be
            // finished before.
            qry_Liste->post();
        }
        qry_Kopie->close();
    } catch (const std::exception&) {
        // a failed paste ends silently
        if (qry_Liste->isEditing())
            qry_Liste->cancel();
        qry_Kopie->close();
    }
    speichern();
}

void TFReportliste::Einfuegen_Aktueller_Anwender()
{
    // The menu entry is disabled under the same condition; the check here covers calls that do not
    // come through the menu.
    if (!Einfuegen_Anwender_Moeglich())
        return;
    einfuegen();
    Aktualisieren();
}

void TFReportliste::Einfuegen_Alle_Anwender()
{
    if (m_kopiert.isEmpty())
        return;
    if (messageDlg(QStringLiteral("Kopierte Reporteinstellungen zu allen weiteren \r\nAnwendern (außer ") + m_kopierAnwender
                       + QStringLiteral(") hinzufügen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    int zaehler = 0;
    // The names are gathered before the loop, which changes the selection of the same box on every
    // pass.
    QStringList anwender;
    for (int i = 0; i < cb_AnwenderFilter->count(); ++i)
        anwender << cb_AnwenderFilter->itemText(i);
    for (const QString& a : anwender) {
        // Passes over the user the rows came from and the "<ALLE>" entry. With A, B, C and
        // "<ALLE>" in the filter and rows copied from B, the paste goes to A and C, and zaehler
        // ends at 2.
        if (a == m_kopierAnwender || a == kAlle)
            continue;
        cb_AnwenderFilter->setCurrentText(a);
        // The list must show the user's rows before einfuegen runs: it searches them for existing
        // settings, and the filter supplies the user name for added ones.
        _RaveReports_Einstellen(a);
        einfuegen();
        ++zaehler;
    }
    // Returns to the user copied from, so the window ends up where the copying began.
    cb_AnwenderFilter->setCurrentText(m_kopierAnwender);
    _RaveReports_Einstellen(m_kopierAnwender);
    messageDlg(QStringLiteral("Die kopierten Reporteinstellungen wurden zu ") + QString::number(zaehler)
                   + QStringLiteral(" Anwendern hinzugefügt oder geändert."),
               MsgType::Information, mv::vcl::mbOK);
}

void TFReportliste::Markierte_Loeschen(const QList<int>& Nummern)
{
    if (Nummern.isEmpty())
        return;
    // The question names the number of rows, as the whole selection goes with one answer.
    if (messageDlg(QStringLiteral("Sollen die ") + QString::number(Nummern.size())
                       + QStringLiteral(" markierten Reporteinstellungen") + QStringLiteral("\r\n")
                       + QStringLiteral("wirklich gelöscht werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Pending changes are stored before the deletion, which does not go through qry_Liste but
    // through a function of its own. That is why the list is read again afterwards, whether the
    // result shown was good or bad.
    speichern();
    _Ergebnis_Zeigen(_Reporteinstellungen_Loeschen(Nummern), QStringLiteral("TFReportliste.Markierte_Loeschen"));
    Aktualisieren();
}

void TFReportliste::doClose(mv::vcl::CloseAction& action)
{
    // Pending changes are stored without a question when the window closes, while the list is
    // still open; the base class comes after that.
    speichern();
    qry_Kopie->close();
    TFListenfenster::doClose(action);
    // Set after the base class call, so that its choice does not replace this one: the window is
    // to be freed, not just hidden.
    action = mv::vcl::CloseAction::Free;
}
