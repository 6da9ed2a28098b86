/*
 * Passes the calls of IEdi to the module DM_EDI, which edi() fetches anew for each call, so TEdi
 * holds no state. Most answers go through unchanged; a few are reduced to a plain value, and
 * Partner_Suchen copies the module's partner record into the type the interface uses. The
 * registration at the end enters the objects for IEdi and IVdaBelege.
 */
#include "interfaces/schnittstellen/edi.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "interfaces/edi/daten/dmedi.h"
#include "interfaces/schnittstellen/vdabelege.h"

namespace {

TDM_EDI& edi()
{
    return _Dienst_Der_Anwendung(DM_EDI);
}

} // namespace

TErgebnis<bool> TEdi::Partner_Nachrichtentyp(int PartnerSatzNr, const QString& Typ)
{
    return edi()._EDI_Partner_Nachrichtentyp(PartnerSatzNr, Typ);
}

int TEdi::Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName)
{
    // the caller tells its own text for a job that was not written
    return edi()._EDI_Transfer_Out_Neu(Typ, PartnerSatzNr, ZielGruppeNr, FtpName).wertOder(-1);
}

bool TEdi::Transfer_Out_Status(int Nummer, int Status)
{
    // The reason for a failure is dropped here; the caller learns just whether the status was set.
    return edi()._EDI_Transfer_Out_Status(Nummer, Status).ok();
}

TErgebnis<QString> TEdi::Land_ISO(const QString& Land)
{
    return edi()._Land_ISO(Land);
}

TErgebnis<QString> TEdi::Mengeneinheit_ISO(int MehNr)
{
    return edi()._Mengeneinheit_ISO(MehNr);
}

TErgebnis<QStringList> TEdi::Kundenartikel(const QString& KundenNr, const QString& ArtikelNr)
{
    return edi()._Kundenartikel(KundenNr, ArtikelNr);
}

TErgebnis<> TEdi::ORDERSP_Schreiben(const QVariantMap& Satz)
{
    return edi()._EDI_OUT_ORDERSP_Schreiben(Satz);
}

TErgebnis<> TEdi::DESADV_Schreiben(const QVariantMap& Satz)
{
    return edi()._Schreibe_DESADV(Satz);
}

TErgebnis<> TEdi::Daten_Zeigen(int Richtung, int Nummer)
{
    return edi()._Zeige_EDI_Daten(Richtung, Nummer, 1);
}

void TEdi::Status_Info_Anzeigen(bool Anzeigen)
{
    edi()._Status_Info_Anzeigen(Anzeigen);
}

// Tells three outcomes apart: a failed read is passed on as it is, a partner that was not found
// comes back as a successful result with Gefunden unset, and a found one has its fields filled. A
// negative SatzNr marks the second case.
TErgebnis<TDruckEdiPartner> TEdi::Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp,
                                                 const QString& Format)
{
    const TErgebnis<TEDI_Partner> gelesen =
        edi()._EDI_Ist_Kunde_Lieferant_EDI_Partner(Art, PartnerNr, Nachrichtentyp, Format);
    if (!gelesen)
        return gelesen;
    const TEDI_Partner& p = *gelesen;
    TDruckEdiPartner r;
    if (p.SatzNr < 0)
        return r;
    r.Gefunden = true;
    r.SatzNr = p.SatzNr;
    r.FtpName = p.FtpName;
    r.Name = p.EdiName;
    return r;
}

TErgebnis<> TEdi::Historie_Fuellen(TEdiBeleg Beleg, QTreeWidget* Liste, int BelegNr, bool MitGeloeschten)
{
    // Without a tree or a valid document number there is nothing to fill, so the call ends as
    // cancelled and the module is not asked.
    if (!Liste || BelegNr <= 0)
        return TErgebnis<>::Abgebrochen();
    return Beleg == TEdiBeleg::Lieferschein ? edi()._EDI_GetHistorie_Lieferschein(Liste, BelegNr, MitGeloeschten)
                                            : edi()._EDI_GetHistorie(Liste, BelegNr, MitGeloeschten);
}

TErgebnis<> TEdi::Daten_Loeschen(int Richtung, int Nummer)
{
    return edi()._Delete_EDI_Daten(Richtung, Nummer);
}

void Schnittstellen_EDI_Registrieren(TFormularRegister&)
{
    // Static, so that the objects live on after this function has returned.
    static TEdi edi;
    Schnittstellen().setzen<IEdi>(edi);
    static TVdaBelege vda;
    Schnittstellen().setzen<IVdaBelege>(vda);
}
