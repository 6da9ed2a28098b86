#pragma once
// The two edit dialogs of the rights window: TFAppGuardUser ("AppGuard -
// Anwender") and TFAppGuardGruppen ("AppGuard - Gruppen"). Each is created
// with the rights window as owner, shown modally with the number of the row
// to edit (-1: a new one) and hands back the saved row's number (0 after
// "Abbrechen" or while a check refuses). While one exists the window's busy
// flag is set, so that the object inspector pauses picking. The checks and
// the writes are the rights administration's (rechteverwaltung.h).
#include <QPointer>

#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAppGuardVerwaltung;
class TFAppGuardEinstellung;

class TFAppGuardGruppen : public TFQuorForm_MV {
    Q_OBJECT
public:
    TFAppGuardGruppen(TFAppGuardEinstellung* owner, TAppGuardVerwaltung* verwaltung, int Nummer);
    ~TFAppGuardGruppen() override;

    // the saved group's number, 0 when nothing was saved
    int Ergebnis = 0;
    QLineEdit* edGruppe;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;

    void btnSpeichernClick();

private:
    QPointer<TFAppGuardEinstellung> m_fenster;
    TAppGuardVerwaltung* m_verwaltung;
    int m_nummer;
};

class TFAppGuardUser : public TFQuorForm_MV {
    Q_OBJECT
public:
    TFAppGuardUser(TFAppGuardEinstellung* owner, TAppGuardVerwaltung* verwaltung, int Nummer);
    ~TFAppGuardUser() override;

    int Ergebnis = 0;
    QLabel* lblHinweis;
    QLineEdit* edAnrede;
    QLineEdit* edAnmeldung;
    // the password is typed, never shown: for a user that exists the field
    // starts empty, and empty keeps the stored password
    QLineEdit* edKennwort;
    QLineEdit* edArbeitsverzeichnis;
    QPushButton* btnArbeitsverzeichnis;
    QComboBox* cbGruppe;
    QCheckBox* cbProgrammAendern;
    QCheckBox* cbUserAendern;
    QLineEdit* edPersonalNr;
    QPushButton* btnPersonal;
    QComboBox* cbSprache1;
    QComboBox* cbSprache2;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;

    void btnSpeichernClick();
    void btnArbeitsverzeichnisClick();
    void btnPersonalClick();

private:
    void sprachenFuellen();
    QPointer<TFAppGuardEinstellung> m_fenster;
    TAppGuardVerwaltung* m_verwaltung;
    int m_nummer;
};
