// The article form's page "Lager": stock per location with its sort and
// zero-stock switch, the movements (all, or those of the selected location
// and batch), the location actions, the stock values, the stocktaking grid,
// the master location and the stock-part flag. Bookings, stock figures and
// the stocktaking data are the stock area's (T_dataLager, reached by name):
// without it the actions say so and book nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "articles/artikelform/artikellager.h"
#include "articles/artikelform/fartikel.h"
#include "articles/daten/dataartikel.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/util/runden.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Only stellen == 3 selects the pattern with thousands grouping and three decimals; any other
// value falls back to two decimals without grouping. So 1234.5 is shown ungrouped with two
// decimals by default, and grouped with three decimals when 3 is passed.
QString zahl(double w, int stellen = 2)
{
    return mv::text::formatFloat(stellen == 3 ? QStringLiteral("#,##0.000") : QStringLiteral("0.00"), w);
}

// The bytes run blue, green, red: no blue, half green and half red make olive. Read as red, green,
// blue the same number would be a teal.
const mv::comp::TColor kOliv = 0x008080;

// a grid's least height: its titles and a few rows
const int kGitterHoehe = 110;

} // namespace

// Builds the page from top to bottom into lager: master data, figures and values, then the sort
// and action row, then the three grids. The signals are connected last, when the widgets they use
// exist. grd_BestaendeAlleLO, grd_LagerBew, aop_Lager and datArtikel are used but not created
// here, so they must exist before the call. The layout zahlen is taken into the top row, so it
// must not already belong to another layout.
void TFArtikel::lagerErgaenzen(QVBoxLayout* lager, QFormLayout* zahlen)
{
    // the master data of the stock part
    auto* stamm = new QFormLayout;
    stamm->setVerticalSpacing(2);
    stamm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cmb_Lagerort = benannt(new QComboBox(aop_Lager), "cmb_Lagerort");
    // Without this policy Qt does not emit customContextMenuRequested, and the menu for clearing
    // the location would not appear.
    cmb_Lagerort->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmb_Lagerort, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Lagerort löschen"), this, [this] {
            if (!TabArtikel->active() || TabArtikel->isEmpty())
                return;
            // A field may only be written while the record is being edited, and a record already
            // in edit is left as it is. Nothing is posted here: the cleared location stays a
            // pending change of the record.
            if (!TabArtikel->isEditing())
                TabArtikel->edit();
            TabArtikel->fieldByName(QStringLiteral("LAGERORTNR")).clear();
            // The combo box is not bound to the field, so its selection has to be cleared by hand.
            // setCurrentIndex does not emit activated, so the handler below does not run and write
            // a number back.
            cmb_Lagerort->setCurrentIndex(-1);
        });
        // exec blocks until the menu closes, so the menu can live on the stack. The position
        // arrives in the combo box's own coordinates and must be mapped to the screen.
        m.exec(cmb_Lagerort->mapToGlobal(p));
    });
    // activated comes only from a choice by the user, not from setCurrentIndex. That lets
    // lagerorteFuellen select the location of a newly shown article without putting the record
    // into edit.
    connect(cmb_Lagerort, &QComboBox::activated, this, [this](int i) {
        if (!TabArtikel->active() || TabArtikel->isEmpty() || i < 0)
            return;
        const int nr = cmb_Lagerort->itemData(i).toInt();
        // Choosing the location the article already has must not start an edit, or the record
        // would count as changed for nothing.
        if (nr == TabArtikel->fieldByName(QStringLiteral("LAGERORTNR")).asInteger())
            return;
        if (!TabArtikel->isEditing())
            TabArtikel->edit();
        TabArtikel->fieldByName(QStringLiteral("LAGERORTNR")).setAsInteger(nr);
    });
    stamm->addRow(QStringLiteral("Stammlagerort"), cmb_Lagerort);
    dbLagerteil = fensterbau::haken(aop_Lager, "dbLagerteil", QStringLiteral("Artikel ist Lagerteil"), datArtikel,
                                    "LAGERTEIL");
    // Only ticking the box for types P and T is refused; unticking passes for each type. The
    // handler hangs on clicked, which setChecked does not emit, so taking the tick back below does
    // not call it again.
    connect(dbLagerteil, &QCheckBox::clicked, this, [this](bool an) {
        if (!an || (m_typ != QLatin1String("P") && m_typ != QLatin1String("T")))
            return;
        messageDlg(QStringLiteral("Preis- und Textartikel können nicht als Lagerartikel verwendet werden.\r\nDie "
                                  "Auswahl wird aufgehoben."),
                   MsgType::Information, mv::vcl::mbOK);
        if (!TabArtikel->isEditing())
            TabArtikel->edit();
        // Field and box are both reset: the field so that "N" is what gets saved, the box so that
        // the display follows at once.
        TabArtikel->fieldByName(QStringLiteral("LAGERTEIL")).setAsString(QStringLiteral("N"));
        dbLagerteil->setChecked(false);
    });
    stamm->addRow(dbLagerteil);
    dbArtikelart = benannt(new mv::vcl::DBLookupComboBox(aop_Lager), "dbArtikelart");
    {
        // Two data sources meet in this combo box: this one supplies the choices from QArtikelArt,
        // while bind ties the chosen value to the article record. Key field and list field are the
        // same, so the text shown is exactly the value stored. The material group below is wired
        // the same way.
        auto* q = new mv::db::DataSource(dbArtikelart);
        q->setDataSet(QArtikelArt);
        dbArtikelart->setListSource(q);
        dbArtikelart->setKeyField(QStringLiteral("KENNZEICHEN"));
        dbArtikelart->setListField(QStringLiteral("KENNZEICHEN"));
        dbArtikelart->bind(datArtikel, QStringLiteral("ARTIKELART"));
    }
    stamm->addRow(QStringLiteral("Artikelart"), dbArtikelart);
    dbWerkstoffgruppe = benannt(new mv::vcl::DBLookupComboBox(aop_Lager), "dbWerkstoffgruppe");
    {
        auto* q = new mv::db::DataSource(dbWerkstoffgruppe);
        q->setDataSet(QWerkstoffgruppe);
        dbWerkstoffgruppe->setListSource(q);
        dbWerkstoffgruppe->setKeyField(QStringLiteral("GRUPPE"));
        dbWerkstoffgruppe->setListField(QStringLiteral("GRUPPE"));
        dbWerkstoffgruppe->bind(datArtikel, QStringLiteral("WERKSTOFFGRUPPE"));
    }
    stamm->addRow(QStringLiteral("Werkstoffgruppe"), dbWerkstoffgruppe);
    dbInventurpreis = fensterbau::dbFeld(aop_Lager, "dbInventurpreis", datArtikel, "INVENTURPREIS");
    stamm->addRow(QStringLiteral("Inventurpreis"), dbInventurpreis);

    // stock values
    auto* werte = new QFormLayout;
    werte->setVerticalSpacing(2);
    werte->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lbl_WertAktuell = benannt(new QLabel(QStringLiteral("0,00"), aop_Lager), "lbl_WertAktuell");
    lbl_WertInventur = benannt(new QLabel(QStringLiteral("0,00"), aop_Lager), "lbl_WertInventur");
    lbl_WertKalkuliert = benannt(new QLabel(QStringLiteral("0,00"), aop_Lager), "lbl_WertKalkuliert");
    lbl_Gesamtgewicht = benannt(new QLabel(QStringLiteral("0,000"), aop_Lager), "lbl_Gesamtgewicht");
    werte->addRow(QStringLiteral("Lagerwert auf Grund aktuellem Einkaufspreis bzw. Herstellkosten"), lbl_WertAktuell);
    werte->addRow(QStringLiteral("Lagerwert auf Grund Inventurpreis"), lbl_WertInventur);
    werte->addRow(QStringLiteral("Lagerwert auf Grund kalkuliertem Einkaufspreis"), lbl_WertKalkuliert);
    werte->addRow(QStringLiteral("Gesamtgewicht auf Lager"), lbl_Gesamtgewicht);
    // the master data, the stock figures and the values side by side
    auto* oben = new QHBoxLayout;
    // The factors 2, 1 and 2 share out the width: two fifths each for the master data and the
    // values, one fifth for the figures between them.
    oben->addLayout(stamm, 2);
    oben->addSpacing(12);
    oben->addLayout(zahlen, 1);
    oben->addSpacing(12);
    oben->addLayout(werte, 2);
    lager->addLayout(oben);

    // the stock grid's sort and zero stocks, and the location actions (a
    // second row where the page is narrower)
    auto* sort = new TFliesszeile;
    cmb_BestandSortierung = benannt(new QComboBox(aop_Lager), "cmb_BestandSortierung");
    // The order of the entries matters: _Bestaende_Alle_Lagerorte takes index 1 as sorting by
    // batch number and anything else as sorting by location. A new entry or another order needs a
    // change there too.
    cmb_BestandSortierung->addItems({QStringLiteral("Lagerort"), QStringLiteral("Chargennummer")});
    chk_Absteigend = benannt(new QCheckBox(QStringLiteral("Absteigend"), aop_Lager), "chk_Absteigend");
    chk_NullBestaende = benannt(new QCheckBox(QStringLiteral("Null-Bestände anzeigen"), aop_Lager), "chk_NullBestaende");
    sort->addWidget(new QLabel(QStringLiteral("Sortierung"), aop_Lager));
    sort->addWidget(cmb_BestandSortierung);
    sort->addWidget(chk_Absteigend);
    sort->addWidget(chk_NullBestaende);
    sort->addStretch(1);
    btn_Inventur = mv::vcl::button(aop_Lager, QStringLiteral("btn_Inventur"), QStringLiteral("Inventur"));
    btn_Berichtigung = mv::vcl::button(aop_Lager, QStringLiteral("btn_Berichtigung"), QStringLiteral("Berichtigung"));
    btn_Stammlagerort =
        mv::vcl::button(aop_Lager, QStringLiteral("btn_Stammlagerort"), QStringLiteral("Stammlagerort setzen"));
    btn_AlleAufNull = mv::vcl::button(aop_Lager, QStringLiteral("btn_AlleAufNull"), QStringLiteral("Alle auf 0 setzen"));
    btn_InsLager = mv::vcl::button(aop_Lager, QStringLiteral("btn_InsLager"), QStringLiteral("Ins Lager"));
    for (QPushButton* b : {btn_Inventur, btn_Berichtigung, btn_Stammlagerort, btn_AlleAufNull, btn_InsLager})
        sort->addWidget(b);
    lager->addLayout(sort);

    // below, side by side: the stock per location, the movements (all or
    // those of the selected row) and the stocktaking per location; the
    // grids take the height left
    auto* unten = new QHBoxLayout;
    auto* bestaende = new QVBoxLayout;
    bestaende->addWidget(new QLabel(QStringLiteral("Bestände an Lagerorten"), aop_Lager));
    bestaende->addWidget(grd_BestaendeAlleLO, 1);
    unten->addLayout(bestaende, 2);
    auto* spalteBew = new QVBoxLayout;
    spalteBew->addWidget(new QLabel(QStringLiteral("Lagerbewegungen"), aop_Lager));
    auto* bew = new TFliesszeile;
    rb_AlleBewegungen = benannt(new QRadioButton(QStringLiteral("Alle Lagerbewegungen"), aop_Lager), "rb_AlleBewegungen");
    rb_BewegungenZu = benannt(new QRadioButton(QStringLiteral("Lagerbewegungen zu"), aop_Lager), "rb_BewegungenZu");
    chk_FilterLagerort = benannt(new QCheckBox(QStringLiteral("Lagerort"), aop_Lager), "chk_FilterLagerort");
    chk_FilterCharge = benannt(new QCheckBox(QStringLiteral("Chargennummer"), aop_Lager), "chk_FilterCharge");
    // The page starts with all movements, so both filter boxes are disabled. The location box is
    // ticked all the same, so that switching to rb_BewegungenZu filters by the selected location
    // at once.
    rb_AlleBewegungen->setChecked(true);
    chk_FilterLagerort->setChecked(true);
    chk_FilterLagerort->setEnabled(false);
    chk_FilterCharge->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{rb_AlleBewegungen, rb_BewegungenZu, chk_FilterLagerort,
                                                      chk_FilterCharge})
        bew->addWidget(w);
    bew->addStretch(1);
    spalteBew->addLayout(bew);
    spalteBew->addWidget(grd_LagerBew, 1);
    unten->addLayout(spalteBew, 4);

    // stocktaking per location
    pnl_Inventur = benannt(new QGroupBox(QStringLiteral("Inventurbestände"), aop_Lager), "pnl_Inventur");
    auto* inv = new QVBoxLayout(pnl_Inventur);
    grd_Inventur = benannt(new mv::comp::TwowDBGrid(pnl_Inventur), "grd_Inventur");
    inv->addWidget(grd_Inventur);
    unten->addWidget(pnl_Inventur, 2);
    lager->addLayout(unten, 1);
    for (mv::comp::TwowDBGrid* g : {grd_BestaendeAlleLO, grd_LagerBew, grd_Inventur})
        g->setMinimumHeight(kGitterHoehe);

    // Sort field, direction and the zero-stock switch are all part of the query, so each change
    // reads the stocks again instead of rearranging the grid. The lambda reads the zero-stock box
    // itself; the sort settings are read by the method it calls.
    auto neuLaden = [this] { mv::vcl::guarded([this] { _Bestaende_Alle_Lagerorte(chk_NullBestaende->isChecked()); }); };
    connect(cmb_BestandSortierung, &QComboBox::activated, this, neuLaden);
    connect(chk_Absteigend, &QCheckBox::clicked, this, neuLaden);
    connect(chk_NullBestaende, &QCheckBox::clicked, this, neuLaden);
    // One handler serves both radio buttons and both filter boxes; it takes the whole state from
    // the widgets and not from the sender. With rb_BewegungenZu chosen and both boxes unticked, it
    // passes false and false, which is the same query as for all movements.
    auto bewegungen = [this] {
        mv::vcl::guarded([this] {
            const bool zu = rb_BewegungenZu->isChecked();
            chk_FilterLagerort->setEnabled(zu);
            chk_FilterCharge->setEnabled(zu);
            if (zu)
                _Lagerbewegungen_Filtern(chk_FilterLagerort->isChecked(), chk_FilterCharge->isChecked());
            else
                _Alle_Lagerbewegungen();
        });
    };
    // clicked fires once per user action. toggled would fire for both radio buttons on each switch
    // and load the movements twice.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rb_AlleBewegungen, rb_BewegungenZu,
                                                                      chk_FilterLagerort, chk_FilterCharge})
        connect(b, &QAbstractButton::clicked, this, bewegungen);
    // A new row changes the movements only while they are filtered by it, so the query is spared
    // otherwise. The location buttons are checked again in either case. bewegungen is captured by
    // copy because the local lambda is gone once this method has returned.
    grd_BestaendeAlleLO->OnClick = [this, bewegungen](mv::comp::TwowCustomDBGrid&) {
        if (rb_BewegungenZu->isChecked())
            bewegungen();
        lagerNeuLaden();
    };
    // A click on the title of the BELEGNR column opens the document of the grid's current row;
    // other columns and an empty grid are ignored. BELEGART decides the form: L, K or F, compared
    // after trimming blanks. Any other kind opens nothing.
    grd_LagerBew->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (spalte != QLatin1String("BELEGNR") || g.Count() == 0)
            return;
        mv::vcl::guarded([&g] {
            const QString art = g.GetAsString(QStringLiteral("BELEGART")).trimmed();
            const int nr = g.GetAsInteger(QStringLiteral("BELEGNR"));
            if (art == QLatin1String("L"))
                _Lieferschein_Oeffnen(nr);
            else if (art == QLatin1String("K"))
                _Auftrag_Oeffnen_Text(QString::number(nr));
            else if (art == QLatin1String("F"))
                _Lagerauftrag_Oeffnen(nr);
        });
    };

    // This button and the next take the same path through _Lagerbuchung_Lagerort. They differ only
    // in the title for the booking form and in the word used when the booking is refused.
    connect(btn_Inventur, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] { _Lagerbuchung_Lagerort(QStringLiteral("Inventur"), QStringLiteral("Inventurbuchung")); });
    });
    connect(btn_Berichtigung, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded(
            [this] { _Lagerbuchung_Lagerort(QStringLiteral("Berichtigung"), QStringLiteral("Berichtigungsbuchung")); });
    });
    connect(btn_Stammlagerort, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Stammlagerort_Setzen(); }); });
    connect(btn_AlleAufNull, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Alle_Auf_Null_Setzen(); }); });
    connect(btn_InsLager, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The article is saved before the stock form opens, and the number is read only after
            // that. A failed save or an empty number ends the action without opening anything.
            if (!_Daten_Speichern() || Angezeigte_Nummer().isEmpty())
                return;
            _Lager_Oeffnen(Angezeigte_Nummer(), QStringLiteral("A"));
        });
    });
}

// Fills the list of locations once and then selects the one of the current article. Later calls
// find entries in the box and only move the selection, so changing articles costs no query. While
// the box is still empty, each call tries the read again.
void TFArtikel::lagerorteFuellen()
{
    const int nr = TabArtikel->active() && !TabArtikel->isEmpty()
                       ? TabArtikel->fieldByName(QStringLiteral("LAGERORTNR")).asInteger()
                       : 0;
    if (cmb_Lagerort->count() == 0) {
        // the location names (the stock area's tree of locations when it is
        // there, else the plain list)
        try {
            mv::db::Query q;
            q.setTransaction(ta_View);
            // ta_View is shared by the page's read queries, so it is started only if no other read
            // has done so. It is left open afterwards.
            if (!ta_View->active())
                ta_View->start();
            q.setSql(QStringLiteral("select NUMMER, LAGERORT from LAGERORT order by LAGERORT"));
            q.open();
            for (; !q.eof(); q.next())
                cmb_Lagerort->addItem(q.fieldByName(QStringLiteral("LAGERORT")).asString(),
                                      q.fieldByName(QStringLiteral("NUMMER")).asInteger());
            q.close();
        } catch (const std::exception& ex) {
            // The exception ends here, so a failed read does not stop the article from being
            // shown; the selection below still runs on whatever entries the box has.
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFArtikel._Lagerorte_Fuellen()"),
                                            QStringLiteral("Problem beim Ermitteln der Lagerorte."),
                                            QString::fromUtf8(ex.what()), &ex);
        }
    }
    // findData gives -1 for a number not in the list, which leaves the box without a selection.
    // With LAGERORTNR 7 and no entry 7 the box is blank, but the field keeps its 7, since only
    // activated writes to it.
    cmb_Lagerort->setCurrentIndex(cmb_Lagerort->findData(nr));
}

// Reads the stock rows of the shown article and then reworks them in the grid: artikellager
// supplies the SQL and its parameters, the query fills the grid, and the loop replaces names and
// sets colours. It finishes by checking the location buttons against the new rows. Without an
// article number the grid is just emptied.
void TFArtikel::_Bestaende_Alle_Lagerorte(bool NullBestaende)
{
    qry_BestaendeAlleLO->close();
    const QString nr = Angezeigte_Nummer();
    if (nr.isEmpty()) {
        grd_BestaendeAlleLO->Clear();
        return;
    }
    const artikellager::Abfrage a = artikellager::bestaendeAbfrage(nr, cmb_BestandSortierung->currentIndex() == 1,
                                                                   chk_Absteigend->isChecked(), NullBestaende);
    try {
        // the grid keeps its own copy of the rows: emptied before the re-read
        grd_BestaendeAlleLO->Clear();
        qry_BestaendeAlleLO->setSql(a.sql);
        // The statement goes to the SQL display before it runs. If that returns false the load is
        // dropped, and the grid stays empty because it was cleared above.
        if (!_SQL_Anzeigen(zQuorSQLAnzeige(), a.sql))
            return;
        if (!ta_View->active())
            ta_View->start();
        // The parameters belong to the statement set above, so they have to be filled after setSql
        // and before open.
        fensterbau::parameterSetzen(qry_BestaendeAlleLO, a.parameter);
        qry_BestaendeAlleLO->open();
        // the location's name or "<Lagerort unbekannt (n)>"; stock below 0
        // in olive, 0 in grey
        for (int i = 0; i < grd_BestaendeAlleLO->Count(); ++i) {
            // The replaced text is stored in the grid row, so _Stammlagerort_Setzen, which takes
            // the name from there, also shows it in its question.
            grd_BestaendeAlleLO->SetAsStringByIndex(
                i, QStringLiteral("LAGERORT"),
                artikellager::lagerortText(grd_BestaendeAlleLO->GetAsStringByIndex(i, QStringLiteral("LAGERORT")),
                                           grd_BestaendeAlleLO->GetAsIntegerByIndex(i, QStringLiteral("LAGERORTNR"))));
            // Zero is compared exactly. A stock of -3 turns olive, 0 turns grey, and 5 or even
            // 0.001 keeps the normal colours.
            const double b = grd_BestaendeAlleLO->GetAsFloatByIndex(i, QStringLiteral("BESTAND_LAGERORT"));
            if (b < 0)
                grd_BestaendeAlleLO->DataLink().SetRowColorsByRecNo(i, mv::comp::clWindow, kOliv, 0);
            else if (b == 0)
                grd_BestaendeAlleLO->DataLink().SetRowColorsByRecNo(i, mv::comp::clWindow, mv::comp::clGray, 0);
        }
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_BestaendeAlleLO, QStringLiteral("TFArtikel._Bestaende_Alle_Lagerorte()"),
                                              QStringLiteral("Problem beim Ermitteln der Lagerbestände an allen "
                                                             "Lagerorten.\r\n"),
                                              &ex);
    }
    // This runs after a failed load too, so the buttons go by the rows really in the grid and not
    // by those of the article shown before.
    lagerNeuLaden();
}

// Loads nothing itself: it only switches three location buttons according to the selected row. An
// empty grid disables them without asking the stock area. btn_AlleAufNull and btn_InsLager are not
// touched, as they do not work on a single row.
void TFArtikel::lagerNeuLaden()
{
    // the location actions need a selected row whose location exists
    bool ort = false;
    if (grd_BestaendeAlleLO->Count() > 0) {
        ort = Schnittstelle<ILagerbuchung>().Lagerort_Existiert(
            grd_BestaendeAlleLO->GetAsInteger(QStringLiteral("LAGERORTNR")));
    }
    btn_Inventur->setEnabled(ort);
    btn_Berichtigung->setEnabled(ort);
    btn_Stammlagerort->setEnabled(ort);
}

// Leaves the work to _Lagerbewegungen_Filtern with both filters off, so that statement, SQL
// display and error message exist in one place.
void TFArtikel::_Alle_Lagerbewegungen()
{
    const QString nr = Angezeigte_Nummer();
    qry_LagerBew->close();
    if (nr.isEmpty())
        return;
    _Lagerbewegungen_Filtern(false, false);
}

// Reads the movements of the shown article, narrowed on request to the location, the batch or both
// of the selected stock row. It depends on grd_BestaendeAlleLO being loaded first, since the
// filter values come from that grid and not from the database.
void TFArtikel::_Lagerbewegungen_Filtern(bool NachLagerort, bool NachCharge)
{
    const QString nr = Angezeigte_Nummer();
    qry_LagerBew->close();
    if (nr.isEmpty())
        return;
    artikellager::BewegungsFilter f;
    // Without stock rows there is nothing to filter by, so the two switches passed in are ignored
    // and the filter stays as constructed. With a row, both numbers are filled in and the two
    // flags say which of them is asked for.
    if (grd_BestaendeAlleLO->Count() > 0) {
        f.Lagerort = NachLagerort;
        f.LagerortNr = grd_BestaendeAlleLO->GetAsInteger(QStringLiteral("LAGERORTNR"));
        f.Charge = NachCharge;
        f.ChargenNr = grd_BestaendeAlleLO->GetAsInteger(QStringLiteral("CHARGENNUMMER"));
    }
    const artikellager::Abfrage a = artikellager::bewegungenAbfrage(nr, f);
    try {
        grd_LagerBew->Clear();
        qry_LagerBew->setSql(a.sql);
        // A refusal from the SQL display leaves the movements empty, as the grid was cleared and
        // the query closed before.
        if (!_SQL_Anzeigen(zQuorSQLAnzeige(), a.sql))
            return;
        if (!ta_View->active())
            ta_View->start();
        fensterbau::parameterSetzen(qry_LagerBew, a.parameter);
        qry_LagerBew->open();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_LagerBew, QStringLiteral("TFArtikel._Alle_Lagerbewegungen()"),
                                              QStringLiteral("Problem beim Ermitteln der Lagerbewegungen.\r\n"), &ex);
    }
}

// Opens the booking form for the selected location and reads the stocks again afterwards. Only
// stock parts get that far. Titel goes to the form, while Buchung appears only in the message of
// refusal.
void TFArtikel::_Lagerbuchung_Lagerort(const QString& Titel, const QString& Buchung)
{
    const QString nr = Angezeigte_Nummer();
    if (nr.isEmpty() || !_dataArtikel)
        return;
    const TErgebnis<bool> lagerteil = _dataArtikel->_Artikel_Ist_Lagerteil(nr);
    _Ergebnis_Zeigen(lagerteil, QStringLiteral("T_dataArtikel._Artikel_Ist_Lagerteil()"));
    // A failed check counts as "not a stock part": the error is shown first, then this message,
    // and nothing is booked.
    if (!lagerteil.wertOder(false)) {
        messageDlg(QStringLiteral("Der gewählte Artikel ist kein Lagerteil.\r\nEs kann hierfür keine ") + Buchung
                       + QStringLiteral("\r\n") + QStringLiteral("ausgeführt werden."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The article's master location with batch 0 is only the fallback for an empty grid. If the
    // field holds 4 and the selected row has location 7 and batch 12, the form opens with 7 and
    // 12.
    int lagerort = TabArtikel->fieldByName(QStringLiteral("LAGERORTNR")).asInteger();
    int charge = 0;
    if (grd_BestaendeAlleLO->Count() > 0) {
        lagerort = grd_BestaendeAlleLO->GetAsInteger(QStringLiteral("LAGERORTNR"));
        charge = grd_BestaendeAlleLO->GetAsInteger(QStringLiteral("CHARGENNUMMER"));
    }
    _Inventurbuchung_Oeffnen(this, 0, nr, QStringLiteral("A"), 0, lagerort, charge,
                             TabArtikel->fieldByName(QStringLiteral("INVENTURPREIS")).asDouble(), Titel);
    bestaendeLaden();
}

// Makes the location of the selected stock row the master location after a question. Unlike a
// choice in cmb_Lagerort, the change goes through the stock area and not through an edit of
// TabArtikel.
void TFArtikel::_Stammlagerort_Setzen()
{
    if (grd_BestaendeAlleLO->Count() == 0)
        return;
    const int lo = grd_BestaendeAlleLO->GetAsInteger(QStringLiteral("LAGERORTNR"));
    // With no master location selected the old name is empty, and the question shows just a pair
    // of quotes in its place.
    const QString alt = cmb_Lagerort->currentIndex() >= 0 ? cmb_Lagerort->currentText() : QString();
    if (messageDlg(QStringLiteral("Möchten Sie den aktuellen Stammlagerort '") + alt + QStringLiteral("'")
                       + QStringLiteral("\r\n") + QStringLiteral("durch den Lagerort '")
                       + grd_BestaendeAlleLO->GetAsString(QStringLiteral("LAGERORT")) + QStringLiteral("' ersetzen?"),
                   MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // _Artikel_Suchen follows only if the change succeeded; after a failure the message is shown
    // and the article stays on display as it was.
    if (_Ergebnis_Zeigen(Schnittstelle<ILagerbuchung>().Stammlagerort_Setzen(QStringLiteral("A"), Angezeigte_Nummer(), lo),
                         QStringLiteral("T_dataLager._Art_Mat_Update_Lagerort()")))
        _Artikel_Suchen();
}

// Turns the rows in the stock grid into bookings that bring them to 0, valued at the article's own
// cost. The cost is settled before the first booking, so an error in reading it leaves all stocks
// as they were.
void TFArtikel::_Alle_Auf_Null_Setzen()
{
    const QString nr = Angezeigte_Nummer();
    if (nr.isEmpty() || grd_BestaendeAlleLO->Count() == 0)
        return;
    if (messageDlg(QStringLiteral("Alle Bestände dieses Artikels in diesen Lagerorten auf 0 setzen ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    double stueck = 0;
    if (_dataArtikel) {
        // a cost that cannot be read books no value of 0
        const TErgebnis<double> m = _dataArtikel->_ART_GET_MATERIALKOSTEN(nr, 1);
        if (!_Ergebnis_Zeigen(m, QStringLiteral("T_dataArtikel._ART_GET_MATERIALKOSTEN")))
            return;
        const TErgebnis<double> f = _dataArtikel->_ART_GET_FERTIGUNGSKOSTEN(nr, 1);
        if (!_Ergebnis_Zeigen(f, QStringLiteral("T_dataArtikel._ART_GET_FERTIGUNGSKOSTEN")))
            return;
        // Each part is rounded to two decimals before adding, so the sum can differ from rounding
        // once at the end: 1.234 and 2.344 give 1.23 + 2.34 = 3.57, while their sum 3.578 would
        // round to 3.58.
        stueck = _Runden(2, *m) + _Runden(2, *f);
    }
    // The rows are copied out of the grid before anything is booked, so the list does not depend
    // on the grid during the bookings. It holds what the grid holds: stocks left out by the
    // zero-stock switch are not in it.
    QList<TBestandszeile> zeilen;
    for (int i = 0; i < grd_BestaendeAlleLO->Count(); ++i)
        zeilen << TBestandszeile{grd_BestaendeAlleLO->GetAsIntegerByIndex(i, QStringLiteral("LAGERORTNR")),
                                              grd_BestaendeAlleLO->GetAsIntegerByIndex(i, QStringLiteral("CHARGENNUMMER")),
                                              grd_BestaendeAlleLO->GetAsFloatByIndex(i, QStringLiteral("BESTAND_LAGERORT"))};
    // a booking the stock service refuses books nothing for that location;
    // the next one follows
    for (TLagerbewegung b : _Auf_Null_Buchungen(QStringLiteral("A"), nr, zeilen, stueck, Anmeldename)) {
        const TErgebnis<int> r = _Mit_Rueckfrage(
            [&](bool ja) {
                // b is this pass's own copy, so the answer to the query about a negative stock
                // applies to one booking and is not carried over to the next location.
                b.NegativBestaetigt = ja;
                return Schnittstelle<ILagerbuchung>().Buchen(nullptr, b);
            },
            QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
    }
    // The stocks are read again even if some bookings were refused, because others may have gone
    // through.
    bestaendeLaden();
}

// Hands the grid itself to the stock area, which supplies the stocktaking data. The grid is
// cleared before the number is checked, so without an article no rows of the previous one remain.
void TFArtikel::_Inventur_Multilager_Anzeigen()
{
    const QString nr = Angezeigte_Nummer();
    grd_Inventur->Clear();
    if (nr.isEmpty())
        return;
    _Ergebnis_Zeigen(Schnittstelle<ILagerbuchung>().Inventur_Anzeigen(*grd_Inventur, nr),
                     QStringLiteral("T_dataLager._GetInventurdaten_Multilager()"));
}

// Collects stock, prices and weight of the article, lets artikellager calculate the values and
// writes them to the labels. Without an article the input keeps its initial values and the labels
// are still rewritten, so nothing of the previous article stays. The text beside the ordered
// quantity is set here as well.
void TFArtikel::_Lagerwerte_Anzeigen()
{
    const QString nr = Angezeigte_Nummer();
    artikellager::LagerwertEingabe e;
    if (!nr.isEmpty() && TabArtikel->active() && !TabArtikel->isEmpty()) {
        e.Typ = feld("TYP");
        bool ok = false;
        // The stock is read back from the label on the page, so lbl_Lagerbestand must be up to
        // date before this method is called. The text is parsed in German notation: "1.234,50"
        // gives 1234.5. Text that is no number counts as 0.
        e.Bestand = QLocale(QLocale::German).toDouble(lbl_Lagerbestand->text(), &ok);
        if (!ok)
            e.Bestand = 0;
        // Prices and costs are looked up only when there is a stock to value, which spares the
        // queries for articles with none.
        if (_dataArtikel && e.Bestand != 0) {
            if (artikellager::wertNachEinkaufspreis(e.Typ)) {
                QString text;
                double preismenge = 0;
                // The call writes its results into the variables passed to it. EkProzent and
                // EkPreis land directly in the input of the calculation; text and preismenge are
                // needed for the call but not used further.
                _Ergebnis_Zeigen(
                    _dataArtikel->_Art_Get_EKPreis(nr, TabArtikel->fieldByName(QStringLiteral("LIEFERANT")).asInteger(),
                                                   text, preismenge, e.EkProzent, e.EkPreis, 1),
                    QStringLiteral("T_dataArtikel._Art_Get_EKPreis"));
            } else {
                const TErgebnis<double> m = _dataArtikel->_ART_GET_MATERIALKOSTEN(nr, 1);
                _Ergebnis_Zeigen(m, QStringLiteral("T_dataArtikel._ART_GET_MATERIALKOSTEN"));
                // A cost that cannot be read is reported and then counts as 0. That is enough for
                // a display; _Alle_Auf_Null_Setzen stops in the same case because it would book
                // the figure.
                e.Materialkosten = m.wertOder(0);
                const TErgebnis<double> f = _dataArtikel->_ART_GET_FERTIGUNGSKOSTEN(nr, 1);
                _Ergebnis_Zeigen(f, QStringLiteral("T_dataArtikel._ART_GET_FERTIGUNGSKOSTEN"));
                e.Fertigungskosten = f.wertOder(0);
            }
        }
        e.Inventurpreis = TabArtikel->fieldByName(QStringLiteral("INVENTURPREIS")).asDouble();
        e.KalkEkPreis = TabArtikel->fieldByName(QStringLiteral("KALKEKPREIS")).asDouble();
        e.Gewicht = TabArtikel->fieldByName(QStringLiteral("GEWICHT")).asDouble();
    }
    const artikellager::Lagerwerte w = artikellager::lagerwerte(e);
    lbl_WertAktuell->setText(zahl(w.Aktuell));
    lbl_WertInventur->setText(zahl(w.Inventur));
    lbl_WertKalkuliert->setText(zahl(w.Kalkuliert));
    lbl_Gesamtgewicht->setText(zahl(w.Gesamtgewicht, 3));
    // the order unit when it is not the stock unit
    QString bestellt = QStringLiteral("+ Bestellt");
    // The unit is added only if the article is ordered in another unit than it is stocked in. A
    // unit text of "kg" gives "+ Bestellt (kg)"; equal units, a failed lookup or a blank text
    // leave "+ Bestellt".
    if (_dataArtikel && TabArtikel->active() && !TabArtikel->isEmpty()
        && TabArtikel->fieldByName(QStringLiteral("MEHNR")).asInteger()
               != TabArtikel->fieldByName(QStringLiteral("BESTELL_ME")).asInteger()) {
        const TErgebnis<QString> einheit = _dataArtikel->_Art_Get_BestellMEH_Text(nr);
        _Ergebnis_Zeigen(einheit, QStringLiteral("_ART_GET_BESTELLMEHNR"));
        const QString meh = einheit.wertOder(QString());
        if (!meh.trimmed().isEmpty())
            bestellt += QStringLiteral(" (") + meh.trimmed() + QLatin1Char(')');
    }
    // The label is set on every call, so a unit added for the previous article disappears again.
    lbl_BestelltText->setText(bestellt);
}
