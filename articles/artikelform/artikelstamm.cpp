// The rules of the article form without a window: number proposal, delete
// with its checks, reorder level and available stock.
#include "articles/artikelform/artikelstamm.h"

#include <cmath>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

TArtikelstamm::TArtikelstamm(QObject* owner) : QObject(owner)
{
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

TArtikelstamm::~TArtikelstamm()
{
    transaktionFestschreiben(ta_Exec);
}

// Joins trimmed prefix, number and trimmed suffix, so "A-", 1005 and an empty suffix give
// "A-1005". Without the article module the result is an empty text, not a Fehler, so callers have
// to check for both.
TErgebnis<QString> TArtikelstamm::Neue_Artikelnummer()
{
    if (!_dataArtikel)
        return QString();
    // a proposal that exists is drawn again; the procedure's numbers grow,
    // so the loop ends at the first gap (bounded against a broken generator)
    for (int versuch = 0; versuch < 1000; ++versuch) {
        const TErgebnis<int> nummer = _dataArtikel->_Artikel_Get_NextNummer();
        if (!nummer)
            return nummer;
        const QString nr = (_dataGlobal ? _dataGlobal->ARTIKELNR_PRAEFIX.trimmed() : QString())
                           + QString::number(*nummer)
                           + (_dataGlobal ? _dataGlobal->ARTIKELNR_SUFFIX.trimmed() : QString());
        const TErgebnis<bool> vorhanden = _dataArtikel->_Artikel_Existiert(nr);
        // A failed existence check ends the search with that failure; the number is not offered as
        // free.
        if (!vorhanden)
            return vorhanden;
        if (!*vorhanden)
            return nr;
    }
    // Reached after 1000 drawn numbers that were all taken.
    return QString();
}

TErgebnis<QString> TArtikelstamm::Loeschen_Verweigert(const QString& ArtikelNr)
{
    try {
        // The guard lives inside the try block, so when a statement throws it is destroyed before
        // the catch block builds the Fehler. The check gets the same ta_Exec and therefore runs in
        // the transaction started here.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QString text = T_dataArtikel::_Artikel_Loeschen_Verweigerung(ta_Exec, ArtikelNr);
        ta.festschreiben();
        return text;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Verwendungen des Artikels."), e);
    }
}

// Sums over a period that includes both ends. Bis is compared with its time of day: a Bis at
// midnight leaves out bookings made later that day. An article without issues yields 0, because
// coalesce replaces the null that sum gives for no rows.
TErgebnis<double> TArtikelstamm::Abgaenge(const QString& ArtikelNr, const QDateTime& Von, const QDateTime& Bis)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const double summe =
            wert(ta_Exec,
                 QStringLiteral("select coalesce(sum(L.MENGE), 0) from LAGERBEW L where L.TEILENR = :TEILENR and "
                                "L.TEILEART = :TEILEART and L.DATUM >= :VDATUM and L.DATUM <= :BDATUM and L.MENGE < 0"),
                 {{QStringLiteral("TEILENR"), ArtikelNr},
                  {QStringLiteral("TEILEART"), QStringLiteral("A")},
                  {QStringLiteral("VDATUM"), Von},
                  {QStringLiteral("BDATUM"), Bis}})
                .toDouble();
        ta.festschreiben();
        return summe;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Lagerabgänge."), e);
    }
}

double TArtikelstamm::Meldebestand(int Durchlaufzeit, double SummeAbgaenge)
{
    // Issues come in negative, and the factor -1 turns the level positive: 30 days and -720 give
    // 30 * -2 * -1 = 60; 10 days and -90 give 2.5, rounded to 3. With no issues the product is
    // -0.0, which the return below turns into plain 0.0 so that no minus sign can show up in the
    // text.
    const double wert = Durchlaufzeit * (SummeAbgaenge / 360.0) * -1.0;
    // written as text with no decimals: rounded half away from zero
    return std::round(wert) == 0 ? 0.0 : std::round(wert);
}

// Stock 100, reserved 20, minimum 10, ordered 50 and in production 5 give 125, or 135 with the
// minimum released. The result is not cut off at 0, so a shortage comes out negative.
double TArtikelstamm::Verfuegbarer_Bestand(const TBestandszahlen& Z)
{
    const double minimum = Z.MindestbestandFreigeben ? 0.0 : Z.Mindestbestand;
    return Z.Bestand - Z.Reserviert - minimum + Z.Bestellt + Z.InFertigung;
}
