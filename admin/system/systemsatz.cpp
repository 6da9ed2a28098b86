/*
 * Builds the SQL statements for a dataset on table SYSTEM from one list of column names, and fills
 * certain empty fields with fixed values just before a row is posted. Dataset_Einrichten takes the
 * list from Spalten and derives the update and insert statements from it, so a column joins or
 * leaves both at one place, while the selects fetch s.* and do not depend on the list. It also
 * hooks Vor_Dem_Speichern to the dataset, which from then on runs at each post without a further
 * call. The column list and the table of values are constants built on first use and shared by
 * later calls.
 */
#include "admin/system/systemsatz.h"

#include "platform/db/query.h"

namespace SystemSatz {

const QStringList& Spalten()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // Each entry goes into the SQL text unquoted and also serves as a parameter name, so it must
    // be spelled exactly like the column.
    static const QStringList spalten = {
    "NUMMER",
    "NAME",
    "BEZEICHNUNG",
    "STRASSE",
    "PLZORT",
    "TEL",
    "FAX",
    "EMAIL",
    "USTID",
    "EMAILPROGRAMM",
    "DEFLAND",
    "DEFSPRACHE",
    "DEFUST",
    "DEFWAEHRUNGNR",
    "FIBU_EXPORT",
    "DATEVBERATERNR",
    "DATEVMANDANTENNR",
    "DATEVDEFAULTERLOESKTO",
    "DATEVABRECHNR",
    "DATEVDEFAULTKOSTKTO",
    "DATEVABRECHNR_EK",
    "DEFKUNDERLOESKTO",
    "DEFAULTKOSTKTO",
    "PRINTDLG_EMAIL_SPEICHERN",
    "PRINTDLG_FAXNR_SPEICHERN",
    "EXCELJOKERBERUECKSICHTIGEN",
    "NRKREIS_KDNR_VON",
    "NRKREIS_KDNR_BIS",
    "ARTIKEL_KENNZEICHEN_FERTIGUNG",
    "ARTIKELLISTE_SORTIERFELD",
    "ARTIKELLISTE_SORTIERRICHTUNG",
    "ARTIKELPARAMETER1BEZ",
    "ARTIKELPARAMETER2BEZ",
    "ARTIKELPARAMETER3BEZ",
    "ARTIKELNR_PRAEFIX",
    "ARTIKELNR_SUFFIX",
    "STUECKLISTENPOS_SCHRITT",
    "VORGABE_ARTIKEL_WARENGRUPPE",
    "MATLIST_CURSOR_VERSETZEN",
    "PFADVORGABE_ARTIKEL_GRAFIK",
    "PFADVORGABE_ARTIKEL_REPORTS",
    "BESTELLTEXT",
    "BEDARFSLISTE_ZUSAMMENFASSEN",
    "DUPLICAT_CHECK_BESTELLNUMMER",
    "BEDINGUNGEN_RAHMENBESTELLUNG",
    "VORKALK_KUNDE_IN_ARTIKELSTAMM",
    "VORKALK_VORGABE_WARENGRUPPE",
    "VKARTIKEL_EKPREIS",
    "VORKALK_MATSTAMM_EDITIERBAR",
    "VORKALK_FZEIT_EINHEIT",
    "VKART_ANZEIGE_KUNDEANGPREISLST",
    "ANGEBOTWIEDERVORLAGETAGE",
    "DIVERSER_ARTIKEL_DEFAULT",
    "DIVERSER_KUNDE_DEFAULT",
    "FERTAUF_IN_KUNDENAUFTRAG_AKTIV",
    "MELDUNG_AUFPOS_NICHT_DISPONIERT",
    "MELDUNG_AUFPOS_DISPO_TERMIN",
    "RECHAUFPOS_ALLE_POS",
    "AUFPOS_ANZEIGE_DISPONIERT",
    "AUFPOS_ANZEIGE_GELIEFERT",
    "AUFPOS_ANZEIGE_BERECHNET",
    "AUFPOS_DIFF_INTTERMIN_KDTERMIN",
    "SORTIERUNG_AUFOFFPOS",
    "LIEFERSCHEIN_MODUS",
    "LIEFLIEFERANT_MODUS",
    "BESTELLNR_PRUEFEN",
    "LIEFSCH_AUFTRAG_STATUS_PRUEFEN",
    "LIEFERSCHEIN_VORSPANN_AUFTRAG",
    "RUESTKOSTENTEXT",
    "PROGRAMMKOSTENTEXT",
    "WERKZEUGKOSTENTEXT",
    "FERTIGUNG_ANZEIGE_BEDARF",
    "VERZUGSZINSEN",
    "KARENZTAGEMAHNUNG1",
    "KARENZTAGEMAHNUNG2",
    "KARENZTAGEMAHNUNG3",
    "MAHNABSTAND",
    "VERZUGSTAGE",
    "SKONTOVERZUGSTAGE",
    "MATERIAL_AUTOM_RESERVIEREN",
    "KAUFTEILE_AUTOM_RESERVIEREN",
    "BAUGRUPPEN_AUTOM_RESERVIEREN",
    "EINZELTEILE_AUTOM_RESERVIEREN",
    "DIENSTLEIST_AUTOM_RESERVIEREN",
    "FERTAUF_ERZ_IN_DISPO",
    "DISPOSITION_TERMIN_BASIS",
    "DISPO_ET_LAGER_MAT_ABBUCH",
    "DISPO_ET_LAGER_FT_ZUBUCH",
    "DISPO_BG_LAGER_UT_ABBUCH",
    "DISPO_BG_LAGER_FT_ZUBUCH",
    "DISPO_KT_LAGER_KT_ABBUCH",
    "DISPO_KT_LAGER_FT_ZUBUCH",
    "ZEITERFASSUNGSART",
    "ZEITERF_BARCODE_KALENDER",
    "ZEITERF_ESC_ALLES_ZURUECK",
    "FERTIGMENGE_LAGER_BUCHEN",
    "TIMEREVENT",
    "TRUMPF_WURZELVERZEICHNIS",
    "TRUMPF_TAFEL_PFADNAME",
    "UEBERGABE_PFAD_AUFTRAG_TOPS",
    "UEBERGABE_DATEI_AUFTRAG_TOPS",
    "TRUMPF_LST_VERZEICHNIS",
    "PFADEINRICHTEPLAN",
    "TRUMPF_MASCHINE",
    "TRUMPF_MASCHINE_TYP",
    "TRUMPF_STEUERUNG",
    "TRUMPF_STEUERUNG_TYP",
    "TOPSAUFTRAG_VERFAHREN",
    "LAGERBESTANDMINUSERLAUBT",
    "LAGERBESTANDMINUSMELDUNG",
    "LAGER_NEGATIV_BESTAND",
    "LAGER_MODUS",
    "PDA",
    "RECHNR",
    "LIEFNR",
    "FRACHTKOSTENTEXT",
    "FENSTERBRIEFTEXT",
    "FORMULARE_INFOTEXT",
    "SAMMELAUFTRAGNR",
    "ZEITINTERVALLTERMINESEKUNDEN",
    "OFFAUFPOS_AKTION_IN_AUFTRAG"
    };
    return spalten;
}

void Dataset_Einrichten(mv::db::Query& ds)
{
    const QStringList& s = Spalten();
    QStringList setzen, werte;
    // One pass fills both lists, which keeps them in step: for NAME it adds "NAME = :NAME" to
    // setzen and ":NAME" to werte.
    for (const QString& c : s) {
        setzen << c + QStringLiteral(" = :") + c;
        werte << QLatin1Char(':') + c;
    }
    ds.setSql(QStringLiteral("select s.* from SYSTEM s"));
    // NUMMER is itself in the set list, so the statement carries it twice: :NUMMER is the value
    // written, :OLD_NUMMER the one that finds the row.
    ds.setModifySql(QStringLiteral("update SYSTEM set ") + setzen.join(QStringLiteral(", "))
                    + QStringLiteral(" where NUMMER = :OLD_NUMMER"));
    // The n-th placeholder belongs to the n-th column because both lists follow the order of
    // Spalten: (NUMMER, NAME, ...) values (:NUMMER, :NAME, ...).
    ds.setInsertSql(QStringLiteral("insert into SYSTEM (") + s.join(QStringLiteral(", ")) + QStringLiteral(") values (")
                    + werte.join(QStringLiteral(", ")) + QLatin1Char(')'));
    ds.setDeleteSql(QStringLiteral("delete from SYSTEM where NUMMER = :OLD_NUMMER"));
    ds.setRefreshSql(QStringLiteral("select s.* from SYSTEM s where s.NUMMER = :NUMMER"));
    // The lambda captures nothing and works on the dataset handed to it, so it does not depend on
    // anything local to this call.
    ds.beforePost = [](mv::db::DataSet& d) { Vor_Dem_Speichern(d); };
}

void Vor_Dem_Speichern(mv::db::DataSet& ds)
{
    struct Vorgabe {
        const char* spalte;
        QVariant wert;
    };
    // QVariant lets numbers and texts share one table. Columns not named here are posted as they
    // are, even when empty.
    static const Vorgabe vorgaben[] = {
        {"TIMEREVENT", 0},
        {"FERTIGMENGE_LAGER_BUCHEN", QStringLiteral("Sollmenge")},
        {"DISPO_ET_LAGER_MAT_ABBUCH", QStringLiteral("nichts")},
        {"DISPO_ET_LAGER_FT_ZUBUCH", QStringLiteral("nichts")},
        {"DISPO_BG_LAGER_UT_ABBUCH", QStringLiteral("nichts")},
        {"DISPO_BG_LAGER_FT_ZUBUCH", QStringLiteral("nichts")},
        {"DISPO_KT_LAGER_KT_ABBUCH", QStringLiteral("nichts")},
        {"DISPO_KT_LAGER_FT_ZUBUCH", QStringLiteral("nichts")},
        {"LIEFERSCHEIN_MODUS", 1},
        {"LIEFLIEFERANT_MODUS", 1},
        {"ARTIKELLISTE_SORTIERFELD", 0},
        {"ARTIKELLISTE_SORTIERRICHTUNG", 0},
        {"LIEFERSCHEIN_VORSPANN_AUFTRAG", QStringLiteral("J")},
        {"MELDUNG_AUFPOS_NICHT_DISPONIERT", QStringLiteral("J")},
        {"MELDUNG_AUFPOS_DISPO_TERMIN", QStringLiteral("J")},
    };
    for (const Vorgabe& v : vorgaben) {
        // A column the dataset does not have is skipped. Null, empty and blank-only contents count
        // as empty: a LIEFERSCHEIN_VORSPANN_AUFTRAG of "  " becomes "J", while "N" stays.
        mv::db::Field* f = ds.findField(QLatin1String(v.spalte));
        if (f && (f->isNull() || f->asString().trimmed().isEmpty()))
            f->setValue(v.wert);
    }
}

} // namespace SystemSatz
