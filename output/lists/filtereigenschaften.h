#pragma once
// TFFilterEigenschaften ("Filtereigenschaften-Details"): the dialog in which
// an overview's saved user filter (table USERFILTER) gets its name, its
// description, its owner and its public flag. The overview fills the public
// fields, shows the dialog modally and, after OK, reads them back and writes
// the row itself (PERSID 0 when the public box is ticked).
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Query;
}

class TFFilterEigenschaften : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFFilterEigenschaften(QWidget* owner = nullptr);

    // --- handed in and read back -------------------------------------------------
    int PersID = 0;
    QString Filtername;
    QString Beschreibung;
    // the name must not exist yet for the owner
    bool Neuer_Filter = false;
    // the owner cannot be changed and the public flag is not offered
    bool User_Fest = false;
    // the public flag is cleared and not offered
    bool Oeffentlich_Aus = false;

    // the show step: fields, the user query, the owner shown
    void FQuorForm_MVShow();
    // builds and opens the user query
    void _AbfrageUser();
    // another user picked in the lookup
    void lc_UserChange(int index);
    // "Speichern": checks and ends with OK
    void btnSpeichernClick();

    mv::comp::TInfoPanel* ipKopf;
    QGroupBox* grpFiltereigenschaften;
    QLineEdit* db_Filtername;
    QTextEdit* memBeschreibung;
    QComboBox* lc_User;
    QCheckBox* wwCheckBox_OeffentlicherFilter;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;
    mv::db::Query* qryUser;

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    // the NUMMER of the user row under the lookup, -1 when none
    int lookupNummer() const;
    bool m_gezeigt = false;
};
