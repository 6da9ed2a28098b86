/*
 * Supplies the user dialogue around the contacts module's two commands: starting the contacts
 * program and importing one of its addresses as customer or supplier. The import runs in fixed
 * steps: choose the address, settle the new number, then let T_dataKontakte create the record.
 * _Kontakte_Befehle() hands both functions out as pointers, so they can be called without knowing
 * the windows used here.
 */
#include "communication/contacts/fenster/kontaktebefehle.h"

#include <memory>

#include "communication/contacts/fenster/fkontakteimport.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "partners/daten/datakunde.h"
#include "partners/daten/datalieferant.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"

// A number of 0 or less starts the program with an empty argument instead of an address. A refusal
// appears as plain information, other results go through the usual result display.
void _Kontakte_Aufrufen(T_dataKontakte& k, int Nummer)
{
    const TErgebnis<> r = k._Kontakte_Starten(Nummer > 0 ? QString::number(Nummer) : QString());
    if (r.art() == TErgebnisBasis::Abgelehnt)
        mv::vcl::messageDlg(r.Meldung(), mv::vcl::MsgType::Information, mv::vcl::mbOK);
    else
        _Ergebnis_Zeigen(r, QStringLiteral("T_dataKontakte._Call_Kontakte()"));
}

// Returns the number the import reports, or 0 when the user gave up or a step failed.
int _Kontakte_Importieren(T_dataKontakte& k, bool Kunde)
{
    auto* f = qobject_cast<TFKontakteImport*>(Formularregister().erzeugen(QStringLiteral("TFKontakteImport"), nullptr));
    if (!f)
        return 0;
    f->showModal();
    // The number must be read before free() gives up the dialog.
    const int adresse = f->AdressNummer;
    f->free();
    if (adresse <= 0)
        return 0;
    const QString was = Kunde ? QStringLiteral("Kundennummer") : QStringLiteral("Lieferantennummer");
    int nummer = 0;
    if (mv::vcl::messageDlg(QStringLiteral("Soll für die importierte Adresse die ") + was
                                + QStringLiteral(" automatisch vergeben werden?\n\r(Die ") + was
                                + QStringLiteral(" wird auch in Kontakte eingetragen.)"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrNo) {
        TErgebnis<int> r = TErgebnis<>::Abgebrochen();
        if (Kunde) {
            std::unique_ptr<T_dataKunde> eigen;
            // The global module is used when there is one; otherwise eigen owns a temporary one
            // until the end of this branch. This k hides the parameter of the same name.
            T_dataKunde* k = _dataKunde ? _dataKunde : (eigen = std::make_unique<T_dataKunde>()).get();
            r = k->_Kunde_Get_NextFreieNummer();
        } else {
            std::unique_ptr<T_dataLieferant> eigen;
            T_dataLieferant* l = _dataLieferant ? _dataLieferant : (eigen = std::make_unique<T_dataLieferant>()).get();
            r = l->_GET_LiefNextFreieNummer();
        }
        if (!_Ergebnis_Zeigen(r, Kunde ? QStringLiteral("T_dataKontakte._Import_Kunde()")
                                       : QStringLiteral("T_dataKontakte._Import_Lieferant()")))
            return 0;
        nummer = *r;
    } else {
        const QString eingabe = mv::vcl::inputBox(QStringLiteral("Neue ") + was, was, QString()).trimmed();
        if (eingabe.isEmpty()) {
            mv::vcl::messageDlg(QStringLiteral("Sie haben keine neue ") + was
                                    + QStringLiteral(" angegeben.\r\nDer Import wird abgebrochen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return 0;
        }
        bool ok = false;
        nummer = eingabe.toInt(&ok);
        // Input such as "12a" fails the conversion and ends the import; nothing has been created
        // yet.
        if (!ok) {
            mv::vcl::messageDlg(QStringLiteral("Sie haben keine gültige Zahl eingegeben.\r\nDer Import wird abgebrochen."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return 0;
        }
        // A typed customer number must pass the number range check; one drawn automatically does
        // not come through here.
        if (Kunde) {
            std::unique_ptr<T_dataKunde> eigen;
            T_dataKunde* k = _dataKunde ? _dataKunde : (eigen = std::make_unique<T_dataKunde>()).get();
            if (!_Ergebnis_Zeigen(k->_Kunde_Nummer_Im_Nummernkreis(nummer), QStringLiteral("T_dataKontakte._Import_Kunde()")))
                return 0;
        }
    }
    const QString routine =
        Kunde ? QStringLiteral("T_dataKontakte._Import_Kunde()") : QStringLiteral("T_dataKontakte._Import_Lieferant()");
    // Collects problems that did not stop the import. They are shown one by one after success and
    // do not change the number returned.
    QStringList fehler;
    const TErgebnis<int> r =
        Kunde ? k._Adresse_Als_Kunde(adresse, nummer, &fehler) : k._Adresse_Als_Lieferant(adresse, nummer, &fehler);
    if (!_Ergebnis_Zeigen(r, routine))
        return 0;
    for (const QString& f : fehler)
        _Ergebnis_Zeigen(TErgebnis<>::Fehler(f), routine);
    return *r;
}

T_dataKontakte::TBefehle _Kontakte_Befehle()
{
    // The order must match the members of TBefehle: start first, import second.
    return {&_Kontakte_Aufrufen, &_Kontakte_Importieren};
}
