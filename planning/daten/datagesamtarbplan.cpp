/*
 * Reads, saves and prepares for printing the overall work plans, which exist in two kinds: for a
 * master article in ARBEIT_GESAMT, and for a part of an order in KOSTRES_GESAMT with a head record
 * in KOSTRES_GESAMT_KOPF. The structure readers list the parts and operations a plan can be built
 * from, and the plan readers return the saved rows in their order. Plan_Schreiben() stores an
 * edited list, and the print methods copy plan rows into print tables kept per user. All database
 * work shares the one transaction ta_Exec, and failures come back as a TErgebnis with a message
 * for the user.
 */
#include "planning/daten/datagesamtarbplan.h"

#include <QRegularExpression>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

using namespace datenzugriff;

// ta_Exec is created with this object as its owner, so the destructor has nothing to do by itself.
T_dataGesamtArbPlan::T_dataGesamtArbPlan(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataGesamtArbPlan"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataGesamtArbPlan::~T_dataGesamtArbPlan() = default;


// This method does not go through _Transaktion_Ausfuehren, so it has to catch exceptions itself
// and turn them into a result. TransaktionsBeginn::Neu is passed because no transaction has been
// started here, unlike in Plan_Schreiben(), which draws its numbers inside a running one.
TErgebnis<int> T_dataGesamtArbPlan::_Get_GesamtArbPlan_NextNummer()
{
    try {
        return naechsteNummer(gebunden(ta_Exec), QStringLiteral("SP_GEN_GESAMTARBEITSPLAN_ID"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der nächsten Gesamtarbeitsplannummer."), e);
    }
}

// Returns the plan number of the part's oldest row by NUMMER, or -1 if there is no plan. Finding
// none is a normal result and not an error, so callers have to check the result first and the
// number second.
TErgebnis<int> T_dataGesamtArbPlan::_GesamtArbPlan_Dispo_Vorhanden(int HauptTeileID)
{
    int plan = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Prüfen des Gesamtartbeitsplans für Disposition."), [&] {
            const QVariant v = wert(ta_Exec,
                                    QStringLiteral("select first(1) kg.NUMMER_ARBEITSPLAN from KOSTRES_GESAMT kg "
                                                   "where (kg.HAUPTTEILEID = :iTeileID) order by kg.NUMMER asc"),
                                    {{QStringLiteral("iTeileID"), HauptTeileID}});
            // A null value converts to 0, so the test for a number above 0 also leaves plan at -1
            // when the column is empty.
            if (v.isValid() && v.toInt() > 0)
                plan = v.toInt();
        });
    if (!r)
        return r;
    return plan;
}

// A failed query is passed on as an error, so that it cannot be mistaken for the answer that no
// plan exists. Otherwise a plan number above 0 means yes, and the -1 for none means no.
TErgebnis<bool> T_dataGesamtArbPlan::_Ist_GesamtArbPlan_Dispo(int HauptTeileID)
{
    const TErgebnis<int> plan = _GesamtArbPlan_Dispo_Vorhanden(HauptTeileID);
    if (!plan)
        return plan;
    return *plan > 0;
}

// Runs one statement as one unit of work. Two calls in a row are therefore two separate units, and
// the first stays done if the second fails. Changes that must succeed or fail together belong in
// one block, as in Plan_Schreiben().
TErgebnis<> T_dataGesamtArbPlan::schreiben(const QString& meldung, const QString& sql, const QVariantMap& werte)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] { ausfuehren(ta_Exec, sql, werte); });
}

// Inserts without looking for an existing head record, so a second call for the same plan adds a
// second one. Plan_Schreiben() counts first and inserts only when there is none. The key comes
// from the generator within the statement and is not returned.
TErgebnis<> T_dataGesamtArbPlan::_Schreibe_GesamtArbPlan_Dispo_Kopfsatz_Insert(int NummerArbeitsplan, int AuftragNr,
                                                                                int AufPos)
{
    return schreiben(QStringLiteral("Problem beim Schreiben des Kopfsatzes für Dispositions-Arbeitsplan."),
                     QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) "
                                    "values (gen_id(GEN_KOSTRES_GESAMT_KOPF_ID, 1), :NUMMER_ARBEITSPLAN, :AUFTRAGNR, "
                                    ":AUFTRAGPOS)"),
                     {{QStringLiteral("NUMMER_ARBEITSPLAN"), NummerArbeitsplan},
                      {QStringLiteral("AUFTRAGNR"), AuftragNr},
                      {QStringLiteral("AUFTRAGPOS"), AufPos}});
}

// Removes only the rows of the plan. The head record is a separate step,
// _Loesche_GesamtArbPlan_Dispo_Kopfsatz(), and a caller who wants the whole plan gone needs both.
TErgebnis<> T_dataGesamtArbPlan::_Loesche_GesamtArbPlan_Dispo(int NummerArbeitsplan)
{
    return schreiben(QStringLiteral("Problem beim Löschen des Gesamtarbeitsplans für Disposition."),
                     QStringLiteral("delete from KOSTRES_GESAMT kg where (kg.NUMMER_ARBEITSPLAN = :iNummer_Arbeitsplan)"),
                     {{QStringLiteral("iNummer_Arbeitsplan"), NummerArbeitsplan}});
}

// The counterpart to _Loesche_GesamtArbPlan_Dispo(): it removes the head record and leaves the
// rows in KOSTRES_GESAMT alone.
TErgebnis<> T_dataGesamtArbPlan::_Loesche_GesamtArbPlan_Dispo_Kopfsatz(int NummerArbeitsplan)
{
    return schreiben(QStringLiteral("Problem beim Löschen des Kopfsatzes für Dispositions-Arbeitsplan."),
                     QStringLiteral("delete from KOSTRES_GESAMT_KOPF kgk "
                                    "where (kgk.NUMMER_ARBEITSPLAN = :iNUMMER_ARBEITSPLAN)"),
                     {{QStringLiteral("iNUMMER_ARBEITSPLAN"), NummerArbeitsplan}});
}

// Works by order position instead of plan number and leaves the choice of records to the stored
// procedure, so changes to what is deleted belong in the database.
TErgebnis<> T_dataGesamtArbPlan::_Loesche_GesamtArbPlan_Dispo_AufPos(int AuftragNr, int AufPos)
{
    return schreiben(
        QStringLiteral("Problem beim Löschen der Kopfsätze für Dispositions-Arbeitspläne zu Auftragsposition."),
        QStringLiteral("execute procedure KOSTRES_GESAMT_LOESCHEN_AUFPOS(:I_IAUFTRAGNR, :I_IAUFTRAGPOS)"),
        {{QStringLiteral("I_IAUFTRAGNR"), AuftragNr}, {QStringLiteral("I_IAUFTRAGPOS"), AufPos}});
}

namespace {

// Turns an article text into one line of at most 200 characters. Only a text that begins with the
// RTF mark is stripped; any other text keeps its braces and backslashes. For example, {\rtf1\ansi
// Blech 5 mm} becomes Blech 5 mm: the braces go, and each control word takes one following space
// with it.
QString textOhneRtf(const QString& t)
{
    QString s = t;
    if (s.startsWith(QLatin1String("{\\rtf"))) {
        // control words, groups and braces go; what stays is the text
        static const QRegularExpression steuer(QStringLiteral("\\\\[a-z]+-?\\d* ?|[{}]|\\\\'[0-9a-f]{2}"));
        s.remove(steuer);
    }
    // The pair of carriage return and line feed is replaced first, so that a Windows line end
    // gives one space and not two. Single characters of either kind follow.
    s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Trimming comes before the cut, so leading blanks do not use up any of the 200 characters.
    return s.trimmed().left(200);
}

// Shared by both structure readers and by planZeileLesen(). Each query that ends up here must
// return these five columns under exactly these names, so renaming an alias in one of them means
// changing all of them and this function.
void materialLesen(const mv::db::Query& q, int& nr, QString& bez, QString& werkst, QString& format, QString& artikel)
{
    nr = q.fieldByName(QStringLiteral("MATERIALNR")).asInteger();
    bez = q.fieldByName(QStringLiteral("MATBEZEICH")).asString();
    werkst = q.fieldByName(QStringLiteral("MATWERKST")).asString();
    format = q.fieldByName(QStringLiteral("MSTFORMAT")).asString();
    artikel = textOhneRtf(q.fieldByName(QStringLiteral("ARTIKELBEZ")).asString());
}

} // namespace

// Returns a flat list in which each part is followed by its operations; the level in Ebene carries
// the tree. A part with three operations gives four rows, one with Teil set and three without, and
// a part without operations gives just its own row.
TErgebnis<QList<TGAStrukturZeile>> T_dataGesamtArbPlan::_Get_Stueckliste_Struktur_Artikel(const QString& ArtikelNr)
{
    QList<TGAStrukturZeile> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der Stücklistenstruktur mit Arbeitsgängen."), [&] {
            // The article itself comes first with LFD 0, level 1 and NUMMER_STUECK_A -1, and for
            // that row the quantity is set to 1. The exploded parts follow, numbered from 1 and
            // one level deeper than the procedure reports. The condition on KOSTST stands in the
            // join and not in a where clause, because there it would drop the parts that have no
            // operation. The sort keeps the rows of a part together, which the loop below depends
            // on.
            auto q = abfrage(
                ta_Exec,
                QStringLiteral(
                    "select sql.LFD, sql.ARTIKELNR, sql.OBERTEILENR, sql.TYP as TEILEART, sql.NUMMER_STUECK_A, sql.EBENE,\n"
                    "  case when (sql.NUMMER_STUECK_A = -1) then 1.0 else sql.MENGE end as MENGE,\n"
                    "  coalesce(k.KOSTBEZ, '') as KOSTBEZ, aa.KOSTST, coalesce(aa.ARBGANG, '') as ARBGANG,\n"
                    "  aa.AGPOS, coalesce(aa.NUMMER, -1) as NUMMER_ARBEIT_A,\n"
                    "  m.MATERIALNR, m.MATBEZEICH, m.MSTFORMAT, m.MATWERKST, a2.ARTIKELBEZ\n"
                    "from (select 0 as LFD, a.ARTIKELNR, a.TYP, '' as OBERTEILENR, -1 as NUMMER_STUECK_A, 0.0 as MENGE,\n"
                    "        1 as EBENE\n"
                    "        from ARTIKEL a where (a.ARTIKELNR = :cArtikelNr)\n"
                    "      union all\n"
                    "      select row_number() over () as LFD, asag.O_CARTIKELNR, asag.O_CTYP, asag.O_COBERTEILENR,\n"
                    "        asag.O_INUMMER_STUECK_A, asag.O_DMENGE, asag.O_IEBENE + 1\n"
                    "        from ART_STUECKLI_AUFL_GA(:cArtikelNr) asag) sql\n"
                    "  left join V_ARBEIT_A_SORT_AGPOS_ASC aa on ((aa.ARTIKELNR = sql.ARTIKELNR) and (aa.KOSTST > -1))\n"
                    "  left join KOSTENST k on (k.KOSTENSTNR = aa.KOSTST)\n"
                    "  left join ARTIKEL a2 on (a2.ARTIKELNR = sql.ARTIKELNR)\n"
                    "  left join MATSTAMM m on (m.MATERIALNR = a2.MATERIALNR)\n"
                    "order by sql.LFD, aa.AGPOS, aa.NUMMER"),
                {{QStringLiteral("cArtikelNr"), ArtikelNr}});
            // LFD starts at 0, so -1 makes sure that the very first row counts as a new part.
            int vorherLfd = -1;
            for (q->open(); !q->eof(); q->next()) {
                const int lfd = q->fieldByName(QStringLiteral("LFD")).asInteger();
                TGAStrukturZeile z;
                z.TeileNr = q->fieldByName(QStringLiteral("ARTIKELNR")).asString();
                z.TeileArt = q->fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
                z.OberTeileNr = q->fieldByName(QStringLiteral("OBERTEILENR")).asString();
                z.NummerStueckA = q->fieldByName(QStringLiteral("NUMMER_STUECK_A")).asInteger();
                z.Menge = q->fieldByName(QStringLiteral("MENGE")).asDouble();
                z.Ebene = q->fieldByName(QStringLiteral("EBENE")).asInteger();
                materialLesen(*q, z.MaterialNr, z.MatBezeich, z.MatWerkst, z.MstFormat, z.ArtikelBez);
                // The change is detected by LFD and not by the article number, because the same
                // article can occur at several places in the parts list and each place needs its
                // own row. The copy is taken before the operation fields are filled, so the part
                // row stays free of them.
                if (lfd != vorherLfd) {
                    TGAStrukturZeile teil = z;
                    teil.Teil = true;
                    l << teil;
                    vorherLfd = lfd;
                }
                // The left join yields a null work centre when the part has no operation; its part
                // row is already in the list, so nothing more is to be added.
                if (q->fieldByName(QStringLiteral("KOSTST")).isNull())
                    continue;
                // An operation sits one level below its part: the article itself is at level 1 and
                // its operations at level 2. The part row was copied earlier and keeps its own
                // level.
                z.Ebene += 1;
                z.KostSt = q->fieldByName(QStringLiteral("KOSTST")).asInteger();
                z.KostBez = q->fieldByName(QStringLiteral("KOSTBEZ")).asString();
                z.Arbgang = q->fieldByName(QStringLiteral("ARBGANG")).asString();
                z.AgPos = q->fieldByName(QStringLiteral("AGPOS")).asInteger();
                z.NummerArbeitA = q->fieldByName(QStringLiteral("NUMMER_ARBEIT_A")).asInteger();
                l << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return l;
}

// The counterpart to _Get_Stueckliste_Struktur_Artikel() for an order position. It builds the same
// kind of list, but the parts are identified by their id, and the operations also carry set-up
// time, production time, start and end.
TErgebnis<QList<TGAStrukturZeile>> T_dataGesamtArbPlan::_Get_Stueckliste_Struktur_Dispo(int AuftragNr, int AufPos)
{
    QList<TGAStrukturZeile> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der Stücklistenstruktur mit Arbeitsgängen."), [&] {
            // The procedure gets the quantity of the order position from the inner select and
            // returns the parts with their production quantities. The join on 1 = 1 is held down
            // by the where clause, which names one order position with PREISART A. Parts with a
            // null or blank number are left out. As in the article query, the limit on KOSTST is
            // part of the join, so that parts without operations survive.
            auto q = abfrage(
                ta_Exec,
                QStringLiteral(
                    "select APST.LFD, APST.NUMMER as TEILEID, coalesce(APST.OBERTEILEID, 0) as OBERTEILEID,\n"
                    "  APST.TEILENR, APST.TEILEART, APST.EBENE, APST.FERTIGUNGSMENGE as MENGE, KR.AGPOS,\n"
                    "  coalesce(KR.NUMMER, -1) as NUMMER_KOSTRES, coalesce(KST.KOSTBEZ, '') as KOSTBEZ, KR.KOSTST,\n"
                    "  coalesce(KR.ARBGANG, '') as ARBGANG, KR.RZEIT, KR.FZEIT, KR.STARTTERMIN, KR.ENDETERMIN,\n"
                    "  m.MATERIALNR, m.MATBEZEICH, m.MSTFORMAT, m.MATWERKST, a2.ARTIKELBEZ\n"
                    "from AUFPOS AP\n"
                    "  join (select row_number() over () as LFD, t.* from AUFTR_POS_STUECKLI_TEILEMENGEN(:iAuftragNr,\n"
                    "        :iAuftragPos, (select first 1 p.BMENGE from AUFPOS p where p.AUFTRAGNR = :iAuftragNr and\n"
                    "        p.AUFPOS = :iAuftragPos and p.PREISART = 'A')) t) APST on (1 = 1)\n"
                    "  left join V_KOSTRES_SORT_AGPOS_ASC KR on ((KR.TEILEID = APST.NUMMER) and (KR.KOSTST > -1))\n"
                    "  left join KOSTENST KST on (KST.KOSTENSTNR = KR.KOSTST)\n"
                    "  left join ARTIKEL a2 on (a2.ARTIKELNR = APST.TEILENR)\n"
                    "  left join MATSTAMM m on (m.MATERIALNR = a2.MATERIALNR)\n"
                    "where (AP.AUFTRAGNR = :iAuftragNr) and (AP.AUFPOS = :iAuftragPos) and (AP.PREISART = 'A')\n"
                    "  and (APST.TEILENR is not null) and (trim(APST.TEILENR) <> '')\n"
                    "order by APST.LFD, KR.AGPOS, KR.NUMMER"),
                {{QStringLiteral("iAuftragNr"), AuftragNr}, {QStringLiteral("iAuftragPos"), AufPos}});
            int vorher = -1;
            for (q->open(); !q->eof(); q->next()) {
                TGAStrukturZeile z;
                z.TeileID = q->fieldByName(QStringLiteral("TEILEID")).asInteger();
                z.OberTeileID = q->fieldByName(QStringLiteral("OBERTEILEID")).asInteger();
                // A saved plan refers to its part by NUMMER_STUECKFERT, so the part id is stored
                // under that name too and can be taken over into a plan row.
                z.NummerStueckfert = z.TeileID;
                z.TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
                z.TeileArt = q->fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
                // The level is raised by one, just as the article query does with O_IEBENE, so
                // both lists count the procedure's levels the same way.
                z.Ebene = q->fieldByName(QStringLiteral("EBENE")).asInteger() + 1;
                z.Menge = q->fieldByName(QStringLiteral("MENGE")).asDouble();
                materialLesen(*q, z.MaterialNr, z.MatBezeich, z.MatWerkst, z.MstFormat, z.ArtikelBez);
                // Here the part id marks the change of part. This works because the query sorts by
                // LFD first, which keeps all operations of a part next to each other.
                if (z.TeileID != vorher) {
                    TGAStrukturZeile teil = z;
                    teil.Teil = true;
                    l << teil;
                    vorher = z.TeileID;
                }
                // Without an operation the joined work centre is null and the operation number has
                // been turned into -1 by the query. Either sign is enough to leave it at the part
                // row.
                if (q->fieldByName(QStringLiteral("KOSTST")).isNull()
                    || q->fieldByName(QStringLiteral("NUMMER_KOSTRES")).asInteger() <= 0)
                    continue;
                z.Ebene += 1;
                z.KostSt = q->fieldByName(QStringLiteral("KOSTST")).asInteger();
                z.KostBez = q->fieldByName(QStringLiteral("KOSTBEZ")).asString();
                z.Arbgang = q->fieldByName(QStringLiteral("ARBGANG")).asString();
                z.AgPos = q->fieldByName(QStringLiteral("AGPOS")).asInteger();
                z.NummerKostres = q->fieldByName(QStringLiteral("NUMMER_KOSTRES")).asInteger();
                z.RZeit = q->fieldByName(QStringLiteral("RZEIT")).asDouble();
                z.FZeit = q->fieldByName(QStringLiteral("FZEIT")).asDouble();
                z.Start = q->fieldByName(QStringLiteral("STARTTERMIN")).asDateTime();
                z.Ende = q->fieldByName(QStringLiteral("ENDETERMIN")).asDateTime();
                l << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return l;
}

namespace {

// Reads the columns that both kinds of plan have in common. The two plan queries differ in their
// tables but must return these names, which is why they use aliases such as TEILENR, TEILEART and
// MENGE. The keys that differ, to the parts list and to the operation, are added by the callers.
TGAPlanZeile planZeileLesen(const mv::db::Query& q)
{
    TGAPlanZeile z;
    z.Nummer = q.fieldByName(QStringLiteral("NUMMER")).asInteger();
    z.NummerArbeitsplan = q.fieldByName(QStringLiteral("NUMMER_ARBEITSPLAN")).asInteger();
    z.KostSt = q.fieldByName(QStringLiteral("KOSTST")).asInteger();
    z.KostBez = q.fieldByName(QStringLiteral("KOSTBEZ")).asString();
    z.LfdNr = q.fieldByName(QStringLiteral("LFDNR")).asInteger();
    z.TeileNr = q.fieldByName(QStringLiteral("TEILENR")).asString();
    z.TeileArt = q.fieldByName(QStringLiteral("TEILEART")).asString().trimmed();
    z.Arbgang = q.fieldByName(QStringLiteral("ARBGANG")).asString();
    z.Menge = q.fieldByName(QStringLiteral("MENGE")).asDouble();
    materialLesen(q, z.MaterialNr, z.MatBezeich, z.MatWerkst, z.MstFormat, z.ArtikelBez);
    return z;
}

} // namespace

// Returns the saved plan in the order of LFDNR. An article without a plan gives an empty list and
// no error.
TErgebnis<QList<TGAPlanZeile>> T_dataGesamtArbPlan::_Get_Arbeitsplan_Struktur_Artikel(const QString& ArtikelNr)
{
    QList<TGAPlanZeile> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Einlesen des Gesamtarbeitsplans für Artikel."), [&] {
            // All tables besides ARBEIT_GESAMT are joined with left joins, so a plan row still
            // appears when its operation or parts-list entry no longer exists. The part number
            // comes from the parts-list entry if there is one; otherwise, as for an operation of
            // the main article itself, it is taken from the operation.
            auto q = abfrage(
                ta_Exec,
                QStringLiteral("select ag.NUMMER, ag.NUMMER_ARBEITSPLAN, ag.NUMMER_STUECK_A, ag.NUMMER_ARBEIT_A,\n"
                               "  ag.KOSTST, ag.KOSTBEZ, ag.LFDNR,\n"
                               "  case when (s.UTEILNR is null) then a.ARTIKELNR else s.UTEILNR end as TEILENR,\n"
                               "  art.TYP as TEILEART, coalesce(a.KOSTST, -1) as KOSTST_ARBEIT_A,\n"
                               "  m.MATERIALNR, m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT, art.ARTIKELBEZ, a.ARBGANG,\n"
                               "  s.UTEILMENGE as MENGE\n"
                               "from ARBEIT_GESAMT ag\n"
                               "  left join ARBEIT_A a on (a.NUMMER = ag.NUMMER_ARBEIT_A)\n"
                               "  left join STUECK_A s on (s.NUMMER = ag.NUMMER_STUECK_A)\n"
                               "  left join ARTIKEL art on (art.ARTIKELNR = a.ARTIKELNR)\n"
                               "  left join MATSTAMM m on (m.MATERIALNR = art.MATERIALNR)\n"
                               "where (ag.HAUPTARTIKELNR = :cArtikelNr)\n"
                               "order by ag.LFDNR asc"),
                {{QStringLiteral("cArtikelNr"), ArtikelNr}});
            for (q->open(); !q->eof(); q->next()) {
                TGAPlanZeile z = planZeileLesen(*q);
                z.NummerStueckA = q->fieldByName(QStringLiteral("NUMMER_STUECK_A")).asInteger();
                z.NummerArbeitA = q->fieldByName(QStringLiteral("NUMMER_ARBEIT_A")).asInteger();
                // KostSt is the work centre stored in the plan, KostStAktuell the one the
                // operation has now. If they differ, the operation was changed after the plan was
                // saved; -1 means that no operation or no work centre was found.
                z.KostStAktuell = q->fieldByName(QStringLiteral("KOSTST_ARBEIT_A")).asInteger();
                l << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return l;
}

// The counterpart to _Get_Arbeitsplan_Struktur_Artikel() for a main part of an order. Part data
// come from STUECKFERT, and times and dates from KOSTRES.
TErgebnis<QList<TGAPlanZeile>> T_dataGesamtArbPlan::_Get_Arbeitsplan_Struktur_Dispo(int HauptTeileID)
{
    QList<TGAPlanZeile> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Einlesen des Gesamtarbeitsplans für Disposition."), [&] {
            // The times and dates are not stored in the plan but read from the operation each
            // time, so they follow later changes in scheduling. The end date is the operation's
            // TERMIN, renamed to ENDETERMIN in the result.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select kg.NUMMER, kg.NUMMER_ARBEITSPLAN, kg.NUMMER_STUECKFERT, kg.NUMMER_KOSTRES,\n"
                                            "  kg.KOSTST, kg.KOSTBEZ, kg.LFDNR, s.TEILENR, s.TEILEART,\n"
                                            "  coalesce(k.KOSTST, -1) as KOSTST_KOSTRES, k.RZEIT, k.FZEIT, k.STARTTERMIN,\n"
                                            "  k.TERMIN as ENDETERMIN, m.MATERIALNR, m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT,\n"
                                            "  a.ARTIKELBEZ, k.ARBGANG, s.FERTIGUNGSMENGE as MENGE\n"
                                            "from KOSTRES_GESAMT kg\n"
                                            "  left join KOSTRES k on (k.NUMMER = kg.NUMMER_KOSTRES)\n"
                                            "  left join STUECKFERT s on (s.NUMMER = kg.NUMMER_STUECKFERT)\n"
                                            "  left join ARTIKEL a on (a.ARTIKELNR = s.TEILENR)\n"
                                            "  left join MATSTAMM m on (m.MATERIALNR = a.MATERIALNR)\n"
                                            "where (kg.HAUPTTEILEID = :iTeileID)\n"
                                            "order by kg.LFDNR asc"),
                             {{QStringLiteral("iTeileID"), HauptTeileID}});
            for (q->open(); !q->eof(); q->next()) {
                TGAPlanZeile z = planZeileLesen(*q);
                z.NummerStueckfert = q->fieldByName(QStringLiteral("NUMMER_STUECKFERT")).asInteger();
                z.NummerKostres = q->fieldByName(QStringLiteral("NUMMER_KOSTRES")).asInteger();
                // As in the article plan, -1 stands for an operation that was not found, and any
                // other difference from KostSt shows a changed work centre.
                z.KostStAktuell = q->fieldByName(QStringLiteral("KOSTST_KOSTRES")).asInteger();
                z.RZeit = q->fieldByName(QStringLiteral("RZEIT")).asDouble();
                z.FZeit = q->fieldByName(QStringLiteral("FZEIT")).asDouble();
                z.Start = q->fieldByName(QStringLiteral("STARTTERMIN")).asDateTime();
                z.Ende = q->fieldByName(QStringLiteral("ENDETERMIN")).asDateTime();
                l << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return l;
}

// Works like _GesamtArbPlan_Dispo_Vorhanden(), but looks up the master article: the plan number of
// the oldest row, or -1 for none, with database failures kept apart as errors.
TErgebnis<int> T_dataGesamtArbPlan::_GesamtArbPlan_Artikel_Vorhanden(const QString& ArtikelNr)
{
    int plan = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Prüfen des Gesamtartbeitsplans für Stammartikel."), [&] {
            const QVariant v = wert(ta_Exec,
                                    QStringLiteral("select first(1) ag.NUMMER_ARBEITSPLAN from ARBEIT_GESAMT ag "
                                                   "where (ag.HAUPTARTIKELNR = :cArtikelNr) order by ag.NUMMER asc"),
                                    {{QStringLiteral("cArtikelNr"), ArtikelNr}});
            if (v.isValid() && v.toInt() > 0)
                plan = v.toInt();
        });
    if (!r)
        return r;
    return plan;
}

// Saves an edited plan in one go: removed rows, a replaced plan, the head record and the current
// rows all belong to one _Transaktion_Ausfuehren call. Each row is written under its own
// NummerArbeitsplan, while PlanNummer serves only for the head record, so the caller must set both
// to the same number. HauptTeileID, AuftragNr and AufPos are used only for a disposition plan,
// ArtikelNr only for an article plan.
TErgebnis<> T_dataGesamtArbPlan::Plan_Schreiben(TGAArt Art, const QString& ArtikelNr, int HauptTeileID, int AuftragNr,
                                                int AufPos, int PlanNummer, QList<TGAPlanZeile>& Zeilen,
                                                const QList<int>& Entfernt, int Ersetzt)
{
    const bool artikel = Art == TGAArt::Artikel;
    // The work is done on a copy, so that new row numbers reach the caller only after success.
    // After a failure the caller's rows still hold -1 and can be saved again as new ones.
    QList<TGAPlanZeile> neu = Zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        artikel ? QStringLiteral("Problem beim Speichern des Gesamtarbeitsplans für Stammartikel.")
                : QStringLiteral("Problem beim Speichern des Gesamtarbeitsplans für Disposition."),
        [&] {
            // A table name cannot be a bound parameter, so it is put into the statement text. It
            // is one of two fixed names; the values themselves are bound.
            const QString tabelle = artikel ? QStringLiteral("ARBEIT_GESAMT") : QStringLiteral("KOSTRES_GESAMT");
            for (int nr : Entfernt)
                ausfuehren(ta_Exec, QStringLiteral("delete from %1 where NUMMER = :N").arg(tabelle),
                           {{QStringLiteral("N"), nr}});
            // A number of 0 or less means that no plan is replaced. The old plan must go before
            // the new rows are written: if both had the same plan number, a later delete would
            // take the new rows with it. For the same reason the old head record goes before the
            // count below, which then finds none and creates a fresh one.
            if (Ersetzt > 0) {
                const QVariantMap w{{QStringLiteral("P"), Ersetzt}};
                ausfuehren(ta_Exec, QStringLiteral("delete from %1 where NUMMER_ARBEITSPLAN = :P").arg(tabelle), w);
                if (!artikel)
                    ausfuehren(ta_Exec, QStringLiteral("delete from KOSTRES_GESAMT_KOPF where NUMMER_ARBEITSPLAN = :P"), w);
            }
            // Only a disposition plan has a head record. It is created when there is at least one
            // row to save and none exists yet for this number, so saving the same plan again does
            // not add another. With an empty list no head is written.
            if (!artikel && PlanNummer > 0 && !neu.isEmpty()
                && wert(ta_Exec, QStringLiteral("select count(*) from KOSTRES_GESAMT_KOPF where NUMMER_ARBEITSPLAN = :P"),
                        {{QStringLiteral("P"), PlanNummer}})
                           .toInt()
                       == 0)
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, "
                                          "AUFTRAGPOS) values (gen_id(GEN_KOSTRES_GESAMT_KOPF_ID, 1), :NUMMER_ARBEITSPLAN, "
                                          ":AUFTRAGNR, :AUFTRAGPOS)"),
                           {{QStringLiteral("NUMMER_ARBEITSPLAN"), PlanNummer},
                            {QStringLiteral("AUFTRAGNR"), AuftragNr},
                            {QStringLiteral("AUFTRAGPOS"), AufPos}});
            // The loop needs a reference, because the numbers drawn here must remain in neu and go
            // back to the caller at the end.
            for (TGAPlanZeile& z : neu) {
                // -1 marks a row that has never been saved. Once it has a number, the next save
                // finds the stored row and updates it instead of adding a duplicate. The two kinds
                // draw from separate number sources, matching their tables.
                if (z.Nummer == -1)
                    z.Nummer = naechsteNummer(ta_Exec, artikel ? QStringLiteral("SP_GEN_ARBEIT_GESAMT_ID")
                                                               : QStringLiteral("SP_GEN_KOSTRES_GESAMT_ID"));
                // A row that exists with the same NUMMER and NUMMER_ARBEITSPLAN is updated, any
                // other is inserted, so new and changed rows need no distinction here. If a row's
                // plan number changes while it keeps its NUMMER, it no longer matches the stored
                // one. The work-centre name is cut to 20 characters before it is written.
                if (artikel)
                    ausfuehren(ta_Exec,
                               QStringLiteral("update or insert into ARBEIT_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, "
                                              "NUMMER_STUECK_A, NUMMER_ARBEIT_A, HAUPTARTIKELNR, KOSTST, KOSTBEZ, LFDNR) "
                                              "values (:NUMMER, :NUMMER_ARBEITSPLAN, :NUMMER_STUECK_A, :NUMMER_ARBEIT_A, "
                                              ":HAUPTARTIKELNR, :KOSTST, :KOSTBEZ, :LFDNR) matching (NUMMER, "
                                              "NUMMER_ARBEITSPLAN)"),
                               {{QStringLiteral("NUMMER"), z.Nummer},
                                {QStringLiteral("NUMMER_ARBEITSPLAN"), z.NummerArbeitsplan},
                                {QStringLiteral("NUMMER_STUECK_A"), z.NummerStueckA},
                                {QStringLiteral("NUMMER_ARBEIT_A"), z.NummerArbeitA},
                                {QStringLiteral("HAUPTARTIKELNR"), ArtikelNr},
                                {QStringLiteral("KOSTST"), z.KostSt},
                                {QStringLiteral("KOSTBEZ"), z.KostBez.left(20)},
                                {QStringLiteral("LFDNR"), z.LfdNr}});
                else
                    ausfuehren(ta_Exec,
                               QStringLiteral("update or insert into KOSTRES_GESAMT (NUMMER, NUMMER_ARBEITSPLAN, "
                                              "NUMMER_STUECKFERT, NUMMER_KOSTRES, HAUPTTEILEID, KOSTST, KOSTBEZ, LFDNR) "
                                              "values (:NUMMER, :NUMMER_ARBEITSPLAN, :NUMMER_STUECKFERT, :NUMMER_KOSTRES, "
                                              ":HAUPTTEILEID, :KOSTST, :KOSTBEZ, :LFDNR) matching (NUMMER, "
                                              "NUMMER_ARBEITSPLAN)"),
                               {{QStringLiteral("NUMMER"), z.Nummer},
                                {QStringLiteral("NUMMER_ARBEITSPLAN"), z.NummerArbeitsplan},
                                {QStringLiteral("NUMMER_STUECKFERT"), z.NummerStueckfert},
                                {QStringLiteral("NUMMER_KOSTRES"), z.NummerKostres},
                                {QStringLiteral("HAUPTTEILEID"), HauptTeileID},
                                {QStringLiteral("KOSTST"), z.KostSt},
                                {QStringLiteral("KOSTBEZ"), z.KostBez.left(20)},
                                {QStringLiteral("LFDNR"), z.LfdNr}});
            }
        });
    if (!r)
        return r;
    // Reached only after success: the caller now has the numbers of the new rows and can save
    // again without inserting them twice.
    Zeilen = neu;
    return {};
}

// Deletes by user and not by DruckId, so it clears the print rows of all article plan printouts of
// this user at once. Rows of other users stay.
TErgebnis<> T_dataGesamtArbPlan::_GA_Druckdaten_Loeschen_Artikel(int UserNr)
{
    return schreiben(QStringLiteral("Problem beim Löschen der Druckdaten für Gesamtarbeitsplan Stammartikel."),
                     QStringLiteral("delete from DRUCK_ARBEIT_GESAMT dag where (dag.USERNR = :iUserNr)"),
                     {{QStringLiteral("iUserNr"), UserNr}});
}

// The same for the disposition print table. The two tables are cleared separately, so a printout
// of one kind does not disturb the other.
TErgebnis<> T_dataGesamtArbPlan::_GA_Druckdaten_Loeschen_Dispo(int UserNr)
{
    return schreiben(QStringLiteral("Problem beim Löschen der Druckdaten für Gesamtarbeitsplan Disposition."),
                     QStringLiteral("delete from DRUCK_KOSTRES_GESAMT dkg where (dkg.USERNR = :iUserNr)"),
                     {{QStringLiteral("iUserNr"), UserNr}});
}

// Adds the rows to whatever the table already holds for this user; older ones have to be removed
// with _GA_Druckdaten_Loeschen_Artikel() beforehand. The keys come from a generator and rise in
// the order of the list, so the order of the plan can be recovered from NUMMER. Texts are cut to
// fixed lengths before writing, for instance the work-centre name to 20 characters and the part
// type to 1.
TErgebnis<> T_dataGesamtArbPlan::_GA_Druckdaten_Erzeugen_Artikel(int UserNr, int DruckId, const QList<TGAPlanZeile>& Zeilen)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Erzeugen der Druckdaten für Gesamtarbeitsplan Stammartikel."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            for (const TGAPlanZeile& z : Zeilen)
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into DRUCK_ARBEIT_GESAMT (NUMMER, USERNR, DRUCKID, NUMMER_ARBEITSPLAN, "
                                          "KOSTST, KOSTBEZ, TEILENR, TEILEART, MENGE, MATERIALNR, MATBEZEICH, MATWERKST, "
                                          "MSTFORMAT, ARTIKELBEZ) values (gen_id(GEN_DRUCK_ARBEIT_GESAMT_ID, 1), :U, :D, "
                                          ":PLAN, :KST, :KSTBEZ, :TEIL, :ART, :MENGE, :MAT, :MATBEZ, :WERKST, :FORMAT, "
                                          ":ARTBEZ)"),
                           {{QStringLiteral("U"), UserNr},
                            {QStringLiteral("D"), DruckId},
                            {QStringLiteral("PLAN"), z.NummerArbeitsplan},
                            {QStringLiteral("KST"), z.KostSt},
                            {QStringLiteral("KSTBEZ"), z.KostBez.left(20)},
                            {QStringLiteral("TEIL"), z.TeileNr},
                            {QStringLiteral("ART"), z.TeileArt.left(1)},
                            {QStringLiteral("MENGE"), z.Menge},
                            {QStringLiteral("MAT"), z.MaterialNr},
                            {QStringLiteral("MATBEZ"), z.MatBezeich.left(100)},
                            {QStringLiteral("WERKST"), z.MatWerkst.left(100)},
                            {QStringLiteral("FORMAT"), z.MstFormat.left(100)},
                            {QStringLiteral("ARTBEZ"), z.ArtikelBez.left(200)}});
            // Comes after the loop, so an exception in any insert skips it and a partly written
            // list is not confirmed. With an empty list no row is written and the call still
            // succeeds.
            ta.festschreiben();
        });
}

// Does the same for a disposition plan and also prints times, dates, the operation and its number.
// NummerAufpos is one value for the whole printout and is repeated on every row. Older rows are
// not removed here either; that is the job of _GA_Druckdaten_Loeschen_Dispo().
TErgebnis<> T_dataGesamtArbPlan::_GA_Druckdaten_Erzeugen_Dispo(int UserNr, int DruckId, const QList<TGAPlanZeile>& Zeilen,
                                                               int NummerAufpos)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Erzeugen der Druckdaten für Gesamtarbeitsplan Disposition."), [&] {
            TransaktionsWaechter ta(ta_Exec);
            // An operation that is not scheduled has no valid start or end. Such a date is bound
            // as an empty QVariant and so stored as null, which keeps a missing date apart from a
            // real one.
            for (const TGAPlanZeile& z : Zeilen)
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into DRUCK_KOSTRES_GESAMT (NUMMER, USERNR, DRUCKID, NUMMER_ARBEITSPLAN, "
                                          "KOSTST, KOSTBEZ, TEILENR, TEILEART, RZEIT, FZEIT, STARTTERMIN, ENDETERMIN, MENGE, "
                                          "MATERIALNR, MATBEZEICH, MATWERKST, MSTFORMAT, ARTIKELBEZ, KOSTRESNR, ARBGANG, "
                                          "NUMMER_AUFPOS) values (gen_id(GEN_DRUCK_KOSTRES_GESAMT_ID, 1), :U, :D, :PLAN, "
                                          ":KST, :KSTBEZ, :TEIL, :ART, :RZ, :FZ, :START, :ENDE, :MENGE, :MAT, :MATBEZ, "
                                          ":WERKST, :FORMAT, :ARTBEZ, :KOSTRES, :AG, :AUFPOS)"),
                           {{QStringLiteral("U"), UserNr},
                            {QStringLiteral("D"), DruckId},
                            {QStringLiteral("PLAN"), z.NummerArbeitsplan},
                            {QStringLiteral("KST"), z.KostSt},
                            {QStringLiteral("KSTBEZ"), z.KostBez.left(20)},
                            {QStringLiteral("TEIL"), z.TeileNr},
                            {QStringLiteral("ART"), z.TeileArt.left(1)},
                            {QStringLiteral("RZ"), z.RZeit},
                            {QStringLiteral("FZ"), z.FZeit},
                            {QStringLiteral("START"), z.Start.isValid() ? QVariant(z.Start) : QVariant()},
                            {QStringLiteral("ENDE"), z.Ende.isValid() ? QVariant(z.Ende) : QVariant()},
                            {QStringLiteral("MENGE"), z.Menge},
                            {QStringLiteral("MAT"), z.MaterialNr},
                            {QStringLiteral("MATBEZ"), z.MatBezeich.left(100)},
                            {QStringLiteral("WERKST"), z.MatWerkst.left(100)},
                            {QStringLiteral("FORMAT"), z.MstFormat.left(100)},
                            {QStringLiteral("ARTBEZ"), z.ArtikelBez.left(200)},
                            {QStringLiteral("KOSTRES"), z.NummerKostres},
                            {QStringLiteral("AG"), z.Arbgang},
                            {QStringLiteral("AUFPOS"), NummerAufpos}});
            // As in the article variant, this line is reached only when all rows have been
            // inserted.
            ta.festschreiben();
        });
}
