// The stock overview frame and its pages.
#include "stock/uebersicht/flageruebersicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QAction>
#include <QMenu>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QCoreApplication>
#include <algorithm>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <utility>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/ergebnisanzeige.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/auswertung.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/uebersicht/gesamtbestandsseite.h"
#include "stock/uebersicht/lagerbestandsabfrage.h"
#include "stock/uebersicht/lagerbewegungsabfrage.h"
#include "stock/uebersicht/listendruck.h"
#include "stock/uebersicht/seitenhilfen.h"
#include "stock/uebersicht/uebersichtsraster.h"
#include "stock/uebersicht/zaehllistenexport.h"
#include "partners/daten/kundenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using lageruebersicht::exportdaten;
using lageruebersicht::summe;
using lageruebersicht::vergleichsfeld;
using lageruebersicht::zellwert;
using lageruebersicht::zelltext;

namespace {

// Shown in place of a sum that does not belong to the current list. The loaders put it back before
// they fetch, so an old total never stands beside new rows.
const QString kNochNichtBerechnet = QStringLiteral("(noch nicht berechnet)");

void hinweis(const QString& text) { mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK); }

} // namespace

// --- sort list ---------------------------------------------------------------------------

TSortListe::TSortListe(const QList<TSortEintrag>& Eintraege, bool Absteigend, QWidget* eltern) : QWidget(eltern)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    lvw_Sortierung = benannt(new QListWidget(this), "lvw_Sortierung");
    // List order is sort priority: the entry at the top is meant to sort first. Each item shows
    // the title and keeps its SQL expression hidden under UserRole, from where Eintraege reads it
    // back.
    for (const TSortEintrag& e : Eintraege) {
        auto* item = new QListWidgetItem(e.Titel, lvw_Sortierung);
        item->setData(Qt::UserRole, e.Ausdruck);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.Aktiv ? Qt::Checked : Qt::Unchecked);
    }
    v->addWidget(lvw_Sortierung);
    auto* knoepfe = new QHBoxLayout;
    auto* hoch = fensterbau::knopf(this, QStringLiteral("btn_SortHoch"), QStringLiteral("▲"));
    auto* runter = fensterbau::knopf(this, QStringLiteral("btn_SortRunter"), QStringLiteral("▼"));
    // The two radio buttons share a parent, so Qt lets one be checked at a time and Absteigend
    // needs to look at just one of them. The direction applies to the list as a whole.
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), this), "rbn_SortAsc");
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), this), "rbn_SortDesc");
    (Absteigend ? rbn_SortDesc : rbn_SortAsc)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{hoch, runter, rbn_SortAsc, rbn_SortDesc})
        knoepfe->addWidget(w);
    v->addLayout(knoepfe);
    // Moves the selected entry by one place, -1 for up and 1 for down. With no selection, or at
    // either end of the list, nothing happens.
    auto schieben = [this](int richtung) {
        const int r = lvw_Sortierung->currentRow();
        const int z = r + richtung;
        if (r < 0 || z < 0 || z >= lvw_Sortierung->count())
            return;
        // Taking the item out first makes the target index right in both directions. With A, B, C
        // and row 0 moved down, taking A leaves B, C, and inserting at 1 gives B, A, C.
        QListWidgetItem* item = lvw_Sortierung->takeItem(r);
        lvw_Sortierung->insertItem(z, item);
        // Keeps the moved entry selected, so that repeated clicks carry it further.
        lvw_Sortierung->setCurrentRow(z);
    };
    connect(hoch, &QPushButton::clicked, this, [schieben] { schieben(-1); });
    connect(runter, &QPushButton::clicked, this, [schieben] { schieben(1); });
}

// Returns the entries in the order the user arranged, unchecked ones included with Aktiv false.
// Whoever builds the statement has to skip those.
QList<TSortEintrag> TSortListe::Eintraege() const
{
    QList<TSortEintrag> l;
    for (int i = 0; i < lvw_Sortierung->count(); ++i) {
        const QListWidgetItem* item = lvw_Sortierung->item(i);
        l.append({item->text(), item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked});
    }
    return l;
}

bool TSortListe::Absteigend() const { return rbn_SortDesc->isChecked(); }

// --- movement page -------------------------------------------------------------------------

TLagerUeb_LagerBew::TLagerUeb_LagerBew(const QString& art, QWidget* eltern) : QWidget(eltern), TeileArt(art)
{
    // One class serves both kinds of part. "M" is material and any other value is treated as
    // article; the kind decides widget names, captions and which controls exist.
    const bool material = TeileArt == QLatin1String("M");
    setObjectName(material ? QStringLiteral("TFLagerUeb_LagerBew_Material") : QStringLiteral("TFLagerUeb_LagerBew_Artikel"));
    // a booking of this kind of part, from this or another window, shows in
    // a loaded list at once (not while each statement is shown first)
    aenderung::abonnieren<aenderung::Lagerbuchung>(this, [this](const aenderung::Lagerbuchung& b, const TAenderung&) {
        // Geladen is tested first for a reason: it becomes true only after a successful load, so a
        // page the user has not loaded runs no query, and mi_SqlAnzeige, created further down,
        // exists by then.
        if (Geladen && b.TeileArt == TeileArt && !mi_SqlAnzeige->isChecked())
            _Aktualisieren();
    });
    auto* h = new QHBoxLayout(this);
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "gb_Filter");
    auto* f = new QFormLayout(filter);
    QWidget* nummer = lageruebersicht::_Teilenummer_Zeile(
        filter, "edLbTeileNr", material ? "btn_MaterialListe" : "btn_ArtikelListe", material, &edLbTeileNr, &btn_F8);
    tcBewGruppe = benannt(new QComboBox(filter), material ? "tcBewMaterialGruppe" : "tcBewWarengruppe");
    tcBewGruppe->setMaxVisibleItems(30);
    // The empty first entry means no restriction. The reset methods rely on it being at index 0,
    // so nothing may be inserted before it.
    tcBewGruppe->addItem(QString());
    tcLagerort_Bew = benannt(new QComboBox(filter), "tcLagerort_Bew");
    tcLagerort_Bew->setMaxVisibleItems(20);
    tcLagerort_Bew->addItem(QString());
    chbx_TeileNrLike = benannt(new QCheckBox(QStringLiteral("Ähnlichkeitssuche"), filter), "chbx_TeileNrLike");
    edt_Bez = benannt(new QLineEdit(filter), material ? "edt_MatBez" : "edt_ArtBez");
    VonDatum = fensterbau::datumsfeld(filter, "VonDatum");
    BisDatum = fensterbau::datumsfeld(filter, "BisDatum");
    lcBuchungsgrund = benannt(new QComboBox(filter), "lcBuchungsgrund");
    cbMenge = vergleichsfeld(filter, "cbMenge", {QString(), QStringLiteral("> 0"), QStringLiteral("< 0")});
    edAuftragNr = benannt(new QLineEdit(filter), "edAuftragNr");
    edAuftragPos = benannt(new QLineEdit(filter), "edAuftragPos");
    dbc_ChargenNr = benannt(new QLineEdit(filter), "dbc_ChargenNr");
    using lageruebersicht::_Loeschknopf_Anfuegen;
    f->addRow(material ? QStringLiteral("Materialnummer") : QStringLiteral("Artikelnummer"),
              _Loeschknopf_Anfuegen(nummer, "btn_FilterTeileNrLoeschen", QStringLiteral("Filter Teilenummer zurücksetzen"),
                                    &btn_FilterTeileNrLoeschen));
    f->addRow(QString(), chbx_TeileNrLike);
    f->addRow(material ? QStringLiteral("Materialbezeichnung%") : QStringLiteral("Artikelbezeichnung%"),
              _Loeschknopf_Anfuegen(edt_Bez, "btn_ArtBezLoeschen", QStringLiteral("Filter Teilenummer zurücksetzen"),
                                    &btn_ArtBezLoeschen));
    f->addRow(material ? QStringLiteral("Materialgruppe") : QStringLiteral("Warengruppe"),
              _Loeschknopf_Anfuegen(tcBewGruppe, "btn_FilterWarengruppeLoeschen",
                                    QStringLiteral("Filter Warengruppe  zurücksetzen"), &btn_FilterWarengruppeLoeschen));
    btn_BuchungDatum_Zeitraum =
        fensterbau::knopf(filter, QStringLiteral("btn_BuchungDatum_Zeitraum"), QStringLiteral("..."));
    btn_BuchungDatum_Zeitraum->setToolTip(
        QStringLiteral("Zeitbereich: Heute - Weitere vordefinierte Zeitbereiche über Kontextmenü"));
    btn_BuchungDatum_Zeitraum->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The codes go unchanged to _Zeitraum_Setzen and on to _Auswertungszeitraum, so they must
    // match what that function understands. Code 0 is handled here in the page and clears both
    // dates.
    for (const auto& [text, code] : std::initializer_list<std::pair<const char*, int>>{
             {"Heute", 1}, {"Gestern", 2}, {"Vorgestern", 3}, {"Diese Woche", 6}, {"Letzte Woche", 7},
             {"Vorletzte Woche", 8}, {"Diesen Monat", 11}, {"Letzten Monat", 12}, {"Vorletzten Monat", 13},
             {"Zurücksetzen", 0}}) {
        auto* a = new QAction(QString::fromUtf8(text), btn_BuchungDatum_Zeitraum);
        a->setData(code);
        btn_BuchungDatum_Zeitraum->addAction(a);
        // The lambda runs long after the loop, so it needs its own copy. A name from a structured
        // binding cannot be captured directly in C++17.
        const int c = code;
        connect(a, &QAction::triggered, this, [this, c] { _Zeitraum_Setzen(c); });
    }
    // A plain click means today, the same as the menu entry with code 1; the other periods are
    // reached through the context menu.
    connect(btn_BuchungDatum_Zeitraum, &QPushButton::clicked, this, [this] { _Zeitraum_Setzen(1); });
    auto* von = new QWidget(filter);
    auto* vonZeile = new QHBoxLayout(von);
    vonZeile->setContentsMargins(0, 0, 0, 0);
    vonZeile->addWidget(VonDatum, 1);
    vonZeile->addWidget(btn_BuchungDatum_Zeitraum);
    f->addRow(QStringLiteral("Buchungsdatum von"),
              _Loeschknopf_Anfuegen(von, "btn_FilterBuchungsdatumLoeschen", QStringLiteral("Filter Buchungszeitraum zurücksetzen"),
                                    &btn_FilterBuchungsdatumLoeschen));
    f->addRow(QStringLiteral("bis"), BisDatum);
    f->addRow(QStringLiteral("Buchungsgrund"),
              _Loeschknopf_Anfuegen(lcBuchungsgrund, "btn_FilterBuchungsgrundLoeschen",
                                    QStringLiteral("Filter Buchungsgrund zurücksetzen"), &btn_FilterBuchungsgrundLoeschen));
    f->addRow(QStringLiteral("Lagerort"), _Loeschknopf_Anfuegen(tcLagerort_Bew, "btn_LagerortLoeschen",
                                                                QStringLiteral("Filter Lagerort zurücksetzen"), &btn_LagerortLoeschen));
    f->addRow(QStringLiteral("Menge"), _Loeschknopf_Anfuegen(cbMenge, "btn_FilterMengeLoeschen",
                                                             QStringLiteral("Filter Menge zurücksetzen"), &btn_FilterMengeLoeschen));
    f->addRow(QStringLiteral("Auftragsnummer"),
              _Loeschknopf_Anfuegen(edAuftragNr, "btn_FilterAuftragLoeschen", QStringLiteral("Filter Auftrag zurücksetzen"),
                                    &btn_FilterAuftragLoeschen));
    f->addRow(QStringLiteral("Auftragsposition"), edAuftragPos);
    {
        // _Chargen_Zeile builds the whole row and hands its parts back in charge; they are copied
        // to the members below. The lambda is passed instead of a value so that the state of the
        // similarity box is read when it is needed, not now.
        lageruebersicht::TChargenZeile charge;
        f->addRow(QStringLiteral("Chargennummer"),
                  lageruebersicht::_Chargen_Zeile(filter, dbc_ChargenNr, edLbTeileNr, material,
                                                  QStringLiteral("Bitte geben Sie eine Teilenummer an."),
                                                  [this] { return chbx_TeileNrLike->isChecked(); }, charge));
        btn_GetChargenTeileNr = charge.ZumTeil;
        btn_GetChargenAlle = charge.Alle;
        btn_FilterChargenNrLoeschen = charge.Loeschen;
        Chargen = charge.Auswahl;
    }
    // The consignment box exists for materials only. Code that uses cbx_Konsignationslager
    // therefore has to test the pointer first, as the reset and the loader do.
    if (material) {
        cbx_Konsignationslager = benannt(new QCheckBox(QStringLiteral("Konsignationslager"), filter), "cbx_Konsignationslager");
        f->addRow(QString(), cbx_Konsignationslager);
    }
    // Movements start in descending order, unlike the stock-level page, which starts ascending.
    Sortierung = new TSortListe(_Lagerbewegungen_Sortierung(TeileArt), true, filter);
    f->addRow(QStringLiteral("Sortierung"), Sortierung);
    btn_Aktualisieren = fensterbau::knopf(filter, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Lagerbewegungen aktualisieren"));
    btn_FilterLoeschen =
        fensterbau::knopf(filter, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Zurücksetzen"));
    btn_FilterLoeschen->setToolTip(QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { _Filter_Zuruecksetzen(); });
    // Links each small clear button to the one filter it resets. The buttons are created by the
    // _Loeschknopf_Anfuegen and _Chargen_Zeile calls above, so this loop must stay after them.
    for (const auto& [knopf, code] : std::initializer_list<std::pair<QToolButton*, Filter>>{
             {btn_FilterBuchungsdatumLoeschen, Filter::Buchungszeitraum}, {btn_FilterBuchungsgrundLoeschen, Filter::Buchungsgrund},
             {btn_FilterTeileNrLoeschen, Filter::TeileNr}, {btn_ArtBezLoeschen, Filter::Bezeichnung},
             {btn_FilterMengeLoeschen, Filter::Menge}, {btn_FilterAuftragLoeschen, Filter::Auftrag},
             {btn_FilterWarengruppeLoeschen, Filter::Gruppe}, {btn_LagerortLoeschen, Filter::Lagerort},
             {btn_FilterChargenNrLoeschen, Filter::Charge}}) {
        const Filter c = code;
        connect(knopf, &QToolButton::clicked, this, [this, c] { _Filter_Zuruecksetzen(c); });
    }
    lageruebersicht::_Filterspalte(h, filter, {btn_Aktualisieren, btn_FilterLoeschen});
    auto* liste = new QVBoxLayout;
    ip_LagerBew = benannt(new QLabel(QStringLiteral("Lagerbewegungen"), this), "ip_LagerBew");
    liste->addWidget(ip_LagerBew);
    // The field names are more than captions: summing, printing and the click on the number column
    // look cells up by them. KONSIGNATIONSLAGER has to remain last, because the next statement
    // hides the last column for articles.
    grdLagerbewegung = lageruebersicht::raster(
        this, material ? "grdLagerbewegungMaterial" : "grdLagerbewegungArtikel",
        {{"TEILENR", "Nummer *", -1, material ? "Material" : "Artikel"},
         {material ? "MATBEZEICH" : "ARTIKELBEZ", "Bezeichnung", -1, material ? "Material" : "Artikel"},
         {"DATUM", "Buchungs-~datum", -2},
         {"BEZEICHNUNG", "Buchungsgrund", -1}, {"BENUTZER", "Anwender", -1}, {"MENGE", "Verbuchte~Menge", 2},
         {"LAGERORT", "Lagerort", -1}, {"CHARGENNUMMER", "Chargen-~nummer", -1},
         {"BESTAND_LAGERORT", "Bestand am~Lagerort", 2}, {"BEMERKUNG", "Bemerkung", -1}, {"NUMMER", "Nummer", -1},
         {"KONSIGNATIONSLAGER", "Konsignations-~lager", -1}});
    // the consignment column belongs to the materials
    grdLagerbewegung->setColumnHidden(grdLagerbewegung->columnCount() - 1, !material);
    // Wraps the grid together with the waiting text for this kind of part. _Aktualisieren starts
    // loading through it, and its Bereich, not the bare grid, goes into the layout.
    Laden = new lageruebersicht::TListeLaden(this, grdLagerbewegung,
                                             material ? QStringLiteral("Die Materiallagerbewegungen werden ermittelt. Bitte warten ...")
                                                      : QStringLiteral("Die Artikellagerbewegungen werden ermittelt. Bitte warten ..."));
    liste->addWidget(Laden->Bereich(), 1);
    // the sums wrap into further rows where the list is narrow
    auto* summen = new TFliesszeile;
    lbl_SummeLagerzugaenge = benannt(new QLabel(kNochNichtBerechnet, this), "lbl_SummeLagerzugaenge");
    lbl_SummeLagerabgaenge = benannt(new QLabel(kNochNichtBerechnet, this), "lbl_SummeLagerabgaenge");
    btn_Summen = fensterbau::knopf(this, QStringLiteral("btn_SummenZuAngaenge"), QStringLiteral("Summen berechnen"));
    summen->addWidget(new QLabel(QStringLiteral("Lagerzugänge:"), this));
    summen->addWidget(lbl_SummeLagerzugaenge);
    summen->addWidget(new QLabel(QStringLiteral("Lagerabgänge:"), this));
    summen->addWidget(lbl_SummeLagerabgaenge);
    summen->addWidget(btn_Summen);
    summen->addStretch();
    liste->addLayout(summen);
    h->addLayout(liste, 1);
    const lageruebersicht::TSystemMenue menue = lageruebersicht::_System_Menue(this);
    ppm_System = menue.ppm_System;
    mi_AnzeigeZuruecksetzen = menue.mi_AnzeigeZuruecksetzen;
    mi_SqlAnzeige = menue.mi_SqlAnzeige;
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aktualisieren(); }); });
    // F5 loads at once
    auto* f5 = benannt(new QShortcut(QKeySequence(Qt::Key_F5), this), "sc_F5");
    // Both movement pages and the stock-level pages define F5. Limiting it to the page that holds
    // the focus keeps the key from reaching several pages at once.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    // Calls the loader directly rather than through Laden->Starten as the button does. The loader
    // therefore resets the sums itself.
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Lagerbewegungen_Laden(); }); });
    connect(btn_Summen, &QPushButton::clicked, this, [this] { _Summen_Berechnen(); });
    connect(btn_F8, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { lageruebersicht::_Teileliste_F8(TeileArt, edLbTeileNr); }); });
    // F8 works while the part number field has the focus. It triggers a click on the button, so
    // key and button share one guarded handler.
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edLbTeileNr);
    f8->setContext(Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, btn_F8, &QPushButton::click);
    // the title of the number column opens the current row's part
    connect(grdLagerbewegung->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // Needs a loaded list and a current row. The clicked column is identified by its field
        // name, not its index, so the check does not depend on column order.
        const int r = grdLagerbewegung->currentRow();
        if (Geladen && r >= 0 && lageruebersicht::_Spaltenfeld(grdLagerbewegung, spalte) == QLatin1String("TEILENR"))
            mv::vcl::guarded([this, r] { lageruebersicht::_Teil_Oeffnen(TeileArt, zelltext(grdLagerbewegung, r, "TEILENR"), this); });
    });
    // The empty entry carries -1, the same value the loader uses when no reason is set. Real
    // entries carry the key from LAGERBUCHUNGSGRUND.
    lcBuchungsgrund->addItem(QString(), -1);
    mv::vcl::guarded([this] {
        // Without the global data module there is no database to ask; the page still opens, with
        // just the empty entry in the list.
        if (!_dataGlobal)
            return;
        mv::db::Transaction* t = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Gruende"));
        // The reasons are read once, when the page is built, in a short transaction of their own
        // that ends with the commit below. Reasons added later appear in a newly opened window.
        TransaktionsWaechter w(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(t, QStringLiteral("select lbg.NUMMER, lbg.BEZEICHNUNG from LAGERBUCHUNGSGRUND lbg order by lbg.NUMMER"));
        q->open();
        for (; !q->eof(); q->next())
            lcBuchungsgrund->addItem(q->field(1).asString(), q->field(0).asInteger());
        q->close();
        w.festschreiben();
        delete t;
    });
}

// Turns a period code into the two date fields. Code 0, a negative code, or a period that cannot
// be determined clears both fields, which means no date restriction. The list is not reloaded
// here.
void TLagerUeb_LagerBew::_Zeitraum_Setzen(int Code)
{
    QString von, bis;
    // The code is tested first, so _Auswertungszeitraum is not asked for codes of 0 or below. It
    // returns both limits as text in the given format.
    if (Code <= 0 || !_Auswertungszeitraum(Code, 0, von, QStringLiteral("dd.mm.yyyy hh:nn:ss"), bis)) {
        fensterbau::datumLeeren(VonDatum);
        fensterbau::datumLeeren(BisDatum);
        return;
    }
    // The same layout as requested above, in Qt's notation: months are MM and minutes mm, where
    // the call above writes mm and nn. The two patterns must be changed together, or parsing
    // fails.
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    const QDateTime a = QDateTime::fromString(von, format), b = QDateTime::fromString(bis, format);
    // If either text cannot be parsed, both fields keep their old values, so no half-set period
    // arises.
    if (!a.isValid() || !b.isValid())
        return;
    // The fields hold days, so the time part of both limits is dropped.
    VonDatum->setDate(a.date());
    BisDatum->setDate(b.date());
}

// Clears one filter, or all of them with Filter::Alle, which the reset button gets by passing no
// code. Only the controls change; the list stays as it is until the next load, and the sort list
// is left alone.
void TLagerUeb_LagerBew::_Filter_Zuruecksetzen(Filter Code)
{
    // True for the requested filter and, with Alle, for each one. Filter::Menge thus passes a
    // single if below, while Alle passes every if.
    const auto betrifft = [Code](Filter f) { return Code == Filter::Alle || Code == f; };
    if (betrifft(Filter::Buchungszeitraum)) {
        fensterbau::datumLeeren(VonDatum);
        fensterbau::datumLeeren(BisDatum);
    }
    if (betrifft(Filter::Buchungsgrund))
        lcBuchungsgrund->setCurrentIndex(0);
    if (betrifft(Filter::TeileNr)) {
        // The similarity box is part of the part number filter and is cleared with it, so it
        // cannot affect the next number typed.
        edLbTeileNr->clear();
        chbx_TeileNrLike->setChecked(false);
    }
    if (betrifft(Filter::Bezeichnung))
        edt_Bez->clear();
    if (betrifft(Filter::Menge)) {
        cbMenge->setCurrentIndex(0);
        // The loader reads the text of this box, not its index, so the text has to end up empty as
        // well.
        cbMenge->setEditText(QString());
    }
    if (betrifft(Filter::Auftrag)) {
        edAuftragNr->clear();
        edAuftragPos->clear();
    }
    if (betrifft(Filter::Gruppe))
        tcBewGruppe->setCurrentIndex(0);
    if (betrifft(Filter::Lagerort))
        tcLagerort_Bew->setCurrentIndex(0);
    if (betrifft(Filter::Charge))
        dbc_ChargenNr->clear();
    // The consignment box has no clear button on this page, so it is reset with Alle alone, and
    // only where it exists.
    if (Code == Filter::Alle && cbx_Konsignationslager)
        cbx_Konsignationslager->setChecked(false);
}

// The path taken by the button and by booking notices. Sums and count are reset before the load
// starts, so that nothing outdated stands beside the waiting text.
void TLagerUeb_LagerBew::_Aktualisieren()
{
    lbl_SummeLagerzugaenge->setText(kNochNichtBerechnet);
    lbl_SummeLagerabgaenge->setText(kNochNichtBerechnet);
    ip_LagerBew->setText(QStringLiteral("Lagerbewegungen"));
    Laden->Starten([this] { _Lagerbewegungen_Laden(); });
}

QList<int> TLagerUeb_LagerBew::_Gewaehlte_Gruppen() const
{
    // The extra flag is true for articles and false for materials; the stock-level page calls the
    // same helper without it.
    return lageruebersicht::_Gewaehlte_Gruppen(tcBewGruppe, TeileArt != QLatin1String("M"));
}

// Collects the controls into a filter, has _Lagerbewegungen_Sql turn it into a statement with
// values, and fills the grid. Returns false when the filter is not accepted or the query fails,
// after telling the user in both cases.
bool TLagerUeb_LagerBew::_Lagerbewegungen_Laden()
{
    // Repeats the reset from _Aktualisieren because F5 and _Seite_Setzen come here directly.
    lbl_SummeLagerzugaenge->setText(kNochNichtBerechnet);
    lbl_SummeLagerabgaenge->setText(kNochNichtBerechnet);
    ip_LagerBew->setText(QStringLiteral("Lagerbewegungen"));
    TLagerbewegungsFilter f;
    f.TeileArt = TeileArt;
    f.TeileNr = edLbTeileNr->text();
    f.TeileNrAehnlich = chbx_TeileNrLike->isChecked();
    f.Bezeichnung = edt_Bez->text();
    // An empty date field leaves the limit in the filter unset. Set limits are passed as the
    // chosen day at 00:00, so 5 March goes in as 5 March, 00:00, for Von and Bis alike.
    if (fensterbau::datum(VonDatum).isValid())
        f.Von = QDateTime(fensterbau::datum(VonDatum), QTime(0, 0));
    if (fensterbau::datum(BisDatum).isValid())
        f.Bis = QDateTime(fensterbau::datum(BisDatum), QTime(0, 0));
    // -1 stands for any reason. It comes from the empty entry's data, or from here if the box has
    // no valid data at all.
    f.Buchungsgrund = lcBuchungsgrund->currentData().isValid() ? lcBuchungsgrund->currentData().toInt() : -1;
    f.Gruppen = _Gewaehlte_Gruppen();
    f.Lagerorte = lageruebersicht::_Gewaehlte_Gruppen(tcLagerort_Bew);
    f.Menge = cbMenge->currentText();
    f.AuftragNr = edAuftragNr->text();
    f.AuftragPos = edAuftragPos->text();
    f.ChargenNr = dbc_ChargenNr->text();
    // On the article page the box does not exist, and the filter is simply off.
    f.Konsignationslager = cbx_Konsignationslager && cbx_Konsignationslager->isChecked();
    f.Sortierung = Sortierung->Eintraege();
    f.Absteigend = Sortierung->Absteigend();
    QString sql, fehler;
    QVariantMap werte;
    // On refusal the text in fehler tells the user why. Geladen has not been touched yet, so the
    // rows from the previous load stay usable; only the sums and the count have been reset.
    if (!_Lagerbewegungen_Sql(f, sql, werte, fehler)) {
        hinweis(fehler);
        return false;
    }
    // the movements are listed whatever the display answers
    _SQL_Anzeigen(mi_SqlAnzeige->isChecked(), sql);
    mv::vcl::WaitCursor sanduhr;
    // Cleared before the query, so that after a failure the page counts as not loaded. Printing,
    // export and the link in the number column then refuse to use a partly filled grid.
    Geladen = false;
    try {
        // werte holds the values for the placeholders in sql; both come from the same
        // _Lagerbewegungen_Sql call and must not be mixed with another.
        lageruebersicht::laden(grdLagerbewegung, sql, werte, this);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLagerUeb_LagerBew._Lagerbewegungen()"),
                                        QStringLiteral("Problem beim Ermitteln der Lagerbewegungen.\r\n") + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        return false;
    }
    // The count is the number of rows in the grid, written only after a successful load.
    ip_LagerBew->setText(QStringLiteral("Lagerbewegungen [Anzahl: %1]").arg(grdLagerbewegung->rowCount()));
    Geladen = true;
    return true;
}

// Adds up the quantities from the grid without asking the database, so the totals describe exactly
// the rows on screen. It runs on demand and has to be requested again after each load.
void TLagerUeb_LagerBew::_Summen_Berechnen()
{
    // With no rows the placeholder stays, rather than a total of zero.
    if (grdLagerbewegung->rowCount() == 0)
        return;
    QList<double> mengen;
    for (int r = 0; r < grdLagerbewegung->rowCount(); ++r)
        mengen << zellwert(grdLagerbewegung, r, "MENGE");
    // Receipts and issues are kept apart; a single sum would let them cancel each other out.
    const TZugangAbgang s = _Summen_Zugang_Abgang(mengen);
    lbl_SummeLagerzugaenge->setText(summe(s.Zugaenge));
    lbl_SummeLagerabgaenge->setText(summe(s.Abgaenge));
}

// --- stock-level page ----------------------------------------------------------------------

TLagerUeb_LagerBestand::TLagerUeb_LagerBestand(const QString& art, QWidget* eltern) : QWidget(eltern), TeileArt(art)
{
    // As on the movement page, "M" means material and anything else article. Here the kind also
    // decides the valuation choices, the customer filter and whether stock can be corrected.
    const bool material = TeileArt == QLatin1String("M");
    setObjectName(material ? QStringLiteral("TFLagerUeb_LagerBestand_Material")
                           : QStringLiteral("TFLagerUeb_LagerBestand_Artikel"));
    // a booking of this kind of part, from this or another window, shows in
    // a loaded list at once (not while each statement is shown first)
    aenderung::abonnieren<aenderung::Lagerbuchung>(this, [this](const aenderung::Lagerbuchung& b, const TAenderung&) {
        // The reload goes through _Aktualisieren, so the rule that articles need a filter also
        // holds for a refresh caused by a booking. Geladen is tested first because mi_SqlAnzeige
        // is created later in this constructor.
        if (Geladen && b.TeileArt == TeileArt && !mi_SqlAnzeige->isChecked())
            _Aktualisieren();
    });
    auto* h = new QHBoxLayout(this);
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "gb_Filter");
    auto* f = new QFormLayout(filter);
    QWidget* nummer = lageruebersicht::_Teilenummer_Zeile(
        filter, "edTeileNr", material ? "btn_MaterialListe" : "btn_ArtikelListe", material, &edTeileNr, &btn_F8);
    edt_Bez = benannt(new QLineEdit(filter), material ? "edt_MatBez" : "edt_ArtBez");
    tcFilterGruppe = benannt(new QComboBox(filter), material ? "tcFilterMaterialGruppe" : "tcFilterWarenGruppe");
    tcFilterGruppe->setMaxVisibleItems(30);
    tcFilterGruppe->addItem(QString());
    edChargenNr = benannt(new QLineEdit(filter), "edChargenNr");
    PC_Lagerort = benannt(new QTabWidget(filter), "PC_Lagerort");
    edLagerOrt = benannt(new QComboBox(PC_Lagerort), "edLagerOrt");
    edLagerOrt->setMaxVisibleItems(20);
    auto* bereich = new QWidget(PC_Lagerort);
    auto* bereichZeile = new QHBoxLayout(bereich);
    bereichZeile->setContentsMargins(0, 0, 0, 0);
    edVon_LagerOrt = benannt(new QComboBox(bereich), "edVon_LagerOrt");
    edBis_LagerOrt = benannt(new QComboBox(bereich), "edBis_LagerOrt");
    bereichZeile->addWidget(edVon_LagerOrt, 1);
    bereichZeile->addWidget(new QLabel(QStringLiteral("bis"), bereich));
    bereichZeile->addWidget(edBis_LagerOrt, 1);
    // Tab 0 is the exact location and tab 1 the range. _Filter_Gesetzt, _Filter_Zuruecksetzen and
    // _Lagerbestand_Laden decide by these indexes, so the order of the two tabs must not change.
    PC_Lagerort->addTab(edLagerOrt, QStringLiteral("Exakte Angabe"));
    PC_Lagerort->addTab(bereich, QStringLiteral("Bereichsangabe"));
    // The empty entry at index 0 means no location. The range limits are read only for an index
    // above 0.
    for (QComboBox* c : {edLagerOrt, edVon_LagerOrt, edBis_LagerOrt})
        c->addItem(QString());
    const QStringList vergleiche = {QStringLiteral("<> 0"), QStringLiteral("> 0"), QStringLiteral("< 0"), QStringLiteral("= 0"),
                                    QStringLiteral(">= 0")};
    // The first comparison, "<> 0", is the default, so parts without stock are left out at first.
    // _Filter_Gesetzt compares with this first entry, so reordering the list changes both the
    // default and what counts as a filter.
    cbBestand = vergleichsfeld(filter, "cbBestand", vergleiche);
    // The minimum stock gets an extra empty entry in front, since by default it should not
    // restrict anything.
    cbMindestbestand = vergleichsfeld(filter, "cbMindestbestand", QStringList{QString()} + vergleiche);
    edKundennummer = benannt(new QLineEdit(filter), "edKundennummer");
    edKundennummer->setMaxLength(40);
    auto* kunde = new QWidget(filter);
    auto* kundeZeile = new QHBoxLayout(kunde);
    kundeZeile->setContentsMargins(0, 0, 0, 0);
    btnKundenauswahl = fensterbau::knopf(kunde, QStringLiteral("btnKundenauswahl"), QStringLiteral("F8"));
    btnKundenauswahl->setToolTip(QStringLiteral("Kundenliste öffnen (F8)"));
    kundeZeile->addWidget(edKundennummer, 1);
    kundeZeile->addWidget(btnKundenauswahl);
    cbLagerwert = benannt(new QComboBox(filter), "cbLagerwert");
    // The position in this list is the valuation code: the index is passed to the statement as
    // Bewertung and to the reports as iBewertung. New choices must not shift the existing ones.
    if (material) {
        for (const char* e : {"Kalkulierter EK-Preis mit MGK", "Kalkulierter EK-Preis ohne MGK", "Aktueller Ek-Preis mit MGK",
                              "Aktueller Ek-Preis ohne MGK"})
            cbLagerwert->addItem(QString::fromUtf8(e));
        // The defaults, index 2 here and 3 for articles, are repeated in _Filter_Gesetzt and
        // _Filter_Zuruecksetzen. All three places must change together, or an untouched page would
        // count as filtered.
        cbLagerwert->setCurrentIndex(2);
    } else {
        for (const char* e : {"Mittlerer Verkaufspreis", "Herstellkosten", "Verkaufspreis aus letztem Auftrag",
                              "Kalkulierter Einkaufspreis"})
            cbLagerwert->addItem(QString::fromUtf8(e));
        cbLagerwert->setCurrentIndex(3);
    }
    chbx_MitLagerwert = benannt(new QCheckBox(QStringLiteral("Lagerwert anzeigen"), filter), "chbx_MitLagerwert");
    using lageruebersicht::_Loeschknopf_Anfuegen;
    f->addRow(material ? QStringLiteral("Materialnummer%") : QStringLiteral("Artikelnummer%"),
              _Loeschknopf_Anfuegen(nummer, "btn_FilterTeileNrLoeschen", QStringLiteral("Filter Teilenummer zurücksetzen"),
                                    &btn_FilterTeileNrLoeschen));
    f->addRow(material ? QStringLiteral("Materialbezeichnung%") : QStringLiteral("Artikelbezeichnung%"),
              _Loeschknopf_Anfuegen(edt_Bez, "btn_ArtBezLoeschen", QStringLiteral("Filter Bezeichnung zurücksetzen"),
                                    &btn_ArtBezLoeschen));
    f->addRow(material ? QStringLiteral("Materialgruppe") : QStringLiteral("Warengruppe"),
              _Loeschknopf_Anfuegen(tcFilterGruppe, "btn_FilterWarengruppeLoeschen",
                                    QStringLiteral("Filter Warengruppe zurücksetzen"), &btn_FilterWarengruppeLoeschen));
    f->addRow(QStringLiteral("Lagerort"),
              _Loeschknopf_Anfuegen(PC_Lagerort, "btn_FilterLagerortLoeschen", QStringLiteral("Filter Lagerort zurücksetzen"),
                                    &btn_FilterLagerortLoeschen));
    {
        // the part is always matched exactly here
        lageruebersicht::TChargenZeile charge;
        f->addRow(QStringLiteral("Chargennummer"),
                  lageruebersicht::_Chargen_Zeile(filter, edChargenNr, edTeileNr, material,
                                                  QStringLiteral("Bitte geben Sie eine Artikelnummer an."), nullptr, charge));
        btn_GetChargenTeileNr = charge.ZumTeil;
        btn_GetChargenAlle = charge.Alle;
        btn_FilterChargenNrLoeschen = charge.Loeschen;
        Chargen = charge.Auswahl;
    }
    f->addRow(QStringLiteral("Bestand"),
              _Loeschknopf_Anfuegen(cbBestand, "btn_FilterBestandStichtagLoeschen", QStringLiteral("Filter Bestand Stichtag zurücksetzen"),
                                    &btn_FilterBestandStichtagLoeschen));
    f->addRow(QStringLiteral("Mindestbestand"),
              _Loeschknopf_Anfuegen(cbMindestbestand, "btn_FilterMindestbestandLoeschen",
                                    QStringLiteral("Filter Mindestbestand zurücksetzen"), &btn_FilterMindestbestandLoeschen));
    // The customer row is built for both kinds and merely hidden for materials. edKundennummer
    // therefore exists on every page, and the loader and the reset can use it without a test.
    _Loeschknopf_Anfuegen(kunde, "btn_FilterKundeLoeschen", QStringLiteral("Filter Kunde zurücksetzen"), &btn_FilterKundeLoeschen);
    if (!material)
        f->addRow(QStringLiteral("Kunde"), kunde);
    else
        kunde->hide();
    // These controls exist for materials alone and are created together, which lets the loader
    // test just one of them. The position in wDBCBFormat is passed on as the format code, with 0
    // for all formats.
    if (material) {
        cbx_Konsignationslager = benannt(new QCheckBox(QStringLiteral("Konsignationslager"), filter), "cbx_Konsignationslager");
        wDBCBFormat = benannt(new QComboBox(filter), "wDBCBFormat");
        wDBCBFormat->addItems({QStringLiteral("Alle Formate"), QStringLiteral("Nur Reste"), QStringLiteral("Nur Standardformate")});
        f->addRow(QString(), _Loeschknopf_Anfuegen(cbx_Konsignationslager, "btn_FilterKonsignationslagerLoeschen",
                                                   QStringLiteral("Filter Konsignationslager erreicht zurücksetzen"),
                                                   &btn_FilterKonsignationslagerLoeschen));
        f->addRow(QStringLiteral("Format"), wDBCBFormat);
    }
    f->addRow(QStringLiteral("Lagerwert = Lagerbestand *"),
              _Loeschknopf_Anfuegen(cbLagerwert, "btn_FilterLagerweetAnzeigeLoeschen",
                                    QStringLiteral("Filter Lagerwertanzeige zurücksetzen"), &btn_FilterLagerweetAnzeigeLoeschen));
    f->addRow(QString(), chbx_MitLagerwert);
    // The second value is the column as it is written in the statement. The prefixes lb and lo
    // have to match the table aliases that _Lagerbestand_Sql uses. Part number and location are
    // active from the start.
    QList<TSortEintrag> sort = {{material ? QStringLiteral("Materialnummer") : QStringLiteral("Artikelnummer"),
                                 QStringLiteral("lb.teilenr"), true},
                                {QStringLiteral("Lagerort"), QStringLiteral("lo.lagerort"), true},
                                {QStringLiteral("Chargennummer"), QStringLiteral("lb.chargennummer"), false},
                                {QStringLiteral("Bestand"), QStringLiteral("lb.bestand_lagerort"), false}};
    Sortierung = new TSortListe(sort, false, filter);
    f->addRow(QStringLiteral("Sortierung"), Sortierung);
    btn_Aktualisieren = fensterbau::knopf(filter, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Lagerbestände aktualisieren"));
    btn_FilterLoeschen =
        fensterbau::knopf(filter, QStringLiteral("btn_FilterLoeschen"), QStringLiteral("Zurücksetzen"));
    btn_FilterLoeschen->setToolTip(QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    connect(btn_FilterLoeschen, &QPushButton::clicked, this, [this] { _Filter_Zuruecksetzen(); });
    for (const auto& [knopf, code] : std::initializer_list<std::pair<QToolButton*, Filter>>{
             {btn_FilterTeileNrLoeschen, Filter::TeileNr}, {btn_ArtBezLoeschen, Filter::Bezeichnung},
             {btn_FilterWarengruppeLoeschen, Filter::Gruppe}, {btn_FilterLagerortLoeschen, Filter::Lagerort},
             {btn_FilterChargenNrLoeschen, Filter::Charge}, {btn_FilterBestandStichtagLoeschen, Filter::Bestand},
             {btn_FilterMindestbestandLoeschen, Filter::Mindestbestand}, {btn_FilterLagerweetAnzeigeLoeschen, Filter::Lagerwert},
             {btn_FilterKundeLoeschen, Filter::Kunde}, {btn_FilterKonsignationslagerLoeschen, Filter::Konsignationslager}}) {
        const Filter c = code;
        // The consignment button is null on the article page, because it is created for materials
        // only; connecting a null sender would just produce a Qt warning.
        if (knopf)
            connect(knopf, &QToolButton::clicked, this, [this, c] { _Filter_Zuruecksetzen(c); });
    }
    auto* export_ = benannt(new QGroupBox(QStringLiteral("Export"), filter), "ip_ExportInventur");
    auto* e = new QFormLayout(export_);
    AdvOfficeRBtn_Export_Neu = benannt(new QRadioButton(QStringLiteral("neue Zählliste"), export_), "AdvOfficeRBtn_Export_Neu");
    AdvOfficeRBtn_Export_Vorhanden =
        benannt(new QRadioButton(QStringLiteral("bestehende Zählliste"), export_), "AdvOfficeRBtn_Export_Vorhanden");
    // A new count list is the default. Typing a title or a list number switches between the two
    // choices, see the textEdited connections at the end of this constructor.
    AdvOfficeRBtn_Export_Neu->setChecked(true);
    AdvEdit_Titel = benannt(new QLineEdit(export_), "AdvEdit_Titel");
    AdvEdit_Zaehlliste_Nr = benannt(new QLineEdit(export_), "AdvEdit_Zaehlliste_Nr");
    btn_Export_Inventurliste =
        fensterbau::knopf(export_, QStringLiteral("btn_Export_Inventurliste"), QStringLiteral("Exportieren"));
    e->addRow(material ? QStringLiteral("Export in ein Inventurzählliste") : QStringLiteral("Export in eine Inventurzählliste"),
              AdvOfficeRBtn_Export_Neu);
    e->addRow(QString(), AdvOfficeRBtn_Export_Vorhanden);
    e->addRow(QStringLiteral("Titel der Zählliste"), AdvEdit_Titel);
    e->addRow(QStringLiteral("Export in ..."), AdvEdit_Zaehlliste_Nr);
    e->addRow(btn_Export_Inventurliste);
    pgb_Export_Verlauf = benannt(new QProgressBar(export_), "pgb_Export_Verlauf");
    pgb_Export_Verlauf->setToolTip(QStringLiteral("Fortschritt Lagerbuchung..."));
    pgb_Export_Verlauf->setVisible(false);
    e->addRow(pgb_Export_Verlauf);
    f->addRow(export_);
    lageruebersicht::_Filterspalte(h, filter, {btn_Aktualisieren, btn_FilterLoeschen});
    auto* liste = new QVBoxLayout;
    liste->addWidget(new QLabel(QStringLiteral("Lagerbestände"), this));
    // The correction, the count list export and the sums read cells by these field names, and the
    // name column is called MATBEZEICH or ARTIKELBEZ depending on the kind. A field dropped here
    // would be missing there.
    grdLagerBestand = lageruebersicht::raster(
        this, material ? "grdLagerMaterial" : "grdLagerArtikel",
        {{"NUMMER", "Laufende~Nummer", -1}, {"TEILENR", "Nummer *", -1, material ? "Material" : "Artikel"},
         {material ? "MATBEZEICH" : "ARTIKELBEZ", "Bezeichnung", -1, material ? "Material" : "Artikel"},
         {"LAGERORT", "Lagerort", -1}, {"CHARGENNUMMER", "Chargen-~nummer", -1}, {"BESTAND_LAGERORT", "Bestand am~Lagerort", 3},
         {"DATUM", "Buchungsdatum", -2}, {"LAGERBUCHUNGSGRUND", "Buchungsgrund", -1},
         {"MINBESTAND", "Mindest-~bestand", 2, "Bestandsabgrenzung"},
         {"MELDEBESTAND", "Melde-~bestand", 2, "Bestandsabgrenzung"},
         {"MAXBESTAND", "Maximal-~bestand", 2, "Bestandsabgrenzung"}, {"GEWICHT", "Gewicht", 2},
         {"LAGERWERTMITTEL", "Lagerwert", 2}, {"LAGERORTNR", "Lagerort-Nr.", -1}, {"MEHNR", "ME", -1}});
    Laden = new lageruebersicht::TListeLaden(this, grdLagerBestand,
                                             material ? QStringLiteral("Die Materiallagerbestände werden ermittelt. Bitte warten ...")
                                                      : QStringLiteral("Die Artikellagerbestände werden ermittelt. Bitte warten ..."));
    liste->addWidget(Laden->Bereich(), 1);
    auto* fuss = new TFliesszeile;
    // the sums only while the values are shown
    ip_SummeLagerwerte = benannt(new QWidget(this), "ip_SummeLagerwerte");
    auto* summen = new TFliesszeile(ip_SummeLagerwerte);
    summen->setContentsMargins(0, 0, 0, 0);
    lbl_SummeLagerwerte = benannt(new QLabel(kNochNichtBerechnet, ip_SummeLagerwerte), "lbl_SummeLagerwerte");
    lbl_SummeGewicht = benannt(new QLabel(kNochNichtBerechnet, ip_SummeLagerwerte), "lbl_SummeGewicht");
    btn_Summen = fensterbau::knopf(ip_SummeLagerwerte, QStringLiteral("btn_SummeLagerwerte"), QStringLiteral("Summen"));
    summen->addWidget(new QLabel(QStringLiteral("Summe Lagerwerte:"), ip_SummeLagerwerte));
    summen->addWidget(lbl_SummeLagerwerte);
    summen->addWidget(new QLabel(QStringLiteral("Summe Gewicht:"), ip_SummeLagerwerte));
    summen->addWidget(lbl_SummeGewicht);
    summen->addWidget(btn_Summen);
    // Hidden at the start because the value box is unchecked; the toggled connection further down
    // keeps the panel in step with the box.
    ip_SummeLagerwerte->setVisible(false);
    fuss->addWidget(ip_SummeLagerwerte);
    // the correction belongs to the articles
    auto* berichtigen =
        fensterbau::knopf(this, QStringLiteral("miBestandberichtigen1"), QStringLiteral("Bestand berichtigen"));
    // For materials the button is created but stays hidden, and the matching menu entry is not
    // created at all.
    berichtigen->setVisible(!material);
    fuss->addWidget(berichtigen);
    fuss->addStretch();
    liste->addLayout(fuss);
    h->addLayout(liste, 1);
    const lageruebersicht::TSystemMenue menue = lageruebersicht::_System_Menue(this);
    ppm_System = menue.ppm_System;
    mi_AnzeigeZuruecksetzen = menue.mi_AnzeigeZuruecksetzen;
    mi_SqlAnzeige = menue.mi_SqlAnzeige;
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aktualisieren(); }); });
    // Materials use the shared part list, which writes into the field itself. Articles use a
    // selection that returns the number, which is cut to the field's length here; when nothing is
    // chosen the field keeps its content.
    connect(btn_F8, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            QString nr;
            if (TeileArt == QLatin1String("M"))
                lageruebersicht::_Teileliste_F8(TeileArt, edTeileNr);
            else if (_Artikelliste_Auswahl(nr))
                edTeileNr->setText(nr.left(edTeileNr->maxLength()));
        });
    });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edTeileNr);
    // The same key serves two fields. Tying each shortcut to its own field makes F8 open the part
    // list in one and the customer list in the other.
    f8->setContext(Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, btn_F8, &QPushButton::click);
    connect(btnKundenauswahl, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Kunde_Waehlen(); }); });
    auto* f8Kunde = new QShortcut(QKeySequence(Qt::Key_F8), edKundennummer);
    f8Kunde->setContext(Qt::WidgetShortcut);
    connect(f8Kunde, &QShortcut::activated, btnKundenauswahl, &QPushButton::click);
    // the title of the number column opens the current row's part
    connect(grdLagerBestand->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // The same rule as on the movement page: a loaded list, a current row and a click on the
        // title of the TEILENR column.
        const int r = grdLagerBestand->currentRow();
        if (Geladen && r >= 0 && lageruebersicht::_Spaltenfeld(grdLagerBestand, spalte) == QLatin1String("TEILENR"))
            mv::vcl::guarded([this, r] { lageruebersicht::_Teil_Oeffnen(TeileArt, zelltext(grdLagerBestand, r, "TEILENR"), this); });
    });
    // F5 loads at once, without asking for a filter
    auto* f5 = benannt(new QShortcut(QKeySequence(Qt::Key_F5), this), "sc_F5");
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    // Passing true skips the filter check, so F5 can load the complete article stock where the
    // button would ask for a filter first.
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Lagerbestand_Laden(true); }); });
    connect(btn_Summen, &QPushButton::clicked, this, [this] { _Summen_Berechnen(); });
    connect(berichtigen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Bestand_Berichtigen(); }); });
    connect(chbx_MitLagerwert, &QCheckBox::toggled, ip_SummeLagerwerte, &QWidget::setVisible);
    if (!material) {
        auto* korrektur = new QAction(QStringLiteral("Bestand berichtigen"), ppm_System);
        korrektur->setObjectName(QStringLiteral("miBestandberichtigen"));
        // Placed before the entry that resets the display, so the menu must already have been
        // built at this point.
        ppm_System->insertAction(mi_AnzeigeZuruecksetzen, korrektur);
        connect(korrektur, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Bestand_Berichtigen(); }); });
    }
    connect(btn_Export_Inventurliste, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Export_Inventurliste(); }); });
    // textEdited reports typing only, not setText. The trimming at the start of
    // _Export_Inventurliste therefore does not change the user's choice between new and existing
    // list.
    connect(AdvEdit_Titel, &QLineEdit::textEdited, this, [this] { AdvOfficeRBtn_Export_Neu->setChecked(true); });
    connect(AdvEdit_Zaehlliste_Nr, &QLineEdit::textEdited, this, [this] { AdvOfficeRBtn_Export_Vorhanden->setChecked(true); });
}

// Tells whether any control differs from its default. It is consulted for articles only, which is
// why the consignment box and the format, found on the material page, do not appear here.
bool TLagerUeb_LagerBestand::_Filter_Gesetzt() const
{
    // Some parts compare with a default instead of testing for empty: the stock comparison starts
    // at "<> 0" and the valuation at index 2 or 3. Of the two location tabs only the visible one
    // counts, so a value left on the hidden tab is not taken for a filter.
    return !edTeileNr->text().isEmpty() || !edt_Bez->text().trimmed().isEmpty() || !edChargenNr->text().isEmpty()
           || !tcFilterGruppe->currentText().trimmed().isEmpty()
           || (PC_Lagerort->currentIndex() == 0 ? !edLagerOrt->currentText().trimmed().isEmpty()
                                                : !edVon_LagerOrt->currentText().trimmed().isEmpty()
                                                      || !edBis_LagerOrt->currentText().trimmed().isEmpty())
           || cbBestand->currentText() != cbBestand->itemText(0) || !cbMindestbestand->currentText().isEmpty()
           || cbLagerwert->currentIndex() != (TeileArt == QLatin1String("M") ? 2 : 3) || chbx_MitLagerwert->isChecked()
           || !edKundennummer->text().isEmpty();
}

// The path of the button and of booking notices. For articles it refuses to load the whole stock:
// without any filter the user gets a hint, and list and sums stay as they are.
void TLagerUeb_LagerBestand::_Aktualisieren()
{
    // materials load without a filter
    if (TeileArt != QLatin1String("M") && !_Filter_Gesetzt()) {
        hinweis(QStringLiteral("Bitte setzen Sie mindestens eine der Filterkriterien\r\n- Artikelnummer,\r\n- Warengruppe oder\r\n- "
                               "Lagerort."));
        return;
    }
    lbl_SummeLagerwerte->setText(kNochNichtBerechnet);
    lbl_SummeGewicht->setText(kNochNichtBerechnet);
    // The filter has been checked just above, so the loader is told to skip its own check;
    // otherwise the hint could come up twice.
    Laden->Starten([this] { _Lagerbestand_Laden(true); });
}

// Resets one filter or, with Alle, every filter to its starting value, which is not empty for all
// of them. The grid is not reloaded and the sort list keeps its order.
void TLagerUeb_LagerBestand::_Filter_Zuruecksetzen(Filter Code)
{
    const auto betrifft = [Code](Filter f) { return Code == Filter::Alle || Code == f; };
    if (betrifft(Filter::TeileNr))
        edTeileNr->clear();
    if (betrifft(Filter::Bezeichnung))
        edt_Bez->clear();
    if (betrifft(Filter::Gruppe))
        tcFilterGruppe->setCurrentIndex(0);
    // one location button: the exact location or the range, as shown; all: both
    if (Code == Filter::Alle || (Code == Filter::Lagerort && PC_Lagerort->currentIndex() == 0))
        edLagerOrt->setCurrentIndex(0);
    // With the range tab open, the location button clears both limits together, and an exact
    // location chosen on the other tab survives.
    if (Code == Filter::Alle || (Code == Filter::Lagerort && PC_Lagerort->currentIndex() == 1)) {
        edVon_LagerOrt->setCurrentIndex(0);
        edBis_LagerOrt->setCurrentIndex(0);
    }
    if (betrifft(Filter::Charge))
        edChargenNr->clear();
    if (betrifft(Filter::Bestand)) {
        // The starting value is the first comparison, "<> 0", not an empty text. Emptying the box
        // would make _Filter_Gesetzt see a filter.
        cbBestand->setCurrentIndex(0);
        cbBestand->setEditText(cbBestand->itemText(0));
    }
    if (betrifft(Filter::Mindestbestand)) {
        cbMindestbestand->setCurrentIndex(0);
        cbMindestbestand->setEditText(QString());
    }
    if (betrifft(Filter::Lagerwert)) {
        // Returns to the starting valuation of the page. Unchecking the box also hides the panel
        // with the sums through its toggled signal.
        cbLagerwert->setCurrentIndex(TeileArt == QLatin1String("M") ? 2 : 3);
        chbx_MitLagerwert->setChecked(false);
    }
    if (betrifft(Filter::Kunde))
        edKundennummer->clear();
    // The box is missing on the article page, so the pointer has to be tested.
    if (betrifft(Filter::Konsignationslager) && cbx_Konsignationslager)
        cbx_Konsignationslager->setChecked(false);
}

// Fills all three location boxes: the exact one, and the two range limits with an extra flag set.
// Seite_Aktivieren calls this each time the page is chosen, which brings in locations added since.
void TLagerUeb_LagerBestand::_Lagerorte_Fuellen()
{
    lageruebersicht::_Lagerorte_Fuellen(edLagerOrt, this);
    lageruebersicht::_Lagerorte_Fuellen(edVon_LagerOrt, this, true);
    lageruebersicht::_Lagerorte_Fuellen(edBis_LagerOrt, this, true);
}

void TLagerUeb_LagerBestand::_Kunde_Waehlen()
{
    // The leading :: selects the free function of the same name; without it this method would call
    // itself. A cancelled selection returns no value and leaves the field alone.
    if (const std::optional<TKundeGewaehlt> k = ::_Kunde_Waehlen())
        edKundennummer->setText(QString::number(k->KundenNr));
}

// Reads the controls into a filter, builds the statement and fills the grid. OhneFilterpruefung
// skips the rule that articles need at least one filter. Returns false if the filter is missing or
// refused, the statement display is declined, or the query fails.
bool TLagerUeb_LagerBestand::_Lagerbestand_Laden(bool OhneFilterpruefung)
{
    // Materials are exempt from the rule, as in _Aktualisieren.
    if (!OhneFilterpruefung && TeileArt != QLatin1String("M") && !_Filter_Gesetzt()) {
        hinweis(QStringLiteral("Bitte setzen Sie mindestens eine der Filterkriterien\r\n- Artikelnummer,\r\n- Warengruppe oder\r\n- "
                               "Lagerort."));
        return false;
    }
    // From here on the old totals are gone, even if the statement is refused or cancelled
    // afterwards and the previous rows stay in the grid.
    lbl_SummeLagerwerte->setText(kNochNichtBerechnet);
    lbl_SummeGewicht->setText(kNochNichtBerechnet);
    TLagerbestandsFilter f;
    f.TeileArt = TeileArt;
    f.TeileNr = edTeileNr->text();
    f.Bezeichnung = edt_Bez->text();
    f.ChargenNr = edChargenNr->text();
    f.Gruppen = lageruebersicht::_Gewaehlte_Gruppen(tcFilterGruppe);
    // Only the visible tab is read. The exact tab passes location keys, the range tab passes
    // names.
    if (PC_Lagerort->currentIndex() == 0) {
        f.Lagerorte = lageruebersicht::_Gewaehlte_Gruppen(edLagerOrt);
    } else {
        // a range of location names
        f.LagerortVon = edVon_LagerOrt->currentIndex() > 0 ? edVon_LagerOrt->currentText().trimmed() : QString();
        // Index 0 is the empty entry and leaves this limit blank. The limits are independent: with
        // Von chosen and Bis untouched, only LagerortVon is filled.
        f.LagerortBis = edBis_LagerOrt->currentIndex() > 0 ? edBis_LagerOrt->currentText().trimmed() : QString();
    }
    f.Bestand = cbBestand->currentText();
    f.Mindestbestand = cbMindestbestand->currentText();
    f.KundenNr = edKundennummer->text();
    // wDBCBFormat is created together with this box, so one test covers both. For articles the
    // filter keeps its defaults for the two values.
    if (cbx_Konsignationslager) {
        f.Konsignationslager = cbx_Konsignationslager->isChecked();
        f.Format = wDBCBFormat->currentIndex();
    }
    f.MitLagerwert = chbx_MitLagerwert->isChecked();
    // The position in the box is the code, which is why the order of its entries matters.
    f.Bewertung = cbLagerwert->currentIndex();
    f.Sortierung = Sortierung->Eintraege();
    f.Absteigend = Sortierung->Absteigend();
    QString sql, fehler;
    QVariantMap werte;
    // When a value is not accepted, fehler holds the text for the user; the previous list and its
    // loaded state stay valid.
    if (!_Lagerbestand_Sql(f, sql, werte, fehler)) {
        hinweis(fehler);
        return false;
    }
    // Unlike on the movement page, the answer counts here: declining the display cancels the load
    // before the grid is touched.
    if (!_SQL_Anzeigen(mi_SqlAnzeige->isChecked(), sql))
        return false;
    mv::vcl::WaitCursor sanduhr;
    const bool material = TeileArt == QLatin1String("M");
    try {
        lageruebersicht::laden(grdLagerBestand, sql, werte, this);
    } catch (const std::exception& e) {
        // Cleared only when the query itself fails. The earlier exits leave the grid untouched, so
        // there the previous list may still be printed or exported.
        Geladen = false;
        if (_dataGlobal)
            _Fehlermeldung(
                material ? QStringLiteral("TFLagerUeb_LagerBestand_Material._Lagerbestand_Material()")
                         : QStringLiteral("TFLagerUeb_LagerBestand_Artikel._Lagerbestand_Artikel()"),
                (material ? QStringLiteral("Problem beim Ermitteln der Lagerbestände für Materialien.\r\n")
                          : QStringLiteral("Problem beim Ermitteln der Lagerbestände für Artikel.\r\n"))
                    + datenzugriff::fehlerText(e),
                datenzugriff::fehlerText(e), &e);
        return false;
    }
    Geladen = true;
    return true;
}

// Totals the value and weight columns of the grid, so they cover exactly the loaded rows. An empty
// or unloaded list leaves the placeholders in place.
void TLagerUeb_LagerBestand::_Summen_Berechnen()
{
    if (!Geladen || grdLagerBestand->rowCount() == 0)
        return;
    double werte = 0, gewicht = 0;
    // Rows are added only while the value box is checked; otherwise both totals come out as 0. In
    // normal use that does not show, because the button is hidden along with its panel when the
    // box is unchecked.
    if (chbx_MitLagerwert->isChecked())
        for (int r = 0; r < grdLagerBestand->rowCount(); ++r) {
            werte += zellwert(grdLagerBestand, r, "LAGERWERTMITTEL");
            gewicht += zellwert(grdLagerBestand, r, "GEWICHT");
        }
    lbl_SummeLagerwerte->setText(summe(werte));
    lbl_SummeGewicht->setText(summe(gewicht));
}

// Opens the inventory booking for the current row, filled with its part, location and batch. It
// returns quietly when no row is current.
void TLagerUeb_LagerBestand::_Bestand_Berichtigen()
{
    const int r = grdLagerBestand->currentRow();
    if (r < 0)
        return;
    // Location and batch are read from the text in the grid, and toInt gives 0 for an empty cell.
    // A row without a batch thus passes batch 0.
    _Inventurbuchung_Oeffnen(this, 0, zelltext(grdLagerBestand, r, "TEILENR"), TeileArt, 0,
                             zelltext(grdLagerBestand, r, "LAGERORTNR").toInt(),
                             zelltext(grdLagerBestand, r, "CHARGENNUMMER").toInt(), 0, QStringLiteral("Berichtigung"));
}

// Writes the loaded rows to a new or an existing count list and returns its number, or 0 when the
// export was refused and the reason shown. Exceptions are passed on after cleaning up.
int TLagerUeb_LagerBestand::_Export_Inventurliste()
{
    // The trimmed texts are written back to the fields, so the user sees what is really used.
    AdvEdit_Titel->setText(AdvEdit_Titel->text().trimmed());
    AdvEdit_Zaehlliste_Nr->setText(AdvEdit_Zaehlliste_Nr->text().trimmed());
    const bool material = TeileArt == QLatin1String("M");
    QList<TZaehllistenZeile> zeilen;
    // Copies the rows out of the grid first. With no loaded list the loop does not start, and
    // zeilen stays empty even if the grid still holds rows from a failed load.
    for (int r = 0; Geladen && r < grdLagerBestand->rowCount(); ++r) {
        TZaehllistenZeile z;
        z.LagerortNr = zelltext(grdLagerBestand, r, "LAGERORTNR").toInt();
        z.Lagerort = zelltext(grdLagerBestand, r, "LAGERORT");
        z.TeileNr = zelltext(grdLagerBestand, r, "TEILENR");
        z.Bezeichnung = zelltext(grdLagerBestand, r, material ? "MATBEZEICH" : "ARTIKELBEZ");
        z.Bestand = zellwert(grdLagerBestand, r, "BESTAND_LAGERORT");
        z.MehNr = zelltext(grdLagerBestand, r, "MEHNR").toInt();
        z.ChargenNr = zelltext(grdLagerBestand, r, "CHARGENNUMMER").toInt();
        zeilen << z;
    }
    TZaehllistenExport e;
    e.TeileArt = TeileArt;
    e.NeueListe = AdvOfficeRBtn_Export_Neu->isChecked();
    e.Titel = AdvEdit_Titel->text();
    e.ListenNr = AdvEdit_Zaehlliste_Nr->text();
    // Lets the exporter tell a list that was not loaded from one that was loaded but has no rows;
    // zeilen is empty in both cases.
    e.ListeGeladen = Geladen;
    e.PersNr = Aktuelle_Benutzernummer;
    // the progress over the rows while the lines are written; reset and hidden after
    pgb_Export_Verlauf->setRange(0, std::max<int>(1, int(zeilen.size())));
    // The range set above ends at 1 or more, because Qt shows a range of 0 to 0 as a moving busy
    // bar instead of progress.
    pgb_Export_Verlauf->setValue(0);
    pgb_Export_Verlauf->setVisible(true);
    // Lets the bar appear before the export occupies the thread.
    QCoreApplication::processEvents();
    mv::db::Transaction* ta = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Exec"));
    QString meldung;
    int nr = 0;
    try {
        nr = _Zaehlliste_Exportieren(ta, e, zeilen, meldung, [this](int n) {
            // Handling events here keeps the bar moving, but it can also run other handlers, such
            // as a reload after a booking. The export is not affected, since it works on the
            // copied rows and on the settings stored in e.
            pgb_Export_Verlauf->setValue(n);
            QCoreApplication::processEvents();
        });
    } catch (...) {
        // The same cleanup as after a normal return. The exception then goes on to the caller,
        // whose guarded wrapper surrounds this call.
        delete ta;
        pgb_Export_Verlauf->reset();
        pgb_Export_Verlauf->setVisible(false);
        throw;
    }
    delete ta;
    pgb_Export_Verlauf->reset();
    pgb_Export_Verlauf->setVisible(false);
    // A number of 0 or below means nothing was exported, and meldung holds the reason.
    if (nr <= 0) {
        hinweis(meldung);
        return 0;
    }
    // Shows the number of the list just created next to the choice: number 17 gives "neue
    // Zählliste (17)". The value stored in e is tested, not the button, which might have changed
    // in the meantime.
    if (e.NeueListe)
        AdvOfficeRBtn_Export_Neu->setText(QStringLiteral("neue Zählliste (%1)").arg(nr));
    return nr;
}

// --- frame -----------------------------------------------------------------------------------

TFLagerUebersicht::TFLagerUebersicht(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLagerUebersicht"));
    setClassName(QStringLiteral("TFLagerUebersicht"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Lagerübersicht"));
    resize(1200, 760);
    auto* v = new QVBoxLayout(this);
    lblTitel = benannt(new QLabel(QStringLiteral("Lagerübersicht"), this), "ip_Header");
    v->addWidget(lblTitel);
    auto* teiler = new QSplitter(this);
    fctv_LagerUebersichtStruktur = benannt(new QTreeWidget(teiler), "fctv_LagerUebersichtStruktur");
    fctv_LagerUebersichtStruktur->setHeaderLabel(QStringLiteral("Auswahl"));
    // Creates a tree entry and stores its number under UserRole. That number is all the selection
    // handler passes to Seite_Aktivieren.
    auto knoten = [](QTreeWidgetItem* eltern, const QString& text, int wert) {
        auto* k = new QTreeWidgetItem(eltern, {text});
        k->setData(0, Qt::UserRole, wert);
        return k;
    };
    auto* bestaende = new QTreeWidgetItem(fctv_LagerUebersichtStruktur, {QStringLiteral("Lagerbestände")});
    // The headings carry 1, 2, 101 and 102, for which Seite_Aktivieren has no case. Selecting one
    // leaves the current page in place.
    bestaende->setData(0, Qt::UserRole, 1);
    QTreeWidgetItem* art = knoten(bestaende, QStringLiteral("Artikel"), 101);
    knoten(art, QStringLiteral("Detailbestandsansicht an Lagerorten"), 11);
    knoten(art, QStringLiteral("Gesamtbestandsansicht"), 31);
    QTreeWidgetItem* mat = knoten(bestaende, QStringLiteral("Material"), 102);
    knoten(mat, QStringLiteral("Detailbestandsansicht an Lagerorten"), 12);
    knoten(mat, QStringLiteral("Gesamtbestandsansicht"), 32);
    auto* bewegungen = new QTreeWidgetItem(fctv_LagerUebersichtStruktur, {QStringLiteral("Lagerbewegungen")});
    bewegungen->setData(0, Qt::UserRole, 2);
    knoten(bewegungen, QStringLiteral("Artikel"), 21);
    knoten(bewegungen, QStringLiteral("Material"), 22);
    fctv_LagerUebersichtStruktur->expandAll();
    aopgr_LagerUebersicht = benannt(new QStackedWidget(teiler), "aopgr_LagerUebersicht");
    // This text is the first page and so the one shown until an area is chosen. While it is
    // visible, printing and export answer that no area is selected.
    aopgr_LagerUebersicht->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie links einen Bereich aus."), aopgr_LagerUebersicht));
    // All six pages are created with the window and live as long as it does, so filters and loaded
    // lists survive switching. Printing and export recognise the visible page by comparing it with
    // these pointers.
    LagerBestand_Artikel = new TLagerUeb_LagerBestand(QStringLiteral("A"), aopgr_LagerUebersicht);
    LagerBestand_Material = new TLagerUeb_LagerBestand(QStringLiteral("M"), aopgr_LagerUebersicht);
    LagerBestand_Artikel_GB = new TLagerUeb_LagerBestand_GB(QStringLiteral("A"), aopgr_LagerUebersicht);
    LagerBestand_Material_GB = new TLagerUeb_LagerBestand_GB(QStringLiteral("M"), aopgr_LagerUebersicht);
    LagerBew_Artikel = new TLagerUeb_LagerBew(QStringLiteral("A"), aopgr_LagerUebersicht);
    LagerBew_Material = new TLagerUeb_LagerBew(QStringLiteral("M"), aopgr_LagerUebersicht);
    for (QWidget* w : std::initializer_list<QWidget*>{LagerBestand_Artikel, LagerBestand_Material, LagerBestand_Artikel_GB,
                                                  LagerBestand_Material_GB, LagerBew_Artikel, LagerBew_Material})
        aopgr_LagerUebersicht->addWidget(w);
    teiler->setStretchFactor(1, 1);
    v->addWidget(teiler, 1);
    auto* fuss = new QHBoxLayout;
    btn_Drucken = fensterbau::knopf(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_CSVExport = fensterbau::knopf(this, QStringLiteral("btn_CSVExport"), QStringLiteral("CSV-Export"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addStretch();
    fuss->addWidget(btn_Drucken);
    fuss->addWidget(btn_CSVExport);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Seite_Drucken(); }); });
    connect(btn_CSVExport, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Seite_Exportieren(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // Connected after the tree has been built, so filling it does not trigger a page change. The
    // current item can be null, for example when the tree is emptied.
    connect(fctv_LagerUebersichtStruktur, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        if (k)
            Seite_Aktivieren(k->data(0, Qt::UserRole).toInt());
    });
}

// Shows the page for a tree number and refreshes its drop-down lists first, so that new groups,
// locations and batches appear without reopening the window. It does not load the list itself, and
// it does not move the selection in the tree.
void TFLagerUebersicht::Seite_Aktivieren(int Knotenwert)
{
    QWidget* seite = nullptr;
    QString titel;
    switch (Knotenwert) {
    case 11:
        // The guarded block covers just the refill. Choosing the page and its title stands outside
        // it and does not depend on what the block does.
        mv::vcl::guarded([this] {
            lageruebersicht::_Gruppen_Fuellen(LagerBestand_Artikel->tcFilterGruppe, QStringLiteral("A"), this);
            LagerBestand_Artikel->_Lagerorte_Fuellen();
            LagerBestand_Artikel->Chargen->Laden(false, false);
        });
        seite = LagerBestand_Artikel;
        titel = QStringLiteral("Lagerbestände Artikel (Detailansicht nach Beständen an Lagerorten)");
        break;
    case 12:
        mv::vcl::guarded([this] {
            lageruebersicht::_Gruppen_Fuellen(LagerBestand_Material->tcFilterGruppe, QStringLiteral("M"), this);
            LagerBestand_Material->_Lagerorte_Fuellen();
            LagerBestand_Material->Chargen->Laden(false, false);
        });
        seite = LagerBestand_Material;
        titel = QStringLiteral("Lagerbestände Material (Detailansicht nach Beständen an Lagerorten)");
        break;
    case 31:
    case 32:
        // 31 is the article page and 32 the material page; both share the steps below.
        seite = Knotenwert == 31 ? LagerBestand_Artikel_GB : LagerBestand_Material_GB;
        titel = Knotenwert == 31 ? QStringLiteral("Lagerbestände Artikel (Gesamtlagerbestandsansicht)")
                                 : QStringLiteral("Lagerbestände Material (Gesamtlagerbestandsansicht)");
        // the detail panel is closed whenever the page is shown
        // and the group drop-down is refilled (the chosen group is kept)
        mv::vcl::guarded([seite] {
            // The cast holds because the two numbers of this case select nothing but total-stock
            // pages. A further number added here would have to do the same.
            auto* gb = static_cast<TLagerUeb_LagerBestand_GB*>(seite);
            gb->_Detailbereich_Schalten(false);
            gb->_Gruppen_Fuellen();
        });
        break;
    case 21:
        mv::vcl::guarded([this] {
            lageruebersicht::_Gruppen_Fuellen(LagerBew_Artikel->tcBewGruppe, QStringLiteral("A"), this);
            lageruebersicht::_Lagerorte_Fuellen(LagerBew_Artikel->tcLagerort_Bew, this);
            LagerBew_Artikel->Chargen->Laden(false, false);
        });
        seite = LagerBew_Artikel;
        titel = QStringLiteral("Lagerbewegungen Artikel");
        break;
    case 22:
        mv::vcl::guarded([this] {
            lageruebersicht::_Gruppen_Fuellen(LagerBew_Material->tcBewGruppe, QStringLiteral("M"), this);
            lageruebersicht::_Lagerorte_Fuellen(LagerBew_Material->tcLagerort_Bew, this);
            LagerBew_Material->Chargen->Laden(false, false);
        });
        seite = LagerBew_Material;
        titel = QStringLiteral("Lagerbewegungen Material");
        break;
    // Headings and unknown numbers return here, before the switch below; seite would still be null
    // there.
    default:
        return;
    }
    aopgr_LagerUebersicht->setCurrentWidget(seite);
    lblTitel->setText(QStringLiteral("Lagerübersicht: ") + titel);
}

// Shows the movement page for the kind of part and applies the order preset by the opener. A
// preset order above 0 fills the field and loads, 0 loads without touching the field, and a
// negative number just shows the page.
void TFLagerUebersicht::_Seite_Setzen(const QString& TeileArt)
{
    TLagerUeb_LagerBew* seite = TeileArt == QLatin1String("M") ? LagerBew_Material : LagerBew_Artikel;
    // Must come before the loading, since it refills the drop-downs from which the loader reads
    // its filters.
    Seite_Aktivieren(TeileArt == QLatin1String("M") ? 22 : 21);
    if (FVorgabe_AuftragNr > 0)
        seite->edAuftragNr->setText(QString::number(FVorgabe_AuftragNr));
    if (FVorgabe_AuftragPos > 0)
        seite->edAuftragPos->setText(QString::number(FVorgabe_AuftragPos));
    // 0 is included on purpose, unlike in the test for the field above: the list is then loaded
    // with the filters as they stand.
    if (FVorgabe_AuftragNr >= 0)
        mv::vcl::guarded([seite] { seite->_Lagerbewegungen_Laden(); });
}

// Entry point for callers that want an order's article movements: 100 selects page 21, writes
// "100" into the order field and loads. The number stays stored as the preset.
void TFLagerUebersicht::_Zeige_Lagerbewegungen_Artikel(int AuftragNr)
{
    FVorgabe_AuftragNr = AuftragNr;
    _Seite_Setzen(QStringLiteral("A"));
}

// Finds the visible page, collects its grid, its reports and their parameters, and passes the row
// keys to the list printing. The reports thus get the rows on screen instead of running the filter
// again.
void TFLagerUebersicht::_Seite_Drucken()
{
    QWidget* seite = aopgr_LagerUebersicht->currentWidget();
    QTableWidget* liste = nullptr;
    bool geladen = false;
    QStringList berichte;
    QVariantMap parameter;
    // Comparing the pointers first makes the static_cast valid, as both members are movement
    // pages. The branches below follow the same pattern.
    if (seite == LagerBew_Artikel || seite == LagerBew_Material) {
        auto* s = static_cast<TLagerUeb_LagerBew*>(seite);
        liste = s->grdLagerbewegung;
        geladen = s->Geladen;
        // The choice of reports depends on the kind of part; the names must match existing
        // reports, including the part after the semicolon.
        berichte = seite == LagerBew_Artikel
                       ? QStringList{QStringLiteral("Lagerbewegungen;1"), QStringLiteral("Lagerbewegungen2;1")}
                       : QStringList{QStringLiteral("LagerbewegungenMaterial;1"), QStringLiteral("LagerbewegungenMaterial2;1")};
    } else if (seite == LagerBestand_Artikel || seite == LagerBestand_Material) {
        auto* s = static_cast<TLagerUeb_LagerBestand*>(seite);
        liste = s->grdLagerBestand;
        geladen = s->Geladen;
        berichte = seite == LagerBestand_Artikel
                       ? QStringList{QStringLiteral("LagerUebersicht1;1"), QStringLiteral("LagerUebersicht2;1"),
                                       QStringLiteral("LagerUebersicht3;1"), QStringLiteral("LagerUebersichtArtVK;1"),
                                       QStringLiteral("Artikeletiketten;1"), QStringLiteral("Artikeletiketten_1330x750;1"),
                                       QStringLiteral("Artikeletiketten_1030x600;1"), QStringLiteral("Artikeletiketten_510x287;1")}
                       : QStringList{QStringLiteral("LagerUebersichtMaterial1;1"), QStringLiteral("LagerUebersichtMaterial2;1"),
                                     QStringLiteral("Materialetiketten;1")};
        // The reports get the value setting as "J" or "N" and the valuation as an index, read from
        // the controls now and not at the time of loading. Movement reports receive no parameters.
        parameter.insert(QStringLiteral("cMitLagerwert"),
                         s->chbx_MitLagerwert->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
        parameter.insert(QStringLiteral("iBewertung"), QString::number(s->cbLagerwert->currentIndex()));
    } else if (seite == LagerBestand_Artikel_GB || seite == LagerBestand_Material_GB) {
        // The total-stock pages offer no printing, so this returns before liste, which is still
        // null, could be used.
        hinweis(QStringLiteral("Diese Funktionalität steht derzeit nicht zur Verfügung."));
        return;
    } else {
        hinweis(QStringLiteral("Drucken nicht möglich:\r\nEs wurde kein Bereich ausgewählt."));
        return;
    }
    // Geladen is false before the first load and after a failed one, so an incomplete grid is not
    // printed.
    if (!geladen) {
        hinweis(QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
        return;
    }
    // The keys are collected in the order of the grid, including rows the user has to scroll to.
    QStringList nummern;
    for (int r = 0; r < liste->rowCount(); ++r)
        nummern << zelltext(liste, r, "NUMMER");
    // Created at the first print and kept for later ones; as a child of this window it goes away
    // with it.
    if (!Druck)
        Druck = new TLagerListendruck(this);
    Druck->Drucken(berichte, nummern, parameter);
}

// Exports the grid of the visible page with a subject that names it. In contrast to printing, the
// two total-stock pages are supported here too.
void TFLagerUebersicht::_Seite_Exportieren()
{
    QWidget* seite = aopgr_LagerUebersicht->currentWidget();
    QTableWidget* liste = nullptr;
    bool geladen = false;
    QString betreff;
    if (seite == LagerBew_Artikel || seite == LagerBew_Material) {
        auto* s = static_cast<TLagerUeb_LagerBew*>(seite);
        liste = s->grdLagerbewegung;
        geladen = s->Geladen;
        betreff = seite == LagerBew_Artikel ? QStringLiteral("Lagerübersicht Lagerbewegungen Artikel")
                                            : QStringLiteral("Lagerübersicht Lagerbewegungen Material");
    } else if (seite == LagerBestand_Artikel || seite == LagerBestand_Material) {
        auto* s = static_cast<TLagerUeb_LagerBestand*>(seite);
        liste = s->grdLagerBestand;
        geladen = s->Geladen;
        betreff = seite == LagerBestand_Artikel ? QStringLiteral("Lagerübersicht Lagerbestände Artikel")
                                                : QStringLiteral("Lagerübersicht Lagerbestände Material");
    } else if (seite == LagerBestand_Artikel_GB || seite == LagerBestand_Material_GB) {
        auto* s = static_cast<TLagerUeb_LagerBestand_GB*>(seite);
        liste = s->grdLager;
        geladen = s->Geladen;
        betreff = seite == LagerBestand_Artikel_GB ? QStringLiteral("Lagerübersicht Gesamtlagerbestände Artikel")
                                                   : QStringLiteral("Lagerübersicht Gesamtlagerbestände Material");
    } else {
        hinweis(QStringLiteral("Datenexport nicht möglich:\r\nEs wurde kein Bereich ausgewählt."));
        return;
    }
    // An empty list is refused as well, whereas printing checks only that a list was loaded.
    if (!geladen || liste->rowCount() == 0) {
        hinweis(QStringLiteral("Bitte starten Sie zuerst die Auswertung."));
        return;
    }
    // daten owns the exported copy and has to live until _Daten_Exportieren returns, as that
    // function gets just the raw pointer.
    const auto daten = exportdaten(liste);
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(daten.get(), betreff), QStringLiteral("_Daten_Exportieren"));
}
