/*
 * Shows the articles whose bill of materials contains the current article and opens a parent
 * article or exports the list from there. _Laden remembers the article number and
 * _ArtikelErmitteln runs the query from artikelreiter::teileverwendungAbfrage in ta_View.
 * Neu_Laden goes through the same method, so m_artikelNr is the state that ties loading and
 * refreshing together. The title click and the export work on what qry_Teileverwendung holds at
 * that moment.
 */
#include "articles/reiter/fteileverwendung.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using fensterbau::benannt;

TFArtikel_Teileverwendung::TFArtikel_Teileverwendung(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_Teileverwendung"));
    setClassName(QStringLiteral("TFArtikel_Teileverwendung"));
    auto* v = new QVBoxLayout(this);
    lbl_Hinweis = benannt(
        new QLabel(QStringLiteral("Dieser Artikel ist als Stücklistenteil in folgenden Artikeln enthalten:"), this),
        "lbl_Hinweis");
    v->addWidget(lbl_Hinweis);
    ta_View = fensterbau::transaktion(this, "ta_View");
    qry_Teileverwendung = benannt(new mv::db::Query(this), "qry_Teileverwendung");
    ds_Teileverwendung = new mv::db::DataSource(this);
    ds_Teileverwendung->setDataSet(qry_Teileverwendung);
    ds_Teileverwendung->setAutoEdit(false);
    grd_Teileverwendung = fensterbau::gitter(this, "grd_Teileverwendung", ds_Teileverwendung,
                                             {{"POS", QStringLiteral("Position")},
                                              {"UTEILMENGE", QStringLiteral("Menge")},
                                              {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
                                              {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")}});
    grd_Teileverwendung->SetDataCache(false);
    // The description can hold RTF, whose control codes would otherwise be readable in the cell.
    // The column is found by its field name, so a renamed field skips this setting without any
    // message.
    if (auto* c = grd_Teileverwendung->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ")))
        c->ShowRTFAsPlain = true;
    grd_Teileverwendung->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("ARTIKELNR"))
            Artikel_Oeffnen();
    };
    auto* csv = new QAction(QStringLiteral("CSV-Export"), grd_Teileverwendung);
    csv->setObjectName(QStringLiteral("mi_CSVExport"));
    connect(csv, &QAction::triggered, this, [this] { CSV_Export(); });
    grd_Teileverwendung->addAction(csv);
    // Qt builds the context menu from the widget's actions only under this policy; without it the
    // CSV action would not appear on a right click.
    grd_Teileverwendung->setContextMenuPolicy(Qt::ActionsContextMenu);
    v->addWidget(grd_Teileverwendung, 1);
}

TFArtikel_Teileverwendung::~TFArtikel_Teileverwendung() = default;

void TFArtikel_Teileverwendung::_Laden(const QString& artikelNr, QObject*, const QVariantMap&)
{
    // The number is cleared along with the list, so a later Neu_Laden finds no article and does
    // not reopen the query.
    if (artikelNr.isEmpty()) {
        qry_Teileverwendung->close();
        m_artikelNr.clear();
        return;
    }
    m_artikelNr = artikelNr;
    _ArtikelErmitteln();
}

void TFArtikel_Teileverwendung::_ArtikelErmitteln()
{
    if (m_artikelNr.isEmpty())
        return;
    // Keeps the grid from following the dataset while it is closed and reopened; the
    // enableControls below must balance this call.
    qry_Teileverwendung->disableControls();
    abfrageOeffnen(qry_Teileverwendung, ta_View, artikelreiter::teileverwendungAbfrage(m_artikelNr),
                   QStringLiteral("TFArtikel_Teileverwendung._ArtikelErmitteln()"),
                   QStringLiteral("Artikel für Teileverwendung ermitteln"));
    qry_Teileverwendung->enableControls();
}

void TFArtikel_Teileverwendung::Artikel_Oeffnen()
{
    // The title can be clicked while no row exists, and then there is no ARTIKELNR to read.
    if (!qry_Teileverwendung->active() || qry_Teileverwendung->isEmpty())
        return;
    _Artikel_Oeffnen(qry_Teileverwendung->fieldByName(QStringLiteral("ARTIKELNR")).asString(), 20, 20);
}

void TFArtikel_Teileverwendung::CSV_Export()
{
    // The exporter is a replaceable service, so its presence is checked before the call. For
    // article 4711 the list is handed over under the name "Teileverwendung_4711".
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(qry_Teileverwendung, QStringLiteral("Teileverwendung_") + m_artikelNr);
}

void TFArtikel_Teileverwendung::doDestroy()
{
    // The query lets go of its rows before the transaction it reads in is finished; the base class
    // comes last.
    qry_Teileverwendung->close();
    fensterbau::abschliessen(ta_View);
    TArtikelReiter::doDestroy();
}
