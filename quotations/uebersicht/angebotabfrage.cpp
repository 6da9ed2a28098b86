/*
 * Builds the SQL text and the matching parameter map for a list of quotation positions. Positionen
 * starts from a fixed Select with its joins and appends one And condition for each filter field
 * that is set, so an untouched Filter yields all article positions. Typed and chosen values go
 * into Abfrage.Werte under the names of their placeholders, while fixed keywords, group numbers
 * and the comparison operator are written into the text itself. The sort clause is prepared apart
 * by Sortierung and handed in, because it has to be the last line of the statement.
 */
#include "quotations/uebersicht/angebotabfrage.h"

#include <QDateTime>

#include "core/forms/sortierliste.h"

namespace angebotuebersicht {

// The list serves twice: it fills the operator box of the window, and Positionen checks the chosen
// operator against it. An operator added here is therefore offered and accepted at once.
const QStringList& Operatoren()
{
    static const QStringList o{QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">="),
                               QStringLiteral(">")};
    return o;
}

const QList<QPair<QString, QString>>& Sortierung_Liste()
{
    // The expressions use the aliases of the statement in Positionen (AP, AM, KS). Renaming an
    // alias or dropping a join there breaks the sort items here.
    static const QList<QPair<QString, QString>> s{{QStringLiteral("Angebotsnummer"), QStringLiteral("AP.ANGEBOTNR")},
                                                  {QStringLiteral("Angebotsposition"), QStringLiteral("AP.POS")},
                                                  {QStringLiteral("Erstellung"), QStringLiteral("AM.ERSTELLUNGSDATUM")},
                                                  {QStringLiteral("Absagegrund"), QStringLiteral("AP.ABSAGENR")},
                                                  {QStringLiteral("Kunde"), QStringLiteral("KS.SUCHNAME")},
                                                  {QStringLiteral("Artikel"), QStringLiteral("AP.ARTIKELNR")},
                                                  {QStringLiteral("Positionssumme"), QStringLiteral("AP.SUMME")}};
    return s;
}

QString Sortierung(const QStringList& Aktive)
{
    return _Sortierung_OrderBy(Sortierung_Liste(), Aktive);
}

// Sortierung is appended as it stands, so it must be a complete "Order By" clause or empty. Inside
// this method the parameter hides the function of the same name.
Abfrage Positionen(const Filter& F, const QString& Sortierung)
{
    Abfrage a;
    // The inner join drops positions without a quotation header; the outer joins keep positions
    // whose unit, reason, article or customer is missing. STAMMARTIKEL is 'J' only when the join
    // to ARTIKEL found a row, otherwise A.ARTIKELNR is null and Coalesce turns it into 'N'.
    QStringList sql{QStringLiteral("Select"),
                    QStringLiteral("Case Coalesce(A.ARTIKELNR, '') when '' then 'N' else 'J' end as STAMMARTIKEL,"),
                    QStringLiteral("AP.NUMMER, AP.ANGEBOTNR, AP.POS, AP.ARTIKELNR, AP.ARTIKELBEZ,"),
                    QStringLiteral("AP.BMENGE, AP.EINZELPREIS, AP.SUMME, AP.AUFTRAGERHALTEN,"),
                    QStringLiteral("AM.NAME, AM.USERNAME, AM.KUNDENNR, AM.ERSTELLUNGSDATUM,"),
                    QStringLiteral("ME.MENG_EINH, AG.BEZEICHNUNG as ABSAGEGRUND"),
                    QStringLiteral("From ANGEBOTPOS AP"),
                    QStringLiteral("Join ANGEBOTSTAMM AM On (AM.ANGEBOTNR = AP.ANGEBOTNR)"),
                    QStringLiteral("Left Outer Join MENGEINH ME On (ME.NUMMER = AP.MEHNR)"),
                    QStringLiteral("Left Outer Join ABSAGEGRUND AG On (AG.NUMMER = AP.ABSAGENR)"),
                    QStringLiteral("Left Outer Join VKARTIKEL VA On (VA.ARTIKELNR = AP.ARTIKELNR)"),
                    QStringLiteral("Left Outer Join ARTIKEL A On (A.ARTIKELNR = AP.ARTIKELNR)"),
                    QStringLiteral("Left Outer Join KUNDEN KS On (KS.KUNDENNR = AM.KUNDENNR)"),
                    QStringLiteral("Where AP.NUMMER > 0"),
                    QStringLiteral("And AP.PREISART = 'A'")};
    const auto binden = [&](const QString& bedingung, const QString& name, const QVariant& wert) {
        // Condition and value are added together so that no placeholder is left without its value.
        // The name is the placeholder without the colon and must be unique, since a second insert
        // under the same name would replace the first value.
        sql << bedingung;
        a.Werte.insert(name, wert);
    };
    // a typed number that is none finds nothing
    const auto zahl = [&](const QString& bedingung, const QString& name, const QString& text) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        if (ok)
            binden(bedingung, name, n);
        else
            sql << QStringLiteral("  And 1 = 0");
    };
    if (!F.KundenNr.trimmed().isEmpty())
        binden(QStringLiteral("  And AM.KUNDENNR = :KUNDENNR"), QStringLiteral("KUNDENNR"), F.KundenNr.trimmed());
    // Any value other than 1 or 2 adds no condition, which also covers the -1 of a combo box
    // without a selection.
    if (F.Angebotsart == 1)
        sql << QStringLiteral("  And AM.TYP = 'A'");
    else if (F.Angebotsart == 2)
        sql << QStringLiteral("  And AM.TYP = 'S'");
    if (!F.AngebotNr.trimmed().isEmpty())
        zahl(QStringLiteral("  And AM.ANGEBOTNR = :ANGEBOTNR"), QStringLiteral("ANGEBOTNR"), F.AngebotNr);
    if (F.Von.isValid())
        binden(QStringLiteral("  And AM.ERSTELLUNGSDATUM >= :DATUM_VON"), QStringLiteral("DATUM_VON"),
               QDateTime(F.Von, QTime(0, 0)));
    // The upper limit is the last second of the day, so a quotation created at 15:30 on the end
    // date is still found.
    if (F.Bis.isValid())
        binden(QStringLiteral("  And AM.ERSTELLUNGSDATUM <= :DATUM_BIS"), QStringLiteral("DATUM_BIS"),
               QDateTime(F.Bis, QTime(23, 59, 59)));
    if (!F.Anwender.trimmed().isEmpty())
        binden(QStringLiteral("  And AM.USERNAME = :USERNAME"), QStringLiteral("USERNAME"), F.Anwender.trimmed());
    if (F.VertreterNr > 0)
        binden(QStringLiteral("  And AM.VERTRETERNR = :VERTRETERNR"), QStringLiteral("VERTRETERNR"), F.VertreterNr);
    if (!F.Warengruppen.isEmpty()) {
        // the group numbers are integers of the article-group tree
        QStringList nr;
        // The numbers are joined into the In list, for example 7, 8 and 12 become "7,8,12". arg()
        // replaces both %1 marks with the same list, so a position matches through its stock
        // article or its sales article.
        for (int g : F.Warengruppen)
            nr << QString::number(g);
        const QString liste = nr.join(QLatin1Char(','));
        sql << QStringLiteral("  And (A.GRUPPENNR in (%1) or VA.ARTIKELGRUPPENR in (%1))").arg(liste);
    }
    if (F.Kundenart == 1)
        sql << QStringLiteral("  And KS.ART = 'Interessent'");
    else if (F.Kundenart == 2)
        sql << QStringLiteral("  And KS.ART = 'Kunde'");
    if (!F.ArtikelNr.trimmed().isEmpty())
        binden(QStringLiteral("  And AP.ARTIKELNR like :ARTIKELNR"), QStringLiteral("ARTIKELNR"), F.ArtikelNr.trimmed());
    if (F.AuftragErhalten == 1)
        sql << QStringLiteral("  And AP.AUFTRAGERHALTEN = 'J'");
    else if (F.AuftragErhalten == 2)
        sql << QStringLiteral("  And AP.AUFTRAGERHALTEN = 'N'");
    // The comparison with 0 also leaves out positions whose ABSAGENR is null, because null <> 0 is
    // not true in SQL.
    if (F.NurAbsagen)
        sql << QStringLiteral("  And AP.ABSAGENR <> 0 ");
    if (F.AbsageNr > 0)
        binden(QStringLiteral("  And AP.ABSAGENR = :ABSAGENR"), QStringLiteral("ABSAGENR"), F.AbsageNr);
    if (F.OhneAbsagegrund)
        sql << QStringLiteral("  And ((AP.ABSAGENR = 0) Or (AP.ABSAGENR is null)) ");
    // 0 is a real choice here, so "no filter" has to be -1. The condition also removes positions
    // without a VKARTIKEL row, whose KALKART is null.
    if (F.Kalkulation == 0 || F.Kalkulation == 1)
        binden(QStringLiteral("  And VA.KALKART = :KALKART"), QStringLiteral("KALKART"), F.Kalkulation);
    if (!F.Gesamtpreis.trimmed().isEmpty()) {
        // the operator only from the list, the value a bound number
        const QString op = Operatoren().contains(F.Operator) ? F.Operator : QStringLiteral(">=");
        bool ok = false;
        const double wert = QString(F.Gesamtpreis).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            binden(QStringLiteral("  And (AP.SUMME %1 :SUMME)").arg(op), QStringLiteral("SUMME"), wert);
        else
            sql << QStringLiteral("  And 1 = 0");
    }
    if (!F.AnfrageNr.trimmed().isEmpty())
        binden(QStringLiteral("  And (Upper(AM.ANFRAGENR) CONTAINING Upper(:ANFRAGENR))"), QStringLiteral("ANFRAGENR"),
               F.AnfrageNr.trimmed());
    if (!F.ProjektNr.trimmed().isEmpty())
        binden(QStringLiteral("  And (Upper(AM.PROJEKTNR) CONTAINING Upper(:PROJEKTNR))"), QStringLiteral("PROJEKTNR"),
               F.ProjektNr.trimmed());
    if (!Sortierung.isEmpty())
        sql << Sortierung;
    a.Sql = sql.join(QLatin1Char('\n'));
    return a;
}

} // namespace angebotuebersicht
