// Relocation between stock locations: an issue at the source and a receipt
// at the target, reason 99, one moment, the source batch, one transaction.
#include <QLocale>
#include <cmath>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

// Moves a quantity of one part between two locations, asking the user where the stock does not
// fit. Umbuchungsmenge_Lesen turns typed text into a quantity, and _Umbuchen checks the request
// and books it. A question ends the call with nothing booked; the caller records the yes in the
// request and calls again, and all checks run afresh against the current stock. Only when no
// question is left does the transaction begin, and both movements are committed together or not at
// all.
constexpr int kUmbuchung = 99;

// half to even on three decimals
double runden3(double wert)
{
    // nearbyint follows the current rounding mode, which is half to even by default: 0.0625 gives
    // 62.5, then 62, then 0.062.
    return std::nearbyint(wert * 1000.0) / 1000.0;
}

} // namespace

// Removes every hyphen and the typographic minus (U+2212), wherever they stand. German is tried
// first, so "1.250" means 1250; the C locale gets only what German refuses. Unreadable text gives
// 0, which _Umbuchen later refuses as a quantity.
double T_dataLager::Umbuchungsmenge_Lesen(const QString& Text)
{
    QString t = Text;
    t.remove(QLatin1Char('-')).remove(QChar(0x2212));
    t = t.trimmed();
    bool ok = false;
    double menge = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        menge = QLocale::c().toDouble(t, &ok);
    return ok ? menge : 0.0;
}

// Offen is reset on each call and names the question just asked, while Bestaetigt carries the
// answers already given. The order of the checks decides what the user sees first: changed stock,
// equal locations, missing quantity, too large a quantity, negative stock.
TErgebnis<> T_dataLager::_Umbuchen(TUmbuchung& Umbuchung)
{
    TUmbuchung& u = Umbuchung;
    u.Offen = TUmbuchung::KeineFrage;
    const auto frage = [&u](TUmbuchung::Frage f, const QString& text) {
        u.Offen = f;
        return TErgebnis<>::Rueckfrage(text);
    };
    // Taken once, so that the stock reading and both movements share the same moment.
    const QDateTime jetzt = QDateTime::currentDateTime();

    // another workstation may have booked at the source since it was listed
    double bestandAmLagerort = u.BestandAmLagerort;
    const TErgebnis<double> amOrt =
        _Lagerbestand_Ort_Datum(u.TeileArt, u.TeileNr, u.QuellLagerortNr, u.ChargenNummer, jetzt);
    // A stock that cannot be read must not pass for 0, which would lead to a false question about
    // a changed stock.
    if (!amOrt)
        return amOrt;
    const double aktuell = *amOrt;
    // The small tolerance keeps rounding noise in the doubles from counting as a change.
    if (std::abs(aktuell - bestandAmLagerort) > 1e-9) {
        if (!(u.Bestaetigt & TUmbuchung::BestandGeaendert))
            return frage(TUmbuchung::BestandGeaendert,
                         QStringLiteral("Achtung: Der aktuelle Bestand an Lagerort ") + u.QuellLagerort
                             + QStringLiteral("\r\nhat sich zwischenzeitlich verändert.\r\nDer aktuelle Bestand beträgt ")
                             + QLocale(QLocale::German).toString(aktuell, 'f', 3)
                             + QStringLiteral(".\r\n\r\nMöchten Sie die Umbuchung in der angegebenen\r\n"
                                              "Menge dennoch von diesem Lagerort durchführen?"));
        // From here on the real stock counts: with 7 listed and 1241.5 found, a quantity of 300
        // passes the check below.
        bestandAmLagerort = aktuell;
    }
    double menge = runden3(std::abs(u.Menge));
    if (u.QuellLagerortNr == u.ZielLagerortNr)
        return TErgebnis<>::Abgelehnt(
            QStringLiteral("Quell- und Ziellagerort sind identisch.\r\n Es wird keine Umbuchung durchgeführt."));
    if (menge == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Menge an."));
    // Without _dataGlobal negative stock counts as not allowed, the stricter case.
    const bool negativErlaubt = _dataGlobal && _dataGlobal->LAGERBESTANDMINUSERLAUBT;
    if (!negativErlaubt && menge > bestandAmLagerort) {
        if (!(u.Bestaetigt & TUmbuchung::MengeAnpassen))
            return frage(TUmbuchung::MengeAnpassen,
                         QStringLiteral("Die umzubuchende Menge ist größer als die am aktuellen Lagerort vorhandene "
                                        "Menge.\r\nSoll die umzubuchende Menge entsprechend angepasst werden?"));
        menge = bestandAmLagerort;
        // With a stock of -2 the adjusted quantity would be negative too and would turn issue and
        // receipt round.
        if (menge <= 0)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Menge an."));
    }

    const QString strecke = QStringLiteral("Umbuchung von Lagerort '") + u.QuellLagerort
                            + QStringLiteral("' auf Lagerort '") + u.ZielLagerort + QStringLiteral("'.");
    TLagerbewegung ab;
    ab.TeileArt = u.TeileArt;
    ab.TeileNr = u.TeileNr;
    ab.Datum = jetzt;
    ab.Menge = -menge;
    ab.Bemerkung = QStringLiteral("Abbuchung für ") + strecke;
    ab.LagerortNr = u.QuellLagerortNr;
    ab.Buchungsgrund = kUmbuchung;
    ab.Benutzer = Anmeldename;
    ab.ChargenNummer = u.ChargenNummer;
    // The receipt starts as a copy, so part, moment, reason, user and batch agree; only the three
    // fields set below differ.
    TLagerbewegung zu = ab;
    zu.Menge = menge;
    zu.Bemerkung = QStringLiteral("Zubuchung für ") + strecke;
    zu.LagerortNr = u.ZielLagerortNr;

    // Asked before the transaction begins, so none stays open while the user decides.
    if (!(u.Bestaetigt & TUmbuchung::NegativerBestand) && negativWarnungNoetig(ab))
        return frage(TUmbuchung::NegativerBestand, kNegativFrage);
    // Tells the handler below which half failed, and so which location the message names.
    bool abgebucht = false;
    try {
        TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
        Pruefung pruefung = Pruefung::Gebucht;
        const int abNr = buchenInTransaktion(IBTransaction_lokal, ab, pruefung);
        if (abNr <= 0) {
            // nothing was booked, so nothing may arrive at the target either
            if (pruefung == Pruefung::Negativ)
                return TErgebnis<>::Abgelehnt(negativText(ab));
            return TErgebnis<>::Abgebrochen();
        }
        abgebucht = true;
        const int zuNr = buchenInTransaktion(IBTransaction_lokal, zu, pruefung);
        if (zuNr <= 0)
            return TErgebnis<>::Abgebrochen();
        // Registered before the commit, but listeners hear of the movements only once they are
        // committed.
        ta.melden(aenderung::Lagerbuchung{abNr, u.TeileArt, u.TeileNr}, TAenderung::Neu);
        ta.melden(aenderung::Lagerbuchung{zuNr, u.TeileArt, u.TeileNr}, TAenderung::Neu);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        if (!abgebucht)
            return TErgebnis<>::Fehler(QStringLiteral("Beim Abbuchen von Lagerort ") + u.QuellLagerort
                                           + QStringLiteral(" ist ein Problem aufgetreten."),
                                       e);
        return TErgebnis<>::Fehler(QStringLiteral("Beim Zubuchen auf Lagerort ") + u.ZielLagerort
                                       + QStringLiteral(" ist ein Problem aufgetreten.\r\nDie Abbuchung von Lagerort ")
                                       + u.QuellLagerort
                                       + QStringLiteral(" wurde zurückgenommen; es wurde nichts umgebucht."),
                                   e);
    }
}
