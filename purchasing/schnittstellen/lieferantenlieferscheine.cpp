#include "purchasing/schnittstellen/lieferantenlieferscheine.h"

#include <QVariantMap>

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"

mv::vcl::Form* TLieferantenlieferscheine::Lieferschein_Fuer_Fertigungsteil(QWidget* Besitzer,
                                                                           const TFertigungsteilFuerLieferant& Teil)
{
    const QString klasse = QStringLiteral("TFLieferscheinLieferant");
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return nullptr;
    }
    auto* f = qobject_cast<TFLieferscheinLieferant*>(Formularregister().erzeugen(klasse, Besitzer));
    if (!f)
        return nullptr;
    if (f->_Neuer_Lieferscheinkopf(0, QString(), QString::number(Teil.AuftragNr), QString()) > 0) {
        f->_Neue_LieferscheinPos(QVariantMap{{QStringLiteral("ARTIKELNR"), Teil.ArtikelNr},
                                             {QStringLiteral("ARTIKELBEZ"), Teil.Bezeichnung},
                                             {QStringLiteral("MENGE"), Teil.Menge},
                                             {QStringLiteral("AUFTRAGNR"), Teil.AuftragNr},
                                             {QStringLiteral("AUFPOS"), Teil.AufPos},
                                             {QStringLiteral("MEHNR"), Teil.MehNr},
                                             {QStringLiteral("AUFART"), QStringLiteral("F")}});
        f->_Positionen_Speichern();
    }
    f->show();
    return f;
}
