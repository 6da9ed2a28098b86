// The verify rules and field mappings of a partner's message type.
#include "interfaces/edi/daten/edimapping.h"

#include "core/data/aenderungsdienst.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "interfaces/edi/daten/dmedi.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Reads one incoming transfer as a sample, reads and changes the verify rules, and loads and saves
// the column mappings derived from them. The database work of each method runs in a lambda given
// to _Transaktion_Ausfuehren on the shared m_t; the lambda fills locals of the method, which are
// handed out only once that call reports success. The writing methods ask for administrator mode
// before touching the database, go through stored procedures that return the row number, and
// announce the change through TAenderungsdienst after success. Rows flagged 'J' in sy_geloescht
// count as removed: this query leaves them out, while the mapping load keeps their column and
// blanks the mapping.
const QString kRegelnSql = QStringLiteral(
    "select ediv.nummer, ediv.nummer_verify, ediv.json_pfad, ediv.verify_wert, ediv.sy_geloescht from edi_verify_daten "
    "ediv where ediv.nummer > 0 and ediv.sy_geloescht = 'N' and ediv.nummer_verify = :nummer_verify order by "
    "ediv.nummer");

// Both joins are inner, so a transfer whose typ_nr or status_nr has no row in edi_typ or
// edi_status yields nothing, just like an unknown number.
const QString kTransferSql = QStringLiteral(
    "select edii.nummer, edii.datum_eingang, edii.daten_edi, edii.daten_json, edii.edi_log, edii.daten_xml, "
    "et.typ_text, et.typ_nr, es.status_text, es.status_nr from edi_transfer_in edii join edi_typ et on (et.typ_nr = "
    "edii.typ_nr) join edi_status es on (es.status_nr = edii.status_nr) where edii.nummer = :nummer");

// The key reported is the number of the rule set, not of the single rule, so adding or deleting
// any rule under NummerVerify 7 reports "7". Mapping changes differ: they report the number of the
// row itself.
void regelnMelden(int NummerVerify)
{
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_VERIFY_DATEN"), QString::number(NummerVerify),
                                        TAenderung::Geaendert, nullptr);
}

} // namespace

// A transaction passed in is only borrowed and must outlive this object; without one the service
// creates its own. m_t reads m_eigene in the initializer list, which works because the class
// declares m_eigene before m_t. Swapping the two members would read the pointer before it is
// constructed.
TEDI_Mapping_Dienst::TEDI_Mapping_Dienst(mv::db::Transaction* t)
    : m_eigene(t ? nullptr : neueTransaktion(nullptr, QStringLiteral("ta_EDI_Mapping"))), m_t(t ? t : m_eigene.get())
{
}

// Ends only the transaction created here; a borrowed one is left to its owner.
TEDI_Mapping_Dienst::~TEDI_Mapping_Dienst()
{
    if (m_eigene)
        transaktionAbschliessen(m_eigene.get());
}

TErgebnis<TEDI_Transfer_Beispiel> TEDI_Mapping_Dienst::_Get_EDI_Daten(int Nummer)
{
    TEDI_Transfer_Beispiel b;
    // Tells a missing row apart from a failed read: both leave b at its defaults, but only the
    // failure travels back in r.
    bool gefunden = false;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t),
        QStringLiteral("Problem beim Ermitteln der EDI-Daten:\r\n") + kTransferSql + QStringLiteral("\r\nSatznummer: ")
            + QString::number(Nummer) + QStringLiteral("\r\n"),
        [&] {
            auto q = abfrage(m_t, kTransferSql, {{QStringLiteral("nummer"), Nummer}});
            q->open();
            if (!q->eof()) {
                gefunden = true;
                const auto t = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
                b.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
                b.DatumEingang = q->fieldByName(QStringLiteral("DATUM_EINGANG")).asDateTime();
                b.TypText = t("TYP_TEXT");
                b.StatusText = t("STATUS_TEXT");
                b.Edi = t("DATEN_EDI");
                b.Xml = t("DATEN_XML");
                b.Json = t("DATEN_JSON");
                b.Log = t("EDI_LOG");
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // The read itself succeeded without a row, so the caller gets Abgebrochen instead of an empty
    // sample.
    if (!gefunden)
        return TErgebnis<>::Abgebrochen();
    return b;
}

// No rules for NummerVerify is a success with an empty list. The list comes in ascending rule
// number.
TErgebnis<QList<TEDI_Verify_Regel>> TEDI_Mapping_Dienst::_Verify_Daten(int NummerVerify)
{
    QList<TEDI_Verify_Regel> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Lesen der Verify-Daten:\r\n") + kRegelnSql + QStringLiteral("\r\n"),
        [&] {
            auto q = abfrage(m_t, kRegelnSql, {{QStringLiteral("nummer_verify"), NummerVerify}});
            for (q->open(); !q->eof(); q->next())
                l << TEDI_Verify_Regel{q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                       q->fieldByName(QStringLiteral("NUMMER_VERIFY")).asInteger(),
                                       q->fieldByName(QStringLiteral("JSON_PFAD")).asString(),
                                       q->fieldByName(QStringLiteral("VERIFY_WERT")).asString()};
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return l;
}

TErgebnis<int> TEDI_Mapping_Dienst::_Verify_Daten_Add(int NummerVerify, const QString& JsonPfad, const QString& Wert)
{
    if (TErgebnis<> a = TDM_EDI::_Ist_Admin_Modus(); !a)
        return a;
    int nr = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Hinzufügen von Verify-Daten:\r\n"),
        [&] {
            // The -1 stands in for the number a new rule does not have yet, and 'N' marks it as
            // not deleted. O_INUMMER brings back the number that the caller receives.
            nr = wert(m_t, QStringLiteral("select O_INUMMER from EDI_VERIFY_DATEN_IU(-1, :verify, :pfad, :wert, 'N')"),
                      {{QStringLiteral("verify"), NummerVerify},
                       {QStringLiteral("pfad"), JsonPfad},
                       {QStringLiteral("wert"), Wert}})
                     .toInt();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    // Reached only after the transaction step succeeded, so a failed insert is never announced.
    regelnMelden(NummerVerify);
    return nr;
}

TErgebnis<> TEDI_Mapping_Dienst::_Verify_Daten_Delete(const TEDI_Verify_Regel& Regel)
{
    if (TErgebnis<> a = TDM_EDI::_Ist_Admin_Modus(); !a)
        return a;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Löschen von Verify-Daten:\r\n"),
        [&] {
            // Uses the same procedure as _Verify_Daten_Add, but with the existing number and 'J'
            // as the flag. The path and value go along because the procedure takes the full row,
            // so Regel should be passed as it was loaded.
            wert(m_t, QStringLiteral("select O_INUMMER from EDI_VERIFY_DATEN_IU(:nummer, :verify, :pfad, :wert, 'J')"),
                 {{QStringLiteral("nummer"), Regel.Nummer},
                  {QStringLiteral("verify"), Regel.NummerVerify},
                  {QStringLiteral("pfad"), Regel.JsonPfad},
                  {QStringLiteral("wert"), Regel.Wert}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (r)
        regelnMelden(Regel.NummerVerify);
    return r;
}

TErgebnis<QList<TEDI_Mapping_Zeile>> TEDI_Mapping_Dienst::_Lade_Mapping_Tbl(int TypNr, int NummerVerify)
{
    QList<TEDI_Mapping_Zeile> l;
    // Any other type is a success with an empty list, without a database access.
    if (TypNr != kTypBestellung)
        return l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(m_t), QStringLiteral("Problem beim Laden der Feldliste & Mapping für das Mappen:\r\n"),
        [&] {
            // The column list comes from Firebird's system table, so a new EDI_ column in
            // EDI_IN_ORDERS appears without a change here. The test on nummer_verify has to stay
            // in the join condition: in the where clause it would drop the columns that have no
            // mapping yet. These come back with -1 for both numbers, not with the NummerVerify
            // asked for. The escape makes the underscore literal: EDI_X matches, EDIX1 does not.
            auto q = abfrage(
                m_t,
                QStringLiteral(
                    "select rdbrf.rdb$field_name, rdbrf.rdb$field_source, rdbrf.rdb$description, coalesce(emd.nummer, -1) "
                    "as nummer, coalesce(emd.nummer_verify, -1) as nummer_verify, emd.feldname_mv, emd.mapping_typ, "
                    "emd.mapping, emd.muster_daten, emd.modyfier, emd.sy_geloescht from rdb$relation_fields rdbrf left "
                    "outer join edi_mapping_daten emd on ((emd.feldname_mv = rdbrf.rdb$field_name) and "
                    "(emd.nummer_verify = :nummer_verify)) where trim(upper(rdbrf.rdb$relation_name)) = "
                    "trim(upper(:relation_name)) and (rdbrf.rdb$field_name like 'EDI\\_%' escape '\\') order by "
                    "rdbrf.rdb$field_name"),
                {{QStringLiteral("nummer_verify"), NummerVerify}, {QStringLiteral("relation_name"), QStringLiteral("EDI_IN_ORDERS")}});
            for (q->open(); !q->eof(); q->next()) {
                const auto t = [&q](const char* n) { return q->fieldByName(QLatin1String(n)).asString(); };
                TEDI_Mapping_Zeile z;
                // Firebird can pad system names with blanks; untrimmed, Feld would carry them into
                // comparisons and into the save.
                z.Feld = t("RDB$FIELD_NAME").trimmed();
                z.FeldTyp = t("RDB$FIELD_SOURCE").trimmed();
                z.Info = t("RDB$DESCRIPTION");
                z.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
                z.NummerVerify = q->fieldByName(QStringLiteral("NUMMER_VERIFY")).asInteger();
                // a removed mapping shows as none; saving it again revives its row
                if (t("SY_GELOESCHT").trimmed() != QLatin1String("J")) {
                    z.MappingTyp = t("MAPPING_TYP").trimmed();
                    z.Mapping = t("MAPPING");
                    z.Musterdaten = t("MUSTER_DATEN");
                    z.Modyfier = t("MODYFIER");
                } else {
                    // Nummer stays filled, so a later save addresses the same row. The flag is
                    // written back as it stands, so it must be cleared for the mapping to count
                    // again.
                    z.Geloescht = true;
                }
                l << z;
            }
            q->close();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!r)
        return r;
    return l;
}

// Zeilen is changed in place. With rows A and C changed and B not, a failure at C leaves A saved,
// numbered and announced, B skipped and C still marked, so a second call tries only C. The
// administrator check comes first, even if no row has changed.
TErgebnis<> TEDI_Mapping_Dienst::_Mapping_Speichern(QList<TEDI_Mapping_Zeile>& Zeilen)
{
    if (TErgebnis<> a = TDM_EDI::_Ist_Admin_Modus(); !a)
        return a;
    for (TEDI_Mapping_Zeile& z : Zeilen) {
        if (!z.Geaendert)
            continue;
        // A local copy, so a failed save leaves the row's own number untouched.
        int nr = z.Nummer;
        const TErgebnis<> r = _Transaktion_Ausfuehren(
            gebunden(m_t), QStringLiteral("Problem beim Speichern des Mapping:\r\n"),
            [&] {
                // Verify number and deleted flag are taken from the row itself; a row loaded
                // without a mapping still holds -1 as NummerVerify unless the caller has set it.
                nr = wert(m_t,
                          QStringLiteral("select O_INUMMER from EDI_MAPPING_DATEN_IU(:nummer, :verify, :feld, :typ, "
                                         ":mapping, :modyfier, :geloescht, :muster)"),
                          {{QStringLiteral("nummer"), z.Nummer},
                           {QStringLiteral("verify"), z.NummerVerify},
                           {QStringLiteral("feld"), z.Feld},
                           {QStringLiteral("typ"), z.MappingTyp},
                           {QStringLiteral("mapping"), z.Mapping},
                           {QStringLiteral("modyfier"), z.Modyfier},
                           {QStringLiteral("geloescht"), z.Geloescht ? QStringLiteral("J") : QStringLiteral("N")},
                           {QStringLiteral("muster"), z.Musterdaten}})
                         .toInt();
            },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        if (!r)
            return r;
        // The row takes over the returned number, so saving it again passes that number instead of
        // -1.
        z.Nummer = nr;
        z.Geaendert = false;
        TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_MAPPING_DATEN"), QString::number(nr),
                                            TAenderung::Geaendert, nullptr);
    }
    return {};
}
