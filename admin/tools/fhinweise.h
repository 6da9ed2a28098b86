#pragma once
// Service notices:
//
// TFServiceHinweiseDef ("Hinweise/Aktionen für Benutzer"): the administrator
// defines the notices of USERSERVICEHINWEISE: a date range, program start
// and/or end and up to four times of day, a group ("<ALLE>" for everyone) or
// up to four users, whether the user may suppress it, and its text. Notices
// of type "autom. Prog.-Ende" can be stored, but that function is not
// supported: their two boxes stay off. Needs the administrator mode.
//
// The three notice windows the main window shows (it sets their values and
// keeps the list of suppressed notices):
// TFServiceHinweis ("Service-Hinweis für Benutzer"; property Nummer and
// Hinweistext, the box "bis zum nächsten Programmstart " cbMeldungNichtMehr),
// TFHinwDoppelteAnmeldung ("Achtung: doppelte Anmeldung !  "; properties
// AktuellUser and NeuerUser) and TFHinwProgrammende ("wichtiger Hinweis").
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
}

class TFServiceHinweiseDef : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFServiceHinweiseDef(QWidget* owner = nullptr);

    mv::db::Transaction* ta_Hinweise;
    mv::db::Query* qryHinweise;
    mv::db::DataSource* dsHinweise;
    mv::comp::TwowDBGrid* grdHinweise;
    mv::vcl::DBComboBox* cbTyp;
    mv::vcl::DBDateEdit *edVon, *edBis;
    mv::vcl::DBCheckBox *cbProgStart, *cbProgEnde, *cbAbbruchErlauben;
    mv::vcl::DBEdit *edZeit1, *edZeit2, *edZeit3, *edZeit4;
    QButtonGroup* rgEmpfaenger;  // 0 Benutzergruppe, 1 bestimmte Benutzer
    mv::vcl::DBComboBox* cbGruppe;
    mv::vcl::DBComboBox *cbUser1, *cbUser2, *cbUser3, *cbUser4;
    mv::vcl::DBMemo* mmHinweistext;
    QLabel *lblIntervall, *lblPruefung;
    QPushButton *btnNeu, *btnLoeschen, *btnSpeichern, *btnSchliessen;

    void Neu();
    void Speichern();
    void Loeschen();
    // "Benutzergruppe" (0) or "bestimmte Benutzer" (1)
    void Empfaenger_Waehlen(int Art);

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void typGeaendert(bool mitMeldung);
    void empfaengerZeigen(bool gruppe);
    // the window's changes committed (retaining), visible to the others
    void festschreiben();
    void zeileGewechselt();
    bool m_bereit = false;
};

class TFServiceHinweis : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Nummer MEMBER Nummer)
    Q_PROPERTY(QString Hinweistext READ Hinweistext WRITE SetHinweistext)
public:
    explicit TFServiceHinweis(QWidget* owner = nullptr);

    int Nummer = 0;
    QString Hinweistext() const;
    void SetHinweistext(const QString& t);

    QTextEdit* reHinweis;
    QCheckBox* cbMeldungNichtMehr;
    QLabel* lMeldungNichtMehr2;
    QPushButton* btnSchliessen;
};

class TFHinwDoppelteAnmeldung : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QString AktuellUser MEMBER AktuellUser)
    Q_PROPERTY(QString NeuerUser MEMBER NeuerUser)
public:
    explicit TFHinwDoppelteAnmeldung(QWidget* owner = nullptr);

    QString AktuellUser;
    QString NeuerUser;
    // the text with both names put in
    QString Text() const;

    QLabel* lblText;
    QPushButton* btnSchliessen;

protected:
    void doShow() override;
};

class TFHinwProgrammende : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFHinwProgrammende(QWidget* owner = nullptr);
    QPushButton* btnSchliessen;
};
