// The shipping-order window's forwarding-agent orders: a new one with a
// picked agent, or more positions for one picked among the customer's
// orders, through the take-over dialog; the forwarding-agent windows are
// reached through the form register.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/messages.h"
#include "shipping/spedition/speditionliste.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fversandauftrag.h"

namespace {

// the take-over dialog in its mode; the forwarding order it filled, -1 when cancelled
int uebernehmen(QWidget* owner, int Versandauftrag, int Modus, int SpeditionNr, int Speditionsauftrag)
{
    // The form register builds the dialog by class name, so this file doesn't need its header. A
    // null result means that the class isn't registered, which is reported here and returned as
    // -1.
    mv::vcl::Form* d = Formularregister().erzeugen(QStringLiteral("TFSpedAuf_Uebernahme_VersandAufPos"), owner);
    if (!d) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFSpedAuf_Uebernahme_VersandAufPos"));
        return -1;
    }
    // Inputs travel as dynamic properties, so they must be set before showModal. Speditionsauftrag
    // goes both ways: it carries -1 in for a new order and is read back afterwards as the result.
    d->setProperty("Versandauftrag", Versandauftrag);
    d->setProperty("Modus", Modus);
    d->setProperty("SpeditionNr", SpeditionNr);
    d->setProperty("Speditionsauftrag", Speditionsauftrag);
    d->showModal();
    // Both results are copied out before the form is freed, as its properties are gone after that.
    const bool abgebrochen = d->property("Abgebrochen").toBool();
    const int nr = d->property("Speditionsauftrag").toInt();
    // The form may already be released or on its way down once the modal run ends; the check keeps
    // it from being freed a second time.
    if (!d->isReleased() && !d->isDestroying())
        d->free();
    // Cancelling gives -2, apart from -1, which stands for a missing dialog or an order number
    // left at -1. Callers can so stay silent on a cancel and report only a real failure.
    return abgebrochen ? -2 : nr;
}

void speditionsauftragOeffnen(int Nummer)
{
    _Formular_Oeffnen(QStringLiteral("TFSpeditionsauftrag"), false, nullptr, TFormularSchluessel(Nummer));
}

} // namespace

void TFVersandauftrag::btn_SpeditionsauftragNeuClick()
{
    if (Versandauftrag <= 0) {
        hinweis(QStringLiteral("Es ist kein Versandauftrag ausgewählt!"));
        return;
    }
    // An existing forwarding order doesn't block a further one; it only changes the question
    // asked.
    const QString text = _DataVersandauftrag()->_Speditionsauftrag_Vorhanden(Versandauftrag)
                             ? QStringLiteral("Es ist für diesen Versandauftrag schon ein Speditionsauftrag vorhanden!\r\n"
                                              "Möchten Sie noch einen Speditionsauftrag erzeugen?")
                             : QStringLiteral("Möchten Sie einen neuen Speditionsauftrag erzeugen?");
    if (!frage(text))
        return;
    auto* liste = mv::vcl::createForm<TFSpeditionListe>(this);
    liste->showModal();
    // The choice is read before free, since the list window owns these fields.
    const bool abgebrochen = liste->Abgebrochen;
    const int spedition = liste->SpeditionNr;
    liste->free();
    if (abgebrochen || spedition < 0)
        return;
    // Modus 1 passes the picked agent and no order number; Modus 2 below does the reverse, with -1
    // as agent and an existing order.
    const int nr = uebernehmen(this, Versandauftrag, 1, spedition, -1);
    if (nr == -2)
        return;
    if (nr == -1) {
        hinweis(QStringLiteral("Es konnte kein Speditionsauftrag erzeugt werden."));
        return;
    }
    speditionsauftragOeffnen(nr);
}

void TFVersandauftrag::btn_SpeditionsauftragAuswaehlenClick()
{
    if (Versandauftrag <= 0) {
        hinweis(QStringLiteral("Es ist kein Versandauftrag ausgewählt!"));
        return;
    }
    if (!_DataVersandauftrag()->_Speditionsauftrag_Vorhanden(Versandauftrag)) {
        hinweis(QStringLiteral("Es ist noch kein Speditionsauftrag für diesen Versandauftrag angelegt."));
        return;
    }
    mv::vcl::Form* u = Formularregister().erzeugen(QStringLiteral("TFSpeditionsauftragUebersicht"), this);
    if (!u) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFSpeditionsauftragUebersicht"));
        return;
    }
    u->setFormStyle(mv::vcl::FormStyle::Normal);
    u->setCaption(QStringLiteral("Speditionsaufträge des Kunden: ") + lbl_KundeName->text());
    // The customer number is filled in before the window runs. If the field isn't found, the
    // window still opens, just without it.
    if (auto* kunde = u->findChild<QLineEdit*>(QStringLiteral("edt_KundenNr")))
        kunde->setText(QString::number(KundenNummer));
    if (auto* b = u->findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen")))
        b->setProperty("Tag", 2);
    const TAuswahl a = _Auswahl_Modal(u);
    bool ok = false;
    // ok stays false when nothing was chosen, so a cancel, a non-numeric number and zero all end
    // at the next check. For example " 42 " gives 42, while "A42" gives ok = false.
    const int gewaehlt = a.Gewaehlt ? a.Nummer.trimmed().toInt(&ok) : 0;
    if (!ok || gewaehlt <= 0)
        return;
    // Any negative result, cancelled or not, ends without a further message here.
    if (uebernehmen(this, Versandauftrag, 2, -1, gewaehlt) >= 0)
        speditionsauftragOeffnen(gewaehlt);
}
