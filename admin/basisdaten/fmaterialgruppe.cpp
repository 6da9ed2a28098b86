/*
 * Shows the material groups as a tree and, beside it, the materials of the chosen group, which can
 * be moved, duplicated, edited in place or handed to ProFirst. Choosing a node, sort command or
 * filter leads to _Material_Anzeigen, which rebuilds the SQL and reopens qry_Material in ta_View.
 * The marked rows are the input of most commands; they are collected as grid positions and turned
 * into material numbers, because positions hold only for the list now open. Copying and cutting
 * share m_zwischenablage, which Duplizieren and Zuweisen use up. Values typed in the grid must be
 * posted through _Material_Speichern before the list is reopened for a bulk change.
 */
#include "admin/basisdaten/fmaterialgruppe.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>

#include "admin/basisdaten/databasisdaten.h"
#include "admin/basisdaten/materialpflege.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/profirst.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/datasource.h"
#include "platform/db/fehlertext.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

void info(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// the sort commands with their order lines
struct Sortierung {
    // Becomes the object name of the menu command.
    const char* name;
    const char* text;
    // Appended as the last line of the statement in _Material_Anzeigen, so it depends on the alias
    // M used there for Matstamm. The columns after the first only decide between equal values,
    // e.g. two materials of the same name are ordered by number.
    const char* order;
};
// The position in this table is the key: the constructor creates one action per entry in the same
// order, and _Material_Anzeigen uses the index of the checked action to pick the order line. The
// first entry is the default.
const Sortierung kSortierungen[] = {
    {"mnuBezAuf", "Materialbez. aufsteigend", "order by M.MatBezeich, M.MaterialNr, M.MatWerkst, M.MSTFormat"},
    {"mnuBezAb", "Materialbez. absteigend ", "order by M.MatBezeich desc, M.MaterialNr, M.MatWerkst, M.MSTFormat"},
    {"mnuNrAuf", "Materialnr. aufsteigend", "order by M.MaterialNr, M.MatBezeich, M.MatWerkst, M.MSTFormat"},
    {"mnuNrAb", "Materialnr. absteigend", "order by M.MaterialNr desc, M.MatBezeich ,M.MatWerkst, M.MSTFormat"},
    {"mnuWerkstoffAuf", "Werkstoff aufsteigend", "order by M.MatWerkst, M.MaterialNr, M.MatBezeich, M.MSTFormat"},
    {"mnuWerkstoffAb", "Werkstoff absteigend", "order by M.MatWerkst desc, M.MaterialNr, M.MatBezeich, M.MSTFormat"},
    {"mnuFormatAuf", "Format aufsteigend", "order by M.MSTFormat, M.MaterialNr, M.MatBezeich, M.MatWerkst"},
    {"mnuFormatAb", "Format absteigend", "order by M.MSTFormat desc, M.MaterialNr, M.MatBezeich, M.MatWerkst"},
    {"mnuDickeAuf", "Dicke aufsteigend", "order by M.FormatZ, M.MSTFormat, M.MaterialNr, M.MatBezeich, M.MatWerkst"},
};

// Creates a menu command owned by the menu. An empty taste leaves it without a shortcut; F2, F3
// and F4 in the captions below are plain text, and keyDown reacts to those keys.
QAction* befehl(QMenu* m, const char* name, const QString& text, const QString& taste = QString())
{
    QAction* a = m->addAction(text);
    a->setObjectName(QLatin1String(name));
    if (!taste.isEmpty())
        a->setShortcut(QKeySequence(taste));
    return a;
}

} // namespace

// Builds the right-hand side in code and adds it to the tree form of the base class. No material
// is read here; that waits until a node is chosen.
TFMaterialgruppe::TFMaterialgruppe(QWidget* owner)
    : TFGruppenbaum(TGruppenart::Materialgruppen, QStringLiteral("TFMaterialgruppe"), QStringLiteral("Materialgruppen"),
                    owner)
{
    TBaumverhalten v;
    v.Gleiche_Ebene = QStringLiteral("Neuer Eintrag");
    v.Ausschneiden_Verweigert = QStringLiteral("Zweige können nicht ausgeschnitten werden!\n\rNur Einträge auf unterster Ebene!");
    // A function and not a fixed text, because the name of the entry is known only when a deletion
    // is refused. The same holds for Zugeordnet, which also gets the number of articles.
    v.Hat_Untergruppen = [](const QString& name) {
        return QStringLiteral("Löschen von Eintrag \"") + name
               + QStringLiteral("\" nicht möglich!\n\rBitte erst Unter-Einträge löschen!");
    };
    v.Zugeordnet = [](const QString& name, int anzahl) {
        return QStringLiteral("Der Eintrag \"") + name + QStringLiteral("\" kann nicht gelöscht werden!\n\r")
               + QStringLiteral("Dieser Eintrag ist ") + QString::number(anzahl)
               + QStringLiteral(" Artikeln zugeordnet. Bitte erst den Artikeln eine andere Warengruppe zuordnen!");
    };
    v.Zaehlfehler = QStringLiteral("Problem beim Ermitteln der Anzahl von Materialien für Materialgruppe.");
    Verhalten_Setzen(v);
    Oeffnungsfehler_Setzen(QStringLiteral("Fehler beim Öffnen der Materialgruppen!"));

    ta_Exec = fensterbau::transaktion(this, "ta_Exec");
    qry_Material = benannt(new mv::db::Query(this), "qry_Material");
    // The list reads in ta_View, and the bulk changes of Wert_Kopieren and Materialtyp_Zuweisen
    // are given the same transaction, so reopening the list shows their values.
    qry_Material->setTransaction(ta_View);
    // only four columns are written back from the list, by the data module
    TMaterialpflege::listenwerteEinrichten(qry_Material);
    ds_Material = benannt(new mv::db::DataSource(this), "ds_Material");
    ds_Material->setDataSet(qry_Material);

    auto* kopf = new QHBoxLayout;
    cbUntergruppen = benannt(new QCheckBox(QStringLiteral("Gruppen zeigen auch Material der Untergruppen"), this),
                             "cbUntergruppen");
    // Ticked before toggled is connected further down; the other way round, setting the tick would
    // already call _Material_Anzeigen while the form is being built.
    cbUntergruppen->setChecked(true);
    kopf->addWidget(cbUntergruppen);
    kopf->addStretch(1);
    Rechte_Seite()->addLayout(kopf);

    grdMatstamm = benannt(new mv::comp::TwowDBGrid(this), "grdMatstamm");
    // The two captions with a star are the columns whose title opens the material, see
    // OnTitleClick below; keep both in step.
    _Raster_Einrichten(grdMatstamm, ds_Material,
                       {{QStringLiteral("MATBEZEICH"), QStringLiteral("Bezeichnung *"), false, QColor(), 30},
                        {QStringLiteral("MATERIALNR"), QStringLiteral("Material-Nr. *"), false, QColor(), 10},
                        {QStringLiteral("MATWERKST"), QStringLiteral("Werkstoff"), false, QColor(), 16},
                        {QStringLiteral("MSTFORMAT"), QStringLiteral("Format"), false, QColor(), 12},
                        {QStringLiteral("GRUPPEBEZ"), QStringLiteral("Gruppe"), false, QColor(), 16},
                        {QStringLiteral("TRUMPF_MATERIALIDENTNR"), QStringLiteral("Trumpf-~Material-IdentNr."), false,
                         QColor(), 14},
                        {QStringLiteral("MENG_EINH"), QStringLiteral("PME"), false, QColor(), 6},
                        {QStringLiteral("PROFIRSTIDMATERIAL"), QStringLiteral("ProFirst-~Material-ID"), false, QColor(),
                         10},
                        {QStringLiteral("LEGIERUNGSZUSCHLAG"), QStringLiteral("Legierungs-~zuschlag"), false, QColor(),
                         10},
                        {QStringLiteral("SCHROTTZUSCHLAG"), QStringLiteral("Schrott-~zuschlag"), false, QColor(), 10}});
    for (const char* spalte : {"LEGIERUNGSZUSCHLAG", "SCHROTTZUSCHLAG"})
        grdMatstamm->Columns().ColumnByName(QLatin1String(spalte))->SetFormatString(QStringLiteral("#,###,##0.00"));
    grdMatstamm->KeyField = QStringLiteral("MATERIALNR");
    // The list starts in the state Zeilenmodus sets: rows can be marked, cells cannot be edited.
    grdMatstamm->MultiSelect = true;
    grdMatstamm->ReadOnly = true;
    Rechte_Seite()->addWidget(grdMatstamm, 1);
    lblAnzahl = benannt(new QLabel(this), "lblAnzahl");
    Rechte_Seite()->addWidget(lblAnzahl);

    auto* profirst = benannt(new QWidget(this), "pnlProFirst");
    auto* pf = new QHBoxLayout(profirst);
    pf->setContentsMargins(0, 0, 0, 0);
    pf->addWidget(new QLabel(QStringLiteral("ProFirst"), profirst));
    btnMaterialtyp = mv::vcl::button(profirst, QStringLiteral("btnMaterialtyp"), QStringLiteral("Materialtyp zuweisen"));
    btnMaterialtyp->setToolTip(QStringLiteral("Markierte Materialien -> Materialtyp aus ProFirst zuweisen."));
    btnUebergabe = mv::vcl::button(profirst, QStringLiteral("btnUebergabe"), QStringLiteral("Übergabe -> "));
    btnUebergabe->setToolTip(QStringLiteral("Markierte Materialien -> Materialien in ProFirst eintragen/aktualisieren."));
    cbNurMaterialtyp = benannt(new QCheckBox(QStringLiteral("Anzeige nur mit Materialtyp"), profirst), "cbNurMaterialtyp");
    pbUebergabe = benannt(new QProgressBar(profirst), "pbUebergabe");
    pbUebergabe->setTextVisible(false);
    // The list type is spelled out because the widgets have different pointer types, from which
    // the loop could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{btnMaterialtyp, btnUebergabe, cbNurMaterialtyp, pbUebergabe})
        pf->addWidget(w);
    Rechte_Seite()->addWidget(profirst);

    pmMaterial = benannt(new QMenu(this), "pmMaterial");
    // An action group is exclusive by default, so checking one sort command unchecks the one
    // before.
    agSortierung = new QActionGroup(this);
    for (const Sortierung& s : kSortierungen) {
        QAction* a = befehl(pmMaterial, s.name, QString::fromUtf8(s.text));
        a->setCheckable(true);
        agSortierung->addAction(a);
        // Same order as kSortierungen; an action added elsewhere in this list would shift the
        // index that selects the order line.
        actSortierung << a;
    }
    actSortierung.first()->setChecked(true);
    pmMaterial->addSeparator();
    actVorbereiten = befehl(pmMaterial, "mnuVorbereiten", QStringLiteral("Markierte Materialien zum Duplizieren vorbereiten"));
    actDuplizieren = befehl(pmMaterial, "mnuDuplizieren",
                            QStringLiteral("Materialien duplizieren und hier zur Gruppe hinzufügen"));
    actAusschneiden = befehl(pmMaterial, "mnuMaterialAusschneiden", QStringLiteral("Markierte Materialien ausschneiden"));
    actZuweisen = befehl(pmMaterial, "mnuZuweisen", QStringLiteral("Ausgeschnittene Materialien dieser Gruppe zuweisen"));
    pmMaterial->addSeparator();
    actBearbeiten = befehl(pmMaterial, "mnuBearbeitungsmodus", QStringLiteral("Bearbeitungsmodus F2"));
    actZeilen = befehl(pmMaterial, "mnuZeilenmodus", QStringLiteral("Zeilenmodus F3"));
    actKopieren = befehl(pmMaterial, "mnuWertKopieren",
                         QStringLiteral("Aktuellen Wert in alle anderen oder selektierte kopieren F4"));
    actSelektionAufheben = befehl(pmMaterial, "mnuSelektionAufheben", QStringLiteral("Selektion aufheben"));
    // The menu hangs on the grid; its commands are enabled or disabled each time it is about to
    // open, so marks and clipboard need not report their changes.
    grdMatstamm->PopupMenu = pmMaterial;
    connect(pmMaterial, &QMenu::aboutToShow, this, [this] { befehleAnpassen(); });

    // Turns a member function without parameters into a slot that runs inside guarded. The slot
    // takes no arguments, so Qt drops those of the signal, such as the checked state. Both lambdas
    // copy f, since the slots live longer than this constructor.
    const auto g = [this](auto f) { return [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); }; };
    connect(agSortierung, &QActionGroup::triggered, this, g(&TFMaterialgruppe::_Material_Anzeigen));
    connect(actVorbereiten, &QAction::triggered, this, g(&TFMaterialgruppe::Duplizieren_Vorbereiten));
    connect(actDuplizieren, &QAction::triggered, this, g(&TFMaterialgruppe::Duplizieren));
    connect(actAusschneiden, &QAction::triggered, this, g(&TFMaterialgruppe::Ausschneiden_Materialien));
    connect(actZuweisen, &QAction::triggered, this, g(&TFMaterialgruppe::Zuweisen));
    connect(actBearbeiten, &QAction::triggered, this, g(&TFMaterialgruppe::Bearbeitungsmodus));
    connect(actZeilen, &QAction::triggered, this, g(&TFMaterialgruppe::Zeilenmodus));
    connect(actKopieren, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            // The value to copy comes from the column the cell cursor is in. Without a valid
            // column the command does nothing; whether the column may be copied at all is decided
            // by Wert_Kopieren.
            const int spalte = grdMatstamm->CellCursorColumn();
            mv::comp::TwowDBGridColumn* c =
                spalte >= 0 && spalte < grdMatstamm->Columns().Count() ? grdMatstamm->Columns().Items(spalte) : nullptr;
            if (c)
                Wert_Kopieren(c->FieldName());
        });
    });
    connect(actSelektionAufheben, &QAction::triggered, this, [this] { grdMatstamm->SelectNone(); });
    connect(btnMaterialtyp, &QPushButton::clicked, this, g(&TFMaterialgruppe::Materialtyp_Zuweisen));
    connect(btnUebergabe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { ProFirst_Uebergabe(); }); });
    connect(cbUntergruppen, &QCheckBox::toggled, this, g(&TFMaterialgruppe::_Material_Anzeigen));
    connect(cbNurMaterialtyp, &QCheckBox::toggled, this, g(&TFMaterialgruppe::_Material_Anzeigen));

    // A click on one of these two titles does not sort; it opens the material of the current row.
    // Sorting is done through the menu.
    grdMatstamm->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        if (spalte == QLatin1String("MATERIALNR") || spalte == QLatin1String("MATBEZEICH"))
            mv::vcl::guarded([this] { materialOeffnen(); });
    };
    // Leaving the grid posts the row being edited, so a click on the tree or a button does not
    // find an unsaved row.
    grdMatstamm->OnExit = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { _Material_Speichern(); }); };
    _Zeilen_Ziehen_Einrichten(grdMatstamm, QApplication::startDragDistance());
    // Abwurf_Erlaubt decides while dragging and is asked again by Materialien_Verschieben on the
    // drop. The drop handler ignores the source name because the materials are taken from the
    // marks in the grid.
    Baum->Annehmen = [this](const QString& quelle, QTreeWidgetItem* ziel) { return Abwurf_Erlaubt(quelle, ziel); };
    Baum->Abwerfen = [this](const QString&, QTreeWidgetItem* ziel) { Materialien_Verschieben(ziel); };
}

// --- captions --------------------------------------------------------------------------------

QString TFMaterialgruppe::Beschriftung(const QString& Name, int Nummer, bool Oben) const
{
    return TGruppenbaum::materialBeschriftung(Name, Nummer, Oben);
}

// Removes the number from a caption only if it is the group's own. For group 12, "Rohr (50) (12)"
// becomes "Rohr (50)", while "Rohr (50)" stays whole because 50 is not 12. Blanks before the
// bracket go with it.
QString TFMaterialgruppe::Name_Aus_Beschriftung(const QString& Text, int Nummer) const
{
    // the caption carries the group's number: it is not part of the name
    static const QRegularExpression nummer(QStringLiteral("\\s*\\((\\d+)\\)\\s*$"));
    const QRegularExpressionMatch m = nummer.match(Text);
    if (m.hasMatch() && m.captured(1).toInt() == Nummer)
        return Text.left(m.capturedStart());
    return Text;
}

// --- opening and closing ---------------------------------------------------------------------

void TFMaterialgruppe::Nach_Dem_Oeffnen()
{
    fensterbau::anbinden({ta_Exec}, {qry_Material});
    lblAnzahl->clear();
}

// The order matters: the edited row is posted while the query is still open, then the list is
// closed, then ta_Exec is finished, and the base class takes down its part last.
void TFMaterialgruppe::doDestroy()
{
    // a row the database refuses as the window goes is dropped
    if (!TMaterialpflege::listenwerteSpeichern(qry_Material) && qry_Material->isEditing())
        qry_Material->cancel();
    // A failure while closing is swallowed so that the remaining steps still run.
    try {
        qry_Material->close();
    } catch (const std::exception&) {
    }
    m_zwischenablage.clear();
    fensterbau::abschliessen(ta_Exec);
    TFGruppenbaum::doDestroy();
}

// F2, F3 and F4 belong to the material list only while the grid itself has the focus; otherwise
// they go on to the base class like any other key. A key dealt with here is marked as handled and
// not passed on.
void TFMaterialgruppe::keyDown(mv::vcl::KeyEventArgs& args)
{
    const bool imRaster = focusWidget() == grdMatstamm;
    if (imRaster) {
        switch (args.key) {
        case Qt::Key_F2: mv::vcl::guarded([this] { Bearbeitungsmodus(); }); args.handled = true; return;
        case Qt::Key_F3: mv::vcl::guarded([this] { Zeilenmodus(); }); args.handled = true; return;
        // Goes through the menu action because its slot works out the current column.
        case Qt::Key_F4: actKopieren->trigger(); args.handled = true; return;
        default: break;
        }
    }
    TFGruppenbaum::keyDown(args);
}

void TFMaterialgruppe::Knoten_Gewaehlt(QTreeWidgetItem* Knoten)
{
    // Without a node the list stays as it is.
    if (Knoten)
        _Material_Anzeigen();
}

// Copying and cutting need marked rows, while duplicating and assigning need numbers on the
// clipboard, even if nothing is marked at the moment.
void TFMaterialgruppe::befehleAnpassen()
{
    const bool markiert = grdMatstamm->SelectedCount() > 0;
    actVorbereiten->setEnabled(markiert);
    actAusschneiden->setEnabled(markiert);
    actDuplizieren->setEnabled(!m_zwischenablage.isEmpty());
    actZuweisen->setEnabled(!m_zwischenablage.isEmpty());
}

// --- the list --------------------------------------------------------------------------------

void TFMaterialgruppe::_Material_Anzeigen()
{
    // Without a node there is no group to filter by, so the current list is left untouched.
    QTreeWidgetItem* k = Aktueller_Knoten();
    if (!k || !_dataGlobal)
        return;
    // Marks belong to rows of the old result and must not carry over to the new one.
    grdMatstamm->SelectNone();
    qry_Material->close();
    // Outer joins keep materials in the list whose unit or group has no matching record; with
    // inner joins they would vanish from it.
    QStringList sql{QStringLiteral("select M.*, H.Meng_einh, G.Bezeichnung as GruppeBez from Matstamm M"),
                    QStringLiteral("left outer join MengEinh H on (M.Preismengeneinheit = H.Nummer)"),
                    QStringLiteral("left outer join Matgrupp G on (M.gruppe = G.nummer)")};
    QVariantMap parameter;
    // With the tick set, the condition covers every number idListe returns for the node: a text
    // "5,7,9" is split into the three integers 5, 7 and 9. Without it, a single parameter compares
    // with the node's own number.
    if (cbUntergruppen->isChecked()) {
        QVariantList gruppen;
        for (const QString& n : TGruppenbaum::idListe(k).split(QLatin1Char(',')))
            gruppen << n.toInt();
        sql << QStringLiteral("where ") + _In_Liste_Bedingung(QStringLiteral("M.GRUPPE"), gruppen, QStringLiteral("G"),
                                                               parameter);
    } else {
        sql << QStringLiteral("where M.GRUPPE = :GRUPPE");
        parameter.insert(QStringLiteral("GRUPPE"), TGruppenbaum::nummerVon(k));
    }
    // Can start with "and" because both branches above have already added a where line.
    if (cbNurMaterialtyp->isChecked())
        sql << QStringLiteral("and M.ProfirstIdMaterial > 0");
    // Falls back to the first order line if no action is checked.
    int sortierung = 0;
    for (int i = 0; i < actSortierung.size(); ++i)
        if (actSortierung[i]->isChecked())
            sortierung = i;
    sql << QString::fromUtf8(kSortierungen[sortierung].order);
    const QString text = sql.join(QLatin1Char('\n'));
    // A false result ends the method before the new text is set. The query was closed above, so
    // the grid then stays empty.
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), text))
        return;
    qry_Material->setSql(text);
    fensterbau::parameterSetzen(qry_Material, parameter);
    if (!ta_View->active())
        ta_View->start();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Material, QStringLiteral("Problem beim Öffnen ")), QStringLiteral("_DatasetOpen"));
    // The count is asked for only if opening worked; after a failure the label shows 0.
    lblAnzahl->setText(QStringLiteral("Anzahl: ")
                       + QString::number(qry_Material->active() ? _dataGlobal->_Get_Anzahl_Datensaetze(qry_Material) : 0));
}

// Posts the values typed in the list and returns whether the caller may go on. A closed query has
// nothing to save and counts as success. On false the user has already been told, so callers just
// stop.
bool TFMaterialgruppe::_Material_Speichern()
{
    if (!qry_Material->active())
        return true;
    // Locked while posting, so no further input comes in; every way out below has to enable the
    // grid again.
    grdMatstamm->setEnabled(false);
    // a failed post is rolled back retaining before the user is told
    const TErgebnis<> r = TMaterialpflege::listenwerteSpeichern(qry_Material);
    // Must come before the general failure, because the cancel there throws the input away,
    // whereas here the user may keep the values.
    if (r.art() == TErgebnisBasis::Abgelehnt) {
        // another workstation's newer change: read anew or keep the values
        _Zeilenkonflikt_Klaeren(qry_Material, r.Meldung());
        grdMatstamm->setEnabled(true);
        return false;
    }
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        if (qry_Material->isEditing())
            qry_Material->cancel();
        grdMatstamm->setEnabled(true);
        return false;
    }
    grdMatstamm->setEnabled(true);
    return true;
}

// Returns display positions, as GetAsIntegerByIndex and SetSelectedByIndex expect them, not record
// numbers. The mark itself is stored per record: if position 2 shows record 5, Nodes[5] is tested
// and 2 is returned. The result is valid only until the list is reopened or reordered.
QList<int> TFMaterialgruppe::Markierte_Zeilen() const
{
    QList<int> out;
    if (!qry_Material->active())
        return out;
    auto& link = grdMatstamm->DataLink();
    for (int p = 0; p < grdMatstamm->Count(); ++p) {
        // A negative number means the position has no record behind it and would be out of range
        // as an index.
        const int zeile = link.RecNoOfIndex(p);
        if (zeile >= 0 && link.Nodes[size_t(zeile)].Selected)
            out << p;
    }
    return out;
}

// Material numbers, unlike positions, remain usable after the list is reopened or another group is
// shown, which is why the clipboard holds them.
QList<int> TFMaterialgruppe::Markierte_Materialien() const
{
    QList<int> out;
    for (int p : Markierte_Zeilen())
        out << grdMatstamm->GetAsIntegerByIndex(p, QStringLiteral("MATERIALNR"));
    return out;
}

// Opens the material of the current row, whatever is marked.
void TFMaterialgruppe::materialOeffnen()
{
    if (!qry_Material->active() || qry_Material->isEmpty())
        return;
    mv::vcl::WaitCursor sanduhr;
    _Material_Oeffnen_Text(qry_Material->fieldByName(QStringLiteral("MATERIALNR")).asString());
}

// --- moving, duplicating, assigning ----------------------------------------------------------

bool TFMaterialgruppe::Abwurf_Erlaubt(const QString& Quelle, QTreeWidgetItem* Ziel) const
{
    // Only rows dragged from the material grid are accepted, and only on a group without
    // subgroups, so dropping never puts materials directly into a parent group.
    return Quelle == grdMatstamm->objectName() && Ziel && Ziel->childCount() == 0;
}

// Moves the marked materials to the group they are dropped on and returns how many were moved, or
// -1 if nothing was done. The clipboard is not involved.
int TFMaterialgruppe::Materialien_Verschieben(QTreeWidgetItem* Ziel)
{
    // Read before SelectNone, which would leave nothing to collect.
    const QList<int> materialien = Markierte_Materialien();
    grdMatstamm->SelectNone();
    if (!Ziel || materialien.isEmpty() || !Abwurf_Erlaubt(grdMatstamm->objectName(), Ziel))
        return -1;
    const int gruppe = TGruppenbaum::nummerVon(Ziel);
    // The statement can be shown first; a false result stops before anything is written.
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), TMaterialpflege::zuweisenText(materialien, gruppe)))
        return -1;
    const TErgebnis<int> verschoben = _Basisdaten()->_Materialien_Gruppe_Zuweisen(materialien, gruppe);
    if (!_Ergebnis_Zeigen(verschoben, Routine(QStringLiteral("BaumDragDrop()"))))
        return -1;
    // Read again because the moved materials may no longer belong to the node on display.
    _Material_Anzeigen();
    return *verschoben;
}

void TFMaterialgruppe::Duplizieren_Vorbereiten()
{
    const QList<int> materialien = Markierte_Materialien();
    if (materialien.isEmpty()) {
        info(QStringLiteral("Sie müssen erst Materialien markieren!"));
        return;
    }
    // Appends, so materials can be collected from several groups before they are duplicated: 3
    // marked here and 2 in the next group make 5 entries. Cutting replaces the clipboard instead.
    m_zwischenablage << materialien;
    grdMatstamm->SelectNone();
}

void TFMaterialgruppe::Ausschneiden_Materialien()
{
    const QList<int> materialien = Markierte_Materialien();
    if (materialien.isEmpty()) {
        info(QStringLiteral("Sie müssen erst Materialien markieren!"));
        return;
    }
    // Replaces whatever was copied or cut before. Nothing is written yet; the materials stay in
    // their group until Zuweisen runs.
    m_zwischenablage = materialien;
    grdMatstamm->SelectNone();
}

// Duplicates the materials on the clipboard into the group of the current node. The list is read
// again afterwards, so the copies appear in it.
void TFMaterialgruppe::Duplizieren()
{
    if (m_zwischenablage.isEmpty()) {
        info(QStringLiteral("Es wurden keine Materialien kopiert!"));
        return;
    }
    const int gruppe = Aktuelle_Gruppe();
    if (!Aktueller_Knoten())
        return;
    const TErgebnis<TDuplizierergebnis> e = _Basisdaten()->_Materialien_Duplizieren(m_zwischenablage, gruppe);
    // The result is tested before it is dereferenced, since after a failure there is no value to
    // read. For the same group the clipboard is kept, so the user can choose another node and
    // repeat the command.
    if (e && e->Ergebnis == TDuplizieren::GleicheGruppe) {
        mv::vcl::messageDlg(
            QStringLiteral("Die kopierten Materialien können nicht zur gleichen Gruppe hinzugefügt werden!"),
            mv::vcl::MsgType::Error, mv::vcl::mbAbort);
        return;
    }
    _Ergebnis_Zeigen(e, Routine(QStringLiteral("Duplizieren()")));
    // From here on the clipboard is used up, so the command is disabled until materials are
    // collected again.
    m_zwischenablage.clear();
    grdMatstamm->SelectNone();
    _Material_Anzeigen();
}

// Second half of cutting: writes the current group into the materials on the clipboard. It uses
// the same data module call as dropping rows on the tree, but takes the numbers from the clipboard
// and the target from the current node.
void TFMaterialgruppe::Zuweisen()
{
    if (m_zwischenablage.isEmpty()) {
        info(QStringLiteral("Es wurden keine Materialien ausgewählt!"));
        return;
    }
    if (!Aktueller_Knoten())
        return;
    _Ergebnis_Zeigen(_Basisdaten()->_Materialien_Gruppe_Zuweisen(m_zwischenablage, Aktuelle_Gruppe()),
                     Routine(QStringLiteral("Zuweisen()")));
    m_zwischenablage.clear();
    grdMatstamm->SelectNone();
    _Material_Anzeigen();
}

// --- editing in the list ---------------------------------------------------------------------

void TFMaterialgruppe::Bearbeitungsmodus()
{
    // The marks go first, so rows marked in row mode do not limit a value copy made while editing.
    grdMatstamm->SelectNone();
    _Raster_Bearbeitbar(grdMatstamm, qry_Material,
                        {QStringLiteral("TRUMPF_MATERIALIDENTNR"), QStringLiteral("PROFIRSTIDMATERIAL"),
                         QStringLiteral("LEGIERUNGSZUSCHLAG"), QStringLiteral("SCHROTTZUSCHLAG")});
    // Marking several rows and editing cells exclude each other here; Zeilenmodus turns this back.
    grdMatstamm->MultiSelect = false;
}

void TFMaterialgruppe::Zeilenmodus()
{
    // Posts the edited row before the grid becomes read-only.
    _Material_Speichern();
    grdMatstamm->ReadOnly = true;
    grdMatstamm->MultiSelect = true;
}

// Writes the value of the current row into the same column of other materials and returns the
// number changed, or -1 if the column is not allowed, the list is empty, saving fails or the user
// declines.
int TFMaterialgruppe::Wert_Kopieren(const QString& Feld)
{
    const QString feld = Feld.toUpper();
    // The material type is refused here although it can be edited in the list; for several rows it
    // is set through Materialtyp_Zuweisen, which asks for the number.
    if (!TMaterialpflege::istKopierbareSpalte(feld) || feld == QLatin1String("PROFIRSTIDMATERIAL")
        || !qry_Material->active() || qry_Material->isEmpty())
        return -1;
    // Posted first, so the value read below is the saved one and the bulk update does not run
    // against an open edit.
    if (!_Material_Speichern())
        return -1;
    QVariant wert;
    QString anzeige;
    const mv::db::Field& f = qry_Material->fieldByName(feld);
    if (feld == QLatin1String("TRUMPF_MATERIALIDENTNR")) {
        // An empty text column stays null, so copying can also clear the column in the other rows.
        wert = f.isNull() ? QVariant() : QVariant(f.asString());
        anzeige = f.asString();
    } else {
        wert = f.asFloat();
        // Rounded for the question only: 1234.5 is shown as "1.234,50", and 1.234 as "1,23" while
        // 1.234 itself is written.
        anzeige = QLocale(QLocale::German).toString(f.asFloat(), 'f', 2);
    }
    if (mv::vcl::messageDlg(QStringLiteral("Soll der Wert \"") + anzeige
                                + QStringLiteral("\" in alle selektierten Sätze übernommen werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return -1;
    // every selected row, every row when none is selected
    QList<int> materialien;
    for (int p : TMaterialpflege::massenkopieZeilen(grdMatstamm->Count(), Markierte_Zeilen()))
        materialien << grdMatstamm->GetAsIntegerByIndex(p, QStringLiteral("MATERIALNR"));
    // Remembered by number, because reopening loses the cursor position.
    const QVariant aktuell = qry_Material->fieldByName(QStringLiteral("MATERIALNR")).value();
    int geaendert = 0;
    try {
        if (!ta_View->active())
            ta_View->start();
        geaendert = TMaterialpflege(ta_View->defaultDatabase(), ta_View).wertSetzen(feld, wert, materialien);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Material, Routine(QStringLiteral("Wert_Kopieren()")), e);
        return -1;
    }
    if (!_Material_Speichern())
        return -1;
    // Marks are lost when the query closes, so their positions are noted before and set again
    // afterwards. The SQL text is not rebuilt, and the column that the type filter tests is
    // refused above, so the filter drops no row because of this copy.
    const QList<int> markiert = Markierte_Zeilen();
    qry_Material->close();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Material, QStringLiteral("Problem beim Öffnen ")), QStringLiteral("_DatasetOpen"));
    if (qry_Material->active())
        qry_Material->locate(QStringLiteral("MATERIALNR"), aktuell);
    for (int p : markiert)
        grdMatstamm->SetSelectedByIndex(p, true);
    return geaendert;
}

// Sets one typed-in ProFirst material type for all marked materials. Unlike Wert_Kopieren it
// insists on marks and never falls back to the whole list.
void TFMaterialgruppe::Materialtyp_Zuweisen()
{
    const QList<int> materialien = Markierte_Materialien();
    if (materialien.isEmpty()) {
        info(QStringLiteral("Bitte Materialien markieren!"));
        return;
    }
    const QString eingabe = mv::vcl::inputBox(QStringLiteral("Mat.-Typ setzen"), QStringLiteral("Mat.-Typ-Nr."), QString());
    int typ = 0;
    // The input is checked before anything is locked or written; typ is used only after a
    // successful read.
    if (!TMaterialpflege::materialtypLesen(eingabe, typ)) {
        mv::vcl::messageDlg(QStringLiteral("Mat.-Typ-Nr. muss eine Zahl sein!"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    const QVariant aktuell = qry_Material->fieldByName(QStringLiteral("MATERIALNR")).value();
    grdMatstamm->setEnabled(false);
    try {
        if (!ta_View->active())
            ta_View->start();
        TMaterialpflege(ta_View->defaultDatabase(), ta_View).wertSetzen(QStringLiteral("PROFIRSTIDMATERIAL"), typ, materialien);
    } catch (const std::exception& e) {
        // Enabled before the error is shown, otherwise the grid would stay locked after this early
        // return.
        grdMatstamm->setEnabled(true);
        fensterbau::datenbankfehler(qry_Material, Routine(QStringLiteral("btnMaterialtypClick()")), e);
        return;
    }
    grdMatstamm->setEnabled(true);
    if (!_Material_Speichern())
        return;
    // Same sequence as in Wert_Kopieren: note the marks, reopen, go back to the material, mark
    // again.
    const QList<int> markiert = Markierte_Zeilen();
    qry_Material->close();
    _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Material, QStringLiteral("Problem beim Öffnen ")), QStringLiteral("_DatasetOpen"));
    if (qry_Material->active())
        qry_Material->locate(QStringLiteral("MATERIALNR"), aktuell);
    for (int p : markiert)
        grdMatstamm->SetSelectedByIndex(p, true);
}

// --- the CAM transfer ------------------------------------------------------------------------

int TFMaterialgruppe::ProFirst_Uebergabe()
{
    // Positions are fixed once at the start; the loop below moves the cursor, but values read by
    // position do not depend on it.
    const QList<int> zeilen = Markierte_Zeilen();
    if (zeilen.isEmpty()) {
        info(QStringLiteral("Bitte Materialien markieren!"));
        return -1;
    }
    QList<TProFirstZeile> pruefung;
    for (int p : zeilen)
        pruefung.append({grdMatstamm->GetAsIntegerByIndex(p, QStringLiteral("PROFIRSTIDMATERIAL")),
                         grdMatstamm->GetAsStringByIndex(p, QStringLiteral("MENG_EINH"))});
    // All marked rows are checked before the first is handed over, so one unsuitable type or unit
    // stops the whole run with nothing transferred.
    const TProFirstPruefung e = TMaterialpflege::proFirstPruefen(pruefung);
    if (!e.inOrdnung()) {
        info(e.meldung());
        return -1;
    }
    IProFirst& profirst = Schnittstelle<IProFirst>();
    auto sanduhr = std::make_unique<mv::vcl::WaitCursor>();
    pbUebergabe->setRange(0, int(zeilen.size()));
    pbUebergabe->setValue(0);
    // The loop moves the record cursor through the marked rows, so the user's row is noted here
    // and restored at the end.
    const QVariant aktuell = qry_Material->fieldByName(QStringLiteral("MATERIALNR")).value();
    grdMatstamm->setEnabled(false);
    int uebernommen = 0;
    for (int p : zeilen) {
        // Aus_Materialsatz reads the current record of the query, so the cursor has to stand on
        // the material first.
        qry_Material->locate(QStringLiteral("MATERIALNR"), grdMatstamm->GetAsIntegerByIndex(p, QStringLiteral("MATERIALNR")));
        // each failure is told as it happens; the run goes on
        const TErgebnis<> r = profirst.Material_Uebernehmen(TProFirstMaterial::Aus_Materialsatz(*qry_Material), false);
        if (_Ergebnis_Zeigen(r, QStringLiteral("_dataProFirst._Check_Material_Type")))
            ++uebernommen;
        // Counts attempts, not successes: with 3 marked materials and one refused, the bar still
        // reaches 3 and the closing message says "2 von 3".
        pbUebergabe->setValue(pbUebergabe->value() + 1);
    }
    // the CAM program's database stays open only for the run
    profirst.Verbindung_Schliessen();
    grdMatstamm->setEnabled(true);
    qry_Material->locate(QStringLiteral("MATERIALNR"), aktuell);
    // Ends the wait cursor before the message box waits for the user.
    sanduhr.reset();
    info(QString::number(uebernommen) + QStringLiteral(" von ") + QString::number(zeilen.size())
         + QStringLiteral(" Materialien wurden übernommen."));
    return uebernommen;
}
