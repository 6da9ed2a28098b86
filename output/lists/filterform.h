#pragma once
// TqvcFilterForm: the modal dialog in which the filter panel asks for the
// name, description, visibility ("mich" / "alle Mitarbeiter") and standard
// flag of a filter it saves. Its drop-down offers "Als neuen Filter
// speichern" and the saved filters of the window, whose name and settings
// it takes over when picked.
#include "platform/vcl/form.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TqvcFilterPanel;

class TqvcFilterForm : public mv::vcl::Form {
    Q_OBJECT
public:
    static constexpr const char* Platzhalter = "Geben Sie den Namen des neuen Filters an";

    // owner: the panel; fills the menu of saved filters
    explicit TqvcFilterForm(TqvcFilterPanel* panel);

    int SubKind = 0;

    QLineEdit* edtBezeichnung;
    QPlainTextEdit* edBeschreibung;
    QRadioButton* rbNurIch;
    QRadioButton* rbAlle;
    QCheckBox* cbStandard;
    QToolButton* btnFilter;
    QMenu* mnuFilter;
    QPushButton* btnOK;
    QPushButton* btnAbbruch;

    // "mich" / "alle Mitarbeiter" chosen (the check box follows)
    void rbNurIchClick();
    void rbAlleClick();
    // a saved filter of the menu picked
    void SavedFilterClick(int nummer);
    // "Als neuen Filter speichern"
    void NeuerFilterClick();
    // "OK": checks the name, asks before overwriting, closes with OK
    void btnOKClick();

    // the name typed, as the dialog hands it back
    QString Bezeichnung() const;

private:
    void updateOK();
    TqvcFilterPanel* m_panel;
};
