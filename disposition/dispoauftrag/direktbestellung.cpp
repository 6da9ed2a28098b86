#include "disposition/dispoauftrag/direktbestellung.h"

#include "purchasing/daten/databestell.h"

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
    if (const TErgebnis<bool> teil = bestell._Teiledaten_Uebernehmen(p, QStringLiteral("B")); !teil) {
        const TErgebnis<> weg = bestell._Beleg_Loeschen(bestNr);
        return teil;
    }
    p.FAKTOR_BESTME = faktor;
    p.BMENGE = B.Menge / faktor;
    p.TERMIN = B.Termin.isValid() ? B.Termin.startOfDay() : QDateTime();
    p.AUFTRAGNR = B.AuftragNr;
    p.AUFPOS = B.AufPos;
    p.AUFART = B.Aufart;
    if (const TErgebnis<> wert = bestell._Preis_Und_Wert(p, QStringLiteral("B")); !wert) {
        const TErgebnis<> weg = bestell._Beleg_Loeschen(bestNr);
        return wert;
    }
    if (const TErgebnis<int> pos = bestell._BestPos_Einfuegen(p); !pos) {
        const TErgebnis<> weg = bestell._Beleg_Loeschen(bestNr);
        // the purchase limit's refusal as it stands
        if (pos.art() != TErgebnisBasis::Fehler)
            return TErgebnis<>(pos);
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen der Bestellung !"),
                                   weg ? pos.Detail() : pos.Detail() + QStringLiteral("\r\n") + weg.Meldung());
    }
    return bestNr;
}
