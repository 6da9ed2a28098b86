#include "documents/archive/fenster/archivansprache.h"

#include "core/forms/ergebnisanzeige.h"
#include "core/launcher/formularregister.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/indexdaten.h"
#include "platform/vcl/form.h"

void Archiv_Ansprache_Einrichten()
{
    TDM_DMS::_Ansprache_Setzen([](const TErgebnisBasis& m) { _Ergebnis_Zeigen(m, QStringLiteral("TDM_DMS")); });
    TDM_DMS::_Indexierung_Setzen([](TDMSIndexDaten& daten) {
        mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFDMS_DokIndexierung"), nullptr);
        if (!f)
            return false;
        f->setWindowTitle(QStringLiteral("Dokumenten-Indexierung"));
        _Modul_Aufrufen(f, "_Indexdaten_Setzen", Q_ARG(QObject*, &daten));
        const bool ok = f->showModal() == mv::vcl::mrOk;
        f->free();
        return ok;
    });
}
