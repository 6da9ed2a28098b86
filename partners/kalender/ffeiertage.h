#pragma once
// TFFeiertage ("Feiertage"): the holidays of a chosen year, with the
// generator of the German holidays (TFFeiertage_Liste) and the copy of a
// year's holidays into another year. Rows are checked before they are saved
// (date in the chosen year, no date twice).
#include <QList>

#include "core/forms/quorform_mv.h"
#include "partners/kalender/feiertagsliste.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

// The generated holidays of a year as check boxes; those flagged nationwide
// start checked.
class TFFeiertage_Liste : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFeiertage_Liste")
public:
    explicit TFFeiertage_Liste(int Jahr, QWidget* owner = nullptr);
    void Alle_Auswaehlen();
    void Nur_Bundesweite_Markieren();
    void Auswahl_Aufheben();
    // the checked entries
    QList<TFeiertagEintrag> Gewaehlte() const;

    QLabel* lbl_Jahr;
    QListWidget* lst_Feiertage;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;

private:
    QList<TFeiertagEintrag> m_eintraege;
};

class TFFeiertage : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFeiertage")
public:
    explicit TFFeiertage(QWidget* owner = nullptr);
    ~TFFeiertage() override;

    int Jahr() const;
    // saves pending edits, then shows the year
    void Jahr_Waehlen(int Jahr);
    void Laden();
    void Hinzufuegen();
    void Loeschen();
    // asks for the target year, then copies
    void Feiertage_Kopieren();
    // copies the shown year's holidays into the year (it must be offered by
    // the year box); false after a message
    bool Kopieren_Nach(const QString& JahrText);
    // shows the generator, then takes the chosen holidays
    void Kalender_Feiertage();
    // adds each holiday whose date is not there yet; the number added
    int Uebernehmen(const QList<TFeiertagEintrag>& Eintraege);

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cb_Jahr;
    mv::comp::TwowDBGrid* grd_Feiertage;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Kopieren;
    QPushButton* btn_Kalender;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qryFeiertage;
    mv::db::DataSource* dsFeiertage;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void knoepfeSetzen();
    // posts a pending edit and commits the form's transaction retaining
    bool speichern();
    int m_jahr = 0;
};
