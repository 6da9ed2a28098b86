/*
 * Shows a list form as a picker and reduces the returned rows to one trimmed number, empty when no
 * row comes back.
 */
#include "partners/schnittstellen/partnerauswahl.h"

#include "core/forms/auswahl.h"
#include "partners/adresswahl/fkundlist.h"
#include "platform/vcl/form.h"

namespace {

// the key column of the row the list handed back, empty when none
QString nummer(const QList<TZeile>& gewaehlt, const QString& spalte)
{
    // The isEmpty() test must come first, since first() needs a non-empty list; further rows are
    // ignored.
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first().value(spalte).toString().trimmed();
}

} // namespace

QString TPartnerauswahl::Kunde_Waehlen()
{
    return nummer(_Auswahl_Zeilen_Zeigen(QStringLiteral("TFKundlist"),
                                         [](mv::vcl::Form& f) {
                                             // The callback gets the general form type; a form of
                                             // another class stays unfiltered.
                                             if (auto* liste = qobject_cast<TFKundlist*>(&f))
                                                 liste->_Filter_Kundenliste(0);
                                         }),
                  QStringLiteral("KUNDENNR"));
}

QString TPartnerauswahl::Lieferant_Waehlen()
{
    return nummer(_Auswahl_Zeilen_Zeigen(QStringLiteral("TFLiefLst")), QStringLiteral("LIEFNR"));
}
