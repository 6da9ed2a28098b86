/*
 * Opens the invoicing windows that belong to a delivery note and hands back what the user picked
 * or the window itself. Each method creates its form by name through the register and casts it to
 * the expected type; the ones that create a form directly give nullptr or an empty text when that
 * fails. The registration function at the end puts one shared object behind IRechnungsanlage.
 */
#include "invoicing/schnittstellen/rechnungsanlage.h"

#include "core/forms/auswahl.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/auswahl/positionsauswahl.h"
#include "invoicing/dialoge/rechnungsdialoge.h"
#include "invoicing/rechnung/frechnung.h"
#include "platform/vcl/form.h"

// nullopt means that no row was chosen. Rows without a positive NUMMER are skipped, so a choice
// can also end in an empty list, which is a different answer.
std::optional<QList<int>> TRechnungsanlage::Positionen_Einer_Rechnungsadresse(int LieferscheinNr)
{
    const QList<TZeile> zeilen =
        _Auswahl_Zeilen_Zeigen(QStringLiteral("TFLiefsch_RechAdressen"), [LieferscheinNr](mv::vcl::Form& f) {
            if (auto* auswahl = qobject_cast<TFLiefsch_RechAdressen*>(&f))
                auswahl->_Set_LieferscheinNr(LieferscheinNr);
        });
    if (zeilen.isEmpty())
        return std::nullopt;
    QList<int> positionen;
    for (const TZeile& z : zeilen)
        if (const int nummer = z.value(QStringLiteral("NUMMER")).toInt(); nummer > 0)
            positionen << nummer;
    return positionen;
}

mv::vcl::Form* TRechnungsanlage::Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString& Art,
                                                           const QList<int>& Positionen)
{
    // a window without a key shows no invoice; it makes the new one itself
    auto* f = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr, TFormularSchluessel()));
    if (!f)
        return nullptr;
    // The invoice is made before the window is shown.
    f->_Rechnung_Aus_Lieferschein(LieferscheinNr, Art, Positionen);
    f->show();
    return f;
}

QString TRechnungsanlage::Rechnungsart_Fuer_Lieferschein_Waehlen(QWidget* Owner)
{
    auto* typ = qobject_cast<TFRechTyp*>(Formularregister().erzeugen(QStringLiteral("TFRechTyp"), Owner, TFormularSchluessel()));
    if (!typ)
        return QString();
    // a delivery note makes neither a credit note nor an invoice from a proforma
    typ->panGutschrift->setVisible(false);
    typ->panNormalAusProforma->setVisible(false);
    // The two panels have to be hidden before this call, because the dialog runs inside it.
    return _Auswahl_Modal(typ).Nummer.trimmed();
}

mv::vcl::Form* TRechnungsanlage::Rechnungen_Des_Lieferscheins_Zeigen(int LieferscheinNr)
{
    auto* f = qobject_cast<TFLiefRechnungen*>(
        Formularregister().erzeugen(QStringLiteral("TFLiefRechnungen"), nullptr, TFormularSchluessel()));
    if (!f)
        return nullptr;
    f->_Lieferschein_Zeigen(LieferscheinNr);
    f->show();
    return f;
}

void Schnittstellen_Rechnung_Registrieren(TFormularRegister&)
{
    // Static, so the object is still there for calls long after this function has returned.
    static TRechnungsanlage anlage;
    Schnittstellen().setzen<IRechnungsanlage>(anlage);
}
