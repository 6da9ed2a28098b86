#pragma once
// TFFeiertage ("Feiertage"): the holidays of a chosen year, with the
// generator of the German holidays (TFFeiertage_Liste) and the copy of a
// year's holidays into another year. Rows are checked before they are saved
// (date in the chosen year, no date twice).
#include <QList>

#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"
#include "partners/kalender/feiertagsliste.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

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

class TFFeiertage : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFFeiertage")
public:
    explicit TFFeiertage(QWidget* owner = nullptr);
    ~TFFeiertage() override;

    int Jahr() const;
    // saves pending edits, then shows the year
    void Jahr_Waehlen(int Jahr);
    void Laden() { Aktualisieren(); }
    void Hinzufuegen() { Neu(); }
    // asks for the target year, then copies
    void Feiertage_Kopieren();
    // copies the shown year's holidays into the year (it must be offered by
    // the year box); false after a message
    bool Kopieren_Nach(const QString& JahrText);
    // shows the generator, then takes the chosen holidays
    void Kalender_Feiertage();
    // adds each holiday whose date is not there yet; the number added
    int Uebernehmen(const QList<TFeiertagEintrag>& Eintraege);

    QComboBox* cb_Jahr;
    mv::comp::TwowDBGrid* const& grd_Feiertage = grd_Liste;
    QPushButton* const& btn_Hinzufuegen = btn_Neu;
    QPushButton* btn_Kopieren;
    QPushButton* btn_Kalender;
    mv::db::Transaction* const& IBTransaction = ta_Liste;
    mv::db::Query* const& qryFeiertage = qry_Liste;
    mv::db::DataSource* const& dsFeiertage = ds_Liste;

protected:
    void FormCreate() override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    bool Zeile_Pruefen(mv::db::DataSet& Zeile) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;

private:
    int m_jahr = 0;
};
