// The window's side of a take-over of order positions.
#include "shipping/arbeitsgaenge/uebernahmezeigen.h"

#include "core/forms/ergebnisanzeige.h"
#include "shipping/arbeitsgaenge/offeneagzeigen.h"

// Loops over the runs of the take-over and adds up their positions. If runs take 2 and then 3
// positions, the answer is 5, even when the user declines later.
int _Uebernahme_Im_Fenster(T_Uebernahmeergebnis Antwort, const TUebernahmeWeiter& Weiter, const QString& Routine)
{
    int n = 0;
    QStringList ja;
    for (;;) {
        n += Antwort.Anzahl;
        for (const TErgebnis<>& h : Antwort.Hinweise)
            _Ergebnis_Zeigen(h, Routine);
        const bool frage = Antwort.Frage.art() == TErgebnisBasis::Rueckfrage;
        // A run is final when it asks nothing, when no positions are left or when there is no way
        // to continue.
        if ((!frage && !Antwort.Offene) || Antwort.Rest.isEmpty() || !Weiter)
            return n;
        // the answers count for the position asked about; a question asked
        // again after its "Ja" would never end, so it ends the take-over
        if (Antwort.Anzahl > 0)
            ja.clear();
        // The question's own text serves as its key, while open operations share one fixed key.
        const QString bestaetigt = frage ? Antwort.Frage.Meldung() : Uebernahme_Offene_AG_Bestaetigt;
        if (ja.contains(bestaetigt))
            return n;
        if (frage ? !_Rueckfrage_Bestaetigt(Antwort.Frage, Routine) : !_Offene_Arbeitsgaenge_Zeigen(*Antwort.Offene))
            return n;
        ja << bestaetigt;
        Antwort = Weiter(Antwort.Rest, ja);
    }
}

int _Palettenuebernahme_Im_Fenster(T_dataLieferscheinKunde* Dienst, int LieferscheinNr, int PalettenscheinNr,
                                   const T_Palettenuebernahme& Antwort, const QString& Routine,
                                   const QString& PalettenRoutine)
{
    _Ergebnis_Zeigen(Antwort.Palette, PalettenRoutine);
    return _Uebernahme_Im_Fenster(
        Antwort.Uebernahme,
        [&](const QList<T_Uebernahmeposition>&, const QStringList& ja) {
            // The remaining positions are not used: the whole pallet note is asked for again, and
            // ja carries the answers given so far.
            const T_Palettenuebernahme weiter = Dienst->_Palettenschein_Uebernehmen(LieferscheinNr, PalettenscheinNr, ja);
            _Ergebnis_Zeigen(weiter.Palette, PalettenRoutine);
            return weiter.Uebernahme;
        },
        Routine);
}
