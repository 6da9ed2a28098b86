#pragma once
// TFAufgaben ("Aufgaben & Termine"): the login user's tasks and appointments
// in two lists, the seen ones (with the filters) above and the new ones
// (not seen yet) below; both take the tasks of the users he deputises for.
// One program-wide window (the main window brings it to the front); it
// raises the open-window counter while it lives, and the task notices
// reload it. Deleting, done and seen go through the tasks module, which
// keeps to the login user's rights: only the creator deletes, only the
// recipient marks done.
#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/aufgabeoeffnen.h"
#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class T_dataAufg;
class TKnopfzeile;

class TFAufgaben : public TFListenfenster, public IAufgabenBetreffFilter {
    Q_OBJECT
public:
    explicit TFAufgaben(QWidget* owner = nullptr);
    ~TFAufgaben() override;

    // "Aktualisieren": both lists, then the main window counts again
    Q_INVOKABLE void BtFilternClick();
    // prints the marked (else the highlighted) new tasks
    void BtNeuDruckenClick();
    // the list of one subject (_Aufgaben_Anzeigen, aufgabeoeffnen.h)
    void _Betreff_Filtern(int BetreffKz, const QString& BetreffText) override;
    // a period of the "Auswahl" menu (1 today … 14 next month)
    void Zeitraum_Setzen(int Code);

    // on the marked rows of the seen list (Neue_Liste false) or the new one
    void Markierte_Erledigen(bool Neue_Liste);
    void Markierte_Loeschen(bool Neue_Liste);
    void Erledigte_Loeschen();
    void Markierte_Gesehen();
    void BtNeuBearbeitenClick();
    // the business object named by the subject of the current task
    void Betreff_Anzeigen(int BetreffKz, const QString& BetreffText);
    // the subject filter's list: the object of the chosen kind picked
    void BtBetreffListeClick();

    QDateEdit* edVom;
    QDateEdit* edBis;
    QComboBox* cbVon;
    QComboBox* cbFuer;
    QComboBox* cbStatus;
    QComboBox* cbArt;
    QLineEdit* edBetreffText;
    QPushButton* btnZeitraum;
    QPushButton* btnBetreffListe;
    QMenu* mnuZeitraum;
    QCheckBox* cbSortTermin;
    QCheckBox* cbSortBetreff;
    QCheckBox* cbSortAufgabe;
    QRadioButton* rbAufsteigend;
    QRadioButton* rbAbsteigend;
    QLabel* lblGesehen;
    QLabel* lblNeu;
    mv::comp::TwowDBGrid* grdNeu;
    mv::db::Query* qryNeu;
    QPushButton* btnErledigen;
    QPushButton* btnNeuBearbeiten;
    QPushButton* btnNeuGesehen;
    QPushButton* btnNeuErledigen;
    QPushButton* btnNeuDrucken;
    QPushButton* btnVertretungen;
    QAction* mnuErledigtLoeschen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Geladen() override;
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void FormCreate() override;

private:
    T_dataAufg* aufgaben();
    void neueLaden();
    void oeffnen(int Nummer, const QString& Caption);
    QList<int> markierte(bool Neue_Liste) const;
    void nachAenderung();

    TKnopfzeile* m_neuKnoepfe = nullptr;
    bool m_gezaehlt = false;
};
