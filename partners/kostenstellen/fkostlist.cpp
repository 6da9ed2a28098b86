/*
 * Shows the cost centres for picking, narrowed by text fields, an active flag and a tree of
 * groups. doShow drops the previous pick and fills the tree, filter() gathers the inputs, and
 * Abfrage_Bilden has the service turn them into a statement with parameters. A change of group or
 * sort order starts the query at once. Taking over the selection copies the marked rows to
 * m_uebernommen and sets m_geschlossen, which switches Markierte_Kostenstellen from the live grid
 * to that copy.
 */
#include "partners/kostenstellen/fkostlist.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
// Depth first, the node's own number before those of its children: group 3 with children 4 and 7
// appends 3, 4, 7. It only appends, so the caller starts with an empty list.
void idsSammeln(const QTreeWidgetItem* k, QStringList& ids)
{
    ids << k->data(0, Qt::UserRole).toString();
    for (int i = 0; i < k->childCount(); ++i)
        idsSammeln(k->child(i), ids);
}
} // namespace

TFKostlist::TFKostlist(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKostlist"), QStringLiteral("Übersicht und Auswahl von Kostenstellen"));
    Auswahl_Einrichten(true, QStringLiteral("ARBGANG"));
    resize(900, 560);
    Schluessel_Setzen(QStringLiteral("KOSTENST"), QStringLiteral("KOSTENSTNR"));
    // the list picks; it neither deletes nor opens the cost-centre form
    Aktion_Anbieten(Action_Loeschen, false);
    ta_Liste->setObjectName(QStringLiteral("ta_View"));
    qry_Liste->setObjectName(QStringLiteral("qry_Kostenstellen"));
    ds_Liste->setObjectName(QStringLiteral("ds_Kostenstellen"));
    ds_Liste->setAutoEdit(false);
    grd_Liste->setObjectName(QStringLiteral("grd_Kostenstellen"));
    grd_Liste->SetDataCache(false);
    Spalte(QStringLiteral("KOSTENSTNR"), QStringLiteral("Kostenstelle"));
    Spalte(QStringLiteral("KOSTBEZ"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("ARBGANGTEXT"), QStringLiteral("Arbeitsgang"));
    Spalte(QStringLiteral("KOSTART"), QStringLiteral("Kostenart"));
    Spalte(QStringLiteral("KOSTENSTELLENGRUPPE"), QStringLiteral("Gruppe"));
    Spalte(QStringLiteral("FREMDKOST"), QStringLiteral("Fremdkostenstelle"));
    // The list statement delivers these fields too; their columns exist but stay hidden.
    for (const char* verborgen : {"ARBGANG", "KSTDSATZ", "KGEMKOST", "VORLAUFTAGE"})
        Spalte(QLatin1String(verborgen), QString())->SetVisible(false);

    ed_Kostenstelle = benannt(new QLineEdit(this), "ed_Kostenstelle");
    ed_Kostenstelle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ed_Kostenstelle));
    ed_Bezeichnung = benannt(new QLineEdit(this), "ed_Bezeichnung");
    ed_Arbeitsgang = benannt(new QLineEdit(this), "ed_Arbeitsgang");
    Filterfeld(QStringLiteral("Kostenstelle"), ed_Kostenstelle);
    Filterfeld(QStringLiteral("Bezeichnung%"), ed_Bezeichnung);
    Filterfeld(QStringLiteral("Arbeitsgang%"), ed_Arbeitsgang);
    // "Filter zurücksetzen" leaves it as it is
    cb_NurAktive = benannt(new QCheckBox(QStringLiteral("Nur Aktive"), pnl_Filter), "cb_NurAktive");
    // Same default as ListenFilter::nurAktive, so the first list shows active cost centres only.
    cb_NurAktive->setChecked(true);
    Filterleiste()->addWidget(cb_NurAktive);
    Zuruecksetzen_Anbieten("btn_Zuruecksetzen");
    QBoxLayout* sortZeile = Filterzeile_Neu();
    sortZeile->addWidget(new QLabel(QStringLiteral("Sortierung:"), pnl_Filter));
    // The order of the captions must match the sortierung values in listenAbfrage: 0 number, 1
    // description, 2 operation.
    rg_Sortierung = fensterbau::sortierung(pnl_Filter, sortZeile, {"Kostenstelle", "Bezeichnung", "Arbeitsgang"}, 0);
    sortZeile->addStretch();

    auto* gruppen = benannt(new QWidget(this), "pnl_Gruppen");
    auto* links = new QVBoxLayout(gruppen);
    links->setContentsMargins(0, 0, 0, 0);
    links->addWidget(new QLabel(QStringLiteral("Kostenstellengruppen"), gruppen));
    tv_Gruppen = benannt(new QTreeWidget(gruppen), "tv_Gruppen");
    tv_Gruppen->setHeaderHidden(true);
    links->addWidget(tv_Gruppen, 1);
    btn_AuswahlAufheben = fensterbau::knopf(gruppen, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
    links->addWidget(btn_AuswahlAufheben);
    Seitenbereich_Setzen(gruppen);

    // Clearing the current item fires currentItemChanged, so the list is read again without the
    // group condition; if no group was chosen, nothing happens.
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { tv_Gruppen->setCurrentItem(nullptr); });
    connect(tv_Gruppen, &QTreeWidget::currentItemChanged, this, [this] {
        // The current item may change while the tree is being filled; until gruppenLaden has
        // finished, such a change must not start a query.
        if (m_gruppenGeladen)
            _SQLStarten();
    });
    // idClicked comes from clicks, not from setChecked, so Filter_Geleert can reset the sort order
    // without starting a query here.
    connect(rg_Sortierung, &QButtonGroup::idClicked, this, [this] { _SQLStarten(); });
}

TFKostlist::~TFKostlist() = default;

// Fills the tree once per window. Without _dataGlobal it returns with the flag still false, so the
// next show tries again; a failed read is reported and counts as loaded.
void TFKostlist::gruppenLaden()
{
    if (m_gruppenGeladen || !_dataGlobal)
        return;
    try {
        auto q = datenzugriff::abfrage(
            datenzugriff::gebunden(ta_View),
            QStringLiteral("select g.NUMMER, g.OBERNUMMER, g.BEZEICHNUNG from KOSTENSTGRUPPE g order by g.BEZEICHNUNG"));
        ta_View->ensureActive();
        q->open();
        QHash<int, QTreeWidgetItem*> knoten;
        QList<QPair<int, QTreeWidgetItem*>> kinder;
        // The rows come sorted by name, so a subgroup can arrive before its parent. This pass only
        // creates the nodes and indexes them by number; they are linked afterwards.
        for (; !q->eof(); q->next()) {
            auto* k = new QTreeWidgetItem(QStringList{q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()});
            const int nr = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
            k->setData(0, Qt::UserRole, nr);
            knoten.insert(nr, k);
            kinder.append({q->fieldByName(QStringLiteral("OBERNUMMER")).asInteger(), k});
        }
        q->close();
        for (const auto& [ober, k] : kinder) {
            // A group whose OBERNUMMER matches no group read, or names the group itself, goes to
            // the top level. Siblings are added in reading order and so stay sorted by name.
            if (QTreeWidgetItem* eltern = knoten.value(ober); eltern && eltern != k)
                eltern->addChild(k);
            else
                tv_Gruppen->addTopLevelItem(k);
        }
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostlist.FormShow()"),
                                    QStringLiteral("Problem beim Öffnen der Lookup-Tabelle KostenStrGruppe"),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Cleared before the flag is set, otherwise this would already start a query through the
    // handler of currentItemChanged.
    tv_Gruppen->setCurrentItem(nullptr);
    m_gruppenGeladen = true;
}

kostenstellen::ListenFilter TFKostlist::filter() const
{
    kostenstellen::ListenFilter f;
    f.nummer = ed_Kostenstelle->text();
    f.bezeichnung = ed_Bezeichnung->text();
    f.arbeitsgang = ed_Arbeitsgang->text();
    f.nurAktive = cb_NurAktive->isChecked();
    // No current group leaves gruppenIds empty, which means no group condition at all.
    if (const QTreeWidgetItem* k = tv_Gruppen->currentItem()) {
        QStringList ids;
        idsSammeln(k, ids);
        f.gruppenIds = ids.join(QLatin1Char(','));
    }
    // checkedId() is -1 while no button is checked; that becomes 0, the order by number.
    f.sortierung = qMax(0, rg_Sortierung->checkedId());
    return f;
}

bool TFKostlist::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    const kostenstellen::ListenAbfrage a = kostenstellen::listenAbfrage(filter());
    Sql = a.sql;
    Werte = a.parameter;
    return true;
}

void TFKostlist::Geladen()
{
    // An empty result has nothing to take over, so the button is enabled only with an open query
    // that has rows.
    btn_Uebernehmen->setEnabled(qry_Kostenstellen->active() && !qry_Kostenstellen->isEmpty());
}

void TFKostlist::Filter_Geleert()
{
    if (auto* b = rg_Sortierung->button(0))
        b->setChecked(true);
    // Without the blocker, clearing the group would start a query from the handler in the middle
    // of the reset.
    const QSignalBlocker still(tv_Gruppen);
    tv_Gruppen->setCurrentItem(nullptr);
}

// The copy holds the rows as they were marked at this moment; later changes in the grid no longer
// affect what callers read.
void TFKostlist::Auswahl_Uebergeben()
{
    m_uebernommen.clear();
    for (const TZeile& z : Markierte_Zeilen())
        m_uebernommen << z;
    m_geschlossen = true;
}

void TFKostlist::Auswahl_Abbrechen()
{
    // An empty copy together with the flag makes Markierte_Kostenstellen return nothing, even if
    // rows are still ticked in the grid.
    m_uebernommen.clear();
    m_geschlossen = true;
    TFListenfenster::Auswahl_Abbrechen();
}

void TFKostlist::Nur_Eine_Uebernehmen()
{
    Auswahl_Einrichten(false, QStringLiteral("ARBGANG"));
}

QVariantList TFKostlist::Markierte_Kostenstellen() const
{
    if (m_geschlossen)
        return m_uebernommen;
    QVariantList l;
    for (const TZeile& z : Markierte_Zeilen())
        l << z;
    return l;
}

void TFKostlist::doShow()
{
    // The same window can be shown again: the flag must fall first, or callers would keep getting
    // the rows of the previous pick.
    m_geschlossen = false;
    m_uebernommen.clear();
    gruppenLaden();
    TFListenfenster::doShow();
}
