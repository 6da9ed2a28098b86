/*
 * Supplies a planning calendar with holiday dates, the marked part of its time grid, hour
 * calculations and a capacity factor. The two database queries share ta_Temp: each starts a new
 * transaction through a guard, opens its query by way of _dataGlobal, closes it and commits last.
 * Their failures come back as results for the caller to show. The time functions need no database
 * and build on each other, from text to clock time to a difference in hours.
 */
#include "partners/kalender/dataleitstand.h"

#include "components/timegrid/disptimegrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "partners/kalender/kalenderregeln.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

T_dataLeitstand::T_dataLeitstand(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataLeitstand"));
    ta_Temp = neueTransaktion(this, QStringLiteral("ta_Temp"));
    // The first instance becomes the global one; a later instance leaves it in place.
    if (!_dataLeitstand)
        _dataLeitstand = this;
}

T_dataLeitstand::~T_dataLeitstand()
{
    // Only the registered instance clears the global pointer, so the end of another one doesn't
    // take it away from its users.
    if (_dataLeitstand == this)
        _dataLeitstand = nullptr;
    transaktionAbschliessen(ta_Temp);
}

// Returns the number of dates put into Liste, in date order. A year of 0 or less leaves that side
// open: 2024 and 0 gives all holidays from 2024 on.
TErgebnis<int> T_dataLeitstand::_GetFeiertageStrings(int JahrVon, int JahrBis, QStringList& Liste)
{
    // The list is emptied before anything can fail, so old entries never remain, even after an
    // error.
    Liste.clear();
    int anzahl = 0;
    try {
        QString sql = QStringLiteral("select * from Feiertage where Nummer > 0 ");
        QVariantMap werte;
        if (JahrVon > 0) {
            sql += QStringLiteral("and Jahr >= :JAHRVON ");
            werte.insert(QStringLiteral("JAHRVON"), JahrVon);
        }
        if (JahrBis > 0) {
            sql += QStringLiteral("and Jahr <= :JAHRBIS ");
            werte.insert(QStringLiteral("JAHRBIS"), JahrBis);
        }
        sql += QStringLiteral("order by Datum");
        TransaktionsWaechter ta(gebunden(ta_Temp), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Temp, sql, werte);
        const TErgebnis<> geoeffnet = _dataGlobal->_DatasetOpen(q.get(), QStringLiteral("Problem beim Ermitteln der Feiertage."));
        // The result of the failed opening is passed on with its own kind and message; only
        // exceptions reach the handler below.
        if (!geoeffnet)
            return geoeffnet;
        for (; !q->eof(); q->next()) {
            Liste.append(mv::text::dateToStr(q->fieldByName(QStringLiteral("DATUM")).asDate()));
            ++anzahl;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception&) {
        // told as the warning it has always been, not as a problem report
        return TErgebnis<>::Abgelehnt(QStringLiteral("Fehler in _dataLeitstand._GetFeiertageStrings"));
    }
    return anzahl;
}

// Reduces the marked cells to a date span and the distinct row keys. Cells of row 7 on 3 and 4 May
// and of row 9 on 4 May give 3 to 4 May, the keys 7 and 9, and Zeilen 2. On false the outputs stay
// reset: invalid dates, no keys, 0 rows.
bool T_dataLeitstand::_Get_Markierter_Zeitraum(TDispTimeGrid* Grid, QDate& DatumVon, int& Zeilen,
                                               QList<int>& Schluessel, QDate& DatumBis)
{
    Markierte_Zeilen.clear();
    Schluessel.clear();
    DatumVon = QDate();
    DatumBis = QDate();
    Zeilen = 0;
    if (!Grid)
        return false;
    TDispTimeGridSelection& auswahl = Grid->Selection();
    if (auswahl.Count() > 0) {
        for (int i = 0; i < auswahl.Count(); ++i) {
            const TimeGridSelectionEntry e = auswahl.GetItem(i);
            if (!DatumVon.isValid() || e.Date < DatumVon)
                DatumVon = e.Date;
            if (!DatumBis.isValid() || e.Date > DatumBis)
                DatumBis = e.Date;
            // Entries without a row share the key -1, so together they count as one row.
            const int key = e.Row ? e.Row->UserData() : -1;
            if (!Schluessel.contains(key))
                Schluessel.append(key);
        }
    } else if (TSTimeGridTime* t = Grid->SelectedTime()) {
        // With no marked range, the single selected entry counts as a span of one day and one row.
        DatumVon = DatumBis = t->Owner()->Date();
        const TSTimeGridRow* zeile = t->Owner()->Item() ? t->Owner()->Item()->Row() : nullptr;
        Schluessel.append(zeile ? zeile->UserData() : -1);
    } else {
        return false;
    }
    Zeilen = int(Schluessel.size());
    // The keys are also kept in the object, where they last until the next call, which clears them
    // first.
    Markierte_Zeilen = Schluessel;
    return true;
}

QString T_dataLeitstand::_Zeit_Als_Text(const QDateTime& Wert)
{
    if (!Wert.isValid())
        return QString();
    return Wert.time().toString(QStringLiteral("hh:mm"));
}

double T_dataLeitstand::_Stunden_Differenz(const QDateTime& Bis, const QDateTime& Von)
{
    if (!Bis.isValid() || !Von.isValid())
        return 0;
    double stunden = double(Von.msecsTo(Bis)) / 3600000.0;
    // A negative difference within one day is read as a span over midnight: from 22:00 to 06:00
    // gives -16, plus 24 makes 8 hours. Equal times stay 0, and with different dates a negative
    // value is returned as it is.
    if (stunden < 0 && stunden > -24 && Bis.date() == Von.date())
        stunden += 24;
    return stunden;
}

double T_dataLeitstand::_Stunden_Aus_Text(const QString& Von, const QString& Bis)
{
    // Missing or unreadable times give 0, which a caller can't tell from two equal times.
    if (Von.trimmed().isEmpty() || Bis.trimmed().isEmpty())
        return 0;
    const QTime v = _Uhrzeit_Aus_Text(Von);
    const QTime b = _Uhrzeit_Aus_Text(Bis);
    if (!v.isValid() || !b.isValid())
        return 0;
    // The day itself is arbitrary, but both times need the same one, or the midnight rule of
    // _Stunden_Differenz would not apply.
    const QDate tag(2000, 1, 1);
    return _Stunden_Differenz(QDateTime(tag, b), QDateTime(tag, v));
}

TErgebnis<double> T_dataLeitstand::_Plan_Get_Kst_KapaFaktor(int KostenStNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Temp), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Temp, QStringLiteral("select Kapafaktor from plan_get_kst_Kapafaktor(:Kst)"),
                         {{QStringLiteral("Kst"), KostenStNr}});
        if (const TErgebnis<> offen =
                _dataGlobal->_DatasetOpen(q.get(), QStringLiteral("Fehler beim Ermitteln des Kapazitätsfaktors."));
            !offen)
            return offen;
        // No row is not an error here: the factor is then 0. It is read before the query closes.
        const double faktor = q->eof() ? 0 : q->field(0).asDouble();
        q->close();
        ta.festschreiben();
        return faktor;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Kapazitätsfaktors für Kst. ")
                                       + QString::number(KostenStNr),
                                   e);
    }
}

// Accepts a day whose year equals the filter; otherwise the refusal names both years. An invalid
// date has the year 0 in Qt and is therefore refused for any real filter year.
TErgebnis<> T_dataLeitstand::_Jahrfilter_Pruefen(int Jahrfilter, const QDate& Datum)
{
    if (Datum.year() == Jahrfilter)
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Der gewählte Tag liegt außerhalb des aktuellen Jahrfilters ")
                                  + QString::number(Jahrfilter) + QStringLiteral("!\r\n")
                                  + QStringLiteral("Wenn Sie hier Kapazitäten eintragen wollen, sollten Sie in das Jahr ")
                                  + QString::number(Datum.year()) + QStringLiteral(" wechseln!"));
}
