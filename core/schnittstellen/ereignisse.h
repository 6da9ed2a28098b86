#pragma once
// IEreignisse: the events the database queued for the login user, worked
// off when the main window hears of them, and an event another area fires;
// owned by the events of communication.
#include <QList>
#include <QString>

// one value an event is fired with: its name, its text and the kind of
// value (1 date, 2 text, 4 whole number, 8 decimal number, 32 other)
struct TEreignisWert {
    QString Bez;
    QString Wert;
    int Typ = 32;
};

// An event a data routine leaves to fire: its name and values. The data
// routine answers it instead of firing it, and the window that called the
// routine fires it (Ereignis_Ausloesen) once its data work is committed,
// so what the run leaves for the user is never shown under a data routine.
struct TEreignisAusloesung {
    QString Ereignis;
    QList<TEreignisWert> Werte;
};

class IEreignisse {
public:
    static constexpr const char* Name = "IEreignisse";
    virtual ~IEreignisse() = default;

    // Works off the login user's queued events (their reactions run); true
    // when there were any.
    virtual bool Eigene_Ereignisse_Abarbeiten() = 0;
    // Fires the event with its values: the reactions of its active
    // definition run (found without regard to case). What the run leaves
    // for the user (notices, questions, e-mails) is shown by the
    // implementation in the program's boxes and windows, so only a window
    // calls it, with no transaction of its own open.
    virtual void Ereignis_Ausloesen(const QString& Ereignis, const QList<TEreignisWert>& Werte) = 0;
};
