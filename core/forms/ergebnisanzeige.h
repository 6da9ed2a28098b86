#pragma once
// How a window shows a service's answer (core/data/ergebnis.h): the one
// place where an answer becomes a message box or a problem report.
//
//   const TErgebnis<> r = dienst->Stornieren(nr);
//   if (!_Ergebnis_Zeigen(r, QStringLiteral("TFRechnung.btn_StornoClick")))
//       return;
//
// A question of the rule (Rueckfrage) is asked, and the service called
// again with the answer (_Mit_Rueckfrage below):
//
//   TErgebnis<> r = dienst->Loeschen(nr, false);
//   if (_Rueckfrage_Bestaetigt(r, routine))
//       r = dienst->Loeschen(nr, true);
//   _Ergebnis_Zeigen(r, routine);
#include <QList>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

// Nothing for a done or stopped answer; a refusal's message in a warning
// box; an error in the problem report (the routine label, the message and
// the error's text); a question as an information box (the window that
// meant to ask uses _Rueckfrage_Bestaetigt). True when it was done.
bool _Ergebnis_Zeigen(const TErgebnisBasis& Ergebnis, const QString& Routine = QString());

// each answer of the list, as _Ergebnis_Zeigen under its own label
void _Ergebnisse_Zeigen(const QList<TBenanntesErgebnis>& Ergebnisse);

// As _Ergebnis_Zeigen, but a refusal in an information box: for the rules
// whose refusal the user has always been told as a note, not a warning.
bool _Hinweis_Zeigen(const TErgebnisBasis& Ergebnis, const QString& Routine = QString());

// A question of the rule asked with "Ja" and "Nein": true on "Ja". Any
// other answer is shown as _Ergebnis_Zeigen does, and gives false.
bool _Rueckfrage_Bestaetigt(const TErgebnisBasis& Ergebnis, const QString& Routine = QString());

// The service called, and once more with the user's "Ja" when it answers
// with a question (Rueckfrage): `dienst(false)` first, `dienst(true)` after
// the yes. A declined question comes back Abgebrochen; the answer is not
// shown (the caller shows it with _Ergebnis_Zeigen).
//
//   const TErgebnis<int> r = _Mit_Rueckfrage([&](bool ja) {
//       b.NegativBestaetigt = ja;
//       return lager->_Lagerbuchung(nullptr, b);
//   }, routine);
template <class Dienst>
auto _Mit_Rueckfrage(Dienst&& dienst, const QString& Routine = QString()) -> decltype(dienst(false))
{
    auto r = dienst(false);
    if (r.art() != TErgebnisBasis::Rueckfrage)
        return r;
    if (!_Rueckfrage_Bestaetigt(r, Routine))
        return TErgebnis<>::Abgebrochen();
    return dienst(true);
}
