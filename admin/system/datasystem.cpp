/*
 * Reads and writes named settings in the table SYSTEMPARAMETER and creates a missing one with the
 * caller's default on first read. _Get_SystemParameter goes through lesen and, where needed,
 * _Set_SystemParameter. Both bind the shared transaction ta_Temp to the main connection and run in
 * a guard of their own, so each access is a separate transaction and they must follow one another,
 * never nest. A table of built-in defaults answers lookups without the database, and the
 * maintenance check is passed on to its own object.
 */
#include "admin/system/datasystem.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>

#include "admin/wartung/wartung.h"
#include "core/data/dataglobal.h"
#include "core/data/datensatzschreiben.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Stands for "no default known" and is told apart from an empty default, which is a valid value.
// _Set_SystemParameter treats it as a value still to be replaced: an update with the value "_NULL"
// and the default "N" stores "N".
const QString kNull = QStringLiteral("_NULL");

// The names are lookup keys and are compared exactly, letter case included, so changing one here
// without its callers makes their lookup end in the marker. An empty second text is a real
// default, not a missing one. The texts go through fromUtf8 because some hold umlauts. The list is
// built during static initialisation, so static objects of other source files must not rely on it.
const QList<QPair<QString, QString>> kStandardwerte = {
    {QString::fromUtf8("Einkauf_UebernahmeVorspann_AnfrageNachBestellung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Einkauf_UebernahmeNachspann_AnfrageNachBestellung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Einkauf_Bestelluebersicht_Art"), QString::fromUtf8("AAB")},
    {QString::fromUtf8("Einkauf_Bestelluebersicht_SummenLegende_Position"), QString::fromUtf8("1")},
    {QString::fromUtf8("Auftrag_Liste_FocusControl"), QString::fromUtf8("edt_AuftragNr")},
    {QString::fromUtf8("LiefAuswert_Karenztage_Verzug"), QString::fromUtf8("0")},
    {QString::fromUtf8("LiefAuswert_Auswertung_Termin"), QString::fromUtf8("Kundentermin")},
    {QString::fromUtf8("LiefAuswert_Vergleich_Datum"), QString::fromUtf8("Druckdatum_Lieferschein")},
    {QString::fromUtf8("Auftrag_Meldung_BestellnummerFehlt"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Meldung_ProjektnummerFehlt"), QString::fromUtf8("N")},
    {QString::fromUtf8("Dispo_Auftrag_Arbeitsplan_Immer_Erzeugen"), QString::fromUtf8("J")},
    {QString::fromUtf8("Plantafel_Protokoll_AGGeloescht"), QString::fromUtf8("N")},
    {QString::fromUtf8("Einkauf_AufBestaet_Termin_KarenzZeit"), QString::fromUtf8("5")},
    {QString::fromUtf8("Rechnung_Hinweis_Nicht_Gedruckt"), QString::fromUtf8("J")},
    {QString::fromUtf8("Rechnung_Vorspann_aus_Lieferschein"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Uebersicht_Anzeige_Kosten"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Uebersicht_Anzeige_FertGrad"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Uebersicht_Anzeige_Farbig"), QString::fromUtf8("J")},
    {QString::fromUtf8("Auftrag_Uebersicht_Anzeige_Summen"), QString::fromUtf8("J")},
    {QString::fromUtf8("Einkauf_Bestellueberischt_FocusControl"), QString::fromUtf8("edBestellNr")},
    {QString::fromUtf8("Auftrag_Disposition"), QString::fromUtf8("J")},
    {QString::fromUtf8("Mahnwesen_Sortierung"), QString::fromUtf8("1")},
    {QString::fromUtf8("Rechnung_Uebersicht_FiBu_Sortierung"), QString::fromUtf8("RECHNR asc")},
    {QString::fromUtf8("Chargen_Startwert"), QString::fromUtf8("10000")},
    {QString::fromUtf8("Chargen_Dokumentenablage_DMS"), QString::fromUtf8("N")},
    {QString::fromUtf8("Chargen_Dokumetenablage_Datei_Stammverzeichnis"), QString::fromUtf8("")},
    {QString::fromUtf8("Zuordnung_Personal_Kostenstellen"), QString::fromUtf8("N")},
    {QString::fromUtf8("VKArtikel_Liste_FocusControl"), QString::fromUtf8("brArtikel")},
    {QString::fromUtf8("Kunden_ZusatzInfo1_Bezeichnung"), QString::fromUtf8("")},
    {QString::fromUtf8("Kunden_ZusatzInfo2_Bezeichnung"), QString::fromUtf8("")},
    {QString::fromUtf8("Meldebestand_Prozent"), QString::fromUtf8("0")},
    {QString::fromUtf8("Versandauftraege_Freigabe_Person"), QString::fromUtf8("N")},
    {QString::fromUtf8("Versand_mit_Lesebestaetigung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Rechnung_Storno_Aktiv"), QString::fromUtf8("J")},
    {QString::fromUtf8("Offene_AG_Anzeigen"), QString::fromUtf8("Alle")},
    {QString::fromUtf8("Artikel_Lagerteil"), QString::fromUtf8("J")},
    {QString::fromUtf8("Artikel_Materialinfo_Anzeigen"), QString::fromUtf8("N")},
    {QString::fromUtf8("VKArtikel_Materialinfo_Anzeigen"), QString::fromUtf8("N")},
    {QString::fromUtf8("Artikelliste_Default_Anzahl_Artikel"), QString::fromUtf8("100")},
    {QString::fromUtf8("WareneingangBuchung_Update_Stammlagerort_Teilestamm"), QString::fromUtf8("J")},
    {QString::fromUtf8("GridExport_Historie_Speichern"), QString::fromUtf8("N")},
    {QString::fromUtf8("Lager_Buchung_Person_Erforderlich"), QString::fromUtf8("N")},
    {QString::fromUtf8("VkArtikel_ProgWerkzeug_Kopieren"), QString::fromUtf8("J")},
    {QString::fromUtf8("Kunde_Auftragssperre_Aktion"), QString::fromUtf8("1")},
    {QString::fromUtf8("Kunde_Liefersperre_Aktion"), QString::fromUtf8("1")},
    {QString::fromUtf8("Artikel_Pager_Default_Register"), QString::fromUtf8("aop_Lager")},
    {QString::fromUtf8("Bestellung_Preisaenderung_Meldung"), QString::fromUtf8("M")},
    {QString::fromUtf8("Lieferschein_Unterschiedliche_Lieferadressen"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Termin_InternerTermin_Meldung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Dispo_Lagerauftrag_ErsteEbene"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftragsliste_Auftragsfilter"), QString::fromUtf8("Alle Aufträge")},
    {QString::fromUtf8("Filter_Automatisch_mit_Joker"), QString::fromUtf8("N")},
    {QString::fromUtf8("AufPos_Protokollierung_Aenderungen"), QString::fromUtf8("N")},
    {QString::fromUtf8("Planung_Terminierung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Planung_Gesamtübersicht_Register"), QString::fromUtf8("Kostenstellengruppen (Planung)")},
    {QString::fromUtf8("Offene_AG_Verbuchen"), QString::fromUtf8("N")},
    {QString::fromUtf8("Offene_AG_Vorbelegung_Istmenge"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Abschlussbuchung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Anforderung_Fertigung_Freigabe_Uebernahme_EKBeleg"), QString::fromUtf8("N")},
    {QString::fromUtf8("Artikel_Auftraege_Sortierung_Default"), QString::fromUtf8("Termin")},
    {QString::fromUtf8("Artikel_Fertigung_Update_KostRes_ProgWerkzeug"), QString::fromUtf8("N")},
    {QString::fromUtf8("Artikel_Fertigung_Update_KostRes_Nur_Ohne_ProgWerkzeug"), QString::fromUtf8("J")},
    {QString::fromUtf8("Artikel_Auftraege_Sortierrichtung_Default"), QString::fromUtf8("desc")},
    {QString::fromUtf8("Auftrag_Terminierung_Basistermin_Berechnung"), QString::fromUtf8("Interner_Termin_AufPos")},
    {QString::fromUtf8("Auftrag_Sperre_Kundennummer"), QString::fromUtf8("J")},
    {QString::fromUtf8("Artikelstamm_FocusControl"), QString::fromUtf8("dbArtikelbez")},
    {QString::fromUtf8("Auftrag_Dispo_MK_Kanban"), QString::fromUtf8("N")},
    {QString::fromUtf8("Filter_ArtikelDirektImAufrtag"), QString::fromUtf8("J")},
    {QString::fromUtf8("Artikel_Warengruppe_Automatisch"), QString::fromUtf8("N")},
    {QString::fromUtf8("Planung_SollIst_Anzeige_Soll"), QString::fromUtf8("belegt")},
    {QString::fromUtf8("Planung_SollIst_NE_AG_Anzahl_Wochen"), QString::fromUtf8("4")},
    {QString::fromUtf8("Planung_SollIst_NE_AG_Verteilung_Wochenende"), QString::fromUtf8("N")},
    {QString::fromUtf8("Uebernahme_Bezeichnung_Beschreibung_Bestellung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Planung_SollIst_NE_AG_Berechnen_Verteilen"), QString::fromUtf8("N")},
    {QString::fromUtf8("Verkauf_UebernahmeVorspann_AngebotNachAuftrag"), QString::fromUtf8("N")},
    {QString::fromUtf8("Verkauf_UebernahmeNachspann_AngebotNachAuftrag"), QString::fromUtf8("N")},
    {QString::fromUtf8("Verkauf_UebernahmeVorspann_AuftragNachLieferschein"), QString::fromUtf8("N")},
    {QString::fromUtf8("Verkauf_UebernahmeNachspann_AuftragNachLieferschein"), QString::fromUtf8("N")},
    {QString::fromUtf8("Verkauf_UebernahmeVorspann_LieferscheinNachRechnung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Verkauf_UebernahmeNachspann_LieferscheinNachRechnung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Einkauf_UebernahmeVorspann_BestellungNachLieferschein"), QString::fromUtf8("N")},
    {QString::fromUtf8("Einkauf_UebernahmeNachspann_BestellungNachLieferschein"), QString::fromUtf8("N")},
    {QString::fromUtf8("Dispo_Lagerbestand_Zuteilen_Reihenfolge"), QString::fromUtf8("TERMIN")},
    {QString::fromUtf8("Rechnung_Storno_AutoReset_LiefPosBerechnet_Bestaetigung"), QString::fromUtf8("1")},
    {QString::fromUtf8("FertUebersicht_Zeiten_Runden_1_NSK"), QString::fromUtf8("N")},
    {QString::fromUtf8("Lagerauftrag_Teile_in_Bedarfsliste"), QString::fromUtf8("N")},
    {QString::fromUtf8("Planung_SollIst_NurOffeneAG"), QString::fromUtf8("N")},
    {QString::fromUtf8("Inventur_Auswertung_Lagerwert_Berechnung_Artikel"), QString::fromUtf8("3")},
    {QString::fromUtf8("Inventur_Auswertung_Lagerwert_Berechnung_Material"), QString::fromUtf8("2")},
    {QString::fromUtf8("Arbeitsgang_Erledigt_mit_Programmwerkzeug"), QString::fromUtf8("0")},
    {QString::fromUtf8("Dispo_Gesamtbedarf"), QString::fromUtf8("J")},
    {QString::fromUtf8("Lagerauftrag_Teile_in_Bedarfsliste_Baugruppe"), QString::fromUtf8("N")},
    {QString::fromUtf8("Lagerauftrag_Teile_in_Bedarfsliste_Einzelteil"), QString::fromUtf8("N")},
    {QString::fromUtf8("Lagerauftrag_Teile_in_Bedarfsliste_Kaufteil"), QString::fromUtf8("N")},
    {QString::fromUtf8("Lagerauftrag_Teile_in_Bedarfsliste_Dienstleistung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Lagerauftrag_Teile_in_Bedarfsliste_Material"), QString::fromUtf8("N")},
    {QString::fromUtf8("InventurBuchung_Zaehldatum_Speichern"), QString::fromUtf8("J")},
    {QString::fromUtf8("Auftrag_Teile_in_Bedarfsliste_Kaufteil"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Teile_in_Bedarfsliste_Beistellteil"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Teile_in_Bedarfsliste_Dienstleisung"), QString::fromUtf8("N")},
    {QString::fromUtf8("Auftrag_Teile_in_Bedarfsliste_Material"), QString::fromUtf8("N")},
    {QString::fromUtf8("Disposition_Auftrag_Neu"), QString::fromUtf8("N")},
    {QString::fromUtf8("Artikel_Anlage_ArtikelNr_nach_KundenArtikelNr"), QString::fromUtf8("N")},
    {QString::fromUtf8("Zeiten_Anzeige_Quelle_ArtikelNr"), QString::fromUtf8("ARTIKELNR_ZEITSATZ")},
    {QString::fromUtf8("Neues_Material_Kennzeichen_Dispo"), QString::fromUtf8("J")},
    {QString::fromUtf8("Versandauftrag_Bearbeitungsmodus"), QString::fromUtf8("Manuell")},
    {QString::fromUtf8("BerechnungMaterialwert_VerwendeAktEK"), QString::fromUtf8("N")},
    {QString::fromUtf8("Datev2017_Belegfeld2_Zieldatum_Schreiben"), QString::fromUtf8("J")},
    {QString::fromUtf8("Planung_AbzugVerbrauchteZeit"), QString::fromUtf8("N")},
};

// Turns a missing global module into an error that callers can catch, where using the null pointer
// would be undefined behaviour.
T_dataGlobal& dataGlobal()
{
    if (!_dataGlobal)
        throw mv::db::Error(QStringLiteral("T_dataSystem: das programmweite Datenmodul fehlt"));
    return *_dataGlobal;
}

} // namespace

void T_dataSystem::_Set_WartungPruefen_Aktiv(bool aktiv)
{
    WartungPruefung->_Set_WartungPruefen_Aktiv(aktiv);
}

void T_dataSystem::_WartungPruefen()
{
    WartungPruefung->_WartungPruefen();
}

// Creates the transaction first, since the three database objects below are attached to it. No
// database is set here; transaktionBinden does that before each access, so the module can be
// created before it has a connection. The objects get this as their parent.
T_dataSystem::T_dataSystem(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataSystem"));
    WartungPruefung = new TWartungPruefung(this);
    ta_Temp = new mv::db::Transaction(this);
    ta_Temp->setObjectName(QStringLiteral("ta_Temp"));
    // Reads see what other transactions have committed, even while a newer change to the row is
    // still open. With nowait a lock conflict raises an error at once instead of waiting, so
    // writers here must expect one.
    ta_Temp->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});

    qry_GetParam = new mv::db::Query(this);
    qry_GetParam->setObjectName(QStringLiteral("qry_GetParam"));
    qry_GetParam->setSql(
        QStringLiteral("select sp.WERT, sp.DEFAULT_WERT from SYSTEMPARAMETER sp where sp.PARAM_NAME = :cParamName"));
    qry_GetParam->setTransaction(ta_Temp);

    // Selects one row by name with the columns that _Set_SystemParameter fills or compares. NUMMER
    // is named apart from the columns to write, as the key of the row.
    IBDS_SetParam = new mv::db::Query(this);
    IBDS_SetParam->setObjectName(QStringLiteral("IBDS_SetParam"));
    IBDS_SetParam->setSql(QStringLiteral(
        "select sp.NUMMER, sp.PARAM_NAME, sp.DEFAULT_WERT, sp.WERT, sp.BEMERKUNG, sp.ERFASSUNG_DATUM, "
        "sp.AENDERUNG_DATUM, sp.BENUTZER, sp.QUELLE from SYSTEMPARAMETER sp where sp.PARAM_NAME = :cParamName"));
    // a parameter's row written by the columns that changed
    datensatz::schreibenVorbereiten(IBDS_SetParam, QStringLiteral("SYSTEMPARAMETER"),
                                    {QStringLiteral("PARAM_NAME"), QStringLiteral("DEFAULT_WERT"), QStringLiteral("WERT"),
                                     QStringLiteral("BEMERKUNG"), QStringLiteral("ERFASSUNG_DATUM"),
                                     QStringLiteral("AENDERUNG_DATUM"), QStringLiteral("BENUTZER"), QStringLiteral("QUELLE")},
                                    QStringLiteral("NUMMER"));
    IBDS_SetParam->setTransaction(ta_Temp);

    // Delivers the number of a new row in its parameter NEXT_ID; it shares ta_Temp, so the call
    // belongs to the same transaction as the insert.
    IBSP_SysParams_NextNummer = new mv::db::StoredProcedure(this);
    IBSP_SysParams_NextNummer->setObjectName(QStringLiteral("IBSP_SysParams_NextNummer"));
    IBSP_SysParams_NextNummer->setStoredProcName(QStringLiteral("SYSTEMPARAMETER_NEXTNUMMER"));
    IBSP_SysParams_NextNummer->setTransaction(ta_Temp);
}

T_dataSystem::~T_dataSystem()
{
    // Cleared first, so that _SystemParameter_Oder_Standard falls back to defaults from here on.
    // The comparison keeps the destruction of another instance from clearing a pointer that is not
    // its own.
    if (_dataSystem == this)
        _dataSystem = nullptr;
    // The datasets are closed before their transaction is committed. An exception must not leave a
    // destructor, as it would end the program, so a database error at this point is dropped.
    try {
        qry_GetParam->close();
        IBDS_SetParam->close();
        transaktionFestschreiben(ta_Temp);
    } catch (const std::exception&) {
    }
}

const QList<QPair<QString, QString>>& T_dataSystem::Standardwerte()
{
    return kStandardwerte;
}

// Looks in the built-in table only and never in the database. "Mahnwesen_Sortierung" gives "1",
// "Kunden_ZusatzInfo1_Bezeichnung" gives an empty text, and a name not listed gives "_NULL" and a
// warning.
QString T_dataSystem::_Get_SystemParameter_Standardwert(const QString& name)
{
    // Built once from the ordered list, which stays the single place to edit. Were a name listed
    // twice, the later entry would win.
    static const QHash<QString, QString> tabelle = [] {
        QHash<QString, QString> h;
        for (const auto& p : kStandardwerte)
            h.insert(p.first, p.second);
        return h;
    }();
    const auto it = tabelle.constFind(name);
    if (it != tabelle.constEnd())
        return it.value();
    // a name without a built-in default: the marker stands until a write
    // with a real default replaces it; the developer finds the name in the log
    qWarning().noquote() << QStringLiteral("Systemparameter \"") + name
                                + QStringLiteral("\" ist nicht mit einem Standard-Wert belegt.");
    return kNull;
}

// binds ta_Temp and the module's datasets to the main connection; the
// caller's guard, begun anew, commits what ta_Temp held and starts it
void T_dataSystem::transaktionBinden()
{
    dataGlobal()._Transaktion_DB_Setzen(ta_Temp);
    // The transaction must have its database by now, since the three objects take theirs from it.
    // The casts give the list one element type, which the differing pointer types would not.
    for (mv::db::DbObject* o : {static_cast<mv::db::DbObject*>(qry_GetParam),
                                static_cast<mv::db::DbObject*>(IBDS_SetParam),
                                static_cast<mv::db::DbObject*>(IBSP_SysParams_NextNummer)})
        o->setDatabase(ta_Temp->defaultDatabase());
}

// the stored value in a transaction of its own; an error reaches the caller
QString T_dataSystem::lesen(const QString& name, bool& gefunden)
{
    transaktionBinden();
    // The guard starts after the binding, because the transaction needs its connection first. If
    // anything below throws, festschreiben is not reached and the guard ends the transaction
    // without a commit.
    TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
    // An earlier access that failed may have left the query open; it is closed before the new name
    // is bound.
    qry_GetParam->close();
    qry_GetParam->paramByName(QStringLiteral("cParamName")).setAsString(name);
    qry_GetParam->open();
    // Tells a missing row from one whose WERT is empty: both return an empty text, but only the
    // missing one makes _Get_SystemParameter create a row.
    gefunden = !qry_GetParam->isEmpty();
    const QString wert = gefunden ? qry_GetParam->fieldByName(QStringLiteral("WERT")).asString() : QString();
    qry_GetParam->close();
    ta.festschreiben();
    return wert;
}

// Takes up to three steps, each in its own transaction: read, create with the default if missing,
// and bring the stored default up to date. For a missing name with the default "0" the row is
// written with "0" twice, read back, and the last step finds nothing to change. Even a plain read
// can therefore write to the database, and its errors reach the caller.
QString T_dataSystem::_Get_SystemParameter(const QString& name, const QString& standard)
{
    bool gefunden = false;
    QString wert = lesen(name, gefunden);
    if (!gefunden) {
        try {
            _Set_SystemParameter(name, standard, standard, QString());
        } catch (const std::exception& e) {
            // another program may have created the row at the same moment
            lesen(name, gefunden);
            // else no value: the caller gets the error, never an empty value
            if (!gefunden)
                throw mv::db::Error(QStringLiteral("Das Schreiben des Systemparameters \"") + name
                                    + QStringLiteral("\" ist mit dem Standard-Wert \"") + standard
                                    + QStringLiteral("\" fehlgeschlagen.\r\n") + QString::fromUtf8(e.what()));
        }
        // Read again rather than taken from standard, because a row created by another program may
        // hold a different value.
        wert = lesen(name, gefunden);
    }
    // Passes back the value just read, so only the default changes: with "5" stored under the
    // default "0", a call with the default "3" sets DEFAULT_WERT to "3" and keeps "5". A caller
    // without a default must not wipe the stored one, hence the test.
    if (!standard.isEmpty())
        _Set_SystemParameter(name, standard, wert, QString());
    return wert;
}

// Inserts or updates the row of one name within a single transaction. The result is true whenever
// the function returns; a failure shows only as an exception.
bool T_dataSystem::_Set_SystemParameter(const QString& name, const QString& standard, const QString& wert,
                                        const QString& bemerkung)
{
    transaktionBinden();
    // an error reaches the caller, rolled back
    TransaktionsWaechter ta(ta_Temp, TransaktionsBeginn::Neu);
    mv::db::Query& ds = *IBDS_SetParam;
    // Closed first for the same reason as in lesen; the row is then read inside the new
    // transaction, so the comparison below uses its current content.
    ds.close();
    ds.paramByName(QStringLiteral("cParamName")).setAsString(name);
    ds.open();
    const QDateTime jetzt = QDateTime::currentDateTime();
    if (ds.isEmpty()) {
        // The number is drawn before append(), so a failing procedure leaves no half-filled row
        // behind.
        IBSP_SysParams_NextNummer->execProc();
        const int nummer = IBSP_SysParams_NextNummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ds.append();
        ds.fieldByName(QStringLiteral("NUMMER")).setAsInteger(nummer);
        ds.fieldByName(QStringLiteral("PARAM_NAME")).setAsString(name);
        ds.fieldByName(QStringLiteral("DEFAULT_WERT")).setAsString(standard);
        // An insert stores the value as passed, the marker included; replacing an empty value or
        // the marker is left to a later update.
        ds.fieldByName(QStringLiteral("WERT")).setAsString(wert);
        ds.fieldByName(QStringLiteral("BEMERKUNG")).setAsString(bemerkung);
        ds.fieldByName(QStringLiteral("ERFASSUNG_DATUM")).setAsDateTime(jetzt);
        ds.fieldByName(QStringLiteral("BENUTZER")).setAsString(QStringLiteral("SYSDBA"));
        ds.fieldByName(QStringLiteral("QUELLE")).setAsString(QStringLiteral("MV"));
        ds.post();
    } else {
        const QString gespeichert = ds.fieldByName(QStringLiteral("WERT")).asString();
        const QString gespeichertStandard = ds.fieldByName(QStringLiteral("DEFAULT_WERT")).asString();
        // Skips the write only if value and default both match and the value is not the marker.
        // This keeps the repeated calls from _Get_SystemParameter from changing the date and user
        // each time. The remark is not compared, so a new remark alone does not cause a write.
        if (!(gespeichert == wert && gespeichert != kNull && gespeichertStandard == standard)) {
            ds.edit();
            ds.fieldByName(QStringLiteral("DEFAULT_WERT")).setAsString(standard);
            // An update puts the default in place of an empty value or the marker: an empty value
            // with the default "5" stores "5". WERT can thus become empty only if the default is
            // empty too.
            QString neu = wert;
            if (neu.isEmpty() || neu == kNull)
                neu = standard;
            ds.fieldByName(QStringLiteral("WERT")).setAsString(neu);
            ds.fieldByName(QStringLiteral("BEMERKUNG")).setAsString(bemerkung);
            // Before anyone has logged in there is no user name, and the change is booked under
            // the same name as a new row.
            ds.fieldByName(QStringLiteral("BENUTZER"))
                .setAsString(Aktueller_Anmeldename.isEmpty() ? QStringLiteral("SYSDBA") : Aktueller_Anmeldename);
            ds.fieldByName(QStringLiteral("AENDERUNG_DATUM")).setAsDateTime(jetzt);
            ds.post();
        }
    }
    // Reached without a write as well; the commit then just ends the transaction that the read
    // opened.
    ds.close();
    ta.festschreiben();
    return true;
}

// For callers that must go on without a database: a missing module or a failed access gives the
// default, and the error is neither reported nor logged here. Callers that need to know of a
// failure use _Get_SystemParameter directly.
QString _SystemParameter_Oder_Standard(const QString& name, const QString& standard)
{
    if (!_dataSystem)
        return standard;
    try {
        return _dataSystem->_Get_SystemParameter(name, standard);
    } catch (const std::exception&) {
        return standard;
    }
}
