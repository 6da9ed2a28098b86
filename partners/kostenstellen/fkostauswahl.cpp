/*
 * Shows the cost-centre groups and their cost centres as a tree and turns the selected nodes into
 * a sorted list of numbers for printing. The first show fills the tree through Baum_Laden();
 * Drucken() asks Gewaehlte_Kostenstellen() for the numbers and hands them to the list service with
 * two report names. Each node stores either its cost-centre number or -1 for a group under the
 * role kKostenstelle, and this value, not the node's depth or text, tells the two kinds apart.
 */
#include "partners/kostenstellen/fkostauswahl.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
// role of a node's cost-centre number (-1 on group nodes)
constexpr int kKostenstelle = Qt::UserRole + 1;

// Walks the node and its whole subtree. Groups add nothing of their own, and the set absorbs
// duplicates, for example when a group and a cost centre inside it are both selected.
void sammeln(const QTreeWidgetItem* k, QSet<int>& nummern)
{
    const int nr = k->data(0, kKostenstelle).toInt();
    if (nr >= 0)
        nummern.insert(nr);
    for (int i = 0; i < k->childCount(); ++i)
        sammeln(k->child(i), nummern);
}

// Adds the node and its subtree to the selection without clearing what was selected before, so
// several branches can be picked one after the other.
void selektieren(QTreeWidgetItem* k)
{
    k->setSelected(true);
    for (int i = 0; i < k->childCount(); ++i)
        selektieren(k->child(i));
}
} // namespace

TFKostAuswahl::TFKostAuswahl(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostAuswahl"));
    setClassName(QStringLiteral("TFKostAuswahl"));
    setCaption(QStringLiteral("Kostenstellen-Auswahl drucken"));
    resize(520, 600);
    ta_View = fensterbau::transaktion(this, "ta_View");
    auto* v = new QVBoxLayout(this);
    tv_Kostenstellen = benannt(new QTreeWidget(this), "tv_Kostenstellen");
    tv_Kostenstellen->setHeaderHidden(true);
    tv_Kostenstellen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy Qt builds the context menu from the actions added to the tree, so there is
    // no menu code of its own.
    tv_Kostenstellen->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto aktion = [this](const char* name, const QString& text, auto ausfuehren) {
        auto* a = new QAction(text, tv_Kostenstellen);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, ausfuehren);
        tv_Kostenstellen->addAction(a);
    };
    aktion("mi_AlleAufklappen", QStringLiteral("Alle aufklappen"), [this] { tv_Kostenstellen->expandAll(); });
    aktion("mi_AlleZuklappen", QStringLiteral("Alle zusammenklappen"), [this] { tv_Kostenstellen->collapseAll(); });
    aktion("mi_ZweigSelektieren", QStringLiteral("Zweig selektieren"), [this] { Zweig_Selektieren(); });
    aktion("mi_SelektionAufheben", QStringLiteral("Selektion aufheben"), [this] { tv_Kostenstellen->clearSelection(); });
    v->addWidget(tv_Kostenstellen, 1);
    auto* z = new QHBoxLayout;
    z->addStretch();
    btn_Drucken = fensterbau::knopf(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    btn_Drucken->setToolTip(QStringLiteral("Ausgewählte Kostenstellen drucken"));
    btn_Schliessen = fensterbau::knopf(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    z->addWidget(btn_Drucken);
    z->addWidget(btn_Schliessen);
    v->addLayout(z);
    setCancelButton(btn_Schliessen);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { Drucken(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFKostAuswahl::~TFKostAuswahl() = default;

// Works in two passes over the groups: first a node is made for each, then the nodes are hung
// together. A parent may have a higher number than its child and would not exist yet in a single
// pass. Cost centres follow once the groups stand.
void TFKostAuswahl::Baum_Laden()
{
    tv_Kostenstellen->clear();
    if (!_dataGlobal)
        return;
    try {
        datenzugriff::gebunden(ta_View);
        ta_View->ensureActive();
        auto g = datenzugriff::abfrage(
            ta_View, QStringLiteral("select g.NUMMER, g.OBERNUMMER, g.BEZEICHNUNG from KOSTENSTGRUPPE g order by g.NUMMER"));
        g->open();
        QHash<int, QTreeWidgetItem*> gruppen;
        // Pairs each group node with the number of its parent group, to be resolved after the
        // reading.
        QList<QPair<int, QTreeWidgetItem*>> kinder;
        for (; !g->eof(); g->next()) {
            auto* k = new QTreeWidgetItem(QStringList{g->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()});
            k->setData(0, kKostenstelle, -1);
            gruppen.insert(g->fieldByName(QStringLiteral("NUMMER")).asInteger(), k);
            kinder.append({g->fieldByName(QStringLiteral("OBERNUMMER")).asInteger(), k});
        }
        g->close();
        // A group whose parent is unknown, or that names itself as parent, goes to the top level.
        // So group 5 with OBERNUMMER 2 hangs under group 2 if that exists, and with OBERNUMMER 5
        // it becomes a root.
        for (const auto& [ober, k] : kinder) {
            if (QTreeWidgetItem* eltern = gruppen.value(ober); eltern && eltern != k)
                eltern->addChild(k);
            else
                tv_Kostenstellen->addTopLevelItem(k);
        }
        auto q = datenzugriff::abfrage(
            ta_View, QStringLiteral("select k.KOSTENSTNR, k.KOSTBEZ, k.KOSTENSTGRUPPE from KOSTENST k order by "
                                    "k.KOSTENSTGRUPPE, k.KOSTENSTNR"));
        q->open();
        for (; !q->eof(); q->next()) {
            // cost centres without a known group are not shown
            QTreeWidgetItem* gruppe = gruppen.value(q->fieldByName(QStringLiteral("KOSTENSTGRUPPE")).asInteger());
            if (!gruppe)
                continue;
            const int nr = q->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger();
            // The number stands in the text for the user alone, as in "12 Drehen"; the code reads
            // it back from kKostenstelle.
            auto* k = new QTreeWidgetItem(
                QStringList{QString::number(nr) + QLatin1Char(' ') + q->fieldByName(QStringLiteral("KOSTBEZ")).asString()});
            k->setData(0, kKostenstelle, nr);
            gruppe->addChild(k);
        }
        q->close();
        transaktionFestschreiben(ta_View);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFKostAuswahl.FormShow()"), QStringLiteral("Problem beim Öffnen "),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Runs after an error as well and then expands whatever part of the tree was built.
    tv_Kostenstellen->expandAll();
}

// Without a selection all top-level branches are collected. A selection made up of groups without
// cost centres gives an empty list, not the whole tree.
QStringList TFKostAuswahl::Gewaehlte_Kostenstellen() const
{
    QSet<int> nummern;
    const QList<QTreeWidgetItem*> gewaehlt = tv_Kostenstellen->selectedItems();
    if (gewaehlt.isEmpty()) {
        for (int i = 0; i < tv_Kostenstellen->topLevelItemCount(); ++i)
            sammeln(tv_Kostenstellen->topLevelItem(i), nummern);
    } else {
        for (const QTreeWidgetItem* k : gewaehlt)
            sammeln(k, nummern);
    }
    // Sorted as numbers before they become text: 9 comes before 10, whereas sorted as text "10"
    // would come before "9".
    QList<int> liste(nummern.begin(), nummern.end());
    std::sort(liste.begin(), liste.end());
    QStringList text;
    for (int n : liste)
        text << QString::number(n);
    return text;
}

void TFKostAuswahl::Zweig_Selektieren()
{
    // Starts from the current item, the one with the focus, which need not be selected itself.
    if (QTreeWidgetItem* k = tv_Kostenstellen->currentItem())
        selektieren(k);
}

void TFKostAuswahl::Drucken()
{
    const QStringList nummern = Gewaehlte_Kostenstellen();
    // An empty list ends without a message. The check of the list service must come before the
    // call below.
    if (nummern.isEmpty() || !_Listendienst_Da(Listendienste().Drucken))
        return;
    Listendienste().Drucken(this, {QStringLiteral("KostenstellenListe;1"), QStringLiteral("Kostenstellengruppen;2")},
                            nummern);
}

void TFKostAuswahl::doShow()
{
    TFQuorForm_MV::doShow();
    // The tree is filled only while it is empty, so showing the window again keeps the expanded
    // branches and the selection. Newer data needs a call of Baum_Laden().
    if (tv_Kostenstellen->topLevelItemCount() == 0)
        Baum_Laden();
}

void TFKostAuswahl::doClose(mv::vcl::CloseAction& action)
{
    // The reading transaction is ended before the base class goes on with closing.
    fensterbau::abschliessen(ta_View);
    TFQuorForm_MV::doClose(action);
}
