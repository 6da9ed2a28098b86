/*
 * Stores the base date of an order position in DISPO_AUFTRAG and reads the load of a work centre,
 * as a rule through the one transaction object ta_Exec. Apart from drawing a number, the methods
 * hand a lambda and an error text to _Transaktion_Ausfuehren; the lambda fills a local variable,
 * which is returned only after the result has been checked. Basistermin_Schreiben works on the
 * caller's transaction instead, and Basistermin_Speichern is the wrapper that runs it on ta_Exec.
 * The rows collected by _Get_Terminierung_Detail carry the Rest values that Belegungstext later
 * adds up.
 */
#include "planning/daten/dataterminierung.h"

#include <QLocale>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "platform/db/query.h"

using namespace datenzugriff;

// Adds up Rest over the rows and sets it against factor * hours * 60. With 720 minutes left, 8
// hours and factor 1 the day offers 480 minutes, so the text reads "720 von 480 Minuten = 150 %".
QString TTagesbelegung::Belegungstext() const
{
    double rest = 0;
    for (const TTagesbelegungZeile& z : Zeilen)
        rest += z.Rest;
    // A day without rows leaves both values at 0. Replacing them here also keeps minuten from
    // becoming 0, which the division below could not take.
    const double stunden = Kapazitaet == 0 ? 8 : Kapazitaet;
    const double faktor = KapaFaktor == 0 ? 1 : KapaFaktor;
    const double minuten = faktor * stunden * 60;
    const double prozent = _Runden(0, rest / minuten * 100);
    const QLocale de(QLocale::German);
    // The minutes pass through the German locale and get its thousands separator, the per cent
    // does not: 4800 of 480 minutes gives "4.800 von 480 Minuten = 1000 %".
    return de.toString(rest, 'f', 0) + QStringLiteral(" von ") + de.toString(minuten, 'f', 0)
           + QStringLiteral(" Minuten = ") + QString::number(prozent, 'f', 0) + QStringLiteral(" %");
}

T_dataTerminierung::T_dataTerminierung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataTerminierung"));
    // This one transaction object serves each non-static method of the class, so their work shares
    // it and runs one after the other.
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataTerminierung::~T_dataTerminierung() = default;


TErgebnis<int> T_dataTerminierung::_DispoAuftrag_Get_NextID()
{
    try {
        // A failure comes out of naechsteNummer as an exception and is turned into an error result
        // here, so callers test the result and need no catch of their own.
        return naechsteNummer(gebunden(ta_Exec), QStringLiteral("SP_GEN_DISPO_AUFTRAG_ID"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der nächsten Satznummer für Tabelle DISPO_AUFTRAG."), e);
    }
}

// Draws the number first and inserts in a second step, so a failed insert leaves the drawn number
// without a row. It does not look for an existing live row of the position, as
// Basistermin_Schreiben does.
TErgebnis<int> T_dataTerminierung::_Insert_DispoAuftrag(int AuftragNr, int AufPos, const QDateTime& Basistermin)
{
    const TErgebnis<int> nummer = _DispoAuftrag_Get_NextID();
    if (!nummer)
        return nummer;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Eintragen eines Datensatzes in Tabelle DISPO_AUFTRAG."), [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into DISPO_AUFTRAG (NUMMER, AUFTRAGNR, AUFTRAGPOS, BASISTERMIN, GELOESCHT) "
                                      "values (:NUMMER, :AUFTRAGNR, :AUFTRAGPOS, :BASISTERMIN, 'N')"),
                       {{QStringLiteral("NUMMER"), *nummer},
                        {QStringLiteral("AUFTRAGNR"), AuftragNr},
                        {QStringLiteral("AUFTRAGPOS"), AufPos},
                        {QStringLiteral("BASISTERMIN"), Basistermin}});
        });
    if (!r)
        return r;
    return *nummer;
}

TErgebnis<bool> T_dataTerminierung::_DispoAuftrag_Set_Basistermin(int Nummer, const QDateTime& Basistermin)
{
    // -1 stands for "no row yet"; the answer is then false without touching the database, which is
    // not an error result.
    if (Nummer == -1)
        return false;
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Setzen des Basistermins in Tabelle DISPO_AUFTRAG."), [&] {
            // The count of changed rows tells whether the number existed. The condition does not
            // look at GELOESCHT, so a row marked deleted is updated as well.
            gefunden = ausfuehren(ta_Exec,
                                  QStringLiteral("update DISPO_AUFTRAG d set d.BASISTERMIN = :dBasistermin "
                                                 "where (d.NUMMER = :iNummer)"),
                                  {{QStringLiteral("dBasistermin"), Basistermin}, {QStringLiteral("iNummer"), Nummer}})
                       > 0;
        });
    if (!r)
        return r;
    return gefunden;
}

TErgebnis<> T_dataTerminierung::_DispoAuftrag_Set_Geloescht(int AuftragNr, int AufPos)
{
    // The rows stay in the table with 'J'. Basistermin_Schreiben only looks for rows with 'N', so
    // the next save for this position creates a new row. A position without rows is no error here.
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschenkennzeichen setzen in Tabelle DISPO_AUFTRAG."), [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("update DISPO_AUFTRAG d set d.GELOESCHT = 'J' "
                                      "where (d.AUFTRAGNR = :iAuftragNr) and (d.AUFTRAGPOS = :iAuftragPos)"),
                       {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAuftragPos"), AufPos}});
        });
}

// Runs up to two lookups and then one update or insert, all on t. It neither commits nor catches
// anything, so an exception from the helpers reaches the caller, who decides about the whole
// transaction. Example: Nummer is 17, but row 17 has been marked deleted and row 23 is live; the
// first lookup finds nothing, the second finds 23, and 23 is updated and returned.
int T_dataTerminierung::Basistermin_Schreiben(mv::db::Transaction* t, int AuftragNr, int AufPos, int Nummer,
                                              const QDateTime& Basistermin)
{
    const QVariantMap pos{{QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}};
    // the row read, when it is still the position's live one; else the
    // live row another window wrote meanwhile; else a new one
    QVariant v = wert(t,
                      QStringLiteral("select d.NUMMER from DISPO_AUFTRAG d where d.NUMMER = :N and d.AUFTRAGNR = :NR and "
                                     "d.AUFTRAGPOS = :POS and d.GELOESCHT = 'N'"),
                      {{QStringLiteral("N"), Nummer}, {QStringLiteral("NR"), AuftragNr}, {QStringLiteral("POS"), AufPos}});
    // The fallback ignores Nummer and asks by position only; should several rows be live, the
    // highest number wins.
    if (!v.isValid() || v.isNull())
        v = wert(t,
                 QStringLiteral("select first 1 d.NUMMER from DISPO_AUFTRAG d where d.AUFTRAGNR = :NR and d.AUFTRAGPOS = "
                                ":POS and d.GELOESCHT = 'N' order by d.NUMMER desc"),
                 pos);
    if (v.isValid() && !v.isNull()) {
        const int nummer = v.toInt();
        ausfuehren(t, QStringLiteral("update DISPO_AUFTRAG set BASISTERMIN = :B where NUMMER = :N"),
                   {{QStringLiteral("B"), Basistermin}, {QStringLiteral("N"), nummer}});
        return nummer;
    }
    // Reached only when the position has no live row. The number is drawn on t as well, within the
    // caller's transaction.
    const int nummer = naechsteNummer(t, QStringLiteral("SP_GEN_DISPO_AUFTRAG_ID"));
    ausfuehren(t,
               QStringLiteral("insert into DISPO_AUFTRAG (NUMMER, AUFTRAGNR, AUFTRAGPOS, BASISTERMIN, GELOESCHT) values "
                              "(:N, :NR, :POS, :B, 'N')"),
               {{QStringLiteral("N"), nummer},
                {QStringLiteral("NR"), AuftragNr},
                {QStringLiteral("POS"), AufPos},
                {QStringLiteral("B"), Basistermin}});
    return nummer;
}

TErgebnis<int> T_dataTerminierung::Basistermin_Speichern(int AuftragNr, int AufPos, int Nummer,
                                                         const QDateTime& Basistermin)
{
    // Filled by the lambda; the -1 never leaves the method as a success, because a failed
    // transaction returns r instead.
    int nummer = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Eintragen eines Datensatzes in Tabelle DISPO_AUFTRAG."),
        [&] { nummer = Basistermin_Schreiben(ta_Exec, AuftragNr, AufPos, Nummer, Basistermin); });
    if (!r)
        return r;
    return nummer;
}

TErgebnis<TTagesbelegung> T_dataTerminierung::_Get_Terminierung_Detail(int KostenstNr, const QDate& Tag, bool Abzug)
{
    TTagesbelegung b;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ausführen der Abfrage (Terminierung Detail Kostenstelle)."),
        [&] {
            // The conditions on ap and kst in the where clause discard operations whose left join
            // found no position or work centre. Grouping uses the full STARTTERMIN although only
            // its date is selected, so two starts at different times of the day stay separate
            // rows. An empty or zero capacity becomes 8 and an empty or zero factor 1 already in
            // the query.
            auto q = abfrage(
                ta_Exec,
                QStringLiteral(
                    "select kga.AUFTRAGNR, kga.AUFPOS, ap.INTERNERTERMIN, cast(kr.STARTTERMIN as date) as STARTTERMIN,\n"
                    "  max(case when coalesce(kst.KAPAZITAET, 0) = 0 then 8 else kst.KAPAZITAET end) as KAPAZITAET,\n"
                    "  max(case when coalesce(kst.KAPAFAKTOR, 0) = 0 then 1 else kst.KAPAFAKTOR end) as KAPAFAKTOR,\n"
                    "  sf.TEILENR, max(kgzs.O_DZEIT_SOLL) as SUMME_SOLL, max(kgzs.O_DZEIT_IST) as SUMME_IST,\n"
                    "  max(kgzs.O_DZEIT_REST) as SUMME_REST\n"
                    "from KOSTRES kr\n"
                    "  left join KOSTRES_GET_AUFPOS(kr.TEILEID) kga on (1 = 1)\n"
                    "  left join AUFPOS ap on (ap.AUFTRAGNR = kga.AUFTRAGNR and ap.AUFPOS = kga.AUFPOS)\n"
                    "  left join STUECKFERT sf on (sf.NUMMER = kr.TEILEID)\n"
                    "  left join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n"
                    "  left join KOSTRES_GET_ZEITVERBRAUCH_SUMME(kr.NUMMER, :ABZUG) kgzs on (1 = 1)\n"
                    "where (kr.KOSTST = :KOSTST)\n"
                    "  and (ap.PREISART = 'A')\n"
                    "  and (cast(kr.STARTTERMIN as date) = :TAG)\n"
                    "  and (kr.ERLEDIGT = 'N')\n"
                    "  and (kst.FREMDKOST = 'N')\n"
                    "  and (kst.FERTPLANRELEVANT = 'J')\n"
                    "group by ap.INTERNERTERMIN, kga.AUFTRAGNR, kga.AUFPOS, kr.STARTTERMIN, sf.TEILENR\n"
                    "order by ap.INTERNERTERMIN, kga.AUFTRAGNR, kga.AUFPOS"),
                {{QStringLiteral("ABZUG"), Abzug ? QStringLiteral("J") : QStringLiteral("N")},
                 {QStringLiteral("KOSTST"), KostenstNr},
                 {QStringLiteral("TAG"), datumWert(Tag)}});
            q->open();
            // The query is limited to one work centre, so the capacity of the first row holds for
            // the whole day. The loop below starts on this same row, as nothing has moved the
            // cursor yet.
            if (!q->eof()) {
                b.Kapazitaet = q->fieldByName(QStringLiteral("KAPAZITAET")).asDouble();
                b.KapaFaktor = q->fieldByName(QStringLiteral("KAPAFAKTOR")).asDouble();
            }
            for (; !q->eof(); q->next()) {
                TTagesbelegungZeile z;
                z.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
                z.AufPos = q->fieldByName(QStringLiteral("AUFPOS")).asInteger();
                z.InternerTermin = alsDatum(q->fieldByName(QStringLiteral("INTERNERTERMIN")).value());
                z.Starttermin = alsDatum(q->fieldByName(QStringLiteral("STARTTERMIN")).value());
                z.TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
                z.Soll = q->fieldByName(QStringLiteral("SUMME_SOLL")).asDouble();
                z.Ist = q->fieldByName(QStringLiteral("SUMME_IST")).asDouble();
                // An overdrawn operation counts as 0, so it cannot reduce the open minutes of the
                // others in Belegungstext: rests of 90 and -30 add up to 90, not 60.
                z.Rest = std::max(0.0, q->fieldByName(QStringLiteral("SUMME_REST")).asDouble());
                // Both flags stay false without deduction. The exact comparison with 0 works
                // because the line above sets each negative rest to exactly 0.
                z.RestErschoepft = Abzug && z.Rest == 0;
                z.IstUeberSoll = Abzug && z.Ist > z.Soll;
                b.Zeilen << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return b;
}

TErgebnis<QMap<QDate, double>> T_dataTerminierung::Auslastung_Tage(int KostenstNr, const QDate& Von, const QDate& Bis)
{
    QMap<QDate, double> tage;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der Auslastung für Kostenstelle."), [&] {
            // The inner select adds set-up and production time per day, the outer one divides by
            // the day capacity: 600 minutes against 1 * 60 * 8 = 480 give 125. The price kind is
            // tested with exists, so the AUFPOS lookup adds no rows that would inflate the sum.
            auto q = abfrage(
                ta_Exec,
                QStringLiteral(
                    "select sql.TAG, round((sql.ZEIT / (sql.KAPAFAKTOR * 60 * sql.KAPAZITAET) * 100), 2) as BELPROZ\n"
                    "from (select cast(kr.STARTTERMIN as date) as TAG,\n"
                    "        max(case when coalesce(kst.KAPAZITAET, 0) = 0 then 8 else kst.KAPAZITAET end) as KAPAZITAET,\n"
                    "        max(case when coalesce(kst.KAPAFAKTOR, 0) = 0 then 1 else kst.KAPAFAKTOR end) as KAPAFAKTOR,\n"
                    "        sum(coalesce(kr.RZEIT, 0) + coalesce(kr.FZEIT, 0)) as ZEIT\n"
                    "      from KOSTRES kr\n"
                    "        left join KOSTRES_GET_AUFPOS(kr.TEILEID) kga on (1 = 1)\n"
                    "        join KOSTENST kst on (kst.KOSTENSTNR = kr.KOSTST)\n"
                    "      where kr.KOSTST = :KOSTST and kr.ERLEDIGT = 'N'\n"
                    "        and cast(kr.STARTTERMIN as date) between :DATUMVON and :DATUMBIS\n"
                    "        and exists (select 1 from AUFPOS ap where ap.AUFTRAGNR = kga.AUFTRAGNR\n"
                    "                      and ap.AUFPOS = kga.AUFPOS and ap.PREISART = 'A')\n"
                    "      group by 1) sql"),
                {{QStringLiteral("KOSTST"), KostenstNr},
                 {QStringLiteral("DATUMVON"), datumWert(Von)},
                 {QStringLiteral("DATUMBIS"), datumWert(Bis)}});
            // Only days the query returns get an entry; a missing day has no matching open
            // operations and is not listed as 0. The query's two decimals are rounded to whole per
            // cent here.
            for (q->open(); !q->eof(); q->next())
                tage.insert(q->field(0).asDate(), _Runden(0, q->field(1).asDouble()));
            q->close();
        });
    if (!r)
        return r;
    return tage;
}

TErgebnis<QList<TKostenstGruppe>> T_dataTerminierung::_Fuelle_CheckListEdit_KostenStGruppen(int Art)
{
    QList<TKostenstGruppe> gruppen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Einlesen der Kostenstellengruppen."), [&] {
            // Only 1 selects the planning groups; any other value falls to the work-centre groups.
            // Both selects return number and name in this order, which the loop relies on.
            auto q = abfrage(ta_Exec, Art == 1 ? QStringLiteral("select kgp.NUMMER, kgp.BEZEICHNUNG from "
                                                                "KOSTENSTGRUPPE_PLANUNG kgp order by kgp.BEZEICHNUNG asc")
                                               : QStringLiteral("select kg.NUMMER, kg.BEZEICHNUNG from KOSTENSTGRUPPE kg "
                                                                "order by kg.BEZEICHNUNG asc"));
            for (q->open(); !q->eof(); q->next())
                gruppen << TKostenstGruppe{q->field(0).asInteger(), q->field(1).asString()};
            q->close();
        });
    if (!r)
        return r;
    return gruppen;
}
