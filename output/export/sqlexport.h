#pragma once
// TFExport ("SQL-Editor / Datenexport"): a user types or loads a query,
// runs it (F9) and sees the result in a grid that can be exported. Only
// queries are allowed: the window's transaction is read-only, so a
// statement that would change data fails, whatever its keywords.
#include "core/forms/quorform_mv.h"

class QPlainTextEdit;
class QPushButton;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
}
class TSQLAbfrage;

class TFExport : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFExport(QWidget* owner = nullptr);
    ~TFExport() override;

    // "SQL ausführen" (F9)
    void btnSQLAusfuehrenClick();
    // "SQL laden" / "SQL speichern" (file dialogs in the program folder)
    void btnSQLLadenClick();
    void btnSQLSpeichernClick();
    // "Exportieren": the grid export of the result
    void btnExportierenClick();

    TSQLAbfrage* Abfrage() const { return m_abfrage; }

    mv::comp::TInfoPanel* ipKopf;
    mv::comp::TInfoPanel* ipSQL;
    mv::comp::TInfoPanel* ipErgebnis;
    QPlainTextEdit* memSQL;
    mv::comp::TwowDBGrid* grdErgebnis;
    mv::db::DataSource* dsErgebnis;
    QPushButton* btnSQLLaden;
    QPushButton* btnSQLSpeichern;
    QPushButton* btnSQLAusfuehren;
    QPushButton* btnExportieren;
    QPushButton* btnSchliessen;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void spaltenAufbauen();
    // widths that show titles and values whole
    void spaltenbreitenAnpassen();
    // closes the query and empties the grid (after a failed query)
    void ergebnisLeeren();
    TSQLAbfrage* m_abfrage;
};
