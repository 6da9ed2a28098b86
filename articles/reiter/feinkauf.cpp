/*
 * Shows an article's ordering data, purchase prices, purchase-document positions and goods
 * receipts on one page and lets the user edit the first two. _Laden takes the article number and
 * opens the three queries: positions and receipts run in ta_View, the editable prices in ta_Lokal.
 * The ordering fields hang on the host's dataset through ds_Artikel and are not written by
 * _Speichern here. A pending price row goes through posten, which several actions call first and
 * which stops them when the row is refused. After a save or a delete the price list is read again
 * from the database.
 */
#include "articles/reiter/feinkauf.h"

#include <QButtonGroup>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "articles/einkauf/fpreiseeinkauf.h"
#include "admin/texts/dbrichedit.h"
#include "components/design/designrecord.h"
#include "components/grid/datalink.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/einkaufsbelege.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/form.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// Builds data objects first and widgets second, because the grids and bound fields need their data
// sources when they are created. ds_Artikel has no dataset yet at this point; the fields bound to
// it get their data once _Laden hands over the host's dataset.
TFArtikel_Einkauf::TFArtikel_Einkauf(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_Einkauf"));
    setClassName(QStringLiteral("TFArtikel_Einkauf"));
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Bestellungen = benannt(new mv::db::Query(this), "qry_Bestellungen");
    ds_Bestellungen = new mv::db::DataSource(this);
    ds_Bestellungen->setDataSet(qry_Bestellungen);
    qry_Lieferungen = benannt(new mv::db::Query(this), "qry_Lieferungen");
    ds_Lieferungen = new mv::db::DataSource(this);
    ds_Lieferungen->setDataSet(qry_Lieferungen);
    qry_Preise = benannt(new mv::db::Query(this), "qry_Preise");
    // These are the PREISE_EK columns handed over for writing. SUCHNAME, which the grid also
    // shows, and the computed NETTOPREIS are not among them. A new editable column has to be added
    // here as well as to the grid.
    fensterbau::schreibSql(
        qry_Preise, QStringLiteral("PREISE_EK"),
        QStringList{QStringLiteral("NUMMER"), QStringLiteral("ARTIKELNR"), QStringLiteral("ZUSATZARTIKELNR"),
                    QStringLiteral("LIEFERANTENNR"), QStringLiteral("GUELTIGVON"), QStringLiteral("GUELTIGBIS"),
                    QStringLiteral("TYP"), QStringLiteral("ABMENGE"), QStringLiteral("WERT"), QStringLiteral("PROZENT"),
                    QStringLiteral("INFOTEXT"), QStringLiteral("PREISMENGE"), QStringLiteral("BESTELLTEXT"),
                    QStringLiteral("LIEFERZEIT"), QStringLiteral("KZ"), QStringLiteral("BERECHTYP"),
                    QStringLiteral("BERECHERLEDIGT")});
    qry_Preise->addCalculatedField(QStringLiteral("NETTOPREIS"), mv::db::FieldType::Float);
    // Works out the net price for each row from WERT, PREISMENGE and PROZENT, so it is never
    // stored. The fields are passed as value() and not as numbers, which leaves the treatment of
    // unset fields to nettopreis.
    qry_Preise->onCalcFields = [](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("NETTOPREIS"))
            .setAsDouble(artikelreiter::nettopreis(d.fieldByName(QStringLiteral("WERT")).value(),
                                                   d.fieldByName(QStringLiteral("PREISMENGE")).value(),
                                                   d.fieldByName(QStringLiteral("PROZENT")).value()));
    };
    // Fills a row as soon as Neu appends it, not when it is posted. The row number comes from a
    // stored procedure run in ta_Lokal, the same transaction the price query uses. The user can
    // overwrite the defaults shown in the grid before posten writes the row.
    qry_Preise->onNewRecord = [this](mv::db::DataSet& d) {
        auto p = datenzugriff::prozedur(ta_Lokal, QStringLiteral("PREISE_EK_NEXTNUMMER"));
        // The procedure runs in ta_Lokal, which may have been ended by an earlier commit, so the
        // transaction is made active before execProc.
        ta_Lokal->ensureActive();
        p->execProc();
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        d.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(m_artikelNr);
        // TYP "P" here and KZ "A" below are the kinds this page deals with. A row with other
        // values would not belong to this price list.
        d.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("P"));
        d.fieldByName(QStringLiteral("GUELTIGVON")).setValue(QDate::currentDate());
        d.fieldByName(QStringLiteral("KZ")).setAsString(QStringLiteral("A"));
        // With a price quantity of 1, WERT is the price of a single unit until the user enters
        // another quantity.
        d.fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(1);
        d.fieldByName(QStringLiteral("BERECHTYP")).setAsString(QString());
        d.fieldByName(QStringLiteral("BERECHERLEDIGT")).setAsString(QStringLiteral("N"));
        // Proposes the article's main supplier. The host's dataset may be unset, closed or empty,
        // so all three are checked before the field is read, and only a number above 0 is taken
        // over; otherwise the supplier stays open for the user to enter.
        mv::db::DataSet* artikel = ds_Artikel->dataSet();
        if (artikel && artikel->active() && !artikel->isEmpty()) {
            const int lieferant = artikel->fieldByName(QStringLiteral("LIEFERANT")).asInteger();
            if (lieferant > 0)
                d.fieldByName(QStringLiteral("LIEFERANTENNR")).setAsInteger(lieferant);
        }
    };
    ds_Preise = new mv::db::DataSource(this);
    ds_Preise->setDataSet(qry_Preise);
    ds_Artikel = new mv::db::DataSource(this);
    ds_Artikel->setObjectName(QStringLiteral("ds_Artikel"));

    auto* v = new QHBoxLayout(this);
    auto* bestell = benannt(new QGroupBox(QStringLiteral("Bestelldaten"), this), "gb_Bestelldaten");
    auto* bf = new QFormLayout(bestell);
    // Pairs of ARTIKEL column and label. The column also gives the field its object name, so
    // LIEFERZEIT becomes edt_LIEFERZEIT. The labels are plain char strings, which is why the loop
    // converts them with fromUtf8; "EK-Preis für Kalkulation" has an umlaut.
    const std::pair<const char*, const char*> felder[] = {
        {"BESTELL_ME", "Bestellmengeneinheit"}, {"FAKTOR_BESTME", "Faktor"},
        {"LIEFERZEIT", "Lieferzeit (Tage)"},   {"LIEFERANT", "Stammlieferant"},
        {"MINDESTBESTELLMENGE", "Mindestbestellmenge"}, {"KALKEKPREIS", "EK-Preis für Kalkulation"}};
    for (const auto& [feld, titel] : felder)
        bf->addRow(QString::fromUtf8(titel),
                   fensterbau::dbFeld(bestell, (QByteArray("edt_") + feld).constData(), ds_Artikel, feld));
    re_Bestelltext = benannt(new TDBRichEdit(bestell), "re_Bestelltext");
    re_Bestelltext->bind(ds_Artikel, QStringLiteral("BESTELLTEXT"));
    bf->addRow(QStringLiteral("Bestelltext"), re_Bestelltext);
    auto* links = new QVBoxLayout;
    links->addWidget(bestell);
    auto* befehle = new QHBoxLayout;
    btn_NeueBestellung = fensterbau::knopf(this, QStringLiteral("btn_NeueBestellung"), QStringLiteral("Neue Bestellung"));
    btn_BestellungPreislieferant = fensterbau::knopf(this, QStringLiteral("btn_BestellungPreislieferant"), QStringLiteral("Bestellung an Lieferant aus Preisposition"));
    btn_PreiseDefinitionen =
        fensterbau::knopf(this, QStringLiteral("btn_PreiseDefinitionen"), QStringLiteral("Preise / Definitionen"));
    btn_Bestelluebersicht = fensterbau::knopf(this, QStringLiteral("btn_Bestelluebersicht"), QStringLiteral("Bestellübersicht"));
    btn_Wareneingangsliste =
        fensterbau::knopf(this, QStringLiteral("btn_Wareneingangsliste"), QStringLiteral("Wareneingangsliste"));
    for (QPushButton* b : {btn_NeueBestellung, btn_BestellungPreislieferant, btn_PreiseDefinitionen,
                           btn_Bestelluebersicht, btn_Wareneingangsliste})
        befehle->addWidget(b);
    links->addLayout(befehle);
    auto* gbBest = benannt(new QGroupBox(QStringLiteral("Bestellungen"), this), "gb_Bestellungen");
    auto* bl = new QVBoxLayout(gbBest);
    // MKKZ and MKABRUF get no title, but _BestellungenErmitteln reads them from the grid to choose
    // the row colour, so they must stay in this list. The star in a title marks a column whose
    // title click opens a window, here BESTNR.
    grd_Bestellungen = fensterbau::gitter(gbBest, "grd_Bestellungen", ds_Bestellungen,
                                          {{"BELEGART", QStringLiteral("Art")},
                                           {"BESTNR", QStringLiteral("Bestell-~Nr. *")},
                                           {"BESTPOS", QStringLiteral("Pos.")},
                                           {"BMENGE", QStringLiteral("Menge")},
                                           {"TERMIN", QStringLiteral("Termin")},
                                           {"EKPREIS", QStringLiteral("Preis")},
                                           {"LIEFERKZ", QStringLiteral("erl.")},
                                           {"SUCHNAME", QStringLiteral("Lieferant")}},
                                          {QStringLiteral("MKKZ"), QStringLiteral("MKABRUF")});
    bl->addWidget(grd_Bestellungen);
    links->addWidget(gbBest, 1);
    auto* gbLief = benannt(new QGroupBox(QStringLiteral("Lieferungen"), this), "gb_Lieferungen");
    auto* ll = new QVBoxLayout(gbLief);
    grd_Lieferungen = fensterbau::gitter(gbLief, "grd_Lieferungen", ds_Lieferungen,
                                         {{"LDATUM", QStringLiteral("Datum")},
                                          {"LMENGE", QStringLiteral("Menge")},
                                          {"SUCHNAME", QStringLiteral("Lieferant")}});
    ll->addWidget(grd_Lieferungen);
    links->addWidget(gbLief, 1);
    v->addLayout(links, 1);

    gb_Preise = benannt(new QGroupBox(QStringLiteral("Einkaufspreise"), this), "gb_Preise");
    auto* pv = new QVBoxLayout(gb_Preise);
    auto* sort = new QHBoxLayout;
    // The id of the checked button is later passed to einkaufspreiseAbfrage as the sort key, so
    // the order of these captions must agree with the keys that function expects.
    rg_Sortierung =
        fensterbau::sortierung(gb_Preise, sort, {"Eingabe", "Lieferant", "Gültig von", "Gültig bis", "Ab Menge"}, 0);
    auto* auf = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), gb_Preise), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), gb_Preise), "rb_Absteigend");
    auf->setChecked(true);
    // A group of their own keeps the two directions exclusive of each other without touching the
    // sort key chosen in the same box, and its idClicked reports either button with one
    // connection.
    auto* richtung = new QButtonGroup(gb_Preise);
    richtung->addButton(auf);
    richtung->addButton(rb_Absteigend);
    sort->addWidget(auf);
    sort->addWidget(rb_Absteigend);
    sort->addStretch();
    pv->addLayout(sort);
    grd_Preise = fensterbau::gitter(gb_Preise, "grd_Preise", ds_Preise,
                                    {{"SUCHNAME", QStringLiteral("Lieferant")},
                                     {"LIEFERANTENNR", QStringLiteral("Lief.-Nr.")},
                                     {"ZUSATZARTIKELNR", QStringLiteral("Preisartikel-~nummer *")},
                                     {"GUELTIGVON", QStringLiteral("Gültig von")},
                                     {"GUELTIGBIS", QStringLiteral("Gültig bis")},
                                     {"ABMENGE", QStringLiteral("Ab Menge")},
                                     {"WERT", QStringLiteral("Preis")},
                                     {"PREISMENGE", QStringLiteral("Preismenge")},
                                     {"PROZENT", QStringLiteral("Rabatt %")},
                                     {"INFOTEXT", QStringLiteral("Info")},
                                     {"NETTOPREIS", QStringLiteral("Nettopreis")},
                                     {"BERECHERLEDIGT", QStringLiteral("erledigt")}});
    grd_Preise->SetDataCache(false);
    pv->addWidget(grd_Preise, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Neu = fensterbau::knopf(gb_Preise, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Loeschen = fensterbau::knopf(gb_Preise, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Aktualisieren = fensterbau::knopf(gb_Preise, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    knoepfe->addWidget(btn_Neu);
    knoepfe->addWidget(btn_Loeschen);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Aktualisieren);
    pv->addLayout(knoepfe);
    v->addWidget(gb_Preise, 1);

    // A new sort order goes through _Speichern and not straight to the query, because reopening
    // the query would lose a price edit still in progress. If that row is refused, the list is not
    // read again and the edit stays.
    connect(rg_Sortierung, &QButtonGroup::idClicked, this, [this] { _Speichern(); });
    connect(richtung, &QButtonGroup::idClicked, this, [this] { _Speichern(); });
    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Speichern(); });
    connect(btn_NeueBestellung, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Bestellung_erzeugen(false); }); });
    connect(btn_BestellungPreislieferant, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Bestellung_erzeugen(true); }); });
    connect(btn_PreiseDefinitionen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            posten();
            mv::vcl::Form* f = _Formular_Oeffnen(QStringLiteral("TFPreiseEinkauf"), false, nullptr);
            if (!f)
                return;
            // the window for this article: part kind locked, the number as
            // search text, the list loaded
            if (auto* preise = qobject_cast<TFPreiseEinkauf*>(f))
                preise->Artikel_Voreinstellen(m_artikelNr);
            f->show();
        });
    });
    connect(btn_Bestelluebersicht, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { _Bestelluebersicht_Oeffnen(m_artikelNr); }); });
    connect(btn_Wareneingangsliste, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            _Formular_Oeffnen(QStringLiteral("TFLieferscheinEK"), false, nullptr, TFormularSchluessel(m_artikelNr));
        });
    });
    // Opens the purchase document of the grid's current row. With no rows there is no number to
    // read, so the click is ignored, as it is on every other column.
    grd_Bestellungen->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (spalte != QLatin1String("BESTNR") || g.Count() == 0)
            return;
        mv::vcl::guarded([&g] {
            _Formular_Oeffnen(QStringLiteral("TFBestell"), false, nullptr,
                              TFormularSchluessel(g.GetAsString(QStringLiteral("BESTNR"))));
        });
    };
    // Opens the article named in the current price row. The number is trimmed first, so a field
    // holding only blanks counts as empty and opens nothing.
    grd_Preise->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte != QLatin1String("ZUSATZARTIKELNR") || !qry_Preise->active() || qry_Preise->isEmpty())
            return;
        const QString nr = qry_Preise->fieldByName(QStringLiteral("ZUSATZARTIKELNR")).asString().trimmed();
        if (!nr.isEmpty())
            mv::vcl::guarded([nr] { _Artikel_Oeffnen(nr, 0, 0); });
    };
}

TFArtikel_Einkauf::~TFArtikel_Einkauf() = default;

// Writes a pending price row. True means that nothing is left pending, so it is also returned when
// the query is closed or no row is being edited; false means the row was refused and is still
// open. Callers that would move to another row, article or query must stop on false. After a
// successful write ta_Lokal is handed to transaktionBehalten, while the full commit is left to
// _Speichern.
bool TFArtikel_Einkauf::posten()
{
    if (!qry_Preise->active() || !qry_Preise->isEditing())
        return true;
    if (!fensterbau::speichern(qry_Preise))
        return false;
    transaktionBehalten(ta_Lokal);
    return true;
}

void TFArtikel_Einkauf::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap&)
{
    // The host's dataset is taken over once and kept for later articles, since the host moves
    // within that same dataset; doDestroy releases it.
    if (!ds_Artikel->dataSet())
        if (auto* d = qobject_cast<mv::db::DataSet*>(tabArtikel))
            ds_Artikel->setDataSet(d);
    // This has to come before m_artikelNr changes and before any query is closed, since the
    // pending row still belongs to the previous article. If it is refused, the page keeps the old
    // number and rows so that the entry can be corrected.
    if (!posten())
        return;
    // No article: the queries are closed, the read-only grids emptied and the number cleared. The
    // cleared number makes the three loading methods and _Bestellung_erzeugen return at once.
    if (artikelNr.isEmpty()) {
        qry_Preise->close();
        qry_Bestellungen->close();
        qry_Lieferungen->close();
        grd_Bestellungen->Clear();
        grd_Lieferungen->Clear();
        m_artikelNr.clear();
        return;
    }
    m_artikelNr = artikelNr;
    // Ends the read transaction of the previous article before positions and receipts are opened
    // in ta_View again. Prices are not affected, as they live in ta_Lokal.
    fensterbau::abschliessen(ta_View);
    _BestellungenErmitteln();
    _LieferungenErmitteln();
    _Einkaufspreise_Ermitteln();
}

// Reloads the purchase positions and then colours them row by row. The colours belong to the grid
// and not to the data, so they have to be set again after each reload.
void TFArtikel_Einkauf::_BestellungenErmitteln()
{
    grd_Bestellungen->Clear();
    if (m_artikelNr.isEmpty())
        return;
    qry_Bestellungen->disableControls();
    abfrageOeffnen(qry_Bestellungen, ta_View, artikelreiter::bestellungenAbfrage(m_artikelNr),
                   QStringLiteral("TFArtikel_Einkauf._BestellungenErmitteln()"),
                   QStringLiteral("Bestellungen für Artikel ermitteln"));
    // The controls come back on before the loop, because the loop takes its row count and values
    // from the grid and not from the query.
    qry_Bestellungen->enableControls();
    // a later rule wins: enquiry, requisition, blanket order, call-off order
    for (int i = 0; i < grd_Bestellungen->Count(); ++i) {
        using F = artikelreiter::BestellFarbe;
        const F f = artikelreiter::bestellFarbe(grd_Bestellungen->GetAsStringByIndex(i, QStringLiteral("BELEGART")),
                                                grd_Bestellungen->GetAsStringByIndex(i, QStringLiteral("MKKZ")),
                                                grd_Bestellungen->GetAsStringByIndex(i, QStringLiteral("MKABRUF")));
        // clNone stands for "leave the row alone". A row classed as Rahmen gets yellow with black
        // as the second colour, while one classed as Keine keeps clNone, fails the test below and
        // stays in the grid's normal colours. A new document kind needs a case here.
        mv::comp::TColor farbe = mv::comp::clNone;
        switch (f) {
        case F::Anfrage: farbe = mv::comp::RGBColor(0, 255, 255); break;
        case F::Anforderung: farbe = mv::comp::RGBColor(128, 128, 192); break;
        case F::Rahmen: farbe = mv::comp::clYellow; break;
        case F::Abruf: farbe = mv::comp::clInfoBk; break;
        case F::Keine: break;
        }
        if (farbe != mv::comp::clNone)
            grd_Bestellungen->DataLink().SetRowColorsByRecNo(i, farbe, mv::comp::clBlack, 0);
    }
    // Puts the grid on its first row, which is then the one a click on the BESTNR title opens.
    grd_Bestellungen->First();
}

// Same course as for the positions, in the same ta_View, but without row colours. The grid is
// cleared before the number is checked, so without an article no old receipts remain visible.
void TFArtikel_Einkauf::_LieferungenErmitteln()
{
    grd_Lieferungen->Clear();
    if (m_artikelNr.isEmpty())
        return;
    qry_Lieferungen->disableControls();
    abfrageOeffnen(qry_Lieferungen, ta_View, artikelreiter::lieferungenAbfrage(m_artikelNr),
                   QStringLiteral("TFArtikel_Einkauf._LieferungenErmitteln()"),
                   QStringLiteral("Lieferungen für Artikel ermitteln"));
    qry_Lieferungen->enableControls();
    grd_Lieferungen->First();
}

// Creates a purchase document for the article after a confirmation. The supplier comes from one
// source only: with 4711 in the article and 4800 in the current price row, false passes 4711 and
// true passes 4800. If that source has no open row, 0 is passed. Pending edits are posted before
// the document is created, and a refused price row ends the action.
void TFArtikel_Einkauf::_Bestellung_erzeugen(bool AusPreisposition)
{
    if (m_artikelNr.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Bestellung für diesen Artikel erzeugen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    int lieferant = 0;
    mv::db::DataSet* artikel = ds_Artikel->dataSet();
    if (!AusPreisposition && artikel && artikel->active() && !artikel->isEmpty())
        lieferant = artikel->fieldByName(QStringLiteral("LIEFERANT")).asInteger();
    if (AusPreisposition && qry_Preise->active() && !qry_Preise->isEmpty())
        lieferant = qry_Preise->fieldByName(QStringLiteral("LIEFERANTENNR")).asInteger();
    if (!posten())
        return;
    // An article still being edited is posted only when the page sits in a TFArtikel window; under
    // another host its edit is left as it is. inherits compares the class name, so this page does
    // not need that window's header.
    if (artikel && artikel->active() && artikel->isEditing() && ownerForm()
        && ownerForm()->inherits("TFArtikel"))
        artikel->post();
    // the purchase document is the purchasing area's
    if (!Schnittstelle<IEinkaufsbelege>().Beleg_Mit_Artikel(nullptr, m_artikelNr, lieferant))
        return;
    // The document was created outside this page, so ta_View is passed to transaktionBehalten
    // before the positions are read again. Receipts and prices are not reloaded.
    transaktionBehalten(ta_View);
    _BestellungenErmitteln();
}

bool TFArtikel_Einkauf::_Speichern()
{
    if (!posten())
        return false;
    // Runs even when posten had nothing to write. The refresh button and the sort buttons rely on
    // this to get a newly read list without any edit. The commit comes before the reload, which
    // then opens the query in ta_Lokal again.
    transaktionFestschreiben(ta_Lokal);
    _Einkaufspreise_Ermitteln();
    return true;
}

// Reopens the price query with the chosen order. This discards a row still being edited, so such a
// row must be posted or cancelled first, as _Laden, _Speichern and Loeschen do.
void TFArtikel_Einkauf::_Einkaufspreise_Ermitteln()
{
    if (m_artikelNr.isEmpty())
        return;
    qry_Preise->disableControls();
    // checkedId() is -1 when no button is checked; qMax turns that into 0, the choice the group
    // starts with, so the query never gets a negative key.
    const bool ok = abfrageOeffnen(
        qry_Preise, ta_Lokal,
        artikelreiter::einkaufspreiseAbfrage(m_artikelNr, qMax(0, rg_Sortierung->checkedId()),
                                             rb_Absteigend->isChecked()),
        QStringLiteral("TFArtikel_Einkauf._Einkaufspreise_Ermitteln()"),
        QStringLiteral("Einkaufspreise für Artikel ermitteln"));
    // Three rows give "Einkaufspreise [Anzahl: 3]". After a failed query the count is left out, so
    // a failure does not look like an article with 0 prices.
    gb_Preise->setTitle(ok ? QStringLiteral("Einkaufspreise [Anzahl: %1]").arg(qry_Preise->recordCount())
                           : QStringLiteral("Einkaufspreise"));
    qry_Preise->enableControls();
    btn_Loeschen->setEnabled(ok && !qry_Preise->isEmpty());
}

// The current row must be written before another one is appended to the same query. append then
// triggers onNewRecord, which fills in the defaults; the row reaches the database only with a
// later posten.
void TFArtikel_Einkauf::Neu()
{
    if (!qry_Preise->active() || !posten())
        return;
    qry_Preise->append();
    grd_Preise->setFocus();
}

void TFArtikel_Einkauf::Loeschen()
{
    if (!qry_Preise->active())
        return;
    // a new row not yet posted is dropped, not deleted
    if (qry_Preise->isEditing())
        qry_Preise->cancel();
    // Checked only after the cancel: if the dropped new row was the only one, the list is now
    // empty and there is nothing to ask about.
    if (qry_Preise->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll der aktuelle Einkaufspreis gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Delete and commit share one try block, so an error in either is reported the same way.
    try {
        qry_Preise->deleteRecord();
        transaktionFestschreiben(ta_Lokal);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Preise, QStringLiteral("TFArtikel_Einkauf.Loeschen()"), e);
    }
    // Runs after success and after an error alike, so that the list, the count in the title and
    // the delete button follow what the database holds.
    _Einkaufspreise_Ermitteln();
}

// The order matters: the pending price row is posted while its query is still open, the queries
// are closed before their transactions end, and the base class comes last.
void TFArtikel_Einkauf::doDestroy()
{
    posten();
    qry_Preise->close();
    qry_Bestellungen->close();
    qry_Lieferungen->close();
    fensterbau::abschliessen(ta_Lokal);
    fensterbau::abschliessen(ta_View);
    // The dataset belongs to the host, so the page only lets go of it and does not close it.
    ds_Artikel->setDataSet(nullptr);
    TArtikelReiter::doDestroy();
}
