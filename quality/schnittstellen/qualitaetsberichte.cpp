/*
 * Gives the rest of the program access to quality reports and their counts through interfaces, so
 * that callers need neither the data services nor the windows behind them. Calls about data are
 * passed to one of two application services and their results handed back unchanged, while the
 * calls that show something open windows. The registration at the end has to run before anyone
 * asks for the interfaces.
 */
#include "quality/schnittstellen/qualitaetsberichte.h"

#include "core/launcher/formularregister.h"
#include "core/launcher/qszaehlung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "quality/daten/dataerstmuster.h"
#include "quality/daten/dataqs.h"
#include "quality/fenster/ferstmusterpruefbericht.h"
#include "quality/fenster/fqsberichteuebersicht.h"

namespace {

// The service is fetched anew on each call and no reference is kept here. TQSZaehlung further down
// uses it as well.
T_dataQS& qs()
{
    return _Dienst_Der_Anwendung(_dataQS);
}

T_dataErstmusterpruefbericht& erstmuster()
{
    return _Dienst_Der_Anwendung(_dataErstmusterpruefbericht);
}

} // namespace

TErgebnis<int> TQualitaetsberichte::Meldung_Neu(int Art, const QString& LiefNr, const QString& KundenNr,
                                     const QString& MaterialNr, const QString& ArtikelNr, const QString& BestNr,
                                     const QString& AuftragNr)
{
    return qs()._QS_Meldung_Neu(Art, LiefNr, KundenNr, MaterialNr, ArtikelNr, BestNr, AuftragNr);
}

// Here the position comes before the order number, whereas Meldung_Neu_Bestellposition takes the
// number first. Both are int, so a swap would compile unnoticed.
TErgebnis<int> TQualitaetsberichte::Meldung_Neu_Auftragsposition(int Art, const QString& KundenNr, int AufPos, int AuftragNr,
                                                      const QString& ArtikelNr, const QString& PreisArt)
{
    return qs()._QS_Meldung_Neu_Beleg(Art, KundenNr, AufPos, AuftragNr, ArtikelNr, PreisArt);
}

TErgebnis<int> TQualitaetsberichte::Meldung_Neu_Bestellposition(int Art, int LiefNr, int BestNr, int BestPos,
                                                     const QString& TeileNr, const QString& Kennzeichen)
{
    // By type this call differs from the one for order positions only in its second argument, an
    // int instead of a text.
    return qs()._QS_Meldung_Neu_Beleg(Art, LiefNr, BestNr, BestPos, TeileNr, Kennzeichen);
}

void TQualitaetsberichte::Berichte_Der_Position_Zeigen(int Art, int BelegNr, int BelegPos)
{
    _QS_Berichte_Der_Position_Zeigen(nullptr, Art, BelegNr, BelegPos);
}

TErgebnis<int> TQualitaetsberichte::Meldung_Satznummer(int Art, const QString& BelegNr, const QString& BelegPos)
{
    return qs()._QS_Meldung_Get_Satznummer(Art, BelegNr, BelegPos);
}

int TQualitaetsberichte::Erstmusterberichte_Anzahl(int AuftragNr, int AuftragPos)
{
    return erstmuster()._Get_Anzahl_EMPB_AufPos(AuftragNr, AuftragPos);
}

TErgebnis<> TQualitaetsberichte::Erstmusterberichte_Lieferschein_Setzen(const QString& Nummernliste,
                                                                        int LieferscheinNr, int LieferscheinPos)
{
    return erstmuster()._UpdateEMPB_SetLSKunde(Nummernliste, LieferscheinNr, LieferscheinPos);
}

// Creates the report window by its registered name and, if Werte is given, fills it before showing
// it. Werte is only read during the call and is neither kept nor freed here.
void TQualitaetsberichte::Erstmusterbericht_Neu(const TErstmusterVorbelegung* Werte, QWidget* Owner)
{
    auto* bericht = qobject_cast<TFErstmusterpruefbericht*>(
        Formularregister().erzeugen(QStringLiteral("TFErstmusterpruefbericht"), Owner));
    // The cast gives null both when no window was created and when the name yields another class.
    // Nothing is opened then, and the caller gets no notice.
    if (!bericht)
        return;
    // a new report (-1), then the values in the order the window takes them
    bericht->SetBerichtNr(-1);
    // Without preset values the window opens as a new report with nothing else filled in.
    if (!Werte) {
        bericht->show();
        return;
    }
    const TErstmusterVorbelegung& w = *Werte;
    bericht->SetAuftragNr(w.AuftragNr);
    bericht->SetAuftragPos(w.AuftragPos);
    bericht->SetBestellNr(w.BestellNr);
    bericht->SetArtikelNr(w.ArtikelNr);
    bericht->SetArtikelBez(w.ArtikelBez);
    bericht->SetKundeNummer(w.KundeNummer);
    bericht->SetKundeName(w.KundeName);
    bericht->SetKundeBezeichnung(w.KundeBezeichnung);
    bericht->SetKundeStrasse(w.KundeStrasse);
    bericht->SetKundePlzOrt(w.KundePlzOrt);
    bericht->SetArtikelNrFremd(w.ArtikelNrFremd);
    bericht->SetErstmusterpruefbericht(w.Erstmusterpruefbericht);
    bericht->SetErstbemusterung(w.Erstbemusterung);
    bericht->SetNachbemusterung(w.Nachbemusterung);
    bericht->SetNeuteil(w.Neuteil);
    bericht->SetPruefberichtSonstigeMuster(w.PruefberichtSonstigeMuster);
    bericht->SetAnlagenFunktionspruefung(w.AnlagenFunktionspruefung);
    bericht->SetAnlagenMasspruefung(w.AnlagenMasspruefung);
    bericht->SetAnlagenSonstiges(w.AnlagenSonstiges);
    bericht->SetChargenNr(w.ChargenNr);
    bericht->SetMustergewicht(w.Mustergewicht);
    bericht->SetAnzahlMuster(w.AnzahlMuster);
    bericht->SetPruefvorschrift(w.Pruefvorschrift);
    bericht->SetAenderungsnummer(w.Aenderungsnummer);
    bericht->SetStandDatum(w.StandDatum);
    bericht->SetEmpbVersion(w.EmpbVersion);
    // Shown last, so the window appears with its values already in place.
    bericht->show();
}

namespace {

// the count for the quality menu items of the document windows
class TQSZaehlung : public IQSZaehlung {
public:
    TErgebnis<int> Anzahl_QS_Meldungen_Beleg(int Art, int BelegNr, int BelegPos) override
    {
        return qs()._Get_Anzahl_QS_Meldungen_Beleg(Art, BelegNr, BelegPos);
    }
};

} // namespace

// Registers one object for each of the two interfaces. The register passed in is not used.
void Schnittstellen_Qualitaet_Registrieren(TFormularRegister&)
{
    // Both objects are static because only a reference and a pointer are handed over, and these
    // must stay valid after the function returns. A repeated call passes the same objects again.
    static TQualitaetsberichte berichte;
    Schnittstellen().setzen<IQualitaetsberichte>(berichte);
    static TQSZaehlung zaehlung;
    _QS_Zaehlung_Setzen(&zaehlung);
}
