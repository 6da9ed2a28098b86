/*
 * Turns a service's answer into a message box or a problem report and boils it down to a bool for
 * the caller. _Ergebnis_Zeigen holds the mapping; the other functions handle the one kind they
 * treat differently and pass the rest to it.
 */
#include "core/forms/ergebnisanzeige.h"

#include <QApplication>

#include "core/data/dataglobal.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

namespace {

// a message over the hourglass of a running action
void anzeigen(const QString& text, mv::vcl::MsgType art)
{
    // Qt stacks override cursors, so one is taken off only if one is set; otherwise the box would
    // appear under the hourglass.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    mv::vcl::messageDlg(text, art, mv::vcl::mbOK);
}

} // namespace

bool _Ergebnis_Zeigen(const TErgebnisBasis& Ergebnis, const QString& Routine)
{
    switch (Ergebnis.art()) {
    case TErgebnisBasis::Erledigt:
        return true;
    case TErgebnisBasis::Abgebrochen:
        return false;
    case TErgebnisBasis::Abgelehnt:
        anzeigen(Ergebnis.Meldung(), mv::vcl::MsgType::Warning);
        return false;
    case TErgebnisBasis::Rueckfrage:
        anzeigen(Ergebnis.Meldung(), mv::vcl::MsgType::Information);
        return false;
    case TErgebnisBasis::Fehler:
        // The problem report is used only while _dataGlobal exists; without it the message alone
        // appears in a plain error box.
        if (_dataGlobal)
            _Fehlermeldung(Routine, Ergebnis.Meldung(), Ergebnis.Detail(), nullptr);
        else
            anzeigen(Ergebnis.Meldung(), mv::vcl::MsgType::Error);
        return false;
    }
    return false;
}

bool _Hinweis_Zeigen(const TErgebnisBasis& Ergebnis, const QString& Routine)
{
    if (Ergebnis.art() != TErgebnisBasis::Abgelehnt)
        return _Ergebnis_Zeigen(Ergebnis, Routine);
    anzeigen(Ergebnis.Meldung(), mv::vcl::MsgType::Information);
    return false;
}

bool _Rueckfrage_Bestaetigt(const TErgebnisBasis& Ergebnis, const QString& Routine)
{
    // False does not mean failure here: a done answer gives false too, because nothing was
    // confirmed.
    if (Ergebnis.art() != TErgebnisBasis::Rueckfrage) {
        _Ergebnis_Zeigen(Ergebnis, Routine);
        return false;
    }
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return mv::vcl::messageDlg(Ergebnis.Meldung(), mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
           == mv::vcl::mrYes;
}

void _Ergebnisse_Zeigen(const QList<TBenanntesErgebnis>& Ergebnisse)
{
    for (const TBenanntesErgebnis& e : Ergebnisse)
        _Ergebnis_Zeigen(e.Ergebnis, e.Routine);
}
