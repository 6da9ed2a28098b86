#pragma once
// Stand-ins for windows of other areas that an article window opens by
// their class: while the object lives each class is registered with a
// factory that notes "<class> <key part 1> … <key part n>" (the key handed
// while the window is made) and makes a plain form; the classes are taken
// out of the register and the forms freed again at the end.
#include <QList>
#include <QPointer>
#include <QStringList>

#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"

namespace artikeltest {

class TFremdfenster {
public:
    explicit TFremdfenster(QStringList Klassen, int Teile = 1) : m_klassen(std::move(Klassen))
    {
        for (const QString& k : m_klassen)
            Formularregister().registrieren(k, [this, k, Teile](QWidget* owner) -> mv::vcl::Form* {
                const TFormularSchluessel s = _Formularschluessel_Beim_Erzeugen();
                const QStringList teile{s.Schluessel, s.Schluessel_2, s.Schluessel_3, s.Schluessel_4};
                geoeffnet << k + QLatin1Char(' ') + teile.mid(0, Teile).join(QLatin1Char(' '));
                fenster << new mv::vcl::Form(owner);
                return fenster.last();
            });
    }
    ~TFremdfenster()
    {
        for (const QString& k : m_klassen)
            Formularregister().entfernen(k);
        for (const auto& f : fenster)
            if (f)
                f->free();
    }
    TFremdfenster(const TFremdfenster&) = delete;
    TFremdfenster& operator=(const TFremdfenster&) = delete;

    QStringList geoeffnet;
    QList<QPointer<mv::vcl::Form>> fenster;

private:
    QStringList m_klassen;
};

} // namespace artikeltest
