// The detail list of the list window: the rows of the highlighted row in a
// grid of their own under the list, edited in place and written row by row
// through the window's Detail_Schreiben.
#include <QFontMetrics>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/listenfenster.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/vcl/messages.h"

using mv::comp::TwowDBGridColumn;

// Builds the detail area and hooks the dataset's events, on which the change tracking rests: a
// post or a delete notes the row in m_detailsGeaendert, and Details_Speichern hands the noted rows
// to Detail_Schreiben one after another. With Sofort that happens right after the post or delete.
// Methods such as Details_Lesen test m_detailQuelle to learn whether there is a detail list at
// all. Detail_Spalte needs the grid and the editable fields set here, so this call comes first.
void TFListenfenster::Details_Einrichten(const char* Gitter, const QString& Schluesselfeld, TDetailquelle Quelle,
                                         const QStringList& Felder, bool Sofort, const char* Neu,
                                         const char* Loeschen, const QString& Frage)
{
    m_detailQuelle = std::move(Quelle);
    m_detailSchluessel = Schluesselfeld.toUpper();
    m_detailSofort = Sofort;
    m_detailFrage = Frage;
    pnl_Details = fensterbau::benannt(new QWidget(this), "pnl_Details");
    auto* v = new QVBoxLayout(pnl_Details);
    v->setContentsMargins(0, 0, 0, 0);
    mem_Details = fensterbau::benannt(new mv::db::MemoryDataSet(this), "mem_Details");
    ds_Details = fensterbau::benannt(new mv::db::DataSource(this), "ds_Details");
    ds_Details->setDataSet(mem_Details);
    grd_Details = fensterbau::benannt(new mv::comp::TwowDBGrid(pnl_Details), Gitter);
    grd_Details->ReadOnly = false;
    grd_Details->MultiSelect = false;
    grd_Details->SetOptions(grd_Details->Options() & ~mv::comp::RowSelect);
    grd_Details->SetDataSource(ds_Details);
    grd_Details->KeyField = m_detailSchluessel;
    // what the user types or ticks in a cell reaches the detail row kept
    // (the editable columns are named by Detail_Spalte)
    _Raster_Bearbeitbar(grd_Details, mem_Details, {});
    // edited in place: the grid shows the rows live
    grd_Details->SetDataCache(false);
    v->addWidget(grd_Details, 1);
    auto* zeile = new QHBoxLayout;
    v->addLayout(zeile);
    Detail_Knoepfe = new TKnopfzeile(this, zeile, pnl_Details);
    btn_DetailNeu = Detail_Knoepfe->Knopf(Neu, QStringLiteral("Neu"), [this] { detailNeu(); });
    btn_DetailLoeschen = Detail_Knoepfe->Knopf(Loeschen, QStringLiteral("Löschen"), [this] { detailLoeschen(); });
    zeile->addStretch(1);
    Unterbereich_Setzen(pnl_Details);
    for (const QString& f : Felder)
        m_detailFelder << f.toUpper();

    // tabelleLaden appends and posts every row it reads, so the handlers for new and posted rows
    // stay quiet while m_detailLesen is set; otherwise rows just read would be noted as new ones.
    mem_Details->onNewRecord = [this](mv::db::DataSet& z) {
        if (!m_detailLesen)
            m_detailVorbelegt = Detail_Vorbelegen(z);
    };
    mem_Details->beforePost = [this](mv::db::DataSet& z) {
        if (m_detailLesen)
            return;
        // The kind is taken here because the Insert state is gone once the row is posted;
        // afterPost passes it on to detailGemerkt.
        m_detailArt = z.state() == mv::db::DataSetState::Insert ? TAenderung::Neu : TAenderung::Geaendert;
        if (!Detail_Pruefen(z))
            throw mv::db::Abort();
    };
    mem_Details->afterPost = [this](mv::db::DataSet&) {
        if (!m_detailLesen)
            detailGemerkt(m_detailArt);
    };
    // Noted before the delete, while the fields still hold the row's values, but written only in
    // afterDelete, when the row has left the table.
    mem_Details->beforeDelete = [this](mv::db::DataSet&) { detailGemerkt(TAenderung::Geloescht); };
    mem_Details->afterDelete = [this](mv::db::DataSet&) {
        if (m_detailSofort)
            Details_Speichern();
    };
}

// Names go to upper case, as in m_detailFelder and in the fields tabelleLaden creates, so "Menge"
// finds MENGE. With an average character width of 7 pixels, 10 for Zeichen gives 10 * 7 + 8 = 78
// pixels; 0 leaves the width alone.
TwowDBGridColumn* TFListenfenster::Detail_Spalte(const QString& Feld, const QString& Titel, int Zeichen)
{
    TwowDBGridColumn* c = grd_Details->Columns().Add();
    c->SetName(Feld.toUpper());
    c->SetFieldName(Feld.toUpper());
    c->SetTitle(Titel);
    if (Zeichen > 0)
        c->SetWidth(Zeichen * QFontMetrics(grd_Details->font()).averageCharWidth() + 8);
    const bool bearbeitbar = m_detailFelder.contains(Feld.toUpper());
    c->ReadOnly = !bearbeitbar;
    c->Editable = bearbeitbar;
    c->InlineEdit = bearbeitbar;
    return c;
}

// Refuses every row; Details_Speichern then shows the message, stops and keeps the entry.
TErgebnis<> TFListenfenster::Detail_Schreiben(const TZeile&, TAenderung::Art)
{
    return TErgebnis<>::Fehler(QStringLiteral("Die Zeile kann nicht gespeichert werden."));
}

void TFListenfenster::detailGemerkt(int Art)
{
    TZeile z;
    for (int i = 0; i < mem_Details->fieldCount(); ++i)
        z.insert(mem_Details->field(i).fieldName(), mem_Details->field(i).value());
    const QVariant k = z.value(m_detailSchluessel);
    // A null key matches nothing, so two new rows without a key stay two entries instead of
    // replacing each other.
    auto it = std::find_if(m_detailsGeaendert.begin(), m_detailsGeaendert.end(),
                           [&](const auto& g) { return !k.isNull() && g.first.value(m_detailSchluessel) == k; });
    // One entry per key, with the latest values: key 7 noted as Neu and edited again stays Neu,
    // since it has yet to be written for the first time; noted as Geaendert and then deleted, it
    // becomes Geloescht.
    if (it == m_detailsGeaendert.end())
        m_detailsGeaendert.append({z, Art});
    else if (Art == TAenderung::Geloescht && it->second == TAenderung::Neu)
        m_detailsGeaendert.erase(it);  // never written: nothing to delete
    else
        *it = {z, it->second == TAenderung::Neu ? int(TAenderung::Neu) : Art};
    if (m_detailSofort && Art != TAenderung::Geloescht)
        Details_Speichern();
}

bool TFListenfenster::Details_Ungespeichert() const
{
    return m_detailQuelle && mem_Details->active()
           && ((mem_Details->isEditing() && mem_Details->modified()) || !m_detailsGeaendert.isEmpty());
}

// True means that nothing is left to write, also where there is no detail list. False means that
// the open row could not be posted or that a row was not written.
bool TFListenfenster::Details_Speichern()
{
    if (!m_detailQuelle || !mem_Details->active())
        return true;
    // the row in edit first (it comes back here when written at once)
    if (mem_Details->isEditing() && !mem_Details->modified())
        mem_Details->cancel();
    else if (mem_Details->isEditing() && !mv::vcl::guarded([this] { mem_Details->post(); }))
        return false;
    // An entry leaves the list only after it was written. On a failure it and those behind it stay
    // in order, and the next call starts with it again.
    while (!m_detailsGeaendert.isEmpty()) {
        const auto [zeile, art] = m_detailsGeaendert.first();
        if (!_Ergebnis_Zeigen(Detail_Schreiben(zeile, TAenderung::Art(art)),
                              className() + QStringLiteral(".Details_Speichern")))
            return false;
        m_detailsGeaendert.removeFirst();
    }
    return true;
}

void TFListenfenster::Details_Verwerfen()
{
    if (!m_detailQuelle)
        return;
    if (mem_Details->active() && mem_Details->isEditing())
        mem_Details->cancel();
    m_detailsGeaendert.clear();
    Details_Lesen();
}

// True means the shown rows may be left. After a "no" the dropped edits still stand in mem_Details
// until the caller reads anew, as detailsFolgen does.
bool TFListenfenster::detailsKlaeren()
{
    if (!Details_Ungespeichert())
        return true;
    if (m_detailSofort)
        return Details_Speichern();
    const int antwort = mv::vcl::messageDlg(
        QStringLiteral("Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die Änderungen speichern?"),
        mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo);
    if (antwort == mv::vcl::mrYes)
        return Details_Speichern();
    if (mem_Details->isEditing())
        mem_Details->cancel();
    m_detailsGeaendert.clear();
    return true;
}

// An empty answer makes Details_Lesen empty the grid without calling the source and disable the
// button for new rows.
QString TFListenfenster::detailMasterJetzt() const
{
    // no row, or a new one not saved yet: no detail rows
    mv::db::DataSet* d = Daten();
    if (!d->active() || d->isEmpty() || d->state() == mv::db::DataSetState::Insert || m_schluessel.isEmpty())
        return QString();
    const mv::db::Field* f = d->findField(m_schluessel);
    return f ? f->asString().trimmed() : QString();
}

void TFListenfenster::Details_Lesen()
{
    if (!m_detailQuelle)
        return;
    const QString master = detailMasterJetzt();
    QList<QVariantMap> zeilen;
    if (!master.isEmpty()) {
        std::optional<QList<QVariantMap>> gelesen = m_detailQuelle(master);
        if (!gelesen)
            return;  // the function told why; the rows stay
        zeilen = std::move(*gelesen);
    }
    // Set only after a successful read: after a failed one it still names the row whose details
    // are shown, so detailsFolgen sees the difference and tries again when next called.
    m_detailMaster = master;
    m_detailsGeaendert.clear();
    grd_Details->Clear();
    {
        const QScopedValueRollback<bool> lesen(m_detailLesen, true);
        tabelleLaden(mem_Details, grd_Details, zeilen, true);
    }
    grd_Details->BeginUpdate();
    grd_Details->EndUpdate();
    Detail_Knoepfe->Freigeben(btn_DetailNeu, !master.isEmpty());
}

void TFListenfenster::detailsFolgen()
{
    // Filling the list moves its current row again and again; details are not read for those
    // steps.
    if (!m_detailQuelle || m_zeilenLesen || m_listeLaden)
        return;
    const QString master = detailMasterJetzt();
    // The test for active lets the first call through even when both keys are empty, so the table
    // gets created.
    if (master == m_detailMaster && mem_Details->active())
        return;
    // the rows of the row left are saved or forgotten first; refused, they
    // stay shown for their row
    if (!detailsKlaeren())
        return;
    // Until here the list already stands on the new row while m_detailMaster names the one left,
    // so anything written by detailsKlaeren belongs to m_detailMaster, not to the list's current
    // row.
    Details_Lesen();
}

void TFListenfenster::detailNeu()
{
    if (m_detailMaster.isEmpty() || !mem_Details->active())
        return;
    if (mem_Details->isEditing() && !mv::vcl::guarded([this] { mem_Details->post(); }))
        return;
    // append runs onNewRecord, which stores the answer of Detail_Vorbelegen in m_detailVorbelegt;
    // if it is false, the row just begun is taken back.
    mem_Details->append();
    if (!m_detailVorbelegt) {
        mem_Details->cancel();
        return;
    }
    grd_Details->setFocus();
}

void TFListenfenster::detailLoeschen()
{
    if (!mem_Details->active() || mem_Details->isEmpty())
        return;
    // A row still being entered was never posted and so never noted; it goes without a question.
    if (mem_Details->state() == mv::db::DataSetState::Insert) {
        mem_Details->cancel();
        return;
    }
    if (mv::vcl::messageDlg(m_detailFrage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // An open edit is dropped first, so that beforeDelete notes the values last posted.
    if (mem_Details->isEditing())
        mem_Details->cancel();
    mem_Details->deleteRecord();
}
