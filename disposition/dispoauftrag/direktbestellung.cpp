/*
 * Creates a purchase order with a single position for one part and lets the caller link it to its
 * own data. The head is stored first, because the position needs its number; then the position is
 * filled from defaults, part data and the caller's values, priced and inserted. Once the head
 * exists, a step that answers with a failure has the order deleted again and its reason returned,
 * so the caller gets either the number of a complete order or a failure.
 */
#include "disposition/dispoauftrag/direktbestellung.h"

#include "purchasing/daten/databestell.h"

namespace {

// the half-made order deleted again; the failure that made it go, with the
// deletion's added when the order stays
TErgebnis<> bestellungVerwerfen(int BestNr, const TErgebnis<>& Grund)
{
    return _Mit_Aufraeumen(Grund, T_dataBestell()._Beleg_Loeschen(BestNr));
}

} // namespace

TErgebnis<int> _Direktbestellung_Anlegen(const TDirektbestellung& B)
{
    const double faktor = B.Faktor > 0 ? B.Faktor : 1.0;
    T_dataBestell bestell;
    const TErgebnis<int> kopf = bestell._Belegkopf_Anlegen(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"),
                                                           B.Lieferant > 0 ? B.Lieferant : -1);
    if (!kopf)
        return kopf;
    const int bestNr = *kopf;
    TBestellposition p;
    T_dataBestell::_BestPos_Vorbelegen(p);
    p.BESTNR = bestNr;
    p.BESTPOS = 1;
    p.LIEFNR = B.Lieferant > 0 ? B.Lieferant : -1;
    p.KENNZEICHEN = B.Kennzeichen;
    p.TEILENR = B.TeileNr;
    p.BELEGART = QStringLiteral("B");
    // a position whose value could not be read is not stored
    if (const TErgebnis<bool> teil = bestell._Teiledaten_Uebernehmen(p, QStringLiteral("B")); !teil)
        return bestellungVerwerfen(bestNr, teil);
    // Set after the part data has been taken over, so the caller's factor and quantity stand.
    // Menge 100 at factor 25 orders 4 units; a factor of 0 or less counts as 1.
    p.FAKTOR_BESTME = faktor;
    p.BMENGE = B.Menge / faktor;
    p.TERMIN = B.Termin.isValid() ? B.Termin.startOfDay() : QDateTime();
    p.AUFTRAGNR = B.AuftragNr;
    p.AUFPOS = B.AufPos;
    p.AUFART = B.Aufart;
    if (const TErgebnis<> wert = bestell._Preis_Und_Wert(p, QStringLiteral("B")); !wert)
        return bestellungVerwerfen(bestNr, wert);
    if (const TErgebnis<int> pos = bestell._BestPos_Einfuegen(p); !pos)
        // the purchase limit's refusal as it stands
        return bestellungVerwerfen(
            bestNr, pos.art() != TErgebnisBasis::Fehler
                        ? TErgebnis<>(pos)
                        : TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen der Bestellung !"), pos.Detail()));
    return bestNr;
}

TErgebnis<int> _Direktbestellung_Verknuepft_Anlegen(const TDirektbestellung& B, const QString& Fehlertext,
                                                   const std::function<void(int BestNr)>& Verknuepfen)
{
    const TErgebnis<int> bestellung = _Direktbestellung_Anlegen(B);
    if (!bestellung)
        return bestellung;
    try {
        // The callback runs with the order already stored, so an exception from it has to undo the
        // order as well.
        Verknuepfen(*bestellung);
    } catch (const std::exception& e) {
        return bestellungVerwerfen(*bestellung, TErgebnis<>::Fehler(Fehlertext, e));
    }
    return bestellung;
}
