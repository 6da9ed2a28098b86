/*
 * Lists the customer orders of an article with their quantities, proceeds, costs and profit, for
 * reading only. _Laden keeps the article number and runs the query in ta_Kosten; the cost per unit
 * is computed for each row as it is read. From the list the user can go on to the order of the
 * current row, or to the recalculation for the whole article. Nothing is edited, so there is
 * nothing to post or commit before another article is loaded.
 */
#include "articles/reiter/fkostenentwicklung.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using fensterbau::benannt;

TFArtikel_Kostenentwicklung::TFArtikel_Kostenentwicklung(QWidget* owner) : TArtikelReiter(owner)
{
    setObjectName(QStringLiteral("FArtikel_Kostenentwicklung"));
    setClassName(QStringLiteral("TFArtikel_Kostenentwicklung"));
    auto* v = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    btn_Nachkalkulation = fensterbau::knopf(this, QStringLiteral("btn_Nachkalkulation"), QStringLiteral("Nachkalkulation\r\nKundenaufträge\r\naufrufen"));
    // Depends only on the article number and not on the list, so it also works when the article
    // has no orders.
    connect(btn_Nachkalkulation, &QPushButton::clicked, this, [this] {
        if (!m_artikelNr.isEmpty())
            _Nachkalkulation_Oeffnen(m_artikelNr);
    });
    leiste->addWidget(btn_Nachkalkulation);
    leiste->addStretch(1);
    v->addLayout(leiste);
    ta_Kosten = fensterbau::transaktion(this, "ta_Kosten");
    qry_Kostenentwicklung = benannt(new mv::db::Query(this), "qry_Kostenentwicklung");
    qry_Kostenentwicklung->addCalculatedField(QStringLiteral("ISTKOSTEN_PRO_EINHEIT"), mv::db::FieldType::Float);
    // Computed per row and not part of the query result. Both the delivered and the ordered
    // quantity are handed over with the total cost; kostenProEinheit decides how they are used.
    qry_Kostenentwicklung->onCalcFields = [](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ISTKOSTEN_PRO_EINHEIT"))
            .setAsDouble(artikelreiter::kostenProEinheit(d.fieldByName(QStringLiteral("GESAMTKOSTENIST")).asDouble(),
                                                         d.fieldByName(QStringLiteral("LIEFMENGE")).asDouble(),
                                                         d.fieldByName(QStringLiteral("BMENGE")).asDouble()));
    };
    ds_Kostenentwicklung = new mv::db::DataSource(this);
    ds_Kostenentwicklung->setDataSet(qry_Kostenentwicklung);
    // Keeps typing in the grid from putting the query into edit mode.
    ds_Kostenentwicklung->setAutoEdit(false);
    grd_Kostenentwicklung = fensterbau::gitter(this, "grd_Kostenentwicklung", ds_Kostenentwicklung,
                                               {{"SUCHNAME", QStringLiteral("Kunde")},
                                                {"AUFTRAGNR", QStringLiteral("Auftrags-~nummer *")},
                                                {"AUFPOS", QStringLiteral("Auftrags-~position")},
                                                {"BMENGE", QStringLiteral("Bestell-~menge")},
                                                {"LIEFMENGE", QStringLiteral("Liefer-~menge")},
                                                {"LIEFDATUM", QStringLiteral("Liefer-~datum")},
                                                {"ERLOES", QStringLiteral("Erlös")},
                                                {"MATERIALKOSTEN", QStringLiteral("Material-~kosten")},
                                                {"FERTKOSTENIST", QStringLiteral("Fertigungs-~kosten")},
                                                {"GESAMTKOSTENIST", QStringLiteral("Gesamtkosten")},
                                                {"GEWINNIST", QStringLiteral("Gewinn")},
                                                {"ISTKOSTEN_PRO_EINHEIT", QStringLiteral("Kosten pro~Einheit")}});
    grd_Kostenentwicklung->SetDataCache(false);
    // Only the title marked with a star reacts; clicks on other titles are ignored.
    grd_Kostenentwicklung->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("AUFTRAGNR"))
            Auftrag_Oeffnen();
    };
    v->addWidget(grd_Kostenentwicklung, 1);
}

TFArtikel_Kostenentwicklung::~TFArtikel_Kostenentwicklung() = default;

// The host's dataset is ignored, as no field here is bound to the article. An empty number closes
// the query and clears m_artikelNr, which also turns the recalculation button and later reloads
// into no-ops.
void TFArtikel_Kostenentwicklung::_Laden(const QString& artikelNr, QObject*, const QVariantMap&)
{
    if (artikelNr.isEmpty()) {
        qry_Kostenentwicklung->close();
        m_artikelNr.clear();
        return;
    }
    m_artikelNr = artikelNr;
    _AuftraegeKostenErmitteln();
}

void TFArtikel_Kostenentwicklung::_AuftraegeKostenErmitteln()
{
    if (m_artikelNr.isEmpty())
        return;
    // The controls are off while the query is reopened, so the grid does not follow each step;
    // they must be switched on again afterwards or the list would stay unchanged on screen.
    qry_Kostenentwicklung->disableControls();
    abfrageOeffnen(qry_Kostenentwicklung, ta_Kosten, artikelreiter::kostenentwicklungAbfrage(m_artikelNr),
                   QStringLiteral("TFArtikel_Kostenentwicklung._AuftraegeKostenErmitteln()"),
                   QStringLiteral("Aufträge für Kostenentwicklung ermitteln"));
    qry_Kostenentwicklung->enableControls();
}

// Takes the order number from the query's current row, so a closed or empty query has to be ruled
// out first.
void TFArtikel_Kostenentwicklung::Auftrag_Oeffnen()
{
    if (!qry_Kostenentwicklung->active() || qry_Kostenentwicklung->isEmpty())
        return;
    _Auftrag_Oeffnen(qry_Kostenentwicklung->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger());
}

void TFArtikel_Kostenentwicklung::doDestroy()
{
    // The query is closed before the transaction it reads in is ended, and the base class cleans
    // up last.
    qry_Kostenentwicklung->close();
    fensterbau::abschliessen(ta_Kosten);
    TArtikelReiter::doDestroy();
}
