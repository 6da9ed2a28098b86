#pragma once
// TMV_Nachricht: tells every open MDI window of one form class that
// something changed, synchronously and without knowing those windows. Each
// target gets the window message 1124 with the action code (0, 1 or 2) and
// the text "FENSTERHANDLE=<its handle>" CR LF and the message lines
// ("AUFTRAGNR=4711" …).
//
//   TMV_Nachricht n;
//   n.SetFormularKlasse("TFAuftrag");
//   n.SetAktion(1);
//   n.SetNachricht("AUFTRAGNR=" + QString::number(nr));
//   if (!n.Senden()) … n.GetFehler() …
//
// A receiver answers the message in its message handler:
//
//   if (m.message == TMV_Nachricht::Nachrichtennummer) {
//       const auto werte = TMV_Nachricht::Werte(m.text);
//       if (werte.value("FENSTERHANDLE") == QString::number(handle())) …;
//       m.result = 1;
//   }
#include <QMap>
#include <QString>

class TMV_Nachricht {
public:
    // the first user message number (1024) + 100
    static constexpr int Nachrichtennummer = 1124;

    TMV_Nachricht() { Zuruecksetzen(); }

    // message text, form class and error empty; action 3 (not defined)
    void Zuruecksetzen();
    void SetNachricht(const QString& text) { m_nachricht = text; }
    void SetAktion(quint8 aktion) { m_aktion = aktion; }
    // class name of the target windows, compared exactly
    void SetFormularKlasse(const QString& name) { m_klasse = name; }
    // true when sent (also when no window was reached)
    bool Senden();
    QString GetFehler() const { return m_fehler; }

    // the name=value lines of a received text (names upper-cased)
    static QMap<QString, QString> Werte(const QString& text);

private:
    QString m_nachricht;
    quint8 m_aktion = 3;
    QString m_klasse;
    QString m_fehler;
};
