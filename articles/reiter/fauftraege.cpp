/*
 * Shows the customer-order positions of one article and lets the user narrow, sort, sum and export
 * them. _Laden stores the article number and calls _AuftraegeErmitteln, which reads the widgets
 * through filter() and _Sortierung_Ermitteln(), gets SQL text and parameters from artikelreiter
 * and runs the list and its sums on ta_Lokal. The customer choices come from a separate query on
 * ta_View that stays open once it has been read. Menu actions and cell colours work on the current
 * row of qry_Auftraege, so they check first that the query is open and has rows. Changed filters
 * or sort entries take effect with the next run of _AuftraegeErmitteln, not at once.
 */
#include "articles/reiter/fauftraege.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/waitcursor.h"
#include "platform/text/format.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
// Formats a sum field for its label with two decimals, so a quantity of 3 shows two zeros after
// the separator.
QString zweiStellen(const mv::db::Field& f)
{
    return mv::text::formatFloat(QStringLiteral("0.00"), f.asDouble());
}
} // namespace

// Builds widgets, queries and handlers but runs no SQL; the first query waits for _Laden.
// _dataGlobal may still be null here, so both defaults taken from it have a fallback.
TFArtikel_Auftraege::TFArtikel_Auftraege(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_Auftraege"));
    setClassName(QStringLiteral("TFArtikel_Auftraege"));
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Auftraege = benannt(new mv::db::Query(this), "qry_Auftraege");
    qry_Summen = benannt(new mv::db::Query(this), "qry_Summen");
    qry_Kunden = benannt(new mv::db::Query(this), "qry_Kunden");
    qry_Kunden->setSql(QStringLiteral("select K.SUCHNAME, K.KUNDENNR from KUNDEN K order by K.SUCHNAME"));
    ds_Auftraege = new mv::db::DataSource(this);
    ds_Auftraege->setDataSet(qry_Auftraege);
    // The grid is for reading, so typing in it must not put the query into edit mode.
    ds_Auftraege->setAutoEdit(false);

    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* filterBox = benannt(new QGroupBox(QStringLiteral("Filter"), this), "gb_Filter");
    auto* fg = new QGridLayout(filterBox);
    cbx_Kunde = benannt(new QComboBox(filterBox), "cbx_Kunde");
    // The empty first entry carries an empty customer number, which filter() passes on while no
    // customer is chosen. kundenLaden appends the real customers behind it.
    cbx_Kunde->addItem(QString(), QString());
    dtp_TerminVon = fensterbau::datumsfeld(filterBox, "dtp_TerminVon");
    dtp_TerminBis = fensterbau::datumsfeld(filterBox, "dtp_TerminBis");
    cbx_Status = benannt(new QComboBox(filterBox), "cbx_Status");
    // filter() passes on the letter stored with the entry, not its text. The first entry added
    // becomes the current one, so the page starts with X, no restriction by status chosen.
    cbx_Status->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbx_Status->addItem(QStringLiteral("Offene Aufträge"), QStringLiteral("N"));
    cbx_Status->addItem(QStringLiteral("Erledigte Aufträge"), QStringLiteral("J"));
    fg->addWidget(new QLabel(QStringLiteral("Kunde"), filterBox), 0, 0);
    fg->addWidget(cbx_Kunde, 0, 1, 1, 3);
    fg->addWidget(new QLabel(QStringLiteral("Termin von"), filterBox), 1, 0);
    fg->addWidget(dtp_TerminVon, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("bis"), filterBox), 1, 2);
    fg->addWidget(dtp_TerminBis, 1, 3);
    fg->addWidget(new QLabel(QStringLiteral("Status"), filterBox), 2, 0);
    fg->addWidget(cbx_Status, 2, 1, 1, 3);
    oben->addWidget(filterBox);

    auto* enthalten = benannt(new QGroupBox(QStringLiteral("Artikel ist ..."), this), "gb_Enthalten");
    auto* eg = new QVBoxLayout(enthalten);
    rb_Direkt = benannt(new QRadioButton(QStringLiteral("direkt im Auftrag enthalten"), enthalten), "rb_Direkt");
    rb_Stueckliste = benannt(new QRadioButton(QStringLiteral("direkt oder als Stücklistenteil\r\nim Auftrag "
                                                             "enthalten (nur\r\ndisponierte Aufträge!)"),
                                              enthalten),
                             "rb_Stueckliste");
    rb_Direkt->setChecked(true);
    // the production parts of disposed orders belong to the disposition area
    rb_Stueckliste->setEnabled(false);
    eg->addWidget(rb_Direkt);
    eg->addWidget(rb_Stueckliste);
    oben->addWidget(enthalten);

    auto* sortBox = benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "gb_Sortierung");
    auto* sg = new QGridLayout(sortBox);
    lv_Sortierung = benannt(new QListWidget(sortBox), "lv_Sortierung");
    // Without _dataGlobal, or with an empty setting, the sort list starts from the preset
    // "Termin".
    const QString vorgabe = _dataGlobal && !_dataGlobal->Artikel_Auftraege_Sortierung_Default.isEmpty()
                                ? _dataGlobal->Artikel_Auftraege_Sortierung_Default
                                : QStringLiteral("Termin");
    for (const artikelreiter::SortEintrag& e : artikelreiter::sortierVorgabe(vorgabe)) {
        auto* item = new QListWidgetItem(e.titel, lv_Sortierung);
        // The entry shows a title but carries its column name as user data. _Sortierung_Ermitteln
        // reads both back together with the check mark, so all three must stay on the item.
        item->setData(Qt::UserRole, e.spalte);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.aktiv ? Qt::Checked : Qt::Unchecked);
    }
    // The move buttons act on the current row, so one is chosen from the start.
    lv_Sortierung->setCurrentRow(0);
    btn_Hoch = fensterbau::knopf(sortBox, QStringLiteral("btn_Hoch"), QStringLiteral("▲"));
    btn_Runter = fensterbau::knopf(sortBox, QStringLiteral("btn_Runter"), QStringLiteral("▼"));
    rb_Aufsteigend = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortBox), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortBox), "rb_Absteigend");
    // Only the exact text "asc" selects ascending. An empty setting, any other spelling such as
    // "ASC", or a missing _dataGlobal gives descending.
    const bool auf = _dataGlobal && _dataGlobal->Artikel_Auftraege_Sortierrichtung_Default == QLatin1String("asc");
    (auf ? rb_Aufsteigend : rb_Absteigend)->setChecked(true);
    sg->addWidget(lv_Sortierung, 0, 0, 3, 1);
    sg->addWidget(btn_Hoch, 0, 1);
    sg->addWidget(btn_Runter, 1, 1);
    sg->addWidget(rb_Aufsteigend, 3, 0);
    sg->addWidget(rb_Absteigend, 4, 0);
    oben->addWidget(sortBox);
    connect(btn_Hoch, &QPushButton::clicked, this, [this] { _Sortierung_Verschieben(-1); });
    connect(btn_Runter, &QPushButton::clicked, this, [this] { _Sortierung_Verschieben(1); });

    auto* legende = benannt(new QGroupBox(QStringLiteral("Deckung"), this), "gb_Deckung");
    auto* lg = new QVBoxLayout(legende);
    // The legend has to match the colours set in OnCalcCellColors below. The style sheet name
    // "lime" is the full green 00ff00, the same as Qt::green there, while "green" in a style sheet
    // would be a darker tone.
    const std::pair<const char*, const char*> farben[] = {{"Nicht gedeckt", "red"},
                                                          {"Teilweise gedeckt", "yellow"},
                                                          {"Vollständig gedeckt", "lime"}};
    for (const auto& [text, farbe] : farben) {
        auto* l = new QLabel(QString::fromUtf8(text), legende);
        l->setStyleSheet(QStringLiteral("background-color: %1; padding: 2px;").arg(QLatin1String(farbe)));
        lg->addWidget(l);
    }
    oben->addWidget(legende);

    auto* summen = benannt(new QGroupBox(QStringLiteral("Werte, wenn das Teil direkt \r\nim Auftrag enthalten ist :"),
                                         this),
                           "gb_Summen");
    auto* ug = new QGridLayout(summen);
    // Adds one row of title and value and returns the value label, which _AuftraegeErmitteln fills
    // later. Until the first successful run it shows three dashes. The lambda captures locals by
    // reference and must not outlive the constructor.
    auto summe = [&](const char* name, const char* titel, int zeile) {
        auto* l = benannt(new QLabel(QStringLiteral("---"), summen), name);
        ug->addWidget(new QLabel(QString::fromUtf8(titel), summen), zeile, 0);
        ug->addWidget(l, zeile, 1);
        return l;
    };
    lbl_Auftragsmenge = summe("lbl_Auftragsmenge", "Auftragsmenge", 0);
    lbl_Liefermenge = summe("lbl_Liefermenge", "Liefermenge", 1);
    lbl_Bestellwert = summe("lbl_Bestellwert", "Bestellwert", 2);
    lbl_BedarfTeil = summe("lbl_BedarfTeil", "Bedarf des Teils", 3);
    oben->addWidget(summen);
    btn_Aktualisieren = fensterbau::knopf(this, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    oben->addWidget(btn_Aktualisieren);
    // The filter and sort widgets have no handlers that reload, so this button is how the user
    // applies a change to them.
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _AuftraegeErmitteln(); });
    v->addLayout(oben);

    // The two fields in the last list have no title. The colour handler reads both from the
    // current row, so the query has to deliver them like the visible columns.
    grd_Auftraege = fensterbau::gitter(
        this, "grd_Auftraege", ds_Auftraege,
        {{"AUFTRAGTYP", QStringLiteral("Auftragstyp")},
         {"SUCHNAME", QStringLiteral("Kunde")},
         {"AUFTRAGNR", QStringLiteral("Nummer")},
         {"AUFPOS", QStringLiteral("Position")},
         {"RAAUFTRAGNR", QStringLiteral("MK")},
         {"REKLAMATION", QStringLiteral("Reklamation")},
         {"BESTELLNR", QStringLiteral("Bestellnummer")},
         {"BMENGE", QStringLiteral("Auftrags-~menge")},
         {"BEDARF_TEIL", QStringLiteral("Bedarf")},
         {"FERTIGUNGSMENGE_TEIL", QStringLiteral("Offen")},
         {"ARTIKELNR", QStringLiteral("Artikelnummer")},
         {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
         {"AENDERINDEX", QStringLiteral("Änderungs-~index")},
         {"EINZELPREIS", QStringLiteral("Einzelpreis")},
         {"PREISMENGE", QStringLiteral("Preis~menge")},
         {"RABATT", QStringLiteral("Rabatt")},
         {"TERMIN", QStringLiteral("Termin")},
         {"LIEFMENGE", QStringLiteral("Liefer-~menge")},
         {"LIEFDATUM", QStringLiteral("Lieferdatum")},
         {"LIEFERKZ", QStringLiteral("Geliefert")},
         {"RECHKZ", QStringLiteral("Berechnet")},
         {"TYP", QStringLiteral("Status")},
         {"BESTELLWERT", QStringLiteral("Bestellwert")},
         {"SUMME", QStringLiteral("Offener~Wert")},
         {"RDECKUNGSMENGE", QStringLiteral("Deckungsmenge")},
         {"RDECKUNG_MIT_LAGER", QStringLiteral("durch Lager")},
         {"RDECKUNG_MIT_LAGERAUFTRAG", QStringLiteral("durch Lagerauftrag")},
         {"TERMIN_TEIL", QStringLiteral("Termin des Teils")},
         {"RFERTIGUNGSGRAD", QStringLiteral("Fertigungsgrad")}},
        {QStringLiteral("RDECKUNG_STATUS"), QStringLiteral("DECKUNG_DURCH_LAGERAUFTRAG")});
    grd_Auftraege->SetDataCache(false);
    if (auto* c = grd_Auftraege->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ")))
        c->ShowRTFAsPlain = true;
    // Changes only the text shown for RAAUFTRAGNR; the field in the query keeps its value, and
    // other columns pass through untouched.
    grd_Auftraege->OnGetValue = [](mv::comp::TwowCustomDBGrid&, const QString& spalte, QString& wert) {
        if (spalte == QLatin1String("RAAUFTRAGNR"))
            wert = artikelreiter::mkAnzeige(wert);
    };
    // Takes its values from qry_Auftraege and not from the cell handed in, so the colours are
    // right only while the query stands on the row being painted.
    grd_Auftraege->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid&, mv::comp::TwowDBGridColumn& spalte,
                                             QBrush& pinsel, QPen& stift, QFont&, bool&) {
        // The grid can be painted before the first load or with an empty result, when there is no
        // row to read from.
        if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
            return;
        // Red text applies to each cell of a cancelled row, so this test stands before the return
        // for other columns. In the coverage cell the switch below may replace it: a cancelled row
        // with Deckung::Gelb shows black on yellow, with Deckung::Keine it keeps the red text.
        if (artikelreiter::istStorno(qry_Auftraege->fieldByName(QStringLiteral("TYP")).asString()))
            stift.setColor(Qt::red);
        if (spalte.FieldName() != QLatin1String("RDECKUNGSMENGE"))
            return;
        // The colour depends on three fields together: the stock-order mark, the covered quantity
        // and the status. The rule itself is in artikelreiter::deckungsFarbe; here its result is
        // only turned into brush and pen.
        switch (artikelreiter::deckungsFarbe(
            qry_Auftraege->fieldByName(QStringLiteral("DECKUNG_DURCH_LAGERAUFTRAG")).asString(),
            qry_Auftraege->fieldByName(QStringLiteral("RDECKUNGSMENGE")).asDouble(),
            qry_Auftraege->fieldByName(QStringLiteral("RDECKUNG_STATUS")).asInteger())) {
        case artikelreiter::Deckung::Rot:
            pinsel = QBrush(Qt::red);
            stift.setColor(Qt::black);
            break;
        case artikelreiter::Deckung::Gelb:
            pinsel = QBrush(Qt::yellow);
            stift.setColor(Qt::black);
            break;
        case artikelreiter::Deckung::Gruen:
            pinsel = QBrush(Qt::green);
            stift.setColor(Qt::white);
            break;
        case artikelreiter::Deckung::Keine:
            break;
        }
    };
    // A click on the title of the order number opens the order of the current row; other titles do
    // nothing here, as sorting is done through the sort list.
    grd_Auftraege->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("AUFTRAGNR"))
            Auftrag_Oeffnen();
    };
    // Creates a menu entry as an action of the grid. The grid is its parent, and the object name
    // makes it possible to find the entry by name.
    auto aktion = [this](const char* name, const QString& text, auto ausfuehren) {
        auto* a = new QAction(text, grd_Auftraege);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, ausfuehren);
        grd_Auftraege->addAction(a);
    };
    aktion("mi_AuftragOeffnen", QStringLiteral("Auftrag öffnen"), [this] { Auftrag_Oeffnen(); });
    aktion("mi_ArtikelOeffnen", QStringLiteral("Artikel öffnen"), [this] { Artikel_Oeffnen(); });
    aktion("mi_FertigungsuebersichtOeffnen", QStringLiteral("Fertigungsübersicht öffnen"),
           [this] { Fertigungsuebersicht_Oeffnen(); });
    aktion("mi_CSVExport", QStringLiteral("CSV-Export"), [this] { CSV_Export(); });
    // With this policy Qt builds the context menu from the actions added to the grid, in the order
    // of the calls above.
    grd_Auftraege->setContextMenuPolicy(Qt::ActionsContextMenu);
    v->addWidget(grd_Auftraege, 1);
}

TFArtikel_Auftraege::~TFArtikel_Auftraege() = default;

// An empty number is ignored: the previous article and its rows stay as they are. The dataset and
// the key map of the interface are not used by this page.
void TFArtikel_Auftraege::_Laden(const QString& artikelNr, QObject*, const QVariantMap&)
{
    if (artikelNr.isEmpty())
        return;
    // Has to be set before the call below, which takes the article from this member and returns at
    // once while it is empty.
    m_artikelNr = artikelNr;
    _AuftraegeErmitteln();
}

// Takes a snapshot of the filter widgets. Customer and status come from the data stored with the
// entries, so titles can change without touching the query. _AuftraegeErmitteln uses one snapshot
// for both queries.
artikelreiter::AuftragsFilter TFArtikel_Auftraege::filter() const
{
    artikelreiter::AuftragsFilter f;
    f.kundenNr = cbx_Kunde->currentData().toString();
    f.terminVon = fensterbau::datum(dtp_TerminVon);
    f.terminBis = fensterbau::datum(dtp_TerminBis);
    f.status = cbx_Status->currentData().toString();
    return f;
}

// Hands over the entries from top to bottom, including unchecked ones with their flag off;
// auftraegeSortierung makes the clause from them. There is one direction for the whole list, not
// one per entry.
QString TFArtikel_Auftraege::_Sortierung_Ermitteln() const
{
    QList<artikelreiter::SortEintrag> liste;
    for (int i = 0; i < lv_Sortierung->count(); ++i) {
        const QListWidgetItem* item = lv_Sortierung->item(i);
        liste.append({item->text(), item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked});
    }
    return artikelreiter::auftraegeSortierung(liste, rb_Absteigend->isChecked());
}

// Moves the entry within the list only; the query is not run again. With four entries, row 3 and
// Richtung 1 give target 4, which is rejected, as is row 0 with -1. Without a current row von is
// -1 and nothing happens.
void TFArtikel_Auftraege::_Sortierung_Verschieben(int Richtung)
{
    const int von = lv_Sortierung->currentRow();
    const int nach = von + Richtung;
    if (von < 0 || nach < 0 || nach >= lv_Sortierung->count())
        return;
    // takeItem hands the item over without deleting it, so column name and check mark travel
    // along, and insertItem gives it back to the list. The target also fits the shortened list:
    // moving A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem* item = lv_Sortierung->takeItem(von);
    lv_Sortierung->insertItem(nach, item);
    // The selection follows the moved entry, so repeated clicks keep moving the same one.
    lv_Sortierung->setCurrentRow(nach);
}

// Fills the customer box once. The query stays open afterwards, and its active state is the mark
// that the work is done; closing it elsewhere would add the customers a second time on the next
// refresh.
void TFArtikel_Auftraege::kundenLaden()
{
    if (qry_Kunden->active())
        return;
    try {
        // Comes first because the query takes its database from the transaction in the next line.
        datenzugriff::gebunden(ta_View);
        qry_Kunden->setDatabase(ta_View->defaultDatabase());
        qry_Kunden->setTransaction(ta_View);
        ta_View->ensureActive();
        qry_Kunden->open();
        for (; !qry_Kunden->eof(); qry_Kunden->next())
            cbx_Kunde->addItem(qry_Kunden->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                               qry_Kunden->fieldByName(QStringLiteral("KUNDENNR")).asString());
    } catch (const std::exception& e) {
        // The error is told and ends here, so the order list is still loaded, with the customer
        // box as far as it was filled.
        _Fehlermeldung_Query(qry_Kunden, QStringLiteral("TFArtikel_Auftraege._AuftraegeErmitteln()"),
                                          datenzugriff::fehlerText(e), &e);
    }
}

// Reloads the list and the sums for the stored article. Called by _Laden, by Neu_Laden and by the
// refresh button; without an article or without _dataGlobal it leaves the page unchanged.
void TFArtikel_Auftraege::_AuftraegeErmitteln()
{
    if (m_artikelNr.isEmpty() || !_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr;
    kundenLaden();
    const artikelreiter::AuftragsFilter f = filter();
    // Both statements are built from the same filter values before the open list is touched, so
    // rows and sums answer the same question. Only the list needs the sort clause.
    const auto abfrage = artikelreiter::auftraegeAbfrage(m_artikelNr, f, _Sortierung_Ermitteln());
    const auto summen = artikelreiter::auftraegeSummen(m_artikelNr, f);
    // Keeps the grid from following the loop over the rows below. The call must be paired with
    // enableControls at the end, also after an error.
    qry_Auftraege->disableControls();
    try {
        // The old result is closed before its transaction is committed, and the reload then starts
        // a transaction of its own.
        qry_Auftraege->close();
        transaktionFestschreiben(ta_Lokal);
        datenzugriff::gebunden(ta_Lokal);
        for (mv::db::Query* q : {qry_Auftraege, qry_Summen}) {
            q->setDatabase(ta_Lokal->defaultDatabase());
            q->setTransaction(ta_Lokal);
        }
        ta_Lokal->start();
        qry_Auftraege->setSql(abfrage.sql);
        fensterbau::parameterSetzen(qry_Auftraege, abfrage.parameter);
        qry_Auftraege->open();
        // The need for the part is added up from the rows of the list, not read from the sums
        // query: rows with 2, 3.5 and 0 give 5.5. The loop runs to the end, so first() afterwards
        // puts the user back on the top row.
        double bedarf = 0;
        for (qry_Auftraege->first(); !qry_Auftraege->eof(); qry_Auftraege->next())
            bedarf += qry_Auftraege->fieldByName(QStringLiteral("BEDARF_TEIL")).asDouble();
        qry_Auftraege->first();
        // The other three figures come from the second query, with its own statement and
        // parameters.
        qry_Summen->setSql(summen.sql);
        fensterbau::parameterSetzen(qry_Summen, summen.parameter);
        qry_Summen->open();
        lbl_Auftragsmenge->setText(zweiStellen(qry_Summen->fieldByName(QStringLiteral("MENGE"))));
        lbl_Liefermenge->setText(zweiStellen(qry_Summen->fieldByName(QStringLiteral("LMENGE"))));
        lbl_Bestellwert->setText(zweiStellen(qry_Summen->fieldByName(QStringLiteral("BWERT"))));
        lbl_BedarfTeil->setText(mv::text::formatFloat(QStringLiteral("0.00"), bedarf));
        qry_Summen->close();
    } catch (const std::exception& e) {
        // The error may have come before the close above, so the sums query is closed on this path
        // as well.
        qry_Summen->close();
        _Fehlermeldung(QStringLiteral("TFArtikel_Auftraege._AuftraegeErmitteln()"),
                                    QStringLiteral("Fehler beim Ausführen der Abfrage (Aufträge zu Artikel ermitteln)."),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Stands behind the catch block so that it runs after success and after a reported error;
    // otherwise the grid would stay frozen.
    qry_Auftraege->enableControls();
}

// Opens the order of the current row. Menu and title click can both arrive here with a closed or
// empty list, and then nothing happens.
void TFArtikel_Auftraege::Auftrag_Oeffnen()
{
    if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
        return;
    _Auftrag_Oeffnen(qry_Auftraege->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger());
}

void TFArtikel_Auftraege::Artikel_Oeffnen()
{
    if (!qry_Auftraege->active() || qry_Auftraege->isEmpty())
        return;
    const QString nr = qry_Auftraege->fieldByName(QStringLiteral("ARTIKELNR")).asString();
    // The article of this page is already open, so only a row with a different number opens
    // another one.
    if (nr == m_artikelNr)
        return;
    _Artikel_Oeffnen(nr, 0, 0);
}

// Needs no current row, as it works with the article of the page. If the form cannot be opened,
// nothing follows; if it has no field named edt_ArtikelNr, it simply opens without the number
// being filled in.
void TFArtikel_Auftraege::Fertigungsuebersicht_Oeffnen()
{
    mv::vcl::Form* f = _Formular_Oeffnen(QStringLiteral("TFFertigungsuebersicht2"), false, this);
    if (!f)
        return;
    if (auto* e = f->findChild<QLineEdit*>(QStringLiteral("edt_ArtikelNr")))
        e->setText(m_artikelNr);
}

// Hands the query itself to the export service, and only if one is registered. The name is made
// from the article number: article 4711 gives Auftraege_4711.
void TFArtikel_Auftraege::CSV_Export()
{
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(qry_Auftraege, QStringLiteral("Auftraege_") + m_artikelNr);
}

void TFArtikel_Auftraege::doActivate()
{
    TArtikelReiter::doActivate();
    // the parts-list containment waits for the disposition area
    rb_Stueckliste->setEnabled(false);
    // Checking rb_Direkt also unchecks the other button, since radio buttons with the same parent
    // exclude each other.
    if (rb_Stueckliste->isChecked())
        rb_Direkt->setChecked(true);
}

// Queries are closed before the transactions they run on are finished, and the base class comes
// last. qry_Summen needs no close here, because _AuftraegeErmitteln closes it on success and on
// error.
void TFArtikel_Auftraege::doDestroy()
{
    qry_Auftraege->close();
    qry_Kunden->close();
    fensterbau::abschliessen(ta_Lokal);
    fensterbau::abschliessen(ta_View);
    TArtikelReiter::doDestroy();
}
