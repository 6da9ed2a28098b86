/*
 * Shows the work-centre operations scheduled in a period as a list with sums, and the order
 * positions behind the same filter on a second tab page. The constructor builds the controls,
 * fills the lists and connects the signals; a refresh then sends Filter() and Sortierung() to
 * m_dienst and keeps the answer in m_zeilen or m_auftraege, depending on the open page. Grid rows
 * and these lists share their index, so actions on a row go through AktuelleZeile() or
 * AktuellerAuftrag(). A change of row recolours the list and loads the open detail page. Printing
 * stores the chosen record numbers under an id in m_druckId, which the callbacks of m_druck read.
 */
#include "planning/loading/fkoststbelegung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/transaktionswaechter.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/druckknopf.h"
#include "output/export/gridexport.h"
#include "planning/daten/dataterminierung.h"
#include "planning/loading/fbelegungtext.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the columns of the occupancy grid
enum Spalte {
    // The order is shared with kTitel and with the array texte in belegungHolen(), so a new column
    // has to go into all three at the same place. sAnzahl stays last because it is the column
    // count that sizes both arrays.
    sAuswahl, sKost, sKostBez, sArtikel, sArtikelTyp, sAuftrag, sStatus, sTerminInt, sProdBem, sKdNr, sName, sStart,
    sEnde, sSollZeit, sIstZeit, sSollMenge, sIstMenge, sBeschreibung, sErl, sProgWerkz, sVorKost, sNachKost, sMatNr,
    sMatBez, sDetail, sLT, sOffBest, sAnzahl
};

// The star marks titles that react to a click, see the sectionClicked handler; the successor work
// centre reacts as well. The compiler accepts too few entries here, and the columns at the end
// would then get an empty title.
const char* const kTitel[sAnzahl] = {"Auswahl", "Kost.*", "Bezeichnung", "Artikel-Nr. *", "Typ", "Auftrag.-Nr. *",
                                     "Status Auftrags-\nposition", "Termin int.", "Prod.Bem.", "Kd.-Nr.", "Name *",
                                     "Starttermin", "Endetermin", "Soll\n(Zeit)", "Ist\n(Zeit)", "Soll\n(Menge)",
                                     "Ist\n(Menge)", "Beschreibung *", "erl.", "Prog./Werkz.", "Kost.st.*\n(Vorgänger)",
                                     "Kost.st.\n(Nachfolger)", "Mat-Nr. *", "Bezeichnung", "Detail", "LT", "off. Best."};

const QColor kGelb(255, 255, 0);
// The dollar values in the notes are in blue-green-red order, the arguments in red-green-blue
// order. $8080FF is therefore red FF, green 80, blue 80.
const QColor kRotBlau(0xFF, 0x80, 0x80);  // $8080FF
const QColor kHellgruen(0x80, 0xFF, 0x80);
// Read the same way, $FFC68C gives red 8C, green C6 and blue FF, which appears as a light blue on
// screen.
const QColor kOrange(0x8C, 0xC6, 0xFF);   // $FFC68C
// Same value as kHellgruen but kept apart: this one fills covered rows in the detail grids, the
// other marks work-centre cells in faerben().
const QColor kGedeckt(0x80, 0xFF, 0x80);
const QColor kAqua(0, 255, 255);
const QColor kFremd(0x80, 0x80, 0xC0);    // $C08080

// the pages of the details below a row
enum Detailseite { dUnterteile, dMaterial, dBestellungen };

// Fixed to German notation whatever the system's locale is, with two decimals: 1234.5 becomes
// 1.234,50. The grids, the sum labels and, through those labels, the printed sums use it.
QString belegungsZahl(double x)
{
    return QLocale(QLocale::German).toString(x, 'f', 2);
}

// An invalid time gives an empty cell.
QString zeitpunkt(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy hh:mm")) : QString();
}

// Makes a read-only grid that selects whole rows. NoEditTriggers stops text editing but not the
// ticking of a check box, which is why the selection column still works. The whole-row selection
// is also what btnDruckenClick() relies on when it asks for selected order positions.
QTableWidget* gitter(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* g = benannt(new QTableWidget(eltern), name);
    g->setColumnCount(titel.size());
    g->setHorizontalHeaderLabels(titel);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

} // namespace

// The combo boxes and lists are filled before their signals are connected, so building the window
// triggers no handler and no refresh. Keep new connections behind the filling code.
TFKostStBelegung::TFKostStBelegung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostStBelegung"));
    setClassName(QStringLiteral("TFKostStBelegung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Kostenstellen-Belegung mit Arbeitsgängen"));
    resize(1300, 800);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Kostenstellen-Belegung mit Arbeitsgängen"),
        QStringLiteral("Die in der Disposition eingeplanten Arbeitsgänge werden für einen Zeitraum (Starttermin, "
                       "Endetermin) mit Soll- und Ist-Zeiten und -Mengen sowie dem Vor- und Nach-Arbeitsgang angezeigt. "
                       "Berücksichtigt werden nur Arbeitsgänge, die mindestens einen Endetermin haben."),
        50, "ip_Header"));

    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "gbFilter");
    auto* fl = new QGridLayout(filter);
    // Puts a label into row z and column s of the filter grid; the text is taken as UTF-8 because
    // of the umlauts.
    const auto text = [&](const char* t, int z, int s) { fl->addWidget(new QLabel(QString::fromUtf8(t), filter), z, s); };
    text("Belegungszeitraum vom", 0, 0);
    BelegzeitVon = fensterbau::datumsfeld(filter, "BelegzeitVon");
    BelegzeitBis = fensterbau::datumsfeld(filter, "BelegzeitBis");
    // The default period runs from 30 days back to 15 days ahead, 46 days with both ends counted.
    BelegzeitVon->setDate(QDate::currentDate().addDays(-30));
    BelegzeitBis->setDate(QDate::currentDate().addDays(15));
    fl->addWidget(BelegzeitVon, 0, 1);
    text("bis", 0, 2);
    fl->addWidget(BelegzeitBis, 0, 3);
    text(" Status aktuelle Kostenstelle ", 1, 0);
    AdvKostst_Status = benannt(new QComboBox(filter), "AdvKostst_Status");
    // The order of the entries matters: Filter() translates the index 0, 1, 2 into N, J and the
    // wildcard %.
    AdvKostst_Status->addItems({QStringLiteral("Nur offene"), QStringLiteral("Nur erledigte"), QStringLiteral("Keine Auswahl")});
    fl->addWidget(AdvKostst_Status, 1, 1);
    text("Kostenstelle", 2, 0);
    lcKostenstelle = benannt(new QComboBox(filter), "lcKostenstelle");
    fl->addWidget(lcKostenstelle, 2, 1);
    text("Kostenstellengruppe", 3, 0);
    tcGruppe = benannt(new QComboBox(filter), "tcGruppe");
    fl->addWidget(tcGruppe, 3, 1);
    // Label in column s, input field in the column to its right: row 1, column 2 puts the label at
    // (1,2) and the field at (1,3).
    const auto feld = [&](const char* t, const char* name, int z, int s, const QString& vorgabe) {
        text(t, z, s);
        auto* e = benannt(new QLineEdit(vorgabe, filter), name);
        fl->addWidget(e, z, s + 1);
        return e;
    };
    // Order, position and material number start with 0, and nummerVerlassen() brings the 0 back
    // when the field is left blank. The customer number is different: there the empty text is the
    // neutral value.
    edAuftragNr = feld("Auftrag", "edAuftragNr", 1, 2, QStringLiteral("0"));
    edAufpos = feld("Position", "edAufpos", 2, 2, QStringLiteral("0"));
    edKdNr = feld("Kundennummer", "edKdNr", 3, 2, QString());
    BtKundenNr = fensterbau::knopf(filter, QStringLiteral("BtKundenNr"), QStringLiteral("F8"));
    BtKundenNr->setToolTip(QStringLiteral("Kundenliste aufrufen"));
    fl->addWidget(BtKundenNr, 3, 4);
    edMaterialNr = feld("Materialnummer", "edMaterialNr", 4, 2, QStringLiteral("0"));
    text("Termin intern von", 4, 0);
    edTerminVon = fensterbau::datumsfeld(filter, "edTerminVon");
    fl->addWidget(edTerminVon, 4, 1);
    text("bis", 5, 0);
    edTerminBis = fensterbau::datumsfeld(filter, "edTerminBis");
    fl->addWidget(edTerminBis, 5, 1);
    cle_AuftragArt = benannt(new QListWidget(filter), "cle_AuftragArt");
    for (const QString& a : KostStBelegung_Auftragsarten()) {
        auto* it = new QListWidgetItem(a, cle_AuftragArt);
        // The item has already joined the list through its constructor, so count() is 1 just for
        // the first one. The window thus opens with the first order type ticked and the others
        // clear.
        it->setCheckState(cle_AuftragArt->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    fl->addWidget(cle_AuftragArt, 0, 5, 6, 1);
    // the options in four columns below the criteria and lists: the
    // filter leaves the list of the work centres its room on a small screen
    auto* haken = new QGridLayout;
    int spalte = 0;
    int zeile = 0;
    // Adds a check box below the previous one in the current column; zeile moves on with each
    // call, so the order of the calls is the order on screen.
    const auto box = [&](const char* t, const char* name, bool an) {
        auto* c = benannt(new QCheckBox(QString::fromUtf8(t), filter), name);
        c->setChecked(an);
        haken->addWidget(c, zeile++, spalte);
        return c;
    };
    // Starts the next column at its top; without resetting zeile the boxes would continue
    // diagonally downwards.
    const auto naechsteSpalte = [&] {
        ++spalte;
        zeile = 0;
    };
    wwCBox_Lagerdeckung = box("Nur Aufträge, die durch Lageraufträge gedeckt werden", "wwCBox_Lagerdeckung", false);
    chbx_StornierteAufPos = box("Stornierte Auftragspositonen ausschließen", "chbx_StornierteAufPos", false);
    chbx_GesperrteAufPos = box("Gesperrte Auftragspositonen ausschließen", "chbx_GesperrteAufPos", false);
    naechsteSpalte();
    cbVorkost_erledigt = box("Vorbedingungen sind erfüllt", "cbVorkost_erledigt", true);
    cbVorkost_begonnen = box("Vorbedingungen sind teilweise erfüllt", "cbVorkost_begonnen", true);
    cbVorkost_offen = box("Vorbedingungen sind nicht erfüllt", "cbVorkost_offen", true);
    naechsteSpalte();
    cbHoleMatLieferTage = box("Material Lieferzeit anzeigen", "cbHoleMatLieferTage", true);
    cbHoleBestellStatus = box("Offene Bestellungen anzeigen", "cbHoleBestellStatus", false);
    cbTeile_markieren = box("Gleiche Teile markieren", "cbTeile_markieren", true);
    cbMaterial_markieren = box("Gleiches Material markieren", "cbMaterial_markieren", true);
    naechsteSpalte();
    cbFremdkostenstelle = box("Nur Fremdkostenstellen anzeigen", "cbFremdkostenstelle", false);
    cbWieMaterial = box("wie gewähltes Material", "cbWieMaterial", false);
    cbWieKunde = box("wie gewählten Kunden", "cbWieKunde", false);
    fl->addLayout(haken, 6, 0, 1, 8);
    lbSortierung = benannt(new QListWidget(filter), "lbSortierung");
    for (const TBelegungSortierung& e : KostStBelegung_Sortierliste()) {
        auto* it = new QListWidgetItem(e.Text, lbSortierung);
        // The sort expression travels invisibly with the entry, and Sortierung() reads it back
        // from the same role. The visible text can be reworded without changing the sorting.
        it->setData(Qt::UserRole, e.Ausdruck);
        it->setCheckState(e.Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    fl->addWidget(lbSortierung, 0, 6, 6, 1);
    haupt->addWidget(filter);

    pcBelegung = benannt(new QTabWidget(this), "pcBelegung");
    auto* seite1 = benannt(new QWidget(pcBelegung), "tabBelegungKostenstelle");
    auto* s1 = new QVBoxLayout(seite1);
    QStringList titel;
    for (const char* t : kTitel)
        titel << QString::fromUtf8(t);
    // The titles come from kTitel, so the column numbers of this grid are the values of the enum
    // Spalte.
    gridKostStBelegung = gitter(seite1, "gridKostStBelegung", titel);
    // the details of the chosen row beside the list
    auto* listeUndDetails = new QSplitter(Qt::Horizontal, seite1);
    // Neither the list nor the details can be dragged down to zero width, so no side disappears by
    // accident.
    listeUndDetails->setChildrenCollapsible(false);
    listeUndDetails->addWidget(gridKostStBelegung);
    s1->addWidget(listeUndDetails, 1);
    auto* summen = new QHBoxLayout;
    const auto summe = [&](const char* name) {
        auto* l = benannt(new QLabel(seite1), name);
        summen->addWidget(l);
        return l;
    };
    lAnzahlDS = summe("lAnzahlDS");
    lSumSollZeit = summe("lSumSollZeit");
    lSumIstZeit = summe("lSumIstZeit");
    lSumSollMenge = summe("lSumSollMenge");
    lSumIstMenge = summe("lSumIstMenge");
    lSumRestMenge = summe("lSumRestMenge");
    // Hidden but still filled by belegungHolen(), because the print takes the remaining quantity
    // from this label's text.
    lSumRestMenge->hide();
    summen->addStretch();
    s1->addLayout(summen);
    pcDetails = benannt(new QTabWidget(seite1), "pcDetails");
    grdUnterteile = gitter(pcDetails, "grdUnterteile",
                           {QStringLiteral("Bedarf"), QStringLiteral("T.Art"), QStringLiteral("Teile-Nr."),
                            QStringLiteral("Bezeichnung"), QStringLiteral("Termin"), QStringLiteral("Zuteilungsmenge")});
    grdMaterial = gitter(pcDetails, "grdMaterial",
                         {QStringLiteral("Bedarf"), QStringLiteral("Zuteilung"), QStringLiteral("Mat.Nr."),
                          QStringLiteral("Mat.Bezeichnung"), QStringLiteral("Mat.Werkstoff"), QStringLiteral("Mat.Format"),
                          QStringLiteral("Lagerbestand"), QStringLiteral("Lagerort")});
    grdBestellungen = gitter(pcDetails, "grdBestellungen",
                             {QStringLiteral("Art"), QStringLiteral("Bestell-Nr. *"), QStringLiteral("Auftrag"),
                              QStringLiteral("Menge"), QStringLiteral("Termin"), QStringLiteral("Lieferant")});
    // The tabs must be added in the order of the enum Detailseite, since its values serve as tab
    // indexes for enabling, selecting and loading the pages.
    pcDetails->addTab(grdUnterteile, QStringLiteral("Unterteile der Baugruppe"));
    pcDetails->addTab(grdMaterial, QStringLiteral("Material-Detail"));
    pcDetails->addTab(grdBestellungen, QStringLiteral("off. Bestell."));
    pcDetails->setTabToolTip(dBestellungen, QStringLiteral("laufende Bestellungen"));
    listeUndDetails->addWidget(pcDetails);
    listeUndDetails->setStretchFactor(0, 3);
    listeUndDetails->setStretchFactor(1, 1);
    pcBelegung->addTab(seite1, QStringLiteral("Belegung der Kostenstellen"));
    // btnDruckenClick() recognises the order-position page by the object name tabAuftrag, so a
    // renamed page would be printed as the operations list.
    auto* seite2 = benannt(new QWidget(pcBelegung), "tabAuftrag");
    auto* s2 = new QVBoxLayout(seite2);
    // The columns follow the list of texts in auftraegeHolen(). Fixed numbers refer to them
    // elsewhere: 0 and 3 are the clickable titles, 6 is the internal date that gets a colour.
    grdAuftrag = gitter(seite2, "grdAuftrag",
                        {QStringLiteral("Nummer *"), QStringLiteral("Position"), QStringLiteral("Typ"),
                         QStringLiteral("Kunde\nNummer *"), QStringLiteral("Name"), QStringLiteral("Bestellmenge"),
                         QStringLiteral("Interner Termin"), QStringLiteral("Disponiert"), QStringLiteral("Status"),
                         QStringLiteral("Produktionsbemerkung")});
    s2->addWidget(grdAuftrag, 1);
    pcBelegung->addTab(seite2, QStringLiteral("Auftragsposition"));
    haupt->addWidget(pcBelegung, 1);

    auto* fuss = new QHBoxLayout;
    BtAktualisieren = fensterbau::knopf(this, QStringLiteral("BtAktualisieren"), QStringLiteral("Aktualisieren"));
    BtAktualisieren->setDefault(true);
    btnDrucken = fensterbau::knopf(this, QStringLiteral("btnDrucken"), QStringLiteral("Drucken"));
    // Nothing to print yet; belegungHolen() enables the button once it has rows.
    btnDrucken->setEnabled(false);
    BtEnde = fensterbau::knopf(this, QStringLiteral("BtEnde"), QStringLiteral("Ende"));
    BtEnde->setToolTip(QStringLiteral("Fenster schliessen"));
    fuss->addWidget(BtAktualisieren);
    fuss->addStretch();
    fuss->addWidget(btnDrucken);
    fuss->addWidget(BtEnde);
    haupt->addLayout(fuss);

    m_druck = new TDruckknopf(this);
    // Describes the print job from m_druckId and m_druckPositionen, so btnDruckenClick() has to
    // set both before it calls Drucken(). Without a valid id it returns false and names no
    // reports.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (m_druckId <= 0)
            return false;
        // the reports of the page the rows come from
        if (m_druckPositionen)
            l.Berichte = {QStringLiteral("KostenStBelegung_Auftragsposition;1")};
        else
            l.Berichte = {QStringLiteral("KostenStBelegung;1"), QStringLiteral("KostenStBelegung_Arbgang;1"),
                          QStringLiteral("KostenStBelegung_Arbgang_Mat;1"),
                          QStringLiteral("KostenStBelegung_Arbgang_Stueckli;1")};
        l.Formular = QStringLiteral("TFKostStBelegung");
        l.SatzID = QString::number(m_druckId);
        l.BereichName = QStringLiteral("Kostenstellenbelegung");
        l.BereichNummer = QString::number(m_druckId);
        return true;
    };
    // Hands the report the id that selects its rows, and the filter and the sums as text for the
    // print. The filter values are read from the controls when this callback runs.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        const TBelegungFilter f = Filter();
        p.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
        // The day gets the time 00:00:00 for the start and 23:59:59 for the end, so the printed
        // period spans the whole last day. The internal dates below are passed without a time.
        p.setParameter(QStringLiteral("FilterTerminVon"), f.Von.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 00:00:00"));
        p.setParameter(QStringLiteral("FilterTerminBis"), f.Bis.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 23:59:59"));
        p.setParameter(QStringLiteral("FilterInternTerminVon"), f.InternVon.toString(QStringLiteral("dd.MM.yy")));
        p.setParameter(QStringLiteral("FilterInternTerminBis"), f.InternBis.toString(QStringLiteral("dd.MM.yy")));
        p.setParameter(QStringLiteral("FilterKst"), lcKostenstelle->currentText());
        p.setParameter(QStringLiteral("FilterKstGruppe"), tcGruppe->currentText());
        p.setParameter(QStringLiteral("FilterErledigt"), AdvKostst_Status->currentText());
        // Order and position are joined with a slash, for example 4711/2; with the default values
        // this reads 0/0.
        p.setParameter(QStringLiteral("FilterAufpos"), edAuftragNr->text() + QLatin1Char('/') + edAufpos->text());
        p.setParameter(QStringLiteral("FilterKdNr"), edKdNr->text());
        // The sums go over as the label texts, already formatted in German notation. The count
        // carries its prefix with it, as in "Anzahl: 12".
        p.setParameter(QStringLiteral("SumSollZeit"), lSumSollZeit->text());
        p.setParameter(QStringLiteral("SumIstZeit"), lSumIstZeit->text());
        p.setParameter(QStringLiteral("SumSollMenge"), lSumSollMenge->text());
        p.setParameter(QStringLiteral("SumIstMenge"), lSumIstMenge->text());
        p.setParameter(QStringLiteral("SumRestMenge"), lSumRestMenge->text());
        p.setParameter(QStringLiteral("SumAnzahl"), lAnzahlDS->text());
    };

    // the group and the work-centre lists
    lcKostenstelle->addItem(QString(), 0);
    // The first entry of both combo boxes is blank and carries the number 0, which Filter() passes
    // on when nothing is chosen.
    tcGruppe->addItem(QString(), 0);
    // If the groups can't be read, the box keeps just its blank entry and the window opens all the
    // same.
    const TErgebnis<QList<TKostenstGruppe>> g = T_dataTerminierung()._Fuelle_CheckListEdit_KostenStGruppen(0);
    if (g)
        for (const TKostenstGruppe& x : *g)
            tcGruppe->addItem(x.Bezeichnung, x.Nummer);
    // Declared outside the try block while the query lives inside it, so the query is gone before
    // the transaction it is bound to, also after an exception.
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    try {
        auto q = datenzugriff::abfrage(datenzugriff::gebunden(&t), QStringLiteral("select KostenStNr, KostBez from KostenSt "
                                                                                  "order by KostenStNr, KostBez"));
        // The text shows number and name, for example "100 - Drehen", while the bare number is
        // stored as the entry's data. Filter() reads the data and doesn't take the text apart.
        for (q->open(); !q->eof(); q->next())
            lcKostenstelle->addItem(QString::number(q->field(0).asInteger()) + QStringLiteral(" - ") + q->field(1).asString(),
                                    q->field(0).asInteger());
        // The query is closed before its transaction is finished.
        q->close();
        transaktionFestschreiben(&t);
    } catch (const std::exception& e) {
        // The error is reported but doesn't stop the constructor: the list keeps the entries read
        // so far, and the connections below are still made.
        _Fehlermeldung(QStringLiteral("TFKostStBelegung.FormCreate()"),
                                    QStringLiteral("Fehler beim Lesen der Kostenstellen."), datenzugriff::fehlerText(e), &e);
    }

    connect(BtAktualisieren, &QPushButton::clicked, this, [this] { BtAktualisierenClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] { BtAktualisierenClick(); });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(BtEnde, &QPushButton::clicked, this, [this] { close(); });
    // Choosing a group resets the work centre to the blank entry. Going back to the blank group
    // (index 0) leaves the work centre as it is, and choosing a work centre doesn't touch the
    // group.
    connect(tcGruppe, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i > 0)
            lcKostenstelle->setCurrentIndex(0);
    });
    // Runs after any tick changes: the states are copied into a list of flags,
    // KostStBelegung_Arten_Abgleichen() adjusts that list in place, and the result is written back
    // to the items.
    connect(cle_AuftragArt, &QListWidget::itemChanged, this, [this] {
        QList<bool> h;
        for (int i = 0; i < cle_AuftragArt->count(); ++i)
            h << (cle_AuftragArt->item(i)->checkState() == Qt::Checked);
        KostStBelegung_Arten_Abgleichen(h);
        // Writing the states back would fire itemChanged again and call this handler from within
        // itself. The view still repaints, because the list's model is a separate object and isn't
        // blocked.
        const QSignalBlocker sperre(cle_AuftragArt);
        for (int i = 0; i < cle_AuftragArt->count(); ++i)
            cle_AuftragArt->item(i)->setCheckState(h.at(i) ? Qt::Checked : Qt::Unchecked);
        // Position 13 is the type the message calls "Lageraufträge", so the order of the type list
        // matters here. value() gives false if the list is shorter. The message is a hint; the
        // ticks stay as they are.
        if (h.value(13) && wwCBox_Lagerdeckung->isChecked())
            mv::vcl::messageDlg(QStringLiteral("Hinweis: Die von Ihnen gewählte Auftragsart \"Lageraufträge\" \rund die "
                                               "Option der Aufträge mit Deckung durch Lageraufträge \rsollte nicht "
                                               "gemeinsam zur Filterung verwendet werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
    });
    // editingFinished comes on Enter as well as on leaving the field, so the 0 is restored in both
    // cases.
    for (QLineEdit* e : {edAuftragNr, edAufpos, edMaterialNr})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { nummerVerlassen(e); });
    // An empty number is accepted and means no customer. Anything else must convert to an int: "
    // 123 " is trimmed and passes, "12a" brings the message and puts the focus back, with the text
    // left for correction.
    connect(edKdNr, &QLineEdit::editingFinished, this, [this] {
        edKdNr->setText(edKdNr->text().trimmed());
        bool ok = true;
        if (!edKdNr->text().isEmpty())
            edKdNr->text().toInt(&ok);
        if (!ok) {
            mv::vcl::messageDlg(edKdNr->text() + QStringLiteral(" ist keine gültige Kundennummer"),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            edKdNr->setFocus();
        }
    });
    // If the choice yields no customer, the field keeps its number.
    connect(BtKundenNr, &QPushButton::clicked, this, [this] {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            edKdNr->setText(QString::number(k->KundenNr));
    });
    // clicked rather than toggled: it reacts to the user, not to setChecked(). wieAktuelleZeile()
    // can therefore take the tick back itself without starting another round.
    connect(cbWieMaterial, &QCheckBox::clicked, this,
            [this] { wieAktuelleZeile(cbWieMaterial, edMaterialNr, QStringLiteral("0")); });
    connect(cbWieKunde, &QCheckBox::clicked, this, [this] { wieAktuelleZeile(cbWieKunde, edKdNr, QString()); });
    // The colours depend on the current row and are renewed on any move of the cell. The details
    // are reloaded only when the row differs, which spares a query for moves within a row.
    connect(gridKostStBelegung, &QTableWidget::currentCellChanged, this, [this](int z, int, int vorher) {
        faerben();
        if (z != vorher)
            Details_Laden();
    });
    for (QCheckBox* c : {cbTeile_markieren, cbMaterial_markieren})
        connect(c, &QCheckBox::toggled, this, [this] { faerben(); });
    // A click on a title doesn't sort; it opens the record that the current row holds in that
    // column. Without a current row nothing happens.
    connect(gridKostStBelegung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const int z = AktuelleZeile();
        if (z < 0)
            return;
        const TBelegungZeile& r = m_zeilen.at(z);
        if (s == sArtikel)
            _Artikel_Oeffnen(r.ArtikelNr, -1, -1);
        else if (s == sAuftrag)
            _Lagerauftrag_Oeffnen(r.AuftragNr);
        else if (s == sKost || s == sVorKost || s == sNachKost)
            _Kostenstelle_Oeffnen(s == sKost ? r.Kostenstelle : s == sVorKost ? r.VorKostenstelle : r.NachKostenstelle);
        else if (s == sName)
            _Kunde_Oeffnen_Text(r.KundenNr);
        else if (s == sMatNr && r.MaterialNr > 0)
            _Material_Oeffnen(r.MaterialNr);
        else if (s == sBeschreibung)
            Text_Anzeigen(sBeschreibung);
    });
    // A double click opens the order whichever column it hits.
    connect(gridKostStBelegung, &QTableWidget::cellDoubleClicked, this, [this] {
        if (const int z = AktuelleZeile(); z >= 0)
            _Lagerauftrag_Oeffnen(m_zeilen.at(z).AuftragNr);
    });
    // the expand cells: the assembly's type, the material's detail and its
    // open purchase orders show their detail page
    connect(gridKostStBelegung, &QTableWidget::cellClicked, this, [this](int, int s) {
        // Translates the clicked column into a detail page, or -1 for the other columns. The click
        // arrives after the change of row, so the tabs are already enabled or disabled for the
        // clicked row.
        const int seite = s == sArtikelTyp ? dUnterteile : s == sDetail ? dMaterial : s == sOffBest ? dBestellungen : -1;
        // A page that is disabled for this row isn't shown. Selecting another page fires
        // currentChanged, which loads its contents.
        if (seite >= 0 && pcDetails->isTabEnabled(seite))
            pcDetails->setCurrentIndex(seite);
    });
    // Just the open detail page is loaded, so turning to another one has to fetch its data now.
    connect(pcDetails, &QTabWidget::currentChanged, this, [this] { Details_Laden(); });
    // Sends the grid's events through eventFilter() first, which is needed to catch F2.
    gridKostStBelegung->installEventFilter(this);
    // Column 1 holds the order number. The bound is checked against m_bestellungen because the
    // number to open comes from there, not from the cell text.
    connect(grdBestellungen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const int z = grdBestellungen->currentRow();
        if (s == 1 && z >= 0 && z < m_bestellungen.size())
            _Bestellung_Oeffnen(m_bestellungen.at(z).BestNr);
    });

    // the occupancy grid's menu
    popupBelegung = benannt(new QMenu(this), "popupBelegung");
    // Wraps an action so that it gets the current row. The row is looked up when the entry is
    // chosen, not when the menu is built, so the menu survives any number of refreshes.
    const auto mitZeile = [this](std::function<void(const TBelegungZeile&)> was) {
        return [this, was = std::move(was)] {
            if (const int z = AktuelleZeile(); z >= 0)
                was(m_zeilen.at(z));
        };
    };
    popupBelegung->addAction(QStringLiteral("Auftrag öffnen"), this,
                             mitZeile([](const TBelegungZeile& r) { _Lagerauftrag_Oeffnen(r.AuftragNr); }));
    popupBelegung->addAction(QStringLiteral("Kunde öffnen"), this,
                             mitZeile([](const TBelegungZeile& r) { _Kunde_Oeffnen_Text(r.KundenNr); }));
    popupBelegung->addAction(QStringLiteral("Artikel öffnen"), this,
                             mitZeile([](const TBelegungZeile& r) { _Artikel_Oeffnen(r.ArtikelNr, -1, -1); }));
    // Not wrapped, as Disposition_Oeffnen() looks up the row and handles a missing one itself.
    popupBelegung->addAction(QStringLiteral("Disposition öffnen"), this, [this] { Disposition_Oeffnen(); });
    popupBelegung->addSeparator();
    popupBelegung->addAction(QStringLiteral("CSV-Export"), this, [this] {
        GridTabelle_Als_CSV_Speichern(this, GridTabelle(*gridKostStBelegung, false),
                                      QStringLiteral("Kostenstellenbelegung.csv"));
    });
    gridKostStBelegung->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without a current row the whole menu is greyed out, the CSV export included.
    connect(gridKostStBelegung, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        for (QAction* a : popupBelegung->actions())
            a->setEnabled(AktuelleZeile() >= 0);
        // The position of a scrollable widget's menu request refers to its viewport. Mapping it
        // from the grid itself would shift the menu by the size of the headers.
        popupBelegung->popup(gridKostStBelegung->viewport()->mapToGlobal(p));
    });

    // the order positions' menu "Verzweigung"; the titles of the order and
    // the customer number lead where its entries do
    popupAuftrag = benannt(new QMenu(this), "popupAuftrag");
    QMenu* verzweigung = popupAuftrag->addMenu(QStringLiteral("Verzweigung"));
    verzweigung->setObjectName(QStringLiteral("mnuVerzweigung"));
    // The counterpart of mitZeile for the order positions: it looks up the row when called and
    // does nothing if there is none.
    const auto mitAuftrag = [this](std::function<void(const TBelegungAuftrag&)> was) {
        return [this, was = std::move(was)] {
            if (const int z = AktuellerAuftrag(); z >= 0)
                was(m_auftraege.at(z));
        };
    };
    const auto zumAuftrag = mitAuftrag([](const TBelegungAuftrag& a) { _Auftrag_Oeffnen(a.AuftragNr); });
    const auto zumKunden = mitAuftrag([](const TBelegungAuftrag& a) { _Kunde_Oeffnen_Text(a.KundenNr); });
    verzweigung->addAction(QStringLiteral("zur Disposition"), this, mitAuftrag([](const TBelegungAuftrag& a) {
                               _Disposition_Oeffnen(a.AuftragNr, a.AufPos, 0, true, false);
                           }));
    verzweigung->addAction(QStringLiteral("zum Auftrag"), this, zumAuftrag);
    verzweigung->addAction(QStringLiteral("zum Hauptartikel des Auftrags"), this,
                           mitAuftrag([](const TBelegungAuftrag& a) { _Artikel_Oeffnen(a.ArtikelNr, -1, -1); }));
    verzweigung->addAction(QStringLiteral("zum Kunden"), this, zumKunden);
    grdAuftrag->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdAuftrag, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popupAuftrag->popup(grdAuftrag->viewport()->mapToGlobal(p));
    });
    // The two actions are captured by value, since the local variables end with the constructor
    // while the connection lives on.
    connect(grdAuftrag->horizontalHeader(), &QHeaderView::sectionClicked, this, [zumAuftrag, zumKunden](int s) {
        if (s == 0)
            zumAuftrag();
        else if (s == 3)
            zumKunden();
    });
}

TFKostStBelegung::~TFKostStBelegung() = default;

// Returning true ends the handling of the key, so the grid doesn't see this F2. Other keys, and F2
// in other columns, go on to the base class.
bool TFKostStBelegung::eventFilter(QObject* o, QEvent* e)
{
    // F2 on the description or the production note shows it whole
    if (o == gridKostStBelegung && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        const int s = gridKostStBelegung->currentColumn();
        if (s == sBeschreibung || s == sProdBem) {
            Text_Anzeigen(s);
            return true;
        }
    }
    return TFQuorForm_MV::eventFilter(o, e);
}

// Replaces a blank entry by 0 and leaves any other text untouched, so letters are not rejected
// here.
void TFKostStBelegung::nummerVerlassen(QLineEdit* e)
{
    if (e->text().trimmed().isEmpty())
        e->setText(QStringLiteral("0"));
}

// Collects the controls into one record for both queries and for the print. Number fields go over
// as text just as typed. The two marking options are left out because they affect colours, not the
// rows.
TBelegungFilter TFKostStBelegung::Filter() const
{
    TBelegungFilter f;
    f.Von = fensterbau::datum(BelegzeitVon);
    f.Bis = fensterbau::datum(BelegzeitBis);
    // Index 0 gives N for open, 1 gives J for finished, 2 gives % for no restriction. The clamp
    // turns the index -1 of a box without a choice into 0, so it counts as open.
    static const char* const status[] = {"N", "J", "%"};
    f.Erledigt = QLatin1String(status[std::clamp(AdvKostst_Status->currentIndex(), 0, 2)]);
    f.Kostenstelle = lcKostenstelle->currentData().toInt();
    f.Gruppe = tcGruppe->currentData().toInt();
    // The flags are identified by their position alone, so they follow the order of
    // KostStBelegung_Auftragsarten().
    for (int i = 0; i < cle_AuftragArt->count(); ++i)
        f.Auftragsarten << (cle_AuftragArt->item(i)->checkState() == Qt::Checked);
    f.Lagerdeckung = wwCBox_Lagerdeckung->isChecked();
    f.AuftragNr = edAuftragNr->text();
    f.AufPos = edAufpos->text();
    f.KundenNr = edKdNr->text();
    f.MaterialNr = edMaterialNr->text();
    f.InternVon = fensterbau::datum(edTerminVon);
    f.InternBis = fensterbau::datum(edTerminBis);
    f.OhneStorniert = chbx_StornierteAufPos->isChecked();
    f.OhneGesperrt = chbx_GesperrteAufPos->isChecked();
    f.VorErfuellt = cbVorkost_erledigt->isChecked();
    f.VorTeilweise = cbVorkost_begonnen->isChecked();
    f.VorNichtErfuellt = cbVorkost_offen->isChecked();
    f.MatLiefertage = cbHoleMatLieferTage->isChecked();
    f.Bestellstatus = cbHoleBestellStatus->isChecked();
    f.NurFremdkostenstellen = cbFremdkostenstelle->isChecked();
    return f;
}

// Returns all entries in list order, the unticked ones too, with the tick as a flag. The last
// value is fixed at false, as this list has no control for it.
QList<TBelegungSortierung> TFKostStBelegung::Sortierung() const
{
    QList<TBelegungSortierung> l;
    for (int i = 0; i < lbSortierung->count(); ++i) {
        const QListWidgetItem* it = lbSortierung->item(i);
        l << TBelegungSortierung{it->text(), it->data(Qt::UserRole).toString(), it->checkState() == Qt::Checked, false};
    }
    return l;
}

// Gives a row that is valid in m_zeilen, or -1. The upper bound matters because grid and list are
// separate: with 3 records, rows 0 to 2 pass and 3 gives -1. Callers may index m_zeilen without a
// further check.
int TFKostStBelegung::AktuelleZeile() const
{
    const int z = gridKostStBelegung->currentRow();
    return z >= 0 && z < m_zeilen.size() ? z : -1;
}

// Entry point for the button, F5 and the two boxes that copy a value from the current row.
void TFKostStBelegung::BtAktualisierenClick()
{
    // nothing ticked: every order
    bool eine = false;
    for (int i = 0; i < cle_AuftragArt->count(); ++i)
        eine = eine || cle_AuftragArt->item(i)->checkState() == Qt::Checked;
    // The tick fires itemChanged at once, so the types are already reconciled when Filter() reads
    // them below. The type list must have at least one entry.
    if (!eine)
        cle_AuftragArt->item(0)->setCheckState(Qt::Checked);
    // Loads the open page only; the other one keeps the rows of its last refresh.
    if (pcBelegung->currentIndex() == 0)
        belegungHolen();
    else
        auftraegeHolen();
}

// Loads the operations and rebuilds grid, sums, colours and details from them. The list is
// replaced first and the grid filled to match, as the other methods use one index for both.
void TFKostStBelegung::belegungHolen()
{
    // The lambda limits the wait cursor to the query: it is gone before an error message can
    // appear.
    const TErgebnis<QList<TBelegungZeile>> e = [&] {
        mv::vcl::WaitCursor warten;
        return m_dienst.Belegung(Filter(), Sortierung());
    }();
    // After a failure the old rows stay, in the list as well as in the grid, so the two still
    // match.
    if (!_Ergebnis_Zeigen(e, QStringLiteral("TFKoststBelegung.BtAktualisierenClick()")))
        return;
    m_zeilen = *e;
    QTableWidget* g = gridKostStBelegung;
    // Without the blocker, the change of row count and current cell would call faerben() while the
    // grid is half filled, and that method uses some cells without checking that they exist.
    const QSignalBlocker sperre(g);
    // Going through 0 discards the old cells, their ticks and the current row, so nothing carries
    // over from the previous result.
    g->setRowCount(0);
    g->setRowCount(m_zeilen.size());
    for (int z = 0; z < m_zeilen.size(); ++z) {
        const TBelegungZeile& r = m_zeilen[z];
        // The order is that of the enum Spalte. Notes stored as RTF are turned into plain text,
        // and a 0 for the neighbouring work centres, the material or its delivery time appears as
        // an empty cell rather than as a number.
        const QString texte[sAnzahl] = {QString(),
                                        QString::number(r.Kostenstelle),
                                        r.Kostenstellenbezeichnung,
                                        r.ArtikelNr,
                                        r.ArtikelTyp,
                                        r.AuftrPos(),
                                        r.StatusAufpos,
                                        r.InternerTermin.toString(QStringLiteral("dd.MM.yy")),
                                        KostStBelegung_Bemerkung(_RTF_Klartext(r.Produktionsbemerkung)),
                                        r.KundenNr,
                                        r.Kundenname,
                                        zeitpunkt(r.Start),
                                        zeitpunkt(r.Ende),
                                        belegungsZahl(r.Sollzeit),
                                        belegungsZahl(r.Istzeit),
                                        belegungsZahl(r.Sollmenge),
                                        belegungsZahl(r.Istmenge),
                                        _RTF_Klartext(r.Arbeitsgangtext),
                                        r.Erledigt,
                                        r.ProgWerkzeug,
                                        r.VorKostenstelle ? QString::number(r.VorKostenstelle) : QString(),
                                        r.NachKostenstelle ? QString::number(r.NachKostenstelle) : QString(),
                                        r.MaterialNr > 0 ? QString::number(r.MaterialNr) : QString(),
                                        r.MatBezeichnung,
                                        r.MaterialNr > 0 ? QStringLiteral("Material-Detail") : QString(),
                                        r.MatLiefertage ? QString::number(r.MatLiefertage) : QString(),
                                        r.BestellungenText()};
        for (int s = 0; s < sAnzahl; ++s) {
            auto* it = new QTableWidgetItem(texte[s]);
            // Setting a state is what makes the check box appear in the cell. A refresh starts
            // with all rows unticked.
            if (s == sAuswahl)
                it->setCheckState(Qt::Unchecked);
            g->setItem(z, s, it);
        }
    }
    // The sums cover all rows loaded, whether ticked or not.
    const TBelegungSummen s = KostStBelegung_Summen(m_zeilen);
    lSumSollZeit->setText(belegungsZahl(s.Sollzeit));
    lSumIstZeit->setText(belegungsZahl(s.Istzeit));
    lSumSollMenge->setText(belegungsZahl(s.Sollmenge));
    lSumIstMenge->setText(belegungsZahl(s.Istmenge));
    lSumRestMenge->setText(belegungsZahl(s.Restmenge));
    lAnzahlDS->setText(QStringLiteral("Anzahl: ") + QString::number(m_zeilen.size()));
    btnDrucken->setEnabled(!m_zeilen.isEmpty());
    if (!m_zeilen.isEmpty()) {
        // The signals are still blocked, so this move triggers nothing; the two calls at the end
        // do the handler's work.
        g->setCurrentCell(0, sKost);
        g->setFocus();
    }
    faerben();
    // Also needed for an empty result, where it clears the details of the previous row.
    Details_Laden();
}

// Recolours the whole list from scratch. Later rules paint over earlier ones, and the current row
// is yellow throughout and skips the rest. Every row needs its cells before this is called.
void TFKostStBelegung::faerben()
{
    QTableWidget* g = gridKostStBelegung;
    const int aktuell = AktuelleZeile();
    const QDate heute = QDate::currentDate();
    for (int z = 0; z < m_zeilen.size(); ++z) {
        const TBelegungZeile& r = m_zeilen[z];
        for (int s = 0; s < sAnzahl; ++s)
            if (QTableWidgetItem* it = g->item(z, s))
                it->setBackground(z == aktuell ? QBrush(kGelb) : QBrush());
        if (z == aktuell)
            continue;
        // Marks the rows with the same article as the current one; the current row has been
        // skipped, so it can't match itself.
        if (aktuell >= 0 && cbTeile_markieren->isChecked() && r.ArtikelNr == m_zeilen[aktuell].ArtikelNr)
            g->item(z, sArtikel)->setBackground(kGelb);
        // Rows without a material all have a number of 0 or less; without this check they would be
        // marked as sharing one.
        if (aktuell >= 0 && cbMaterial_markieren->isChecked() && r.MaterialNr > 0
            && r.MaterialNr == m_zeilen[aktuell].MaterialNr)
            g->item(z, sMatNr)->setBackground(QColor(192, 192, 192));
        // The code letter decides the colour of the work-centre number and name: N reddish, J
        // green, B light blue. Any other value gives an invalid colour, and the cells keep the
        // plain background.
        const QColor vor = r.VorErledigt == QLatin1String("N")   ? kRotBlau
                           : r.VorErledigt == QLatin1String("J") ? kHellgruen
                           : r.VorErledigt == QLatin1String("B") ? kOrange
                                                                 : QColor();
        if (vor.isValid()) {
            g->item(z, sKost)->setBackground(vor);
            g->item(z, sKostBez)->setBackground(vor);
        }
        // An end before today turns reddish. An end of exactly today at 00:00 turns yellow, while
        // one of today at 14:00 matches neither rule and stays plain.
        if (r.Ende.isValid() && r.Ende.date() < heute)
            g->item(z, sEnde)->setBackground(kRotBlau);
        else if (r.Ende == QDateTime(heute, QTime(0, 0)))
            g->item(z, sEnde)->setBackground(kGelb);
    }
}

// Works like belegungHolen() for the second page. No signal blocker is needed, as nothing is
// connected to the cell changes of this grid.
void TFKostStBelegung::auftraegeHolen()
{
    const TErgebnis<QList<TBelegungAuftrag>> e = [&] {
        mv::vcl::WaitCursor warten;
        return m_dienst.Auftraege(Filter(), Sortierung());
    }();
    if (!_Ergebnis_Zeigen(e, QStringLiteral("TFKoststBelegung.BtAktualisierenClick()")))
        return;
    m_auftraege = *e;
    grdAuftrag->setRowCount(0);
    grdAuftrag->setRowCount(m_auftraege.size());
    // Comparing with tomorrow makes today count as due: an internal date of today or earlier turns
    // reddish, tomorrow stays white.
    const QDate morgen = QDate::currentDate().addDays(1);
    for (int z = 0; z < m_auftraege.size(); ++z) {
        const TBelegungAuftrag& a = m_auftraege[z];
        const QStringList texte{QString::number(a.AuftragNr),
                                QString::number(a.AufPos),
                                a.Auftragtyp,
                                a.KundenNr,
                                a.Kundenname,
                                belegungsZahl(a.BMenge),
                                a.InternerTermin.toString(QStringLiteral("dd.MM.yy")),
                                a.Disponiert,
                                a.Status,
                                _RTF_Klartext(a.Produktionsbemerkung)};
        for (int s = 0; s < texte.size(); ++s)
            grdAuftrag->setItem(z, s, new QTableWidgetItem(texte[s]));
        // The validity check comes first because an empty date sorts before any real one and would
        // be coloured as overdue.
        grdAuftrag->item(z, 6)->setBackground(a.InternerTermin.isValid() && a.InternerTermin < morgen
                                                  ? QColor(0xFF, 0x80, 0x80)
                                                  : QColor(Qt::white));
    }
}

// Serves both boxes: ticking copies the value of the current row into the filter field e,
// unticking puts leer back, and both refresh the list.
void TFKostStBelegung::wieAktuelleZeile(QCheckBox* c, QLineEdit* e, const QString& leer)
{
    if (!c->isChecked()) {
        e->setText(leer);
        BtAktualisierenClick();
        return;
    }
    const int z = AktuelleZeile();
    if (z < 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen Datensatz aus."), mv::vcl::MsgType::Information,
                            mv::vcl::mbCancel);
        // Takes the tick back so that the box doesn't claim a filter that was not set.
        c->setChecked(false);
        return;
    }
    // r points into m_zeilen, which the refresh below replaces, so it must not be used after that
    // call.
    const TBelegungZeile& r = m_zeilen.at(z);
    e->setText(c == cbWieMaterial ? QString::number(r.MaterialNr) : r.KundenNr);
    BtAktualisierenClick();
}

// Stores the chosen record numbers as a print set, runs the print with the id of that set and
// deletes the set afterwards.
void TFKostStBelegung::btnDruckenClick()
{
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    // the rows of the page the user is on: on the order-position page its
    // selected positions (by their record number), else the ticked
    // operations; all shown ones when none is chosen
    QStringList markiert;
    QStringList alle;
    // Kept as a member because the print callback needs it to choose the reports that fit these
    // record numbers.
    m_druckPositionen = pcBelegung->currentWidget()->objectName() == QLatin1String("tabAuftrag");
    if (m_druckPositionen) {
        for (int z = 0; z < m_auftraege.size(); ++z) {
            alle << QString::number(m_auftraege[z].Nummer);
            // Counts rows that are selected completely, which the whole-row selection of the grid
            // ensures on a click.
            if (grdAuftrag->selectionModel()->isRowSelected(z, QModelIndex()))
                markiert << alle.last();
        }
    } else {
        for (int z = 0; z < m_zeilen.size(); ++z) {
            alle << QString::number(m_zeilen[z].KostresNr);
            if (gridKostStBelegung->item(z, sAuswahl)->checkState() == Qt::Checked)
                markiert << alle.last();
        }
    }
    // With 40 rows and 3 ticked, 3 numbers are stored; with none ticked, all 40. An id of 0 or
    // less means there is no set to print, and the method ends.
    m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(markiert.isEmpty() ? alle : markiert));
    if (m_druckId <= 0)
        return;
    m_druck->Drucken();
    // The report finds its rows through this id, so the set may be deleted only after Drucken()
    // has returned.
    _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
    // With 0 the print callback refuses a further run, so a deleted set can't be printed again.
    m_druckId = 0;
}

// The same guarantee as AktuelleZeile(), here for m_auftraege.
int TFKostStBelegung::AktuellerAuftrag() const
{
    const int z = grdAuftrag->currentRow();
    return z >= 0 && z < m_auftraege.size() ? z : -1;
}

namespace {

// Fills one row of a detail grid, one text per column. Without a valid colour the cells keep the
// grid's own background. The row must already exist, so callers set the row count first.
void detailZeile(QTableWidget* g, int z, const QStringList& texte, const QColor& farbe = QColor())
{
    for (int s = 0; s < texte.size(); ++s) {
        auto* it = new QTableWidgetItem(texte.at(s));
        if (farbe.isValid())
            it->setBackground(farbe);
        g->setItem(z, s, it);
    }
}

// Date without the time for the detail grids; an invalid one gives an empty cell.
QString termin(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

} // namespace

// Enables the pages that suit the current row, empties all three grids and then loads the open
// page alone. It is called after a refresh, a change of row and a change of page.
void TFKostStBelegung::Details_Laden()
{
    const int z = AktuelleZeile();
    // A copy, so r stays valid whatever happens to m_zeilen meanwhile. Without a current row an
    // empty record takes its place, so the conditions for the tabs can still be evaluated.
    const TBelegungZeile r = z >= 0 ? m_zeilen.at(z) : TBelegungZeile();
    // a page only for the rows that have its details
    pcDetails->setTabEnabled(dUnterteile, r.Unterteile());
    pcDetails->setTabEnabled(dMaterial, r.MaterialNr > 0);
    pcDetails->setTabEnabled(dBestellungen, r.MaterialNr > 0);
    for (QTableWidget* g : {grdUnterteile, grdMaterial, grdBestellungen})
        g->setRowCount(0);
    // Emptied together with its grid, so a click on the order-number title can't open an order of
    // the previous row.
    m_bestellungen.clear();
    // Read after the tabs were switched on and off, because Qt moves to another enabled tab when
    // the open one is disabled.
    const int seite = pcDetails->currentIndex();
    if (z < 0 || !pcDetails->isTabEnabled(seite))
        return;
    const QString ort = QStringLiteral("TFKostStBelegung.Details_Laden()");
    if (seite == dUnterteile) {
        // Components and material details are looked up by the part's id, the open purchase orders
        // by the material number.
        const TErgebnis<QList<TBelegungUnterteil>> e = m_dienst.Unterteile(r.TeileId);
        if (!_Ergebnis_Zeigen(e, ort))
            return;
        grdUnterteile->setRowCount(e->size());
        for (int i = 0; i < e->size(); ++i) {
            const TBelegungUnterteil& u = e->at(i);
            detailZeile(grdUnterteile, i,
                        {belegungsZahl(u.Bedarf), u.TeileArt, u.TeileNr, u.Bezeichnung, termin(u.Termin),
                         belegungsZahl(u.Zuteilung)},
                        u.Gedeckt() ? kGedeckt : QColor());
        }
    } else if (seite == dMaterial) {
        const TErgebnis<QList<TBelegungMaterial>> e = m_dienst.MaterialDetail(r.TeileId);
        if (!_Ergebnis_Zeigen(e, ort))
            return;
        grdMaterial->setRowCount(e->size());
        for (int i = 0; i < e->size(); ++i) {
            const TBelegungMaterial& m = e->at(i);
            // A covered requirement colours the whole row green, as with the components above.
            detailZeile(grdMaterial, i,
                        {belegungsZahl(m.Bedarf), belegungsZahl(m.Zuteilung), m.MaterialNr, m.Bezeichnung, m.Werkstoff,
                         m.Format, belegungsZahl(m.Lagerbestand), m.Lagerort},
                        m.Gedeckt() ? kGedeckt : QColor());
        }
    } else {
        const TErgebnis<QList<TBelegungBestellung>> e = m_dienst.OffeneBestellungen(r.MaterialNr);
        if (!_Ergebnis_Zeigen(e, ort))
            return;
        // Kept beyond this call because the title click needs the order number belonging to the
        // row.
        m_bestellungen = *e;
        grdBestellungen->setRowCount(e->size());
        for (int i = 0; i < e->size(); ++i) {
            const TBelegungBestellung& b = e->at(i);
            detailZeile(grdBestellungen, i,
                        {b.Belegart, b.BestNrPos, b.Auftrag(), belegungsZahl(b.Menge), termin(b.Termin), b.Lieferant});
            // Just the first cell shows the kind of order: A turns aqua, F blue-violet, others
            // keep the background. The text is black for all kinds, independent of the colour
            // scheme.
            QTableWidgetItem* art = grdBestellungen->item(i, 0);
            if (b.Belegart == QLatin1String("A"))
                art->setBackground(kAqua);
            else if (b.Belegart == QLatin1String("F"))
                art->setBackground(kFremd);
            art->setForeground(Qt::black);
        }
    }
}

// The column sProdBem selects the production note, any other value the description. The text is
// passed as stored, not in the plain-text form the grid shows.
void TFKostStBelegung::Text_Anzeigen(int Spalte)
{
    const int z = AktuelleZeile();
    if (z < 0)
        return;
    const TBelegungZeile& r = m_zeilen.at(z);
    const bool bemerkung = Spalte == sProdBem;
    auto* f = new TFBelegungText(this, bemerkung ? QStringLiteral("Produktionsbemerkung") : QStringLiteral("Beschreibung"),
                                 bemerkung ? r.Produktionsbemerkung : r.Arbeitsgangtext);
    // Blocks until the window is closed, so it can be deleted right after.
    f->showModal();
    delete f;
}

void TFKostStBelegung::Disposition_Oeffnen()
{
    const int z = AktuelleZeile();
    if (z < 0)
        return;
    const TBelegungZeile r = m_zeilen.at(z);
    const QString klasse = QStringLiteral("TFDispoFertigung");
    // The window is created by its class name through the register, so this code doesn't depend on
    // its header. If the class isn't registered, the user is told so.
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, this);
    if (!f)
        return;
    // The values go over as properties and have to be set before showModal(). Qt accepts unknown
    // property names without an error message, so a misspelt name would go unnoticed here.
    f->setProperty("Bedarf", r.Sollmenge);
    f->setProperty("TeileNr", r.ArtikelNr);
    f->setProperty("TeileID", r.TeileId);
    f->setProperty("AuftragNr", r.AuftragNr);
    f->setProperty("AufPos", r.AufPos);
    f->setProperty("Aufruf_Aus_Belegung", true);
    // Builds a title such as "Disposition Fertigung von Auftrag 4711-2 10,00 A100" from order,
    // position, target quantity and article.
    f->setCaption(QStringLiteral("Disposition Fertigung von Auftrag ") + QString::number(r.AuftragNr) + QLatin1Char('-')
                  + QString::number(r.AufPos) + QLatin1Char(' ') + belegungsZahl(r.Sollmenge) + QLatin1Char(' ')
                  + r.ArtikelNr);
    f->showModal();
    delete f;
}
