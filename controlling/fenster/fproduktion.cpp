/*
 * Builds two evaluation windows in code, one for the production performance of the cost centres
 * and one for the costs of production scrap. In both, Filter() turns the input fields into a
 * filter record, a function in the produktion namespace gets the figures, and the result goes into
 * tables, sum labels and a bar chart, while failures go to _Ergebnis_Zeigen. The constructors
 * create and wire the widgets, and FormCreate then fills in the start values. The performance
 * window works under the user's number: Starten() runs the evaluation, the list page reads the
 * user's rows each time it is shown, and the close button deletes them. The helpers at the top tie
 * table columns to result keys by position, and radio buttons to numbers by their place in the
 * list.
 */
#include "controlling/fenster/fproduktion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/diagramme/diagrammdruck.h"
#include "components/diagramme/saeulendiagramm.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/satzoeffnen.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Formats with German separators whatever the system locale is: 1234.5 gives "1.234,50", and
// 1234.6 with stellen = 0 gives "1.235". No currency sign is added, because quantities pass
// through here too; callers append the unit themselves.
QString euro(double d, int stellen = 2)
{
    return QLocale(QLocale::German).toString(d, 'f', stellen);
}

// The number of titles fixes the number of columns, so the key list later given to zeilenZeigen
// must have the same length and order. Cells are read-only and whole rows get selected, which
// suits the header clicks that work on the current row.
QTableWidget* liste(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = benannt(new QTableWidget(0, int(titel.size()), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    return t;
}

// Replaces the table's content; column s shows the value stored under spalten[s]. Doubles get
// German formatting, while integers go through plain toString(). The header links depend on that:
// an order number 12345 held as an integer appears as "12345" and converts back, whereas
// "12.345,00" would become 0 in toInt().
void zeilenZeigen(QTableWidget* t, const QList<QVariantMap>& zeilen, const QStringList& spalten)
{
    // Dropping the old rows first means that an empty result leaves an empty table and not the
    // rows of the previous run.
    t->setRowCount(0);
    for (const QVariantMap& z : zeilen) {
        const int r = t->rowCount();
        t->insertRow(r);
        for (int s = 0; s < spalten.size(); ++s) {
            // A key missing from the row yields an invalid variant, whose type matches none of the
            // special cases and whose text is empty, so the cell stays blank.
            const QVariant v = z.value(spalten.at(s));
            QString text;
            if (v.typeId() == QMetaType::Double)
                text = euro(v.toDouble());
            else if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().toString(QStringLiteral("dd.MM.yy hh:mm"));
            else if (v.typeId() == QMetaType::QDate)
                text = v.toDate().toString(QStringLiteral("dd.MM.yy"));
            else
                text = v.toString();
            // The table takes ownership of the item and deletes it when the row is removed.
            t->setItem(r, s, new QTableWidgetItem(text));
        }
    }
}

// Each button's id is its index in texte, so checkedId() can be used directly as a number or cast
// to an enum; reordering the texts changes their meaning. vorgabe must be a valid index, since
// button() returns null for an unknown id. Object names are built from name and index, such as
// "rg_Sortierung_2".
QButtonGroup* wahl(QWidget* eltern, QLayout* l, const char* name, const QStringList& texte, int vorgabe)
{
    auto* g = benannt(new QButtonGroup(eltern), name);
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte.at(i), eltern);
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        g->addButton(r, i);
        l->addWidget(r);
    }
    g->button(vorgabe)->setChecked(true);
    return g;
}

} // namespace

// --- production performance ---------------------------------------------------------------

TFProduktionsleistung::TFProduktionsleistung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FProduktionsleistung"));
    setCaption(QStringLiteral("Produktionsleistung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1100, 700);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Auswertung der Produktionsleistung"),
        QStringLiteral("Werten Sie hier die Produktionsleistung der Kostenstellen, basierend auf Aufträgen, aus. Die "
                       "Produktionsleistung wird nach folgender Formel berechnet: Produktionsleistung = Lagermenge x "
                       "Sollzeit x Stundensatz. Es werden die Lagerbewegungen im Zeitraum, summiert nach Teilenummer - "
                       "d.h. die Mengen, die auf einen Auftrag gebucht wurden - , ermittelt. Danach werden zu jedem Teil "
                       "im Arbeitsplan die Sollzeiten der Kostenstelle nach folgender Formel ermittelt: Sollzeit =  "
                       "Rüstzeit + (Einzelzeit x Lagermenge). Wird in den Filtereinstellungen keine Kostenstelle "
                       "ausgewählt, werden alle Kostenstellen in die Auswertung einbezogen."),
        80));
    auto* oben = new QHBoxLayout;
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "pnl_Filter");
    auto* fl = new QGridLayout(filter);
    dtp_von = fensterbau::datumsfeld(filter, "dtp_von");
    dtp_bis = fensterbau::datumsfeld(filter, "dtp_bis");
    trcb_Kostenstelle = benannt(new QComboBox(filter), "trcb_Kostenstelle");
    trcb_Kostenstelle->setMaxVisibleItems(20);
    fl->addWidget(new QLabel(QStringLiteral("Datum von"), filter), 0, 0);
    fl->addWidget(dtp_von, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("bis"), filter), 0, 2);
    fl->addWidget(dtp_bis, 0, 3);
    fl->addWidget(new QLabel(QStringLiteral("Kostenstelle"), filter), 1, 0);
    fl->addWidget(trcb_Kostenstelle, 1, 1, 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("Die Filtereinstellungen gelten sowohl für die\ngrafische als auch für die "
                                            "Detailauswertung."),
                             filter),
                  2, 0, 1, 4);
    oben->addWidget(filter);
    auto* grafik = benannt(new QGroupBox(QStringLiteral("Grafische Auswertung"), this), "pnl_Grafik");
    auto* gl = new QVBoxLayout(grafik);
    // The preset 0 has to agree with the horizontal arrangement given to the chart further down,
    // because checking a button in code does not run the click handler.
    rg_Grafiktyp = wahl(grafik, gl, "rg_Grafiktyp",
                        {QStringLiteral("Balken"), QStringLiteral("Säulen"), QStringLiteral("Pyramide")}, 0);
    oben->addWidget(grafik);
    auto* detail = benannt(new QGroupBox(QStringLiteral("Detailauswertung"), this), "pnl_Detail");
    auto* dl = new QVBoxLayout(detail);
    dl->addWidget(new QLabel(QStringLiteral("Sortierung nach"), detail));
    // Detail() casts the checked id straight to TProdLeistSortierung, so the order of these four
    // texts must follow the values of that enum. The preset 3 sorts by article or part number.
    rg_Sortierung = wahl(detail, dl, "rg_Sortierung",
                         {QStringLiteral("Kostenstelle"), QStringLiteral("Buchungsdatum"),
                          QStringLiteral("Auftrag / Fertigungsauftrag"), QStringLiteral("Artikelnummer / Teilenummer")},
                         3);
    oben->addWidget(detail);
    haupt->addLayout(oben);
    // The chart does not exist yet at this point. That is fine because the lambda reads the member
    // when the user clicks, by which time the constructor has finished. Id 0 lays the bars
    // horizontally; ids 1 and 2 both give upright columns side by side.
    connect(rg_Grafiktyp, &QButtonGroup::idClicked, this, [this](int id) {
        chrt_prodleist->Anordnung_Setzen(id == 0 ? TSaeulendiagramm::Anordnung::Waagerecht
                                                 : TSaeulendiagramm::Anordnung::Nebeneinander);
    });

    aopgr_ProdLeistung = benannt(new QTabWidget(this), "aopgr_ProdLeistung");
    chrt_prodleist = benannt(new TSaeulendiagramm(aopgr_ProdLeistung), "chrt_prodleist");
    chrt_prodleist->Reihen_Setzen({QStringLiteral("Produktionsleistung")}, QColor(Qt::red));
    chrt_prodleist->Anordnung_Setzen(TSaeulendiagramm::Anordnung::Waagerecht);
    chrt_prodleist->Punkte_Pro_Seite_Setzen(12);
    aopgr_ProdLeistung->addTab(chrt_prodleist, QStringLiteral("Grafik"));
    // The titles stand in the order of the keys KOST_NR, KOST_BEZ and PROD_LEIST used when the
    // page is filled.
    grd_Liste = liste(aopgr_ProdLeistung, "grd_Liste",
                      {QStringLiteral("Kostenstellen-\nnummer"), QStringLiteral("Kostenstelle"),
                       QStringLiteral("Produktionsleistung")});
    aopgr_ProdLeistung->addTab(grd_Liste, QStringLiteral("Liste"));
    auto* detailSeite = benannt(new QWidget(aopgr_ProdLeistung), "ts_Detail");
    auto* dsl = new QVBoxLayout(detailSeite);
    grd_Detail = liste(detailSeite, "grd_Detail",
                       {QStringLiteral("Kostenstellen-\nnummer *"), QStringLiteral("Bezeichnung"),
                        QStringLiteral("Buchungs-\ndatum"), QStringLiteral("Fertigungs-\nauftrags-\nnummer *"),
                        QStringLiteral("Fertigungs-\nauftrags-\nposition"), QStringLiteral("Teilenummer *"),
                        QStringLiteral("Fertigungs-\nauftrags-\nmenge"), QStringLiteral("Rüstzeit\nin Minuten"),
                        QStringLiteral("Fertigungszeit\nin Minuten"), QStringLiteral("Lager-\nmenge"),
                        QStringLiteral("Wert\nProduktions-\nleistung")});
    // A click on a column header acts as a link for the current row: it opens the record whose
    // number stands in that row under the clicked column. Sections 0, 3 and 5 respond, the ones
    // marked with an asterisk in their titles, so moving a column means changing these numbers as
    // well.
    connect(grd_Detail->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const int r = grd_Detail->currentRow();
        // currentRow() is -1 as long as no row is current, and item() is null for a cell that was
        // not filled; in both cases there is no number to open.
        if (r < 0 || !grd_Detail->item(r, s))
            return;
        const QString wert = grd_Detail->item(r, s)->text();
        if (s == 0)
            _Satzfenster_Oeffnen(QStringLiteral("TFKostenst"), wert, nullptr);
        else if (s == 3)
            _Lagerauftrag_Oeffnen(wert.toInt());
        else if (s == 5)
            _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), wert, nullptr);
    });
    dsl->addWidget(grd_Detail, 1);
    auto* summe = new QHBoxLayout;
    summe->addWidget(new QLabel(QStringLiteral("Summe Wert Produktionsleistung:"), detailSeite));
    lbl_Summe = benannt(new QLabel(QStringLiteral("---"), detailSeite), "lbl_Summe");
    summe->addWidget(lbl_Summe);
    summe->addStretch(1);
    dsl->addLayout(summe);
    aopgr_ProdLeistung->addTab(detailSeite, QStringLiteral("Detail"));
    // The list is read from the database when its page, index 1, comes up, and not when the
    // evaluation runs. Starten() goes back to page 0, so returning to the list afterwards triggers
    // a fresh read that includes the new run.
    connect(aopgr_ProdLeistung, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite != 1)
            return;
        mv::vcl::WaitCursor sanduhr;
        const auto l = produktion::Liste(Aktuelle_Benutzernummer);
        if (l)
            zeilenZeigen(grd_Liste, *l, {QStringLiteral("KOST_NR"), QStringLiteral("KOST_BEZ"), QStringLiteral("PROD_LEIST")});
        else
            _Ergebnis_Zeigen(l, QStringLiteral("TFProduktionsleistung.aopgr_ProdLeistungChange"));
    });
    haupt->addWidget(aopgr_ProdLeistung, 1);
    auto* fuss = new QHBoxLayout;
    m_knoepfe = new TKnopfzeile(this, fuss);
    btn_Starten = m_knoepfe->Knopf("btn_Starten", QStringLiteral("Starten"), [this] { Starten(); });
    btn_Detail = m_knoepfe->Knopf("btn_Detail", QStringLiteral("Detail\nstarten"), [this] { Detail(); });
    btn_Drucken = m_knoepfe->Knopf("btn_Drucken", QStringLiteral("Druckvorschau"), [this] {
        // An evaluation without points leaves nothing to draw, so the user gets a message in place
        // of an empty preview.
        if (chrt_prodleist->Punkte().isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
        _Diagramm_Drucken(chrt_prodleist, QStringLiteral("Produktionsleistung drucken"), this);
    });
    fuss->addStretch(1);
    btn_Schliessen = m_knoepfe->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] {
        // the window goes either way: rows left behind are emptied by the
        // next evaluation
        _Ergebnis_Zeigen(produktion::Prod_Leist_Loeschen(Aktuelle_Benutzernummer),
                         QStringLiteral("TFProduktionsleistung.Delete_Prod_Leist()"));
        close();
    });
    haupt->addLayout(fuss);
}

TFProduktionsleistung::~TFProduktionsleistung() = default;

// Runs once the widgets exist and fills what needs the current date or the database. If the cost
// centre tree cannot be read, the error is shown and the combo keeps its empty entry alone, so the
// window still opens.
void TFProduktionsleistung::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    const QDate heute = QDate::currentDate();
    // The period starts on the first of the current month: opened on 14 March, the field shows 1
    // March.
    dtp_von->setDate(QDate(heute.year(), heute.month(), 1));
    // The empty entry must come first. It stands for no choice and shifts the tree by one, so node
    // i of m_knoten sits at combo index i + 1, which Filter() relies on.
    trcb_Kostenstelle->addItem(QString());
    const auto baum = produktion::Kostenstellen_Baum();
    if (baum)
        baumEinfuegen(*baum, 0);
    else
        _Ergebnis_Zeigen(baum, QStringLiteral("TFProduktionsleistung.FormCreate"));
    aopgr_ProdLeistung->setCurrentIndex(0);
}

// Flattens the tree depth first, each parent directly before its children. With A (child B)
// followed by C, the combo holds "", "A", "   B", "C" and m_knoten holds A, B, C, so combo index 2
// leads to m_knoten[1], which is B. A node without children ends the recursion because its loop
// has nothing to run over.
void TFProduktionsleistung::baumEinfuegen(const QList<TKostenstellenKnoten>& Knoten, int Ebene)
{
    for (const TKostenstellenKnoten& k : Knoten) {
        // Three spaces per level imitate the tree in a flat combo, so a node on level 2 is
        // indented by six. This line and the append below must stay paired, or later entries would
        // point to the wrong node.
        trcb_Kostenstelle->addItem(QString(Ebene * 3, QLatin1Char(' ')) + k.Text);
        m_knoten << k;
        baumEinfuegen(k.Kinder, Ebene + 1);
    }
}

// F5 repeats the evaluation that belongs to the visible page: the detail run on page 2, the chart
// run on pages 0 and 1. Other keys go on to the base form.
void TFProduktionsleistung::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        // Setting the key to 0 is the VCL way of marking a key press as handled.
        args.key = 0;
        if (aopgr_ProdLeistung->currentIndex() == 2)
            Detail();
        else
            Starten();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

TProdLeistFilter TFProduktionsleistung::Filter() const
{
    TProdLeistFilter f;
    f.Von = fensterbau::datum(dtp_von);
    f.Bis = fensterbau::datum(dtp_bis);
    // Undoes the shift caused by the empty entry: combo index 0 becomes -1, and so does a combo
    // without a selection after subtracting, at -2. Both fail the range check below and leave the
    // cost centres unset.
    const int i = trcb_Kostenstelle->currentIndex() - 1;
    if (i >= 0 && i < m_knoten.size()) {
        const auto k = produktion::Kostenstellen_Von(m_knoten.at(i));
        f.Kostenstellen = k.wertOder({});
    }
    return f;
}

// Shows the chart page, clears the chart and adds one bar per cost centre while summing the values
// for the title. The evaluation gets the same user number that the list page and the close button
// use, which is what links the three.
void TFProduktionsleistung::Starten()
{
    if (aopgr_ProdLeistung->currentIndex() != 0)
        aopgr_ProdLeistung->setCurrentIndex(0);
    mv::vcl::WaitCursor sanduhr;
    // Cleared before the evaluation, so after a failure the chart is empty and the title shows a
    // total of 0 instead of the previous figures.
    chrt_prodleist->_Leeren();
    const auto r = produktion::Auswertung(Aktuelle_Benutzernummer, Filter());
    double gesamt = 0;
    if (r) {
        for (const TProdLeistung& p : *r) {
            chrt_prodleist->_Punkt_Hinzufuegen(p.KostBez, {p.Wert});
            gesamt += p.Wert;
        }
    } else {
        _Ergebnis_Zeigen(r, QStringLiteral("TFProduktionsleistung._Auswertung_Produktionsleistung()"));
    }
    // The total is rounded once, after adding up: 1200.4 and 800.3 give 2000.7 and appear as
    // "2.001 €".
    chrt_prodleist->Titel_Setzen({QStringLiteral("Produktionsleistung gesamt: ") + euro(gesamt, 0) + QStringLiteral(" €")});
}

// Reads the single bookings with the current filter and sort order. Unlike Starten() it passes no
// user number and fills its table straight from the returned rows.
void TFProduktionsleistung::Detail()
{
    aopgr_ProdLeistung->setCurrentIndex(2);
    mv::vcl::WaitCursor sanduhr;
    const auto r = produktion::Detail(Filter(), static_cast<TProdLeistSortierung>(rg_Sortierung->checkedId()));
    // Reset before the result is checked, so Detailsumme() returns 0 after a failed run.
    m_detailsumme = 0;
    if (!r) {
        _Ergebnis_Zeigen(r, QStringLiteral("TFProduktionsleistung._Auswertung_Detail_FA()"));
        return;
    }
    // Eleven keys for the eleven titles of the table. The header links expect AUFTRAGNR at index 3
    // and TEILENR at index 5.
    zeilenZeigen(grd_Detail, *r,
                 {QStringLiteral("KOSTST"), QStringLiteral("KOSTBEZ"), QStringLiteral("BUCHUNGSDATUM"),
                  QStringLiteral("AUFTRAGNR"), QStringLiteral("POS"), QStringLiteral("TEILENR"), QStringLiteral("FAMENGE"),
                  QStringLiteral("RZEIT"), QStringLiteral("FZEIT"), QStringLiteral("LAGERMENGE"), QStringLiteral("WERT")});
    // Adds the raw values and not the rounded cell texts. Three rows of 0.334 each show "0,33",
    // yet the sum is 1.002 and shows "1,00", so adding the column by hand may differ by a few
    // cents.
    for (const QVariantMap& z : *r)
        m_detailsumme += z.value(QStringLiteral("WERT")).toDouble();
    lbl_Summe->setText(euro(m_detailsumme) + QStringLiteral(" €"));
}

// --- scrap costs ----------------------------------------------------------------------------

TFAusschussKostenAnalyse::TFAusschussKostenAnalyse(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAusschussKostenAnalyse"));
    setCaption(QStringLiteral("Kostenanalyse Produktionsausschuss"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1100, 700);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(this, QStringLiteral("Kostenanalyse Produktionsausschuss"),
                                      QStringLiteral("Ermitteln Sie hier die Kosten des Produktionsausschusses."), 50));
    auto* oben = new QHBoxLayout;
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "pnl_Filter");
    auto* fl = new QGridLayout(filter);
    dtp_DatumVon = fensterbau::datumsfeld(filter, "dtp_DatumVon");
    dtp_DatumBis = fensterbau::datumsfeld(filter, "dtp_DatumBis");
    edt_ArtikelNr = benannt(new QLineEdit(filter), "edt_ArtikelNr");
    edt_ArtikelNr->setPlaceholderText(QStringLiteral("<Artikelnummer>"));
    edt_KostenStNr = benannt(new QLineEdit(filter), "edt_KostenStNr");
    edt_KostenStNr->setPlaceholderText(QStringLiteral("<Sollkostenstelle>"));
    // Nine digits at most keep the number within int, so the conversion in Filter() cannot
    // overflow. An empty field remains possible and converts to 0.
    edt_KostenStNr->setValidator(new QIntValidator(0, 999999999, edt_KostenStNr));
    auto* artikelWahl = fensterbau::knopf(filter, QStringLiteral("btn_Artikel"), QStringLiteral("..."));
    connect(artikelWahl, &QPushButton::clicked, this, [this] {
        QString nr;
        // The field changes only when the selection reports success and returns a number;
        // otherwise a number typed before stays.
        if (_Artikelliste_Auswahl(nr) && !nr.isEmpty())
            edt_ArtikelNr->setText(nr);
    });
    fl->addWidget(new QLabel(QStringLiteral("Erfassungs-\nzeitraum von"), filter), 0, 0);
    fl->addWidget(dtp_DatumVon, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("bis"), filter), 0, 2);
    fl->addWidget(dtp_DatumBis, 0, 3);
    fl->addWidget(new QLabel(QStringLiteral("Artikelnummer %"), filter), 1, 0);
    fl->addWidget(edt_ArtikelNr, 1, 1, 1, 2);
    fl->addWidget(artikelWahl, 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("Sollkostenstelle"), filter), 2, 0);
    fl->addWidget(edt_KostenStNr, 2, 1, 1, 2);
    oben->addWidget(filter);
    auto* art = benannt(new QGroupBox(QStringLiteral("Artikeltyp"), this), "pnl_Artikeltyp");
    auto* al = new QVBoxLayout(art);
    rb_Einzelteil = benannt(new QRadioButton(QStringLiteral("Einzelteil"), art), "rb_Einzelteil");
    rb_Baugruppe = benannt(new QRadioButton(QStringLiteral("Baugruppe"), art), "rb_Baugruppe");
    // The choice is visible but locked; Aktualisieren() still handles the case in which it is
    // checked by other code.
    rb_Baugruppe->setEnabled(false);
    al->addWidget(rb_Einzelteil);
    al->addWidget(rb_Baugruppe);
    oben->addWidget(art);
    auto* sort = benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "pnl_Sortierung");
    auto* sl = new QVBoxLayout(sort);
    // The checked id goes into the filter as a plain number, so the order of these six texts is
    // part of what the query receives.
    rg_Sortierung = wahl(sort, sl, "rg_Sortierung",
                         {QStringLiteral("Artikelnummer"), QStringLiteral("Auftragsnummer / -position"),
                          QStringLiteral("Erfassungsdatum Zeitsatz"), QStringLiteral("Sollkostenstelle"),
                          QStringLiteral("Ausschussmenge"), QStringLiteral("Ausschusskosten")},
                         0);
    rb_Aufsteigend = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sort), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), sort), "rb_Absteigend");
    // The direction buttons share a box with the sort keys. Their own group keeps the two choices
    // apart, so picking a direction leaves the sort key as it is.
    auto* richtung = new QButtonGroup(sort);
    richtung->addButton(rb_Aufsteigend);
    richtung->addButton(rb_Absteigend);
    sl->addWidget(rb_Aufsteigend);
    sl->addWidget(rb_Absteigend);
    oben->addWidget(sort);
    auto* statistik = benannt(new QGroupBox(QStringLiteral("Statistik"), this), "pnl_Statistik");
    auto* stl = new QGridLayout(statistik);
    lbl_SummeMenge = benannt(new QLabel(QStringLiteral("0"), statistik), "lbl_SummeMenge");
    lbl_SummeKosten = benannt(new QLabel(QStringLiteral("0"), statistik), "lbl_SummeKosten");
    lbl_Anzahl = benannt(new QLabel(QStringLiteral("0"), statistik), "lbl_Anzahl");
    stl->addWidget(new QLabel(QStringLiteral("Summe\nAusschussmenge"), statistik), 0, 0);
    stl->addWidget(lbl_SummeMenge, 0, 1);
    stl->addWidget(new QLabel(QStringLiteral("Summe\nAusschusskosten"), statistik), 1, 0);
    stl->addWidget(lbl_SummeKosten, 1, 1);
    stl->addWidget(new QLabel(QStringLiteral("Anzahl Zeitsätze\nmit Ausschuss"), statistik), 2, 0);
    stl->addWidget(lbl_Anzahl, 2, 1);
    oben->addWidget(statistik);
    haupt->addLayout(oben);

    pc_Seiten = benannt(new QTabWidget(this), "pc_Seiten");
    grd_Ausschuss = liste(pc_Seiten, "grd_Ausschuss",
                          {QStringLiteral("Artikelnummer *"), QStringLiteral("Arbeitsgang-\nnummer"),
                           QStringLiteral("Auftrags-\nnummer *"), QStringLiteral("Auftrags-\nposition"),
                           QStringLiteral("Erfassungsdatum\ndes Zeitsatzes"), QStringLiteral("Sollkosten-\nstelle *"),
                           QStringLiteral("Ausschuss-\nmenge"), QStringLiteral("Ausschuss-\nkosten")});
    // Header links as in the performance window, here on section 0 (article), 2 (order) and 5
    // (cost centre). They use the text of the current row's cell.
    connect(grd_Ausschuss->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const int r = grd_Ausschuss->currentRow();
        if (r < 0 || !grd_Ausschuss->item(r, s))
            return;
        const QString wert = grd_Ausschuss->item(r, s)->text();
        if (s == 0)
            _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), wert, nullptr);
        else if (s == 2)
            _Lagerauftrag_Oeffnen(wert.toInt());
        else if (s == 5)
            _Satzfenster_Oeffnen(QStringLiteral("TFKostenst"), wert, nullptr);
    });
    pc_Seiten->addTab(grd_Ausschuss, QStringLiteral("Liste"));
    chrt_Ausschuss = benannt(new TSaeulendiagramm(pc_Seiten), "chrt_Ausschuss");
    // Two series, quantity first and costs second; each point added later must bring its values in
    // that order.
    chrt_Ausschuss->Reihen_Setzen({QStringLiteral("AusschussMenge"), QStringLiteral("AusschussKosten")}, QColor(Qt::red));
    chrt_Ausschuss->Aktive_Reihe_Setzen(-1);
    chrt_Ausschuss->Punkte_Pro_Seite_Setzen(12);
    pc_Seiten->addTab(chrt_Ausschuss, QStringLiteral("Diagramm"));
    haupt->addWidget(pc_Seiten, 1);
    auto* fuss = new QHBoxLayout;
    m_knoepfe = new TKnopfzeile(this, fuss);
    btn_Aktualisieren = m_knoepfe->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { Aktualisieren(); });
    m_knoepfe->Knopf("btn_FilterZuruecksetzen", QStringLiteral("Filter zurücksetzen"), [this] { Filter_Zuruecksetzen(); });
    auto* drucken = m_knoepfe->Knopf("btn_Drucken", QStringLiteral("Druckvorschau"), [this] {
        if (chrt_Ausschuss->Punkte().isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Drucken vorhanden."), mv::vcl::MsgType::Information,
                                mv::vcl::mbOK);
            return;
        }
        _Diagramm_Drucken(chrt_Ausschuss, QStringLiteral("Kostenanalyse Produktionsausschuss drucken"), this);
    });
    // Printing concerns the chart, so the button is available on page 1 alone. The connection is
    // made after the pages were added and therefore misses the signal of the first page;
    // FormCreate sets the button's first state for that reason.
    connect(pc_Seiten, &QTabWidget::currentChanged, this,
            [this, drucken](int seite) { m_knoepfe->Freigeben(drucken, seite == 1); });
    fuss->addStretch(1);
    btn_Schliessen = m_knoepfe->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });
    haupt->addLayout(fuss);
}

TFAusschussKostenAnalyse::~TFAusschussKostenAnalyse() = default;

void TFAusschussKostenAnalyse::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    Filter_Zuruecksetzen();
    pc_Seiten->setCurrentIndex(0);
    // The first page is already current, so setting index 0 above sends no signal and the button
    // has to be switched off here. The constructor keeps no member for it, hence the search by
    // object name.
    if (QPushButton* d = findChild<QPushButton*>(QStringLiteral("btn_Drucken")))
        m_knoepfe->Freigeben(d, false);
}

// Sets the start values of the filter and is used both when the window opens and by its button. It
// runs no evaluation, so figures already on screen stay until the next Aktualisieren().
void TFAusschussKostenAnalyse::Filter_Zuruecksetzen()
{
    const QDate heute = QDate::currentDate();
    // Goes to the first of the month and then one month back, across the turn of the year too: 10
    // January 2025 gives 1 December 2024.
    dtp_DatumVon->setDate(QDate(heute.year(), heute.month(), 1).addMonths(-1));
    dtp_DatumBis->setDate(heute);
    edt_ArtikelNr->clear();
    edt_KostenStNr->clear();
    rb_Einzelteil->setChecked(true);
    rg_Sortierung->button(0)->setChecked(true);
    rb_Aufsteigend->setChecked(true);
}

// Collects the input without checking it. An empty cost centre field becomes 0, and the sort key
// travels as the button id.
TAusschussFilter TFAusschussKostenAnalyse::Filter() const
{
    TAusschussFilter f;
    f.Von = fensterbau::datum(dtp_DatumVon);
    f.Bis = fensterbau::datum(dtp_DatumBis);
    f.ArtikelNr = edt_ArtikelNr->text().trimmed();
    f.SollKostenSt = edt_KostenStNr->text().trimmed().toInt();
    f.Sortierung = rg_Sortierung->checkedId();
    f.Absteigend = rb_Absteigend->isChecked();
    return f;
}

// Runs the evaluation for single parts and spreads one result over the table, the statistics
// labels and the monthly chart. The result is kept in m_ergebnis so that Ergebnis() can hand it
// out.
void TFAusschussKostenAnalyse::Aktualisieren()
{
    // Chart and stored result are emptied before the first possible exit, so a refused or failed
    // run leaves Ergebnis() empty.
    chrt_Ausschuss->_Leeren();
    m_ergebnis = {};
    if (rb_Baugruppe->isChecked()) {
        mv::vcl::messageDlg(QStringLiteral("Die Ausschusskostenanalyse für Baugruppen ist derzeit nicht verfügbar."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        pc_Seiten->setCurrentIndex(0);
        return;
    }
    mv::vcl::WaitCursor sanduhr;
    const TErgebnis<TAusschussErgebnis> r = produktion::Ausschuss(Filter());
    if (!r) {
        _Ergebnis_Zeigen(r, QStringLiteral("TFAusschussKostenAnalyse._Ausschusskostenanaylse_Starten_Einzelteil()"));
        return;
    }
    m_ergebnis = *r;
    // Eight keys in the order of the eight titles. The links in the header depend on the article
    // at 0, the order at 2 and the cost centre at 5.
    zeilenZeigen(grd_Ausschuss, m_ergebnis.Zeilen,
                 {QStringLiteral("OCARTIKELNR"), QStringLiteral("OIKOSTRESNR"), QStringLiteral("OIAUFTRAGNR"),
                  QStringLiteral("OIAUFTRAGPOS"), QStringLiteral("ODERFASSUNGDATUM"), QStringLiteral("OISOLLKOSTENSTNR"),
                  QStringLiteral("ODAUSSCHUSSMENGE"), QStringLiteral("ODAUSSCHUSSKOSTEN")});
    lbl_Anzahl->setText(QString::number(m_ergebnis.Zeilen.size()));
    // Both sums come ready from the result and are not added up from the rows here; the number of
    // rows is the count of time records.
    lbl_SummeMenge->setText(euro(m_ergebnis.Menge));
    lbl_SummeKosten->setText(euro(m_ergebnis.Kosten));
    for (const TAusschussMonat& m : std::as_const(m_ergebnis.Monate))
        chrt_Ausschuss->_Punkt_Hinzufuegen(m.Beschriftung(), {m.Menge, m.Kosten});
    // The titles reuse the label texts, so chart and statistics show identical figures. The labels
    // must therefore be set first.
    chrt_Ausschuss->Titel_Setzen({QStringLiteral("Auswertung Kostenanalyse Produktionsausschuss"),
                                  QStringLiteral("Ausschussmenge gesamt: ") + lbl_SummeMenge->text() + QStringLiteral(" Stück"),
                                  QStringLiteral("Ausschusskosten gesamt: ") + lbl_SummeKosten->text() + QStringLiteral(" €")});
    // Ends on the list. If the chart was open, this page change also switches the print button off
    // through the connected signal.
    pc_Seiten->setCurrentIndex(0);
}
