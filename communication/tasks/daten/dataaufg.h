#pragma once
// T_dataAufg: the program-wide tasks module (made at start, no database in
// the constructor). It owns the table AUFGABEN: creates tasks (by hand from
// business forms, by event reactions, copies for further recipients),
// counts a user's tasks for the status bar, checks an event reaction's
// duplicate, deletes a task, and tells whether a task may still be opened
// (the task windows open the editor and the list: fenster/aufgabeoeffnen.h).
//
// Every routine answers with a TErgebnis and shows nothing; the callers
// (the tasks' interface, the events, the task windows) tell the user.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class StoredProcedure;
class Transaction;
}

// one new task
struct TAufgabeNeu {
    QString Absender;
    QString Empfaenger;
    QString Art;
    int BetreffKz = 0;
    QString BetreffText;
    QDateTime Termin;  // invalid: the time of creation
    int AufgabeKz = 0;
    QString AufgabeText;
    QString Kundenname;
    // the event reaction that made it (0: made by hand)
    int EreignisNr = 0;
    int ReaktionNr = 0;
    QString ReaktionParamId;
};

// a user's task counts
struct TAufgabenSummen {
    int Gesamt = 0;
    int Neu = 0;
    int Unerledigt = 0;
    int Erinnern = 0;
    bool operator==(const TAufgabenSummen&) const = default;
};

// one deputy period (USERVERTRETUNG); Nummer 0 for a new one
struct TVertretung {
    int Nummer = 0;
    QString Username;
    QDateTime Von;
    QDateTime Bis;
    QString Vertreter;
};

// a user's personal task settings (USERDATEN); Nummer 0 when the user has no row
struct TAufgabenEinstellung {
    int Nummer = 0;
    int Sekunden = 0;
    bool Ton = false;
};

class T_dataAufg : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit T_dataAufg(QObject* owner = nullptr);
    ~T_dataAufg() override;

    // --- typed services ----------------------------------------------------------------
    // a new number from AUFGABEN_NEXTNUMMER, in a step of its own
    TErgebnis<int> _Get_Aufgabe_NextNummer();
    // creates one task, not done, not seen, reminder on; its number. A task
    // without a recipient is refused.
    TErgebnis<int> _Aufgabe_Anlegen(const TAufgabeNeu& Aufgabe);
    // the copies of a task for the further recipients of its EMPFAENGERLIST
    // (one login name per line), sent by the current user; how many
    TErgebnis<int> _Aufgabe_Neu_Kopien(int AufgabeNr);
    // the counts of AUFGABEN_GETSUMMEN (times as "dd.MM.yyyy hh:mm:ss")
    TErgebnis<TAufgabenSummen> _Summen(const QString& Username, const QString& BisUnerledigt,
                                       const QString& BisErinnern);
    // true when the recipient has an open task of the event, reaction and
    // triggering record; false for an empty parameter id
    TErgebnis<bool> _Aufgabe_Vorhanden(int EreignisNr, int ReaktionNr, const QString& ParamId,
                                       const QString& Empfaenger);
    // deletes one task; refused for a number of 0 or less
    TErgebnis<> _Aufgabe_Loeschen(int AufgabeNr);
    // --- the task list's actions for the login user ---------------------------------
    // Deletes the tasks; refused as a whole when one of them has a sender
    // other than the user ("Nur der Ersteller …"); unless confirmed, the
    // question whether to delete them (Rueckfrage). How many.
    TErgebnis<int> _Aufgaben_Loeschen(const QList<int>& Nummern, const QString& Anmeldename, bool Bestaetigt);
    // The tasks whose recipient is the user: done, seen and without reminder
    // (Erledigen) or deleted; the others stay. How many.
    TErgebnis<int> _Aufgaben_Erledigen(const QList<int>& Nummern, const QString& Anmeldename);
    TErgebnis<int> _Eigene_Aufgaben_Loeschen(const QList<int>& Nummern, const QString& Anmeldename);
    // every done task of the user deleted; how many
    TErgebnis<int> _Erledigte_Loeschen(const QString& Anmeldename);
    // The new tasks of the user (or of those he deputises for) seen. How many.
    TErgebnis<int> _Aufgaben_Gesehen(const QList<int>& Nummern, const QString& Anmeldename);

    // A requisition of quantity 1 in the demand list for the subject of a
    // task (article 10 part kind "K", material 12 "M"), the subject text as
    // its part number; committed on its own.
    TErgebnis<> _Anforderung_Erstellen(int BetreffKz, const QString& BetreffText, const QString& Anmeldename);

    // The subject of a task checked before its object is opened: the kinds
    // that name their object by number refuse another text with the
    // message of the kind; 7, 8 and unknown kinds open nothing (Abgebrochen).
    static TErgebnis<> _Betreff_Pruefen(int BetreffKz, const QString& BetreffText);

    // --- deputies and personal settings ----------------------------------------------
    // Stores a deputy period (a new one numbered by USERVERTRETUNG_NEXTNUMMER);
    // refused when user, period or deputy is missing, and for another user's
    // absence outside the administrator mode. Its number.
    TErgebnis<int> _Vertretung_Speichern(const TVertretung& Vertretung, const QString& Anmeldename);
    TErgebnis<> _Vertretung_Loeschen(int Nummer, const QString& Anmeldename);
    TErgebnis<TAufgabenEinstellung> _Einstellung_Lesen(const QString& Anmeldename);
    TErgebnis<> _Einstellung_Schreiben(const TAufgabenEinstellung& Einstellung);

    // the login name of a user number (USERDATEN.NUMMER); empty when none
    QString _Anmeldename_Zu(int Benutzernummer);

    // --- from values -------------------------------------------------------------------
    // A task from the values by name: Absender, Empfaenger (a login name, or
    // an int user number), Kundenname, Aufgabe_Text, Aufgabe_KZ, Termin,
    // Betreff_Text, Betreff_KZ, Art (Notiz and Kennzeichen are taken and not
    // kept); an event reaction's task also EreignisNr, ReaktionNr and
    // ReaktionParamId. Its number, as _Aufgabe_Anlegen answers.
    TErgebnis<int> _Aufgabe_Neu(const QVariantMap& Werte);
    // the same as the user monitor passes it
    TErgebnis<int> _Aufgabe_Neu(const QString& Empfaenger, const QString& Absender, const QDateTime& Termin,
                                const QString& BetreffText, int BetreffKz, const QString& Art);
    // an event reaction's task (the flag and the hint are not kept)
    TErgebnis<int> _Aufgabe_Neu_Detail_Auto(const QString& Absender, const QString& Empfaenger, const QString& Art,
                                            int BetreffKz, const QString& BetreffText, const QDateTime& Termin,
                                            int AufgabeKz, const QString& AufgabeText, int EreignisNr, int ReaktionNr,
                                            const QString& ReaktionParamId, bool Kennzeichen, const QString& Hinweis,
                                            const QString& Kundenname);
    // whether the task editor may open the task: true for a new task (−1)
    // and a stored one, false when it is gone, the error when it could not
    // be read (the window side opens it: fenster/aufgabeoeffnen.h)
    TErgebnis<bool> _Aufgabe_Vorhanden(int AufgabeNr);

private:
    // The tasks among the numbers that meet the condition (bound :USER, the
    // numbers as :N0, :N1 …) changed by the statement ("delete from
    // AUFGABEN" or "update AUFGABEN set …"), or only counted without one;
    // how many
    TErgebnis<int> ueberNummern(const QString& Anweisung, const QString& Bedingung, const QList<int>& Nummern,
                                const QString& Anmeldename, const QString& Meldung);

    mv::db::Transaction* ta_Aufgaben = nullptr;
    mv::db::Transaction* ta_Nummer = nullptr;
    mv::db::Transaction* ta_Summen = nullptr;
    // the count runs every few seconds: prepared once per connection
    std::unique_ptr<mv::db::StoredProcedure> m_summen;
};
