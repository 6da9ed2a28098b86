#include "communication/tasks/schnittstellen/aufgaben.h"

#include <QVariantMap>
#include <stdexcept>

#include "communication/tasks/daten/dataaufg.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the program's one tasks module, made on first use
T_dataAufg& modul()
{
    auto* m = qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg")));
    if (!m)
        throw std::logic_error("T_dataAufg ist nicht registriert");
    return *m;
}

} // namespace

int TAufgaben::Aufgabe_Anlegen(const TAufgabenVorgabe& v)
{
    const QVariantMap werte{{QStringLiteral("Absender"), v.Absender},
                            {QStringLiteral("Empfaenger"), v.Empfaenger},
                            {QStringLiteral("Art"), v.Art},
                            {QStringLiteral("Betreff_KZ"), v.BetreffKz},
                            {QStringLiteral("Betreff_Text"), v.BetreffText},
                            {QStringLiteral("Termin"), v.Termin},
                            {QStringLiteral("Aufgabe_KZ"), v.AufgabeKz},
                            {QStringLiteral("Aufgabe_Text"), v.AufgabeText},
                            {QStringLiteral("Kundenname"), v.Kundenname}};
    // the module reports what went wrong
    return modul()._Aufgabe_Neu(werte);
}

void TAufgaben::Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe& v, const QString& Caption)
{
    QVariantMap werte{{QStringLiteral("Caption"), Caption},
                      {QStringLiteral("Art"), v.Art},
                      {QStringLiteral("Betreff_KZ"), v.BetreffKz},
                      {QStringLiteral("Betreff_Text"), v.BetreffText},
                      {QStringLiteral("Termin"), v.Termin},
                      {QStringLiteral("Kundenname"), v.Kundenname}};
    if (v.AufgabeKz > 0)
        werte.insert(QStringLiteral("Aufgabe_KZ"), v.AufgabeKz);
    modul()._Aufgabe_Oeffnen(-1, werte);
}

bool TAufgaben::Aufgabe_Bearbeiten(int AufgabeNr, const QString& Caption)
{
    if (AufgabeNr <= 0)
        return false;
    return modul()._Aufgabe_Oeffnen(AufgabeNr, {{QStringLiteral("Caption"), Caption}});
}

bool TAufgaben::Aufgabe_Loeschen(int AufgabeNr)
{
    return modul()._Aufgabe_Delete(AufgabeNr);
}

void TAufgaben::Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText)
{
    modul()._Aufgaben_Anzeigen(BetreffKz, BetreffText);
}

std::optional<TAufgabenZahlen> TAufgaben::Aufgaben_Summen(const QString& Benutzer, const QDateTime& BisUnerledigt,
                                                          const QDateTime& BisErinnern)
{
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    const QVariantList summen =
        modul()._Aufgaben_Summen(Benutzer, BisUnerledigt.toString(format), BisErinnern.toString(format));
    if (summen.size() < 4)
        return std::nullopt;
    return TAufgabenZahlen{summen[0].toInt(), summen[1].toInt(), summen[2].toInt(), summen[3].toInt()};
}

void Schnittstellen_Aufgaben_Registrieren(TFormularRegister&)
{
    static TAufgaben aufgaben;
    Schnittstellen().setzen<IAufgaben>(aufgaben);
}
