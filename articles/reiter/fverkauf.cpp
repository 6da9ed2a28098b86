/*
 * Runs the sales tab with an editable price list, a list of the article's invoices and a few
 * article fields bound to the host's dataset. Prices are read and written in ta_Lokal, invoices
 * are read in ta_View, so committing a price does not end the invoice transaction. posten is the
 * gate in front of loading, saving, adding and refreshing: these stop when a pending price row
 * cannot be posted, because going on would reopen the query over it. After a save or a delete the
 * prices are read again, which also sets the state of the delete button. m_artikelNr and
 * m_kundenNr, set by _Laden, feed the queries, the defaults of new prices and the windows opened
 * from here.
 */
#include "articles/reiter/fverkauf.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/forms/listenfenster.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/form.h"
#include <QComboBox>
#include <QLineEdit>
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFArtikel_Verkauf::TFArtikel_Verkauf(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_Verkauf"));
    setClassName(QStringLiteral("TFArtikel_Verkauf"));
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Rechnungen = benannt(new mv::db::Query(this), "qry_Rechnungen");
    ds_Rechnungen = new mv::db::DataSource(this);
    ds_Rechnungen->setDataSet(qry_Rechnungen);
    qry_Preise = benannt(new mv::db::Query(this), "qry_Preise");
    // The columns handed over for writing PREISE. Each column shown in grd_Preise and each one
    // preset in onNewRecord is in this list; a newly added one belongs here too, or its value has
    // no place in the write statements.
    QStringList spalten;
    for (const char* s : {"NUMMER", "ARTIKELNR", "ZUSATZARTIKELNR", "RABATTGRUPPENR", "ARTIKELGRUPPENR", "KUNDENNR",
                          "LFDNR", "GUELTIGVON", "GUELTIGBIS", "ABMENGE", "LANDKZ", "LANDTYPNR", "WERTART", "WERT",
                          "PROZENT", "INFOTEXT", "ERLOESKONTO", "USTNR", "BERECHTYP", "BERECHERLEDIGT", "TYP",
                          "SKONTOFAEHIG", "PREISMENGE", "PREISART"})
        spalten << QLatin1String(s);
    fensterbau::schreibSql(qry_Preise, QStringLiteral("PREISE"), spalten);
    // Runs when Neu inserts a row and fills it before the user types. ARTIKELNR and TYP matter
    // most: verkaufspreiseAbfrage filters by both, so a row without them would disappear from the
    // list at the next reread.
    qry_Preise->onNewRecord = [this](mv::db::DataSet& d) {
        auto p = datenzugriff::prozedur(ta_Lokal, QStringLiteral("PREISE_NEXTNUMMER"));
        // The procedure that hands out the next number runs in ta_Lokal, which may have been
        // committed since the last read, so the transaction has to be active before execProc.
        ta_Lokal->ensureActive();
        p->execProc();
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        d.fieldByName(QStringLiteral("ARTIKELNR")).setAsString(m_artikelNr);
        // Qt turns a null time beside a valid date into midnight, so the price is valid from the
        // start of today and not from the current minute.
        d.fieldByName(QStringLiteral("GUELTIGVON")).setValue(QDateTime(QDate::currentDate(), QTime()));
        d.fieldByName(QStringLiteral("ABMENGE")).setAsDouble(1);
        d.fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("P"));
        d.fieldByName(QStringLiteral("WERTART")).setAsString(QStringLiteral("Preis"));
        d.fieldByName(QStringLiteral("BERECHTYP")).setAsString(QStringLiteral("I"));
        d.fieldByName(QStringLiteral("BERECHERLEDIGT")).setAsString(QStringLiteral("N"));
        d.fieldByName(QStringLiteral("PREISART")).setAsString(QStringLiteral("Normal"));
        d.fieldByName(QStringLiteral("PREISMENGE")).setAsDouble(1);
        // The customer comes from the key map given to _Laden. Without one it is empty, and the
        // new price is then a general one, as the hint below the grid explains.
        d.fieldByName(QStringLiteral("KUNDENNR")).setAsString(m_kundenNr);
        d.fieldByName(QStringLiteral("LFDNR")).setAsInteger(0);
    };
    ds_Preise = new mv::db::DataSource(this);
    ds_Preise->setDataSet(qry_Preise);
    // Has no dataset yet: the check boxes and the price history are bound to this source now and
    // show data once _Laden attaches the host's article dataset.
    ds_Artikel = new mv::db::DataSource(this);
    ds_Artikel->setObjectName(QStringLiteral("ds_Artikel"));

    auto* v = new QHBoxLayout(this);
    auto* preise = benannt(new QGroupBox(QStringLiteral("Verkaufspreise"), this), "gb_Verkaufspreise");
    auto* pv = new QVBoxLayout(preise);
    grd_Preise = fensterbau::gitter(preise, "grd_Preise", ds_Preise,
                                    {{"LFDNR", QStringLiteral("Gruppen-~Nummer")},
                                     {"ZUSATZARTIKELNR", QStringLiteral("Preisartikel-~nummer *")},
                                     {"KUNDENNR", QStringLiteral("Kunde *")},
                                     {"GUELTIGVON", QStringLiteral("Gültig von")},
                                     {"GUELTIGBIS", QStringLiteral("Gültig bis")},
                                     {"ABMENGE", QStringLiteral("Ab Menge")},
                                     {"WERT", QStringLiteral("Betrag")},
                                     {"PREISMENGE", QStringLiteral("Preismenge")},
                                     {"INFOTEXT", QStringLiteral("Info")},
                                     {"BERECHTYP", QStringLiteral("Berechnungs-~typ")},
                                     {"BERECHERLEDIGT", QStringLiteral("Erledigt")},
                                     {"SKONTOFAEHIG", QStringLiteral("Skonto-~fähig")}});
    grd_Preise->SetDataCache(false);
    pv->addWidget(grd_Preise, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Neu = fensterbau::knopf(preise, QStringLiteral("btn_Neu"), QStringLiteral("Neu"));
    btn_Neu->setToolTip(QStringLiteral("Einen neuen Verkaufspreis anlegen"));
    btn_Loeschen = fensterbau::knopf(preise, QStringLiteral("btn_Loeschen"), QStringLiteral("Löschen"));
    btn_Aktualisieren = fensterbau::knopf(preise, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"));
    btn_Aktualisieren->setToolTip(QStringLiteral("Verkaufspreise aktualisieren"));
    knoepfe->addWidget(btn_Neu);
    knoepfe->addWidget(btn_Loeschen);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Aktualisieren);
    pv->addLayout(knoepfe);
    auto* hinweis = new QLabel(QStringLiteral(
        "Hinweis: Enthält ein Verkaufspreis keine Kundenzuordnung, ist dieser Verkaufspreis allgemein gültig und "
        "wird in enstprechenden Dialogen zusätzlich zur Auswahl bereitgestellt."),
                               preise);
    hinweis->setWordWrap(true);
    pv->addWidget(hinweis);
    v->addWidget(preise, 2);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fensterbau::haken(this, "cb_VorgabeLieferschein",
                                        QStringLiteral("Vorgabe als Preisartikel im Lieferschein"), ds_Artikel,
                                        "VORGABE_FUER_LIEFERSCHEIN"));
    rechts->addWidget(fensterbau::haken(this, "cb_Rabattfaehig", QStringLiteral("Artikel ist rabattfähig"), ds_Artikel,
                                        "RABATTFAEHIG"));
    rechts->addWidget(new QLabel(QStringLiteral("Preishistorie"), this));
    auto* historie = benannt(new mv::vcl::DBMemo(this), "dbm_Preishistorie");
    historie->bind(ds_Artikel, QStringLiteral("PREISHISTORIE"));
    rechts->addWidget(historie, 1);
    v->addLayout(rechts, 1);
    auto* unten = new QVBoxLayout;
    auto* befehle = new QHBoxLayout;
    btn_PreiseDefinitionen =
        fensterbau::knopf(this, QStringLiteral("btn_PreiseDefinitionen"), QStringLiteral("Preise / Definitionen"));
    btn_PreiseDefinitionen->setToolTip(QStringLiteral("Preise / Definitionen im Verkauf aufrufen"));
    btn_Umsatzauswertung = fensterbau::knopf(this, QStringLiteral("btn_Umsatzauswertung"), QStringLiteral("Umsatzauswertung"));
    btn_Umsatzauswertung->setToolTip(QStringLiteral("Umsatzauswertung aufrufen"));
    befehle->addWidget(btn_PreiseDefinitionen);
    befehle->addWidget(btn_Umsatzauswertung);
    befehle->addStretch(1);
    unten->addLayout(befehle);
    auto* gbRech = benannt(new QGroupBox(QStringLiteral("Rechnungen"), this), "gb_Rechnungen");
    auto* rl = new QVBoxLayout(gbRech);
    grd_Rechnungen = fensterbau::gitter(gbRech, "grd_Rechnungen", ds_Rechnungen,
                                        {{"RECHNR", QStringLiteral("Nummer *")},
                                         {"RECHPOS", QStringLiteral("Position")},
                                         {"DRUCKDATUM", QStringLiteral("Datum")},
                                         {"SUCHNAME", QStringLiteral("Kunde")},
                                         {"ARTIKELNR", QStringLiteral("Artikelnummer")},
                                         {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
                                         {"RMENGE", QStringLiteral("Menge")},
                                         {"EPREIS", QStringLiteral("Einzelpreis")},
                                         {"RABATT", QStringLiteral("Zu-/~Abschlag")},
                                         {"GPREIS", QStringLiteral("Gesamt")}});
    rl->addWidget(grd_Rechnungen);
    unten->addWidget(gbRech, 1);
    v->addLayout(unten, 2);

    connect(btn_Neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(btn_Loeschen, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { _Speichern(); });
    // Opens the price window by class name and presets its filters through the object names of its
    // controls, so this tab needs no header of that window. The filters are set before
    // Aktualisieren, so the list is read with them, and the window is shown last.
    connect(btn_PreiseDefinitionen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            mv::vcl::Form* f = _Formular_Oeffnen(QStringLiteral("TFPreiseVerkauf"), false, nullptr);
            // Without a form there is nothing to preset or show.
            if (!f)
                return;
            if (auto* e = f->findChild<QLineEdit*>(QStringLiteral("edt_ArtikelNr")))
                e->setText(m_artikelNr);
            if (!m_kundenNr.isEmpty())
                if (auto* c = f->findChild<QComboBox*>(QStringLiteral("cb_Kunde"))) {
                    // findData gives -1 for a customer the combo box does not hold; the selection
                    // then stays as the window set it.
                    const int i = c->findData(m_kundenNr);
                    if (i >= 0)
                        c->setCurrentIndex(i);
                }
            // Only a list window has Aktualisieren; another kind of form is just shown with the
            // presets.
            if (auto* liste = qobject_cast<TFListenfenster*>(f))
                liste->Aktualisieren();
            f->show();
        });
    });
    connect(btn_Umsatzauswertung, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] { _Umsatzauswertung_Oeffnen(QStringLiteral("Artikel"), m_artikelNr, 0); });
    });
    grd_Rechnungen->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        // Only the title marked with "*" reacts, and an empty grid has no invoice number to read.
        if (spalte != QLatin1String("RECHNR") || g.Count() == 0)
            return;
        mv::vcl::guarded([&g] { _Rechnung_Oeffnen(g.GetAsInteger(QStringLiteral("RECHNR"))); });
    };
    // The title click names a column but no row, so the current row of qry_Preise decides which
    // customer or price article is opened.
    grd_Preise->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (!qry_Preise->active() || qry_Preise->isEmpty())
            return;
        mv::vcl::guarded([this, spalte] {
            if (spalte == QLatin1String("KUNDENNR")) {
                _Kunde_Oeffnen_Text(qry_Preise->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed());
            } else if (spalte == QLatin1String("ZUSATZARTIKELNR")) {
                const QString nr = qry_Preise->fieldByName(QStringLiteral("ZUSATZARTIKELNR")).asString().trimmed();
                // A price need not have a price article; a blank number opens nothing.
                if (!nr.isEmpty())
                    _Artikel_Oeffnen_Mit_Owner(window(), nr, 20, 20);
            }
        });
    };
}

void TFArtikel_Verkauf::_RechnungenErmitteln()
{
    // Cleared before the check, so that a tab without an article does not keep showing the
    // invoices of the previous one.
    grd_Rechnungen->Clear();
    if (m_artikelNr.isEmpty())
        return;
    qry_Rechnungen->disableControls();
    abfrageOeffnen(qry_Rechnungen, ta_View, artikelreiter::rechnungenAbfrage(m_artikelNr),
                   QStringLiteral("TFArtikel_Verkauf._RechnungenErmitteln()"),
                   QStringLiteral("Rechnungen für Artikel ermitteln"));
    qry_Rechnungen->enableControls();
}

TFArtikel_Verkauf::~TFArtikel_Verkauf() = default;

// Posts a price row that is being edited. True also means that nothing was pending, so callers
// need only stop on false; on false they must not close or reopen qry_Preise, or the user's input
// would be lost.
bool TFArtikel_Verkauf::posten()
{
    if (!qry_Preise->active() || !qry_Preise->isEditing())
        return true;
    if (!fensterbau::speichern(qry_Preise))
        return false;
    // The dataset stays in use after this, for instance when Neu inserts the next row straight
    // away. The full commit is left to _Laden and _Speichern, which reread the prices afterwards.
    transaktionBehalten(ta_Lokal);
    return true;
}

void TFArtikel_Verkauf::_Laden(const QString& artikelNr, QObject* tabArtikel, const QVariantMap& schluessel)
{
    // The host's dataset is attached once, on the first load that brings one, and later loads keep
    // it. If tabArtikel is null or no DataSet, the cast gives null and the article fields stay
    // unbound.
    if (!ds_Artikel->dataSet())
        if (auto* d = qobject_cast<mv::db::DataSet*>(tabArtikel))
            ds_Artikel->setDataSet(d);
    // Must come before m_artikelNr changes. If the pending price cannot be posted, the tab stays
    // on the old article with the row still there to correct.
    if (!posten())
        return;
    // An empty number means that no article is shown. The query is closed and the invoice grid
    // cleared as well, so no rows of the last article remain visible.
    if (artikelNr.isEmpty()) {
        qry_Preise->close();
        qry_Rechnungen->close();
        grd_Rechnungen->Clear();
        m_artikelNr.clear();
        return;
    }
    // Ends the work on the previous article before the prices of the next one are read in the same
    // transaction object.
    transaktionFestschreiben(ta_Lokal);
    m_artikelNr = artikelNr;
    // A key map without KUNDENNR yields an empty string. New prices then get no customer, and the
    // price window opens without a customer preselected.
    m_kundenNr = schluessel.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    _RechnungenErmitteln();
    _Verkaufspreise_Ermitteln();
}

// With nothing pending, posten returns true and the commit and reread still happen; this is why
// btn_Aktualisieren can use the same method as a plain refresh.
bool TFArtikel_Verkauf::_Speichern()
{
    if (!posten())
        return false;
    transaktionFestschreiben(ta_Lokal);
    // Reading again puts a new or changed price in its place in the sort order.
    _Verkaufspreise_Ermitteln();
    return true;
}

void TFArtikel_Verkauf::_Verkaufspreise_Ermitteln()
{
    if (m_artikelNr.isEmpty())
        return;
    qry_Preise->disableControls();
    const bool ok = abfrageOeffnen(qry_Preise, ta_Lokal, artikelreiter::verkaufspreiseAbfrage(m_artikelNr),
                                   QStringLiteral("TFArtikel_Verkauf._Verkaufspreise_Ermitteln"),
                                   QStringLiteral("Verkaufspreise für Artikel ermitteln"));
    qry_Preise->enableControls();
    // Deleting is offered only when the query succeeded and returned a price; a failed read counts
    // like an empty list.
    btn_Loeschen->setEnabled(ok && !qry_Preise->isEmpty());
}

void TFArtikel_Verkauf::Neu()
{
    // A row still in edit is posted first. If that fails, the user stays on it and no second row
    // is begun.
    if (!qry_Preise->active() || !posten())
        return;
    // Triggers onNewRecord, which draws the number and sets the defaults.
    qry_Preise->insert();
    grd_Preise->setFocus();
}

void TFArtikel_Verkauf::Loeschen()
{
    if (!qry_Preise->active())
        return;
    // a new row not yet posted is dropped, not deleted
    if (qry_Preise->isEditing())
        qry_Preise->cancel();
    // Checked after the cancel on purpose: if the dropped row was the only one, there is nothing
    // left to ask about.
    if (qry_Preise->isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll der aktuelle Verkaufspreis gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Delete and commit share one try block, so an error in either is reported the same way.
    try {
        qry_Preise->deleteRecord();
        transaktionFestschreiben(ta_Lokal);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Preise, QStringLiteral("TFArtikel_Verkauf.Loeschen()"), e);
    }
    // Runs after success and after failure, so the list and the delete button follow what the
    // query returns and not what the delete was meant to do.
    _Verkaufspreise_Ermitteln();
}

void TFArtikel_Verkauf::doDestroy()
{
    // The result is not checked because the tab goes either way; a row that cannot be posted is
    // given up with the close below.
    posten();
    qry_Preise->close();
    qry_Rechnungen->close();
    // Both transactions are finished only after the queries that use them are closed.
    fensterbau::abschliessen(ta_Lokal);
    fensterbau::abschliessen(ta_View);
    // The dataset belongs to the host and may outlive this tab, so the bound controls are detached
    // from it before the base class takes over.
    ds_Artikel->setDataSet(nullptr);
    TArtikelReiter::doDestroy();
}
