#include "shipping/versandauftrag/vdalieferavis.h"

#include <QTreeWidget>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/messages.h"

namespace vdalieferavis {

namespace {

const QString kModul = QStringLiteral("TDM_EDI_VDALieferavis");

// the module, created on first use; null (and told) while it is not linked
QObject* modul(const QString& name)
{
    QObject* m = _Bereichsmodul(name);
    if (!m)
        _Nicht_Enthalten_Melden(name);
    return m;
}

} // namespace

bool vorhanden()
{
    return Formularregister().modulVorhanden(kModul);
}

bool erzeugen(int Versandauftrag)
{
    bool ok = false;
    return Versandauftrag > 0 &&
           _Modul_Aufrufen(modul(kModul), "_VDA_Lieferavis_Erzeugen", Q_RETURN_ARG(bool, ok), Q_ARG(int, Versandauftrag)) &&
           ok;
}

bool historie(QTreeWidget* Liste, int Versandauftrag)
{
    if (!Liste || Versandauftrag <= 0 || !vorhanden())
        return false;
    return _Modul_Aufrufen(modul(kModul), "_EDI_GetHistorie_Lieferschein", Q_ARG(QTreeWidget*, Liste),
                           Q_ARG(int, Versandauftrag));
}

bool loeschen(int Nummer)
{
    bool ok = false;
    return Nummer > 0 && _Modul_Aufrufen(modul(kModul), "_Delete_VDA_Date", Q_RETURN_ARG(bool, ok), Q_ARG(int, Nummer)) &&
           ok;
}

bool zeigen(int Nummer)
{
    return Nummer > 0 && _Modul_Aufrufen(modul(QStringLiteral("TDM_EDI")), "_Zeige_EDI_Daten", Q_ARG(int, 1),
                                         Q_ARG(int, Nummer), Q_ARG(bool, true));
}

} // namespace vdalieferavis
