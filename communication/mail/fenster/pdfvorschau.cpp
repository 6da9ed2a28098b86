#include "communication/mail/fenster/pdfvorschau.h"

#include <QMetaObject>

#include "core/launcher/formularregister.h"

namespace {
const QString kViewer = QStringLiteral("TFPDF_Viewer");
}

TPdfVorschau::TPdfVorschau(QWidget* Owner) : m_owner(Owner) {}

bool TPdfVorschau::zeigen(QWidget* Panel, const QString& Datei)
{
    if (!m_viewer) {
        if (!Formularregister().vorhanden(kViewer))
            return false;
        m_viewer = Formularregister().erzeugen(kViewer, m_owner);
        if (!m_viewer)
            return false;
    }
    bool gezeigt = false;
    QMetaObject::invokeMethod(m_viewer, "Vorschau_Zeigen", Qt::DirectConnection, Q_RETURN_ARG(bool, gezeigt),
                              Q_ARG(QWidget*, Panel), Q_ARG(QString, Datei));
    return gezeigt;
}

void TPdfVorschau::schliessen()
{
    if (m_viewer)
        QMetaObject::invokeMethod(m_viewer, "Dokument_Schliessen", Qt::DirectConnection);
}
