/*
 * Builds and drives the rights window with its pages for groups, users, the object inspector,
 * forms, rights and the change log. The constructor only lays out controls, queries and handlers;
 * FormCreate then binds the queries to the database, asks for the permissions and loads the lists.
 * The window's queries share the transaction IBTransView. Groups and users are changed through
 * Verwaltung, mostly from a modal dialog, after which the lists concerned are read again and the
 * row is looked up by its number. Geaendert remembers that something may have changed, and doClose
 * then has TdataAppGuard rebuild the rights text from the tables.
 */
#include "admin/rights/fappguardeinstellung.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/rights/dataappguard.h"
#include "admin/rights/fappguarddialoge.h"
#include "admin/rights/objektinspektor.h"
#include "admin/rights/rechteverwaltung.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

const char* const kKeinRecht = "Sie haben nicht die erforderliche Berechtigung !";
const QString kGruppenSql = QStringLiteral("select g.* from appguard_gruppen g order by g.gruppen_name");
const QString kFormulareSql = QStringLiteral("select f.* from appguard_formulare f order by f.formular_name");
// Newest entries come first; the number decides the order among entries with the same DATUM.
const QString kProtokollSql = QStringLiteral("select p.* from appguard_protokoll p order by p.datum desc, p.nummer desc");
// The position in this list is the value stored with each entry of the sort box, so the order must
// match sortTexte in the constructor: index 2 is "Name (Gruppe)" there and g.gruppen_name here.
// The prefixes u and g are the table aliases of the statement in _Anwender_Laden.
const QStringList kAnwenderSortierung = {QStringLiteral("u.name_anrede"), QStringLiteral("u.name_anmeldung"),
                                         QStringLiteral("g.gruppen_name"), QStringLiteral("u.nummer"),
                                         QStringLiteral("u.arbeitsverzeichnis")};

// Pages appear in the order of the calls, since addTab appends.
QWidget* seite(QTabWidget* tabs, const char* name, const QString& titel)
{
    auto* w = benannt(new QWidget(tabs), name);
    tabs->addTab(w, titel);
    return w;
}

// The stretch after the buttons keeps them at the left edge.
void knopfzeile(QBoxLayout* l, std::initializer_list<QPushButton*> knoepfe)
{
    auto* z = new QHBoxLayout();
    for (QPushButton* b : knoepfe)
        z->addWidget(b);
    z->addStretch(1);
    l->addLayout(z);
}

} // namespace

// Needs no database: the queries get at most their text here, and FormCreate binds them later.
// Handlers that could load something before that test defaultDatabase() first.
TFAppGuardEinstellung::TFAppGuardEinstellung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAppGuardEinstellung"));
    setClassName(QStringLiteral("TFAppGuardEinstellung"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("ApplicationGuard - Einstellungen"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(1000, 680);

    Verwaltung = new TAppGuardVerwaltung(this);
    IBTransView = fensterbau::transaktion(this, "IBTransView");
    // Each query of the window comes from this helper and so runs in IBTransView. That is why
    // ending this one transaction concerns all the lists at once.
    auto query = [this](const char* name, const QString& sql) {
        auto* q = benannt(new mv::db::Query(this), name);
        q->setTransaction(IBTransView);
        q->setSql(sql);
        return q;
    };
    auto quelle = [this](const char* name, mv::db::Query* q) {
        auto* d = benannt(new mv::db::DataSource(this), name);
        d->setDataSet(q);
        return d;
    };
    IBDS_Gruppen = query("IBDS_Gruppen", kGruppenSql);
    // GRUPPENNR has no value yet; _Gruppe_Anwender_Laden sets it from the selected group before
    // each opening.
    IBQGruppenAnwender = query(
        "IBQGruppenAnwender",
        QStringLiteral("select U.NUMMER, U.NAME_ANREDE, U.NAME_ANMELDUNG, U.GRUPPEN_NR, U.AG_PROGRAM_AENDERN, "
                       "U.AG_USER_AENDERN, U.ARBEITSVERZEICHNIS, U.PERSONAL_PERSNR, G.GRUPPEN_NAME from APPGUARD_USER U "
                       "left outer join APPGUARD_GRUPPEN G on (G.NUMMER = U.GRUPPEN_NR) where U.GRUPPEN_NR = :GRUPPENNR "
                       "order by U.NAME_ANREDE"));
    // The text stays empty here because it depends on the chosen sorting; _Anwender_Laden sets it
    // before opening. IBQ_Rechte below is left empty in the same way for its group filter.
    IBDS_Anwender = query("IBDS_Anwender", QString());
    IBDS_Formulare = query("IBDS_Formulare", kFormulareSql);
    // The form names can be edited right in their grid, so this query gets write statements of its
    // own. Groups and users are written by Verwaltung instead.
    fensterbau::schreibSql(IBDS_Formulare, QStringLiteral("APPGUARD_FORMULARE"),
                           {QStringLiteral("NUMMER"), QStringLiteral("FORMULAR_NAME"), QStringLiteral("KLASSEN_NAME")});
    // Edits in this grid pass no dialog or button handler that would set Geaendert. Without this
    // hook the rights text would not be rebuilt at closing after such a change.
    IBDS_Formulare->afterPost = [this](mv::db::DataSet&) { Geaendert = true; };
    IBDS_Protokoll = query("IBDS_Protokoll", kProtokollSql);
    IBQ_Rechte = query("IBQ_Rechte", QString());
    DS_Gruppen = quelle("DS_Gruppen", IBDS_Gruppen);
    DS_GruppenAnwender = quelle("DS_GruppenAnwender", IBQGruppenAnwender);
    DS_Anwender = quelle("DS_Anwender", IBDS_Anwender);
    DS_Formulare = quelle("DS_Formulare", IBDS_Formulare);
    DS_Protokoll = quelle("DS_Protokoll", IBDS_Protokoll);
    DS_Rechte = quelle("DS_Rechte", IBQ_Rechte);

    auto* haupt = new QVBoxLayout(this);
    AdvOP_AppGuard = benannt(new QTabWidget(this), "AdvOP_AppGuard");
    haupt->addWidget(AdvOP_AppGuard, 1);
    tsGruppen = seite(AdvOP_AppGuard, "tsGruppen", QStringLiteral("Gruppen"));
    tsAnwender = seite(AdvOP_AppGuard, "tsAnwender", QStringLiteral("Anwender"));
    tsObjektinspektor = seite(AdvOP_AppGuard, "tsObjektinspektor", QStringLiteral("Objektinspektor"));
    tsFormulare = seite(AdvOP_AppGuard, "tsFormulare", QStringLiteral("Formulare"));
    tsRechte = seite(AdvOP_AppGuard, "tsRechte", QStringLiteral("Rechte"));
    tsProtokoll = seite(AdvOP_AppGuard, "tsProtokoll", QStringLiteral("Änderungsprotokoll"));

    // Gruppen
    auto* gl = new QVBoxLayout(tsGruppen);
    grdGruppen = fensterbau::gitter(tsGruppen, "grdGruppen", DS_Gruppen,
                                    {{"GRUPPEN_NAME", QStringLiteral("Gruppe")}, {"GRUPPEN_DEFAULT", QStringLiteral("Default")},
                                     {"NUMMER", QStringLiteral("Nummer")}});
    grdGruppen->KeyField = QStringLiteral("NUMMER");
    gl->addWidget(grdGruppen, 1);
    btnGruppeNeu = mv::vcl::button(tsGruppen, QStringLiteral("btnGruppeNeu"), QStringLiteral("Hinzufügen"));
    btnGruppeAendern = mv::vcl::button(tsGruppen, QStringLiteral("btnGruppeAendern"), QStringLiteral("Ändern"));
    btnGruppeLoeschen = mv::vcl::button(tsGruppen, QStringLiteral("btnGruppeLoeschen"), QStringLiteral("Löschen"));
    knopfzeile(gl, {btnGruppeNeu, btnGruppeAendern, btnGruppeLoeschen});
    gl->addWidget(new QLabel(QStringLiteral("Anwender der Gruppe"), tsGruppen));
    grdGruppenAnwender = fensterbau::gitter(tsGruppen, "grdGruppenAnwender", DS_GruppenAnwender,
                                            {{"NAME_ANREDE", QStringLiteral("Anrede")},
                                             {"NAME_ANMELDUNG", QStringLiteral("Anmeldung")},
                                             {"GRUPPEN_NAME", QStringLiteral("Gruppe")}},
                                            {QStringLiteral("NUMMER")});
    gl->addWidget(grdGruppenAnwender, 1);

    // Anwender
    auto* al = new QVBoxLayout(tsAnwender);
    auto* sortierung = new QHBoxLayout();
    sortierung->addWidget(new QLabel(QStringLiteral("Sortierung:"), tsAnwender));
    wwDBCBox_Sort_Anwender = benannt(new QComboBox(tsAnwender), "wwDBCBox_Sort_Anwender");
    const QStringList sortTexte = {QStringLiteral("Name (Anrede)"), QStringLiteral("Name (Anmeldung)"),
                                   QStringLiteral("Name (Gruppe)"), QStringLiteral("Nummer (Anwender)"),
                                   QStringLiteral("Arbeitsverzeichnis")};
    // Each entry carries its own index as text, which _Anwender_Laden turns back into a position
    // in kAnwenderSortierung. A new sorting needs an entry at the same place in both lists.
    for (int i = 0; i < sortTexte.size(); ++i)
        wwDBCBox_Sort_Anwender->addItem(sortTexte[i], QString::number(i));
    sortierung->addWidget(wwDBCBox_Sort_Anwender);
    sortierung->addStretch(1);
    al->addLayout(sortierung);
    wwDBGrid1 = fensterbau::gitter(tsAnwender, "wwDBGrid1", DS_Anwender,
                                   {{"NUMMER", QStringLiteral("Nummer")},
                                    {"NAME_ANREDE", QStringLiteral("Anrede")},
                                    {"NAME_ANMELDUNG", QStringLiteral("Anmeldung")},
                                    {"GRUPPEN_NAME", QStringLiteral("Gruppe")},
                                    {"AG_PROGRAM_AENDERN", QStringLiteral("Programmeinstellung ändern")},
                                    {"AG_USER_AENDERN", QStringLiteral("Anwendereinstellung ändern")},
                                    {"ARBEITSVERZEICHNIS", QStringLiteral("Arbeitsverzeichnis")},
                                    {"PERSONAL_PERSNR", QStringLiteral("Personal-Nr.")}});
    wwDBGrid1->KeyField = QStringLiteral("NUMMER");
    // Both columns get the same group title. The pointer is tested because the lookup goes by
    // field name.
    for (const char* f : {"AG_PROGRAM_AENDERN", "AG_USER_AENDERN"})
        if (auto* c = wwDBGrid1->Columns().ColumnByName(QLatin1String(f)))
            c->SetGroupTitle(QStringLiteral("Administration"));
    al->addWidget(wwDBGrid1, 1);
    btnAnwenderNeu = mv::vcl::button(tsAnwender, QStringLiteral("btnAnwenderNeu"), QStringLiteral("Hinzufügen"));
    btnAnwenderAendern = mv::vcl::button(tsAnwender, QStringLiteral("btnAnwenderAendern"), QStringLiteral("Ändern"));
    btnAnwenderLoeschen = mv::vcl::button(tsAnwender, QStringLiteral("btnAnwenderLoeschen"), QStringLiteral("Löschen"));
    knopfzeile(al, {btnAnwenderNeu, btnAnwenderAendern, btnAnwenderLoeschen});

    // Objektinspektor
    auto* ol = new QVBoxLayout(tsObjektinspektor);
    Objektinspektor = new TAppGuardObjektinspektor(this);
    ol->addWidget(Objektinspektor);

    // Formulare
    auto* fl = new QVBoxLayout(tsFormulare);
    grdFormulare = benannt(new mv::comp::TwowDBGrid(tsFormulare), "grdFormulare");
    _Raster_Einrichten(grdFormulare, DS_Formulare,
                       {{QStringLiteral("NUMMER"), QStringLiteral("Nummer"), false, {}, 0},
                        {QStringLiteral("FORMULAR_NAME"), QStringLiteral("Formular"), true, {}, 40},
                        {QStringLiteral("KLASSEN_NAME"), QStringLiteral("Klasse"), true, {}, 40}});
    fl->addWidget(grdFormulare, 1);

    // Rechte
    auto* rl = new QVBoxLayout(tsRechte);
    auto* filter = new QHBoxLayout();
    filter->addWidget(new QLabel(QStringLiteral("Gruppe"), tsRechte));
    // Despite its name this box holds group names. _Gruppen_Laden fills it and puts a blank entry
    // first, which means no filter.
    cbAnwender = benannt(new QComboBox(tsRechte), "cbAnwender");
    filter->addWidget(cbAnwender);
    btnRechteAktualisieren = mv::vcl::button(tsRechte, QStringLiteral("btnRechteAktualisieren"), QStringLiteral("Aktualisieren"));
    filter->addWidget(btnRechteAktualisieren);
    filter->addStretch(1);
    rl->addLayout(filter);
    grdRechte = fensterbau::gitter(tsRechte, "grdRechte", DS_Rechte,
                                   {{"GRUPPEN_NAME", QStringLiteral("Gruppe")},
                                    {"FORMULAR_NAME", QStringLiteral("Formular")},
                                    {"KOMPONENTEN_NAME", QStringLiteral("Komponente")},
                                    {"RECHT", QStringLiteral("Recht")}});
    // the right's cell by its meaning
    grdRechte->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                     QPen&, QFont&, bool&) {
        if (c.FieldName() != QLatin1String("RECHT"))
            return;
        // The value is taken from the row at DisplayIndex, since the cells of all visible rows
        // pass through here. The two texts compared below must match the Case expression in
        // btnRechteAktualisierenClick letter by letter; "Unbekannt" keeps the normal colour.
        const QString recht = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("RECHT"));
        if (recht == QLatin1String("Nicht nutzbar"))
            pinsel.setColor(QColor(255, 255, 128));
        else if (recht == QLatin1String("Nicht sichtbar"))
            pinsel.setColor(QColor(255, 196, 196));
    };
    rl->addWidget(grdRechte, 1);

    // Änderungsprotokoll
    auto* pl = new QVBoxLayout(tsProtokoll);
    grdProtokoll = fensterbau::gitter(tsProtokoll, "grdProtokoll", DS_Protokoll,
                                      {{"DATUM", QStringLiteral("Datum")},
                                       {"ANWENDER", QStringLiteral("Anwender")},
                                       {"AKTION", QStringLiteral("Aktion")},
                                       {"HINWEIS", QStringLiteral("Hinweis")}});
    pl->addWidget(grdProtokoll, 1);
    auto* alt = new QHBoxLayout();
    auto* altText = new QLabel(QStringLiteral("Sicherheitseinstellungen aus alten AppGuard übernehmen.\n"
                                              "Bisherige Einstellungen im neuen AppGuard werden dabei gelöscht."),
                               tsProtokoll);
    altText->setObjectName(QStringLiteral("lblUebernehmen"));
    alt->addWidget(altText, 1);
    btnAppDataAltUebernehmen = mv::vcl::button(tsProtokoll, QStringLiteral("btnAppDataAltUebernehmen"), QStringLiteral("Übernehmen"));
    alt->addWidget(btnAppDataAltUebernehmen);
    pl->addLayout(alt);

    // footer
    auto* fuss = new QHBoxLayout();
    AdvGlowBtn_Print = mv::vcl::button(this, QStringLiteral("AdvGlowBtn_Print"), QStringLiteral("Drucken"));
    btnClose = mv::vcl::button(this, QStringLiteral("btnClose"), QStringLiteral("Schließen"));
    fuss->addWidget(AdvGlowBtn_Print);
    fuss->addStretch(1);
    fuss->addWidget(btnClose);
    haupt->addLayout(fuss);

    // Connects a button to a member function and runs it inside guarded. The member pointer is
    // captured by value because the connection outlives this constructor.
    auto klick = [this](QPushButton* b, void (TFAppGuardEinstellung::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { mv::vcl::guarded([this, h] { (this->*h)(); }); });
    };
    klick(btnGruppeNeu, &TFAppGuardEinstellung::btnGruppeNeuClick);
    klick(btnGruppeAendern, &TFAppGuardEinstellung::btnGruppeAendernClick);
    klick(btnGruppeLoeschen, &TFAppGuardEinstellung::btnGruppeLoeschenClick);
    klick(btnAnwenderNeu, &TFAppGuardEinstellung::btnAnwenderNeuClick);
    klick(btnAnwenderAendern, &TFAppGuardEinstellung::btnAnwenderAendernClick);
    klick(btnAnwenderLoeschen, &TFAppGuardEinstellung::btnAnwenderLoeschenClick);
    klick(btnRechteAktualisieren, &TFAppGuardEinstellung::btnRechteAktualisierenClick);
    klick(btnAppDataAltUebernehmen, &TFAppGuardEinstellung::btnAppDataAltUebernehmenClick);
    klick(AdvGlowBtn_Print, &TFAppGuardEinstellung::AdvGlowBtn_PrintClick);
    // close() leads to doClose, where pending edits are saved and the rights text is rebuilt.
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // The list of the group's users depends on the selected row, so a click reloads it. The
    // buttons follow, because a fixed group may be neither changed nor deleted.
    grdGruppen->OnClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] {
            _Gruppe_Anwender_Laden();
            knoepfeSetzen();
        });
    };
    grdGruppen->OnKeyUp = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent&) { knoepfeSetzen(); };
    wwDBGrid1->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { btnAnwenderAendernClick(); });
    };
    // The box was filled before this connect, so filling it loads nothing. The database test
    // covers an index change before FormCreate has bound the transaction.
    connect(wwDBCBox_Sort_Anwender, &QComboBox::currentIndexChanged, this, [this] {
        if (IBTransView->defaultDatabase())
            mv::vcl::guarded([this] { _Anwender_Laden(); });
    });
    // Qt emits tabBarClicked before the page changes, and also for a click on the page already
    // open, which thus works as a refresh. The reload, which ends the transaction, is therefore
    // done before currentChanged opens the rights query.
    connect(AdvOP_AppGuard, &QTabWidget::tabBarClicked, this,
            [this] { mv::vcl::guarded([this] { AdvOP_AppGuardTabClick(); }); });
    // The rights list is read only when its page comes to the front. currentChanged also covers a
    // switch by keyboard or from code, for which tabBarClicked is not sent.
    connect(AdvOP_AppGuard, &QTabWidget::currentChanged, this, [this] {
        if (AdvOP_AppGuard->currentWidget() == tsRechte && IBTransView->defaultDatabase())
            mv::vcl::guarded([this] { btnRechteAktualisierenClick(); });
    });
}

TFAppGuardEinstellung::~TFAppGuardEinstellung() = default;

// --- set-up and end ---------------------------------------------------------------------------

void TFAppGuardEinstellung::FormCreate()
{
    // Has to come before any list is loaded: the queries need their database, and the handlers
    // connected in the constructor hold back until the transaction has one.
    fensterbau::anbinden({IBTransView},
                         {IBDS_Gruppen, IBQGruppenAnwender, IBDS_Anwender, IBDS_Formulare, IBDS_Protokoll, IBQ_Rechte});
    // the window is for those who may change the security settings
    const TErgebnis<bool> darfSicherheit = Verwaltung->_Darf_Sicherheit_Aendern();
    _Ergebnis_Zeigen(darfSicherheit, QStringLiteral("TAppGuardVerwaltung._Darf_Aendern"));
    // A permission that could not be read counts as refused, because wertOder falls back to false.
    if (!darfSicherheit.wertOder(false)) {
        // doShow reads this flag to hide the window and doClose to leave the rights text alone.
        m_verweigert = true;
        mv::vcl::messageDlg(QString::fromUtf8(kKeinRecht), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        // The release waits for the event loop, because the form is still being created here and
        // the code creating it goes on using the object. With this as context, the timer call is
        // dropped if the form is gone earlier.
        QTimer::singleShot(0, this, [this] { release(); });
        return;
    }
    const TErgebnis<bool> darfAnwender = Verwaltung->_Darf_Anwender_Aendern();
    _Ergebnis_Zeigen(darfAnwender, QStringLiteral("TAppGuardVerwaltung._Darf_Aendern"));
    // This is a second, separate permission. Without it the window still opens, but the buttons
    // for changing groups and users and for the import are disabled.
    DarfAendern = darfAnwender.wertOder(false);
    btnAppDataAltUebernehmen->setEnabled(DarfAendern);
    {
        // Setting the index would otherwise load the users at once, and listenOeffnen does that a
        // moment later anyway. The blocker ends with this block, so a later choice by the user
        // takes effect.
        const QSignalBlocker sperre(wwDBCBox_Sort_Anwender);
        wwDBCBox_Sort_Anwender->setCurrentIndex(1);
    }
    // The groups come first because _Gruppe_Anwender_Laden reads its number from the selected row
    // of their grid.
    _Gruppen_Laden();
    listenOeffnen();
    Objektinspektor->_Gruppenzeilen_Aufbauen();
    AdvOP_AppGuard->setCurrentWidget(tsGruppen);
    _Gruppe_Anwender_Laden();
    knoepfeSetzen();
    // The timer starts last, when the inspector's group rows have been built.
    Objektinspektor->Timer_OnIdle->start();
}

void TFAppGuardEinstellung::doShow()
{
    TFQuorForm_MV::doShow();
    // A refused window lives on until the queued release runs; hiding it after the base class has
    // shown it keeps it off the screen for that time.
    if (m_verweigert)
        hide();
}

void TFAppGuardEinstellung::doClose(mv::vcl::CloseAction& action)
{
    action = mv::vcl::CloseAction::Free;
    // A second pass only goes to the base class. Saving, ending the transaction and rebuilding the
    // text must happen once, as the queries are closed after the first pass.
    if (m_geschlossen) {
        TFQuorForm_MV::doClose(action);
        return;
    }
    m_geschlossen = true;
    Objektinspektor->Timer_OnIdle->stop();
    Objektinspektor->lblHinweis->hide();
    // Pending edits have to be saved before the queries are closed and the transaction ends. A
    // post made here still sets Geaendert through afterPost, so the test of that flag has to stay
    // further down.
    for (mv::db::Query* q : {IBDS_Anwender, IBDS_Formulare})
        fensterbau::speichern(q);
    for (mv::db::Query* q : {IBDS_Gruppen, IBQGruppenAnwender, IBDS_Anwender, IBDS_Formulare, IBDS_Protokoll, IBQ_Rechte})
        q->close();
    // The transaction ends before the text is rebuilt, because TdataAppGuard reads the tables in
    // transactions of its own and Firebird does not show those the uncommitted rows of another
    // one.
    fensterbau::abschliessen(IBTransView);
    Objektinspektor->_Menues_Freigeben();
    // the rights text follows the tables; untouched without a change
    if (Geaendert && !m_verweigert) {
        // _AppGuardDaten_Alt_Schreiben lets database errors through. They are caught here so that
        // the base class below still gets its call and the window closes.
        try {
            if (dataAppGuard) {
                dataAppGuard->_AppGuardDaten_Alt_Schreiben();
            } else {
                // Without the program-wide instance a local one does the same work and is
                // destroyed at the end of this block.
                TdataAppGuard modul;
                modul._AppGuardDaten_Alt_Schreiben();
            }
        } catch (const std::exception& e) {
            if (_dataGlobal)
                _Fehlermeldung(QStringLiteral("TFAppGuardEinstellung.FQuorForm_MVClose"),
                                            QStringLiteral("Fehler beim Schreiben der ApplicationGuard-Daten"), QString(), &e);
        }
    }
    TFQuorForm_MV::doClose(action);
}

// --- lists --------------------------------------------------------------------------------------

bool TFAppGuardEinstellung::oeffnen(mv::db::Query* q, const QString& meldung)
{
    // The lists share one transaction, so whichever opens first starts it and the others join in.
    if (!IBTransView->active())
        IBTransView->start();
    // Answers false without _dataGlobal or when opening failed, in which case the message has been
    // shown. The callers carry on regardless; since they clear the grid beforehand, no old rows
    // are left standing.
    return _dataGlobal && _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(q, meldung), QStringLiteral("_DatasetOpen"));
}

// Reloads the users, the forms and the change log. Groups and rights are not included: they have
// their own load methods, which the callers or the page change run.
void TFAppGuardEinstellung::listenOeffnen()
{
    for (auto [q, g] : {std::pair{IBDS_Formulare, grdFormulare}, std::pair{IBDS_Protokoll, grdProtokoll}}) {
        q->close();
        g->Clear();
    }
    _Anwender_Laden();
    oeffnen(IBDS_Formulare, QStringLiteral("Problem beim Öffnen der Tabelle Formulare."));
    oeffnen(IBDS_Protokoll, QStringLiteral("Problem beim Öffnen der Tabelle Protokoll."));
}

void TFAppGuardEinstellung::_Gruppen_Laden()
{
    // The selected number has to be read before the grid is cleared, as the selection is lost with
    // the rows. It is 0 for an empty list, and then nothing is looked up.
    const int vorher = Aktuelle_Gruppe();
    transaktionBehalten(IBTransView);
    IBDS_Gruppen->close();
    grdGruppen->Clear();
    grdGruppen->BeginUpdate();
    oeffnen(IBDS_Gruppen, QStringLiteral("Problem beim Öffnen der Tabelle Gruppen."));
    grdGruppen->EndUpdate();
    if (vorher > 0)
        grdGruppen->Locate(QStringLiteral("NUMMER"), vorher);
    // the group filter of page "Rechte": every group, in list order
    const QString gewaehlt = cbAnwender->currentText();
    // Clearing and refilling changes the index several times; the blocker keeps these steps from
    // being signalled as a choice.
    const QSignalBlocker sperre(cbAnwender);
    cbAnwender->clear();
    cbAnwender->addItem(QString());
    for (int i = 0; i < grdGruppen->Count(); ++i)
        cbAnwender->addItem(grdGruppen->GetAsStringByIndex(i, QStringLiteral("GRUPPEN_NAME")));
    // The filter is kept by name. If the chosen group was renamed or deleted, findText gives -1
    // and qMax selects index 0, the blank entry, so the filter is off.
    cbAnwender->setCurrentIndex(qMax(0, cbAnwender->findText(gewaehlt)));
}

void TFAppGuardEinstellung::_Gruppe_Anwender_Laden()
{
    transaktionBehalten(IBTransView);
    // The old result is closed first, because a new parameter value takes effect only with the
    // next opening. Without a selected group the number passed is 0.
    IBQGruppenAnwender->close();
    grdGruppenAnwender->Clear();
    IBQGruppenAnwender->paramByName(QStringLiteral("GRUPPENNR")).setAsInteger(Aktuelle_Gruppe());
    oeffnen(IBQGruppenAnwender, QStringLiteral("Problem beim Öffnen der Tabelle Anwender."));
}

void TFAppGuardEinstellung::_Anwender_Laden()
{
    // The row is found again by its number, not its position, since a new sorting moves it.
    const int vorher = Aktueller_Anwender();
    bool ok = false;
    // An empty box gives no number and ok stays false; that case and an index outside the list
    // fall back to 1, the login name, which FormCreate also presets. Index 3, for example, sorts
    // by u.nummer. Only column names from kAnwenderSortierung get into the statement.
    int sort = wwDBCBox_Sort_Anwender->currentData().toString().toInt(&ok);
    if (!ok || sort < 0 || sort >= kAnwenderSortierung.size())
        sort = 1;
    IBDS_Anwender->close();
    wwDBGrid1->Clear();
    // The outer join keeps users whose group number matches no group; their GRUPPEN_NAME is then
    // empty.
    IBDS_Anwender->setSql(QStringList{QStringLiteral("select"), QStringLiteral("  u.*, g.gruppen_name"),
                                      QStringLiteral("from"), QStringLiteral("  appguard_user u"),
                                      QStringLiteral("  left outer join appguard_gruppen g on (g.nummer = u.gruppen_nr)"),
                                      QStringLiteral("order by"), QStringLiteral("  ") + kAnwenderSortierung[sort]}
                              .join(QStringLiteral("\r\n")));
    oeffnen(IBDS_Anwender, QStringLiteral("Problem beim Öffnen der Tabelle Anwender."));
    if (vorher > 0)
        wwDBGrid1->Locate(QStringLiteral("NUMMER"), vorher);
    knoepfeSetzen();
}

int TFAppGuardEinstellung::Aktuelle_Gruppe() const
{
    // 0 stands for "nothing selected", and the callers treat only numbers above 0 as a row. The
    // count is tested first because an empty grid has no current row to read.
    return grdGruppen->Count() > 0 ? grdGruppen->GetAsString(QStringLiteral("NUMMER")).toInt() : 0;
}

int TFAppGuardEinstellung::Aktueller_Anwender() const
{
    return wwDBGrid1->Count() > 0 ? wwDBGrid1->GetAsString(QStringLiteral("NUMMER")).toInt() : 0;
}

// Sets the buttons from DarfAendern and the selected group, so it has to run after each change of
// either. A user may always be edited with DarfAendern, whereas a group must also not be fixed. On
// an empty list the buttons can stay enabled; the handlers themselves stop at number 0.
void TFAppGuardEinstellung::knoepfeSetzen()
{
    btnGruppeNeu->setEnabled(DarfAendern);
    // Whether a group is fixed is decided by its name, not its number. Without a row the answer is
    // false and no name is read.
    const bool fest = grdGruppen->Count() > 0
                      && TAppGuardVerwaltung::_Ist_Feste_Gruppe(grdGruppen->GetAsString(QStringLiteral("GRUPPEN_NAME")));
    btnGruppeAendern->setEnabled(DarfAendern && !fest);
    btnGruppeLoeschen->setEnabled(DarfAendern && !fest);
    for (QPushButton* b : {btnAnwenderNeu, btnAnwenderAendern, btnAnwenderLoeschen})
        b->setEnabled(DarfAendern);
}

// Saves pending edits, ends the transaction and reads the lists again, so that the new transaction
// also shows what other workstations have committed since. Saving must come before the end of the
// transaction, and the groups before the users of the selected group.
void TFAppGuardEinstellung::AdvOP_AppGuardTabClick()
{
    for (mv::db::Query* q : {IBDS_Gruppen, IBQGruppenAnwender, IBDS_Anwender, IBDS_Formulare})
        fensterbau::speichern(q);
    fensterbau::abschliessen(IBTransView);
    _Gruppen_Laden();
    listenOeffnen();
    _Gruppe_Anwender_Laden();
}

// --- groups -------------------------------------------------------------------------------------

int TFAppGuardEinstellung::gruppenDialog(int Nummer)
{
    auto* d = mv::vcl::createForm<TFAppGuardGruppen>(this, Verwaltung, Nummer);
    d->showModal();
    // The result has to be copied before free() gives the dialog up.
    const int nr = d->Ergebnis;
    d->free();
    return nr;
}

int TFAppGuardEinstellung::anwenderDialog(int Nummer)
{
    // Same order as in gruppenDialog: show, copy the number, then free.
    auto* d = mv::vcl::createForm<TFAppGuardUser>(this, Verwaltung, Nummer);
    d->showModal();
    const int nr = d->Ergebnis;
    d->free();
    return nr;
}

void TFAppGuardEinstellung::btnGruppeNeuClick()
{
    if (!DarfAendern)
        return;
    // -1 asks for a new group. The answer is 0 after "Abbrechen", and then neither the lists nor
    // Geaendert are touched.
    const int nr = gruppenDialog(-1);
    if (nr <= 0)
        return;
    // Locate finds only rows already loaded, so the list is read first. The users and the buttons
    // come last, because both depend on the row that Locate selects.
    _Gruppen_Laden();
    Objektinspektor->_Gruppenzeilen_Aufbauen();
    grdGruppen->Locate(QStringLiteral("NUMMER"), nr);
    _Gruppe_Anwender_Laden();
    knoepfeSetzen();
    Geaendert = true;
}

void TFAppGuardEinstellung::btnGruppeAendernClick()
{
    const int alt = Aktuelle_Gruppe();
    if (!DarfAendern || alt <= 0)
        return;
    const int nr = gruppenDialog(alt);
    if (nr <= 0)
        return;
    _Gruppen_Laden();
    // The user list shows the group's name through its join, so a renamed group would keep its old
    // name there without this reload.
    _Anwender_Laden();
    Objektinspektor->_Gruppenzeilen_Aufbauen();
    grdGruppen->Locate(QStringLiteral("NUMMER"), nr);
    _Gruppe_Anwender_Laden();
    Geaendert = true;
}

void TFAppGuardEinstellung::btnGruppeLoeschenClick()
{
    const int nr = Aktuelle_Gruppe();
    if (!DarfAendern || nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Mit dem Löschen der Gruppe werden alle Mitarbeiter der Gruppe \"Default\" "
                                           "zugeordnet.\r\n\r\nMöchten Sie die gewählte Gruppe wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // A refused or failed deletion ends here after its message. The lists stay as they are and
    // Geaendert is not set.
    if (!_Hinweis_Zeigen(Verwaltung->_Gruppe_Loeschen(nr), QStringLiteral("TAppGuardVerwaltung._Gruppe_Loeschen")))
        return;
    _Gruppen_Laden();
    // The users of the deleted group now belong to another one, as the question announced, so
    // their list is read again too.
    _Anwender_Laden();
    Objektinspektor->_Gruppenzeilen_Aufbauen();
    _Gruppe_Anwender_Laden();
    knoepfeSetzen();
    Geaendert = true;
}

// --- users --------------------------------------------------------------------------------------

void TFAppGuardEinstellung::btnAnwenderNeuClick()
{
    if (!DarfAendern)
        return;
    const int nr = anwenderDialog(-1);
    if (nr <= 0)
        return;
    transaktionBehalten(IBTransView);
    _Anwender_Laden();
    wwDBGrid1->Locate(QStringLiteral("NUMMER"), nr);
    // The user is already stored at this point. A failure of the follow-up work is therefore only
    // shown, and Geaendert is set either way.
    _Ergebnis_Zeigen(Verwaltung->_Anwender_Neu_Nacharbeiten(nr), QStringLiteral("TAppGuardVerwaltung._Anwender_Lesen"));
    Geaendert = true;
}

void TFAppGuardEinstellung::btnAnwenderAendernClick()
{
    const int alt = Aktueller_Anwender();
    if (!DarfAendern || alt <= 0)
        return;
    // the login name before the change decides whether the user was renamed
    TAppGuardAnwenderDaten vorher;
    // Without the old login name a renaming could not be noticed afterwards, so a failed read
    // stops before the dialog opens.
    if (!_Ergebnis_Zeigen(Verwaltung->_Anwender_Lesen(alt, vorher), QStringLiteral("TAppGuardVerwaltung._Anwender_Lesen")))
        return;
    const int nr = anwenderDialog(alt);
    if (nr <= 0)
        return;
    transaktionBehalten(IBTransView);
    _Anwender_Laden();
    wwDBGrid1->Locate(QStringLiteral("NUMMER"), nr);
    TAppGuardAnwenderDaten nachher;
    const bool gelesen =
        _Ergebnis_Zeigen(Verwaltung->_Anwender_Lesen(nr, nachher), QStringLiteral("TAppGuardVerwaltung._Anwender_Lesen"));
    // Only a successful second read may be compared; otherwise the empty name in nachher would
    // look like a renaming. The comparison is case-sensitive, so "MEIER" changed to "Meier" counts
    // as renamed.
    if (gelesen && nachher.NAME_ANMELDUNG != vorher.NAME_ANMELDUNG) {
        _Ergebnis_Zeigen(Verwaltung->_Anwender_Umbenannt_Nacharbeiten(vorher.NAME_ANMELDUNG, nachher.NAME_ANMELDUNG),
                         QStringLiteral("_Userdaten_User_Change"));
        mv::vcl::messageDlg(QStringLiteral("Der Anmeldename wurde geändert.\r\nDen Anwender als Firebird-User bitte "
                                           "noch manuell anpassen!"),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    Geaendert = true;
}

void TFAppGuardEinstellung::btnAnwenderLoeschenClick()
{
    const int nr = Aktueller_Anwender();
    if (!DarfAendern || nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den gewählten Mitarbeiter wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The answer has two parts: success or failure, and on success a text that is empty when
    // nothing is left to report. A successful deletion can therefore show two messages.
    const TErgebnis<QString> r = Verwaltung->_Anwender_Loeschen(nr);
    if (_Ergebnis_Zeigen(r, QStringLiteral("TAppGuardVerwaltung._Anwender_Loeschen"))) {
        // what is left of the database login comes first
        if (!r->isEmpty())
            mv::vcl::messageDlg(*r, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        mv::vcl::messageDlg(QStringLiteral("Der Anwender wurde gelöscht."), mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    // Runs after a failed deletion as well, so that the lists show what the tables really hold.
    _Anwender_Laden();
    _Gruppe_Anwender_Laden();
    Geaendert = true;
}

// --- rights, log, print ------------------------------------------------------------------------

void TFAppGuardEinstellung::btnRechteAktualisierenClick()
{
    // The query is closed first because its text changes with the filter. BeginUpdate and
    // EndUpdate enclose the loading and have to stay paired.
    IBQ_Rechte->close();
    grdRechte->Clear();
    grdRechte->BeginUpdate();
    // The statement always has a Where, so the group filter can simply be appended with And.
    // Through the outer joins a right whose form or group is missing is still listed with that
    // name empty; with a filter set, rows without a group drop out. The texts for 1 and 2 are also
    // what the cell colouring compares.
    QStringList sql{QStringLiteral(
        "Select AR.KOMPONENTEN_NAME, AF.FORMULAR_NAME, AG.GRUPPEN_NAME, Case AR.RECHT When 1 Then 'Nicht nutzbar' When 2 "
        "Then 'Nicht sichtbar' Else 'Unbekannt' End As RECHT From APPGUARD_RECHTE AR Left Outer Join APPGUARD_FORMULARE "
        "AF On (AF.NUMMER = AR.FORMULAR_NR) Left Outer Join APPGUARD_GRUPPEN AG On (AG.NUMMER = AR.GRUPPEN_NR) Where "
        "AR.NUMMER > 0")};
    const QString gruppe = cbAnwender->currentText();
    if (!gruppe.isEmpty())
        sql << QStringLiteral("  And AG.GRUPPEN_NAME = :GRUPPEN_NAME");
    sql << QStringLiteral("Order By AG.GRUPPEN_NAME, AF.FORMULAR_NAME, AR.KOMPONENTEN_NAME");
    IBQ_Rechte->setSql(sql.join(QStringLiteral("\r\n")));
    // The parameter exists only when the filter line was added above, so both places must test the
    // same condition. A group "Lager" gives one additional line and one bound value, the blank
    // entry neither.
    if (!gruppe.isEmpty())
        IBQ_Rechte->paramByName(QStringLiteral("GRUPPEN_NAME")).setAsString(gruppe);
    oeffnen(IBQ_Rechte, QStringLiteral("Problem beim Öffnen der Tabelle Rechte."));
    grdRechte->EndUpdate();
}

void TFAppGuardEinstellung::btnAppDataAltUebernehmenClick()
{
    // The import needs the program-wide module; no local instance takes its place here as in
    // doClose.
    if (!DarfAendern || !dataAppGuard)
        return;
    if (mv::vcl::messageDlg(
            QStringLiteral("Möchten Sie jetzt die Sicherheitseinstellungen aus dem AppGuard (ursprünglichliche Version) "
                           "in die neue Version der Sicherheitseinstellungen (tabellenbasierend) übernehmen?\r\n\r\nDie "
                           "Übernahme darf nur einmalig ausgeführt werden."),
            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const TErgebnis<QList<TBenanntesErgebnis>> r = dataAppGuard->_UebertrageAppGuardDaten();
    // A failure means that the run as a whole stopped. Lines passed over do not count as one: they
    // arrive in the list shown next, and the success message still follows.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("dataAppGuard._UebertrageAppGuardDaten")))
        return;
    // the lines passed over, each under the step that refused it
    _Ergebnisse_Zeigen(*r);
    mv::vcl::messageDlg(QStringLiteral("Die Übernahme war erfolgreich. Bitte starten Sie das Formular neu."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // Has the text rebuilt from the tables at closing, so the stored text then holds what was
    // taken over and no longer the lines that were passed over.
    Geaendert = true;
}

void TFAppGuardEinstellung::AdvGlowBtn_PrintClick()
{
    // Printing is a service that has to be registered elsewhere. Without it the click ends here,
    // before the callback is used.
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    Listendienste().Drucken(this,
                            {QStringLiteral("Anwenderliste;1"), QStringLiteral("Gruppenliste;2"),
                             QStringLiteral("Rechteliste1;3"), QStringLiteral("Rechteliste2;4")},
                            {});
}
