// The purchase and stock pages of the material form, the copy, the pick
// from the material list and the navigation.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "articles/daten/datamaterial.h"
#include "articles/material/datamatstamm.h"
#include "articles/material/fmatstamm.h"
#include "articles/material/materialdialoge.h"
#include "articles/material/matseiten.h"
#include "articles/reiter/dialoge.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/util/runden.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/schnittstellen/einkaufsbelege.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/lieferantenbewertungen.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Formats a figure for the labels of the stock page with two fixed decimals and grouped thousands,
// so 0.5 shows 0.50 and 1234.5 keeps both places. The weight does not go through here, because it
// needs three decimals.
QString zahl2(double w)
{
    return mv::text::formatFloat(QStringLiteral("#,##0.00"), w);
}

// Opens a form by its class name through the form register, so this page needs no header of the
// other area. The optional key is handed to the new form; callers without a particular record
// leave it out.
void oeffnenNachName(const QString& klasse, const TFormularSchluessel& schluessel = {})
{
    // The check comes before the creation, so a class that is not registered ends in a message to
    // the user instead of a button that seems to do nothing.
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    // The form is created with nullptr in the place of an owner and shown without waiting for it.
    // The pointer is tested because the register may return none, and then nothing is shown.
    if (mv::vcl::Form* f = Formularregister().erzeugen(klasse, nullptr, schluessel))
        f->show();
}

} // namespace

// --- building -------------------------------------------------------------------------------

void TFMatstamm::einkaufAufbauen(QWidget* Seite)
{
    // Names the table and the columns that go back to PREISE_EK when a price row is saved.
    // SUCHNAME, MENG_EINH and NETTOPREIS appear in the grid but are missing from this list, since
    // they are joined or calculated values. A new editable price column has to be added here as
    // well as in the grid.
    fensterbau::schreibSql(qryPreise, QStringLiteral("PREISE_EK"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("ARTIKELNR"),
                                       QStringLiteral("LIEFERANTENNR"), QStringLiteral("GUELTIGVON"),
                                       QStringLiteral("GUELTIGBIS"), QStringLiteral("TYP"), QStringLiteral("ABMENGE"),
                                       QStringLiteral("WERT"), QStringLiteral("PROZENT"), QStringLiteral("INFOTEXT"),
                                       QStringLiteral("KZ"), QStringLiteral("PREISMENGE"),
                                       QStringLiteral("BESTELLTEXT")});
    // NETTOPREIS exists only in the dataset and is filled by the handler below from WERT and
    // PROZENT. It has to be declared before the handler and the grid can refer to it by name.
    qryPreise->addCalculatedField(QStringLiteral("NETTOPREIS"), mv::db::FieldType::Float);
    qryPreise->onCalcFields = [](mv::db::DataSet& d) {
        const QVariant n = matseiten::nettopreis(d.fieldByName(QStringLiteral("WERT")).value(),
                                                 d.fieldByName(QStringLiteral("PROZENT")).value());
        // An invalid result means that no net price can be given for the row. The field is then
        // cleared, so the cell stays empty and is not mistaken for a price of 0.
        if (n.isValid())
            d.fieldByName(QStringLiteral("NETTOPREIS")).setAsDouble(n.toDouble());
        else
            d.fieldByName(QStringLiteral("NETTOPREIS")).clear();
    };
    // Fills the defaults whenever a price row is appended, which Preis_Neu triggers. The row gets
    // its key, its material and its kind here, so the user only has to enter supplier, dates and
    // values.
    qryPreise->onNewRecord = [this](mv::db::DataSet& d) {
        // The key comes from a stored procedure that runs in the same transaction as the query.
        // The transaction must be active before execProc, hence the ensureActive between the two
        // steps.
        auto p = datenzugriff::prozedur(ta_View, QStringLiteral("PREISE_EK_NEXTNUMMER"));
        ta_View->ensureActive();
        p->execProc();
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        // Ties the row to the material now shown, as text like the other part numbers on this
        // page. Together with KZ "M" below it marks the price as one of a material.
        d.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(QString::number(MaterialNr()));
        d.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("P"));
        d.fieldByName(QStringLiteral("GUELTIGVON")).setValue(QDateTime::currentDateTime());
        d.fieldByName(QStringLiteral("KZ")).setAsString(QStringLiteral("M"));
        // A new price refers to a quantity of 1 until the user enters another PREISMENGE.
        d.fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(1);
        // The material's own supplier serves as the suggestion. The header query is tested for
        // being open and not empty before its field is read; otherwise 0 stands for no supplier.
        const int lieferant = qry_Kopf->active() && !qry_Kopf->isEmpty()
                                  ? qry_Kopf->fieldByName(QStringLiteral("LIEFERANT")).asInteger()
                                  : 0;
        // A supplier number of 0 is not written, so the field stays unset and no row points to a
        // supplier that was never chosen.
        if (lieferant > 0)
            d.fieldByName(QStringLiteral("LIEFERANTENNR")).setAsInteger(lieferant);
    };

    // prices, documents and deliveries side by side: the page stays low
    auto* e = new QHBoxLayout(Seite);
    auto* gbPreise = benannt(new QGroupBox(QStringLiteral("Einkaufspreise"), Seite), "gbPreise");
    auto* pv = new QVBoxLayout(gbPreise);
    auto* dsPreise = new mv::db::DataSource(this);
    dsPreise->setDataSet(qryPreise);
    grdPreise = benannt(new mv::comp::TwowDBGrid(gbPreise), "grdPreise");
    // The columns marked true are exactly those the user fills, and each of them is in the column
    // list given to schreibSql above. Supplier name, price unit and net price carry no mark
    // because they are derived from other data.
    _Raster_Einrichten(grdPreise, dsPreise,
                       {{QStringLiteral("LIEFERANTENNR"), QStringLiteral("Lief.-Nr."), true},
                        {QStringLiteral("SUCHNAME"), QStringLiteral("Lieferant")},
                        {QStringLiteral("BESTELLTEXT"), QStringLiteral("Bestelltext"), true},
                        {QStringLiteral("GUELTIGVON"), QStringLiteral("gültig von"), true},
                        {QStringLiteral("GUELTIGBIS"), QStringLiteral("gültig bis"), true},
                        {QStringLiteral("ABMENGE"), QStringLiteral("ab Menge"), true},
                        {QStringLiteral("WERT"), QStringLiteral("Wert"), true},
                        {QStringLiteral("PREISMENGE"), QStringLiteral("Preismenge"), true},
                        {QStringLiteral("MENG_EINH"), QStringLiteral("Preis-ME")},
                        {QStringLiteral("PROZENT"), QStringLiteral("Rabatt %"), true},
                        {QStringLiteral("INFOTEXT"), QStringLiteral("Info"), true},
                        {QStringLiteral("NETTOPREIS"), QStringLiteral("Nettopreis")}});
    // Selection matters beyond the display: Neue_Bestellung takes the supplier from the price list
    // only when at least one row is selected here.
    grdPreise->MultiSelect = true;
    // Leaving the grid saves a row that is still being edited. The result is not needed here,
    // because preiseSpeichern reports its own errors and the methods that depend on a saved row
    // call it again and check the answer.
    grdPreise->OnExit = [this](mv::comp::TwowCustomDBGrid&) { preiseSpeichern(); };
    pv->addWidget(grdPreise, 1);
    auto* pk = new TFliesszeile;
    btnPreisNeu = mv::vcl::button(gbPreise, QStringLiteral("btnPreisNeu"), QStringLiteral("Neu"));
    btnPreisLoeschen = mv::vcl::button(gbPreise, QStringLiteral("btnPreisLoeschen"), QStringLiteral("Löschen"));
    btnPreiseAktualisieren = mv::vcl::button(gbPreise, QStringLiteral("btnPreiseAktualisieren"), QStringLiteral("Aktualisieren"));
    btnPreiseDefinitionen = mv::vcl::button(gbPreise, QStringLiteral("btnPreiseDefinitionen"),
                                            QStringLiteral("Preise/Definitionen"));
    btnNeueBestellung = mv::vcl::button(gbPreise, QStringLiteral("btnNeueBestellung"), QStringLiteral("Neue Bestellung"),
                                        QStringLiteral("neue Bestellung erzeugen\r\n(bitte vorher Lieferant/Preis "
                                                       "selektieren)"));
    for (QPushButton* b : {btnPreisNeu, btnPreisLoeschen, btnPreiseAktualisieren, btnPreiseDefinitionen, btnNeueBestellung})
        pk->addWidget(b);
    pk->addStretch(1);
    pv->addLayout(pk);
    // The stretch factors divide the width 4 to 5 between prices and the rest, and the rest 3 to 2
    // between documents and deliveries. Of 900 pixels about 400 go to the prices, 300 to the
    // documents and 200 to the deliveries.
    e->addWidget(gbPreise, 4);

    // purchase documents and deliveries of the material (purchasing area)
    auto* unten = new QHBoxLayout;
    auto* gbBest = benannt(new QGroupBox(QStringLiteral("Einkaufsbelege"), Seite), "gbBestellungen");
    auto* bv = new QVBoxLayout(gbBest);
    qryBestellungen = benannt(new mv::db::Query(this), "qryBestellungen");
    qryBestellungen->setTransaction(ta_View);
    // The join to Bestkopf is an inner one, so a position without its document head is not listed.
    // Supplier and unit are outer joins, so a position lacking either still appears with that
    // column empty. KENNZEICHEN 'M' keeps out other parts that share the same number.
    qryBestellungen->setSql(QStringLiteral(
        "select B.BESTNR, B.BESTPOS, B.BMENGE, B.LIEFNR, B.LIEFERKZ, B.TEILENR, B.Belegart, B.KENNZEICHEN, B.TERMIN, "
        "B.EKPreis, B.PreismengenEinheit, B.PreisEinh, B.Prozent, L.Suchname, B.MKKZ, B.MKABRUF, K.Datum, E.Meng_Einh "
        "from Bestpos B join Bestkopf K on (K.BestNr=B.BestNr) left outer join Lieferst L on (L.LiefNr=B.LiefNr) left "
        "outer join MengEinh E on (E.Nummer=B.Preismengeneinheit) where B.TEILENR=:cTeileNr and B.KENNZEICHEN='M' "
        "order by B.BESTNR desc"));
    auto* dsBest = new mv::db::DataSource(this);
    dsBest->setDataSet(qryBestellungen);
    grdBestellungen = fensterbau::gitter(gbBest, "grdBestellungen", dsBest,
                                         {{"BESTNR", QStringLiteral("Beleg-Nr. *")},
                                          {"BELEGART", QStringLiteral("Art")},
                                          {"DATUM", QStringLiteral("Datum")},
                                          {"SUCHNAME", QStringLiteral("Lieferant")},
                                          {"BMENGE", QStringLiteral("Menge")},
                                          {"EKPREIS", QStringLiteral("EK-Preis")},
                                          {"MENG_EINH", QStringLiteral("Preis-ME")},
                                          {"TERMIN", QStringLiteral("Termin")},
                                          {"MKKZ", QStringLiteral("MKKZ")},
                                          {"MKABRUF", QStringLiteral("MKABRUF")}});
    // the blanket-order marks only colour the rows
    for (const char* f : {"MKKZ", "MKABRUF"})
        grdBestellungen->Columns().ColumnByName(QString::fromLatin1(f))->SetVisible(false);
    btnBestelluebersicht = mv::vcl::button(gbBest, QStringLiteral("btnBestelluebersicht"),
                                           QStringLiteral("Bestell-\r\nübersicht"));
    bv->addWidget(grdBestellungen, 1);
    bv->addWidget(btnBestelluebersicht, 0, Qt::AlignLeft);
    unten->addWidget(gbBest, 3);
    auto* gbWe = benannt(new QGroupBox(QStringLiteral("Lieferungen"), Seite), "gbWareneingang");
    auto* wv = new QVBoxLayout(gbWe);
    qryWareneingang = benannt(new mv::db::Query(this), "qryWareneingang");
    qryWareneingang->setTransaction(ta_View);
    // The SQL text is fixed, so it is set once here and einkaufLaden only binds iMaterialNr before
    // each opening. The newest delivery comes first, and one without a matching supplier record is
    // still listed.
    qryWareneingang->setSql(QStringLiteral(
        "select L.NUMMER,L.LMENGE, L.KENNZEICHEN, L.TEILENR, L.LDATUM, L.LIEFERANTENNR, S.LIEFNR, S.SUCHNAME from "
        "Liefbest L left outer join LieferSt S on (S.LIEFNR=L.LIEFERANTENNR) where L.KENNZEICHEN='M' and "
        "L.TEILENR=:iMaterialNr order by L.LDATUM desc"));
    auto* dsWe = new mv::db::DataSource(this);
    dsWe->setDataSet(qryWareneingang);
    grdWareneingang = fensterbau::gitter(gbWe, "grdWareneingang", dsWe,
                                         {{"LDATUM", QStringLiteral("Datum")},
                                          {"LMENGE", QStringLiteral("Menge")},
                                          {"SUCHNAME", QStringLiteral("Lieferant")}});
    btnWareneingang = mv::vcl::button(gbWe, QStringLiteral("btnWareneingang"), QStringLiteral("Waren-\r\neingang"));
    wv->addWidget(grdWareneingang, 1);
    wv->addWidget(btnWareneingang, 0, Qt::AlignLeft);
    unten->addWidget(gbWe, 2);
    e->addLayout(unten, 5);

    // kinds and colours of the purchase documents
    grdBestellungen->OnGetValue = [](mv::comp::TwowCustomDBGrid&, const QString& spalte, QString& wert) {
        // Only the display text of the kind column is replaced. A letter other than F, A or B
        // falls through the chain and is shown as it is stored.
        if (spalte != QLatin1String("BELEGART"))
            return;
        if (wert == QLatin1String("F"))
            wert = QStringLiteral("Anforderungen");
        else if (wert == QLatin1String("A"))
            wert = QStringLiteral("Anfrage");
        else if (wert == QLatin1String("B"))
            wert = QStringLiteral("Bestellung");
    };
    grdBestellungen->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                           QPen&, QFont&, bool&) {
        // DisplayIndex is the row being painted, which is usually not the current row of the
        // query. The values are therefore read by index; reading the query's fields would give
        // every row the colour of the current one.
        const int i = g.DataLink().DisplayIndex;
        const QString art = g.GetAsStringByIndex(i, QStringLiteral("BELEGART"));
        const QString mk = g.GetAsStringByIndex(i, QStringLiteral("MKKZ"));
        const QString abruf = g.GetAsStringByIndex(i, QStringLiteral("MKABRUF"));
        // The comparisons use the stored letters, not the words shown by OnGetValue. A "B" row
        // with MKKZ "J" and MKABRUF "N" becomes full yellow, the reverse pair pale yellow. With
        // both flags "J" or both "N" no branch applies and the brush keeps its colour.
        if (art == QLatin1String("A"))
            pinsel.setColor(QColor(0x00, 0xFF, 0xFF));
        else if (art == QLatin1String("F"))
            pinsel.setColor(QColor(0x80, 0x80, 0xC0));  // $C08080
        else if (art == QLatin1String("B") && mk == QLatin1String("J") && abruf == QLatin1String("N"))
            pinsel.setColor(QColor(0xFF, 0xFF, 0x00));
        else if (art == QLatin1String("B") && mk == QLatin1String("N") && abruf == QLatin1String("J"))
            pinsel.setColor(QColor(0xFF, 0xFF, 0xE1));
    };
    // the number's title opens that purchase document
    grdBestellungen->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        // An empty list or a text that is no number converts to 0, so the test below also covers a
        // click on the title when there is no document to open.
        const int nr = g.GetAsString(QStringLiteral("BESTNR")).trimmed().toInt();
        if (spalte == QLatin1String("BESTNR") && nr > 0)
            mv::vcl::guarded([nr] { _Bestellung_Oeffnen(nr); });
    };

    // The button handlers run their methods through guarded. Preis_Neu and Neue_Bestellung have no
    // try block of their own, so an exception from the database would otherwise travel out of the
    // slot into Qt's event loop, which does not support that.
    connect(btnPreisNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Preis_Neu(); }); });
    connect(btnPreisLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Preis_Loeschen(); }); });
    connect(btnPreiseAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Preise_Aktualisieren(); }); });
    connect(btnNeueBestellung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Neue_Bestellung(); }); });
    // the purchase position overview, filtered by the material
    connect(btnBestelluebersicht, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            TBestelluebersichtFilter filter;
            filter.TeileNr = MaterialNr() > 0 ? QString::number(MaterialNr()) : QString();
            filter.ArtAusEinstellung = true;
            Schnittstelle<IEinkaufsbelege>().Bestelluebersicht_Zeigen(nullptr, filter);
        });
    });
    // the goods-receipt list of the purchasing area, for this material
    connect(btnWareneingang, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            oeffnenNachName(QStringLiteral("TFLieferscheinEK"),
                            TFormularSchluessel(MaterialNr() > 0 ? QString::number(MaterialNr()) : QString()));
        });
    });
}

// Builds the two tabs of the stock page and connects their controls to the loading methods. It
// must run after einkaufAufbauen, because the loop near its end also switches the grids for
// documents and deliveries, and those are created there.
void TFMatstamm::lagerAufbauen(QWidget* Seite)
{
    auto* v = new QVBoxLayout(Seite);
    pcLager = benannt(new QTabWidget(Seite), "pcLager");
    v->addWidget(pcLager);

    // --- "Lagerbestand" -----------------------------------------------------------------------
    auto* bestand = benannt(new QWidget(pcLager), "tsLagerbestand");
    auto* bv = new QVBoxLayout(bestand);
    auto* zahlen = new QHBoxLayout;
    // Adds a caption and a right-aligned value label to the row and returns only the value label,
    // which Bestandszahlen_Anzeigen fills later. The minimum width of 80 keeps the row from
    // collapsing while the figures are empty.
    auto zahl = [bestand, zahlen](const char* name, const QString& titel) {
        auto* l = benannt(new QLabel(bestand), name);
        l->setMinimumWidth(80);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zahlen->addWidget(new QLabel(titel, bestand));
        zahlen->addWidget(l);
        zahlen->addSpacing(12);
        return l;
    };
    lblBestand = zahl("lblBestand", QStringLiteral("Lagerbestand"));
    lblReserviert = zahl("lblReserviert", QStringLiteral("Reserviert"));
    lblBestellt = zahl("lblBestellt", QStringLiteral("Bestellt"));
    lblVerfuegbar = zahl("lblVerfuegbar", QStringLiteral("Verfügbar"));
    btnReserviert = mv::vcl::button(bestand, QStringLiteral("btnReserviert"), QStringLiteral("Reserviert"));
    btnBestellt = mv::vcl::button(bestand, QStringLiteral("btnBestellt"), QStringLiteral("Bestellt"));
    btnLagerOeffnen = mv::vcl::button(bestand, QStringLiteral("btnLagerOeffnen"), QStringLiteral("Lager"));
    for (QPushButton* b : {btnReserviert, btnBestellt, btnLagerOeffnen})
        zahlen->addWidget(b);
    zahlen->addStretch(1);
    bv->addLayout(zahlen);
    // the stock area's windows (reached by name)
    connect(btnReserviert, &QPushButton::clicked, this, [this] {
        // Without a loaded material the click does nothing. The number is read at the moment of
        // the click, so the button follows a change of material without being connected again.
        if (MaterialNr() > 0)
            mv::vcl::guarded([this] { _Reservierungen_Oeffnen(QStringLiteral("Termin"), 2, -1, QString::number(MaterialNr()), 0, 0); });
    });
    connect(btnBestellt, &QPushButton::clicked, this,
            [] { mv::vcl::guarded([] { oeffnenNachName(QStringLiteral("TFOffBest")); }); });
    connect(btnLagerOeffnen, &QPushButton::clicked, this, [this] {
        if (MaterialNr() > 0)
            mv::vcl::guarded([this] { _Lager_Oeffnen(QString::number(MaterialNr()), QStringLiteral("M")); });
    });

    // the stock flags of the material record
    auto* flags = new QHBoxLayout;
    // Both check boxes are bound to the header record through ds_Kopf. A change therefore belongs
    // to the material record and is saved with it, not with the stock lists below.
    flags->addWidget(fensterbau::haken(bestand, "cbMindestbestandFreigegeben", QStringLiteral("Mindestbestand freigegeben"),
                                       ds_Kopf, "MINBESTAND_UNTERSCHREITUNG"));
    flags->addWidget(fensterbau::haken(bestand, "cbKonsignationslager", QStringLiteral("Konsignationslager"), ds_Kopf,
                                       "KONSIGNATIONSLAGER"));
    flags->addStretch(1);
    bv->addLayout(flags);
    // the stocks and their commands beside the movements
    auto* spalten = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);
    bv->addLayout(spalten, 1);
    Spalte_Schreiben(QStringLiteral("MINBESTAND_UNTERSCHREITUNG"));
    Spalte_Schreiben(QStringLiteral("KONSIGNATIONSLAGER"));

    auto* optionen = new TFliesszeile;
    chkNullBestaende = benannt(new QCheckBox(QStringLiteral("Null-Bestände anzeigen"), bestand), "chkNullBestaende");
    auto* rbLagerort = benannt(new QRadioButton(QStringLiteral("Lagerort"), bestand), "rbSortLagerort");
    rbSortCharge = benannt(new QRadioButton(QStringLiteral("Chargennummer"), bestand), "rbSortCharge");
    // All six radio buttons of this tab have the same parent, and Qt makes such buttons exclude
    // one another by default. The separate groups keep order, direction and choice of movements
    // independent; without them, picking "Absteigend" would release "Chargennummer".
    auto* sortierung = new QButtonGroup(bestand);
    sortierung->addButton(rbLagerort);
    sortierung->addButton(rbSortCharge);
    rbLagerort->setChecked(true);
    auto* rbAuf = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), bestand), "rbAufsteigend");
    rbAbsteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), bestand), "rbAbsteigend");
    auto* richtung = new QButtonGroup(bestand);
    richtung->addButton(rbAuf);
    richtung->addButton(rbAbsteigend);
    rbAuf->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{chkNullBestaende, rbLagerort, rbSortCharge, rbAuf, rbAbsteigend})
        optionen->addWidget(w);
    optionen->addStretch(1);
    links->addLayout(optionen);

    // The query gets no SQL here. Its text depends on the options above, so Bestaende_Laden sets
    // it anew before each opening.
    qryBestaende = benannt(new mv::db::Query(this), "qryBestaende");
    qryBestaende->setTransaction(ta_View);
    auto* dsBestaende = new mv::db::DataSource(this);
    dsBestaende->setDataSet(qryBestaende);
    // The last argument names fields that have no visible column. LAGERORTNR has to be among them
    // because the OnGetValue handler below reads it from the grid to form the location name.
    grdBestaende = fensterbau::gitter(bestand, "grdBestaende", dsBestaende,
                                      {{"LAGERORT", QStringLiteral("Lagerort")},
                                       {"CHARGENNUMMER", QStringLiteral("Charge")},
                                       {"BESTAND_LAGERORT", QStringLiteral("Bestand")}},
                                      {QStringLiteral("LAGERORTNR"), QStringLiteral("NUMMER")});
    grdBestaende->OnGetValue = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte, QString& wert) {
        if (spalte == QLatin1String("LAGERORT"))
            wert = matseiten::lagerortName(wert, g.GetAsInteger(QStringLiteral("LAGERORTNR")));
    };
    // Colours the pen and leaves the brush alone, so the row background stays as it is. Stock
    // below 0 becomes olive, stock of exactly 0 grey, and a positive figure keeps the normal
    // colour.
    grdBestaende->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift,
                                        QFont&, bool&) {
        const double b = g.GetAsFloatByIndex(g.DataLink().DisplayIndex, QStringLiteral("BESTAND_LAGERORT"));
        if (b < 0)
            stift.setColor(QColor(0x80, 0x80, 0x00));
        else if (b == 0)
            stift.setColor(Qt::gray);
    };
    links->addWidget(grdBestaende, 1);
    auto* knoepfe = new TFliesszeile;
    btnInventur = mv::vcl::button(bestand, QStringLiteral("btnInventur"), QStringLiteral("Inventur"));
    btnBerichtigung = mv::vcl::button(bestand, QStringLiteral("btnBerichtigung"), QStringLiteral("Berichtigung"));
    btnStammlagerort = mv::vcl::button(bestand, QStringLiteral("btnStammlagerort"), QStringLiteral("Stammlagerort setzen"));
    btnAlleAufNull = mv::vcl::button(bestand, QStringLiteral("btnAlleAufNull"), QStringLiteral("Alle auf 0 setzen"));
    for (QPushButton* b : {btnInventur, btnBerichtigung, btnStammlagerort, btnAlleAufNull})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    links->addLayout(knoepfe);

    auto* bewegung = new TFliesszeile;
    auto* rbAlle = benannt(new QRadioButton(QStringLiteral("Alle Lagerbewegungen"), bestand), "rbAlleBewegungen");
    rbBewegungenZu = benannt(new QRadioButton(QStringLiteral("Lagerbewegungen zu"), bestand), "rbBewegungenZu");
    auto* art = new QButtonGroup(bestand);
    art->addButton(rbAlle);
    art->addButton(rbBewegungenZu);
    rbAlle->setChecked(true);
    chkZuLagerort = benannt(new QCheckBox(QStringLiteral("Lagerort"), bestand), "chkZuLagerort");
    chkZuCharge = benannt(new QCheckBox(QStringLiteral("Chargennummer"), bestand), "chkZuCharge");
    for (QWidget* w : std::initializer_list<QWidget*>{rbAlle, rbBewegungenZu, chkZuLagerort, chkZuCharge})
        bewegung->addWidget(w);
    bewegung->addStretch(1);
    rechts->addLayout(bewegung);
    qryBewegungen = benannt(new mv::db::Query(this), "qryBewegungen");
    qryBewegungen->setTransaction(ta_View);
    auto* dsBewegungen = new mv::db::DataSource(this);
    dsBewegungen->setDataSet(qryBewegungen);
    grdBewegungen = fensterbau::gitter(bestand, "grdBewegungen", dsBewegungen,
                                       {{"DATUM", QStringLiteral("Datum")},
                                        {"MENGE", QStringLiteral("Menge")},
                                        {"BESTAND_LAGERORT", QStringLiteral("Bestand")},
                                        {"LAGERORT", QStringLiteral("Lagerort")},
                                        {"CHARGENNUMMER", QStringLiteral("Charge")},
                                        {"BUCHUNGSGRUNDBEZ", QStringLiteral("Buchungsgrund")},
                                        {"BEMERKUNG", QStringLiteral("Bemerkung")},
                                        {"BENUTZER", QStringLiteral("Benutzer")},
                                        {"NACHNAME", QStringLiteral("Mitarbeiter")}},
                                       {QStringLiteral("LAGERORTNR"), QStringLiteral("NUMMER")});
    // The handler captures nothing and works on the grid it is passed, so both grids can share it.
    // The assignment must follow the one for grdBestaende, and this grid must also carry
    // LAGERORTNR as an extra field.
    grdBewegungen->OnGetValue = grdBestaende->OnGetValue;
    rechts->addWidget(grdBewegungen, 1);
    pcLager->addTab(bestand, QStringLiteral("Lagerbestand"));

    // --- "Lagerwerte / Inventur" ---------------------------------------------------------------
    auto* werte = benannt(new QWidget(pcLager), "tsLagerwerte");
    auto* wv = new QVBoxLayout(werte);
    auto* wf = new QFormLayout;
    // Adds a titled row to the form layout and returns the value label. The text is set later by
    // Bestandszahlen_Anzeigen, together with the figures of the first tab.
    auto wertLabel = [werte, wf](const char* name, const QString& titel) {
        auto* l = benannt(new QLabel(werte), name);
        wf->addRow(titel, l);
        return l;
    };
    lblWertEK = wertLabel("lblWertEK", QStringLiteral("Wert EK"));
    lblWertInventur = wertLabel("lblWertInventur", QStringLiteral("Wert Inventur"));
    lblWertKalkEk = wertLabel("lblWertKalkEk", QStringLiteral("Wert Kalk.Ek"));
    lblGewicht = wertLabel("lblGewicht", QStringLiteral("Gewicht"));
    wv->addLayout(wf);
    wv->addWidget(new QLabel(QStringLiteral("Inventurbestände"), werte));
    qryInventur = benannt(new mv::db::Query(this), "qryInventur");
    qryInventur->setTransaction(ta_View);
    // Unlike the lists of stocks and movements, the stocktaking list has no options. Its SQL can
    // therefore be set once here, and Inventur_Laden only binds the material number.
    qryInventur->setSql(matseiten::inventurSql());
    auto* dsInventur = new mv::db::DataSource(this);
    dsInventur->setDataSet(qryInventur);
    grdInventur = fensterbau::gitter(werte, "grdInventur", dsInventur,
                                     {{"INVENTUR_DATUM", QStringLiteral("Datum")},
                                      {"INVENTUR_BESTAND", QStringLiteral("Bestand")},
                                      {"LAGERORT", QStringLiteral("Lagerort")},
                                      {"CHARGENNUMMER", QStringLiteral("Charge")},
                                      {"MITARBEITER", QStringLiteral("Mitarbeiter")}});
    wv->addWidget(grdInventur, 1);
    pcLager->addTab(werte, QStringLiteral("Lagerwerte / Inventur"));

    // the grids show each reload of their lists
    for (mv::comp::TwowDBGrid* g : {grdBestellungen, grdWareneingang, grdBestaende, grdBewegungen, grdInventur})
        g->SetDataCache(false);
    // One button of each radio pair is enough, because toggled fires both when it is checked and
    // when it is released. Connecting the partner too would load the list twice for one click. The
    // connections also come after the initial setChecked calls, so building the page starts no
    // query.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{chkNullBestaende, rbSortCharge, rbAbsteigend})
        connect(b, &QAbstractButton::toggled, this, [this] { mv::vcl::guarded([this] { Bestaende_Laden(); }); });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rbBewegungenZu, chkZuLagerort, chkZuCharge})
        connect(b, &QAbstractButton::toggled, this, [this] { mv::vcl::guarded([this] { Bewegungen_Laden(); }); });
    // Runs when the grid reports a change of row. The three buttons switched here act on the
    // current stock row and need one; btnAlleAufNull works on the whole list and is left to
    // Bestaende_Laden.
    grdBestaende->OnChange = [this](mv::comp::TwowCustomDBGrid&) {
        const bool zeile = qryBestaende->active() && !qryBestaende->isEmpty();
        for (QPushButton* b : {btnInventur, btnBerichtigung, btnStammlagerort})
            b->setEnabled(zeile);
        // The movements depend on the selected row only in the mode "Lagerbewegungen zu". In the
        // other mode the list would come out the same, so the query is saved.
        if (rbBewegungenZu->isChecked())
            mv::vcl::guarded([this] { Bewegungen_Laden(); });
    };
    connect(btnInventur, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Inventur_Buchen(false); }); });
    connect(btnBerichtigung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Inventur_Buchen(true); }); });
    connect(btnStammlagerort, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Stammlagerort_Setzen(); }); });
    connect(btnAlleAufNull, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Alle_Auf_Null(); }); });
}

// --- loading --------------------------------------------------------------------------------

void TFMatstamm::einkaufLaden()
{
    const int nr = MaterialNr();
    qryPreise->close();
    qryBestellungen->close();
    qryWareneingang->close();
    if (nr > 0 && _dataGlobal) {
        try {
            // The three queries are opened one after another in the same transaction. If one
            // fails, those before it stay open and those after it stay closed; the handler reports
            // the error and the method carries on to the buttons.
            datenzugriff::gebunden(ta_View);
            ta_View->ensureActive();
            qryPreise->paramByName(QStringLiteral("IMATERIALNR")).setAsString(QString::number(nr));
            qryPreise->open();
            qryBestellungen->paramByName(QStringLiteral("cTeileNr")).setAsString(QString::number(nr));
            qryBestellungen->open();
            qryWareneingang->paramByName(QStringLiteral("iMaterialNr")).setAsString(QString::number(nr));
            qryWareneingang->open();
        } catch (const std::exception& ex) {
            _Fehlermeldung_Query(qryPreise, QStringLiteral("TFMatstamm._Einkauf_Laden()"),
                                              QStringLiteral("Fehler beim Ausführen der Abfrage (Einkauf).\r\n")
                                                  + datenzugriff::fehlerText(ex),
                                              &ex);
        }
    }
    // Evaluated after the try block, so the button follows what was really loaded and is off after
    // a failed or empty query. "Neu" needs only a material, since the first price can be entered
    // into an empty list.
    btnPreisLoeschen->setEnabled(qryPreise->active() && !qryPreise->isEmpty());
    btnPreisNeu->setEnabled(nr > 0);
}

// Reloads the whole stock page and is also called after bookings. The stocks must come before the
// movements, because Bewegungen_Laden reads location and batch from the current row of
// qryBestaende when it filters.
void TFMatstamm::lagerLaden()
{
    Bestandszahlen_Anzeigen();
    Bestaende_Laden();
    Bewegungen_Laden();
    Inventur_Laden();
}

// Fills the eight labels from two sources: quantities from the stock area, prices and weight from
// the header record. They are set together or cleared together, so figures of two materials never
// stand side by side.
void TFMatstamm::Bestandszahlen_Anzeigen()
{
    const QList<QLabel*> alle{lblBestand, lblReserviert, lblBestellt, lblVerfuegbar,
                              lblWertEK,  lblWertInventur, lblWertKalkEk, lblGewicht};
    const int nr = MaterialNr();
    if (nr <= 0) {
        for (QLabel* l : alle)
            l->clear();
        return;
    }
    // the stock figures are the stock area's
    ILagerbuchung& lager = Schnittstelle<ILagerbuchung>();
    const QString teil = QString::number(nr);
    const QString m = QStringLiteral("M");
    matseiten::TBestand z;
    // a figure that could not be read is shown, and the figures stay empty instead of 0
    const auto gelesen = [](const TErgebnis<double>& r, const char* routine, double& ziel) {
        if (!_Ergebnis_Zeigen(r, QLatin1String(routine)))
            return false;
        ziel = *r;
        return true;
    };
    // The chain stops at the first figure that fails, so the later services are not asked and the
    // user gets one message. Nothing has been written to the labels by then, and they are cleared
    // as a group.
    if (!gelesen(lager.Bestand_Gesamt(m, teil), "T_dataLager._Lagerbestand_Gesamt()", z.Bestand)
        || !gelesen(lager.Reserviert(m, teil), "T_dataLager._Lag_ReservBestand()", z.Reserviert)
        || !gelesen(lager.Bestellt(m, teil), "T_dataLager._Lag_BestellBestand()", z.Bestellt)) {
        for (QLabel* l : alle)
            l->clear();
        return;
    }
    auto feld = [this](const char* f) { return qry_Kopf->fieldByName(QLatin1String(f)).asDouble(); };
    // The minimum stock comes from the material record and completes the structure. It has to be
    // set before verfuegbar receives the structure further down.
    z.Mindestbestand = feld("MINBESTAND");
    lblBestand->setText(zahl2(z.Bestand));
    lblReserviert->setText(zahl2(z.Reserviert));
    lblBestellt->setText(zahl2(z.Bestellt));
    lblVerfuegbar->setText(zahl2(matseiten::verfuegbar(z)));
    // Values are price times total stock over all locations: a FORMATPREIS of 2.50 and a stock of
    // 40 give 100. A negative stock therefore yields a negative value.
    lblWertEK->setText(zahl2(feld("FORMATPREIS") * z.Bestand));
    lblWertInventur->setText(zahl2(feld("INVENTURPREIS") * z.Bestand));
    // The rule for choosing among the three prices lies in matseiten. An invalid result means that
    // there is no value to show, and the label is then left empty instead of showing 0.
    const QVariant kalk = matseiten::wertKalkEk(feld("KALKEKPREIS"), feld("FORMATPREIS"), feld("PREIS"), z.Bestand);
    lblWertKalkEk->setText(kalk.isValid() ? zahl2(kalk.toDouble()) : QString());
    lblGewicht->setText(mv::text::formatFloat(QStringLiteral("#,##0.000"), feld("GEWICHT") * z.Bestand));
}

// Loads the stock rows per location and batch with the filter and order chosen on the page, then
// sets the buttons that need a row. The query is closed first, so an early failure leaves an empty
// list.
void TFMatstamm::Bestaende_Laden()
{
    const int nr = MaterialNr();
    qryBestaende->close();
    if (nr > 0 && _dataGlobal) {
        try {
            datenzugriff::gebunden(ta_View);
            ta_View->ensureActive();
            // The options change the SQL text itself, so the text is built again on each load. The
            // parameter is bound afterwards because its name comes from that text.
            qryBestaende->setSql(matseiten::bestaendeSql(chkNullBestaende->isChecked(), rbSortCharge->isChecked(),
                                                         rbAbsteigend->isChecked()));
            qryBestaende->paramByName(QStringLiteral("cTeileNr")).setAsString(QString::number(nr));
            // The SQL is first passed to the display function, and its answer decides whether the
            // query is opened. On a refusal the list stays closed, and the code below turns the
            // buttons off.
            if (_SQL_Anzeigen(zQuorSQLAnzeige(), qryBestaende->sql()))
                qryBestaende->open();
        } catch (const std::exception& ex) {
            _Fehlermeldung_Query(qryBestaende, QStringLiteral("TFMatstamm._Bestaende_Alle_Lagerorte()"),
                                              QStringLiteral("Problem beim Ermitteln der Lagerbestände an allen "
                                                             "Lagerorten.\r\n")
                                                  + datenzugriff::fehlerText(ex),
                                              &ex);
        }
    }
    // Covers every outcome above: no material, refusal, error and an empty result all leave zeilen
    // false. The active test comes first so that isEmpty is asked only of an open query.
    const bool zeilen = qryBestaende->active() && !qryBestaende->isEmpty();
    for (QPushButton* b : {btnInventur, btnBerichtigung, btnStammlagerort})
        b->setEnabled(zeilen);
    btnAlleAufNull->setEnabled(zeilen);
}

void TFMatstamm::Bewegungen_Laden()
{
    const int nr = MaterialNr();
    qryBewegungen->close();
    if (nr <= 0 || !_dataGlobal)
        return;
    // Filtering needs a current stock row to take the values from. If the list is closed or empty,
    // both filters drop out and all movements are loaded. The same happens when "Lagerbewegungen
    // zu" is chosen but neither check box is set.
    const bool zu = rbBewegungenZu->isChecked() && qryBestaende->active() && !qryBestaende->isEmpty();
    const bool ort = zu && chkZuLagerort->isChecked();
    const bool charge = zu && chkZuCharge->isChecked();
    try {
        datenzugriff::gebunden(ta_View);
        ta_View->ensureActive();
        // The two flags decide which conditions the text contains, and the same flags decide below
        // which parameters are bound. They must stay in step, since a parameter exists only when
        // its condition is part of the text.
        qryBewegungen->setSql(matseiten::bewegungenSql(ort, charge));
        qryBewegungen->paramByName(QStringLiteral("cTeileNr")).setAsString(QString::number(nr));
        if (ort)
            qryBewegungen->paramByName(QStringLiteral("iLagerortNr"))
                .setAsInteger(qryBestaende->fieldByName(QStringLiteral("LAGERORTNR")).asInteger());
        if (charge)
            qryBewegungen->paramByName(QStringLiteral("iChargenNr"))
                .setAsInteger(qryBestaende->fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger());
        if (_SQL_Anzeigen(zQuorSQLAnzeige(), qryBewegungen->sql()))
            qryBewegungen->open();
    } catch (const std::exception& ex) {
        _Fehlermeldung_Query(qryBewegungen, QStringLiteral("TFMatstamm._Alle_Lagerbewegungen()"),
                                          QStringLiteral("Problem beim Ermitteln der Lagerbewegungen.\r\n")
                                              + datenzugriff::fehlerText(ex),
                                          &ex);
    }
}

// Reloads the stocktaking list. It is closed before the check for a material, so a form without a
// material shows an empty list and not the previous one.
void TFMatstamm::Inventur_Laden()
{
    const int nr = MaterialNr();
    qryInventur->close();
    if (nr <= 0 || !_dataGlobal)
        return;
    try {
        datenzugriff::gebunden(ta_View);
        ta_View->ensureActive();
        qryInventur->paramByName(QStringLiteral("cTeileNr")).setAsString(QString::number(nr));
        qryInventur->open();
    } catch (const std::exception& ex) {
        _Fehlermeldung_Query(qryInventur, QStringLiteral("TFMatstamm._GetInventurdaten_Multilager()"),
                                          QStringLiteral("Problem beim Ermitteln der Inventurbestände.\r\n")
                                              + datenzugriff::fehlerText(ex),
                                          &ex);
    }
}

// --- purchase prices ----------------------------------------------------------------------

bool TFMatstamm::preiseSpeichern()
{
    // Nothing open for editing counts as success, so callers can use the method as a condition
    // without testing the state of the query themselves.
    if (!qryPreise->active() || !qryPreise->isEditing())
        return true;
    if (!fensterbau::speichern(qryPreise))
        return false;
    try {
        // Runs only after the row itself was saved. An error at this step also returns false, so
        // the caller stops and the user remains on the current material.
        transaktionBehalten(ta_View);
    } catch (const std::exception& ex) {
        fensterbau::datenbankfehler(qryPreise, QStringLiteral("TFMatstamm.grdPreiseExit"), ex);
        return false;
    }
    return true;
}

void TFMatstamm::Preis_Neu()
{
    // The conditions run from left to right, so a pending row is saved only when there is a
    // material and an open list. If that save fails, no new row is started and the unsaved entry
    // stays in the grid.
    if (MaterialNr() <= 0 || !qryPreise->active() || !preiseSpeichern())
        return;
    // The append triggers onNewRecord, which draws the number and sets the defaults. The cursor is
    // then placed on the supplier, the first value to check, with the column looked up by name so
    // that a changed column order does no harm.
    qryPreise->append();
    grdPreise->setFocus();
    if (mv::comp::TwowDBGridColumn* c = grdPreise->Columns().ColumnByName(QStringLiteral("LIEFERANTENNR")))
        grdPreise->SetCellCursorColumn(c->Index());
}

void TFMatstamm::Preis_Loeschen()
{
    if (!qryPreise->active() || qryPreise->isEmpty())
        return;
    if (messageDlg(QStringLiteral("soll der Preis gelöscht werden ?"), MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    try {
        if (qryPreise->isEditing())
            qryPreise->cancel();
        qryPreise->deleteRecord();
        transaktionBehalten(ta_View);
    } catch (const std::exception& ex) {
        fensterbau::datenbankfehler(qryPreise, QStringLiteral("TFMatstamm.btnPreisLoeschenClick"), ex);
    }
    // Reached after success and after an error alike. The list is read again either way, so the
    // grid shows what the database holds and the delete button follows the remaining rows.
    einkaufLaden();
}

void TFMatstamm::Preise_Aktualisieren()
{
    // The reload closes the query, which would drop a row still being edited. It therefore happens
    // only after a successful save; otherwise the entry stays for correction.
    if (preiseSpeichern())
        einkaufLaden();
}

void TFMatstamm::Neue_Bestellung()
{
    if (MaterialNr() <= 0 || !preiseSpeichern())
        return;
    // The supplier of the material is the starting value, and a selected price row overrides it.
    // With LIEFERANT 12 in the header and a selected price of supplier 30 the order goes to 30;
    // with no selection it goes to 12.
    int lieferant = qry_Kopf->fieldByName(QStringLiteral("LIEFERANT")).asInteger();
    if (grdPreise->SelectedCount() > 0 && qryPreise->active() && !qryPreise->isEmpty())
        lieferant = qryPreise->fieldByName(QStringLiteral("LIEFERANTENNR")).asInteger();
    // the purchase document form is the purchasing area's
    Schnittstelle<IEinkaufsbelege>().Beleg_Mit_Material(nullptr, lieferant, QString::number(MaterialNr()));
}

// --- stock ----------------------------------------------------------------------------------

void TFMatstamm::Inventur_Buchen(bool Berichtigung)
{
    const int nr = MaterialNr();
    if (nr <= 0)
        return;
    // The material's master location with batch 0 is the default. A current stock row replaces
    // both values together, so location and batch always come from the same source.
    int lagerort = qry_Kopf->fieldByName(QStringLiteral("LAGERORTNR")).asInteger();
    int charge = 0;
    if (qryBestaende->active() && !qryBestaende->isEmpty()) {
        lagerort = qryBestaende->fieldByName(QStringLiteral("LAGERORTNR")).asInteger();
        charge = qryBestaende->fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger();
    }
    if (!Formularregister().vorhanden(QStringLiteral("TFInventurBuchungen"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFInventurBuchungen"));
        return;
    }
    _Inventurbuchung_Oeffnen(this, Berichtigung ? 1 : 0, QString::number(nr), QStringLiteral("M"), 0, lagerort, charge,
                             qry_Kopf->fieldByName(QStringLiteral("INVENTURPREIS")).asDouble(),
                             qry_Kopf->fieldByName(QStringLiteral("MATBEZEICH")).asString());
    // The booking may have changed stock, movements and stocktaking list, so the whole page is
    // read again once the call returns.
    lagerLaden();
}

void TFMatstamm::Stammlagerort_Setzen()
{
    const int nr = MaterialNr();
    if (nr <= 0 || !qryBestaende->active() || qryBestaende->isEmpty())
        return;
    // Location number and name are taken before the question is asked. The number goes to the
    // stock service, while the name only serves the text of the dialog and takes the same form as
    // in the grid.
    const int ort = qryBestaende->fieldByName(QStringLiteral("LAGERORTNR")).asInteger();
    const QString neu = matseiten::lagerortName(qryBestaende->fieldByName(QStringLiteral("LAGERORT")).asString(), ort);
    // the current master location's name for the question; when it cannot
    // be read the problem is shown and nothing is asked
    QString alt;
    if (_dataGlobal) {
        const TErgebnis<QString> r = _dataGlobal->_DatasetExec_GetString(
            nullptr, QStringLiteral("select first(1) o.LAGERORT from LAGERORT o where o.NUMMER = :NR"),
            QStringLiteral("Problem beim Ermitteln des Lagerortes."),
            SqlParameter{{QStringLiteral("NR"), qry_Kopf->fieldByName(QStringLiteral("LAGERORTNR")).asInteger()}});
        // On success the result is dereferenced below; on failure the method ends here, before the
        // question and before any change.
        if (!_Ergebnis_Zeigen(r, QStringLiteral("TFMatstamm.Stammlagerort_Setzen()")))
            return;
        alt = *r;
    }
    if (messageDlg(QStringLiteral("Möchten Sie den aktuellen Stammlagerort '") + alt
                       + QStringLiteral("'\r\ndurch den Lagerort '") + neu + QStringLiteral("' ersetzen?"),
                   MsgType::Warning, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The change is made by the stock area, not through the header query. The material is loaded
    // again on success, so that LAGERORTNR in the header matches the database and a later save
    // does not start from the old location.
    if (_Ergebnis_Zeigen(Schnittstelle<ILagerbuchung>().Stammlagerort_Setzen(QStringLiteral("M"), QString::number(nr), ort),
                         QStringLiteral("T_dataLager._Art_Mat_Update_Lagerort()")))
        Material_Laden(QString::number(nr));
}

// Books every row of the stock list to 0, one booking at a time. What is booked is the list as
// loaded, so its filter for empty stocks also decides which rows are collected.
void TFMatstamm::Alle_Auf_Null()
{
    const int nr = MaterialNr();
    if (nr <= 0 || !qryBestaende->active() || qryBestaende->isEmpty())
        return;
    if (messageDlg(QStringLiteral("Alle Bestände dieses Materials in diesen Lagerorten auf 0 setzen ?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    QList<TBestandszeile> zeilen;
    // Collecting the rows moves the cursor of the query to its end. The bookmark brings it back to
    // the user's row afterwards, since other methods take location and batch from the current row.
    const auto pos = qryBestaende->bookmark();
    // The rows are copied into a list before any booking is made. The loop over the bookings then
    // no longer depends on the query or on its cursor.
    for (qryBestaende->first(); !qryBestaende->eof(); qryBestaende->next())
        zeilen << TBestandszeile{qryBestaende->fieldByName(QStringLiteral("LAGERORTNR")).asInteger(),
                                         qryBestaende->fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger(),
                                         qryBestaende->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble()};
    if (qryBestaende->bookmarkValid(pos))
        qryBestaende->gotoBookmark(pos);
    // The same unit value is used for all bookings, so it is read once before the loop. It stays 0
    // when there is no data module to ask.
    double einzel = 0;
    if (_dataMaterial) {
        // a value that cannot be read books nothing at 0
        const TErgebnis<double> w = _dataMaterial->_Mat_Get_Materialwert(nr, 1, 0);
        if (!_Ergebnis_Zeigen(w, QStringLiteral("T_dataMaterial._Mat_Get_Materialwert()")))
            return;
        einzel = _Runden(2, *w);
    }
    // a booking the stock service refuses leaves the others to be booked
    for (TLagerbewegung b : _Auf_Null_Buchungen(QStringLiteral("M"), QString::number(nr), zeilen, einzel, Anmeldename)) {
        // The booking is passed as a function so that _Mit_Rueckfrage can supply the answer ja,
        // which goes into NegativBestaetigt before the call. Since b is a fresh copy in each
        // round, a confirmation for one row does not carry over to the next.
        const TErgebnis<int> r = _Mit_Rueckfrage(
            [&](bool ja) {
                b.NegativBestaetigt = ja;
                return Schnittstelle<ILagerbuchung>().Buchen(nullptr, b);
            },
            QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
    }
    // Runs once after all bookings, including those that were refused, so the page shows the stock
    // that really resulted.
    lagerLaden();
}

// --- copy, pick and navigation ----------------------------------------------------------------

void TFMatstamm::Liste_F8()
{
    // Header first, then prices: a failure of either save ends the method before the list opens.
    // The material on the page is thus never replaced while it has unsaved changes.
    if ((Geaendert() && !Speichern()) || !preiseSpeichern())
        return;
    int nr = 0;
    // nr starts at 0 and is set by the selection. Both the return value and the number are
    // checked, so a cancelled dialog leaves the current material loaded.
    if (_Materialliste_Auswahl(nr) && nr > 0)
        Material_Laden(QString::number(nr));
}

void TFMatstamm::Kopieren()
{
    const int alt = MaterialNr();
    if (alt <= 0 || !_dataMaterial)
        return;
    // The copy is made by the data module from the number alone, not from the fields on the page.
    // Pending changes must therefore be saved first, or they would be missing from the copy.
    if ((Geaendert() && !Speichern()) || !preiseSpeichern())
        return;
    const QString text = _Kopienummer_Erfragen(this, 2);
    bool ok = false;
    // The conversion accepts only a complete number. An empty text or one such as "12a" sets ok to
    // false and ends the method without a message, and so do 0 and negative numbers.
    const int neu = text.toInt(&ok);
    if (!ok || neu <= 0)
        return;
    const TErgebnis<int> kopie = _dataMaterial->_Mat_Make_Kopie(alt, neu);
    _Hinweis_Zeigen(kopie, QStringLiteral("T_dataMaterial._Mat_Make_Kopie()"));
    // wertOder(-1) turns a result without a value into -1, so this one test covers both a failed
    // copy and a returned -1. The form moves on to the new material only when there is a real
    // number.
    if (kopie.wertOder(-1) != -1)
        Material_Laden(QString::number(*kopie));
}

// Moves to a neighbouring material by its key in MATSTAMM. As with the other ways of leaving a
// material, header and price row are saved first, and a failed save keeps the form where it is.
void TFMatstamm::Blaettern(int Richtung)
{
    if (MaterialNr() <= 0 || !_dataGlobal)
        return;
    if ((Geaendert() && !Speichern()) || !preiseSpeichern())
        return;
    // The direction is narrowed to an unsigned 8-bit value, so only 0 to 255 arrive unchanged; -1
    // would arrive as 255. Callers have to pass the codes that _Datensatz_Blaettern expects.
    const TErgebnis<QString> ziel = _dataGlobal->_Datensatz_Blaettern(
        quint8(Richtung), QStringLiteral("MATSTAMM"), QStringLiteral("MATERIALNR"), QString::number(MaterialNr()));
    _Hinweis_Zeigen(ziel);
    // A result without a value becomes an empty key, for instance after a failure. The current
    // material is then loaded again, so the form always ends on a loaded record.
    const QString schluessel = ziel.wertOder(QString());
    Material_Laden(schluessel.isEmpty() ? QString::number(MaterialNr()) : schluessel);
}

void TFMatstamm::Bewertungen_Oeffnen()
{
    const int nr = MaterialNr();
    if (nr <= 0)
        return;
    const QString klasse = QStringLiteral("TFLiefBewert");
    if (!Formularregister().vorhanden(klasse)) {
        // The missing form is reported as a rejected result, so it goes through the same display
        // as other results on this page, and the interface below is not called.
        _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(_Nicht_Enthalten_Text(klasse)));
        return;
    }
    // kind "M", this material; "Neu" and "Löschen" off
    TBewertungsbereich bereich;
    bereich.Teilenummer = QString::number(nr);
    bereich.Kennzeichen = QStringLiteral("M");
    bereich.NurAnsehen = true;
    Schnittstelle<ILieferantenbewertungen>().Bewertungen_Zeigen(bereich);
}

void TFMatstamm::Rest_Erzeugen()
{
    const int nr = MaterialNr();
    // The checks run in this order on purpose: the saves are tried only when there is a material
    // and a data module. A failed save stops the method before anything is created from outdated
    // data.
    if (nr <= 0 || !_dataMaterial || (Geaendert() && !Speichern()) || !preiseSpeichern())
        return;
    TMaterialRest rest;
    rest.QuellMaterialNr = nr;
    // Only the stock page is read again, and only after success. The source material stays loaded,
    // and a rejected remnant leaves the lists as they were.
    if (_Ergebnis_Zeigen(_Materialrest_Erzeugen(*_dataMaterial, rest), QStringLiteral("TFMatstamm.Rest_Erzeugen()")))
        lagerLaden();
}
