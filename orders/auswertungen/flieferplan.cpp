/*
 * Two windows show how far delivery schedule orders are covered: a list across articles and a
 * detail window for one article. The list loads when it is first shown; a click on the title of
 * its stock order column hands the article number of the current row to the detail window, which
 * has its own query and transaction. Both fill a grid first and colour it afterwards from the rows
 * the grid holds, sharing Status_Faerben for the status. Colouring therefore has to follow each
 * load.
 */
#include "orders/auswertungen/flieferplan.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/colors.h"
#include "core/data/dataglobal.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/auswertungen/auswertungsabfragen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
namespace lp = auftragsauswertung::lieferplan;

namespace lieferplanfarben {

// Colours the STATUS cells of a loaded grid. It reads the rows from the grid's data link by record
// number, counted from 0, so the query behind the grid may already be closed.
void Status_Faerben(mv::comp::TwowDBGrid* Grid)
{
    using mv::comp::RGBColor;
    auto& link = Grid->DataLink();
    for (int i = 0; i < link.RecordCount(); ++i) {
        // Rows of other types, such as the stock orders in the detail window, get no status
        // colour. The comparison is exact, so the type text from the query has to match letter for
        // letter.
        if (link.GetAsStringByRecNo(i, QStringLiteral("AUFTRAGTYP")) != QLatin1String("Lieferplanauftrag"))
            continue;
        // The status is worked out from the ordered, delivered and covered quantities; the text in
        // the STATUS column plays no part.
        const lp::Status s = lp::Deckungsstatus(link.GetAsFloatByRecNo(i, QStringLiteral("BMENGE")),
                                                link.GetAsFloatByRecNo(i, QStringLiteral("LIEFMENGE")),
                                                link.GetAsFloatByRecNo(i, QStringLiteral("RDECKUNGSMENGE")));
        QColor farbe;
        // A status other than these three leaves the cell as it is.
        if (s == lp::Status::Rot)
            farbe = Qt::red;
        else if (s == lp::Status::Gelb)
            farbe = Qt::yellow;
        else if (s == lp::Status::Gruen)
            farbe = Qt::green;
        else
            continue;
        // The grid has a colour type of its own, so the QColor is taken apart into its channels:
        // Qt::yellow becomes 255, 255, 0.
        link.SetCellColorsByRecNo(i, QStringLiteral("STATUS"), RGBColor(farbe.red(), farbe.green(), farbe.blue()),
                                  RGBColor(255, 255, 255), 0);
    }
}

} // namespace lieferplanfarben

TFLieferplanauf_Uebersicht::TFLieferplanauf_Uebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLieferplanauf_Uebersicht"), QStringLiteral("Lieferplanaufträge Übersicht"),
                     QStringLiteral("nur offene Aufträge\r\nNach Termin aufsteigend"));
    // a window of its own, as it always was
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(1150, 700);
    ip_Kopf->setObjectName(QStringLiteral("ip_Header"));
    ta_Liste->setObjectName(QStringLiteral("taListe"));
    qry_Liste->setObjectName(QStringLiteral("ibAuftrag"));
    ds_Liste->setObjectName(QStringLiteral("dsAuftrag"));
    grd_Liste->setObjectName(QStringLiteral("wowgrd_LieferplanUebersicht"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // As in the other columns with a star in the title, a click on this title opens a form for the
    // current row.
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Nummer *"));
    Spalte(QStringLiteral("AUFPOS"), QStringLiteral("Position"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("Bestellt"));
    Spalte(QStringLiteral("LIEFMENGE"), QStringLiteral("Geliefert"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer *"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung"));
    Spalte(QStringLiteral("INTERNERTERMIN"), QStringLiteral("intern"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("RDECKUNG_MIT_LAGER"), QStringLiteral("aus Lagerbestand"));
    Spalte(QStringLiteral("RDECKUNG_MIT_LAGERAUFTRAG"), QStringLiteral("aus Lageraufträge *"));
    Spalte(QStringLiteral("RDECKUNGSMENGE"), QStringLiteral("Gesamt"));
    Spalte(QStringLiteral("STATUS"), QStringLiteral("Status"));
    // AUFTRAGTYP is not shown but has to stay a column, since Status_Faerben reads it to find the
    // rows it may colour.
    for (const char* verdeckt : {"NUMMER", "AUFTRAGTYP"})
        Spalte(QLatin1String(verdeckt), QLatin1String(verdeckt))->SetVisible(false);
    // Acts on the current row and so leaves at once if the list is empty. Titles without a star do
    // nothing.
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() == 0)
            return;
        if (spalte == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen(g.GetAsInteger(QStringLiteral("AUFTRAGNR")));
        else if (spalte == QLatin1String("ARTIKELNR"))
            _Artikel_Oeffnen(g.GetAsString(QStringLiteral("ARTIKELNR")), -1, -1);
        else if (spalte == QLatin1String("RDECKUNG_MIT_LAGERAUFTRAG"))
            Deckungsdetail();
    };
    // no filters: "Aktualisieren" stands in the footer before "Schließen"
    pnl_Filter->hide();
}

TFLieferplanauf_Uebersicht::~TFLieferplanauf_Uebersicht() = default;

void TFLieferplanauf_Uebersicht::FormCreate()
{
    TFListenfenster::FormCreate();
    // Set after the base call, so that Abfrage_Bilden refuses a query asked for while the kit is
    // still setting up.
    m_bereit = true;
    // The filter panel is hidden in this window, and a button left inside it would be hidden as
    // well, so it moves to the footer.
    Filterleiste()->removeWidget(btn_Aktualisieren);
    btn_Aktualisieren->setParent(ip_Fuss);
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Schliessen), btn_Aktualisieren);
    // Qt hides a widget when it is given a new parent, so the button has to be shown again.
    btn_Aktualisieren->show();
}

// Loads only if nothing has been loaded yet; showing the window again keeps the rows until the
// next refresh.
void TFLieferplanauf_Uebersicht::doShow()
{
    TFListenfenster::doShow();
    if (!m_geladen)
        _Aktualisieren();
}

void TFLieferplanauf_Uebersicht::_Aktualisieren()
{
    // Set before the load, so that a call made ahead of the first show is enough and doShow does
    // not load a second time.
    m_geladen = true;
    Aktualisieren();
}

// The statement takes no values, so the map stays unnamed and untouched. Until FormCreate has set
// m_bereit the answer is false.
bool TFLieferplanauf_Uebersicht::Abfrage_Bilden(QString& Sql, QVariantMap&)
{
    if (!m_bereit)
        return false;
    Sql = lp::Uebersicht_Sql();
    return true;
}

// Runs after each load, since the colours depend on the quantities just read.
void TFLieferplanauf_Uebersicht::Geladen()
{
    lieferplanfarben::Status_Faerben(grd_Liste);
}

// Opens the detail window for the article of the current row; an empty list has no article to pass
// on.
void TFLieferplanauf_Uebersicht::Deckungsdetail()
{
    if (wowgrd_LieferplanUebersicht->Count() == 0)
        return;
    // Created without an owner, so it is not destroyed together with this window. Its own doClose
    // asks for it to be freed.
    auto* f = mv::vcl::createForm<TFLieferplanauf_Deckung>(nullptr);
    f->show();
    f->_Anzeigen(wowgrd_LieferplanUebersicht->GetAsString(QStringLiteral("ARTIKELNR")));
}

void TFLieferplanauf_Uebersicht::doClose(mv::vcl::CloseAction& action)
{
    TFListenfenster::doClose(action);
    // Assigned after the base call, so that Free replaces whatever action that call has chosen.
    action = mv::vcl::CloseAction::Free;
}

// Not a list window of the kit, so it builds the whole chain itself: taListe carries ibAuftrag,
// and dsAuftrag links that query to the grid. The window stays empty until _Anzeigen is called
// with an article number.
TFLieferplanauf_Deckung::TFLieferplanauf_Deckung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLieferplanauf_Deckung"));
    setClassName(QStringLiteral("TFLieferplanauf_Deckung"));
    setCaption(QStringLiteral("Lieferplanaufträge Deckung"));
    resize(1000, 600);
    taListe = fensterbau::transaktion(this, "taListe");
    ibAuftrag = benannt(new mv::db::Query(this), "ibAuftrag");
    ibAuftrag->setTransaction(taListe);
    fensterbau::anbinden({taListe}, {ibAuftrag});
    dsAuftrag = benannt(new mv::db::DataSource(this), "dsAuftrag");
    dsAuftrag->setDataSet(ibAuftrag);
    auto* v = new QVBoxLayout(this);
    ip_Header = fensterbau::kopf(this, QStringLiteral("Lieferplanaufträge Deckung"),
                                 QStringLiteral("Hier sehen Sie die Deckung von Lieferplanaufträgen durch Lageraufträge "
                                                "eines Artikels."),
                                 50, "ip_Header");
    v->addWidget(ip_Header);
    wowDBGrid1 = fensterbau::gitter(this, "wowDBGrid1", dsAuftrag,
                                    {{"AUFTRAGTYP", QStringLiteral("Typ")},
                                     {"AUFTRAGNR", QStringLiteral("Auftrag-Nr. *")},
                                     {"AUFPOS", QStringLiteral("Pos.")},
                                     {"BMENGE", QStringLiteral("bestellt")},
                                     {"LIEFMENGE", QStringLiteral("geliefert")},
                                     {"TERMIN", QStringLiteral("Termin")},
                                     {"RFERTIGUNGSGRAD", QStringLiteral("Fert.-Grad")},
                                     {"RDECKUNG_MIT_LAGER", QStringLiteral("aus Lagerbestand")},
                                     {"RDECKUNG_MIT_LAGERAUFTRAG", QStringLiteral("aus Auftrag")},
                                     {"RDECKUNGSMENGE", QStringLiteral("Gesamtmenge")},
                                     {"STATUS", QStringLiteral("Status")}},
                                    {QStringLiteral("NUMMER")});
    wowDBGrid1->OnTitleClick = [](mv::comp::TwowCustomDBGrid& g, const QString& spalte) {
        if (g.Count() > 0 && spalte == QLatin1String("AUFTRAGNR"))
            _Auftrag_Oeffnen(g.GetAsInteger(QStringLiteral("AUFTRAGNR")));
    };
    // With stretch 1 the grid takes the spare height, while header and footer keep theirs.
    v->addWidget(wowDBGrid1, 1);
    auto* fuss = new QHBoxLayout;
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    fuss->addStretch(1);
    fuss->addWidget(btn_Schliessen);
    v->addLayout(fuss);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFLieferplanauf_Deckung::~TFLieferplanauf_Deckung() = default;

// Loads and colours the rows of one article. It can be called again for another article, because
// the grid is emptied and the query closed before the new load.
void TFLieferplanauf_Deckung::_Anzeigen(const QString& ArtikelNr)
{
    using mv::comp::RGBColor;
    mv::vcl::WaitCursor sanduhr;
    wowDBGrid1->BeginUpdate();
    try {
        // Emptied before the query runs, so that a failed load does not leave the rows of an
        // earlier article on view.
        wowDBGrid1->Clear();
        ibAuftrag->close();
        TransaktionsWaechter ta(datenzugriff::gebunden(taListe), TransaktionsBeginn::Neu);
        ibAuftrag->setSql(lp::Deckung_Sql());
        ibAuftrag->paramByName(QStringLiteral("CARTIKELNR")).setValue(ArtikelNr);
        ibAuftrag->open();
        // Opening has filled the grid. The rows stay in its data link, so the transaction ends
        // before the colouring starts.
        ibAuftrag->close();
        ta.festschreiben();
        auto& link = wowDBGrid1->DataLink();
        // The type cell gets one of two shades: 0, 193, 193 for delivery schedule orders and the
        // brighter 0, 255, 255 for stock orders. Any other type stays uncoloured.
        for (int i = 0; i < link.RecordCount(); ++i) {
            const QString typ = link.GetAsStringByRecNo(i, QStringLiteral("AUFTRAGTYP"));
            if (typ == QLatin1String("Lieferplanauftrag"))
                link.SetCellColorsByRecNo(i, QStringLiteral("AUFTRAGTYP"), RGBColor(0, 193, 193), RGBColor(0, 0, 0), 0);
            else if (typ == QLatin1String("Lagerauftrag"))
                link.SetCellColorsByRecNo(i, QStringLiteral("AUFTRAGTYP"), RGBColor(0, 255, 255), RGBColor(0, 0, 0), 0);
        }
        lieferplanfarben::Status_Faerben(wowDBGrid1);
    } catch (const std::exception& e) {
        // The guard was destroyed on leaving the try block; the query is closed here because the
        // error may have come while it was open.
        ibAuftrag->close();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferplanauf_Deckung._Anzeigen()"),
                                        QStringLiteral("Es ist ein Problem beim Aktualisieren aufgetreten."),
                                        datenzugriff::fehlerText(e), &e);
    }
    // Stands after the catch block so that BeginUpdate is matched on a failed load too.
    wowDBGrid1->EndUpdate();
}

// No kit finishes the query of this window, so it is closed here, then its transaction is ended,
// both before the base class closes the form.
void TFLieferplanauf_Deckung::doClose(mv::vcl::CloseAction& action)
{
    ibAuftrag->close();
    fensterbau::abschliessen(taListe);
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}
