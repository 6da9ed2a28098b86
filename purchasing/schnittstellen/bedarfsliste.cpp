#include "purchasing/schnittstellen/bedarfsliste.h"

#include <QPushButton>

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "purchasing/anforderung/fanforderung.h"
#include "purchasing/schnittstellen/lieferantenlieferscheine.h"

mv::vcl::Form* TBedarfslisteZeigen::Bedarfsliste_Zeigen(bool Fertigung)
{
    auto* f = qobject_cast<TFAnforderung*>(_Formular_Oeffnen(QStringLiteral("TFAnforderung")));
    if (!f)
        return nullptr;
    f->_Set_Anforderungsstatus(1);
    if (Fertigung)
        f->btnUebernahmeEinkaufsbeleg->setEnabled(false);
    f->_Set_Bedarfslistenart(Fertigung ? 1 : 0);
    return f;
}

void Schnittstellen_Einkauf_Registrieren(TFormularRegister&)
{
    static TBedarfslisteZeigen bedarfsliste;
    Schnittstellen().setzen<IBedarfsliste>(bedarfsliste);
    static TLieferantenlieferscheine lieferscheine;
    Schnittstellen().setzen<ILieferantenlieferscheine>(lieferscheine);
}
