/*
 * Lets the user search order positions, tick several of them and hand them to the calling window,
 * if wanted together with one supplier. The filter controls are turned into a statement, the base
 * list window runs it into QAufpos, and the grid brAufpos shows the rows. Ticks are kept in
 * m_gewaehlt as record numbers of QAufpos in ticking order, so they hold only for the result now
 * loaded and are dropped or translated when it is read again. The supplier part works on a memory
 * table filled from the articles of the listed positions, with the choice held in
 * GewaehlterLieferant. A caller sets its options after FormCreate and before showing, then fetches
 * the rows while the closed window still exists.
 */
#include "orders/auswahl/aufoffpos.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Both titles are also the stem for the " [Anzahl: n]" suffix. Titles are built from the constant
// each time, not from the text on screen, so counts do not pile up after repeated searches.
const QString kTitelPositionen = QStringLiteral("Auftragspositionen");
const QString kTitelLieferant = QStringLiteral("Auswahl Lieferant");
// article numbers per supplier statement (bound parameters of one "in")
constexpr int kArtikelJeAbfrage = 200;

// Digits only for what the user types; the pattern also accepts the empty text, which matters
// because QLineEdit sends returnPressed only for acceptable input: Enter in an empty field still
// starts a search. Text set by code is not checked by the validator, which belongs to the edit and
// is deleted with it.
QLineEdit* zahlfeld(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// Each entry carries its value as item data, and the window reads and sets by that value, not by
// index, so entries can be reordered. The first entry added becomes the current one and is thus
// the default unless another index is set afterwards.
QComboBox* auswahl(QWidget* eltern, const char* name, std::initializer_list<std::pair<const char*, QVariant>> eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    for (const auto& [text, wert] : eintraege)
        c->addItem(QString::fromUtf8(text), wert);
    return c;
}

} // namespace

// Builds the controls, queries and supplier table but reads no data. The order matters in places:
// columns must exist before ColumnByName is used on them, and the supplier table before the grid
// that shows it. What depends on the caller or on the settings follows in FormCreate and doShow.
TFAufOffPos::TFAufOffPos(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFAufOffPos"), QStringLiteral("Liste der Auftragspositionen"),
                     QStringLiteral("Wählen Sie hier die Auftragspositionen aus, die übernommen werden sollen."));
    // several positions are ticked; without a tick nothing is taken over
    Auswahl_Einrichten(true, QString(), QStringLiteral("Bitte wählen Sie mindestens eine Auftragsposition zur Übernahme aus."),
                       "btOK", "btn_Abbrechen");
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1100, 700);
    ip_Kopf->setFixedHeight(40);
    transLokal->setObjectName(QStringLiteral("transLokal"));
    QAufpos->setObjectName(QStringLiteral("QAufpos"));
    dsAufpos->setObjectName(QStringLiteral("dsAufpos"));
    ibKdliefAd = benannt(new mv::db::Query(this), "ibKdliefAd");
    ibKdliefAd->setTransaction(transLokal);
    ibKdliefAd->setSql(QStringLiteral(
        "select KURZBEZEICHNUNG, NAME, STRASSE, PLZ, ORT from KdLiefAd where KUNDENNR=:cKundenNr"));
    // Gets no SQL here, because the number of parameters depends on the articles found;
    // _Lieferanten_Ermitteln writes the statement for each block.
    qry_GetLieferantenFromArtikel = benannt(new mv::db::Query(this), "qry_GetLieferantenFromArtikel");
    qry_GetLieferantenFromArtikel->setTransaction(transLokal);
    qry_Lieferant = benannt(new mv::db::Query(this), "qry_Lieferant");
    qry_Lieferant->setTransaction(transLokal);
    qry_Lieferant->setSql(QStringLiteral(
        "select l.LIEFNR, l.SUCHNAME, l.NAME, l.STRASSE, l.PLZ, l.ORT from LIEFERST l where l.LIEFNR = :iLieferant"));
    fensterbau::anbinden({transLokal}, {ibKdliefAd, qry_GetLieferantenFromArtikel, qry_Lieferant});

    MemTbl_Lieferanten = benannt(new mv::db::MemoryDataSet(this), "MemTbl_Lieferanten");
    using mv::db::FieldType;
    // NUMMER identifies the row in this table and is handed out by lieferantAnhaengen; the double
    // click finds its row by it. LIEFNR is plain data and is not used as a key.
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    // "J" or "N", shown as a check box. At most one row may hold "J", and it has to agree with
    // GewaehlterLieferant; whoever writes one must write the other.
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("AUSWAHL"), FieldType::String, 1);
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("LIEFNR"), FieldType::Integer);
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("SUCHNAME"), FieldType::String, 50);
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("NAME"), FieldType::String, 100);
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("STRASSE"), FieldType::String, 100);
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("PLZ"), FieldType::String, 10);
    MemTbl_Lieferanten->addFieldDef(QStringLiteral("ORT"), FieldType::String, 100);
    ds_Lieferanten = benannt(new mv::db::DataSource(this), "ds_Lieferanten");
    ds_Lieferanten->setDataSet(MemTbl_Lieferanten);

    // --- filters, sort, search (the list window's filter area) -----------------------------------
    auto* filterbereich = new QWidget(pnl_Filter);
    auto* filter = new QGridLayout(filterbereich);
    filter->setContentsMargins(0, 0, 0, 0);
    tAuftragNr = zahlfeld(benannt(new QLineEdit(this), "tAuftragNr"));
    tKundenNr = zahlfeld(benannt(new QLineEdit(this), "tKundenNr"));
    tKundenNr->setMaxLength(5);
    BtKundenNr = mv::vcl::button(this, QStringLiteral("BtKundenNr"), QStringLiteral("..."),
                                 QStringLiteral("Kunden-Liste"));
    // Filled through the callback instead of here, because the addresses depend on the customer
    // number entered later.
    lcLieferadresse = fensterbau::aufklapp<QComboBox>(this, "lcLieferadresse", [this] { lieferadressenLaden(); });
    edBestellnr = benannt(new QLineEdit(this), "edBestellnr");
    edArtikelNr = benannt(new QLineEdit(this), "edArtikelNr");
    cbArt = auswahl(this, "cbArt",
                    {{"Normale Aufträge", int(aufoffpos::ArtNormal)},
                     {"Mengenkontrakte", int(aufoffpos::ArtMengenkontrakte)},
                     {"Aufträge mit Zusatzartikel", int(aufoffpos::ArtZusatzartikel)},
                     {"Reklamationen", int(aufoffpos::ArtReklamationen)},
                     {"Reparaturen", int(aufoffpos::ArtReparaturen)},
                     {"Alle Aufträge", int(aufoffpos::ArtAlle)}});
    cbx_Status = auswahl(this, "cbx_Status",
                         {{"<Keine Auswahl>", QStringLiteral("X")}, {"Offen", QStringLiteral("N")},
                          {"Erledigt", QStringLiteral("J")}});
    // Index 1 is "Offen", so a fresh window searches with status "N" until the user changes it.
    cbx_Status->setCurrentIndex(1);
    cbAuftragsart = auswahl(this, "cbAuftragsart",
                            {{"Artikel und Textartikel", int(aufoffpos::TypAlle)},
                             {"Nur Artikel", int(aufoffpos::TypNurArtikel)},
                             {"Nur Textartikel", int(aufoffpos::TypNurText)}});
    auto* kunde = new QHBoxLayout;
    kunde->addWidget(tKundenNr);
    kunde->addWidget(BtKundenNr);
    int spalte = 0;
    // Puts the label in row 0 and the control in row 1 of the same column; spalte moves on only
    // with the control. The second call, for example, sets "Kundennummer" at (0, 1) and the layout
    // with field and button at (1, 1). The choice has to be made with "if constexpr", since
    // addWidget does not compile for a layout.
    auto feld = [&](const char* text, auto* w) {
        filter->addWidget(new QLabel(QString::fromUtf8(text), this), 0, spalte);
        if constexpr (std::is_same_v<decltype(w), QHBoxLayout*>)
            filter->addLayout(w, 1, spalte++);
        else
            filter->addWidget(w, 1, spalte++);
    };
    feld("Auftragsnummer", tAuftragNr);
    feld("Kundennummer", kunde);
    feld("Lief.Ad.:", lcLieferadresse);
    feld("Bestellnummer%", edBestellnr);
    feld("Artikelnummer%", edArtikelNr);
    feld("Auftragsart", cbArt);
    feld("Status", cbx_Status);
    feld("Artikeltyp", cbAuftragsart);
    Filterleiste()->insertWidget(0, filterbereich, 1);
    BtPosSuchen->setObjectName(QStringLiteral("BtPosSuchen"));
    BtPosSuchen->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    QBoxLayout* sort = Filterzeile_Neu();
    sort->addWidget(new QLabel(QStringLiteral("Sortierung"), this));
    rbSortAuftrag = benannt(new QRadioButton(QStringLiteral("Auftrag"), this), "rbSortAuftrag");
    rbSortArtikelNr = benannt(new QRadioButton(QStringLiteral("Artikelnummer"), this), "rbSortArtikelNr");
    rbSortKunde = benannt(new QRadioButton(QStringLiteral("Kunde"), this), "rbSortKunde");
    rbSortTermin = benannt(new QRadioButton(QStringLiteral("Termin"), this), "rbSortTermin");
    // The buttons react to clicked, which setChecked does not send. FormCreate can therefore
    // preset the sort order without starting a search.
    for (QRadioButton* r : {rbSortAuftrag, rbSortArtikelNr, rbSortKunde, rbSortTermin}) {
        sort->addWidget(r);
        // every sort button searches
        connect(r, &QRadioButton::clicked, this, [this] { _SucheStarten(); });
    }
    sort->addStretch(1);

    // --- positions --------------------------------------------------------------------------------
    ip_AufPos = fensterbau::kopf(pnl_Filter, kTitelPositionen, QString(), 24, "ip_AufPos");
    Filterzeile_Neu()->addWidget(ip_AufPos);
    brAufpos->setObjectName(QStringLiteral("brAufpos"));
    // The names are field names of the position query. The calls below dereference the result of
    // ColumnByName directly, so a column renamed or removed here must be changed there as well.
    for (const auto& [feld, titel] : std::initializer_list<std::pair<const char*, QString>>{
         {"AUFTRAGNR", QStringLiteral("Auftrags-~nummer")},
         {"AUFPOS", QStringLiteral("Auftrags-~position")},
         {"ARTIKELNR", QStringLiteral("Artikelnummer")},
         {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
         {"BMENGE", QStringLiteral("Menge")},
         {"LIEFMENGE", QStringLiteral("Liefer-/~Abruf-~menge")},
         {"SUCHNAME", QStringLiteral("Kunde")},
         {"KURZBEZEICHNUNG", QStringLiteral("Liefer-~adresse")},
         {"BESTELLNR", QStringLiteral("Bestell-~nummer")},
         {"BESTPOS", QStringLiteral("Bestell-~position")},
         {"TERMIN", QStringLiteral("Termin")},
         {"BEMERKUNG", QStringLiteral("Bemerkung")},
         {"LIEFERKZ", QStringLiteral("Geliefert")},
         {"RECHKZ", QStringLiteral("Berechnet")},
         {"RAAUFTRAGNR", QStringLiteral("Mengen-~kontrakt-~nummer")},
         {"RAAUFPOS", QStringLiteral("Mengen-~kontrakt-~position")},
         {"REKLAMATION", QStringLiteral("Reklamation")},
         {"KOMPLETTLIEFERUNG", QStringLiteral("Komplett-~lieferung")}})
        Spalte(QLatin1String(feld), titel);
    // Hidden but needed: NUMMER is the grid's key field, and nachAenderungLesen finds the ticked
    // positions again by it.
    Spalte(QStringLiteral("NUMMER"), QString())->SetVisible(false);
    brAufpos->KeyField = QStringLiteral("NUMMER");
    // a double click does not take over: the ticks do
    brAufpos->OnDblClick = nullptr;
    for (const char* f : {"BMENGE", "LIEFMENGE"})
        brAufpos->Columns().ColumnByName(QLatin1String(f))->SetFormatString(QStringLiteral("0.00"));
    brAufpos->Columns().ColumnByName(QStringLiteral("TERMIN"))->SetFormatString(QStringLiteral("dd.mm.yy"));
    for (const char* f : {"ARTIKELBEZ", "BEMERKUNG"})
        brAufpos->Columns().ColumnByName(QLatin1String(f))->ShowRTFAsPlain = true;
    for (const char* f : {"LIEFERKZ", "RECHKZ", "REKLAMATION", "KOMPLETTLIEFERUNG"})
        brAufpos->Columns().ColumnByName(QLatin1String(f))->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // the ticked rows in the order they were ticked
    brAufpos->OnSelect = [this](mv::comp::TwowCustomDBGrid& g, int zeile, bool gewaehlt) {
        // The event delivers a row of the grid, while m_gewaehlt needs the record number that
        // QAufpos can be positioned on, so the row is translated through its node.
        const auto& knoten = g.DataLink().Nodes;
        if (zeile < 0 || zeile >= int(knoten.size()))
            return;
        const int satz = knoten[size_t(zeile)].RecNo;
        // Removing first keeps each record in the list once, whatever the grid reports. Ticking 5,
        // then 2, then reporting 5 again gives 2, 5: a repeated tick moves to the end. For an
        // untick the removal is all that happens.
        m_gewaehlt.removeAll(satz);
        if (gewaehlt)
            m_gewaehlt << satz;
    };
    // Enter and Escape have to be caught before the grid handles them itself; see eventFilter.
    brAufpos->installEventFilter(this);
    // --- below the positions: ticks and suppliers ----------------------------------------------------
    auto* unten = new QWidget(this);
    auto* v = new QVBoxLayout(unten);
    v->setContentsMargins(0, 0, 0, 0);
    auto* auswahlKnoepfe = new QHBoxLayout;
    btAlle = mv::vcl::button(this, QStringLiteral("btAlle"), QStringLiteral("Alles auswählen"));
    btKeine = mv::vcl::button(this, QStringLiteral("btKeine"), QStringLiteral("Auswahl aufheben"));
    auswahlKnoepfe->addWidget(btAlle);
    auswahlKnoepfe->addWidget(btKeine);
    auswahlKnoepfe->addStretch(1);
    v->addLayout(auswahlKnoepfe);

    // --- suppliers ----------------------------------------------------------------------------------
    ip_AuswahlLieferant = fensterbau::kopf(this, kTitelLieferant, QString(), 24, "ip_AuswahlLieferant");
    v->addWidget(ip_AuswahlLieferant);
    grd_Lieferanten = fensterbau::gitter(this, "grd_Lieferanten", ds_Lieferanten,
                                         {{"AUSWAHL", QStringLiteral("Auswahl")},
                                          {"LIEFNR", QStringLiteral("Lieferanten-~nummer")},
                                          {"SUCHNAME", QStringLiteral("Lieferant")},
                                          {"NAME", QStringLiteral("Name")},
                                          {"STRASSE", QStringLiteral("Straße")},
                                          {"PLZ", QStringLiteral("PLZ")},
                                          {"ORT", QStringLiteral("Ort")}},
                                         {QStringLiteral("NUMMER")});
    grd_Lieferanten->Columns().ColumnByName(QStringLiteral("AUSWAHL"))
        ->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
    // A double click toggles: the row's NUMMER leads to its record in the memory table, and the
    // opposite of its present mark is passed on. Double-clicking the chosen supplier therefore
    // leaves none chosen.
    grd_Lieferanten->OnDataDblClick = [this](mv::comp::TwowCustomDBGrid& g, const QString&) {
        if (g.Count() == 0)
            return;
        const int nr = g.GetAsInteger(QStringLiteral("NUMMER"));
        if (MemTbl_Lieferanten->locate(QStringLiteral("NUMMER"), nr))
            Lieferant_Waehlen(MemTbl_Lieferanten->recNo(),
                              MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).asString() != QLatin1String("J"));
    };
    v->addWidget(grd_Lieferanten, 1);
    btn_LieferantHinzu = mv::vcl::button(this, QStringLiteral("btn_LieferantHinzu"),
                                         QStringLiteral("Lieferant\r\nhinzufügen"));
    auto* lz = new QHBoxLayout;
    lz->addWidget(btn_LieferantHinzu);
    lz->addStretch(1);
    v->addLayout(lz);
    Unterbereich_Setzen(unten);

    for (QLineEdit* e : {tAuftragNr, tKundenNr, edBestellnr, edArtikelNr})
        connect(e, &QLineEdit::returnPressed, this, [this] { _SucheStarten(); });
    connect(tKundenNr, &QLineEdit::textChanged, this, [this] {
        // the delivery addresses belong to the customer
        lcLieferadresse->clear();
    });
    connect(BtKundenNr, &QPushButton::clicked, this, [this] {
        // An empty result leaves the field alone. A new number goes through textChanged and so
        // empties the delivery addresses of the former customer as well.
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            tKundenNr->setText(QString::number(k->KundenNr));
    });
    connect(btAlle, &QPushButton::clicked, this, [this] { Alle_Auswaehlen(); });
    connect(btKeine, &QPushButton::clicked, this, [this] { Auswahl_Aufheben(); });
    connect(btn_LieferantHinzu, &QPushButton::clicked, this, [this] {
        if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen())
            Lieferant_Hinzufuegen(l->LiefNr);
    });
    // what another window saved shows without a new search
    aenderung::abonnieren<aenderung::Auftrag>(this, [this](const aenderung::Auftrag&, const TAenderung&) {
        // m_abfrage is set by the first search whose filters were accepted. Before that there is
        // nothing to read again, and a message from another window has no effect.
        if (m_abfrage)
            nachAenderungLesen();
    });
}

TFAufOffPos::~TFAufOffPos() = default;

// Brings the window to its defaults after the base class has done its part. Options set by a
// caller before this point are overwritten.
void TFAufOffPos::FormCreate()
{
    TFListenfenster::FormCreate();
    // the filters are the window's own controls
    pnl_Filter->show();
    // nothing taken over until "Übernehmen"
    _Auswahl_Zuruecknehmen(this);
    setCaption(ip_Kopf->Title());
    // Off by default; a caller who wants the supplier part must switch it on after FormCreate and
    // before the window is shown, since doShow reads it for the visibility.
    MitLieferantenauswahl = false;
    // Without _dataGlobal an empty setting is converted. A result that is none of the three cases
    // named here selects sorting by date.
    switch (aufoffpos::Sortierung_Aus_Einstellung(_dataGlobal ? _dataGlobal->SORTIERUNG_AUFOFFPOS : QString())) {
    case aufoffpos::SortAuftrag: rbSortAuftrag->setChecked(true); break;
    case aufoffpos::SortKunde: rbSortKunde->setChecked(true); break;
    case aufoffpos::SortArtikelNr: rbSortArtikelNr->setChecked(true); break;
    default: rbSortTermin->setChecked(true); break;
    }
}

// Fields and options must be in place before the base doShow, because that starts the search and
// Filter() reads the controls. The window can be shown more than once, as closing only hides it,
// so the result of an earlier run is taken back here too.
void TFAufOffPos::doShow()
{
    // the order and customer the caller handed
    const TFormularSchluessel vorgabe = _Formularschluessel(this);
    tAuftragNr->setText(vorgabe.Schluessel);
    ip_AuswahlLieferant->setVisible(MitLieferantenauswahl);
    grd_Lieferanten->setVisible(MitLieferantenauswahl);
    btn_LieferantHinzu->setVisible(MitLieferantenauswahl);
    if (MitLieferantenauswahl && !MemTbl_Lieferanten->active())
        MemTbl_Lieferanten->createDataSet();
    // Only a customer that was really handed over replaces the field, so a number set earlier with
    // SetKundenNr survives. The order number above is overwritten in any case, also with nothing.
    if (!vorgabe.Schluessel_2.isEmpty())
        tKundenNr->setText(vorgabe.Schluessel_2);
    _Auswahl_Zuruecknehmen(this);
    m_uebernommenOk = false;
    // the picker searches when it is shown
    TFListenfenster::doShow();
    // Comes last because the search on showing can move the focus to the grid in Geladen; the user
    // should start in the order number.
    tAuftragNr->setFocus();
}

// Snapshot of the controls as the user left them. Numbers stay text and are not checked here;
// aufoffpos::Abfrage_Bilden judges them and reports problems in Fehler.
aufoffpos::Filter TFAufOffPos::Filter() const
{
    aufoffpos::Filter f;
    f.AuftragNr = tAuftragNr->text();
    f.KundenNr = tKundenNr->text();
    f.Bestellnr = edBestellnr->text();
    f.ArtikelNr = edArtikelNr->text();
    // Index -1 means that no address is chosen, which is the state after loading the list and
    // after a change of customer. The filter then stays empty.
    f.Lieferadresse = lcLieferadresse->currentIndex() >= 0 ? lcLieferadresse->currentData().toString() : QString();
    f.Art = cbArt->currentData().toInt();
    f.Status = cbx_Status->currentData().toString();
    f.Typ = cbAuftragsart->currentData().toInt();
    f.Sort = rbSortAuftrag->isChecked()     ? aufoffpos::SortAuftrag
             : rbSortArtikelNr->isChecked() ? aufoffpos::SortArtikelNr
             : rbSortKunde->isChecked()     ? aufoffpos::SortKunde
                                            : aufoffpos::SortTermin;
    return f;
}

// The order type sits in cbArt. The similarly named cbAuftragsart holds the article type and
// belongs to Artikeltyp(); mixing them up compiles without complaint, as both deliver an int.
int TFAufOffPos::Auftragsart() const
{
    return cbArt->currentData().toInt();
}

// A value that is not in the list leaves the present choice as it is, and the caller is not told.
// SetArtikeltyp behaves the same way.
void TFAufOffPos::SetAuftragsart(int Wert)
{
    if (const int i = cbArt->findData(Wert); i >= 0)
        cbArt->setCurrentIndex(i);
}

int TFAufOffPos::Artikeltyp() const
{
    return cbAuftragsart->currentData().toInt();
}

void TFAufOffPos::SetArtikeltyp(int Wert)
{
    if (const int i = cbAuftragsart->findData(Wert); i >= 0)
        cbAuftragsart->setCurrentIndex(i);
}

QString TFAufOffPos::KundenNr() const
{
    return tKundenNr->text();
}

// Passes through the same textChanged as typing, so loaded delivery addresses are dropped when the
// number changes. The field's limit applies here too: "1234567" would be kept as "12345".
void TFAufOffPos::SetKundenNr(const QString& Wert)
{
    tKundenNr->setText(Wert.trimmed());
}

QString TFAufOffPos::Kopftitel() const
{
    return ip_Kopf->Title();
}

// Keeps heading and window caption equal. FormCreate copies the heading to the caption only once,
// so later changes should go through here.
void TFAufOffPos::SetKopftitel(const QString& Wert)
{
    ip_Kopf->SetTitle(Wert);
    setCaption(Wert);
}

// Common entry for Enter in the filter fields, the sort buttons and F5. Aktualisieren belongs to
// the base class, which comes back to this class through Abfrage_Bilden for the statement and
// Geladen for the result.
void TFAufOffPos::_SucheStarten()
{
    Aktualisieren();
}

// Clears the old result first and then supplies statement and values. If the filters are refused
// it returns false with an empty list, while m_abfrage keeps the last accepted search, which a
// later change message can still run.
bool TFAufOffPos::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    brAufpos->SelectNone();
    // The record numbers belong to the result about to be closed; kept any longer, they would
    // point at other positions after the next read.
    m_gewaehlt.clear();
    ip_AufPos->SetTitle(kTitelPositionen);
    QAufpos->close();
    brAufpos->Clear();
    // A read after a change message reuses the stored search instead of the controls. The user may
    // have typed half a new filter without searching, and the list must not switch to it by
    // itself.
    if (!m_nachAenderung || !m_abfrage) {
        const aufoffpos::Abfrage a = aufoffpos::Abfrage_Bilden(Filter());
        if (!a.Fehler.isEmpty()) {
            mv::vcl::messageDlg(a.Fehler, mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return false;
        }
        // the answer of the SQL display does not stop the search
        _SQL_Anzeigen(zQuorSQLAnzeige(), a.Sql);
        m_abfrage = a;
    }
    Sql = m_abfrage->Sql;
    Werte = m_abfrage->Werte;
    // Done only after QAufpos was closed above, so that no open result hangs on the transaction
    // being renewed.
    transaktionErneuern(transLokal);
    return true;
}

// Finishes a read: count in the title, colours, then focus and suppliers. If the query is not
// open, the title keeps the plain text set by Abfrage_Bilden.
void TFAufOffPos::Geladen()
{
    if (!QAufpos->active()) {
        brAufpos->Clear();
        return;
    }
    ip_AufPos->SetTitle(kTitelPositionen + QStringLiteral(" [Anzahl: ") + QString::number(QAufpos->recordCount())
                        + QLatin1Char(']'));
    aufposFarben();
    // A read caused by another window stops here. Going on would pull the focus into the grid, and
    // _Lieferanten_Ermitteln would throw away the supplier already chosen.
    if (m_nachAenderung)
        return;
    if (brAufpos->isVisible())
        brAufpos->setFocus();
    if (MitLieferantenauswahl)
        _Lieferanten_Ermitteln();
}

void TFAufOffPos::nachAenderungLesen()
{
    // the search read again; the ticked positions stay ticked, in their order
    QList<int> nummern;
    // Record numbers can shift with the new read, so the ticks are noted by NUMMER first. If the
    // ticked position 812 was record 4 and a new one is read in front of it, it is found again as
    // record 5.
    for (int i = 0; i < m_gewaehlt.size(); ++i)
        if (_Gewaehlte_Position(i))
            nummern << QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger();
    // Abfrage_Bilden and Geladen both look at this flag during Aktualisieren, so it has to span
    // exactly that call; a later search by the user must find it false.
    m_nachAenderung = true;
    Aktualisieren();
    m_nachAenderung = false;
    if (nummern.isEmpty() || !QAufpos->active())
        return;
    auto& link = brAufpos->DataLink();
    // The outer loop runs in the old ticking order, because m_gewaehlt was emptied and OnSelect
    // appends in the order of these calls. A position that is no longer in the result finds no row
    // and loses its tick.
    for (int nummer : nummern)
        for (int r = 0; r < link.RecordCount(); ++r)
            if (link.GetAsStringByRecNo(r, QStringLiteral("NUMMER")).toInt() == nummer) {
                link.SelectRecord(r, true, false);
                break;
            }
    brAufpos->RefreshView(false, true);
}

void TFAufOffPos::aufposFarben()
{
    // positions with a complaint on a silver background
    auto& link = brAufpos->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i)
        if (link.GetAsStringByRecNo(i, QStringLiteral("REKLAMATION")).trimmed() == QLatin1String("J"))
            link.SetRowColorsByRecNo(i, mv::comp::clSilver, mv::comp::clBlack, 0);
}

// Appends one row and expects the table to be active. It neither looks for the same LIEFNR nor
// touches other rows or GewaehlterLieferant; the callers see to that. The running number is not
// reset when the table is emptied, so it keeps rising across searches.
void TFAufOffPos::lieferantAnhaengen(int liefNr, const QString& suchname, const QString& name, const QString& strasse,
                                     const QString& plz, const QString& ort, bool gewaehlt)
{
    MemTbl_Lieferanten->append();
    MemTbl_Lieferanten->fieldByName(QStringLiteral("NUMMER")).setAsInteger(m_naechsteLieferantenNummer++);
    MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).setAsString(gewaehlt ? QStringLiteral("J") : QStringLiteral("N"));
    MemTbl_Lieferanten->fieldByName(QStringLiteral("LIEFNR")).setAsInteger(liefNr);
    MemTbl_Lieferanten->fieldByName(QStringLiteral("SUCHNAME")).setAsString(suchname);
    MemTbl_Lieferanten->fieldByName(QStringLiteral("NAME")).setAsString(name);
    MemTbl_Lieferanten->fieldByName(QStringLiteral("STRASSE")).setAsString(strasse);
    MemTbl_Lieferanten->fieldByName(QStringLiteral("PLZ")).setAsString(plz);
    MemTbl_Lieferanten->fieldByName(QStringLiteral("ORT")).setAsString(ort);
    MemTbl_Lieferanten->post();
}

// Fills the supplier table for the positions listed: collect the article numbers, query both
// sources in blocks, append each supplier once, and preselect a single hit.
void TFAufOffPos::_Lieferanten_Ermitteln()
{
    mv::vcl::WaitCursor sanduhr(Qt::BusyCursor);
    if (!MemTbl_Lieferanten->active())
        MemTbl_Lieferanten->createDataSet();
    // Starts from nothing: suppliers added by hand and an earlier choice are lost with each new
    // search.
    MemTbl_Lieferanten->emptyDataSet();
    GewaehlterLieferant = -1;
    // the article numbers of every listed position (not only the ticked ones)
    QSet<QString> menge;
    const auto& link = brAufpos->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        const QString nr = link.GetAsStringByRecNo(i, QStringLiteral("ARTIKELNR")).trimmed();
        if (!nr.isEmpty())
            menge.insert(nr);
    }
    // The set removes repeated articles but has no fixed order; sorting makes the blocks the same
    // for the same list.
    QStringList artikel(menge.begin(), menge.end());
    artikel.sort();
    try {
        if (!artikel.isEmpty()) {
            // first the suppliers named in the articles, then those with a
            // purchase price for them; each supplier once, by number
            QSet<int> vorhanden;
            for (const char* quelle : {"  left outer join ARTIKEL a on (a.LIEFERANT = l.LIEFNR) \r\nwhere \r\n  a.ARTIKELNR in (",
                                       "  left outer join PREISE_EK p on (p.LIEFERANTENNR = l.LIEFNR)\r\nwhere\r\n  p.ARTIKELNR in ("}) {
                // "distinct" works only within one statement, and a supplier can turn up in
                // several blocks. The map merges these hits and also brings them into the order of
                // LIEFNR.
                QMap<int, QStringList> gefunden;
                // With 450 articles the blocks start at 0, 200 and 400 and hold 200, 200 and 50
                // numbers, which makes three statements for each of the two sources.
                for (qsizetype von = 0; von < artikel.size(); von += kArtikelJeAbfrage) {
                    const QStringList teil = artikel.mid(von, kArtikelJeAbfrage);
                    QStringList namen;
                    // Only parameter names go into the text; the article numbers are bound below.
                    // The last block is usually shorter, 50 numbers giving :A0 to :A49, so the
                    // statement is written anew each time.
                    for (qsizetype i = 0; i < teil.size(); ++i)
                        namen << QStringLiteral(":A%1").arg(i);
                    const QString sql = QStringLiteral("select distinct \r\n  l.LIEFNR, \r\n  l.SUCHNAME, \r\n  l.NAME, \r\n"
                                                       "  l.BEZEICHNUNG, \r\n  l.STRASSE, \r\n  l.PLZ, \r\n  l.ORT \r\n"
                                                       "from LIEFERST l \r\n")
                                        + QLatin1String(quelle) + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
                    _SQL_Anzeigen(zQuorSQLAnzeige(), sql);
                    qry_GetLieferantenFromArtikel->close();
                    qry_GetLieferantenFromArtikel->setSql(sql);
                    for (qsizetype i = 0; i < teil.size(); ++i)
                        qry_GetLieferantenFromArtikel->paramByName(QStringLiteral("A%1").arg(i)).setAsString(teil.at(i));
                    transLokal->ensureActive();
                    qry_GetLieferantenFromArtikel->open();
                    for (; !qry_GetLieferantenFromArtikel->eof(); qry_GetLieferantenFromArtikel->next()) {
                        auto wert = [this](const char* f) {
                            return qry_GetLieferantenFromArtikel->fieldByName(QLatin1String(f)).asString();
                        };
                        // The order of the five values is relied on below, where they are read by
                        // position with w.at(0) to w.at(4).
                        gefunden.insert(qry_GetLieferantenFromArtikel->fieldByName(QStringLiteral("LIEFNR")).asInteger(),
                                        {wert("SUCHNAME"), wert("NAME"), wert("STRASSE"), wert("PLZ"), wert("ORT")});
                    }
                    qry_GetLieferantenFromArtikel->close();
                }
                // If the articles name suppliers 30 and 10 and the prices 20 and 10, the table
                // gets 10, 30, 20: sorted within each source, and 10 is skipped the second time.
                for (auto it = gefunden.cbegin(); it != gefunden.cend(); ++it) {
                    if (vorhanden.contains(it.key()))
                        continue;
                    vorhanden.insert(it.key());
                    const QStringList& w = it.value();
                    lieferantAnhaengen(it.key(), w.at(0), w.at(1), w.at(2), w.at(3), w.at(4), false);
                }
            }
            // A single supplier needs no decision, so it is marked and taken as the choice;
            // Auswahl_Zulassen then has no reason to ask. With two or more, none is marked.
            if (MemTbl_Lieferanten->recordCount() == 1) {
                MemTbl_Lieferanten->first();
                MemTbl_Lieferanten->edit();
                MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).setAsString(QStringLiteral("J"));
                MemTbl_Lieferanten->post();
                GewaehlterLieferant = MemTbl_Lieferanten->fieldByName(QStringLiteral("LIEFNR")).asInteger();
            }
        }
    } catch (const std::exception& e) {
        // Rows appended before the error stay in the table, and the method goes on to show them
        // with their count. The message needs _dataGlobal.
        qry_GetLieferantenFromArtikel->close();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAufOffPos._Lieferanten_Ermitteln()"),
                                        QStringLiteral("Problem beim Ermitteln der Lieferanten."),
                                        QString::fromUtf8(e.what()), &e);
    }
    ip_AuswahlLieferant->SetTitle(kTitelLieferant + QStringLiteral(" [Anzahl: ")
                                  + QString::number(MemTbl_Lieferanten->recordCount()) + QLatin1Char(']'));
    grd_Lieferanten->Reload();
    MemTbl_Lieferanten->first();
    brAufpos->First();
}

// Satz is a record number of the memory table, counted from 1; anything outside the table changes
// nothing. With three rows, Satz 2 and Gewaehlt true, the marks become N, J, N. With Gewaehlt
// false all become N and GewaehlterLieferant stays -1.
void TFAufOffPos::Lieferant_Waehlen(int Satz, bool Gewaehlt)
{
    if (!MemTbl_Lieferanten->active() || Satz < 1 || Satz > MemTbl_Lieferanten->recordCount())
        return;
    // one supplier at most
    GewaehlterLieferant = -1;
    for (MemTbl_Lieferanten->first(); !MemTbl_Lieferanten->eof(); MemTbl_Lieferanten->next()) {
        const bool dieser = MemTbl_Lieferanten->recNo() == Satz && Gewaehlt;
        const QString wert = dieser ? QStringLiteral("J") : QStringLiteral("N");
        // Writes only rows whose mark really changes: moving the choice from one supplier to
        // another edits two rows, however long the list is.
        if (MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).asString() != wert) {
            MemTbl_Lieferanten->edit();
            MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).setAsString(wert);
            MemTbl_Lieferanten->post();
        }
        if (dieser)
            GewaehlterLieferant = MemTbl_Lieferanten->fieldByName(QStringLiteral("LIEFNR")).asInteger();
    }
    // The loop has run to the end of the table, so the record is set back to the row the user was
    // on.
    MemTbl_Lieferanten->setRecNo(Satz);
    grd_Lieferanten->Reload();
}

// Adds the supplier from the master data and makes it the choice. An unknown number adds nothing
// and leaves the earlier choice standing.
void TFAufOffPos::Lieferant_Hinzufuegen(int LiefNr)
{
    try {
        qry_Lieferant->close();
        qry_Lieferant->paramByName(QStringLiteral("iLieferant")).setAsInteger(LiefNr);
        transLokal->ensureActive();
        qry_Lieferant->open();
        if (!qry_Lieferant->isEmpty()) {
            if (!MemTbl_Lieferanten->active())
                MemTbl_Lieferanten->createDataSet();
            // The new row is appended as chosen, so the marks of the others must go first to keep
            // one supplier at most.
            for (MemTbl_Lieferanten->first(); !MemTbl_Lieferanten->eof(); MemTbl_Lieferanten->next())
                if (MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).asString() != QLatin1String("N")) {
                    MemTbl_Lieferanten->edit();
                    MemTbl_Lieferanten->fieldByName(QStringLiteral("AUSWAHL")).setAsString(QStringLiteral("N"));
                    MemTbl_Lieferanten->post();
                }
            auto wert = [this](const char* f) { return qry_Lieferant->fieldByName(QLatin1String(f)).asString(); };
            lieferantAnhaengen(LiefNr, wert("SUCHNAME"), wert("NAME"), wert("STRASSE"), wert("PLZ"), wert("ORT"), true);
            GewaehlterLieferant = LiefNr;
            ip_AuswahlLieferant->SetTitle(kTitelLieferant + QStringLiteral(" [Anzahl: ")
                                          + QString::number(MemTbl_Lieferanten->recordCount()) + QLatin1Char(']'));
            grd_Lieferanten->Reload();
        }
        qry_Lieferant->close();
    } catch (const std::exception& e) {
        qry_Lieferant->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_Lieferant, QStringLiteral("TFAufOffPos.btn_LieferantHinzuClick()"),
                                              QString::fromUtf8(e.what()), &e);
    }
}

// Reads the addresses of the customer now entered, each time anew. The list is emptied before
// anything else, so an earlier choice is gone even if the customer is missing or the query fails.
void TFAufOffPos::lieferadressenLaden()
{
    lcLieferadresse->clear();
    const QString kunde = tKundenNr->text().trimmed();
    if (kunde.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte zuerst eine Kundennummer eingeben."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    try {
        ibKdliefAd->close();
        ibKdliefAd->paramByName(QStringLiteral("cKundenNr")).setAsString(kunde);
        transLokal->ensureActive();
        ibKdliefAd->open();
        for (; !ibKdliefAd->eof(); ibKdliefAd->next()) {
            auto wert = [this](const char* f) { return ibKdliefAd->fieldByName(QLatin1String(f)).asString().trimmed(); };
            const QString kurz = wert("KURZBEZEICHNUNG");
            // The visible text joins all five fields to tell similar addresses apart, but only
            // KURZBEZEICHNUNG is stored as value, and that is what Filter() passes on.
            lcLieferadresse->addItem(
                QStringList{kurz, wert("NAME"), wert("STRASSE"), wert("PLZ"), wert("ORT")}.join(QStringLiteral("  ")), kurz);
        }
        ibKdliefAd->close();
        // The first addItem makes entry 0 current. Without this step the next search would be
        // narrowed to an address nobody picked.
        lcLieferadresse->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        ibKdliefAd->close();
        if (_dataGlobal)
            _Fehlermeldung_Query(ibKdliefAd, QStringLiteral("TFAufOffPos.lcLieferadresse"),
                                              QString::fromUtf8(e.what()), &e);
    }
}

void TFAufOffPos::Alle_Auswaehlen()
{
    // ticking order of "all": the order of the list
    auto& link = brAufpos->DataLink();
    // Walks the displayed rows and translates each to its record number, so the ticks follow what
    // the user sees even where that differs from the order of the records.
    for (int i = 0; i < link.DisplayCount(); ++i)
        link.SelectRecord(link.RecNoOfIndex(i), true, false);
    brAufpos->RefreshView(false, true);
}

void TFAufOffPos::Auswahl_Aufheben()
{
    brAufpos->SelectNone();
    m_gewaehlt.clear();
}

// Moves QAufpos to a ticked row, so that its fields can be read directly afterwards. Index counts
// from 0 in ticking order, not in list order. On false the fields must not be used: the index is
// out of range, the query is closed, or the record could not be reached.
bool TFAufOffPos::_Gewaehlte_Position(int Index)
{
    if (Index < 0 || Index >= m_gewaehlt.size() || !QAufpos->active())
        return false;
    QAufpos->setRecNo(m_gewaehlt.at(Index));
    return QAufpos->recNo() == m_gewaehlt.at(Index);
}

// Returns one map per ticked row, field name to value, in ticking order. The values are copies and
// outlive the window, but the call itself needs QAufpos still open. It moves the current record of
// QAufpos.
QVariantList TFAufOffPos::_Gewaehlte_Positionen()
{
    QVariantList liste;
    // a cancelled picker hands back no rows, ticked or not
    if (!QAufpos->active() || !_Auswahl_Von(this).Gewaehlt)
        return liste;
    for (int i = 0; i < m_gewaehlt.size(); ++i) {
        if (!_Gewaehlte_Position(i))
            continue;
        QVariantMap zeile;
        // If the query delivers a field name twice, the first one counts; a plain insert would let
        // the later one overwrite it.
        for (const mv::db::Field* f : QAufpos->fields())
            if (!zeile.contains(f->fieldName()))
                zeile.insert(f->fieldName(), f->value());
        liste << zeile;
    }
    return liste;
}

// Uebernehmen is called without using a result, so the flag tells how it ended: it is cleared here
// and becomes true only when Auswahl_Uebergeben has run.
bool TFAufOffPos::btOKClick()
{
    m_uebernommenOk = false;
    Uebernehmen();
    return m_uebernommenOk;
}

bool TFAufOffPos::Auswahl_Zulassen()
{
    if (m_gewaehlt.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens eine Auftragsposition zur Übernahme aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Checked from left to right, so the question appears only when the supplier part is on and
    // none is chosen (-1). OK then takes the positions without a supplier, anything else keeps the
    // window open for a choice.
    return !MitLieferantenauswahl || GewaehlterLieferant > 0
           || mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Auswahl der Auftragspositionen\r\nohne "
                                                 "Lieferantenauswahl übernehmen?"),
                                  mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel)
                  == mv::vcl::mrOk;
}

// Hands over the grid's current row, which need not be a ticked one; the ticked rows are fetched
// with _Gewaehlte_Positionen. That method returns rows only once this confirmation has been given.
// With an empty grid both keys are empty.
void TFAufOffPos::Auswahl_Uebergeben()
{
    const bool zeile = brAufpos->Count() > 0;
    _Auswahl_Geben(this, TAuswahl(QStringLiteral("OK"),
                                  zeile ? brAufpos->GetAsString(QStringLiteral("AUFTRAGNR")).trimmed() : QString(),
                                  zeile ? brAufpos->GetAsString(QStringLiteral("AUFPOS")).trimmed() : QString()));
    m_uebernommenOk = true;
}

void TFAufOffPos::btn_AbbrechenClick()
{
    Auswahl_Abbrechen();
}

void TFAufOffPos::Auswahl_Abbrechen()
{
    TFListenfenster::Auswahl_Abbrechen();
}

void TFAufOffPos::doClose(mv::vcl::CloseAction& action)
{
    // the caller reads the ticked rows afterwards and frees the picker: the
    // positions stay open until then
    TFQuorForm_MV::doClose(action);
    // Set after the base call so that Hide counts, whatever the base class has put into action.
    action = mv::vcl::CloseAction::Hide;
}

void TFAufOffPos::doDestroy()
{
    MemTbl_Lieferanten->close();
    TFListenfenster::doDestroy();
}

// Setting args.key to 0 marks a key as used. Keys not dealt with here go on to the base class.
void TFAufOffPos::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F5) {
        args.key = 0;
        mv::vcl::guarded([this] { _SucheStarten(); });
        return;
    }
    // Inside the grid Escape only leads back to the order number, see eventFilter; from there a
    // second Escape cancels the window.
    if (args.key == Qt::Key_Escape && !brAufpos->hasFocus()) {
        btn_AbbrechenClick();
        args.key = 0;
        return;
    }
    // Same as the button beside the field, but only while the customer number has the focus. The
    // key counts as used even if no customer was chosen.
    if (args.key == Qt::Key_F8 && tKundenNr->hasFocus()) {
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            tKundenNr->setText(QString::number(k->KundenNr));
        args.key = 0;
        return;
    }
    TFListenfenster::keyDown(args);
}

bool TFAufOffPos::eventFilter(QObject* o, QEvent* e)
{
    // Returning true keeps the key from the grid. Enter takes over the ticked positions just as
    // the OK button does, and if that is refused the focus and the ticks stay as they are.
    if (o == brAufpos && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOKClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            tAuftragNr->setFocus();
            return true;
        }
    }
    return TFListenfenster::eventFilter(o, e);
}
