/*
 * Passes the calls of the stock interface on to the application's T_dataLager service and hands
 * its results back unchanged. No rules or state are kept here. The registration at the end makes
 * one object known as ILagerbuchung, so callers need not know the service behind it.
 */
#include "stock/schnittstellen/lagerbuchung.h"

#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "stock/daten/datalager.h"

namespace {

T_dataLager& lager()
{
    return _Dienst_Der_Anwendung(_dataLager);
}

} // namespace

TErgebnis<int> TLagerbuchungen::Buchen(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung)
{
    return lager()._Lagerbuchung(Transaktion, Bewegung);
}

TErgebnis<int> TLagerbuchungen::Buchen_In_Transaktion(mv::db::Transaction* Transaktion, const TLagerbewegung& Bewegung)
{
    return lager()._Lagerbuchung_In_Transaktion(Transaktion, Bewegung);
}

TErgebnis<int> TLagerbuchungen::LagerortNr(const QString& TeileArt, const QString& TeileNr)
{
    return lager()._Lag_LagerortNr(TeileArt, TeileNr);
}

TErgebnis<double> TLagerbuchungen::Bestand_Gesamt(const QString& TeileArt, const QString& TeileNr)
{
    // Part number comes before part kind here, the reverse of this method's own parameters; both
    // are QString, so the compiler would not notice a swap.
    return lager()._Lagerbestand_Gesamt(TeileNr, TeileArt);
}

TErgebnis<double> TLagerbuchungen::Reserviert(const QString& TeileArt, const QString& TeileNr)
{
    return lager()._Lag_ReservBestand(TeileArt, TeileNr);
}

TErgebnis<double> TLagerbuchungen::Bestellt(const QString& TeileArt, const QString& TeileNr)
{
    return lager()._Lag_BestellBestand(TeileArt, TeileNr);
}

bool TLagerbuchungen::Lagerort_Existiert(int LagerortNr)
{
    return lager()._Lagerort_Existiert(LagerortNr);
}

TErgebnis<> TLagerbuchungen::Stammlagerort_Setzen(const QString& TeileArt, const QString& TeileNr, int LagerortNr)
{
    // Number before kind here too.
    return lager()._Art_Mat_Update_Lagerort(TeileNr, TeileArt, LagerortNr);
}

TErgebnis<bool> TLagerbuchungen::Inventur_Anzeigen(mv::comp::TwowDBGrid& Grid, const QString& ArtikelNr)
{
    return lager()._GetInventurdaten_Multilager(&Grid, ArtikelNr);
}

void Schnittstellen_Lager_Registrieren(TFormularRegister&)
{
    // Static, so that the registered object outlives this call.
    static TLagerbuchungen buchungen;
    Schnittstellen().setzen<ILagerbuchung>(buchungen);
}
