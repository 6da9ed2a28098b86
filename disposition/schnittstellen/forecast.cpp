/*
 * Connects the IForecast interface to Disposition's own code by passing measures to the forecast
 * service and article numbers to the planning page.
 */
#include "disposition/schnittstellen/forecast.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/dmforecast.h"
#include "disposition/forecast/fartikelplanung.h"

TErgebnis<> TForecast::Massnahme_Eintragen(const TForecastMassnahme& m)
{
    return _Dienst_Der_Anwendung(DM_ForeCast)
        ._ForeCast_Massnahme_Insert(m.Nummer513Ar, m.AuftragNr, m.Erledigt, m.Typ, m.MengeNeu, m.MengeAlt, m.TerminNeu,
                                    m.TerminAlt, m.AufPos);
}

void TForecast::Artikelplanung_Laden(mv::vcl::Form* Planung, const QString& ArtikelNr)
{
    // A form of another type, or null, is silently ignored.
    if (auto* p = qobject_cast<TFArtikel_Planung*>(Planung))
        p->_Artikel_Laden(ArtikelNr);
}

void Schnittstellen_Disposition_Registrieren(TFormularRegister&)
{
    // Static, so the object outlives this call and a repeated registration hands over the same
    // one.
    static TForecast forecast;
    Schnittstellen().setzen<IForecast>(forecast);
}
