/*
 * Null-tolerant helper functions that the program's forms call on Qt widgets, menus, datasets and
 * pixmaps. They are independent of each other except in a few places: enabling by rights asks the
 * installed rights callback, the flag function asks the installed flag callback and then uses the
 * scaler. Those two callbacks are the only state that outlives a call, so they must be installed
 * before the functions that consult them can have their full effect. Everything else works
 * directly on the objects passed in, and a missing object mostly means that nothing happens.
 */
#include "core/services/steuerelemente.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "components/grid/dbgrid.h"
#include "components/util/imagelist.h"
#include "platform/db/datasource.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbmemo.h"

namespace {

// The callback lives in a function-local static, so it is constructed on first use and does not
// depend on the initialisation order of other source files. Returning a reference lets the setter
// replace it in place.
KomponentenRecht& recht()
{
    static KomponentenRecht r;
    return r;
}

SprachflaggenQuelle& flaggen()
{
    static SprachflaggenQuelle q;
    return q;
}

// Qt gives helper widgets inside its composite controls names with this prefix, such as the
// viewport of a scroll area.
bool istQtIntern(const QObject* o)
{
    return o->objectName().startsWith(QLatin1String("qt_"));
}

// A menu entry with the caption "-" counts as a separator too, not only a true Qt separator.
bool istTrennstrich(const QAction* a)
{
    return a->isSeparator() || a->text() == QLatin1String("-");
}

} // namespace

// --- focus, rights, datasets ------------------------------------------------------------

void _Fokus_Setzen(QWidget* Control)
{
    if (!Control)
        return;
    QWidget* besitzer = Control->parentWidget();
    if (!besitzer || !besitzer->isVisible())
        return;
    try {
        Control->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

void _Komponentenrecht_Setzen(KomponentenRecht Recht)
{
    recht() = std::move(Recht);
}

// A null component is refused even when no callback is installed; the callback itself is never
// called with null.
bool _Komponente_Erlaubt(const QObject* Komponente)
{
    return Komponente && (!recht() || recht()(Komponente));
}

void _Controls_Nach_Rechten_Aktivieren(QWidget* Control, bool Rechte, bool Rekursiv)
{
    if (!Control)
        return;
    const bool erlaubt = Rechte && _Komponente_Erlaubt(Control);
    Control->setEnabled(erlaubt);
    if (!Rekursiv)
        return;
    // Each child is asked for its own right, so a child may be refused under an allowed parent.
    // The reverse has no visible effect: Qt keeps a child disabled while its parent is. Separate
    // windows and Qt's inner widgets are left out; the inner ones follow their control's state.
    for (QObject* o : Control->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !istQtIntern(w))
            _Controls_Nach_Rechten_Aktivieren(w, Rechte, true);
    }
}

void _Controls_Aktivieren(QWidget* Container, bool Aktivieren)
{
    if (!Container)
        return;
    for (QObject* o : Container->children()) {
        // The try block sits inside the loop so that an exception from one control does not keep
        // the remaining ones from being switched.
        try {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w)
                continue;
            if (qobject_cast<mv::vcl::DBEdit*>(w) || qobject_cast<mv::vcl::DBDateEdit*>(w)
                || qobject_cast<QTextEdit*>(w) || qobject_cast<mv::vcl::DBComboBox*>(w)
                || qobject_cast<mv::vcl::DBMemo*>(w) || qobject_cast<mv::vcl::DBLookupComboBox*>(w)
                || qobject_cast<QPushButton*>(w)) {
                w->setEnabled(Aktivieren);
            } else if (auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(w)) {
                mv::db::DataSource* ds = g->DataSource();
                mv::db::DataSet* set = ds ? ds->dataSet() : nullptr;
                // The grid stays enabled and only its ReadOnly flag changes, and only if it has
                // columns or its dataset has fields; otherwise the flag keeps its value.
                if (g->Columns().Count() > 0 || (set && set->fieldCount() > 0))
                    g->ReadOnly = !Aktivieren;
            }
        } catch (...) {
        }
    }
}

void _Datenmengen_Schliessen(QObject* Form)
{
    if (!Form)
        return;
    // The search covers all levels below the form, not just direct children. A non-zero tag
    // exempts a query from closing.
    for (mv::db::Query* q : Form->findChildren<mv::db::Query*>()) {
        if (q->active() && q->tag() == 0)
            q->close();
    }
}

void _MemTable_Leeren(mv::db::MemoryDataSet* MemTable, bool Oeffnen, bool Schliessen)
{
    if (!MemTable)
        return;
    // The earlier state is noted first because the table is opened for emptying in any case. With
    // both flags false it ends as it began; Schliessen is handled last and wins, so Oeffnen and
    // Schliessen together leave the table closed.
    const bool warOffen = MemTable->active();
    MemTable->open();
    MemTable->emptyDataSet();
    MemTable->close();
    if (warOffen)
        MemTable->open();
    if (Oeffnen)
        MemTable->open();
    if (Schliessen)
        MemTable->close();
}

bool _Dataset_Hat_Daten(mv::db::DataSet* DataSet, bool MitDatensaetzen)
{
    if (!DataSet)
        return false;
    if (!MitDatensaetzen)
        return true;
    // Without MitDatensaetzen mere existence is enough. Here the dataset must also be open, which
    // is tested before it is asked for records.
    return DataSet->active() && !DataSet->isEmpty();
}

bool _Grid_Hat_Daten(mv::comp::TwowCustomDBGrid* Grid, bool MitZeilen)
{
    if (!Grid)
        return false;
    return !MitZeilen || Grid->Count() > 0;
}

// --- menus, grids, lists, pagers, trees ------------------------------------------------------

void _Menue_Trennstriche_Bereinigen(QMenu* Menue)
{
    if (!Menue)
        return;
    const QList<QAction*> eintraege = Menue->actions();
    // 1. a separator right above another visible separator goes
    QAction* darunter = nullptr;
    // Walking upwards, darunter is the nearest visible entry below. In a run of separators the
    // lowest survives: "A, -, -, B, -" becomes "A, -, B, -". Hidden entries are skipped, so
    // separators with only hidden entries between them count as adjacent.
    for (int i = eintraege.size() - 1; i >= 0; --i) {
        QAction* a = eintraege[i];
        if (!a->isVisible())
            continue;
        if (istTrennstrich(a) && darunter && istTrennstrich(darunter))
            a->setVisible(false);
        else
            darunter = a;
    }
    // 2. and 3. no separator at the end or at the start
    for (int i = eintraege.size() - 1; i >= 0; --i) {
        // Only the outermost visible entry is looked at. One is enough, since the first pass left
        // no two visible separators next to each other. Entries are only hidden here, never shown
        // again.
        if (eintraege[i]->isVisible()) {
            if (istTrennstrich(eintraege[i]))
                eintraege[i]->setVisible(false);
            break;
        }
    }
    for (QAction* a : eintraege) {
        if (a->isVisible()) {
            if (istTrennstrich(a))
                a->setVisible(false);
            break;
        }
    }
    // 4. every sub-menu, visible or not
    for (QAction* a : eintraege) {
        if (a->menu())
            _Menue_Trennstriche_Bereinigen(a->menu());
    }
}

void _Gitterzelle_Zeichnen(QTableWidget* Grid, QPainter& Canvas, const QRect& Rechteck, int Spalte, int Zeile,
                           int Ausrichtung, bool Umbruch)
{
    // The background is filled before any check, so the rectangle is painted even without a grid
    // or with an unknown alignment.
    Canvas.fillRect(Rechteck, Canvas.brush());
    if (!Grid)
        return;
    const QTableWidgetItem* item = Grid->item(Zeile, Spalte);
    const QString text = item ? item->text() : QString();
    int flags = Qt::AlignTop;
    switch (Ausrichtung) {
    case 0:
        flags |= Qt::AlignLeft;
        break;
    case 1:
        flags |= Qt::AlignRight;
        break;
    case 2:
        flags |= Qt::AlignHCenter;
        break;
    default:
        return;
    }
    if (Umbruch)
        flags |= Qt::TextWordWrap;
    Canvas.drawText(Rechteck, flags, text);
}

void _Grid_Hinweisfenster_Gross(bool& Umbruch, bool& Standard, int& MaxHoehe, int& MaxBreite)
{
    Umbruch = true;
    Standard = true;
    MaxHoehe = 350;
    MaxBreite = 650;
}

void _Grid_Hinweisfenster_Klein(int& MaxHoehe, int& MaxBreite)
{
    MaxHoehe = 400;
    MaxBreite = 400;
}

void _ListView_Eintrag_Verschieben(QListWidget* Liste, int Richtung)
{
    if (!Liste)
        return;
    const QList<QListWidgetItem*> auswahl = Liste->selectedItems();
    QListWidgetItem* item = auswahl.isEmpty() ? nullptr : auswahl.first();
    if (!item)
        return;
    const int alt = Liste->row(item);
    int neu = alt;
    if (Richtung == 2 && alt > 0)
        neu = alt - 1;
    else if (Richtung == 3 && alt < Liste->count() - 1)
        neu = alt + 1;
    if (neu == alt)
        return;
    // Repainting is held back so that the list is not drawn while the entry is missing.
    Liste->setUpdatesEnabled(false);
    // takeItem hands the entry over without deleting it, and insertItem gives it back to the list.
    // The target index also fits after the removal: moving entry 1 of A, B, C, D down takes B out,
    // leaving A, C, D, and inserting at 2 gives A, C, B, D.
    QListWidgetItem* kopie = Liste->takeItem(alt);
    Liste->insertItem(neu, kopie);
    Liste->clearSelection();
    Liste->setCurrentItem(kopie);
    kopie->setSelected(true);
    Liste->setUpdatesEnabled(true);
}

void _ListView_Eintrag_Verschieben(QTreeWidget* Liste, int Richtung)
{
    if (!Liste)
        return;
    const QList<QTreeWidgetItem*> auswahl = Liste->selectedItems();
    QTreeWidgetItem* item = auswahl.isEmpty() ? nullptr : auswahl.first();
    // Only top-level entries are moved; a selected child node is left where it is.
    if (!item || item->parent())
        return;
    const int alt = Liste->indexOfTopLevelItem(item);
    int neu = alt;
    if (Richtung == 2 && alt > 0)
        neu = alt - 1;
    else if (Richtung == 3 && alt < Liste->topLevelItemCount() - 1)
        neu = alt + 1;
    if (neu == alt)
        return;
    Liste->setUpdatesEnabled(false);
    QTreeWidgetItem* kopie = Liste->takeTopLevelItem(alt);
    Liste->insertTopLevelItem(neu, kopie);
    Liste->clearSelection();
    Liste->setCurrentItem(kopie);
    kopie->setSelected(true);
    Liste->setUpdatesEnabled(true);
}

void _Register_Aktivieren(QTabWidget* Register, int Index)
{
    if (!Register || Register->count() == 0)
        return;
    const int n = Register->count();
    if (Index >= 0 && Index < n && Register->isTabVisible(Index)) {
        Register->setCurrentIndex(Index);
        return;
    }
    // the next page with a visible tab, going forward and round
    const int start = (Index >= 0 && Index < n) ? Index : n - 1;
    // With 4 pages and hidden page 2, the order tried is 3, 0, 1, 2. An Index out of range starts
    // from the last page, so the search begins at page 0. If no tab is visible, the current page
    // stays.
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        if (Register->isTabVisible(i)) {
            Register->setCurrentIndex(i);
            return;
        }
    }
}

// Unlike _Register_Aktivieren, this does not look at tab visibility and never moves on to another
// page.
void _Register_Seite_Aktivieren(QTabWidget* Register, int Index)
{
    if (Register && Index >= 0 && Index < Register->count())
        Register->setCurrentIndex(Index);
}

void _Register_Popupmenue_Fuellen(QObject* Besitzer, QMenu* Menue, QTabWidget* Register,
                                  const std::function<void(int Index)>& Klick)
{
    if (!Menue)
        return;
    Menue->clear();
    if (!Register)
        return;
    for (int i = 0; i < Register->count(); ++i) {
        if (!Register->isTabVisible(i))
            continue;
        auto* a = new QAction(Register->tabText(i), Besitzer ? Besitzer : Menue);
        // The page index is stored, not the menu position; the two differ as soon as a hidden tab
        // was skipped. With tab 1 hidden, the second entry carries 2.
        a->setData(i);
        // Klick and the index are captured by value, so they outlive this call. The action is the
        // context object, so the connection ends with it.
        if (Klick)
            QObject::connect(a, &QAction::triggered, a, [Klick, i] { Klick(i); });
        Menue->addAction(a);
    }
}

void _Baumknoten_Anzeigen(QTreeWidget* Baum, QTreeWidgetItem* Knoten)
{
    if (!Baum || !Knoten)
        return;
    // Only the ancestors are expanded, not the node itself. This comes before scrolling because a
    // node in a collapsed branch has no place to scroll to.
    for (QTreeWidgetItem* p = Knoten->parent(); p; p = p->parent())
        p->setExpanded(true);
    Baum->setCurrentItem(Knoten);
    Baum->scrollToItem(Knoten);
}

// --- pictures ---------------------------------------------------------------------------------

bool _Grafik_Skalieren(QPixmap& Grafik, int Breite, int Hoehe)
{
    try {
        if (Grafik.isNull() || Breite <= 0 || Hoehe <= 0)
            return false;
        QPixmap bild(Breite, Hoehe);
        // A new pixmap has undefined contents, so it is filled first; transparent parts of the
        // picture therefore turn white. The picture is stretched to the full area without keeping
        // its proportions.
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(bild.rect(), Grafik);
        // The painter must be finished before the pixmap is assigned on, since a pixmap should not
        // be copied while it is being painted. Grafik is replaced only after that, so the earlier
        // refusals leave it unchanged.
        p.end();
        Grafik = bild;
        return true;
    } catch (...) {
        return false;
    }
}

void _Sprachflaggen_Quelle_Setzen(SprachflaggenQuelle Quelle)
{
    flaggen() = std::move(Quelle);
}

void _Sprachflagge_In_ImageList(const QString& Sprache, mv::comp::TImageList* Liste, int Index)
{
    if (!Liste || !flaggen())
        return;
    QPixmap flagge = flaggen()(Sprache);
    if (flagge.isNull() || Index < 0 || Index >= Liste->Count())
        return;
    // The flag is brought to the list's picture size before the list is touched; up to this point
    // every early return leaves the list as it was.
    if (!_Grafik_Skalieren(flagge, Liste->Width(), Liste->Height()))
        return;
    // The picture is exchanged by rebuilding the list. All pictures are collected before Clear and
    // added again in the same order, so the other indexes keep their pictures.
    QList<QPixmap> bilder;
    for (int i = 0; i < Liste->Count(); ++i)
        bilder << (i == Index ? flagge : Liste->GetBitmap(i));
    Liste->Clear();
    for (const QPixmap& b : bilder)
        Liste->Add(b);
}

// The height comes before the width here, the other way round than in _Grafik_Skalieren. The size
// must match exactly, and a null pixmap is refused like a missing one.
TErgebnis<> _Bildgroesse_Pruefen(const QPixmap* Bild, int Hoehe, int Breite)
{
    if (!Bild || Bild->isNull())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurde keine Bilddatei ausgewählt."));
    if (Bild->height() != Hoehe || Bild->width() != Breite)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Die Bilddatei hat eine falsche Größe!\r\n\r\nErforderliche Größe: Höhe: ")
            + QString::number(Hoehe) + QStringLiteral(" dpi, Breite: ") + QString::number(Breite)
            + QStringLiteral(" dpi\r\nTatsächliche Größe:  Höhe: ") + QString::number(Bild->height())
            + QStringLiteral(" dpi, Breite: ") + QString::number(Bild->width()) + QStringLiteral(" dpi"));
    return {};
}
