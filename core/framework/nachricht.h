#pragma once
// TMV_Nachricht: tells every open window of one form class that something
// changed, synchronously and without knowing those windows. It stands in for
// the window message 1124: the message travels as one notice of the
// change-notice service (core/data/aenderungsdienst.h) of the kind
// "FENSTERNACHRICHT", addressed to the form class, with the action code
// (0, 1 or 2) as its kind of change and the message lines as its text.
//
//   TMV_Nachricht n;
//   n.SetFormularKlasse("TFAuftrag");
//   n.SetAktion(1);
//   n.SetNachricht("AUFTRAGNR=" + QString::number(nr));
//   if (!n.Senden()) … n.GetFehler() …
//
// A receiving window subscribes once; it gets the action and the text
// "FENSTERHANDLE=<its handle>" CR LF and the message lines ("AUFTRAGNR=4711" …):
//
//   TMV_Nachricht::Empfangen(this, [this](quint8 aktion, const QString& text) {
//       const auto werte = TMV_Nachricht::Werte(text);
//       if (aktion == 1 && werte.value("AUFTRAGNR") == QString::number(m_nr)) …;
//   });
#include <QMap>
#include <QString>
#include <functional>

namespace mv::vcl { class Form; }

class TMV_Nachricht {
public:
    // the window message it stands in for: the first user message number
    // (1024) + 100
    static constexpr int Nachrichtennummer = 1124;
    // the kind of its notices in the change-notice service
    static inline const QString Satzart = QStringLiteral("FENSTERNACHRICHT");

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

    // The window receives the messages addressed to its class until it is
    // destroyed.
    static void Empfangen(mv::vcl::Form* Fenster, std::function<void(quint8 Aktion, const QString& Text)> Reaktion);

private:
    QString m_nachricht;
    quint8 m_aktion = 3;
    QString m_klasse;
    QString m_fehler;
};
