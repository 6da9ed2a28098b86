/*
 * Carries out what a user can do with a partner's actions: edit or create one in a dialog, delete
 * the marked one, or turn one into a task. The dialog and the task module are looked up by name in
 * the form register, and a notice is shown if either is not there. Questions and results pass
 * through the shared result display, and nothing is kept between calls.
 */
#include "partners/aktionen/aktionen.h"

#include <QStringList>

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace aktionen {

// Without a row the dialog is for a new action: the number is passed as -1 and no field values are
// set. With a row, its current record fills the dialog. A partner number of 0 or less ends the
// call without a message.
void _Aktion_Bearbeiten(QWidget* Owner, Partnerart Art, int PartnerNr, const mv::db::DataSet* Zeile,
                        const QString& Routine)
{
    if (PartnerNr <= 0)
        return;
    if (!Formularregister().vorhanden(QStringLiteral("TFAktion_Bearbeiten"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFAktion_Bearbeiten"));
        return;
    }
    // The choice lists are read before the form is created, so a failed read shows its message and
    // no dialog opens.
    const TErgebnis<TAuswahllisten> listen = _Auswahllisten_Lesen(Art, PartnerNr);
    if (!_Ergebnis_Zeigen(listen, Routine))
        return;
    try {
        mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFAktion_Bearbeiten"), Owner);
        if (!f)
            return;
        // Values travel as properties by name, so this code needs no knowledge of the form's
        // class. They must all be set before showModal, which returns only when the dialog is
        // closed.
        f->setProperty("Aktionsarten", listen->Arten);
        f->setProperty("Ansprechpartner", listen->Ansprech);
        f->setProperty("Zustaendige", listen->Zustaendige);
        f->setProperty("Status", listen->Status);
        f->setProperty("Aktionsnummer", Zeile ? Zeile->fieldByName(QStringLiteral("NUMMER")).asInteger() : -1);
        f->setProperty("Partnerart", int(Art));
        f->setProperty("Partnernummer", PartnerNr);
        if (Zeile)
            for (const char* feld : {"ZUSTAENDIGER", "AKTIONSRICHTUNG", "AKTIONSART", "DATUM", "BETREFF", "TEXT",
                                     "ANSPRECHPARTNER", "STATUS"})
                f->setProperty(feld, Zeile->fieldByName(QLatin1String(feld)).value());
        f->showModal();
        f->free();
    } catch (const std::exception& e) {
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden der Aktionen aufgetreten."), e),
                         Routine);
    }
}

// True means the user agreed and the deletion was tried, not that it succeeded. The dataset is
// closed by then, so the caller has to open it again to show the actions.
bool markierteAktionLoeschen(mv::db::DataSet* Aktionen, const QString& Routine)
{
    if (!Aktionen->active() || Aktionen->isEmpty())
        return false;
    if (!_Rueckfrage_Bestaetigt(TErgebnis<>::Rueckfrage(QStringLiteral("Möchten Sie die markierte Aktion löschen?")),
                                Routine))
        return false;
    // The number has to be read before the dataset is closed, as the record is gone afterwards.
    const int nummer = Aktionen->fieldByName(QStringLiteral("NUMMER")).asInteger();
    Aktionen->close();
    _Ergebnis_Zeigen(_Aktion_Loeschen(nummer), Routine);
    return true;
}

void _Aktion_Aufgabe_Erstellen(const QString& Suchname, const mv::db::DataSet& Zeile)
{
    if (!_Rueckfrage_Bestaetigt(TErgebnis<>::Rueckfrage(
            QStringLiteral("Möchten Sie für die gewählte Aktion eine neue Aufgabe / Termin erstellen?"))))
        return;
    // tasks are the communication area's (T_dataAufg)
    QObject* aufgaben = Formularregister().modul(QStringLiteral("T_dataAufg"));
    // A module already running is used as it is; one is created only if it is registered but not
    // yet there.
    if (!aufgaben && Formularregister().modulVorhanden(QStringLiteral("T_dataAufg")))
        aufgaben = Formularregister().modulErzeugen(QStringLiteral("T_dataAufg"), nullptr);
    if (!aufgaben) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataAufg"));
        return;
    }
    // the task: sender and recipient the user, the partner's search name,
    // the action's subject (kind 7), text (kind 1) and date, kind "Aufgabe"
    TAufgabenVorgabe aufgabe;
    aufgabe.Absender = Aktueller_Anmeldename;
    aufgabe.Empfaenger = Aktueller_Anmeldename;
    aufgabe.Kundenname = Suchname;
    aufgabe.AufgabeText = Zeile.fieldByName(QStringLiteral("TEXT")).asString();
    aufgabe.AufgabeKz = 1;
    aufgabe.Termin = Zeile.fieldByName(QStringLiteral("DATUM")).asDateTime();
    aufgabe.BetreffText = Zeile.fieldByName(QStringLiteral("BETREFF")).asString();
    aufgabe.BetreffKz = 7;
    aufgabe.Art = QStringLiteral("Aufgabe");
    Schnittstelle<IAufgaben>().Aufgabe_Anlegen(aufgabe);
}

} // namespace aktionen
