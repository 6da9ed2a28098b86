#pragma once
// Program-wide helpers for controls: focus, enabling by rights, closing a
// form's datasets, emptying memory tables, tidying menus, drawing string
// grid cells, grid hint sizes, moving list entries, the pages of a tabbed
// pager, tree nodes and pictures. They keep no state and never raise where
// the description says an error is ignored.
//
// The controls of the program stand in for those of the original: a string
// grid is a QTableWidget, a list view a QListWidget (or the top level of a
// QTreeWidget), the tabbed pager a QTabWidget, the tree view a QTreeWidget,
// a rich edit a QTextEdit, a bit button any QAbstractButton.
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

class QAbstractButton;
class QListWidget;
class QMenu;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QObject;
class QPainter;
namespace mv::db {
class DataSet;
class MemoryDataSet;
}
namespace mv::comp {
class TImageList;
class TwowCustomDBGrid;
}

// --- focus, rights, datasets ------------------------------------------------
// focuses the control unless it is absent, has no parent, or its parent is
// not visible; errors are ignored
void _Fokus_Setzen(QWidget* Control);

// The rights component's answer for a control (TApplicationGuard's
// IsComponentEnabled); the main program installs it after login. Without
// one every control is allowed.
using KomponentenRecht = std::function<bool(const QObject* Komponente)>;
void _Komponentenrecht_Setzen(KomponentenRecht Recht);
// the user's rights allow the component (a control or a menu action of a form)
bool _Komponente_Erlaubt(const QObject* Komponente);
// with `Rechte` the control is enabled exactly when the user's rights allow
// it, without it disabled; `Rekursiv` does the same for all child controls
void _Controls_Nach_Rechten_Aktivieren(QWidget* Control, bool Rechte, bool Rekursiv);
// the data-aware edits, date pickers, rich edits, combo boxes, memos, lookup
// combos and buttons directly on the container are enabled or disabled; a
// data grid becomes read-only (or editable); errors are ignored
void _Controls_Aktivieren(QWidget* Container, bool Aktivieren);
// closes every open dataset of the form whose Tag is 0
void _Datenmengen_Schliessen(QObject* Form);
// empties the memory table (see description in the source)
void _MemTable_Leeren(mv::db::MemoryDataSet* MemTable, bool Oeffnen, bool Schliessen);
bool _Dataset_Hat_Daten(mv::db::DataSet* DataSet, bool MitDatensaetzen);
bool _Grid_Hat_Daten(mv::comp::TwowCustomDBGrid* Grid, bool MitZeilen);

// --- menus, grids, lists, pagers, trees --------------------------------------
// hides surplus separators (doubled, first, last) of the menu, recursively
void _Menue_Trennstriche_Bereinigen(QMenu* Menue);
// fills the rectangle with the background and draws the cell's text:
// alignment 0 left, 1 right, 2 centred (others: no text), word-wrapped
// when asked
void _Gitterzelle_Zeichnen(QTableWidget* Grid, QPainter& Canvas, const QRect& Rechteck, int Spalte, int Zeile,
                           int Ausrichtung, bool Umbruch);
void _Grid_Hinweisfenster_Gross(bool& Umbruch, bool& Standard, int& MaxHoehe, int& MaxBreite);
void _Grid_Hinweisfenster_Klein(int& MaxHoehe, int& MaxBreite);
// Richtung 2 up, 3 down: the selected entry moves one place
void _ListView_Eintrag_Verschieben(QListWidget* Liste, int Richtung);
void _ListView_Eintrag_Verschieben(QTreeWidget* Liste, int Richtung);
// activates the page, or the next page with a visible tab
void _Register_Aktivieren(QTabWidget* Register, int Index);
void _Register_Seite_Aktivieren(QTabWidget* Register, int Index);
// one item per page with a visible tab (caption, Tag = page index)
void _Register_Popupmenue_Fuellen(QObject* Besitzer, QMenu* Menue, QTabWidget* Register,
                                  const std::function<void(int Index)>& Klick);
// expands the node's ancestors, selects it and scrolls it into view
void _Baumknoten_Anzeigen(QTreeWidget* Baum, QTreeWidgetItem* Knoten);

// --- pictures ---------------------------------------------------------------------
// the picture stretched to the size; false on any error
bool _Grafik_Skalieren(QPixmap& Grafik, int Breite, int Hoehe);
// The flag of a language (from the customer area's data); installed by the
// program. Without one no flag is put into the list.
using SprachflaggenQuelle = std::function<QPixmap(const QString& Sprache)>;
void _Sprachflaggen_Quelle_Setzen(SprachflaggenQuelle Quelle);
void _Sprachflagge_In_ImageList(const QString& Sprache, mv::comp::TImageList* Liste, int Index);
// error box and false when there is no picture or its size differs
TErgebnis<> _Bildgroesse_Pruefen(const QPixmap* Bild, int Hoehe, int Breite);
