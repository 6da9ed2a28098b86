/*
 * Opens the purchase price window for one article and passes each price chosen there to the
 * caller's callback.
 */
#include "articles/schnittstellen/einkaufspreise.h"

#include "articles/einkauf/fpreiseeinkauf.h"
#include "core/launcher/formularstarter.h"

mv::vcl::Form* TEinkaufspreise::Preise_Des_Artikels(QWidget* Besitzer, const QString& ArtikelNr,
                                                    std::function<void(mv::vcl::Form* Fenster, double Preis)> Gewaehlt)
{
    auto* f = qobject_cast<TFPreiseEinkauf*>(_Formular_Oeffnen(QStringLiteral("TFPreiseEinkauf"), false, Besitzer));
    if (!f)
        return nullptr;
    // The owner as context ends the connection when it is destroyed; without one, the window
    // itself is the context.
    if (Gewaehlt)
        QObject::connect(f, &TFPreiseEinkauf::Preis_Gewaehlt, Besitzer ? static_cast<QObject*>(Besitzer) : f,
                         [f, Gewaehlt](double Preis) { Gewaehlt(f, Preis); });
    f->Artikel_Voreinstellen(ArtikelNr);
    return f;
}
