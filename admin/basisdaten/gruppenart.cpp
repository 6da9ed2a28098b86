/*
 * Maps each kind of group hierarchy to the names of its table, columns and numbering procedure, so
 * that one set of statements can serve all four. The descriptions are static constants built on
 * the first call, so the returned reference stays valid for callers that keep it.
 */
#include "admin/basisdaten/gruppenart.h"

const TGruppentabelle& _Gruppentabelle(TGruppenart Art)
{
    // The initialisers go by position in TGruppentabelle, and nearly all are strings, so the
    // compiler would not notice two swapped names.
    static const TGruppentabelle artikel{
        QStringLiteral("ARTIKELGRUPPEN"), QStringLiteral("NUMMER"),   QStringLiteral("OBERNUMMER"),
        QStringLiteral("GRUPPENNAME"),    QStringLiteral("ARTIKELGRUPPEN_NEXTNUMMER"),
        QStringLiteral("ARTIKEL"),        QStringLiteral("GRUPPENNR"), QStringLiteral("NUMMER"), false};
    static const TGruppentabelle material{
        QStringLiteral("MATGRUPP"),    QStringLiteral("NUMMER"), QStringLiteral("OBERNUMMER"),
        QStringLiteral("BEZEICHNUNG"), QStringLiteral("MATGRUPP_NEXTNUMMER"),
        QStringLiteral("MATSTAMM"),    QStringLiteral("GRUPPE"), QStringLiteral("MATERIALNR"), true};
    static const TGruppentabelle kostenstelle{
        QStringLiteral("KOSTENSTGRUPPE"), QStringLiteral("NUMMER"),         QStringLiteral("OBERNUMMER"),
        QStringLiteral("BEZEICHNUNG"),    QStringLiteral("KOSTENSTGRUPPE_NEXTNUMMER"),
        QStringLiteral("KOSTENST"),       QStringLiteral("KOSTENSTGRUPPE"), QStringLiteral("KOSTENSTNR"), false};
    // The empty assignment names make TGruppenpflege count 0 assigned records and refuse
    // assignments.
    static const TGruppentabelle bezugsquelle{
        QStringLiteral("BEZUGSQUELLEN"), QStringLiteral("NUMMER"), QStringLiteral("GRUPPENR"),
        QStringLiteral("BEZEICHNUNG"),   QStringLiteral("BEZUGSQUELLEN_NEXTNUMMER"),
        QString(),                       QString(),                QString(), false};
    switch (Art) {
    case TGruppenart::Artikelgruppen: return artikel;
    case TGruppenart::Materialgruppen: return material;
    case TGruppenart::Kostenstellengruppen: return kostenstelle;
    case TGruppenart::Bezugsquellen: break;
    }
    return bezugsquelle;
}
