// Export of a stock-level list into a stocktaking count list.
#include "stock/uebersicht/zaehllistenexport.h"

#include <QDate>
#include <QDateTime>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// the description on one line, at most 100 characters
QString bereinigt(const QString& text)
{
    // The pair "\r\n" is replaced before the single characters, otherwise it would leave two
    // blanks: "Welle\r\nmit Nut" becomes "Welle mit Nut". Trimming comes before the cut, so
    // leading blanks do not use up the 100 characters.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t.trimmed().left(100);
}

} // namespace

// Checks that need no database run first and return without touching the transaction. What follows
// runs under one guard: look up the existing list or insert a new head, insert the lines, commit.
// A return or an exception before festschreiben leaves the work uncommitted.
int _Zaehlliste_Exportieren(mv::db::Transaction* t, const TZaehllistenExport& e, const QList<TZaehllistenZeile>& Zeilen,
                            QString& Meldung, const std::function<void(int)>& Fortschritt)
{
    Meldung.clear();
    if (!e.ListeGeladen) {
        Meldung = QStringLiteral("Bitte starten Sie zuerst die Auswertung.");
        return 0;
    }
    // Anything other than "M" is handled as part kind "A", in the head and in the lines.
    const bool material = e.TeileArt == QLatin1String("M");
    int listenNr = 0;
    if (e.NeueListe) {
        if (e.Titel.trimmed().isEmpty()) {
            Meldung = QStringLiteral("Bitte geben Sie einen Titel der Zählliste an.");
            return 0;
        }
    } else {
        const QString nr = e.ListenNr.trimmed();
        if (nr.isEmpty()) {
            Meldung = QStringLiteral("Bitte geben Sie eine Zähllisten-Nummer an.");
            return 0;
        }
        bool ok = false;
        // Surrounding blanks are allowed, so " 12 " gives 12. "12a" fails the conversion, and "0"
        // or "-5" are refused by the range check, which also keeps 0 free as the return value for
        // "nothing written".
        listenNr = nr.toInt(&ok);
        if (!ok || listenNr <= 0) {
            Meldung = QStringLiteral("Bitte geben Sie eine gültige Zähllisten-Nummer an.");
            return 0;
        }
    }
    try {
        // The guard stands inside the try block, so it is already gone when the catch block builds
        // the message.
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        // The lookup runs in the same transaction as the inserts that rely on its answer.
        if (!e.NeueListe
            && wert(t, QStringLiteral("select count(*) from INVENTUR_KOPF k where k.NUMMER = :iNummer"),
                    {{QStringLiteral("iNummer"), listenNr}})
                       .toInt()
                   == 0) {
            Meldung = QStringLiteral("Die Zählliste %1 ist nicht vorhanden.").arg(listenNr);
            return 0;
        }
        if (e.NeueListe) {
            // From here on listenNr means the same for both kinds of list: the head that the lines
            // below refer to.
            listenNr = naechsteNummer(t, QStringLiteral("INVENTUR_KOPF_NEXTNUMMER"));
            // The same text goes into the remark and into the filter description of the head.
            const QString herkunft = QStringLiteral("Erstellt aus Lagerübersicht.");
            // The head is inserted before its lines. The title is trimmed and then cut to 100
            // characters; it cannot be empty here, as the check above has refused that.
            ausfuehren(t,
                       QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, ERSTELLT_AM, ERSTELLT_VON_PERSNR, TITEL, "
                                      "BEMERKUNG, ERLEDIGT, LISTE_FUER_TEILEART, FILTER_BESCHREIBUNG, AUSWERTUNGSLISTE, "
                                      "NUR_KOPFLISTE) values (:NUMMER, :JAHR, :ERSTELLT_AM, :PERSNR, :TITEL, :BEMERKUNG, "
                                      "'N', :TEILEART, :FILTER, 'N', 'N')"),
                       {{QStringLiteral("NUMMER"), listenNr},
                        {QStringLiteral("JAHR"), QDate::currentDate().year()},
                        {QStringLiteral("ERSTELLT_AM"), QDateTime::currentDateTime()},
                        {QStringLiteral("PERSNR"), e.PersNr},
                        {QStringLiteral("TITEL"), e.Titel.trimmed().left(100)},
                        {QStringLiteral("BEMERKUNG"), herkunft},
                        {QStringLiteral("TEILEART"), material ? QStringLiteral("M") : QStringLiteral("A")},
                        {QStringLiteral("FILTER"), herkunft}});
        }
        int geschrieben = 0;
        // With no lines the loop does nothing: a new list is then a head alone, and its number is
        // still returned.
        for (const TZaehllistenZeile& z : Zeilen) {
            // Each line draws its own number and points to the head through KOPF. A batch number
            // of 0 or below is stored as 0, so -1 becomes 0 and 10001 stays. Material, format and
            // the three sizes are passed on for materials and left empty or 0 for other parts.
            // Line breaks are removed from the description of parts; that of a material is just
            // cut to 100 characters.
            QVariantMap w = {{QStringLiteral("NUMMER"), naechsteNummer(t, QStringLiteral("INVENTUR_LISTE_NEXTNUMMER"))},
                             {QStringLiteral("KOPF"), listenNr},
                             {QStringLiteral("LAGERORT_NR"), z.LagerortNr},
                             {QStringLiteral("LAGERORT"), z.Lagerort.left(100)},
                             {QStringLiteral("TEILEART"), material ? QStringLiteral("M") : QStringLiteral("A")},
                             {QStringLiteral("TEILENR"), z.TeileNr},
                             {QStringLiteral("BESTAND"), z.Bestand},
                             {QStringLiteral("MEH"), z.MehNr},
                             {QStringLiteral("BEZ"), material ? z.Bezeichnung.left(100) : bereinigt(z.Bezeichnung)},
                             {QStringLiteral("CHARGE"), z.ChargenNr > 0 ? z.ChargenNr : 0},
                             {QStringLiteral("MATWERKST"), material ? z.MatWerkst : QString()},
                             {QStringLiteral("MSTFORMAT"), material ? z.MstFormat : QString()},
                             {QStringLiteral("FX"), material ? z.FormatX : 0.0},
                             {QStringLiteral("FY"), material ? z.FormatY : 0.0},
                             {QStringLiteral("FZ"), material ? z.FormatZ : 0.0}};
            // The columns without a parameter get the same start values in each line, among them
            // sorting 0, tree index 0 and "not booked" as 'N'. The names in the statement have to
            // match the keys of the map above.
            ausfuehren(t,
                       QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT_GRUPPE, "
                                      "LAGERORT_LEER, LAGERORT, LAGERORT_PFAD, LAGERORT_SELEKTIERT, TEILEART, TEILENR, "
                                      "BESTAND_LAGERORT, SORTIERUNG, LAGERORT_BAUM_INDEX, MEH_NUMMER, TEILE_BEZEICHNUNG, "
                                      "MATWERKST, MSTFORMAT, FORMATX, FORMATY, FORMATZ, CHARGENNUMMER, INV_GEBUCHT_ERLEDIGT, "
                                      "BEWERTUNG_GRAD) values (:NUMMER, :KOPF, :LAGERORT_NR, 'N', 'N', :LAGERORT, '', 'N', "
                                      ":TEILEART, :TEILENR, :BESTAND, 0, 0, :MEH, :BEZ, :MATWERKST, :MSTFORMAT, :FX, :FY, "
                                      ":FZ, :CHARGE, 'N', 100)"),
                       w);
            // Called before the commit, so a reported line can still be undone by a later error.
            // An exception derived from std::exception that the callback throws ends the export
            // like a database error.
            if (Fortschritt)
                Fortschritt(++geschrieben);
        }
        // The number is returned after the commit, so a caller that gets a value above 0 can rely
        // on stored rows.
        ta.festschreiben();
        return listenNr;
    } catch (const std::exception& ex) {
        // listenNr may already hold a new number at this point, yet 0 is returned, because the
        // head with that number was not committed.
        Meldung = QStringLiteral("Fehler beim Export in die Zählliste: ") + fehlerText(ex);
        return 0;
    }
}
