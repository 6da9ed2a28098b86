// The EDI area for the order response, through the EDI area's interface.
#include <QStringList>

#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/daten/belege/edischnittstelle.h"

namespace {

// Adapter that passes the order side's calls on to IEdi and reshapes results where the two
// interfaces differ. It holds only a reference, so the registered implementation must outlive it.
class TEdiModul final : public TEdiAuftragsantwort {
public:
    explicit TEdiModul(IEdi& edi) : m_edi(edi) {}

    TErgebnis<bool> _EDI_Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp, const QString& Format,
                                        int& SatzNr, QString& FtpName, QString& Name) override
    {
        const TErgebnis<TDruckEdiPartner> gelesen = m_edi.Partner_Suchen(Art, PartnerNr, Nachrichtentyp, Format);
        // Returned as it is: the error state moves over into the bool result.
        if (!gelesen)
            return gelesen;
        const TDruckEdiPartner& p = *gelesen;
        // No partner leaves the three output parameters untouched, so callers must look at the
        // bool before using them.
        if (!p.Gefunden)
            return false;
        SatzNr = p.SatzNr;
        FtpName = p.FtpName;
        Name = p.Name;
        return true;
    }
    TErgebnis<bool> _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ) override
    {
        return m_edi.Partner_Nachrichtentyp(SatzNr, Typ);
    }
    int _EDI_Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName) override
    {
        return m_edi.Transfer_Out_Neu(Typ, PartnerSatzNr, ZielGruppeNr, FtpName);
    }
    bool _EDI_Transfer_Out_Status(int Nummer, int Status) override { return m_edi.Transfer_Out_Status(Nummer, Status); }
    TErgebnis<QString> _Land_ISO(const QString& Land) override { return m_edi.Land_ISO(Land); }
    TErgebnis<QString> _Mengeneinheit_ISO(int MehNr) override { return m_edi.Mengeneinheit_ISO(MehNr); }
    TErgebnis<> _Kundenartikel(const QString& KundenNr, const QString& ArtikelNr, QString& ArtikelNrFremd,
                               QString& IdentNr) override
    {
        const TErgebnis<QStringList> r = m_edi.Kundenartikel(KundenNr, ArtikelNr);
        // The list carries the foreign number first and the ident number second. After an error,
        // or with a shorter list, value() yields an empty text, so both outputs are overwritten in
        // any case.
        ArtikelNrFremd = r.wertOder({}).value(0);
        IdentNr = r.wertOder({}).value(1);
        // Drops the list and keeps only success or the error.
        return r;
    }
    TErgebnis<> _EDI_OUT_ORDERSP_Schreiben(const TEDI_OUT_ORDERSP& Satz) override
    {
        return m_edi.ORDERSP_Schreiben(Satz);
    }

private:
    IEdi& m_edi;
};

} // namespace

std::unique_ptr<TEdiAuftragsantwort> _EDI_Modul()
{
    // Asked first, so that the interface is fetched only when an implementation is registered;
    // otherwise the caller gets null, which the partner functions accept.
    if (!Schnittstellen().vorhanden<IEdi>())
        return nullptr;
    return std::make_unique<TEdiModul>(Schnittstelle<IEdi>());
}
