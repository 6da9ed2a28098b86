#pragma once
// Helpers of the variant shipping order's data module: the problem report of
// a failed step and the values of one position as bound statement values.
#include <QString>
#include <QVariantMap>
#include <exception>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "shipping/versandvariante/dataversandauftragtarv.h"
#include "core/forms/fehlermeldung.h"

namespace versandvariante_intern {

inline void melden(const char* routine, const char* meldung, const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(QString::fromUtf8(routine), QString::fromUtf8(meldung),
                                    datenzugriff::fehlerText(e), &e);
}

// -1 (no order or order position) is stored as null
inline QVariant nullWennKeine(int wert)
{
    return wert == -1 ? QVariant() : QVariant(wert);
}

inline QVariantMap positionsWerte(const TVersandauftragPosition_Tarv& p)
{
    return {{QStringLiteral("cArtikelNr"), p.ArtikelNr},
            {QStringLiteral("cArtikelBez"), p.ArtikelBez.left(200)},
            {QStringLiteral("cAenderungsindex"), p.Aenderungsindex},
            {QStringLiteral("iAuftragNr"), nullWennKeine(p.AuftragNr)},
            {QStringLiteral("iAuftragPos"), nullWennKeine(p.AuftragPos)},
            {QStringLiteral("iLieferscheinNr"), p.LieferscheinNr},
            {QStringLiteral("iLieferscheinPos"), p.LieferscheinPos},
            {QStringLiteral("cBestellNr"), p.BestellNr},
            {QStringLiteral("dMenge"), p.Menge},
            {QStringLiteral("dGewicht"), p.Gewicht}};
}

} // namespace versandvariante_intern
