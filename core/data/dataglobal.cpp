/*
 * Builds the query, procedure, statement and transaction objects of the module in the constructor
 * and links a good part of them to their transactions there. No database is attached at that
 * point: setHauptDatenbank hands it over afterwards and can be called again to switch to another
 * one. Both that method and the destructor find the module's transactions by walking its QObject
 * children, so a component takes part only if it is parented to the module. The hand-over fields
 * are plain shared state, which _Uebergabe_Leeren resets between uses.
 */
#include "core/data/dataglobal.h"

#include "core/data/intern.h"
#include "core/data/satzaenderung.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"

using namespace dataglobal_intern;

namespace dataglobal_intern {

// With these settings a statement sees what other transactions have committed, reads the last
// committed version of a row that someone else is changing, and fails at once on a lock conflict
// instead of waiting. Callers must therefore expect conflict errors.
QStringList rcParameter()
{
    return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
}

namespace {

// Walks the children depth first in child order. A form below the start object is skipped with its
// whole subtree, so its transactions stay its own. Example: the children transaction A, a plain
// object holding B and a form holding C give A, B.
void sammeln(QObject* o, QList<mv::db::Transaction*>& out)
{
    for (QObject* k : o->children()) {
        if (auto* t = qobject_cast<mv::db::Transaction*>(k))
            out << t;
        else if (!qobject_cast<mv::vcl::Form*>(k))
            sammeln(k, out);
    }
}

} // namespace

// The owner itself is never tested, only what lies below it, so a form passed in here is searched
// although nested forms are not. A null owner gives an empty list. The list does not own the
// transactions.
QList<mv::db::Transaction*> eigeneTransaktionen(QObject* besitzer)
{
    QList<mv::db::Transaction*> out;
    if (besitzer)
        sammeln(besitzer, out);
    return out;
}

} // namespace dataglobal_intern

namespace {

// T needs a constructor that takes the owner. The object name repeats the member's name, so rename
// both together.
template <class T>
T* komponente(QObject* besitzer, const char* name)
{
    auto* k = new T(besitzer);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

mv::db::Transaction* rcTransaktion(QObject* besitzer, const char* name)
{
    auto* t = komponente<mv::db::Transaction>(besitzer, name);
    t->setParams(rcParameter());
    return t;
}

// The object name and the name in the database are separate and may differ: sprcZertifizierungen
// calls LIEFERANT_ZERTIFIZIERUNGEN.
mv::db::StoredProcedure* prozedur(QObject* besitzer, const char* name, const char* prozedurName)
{
    auto* p = komponente<mv::db::StoredProcedure>(besitzer, name);
    p->setStoredProcName(QString::fromLatin1(prozedurName));
    return p;
}

} // namespace

// All components are created first and linked afterwards, because setTransaction needs both
// pointers. The constructor does not set _dataGlobal; whoever creates the module does that.
T_dataGlobal::T_dataGlobal(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataGlobal"));
    // MV_PROGRAMM_VERSION must expand to a string literal, since the compiler joins it to the text
    // before it.
    Programm_Versionstext = QStringLiteral("Version " MV_PROGRAMM_VERSION);
    Programm_DB_Stand = MV_SCHEMA_LEVEL;

    // Unlike the transactions made by rcTransaktion, this one is not given the rcParameter
    // settings here.
    IBTransactionTemp = komponente<mv::db::Transaction>(this, "IBTransactionTemp");
    tabSystem = komponente<mv::db::Query>(this, "tabSystem");
    tabSystem->setSql(QStringLiteral("select s.* from system s"));
    IBQrySkipRecord = komponente<mv::db::Query>(this, "IBQrySkipRecord");
    quTemp = komponente<mv::db::Query>(this, "quTemp");
    Trans_QuTemp = rcTransaktion(this, "Trans_QuTemp");
    IBSQL = komponente<mv::db::Statement>(this, "IBSQL");
    IBTa = rcTransaktion(this, "IBTa");
    ta_Exec = rcTransaktion(this, "ta_Exec");
    sp_FORMULARE_NEXTNUMMER = prozedur(this, "sp_FORMULARE_NEXTNUMMER", "FORMULARE_NEXTNUMMER");
    qryUpdateProtokoll = komponente<mv::db::Query>(this, "qryUpdateProtokoll");
    qryUpdateProtokoll->setSql(QStringLiteral("select max(U.taetigkeitnr) as MaxTaetNr from updateProtokoll U"));
    qryGetZahlZielData = komponente<mv::db::Query>(this, "qryGetZahlZielData");
    qryGetZahlZielData->setSql(QStringLiteral("select * from ZahlZiel_Get_Data(:ZahlZielNr,:RechDatum,:RechBrutto)"));
    QMengenEinheit = komponente<mv::db::Query>(this, "QMengenEinheit");
    QMengenEinheit->setSql(QStringLiteral("select * from MengEinh order by Meng_Einh"));
    qry_Kunde_Sperre = komponente<mv::db::Query>(this, "qry_Kunde_Sperre");
    qry_Kunde_Sperre->setSql(QStringLiteral(
        "select ks.AUFTRAGSSPERRE, ks.LIEFERSPERRE from KUNDEN ks where ks.KUNDENNR = :iKundenNr"));
    ta_Kunde_Sperre = rcTransaktion(this, "ta_Kunde_Sperre");
    qry_Get_BriefanredeFormen = komponente<mv::db::Query>(this, "qry_Get_BriefanredeFormen");
    qry_Get_BriefanredeFormen->setSql(QStringLiteral(
        "select baf.NUMMER, baf.ANREDE, baf.SORTIERUNG from BRIEFANREDEFORMEN baf order by baf.SORTIERUNG asc"));
    ta_View = rcTransaktion(this, "ta_View");
    qry_Get_KonsiLagerplaetze_Kunde = komponente<mv::db::Query>(this, "qry_Get_KonsiLagerplaetze_Kunde");
    // The where clause tests columns of both outer-joined tables, so a place without a matching
    // type or category has NULL there and drops out, as with inner joins.
    qry_Get_KonsiLagerplaetze_Kunde->setSql(QStringLiteral(
        "select lo.NUMMER, lo.LAGERORT from LAGERORT lo "
        "left outer join LAGERTYPEN lt on (lt.NUMMER = lo.LAGERTYP) "
        "left outer join LAGER_KATEGORIEN lk on (lk.KURZ = lt.LAGER_KATEGORIE) "
        "where (lt.NUMMER_KUNDE = :iKundenNr) and (lk.KURZ = :cLagerkategorieKurz)"));
    qryProformaUmstellung = komponente<mv::db::Query>(this, "qryProformaUmstellung");
    // Rows whose Proforma_RechNr is NULL are left out too, since the comparison with NULL is not
    // true.
    qryProformaUmstellung->setSql(
        QStringLiteral("Select RechNr, Proforma_RechNr, BemerkungIntern from Rechkopf where Proforma_RechNr > 0"));
    // The key RECHNR and the field BEMERKUNGINTERN named here are both columns of the select
    // above; keep the two lists in step.
    satzaenderung::nurGeaenderteSchreiben(qryProformaUmstellung, QStringLiteral("RECHKOPF"), QStringLiteral("RECHNR"),
                                          {QStringLiteral("BEMERKUNGINTERN")});
    IBTrans_Proforma = rcTransaktion(this, "IBTrans_Proforma");
    qry_Ist_NichtArbeitstag = komponente<mv::db::Query>(this, "qry_Ist_NichtArbeitstag");
    // An aggregate without group by returns exactly one row, so a date that is not in the table
    // still gives 'N' and not an empty result. Duplicate entries for a day still give 'J'.
    qry_Ist_NichtArbeitstag->setSql(QStringLiteral("select\n"
                                                   "  case\n"
                                                   "    when count(n.DATUM) = 0 then 'N'\n"
                                                   "    else 'J'\n"
                                                   "  end as IST_NICHTARBEITSTAG\n"
                                                   "from NICHTARBEITSTAGE n\n"
                                                   "where (n.DATUM = :dDatum)"));
    sprGLOB_GET_WAEHRUNG = prozedur(this, "sprGLOB_GET_WAEHRUNG", "GLOB_GET_WAEHRUNG");
    sprGLOB_GET_MEHBEZ = prozedur(this, "sprGLOB_GET_MEHBEZ", "GLOB_GET_MEHBEZ");
    sprGLOB_GET_KONTO = prozedur(this, "sprGLOB_GET_KONTO", "GLOB_GET_KONTO");
    sprcGLOB_GET_USTSATZ_DATA = prozedur(this, "sprcGLOB_GET_USTSATZ_DATA", "GLOB_GET_USTSATZ_DATA");
    sprGlob_get_Kunden_Rabattgruppe_Rabatt =
        prozedur(this, "sprGlob_get_Kunden_Rabattgruppe_Rabatt", "GLOB_GET_KD_RG_RABATT");
    stpGet_Bestwert = prozedur(this, "stpGet_Bestwert", "BESTPOS_GET_BESTWERT");
    sprcZertifizierungen = prozedur(this, "sprcZertifizierungen", "LIEFERANT_ZERTIFIZIERUNGEN");
    sp_DMS_Next_DokNr = prozedur(this, "sp_DMS_Next_DokNr", "DMS_NEXT_DOKUMENTENUMMER");
    IBSP_Gen_DMS_Gruppen_Nr = prozedur(this, "IBSP_Gen_DMS_Gruppen_Nr", "SP_GEN_DMS_GRUPPEN_NR");
    IBTransGenDMSGruppenNr = rcTransaktion(this, "IBTransGenDMSGruppenNr");
    IBSP_ExistVorgang = prozedur(this, "IBSP_ExistVorgang", "VORGANG_EXIST");
    IBTrans_Temp = rcTransaktion(this, "IBTrans_Temp");
    IBSP_SetZielBeleg = prozedur(this, "IBSP_SetZielBeleg", "VORGANG_SET_ZIEL_BELEG_DATA");
    IBTransVorgang_SetZielBeleg = rcTransaktion(this, "IBTransVorgang_SetZielBeleg");
    sp_CheckIndexVorhanden = prozedur(this, "sp_CheckIndexVorhanden", "CHECK_INDEX_VORHANDEN");
    IBSQL_EDI_Temp = komponente<mv::db::Statement>(this, "IBSQL_EDI_Temp");
    IBTransEDI_Temp = rcTransaktion(this, "IBTransEDI_Temp");

    // the components and their transactions, as the module's design names them
    quTemp->setTransaction(Trans_QuTemp);
    IBSQL->setTransaction(IBTa);
    // IBTransactionTemp is shared by this query, tabSystem and qry_Get_KonsiLagerplaetze_Kunde, so
    // ending it for one of them affects the others as well.
    IBQrySkipRecord->setTransaction(IBTransactionTemp);
    tabSystem->setTransaction(IBTransactionTemp);
    // ta_Exec is shared in the same way with sp_CheckIndexVorhanden.
    qry_Ist_NichtArbeitstag->setTransaction(ta_Exec);
    sp_CheckIndexVorhanden->setTransaction(ta_Exec);
    qry_Kunde_Sperre->setTransaction(ta_Kunde_Sperre);
    qry_Get_BriefanredeFormen->setTransaction(ta_View);
    qry_Get_KonsiLagerplaetze_Kunde->setTransaction(IBTransactionTemp);
    qryProformaUmstellung->setTransaction(IBTrans_Proforma);
    IBSP_Gen_DMS_Gruppen_Nr->setTransaction(IBTransGenDMSGruppenNr);
    IBSP_ExistVorgang->setTransaction(IBTrans_Temp);
    IBSP_SetZielBeleg->setTransaction(IBTransVorgang_SetZielBeleg);
    IBSQL_EDI_Temp->setTransaction(IBTransEDI_Temp);

    // creation steps of the module
    Formulare_Anzahl = 0;
    Artikel_Bezeichnung_Auswahl.clear();
    Inventur_Datum = QDateTime();
    Aufgaben_Fenster_Anzahl = 0;
    Ereignisprotokoll_Fenster_Anzahl = 0;
}

// The children are still alive here, because QObject deletes them only after this body has run;
// that is what makes the walk below possible.
T_dataGlobal::~T_dataGlobal()
{
    // The global pointer is cleared only if it refers to this instance, so destroying a second
    // module leaves the registered one in place.
    if (_dataGlobal == this)
        _dataGlobal = nullptr;
    // the module's own transactions end here; nothing of them is kept open
    for (mv::db::Transaction* t : eigeneTransaktionen(this))
        transaktionAbschliessen(t);
}

// Both pointers are stored without taking ownership.
void T_dataGlobal::setHauptDatenbank(mv::db::Database* datenbank, mv::db::Transaction* transaktion)
{
    m_hauptDb = datenbank;
    m_hauptTa = transaktion;
    for (mv::db::Transaction* t : eigeneTransaktionen(this)) {
        // This has to come before the switch, since work still open belongs to the database the
        // transaction had until now.
        transaktionFestschreiben(t);
        t->setDefaultDatabase(datenbank);
    }
    // the components that name the main connection
    for (QObject* k : children()) {
        // Only direct children are visited here, while the transaction loop above also goes into
        // nested objects. The three skipped queries keep whatever database they had.
        if (k == qryGetZahlZielData || k == qryUpdateProtokoll || k == QMengenEinheit)
            continue;  // bound before each opening
        if (auto* o = dynamic_cast<mv::db::DbObject*>(k))
            o->setDatabase(datenbank);
    }
    // The number procedure runs in the main window's transaction, so its work is committed or
    // rolled back together with whatever else is open there.
    sp_FORMULARE_NEXTNUMMER->setTransaction(transaktion);
}

// Rueckgabe_1 to Rueckgabe_3 are not touched. A new hand-over field must be added here, or the
// next form could read a value left by an earlier one.
void T_dataGlobal::_Uebergabe_Leeren()
{
    Uebergabe_Text_1.clear();
    Uebergabe_Text_2.clear();
    Uebergabe_Text_3.clear();
    Uebergabe_Text_4.clear();
    Uebergabe_Text_5.clear();
    Uebergabe_Zahl_1 = Uebergabe_Zahl_2 = Uebergabe_Zahl_3 = Uebergabe_Zahl_4 = Uebergabe_Zahl_5 = 0;
    Uebergabe_Wert_1 = Uebergabe_Wert_2 = Uebergabe_Wert_3 = Uebergabe_Wert_4 = Uebergabe_Wert_5 = 0;
    Uebergabe_Flag_1 = Uebergabe_Flag_2 = Uebergabe_Flag_3 = Uebergabe_Flag_4 = Uebergabe_Flag_5 =
        Uebergabe_Flag_6 = false;
}
