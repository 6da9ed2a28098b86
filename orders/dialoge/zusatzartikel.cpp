/*
 * Opens the additional-cost list through the form register by class name, hands it customer and
 * day as a two-part text key, and offers the reverse function that reads this key back from the
 * list.
 */
#include "orders/dialoge/zusatzartikel.h"

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"

QString _Zusatzartikel_Waehlen(QWidget* Owner, int Links, const QString& KundenNr, const QDate& Datum)
{
    const QString klasse = QStringLiteral("TFZusatzkosten");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return QString();
    // An invalid day travels as an empty text, which QDate::fromString turns back into an invalid
    // date in _Zusatzartikel_Schluessel.
    mv::vcl::Form* liste = Formularregister().erzeugen(
        klasse, Owner, TFormularSchluessel(KundenNr.trimmed(), Datum.isValid() ? Datum.toString(Qt::ISODate) : QString()));
    if (!liste)
        return QString();
    // Has to be set before the modal call, which returns only after the list has been closed.
    liste->setProperty("Links", Links);
    const TAuswahl a = _Auswahl_Modal(liste);
    return a.Gewaehlt ? a.Nummer.trimmed() : QString();
}

TZusatzartikelSchluessel _Zusatzartikel_Schluessel(const QObject* Liste)
{
    const TFormularSchluessel s = _Formularschluessel(Liste);
    return {s.Schluessel, QDate::fromString(s.Schluessel_2, Qt::ISODate)};
}
