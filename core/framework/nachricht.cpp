#include "core/framework/nachricht.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStringList>

#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"

void TMV_Nachricht::Zuruecksetzen()
{
    m_nachricht.clear();
    m_klasse.clear();
    m_fehler.clear();
    m_aktion = 3;
}

bool TMV_Nachricht::Senden()
{
    bool ergebnis = true;
    if (m_nachricht.isEmpty()) {
        m_fehler = QStringLiteral("Fehler: Nachricht fehlt.");
        ergebnis = false;
    }
    if (m_aktion > 2) {
        m_fehler = QStringLiteral("Fehler: Aktion nicht definiert.");
        ergebnis = false;
    }
    if (!ergebnis)
        return false;

    // the targets first, in the main window's window order
    QList<qint64> ziele;
    if (mv::vcl::Form* haupt = mv::vcl::Screen::instance().mainForm()) {
        for (mv::vcl::Form* f : haupt->mdiChildren()) {
            if (f->className() == m_klasse)
                ziele << f->handle();
        }
    }
    for (qint64 handle : ziele) {
        mv::vcl::Form* f = mv::vcl::Screen::instance().findForm(handle);
        if (!f)
            continue;  // a receiver before it closed this one
        f->sendMessage(Nachrichtennummer, m_aktion,
                       QStringLiteral("FENSTERHANDLE=") + QString::number(handle) + QStringLiteral("\r\n")
                           + m_nachricht);
    }
    return true;
}

QMap<QString, QString> TMV_Nachricht::Werte(const QString& text)
{
    QMap<QString, QString> werte;
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    for (const QString& z : zeilen) {
        const int gleich = z.indexOf(QLatin1Char('='));
        if (gleich > 0)
            werte.insert(z.left(gleich).trimmed().toUpper(), z.mid(gleich + 1));
    }
    return werte;
}
