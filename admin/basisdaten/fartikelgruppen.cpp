/*
 * Extends the group tree editor with a list of the articles in the current group and lets selected
 * articles be dragged to another group. Choosing a node, the button, a sort entry or a check box
 * leads to _Artikel_Anzeigen, which builds the select anew and reads it in ta_View. A drop on the
 * tree passes through Abwurf_Erlaubt to Artikel_Verschieben, which writes in ta_Exec, commits at
 * once and reloads the list. Printing and moving both take their article numbers from the grid's
 * selection through Markierte_Artikel. The check box for subgroups is restored after opening and
 * stored again in doDestroy.
 */
#include "admin/basisdaten/fartikelgruppen.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/registry.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// The menu owns the action, while the group makes the entries exclusive: a QActionGroup keeps one
// action checked at a time by default, so checking one sort order clears the previous one.
QAction* sortierBefehl(QMenu* m, QActionGroup* g, const char* name, const QString& text)
{
    auto* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    g->addAction(a);
    return a;
}

} // namespace

TFArtikelGruppen::TFArtikelGruppen(QWidget* owner)
    : TFGruppenbaum(TGruppenart::Artikelgruppen, QStringLiteral("TFArtikelGruppen"), QStringLiteral("Warengruppen"),
                    owner)
{
    // These texts and callbacks tell the base class how to word its refusals for this kind of
    // group. The callbacks receive the name, and for assigned records the count, only at the time
    // of the refusal.
    TBaumverhalten v;
    v.Ausschneiden_Verweigert =
        QStringLiteral("Warengruppen mit untergeordneten Elementen können nicht ausgeschnitten werden.");
    v.Hat_Untergruppen = [](const QString& name) {
        return QStringLiteral("Löschen von Eintrag \"") + name
               + QStringLiteral("\" nicht möglich !\r\nBitte erst Untereinträge löschen !");
    };
    v.Zugeordnet = [](const QString& name, int anzahl) {
        return QStringLiteral("Der Eintrag \"") + name + QStringLiteral("\" kann nicht gelöscht werden !\n\r")
               + QStringLiteral("Dieser Eintrag ist ") + QString::number(anzahl)
               + QStringLiteral(" Artikeln zugeordnet.\n\rBitte erst den Artikeln eine andere Warengruppe zuordnen !");
    };
    v.Zaehlfehler = QStringLiteral("Problem beim Ermitteln der Anzahl der Artikel für eine Warengruppe");
    Verhalten_Setzen(v);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Warengruppen!"));

    // The second transaction lets a move of articles be committed by itself, without committing
    // group edits that are still open in ta_View.
    ta_Exec = fensterbau::transaktion(this, "ta_Exec");
    qry_Artikel = benannt(new mv::db::Query(this), "qry_Artikel");
    qry_Artikel->setTransaction(ta_View);
    ds_Artikel = benannt(new mv::db::DataSource(this), "ds_Artikel");
    ds_Artikel->setDataSet(qry_Artikel);

    auto* kopf = new QHBoxLayout;
    cbAutomatisch = benannt(new QCheckBox(QStringLiteral("Warengruppeninhalt automatisch anzeigen"), this),
                            "cbAutomatisch");
    cbUntergruppen = benannt(new QCheckBox(QStringLiteral("Gruppen zeigen auch Artikel der Untergruppen"), this),
                             "cbUntergruppen");
    btnAnzeigen = mv::vcl::button(this, QStringLiteral("btnAnzeigen"), QStringLiteral("Warengruppeninhalt anzeigen"));
    // the two options one above the other: side by side they left the tree
    // too narrow on a notebook's screen
    auto* optionen = new QVBoxLayout;
    optionen->addWidget(cbAutomatisch);
    optionen->addWidget(cbUntergruppen);
    kopf->addLayout(optionen);
    kopf->addStretch(1);
    kopf->addWidget(btnAnzeigen);
    Rechte_Seite()->addLayout(kopf);

    grdArtikelStamm = benannt(new mv::comp::TwowDBGrid(this), "grdArtikelStamm");
    // The asterisk in a heading marks the two columns whose title click is answered by
    // OnTitleClick below.
    _Raster_Einrichten(grdArtikelStamm, ds_Artikel,
                       {{QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbez. *"), false, QColor(), 40},
                        {QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnr. *"), false, QColor(), 20},
                        {QStringLiteral("GRUPPENNAME"), QStringLiteral("Gruppe"), false, QColor(), 20},
                        {QStringLiteral("NUMMER"), QStringLiteral("Nummer"), false, QColor(), 0}});
    // NUMMER stays out of sight but is what identifies a row: it is the key field, and selection,
    // printing and moving are all expressed in its values.
    grdArtikelStamm->Columns().ColumnByName(QStringLiteral("NUMMER"))->SetVisible(false);
    grdArtikelStamm->KeyField = QStringLiteral("NUMMER");
    grdArtikelStamm->MultiSelect = true;
    Rechte_Seite()->addWidget(grdArtikelStamm, 1);
    lblAnzahl = benannt(new QLabel(this), "lblAnzahl");
    Rechte_Seite()->addWidget(lblAnzahl);

    pmArtikel = benannt(new QMenu(this), "pmArtikel");
    agSortierung = new QActionGroup(this);
    actBezAuf = sortierBefehl(pmArtikel, agSortierung, "mnuBezAuf", QStringLiteral("Artikelbezeichnung aufsteigend"));
    actBezAb = sortierBefehl(pmArtikel, agSortierung, "mnuBezAb", QStringLiteral("Artikelbezeichnung absteigend "));
    actNrAuf = sortierBefehl(pmArtikel, agSortierung, "mnuNrAuf", QStringLiteral("Artikelnummer aufsteigend"));
    actNrAb = sortierBefehl(pmArtikel, agSortierung, "mnuNrAb", QStringLiteral("Artikelnummer absteigend"));
    // This start value matches the last branch of the sort choice in _Artikel_Anzeigen, which
    // applies when none of the other three entries is checked.
    actBezAuf->setChecked(true);
    pmArtikel->addSeparator();
    QAction* alle = pmArtikel->addAction(QStringLiteral("Alles markieren"));
    alle->setObjectName(QStringLiteral("mnuAllesMarkieren"));
    alle->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    QAction* keine = pmArtikel->addAction(QStringLiteral("Auswahl aufheben"));
    keine->setObjectName(QStringLiteral("mnuAuswahlAufheben"));
    grdArtikelStamm->PopupMenu = pmArtikel;
    // One connection serves all four sort entries. The handler does not need to know which one was
    // chosen, because _Artikel_Anzeigen looks at the check marks itself; the two selection entries
    // are outside the group and do not reload.
    connect(agSortierung, &QActionGroup::triggered, this,
            [this] { mv::vcl::guarded([this] { _Artikel_Anzeigen(); }); });
    connect(alle, &QAction::triggered, this, [this] { grdArtikelStamm->SelectAll(); });
    connect(keine, &QAction::triggered, this, [this] { grdArtikelStamm->SelectNone(); });

    btnDrucken = mv::vcl::button(this, QStringLiteral("btnDrucken"), QStringLiteral("Drucken"));
    Knopfleiste()->insertWidget(0, btnDrucken);
    connect(btnDrucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });
    connect(btnAnzeigen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Artikel_Anzeigen(); }); });
    // Shared by both check boxes. Turning the automatic display on loads the list at once; turning
    // it off, or changing the subgroup option while it is off, leaves the list as it stands until
    // the button is pressed.
    const auto automatisch = [this] {
        if (cbAutomatisch->isChecked())
            mv::vcl::guarded([this] { _Artikel_Anzeigen(); });
    };
    connect(cbAutomatisch, &QCheckBox::toggled, this, automatisch);
    connect(cbUntergruppen, &QCheckBox::toggled, this, automatisch);

    grdArtikelStamm->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        // Clicks on the other titles are ignored. The article opened is the one in the current
        // row, not one determined by the click.
        if (spalte == QLatin1String("ARTIKELNR") || spalte == QLatin1String("ARTIKELBEZ"))
            mv::vcl::guarded([this] { artikelOeffnen(); });
    };
    grdArtikelStamm->OnKeyDown = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent& e) {
        if (e.key() == Qt::Key_Escape)
            grdArtikelStamm->SelectNone();
    };
    _Zeilen_Ziehen_Einrichten(grdArtikelStamm, 30);
    // The tree asks the first callback whether a node may take the drop and calls the second for
    // the drop itself. Artikel_Verschieben repeats the test, so it keeps the rule even when called
    // directly.
    Baum->Annehmen = [this](const QString& quelle, QTreeWidgetItem* ziel) { return Abwurf_Erlaubt(quelle, ziel); };
    Baum->Abwerfen = [this](const QString&, QTreeWidgetItem* ziel) { Artikel_Verschieben(ziel); };
}

// The same string is used both as the key to open and as the name of the value, so reading and
// writing must both take it from here.
QString TFArtikelGruppen::Registrierschluessel()
{
    return QStringLiteral(
        "\\HKEY_CURRENT_USER\\Software\\Moltrevo\\Ansicht\\Formulare\\TFArtikelGruppen\\UntergruppenArtikelZeigen");
}

void TFArtikelGruppen::Nach_Dem_Oeffnen()
{
    fensterbau::anbinden({ta_Exec}, {qry_Artikel});
    lblAnzahl->clear();
    try {
        mv::win::Registry reg;
        // If the key cannot be opened, the box keeps its state. Setting it can fire toggled, but
        // that reloads the list only when the automatic display is on.
        if (reg.openKeyReadOnly(Registrierschluessel()))
            cbUntergruppen->setChecked(reg.readBool(Registrierschluessel()));
    } catch (const std::exception&) {
        // the user's choice is a comfort: without the store the box stays as it is
    }
}

// The steps are guarded separately, so a failure to store the option does not keep the query from
// being closed or the transaction from being finished. The base class comes last because the query
// works in its ta_View.
void TFArtikelGruppen::doDestroy()
{
    try {
        mv::win::Registry reg;
        if (reg.openKey(Registrierschluessel(), true))
            reg.writeBool(Registrierschluessel(), cbUntergruppen->isChecked());
    } catch (const std::exception&) {
    }
    try {
        qry_Artikel->close();
    } catch (const std::exception&) {
    }
    fensterbau::abschliessen(ta_Exec);
    TFGruppenbaum::doDestroy();
}

// The selection is dropped in either mode, since it was made for the previous node. Without the
// automatic display the old rows remain listed, but none of them is selected for a drag any more.
void TFArtikelGruppen::Knoten_Gewaehlt(QTreeWidgetItem* Knoten)
{
    Q_UNUSED(Knoten)
    grdArtikelStamm->SelectNone();
    if (cbAutomatisch->isChecked())
        _Artikel_Anzeigen();
}

void TFArtikelGruppen::_Artikel_Anzeigen()
{
    if (!_dataGlobal)
        return;
    mv::vcl::WaitCursor sanduhr(Qt::BusyCursor);
    // Closing before the node is looked up means that the early return without a node leaves an
    // empty list, in step with the count of 0.
    qry_Artikel->close();
    QTreeWidgetItem* k = Aktueller_Knoten();
    if (!k) {
        lblAnzahl->setText(QStringLiteral("Anzahl: 0"));
        return;
    }
    // The outer join keeps an article in the list even if its group row is not found; GRUPPENNAME
    // is then empty.
    QStringList sql{QStringLiteral("select A.NUMMER, A.ARTIKELBEZ, A.ARTIKELNR, G.GRUPPENNAME"),
                    QStringLiteral("from ARTIKEL A"),
                    QStringLiteral("left outer join ARTIKELGRUPPEN G on (A.GRUPPENNR = G.NUMMER)")};
    QVariantMap parameter;
    // With subgroups, the list of the node's numbers is turned into bound values. For a node 7
    // with the subgroups 12 and 13, idListe gives "7,12,13", gruppen holds three integers, and
    // _In_Liste_Bedingung returns the condition and enters its values in parameter. Without
    // subgroups a single bound GRUPPE is enough.
    if (cbUntergruppen->isChecked()) {
        QVariantList gruppen;
        for (const QString& n : TGruppenbaum::idListe(k).split(QLatin1Char(',')))
            gruppen << n.toInt();
        sql << QStringLiteral("where ") + _In_Liste_Bedingung(QStringLiteral("A.GRUPPENNR"), gruppen,
                                                               QStringLiteral("G"), parameter);
    } else {
        sql << QStringLiteral("where A.GRUPPENNR = :GRUPPE");
        parameter.insert(QStringLiteral("GRUPPE"), TGruppenbaum::nummerVon(k));
    }
    if (actBezAb->isChecked())
        sql << QStringLiteral("order by A.ARTIKELBEZEICHNUNG desc");
    else if (actNrAuf->isChecked())
        sql << QStringLiteral("order by A.ARTIKELNR");
    else if (actNrAb->isChecked())
        sql << QStringLiteral("order by A.ARTIKELNR desc");
    else
        sql << QStringLiteral("order by A.ARTIKELBEZEICHNUNG");
    // The text must be set before the parameters, as their names belong to this statement and
    // differ between the two forms of the condition.
    qry_Artikel->setSql(sql.join(QLatin1Char('\n')));
    fensterbau::parameterSetzen(qry_Artikel, parameter);
    // A transaction that is already running is used as it is, so reloading the list neither
    // commits nor discards the group edits open in it.
    if (!ta_View->active())
        ta_View->start();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Artikel, QStringLiteral("Problem beim Ermitteln der Artikel")), QStringLiteral("_DatasetOpen"));
    // After a failed open the query is inactive, and the label shows 0 without trying to count a
    // closed dataset.
    lblAnzahl->setText(QStringLiteral("Anzahl: ")
                       + QString::number(qry_Artikel->active() ? _dataGlobal->_Get_Anzahl_Datensaetze(qry_Artikel) : 0));
}

// Walks the grid by list position and translates each position into a record index, because the
// Selected flags are kept per record. If position 0 maps to record 4, Nodes[4] decides whether it
// counts. A negative index is skipped before the cast to size_t, which would turn it into a huge
// number.
QList<int> TFArtikelGruppen::Markierte_Artikel() const
{
    QList<int> out;
    if (!qry_Artikel->active())
        return out;
    auto& link = grdArtikelStamm->DataLink();
    for (int p = 0; p < grdArtikelStamm->Count(); ++p) {
        const int zeile = link.RecNoOfIndex(p);
        if (zeile >= 0 && link.Nodes[size_t(zeile)].Selected)
            out << grdArtikelStamm->GetAsIntegerByIndex(p, QStringLiteral("NUMMER"));
    }
    return out;
}

// With 3 of 40 listed articles selected, 3 numbers are returned; with none selected, all 40. A
// closed query gives an empty list.
QList<int> TFArtikelGruppen::Druck_Artikel() const
{
    QList<int> out = Markierte_Artikel();
    if (!out.isEmpty() || !qry_Artikel->active())
        return out;
    for (int p = 0; p < grdArtikelStamm->Count(); ++p)
        out << grdArtikelStamm->GetAsIntegerByIndex(p, QStringLiteral("NUMMER"));
    return out;
}

// Articles are accepted only by groups at the end of a branch, and only from this form's own grid,
// which is recognised by its object name.
bool TFArtikelGruppen::Abwurf_Erlaubt(const QString& Quelle, QTreeWidgetItem* Ziel) const
{
    return Quelle == grdArtikelStamm->objectName() && Ziel && Ziel->childCount() == 0;
}

int TFArtikelGruppen::Artikel_Verschieben(QTreeWidgetItem* Ziel)
{
    // The numbers must be collected before SelectNone clears the selection they are read from. The
    // selection is gone even if the move is then refused.
    const QList<int> artikel = Markierte_Artikel();
    grdArtikelStamm->SelectNone();
    if (!Ziel || artikel.isEmpty() || !Abwurf_Erlaubt(grdArtikelStamm->objectName(), Ziel))
        return -1;
    const int gruppe = TGruppenbaum::nummerVon(Ziel);
    int verschoben = -1;
    try {
        // the group as this editor sees it (its own changes are not committed yet)
        if (!Pflege().zuordnenErlaubt(gruppe))
            return -1;
        QVariantList schluessel;
        for (int nr : artikel)
            schluessel << nr;
        // An exception while writing skips festschreiben, so verschoben is returned only for a
        // committed move; the handler returns -1.
        TransaktionsWaechter ta(ta_Exec);
        verschoben = TGruppenpflege(Tabelle(), ta_Exec->defaultDatabase(), ta_Exec).zuordnungSchreiben(schluessel, gruppe);
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(Routine(QStringLiteral("BaumDragDrop()")), QStringLiteral("Problem beim Öffnen "),
                                        mv::db::fehlerText(e), &e);
        return -1;
    }
    // Reloads even when the automatic display is off, since the rows shown were read before the
    // move. The list is still that of the current node, not of the drop target.
    _Artikel_Anzeigen();
    return verschoben;
}

void TFArtikelGruppen::Drucken()
{
    // The print service is a replaceable entry of Listendienste(), so its presence is checked
    // before it is called.
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    QStringList schluessel;
    // The service takes its keys as text, so a number such as 17 is passed as "17". The keys are
    // NUMMER values, not the article numbers shown in the grid.
    for (int nr : Druck_Artikel())
        schluessel << QString::number(nr);
    Listendienste().Drucken(this, {QStringLiteral("Artikel_aus_Warengruppe;1")}, schluessel);
}

void TFArtikelGruppen::artikelOeffnen()
{
    if (!qry_Artikel->active() || qry_Artikel->isEmpty())
        return;
    mv::vcl::WaitCursor sanduhr;
    // The article is opened by its ARTIKELNR, unlike moving and printing, which work with NUMMER.
    // The check above ensures that there is a current row to read it from.
    _Artikel_Oeffnen_Mit_Owner(this, qry_Artikel->fieldByName(QStringLiteral("ARTIKELNR")).asString(), 0, 0);
}
