/*
 * Reads, creates, changes and deletes the rows of two tables of the same shape, one for template
 * texts and one for template folders. The kind is mapped by tabelle() to table, column and number
 * routine, and the four public routines build their statements from that. Each works under its own
 * transaction guard, commits with festschreiben() and turns a standard exception into a failed
 * result, so callers check the result instead of catching.
 */
#include "communication/newsletter/daten/vorlagen.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {

struct TTabelle {
    QString tabelle, spalte, prozedur, was;
};

// Table and column names cannot be bound as parameters, so they are put into the SQL text with
// arg(). They come from the constants here, while numbers and contents are bound.
TTabelle tabelle(TVorlagenArt Art)
{
    if (Art == TVorlagenArt::Texte)
        return {QStringLiteral("EMAIL_VORLAGEN"), QStringLiteral("VORLAGETEXT"), QStringLiteral("EMAIL_VORLAGEN_NEXTNUMMER"),
                QStringLiteral("Vorlagetext")};
    // Reached by any kind other than Texte, so a further kind in the enum needs a branch of its
    // own above.
    return {QStringLiteral("EMAIL_VORLAGEORDNER"), QStringLiteral("ORDNERPFAD"),
            QStringLiteral("EMAIL_VORLAGEORDNER_NEXTNUMMER"), QStringLiteral("Vorlageordner")};
}

// Genitive for the messages: "Fehler beim Speichern " and "des Vorlagetextes" make one sentence.
QString artikel(TVorlagenArt Art)
{
    return Art == TVorlagenArt::Texte ? QStringLiteral("des Vorlagetextes") : QStringLiteral("des Vorlageordners");
}

} // namespace

TErgebnis<QList<TVorlage>> _Vorlagen_Lesen(mv::db::Transaction* Ta, TVorlagenArt Art)
{
    const TTabelle t = tabelle(Art);
    QList<TVorlage> l;
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        auto q = abfrage(Ta, QStringLiteral("select NUMMER, %1 from %2 order by NUMMER").arg(t.spalte, t.tabelle));
        for (q->open(); !q->eof(); q->next())
            l << TVorlage{q->field(0).asInteger(), q->field(1).asString()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ausführen der Abfrage (Ermitteln der E-Mail-%1).")
                                       .arg(Art == TVorlagenArt::Texte ? QStringLiteral("Vorlagetexte")
                                                                       : QStringLiteral("Vorlageordner")),
                                   e);
    }
    return l;
}

TErgebnis<int> _Vorlage_Neu(mv::db::Transaction* Ta, TVorlagenArt Art, const QString& Wert)
{
    const TTabelle t = tabelle(Art);
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        // The number is drawn under the same guard as the insert and returned only after the
        // commit, so the caller gets no number of a row that was not stored.
        const int nr = naechsteNummer(Ta, t.prozedur);
        ausfuehren(Ta, QStringLiteral("insert into %1 (NUMMER, %2) values (:NUMMER, :WERT)").arg(t.tabelle, t.spalte),
                   {{QStringLiteral("NUMMER"), nr}, {QStringLiteral("WERT"), Wert}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern ") + artikel(Art) + QLatin1Char('.'), e);
    }
}

// Success means that the statement ran and was committed; whether a row had that number is not
// checked here. The same goes for _Vorlage_Loeschen.
TErgebnis<> _Vorlage_Speichern(mv::db::Transaction* Ta, TVorlagenArt Art, const TVorlage& Vorlage)
{
    const TTabelle t = tabelle(Art);
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        ausfuehren(Ta, QStringLiteral("update %1 set %2 = :WERT where NUMMER = :NUMMER").arg(t.tabelle, t.spalte),
                   {{QStringLiteral("NUMMER"), Vorlage.Nummer}, {QStringLiteral("WERT"), Vorlage.Wert}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern ") + artikel(Art) + QLatin1Char('.'), e);
    }
    return {};
}

TErgebnis<> _Vorlage_Loeschen(mv::db::Transaction* Ta, TVorlagenArt Art, int Nummer)
{
    const TTabelle t = tabelle(Art);
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        ausfuehren(Ta, QStringLiteral("delete from %1 where NUMMER = :NUMMER").arg(t.tabelle),
                   {{QStringLiteral("NUMMER"), Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen ") + artikel(Art) + QLatin1Char('.'), e);
    }
    return {};
}
