/*
 * Edits one grid row in a modal dialog that is built anew for each call. ShowRowEditDialog creates
 * the form, adds a label and an editor per dialog column, fills the editors from the row and waits
 * for the modal result. The form itself only validates, follows size changes and reacts to keys;
 * it finds its editors again through the column's Component or the object name. After OK the
 * values are written column by column between the grid's start and end events. Borrowed Component
 * editors are handed back to the grid before the form is freed.
 */
#include "components/griddialogs/gridedit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/griddialogs/editoren.h"
#include "components/infopanel/infopanel.h"
#include "components/util/helpers.h"
#include "components/validation/qvcinterfaces.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace mv::comp {

namespace {

// Editors of these two kinds get 20 pixels on top of the column width: a column of 80 gives a date
// picker of 100. Building the dialog and resizing it both ask here, so the widths agree.
bool zusatzBreite(const QWidget* editor)
{
    return griddialogs::istDatumsEditor(editor) || qobject_cast<const QComboBox*>(editor);
}

} // namespace

TfrmWowGridEdit::TfrmWowGridEdit(QWidget* owner) : Form(owner)
{
    setObjectName(QStringLiteral("frmWowGridEdit"));
    // The form has to see keys before the focused editor does, otherwise keyDown would miss Enter
    // and F5 typed in an edit.
    setKeyPreview(true);
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    setMinimumSize(275, 225);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    pnlHead = new TInfoPanel(this);
    pnlHead->setObjectName(QStringLiteral("pnlHead"));
    pnlHead->ApplyPanelTypDefaults(TPanelTyp::ptHeadLinePanel);
    pnlHead->SetTitle(QStringLiteral("Titel"));
    pnlHead->SetCaption(QStringLiteral("Informationstext hier eingeben"));
    pnlHead->SetRegistryPath(QStringLiteral("Software\\Moltrevo\\Ansicht\\Formulare"));
    pnlHead->SetPanelHeight(36);
    l->addWidget(pnlHead);

    fmPanel = new QScrollArea(this);
    fmPanel->setObjectName(QStringLiteral("fmPanel"));
    fmPanel->setFrameShape(QFrame::NoFrame);
    fmInhalt = new QWidget;
    fmInhalt->setObjectName(QStringLiteral("fmInhalt"));
    fmInhalt->setAutoFillBackground(true);
    // The scroll area takes ownership of fmInhalt here. It is not set to resize its widget, so
    // ShowRowEditDialog must give fmInhalt a size after placing the editors.
    fmPanel->setWidget(fmInhalt);
    l->addWidget(fmPanel, 1);

    pnlFoot = new TInfoPanel(this);
    pnlFoot->setObjectName(QStringLiteral("pnlFoot"));
    pnlFoot->ApplyPanelTypDefaults(TPanelTyp::ptWindowFooterPanel);
    pnlFoot->SetRegistryPath(QStringLiteral("Software\\Moltrevo\\Ansicht\\Formulare"));
    pnlFoot->SetPanelHeight(44);
    auto* fuss = new QHBoxLayout(pnlFoot);
    fuss->setContentsMargins(8, 6, 8, 6);
    fuss->addStretch(1);
    btnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), pnlFoot);
    btnUebernehmen->setObjectName(QStringLiteral("btnUebernehmen"));
    btnCancel = new QPushButton(QStringLiteral("Abbruch"), pnlFoot);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    fuss->addWidget(btnUebernehmen);
    fuss->addWidget(btnCancel);
    l->addWidget(pnlFoot);

    // This button carries no modal result of its own, because Uebernehmen has to ask the columns
    // first. "Abbruch" closes at once.
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    setModalResultButton(btnCancel, mv::vcl::mrCancel);
    setCancelButton(btnCancel);
}

// Relies on ShowRowEditDialog naming its own editors with the same column.Index(). Gives nullptr
// when the column has no Component and no editor was built for it, so callers must check.
QWidget* TfrmWowGridEdit::EditorVon(const TwowDBGridColumn& column) const
{
    if (column.Component)
        return column.Component;
    return fmInhalt->findChild<QWidget*>(QStringLiteral("edt") + QString::number(column.Index()));
}

// Follows DisplayOrder, so the dialog lists columns as the grid shows them and leaves out those
// not displayed. Building, validating and resizing all use this list. It is empty while Grid is
// not set or once the grid is gone.
QList<TwowDBGridColumn*> TfrmWowGridEdit::DialogSpalten() const
{
    QList<TwowDBGridColumn*> spalten;
    if (!Grid)
        return spalten;
    for (int idx : Grid->Columns().DisplayOrder) {
        TwowDBGridColumn* c = Grid->Columns().Items(idx);
        if (c && !c->DialogText.isEmpty() && c->Editable)
            spalten << c;
    }
    return spalten;
}

void TfrmWowGridEdit::Uebernehmen()
{
    // One refusal is enough to keep the dialog open, but the loop still asks the remaining
    // columns, so each handler gets the chance to mark its own editor.
    bool alle = true;
    for (TwowDBGridColumn* c : DialogSpalten()) {
        if (!c->OnValidateEdit)
            continue;
        QWidget* editor = EditorVon(*c);
        if (!editor || !QvcValueOf(editor))
            continue;
        // Starts as true, so a handler that leaves it alone accepts the value.
        bool annehmen = true;
        c->OnValidateEdit(this, editor, c->Name(), annehmen);
        alle = alle && annehmen;
    }
    if (alle)
        setModalResult(mv::vcl::mrOk);
}

void TfrmWowGridEdit::EditorBreitenAnpassen()
{
    for (TwowDBGridColumn* c : DialogSpalten()) {
        QWidget* editor = EditorVon(*c);
        if (!editor)
            continue;
        int breite = c->Width() + (zusatzBreite(editor) ? 20 : 0);
        // The editor ends at least 25 pixels before the dialog's right edge: in a dialog 400 wide,
        // an editor at x 165 gets at most 400 - 165 - 25 = 210. If nothing is left, the line below
        // keeps a width of 1.
        breite = std::min(breite, width() - editor->x() - 25);
        editor->resize(std::max(1, breite), editor->height());
    }
}

void TfrmWowGridEdit::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // Resize events that come before Grid is set do no harm, since DialogSpalten is then empty.
    EditorBreitenAnpassen();
}

void TfrmWowGridEdit::doShow()
{
    Form::doShow();
    if (ErsterEditor)
        ErsterEditor->setFocus();
}

void TfrmWowGridEdit::keyDown(mv::vcl::KeyEventArgs& args)
{
    Form::keyDown(args);
    if (args.consumed())
        return;
    if ((args.key == Qt::Key_Return || args.key == Qt::Key_Enter || args.key == Qt::Key_F5)
        && args.modifiers == Qt::NoModifier) {
        // The key is cleared before validating, so that the same key press is not handled again
        // further on.
        args.key = 0;
        Uebernehmen();
    }
}

// --- the grid's side ---------------------------------------------------------------------------------

void ShowRowEditDialog(TwowCustomDBGrid& grid, TwowDBGridColumn* clicked)
{
    // The row number is fixed here and used both for reading the cells and for writing them back.
    // Without rows, without a highlighted row or in a read-only grid no dialog is built.
    const int position = grid.Index();
    if (grid.ReadOnly || grid.Count() == 0 || position < 0)
        return;
    // The key is read before the dialog opens, so OnStartWriting gets the key the row had before
    // the edit, even if the key column itself is changed.
    const QString schluessel = grid.KeyField.isEmpty() ? QString() : grid.GetAsString(grid.KeyField);

    auto* d = mv::vcl::createForm<TfrmWowGridEdit>(&grid);
    d->Grid = &grid;
    const TwowDBGridEditDialogInfo& info = grid.EditDialogInfo;
    {
        QPalette p = d->fmInhalt->palette();
        p.setColor(QPalette::Window, ToQColor(info.Color));
        d->fmInhalt->setPalette(p);
    }
    d->pnlHead->SetTitle(info.DialogTitle);
    d->pnlHead->SetCaption(info.DialogCaption);
    d->setCaption(info.DialogTitle);
    d->pnlHead->SetColor(info.HeaderColor1);
    d->pnlHead->SetSideTitleColor(info.HeaderColor2);
    d->pnlFoot->SetColor(info.FooterColor1);
    d->pnlFoot->SetSideTitleColor(info.FooterColor2);

    // One dialog row. `eigen` marks an editor made here, which dies with the form; without it the
    // editor is the column's Component and must outlive the form.
    struct Eintrag {
        TwowDBGridColumn* spalte;
        QWidget* editor;
        bool eigen;
        QPointer<QWidget> vorher;
    };
    QList<Eintrag> eintraege;
    const QList<TwowDBGridColumn*> spalten = d->DialogSpalten();
    int w = 0;
    int breitester = 0;
    int k = 0;
    // The labels need a pass of their own: the editors share one left edge, which is known only
    // when the widest text has been measured. With w = 120 the labels start at 25 and the editors
    // at 165.
    for (TwowDBGridColumn* c : spalten) {
        auto* lbl = new QLabel(c->DialogText, d->fmInhalt);
        lbl->setObjectName(QStringLiteral("lbl") + QString::number(grid.Columns().VisiblePositionOf(c)));
        lbl->move(25, 20 + 30 * k);
        lbl->adjustSize();
        w = std::max(w, QFontMetrics(lbl->font()).horizontalAdvance(c->DialogText));
        ++k;
    }
    k = 0;
    for (TwowDBGridColumn* c : spalten) {
        Eintrag e{c, nullptr, false, nullptr};
        const QString zelle = grid.GetAsStringByIndex(position, c->Name());
        if (c->Component) {
            e.editor = c->Component;
            e.vorher = e.editor->parentWidget();
            e.editor->setParent(d->fmInhalt);
            e.editor->show();
        } else {
            e.eigen = true;
            // The display type is asked before the field type, so a column shown as a check box
            // gets one whatever its field type is.
            if (c->DisplayType() == TwowDBGridDisplay::wowColumnCheckBox) {
                e.editor = griddialogs::neueCheckBox(d->fmInhalt, false);
            } else if (c->FieldType == mv::db::FieldType::Date) {
                e.editor = griddialogs::neuerDatumsEditor(d->fmInhalt, QDate());
            } else {
                using FT = mv::db::FieldType;
                const bool zahl = c->FieldType == FT::Integer || c->FieldType == FT::Word
                                  || c->FieldType == FT::Float || c->FieldType == FT::Largeint;
                e.editor = griddialogs::neuerTextEditor(d->fmInhalt,
                                                        zahl ? griddialogs::EditArt::Zahl : griddialogs::EditArt::Text,
                                                        int(c->Alignment), QString());
                if (auto* le = qobject_cast<QLineEdit*>(e.editor))
                    le->setReadOnly(c->ReadOnly);
            }
            // EditorVon looks for exactly this name. It uses the collection index, while the label
            // above is named by the visible position.
            e.editor->setObjectName(QStringLiteral("edt") + QString::number(c->Index()));
        }
        // Rows are 30 pixels apart and an editor sits 4 pixels above its label: in the second row
        // (k = 1) the label is at 50 and the editor at 46.
        e.editor->move(w + 45, 20 + 30 * k - 4);
        const int breite = c->Width() + (zusatzBreite(e.editor) ? 20 : 0);
        e.editor->resize(breite, std::max(e.editor->sizeHint().height(), 22));
        breitester = std::max(breitester, breite);
        // the clicked column's editor takes the focus, else the first one
        if (c == clicked || !d->ErsterEditor)
            d->ErsterEditor = e.editor;

        // the initial value from the column's own cell
        if (c->OnSetEdit) {
            // An exception in the column's handler is reported and the loop goes on, so one
            // failing column does not prevent the dialog from opening.
            try {
                c->OnSetEdit(*c, e.editor, c->Name(), zelle);
            } catch (...) {
                mv::vcl::showMessage(QStringLiteral("Exception in OnSetEdit aufgetreten"));
            }
        } else if (IqvcValue* v = QvcValueOf(e.editor)) {
            if (griddialogs::istCheckBox(e.editor))
                v->SetValue(zelle == c->CheckBoxInfo.ValueChecked ? 1 : 0);
            else if (griddialogs::istDatumsEditor(e.editor))
                v->SetValue(IsIntegerText(zelle) ? mv::text::fromDayNumber(zelle.toDouble()).date()
                                                 : grid.GetAsDateTimeByIndex(position, c->Name()).date());
            else
                v->SetValue(zelle);
        }
        eintraege << e;
        ++k;
    }
    // The widest editor starts at w + 45, so adding 70 leaves 25 pixels to its right. k now equals
    // the number of columns.
    d->fmInhalt->resize(w + breitester + 70, 20 + 30 * k + 10);

    const int n = int(spalten.size());
    int hoehe = 20 + 30 * n + 98;
    // Five columns give 20 + 150 + 98 = 268. If the rows alone are taller than the primary screen,
    // the height becomes that of the screen less 100 and the scroll area reaches the rest.
    if (QScreen* s = QGuiApplication::primaryScreen(); s && 20 + 30 * n > s->geometry().height())
        hoehe = s->geometry().height() - 100;
    d->setClientSize(w + breitester + 70, hoehe);

    const int ergebnis = d->showModal();
    if (ergebnis == mv::vcl::mrOk) {
        // The order matters to the handlers: OnStartWriting once, then value and OnWriteData for
        // each column, then OnEndWriting, all within BeginUpdate and EndUpdate.
        grid.BeginUpdate(false);
        if (grid.OnStartWriting)
            grid.OnStartWriting(grid, schluessel);
        for (const Eintrag& e : eintraege) {
            TwowDBGridColumn* c = e.spalte;
            QString wert;
            if (c->OnGetEdit) {
                c->OnGetEdit(*c, e.editor, c->Name(), wert);
            } else if (IqvcValue* v = QvcValueOf(e.editor)) {
                if (griddialogs::istCheckBox(e.editor))
                    wert = v->GetValue().toInt() == 1 ? c->CheckBoxInfo.ValueChecked : c->CheckBoxInfo.ValueUnchecked;
                else if (griddialogs::istDatumsEditor(e.editor))
                    wert = griddialogs::editorText(e.editor);
                else
                    wert = v->GetValue().toString();
            }
            // The column's own handler goes before the grid's, and only without either is the text
            // put into the row directly. OnWriteData follows in all three cases.
            if (c->OnSetValue)
                c->OnSetValue(*c, c->Name(), wert);
            else if (grid.OnSetValue)
                grid.OnSetValue(grid, c->Name(), wert);
            else
                grid.SetAsStringByIndex(position, c->Name(), wert);
            if (grid.OnWriteData)
                grid.OnWriteData(grid, *c);
        }
        if (grid.OnEndWriting)
            grid.OnEndWriting(grid);
        grid.EndUpdate();
    }
    // columns' own editors go back to the grid
    for (const Eintrag& e : eintraege) {
        // This has to happen before the form is freed and also after Cancel: Qt deletes children
        // with their parent, and the column would lose its Component.
        if (!e.eigen && e.editor) {
            e.editor->hide();
            e.editor->setParent(&grid);
        }
    }
    // The form is freed here only if nothing else has released it or begun to destroy it
    // meanwhile.
    if (!d->isReleased() && !d->isDestroying())
        d->free();
}

} // namespace mv::comp
