// Checks of the disposition and production actions, opening windows by
// class name, the parts-status colour and the invoice sums of an order.
#include "orders/aktionen/positionsaktionen.h"

#include <QSet>

#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "platform/vcl/form.h"


namespace auftragaktionen {

// Only a position marked "N" with a quantity of 0 or less is stopped or warned about. With
// quantity 0 and "N", TeileID 0 or null is refused, while TeileID 12 gives the warning text as a
// successful result.
TErgebnis<QString> _Dispo_Mengenpruefung(double BMenge, const QString& Disponiert, const QVariant& TeileID)
{
    if (BMenge > 0 || Disponiert != QLatin1String("N"))
        return QString();
    if (TeileID.isNull() || !TeileID.isValid() || TeileID.toInt() == 0)
        return TErgebnis<>::Abgelehnt(Meldung_Menge_Null);
    return Meldung_Andere_Menge;
}

TErgebnis<> _Dispo_Terminpruefung(const QDate& Termin)
{
    if (Termin.isValid())
        return {};
    return TErgebnis<>::Abgelehnt(Meldung_Kein_Termin);
}

mv::vcl::Form* _Fenster_Oeffnen(const QString& Klasse, QWidget* Owner, const QString& Schluessel,
                                const QString& Schluessel2, bool Modal)
{
    // When this check fails no form is made. Together with a failed creation below, that means
    // callers must expect nullptr.
    if (!_Bereichsfenster_Fuer_Befehl(Klasse))
        return nullptr;
    mv::vcl::Form* f =
        TFormularRegister::instance().erzeugen(Klasse, Owner, TFormularSchluessel(Schluessel, Schluessel2));
    if (f) {
        if (Modal)
            f->showModal();
        else
            f->show();
    }
    return f;
}

QColor _Teilestatus_Statusfarbe(double Fertigungsgrad, double Reserviert, double Zugeteilt)
{
    const QColor gruen(128, 255, 128), gelb(255, 255, 128), rot(255, 128, 128);
    QColor farbe;
    if (Fertigungsgrad == 100)
        farbe = gruen;
    else if (Fertigungsgrad <= 0)
        farbe = rot;
    else if (Fertigungsgrad < 100)
        farbe = gelb;
    // A reservation overrides the colour from the production grade, and the later tests override
    // the earlier ones. Grade 100 with 5 reserved is red with 0 allocated, yellow with 2 and green
    // with 5.
    if (Reserviert > 0) {
        farbe = rot;
        if (Zugeteilt > 0)
            farbe = gelb;
        if (Reserviert == Zugeteilt)
            farbe = gruen;
    }
    return farbe;
}

TRechnungssummen _Rechnungssummen(const QList<TRechnungszeile>& Zeilen)
{
    TRechnungssummen s;
    QSet<int> gezahlt;
    for (const TRechnungszeile& z : Zeilen) {
        // Credit notes get no special treatment: GPreis and RMenge are added with the sign they
        // carry.
        if (z.RechGutKz != QLatin1String("P")) {
            s.Wert += z.GPreis;
            if (z.Preisart == QLatin1String("A"))
                s.Menge += z.RMenge;
        }
        // SummeZahlung repeats on every row of an invoice, so only the first row per RechNr
        // counts: two rows showing 100 add 100. This sits outside the proforma test, so payments
        // on "P" rows are included.
        if (!gezahlt.contains(z.RechNr)) {
            gezahlt.insert(z.RechNr);
            s.Zahlungen += z.SummeZahlung;
        }
    }
    return s;
}

} // namespace auftragaktionen
