// The material service: remnants (T_dataMaterial._Rest_Erzeugen_Verbuchen).
#include <cmath>

#include "articles/daten/datamaterial.h"
#include "core/data/aenderungen.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/datenzugriff.h"
#include "core/schnittstellen/lagerbuchung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

double rundenKaufmaennisch(double wert, int stellen)
{
    const double f = std::pow(10.0, stellen);
    return std::trunc(wert * f + (wert < 0 ? -0.5 : 0.5)) / f;
}

// the columns a remnant takes over from its material as they are
const char* const kRestSpalten[] = {
    "MATBEZEICH", "MATWERKST", "BESTELL_ME", "FAKTOR_BESTME", "PREIS", "PREISEINH", "MATGEM", "FAKTOR", "GRUPPE",
    "FORMATZ", "LIEFERANT", "LIEFERZEIT", "MINBESTAND", "MAXBESTAND", "INVENTURPREIS", "KALKEKPREIS", "MEHNR",
    "PREISMENGENEINHEIT", "WAEHRUNGNR", "BESCHREIBUNG", "MELDEBESTAND", "MINBESTAND_UNTERSCHREITUNG", "KALKMASSX",
    "KALKMASSY", "TRUMPF_MATERIALIDENTNR", "BENUTZER", "PREISDATUM", "MINDESTBESTELLMENGE", "KONSIGNATIONSLAGER",
    "SPEZIFISCHES_GEWICHT", "PROFIRSTIDMATERIAL", "GRUNDPREIS", "LEGIERUNGSZUSCHLAG", "SCHROTTZUSCHLAG",
    "FOLIERZUSCHLAG", "BUERSTENZUSCHLAG", "ZUST_BENUTZER", "ZUSATZINFO", "WPZ_STATUS"};

} // namespace

// Completes a copy of what the caller gave: whether Y is required, a number and a name. It creates
// no material, so it can serve as a preview and again as the first step of
// _Rest_Erzeugen_Verbuchen.
TErgebnis<TMaterialRest> T_dataMaterial::_Rest_Vorschlagen(const TMaterialRest& Vorgabe)
{
    TMaterialRest rest = Vorgabe;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QVariant y = wert(ta_Exec, QStringLiteral("select m.FORMATY from Matstamm m where m.MaterialNr = :MatNr"),
                                {{QStringLiteral("MatNr"), rest.QuellMaterialNr}});
        // Committed before the result is judged, so a refusal does not leave the transaction to be
        // undone. An invalid y is taken to mean that the source material does not exist.
        ta.festschreiben();
        if (!y.isValid()) {
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Materialnr. die kopiert werden soll, existiert nicht!"));
        }
        // Y is required when the source itself has a second measure: FORMATY 1000 gives true, 0
        // gives false.
        rest.YPflicht = y.toDouble() != 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln von Ausgangsmaterial."), e);
    }
    // Draws a number only when none is given. A proposal passed in again therefore keeps its
    // number. The draw is committed on its own, so a creation that fails later does not take it
    // back.
    if (rest.NeueMaterialNr == 0) {
        try {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            auto p = prozedur(ta_Exec, QStringLiteral("MATSTAMM_NEXTMATERIALNR"));
            p->execProc();
            rest.NeueMaterialNr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            ta.festschreiben();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln einer neuen Materialnummer."), e);
        }
    }
    // A name given by the caller is kept. Otherwise the remark "Blech 5" gives "Rest Blech 5", and
    // a blank remark gives plain "Rest".
    if (rest.Bezeichnung.isEmpty()) {
        rest.Bezeichnung = QStringLiteral("Rest");
        if (!rest.Bemerkung.trimmed().isEmpty())
            rest.Bezeichnung = QStringLiteral("Rest ") + rest.Bemerkung;
    }
    return rest;
}

// Works in two stages that do not share a transaction: the material row is inserted and committed,
// then the stock area books the receipt. Because the row is already committed by then, a failed
// receipt cannot be rolled back and is undone by deleting the row again.
TErgebnis<> T_dataMaterial::_Rest_Erzeugen_Verbuchen(const TMaterialRest& Vorgabe)
{
    if (Vorgabe.X == 0 && Vorgabe.Y == 0 && Vorgabe.Menge == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Maß X fehlt."));
    // Fills whatever the caller left open. Number and name that are already set come back
    // unchanged, so a raw request and a finished proposal are both accepted.
    const TErgebnis<TMaterialRest> vorschlag = _Rest_Vorschlagen(Vorgabe);
    if (!vorschlag)
        return vorschlag;
    const TMaterialRest rest = vorschlag.wert();
    const QString& bezeichnung = rest.Bezeichnung;
    if (_Material_Vorhanden(rest.NeueMaterialNr)) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Materialnr. die erzeugt werden soll, existiert bereits!"));
    }
    // An insert that selects from a missing source would add no row and raise no error, so the
    // source has to be checked beforehand.
    if (!_Material_Vorhanden(rest.QuellMaterialNr)) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Materialnr. die kopiert werden soll, existiert nicht!"));
    }

    // the remnant row with its weight and format value, and its unit value,
    // in one transaction of its own
    double einzelwert = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // Only the values needed for weight, format price and unit value are read into the
        // program; the other columns are copied inside the database by the insert below.
        auto quelle = abfrage(ta_Exec, QStringLiteral("select m.* from Matstamm m where m.MaterialNr = :MatNr"),
                              {{QStringLiteral("MatNr"), rest.QuellMaterialNr}});
        quelle->open();
        const double z = quelle->fieldByName(QStringLiteral("FORMATZ")).asDouble();
        const double spez = quelle->fieldByName(QStringLiteral("SPEZIFISCHES_GEWICHT")).asDouble();
        const double preis = quelle->fieldByName(QStringLiteral("PREIS")).asDouble();
        const double preiseinh = quelle->fieldByName(QStringLiteral("PREISEINH")).asDouble();
        const double faktor = quelle->fieldByName(QStringLiteral("FAKTOR")).asDouble();
        const double kalk = quelle->fieldByName(QStringLiteral("KALKEKPREIS")).asDouble();
        quelle->close();
        // The two strings are parallel lists: the n-th column receives the n-th value, so a change
        // to one needs the same change in the other. Both stock columns start at 0, since the
        // quantity comes in through the booking further down.
        QString spalten = QStringLiteral("MATERIALNR, MSTFORMAT, FORMATX, FORMATY, REST_VON_MATERIALNR, LAGERORTNR, "
                                         "GEWICHT, FORMATPREIS, LAGERBESTAND, RESERVIERBESTAND");
        QString werte = QStringLiteral(":NEU, :FORMAT, :X, :Y, m.MATERIALNR, :LAGERORT, :GEWICHT, :FORMATPREIS, 0, 0");
        // Extends both lists in step. A column to be copied unchanged only has to be added to
        // kRestSpalten, but never one already named above, because an insert may not name a column
        // twice.
        for (const char* s : kRestSpalten) {
            spalten += QStringLiteral(", ") + QLatin1String(s);
            werte += QStringLiteral(", m.") + QLatin1String(s);
        }
        // The name is cut to 15 characters, so "Rest Blech verzinkt" is stored as "Rest Blech
        // verz". Weight and format price are calculated anew from the remnant's X and Y with the
        // source's Z, specific weight and price data; the weight is rounded to three places.
        ausfuehren(ta_Exec,
                   QStringLiteral("insert into MATSTAMM (") + spalten + QStringLiteral(") select ") + werte
                       + QStringLiteral(" from MATSTAMM m where m.MATERIALNR = :ALT"),
                   {{QStringLiteral("NEU"), rest.NeueMaterialNr},
                    {QStringLiteral("FORMAT"), bezeichnung.left(15)},
                    {QStringLiteral("X"), rest.X},
                    {QStringLiteral("Y"), rest.Y},
                    {QStringLiteral("LAGERORT"), rest.LagerortNr},
                    {QStringLiteral("GEWICHT"), rundenKaufmaennisch(_Mat_Gewicht_Berechnen(rest.X, rest.Y, z, spez), 3)},
                    {QStringLiteral("FORMATPREIS"), _Mat_Formatpreis_Berechnen(rest.X, rest.Y, z, preis, preiseinh, faktor)},
                    {QStringLiteral("ALT"), rest.QuellMaterialNr}});
        // Has to follow the insert in the same transaction, because the procedure is asked about
        // the new material, which no other transaction can see before the commit.
        auto p = prozedur(ta_Exec, QStringLiteral("MAT_GET_MATERIALWERT"),
                          {{QStringLiteral("MATERIALNR"), rest.NeueMaterialNr},
                           {QStringLiteral("TEILEPROFORMAT"), 1.0},
                           {QStringLiteral("EKPREIS"), kalk}});
        p->execProc();
        einzelwert = p->paramByName(QStringLiteral("WERT")).asDouble();
        // Registered only once insert and valuation have both succeeded; an exception before this
        // point leaves no notice of a new material.
        ta.melden(aenderung::Material{rest.NeueMaterialNr}, TAenderung::Neu);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen eines Materialrestes."), e);
    }
    // Without a quantity there is nothing to book, and the remnant with stock 0 is the complete
    // result.
    if (rest.Menge <= 0)
        return {};

    // the stock receipt, booked by the stock area; when it is not booked the
    // remnant goes again
    TLagerbewegung b;
    b.TeileArt = QStringLiteral("M");
    b.TeileNr = QString::number(rest.NeueMaterialNr);
    b.Datum = QDateTime::currentDateTime();
    b.Menge = rest.Menge;
    b.Bemerkung = QStringLiteral("Rest");
    // The value of the whole receipt, not of one piece: 3 pieces at 12.5 are booked with 37.5.
    b.Wert = rest.Menge * einzelwert;
    b.LagerortNr = rest.LagerortNr;
    b.Buchungsgrund = 1;
    b.BelegNr = rest.AuftragNr;
    b.BelegPos = rest.AufPos;
    b.BelegArt = rest.AuftragsArt;
    b.Benutzer = Anmeldename;
    // Only an answer above 0 counts as booked. wertOder(0) maps a failure to 0, so a refusal and a
    // success without a booking both go on to the deletion.
    const TErgebnis<int> zugang = Schnittstelle<ILagerbuchung>().Buchen(nullptr, b);
    if (zugang.wertOder(0) > 0)
        return {};
    // Takes back the committed row in a new transaction. The notice of deletion answers the notice
    // of creation that has already gone out, so that listeners drop the material again.
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("delete from MATSTAMM where MATERIALNR = :NR"),
                   {{QStringLiteral("NR"), rest.NeueMaterialNr}});
        ta.melden(aenderung::Material{rest.NeueMaterialNr}, TAenderung::Geloescht);
        ta.festschreiben();
    } catch (const std::exception& e) {
        // the receipt was refused and the remnant stays without stock
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Erzeugen eines Materialrestes."), e);
    }
    // the stock's refusal or failure for the window; nothing booked
    if (!zugang)
        return zugang;
    // Reached when the stock area reported no error but did not book either, that is with an
    // answer of 0 or less; the caller gets this as a cancellation and not as a failure.
    return TErgebnis<>::Abgebrochen();
}
