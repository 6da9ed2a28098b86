#pragma once
// The data grid's in-place editor: an editor laid over one cell of the
// highlighted row (a validating edit, a date picker for date columns, or the
// column's own Component). Enter writes, Escape does not, Up and Down write
// and move the highlight, a mouse press on the grid closes without writing.
// Writing puts the text into the row cache and fires the grid's OnWriteData.
#include <QChar>

class QWidget;

namespace mv::comp {

class TwowCustomDBGrid;
class TwowDBGridColumn;

// opens the editor on the highlighted row's cell of the column (nothing
// when the grid or the column does not allow it); true when opened. A typed
// character that opened it is passed on to the editor.
bool StartInlineEdit(TwowCustomDBGrid& grid, TwowDBGridColumn& column, QChar typed = QChar());
// closes the editor, writing its value first when asked
void EndInlineEdit(TwowCustomDBGrid& grid, bool write);
// the open editor of the grid, nullptr when none is open
QWidget* InlineEditor(const TwowCustomDBGrid& grid);
// the panel the editor sits in, nullptr when none is open
QWidget* InlineEditPanel(const TwowCustomDBGrid& grid);

} // namespace mv::comp
