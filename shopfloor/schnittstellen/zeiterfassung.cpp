#include "shopfloor/schnittstellen/zeiterfassung.h"

#include <QLineEdit>

#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"

namespace {

// the overview made with the key, searched and shown
TFZeitErf* zeigen(const TFormularSchluessel& Schluessel, int ZeitNr)
{
    auto* f = qobject_cast<TFZeitErf*>(Formularregister().erzeugen(QStringLiteral("TFZeitErf"), nullptr, Schluessel));
    if (!f)
        return nullptr;
    if (ZeitNr > 0)
        f->edZeitSatzNr->setText(QString::number(ZeitNr));
    f->BtStartClick();
    f->show();
    return f;
}

} // namespace

mv::vcl::Form* TZeiterfassungsfenster::Zeiten_Des_Auftrags_Zeigen(int AuftragNr)
{
    return zeigen(TFormularSchluessel(AuftragNr > 0 ? QString::number(AuftragNr) : QString()), 0);
}

mv::vcl::Form* TZeiterfassungsfenster::Zeitsatz_Zeigen(int ZeitNr)
{
    return zeigen(TFormularSchluessel(), ZeitNr);
}

void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister&)
{
    static TZeiterfassungsfenster zeiterfassung;
    Schnittstellen().setzen<IZeiterfassung>(zeiterfassung);
}
