// Relocation between stock locations: an issue at the source and a receipt
// at the target, reason 99, one moment, the source batch, one transaction.
#include <QLocale>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

constexpr int kUmbuchung = 99;

// half to even on three decimals
double runden3(double wert)
{
    return std::nearbyint(wert * 1000.0) / 1000.0;
}

void hinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

bool bestaetigt(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbOKCancel) == mv::vcl::mrOk;
}

} // namespace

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

bool T_dataLager::_Umbuchen(const TUmbuchung& Vorgabe)
{
    TUmbuchung u = Vorgabe;
    const QDateTime jetzt = QDateTime::currentDateTime();

    // another workstation may have booked at the source since it was listed
    const double aktuell = _Lagerbestand_Ort_Datum(u.TeileArt, u.TeileNr, u.QuellLagerortNr, u.ChargenNummer, jetzt);
    if (std::abs(aktuell - u.BestandAmLagerort) > 1e-9) {
        if (!bestaetigt(QStringLiteral("Achtung: Der aktuelle Bestand an Lagerort ") + u.QuellLagerort
                        + QStringLiteral("\r\nhat sich zwischenzeitlich verändert.\r\nDer aktuelle Bestand beträgt ")
                        + QLocale(QLocale::German).toString(aktuell, 'f', 3)
                        + QStringLiteral(".\r\n\r\nMöchten Sie die Umbuchung in der angegebenen\r\n"
                                         "Menge dennoch von diesem Lagerort durchführen?")))
            return false;
        u.BestandAmLagerort = aktuell;
    }
    double menge = runden3(std::abs(u.Menge));
    if (u.QuellLagerortNr == u.ZielLagerortNr) {
        hinweis(QStringLiteral("Quell- und Ziellagerort sind identisch.\r\n Es wird keine Umbuchung durchgeführt."));
        return false;
    }
    if (menge == 0) {
        hinweis(QStringLiteral("Bitte geben Sie eine gültige Menge an."));
        return false;
    }
    const bool negativErlaubt = _dataGlobal && _dataGlobal->LAGERBESTANDMINUSERLAUBT;
    if (!negativErlaubt && menge > u.BestandAmLagerort) {
        if (!bestaetigt(QStringLiteral("Die umzubuchende Menge ist größer als die am aktuellen Lagerort vorhandene "
                                       "Menge.\r\nSoll die umzubuchende Menge entsprechend angepasst werden?")))
            return false;
        menge = u.BestandAmLagerort;
        if (menge <= 0) {
            hinweis(QStringLiteral("Bitte geben Sie eine gültige Menge an."));
            return false;
        }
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
    TLagerbewegung zu = ab;
    zu.Menge = menge;
    zu.Bemerkung = QStringLiteral("Zubuchung für ") + strecke;
    zu.LagerortNr = u.ZielLagerortNr;

    if (!negativWarnungBestaetigt(ab))
        return false;
    bool abgebucht = false;
    try {
        TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
        Pruefung pruefung = Pruefung::Gebucht;
        if (buchenInTransaktion(IBTransaction_lokal, ab, pruefung) <= 0) {
            // nothing was booked, so nothing may arrive at the target either
            if (pruefung == Pruefung::Negativ)
                negativMeldung(ab);
            return false;
        }
        abgebucht = true;
        if (buchenInTransaktion(IBTransaction_lokal, zu, pruefung) <= 0)
            return false;
        ta.festschreiben();
        return true;
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n") + fehlerText(e);
        if (_dataGlobal)
            _dataGlobal->_Fehlermeldung(QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"), text, text, &e);
        if (!abgebucht)
            hinweis(QStringLiteral("Beim Abbuchen von Lagerort ") + u.QuellLagerort
                    + QStringLiteral(" ist ein Problem aufgetreten."));
        else
            hinweis(QStringLiteral("Beim Zubuchen auf Lagerort ") + u.ZielLagerort
                    + QStringLiteral(" ist ein Problem aufgetreten.\r\nDie Abbuchung von Lagerort ") + u.QuellLagerort
                    + QStringLiteral(" wurde zurückgenommen; es wurde nichts umgebucht."));
        return false;
    }
}
