#pragma once
// TdataAppGuard: the rights data module of the main program (one instance,
// created after the program-wide data module). It
//  - reads and stores the rights text APPLICATIONGUARD.APPGUARDDATA,
//    rebuilds it from the rights tables APPGUARD_USER, APPGUARD_GRUPPEN,
//    APPGUARD_FORMULARE, APPGUARD_RECHTE and imports an older text into
//    them,
//  - loads the run-time rights of the logged-in user after the login and
//    applies them to every form as it is created (right 1 disables a
//    component, right 2 hides it or removes a grid column),
//  - answers the form launcher's question for a whole form's right, stores
//    a changed password and reads the user's interface languages.
//
// Every database step runs on the main connection of _dataGlobal (the
// module's transactions get it when they have none). Statements built with
// a login name, group name or password bind them as parameters.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/data/ergebnis.h"

class QWidget;
class TMDIProcessControl_MV;
namespace mv::db {
class Query;
class Statement;
class Transaction;
}

// one run-time right of the logged-in user's group
struct TLaufzeitRecht {
    int NUMMER = 0;
    QString KLASSEN_NAME;      // trimmed and upper-cased
    QString KOMPONENTEN_NAME;  // as stored
    int RECHT = 0;
};

class TdataAppGuard : public QObject {
    Q_OBJECT
public:
    explicit TdataAppGuard(QObject* owner = nullptr);
    ~TdataAppGuard() override;

    // --- the rights text ----------------------------------------------------------
    // the text of the first APPLICATIONGUARD row; empty without a row;
    // Fehler ("Fehler beim Ermitteln der ApplicationGuard-Daten") when it
    // cannot be read
    TErgebnis<QString> _ApplicationGuard_Daten_Lesen();
    // stores the text into the first row (none is inserted into an empty
    // table); Fehler ("Fehler beim Schreiben der ApplicationGuard-Daten")
    // when it cannot be stored. The text goes over the one this module read
    // last: when another workstation stored another since, nothing is
    // written and the answer is Abgelehnt with who changed it and when
    // (the rights of that change are not lost to an older copy).
    TErgebnis<> _ApplicationGuard_Daten_Schreiben(const QString& Daten);
    // rebuilds the text from the four tables and stores it (creating the
    // row when the table is empty); database errors reach the caller
    void _AppGuardDaten_Alt_Schreiben();
    // imports the stored text into the four tables after emptying them.
    // A line that cannot be taken over is passed over; the answer holds
    // those lines' reports in the order of the text (empty when all went
    // in). Fehler when the run stopped: the tables could not be emptied or
    // the text read, or the number generators could not be set afterwards
    // (then with the lines' reports as detail).
    TErgebnis<QList<TBenanntesErgebnis>> _UebertrageAppGuardDaten();

    // steps of the import (each takes the fields of one line: item 0 the
    // kind letter, item n the n-th field); Fehler names the line (without
    // its password) when it is not taken over, done also for an empty line
    TErgebnis<> _UebertrageAppGuard_UserDaten(const QStringList& Felder);
    TErgebnis<> _UebertrageAppGuard_GruppenDaten(const QStringList& Felder);
    TErgebnis<> _UebertrageAppGuard_FormularDaten(const QStringList& Felder);
    TErgebnis<> _UebertrageAppGuard_RechteDaten(const QStringList& Felder);
    TErgebnis<> _AppGuard_Tabellen_Leeren();
    // all four are tried; the first failure is answered
    TErgebnis<> _AppGuard_Generatoren_Setzen();
    TErgebnis<> _Generator_Setzen(const QString& Tabelle, const QString& Generator);
    static int _AppGuard_Satzart(const QString& Text);

    // --- run-time rights -----------------------------------------------------------
    // the rights of the logged-in user's group (program-wide rights user
    // number Anwender_Nummer) for all forms; database errors reach the caller
    void _Laufzeit_Rechte_Laden();
    // applies the loaded rights to one form (or windowed control); bound at
    // creation to OnAppGuardSetObjects of the MDI form control (when it
    // exists), which every base form raises in its set-up
    void _AppGuard_Form_Einstellen(QObject* Sender, QWidget* Form);
    // the right of the logged-in user's group for a component name (a whole
    // form such as "FPersList"): 1 or 2, else 0; Fehler ("Fehler beim
    // Ermitteln des Rechtes für …") when it cannot be read
    TErgebnis<int> _Get_Recht_Komponente(const QString& KomponentenName);
    const std::vector<TLaufzeitRecht>& Laufzeit_Rechte() const { return kbmMemTbl_Laufzeit_Rechte; }

    // --- user row -------------------------------------------------------------------
    // SPRACHE_FREMD_1 and _2 of the rights user; both "DE" and false
    // without a row; Fehler when the row cannot be read
    TErgebnis<bool> _User_GetSpracheFremd(int Nummer, QString& Sprache1, QString& Sprache2);
    // stores the password of the login name (exact match) in APPGUARD_USER:
    // the hash given, or the hash of a password given in the clear; Fehler
    // ("Problem beim Ändern des Passwortes.") when it cannot be stored
    TErgebnis<> _Passwort_Aendern(const QString& AnmeldeName, const QString& Passwort);

    // --- components of the module ------------------------------------------------------
    mv::db::Transaction* IBTransTemp;
    mv::db::Query* IBDS_Application_Guard;
    mv::db::Query* IBDS_AppGuardAlt;
    mv::db::Query* IBQry_AppGuardAlt;
    mv::db::Query* IBDS_Anwender;
    mv::db::Query* IBDS_Gruppen;
    mv::db::Query* IBDS_Formulare;
    mv::db::Query* IBDS_Rechte;
    mv::db::Query* qryMaxNummer;
    mv::db::Statement* IBSQL_Temp;
    mv::db::Transaction* IBTransLaufzeit;
    mv::db::Query* IBQry_Laufzeit_Rechte;
    mv::db::Query* IBQry_GetAppGuardUser_FremdSprachen;
    mv::db::Statement* IBSQL;
    mv::db::Transaction* IBTransSQL;

private:
    void datenbankSetzen();
    TErgebnis<> insertZeile(const QString& sql, const QVariantList& werte, const QStringList& namen,
                            const QString& text, const QStringList& Felder);

    std::vector<TLaufzeitRecht> kbmMemTbl_Laufzeit_Rechte;
    // the rights text as this module read or wrote it last
    std::optional<QString> m_gelesen;
    // the MDI form control whose OnAppGuardSetObjects this module answers
    QPointer<TMDIProcessControl_MV> m_formsteuerung;
};

// the one instance; created and freed by the program block
inline TdataAppGuard* dataAppGuard = nullptr;
