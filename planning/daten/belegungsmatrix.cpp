/*
 * Reads the work centres by group and their load by day, and joins both into a matrix that
 * supplies its own cell texts and colours. Lesen() runs both queries inside one
 * _Transaktion_Ausfuehren call on ta_View: the first fixes the rows, the second supplies the days
 * and fills cells of rows that exist. The unit chosen in the filter is copied into the matrix,
 * because Text() and Farbe() must read the stored values in the unit they were written in.
 */
#include "planning/daten/belegungsmatrix.h"

#include <QLocale>
#include <QObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/typen.h"
#include "core/util/runden.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// The limits are whole per cents: 1 to 89 is green, 90 to 100 yellow, 101 and above red. Below 1
// the colour is invalid, which Farbe() takes as a sign to keep the background.
QColor Belastungsfarbe(int Prozent)
{
    if (Prozent < 1)
        return QColor();
    if (Prozent <= 89)
        return QColor(128, 255, 128);
    if (Prozent <= 100)
        return QColor(255, 255, 128);
    return QColor(255, 128, 128);
}

QString TBelegungsmatrix::Text(int Zeile, const QDate& Tag) const
{
    const auto it = Zeilen.at(Zeile).Werte.constFind(Tag);
    // A missing day and a value of 0 both give an empty text. Lesen() relies on this when it hides
    // days without load.
    if (it == Zeilen.at(Zeile).Werte.cend() || it->Wert == 0)
        return QString();
    if (InStunden)
        return QLocale(QLocale::German).toString(it->Wert, 'f', 1);
    return QString::number(it->Wert, 'f', 0) + QStringLiteral(" %");
}

QColor TBelegungsmatrix::Farbe(int Zeile, const QDate& Tag) const
{
    const TMatrixZeile& z = Zeilen.at(Zeile);
    QColor farbe;
    if (z.Gruppe)
        farbe = QColor(234, 243, 247);
    // The free-day tint replaces the group tint, so weekends run through the group rows as well.
    // Saturday is tested first, so a holiday on a Saturday keeps the Saturday colour.
    if (Tag.dayOfWeek() == Qt::Saturday)
        farbe = QColor(215, 226, 234);
    else if (Tag.dayOfWeek() == Qt::Sunday || (Feiertag && Feiertag(Tag)))
        farbe = QColor(200, 215, 225);
    if (z.Gruppe)
        return farbe;
    const auto it = z.Werte.constFind(Tag);
    if (it == z.Werte.cend())
        return farbe;
    // This test must come before the one for 0: a blue cell has the value 0 and would otherwise
    // fall back to the background.
    if (it->Blau)
        return QColor(100, 177, 255);
    if (it->Wert == 0)
        return farbe;
    // Hours are turned into per cent of the row's daily capacity and cut to a whole number: 7.1 of
    // 8 hours is 88.75, so 88 and still green. Without a capacity the result is 0, which avoids a
    // division by zero and leaves the background.
    const int prozent = InStunden ? (z.Sollkapazitaet > 0 ? static_cast<int>(it->Wert / z.Sollkapazitaet * 100) : 0)
                                  : static_cast<int>(it->Wert);
    const QColor last = Belastungsfarbe(prozent);
    return last.isValid() ? last : farbe;
}

TBelegungsmatrixDienst::TBelegungsmatrixDienst()
{
    // The transaction is created without an owner, so the destructor has to delete it.
    ta_View = new mv::db::Transaction;
    ta_View->setParams(rcParameter());
}

TBelegungsmatrixDienst::~TBelegungsmatrixDienst()
{
    delete ta_View;
}

TErgebnis<TBelegungsmatrix> TBelegungsmatrixDienst::Lesen(const TMatrixFilter& F, const QDate& Heute)
{
    int kostenstelle = 0;
    // A blank text means no restriction. Anything else must be a number, and this is checked
    // before the database is touched.
    if (!F.Kostenstelle.trimmed().isEmpty()) {
        bool ok = false;
        kostenstelle = F.Kostenstelle.trimmed().toInt(&ok);
        if (!ok)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Kostenstellennummer ein."));
    }
    TBelegungsmatrix m;
    m.InStunden = F.InStunden;
    // The function captures nothing, so the returned matrix can use it after this service is gone.
    // While _dataGlobal is null, no day counts as a holiday.
    m.Feiertag = [](const QDate& d) {
        QString name;
        return _dataGlobal && _dataGlobal->_Feiertag(static_cast<TBundesland>(1), name, QDateTime(d, QTime(0, 0)));
    };
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Ermitteln der Kostenstellenbelegung."), [&] {
            QStringList sql;
            QVariantMap werte;
            // Both variants of the query must list the same five columns in the same order,
            // because the loop below reads them by position.
            const QString soll = QStringLiteral(
                "round(DIF(kst.KAPAFAKTOR, kst.KAPAFAKTOR, 1) * DIF(kst.KAPAZITAET, kst.KAPAZITAET, 8), 1) as SOLLKAPAZITAET");
            if (F.Planungsgruppen) {
                sql << QStringLiteral("select kg.NUMMER, kg.BEZEICHNUNG, kst.KOSTENSTNR, kst.KOSTBEZ, ") + soll
                    << QStringLiteral("from KOSTENSTGRUPPE_PLANUNG kg")
                    << QStringLiteral("  join KOSTENSTGRUPPE_PLANUNG_KOSTENST kgr on (kgr.NUMMER_KOSTENSTGRUPPE_PLANUNG = kg.NUMMER)")
                    << QStringLiteral("  join KOSTENST kst on (kst.KOSTENSTNR = kgr.KOSTENSTNR)")
                    << QStringLiteral("where 1 = 1");
                if (F.Gruppe > 0) {
                    sql << QStringLiteral("  and kg.NUMMER = :GRUPPE");
                    werte.insert(QStringLiteral("GRUPPE"), F.Gruppe);
                }
            } else {
                sql << QStringLiteral("select kgr.NUMMER, kgr.BEZEICHNUNG, kst.KOSTENSTNR, kst.KOSTBEZ, ") + soll
                    << QStringLiteral("from KOSTENSTGRUPPE kgr")
                    << QStringLiteral("  join KOSTENST kst on (kst.KOSTENSTGRUPPE = kgr.NUMMER)")
                    << QStringLiteral("where 1 = 1");
                if (F.Gruppe > 0) {
                    sql << QStringLiteral("  and kst.KOSTENSTGRUPPE = :GRUPPE");
                    werte.insert(QStringLiteral("GRUPPE"), F.Gruppe);
                }
            }
            if (!F.Kostenstelle.trimmed().isEmpty()) {
                sql << QStringLiteral("  and kst.KOSTENSTNR = :KOSTST");
                werte.insert(QStringLiteral("KOSTST"), kostenstelle);
            }
            // Sorting by group and then by work centre keeps the rows of a group together; the
            // loop starts a new group row at each change of number.
            sql << QStringLiteral("  and kst.FREMDKOST = 'N'") << QStringLiteral("  and kst.FERTPLANRELEVANT = 'J'")
                << QStringLiteral("order by 1, 3");
            auto q = abfrage(ta_View, sql.join(QLatin1Char('\n')), werte);
            int vorher = -1;
            QHash<int, int> ersteZeile;  // work centre -> its first row
            for (q->open(); !q->eof(); q->next()) {
                const int gruppe = q->field(0).asInteger();
                const QString gruppenId = QStringLiteral("KGR-") + QString::number(gruppe);
                if (gruppe != vorher) {
                    TMatrixZeile g;
                    g.Gruppe = true;
                    g.Text = q->field(1).asString();
                    g.Id = gruppenId;
                    m.Zeilen << g;
                    vorher = gruppe;
                }
                TMatrixZeile k;
                k.KostenstNr = q->field(2).asInteger();
                k.Text = QString::number(k.KostenstNr) + QStringLiteral(" - ") + q->field(3).asString();
                k.Id = QStringLiteral("KST-") + QString::number(k.KostenstNr);
                k.PrevId = gruppenId;
                k.Sollkapazitaet = q->field(4).asDouble();
                // A work centre in two planning groups gets a row under each, but only the first
                // is noted and receives the load. The size before the append is the index of the
                // row about to be added.
                if (!ersteZeile.contains(k.KostenstNr))
                    ersteZeile.insert(k.KostenstNr, m.Zeilen.size());
                m.Zeilen << k;
            }
            q->close();

            // The times are divided by 60 to give hours: 240 minutes at capacity 8 and factor 1
            // are 240 / 480 * 100 = 50 per cent, or 4.0 hours. A capacity or factor that is null
            // or 0 counts as 8 or 1, so the divisor does not become 0 through missing data. The
            // period ends at 23:59:59, so that starts during its last day are included.
            auto last = abfrage(
                ta_View,
                QStringLiteral(
                    "select sql.KOSTST, sql.TAG,\n"
                    "  round((sql.ZEIT / (sql.KAPAFAKTOR * sql.KAPAZITAET * 60) * 100), 0) as BELPROZ,\n"
                    "  round((sql.ZEIT / 60), 1) as BELSTUNDEN,\n"
                    "  round((sql.SUMME_VERBRAUCHT / (sql.KAPAFAKTOR * sql.KAPAZITAET * 60) * 100), 0) as "
                    "BELPROZ_ABZUGVERBRAUCH,\n"
                    "  round((sql.SUMME_VERBRAUCHT / 60), 1) as BELSTUNDEN_ABZUGVERBRAUCH\n"
                    "from (select kr.KOSTST, cast(kr.STARTTERMIN as date) as TAG,\n"
                    "        max(coalesce(nullif(kst.KAPAZITAET, 0), 8)) as KAPAZITAET,\n"
                    "        max(coalesce(nullif(kst.KAPAFAKTOR, 0), 1)) as KAPAFAKTOR,\n"
                    "        sum(kgzs.O_DZEIT_SOLL) as ZEIT, sum(kgzs.O_DZEIT_REST) as SUMME_VERBRAUCHT\n"
                    "      from KOSTRES kr\n"
                    "        join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n"
                    "        left join KOSTRES_GET_ZEITVERBRAUCH_SUMME(kr.NUMMER, :ABZUG) kgzs on (1 = 1)\n"
                    "      where kr.STARTTERMIN between :VON and :BIS\n"
                    "        and kr.ERLEDIGT = 'N' and kst.FREMDKOST = 'N' and kst.FERTPLANRELEVANT = 'J'\n"
                    "      group by 1, 2) sql\n"
                    "order by 1, 2"),
                {{QStringLiteral("ABZUG"), F.AbzugVerbrauchteZeit ? QStringLiteral("J") : QStringLiteral("N")},
                 {QStringLiteral("VON"), QDateTime(F.Von, QTime(0, 0))},
                 {QStringLiteral("BIS"), QDateTime(F.Bis, QTime(23, 59, 59))}});
            QSet<QDate> tage;
            QDate bezug = Heute;
            for (last->open(); !last->eof(); last->next()) {
                const int kst = last->field(0).asInteger();
                const QDate tag = last->field(1).asDate();
                // Days between two loaded days get a column too. With today the 8th and a first
                // load on the 11th, the 9th, 10th and 11th are added, but not the 8th. For the
                // next work centre the days start again from the front; a tag before bezug fills
                // no gap.
                if (!tage.contains(tag)) {
                    for (QDate d = bezug.addDays(1); d < tag; d = d.addDays(1))
                        tage.insert(d);
                    tage.insert(tag);
                    bezug = tag;
                }
                const auto zeile = ersteZeile.constFind(kst);
                if (zeile == ersteZeile.cend())
                    continue;
                const double ohne = F.InStunden ? last->field(3).asDouble() : _Runden(0, last->field(2).asDouble());
                TMatrixZelle zelle;
                zelle.Wert = ohne;
                // More time booked than planned would give a negative rest, so it is raised to 0.
                // Blue marks a load that existed and is used up, as opposed to a day that had
                // none.
                if (F.AbzugVerbrauchteZeit) {
                    const double mit = std::max(
                        0.0, F.InStunden ? last->field(5).asDouble() : _Runden(0, last->field(4).asDouble()));
                    zelle.Wert = mit;
                    zelle.Blau = mit == 0 && ohne > 0;
                }
                m.Zeilen[*zeile].Werte.insert(tag, zelle);
            }
            last->close();
            // A QSet has no defined order, so the columns are sorted here.
            m.Tage = QList<QDate>(tage.cbegin(), tage.cend());
            std::sort(m.Tage.begin(), m.Tage.end());
        });
    if (!r)
        return r;
    // This has to run after all cells are filled. A day counts as occupied when at least one row
    // shows a text, so days whose cells are all 0 go as well, blue ones included.
    if (F.TageOhneBelegungAusblenden) {
        QList<QDate> belegt;
        for (const QDate& d : std::as_const(m.Tage))
            for (int i = 0; i < m.Zeilen.size(); ++i)
                if (!m.Text(i, d).isEmpty()) {
                    belegt << d;
                    break;
                }
        m.Tage = belegt;
    }
    return m;
}
