/*
 * Shows the hours of cost centres in a period as a bar chart, a detail table and a statistics
 * table, all fed by m_dienst. The constructor builds and wires the widgets; a refresh takes one
 * snapshot of the filter and hands it to three loaders in turn. They keep their rows in m_details
 * and m_statistik in the same order as the grids, so header clicks, sums and printing work from
 * the last load. Printing the details writes temporary rows under the id in m_druckId, runs the
 * report and deletes the rows again.
 */
#include "planning/loading/fkoststbelastung.h"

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
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/saeulendiagramm.h"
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
#include "output/export/gridexport.h"
#include "output/print/datareport.h"
#include "output/print/druckknopf.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Text colour for detail rows whose Rot() is true; the note beside the detail grid explains the
// red rows to the user.
const QColor kRot(255, 74, 74);

void hinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

QString zahl(double x)
{
    return QLocale(QLocale::German).toString(x, 'f', 2);
}

// Builds a read-only grid that selects whole rows, with one column per title. A tilde in a title
// stands for a line break, so "Rüstzeit~in Minuten" fills two header lines.
QTableWidget* belastungsgitter(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* g = benannt(new QTableWidget(eltern), name);
    g->setColumnCount(titel.size());
    QStringList t;
    for (const QString& x : titel)
        t << QString(x).replace(QLatin1Char('~'), QLatin1Char('\n'));
    g->setHorizontalHeaderLabels(t);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy a right click emits customContextMenuRequested, to which gitterMenue()
    // connects; under the default policy the signal would not come and the menu would not open.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->verticalHeader()->hide();
    return g;
}

// Makes the small X button beside a filter field and runs the callback on a click. The button is
// also the context object of the connection, so the callback goes away with it.
QPushButton* leeren(QWidget* eltern, const char* name, std::function<void()> was)
{
    auto* b = fensterbau::knopf(eltern, QLatin1String(name), QStringLiteral("X"), QStringLiteral("Filter löschen"));
    b->setMaximumWidth(24);
    QObject::connect(b, &QPushButton::clicked, b, std::move(was));
    return b;
}

// Creates the right-click menu of one grid, owned by the window. The CSV entry starts disabled, as
// the grid is still empty, and is switched by popupFreigeben() after a refresh.
QMenu* gitterMenue(QWidget* fenster, QTableWidget* g, const char* name, const QString& csvName)
{
    auto* m = benannt(new QMenu(fenster), name);
    m->addAction(QStringLiteral("alle selektieren"), g, [g] { g->selectAll(); });
    m->addAction(QStringLiteral("keine selektieren"), g, [g] { g->clearSelection(); });
    // The table is built from the grid at the moment of the click, so the export holds what the
    // grid contains then. csvName is captured by value because the caller's string is a temporary.
    QAction* csv = m->addAction(QStringLiteral("CSV-Export"), fenster, [fenster, g, csvName] {
        GridTabelle_Als_CSV_Speichern(fenster, GridTabelle(*g, false), csvName);
    });
    csv->setObjectName(QStringLiteral("pmi_CSVExport"));
    csv->setEnabled(false);
    // A scroll area reports the click position in viewport coordinates, so the viewport has to map
    // it; mapping through the grid itself would shift the menu by the height of the header.
    QObject::connect(g, &QWidget::customContextMenuRequested, m,
                     [m, g](const QPoint& p) { m->popup(g->viewport()->mapToGlobal(p)); });
    return m;
}

// Finds the entry by the object name set in gitterMenue(), so both places must use the same name;
// a menu without such an entry is left as it is.
void popupFreigeben(QMenu* m, bool an)
{
    for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String("pmi_CSVExport"))
            a->setEnabled(an);
}

} // namespace

// Builds the form from top to bottom, then the menus, print callbacks and connections. The clear
// buttons are wired as they are made; the handlers for pages, sorting and the other buttons come
// after the start values are set, so filling the widgets does not trigger them.
TFKoststBelastung::TFKoststBelastung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKoststBelastung"));
    setClassName(QStringLiteral("TFKoststBelastung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Kostenstellen-Belastung"));
    resize(1200, 760);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Kostenstellen-Belastung"),
        QStringLiteral("In der Kostenstellen-Belastung werden die Summen der Stunden in den einzelnen Kostenstellen als "
                       "Säulendiagramm (Reiter \"Grafik\") und als Tabelle (Reiter \"Details\") dargestellt. Die "
                       "Stundensummen stellen die offenen Stunden dar (Offene Stunden = Vorgabezeit - Ist-Zeit). Im "
                       "Reiter \"Statistik\" werden Termine und Soll-Zeiten den Ist-Zeiten gegenübergestellt."),
        50, "ip_Header"));

    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "gbFilter");
    auto* fl = new QGridLayout(filter);
    // Puts a label at row z, column s of the filter grid. The field takes the next column of the
    // same row, and its X button follows in column 4, 7 or 11.
    const auto beschriftung = [&](const char* text, int z, int s) { fl->addWidget(new QLabel(QString::fromUtf8(text), filter), z, s); };
    beschriftung("Termin von", 0, 0);
    TerminVon = fensterbau::datumsfeld(filter, "TerminVon");
    fl->addWidget(TerminVon, 0, 1);
    beschriftung("bis", 0, 2);
    TerminBis = fensterbau::datumsfeld(filter, "TerminBis");
    fl->addWidget(TerminBis, 0, 3);
    fl->addWidget(leeren(filter, "btnTerminLeeren", [this] {
                      fensterbau::datumLeeren(TerminVon);
                      fensterbau::datumLeeren(TerminBis);
                  }),
                  0, 4);
    beschriftung("Auftrags-\r\nnummer", 1, 0);
    edAuftragNr = benannt(new QLineEdit(filter), "edAuftragNr");
    fl->addWidget(edAuftragNr, 1, 1);
    btnAuftragNr = fensterbau::knopf(filter, QStringLiteral("btnAuftragNr"), QStringLiteral("..."));
    btnAuftragNr->setMaximumWidth(28);
    fl->addWidget(btnAuftragNr, 1, 2);
    fl->addWidget(leeren(filter, "btnAuftragNrLeeren", [this] { edAuftragNr->clear(); }), 1, 4);
    beschriftung("Auftrags-\r\nposition", 2, 0);
    edAufpos = benannt(new QLineEdit(filter), "edAufpos");
    fl->addWidget(edAufpos, 2, 1);
    fl->addWidget(leeren(filter, "btnAufposLeeren", [this] { edAufpos->clear(); }), 2, 4);
    beschriftung("Kostenstelle", 0, 5);
    lcKostenstelle = benannt(new QComboBox(filter), "lcKostenstelle");
    fl->addWidget(lcKostenstelle, 0, 6);
    fl->addWidget(leeren(filter, "btnKostenstelleLeeren", [this] { lcKostenstelle->setCurrentIndex(0); }), 0, 7);
    beschriftung("Priorität", 1, 5);
    edPrioritaet = benannt(new QLineEdit(filter), "edPrioritaet");
    edPrioritaet->setToolTip(QStringLiteral("mehrere Prioritäten mit Komma trennen\r\n1 oder 1,2,3"));
    fl->addWidget(edPrioritaet, 1, 6);
    fl->addWidget(leeren(filter, "btnPrioritaetLeeren", [this] { edPrioritaet->clear(); }), 1, 7);
    beschriftung("Status", 2, 5);
    cbErledigt = benannt(new QComboBox(filter), "cbErledigt");
    // The positions count: Filter() turns index 0, 1 or 2 into a status code, so a new or moved
    // entry needs the matching change there.
    cbErledigt->addItems({QStringLiteral("Egal"), QStringLiteral("Offen"), QStringLiteral("Erledigt")});
    // Offen is the start value and also what both clear buttons return to, so clearing the status
    // does not select Egal.
    cbErledigt->setCurrentIndex(1);
    fl->addWidget(cbErledigt, 2, 6);
    fl->addWidget(leeren(filter, "btnErledigtLeeren", [this] { cbErledigt->setCurrentIndex(1); }), 2, 7);
    beschriftung("Kostenstellen-\r\ngruppe", 0, 8);
    edKostenstellengruppe = benannt(new QLineEdit(filter), "edKostenstellengruppe");
    // Read-only because the name merely displays Kostenstellengruppe; a typed name would not
    // change the number that Filter() passes on.
    edKostenstellengruppe->setReadOnly(true);
    fl->addWidget(edKostenstellengruppe, 0, 9);
    btnKostenstellengruppe = fensterbau::knopf(filter, QStringLiteral("btnKostenstellengruppe"), QStringLiteral("..."));
    btnKostenstellengruppe->setMaximumWidth(28);
    fl->addWidget(btnKostenstellengruppe, 0, 10);
    fl->addWidget(leeren(filter, "btnKostenstellengruppeLeeren",
                         [this] {
                             // Number and name are reset together; clearing the text alone would
                             // leave the group in the filter although the field looks empty.
                             Kostenstellengruppe = 0;
                             edKostenstellengruppe->clear();
                         }),
                  0, 11);
    cbSchnell = benannt(new QCheckBox(QStringLiteral("Schnellauswertung"), filter), "cbSchnell");
    cbSchnell->setChecked(true);
    fl->addWidget(cbSchnell, 1, 9);
    cbTagesbelegung = benannt(new QCheckBox(QStringLiteral("Tagesbelegung"), filter), "cbTagesbelegung");
    fl->addWidget(cbTagesbelegung, 2, 9);
    btnFilterAlle = fensterbau::knopf(filter, QStringLiteral("btnFilterAlle"), QStringLiteral("Alle Filter löschen"));
    fl->addWidget(btnFilterAlle, 1, 10, 1, 2);
    BtAktualisieren = fensterbau::knopf(filter, QStringLiteral("BtAktualisieren"), QStringLiteral("Aktualisieren"));
    fl->addWidget(BtAktualisieren, 2, 10, 1, 2);
    haupt->addWidget(filter);

    pcBelastung = benannt(new QTabWidget(this), "pcBelastung");
    // Grafik
    auto* grafik = benannt(new QWidget(pcBelastung), "tsGrafik");
    auto* gl = new QHBoxLayout(grafik);
    auto* gv = new QVBoxLayout;
    chGrafik = benannt(new TSaeulendiagramm(grafik), "chGrafik");
    // The chart has one series, so each bar added in grafikHolen() carries exactly one value.
    chGrafik->Reihen_Setzen({QStringLiteral("Stunden")}, QColor(70, 130, 180));
    chGrafik->Punkte_Pro_Seite_Setzen(6);
    gv->addWidget(chGrafik, 1);
    auto* nav = new QHBoxLayout;
    btnSeiteZurueck = fensterbau::knopf(grafik, QStringLiteral("btnSeiteZurueck"), QStringLiteral("<"));
    btnSeiteVor = fensterbau::knopf(grafik, QStringLiteral("btnSeiteVor"), QStringLiteral(">"));
    nav->addStretch();
    nav->addWidget(btnSeiteZurueck);
    nav->addWidget(btnSeiteVor);
    gv->addLayout(nav);
    gl->addLayout(gv, 1);
    gl->addWidget(new QLabel(QStringLiteral("Darstellung der offenen\r\nZeiten in den Kosten-\r\nstellen: Soll-Zeit - "
                                            "Ist-Zeit.\r\n\r\nBerechnungsgrundlage:\r\nSoll-Zeit - Ist-Zeit > 0."),
                             grafik));
    pcBelastung->addTab(grafik, QStringLiteral("Grafik"));
    // Detail
    auto* detail = benannt(new QWidget(pcBelastung), "tsDetail");
    auto* dl = new QHBoxLayout(detail);
    auto* dv = new QVBoxLayout;
    lbDetailTitel = benannt(new QLabel(QStringLiteral("Kostenstellen-Belastung: Details"), detail), "lbDetailTitel");
    dv->addWidget(lbDetailTitel);
    // The column order is shared with the text list in detailHolen() and with titelKlick(), which
    // knows the starred columns 0, 6 and 8 by number. Moving a column means changing all three
    // places.
    grdDetail = belastungsgitter(detail, "grdDetail",
                                 {QStringLiteral("Kostenstelle *"), QStringLiteral("Kostenstellenbezeichnung"),
                                  QStringLiteral("Arbeitsgang"), QStringLiteral("Rüstzeit~in Minuten"),
                                  QStringLiteral("Fertigungszeit~in Minuten"), QStringLiteral("Termin"),
                                  QStringLiteral("Auftrags-~nummer *"), QStringLiteral("Auftrags-~position"),
                                  QStringLiteral("Teilenummer *"), QStringLiteral("Teilebezeichnung"),
                                  QStringLiteral("Menge"), QStringLiteral("Ausschuß-~menge"), QStringLiteral("Priorität"),
                                  QStringLiteral("Ist-Zeit")});
    dv->addWidget(grdDetail, 1);
    dl->addLayout(dv, 1);
    auto* seite = new QVBoxLayout;
    auto* sortierung = benannt(new QGroupBox(QStringLiteral("Sortierung"), detail), "gbSortierung");
    auto* sl = new QGridLayout(sortierung);
    lbSortierung = benannt(new QListWidget(sortierung), "lbSortierung");
    // Each entry carries its sort field under UserRole and its descending flag under UserRole + 1;
    // the check mark tells whether it is active. Sortierung() reads the same roles back.
    for (const TBelastungSortierung& e : Belastung_Sortierliste()) {
        auto* it = new QListWidgetItem(e.Text, lbSortierung);
        it->setData(Qt::UserRole, e.Feld);
        it->setData(Qt::UserRole + 1, false);
        it->setCheckState(e.Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    sl->addWidget(lbSortierung, 0, 0, 3, 1);
    btnSortHoch = fensterbau::knopf(sortierung, QStringLiteral("btnSortHoch"), QStringLiteral("▲"));
    btnSortRunter = fensterbau::knopf(sortierung, QStringLiteral("btnSortRunter"), QStringLiteral("▼"));
    sl->addWidget(btnSortHoch, 0, 1);
    sl->addWidget(btnSortRunter, 1, 1);
    cbSortAbsteigend = benannt(new QCheckBox(QStringLiteral("Absteigend"), sortierung), "cbSortAbsteigend");
    sl->addWidget(cbSortAbsteigend, 3, 0, 1, 2);
    seite->addWidget(sortierung);
    auto* summen = benannt(new QGroupBox(QStringLiteral("Summen"), detail), "gbSummen");
    auto* su = new QGridLayout(summen);
    // Adds a caption and a value label in row z and returns the value label, which shows --- until
    // summenZeigen() writes to it.
    const auto summe = [&](const char* text, const char* name, int z) {
        su->addWidget(new QLabel(QString::fromUtf8(text), summen), z, 0);
        auto* l = benannt(new QLabel(QStringLiteral("---"), summen), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        su->addWidget(l, z, 1);
        return l;
    };
    lbRuestzeit = summe("Rüstzeiten\r\n(Stunden):", "lbRuestzeit", 0);
    lbFertigungszeit = summe("Fertigungszeiten\r\n(Stunden):", "lbFertigungszeit", 1);
    lbIstzeit = summe("Ist-Zeit\r\n(Stunden):", "lbIstzeit", 2);
    lbGesamtmenge = summe("Gesamtmenge\r\n(Stück):", "lbGesamtmenge", 3);
    lbLaufzeitProTeil = summe("Laufzeit pro Teil\r\n(Minuten):", "lbLaufzeitProTeil", 4);
    lbAusschuss = summe("Ausschuss (%):", "lbAusschuss", 5);
    seite->addWidget(new QLabel(QStringLiteral("Istzeit = Zeit, die auf den \r\nAuftrag (!) gebucht wurde,\r\nund im "
                                               "Zeitraum liegt."),
                                detail));
    seite->addStretch();
    dl->addLayout(seite);
    // the sums and the note on red rows in columns of their own beside the
    // list: the page is no higher than the sums
    auto* summenSeite = new QVBoxLayout;
    summenSeite->addWidget(summen);
    summenSeite->addStretch();
    dl->addLayout(summenSeite);
    auto* hinweisSeite = new QVBoxLayout;
    hinweisSeite->addWidget(
        new QLabel(QStringLiteral("Bei in roter Schrift dargestellten\r\nDatensätzen ist die Summe der\r\n"
                                  "Ist-Zeiten größer als die Summe\r\nder Soll-Zeiten. Diese Daten\r\n"
                                  "fließen NICHT in die Stunden-\r\nberechnung der grafischen\r\nAuswertung ein."),
                   detail));
    hinweisSeite->addStretch();
    dl->addLayout(hinweisSeite);
    pcBelastung->addTab(detail, QStringLiteral("Detail"));
    // Statistik
    auto* statistik = benannt(new QWidget(pcBelastung), "tsStatistik");
    auto* stl = new QVBoxLayout(statistik);
    lbStatistikTitel =
        benannt(new QLabel(QStringLiteral("Kostenstellen-Belastung: Statistik"), statistik), "lbStatistikTitel");
    stl->addWidget(lbStatistikTitel);
    // Eleven columns, in the order in which statistikHolen() lists its texts; titelKlick() reacts
    // to column 0 of this grid.
    grdStatistik = belastungsgitter(statistik, "grdStatistik",
                                    {QStringLiteral("Kostenstelle"), QStringLiteral("Bezeichnung"),
                                     QStringLiteral("Kapazität~(Stunden)"), QStringLiteral("Verfügbarkeit~(%)"),
                                     QStringLiteral("Leistungsgrad~(%)"), QStringLiteral("Soll-Zeit~(Stunden)"),
                                     QStringLiteral("Ist-Zeit~(Stunden)"), QStringLiteral("Auslastung Soll~(%)"),
                                     QStringLiteral("Auslastung Ist~(%)"), QStringLiteral("Durchlauf"),
                                     QStringLiteral("effektive Kapazität~(Stunden)")});
    stl->addWidget(grdStatistik, 1);
    pcBelastung->addTab(statistik, QStringLiteral("Statistik"));
    haupt->addWidget(pcBelastung, 1);

    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    BtDrucken = fensterbau::knopf(this, QStringLiteral("BtDrucken"), QStringLiteral("Drucken"));
    BtSchliessen = fensterbau::knopf(this, QStringLiteral("BtSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(BtDrucken);
    fuss->addWidget(BtSchliessen);
    haupt->addLayout(fuss);

    ppmDetail = gitterMenue(this, grdDetail, "ppmDetail", QStringLiteral("Kostenstellenbelastung_Details.csv"));
    ppmStatistik = gitterMenue(this, grdStatistik, "ppmStatistik", QStringLiteral("Kostenstellenbelastung_Statistik.csv"));

    m_druck = new TDruckknopf(this);
    // Both print callbacks capture the form and not the number, so they read m_druckId when they
    // are called. Lauf returns false for a negative id, the value that BtDruckenClick() restores
    // after a print.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (m_druckId < 0)
            return false;
        l.Berichte = {QStringLiteral("KostBelegung_FA;1")};
        l.Formular = QStringLiteral("TFKoststBelastung");
        l.BereichName = QStringLiteral("Kostenstellenbelastung");
        l.BereichNummer = QString::number(m_druckId);
        return true;
    };
    // The report receives the same id under which BtDruckenClick() had the print rows written,
    // which ties the run to its own rows.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("DRUCKID"), m_druckId);
    };

    connect(BtAktualisieren, &QPushButton::clicked, this, [this] { BtAktualisierenClick(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] { BtAktualisierenClick(); });
    connect(BtDrucken, &QPushButton::clicked, this, [this] { BtDruckenClick(); });
    connect(BtSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btnFilterAlle, &QPushButton::clicked, this, [this] { btnFilterAlleClick(); });
    connect(btnSeiteZurueck, &QPushButton::clicked, this, [this] { chGrafik->Seite_Setzen(chGrafik->Seite() - 1); });
    connect(btnSeiteVor, &QPushButton::clicked, this, [this] { chGrafik->Seite_Setzen(chGrafik->Seite() + 1); });
    connect(btnSortHoch, &QPushButton::clicked, this, [this] { sortierungVerschieben(-1); });
    connect(btnSortRunter, &QPushButton::clicked, this, [this] { sortierungVerschieben(1); });
    // Moving to another sort entry shows the descending flag of that entry; with no current entry
    // the box is unticked.
    connect(lbSortierung, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
        // Blocking the signals keeps this display update away from the toggled handler below,
        // which writes to the current entry. That way the flag is written back on a change by the
        // user and not on a mere move through the list.
        const QSignalBlocker b(cbSortAbsteigend);
        cbSortAbsteigend->setChecked(it && it->data(Qt::UserRole + 1).toBool());
    });
    connect(cbSortAbsteigend, &QCheckBox::toggled, this, [this](bool an) {
        if (QListWidgetItem* it = lbSortierung->currentItem())
            it->setData(Qt::UserRole + 1, an);
    });
    // The status filter is locked on the statistics page and open on the other two. Filter() still
    // reads its index, since a refresh loads all three pages whichever one is in front.
    connect(pcBelastung, &QTabWidget::currentChanged, this,
            [this](int i) { cbErledigt->setEnabled(pcBelastung->widget(i)->objectName() != QLatin1String("tsStatistik")); });
    connect(btnAuftragNr, &QPushButton::clicked, this, [this] {
        int nr = 0;
        // The field changes only when the selection returns true; otherwise the number entered
        // before stays.
        if (_Auftragsliste_Auswahl(nr, 0))
            edAuftragNr->setText(QString::number(nr));
    });
    connect(btnKostenstellengruppe, &QPushButton::clicked, this, [this] {
        int nr = 0;
        QString name;
        if (_Kostenstellengruppe_Auswahl(nr, name, false)) {
            Kostenstellengruppe = nr;
            edKostenstellengruppe->setText(name);
        }
    });
    // Header clicks open records and do not sort, because the row order of a grid has to stay that
    // of its loaded list.
    connect(grdDetail->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { titelKlick(grdDetail, s); });
    connect(grdStatistik->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { titelKlick(grdStatistik, s); });
    kostenstellenLesen();
}

TFKoststBelastung::~TFKoststBelastung() = default;

// Fills the cost centre box from KOSTENST in a transaction of its own. An exception is reported to
// the user and not passed on, so the form is still built, with the blank entry and whatever rows
// were read up to then.
void TFKoststBelastung::kostenstellenLesen()
{
    lcKostenstelle->clear();
    // The blank first entry carries 0, which Filter() passes on when no cost centre is chosen. The
    // clear buttons select index 0 and so rely on this entry being the first.
    lcKostenstelle->addItem(QString(), 0);
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    try {
        auto q = datenzugriff::abfrage(datenzugriff::gebunden(&t),
                                       QStringLiteral("select kst.KOSTENSTNR, kst.KOSTBEZ from KOSTENST kst order by "
                                                      "kst.KOSTENSTNR, kst.KOSTBEZ"));
        // The number goes in twice, once in the visible text and once as item data, so Filter()
        // does not have to parse it out of the text.
        for (q->open(); !q->eof(); q->next())
            lcKostenstelle->addItem(QString::number(q->field(0).asInteger()) + QStringLiteral(" - ")
                                        + q->field(1).asString(),
                                    q->field(0).asInteger());
        q->close();
        transaktionFestschreiben(&t);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKoststBelastung.FormCreate()"),
                                    QStringLiteral("Fehler beim Lesen der Kostenstellen."), datenzugriff::fehlerText(e),
                                    &e);
    }
}

// Collects the filter fields into one value without checking them. Order number, position and
// priority go on as typed, so a priority list such as 1,2,3 reaches the service whole.
TBelastungFilter TFKoststBelastung::Filter() const
{
    TBelastungFilter f;
    f.Von = fensterbau::datum(TerminVon);
    f.Bis = fensterbau::datum(TerminBis);
    f.AuftragNr = edAuftragNr->text();
    f.AufPos = edAufpos->text();
    // Without a current entry currentData() is an invalid variant, and toInt() turns that into 0,
    // the same value as the blank entry.
    f.Kostenstelle = lcKostenstelle->currentData().toInt();
    f.Gruppe = Kostenstellengruppe;
    f.Prioritaet = edPrioritaet->text();
    static const char* const status[] = {"", "N", "J"};
    // Index 1 (Offen) gives N and index 2 (Erledigt) gives J. The clamp turns the -1 of a box
    // without a selection into 0, so the array is not read outside its three entries.
    f.Erledigt = QLatin1String(status[std::clamp(cbErledigt->currentIndex(), 0, 2)]);
    f.Schnell = cbSchnell->isChecked();
    f.Tagesbelegung = cbTagesbelegung->isChecked();
    return f;
}

// Returns all entries in their present row order, unticked ones included; the third value tells
// the ticked from the unticked, so a user of the list has to look at it.
QList<TBelastungSortierung> TFKoststBelastung::Sortierung() const
{
    QList<TBelastungSortierung> l;
    for (int i = 0; i < lbSortierung->count(); ++i) {
        const QListWidgetItem* it = lbSortierung->item(i);
        l << TBelastungSortierung{it->text(), it->data(Qt::UserRole).toString(), it->checkState() == Qt::Checked,
                                  it->data(Qt::UserRole + 1).toBool()};
    }
    return l;
}

// Moves the current sort entry by one row, up with -1 and down with 1; at either end nothing
// happens. z needs its own test: without a selection it is -1, and moving down would give ziel 0,
// which passes the other two tests.
void TFKoststBelastung::sortierungVerschieben(int Richtung)
{
    const int z = lbSortierung->currentRow();
    const int ziel = z + Richtung;
    if (z < 0 || ziel < 0 || ziel >= lbSortierung->count())
        return;
    // takeItem() hands over the item with its check mark and roles intact, and insertItem() gives
    // it back to the list, so no state has to be copied.
    QListWidgetItem* it = lbSortierung->takeItem(z);
    lbSortierung->insertItem(ziel, it);
    // Taking the item out made another row current; selecting it again lets repeated clicks go on
    // moving the same entry.
    lbSortierung->setCurrentRow(ziel);
}

// Resets the filter fields but leaves Schnellauswertung and Tagesbelegung as they are. It does not
// reload, so the three pages keep their data until the next refresh.
void TFKoststBelastung::btnFilterAlleClick()
{
    fensterbau::datumLeeren(TerminVon);
    fensterbau::datumLeeren(TerminBis);
    edAuftragNr->clear();
    edAufpos->clear();
    lcKostenstelle->setCurrentIndex(0);
    edPrioritaet->clear();
    cbErledigt->setCurrentIndex(1);
    Kostenstellengruppe = 0;
    edKostenstellengruppe->clear();
}

// Reloads all three pages from one filter snapshot, so they describe the same selection. Both
// dates are required; if one is missing, nothing is touched and the old data stays on view. A
// loader that gets no result reports it itself, and the next one still runs.
void TFKoststBelastung::BtAktualisierenClick()
{
    const TBelastungFilter f = Filter();
    if (!f.Von.isValid() || !f.Bis.isValid()) {
        hinweis(QStringLiteral("Bitte geben Sie einen Zeitraum an."));
        return;
    }
    mv::vcl::WaitCursor warten;
    grafikHolen(f);
    detailHolen(f);
    statistikHolen(f);
    // This has to follow the loaders, because the CSV entries depend on the lists just filled; an
    // empty or failed load disables the entry of that grid.
    popupFreigeben(ppmDetail, !m_details.isEmpty());
    popupFreigeben(ppmStatistik, !m_statistik.isEmpty());
}

// Empties the chart before asking the service, so a failed query leaves no old bars behind and
// BtDruckenClick() finds nothing to print. Tagesbelegung changes only the title and the name given
// with an error here; the service gets the same flag in the filter.
void TFKoststBelastung::grafikHolen(const TBelastungFilter& f)
{
    chGrafik->_Leeren();
    const TErgebnis<QList<TBelastungBalken>> b = m_dienst.Grafik(f);
    if (!_Ergebnis_Zeigen(b, f.Tagesbelegung ? QStringLiteral("TFKoststBelastung._Grafik_pro_Tag()")
                                             : QStringLiteral("TFKoststBelastung._Grafik_holen()")))
        return;
    const QString zeitraum = QStringLiteral("vom ") + f.Von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
                             + f.Bis.toString(QStringLiteral("dd.MM.yyyy"));
    chGrafik->Titel_Setzen({f.Tagesbelegung ? QStringLiteral("Tagesbelegung-Stundensumme")
                                            : QStringLiteral("Kostenstellen-Belastung in Stunden"),
                            zeitraum});
    // The result may be dereferenced here because a failed one has already left the method above.
    for (const TBelastungBalken& x : *b)
        chGrafik->_Punkt_Hinzufuegen(x.Text, {x.Stunden});
}

// Loads the detail rows and fills the grid. List and grid are emptied first and then filled in
// step: grid row z shows m_details[z]. titelKlick() counts on this, so the grid must not be sorted
// on its own.
void TFKoststBelastung::detailHolen(const TBelastungFilter& f)
{
    m_details.clear();
    grdDetail->setRowCount(0);
    const TErgebnis<QList<TBelastungDetail>> d = m_dienst.Details(f, Sortierung());
    if (!d) {
        // Without a result the title goes back to its plain form, so it does not keep the record
        // count of the previous load.
        lbDetailTitel->setText(QStringLiteral("Kostenstellen-Belastung: Details"));
        _Ergebnis_Zeigen(d, QStringLiteral("TFKoststBelastung._Detail_holen()"));
        return;
    }
    m_details = *d;
    lbDetailTitel->setText(QStringLiteral("Kostenstellen-Belastung: Details [Anzahl Datensätze: ")
                           + QString::number(m_details.size()) + QLatin1Char(']'));
    grdDetail->setRowCount(m_details.size());
    const QLocale de(QLocale::German);
    for (int z = 0; z < m_details.size(); ++z) {
        const TBelastungDetail& x = m_details[z];
        // One text per column, in the order of the headers set in the constructor. Operation and
        // part name are converted from RTF for display only; m_details keeps the source text, from
        // which printing makes its own conversion.
        const QStringList texte{QString::number(x.Kostenstelle),
                                x.Kostenstellenbezeichnung,
                                _RTF_Klartext(x.Arbeitsgang),
                                de.toString(x.Ruestzeit, 'f', 2),
                                de.toString(x.Fertigungszeit, 'f', 2),
                                x.Termin.toString(QStringLiteral("dd.MM.yyyy")),
                                QString::number(x.AuftragNr),
                                QString::number(x.AufPos),
                                x.TeileNr,
                                _RTF_Klartext(x.Teilebezeichnung),
                                de.toString(x.Menge, 'f', 2),
                                de.toString(x.Ausschuss, 'f', 2),
                                QString::number(x.Prioritaet),
                                de.toString(x.Istzeit, 'f', 2)};
        for (int s = 0; s < texte.size(); ++s) {
            auto* it = new QTableWidgetItem(texte[s]);
            // The colour belongs to the single cell, so it is set on each of the fourteen items to
            // make the whole row red.
            if (x.Rot())
                it->setForeground(kRot);
            // The grid takes ownership of the item and deletes it when setRowCount(0) empties the
            // grid at the next load.
            grdDetail->setItem(z, s, it);
        }
    }
    summenZeigen();
}

// Computes the sums from m_details, so they cover the whole loaded list and not just the rows
// selected in the grid. It has to run after the list is filled.
void TFKoststBelastung::summenZeigen()
{
    const TBelastungSummen s = Belastung_Summen(m_details);
    lbRuestzeit->setText(zahl(s.Rueststunden));
    lbFertigungszeit->setText(zahl(s.Fertigungsstunden));
    lbIstzeit->setText(zahl(s.Iststunden));
    lbGesamtmenge->setText(zahl(s.Gesamtmenge));
    lbLaufzeitProTeil->setText(zahl(s.LaufzeitProTeil));
    if (s.MitAusschuss)
        lbAusschuss->setText(zahl(s.AusschussProzent));
}

// Loads the statistics in the same way as detailHolen(): list and grid are emptied, then grid row
// z shows m_statistik[z].
void TFKoststBelastung::statistikHolen(const TBelastungFilter& f)
{
    m_statistik.clear();
    grdStatistik->setRowCount(0);
    int werktage = 0;
    // werktage is handed over for the service to fill; it is read only after a successful result,
    // for the title.
    const TErgebnis<QList<TBelastungStatistik>> st = m_dienst.Statistik(f, werktage);
    if (!st) {
        lbStatistikTitel->setText(QStringLiteral("Kostenstellen-Belastung: Statistik"));
        _Ergebnis_Zeigen(st, QStringLiteral("TFKoststBelastung._Statistik_holen()"));
        return;
    }
    m_statistik = *st;
    lbStatistikTitel->setText(QStringLiteral("Kostenstellen-Belastung: Statistik [Anzahl Werktage: ")
                              + QString::number(werktage) + QLatin1Char(']'));
    grdStatistik->setRowCount(m_statistik.size());
    for (int z = 0; z < m_statistik.size(); ++z) {
        const TBelastungStatistik& x = m_statistik[z];
        // The order has to match the headers of grdStatistik. All figures after the first two
        // columns go through zahl(), so 87.5 appears as 87,50.
        const QStringList texte{QString::number(x.Kostenstelle), x.Bezeichnung,   zahl(x.Kapazitaet),
                                zahl(x.Verfuegbarkeit),           zahl(x.Leistungsgrad), zahl(x.Sollzeit),
                                zahl(x.Istzeit),                  zahl(x.AuslastungSoll), zahl(x.AuslastungIst),
                                zahl(x.Durchlauf),                zahl(x.EffektiveKapazitaet)};
        for (int s = 0; s < texte.size(); ++s)
            grdStatistik->setItem(z, s, new QTableWidgetItem(texte[s]));
    }
}

// The clicked heading decides what kind of record to open, and the current row decides which one:
// with order 4711 in the current detail row, a click on heading 6 opens order 4711. Headings
// without a target do nothing.
void TFKoststBelastung::titelKlick(QTableWidget* g, int Spalte)
{
    const int z = g->currentRow();
    // currentRow() is -1 as long as no cell is current, for example in an empty grid, and at()
    // must not be called with that.
    if (z < 0)
        return;
    if (g == grdStatistik) {
        // Column 0 is the only heading with a target in this grid. The row is also held against
        // the list, since at() may not go past its end.
        if (Spalte != 0 || z >= m_statistik.size())
            return;
        _Kostenstelle_Oeffnen(m_statistik.at(z).Kostenstelle);
        return;
    }
    if (z >= m_details.size())
        return;
    const TBelastungDetail& d = m_details.at(z);
    if (Spalte == 0) {
        _Kostenstelle_Oeffnen(d.Kostenstelle);
    } else if (Spalte == 6) {
        _Lagerauftrag_Oeffnen(d.AuftragNr);
    } else if (Spalte == 8) {
        _Artikel_Oeffnen(d.TeileNr, -1, -1);
    }
}

// Prints what belongs to the page in front: the chart through _Diagramm_Drucken(), the details
// through the report, while the statistics page ends with a note. The pages are told apart by the
// object names given in the constructor, so a renamed page has to be renamed here too.
void TFKoststBelastung::BtDruckenClick()
{
    const QString seite = pcBelastung->currentWidget()->objectName();
    if (seite == QLatin1String("tsGrafik")) {
        if (chGrafik->Punkte().isEmpty()) {
            hinweis(QStringLiteral("Es sind keine Grafikdaten zum Drucken vorhanden."));
            return;
        }
        _Diagramm_Drucken(chGrafik, QStringLiteral("Grafik drucken"), this);
        return;
    }
    if (seite == QLatin1String("tsStatistik")) {
        hinweis(QStringLiteral("Drucken der Statistik nicht möglich:\r\nEs steht kein Report zur Verfügung."));
        return;
    }
    // The empty list and the absent report module are both dealt with before an id is fetched, so
    // these returns leave no print rows to delete.
    if (m_details.isEmpty()) {
        hinweis(QStringLiteral("Es sind keine Detaildaten zum Drucken vorhanden."));
        return;
    }
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    m_druckId = _dataReport->_Get_DruckID();
    // With -1 no id was obtained; m_druckId then already holds its idle value, so leaving here
    // needs no reset.
    if (m_druckId == -1)
        return;
    // The texts are converted in a copy, so m_details keeps its RTF and a later print starts from
    // the same rows.
    QList<TBelastungDetail> zeilen = m_details;
    for (TBelastungDetail& z : zeilen) {
        QString text;
        // The conversion writes to a separate string that replaces the field afterwards, so source
        // and target are never the same object.
        _RTF_In_Text(z.Arbeitsgang, false, text);
        z.Arbeitsgang = text;
        z.Teilebezeichnung = _RTF_Klartext(z.Teilebezeichnung);
    }
    // Printing starts only when the rows were written under the id. Drucken() has to be finished
    // with them when it returns, because the next statement deletes them.
    if (_Ergebnis_Zeigen(m_dienst.Druckzeilen_Schreiben(zeilen, m_druckId),
                         QStringLiteral("TFKoststBelastung.RavePrintDialogStart()")))
        m_druck->Drucken();
    // the print rows live only for the run, also after a failed one
    _Ergebnis_Zeigen(m_dienst.Druckzeilen_Loeschen(m_druckId), QStringLiteral("TFKoststBelastung.RavePrintDialogEnd()"));
    // The reset comes after the delete, which still needs the id; from here on Lauf returns false
    // until the next print fetches a new one.
    m_druckId = -1;
}
