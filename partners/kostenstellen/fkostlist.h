#pragma once
// TFKostlist ("Übersicht und Auswahl von Kostenstellen"): the cost-centre
// list and the program-wide cost-centre picker, a list window of the kit in
// picker mode. Filters by number, description, operation, active and group
// (with its subgroups); the statement is the cost-centre service's. The
// pick is the picker's choice (_Auswahl_Geben): KOSTENSTNR as number, the
// operation name ARBGANG as name. Several rows can be ticked in the pick box: callers that
// add one operation per cost centre read them with Markierte_Kostenstellen
// after the list closed with OK.
#include "core/forms/listenfenster.h"
#include "partners/kostenstellen/kostenstellendienst.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTreeWidget;

class TFKostlist : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
public:
    Q_INVOKABLE explicit TFKostlist(QWidget* owner = nullptr);
    ~TFKostlist() override;

    void _SQLStarten() { Aktualisieren(); }
    void Zuruecksetzen() { Filter_Zuruecksetzen(); }
    void Abbrechen() { Auswahl_Abbrechen(); }
    // the ticked rows in list order, each a map of KOSTENSTNR (integer),
    // ARBGANG and ARBGANGTEXT (and the list's other columns); after
    // "Übernehmen" the rows ticked then, after "Abbrechen" none
    Q_INVOKABLE QVariantList Markierte_Kostenstellen() const;
    // "Übernehmen" hands back only the highlighted row, whatever is ticked
    Q_INVOKABLE void Nur_Eine_Uebernehmen();
    // the filters as they stand
    kostenstellen::ListenFilter filter() const;

    QLineEdit* ed_Kostenstelle;
    QLineEdit* ed_Bezeichnung;
    QLineEdit* ed_Arbeitsgang;
    QCheckBox* cb_NurAktive;
    QTreeWidget* tv_Gruppen;
    QPushButton* btn_AuswahlAufheben;
    QButtonGroup* rg_Sortierung;
    mv::comp::TwowDBGrid* const& grd_Kostenstellen = grd_Liste;
    mv::db::Transaction* const& ta_View = ta_Liste;
    mv::db::Query* const& qry_Kostenstellen = qry_Liste;
    mv::db::DataSource* const& ds_Kostenstellen = ds_Liste;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;
    void Filter_Geleert() override;
    void Geladen() override;
    void doShow() override;

private:
    void gruppenLaden();
    bool m_gruppenGeladen = false;
    bool m_geschlossen = false;
    QVariantList m_uebernommen;
};
