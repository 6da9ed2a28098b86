// "Neuer Beleg" of the order form: a delivery note to the customer, a
// purchase order or a delivery note to a supplier from the order's
// positions, each made in its own window: the delivery notes through the
// owning area's interfaces, the purchase order by class name.
#include <QPushButton>
#include <QVariant>

#include "core/globals.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/lieferantenlieferscheine.h"
#include "core/schnittstellen/lieferscheine.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/auswahl/aufoffpos.h"
#include "orders/aktionen/neuerbeleg.h"
#include "orders/aktionen/positionsaktionen.h"
#include "orders/aktionen/positionsfolge.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/dbedit.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

namespace {
// the picker of the order's open positions, shown modally; nullptr when it
// is not there or was cancelled (then it is freed already)
TFAufOffPos* positionenWaehlen(int AuftragNr, bool MitLieferant)
{
    // the picker presets the order number when it is shown
    auto* picker = qobject_cast<TFAufOffPos*>(
        Formularregister().erzeugen(QStringLiteral("TFAufOffPos"), nullptr, TFormularSchluessel(AuftragNr)));
    if (!picker)
        return nullptr;
    picker->setProperty("MitLieferantenauswahl", MitLieferant);
    if (!_Auswahl_Modal(picker, false).Gewaehlt) {
        picker->free();
        return nullptr;
    }
    return picker;
}
QList<int> gewaehlteSaetze(TFAufOffPos* picker)
{
    const QVariantList zeilen = picker->_Gewaehlte_Positionen();
    QList<int> nummern;
    for (const QVariant& z : std::as_const(zeilen))
        nummern << z.toMap().value(QStringLiteral("NUMMER")).toInt();
    return nummern;
}
} // namespace

void TFAuftrag::neuerBeleg()
{
    if (!rechtPruefen(LMDButton1) || Auftragsnummer() <= 0 || !_Speichern_Ausstehend())
        return;
    if (!_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFAufBeleg_Neu")))
        return;
    const TAuswahl a =
        _Auswahl_Modal(Formularregister().erzeugen(QStringLiteral("TFAufBeleg_Neu"), nullptr, TFormularSchluessel()));
    const QString wahl = a.Gewaehlt ? a.Nummer : QString();
    if (wahl == QLatin1String("0"))
        lieferscheinKundeAnlegen();
    else if (wahl == QLatin1String("1"))
        bestellungAnlegen();
    else if (wahl == QLatin1String("2"))
        lieferscheinLieferantAnlegen();
}

void TFAuftrag::lieferscheinKundeAnlegen()
{
    // the new note starts without a customer: the first position picked
    // from the order fills its head from the order (customer, the
    // customer's order number, delivery address, terms and texts)
    Schnittstelle<ILieferscheine>().Lieferschein_Aus_Auftrag(Auftragsnummer());
}

void TFAuftrag::bestellungAnlegen()
{
    const QString klasse = QStringLiteral("TFBestell");
    if (!_Bereichsfenster_Fuer_Befehl(klasse) || !_Bereichsfenster_Fuer_Befehl(QStringLiteral("TFAufOffPos")))
        return;
    TFAufOffPos* picker = positionenWaehlen(Auftragsnummer(), true);
    if (!picker)
        return;
    const int lieferant = picker->property("GewaehlterLieferant").toInt();
    const QList<int> nummern = gewaehlteSaetze(picker);
    picker->free();
    int bestNr = -1;
    {
        mv::vcl::WaitCursor sanduhr;
        const TErgebnis<int> kopf = auftragaktionen::_Bestellung_Anlegen(lieferant > 0 ? lieferant : -1);
        if (!_Ergebnis_Zeigen(kopf, QStringLiteral("T_dataBestell._Belegkopf_Anlegen()")))
            return;
        bestNr = *kopf;
        _Ergebnis_Zeigen(auftragaktionen::_Bestellpositionen_Anlegen(bestNr, lieferant, nummern),
                         QStringLiteral("_dataGlobal"));
    }
    // the purchase window shows the new document with its positions
    mv::vcl::Form* bestellung = Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(bestNr));
    if (bestellung)
        bestellung->show();
}

void TFAuftrag::lieferscheinLieferantAnlegen()
{
    // the delivery note to a supplier is made in the window of goods
    // receipt, which takes the marked positions in marking order
    const QString klasse = QStringLiteral("TFLieferscheinLieferant");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    TFAufOffPos* picker = positionenWaehlen(Auftragsnummer(), false);
    if (!picker)
        return;
    const QList<int> nummern = gewaehlteSaetze(picker);
    picker->free();
    // one position per marked order position with its open quantity
    const auftragaktionen::TUebergabeListe liste = auftragaktionen::_Uebergabeliste(nummern);
    QList<TAuftragsposFuerLieferant> positionen;
    for (const auftragaktionen::TUebergabePos& p : liste.Positionen) {
        TAuftragsposFuerLieferant pos;
        pos.AuftragNr = p.AuftragNr;
        pos.AufPos = p.AufPos;
        pos.Preisart = p.Preisart;
        pos.ArtikelNr = p.ArtikelNr;
        pos.ArtikelBez = p.ArtikelBez;
        pos.Menge = p.OffeneMenge;
        pos.MehNr = p.MehNr;
        positionen.append(pos);
    }
    Schnittstelle<ILieferantenlieferscheine>().Lieferschein_Aus_Auftragspositionen(positionen, liste.BestellNrZusatz,
                                                                                  liste.ProjektNrZusatz);
}
