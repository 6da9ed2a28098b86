#pragma once
// The open-tables window TfTeste_DB: the open datasets of one form with
// their statements and parameters (system-menu command 1126 of the
// framework base form, 61954 of the older one). An edited statement can be
// run again in its query — only in administrator mode and only in a
// read-only transaction, so that the window never changes data.
//
// Wiring at program start (the program-wide data module answers the
// requests of both base forms):
//   _Diagnose_Einrichten(_dataGlobal);
#include <QPointer>
#include <QString>
#include <functional>

#include "core/forms/quorform.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class T_dataGlobal;

class TfTeste_DB : public TFQuorForm {
    Q_OBJECT
public:
    // owner: the inspected form (the window goes with it)
    explicit TfTeste_DB(QWidget* owner = nullptr);

    QTreeWidget* tv_offene_Querys;
    QLabel* lbl_Typ;
    QPlainTextEdit* mo_SQL;
    QPlainTextEdit* mo_Params;
    QPushButton* btn_SQL_Ausfuehren;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

    // lists the open datasets of the form (and remembers the form)
    void _Offene_Tabellen_Fuellen(QWidget* formular);
    // empties the tree and fills it again from the remembered form
    void Aktualisieren();
    // shows the selected node's statement and parameters
    void KnotenAnzeigen(QTreeWidgetItem* knoten);
    // "SQL ausführen": the edited statement in the selected node's query
    void SQL_Ausfuehren();

    QWidget* Formular() const { return m_formular; }

    // the kind names a component counts as, in the order they are tested
    static QStringList Arten(const QObject* komponente);

private:
    QPointer<QWidget> m_formular;
};

// the window last opened (null when none is open)
inline QPointer<TfTeste_DB> fTeste_DB;

// Opens the open-tables window for the form: owned by it, shown, filled.
TfTeste_DB* _Offene_Tabellen_Fenster_Oeffnen(QObject* formular);
// Lets the data module answer the base forms' requests with this window.
void _Diagnose_Einrichten(T_dataGlobal* datenmodul);

// Whether the program runs in administrator mode; the administration module
// installs its answer. Without one: false.
std::function<bool()>& Administratormodus_Abfrage();
