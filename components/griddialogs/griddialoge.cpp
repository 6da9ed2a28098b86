/*
 * Puts the row dialog, the in-place editor and the layout dialog into the grid's static handlers,
 * so one call serves all grids.
 */
#include "components/griddialogs/griddialoge.h"

#include "components/grid/dbgrid.h"
#include "components/griddialogs/gridedit.h"
#include "components/griddialogs/inlineedit.h"
#include "components/griddialogs/layoutdialog.h"

namespace mv::comp {

void GridDialogeInstallieren()
{
    TwowCustomDBGrid::EditDialogHandler() = [](TwowCustomDBGrid& grid, TwowDBGridColumn* clicked) {
        ShowRowEditDialog(grid, clicked);
    };
    // The result goes back to the grid: true means that an editor was opened.
    TwowCustomDBGrid::InlineEditHandler() = [](TwowCustomDBGrid& grid, TwowDBGridColumn& column, QChar typed) {
        return StartInlineEdit(grid, column, typed);
    };
    TwowCustomDBGrid::LayoutDialogHandler() = [](TwowCustomDBGrid& grid) { ShowLayoutDialog(grid); };
}

} // namespace mv::comp
