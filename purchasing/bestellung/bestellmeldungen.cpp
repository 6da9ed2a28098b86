/*
 * Swaps the purchasing service's message handler for one that shows the result, and puts the saved
 * one back when the object is destroyed.
 */
#include "purchasing/bestellung/bestellmeldungen.h"

#include "core/forms/ergebnisanzeige.h"
#include "purchasing/daten/databestell.h"

TBestellMeldungenZeigen::TBestellMeldungenZeigen() : m_vorher(_dataBestell ? _dataBestell->Mitteilung : nullptr)
{
    if (_dataBestell)
        _dataBestell->Mitteilung = [](const TErgebnisBasis& m) { _Ergebnis_Zeigen(m, QStringLiteral("TFBestell")); };
}

TBestellMeldungenZeigen::~TBestellMeldungenZeigen()
{
    if (_dataBestell)
        _dataBestell->Mitteilung = m_vorher;
}
