/*
 * Makes the viewer on demand through the registered IPdfVorschau and keeps it for later calls;
 * after a failed creation the next zeigen tries again.
 */
#include "communication/mail/fenster/pdfvorschau.h"

#include "core/schnittstellen/pdfvorschau.h"
#include "core/schnittstellen/schnittstellen.h"

TPdfVorschau::TPdfVorschau(QWidget* Owner) : m_owner(Owner) {}

bool TPdfVorschau::zeigen(QWidget* Panel, const QString& Datei)
{
    IPdfVorschau& vorschau = Schnittstelle<IPdfVorschau>();
    if (!m_viewer) {
        m_viewer = vorschau.Vorschau_Erzeugen(m_owner);
        if (!m_viewer)
            return false;
    }
    return vorschau.Vorschau_Zeigen(m_viewer, Panel, Datei);
}

void TPdfVorschau::schliessen()
{
    // The QPointer turns null once the viewer is destroyed, so closing afterwards does nothing.
    if (m_viewer)
        Schnittstelle<IPdfVorschau>().Vorschau_Schliessen(m_viewer);
}
