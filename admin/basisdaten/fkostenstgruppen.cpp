/*
 * Adapts the shared group tree TFGruppenbaum to two kinds of groups. The cost-centre editor shows
 * the cost centres of the current node beside the tree: choosing a node leads to
 * _Kostenstellen_Anzeigen, which reopens one parametrised query in ta_View. It writes through the
 * object that Pflege() returns; afterwards einfuegen reloads the whole tree, while
 * Eintrag_Loeschen takes out just the nodes concerned. The supply-source editor has no logic of
 * its own beyond settings and a row of buttons that trigger the actions of the base class.
 */
#include "admin/basisdaten/fkostenstgruppen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

// --- cost-centre groups ----------------------------------------------------------------------

TFKostenstellengruppen::TFKostenstellengruppen(QWidget* owner)
    : TFGruppenbaum(TGruppenart::Kostenstellengruppen, QStringLiteral("TFKostenstellengruppen"),
                    QStringLiteral("Kostenstellengruppen"), owner)
{
    TBaumverhalten v;
    v.Gleiche_Ebene = QStringLiteral("Neuer Eintrag");
    v.Neuer_Untername = QStringLiteral("Neuer Eintrag");
    v.Nach_Neu_Sortieren = false;
    v.Zaehlfehler = QStringLiteral("Problem beim Ermitteln der Anzahl der Kostenstellen für eine Kostenstellengruppe.");
    Verhalten_Setzen(v);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Kostenstellengruppen!"));

    actEinfuegenOben = new QAction(QStringLiteral("Auswahl einfügen (erste Ebene)"), Baum);
    actEinfuegenOben->setObjectName(QStringLiteral("mnuEinfuegenOben"));
    Baum->addAction(actEinfuegenOben);
    actPrioritaet = new QAction(QStringLiteral("Priorität setzen"), Baum);
    actPrioritaet->setObjectName(QStringLiteral("mnuPrioritaet"));
    Baum->addAction(actPrioritaet);
    // Both handlers run inside guarded. The priority needs it in particular, since
    // Prioritaet_Uebernehmen throws on text that is no number and an exception must not escape
    // from a Qt slot.
    connect(actEinfuegenOben, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Einfuegen_Oben(); }); });
    connect(actPrioritaet, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Prioritaet_Setzen(); }); });

    lblNummer = benannt(new QLabel(this), "lblNummer");
    // Never shown, yet kept up to date: Knoten_Gewaehlt writes the number of the chosen group into
    // it.
    lblNummer->hide();
    Rechte_Seite()->addWidget(lblNummer);
    qry_Kostenstellen = benannt(new mv::db::Query(this), "qry_Kostenstellen");
    qry_Kostenstellen->setTransaction(ta_View);
    // :GRUPPE has no value yet; _Kostenstellen_Anzeigen sets it before it opens the query.
    qry_Kostenstellen->setSql(QStringLiteral("select * from KOSTENST where KOSTENSTGRUPPE = :GRUPPE order by KOSTENSTNR"));
    ds_Kostenstellen = benannt(new mv::db::DataSource(this), "ds_Kostenstellen");
    ds_Kostenstellen->setDataSet(qry_Kostenstellen);
    grdKostenstellen = benannt(new mv::comp::TwowDBGrid(this), "grdKostenstellen");
    _Raster_Einrichten(grdKostenstellen, ds_Kostenstellen,
                       {{QStringLiteral("KOSTENSTNR"), QStringLiteral("Kostens-~stelle"), false, QColor(), 8},
                        {QStringLiteral("KOSTBEZ"), QStringLiteral("Bezeichnung"), false, QColor(), 30}});
    Rechte_Seite()->addWidget(grdKostenstellen, 1);
    // A click on the title of the number column opens the cost centre of the current row; other
    // titles do nothing. The query must be open and hold a row, or there would be no number to
    // read.
    grdKostenstellen->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte != QLatin1String("KOSTENSTNR") || !qry_Kostenstellen->active() || qry_Kostenstellen->isEmpty())
            return;
        mv::vcl::guarded(
            [this] { _Kostenstelle_Oeffnen(qry_Kostenstellen->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger()); });
    };
}

// Runs once the tree is open and decides whether the priority action is offered. Without
// _dataGlobal the setting counts as off.
void TFKostenstellengruppen::Nach_Dem_Oeffnen()
{
    fensterbau::anbinden({}, {qry_Kostenstellen});
    // the priority serves the automatic article group only
    const bool prioritaet = _dataGlobal && _dataGlobal->Artikel_Warengruppe_Automatisch == QLatin1String("J");
    actPrioritaet->setVisible(prioritaet);
    // Disabling is more than looks: Prioritaet_Setzen tests this state again, so a direct call
    // does nothing either.
    actPrioritaet->setEnabled(prioritaet);
}

// Closes this class's query before the base class tears down, because the query works in the base
// class's ta_View. An error while closing is swallowed so that the base teardown runs in any case.
void TFKostenstellengruppen::doDestroy()
{
    try {
        qry_Kostenstellen->close();
    } catch (const std::exception&) {
    }
    TFGruppenbaum::doDestroy();
}

// Without a node the label and the grid keep what they show.
void TFKostenstellengruppen::Knoten_Gewaehlt(QTreeWidgetItem* Knoten)
{
    if (!Knoten)
        return;
    lblNummer->setText(QString::number(TGruppenbaum::nummerVon(Knoten)));
    _Kostenstellen_Anzeigen();
}

void TFKostenstellengruppen::_Kostenstellen_Anzeigen()
{
    // Closing comes before the checks, so that with no current node the grid goes empty instead of
    // keeping the cost centres of the group before.
    qry_Kostenstellen->close();
    if (!Aktueller_Knoten() || !_dataGlobal)
        return;
    // Starts the transaction only when none is running, so the list can also be shown after
    // ta_View has ended.
    if (!ta_View->active())
        ta_View->start();
    qry_Kostenstellen->paramByName(QStringLiteral("GRUPPE")).setAsInteger(Aktuelle_Gruppe());
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Kostenstellen, QStringLiteral("Problem beim Ermitteln der Kostenstellen")), QStringLiteral("_DatasetOpen"));
}

// Works in two stages: the current node is checked and the user asked once, then the groups of the
// whole selection are deleted one by one, each with its own check by pflege.loeschen.
void TFKostenstellengruppen::Eintrag_Loeschen()
{
    QTreeWidgetItem* aktuell = Aktueller_Knoten();
    if (!aktuell)
        return;
    const QString kinder =
        QStringLiteral("Löschen nicht möglich!\rBitte zuerst die untergeordneten Einträge löschen!");
    // Looks only at the tree, to spare the user a question that could not lead to a deletion.
    if (aktuell->childCount() > 0) {
        mv::vcl::messageDlg(kinder, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie die ausgewählte Kostenstellengruppe löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    QList<QTreeWidgetItem*> auswahl = Baum->selectedItems();
    // A tree can have a current node without a selected one; then the current node alone is
    // deleted.
    if (auswahl.isEmpty())
        auswahl << aktuell;
    TGruppenpflege pflege = Pflege();
    for (QTreeWidgetItem* k : std::as_const(auswahl)) {
        const TLoeschergebnis e = pflege.loeschen(TGruppenbaum::nummerVon(k));
        // Suppose three groups are selected and the second has 4 cost centres: the first is gone
        // from the tree, the message names 4, and the third is not touched.
        switch (e.Pruefung) {
        case TLoeschpruefung::Erlaubt:
        // A group that no longer exists is treated like a deleted one, so the tree catches up.
        // Deleting the item also takes it out of the tree, and continue goes on with the next
        // group of the loop.
        case TLoeschpruefung::NichtVorhanden: delete k; continue;
        case TLoeschpruefung::HatUntergruppen:
            mv::vcl::messageDlg(kinder, mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        case TLoeschpruefung::Zugeordnet:
            mv::vcl::messageDlg(QStringLiteral("Eintrag kann nicht gelöscht werden!\rDieser Eintrag ist ")
                                    + QString::number(e.Anzahl)
                                    + QStringLiteral(" Kostenstellen zugeordnet.\rBitte erst die Kostenstellen einer "
                                                     "anderen Gruppe zuordnen!"),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        case TLoeschpruefung::ZaehlungFehlgeschlagen: Loeschen_Verweigert(e, k->text(0)); return;
        }
    }
}

// Moves the cut groups below Ziel. A null Ziel stands for the top level, so nummerVon has to
// accept it.
void TFKostenstellengruppen::einfuegen(QTreeWidgetItem* Ziel)
{
    if (Ausschnitte().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es liegen keine Kostenstellen zum Einfügen vor."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const int obernummer = TGruppenbaum::nummerVon(Ziel);
    // Stays 0 when no move succeeded; then no branch is opened after the reload.
    int letzte = 0;
    TGruppenpflege pflege = Pflege();
    for (const TAusschnitt& a : Ausschnitte()) {
        // A refused move is passed over and the remaining groups are still tried; letzte keeps the
        // last one that worked.
        if (pflege.verschieben(a.Nummer, obernummer))
            letzte = a.Nummer;
    }
    // The cut list is emptied even if moves were refused, so a second paste reports that there is
    // nothing to insert.
    Ausschnitte_Setzen({});
    // the tree from the editor's own transaction: its moves are not committed yet
    const int vorher = Aktuelle_Gruppe();
    // Reloading replaces the nodes, Ziel included. That is why the code remembers group numbers
    // across this call and looks the nodes up afresh.
    Baum_Laden();
    if (letzte != 0)
        if (QTreeWidgetItem* k = TGruppenbaum::finden(Baum, letzte))
            for (QTreeWidgetItem* p = k->parent(); p; p = p->parent())
                p->setExpanded(true);
    // Returns to the group that was current before the paste; 0 means there was none.
    if (vorher != 0)
        Gruppe_Waehlen(vorher);
}

// With no current node this passes null and so pastes at the top, just like Einfuegen_Oben.
void TFKostenstellengruppen::Einfuegen()
{
    einfuegen(Aktueller_Knoten());
}

void TFKostenstellengruppen::Einfuegen_Oben()
{
    einfuegen(nullptr);
}

void TFKostenstellengruppen::Prioritaet_Setzen()
{
    if (!actPrioritaet->isEnabled() || !Aktueller_Knoten())
        return;
    const int alt = Pflege().prioritaet(Aktuelle_Gruppe());
    // A priority of 0 or less counts as not set and gives an empty input field.
    QString eingabe = alt > 0 ? QString::number(alt) : QString();
    if (!mv::vcl::inputQuery(QStringLiteral("Priorität der Kostenstellengruppe"),
                             QStringLiteral("Bitte geben Sie eine Priorität an (1 - 3):"), eingabe))
        return;
    Prioritaet_Uebernehmen(eingabe);
}

// Bad input ends in two ways: text that is no whole number throws, while a number out of range
// gets a message and false. " 2 " is accepted as 2, "7" gets the message, and "", "2.5" or a
// number too large for int throws.
bool TFKostenstellengruppen::Prioritaet_Uebernehmen(const QString& Eingabe)
{
    bool zahl = false;
    const int prioritaet = Eingabe.trimmed().toInt(&zahl);
    if (!zahl)
        throw mv::db::Error(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(Eingabe));
    if (prioritaet < 1 || prioritaet > 3) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Priorität zwischen 1 und 3 an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return Pflege().prioritaetSetzen(Aktuelle_Gruppe(), prioritaet);
}

// --- supply sources --------------------------------------------------------------------------

TFBezugsQuellen::TFBezugsQuellen(QWidget* owner)
    : TFGruppenbaum(TGruppenart::Bezugsquellen, QStringLiteral("TFBezugsQuellen"), QStringLiteral("Bezugsquellen"),
                    owner)
{
    TBaumverhalten v;
    v.Gleiche_Ebene = QStringLiteral("Neuer Eintrag");
    v.Nach_Neu_Sortieren = false;
    v.Nach_Unter_Sortieren = false;
    // Only this editor sets a refusal text for cutting; the cost-centre groups leave it unset
    // because whole branches may be cut there.
    v.Ausschneiden_Verweigert =
        QStringLiteral("Zweige können nicht ausgeschnitten werden. Es sind nur Einträge auf unterster Ebene möglich.");
    // A function rather than a fixed text, because the message quotes the name of the entry
    // concerned.
    v.Hat_Untergruppen = [](const QString& name) {
        return QStringLiteral("Löschen von Eintrag \"") + name
               + QStringLiteral("\" nicht möglich:\n\rBitte erst Unter-Einträge löschen.");
    };
    Verhalten_Setzen(v);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Ermitteln der Bezugsquellen."));
    // posted changes are committed after two idle seconds
    ta_View->setIdleTimer(2000);
    // Commit retaining keeps the transaction and its open queries alive, so the tree stays usable
    // after an idle commit.
    ta_View->setDefaultAction(mv::db::Transaction::Action::CommitRetaining);

    btnLoeschen = mv::vcl::button(this, QStringLiteral("btnLoeschen"), QStringLiteral("Löschen"));
    btnSpeichern = mv::vcl::button(this, QStringLiteral("btnSpeichern"), QStringLiteral("Speichern"));
    btnNeu = mv::vcl::button(this, QStringLiteral("btnNeu"), QStringLiteral("Neue Eintragung"));
    btnNeuUnter = mv::vcl::button(this, QStringLiteral("btnNeuUnter"), QStringLiteral("Neuer Untereintragung"));
    btnBearbeiten = mv::vcl::button(this, QStringLiteral("btnBearbeiten"), QStringLiteral("Bearbeiten"));
    btnAusschneiden = mv::vcl::button(this, QStringLiteral("btnAusschneiden"), QStringLiteral("Ausschneiden"));
    btnEinfuegen = mv::vcl::button(this, QStringLiteral("btnEinfuegen"), QStringLiteral("Einfügen"));
    int i = 0;
    for (QPushButton* b : {btnLoeschen, btnSpeichern, btnNeu, btnNeuUnter, btnBearbeiten, btnAusschneiden, btnEinfuegen})
        Knopfleiste()->insertWidget(i++, b);
    // The buttons trigger the existing actions instead of having handlers of their own, so both
    // ways run the same code. A disabled action ignores the trigger, even if its button can still
    // be clicked.
    const QList<QPair<QPushButton*, QAction*>> paare = {{btnLoeschen, actLoeschen},   {btnNeu, actNeu},
                                                        {btnNeuUnter, actNeuUnter},   {btnBearbeiten, actBearbeiten},
                                                        {btnAusschneiden, actAusschneiden}, {btnEinfuegen, actEinfuegen}};
    for (const auto& p : paare)
        connect(p.first, &QPushButton::clicked, p.second, &QAction::trigger);
    // "Speichern" has nothing to do: every change is written at once
}
