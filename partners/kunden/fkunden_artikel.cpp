/*
 * Shows one customer's articles in a grid that switches between a short and a detailed query. Both
 * queries share one transaction and one data source. The check box alone decides which query the
 * data source gets and whether the detail columns are visible. _Laden is the way in: it remembers
 * the customer number, closes both queries, ends the old transaction and opens the chosen query in
 * a new one. Toggling the box runs the same path again with the remembered number. The two opening
 * actions use what _Laden left behind, one the current row, the other only the number.
 */
#include "partners/kunden/fkunden_artikel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/artikeluebersicht.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

const QList<QPair<const char*, QString>> kKurzSpalten = {
    {"ARTIKELNR", QStringLiteral("Artikelnummer *")},
    {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung")},
    {"TYP", QStringLiteral("Artikel-~typ")},
    {"RABATTFAEHIG", QStringLiteral("Rabatt-~fähig")},
    {"ARTIKELKUNDENNR", QStringLiteral("Artikel-~kunden-~nummer")},
    {"MENGENEINHEIT", QStringLiteral("Mengen-~einheit")}};

// Fields that only qry_Detail delivers. spaltenSetzen hides exactly these columns in the short
// view, so a field added to the detail select alone belongs here and not in kKurzSpalten.
const QList<QPair<const char*, QString>> kDetailSpalten = {
    {"WARENGRUPPE", QStringLiteral("Warengruppe")},
    {"ABMENGE", QStringLiteral("Ab Menge")},
    {"WERTART", QStringLiteral("Wert-~art")},
    {"WERT", QStringLiteral("Wert")},
    {"GUELTIGVON", QStringLiteral("Gültig~von")},
    {"GUELTIGBIS", QStringLiteral("Gültig~bis")},
    {"PREISARTIKELNR", QStringLiteral("Preisartikelnummer")},
    {"PREISARTIKELBEZ", QStringLiteral("Preisartikelbezeichnung")},
    {"PREISARTIKELKUNDENNR", QStringLiteral("Preisartikel-~kunden-~nummer")},
    {"SUCHNAME", QStringLiteral("Kundenname")}};

} // namespace

TFKunden_Artikel::TFKunden_Artikel(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKunden_Artikel"));
    setClassName(QStringLiteral("TFKunden_Artikel"));
    ta_Lokal = fensterbau::transaktion(this, "ta_Lokal");
    qry_Kurz = benannt(new mv::db::Query(this), "qry_Kurz");
    qry_Kurz->setSql(QStringLiteral(
        "select A.ARTIKELNR, A.ARTIKELBEZ, A.TYP, A.RABATTFAEHIG, A.KUNDENNR as ARTIKELKUNDENNR, me.MENG_EINH as "
        "MENGENEINHEIT from ARTIKEL A left outer join MENGEINH me on (me.NUMMER = a.MEHNR) where (A.KUNDENNR is not "
        "null) and (A.KUNDENNR = :cKundenNr)"));
    qry_Detail = benannt(new mv::db::Query(this), "qry_Detail");
    // A price row counts if today lies between its two dates or if one date is missing and the
    // other fits: valid from 1 March with no end counts from 1 March on. With both dates null none
    // of the three branches is true. The last condition admits the customer's own articles
    // whatever their prices, so one with three PREISE rows appears three times and one without any
    // appears once with empty price fields.
    qry_Detail->setSql(QStringLiteral(
        "select A.ARTIKELNR, A.ARTIKELBEZ, A.TYP, A.RABATTFAEHIG, A.KUNDENNR as ARTIKELKUNDENNR, M.MENG_EINH as "
        "MENGENEINHEIT, G.GRUPPENNAME as WARENGRUPPE, P.ABMENGE, P.WERTART, P.WERT, P.GUELTIGVON, P.GUELTIGBIS, "
        "P.ZUSATZARTIKELNR as PREISARTIKELNR, B.ARTIKELBEZ as PREISARTIKELBEZ, P.KUNDENNR as PREISARTIKELKUNDENNR, "
        "K.SUCHNAME from ARTIKEL A left outer join MENGEINH M on (A.MEHNR = M.NUMMER) left outer join ARTIKELGRUPPEN "
        "G on (A.GRUPPENNR = G.NUMMER) left outer join PREISE P on (A.ARTIKELNR = P.ARTIKELNR) left outer join "
        "ARTIKEL B on (B.ARTIKELNR = P.ZUSATZARTIKELNR) left outer join KUNDEN K on (K.KUNDENNR = P.KUNDENNR) where "
        "(A.ARTIKELNR <> '') and (((P.KUNDENNR = :cKundenNr) and (((P.GUELTIGVON <= 'Today') and (P.GUELTIGBIS >= "
        "'Today')) or ((P.GUELTIGVON <= 'Today') and (P.GUELTIGBIS is null)) or ((P.GUELTIGVON is null) and "
        "(P.GUELTIGBIS >= 'Today')))) or (A.KUNDENNR = :cKundenNr))"));
    ds_Artikel = new mv::db::DataSource(this);
    ds_Artikel->setDataSet(qry_Kurz);
    ds_Artikel->setAutoEdit(false);

    auto* v = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    chk_Kurzuebersicht = benannt(new QCheckBox(QStringLiteral("Kurzübersicht"), this), "chk_Kurzuebersicht");
    chk_Kurzuebersicht->setChecked(true);
    btn_Detailliert = fensterbau::knopf(this, QStringLiteral("btn_Detailliert"), QStringLiteral("Artikel detailliert anzeigen"));
    oben->addWidget(chk_Kurzuebersicht);
    oben->addStretch(1);
    oben->addWidget(btn_Detailliert);
    v->addLayout(oben);
    // The grid gets the columns of both views at once, so a change of view only touches their
    // visibility.
    grd_Artikel = fensterbau::gitter(this, "grd_Artikel", ds_Artikel, kKurzSpalten + kDetailSpalten);
    if (auto* c = grd_Artikel->Columns().ColumnByName(QStringLiteral("ARTIKELBEZ")))
        c->ShowRTFAsPlain = true;
    if (auto* c = grd_Artikel->Columns().ColumnByName(QStringLiteral("PREISARTIKELBEZ")))
        c->ShowRTFAsPlain = true;
    // Only the title of ARTIKELNR reacts. It opens the article of the current row, as a title
    // belongs to no row.
    grd_Artikel->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("ARTIKELNR"))
            mv::vcl::guarded([this] { Artikel_Oeffnen(); });
    };
    v->addWidget(grd_Artikel, 1);
    // The box was checked before its signal is connected below, so the detail columns have to be
    // hidden by a direct call here.
    spaltenSetzen();
    connect(chk_Kurzuebersicht, &QCheckBox::toggled, this, [this] {
        mv::vcl::guarded([this] {
            spaltenSetzen();
            _Laden(m_kundenNr);
        });
    });
    connect(btn_Detailliert, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Artikel_Detailliert(); }); });
}

TFKunden_Artikel::~TFKunden_Artikel() = default;

mv::db::Query* TFKunden_Artikel::aktuelleAbfrage() const
{
    return chk_Kurzuebersicht->isChecked() ? qry_Kurz : qry_Detail;
}

// Works from the check box and touches only the detail columns; the short columns are visible in
// both views.
void TFKunden_Artikel::spaltenSetzen()
{
    const bool kurz = chk_Kurzuebersicht->isChecked();
    for (const auto& s : kDetailSpalten)
        if (mv::comp::TwowDBGridColumn* c = grd_Artikel->Columns().ColumnByName(QLatin1String(s.first)))
            c->SetVisible(!kurz);
}

void TFKunden_Artikel::_Laden(const QString& KundenNr)
{
    // Stored before the first exit, because the check box handler and Artikel_Detailliert use the
    // number even when nothing could be loaded.
    m_kundenNr = KundenNr.trimmed();
    if (!_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr;
    // Both queries are closed, not just the chosen one: they share ta_Lokal, which is committed
    // below, and the hidden list would otherwise keep the previous customer's rows.
    qry_Kurz->close();
    qry_Detail->close();
    mv::db::Query* q = aktuelleAbfrage();
    ds_Artikel->setDataSet(q);
    try {
        transaktionFestschreiben(ta_Lokal);
        // no customer (the search found nothing): both lists stay closed
        if (m_kundenNr.isEmpty())
            return;
        datenzugriff::gebunden(ta_Lokal);
        q->setDatabase(ta_Lokal->defaultDatabase());
        q->setTransaction(ta_Lokal);
        ta_Lokal->start();
        fensterbau::parameterSetzen(q, {{QStringLiteral("cKundenNr"), m_kundenNr}});
        q->open();
    } catch (const std::exception& e) {
        // After an error the list stays closed and the transaction is rolled back. The number is
        // kept, so toggling the box tries the load again.
        q->close();
        transaktionZuruecknehmen(ta_Lokal);
        _Fehlermeldung(QStringLiteral("_GetArtikel"),
                                    QStringLiteral("Fehler beim Ermitteln der Artikel.\r\n") + datenzugriff::fehlerText(e),
                                    QString(), &e);
    }
}

void TFKunden_Artikel::Artikel_Oeffnen()
{
    mv::db::Query* q = aktuelleAbfrage();
    // The query is closed when there is no customer or the load failed, and its fields may be read
    // only with a current row.
    if (!q->active() || q->isEmpty())
        return;
    _Artikel_Oeffnen(q->fieldByName(QStringLiteral("ARTIKELNR")).asString(), 0, 0);
}

void TFKunden_Artikel::Artikel_Detailliert()
{
    // Needs the customer number but no row, so the overview also opens for a customer whose list
    // here is empty.
    if (m_kundenNr.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Die Kundendaten liegen außerhalb des festgelegten Filterbereich. Um die "
                                           "Artikeldaten zu öffnen, ändern Sie die Filterkriterien."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!Formularregister().vorhanden(QStringLiteral("TFArtikelUebersicht"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFArtikelUebersicht"));
        return;
    }
    Schnittstelle<IArtikeluebersicht>().Artikel_Des_Kunden_Zeigen(m_kundenNr);
}

void TFKunden_Artikel::doDestroy()
{
    // The queries close before their transaction is finished, and the base class comes last, while
    // the members are still there to be used.
    qry_Kurz->close();
    qry_Detail->close();
    fensterbau::abschliessen(ta_Lokal);
    TFQuorForm_MV::doDestroy();
}
