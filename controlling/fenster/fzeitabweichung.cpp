/*
 * Shows time deviations between planned and actual production times, with a filter panel on the
 * left, a result grid at the upper right and four pages of pie charts below it. Auswerten turns
 * the filter items into a query, reads the result into m_ergebnis and fills the grid, the cell
 * colours and the pies from it. m_ergebnis stays behind as the shared state: opening an order or
 * article from a grid row looks the row up there. The column table zwSpalten ties field names to
 * grid columns, so headings, colouring and opening all go through it. Printing paints the pies of
 * whichever chart page is current.
 */
#include "controlling/fenster/fzeitabweichung.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/kreisdiagramm.h"
#include "controlling/daten/datacontrolling.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "core/services/steuerelemente.h"
#include "core/util/runden.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// field, title ("group / title") of the result grid in display order
const QList<std::pair<QString, QString>>& zwSpalten()
{
    // The position in this list is the grid column number, so a moved entry moves its column
    // everywhere zwSpalte is used. The three entries without a title must stay last, because the
    // constructor and Auswerten hide the last three columns by count: with 24 entries those are
    // columns 21 to 23. A new visible column therefore belongs before ZEITNR.
    static const QList<std::pair<QString, QString>> s = {
        {QStringLiteral("ERFASSDAT"), QStringLiteral("Erfassung\nDatum")},
        {QStringLiteral("NACHNAME"), QStringLiteral("Personal\nName")},
        {QStringLiteral("KOSTENSTELLENGRUPPE"), QStringLiteral("Kostenstelle\nGruppe")},
        {QStringLiteral("KOSTBEZ"), QStringLiteral("Kostenstelle\nBezeichnung")},
        {QStringLiteral("KOSTENSTELLE"), QStringLiteral("Kostenstelle\nNummer")},
        {QStringLiteral("SUCHNAME"), QStringLiteral("Kunde\nSuchname")},
        {QStringLiteral("KUNDENNR"), QStringLiteral("Kunde\nNummer")},
        {QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag\nNummer")},
        {QStringLiteral("AUFTRAGPOS"), QStringLiteral("Auftrag\nPos.")},
        {QStringLiteral("ARTIKELNR"), QStringLiteral("Auftrag\nArtikel-Nr")},
        {QStringLiteral("VORGABEMENGE"), QStringLiteral("Menge\nSoll")},
        {QStringLiteral("PRODUKTIONSMENGE"), QStringLiteral("Menge\nIst")},
        {QStringLiteral("SOLLZEITPLANMENGE"), QStringLiteral("Sollzeit (Minuten) \nfür Soll-Menge")},
        {QStringLiteral("SOLLZEITISTMENGE"), QStringLiteral("Sollzeit (Minuten) \nfür Ist-Menge")},
        {QStringLiteral("SOLLZEITPROSTUECK"), QStringLiteral("Sollzeit (Minuten) \npro Stück")},
        {QStringLiteral("ISTZEITGESAMT"), QStringLiteral("Istzeit (Minuten)\nfür Ist-Menge")},
        {QStringLiteral("ABW_ANTEIL_MINUTEN"), QStringLiteral("Abweichung\nMinuten")},
        {QStringLiteral("ABW_ANTEIL_PROZENT"), QStringLiteral("Abweichung\nProzent")},
        {QStringLiteral("ABWEICHUNGSWERT"), QStringLiteral("Abweichung\nWert")},
        {QStringLiteral("GRUND"), QStringLiteral("Abweichung\nGrund")},
        {QStringLiteral("GRUNDTEXT"), QStringLiteral("Abweichung\nBegründung")},
        {QStringLiteral("ZEITNR"), QString()},
        {QStringLiteral("TEILEID"), QString()},
        {QStringLiteral("GRUNDNR"), QString()}};
    return s;
}

// Finds a column by its field name, so callers need no fixed numbers; "AUFTRAGNR", for example,
// gives 7 and "ARTIKELNR" gives 9. The comparison is exact, including case.
int zwSpalte(const char* feld)
{
    for (int i = 0; i < zwSpalten().size(); ++i)
        if (zwSpalten().at(i).first == QLatin1String(feld))
            return i;
    // An unknown name gives -1, which is no valid grid column, so a field renamed in zwSpalten
    // must be renamed at the callers too.
    return -1;
}

// Formats with the German locale whatever the system is set to, so 1234.5 with two digits becomes
// "1.234,50". The result is for display in chart labels and is not meant to be parsed back.
QString zwZahl(double d, int stellen)
{
    return QLocale(QLocale::German).toString(d, 'f', stellen);
}

} // namespace

// Builds the whole view once; data arrives later through Auswerten. The order matters in the chart
// part: nb_Diagramme and the six pies must exist before seite() is called, since it parents the
// page to the stack and moves the pies into it.
TFFrameControllingZeitabweichung::TFFrameControllingZeitabweichung(QWidget* Seite)
    : TControllingAnsicht(Seite, QStringLiteral("FLT_ZEITABW_"), kFilterboxZeitabweichung,
                          _Zeitabweichung_Filterelemente())
{
    setObjectName(QStringLiteral("FFrameControllingZeitabweichung"));
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* teiler = benannt(new QSplitter(Qt::Horizontal, this), "spl_ZWG");
    auto* links = new QWidget(teiler);
    auto* ll = new QVBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    Linke_Seite_Bauen(ll, QStringLiteral("Zeitabweichungen"), "wwDInsp_FLT_ZW_G", "lc_UserFilter_ZW_G",
                      "dtpicker_FLT_ZWG_VON", "dtpicker_FLT_ZWG_BIS");
    teiler->addWidget(links);

    auto* rechts = new QSplitter(Qt::Vertical, teiler);
    auto* daten = new QWidget(rechts);
    auto* dl = new QVBoxLayout(daten);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addWidget(new QLabel(QStringLiteral("Daten"), daten));
    grdZeitabweichung = benannt(new QTableWidget(0, int(zwSpalten().size()), daten), "grdZeitabweichung");
    grdZeitabweichung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZeitabweichung->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdZeitabweichung->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* auftrag = new QAction(QStringLiteral("Auftrag öffnen"), grdZeitabweichung);
    auftrag->setObjectName(QStringLiteral("pmi_Auftrag_Oeffnen"));
    // The menu action passes the order column itself, so it works from whichever cell of the row
    // is current. With no current row currentRow() is -1, which zelleOeffnen rejects.
    connect(auftrag, &QAction::triggered, this, [this] { zelleOeffnen(grdZeitabweichung->currentRow(), zwSpalte("AUFTRAGNR")); });
    auto* artikel = new QAction(QStringLiteral("Artikel öffnen"), grdZeitabweichung);
    artikel->setObjectName(QStringLiteral("pmi_Artikel_Oeffnen"));
    connect(artikel, &QAction::triggered, this, [this] { zelleOeffnen(grdZeitabweichung->currentRow(), zwSpalte("ARTIKELNR")); });
    grdZeitabweichung->addActions({auftrag, artikel});
    // A double click passes the column that was hit, so it opens something in the order and
    // article number columns and does nothing in the others.
    connect(grdZeitabweichung, &QTableWidget::cellDoubleClicked, this,
            [this](int z, int s) { zelleOeffnen(z, s); });
    dl->addWidget(grdZeitabweichung);
    rechts->addWidget(daten);

    auto* diagramme = new QWidget(rechts);
    auto* gl = new QVBoxLayout(diagramme);
    gl->setContentsMargins(0, 0, 0, 0);
    tab_Diagramme = benannt(new QTabBar(diagramme), "tab_Diagramme");
    // The tab order must match the order in which the pages are added to nb_Diagramme below,
    // because the tab index is used directly as the page index.
    for (const char* t : {"Gesamtübersicht", "Kostenübersicht", "Verteilung der Abweichungsgründe",
                          "Verteilung auf Kostenstellengruppen"})
        tab_Diagramme->addTab(QString::fromUtf8(t));
    gl->addWidget(tab_Diagramme);
    nb_Diagramme = benannt(new QStackedWidget(diagramme), "nb_Diagramme");
    // The pies start as children of this view and are handed to their page in seite(). The object
    // name is set here for all six; the last argument decides whether the legend is visible at the
    // start, and the button on the page can toggle it later.
    const auto pie = [this](const char* name, const QString& titel, bool legende) {
        auto* k = benannt(new TKreisdiagramm(this), name);
        k->Titel_Setzen(titel);
        k->chart()->legend()->setVisible(legende);
        return k;
    };
    // The two pages with a single pie start with their legend shown; the paired pies below start
    // without one and carry name and share in the slice labels.
    chart_Gesamt = pie("chart_Gesamt", QStringLiteral("Auswertung der Zeitabweichungen (Zeiteinheiten Minuten)"), true);
    chart_Kosten = pie("chart_Kosten", QStringLiteral("Auswertung der Zeitabweichungen (Kosten €)"), true);
    chart_GruendeUeber = pie("chart_GruendeUeber", QStringLiteral("Gründe Überschreitungen"), false);
    chart_GruendeUnter = pie("chart_GruendeUnter", QStringLiteral("Gründe Unterschreitungen"), false);
    chart_GruppenUeber =
        pie("chart_GruppenUeber", QStringLiteral("Verteilung Überschreitungen auf Kostenstellengruppen"), false);
    chart_GruppenUnter =
        pie("chart_GruppenUnter", QStringLiteral("Verteilung Unterschreitungen auf Kostenstellengruppen"), false);
    nb_Diagramme->addWidget(seite(
        QStringLiteral("Verteilung der Soll- und Istzeiten einschließlich der Darstellung der Überschreitungen und "
                       "Unterschreitungen in Minuten. Beachten Sie, dass die Werte der jeweiligen Anteile nicht "
                       "zueinander bewertet werden können. Die Hauptaussage der Grafik liegt in der Darstellung der "
                       "jeweiligen Anteile zueinander. Mehr Informationen zur Bewertung der Diagramme erhalten Sie in "
                       "der Online-Hilfe."),
        "ts_Gesamt", chart_Gesamt, nullptr));
    nb_Diagramme->addWidget(seite(
        QStringLiteral("Verteilung der Soll- und Istzeiten einschließlich der Darstellung der Über- und "
                       "Unterschreitungen in der Ausgabe der rellen Kostenanteile. Die Kostenanteile der Istkosten "
                       "sowie die Kosten für Überschreitungen addiert ergeben die rellen Produktionskosten. Mehr "
                       "Informationen zur Bewertung der Diagramme erhalten Sie in der Online-Hilfe."),
        "ts_Kosten", chart_Kosten, nullptr));
    nb_Diagramme->addWidget(seite(QStringLiteral("Das linke Diagramm zeigt die Gründe der Überschreitungen, das "
                                                 "rechte die Gründe der Unterschreitungen."),
                                  "ts_Gruende", chart_GruendeUeber, chart_GruendeUnter));
    nb_Diagramme->addWidget(seite(QStringLiteral("Das linke Diagramm zeigt die Verteilung der Überschreitungen auf die "
                                                 "Kostenstellengruppen, das rechte die der Unterschreitungen."),
                                  "ts_Gruppen", chart_GruppenUeber, chart_GruppenUnter));
    // Connected after the tabs and pages are in place; both start at index 0, so they agree
    // without a first signal.
    connect(tab_Diagramme, &QTabBar::currentChanged, nb_Diagramme, &QStackedWidget::setCurrentIndex);
    gl->addWidget(nb_Diagramme, 1);
    rechts->addWidget(diagramme);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(1, 1);
    haupt->addWidget(teiler);

    // Hides the technical key columns ZEITNR, TEILEID and GRUNDNR already for the empty grid;
    // Auswerten repeats this after filling it.
    for (int s = zwSpalten().size() - 3; s < zwSpalten().size(); ++s)
        grdZeitabweichung->setColumnHidden(s, true);
    // Sets the headings before the first run, so the empty grid already shows its columns. The
    // labels follow the order of zwSpalten, and the hidden columns get empty ones.
    grdZeitabweichung->setHorizontalHeaderLabels([] {
        QStringList t;
        for (const auto& [f, text] : zwSpalten())
            t << text;
        return t;
    }());
    connect(Auswertungsliste(), &QTableWidget::currentCellChanged, this, [this] { _Fokus_Setzen(grdZeitabweichung); });
}

TFFrameControllingZeitabweichung::~TFFrameControllingZeitabweichung() = default;

// Builds one chart page: explanation, a button row and one or two pies side by side. Links must
// not be null, as it is used unchecked; Rechts may be null for a page with a single pie. The page
// is returned without being added to the stack, which the caller does.
QWidget* TFFrameControllingZeitabweichung::seite(const QString& Text, const char* Name, TKreisdiagramm* Links,
                                                 TKreisdiagramm* Rechts)
{
    auto* s = benannt(new QWidget(nb_Diagramme), Name);
    auto* l = new QVBoxLayout(s);
    auto* erklaerung = new QLabel(Text, s);
    erklaerung->setWordWrap(true);
    l->addWidget(erklaerung);
    auto* knoepfe = new QHBoxLayout;
    auto* legende = fensterbau::knopf(s, QLatin1String(Name) + QStringLiteral("_Legende"),
                                      QStringLiteral("Legende ein- / ausblenden"));
    // Each pie is switched from its own current state, so two pies with different states would
    // swap rather than align. The null check covers pages without a right pie.
    connect(legende, &QPushButton::clicked, this, [Links, Rechts] {
        for (TKreisdiagramm* k : {Links, Rechts})
            if (k)
                k->chart()->legend()->setVisible(!k->chart()->legend()->isVisible());
    });
    auto* drucken = fensterbau::knopf(s, QLatin1String(Name) + QStringLiteral("_Drucken"),
                                      QStringLiteral("Diagramm drucken"));
    // The button sits on its own page, so that page is the current one when it is clicked, and
    // Diagramm_Zeichnen takes its pies from the current page.
    connect(drucken, &QPushButton::clicked, this, [this] { Diagramm_Vorschau(); });
    knoepfe->addWidget(legende);
    knoepfe->addWidget(drucken);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    auto* diagramme = new QHBoxLayout;
    // The pie becomes a child of the page, which is how Diagramm_Zeichnen finds it again. Links is
    // attached before Rechts, so the left pie also comes first when printed.
    Links->setParent(s);
    diagramme->addWidget(Links, 1);
    if (Rechts) {
        Rechts->setParent(s);
        diagramme->addWidget(Rechts, 1);
    }
    l->addLayout(diagramme, 1);
    return s;
}

// Derives the list from the same filter elements the constructor hands to the base class, so a new
// filter element shows up here without further change.
QList<TControllingAnsicht::Element> TFFrameControllingZeitabweichung::Elemente() const
{
    QList<Element> e;
    for (const TControllingFilterElement& g : _Zeitabweichung_Filterelemente()) {
        // Cuts the prefix off by length, without checking that it is there. With "FLT_ZEITABW_"
        // the first 12 characters go, and "FLT_ZEITABW_GRUENDE" becomes "GRUENDE".
        const QString tag = g.Tag.mid(m_praefix.size());
        e << Element{tag, g.Vorgabe, g.Vorgabe};
    }
    // The automatic date range is not taken from the filter elements and is appended by hand, with
    // "-" as both of its values.
    e << Element{QStringLiteral("ZR_DATUM_AUTO"), QStringLiteral("-"), QStringLiteral("-")};
    return e;
}

// Builds the tree of filter items on the first call and refreshes five of the pick lists on every
// call, so it can be called again when the master data has changed.
void TFFrameControllingZeitabweichung::Picklisten_Setzen(T_dataControlling& Daten)
{
    TwwDataInspector* in = Inspektor();
    // An inspector that already has items keeps them; building again would add the tree a second
    // time.
    if (in->Items().empty()) {
        TwwInspectorItem* filter = in->AddItem(QStringLiteral("FLT_KOA_GRUPPE_FILTER"), QStringLiteral("Filter"));
        TwwInspectorItem* ansicht = Neu(QStringLiteral("ANSICHT"), QStringLiteral("Ansicht"), filter);
        // This pick list is given at creation and is not among those renewed below, so it keeps
        // its first content.
        Neu(QStringLiteral("ABWEICHUNG"), QStringLiteral("Zeitabweichung"), ansicht, Daten.AbweichungsAnsichtListe);
        Neu(QStringLiteral("GRUENDE"), QStringLiteral("Abweichungsgrund"), ansicht);
        TwwInspectorItem* kost = Neu(QStringLiteral("KOSTSTN"), QStringLiteral("Kostenstellen"), filter);
        Neu(QStringLiteral("KOSTSTGRP"), QStringLiteral("Kostenstellengruppe"), kost);
        TwwInspectorItem* kst = Neu(QStringLiteral("KOSTST"), QStringLiteral("Kostenstelle"), kost);
        Neu(QStringLiteral("KOSTSTNR"), QStringLiteral("Nummer"), kst);
        TwwInspectorItem* personal = Neu(QStringLiteral("PERSONAL"), QStringLiteral("Personal"), filter);
        Neu(QStringLiteral("ABT"), QStringLiteral("Abteilung"), personal);
        Neu(QStringLiteral("MITARB"), QStringLiteral("Mitarbeiter"), personal);
        Periodenelemente_Bauen(filter, Daten, false);
    }
    // Looks the item up by prefix plus tag and uses it unchecked, so each tag passed here must
    // match one created above. The source text holds one entry per line, separated by CR LF; an
    // empty text yields a list with one empty entry.
    const auto liste = [&](const char* tag, const QString& zeilen) {
        TwwInspectorItem* i = in->GetItemByName(m_praefix + QLatin1String(tag));
        i->PickList = zeilen.split(QStringLiteral("\r\n"));
        i->PickListMapped = true;
    };
    liste("GRUENDE", Daten._PickList_Abweichungsgruende(1));
    liste("KOSTSTGRP", Daten._PickList_Kostenstellengruppen(1));
    liste("KOSTST", Daten._PickList_Kostenstellen(1));
    liste("ABT", Daten._PickList_Abteilungen());
    liste("MITARB", Daten._PickList_Personal(1));
}

// Runs the evaluation in two stages, building the query and then reading it. If either reports a
// failure the method ends early, and m_ergebnis, the grid rows and the pies keep the previous run.
void TFFrameControllingZeitabweichung::Auswerten()
{
    _Fokus_Setzen(FilterAuswahl());
    const TErgebnis<TControllingAbfrage> a = _Zeitabweichung_Abfrage(Items());
    if (!_Ergebnis_Zeigen(a, QStringLiteral("btn_Abfrage_ZWG")))
        return;
    Ueberschrift_Setzen(a->Ueberschrift);
    // Lives until the method returns, so the wait cursor covers reading as well as filling the
    // grid and the charts.
    mv::vcl::WaitCursor sanduhr;
    const TErgebnis<TControllingErgebnis> e = _Controlling_Lesen(*a);
    if (!_Ergebnis_Zeigen(e, QStringLiteral("btn_Abfrage_ZWG")))
        return;
    // Must be set before the steps below: the grid, the colouring and diagrammeFuellen all read
    // m_ergebnis, and zelleOeffnen uses it afterwards.
    m_ergebnis = *e;
    Ergebnis_Zeigen(grdZeitabweichung, m_ergebnis, zwSpalten());
    for (int s = zwSpalten().size() - 3; s < zwSpalten().size(); ++s)
        grdZeitabweichung->setColumnHidden(s, true);
    // the deviation cells: over-runs red, under-runs green
    const qsizetype minuten = m_ergebnis.Felder.indexOf(QStringLiteral("ABW_ANTEIL_MINUTEN"));
    // The value is read by its position in the result's fields, while the cell is addressed by its
    // position in zwSpalten; the two need not be equal. A result without the field gives -1 and
    // skips the loop. Grid row z must show result row z and already have an item in this column. A
    // deviation of exactly 0 keeps the normal colours.
    for (int z = 0; minuten >= 0 && z < m_ergebnis.size(); ++z) {
        const double m = m_ergebnis.Zeilen.at(z).at(minuten).toDouble();
        QTableWidgetItem* zelle = grdZeitabweichung->item(z, zwSpalte("ABW_ANTEIL_MINUTEN"));
        if (m > 0) {
            zelle->setBackground(QColor(255, 128, 128));
            zelle->setForeground(Qt::white);
        } else if (m < 0) {
            zelle->setBackground(QColor(128, 255, 128));
            zelle->setForeground(Qt::black);
        }
    }
    diagrammeFuellen();
    Panels_Aktualisieren();
}

// Rebuilds all six pies from m_ergebnis. They are emptied first, as slices are only added below
// and a second run would otherwise pile up on the first.
void TFFrameControllingZeitabweichung::diagrammeFuellen()
{
    for (TKreisdiagramm* k :
         {chart_Gesamt, chart_Kosten, chart_GruendeUeber, chart_GruendeUnter, chart_GruppenUeber, chart_GruppenUnter})
        k->_Leeren();
    m_summen = _Zeitabweichung_Summen(_Zeitabweichung_Zeilen(m_ergebnis));
    const TZeitabweichungSummen& s = m_summen;
    using P = TControllingPalette;
    const auto farbe = [](P p, int i) { return T_dataControlling::_Palette(p, i); };
    // Adds a slice whose label repeats its value, for example "Sollzeit: 1.250" for 1250 with no
    // decimals. Minutes are shown without decimals, costs with two.
    const auto stueck = [](TKreisdiagramm* k, double wert, const QColor& f, const QString& text, int stellen) {
        k->_Stueck_Hinzufuegen(wert, f, text + QStringLiteral(": ") + zwZahl(wert, stellen));
    };
    stueck(chart_Gesamt, s.SollIst, farbe(P::Gruen, 14), QStringLiteral("Sollzeit"), 0);
    // Under-runs come as signed sums, and a slice needs a positive size, so the absolute value is
    // drawn and also printed in the label.
    stueck(chart_Gesamt, std::abs(s.Unter), farbe(P::Gelb, 14), QStringLiteral("Unterschreitung"), 0);
    stueck(chart_Gesamt, s.Ueber, farbe(P::Rot, 12), QStringLiteral("Überschreitung"), 0);
    stueck(chart_Gesamt, s.Ist, farbe(P::Rot, 14), QStringLiteral("Istzeit"), 0);
    stueck(chart_Kosten, s.Istkosten, farbe(P::Rot, 14), QStringLiteral("Istkosten"), 2);
    stueck(chart_Kosten, s.UeberWert, farbe(P::Rot, 12), QStringLiteral("Kosten Überschreitung"), 2);
    stueck(chart_Kosten, std::abs(s.UnterWert), farbe(P::Gelb, 14), QStringLiteral("Kosten Unterschreitung"), 2);

    // a slice per reason or group: over-runs red, under-runs yellow, with
    // their share
    const auto anteile = [&](const QList<TAbweichungsAnteil>& l, TKreisdiagramm* ueber, TKreisdiagramm* unter) {
        // The totals are gathered in a first pass because each label needs the share of the whole.
        // The conditions here must match those of the second pass: a slice is then drawn only if
        // its total is above zero, so the division is never by zero.
        double summeUeber = 0, summeUnter = 0;
        for (const TAbweichungsAnteil& a : l) {
            if (a.Ueber > 0)
                summeUeber += a.Ueber;
            if (std::abs(_Runden(1, a.Unter)) > 0)
                summeUnter += std::abs(a.Unter);
        }
        // Each pie has its own shade counter, advanced before a slice is drawn, so the first slice
        // takes the shade following 12. An entry can appear in both pies, and its shades need not
        // correspond, as a counter moves only for slices that are drawn.
        int rot = 12, gelb = 12;
        for (const TAbweichungsAnteil& a : l) {
            if (a.Ueber > 0) {
                rot = T_dataControlling::_Palette_Weiter(rot);
                // The share is taken from the over-runs alone: with entries of 30 and 10 minutes
                // the labels end in "75,0 %" and "25,0 %".
                ueber->_Stueck_Hinzufuegen(a.Ueber, farbe(P::Rot, rot),
                                           QStringLiteral("%1: %2 %").arg(a.Name, zwZahl(a.Ueber * 100 / summeUeber, 1)));
            }
            // Under-runs that round to zero are left out of both the total and the pie, while the
            // slice itself uses the unrounded value.
            if (std::abs(_Runden(1, a.Unter)) > 0) {
                gelb = T_dataControlling::_Palette_Weiter(gelb);
                unter->_Stueck_Hinzufuegen(
                    std::abs(a.Unter), farbe(P::Gelb, gelb),
                    QStringLiteral("%1: %2 %").arg(a.Name, zwZahl(std::abs(a.Unter) * 100 / summeUnter, 1)));
            }
        }
    };
    anteile(s.Gruende, chart_GruendeUeber, chart_GruendeUnter);
    anteile(s.Gruppen, chart_GruppenUeber, chart_GruppenUnter);
}

// Opens the order or article behind a grid cell. The grid row serves as index into m_ergebnis, so
// the grid must keep the order of the result; rows outside it, including -1 for no selection, are
// ignored.
void TFFrameControllingZeitabweichung::zelleOeffnen(int Zeile, int Spalte)
{
    if (Zeile < 0 || Zeile >= m_ergebnis.size())
        return;
    const QVariantMap z = m_ergebnis.Zeile(Zeile);
    // An empty or non-numeric order number converts to 0 and opens nothing; a blank article number
    // is skipped in the same way below.
    if (Spalte == zwSpalte("AUFTRAGNR") && z.value(QStringLiteral("AUFTRAGNR")).toInt() > 0)
        _Auftrag_Oeffnen(z.value(QStringLiteral("AUFTRAGNR")).toInt());
    else if (Spalte == zwSpalte("ARTIKELNR") && !z.value(QStringLiteral("ARTIKELNR")).toString().trimmed().isEmpty())
        _Artikel_Oeffnen(z.value(QStringLiteral("ARTIKELNR")).toString().trimmed(), -1, -1);
}

void TFFrameControllingZeitabweichung::Diagramm_Zeichnen(QPainter& P, const QRectF& Ziel)
{
    // the pies of the page side by side
    const QList<TKreisdiagramm*> k = nb_Diagramme->currentWidget()->findChildren<TKreisdiagramm*>();
    // Divides the target evenly among the pies: at a width of 800, two pies get 400 each, the
    // second starting 400 to the right. The lower limit of 1 avoids a division by zero on a page
    // without pies.
    const double breite = Ziel.width() / double(std::max<qsizetype>(1, k.size()));
    for (int i = 0; i < k.size(); ++i)
        _Diagrammansicht_Zeichnen(k.at(i), P, QRectF(Ziel.left() + i * breite, Ziel.top(), breite, Ziel.height()));
}
