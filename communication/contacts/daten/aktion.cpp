/*
 * Stores a contact action as one AKTIONEN row and composes the select that lists such rows. The
 * two functions share no state: saving runs its statement itself in the transaction it is given,
 * while the query function only returns SQL text and fills a map, leaving execution to its caller.
 * In both, the values travel beside the SQL, so each key must match its placeholder without the
 * colon.
 */
#include "communication/contacts/daten/aktion.h"

#include <QStringList>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"

using namespace datenzugriff;

TErgebnis<int> _Aktion_Speichern(mv::db::Transaction* Ta, const TAktion& Aktion)
{
    try {
        // Opened before the number is drawn and the row written, so both belong to the step that
        // festschreiben ends; an exception skips that call.
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        // Only -1 draws a number. Any other value is used as it stands, and one without a row yet
        // inserts it.
        const int nr = Aktion.Nummer == -1 ? naechsteNummer(Ta, QStringLiteral("SP_GEN_AKTIONEN_ID")) : Aktion.Nummer;
        // Every listed column is overwritten, so a changed action must arrive complete. The
        // customer number is bound as text, 0 becoming "0", and an invalid date is stored as null.
        ausfuehren(Ta,
                   QStringLiteral("UPDATE OR INSERT INTO AKTIONEN (NUMMER, KUNDENNUMMER, LIEFERANTENNUMMER, ZUSTAENDIGER, "
                                  "AKTIONSRICHTUNG, AKTIONSART, DATUM, BETREFF, TEXT, ANSPRECHPARTNER, STATUS) VALUES "
                                  "(:NUMMER, :KUNDENNUMMER, :LIEFERANTENNUMMER, :ZUSTAENDIGER, :AKTIONSRICHTUNG, "
                                  ":AKTIONSART, :DATUM, :BETREFF, :TEXT, :ANSPRECHPARTNER, :STATUS) MATCHING (NUMMER)"),
                   {{QStringLiteral("NUMMER"), nr},
                    {QStringLiteral("KUNDENNUMMER"), QString::number(Aktion.KundenNr)},
                    {QStringLiteral("LIEFERANTENNUMMER"), Aktion.LieferantenNr},
                    {QStringLiteral("ZUSTAENDIGER"), Aktion.Zustaendiger},
                    {QStringLiteral("AKTIONSRICHTUNG"), Aktion.Richtung},
                    {QStringLiteral("AKTIONSART"), Aktion.Art},
                    {QStringLiteral("DATUM"), Aktion.Datum.isValid() ? QVariant(Aktion.Datum) : QVariant()},
                    {QStringLiteral("BETREFF"), Aktion.Betreff},
                    {QStringLiteral("TEXT"), Aktion.Text},
                    {QStringLiteral("ANSPRECHPARTNER"), Aktion.Ansprechpartner},
                    {QStringLiteral("STATUS"), Aktion.Status}});
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Speichern der Aktionen aufgetreten."), e);
    }
}

QString _Aktionen_Abfrage(const TAktionenFilter& F, QVariantMap& Werte)
{
    Werte.clear();
    // The two contact joins exclude each other by supplier number, as one contact number may exist
    // in both tables. The fixed Where lets every filter start with "and".
    QStringList sql = {
        QStringLiteral("Select A.NUMMER, A.AKTIONSRICHTUNG, A.DATUM, A.BETREFF, A.TEXT, A.SY_ERFASST_VON, A.KUNDENNUMMER, "
                       "A.LIEFERANTENNUMMER, A.ANSPRECHPARTNER, A.ZUSTAENDIGER, A.STATUS, A.AKTIONSART, "
                       "AA.BEZEICHNUNG as AKTIONSARTBEZ, K.SUCHNAME as KUNDENSUCHNAME, L.SUCHNAME as LIEFERANTENSUCHNAME, "
                       "coalesce(APL.NAME, AP.NAME) as ANSPRECHPARTNERNAME, U.NAME as ZUSTAENDIGERNAME, "
                       "AST.BEZEICHNUNG as AKTIONSSTATUSBEZ"),
        QStringLiteral("From AKTIONEN A Left Outer Join AKTIONSARTEN AA On (AA.NUMMER = A.AKTIONSART)"),
        QStringLiteral("Left Outer Join ANSPRECH AP On (AP.NR = A.ANSPRECHPARTNER and coalesce(A.LIEFERANTENNUMMER, 0) < 1)"),
        QStringLiteral("Left Outer Join ANSPRECH_LIEF APL On (APL.NR = A.ANSPRECHPARTNER and A.LIEFERANTENNUMMER > 0)"),
        QStringLiteral("Left Outer Join USERDATEN U On (U.NUMMER = A.ZUSTAENDIGER)"),
        QStringLiteral("Left Outer Join KUNDEN K On (K.KUNDENNR = A.KUNDENNUMMER)"),
        QStringLiteral("Left Outer Join LIEFERST L On (L.LIEFNR = A.LIEFERANTENNUMMER)"),
        QStringLiteral("Left Outer Join AKTIONSSTATUS AST On (AST.NUMMER = A.STATUS)"),
        QStringLiteral("Where coalesce(A.SY_GELOESCHT, 'N') <> 'J'")};
    // Adds condition and value together, so an unset filter leaves neither a placeholder nor a
    // value behind.
    const auto bedingung = [&](const char* zeile, const char* name, const QVariant& wert) {
        sql << QLatin1String(zeile);
        Werte.insert(QLatin1String(name), wert);
    };
    if (F.Von.isValid())
        bedingung("  and A.DATUM >= :VON", "VON", QDateTime(F.Von, QTime(0, 0)));
    // The bound is the next midnight, exclusive: 31 March gives "before 1 April 00:00", which
    // keeps an action at 23:59.
    if (F.Bis.isValid())
        bedingung("  and A.DATUM < :BIS", "BIS", QDateTime(F.Bis.addDays(1), QTime(0, 0)));
    if (F.KundenNr > 0)
        bedingung("  and A.KUNDENNUMMER = :KUNDENNR", "KUNDENNR", QString::number(F.KundenNr));
    if (F.LieferantenNr > 0)
        bedingung("  and A.LIEFERANTENNUMMER = :LIEFNR", "LIEFNR", F.LieferantenNr);
    // From here on 0 is a real choice and only negative numbers switch a filter off.
    if (F.Zustaendiger >= 0)
        bedingung("  and A.ZUSTAENDIGER = :ZUSTAENDIGER", "ZUSTAENDIGER", F.Zustaendiger);
    if (F.Richtung >= 0)
        bedingung("  and A.AKTIONSRICHTUNG = :RICHTUNG", "RICHTUNG", F.Richtung);
    if (F.Art >= 0)
        bedingung("  and A.AKTIONSART = :ART", "ART", F.Art);
    // Both contact filters test the same column; set to different numbers, they match no row.
    if (F.AnsprechpartnerKunde >= 0)
        bedingung("  and A.ANSPRECHPARTNER = :ANSPK", "ANSPK", F.AnsprechpartnerKunde);
    if (F.AnsprechpartnerLieferant >= 0)
        bedingung("  and A.ANSPRECHPARTNER = :ANSPL", "ANSPL", F.AnsprechpartnerLieferant);
    if (F.Status >= 0)
        bedingung("  and A.STATUS = :STATUS", "STATUS", F.Status);
    sql << QStringLiteral("Order By A.DATUM desc");
    // The line break also separates the fragments, which carry no trailing blanks.
    return sql.join(QLatin1Char('\n'));
}
