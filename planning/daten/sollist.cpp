/*
 * Computes target, actual and backlog hours per work-centre group and day, and gives the cells
 * their texts and colours. Lesen fills a TSollIst inside one transaction in a fixed order: groups
 * with their capacity, load per day, day columns without gaps and, if the backlog is wanted, free
 * days, backlog sum and its distribution. Each step builds on the hashes filled before it, so the
 * order matters. The text and colour methods then work on the filled object alone.
 */
#include "planning/daten/sollist.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/typen.h"
#include "core/util/datum.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Hours are compared in tenths, as they are displayed: 7.96 becomes 79.6, then 80, then 8.0 and so
// equals a target of 8. Without this, cells showing the same figure could get different colours.
double aufEineStelle(double x)
{
    return std::round(x * 10) / 10;
}

// the pieces of the statements for the group kind: the group of a work
// centre and the join that gives it
struct Gruppenart {
    QString gruppe;
    QString join;
};

Gruppenart gruppenart(bool planungsgruppen)
{
    // The inner join leaves out work centres that belong to no planning group. The standard group
    // is a column of KOSTENST itself and needs no join.
    if (planungsgruppen)
        return {QStringLiteral("kgr.NUMMER_KOSTENSTGRUPPE_PLANUNG"),
                QStringLiteral("  join KOSTENSTGRUPPE_PLANUNG_KOSTENST kgr on (kgr.KOSTENSTNR = kst.KOSTENSTNR)\n")};
    return {QStringLiteral("kst.KOSTENSTGRUPPE"), QString()};
}

// Shared by the capacity, load and backlog statements so that all three cover the same work
// centres; each of them must therefore name KOSTENST kst.
const QString kRelevant = QStringLiteral("kst.FREMDKOST = 'N' and kst.FERTPLANRELEVANT = 'J'");

} // namespace

QString TSollIst::Text(double Wert)
{
    // Just an exact 0 gives an empty cell; 0.04 still appears as "0,0".
    if (Wert == 0)
        return QString();
    return QLocale(QLocale::German).toString(Wert, 'f', 1);
}

QString TSollIst::Text(const QHash<QDate, double>& Werte, const QDate& Tag)
{
    return Text(Werte.value(Tag, 0));
}

QColor TSollIst::IstFarbe(int Gruppe, const QDate& Tag) const
{
    const TSollIstGruppe& g = Gruppen.at(Gruppe);
    // Must come first: Ist holds the planned hours without the backlog. A day with 5 planned hours
    // and 3 of backlog against a target of 8 would otherwise be green although it is full. Gruppe
    // is the position in Gruppen, not the group's number.
    if (g.Ausgeglichen.contains(Tag))
        return QColor(255, 255, 128);
    const double ist = aufEineStelle(g.Ist.value(Tag, 0));
    if (ist <= 0)
        return QColor();
    const double soll = aufEineStelle(g.Soll.value(Tag, 0));
    if (ist < soll)
        return QColor(128, 255, 128);
    if (ist == soll)
        return QColor(255, 255, 128);
    return QColor(255, 128, 128);
}

QColor TSollIst::VerzugFarbe(int Gruppe, const QDate& Tag) const
{
    return Gruppen.at(Gruppe).Ausgeglichen.contains(Tag) ? QColor(255, 255, 128) : QColor();
}

QColor TSollIst::Tagesfarbe(const QDate& Tag) const
{
    // Tested before the holidays, so a holiday on a Saturday keeps the Saturday colour. The
    // function Feiertag is empty until Lesen sets it, and calling it empty would throw.
    if (Tag.dayOfWeek() == Qt::Saturday)
        return QColor(215, 226, 234);
    if (Tag.dayOfWeek() == Qt::Sunday || (Feiertag && Feiertag(Tag)))
        return QColor(200, 215, 225);
    return QColor();
}

TSollIstDienst::TSollIstDienst()
{
    // Owned by this object and deleted in the destructor.
    ta_View = new mv::db::Transaction;
    ta_View->setParams(rcParameter());
}

TSollIstDienst::~TSollIstDienst()
{
    delete ta_View;
}

TErgebnis<TSollIst> TSollIstDienst::Lesen(const TSollIstFilter& F, const QDate& Heute)
{
    if (F.Von > F.Bis)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Bitte Datumsangaben prüfen:\r\nDas Bis-Datum liegt vor dem Von-Datum."));
    if (F.Gruppen.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Es wurde keine Kostenstellengruppe gewählt."));
    QStringList liste;
    for (int g : F.Gruppen)
        liste << QString::number(g);
    // The groups travel as one bound text, such as "3, 7, 12", which the server splits again; the
    // statement stays the same for any number of groups.
    const QString gruppenliste = liste.join(QStringLiteral(", "));
    const Gruppenart art = gruppenart(F.Planungsgruppen);
    const QString inListe =
        QStringLiteral("  and %1 in (select s.RESULT from SPLIT_STRING_RESULT_INTEGER(:LISTE) s)\n").arg(art.gruppe);

    TSollIst e;
    // Captures nothing, so it stays usable in the returned object after this call has ended.
    // Without _dataGlobal no day counts as a holiday.
    e.Feiertag = [](const QDate& d) {
        QString name;
        return _dataGlobal && _dataGlobal->_Feiertag(static_cast<TBundesland>(1), name, QDateTime(d, QTime(0, 0)));
    };
    e.ErsterSichtbarer = F.Von;
    // A period beginning in the future is read from today on, because the days before it can
    // absorb backlog first. With today the 3rd and Von the 10th, the 3rd to the 9th are computed
    // but hidden, and from the 10th on just the remaining backlog appears.
    const QDate start = F.Von > Heute ? Heute : F.Von;
    // A period that ended before today has no day left to take the backlog.
    const bool verzug = F.Verzug && Heute <= F.Bis;

    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Fehler beim Ermitteln der Summen Soll/Ist."), [&] {
            // the groups with their total capacity
            QHash<int, int> index;
            // A factor of 0 or null counts as 1 and a capacity of 0 or null as 8 hours: factor 2
            // with capacity 0 gives 16 hours a day.
            auto gruppen = abfrage(
                ta_View,
                QStringLiteral("select %1, kg.BEZEICHNUNG,\n"
                               "  sum(coalesce(nullif(kst.KAPAFAKTOR, 0), 1) * coalesce(nullif(kst.KAPAZITAET, 0), 8))\n"
                               "from KOSTENST kst\n%2"
                               "  join %3 kg on (kg.NUMMER = %1)\n"
                               "where %4\n%5"
                               "group by 1, 2\n"
                               "order by 1")
                    .arg(art.gruppe, art.join,
                         F.Planungsgruppen ? QStringLiteral("KOSTENSTGRUPPE_PLANUNG") : QStringLiteral("KOSTENSTGRUPPE"),
                         kRelevant, inListe),
                {{QStringLiteral("LISTE"), gruppenliste}});
            for (gruppen->open(); !gruppen->eof(); gruppen->next()) {
                TSollIstGruppe g;
                g.Nummer = gruppen->field(0).asInteger();
                g.Bezeichnung = gruppen->field(1).asString();
                g.Gesamtkapazitaet = gruppen->field(2).asDouble();
                g.MitVerzug = verzug;
                // Maps the group's number to its position; the size is taken before the append and
                // is therefore the new row's index.
                index.insert(g.Nummer, e.Gruppen.size());
                e.Gruppen << g;
            }
            gruppen->close();

            // the load per group and day: planned hours against the
            // capacity of the work centres with load
            auto last = abfrage(
                ta_View,
                QStringLiteral("select sql.GRUPPE, sql.TAG, round(sum(sql.ZEIT) / 60, 1) as SUMME_IST_STUNDEN,\n"
                               "  round(sum(sql.KAPAFAKTOR * sql.KAPAZITAET), 1) as SUMME_SOLL_STUNDEN\n"
                               "from (select %1 as GRUPPE, kr.KOSTST, cast(kr.STARTTERMIN as date) as TAG,\n"
                               "        coalesce(sum(kr.RZEIT) + sum(kr.FZEIT), 0) as ZEIT,\n"
                               "        max(coalesce(nullif(kst.KAPAZITAET, 0), 8)) as KAPAZITAET,\n"
                               "        max(coalesce(nullif(kst.KAPAFAKTOR, 0), 1)) as KAPAFAKTOR\n"
                               "      from KOSTRES kr\n"
                               "        join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n%2"
                               "      where kr.ERLEDIGT = 'N' and %3\n%4"
                               "        and kr.STARTTERMIN between :VON and :BIS\n"
                               "      group by 1, 2, 3) sql\n"
                               "group by 1, 2\n"
                               "order by 2, 1")
                    .arg(art.gruppe, art.join, kRelevant, inListe),
                {{QStringLiteral("LISTE"), gruppenliste},
                 {QStringLiteral("VON"), QDateTime(start, QTime(0, 0))},
                 {QStringLiteral("BIS"), QDateTime(F.Bis, QTime(23, 59, 59))}});
            QSet<int> mitLast;
            QDate letzter;
            // One row per group and day. The inner select first merges the operations of each work
            // centre, so its capacity counts once: two centres of 8 hours with five operations
            // between them give a target of 16, not 40.
            for (last->open(); !last->eof(); last->next()) {
                const auto i = index.constFind(last->field(0).asInteger());
                const QDate tag = last->field(1).asDate();
                // Taken before the rows are filtered below, so a day whose planned hours are 0
                // still extends the columns.
                if (!letzter.isValid() || tag > letzter)
                    letzter = tag;
                if (i == index.cend())
                    continue;
                TSollIstGruppe& g = e.Gruppen[*i];
                // Marked before the hours are tested: a group whose operations have no time still
                // gets its backlog computed.
                mitLast.insert(g.Nummer);
                const double ist = last->field(2).asDouble();
                if (ist <= 0)
                    continue;
                g.Soll.insert(tag, F.AlleVerfuegbaren ? aufEineStelle(g.Gesamtkapazitaet) : last->field(3).asDouble());
                g.Ist.insert(tag, ist);
            }
            last->close();
            // the columns run without a gap from the start to the last day
            // with load
            if (letzter.isValid())
                for (QDate d = start; d <= letzter; d = d.addDays(1))
                    e.Tage << d;
            // Leaves just the lambda; the result read so far is complete without the backlog.
            if (!verzug)
                return;

            // free working days carry the whole capacity
            for (TSollIstGruppe& g : e.Gruppen)
                for (const QDate& d : std::as_const(e.Tage))
                    if (d.dayOfWeek() <= Qt::Friday && !e.Feiertag(d) && !g.Soll.contains(d)) {
                        // Without an entry the target would read as 0 and the day could take no
                        // backlog. Days with load keep their own target. Weekends and holidays
                        // without load get none here, so they take no backlog even when
                        // VerzugWochenende is set.
                        g.Soll.insert(d, g.Gesamtkapazitaet);
                        g.Ist.insert(d, 0);
                    }

            // the backlog: planned hours of the period not yet booked
            QDate beginn = _Arbeitstage_Addieren(-7 * F.VerzugWochen, Heute);
            // An unusable date, the zero date 30.12.1899 included, does not stop the evaluation:
            // the backlog is then counted from today and the warning says so.
            if (!beginn.isValid() || beginn <= QDate(1899, 12, 30)) {
                e.Warnung = QStringLiteral("Der Beginn des Verzugszeitraumes kann nicht ermittelt werden.");
                beginn = Heute;
            }
            auto rueckstand = abfrage(
                ta_View,
                QStringLiteral("select sql.GRUPPE, round(sum(sql.GEPLANT) - sum(sql.VERBRAUCHT), 1) as SUMME_VERZUG\n"
                               "from (select %1 as GRUPPE, kr.KOSTST, cast(kr.STARTTERMIN as date) as TAG, kr.TEILEID,\n"
                               "        (sum(kr.RZEIT) + sum(kr.FZEIT)) / 60.0 as GEPLANT,\n"
                               "        coalesce((select sum(coalesce(z.RUESTZEIT, 0) + coalesce(z.FERTIGZEIT, 0)) from "
                               "ZEIT z\n"
                               "                  where z.TEILEID = kr.TEILEID and z.KOSTENST = cast(kr.KOSTST as "
                               "varchar(10))), 0) / 60.0 as VERBRAUCHT\n"
                               "      from KOSTRES kr\n"
                               "        join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n%2"
                               "        join AUFPOS ap on (ap.TEILEID = kr.TEILEID)\n"
                               "      where kr.ERLEDIGT = 'N' and ap.LIEFERKZ = 'N' and %3\n%4"
                               "        and kr.STARTTERMIN between :VON and :BIS\n"
                               "      group by 1, 2, 3, 4) sql\n"
                               "group by 1")
                    .arg(art.gruppe, art.join, kRelevant, inListe),
                {{QStringLiteral("LISTE"), gruppenliste},
                 {QStringLiteral("VON"), QDateTime(beginn, QTime(0, 0))},
                 {QStringLiteral("BIS"), QDateTime(Heute, QTime(23, 59, 59))}});
            QHash<int, double> summen;
            for (rueckstand->open(); !rueckstand->eof(); rueckstand->next())
                summen.insert(rueckstand->field(0).asInteger(), rueckstand->field(1).asDouble());
            rueckstand->close();
            // Groups without load keep an unset value, which differs from 0. Where more was booked
            // than planned the sum is negative and becomes 0.
            for (TSollIstGruppe& g : e.Gruppen)
                if (mitLast.contains(g.Nummer))
                    g.Verzugsstunden = std::max(0.0, summen.value(g.Nummer, 0));

            // spread from today over the days with free capacity
            const QSet<QDate> spalten(e.Tage.cbegin(), e.Tage.cend());
            for (TSollIstGruppe& g : e.Gruppen) {
                if (!g.Verzugsstunden)
                    continue;
                double rest = *g.Verzugsstunden;
                // Each day takes what fits. A backlog of 10 hours meets free capacities of 4, 3
                // and 8: the days take 4, 3 and 3, and the third stays partly free.
                for (QDate d = std::max(Heute, start); rest > 0; d = d.addDays(1)) {
                    // The columns have no gaps, so the first missing day lies past the end. What
                    // is left then goes to no day but remains part of Verzugsstunden.
                    if (!spalten.contains(d))
                        break;
                    if (!F.VerzugWochenende && (d.dayOfWeek() > Qt::Friday || e.Feiertag(d)))
                        continue;
                    const double soll = g.Soll.value(d, 0);
                    const double ist = g.Ist.value(d, 0);
                    if (soll - ist <= 0)
                        continue;
                    const double anteil = std::min(soll - ist, rest);
                    g.Verzug.insert(d, anteil);
                    rest -= anteil;
                    // Compared in tenths because the sum of two doubles may miss the target by a
                    // trace. The last day of the distribution counts as filled just when the
                    // remainder happens to fit exactly.
                    if (aufEineStelle(anteil + ist) == aufEineStelle(soll))
                        g.Ausgeglichen.insert(d);
                }
            }
        });
    if (!r)
        return r;
    return e;
}
