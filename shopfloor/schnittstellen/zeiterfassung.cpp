/*
 * Opens the time record overview TFZeitErf for an order, an order position, a single record or a
 * delivery note, and passes bookings of finished work steps to the time service. Each opener gets
 * the window from the form register, sets its filter, triggers the window's own button handler and
 * then shows it. They return null when the window could not be made.
 */
#include "shopfloor/schnittstellen/zeiterfassung.h"

#include <QDateTime>
#include <QLineEdit>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/zeiterfassung/fzeiterf.h"

namespace {

// the overview made with the key, searched and shown
TFZeitErf* zeigen(const TFormularSchluessel& Schluessel, int ZeitNr)
{
    auto* f = qobject_cast<TFZeitErf*>(Formularregister().erzeugen(QStringLiteral("TFZeitErf"), nullptr, Schluessel));
    if (!f)
        return nullptr;
    // The number has to be in the field before BtStartClick runs; 0 or less leaves the field as
    // the window set it up.
    if (ZeitNr > 0)
        f->edZeitSatzNr->setText(QString::number(ZeitNr));
    f->BtStartClick();
    f->show();
    return f;
}

} // namespace

mv::vcl::Form* TZeiterfassungsfenster::Zeiten_Des_Auftrags_Zeigen(int AuftragNr)
{
    // An order number of 0 or less becomes an empty key text, and the trailing 0 leaves the record
    // number field alone.
    return zeigen(TFormularSchluessel(AuftragNr > 0 ? QString::number(AuftragNr) : QString()), 0);
}

mv::vcl::Form* TZeiterfassungsfenster::Zeiten_Der_Position_Zeigen(int AuftragNr, int AufPos)
{
    const QString klasse = QStringLiteral("TFZeitErf");
    // Asked first so that an absent window class is reported to the user and not just answered
    // with null.
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return nullptr;
    }
    auto* f = qobject_cast<TFZeitErf*>(Formularregister().erzeugen(klasse, nullptr));
    if (!f)
        return nullptr;
    f->tAuftrNr->setText(QString::number(AuftragNr));
    f->tAuftrPos->setText(QString::number(AufPos));
    f->SetAufrufer(QStringLiteral("A"));
    f->BtStartClick();
    f->show();
    return f;
}

mv::vcl::Form* TZeiterfassungsfenster::Zeitsatz_Zeigen(int ZeitNr)
{
    return zeigen(TFormularSchluessel(), ZeitNr);
}

mv::vcl::Form* TZeiterfassungsfenster::Zeiten_Des_Lieferscheins_Zeigen(QWidget* Owner, int LieferscheinNr, bool Neu)
{
    auto* f = qobject_cast<TFZeitErf*>(Formularregister().erzeugen(QStringLiteral("TFZeitErf"), Owner, TFormularSchluessel()));
    if (!f)
        return nullptr;
    f->_Lieferschein_Filter(LieferscheinNr);
    // The filter is set before either click, so both a new record and the refreshed list start
    // from this delivery note.
    if (Neu)
        f->BtNeuClick();
    else
        f->BtAktualisierenClick();
    f->show();
    return f;
}

TErgebnis<> TZeiterfassungsfenster::Arbeitsgang_Fertig_Buchen(const TArbeitsgangFertig& Arbeitsgang)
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
    // The storage place is no part of the booking record and travels as a separate argument.
    return _Dienst_Der_Anwendung(_data_Zeit).Zeit_Und_Fertigmenge_Verbuchen(b, Arbeitsgang.LagerortNr);
}

TErgebnis<bool> TZeiterfassungsfenster::Arbeitsgang_Bucht_Lager(int TeileID, int KostResNr, int KostenSt)
{
    const TErgebnis<TLagerbuchungsRegel> r =
        _Dienst_Der_Anwendung(_data_Zeit).Lagerbuchungen_Ermitteln(TeileID, KostResNr, KostenSt);
    // A failed query is handed on as a failure, so the caller can tell it from a valid answer of
    // false.
    if (!r)
        return TErgebnis<bool>(r);
    return r->irgendeine();
}

void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister&)
{
    // Static, so the object outlives this call and can serve until the program ends.
    static TZeiterfassungsfenster zeiterfassung;
    Schnittstellen().setzen<IZeiterfassung>(zeiterfassung);
}
