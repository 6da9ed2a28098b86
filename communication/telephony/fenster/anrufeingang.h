#pragma once
// The window side of incoming calls: at each call the telephony module
// tells (TDM_TAPI::anrufEingegangen) the incoming-call window is opened, or
// the open one shown and raised. At most one such window; closed, it is
// hidden and freed 300 ms later, never inside one of its own handlers.
#include <QObject>
#include <QPointer>

class QTimer;
class TDM_TAPI;
namespace mv::vcl {
class Form;
}

class TAnrufEingang : public QObject {
    Q_OBJECT
public:
    // made as a child of the module: lives and dies with it
    explicit TAnrufEingang(TDM_TAPI& Tapi);

    // opens the window, or shows and raises the open one
    void _Fenster_Zeigen();
    // the incoming-call window closed: freed by the timer
    void _Fenster_Geschlossen();
    // the window shown now or waiting to be freed (nullptr: none)
    mv::vcl::Form* Fenster() const { return m_eingang; }

private:
    QPointer<mv::vcl::Form> m_eingang;
    QTimer* m_freigabe = nullptr;
};

// the module's window side (nullptr when the module was made without it)
TAnrufEingang* _Anruf_Eingang_Von(TDM_TAPI& Tapi);
