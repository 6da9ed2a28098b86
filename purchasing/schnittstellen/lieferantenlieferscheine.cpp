/*
 * Opens the supplier delivery note windows for callers from other areas, which hand over plain
 * data and get the form back. Both window types are made by _Einkaufsfenster_Machen, and a null
 * from there is passed on before anything touches the window. After that the methods differ in
 * order: two fill the window and then show it, the third shows it first and fills it afterwards. A
 * non-null result means only that the window exists, not that a delivery note was created in it.
 */
#include "purchasing/schnittstellen/lieferantenlieferscheine.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QVariantMap>

#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"
#include "purchasing/lieferantlieferschein/flieflisten.h"
#include "purchasing/schnittstellen/einkaufsfenster.h"

mv::vcl::Form* TLieferantenlieferscheine::Lieferschein_Fuer_Fertigungsteil(QWidget* Besitzer,
                                                                           const TFertigungsteilFuerLieferant& Teil)
{
    auto* f = _Einkaufsfenster_Machen<TFLieferscheinLieferant>(QStringLiteral("TFLieferscheinLieferant"), Besitzer);
    if (!f)
        return nullptr;
    // A header result of zero or less skips the position and its saving, yet the window is still
    // shown and returned, so the caller cannot tell the two outcomes apart by the pointer.
    if (f->_Neuer_Lieferscheinkopf(0, QString(), QString::number(Teil.AuftragNr), QString()) > 0) {
        f->_Neue_LieferscheinPos(QVariantMap{{QStringLiteral("ARTIKELNR"), Teil.ArtikelNr},
                                             {QStringLiteral("ARTIKELBEZ"), Teil.Bezeichnung},
                                             {QStringLiteral("MENGE"), Teil.Menge},
                                             {QStringLiteral("AUFTRAGNR"), Teil.AuftragNr},
                                             {QStringLiteral("AUFPOS"), Teil.AufPos},
                                             {QStringLiteral("MEHNR"), Teil.MehNr},
                                             {QStringLiteral("AUFART"), QStringLiteral("F")}});
        f->_Positionen_Speichern();
    }
    f->show();
    return f;
}

mv::vcl::Form* TLieferantenlieferscheine::Lieferungen_Der_Position_Zeigen(int AuftragNr, int AufPos)
{
    // Without an owner here, unlike the production part's window, which gets the caller's
    // Besitzer.
    auto* f = _Einkaufsfenster_Machen<TFLiefschLieferantUebersicht>(QStringLiteral("TFLiefschLieferantUebersicht"),
                                                                    nullptr);
    if (!f)
        return nullptr;
    f->edAuftragNr->setText(QString::number(AuftragNr));
    f->edAufpos->setText(QString::number(AufPos));
    // "Keine Auswahl"
    if (QAbstractButton* b = f->RGStatus->button(2))
        b->setChecked(true);
    // The search has to start after both number fields and the status button are set, since it is
    // the last step that can take them into account. The button is looked up by its group id 2 and
    // skipped if no such id exists.
    f->BtStartenClick();
    f->show();
    return f;
}

mv::vcl::Form* TLieferantenlieferscheine::Lieferschein_Aus_Auftragspositionen(
    const QList<TAuftragsposFuerLieferant>& Positionen, const QString& BestellNrZusatz,
    const QString& ProjektNrZusatz)
{
    auto* f = _Einkaufsfenster_Machen<TFLieferscheinLieferant>(QStringLiteral("TFLieferscheinLieferant"), nullptr);
    if (!f)
        return nullptr;
    f->show();
    // The window is already visible at this point, so a header that was not created leaves it open
    // without positions instead of closing it.
    if (f->_Neuer_Lieferscheinkopf() <= 0)
        return f;
    // Each order position becomes one delivery note position in the order of the list. The two
    // additions are the same for the whole call and are repeated in each position.
    for (const TAuftragsposFuerLieferant& p : Positionen)
        f->_Neue_LieferscheinPos(QVariantMap{{QStringLiteral("AUFART"), QStringLiteral("K")},
                                             {QStringLiteral("PREISART"), p.Preisart},
                                             {QStringLiteral("ARTIKELNR"), p.ArtikelNr},
                                             {QStringLiteral("ARTIKELBEZ"), p.ArtikelBez},
                                             {QStringLiteral("MENGE"), p.Menge},
                                             {QStringLiteral("AUFTRAGNR"), p.AuftragNr},
                                             {QStringLiteral("AUFPOS"), p.AufPos},
                                             {QStringLiteral("MEHNR"), p.MehNr},
                                             {QStringLiteral("BESTELLNR_ZUSATZ"), BestellNrZusatz},
                                             {QStringLiteral("PROJEKTNR_ZUSATZ"), ProjektNrZusatz}});
    return f;
}
