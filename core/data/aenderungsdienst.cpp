// The change-notice service: a signal per notice, receivers filter by kind.
#include "core/data/aenderungsdienst.h"

TAenderungsdienst& TAenderungsdienst::Instanz()
{
    static TAenderungsdienst dienst;
    return dienst;
}

void TAenderungsdienst::Melden(const QString& Satzart, const QString& Schluessel, TAenderung::Art Art,
                               const QObject* Absender)
{
    TAenderung a;
    a.Satzart = Satzart.toUpper();
    a.Schluessel = Schluessel;
    a.Aenderungsart = Art;
    a.Absender = Absender;
    emit Geaendert(a);
}

void TAenderungsdienst::Abonnieren(QObject* Empfaenger, const QString& Satzart,
                                   std::function<void(const TAenderung&)> Reaktion)
{
    const QString art = Satzart.toUpper();
    connect(this, &TAenderungsdienst::Geaendert, Empfaenger,
            [art, Reaktion = std::move(Reaktion)](const TAenderung& a) {
                if (art.isEmpty() || a.Satzart == art)
                    Reaktion(a);
            },
            Qt::DirectConnection);
}

void TAenderungsdienst::Abbestellen(QObject* Empfaenger)
{
    disconnect(this, &TAenderungsdienst::Geaendert, Empfaenger, nullptr);
}
