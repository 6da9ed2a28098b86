// TDM_EDI: the staging rows of order responses and despatch advices, the
// transfer histories, the viewer, deletion marks, the statuses of incoming
// data, and the helpers of the incoming orders and load-carrier assignments.
#include <QTreeWidget>

#include "core/data/aenderungen.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "interfaces/edi/daten/dmedi.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// the columns of an order-response row (besides its key)
const QStringList& ordersSpalten()
{
    // Each name serves three times: as a column of the insert, as its placeholder and as the key
    // looked up in the caller's map. A name added here therefore needs both a column of that name
    // in edi_out_auftrag and a caller that fills the key. The static list is built on the first
    // call and shared afterwards.
    static const QStringList s{
        "nummer_edi_out", "edi_name_empfaenger", "lfd_nr", "mv_auftragnr", "mv_kundenum", "mv_bestellnr",
        "mv_projektnr", "mv_knd_lieferant_nr", "mv_knd_name", "mv_knd_bezeichnung", "mv_knd_strasse", "mv_knd_land",
        "mv_knd_land_iso", "mv_knd_plz", "mv_knd_ort", "mv_zahlzielnr", "mv_zahlzieltext", "mv_versandartnr",
        "mv_versandarttext", "mv_lieferbednr", "mv_lieferbedtext", "mv_liefadnr", "mv_liefad_anrede",
        "mv_liefad_bezeichnung", "mv_liefad_name", "mv_liefad_strasse", "mv_liefad_land", "mv_liefad_land_iso",
        "mv_liefad_plz", "mv_liefad_ort", "mv_nettosumme", "mv_pos_nummer", "mv_pos_aufpos", "mv_pos_bestpos",
        "mv_pos_artikelnr", "mv_pos_artikelnr_fremd", "mv_pos_identnr", "mv_pos_aenderindex", "mv_pos_artikelbez",
        "mv_pos_bmenge", "mv_pos_mehnr", "mv_pos_meng_einh_txt", "mv_pos_termin", "mv_pos_einzelpreis",
        "mv_pos_summe", "mv_pos_preismenge"};
    return s;
}

// the despatch-advice columns and the names under which the delivery note
// hands their values
const QList<QPair<QString, QString>>& desadvSpalten()
{
    // In each pair the first name is the column and the second the key in the caller's map. Only a
    // few agree, so renaming a key on the caller's side means changing the second name here.
    // Otherwise the lookup finds nothing and an empty value is written without an error.
    static const QList<QPair<QString, QString>> s{
        {"nummer_edi_out", "nummer_edi_out"},   {"edi_name_empfaenger", "partner_name"},
        {"lfd_nr", "lfd_nr"},                   {"mv_liefschnr", "lieferschein_nr"},
        {"mv_bestellnr", "bestell_nr"},         {"mv_projektnr", "projekt_nr"},
        {"mv_versanddatum", "versand_datum"},   {"mv_liefad_name", "lief_name"},
        {"mv_liefad_bezeichnung", "lief_bezeichnung"}, {"mv_liefad_strasse", "lief_strasse"},
        {"mv_liefad_land", "lief_land"},        {"mv_liefad_land_iso", "lief_land_iso"},
        {"mv_liefad_plz", "lief_plz"},          {"mv_liefad_ort", "lief_ort"},
        {"mv_knd_lieferant_nr", "lieferanten_nr"}, {"mv_knd_name", "kunde_name"},
        {"mv_knd_bezeichnung", "kunde_bezeichnung"}, {"mv_knd_strasse", "kunde_strasse"},
        {"mv_knd_plz", "kunde_plz"},            {"mv_knd_ort", "kunde_ort"},
        {"mv_knd_land", "kunde_land"},          {"mv_knd_land_iso", "kunde_land_iso"},
        {"mv_kundenum", "kunden_nr"},           {"mv_pos_nummer", "liefpos_nummer"},
        {"mv_pos_lieferscheinpos", "lieferschein_pos"}, {"mv_pos_bestpos", "bestell_pos"},
        {"mv_pos_artikelnr", "artikel_nr"},     {"mv_pos_artikelnr_fremd", "artikel_nr_fremd"},
        {"mv_pos_identnr", "ident_nr"},         {"mv_pos_lmenge", "menge"},
        {"mv_pos_meng_einh_txt", "meng_einh_iso"}, {"mv_pos_bestellnr", "bestell_nr_pos1"}};
    return s;
}

// Builds the insert text for both staging tables. The key comes from the generator inside the
// statement, so the caller never learns it. With table t, key id, generator g and the columns a
// and b the result is "insert into t (id, a, b) values (gen_id(g, 1), :a, :b)". The names go into
// the text unquoted and must be fixed names from the code; only the values are bound.
QString einfuegen(const QString& tabelle, const QString& schluessel, const QString& generator, const QStringList& spalten)
{
    QStringList werte;
    // The placeholder is the column name behind a colon, so the map passed with the statement must
    // be keyed by column name, not by the caller's own names.
    for (const QString& s : spalten)
        werte << QLatin1Char(':') + s;
    return QStringLiteral("insert into %1 (%2, %3) values (gen_id(%4, 1), %5)")
        .arg(tabelle, schluessel, spalten.join(QStringLiteral(", ")), generator, werte.join(QStringLiteral(", ")));
}

// Adds one history row to the end of the tree, which owns the item from then on. The format passed
// in applies to the despatch date only; the creation time has its own fixed one.
QTreeWidgetItem* historieEintrag(QTreeWidget* liste, const TEDI_Historie& h, const QString& format)
{
    auto* e = new QTreeWidgetItem(liste);
    const QString zeit = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    e->setText(0, h.Vorgang);
    e->setText(1, QString::number(h.Nummer));
    // A job without a valid despatch date shows an empty cell.
    e->setText(2, h.Versanddatum.isValid() ? h.Versanddatum.toString(format) : QString());
    e->setText(3, h.Status);
    e->setText(4, h.ErstelltAm.isValid() ? h.ErstelltAm.toString(zeit) : QString());
    e->setText(5, h.FtpName);
    // Columns 6 to 8 lie beyond the six that historieFuellen sets up, so they are not displayed.
    // They carry the type number, status number and deletion flag on the item, where code working
    // with a selected row can read them as text.
    e->setText(6, QString::number(h.TypNr));
    e->setText(7, QString::number(h.StatusNr));
    e->setText(8, h.Geloescht);
    return e;
}

// Replaces the whole content of the tree. The rows keep the order of the list, so the newest job
// stays on top as long as the tree does not sort by itself.
void historieFuellen(QTreeWidget* liste, const QList<TEDI_Historie>& zeilen)
{
    // Repainting is off while the rows are exchanged, so the tree does not redraw for each item.
    // It has to be switched on again at the end, or the widget stays frozen.
    liste->setUpdatesEnabled(false);
    // This deletes the old items. A pointer to an item kept by a window is invalid after a reload.
    liste->clear();
    liste->setColumnCount(6);
    liste->setHeaderLabels({QStringLiteral("Vorgang"), QStringLiteral("Out-Nr."), QStringLiteral("Versanddatum"),
                            QStringLiteral("Status"), QStringLiteral("Erstellt am"), QStringLiteral("Partner (FTP)")});
    // The widths follow the order of the header labels. Column count, labels, widths and the loop
    // bound belong together: a seventh visible column changes all four, and it would be the type
    // number of historieEintrag.
    const int breiten[] = {150, 50, 120, 100, 120, 80};
    for (int i = 0; i < 6; ++i)
        liste->setColumnWidth(i, breiten[i]);
    for (const TEDI_Historie& h : zeilen)
        historieEintrag(liste, h, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    liste->setUpdatesEnabled(true);
}

} // namespace

// --- staging rows ---------------------------------------------------------------------

TErgebnis<> TDM_EDI::_EDI_OUT_ORDERSP_Schreiben(const QVariantMap& Satz)
{
    // The statement names all columns of the list whatever the map holds, so the text is the same
    // for each row.
    const QString sql = einfuegen(QStringLiteral("edi_out_auftrag"), QStringLiteral("id"),
                                  QStringLiteral("gen_edi_out_auftrag_id"), ordersSpalten());
    QVariantMap werte;
    // The values are picked by the column list, not by the keys of Satz. A missing key gives an
    // empty QVariant instead of an error, and a key outside the list is dropped; without this step
    // it would have no placeholder in the statement.
    for (const QString& s : ordersSpalten())
        werte.insert(s, Satz.value(s));
    try {
        // The guard covers this one insert. An exception skips festschreiben and leads to the
        // catch below, so success is answered only after the commit.
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, sql, werte);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Schreiben der EDI-Auftragsposition.\r\n"), e);
    }
}

// Translates the delivery note's names into column names and then writes like the order response.
// The key column is called nummer here, not id.
TErgebnis<> TDM_EDI::_Schreibe_DESADV(const QVariantMap& Satz)
{
    QStringList spalten;
    QVariantMap werte;
    // Columns and values come from the same loop, so each placeholder has its entry in the map. A
    // quantity of 12 handed over as "menge" becomes the entry mv_pos_lmenge = 12 and is bound to
    // :mv_pos_lmenge.
    for (const auto& [spalte, name] : desadvSpalten()) {
        spalten << spalte;
        werte.insert(spalte, Satz.value(name));
    }
    const QString sql = einfuegen(QStringLiteral("edi_out_lieferavis"), QStringLiteral("nummer"),
                                  QStringLiteral("gen_edi_out_lieferavis_id"), spalten);
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, sql, werte);
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Schreiben des EDI-Lieferavis.\r\n"), e);
    }
}

// --- histories ---------------------------------------------------------------------------

namespace {

// Shared reader of both histories: the caller chooses the staging table and the column that holds
// its document number. Both names are put into the SQL text and must be constants, while the
// number itself is bound. Database errors are not caught here; they pass to the two callers, which
// add the document to the message.
QList<TEDI_Historie> historieLesen(mv::db::Transaction* t, const QString& staging, const QString& belegSpalte,
                                   int Beleg, bool MitGeloeschten)
{
    // The condition lfd_nr = 1 keeps one staging row per job. A job with the rows 1, 2 and 3 would
    // otherwise appear three times. In turn, a job without a row 1 does not appear, nor does one
    // whose type or status number is missing from the lookup tables, because the joins are inner
    // joins.
    QString sql = QStringLiteral(
                      "select edio.nummer, edio.typ_nr, edio.status_nr, edio.datum_ausgang, edio.sy_erstellt_am, "
                      "edio.sy_geloescht, edio.ftp_name, et.typ_text, es.status_text from edi_transfer_out edio join "
                      "%1 s on (s.nummer_edi_out = edio.nummer) join edi_typ et on (et.typ_nr = edio.typ_nr) join "
                      "edi_status es on (es.status_nr = edio.status_nr) where edio.nummer > 0 and s.lfd_nr = 1 and "
                      "s.%2 = :beleg ")
                      .arg(staging, belegSpalte);
    // The filter asks for 'N' and not for "anything but J", so a job whose flag is null is left
    // out as well.
    if (!MitGeloeschten)
        sql += QStringLiteral("and edio.sy_geloescht = 'N' ");
    // The order by clause has to come after the optional filter, which still belongs to the where
    // clause. Sorting by job number puts the highest number first.
    sql += QStringLiteral("order by edio.nummer desc");
    QList<TEDI_Historie> zeilen;
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto q = abfrage(t, sql, {{QStringLiteral("beleg"), Beleg}});
    for (q->open(); !q->eof(); q->next()) {
        TEDI_Historie h;
        h.Geloescht = q->fieldByName(QStringLiteral("SY_GELOESCHT")).asString();
        // Only the flag 'J' adds the star, so a type text X reads " * X" for a deleted job. The
        // raw flag stays in Geloescht, so callers need not look for the star in the text.
        h.Vorgang = (h.Geloescht == QLatin1String("J") ? QStringLiteral(" * ") : QString())
            + q->fieldByName(QStringLiteral("TYP_TEXT")).asString();
        h.Nummer = q->fieldByName(QStringLiteral("NUMMER")).asInteger();
        h.Versanddatum = q->fieldByName(QStringLiteral("DATUM_AUSGANG")).asDateTime();
        h.Status = q->fieldByName(QStringLiteral("STATUS_TEXT")).asString();
        h.ErstelltAm = q->fieldByName(QStringLiteral("SY_ERSTELLT_AM")).asDateTime();
        h.FtpName = q->fieldByName(QStringLiteral("FTP_NAME")).asString();
        h.TypNr = q->fieldByName(QStringLiteral("TYP_NR")).asInteger();
        h.StatusNr = q->fieldByName(QStringLiteral("STATUS_NR")).asInteger();
        zeilen << h;
    }
    // The rows are already copied into the list, so the query can be closed and the transaction
    // ended before the list is returned.
    q->close();
    ta.festschreiben();
    return zeilen;
}

} // namespace

// An order without jobs answers with an empty list, which is a success and not a Fehler.
TErgebnis<QList<TEDI_Historie>> TDM_EDI::_EDI_Historie_Auftrag(int AuftragNr, bool MitGeloeschten)
{
    try {
        return historieLesen(IBTransTemp, QStringLiteral("edi_out_auftrag"), QStringLiteral("mv_auftragnr"), AuftragNr,
                             MitGeloeschten);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der EDI-Histore für Auftrag:\r\nAuftrag-Nr.: ")
                                       + QString::number(AuftragNr) + QStringLiteral("\r\n\r\n"),
                                   e);
    }
}

// Works like the history of an order, but finds the jobs through mv_liefschnr in the
// despatch-advice rows.
TErgebnis<QList<TEDI_Historie>> TDM_EDI::_EDI_Historie_Lieferschein(int LiefschNr, bool MitGeloeschten)
{
    try {
        return historieLesen(IBTransTemp, QStringLiteral("edi_out_lieferavis"), QStringLiteral("mv_liefschnr"),
                             LiefschNr, MitGeloeschten);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der EDI-Histore für Lieferschein:\r\nLieferschein-Nr.: ")
                + QString::number(LiefschNr) + QStringLiteral("\r\n\r\n"),
            e);
    }
}

TErgebnis<> TDM_EDI::_EDI_GetHistorie(QTreeWidget* Liste, int AuftragNr, bool MitGeloeschten)
{
    // Without a list nothing is read from the database.
    if (!Liste)
        return TErgebnis<>::Abgebrochen();
    const auto zeilen = _EDI_Historie_Auftrag(AuftragNr, MitGeloeschten);
    // After a failed read the empty fallback clears the list, so the rows of the order shown
    // before do not remain under the new one.
    historieFuellen(Liste, zeilen.wertOder({}));
    // The caller gets the outcome of the reading without the rows, which are already in the list.
    return zeilen;
}

TErgebnis<> TDM_EDI::_EDI_GetHistorie_Lieferschein(QTreeWidget* Liste, int LiefschNr, bool MitGeloeschten)
{
    if (!Liste)
        return TErgebnis<>::Abgebrochen();
    const auto zeilen = _EDI_Historie_Lieferschein(LiefschNr, MitGeloeschten);
    // As with the orders, the list is filled in either case and the outcome is handed on
    // afterwards.
    historieFuellen(Liste, zeilen.wertOder({}));
    return zeilen;
}

// --- viewer and deletion -----------------------------------------------------------------

TErgebnis<bool> TDM_EDI::_EDI_Daten_Lesen(int Richtung, int Nummer, QString& Edi, QString& Xml, QString& Json, QString& Log)
{
    // The four texts are emptied before any check. A caller that reuses its strings thus does not
    // show the previous transfer when the answer is false.
    Edi.clear();
    Xml.clear();
    Json.clear();
    Log.clear();
    // Numbers of 0 and below count as "no such row" and are answered without a database access.
    if (Nummer <= 0)
        return false;
    // Only 0 means incoming; every other value reads the outgoing table. The table name is one of
    // two constants, as it cannot be bound as a parameter and is put into the text.
    const QString tabelle = Richtung == 0 ? QStringLiteral("edi_transfer_in") : QStringLiteral("edi_transfer_out");
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        auto q = abfrage(IBTransTemp,
                         QStringLiteral("select t.daten_edi, t.daten_xml, t.daten_json, t.edi_log from %1 t where "
                                        "t.nummer = :nummer")
                             .arg(tabelle),
                         {{QStringLiteral("nummer"), Nummer}});
        q->open();
        // Noted while the query is still open, because it is returned only after the close and the
        // commit. It tells whether the row exists, not whether it has content: a row with four
        // empty texts still answers true.
        const bool da = !q->isEmpty();
        if (da) {
            Edi = q->fieldByName(QStringLiteral("DATEN_EDI")).asString();
            Xml = q->fieldByName(QStringLiteral("DATEN_XML")).asString();
            Json = q->fieldByName(QStringLiteral("DATEN_JSON")).asString();
            Log = q->fieldByName(QStringLiteral("EDI_LOG")).asString();
        }
        q->close();
        ta.festschreiben();
        return da;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der EDI-Daten:\r\nEDI-Daten-SatzNr.: ")
                                       + QString::number(Nummer) + QStringLiteral("\r\n"),
                                   e);
    }
}

TErgebnis<> TDM_EDI::_Zeige_EDI_Daten(int Richtung, int Nummer, int Seite)
{
    QString edi, xml, json, log;
    const TErgebnis<bool> gelesen = _EDI_Daten_Lesen(Richtung, Nummer, edi, xml, json, log);
    // Two questions: whether the reading worked, and whether there was a row. The viewer opens
    // only if both hold, so an unknown number opens no empty viewer.
    if (gelesen && *gelesen)
        _EDI_Viewer_Zeigen(edi, xml, json, log, Seite);
    return gelesen;
}

// The type of the third argument chooses the overload. With the int 2 the XML page opens, whereas
// with true or false this one runs and opens page 1 in both cases. The flag has no name because it
// has no effect.
TErgebnis<> TDM_EDI::_Zeige_EDI_Daten(int Richtung, int Nummer, bool)
{
    // The int literal 1 selects the overload with the page number; a bool here would make the
    // method call itself without end.
    return _Zeige_EDI_Daten(Richtung, Nummer, 1);
}

void TDM_EDI::_EDI_Viewer_Zeigen(const QString& Edi, const QString& Xml, const QString& Json, const QString& Log,
                                 int Seite)
{
    // the module opens no window: the texts go to the viewer the EDI
    // windows gave (none without them)
    const auto& viewer = Viewer_Zeigen ? Viewer_Zeigen : Viewer_Oeffnen;
    // The check is needed because calling an empty std::function throws. Without a viewer the
    // texts are dropped silently, and _Zeige_EDI_Daten still returns the outcome of the reading.
    if (viewer)
        viewer(Edi, Xml, Json, Log, Seite);
}

// The row stays in its table and only gets the flag 'J'. The histories then leave the job out
// unless they are asked for with MitGeloeschten, and _EDI_Daten_Lesen, which does not look at the
// flag, still finds the texts.
TErgebnis<> TDM_EDI::_Delete_EDI_Daten(int Richtung, int Nummer)
{
    if (Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    const QString tabelle = Richtung == 0 ? QStringLiteral("edi_transfer_in") : QStringLiteral("edi_transfer_out");
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, QStringLiteral("update %1 t set t.sy_geloescht = 'J' where t.nummer = :nummer").arg(tabelle),
                   {{QStringLiteral("nummer"), Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der EDI-Daten:\r\nEDI-Daten-SatzNr.: ")
                                       + QString::number(Nummer) + QStringLiteral("\r\n"),
                                   e);
    }
    // Reported only after the commit, since a failed update has already returned above. The table
    // name goes out in capitals, edi_transfer_out as EDI_TRANSFER_OUT, the spelling the other
    // reports use. The kind is Geaendert because the row still exists.
    TAenderungsdienst::Instanz().Melden(tabelle.toUpper(), QString::number(Nummer), TAenderung::Geaendert, this);
    return {};
}

// --- incoming data -----------------------------------------------------------------------

TErgebnis<> TDM_EDI::_Setzte_Status_EDI_Auftrag(int Nummer, const QString& EdiAuftragNr, int StatusNr)
{
    // Status 0 counts as "no status", so a line cannot be set back to 0 this way. EdiAuftragNr
    // plays no part in finding the row; it only appears in the error message.
    if (Nummer <= 0 || StatusNr <= 0)
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, QStringLiteral("update EDI_IN_ORDERS edio set edio.status_nr =:status_nr where "
                                               "edio.nummer = :nummer"),
                   {{QStringLiteral("status_nr"), StatusNr}, {QStringLiteral("nummer"), Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des Status für EDI-Auftrag-Nr.: ") + EdiAuftragNr
                                       + QStringLiteral("\r\nEDI-Daten-SatzNr.: ") + QString::number(Nummer)
                                       + QStringLiteral("\r\n"),
                                   e);
    }
    // The report carries the record number used in the where clause, not the order number of the
    // partner.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_IN_ORDERS"), QString::number(Nummer), TAenderung::Geaendert,
                                        this);
    return {};
}

TErgebnis<> TDM_EDI::_Setzte_Status_EDI_Transfer_In(int Nummer, int StatusNr)
{
    // The same limits as for the order line: number and status must both be at least 1, otherwise
    // the database is not touched.
    if (Nummer <= 0 || StatusNr <= 0)
        return TErgebnis<>::Abgebrochen();
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        ausfuehren(IBTransTemp, QStringLiteral("update edi_transfer_in eti set eti.status_nr =:status_nr where "
                                               "eti.nummer = :nummer"),
                   {{QStringLiteral("status_nr"), StatusNr}, {QStringLiteral("nummer"), Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des EDI-Status: EDI-Daten-SatzNr.: ")
                                       + QString::number(Nummer) + QStringLiteral("\r\n"),
                                   e);
    }
    TAenderungsdienst::Instanz().Melden(QStringLiteral("EDI_TRANSFER_IN"), QString::number(Nummer),
                                        TAenderung::Geaendert, this);
    return {};
}

TErgebnis<> TDM_EDI::_Lieferadresse_Anlegen(const QString& KundenNr, const QString& Name, const QString& Bezeichnung,
                                     const QString& Strasse, const QString& Plz, const QString& Ort, const QString& Land,
                                     int& Nummer)
{
    // Set to -1 first, so the caller holds no usable number if anything below fails.
    Nummer = -1;
    // Built outside the try block because the error message quotes it. The message shows the
    // placeholders, not the values of the address.
    const QString sql = QStringLiteral("insert into kdliefad (kundennr, nummer, name, bezeichnung, strasse, plz_ort, "
                                       "plz, ort, land) values (:kundennr, :nummer, :name, :bezeichnung, :strasse, "
                                       ":plz_ort, :plz, :ort, :land)");
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The number is fetched from a stored procedure before the insert, in the same
        // transaction, because the caller needs it back; the staging rows let the generator fill
        // theirs unseen.
        auto nummer = prozedur(IBTransTemp, QStringLiteral("KDLIEFAD_NEXTNUMMER"));
        nummer->execProc();
        const int neu = nummer->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        // Postcode and town are stored separately and also joined in plz_ort: " 12345" and
        // "Musterort " become "12345 Musterort". The parts are trimmed before joining, so exactly
        // one space stands between them.
        ausfuehren(IBTransTemp, sql,
                   {{QStringLiteral("kundennr"), KundenNr.trimmed()},
                    {QStringLiteral("nummer"), neu},
                    {QStringLiteral("name"), Name.trimmed()},
                    {QStringLiteral("bezeichnung"), Bezeichnung.trimmed()},
                    {QStringLiteral("strasse"), Strasse.trimmed()},
                    {QStringLiteral("plz_ort"), Plz.trimmed() + QLatin1Char(' ') + Ort.trimmed()},
                    {QStringLiteral("plz"), Plz.trimmed()},
                    {QStringLiteral("ort"), Ort.trimmed()},
                    {QStringLiteral("land"), Land.trimmed()}});
        ta.festschreiben();
        // Handed out only after the commit, so a number other than -1 belongs to a row that was
        // written.
        Nummer = neu;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Anlegen einer Lieferadresse zum Kunden:\r\n") + sql
                                       + QStringLiteral("\r\n"),
                                   e);
    }
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KDLIEFAD"), QString::number(Nummer), TAenderung::Neu, this);
    return {};
}

TErgebnis<> TDM_EDI::_Artikel_Anlegen(const QString& ArtikelNr, const QString& KundenNr, QString& Ergebnis)
{
    // The number is brought into its stored form before the search, so search and insert use the
    // same text: " ab-12 " becomes "AB-12". Capitals come before the cut because they can lengthen
    // a text ("ß" becomes "SS"). The second trim removes a space that the cut at 40 characters may
    // leave at the end.
    const QString nr = ArtikelNr.toUpper().trimmed().left(40).trimmed();
    const QString kunde = KundenNr.trimmed();
    Ergebnis.clear();
    bool vorhanden = false;
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // Only the existence counts. The selected column equals the number searched for, so a
        // valid value means that the row was found.
        vorhanden = wert(IBTransTemp, QStringLiteral("select first(1) a.artikelnr from artikel a where a.artikelnr = :nr"),
                         {{QStringLiteral("nr"), nr}})
                        .isValid();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der Artikeldaten zu Artikel-Nr.:") + nr + QStringLiteral("\r\n"), e);
    }
    // An existing article is left as it is; the customer passed in is neither compared nor
    // written. The caller should go on with Ergebnis, since it can differ from the number it
    // passed.
    if (vorhanden) {
        Ergebnis = nr;
        return {};
    }
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // The fixed letters are matched to the columns by position: gesperrt gets 'N' and
        // rabattfaehig 'J', for example. A column added in the middle needs its value at the same
        // place. An empty customer number is passed as an empty QVariant instead of an empty text.
        ausfuehren(IBTransTemp,
                   QStringLiteral("insert into artikel (artikelnr, lagerteil, typ, gesperrt, rabattfaehig, "
                                  "minbestand_unterschreitung, herstellernummern, vorgabe_fuer_lieferschein, "
                                  "teilemasse_sind_exaktmasse, kundennr) values (:nr, 'J', 'E', 'N', 'J', 'J', 'N', "
                                  "'N', 'N', :kundennr)"),
                   {{QStringLiteral("nr"), nr}, {QStringLiteral("kundennr"), kunde.isEmpty() ? QVariant() : QVariant(kunde)}});
        // Here the change is handed to the transaction guard before the commit, unlike the other
        // writers, which call the change service after their block. No further report follows
        // below.
        ta.melden(aenderung::Artikel{nr}, TAenderung::Neu, this);
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Anlegen der Artikeldaten zu Artikel-Nr.:") + nr + QStringLiteral("\r\n"), e);
    }
    // Reached only after the commit. On a Fehler the text stays empty from the clear at the start.
    Ergebnis = nr;
    return {};
}

// --- load-carrier assignments ----------------------------------------------------------

TErgebnis<> TDM_EDI::_LadungsTraeger_Speichern(const QString& TeileArt, const QString& ArtikelNr,
                                               const QString& KundenNr, const QString& Beschreibung,
                                               const QString& VdaPackmittel, int& Nummer, int PalettenartNr,
                                               int Fuellmenge, int Modus)
{
    // Part kind and article number are stored in capitals and trimmed. The customer number is only
    // trimmed, and the description is taken over unchanged.
    const QString art = TeileArt.trimmed().toUpper();
    const QString artikel = ArtikelNr.trimmed().toUpper();
    // an assignment for every customer is stored under customer "0"
    const QString kunde = KundenNr.trimmed().isEmpty() ? QStringLiteral("0") : KundenNr.trimmed();
    // Starts with the given number, so the assignment at the end changes nothing for an update or
    // a deletion. Only the insert replaces it.
    int neu = Nummer;
    try {
        TransaktionsWaechter ta(gebunden(IBTransTemp), TransaktionsBeginn::Neu);
        // Only 1 marks as deleted, and it needs nothing but the number; every other mode saves.
        if (Modus == 1) {
            ausfuehren(IBTransTemp, QStringLiteral("update ladungstraeger set SY_GELOESCHT = 'J' where (nummer = :nummer)"),
                       {{QStringLiteral("nummer"), Nummer}});
        } else {
            // Insert and update share these values, so a new column has to be added here and in
            // both statements. The packaging code is trimmed and then cut to 22 characters: of 25
            // only the first 22 are kept.
            const QVariantMap werte{{QStringLiteral("teileart"), art},
                                    {QStringLiteral("teilenr"), artikel},
                                    {QStringLiteral("kundnr"), kunde},
                                    {QStringLiteral("palettenart_nummer"), PalettenartNr},
                                    {QStringLiteral("fuellmenge"), Fuellmenge},
                                    {QStringLiteral("beschreibung"), Beschreibung},
                                    {QStringLiteral("vda_packmittel_kunde"), VdaPackmittel.trimmed().left(22)}};
            QVariantMap mitNummer = werte;
            // Exactly -1 means a new assignment. Any other number, 0 included, goes to the update.
            if (Nummer == -1) {
                // Fetched before the insert and in the same transaction, so that the number can be
                // written with the row and handed back.
                neu = wert(IBTransTemp, QStringLiteral("select ID from SP_GEN_LADUNGSTRAEGER_ID")).toInt();
                mitNummer.insert(QStringLiteral("nummer"), neu);
                ausfuehren(IBTransTemp,
                           QStringLiteral("insert into ladungstraeger (nummer, teileart, teilenr, kundnr, "
                                          "palettenart_nummer, fuellmenge, beschreibung, vda_packmittel_kunde) values "
                                          "(:nummer, :teileart, :teilenr, :kundnr, :palettenart_nummer, :fuellmenge, "
                                          ":beschreibung, :vda_packmittel_kunde)"),
                           mitNummer);
            } else {
                mitNummer.insert(QStringLiteral("nummer"), Nummer);
                // SY_GELOESCHT is not among the columns set, so saving an assignment marked
                // deleted does not lift the mark.
                ausfuehren(IBTransTemp,
                           QStringLiteral("update ladungstraeger set teileart = :teileart, teilenr = :teilenr, kundnr "
                                          "= :kundnr, palettenart_nummer = :palettenart_nummer, fuellmenge = "
                                          ":fuellmenge, beschreibung = :beschreibung, vda_packmittel_kunde = "
                                          ":vda_packmittel_kunde where (nummer = :nummer)"),
                           mitNummer);
            }
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Speichern der Ladungsträgerzuordnung.\r\n"), e);
    }
    // Assigned after the commit. If the insert fails, Nummer is still -1 and another attempt is
    // again treated as new.
    Nummer = neu;
    // A new assignment is reported as Geaendert too; only mode 1 reports Geloescht, although the
    // row itself remains with its mark.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("LADUNGSTRAEGER"), QString::number(Nummer),
                                        Modus == 1 ? TAenderung::Geloescht : TAenderung::Geaendert, this);
    return {};
}
