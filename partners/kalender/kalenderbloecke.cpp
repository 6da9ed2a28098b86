/*
 * Turns the calendar rows of a cost centre into coloured blocks on a time grid and supplies the
 * hint text for a block. One query brings the cost centre's periods together with the firm's
 * calendar for the same days. For each block drawn, a record is appended to one of two lists; the
 * block keeps the record's index in UserData and the kind of list in UserData2. Hinweis() goes the
 * other way, from block to record. The lists grow over several calls, one per cost centre, so
 * emptying them makes the indexes in blocks already drawn meaningless.
 */
#include "partners/kalender/kalenderbloecke.h"

#include <QSet>

#include "components/timegrid/disptimegrid.h"
#include "components/util/colors.h"
#include "core/data/datenzugriff.h"
#include "partners/kalender/dataleitstand.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

namespace {

// Marks periods without a work time model, or with a model that has no colour.
const QColor kMagenta(255, 0, 255);


// Tests for null and not for 0, because 0 is a real colour: black.
QColor farbe(const mv::db::Field& f, const QColor& ohne)
{
    return f.isNull() ? ohne : mv::comp::ToQColor(f.asInteger());
}

} // namespace

// Belongs together with removing the blocks from the grid, since they refer to these lists by
// position.
void TKalenderBloecke::Leeren()
{
    Kst.clear();
    Betrieb.clear();
}

// Returns the number of rows read, not of blocks drawn: of three rows, one with an empty KZ, it
// returns 3 but adds two records to Kst.
int TKalenderBloecke::Kostenstelle_Zeichnen(mv::db::Transaction* Transaktion, TSTimeGridRow* Zeile, int KostenStNr,
                                            const QDate& Von, const QDate& Bis)
{
    // The firm's columns need the prefix Betrieb, as K.* already brings columns such as Datum, Kz
    // and Stunden. The outer joins keep a period that has no model or no firm day; a firm day
    // without a row of the cost centre does not appear.
    auto q = datenzugriff::abfrage(
        Transaktion,
        QStringLiteral(
            "select K.*, B.Datum as BetriebDatum, B.ZeitVon as BetriebZeitVon, B.ZeitBis as BetriebZeitBis, "
            "B.ZeitmodellNr as BetriebZeitmodellNr, B.Kz as BetriebKz, B.Stunden as BetriebStunden, M.Farbe as "
            "BetriebFarbe, M.Bez as BetriebZeitmodellBez, S.KostBez as KstBez, Z.Bez as ZeitmodellBez, Z.Farbe as "
            "ZeitmodellFarbe from KostKalender K left outer join KostenSt S on (K.KostenStNr = S.KostenStNr) left "
            "outer join KostZeitmodelle Z on (K.ZeitModellNr = Z.Nummer) left outer join Betriebkalender B on "
            "(K.Datum = B.Datum) left outer join BetriebZeitModelle M on (B.ZeitmodellNr = M.Nummer) where "
            "K.KostenStNr = :iKostenStNr and K.Datum >= :dDatumVon and K.Datum <= :dDatumBis order by "
            "K.KostenStNr, K.Datum, K.DatumZeitVon"),
        {{QStringLiteral("iKostenStNr"), KostenStNr},
         {QStringLiteral("dDatumVon"), Von},
         {QStringLiteral("dDatumBis"), Bis}});
    Transaktion->ensureActive();
    q->open();
    // An existing item is reused and not emptied, so drawing the same row twice adds the blocks
    // twice.
    TSTimeGridItem* item = Zeile->ItemCount() > 0 ? Zeile->GetItem(0) : Zeile->AddItem();
    // The join repeats the firm's day on every period of that day. With periods from 06:00 to
    // 14:00 and 14:00 to 22:00 the firm's block is drawn once and the cost centre's twice.
    QSet<QDate> betriebstage;
    int anzahl = 0;
    for (; !q->eof(); q->next()) {
        ++anzahl;
        const QDate tag = q->fieldByName(QStringLiteral("DATUM")).asDate();
        if (!q->fieldByName(QStringLiteral("BETRIEBKZ")).asString().trimmed().isEmpty() && !betriebstage.contains(tag)) {
            betriebstage.insert(tag);
            TRecBetriebKalender b;
            b.Datum = tag;
            b.ZeitmodellNr = q->fieldByName(QStringLiteral("BETRIEBZEITMODELLNR")).asInteger();
            b.ZeitmodellBez = q->fieldByName(QStringLiteral("BETRIEBZEITMODELLBEZ")).asString();
            b.Kz = q->fieldByName(QStringLiteral("BETRIEBKZ")).asString();
            b.Stunden = q->fieldByName(QStringLiteral("BETRIEBSTUNDEN")).asDouble();
            b.Von = QDateTime(tag, q->fieldByName(QStringLiteral("BETRIEBZEITVON")).asTime());
            b.Bis = QDateTime(tag, q->fieldByName(QStringLiteral("BETRIEBZEITBIS")).asTime());
            TSTimeGridTime* t = item->TimesOfDate(tag)->Add(b.Von, b.Bis);
            t->SetColor(farbe(q->fieldByName(QStringLiteral("BETRIEBFARBE")), Qt::black));
            // Taken before the append below, so the size is exactly the index the new record will
            // get.
            t->SetUserData(int(Betrieb.size()));
            t->SetUserData2(Betriebsblock);
            Betrieb.append(b);
        }
        const QString kz = q->fieldByName(QStringLiteral("KZ")).asString().trimmed();
        if (kz.isEmpty())
            continue;
        TRecKostKalender k;
        k.KostenStNr = KostenStNr;
        k.KstBez = q->fieldByName(QStringLiteral("KSTBEZ")).asString();
        k.Kz = kz;
        k.ZeitmodellBez = q->fieldByName(QStringLiteral("ZEITMODELLBEZ")).asString();
        k.Stunden = q->fieldByName(QStringLiteral("STUNDEN")).asDouble();
        k.KapaFaktor = q->fieldByName(QStringLiteral("KAPAFAKTOR")).asDouble();
        k.Von = q->fieldByName(QStringLiteral("DATUMZEITVON")).asDateTime();
        k.Bis = q->fieldByName(QStringLiteral("DATUMZEITBIS")).asDateTime();
        if (!k.Von.isValid() || !k.Bis.isValid())
            continue;
        // Filed under the row's DATUM, even if the period ends on the following day.
        TSTimeGridTime* t = item->TimesOfDate(tag)->Add(k.Von, k.Bis);
        const int modell = q->fieldByName(QStringLiteral("ZEITMODELLNR")).asInteger();
        t->SetColor(modell == 0 ? kMagenta : farbe(q->fieldByName(QStringLiteral("ZEITMODELLFARBE")), kMagenta));
        t->SetUserData(int(Kst.size()));
        t->SetUserData2(Kstblock);
        Kst.append(k);
    }
    q->close();
    // The tint shows that rows exist in the range, even if none of them produced a block.
    Zeile->SetColor(anzahl > 0 ? QColor(236, 241, 244) : QColor(Qt::white));
    return anzahl;
}

QString TKalenderBloecke::Hinweis(const TSTimeGridTime* Block) const
{
    if (!Block)
        return QString();
    // The index means something only together with UserData2, and the range test catches a block
    // whose record is no longer in the list.
    const int i = Block->UserData();
    if (Block->UserData2() == Kstblock && i >= 0 && i < Kst.size()) {
        // The hours shown are weighted by the capacity factor: 8 hours at a factor of 0.5 appear
        // as 4. The firm's hint below shows its hours unweighted.
        const TRecKostKalender& k = Kst[i];
        return QStringLiteral("Kst: ") + k.KstBez + QStringLiteral("\r\nKapa.-Faktor: ")
               + mv::text::formatFloat(QStringLiteral("0.00"), k.KapaFaktor)
               + QStringLiteral("\r\nZeitmodell: ") + k.ZeitmodellBez + QStringLiteral("\r\n")
               + T_dataLeitstand::_Zeit_Als_Text(k.Von) + QStringLiteral(" - ") + T_dataLeitstand::_Zeit_Als_Text(k.Bis)
               + QStringLiteral(" = Std.: ") + mv::text::formatFloat(QStringLiteral("0.00"), k.Stunden * k.KapaFaktor);
    }
    if (Block->UserData2() == Betriebsblock && i >= 0 && i < Betrieb.size()) {
        const TRecBetriebKalender& b = Betrieb[i];
        return QStringLiteral("Betriebs-Kapazität: \r\n") + T_dataLeitstand::_Zeit_Als_Text(b.Von)
               + QStringLiteral(" - ") + T_dataLeitstand::_Zeit_Als_Text(b.Bis) + QStringLiteral(" = Std.: ")
               + mv::text::formatFloat(QStringLiteral("0.00"), b.Stunden);
    }
    return QString();
}
