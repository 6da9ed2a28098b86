// The stock figures of one part for the disposition dialogs.
#include "disposition/daten/teilbestaende.h"

#include <memory>
#include <utility>

#include "disposition/daten/datadisposition.h"
#include "stock/daten/datalager.h"

// Gathers five figures of a part into one struct and returns the first failure instead, so a
// caller gets the complete set or an error. Stock, reserved and ordered quantities come from the
// stock module, production and requisitions from the disposition module.
TErgebnis<TTeilBestaende> _Teil_Bestaende_Lesen(const QString& TeileArt, const QString& TeileNr,
                                                const QString& Anforderungsart, const QDate& Termin)
{
    // Exact comparison: "m" or "M " counts as an article here.
    const bool material = TeileArt == QLatin1String("M");
    const QString art = material ? QStringLiteral("M") : QStringLiteral("A");
    // Declared outside the if so that an own module lives until the return; lager merely borrows
    // it.
    std::unique_ptr<T_dataLager> eigenesLager;
    T_dataLager* lager = _dataLager;
    if (!lager) {
        eigenesLager = std::make_unique<T_dataLager>();
        lager = eigenesLager.get();
    }
    std::unique_ptr<T_dataDisposition> eigeneDispo;
    T_dataDisposition* d = _dataDisposition;
    if (!d) {
        eigeneDispo = std::make_unique<T_dataDisposition>();
        d = eigeneDispo.get();
    }
    TTeilBestaende b;
    // Building the list runs all three queries before the first result is checked.
    for (const auto& [figur, ziel] : {std::pair{lager->_Lagerbestand_Gesamt(TeileNr, art), &b.Lagerbestand},
                                      std::pair{lager->_Lag_ReservBestand(art, TeileNr), &b.Reserviert},
                                      std::pair{lager->_Lag_BestellBestand(art, TeileNr), &b.Bestellt}}) {
        if (!figur)
            return figur;
        *ziel = *figur;
    }
    if (!material) {
        const TErgebnis<double> inFertigung = d->_Fertbestand(TeileNr);
        if (!inFertigung)
            return inFertigung;
        b.InFertigung = *inFertigung;
    }
    const TErgebnis<double> angefordert =
        d->_Anforderung_Summe_Termin(TeileNr, Anforderungsart, Termin.isValid() ? Termin : QDate::currentDate());
    // A failure here discards the figures already in b.
    if (!angefordert)
        return angefordert;
    b.Angefordert = *angefordert;
    return b;
}
