// T_dataLookUp: set-up of the caches, the counter and the refresh of a cache.
#include "admin/lookup/datalookup.h"

#include <utility>

#include "admin/lookup/intern.h"
#include "components/treelist/qvtreelist.h"
#include "core/data/dataglobal.h"
#include "core/data/satzaenderung.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/memtable/ibmemtable.h"
#include "core/memtable/memtable.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace lookup_intern;
using mv::db::FieldType;

namespace {

// One column of a memory table. groesse is the length of a string column; the number and blob
// columns pass 0.
struct Feld {
    const char* name;
    FieldType typ;
    int groesse;
};

const FieldType I = FieldType::Integer;
const FieldType S = FieldType::String;
const FieldType F = FieldType::Float;

// Defines the columns only; the rows arrive later through the load methods.
void felderAnlegen(mv::db::MemoryDataSet* t, std::initializer_list<Feld> felder)
{
    for (const Feld& f : felder)
        t->addFieldDef(QString::fromLatin1(f.name), f.typ, f.groesse);
}

} // namespace

// Sets up the caches without opening a query. einrichten() fills a slot, then one of the lambdas
// attaches the container its Art needs: a memory table, an IB memory table or a tree list. The
// rows come on a later access, when the counter is compared with the start version. The name given
// as objekt is the key in UPDATE_STATUS, so changing it makes the cache follow another counter.
T_dataLookUp::T_dataLookUp(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("_dataLookUp"));
    // ta_Temp carries the cache queries and ta_Exec the counter queries, so reading or creating a
    // counter can commit without ending a load.
    ta_Temp = new mv::db::Transaction(this);
    ta_Temp->setObjectName(QStringLiteral("ta_Temp"));
    ta_Temp->setParams(rcParameter());
    ta_Exec = new mv::db::Transaction(this);
    ta_Exec->setObjectName(QStringLiteral("ta_Exec"));
    ta_Exec->setParams(rcParameter());

    qry_UpdateStatus = new mv::db::Query(this);
    qry_UpdateStatus->setObjectName(QStringLiteral("qry_UpdateStatus"));
    qry_UpdateStatus->setTransaction(ta_Exec);
    qry_UpdateStatus->setSql(QStringLiteral("select NUMMER, OBJEKT, WERT, DATUM from UPDATE_STATUS "
                                            "where OBJEKT = :cObjekt"));
    qry_UpdateStatus_Insert = new mv::db::Query(this);
    qry_UpdateStatus_Insert->setObjectName(QStringLiteral("qry_UpdateStatus_Insert"));
    qry_UpdateStatus_Insert->setTransaction(ta_Exec);
    // A new counter starts at 1, which differs from both start versions, -999 and 0, so the cache
    // loads on its first check.
    qry_UpdateStatus_Insert->setSql(QStringLiteral("insert into UPDATE_STATUS (NUMMER, OBJEKT, WERT, DATUM) "
                                                   "values (GEN_ID(GEN_UPDATE_STATUS_ID, 1), :COBJEKT, 1, 'NOW')"));
    qry_KundLief_Mengeneinheit = new mv::db::Query(this);
    qry_KundLief_Mengeneinheit->setObjectName(QStringLiteral("qry_KundLief_Mengeneinheit"));
    // Runs in ta_Temp like the cache queries, so it shares their transaction and not that of the
    // counters.
    qry_KundLief_Mengeneinheit->setTransaction(ta_Temp);
    qry_KundLief_Mengeneinheit->setSql(QStringLiteral(
        "select m.meng_einh from mengeinh_kund_lief m "
        "where m.kunde_lieferant_typ = :KUNDE_LIEFERANT_TYP and m.kunde_lieferant_nr = :KUNDE_LIEFERANT_NR "
        "and m.nummer_meng_einh = :NUMMER_MENG_EINH and m.nummer > 0 order by m.nummer"));

    // a memory table of the module for the rows of a cache
    auto speicher = [this](Cache& c, const QString& name, std::initializer_list<Feld> felder) {
        // The load methods fill this table through c.tabelle; the MemTbl_ member set from the
        // return value points to the same object.
        TqvMemTable* t = speicherTabelle(this, name);
        felderAnlegen(t, felder);
        c.tabelle = t;
        return t;
    };

    // Short names for the two reload rules that mussLaden() applies.
    const Regel ab = Regel::Abweichend;
    const Regel np = Regel::NichtPositivOderAbweichend;

    // AKTIV and the two SPERRE columns are delivered and not filtered on, so inactive customers
    // are in the list too. In SQL a null operand makes the result of || null, so a customer
    // without PLZ or ORT has no PLZ_ORT.
    Cache& kunden = einrichten(cKunden, QStringLiteral("KUNDEN"), QStringLiteral("Kunden"), ab, Art::Kunden,
        QStringLiteral("select k.SUCHNAME, k.ART, k.KUNDENNR, k.PLZ, k.ORT, k.AUFTRAGSSPERRE, k.DEBITORNR, "
                       "k.LIEFERSPERRE, cast(k.KUNDENNR as varchar(10)) as KUNDENNR_STR, "
                       "Trim(k.PLZ) || ' ' || Trim(k.ORT) as PLZ_ORT, k.AKTIV from KUNDEN k "
                       "where k.KUNDENNR > 0 order by k.SUCHNAME asc"));
    // The lengths follow the query: KUNDENNR_STR is cast to 10 characters, and PLZ_ORT needs 10
    // for PLZ, one blank and 100 for ORT, together 111. A longer PLZ or ORT needs a longer PLZ_ORT
    // as well.
    MemTbl_Kunden = speicher(kunden, QStringLiteral("MemTbl_Kunden"),
                             {{"SUCHNAME", S, 100}, {"ART", S, 20}, {"KUNDENNR", I, 0}, {"PLZ", S, 10}, {"ORT", S, 100},
                              {"AUFTRAGSSPERRE", S, 1}, {"DEBITORNR", I, 0}, {"LIEFERSPERRE", S, 1},
                              {"KUNDENNR_STR", S, 10}, {"PLZ_ORT", S, 111}, {"AKTIV", S, 1}});

    // Rows whose geloescht is null are left out as well, since the comparison with 'N' is then not
    // true.
    Cache& status = einrichten(cVorgangStatus, QStringLiteral("VORGANG_STATUS"), QStringLiteral("Vorgang_Status"),
        np, Art::Speicher,
        QStringLiteral("select vs.nummer, vs.status, vs.vorgang_erledigt_setzen from vorgang_status vs "
                       "where vs.nummer > 0 and vs.geloescht = 'N' order by vs.status"));
    MemTbl_Vorgang_Status = speicher(status, QStringLiteral("MemTbl_Vorgang_Status"),
                                     {{"NUMMER", I, 0}, {"STATUS", S, 100}, {"VORGANG_ERLEDIGT_SETZEN", S, 1}});

    Cache& typ = einrichten(cVorgangTyp, QStringLiteral("VORGANG_TYP"), QStringLiteral("Vorgang_Typ"), np,
        Art::Speicher,
        QStringLiteral("select vt.nummer, vt.typ from vorgang_typ vt "
                       "where vt.nummer > 0 and vt.geloescht = 'N' order by vt.typ"));
    MemTbl_Vorgang_Typ = speicher(typ, QStringLiteral("MemTbl_Vorgang_Typ"), {{"NUMMER", I, 0}, {"TYP", S, 100}});

    Cache& erfassung = einrichten(cVorgangTypErfassung, QStringLiteral("VORGANG_TYP_ERFASSUNG"),
        QStringLiteral("Vorgang_Typ_Erfassung"), np, Art::Speicher,
        QStringLiteral("select vte.nummer, vte.typ_erfassung from vorgang_typ_erfassung vte "
                       "where vte.nummer > 0 and vte.geloescht = 'N' order by vte.typ_erfassung"));
    MemTbl_Vorgang_Typ_Erfassung = speicher(erfassung, QStringLiteral("MemTbl_Vorgang_Typ_Erfassung"),
                                            {{"NUMMER", I, 0}, {"TYP_ERFASSUNG", S, 100}});

    Cache& user = einrichten(cUserDaten, QStringLiteral("USERDATEN"), QStringLiteral("UserDaten"), np, Art::Speicher,
        QStringLiteral("select u.nummer, u.name, u.username from userdaten u "
                       "where u.name is not null order by u.name"));
    MemTbl_UserDaten = speicher(user, QStringLiteral("MemTbl_UserDaten"),
                                {{"NUMMER", I, 0}, {"NAME", S, 100}, {"USERNAME", S, 100}});

    // The alias gives the column the name that the memory table defines. Art::Artikeltypen sends
    // the load through ladeTyp() and not ladeSpeicher(), which changes what happens after a
    // failure.
    Cache& artikeltyp = einrichten(cArtikeltyp, QStringLiteral("ARTIKELTYP"), QStringLiteral("Artikeltypen"), ab,
        Art::Artikeltypen,
        QStringLiteral("select a.NUMMER, a.ARTIKELTYP, a.ARTIKELTYPBEZEICHNUNG as ARTIKELBEZEICHNUNG "
                       "from ARTIKELTYP a order by a.ARTIKELTYPBEZEICHNUNG"));
    MemTbl_Artikeltypen = speicher(artikeltyp, QStringLiteral("MemTbl_Artikeltypen"),
                                   {{"NUMMER", I, 0}, {"ARTIKELTYP", S, 3}, {"ARTIKELBEZEICHNUNG", S, 100}});

    Cache& barcodeTypen = einrichten(cBarcodeTypen, QStringLiteral("BARCODE_SYMBOLOGY"),
        QStringLiteral("Barcode-Typen"), np, Art::Speicher,
        QStringLiteral("select bs.* from barcode_symbology bs order by bs.barcode_name"));
    MemTbl_Barcode_Typen = speicher(barcodeTypen, QStringLiteral("MemTbl_Barcode_Typen"),
                                    {{"NUMMER", I, 0}, {"BARCODE_SYMBOLOGY", S, 100}, {"BARCODE_NAME", S, 100}});

    // The outer join keeps an assignment whose symbology has no row; its BARCODE_SYMBOLOGY_NAME is
    // then null. Although two tables are read, the cache is compared with the counter
    // BARCODE_ZUORDNUNG alone.
    Cache& zuordnung = einrichten(cBarcodeZuordnung, QStringLiteral("BARCODE_ZUORDNUNG"),
        QStringLiteral("Barcode-Zuordnungen"), np, Art::Speicher,
        QStringLiteral("select bz.*, bs.barcode_name as barcode_symbology_name from barcode_zuordnung bz "
                       "left outer join barcode_symbology bs on (bs.barcode_symbology = bz.barcode_symbology) "
                       "order by bz.nummer"));
    MemTbl_Barcode_Zuordnung = speicher(zuordnung, QStringLiteral("MemTbl_Barcode_Zuordnung"),
                                        {{"NUMMER", I, 0}, {"KUNDE_LIEFERANT_TYP", S, 5}, {"KUNDE_LIEFERANT_NR", S, 10},
                                         {"AUSGABE_BEREICH", S, 50}, {"BARCODE_SYMBOLOGY", S, 100},
                                         {"BARCODE_SYMBOLOGY_NAME", S, 100}, {"BARCODE_GENERATOR_NAME", S, 100},
                                         {"BARCODE_HOEHE", I, 0}});

    Cache& meh = einrichten(cMengeneinheiten, QStringLiteral("MENGEINH"), QStringLiteral("Mengeneinheiten"), ab,
        Art::Speicher, QStringLiteral("select m.* from mengeinh m order by m.meng_einh"));
    MemTbl_Mengeneinheiten = speicher(meh, QStringLiteral("MemTbl_Mengeneinheiten"),
                                      {{"NUMMER", I, 0}, {"MENG_EINH", S, 100}});

    Cache& preis = einrichten(cPreiseinheiten, QStringLiteral("PREISEIN"), QStringLiteral("Preiseinheiten"), ab,
        Art::Speicher, QStringLiteral("select p.* from preisein p order by p.preis_einh"));
    MemTbl_Preiseinheiten = speicher(preis, QStringLiteral("MemTbl_Preiseinheiten"), {{"PREIS_EINH", F, 0}});

    Cache& waehrung = einrichten(cWaehrungen, QStringLiteral("WAEHRUNG"), QStringLiteral("Währungseinheiten"), ab,
        Art::Speicher, QStringLiteral("select w.* from waehrung w order by w.nummer"));
    MemTbl_Waehrungen = speicher(waehrung, QStringLiteral("MemTbl_Waehrungen"),
                                 {{"NUMMER", I, 0}, {"KZ", S, 10}, {"BEZEICHNUNG", S, 100}, {"FAKTOR", F, 0}});

    Cache& ziele = einrichten(cZahlungsziele, QStringLiteral("ZAHLUNGSZIELE"), QStringLiteral("Zahlungsziele"), ab,
        Art::Speicher, QStringLiteral("select z.* from zahlungsziele z order by z.bezeichnung"));
    MemTbl_Zahlungsziele = speicher(ziele, QStringLiteral("MemTbl_Zahlungsziele"),
                                    {{"NUMMER", I, 0}, {"BEZEICHNUNG", S, 250}});

    // Trim and Upper let a type match despite case or outer blanks, so ' ek-kosten ' is included.
    // The same expression sorts the EK-KOSTEN accounts before the EK-NEBENKOSTEN ones, each group
    // by account number.
    Cache& konten = einrichten(cKonten, QStringLiteral("KONTEN"), QStringLiteral("EK-Fibu-Konten"), ab,
        Art::Speicher,
        QStringLiteral("select k.* from konten k where Trim(Upper(k.typ)) in ('EK-KOSTEN','EK-NEBENKOSTEN') "
                       "order by Trim(Upper(k.typ)), k.kontonr"));
    // Starting at 0 and not at -999 means that, under the rule Abweichend, a counter of 0 counts
    // as already loaded and no query runs; a counter of 1 loads.
    konten.version = 0;
    MemTbl_EKFibuKonten = speicher(konten, QStringLiteral("MemTbl_EKFibuKonten"),
                                   {{"NUMMER", I, 0}, {"KONTONR", I, 0}, {"TYP", S, 30}});

    Cache& personal = einrichten(cPersonal, QStringLiteral("PERSONAL"), QStringLiteral("Personal"), ab,
        Art::Speicher, QStringLiteral("select p.* from personal p order by p.nachname, p.vorname"));
    MemTbl_Personal = speicher(personal, QStringLiteral("MemTbl_Personal"),
                               {{"NR", I, 0}, {"PERSNR", I, 0}, {"NACHNAME", S, 100}, {"VORNAME", S, 100},
                                {"AKTIV", S, 1}});

    // A report named Liste with report R and file r.x gets the text "Liste     [R -> r.x]". The
    // text is null as soon as one part is null, while the separate columns still hold the other
    // parts.
    Cache& reporte = einrichten(cReportobjekte, QStringLiteral("REPORTOBJEKTE"), QStringLiteral("Reportobjekte"), ab,
        Art::Speicher,
        QStringLiteral("select r.nummer, r.reportname || '     [' || r.report || ' -> ' || r.reportdatei || ']' "
                       "as report_text, r.reportname, r.report, r.reportdatei from reportobjekte r "
                       "where r.mit_dokumente_kombinieren = 'J' order by r.reportname"));
    MemTbl_Reportobjekte = speicher(reporte, QStringLiteral("MemTbl_Reportobjekte"),
                                    {{"NUMMER", I, 0}, {"REPORT_TEXT", S, 250}, {"REPORTNAME", S, 100},
                                     {"REPORT", S, 100}, {"REPORTDATEI", S, 100}});

    // withdrawn languages (SY_GELOESCHT = 'J') stay out of every list
    Cache& sprachen = einrichten(cSpracheLaender, QStringLiteral("SPRACHE_LAENDER"), QStringLiteral("Sprache_Länder"),
        np, Art::Speicher,
        QStringLiteral("select sl.nummer, sl.sprache_kz, sl.bezeichnung from sprache_laender sl "
                       "where sl.sy_geloescht = 'N' order by sl.bezeichnung"));
    MemTbl_Sprache_Laender = speicher(sprachen, QStringLiteral("MemTbl_Sprache_Laender"),
                                      {{"NUMMER", I, 0}, {"SPRACHE_KZ", S, 5}, {"BEZEICHNUNG", S, 100}});

    // The counter key BELEGART differs from the table BELEGUNGSART that the rows come from, so
    // _Cache_Version() has to be asked for BELEGART.
    Cache& beleg = einrichten(cBelegarten, QStringLiteral("BELEGART"), QStringLiteral("Belegarten"), ab,
        Art::Belegarten, QStringLiteral("select b.NUMMER, b.BEZEICHNUNG from BELEGUNGSART b order by b.BEZEICHNUNG"));
    MemTbl_Belegarten = speicher(beleg, QStringLiteral("MemTbl_Belegarten"),
                                 {{"NUMMER", I, 0}, {"BEZEICHNUNG", S, 100}});

    auto ibTabelle = [this](Cache& c, const QString& name, std::initializer_list<Feld> felder) {
        // Unlike the plain memory tables, this one stays linked to the cache query, which it gets
        // as its IB dataset below.
        auto* t = new TqvIBMemTable(this);
        t->setObjectName(name);
        felderAnlegen(t, felder);
        // a changed row writes only its changed columns, refused over
        // another workstation's newer change of them
        QStringList spalten;
        // The column list for writing is taken from the field list, so a column added to felder is
        // handed on for writing too.
        for (const Feld& f : felder)
            spalten << QString::fromLatin1(f.name);
        satzaenderung::nurGeaenderteSchreiben(c.query, c.objekt, QStringLiteral("NUMMER"), spalten);
        t->setIBDataset(c.query);
        c.ibTabelle = t;
        // Both pointers name the same object: ladeIBSpeicher() needs the IB type, while tabelle
        // offers it as a plain memory table.
        c.tabelle = t;
        return t;
    };
    // einrichten() is an argument and so runs first; c.query has to exist before ibTabelle hands
    // it on.
    IBMemTbl_LandTyp = ibTabelle(
        einrichten(cLandTyp, QStringLiteral("LANDTYP"), QStringLiteral("LandTyp"), ab, Art::IBSpeicher,
                   QStringLiteral("select l.KENNZEICHEN, l.NUMMER, l.TYP from LANDTYP l order by l.TYP")),
        QStringLiteral("IBMemTbl_LandTyp"), {{"KENNZEICHEN", S, 1}, {"NUMMER", I, 0}, {"TYP", S, 50}});
    IBMemTbl_Edi_Vda_Praeferenz = ibTabelle(
        einrichten(cEdiVdaPraeferenz, QStringLiteral("EDI_VDA_LOOK_PRAEF"), QStringLiteral("EDI-VDA-Präferenzen"),
                   ab, Art::IBSpeicher,
                   QStringLiteral("select e.BEZEICHNUNG, e.NUMMER, e.PRAEFERENZ_STATUS from EDI_VDA_LOOK_PRAEF e "
                                  "order by e.NUMMER")),
        QStringLiteral("IBMemTbl_Edi_Vda_Praeferenz"),
        {{"BEZEICHNUNG", S, 100}, {"NUMMER", I, 0}, {"PRAEFERENZ_STATUS", S, 20}});
    IBMemTbl_Palettenarten = ibTabelle(
        einrichten(cPalettenarten, QStringLiteral("PALETTENART"), QStringLiteral("Palettenarten"), ab,
                   Art::IBSpeicher, QStringLiteral("select p.* from palettenart p order by p.bezeichnung")),
        QStringLiteral("IBMemTbl_Palettenarten"),
        {{"NUMMER", I, 0}, {"BEZEICHNUNG", S, 100}, {"BILD", FieldType::Blob, 0}, {"LADUNGSTRAEGER_TYP", S, 10}});
    // REIHENFOLGE sorts the rows but is not selected, so the intended order lives only in the
    // sequence of the loaded rows.
    Cache& auftragstyp = einrichten(cAuftragstypen, QStringLiteral("AUFTRAGSTYP"), QStringLiteral("Auftragstypen"),
        ab, Art::IBSpeicher,
        QStringLiteral("select a.NUMMER, a.BEZEICHNUNG from AUFTRAGSTYP a where a.NUMMER > 0 order by a.REIHENFOLGE"));
    // As with the KONTEN cache, a counter of 0 is taken as already loaded.
    auftragstyp.version = 0;
    IBMemTbl_Auftragstypen = ibTabelle(auftragstyp, QStringLiteral("IBMemTbl_Auftragstypen"),
                                       {{"NUMMER", I, 0}, {"BEZEICHNUNG", S, 100}});

    auto baumListe = [this](Cache& c, const QString& name, const QString& feldName) {
        auto* b = new mv::comp::TqvTreeList(this);
        b->setObjectName(name);
        b->SetDataSet(c.query);
        // The tree is built from flat rows: OBERNUMMER holds the NUMMER of the parent row, and
        // feldName is the column that becomes the caption. A table set up here therefore needs
        // both number columns.
        b->FieldName_ID = QStringLiteral("NUMMER");
        b->FieldName_ParentID = QStringLiteral("OBERNUMMER");
        b->FieldName_Name = feldName;
        c.baum = b;
        return b;
    };
    // The query has no order by; the widgets do not depend on one, because baum() sorts their
    // nodes by caption.
    TreeList_Lagerorte = baumListe(
        einrichten(cLagerorte, QStringLiteral("LAGERORT"), QStringLiteral("Lagerorte"), np, Art::Baum,
                   QStringLiteral("select * from lagerort")),
        QStringLiteral("TreeList_Lagerorte"), QStringLiteral("LAGERORT"));
    TreeList_Artikelgruppen = baumListe(
        einrichten(cArtikelgruppen, QStringLiteral("ARTIKELGRUPPEN"), QStringLiteral("Artikelgruppen"), np,
                   Art::Baum, QStringLiteral("select * from Artikelgruppen order by Gruppenname")),
        QStringLiteral("TreeList_Artikelgruppen"), QStringLiteral("GRUPPENNAME"));
    TreeList_Materialgruppen = baumListe(
        einrichten(cMaterialgruppen, QStringLiteral("MATGRUPP"), QStringLiteral("Materialgruppen"), np, Art::Baum,
                   QStringLiteral("select * from MatGrupp order by bezeichnung")),
        QStringLiteral("TreeList_Materialgruppen"), QStringLiteral("BEZEICHNUNG"));
    TreeList_Kostenstellengruppen = baumListe(
        einrichten(cKostenstellengruppen, QStringLiteral("KOSTENSTGRUPPE"), QStringLiteral("Kostenstellengruppen"),
                   np, Art::Baum, QStringLiteral("select * from Kostenstgruppe order by bezeichnung")),
        QStringLiteral("TreeList_Kostenstellengruppen"), QStringLiteral("BEZEICHNUNG"));
}

// Empties the listed tables first and then ends both transactions, while all these objects still
// exist. The QObject base class deletes its children only after this body has run.
T_dataLookUp::~T_dataLookUp()
{
    for (TqvMemTable* t : {MemTbl_Vorgang_Status, MemTbl_Vorgang_Typ, MemTbl_Vorgang_Typ_Erfassung, MemTbl_UserDaten,
                           MemTbl_Artikeltypen, MemTbl_Barcode_Typen, MemTbl_Barcode_Zuordnung,
                           MemTbl_Mengeneinheiten, MemTbl_Preiseinheiten, MemTbl_Waehrungen, MemTbl_Zahlungsziele,
                           MemTbl_EKFibuKonten, MemTbl_Personal}) {
        // An exception leaving a destructor would end the program. Catching inside the loop also
        // lets the remaining tables be emptied after one has failed.
        try {
            if (t->active())
                t->emptyDataSet();
        } catch (...) {
        }
    }
    transaktionenAbschliessen({ta_Temp, ta_Exec});
}

// Fills slot nr and creates its query on ta_Temp. The returned reference is the slot itself, so
// what the constructor sets afterwards, such as tabelle, baum or another start version, lands in
// m_caches.
T_dataLookUp::Cache& T_dataLookUp::einrichten(Nr nr, const QString& objekt, const QString& name, Regel regel,
                                              Art art, const QString& sql)
{
    Cache& c = m_caches[nr];
    c.objekt = objekt;
    c.name = name;
    c.regel = regel;
    c.art = art;
    // Differs from a counter of 1 or more and also from the -1 of a row that could not be found,
    // so the first check leads to a load.
    c.version = -999;
    c.query = new mv::db::Query(this);
    c.query->setObjectName(QStringLiteral("qry_") + objekt);
    c.query->setTransaction(ta_Temp);
    c.query->setSql(sql);
    return c;
}

// Compares the name exactly, including case. An unknown name and a cache that was never loaded
// both give -999, so the caller cannot tell them apart; the two caches that start at 0 report 0
// until their first load.
int T_dataLookUp::_Cache_Version(const QString& Objekt) const
{
    for (const Cache& c : m_caches) {
        if (c.objekt == Objekt)
            return c.version;
    }
    return -999;
}

// --- counter ---------------------------------------------------------------------------

namespace {

// the counter of the first row of the query's result; false without a row
bool zaehlerLesen(mv::db::Query* q, const QString& objekt, int& wert)
{
    // The query is reused for each name, so it is closed first; the new parameter value takes
    // effect with the next open().
    q->close();
    q->paramByName(QStringLiteral("cObjekt")).setAsString(objekt);
    q->open();
    const bool gefunden = !q->eof();
    // Without a row wert keeps what the caller put in, which is -1 in _Get_UpdateStatus().
    if (gefunden)
        wert = q->fieldByName(QStringLiteral("WERT")).asInteger();
    q->close();
    return gefunden;
}

} // namespace

// Reads the counter of Objekt and creates it on the first request. For a name without a row the
// first read leaves wert at -1, the insert writes 1 and the second read returns 1. A
// std::exception on the way becomes an error result, so callers have to check the result before
// taking the value.
TErgebnis<int> T_dataLookUp::_Get_UpdateStatus(const QString& Objekt)
{
    try {
        // The database is assigned on each call, before the guard begins to work with ta_Exec.
        _dataGlobal->_Transaktion_DB_Setzen(ta_Exec);
        _dataGlobal->_Dataset_DB_Setzen(qry_UpdateStatus);
        _dataGlobal->_Dataset_DB_Setzen(qry_UpdateStatus_Insert);
        int wert = -1;
        bool gefunden = false;
        {
            // The inner block ends this guard before another one is opened on the same
            // transaction.
            TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
            gefunden = zaehlerLesen(qry_UpdateStatus, Objekt, wert);
            if (!gefunden) {
                qry_UpdateStatus_Insert->paramByName(QStringLiteral("COBJEKT")).setAsString(Objekt);
                qry_UpdateStatus_Insert->execSql();
            }
            // Commits in both cases, also when the row was there and nothing was inserted.
            ta.festschreiben();
        }
        if (!gefunden) {
            // the row just created, read in a transaction of its own
            TransaktionsWaechter ta(ta_Exec);
            zaehlerLesen(qry_UpdateStatus, Objekt, wert);
            ta.festschreiben();
        }
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Update-Status."), e);
    }
}

// A successful result adds nothing, so callers may hand in a result without checking it. The list
// grows until _Ladefehler_Abholen() takes it.
void T_dataLookUp::merken(const QString& routine, const TErgebnis<>& fehler)
{
    if (!fehler)
        m_ladefehler << TBenanntesErgebnis{routine, fehler};
}

// Hands out each collected failure once: the list goes to the caller and an empty one takes its
// place. A second call with no new failure in between returns an empty list.
QList<TBenanntesErgebnis> T_dataLookUp::_Ladefehler_Abholen()
{
    return std::exchange(m_ladefehler, {});
}

// Turns a failed read into nullopt after noting the failure. Callers take nullopt as a reason to
// stop, so the cache keeps its rows and its version and is checked again on the next access.
std::optional<int> T_dataLookUp::zaehler(const Cache& c)
{
    const TErgebnis<int> r = _Get_UpdateStatus(c.objekt);
    if (!r) {
        merken(QStringLiteral("T_dataLookUp._Get_UpdateStatus()"), r);
        return std::nullopt;
    }
    return *r;
}

// --- refresh -------------------------------------------------------------------------------

bool T_dataLookUp::mussLaden(const Cache& c, int zaehler) const
{
    // Under this rule a counter of 0 or less never counts as up to date. With counter and version
    // both at 0 the cache loads on each check, where Abweichend would skip the load.
    if (c.regel == Regel::NichtPositivOderAbweichend && zaehler <= 0)
        return true;
    // Tests for a difference and not for a higher value, so a counter that went back from 9 to 4
    // also triggers a load.
    return zaehler != c.version;
}

// Callers run this before they open their guard on ta_Temp. The query object is reused for each
// load, and closing it here also ends a result that a failed load left open.
void T_dataLookUp::abfrageVorbereiten(Cache& c)
{
    _dataGlobal->_Dataset_DB_Setzen(c.query);
    c.query->close();
    _dataGlobal->_Transaktion_DB_Setzen(ta_Temp);
}

// Brings one cache up to date. False means that the counter could not be read; true does not
// promise new rows. The three kinds with a method of their own return true whatever happened, and
// their failures are found through _Ladefehler_Abholen(). Loads of the kinds Speicher and Baum can
// also throw to the caller.
bool T_dataLookUp::aktualisieren(Cache& c)
{
    // These methods read the counter and decide for themselves, so they return before the common
    // check, which would read it a second time.
    switch (c.art) {
    case Art::Kunden:
        _Get_Kundenliste_Komplett_Intern();
        return true;
    case Art::Artikeltypen:
        _Get_Artikeltypen_Intern();
        return true;
    case Art::Belegarten:
        _Get_Belegarten_Intern();
        return true;
    default:
        break;
    }
    const std::optional<int> z = zaehler(c);
    if (!z)
        return false;
    if (!mussLaden(c, *z))
        return true;
    switch (c.art) {
    case Art::Speicher:
        // This load and ladeBaum() receive the counter because they set the version themselves,
        // before their query is opened.
        ladeSpeicher(c, *z);
        break;
    case Art::IBSpeicher:
        ladeIBSpeicher(c);
        // ladeIBSpeicher() catches a std::exception, so the version moves on after such a failure
        // too, and under Abweichend the next attempt waits for another change of the counter.
        c.version = *z;
        break;
    case Art::Baum:
        ladeBaum(c, *z);
        break;
    default:
        break;
    }
    return true;
}

// Two failures end differently here. A query that does not open is noted and the method returns
// normally; an exception while the rows are copied passes through aktualisieren() to its caller.
// Preparing the query and starting the transaction come before the version is set, so an exception
// there leaves the old version and the next call tries again.
void T_dataLookUp::ladeSpeicher(Cache& c, int zaehler)
{
    abfrageVorbereiten(c);
    TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
    // loaded or not, the cache counts as loaded at this counter: when the
    // query fails the old content stays and the next change of the table
    // tries again; a failing load reaches the caller
    c.version = zaehler;
    const TErgebnis<> geoeffnet = _dataGlobal->_DatasetOpen(
        c.query, QStringLiteral("Problem beim Öffnen der Lookup-Abfrage ") + c.name + QLatin1Char('.'));
    if (!geoeffnet) {
        // The early return skips festschreiben(), so the guard ends without a commit.
        merken(QStringLiteral("T_dataLookUp._Get_") + c.name, geoeffnet);
        return;
    }
    // Reached only with an open query, so the old rows are not touched before the new ones can be
    // read.
    c.tabelle->LoadFromDataSet(*c.query);
    c.query->close();
    ta.festschreiben();
}

// Copies the rows with kopiereZeilen() and notes a std::exception where ladeSpeicher() may let one
// out. If the load fails with the counter at 4 and the version at 3, the version stays 3 and the
// next call loads again.
void T_dataLookUp::_Get_Kundenliste_Komplett_Intern()
{
    Cache& c = m_caches[cKunden];
    const std::optional<int> z = zaehler(c);
    if (!z || !mussLaden(c, *z))
        return;
    try {
        abfrageVorbereiten(c);
        TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
        // Opened before the table is emptied, so a query that fails leaves the old customer list
        // in place.
        c.query->open();
        if (c.tabelle->active())
            c.tabelle->emptyDataSet();
        kopiereZeilen(*c.query, *c.tabelle, false);
        c.query->close();
        ta.festschreiben();
        // Set after the commit, as the last step, so that no earlier failure can mark the list as
        // loaded.
        c.version = *z;
    } catch (const std::exception& e) {
        merken(QStringLiteral("T_dataLookUp._Get_Kundenliste_Komplett_Intern()"),
               TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Kundenliste."), e));
    }
}

void T_dataLookUp::_Get_Artikeltypen_Intern()
{
    Cache& c = m_caches[cArtikeltyp];
    ladeTyp(c, QStringLiteral("Fehler beim Ermitteln der Artikeltypen."),
            QStringLiteral("T_dataLookUp._Get_Artikeltypen_Intern()"));
}

void T_dataLookUp::_Get_Belegarten_Intern()
{
    Cache& c = m_caches[cBelegarten];
    ladeTyp(c, QStringLiteral("Fehler beim Ermitteln der Belegarten."),
            QStringLiteral("T_dataLookUp._Get_Belegarten_Intern"));
}

// Loads a cache for _Get_Artikeltypen_Intern() and _Get_Belegarten_Intern(); fehler is the text of
// a noted failure and routine names its origin. The version is set at the end: with the counter at
// 8 and the version at 7 a failed load leaves 7 and the next call tries again, where
// ladeSpeicher() would already stand at 8 after a query that did not open.
void T_dataLookUp::ladeTyp(Cache& c, const QString& fehler, const QString& routine)
{
    const std::optional<int> z = zaehler(c);
    if (!z || !mussLaden(c, *z))
        return;
    try {
        abfrageVorbereiten(c);
        TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
        c.query->open();
        c.tabelle->LoadFromDataSet(*c.query);
        c.query->close();
        ta.festschreiben();
        c.version = *z;
    } catch (const std::exception& e) {
        // rolled back and ended: ta_Temp is not left running after an error
        merken(routine, TErgebnis<>::Fehler(fehler, e));
    }
}

// Closes the table and fills it again through its linked query. It opens no guard, does not close
// c.query and does not touch the version, which aktualisieren() sets afterwards. A std::exception
// ends in the failure list and not at the caller.
void T_dataLookUp::ladeIBSpeicher(Cache& c)
{
    _dataGlobal->_Transaktion_DB_Setzen(ta_Temp);
    _dataGlobal->_Dataset_DB_Setzen(c.query);
    try {
        c.ibTabelle->close();
        c.ibTabelle->LoadFromIBDataset();
    } catch (const std::exception& e) {
        merken(QStringLiteral("T_dataLookUp._Get_") + c.name,
               TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen der Lookup-Abfrage ") + c.name
                                       + QLatin1Char('.'),
                                   e));
    }
}

// The version is set even before the query is prepared, so a failed load is not repeated while the
// counter keeps the same positive value. At 0 or below the rule of the tree caches loads again on
// each check. An exception passes through aktualisieren() up to baum().
void T_dataLookUp::ladeBaum(Cache& c, int zaehler)
{
    // loaded or not, the cache counts as loaded at this counter; a failing
    // load reaches the caller
    c.version = zaehler;
    abfrageVorbereiten(c);
    TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
    c.query->open();
    c.baum->LoadFromDataSet(0, true);
    // baum() walks the root items after this close, so the whole tree has to be built by
    // LoadFromDataSet() beforehand.
    c.query->close();
    ta.festschreiben();
}
