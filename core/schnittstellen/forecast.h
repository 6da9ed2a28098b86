#pragma once
// IForecast: the forecast measures the call-off handling logs for every
// change it applies to a delivery-schedule order, and the article's
// planning page; owned by disposition.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::vcl {
class Form;
}

// One measure. Quantities and dates as texts ("12,5", "31.12.2027"); an
// empty quantity is 0, an empty date none.
struct TForecastMassnahme {
    int Nummer513Ar = 0;   // the call-off row it answers
    int AuftragNr = 0;
    int AufPos = 0;
    QString Erledigt;      // "N" open, "J" done
    int Typ = 0;
    QString MengeNeu;
    QString MengeAlt;
    QString TerminNeu;
    QString TerminAlt;
};

class IForecast {
public:
    static constexpr const char* Name = "IForecast";
    virtual ~IForecast() = default;

    // writes the measure in its own short transaction; Fehler with the
    // reason when it was not written (the caller shows or keeps it)
    virtual TErgebnis<> Massnahme_Eintragen(const TForecastMassnahme& Massnahme) = 0;
    // the planning page (the window of class "TFArtikel_Planung" the form
    // register made) shows the article; nothing for another window
    virtual void Artikelplanung_Laden(mv::vcl::Form* Planung, const QString& ArtikelNr) = 0;
};
