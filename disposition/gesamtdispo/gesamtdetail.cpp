// The node detail of the overall disposition: saving what the planner
// changed by hand.
#include <cmath>
#include <functional>

#include "core/data/transaktionswaechter.h"
#include "core/services/rtfhilfen.h"
#include "core/util/runden.h"
#include "disposition/gesamtdispo/gesamtdispodienst.h"
#include "core/data/datenzugriff.h"
#include "platform/text/format.h"

namespace {

// a typed quantity; an empty field is 0
bool detailZahl(const QString& text, double& wert)
{
    // Whitespace around the typed text does not count, so a field holding just blanks is also 0
    // and is accepted. Other text must parse as a number; otherwise the result is false and the
    // caller must not use wert.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    return mv::text::tryStrToFloat(t, wert);
}

// Quotes the rejected text without its outer blanks; Detail_Speichern hands this message straight
// back to its caller.
QString keineZahl(const QString& text)
{
    return QStringLiteral("'") + text.trimmed() + QStringLiteral("' ist kein gültiger Gleitkommawert.");
}

} // namespace

// Builds the snapshot of a tree row that Detail_Speichern later takes as Alt. Its values decide
// there which rows are updated, inserted or left alone, so it must hold the values as loaded, not
// the edited ones.
TDispoDetail TGesamtDispoDienst::Detail_Von(const TDispoBaumZeile& z, const QString& Benutzer)
{
    TDispoDetail d;
    d.TeileID = z.TeileID;
    d.TeileArt = z.TeileArt;
    d.TeileNr = z.TeileNr;
    d.Bezeichnung = z.Teilebezeichnung;
    d.Bedarf = z.Bedarf;
    d.Reservierungsmenge = z.Reservierungsmenge;
    d.Reservierungsnummer = z.Reservierungsnummer;
    d.Fertigungsmenge = z.Fertigungsmenge;
    d.Zuteilungsmenge = z.Zuteilungsmenge;
    d.Termin = z.Termin;
    // The requisition number is taken over together with a positive quantity. Otherwise both
    // fields keep their defaults, and the number does not lead Detail_Speichern to an existing
    // row.
    if (z.Anforderungsmenge > 0) {
        d.Anforderungnummer = z.Anforderungnummer;
        d.Anforderungsmenge = z.Anforderungsmenge;
    }
    d.Anforderungstermin = z.Anforderungstermin;
    d.Disponiert = z.Disponiert;
    d.AuftragNr = z.AuftragNr;
    d.AufPos = z.AufPos;
    // Carried along because Detail_Speichern writes it to BENUTZER when it inserts a requisition
    // or a reservation.
    d.Benutzer = Benutzer;
    return d;
}

// Compares the loaded state Alt with the typed state Neu and writes the differences in four steps.
// An empty result means saved; any other text is the message for the user. All input checks come
// before the transaction, so a rejected entry never reaches the database.
QString TGesamtDispoDienst::Detail_Speichern(const TDispoDetail& Alt, const TDispoDetailEingabe& Neu)
{
    // every typed value first: nothing is written when one is wrong
    double bedarf = 0, reservierung = 0, fertigung = 0, anfMenge = 0;
    // The fields are checked in the order listed, and the first wrong one ends the save with its
    // own message.
    for (auto [text, wert] : {std::pair{&Neu.Bedarf, &bedarf}, std::pair{&Neu.Reservierung, &reservierung},
                              std::pair{&Neu.Fertigung, &fertigung}, std::pair{&Neu.Anforderungsmenge, &anfMenge}})
        if (!detailZahl(*text, *wert))
            return keineZahl(*text);
    const bool material = Alt.TeileArt == QLatin1String("M");
    // An emptied part number field means "unchanged", not "remove the part".
    QString teileNr = Neu.TeileNr.trimmed().isEmpty() ? Alt.TeileNr : Neu.TeileNr.trimmed();
    // Material numbers are integers, and converting there and back drops leading zeros. With "12"
    // loaded and "0012" typed, teileNr becomes "12" again and step 1 is skipped. Text such as
    // "12a" fails the conversion and ends the save.
    if (material && teileNr != Alt.TeileNr) {
        bool ok = false;
        teileNr = QString::number(teileNr.toInt(&ok));
        if (!ok)
            return QStringLiteral("Fehlerhafte Material-Nr !");
    }
    // a quantity for the demand list needs a date; no quantity needs none
    if (!Neu.Anforderungstermin.isValid() && anfMenge != 0)
        return QStringLiteral("Bitte einen Termin für die Bedarfsliste setzen !");
    // A new date alone counts as a change. Both quantities are rounded the same way first, so tiny
    // floating-point differences do not cause a write.
    const bool anfGeaendert =
        Neu.Anforderungstermin != Alt.Anforderungstermin || _Runden(3, anfMenge) != _Runden(3, Alt.Anforderungsmenge);
    // A valid date is bound as midnight of that day; an invalid one becomes an empty QVariant,
    // which stores NULL.
    const QVariant anfTermin = Neu.Anforderungstermin.isValid() ? QVariant(Neu.Anforderungstermin.startOfDay()) : QVariant();
    const QVariant termin = Neu.Termin.isValid() ? QVariant(Neu.Termin.startOfDay()) : QVariant();
    const QString flag = Neu.Disponiert ? QStringLiteral("J") : QStringLiteral("N");

    // the whole detail in one transaction: a failed step leaves nothing
    QString meldung;
    // Every database write of the save lies inside this block, including the commit, so a failure
    // in any of them ends in the catch below as a returned message.
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(ta_GesamtDispo), TransaktionsBeginn::Neu);
        // The step's error text is set before the work and cleared after it. If tun throws, the
        // clearing is skipped, and the catch block finds the text of exactly the step that failed.
        auto schritt = [&](const QString& fehler, const std::function<void()>& tun) {
            meldung = fehler;
            tun();
            meldung.clear();
        };
        // 1. another part
        if (teileNr != Alt.TeileNr)
            schritt(QStringLiteral("Fehler beim Speichern der Disposition "), [&] {
                datenzugriff::ausfuehren(ta_GesamtDispo, QStringLiteral("update STUECKFERT set TEILENR = :T where NUMMER = :NR"),
                                       {{QStringLiteral("T"), teileNr}, {QStringLiteral("NR"), Alt.TeileID}});
            });
        // 2. the requisition
        if (anfGeaendert && Alt.Anforderungnummer > 0 && anfMenge != 0)
            schritt(QStringLiteral("Fehler beim Speichern in der Bedarfsliste"), [&] {
                datenzugriff::ausfuehren(ta_GesamtDispo,
                                       QStringLiteral("update ANFORDERUNG set MENGE = :MENGE, TERMIN = :TERMIN where NUMMER = :NR"),
                                       {{QStringLiteral("MENGE"), anfMenge},
                                        {QStringLiteral("TERMIN"), anfTermin},
                                        {QStringLiteral("NR"), Alt.Anforderungnummer}});
            });
        else if (anfGeaendert && Alt.Anforderungnummer > 0)
            schritt(QStringLiteral("Fehler beim Speichern in der Bedarfsliste"), [&] {
                // A quantity of 0 removes the requisition. The delete goes by node, so it takes
                // every ANFORDERUNG row with this TEILEID, not just the one numbered in Alt.
                datenzugriff::ausfuehren(ta_GesamtDispo, QStringLiteral("delete from ANFORDERUNG where TEILEID = :T"),
                                       {{QStringLiteral("T"), Alt.TeileID}});
            });
        else if (anfGeaendert && anfMenge != 0) {
            schritt(QStringLiteral("Fehler beim Speichern in der Bedarfsliste"), [&] {
                // The unit comes from the master record of the part number now valid, so a part
                // changed in step 1 brings its own unit. Materials and articles have separate
                // tables, and the material key is bound as an integer.
                const QVariant einheit =
                    material ? datenzugriff::wert(ta_GesamtDispo, QStringLiteral("select MEHNR from MATSTAMM where MATERIALNR = :NR"),
                                                {{QStringLiteral("NR"), teileNr.toInt()}})
                             : datenzugriff::wert(ta_GesamtDispo, QStringLiteral("select MEHNR from ARTIKEL where ARTIKELNR = :NR"),
                                                {{QStringLiteral("NR"), teileNr}});
                // Part types B and E are entered in the demand list as A; other types, such as M,
                // keep their letter.
                const QString art = Alt.TeileArt == QLatin1String("B") || Alt.TeileArt == QLatin1String("E")
                                        ? QStringLiteral("A")
                                        : Alt.TeileArt;
                datenzugriff::ausfuehren(
                    ta_GesamtDispo,
                    QStringLiteral("insert into ANFORDERUNG (OBERAUFNR, OBERAUFPOS, OBERAUFART, MENGE, MEHNR, TEILEART, "
                                   "TEILENR, TERMIN, DATUM, BENUTZER, ERLEDIGT, TEILEID) values (:NR, :POS, 'K', :MENGE, "
                                   ":MEHNR, :ART, :TEILENR, :TERMIN, :DATUM, :BENUTZER, 'N', :TEILEID)"),
                    {{QStringLiteral("NR"), Alt.AuftragNr},
                     {QStringLiteral("POS"), Alt.AufPos},
                     {QStringLiteral("MENGE"), anfMenge},
                     {QStringLiteral("MEHNR"), einheit.isNull() ? 0 : einheit.toInt()},
                     {QStringLiteral("ART"), art},
                     {QStringLiteral("TEILENR"), teileNr},
                     {QStringLiteral("TERMIN"), anfTermin},
                     {QStringLiteral("DATUM"), QDate::currentDate().startOfDay()},
                     {QStringLiteral("BENUTZER"), Alt.Benutzer},
                     {QStringLiteral("TEILEID"), Alt.TeileID}});
            });
            // A newly created requisition replaces the typed production quantity. With 5 typed for
            // production and 10 for the demand list, step 3 stores FERTIGUNGSMENGE 0. This must
            // therefore stay ahead of step 3. Changing an existing requisition leaves the typed
            // value as it is.
            fertigung = 0;
        }
        // 3. the node
        schritt(QStringLiteral("Fehler beim Speichern der Disposition "), [&] {
            // Runs on every save, without comparing against Alt.
            datenzugriff::ausfuehren(ta_GesamtDispo,
                                   QStringLiteral("update STUECKFERT set DISPONIERT = :D, BEDARF = :BEDARF, FERTIGUNGSMENGE = "
                                                  ":FM, TERMIN = :TERMIN where NUMMER = :NR"),
                                   {{QStringLiteral("D"), flag},
                                    {QStringLiteral("BEDARF"), bedarf},
                                    {QStringLiteral("FM"), fertigung},
                                    {QStringLiteral("TERMIN"), termin},
                                    {QStringLiteral("NR"), Alt.TeileID}});
        });
        // 4. the reservation
        if (_Runden(3, reservierung) != _Runden(3, Alt.Reservierungsmenge)) {
            if (Alt.Reservierungsnummer > 0)
                schritt(QStringLiteral("Fehler beim Ändern der Reservierung"), [&] {
                    // Unlike the requisition, a reservation set to 0 keeps its row, with
                    // RESERVIERUNGSMENGE 0.
                    datenzugriff::ausfuehren(ta_GesamtDispo,
                                           QStringLiteral("update LAGERRES set RESERVIERUNGSMENGE = :MENGE, TERMIN = :TERMIN "
                                                          "where NUMMER = :NR"),
                                           {{QStringLiteral("MENGE"), reservierung},
                                            {QStringLiteral("TERMIN"), termin},
                                            {QStringLiteral("NR"), Alt.Reservierungsnummer}});
                });
            else
                schritt(QStringLiteral("Fehler beim Erzeugen der Reservierung"), [&] {
                    // Here every part that is not a material is stored as type A, whereas the
                    // requisition insert maps just B and E.
                    datenzugriff::ausfuehren(
                        ta_GesamtDispo,
                        QStringLiteral("insert into LAGERRES (TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEID, "
                                       "RESERVIERUNGSMENGE, BENUTZER, DATUM, ERLEDIGT, TERMIN) values (:TEILEART, :TEILENR, "
                                       ":OBERAUFNR, :OBERAUFPOS, 'K', :TEILEID, :MENGE, :BENUTZER, :DATUM, 'N', :TERMIN)"),
                        {{QStringLiteral("TEILEART"), material ? QStringLiteral("M") : QStringLiteral("A")},
                         {QStringLiteral("TEILENR"), teileNr},
                         {QStringLiteral("OBERAUFNR"), Alt.AuftragNr},
                         {QStringLiteral("OBERAUFPOS"), Alt.AufPos},
                         {QStringLiteral("TEILEID"), Alt.TeileID},
                         {QStringLiteral("MENGE"), reservierung},
                         {QStringLiteral("BENUTZER"), Alt.Benutzer},
                         {QStringLiteral("DATUM"), QDate::currentDate().startOfDay()},
                         {QStringLiteral("TERMIN"), termin}});
                });
        }
        // At this point meldung is empty again, so a failing commit is reported with the general
        // text in the catch block.
        ta.festschreiben();
    } catch (const std::exception& e) {
        return (meldung.isEmpty() ? QStringLiteral("Fehler beim Speichern der Disposition ") : meldung)
               + QStringLiteral("\r\n") + QString::fromUtf8(e.what());
    }
    // Reached after a successful commit, when the guard has already gone out of scope. It stands
    // outside the try block, so an exception from it goes to the caller and is not reported as a
    // failed save.
    einlesen();
    return QString();
}

// Looks the number up in ARTIKEL alone, not in the material table, and turns the stored RTF into
// plain text. There is no catch here, so database errors reach the caller.
QString TGesamtDispoDienst::Artikel_Bezeichnung(const QString& ArtikelNr)
{
    TransaktionsWaechter ta(datenzugriff::gebunden(ta_GesamtDispo), TransaktionsBeginn::Neu);
    const QString text = datenzugriff::wert(ta_GesamtDispo,
                                          QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = :NR"),
                                          {{QStringLiteral("NR"), ArtikelNr}})
                             .toString();
    // The text is already held in a local string, so the transaction can end before the
    // conversion.
    ta.festschreiben();
    return _RTF_Klartext(text);
}
