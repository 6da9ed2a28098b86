/*
 * Lets the user pick one group from a hierarchy shown as a tree and keeps its number and name for
 * the caller. FormCreate reads the tree once through Laden; doShow then only moves the highlight
 * to m_nummer, so the caller has to set that number before showing the dialog. Buttons, double
 * click and keys lead to Uebernehmen or Abbrechen, which fill or empty m_nummer and m_name and set
 * the modal result. The subclasses at the end only supply the kind of group and the texts.
 */
#include "admin/basisdaten/fgruppenauswahl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/basisdaten/gruppenbaum.h"
#include "admin/basisdaten/gruppenpflege.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "platform/db/fehlertext.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

TFGruppenauswahl::TFGruppenauswahl(TGruppenart Art, const QString& Klasse, const QString& Titel,
                                   const QString& Spalte, const QString& Info, QWidget* owner)
    : TFQuorForm_MV(owner), m_art(Art)
{
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    setKeyPreview(true);
    resize(420, 520);
    ta_Auswahl = fensterbau::transaktion(this, "ta_Auswahl");

    auto* v = new QVBoxLayout(this);
    ip_Info = fensterbau::kopf(this, Titel, Info, 40, "ip_Info");
    v->addWidget(ip_Info);
    grdGruppen = benannt(new QTreeWidget(this), "grdGruppen");
    grdGruppen->setColumnCount(1);
    grdGruppen->setHeaderLabels({Spalte});
    grdGruppen->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGruppen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grdGruppen, 1);
    auto* k = new QHBoxLayout;
    btnUebernehmen = mv::vcl::button(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    btnUebernehmen->setToolTip(QStringLiteral("Auswahl übernehmen"));
    btnAbbrechen = mv::vcl::button(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    btnAbbrechen->setToolTip(QStringLiteral("Fenster schließen"));
    k->addStretch(1);
    k->addWidget(btnUebernehmen);
    k->addWidget(btnAbbrechen);
    v->addLayout(k);
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(grdGruppen, &QTreeWidget::currentItemChanged, this, [this] { markierungGeaendert(); });
    connect(grdGruppen, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnUebernehmen->isEnabled())
            Uebernehmen();
    });
    // For article groups doShow looks up m_nummer even when it is 0 or negative; the other kinds
    // treat such a number as no choice.
    m_immerSuchen = Art == TGruppenart::Artikelgruppen;
}

void TFGruppenauswahl::FormCreate()
{
    Laden();
}

bool TFGruppenauswahl::Laden()
{
    grdGruppen->clear();
    if (!_dataGlobal)
        return false;
    fensterbau::anbinden({ta_Auswahl}, {});
    try {
        TransaktionsWaechter ta(ta_Auswahl, TransaktionsBeginn::Neu);
        // zeilen is held complete in memory, so the transaction can be committed before the tree
        // is built from it.
        std::vector<TGruppe> zeilen =
            TGruppenpflege(m_art, ta_Auswahl->defaultDatabase(), ta_Auswahl).zeilen();
        ta.festschreiben();
        // Rows numbered 0 or below do not become nodes and so cannot be picked; 0 is also the
        // value Abbrechen leaves behind.
        std::erase_if(zeilen, [](const TGruppe& g) { return g.Nummer <= 0; });
        TGruppenbaum(std::move(zeilen)).fuellen(grdGruppen);
    } catch (const std::exception& e) {
        _Fehlermeldung(className() + QStringLiteral(".FormCreate()"),
                                    QStringLiteral("Problem beim Ermitteln der Gruppen."),
                                    mv::db::fehlerText(e), &e);
        return false;
    }
    grdGruppen->collapseAll();
    markierungGeaendert();
    return true;
}

void TFGruppenauswahl::doShow()
{
    TFQuorForm_MV::doShow();
    grdGruppen->collapseAll();
    QTreeWidgetItem* k = (m_nummer > 0 || m_immerSuchen) ? TGruppenbaum::finden(grdGruppen, m_nummer) : nullptr;
    if (k) {
        for (QTreeWidgetItem* p = k->parent(); p; p = p->parent())
            p->setExpanded(true);
        grdGruppen->setCurrentItem(k);
        grdGruppen->scrollToItem(k);
    } else {
        // Without a match, neither a current nor a selected node may be left over from an earlier
        // showing, so that Markiert returns null.
        grdGruppen->setCurrentItem(nullptr);
        grdGruppen->clearSelection();
    }
    // Called directly because currentItemChanged stays silent when the current node is the same as
    // before, and SetFlag does not refresh the button itself.
    markierungGeaendert();
}

void TFGruppenauswahl::doDestroy()
{
    fensterbau::abschliessen(ta_Auswahl);
    TFQuorForm_MV::doDestroy();
}

QTreeWidgetItem* TFGruppenauswahl::Markiert() const
{
    QTreeWidgetItem* k = grdGruppen->currentItem();
    // Qt lets the current item be unselected, for instance after Ctrl+click; such a node does not
    // count as highlighted.
    return k && k->isSelected() ? k : nullptr;
}

void TFGruppenauswahl::markierungGeaendert()
{
    QTreeWidgetItem* k = Markiert();
    // With m_nurBlaetter set, a node with two subgroups disables the button and one with none
    // enables it; otherwise a highlighted node is enough.
    btnUebernehmen->setEnabled(k && (!m_nurBlaetter || k->childCount() == 0));
}

void TFGruppenauswahl::Uebernehmen()
{
    QTreeWidgetItem* k = Markiert();
    // Enter arrives here from keyDown without a check of its own, so the button's state is what
    // keeps a group with subgroups from being taken.
    if (!k || !btnUebernehmen->isEnabled())
        return;
    m_nummer = TGruppenbaum::nummerVon(k);
    m_name = k->text(0);
    setModalResult(mv::vcl::mrOk);
}

void TFGruppenauswahl::Abbrechen()
{
    // The number the caller handed in is dropped as well, so after mrAbort GruppenNr is 0 and not
    // the old choice.
    m_nummer = 0;
    m_name.clear();
    setModalResult(mv::vcl::mrAbort);
}

void TFGruppenauswahl::keyDown(mv::vcl::KeyEventArgs& args)
{
    switch (args.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter counts as handled even when Uebernehmen refuses the node, so the base class does
        // not see it; in the article picker Enter goes on to the base class.
        if (m_art != TGruppenart::Artikelgruppen) {
            Uebernehmen();
            args.handled = true;
            return;
        }
        break;
    case Qt::Key_Escape:
        Abbrechen();
        args.handled = true;
        return;
    default: break;
    }
    TFQuorForm_MV::keyDown(args);
}

TFArtikelgruppenAuswahl::TFArtikelgruppenAuswahl(QWidget* owner)
    : TFGruppenauswahl(TGruppenart::Artikelgruppen, QStringLiteral("TFArtikelgruppenAuswahl"),
                       QStringLiteral("Auswahl einer Artikelgruppe"), QStringLiteral("Artikelgruppe"),
                       QStringLiteral("Wählen Sie hier eine Artikelgruppe aus."), owner)
{
}

TFMaterialgruppenAuswahl::TFMaterialgruppenAuswahl(QWidget* owner)
    : TFGruppenauswahl(TGruppenart::Materialgruppen, QStringLiteral("TFMaterialgruppenAuswahl"),
                       QStringLiteral("Auswahl einer Materialgruppe"), QStringLiteral("Materialgruppe"),
                       QStringLiteral("Wählen Sie hier eine Materialgruppe aus."), owner)
{
}

TFKostenstellengruppenAuswahl::TFKostenstellengruppenAuswahl(QWidget* owner)
    : TFGruppenauswahl(TGruppenart::Kostenstellengruppen, QStringLiteral("TFKostenstellengruppenAuswahl"),
                       QStringLiteral("Auswahl einer Kostenstellengruppe"), QStringLiteral("Kostenstellengruppe"),
                       QStringLiteral("Wählen Sie hier eine Kostenstellengruppe aus."), owner)
{
}
