/*
 * Builds the answers that need more than the inline factories do: one from an exception's text,
 * one from a failed step and its clean-up.
 */
#include "core/data/ergebnis.h"

#include "platform/db/fehlertext.h"

TErgebnis<> TErgebnis<void>::Fehler(const QString& meldung, const std::exception& e)
{
    return Fehler(meldung, mv::db::fehlerText(e));
}

TErgebnis<> _Mit_Aufraeumen(const TErgebnis<>& Schritt, const TErgebnisBasis& Aufraeumen)
{
    if (Aufraeumen.ok() || Aufraeumen.art() == TErgebnisBasis::Abgebrochen)
        return Schritt;
    QString meldung = Schritt.Meldung();
    // Empty parts are skipped, so the line break stands only between two texts.
    for (const QString& teil : {Aufraeumen.Meldung(), Aufraeumen.Detail()})
        if (!teil.isEmpty())
            meldung += (meldung.isEmpty() ? QString() : QStringLiteral("\r\n")) + teil;
    if (Schritt.art() == TErgebnisBasis::Abgelehnt)
        return TErgebnis<>::Abgelehnt(meldung);
    return TErgebnis<>::Fehler(meldung, Schritt.Detail());
}
