/*
 * Builds a window that loads work centres by a filter and shows their times as bars and as a list,
 * with statistics and the details of one bar. A refresh runs _KST_Holen, which reads m_kst with
 * Filter() and hands on to _Kst_Daten_Aktualisieren for times, bars and, with their tab in front,
 * statistics. Bars carry indexes into m_tafel; m_eintrag holds the chosen one, and at -1 the
 * detail buttons may fall back on row m_kstZeile of m_kst. Saved settings go through filterLaden
 * and filterAnwenden into the controls, with m_laden holding back reloads meanwhile.
 */
#include "shopfloor/leitstand/fleitstand.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "components/diagramme/kreisdiagramm.h"
#include "components/infopanel/infopanel.h"
#include "components/timegrid/disptimegrid.h"
#include "components/timegrid/framecustomgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "components/diagramme/diagrammdruck.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/daten/zeitendienst.h"
#include "shopfloor/leitstand/fleitstandfilterspeichern.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"

using fensterbau::benannt;

namespace {

// a Windows colour value ($00BBGGRR) as a colour
QColor farbe(int wert)
{
    // 0x0080FF gives 255, 128, 0, an orange: red sits in the lowest byte, not above green and blue
    // as in Qt's own QRgb, so the value can't be handed to QColor directly.
    return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}

QString zeitText(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM. hh:mm")) : QString();
}

QString zahl(double d, const char* format)
{
    return mv::text::formatFloat(QLatin1String(format), d);
}

// A new table item can be edited by default; the flag is taken away unless bearbeitbar is set.
// That lock holds for the cell itself, so opening a table for editing, as btnZeitAendern does for
// grdZeit, frees only the cells made with true. The caller hands the item to a table by setItem,
// which takes ownership.
QTableWidgetItem* zelle(const QVariant& v, bool bearbeitbar = false)
{
    QString text = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("dd.MM. hh:mm"))
                                                      : v.toString();
    auto* z = new QTableWidgetItem(text);
    if (!bearbeitbar)
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

// the statistics' hours (two decimals taken, the sum in the column's format)
QString summe(const QList<QVariantMap>& zeilen, const char* feld)
{
    double s = 0;
    // Rows are rounded to hundredths before adding, so the sum agrees with the two decimals on
    // show: three rows of 1.004 give 3.00, where the unrounded sum 3.012 would show 3.01.
    for (const QVariantMap& z : zeilen)
        s += std::round(z.value(QLatin1String(feld)).toDouble() * 100) / 100;
    return zahl(s, "0.00");
}

} // namespace

// Builds the controls from top to bottom and makes most connections at the end, so that defaults
// set on the way, such as rbFilterKriterien or cbNurAktiveKst, don't set off handlers that use
// controls not yet made. The combos for state and group stay empty until FormCreate fills them.
// m_dienst and m_zeit are given the window as parent.
TFLeitstand::TFLeitstand(QWidget* owner)
    : TFQuorForm_MV(owner), m_dienst(new TLeitstandDienst(this)), m_zeit(new T_data_Zeit(this))
{
    setObjectName(QStringLiteral("FLeitstand"));
    setClassName(QStringLiteral("TFLeitstand"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1200, 820);
    auto* v = new QVBoxLayout(this);
    ip_Header = fensterbau::kopf(
        this, QStringLiteral("Leitstand"),
        QStringLiteral("Darstellung von laufenden und abgeschlossenen Zeiten auf Kostenstellen. In den Details kann eine "
                       "Vorausrechnung über die Dauer eines Prozesses dargestellt werden. Es können auch Standzeiten oder "
                       "Störungen durch Zeitbuchungen gezeigt werden. Mit [F5] starten Sie die Aktualisierung der Daten, "
                       "mit [ESC] wird das Fenster geschlossen."),
        40, "ip_Header");
    setCaption(ip_Header->Title());
    v->addWidget(ip_Header);

    // --- the filter container ----------------------------------------------------------
    ip_FilterContainer = benannt(new mv::comp::TInfoPanel(this), "ip_FilterContainer");
    ip_FilterContainer->SetTitle(QStringLiteral("Filter"));
    auto* fc = new QHBoxLayout(ip_FilterContainer);
    v->addWidget(ip_FilterContainer);
    // saved settings
    auto* gespeichert = new QVBoxLayout;
    fc->addLayout(gespeichert);
    auto* fz = new QHBoxLayout;
    lcUserFilter = benannt(new QComboBox(ip_FilterContainer), "lcUserFilter");
    fz->addWidget(new QLabel(QStringLiteral("Filter"), ip_FilterContainer));
    fz->addWidget(lcUserFilter, 1);
    gespeichert->addLayout(fz);
    cbStandardfilter = benannt(new QCheckBox(QStringLiteral("Standardfilter"), ip_FilterContainer), "cbStandardfilter");
    cbStandardfilter->setToolTip(QStringLiteral("Filter ist Standardfilter\r\nu. wird beim Erstaufruf gestartet."));
    gespeichert->addWidget(cbStandardfilter);
    auto* fk = new QHBoxLayout;
    gespeichert->addLayout(fk);
    btnFilterSpeichern = fensterbau::knopfInZeile(ip_FilterContainer, fk, "btnFilterSpeichern",
                                                  QStringLiteral("Filter speichern"),
                                                  QStringLiteral("Filtereinstellungen speichern"));
    btnFilterLoeschen = fensterbau::knopfInZeile(ip_FilterContainer, fk, "btnFilterLoeschen",
                                                 QStringLiteral("Filter löschen"),
                                                 QStringLiteral("Filtereinstellungen löschen"));
    rbFilterKriterien = benannt(new QRadioButton(QStringLiteral("Kriterien"), ip_FilterContainer), "rbFilterKriterien");
    rbFilterNurBestimmteKst = benannt(new QRadioButton(QStringLiteral("Nur bestimmte Kostenstellen"), ip_FilterContainer),
                                      "rbFilterNurBestimmteKst");
    // These two share ip_FilterContainer as parent and exclude each other by Qt's auto-exclusion,
    // without a group of their own.
    rbFilterKriterien->setChecked(true);
    gespeichert->addWidget(rbFilterKriterien);
    gespeichert->addWidget(rbFilterNurBestimmteKst);
    dbGridBestimmteKst = benannt(new QTableWidget(0, 2, ip_FilterContainer), "dbGridBestimmteKst");
    dbGridBestimmteKst->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung")});
    dbGridBestimmteKst->setToolTip(
        QStringLiteral("Hinzufügen: Kontextmenü \"Zu bestimmten Kostenstellen\" in der Kostenstellenliste\r\n"
                       "Löschen: Kontextmenü \"Kostenstelle entfernen\""));
    dbGridBestimmteKst->setContextMenuPolicy(Qt::CustomContextMenu);
    dbGridBestimmteKst->hide();
    gespeichert->addWidget(dbGridBestimmteKst, 1);
    // criteria
    pnlKriterien = benannt(new QWidget(ip_FilterContainer), "pnlKriterien");
    fc->addWidget(pnlKriterien, 1);
    auto* kf = new QGridLayout(pnlKriterien);
    cbBelegungsart = benannt(new QComboBox(pnlKriterien), "cbBelegungsart");
    tcGruppe = benannt(new QComboBox(pnlKriterien), "tcGruppe");
    cbLaufzeitart1 = benannt(new QComboBox(pnlKriterien), "cbLaufzeitart1");
    // The texts are the values: Filter() passes currentText on, and filterAnwenden finds a saved
    // kind by it. The empty entry must stay first, as the handler of cbBelegungsart goes back to
    // index 0 to clear the choice.
    cbLaufzeitart1->addItems({QString(), QStringLiteral("Standzeit"), QStringLiteral("Produktion"),
                              QStringLiteral("Rüsten"), QStringLiteral("Keine")});
    cbNurAktiveKst = benannt(new QCheckBox(QStringLiteral("Nur aktive Kostenstellen"), pnlKriterien), "cbNurAktiveKst");
    cbNurAktiveKst->setChecked(true);
    kf->addWidget(new QLabel(QStringLiteral("Betriebszustand"), pnlKriterien), 0, 0);
    kf->addWidget(cbBelegungsart, 0, 1);
    kf->addWidget(new QLabel(QStringLiteral("Kostenstellengruppe"), pnlKriterien), 1, 0);
    kf->addWidget(tcGruppe, 1, 1);
    kf->addWidget(new QLabel(QStringLiteral("Laufzeitart"), pnlKriterien), 2, 0);
    kf->addWidget(cbLaufzeitart1, 2, 1);
    kf->addWidget(cbNurAktiveKst, 3, 0, 1, 2);
    // The five radio buttons share pnlKriterien as parent. Without a group for the sorting and
    // another for the data shown, Qt would treat them as one set, and choosing a sort order would
    // uncheck the choice of data.
    auto* sortGruppe = new QButtonGroup(this);
    rbSortKstNr = benannt(new QRadioButton(QStringLiteral("Kostenstellennummer"), pnlKriterien), "rbSortKstNr");
    rbSortKstBez = benannt(new QRadioButton(QStringLiteral("Kostenstellenbezeichnung"), pnlKriterien), "rbSortKstBez");
    rbSortBetriebszustand =
        benannt(new QRadioButton(QStringLiteral("Betriebszustand"), pnlKriterien), "rbSortBetriebszustand");
    for (QRadioButton* r : {rbSortKstNr, rbSortKstBez, rbSortBetriebszustand})
        sortGruppe->addButton(r);
    rbSortKstNr->setChecked(true);
    kf->addWidget(rbSortKstNr, 0, 2);
    kf->addWidget(rbSortKstBez, 1, 2);
    kf->addWidget(rbSortBetriebszustand, 2, 2);
    auto* datenGruppe = new QButtonGroup(this);
    rbDatenAnzeigeGeladene =
        benannt(new QRadioButton(QStringLiteral("alle geladenen Kostenstellen"), pnlKriterien), "rbDatenAnzeigeGeladene");
    rbDatenAnzeigeAuswahl =
        benannt(new QRadioButton(QStringLiteral("ausgewählte Kostenstellen"), pnlKriterien), "rbDatenAnzeigeAuswahl");
    datenGruppe->addButton(rbDatenAnzeigeGeladene);
    datenGruppe->addButton(rbDatenAnzeigeAuswahl);
    rbDatenAnzeigeGeladene->setChecked(true);
    kf->addWidget(rbDatenAnzeigeGeladene, 0, 3);
    kf->addWidget(rbDatenAnzeigeAuswahl, 1, 3);
    spineditTageVor = benannt(new QSpinBox(pnlKriterien), "spineditTageVor");
    spineditTageNach = benannt(new QSpinBox(pnlKriterien), "spineditTageNach");
    for (QSpinBox* s : {spineditTageVor, spineditTageNach})
        s->setRange(0, 50);
    dbDateTimeTerminVon = fensterbau::datumsfeld(pnlKriterien, "dbDateTimeTerminVon");
    dbDateTimeTerminBis = fensterbau::datumsfeld(pnlKriterien, "dbDateTimeTerminBis");
    kf->addWidget(new QLabel(QStringLiteral("Tage vor"), pnlKriterien), 0, 4);
    kf->addWidget(spineditTageVor, 0, 5);
    kf->addWidget(new QLabel(QStringLiteral("Tage nach"), pnlKriterien), 1, 4);
    kf->addWidget(spineditTageNach, 1, 5);
    kf->addWidget(new QLabel(QStringLiteral("Von"), pnlKriterien), 2, 4);
    kf->addWidget(dbDateTimeTerminVon, 2, 5);
    kf->addWidget(new QLabel(QStringLiteral("Bis"), pnlKriterien), 3, 4);
    kf->addWidget(dbDateTimeTerminBis, 3, 5);
    cbFilterAbfrageIntervallAbfrage = benannt(
        new QCheckBox(QStringLiteral("Automkatisch aktualisieren alle           Minuten"), pnlKriterien),
        "cbFilterAbfrageIntervallAbfrage");
    edAktualiesierungsIntervall = benannt(new QLineEdit(QStringLiteral("0"), pnlKriterien), "edAktualiesierungsIntervall");
    edAktualiesierungsIntervall->setMaximumWidth(40);
    kf->addWidget(cbFilterAbfrageIntervallAbfrage, 4, 0, 1, 2);
    kf->addWidget(edAktualiesierungsIntervall, 4, 2);
    // actions
    auto* aktionen = new QVBoxLayout;
    fc->addLayout(aktionen);
    m_knoepfe = new TKnopfzeile(this, aktionen, ip_FilterContainer);
    btAktualisieren = m_knoepfe->Knopf("btAktualisieren", QStringLiteral("Aktualisieren"), [this] { btAktualisierenClick(); },
                                       QStringLiteral("Aktualisieren (F5)"));
    btnClose = m_knoepfe->Knopf("btnClose", QStringLiteral("Schließen"), [this] { close(); });
    // Stands outside ip_FilterContainer, since it must stay visible while that is hidden, to bring
    // it back.
    btn_OpenCloseFilter = fensterbau::knopf(this, QStringLiteral("btn_OpenCloseFilter"), QStringLiteral("Filter"));
    btn_OpenCloseFilter->setToolTip(QStringLiteral("Filter ausblenden"));
    v->addWidget(btn_OpenCloseFilter, 0, Qt::AlignLeft);

    // --- the work centres ----------------------------------------------------------------
    dbCtrlGridKst = benannt(new QTableWidget(0, 6, this), "dbCtrlGridKst");
    dbCtrlGridKst->setHorizontalHeaderLabels({QStringLiteral("Start"), QStringLiteral("Kostenstelle"),
                                              QStringLiteral("Nummer"), QStringLiteral("Betriebszustand"),
                                              QStringLiteral("Person"), QStringLiteral("Auftrag")});
    dbCtrlGridKst->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbCtrlGridKst->setSelectionMode(QAbstractItemView::SingleSelection);
    dbCtrlGridKst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbCtrlGridKst->setContextMenuPolicy(Qt::CustomContextMenu);
    dbCtrlGridKst->setMaximumHeight(160);
    v->addWidget(dbCtrlGridKst);

    // the times and the details of the chosen bar side by side: on a small
    // screen both keep the height of the window's lower part
    auto* teiler = new QSplitter(Qt::Horizontal, this);
    v->addWidget(teiler, 1);
    aopgr_Zeiten = benannt(new QTabWidget(teiler), "aopgr_Zeiten");
    teiler->addWidget(aopgr_Zeiten);
    // the time grid
    auto* tafelSeite = benannt(new QWidget(aopgr_Zeiten), "tsZeittafel");
    // the grid with its two choices beside it
    auto* tv = new QHBoxLayout(tafelSeite);
    auto* tafelKnoepfe = new QVBoxLayout;
    cbUhrzeitEinblenden = benannt(new QCheckBox(QStringLiteral("Uhrzeit \r\neinblenden"), tafelSeite), "cbUhrzeitEinblenden");
    cbVorhersageEinblenden =
        benannt(new QCheckBox(QStringLiteral("Vorhersage\r\neinblenden"), tafelSeite), "cbVorhersageEinblenden");
    tafelKnoepfe->addWidget(cbUhrzeitEinblenden);
    tafelKnoepfe->addWidget(cbVorhersageEinblenden);
    tafelKnoepfe->addStretch();
    LeitstandKalender = benannt(new TFrameCustomGrid(tafelSeite), "LeitstandKalender");
    tv->addWidget(LeitstandKalender, 1);
    tv->addLayout(tafelKnoepfe);
    aopgr_Zeiten->addTab(tafelSeite, QStringLiteral("Zeittafel"));
    // the booked times
    auto* zeitSeite = benannt(new QWidget(aopgr_Zeiten), "tsGebuchteZeiten");
    auto* zv = new QVBoxLayout(zeitSeite);
    // Column order is shared with two other places: _Zeiten_Holen fills the cells by a list of
    // field names in this order, and zeitGeaendert reads the minutes from column 5 and the
    // quantity from column 10. Moving a column means changing all three.
    grdZeit = benannt(new QTableWidget(0, 11, zeitSeite), "grdZeit");
    grdZeit->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kosten-\nstelle"),
                                        QStringLiteral("Kostenstellen-\nbezeichnung"), QStringLiteral("Erfassungsdatum"),
                                        QStringLiteral("Belegart"), QStringLiteral("In Minuten"), QStringLiteral("Von"),
                                        QStringLiteral("Bis"), QStringLiteral("Nummer *"), QStringLiteral("Position"),
                                        QStringLiteral("Menge")});
    grdZeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zv->addWidget(grdZeit, 1);
    auto* zeitKnoepfe = new QHBoxLayout;
    zv->addLayout(zeitKnoepfe);
    // Double-click and the edit key open cells from here on; the table starts closed to typing.
    // Only FERTIGZEIT and MENGE respond, as _Zeiten_Holen makes the other cells read-only. The
    // right is asked for again in zeitGeaendert before anything is written.
    btnZeitAendern = m_knoepfe->Knopf("btnZeitAendern", QStringLiteral("Zeiten ändern"), [this] {
        grdZeit->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    });
    zeitKnoepfe->addWidget(btnZeitAendern);
    zeitKnoepfe->addStretch();
    aopgr_Zeiten->addTab(zeitSeite, QStringLiteral("Gebuchte Zeiten"));
    // statistics
    auto* statSeite = benannt(new QWidget(aopgr_Zeiten), "tsStatistik");
    auto* sv = new QGridLayout(statSeite);
    lcFilterLaufzeitart = benannt(new QComboBox(statSeite), "lcFilterLaufzeitart");
    lcFilterLaufzeitart->addItem(QStringLiteral("ALLE"));
    sv->addWidget(new QLabel(QStringLiteral("Anteil an Laufzeitart"), statSeite), 0, 0);
    sv->addWidget(lcFilterLaufzeitart, 0, 1);
    chartBetriebszustand = benannt(new TKreisdiagramm(statSeite), "chartBetriebszustand");
    chartBetriebszustand->Titel_Setzen(QStringLiteral("Anteile der Betriebszustände in %"));
    chartLaufzeitarten = benannt(new TKreisdiagramm(statSeite), "chartLaufzeitarten");
    chartLaufzeitarten->Titel_Setzen(QStringLiteral("Anteile der Laufzeitarten in %"));
    // each chart beside its list, the list's sums and buttons below it
    auto* bzSpalte = new QVBoxLayout;
    auto* laSpalte = new QVBoxLayout;
    sv->addWidget(chartBetriebszustand, 1, 0);
    sv->addLayout(bzSpalte, 1, 1);
    sv->addWidget(chartLaufzeitarten, 1, 2);
    sv->addLayout(laSpalte, 1, 3);
    sv->setRowStretch(1, 1);
    const auto statistik = [&](const char* name, const QString& erste) {
        auto* g = benannt(new QTableWidget(0, 4, statSeite), name);
        g->setHorizontalHeaderLabels({erste, QStringLiteral("Rüst-Zeit/Std."), QStringLiteral("Fertig.-Zeit/Std."),
                                      QStringLiteral("Gesamt/Std.")});
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return g;
    };
    grdStatBetriebszustand = statistik("grdStatBetriebszustand", QStringLiteral("Betriebszustand"));
    grdStatLaufzeitart = statistik("grdStatLaufzeitart", QStringLiteral("Laufzeitart"));
    bzSpalte->addWidget(grdStatBetriebszustand, 1);
    laSpalte->addWidget(grdStatLaufzeitart, 1);
    const auto summenZeile = [&](QVBoxLayout* spalte, QLabel*& r, QLabel*& f, QLabel*& g, const char* nr,
                                 const char* nf, const char* ng) {
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Summen:"), statSeite));
        r = benannt(new QLabel(statSeite), nr);
        f = benannt(new QLabel(statSeite), nf);
        g = benannt(new QLabel(statSeite), ng);
        for (QLabel* l : {r, f, g})
            h->addWidget(l);
        spalte->addLayout(h);
    };
    summenZeile(bzSpalte, lBzRuestzeit, lBzFertigZeit, lBzGeszeitStd, "lBzRuestzeit", "lBzFertigZeit", "lBzGeszeitStd");
    summenZeile(laSpalte, lLaRuestzeit, lLaFertigZeit, lLaGeszeitStd, "lLaRuestzeit", "lLaFertigZeit", "lLaGeszeitStd");
    auto* druckBz = new QHBoxLayout;
    auto* druckLa = new QHBoxLayout;
    btnDruckBzDetails = m_knoepfe->Knopf("btnDruckBzDetails", QStringLiteral("Liste drucken"), [this] {
        btnDruckBzDetailsClick();
    });
    btnDruckLaDetails = m_knoepfe->Knopf("btnDruckLaDetails", QStringLiteral("Liste drucken"), [this] {
        btnDruckLaDetailsClick();
    });
    btnDruckBzGrafik = m_knoepfe->Knopf("btnDruckBzGrafik", QStringLiteral("Grafik drucken"), [this] {
        _Diagramm_Drucken(chartBetriebszustand, QStringLiteral("Grafik Betriebszustand drucken"), this);
    });
    btnDruckLaGrafik = m_knoepfe->Knopf("btnDruckLaGrafik", QStringLiteral("Grafik drucken"), [this] {
        _Diagramm_Drucken(chartLaufzeitarten, QStringLiteral("Grafik Laufzeitarten drucken"), this);
    });
    druckBz->addWidget(btnDruckBzGrafik);
    druckBz->addWidget(btnDruckBzDetails);
    druckLa->addWidget(btnDruckLaGrafik);
    druckLa->addWidget(btnDruckLaDetails);
    bzSpalte->addLayout(druckBz);
    laSpalte->addLayout(druckLa);
    // Third tab, index 2: _Kst_Daten_Aktualisieren compares with that number to decide whether to
    // query statistics, so the order of the addTab calls matters.
    aopgr_Zeiten->addTab(statSeite, QStringLiteral("Statistik"));

    // --- details -----------------------------------------------------------------------
    aopgr_Details = benannt(new QTabWidget(teiler), "aopgr_Details");
    teiler->addWidget(aopgr_Details);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);
    auto* d1 = benannt(new QWidget(aopgr_Details), "tsDetails1");
    auto* df = new QGridLayout(d1);
    const auto label = [&](const char* name) { return benannt(new QLabel(d1), name); };
    lInfoZeitVonBis = label("lInfoZeitVonBis");
    lInfoTyp = label("lInfoTyp");
    lInfoKstNr = label("lInfoKstNr");
    lInfoPersNr = label("lInfoPersNr");
    lInfoBelegArtBez = label("lInfoBelegArtBez");
    lInfoAuftragNr = label("lInfoAuftragNr");
    lInfoArtikelNr = label("lInfoArtikelNr");
    lInfoBuchungsmenge = label("lInfoBuchungsmenge");
    lbInfoIstZeit = label("lbInfoIstZeit");
    lInfoSollBuchungsmenge = label("lInfoSollBuchungsmenge");
    // the buttons in two rows of three: the details keep a narrow column
    auto* infoKnoepfe = new QGridLayout;
    btnInfoKst = m_knoepfe->Knopf("btnInfoKst", QStringLiteral("Kostenstelle"), [this] { oeffnen(QStringLiteral("Kst")); });
    btnInfoPersonal =
        m_knoepfe->Knopf("btnInfoPersonal", QStringLiteral("Personal"), [this] { oeffnen(QStringLiteral("Personal")); });
    btnInfoAuftrag = m_knoepfe->Knopf("btnInfoAuftrag", QStringLiteral("Fertigungsauftrag"),
                                      [this] { oeffnen(QStringLiteral("Auftrag")); });
    btnInfoArtikel =
        m_knoepfe->Knopf("btnInfoArtikel", QStringLiteral("Artikel"), [this] { oeffnen(QStringLiteral("Artikel")); });
    btnInfoBetriebszustand = m_knoepfe->Knopf("btnInfoBetriebszustand", QStringLiteral("Betriebszustand"),
                                              [this] { oeffnen(QStringLiteral("Betriebszustand")); });
    btnInfoZeitverbrauch = m_knoepfe->Knopf("btnInfoZeitverbrauch", QStringLiteral("Zeitverbrauch"),
                                            [this] { oeffnen(QStringLiteral("Zeitverbrauch")); });
    int knopfNr = 0;
    for (QPushButton* b :
         {btnInfoKst, btnInfoPersonal, btnInfoAuftrag, btnInfoArtikel, btnInfoBetriebszustand, btnInfoZeitverbrauch}) {
        infoKnoepfe->addWidget(b, knopfNr / 3, knopfNr % 3);
        ++knopfNr;
    }
    int r = 0;
    for (const auto& [titel, feld] : {std::pair{"Zeit", lInfoZeitVonBis}, std::pair{"Typ", lInfoTyp},
                                      std::pair{"Kostenstelle", lInfoKstNr}, std::pair{"Personal", lInfoPersNr},
                                      std::pair{"Betriebszustand", lInfoBelegArtBez}, std::pair{"Auftrag", lInfoAuftragNr},
                                      std::pair{"Artikel", lInfoArtikelNr}, std::pair{"Fertigungsmenge", lInfoBuchungsmenge},
                                      std::pair{"Minuten", lbInfoIstZeit}, std::pair{"Sollmenge", lInfoSollBuchungsmenge}}) {
        // Two pairs of title and field to a row: the fourth, r = 3, goes to row 1 with its title
        // in column 2 and the field in column 3. Ten pairs fill rows 0 to 4, and the buttons
        // follow in row 6 across all four columns.
        df->addWidget(new QLabel(QString::fromUtf8(titel), d1), r / 2, (r % 2) * 2);
        df->addWidget(feld, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    df->addLayout(infoKnoepfe, 6, 0, 1, 4);
    aopgr_Details->addTab(d1, QStringLiteral("Details 1"));
    auto* d2 = benannt(new QWidget(aopgr_Details), "tsDetails2");
    auto* d2v = new QVBoxLayout(d2);
    d2v->addWidget(new QLabel(QStringLiteral("Gesamtauftrag:"), d2));
    // One row for each of the five headings below; Eintrag_Zeigen writes to them by number, from 0
    // for SOLL to 4 for PROGNOSE.
    grdGesamtauftrag = benannt(new QTableWidget(5, 4, d2), "grdGesamtauftrag");
    grdGesamtauftrag->setHorizontalHeaderLabels({QStringLiteral("Menge:"), QStringLiteral("R F G-Zeit Std.:"),
                                                 QStringLiteral("F-Zeit/St. Min.:"), QStringLiteral("Termin:")});
    grdGesamtauftrag->setVerticalHeaderLabels(
        {QStringLiteral("SOLL"), QStringLiteral("IST"), QStringLiteral("REST"), QStringLiteral("IN ARBEIT"),
         QStringLiteral("PROGNOSE")});
    grdGesamtauftrag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d2v->addWidget(grdGesamtauftrag);
    aopgr_Details->addTab(d2, QStringLiteral("Details 2"));

    AnzeigeTimer = new QTimer(this);
    AnzeigeTimer->setObjectName(QStringLiteral("AnzeigeTimer"));
    m_druck = new TDruckknopf(this);
    m_druck->Lauf = [this](TDruckLauf& l) {
        // m_druckBericht is filled by statistikDrucken only for the length of a print; at other
        // times there is no report to name and the run is declined.
        if (m_druckBericht.isEmpty())
            return false;
        l.Berichte = {m_druckBericht + QStringLiteral(";1")};
        l.Formular = QStringLiteral("TFLeitstand");
        return true;
    };
    // Hands the state of the window to the report: the filter as chosen in the controls, the work
    // centre and the sums. The sums are taken from the labels and not added up again, so paper and
    // screen show the same figures.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        const TLeitstandFilter f = Filter();
        p.setParameter(QStringLiteral("UserNr"), Aktuelle_Benutzernummer);
        p.setParameter(QStringLiteral("StatistikKstGruppe"), tcGruppe->currentText());
        p.setParameter(QStringLiteral("StatistikBetriebszustand"), cbBelegungsart->currentText());
        p.setParameter(QStringLiteral("StatistikLaufzeitart"), cbLaufzeitart1->currentText());
        QStringList bestimmte;
        for (int k : f.BestimmteKst)
            bestimmte << QString::number(k);
        // Filled only when chosen work centres are the filter: 10 and 20 give two blanks, "10,20"
        // and a blank. An empty text stands for printing by criteria.
        p.setParameter(QStringLiteral("StatistikBestimmteKst"),
                       f.NurBestimmte ? QStringLiteral("  ") + bestimmte.join(QLatin1Char(',')) + QLatin1Char(' ')
                                      : QString());
        p.setParameter(QStringLiteral("StatistikNurAktiveKst"), f.NurAktive ? QStringLiteral("JA") : QString());
        p.setParameter(QStringLiteral("StatistikDatenAnzeigenFuer"),
                       f.NurAusgewaehlte ? QStringLiteral("alle ausgew. Kst.") : QStringLiteral("alle geladenen Kst."));
        QString kst;
        // Only when the data is limited to the selected work centre, and only with a valid row;
        // written as number, backslash, name, for example 10\Säge. Otherwise empty.
        if (f.NurAusgewaehlte && m_kstZeile >= 0 && m_kstZeile < m_kst.size())
            kst = m_kst.at(m_kstZeile).value(QStringLiteral("KOSTENSTNR")).toString() + QLatin1Char('\\')
                  + m_kst.at(m_kstZeile).value(QStringLiteral("KOSTBEZ")).toString();
        p.setParameter(QStringLiteral("StatistikDatenAnzeigenKst"), kst);
        p.setParameter(QStringLiteral("StatistikZeitraum"),
                       dbDateTimeTerminVon->text() + QStringLiteral(" - ") + dbDateTimeTerminBis->text());
        p.setParameter(QStringLiteral("StatistikAnteilAnLaufzeitArt"), lcFilterLaufzeitart->currentText());
        p.setParameter(QStringLiteral("StatistikBzSumRuest"), lBzRuestzeit->text());
        p.setParameter(QStringLiteral("StatistikBzSumFertig"), lBzFertigZeit->text());
        p.setParameter(QStringLiteral("StatistikBzSumGesamt"), lBzGeszeitStd->text());
        p.setParameter(QStringLiteral("StatistikLaSumRuest"), lLaRuestzeit->text());
        p.setParameter(QStringLiteral("StatistikLaSumFertig"), lLaFertigZeit->text());
        p.setParameter(QStringLiteral("StatistikLaSumGesamt"), lLaGeszeitStd->text());
    };

    // --- wiring -----------------------------------------------------------------------------
    connect(AnzeigeTimer, &QTimer::timeout, this, [this] { btAktualisierenClick(); });
    connect(cbFilterAbfrageIntervallAbfrage, &QCheckBox::toggled, this, [this] { Timer_Setzen(); });
    connect(edAktualiesierungsIntervall, &QLineEdit::editingFinished, this, [this] { Timer_Setzen(); });
    // state and run-time kind exclude each other
    connect(cbBelegungsart, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Choosing a state sets the run-time kind back to its empty entry, and the handler below
        // does the reverse. Index 0 is left alone, so clearing one does not touch the other. While
        // m_laden is set, filterAnwenden is writing a saved setting; without that test the second
        // combo it sets could wipe the first.
        if (i > 0 && !m_laden) {
            const QSignalBlocker b(cbLaufzeitart1);
            cbLaufzeitart1->setCurrentIndex(0);
        }
    });
    connect(cbLaufzeitart1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i > 0 && !m_laden) {
            const QSignalBlocker b(cbBelegungsart);
            cbBelegungsart->setCurrentIndex(0);
        }
    });
    // The spin box moves the date, not the other way round: a date typed by hand leaves the number
    // of days as it was. With n = 3 the range begins three days before today. Jetzt, when set,
    // takes the place of the system clock, also in FormCreate and filterAnwenden.
    connect(spineditTageVor, &QSpinBox::valueChanged, this,
            [this](int n) { dbDateTimeTerminVon->setDate(m_dienst->Jetzt ? m_dienst->Jetzt().date().addDays(-n)
                                                                         : QDate::currentDate().addDays(-n)); });
    connect(spineditTageNach, &QSpinBox::valueChanged, this,
            [this](int n) { dbDateTimeTerminBis->setDate(m_dienst->Jetzt ? m_dienst->Jetzt().date().addDays(n)
                                                                         : QDate::currentDate().addDays(n)); });
    // One connection serves both buttons: as they exclude each other, rbFilterKriterien toggles
    // with either choice.
    connect(rbFilterKriterien, &QRadioButton::toggled, this, [this] { bestimmteAnzeigen(); });
    connect(btn_OpenCloseFilter, &QPushButton::clicked, this, [this] {
        m_filterOffen = !m_filterOffen;
        ip_FilterContainer->setVisible(m_filterOffen);
        btn_OpenCloseFilter->setToolTip(m_filterOffen ? QStringLiteral("Filter ausblenden")
                                                      : QStringLiteral("Filter einblenden"));
    });
    connect(dbCtrlGridKst, &QTableWidget::cellClicked, this, [this](int z) { Kostenstelle_Waehlen(z); });
    auto* kstMenue = benannt(new QMenu(this), "popupKst");
    connect(kstMenue->addAction(QStringLiteral("Kostenstelle anzeigen")), &QAction::triggered, this,
            [this] { oeffnen(QStringLiteral("KstListe")); });
    connect(kstMenue->addAction(QStringLiteral("Zu bestimmten Kostenstellen")), &QAction::triggered, this, [this] {
        if (m_kstZeile >= 0 && m_kstZeile < m_kst.size())
            Kostenstelle_Hinzufuegen(m_kst.at(m_kstZeile).value(QStringLiteral("KOSTENSTNR")).toInt());
    });
    // For a table the position comes in viewport coordinates, so the viewport maps it; mapping by
    // the table itself would be off by the headers.
    connect(dbCtrlGridKst, &QWidget::customContextMenuRequested, this,
            [this, kstMenue](const QPoint& p) { kstMenue->popup(dbCtrlGridKst->viewport()->mapToGlobal(p)); });
    auto* bestimmteMenue = benannt(new QMenu(this), "popupBestimmteKst");
    connect(bestimmteMenue->addAction(QStringLiteral("Kostenstelle entfernen")), &QAction::triggered, this,
            [this] { Kostenstelle_Entfernen(); });
    connect(dbGridBestimmteKst, &QWidget::customContextMenuRequested, this, [this, bestimmteMenue](const QPoint& p) {
        bestimmteMenue->popup(dbGridBestimmteKst->viewport()->mapToGlobal(p));
    });
    // activated is raised by the user and not by setCurrentIndex, so filterLaden may select an
    // entry without applying it a second time.
    connect(lcUserFilter, &QComboBox::activated, this, [this] { lcUserFilterChange(); });
    connect(btnFilterSpeichern, &QPushButton::clicked, this, [this] { btnFilterSpeichernClick(); });
    connect(btnFilterLoeschen, &QPushButton::clicked, this, [this] { btnFilterLoeschenClick(); });
    connect(cbUhrzeitEinblenden, &QCheckBox::toggled, this,
            [this](bool an) { LeitstandKalender->TimeGrid->SetTimeScaleVisible(an); });
    // The forecast is part of what Zeittafel returns, so switching it needs a new fetch and not
    // just a repaint.
    connect(cbVorhersageEinblenden, &QCheckBox::toggled, this, [this] { _Kst_Daten_Aktualisieren(); });
    // The share by run-time kind is computed by the service, so a new choice queries the states
    // again; the list of kinds itself is left as it is.
    connect(lcFilterLaufzeitart, &QComboBox::activated, this, [this] { _Stat_Betriebszustand_Holen(); });
    connect(grdZeit, &QTableWidget::cellChanged, this, &TFLeitstand::zeitGeaendert);
    TDispTimeGrid* grid = LeitstandKalender->TimeGrid;
    grid->OnSelectTime = [this](TDispTimeGrid*, TSTimeGridTime* t) {
        // UserData is the index into m_tafel.Eintraege that _Kalender_Kst_Fuellen gave the bar. It
        // fits only the m_tafel of the same fill.
        if (t)
            Eintrag_Zeigen(t->UserData());
    };
    // A click beside the bars empties the details. That clears lInfoTyp too, after which the
    // detail buttons have neither a bar nor AKTUELL to go by.
    grid->OnSelectCell = [this](TDispTimeGrid*, const QDate&, TSTimeGridRow*, TSTimeGridItem*) { _Details_Leeren(); };
    grid->OnHintTime = [this](TDispTimeGrid*, TSTimeGridTime* t, QString& hinweis) {
        if (!t)
            return;
        const QString eigen = Eintrag_Hinweis(t->UserData());
        if (!eigen.isEmpty())
            hinweis = eigen;
    };
    // Runs through the button and not straight to oeffnen, so a double-click takes the same way as
    // Fertigungsauftrag.
    grid->OnTimeDblClick = [this](TDispTimeGrid*, TSTimeGridTime*) { m_knoepfe->Ausloesen(btnInfoAuftrag); };
    popupTime = benannt(new QMenu(this), "popupTime");
    mnuAuftragZeigen = popupTime->addAction(QStringLiteral("Fertigungsauftrag anzeigen"), this,
                                            [this] { oeffnen(QStringLiteral("Auftrag")); });
    mnuZeiterfassungZeigen = popupTime->addAction(QStringLiteral("Zeiterfassung anzeigen"), this,
                                                  [this] { oeffnen(QStringLiteral("Zeitverbrauch")); });
    mnuArtikelAnzeigen = popupTime->addAction(QStringLiteral("Artikel anzeigen"), this,
                                              [this] { oeffnen(QStringLiteral("Artikel")); });
    connect(popupTime, &QMenu::aboutToShow, this, [this] { popupTimePopup(); });
    grid->SetPopupMenu(popupTime);
}

// Called before the menu opens. Its actions need a chosen bar: without one m_eintrag is -1 and the
// three are greyed, although the detail buttons can still act on the selected work centre. The
// upper bound guards against an index beyond the entries of m_tafel.
void TFLeitstand::popupTimePopup()
{
    mnuAuftragZeigen->setText(QStringLiteral("Fertigungsauftrag anzeigen"));
    const bool eintrag = m_eintrag >= 0 && m_eintrag < m_tafel.Eintraege.size();
    for (QAction* a : {mnuAuftragZeigen, mnuZeiterfassungZeigen, mnuArtikelAnzeigen})
        a->setEnabled(eintrag);
}

TFLeitstand::~TFLeitstand() = default;

// Fills the choices, then applies a saved setting, then puts in defaults where a date is still
// lacking. The order matters: filterAnwenden looks up state and group in the combos by their data,
// and with combos not yet filled neither would be found.
void TFLeitstand::FormCreate()
{
    m_knoepfe->Rechte_Merken();
    const QDate heute = m_dienst->Jetzt ? m_dienst->Jetzt().date() : QDate::currentDate();
    LeitstandKalender->SetZoom(8);
    LeitstandKalender->TimeGrid->SetDate(heute.addDays(-15));
    LeitstandKalender->TimeGrid->SetTimeSelectColor(Qt::blue);
    LeitstandKalender->TimeGrid->SetSelectionColor(Qt::yellow);
    // the states, run-time kinds and groups of the choices
    cbBelegungsart->addItem(QString(), 0);
    TTerminalDienst belegarten;
    if (const TErgebnis<QList<TBelegart>> arten = belegarten.Belegarten())
        for (const TBelegart& b : *arten)
            cbBelegungsart->addItem(b.Bezeichnung, b.Nummer);
    tcGruppe->addItem(QString(), 0);
    TZeitenDienst zeiten;
    if (const TErgebnis<QList<QVariantMap>> g = zeiten.Kostenstellengruppen()) {
        m_gruppen = *g;
        for (const QVariantMap& z : m_gruppen)
            tcGruppe->addItem(z.value(QStringLiteral("BEZEICHNUNG")).toString(), z.value(QStringLiteral("NUMMER")));
    }
    // the saved settings: the standard one is applied
    filterLaden(QString());
    // Takes effect when the field holds no date, as can be when no setting was applied, since
    // filterAnwenden sets both dates. The range then runs from one day before today to one day
    // after.
    if (!dbDateTimeTerminVon->date().isValid() || fensterbau::datum(dbDateTimeTerminVon).isNull()) {
        spineditTageVor->setValue(1);
        dbDateTimeTerminVon->setDate(heute.addDays(-spineditTageVor->value()));
    }
    if (!dbDateTimeTerminBis->date().isValid() || fensterbau::datum(dbDateTimeTerminBis).isNull()) {
        spineditTageNach->setValue(1);
        dbDateTimeTerminBis->setDate(heute.addDays(spineditTageNach->value()));
    }
    aopgr_Zeiten->setCurrentIndex(0);
    aopgr_Details->setCurrentIndex(0);
    _Details_Leeren();
}

// Escape and F5 go through the buttons' click(), which does nothing on a disabled button, so the
// keys can't do more than the mouse. Both return with handled set; other keys go on to the base
// class.
void TFLeitstand::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Escape) {
        btnClose->click();
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_F5) {
        btAktualisieren->click();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

void TFLeitstand::doClose(mv::vcl::CloseAction& action)
{
    // Stopped before the base class acts, so that no timeout starts a refresh in a closing window.
    AnzeigeTimer->stop();
    TFQuorForm_MV::doClose(action);
}

// --- the filter -----------------------------------------------------------------------------------

TLeitstandFilter TFLeitstand::Filter() const
{
    // A snapshot of the controls, read anew for queries, printing and saving. The chosen numbers
    // go along even when the filter runs by criteria; NurBestimmte tells which way counts.
    TLeitstandFilter f;
    f.NurBestimmte = rbFilterNurBestimmteKst->isChecked();
    for (const auto& [nr, bez] : m_bestimmte)
        f.BestimmteKst << nr;
    f.Gruppe = tcGruppe->currentData().toInt();
    f.Belegart = cbBelegungsart->currentData().toInt();
    f.Laufzeitart = cbLaufzeitart1->currentText();
    f.NurAktive = cbNurAktiveKst->isChecked();
    f.Sortierung = rbSortKstBez->isChecked()            ? QStringLiteral("KstBez")
                   : rbSortBetriebszustand->isChecked() ? QStringLiteral("Betriebszustand")
                                                        : QStringLiteral("KstNr");
    f.NurAusgewaehlte = rbDatenAnzeigeAuswahl->isChecked();
    f.AusgewaehlteKst = gewaehlteKostenstelle();
    f.Von = fensterbau::datum(dbDateTimeTerminVon);
    f.Bis = fensterbau::datum(dbDateTimeTerminBis);
    return f;
}

// 0 stands for no selection. The range test is needed because m_kstZeile is -1 while the list is
// empty.
int TFLeitstand::gewaehlteKostenstelle() const
{
    return m_kstZeile >= 0 && m_kstZeile < m_kst.size() ? m_kst.at(m_kstZeile).value(QStringLiteral("KOSTENSTNR")).toInt()
                                                        : 0;
}

// Should a work centre fill several rows of the list, its number is passed on once, in the order
// of first appearance: rows 10, 20, 10 give 10, 20.
QList<int> TFLeitstand::geladeneKostenstellen() const
{
    QList<int> l;
    for (const QVariantMap& z : m_kst) {
        const int k = z.value(QStringLiteral("KOSTENSTNR")).toInt();
        if (!l.contains(k))
            l << k;
    }
    return l;
}

// Brings the timer in line with the box and the interval field. An empty field counts as 0 and
// keeps the timer off; 5 gives 300000 ms. Text that is no number is reported, and the interval
// already set stays in force: 300000 / 60000 gives 5 again. The timer is stopped first and started
// only with the box checked and at least one minute, so a change starts the wait afresh.
void TFLeitstand::Timer_Setzen()
{
    bool ok = true;
    const QString text = edAktualiesierungsIntervall->text().trimmed();
    int minuten = text.isEmpty() ? 0 : text.toInt(&ok);
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("Im Abfrageintervall steht keine gültige Zahl!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        minuten = AnzeigeTimer->interval() / 60000;
    }
    AnzeigeTimer->stop();
    AnzeigeTimer->setInterval(minuten * 60000);
    if (cbFilterAbfrageIntervallAbfrage->isChecked() && minuten > 0)
        AnzeigeTimer->start();
}

// --- refresh ------------------------------------------------------------------------------------

void TFLeitstand::btAktualisierenClick()
{
    _KST_Holen();
}

// Loads the work centres for the filter and rebuilds the list, then the data that hangs on it. A
// failed query returns before m_kst changes, so list and row keep their last state. A refusal
// shows just its message; other failures go through _Ergebnis_Zeigen. Nothing is loaded while
// filterAnwenden has m_laden set.
void TFLeitstand::_KST_Holen()
{
    if (m_laden)
        return;
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Kostenstellen(Filter());
    if (!r) {
        if (r.art() == TErgebnisBasis::Abgelehnt)
            mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        else
            _Ergebnis_Zeigen(r, QStringLiteral("_KST_Holen"));
        return;
    }
    // Taken before m_kst is replaced, since the old row number says nothing about the new list.
    // The same work centre is looked up by its number; if it is gone, the first row is taken, and
    // -1 for an empty list.
    const int vorher = gewaehlteKostenstelle();
    m_kst = *r;
    m_kstZeile = m_kst.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_kst.size(); ++i)
        if (vorher > 0 && m_kst.at(i).value(QStringLiteral("KOSTENSTNR")).toInt() == vorher) {
            m_kstZeile = i;
            break;
        }
    dbCtrlGridKst->setRowCount(0);
    for (const QVariantMap& z : m_kst) {
        const int i = dbCtrlGridKst->rowCount();
        dbCtrlGridKst->insertRow(i);
        dbCtrlGridKst->setItem(i, 0, zelle(z.value(QStringLiteral("STARTZEIT"))));
        dbCtrlGridKst->setItem(i, 1, zelle(z.value(QStringLiteral("KOSTBEZ"))));
        dbCtrlGridKst->setItem(i, 2, zelle(z.value(QStringLiteral("KOSTENSTNR"))));
        auto* zustand = zelle(z.value(QStringLiteral("BEZEICHNUNG")));
        // 0 means no colour here: the cell keeps the table's background instead of turning black.
        if (const int pf = z.value(QStringLiteral("PLANFARBE")).toInt(); pf > 0)
            zustand->setBackground(farbe(pf));
        dbCtrlGridKst->setItem(i, 3, zustand);
        dbCtrlGridKst->setItem(i, 4, zelle(z.value(QStringLiteral("PERSNAME"))));
        dbCtrlGridKst->setItem(i, 5,
                               zelle(z.value(QStringLiteral("AUFTRAGNR")).toInt() > 0
                                         ? QVariant(z.value(QStringLiteral("AUFTRAGNR")).toString() + QLatin1Char('/')
                                                    + z.value(QStringLiteral("AUFTRAGPOS")).toString())
                                         : QVariant()));
    }
    // Marks the row on screen only. The data is loaded by the call after it, since selecting in
    // code does not raise cellClicked.
    if (m_kstZeile >= 0)
        dbCtrlGridKst->selectRow(m_kstZeile);
    _Kst_Daten_Aktualisieren();
}

// A row outside m_kst is ignored and the former selection stays. The whole set is fetched again,
// because with rbDatenAnzeigeAuswahl the filter depends on this row.
void TFLeitstand::Kostenstelle_Waehlen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_kst.size())
        return;
    m_kstZeile = Zeile;
    _Kst_Daten_Aktualisieren();
}

// Reloads what depends on the list of work centres or the selected one: booked times, bars,
// statistics, details. The details come last, when the bars have been built anew and the chosen
// one is gone, and show the selected work centre's present occupation until a bar is clicked.
void TFLeitstand::_Kst_Daten_Aktualisieren()
{
    if (m_laden)
        return;
    _Zeiten_Holen();
    _Kalender_Kst_Fuellen();
    // The two statistics queries are spared unless their tab is in front. States come first: they
    // read lcFilterLaufzeitart, which the second call then rebuilds.
    if (aopgr_Zeiten->currentIndex() == 2) {
        _Stat_Betriebszustand_Holen();
        _Stat_Laufzeitarten_Holen();
    }
    _Details_Leeren();
    // the current occupation of the selected work centre
    if (m_kstZeile < 0 || m_kstZeile >= m_kst.size())
        return;
    const QVariantMap& z = m_kst.at(m_kstZeile);
    const QDateTime start = z.value(QStringLiteral("STARTZEIT")).toDateTime();
    const QDateTime n = m_dienst->Jetzt ? m_dienst->Jetzt() : QDateTime::currentDateTime();
    // oeffnen tests for this exact text: it is the sign that the details belong to row m_kstZeile
    // and not to a bar.
    lInfoTyp->setText(QStringLiteral("AKTUELL"));
    if (start.isValid())
        lInfoZeitVonBis->setText(zeitText(start) + QStringLiteral("  -  ") + zeitText(n));
    const int kst = z.value(QStringLiteral("KOSTENSTNR")).toInt();
    lInfoKstNr->setText(QString::number(kst) + QLatin1Char('/') + z.value(QStringLiteral("KOSTBEZ")).toString());
    btnInfoKst->setEnabled(kst != 0);
    const int person = z.value(QStringLiteral("PERSONALNR")).toInt();
    lInfoPersNr->setText(QString::number(person) + QLatin1Char('/') + z.value(QStringLiteral("PERSNAME")).toString());
    m_knoepfe->Freigeben(btnInfoPersonal, person != 0);
    lInfoBelegArtBez->setText(z.value(QStringLiteral("BEZEICHNUNG")).toString());
    m_knoepfe->Freigeben(btnInfoBetriebszustand, z.value(QStringLiteral("BELEGUNGSART")).toInt() > 0);
    const int auftrag = z.value(QStringLiteral("AUFTRAGNR")).toInt();
    lInfoAuftragNr->setText(QString::number(auftrag) + QLatin1Char('/') + z.value(QStringLiteral("AUFTRAGPOS")).toString());
    m_knoepfe->Freigeben(btnInfoAuftrag, auftrag != 0);
    lInfoArtikelNr->setText(z.value(QStringLiteral("TEILENR")).toString());
    m_knoepfe->Freigeben(btnInfoArtikel, !lInfoArtikelNr->text().trimmed().isEmpty());
    // Needs a bar: oeffnen fills the Zeitverbrauch window from an entry of m_tafel and not from
    // the list of work centres.
    m_knoepfe->Freigeben(btnInfoZeitverbrauch, false);
    m_knoepfe->Freigeben(btnInfoKst, kst != 0);
}

// Fills m_zeiten and grdZeit row for row, so that a table row is also the index into m_zeiten that
// zeitGeaendert uses. m_zeiten is emptied first: should the query fail, edits in rows still on
// screen find no record and are ignored.
void TFLeitstand::_Zeiten_Holen()
{
    m_zeiten.clear();
    if (m_kst.isEmpty()) {
        grdZeit->setRowCount(0);
        return;
    }
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Zeiten(Filter(), geladeneKostenstellen());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("_Zeiten_Holen")))
        return;
    m_zeiten = *r;
    // setItem raises cellChanged just as typing does. m_fuellen makes zeitGeaendert ignore it;
    // without it, filling the table would write times back as if they had been edited.
    m_fuellen = true;
    grdZeit->setRowCount(0);
    for (const QVariantMap& z : m_zeiten) {
        const int i = grdZeit->rowCount();
        grdZeit->insertRow(i);
        int s = 0;
        for (const char* n : {"PERSNAME", "KOSTENST", "KOSTBEZ", "ERFASSDAT", "BEZEICHNUNG", "FERTIGZEIT", "FERTIGVON",
                              "FERTIGBIS", "AUFTRNR", "AUFTRPOS", "MENGE"}) {
            const bool bearbeitbar = QLatin1String(n) == QLatin1String("FERTIGZEIT") || QLatin1String(n) == QLatin1String("MENGE");
            grdZeit->setItem(i, s++, zelle(z.value(QLatin1String(n)), bearbeitbar));
        }
    }
    m_fuellen = false;
}

// Writes an edited row and reads the table back. Both numbers are taken from the row whichever
// column changed, which is why Spalte is not needed. The table is read again after a success as
// after a refusal, so that it shows what is stored and not what was typed.
void TFLeitstand::zeitGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || Zeile < 0 || Zeile >= m_zeiten.size())
        return;
    // only with the right of "Zeiten ändern"
    if (!m_knoepfe->Recht_Pruefen(btnZeitAendern)) {
        _Zeiten_Holen();
        return;
    }
    Q_UNUSED(Spalte);
    // Starts from the record as read, so that the write carries the row's other data along. Text
    // that does not parse leaves a.FertigZeit or a.Menge as ausZeile gave it.
    TZeitAenderung a = TZeitAenderung::ausZeile(m_zeiten.at(Zeile));
    double wert = 0;
    if (mv::text::tryStrToFloat(grdZeit->item(Zeile, 5)->text(), wert))
        a.FertigZeit = wert;
    if (mv::text::tryStrToFloat(grdZeit->item(Zeile, 10)->text(), wert))
        a.Menge = wert;
    _Ergebnis_Zeigen(m_zeit->Zeit_Aendern(a), QStringLiteral("TFLeitstand.grdZeit"));
    _Zeiten_Holen();
}

// Builds the grid anew from one fetch: a row for each of the Zeilen, a bar for each of its
// entries. BeginUpdate and EndUpdate enclose the whole; there is no return in between, and a
// failed fetch just leaves m_tafel empty. Since m_eintrag is reset here, the caller has to renew
// the details afterwards.
void TFLeitstand::_Kalender_Kst_Fuellen()
{
    TDispTimeGrid* grid = LeitstandKalender->TimeGrid;
    grid->SetTimeScaleVisible(cbUhrzeitEinblenden->isChecked());
    grid->BeginUpdate();
    grid->ClearTimes();
    grid->Rows().Clear();
    // the bars are built anew on every fill
    m_tafel = TLeitstandZeittafel();
    m_eintrag = -1;
    if (!m_kst.isEmpty()) {
        const TErgebnis<TLeitstandZeittafel> r =
            m_dienst->Zeittafel(Filter(), geladeneKostenstellen(), cbVorhersageEinblenden->isChecked());
        if (_Ergebnis_Zeigen(r, QStringLiteral("_Kalender_Kst_Fuellen")))
            m_tafel = *r;
    }
    for (const TLeitstandZeile& z : m_tafel.Zeilen) {
        TSTimeGridRow* zeile = grid->Rows().Add(nullptr, z.Text);
        zeile->SetColor(z.Ausgewaehlt ? palette().highlight().color() : QColor(Qt::white));
        zeile->SetExpanded(false);
        TSTimeGridItem* linie = zeile->ItemCount() > 0 ? zeile->GetItem(0) : zeile->AddItem();
        for (int i : z.Eintraege) {
            const TLeitstandEintrag& e = m_tafel.Eintraege.at(i);
            // ZeichenVon and ZeichenBis are times of day on e.Tag, so a bar stays within one day;
            // the details take their span from Start and Ende instead.
            TSTimeGridTime* t = linie->TimesOfDate(e.Tag)->Add(QDateTime(e.Tag, e.ZeichenVon), QDateTime(e.Tag, e.ZeichenBis));
            t->SetUserData(i);
            t->SetColor(farbe(e.Farbe));
        }
    }
    grid->EndUpdate();
}

// --- details and hints ----------------------------------------------------------------------------

void TFLeitstand::_Details_Leeren()
{
    // No bar chosen. Together with the cleared lInfoTyp this makes the detail buttons do nothing
    // until _Kst_Daten_Aktualisieren or Eintrag_Zeigen fills the fields again.
    m_eintrag = -1;
    for (QLabel* l : {lInfoZeitVonBis, lInfoTyp, lInfoKstNr, lInfoPersNr, lInfoBelegArtBez, lInfoAuftragNr, lInfoArtikelNr,
                      lInfoBuchungsmenge, lbInfoIstZeit, lInfoSollBuchungsmenge})
        l->clear();
    // clearContents keeps the headings SOLL to PROGNOSE; clear() would take them too.
    grdGesamtauftrag->clearContents();
    for (QPushButton* b :
         {btnInfoKst, btnInfoPersonal, btnInfoAuftrag, btnInfoArtikel, btnInfoBetriebszustand, btnInfoZeitverbrauch})
        m_knoepfe->Freigeben(b, false);
}

// Shows one bar, by its index in m_tafel.Eintraege. The fields are emptied first, so that cells
// written only under a condition, such as the date or the forecast, don't keep the text of the bar
// before. An index out of range leaves them empty.
void TFLeitstand::Eintrag_Zeigen(int Index)
{
    _Details_Leeren();
    if (Index < 0 || Index >= m_tafel.Eintraege.size())
        return;
    m_eintrag = Index;
    const TLeitstandEintrag& e = m_tafel.Eintraege.at(Index);
    lInfoZeitVonBis->setText(zeitText(e.Start) + QStringLiteral("  -  ") + zeitText(e.Ende));
    lInfoTyp->setText(e.Typ);
    lInfoKstNr->setText(QString::number(e.Kostenstelle) + QLatin1Char('/') + e.Kostenstellenname);
    m_knoepfe->Freigeben(btnInfoKst, e.Kostenstelle > 0);
    lInfoPersNr->setText(QString::number(e.Person) + QLatin1Char('/') + e.Personenname);
    m_knoepfe->Freigeben(btnInfoPersonal, e.Person > 0);
    lInfoBelegArtBez->setText(e.Belegartname);
    m_knoepfe->Freigeben(btnInfoBetriebszustand, !e.Belegartname.isEmpty());
    lInfoAuftragNr->setText(e.Auftrag + QLatin1Char('/') + QString::number(e.Position));
    // An order number of 0 comes as the text "0" and counts as none.
    m_knoepfe->Freigeben(btnInfoAuftrag, !e.Auftrag.isEmpty() && e.Auftrag != QLatin1String("0"));
    lInfoArtikelNr->setText(e.Artikel);
    m_knoepfe->Freigeben(btnInfoArtikel, !e.Artikel.trimmed().isEmpty());
    m_knoepfe->Freigeben(btnInfoZeitverbrauch, e.Start.isValid());
    lInfoBuchungsmenge->setText(QString::number(e.Buchungsmenge));
    lbInfoIstZeit->setText(QString::number(e.Buchungsminuten));
    lInfoSollBuchungsmenge->setText(zahl(e.Erwartete_Menge, "#,##0"));
    // Minutes in, hours out: setup, production and both together. 90 and 240 minutes give 1.5, 4.0
    // and 5.5.
    const auto stunden = [](double r, double f) {
        return zahl(r / 60, "0.0") + QStringLiteral(" / ") + zahl(f / 60, "0.0") + QStringLiteral(" / ")
               + zahl((r + f) / 60, "0.0");
    };
    const auto setzen = [this](int zeile, int spalte, const QString& text) {
        grdGesamtauftrag->setItem(zeile, spalte, new QTableWidgetItem(text));
    };
    setzen(0, 0, QString::number(e.Soll_Menge));
    setzen(0, 1, stunden(e.Soll_Ruesten, e.Soll_Fertigung));
    setzen(0, 2, zahl(e.Soll_Minuten_Stueck, "0.00"));
    if (e.Termin.isValid())
        setzen(0, 3, e.Termin.toString(QStringLiteral("dd.MM.yy")));
    setzen(1, 0, QString::number(e.Ist_Menge));
    setzen(1, 1, stunden(e.Ist_Ruesten, e.Ist_Fertigung));
    setzen(1, 2, zahl(e.Ist_Minuten_Stueck, "0.00"));
    setzen(2, 0, QString::number(e.Rest_Menge));
    setzen(2, 1, stunden(e.Rest_Ruesten, e.Rest_Fertigung));
    setzen(3, 0, QString::number(e.Stueck_In_Arbeit));
    // Running minutes count wholly as production, so setup is a fixed 0 and the total repeats the
    // figure: 90 minutes give 0, 1.5 and 1.5.
    setzen(3, 1, QStringLiteral("0 / ") + zahl(e.Laufende_Minuten / 60.0, "0.0") + QStringLiteral(" / ")
                     + zahl(e.Laufende_Minuten / 60.0, "0.0"));
    if (e.Prognose_Ende.isValid())
        setzen(4, 0, zeitText(e.Prognose_Ende));
    setzen(4, 1, QStringLiteral("Diff. Tage: ") + zahl(e.Tage_Vorlauf, "0.0"));
}

// Text for the mouse hint, chosen by the run-time kind of the entry: order and quantities for
// Produktion, the state for Standzeit, order and person for Rüsten. Another kind or an index out
// of range gives an empty text, and OnHintTime then keeps the grid's own.
QString TFLeitstand::Eintrag_Hinweis(int Index) const
{
    if (Index < 0 || Index >= m_tafel.Eintraege.size())
        return QString();
    const TLeitstandEintrag& e = m_tafel.Eintraege.at(Index);
    const QString minuten = QString::number(e.Buchungsminuten);
    if (e.Laufzeitart == QLatin1String("Produktion"))
        return QStringLiteral("Produktion:\rAuftrag : ") + e.Auftrag + QStringLiteral(" Pos.: ")
               + QString::number(e.Position) + QStringLiteral("\rPerson  : ") + e.Personenname
               + QStringLiteral("\rArtikel : ") + e.Artikel + QStringLiteral("\rIstMenge: ")
               + QString::number(e.Buchungsmenge) + QStringLiteral(" IstZeit: ") + minuten + QStringLiteral(" Min. ")
               + QStringLiteral("\rSollmenge: ") + zahl(e.Erwartete_Menge, "#,##0");
    if (e.Laufzeitart == QLatin1String("Standzeit"))
        return QStringLiteral("Standzeit: \rArt    : ") + e.Belegartname + QStringLiteral("\rIstZeit: ") + minuten
               + QStringLiteral(" Min. ");
    // QStringLiteral here, where the tests above use QLatin1String: the ü takes two bytes in
    // UTF-8, which Latin-1 would read as two characters, and the comparison would fail.
    if (e.Laufzeitart == QStringLiteral("Rüsten"))
        return QStringLiteral("Rüsten:\rAuftrag: ") + e.Auftrag + QStringLiteral(" Pos.: ") + QString::number(e.Position)
               + QStringLiteral("\rPerson : ") + e.Personenname + QStringLiteral("\rIstZeit: ") + minuten
               + QStringLiteral(" Min. ");
    return QString();
}

// Opens the window named by Was, with the key taken from the chosen bar if there is one and else
// from row m_kstZeile. Was is one of the words the buttons and menus pass; an unknown one opens
// nothing.
void TFLeitstand::oeffnen(const QString& Was)
{
    // without a bar the buttons act on the selected work centre's occupation
    QVariantMap lauf = m_kstZeile >= 0 && m_kstZeile < m_kst.size() ? m_kst.at(m_kstZeile) : QVariantMap();
    const bool eintrag = m_eintrag >= 0 && m_eintrag < m_tafel.Eintraege.size();
    const TLeitstandEintrag e = eintrag ? m_tafel.Eintraege.at(m_eintrag) : TLeitstandEintrag();
    // Comes from the menu of the list, so it goes by the list row even while a bar is chosen, and
    // stands before the test of the details.
    if (Was == QLatin1String("KstListe")) {
        _Kostenstelle_Oeffnen(lauf.value(QStringLiteral("KOSTENSTNR")).toInt());
        return;
    }
    // No bar and no AKTUELL: the details are empty, so there is nothing the button could refer to.
    if (!eintrag && lInfoTyp->text() != QLatin1String("AKTUELL"))
        return;
    if (Was == QLatin1String("Kst"))
        _Kostenstelle_Oeffnen(eintrag ? e.Kostenstelle : lauf.value(QStringLiteral("KOSTENSTNR")).toInt());
    else if (Was == QLatin1String("Personal"))
        _Personal_Oeffnen(eintrag ? e.Person : lauf.value(QStringLiteral("PERSONALNR")).toInt());
    else if (Was == QLatin1String("Auftrag"))
        _Lagerauftrag_Oeffnen(eintrag ? e.Auftrag.toInt() : lauf.value(QStringLiteral("AUFTRAGNR")).toInt());
    else if (Was == QLatin1String("Artikel"))
        _Artikel_Oeffnen(eintrag ? e.Artikel : lauf.value(QStringLiteral("TEILENR")).toString(), -1, -1);
    else if (Was == QLatin1String("Betriebszustand")) {
        const int belegart = eintrag ? e.Belegart : lauf.value(QStringLiteral("BELEGUNGSART")).toInt();
        if (mv::vcl::Form* f =
                Formularregister().erzeugen(QStringLiteral("TFKostBetriebsart"), nullptr, TFormularSchluessel(belegart)))
            f->show();
    } else if (Was == QLatin1String("Zeitverbrauch") && eintrag) {
        // no key: the fields below are the entry's
        auto* f = qobject_cast<TFZeitErf*>(
            Formularregister().erzeugen(QStringLiteral("TFZeitErf"), nullptr, TFormularSchluessel()));
        if (!f)
            return;
        // Fields first, then BtStartClick, then show: the start is to find the entry's order,
        // position and work centre in place.
        f->tAuftrNr->setText(e.Auftrag);
        f->tAuftrPos->setText(QString::number(e.Position));
        f->tKostenSt->setText(QString::number(e.Kostenstelle));
        f->BtStartClick();
        f->show();
    }
}

// --- statistics ---------------------------------------------------------------------------------

void TFLeitstand::_Stat_Betriebszustand_Holen()
{
    // Emptied before the query, with printing off, so that a failure or an empty list of work
    // centres leaves no rows or pieces of an earlier fetch.
    m_statBz.clear();
    grdStatBetriebszustand->setRowCount(0);
    chartBetriebszustand->_Leeren();
    m_knoepfe->Freigeben(btnDruckBzDetails, false);
    m_knoepfe->Freigeben(btnDruckBzGrafik, false);
    if (m_kst.isEmpty())
        return;
    const TErgebnis<QList<QVariantMap>> r =
        m_dienst->Statistik_Betriebszustand(Filter(), geladeneKostenstellen(), lcFilterLaufzeitart->currentText());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("_Stat_Betriebszustand_Holen")))
        return;
    m_statBz = *r;
    // A sorted copy for the chart, largest share first; the table and m_statBz, which goes to the
    // print, keep the order of the service.
    QList<QVariantMap> stuecke = m_statBz;
    std::sort(stuecke.begin(), stuecke.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("SUMGESAMTZEIT")).toDouble() > b.value(QStringLiteral("SUMGESAMTZEIT")).toDouble();
    });
    for (const QVariantMap& z : stuecke)
        chartBetriebszustand->_Stueck_Hinzufuegen(z.value(QStringLiteral("SUMGESAMTZEIT")).toDouble(),
                                                  farbe(z.value(QStringLiteral("PLANFARBE")).toInt()),
                                                  z.value(QStringLiteral("BEZEICHNUNG")).toString());
    for (const QVariantMap& z : m_statBz) {
        const int i = grdStatBetriebszustand->rowCount();
        grdStatBetriebszustand->insertRow(i);
        grdStatBetriebszustand->setItem(i, 0, zelle(z.value(QStringLiteral("BEZEICHNUNG"))));
        int s = 1;
        for (const char* n : {"SUMRUESTZEIT", "SUMFERTIGZEIT", "SUMGESAMTZEIT"})
            grdStatBetriebszustand->setItem(i, s++, zelle(zahl(z.value(QLatin1String(n)).toDouble(), "0.00")));
    }
    lBzRuestzeit->setText(summe(m_statBz, "SUMRUESTZEIT"));
    lBzFertigZeit->setText(summe(m_statBz, "SUMFERTIGZEIT"));
    lBzGeszeitStd->setText(summe(m_statBz, "SUMGESAMTZEIT"));
    m_knoepfe->Freigeben(btnDruckBzDetails, !m_statBz.isEmpty());
    m_knoepfe->Freigeben(btnDruckBzGrafik, !m_statBz.isEmpty());
}

void TFLeitstand::_Stat_Laufzeitarten_Holen()
{
    // Same course as for the states, plus the rebuild of lcFilterLaufzeitart from the kinds found.
    // There is no sorting: rows, pieces and choices follow the service.
    m_statLa.clear();
    grdStatLaufzeitart->setRowCount(0);
    chartLaufzeitarten->_Leeren();
    m_knoepfe->Freigeben(btnDruckLaDetails, false);
    m_knoepfe->Freigeben(btnDruckLaGrafik, false);
    if (m_kst.isEmpty())
        return;
    const TErgebnis<QList<QVariantMap>> r = m_dienst->Statistik_Laufzeitarten(Filter(), geladeneKostenstellen());
    if (!_Ergebnis_Zeigen(r, QStringLiteral("_Stat_Laufzeitarten_Holen")))
        return;
    m_statLa = *r;
    // The kinds bring no colour with them here, so five fixed ones are dealt out in turn; with f++
    // % 5 a sixth kind gets the first green again.
    static const QColor farben[] = {QColor(0, 128, 0), QColor(255, 200, 0), QColor(200, 60, 60), QColor(80, 80, 200),
                                    QColor(128, 128, 128)};
    int f = 0;
    // The choice is noted before clear() loses it. After the rebuild findText looks it up again; a
    // kind no longer present gives -1, raised by qMax to 0, which is ALLE. The states are not
    // queried again by this, since activated answers to the user alone.
    const QString anteil = lcFilterLaufzeitart->currentText();
    lcFilterLaufzeitart->clear();
    lcFilterLaufzeitart->addItem(QStringLiteral("ALLE"));
    for (const QVariantMap& z : m_statLa) {
        const int i = grdStatLaufzeitart->rowCount();
        grdStatLaufzeitart->insertRow(i);
        grdStatLaufzeitart->setItem(i, 0, zelle(z.value(QStringLiteral("LAUFZEITART"))));
        int s = 1;
        for (const char* n : {"SUMRUESTZEIT", "SUMFERTIGZEIT", "SUMGESAMTZEIT"})
            grdStatLaufzeitart->setItem(i, s++, zelle(zahl(z.value(QLatin1String(n)).toDouble(), "0.00")));
        chartLaufzeitarten->_Stueck_Hinzufuegen(z.value(QStringLiteral("SUMGESAMTZEIT")).toDouble(), farben[f++ % 5],
                                                z.value(QStringLiteral("LAUFZEITART")).toString());
        lcFilterLaufzeitart->addItem(z.value(QStringLiteral("LAUFZEITART")).toString());
    }
    lcFilterLaufzeitart->setCurrentIndex(qMax(0, lcFilterLaufzeitart->findText(anteil)));
    lLaRuestzeit->setText(summe(m_statLa, "SUMRUESTZEIT"));
    lLaFertigZeit->setText(summe(m_statLa, "SUMFERTIGZEIT"));
    lLaGeszeitStd->setText(summe(m_statLa, "SUMGESAMTZEIT"));
    m_knoepfe->Freigeben(btnDruckLaDetails, !m_statLa.isEmpty());
    m_knoepfe->Freigeben(btnDruckLaGrafik, !m_statLa.isEmpty());
}

// Prints one of the two statistics. The rows of both are first handed to the service as print data
// for the current user; if that fails, nothing is printed. m_druckBericht tells Lauf which report
// to name and is emptied afterwards.
void TFLeitstand::statistikDrucken(const char* Bericht)
{
    if (!_Ergebnis_Zeigen(m_dienst->Statistik_Druckdaten(Aktuelle_Benutzernummer, m_statBz, m_statLa),
                          QStringLiteral("TFLeitstand.btnDruckClick()")))
        return;
    m_druckBericht = QLatin1String(Bericht);
    m_druck->Drucken();
    m_druckBericht.clear();
}

void TFLeitstand::btnDruckBzDetailsClick()
{
    statistikDrucken("StatistikBZ");
}

void TFLeitstand::btnDruckLaDetailsClick()
{
    statistikDrucken("StatistikLA");
}

// --- saved settings -------------------------------------------------------------------------------------

void TFLeitstand::filterLaden(const QString& Name)
{
    // Reads the user's settings, fills lcUserFilter and applies one of them. With a Name, as after
    // a save, that setting is chosen; with none, the first one marked Standard. If neither is
    // found, the first of the list is taken. A failed read changes nothing.
    const TErgebnis<QList<TLeitstandEinstellung>> r = m_dienst->Einstellungen(Aktuelle_Benutzernummer);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFLeitstand.qryUserFilter")))
        return;
    m_einstellungen = *r;
    lcUserFilter->clear();
    int wahl = -1;
    for (int i = 0; i < m_einstellungen.size(); ++i) {
        const TLeitstandEinstellung& e = m_einstellungen.at(i);
        // The mark in the text makes it unfit for comparison with a name, so entries are matched
        // by position: index i of the combo is index i of m_einstellungen.
        lcUserFilter->addItem(e.Name + (e.Standard ? QStringLiteral("  (Standard)") : QString()), e.Nummer);
        if (Name.isEmpty() ? (wahl < 0 && e.Standard) : e.Name == Name)
            wahl = i;
    }
    m_knoepfe->Freigeben(btnFilterLoeschen, !m_einstellungen.isEmpty());
    if (wahl < 0 && !m_einstellungen.isEmpty())
        wahl = 0;
    // With no settings wahl is still -1, and the controls are left as they are.
    lcUserFilter->setCurrentIndex(wahl);
    if (wahl >= 0)
        filterAnwenden(m_einstellungen.at(wahl));
}

// Sets the controls only; the work centres are fetched at the next refresh.
void TFLeitstand::lcUserFilterChange()
{
    const int i = lcUserFilter->currentIndex();
    if (i >= 0 && i < m_einstellungen.size())
        filterAnwenden(m_einstellungen.at(i));
}

void TFLeitstand::filterAnwenden(const TLeitstandEinstellung& e)
{
    // Held until the end, so that the signals raised by the setters below neither fetch data nor
    // clear one of the two related combos. It must be reset on the way out: left on, it would
    // block _KST_Holen for good.
    m_laden = true;
    m_filterNummer = e.Nummer;
    m_bestimmte = e.Kostenstellen;
    // A state that is no longer in the list gives -1 and falls back to the empty entry; the
    // run-time kind and the group go the same way.
    cbBelegungsart->setCurrentIndex(qMax(0, cbBelegungsart->findData(e.Belegart)));
    cbStandardfilter->setChecked(e.Standard);
    cbLaufzeitart1->setCurrentIndex(qMax(0, cbLaufzeitart1->findText(e.Laufzeitart)));
    cbNurAktiveKst->setChecked(e.NurAktive);
    tcGruppe->setCurrentIndex(e.Gruppe > 0 ? qMax(0, tcGruppe->findData(e.Gruppe)) : 0);
    // In an exclusive group Qt ignores unchecking the checked button, so the false values do
    // nothing; the one true call moves the mark. A value matching none of the three leaves the
    // mark where it was.
    rbSortKstNr->setChecked(e.Sortierung == QLatin1String("KstNr"));
    rbSortKstBez->setChecked(e.Sortierung == QLatin1String("KstBez"));
    rbSortBetriebszustand->setChecked(e.Sortierung == QLatin1String("Betriebszustand"));
    // Anything but "Ausgewählte" counts as the loaded ones, an empty value too.
    // btnFilterSpeichernClick writes the same word, so the two must stay alike.
    rbDatenAnzeigeGeladene->setChecked(e.Datenanzeige != QStringLiteral("Ausgewählte"));
    rbDatenAnzeigeAuswahl->setChecked(e.Datenanzeige == QStringLiteral("Ausgewählte"));
    rbFilterNurBestimmteKst->setChecked(e.NurBestimmte);
    rbFilterKriterien->setChecked(!e.NurBestimmte);
    spineditTageVor->setValue(e.TageVor);
    spineditTageNach->setValue(e.TageNach);
    // Set even though the spin boxes move the dates: setValue with an unchanged number raises no
    // signal, and a date typed by hand would survive.
    dbDateTimeTerminVon->setDate((m_dienst->Jetzt ? m_dienst->Jetzt().date() : QDate::currentDate()).addDays(-e.TageVor));
    dbDateTimeTerminBis->setDate((m_dienst->Jetzt ? m_dienst->Jetzt().date() : QDate::currentDate()).addDays(e.TageNach));
    cbFilterAbfrageIntervallAbfrage->setChecked(e.Abfrageintervall_An);
    edAktualiesierungsIntervall->setText(QString::number(e.Abfrageintervall));
    // setText does not raise editingFinished, and the box may have run Timer_Setzen with the old
    // interval, so it is called here with both in place.
    Timer_Setzen();
    bestimmteAnzeigen();
    m_laden = false;
}

// Shows either the criteria or the list of chosen work centres, and fills that list from
// m_bestimmte. Table row and index agree, which Kostenstelle_Entfernen relies on, so it has to run
// after changes to m_bestimmte.
void TFLeitstand::bestimmteAnzeigen()
{
    const bool bestimmte = rbFilterNurBestimmteKst->isChecked();
    pnlKriterien->setVisible(!bestimmte);
    dbGridBestimmteKst->setVisible(bestimmte);
    dbGridBestimmteKst->setRowCount(0);
    for (const auto& [nr, bez] : m_bestimmte) {
        const int i = dbGridBestimmteKst->rowCount();
        dbGridBestimmteKst->insertRow(i);
        dbGridBestimmteKst->setItem(i, 0, zelle(nr));
        dbGridBestimmteKst->setItem(i, 1, zelle(bez));
    }
}

// Adds to the list in the window; the loaded work centres change at the next refresh, and a saved
// setting only through btnFilterSpeichernClick. Numbers of 0 or less are ignored.
void TFLeitstand::Kostenstelle_Hinzufuegen(int KostenstNr)
{
    if (KostenstNr <= 0)
        return;
    const TErgebnis<QString> name = m_dienst->Kostenstellenname(KostenstNr);
    if (!name)
        mv::vcl::messageDlg(name.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    m_bestimmte.append({KostenstNr, name.wertOder(QString())});
    bestimmteAnzeigen();
}

void TFLeitstand::Kostenstelle_Entfernen()
{
    const int i = dbGridBestimmteKst->currentRow();
    if (i < 0 || i >= m_bestimmte.size())
        return;
    m_bestimmte.removeAt(i);
    bestimmteAnzeigen();
}

// Saves the controls as a setting under the name asked for in a dialog. With the same name the
// loaded record is taken over, with its number and the work centres as now listed; with another
// name a fresh record is filled. An empty name saves nothing.
void TFLeitstand::btnFilterSpeichernClick()
{
    const int i = lcUserFilter->currentIndex();
    // From m_einstellungen and not from the combo, whose text may carry the mark (Standard).
    const QString aktuell = i >= 0 && i < m_einstellungen.size() ? m_einstellungen.at(i).Name : QString();
    std::unique_ptr<TFLeitstandFilterSpeichern> d(mv::vcl::createForm<TFLeitstandFilterSpeichern>(this));
    d->edFilterBez->setText(aktuell);
    d->cbStandardfilter->setChecked(cbStandardfilter->isChecked());
    d->showModal();
    const QString name = d->Name();
    const bool standard = d->Standard();
    d.reset();
    if (name.isEmpty())
        return;
    // another name makes a new setting (without chosen work centres)
    TLeitstandEinstellung e;
    // name is not empty here, so being equal to aktuell means that i is a valid index.
    if (name == aktuell && i >= 0) {
        e = m_einstellungen.at(i);
        e.Kostenstellen = m_bestimmte;
    }
    e.UserNr = Aktuelle_Benutzernummer;
    e.Name = name;
    e.Standard = standard;
    cbStandardfilter->setChecked(e.Standard);
    const TLeitstandFilter f = Filter();
    e.Gruppe = f.Gruppe;
    e.Gruppenname = f.Gruppe > 0 ? tcGruppe->currentText() : QString();
    e.Belegart = f.Belegart;
    e.Laufzeitart = f.Laufzeitart;
    e.NurAktive = f.NurAktive;
    e.Sortierung = f.Sortierung;
    e.Datenanzeige = f.NurAusgewaehlte ? QStringLiteral("Ausgewählte") : QStringLiteral("Geladene");
    e.NurBestimmte = f.NurBestimmte;
    e.Abfrageintervall_An = cbFilterAbfrageIntervallAbfrage->isChecked();
    e.Abfrageintervall = edAktualiesierungsIntervall->text().trimmed().toInt();
    e.TageVor = spineditTageVor->value();
    e.TageNach = spineditTageNach->value();
    if (_Ergebnis_Zeigen(m_dienst->Einstellung_Speichern(e), QStringLiteral("_QrySpeichern")))
        filterLaden(name);
}

// Any answer but Yes keeps the setting. After a deletion filterLaden, called without a name, goes
// to the standard one or, lacking that, to the first.
void TFLeitstand::btnFilterLoeschenClick()
{
    const int i = lcUserFilter->currentIndex();
    if (i < 0 || i >= m_einstellungen.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Einstellung wirklich löschen?"), mv::vcl::MsgType::Information,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (_Ergebnis_Zeigen(m_dienst->Einstellung_Loeschen(m_einstellungen.at(i).Nummer), QStringLiteral("_QrySpeichern")))
        filterLaden(QString());
}
