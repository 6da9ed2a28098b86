/*
 * Keeps the article types in one list whose rows carry the answer to whether articles already use
 * them. When a row's calculated fields are worked out, the count of its articles becomes two
 * opposite J/N flags: one locks editing and deleting, the other drives the red drawing. The grid
 * has two modes, selecting whole rows at rest and typing into cells while a row is added or
 * edited, and it returns to the first when editing ends. Showing the page and the "Aktualisieren"
 * button take the same path: save open changes, close, open again.
 */
#include "admin/settings/fartikeltypen.h"

#include <QPushButton>

#include "core/data/datenzugriff.h"
#include "admin/settings/rasterhilfen.h"
#include "admin/settings/verwendung.h"
#include "core/forms/ergebnisanzeige.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

TFSystemEinstellungArtikeltypen::TFSystemEinstellungArtikeltypen(QWidget* owner)
    : TFEinstellungsseite(owner, QStringLiteral("TFSystemEinstellungArtikeltypen"),
                          QStringLiteral("Konfiguration - Artikeltypen"))
{
    IBTransView->setObjectName(QStringLiteral("ta_Lokal"));
    Hinweis(QStringLiteral("Hinweis"),
            QStringLiteral("Definieren Sie hier die in Moltrevo verwendeten Artikeltypen. Der Artikeltyp bestimmt, welche "
                           "zusätzlichen Daten im Artikelstamm erfasst werden können und wie sich der Artikel innerhalb "
                           "Moltrevo verhält.\r\nRot gekennzeichnete Artikeltypen werden bereits verwendet und dürfen "
                           "daher nicht bearbeitet oder gelöscht werden."));
    btn_Hinzufuegen = Knopf("btn_Hinzufuegen", QStringLiteral("Hinzufügen"), QStringLiteral("Neuen Datensatz erstellen"),
                            [this] { _Artikeltyp_Neu(); });
    btn_Bearbeiten = Knopf("btn_Bearbeiten", QStringLiteral("Bearbeiten"), QStringLiteral("Datensatz bearbeiten"),
                           [this] { _Artikeltyp_Bearbeiten(); });
    btn_Loeschen = Knopf("btn_Loeschen", QStringLiteral("Löschen"), QStringLiteral("Daten löschen"),
                         [this] { _Artikeltyp_Loeschen(); });
    btn_Aktualisieren = Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), QStringLiteral("Daten neu laden"),
                              [this] { _Artikeltypen_Laden(); });
    // This has to come before everything below that uses Liste() or Liste(0), since it creates the
    // entry at index 0. The columns written are those of the table alone; the calculated
    // BERAENDERBAR and BERVERWENDET are left out because ARTIKELTYP has no such columns to update.
    Liste_Einrichten("qry_Liste", QStringLiteral("select a.* from artikeltyp a order by a.nummer"),
                     QStringLiteral("ARTIKELTYP"), QStringLiteral("NUMMER"),
                     {QStringLiteral("NUMMER"), QStringLiteral("ARTIKELTYP"), QStringLiteral("ARTIKELTYPBEZEICHNUNG")},
                     QStringLiteral("Problem beim Öffnen der Tabelle Artikeltypen."),
                     {{QStringLiteral("ARTIKELTYP"), QStringLiteral("Artikeltyp"), true, {}, 10},
                      {QStringLiteral("ARTIKELTYPBEZEICHNUNG"), QStringLiteral("Artikeltypbezeichnung"), true, {}, 40},
                      {QStringLiteral("BERVERWENDET"), QString(), false, {}, 0}});
    if (auto* c = Liste(0).Grid->Columns().ColumnByName(QStringLiteral("BERVERWENDET")))
        c->SetVisible(false);
    mv::db::Query* q = Liste();
    q->addCalculatedField(QStringLiteral("BERAENDERBAR"), mv::db::FieldType::String, 1);
    q->addCalculatedField(QStringLiteral("BERVERWENDET"), mv::db::FieldType::String, 1);
    // Both flags come from one count and are opposites. A type used by 3 articles gets
    // BERAENDERBAR "N" and BERVERWENDET "J"; a failed count arrives as -1 and gives the same pair,
    // so a type is not opened for changes by mistake. The count goes through IBTransView, the
    // transaction the list itself reads in.
    q->onCalcFields = [this](mv::db::DataSet& d) {
        const bool frei = Verwendung::Frei(
            _Get_ArtikelTyp_AnzahlVerwendet(d.fieldByName(QStringLiteral("ARTIKELTYP")).asString()));
        d.fieldByName(QStringLiteral("BERAENDERBAR")).setAsString(frei ? QStringLiteral("J") : QStringLiteral("N"));
        d.fieldByName(QStringLiteral("BERVERWENDET")).setAsString(frei ? QStringLiteral("N") : QStringLiteral("J"));
    };
    _Raster_Rot_Wenn_Verwendet(Liste(0).Grid, QStringLiteral("BERVERWENDET"));
    q->onNewRecord = [this](mv::db::DataSet& d) {
        // The key is fetched as soon as the row is created, so the row has its NUMMER before it is
        // posted.
        d.fieldByName(QStringLiteral("NUMMER")).setAsInteger(datenzugriff::naechsteNummer(IBTransView, QStringLiteral("ARTIKELTYP_NEXTNUMMER")));
        d.fieldByName(QStringLiteral("ARTIKELTYP")).setAsString(QString());
        d.fieldByName(QStringLiteral("ARTIKELTYPBEZEICHNUNG")).setAsString(QString());
    };
    // a type in use is refused silently, from wherever the edit comes
    q->beforeEdit = [](mv::db::DataSet& d) {
        // The test is for "J" and not for "N", so a row whose flag is still empty is locked as
        // well.
        if (d.fieldByName(QStringLiteral("BERAENDERBAR")).asString() != QLatin1String("J"))
            throw mv::db::Abort();
    };
    // The same lock for deleting, which also holds for a delete that does not come through
    // _Artikeltyp_Loeschen.
    q->beforeDelete = [](mv::db::DataSet& d) {
        if (d.fieldByName(QStringLiteral("BERAENDERBAR")).asString() != QLatin1String("J"))
            throw mv::db::Abort();
    };
    // Posting and cancelling both end editing, so the grid goes back to row selection here,
    // whichever way the user leaves the row. The two methods that start editing therefore only
    // switch the mode on.
    connect(q, &mv::db::DataSet::stateChanged, this, [this, q] {
        if (!q->isEditing())
            _Set_Zeilenauswahl(true);
    });
}

void TFSystemEinstellungArtikeltypen::doShow()
{
    TFEinstellungsseite::doShow();
    _Artikeltypen_Laden();
}

int TFSystemEinstellungArtikeltypen::_Get_ArtikelTyp_AnzahlVerwendet(const QString& ArtikelTyp)
{
    // a failed count is shown and counts as in use
    const TErgebnis<int> r = Verwendung::ArtikelTyp(IBTransView, ArtikelTyp);
    // The error is shown here, once for each failed count, and callers see only the -1.
    _Ergebnis_Zeigen(r, QStringLiteral("TFSystemEinstellungArtikeltypen._Get_ArtikelTyp_AnzahlVerwendet()"));
    return r.wertOder(-1);
}

bool TFSystemEinstellungArtikeltypen::aenderbar() const
{
    mv::db::Query* q = Liste();
    // The order matters: the field is read only when the list is open and has a row to read from.
    return q->active() && !q->isEmpty() && q->fieldByName(QStringLiteral("BERAENDERBAR")).asString() == QLatin1String("J");
}

void TFSystemEinstellungArtikeltypen::_Set_Zeilenauswahl(bool Zeilenauswahl)
{
    mv::comp::TwowDBGrid* g = Liste(0).Grid;
    const mv::comp::TwowDBGridOptions o = g->Options();
    // RowSelect and ReadOnly change together and the other grid options keep their values. With
    // true the whole row is marked and cells take no input; with false the flag is masked out and
    // cells can be typed into.
    g->SetOptions(Zeilenauswahl ? (o | mv::comp::RowSelect) : (o & ~mv::comp::TwowDBGridOptions(mv::comp::RowSelect)));
    g->ReadOnly = Zeilenauswahl;
}

void TFSystemEinstellungArtikeltypen::_Artikeltyp_Neu()
{
    if (!Liste()->active())
        return;
    // The grid is opened for typing before the row is appended, because at rest it is read-only.
    _Set_Zeilenauswahl(false);
    Liste()->append();
}

void TFSystemEinstellungArtikeltypen::_Artikeltyp_Bearbeiten()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty() || !aenderbar())
        return;
    _Set_Zeilenauswahl(false);
    q->edit();
}

void TFSystemEinstellungArtikeltypen::_Artikeltyp_Loeschen()
{
    mv::db::Query* q = Liste();
    if (!q->active() || q->isEmpty())
        return;
    // a type in use, or one whose use is not known, stays
    if (!Verwendung::Frei(_Get_ArtikelTyp_AnzahlVerwendet(q->fieldByName(QStringLiteral("ARTIKELTYP")).asString())))
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll der gewählte Artikeltyp wirklich gelöscht werden?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    // The delete is at first only a kept change of the list; the call after it writes it to the
    // database and reads the list anew.
    q->deleteRecord();
    _Daten_Aktualisieren();
}

void TFSystemEinstellungArtikeltypen::_Artikeltypen_Laden()
{
    mv::db::Query* q = Liste();
    if (!_dataGlobal)
        return;
    // what was typed is written first; refused, it stays in the list
    if (q->active() && (q->isEditing() || q->updatesPending())) {
        if (!_Daten_Aktualisieren())
            return;
    }
    // Closing first makes the list read its rows again and the calculated flags be worked out
    // anew, so articles created in the meantime count.
    q->close();
    _Daten_Oeffnen();
    _Set_Zeilenauswahl(true);
}
