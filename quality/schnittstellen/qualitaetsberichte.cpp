#include "quality/schnittstellen/qualitaetsberichte.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quality/daten/dataerstmuster.h"
#include "quality/daten/dataqs.h"
#include "quality/fenster/fqsberichteuebersicht.h"

namespace {

T_dataQS& qs()
{
    return _Dienst_Der_Anwendung(_dataQS);
}

T_dataErstmusterpruefbericht& erstmuster()
{
    return _Dienst_Der_Anwendung(_dataErstmusterpruefbericht);
}

} // namespace

int TQualitaetsberichte::Meldung_Neu(int Art, const QString& LiefNr, const QString& KundenNr,
                                     const QString& MaterialNr, const QString& ArtikelNr, const QString& BestNr,
                                     const QString& AuftragNr)
{
    return qs()._QS_Meldung_Neu(Art, LiefNr, KundenNr, MaterialNr, ArtikelNr, BestNr, AuftragNr);
}

int TQualitaetsberichte::Meldung_Neu_Auftragsposition(int Art, const QString& KundenNr, int AufPos, int AuftragNr,
                                                      const QString& ArtikelNr, const QString& PreisArt)
{
    return qs()._QS_Meldung_Neu_Beleg(Art, KundenNr, AufPos, AuftragNr, ArtikelNr, PreisArt);
}

int TQualitaetsberichte::Meldung_Neu_Bestellposition(int Art, int LiefNr, int BestNr, int BestPos,
                                                     const QString& TeileNr, const QString& Kennzeichen)
{
    return qs()._QS_Meldung_Neu_Beleg(Art, LiefNr, BestNr, BestPos, TeileNr, Kennzeichen);
}

void TQualitaetsberichte::Berichte_Der_Position_Zeigen(int Art, int BelegNr, int BelegPos)
{
    _QS_Berichte_Der_Position_Zeigen(nullptr, Art, BelegNr, BelegPos);
}

int TQualitaetsberichte::Meldung_Satznummer(int Art, const QString& BelegNr, const QString& BelegPos)
{
    return qs()._QS_Meldung_Get_Satznummer(Art, BelegNr, BelegPos);
}

int TQualitaetsberichte::Erstmusterberichte_Anzahl(int AuftragNr, int AuftragPos)
{
    return erstmuster()._Get_Anzahl_EMPB_AufPos(AuftragNr, AuftragPos);
}

bool TQualitaetsberichte::Erstmusterberichte_Lieferschein_Setzen(const QString& Nummernliste, int LieferscheinNr,
                                                                 int LieferscheinPos)
{
    return erstmuster()._UpdateEMPB_SetLSKunde(Nummernliste, LieferscheinNr, LieferscheinPos);
}

void Schnittstellen_Qualitaet_Registrieren(TFormularRegister&)
{
    static TQualitaetsberichte berichte;
    Schnittstellen().setzen<IQualitaetsberichte>(berichte);
}
