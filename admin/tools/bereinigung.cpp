/*
 * Counts and deletes old rows by rules held as plain data, and deletes single material remnants. A
 * caller takes a rule from the shared list, hands it to the count and then to the delete, and both
 * bind the date to :DATUM. The functions that run SQL build transaction and statement as locals,
 * set them up through neueTransaktion and pass the work as a lambda to _Transaktion_Ausfuehren,
 * whose result decides whether a number or the failure goes back. No result is kept between calls,
 * so the delete may meet more or fewer rows than the count saw.
 */
#include "admin/tools/bereinigung.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Sets up the caller's transaction and returns its address; ownership stays with the caller.
mv::db::Transaction* neueTransaktion(mv::db::Database* db, mv::db::Transaction& t)
{
    t.setDefaultDatabase(db);
    // With rec_version a read takes the last committed version of a row that another transaction
    // is changing. With nowait a lock conflict fails at once, so a delete that meets a locked row
    // comes back as an error instead of blocking the window.
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    return &t;
}

} // namespace

const QList<TBereinigungsRegel>& _Bereinigungsregeln()
{
    // Built at the first call and then shared, so an index means the same rule for the whole
    // program run. Count and delete of a rule must keep the same condition, or the number in the
    // question is not the number deleted. An empty RESERVIERUNGSMENGE counts as 0: null or 0
    // qualifies, 5 qualifies only with ERLEDIGT = 'J'.
    static const QList<TBereinigungsRegel> regeln = {
        {QStringLiteral("Aufgaben (Aufgaben)"), QStringLiteral("Termin"),
         QStringLiteral("Select count(E.Nummer) as Anzahl from Aufgaben E where E.Termin <= :DATUM"),
         QStringLiteral("Delete from Aufgaben E where E.Termin <= :DATUM"), QString()},
        {QStringLiteral("Betriebskalender (Betriebkalender)"), QStringLiteral("Datum"),
         QStringLiteral("Select count(E.Nummer) as Anzahl from Betriebkalender E where E.Datum <= :DATUM"),
         QStringLiteral("Delete from Betriebkalender E where E.Datum <= :DATUM"),
         QString()},
        // only the time records of finished production order positions
        {QStringLiteral("Zeitsätze (Zeit)"), QStringLiteral("Erfassdat"),
         QStringLiteral("Select count(Z.ZeitNr) as Anzahl from Zeit Z where Z.ErfassDat <= :DATUM and exists (select 1 "
                        "from LAUFPOS P where cast(P.AUFTRAGNR as varchar(20)) = Z.AUFTRNR and P.POS = Z.AUFTRPOS and "
                        "P.ERLKZ = 'J')"),
         QStringLiteral("Delete from Zeit E where E.Erfassdat <= :DATUM and exists (select 1 from LAUFPOS P where "
                        "cast(P.AUFTRAGNR as varchar(20)) = E.AUFTRNR and P.POS = E.AUFTRPOS and P.ERLKZ = 'J')"),
         QStringLiteral("Es werden nur Zeitsätze erledigter Fertigungsaufträge gelöscht. Die Zeiten fehlen danach in "
                        "den Auswertungen (Nachkalkulation, Controlling).\r\n\r\nMöchten Sie fortfahren?")},
        {QStringLiteral("Ereignisprotokoll (EreigProtokoll)"), QStringLiteral("Datum"),
         QStringLiteral("Select count(E.Nummer) as Anzahl from EreigProtokoll E where E.Datum <= :DATUM"),
         QStringLiteral("Delete from EreigProtokoll E where E.Datum <= :DATUM"),
         QString()},
        {QStringLiteral("Fehlerprotokoll (Fehlerprotokoll)"), QStringLiteral("Datum/Zeit"),
         QStringLiteral("Select count(E.Nummer) as Anzahl from Fehlerprotokoll E where E.DatumZeit <= :DATUM"),
         QStringLiteral("Delete from Fehlerprotokoll E where E.DatumZeit <= :DATUM"),
         QString()},
        {QStringLiteral("Umatz-Zwischentabelle (tmpUmsatz)"), QStringLiteral("Druckdatum"),
         QStringLiteral("Select count(E.RechNr) as Anzahl from tmpUmsatz E where E.Druckdatum <= :DATUM"),
         QStringLiteral("Delete from tmpUmsatz E where E.Druckdatum <= :DATUM"), QString()},
        // only reservations on which nothing is left reserved
        {QStringLiteral("Reservierungen (Lagerres)"), QStringLiteral("Termin"),
         QStringLiteral("Select count(Z.Nummer) as Anzahl from LagerRes Z where Z.Termin <= :DATUM and "
                        "(coalesce(Z.RESERVIERUNGSMENGE, 0) <= 0 or Z.ERLEDIGT = 'J')"),
         QStringLiteral("Delete from Lagerres E where E.Termin <= :DATUM and (coalesce(E.RESERVIERUNGSMENGE, 0) <= 0 or "
                        "E.ERLEDIGT = 'J')"),
         QStringLiteral("Es werden nur Reservierungen gelöscht, die vollständig abgebucht oder erledigt sind. Offene "
                        "Reservierungen bleiben erhalten.\r\n\r\nMöchten Sie fortfahren?")},
    };
    return regeln;
}

TErgebnis<int> _Regel_Zaehlen(mv::db::Database* Db, const TBereinigungsRegel& Regel, const QDate& Bis)
{
    if (!Bis.isValid())
        return TErgebnis<>::Abgebrochen();
    // The statement holds the address of t and is declared after it, so it is destroyed first and
    // never outlives its transaction.
    mv::db::Transaction t;
    neueTransaktion(Db, t);
    int anzahl = 0;
    mv::db::Statement s(Db, &t);
    s.setObjectName(QStringLiteral("qryAnzahl"));
    if (auto r = _Transaktion_Ausfuehren(&t, QStringLiteral("Problem beim Ermitteln von Anzahl."), [&] {
            s.setSql(Regel.ZaehlSql);
            s.paramByName(QStringLiteral("DATUM")).setValue(Bis);
            s.execQuery();
            // An unquoted alias is stored in upper case, hence ANZAHL for "as Anzahl".
            anzahl = s.eof() ? 0 : s.fieldByName(QStringLiteral("ANZAHL")).asInteger();
            s.close();
        });
        !r)
        return r;
    // Reached only on success; a failure has already gone back as r.
    return anzahl;
}

TErgebnis<int> _Regel_Loeschen(mv::db::Database* Db, const TBereinigungsRegel& Regel, const QDate& Bis)
{
    if (!Bis.isValid())
        return TErgebnis<>::Abgebrochen();
    mv::db::Transaction t;
    neueTransaktion(Db, t);
    int geloescht = 0;
    mv::db::Statement s(Db, &t);
    s.setObjectName(QStringLiteral("sqlLoeschen"));
    if (auto r = _Transaktion_Ausfuehren(&t, QStringLiteral("Problem beim Löschen der Daten."), [&] {
            s.setSql(Regel.LoeschSql);
            s.paramByName(QStringLiteral("DATUM")).setValue(Bis);
            s.execQuery();
            // The number comes from the delete itself, not from an earlier count.
            geloescht = s.rowsAffected();
        });
        !r)
        return r;
    return geloescht;
}

QString _Materialreste_Sql(int Sortierung)
{
    // "order by 7" means the seventh selected column, l.fbestand, so a column added before it
    // changes the sorting. As only stocks up to 0 are listed, descending order gives 0, -2, -5. A
    // material without a stock row drops out, because null <= 0 is not true. Any Sortierung other
    // than 0 sorts by stock.
    return QStringLiteral("select m.materialnr, m.matbezeich, m.matwerkst, m.formatx, m.formaty, m.formatz, l.fbestand "
                          "from matstamm m left outer join LAGERBESTAND_DATUM('M',m.materialnr,'NOW') l on "
                          "(l.cteilenummer = m.materialnr) where m.rest_von_materialnr > 0 and l.fbestand <= 0 ")
           + (Sortierung == 0 ? QStringLiteral("order by m.materialnr desc") : QStringLiteral("order by 7 desc"));
}

TErgebnis<> _Materialrest_Loeschen(mv::db::Database* Db, const QString& MaterialNr)
{
    mv::db::Transaction t;
    neueTransaktion(Db, t);
    mv::db::Statement s(Db, &t);
    s.setObjectName(QStringLiteral("sqlMaterialrest"));
    // Whether the material is a used-up remnant is not checked here; the caller must pass only
    // numbers from the list of _Materialreste_Sql. The number is also part of the message, so a
    // failure within a series names its material.
    return _Transaktion_Ausfuehren(&t, QStringLiteral("Problem beim Löschen von Material ") + MaterialNr, [&] {
        s.setSql(QStringLiteral("delete from matstamm where materialnr = :MATERIALNR"));
        s.paramByName(QStringLiteral("MATERIALNR")).setValue(MaterialNr);
        s.execQuery();
    });
}
