/*
 * Opens the demand list window TFAnforderung in four ways and registers purchasing's
 * implementations with the interface registry. Every opener presets the form's filters and returns
 * the form, or null when it got none. Bedarfsliste_Zeigen goes through _Formular_Oeffnen, while
 * the other three make a window for a Besitzer and show it themselves.
 */
#include "purchasing/schnittstellen/bedarfsliste.h"

#include <QPushButton>

#include "core/schnittstellen/schnittstellen.h"
#include "purchasing/anforderung/fanforderung.h"
#include "purchasing/schnittstellen/einkaufsbelege.h"
#include "purchasing/schnittstellen/einkaufsfenster.h"
#include "purchasing/schnittstellen/lieferantenlieferscheine.h"

namespace {

const QString kKlasse = QStringLiteral("TFAnforderung");

} // namespace

mv::vcl::Form* TBedarfslisteZeigen::Bedarfsliste_Zeigen(bool Fertigung)
{
    // The cast also yields null when the opened form is of another class, so both cases end in the
    // same early return.
    auto* f = qobject_cast<TFAnforderung*>(_Formular_Oeffnen(kKlasse));
    if (!f)
        return nullptr;
    f->_Set_Anforderungsstatus(1);
    f->_Set_Teileart(Fertigung ? QStringLiteral("A") : QStringLiteral("K,M"));
    if (Fertigung)
        f->btnUebernahmeEinkaufsbeleg->setEnabled(false);
    f->_Set_Bedarfslistenart(Fertigung ? 1 : 0);
    return f;
}

mv::vcl::Form* TBedarfslisteZeigen::Bedarfsliste_Gefiltert(QWidget* Besitzer, const TBedarfslisteFilter& Filter)
{
    auto* f = _Einkaufsfenster_Machen<TFAnforderung>(kKlasse, Besitzer);
    if (!f)
        return nullptr;
    // Zero and negative numbers become empty text: 4711 gives "4711", 0 gives "".
    const auto zahl = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    f->Filter_tAuftragNr(zahl(Filter.AuftragNr));
    f->Filter_tAufpos(zahl(Filter.AufPos));
    f->_Set_Teilenummer(Filter.TeileNr);
    f->_Set_Anforderungsstatus(Filter.Status);
    // Without Kaufteile the part type stays as the form already has it.
    if (Filter.Kaufteile)
        f->_Set_Teileart(QStringLiteral("K,M"));
    // Called only after all the filters are in place, since it starts the run that reads them.
    f->BtStartenClick();
    f->show();
    return f;
}

mv::vcl::Form* TBedarfslisteZeigen::Bedarfsliste_Der_Position(QWidget* Besitzer, int AuftragNr, int AufPos,
                                                              bool AnDiesenAuftrag)
{
    auto* f = _Einkaufsfenster_Machen<TFAnforderung>(kKlasse, Besitzer);
    if (!f)
        return nullptr;
    f->_Auftrag_Setzen(AuftragNr, AufPos, AnDiesenAuftrag);
    f->show();
    return f;
}

mv::vcl::Form* TBedarfslisteZeigen::Bedarfsliste_Fertigungsauftrag(QWidget* Besitzer, int AuftragNr, int AufPos)
{
    auto* f = _Einkaufsfenster_Machen<TFAnforderung>(kKlasse, Besitzer);
    if (!f)
        return nullptr;
    // Order number and list kind must be set before _Auftrag_Setzen, which already runs the
    // filter.
    f->FertAufNr = AuftragNr;
    f->_Set_Bedarfslistenart(1);
    // the production order's filter, "<Keine Auswahl>", run
    f->_Auftrag_Setzen(AuftragNr, AufPos, true);
    f->show();
    return f;
}

void Schnittstellen_Einkauf_Registrieren(TFormularRegister&)
{
    // Function-local statics are built on the first call and live until the program ends, so
    // references to them outlast this function.
    static TBedarfslisteZeigen bedarfsliste;
    Schnittstellen().setzen<IBedarfsliste>(bedarfsliste);
    static TLieferantenlieferscheine lieferscheine;
    Schnittstellen().setzen<ILieferantenlieferscheine>(lieferscheine);
    static TEinkaufsbelege belege;
    Schnittstellen().setzen<IEinkaufsbelege>(belege);
}
