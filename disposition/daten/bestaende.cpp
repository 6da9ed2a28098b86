// Stock and demand figures of a part for the disposition: stock, reserved,
// ordered, in production and requisitioned quantities, and the uncovered
// demand the node rules weigh.
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/datadisposition.h"
#include "disposition/daten/intern.h"
#include "core/data/datenzugriff.h"
#include "purchasing/daten/databestell.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;
using namespace dispo;

namespace {

// Gives the program's one stock service, creating it on first use. The disposition object that
// asks first is passed in as its owner.
T_dataLager* lager(QObject* besitzer)
{
    if (!_dataLager)
        new T_dataLager(besitzer);  // makes itself the program-wide one
    // The pointer from new is not kept, so this return relies on the constructor having set
    // _dataLager.
    return _dataLager;
}

// A figure from a procedure; Fehler with the message when it cannot be read.
TErgebnis<double> figur(mv::db::Transaction* t, const QString& name, const QVariantMap& werte, const QString& ausgabe,
                        const QString& meldung)
{
    // The read may throw. The exception ends here, so callers test the answer instead of catching,
    // and a failed read stays distinct from a genuine 0.
    try {
        return festProzedurAusgabe(t, name, werte, ausgabe).toDouble();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

// the kind the reservations of a part carry: "M" material, "A" any article
QString reservierungsart(const QString& teileArt)
{
    // A purchased part "K" or an assembly "B" is therefore looked up under "A"; only "M" keeps its
    // own kind.
    return teileArt == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
}

// the kind the requisitions of a part carry
QString anforderungsart(const QString& teileArt)
{
    // This differs from reservierungsart for purchased parts and services: "K" and "D" are
    // reserved under "A" but requisitioned under their own letter. The two mappings can't be
    // swapped.
    if (teileArt == QLatin1String("B") || teileArt == QLatin1String("E") || teileArt == QLatin1String("A"))
        return QStringLiteral("A");
    return teileArt;
}

// purchasing's open orders of a part due up to the date
TErgebnis<double> bestelltBis(const QString& teileNr, const QString& art, const QDate& termin)
{
    // Purchasing expects the kind before the number. Both are strings, so the compiler would not
    // notice them exchanged.
    return _Dienst_Der_Anwendung(_dataBestell)._BestellBestand_Termin(art, teileNr, termin.startOfDay());
}

} // namespace

TErgebnis<double> T_dataDisposition::_Lagerbestand(const QString& TeileNr, const QString& Lagerart)
{
    // This call takes the number first, while the reservation and order calls below take the kind
    // first.
    return lager(this)->_Lagerbestand_Gesamt(TeileNr, Lagerart);
}

TErgebnis<double> T_dataDisposition::_Reservbestand_Termin(const QString& TeileNr, const QString& Lagerart,
                                                          const QDate& Termin)
{
    // The date becomes a date-time at the very start of the day Termin.
    return lager(this)->_Lag_ReservBestand_Termin(Lagerart, TeileNr, Termin.startOfDay());
}

TErgebnis<double> T_dataDisposition::_Reservbestand(const QString& TeileNr, const QString& Lagerart)
{
    return lager(this)->_Lag_ReservBestand(Lagerart, TeileNr);
}

TErgebnis<double> T_dataDisposition::_Bestellbestand_Termin(const QString& TeileNr, const QString& Lagerart, const QDate& Termin)
{
    return bestelltBis(TeileNr, Lagerart, Termin);
}

// The undated figure comes from the stock service, the dated one above from purchasing, so the two
// have different sources.
TErgebnis<double> T_dataDisposition::_Bestellbestand(const QString& TeileNr, const QString& Lagerart)
{
    return lager(this)->_Lag_BestellBestand(Lagerart, TeileNr);
}

// Article numbers are looked up as text, material numbers as integers. Any Lagerart other than "A"
// is treated as material.
TErgebnis<double> T_dataDisposition::_Mindestbestand(const QString& TeileNr, const QString& Lagerart)
{
    if (Lagerart == QLatin1String("A"))
        return figur(ta_Lesen, QStringLiteral("ART_GET_MINBESTAND"), {{QStringLiteral("ARTIKELNR"), TeileNr}},
                     QStringLiteral("ANZAHL"),
                     QStringLiteral("Fehler beim Ermitteln des Mindestbestandes des Artikels: ") + TeileNr);
    bool zahl = false;
    const int materialNr = TeileNr.trimmed().toInt(&zahl);
    // A number that is not an integer, the empty one included, gives a minimum of 0 without a
    // query and without an error; " 4711 " is trimmed and read as 4711.
    if (!zahl)
        return 0;
    return figur(ta_Lesen, QStringLiteral("MAT_GET_MINBESTAND"), {{QStringLiteral("MATERIALNR"), materialNr}},
                 QStringLiteral("ANZAHL"),
                 QStringLiteral("Fehler beim Ermitteln des Mindestbestandes des Materials: ") + TeileNr);
}

// An invalid Termin means no date limit: a separate procedure without a date parameter then sums
// the open requisitions.
TErgebnis<double> T_dataDisposition::_Anforderung_Summe_Termin(const QString& TeileNr, const QString& Anforderungsart,
                                                    const QDate& Termin)
{
    // the purchasing area's requisition figures (open requisitions "N")
    if (!Termin.isValid())
        return figur(ta_Lesen, QStringLiteral("ANFORD_SUMME"),
                     {{QStringLiteral("ARTIKELNR"), TeileNr},
                      {QStringLiteral("TEILEART"), Anforderungsart},
                      {QStringLiteral("ERLKZ"), QStringLiteral("N")}},
                     QStringLiteral("ANZAHL"),
                     QStringLiteral("Problem beim Ermitteln der Anforderungsmenge für Teil ") + TeileNr);
    return figur(ta_Lesen, QStringLiteral("ANFORD_SUMME_TERMIN"),
                 {{QStringLiteral("ARTIKELNR"), TeileNr},
                  {QStringLiteral("TEILEART"), Anforderungsart},
                  {QStringLiteral("ERLKZ"), QStringLiteral("N")},
                  {QStringLiteral("DTERMIN"), datumWert(Termin)}},
                 QStringLiteral("ANZAHL"),
                 QStringLiteral("Problem beim Ermitteln der Anforderungsmenge für Teil ") + TeileNr);
}

TErgebnis<double> T_dataDisposition::_Anforderung_Summe(const QString& TeileNr, const QString& Anforderungsart)
{
    // The invalid date selects the undated branch above.
    return _Anforderung_Summe_Termin(TeileNr, Anforderungsart, QDate());
}

// Works by the tree node's number, not by part number, so the figure belongs to one node of one
// order position.
TErgebnis<double> T_dataDisposition::_Zuteilung(int TeileID)
{
    return figur(ta_Lesen, QStringLiteral("FERT_GET_STUECKFERT_ZUTEILUNG"), {{QStringLiteral("INUMMER"), TeileID}},
                 QStringLiteral("DZUTEILUNGSMENGE"),
                 QStringLiteral("Fehler beim Ermitteln der Zuteilungsmenge!"));
}

// The date is bound as ISO text such as "2024-03-15", not as a date value; an invalid date would
// be bound as empty text.
TErgebnis<double> T_dataDisposition::_Fertbestand_Termin(const QString& ArtikelNr, const QDate& Termin)
{
    return figur(ta_Lesen, QStringLiteral("ART_GET_FERTBESTAND_TERMIN"),
                 {{QStringLiteral("IC_ARTIKELNR"), ArtikelNr},
                  {QStringLiteral("IC_TERMIN"), Termin.toString(Qt::ISODate)}},
                 QStringLiteral("OD_ANZAHL"),
                 QStringLiteral("Problem beim Ermitteln des Fertigungsbestandes für Artikel ") + ArtikelNr);
}

TErgebnis<double> T_dataDisposition::_Fertbestand(const QString& ArtikelNr)
{
    return figur(ta_Lesen, QStringLiteral("ART_GET_FERTB"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                 QStringLiteral("ANZAHL"),
                 QStringLiteral("Fehler beim Ermitteln des Fertigungsbestandes für Artikel ") + ArtikelNr);
}

// Reads four figures one after the other and stops at the first that fails, handing on its
// message. The stock service is used only if it already exists; otherwise its procedure is called
// directly through ta_Lesen, without creating the service.
TErgebnis<double> T_dataDisposition::_Fehlmenge_Termin(const QString& TeileArt, const QString& TeileNr, const QDate& Termin)
{
    // Without a date the shortage is that of today. It also keeps bis valid, so the requisitions
    // below are summed up to a date and not in total.
    const QDate bis = Termin.isValid() ? Termin : QDate::currentDate();
    // the stock service's figure: reserved up to the date and not yet allotted
    const TErgebnis<double> reserviert = _dataLager
        ? _dataLager->_Lag_ReservBestand_Termin_Zuteilung(reservierungsart(TeileArt), TeileNr, bis.endOfDay())
        : figur(ta_Lesen, QStringLiteral("LAG_RESERVB_TERMIN_ZUTEILUNG"),
                {{QStringLiteral("ICTEILEART"), reservierungsart(TeileArt)},
                 {QStringLiteral("ICTEILENR"), TeileNr},
                 {QStringLiteral("IDTERMIN"), bis.endOfDay()}},
                QStringLiteral("O_DRESBESTAND_OHNE_ZUTEILUNGEN"),
                QStringLiteral("Problem beim Ermitteln des Reservierungsbestandes für Teil ") + TeileNr);
    if (!reserviert)
        return reserviert;
    const TErgebnis<double> bestellMenge = _Bestellbestand_Termin(TeileNr, reservierungsart(TeileArt), bis);
    if (!bestellMenge)
        return bestellMenge;
    // Only single parts and assemblies have a production figure; for other kinds 0 is used without
    // a query.
    const TErgebnis<double> inFertigung = (TeileArt == QLatin1String("E") || TeileArt == QLatin1String("B"))
                                              ? _Fertbestand_Termin(TeileNr, bis)
                                              : TErgebnis<double>(0.0);
    if (!inFertigung)
        return inFertigung;
    // Uses the requisition kind here, not the reservation kind used for the two figures above.
    const TErgebnis<double> angefordert = _Anforderung_Summe_Termin(TeileNr, anforderungsart(TeileArt), bis);
    if (!angefordert)
        return angefordert;
    // All four figures are known to be present here. With 10 reserved, 4 ordered, 3 in production
    // and 1 requisitioned, 2 are missing; with 6 ordered instead, the result is 0.
    return *reserviert - (*bestellMenge + *inFertigung + *angefordert);
}
