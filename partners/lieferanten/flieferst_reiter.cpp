// The tabs of the supplier form beside the contacts, and the head commands
// "Liste F8", "Adresse kopieren" and "Lieferantenbewertungen".
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/basisdaten/databasisdaten.h"
#include "admin/basisdaten/gruppenbaum.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "partners/bewertung/bewertungsfenster.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "partners/lieferanten/datalieferst.h"
#include "partners/lieferanten/flieferst.h"
#include "partners/kontaktevorgaenge/kontaktevorgaenge.h"
#include "partners/lieferanten/fzertifikatbearbeiten.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Creates a named query owned by the form and bound to the given transaction. It is only prepared
// here: Reiter_Laden sets the parameters and opens it, so the parameter names in the SQL must
// match those used there.
mv::db::Query* abfrage(QObject* besitzer, const char* name, mv::db::Transaction* ta, const QString& sql)
{
    auto* q = benannt(new mv::db::Query(besitzer), name);
    q->setTransaction(ta);
    q->setSql(sql);
    return q;
}

// Puts a data source owned by the form between a query and its grid. Closing and reopening the
// same query is then enough to refresh the grid, so the query objects are kept for the life of the
// form and never replaced.
mv::db::DataSource* quelle(QObject* besitzer, mv::db::Query* q)
{
    auto* d = new mv::db::DataSource(besitzer);
    d->setDataSet(q);
    return d;
}

// the purchase documents of a kind ("B", "F", "A"); the purchasing area's tables
const QString kBelegeSql = QStringLiteral(
    "select K.BESTNR, K.DATUM, P.BMENGE, P.TEILENR, P.TEILEBEZ, P.EKPREIS, P.PROZENT, P.PREISEINH, P.LIEFERKZ from "
    "BESTKOPF K join BESTPOS P on (P.BESTNR = K.BESTNR) where (K.LIEFNR = :iLieferantNr) and (K.BELEGART = :cBelegArt) "
    "order by K.BESTNR desc, K.DATUM desc");

} // namespace

// Builds the tabs with closed queries and wires their buttons and title clicks. It has to run
// before seitenAufbauen, which binds qryAktionen to the ta_View created here and inserts its own
// tab among those already present.
void TFLieferst::reiterAufbauen()
{
    ta_View = fensterbau::transaktion(this, "ta_View");

    // --- "Teile/Material" -------------------------------------------------------------------
    auto* teile = benannt(new QWidget(pc_Details), "tsTeileMaterial");
    auto* tv = new QHBoxLayout(teile);
    // The parameter is called iLieferant here and in qryMaterial, but LIEFNR for the sources and
    // iLieferantNr for certificates and purchase documents. Reiter_Laden sets each by its own
    // name, so renaming one means changing both places.
    qryTeile = abfrage(this, "qryTeile", ta_View,
                       QStringLiteral("select a.ARTIKELNR, a.ARTIKELBEZ from ARTIKEL a where a.LIEFERANT = :iLieferant "
                                      "order by a.ARTIKELNR"));
    qryMaterial = abfrage(this, "qryMaterial", ta_View,
                          QStringLiteral("select m.MATERIALNR, m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT from MATSTAMM m "
                                         "where m.LIEFERANT = :iLieferant order by m.MATERIALNR"));
    grdTeile = fensterbau::gitter(teile, "grdTeile", quelle(this, qryTeile),
                                  {{"ARTIKELNR", QStringLiteral("Artikel-Nr. *")}, {"ARTIKELBEZ", QStringLiteral("Bezeichnung")}});
    grdMaterial = fensterbau::gitter(teile, "grdMaterial", quelle(this, qryMaterial),
                                     {{"MATERIALNR", QStringLiteral("Material-Nr. *")},
                                      {"MATBEZEICH", QStringLiteral("Bezeichnung")},
                                      {"MATWERKST", QStringLiteral("Werkstoff")},
                                      {"MSTFORMAT", QStringLiteral("Format")}});
    tv->addWidget(grdTeile);
    tv->addWidget(grdMaterial);
    // A click on the article number heading opens the article of the grid's current row. Other
    // columns do nothing, and an empty value, as with a list without rows, is ignored. The handler
    // captures nothing because the grid passes itself in.
    grdTeile->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        const QString nr = g.GetAsString(spalte).trimmed();
        if (spalte == QLatin1String("ARTIKELNR") && !nr.isEmpty())
            mv::vcl::guarded([&] { _Artikel_Oeffnen(nr, -1, -1); });
    };
    // Same rule as for the articles, but the material window takes an integer key, so the cell
    // text is converted: "4711" becomes 4711. Text that is not a number would become 0.
    grdMaterial->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        const QString nr = g.GetAsString(spalte).trimmed();
        if (spalte == QLatin1String("MATERIALNR") && !nr.isEmpty())
            mv::vcl::guarded([&] { _Material_Oeffnen(nr.toInt()); });
    };
    pc_Details->addTab(teile, QStringLiteral("Teile/Material"));

    // --- "Bezugsquellen" ---------------------------------------------------------------------
    auto* bezug = benannt(new QWidget(pc_Details), "tsBezugsquellen");
    auto* bh = new QHBoxLayout(bezug);
    // The outer join keeps an assignment in the list even when its group no longer exists; its
    // name is then empty. From B only the name is selected, so NUMMER in the result belongs to the
    // assignment row, and Bezugsquelle_Loeschen relies on that.
    qryBezugsquellen = abfrage(this, "qryBezugsquellen", ta_View,
                               QStringLiteral("Select L.*, B.Bezeichnung from LiefBezug L left outer join Bezugsquellen B "
                                              "on (L.Bezugnr = B.Nummer) where LiefNr = :LIEFNR order by B.Bezeichnung"));
    grdBezugsquellen = fensterbau::gitter(bezug, "grdBezugsquellen", quelle(this, qryBezugsquellen),
                                          {{"BEZEICHNUNG", QStringLiteral("Bezugsquelle")}}, {QStringLiteral("NUMMER")});
    // The tree offers the groups to choose from, while the grid beside it shows those already
    // assigned. It stays empty here and is filled in doShow.
    tvBezugsquellen = benannt(new QTreeWidget(bezug), "tvBezugsquellen");
    tvBezugsquellen->setHeaderLabel(QStringLiteral("Bezugsquellen-Gruppen"));
    auto* bk = new QVBoxLayout;
    btnBezugNeu = mv::vcl::button(bezug, QStringLiteral("btnBezugNeu"), QStringLiteral("Neu"),
                                  QStringLiteral("Die gewählte Gruppe als Bezugsquelle zuordnen"));
    btnBezugLoeschen = mv::vcl::button(bezug, QStringLiteral("btnBezugLoeschen"), QStringLiteral("Löschen"));
    bk->addWidget(btnBezugNeu);
    bk->addWidget(btnBezugLoeschen);
    bk->addStretch(1);
    bh->addWidget(grdBezugsquellen, 2);
    bh->addWidget(tvBezugsquellen, 2);
    bh->addLayout(bk);
    pc_Details->addTab(bezug, QStringLiteral("Bezugsquellen"));

    // --- "Einkaufsbelege" ---------------------------------------------------------------------
    auto* belege = benannt(new QTabWidget(pc_Details), "pcEinkaufsbelege");
    const QList<QPair<const char*, QString>> spalten{{"BESTNR", QStringLiteral("Bestell-~nummer *")},
                                                     {"DATUM", QStringLiteral("Bestell-~datum")},
                                                     {"BMENGE", QStringLiteral("Menge")},
                                                     {"TEILENR", QStringLiteral("Teilenummer")},
                                                     {"TEILEBEZ", QStringLiteral("Teilebezeichnung")},
                                                     {"EKPREIS", QStringLiteral("Ek-Preis")},
                                                     {"PREISEINH", QStringLiteral("Preiseinheit")},
                                                     {"PROZENT", QStringLiteral("%")},
                                                     {"LIEFERKZ", QStringLiteral("Erledigt")}};
    // Builds one page of purchase documents: query, caption and grid. The query pointer comes in
    // by reference so that the form's member is set before the grid is connected. Capturing by
    // reference is fine because the helper is called only within this method.
    auto beleg = [&](const char* name, const char* gitter, mv::db::Query*& q, const QString& titel, const QString& art) {
        q = abfrage(this, name, ta_View, kBelegeSql);
        // All three queries share the same SQL, so the document kind is kept as a property on the
        // query itself. Reiter_Laden reads it back under the same name and passes it as cBelegArt.
        q->setProperty("Belegart", art);
        auto* seite = new QWidget(belege);
        auto* v = new QVBoxLayout(seite);
        v->addWidget(new QLabel(QStringLiteral("Letzte ") + titel + QStringLiteral(" von diesem Lieferanten"), seite));
        auto* g = fensterbau::gitter(seite, gitter, quelle(this, q), spalten);
        // This handler outlives the method, so it must not capture the local variables of the
        // helper around it. It works only with the grid and column it is given.
        g->OnTitleClick = [](mv::comp::TwowCustomDBGrid& grid, const QString& spalte) {
            const QString nr = grid.GetAsString(spalte).trimmed();
            if (spalte != QLatin1String("BESTNR") || nr.isEmpty())
                return;
            // The order window is looked up by class name in the register and may be absent from
            // it. In that case the user gets a message and no attempt is made to open it.
            if (!Formularregister().vorhanden(QStringLiteral("TFBestell"))) {
                _Nicht_Enthalten_Melden(QStringLiteral("TFBestell"));
                return;
            }
            _Bereichsfenster_Zeigen(QStringLiteral("TFBestell"), TFormularSchluessel(nr));
        };
        v->addWidget(g);
        belege->addTab(seite, titel);
        return g;
    };
    // The last argument is the kind stored in the table, not a display text: orders load with "B",
    // requisitions with "F" and enquiries with "A". The title also goes into the caption, here
    // "Letzte Bestellungen von diesem Lieferanten".
    grdBestellungen = beleg("qryBestellungen", "grdBestellungen", qryBestellungen, QStringLiteral("Bestellungen"),
                            QStringLiteral("B"));
    grdAnforderungen = beleg("qryAnforderungen", "grdAnforderungen", qryAnforderungen, QStringLiteral("Anforderungen"),
                             QStringLiteral("F"));
    grdAnfragen = beleg("qryAnfragen", "grdAnfragen", qryAnfragen, QStringLiteral("Anfragen"), QStringLiteral("A"));
    pc_Details->addTab(belege, QStringLiteral("Einkaufsbelege"));

    // --- "Zertifizierungen" -------------------------------------------------------------------
    auto* zert = benannt(new QWidget(pc_Details), "tsZertifizierungen");
    auto* zv = new QVBoxLayout(zert);
    // NUMMER identifies the supplier's certificate row and ZERTINR the kind of certification.
    // Editing, deleting and finding the row again after a reload all use NUMMER. The outer join
    // keeps rows whose certification kind is missing, with an empty name.
    qryZertifikate = abfrage(this, "qryZertifikate", ta_View,
                             QStringLiteral("select lz.NUMMER, lz.LIEFNR, lz.ZERTINR, lz.GILTBIS, zert.ZERTIFIZIERUNG from "
                                            "LIEFZERTIFI lz left outer join ZERTIFIZIERUNGEN zert on (zert.NUMMER = "
                                            "lz.ZERTINR) where (lz.LIEFNR = :iLieferantNr) order by lz.ZERTINR"));
    grdZertifikate = fensterbau::gitter(zert, "grdZertifikate", quelle(this, qryZertifikate),
                                        {{"ZERTIFIZIERUNG", QStringLiteral("Zertifizierung.")},
                                         {"GILTBIS", QStringLiteral("Gültig bis")}},
                                        {QStringLiteral("NUMMER")});
    zv->addWidget(grdZertifikate, 1);
    auto* zk = new QHBoxLayout;
    btnZertAktualisieren = mv::vcl::button(zert, QStringLiteral("btnZertAktualisieren"), QStringLiteral("Aktualisieren"));
    btnZertNeu = mv::vcl::button(zert, QStringLiteral("btnZertNeu"), QStringLiteral("Neu"));
    btnZertBearbeiten = mv::vcl::button(zert, QStringLiteral("btnZertBearbeiten"), QStringLiteral("Bearbeiten"));
    btnZertLoeschen = mv::vcl::button(zert, QStringLiteral("btnZertLoeschen"), QStringLiteral("Löschen"));
    for (QPushButton* b : {btnZertAktualisieren, btnZertNeu, btnZertBearbeiten, btnZertLoeschen})
        zk->addWidget(b);
    zk->addStretch(1);
    zv->addLayout(zk);
    pc_Details->addTab(zert, QStringLiteral("Zertifizierungen"));
    // the grids show each reload of their lists
    for (mv::comp::TwowDBGrid* g : {grdTeile, grdMaterial, grdBezugsquellen, grdBestellungen, grdAnforderungen, grdAnfragen,
                                    grdZertifikate})
        g->SetDataCache(false);
    // Unlike the other grids, a click on either column heading opens the editor for the current
    // row. With an empty list Zertifikat_Bearbeiten returns without doing anything.
    grdZertifikate->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString&) {
        mv::vcl::guarded([this] { Zertifikat_Bearbeiten(false); });
    };

    // Refreshes every tab of the supplier and the rating count, not just the certificates, since
    // there is one common reload for all lists.
    connect(btnZertAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Reiter_Laden(); }); });
    connect(btnZertNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Zertifikat_Bearbeiten(true); }); });
    connect(btnZertBearbeiten, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Zertifikat_Bearbeiten(false); }); });
    connect(btnZertLoeschen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Zertifikat_Loeschen(); }); });
    connect(btnBezugNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Bezugsquelle_Zuordnen(); }); });
    connect(btnBezugLoeschen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Bezugsquelle_Loeschen(); }); });
}

// Refills the group tree each time the form is shown. An error while filling is reported but does
// not stop the form from opening.
void TFLieferst::doShow()
{
    TFSatzfenster::doShow();
    // the groups may have changed in the basic data meanwhile
    if (_dataGlobal)
        _Ergebnis_Zeigen(_Basisdaten()->_Bezugsquellen_Baum_Fuellen(tvBezugsquellen), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
}

// Closes all queries on ta_View before the transaction is finished, and only then lets the base
// class close. The list includes qryAktionen, which seitenAufbauen creates, so both build methods
// must have run by then.
void TFLieferst::doClose(mv::vcl::CloseAction& action)
{
    for (mv::db::Query* q : {qryTeile, qryMaterial, qryBezugsquellen, qryBestellungen, qryAnforderungen, qryAnfragen,
                             qryZertifikate, qryAktionen})
        q->close();
    fensterbau::abschliessen(ta_View);
    TFSatzfenster::doClose(action);
}

// Common reload for everything that depends on the current supplier: it closes all lists, updates
// the rating count, reopens the lists and then refreshes the dependent pages. The editing methods
// call it after a change. Grid positions are lost, so a caller that wants its row back has to
// locate it afterwards.
void TFLieferst::Reiter_Laden()
{
    const int nr = LiefNr();
    const QList<mv::db::Query*> alle{qryTeile,        qryMaterial,      qryBezugsquellen, qryBestellungen,
                                     qryAnforderungen, qryAnfragen,     qryZertifikate};
    // Closing comes first on every path. Without a supplier the lists then stay empty and do not
    // show the rows of the previous one, and no query is open when the transaction is renewed
    // below.
    for (mv::db::Query* q : alle)
        q->close();
    qryAktionen->close();
    int bewertungen = 0;
    if (nr > 0) {
        const TErgebnis<int> anzahl = dataLieferst->_Bewertungen_Anzahl(nr);
        // A failed count is reported, but loading goes on with 0, so the button simply shows its
        // caption without a number.
        _Ergebnis_Zeigen(anzahl, QStringLiteral("T_dataLieferant._LIEFBEWERT_ANZAHL"));
        bewertungen = anzahl.wertOder(0);
    }
    // The number appears only when there is something to see: 3 ratings give
    // "Lieferantenbewertungen (3)", none give the plain caption.
    btnBewertungen->setText(bewertungen > 0 ? QStringLiteral("Lieferantenbewertungen (%1)").arg(bewertungen)
                                            : QStringLiteral("Lieferantenbewertungen"));
    // the actions, the pages of other areas and the side bar follow the supplier
    const auto nebenbei = [this] {
        Aktionen_Laden();
        // The contacts page is reloaded only while it is the visible tab. Otherwise the tab change
        // handler in seitenAufbauen loads it when the user switches to it.
        if (tsKontakteVorgaenge && pc_Details->currentWidget() == tsKontakteVorgaenge)
            tsKontakteVorgaenge->Laden(LiefNr());
        fremdeSeitenLaden();
        // Comes last so that the side bar is updated after the lists and pages have been moved to
        // the new supplier.
        qvFormData_ESB->ESB_Aktualisieren(1);
    };
    // Without a supplier or without the data module nothing is queried. The dependent pages still
    // have to be told, or they would keep showing the previous supplier.
    if (nr <= 0 || !_dataGlobal) {
        nebenbei();
        return;
    }
    // Remembers the query being worked on, so that the handler below can report the one that
    // failed. It must be set before each parameter assignment and open. It is still null if
    // preparing the transaction fails.
    mv::db::Query* aktuell = nullptr;
    try {
        datenzugriff::gebunden(ta_View);
        // Renewed once for the whole load, before the first open, so that all lists are read in
        // the same transaction.
        transaktionErneuern(ta_View);
        for (mv::db::Query* q : {qryTeile, qryMaterial}) {
            aktuell = q;
            q->paramByName(QStringLiteral("iLieferant")).setAsInteger(nr);
            q->open();
        }
        aktuell = qryBezugsquellen;
        qryBezugsquellen->paramByName(QStringLiteral("LIEFNR")).setAsInteger(nr);
        qryBezugsquellen->open();
        aktuell = qryZertifikate;
        qryZertifikate->paramByName(QStringLiteral("iLieferantNr")).setAsInteger(nr);
        qryZertifikate->open();
        for (mv::db::Query* q : {qryBestellungen, qryAnforderungen, qryAnfragen}) {
            aktuell = q;
            q->paramByName(QStringLiteral("iLieferantNr")).setAsInteger(nr);
            // Supplies the kind stored when the page was built, so one loop serves all three
            // lists: qryAnforderungen, for example, opens with "F".
            q->paramByName(QStringLiteral("cBelegArt")).setAsString(q->property("Belegart").toString());
            q->open();
        }
    } catch (const std::exception& e) {
        // The first failure ends the loading but not the method. If qryZertifikate fails, parts,
        // material and sources remain filled while the purchase documents stay closed. The code
        // below therefore cannot assume that a query is open.
        _Fehlermeldung_Query(aktuell, QStringLiteral("TFLieferst._Reiter_Laden()"),
                                          QStringLiteral("Fehler beim Ausführen der Abfrage (Lieferant).\r\n")
                                              + datenzugriff::fehlerText(e),
                                          &e);
    }
    // The active check comes before isEmpty because the query may not have been opened after an
    // error. Editing and deleting need a current row, so both buttons are off without one.
    const bool zert = qryZertifikate->active() && !qryZertifikate->isEmpty();
    btnZertBearbeiten->setEnabled(zert);
    btnZertLoeschen->setEnabled(zert);
    btnBezugLoeschen->setEnabled(qryBezugsquellen->active() && !qryBezugsquellen->isEmpty());
    // Has to follow the renewal of ta_View, because Aktionen_Laden opens its query on the same
    // transaction.
    nebenbei();
}

// Opens the certificate dialog for a new row or for the current one. Nothing happens without a
// supplier or, when editing, without a row, so title click and button can call it unchecked.
void TFLieferst::Zertifikat_Bearbeiten(bool Neu)
{
    const int nr = LiefNr();
    if (nr <= 0)
        return;
    // Stays 0 for a new certificate and otherwise holds the row's NUMMER. The dialog receives it
    // as its third setting, and it decides below whether a row is looked up again.
    int zeile = 0;
    if (!Neu) {
        if (!qryZertifikate->active() || qryZertifikate->isEmpty())
            return;
        zeile = qryZertifikate->fieldByName(QStringLiteral("NUMMER")).asInteger();
    }
    auto* d = mv::vcl::createForm<TFLieferSt_ZertifikatBearbeiten>(this);
    d->Einstellen(nr, qry_Kopf->fieldByName(QStringLiteral("SUCHNAME")).asString(), zeile);
    const int ergebnis = d->showModal();
    // The dialog's result is taken before it is freed, and the form is freed on cancel as well
    // because this stands before the return.
    d->free();
    if (ergebnis != mv::vcl::mrOk)
        return;
    Reiter_Laden();
    // The reload has reopened the query, so the edited row is searched by its number. A new
    // certificate has no number known here, hence no positioning. The query can also be closed if
    // the reload failed.
    if (zeile > 0 && qryZertifikate->active())
        qryZertifikate->locate(QStringLiteral("NUMMER"), zeile);
}

// Deletes the current certificate after a confirmation. The list is reloaded whether or not the
// deletion succeeded, so the grid shows what is actually stored.
void TFLieferst::Zertifikat_Loeschen()
{
    if (!qryZertifikate->active() || qryZertifikate->isEmpty())
        return;
    if (messageDlg(QStringLiteral("Möchten Sie diese Lieferanten-Zertifizierung wirklich löschen?"), MsgType::Confirmation,
                   mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dataLieferst->_Zertifikat_Loeschen(qryZertifikate->fieldByName(QStringLiteral("NUMMER")).asInteger()),
                     QStringLiteral("TFLieferst._Zertifikat_Loeschen"));
    Reiter_Laden();
}

// Assigns the group selected in the tree to the supplier. Both are needed, so a missing supplier
// or a tree without a current item ends it quietly.
void TFLieferst::Bezugsquelle_Zuordnen()
{
    const int nr = LiefNr();
    QTreeWidgetItem* k = tvBezugsquellen->currentItem();
    if (nr <= 0 || !k)
        return;
    // The group number travels in the tree item's data under kRolleGruppennummer; the visible text
    // plays no part. The lists are reloaded only on success.
    if (_Ergebnis_Zeigen(dataLieferst->_Bezugsquelle_Zuordnen(nr, k->data(0, kRolleGruppennummer).toInt()),
                         QStringLiteral("TFLieferst._Bezugsquelle_Zuordnen")))
        Reiter_Laden();
}

// Removes the assignment of the current grid row, not the group itself. The selection in the tree
// does not matter here.
void TFLieferst::Bezugsquelle_Loeschen()
{
    if (!qryBezugsquellen->active() || qryBezugsquellen->isEmpty())
        return;
    if (_Ergebnis_Zeigen(dataLieferst->_Bezugsquelle_Loeschen(qryBezugsquellen->fieldByName(QStringLiteral("NUMMER")).asInteger()),
                         QStringLiteral("TFLieferst._Bezugsquelle_Loeschen")))
        Reiter_Laden();
}

void TFLieferst::Liste_F8()
{
    // Choosing another supplier replaces the current record, so pending changes are saved first.
    // If saving does not succeed, the form stays on the record and the list is not opened.
    if (Geaendert() && !Speichern())
        return;
    // An empty result means that no supplier was chosen, and the form then stays as it is.
    if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen()) {
        edLiefNr->setText(QString::number(l->LiefNr));
        Lieferant_Suchen(QString::number(l->LiefNr));
    }
}

// Puts the supplier's address on the clipboard and also returns it. Without a supplier it returns
// an empty text and leaves the clipboard untouched.
QString TFLieferst::Adresse_Kopieren()
{
    if (LiefNr() <= 0)
        return QString();
    const auto f = [this](const char* n) { return qry_Kopf->fieldByName(QLatin1String(n)).asString(); };
    QString text = f("NAME");
    // The second name line is added only if it has visible content, so no blank line appears below
    // the name. The check trims, the copied text does not.
    if (!f("BEZEICHNUNG").trimmed().isEmpty())
        text += QLatin1Char('\n') + f("BEZEICHNUNG");
    // Street and town follow on separate lines, postcode and town joined by a blank: "12345" and
    // "Musterstadt" give "12345 Musterstadt".
    text += QLatin1Char('\n') + f("STRASSE") + QLatin1Char('\n') + f("PLZ") + QLatin1Char(' ') + f("ORT");
    QApplication::clipboard()->setText(text);
    return text;
}

void TFLieferst::Bewertungen_Oeffnen()
{
    // Without a supplier there is nothing to restrict the rating list to, so the window is not
    // opened.
    const int nr = LiefNr();
    if (nr <= 0)
        return;
    // the window's supplier field set, "Neu" and "Löschen" off, the list loaded
    _Ergebnis_Zeigen(stammdaten::bewertungenZeigen({{QStringLiteral("edt_LiefNr"), QString::number(nr)}}));
}
