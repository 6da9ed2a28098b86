#pragma once
// Installs the grid's dialogs: the row edit dialog (F2 or a double click on
// a column without in-place editing), the in-place editor (Enter, F2, a
// typed character or a double click on an in-place column) and the column
// layout dialog ("Dialog aufrufen" of the title menu). The program calls it
// once at start; without it the grid opens none of them.
namespace mv::comp {

void GridDialogeInstallieren();

} // namespace mv::comp
