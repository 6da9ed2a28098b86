// The EDI area's module reached by name: each routine is called through
// Qt's meta-object system on the module "TDM_EDI" of the form register.
#include <QMetaObject>
#include <QStringList>
#include <QPointer>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/druckedipartner.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/belege/edischnittstelle.h"

namespace {

const QString kModul = QStringLiteral("TDM_EDI");

class TEdiModul final : public TEdiAuftragsantwort {
public:
    explicit TEdiModul(QObject* modul) : m_modul(modul) {}

    bool _EDI_Partner_Suchen(const QString& Art, int PartnerNr, int Nachrichtentyp, const QString& Format,
                             int& SatzNr, QString& FtpName, QString& Name) override
    {
        const TDruckEdiPartner p = _EDI_Partner_Fuer_Druck(Art, PartnerNr, Nachrichtentyp, Format);
        if (!p.Gefunden)
            return false;
        SatzNr = p.SatzNr;
        FtpName = p.FtpName;
        Name = p.Name;
        return true;
    }
    bool _EDI_Partner_Nachrichtentyp(int SatzNr, const QString& Typ) override
    {
        bool ja = false;
        return _Modul_Aufrufen(m_modul.data(), "_EDI_Partner_Nachrichtentyp", Q_RETURN_ARG(bool, ja),
                               Q_ARG(int, SatzNr), Q_ARG(QString, Typ))
            && ja;
    }
    int _EDI_Transfer_Out_Neu(int Typ, int PartnerSatzNr, int ZielGruppeNr, const QString& FtpName) override
    {
        int nr = -1;
        return _Modul_Aufrufen(m_modul.data(), "_EDI_Transfer_Out_Neu", Q_RETURN_ARG(int, nr), Q_ARG(int, Typ),
                               Q_ARG(int, PartnerSatzNr), Q_ARG(int, ZielGruppeNr), Q_ARG(QString, FtpName))
            ? nr
            : -1;
    }
    bool _EDI_Transfer_Out_Status(int Nummer, int Status) override
    {
        bool ok = false;
        return _Modul_Aufrufen(m_modul.data(), "_EDI_Transfer_Out_Status", Q_RETURN_ARG(bool, ok),
                               Q_ARG(int, Nummer), Q_ARG(int, Status))
            && ok;
    }
    QString _Land_ISO(const QString& Land) override
    {
        QString iso;
        _Modul_Aufrufen(m_modul.data(), "_Land_ISO", Q_RETURN_ARG(QString, iso), Q_ARG(QString, Land));
        return iso;
    }
    QString _Mengeneinheit_ISO(int MehNr) override
    {
        QString iso;
        _Modul_Aufrufen(m_modul.data(), "_Mengeneinheit_ISO", Q_RETURN_ARG(QString, iso), Q_ARG(int, MehNr));
        return iso;
    }
    void _Kundenartikel(const QString& KundenNr, const QString& ArtikelNr, QString& ArtikelNrFremd,
                        QString& IdentNr) override
    {
        QStringList r;
        _Modul_Aufrufen(m_modul.data(), "_Kundenartikel", Q_RETURN_ARG(QStringList, r), Q_ARG(QString, KundenNr),
                        Q_ARG(QString, ArtikelNr));
        ArtikelNrFremd = r.value(0);
        IdentNr = r.value(1);
    }
    bool _EDI_OUT_ORDERSP_Schreiben(const TEDI_OUT_ORDERSP& Satz) override
    {
        bool ok = false;
        return _Modul_Aufrufen(m_modul.data(), "_EDI_OUT_ORDERSP_Schreiben", Q_RETURN_ARG(bool, ok),
                               Q_ARG(QVariantMap, Satz))
            && ok;
    }

private:
    QPointer<QObject> m_modul;
};

} // namespace

std::unique_ptr<TEdiAuftragsantwort> _EDI_Modul()
{
    QObject* m = _Bereichsmodul(kModul);
    if (!m)
        return nullptr;
    return std::make_unique<TEdiModul>(m);
}
