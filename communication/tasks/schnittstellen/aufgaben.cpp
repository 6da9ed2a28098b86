/*
 * Takes calls from other areas into the tasks module and its windows, and reduces each detailed
 * answer to the plain number, flag or optional that the interface returns. Except for showing the
 * list, a call gets the module through modul() and passes its answer to mitteilen(), so a failure
 * is told before the caller receives its fallback value. The registration at the end puts one
 * shared instance behind IAufgaben.
 */
#include "communication/tasks/schnittstellen/aufgaben.h"

#include <QVariantMap>
#include <stdexcept>

#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/aufgabeoeffnen.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

// the program's one tasks module, made on first use
T_dataAufg& modul()
{
    // The cast gives null for a null pointer and for an object of another class alike, so both end
    // in the throw and the returned reference is never null. Nothing here catches the exception;
    // it reaches the calling area.
    auto* m = qobject_cast<T_dataAufg*>(_Bereichsmodul(QStringLiteral("T_dataAufg")));
    if (!m)
        throw std::logic_error("T_dataAufg ist nicht registriert");
    return *m;
}

// the answer told under the module routine's name when it is not done
// (nothing to tell: Abgebrochen); true when done
bool mitteilen(const TErgebnisBasis& r, const QString& routine)
{
    if (r.ok())
        return true;
    // A cancelled call still returns false, only untold. The reporter is tested first because
    // calling an empty std::function throws.
    if (r.art() != TErgebnisBasis::Abgebrochen && TAufgaben::_Meldeweg())
        TAufgaben::_Meldeweg()(routine, r);
    return false;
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
    const TErgebnis<int> r = modul()._Aufgabe_Neu(werte);
    mitteilen(r, QStringLiteral("T_dataAufg._Aufgabe_Neu()"));
    // 0 stands for "no task made", whether refused, failed or cancelled.
    return r.wertOder(0);
}

void TAufgaben::Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe& v, const QString& Caption)
{
    QVariantMap werte{{QStringLiteral("Caption"), Caption},
                      {QStringLiteral("Art"), v.Art},
                      {QStringLiteral("Betreff_KZ"), v.BetreffKz},
                      {QStringLiteral("Betreff_Text"), v.BetreffText},
                      {QStringLiteral("Termin"), v.Termin},
                      {QStringLiteral("Kundenname"), v.Kundenname}};
    // Without a positive number the key is left out altogether, so the editor finds no value
    // rather than a 0.
    if (v.AufgabeKz > 0)
        werte.insert(QStringLiteral("Aufgabe_KZ"), v.AufgabeKz);
    mitteilen(_Aufgabe_Oeffnen(modul(), -1, werte), QStringLiteral("T_dataAufg._Aufgabe_Oeffnen()"));
}

bool TAufgaben::Aufgabe_Bearbeiten(int AufgabeNr, const QString& Caption)
{
    // Stops -1 in particular, which would open the editor on a new task.
    if (AufgabeNr <= 0)
        return false;
    const TErgebnis<bool> r = _Aufgabe_Oeffnen(modul(), AufgabeNr, {{QStringLiteral("Caption"), Caption}});
    mitteilen(r, QStringLiteral("T_dataAufg._Aufgabe_Oeffnen()"));
    // The answer's value decides, not ok(): a call that went through but carries false returns
    // false with nothing told.
    return r.wertOder(false);
}

bool TAufgaben::Aufgabe_Loeschen(int AufgabeNr)
{
    return mitteilen(modul()._Aufgabe_Loeschen(AufgabeNr), QStringLiteral("T_dataAufg._Aufgabe_Delete()"));
}

void TAufgaben::Aufgaben_Anzeigen(int BetreffKz, const QString& BetreffText)
{
    _Aufgaben_Anzeigen(BetreffKz, BetreffText);
}

std::optional<TAufgabenZahlen> TAufgaben::Aufgaben_Summen(const QString& Benutzer, const QDateTime& BisUnerledigt,
                                                          const QDateTime& BisErinnern)
{
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    // The limits travel as text, 5 March 2026 14:07 as "05.03.2026 14:07:00"; an invalid QDateTime
    // becomes an empty string.
    const TErgebnis<TAufgabenSummen> s =
        modul()._Summen(Benutzer, BisUnerledigt.toString(format), BisErinnern.toString(format));
    // No value means the count failed, which a caller can tell apart from four zeros.
    if (!mitteilen(s, QStringLiteral("T_dataAufg._Get_Aufgaben_Summen()")))
        return std::nullopt;
    return TAufgabenZahlen{s->Gesamt, s->Neu, s->Unerledigt, s->Erinnern};
}

void Schnittstellen_Aufgaben_Registrieren(TFormularRegister&)
{
    // Static, so the instance outlives this call and a repeated call sets the same one again.
    static TAufgaben aufgaben;
    Schnittstellen().setzen<IAufgaben>(aufgaben);
}
