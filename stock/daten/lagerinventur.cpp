// The stocktaking results of a part shown in grids: its stocktaking
// bookings at one location and batch, and the last stocktaking of every
// location and batch of an article.
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

// the grid's columns of these names, added where the grid lacks them
void spaltenSichern(mv::comp::TwowDBGrid* grid, const QStringList& namen)
{
    // Columns that already exist are left as they are, so a layout set up beforehand survives, and
    // a second call with the same names adds nothing.
    for (const QString& n : namen)
        if (!grid->Columns().ColumnByName(n)) {
            // The column name and the field name are both set to the same text, because the lookup
            // above goes by name while the rows are later written by field name.
            mv::comp::TwowDBGridColumn* c = grid->Columns().Add();
            c->SetName(n);
            c->SetFieldName(n);
        }
}

QString datumText(const QVariant& v)
{
    // A null or invalid value gives an empty text instead of a date. A booking of 5 March 2024,
    // 14:07:09 becomes "05.03.2024 14:07:09". Such text would sort by day first, so the order of
    // the rows has to come from the query.
    return v.isNull() || !v.isValid() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

// Errors derived from std::exception do not leave this method; they are turned into the returned
// result, so callers must look at it.
TErgebnis<> T_dataLager::_Inventurbuchungen_Anzeigen(QObject* Grid, const QString& TeileNr, const QString& TeileArt,
                                                     int LagerortNr, int ChargenNummer)
{
    auto* grid = qobject_cast<mv::comp::TwowDBGrid*>(Grid);
    // An object that is null or not a grid of this class ends the call with the same default
    // result that a successful run gives, and nothing is read.
    if (!grid)
        return {};
    TErgebnis<> ergebnis;
    grid->Clear();
    // Every name written through the data link further down appears in this list; a new field has
    // to be added in both places and in the select.
    spaltenSichern(grid, {QStringLiteral("NUMMER"), QStringLiteral("DATUM"), QStringLiteral("MENGE"), QStringLiteral("WERT"),
                          QStringLiteral("BESTAND_LAGERORT"), QStringLiteral("BEMERKUNG"), QStringLiteral("BENUTZER"),
                          QStringLiteral("LAGERORT"), QStringLiteral("CHARGENNUMMER")});
    grid->BeginUpdate();
    try {
        // The guard lives inside the try block, so it is already destroyed when the catch block
        // builds the message.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The outer join keeps a booking whose location row is gone; only its location name is
        // then missing. Newest bookings come first, and on equal dates the higher number wins. A
        // batch number below 1 is searched as 0, so -1 and 0 list the same bookings.
        auto q = abfrage(ta_Exec,
                         QStringLiteral("select lbw.NUMMER, lbw.DATUM, lbw.MENGE, lbw.WERT, lbw.BEMERKUNG, lbw.BENUTZER, "
                                        "lbw.CHARGENNUMMER, lbw.LAGERORTNR, lbw.BESTAND_LAGERORT, lo.LAGERORT from LAGERBEW "
                                        "lbw left outer join LAGERORT lo on (lo.NUMMER = lbw.LAGERORTNR) where "
                                        "(lbw.BUCHUNGSGRUND = 2) and (lbw.TEILENR = :cTeileNr) and (lbw.TEILEART = "
                                        ":cTeileArt) and (lbw.CHARGENNUMMER = :iChargenNr) and (lbw.LAGERORTNR = "
                                        ":iLagerortNr) order by lbw.DATUM desc, lbw.NUMMER desc"),
                         {{QStringLiteral("cTeileNr"), TeileNr},
                          {QStringLiteral("cTeileArt"), TeileArt},
                          {QStringLiteral("iChargenNr"), ChargenNummer > 0 ? ChargenNummer : 0},
                          {QStringLiteral("iLagerortNr"), LagerortNr}});
        for (q->open(); !q->eof(); q->next()) {
            auto& l = grid->DataLink();
            l.Append();
            // DATUM is written as text already formatted by datumText, while the number goes in as
            // an integer.
            l.SetAsInteger(QStringLiteral("NUMMER"), q->fieldByName(QStringLiteral("NUMMER")).asInteger());
            l.SetAsString(QStringLiteral("DATUM"), datumText(q->fieldByName(QStringLiteral("DATUM")).value()));
            // These fields carry the same name in the select and in the grid, so one name serves
            // for reading and writing, grouped by their data type.
            for (const char* n : {"MENGE", "WERT", "BESTAND_LAGERORT"})
                l.SetAsFloat(QLatin1String(n), q->fieldByName(QLatin1String(n)).asDouble());
            for (const char* n : {"BEMERKUNG", "BENUTZER", "LAGERORT"})
                l.SetAsString(QLatin1String(n), q->fieldByName(QLatin1String(n)).asString());
            l.SetAsInteger(QStringLiteral("CHARGENNUMMER"), q->fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger());
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // Rows appended before the failure are not taken back here; the result is what tells a
        // partial list from a complete one.
        ergebnis = TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Anzeigen der Inventurbuchungen für Teil \"") + TeileNr + QStringLiteral("\"."), e);
    }
    // This stands behind the catch block so that the update bracket opened by BeginUpdate is
    // closed after a success and after a reported error alike.
    grid->EndUpdate();
    return ergebnis;
}

// The result has three outcomes: false when there is no grid or no article number, true after a
// complete read even if it found no rows, and an error when the read failed.
TErgebnis<bool> T_dataLager::_GetInventurdaten_Multilager(QObject* Grid, const QString& ArtikelNr)
{
    // The trimmed number serves both the emptiness test and the query, so " 4711 " finds the rows
    // of "4711".
    const QString nr = ArtikelNr.trimmed();
    auto* grid = qobject_cast<mv::comp::TwowDBGrid*>(Grid);
    if (!grid)
        return false;
    grid->Clear();
    spaltenSichern(grid, {QStringLiteral("NUMMER"), QStringLiteral("INVENTUR_DATUM"), QStringLiteral("INVENTUR_BESTAND"),
                          QStringLiteral("LAGERORT"), QStringLiteral("CHARGENNUMMER"), QStringLiteral("MITARBEITER")});
    grid->BeginUpdate();
    TErgebnis<bool> gelesen = false;
    // With a blank number the grid has still been cleared and given its columns; only the query is
    // left out, and the result stays false.
    if (!nr.isEmpty()) {
        try {
            // The subquery drops a row as soon as a later one exists for the same location and
            // batch. With number 20 on 3 April and numbers 10 and 12 on 1 May, 20 falls to the
            // later date, 10 falls to 12 on the same date, and 12 remains. Comparing numbers alone
            // would have picked 20.
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // per location and batch the latest stocktaking movement (latest
            // date, on it the highest number)
            auto q = abfrage(
                ta_Exec,
                QStringLiteral("select lb.NUMMER, lb.DATUM, lb.BESTAND_LAGERORT, lb.CHARGENNUMMER, lb.BENUTZER, "
                               "lo.LAGERORT from LAGERBEW lb left outer join LAGERORT lo on (lo.NUMMER = lb.LAGERORTNR) "
                               "where lb.BUCHUNGSGRUND = 2 and lb.TEILEART = 'A' and lb.TEILENR = :cArtikelNr and "
                               "lb.NUMMER > 0 and not exists (select 1 from LAGERBEW x where x.BUCHUNGSGRUND = 2 and "
                               "x.TEILEART = 'A' and x.TEILENR = lb.TEILENR and x.LAGERORTNR = lb.LAGERORTNR and "
                               "x.CHARGENNUMMER = lb.CHARGENNUMMER and (x.DATUM > lb.DATUM or (x.DATUM = lb.DATUM and "
                               "x.NUMMER > lb.NUMMER))) order by lb.DATUM desc, lo.LAGERORT asc, lb.CHARGENNUMMER asc"),
                {{QStringLiteral("cArtikelNr"), nr}});
            for (q->open(); !q->eof(); q->next()) {
                auto& l = grid->DataLink();
                l.Append();
                l.SetAsInteger(QStringLiteral("NUMMER"), q->fieldByName(QStringLiteral("NUMMER")).asInteger());
                // Here the grid's names differ from the fields of the query (DATUM,
                // BESTAND_LAGERORT and BENUTZER are renamed), so each value is assigned singly
                // instead of in a loop.
                l.SetAsString(QStringLiteral("INVENTUR_DATUM"), datumText(q->fieldByName(QStringLiteral("DATUM")).value()));
                l.SetAsFloat(QStringLiteral("INVENTUR_BESTAND"), q->fieldByName(QStringLiteral("BESTAND_LAGERORT")).asDouble());
                l.SetAsString(QStringLiteral("LAGERORT"), q->fieldByName(QStringLiteral("LAGERORT")).asString());
                l.SetAsInteger(QStringLiteral("CHARGENNUMMER"), q->fieldByName(QStringLiteral("CHARGENNUMMER")).asInteger());
                l.SetAsString(QStringLiteral("MITARBEITER"), q->fieldByName(QStringLiteral("BENUTZER")).asString());
            }
            q->close();
            ta.festschreiben();
            // Set only after the commit, so an exception at any earlier step cannot leave true
            // behind.
            gelesen = true;
        } catch (const std::exception& e) {
            gelesen = TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Inventurbestände für Artikel."), e);
        }
    }
    grid->EndUpdate();
    return gelesen;
}
