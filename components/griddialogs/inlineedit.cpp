/*
 * Edits a single cell in place. StartInlineEdit checks the permissions, lays a panel over the
 * cell, puts an editor into it and records both in a Sitzung, a child object of the grid that is
 * found again by its name. The Sitzung filters the events of grid and editor and turns keys and
 * clicks into EndInlineEdit, which writes if asked, gives back or deletes the editor and finally
 * deletes the Sitzung. A grid has at most one such editor, because starting a new one ends the
 * open one first.
 */
#include "components/griddialogs/inlineedit.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

#include "components/grid/dbgrid.h"
#include "components/griddialogs/editoren.h"
#include "components/util/gradient.h"
#include "components/validation/qvccontrols.h"
#include "platform/text/format.h"
#include "platform/vcl/screen.h"

namespace mv::comp {

namespace {

// The constructor sets this name and sitzungVon searches for it. No other direct child of the grid
// may carry it, since the lookup goes by the name.
const char* const kSitzung = "wowInlineEdit";

// One open editor: the panel on the cell, the editor in it, the column.
class Sitzung : public QObject {
public:
    // As a child of the grid the object is deleted with it at the latest. The filter on the grid
    // is installed here, the one on the editor by StartInlineEdit once the editor exists.
    Sitzung(TwowCustomDBGrid& grid, TwowDBGridColumn& column) : QObject(&grid), grid(&grid), column(&column)
    {
        setObjectName(QString::fromLatin1(kSitzung));
        grid.installEventFilter(this);
    }
    ~Sitzung() override
    {
        // The pointer is already null when the grid itself is being destroyed and deletes its
        // children.
        if (grid)
            grid->removeEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == grid && e->type() == QEvent::MouseButtonPress) {
            // EndInlineEdit deletes this object, so the grid is kept in a local pointer and no
            // member may be touched after the call. Returning false lets the grid handle the click
            // as usual.
            QPointer<TwowCustomDBGrid> g = grid;
            EndInlineEdit(*g, false);
            return false;
        }
        if (o == editor && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            QPointer<TwowCustomDBGrid> g = grid;
            switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                EndInlineEdit(*g, true);
                return true;
            case Qt::Key_Escape:
                EndInlineEdit(*g, false);
                return true;
            case Qt::Key_Up:
                EndInlineEdit(*g, true);
                // The value is written before the highlight moves, because EndInlineEdit writes to
                // the highlighted row. The check covers a grid that a handler destroyed while
                // writing.
                if (g)
                    g->Prior();
                return true;
            case Qt::Key_Down:
                EndInlineEdit(*g, true);
                if (g)
                    g->Next();
                return true;
            default:
                break;
            }
        }
        return false;
    }

    QPointer<TwowCustomDBGrid> grid;
    QPointer<TwowDBGridColumn> column;
    QPointer<TwowTransparentPanel> panel;
    QPointer<QWidget> editor;
    // The former parent of a borrowed Component, to which EndInlineEdit returns it.
    QPointer<QWidget> componentParent;
    bool eigenerEditor = false;
    // Set while EndInlineEdit runs, see there.
    bool schliesst = false;
};

Sitzung* sitzungVon(const TwowCustomDBGrid& grid)
{
    return grid.findChild<Sitzung*>(QString::fromLatin1(kSitzung), Qt::FindDirectChildrenOnly);
}

// Turns the collection index into the place on screen that GetCellRect expects: with DisplayOrder
// {4, 0, 2} the column of index 2 is at position 2 and that of index 4 at 0. A column not
// displayed gives -1.
int anzeigePosition(const TwowCustomDBGrid& grid, const TwowDBGridColumn& column)
{
    const auto& order = grid.Columns().DisplayOrder;
    const auto it = std::find(order.begin(), order.end(), column.Index());
    return it == order.end() ? -1 : int(it - order.begin());
}

bool zahlentyp(mv::db::FieldType t)
{
    using FT = mv::db::FieldType;
    return t == FT::Smallint || t == FT::Integer || t == FT::Word || t == FT::Float || t == FT::Currency;
}

} // namespace

QWidget* InlineEditor(const TwowCustomDBGrid& grid)
{
    Sitzung* s = sitzungVon(grid);
    return s ? s->editor.data() : nullptr;
}

QWidget* InlineEditPanel(const TwowCustomDBGrid& grid)
{
    Sitzung* s = sitzungVon(grid);
    return s ? s->panel.data() : nullptr;
}

bool StartInlineEdit(TwowCustomDBGrid& grid, TwowDBGridColumn& column, QChar typed)
{
    // These checks come first and change nothing, so a refused start leaves an editor that is
    // already open as it is.
    if (column.DisplayType() == TwowDBGridDisplay::wowColumnCheckBox || !column.Editable || column.ReadOnly
        || !column.InlineEdit || grid.ReadOnly)
        return false;
    const int position = grid.Index();
    if (grid.Count() == 0 || position < 0)
        return false;
    const int spalte = anzeigePosition(grid, column);
    if (spalte < 0)
        return false;
    // The open editor is written and closed before the cell is measured, as closing it refreshes
    // the view.
    if (sitzungVon(grid))
        EndInlineEdit(grid, true);

    // a column reaching beyond the visible area: one column on
    QRect r = grid.GetCellRect(position, spalte);
    const int rechts = grid.width() - (grid.VerticalBar() && grid.VerticalBar()->isVisible()
                                           ? grid.VerticalBar()->width()
                                           : 0);
    // Scrolling moves the cell, so its rectangle has to be read again after the refresh; the panel
    // would otherwise lie on the old place.
    if (r.right() > rechts && grid.HorizontalBar()) {
        grid.HorizontalBar()->setValue(grid.HorizontalBar()->value() + 1);
        grid.RefreshView(true, true);
        r = grid.GetCellRect(position, spalte);
    }

    auto* s = new Sitzung(grid, column);
    s->panel = new TwowTransparentPanel(&grid);
    s->panel->setObjectName(QStringLiteral("wowInlinePanel"));
    s->panel->setGeometry(r);

    const QString zelle = grid.GetAsStringByIndex(position, column.Name());
    QWidget* editor = nullptr;
    // A Component is only borrowed: its parent is remembered, eigenerEditor stays false and its
    // value is set by OnSetEdit alone.
    if (column.Component) {
        editor = column.Component;
        s->componentParent = editor->parentWidget();
        editor->setParent(s->panel);
        if (column.OnSetEdit)
            column.OnSetEdit(column, editor, column.Name(), zelle);
    } else if (column.FieldType == mv::db::FieldType::Date) {
        editor = griddialogs::neuerDatumsEditor(s->panel, grid.GetAsDateTimeByIndex(position, column.Name()).date());
        s->eigenerEditor = true;
    } else {
        const griddialogs::EditArt art = column.FieldType == mv::db::FieldType::String ? griddialogs::EditArt::Text
                                         : zahlentyp(column.FieldType)                   ? griddialogs::EditArt::Zahl
                                                                                         : griddialogs::EditArt::Vorgabe;
        editor = griddialogs::neuerTextEditor(s->panel, art, int(column.Alignment), zelle);
        // a floating-point column takes the decimal comma
        if (auto* e = qobject_cast<TqvcEdit*>(editor);
            e && (column.FieldType == mv::db::FieldType::Float || column.FieldType == mv::db::FieldType::Currency))
            e->EditOptions().Decimals = column.FieldType == mv::db::FieldType::Currency ? 2 : 4;
        s->eigenerEditor = true;
    }
    s->editor = editor;
    // The editor stays one pixel smaller than the cell in both directions, but at least 1 by 1 for
    // a very narrow cell.
    editor->setGeometry(0, 0, std::max(1, r.width() - 1), std::max(1, r.height() - 1));
    editor->installEventFilter(s);
    editor->show();
    s->panel->show();
    s->panel->raise();
    editor->setFocus();
    // Sent only after the editor has the focus. A text editor comes with its text selected, so the
    // typed character takes the place of the old value.
    if (!typed.isNull())
        mv::vcl::sendText(editor, QString(typed));
    return true;
}

void EndInlineEdit(TwowCustomDBGrid& grid, bool write)
{
    Sitzung* s = sitzungVon(grid);
    if (!s || s->schliesst)
        return;
    // OnGetEdit and OnWriteData below run foreign code that may call EndInlineEdit again; the flag
    // makes such a call return at once instead of writing or deleting twice.
    s->schliesst = true;
    QWidget* editor = s->editor;
    TwowDBGridColumn* column = s->column;
    if (write && editor && column) {
        QString wert;
        if (!s->eigenerEditor) {
            if (column->OnGetEdit)
                column->OnGetEdit(*column, editor, column->Name(), wert);
        } else {
            wert = griddialogs::editorText(editor);
        }
        // The target is the row highlighted now, not one stored at the start, so the highlight
        // must not move before this line.
        grid.SetAsStringByIndex(grid.Index(), column->Name(), wert);
        if (grid.OnWriteData)
            grid.OnWriteData(grid, *column);
    }
    if (s->panel)
        s->panel->hide();
    if (editor) {
        editor->removeEventFilter(s);
        // An editor made by StartInlineEdit is deleted. A Component has to leave the panel before
        // the panel is deleted below, and goes to the grid if its former parent no longer exists.
        if (s->eigenerEditor) {
            delete editor;
        } else {
            editor->hide();
            editor->setParent(s->componentParent ? s->componentParent.data() : static_cast<QWidget*>(&grid));
        }
    }
    delete s->panel.data();
    delete s;
    grid.setFocus();
    grid.RefreshView(false, true);
}

} // namespace mv::comp
