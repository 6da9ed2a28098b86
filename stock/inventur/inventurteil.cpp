// Reading a part for the counting entry dialog.
#include "stock/inventur/inventurteil.h"

#include <QLocale>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

// Reads one part from the article or the material master into a common structure and adds stock
// and batch of its latest movement at one location. Both master queries deliver the same twelve
// columns in the same order, so a single block reads either result. The movement query depends on
// the part number that the master row returned, hence it runs second. The measures are made into
// text on request, each with two decimals, for materials only.
QString TInventurTeil::Masse() const
{
    if (TeileArt != QLatin1String("M"))
        return QStringLiteral("<Keine Formatangabe>");
    auto z = [](double d) { return mv::text::formatFloat(QStringLiteral("0.00"), d); };
    return z(FormatX) + QLatin1Char('x') + z(FormatY) + QLatin1Char('x') + z(FormatZ);
}

TInventurTeilLesen::TInventurTeilLesen(mv::db::Transaction* transaktion) : m_t(transaktion) {}

bool TInventurTeilLesen::_Teil_Lesen(const QString& TeileArt, const QString& TeileNr, int LagerortNr, TInventurTeil& Teil)
{
    // Whatever is not "M" after trimming and upper-casing is treated as an article: " m " gives M,
    // while an empty text gives A.
    const QString art = TeileArt.trimmed().toUpper() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    const QString nr = TeileNr.trimmed();
    if (nr.isEmpty())
        return false;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    std::unique_ptr<mv::db::Query> q;
    if (art == QLatin1String("A")) {
        // An article has no material, format or measures; the constants stand in their places to
        // keep the column positions of the material query.
        q = abfrage(m_t,
                    QStringLiteral("select a.ARTIKELNR, cast(substring(a.ARTIKELBEZ from 1 for 255) as varchar(255)), "
                                   "a.MEHNR, me.MENG_EINH, coalesce(a.LAGERORTNR, 0), lo.LAGERORT, cast('' as varchar(100)), "
                                   "cast('' as varchar(30)), 0e0, 0e0, 0e0, 0e0 from ARTIKEL a left outer join MENGEINH me on "
                                   "me.NUMMER = a.MEHNR left outer join LAGERORT lo on lo.NUMMER = a.LAGERORTNR where "
                                   "a.ARTIKELNR = :nr"),
                    {{QStringLiteral("nr"), nr}});
    } else {
        bool ok = false;
        const int matNr = nr.toInt(&ok);
        // Materials are looked up by the integer MATERIALNR, so a text such as "12a" is refused
        // before any query is made.
        if (!ok)
            return false;
        q = abfrage(m_t,
                    QStringLiteral("select m.MATERIALNR_STR, coalesce(m.MATBEZEICH, ''), m.MEHNR, me.MENG_EINH, "
                                   "coalesce(m.LAGERORTNR, 0), lo.LAGERORT, m.MATWERKST, m.MSTFORMAT, m.FORMATX, m.FORMATY, "
                                   "m.FORMATZ, m.FORMATPREIS from MATSTAMM m left outer join MENGEINH me on me.NUMMER = "
                                   "m.MEHNR left outer join LAGERORT lo on lo.NUMMER = m.LAGERORTNR where m.MATERIALNR = :nr"),
                    {{QStringLiteral("nr"), matNr}});
    }
    q->open();
    if (q->eof())
        return false;
    TInventurTeil t;
    t.TeileArt = art;
    t.TeileNr = q->field(0).asString();
    t.Bezeichnung = q->field(1).asString();
    t.MehNr = q->field(2).asInteger();
    t.MengEinh = q->field(3).asString();
    t.StammlagerNr = q->field(4).asInteger();
    t.Stammlager = q->field(5).asString();
    t.Werkstoff = q->field(6).asString();
    t.Format = q->field(7).asString();
    t.FormatX = q->field(8).asDouble();
    t.FormatY = q->field(9).asDouble();
    t.FormatZ = q->field(10).asDouble();
    t.Formatwert = q->field(11).asDouble();
    q->close();
    // stock and batch of the latest movement at the location
    auto b = abfrage(m_t,
                     QStringLiteral("select first 1 BESTAND_LAGERORT, CHARGENNUMMER from LAGERBEW where NUMMER > 0 and "
                                    "TEILEART = :art and TEILENR = :nr and LAGERORTNR = :ort and LETZTER_BUCHUNGSSATZ = 'J' "
                                    "order by DATUM desc, NUMMER desc"),
                     {{QStringLiteral("art"), art}, {QStringLiteral("nr"), t.TeileNr}, {QStringLiteral("ort"), LagerortNr}});
    b->open();
    if (!b->eof()) {
        t.Bestand = b->field(0).asDouble();
        // A negative batch number is taken as none: -1 becomes 0.
        t.ChargenNr = qMax(0, b->field(1).asInteger());
    }
    b->close();
    ta.festschreiben();
    // The caller's structure is assigned last, so it keeps its old content whenever the result is
    // false.
    Teil = t;
    return true;
}
