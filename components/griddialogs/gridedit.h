#pragma once
// The row edit dialog of the data grid: one editor per editable column of
// the highlighted row (columns with a DialogText), laid out under each
// other with their labels. "Übernehmen" (also Enter, F5) asks every column's
// OnValidateEdit and closes with OK when all accept; "Abbruch" (Escape)
// closes with Cancel. On OK the grid writes the values into the row
// (ShowRowEditDialog).
#include <QPointer>

#include "components/grid/dbgrid.h"
#include "platform/vcl/form.h"

class QPushButton;
class QScrollArea;

namespace mv::comp {

class TInfoPanel;

class TfrmWowGridEdit : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TfrmWowGridEdit(QWidget* owner = nullptr);

    TInfoPanel* pnlHead;
    QScrollArea* fmPanel;
    // the scroll box's area that holds the labels and editors
    QWidget* fmInhalt;
    TInfoPanel* pnlFoot;
    QPushButton* btnUebernehmen;
    QPushButton* btnCancel;

    QPointer<TwowCustomDBGrid> Grid;
    // the editor that takes the focus first
    QPointer<QWidget> ErsterEditor;

    // the column's Component, else the control "edt" + collection index
    QWidget* EditorVon(const TwowDBGridColumn& column) const;
    // the columns with a DialogText that are Editable
    QList<TwowDBGridColumn*> DialogSpalten() const;

    // "Übernehmen": closes with OK when every asked column accepts
    void Uebernehmen();
    // editor widths follow the columns, within the dialog
    void EditorBreitenAnpassen();

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void resizeEvent(QResizeEvent* e) override;
};

// The grid's row edit dialog for the highlighted row (what the grid's
// ShowEditDialog opens): builds and fills the dialog, shows it modally and
// writes the values back on OK. `clicked`: the column whose editor takes the
// focus first.
void ShowRowEditDialog(TwowCustomDBGrid& grid, TwowDBGridColumn* clicked);

} // namespace mv::comp
