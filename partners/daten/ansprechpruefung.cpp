/*
 * Runs two queries given by the caller on the contacts of one partner and turns their results into
 * a single warning text. ansprechPruefen reads both within one transaction and passes up to two
 * finding lines to ansprechProblemText, which puts the heading before them. A failed read is
 * returned as an error, so an empty text means that both queries ran without a finding.
 */
#include "partners/daten/ansprechpruefung.h"

#include <QStringList>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

namespace stammdaten {

TErgebnis<QString> ansprechPruefen(mv::db::Transaction* t, const QString& Partner, const QString& LeerSql,
                                   const QString& DoppeltSql, const QVariantMap& Werte)
{
    QString warnung;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        datenzugriff::gebunden(t), QStringLiteral("Problem beim Prüfen der Ansprechpartner"),
        [&] {
            auto leer = datenzugriff::abfrage(t, LeerSql, Werte);
            leer->open();
            // The count must be the first column of LeerSql; no row and a count of 0 are both
            // taken as no finding.
            const bool ohneName = !leer->eof() && leer->field(0).asInteger() > 0;
            leer->close();
            auto doppelt = datenzugriff::abfrage(t, DoppeltSql, Werte);
            QStringList namen;
            for (doppelt->open(); !doppelt->eof(); doppelt->next())
                namen << doppelt->fieldByName(QStringLiteral("NAME")).asString();
            doppelt->close();
            warnung = ansprechProblemText(
                Partner, ohneName ? QStringLiteral("Es sind Ansprechpartner ohne Namen erfasst worden.") : QString(),
                namen.isEmpty() ? QString()
                                : QStringLiteral("Es sind Ansprechpartner doppelt erfasst worden: ")
                                      + namen.join(QStringLiteral(", ")));
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!gelesen)
        return gelesen;
    return warnung;
}

// A missing finding keeps its place as an empty line, so the duplicates stand at the same position
// with or without the other line.
QString ansprechProblemText(const QString& partner, const QString& leer, const QString& doppelt)
{
    if (leer.isEmpty() && doppelt.isEmpty())
        return QString();
    const QString crLf = QStringLiteral("\r\n");
    return QStringLiteral("Bei dem ausgewählten ") + partner
           + QStringLiteral(" wurde ein Problem festgestellt,\r\n"
                            "das unbedingt behoben werden sollte!\r\n\r\n")
           + leer + crLf + doppelt + crLf;
}

} // namespace stammdaten
