#pragma once
// IAufgaben: tasks and appointments that other areas' windows and modules
// create, open in the task editor and delete; owned by the tasks of
// communication.
#include <QDateTime>
#include <QString>
#include <optional>

// the counts of a user's tasks the main window shows
struct TAufgabenZahlen {
    int Gesamt = 0;
    int Neu = 0;        // not seen yet
    int Unerledigt = 0; // not done, due up to the time given
    int Erinnern = 0;   // reminders due up to the time given
};

// a task as another area hands it over
struct TAufgabenVorgabe {
    QString Absender;    // login names
    QString Empfaenger;
    QString Art;         // "Telefon", "Besuch", "Aufgabe", "Wiedervorlage"
    int BetreffKz = 0;   // the kind of business object (1 order, 2 quotation, 7 general …)
    QString BetreffText; // as a rule the object's number
    QDateTime Termin;    // invalid: now (a new task), the editor's own (the editor)
    int AufgabeKz = 0;   // 0: none (a new task), "Prüfen" (the editor)
    QString AufgabeText;
    QString Kundenname;
};

class IAufgaben {
public:
    static constexpr const char* Name = "IAufgaben";
    virtual ~IAufgaben() = default;

    // Creates the task: not done, not seen, reminder on. Its number; 0 when
    // none was made (the program's problem report told why).
    virtual int Aufgabe_Anlegen(const TAufgabenVorgabe& Aufgabe) = 0;
    // The task editor, modal, for a new task with the window caption and
    // filled from the kind, subject, due time, task kind and customer given
    // (sender and recipient are the login user; saving is the user's).
    virtual void Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe& Vorgabe, const QString& Caption) = 0;
    // The task editor, modal, for a stored task; false when it is gone.
    virtual bool Aufgabe_Bearbeiten(int AufgabeNr, const QString& Caption) = 0;
    // Deletes the task; false for a number of 0 or less and when the
    // deletion failed (reported).
    virtual bool Aufgabe_Loeschen(int AufgabeNr) = 0;
    // The task list, filtered to one subject (kind and text, as in
    // TAufgabenVorgabe).
    virtual void Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText) = 0;
    // The counts of the user's (a login name) tasks; none when they could
    // not be counted (reported).
    virtual std::optional<TAufgabenZahlen> Aufgaben_Summen(const QString& Benutzer, const QDateTime& BisUnerledigt,
                                                           const QDateTime& BisErinnern) = 0;
};
