/*
 * Builds the window that lists customer order positions, once singly and once grouped by article,
 * and starts the chart, print and CSV export from the filled grids. A run begins with the button,
 * F5 or the start timer: _Auftraege_Filtern() releases the reading, Abfrage_Bilden() turns the
 * controls into SQL, and Geladen() adds totals and colours. The grouped list and the orders of one
 * article are read on demand through laden(). All three queries share the transaction IBTa, so
 * they are closed as soon as the grids hold the rows. Flags record whether the list was started,
 * was loaded and still matches the grouped page.
 */
#include "orders/uebersicht/foffkundauf2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "articles/daten/warengruppenliste.h"
#include "components/grid/dbgrid.h"
#include "components/grid/gridconfig.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "orders/daten/auftragsarten.h"
#include "orders/uebersicht/foffkundauf_auswertung.h"
#include "orders/daten/dataauftrag.h"
#include "orders/uebersicht/auftragseingang.h"
#include "core/data/datenzugriff.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/report/project.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
namespace au = auftragsuebersicht;

namespace {

// the width of a column of the position list until the user sets his own
constexpr int kSpaltenbreite = 100;

const QString kHilfe = QStringLiteral(
    "Die Auftragspositionen werden nach der Auftragsart eingefärbt. Mit \"Statistik\" werden die angezeigten "
    "Aufträge grafisch dargestellt; die Liste kann gedruckt und exportiert werden. Aufträge ohne Positionen werden "
    "nicht angezeigt.\r\nHinweis: Die Sortierung findet in der Ansicht 'Auftragspositionen nach Artikel gruppiert' "
    "keine Anwendung. Hier wird generell nach Artikelnummer und Einzelpreis gruppiert und sortiert.");
const QString kAbfragefehler = QStringLiteral("Fehler beim Ausführen der Abfrage (Aufträge ermitteln).");
const QString kKeineDaten = QStringLiteral("Keine Daten zum Drucken vorhanden.");
constexpr int kFilterZu = 21;

// German notation whatever the system's locale is: 1234.5 becomes "1.234,50". The totals use it
// for quantities as well as for money.
QString betrag(double w)
{
    return QLocale(QLocale::German).toString(w, 'f', 2);
}

// Qt makes the first entry added to an empty box the current one, so the first text in `eintraege`
// is also what the box shows at the start.
QComboBox* liste(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItems(eintraege);
    return c;
}

} // namespace

// The order of the steps matters. The filter panel and the results are built first, since the
// layouts, the button bar and the connections below reach into their widgets. The signals are
// connected last, so that setting up the controls here does not start a query.
TFOffKundAuf2::TFOffKundAuf2(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFOffKundAuf2"), QStringLiteral("Auftragsübersicht"));
    resize(1250, 780);
    IBTa->setObjectName(QStringLiteral("IBTa"));
    IBQAufpos->setObjectName(QStringLiteral("IBQAufpos"));
    qry_AufPos_ArtikelGruppiert = benannt(new mv::db::Query(this), "qry_AufPos_ArtikelGruppiert");
    // All queries of the window run in the one transaction of the list.
    qry_AufPos_ArtikelGruppiert->setTransaction(IBTa);
    qry_Detail = benannt(new mv::db::Query(this), "qry_Detail");
    qry_Detail->setTransaction(IBTa);
    fensterbau::anbinden({IBTa}, {IBQAufpos, qry_AufPos_ArtikelGruppiert, qry_Detail});
    dsAufpos->setObjectName(QStringLiteral("dsAufpos"));
    ds_ArtikelGruppiert = benannt(new mv::db::DataSource(this), "ds_ArtikelGruppiert");
    // The grouped grid gets its rows through this source while the query is open; laden() opens
    // and closes it in one go.
    ds_ArtikelGruppiert->setDataSet(qry_AufPos_ArtikelGruppiert);
    ds_Detail = benannt(new mv::db::DataSource(this), "ds_Detail");
    ds_Detail->setDataSet(qry_Detail);

    ip_Header->setObjectName(QStringLiteral("ip_Header"));
    ip_Header->SetTitle(QStringLiteral("Übersicht Kundenaufträge"));
    ip_Header->SetCaption(kHilfe);
    ip_Header->setMinimumHeight(60);

    ip_FilterContainer = benannt(new QWidget(pnl_Filter), "ip_FilterContainer");
    auto* fc = new TFliesszeile(ip_FilterContainer);
    fc->setContentsMargins(0, 0, 0, 0);
    aopgr_Filter = benannt(new QTabWidget(ip_FilterContainer), "aopgr_Filter");
    auto* seite1 = benannt(new QWidget(aopgr_Filter), "aop_Filter");
    auto* seite2 = benannt(new QWidget(aopgr_Filter), "aop_WeitereFilter");
    aopgr_Filter->addTab(seite1, QStringLiteral("Filter"));
    aopgr_Filter->addTab(seite2, QStringLiteral("Weitere\r\nFilter"));
    // Creates the fields on both pages. It needs the two page widgets as parents, but nothing of
    // the sort panel, which follows below.
    filterAufbauen(seite1, seite2);
    fc->addWidget(aopgr_Filter, 1);
    // sort list and actions
    auto* rechts = new QVBoxLayout;
    chbx_Schnellauswertung = benannt(new QCheckBox(QStringLiteral("Schnellauswertung"), ip_FilterContainer),
                                     "chbx_Schnellauswertung");
    rechts->addWidget(chbx_Schnellauswertung);
    auto* sortBox = benannt(new QWidget(ip_FilterContainer), "ip_Sortierung");
    auto* sb = new QGridLayout(sortBox);
    lvw_Sortierung = benannt(new QListWidget(sortBox), "lvw_Sortierung");
    lvw_Sortierung->setMaximumWidth(170);
    btn_MoveItemUp = mv::vcl::button(sortBox, QStringLiteral("btn_MoveItemUp"), QStringLiteral("▲"));
    btn_MoveItemDown = mv::vcl::button(sortBox, QStringLiteral("btn_MoveItemDown"), QStringLiteral("▼"));
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortBox), "rbn_SortAsc");
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortBox), "rbn_SortDesc");
    // Ascending is the start value; sortierungErmitteln() looks at the other button alone, so one
    // of the two has to be set from the beginning for the display to match.
    rbn_SortAsc->setChecked(true);
    sb->addWidget(new QLabel(QStringLiteral("Sortierung"), sortBox), 0, 0, 1, 2);
    sb->addWidget(lvw_Sortierung, 1, 0, 2, 1);
    sb->addWidget(btn_MoveItemUp, 1, 1);
    sb->addWidget(btn_MoveItemDown, 2, 1);
    sb->addWidget(rbn_SortAsc, 3, 0);
    sb->addWidget(rbn_SortDesc, 4, 0);
    rechts->addWidget(sortBox, 1);
    auto* aktionen = benannt(new QWidget(ip_FilterContainer), "ip_Aktionen");
    auto* ab = new QHBoxLayout(aktionen);
    BtFilterLoeschen = mv::vcl::button(aktionen, QStringLiteral("BtFilterLoeschen"), QStringLiteral("X"),
                                       QStringLiteral("Filterkriterien löschen"));
    BtStarten = mv::vcl::button(aktionen, QStringLiteral("BtStarten"), QStringLiteral("Aktualisieren"));
    btn_Close = mv::vcl::button(aktionen, QStringLiteral("btn_Close"), QStringLiteral("Ende"));
    ab->addWidget(BtFilterLoeschen);
    ab->addWidget(BtStarten);
    ab->addWidget(btn_Close);
    rechts->addWidget(aktionen);
    fc->addLayout(rechts);
    btn_OpenCloseFilter = mv::vcl::button(pnl_Filter, QStringLiteral("btn_OpenCloseFilter"), QStringLiteral("Filter"),
                                          QStringLiteral("Filter ausblenden"));
    Filterzeile_Neu()->addWidget(ip_FilterContainer);

    // Creates aopgr_Auftraege and the three grids, which the corner button and the user's layouts
    // need next.
    ergebnisAufbauen();
    // the toggle stays in view with the filters hidden: in the corner of the
    // orders' pages, not in a row of its own
    btn_OpenCloseFilter->setParent(aopgr_Auftraege);
    aopgr_Auftraege->setCornerWidget(btn_OpenCloseFilter, Qt::TopRightCorner);
    layoutsDesBenutzers();
    // the two lists on their pages take the place of the list
    Seitenbereich_Setzen(aopgr_Auftraege, true);
    lbl_Progress = benannt(new QLabel(ip_Fuss), "lbl_Progress");
    BitBtn_GrafischeAuswertung = mv::vcl::button(this, QStringLiteral("BitBtn_GrafischeAuswertung"),
                                                 QStringLiteral("Statistik"),
                                                 QStringLiteral("Grafische Darstellung des Auftragseingang"));
    BtDrucken = mv::vcl::button(this, QStringLiteral("BtDrucken"), QStringLiteral("Drucken"));
    btn_Export = mv::vcl::button(this, QStringLiteral("btn_Export"), QStringLiteral("CSV-Export"));
    BtEnde->setObjectName(QStringLiteral("BtEnde"));
    Knopfleiste()->insertWidget(0, lbl_Progress, 1);
    // The position of BtEnde is looked up anew for each button, so every one lands directly in
    // front of it and the row reads Statistik, Drucken, CSV-Export and then BtEnde.
    for (QPushButton* b : {BitBtn_GrafischeAuswertung, BtDrucken, btn_Export})
        Knopfleiste()->insertWidget(Knopfleiste()->indexOf(BtEnde), b);
    // the window's own print and export; the list is read by "Aktualisieren" above
    for (QAction* a : {Action_Drucken, Action_Exportieren, Action_GridExport, Action_Aktualisieren})
        Aktion_Anbieten(a, false);
    menueAufbauen();

    // One shot after half a second: _Schnellauswertung_Setzen() returns at once, and the query
    // starts later from the event loop.
    tmr_Schnellauswertung = benannt(new QTimer(this), "tmr_Schnellauswertung");
    tmr_Schnellauswertung->setInterval(500);
    tmr_Schnellauswertung->setSingleShot(true);
    connect(tmr_Schnellauswertung, &QTimer::timeout, this, [this] {
        tmr_Schnellauswertung->stop();
        _Auftraege_Filtern();
    });
    // clicked() comes from the user and not from setChecked(), so _Schnellauswertung_Setzen() can
    // set the box itself without being called a second time.
    connect(chbx_Schnellauswertung, &QCheckBox::clicked, this, [this](bool an) { _Schnellauswertung_Setzen(an); });
    connect(btn_OpenCloseFilter, &QPushButton::clicked, this, [this] { filterUmschalten(); });
    connect(btn_MoveItemUp, &QPushButton::clicked, this, [this] { sortierungVerschieben(-1); });
    connect(btn_MoveItemDown, &QPushButton::clicked, this, [this] { sortierungVerschieben(1); });
    connect(BtFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(BtStarten, &QPushButton::clicked, this, [this] { BtStartenClick(); });
    connect(btn_Close, &QPushButton::clicked, this, [this] { close(); });
    connect(btn_Export, &QPushButton::clicked, this, [this] { CSV_Export(); });
    connect(BitBtn_GrafischeAuswertung, &QPushButton::clicked, this, [this] { Statistik(); });
    connect(BtDrucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });
    // The grouped page is read when it is first opened after a run. The property "mv_geladen"
    // tells whether its rows belong to the current list: Geladen() sets it to false and a
    // successful grouped read to true. Before the first read it does not exist, which also counts
    // as false. With an empty position list nothing is read.
    connect(aopgr_Auftraege, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 1 && wowGridAuftrag->Count() > 0 && !qry_AufPos_ArtikelGruppiert->property("mv_geladen").toBool())
            _Auftraege_ArtikelGruppiert_Filtern();
    });
    // Lets the window see the keys before the focused field, so that F5 works in keyDown() from
    // within a filter.
    setKeyPreview(true);
}

TFOffKundAuf2::~TFOffKundAuf2() = default;

// each of the three grids keeps the logged-in user's own column layouts and
// starts with the user's layout 0
void TFOffKundAuf2::layoutsDesBenutzers()
{
    // Without a database there is nowhere to take layouts from, and the grids keep the columns set
    // while building.
    mv::db::Database* db = IBTa->defaultDatabase();
    if (!db)
        return;
    for (mv::comp::TwowDBGrid* g : {wowGridAuftrag, wowgrd_AufPos_ArtikelGruppiert, wowgrd_Artikel_AufPos_Detail}) {
        mv::comp::TwowDBGridConfig& c = g->Configuration();
        c.Enabled = true;
        c.SetDatabase(db);
        // Has to be compared before the next call, which overwrites the grid's user number.
        const bool geladen = c.UserNumber() != Aktuelle_Benutzernummer;
        c.SetUserNumber(Aktuelle_Benutzernummer);
        if (!geladen)
            g->LoadConfig(0);
    }
}

// Creates the controls of both filter pages first and places them afterwards, so a field can be
// moved in the grid without touching its creation. The lists from the database stay empty here;
// nachschlagenFuellen() fills them. The connections come at the end, when the controls they use
// exist.
void TFOffKundAuf2::filterAufbauen(QWidget* seite1, QWidget* seite2)
{
    auto* g = new QGridLayout(seite1);
    int spalte = 0;
    // `feld` puts a label into the column `spalte` and the control beside it. It captures `spalte`
    // by reference, so assigning a new value further down moves the fields that follow: with 4 the
    // label goes to column 4 and the control to column 5.
    auto feld = [&](QGridLayout* l, int zeile, const QString& text, QWidget* w) {
        l->addWidget(new QLabel(text, w->parentWidget()), zeile, spalte);
        l->addWidget(w, zeile, spalte + 1);
    };
    VonTermin = fensterbau::datumsfeld(seite1, "VonTermin");
    bisTermin = fensterbau::datumsfeld(seite1, "bisTermin");
    dtp_InternerTerminVon = fensterbau::datumsfeld(seite1, "dtp_InternerTerminVon");
    dtp_InternerTerminBis = fensterbau::datumsfeld(seite1, "dtp_InternerTerminBis");
    dtp_bestellt_von = fensterbau::datumsfeld(seite1, "dtp_bestellt_von");
    dtp_bestellt_bis = fensterbau::datumsfeld(seite1, "dtp_bestellt_bis");
    cbStatus = liste(seite1, "cbStatus", au::Statuseintraege());
    edAuftragNr = benannt(new QLineEdit(seite1), "edAuftragNr");
    edAuftragNr->setToolTip(QStringLiteral("Auftrag-Nr. eingeben"));
    // At most nine digits, so that the number always fits into an int; the empty text is allowed
    // as well and means that no number was entered.
    edAuftragNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edAuftragNr));
    LCBKundenfilter = benannt(new QComboBox(seite1), "LCBKundenfilter");
    // Editable, since the user may type a customer number or the start of a name; kundeZumText()
    // interprets the text. With NoInsert, pressing Enter does not add the typed text to the list
    // as an entry without a customer number.
    LCBKundenfilter->setEditable(true);
    LCBKundenfilter->setInsertPolicy(QComboBox::NoInsert);
    LKundennr = benannt(new QLabel(QStringLiteral("Suchname oder Kundennummer"), seite1), "LKundennr");
    trcb_warengruppe = benannt(new QComboBox(seite1), "trcb_warengruppe");
    btn_WarengruppeLoeschen = mv::vcl::button(seite1, QStringLiteral("btn_WarengruppeLoeschen"), QStringLiteral("X"),
                                              QStringLiteral("Warengruppe löschen"));
    edBestellNr = benannt(new QLineEdit(seite1), "edBestellNr");
    edBestellNr->setToolTip(QStringLiteral("Bestell-Nr. eingeben, \r\n% = Platzhalter"));
    // Filter() takes the chosen text as it stands, sign included, so a changed entry here must be
    // one that the query building understands.
    cbBestellwert = liste(seite1, "cbBestellwert",
                          {QString(), QStringLiteral(">1000"), QStringLiteral(">5000"), QStringLiteral(">10000"),
                           QStringLiteral("=0")});
    chbx_GruppierungEinzelpreis = benannt(
        new QCheckBox(QStringLiteral("Gruppierung nach Artikel:\r\nDifferenzierung nach Einzelpreis"), seite1),
        "chbx_GruppierungEinzelpreis");
    // Set at the start, so the first grouped list tells unit prices apart and shows their column.
    chbx_GruppierungEinzelpreis->setChecked(true);
    cle_AuftragArt = benannt(new QListWidget(seite1), "cle_AuftragArt");
    // The row of an entry serves as the number of its kind: Filter() collects rows, and
    // lagerdeckungHinweis() looks up a row by au::Art_Lagerauftraege. The order of
    // au::Auftragsarten() must therefore stay in step with those constants, and the list must not
    // be sorted.
    for (const QString& a : au::Auftragsarten()) {
        auto* e = new QListWidgetItem(a, cle_AuftragArt);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        // An item shows its box once it has a check state. The signal for changed items is
        // connected further down, so these assignments do not reach artGeklickt().
        e->setCheckState(Qt::Unchecked);
    }
    wwCBox_Lagerdeckung = benannt(new QCheckBox(QStringLiteral("Nur Aufträge, die durch Lageraufträge gedeckt werden"),
                                                seite1),
                                  "wwCBox_Lagerdeckung");
    // Few rows close together, so that the filters and the orders fit a
    // small screen together: each period's "von" and "bis" in one row, the
    // order numbers and the grouping under the periods, the customer and the
    // goods group beside them, the order kinds on the right.
    const auto dicht = [](QGridLayout* l) {
        l->setContentsMargins(4, 4, 4, 4);
        l->setVerticalSpacing(2);
    };
    dicht(g);
    const auto zeitraum = [&](int zeile, const QString& text, QDateEdit* von, QDateEdit* bis) {
        g->addWidget(new QLabel(text, seite1), zeile, 0);
        g->addWidget(von, zeile, 1);
        g->addWidget(new QLabel(QStringLiteral("bis"), seite1), zeile, 2);
        g->addWidget(bis, zeile, 3);
    };
    zeitraum(0, QStringLiteral("Termin von"), VonTermin, bisTermin);
    zeitraum(1, QStringLiteral("Interner\r\nTermin von"), dtp_InternerTerminVon, dtp_InternerTerminBis);
    zeitraum(2, QStringLiteral("Bestellt von"), dtp_bestellt_von, dtp_bestellt_bis);
    g->addWidget(new QLabel(QStringLiteral("Bestellnummer%"), seite1), 3, 0);
    g->addWidget(edBestellNr, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Bestellwert"), seite1), 4, 0);
    g->addWidget(cbBestellwert, 4, 1, 1, 3);
    g->addWidget(chbx_GruppierungEinzelpreis, 5, 0, 1, 4);
    // From here on `feld` writes into the columns to the right of the periods.
    spalte = 4;
    feld(g, 0, QStringLiteral("Status"), cbStatus);
    feld(g, 1, QStringLiteral("Auftrag-Nr."), edAuftragNr);
    feld(g, 2, QStringLiteral("Kunde"), LCBKundenfilter);
    g->addWidget(LKundennr, 3, 5);
    feld(g, 4, QStringLiteral("Waren-\r\ngruppe"), trcb_warengruppe);
    // "X" as wide as its sign
    btn_WarengruppeLoeschen->setFixedWidth(btn_WarengruppeLoeschen->fontMetrics().horizontalAdvance(QStringLiteral("X")) + 24);
    g->addWidget(btn_WarengruppeLoeschen, 4, 6);
    g->addWidget(wwCBox_Lagerdeckung, 5, 4, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Auftragsart"), seite1), 0, 7);
    g->addWidget(cle_AuftragArt, 1, 7, 4, 1);
    // narrow enough for the sort panel beside the pages
    cle_AuftragArt->setMaximumWidth(140);

    auto* w = new QGridLayout(seite2);
    dicht(w);
    spalte = 0;
    lcMeldebestand = liste(seite2, "lcMeldebestand", {QString(), QStringLiteral(">0"), QStringLiteral("=0"),
                                                      QStringLiteral("erreicht")});
    cbLagerbestand = liste(seite2, "cbLagerbestand",
                           {QString(), QStringLiteral(">0"), QStringLiteral("=0"), QStringLiteral("<0")});
    edArtikelNr = benannt(new QLineEdit(seite2), "edArtikelNr");
    edArtikelNr->setToolTip(QStringLiteral("Artikelnummer,\r\n% = Platzhalter"));
    edBezeichnung = benannt(new QLineEdit(seite2), "edBezeichnung");
    cbxUser = benannt(new QComboBox(seite2), "cbxUser");
    cbZustaendig = benannt(new QComboBox(seite2), "cbZustaendig");
    lcZustaendig_Fertigung = benannt(new QComboBox(seite2), "lcZustaendig_Fertigung");
    lcVertreter = benannt(new QComboBox(seite2), "lcVertreter");
    cbPlanverzug = liste(seite2, "cbPlanverzug",
                         {QString(), QStringLiteral("Plantermine mit Verzug"), QStringLiteral("Plantermine mit Puffer"),
                          QStringLiteral("Plantermin = Kundentermin"), QStringLiteral("Noch kein Plantermin")});
    wwDBLpCLandtyp = benannt(new QComboBox(seite2), "wwDBLpCLandtyp");
    AOcbLandtyp = benannt(new QCheckBox(QStringLiteral("Ohne Landtyp"), seite2), "AOcbLandtyp");
    cbTyp = benannt(new QComboBox(seite2), "cbTyp");
    // The entries carry numbers as data and Filter() reads those, so the texts may be reworded
    // freely. The blank entry has 0.
    cbTyp->addItem(QString(), 0);
    // The texts are narrow literals with umlauts and are therefore converted from UTF-8.
    for (const auto& [text, wert] : {std::pair{"Sperre", 10}, {"Storno", 11}, {"Geprüft", 20}, {"Nicht geprüft", 21}})
        cbTyp->addItem(QString::fromUtf8(text), wert);
    cbDisponiert = benannt(new QComboBox(seite2), "cbDisponiert");
    // The data goes into the filter, not the text: "ja" gives "J" and "nein" gives "N". The blank
    // entry and "egal" carry the same data and so lead to the same query.
    for (const auto& [text, wert] : {std::pair{"", ""}, {"ja", "J"}, {"nein", "N"}, {"egal", ""}})
        cbDisponiert->addItem(QString::fromUtf8(text), QString::fromUtf8(wert));
    feld(w, 0, QStringLiteral("Meldebestand"), lcMeldebestand);
    feld(w, 1, QStringLiteral("Lagerbestand"), cbLagerbestand);
    feld(w, 2, QStringLiteral("Artikelnummer%"), edArtikelNr);
    feld(w, 3, QStringLiteral("Bezeichnung%"), edBezeichnung);
    feld(w, 4, QStringLiteral("Typ"), cbTyp);
    feld(w, 5, QStringLiteral("Disponiert"), cbDisponiert);
    // The second half of this page: labels in column 2, controls in column 3.
    spalte = 2;
    feld(w, 0, QStringLiteral("Anwender"), cbxUser);
    feld(w, 1, QStringLiteral("Zuständig"), cbZustaendig);
    feld(w, 2, QStringLiteral("Zuständig\r\nFertigung"), lcZustaendig_Fertigung);
    feld(w, 3, QStringLiteral("Vertreter"), lcVertreter);
    feld(w, 4, QStringLiteral("Planung"), cbPlanverzug);
    feld(w, 5, QStringLiteral("Landtyp"), wwDBLpCLandtyp);
    w->addWidget(AOcbLandtyp, 5, 4);

    // Also fires when the program changes a tick. m_artenSperre holds such changes back, so that
    // artGeklickt() runs for the user's own click.
    connect(cle_AuftragArt, &QListWidget::itemChanged, this, [this](QListWidgetItem* e) {
        if (!m_artenSperre)
            artGeklickt(cle_AuftragArt->row(e));
    });
    // Connected to clicked(), so resetting the box in Filter_Loeschen() does not bring up the
    // hint.
    connect(wwCBox_Lagerdeckung, &QCheckBox::clicked, this, [this] { lagerdeckungHinweis(); });
    // The text follows the state, because the box stands for two opposite choices: ticked it reads
    // "Nur Landtyp", otherwise "Ohne Landtyp".
    connect(AOcbLandtyp, &QCheckBox::toggled, this, [this](bool an) {
        AOcbLandtyp->setText(an ? QStringLiteral("Nur Landtyp") : QStringLiteral("Ohne Landtyp"));
    });
    // Row 0 is the blank entry that nachschlagenFuellen() adds before the groups.
    connect(btn_WarengruppeLoeschen, &QPushButton::clicked, this, [this] { trcb_warengruppe->setCurrentIndex(0); });
    // activated() reports a choice made by the user, so clearing the filters leaves the sort ticks
    // alone.
    connect(cbPlanverzug, &QComboBox::activated, this, [this](int i) {
        // delay and buffer are best read by the production grade
        if (i != 1 && i != 2)
            return;
        for (int z = 0; z < lvw_Sortierung->count(); ++z)
            lvw_Sortierung->item(z)->setCheckState(z == 5 ? Qt::Checked : Qt::Unchecked);
    });
    // Runs on typing as well as on choosing, so the label shows at once which customer the text
    // stands for. The town comes from the entry's second data field, filled in
    // nachschlagenFuellen(). With a text that fits no customer the label is emptied.
    connect(LCBKundenfilter, &QComboBox::currentTextChanged, this, [this] {
        const int nr = kundeZumText();
        QString ort;
        if (nr > 0)
            ort = LCBKundenfilter->itemData(LCBKundenfilter->findData(nr), Qt::UserRole + 1).toString();
        LKundennr->setText(nr > 0 ? QStringLiteral("%1 (%2)").arg(nr).arg(ort) : QString());
    });
}

// Builds the two result pages. The first takes over the grid of the base window, the second gets
// two grids of its own: the grouped positions and the orders of the article highlighted there. The
// handlers for row changes and double clicks are set at the end, when all three grids exist.
void TFOffKundAuf2::ergebnisAufbauen()
{
    aopgr_Auftraege = benannt(new QTabWidget(this), "aopgr_Auftraege");
    aop_AufPos = benannt(new QWidget(aopgr_Auftraege), "aop_AufPos");
    aop_AufPos_ArtikelGruppiert = benannt(new QWidget(aopgr_Auftraege), "aop_AufPos_ArtikelGruppiert");
    aopgr_Auftraege->addTab(aop_AufPos, QStringLiteral("Auftragspositionen"));
    aopgr_Auftraege->addTab(aop_AufPos_ArtikelGruppiert, QStringLiteral("Auftragspositionen nach Artikel gruppiert"));

    auto* v1 = new QVBoxLayout(aop_AufPos);
    v1->setContentsMargins(4, 4, 4, 4);
    ip_Auftraege = fensterbau::kopf(aop_AufPos, QStringLiteral("Auftragspositionen"), QString(), 24, "ip_Auftraege");
    v1->addWidget(ip_Auftraege);
    // the list's grid on the first page
    for (QObject* o : layout()->children())
        if (auto* l = qobject_cast<QBoxLayout*>(o))
            l->removeWidget(wowGridAuftrag);
    // The loop above has taken the grid out of the base window's layouts. It gets its new parent
    // here and is placed in the page's layout once the columns are set.
    wowGridAuftrag->setParent(aop_AufPos);
    wowGridAuftrag->setObjectName(QStringLiteral("wowGridAuftrag"));
    // one row at a time, as the branches of its menu read it
    wowGridAuftrag->MultiSelect = false;
    // Removes the general double-click handler; OnDataDblClick below decides by the column that
    // was hit.
    wowGridAuftrag->OnDblClick = nullptr;
    // The type is spelled out because a range-based loop cannot deduce one from nested braces. The
    // first part of a pair is the field name of the query, the second the column title.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
         {"AUFTRAGTYP", QStringLiteral("Typ")},
         {"AUFTRAGNR", QStringLiteral("Nummer *")},
         {"AUFPOS", QStringLiteral("Position")},
         {"AUFBESTDAT", QStringLiteral("bestätigt")},
         {"BESTDATUM", QStringLiteral("erfasst")},
         {"BESTELLNR", QStringLiteral("BestellNr")},
         {"KUNDENNR", QStringLiteral("Nummer *")},
         {"SUCHNAME", QStringLiteral("Name")},
         {"BMENGE", QStringLiteral("Bestellmenge")},
         {"LIEFMENGE", QStringLiteral("Liefermenge")},
         {"ODSUMME_BESTAND", QStringLiteral("Lager-~bestand")},
         {"ZUTEILUNGSMENGE", QStringLiteral("Lieferbare~Menge")},
         {"ARTIKELNR", QStringLiteral("Nummer")},
         {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
         {"INTERNERTERMIN", QStringLiteral("Intern")},
         {"TERMIN", QStringLiteral("Kunde")},
         {"PLANTERMIN", QStringLiteral("Termin")},
         {"PLANDIFFTAGETERMIN", QStringLiteral("Diff")},
         {"DISPONIERT", QStringLiteral("Disponiert")},
         {"BEMERKUNG", QStringLiteral("Bemerkung")},
         {"EINZELPREIS", QStringLiteral("Einzelpreis")},
         {"SUMME", QStringLiteral("Offen")},
         {"BESTELLWERT", QStringLiteral("Bestellung")},
         {"BEARBEITER", QStringLiteral("Bearbeiter")},
         {"ZUSTAENDIG", QStringLiteral("AV")},
         {"NAME_2", QStringLiteral("Fertigung")},
         {"FERTAUF_BEST", QStringLiteral("Fert.-Auf.~Best. *")},
         {"TYP", QStringLiteral("Status")},
         {"PRODUKTIONSBEMERKUNG", QStringLiteral("Produktions-~info *")},
         {"ERFUELLUNGSGRAD", QStringLiteral("Erfüllungs-~grad %")},
         {"BERGESAMTKOSTPROZ", QStringLiteral("Kosten %")},
         {"RDECKUNGSMENGE", QStringLiteral("Gesamt")},
         {"RDECKUNG_MIT_LAGER", QStringLiteral("aus Lager")},
         {"RDECKUNG_MIT_LAGERAUFTRAG", QStringLiteral("aus Aufträge")},
         {"RFERTIGUNGSGRAD", QStringLiteral("Fertigungs-~grad")},
         {"RSTATUS_STUECKLISTE", QStringLiteral("fertigbar")}})
        // the grid's standard width: the user's layout sets his own
        Spalte(QLatin1String(feld), titel, 1)->SetWidth(kSpaltenbreite);
    // These columns stay in the grid without being shown. NUMMER must not be removed: Drucken()
    // names it as the key of the rows to print.
    for (const char* feld : {"RAKZ", "RDECKUNG_STATUS", "NUMMER"})
        Spalte(QLatin1String(feld), QString(), 1)->SetVisible(false);
    v1->addWidget(wowGridAuftrag, 1);
    auto* summen = new QHBoxLayout;
    // Adds a caption and a value label to the row and returns the value label, which the caller
    // keeps in a member. It starts with "---", the same text that stands there after a run without
    // rows.
    auto summe = [&](QWidget* eltern, QHBoxLayout* l, const char* name, const QString& text) {
        l->addWidget(new QLabel(text, eltern));
        auto* lbl = benannt(new QLabel(QStringLiteral("---"), eltern), name);
        l->addWidget(lbl);
        return lbl;
    };
    lbl_Anzahl = summe(aop_AufPos, summen, "lbl_Anzahl", QStringLiteral("Anzahl Auf.Pos."));
    lbl_Bestellmenge = summe(aop_AufPos, summen, "lbl_Bestellmenge", QStringLiteral("Bestellmenge"));
    lbl_Liefermenge = summe(aop_AufPos, summen, "lbl_Liefermenge", QStringLiteral("Gelieferte Menge"));
    lbl_Bestellwert = summe(aop_AufPos, summen, "lbl_Bestellwert", QStringLiteral("Summe Bestellwert"));
    lbl_OffenerWert = summe(aop_AufPos, summen, "lbl_OffenerWert", QStringLiteral("Offener Wert"));
    summen->addStretch(1);
    v1->addLayout(summen);

    // the grouped positions on the left, the orders of the highlighted
    // article beside them: opening those keeps the page's height
    auto* seiten2 = new QHBoxLayout(aop_AufPos_ArtikelGruppiert);
    seiten2->setContentsMargins(4, 4, 4, 4);
    auto* v2 = new QVBoxLayout;
    auto* rechts2 = new QVBoxLayout;
    // The grouped list takes two thirds of the width, the article's orders one third.
    seiten2->addLayout(v2, 2);
    seiten2->addLayout(rechts2, 1);
    wowgrd_AufPos_ArtikelGruppiert = fensterbau::gitter(
        aop_AufPos_ArtikelGruppiert, "wowgrd_AufPos_ArtikelGruppiert", ds_ArtikelGruppiert,
        {{"ARTIKELNR", QStringLiteral("Nummer")},
         {"ARTIKELBEZ", QStringLiteral("Bezeichnung")},
         {"ANZAHL_AUFPOS", QStringLiteral("Anzahl~Auftrags-~positionen")},
         {"EINZELPREIS", QStringLiteral("Einzelpreis in~Auftrags-~positionen")},
         {"SUMME_BESTELLMENGE", QStringLiteral("Summe~Bestellmenge~aus Aufträgen")},
         {"SUMME_BESTELLWERT", QStringLiteral("Summe~Bestellwert~aus Aufträgen")},
         {"FERTIGUNGSKOSTEN_ARTIKEL", QStringLiteral("Fertigungskosten~Artikel~(pro Einheit)")},
         {"MATERIALKOSTEN_ARTIKEL", QStringLiteral("Materialkosten~Artikel~(pro Einheit)")},
         {"HERSTELLKOSTEN_ARTIKEL", QStringLiteral("Herstellkosten~Artikel~(pro Einheit)")},
         {"HERSTELLKOSTEN_GESAMT", QStringLiteral("Summe~Herstellkosten")},
         {"DIFFERENZ", QStringLiteral("Differenz~(Summe Bestellwert -~Summe Herstellkosten)")}});
    v2->addWidget(wowgrd_AufPos_ArtikelGruppiert, 2);
    auto* gsummen = new QHBoxLayout;
    lbl_GrAnzahl = summe(aop_AufPos_ArtikelGruppiert, gsummen, "lbl_GrAnzahl", QStringLiteral("Anzahl Positionen"));
    lbl_GrBestellmenge = summe(aop_AufPos_ArtikelGruppiert, gsummen, "lbl_GrBestellmenge", QStringLiteral("Bestellmenge"));
    lbl_GrBestellwert = summe(aop_AufPos_ArtikelGruppiert, gsummen, "lbl_GrBestellwert",
                              QStringLiteral("Summe Bestellwert"));
    gsummen->addStretch(1);
    v2->addLayout(gsummen);
    ip_Artikel_AufPos_Detail_Container = fensterbau::kopf(aop_AufPos_ArtikelGruppiert, QStringLiteral("Aufträge zu Artikel"),
                                                          QString(), 24, "ip_Artikel_AufPos_Detail_Container");
    rechts2->addWidget(ip_Artikel_AufPos_Detail_Container);
    chbx_Detail = benannt(new QCheckBox(QStringLiteral("Aufträge zu Artikel anzeigen"), aop_AufPos_ArtikelGruppiert),
                          "chbx_Detail");
    rechts2->addWidget(chbx_Detail);
    wowgrd_Artikel_AufPos_Detail = fensterbau::gitter(aop_AufPos_ArtikelGruppiert, "wowgrd_Artikel_AufPos_Detail", ds_Detail,
                                                      {{"AUFTRAGNR", QStringLiteral("Nummer *")},
                                                       {"AUFTRAGPOS", QStringLiteral("Position")},
                                                       {"BESTELLDATUM", QStringLiteral("Bestelldatum")},
                                                       {"BESTELLMENGE", QStringLiteral("Bestell-~menge")},
                                                       {"EINZELPREIS", QStringLiteral("Einzelpreis")},
                                                       {"TERMIN", QStringLiteral("Termin")}});
    // Matches the unticked box above; ticking it shows the grid.
    wowgrd_Artikel_AufPos_Detail->setVisible(false);
    rechts2->addWidget(wowgrd_Artikel_AufPos_Detail, 1);
    rechts2->addStretch(0);
    // Reads the orders of the current row when the box is ticked. When it is unticked, the same
    // call clears the grid and puts back the plain title, since _Artikel_Auftraege_Anzeigen()
    // checks the box itself.
    connect(chbx_Detail, &QCheckBox::toggled, this, [this](bool offen) {
        wowgrd_Artikel_AufPos_Detail->setVisible(offen);
        _Artikel_Auftraege_Anzeigen(wowgrd_AufPos_ArtikelGruppiert->Count() > 0
                                        ? wowgrd_AufPos_ArtikelGruppiert->GetAsString(QStringLiteral("ARTIKELNR"))
                                        : QString());
    });
    // Moving to another row reads that article's orders anew. While the box is unticked, the call
    // ends after clearing, without a query.
    wowgrd_AufPos_ArtikelGruppiert->OnChange = [this](mv::comp::TwowCustomDBGrid& g) {
        if (g.Count() > 0)
            _Artikel_Auftraege_Anzeigen(g.GetAsString(QStringLiteral("ARTIKELNR")));
    };
    // One handler for all three grids: the column decides whether the order, the customer or the
    // article opens, and other columns do nothing. The value comes from the grid passed in, so the
    // handler works for a grid that has just some of these columns.
    auto oeffnen = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() == 0)
            return;
        if (spalte == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen_Text(g.GetAsString(QStringLiteral("AUFTRAGNR")));
        else if (spalte == QLatin1String("KUNDENNR"))
            _Kunde_Oeffnen_Mit_Owner(this, g.GetAsString(QStringLiteral("KUNDENNR")));
        else if (spalte == QLatin1String("ARTIKELNR"))
            _Artikel_Oeffnen(g.GetAsString(QStringLiteral("ARTIKELNR")), -1, -1);
    };
    wowGridAuftrag->OnDataDblClick = oeffnen;
    wowGridAuftrag->OnTitleClick = oeffnen;
    wowgrd_AufPos_ArtikelGruppiert->OnDataDblClick = oeffnen;
    wowgrd_AufPos_ArtikelGruppiert->OnTitleClick = oeffnen;
    wowgrd_Artikel_AufPos_Detail->OnDataDblClick = oeffnen;
    wowgrd_Artikel_AufPos_Detail->OnTitleClick = oeffnen;
}

// Creates the context menus of the two lists. The branches read the current row at the moment they
// are chosen, not when the menu is built, so the actions need no update when the list is loaded
// again.
void TFOffKundAuf2::menueAufbauen()
{
    popupAuftraege = benannt(new QMenu(this), "popupAuftraege");
    QMenu* verzweigung = popupAuftraege->addMenu(QStringLiteral("Verzweigung ..."));
    // Wraps an action so that it does nothing on an empty list, where there would be no current
    // row to read. `f` is captured by value because the returned function outlives this call.
    auto mitZeilen = [this](auto f) {
        return [this, f] {
            if (wowGridAuftrag->Count() > 0)
                f();
        };
    };
    verzweigung->addAction(QStringLiteral("zum Artikel"), this, mitZeilen([this] {
        _Artikel_Oeffnen(wowGridAuftrag->GetAsString(QStringLiteral("ARTIKELNR")), -1, -1);
    }));
    verzweigung->addAction(QStringLiteral("zum Auftrag"), this, mitZeilen([this] {
        _Auftrag_Oeffnen_Text(wowGridAuftrag->GetAsString(QStringLiteral("AUFTRAGNR")));
    }));
    // The fourth argument is true when the row's DISPONIERT holds "J".
    verzweigung->addAction(QStringLiteral("zur Disposition"), this, mitZeilen([this] {
        _Disposition_Oeffnen(zeileAuftrag(), zeilePosition(), -1,
                             wowGridAuftrag->GetAsString(QStringLiteral("DISPONIERT")) == QLatin1String("J"), true);
    }));
    QAction* beleg = verzweigung->addAction(QStringLiteral("zum Beleg"), this, mitZeilen([this] {
        // The first letter names the kind of document and the rest is its number: "F123" opens the
        // stock order 123, "B45" the purchase order 45. The rest has to consist of digits, as
        // toInt() gives 0 otherwise. Other letters open nothing.
        const QString b = wowGridAuftrag->GetAsString(QStringLiteral("FERTAUF_BEST")).trimmed();
        if (b.startsWith(QLatin1Char('F')))
            _Lagerauftrag_Oeffnen(b.mid(1).toInt());
        else if (b.startsWith(QLatin1Char('B')))
            _Bestellung_Oeffnen(b.mid(1).toInt());
    }));
    // The name makes the action findable, as its text changes with the row.
    beleg->setObjectName(QStringLiteral("mi_Beleg"));
    verzweigung->addAction(QStringLiteral("zum Kunden"), this, mitZeilen([this] {
        _Kunde_Oeffnen_Mit_Owner(this, wowGridAuftrag->GetAsString(QStringLiteral("KUNDENNR")));
    }));
    verzweigung->addAction(QStringLiteral("zu Reservierungen des Auftrags"), this, mitZeilen([this] {
        _Reservierungen_Oeffnen(QStringLiteral("Auftrag"), -1, -1, QString(), zeileAuftrag(), zeilePosition());
    }));
    verzweigung->addAction(QStringLiteral("zu Reservierungen des Artikels"), this, mitZeilen([this] {
        _Reservierungen_Oeffnen(QStringLiteral("Termin"), 1, 1, wowGridAuftrag->GetAsString(QStringLiteral("ARTIKELNR")),
                                0, 0);
    }));
    verzweigung->addAction(QStringLiteral("zu laufenden Aufträgen des Artikels"), this, mitZeilen([this] {
        _Kundenauftraege_In_Fertigung_Oeffnen(wowGridAuftrag->GetAsString(QStringLiteral("ARTIKELNR")));
    }));
    verzweigung->addAction(QStringLiteral("zum Teilestatus"), this,
                           mitZeilen([this] { _Auftrag_Teilestatus_Oeffnen(zeileAuftrag(), zeilePosition()); }));
    // Number and position are read before the question is put, so the row named in the dialog is
    // the one that is changed, even if the current row were to move meanwhile.
    popupAuftraege->addAction(QStringLiteral("Auftragsposition auf erledigt setzen"), this, mitZeilen([this] {
        const int nr = zeileAuftrag();
        const int pos = zeilePosition();
        // The operands are checked from left to right: without a "yes" nothing more happens, and
        // the data module is used only if it exists.
        if (mv::vcl::messageDlg(QStringLiteral("Soll die markierte Auftragsposition (%1-%2) auf erledigt gesetzt werden\r"
                                               "(Hierbei wird die Bestellmenge der Liefermenge angeglichen)?")
                                    .arg(nr)
                                    .arg(pos),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
                == mv::vcl::mrYes
            && _dataAuftrag)
            _Ergebnis_Zeigen(_dataAuftrag->_Auftrag_Pos_Setze_Erledigt(nr, pos),
                             QStringLiteral("T_dataAuftrag._Auftrag_Pos_Setze_Erledigt()"));
    }));
    popupAuftraege->addAction(QStringLiteral("CSV-Export"), this, [this] { CSV_Export(); });
    // Runs before the menu opens and fits the document entry to the current row: "F" names a
    // production order, "B" a purchase order. If the field or the list is empty, the entry is
    // hidden.
    connect(popupAuftraege, &QMenu::aboutToShow, this, [this, beleg] {
        const QString b = wowGridAuftrag->Count() > 0 ? wowGridAuftrag->GetAsString(QStringLiteral("FERTAUF_BEST")).trimmed()
                                                      : QString();
        beleg->setText(b.startsWith(QLatin1Char('F'))   ? QStringLiteral("zum Fertigungsauftrag")
                       : b.startsWith(QLatin1Char('B')) ? QStringLiteral("zur Bestellung")
                                                        : QStringLiteral("zum Beleg"));
        beleg->setVisible(!b.isEmpty());
        beleg->setEnabled(!b.isEmpty());
    });
    wowGridAuftrag->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point refers to the grid and is converted to screen coordinates, which popup() expects.
    connect(wowGridAuftrag, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popupAuftraege->popup(wowGridAuftrag->mapToGlobal(p)); });
    // The grouped list gets a menu of its own with nothing but the export, since the branches
    // above read the position list.
    ppm_Auftraege2 = benannt(new QMenu(this), "ppm_Auftraege2");
    ppm_Auftraege2->addAction(QStringLiteral("CSV-Export"), this, [this] { CSV_Export(); });
    wowgrd_AufPos_ArtikelGruppiert->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wowgrd_AufPos_ArtikelGruppiert, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        ppm_Auftraege2->popup(wowgrd_AufPos_ArtikelGruppiert->mapToGlobal(p));
    });
}

// The order number of the current row in the position list. Callers make sure first that there are
// rows, as the menu actions do through mitZeilen(); the same goes for zeilePosition().
int TFOffKundAuf2::zeileAuftrag() const
{
    return wowGridAuftrag->GetAsInteger(QStringLiteral("AUFTRAGNR"));
}

int TFOffKundAuf2::zeilePosition() const
{
    return wowGridAuftrag->GetAsInteger(QStringLiteral("AUFPOS"));
}

void TFOffKundAuf2::FormCreate()
{
    // The base part runs first, so that whatever it does with the filter panel, the panel is
    // visible in the end.
    TFListenfenster::FormCreate();
    // the filters are the window's own controls
    pnl_Filter->show();
}

// Opens the window on the first page of the filters and of the results. The two filling functions
// return at once if their lists have entries, so showing the window again keeps the user's choices
// and sort order.
void TFOffKundAuf2::doShow()
{
    TFListenfenster::doShow();
    aopgr_Auftraege->setCurrentIndex(0);
    aopgr_Filter->setCurrentIndex(0);
    nachschlagenFuellen();
    sortierungFuellen();
}

// Fills the selection boxes of both filter pages from the database. The customer box serves as the
// mark that this has been done: it gets its blank entry before any other box is touched. Besides
// doShow(), _Kunde_Vorbelegen() calls this too, so a customer can be preset before the window is
// shown.
void TFOffKundAuf2::nachschlagenFuellen()
{
    if (!_dataGlobal)
        return;
    const bool leer = LCBKundenfilter->count() == 0;
    if (!leer)
        return;
    try {
        // One transaction covers all lists and is committed after the last of them.
        TransaktionsWaechter ta(IBTa, TransaktionsBeginn::Neu);
        // Runs one statement and hands every row to `zeile`. The query lives for that one call, so
        // the lists do not share any query state.
        auto lesen = [this](const QString& sql, const std::function<void(mv::db::Query&)>& zeile) {
            mv::db::Query q(this);
            q.setTransaction(IBTa);
            q.setSql(sql);
            for (q.open(); !q.eof(); q.next())
                zeile(q);
            q.close();
        };
        // The blank entry stands at index 0 in the boxes filled here and means no restriction;
        // Filter() and Filter_Loeschen() count on that position.
        LCBKundenfilter->addItem(QString(), 0);
        lesen(QStringLiteral("select SUCHNAME, KUNDENNR, PLZ_ORT from KUNDEN where KUNDENNR <> '0' order by SUCHNAME"),
              [this](mv::db::Query& q) {
                  // The customer number is a text in the table. It is stored as an int because
                  // kundeZumText() looks it up as one; a number that is not numeric or not above 0
                  // is left out of the list.
                  const int nr = q.field(1).asString().trimmed().toInt();
                  if (nr <= 0)
                      return;
                  LCBKundenfilter->addItem(q.field(0).asString(), nr);
                  // The town goes into a second data field of the entry just added, beside the
                  // number, for the label under the box.
                  LCBKundenfilter->setItemData(LCBKundenfilter->count() - 1, q.field(2).asString(), Qt::UserRole + 1);
              });
        LCBKundenfilter->setCurrentIndex(0);
        for (QComboBox* c : {cbxUser, cbZustaendig, lcZustaendig_Fertigung})
            c->addItem(QString(), 0);
        // Three boxes offer the same users, so the table is read once and every row is added to
        // all three.
        lesen(QStringLiteral("select ud.NUMMER, ud.NAME from USERDATEN ud where (trim(ud.NAME) <> '') and (ud.NAME is "
                             "not null) order by ud.NAME"),
              [this](mv::db::Query& q) {
                  const QString name = q.field(1).asString();
                  cbxUser->addItem(name, q.field(0).asInteger());
                  cbZustaendig->addItem(name, q.field(0).asInteger());
                  lcZustaendig_Fertigung->addItem(name, q.field(0).asInteger());
              });
        lcVertreter->addItem(QString(), 0);
        lesen(QStringLiteral("Select Nummer, Nachname, Vorname from Vertreter order by Nachname, Vorname"),
              [this](mv::db::Query& q) {
                  // Shown as "surname, first name"; without a first name the comma is left out
                  // too.
                  const QString vor = q.field(2).asString().trimmed();
                  lcVertreter->addItem(vor.isEmpty() ? q.field(1).asString() : q.field(1).asString() + QStringLiteral(", ") + vor,
                                       q.field(0).asInteger());
              });
        wwDBLpCLandtyp->addItem(QString(), 0);
        lesen(QStringLiteral("select KENNZEICHEN, NUMMER, TYP from LANDTYP"),
              [this](mv::db::Query& q) { wwDBLpCLandtyp->addItem(q.field(2).asString(), q.field(1).asInteger()); });
        // -1 and not 0, since Filter() accepts group numbers from 0 upwards.
        trcb_warengruppe->addItem(QString(), -1);
        _Warengruppen_Liste_Fuellen(IBTa, trcb_warengruppe);
        ta.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFOffKundAuf2.FormShow()"),
                                    QStringLiteral("Problem beim Öffnen der Nachschlagelisten."),
                                    QString::fromUtf8(e.what()), &e);
    }
}

// Fills the sort list once. Later calls change nothing, so the order and the ticks set by the user
// survive. The SQL expression travels with the entry as hidden data, while the visible text is
// just its label.
void TFOffKundAuf2::sortierungFuellen()
{
    if (lvw_Sortierung->count() > 0)
        return;
    for (const au::Sortiereintrag& s : au::Sortierung_Liste()) {
        auto* e = new QListWidgetItem(s.Text, lvw_Sortierung);
        e->setData(Qt::UserRole, s.Ausdruck);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        e->setCheckState(s.Gewaehlt ? Qt::Checked : Qt::Unchecked);
    }
}

// Moves the current entry one place up (-1) or down (1). Nothing happens without a current entry,
// where the row is -1, or at either end of the list: row 0 with -1 would give -1.
void TFOffKundAuf2::sortierungVerschieben(int richtung)
{
    const int z = lvw_Sortierung->currentRow();
    const int ziel = z + richtung;
    if (z < 0 || ziel < 0 || ziel >= lvw_Sortierung->count())
        return;
    // takeItem() hands the entry over and insertItem() gives it back to the list, so its tick and
    // its expression move along. The target row is right in both directions: taking out row 2
    // moves row 3 up to 2, and inserting at 3 puts the entry behind it.
    QListWidgetItem* e = lvw_Sortierung->takeItem(z);
    lvw_Sortierung->insertItem(ziel, e);
    // The moved entry stays current, so that repeated clicks carry the same one further.
    lvw_Sortierung->setCurrentRow(ziel);
}

// Builds the sorting from the list as it stands: the entries are passed on from top to bottom with
// their ticks, so their position sets the rank. The list is filled first if need be, because a run
// can start before doShow() has done so.
QString TFOffKundAuf2::sortierungErmitteln()
{
    sortierungFuellen();
    QList<au::Sortiereintrag> l;
    for (int i = 0; i < lvw_Sortierung->count(); ++i) {
        const QListWidgetItem* e = lvw_Sortierung->item(i);
        l << au::Sortiereintrag{e->text(), e->data(Qt::UserRole).toString(), e->checkState() == Qt::Checked};
    }
    const QString s = au::Sortierung_Ermitteln(l, rbn_SortDesc->isChecked());
    // The first entry is looked at again after the call, so that the tick on the screen agrees
    // with the list that produced the sorting.
    if (!l.isEmpty() && l.first().Gewaehlt)
        lvw_Sortierung->item(0)->setCheckState(Qt::Checked);
    return s;
}

int TFOffKundAuf2::kundeZumText() const
{
    // the typed text: a customer number or the start of a search name
    const QString t = LCBKundenfilter->currentText().trimmed();
    // 0 stands for "no customer" throughout: for an empty box, an unknown number and a name
    // without a match.
    if (t.isEmpty())
        return 0;
    bool zahl = false;
    const int nr = t.toInt(&zahl);
    // A text that is a number is looked up as a customer number and not as a name, and it counts
    // if the list holds that customer.
    if (zahl)
        return LCBKundenfilter->findData(nr) >= 0 ? nr : 0;
    // Takes the first entry that begins with the text, regardless of upper and lower case. As the
    // list is sorted by search name, a short text picks the first match in that order.
    const int i = LCBKundenfilter->findText(t, Qt::MatchStartsWith);
    return i >= 0 ? LCBKundenfilter->itemData(i).toInt() : 0;
}

// Selects a customer from outside the window and tells whether that worked. The lists are filled
// first, since the search would find nothing in an empty box.
bool TFOffKundAuf2::_Kunde_Vorbelegen(const QString& KundenNr)
{
    nachschlagenFuellen();
    const int i = LCBKundenfilter->findData(KundenNr.trimmed().toInt());
    // The test for a number above 0 is needed besides the index: a text such as "abc" becomes 0,
    // and the blank entry carries 0 too, so the search alone would report success.
    if (KundenNr.trimmed().toInt() <= 0 || i < 0)
        return false;
    LCBKundenfilter->setCurrentIndex(i);
    return true;
}

// Collects the state of the controls in one value, from which the position list, the grouped list
// and the article's orders build their queries. It is read afresh at every call, so a caller gets
// the fields as they stand at that moment. Fields left at their blank entry keep the default of
// au::Filter.
au::Filter TFOffKundAuf2::Filter()
{
    au::Filter f;
    f.Status = cbStatus->currentIndex();
    f.AuftragNr = edAuftragNr->text();
    f.ArtikelNr = edArtikelNr->text();
    f.BestellNr = edBestellNr->text();
    f.Bezeichnung = edBezeichnung->text();
    f.TerminVon = fensterbau::datum(VonTermin);
    f.TerminBis = fensterbau::datum(bisTermin);
    f.InternVon = fensterbau::datum(dtp_InternerTerminVon);
    f.InternBis = fensterbau::datum(dtp_InternerTerminBis);
    f.BestelltVon = fensterbau::datum(dtp_bestellt_von);
    f.BestelltBis = fensterbau::datum(dtp_bestellt_bis);
    f.Bestellwert = cbBestellwert->currentText();
    const int gruppe = trcb_warengruppe->currentData().toInt();
    // Both tests are needed. The blank entry has -1, but a box without any entries yields 0, which
    // would pass for a group number; its empty text rules that out.
    if (gruppe >= 0 && !trcb_warengruppe->currentText().isEmpty()) {
        f.Warengruppen = {gruppe};
        // the group alone when its subgroups cannot be read (the user is told)
        if (_dataArtikel) {
            // Extends the group by the groups below it. wertOder() falls back to the single group
            // already stored if the result has no value.
            const TErgebnis<QList<int>> gruppen = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(gruppe, true);
            _Ergebnis_Zeigen(gruppen, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
            f.Warengruppen = gruppen.wertOder(f.Warengruppen);
        }
    }
    // Index 0 is the blank entry and -1 an empty box; neither restricts the list. The name is
    // passed on here, whereas the user responsible for production goes in with the number and the
    // name.
    if (cbxUser->currentIndex() > 0)
        f.Bearbeiter = cbxUser->currentText();
    if (cbZustaendig->currentIndex() > 0)
        f.Zustaendig = cbZustaendig->currentText();
    if (lcZustaendig_Fertigung->currentIndex() > 0) {
        f.ZustaendigFertigung = lcZustaendig_Fertigung->currentData().toInt();
        f.ZustaendigFertigungName = lcZustaendig_Fertigung->currentText();
    }
    f.KundenNr = kundeZumText();
    // The name is taken from the entry and not from the typed text, so a customer found by number
    // or by a few letters appears with the full search name.
    if (f.KundenNr > 0)
        f.KundenSuchname = LCBKundenfilter->itemText(LCBKundenfilter->findData(f.KundenNr));
    if (lcVertreter->currentIndex() > 0) {
        f.VertreterNr = lcVertreter->currentData().toInt();
        f.VertreterText = lcVertreter->currentText();
    }
    f.Meldebestand = lcMeldebestand->currentText();
    // The row of a ticked entry is the number of its kind.
    for (int i = 0; i < cle_AuftragArt->count(); ++i)
        if (cle_AuftragArt->item(i)->checkState() == Qt::Checked)
            f.Arten.insert(i);
    f.Disponiert = cbDisponiert->currentData().toString();
    f.Lagerbestand = cbLagerbestand->currentText();
    f.Typ = cbTyp->currentData().toInt();
    f.Lagerdeckung = wwCBox_Lagerdeckung->isChecked();
    f.Planung = cbPlanverzug->currentText();
    f.Landtyp = wwDBLpCLandtyp->currentData().toInt();
    f.NurLandtyp = AOcbLandtyp->isChecked();
    return f;
}

// Applies the rules between the order kinds after a click. The ticks are copied into a set,
// au::Auftragsart_Geklickt() adjusts it for the row that was clicked, and the result is written
// back to the list.
void TFOffKundAuf2::artGeklickt(int zeile)
{
    QSet<int> arten;
    for (int i = 0; i < cle_AuftragArt->count(); ++i)
        if (cle_AuftragArt->item(i)->checkState() == Qt::Checked)
            arten.insert(i);
    au::Auftragsart_Geklickt(arten, zeile);
    // Writing the ticks fires itemChanged again. Without the lock every changed row would come
    // back here as if the user had clicked it.
    m_artenSperre = true;
    for (int i = 0; i < cle_AuftragArt->count(); ++i)
        cle_AuftragArt->item(i)->setCheckState(arten.contains(i) ? Qt::Checked : Qt::Unchecked);
    m_artenSperre = false;
    lagerdeckungHinweis();
}

// Points out that the two settings do not go together. It leaves both as they are, and the query
// can still be started with them.
void TFOffKundAuf2::lagerdeckungHinweis()
{
    if (cle_AuftragArt->item(au::Art_Lagerauftraege)->checkState() == Qt::Checked && wwCBox_Lagerdeckung->isChecked())
        mv::vcl::messageDlg(QStringLiteral("Hinweis: Die von Ihnen gewählte Auftragsart \"Lageraufträge\" \rund die "
                                           "Option der Aufträge mit Deckung durch Lageraufträge \rsollte nicht "
                                           "gemeinsam zur Filterung verwendet werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Reads one of the two lists of the second page into its grid and reports whether that worked.
// `routine` appears in the error message. The position list does not come through here, as the
// base window loads it.
bool TFOffKundAuf2::laden(mv::db::Query* q, mv::comp::TwowDBGrid* g, const au::Abfrage& a, const QString& routine)
{
    // If this returns false, the function ends before the old rows are removed, so the grid stays
    // as it was.
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql))
        return false;
    mv::vcl::WaitCursor sanduhr(Qt::BusyCursor);
    // Every way out from here must reach EndUpdate(), which is why it stands at the end of the
    // normal path and in the handler.
    g->BeginUpdate();
    try {
        q->close();
        g->Clear();
        TransaktionsWaechter ta(IBTa, TransaktionsBeginn::Neu);
        // The statement has to be set before the values, as they belong to the parameters named in
        // it.
        q->setSql(a.Sql);
        fensterbau::parameterSetzen(q, a.Werte);
        // The grid takes over the rows while the query opens and keeps them, so the query can be
        // closed at once and the transaction ended.
        q->open();
        q->close();
        ta.festschreiben();
        g->EndUpdate();
        return true;
    } catch (const std::exception& e) {
        // The query is closed and the grid released before the message appears, so the window can
        // be redrawn while the dialog is open.
        q->close();
        g->EndUpdate();
        if (_dataGlobal)
            _Fehlermeldung_Query(q, routine, kAbfragefehler + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                                              &e);
        return false;
    }
}

// Marks that the user or the start timer has asked for data. Until then Abfrage_Bilden() returns
// false, so a refresh by the base window does not read the whole list unasked.
void TFOffKundAuf2::_Auftraege_Filtern()
{
    m_gestartet = true;
    TFListenfenster::Aktualisieren();
}

bool TFOffKundAuf2::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // Cleared first and set again in the last step, so that after any early return Geladen() knows
    // that no new rows have come.
    m_geladen = false;
    if (!m_gestartet)
        return false;
    const au::Filter f = Filter();
    {
        // no kind ticked: "Alle Aufträge ohne Storno"
        QSet<int> arten = f.Arten;
        // The check may add kinds to the set; their ticks are then set in the list, so the user
        // sees which kinds the run covers. The lock keeps these ticks from being handled as
        // clicks.
        au::Auftragsart_Pruefen(arten);
        m_artenSperre = true;
        for (int i : arten)
            cle_AuftragArt->item(i)->setCheckState(Qt::Checked);
        m_artenSperre = false;
    }
    // The sorting is worked out here, so moving or ticking sort entries takes effect with the next
    // run.
    const au::Abfrage a = au::Positionen(f, m_schnell, sortierungErmitteln());
    // The description of the filter is kept for Drucken(), which prints it with the list.
    m_beschreibung = a.Beschreibung;
    // A refusal ends the run before the rows are cleared below.
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql))
        return false;
    // the rows of the last run go; an error leaves the list empty
    IBQAufpos->close();
    wowGridAuftrag->Clear();
    // The query was closed before this, as the transaction is renewed underneath it and the new
    // run should see the current data.
    transaktionErneuern(IBTa);
    Sql = a.Sql;
    Werte = a.Werte;
    m_geladen = true;
    return true;
}

// Finishes a run once the base window has filled the grid. If Abfrage_Bilden() ended early or the
// query is not open, the title is put back to its plain form and nothing else is touched.
void TFOffKundAuf2::Geladen()
{
    if (!m_geladen || !IBQAufpos->active()) {
        ip_Auftraege->SetTitle(QStringLiteral("Auftragspositionen"));
        return;
    }
    // the grid keeps the rows; the read transaction is free for the other lists
    IBQAufpos->close();
    // The grouped page still holds the rows of the previous run; this makes the next change to
    // that page read them anew.
    qry_AufPos_ArtikelGruppiert->setProperty("mv_geladen", false);
    summenPositionen();
    faerben();
}

// Adds up the rows in the grid instead of asking the database again, so the totals belong to
// exactly the rows on display. With no rows the labels show "---" instead of zeros.
void TFOffKundAuf2::summenPositionen()
{
    const int n = wowGridAuftrag->Count();
    if (n == 0) {
        for (QLabel* l : {lbl_Anzahl, lbl_Bestellmenge, lbl_Liefermenge, lbl_Bestellwert, lbl_OffenerWert})
            l->setText(QStringLiteral("---"));
        return;
    }
    double bmenge = 0, liefmenge = 0, bestellwert = 0, summe = 0;
    for (int i = 0; i < n; ++i) {
        bmenge += wowGridAuftrag->GetAsFloatByIndex(i, QStringLiteral("BMENGE"));
        liefmenge += wowGridAuftrag->GetAsFloatByIndex(i, QStringLiteral("LIEFMENGE"));
        bestellwert += wowGridAuftrag->GetAsFloatByIndex(i, QStringLiteral("BESTELLWERT"));
        summe += wowGridAuftrag->GetAsFloatByIndex(i, QStringLiteral("SUMME"));
    }
    // The count is a whole number and is shown without decimals, unlike the sums below.
    lbl_Anzahl->setText(QString::number(n));
    lbl_Bestellmenge->setText(betrag(bmenge));
    lbl_Liefermenge->setText(betrag(liefmenge));
    lbl_Bestellwert->setText(betrag(bestellwert));
    lbl_OffenerWert->setText(betrag(summe));
}

// Colours single cells after loading. The first colour of a call is the background, the second the
// font. Rows are addressed by record number through the grid's data link, and cells to which no
// rule applies keep the grid's own colours.
void TFOffKundAuf2::faerben()
{
    using mv::comp::RGBColor;
    auto& link = wowGridAuftrag->DataLink();
    const auto schwarz = RGBColor(0, 0, 0);
    const auto gelb = RGBColor(255, 255, 0);
    const auto gruen = RGBColor(0, 255, 0);
    for (int i = 0; i < link.RecordCount(); ++i) {
        QColor hintergrund, schrift;
        auftragsart::farben(link.GetAsStringByRecNo(i, QStringLiteral("AUFTRAGTYP")), hintergrund, schrift);
        link.SetCellColorsByRecNo(i, QStringLiteral("AUFTRAGTYP"),
                                  RGBColor(hintergrund.red(), hintergrund.green(), hintergrund.blue()),
                                  RGBColor(schrift.red(), schrift.green(), schrift.blue()), 0);
        // Trimmed and in capitals, so that the spelling in the data does not matter. Blocked and
        // cancelled positions get grey letters on white.
        const QString typ = link.GetAsStringByRecNo(i, QStringLiteral("TYP")).trimmed().toUpper();
        if (typ == QLatin1String("SPERRE") || typ == QLatin1String("STORNO"))
            link.SetCellColorsByRecNo(i, QStringLiteral("TYP"), RGBColor(255, 255, 255), RGBColor(128, 128, 128), 0);
        // A negative difference in days is written in red.
        if (link.GetAsFloatByRecNo(i, QStringLiteral("PLANDIFFTAGETERMIN")) < 0)
            link.SetCellColorsByRecNo(i, QStringLiteral("PLANDIFFTAGETERMIN"), RGBColor(255, 255, 255),
                                      RGBColor(255, 0, 0), 0);
        const double zuteilung = link.GetAsFloatByRecNo(i, QStringLiteral("ZUTEILUNGSMENGE"));
        // 0 stays uncoloured. Otherwise the stock is compared with the quantity: for 10, a stock
        // of 12 gives green and a stock of 4 yellow.
        if (zuteilung != 0) {
            if (link.GetAsFloatByRecNo(i, QStringLiteral("ODSUMME_BESTAND")) >= zuteilung)
                link.SetCellColorsByRecNo(i, QStringLiteral("ZUTEILUNGSMENGE"), gruen, schwarz, 0);
            else if (zuteilung > 0)
                link.SetCellColorsByRecNo(i, QStringLiteral("ZUTEILUNGSMENGE"), gelb, schwarz, 0);
        }
        // The quantity still to be delivered: 100 ordered and 40 delivered leave 60. In the two
        // columns below, 50 is then yellow, 60 or more green, and 0 stays without colour.
        const double offen = link.GetAsFloatByRecNo(i, QStringLiteral("BMENGE"))
                             - link.GetAsFloatByRecNo(i, QStringLiteral("LIEFMENGE"));
        for (const char* spalte : {"RSTATUS_STUECKLISTE", "RDECKUNGSMENGE"}) {
            const double w = link.GetAsFloatByRecNo(i, QLatin1String(spalte));
            if (w > 0)
                link.SetCellColorsByRecNo(i, QLatin1String(spalte), w < offen ? gelb : gruen, schwarz, 0);
        }
    }
}

// Fills the second page with one row per article, or per article and unit price if the box is
// ticked. It is called when the page is opened and at the end of a run while the page is in front.
void TFOffKundAuf2::_Auftraege_ArtikelGruppiert_Filtern()
{
    const bool preis = chbx_GruppierungEinzelpreis->isChecked();
    const au::Abfrage a = au::Gruppiert(Filter(), preis);
    if (!laden(qry_AufPos_ArtikelGruppiert, wowgrd_AufPos_ArtikelGruppiert, a,
               QStringLiteral("TFOffKundAuf2._Auftraege_ArtikelGruppiert_Filtern")))
        return;
    // Set after success alone, so a failed or refused read is tried again at the next change to
    // this page. An empty result counts as read.
    qry_AufPos_ArtikelGruppiert->setProperty("mv_geladen", true);
    // Without the grouping by price one row can cover several prices, so the column is hidden.
    if (auto* c = wowgrd_AufPos_ArtikelGruppiert->Columns().ColumnByName(QStringLiteral("EINZELPREIS")))
        c->SetVisible(preis);
    const int n = wowgrd_AufPos_ArtikelGruppiert->Count();
    if (n == 0) {
        for (QLabel* l : {lbl_GrAnzahl, lbl_GrBestellmenge, lbl_GrBestellwert})
            l->setText(QStringLiteral("---"));
        return;
    }
    double anzahl = 0, menge = 0, wert = 0;
    auto& link = wowgrd_AufPos_ArtikelGruppiert->DataLink();
    for (int i = 0; i < n; ++i) {
        // Sums the positions behind the rows and not the rows themselves: two rows with 3 and 2
        // positions give 5.
        anzahl += wowgrd_AufPos_ArtikelGruppiert->GetAsFloatByIndex(i, QStringLiteral("ANZAHL_AUFPOS"));
        menge += wowgrd_AufPos_ArtikelGruppiert->GetAsFloatByIndex(i, QStringLiteral("SUMME_BESTELLMENGE"));
        wert += wowgrd_AufPos_ArtikelGruppiert->GetAsFloatByIndex(i, QStringLiteral("SUMME_BESTELLWERT"));
    }
    // Where the order value lies below the production costs, the negative difference is written in
    // red.
    for (int i = 0; i < link.RecordCount(); ++i)
        if (link.GetAsFloatByRecNo(i, QStringLiteral("DIFFERENZ")) < 0)
            link.SetCellColorsByRecNo(i, QStringLiteral("DIFFERENZ"), mv::comp::RGBColor(255, 255, 255),
                                      mv::comp::RGBColor(255, 74, 74), 0);
    lbl_GrAnzahl->setText(betrag(anzahl));
    lbl_GrBestellmenge->setText(betrag(menge));
    lbl_GrBestellwert->setText(betrag(wert));
}

// Shows the orders of one article beside the grouped list. The old rows and the title go first, so
// that after an error, or with the box unticked, no orders of another article remain. The title
// names the article once its orders have been read.
void TFOffKundAuf2::_Artikel_Auftraege_Anzeigen(const QString& ArtikelNr)
{
    ip_Artikel_AufPos_Detail_Container->SetTitle(QStringLiteral("Aufträge zu Artikel"));
    wowgrd_Artikel_AufPos_Detail->Clear();
    if (!chbx_Detail->isChecked() || ArtikelNr.trimmed().isEmpty())
        return;
    // Uses the window's filters too, so the orders listed are narrowed down in the same way as the
    // groups.
    const au::Abfrage a = au::Artikel_Auftraege(Filter(), ArtikelNr);
    if (laden(qry_Detail, wowgrd_Artikel_AufPos_Detail, a, QStringLiteral("TFOffKundAuf2._Artikel_Auftraege_Anzeigen")))
        ip_Artikel_AufPos_Detail_Container->SetTitle(QStringLiteral("Aufträge zu Artikel '") + ArtikelNr + QLatin1Char('\''));
}

// Runs the position list and, if the grouped page is in front, that one as well. The button is
// disabled for the time of the run; keyDown() checks it too, so F5 cannot start a second one.
void TFOffKundAuf2::BtStartenClick()
{
    BtStarten->setEnabled(false);
    lbl_Progress->setText(QStringLiteral("Aufträge werden ermittelt. Bitte warten..."));
    // Lets the notice and the disabled button appear before the reading blocks the window. Other
    // waiting events are handled here as well, which is why the button has to be disabled earlier.
    QCoreApplication::processEvents();
    _Auftraege_Filtern();
    // The page does not change during a run, so currentChanged() does not fire and the grouped
    // list has to be read from here.
    if (aopgr_Auftraege->currentIndex() == 1 && wowGridAuftrag->Count() > 0)
        _Auftraege_ArtikelGruppiert_Filtern();
    lbl_Progress->clear();
    BtStarten->setEnabled(true);
}

// Switches the quick evaluation, which au::Positionen() receives with the next run. Right after a
// start through _Schnellauswertung() it also folds the filters away and starts the timer; clearing
// Startmodus makes sure this happens once, and later clicks just change the setting.
void TFOffKundAuf2::_Schnellauswertung_Setzen(bool Wert)
{
    m_schnell = Wert;
    chbx_Schnellauswertung->setChecked(Wert);
    if (Wert && Startmodus) {
        // filterUmschalten() toggles, so it may be called only while the filters are open;
        // otherwise it would show them.
        if (m_filterOffen)
            filterUmschalten();
        tmr_Schnellauswertung->start();
        Startmodus = false;
    }
}

// The entry for opening the window with the quick evaluation already chosen. Startmodus has to be
// set before the call, which tests it. With `Wert` false it stays set until the box is ticked.
void TFOffKundAuf2::_Schnellauswertung(bool Wert)
{
    Startmodus = true;
    _Schnellauswertung_Setzen(Wert);
}

void TFOffKundAuf2::filterUmschalten()
{
    // The state is kept in a member, because isVisible() is false for every child of a window that
    // is not yet shown, and the filters can be folded before that.
    m_filterOffen = !m_filterOffen;
    ip_FilterContainer->setVisible(m_filterOffen);
    btn_OpenCloseFilter->setToolTip(m_filterOffen ? QStringLiteral("Filter ausblenden") : QStringLiteral("Filter einblenden"));
}

// Puts the fields handled below back to their start values. It does not read anything; the list
// changes with the next run.
void TFOffKundAuf2::Filter_Loeschen()
{
    for (QLineEdit* e : {edArtikelNr, edAuftragNr, edBestellNr, edBezeichnung})
        e->clear();
    for (QDateEdit* d : {VonTermin, bisTermin, dtp_InternerTerminVon, dtp_InternerTerminBis, dtp_bestellt_von,
                         dtp_bestellt_bis})
        fensterbau::datumLeeren(d);
    // Index 0 is the blank entry. A box that has not been filled yet gets -1, Qt's value for no
    // selection.
    for (QComboBox* c : {cbDisponiert, cbLagerbestand, lcMeldebestand, lcVertreter, cbBestellwert, trcb_warengruppe, cbxUser,
                         lcZustaendig_Fertigung, cbZustaendig, cbPlanverzug, cbTyp})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    LCBKundenfilter->setCurrentIndex(LCBKundenfilter->count() > 0 ? 0 : -1);
    // Needed besides the index: if the blank entry was already current, setting it again changes
    // nothing and the typed text would remain.
    LCBKundenfilter->setEditText(QString());
    // Without the lock, every tick taken away would run the rules for a click and could set others
    // again.
    m_artenSperre = true;
    for (int i = 0; i < cle_AuftragArt->count(); ++i)
        cle_AuftragArt->item(i)->setCheckState(Qt::Unchecked);
    m_artenSperre = false;
    wwCBox_Lagerdeckung->setChecked(false);
    cbStatus->setCurrentIndex(0);
}

// Exports the list of the page in front. The proposed file name carries the date and the time to
// the second, so that exports made one after the other get different names.
void TFOffKundAuf2::CSV_Export()
{
    mv::comp::TwowDBGrid* g = aopgr_Auftraege->currentIndex() == 1 ? wowgrd_AufPos_ArtikelGruppiert : wowGridAuftrag;
    QString datei = QStringLiteral("Uebersicht_Kundenauftraege_")
                    + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss")) + QStringLiteral(".csv");
    // `datei` goes in as the proposal and holds the user's choice afterwards; cancelling ends the
    // export.
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, true, false, false))
        return;
    // Semicolon as separator. The question below appears only after a successful export.
    if (!g->ExportToCSV(datei, u';', true, true))
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Die Daten wurden erfolgreich exportiert.\r\n\r\nMöchten Sie die Export-Datei "
                                           "jetzt öffnen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        == mv::vcl::mrYes)
        _Ergebnis_Zeigen(_Datei_Ausfuehren(datei, QString(), 1, this), QStringLiteral("_Datei_Ausfuehren"));
}

// Opens the chart for the rows now in the list. They are written to a table first, and the chart
// window receives the range of their numbers. The checks come before the writing, so no rows are
// left behind when there is nothing to show or the chart window is not available.
void TFOffKundAuf2::Statistik()
{
    if (wowGridAuftrag->Count() == 0) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zur Anzeige der Statistik vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!Formularregister().vorhanden(QStringLiteral("TFOffKundAuf_Auswertung"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFOffKundAuf_Auswertung"));
        return;
    }
    if (!_dataAuftrag)
        return;
    // the chart reads and removes the rows of this run only: those numbered
    // between the counter's readings before and after writing them
    int vorher = 0;
    int nachher = 0;
    try {
        {
            // The first reading has a transaction of its own that is committed before the rows are
            // written.
            TransaktionsWaechter ta(datenzugriff::gebunden(IBTa), TransaktionsBeginn::Neu);
            vorher = auftragseingang::Zaehlerstand(IBTa);
            ta.festschreiben();
        }
        // Writes the rows of the grid, not of a new query, so the chart matches the list on the
        // screen. On failure the chart is not opened.
        if (!_Ergebnis_Zeigen(_dataAuftrag->_Auftragsuebersicht_Auswertung_Daten_Erzeugen(wowGridAuftrag),
                              QStringLiteral("T_dataAuftrag._Auftragsuebersicht_Auswertung_Daten_Erzeugen()")))
            return;
        // Read after the writing, so that the number of the last row lies within the range. If
        // both readings are equal, auftragseingang treats the run as empty.
        TransaktionsWaechter ta(IBTa, TransaktionsBeginn::Neu);
        nachher = auftragseingang::Zaehlerstand(IBTa);
        ta.festschreiben();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(IBQAufpos, QStringLiteral("TFOffKundAuf2.Statistik()"), e);
        return;
    }
    // The cast gives null if the register returns no form or one of another class.
    auto* f = qobject_cast<TFOffKundAuf_Auswertung*>(
        Formularregister().erzeugen(QStringLiteral("TFOffKundAuf_Auswertung"), this));
    if (!f)
        return;
    // The range and the dates are handed over as properties before _Auswertung(), so that they are
    // in place when it runs.
    f->setProperty("LaufVon", vorher);
    f->setProperty("LaufBis", nachher);
    // Invalid dates are not passed on; the chart's title then leaves out that end of the period.
    if (fensterbau::datum(dtp_bestellt_von).isValid())
        f->setProperty("DatumVon", fensterbau::datum(dtp_bestellt_von));
    if (fensterbau::datum(dtp_bestellt_bis).isValid())
        f->setProperty("DatumBis", fensterbau::datum(dtp_bestellt_bis));
    f->_Auswertung();
    f->show();
}

// Writes the rows of the grouped list for printing and returns the print number under which they
// are stored, or -1 if there is no number or the writing fails. Drucken() stops on -1.
int TFOffKundAuf2::_Auftraege_ArtikelGruppiert_Drucken()
{
    const int druckId = _dataReport ? _dataReport->_Get_DruckID() : -1;
    if (druckId < 0)
        return -1;
    QList<T_dataAuftrag::TArtikelgruppeDruckzeile> zeilen;
    mv::comp::TwowDBGrid* g = wowgrd_AufPos_ArtikelGruppiert;
    const auto zahl = [g](int i, const char* feld) { return g->GetAsFloatByIndex(i, QLatin1String(feld)); };
    // The values are assigned by position, so their order here has to follow the members of
    // TArtikelgruppeDruckzeile. Texts and figures come from the grid, which means the printout
    // shows what the list shows.
    for (int i = 0; i < g->Count(); ++i)
        zeilen << T_dataAuftrag::TArtikelgruppeDruckzeile{g->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR")),
                                                          g->GetAsStringByIndex(i, QStringLiteral("ARTIKELBEZ")),
                                                          zahl(i, "EINZELPREIS"),
                                                          zahl(i, "SUMME_BESTELLMENGE"),
                                                          zahl(i, "SUMME_BESTELLWERT"),
                                                          zahl(i, "HERSTELLKOSTEN_ARTIKEL"),
                                                          zahl(i, "HERSTELLKOSTEN_GESAMT"),
                                                          zahl(i, "DIFFERENZ")};
    if (!_Ergebnis_Zeigen(_Dienst_Der_Anwendung(_dataAuftrag)
                              ._Artikelgruppen_Druckdaten_Schreiben(Aktuelle_Benutzernummer, druckId, zeilen),
                          QStringLiteral("TFOffKundAuf2._Auftraege_ArtikelGruppiert_Drucken()")))
        return -1;
    return druckId;
}

// Prints the list of the page in front. The rows are stored under a print number first, and the
// report then finds them through that number. The two lists use different ways of storing, hence
// the split by `gruppiert` here and in the choice of the report.
void TFOffKundAuf2::Drucken()
{
    const bool gruppiert = aopgr_Auftraege->currentIndex() == 1;
    mv::comp::TwowDBGrid* g = gruppiert ? wowgrd_AufPos_ArtikelGruppiert : wowGridAuftrag;
    if (g->Count() == 0) {
        mv::vcl::messageDlg(kKeineDaten, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    int druckId = 0;
    if (gruppiert) {
        druckId = _Auftraege_ArtikelGruppiert_Drucken();
        if (druckId == -1)
            return;
    } else {
        // Hands over the position list by the hidden column NUMMER, which identifies its rows.
        druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(wowGridAuftrag, QStringLiteral("NUMMER")));
    }
    // The rows of an earlier print of this list go once the new ones are written.
    if (m_druckId > 0 && !gruppiert)
        _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
    // Holds the number of the rows to be deleted later. The grouped list sets 0, as its rows are
    // not removed through _TempDruck_Delete().
    m_druckId = gruppiert ? 0 : druckId;
    // The dialog is created at the first print and used again after that. The handlers in this
    // block do not depend on the single print, so they are set once; what changes from print to
    // print follows below.
    if (!RPD) {
        RPD = new TRavePrintDialog(this);
        RPD->setObjectName(QStringLiteral("RPD"));
        RPD->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        RPD->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RPD->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                   const QString& satz, const QString& bearb, const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
        // Removes the stored rows when the dialog ends. Setting the number to 0 keeps the next
        // print from deleting them a second time.
        RPD->OnEnding = [this](TRavePrintDialog&) {
            if (m_druckId > 0 && _dataReport)
                _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
            m_druckId = 0;
        };
    }
    const QString beschreibung = m_beschreibung;
    // Set at every print, because the function carries its own copies of the print number and the
    // filter text; the one left from the last print would still point to the old rows.
    RPD->OnReportPrepare = [druckId, beschreibung](TRavePrintDialog&, mv::report::Project& p, mv::report::ReportSystem&,
                                                   TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
        // The filter text was formed with the query, so later changes to the fields do not appear
        // in it.
        p.setParameter(QStringLiteral("FilterText"), beschreibung);
    };
    // The first line names the two parts of an entry, separated by a semicolon; the second is the
    // report for the list in front.
    RPD->SetReports({QStringLiteral("// Report; Tag"), gruppiert ? QStringLiteral("AuftragsuebersichtArtikel;1")
                                                                 : QStringLiteral("Auftragsuebersicht;1")});
    RPD->ReportGruppe = QStringLiteral("RGKundenauftragsübersicht2");
    RPD->ReportUntergruppe = gruppiert ? QStringLiteral("Auftragspositionen gruppiert nach Artikel")
                                       : QStringLiteral("Auftragspositionen");
    RPD->BereichName = QStringLiteral("Kundenauftragsübersicht");
    RPD->BereichNummer = QString::number(druckId);
    RPD->SetHistorieDaten(QStringLiteral("TFOffKundAuf2"), QString());
    _dataReport->_Set_PrintDialog_UserDaten(RPD);
    RPD->Print();
}

// F5 does the same as the button. Setting the key to 0 marks it as used, and the base window does
// not get it. While a run is going on, the button is disabled and the key has no effect.
void TFOffKundAuf2::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        args.key = 0;
        if (BtStarten->isEnabled())
            BtStartenClick();
        return;
    }
    TFListenfenster::keyDown(args);
}

void TFOffKundAuf2::doClose(mv::vcl::CloseAction& action)
{
    // Stopped first, so that a quick evaluation still waiting does not start a query in a window
    // that is closing.
    tmr_Schnellauswertung->stop();
    for (mv::db::Query* q : {qry_AufPos_ArtikelGruppiert, qry_Detail})
        q->close();
    TFListenfenster::doClose(action);
    // Set after the base call, so that this value stands at the end: the window is freed on
    // closing and not merely hidden.
    action = mv::vcl::CloseAction::Free;
}
