/*
 * Shows the materials delivered in a period, summed per material, and narrows them by a tree of
 * material groups with check boxes. The list gets its rows from zeilen(), which first has lesen()
 * fetch deliveries and groups from the database and then keeps those that match the checked
 * groups. Changing a check only filters the deliveries already held in m_lieferungen. Three flags
 * steer this: m_bereit holds back the first reading, m_nurFiltern skips the database, and m_setzen
 * silences the tree while code changes it.
 */
#include "purchasing/statistik/fauswertunglieferungenmaterial.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listendienste.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/memorydataset.h"
#include "platform/db/transaction.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;
using mv::comp::TwowDBGridColumn;

namespace {

// Marks the missing group in two places, the tree node "-1" and the grid's group cell, and also
// colours the notice at the top of the window.
const QColor kOhneGruppe(255, 196, 196);

} // namespace

TFAuswertungLieferungenMaterial::TFAuswertungLieferungenMaterial(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(
        QStringLiteral("TFAuswertungLieferungenMaterial"), QStringLiteral("Auswertung Materiallieferungen (Einkauf)"),
        QStringLiteral("Führen Sie hier eine Auswertung auf Materiallieferungen im Einkauf über den gewählten Zeitraum "
                       "aus. Gleiches Material wird in Liefermenge, Gesamtgewicht und Gesamtwert summiert. Ein leeres "
                       "Starttdatum im Filter wird automatisch belegt mit dem heutigen Tag - 30 Tage, ein leeres "
                       "Enddatum wird mit dem heutigen Tag belegt. Sie haben die Möglichkeit, die Lieferungen im "
                       "mittleren Bereich auf bestimmte Materialgruppen einzugrenzen. Weiterhin besteht die Option zum "
                       "Exportieren der Daten nach CSV zur weiteren Verarbeitung."));
    resize(1150, 700);
    // Hands the base window the source of its rows. The call can come before FormCreate is
    // through, which m_bereit in zeilen() deals with.
    Zeilen_Aus([this] { return zeilen(); });
    mem_Liste->setObjectName(QStringLiteral("mt_Lieferungen"));
    grd_Liste->setObjectName(QStringLiteral("wowgrd_Lieferungen"));

    lbl_Test = fensterbau::benannt(new QLabel(QStringLiteral("TEST") + QString(25, QLatin1Char(' '))
                                                  + QStringLiteral("Diese Auswertung befindet sich in der Testphase!"),
                                              this),
                                   "lbl_Test");
    lbl_Test->setAutoFillBackground(true);
    QPalette p = lbl_Test->palette();
    p.setColor(QPalette::Window, kOhneGruppe);
    lbl_Test->setPalette(p);
    // Index 0 puts the notice above everything else. This relies on the window's main layout being
    // a box layout.
    qobject_cast<QBoxLayout*>(layout())->insertWidget(0, lbl_Test);

    dtp_DatumVon = fensterbau::datumsfeld(this, "dtp_DatumVon");
    dtp_DatumBis = fensterbau::datumsfeld(this, "dtp_DatumBis");
    Filterfeld(QStringLiteral("Lieferung von"), dtp_DatumVon);
    Filterfeld(QStringLiteral("Lieferung bis"), dtp_DatumBis);
    Filterleiste()->addStretch(1);

    auto* gruppen = new QGroupBox(QStringLiteral("Materialgruppen-Auswahl"), this);
    auto* gv = new QVBoxLayout(gruppen);
    wowgrd_MatGruppen = fensterbau::benannt(new QTreeWidget(gruppen), "wowgrd_MatGruppen");
    wowgrd_MatGruppen->setHeaderLabels({QStringLiteral("Materialgruppen")});
    wowgrd_MatGruppen->setMinimumWidth(260);
    gv->addWidget(wowgrd_MatGruppen, 1);
    auto* gk = new QHBoxLayout;
    gv->addLayout(gk);
    btn_UnselectAll = fensterbau::knopfInZeile(gruppen, gk, "btn_UnselectAll", QStringLiteral("Auswahl aufheben"));
    btn_SelectAll = fensterbau::knopfInZeile(gruppen, gk, "btn_SelectAll", QStringLiteral("Alles auswählen"));
    chbx_AutoSelect_SubNodes = fensterbau::benannt(
        new QCheckBox(QStringLiteral("Untergruppen bei Auswahl einer Obergruppe automatisch auswählen"), gruppen),
        "chbx_AutoSelect_SubNodes");
    chbx_AutoSelect_SubNodes->setChecked(true);
    gv->addWidget(chbx_AutoSelect_SubNodes);
    Seitenbereich_Setzen(gruppen);

    // Sets up a numeric column, right-aligned and with two decimals. The dimensions use a format
    // without thousands separators, while quantity, weight and value have them.
    const auto zahl = [this](const char* feld, const QString& titel, const char* format) {
        TwowDBGridColumn* c = Spalte(QLatin1String(feld), titel);
        c->SetFormatString(QLatin1String(format));
        c->Alignment = mv::comp::TAlignment::taRightJustify;
        return c;
    };
    Spalte(QStringLiteral("MATERIALNUMMER"), QStringLiteral("Nummer *"));
    Spalte(QStringLiteral("MATERIALBEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("MATERIALGRUPPE"), QStringLiteral("Gruppe"));
    Spalte(QStringLiteral("WERKSTOFF"), QStringLiteral("Werkstoff"));
    zahl("FORMATX", QStringLiteral("Format X"), "0.00");
    zahl("FORMATY", QStringLiteral("Format Y"), "0.00");
    zahl("FORMATZ", QStringLiteral("Format Z"), "0.00");
    zahl("LIEFERMENGE", QStringLiteral("Liefermenge"), "#,##0.00");
    zahl("GESAMTGEWICHT", QStringLiteral("Gewicht"), "#,##0.00");
    zahl("GESAMTWERT", QStringLiteral("Wert"), "#,##0.00");
    // Hidden from the user but needed in the grid's data: the colouring below reads the group
    // number from it.
    Spalte(QStringLiteral("MATERIALGRUPPENUMMER"), QStringLiteral("MATERIALGRUPPENUMMER"))->SetVisible(false);
    // a material without group stands out
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, TwowDBGridColumn& c, QBrush& pinsel, QPen&,
                                     QFont&, bool&) {
        if (c.FieldName().toUpper() != QLatin1String("MATERIALGRUPPE"))
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        // The cell is being painted for some visible row, not for the current record, so the
        // displayed index is first translated into a record number. A negative result has no
        // record behind it and keeps the normal colour.
        const int zeile = link.RecNoOfIndex(link.DisplayIndex);
        if (zeile >= 0 && link.GetAsIntegerByRecNo(zeile, QStringLiteral("MATERIALGRUPPENUMMER")) == -1)
            pinsel = QBrush(kOhneGruppe);
    };
    Spalte_Oeffnet(QStringLiteral("MATERIALNUMMER"), [](const QString& nr) { _Material_Oeffnen_Text(nr); });
    // Double-clicking goes through materialOeffnen, which checks for an empty list first.
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { materialOeffnen(); };
    Anzahl_Anzeigen(QStringLiteral("Materiallieferungen [%1 Material(ien)]"));

    lbl_Summen = fensterbau::benannt(new QLabel(this), "lbl_Summen");
    lbl_Summen->setAlignment(Qt::AlignRight);
    Unterbereich_Setzen(lbl_Summen);

    // the export of the shown rows under the evaluation's own name
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // Takes the place of the two export actions withdrawn above, at the front of the button row.
    btn_CSVExport = fensterbau::knopf(ip_Fuss, QStringLiteral("btn_CSVExport"), QStringLiteral("CSV-Export"));
    Knopfleiste()->insertWidget(0, btn_CSVExport);

    qvFormData_AuswertLiefMat = new TqvFormData(this);
    qvFormData_AuswertLiefMat->setObjectName(QStringLiteral("qvFormData_AuswertLiefMat"));

    connect(btn_CSVExport, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_CSVExportClick(); }); });
    connect(btn_SelectAll, &QPushButton::clicked, this, [this] { btn_SelectAllClick(); });
    connect(btn_UnselectAll, &QPushButton::clicked, this, [this] { btn_UnselectAllClick(); });
    // The tree reports every change of a check box, including those made by code. Without the test
    // on m_setzen, checking a group with ten sub-groups would filter the list again for each of
    // them.
    connect(wowgrd_MatGruppen, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* z, int) {
        if (!m_setzen)
            wowgrd_MatGruppenSelect(z);
    });
}

void TFAuswertungLieferungenMaterial::FormCreate()
{
    // the first reading waits for "Aktualisieren"
    TFListenfenster::FormCreate();
    // Set only after the base class has finished, so a refresh during its FormCreate gets an empty
    // list and does not touch the database.
    m_bereit = true;
}

// Reached with m_nurFiltern off, so this path reads the database again and rebuilds the tree,
// which clears the checks made before.
void TFAuswertungLieferungenMaterial::btn_AktualisierenClick()
{
    Aktualisieren();
}

// Delivers the rows for the list, reading from the database or only filtering, depending on
// m_nurFiltern. Before FormCreate is done it returns an empty list, not an empty optional.
std::optional<QList<QVariantMap>> TFAuswertungLieferungenMaterial::zeilen()
{
    if (!m_bereit)
        return QList<QVariantMap>{};
    if (!m_nurFiltern)
        lesen();
    // Has to be read after lesen(), because that call replaces the tree and its check boxes. After
    // a new reading the set is therefore empty, and Sichtbar decides what is shown without a
    // selection.
    const QSet<QString> gewaehlt = Gewaehlt();
    QList<QVariantMap> zeilen;
    for (const TMaterialLieferung& l : std::as_const(m_lieferungen)) {
        if (!TMaterialLieferungen::Sichtbar(l, gewaehlt))
            continue;
        // The keys must match the field names of the columns set up in the constructor.
        zeilen << QVariantMap{{QStringLiteral("MATERIALNUMMER"), l.MaterialNr},
                              {QStringLiteral("MATERIALBEZEICHNUNG"), l.Bezeichnung},
                              {QStringLiteral("MATERIALGRUPPE"), l.Gruppe},
                              {QStringLiteral("WERKSTOFF"), l.Werkstoff},
                              {QStringLiteral("FORMATX"), l.FormatX},
                              {QStringLiteral("FORMATY"), l.FormatY},
                              {QStringLiteral("FORMATZ"), l.FormatZ},
                              {QStringLiteral("LIEFERMENGE"), l.Liefermenge},
                              {QStringLiteral("GESAMTGEWICHT"), l.Gewicht},
                              {QStringLiteral("GESAMTWERT"), l.Wert},
                              {QStringLiteral("MATERIALGRUPPENUMMER"), l.GruppenNr}};
    }
    return zeilen;
}

// Fetches deliveries and groups in two separate transactions on one connection object. Tree and
// deliveries are emptied first, so a failed reading leaves no old figures beside a new period.
void TFAuswertungLieferungenMaterial::lesen()
{
    m_setzen = true;
    wowgrd_MatGruppen->clear();
    m_setzen = false;
    m_lieferungen.clear();
    // Blocks a second start while the reading runs. The scope guard releases the button on every
    // way out, also when the group query throws.
    btn_Aktualisieren->setEnabled(false);
    const auto ende = qScopeGuard([this] { btn_Aktualisieren->setEnabled(true); });
    auto* ta = neueTransaktion(nullptr, QStringLiteral("ta_Lieferungen"));
    // The transaction is made without an owner, so this pointer deletes it at the end of the
    // method. It is declared before both guards and therefore outlives them.
    std::unique_ptr<mv::db::Transaction> besitz(ta);
    QDateTime von, bis;
    // Turns the two date fields into the limits of the query; today's date is passed in for the
    // case of empty fields.
    TMaterialLieferungen::Zeitraum(fensterbau::datum(dtp_DatumVon), fensterbau::datum(dtp_DatumBis),
                                   QDate::currentDate(), von, bis);
    try {
        TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
        // Assigned only if the call succeeds. After an error the list stays empty, the message is
        // shown, and the method goes on to the groups.
        m_lieferungen = TMaterialLieferungen::Ermitteln(ta, von, bis);
        w.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(
                QStringLiteral("TFAuswertungLieferungenMaterial._Materiallieferungen_Ermitteln()"),
                QStringLiteral("Problem beim Ermitteln der Materiallieferungen."), fehlerText(e), &e);
    }
    // the group query's errors reach the caller
    TransaktionsWaechter w(gebunden(ta), TransaktionsBeginn::Neu);
    // Gets the deliveries just read, so it must run after them. The first guard has ended with the
    // try block, which leaves the transaction free for a new start.
    const QList<TMaterialgruppenKnoten> knoten = TMaterialLieferungen::Gruppen_Laden(ta, m_lieferungen);
    w.festschreiben();
    gruppenBaum(knoten);
}

// Builds the tree in two passes, because a group may come in the list before the group above it.
// With 12 below 3 and 12 listed first, the first pass makes both items and the second hangs 12
// under 3.
void TFAuswertungLieferungenMaterial::gruppenBaum(const QList<TMaterialgruppenKnoten>& Knoten)
{
    m_setzen = true;
    QHash<QString, QTreeWidgetItem*> zeilen;
    for (const TMaterialgruppenKnoten& k : Knoten) {
        auto* z = new QTreeWidgetItem;
        z->setText(0, k.Bezeichnung);
        // The id is stored in the item as text; Gewaehlt reads it back from the same role to
        // compare it with the deliveries.
        z->setData(0, Qt::UserRole, k.Id);
        z->setCheckState(0, Qt::Unchecked);
        if (k.Id == QLatin1String("-1"))
            z->setBackground(0, kOhneGruppe);
        zeilen.insert(k.Id, z);
    }
    for (const TMaterialgruppenKnoten& k : Knoten) {
        QTreeWidgetItem* z = zeilen.value(k.Id);
        // A parent id that is not in the list gives null here, and the group then stands at the
        // top level instead of being lost. The test below also keeps a group from becoming its own
        // child.
        QTreeWidgetItem* eltern = k.PrevId.isEmpty() ? nullptr : zeilen.value(k.PrevId);
        if (eltern && eltern != z)
            eltern->addChild(z);
        else
            wowgrd_MatGruppen->addTopLevelItem(z);
    }
    // Called after all items are in place, as it opens only what the tree already holds.
    wowgrd_MatGruppen->expandAll();
    m_setzen = false;
}

// Passes the state down through all levels. Each step changes a check box, so the caller must have
// set m_setzen.
void TFAuswertungLieferungenMaterial::auswahlSetzen(QTreeWidgetItem* Zeile, Qt::CheckState Zustand)
{
    Zeile->setCheckState(0, Zustand);
    for (int i = 0; i < Zeile->childCount(); ++i)
        auswahlSetzen(Zeile->child(i), Zustand);
}

// Reacts to one click by the user. With the option on, the clicked group's new state, checked or
// not, is copied to everything below it. The list is filtered once at the end, however many boxes
// changed.
void TFAuswertungLieferungenMaterial::wowgrd_MatGruppenSelect(QTreeWidgetItem* Zeile)
{
    if (Zeile && chbx_AutoSelect_SubNodes->isChecked()) {
        m_setzen = true;
        auswahlSetzen(Zeile, Zeile->checkState(0));
        m_setzen = false;
    }
    filtern();
}

// Collects the ids of checked groups on all levels, since the iterator visits children too. A
// checked parent does not bring in its unchecked children here; that happens only through the
// automatic selection.
QSet<QString> TFAuswertungLieferungenMaterial::Gewaehlt() const
{
    QSet<QString> ids;
    for (QTreeWidgetItemIterator it(wowgrd_MatGruppen); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            ids.insert((*it)->data(0, Qt::UserRole).toString());
    return ids;
}

// Walks the whole tree with the change signal held back, so a single filter run follows instead of
// one per group.
void TFAuswertungLieferungenMaterial::btn_SelectAllClick()
{
    m_setzen = true;
    for (QTreeWidgetItemIterator it(wowgrd_MatGruppen); *it; ++it)
        (*it)->setCheckState(0, Qt::Checked);
    m_setzen = false;
    filtern();
}

// Leaves an empty selection, the same state as directly after a new reading.
void TFAuswertungLieferungenMaterial::btn_UnselectAllClick()
{
    m_setzen = true;
    for (QTreeWidgetItemIterator it(wowgrd_MatGruppen); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    m_setzen = false;
    filtern();
}

// Refreshes the list from memory. Without the flag, zeilen() would call lesen(), which clears the
// tree and with it the selection the user has just made. The guard resets the flag even if the
// refresh throws, so that the next "Aktualisieren" reads the database again.
void TFAuswertungLieferungenMaterial::filtern()
{
    m_nurFiltern = true;
    const auto ende = qScopeGuard([this] { m_nurFiltern = false; });
    Aktualisieren();
}

// Sums the same rows that zeilen() shows, with the same visibility test on the same data. A change
// to the filter must be made in both methods, or the totals no longer match the list.
void TFAuswertungLieferungenMaterial::Geladen()
{
    double menge = 0, gewicht = 0, wert = 0;
    const QSet<QString> gewaehlt = Gewaehlt();
    for (const TMaterialLieferung& l : std::as_const(m_lieferungen)) {
        if (!TMaterialLieferungen::Sichtbar(l, gewaehlt))
            continue;
        menge += l.Liefermenge;
        gewicht += l.Gewicht;
        wert += l.Wert;
    }
    const QLocale de(QLocale::German, QLocale::Germany);
    // Uses German number format whatever the system's locale is: 1234.5 appears as "1.234,50".
    lbl_Summen->setText(QStringLiteral("Liefermenge %1   Gewicht %2   Wert %3")
                            .arg(de.toString(menge, 'f', 2), de.toString(gewicht, 'f', 2), de.toString(wert, 'f', 2)));
}

// Counts the rows in the grid after filtering, not the deliveries held in memory.
int TFAuswertungLieferungenMaterial::Gezeigt() const
{
    return grd_Liste->Count();
}

void TFAuswertungLieferungenMaterial::materialOeffnen()
{
    if (Gezeigt() == 0)
        return;
    const QString nr = grd_Liste->GetAsString(QStringLiteral("MATERIALNUMMER"));
    // The number is copied into the call, so opening does not depend on the grid's current row any
    // more. Errors while opening are handled by the guard and do not leave the event handler.
    if (!nr.isEmpty())
        mv::vcl::guarded([nr] { _Material_Oeffnen_Text(nr); });
}

// Exports the rows the list currently shows, so the group selection applies to the file too. It
// does nothing if the list is empty or no export service is registered.
void TFAuswertungLieferungenMaterial::btn_CSVExportClick()
{
    if (Gezeigt() == 0)
        return;
    if (!_Listendienst_Da(Listendienste().Exportieren))
        return;
    // Puts the data set on its first record, since the user may have left it on any row.
    mem_Liste->first();
    // The time stamp gives each export its own name down to the second: 5 March 2024, 14:07:09
    // becomes "050324_140709".
    Listendienste().Exportieren(mem_Liste, QStringLiteral("Auswertung_Materiallieferungen_Einkauf_")
                                               + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss")));
}
