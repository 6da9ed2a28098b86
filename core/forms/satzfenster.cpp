/*
 * Edits one record and its detail rows in an MDI child window, holding changes as cached updates
 * that Speichern writes together. The window is declared first (Satz_Einrichten or
 * Satz_Eigener_Kopf, then Feld and Detail); FormCreate or Laden then binds it once through
 * anbinden and loads. The queries read in ta_Satz and are moved to ta_Speichern just for the
 * write. A window with its own head goes through the Kopf_ methods instead of the queries when it
 * loads, saves or discards. A successful save is announced to the subscribers of the table, and a
 * window without unsaved changes reloads on such a notice.
 */
#include "core/forms/satzfenster.h"

#include "core/launcher/formuebergabe.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/satzaenderung.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/sperre/datasperre.h"
#include "core/sperre/handles.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dataaware.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// the queries write in the saving transaction while it runs, then return to
// the window's reading one (so that the commit does not close them)
class Umhaengen {
public:
    Umhaengen(const QList<mv::db::Query*>& queries, mv::db::Transaction* schreiben) : m_queries(queries)
    {
        // The old transaction is noted before the switch, so entry i of m_zurueck belongs to query
        // i.
        for (mv::db::Query* q : m_queries) {
            m_zurueck << q->transaction();
            q->setTransaction(schreiben);
        }
    }
    // Also runs when writeUpdates throws. In Speichern the object lives inside the lambda, so the
    // queries are back before control returns to _In_Transaktion.
    ~Umhaengen()
    {
        for (int i = 0; i < m_queries.size(); ++i)
            m_queries.at(i)->setTransaction(m_zurueck.at(i));
    }

private:
    QList<mv::db::Query*> m_queries;
    QList<mv::db::Transaction*> m_zurueck;
};

// The whole text must be a number: " 17 " gives 17, while "17/3" or an empty text returns false.
// sperren relies on this to pass over keys that are not integers.
bool ganzzahl(const QString& text, int& zahl)
{
    bool ok = false;
    zahl = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// Builds the controls and queries without a table or database; Satz_Einrichten supplies the SQL
// and anbinden the database.
TFSatzfenster::TFSatzfenster(QWidget* owner) : TFQuorForm_MV(owner)
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(760, 560);

    ta_Satz = fensterbau::transaktion(this, "ta_Satz");
    ta_Speichern = fensterbau::transaktion(this, "ta_Speichern");
    qry_Kopf = benannt(new mv::db::Query(this), "qry_Kopf");
    qry_Kopf->setTransaction(ta_Satz);
    // A post then stays in memory as a pending update until writeUpdates, and cancelUpdates can
    // still drop it.
    qry_Kopf->setCachedUpdates(true);
    ds_Kopf = benannt(new mv::db::DataSource(this), "ds_Kopf");
    ds_Kopf->setDataSet(qry_Kopf);
    // Runs on the append in oeffnen. The key is set first, so Neu_Vorbelegen can already read it;
    // without a generator name the field is left to Neu_Vorbelegen or the user. The members are
    // read at call time, so Satz_Einrichten may follow this constructor.
    qry_Kopf->onNewRecord = [this](mv::db::DataSet& ds) {
        if (!m_generator.isEmpty() && _dataGlobal)
            ds.fieldByName(m_schluesselfeld).setAsInteger(_dataGlobal->NextGeneratorValue(m_generator));
        Neu_Vorbelegen(ds);
    };

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QString(), QString(), 50);
    haupt->addWidget(ip_Kopf);
    lbl_Sperre = benannt(new QLabel(this), "lbl_Sperre");
    lbl_Sperre->setWordWrap(true);
    lbl_Sperre->setAutoFillBackground(true);
    lbl_Sperre->setMargin(6);
    lbl_Sperre->hide();
    haupt->addWidget(lbl_Sperre);
    pnl_Felder = benannt(new QWidget(this), "pnl_Felder");
    m_felder = new QFormLayout(pnl_Felder);
    haupt->addWidget(pnl_Felder);
    pc_Details = benannt(new QTabWidget(this), "pc_Details");
    // Hidden until Detail adds the first page, so a window without details shows no empty tabs.
    pc_Details->hide();
    haupt->addWidget(pc_Details, 1);

    auto* knoepfe = new QHBoxLayout;
    Action_Speichern = new QAction(QStringLiteral("Speichern"), this);
    Action_Speichern->setObjectName(QStringLiteral("Action_Speichern"));
    Action_Abbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    Action_Abbrechen->setObjectName(QStringLiteral("Action_Abbrechen"));
    btn_Speichern = mv::vcl::button(this, QStringLiteral("btn_Speichern"), Action_Speichern);
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), Action_Abbrechen);
    btn_Schliessen = mv::vcl::button(this, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btn_Speichern);
    knoepfe->addWidget(btn_Abbrechen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Schliessen);
    haupt->addLayout(knoepfe);
    connect(Action_Speichern, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    connect(Action_Abbrechen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Abbrechen(); }); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFSatzfenster::~TFSatzfenster() = default;

// --- declaration -------------------------------------------------------------------------------

void TFSatzfenster::benennen(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle)
{
    // The object name drops the first character of the class name: "TFLagerort" becomes
    // "FLagerort".
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Bezeichnung);
    ip_Kopf->SetTitle(Bezeichnung);
    m_bezeichnung = Bezeichnung;
    m_tabelle = Tabelle.toUpper();
}

// Must run before the first load, because anbinden uses the table and key field once and does not
// come back to them.
void TFSatzfenster::Satz_Einrichten(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                                    const QString& Schluesselfeld, const QString& Generator)
{
    benennen(Klasse, Bezeichnung, Tabelle);
    m_schluesselfeld = Schluesselfeld.toUpper();
    m_generator = Generator;
    // A lock area chosen before this call stays; otherwise the table name serves as the area.
    if (m_bereich.isEmpty())
        m_bereich = m_tabelle;
    // the table and key field are the window's own names; the key is bound
    qry_Kopf->setSql(QStringLiteral("select * from ") + m_tabelle + QStringLiteral(" where ") + m_schluesselfeld
                     + QStringLiteral(" = :SCHLUESSEL"));
}

void TFSatzfenster::Satz_Eigener_Kopf(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                                      const QString& Schluesselfeld)
{
    Satz_Eigener_Kopf(Klasse, Bezeichnung, Tabelle, QStringList{Schluesselfeld});
}

// Switches the window to its own head: qry_Kopf gets no SQL here and oeffnen returns at once in
// this mode. The key may have several parts, see Schluessel_Aus.
void TFSatzfenster::Satz_Eigener_Kopf(const QString& Klasse, const QString& Bezeichnung, const QString& Tabelle,
                                      const QStringList& Schluesselfelder)
{
    benennen(Klasse, Bezeichnung, Tabelle);
    // A repeated call replaces the key fields instead of adding to them.
    m_schluesselfelder.clear();
    for (const QString& f : Schluesselfelder)
        m_schluesselfelder << f.toUpper();
    // Stays empty when the list is empty, as value(0) then returns an empty string.
    m_schluesselfeld = m_schluesselfelder.value(0);
    m_eigenerKopf = true;
    pnl_Felder->hide();
    // the window shows its own lock note if it has one
    delete lbl_Sperre;
    // From here on the label is null. gesperrtZeigen uses it unchecked, which holds because Laden
    // and Speichern return before sperren in this mode.
    lbl_Sperre = nullptr;
}

void TFSatzfenster::Kopf_Einsetzen(QWidget* Kopf)
{
    // The cast relies on the constructor having installed a QVBoxLayout on the window.
    auto* haupt = static_cast<QVBoxLayout*>(layout());
    pnl_Felder->hide();
    // The hidden pnl_Felder keeps its place in the layout and serves as the marker. With the lock
    // label present it is at 2 and the head goes to 3; with the label deleted, 1 and 2. Either way
    // the details stay below.
    haupt->insertWidget(haupt->indexOf(pnl_Felder) + 1, Kopf);
}

// Deletes the buttons but keeps the actions, which gesperrtZeigen and entsperren still switch. As
// the pointers are set to null, a second call does nothing.
void TFSatzfenster::Speicherknoepfe_Aus()
{
    for (QWidget* w : std::initializer_list<QWidget*>{btn_Speichern, btn_Abbrechen, btn_Schliessen})
        delete w;
    btn_Speichern = btn_Abbrechen = btn_Schliessen = nullptr;
}

// For a window that has already shown its record itself: takes over the key without calling
// Kopf_Laden. Setting m_geladen keeps FormCreate from loading over it.
void TFSatzfenster::Kopf_Gezeigt(const QString& Schluessel)
{
    m_schluessel = Schluessel.trimmed();
    m_neu = m_schluessel.isEmpty();
    m_geladen = true;
    Satz_Geladen();
}

// Joins the trimmed parts of a key: " 12 " and "3" give "12/3". Schluesselteile reverses this, so
// a part must not contain a slash itself.
QString TFSatzfenster::Schluessel_Aus(const QStringList& Teile)
{
    QStringList t;
    for (const QString& s : Teile)
        t << s.trimmed();
    return t.join(QLatin1Char('/'));
}

QStringList TFSatzfenster::Schluesselteile() const
{
    // The empty key is handled apart because split would return one empty part for it instead of
    // none.
    return m_schluessel.isEmpty() ? QStringList() : m_schluessel.split(QLatin1Char('/'));
}

// Call it before the window is bound: the write statements are built from m_spalten in anbinden,
// and a field added later would be missing from them.
mv::vcl::DBEdit* TFSatzfenster::Feld(const QString& Feld, const QString& Titel)
{
    const QString name = Feld.toUpper();
    auto* e = new mv::vcl::DBEdit(pnl_Felder);
    e->setObjectName(QStringLiteral("ed_") + name);
    e->bind(ds_Kopf, name);
    auto* l = new QLabel(Titel, pnl_Felder);
    l->setObjectName(QStringLiteral("lbl_") + name);
    l->setBuddy(e);
    m_felder->addRow(l, e);
    m_spalten << name;
    return e;
}

// Creates query, grid and tab page for rows that point to the head record. Call it before
// anbinden, which gives the query its database.
TFSatzfenster::TDetail& TFSatzfenster::Detail(const QString& Name, const QString& Tabelle, const QString& Schluesselfeld,
                                             const QString& Fremdschluessel, const QList<QPair<QString, QString>>& Spalten,
                                             const QString& Generator)
{
    TDetail d;
    d.Name = Name;
    d.Tabelle = Tabelle.toUpper();
    d.Schluesselfeld = Schluesselfeld.toUpper();
    d.Fremdschluessel = Fremdschluessel.toUpper();
    d.Generator = Generator;
    d.Query = new mv::db::Query(this);
    d.Query->setObjectName(QStringLiteral("qry_") + Name);
    d.Query->setTransaction(ta_Satz);
    d.Query->setCachedUpdates(true);
    d.Query->setSql(QStringLiteral("select * from ") + d.Tabelle + QStringLiteral(" where ") + d.Fremdschluessel
                    + QStringLiteral(" = :SCHLUESSEL order by ") + d.Schluesselfeld);
    // The foreign key is written with each row although the grid does not show it; without it a
    // new row would lose its link to the head. namen holds just the grid's columns, for the
    // in-place editing.
    QStringList spalten{d.Fremdschluessel};
    QStringList namen;
    for (const auto& s : Spalten) {
        spalten << s.first.toUpper();
        namen << s.first.toUpper();
    }
    fensterbau::schreibSql(d.Query, d.Tabelle, spalten, d.Schluesselfeld);
    d.Quelle = new mv::db::DataSource(this);
    d.Quelle->setObjectName(QStringLiteral("ds_") + Name);
    d.Quelle->setDataSet(d.Query);
    auto* seite = new QWidget(pc_Details);
    seite->setObjectName(QStringLiteral("ts_") + Name);
    auto* l = new QVBoxLayout(seite);
    QList<QPair<const char*, QString>> keine;
    d.Grid = fensterbau::gitter(seite, "grd_Detail", nullptr, keine);
    d.Grid->setObjectName(QStringLiteral("grd_") + Name);
    for (const auto& s : Spalten) {
        mv::comp::TwowDBGridColumn* c = d.Grid->Columns().Add();
        c->SetName(s.first.toUpper());
        c->SetFieldName(s.first.toUpper());
        c->SetTitle(s.second);
    }
    // Hidden but needed: the write handler of _Raster_Bearbeitbar finds the record by KeyField
    // when the grid has that column, and otherwise by the row's position.
    mv::comp::TwowDBGridColumn* k = d.Grid->Columns().Add();
    k->SetName(d.Schluesselfeld);
    k->SetFieldName(d.Schluesselfeld);
    k->SetVisible(false);
    d.Grid->KeyField = d.Schluesselfeld;
    d.Grid->SetDataSource(d.Quelle);
    // Needs the columns to exist, since names without a column are skipped. The hidden key is not
    // among the names.
    _Raster_Bearbeitbar(d.Grid, d.Query, namen);
    l->addWidget(d.Grid);
    pc_Details->addTab(seite, Name);
    pc_Details->show();
    // Copies for the lambda, which outlives the local d.
    const QString generator = Generator, schluessel = d.Schluesselfeld, fremd = d.Fremdschluessel;
    d.Query->onNewRecord = [this, generator, schluessel, fremd](mv::db::DataSet& ds) {
        if (!generator.isEmpty() && _dataGlobal)
            ds.fieldByName(schluessel).setAsInteger(_dataGlobal->NextGeneratorValue(generator));
        // The head's key is read when the row is added. For a new head the generator's value is
        // already there, because its append ran in oeffnen before.
        ds.fieldByName(fremd).setValue(qry_Kopf->fieldByName(m_schluesselfeld).value());
    };
    // The caller gets the entry in the list, not the local copy, so what it sets there is seen by
    // later loads.
    m_details.append(d);
    return m_details.last();
}

// --- set-up ------------------------------------------------------------------------------------

void TFSatzfenster::anbinden()
{
    // Both FormCreate and Laden come here, as a caller may load before the window is shown; the
    // flag prevents a second subscription.
    if (m_angebunden)
        return;
    m_angebunden = true;
    if (!m_eigenerKopf) {
        QList<QObject*> ds{qry_Kopf};
        for (const TDetail& d : m_details)
            ds << d.Query;
        if (_dataGlobal) {
            // A transaction that was given a database earlier keeps it.
            for (mv::db::Transaction* t : {ta_Satz, ta_Speichern})
                if (!t->defaultDatabase())
                    _dataGlobal->_Transaktion_DB_Setzen(t);
            for (QObject* o : ds)
                _dataGlobal->_Dataset_DB_Setzen(o);
        }
        // Left until now so that the Feld calls of the derived window have filled m_spalten.
        fensterbau::schreibSql(qry_Kopf, m_tabelle, m_spalten, m_schluesselfeld);
    }
    if (!m_tabelle.isEmpty()) {
        TAenderungsdienst::Instanz().Abonnieren(this, m_tabelle, [this](const TAenderung& a) {
            // The window's own save is skipped here, since Speichern already shows the saved
            // state.
            if (a.Absender != this)
                mv::vcl::guarded([this, &a] { Aenderung_Gemeldet(a); });
        });
    }
}

void TFSatzfenster::FormCreate()
{
    anbinden();
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    // a record the caller loaded before showing the window stays
    if (m_geladen || m_nichtBeimErzeugen)
        return;
    // An empty key starts a new record.
    Laden(_Formularschluessel(this).Schluessel);
}

// Reloads after a change made elsewhere. A new record has no stored row to read, and after a
// deletion the window goes on showing what it has.
void TFSatzfenster::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (m_neu || m_schluessel.isEmpty() || Aenderung.Aenderungsart == TAenderung::Geloescht)
        return;
    // A notice without a key counts for any record of the table; one with a key must name this
    // record.
    if (!Aenderung.Schluessel.isEmpty() && Aenderung.Schluessel.trimmed() != m_schluessel)
        return;
    // Typed values win over the notice. If the same row was changed, the save can still end in an
    // UpdateConflict.
    if (Geaendert())
        return;
    if (m_eigenerKopf) {
        if (Kopf_Laden(m_schluessel))
            Satz_Geladen();
        return;
    }
    // oeffnen instead of Laden: the record lock stays and no question is asked.
    oeffnen();
    Satz_Geladen();
}

// The head comes first. Speichern writes in this order, so a new head exists before the rows that
// refer to it.
QList<mv::db::Query*> TFSatzfenster::datasets() const
{
    QList<mv::db::Query*> l{qry_Kopf};
    for (const TDetail& d : m_details)
        l << d.Query;
    return l;
}

// A module set in m_sperre goes before the registered one. The result may be null, and both
// callers check it.
T_dataSperre* TFSatzfenster::sperre() const
{
    if (m_sperre)
        return m_sperre;
    return qobject_cast<T_dataSperre*>(Formularregister().modul(QStringLiteral("T_dataSperre")));
}

// --- loading -----------------------------------------------------------------------------------

bool TFSatzfenster::Laden(const QString& Schluessel)
{
    anbinden();
    // When the user cancels, or the save he asked for fails, the current record stays.
    if (!aenderungenKlaeren())
        return false;
    if (m_eigenerKopf) {
        const QString schluessel = Schluessel.trimmed();
        // The key is replaced after Kopf_Laden has succeeded, so a failed load leaves the window's
        // key and state as they were.
        if (!Kopf_Laden(schluessel))
            return false;
        m_schluessel = schluessel;
        m_neu = m_schluessel.isEmpty();
        m_geladen = true;
        Satz_Geladen();
        return true;
    }
    m_geladen = true;
    verwerfen();
    // The old lock goes before the next is set, because m_gesperrteNummer holds a single number.
    // It also makes the controls writable again if the last record was locked by someone else.
    entsperren();
    m_schluessel = Schluessel.trimmed();
    m_neu = m_schluessel.isEmpty();
    oeffnen();
    // A new record has no stored row to lock; Speichern sets its lock after the first save.
    if (!m_neu)
        sperren();
    Satz_Geladen();
    // True once the head query is open, even if it found no row and oeffnen reported that.
    return qry_Kopf->active();
}

void TFSatzfenster::oeffnen()
{
    if (!_dataGlobal || m_tabelle.isEmpty() || m_eigenerKopf)
        return;
    // Closed first so that the parameters can be set and the rows are read anew.
    for (mv::db::Query* q : datasets())
        q->close();
    try {
        // Started once and left running across reloads; doDestroy ends it.
        if (!ta_Satz->active())
            ta_Satz->start();
        // For a new record the parameter is null. A comparison with null matches no row, so the
        // query opens empty and append adds the record.
        qry_Kopf->paramByName(QStringLiteral("SCHLUESSEL")).setValue(m_neu ? QVariant() : QVariant(m_schluessel));
        qry_Kopf->open();
        if (m_neu)
            qry_Kopf->append();
        // Taken from the field rather than from m_schluessel, which is empty for a new record
        // while the field may already hold the generator's key.
        const QVariant kopf = qry_Kopf->fieldByName(m_schluesselfeld).value();
        for (const TDetail& d : m_details) {
            d.Grid->Clear();
            d.Query->paramByName(QStringLiteral("SCHLUESSEL")).setValue(kopf);
            d.Query->open();
            d.Query->fetchAll();
        }
        if (!m_neu && qry_Kopf->isEmpty())
            mv::vcl::messageDlg(m_bezeichnung + QStringLiteral(" ") + m_schluessel + QStringLiteral(" ist nicht vorhanden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
    } catch (const std::exception& ex) {
        // The error is shown and goes no further. Callers carry on to Satz_Geladen, and Laden
        // reports the outcome by whether the head query is active.
        _Fehlermeldung_Query(qry_Kopf, className() + QStringLiteral(".Laden"), QString(), &ex);
    }
}

bool TFSatzfenster::Geaendert() const
{
    if (m_eigenerKopf)
        return Kopf_Geaendert();
    for (mv::db::Query* q : datasets()) {
        if (!q->active())
            continue;
        // Edit mode alone is no change. A row already posted is no longer in edit mode but still
        // counts through its pending update.
        if ((q->isEditing() && q->modified()) || q->updatesPending())
            return true;
    }
    return false;
}

void TFSatzfenster::verwerfen()
{
    for (mv::db::Query* q : datasets()) {
        if (!q->active())
            continue;
        // The open edit is dropped first, then the updates that were posted but not written.
        if (q->isEditing())
            q->cancel();
        if (q->updatesPending())
            q->cancelUpdates();
    }
}

void TFSatzfenster::Abbrechen()
{
    if (m_eigenerKopf) {
        Kopf_Verwerfen();
        Satz_Geladen();
        return;
    }
    // The record is read again and its lock stays. A new record is appended afresh, which takes
    // another generator value.
    verwerfen();
    oeffnen();
    Satz_Geladen();
}

// --- saving ------------------------------------------------------------------------------------

bool TFSatzfenster::Speichern()
{
    if (m_eigenerKopf)
        return Kopf_Speichern();
    if (m_gesperrt || !qry_Kopf->active() || !_dataGlobal)
        return false;
    try {
        // Values still in edit mode become pending updates here; Pruefen then checks posted data,
        // and writeUpdates includes them.
        for (mv::db::Query* q : datasets())
            if (q->active() && q->isEditing())
                q->post();
    } catch (const std::exception& ex) {
        _Fehlermeldung_Dataset(qry_Kopf, className() + QStringLiteral(".Speichern"),
                                            QStringLiteral("Es ist ein Datenbankfehler aufgetreten."), QString(), &ex);
        return false;
    }
    // Checked before the transaction starts. On a refusal the pending updates remain and the user
    // can correct them.
    if (!Pruefen())
        return false;
    // Kept because m_neu is cleared before the lock and the notice need it.
    const bool neu = m_neu;
    const QList<mv::db::Query*> queries = datasets();
    QString konflikt;
    const bool ok = _In_Transaktion(ta_Speichern, className() + QStringLiteral(".Speichern"),
                                    QStringLiteral("Die Änderungen konnten nicht gespeichert werden."), [&] {
                                        Umhaengen u(queries, ta_Speichern);
                                        try {
                                            // One transaction for head and details: if one query
                                            // fails, the writes of the others are rolled back with
                                            // it.
                                            for (mv::db::Query* q : queries)
                                                if (q->active())
                                                    q->writeUpdates();
                                        } catch (const mv::db::UpdateConflict& k) {
                                            // told once the guard rolled back
                                            konflikt = k.message();
                                            // Leaving by an exception keeps the save from being
                                            // committed. Abort stands for a failure told
                                            // separately, as in _Raster_Bearbeitbar; the question
                                            // follows below, so no transaction waits for the
                                            // user's answer.
                                            throw mv::db::Abort();
                                        }
                                    });
    // "Ja" drops the typed values and reads the stored record. "Nein", the default, leaves them
    // pending in the window.
    if (!konflikt.isEmpty()) {
        // another workstation's newer change stands; the user may read it now
        if (mv::vcl::messageDlg(konflikt + QStringLiteral("\r\n\r\n") + satzaenderung::neuLadenFrage(),
                                mv::vcl::MsgType::Warning, mv::vcl::mbYesNo, mv::vcl::mbNo)
            == mv::vcl::mrYes)
            Abbrechen();
        return false;
    }
    if (!ok)
        return false;  // rolled back; the changes stay in the window
    // Comes after the commit, because it ends the pending state that Geaendert looks at. Done
    // earlier, a rollback would leave the window believing that its changes were stored.
    for (mv::db::Query* q : queries)
        if (q->active())
            q->commitUpdates();
    m_neu = false;
    // Read back from the field, as a new record got its key there and the user may have edited it.
    m_schluessel = qry_Kopf->fieldByName(m_schluesselfeld).asString().trimmed();
    // An existing record was already handled by sperren in Laden.
    if (neu)
        sperren();
    TAenderungsdienst::Instanz().Melden(m_tabelle, m_schluessel, neu ? TAenderung::Neu : TAenderung::Geaendert, this);
    Satz_Geladen();
    return true;
}

// True means the caller may leave the record. A record locked by someone else raises no question,
// since Speichern would refuse it anyway.
bool TFSatzfenster::aenderungenKlaeren()
{
    if (m_gesperrt || !Geaendert())
        return true;
    const int antwort = mv::vcl::messageDlg(QStringLiteral("Möchten Sie die Änderungen speichern?"),
                                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNoCancel);
    if (antwort == mv::vcl::mrCancel)
        return false;
    // A failed save returns false, so the window stays open or the next record is not loaded.
    if (antwort == mv::vcl::mrYes)
        return Speichern();
    if (m_eigenerKopf)
        Kopf_Verwerfen();
    else
        verwerfen();
    return true;
}

bool TFSatzfenster::closeQuery()
{
    // The base class is not asked when the user cancels or the save fails.
    return aenderungenKlaeren() && TFQuorForm_MV::closeQuery();
}

void TFSatzfenster::doDestroy()
{
    // No question here: changes still pending are dropped. The queries close before their
    // transaction ends, and the lock is released while the window's form handle can still be
    // passed on, before the base cleans up.
    verwerfen();
    for (mv::db::Query* q : datasets())
        q->close();
    fensterbau::abschliessen(ta_Satz);
    entsperren();
    TFQuorForm_MV::doDestroy();
}

// --- record lock -------------------------------------------------------------------------------

void TFSatzfenster::sperren()
{
    T_dataSperre* s = sperre();
    int nummer = 0;
    // Locks go by integer number. With a key such as "12/3", or without the lock module, no lock
    // is set and the record stays editable.
    if (!s || !ganzzahl(m_schluessel, nummer))
        return;
    bool gesperrt = false;
    QString bereich, anwender;
    int satz = -1;
    QDateTime seit;
    const TErgebnis<> antwort = s->_Sperre_Setzen(m_bereich, nummer, Aktueller_Anmeldename, _Application_Handle(),
                                                  _Form_Handle(this), gesperrt, bereich, satz, anwender, seit);
    if (!_Ergebnis_Zeigen(antwort, className() + QStringLiteral(".sperren")))
        return;
    // A lock under the user's own login name, in any case ("USER1" and "user1"), counts as his own
    // and is released on leaving.
    if (gesperrt && anwender.compare(Aktueller_Anmeldename, Qt::CaseInsensitive) != 0) {
        gesperrtZeigen(anwender, seit);
        return;
    }
    m_sperreGesetzt = true;
    // Kept apart from m_schluessel, so entsperren releases the number that was locked even if the
    // key has changed since.
    m_gesperrteNummer = nummer;
}

void TFSatzfenster::entsperren()
{
    // Two independent parts: undoing the display of a foreign lock, and releasing a lock of this
    // window. A foreign lock leaves m_sperreGesetzt false and is therefore not deleted.
    if (m_gesperrt) {
        // the look of a free record again
        m_gesperrt = false;
        lbl_Sperre->hide();
        Action_Speichern->setEnabled(true);
        for (QWidget* w : findChildren<QWidget*>())
            if (auto* d = dynamic_cast<mv::vcl::DataAware*>(w))
                d->dataLink().setControlReadOnly(false);
        for (const TDetail& d : m_details)
            d.Grid->ReadOnly = false;
    }
    if (!m_sperreGesetzt)
        return;
    // Cleared before the call, so a failed release is reported once and not tried again by a later
    // entsperren.
    m_sperreGesetzt = false;
    if (T_dataSperre* s = sperre()) {
        bool geloescht = false;
        _Ergebnis_Zeigen(s->_Sperre_Loeschen(m_bereich, m_gesperrteNummer, Aktueller_Anmeldename,
                                             _Application_Handle(), _Form_Handle(this), geloescht),
                         className() + QStringLiteral(".entsperren"));
    }
}

void TFSatzfenster::gesperrtZeigen(const QString& Anwender, const QDateTime& Seit)
{
    // Besides the display, this flag makes Speichern refuse and aenderungenKlaeren skip its
    // question.
    m_gesperrt = true;
    lbl_Sperre->setText(m_bezeichnung + QStringLiteral(" ") + m_schluessel + QStringLiteral(" ist seit ")
                        + Seit.toString(QStringLiteral("dd.MM.yyyy hh:mm 'Uhr'")) + QStringLiteral(" von Anwender ")
                        + Anwender + QStringLiteral(" gesperrt. Bearbeitung nicht möglich."));
    // The colour shows because the constructor switched on the label's automatic background
    // filling.
    QPalette p = lbl_Sperre->palette();
    p.setColor(QPalette::Window, QColor(255, 128, 128));
    lbl_Sperre->setPalette(p);
    lbl_Sperre->show();
    Action_Speichern->setEnabled(false);
    // DataAware is reached by a cast from each child widget. Just the controls that exist now are
    // covered, so one created later has to be set read-only separately.
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* d = dynamic_cast<mv::vcl::DataAware*>(w))
            d->dataLink().setControlReadOnly(true);
    for (const TDetail& d : m_details)
        d.Grid->ReadOnly = true;
}

QString TFSatzfenster::Sperrvermerk() const
{
    // The flag is checked first, so the label is not touched in a window with its own head, where
    // it is null.
    return m_gesperrt ? lbl_Sperre->text() : QString();
}
