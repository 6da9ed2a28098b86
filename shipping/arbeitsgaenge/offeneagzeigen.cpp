/*
 * Picks the booking dialog or the warning list by Verbuchen, runs it modally on the position and
 * turns its modal result into yes or no.
 */
#include "shipping/arbeitsgaenge/offeneagzeigen.h"

#include "platform/vcl/form.h"
#include "shipping/arbeitsgaenge/fbuchungag.h"
#include "shipping/arbeitsgaenge/fhinweisag.h"

bool _Offene_Arbeitsgaenge_Zeigen(const T_OffeneArbeitsgaenge& Offene)
{
    if (Offene.Verbuchen) {
        auto* dialog = new TFOffene_Arbeitsgaenge();
        dialog->AuftragNr = Offene.AuftragNr;
        dialog->AuftragPos = Offene.AuftragPos;
        const int ergebnis = dialog->showModal();
        dialog->free();
        return ergebnis != mv::vcl::mrAbort;
    }
    auto* dialog = new TFOffene_Arbeitsgaenge_2();
    dialog->AuftragNr = Offene.AuftragNr;
    dialog->AuftragPos = Offene.AuftragPos;
    dialog->Anzeigemodus = Offene.Anzeigemodus;
    const int ergebnis = dialog->showModal();
    dialog->free();
    // Stricter than the booking branch: a result other than these two stops the position.
    return ergebnis == mv::vcl::mrOk || ergebnis == mv::vcl::mrCancel;
}

