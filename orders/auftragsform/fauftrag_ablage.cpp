// Articles dragged from the article overview (the article number in the
// overview's own format) onto the order's positions: the grid accepts the
// drag while an order with a customer is shown and positions may be added,
// and a drop inserts the article as "+ Artikel" does.
#include <QPushButton>

#include "articles/daten/artikelablage.h"
#include "components/grid/dbgrid.h"
#include "core/forms/artikelablage.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/dbedit.h"

bool TFAuftrag::ablageEreignis(QObject* o, QEvent* e)
{
    return artikelablage::ereignis(
        o, e, brAufpos, Artikel_Ziehen_Format, this,
        [this] { return Auftragsnummer() > 0 && btArtikelListe->isEnabled() && !tKundenum->text().trimmed().isEmpty(); },
        [this](const QStringList& artikel) { _Artikel_Ablegen(artikel.first()); });
}

void TFAuftrag::_Artikel_Ablegen(const QString& ArtikelNr)
{
    const QString artikel = ArtikelNr.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (artikel.isEmpty() || Auftragsnummer() <= 0 || !btArtikelListe->isEnabled()
        || tKundenum->text().trimmed().isEmpty())
        return;
    if (!_Speichern_Ausstehend())
        return;
    artikelEinfuegen(artikel, QString(), true);
    activateWindow();
    brAufpos->setFocus();
}
