#include "communication/newsletter/schnittstellen/kontaktpools.h"

#include <QCoreApplication>
#include <QVariantMap>

#include "communication/newsletter/daten/dataemail.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the program-wide module, made once when the program has none yet
T_dataEMail& email()
{
    if (!_dataEMail())
        Schnittstellen().dienstGemacht(new T_dataEMail(QCoreApplication::instance()));
    return *_dataEMail();
}

} // namespace

TErgebnis<int> TKontaktpools::Pool_Anlegen(const TKontaktpoolAngaben& Pool)
{
    return email()._Pool_Speichern({{QStringLiteral("POOLNAME"), Pool.Name},
                                    {QStringLiteral("ART"), Pool.Art},
                                    {QStringLiteral("BESCHREIBUNG"), Pool.Beschreibung},
                                    {QStringLiteral("ZWECK"), Pool.Zweck}},
                                   0);
}

TErgebnis<> TKontaktpools::Mitglied_Anlegen(const TKontaktpoolMitglied& Mitglied)
{
    return email()._Kontakt_Speichern({{QStringLiteral("POOLNUMMER"), Mitglied.PoolNummer},
                                       {QStringLiteral("ANREDE"), Mitglied.Anrede},
                                       {QStringLiteral("NAME"), Mitglied.Name},
                                       {QStringLiteral("EMAIL_ADRESSE"), Mitglied.EMailAdresse},
                                       {QStringLiteral("SUCHNAME"), Mitglied.Suchname}});
}

void Schnittstellen_Kontaktpools_Registrieren(TFormularRegister&)
{
    static TKontaktpools pools;
    Schnittstellen().setzen<IKontaktpools>(pools);
}
