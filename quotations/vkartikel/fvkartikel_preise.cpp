// The pre-calculation window's prices tab: scale prices computed from the
// costs, the copy into the article's sales prices, the sales prices and a
// quotation from them, and the quotation rows of the article.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <utility>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rollflaeche.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "quotations/vkartikel/fvkartikelpreise.h"
#include "quotations/vkartikel/vkpreise.h"
#include "quotations/vorkalk/datavorkalk.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Builds the page from the inside out: the queries come first because the grids take data sources
// on them, and the in-place editors come last because they look up finished columns of
// grdVkPreise. No query is opened here; _Staffelpreise_Anzeigen does that once an article is
// loaded.
QWidget* TFVkArtikel::preiseAufbauen()
{
    // The three queries of the page share this one transaction, so they are closed and reopened
    // together.
    ta_Preise = fensterbau::transaktion(this, "ta_Preise");
    auto query = [this](const char* name, const QString& sql) {
        auto* q = benannt(new mv::db::Query(this), name);
        q->setTransaction(ta_Preise);
        q->setSql(sql);
        return q;
    };
    QVkArtikelpreise = query("QVkArtikelpreise", QStringLiteral("select vkak.* from VKARTIKELPREISE vkak where "
                                                                "vkak.ARTIKELNR = :cArtikelNr order by vkak.MENGE"));
    // Outer joins keep a price in the list when it has no price article or no customer.
    // PREISARTIKELBEZ and KUNDE come from the joined tables, which is why the list of written
    // fields below leaves them out.
    ibVkPreise = query("ibVkPreise", QStringLiteral("select p.*, a.ARTIKELBEZ as PREISARTIKELBEZ, k.SUCHNAME as KUNDE "
                                                    "from PREISE p left outer join ARTIKEL a on (a.ARTIKELNR = "
                                                    "p.ZUSATZARTIKELNR) left outer join KUNDEN k on (k.KUNDENNR = "
                                                    "p.KUNDENNR) where p.ARTIKELNR = :cArtikelNr order by p.LFDNR, "
                                                    "p.NUMMER"));
    // The newest quotation numbers stand first. The parameter has the same name in the three
    // queries, which lets _Staffelpreise_Anzeigen fill them in one loop.
    qry_AngebotPos = query("qry_AngebotPos", QStringLiteral("select ap.ANGEBOTNR, ap.POS, ap.BMENGE, ap.EINZELPREIS, "
                                                            "ap.AUFTRAGERHALTEN, am.KUNDENNR, am.NAME, "
                                                            "am.ERSTELLUNGSDATUM from ANGEBOTPOS ap join ANGEBOTSTAMM am "
                                                            "on (am.ANGEBOTNR = ap.ANGEBOTNR) where ap.ARTIKELNR = "
                                                            ":cArtikelNr order by ap.ANGEBOTNR desc, ap.POS"));
    // sales prices are typed into their grid as well
    fensterbau::schreibSql(ibVkPreise, QStringLiteral("PREISE"),
                           QStringList{QStringLiteral("NUMMER"), QStringLiteral("ARTIKELNR"),
                                       QStringLiteral("ZUSATZARTIKELNR"), QStringLiteral("KUNDENNR"),
                                       QStringLiteral("LFDNR"), QStringLiteral("GUELTIGVON"),
                                       QStringLiteral("GUELTIGBIS"), QStringLiteral("ABMENGE"),
                                       QStringLiteral("WERTART"), QStringLiteral("WERT"), QStringLiteral("INFOTEXT"),
                                       QStringLiteral("BERECHERLEDIGT"), QStringLiteral("TYP"),
                                       QStringLiteral("SKONTOFAEHIG"), QStringLiteral("PREISMENGE"),
                                       QStringLiteral("BERECHTYP")},
                           QStringLiteral("NUMMER"));
    // a price article of the master brings its calculation kind along
    ibVkPreise->afterOpen = [this](mv::db::DataSet& ds) {
        // Hung in after every opening, on the field of the set just opened. It reacts to a typed
        // price article and to one set by _Preisartikel_Setzen alike.
        ds.fieldByName(QStringLiteral("ZUSATZARTIKELNR")).onChange = [this](mv::db::Field& f) {
            preisartikelGeaendert(f.asString().trimmed());
        };
    };
    // Fills a new sales price, whether btnNeuerPreisClick or the grid itself appends it, so that
    // the defaults stand in one place.
    ibVkPreise->onNewRecord = [this](mv::db::DataSet& ds) {
        // A missing _dataVorkalk gives -1 and so takes the same way out as a failed number. The
        // exception comes before the first field is filled, so no row without a key goes on.
        const int nummer = _dataVorkalk ? _dataVorkalk->_Preise_NextNummer() : -1;
        if (nummer <= 0)
            throw std::runtime_error("Keine Preisnummer erhalten.");
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        // The query selects by this field; without it the new row would be gone from the list
        // after the next reading.
        ds.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(m_geladen);
        ds.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("P"));
        ds.fieldByName(QStringLiteral("WERTART")).setAsString(QStringLiteral("Preis"));
        ds.fieldByName(QStringLiteral("BERECHERLEDIGT")).setAsString(QStringLiteral("N"));
        ds.fieldByName(QStringLiteral("GUELTIGVON")).setValue(QDate::currentDate().startOfDay());
        ds.fieldByName(QStringLiteral("SKONTOFAEHIG")).setAsString(QStringLiteral("J"));
        ds.fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(1);
        ds.fieldByName(QStringLiteral("ABMENGE")).setAsDouble(1);
        // Without a customer in the head the field stays unset, and the outer join then shows an
        // empty customer.
        const QString kunde = kopfText("ARTKUNDE");
        if (!kunde.isEmpty())
            ds.fieldByName(QStringLiteral("KUNDENNR")).setAsString(kunde);
    };
    // Nothing is closed here, unlike in _Staffelpreise_Anzeigen, so the user stays on the row just
    // posted.
    ibVkPreise->afterPost = [this](mv::db::DataSet&) {
        transaktionBehalten(ta_Preise);
    };
    fensterbau::anbinden({ta_Preise}, {QVkArtikelpreise, ibVkPreise, qry_AngebotPos});
    auto quelle = [this](mv::db::Query* q, const char* name) {
        auto* d = benannt(new mv::db::DataSource(this), name);
        d->setDataSet(q);
        return d;
    };

    // Two widgets are in play: seite is the page handed to the caller, tsPreise the rolling
    // content inside it. New controls belong into tsPreise, or they would not roll with the rest.
    auto* seite = benannt(new QWidget(this), "TSPreise");
    // the page rolls in itself where the window is lower than its lists need
    QWidget* tsPreise = rollseite(seite, QStringLiteral("sb_Preise"));
    auto* v = new QVBoxLayout(tsPreise);
    auto* oben = new QFormLayout;
    dbEinzelpreis = benannt(new QLabel(tsPreise), "dbEinzelpreis");
    oben->addRow(QStringLiteral("Einzelpreis:"), dbEinzelpreis);
    auto* auftrag = new QHBoxLayout;
    dbRuestkosten = benannt(new QLabel(tsPreise), "dbRuestkosten");
    auftrag->addWidget(dbRuestkosten);
    auftrag->addWidget(new QLabel(QStringLiteral("(Auftragskosten werden auf Menge umgelegt)"), tsPreise));
    // Read when BtPreiseUebernehmenClick runs and passed on to preiseInPreisliste, as is
    // cbx_EinmaligeKst.
    cbx_Auftragskosten = benannt(new QCheckBox(tsPreise), "cbx_Auftragskosten");
    cbx_Auftragskosten->setToolTip(
        QStringLiteral("Wenn keine Staffelpreise, dann Auftragskosten separat in Preisliste übernehmen."));
    auftrag->addWidget(cbx_Auftragskosten);
    auftrag->addStretch(1);
    oben->addRow(QStringLiteral("Auftragskosten:"), auftrag);
    auto* einmalig = new QHBoxLayout;
    edEinmalkosten = benannt(new QLabel(tsPreise), "edEinmalkosten");
    einmalig->addWidget(edEinmalkosten);
    cbx_EinmaligeKst = benannt(new QCheckBox(tsPreise), "cbx_EinmaligeKst");
    cbx_EinmaligeKst->setToolTip(QStringLiteral("Einmalige Kosten separat in Preisliste übernehmen."));
    einmalig->addWidget(cbx_EinmaligeKst);
    einmalig->addWidget(new QLabel(QStringLiteral("Kosten separat in die\r\nPreisliste übernehmen."), tsPreise));
    einmalig->addStretch(1);
    oben->addRow(QStringLiteral("Einmalige Kosten:"), einmalig);

    // the costs and the scale's commands beside the scale and the quotations
    auto* staffel = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addLayout(oben);
    staffel->addLayout(links);
    // NUMMER is named as the key although no column shows it: ausgewaehlt reads it from the
    // selected rows. The same holds for grdVkPreise, while the quotation grid has no selection to
    // read and names none.
    grdStaffelpreise = fensterbau::gitter(tsPreise, "grdStaffelpreise", quelle(QVkArtikelpreise, "dsVkArtikelpreise"),
                                          {{"MENGE", QStringLiteral("Menge")}, {"PREIS", QStringLiteral("Preis")}},
                                          {QStringLiteral("NUMMER")});
    grdStaffelpreise->SetDataCache(false);
    grdStaffelpreise->MultiSelect = true;
    staffel->addWidget(grdStaffelpreise, 1);
    // the scale's commands two by two below the costs
    auto* sk = new QGridLayout;
    int platz = 0;
    // With a layout the button is appended to that row; with nullptr it goes into the grid sk, two
    // to a line. platz 0, 1, 2, 3 gives the cells (0,0), (0,1), (1,0), (1,1). platz is held by
    // reference, so the lambda must not outlive this method.
    auto knopf = [tsPreise, sk, &platz](QBoxLayout* l, const char* name, const QString& text,
                                        const QString& hinweis = QString()) {
        QPushButton* b = mv::vcl::button(tsPreise, QLatin1String(name), text, hinweis);
        if (l) {
            l->addWidget(b);
        } else {
            sk->addWidget(b, platz / 2, platz % 2);
            ++platz;
        }
        return b;
    };
    BtStaffelpreisNeu = knopf(nullptr, "BtStaffelpreisNeu", QStringLiteral("Neuer Staffelpreis"));
    BtStaffelpreis_loeschen = knopf(nullptr, "BtStaffelpreis_loeschen", QStringLiteral("Staffelpreis löschen"));
    BtStaffelRech = knopf(nullptr, "BtStaffelRech", QStringLiteral("Staffelpreise neu\r\nberechnen"));
    BtPreiseUebernehmen = knopf(nullptr, "BtPreiseUebernehmen", QStringLiteral("Preise in Preisliste"),
                                QStringLiteral("Einzelpreis oder selektierte Staffelpreise in die Preisliste "
                                               "übernehmen"));
    links->addLayout(sk);
    links->addStretch(1);
    wowgrd_AngebotPos = fensterbau::gitter(tsPreise, "wowgrd_AngebotPos", quelle(qry_AngebotPos, "dsAngebotPos"),
                                           {{"ANGEBOTNR", QStringLiteral("Angebot")},
                                            {"POS", QStringLiteral("Pos")},
                                            {"ERSTELLUNGSDATUM", QStringLiteral("Datum")},
                                            {"KUNDENNR", QStringLiteral("Kunde")},
                                            {"NAME", QStringLiteral("Name")},
                                            {"BMENGE", QStringLiteral("Menge")},
                                            {"EINZELPREIS", QStringLiteral("Preis")},
                                            {"AUFTRAGERHALTEN", QStringLiteral("Auftrag")}});
    wowgrd_AngebotPos->SetDataCache(false);
    staffel->addWidget(wowgrd_AngebotPos, 1);
    v->addLayout(staffel, 1);

    v->addWidget(new QLabel(QStringLiteral("Diese Preise gelten auch im Artikelstamm."), tsPreise));
    auto* unten = new QHBoxLayout;
    btnNeuerPreis = knopf(unten, "btnNeuerPreis", QStringLiteral("Neuer Preis"));
    btnLoeschen = knopf(unten, "btnLoeschen", QStringLiteral("Ausgewählte\r\nPreise löschen"));
    BtAngebotErzeugen = knopf(unten, "BtAngebotErzeugen", QStringLiteral("Angebot\r\nerzeugen"),
                              QStringLiteral("Neues Angebot erzeugen, \r\nmit den gültigen Preisen\r\ndieser Preisliste"));
    // the head's flag: the customer's group discount goes into quotations made here
    cbRabattfaehig = fensterbau::haken(tsPreise, "cbRabattfaehig", QStringLiteral("Rabattfähig"), datVkArtikel,
                                       "RABATTFAEHIG");
    unten->addWidget(cbRabattfaehig);
    // The two selection buttons are added to this row further down and therefore land to the right
    // of the stretch, apart from the commands.
    unten->addStretch(1);
    v->addLayout(unten);
    // the choice of the prices below stands in the same row
    auto* auswahl = unten;
    grdVkPreise = fensterbau::gitter(tsPreise, "grdVkPreise", quelle(ibVkPreise, "dsVkPreise"),
                                     {{"LFDNR", QStringLiteral("Laufende~Nummer")},
                                      {"ZUSATZARTIKELNR", QStringLiteral("Preis-Artikel")},
                                      {"PREISARTIKELBEZ", QStringLiteral("Bezeichnung")},
                                      {"KUNDE", QStringLiteral("Kunde")},
                                      {"GUELTIGVON", QStringLiteral("Gültig von")},
                                      {"GUELTIGBIS", QStringLiteral("Gültig bis")},
                                      {"ABMENGE", QStringLiteral("ab Menge")},
                                      {"WERT", QStringLiteral("Betrag")},
                                      {"PREISMENGE", QStringLiteral("Preismenge")},
                                      {"INFOTEXT", QStringLiteral("Info")},
                                      {"BERECHTYP", QStringLiteral("Berechnungs-~art")},
                                      {"SKONTOFAEHIG", QStringLiteral("Skonto-~fähig")},
                                      {"BERECHERLEDIGT", QStringLiteral("Erledigt")}},
                                     {QStringLiteral("NUMMER")});
    grdVkPreise->SetDataCache(false);
    grdVkPreise->MultiSelect = true;
    grdVkPreise->ReadOnly = false;
    // Releases the columns whose fields belong to PREISE. PREISARTIKELBEZ and KUNDE are left out
    // because they are joined in and have no place in the written fields. A column the grid does
    // not know is skipped.
    for (const char* spalte : {"LFDNR", "ZUSATZARTIKELNR", "GUELTIGVON", "GUELTIGBIS", "ABMENGE", "WERT", "PREISMENGE",
                               "INFOTEXT", "BERECHTYP", "SKONTOFAEHIG", "BERECHERLEDIGT"})
        if (mv::comp::TwowDBGridColumn* c = grdVkPreise->Columns().ColumnByName(QLatin1String(spalte))) {
            c->ReadOnly = false;
            c->Editable = true;
            c->InlineEdit = true;
        }
    // Both calls need the columns of grdVkPreise and hang their own editors into three of those
    // released above, so they must follow the creation of the grid.
    preiseditorenEinrichten();
    berechnungsartEinrichten();
    v->addWidget(grdVkPreise, 1);
    btn_AngebotPreise_Alle = knopf(auswahl, "btn_AngebotPreise_Alle", QStringLiteral("Alles auswählen"));
    btn_AngebotPreise_Keine = knopf(auswahl, "btn_AngebotPreise_Keine", QStringLiteral("Auswahl aufheben"));
    connect(btn_AngebotPreise_Alle, &QPushButton::clicked, this, [this] { grdVkPreise->SelectAll(); });
    connect(btn_AngebotPreise_Keine, &QPushButton::clicked, this, [this] { grdVkPreise->SelectNone(); });

    // Takes the handler as a member pointer so that the seven command buttons get the same guarded
    // wrapping.
    auto klick = [this](QPushButton* b, void (TFVkArtikel::*aktion)()) {
        connect(b, &QPushButton::clicked, this,
                [this, aktion] { mv::vcl::guarded([this, aktion] { (this->*aktion)(); }); });
    };
    klick(BtStaffelpreisNeu, &TFVkArtikel::BtStaffelpreisNeuClick);
    klick(BtStaffelpreis_loeschen, &TFVkArtikel::BtStaffelpreis_loeschenClick);
    klick(BtStaffelRech, &TFVkArtikel::BtStaffelRechClick);
    klick(BtPreiseUebernehmen, &TFVkArtikel::BtPreiseUebernehmenClick);
    klick(btnLoeschen, &TFVkArtikel::btnLoeschenClick);
    klick(btnNeuerPreis, &TFVkArtikel::btnNeuerPreisClick);
    klick(BtAngebotErzeugen, &TFVkArtikel::BtAngebotErzeugenClick);
    return seite;
}

// Returns the NUMMER values of the selected rows, not their positions, so the list stays usable
// after the query is closed. Callers must fetch it before _Staffelpreise_Anzeigen, which closes
// the queries the grid reads from. No selection gives an empty list.
QList<int> TFVkArtikel::ausgewaehlt(mv::comp::TwowDBGrid* grid)
{
    QList<int> l;
    for (bool da = grid->FindFirstSelected(); da; da = grid->FindNextSelected())
        l << grid->GetAsIntegerByIndex(grid->Index(), QStringLiteral("NUMMER"));
    return l;
}

// Reads the whole page anew for m_geladen. The commands that write through _dataVorkalk call it
// twice: before the work, to end the page's own transaction, and afterwards, to show the result
// from a fresh one.
void TFVkArtikel::_Staffelpreise_Anzeigen()
{
    // The queries are closed before their transaction is ended, and they stay closed when no
    // article is loaded. That is why the commands below test active() before they touch a query.
    for (mv::db::Query* q : {QVkArtikelpreise, ibVkPreise, qry_AngebotPos})
        q->close();
    transaktionFestschreiben(ta_Preise);
    if (m_geladen.isEmpty() || !_dataVorkalk)
        return;
    const TErgebnis<double> einmalkosten = _dataVorkalk->_VkArtikel_Get_Einmalkosten(m_geladen);
    _Ergebnis_Zeigen(einmalkosten, QStringLiteral("T_dataVorkalk._VkArtikel_Get_Einmalkosten()"));
    // A failed result has been reported one line above and is shown as 0,00 here, so the lists
    // still load. The German form writes 1234.5 as "1.234,50".
    edEinmalkosten->setText(QLocale(QLocale::German).toString(einmalkosten.wertOder(0), 'f', 2));
    dbRuestkosten->setText(QLocale(QLocale::German).toString(kopfText("RUESTKOSTEN").toDouble(), 'f', 2));
    try {
        ta_Preise->start();
        // The first query that fails ends the loop, so it and those after it stay closed while the
        // earlier ones remain open.
        for (mv::db::Query* q : {QVkArtikelpreise, ibVkPreise, qry_AngebotPos}) {
            q->paramByName(QStringLiteral("cArtikelNr")).setValue(m_geladen);
            q->open();
        }
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(QVkArtikelpreise, QStringLiteral("TFVkArtikel._Staffelpreise_Anzeigen()"), e);
    }
}

// Asks for a quantity and lets staffelpreisNeu add the scale price for it; cancelling the question
// ends the method before anything is read or written.
void TFVkArtikel::BtStaffelpreisNeuClick()
{
    if (m_geladen.isEmpty() || !_dataVorkalk)
        return;
    QString text;
    if (!mv::vcl::inputQuery(QStringLiteral("Neuer Staffelpreis"), QStringLiteral("Menge:"), text))
        return;
    bool ok = false;
    // The German reading comes first, so "2,5" is 2.5 and "1.000" is a thousand, not one. Text it
    // refuses gets a second try in the plain form with a decimal point.
    double menge = QLocale(QLocale::German).toDouble(text.trimmed(), &ok);
    if (!ok)
        menge = text.trimmed().toDouble(&ok);
    // One test covers text that is no number, zero and negative quantities; the dialog is not
    // asked again.
    if (!ok || menge <= 0) {
        messageDlg(QStringLiteral("Bitte geben Sie eine Menge größer 0 ein."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Ends the page's transaction before the new row is written elsewhere; the second call below
    // brings that row into the grid.
    _Staffelpreise_Anzeigen();
    _Ergebnis_Zeigen(vkpreise::staffelpreisNeu(*_dataVorkalk, m_geladen, menge),
                     QStringLiteral("TFVkArtikel.BtStaffelpreisNeuClick()"));
    _Staffelpreise_Anzeigen();
}

// Deletes the selected scale prices by their key, without asking back.
void TFVkArtikel::BtStaffelpreis_loeschenClick()
{
    if (!QVkArtikelpreise->active() || QVkArtikelpreise->isEmpty() || !_dataVorkalk)
        return;
    // Must stay above the refresh: closing the query takes away the rows the selection stands on.
    const QList<int> zeilen = ausgewaehlt(grdStaffelpreise);
    if (zeilen.isEmpty()) {
        messageDlg(QStringLiteral("Es sind keine Staffelpreise selektiert."), MsgType::Information, mv::vcl::mbCancel);
        return;
    }
    _Staffelpreise_Anzeigen();
    // The outcome of one deletion is shown but not tested, so the loop goes on to the remaining
    // rows after a failure.
    for (int nr : zeilen)
        _Ergebnis_Zeigen(_dataVorkalk->_VKArtikel_Staffelpreis_Loeschen(nr),
                         QStringLiteral("T_dataVorkalk._VKArtikel_Staffelpreis_Loeschen()"));
    _Staffelpreise_Anzeigen();
}

// Lets vkpreise compute the article's scale anew between two readings of the page. The selection
// plays no part, as just the article number is passed on.
void TFVkArtikel::BtStaffelRechClick()
{
    if (m_geladen.isEmpty() || !_dataVorkalk)
        return;
    _Staffelpreise_Anzeigen();
    _Ergebnis_Zeigen(vkpreise::staffelpreiseNeuBerechnen(*_dataVorkalk, m_geladen),
                     QStringLiteral("TFVkArtikel.BtStaffelRechClick()"));
    _Staffelpreise_Anzeigen();
}

// Copies prices into the sales price list. What is copied depends on the selection and on whether
// the list already has rows; the cases are settled before the first refresh, while grids and
// queries are still open.
void TFVkArtikel::BtPreiseUebernehmenClick()
{
    if (m_geladen.isEmpty() || !_dataVorkalk)
        return;
    // toInt gives 0 for an empty text, so a missing product group and a 0 are turned away alike.
    if (kopfText("ARTIKELGRUPPENR").toInt() <= 0) {
        messageDlg(QStringLiteral("bitte erst eine Warengruppe angeben !"), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    QList<int> zeilen = ausgewaehlt(grdStaffelpreise);
    const bool staffeln = QVkArtikelpreise->active() && !QVkArtikelpreise->isEmpty();
    const bool liste = ibVkPreise->active() && !ibVkPreise->isEmpty();
    // Once the sales price list has rows, the user has to say what is to be added; an empty
    // selection stops here even when the article has no scale.
    if (liste && zeilen.isEmpty()) {
        messageDlg(QStringLiteral("Es sind keine Preise selektiert !"), MsgType::Information, mv::vcl::mbCancel);
        return;
    }
    // For a first filling of the list the whole scale is taken when nothing is selected. With
    // neither a scale nor a list, zeilen stays empty and is passed on like that, which is the case
    // of the single price.
    if (staffeln && !liste && zeilen.isEmpty()) {
        grdStaffelpreise->SelectAll();
        zeilen = ausgewaehlt(grdStaffelpreise);
    }
    _Staffelpreise_Anzeigen();
    // Filled through the pointer by preiseInPreisliste; it is shown only when the call succeeded
    // and left some text.
    QString hinweis;
    const TErgebnis<int> r = vkpreise::preiseInPreisliste(*_dataVorkalk, m_geladen, zeilen, QString(),
                                                          cbx_Auftragskosten->isChecked(),
                                                          cbx_EinmaligeKst->isChecked(), &hinweis);
    if (_Ergebnis_Zeigen(r, QStringLiteral("TFVkArtikel.BtPreiseUebernehmenClick()")) && !hinweis.isEmpty())
        messageDlg(hinweis, MsgType::Information, mv::vcl::mbOK);
    // Dropping the selection keeps a second click from copying the same rows again: the list then
    // has rows, and an empty selection ends in the message above.
    grdStaffelpreise->SelectNone();
    _Staffelpreise_Anzeigen();
    grdVkPreise->setFocus();
}

// Deletes the selected sales prices after a question. With nothing selected it returns without a
// message, unlike the deletion of scale prices.
void TFVkArtikel::btnLoeschenClick()
{
    if (!ibVkPreise->active() || ibVkPreise->isEmpty() || !_dataVorkalk)
        return;
    // The keys are collected before the question and the refresh, so the rows deleted are those
    // that were selected at the click.
    const QList<int> zeilen = ausgewaehlt(grdVkPreise);
    if (zeilen.isEmpty())
        return;
    if (messageDlg(QStringLiteral("Sollen die selektierten Preise gelöscht werden ?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    _Staffelpreise_Anzeigen();
    for (int nr : zeilen)
        _Ergebnis_Zeigen(_dataVorkalk->_VKArtikel_Verkaufspreis_Loeschen(nr),
                         QStringLiteral("T_dataVorkalk._VKArtikel_Verkaufspreis_Loeschen()"));
    _Staffelpreise_Anzeigen();
}

// Makes a quotation from chosen sales prices and opens it. It needs a loaded article, a customer
// in the head and an open, non-empty price list; each of the last two has its own message.
void TFVkArtikel::BtAngebotErzeugenClick()
{
    if (m_geladen.isEmpty() || !_dataVorkalk)
        return;
    const QString kunde = kopfText("ARTKUNDE");
    if (kunde.isEmpty()) {
        messageDlg(QStringLiteral("Es können nur Artikel übernommen werden, \n\rwenn ein Kunde eingetragen wurde."),
                   MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!ibVkPreise->active() || ibVkPreise->isEmpty()) {
        messageDlg(QStringLiteral("Es sind keine Preise vorhanden."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // the user chooses the prices, the valid uncharged ones beforehand
    _Staffelpreise_Anzeigen();
    auto* wahl = mv::vcl::createForm<TFVkArtikelPreise>(this);
    // The selection window needs the article number before it is shown by _Auswahl_Modal.
    wahl->ArtikelNr = m_geladen;
    const TAuswahl gewaehlt = _Auswahl_Modal(wahl);
    QList<int> preise;
    // The choice comes back as one text of keys separated by commas. "12, 15,,x" gives 12 and 15:
    // the empty part is skipped by the split, and "x" becomes 0 and falls out with the test for
    // greater than 0.
    for (const QString& n : gewaehlt.Nummer.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int nr = n.trimmed().toInt(); nr > 0)
            preise << nr;
    // A window left without a choice ends here, before a quotation is created.
    if (preise.isEmpty())
        return;
    T_dataAngebot* angebote = _dataAngebot;
    // Declared outside the if so that an object made here lives until the method ends, while
    // angebote still points to it. A _dataAngebot that already exists is used as it is and not
    // deleted here.
    std::unique_ptr<T_dataAngebot> eigenes;
    if (!angebote) {
        eigenes = std::make_unique<T_dataAngebot>();
        angebote = eigenes.get();
    }
    const TErgebnis<int> nr = angebote->_Angebot_Aus_Preisliste(
        m_geladen, preise, kunde, _dataVorkalk->Vk_KundAnfrageNr, _dataVorkalk->Vk_ProjektNr,
        _dataVorkalk->Vk_AnfrageNr, _dataVorkalk->Vk_AnfragePos);
    _Staffelpreise_Anzeigen();
    // The order matters: *nr is read only after _Ergebnis_Zeigen has reported success, and a
    // number of 0 opens no window.
    if (_Ergebnis_Zeigen(nr, QStringLiteral("TFVkArtikel.BtAngebotErzeugenClick()")) && *nr > 0)
        _Angebot_Oeffnen(*nr);
}

// Appends a row to the sales prices; its defaults come from onNewRecord. The checks stand before
// append because that handler draws a price number at once.
void TFVkArtikel::btnNeuerPreisClick()
{
    if (m_geladen.isEmpty() || !ibVkPreise->active())
        return;
    if (kopfText("ARTIKELGRUPPENR").toInt() <= 0) {
        messageDlg(QStringLiteral("Bitte geben Sie eine Warengruppe an."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    grdVkPreise->setFocus();
    ibVkPreise->append();
}

// --- in-place editors of the sales prices -------------------------------------------------------

namespace {

// a price unit as the grid or the database writes it ("100", "100,00")
double preiseinheitWert(const QString& text, bool* ok)
{
    // The plain form is tried first, the reverse of the quantity dialog, because a value from the
    // database has a decimal point: "12.500" must give 12.5, not 12500. "100,00" is refused by
    // that reading and then taken as German, giving 100. ok tells about the last attempt made.
    const QString t = text.trimmed();
    double w = QLocale::c().toDouble(t, ok);
    if (!*ok)
        w = QLocale(QLocale::German).toDouble(t, ok);
    return w;
}

} // namespace

void TFVkArtikel::preiseditorenEinrichten()
{
    // price article: typed, or picked through the article list button
    cdZusatzArtikelNr = benannt(new QWidget(grdVkPreise), "cdZusatzArtikelNr");
    // The editor is a line edit and a button in one widget. The grid exchanges its value with the
    // line edit alone; the button merely fills it.
    auto* zl = new QHBoxLayout(cdZusatzArtikelNr);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->setSpacing(0);
    cdZusatzArtikelNrText = benannt(new QLineEdit(cdZusatzArtikelNr), "cdZusatzArtikelNrText");
    zl->addWidget(cdZusatzArtikelNrText, 1);
    QPushButton* liste = mv::vcl::button(cdZusatzArtikelNr, QStringLiteral("cdZusatzArtikelNrButton"),
                                         QStringLiteral("..."), QStringLiteral("Artikelliste"));
    liste->setFixedWidth(24);
    zl->addWidget(liste);
    cdZusatzArtikelNr->hide();
    connect(liste, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { cdZusatzArtikelNrButtonClick(); }); });
    if (mv::comp::TwowDBGridColumn* c = grdVkPreise->Columns().ColumnByName(QStringLiteral("ZUSATZARTIKELNR"))) {
        c->Component = cdZusatzArtikelNr;
        // OnSetEdit brings the cell's value into the editor, OnGetEdit takes it back into the
        // cell. The columns below follow the same pair.
        c->OnSetEdit = [this](mv::comp::TwowDBGridColumn&, QWidget*, const QString&, const QString& wert) {
            cdZusatzArtikelNrText->setText(wert);
        };
        c->OnGetEdit = [this](mv::comp::TwowDBGridColumn&, QWidget*, const QString&, QString& wert) {
            wert = cdZusatzArtikelNrText->text().trimmed();
        };
    }

    // price unit: one of the price units (PREISEIN)
    LCPreisEinheit = benannt(new QComboBox(grdVkPreise), "LCPreisEinheit");
    LCPreisEinheit->hide();
    if (mv::comp::TwowDBGridColumn* c = grdVkPreise->Columns().ColumnByName(QStringLiteral("PREISMENGE"))) {
        c->Component = LCPreisEinheit;
        c->OnSetEdit = [this](mv::comp::TwowDBGridColumn&, QWidget*, const QString&, const QString& wert) {
            // The units are read when a cell is first edited, not while the page is built, and
            // must be in the box before the search below.
            preiseinheitenLaden();
            bool ok = false;
            const double w = preiseinheitWert(wert, &ok);
            // -1 means no match and leaves the box without a choice, which OnGetEdit takes as
            // keeping the row's unit.
            int platz = -1;
            // A text that is no number skips the loop through ok. The 1.0 added to both sides is
            // there because qFuzzyCompare compares relatively and is of no use against 0; a cell
            // with "100,00" finds the entry 100 by comparing 101 with 101.
            for (int i = 0; ok && i < LCPreisEinheit->count(); ++i)
                if (qFuzzyCompare(1.0 + LCPreisEinheit->itemData(i).toDouble(), 1.0 + w))
                    platz = i;
            LCPreisEinheit->setCurrentIndex(platz);
        };
        // Writes the number from the item data, not the German text shown: 0.5 goes back as "0.5",
        // the form preiseinheitWert reads first.
        c->OnGetEdit = [this](mv::comp::TwowDBGridColumn&, QWidget*, const QString&, QString& wert) {
            // nothing picked keeps the row's unit
            wert = LCPreisEinheit->currentIndex() >= 0
                       ? QString::number(LCPreisEinheit->currentData().toDouble(), 'g', 15)
                       : ibVkPreise->fieldByName(QStringLiteral("PREISMENGE")).asString();
        };
    }
}

namespace {

// the calculation kinds of a sales price as the grid shows them
const std::pair<const char*, const char*> kBerechnungsarten[] = {{"A", "pro Auftrag"}, {"E", "einmalig"}};

} // namespace

// The database keeps the code, the user sees the text. Both the box and the display of the cell
// draw on kBerechnungsarten, so a further kind needs just an entry there.
void TFVkArtikel::berechnungsartEinrichten()
{
    cbBerechnungsArt = benannt(new QComboBox(grdVkPreise), "cbBerechnungsArt");
    for (const auto& [code, text] : kBerechnungsarten)
        cbBerechnungsArt->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
    cbBerechnungsArt->hide();
    if (mv::comp::TwowDBGridColumn* c = grdVkPreise->Columns().ColumnByName(QStringLiteral("BERECHTYP"))) {
        c->Component = cbBerechnungsArt;
        // Changes the displayed text alone: "A" is shown as "pro Auftrag". A code not in the
        // table, or an empty one, passes through as it stands.
        c->OnGetValue = [](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) {
            for (const auto& [code, text] : kBerechnungsarten)
                if (wert.trimmed() == QLatin1String(code)) {
                    wert = QString::fromUtf8(text);
                    return;
                }
        };
        c->OnSetEdit = [this](mv::comp::TwowDBGridColumn&, QWidget*, const QString&, const QString& wert) {
            // findData returns -1 for a code not in the table; the box then shows no choice, and
            // OnGetEdit below relies on that.
            cbBerechnungsArt->setCurrentIndex(cbBerechnungsArt->findData(wert.trimmed()));
        };
        // nothing picked keeps the row's kind (another kind of the master stays)
        c->OnGetEdit = [this](mv::comp::TwowDBGridColumn&, QWidget*, const QString&, QString& wert) {
            wert = cbBerechnungsArt->currentIndex() >= 0 ? cbBerechnungsArt->currentData().toString()
                                                         : ibVkPreise->fieldByName(QStringLiteral("BERECHTYP")).asString();
        };
    }
    if (mv::comp::TwowDBGridColumn* c = grdVkPreise->Columns().ColumnByName(QStringLiteral("SKONTOFAEHIG")))
        c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
}

// Fills the unit box once. Since the test is on the number of entries, a reading that brought none
// is tried again at the next edit.
void TFVkArtikel::preiseinheitenLaden()
{
    if (LCPreisEinheit->count() > 0)
        return;
    try {
        // Read in ta_Lookup, so the transaction in which the price row is being edited is left
        // alone.
        ta_Lookup->ensureActive();
        auto q = std::make_unique<mv::db::Query>();
        q->setTransaction(ta_Lookup);
        q->setSql(QStringLiteral("select pe.PREIS_EINH from PREISEIN pe order by pe.PREIS_EINH"));
        q->open();
        for (; !q->eof(); q->next()) {
            // The entry shows the German text and carries the bare number, which is what OnSetEdit
            // compares and OnGetEdit writes.
            const double w = q->field(0).asDouble();
            LCPreisEinheit->addItem(QLocale(QLocale::German).toString(w, 'g', 15), w);
        }
        q->close();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(ibVkPreise, QStringLiteral("TFVkArtikel.LCPreisEinheit"), e);
    }
}

// Picks the price article from the article list and puts it into the row and the open editor.
void TFVkArtikel::cdZusatzArtikelNrButtonClick()
{
    // An empty list has no row to write to, except when a new one has just been appended and is
    // still being edited; the same test guards _Preisartikel_Setzen.
    if (!ibVkPreise->active() || (ibVkPreise->isEmpty() && !ibVkPreise->isEditing()))
        return;
    QString nr;
    const bool gewaehlt = _Artikelliste_Auswahl(nr);
    if (!gewaehlt || nr.trimmed().isEmpty())
        return;
    _Preisartikel_Setzen(nr.trimmed());
    // The editor has to be set as well: OnGetEdit takes the cell's value from it and would
    // otherwise write the old text over the article just picked.
    cdZusatzArtikelNrText->setText(nr.trimmed());
}

void TFVkArtikel::_Preisartikel_Setzen(const QString& ArtikelNr)
{
    if (!ibVkPreise->active() || (ibVkPreise->isEmpty() && !ibVkPreise->isEditing()))
        return;
    // The row must be in edit mode before the assignment, not only for the field itself:
    // preisartikelGeaendert runs from its onChange and sets BERECHTYP only in a row being edited.
    if (!ibVkPreise->isEditing())
        ibVkPreise->edit();
    ibVkPreise->fieldByName(QStringLiteral("ZUSATZARTIKELNR")).setAsString(ArtikelNr);
    ibVkPreise->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("P"));
}

// Carries the calculation kind of the chosen article over into the price row. It runs from the
// onChange of ZUSATZARTIKELNR; clearing that field leaves the kind as it is.
void TFVkArtikel::preisartikelGeaendert(const QString& ArtikelNr)
{
    if (ArtikelNr.isEmpty())
        return;
    QVariant berechTyp;
    // Tells an unknown article from one without a kind. A number typed that does not exist leaves
    // BERECHTYP alone, whereas an article whose kind is null clears it in the row.
    bool da = false;
    try {
        ta_Lookup->ensureActive();
        auto q = std::make_unique<mv::db::Query>();
        q->setTransaction(ta_Lookup);
        q->setSql(QStringLiteral("select a.BERECHTYP from ARTIKEL a where a.ARTIKELNR = :cArtikelNr"));
        q->paramByName(QStringLiteral("cArtikelNr")).setValue(ArtikelNr);
        q->open();
        da = !q->eof();
        if (da)
            berechTyp = q->field(0).isNull() ? QVariant() : QVariant(q->field(0).asString());
        q->close();
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(ibVkPreise, QStringLiteral("TFVkArtikel._Preisartikel_Setzen()"), e);
        // After a failed reading the kind is unknown, so the row keeps the one it has.
        return;
    }
    if (da && ibVkPreise->isEditing())
        ibVkPreise->fieldByName(QStringLiteral("BERECHTYP")).setValue(berechTyp);
}
