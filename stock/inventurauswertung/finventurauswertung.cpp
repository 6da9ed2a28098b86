// The stocktaking evaluation window.
#include "stock/inventurauswertung/finventurauswertung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QGridLayout>
#include <QListWidget>
#include <QLineEdit>
#include <QLocale>
#include <QMultiMap>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <array>
#include <functional>
#include <tuple>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/system/datasystem.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rollflaeche.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/inventurauswertung/inventurabfrage.h"
#include "platform/db/memorydataset.h"
#include "stock/uebersicht/listendruck.h"
#include "stock/uebersicht/seitenhilfen.h"
#include "stock/uebersicht/uebersichtsraster.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Evaluates stock for a key date or period and shows it with its value in a grid that can be
// summed, printed and exported. One page class serves articles and materials; TeileArt decides on
// texts, filters and columns. A load runs from the controls through Filter() to an SQL text with
// parameters and on into the grid, and the query of the last successful load is kept for printing.
// The window holds one page of each kind, switches between them through a tree and renews the
// choices of a page when it comes to the front.
QTableWidget* artikelraster(QWidget* eltern)
{
    // The field names are keys for other methods: _Titel_Oeffnen looks for TEILENR and
    // LETZTE_RECHNUNGSNUMMER, and _Summe_Berechnen adds up INVENTUR_WERT. NUMMER has to stay the
    // first column, because _Seite_Drucken takes the number of each row from column 0.
    return lageruebersicht::raster(
        eltern, "grdInvAuswertArtikel",
        {{"NUMMER", "Laufende~Nummer", -1},
         {"TEILENR", "Nummer *", -1, "Artikel"},
         {"ARTIKELBEZ", "Bezeichnung", -1, "Artikel"},
         {"TYP", "Typ", -1, "Artikel"},
         {"LAGERORT", "Lagerort", -1},
         {"CHARGENNUMMER", "Chargen-~nummer", -1},
         {"BESTAND_LAGERORT", "Bestand am~Lagerort", 3},
         {"DATUM", "Buchungsdatum", -2},
         {"BUCHUNGSGRUND_BEZ", "Buchungsgrund", -1},
         {"ARTIKELART_BEZ", "Artikelart", -1},
         {"GRUPPENNAME", "Warengruppe", -1},
         {"WERKSTOFFGRUPPE", "Werkstoff-~gruppe", -1},
         {"GEWICHT", "Artikel-~gewicht", 2},
         {"MITTLERER_VERKAUFSPREIS", "Mittlerer~Verkaufspreis", 2},
         {"HERSTELLKOSTEN", "Stammartikel", 2, "Herstellkosten"},
         {"HERSTELLKOSTEN_VKARTIKEL", "Vorkalkulations-~artikel", 2, "Herstellkosten"},
         {"VERKAUFSPREIS_LETZTER_AUFTRAG", "Verkaufspreis~aus letztem~Auftrag", 2},
         {"KALKULIERTER_EINKAUFSPREIS", "Kalkulierter~Einkaufspreis", 2},
         {"AKTUELLER_VERKAUFSPREIS", "Aktueller~allgemeiner~Verkaufspreis", 2},
         {"AKTUELLER_EINKAUFSPREIS", "Aktueller~allgemeiner~Einkaufspreis", 2},
         {"INVENTURPREIS", "Inventurpreis", 2},
         {"PREIS_LETZTE_BESTELLUNG", "Einkaufspreis aus~letzter Bestellung~pro Einheit", 2},
         {"BEWERTUNG_GRAD", "Grad~Bewertung", 2},
         {"INVENTUR_WERT", "Inventur-~wert", 2},
         {"LETZTE_RECHNUNGSNUMMER", "Nummer *", -1, "Letzte Rechnung"},
         {"LETZTES_RECHNUNGSDATUM", "Druckatum", -1, "Letzte Rechnung"}});
}

QTableWidget* materialraster(QWidget* eltern)
{
    // TEILENR, INVENTUR_WERT and the first column are needed here for the same reasons as in the
    // article grid. There is no invoice column, so only the part title opens a form from this
    // grid.
    return lageruebersicht::raster(eltern, "grdInvAuswertMaterial",
                                   {{"NUMMER", "Laufende~Nummer", -1},
                                    {"TEILENR", "Nummer *", -1, "Material"},
                                    {"MATBEZEICH", "Bezeichnung", -1, "Material"},
                                    {"LAGERORT", "Lagerort", -1},
                                    {"CHARGENNUMMER", "Chargen-~nummer", -1},
                                    {"BESTAND_LAGERORT", "Bestand am~Lagerort", 3},
                                    {"DATUM", "Buchungsdatum", -2},
                                    {"BUCHUNGSGRUND_BEZ", "Buchungsgrund", -1},
                                    {"MATWERKST", "Werkstoff", -1},
                                    {"MENGENEINHEIT", "Mengen-~einheit", -1},
                                    {"PREISMENGENEINHEIT", "Preis-~mengen-~einheit", -1},
                                    {"FAKTOR", "Faktor", 2},
                                    {"BEZEICHNUNG", "Materialgruppe", -1},
                                    {"PREIS", "Aktueller~Einkaufspreis", 2},
                                    {"KALKEKPREIS", "Kalkulierter~Einkaufspreis", 2},
                                    {"PREIS_LETZTE_BESTELLUNG", "Einkaufspreis aus~letzter Bestellung~pro Einheit", 2},
                                    {"FORMATPREIS", "ohne MGK", 2, "Wert des Formats"},
                                    {"FORMATPREIS_MGK", "mit MGK", 2, "Wert des Formats"},
                                    {"MATERIAL_REST", "Material~ist Rest", -1},
                                    {"BEWERTUNG_GRAD", "Grad~Bewertung", 2},
                                    {"INVENTUR_WERT", "Inventur-~wert", 2}});
}

// focus on a date picker selects the radio button of its mode
class TModusWahl : public QObject {
public:
    // The owner is the watched object itself, the date field or the text inside it, so the filter
    // is deleted together with what it watches. The radio button is only referred to.
    TModusWahl(QRadioButton* Modus, QObject* Besitzer) : QObject(Besitzer), m_modus(Modus) {}
    // A click or the Tab key chooses the mode. Focus that comes back with the window, after a
    // closed popup such as the calendar, or through a plain setFocus does not; otherwise just
    // bringing up the page could switch the mode. The event is never swallowed, so the date field
    // goes on working as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // the user's way in, not the focus a shown window hands out
        const bool betreten = e->type() == QEvent::MouseButtonPress
                              || (e->type() == QEvent::FocusIn
                                  && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
                                  && static_cast<QFocusEvent*>(e)->reason() != Qt::OtherFocusReason
                                  && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason);
        // Checking a button that is already checked changes nothing, so further clicks in the same
        // field have no effect.
        if (betreten)
            m_modus->setChecked(true);
        return QObject::eventFilter(o, e);
    }

private:
    QRadioButton* m_modus;
};

// the valuation kind a reset chooses: articles 3, materials 2
int vorgabeBewertung(const QString& TeileArt) { return TeileArt == QLatin1String("M") ? 2 : 3; }

} // namespace

// Any kind other than "M" is treated as articles. The choices that come from the database stay
// empty here and are filled by FQuorForm_MVShow(). Filters of the other kind are not created at
// all, so their pointers must be null by default; the other methods test them.
TInventurAuswertungSeite::TInventurAuswertungSeite(const QString& art, QWidget* eltern) : QWidget(eltern), TeileArt(art)
{
    const bool material = TeileArt == QLatin1String("M");
    setObjectName(material ? QStringLiteral("TFInventurAuswertung_Material") : QStringLiteral("TFInventurAuswertung_Artikel"));
    auto* h = new QHBoxLayout(this);
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filtereinstellungen"), this), "gb_Filter");
    auto* f = new QFormLayout(filter);
    rbn_Stichtag = benannt(new QRadioButton(QStringLiteral("Stichtag"), filter), "rbn_Stichtag");
    rbn_StichtagInvBuchungen =
        benannt(new QRadioButton(QStringLiteral("Nur Inventurbuchungen\r\nzum Stichtag"), filter), "rbn_StichtagInvBuchungen");
    rbn_StichtagInvBuchungen->setChecked(true);
    cbInventurDatum = fensterbau::datumsfeld(filter, "cbInventurDatum");
    cbInventurDatum->setDate(QDate::currentDate());
    cbInventurDatumAb = fensterbau::datumsfeld(filter, "cbInventurDatumAb");
    chbx_Stichtag = benannt(new QCheckBox(QStringLiteral("Nur dieser Tag"), filter), "chbx_Stichtag");
    chbx_Stichtag->setToolTip(QStringLiteral("Setzen Sie hier einen Haken, wenn Sie eine\r\nkonkrete "
                                             "Stichtagsauswertung wünschen."));
    // the stocktaking bookings have key date and period of their own
    cbInventurDatum_NurInvBuchungen = fensterbau::datumsfeld(filter, "cbInventurDatum_NurInvBuchungen");
    cbInventurDatum_NurInvBuchungen->setDate(QDate::currentDate());
    cbInventurDatum_NurInvBuchungenAb = fensterbau::datumsfeld(filter, "cbInventurDatum_NurInvBuchungenAb");
    chbx_StichtagInvBuchungen =
        benannt(new QCheckBox(QStringLiteral("Nur dieser Tag"), filter), "chbx_StichtagInvBuchungen");
    chbx_StichtagInvBuchungen->setToolTip(QStringLiteral("Setzen Sie hier einen Haken, wenn Sie eine\r\nkonkrete "
                                                         "Stichtagsauswertung für Inventur-\r\nbuchungen wünschen."));
    chbx_MitLagerwert = benannt(new QCheckBox(QStringLiteral("Inventurwert anzeigen"), filter), "chbx_MitLagerwert");
    chbx_MitLagerwert->setChecked(true);
    cbLagerwert = benannt(new QComboBox(filter), material ? "cbLagerwert_Material" : "cbLagerwert");
    // The order of the entries is part of the data: Filter() hands on the index as Bewertungsart,
    // and the system parameter is read as an index too. Articles have the entries 0 to 8,
    // materials 0 to 6. An entry put in the middle would shift the meaning of stored parameter
    // values and of the defaults in vorgabeBewertung().
    const QStringList arten =
        material ? QStringList{QStringLiteral("Kalkulierter EK-Preis mit MGK"), QStringLiteral("Kalkulierter EK-Preis ohne MGK"),
                               QStringLiteral("Aktueller EK-Preis mit MGK"), QStringLiteral("Aktueller EK-Preis ohne MGK"),
                               QStringLiteral("EK-Preis aus letzter Bestellung"), QStringLiteral("Wert des Formats mit MGK"),
                               QStringLiteral("Wert des Formats ohne MGK")}
                 : QStringList{QStringLiteral("Mittlerer Verkaufspreis"), QStringLiteral("Herstellkosten aus Artkelstamm"),
                               QStringLiteral("Verkaufspreis aus letztem Auftrag"), QStringLiteral("Kalkulierter Einkaufspreis"),
                               QStringLiteral("Aktueller allgemeiner Verkaufspreis"),
                               QStringLiteral("Aktueller allgemeiner Einkaufspreis"),
                               QStringLiteral("Inventurpreis aus Artikelstamm"), QStringLiteral("EK-Preis aus letzter Bestellung"),
                               QStringLiteral("Herstellkosten aus Vorkalkulationsartikel")};
    cbLagerwert->addItems(arten);
    // the parameter's entry is chosen each time the page is shown
    cbLagerwert->setCurrentIndex(vorgabeBewertung(TeileArt));
    chbx_Keine0Bestaende = benannt(new QCheckBox(QStringLiteral("Bestände mit der Menge 0,00 ausschließen"), filter),
                                   "chbx_Keine0Bestaende");
    chbx_Keine0Bestaende->setChecked(true);
    // each filter with its reset button
    QHash<QString, QPushButton*> zuruecksetzen;
    // The name does three jobs: it ends the object name, is the key in zuruecksetzen, and is the
    // text that _Filter_Zuruecksetzen() compares with. A name that is spelled differently there
    // gives a button that does nothing.
    auto resetKnopf = [&](QHBoxLayout* zeile, const QString& name, const QString& hinweis) {
        auto* b = fensterbau::knopf(filter, QStringLiteral("btn_Reset_") + name, QStringLiteral("X"));
        b->setToolTip(hinweis);
        b->setMaximumWidth(28);
        zeile->addWidget(b);
        zuruecksetzen.insert(name, b);
    };
    // A filter in a row with its reset button. The stretch of 1 gives the filter the free width,
    // so the narrow buttons stand at the right edge.
    auto mitReset = [&](const QString& titel, QWidget* w, const QString& name, const QString& hinweis) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(w, 1);
        resetKnopf(zeile, name, hinweis);
        f->addRow(titel, zeile);
    };
    // a date mode: its key date, "von" and "Nur dieser Tag" in one row with the reset
    auto modus = [&](QRadioButton* rb, QDateEdit* stichtag, QDateEdit* ab, QCheckBox* nurTag, const QString& name,
                     const QString& hinweis) {
        f->addRow(rb);
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(stichtag);
        zeile->addWidget(new QLabel(QStringLiteral("von"), filter));
        zeile->addWidget(ab);
        zeile->addWidget(nurTag);
        resetKnopf(zeile, name, hinweis);
        f->addRow(QStringLiteral("Stichtag"), zeile);
        // A single day has no period, so the from-date is locked while the box is ticked. Its
        // value is not cleared. Filter() passes date and tick together to _Inventur_Zeitraum().
        connect(nurTag, &QCheckBox::toggled, ab, &QWidget::setDisabled);
    };
    modus(rbn_Stichtag, cbInventurDatum, cbInventurDatumAb, chbx_Stichtag, QStringLiteral("Stichtag"),
          QStringLiteral("Filter Stichtag zurücksetzen"));
    modus(rbn_StichtagInvBuchungen, cbInventurDatum_NurInvBuchungen, cbInventurDatum_NurInvBuchungenAb,
          chbx_StichtagInvBuchungen, QStringLiteral("StichtagInvBuchungen"),
          QStringLiteral("Filter Inventurbuchungen zum Stichtag zurücksetzen"));
    mitReset(QString(), chbx_MitLagerwert, QStringLiteral("Lagerwert"), QStringLiteral("Filter Lagerwertanzeige zurücksetzen"));
    f->addRow(QStringLiteral("Inventurwert = Lagerbestand *"), cbLagerwert);
    auto* hinweis = new QHBoxLayout;
    hinweis->addWidget(new QLabel(QStringLiteral("Informationen zur Berechnung des Inventurwertes\r\nfinden Sie im Register"),
                                  filter));
    lbl_Informationen = benannt(new QLabel(QStringLiteral("<a href=\"#\">Informationen</a>"), filter), "lbl_Informationen");
    lbl_Informationen->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    lbl_Informationen->setToolTip(QStringLiteral("Register 'Informationen' öffnen"));
    hinweis->addWidget(lbl_Informationen);
    hinweis->addStretch();
    f->addRow(hinweis);
    mitReset(QString(), chbx_Keine0Bestaende, QStringLiteral("Keine0Bestaende"),
             QStringLiteral("Filter Keine 0-Bestände anzeigen zurücksetzen"));
    // These three filters exist for articles only. For materials the pointers stay unset, and
    // Filter(), _Auswahl_Fuellen() and _Filter_Zuruecksetzen() pass over them.
    if (!material) {
        dbc_ArtikelArt = benannt(new QComboBox(filter), "dbc_ArtikelArt");
        mitReset(QStringLiteral("Artikelart"), dbc_ArtikelArt, QStringLiteral("Artikelart"),
                 QStringLiteral("Filter Artikelart zurücksetzen"));
        cblArtikeltyp = benannt(new QListWidget(filter), "cblArtikeltyp");
        cblArtikeltyp->setToolTip(QStringLiteral("Wurde keine Auswahl getroffen,\r\nwerden alle Artikeltypen berücksichtigt"));
        cblArtikeltyp->setMaximumHeight(80);
        mitReset(QStringLiteral("Artikeltyp"), cblArtikeltyp, QStringLiteral("Artikeltyp"),
                 QStringLiteral("Filter Artikeltyp zurücksetzen"));
        tcFilterWarenGruppe = benannt(new QComboBox(filter), "tcFilterWarenGruppe");
        mitReset(QStringLiteral("Warengruppe"), tcFilterWarenGruppe, QStringLiteral("Warengruppe"),
                 QStringLiteral("Filter Warengruppe zurücksetzen"));
    }
    // The counterpart for materials, with the same rule: code outside this constructor has to test
    // both pointers before using them.
    if (material) {
        edt_Werkstoff = benannt(new QLineEdit(filter), "edt_Werkstoff");
        mitReset(QStringLiteral("Werkstoff%"), edt_Werkstoff, QStringLiteral("Werkstoff"),
                 QStringLiteral("Filter Werkstoiff zurücksetzen"));
        tcFilterMatGruppe = benannt(new QComboBox(filter), "tcFilterMatGruppe");
        mitReset(QStringLiteral("Materialgruppe"), tcFilterMatGruppe, QStringLiteral("Materialgruppe"),
                 QStringLiteral("Filter Materialgruppe zurücksetzen"));
    }
    // The visible tab decides how the location is filtered: Filter() reads tab 0 as an exact
    // location and the other tab as a range. The order of the tabs is therefore fixed, and what
    // was entered on the hidden tab is ignored, not lost.
    PC_Lagerort = benannt(new QTabWidget(filter), "PC_Lagerort");
    edLagerOrt = benannt(new QComboBox(PC_Lagerort), "edLagerOrt");
    PC_Lagerort->addTab(edLagerOrt, QStringLiteral("Exakte Angabe"));
    auto* bereich = new QWidget(PC_Lagerort);
    auto* bl = new QHBoxLayout(bereich);
    edVon_LagerOrt = benannt(new QComboBox(bereich), "edVon_LagerOrt");
    edBis_LagerOrt = benannt(new QComboBox(bereich), "edBis_LagerOrt");
    bl->addWidget(edVon_LagerOrt);
    bl->addWidget(new QLabel(QStringLiteral("bis"), bereich));
    bl->addWidget(edBis_LagerOrt);
    PC_Lagerort->addTab(bereich, QStringLiteral("Bereichsangabe"));
    mitReset(QStringLiteral("Lagerort"), PC_Lagerort, QStringLiteral("Lagerort"),
             QStringLiteral("Filter Lagerort zurücksetzen"));
    lvw_Sortierung = benannt(new QListWidget(filter), "lvw_Sortierung");
    lvw_Sortierung->setMaximumHeight(90);
    btn_SortHoch = fensterbau::knopf(filter, QStringLiteral("btn_SortHoch"), QStringLiteral("▲"));
    btn_SortRunter = fensterbau::knopf(filter, QStringLiteral("btn_SortRunter"), QStringLiteral("▼"));
    rbn_SortAsc = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), filter), "rbn_SortAsc");
    rbn_SortDesc = benannt(new QRadioButton(QStringLiteral("Absteigend"), filter), "rbn_SortDesc");
    // the date modes and the sort direction are two choices of their own,
    // though their buttons share the filter panel
    auto* modi = new QButtonGroup(this);
    modi->addButton(rbn_Stichtag);
    modi->addButton(rbn_StichtagInvBuchungen);
    auto* richtungen = new QButtonGroup(this);
    richtungen->addButton(rbn_SortAsc);
    richtungen->addButton(rbn_SortDesc);
    // materials start with the highest number
    (material ? rbn_SortDesc : rbn_SortAsc)->setChecked(true);
    auto* sortierung = new QGridLayout;
    sortierung->addWidget(lvw_Sortierung, 0, 0, 3, 1);
    sortierung->addWidget(btn_SortHoch, 0, 1);
    sortierung->addWidget(btn_SortRunter, 1, 1);
    auto* richtung = new QHBoxLayout;
    richtung->addWidget(rbn_SortAsc);
    richtung->addWidget(rbn_SortDesc);
    sortierung->addLayout(richtung, 3, 0, 1, 2);
    f->addRow(QStringLiteral("Sortierung"), sortierung);
    // The list widget has to exist by now. FQuorForm_MVShow() fills it again, so an order set by
    // the user lasts until the page is next brought to the front.
    _Sortierung_Fuellen();
    btn_Aktualisieren = fensterbau::knopf(filter, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Inventurauswertung durchführen"));
    btn_FilterZuruecksetzen =
        fensterbau::knopf(filter, QStringLiteral("btn_FilterZuruecksetzen"), QStringLiteral("Zurücksetzen"));
    btn_FilterZuruecksetzen->setToolTip(QStringLiteral("Alle Filtereinstellungen zurücksetzen"));
    auto* aktionen = new QHBoxLayout;
    aktionen->addWidget(btn_Aktualisieren);
    aktionen->addWidget(btn_FilterZuruecksetzen);
    // This loop comes after all filters, so that the hash holds every reset button. A hash has no
    // fixed order, which does not matter because each button is connected with its own name.
    for (auto it = zuruecksetzen.cbegin(); it != zuruecksetzen.cend(); ++it) {
        // Copied, because the lambda keeps the name long after the iterator and the hash are gone.
        const QString name = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, name] { _Filter_Zuruecksetzen(name); });
    }
    connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this, [this] { _Filter_Zuruecksetzen(QString()); });
    connect(btn_SortHoch, &QPushButton::clicked, this, [this] { _Sortierung_Verschieben(-1); });
    connect(btn_SortRunter, &QPushButton::clicked, this, [this] { _Sortierung_Verschieben(1); });
    // the filters scroll on a small screen; the actions below them stay in sight
    auto* links = new QVBoxLayout;
    links->addWidget(rollspalte(filter, QStringLiteral("sb_Filter")), 1);
    links->addLayout(aktionen);
    h->addLayout(links);
    aopgr_Seite = benannt(new QTabWidget(this), "aopgr_Seite");
    auto* listenseite = new QWidget(aopgr_Seite);
    auto* liste = new QVBoxLayout(listenseite);
    lbl_Liste = benannt(new QLabel(QStringLiteral("Inventurauswertung"), listenseite), "ip_InventurAuswertung");
    liste->addWidget(lbl_Liste);
    grdInvAuswert = material ? materialraster(listenseite) : artikelraster(listenseite);
    grdInvAuswert->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdInvAuswert->setWordWrap(true);
    // The loader gets the grid and the waiting text for this kind. Its own area goes into the
    // layout below instead of the grid.
    Laden = new lageruebersicht::TListeLaden(
        listenseite, grdInvAuswert,
        material ? QStringLiteral("Die Inventurauswertung für Material wird durchgeführt. Bitte warten ...")
                 : QStringLiteral("Die Inventurauswertung für Artikel wird durchgeführt. Bitte warten ..."));
    liste->addWidget(Laden->Bereich(), 1);
    // the sums, hidden until "Inventurwert anzeigen" is clicked on
    ip_SummeLagerwerte = benannt(new QWidget(listenseite), "ip_SummeLagerwerte");
    // the sums wrap into a second row where the list is narrow
    auto* summe = new TFliesszeile(ip_SummeLagerwerte);
    summe->setContentsMargins(0, 0, 0, 0);
    summe->addWidget(new QLabel(QStringLiteral("Summe Lagerwerte:"), ip_SummeLagerwerte));
    lbl_SummeLagerwerte =
        benannt(new QLabel(QStringLiteral("(noch nicht berechnet)"), ip_SummeLagerwerte), "lbl_SummeLagerwerte");
    summe->addWidget(lbl_SummeLagerwerte);
    btn_Summe = fensterbau::knopf(ip_SummeLagerwerte, QStringLiteral("btn_SummeLagerwerte"),
                                  QStringLiteral("Summe Lagerwerte"));
    summe->addWidget(btn_Summe);
    summe->addStretch();
    liste->addWidget(ip_SummeLagerwerte);
    // Hidden even though the box for the value starts ticked: the row appears through the click
    // handler below, not through the state of the box.
    ip_SummeLagerwerte->hide();
    aopgr_Seite->addTab(listenseite, QStringLiteral("Inventurauswertung"));
    aop_Informationen = benannt(new QWidget(aopgr_Seite), "aop_Informationen");
    auto* info = new QVBoxLayout(aop_Informationen);
    auto* infotext = benannt(
        new QLabel(material ? QStringLiteral("Inventurwertberechnung mittels EK-Preis aus letzter Bestellung nach folgenden "
                                             "Bedingungen:\r\n\r\n"
                                             "1. Das Material ist ein Rest: Lagerbestand * Wert des Formats.\r\n"
                                             "2. Preiseinheit der Bestellung = Lagermengeneinheit des Materials: "
                                             "Lagerbestand * EK-Preis.\r\n"
                                             "3. Preiseinheit der Bestellung = Bestellmengeneinheit des Materials: "
                                             "Lagerbestand / Umrechnungsfaktor * EK-Preis.\r\n"
                                             "4. Preiseinheit der Bestellung = Preismengeneinheit des Materials: "
                                             "Lagerbestand * Materialwert des EK-Preises (ohne MGK).\r\n\r\n"
                                             "In allen anderen Fällen ist der Inventurwert 0.")
                            : QStringLiteral("Inventurwertberechnung mittels EK-Preis aus letzter Bestellung nach folgenden "
                                             "Bedingungen:\r\n\r\n"
                                             "1. Preiseinheit der Bestellung = Lagermengeneinheit des Artikels: "
                                             "Lagerbestand * EK-Preis.\r\n"
                                             "2. Preiseinheit der Bestellung = Bestellmengeneinheit des Artikels: "
                                             "Lagerbestand / Umrechnungsfaktor * EK-Preis.\r\n"
                                             "3. In allen anderen Fällen ist der Inventurwert 0."),
                   aop_Informationen),
        "lbl_InformationenText");
    infotext->setWordWrap(true);
    info->addWidget(infotext);
    info->addStretch();
    aopgr_Seite->addTab(aop_Informationen, QStringLiteral("Informationen"));
    h->addWidget(aopgr_Seite, 1);
    connect(lbl_Informationen, &QLabel::linkActivated, this,
            [this] { aopgr_Seite->setCurrentWidget(aop_Informationen); });
    // F5 runs the evaluation at once, without the wait panel
    auto* f5 = benannt(new QShortcut(QKeySequence(Qt::Key_F5), this), "sc_F5");
    // Limits the key to the time when the focus is on this page or one of its controls, so F5
    // evaluates the page being worked on.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { _Inventurauswertung_Laden(); }); });
    // In contrast to toggled, clicked is not sent when the program calls setChecked. So the user's
    // own click shows or hides the sums and releases or locks the choice of the valuation.
    connect(chbx_MitLagerwert, &QCheckBox::clicked, this, [this](bool an) {
        ip_SummeLagerwerte->setVisible(an);
        cbLagerwert->setEnabled(an);
    });
    // entering a date of a mode chooses that mode
    for (auto [modus, felder] : {std::pair{rbn_Stichtag, std::array{cbInventurDatum, cbInventurDatumAb}},
                                 std::pair{rbn_StichtagInvBuchungen, std::array{cbInventurDatum_NurInvBuchungen,
                                                                                cbInventurDatum_NurInvBuchungenAb}}})
        for (QDateEdit* feld : felder) {
            feld->installEventFilter(new TModusWahl(modus, feld));
            // the text inside takes the focus and the clicks
            if (auto* text = feld->findChild<QLineEdit*>())
                text->installEventFilter(new TModusWahl(modus, text));
        }
    // the page's menu: the stored layout reset, the SQL display
    System = lageruebersicht::_System_Menue(this);
    // the titles marked "*" open the current row's part or its last invoice
    connect(grdInvAuswert->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { mv::vcl::guarded([this, spalte] { _Titel_Oeffnen(spalte); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Aktualisieren(); });
    connect(btn_Summe, &QPushButton::clicked, this, [this] { _Summe_Berechnen(); });
}

// Runs each time the window switches to this page, called by _Seite_Gewechselt(). It reads the
// choices again, takes the valuation kind from the system parameter, sets both key dates to today
// and restores the standard sort list. The from-dates, the date mode and the check boxes keep what
// was entered, and the grid is not loaded again.
void TInventurAuswertungSeite::FQuorForm_MVShow()
{
    aopgr_Seite->setCurrentIndex(0);
    mv::vcl::guarded([this] { _Auswahl_Fuellen(); });
    const bool material = TeileArt == QLatin1String("M");
    // The default is index 3 for articles, "Kalkulierter Einkaufspreis", and index 2 for
    // materials, "Aktueller EK-Preis mit MGK". It is passed on as text because the parameter is
    // text.
    const QString vorgabe = QString::number(vorgabeBewertung(TeileArt));
    // Starts from the default, so that it stands when there is no _dataSystem to ask.
    int art = vorgabe.toInt();
    mv::vcl::guarded([&] {
        if (_dataSystem)
            art = _dataSystem
                      ->_Get_SystemParameter(material ? QStringLiteral("Inventur_Auswertung_Lagerwert_Berechnung_Material")
                                                      : QStringLiteral("Inventur_Auswertung_Lagerwert_Berechnung_Artikel"),
                                             vorgabe)
                      .toInt();
    });
    // The parameter is text: toInt gives 0 for anything that is no number, and a number may point
    // past the list. So the value goes through _Bewertungsart_Begrenzen() together with the last
    // index, 8 for articles and 6 for materials.
    cbLagerwert->setCurrentIndex(_Bewertungsart_Begrenzen(art, cbLagerwert->count() - 1));
    cbInventurDatum->setDate(QDate::currentDate());
    cbInventurDatum_NurInvBuchungen->setDate(QDate::currentDate());
    _Sortierung_Fuellen();
}

// The button's way to a load. It takes back the old sum and count, brings the list to the front
// and leaves the work to the loader. The filter is read when the function passed to the loader
// runs, not here.
void TInventurAuswertungSeite::_Aktualisieren()
{
    lbl_SummeLagerwerte->setText(QStringLiteral("(noch nicht berechnet)"));
    lbl_Liste->setText(QStringLiteral("Inventurauswertung"));
    aopgr_Seite->setCurrentIndex(0);
    Laden->Starten([this] { mv::vcl::guarded([this] { _Inventurauswertung_Laden(); }); });
}

// Returns true only when the grid has been filled by the current filter. A filter that is refused
// leaves the rows, Geladen and the print data as they were, so they still fit each other. A query
// that fails empties the grid and leaves Geladen false, which blocks printing.
bool TInventurAuswertungSeite::_Inventurauswertung_Laden()
{
    // The sum is worked out only on request, so the old one must not stand beside a new list.
    lbl_SummeLagerwerte->setText(QStringLiteral("(noch nicht berechnet)"));
    const TInventurFilter f = Filter();
    // an empty from-date was taken as the start of the period: the picker
    // shows the date used
    const bool nurInventur = rbn_StichtagInvBuchungen->isChecked();
    // Each date mode has its own from-date and its own box. Only those of the chosen mode are
    // looked at here, as in Filter().
    QDateEdit* ab = nurInventur ? cbInventurDatum_NurInvBuchungenAb : cbInventurDatumAb;
    const bool nurDieserTag = (nurInventur ? chbx_StichtagInvBuchungen : chbx_Stichtag)->isChecked();
    // With "Nur dieser Tag" no period was used, so an empty from-date stays empty. A date the user
    // has entered is not overwritten either.
    if (!nurDieserTag && !fensterbau::datum(ab).isValid())
        ab->setDate(f.Zeitraum.Ab.date());
    QString sql, fehler;
    QVariantMap werte;
    if (!_Inventurauswertung_Sql(f, sql, werte, fehler)) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Set after the filter has been accepted, so a message about the filter is not shown under the
    // wait cursor.
    mv::vcl::WaitCursor sanduhr;
    lbl_Liste->setText(QStringLiteral("Inventurauswertung"));
    // Cleared before the query and set again at the very end, so that an exception in between
    // leaves it false.
    Geladen = false;
    try {
        lageruebersicht::laden(grdInvAuswert, sql, werte, this);
    } catch (const std::exception& e) {
        // The query may have failed after some rows were added. Part of a list must not pass for a
        // result.
        grdInvAuswert->setRowCount(0);
        const bool material = TeileArt == QLatin1String("M");
        if (_dataGlobal)
            _Fehlermeldung(
                material ? QStringLiteral("TFInventurAuswertung_Material._InventurAuswertung_Material()")
                         : QStringLiteral("TFInventurAuswertung_Artikel._Inventurauswertung_Artikel()"),
                (material ? QStringLiteral("Problem beim Ausführen der Inventurauswertung für Materialien.\r\n")
                          : QStringLiteral("Problem beim Ausführen der Inventurauswertung für Artikel.\r\n"))
                    + datenzugriff::fehlerText(e),
                datenzugriff::fehlerText(e), &e);
        return false;
    }
    lbl_Liste->setText(QStringLiteral("Inventurauswertung [Anzahl: %1]").arg(grdInvAuswert->rowCount()));
    Geladen = true;
    // Kept only after success. Printing has to repeat the query that filled the grid, not one made
    // from filters that may have been changed since.
    DruckSql = sql;
    DruckWerte = werte;
    return true;
}

// Opens something for the current row; without one a click on a title does nothing. The field name
// decides and not the column number, so both grids can use this method although their columns
// differ.
void TInventurAuswertungSeite::_Titel_Oeffnen(int Spalte)
{
    const int zeile = grdInvAuswert->currentRow();
    if (zeile < 0)
        return;
    const QString feld = lageruebersicht::_Spaltenfeld(grdInvAuswert, Spalte);
    if (feld == QLatin1String("TEILENR")) {
        // TeileArt goes along, so that the number is looked up as the right kind of part.
        lageruebersicht::_Teil_Oeffnen(TeileArt, lageruebersicht::zelltext(grdInvAuswert, zeile, "TEILENR"), this);
    } else if (feld == QLatin1String("LETZTE_RECHNUNGSNUMMER")) {
        const QString nr = lageruebersicht::zelltext(grdInvAuswert, zeile, "LETZTE_RECHNUNGSNUMMER").trimmed();
        // A part that was never invoiced has no number here, and then no form is opened.
        if (!nr.isEmpty())
            _Formular_Oeffnen(QStringLiteral("TFRechnung"), false, nullptr, TFormularSchluessel(QString(), nr));
    }
}

// Turns the controls into a plain struct that the SQL builder can work on. Index -1 in a combo box
// means no restriction: the field keeps its default and no condition is handed on. The method
// changes none of the controls, so _Inventurauswertung_Laden() can compare the result with them
// afterwards.
TInventurFilter TInventurAuswertungSeite::Filter() const
{
    TInventurFilter f;
    f.TeileArt = TeileArt;
    f.NurInventurbuchungen = rbn_StichtagInvBuchungen->isChecked();
    // Only the fields of the chosen mode count; dates entered for the other mode have no effect.
    // The current date is passed in as an argument along with them.
    f.Zeitraum = f.NurInventurbuchungen
                     ? _Inventur_Zeitraum(fensterbau::datum(cbInventurDatum_NurInvBuchungen),
                                          fensterbau::datum(cbInventurDatum_NurInvBuchungenAb),
                                          chbx_StichtagInvBuchungen->isChecked(), QDate::currentDate())
                     : _Inventur_Zeitraum(fensterbau::datum(cbInventurDatum), fensterbau::datum(cbInventurDatumAb),
                                          chbx_Stichtag->isChecked(), QDate::currentDate());
    f.MitWert = chbx_MitLagerwert->isChecked();
    // The bare position in the list, so it fits the kind of this page only: index 2 is a sales
    // price for articles and a purchase price for materials.
    f.Bewertungsart = cbLagerwert->currentIndex();
    f.OhneNullbestaende = chbx_Keine0Bestaende->isChecked();
    if (dbc_ArtikelArt && dbc_ArtikelArt->currentIndex() >= 0)
        f.Artikelart = dbc_ArtikelArt->currentData().toString();
    // Without a tick the list stays empty. By the tool tip of the control that stands for all
    // article types and not for none.
    if (cblArtikeltyp)
        for (int i = 0; i < cblArtikeltyp->count(); ++i)
            if (cblArtikeltyp->item(i)->checkState() == Qt::Checked)
                f.Artikeltypen << cblArtikeltyp->item(i)->data(Qt::UserRole).toString();
    // Needed to turn a chosen group or location into the numbers of its tree. The method is const
    // while the page is handed over as a non-const owner, hence the const_cast.
    mv::db::Transaction* t = datenzugriff::neueTransaktion(const_cast<TInventurAuswertungSeite*>(this),
                                                           QStringLiteral("ta_Baum"));
    if (tcFilterWarenGruppe && tcFilterWarenGruppe->currentIndex() >= 0)
        f.Warengruppen =
            _Teilbaum_Nummern(t, QStringLiteral("ARTIKELGRUPPEN"), tcFilterWarenGruppe->currentData().toInt());
    if (edt_Werkstoff)
        f.Werkstoff = edt_Werkstoff->text();
    if (tcFilterMatGruppe && tcFilterMatGruppe->currentIndex() >= 0)
        f.Materialgruppen = _Teilbaum_Nummern(t, QStringLiteral("MATGRUPP"), tcFilterMatGruppe->currentData().toInt());
    // An exact location is filtered by numbers. It is the number in the item's data that is used,
    // as the same name may occur in different places of the tree.
    if (PC_Lagerort->currentIndex() == 0) {
        if (edLagerOrt->currentIndex() >= 0)
            f.Lagerorte = _Teilbaum_Nummern(t, QStringLiteral("LAGERORT"), edLagerOrt->currentData().toInt());
    } else {
        // A range is given by names, not by numbers. Qt::UserRole + 1 holds the bare name; the
        // shown text would bring its leading blanks into the comparison.
        if (edVon_LagerOrt->currentIndex() >= 0)
            f.LagerortVon = edVon_LagerOrt->currentData(Qt::UserRole + 1).toString();
        if (edBis_LagerOrt->currentIndex() >= 0)
            f.LagerortBis = edBis_LagerOrt->currentData(Qt::UserRole + 1).toString();
    }
    // Each call creates a transaction of its own, and nothing uses it beyond this line.
    delete t;
    f.Sortierung = _Sortierung_SQL();
    f.Absteigend = rbn_SortDesc->isChecked();
    return f;
}

// Each list goes through the same steps: remember what is chosen, clear, read, choose again. The
// remembering has to come before clear(), which throws away the items with their data. One
// transaction covers all the reads and is committed at the end.
void TInventurAuswertungSeite::_Auswahl_Fuellen()
{
    mv::db::Transaction* t = datenzugriff::neueTransaktion(this, QStringLiteral("ta_Auswahl"));
    // Declared before ta on purpose: local objects are destroyed in reverse order, so ta ends
    // first and the transaction it works on is deleted after it, also when a read throws.
    const auto aufraeumen = qScopeGuard([t] { delete t; });
    TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
    // Runs a query and calls zeile once for each record. The query stands on that record only
    // during the call, so zeile has to copy what it wants to keep.
    auto lesen = [&](const QString& sql, const std::function<void(mv::db::Query&)>& zeile) {
        auto q = datenzugriff::abfrage(t, sql);
        for (q->open(); !q->eof(); q->next())
            zeile(*q);
        q->close();
    };
    // read again each time the page is shown: what is chosen stays chosen
    // while it is still offered
    const auto gewaehlt = [](QComboBox* b) { return b->currentIndex() >= 0 ? b->currentData() : QVariant(); };
    // findData gives -1 for a value that is no longer offered, and -1 clears the choice. The call
    // is needed even when nothing was chosen before, because adding the first item to an empty
    // combo box makes that item current.
    const auto waehlen = [](QComboBox* b, const QVariant& wert) {
        b->setCurrentIndex(wert.isValid() ? b->findData(wert) : -1);
    };
    if (dbc_ArtikelArt) {
        const QVariant art = gewaehlt(dbc_ArtikelArt);
        dbc_ArtikelArt->clear();
        // An entry like the others for Filter(), which passes on its value "0". Only index -1
        // leaves the article kind out of the filter struct.
        dbc_ArtikelArt->addItem(QStringLiteral("<Ohne Angabe>"), QStringLiteral("0"));
        lesen(QStringLiteral("select BEZEICHNUNG, KENNZEICHEN from ARTIKELART order by BEZEICHNUNG"),
              [&](mv::db::Query& q) { dbc_ArtikelArt->addItem(q.field(0).asString(), q.field(1).asString()); });
        waehlen(dbc_ArtikelArt, art);
    }
    if (cblArtikeltyp) {
        QStringList angehakt;
        // An article type counts as chosen by its tick and not by the selection, so the ticked
        // codes are collected one by one.
        for (int i = 0; i < cblArtikeltyp->count(); ++i)
            if (cblArtikeltyp->item(i)->checkState() == Qt::Checked)
                angehakt << cblArtikeltyp->item(i)->data(Qt::UserRole).toString();
        cblArtikeltyp->clear();
        lesen(QStringLiteral("select ARTIKELTYPBEZEICHNUNG, ARTIKELTYP from ARTIKELTYP order by ARTIKELTYPBEZEICHNUNG"),
              [&](mv::db::Query& q) {
                  auto* it = new QListWidgetItem(q.field(0).asString(), cblArtikeltyp);
                  // Trimmed here and in the comparison below. A code that the database pads with
                  // blanks would otherwise not match the one remembered, and its tick would be
                  // lost.
                  it->setData(Qt::UserRole, q.field(1).asString().trimmed());
                  it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                  it->setCheckState(angehakt.contains(q.field(1).asString().trimmed()) ? Qt::Checked : Qt::Unchecked);
              });
    }
    // the trees as indented names
    auto baum = [&](const QString& tabelle, const QString& name, const QList<QComboBox*>& boxen) {
        struct Knoten {
            int nummer;
            QString name;
        };
        // Holds the nodes by the number of their parent. The select turns a missing parent into 0,
        // so the top nodes are the children of 0, which is where the recursion starts.
        QMultiMap<int, Knoten> kinder;
        lesen(QStringLiteral("select NUMMER, coalesce(OBERNUMMER, 0), ") + name + QStringLiteral(" from ") + tabelle
                  + QStringLiteral(" order by ") + name,
              [&](mv::db::Query& q) {
                  kinder.insert(q.field(1).asInteger(), Knoten{q.field(0).asInteger(), q.field(2).asString()});
              });
        // One read can serve several boxes, as it does for the three location boxes. The old
        // choices are kept in the order of the boxes and given back by the same index at the end.
        QList<QVariant> alt;
        for (QComboBox* b : boxen) {
            alt << gewaehlt(b);
            b->clear();
        }
        // Adds a node, then everything below it, and only then its next sibling. Together with the
        // indentation this makes a flat list read as a tree: a node at depth 0 has no blanks, its
        // child two, the child below that four.
        std::function<void(int, int)> einfuegen = [&](int ober, int tiefe) {
            QList<Knoten> l = kinder.values(ober);
            // Needed although the query sorts by name: QMultiMap::values() returns the entry
            // inserted last first, which would turn the order round.
            std::sort(l.begin(), l.end(), [](const Knoten& a, const Knoten& b) { return a.name < b.name; });
            for (const Knoten& k : l) {
                // A node with the number 0 and no parent would be its own child here and would be
                // entered again at each level.
                if (k.nummer == ober)
                    continue;
                for (QComboBox* b : boxen) {
                    b->addItem(QString(tiefe * 2, QLatin1Char(' ')) + k.name, k.nummer);
                    // The item's normal data is the number, which currentData and findData use.
                    // The name without indentation goes into a second role, where Filter() fetches
                    // it for the location range.
                    b->setItemData(b->count() - 1, k.name, Qt::UserRole + 1);
                }
                // Depths 0 to 20 are listed and deeper nodes are left out. The limit also ends the
                // recursion when parents form a circle, for instance 5 below 0 and 0 below 5.
                if (tiefe < 20)
                    einfuegen(k.nummer, tiefe + 1);
            }
        };
        einfuegen(0, 0);
        for (qsizetype i = 0; i < boxen.size(); ++i)
            waehlen(boxen[i], alt[i]);
    };
    if (tcFilterWarenGruppe)
        baum(QStringLiteral("ARTIKELGRUPPEN"), QStringLiteral("GRUPPENNAME"), {tcFilterWarenGruppe});
    if (tcFilterMatGruppe)
        baum(QStringLiteral("MATGRUPP"), QStringLiteral("BEZEICHNUNG"), {tcFilterMatGruppe});
    // The three boxes share one reading of the table, but each gets its own earlier choice back.
    baum(QStringLiteral("LAGERORT"), QStringLiteral("LAGERORT"), {edLagerOrt, edVon_LagerOrt, edBis_LagerOrt});
    ta.festschreiben();
}

// Restores the standard list, in which only the part number is ticked. The ticks say which columns
// are sorted by, the order of the entries says which comes first. The SQL expression sits in the
// data of each item, and its prefixes such as LB3 or MG have to match the aliases in the query of
// _Inventurauswertung_Sql().
void TInventurAuswertungSeite::_Sortierung_Fuellen()
{
    lvw_Sortierung->clear();
    const bool material = TeileArt == QLatin1String("M");
    const QList<std::tuple<QString, QString, bool>> eintraege =
        material ? QList<std::tuple<QString, QString, bool>>{{QStringLiteral("Materialnummer"), QStringLiteral("LB3.TEILENR"), true},
                                                            {QStringLiteral("Materialbezeichnung"), QStringLiteral("M.MATBEZEICH"), false},
                                                            {QStringLiteral("Materialgruppe"), QStringLiteral("MG.BEZEICHNUNG"), false},
                                                            {QStringLiteral("Buchungsdatum"), QStringLiteral("LB3.DATUM"), false}}
                 : QList<std::tuple<QString, QString, bool>>{{QStringLiteral("Artikelnummer"), QStringLiteral("LB3.TEILENR"), true},
                                                            {QStringLiteral("Artikelbezeichnung"), QStringLiteral("A.ARTIKELBEZ"), false},
                                                            {QStringLiteral("Warengruppe"), QStringLiteral("AG.GRUPPENNAME"), false},
                                                            {QStringLiteral("Buchungsdatum"), QStringLiteral("LB3.DATUM"), false}};
    for (const auto& [titel, ausdruck, an] : eintraege) {
        auto* it = new QListWidgetItem(titel, lvw_Sortierung);
        it->setData(Qt::UserRole, ausdruck);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
}

// Collects the ticked entries from top to bottom, so the topmost is the main sort key. With
// Warengruppe ticked and moved above the ticked Artikelnummer the result is AG.GRUPPENNAME,
// LB3.TEILENR. Without any tick the list is empty. The direction is not part of it; Filter() sets
// it separately.
QStringList TInventurAuswertungSeite::_Sortierung_SQL() const
{
    QStringList l;
    for (int i = 0; i < lvw_Sortierung->count(); ++i)
        if (lvw_Sortierung->item(i)->checkState() == Qt::Checked)
            l << lvw_Sortierung->item(i)->data(Qt::UserRole).toString();
    return l;
}

// Richtung is -1 for up and 1 for down. Nothing happens without a current row or when the entry
// would leave the list at either end.
void TInventurAuswertungSeite::_Sortierung_Verschieben(int Richtung)
{
    const int r = lvw_Sortierung->currentRow();
    const int ziel = r + Richtung;
    if (r < 0 || ziel < 0 || ziel >= lvw_Sortierung->count())
        return;
    // takeItem takes the item out without deleting it, so tick and SQL expression move along. The
    // target row is right for both directions even though the list is one shorter in between: from
    // A B C D, moving B down gives A C D and then A C B D.
    QListWidgetItem* it = lvw_Sortierung->takeItem(r);
    lvw_Sortierung->insertItem(ziel, it);
    // The moved entry stays the current one, so a further click carries it on by another row.
    lvw_Sortierung->setCurrentRow(ziel);
}

// Filter is one of the names given to the reset buttons in the constructor, and an empty text
// stands for all filters. Only the controls are changed; the rows in the grid stay until the next
// load.
void TInventurAuswertungSeite::_Filter_Zuruecksetzen(const QString& Filter)
{
    // the date modes, "Nur dieser Tag" and the sort list keep their state
    const bool alle = Filter.isEmpty();
    if (alle || Filter == QLatin1String("Stichtag")) {
        cbInventurDatum->setDate(QDate::currentDate());
        // Emptied and not set to a date. The next load works out the start of the period and
        // writes it into this field.
        fensterbau::datumLeeren(cbInventurDatumAb);
    }
    if (alle || Filter == QLatin1String("StichtagInvBuchungen")) {
        cbInventurDatum_NurInvBuchungen->setDate(QDate::currentDate());
        fensterbau::datumLeeren(cbInventurDatum_NurInvBuchungenAb);
    }
    if (alle || Filter == QLatin1String("Lagerwert")) {
        // Back to the fixed default of the kind. The value of the system parameter comes in again
        // only through FQuorForm_MVShow().
        cbLagerwert->setCurrentIndex(vorgabeBewertung(TeileArt));
        chbx_MitLagerwert->setChecked(false);
    }
    if (alle || Filter == QLatin1String("Keine0Bestaende"))
        chbx_Keine0Bestaende->setChecked(false);
    if ((alle || Filter == QLatin1String("Artikelart")) && dbc_ArtikelArt)
        dbc_ArtikelArt->setCurrentIndex(-1);
    // The pointer is tested because this list exists for articles only. Taking away all ticks
    // lifts the restriction.
    if ((alle || Filter == QLatin1String("Artikeltyp")) && cblArtikeltyp)
        for (int i = 0; i < cblArtikeltyp->count(); ++i)
            cblArtikeltyp->item(i)->setCheckState(Qt::Unchecked);
    if ((alle || Filter == QLatin1String("Warengruppe")) && tcFilterWarenGruppe)
        tcFilterWarenGruppe->setCurrentIndex(-1);
    if ((alle || Filter == QLatin1String("Werkstoff")) && edt_Werkstoff)
        edt_Werkstoff->clear();
    if ((alle || Filter == QLatin1String("Materialgruppe")) && tcFilterMatGruppe)
        tcFilterMatGruppe->setCurrentIndex(-1);
    // Resetting everything clears both tabs of the location. The button beside the location clears
    // only the tab in view and leaves the other as it is.
    if (alle) {
        for (QComboBox* b : {edLagerOrt, edVon_LagerOrt, edBis_LagerOrt})
            b->setCurrentIndex(-1);
    } else if (Filter == QLatin1String("Lagerort")) {
        // the shown way of giving the location
        if (PC_Lagerort->currentIndex() == 0)
            edLagerOrt->setCurrentIndex(-1);
        else
            for (QComboBox* b : {edVon_LagerOrt, edBis_LagerOrt})
                b->setCurrentIndex(-1);
    }
}

// Adds up the cells and asks no database, so the sum belongs to exactly the rows in the grid; an
// empty grid gives 0,00. The text uses German separators: 1234.5 becomes 1.234,50.
void TInventurAuswertungSeite::_Summe_Berechnen()
{
    double summe = 0;
    for (int r = 0; r < grdInvAuswert->rowCount(); ++r)
        summe += lageruebersicht::zellwert(grdInvAuswert, r, "INVENTUR_WERT");
    lbl_SummeLagerwerte->setText(QLocale(QLocale::German).toString(summe, 'f', 2));
}

// Puts the tree and the stack of pages side by side. The signals are connected at the end, when
// the stack has been filled. A stack reports a change as soon as it gets its first widget, and
// _Seite_Gewechselt() must not run while the window is still being built.
TFInventurAuswertung::TFInventurAuswertung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventurAuswertung"));
    setClassName(QStringLiteral("TFInventurAuswertung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Inventurauswertung Artikel / Material"));
    resize(1150, 600);
    auto* v = new QVBoxLayout(this);
    ip_Header = fensterbau::kopf(
        this, QStringLiteral("Inventurauswertung Artikel / Material"),
        QStringLiteral("Führen Sie hier eine Inventurauswertung für Artikel und Material durch. Wählen Sie im linken "
                       "Fensterbrereich einen Punkt aus der Strukturdarstellung aus, um die entsprechende Auswertung zu "
                       "öffnen. Sie haben die Möglichkeit, neben der Filterung der Lagerbestände aller auftretenden "
                       "Buchungsgründe auch nur jene zu filtern, welche tatsächlich Inventurbuchungen darstellen. Wird im "
                       "Filter für den Stichtag kein Von-Datum angegeben, wird zur Vermeidung großer Datenmengen "
                       "automatisch der 1. Januar des Vorvorjahres des gewählten Jahres angenommen. Verwenden Sie das "
                       "Kontrollkästchen 'Als Stichtag', um eine konkrete Stichtagsauswertung ohne Berücksichtigung eines "
                       "Zeitraumes durchzuführen. Die Bereichsangabe des Lagerortes (von..bis) ist nur für Lagerorte mit "
                       "numerischen Bezeichnern sinnvoll, kann jedoch prinzipiell immer angewandt werden."),
        80, "ip_Header");
    v->addWidget(ip_Header);
    auto* teiler = new QSplitter(this);
    fctv_InventurAuswertungStruktur = benannt(new QTreeWidget(teiler), "fctv_InventurAuswertungStruktur");
    fctv_InventurAuswertungStruktur->setHeaderLabel(QStringLiteral("Auswahl"));
    auto* wurzel = new QTreeWidgetItem(fctv_InventurAuswertungStruktur, {QStringLiteral("Inventurauswertung")});
    // The numbers in the items' data link the tree to Seite_Aktivieren(): 11 stands for articles
    // and 12 for materials. The 1 of the root is not passed on, as the handler below deals with
    // the root itself.
    wurzel->setData(0, Qt::UserRole, 1);
    (new QTreeWidgetItem(wurzel, {QStringLiteral("Artikel")}))->setData(0, Qt::UserRole, 11);
    (new QTreeWidgetItem(wurzel, {QStringLiteral("Material")}))->setData(0, Qt::UserRole, 12);
    fctv_InventurAuswertungStruktur->expandAll();
    // wide enough for its entries beside the wide page
    fctv_InventurAuswertungStruktur->setMinimumWidth(170);
    aopgr_InventurAuswertung = benannt(new QStackedWidget(teiler), "aopgr_InventurAuswertung");
    // The first widget in the stack becomes the current one, so this hint shows until a node is
    // chosen. It is no evaluation page, and printing and exporting recognise it by that.
    aopgr_InventurAuswertung->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie links einen Bereich aus."), aopgr_InventurAuswertung));
    Artikel = new TInventurAuswertungSeite(QStringLiteral("A"), aopgr_InventurAuswertung);
    Material = new TInventurAuswertungSeite(QStringLiteral("M"), aopgr_InventurAuswertung);
    aopgr_InventurAuswertung->addWidget(Artikel);
    aopgr_InventurAuswertung->addWidget(Material);
    // Extra width goes to the pages and not to the tree.
    teiler->setStretchFactor(1, 1);
    v->addWidget(teiler, 1);
    auto* fuss = new QHBoxLayout;
    btn_Drucken = fensterbau::knopf(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    auto* schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addStretch();
    btn_CSVExport = fensterbau::knopf(this, QStringLiteral("btn_CSVExport"), QStringLiteral("CSV-Export"));
    fuss->addWidget(btn_Drucken);
    fuss->addWidget(btn_CSVExport);
    fuss->addWidget(schliessen);
    v->addLayout(fuss);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Seite_Drucken(); }); });
    connect(btn_CSVExport, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Seite_Exportieren(); }); });
    connect(schliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(aopgr_InventurAuswertung, &QStackedWidget::currentChanged, this, [this] { _Seite_Gewechselt(); });
    connect(fctv_InventurAuswertungStruktur, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* k) {
        // The tree also reports a change when no item is current any more, and then passes null.
        if (!k)
            return;
        if (k->parent() == nullptr) {
            // the root is no page: the node chosen before is chosen again,
            // once the click that chose the root is done
            if (m_letzterKnoten)
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Tested again because this runs later, from the event queue. Choosing the
                        // node brings the handler back with a real page. That page is already in
                        // front, so the stack reports no change and the page keeps its filters.
                        if (m_letzterKnoten)
                            fctv_InventurAuswertungStruktur->setCurrentItem(m_letzterKnoten);
                    },
                    Qt::QueuedConnection);
            return;
        }
        // Reached only for nodes below the root, so this always holds a node that stands for a
        // page and can be returned to.
        m_letzterKnoten = k;
        Seite_Aktivieren(k->data(0, Qt::UserRole).toInt());
    });
}

// Values other than 11 and 12 are ignored. The stack sends currentChanged only when the page
// really changes, so choosing the page in view again does not set its dates and its sort list
// back.
void TFInventurAuswertung::Seite_Aktivieren(int Knotenwert)
{
    if (Knotenwert != 11 && Knotenwert != 12)
        return;
    aopgr_InventurAuswertung->setCurrentWidget(Knotenwert == 11 ? Artikel : Material);
}

// Follows every change in the stack. The cast gives null for the hint page, and then the title
// says that there is no data and nothing is refreshed.
void TFInventurAuswertung::_Seite_Gewechselt()
{
    auto* seite = qobject_cast<TInventurAuswertungSeite*>(aopgr_InventurAuswertung->currentWidget());
    const QString name = seite == Artikel ? QStringLiteral("Artikel")
                         : seite == Material ? QStringLiteral("Material")
                                             : QStringLiteral("[Keine Daten]");
    ip_Header->SetTitle(QStringLiteral("Inventurauswertung: ") + name);
    if (seite)
        seite->FQuorForm_MVShow();
}

// Prints the last successful load of the page in view. Without a page, or before a load has
// succeeded, there is no query to print from, so both cases end in a message.
void TFInventurAuswertung::_Seite_Drucken()
{
    auto* seite = qobject_cast<TInventurAuswertungSeite*>(aopgr_InventurAuswertung->currentWidget());
    if (!seite) {
        mv::vcl::messageDlg(QStringLiteral("Drucken nicht möglich:\r\nEs wurde kein Bereich ausgewählt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!seite->Geladen) {
        mv::vcl::messageDlg(QStringLiteral("Bitte starten Sie zuerst die Auswertung."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    const bool material = seite->TeileArt == QLatin1String("M");
    // The number comes from the data of the first column's cell and not from its text. The rows
    // are read from top to bottom, so the numbers are in the order of the grid.
    QStringList nummern;
    for (int r = 0; r < seite->grdInvAuswert->rowCount(); ++r)
        nummern << seite->grdInvAuswert->item(r, 0)->data(Qt::UserRole).toString();
    // A copy, so that the additional value does not get into the parameters kept by the page.
    // cMitLagerwert follows the box as it stands when printing, while the other values are those
    // of the load.
    QVariantMap parameter = seite->DruckWerte;
    parameter.insert(QStringLiteral("cMitLagerwert"),
                     seite->chbx_MitLagerwert->isChecked() ? QStringLiteral("J") : QStringLiteral("N"));
    // Created with the first print and then used again; the window is its owner.
    if (!Druck)
        Druck = new TLagerListendruck(this);
    // Report name and data name both depend on the kind and have to be changed together. The query
    // is the one that filled the grid, adapted for the print by _Inventurliste_Druck_Sql().
    Druck->Drucken({material ? QStringLiteral("InventurlisteMaterial;1") : QStringLiteral("Inventurliste;1")}, nummern, parameter,
                   {{material ? QStringLiteral("INVENTURLISTEMATERIAL") : QStringLiteral("INVENTURLISTE"),
                     _Inventurliste_Druck_Sql(seite->DruckSql)}});
}

// Exports the rows of the page in view as the grid holds them, without running the query again.
// Unlike printing it does not look at Geladen.
void TFInventurAuswertung::_Seite_Exportieren()
{
    auto* seite = qobject_cast<TInventurAuswertungSeite*>(aopgr_InventurAuswertung->currentWidget());
    if (!seite) {
        mv::vcl::messageDlg(QStringLiteral("Datenexport nicht möglich:\r\nEs wurde kein Bereich ausgewählt."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // the export answers an empty list itself
    const auto daten = lageruebersicht::exportdaten(seite->grdInvAuswert);
    // The export gets only a plain pointer. The data stays owned by the local variable above,
    // which lives until the export has returned and its result has been shown.
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(daten.get(), QString()), QStringLiteral("_Daten_Exportieren"));
}
