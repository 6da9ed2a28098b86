/*
 * Reads and writes inspection protocols at three levels: masters (PRUEFPROTOKOLL_STAMM), the
 * copies assigned to an article (PRUEFPROTOKOLL_KOPF) and the positions below such a copy
 * (PRUEFPROTOKOLL_DETAILS). A master is created first, then assigned to articles, which copies its
 * print flag and texts into a head row; positions hang on that head, not on the master. Each
 * database operation runs as a lambda through _Transaktion_Ausfuehren on the shared ta_Lokal and
 * hands its error back as the result. Ids come from stored procedures before the insert, so the
 * caller gets them without reading the row back. Changes to masters and new assignments are
 * announced through TAenderungsdienst, and only once the transaction has succeeded.
 */
#include "quality/daten/datapruefprotokoll.h"

#include <QDir>

#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// The flag columns hold "J" or "N". The readers below compare with "J", so any other content
// counts as false.
QString jn(bool an)
{
    return an ? QStringLiteral("J") : QStringLiteral("N");
}

// Runs the named stored procedure and reads the new id from its output parameter ID. It handles no
// error itself, so it belongs inside a lambda of _Transaktion_Ausfuehren, on the same transaction
// as the insert that uses the id.
int neueId(mv::db::Transaction* t, const char* name)
{
    auto p = prozedur(t, QLatin1String(name));
    p->execProc();
    return p->paramByName(QStringLiteral("ID")).asInteger();
}

// The service takes its key as text: here a record number, in Protokolle_Zuordnen an article
// number. Call it after the transaction has ended well, or listeners could be told of a change
// that is then rolled back.
void protokollMelden(const QString& art, int nr, TAenderung::Art a, const QObject* absender)
{
    TAenderungsdienst::Instanz().Melden(art, QString::number(nr), a, absender);
}

} // namespace

T_dataPruefprotokoll::T_dataPruefprotokoll(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataPruefprotokoll"));
    // The transaction is created with this object as its owner and is shared by all methods below.
    ta_Lokal = new mv::db::Transaction(this);
    ta_Lokal->setObjectName(QStringLiteral("ta_Lokal"));
    ta_Lokal->setParams(rcParameter());
}

// Joins the report directory and the fixed project file name, adding a slash only where neither
// kind of separator ends the directory: "C:/Reports" gives "C:/Reports/Prüfprotokolle.rav", while
// "C:\Reports\" is used as it stands. An empty directory gives the bare file name; without the
// isEmpty test it would become "/Prüfprotokolle.rav", a path at the root.
QString T_dataPruefprotokoll::Reportprojekt()
{
    QString ordner = Report_Verzeichnis;
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    return ordner + QStringLiteral("Prüfprotokolle.rav");
}

// Builds the select from a fixed part plus one condition for each filter that is not blank; with
// both filters a row must meet both. The filter texts go in as bound parameters and never become
// part of the SQL.
TErgebnis<QList<TPruefprotokoll>> T_dataPruefprotokoll::Protokolle(const QString& NummerFilter, const QString& BezeichnungFilter)
{
    QList<TPruefprotokoll> liste;
    // The where clause is always there, so each optional filter can simply be appended with "and".
    // It also leaves out rows numbered 0 or below.
    QString sql = QStringLiteral("select SATZNUMMER, PRUEFPROTOKOLLNUMMER, BEZEICHNUNG, PROTOKOLLGRUPPE, REPORT, "
                                 "REPORTPROJEKT, DRUCKEN_FA, VORSPANNTEXT, NACHSPANNTEXT from PRUEFPROTOKOLL_STAMM "
                                 "where SATZNUMMER > 0");
    // The keys of this map must match the placeholders, so a value is added only together with its
    // condition.
    QVariantMap w;
    if (!NummerFilter.trimmed().isEmpty()) {
        // The number is compared as text from its first digit on: "12" finds 12, 120 and 1234, but
        // not 312.
        sql += QStringLiteral(" and cast(PRUEFPROTOKOLLNUMMER as varchar(12)) starting with :Nummer");
        w.insert(QStringLiteral("Nummer"), NummerFilter.trimmed());
    }
    if (!BezeichnungFilter.trimmed().isEmpty()) {
        // Finds the text anywhere in the name, with both sides in upper case: "welle" also finds
        // "Antriebswelle".
        sql += QStringLiteral(" and upper(BEZEICHNUNG) containing :Bezeichnung");
        w.insert(QStringLiteral("Bezeichnung"), BezeichnungFilter.trimmed().toUpper());
    }
    // The order has to be appended last, since a condition after it would be invalid SQL.
    sql += QStringLiteral(" order by PRUEFPROTOKOLLNUMMER");
    // Loading has its own transaction too, which is ended by a commit, so none stays open while
    // the caller works with the list.
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Laden des Prüfprotokolls."),
                    [&] {
                        auto q = abfrage(ta_Lokal, sql, w);
                        q->open();
                        for (; !q->eof(); q->next()) {
                            const auto f = [&](const char* n) -> const mv::db::Field& {
                                return q->fieldByName(QLatin1String(n));
                            };
                            // Columns are fetched by name, so their order in the select is free.
                            // The values fill the struct by position, though: a new or moved
                            // member needs the same change here.
                            liste << TPruefprotokoll{f("SATZNUMMER").asInteger(),
                                                     f("PRUEFPROTOKOLLNUMMER").asInteger(),
                                                     f("BEZEICHNUNG").asString(),
                                                     f("PROTOKOLLGRUPPE").asString(),
                                                     f("REPORT").asString(),
                                                     f("REPORTPROJEKT").asString(),
                                                     f("DRUCKEN_FA").asString() == QLatin1String("J"),
                                                     f("VORSPANNTEXT").asString(),
                                                     f("NACHSPANNTEXT").asString()};
                        }
                        q->close();
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // On an error the rows read so far are dropped and only the error is handed on; the caller
    // never sees a partial list.
    if (!r)
        return r;
    return liste;
}

// Creates a master with two generated numbers and answers the first: SATZNUMMER identifies the row
// for saving and deleting, while PRUEFPROTOKOLLNUMMER is the number that article heads refer to.
// The row starts with the report "Standard", the print flag "N" and no name; Protokoll_Speichern
// fills in the rest.
TErgebnis<int> T_dataPruefprotokoll::Protokoll_Neu()
{
    int satz = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Anlegen des Prüfprotokolls."),
        [&] {
            const int neu = neueId(ta_Lokal, "SP_GEN_PRUEFPROTOKOLL_STAMM_ID");
            const int nummer = neueId(ta_Lokal, "SP_GEN_PRUEFPROTOKOLL_NUMMER_ID");
            ausfuehren(ta_Lokal,
                       QStringLiteral("insert into PRUEFPROTOKOLL_STAMM (SATZNUMMER, PRUEFPROTOKOLLNUMMER, REPORT, "
                                      "REPORTPROJEKT, DRUCKEN_FA) values (:SATZNUMMER, :NUMMER, 'Standard', :PROJEKT, 'N')"),
                       {{QStringLiteral("SATZNUMMER"), neu},
                        {QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("PROJEKT"), Reportprojekt()}});
            // Set only after the insert has gone through, so satz stays -1 if the id procedures or
            // the insert fail.
            satz = neu;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Reached only after the commit, so a listener that reloads at once can find the new row.
    protokollMelden(QStringLiteral("PRUEFPROTOKOLL_STAMM"), satz, TAenderung::Neu, this);
    return satz;
}

// Updates the master by its SATZNUMMER. The protocol number and the group are not written, so
// changes to them in p have no effect here. Article heads keep the texts and flag they were given
// on assignment; only the name, which Kopfzeilen reads from the master, shows the change there.
TErgebnis<> T_dataPruefprotokoll::Protokoll_Speichern(const TPruefprotokoll& p)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Speichern des Prüfprotokolls."),
        [&] {
            // Name and report are cut to 100 and 50 characters, the two long texts go in whole.
            // The project path is taken from Reportprojekt() and not from p, so each save brings
            // the row to the current report directory.
            ausfuehren(ta_Lokal,
                       QStringLiteral("update PRUEFPROTOKOLL_STAMM set BEZEICHNUNG = :BEZEICHNUNG, REPORT = :REPORT, "
                                      "REPORTPROJEKT = :PROJEKT, DRUCKEN_FA = :DRUCKEN_FA, VORSPANNTEXT = :VORSPANN, "
                                      "NACHSPANNTEXT = :NACHSPANN where SATZNUMMER = :SATZNUMMER"),
                       {{QStringLiteral("SATZNUMMER"), p.SatzNummer},
                        {QStringLiteral("BEZEICHNUNG"), p.Bezeichnung.left(100)},
                        {QStringLiteral("REPORT"), p.Report.left(50)},
                        {QStringLiteral("PROJEKT"), Reportprojekt()},
                        {QStringLiteral("DRUCKEN_FA"), jn(p.DruckenFA)},
                        {QStringLiteral("VORSPANN"), p.Vorspanntext},
                        {QStringLiteral("NACHSPANN"), p.Nachspanntext}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        protokollMelden(QStringLiteral("PRUEFPROTOKOLL_STAMM"), p.SatzNummer, TAenderung::Geaendert, this);
    return r;
}

// The statement names the master row alone, not the heads copied from it or their positions; those
// are removed through Kopf_Entfernen.
TErgebnis<> T_dataPruefprotokoll::Protokoll_Loeschen(int SatzNummer)
{
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Das Prüfprotokoll konnte nicht gelöscht werden."),
        [&] {
            ausfuehren(ta_Lokal, QStringLiteral("delete from PRUEFPROTOKOLL_STAMM where SATZNUMMER = :SATZNUMMER"),
                       {{QStringLiteral("SATZNUMMER"), SatzNummer}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        protokollMelden(QStringLiteral("PRUEFPROTOKOLL_STAMM"), SatzNummer, TAenderung::Geloescht, this);
    return r;
}

// Lists the heads of one article. Flag and texts come from the head's own copy, the name from the
// master. The left join keeps a head in the list even when no master has its number; its name then
// has no value. The article number is trimmed because Protokolle_Zuordnen stores it trimmed.
TErgebnis<QList<TPruefplanKopf>> T_dataPruefprotokoll::Kopfzeilen(const QString& ArtikelNr)
{
    QList<TPruefplanKopf> liste;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Laden der Prüfprotokolle des Artikels."),
                    [&] {
                        auto q = abfrage(ta_Lokal,
                                         QStringLiteral("select PS.BEZEICHNUNG, PK.SATZNUMMER, PK.PRUEFPROTOKOLLNUMMER, "
                                                        "PK.ARTIKELNUMMER, PK.DRUCKEN_FA, PK.VORSPANNTEXT, "
                                                        "PK.NACHSPANNTEXT from PRUEFPROTOKOLL_KOPF PK left join "
                                                        "PRUEFPROTOKOLL_STAMM PS on (PS.PRUEFPROTOKOLLNUMMER = "
                                                        "PK.PRUEFPROTOKOLLNUMMER) where PK.ARTIKELNUMMER = :cArtikelNr "
                                                        "order by PK.PRUEFPROTOKOLLNUMMER, PK.SATZNUMMER"),
                                         {{QStringLiteral("cArtikelNr"), ArtikelNr.trimmed()}});
                        q->open();
                        for (; !q->eof(); q->next()) {
                            const auto f = [&](const char* n) -> const mv::db::Field& {
                                return q->fieldByName(QLatin1String(n));
                            };
                            // Filled by position as in Protokolle: the name comes from the master
                            // PS, the other values from the head PK.
                            liste << TPruefplanKopf{f("SATZNUMMER").asInteger(),
                                                    f("PRUEFPROTOKOLLNUMMER").asInteger(),
                                                    f("ARTIKELNUMMER").asString(),
                                                    f("BEZEICHNUNG").asString(),
                                                    f("DRUCKEN_FA").asString() == QLatin1String("J"),
                                                    f("VORSPANNTEXT").asString(),
                                                    f("NACHSPANNTEXT").asString()};
                        }
                        q->close();
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Gives the article a head for each listed master it does not have yet and answers how many were
// added. With masters 5 and 9 existing and 9 already assigned, the list 5, 5, 9 gives 1: the first
// 5 is inserted, the second is found by the check because the transaction sees its own insert, and
// 9 is skipped. All inserts share one transaction, so an error at one master undoes the earlier
// ones too.
TErgebnis<int> T_dataPruefprotokoll::Protokolle_Zuordnen(const QString& ArtikelNr, const QList<int>& StammSatznummern)
{
    int neu = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Zuordnen der Prüfprotokolle."),
        [&] {
            // Counting starts inside the lambda, so that a repeated run would not add to an
            // earlier count.
            neu = 0;
            for (int stamm : StammSatznummern) {
                // a master once per article
                const QVariant schon = wert(ta_Lokal,
                                            QStringLiteral("select first 1 1 from PRUEFPROTOKOLL_KOPF PK join "
                                                           "PRUEFPROTOKOLL_STAMM PS on PS.PRUEFPROTOKOLLNUMMER = "
                                                           "PK.PRUEFPROTOKOLLNUMMER where PS.SATZNUMMER = :iSatznummer "
                                                           "and PK.ARTIKELNUMMER = :cArtikelNr"),
                                            {{QStringLiteral("iSatznummer"), stamm},
                                             {QStringLiteral("cArtikelNr"), ArtikelNr.trimmed()}});
                // The select yields a 1 for an existing assignment; without a row the value is
                // invalid and the master is still to be added.
                if (schon.isValid())
                    continue;
                // Drawn only after the check, so a skipped master uses up no id.
                const int kopf = neueId(ta_Lokal, "SP_GEN_PRUEFPROTOKOLL_KOPF_ID");
                // The values are copied from the master inside the database. If no master has this
                // SATZNUMMER, the select yields no row, nothing is inserted and the count does not
                // grow. A master without a print flag gives its head "N".
                neu += ausfuehren(ta_Lokal,
                                  QStringLiteral("insert into PRUEFPROTOKOLL_KOPF (SATZNUMMER, PRUEFPROTOKOLLNUMMER, "
                                                 "ARTIKELNUMMER, DRUCKEN_FA, VORSPANNTEXT, NACHSPANNTEXT) select :KOPF, "
                                                 "PS.PRUEFPROTOKOLLNUMMER, :cArtikelNr, coalesce(PS.DRUCKEN_FA, 'N'), "
                                                 "PS.VORSPANNTEXT, PS.NACHSPANNTEXT from PRUEFPROTOKOLL_STAMM PS where "
                                                 "PS.SATZNUMMER = :iSatznummer"),
                                  {{QStringLiteral("KOPF"), kopf},
                                   {QStringLiteral("cArtikelNr"), ArtikelNr.trimmed()},
                                   {QStringLiteral("iSatznummer"), stamm}});
            }
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // One message stands for the whole list and carries the article number, not the ids of the
    // heads. If every master was skipped, nothing changed and nothing is sent.
    if (neu > 0)
        TAenderungsdienst::Instanz().Melden(QStringLiteral("PRUEFPROTOKOLL_KOPF"), ArtikelNr.trimmed(),
                                            TAenderung::Neu, this);
    return neu;
}

// Writes only the print flag and the two texts of the article's copy. The master stays as it is,
// and so do other articles with the same protocol. The name in k is not saved, since it belongs to
// the master.
TErgebnis<> T_dataPruefprotokoll::Kopf_Speichern(const TPruefplanKopf& k)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Speichern des Prüfprotokolls."),
                           [&] {
                               ausfuehren(ta_Lokal,
                                          QStringLiteral("update PRUEFPROTOKOLL_KOPF set DRUCKEN_FA = :DRUCKEN_FA, "
                                                         "VORSPANNTEXT = :VORSPANN, NACHSPANNTEXT = :NACHSPANN where "
                                                         "SATZNUMMER = :SATZNUMMER"),
                                          {{QStringLiteral("SATZNUMMER"), k.SatzNummer},
                                           {QStringLiteral("DRUCKEN_FA"), jn(k.DruckenFA)},
                                           {QStringLiteral("VORSPANN"), k.Vorspanntext},
                                           {QStringLiteral("NACHSPANN"), k.Nachspanntext}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Flips the flag from its stored value within one statement, so the caller need not know the
// current state. "J" becomes "N"; anything else becomes "J", an empty (NULL) flag too, because a
// comparison with NULL is not true.
TErgebnis<> T_dataPruefprotokoll::Kopf_Drucken_Umschalten(int KopfSatzNummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Speichern des Prüfprotokolls."),
                           [&] {
                               ausfuehren(ta_Lokal,
                                          QStringLiteral("update PRUEFPROTOKOLL_KOPF set DRUCKEN_FA = iif(DRUCKEN_FA = "
                                                         "'J', 'N', 'J') where SATZNUMMER = :SATZNUMMER"),
                                          {{QStringLiteral("SATZNUMMER"), KopfSatzNummer}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Takes the protocol off the article: first the positions, then the head they refer to. Both
// deletes share one transaction, so an error in the second brings the positions back. The master
// is not touched and can be assigned again.
TErgebnis<> T_dataPruefprotokoll::Kopf_Entfernen(int KopfSatzNummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Das Prüfprotokoll konnte nicht aus dem Artikel entfernt werden."),
        [&] {
            // Both statements use the placeholder KOPF, so one map serves them both.
            const QVariantMap k{{QStringLiteral("KOPF"), KopfSatzNummer}};
            ausfuehren(ta_Lokal,
                       QStringLiteral("delete from PRUEFPROTOKOLL_DETAILS where PRUEFPROTOKOLL_KOPF_SATZNUMMER = :KOPF"), k);
            ausfuehren(ta_Lokal, QStringLiteral("delete from PRUEFPROTOKOLL_KOPF where SATZNUMMER = :KOPF"), k);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Lists the positions of one head by POS; the record number decides between equal positions, so
// the order is the same at each load.
TErgebnis<QList<TPruefplanPosition>> T_dataPruefprotokoll::Positionen(int KopfSatzNummer)
{
    QList<TPruefplanPosition> liste;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Laden der Prüfprotokoll-Positionen."),
                    [&] {
                        auto q = abfrage(ta_Lokal,
                                         QStringLiteral("select PD.SATZNUMMER, PD.PRUEFPROTOKOLL_KOPF_SATZNUMMER, PD.POS, "
                                                        "PD.ANZAHL, PD.BEZEICHNUNG, PD.SOLLMASS, PD.BEMERKUNG from "
                                                        "PRUEFPROTOKOLL_DETAILS PD where "
                                                        "PD.PRUEFPROTOKOLL_KOPF_SATZNUMMER = :iSatznummer order by PD.POS, "
                                                        "PD.SATZNUMMER"),
                                         {{QStringLiteral("iSatznummer"), KopfSatzNummer}});
                        q->open();
                        for (; !q->eof(); q->next()) {
                            const auto f = [&](const char* n) -> const mv::db::Field& {
                                return q->fieldByName(QLatin1String(n));
                            };
                            // Filled by position like the other lists, so the values must keep the
                            // order of the struct's members.
                            liste << TPruefplanPosition{f("SATZNUMMER").asInteger(),
                                                        f("PRUEFPROTOKOLL_KOPF_SATZNUMMER").asInteger(),
                                                        f("POS").asInteger(),
                                                        f("ANZAHL").asInteger(),
                                                        f("BEZEICHNUNG").asString(),
                                                        f("SOLLMASS").asString(),
                                                        f("BEMERKUNG").asString()};
                        }
                        q->close();
                    },
                    TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return liste;
}

// Adds a position at the end of its head and answers its new id. An empty position is not stored
// and gives 0 without an error, so a caller must not take 0 for an id. The record number and
// position in p are ignored: with positions 1, 2 and 4 the new row gets 5, and under a head
// without rows coalesce turns the missing maximum into 0, which gives 1.
TErgebnis<int> T_dataPruefprotokoll::Position_Neu(const TPruefplanPosition& p)
{
    if (p.leer())
        return 0;
    int satz = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Speichern der Prüfprotokoll-Position."),
        [&] {
            // This procedure name ends in _I where the others end in _ID; it has to match the name
            // in the database.
            const int neu = neueId(ta_Lokal, "SP_GEN_PRUEFPROTOKOLL_DETAILS_I");
            // one above the highest position: a deleted one leaves its gap
            ausfuehren(ta_Lokal,
                       QStringLiteral("insert into PRUEFPROTOKOLL_DETAILS (SATZNUMMER, PRUEFPROTOKOLL_KOPF_SATZNUMMER, "
                                      "POS, ANZAHL, BEZEICHNUNG, SOLLMASS, BEMERKUNG) values (:SATZNUMMER, :KOPF, (select "
                                      "coalesce(max(d.POS), 0) + 1 from PRUEFPROTOKOLL_DETAILS d where "
                                      "d.PRUEFPROTOKOLL_KOPF_SATZNUMMER = :KOPF), :ANZAHL, :BEZEICHNUNG, :SOLLMASS, "
                                      ":BEMERKUNG)"),
                       {{QStringLiteral("SATZNUMMER"), neu},
                        {QStringLiteral("KOPF"), p.KopfSatzNummer},
                        {QStringLiteral("ANZAHL"), p.Anzahl},
                        {QStringLiteral("BEZEICHNUNG"), p.Bezeichnung.left(200)},
                        {QStringLiteral("SOLLMASS"), p.Sollmass.left(50)},
                        {QStringLiteral("BEMERKUNG"), p.Bemerkung}});
            // Handed out only after the insert, as in Protokoll_Neu.
            satz = neu;
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return satz;
}

// Changes the contents of a row found by its SATZNUMMER. POS and the head are not written, so the
// row keeps its place in the list. Name and nominal size are cut to 200 and 50 characters as in
// Position_Neu, and the remark goes in whole; a changed limit has to be changed in both methods.
TErgebnis<> T_dataPruefprotokoll::Position_Speichern(const TPruefplanPosition& p)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Fehler beim Speichern der Prüfprotokoll-Position."),
                           [&] {
                               ausfuehren(ta_Lokal,
                                          QStringLiteral("update PRUEFPROTOKOLL_DETAILS set ANZAHL = :ANZAHL, "
                                                         "BEZEICHNUNG = :BEZEICHNUNG, SOLLMASS = :SOLLMASS, BEMERKUNG = "
                                                         ":BEMERKUNG where SATZNUMMER = :SATZNUMMER"),
                                          {{QStringLiteral("SATZNUMMER"), p.SatzNummer},
                                           {QStringLiteral("ANZAHL"), p.Anzahl},
                                           {QStringLiteral("BEZEICHNUNG"), p.Bezeichnung.left(200)},
                                           {QStringLiteral("SOLLMASS"), p.Sollmass.left(50)},
                                           {QStringLiteral("BEMERKUNG"), p.Bemerkung}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Deletes one row and does not renumber the others. From 1, 2, 3, deleting 2 leaves 1 and 3, and
// the next new row gets 4; deleting 3 instead makes 3 the next number again.
TErgebnis<> T_dataPruefprotokoll::Position_Loeschen(int SatzNummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Die Prüfprotokoll-Position konnte nicht gelöscht werden."),
                           [&] {
                               ausfuehren(ta_Lokal,
                                          QStringLiteral("delete from PRUEFPROTOKOLL_DETAILS where SATZNUMMER = :SATZNUMMER"),
                                          {{QStringLiteral("SATZNUMMER"), SatzNummer}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Empties the head but keeps it assigned to the article, unlike Kopf_Entfernen. The next
// Position_Neu then starts again at 1.
TErgebnis<> T_dataPruefprotokoll::Positionen_Loeschen(int KopfSatzNummer)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Lokal), QStringLiteral("Die Prüfprotokoll-Positionen konnten nicht gelöscht werden."),
                           [&] {
                               ausfuehren(ta_Lokal,
                                          QStringLiteral("delete from PRUEFPROTOKOLL_DETAILS where "
                                                         "PRUEFPROTOKOLL_KOPF_SATZNUMMER = :KOPF"),
                                          {{QStringLiteral("KOPF"), KopfSatzNummer}});
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
