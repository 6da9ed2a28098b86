/*
 * Creates purchasing documents in TFBestell windows and opens the order overview TFOffBest with
 * preset filters. The two methods that need a new document window pass their creation step as a
 * lambda to neuerBeleg, which handles the window's lifetime; Beleg_Neu instead works in a window
 * the caller already has.
 */
#include "purchasing/schnittstellen/einkaufsbelege.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

#include "purchasing/bestellung/fbestell.h"
#include "purchasing/bestelluebersicht/foffbest.h"
#include "purchasing/schnittstellen/einkaufsfenster.h"

namespace {

// a new document in a new window over Besitzer, made by Anlegen; the window
// shown when the document was made, freed when not
mv::vcl::Form* neuerBeleg(QWidget* Besitzer, const std::function<bool(TFBestell&)>& Anlegen)
{
    auto* f = _Einkaufsfenster_Machen<TFBestell>(QStringLiteral("TFBestell"), Besitzer);
    if (!f)
        return nullptr;
    if (!Anlegen(*f)) {
        f->free();
        return nullptr;
    }
    f->show();
    return f;
}

} // namespace

bool TEinkaufsbelege::Beleg_Neu(mv::vcl::Form* Fenster, int LiefNr)
{
    // A null window or one of another class gives false; the window itself is neither shown nor
    // freed here.
    auto* f = qobject_cast<TFBestell*>(Fenster);
    return f && f->_Beleg_Neu(LiefNr);
}

mv::vcl::Form* TEinkaufsbelege::Beleg_Mit_Artikel(QWidget* Besitzer, const QString& ArtikelNr, int LiefNr)
{
    // Capturing by reference works because neuerBeleg calls the lambda before it returns.
    return neuerBeleg(Besitzer, [&](TFBestell& f) {
        // The document is created with -1; LiefNr goes only to the article position.
        if (!f._Beleg_Neu(-1))
            return false;
        f._Artikel_Position_Anlegen(ArtikelNr, LiefNr);
        return true;
    });
}

mv::vcl::Form* TEinkaufsbelege::Beleg_Mit_Material(QWidget* Besitzer, int LiefNr, const QString& MaterialNr)
{
    return neuerBeleg(Besitzer, [&](TFBestell& f) { return f._Beleg_Neu_Material(LiefNr, MaterialNr); });
}

mv::vcl::Form* TEinkaufsbelege::Bestelluebersicht_Zeigen(QWidget* Besitzer, const TBestelluebersichtFilter& Filter)
{
    auto* f = _Einkaufsfenster_Machen<TFOffBest>(QStringLiteral("TFOffBest"), Besitzer);
    if (!f)
        return nullptr;
    // An empty part number leaves the form's own value, whereas the two order fields below are
    // always overwritten, with empty text for 0.
    if (!Filter.TeileNr.isEmpty())
        f->_Set_Teilenummer(Filter.TeileNr);
    f->edAuftragNr->setText(Filter.AuftragNr > 0 ? QString::number(Filter.AuftragNr) : QString());
    f->edAufpos->setText(Filter.AufPos > 0 ? QString::number(Filter.AufPos) : QString());
    if (Filter.NurErledigt)
        f->cbStatus->setCurrentIndex(2);
    if (!Filter.ArtAusEinstellung)
        f->cbArt->setCurrentIndex(0);
    f->show();
    f->BtStartenClick();
    return f;
}
