#pragma once
// TFPersonal_Kostenstellen ("Zuordnungen Personal <--> Kostenstellen"): the
// modal window that assigns employees to cost centres, in the personnel
// view (one employee, all cost centres) or the cost-centre view (one cost
// centre, all employees). The check marks of the list are the wanted
// assignments; "Änderungen übernehmen" writes only the differences.
#include <QList>

#include "partners/personal/datapersonal.h"
#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TFPersonal_Kostenstellen : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPersonal_Kostenstellen")
public:
    explicit TFPersonal_Kostenstellen(QWidget* owner = nullptr);
    ~TFPersonal_Kostenstellen() override;

    // the view (0 personnel, 1 cost centre) and its number (-1: none)
    Q_INVOKABLE void Einstellen(int Ansicht, int PersNr, int KostenStNr);
    int Ansicht() const;
    // reloads the view shown for the number chosen in its drop-down
    void Laden();
    // "Änderungen übernehmen": the number of rows written
    int Speichern();
    // the buttons "In … wechseln": false (with the information) while
    // changes are unsaved
    bool Ansicht_Wechseln();
    // the rows of the view shown with their state and check mark
    QList<TZuordnung> Zeilen() const;
    // checks (or clears) the row of the other number
    void Waehlen(int Nummer, bool Gewaehlt);

    QTabWidget* pcAnsicht;
    QComboBox* cbPersonal;
    QComboBox* cbKostenstelle;
    QLabel* lblPersonalNr;
    QLabel* lblKostenstelleNr;
    QTableWidget* grdKostenstellen;  // personnel view
    QTableWidget* grdPersonal;       // cost-centre view
    QPushButton* btnSpeichern;
    QPushButton* btnWechseln;
    QPushButton* btnSchliessen;
    T_dataPersonal* dataPersonal;

private:
    QTableWidget* gitter() const;
    int gewaehlteNummer() const;
    void auswahlFuellen();
};
