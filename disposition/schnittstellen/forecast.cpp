#include "disposition/schnittstellen/forecast.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "disposition/daten/dmforecast.h"
#include "disposition/forecast/fartikelplanung.h"

bool TForecast::Massnahme_Eintragen(const TForecastMassnahme& m)
{
    const TErgebnis<> r = _Dienst_Der_Anwendung(DM_ForeCast)
                              ._ForeCast_Massnahme_Insert(m.Nummer513Ar, m.AuftragNr, m.Erledigt, m.Typ, m.MengeNeu,
                                                          m.MengeAlt, m.TerminNeu, m.TerminAlt, m.AufPos);
    // the caller is another area's run: the failure is told where the
    // forecast windows have the module tell it
    if (!r)
        _Programm_Ansprache<TDM_ForeCast>().mitteilen(r);
    return r.ok();
}

void TForecast::Artikelplanung_Laden(mv::vcl::Form* Planung, const QString& ArtikelNr)
{
    if (auto* p = qobject_cast<TFArtikel_Planung*>(Planung))
        p->_Artikel_Laden(ArtikelNr);
}

void Schnittstellen_Disposition_Registrieren(TFormularRegister&)
{
    static TForecast forecast;
    Schnittstellen().setzen<IForecast>(forecast);
}
