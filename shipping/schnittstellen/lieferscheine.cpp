#include "shipping/schnittstellen/lieferscheine.h"

#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "shipping/lieferschein/flieferscheinkunde.h"

mv::vcl::Form* TLieferscheine::Lieferschein_Aus_Auftrag(int AuftragNr)
{
    auto* f = qobject_cast<TFLieferschein_Kunde*>(
        Formularregister().erzeugen(QStringLiteral("TFLieferschein_Kunde"), nullptr, TFormularSchluessel()));
    if (!f)
        return nullptr;
    if (f->_Neuer_Lieferschein(QString()))
        f->BtAuftragNrClick(AuftragNr);
    f->show();
    return f;
}
