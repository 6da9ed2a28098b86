// The change-notice service: a signal per notice, receivers filter by kind
// and, for notices to one form class, by their class.
#include "core/data/aenderungsdienst.h"

#include "platform/vcl/form.h"

namespace {

QString klasseVon(const QObject* o)
{
    if (const auto* f = qobject_cast<const mv::vcl::Form*>(o))
        return f->className();
    return mv::vcl::classNameOf(o->metaObject());
}

} // namespace

TAenderungsdienst& TAenderungsdienst::Instanz()
{
    static TAenderungsdienst dienst;
    return dienst;
}

void TAenderungsdienst::Melden(const QString& Satzart, const QString& Schluessel, TAenderung::Art Art,
                               const QObject* Absender)
{
    TAenderung a;
    a.Satzart = Satzart;
    a.Schluessel = Schluessel;
    a.Aenderungsart = Art;
    a.Absender = Absender;
    Melden(a);
}

void TAenderungsdienst::Melden(const TAenderung& Aenderung)
{
    TAenderung a = Aenderung;
    a.Satzart = a.Satzart.toUpper();
    emit Geaendert(a);
}

void TAenderungsdienst::Abonnieren(QObject* Empfaenger, const QString& Satzart,
                                   std::function<void(const TAenderung&)> Reaktion)
{
    const QString art = Satzart.toUpper();
    connect(this, &TAenderungsdienst::Geaendert, Empfaenger,
            [art, Empfaenger, Reaktion = std::move(Reaktion)](const TAenderung& a) {
                if (!art.isEmpty() && a.Satzart != art)
                    return;
                if (!a.Formularklasse.isEmpty() && klasseVon(Empfaenger) != a.Formularklasse)
                    return;
                Reaktion(a);
            },
            Qt::DirectConnection);
}

void TAenderungsdienst::Abbestellen(QObject* Empfaenger)
{
    disconnect(this, &TAenderungsdienst::Geaendert, Empfaenger, nullptr);
}
