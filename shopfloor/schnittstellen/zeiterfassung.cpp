#include "shopfloor/schnittstellen/zeiterfassung.h"

#include <QDateTime>

#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"

TErgebnis<> TZeiterfassung::Arbeitsgang_Fertig_Buchen(const TArbeitsgangFertig& Arbeitsgang)
{
    TZeitBuchung b;
    b.Auftragsart = QStringLiteral("A");
    b.ArtikelNr = Arbeitsgang.ArtikelNr;
    b.AuftragNr = Arbeitsgang.AuftragNr;
    b.AufPos = Arbeitsgang.AufPos;
    b.TeileID = Arbeitsgang.TeileID;
    b.KostresNr = Arbeitsgang.KostresNr;
    // spent where it was planned
    b.Kostenstelle = Arbeitsgang.Kostenstelle;
    b.Kostenstelle_Plan = Arbeitsgang.Kostenstelle;
    b.PersNr = Arbeitsgang.PersNr;
    b.Menge = Arbeitsgang.Menge;
    b.Ruestzeit = Arbeitsgang.Ruestzeit;
    b.Fertigungszeit = Arbeitsgang.Fertigungszeit;
    b.Startzeit = QDateTime::currentDateTime();
    // the operating state of production, as the terminal books it
    b.Zeitart = 4;
    return _Dienst_Der_Anwendung(_data_Zeit).Zeit_Und_Fertigmenge_Verbuchen(b, Arbeitsgang.LagerortNr);
}

mv::vcl::Form* TZeiterfassung::Zeiten_Des_Lieferscheins_Zeigen(QWidget* Owner, int LieferscheinNr, bool Neu)
{
    auto* f = qobject_cast<TFZeitErf*>(Formularregister().erzeugen(QStringLiteral("TFZeitErf"), Owner, TFormularSchluessel()));
    if (!f)
        return nullptr;
    f->_Lieferschein_Filter(LieferscheinNr);
    if (Neu)
        f->BtNeuClick();
    else
        f->BtAktualisierenClick();
    f->show();
    return f;
}

void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister&)
{
    static TZeiterfassung zeiterfassung;
    Schnittstellen().setzen<IZeiterfassung>(zeiterfassung);
}
