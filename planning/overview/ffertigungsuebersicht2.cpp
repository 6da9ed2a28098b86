/*
 * Builds the window that lists customer order positions with their production progress, and serves
 * its buttons, menus and saved filters. The constructor creates the controls, connects them and
 * fills the selection lists. A refresh collects filter, sorting and options from the controls,
 * lets m_dienst read the positions, keeps them in m_zeilen together with the matching view in
 * m_ansicht, and rebuilds the grid from both. Grid row n stands for m_zeilen[n], which is how
 * menus and header clicks find their order; printing works on the same list. Columns are tied to
 * the column chooser by their texts.
 */
#include "planning/overview/ffertigungsuebersicht2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "components/json/wowjson.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/transaktionswaechter.h"
#include "output/export/gridexport.h"
#include "output/lists/filterpanel.h"
#include "output/print/druckknopf.h"
#include "planning/overview/filterzustand.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Data roles of the header cells, written by spalteAnlegen. They count up from Qt::UserRole, so
// kArt is UserRole + 3. The alignment is kept at UserRole + 10, and a new role here must not reach
// that number.
enum Rolle { kName = Qt::UserRole, kMenue, kTag, kArt };

// One entry of the column chooser with its tick at the time the window is built; a loaded filter
// can change the tick later.
struct Auswahlspalte {
    const char* text;
    bool an;
};

// The text is the key between chooser and grid: it has to equal, character for character, a menue
// in kFeste or an art in kStellen. "Liefermnege" is spelled alike in both tables, so it can only
// be changed in both together. A column whose text finds no partner here stays visible whatever is
// ticked.
const Auswahlspalte kSpaltenwahl[] = {
    {"Auftragstyp", true},       {"Kunde", true},          {"Bestelldatum", false},         {"Bestellnummer", false},
    {"Bestellposition", false},  {"Artikelnummer", true},  {"Artikelbezeichnung", true},    {"Bestellmenge", true},
    {"Liefermnege", true},       {"Kundentermin", true},   {"Interner End-Termin", true},   {"Starttermin Auftrag", true},
    {"Teile-ID", false},         {"Disponiert", false},    {"Bei Lieferant", true},         {"Material", true},
    {"Tops-Aufträge", true},     {"Produktionsbemerkung", true}, {"Fertigungsgrad", true},
    {"Frühester Starttermin", true}, {"Spätester Endetermin", true}, {"Soll-Zeit", true}, {"Ist-Zeit", true},
    {"Offene Zeit", true},       {"Arbeitsgang Status", true}};

// A column that is present in all three views, independent of work centres and groups.
struct FesteSpalte {
    // Key for Spalte() and for deciding what a click on the header opens.
    const char* name;
    // A "~" marks a line break. The star at the end marks headers that open another window for the
    // current row when clicked.
    const char* titel;
    // Serves as the chooser key as well, except for AUFTRAGNR and AUFPOS, which gridEinstellen
    // gives an empty key.
    const char* menue;
    int breite;
    Qt::Alignment ausrichtung;
};

// The order is binding: gridEinstellen fills the cells from a list of 21 texts by index and takes
// the alignment from kFeste[s]. These entries become columns 0 to 20. Whoever inserts, moves or
// removes one must do the same in that list, or values appear under the wrong heading.
const FesteSpalte kFeste[] = {
    {"AUFTRAGNR", "Nummer *", "Auftragsnummer", 55, Qt::AlignRight},
    {"AUFPOS", "Position", "Auftragsposition", 50, Qt::AlignRight},
    {"AUFTRAGTYP", "Typ", "Auftragstyp", 100, Qt::AlignLeft},
    {"SUCHNAME", "Kunde", "Kunde", 125, Qt::AlignLeft},
    {"BESTDATUM", "Bestelldatum", "Bestelldatum", 75, Qt::AlignHCenter},
    {"BESTELLNR", "Bestell-~nummer", "Bestellnummer", 90, Qt::AlignLeft},
    {"BESTPOS", "Bestell-~position", "Bestellposition", 60, Qt::AlignRight},
    {"ARTIKELNR", "Artikelnummer *", "Artikelnummer", 100, Qt::AlignLeft},
    {"ARTIKELBEZ", "Artikelbezeichnung", "Artikelbezeichnung", 150, Qt::AlignLeft},
    {"BMENGE", "Bestell-~menge", "Bestellmenge", 60, Qt::AlignRight},
    {"LIEFMENGE", "Liefer-~menge", "Liefermnege", 60, Qt::AlignRight},
    {"TERMIN", "Kunden-~termin", "Kundentermin", 60, Qt::AlignHCenter},
    {"INTERNERTERMIN", "Interner~End-Termin", "Interner End-Termin", 60, Qt::AlignHCenter},
    {"TERMIN_START", "Starttermin~Auftrag", "Starttermin Auftrag", 60, Qt::AlignHCenter},
    {"TEILEID", "Teile-ID", "Teile-ID", 50, Qt::AlignRight},
    {"DISPONIERT", "Disponiert *", "Disponiert", 65, Qt::AlignHCenter},
    {"BEILIEFERANT", "Bei~Lieferant", "Bei Lieferant", 100, Qt::AlignLeft},
    {"RMATERIAL", "Material", "Material", 200, Qt::AlignLeft},
    {"OTOPSAUFTRAGSNUMMERN", "Tops-Aufträge", "Tops-Aufträge", 100, Qt::AlignLeft},
    {"PRODUKTIONSBEMERKUNG", "Produktions-~bemerkung", "Produktionsbemerkung", 70, Qt::AlignLeft},
    {"RFERTIGUNGSGRAD", "Fertigungs-~grad", "Fertigungsgrad", 70, Qt::AlignHCenter}};

// One of the six columns that are repeated for each work centre or group found in the result.
struct Stellenspalte {
    // Appended to prefix and number: "KOSTST_" + "12" + "_SOLLZEIT" gives KOSTST_12_SOLLZEIT. The
    // header click recognises the three time columns by this ending.
    const char* suffix;
    const char* titel;
    // Chooser key without the work centre, so one tick switches this column for all work centres
    // together.
    const char* art;
    int breite;
    Qt::Alignment ausrichtung;
};

// The order must match the six texts built per work centre in gridEinstellen, which also colours
// index 5, the status, by its position.
const Stellenspalte kStellen[] = {{"_STARTTERMIN", "Frühester~Starttermin", "Frühester Starttermin", 60, Qt::AlignHCenter},
                                  {"_ENDETERMIN", "Spätester~Endetermin", "Spätester Endetermin", 60, Qt::AlignHCenter},
                                  {"_SOLLZEIT", "Soll-Zeit *", "Soll-Zeit", 50, Qt::AlignRight},
                                  {"_ISTZEIT", "Ist-Zeit *", "Ist-Zeit", 50, Qt::AlignRight},
                                  {"_OFFENEZEIT", "Offene~Zeit *", "Offene Zeit", 60, Qt::AlignRight},
                                  {"_ERLEDIGT", "Arbeitsgang~Status", "Arbeitsgang Status", 65, Qt::AlignHCenter}};

// An invalid date becomes an empty cell, unlike zeitpunkt, which writes "n.a." for it.
QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QString();
}

// Shows the day only, the time of day is dropped. A missing start or end is written out as "n.a.",
// so it can be told from a cell that is empty because the position doesn't touch the work centre.
QString zeitpunkt(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yy")) : QStringLiteral("n.a.");
}

// German notation independent of the system's locale: 1234.5 with two places becomes "1.234,50".
QString zahl(double x, int stellen)
{
    return QLocale(QLocale::German).toString(x, 'f', stellen);
}

// Creates a fixed-choice box with a preselected index. The filter passes on the index or a value
// derived from it, never the text, so the order of the texts carries meaning.
QComboBox* auswahl(QWidget* eltern, const char* name, const QStringList& texte, int vorgabe)
{
    auto* c = benannt(new QComboBox(eltern), name);
    c->addItems(texte);
    c->setCurrentIndex(vorgabe);
    return c;
}

} // namespace

// The controls are created and given their defaults first, the signals are connected afterwards,
// and the database lists come last. The constructor itself reads no positions: the grid has no
// columns until the first refresh.
TFFertigungsuebersicht2::TFFertigungsuebersicht2(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFertigungsuebersicht2"));
    setClassName(QStringLiteral("TFFertigungsuebersicht2"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    const QString titel = QStringLiteral("Fertigungsübersicht (Fertigungstand von Kundenaufträgen)");
    setCaption(titel);
    resize(1300, 800);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, titel,
                                      QStringLiteral("Hier wird der Fertigungsfortschritt von Kundenaufträgen dargestellt."),
                                      40, "ip_Header"));
    // the saved filters cover the four sections below
    fpFertigungsuebersicht = benannt(new TqvcFilterPanel(this), "fpFertigungsuebersicht");
    haupt->addWidget(fpFertigungsuebersicht);
    // the criteria on a page of their own, the options, the sorting and the
    // grid's columns side by side on a second: on a small screen the grid
    // and the buttons keep their room below
    auto* seiten = benannt(new QTabWidget(this), "pgc_Einstellungen");
    haupt->addWidget(seiten);
    auto* kriterienSeite = benannt(new QWidget(seiten), "ts_Filter");
    auto* kriterien = new QHBoxLayout(kriterienSeite);
    kriterien->setContentsMargins(4, 4, 4, 4);
    auto* weitereSeite = benannt(new QWidget(seiten), "ts_Optionen");
    auto* oben = new QHBoxLayout(weitereSeite);
    oben->setContentsMargins(4, 4, 4, 4);

    // The group boxes are created with the window as parent; adding them to a page's layout moves
    // them onto that page.
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen Aufträge"), this), "gb_Filter");
    auto* fl = new QGridLayout(filter);
    int z = 0;
    // Puts one from-to pair into the next grid row. The two pointers are taken by reference
    // because the call assigns the members, and z moves on with each call, so the four ranges land
    // in rows 0 to 3.
    const auto zeileBereich = [&](const char* text, QDateEdit*& von, const char* vonName, QDateEdit*& bis,
                                  const char* bisName) {
        fl->addWidget(new QLabel(QString::fromUtf8(text), filter), z, 0);
        von = fensterbau::datumsfeld(filter, vonName);
        bis = fensterbau::datumsfeld(filter, bisName);
        fl->addWidget(von, z, 1);
        fl->addWidget(new QLabel(QStringLiteral("bis"), filter), z, 2);
        fl->addWidget(bis, z, 3);
        ++z;
    };
    zeileBereich("Kundentermin", dtp_VonTermin, "dtp_VonTermin", dtp_BisTermin, "dtp_BisTermin");
    zeileBereich("Interner Termin", dtp_VonInternerTermin, "dtp_VonInternerTermin", dtp_BisInternerTermin,
                 "dtp_BisInternerTermin");
    zeileBereich("Starttermin Auftrag", dtp_StartterminAuftragVon, "dtp_StartterminAuftragVon",
                 dtp_StartterminAuftragBis, "dtp_StartterminAuftragBis");
    zeileBereich("Bestelldatum", dtp_VonBestellDatum, "dtp_VonBestellDatum", dtp_BisBestellDatum, "dtp_BisBestellDatum");
    // Label in the given column, input in the one to its right: column 4 puts the input into
    // column 5. Rows are given by hand here and don't advance z.
    const auto feld = [&](const char* text, const char* name, int zeile, int spalte) {
        fl->addWidget(new QLabel(QString::fromUtf8(text), filter), zeile, spalte);
        auto* e = benannt(new QLineEdit(filter), name);
        fl->addWidget(e, zeile, spalte + 1);
        return e;
    };
    edt_AuftragNr = feld("Auftragsnummer", "edt_AuftragNr", 0, 4);
    edt_AuftragPos = feld("Pos.", "edt_AuftragPos", 1, 4);
    edt_ArtikelNr = feld("Artikelnummer%", "edt_ArtikelNr", 2, 4);
    edt_ArtikelBez = feld("Artikel-\r\nbezeichnung%", "edt_ArtikelBez", 3, 4);
    edt_BestellNr = feld("Bestellnummer%", "edt_BestellNr", 4, 4);
    const auto liste = [&](const char* text, QComboBox* c, int zeile, int spalte) {
        fl->addWidget(new QLabel(QString::fromUtf8(text), filter), zeile, spalte);
        fl->addWidget(c, zeile, spalte + 1);
    };
    cbxUser = benannt(new QComboBox(filter), "cbxUser");
    cbxUser->setToolTip(QStringLiteral("Zuständig AV"));
    liste("Zuständig", cbxUser, 0, 6);
    lcZustaendig_Fertigung = benannt(new QComboBox(filter), "lcZustaendig_Fertigung");
    liste("Zuständig\r\nFertigung", lcZustaendig_Fertigung, 1, 6);
    lcKunde = benannt(new QComboBox(filter), "lcKunde");
    liste("Kunde", lcKunde, 2, 6);
    // Filter() hands over the index, so entries may not be reordered on their own. With 1
    // preselected here and in cbFertigungsstatus, a refresh without further input asks for orders
    // not fully delivered and not finished.
    cbStatus = auswahl(filter, "cbStatus",
                       {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Nicht vollständig geliefert"),
                        QStringLiteral("Vollständig geliefert")},
                       1);
    liste("Lieferstatus", cbStatus, 3, 6);
    cbDisponiert = auswahl(filter, "cbDisponiert",
                           {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Ja"), QStringLiteral("Nein")}, 0);
    liste("Disponiert", cbDisponiert, 4, 6);
    cbFertigungsstatus = auswahl(filter, "cbFertigungsstatus",
                                 {QStringLiteral("<Keine Auswahl>"), QStringLiteral("Nicht fertig"),
                                  QStringLiteral("Fertig (alle Arbeitsgänge erledigt)")},
                                 1);
    liste("Fertigungsstatus", cbFertigungsstatus, 5, 6);
    // The texts come from FertUebersicht_Auftragsarten(), so the index in the filter counts within
    // that list.
    cbAuftragsArt = auswahl(filter, "cbAuftragsArt", FertUebersicht_Auftragsarten(), 0);
    cbAuftragsArt->setToolTip(QStringLiteral("Auftragsart"));
    liste("Auftragsart", cbAuftragsArt, 5, 4);
    kriterien->addWidget(filter, 1);

    auto* rechts = new QVBoxLayout;
    oben->addLayout(rechts);
    auto* optionen = benannt(new QGroupBox(QStringLiteral("Optionen"), this), "gb_Optionen");
    auto* ol = new QGridLayout(optionen);
    rbn_NurAuftraege = benannt(new QRadioButton(QStringLiteral("Nur Aufträge anzeigen"), optionen), "rbn_NurAuftraege");
    rbn_MitKostenstellen =
        benannt(new QRadioButton(QStringLiteral("Aufträge mit betroffenen Kostenstellen"), optionen), "rbn_MitKostenstellen");
    rbn_MitKostenstellengruppen = benannt(new QRadioButton(QStringLiteral("Aufträge mit Kostenstellengruppen"), optionen),
                                          "rbn_MitKostenstellengruppen");
    // The three buttons share one parent, so Qt keeps exactly one of them checked. This view is
    // also the fallback in btn_AktualisierenClick.
    rbn_NurAuftraege->setChecked(true);
    ol->addWidget(rbn_NurAuftraege, 0, 0, 1, 3);
    ol->addWidget(rbn_MitKostenstellen, 1, 0, 1, 3);
    ol->addWidget(rbn_MitKostenstellengruppen, 2, 0, 1, 3);
    ol->addWidget(new QLabel(QStringLiteral("Arbeitsgang"), optionen), 3, 0);
    // Filter() translates these positions into "%", "J" and "N"; a change of order has to be made
    // there too.
    cbx_AGErledigt = auswahl(optionen, "cbx_AGErledigt",
                             {QStringLiteral("Alle anzeigen"), QStringLiteral("Nur erledigte anzeigen"),
                              QStringLiteral("Nur offene anzeigen")},
                             0);
    ol->addWidget(cbx_AGErledigt, 3, 1, 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("Nur Kostenstellen anzeigen mit Starttermin vom"), optionen), 4, 0);
    dtp_KstStartVon = fensterbau::datumsfeld(optionen, "dtp_KstStartVon");
    dtp_KstStartBis = fensterbau::datumsfeld(optionen, "dtp_KstStartBis");
    ol->addWidget(dtp_KstStartVon, 4, 1);
    ol->addWidget(dtp_KstStartBis, 4, 2);
    cbAuftrag_Kostgruppe_relevant = benannt(
        new QCheckBox(QStringLiteral("Nur Aufträge anzeigen, die auch Werte in den gewählten \r\nKostenstellengruppen "
                                     "enthalten."),
                      optionen),
        "cbAuftrag_Kostgruppe_relevant");
    cbAuftrag_Kostgruppe_relevant->setChecked(true);
    ol->addWidget(cbAuftrag_Kostgruppe_relevant, 5, 0, 1, 3);
    grd_KostStGruppenPlanung = benannt(new QTableWidget(optionen), "grd_KostStGruppenPlanung");
    grd_KostStGruppenPlanung->setColumnCount(2);
    grd_KostStGruppenPlanung->setHorizontalHeaderLabels({QStringLiteral("Laufende\nNummer"), QStringLiteral("Kostenstellengruppe")});
    // Clicks mark whole rows, which lets gewaehlteGruppen look at the first cell only.
    // MultiSelection toggles a row per click without a modifier key.
    grd_KostStGruppenPlanung->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_KostStGruppenPlanung->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_KostStGruppenPlanung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_KostStGruppenPlanung->verticalHeader()->hide();
    ol->addWidget(grd_KostStGruppenPlanung, 6, 0, 1, 3);
    rechts->addWidget(optionen);

    auto* sortierung = benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "gb_Sortierung");
    auto* sl = new QGridLayout(sortierung);
    lvw_Sortierung = benannt(new QListWidget(sortierung), "lvw_Sortierung");
    // The list widget itself holds the sort order from here on: the text, the sort expression
    // under Qt::UserRole and the tick. Sortierung() reads all three back from the items in their
    // current order.
    for (const TFertSortierung& e : FertUebersicht_Sortierliste()) {
        auto* it = new QListWidgetItem(e.Text, lvw_Sortierung);
        it->setData(Qt::UserRole, e.Ausdruck);
        it->setCheckState(e.Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    sl->addWidget(lvw_Sortierung, 0, 0, 2, 1);
    btn_MoveItemUp = fensterbau::knopf(sortierung, QStringLiteral("btn_MoveItemUp"), QStringLiteral("▲"));
    btn_MoveItemDown = fensterbau::knopf(sortierung, QStringLiteral("btn_MoveItemDown"), QStringLiteral("▼"));
    sl->addWidget(btn_MoveItemUp, 0, 1);
    sl->addWidget(btn_MoveItemDown, 1, 1);
    // These two have a different parent from the view buttons, so they form an exclusive pair of
    // their own.
    rb_Aufsteigend = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortierung), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortierung), "rb_Absteigend");
    rb_Aufsteigend->setChecked(true);
    sl->addWidget(rb_Aufsteigend, 2, 0);
    sl->addWidget(rb_Absteigend, 3, 0);
    oben->addWidget(sortierung);

    auto* spalten = benannt(new QGroupBox(QStringLiteral("Tabellenspalten ein-/ausblenden"), this), "gb_Spalten");
    auto* spl = new QVBoxLayout(spalten);
    lvw_Spalten = benannt(new QListWidget(spalten), "lvw_Spalten");
    // The ticks are set before itemChanged is connected, so filling the list doesn't run
    // Spalten_Sichtbarkeit for each entry.
    for (const Auswahlspalte& a : kSpaltenwahl) {
        auto* it = new QListWidgetItem(QString::fromUtf8(a.text), lvw_Spalten);
        it->setCheckState(a.an ? Qt::Checked : Qt::Unchecked);
    }
    spl->addWidget(lvw_Spalten);
    oben->addWidget(spalten);
    seiten->addTab(kriterienSeite, filter->title());
    seiten->addTab(weitereSeite, QStringLiteral("Optionen, Sortierung und Spalten"));

    lbl_AnzahlAuftraege = benannt(new QLabel(QStringLiteral("Anzahl Aufträge: 0"), this), "lbl_AnzahlAuftraege");
    haupt->addWidget(lbl_AnzahlAuftraege);
    // Sorting by the grid itself stays off, because a row's number is used as the index into
    // m_zeilen. The order of the rows comes from the query.
    wowgrd_AufPos = benannt(new QTableWidget(this), "wowgrd_AufPos");
    wowgrd_AufPos->setSelectionBehavior(QAbstractItemView::SelectRows);
    wowgrd_AufPos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    wowgrd_AufPos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowgrd_AufPos->setContextMenuPolicy(Qt::CustomContextMenu);
    wowgrd_AufPos->verticalHeader()->hide();
    haupt->addWidget(wowgrd_AufPos, 1);

    auto* fuss = new QHBoxLayout;
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Exportieren = fensterbau::knopf(this, QStringLiteral("btn_Exportieren"), QStringLiteral("CSV-Export"));
    btn_Drucken = fensterbau::knopf(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btn_Aktualisieren);
    fuss->addStretch();
    fuss->addWidget(btn_Exportieren);
    fuss->addWidget(btn_Drucken);
    fuss->addWidget(btn_Schliessen);
    haupt->addLayout(fuss);

    ppm_AufPos = benannt(new QMenu(this), "ppm_AufPos");
    // The menu actions work on the current row, and without one zeile() returns null and nothing
    // happens.
    ppm_AufPos->addAction(QStringLiteral("Artikel öffnen"), this, [this] {
        if (const TFertPosition* p = zeile())
            _Artikel_Oeffnen(p->ArtikelNr, -1, -1);
    });
    ppm_AufPos->addAction(QStringLiteral("Auftrag öffnen"), this, [this] {
        if (const TFertPosition* p = zeile())
            _Auftrag_Oeffnen(p->AuftragNr);
    });
    // The last argument tells the window whether the position is already planned, which is the
    // case when Disponiert is exactly "J".
    ppm_AufPos->addAction(QStringLiteral("Disposition öffnen"), this, [this] {
        if (const TFertPosition* p = zeile())
            _Disposition_Oeffnen(p->AuftragNr, p->AufPos, p->TeileId, true, p->Disponiert == QLatin1String("J"));
    });
    ppm_AufPos->addAction(QStringLiteral("Zeiterfassung öffnen"), this, [this] { zeiterfassungOeffnen(); });
    ppm_AufPos->addAction(QStringLiteral("Teilestatus öffnen"), this, [this] {
        if (const TFertPosition* p = zeile())
            _Auftrag_Teilestatus_Oeffnen(p->AuftragNr, p->AufPos);
    });

    m_druck = new TDruckknopf(this);
    // Offers the four layouts, A4 and A3 in both orientations. The record ID is a constant because
    // the rows to print are picked by the user number set in Vorbereiten.
    m_druck->Lauf = [](TDruckLauf& l) {
        l.Berichte = {QStringLiteral("Fertigungsuebersicht_A4;1"), QStringLiteral("Fertigungsuebersicht_A3;1"),
                      QStringLiteral("Fertigungsuebersicht_A4_Quer;1"), QStringLiteral("Fertigungsuebersicht_A3_Quer;1")};
        l.Formular = QStringLiteral("TFFertigungsuebersicht2");
        l.SatzID = QStringLiteral("0");
        return true;
    };
    // Has to be the number under which btn_DruckenClick has the print data written, since that is
    // how the report is told whose rows belong to it.
    m_druck->Vorbereiten = [](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("UserNr"), QString::number(Aktuelle_Benutzernummer));
    };

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
            [this] { btn_AktualisierenClick(); });
    connect(btn_Exportieren, &QPushButton::clicked, this, [this] { btn_ExportierenClick(); });
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { btn_DruckenClick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(lvw_Spalten, &QListWidget::itemChanged, this, [this] { Spalten_Sichtbarkeit(); });
    // Moves the current entry by one place. takeItem runs before insertItem, so the target counts
    // in the shortened list: entry 1 moved down has target 2, the old entry 2 slips to 1, and
    // inserting at 2 lands right behind it. The check for r < 0 is needed because without a
    // current entry "down" would give the valid-looking target 0. Making the moved entry current
    // again lets repeated clicks carry it on.
    const auto verschieben = [this](int richtung) {
        const int r = lvw_Sortierung->currentRow();
        const int ziel = r + richtung;
        if (r < 0 || ziel < 0 || ziel >= lvw_Sortierung->count())
            return;
        lvw_Sortierung->insertItem(ziel, lvw_Sortierung->takeItem(r));
        lvw_Sortierung->setCurrentRow(ziel);
    };
    connect(btn_MoveItemUp, &QPushButton::clicked, this, [verschieben] { verschieben(-1); });
    connect(btn_MoveItemDown, &QPushButton::clicked, this, [verschieben] { verschieben(1); });
    // For a scrolling view Qt reports the point in viewport coordinates, so the viewport has to do
    // the mapping; the grid's own mapping would be off by the header height.
    connect(wowgrd_AufPos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ppm_AufPos->popup(wowgrd_AufPos->viewport()->mapToGlobal(p)); });
    // A header click opens the window that fits the column, for the current row and not for the
    // column as a whole. The name decides, and the time columns are matched by their ending
    // because the work centre number stands in the middle. Other columns do nothing.
    connect(wowgrd_AufPos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const TFertPosition* p = zeile();
        if (!p)
            return;
        const QString name = wowgrd_AufPos->horizontalHeaderItem(s)->data(kName).toString().toUpper();
        if (name == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen(p->AuftragNr);
        else if (name == QLatin1String("ARTIKELNR"))
            _Artikel_Oeffnen(p->ArtikelNr, -1, -1);
        else if (name == QLatin1String("DISPONIERT"))
            _Disposition_Oeffnen(p->AuftragNr, p->AufPos, p->TeileId, true, p->Disponiert == QLatin1String("J"));
        else if (name.endsWith(QLatin1String("_SOLLZEIT")) || name.endsWith(QLatin1String("_ISTZEIT"))
                 || name.endsWith(QLatin1String("_OFFENEZEIT")))
            zeiterfassungOeffnen();
    });
    ppm_KostStGruppenPlanung = benannt(new QMenu(this), "ppm_KostStGruppenPlanung");
    ppm_KostStGruppenPlanung->addAction(QStringLiteral("Alles auswählen"), grd_KostStGruppenPlanung,
                                        [this] { grd_KostStGruppenPlanung->selectAll(); });
    ppm_KostStGruppenPlanung->addAction(QStringLiteral("Auswahl aufheben"), grd_KostStGruppenPlanung,
                                        [this] { grd_KostStGruppenPlanung->clearSelection(); });
    ppm_KostStGruppenPlanung->addSeparator();
    ppm_KostStGruppenPlanung->addAction(QStringLiteral("Kostenstellengruppen (Planung) öffnen"), this,
                                        [] { _Formular_Oeffnen(QStringLiteral("TFKostenstellenGruppenPlanung")); });
    // Picks up groups changed in the meantime. The rows are built anew, so the selection made
    // before is lost.
    ppm_KostStGruppenPlanung->addAction(QStringLiteral("Kostenstellengruppen (Planung) aktualisieren"), this,
                                        [this] { gruppenLaden(); });
    grd_KostStGruppenPlanung->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grd_KostStGruppenPlanung, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        ppm_KostStGruppenPlanung->popup(grd_KostStGruppenPlanung->viewport()->mapToGlobal(p));
    });

    const QString pfad = QStringLiteral("/Fertigungsübersicht/");
    // The lambdas below copy this array, so they don't depend on the constructor's local variable.
    // The boxes it points to are children of the window.
    QWidget* const bereiche[] = {filter, optionen, sortierung, spalten};
    // Just the filter box is registered here; the two hooks below extend saving and loading to all
    // four boxes.
    fpFertigungsuebersicht->FilterPanels().Add(filter, pfad);
    fpFertigungsuebersicht->OnAfterGetFilter = [bereiche, pfad](TqvcFilterPanel&, mv::comp::TwowJSON& json) {
        for (QWidget* b : bereiche)
            Filterzustand_Schreiben(json, b, pfad);
    };
    // After the saved state is back in the controls, the restored column ticks are applied to the
    // grid already on screen. The positions are not read again, so new criteria take effect with
    // the next refresh.
    fpFertigungsuebersicht->OnAfterSetFilter = [this, bereiche, pfad](TqvcFilterPanel&, mv::comp::TwowJSON& json) {
        for (QWidget* b : bereiche)
            Filterzustand_Lesen(json, b, pfad);
        Spalten_Sichtbarkeit();
    };
    // Needs the combo boxes and the group table created above.
    auswahlLesen();
    gruppenLaden();
}

// The filter panel gets its database and user number before the base class continues. Without
// _dataGlobal the panel is left without a database, while the user number is still set.
void TFFertigungsuebersicht2::FormCreate()
{
    if (_dataGlobal)
        fpFertigungsuebersicht->SetDatabase(_dataGlobal->hauptDatenbank());
    fpFertigungsuebersicht->SetUserNummer(Aktuelle_Benutzernummer);
    TFQuorForm_MV::FormCreate();
}

TFFertigungsuebersicht2::~TFFertigungsuebersicht2() = default;

// Empty or non-numeric input gives 0: " 4711 " becomes 4711, "12a" becomes 0. The query doesn't
// use this value; Filter() passes the text as typed.
int TFFertigungsuebersicht2::AuftragNr() const
{
    return edt_AuftragNr->text().trimmed().toInt();
}

// Zero and negative numbers clear the field, so 0 means "no order" in both directions. Setting the
// number doesn't start a refresh.
void TFFertigungsuebersicht2::setAuftragNr(int Nummer)
{
    edt_AuftragNr->setText(Nummer > 0 ? QString::number(Nummer) : QString());
}

// Fills the boxes for users and customers within one transaction. Entries are appended without
// clearing first, so a second call would double them; gruppenLaden, in contrast, can be repeated.
// On an error a message appears and the boxes keep what was added up to then, at least the blank
// entry.
void TFFertigungsuebersicht2::auswahlLesen()
{
    // The blank entries come first and so become the current ones. They carry "", 0 and "" and
    // stand for no restriction; adding them before the query keeps that choice available even when
    // reading fails.
    cbxUser->addItem(QString());
    lcZustaendig_Fertigung->addItem(QString(), 0);
    lcKunde->addItem(QString(), QString());
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    try {
        auto* ta = datenzugriff::gebunden(&t);
        auto u = datenzugriff::abfrage(ta, QStringLiteral("select Nummer, Name from Userdaten order by Name"));
        for (u->open(); !u->eof(); u->next()) {
            // One query serves two boxes that differ in their value: cbxUser is filtered by the
            // name, lcZustaendig_Fertigung by the number stored with the entry.
            cbxUser->addItem(u->field(1).asString());
            lcZustaendig_Fertigung->addItem(u->field(1).asString(), u->field(0).asInteger());
        }
        u->close();
        auto k = datenzugriff::abfrage(ta, QStringLiteral("select Suchname, Plz_Ort, KundenNr from kunden order by Suchname"));
        // The place in brackets tells customers with the same search name apart. The filter uses
        // the customer number stored behind the text.
        for (k->open(); !k->eof(); k->next())
            lcKunde->addItem(k->field(0).asString() + QStringLiteral(" (") + k->field(1).asString() + QLatin1Char(')'),
                             k->field(2).asString());
        k->close();
        // Reached only when both queries ran through; an exception skips the commit and goes to
        // the message below.
        transaktionFestschreiben(&t);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFFertigungsuebersicht2.FQuorForm_MVShow()"),
                                    QStringLiteral("Fehler beim Lesen der Auswahllisten."), datenzugriff::fehlerText(e), &e);
    }
}

// Reads the planning groups anew. The table is emptied before the query, so after an error it
// holds just the rows read so far, possibly none, and a refresh in the group view then refuses to
// run.
void TFFertigungsuebersicht2::gruppenLaden()
{
    grd_KostStGruppenPlanung->setRowCount(0);
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    try {
        auto q = datenzugriff::abfrage(datenzugriff::gebunden(&t),
                                       QStringLiteral("select k.NUMMER, k.BEZEICHNUNG, k.LFDNR from KOSTENSTGRUPPE_PLANUNG k "
                                                      "where (k.NUMMER > 0) order by k.USERNUMMER, k.LFDNR"));
        for (q->open(); !q->eof(); q->next()) {
            const int z = grd_KostStGruppenPlanung->rowCount();
            grd_KostStGruppenPlanung->insertRow(z);
            // The visible number is LFDNR, while the key NUMMER travels under Qt::UserRole in the
            // first cell. gewaehlteGruppen returns the key, so the two must not be mixed up.
            auto* lfd = new QTableWidgetItem(QString::number(q->field(2).asInteger()));
            lfd->setData(Qt::UserRole, q->field(0).asInteger());
            grd_KostStGruppenPlanung->setItem(z, 0, lfd);
            grd_KostStGruppenPlanung->setItem(z, 1, new QTableWidgetItem(q->field(1).asString()));
        }
        q->close();
        transaktionFestschreiben(&t);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFFertigungsuebersicht2._Gruppen_Laden()"),
                                    QStringLiteral("Fehler beim Lesen der Kostenstellengruppen (Planung)."),
                                    datenzugriff::fehlerText(e), &e);
    }
}

// Keys of the selected rows from top to bottom, empty when nothing is selected. It relies on
// gruppenLaden putting an item into column 0 of each row.
QList<int> TFFertigungsuebersicht2::gewaehlteGruppen()
{
    QList<int> l;
    for (int z = 0; z < grd_KostStGruppenPlanung->rowCount(); ++z)
        if (grd_KostStGruppenPlanung->item(z, 0)->isSelected())
            l << grd_KostStGruppenPlanung->item(z, 0)->data(Qt::UserRole).toInt();
    return l;
}

// Takes a snapshot of the criteria without checking them: texts go over as typed, combo boxes as
// index, name or stored key. The options for the view and the groups are not part of it;
// btn_AktualisierenClick gathers those.
TFertFilter TFFertigungsuebersicht2::Filter() const
{
    TFertFilter f;
    f.VonTermin = fensterbau::datum(dtp_VonTermin);
    f.BisTermin = fensterbau::datum(dtp_BisTermin);
    f.VonIntern = fensterbau::datum(dtp_VonInternerTermin);
    f.BisIntern = fensterbau::datum(dtp_BisInternerTermin);
    f.VonStart = fensterbau::datum(dtp_StartterminAuftragVon);
    f.BisStart = fensterbau::datum(dtp_StartterminAuftragBis);
    f.VonBestellt = fensterbau::datum(dtp_VonBestellDatum);
    f.BisBestellt = fensterbau::datum(dtp_BisBestellDatum);
    f.AuftragNr = edt_AuftragNr->text();
    f.AufPos = edt_AuftragPos->text();
    f.ArtikelNr = edt_ArtikelNr->text();
    f.ArtikelBez = edt_ArtikelBez->text();
    f.BestellNr = edt_BestellNr->text();
    f.Zustaendig = cbxUser->currentText();
    f.ZustaendigFertigung = lcZustaendig_Fertigung->currentData().toInt();
    f.KundenNr = lcKunde->currentData().toString();
    f.Lieferstatus = cbStatus->currentIndex();
    f.Disponiert = cbDisponiert->currentIndex();
    f.Fertigungsstatus = cbFertigungsstatus->currentIndex();
    f.Auftragsart = cbAuftragsArt->currentIndex();
    static const char* const erledigt[] = {"%", "J", "N"};
    // Index 0 gives "%" for all, 1 gives "J" for finished and 2 gives "N" for open operations. The
    // clamp turns -1, a box without a selection, into 0 and keeps the access within the array.
    f.AGErledigt = QLatin1String(erledigt[std::clamp(cbx_AGErledigt->currentIndex(), 0, 2)]);
    return f;
}

// Returns the entries in the order the user has arranged, including those without a tick, which
// are marked as inactive and not left out.
QList<TFertSortierung> TFFertigungsuebersicht2::Sortierung() const
{
    QList<TFertSortierung> l;
    for (int i = 0; i < lvw_Sortierung->count(); ++i) {
        const QListWidgetItem* it = lvw_Sortierung->item(i);
        l << TFertSortierung{it->text(), it->data(Qt::UserRole).toString(), it->checkState() == Qt::Checked};
    }
    return l;
}

// Reads the positions and rebuilds the grid; the button and F5 both end up here. When the group
// check or the query fails, it returns early, and the old rows, the view and the grid stay
// together unchanged.
void TFFertigungsuebersicht2::btn_AktualisierenClick()
{
    TFertOptionen o;
    o.Ansicht = rbn_MitKostenstellen->isChecked()          ? TFertAnsicht::Kostenstellen
                : rbn_MitKostenstellengruppen->isChecked() ? TFertAnsicht::Gruppen
                                                           : TFertAnsicht::NurAuftraege;
    // The group view needs at least one group. An empty table stops with a message, while a table
    // without a selection is taken as "all groups".
    if (o.Ansicht == TFertAnsicht::Gruppen) {
        if (grd_KostStGruppenPlanung->rowCount() == 0) {
            mv::vcl::messageDlg(QStringLiteral("Es sind aktuell keine Kostenstellengruppen Bereich Planung erfasst.\r\n"
                                               "Die Abfrage kann nicht ausgeführt werden. Bitte erfassen Sie zunächst\r\n"
                                               "Kostenstellengruppen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        // Selecting in the table, and not just in the options, shows the user which groups were
        // queried. gewaehlteGruppen is then called again because the selection has changed.
        if (gewaehlteGruppen().isEmpty())
            grd_KostStGruppenPlanung->selectAll();
        o.Gruppen = gewaehlteGruppen();
    }
    o.StartVom = fensterbau::datum(dtp_KstStartVon);
    o.StartBis = fensterbau::datum(dtp_KstStartBis);
    o.NurMitGruppenwerten = cbAuftrag_Kostgruppe_relevant->isChecked();
    // Upper or lower case and surrounding blanks don't matter, so " j " switches rounding on.
    // Without _dataGlobal it stays off.
    o.ZeitenRunden = _dataGlobal && _dataGlobal->FertUebersicht_Zeiten_Runden_1_NSK.trimmed().toUpper() == QLatin1String("J");
    // The lambda limits the wait cursor to the query: the object is gone before _Ergebnis_Zeigen
    // can put up a message.
    const TErgebnis<QList<TFertPosition>> e = [&] {
        mv::vcl::WaitCursor warten;
        return m_dienst.Lesen(Filter(), Sortierung(), rb_Absteigend->isChecked(), o);
    }();
    if (!_Ergebnis_Zeigen(e, QStringLiteral("TFFertigungsUebersicht2._Auftraege_Ermitteln()")))
        return;
    // Rows and view are replaced together. The view is kept in a member because the radio buttons
    // may be changed after the query, while grid and print data must still fit the rows that were
    // read.
    m_zeilen = *e;
    m_ansicht = o.Ansicht;
    gridEinstellen();
}

// Appends a column and returns its index. Each column gets its header item here, and Spalte(),
// Spalten_Sichtbarkeit and the header click use that item without a null check, so columns should
// be added through this method only.
int TFFertigungsuebersicht2::spalteAnlegen(const QString& Name, const QString& Titel, const QString& Menue,
                                           const QString& Art, int Breite, Qt::Alignment Ausrichtung,
                                           const QString& Gruppentitel, int Tag)
{
    const int s = wowgrd_AufPos->columnCount();
    wowgrd_AufPos->insertColumn(s);
    // "Bestell-~nummer" becomes two lines. In the group title a "~" turns into a blank instead,
    // and the title goes on a line of its own above: with "Auftrag" the header reads "Auftrag",
    // "Bestell-", "nummer".
    QString titel = QString(Titel).replace(QLatin1Char('~'), QLatin1Char('\n'));
    if (!Gruppentitel.isEmpty())
        titel = QString(Gruppentitel).replace(QLatin1Char('~'), QLatin1Char(' ')) + QLatin1Char('\n') + titel;
    auto* kopf = new QTableWidgetItem(titel);
    kopf->setData(kName, Name);
    kopf->setData(kMenue, Menue);
    kopf->setData(kTag, Tag);
    kopf->setData(kArt, Art);
    kopf->setData(Qt::UserRole + 10, static_cast<int>(Ausrichtung));
    wowgrd_AufPos->setHorizontalHeaderItem(s, kopf);
    wowgrd_AufPos->setColumnWidth(s, Breite);
    return s;
}

// Builds columns and cells from m_zeilen and m_ansicht from scratch, since the number of columns
// depends on the work centres in the result. The fixed columns must come first: their index in
// kFeste is also their column number.
void TFFertigungsuebersicht2::gridEinstellen()
{
    mv::vcl::WaitCursor warten;
    // Painting is held back until the grid is complete; the matching call near the end has to be
    // reached, or the grid would stay frozen.
    wowgrd_AufPos->setUpdatesEnabled(false);
    wowgrd_AufPos->clear();
    wowgrd_AufPos->setRowCount(0);
    wowgrd_AufPos->setColumnCount(0);
    for (const FesteSpalte& f : kFeste) {
        const QString name = QLatin1String(f.name);
        // An empty kind takes these two out of the chooser's reach, so a row can always be
        // identified.
        const bool ohneWahl = name == QLatin1String("AUFTRAGNR") || name == QLatin1String("AUFPOS");
        spalteAnlegen(name, QString::fromUtf8(f.titel), QString::fromUtf8(f.menue),
                      ohneWahl ? QString() : QString::fromUtf8(f.menue), f.breite, f.ausrichtung,
                      QStringLiteral("Auftrag"), -1);
    }
    // the work centres or groups in ascending order, six columns each
    const QList<int> stellen = FertUebersicht_Stellen(m_zeilen);
    const bool gruppen = m_ansicht == TFertAnsicht::Gruppen;
    const QString praefix = gruppen ? QStringLiteral("KOSTSTGRUPPE_") : QStringLiteral("KOSTST_");
    // Number of the first of six columns per work centre. With 21 fixed columns the first block
    // starts at 21 and the second at 27, so the actual time of the second one, offset 3, is in
    // column 30.
    QHash<int, int> ersteSpalte;
    for (int i = 0; i < stellen.size(); ++i) {
        QString gruppentitel;
        // The title is stored with the positions, so the first position that touches this work
        // centre supplies it.
        for (const TFertPosition& p : std::as_const(m_zeilen))
            if (p.Stellen.contains(stellen[i])) {
                gruppentitel = p.Stellen.value(stellen[i]).Titel;
                break;
            }
        const QString wer = gruppen ? QStringLiteral(" Kostenstellengruppe ") + gruppentitel
                                    : QStringLiteral(" Kostenstelle ") + QString::number(stellen[i]);
        for (const Stellenspalte& sp : kStellen) {
            // The tag is the same for the six columns of a block, 100000 for the first and 100001
            // for the second, while the fixed columns carry -1.
            const int s = spalteAnlegen(praefix + QString::number(stellen[i]) + QLatin1String(sp.suffix),
                                        QString::fromUtf8(sp.titel), QString::fromUtf8(sp.art) + wer,
                                        QString::fromUtf8(sp.art), sp.breite, sp.ausrichtung, gruppentitel,
                                        100000 + i);
            // Holds for the first pass of the inner loop only; the other five columns must not
            // overwrite the start of the block.
            if (!ersteSpalte.contains(stellen[i]))
                ersteSpalte.insert(stellen[i], s);
        }
    }
    wowgrd_AufPos->setRowCount(m_zeilen.size());
    for (int z = 0; z < m_zeilen.size(); ++z) {
        const TFertPosition& p = m_zeilen[z];
        // Same order and same number as kFeste. An order position number of 0 is shown as an empty
        // cell, and the texts passed through _RTF_Klartext appear without formatting codes.
        const QStringList feste{QString::number(p.AuftragNr),
                                QString::number(p.AufPos),
                                p.Auftragtyp,
                                p.Kunde,
                                datum(p.Bestelldatum),
                                p.BestellNr,
                                p.BestPos ? QString::number(p.BestPos) : QString(),
                                p.ArtikelNr,
                                _RTF_Klartext(p.ArtikelBez),
                                zahl(p.BMenge, 2),
                                zahl(p.LiefMenge, 2),
                                datum(p.Termin),
                                datum(p.InternerTermin),
                                datum(p.TerminStart),
                                QString::number(p.TeileId),
                                p.Disponiert,
                                _RTF_Klartext(p.BeiLieferant),
                                _RTF_Klartext(p.Material),
                                _RTF_Klartext(p.TopsAuftraege),
                                _RTF_Klartext(p.Produktionsbemerkung),
                                zahl(p.Fertigungsgrad, 0)};
        for (int s = 0; s < feste.size(); ++s) {
            auto* it = new QTableWidgetItem(feste[s]);
            it->setTextAlignment(kFeste[s].ausrichtung | Qt::AlignVCenter);
            wowgrd_AufPos->setItem(z, s, it);
        }
        // Only work centres the position touches get cells; the remaining blocks of the row stay
        // empty.
        for (auto st = p.Stellen.cbegin(); st != p.Stellen.cend(); ++st) {
            // The key has to be among those from FertUebersicht_Stellen. For an unknown key the
            // hash would return 0, and the six texts would overwrite the first fixed columns.
            const int b = ersteSpalte.value(st.key());
            const QStringList texte{zeitpunkt(st->Start), zeitpunkt(st->Ende), zahl(st->Soll, 2),
                                    zahl(st->Ist, 2),     zahl(st->Offen, 2), st->Erledigt};
            for (int k = 0; k < texte.size(); ++k) {
                auto* it = new QTableWidgetItem(texte[k]);
                it->setTextAlignment(kStellen[k].ausrichtung | Qt::AlignVCenter);
                // Offset 5 is the status: light green for "J", light red for any other value,
                // including an empty one.
                if (k == 5)
                    it->setBackground(st->Erledigt == QLatin1String("J") ? QColor(0xCC, 0xFF, 0xCC)
                                                                         : QColor(0xFF, 0xC4, 0xC4));
                wowgrd_AufPos->setItem(z, b + k, it);
            }
        }
    }
    // New columns start out visible, so the chooser's ticks have to be applied after each rebuild.
    Spalten_Sichtbarkeit();
    wowgrd_AufPos->setUpdatesEnabled(true);
    lbl_AnzahlAuftraege->setText(QStringLiteral("Anzahl Aufträge: ") + QString::number(wowgrd_AufPos->rowCount()));
}

// Works on the columns present, so it can run at any time, also before the first refresh, when
// there are none. Hiding keeps the cells, so a tick brings a column back without a new query.
void TFFertigungsuebersicht2::Spalten_Sichtbarkeit()
{
    // a column follows the chooser item of exactly its kind; the order
    // number and position are always shown
    QHash<QString, bool> an;
    for (int i = 0; i < lvw_Spalten->count(); ++i)
        an.insert(lvw_Spalten->item(i)->text(), lvw_Spalten->item(i)->checkState() == Qt::Checked);
    for (int s = 0; s < wowgrd_AufPos->columnCount(); ++s) {
        const QString art = wowgrd_AufPos->horizontalHeaderItem(s)->data(kArt).toString();
        // Two cases stay visible: an empty kind, and a kind the chooser doesn't know, for which
        // the default true applies. Unticking "Soll-Zeit" hides that column in all blocks at once.
        wowgrd_AufPos->setColumnHidden(s, !art.isEmpty() && !an.value(art, true));
    }
}

// Finds a column by its exact name, upper and lower case included; -1 when there is none, for
// example a work centre missing from the last result or a grid not filled yet.
int TFFertigungsuebersicht2::Spalte(const QString& Name) const
{
    for (int s = 0; s < wowgrd_AufPos->columnCount(); ++s)
        if (wowgrd_AufPos->horizontalHeaderItem(s)->data(kName).toString() == Name)
            return s;
    return -1;
}

// Position of the current row, or null when there is no current row. The pointer leads into
// m_zeilen and is valid only until the next refresh replaces that list, so it should be used at
// once and not kept.
const TFertPosition* TFFertigungsuebersicht2::zeile() const
{
    const int z = wowgrd_AufPos->currentRow();
    return z >= 0 && z < m_zeilen.size() ? &m_zeilen[z] : nullptr;
}

// Shared by the context menu and the three time columns. It gives up without a current row, and
// also when the register returns no window; a class that isn't registered is reported to the user
// first.
void TFFertigungsuebersicht2::zeiterfassungOeffnen()
{
    const TFertPosition* p = zeile();
    if (!p)
        return;
    const QString klasse = QStringLiteral("TFZeitErf");
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    // order and position as the window's key: it lists their times at once
    mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(p->AuftragNr, p->AufPos));
    if (!f)
        return;
    f->show();
}

// Takes the grid as it was last built, whereas printing starts from m_zeilen. Changes to the texts
// or columns in gridEinstellen therefore affect the export but not the print data.
void TFFertigungsuebersicht2::btn_ExportierenClick()
{
    GridTabelle_Als_CSV_Speichern(this, GridTabelle(*wowgrd_AufPos, false), QStringLiteral("Fertigungsuebersicht.csv"));
}

// Printing takes two steps in a fixed order: the rows are written under the current user's number,
// then the report is started and receives the same number as parameter. It prints what the last
// refresh read, not what the filter fields say now.
void TFFertigungsuebersicht2::btn_DruckenClick()
{
    const TErgebnis<int> r = [&] {
        mv::vcl::WaitCursor warten;
        return m_dienst.Druckdaten_Schreiben(Aktuelle_Benutzernummer, m_zeilen, m_ansicht);
    }();
    // If writing fails, the report isn't started, since it would find no data or not the data of
    // this run.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFFertigungsuebersicht2.btn_DruckenClick()")))
        return;
    m_druck->Drucken();
}
