/*
 * Opens the sales price window for one customer, in discount group or article price mode, and
 * shows it once loaded.
 */
#include "articles/schnittstellen/verkaufspreise.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>

#include "articles/preise/fpreiseverkauf.h"
#include "core/launcher/formularstarter.h"

mv::vcl::Form* TVerkaufspreise::Preise_Des_Kunden_Zeigen(const QString& KundenNr, bool Rabatte)
{
    auto* f = qobject_cast<TFPreiseVerkauf*>(_Formular_Oeffnen(QStringLiteral("TFPreiseVerkauf"), false, nullptr));
    if (!f)
        return nullptr;
    // findData() gives -1 for an unknown customer; the window then keeps the selection it opened
    // with.
    const int kunde = f->cb_Kunde->findData(KundenNr);
    if (kunde >= 0)
        f->cb_Kunde->setCurrentIndex(kunde);
    // the mode as its button sets it (the button's click switches the view)
    f->rg_Modus->button(int(Rabatte ? TPreismodus::Rabattgruppen : TPreismodus::Artikelpreise))->click();
    if (!Rabatte) {
        const int zusatz = f->cb_Preisart->findText(QStringLiteral("Zusatz"));
        if (zusatz >= 0)
            f->cb_Preisart->setCurrentIndex(zusatz);
    }
    // Loads after customer, mode and price type are set, so that it works with all three.
    f->Aktualisieren();
    f->show();
    return f;
}
