// Articles dragged from the article overview (the article number in the
// overview's own format) onto the quotation's positions: the grid accepts
// the drag while a quotation with a customer is shown and positions may be
// added, and a drop inserts the article as "Stammartikel" does.
#include <QPushButton>

#include "articles/daten/artikelablage.h"
#include "components/grid/dbgrid.h"
#include "core/forms/artikelablage.h"
#include "quotations/angebot/dataangebot.h"
#include "quotations/angebotform/fangebot.h"

bool TFAngebot::ablageEreignis(QObject* o, QEvent* e)
{
    return artikelablage::ereignis(
        o, e, grdAngebotPos, Artikel_Ziehen_Format, this,
        [this] { return AngebotNr() > 0 && btnStammartikel->isEnabled() && !Kopf("KUNDENNR").isEmpty(); },
        [this](const QStringList& artikel) { _Artikel_Ablegen(artikel.first()); });
}

void TFAngebot::_Artikel_Ablegen(const QString& ArtikelNr)
{
    const QString nummer = ArtikelNr.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString kunde = Kopf("KUNDENNR");
    if (nummer.isEmpty() || AngebotNr() <= 0 || !btnStammartikel->isEnabled() || kunde.isEmpty())
        return;
    _Positionen_Speichern();
    QVariantMap artikel{{QStringLiteral("ARTIKELNR"), nummer}};
    if (!artikelPruefen(artikel, kunde))
        return;
    stammartikelEinfuegen(artikel.value(QStringLiteral("ARTIKELNR")).toString(),
                          T_dataAngebot::_Positionsart(artikel.value(QStringLiteral("TYP")).toString()), 0, 0,
                          artikel.value(QStringLiteral("ARTIKELBEZ")).toString());
    activateWindow();
    grdAngebotPos->setFocus();
}
