// The rows of the invoicing pickers read from the columns they hand back.
#include "invoicing/daten/positionswahl.h"

// Reads the columns by name, so the order the picker delivers them in does not matter. A column
// that is missing, NULL or not convertible becomes 0 or an empty string without any error; BESTPOS
// and PREISMENGE alone name another fallback.
TAuftragsZeile TAuftragsZeile::ausZeile(const QVariantMap& m)
{
    TAuftragsZeile z;
    z.AUFTRAGNR = m.value(QStringLiteral("AUFTRAGNR")).toInt();
    z.AUFPOS = m.value(QStringLiteral("AUFPOS")).toInt();
    z.KUNDENNR = m.value(QStringLiteral("KUNDENNR")).toString();
    z.TYP = m.value(QStringLiteral("TYP")).toString();
    z.BMENGE = m.value(QStringLiteral("BMENGE")).toDouble();
    z.BESTELLNR = m.value(QStringLiteral("BESTELLNR")).toString();
    // The -1 applies only when the map has no BESTPOS key at all. A key that is present but NULL
    // still converts to 0, so the two cases stay distinguishable.
    z.BESTPOS = m.value(QStringLiteral("BESTPOS"), -1).toInt();
    z.ARTIKELNR = m.value(QStringLiteral("ARTIKELNR")).toString();
    z.ARTIKELBEZ = m.value(QStringLiteral("ARTIKELBEZ")).toString();
    z.MEHNR = m.value(QStringLiteral("MEHNR")).toInt();
    z.EINZELPREIS = m.value(QStringLiteral("EINZELPREIS")).toDouble();
    // A missing PREISMENGE means the price is for one piece. As with BESTPOS, a NULL under an
    // existing key gives 0 instead.
    z.PREISMENGE = m.value(QStringLiteral("PREISMENGE"), 1).toDouble();
    z.RABATT = m.value(QStringLiteral("RABATT")).toDouble();
    z.PREISART = m.value(QStringLiteral("PREISART")).toString();
    z.SKONTOFAEHIG = m.value(QStringLiteral("SKONTOFAEHIG")).toString();
    z.PREISSATZNR = m.value(QStringLiteral("PREISSATZNR")).toInt();
    z.WERTART = m.value(QStringLiteral("WERTART")).toString();
    z.SUMME = m.value(QStringLiteral("SUMME")).toDouble();
    return z;
}

// Works like TAuftragsZeile::ausZeile, with NUMMER added. _Preisartikel_Waehlen calls it for the
// rows taken over, after the picker itself has been freed.
TPreisartikelZeile TPreisartikelZeile::ausZeile(const QVariantMap& m)
{
    TPreisartikelZeile z;
    z.NUMMER = m.value(QStringLiteral("NUMMER")).toInt();
    z.AUFTRAGNR = m.value(QStringLiteral("AUFTRAGNR")).toInt();
    z.AUFPOS = m.value(QStringLiteral("AUFPOS")).toInt();
    z.BMENGE = m.value(QStringLiteral("BMENGE")).toDouble();
    z.ARTIKELNR = m.value(QStringLiteral("ARTIKELNR")).toString();
    z.ARTIKELBEZ = m.value(QStringLiteral("ARTIKELBEZ")).toString();
    z.MEHNR = m.value(QStringLiteral("MEHNR")).toInt();
    // No fallback of 1 here: a missing column gives 0, which _Rechne_Position_Werte treats as
    // EPREIS being the price of one piece.
    z.PREISMENGE = m.value(QStringLiteral("PREISMENGE")).toDouble();
    z.RABATT = m.value(QStringLiteral("RABATT")).toDouble();
    z.PREISART = m.value(QStringLiteral("PREISART")).toString();
    z.SKONTOFAEHIG = m.value(QStringLiteral("SKONTOFAEHIG")).toString();
    z.EINZELPREIS = m.value(QStringLiteral("EINZELPREIS")).toDouble();
    return z;
}
