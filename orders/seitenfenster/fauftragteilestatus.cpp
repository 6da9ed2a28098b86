// The parts status of an order position.
#include "orders/seitenfenster/fauftragteilestatus.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/grid/gridconfig.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/seitenfenster/seitenfenster.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::comp::TwowDBGridColumn;
using mv::comp::TwowDBGridDisplay;

namespace {
// Shows the parts of one order position as a tree in a grid and opens related windows from the
// highlighted row. FormCreate takes the order number and position from the hand-over keys, and the
// first doShow starts _Teile_anzeigen, which fills the grid from a stored procedure, closes the
// query, links parts to their parents and then has zero cells emptied and rows coloured. Menu
// entries and title clicks read the highlighted row through zeilen() and feld(), so they need a
// filled grid but no open query. Keys that are not whole numbers set Ungueltig, which keeps doShow
// from reading.
const char* const Nullspalten[] = {"OD_BEDARF",
                                   "OD_LAGERBESTAND",
                                   "OD_FERTIGUNGSMENGE",
                                   "OD_ZUTEILUNGSMENGE",
                                   "OD_BEDARFSLISTE_MENGE",
                                   "OI_BEDARFSLISTE_UNTERAUFNR",
                                   "OI_BEDARFSLISTE_UNTERAUFPOS",
                                   "OD_RESERVIERUNGSMENGE"};
// whole number of a key text
bool ganzzahl(const QString& text, int& wert)
{
    // toInt returns 0 and sets ok to false when the text is no whole number, so wert is
    // overwritten on failure too: " 12 " gives 12 and true, "12a" or an empty text gives 0 and
    // false. Callers have to test the result before using wert.
    bool ok = false;
    wert = text.trimmed().toInt(&ok);
    return ok;
}
} // namespace

// Builds the window without reading data, since the keys are not known until FormCreate. Widgets,
// menu and data objects get the window as their Qt parent and are deleted with it, which is why
// the destructor has nothing to do.
TFAuftrag_Teilestatus::TFAuftrag_Teilestatus(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAuftrag_Teilestatus"));
    setClassName(QStringLiteral("TFAuftrag_Teilestatus"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Auftrag - Teile - Status"));
    resize(1100, 560);
    ta_Teilestatus = fensterbau::transaktion(this, "ta_Teilestatus");
    qryTeileStatus = benannt(new mv::db::Query(this), "qryTeileStatus");
    qryTeileStatus->setTransaction(ta_Teilestatus);
    // The parameter names iAuftragNr and iAuftragpos are looked up again by text in
    // _Teile_anzeigen, so a renaming has to be made in both places.
    qryTeileStatus->setSql(QStringLiteral("select * from AUFPOS_GET_TEILE_STATUS2(:iAuftragNr, :iAuftragpos)"));
    datTeileStatus = benannt(new mv::db::DataSource(this), "datTeileStatus");
    datTeileStatus->setDataSet(qryTeileStatus);
    fensterbau::anbinden({ta_Teilestatus}, {qryTeileStatus});

    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Auftrag - Teile - Status"),
                               QStringLiteral("Hier wird die Verfügbarkeit aller Teile eines Auftrags und der "
                                              "Unteraufträge dargestellt."),
                               50);
    v->addWidget(ip_Kopf);
    InfoPanel3 = benannt(new mv::comp::TInfoPanel(this), "InfoPanel3");
    InfoPanel3->SetTitle(QStringLiteral("Status Fertigung / Einkauf"));
    v->addWidget(InfoPanel3);

    grdTeile = benannt(new mv::comp::TwowDBGrid(this), "grdTeile");
    // Adds one column and returns it for further settings. Name and field are separate because
    // OC_TEILENR feeds two columns, the tree column "Struktur" and a hidden one under its own
    // name, and because "Status" has no field and passes nullptr.
    const auto spalte = [this](const char* name, const char* feldname, const QString& titel, const QString& gruppe) {
        TwowDBGridColumn* c = grdTeile->Columns().Add();
        c->SetName(QLatin1String(name));
        if (feldname)
            c->SetFieldName(QLatin1String(feldname));
        c->SetTitle(titel);
        c->SetGroupTitle(gruppe);
        return c;
    };
    const QString auftrag = QStringLiteral("Auftrag"), lager = QStringLiteral("Lager"),
                  fertigen = QStringLiteral("fertigen/bestellen"), bedarf = QStringLiteral("Bedarfsliste"),
                  unter = QStringLiteral("Unterauftrag"), bestellung = QStringLiteral("Bestellung");
    // The asterisk in a title marks a column whose title click opens something; the four marked
    // columns are the ones titelklick handles. A new clickable column needs both the mark and a
    // branch there.
    TwowDBGridColumn* struktur = spalte("Struktur", "OC_TEILENR", QStringLiteral("Struktur / Teile-Nr. *"), QString());
    // A row becomes the child of the row whose OI_TEILEID equals its OI_OBERTEILEID.
    // _Teile_anzeigen clears parent ids that match no listed row before it builds the tree from
    // these two fields.
    struktur->TreeInfo.FieldNameID = QStringLiteral("OI_TEILEID");
    struktur->TreeInfo.FieldNamePrevID = QStringLiteral("OI_OBERTEILEID");
    struktur->TreeInfo.ShowLines = true;
    struktur->TreeInfo.HighlightTree = true;
    struktur->TreeInfo.SetEnabled(true);
    struktur->SetDisplayType(TwowDBGridDisplay::wowColumnTree);
    spalte("OI_AUFTRAGNR", "OI_AUFTRAGNR", QStringLiteral("Nr. *"), auftrag);
    spalte("OI_AUFTRAGPOS", "OI_AUFTRAGPOS", QStringLiteral("Pos."), auftrag);
    spalte("OC_AUFTRAGTYP", "OC_AUFTRAGTYP", QStringLiteral("Auftragtyp"), auftrag);
    spalte("OI_TEILEID", "OI_TEILEID", QString(), QString())->SetVisible(false);
    spalte("OI_OBERTEILEID", "OI_OBERTEILEID", QString(), QString())->SetVisible(false);
    spalte("OC_TEILENR", "OC_TEILENR", QString(), auftrag)->SetVisible(false);
    spalte("OC_TEILEART", "OC_TEILEART", QStringLiteral("Teileart"), auftrag);
    spalte("OC_TEILEBEZ", "OC_TEILEBEZ", QStringLiteral("Bezeichnung"), auftrag);
    spalte("OD_BEDARF", "OD_BEDARF", QStringLiteral("Bedarf"), auftrag);
    // Hidden from the user but still needed: _Teile_Faerben reads the reserved quantity to work
    // out the colour of the Status cell.
    spalte("OD_RESERVIERUNGSMENGE", "OD_RESERVIERUNGSMENGE", QStringLiteral("reserviert"), auftrag)->SetVisible(false);
    spalte("OD_LAGERBESTAND", "OD_LAGERBESTAND", QStringLiteral("Lagerbestand"), lager);
    spalte("OD_ZUTEILUNGSMENGE", "OD_ZUTEILUNGSMENGE", QStringLiteral("Zuteilung"), lager);
    spalte("OD_FERTIGUNGSMENGE", "OD_FERTIGUNGSMENGE", QStringLiteral("Menge"), fertigen);
    spalte("OD_TERMIN", "OD_TERMIN", QStringLiteral("Termin"), fertigen)->SetFormatString(QStringLiteral("dd.mm.yy"));
    TwowDBGridColumn* grad = spalte("OD_FERTIGUNGSGRAD", "OD_FERTIGUNGSGRAD", QStringLiteral("Fertigungsgrad"), fertigen);
    spalte("OD_BEDARFSLISTE_MENGE", "OD_BEDARFSLISTE_MENGE", QStringLiteral("Menge"), bedarf);
    spalte("OD_BEDARFSLISTE_TERMIN", "OD_BEDARFSLISTE_TERMIN", QStringLiteral("Termin"), bedarf)
        ->SetFormatString(QStringLiteral("dd.mm.yy"));
    spalte("OC_BEDARFSLISTE_ERLEDIGT", "OC_BEDARFSLISTE_ERLEDIGT", QStringLiteral("erl."), bedarf)
        ->SetDisplayType(TwowDBGridDisplay::wowColumnCheckBox);
    spalte("OI_BEDARFSLISTE_UNTERAUFNR", "OI_BEDARFSLISTE_UNTERAUFNR", QStringLiteral("Auftrag-Nr.*"), unter);
    spalte("OI_BEDARFSLISTE_UNTERAUFPOS", "OI_BEDARFSLISTE_UNTERAUFPOS", QStringLiteral("Pos."), unter);
    TwowDBGridColumn* untergrad = spalte("OI_UNTERAUFTRAG_FERTIGUNGSGRAD", "OI_UNTERAUFTRAG_FERTIGUNGSGRAD",
                                         QStringLiteral("Fertigungsgrad"), unter);
    spalte("OI_BEDARFSLISTE_BESTELLNR", "OI_BEDARFSLISTE_BESTELLNR", QStringLiteral("Nr. *"), bestellung);
    spalte("OI_BEDARFSLISTE_BESTELLPOS", "OI_BEDARFSLISTE_BESTELLPOS", QStringLiteral("Pos."), bestellung);
    // Has no field behind it. The cell carries its meaning by colour alone, which _Teile_Faerben
    // sets by addressing the column under the name "Status".
    spalte("Status", nullptr, QStringLiteral("Status"), QString());
    // Both grades are percentages from 0 to 100 and share the same steps, so the part's own
    // progress and that of its sub-order can be compared by eye.
    for (TwowDBGridColumn* g : {grad, untergrad}) {
        g->SetDisplayType(TwowDBGridDisplay::wowColumnProgress);
        g->ProgressInfo.Minimum = 0;
        g->ProgressInfo.Maximum = 100;
        g->ProgressInfo.Value1 = 20;
        g->ProgressInfo.Value2 = 80;
        g->ProgressInfo.Value3 = 100;
    }
    // _Teile_anzeigen closes the query before it builds the tree and colours the rows, so the grid
    // has to hold the rows itself.
    grdTeile->SetDataCache(true);
    grdTeile->SetDataSource(datTeileStatus);
    grdTeile->KeyField = QStringLiteral("OI_TEILEID");
    // a grade of -1 or 0 is drawn as nothing
    grdTeile->OnGetDisplayType = [](mv::comp::TwowCustomDBGrid&, TwowDBGridColumn& c, QString& wert,
                                    TwowDBGridDisplay& art) {
        // Compares the trimmed text of the two grade columns. With "0" or "-1" the text is cleared
        // and the cell is switched from progress bar to plain text, so it stays blank; with "35"
        // neither is touched and the bar is drawn.
        if ((c.Name() == QLatin1String("OD_FERTIGUNGSGRAD") || c.Name() == QLatin1String("OI_UNTERAUFTRAG_FERTIGUNGSGRAD"))
            && (wert.trimmed() == QLatin1String("-1") || wert.trimmed() == QLatin1String("0"))) {
            wert.clear();
            art = TwowDBGridDisplay::wowColumnText;
        }
    };
    v->addWidget(grdTeile, 1);

    BtEnde = mv::vcl::button(this, QStringLiteral("BtEnde"), QStringLiteral("Schließen"));
    AGBAktualisieren = mv::vcl::button(this, QStringLiteral("AGBAktualisieren"), QStringLiteral("Aktualisieren"));
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(AGBAktualisieren);
    fuss->addStretch(1);
    fuss->addWidget(BtEnde);
    v->addLayout(fuss);
    setCancelButton(BtEnde);
    connect(BtEnde, &QPushButton::clicked, this, [this] { close(); });
    connect(AGBAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Teile_anzeigen(); }); });

    PM_Teilestatus = benannt(new QMenu(this), "PM_Teilestatus");
    // Creates a menu entry whose action runs inside guarded. The action is captured by value
    // because the parameter is gone by the time the entry is clicked.
    const auto eintrag = [this](const char* name, const QString& text, std::function<void()> aktion) {
        QAction* a = PM_Teilestatus->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [aktion] { mv::vcl::guarded(aktion); });
        return a;
    };
    pmArtikelAnzeigen = eintrag("pmArtikelAnzeigen", QStringLiteral("Artikel / Material anzeigen"),
                                [this] { artikelAnzeigen(); });
    // The part number becomes the key of the opened window, which reads it in its FormCreate as
    // the article to list. Without rows there is no part number to hand over, so nothing opens.
    pmAlleAuftraege = eintrag("pmAlleAuftraege", QStringLiteral("Alle Aufträge des Artikels anzeigen"), [this] {
        if (!zeilen())
            return;
        auftragaktionen::_Fenster_Oeffnen(QStringLiteral("TFKundAuf_in_Fertigung"), this, feld("OC_TEILENR"));
    });
    PM_Teilestatus->addSeparator();
    pmReservierungen = eintrag("pmReservierungen", QStringLiteral("Reservierungen anzeigen"), [this] {
        if (!zeilen())
            return;
        // the reservation list's part kinds: 0 any, 1 articles, 2 materials
        const int art = feld("OC_TEILEART") == QLatin1String("M") ? 2 : 0;
        _Reservierungen_Oeffnen(QString(), art, 0, feld("OC_TEILENR"), 0, 0);
    });
    pmOffeneBestellungen = eintrag("pmOffeneBestellungen", QStringLiteral("offene Bestellungen des Teils anzeigen"),
                                   [this] {
                                       if (zeilen())
                                           _Bestelluebersicht_Oeffnen(feld("OC_TEILENR"));
                                   });
    // Calls titelklick with the field name, so the menu entry and a click on the column title
    // share one check and one way of opening. The entries for the sub-order and the order do the
    // same.
    pmBestellungOeffnen = eintrag("pmBestellungOeffnen", QStringLiteral("Bestellung öffnen"),
                                  [this] { titelklick(QStringLiteral("OI_BEDARFSLISTE_BESTELLNR")); });
    pmBedarfsliste = eintrag("pmBedarfsliste", QStringLiteral("Bedarfsliste anzeigen"), [this] {
        if (zeilen())
            _Anforderungen_Oeffnen(feld("OC_TEILENR"), 0);
    });
    PM_Teilestatus->addSeparator();
    pmUnterauftragAnzeigen = eintrag("pmUnterauftragAnzeigen", QStringLiteral("Unterauftrag anzeigen"),
                                     [this] { titelklick(QStringLiteral("OI_BEDARFSLISTE_UNTERAUFNR")); });
    pmUnterauftragDispo = eintrag("pmUnterauftragDispo", QStringLiteral("Unterauftrag Dispo öffnen"), [this] {
        if (zeilen())
            _Disposition_Oeffnen(feld("OI_BEDARFSLISTE_UNTERAUFNR").toInt(), feld("OI_BEDARFSLISTE_UNTERAUFPOS").toInt(),
                                 -1, false, true);
    });
    // Opens this same window class for the sub-order, whose number and position become its keys.
    // Both must read as whole numbers there, and _Menue_Einstellen greys the entry out when the
    // row has no sub-order number.
    pmUnterauftragTeilestatus = eintrag("pmUnterauftragTeilestatus", QStringLiteral("Unterauftrag Teilestatus"), [this] {
        if (zeilen())
            auftragaktionen::_Fenster_Oeffnen(QStringLiteral("TFAuftrag_Teilestatus"), this,
                                              feld("OI_BEDARFSLISTE_UNTERAUFNR"), feld("OI_BEDARFSLISTE_UNTERAUFPOS"));
    });
    PM_Teilestatus->addSeparator();
    pmAuftragDispo = eintrag("pmAuftragDispo", QStringLiteral("Auftrag Dispo öffnen"), [this] {
        if (zeilen())
            _Disposition_Oeffnen(feld("OI_AUFTRAGNR").toInt(), feld("OI_AUFTRAGPOS").toInt(), -1, false, true);
    });
    pmAuftragOeffnen = eintrag("pmAuftragOeffnen", QStringLiteral("Auftrag öffnen"),
                               [this] { titelklick(QStringLiteral("OI_AUFTRAGNR")); });
    // The entries depend on the highlighted row, so their state is worked out anew whenever the
    // menu is about to open.
    connect(PM_Teilestatus, &QMenu::aboutToShow, this, [this] { _Menue_Einstellen(); });
    grdTeile->PopupMenu = PM_Teilestatus;
    grdTeile->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        // the handler is detached while the action runs
        auto handler = std::move(g.OnTitleClick);
        // Moving from the handler does not promise to leave it empty, so it is set to null
        // explicitly; a further title click during the action then finds no handler. The line
        // after the action puts it back.
        g.OnTitleClick = nullptr;
        mv::vcl::guarded([this, &spalte] { titelklick(spalte); });
        g.OnTitleClick = std::move(handler);
    };
}

TFAuftrag_Teilestatus::~TFAuftrag_Teilestatus() = default;

// Turns the two hand-over keys into AuftragNr and AuftragPos and loads the user's column layout.
// It has to run before doShow, which relies on Ungueltig and on both numbers.
void TFAuftrag_Teilestatus::FormCreate()
{
    const TFormularSchluessel vorgabe = _Formularschluessel(this);
    int nr = 0, pos = 0;
    if (!ganzzahl(vorgabe.Schluessel, nr) || !ganzzahl(vorgabe.Schluessel_2, pos)) {
        Ungueltig = true;
        // The release waits for the event loop because the form is still being created here. With
        // the window as the timer's context, the call is dropped if the window is destroyed first.
        // Ungueltig is set beforehand, so a show in between does not read data for order 0.
        QTimer::singleShot(0, this, [this] { release(); });
        return;
    }
    AuftragNr = nr;
    AuftragPos = pos;
    InfoPanel3->SetTitle(QStringLiteral("Status Fertigung / Einkauf") + QStringLiteral("   Auftrag: ")
                         + QString::number(nr) + QStringLiteral(" - ") + QString::number(pos));
    // the grid keeps the logged-in user's own column layouts, layout 0 first
    if (mv::db::Database* db = ta_Teilestatus->defaultDatabase()) {
        // LoadConfig comes last because it needs the database and the user number set just before.
        // Without a default database the block is skipped and the columns stay as the constructor
        // built them.
        mv::comp::TwowDBGridConfig& c = grdTeile->Configuration();
        c.Enabled = true;
        c.SetDatabase(db);
        c.SetUserNumber(Aktuelle_Benutzernummer);
        grdTeile->LoadConfig(0);
    }
}

void TFAuftrag_Teilestatus::doShow()
{
    TFQuorForm_MV::doShow();
    if (Ungueltig || m_geladen)
        return;
    // Set before the read, not after it: if the read fails, showing the window again does not
    // repeat it and its error message. The user can start another read with the button
    // Aktualisieren.
    m_geladen = true;
    mv::vcl::guarded([this] { _Teile_anzeigen(); });
}

void TFAuftrag_Teilestatus::doDestroy()
{
    // The query is closed before its transaction is finished, and the base class comes last so
    // that both objects are still in place for these steps.
    qryTeileStatus->close();
    fensterbau::abschliessen(ta_Teilestatus);
    TFQuorForm_MV::doDestroy();
}

// Reads the rows afresh for AuftragNr and AuftragPos; used for the first show and for
// Aktualisieren. The order is fixed: fetch, close, correct the parent ids, build the tree, then
// empty and colour cells, since each step works on the result of the one before.
void TFAuftrag_Teilestatus::_Teile_anzeigen()
{
    // Holds back grid updates while rows and tree are half built. Both ways out of the method call
    // EndUpdate exactly once to match.
    grdTeile->BeginUpdate();
    try {
        grdTeile->Clear();
        qryTeileStatus->close();
        transaktionErneuern(ta_Teilestatus);
        qryTeileStatus->paramByName(QStringLiteral("iAuftragNr")).setValue(AuftragNr);
        qryTeileStatus->paramByName(QStringLiteral("iAuftragpos")).setValue(AuftragPos);
        // the grid takes all rows over while the query opens
        qryTeileStatus->open();
        // From here on the work is done on the rows held by the grid, so query and transaction
        // need not stay open while the tree is built and the cells are coloured.
        qryTeileStatus->close();
        transaktionFestschreiben(ta_Teilestatus);
        // parts whose parent is not listed (the position itself, the top of a
        // sub-order) are roots of the tree
        mv::comp::TwowDBGridDataLink& link = grdTeile->DataLink();
        // Two passes are needed because a parent may be listed after its child. Example: part 10
        // has parent 5 and part 11 has parent 10. The set holds 10 and 11, so 5 is not found and
        // part 10 becomes a root, while part 11 stays below it.
        QSet<QString> ids;
        for (int r = 0; r < link.RecordCount(); ++r)
            ids.insert(link.GetAsStringByRecNo(r, QStringLiteral("OI_TEILEID")));
        for (int r = 0; r < link.RecordCount(); ++r)
            if (!ids.contains(link.GetAsStringByRecNo(r, QStringLiteral("OI_OBERTEILEID"))))
                link.SetAsStringByRecNo(r, QStringLiteral("OI_OBERTEILEID"), QString());
        // Has to follow the loop above, because the tree is built from the parent ids it has just
        // corrected.
        link.BuildTree(true);
        // Emptying comes before colouring, so the state colour is worked out from cells in which
        // zero quantities are already empty text.
        if (link.RecordCount() > 0) {
            _Nullwerte_Leeren();
            _Teile_Faerben();
        }
    } catch (const std::exception& e) {
        // Updates are switched on again before the error is reported, so the grid is not left
        // frozen behind the message. The return below then skips the EndUpdate of the normal path.
        grdTeile->EndUpdate();
        qryTeileStatus->close();
        const QString text = QStringLiteral("Fehler beim Ermitteln der Daten.\r\n") + QString::fromUtf8(e.what());
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAuftrag_Teilestatus._Teile_anzeigen();"), text, text, &e);
        return;
    }
    grdTeile->EndUpdate();
}

// Empties the cells of the columns in Nullspalten that _Nullwert recognises as zero. The sub-order
// number is among them, and _Menue_Einstellen relies on that: a 0 turned into an empty text is
// what marks a row without a sub-order. The grades are not in the list; they are blanked when
// drawn.
void TFAuftrag_Teilestatus::_Nullwerte_Leeren()
{
    mv::comp::TwowDBGridDataLink& link = grdTeile->DataLink();
    for (int r = 0; r < link.RecordCount(); ++r)
        for (const char* s : Nullspalten) {
            const QString spalte = QLatin1String(s);
            if (auftragseiten::_Nullwert(link.GetAsStringByRecNo(r, spalte)))
                link.SetAsStringByRecNo(r, spalte, QString());
        }
}

// Marks the position's own rows, folds up the sub-orders and colours part kind and state. It needs
// the tree to be built already, because it changes Expanded in the link's nodes by record number.
void TFAuftrag_Teilestatus::_Teile_Faerben()
{
    using namespace auftragseiten;
    mv::comp::TwowDBGridDataLink& link = grdTeile->DataLink();
    if (link.RecordCount() == 0)
        return;
    // The first row decides which order and position count as the window's own, so the result
    // depends on the query listing a part of that position first.
    const QString nr = link.GetAsStringByRecNo(0, QStringLiteral("OI_AUFTRAGNR"));
    const QString pos = link.GetAsStringByRecNo(0, QStringLiteral("OI_AUFTRAGPOS"));
    const TZellfarbe eigene{QColor(255, 255, 128), Qt::black};
    bool eingeklappt = false;
    for (int r = 0; r < link.RecordCount(); ++r) {
        // Number and position must both match. If row 0 belongs to 4711 / 1, a row of 4711 / 1
        // gets the yellow cells, while an expanded row of 4800 / 1 or 4711 / 2 is collapsed.
        if (link.GetAsStringByRecNo(r, QStringLiteral("OI_AUFTRAGNR")) == nr
            && link.GetAsStringByRecNo(r, QStringLiteral("OI_AUFTRAGPOS")) == pos) {
            _Zelle_Faerben(*grdTeile, r, QStringLiteral("OI_AUFTRAGNR"), eigene);
            _Zelle_Faerben(*grdTeile, r, QStringLiteral("OI_AUFTRAGPOS"), eigene);
        } else if (link.Nodes[size_t(r)].Expanded) {
            // a part of a sub-order
            link.Nodes[size_t(r)].Expanded = false;
            eingeklappt = true;
        }
        _Zelle_Faerben(*grdTeile, r, QStringLiteral("OC_TEILEART"),
                       _Teileart_Farbe(link.GetAsStringByRecNo(r, QStringLiteral("OC_TEILEART"))));
        const QColor status = auftragaktionen::_Teilestatus_Statusfarbe(
            link.GetAsFloatByRecNo(r, QStringLiteral("OD_FERTIGUNGSGRAD")),
            link.GetAsFloatByRecNo(r, QStringLiteral("OD_RESERVIERUNGSMENGE")),
            link.GetAsFloatByRecNo(r, QStringLiteral("OD_ZUTEILUNGSMENGE")));
        _Zelle_Faerben(*grdTeile, r, QStringLiteral("Status"), {status, Qt::black});
    }
    // Changing the Expanded flags does not rearrange the rows, so the tree is built once more, and
    // only if at least one node was collapsed.
    if (eingeklappt)
        link.BuildTree(false);
}

// Guards the reads of the highlighted row. It asks for records in the data link and for rows in
// the grid, since either count alone could be zero.
bool TFAuftrag_Teilestatus::zeilen() const
{
    return grdTeile->DataLink().RecordCount() > 0 && grdTeile->Count() > 0;
}

// Text of a column in the highlighted row. Trimming lets callers compare with "M" or test for
// empty without regard to padding; a following toInt gives 0 for an empty text, which the checks
// for > 0 turn away.
QString TFAuftrag_Teilestatus::feld(const char* spalte) const
{
    return grdTeile->GetAsString(QLatin1String(spalte)).trimmed();
}

// Leaves the entries as they are when the grid is empty; the actions check zeilen() themselves and
// then do nothing.
void TFAuftrag_Teilestatus::_Menue_Einstellen()
{
    if (!zeilen())
        return;
    const bool unter = !feld("OI_BEDARFSLISTE_UNTERAUFNR").isEmpty();
    for (QAction* a : {pmUnterauftragAnzeigen, pmUnterauftragDispo, pmUnterauftragTeilestatus})
        a->setEnabled(unter);
    pmBestellungOeffnen->setEnabled(!feld("OI_BEDARFSLISTE_BESTELLNR").isEmpty());
    const QString art = feld("OC_TEILEART");
    // Open purchase orders are offered for the part kinds K, D and M; with another kind, or an
    // empty one, the entry is greyed out.
    pmOffeneBestellungen->setEnabled(art == QLatin1String("K") || art == QLatin1String("D")
                                     || art == QLatin1String("M"));
}

void TFAuftrag_Teilestatus::artikelAnzeigen()
{
    if (!zeilen() || feld("OC_TEILENR").isEmpty())
        return;
    // For kind M the part number is converted to a whole number, as the material window is opened
    // by number. Other kinds pass it on as text, so letters and leading zeros survive.
    if (feld("OC_TEILEART") == QLatin1String("M"))
        _Material_Oeffnen(feld("OC_TEILENR").toInt());
    else
        _Artikel_Oeffnen(feld("OC_TEILENR"), -1, -1);
}

// Takes the column the user clicked, or the field name a menu entry passes, and opens the matching
// window for the highlighted row. Columns without a branch do nothing.
void TFAuftrag_Teilestatus::titelklick(const QString& spalte)
{
    // The tree column is named "Struktur" but its field is OC_TEILENR, so both names lead to the
    // same action.
    if (spalte == QLatin1String("Struktur") || spalte == QLatin1String("OC_TEILENR")) {
        artikelAnzeigen();
    } else if (spalte == QLatin1String("OI_AUFTRAGNR")) {
        if (zeilen() && feld("OI_AUFTRAGNR").toInt() > 0)
            _Auftrag_Oeffnen(feld("OI_AUFTRAGNR").toInt());
    } else if (spalte == QLatin1String("OI_BEDARFSLISTE_UNTERAUFNR")) {
        // A sub-order number of 0 has been emptied by then; it converts back to 0 here and opens
        // nothing.
        if (zeilen() && feld("OI_BEDARFSLISTE_UNTERAUFNR").toInt() > 0)
            _Auftrag_Oeffnen(feld("OI_BEDARFSLISTE_UNTERAUFNR").toInt());
    } else if (spalte == QLatin1String("OI_BEDARFSLISTE_BESTELLNR")) {
        if (zeilen() && !feld("OI_BEDARFSLISTE_BESTELLNR").isEmpty())
            _Bestellung_Oeffnen(feld("OI_BEDARFSLISTE_BESTELLNR").toInt());
    }
}
