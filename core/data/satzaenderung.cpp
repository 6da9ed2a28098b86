/*
 * Explains to a user why a save was refused. nurGeaenderteSchreiben limits a query to its changed
 * columns and hangs konfliktText on it; when a save meets a conflict, that function looks up the
 * last change through letzte and words the message. Missing details only make the message shorter.
 */
#include "core/data/satzaenderung.h"

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"

namespace satzaenderung {

std::optional<TLetzteAenderung> letzte(mv::db::Transaction* t, const QString& Tabelle, const QVariant& Schluessel)
{
    // Without a transaction or key there is no record to look up, so no query is run.
    if (!t || Schluessel.isNull())
        return std::nullopt;
    try {
        // Table names are compared in upper case and keys as trimmed text, so the numeric key 42
        // is searched as "42".
        std::unique_ptr<mv::db::Query> q = datenzugriff::abfrage(
            t, QStringLiteral("select GEAENDERT_VON, GEAENDERT_AM from SATZAENDERUNG where TABELLE = :T and "
                              "SCHLUESSEL = :S"),
            {{QStringLiteral("T"), Tabelle.trimmed().toUpper()}, {QStringLiteral("S"), Schluessel.toString().trimmed()}});
        q->open();
        if (q->isEmpty())
            return std::nullopt;
        return TLetzteAenderung{q->fieldByName(QStringLiteral("GEAENDERT_VON")).asString().trimmed(),
                                q->fieldByName(QStringLiteral("GEAENDERT_AM")).asDateTime()};
    } catch (const std::exception&) {
        // a database without the table: the text goes without who and when
        return std::nullopt;
    }
}

QString konfliktText(mv::db::Transaction* t, mv::db::Query::Conflict Art, const QString& Tabelle,
                     const QVariant& Schluessel)
{
    using Conflict = mv::db::Query::Conflict;
    const QString nichtGespeichert =
        QStringLiteral("Ihre Änderung wurde nicht gespeichert; Ihre Eingaben stehen noch im Fenster.");
    // For a deleted record the last writer is not looked up.
    if (Art == Conflict::Deleted)
        return QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz gelöscht. ") + nichtGespeichert;
    QString wer = QStringLiteral("an einem anderen Arbeitsplatz");
    // Without a name the general wording stays, even if a time is known. With both it reads "am
    // 05.03.2024 um 14:07 Uhr von USER1".
    if (const std::optional<TLetzteAenderung> l = letzte(t, Tabelle, Schluessel); l && !l->Von.isEmpty()) {
        wer = QStringLiteral("von ") + l->Von;
        if (l->Am.isValid())
            wer = QStringLiteral("am ") + l->Am.toString(QStringLiteral("dd.MM.yyyy 'um' hh:mm 'Uhr'")) + QLatin1Char(' ')
                  + wer;
    }
    return QStringLiteral("Der Datensatz wurde ") + wer
           + QStringLiteral(" geändert, nachdem Sie ihn gelesen haben. Damit diese Änderung nicht verloren geht, "
                            "wurde Ihre nicht gespeichert; Ihre Eingaben stehen noch im Fenster.");
}

void nurGeaenderteSchreiben(mv::db::Query* q, const QString& Tabelle, const QString& Schluesselfeld,
                            const QStringList& Spalten, bool SchluesselSchreiben)
{
    q->setChangedColumnsWrite(Tabelle, Schluesselfeld, Spalten, SchluesselSchreiben);
    // The lambda captures nothing, so it can safely outlive this call; transaction and key arrive
    // as arguments at the time of the conflict.
    q->conflictText = [](mv::db::Transaction* t, mv::db::Query::Conflict art, const QString& tabelle, const QString&,
                         const QVariant& schluessel) { return konfliktText(t, art, tabelle, schluessel); };
}

QString neuLadenFrage()
{
    return QStringLiteral("Möchten Sie den Datensatz neu laden? Ihre Eingaben werden dabei verworfen.");
}

} // namespace satzaenderung
