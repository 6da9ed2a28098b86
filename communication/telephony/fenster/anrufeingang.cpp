/*
 * Opens or raises the incoming-call window on the module's signal and, once its closing is
 * reported, frees it through a single-shot timer.
 */
#include "communication/telephony/fenster/anrufeingang.h"

#include <QTimer>

#include "communication/telephony/daten/dmtapi.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/form.h"

TAnrufEingang::TAnrufEingang(TDM_TAPI& Tapi) : QObject(&Tapi)
{
    setObjectName(QStringLiteral("AnrufEingang"));
    m_freigabe = new QTimer(this);
    m_freigabe->setSingleShot(true);
    m_freigabe->setInterval(300);
    connect(m_freigabe, &QTimer::timeout, this, [this] {
        if (m_eingang)
            m_eingang->free();
        m_eingang = nullptr;
    });
    connect(&Tapi, &TDM_TAPI::anrufEingegangen, this, &TAnrufEingang::_Fenster_Zeigen);
}

void TAnrufEingang::_Fenster_Zeigen()
{
    // a window that closed and waits to be freed is replaced by a new one
    if (m_freigabe->isActive()) {
        // Stopped first, or the pending timeout would free the window opened below.
        m_freigabe->stop();
        if (m_eingang)
            m_eingang->free();
        m_eingang = nullptr;
    }
    if (!m_eingang) {
        m_eingang = _Formular_Oeffnen(QStringLiteral("TFTelefonie_In_Info"));
    } else {
        m_eingang->show();
        m_eingang->raise();
    }
}

void TAnrufEingang::_Fenster_Geschlossen()
{
    // Starting a running timer restarts it, so a repeated report only postpones the freeing.
    m_freigabe->start();
}

TAnrufEingang* _Anruf_Eingang_Von(TDM_TAPI& Tapi)
{
    // Found by type among the direct children, so no pointer has to be kept.
    return Tapi.findChild<TAnrufEingang*>(QString(), Qt::FindDirectChildrenOnly);
}
