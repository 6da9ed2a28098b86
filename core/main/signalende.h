#pragma once
// The end the system asks for: SIGTERM (a logout or shutdown of the
// desktop, `kill`), SIGINT (Ctrl+C in the terminal that started the
// program) and SIGHUP (the terminal closed) end the program as "Beenden"
// does, inside the event loop.
//
// The signal handler only writes the signal's number into a pipe; a socket
// notifier reads it in the main thread and emits `Angefordert`. The
// database client installs handlers of its own for these signals when it
// first connects (they cut every connection, and the program then reports
// "connection shutdown"): `Installieren` is called once the program is
// connected and takes the signals over from it.
#include <QObject>

class QSocketNotifier;

class TSignalEnde : public QObject {
    Q_OBJECT
public:
    explicit TSignalEnde(QObject* parent = nullptr);
    ~TSignalEnde() override;

    // (re)installs the handlers of SIGTERM, SIGINT and SIGHUP; false when
    // the pipe or a handler could not be set up
    bool Installieren();

signals:
    // once per signal received, in the main thread
    void Angefordert(int Signal);

private:
    void lesen();
public:
    // Cancels the open modal windows, innermost first, as their cancel
    // would: a dialog or a message box ends with "rejected" (also a box
    // without a cancel button, which ignores a close), anything else is
    // closed. Their own loops end once the caller returns to them.
    static void Modale_Fenster_Abbrechen();

private:
    QSocketNotifier* m_notifier = nullptr;
    int m_pipe[2] = {-1, -1};
    bool m_installiert = false;
};
