#pragma once
// TFPersonal ("Personaldaten"): the employees on the list window of the
// kit with the filters of department, function, period, "Nur Aktive" and
// "Nachname%". "Neu" and "Ändern" show the dialog TFPersonalBearbeiten,
// "Löschen" deletes the employee with his cost-centre assignments and his
// user-list entry, "Kostenstellenzuordnung" opens TFPersonal_Kostenstellen
// for him, "Ausgabe" prints the marked employees ("Personalliste"). The
// panel "Anwenderlisten" takes the highlighted employee into the user lists
// of the rights system (administrator only, with an initial password) or
// removes him. The rules are T_dataPersonal's.
#include "core/forms/listenfenster.h"
#include "partners/personal/datapersonal.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TqvFormData;

class TFPersonal : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPersonal")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFPersonal(QWidget* owner = nullptr);
    ~TFPersonal() override;

    TPersonalFilter Filter() const;
    // the PERSNR of the highlighted employee, 0 when none
    int Aktuelle_PersNr() const;

    // --- commands --------------------------------------------------------------------
    void Anwenderliste_Umschalten(bool Aufnehmen);
    void Kostenstellenzuordnung();
    void Ausgabe();
    void Filter_Loeschen();

    QLineEdit* edPersonalNr;
    QLineEdit* edNachname;
    QComboBox* cbAbteilung;
    QComboBox* cbFunktion;
    QComboBox* cbZeitraum;
    QCheckBox* chkNurAktive;
    QCheckBox* chkAnwenderliste;
    QLineEdit* edKennwort;
    QPushButton* btnKostenstellen;
    QPushButton* btnAusgabe;
    QPushButton* btnFilterLoeschen;
    T_dataPersonal* dataPersonal;
    TqvFormData* qvFormData_ESB;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void FormCreate() override;
    // a list loaded empty leaves the side bar without an employee
    void Geladen() override;

private:
    void auswahlFuellen();
    void anwenderlisteZeigen();
};
