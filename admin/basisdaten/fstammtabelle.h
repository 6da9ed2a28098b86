#pragma once
// TFStammtabelle: the editor of a small master table (units, tax rates,
// customer groups ...): an MDI child with a head panel, the table's rows in
// a grid, an editor strip with the fields of the current row below it and
// the buttons "Hinzufügen", "Löschen", "Speichern" (some add "Aktualisieren")
// and "Schließen". The rows are read and written in the editor's own
// transaction ("read_committed", "rec_version", "nowait"); with an idle
// timer a posted change is committed (retaining) two seconds after the last
// activity, otherwise when the editor saves explicitly or closes.
//
// A member of the family declares its table in the constructor:
//
//   TFMengEinh::TFMengEinh(QWidget* owner) : TFStammtabelle(owner)
//   {
//       Tabelle_Einrichten("TFMengEinh", "Mengeneinheiten");
//       Daten_Setzen("MENGEINH", "NUMMER", "select m.NUMMER, ... order by m.NUMMER asc");
//       Spalte("NUMMER", "Nummer"); Feld("NUMMER", "Nummer");
//   }
//
// "Hinzufügen" (Insert in the grid) saves a pending row, appends one (its
// key from the numbering procedure, when the table has one) and puts the
// focus on the first field of the strip; Enter in the strip and "Speichern"
// post the row and commit retaining; a refused post shows "Die Daten sind
// unvollständig und können nicht gespeichert werden." and the row stays in
// edit. "Löschen" (Delete in the grid) asks as the member says and deletes.
// Escape drops a pending edit. Closing saves a pending row first; a refused
// save keeps the editor open.
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

#include "core/forms/quorform_mv.h"

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}

class TFStammtabelle : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFStammtabelle(QWidget* owner = nullptr);
    ~TFStammtabelle() override;

    // --- actions -------------------------------------------------------------
    Q_INVOKABLE void Hinzufuegen();
    // posts a pending row and commits retaining; false when the database
    // refused it (reported; the row stays in edit)
    Q_INVOKABLE bool Speichern();
    Q_INVOKABLE void Loeschen();
    // saves, reads the rows again and returns to the current one
    Q_INVOKABLE void Aktualisieren();
    // drops a pending edit
    void Verwerfen();

    mv::comp::TInfoPanel* ip_Kopf;
    mv::comp::TwowDBGrid* grdTabelle;
    QWidget* pnlEditor;
    QPushButton* AdvGlowBtn_Add;
    QPushButton* AdvGlowBtn_Delete;
    QPushButton* AdvGlowBtn_Save;
    QPushButton* AdvGlowBtn_Refresh;
    QPushButton* AdvGlowBtn_Close;
    mv::db::Transaction* ta_Tabelle;
    mv::db::Query* qry_Tabelle;
    mv::db::DataSource* ds_Tabelle;

    // the table, its key and the text of its grid titles (for tests)
    QString Tabelle() const { return m_tabelle; }

protected:
    // --- the declaration (constructor) -----------------------------------------
    // object and class name, caption, head panel
    void Tabelle_Einrichten(const QString& Klasse, const QString& Titel, const QString& Text = QString());
    // table, key field (written on insert and update, the old value in the
    // where clause), the select with its order, the written columns (empty:
    // every field of the strip)
    void Daten_Setzen(const QString& Tabelle, const QString& Schluessel, const QString& Select,
                      const QStringList& Spalten = {});
    // the procedure that numbers new rows (its first output)
    void Nummer_Setzen(const QString& Prozedur) { m_nummernprozedur = Prozedur; }
    // commits posted changes after this many idle milliseconds (0: only
    // when saved or closed)
    void Leerlauf_Setzen(int Millisekunden);
    // the text of the error report when the rows cannot be read
    void Oeffnungsfehler_Setzen(const QString& Text) { m_oeffnungsfehler = Text; }
    // a question before a row is added (empty: none)
    void Neu_Frage_Setzen(const QString& Text) { m_neuFrage = Text; }
    // "Aktualisieren" is offered
    void Aktualisieren_Anbieten();
    // a grid column (title lines separated by "~")
    void Spalte(const QString& Feld, const QString& Titel, int Zeichen = 0);
    // fields of the editor strip
    mv::vcl::DBEdit* Feld(const QString& Feld, const QString& Titel);
    mv::vcl::DBComboBox* Auswahlfeld(const QString& Feld, const QString& Titel, const QStringList& Zeilen);
    mv::vcl::DBCheckBox* Hakenfeld(const QString& Feld, const QString& Titel);
    mv::vcl::DBLookupComboBox* Nachschlagfeld(const QString& Feld, const QString& Titel, mv::db::DataSource* Liste,
                                              const QString& Schluessel, const QString& Anzeige);
    mv::vcl::DBMemo* Memofeld(const QString& Feld, const QString& Titel);
    // the picture of a blob column of the current row (stretched); the
    // column is written with the row
    QLabel* Bildfeld(const QString& Feld, const QString& Titel);
    // reads a picture file into the picture column of the current row and
    // posts it (stored as a Windows bitmap); false (reported with the text
    // under the routine label) when the file is no picture or the database
    // refuses it
    bool Bild_Laden(const QString& Datei, const QString& Routine, const QString& Fehlertext);
    // clears the picture column of the current row and posts
    bool Bild_Entfernen(const QString& Routine, const QString& Fehlertext);
    // a control of the member's own in the strip
    void Editor_Hinzufuegen(const QString& Titel, QWidget* Control);
    // the layout below the grid (further lists of a member)
    QVBoxLayout* Hauptlayout() const { return m_haupt; }
    QHBoxLayout* Knopfleiste() const { return m_knoepfe; }

    // --- hooks ---------------------------------------------------------------------
    // the values of a new row (its number is set)
    virtual void Neu_Vorbelegen(mv::db::DataSet& Zeile) { Q_UNUSED(Zeile) }
    // asks before the current row is deleted (default: "Möchten Sie den
    // Datensatz löschen?"); false keeps it
    virtual bool Loeschen_Bestaetigen();
    // after the rows were read and after every move to another row
    virtual void Zeile_Gewechselt() {}
    // sets the statement and its parameters before the rows are read
    // (default: the declared select)
    virtual void Abfrage_Vorbereiten() {}
    // a refused post: true when the member dealt with it (the row is then
    // no longer pending); false gives the standard report
    virtual bool Speicherfehler(const std::exception& Fehler)
    {
        Q_UNUSED(Fehler)
        return false;
    }
    // the routine label of the error reports: "<class>.<what>"
    QString Routine(const QString& Was) const;

    // reads the rows (the editor's transaction started); false when reported
    bool Oeffnen();

    void FormCreate() override;
    bool closeQuery() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void bildZeigen();
    QString m_tabelle;
    QString m_bildfeld;
    QLabel* m_bild = nullptr;
    QString m_schluessel;
    QString m_select;
    QStringList m_spalten;
    QStringList m_editorfelder;
    QString m_nummernprozedur;
    QString m_oeffnungsfehler = QStringLiteral("Fehler beim Öffnen der Tabelle.");
    QString m_neuFrage;
    QList<QPair<QString, QString>> m_gridspalten;
    QList<int> m_zeichen;
    QWidget* m_ersterEditor = nullptr;
    QFormLayout* m_editorLayout;
    QVBoxLayout* m_haupt;
    QHBoxLayout* m_knoepfe;
};
