// Subscribing to the change notices: receivers filter by kind and, for
// notices to one form class, by their class.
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
