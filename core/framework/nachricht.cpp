/*
 * Turns a filled message object into one change notice and, at the other end, turns notices back
 * into text for a window. Senden checks the fields and leaves the reason in m_fehler when it
 * returns false. Both sides use the same Satzart, which is what brings them together.
 */
#include "core/framework/nachricht.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/data/aenderungsdienst.h"
#include "platform/vcl/form.h"

void TMV_Nachricht::Zuruecksetzen()
{
    m_nachricht.clear();
    m_klasse.clear();
    m_fehler.clear();
    // 3 is the lowest value Senden refuses, so a forgotten SetAktion is reported.
    m_aktion = 3;
}

bool TMV_Nachricht::Senden()
{
    bool ergebnis = true;
    if (m_nachricht.isEmpty()) {
        m_fehler = QStringLiteral("Fehler: Nachricht fehlt.");
        ergebnis = false;
    }
    // Runs even after a missing text, and its error then replaces the first one.
    if (m_aktion > 2) {
        m_fehler = QStringLiteral("Fehler: Aktion nicht definiert.");
        ergebnis = false;
    }
    if (!ergebnis)
        return false;
    // no window has an empty class name
    if (m_klasse.isEmpty())
        return true;
    TAenderung a;
    a.Satzart = Satzart;
    a.Aenderungsart = TAenderung::Art(m_aktion);
    a.Formularklasse = m_klasse;
    a.Text = m_nachricht;
    TAenderungsdienst::Instanz().Melden(a);
    return true;
}

QMap<QString, QString> TMV_Nachricht::Werte(const QString& text)
{
    QMap<QString, QString> werte;
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    for (const QString& z : zeilen) {
        const int gleich = z.indexOf(QLatin1Char('='));
        // Drops lines without a name; "A=b=c" gives "b=c", and a repeated name keeps its last
        // value.
        if (gleich > 0)
            werte.insert(z.left(gleich).trimmed().toUpper(), z.mid(gleich + 1));
    }
    return werte;
}

void TMV_Nachricht::Empfangen(mv::vcl::Form* Fenster, std::function<void(quint8 Aktion, const QString& Text)> Reaktion)
{
    if (!Fenster || !Reaktion)
        return;
    TAenderungsdienst::Instanz().Abonnieren(
        Fenster, Satzart, [Fenster, Reaktion = std::move(Reaktion)](const TAenderung& a) {
            Reaktion(quint8(a.Aenderungsart),
                     QStringLiteral("FENSTERHANDLE=") + QString::number(Fenster->handle()) + QStringLiteral("\r\n")
                         + a.Text);
        });
}
