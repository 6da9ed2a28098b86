/*
 * Lets the user pick open order positions in the modal picker and returns one map for each picked
 * position. No value means that there was no picker or no pick; an empty list means a pick without
 * positions.
 */
#include "orders/schnittstellen/auftragspositionsauswahl.h"

#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "orders/auswahl/aufoffpos.h"

std::optional<QList<QVariantMap>> TAuftragspositionsauswahl::Offene_Positionen_Waehlen(QWidget* Owner, int AuftragNr,
                                                                                      const QString& KundenNr,
                                                                                      std::optional<int> Auftragsart)
{
    // the key presets order and customer as the picker reads them
    const TFormularSchluessel schluessel(AuftragNr > 0 ? QString::number(AuftragNr) : QString(), KundenNr.trimmed());
    auto* picker = qobject_cast<TFAufOffPos*>(Formularregister().erzeugen(QStringLiteral("TFAufOffPos"), Owner, schluessel));
    if (!picker)
        return std::nullopt;
    // Set before showModal, which returns only once the user is done.
    if (Auftragsart)
        picker->SetAuftragsart(*Auftragsart);
    picker->showModal();
    const TAuswahl a = _Auswahl_Von(picker);
    std::optional<QList<QVariantMap>> zeilen;
    // A cancelled pick can also arrive as the text "Abbruch", so both are checked.
    if (a.Gewaehlt && a.Nummer != QLatin1String("Abbruch")) {
        zeilen.emplace();
        for (const QVariant& z : picker->_Gewaehlte_Positionen())
            zeilen->append(z.toMap());
    }
    // Freed only now, as the rows are read from the picker.
    picker->free();
    return zeilen;
}
