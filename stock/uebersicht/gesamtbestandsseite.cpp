// The total-stock pages of the stock overview.
#include "stock/uebersicht/gesamtbestandsseite.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/uebersicht/gesamtbestandsabfrage.h"
#include "stock/uebersicht/seitenhilfen.h"
#include "stock/uebersicht/uebersichtsraster.h"
#include "core/forms/fehlermeldung.h"

namespace {

// Builds the total-stock page for one part kind and runs it: the filter widgets are read into a
// TGesamtbestandsFilter, _Gesamtbestand_Sql turns that into a statement with bound values, and the
// result fills grdLager. The current row of that grid then drives the detail grid, which is
// queried only while its panel is open. Geladen and DetailOffen steer this flow: without a loaded
// list there is no current part, and without an open panel there is no detail query. Articles and
// materials share the code, and TeileArt selects captions, column names and the widgets that exist
// for materials only.
const char* const kGbNichtBerechnet = "(noch nicht berechnet)";

// Information box with an OK button only, used where loading stops because of the user's input: a
// missing filter or a refused comparison.
void gbHinweis(const QString& text) { mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK); }

} // namespace

// Builds the widgets first, then sets the closed detail state, and connects the signals last, so
// that no handler of this page runs while members are still unset. It loads neither the list nor
// the group drop-down; both are separate calls.
TLagerUeb_LagerBestand_GB::TLagerUeb_LagerBestand_GB(const QString& art, QWidget* eltern) : QWidget(eltern), TeileArt(art)
{
    using fensterbau::benannt;
    const bool material = TeileArt == QLatin1String("M");
    // The object names differ per part kind, although one class serves both, and the error
    // messages further down use the same two names.
    setObjectName(material ? QStringLiteral("TFLagerUeb_LagerBestand_Material_GB")
                           : QStringLiteral("TFLagerUeb_LagerBestand_Artikel_GB"));
    auto* h = new QHBoxLayout(this);
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "gb_Filter");
    auto* f = new QFormLayout(filter);
    QWidget* nummer = lageruebersicht::_Teilenummer_Zeile(filter, "edTeileNr", "btn_F8", material, &edTeileNr, &btn_F8);
    tcFilterGruppe = benannt(new QComboBox(filter), material ? "tcFilterMaterialGruppe" : "tcFilterWarenGruppe");
    tcFilterGruppe->setMaxVisibleItems(30);
    // The empty first entry stands for "no group"; resetting the filter relies on it being at
    // index 0.
    tcFilterGruppe->addItem(QString());
    edt_Bez = benannt(new QLineEdit(filter), material ? "edt_MatBez" : "edt_ArtBez");
    // The first entry is the default: _Filter_Gesetzt compares the stock field with entry 0, and
    // the reset returns to it. Reordering this list therefore changes what counts as a filter.
    const QStringList vergleiche = {QStringLiteral("> 0"), QStringLiteral("< 0"), QStringLiteral("= 0"), QStringLiteral(">= 0")};
    cbBestand = lageruebersicht::vergleichsfeld(filter, "cbBestand", vergleiche);
    // The leading empty entry means that the minimum stock is not restricted, since an empty
    // comparison adds no condition.
    cbMindestbestand = lageruebersicht::vergleichsfeld(filter, "cbMindestbestand", QStringList{QString()} + vergleiche);
    // The order of the entries is significant, because the index goes unchanged into
    // TGesamtbestandsFilter::Bewertung. For an article, index 1 is production cost; for a
    // material, it is the calculated price without overhead.
    cbLagerwert = benannt(new QComboBox(filter), "cbLagerwert");
    if (material)
        for (const char* e : {"Kalkulierter EK-Preis mit MGK", "Kalkulierter EK-Preis ohne MGK", "Aktueller Ek-Preis mit MGK",
                              "Aktueller Ek-Preis ohne MGK"})
            cbLagerwert->addItem(QString::fromUtf8(e));
    else
        for (const char* e : {"Mittlerer Verkaufspreis", "Herstellkosten", "Verkaufspreis aus letztem Auftrag",
                              "Kalkulierter Einkaufspreis"})
            cbLagerwert->addItem(QString::fromUtf8(e));
    // Default valuation: the current purchase price with overhead for materials (2), the
    // calculated purchase price for articles (3). _Filter_Zuruecksetzen repeats these two numbers,
    // so both places must change together.
    cbLagerwert->setCurrentIndex(material ? 2 : 3);
    chbx_MitLagerwert = benannt(new QCheckBox(QStringLiteral("Lagerwert anzeigen"), filter), "chbx_MitLagerwert");
    f->addRow(material ? QStringLiteral("Materialnummer%") : QStringLiteral("Artikelnummer%"), nummer);
    f->addRow(material ? QStringLiteral("Materialbezeichnung%") : QStringLiteral("Artikelbezeichnung%"), edt_Bez);
    f->addRow(material ? QStringLiteral("Materialgruppe") : QStringLiteral("Warengruppe"), tcFilterGruppe);
    f->addRow(QStringLiteral("Bestand"), cbBestand);
    f->addRow(QStringLiteral("Mindestbestand"), cbMindestbestand);
    // For articles these two pointers stay null, so each use elsewhere has to check the part kind
    // or the pointer first.
    if (material) {
        chbx_Konsignationslager = benannt(new QCheckBox(QStringLiteral("Konsignationslager"), filter), "chbx_Konsignationslager");
        wDBCBFormat = benannt(new QComboBox(filter), "wDBCBFormat");
        // The index is used directly as the Format value: 0 all, 1 remnants only, 2 standard
        // formats only.
        wDBCBFormat->addItems({QStringLiteral("Alle Formate"), QStringLiteral("Nur Reste"), QStringLiteral("Nur Standardformate")});
        f->addRow(QString(), chbx_Konsignationslager);
        f->addRow(QStringLiteral("Format"), wDBCBFormat);
    }
    f->addRow(QStringLiteral("Lagerwert = Lagerbestand *"), cbLagerwert);
    f->addRow(QString(), chbx_MitLagerwert);
    Sortierung = new TSortListe(_Gesamtbestand_Sortierung(TeileArt), false, filter);
    f->addRow(QStringLiteral("Sortierung"), Sortierung);
    btn_Aktualisieren = fensterbau::knopf(filter, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Lagerbestände aktualisieren"));
    btn_FilterZuruecksetzen =
        fensterbau::knopf(filter, QStringLiteral("btn_FilterZuruecksetzen"), QStringLiteral("Zurücksetzen"));
    btn_FilterZuruecksetzen->setToolTip(QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    lageruebersicht::_Filterspalte(h, filter, {btn_Aktualisieren, btn_FilterZuruecksetzen});

    auto* liste = new QVBoxLayout;
    ip_Liste = benannt(new QLabel(QStringLiteral("Gesamtlagerbestände"), this), "ip_Liste");
    liste->addWidget(ip_Liste);
    if (material)
        grdLager = lageruebersicht::raster(
            this, "grdLagerMaterial",
            {{"MATERIALNR", "Nummer *", -1, "Material"}, {"MATBEZEICH", "Bezeichnung", -1, "Material"},
             {"GESAMTBESTAND", "Gesamt-~bestand", 3}, {"MATGRUPPBEZ", "Materialgruppe", -1},
             {"MINBESTAND", "Mindest-~bestand", 2, "Bestandsabgrenzung"},
             {"MELDEBESTAND", "Melde-~bestand", 2, "Bestandsabgrenzung"},
             {"MAXBESTAND", "Maximal-~bestand", 2, "Bestandsabgrenzung"}, {"GEWICHT", "Gewicht", 2},
             {"LAGERWERTMITTEL", "Lagerwert", 2}});
    else
        grdLager = lageruebersicht::raster(
            this, "grdLagerArtikel",
            {{"ARTIKELNR", "Nummer *", -1, "Artikel"}, {"ARTIKELBEZ", "Bezeichnung", -1, "Artikel"},
             {"TYP", "Typ", -1, "Artikel"}, {"GESAMTBESTAND", "Gesamt-~bestand", 3}, {"WARENGRUPPE", "Warengruppe", -1},
             {"MINBESTAND", "Mindest-~bestand", 2, "Bestandsabgrenzung"},
             {"MELDEBESTAND", "Melde-~bestand", 2, "Bestandsabgrenzung"},
             {"MAXBESTAND", "Maximal-~bestand", 2, "Bestandsabgrenzung"}, {"GEWICHT", "Gewicht", 2},
             {"LAGERWERTMITTEL", "Lagerwert", 2}});
    // The loader is given the grid, and the layout below takes the loader's Bereich() instead of
    // the grid itself, so the waiting text and the list share one place.
    Laden = new lageruebersicht::TListeLaden(this, grdLager,
                                             material ? QStringLiteral("Die Materiallagerbestände werden ermittelt. Bitte warten ...")
                                                      : QStringLiteral("Die Artikellagerbestände werden ermittelt. Bitte warten ..."));
    liste->addWidget(Laden->Bereich(), 1);

    ip_SummeLagerwerte = benannt(new QWidget(this), "ip_SummeLagerwerte");
    // the sums wrap into further rows where the list is narrow
    auto* summen = new TFliesszeile(ip_SummeLagerwerte);
    summen->setContentsMargins(0, 0, 0, 0);
    lbl_SummeLagerwerte = benannt(new QLabel(QString::fromUtf8(kGbNichtBerechnet), ip_SummeLagerwerte), "lbl_SummeLagerwerte");
    lbl_SummeGewicht = benannt(new QLabel(QString::fromUtf8(kGbNichtBerechnet), ip_SummeLagerwerte), "lbl_SummeGewicht");
    btn_Summen = fensterbau::knopf(ip_SummeLagerwerte, QStringLiteral("btn_SummeLagerwerte"), QStringLiteral("Summen"));
    summen->addWidget(new QLabel(QStringLiteral("Summe Lagerwerte:"), ip_SummeLagerwerte));
    summen->addWidget(lbl_SummeLagerwerte);
    summen->addWidget(new QLabel(QStringLiteral("Summe Gewicht:"), ip_SummeLagerwerte));
    summen->addWidget(lbl_SummeGewicht);
    summen->addWidget(btn_Summen);
    summen->addStretch();
    // Hidden at first to match the unticked check box; from then on the toggled signal of
    // chbx_MitLagerwert shows and hides the row.
    ip_SummeLagerwerte->setVisible(false);
    liste->addWidget(ip_SummeLagerwerte);

    ip_BestandLagerot = benannt(new QGroupBox(QStringLiteral("Bestände an Lagerorten"), this), "ip_BestandLagerot");
    auto* detail = new QVBoxLayout(ip_BestandLagerot);
    btn_OpenCloseBestandDetail =
        fensterbau::knopf(ip_BestandLagerot, QStringLiteral("btn_OpenCloseBestandDetail"), QStringLiteral("▲"));
    detail->addWidget(btn_OpenCloseBestandDetail, 0, Qt::AlignLeft);
    grdDetail = lageruebersicht::raster(
        ip_BestandLagerot, material ? "grd_LagerBest_Material_Detail" : "grd_LagerBest_Artikel_Detail",
        {{"NUMMER", "Laufende~Nummer", -1}, {"DATUM", "Buchungs-~datum", -2}, {"LAGERORT", "Lagerort", -1},
         {"CHARGENNUMMER", "Chargen-~nummer", -1}, {"BESTAND_LAGERORT", "Bestand am~Lagerort", 3},
         {"LAGERBUCHUNGSGRUND", "Buchungsgrund", -1}});
    detail->addWidget(grdDetail);
    liste->addWidget(ip_BestandLagerot);
    h->addLayout(liste, 1);
    // Must come after both grids, the group box and its button have been created, because it
    // touches them all. With the panel closed it runs no query.
    _Detailbereich_Schalten(false);

    // The menu helper returns its actions in a struct; the page keeps the pointers because
    // mi_SqlAnzeige is read again at each load.
    const lageruebersicht::TSystemMenue menue = lageruebersicht::_System_Menue(this);
    ppm_System = menue.ppm_System;
    mi_AnzeigeZuruecksetzen = menue.mi_AnzeigeZuruecksetzen;
    mi_SqlAnzeige = menue.mi_SqlAnzeige;

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Aktualisieren(); }); });
    // F5 loads at once, without asking for a filter
    auto* f5 = benannt(new QShortcut(QKeySequence(Qt::Key_F5), this), "sc_F5");
    // Limits F5 to the time when the focus is in this page or one of its children. With the
    // default window-wide context, several pages in one window using the same key would make it
    // ambiguous.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Lagerbestand_Laden(true); }); });
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { _Filter_Zuruecksetzen(); });
    connect(btn_F8, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Liste_F8(); }); });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edTeileNr);
    // F8 works only while the number field itself has the focus; elsewhere the button does the
    // same.
    f8->setContext(Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Liste_F8(); }); });
    // The clicked column is identified by field name and not by position: for column 0 the grid's
    // property "feld0" is read. Columns can thus be added or reordered in the definition above
    // without touching this handler.
    connect(grdLager->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        const QString feld = grdLager->property(QByteArray("feld") + QByteArray::number(spalte)).toString();
        if (feld == QLatin1String(TeileArt == QLatin1String("M") ? "MATERIALNR" : "ARTIKELNR"))
            mv::vcl::guarded([this] { _Teil_Oeffnen(); });
    });
    connect(btn_Summen, &QPushButton::clicked, this, [this] { _Summen_Berechnen(); });
    // Connected straight to setVisible, so the tick shows or hides the sums at once but does not
    // reload the list.
    connect(chbx_MitLagerwert, &QCheckBox::toggled, ip_SummeLagerwerte, &QWidget::setVisible);
    connect(btn_OpenCloseBestandDetail, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Detailbereich_Schalten(!DetailOffen); }); });
    // Moving sideways within a row also raises this signal; comparing the old and new row avoids
    // querying the same part again. With the panel closed nothing is queried at all.
    connect(grdLager, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (zeile != vorher && DetailOffen)
            mv::vcl::guarded([this] { _Get_BestandDetail(_Aktuelle_TeileNr()); });
    });
}

QString TLagerUeb_LagerBestand_GB::_Aktuelle_TeileNr() const
{
    // Geladen is false while the list is being filled, so row changes raised in that phase yield
    // an empty number and start no detail query. The same empty result covers a failed load and a
    // grid without a current row.
    const int r = grdLager->currentRow();
    if (!Geladen || r < 0)
        return QString();
    return lageruebersicht::zelltext(grdLager, r, TeileArt == QLatin1String("M") ? "MATERIALNR" : "ARTIKELNR");
}

bool TLagerUeb_LagerBestand_GB::_Filter_Gesetzt() const
{
    // A field counts as set when it differs from its default, so "= 0" in the stock field is a
    // filter while "> 0" is not. The valuation is compared with 3, the article default. Sorting is
    // not considered, as it does not narrow the list.
    return !edt_Bez->text().trimmed().isEmpty() || !edTeileNr->text().isEmpty()
           || !tcFilterGruppe->currentText().trimmed().isEmpty() || cbBestand->currentText() != cbBestand->itemText(0) || !cbMindestbestand->currentText().isEmpty()
           || cbLagerwert->currentIndex() != 3 || chbx_MitLagerwert->isChecked();
}

void TLagerUeb_LagerBestand_GB::_Filter_Zuruecksetzen()
{
    const bool material = TeileArt == QLatin1String("M");
    edTeileNr->clear();
    edt_Bez->clear();
    tcFilterGruppe->setCurrentIndex(0);
    cbBestand->setCurrentIndex(0);
    // The edit text is set along with the index, so that a typed comparison such as "> 5", which
    // matches no entry, is replaced too.
    cbBestand->setEditText(cbBestand->itemText(0));
    cbMindestbestand->setCurrentIndex(0);
    cbMindestbestand->setEditText(QString());
    cbLagerwert->setCurrentIndex(material ? 2 : 3);
    chbx_MitLagerwert->setChecked(false);
    // Null on the article page, where this check box is never created.
    if (chbx_Konsignationslager)
        chbx_Konsignationslager->setChecked(false);
}

bool TLagerUeb_LagerBestand_GB::_Filter_Pruefen() const
{
    // Materials pass without looking at the fields; for articles one set field is enough. The
    // message appears only on the way to returning false, so callers need not show their own.
    if (TeileArt == QLatin1String("M") || _Filter_Gesetzt())
        return true;
    gbHinweis(QStringLiteral("Bitte setzen Sie mindestens eine der Filterkriterien\r\n- Artikelnummer,\r\n- Warengruppe oder\r\n- "
                             "Lagerort."));
    return false;
}

void TLagerUeb_LagerBestand_GB::_Aktualisieren()
{
    // Checked before the wait panel starts, so a missing filter leaves the current list and its
    // sums as they are.
    if (!_Filter_Pruefen())
        return;
    lbl_SummeLagerwerte->setText(QString::fromUtf8(kGbNichtBerechnet));
    lbl_SummeGewicht->setText(QString::fromUtf8(kGbNichtBerechnet));
    // Passes true because the filter check has just been made; otherwise it would run a second
    // time.
    Laden->Starten([this] { _Lagerbestand_Laden(true); });
}

// Collects the filter, builds the statement, fills the grid and then brings the detail in line
// with the new current row. A false result before Geladen is cleared leaves the old rows in place;
// a database error empties both grids.
bool TLagerUeb_LagerBestand_GB::_Lagerbestand_Laden(bool OhneFilterpruefung)
{
    const bool material = TeileArt == QLatin1String("M");
    if (!OhneFilterpruefung && !_Filter_Pruefen())
        return false;
    // The sums are worked out on request from the rows shown, so the old figures must not remain
    // beside a new list.
    lbl_SummeLagerwerte->setText(QString::fromUtf8(kGbNichtBerechnet));
    lbl_SummeGewicht->setText(QString::fromUtf8(kGbNichtBerechnet));
    TGesamtbestandsFilter f;
    f.TeileArt = TeileArt;
    f.TeileNr = edTeileNr->text();
    f.Bezeichnung = edt_Bez->text();
    f.Gruppen = _Gewaehlte_Gruppen();
    f.Bestand = cbBestand->currentText();
    f.Mindestbestand = cbMindestbestand->currentText();
    f.MitLagerwert = chbx_MitLagerwert->isChecked();
    f.Bewertung = cbLagerwert->currentIndex();
    // Only the material page has these widgets; for articles the filter keeps its defaults.
    if (material) {
        f.Konsignationslager = chbx_Konsignationslager->isChecked();
        f.Format = wDBCBFormat->currentIndex();
    }
    f.Sortierung = Sortierung->Eintraege();
    f.Absteigend = Sortierung->Absteigend();
    QString sql, fehler;
    QVariantMap werte;
    // A refused comparison ends here, before Geladen changes, so the previous list stays usable
    // with its detail.
    if (!_Gesamtbestand_Sql(f, sql, werte, fehler)) {
        gbHinweis(fehler);
        return false;
    }
    // With the menu entry ticked the statement is shown first; a false answer stops before
    // anything is queried.
    if (!_SQL_Anzeigen(mi_SqlAnzeige->isChecked(), sql))
        return false;
    mv::vcl::WaitCursor sanduhr;
    // Cleared before the grid is touched and set again only after success. Without this, row
    // changes during filling could query details for a half-filled list.
    Geladen = false;
    try {
        lageruebersicht::laden(grdLager, sql, werte, this);
    } catch (const std::exception& e) {
        // Removes rows that may have arrived before the error, so that no partial list looks like
        // a complete one.
        grdLager->setRowCount(0);
        if (_dataGlobal)
            _Fehlermeldung(
                material ? QStringLiteral("TFLagerUeb_LagerBestand_Material_GB._Lagerbestand_Material()")
                         : QStringLiteral("TFLagerUeb_LagerBestand_Artikel_GB._Lagerbestand_Artikel()"),
                (material ? QStringLiteral("Problem beim Ermitteln der Lagerbestände für Materialien.\r\n")
                          : QStringLiteral("Problem beim Ermitteln der Lagerbestände für Artikel.\r\n"))
                    + datenzugriff::fehlerText(e),
                datenzugriff::fehlerText(e), &e);
        // Empties the detail as well, since its part no longer belongs to a visible list row.
        _Get_BestandDetail(QString());
        return false;
    }
    Geladen = true;
    ip_Liste->setText(QStringLiteral("Gesamtlagerbestände [Anzahl: %1]").arg(grdLager->rowCount()));
    // Selects the first row so that there is a current part; an empty result leaves no row to
    // select.
    if (grdLager->rowCount() > 0)
        grdLager->setCurrentCell(0, 0);
    // Called explicitly because the row signal is not enough: if row 0 was current and stays so,
    // no row change is reported although the part may be another. With an empty list this call
    // clears the old detail.
    _Get_BestandDetail(_Aktuelle_TeileNr());
    return true;
}

void TLagerUeb_LagerBestand_GB::_Detailbereich_Schalten(bool Offen)
{
    DetailOffen = Offen;
    grdDetail->setVisible(Offen);
    // 16777215 is Qt's largest widget size and lifts the limit. Closed, the box is held to 60
    // pixels, since its button has to stay reachable for opening it again.
    ip_BestandLagerot->setMaximumHeight(Offen ? 16777215 : 60);
    btn_OpenCloseBestandDetail->setText(Offen ? QStringLiteral("▼") : QStringLiteral("▲"));
    btn_OpenCloseBestandDetail->setToolTip(Offen ? QStringLiteral("Bestanddetails ausblenden")
                                                 : QStringLiteral("Bestanddetails einblenden"));
    // DetailOffen is already updated here, so this either loads the current part or only empties
    // the grid.
    _Get_BestandDetail(_Aktuelle_TeileNr());
}

void TLagerUeb_LagerBestand_GB::_Get_BestandDetail(const QString& TeileNr)
{
    const bool material = TeileArt == QLatin1String("M");
    // Rows and title are reset before any check, so each early return leaves an empty panel
    // instead of the previous part's stock.
    grdDetail->setRowCount(0);
    ip_BestandLagerot->setTitle(QStringLiteral("Bestände an Lagerorten"));
    if (!DetailOffen || TeileNr.trimmed().isEmpty())
        return;
    try {
        // The name of the bound value has to match the placeholder in the statement for this part
        // kind, hence the same distinction in both.
        lageruebersicht::laden(grdDetail, _Gesamtbestand_Detail_Sql(TeileArt),
                               {{material ? QStringLiteral("cMaterialNr") : QStringLiteral("cArtikelNr"), TeileNr}}, this);
    } catch (const std::exception& e) {
        grdDetail->setRowCount(0);
        if (_dataGlobal)
            _Fehlermeldung(material ? QStringLiteral("TFLagerUeb_LagerBestand_Material_GB._Get_BestandDetail_Material()")
                                                 : QStringLiteral("TFLagerUeb_LagerBestand_Artikel_GB._Get_BestandDetail_Artikel()"),
                                        QStringLiteral("Problem beim Ermitteln der Bestände an Lagerorten.\r\n")
                                            + datenzugriff::fehlerText(e),
                                        datenzugriff::fehlerText(e), &e);
        return;
    }
    // The part number enters the title only after a successful load, so the title does not name a
    // part whose rows could not be read.
    ip_BestandLagerot->setTitle((material ? QStringLiteral("Bestände an Lagerorten für Material '")
                                          : QStringLiteral("Bestände an Lagerorten für Artikel '"))
                                + TeileNr + QLatin1Char('\''));
}

void TLagerUeb_LagerBestand_GB::_Summen_Berechnen()
{
    // Without a loaded list, rows or the ticked stock value the labels keep their present text.
    if (!Geladen || grdLager->rowCount() == 0 || !chbx_MitLagerwert->isChecked())
        return;
    // The sums come from the cells of the loaded rows, without another query: rows with the values
    // 100 and 50 give 150. They therefore cover exactly what the filter let through.
    double werte = 0, gewicht = 0;
    for (int r = 0; r < grdLager->rowCount(); ++r) {
        werte += lageruebersicht::zellwert(grdLager, r, "LAGERWERTMITTEL");
        gewicht += lageruebersicht::zellwert(grdLager, r, "GEWICHT");
    }
    lbl_SummeLagerwerte->setText(lageruebersicht::summe(werte));
    lbl_SummeGewicht->setText(lageruebersicht::summe(gewicht));
}

void TLagerUeb_LagerBestand_GB::_Gruppen_Fuellen() { lageruebersicht::_Gruppen_Fuellen(tcFilterGruppe, TeileArt, this); }

QList<int> TLagerUeb_LagerBestand_GB::_Gewaehlte_Gruppen() const { return lageruebersicht::_Gewaehlte_Gruppen(tcFilterGruppe); }

void TLagerUeb_LagerBestand_GB::_Liste_F8() { lageruebersicht::_Teileliste_F8(TeileArt, edTeileNr); }

// Without a loaded list or a current row the number handed on is empty.
void TLagerUeb_LagerBestand_GB::_Teil_Oeffnen() { lageruebersicht::_Teil_Oeffnen(TeileArt, _Aktuelle_TeileNr(), this); }

