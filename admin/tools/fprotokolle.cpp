/*
 * Builds three log windows of the administration area: the error log, the log of applied database
 * updates and the log of logins and logouts. Each constructor lays out the controls and chains
 * transaction, query, data source and grid, but opens no query. FormCreate stops if the
 * administrator check fails; otherwise it binds the queries, sets m_bereit and loads the first
 * rows. The two windows with filters build their SQL from a filter struct plus a map of bound
 * values, and reload by closing the query, clearing the grid and opening again. On closing,
 * queries are closed before their transaction is finished.
 */
#include "admin/tools/fprotokolle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "admin/rights/rechteverwaltung.h"
#include "admin/tools/adminpruefung.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/optionsgruppe.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/services/dateihilfen.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;
using mv::comp::optionsGruppe;

namespace {

// "Export" in the grid's context menu: the grid export dialog
void exportMenue(mv::comp::TwowDBGrid* grid)
{
    // The menu takes its object name from the grid, so the grid must already be named when this
    // runs. The grid is also the menu's parent and the context of both connections, so the menu
    // and the captured pointers go out of use together with it.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menue = new QMenu(grid);
    menue->setObjectName(grid->objectName() + QStringLiteral("_Menue"));
    QAction* a = menue->addAction(QStringLiteral("Export"));
    a->setObjectName(QStringLiteral("pmiExport"));
    QObject::connect(a, &QAction::triggered, grid, [grid] {
        // The export dialog is a registered service that may be absent; _Listendienst_Da is asked
        // first, and without the service the click exports nothing.
        if (_Listendienst_Da(Listendienste().GridExportieren))
            Listendienste().GridExportieren(grid, Aktuelles_Benutzerverzeichnis);
    });
    QObject::connect(grid, &QWidget::customContextMenuRequested, grid,
                     [grid, menue](const QPoint& p) { menue->popup(grid->mapToGlobal(p)); });
}

QLineEdit* feld(QWidget* eltern, const char* name)
{
    return benannt(new QLineEdit(eltern), name);
}

// Shared way of opening a query for the three windows. It returns true only if _dataGlobal exists
// and the open succeeded, so a caller that got true may use _dataGlobal without testing it again.
bool oeffnen(mv::db::Transaction* t, mv::db::Query* q, const QString& meldung)
{
    // The transaction stays active between searches, so it is started just when it is not running
    // yet.
    if (!t->active())
        t->start();
    // Without _dataGlobal the && stops early: the query is not opened, no message is shown and the
    // result is false.
    return _dataGlobal && _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(q, meldung), QStringLiteral("_DatasetOpen"));
}

} // namespace

// --- Fehlerprotokoll ------------------------------------------------------------------------------

TFFehlerprotokoll::TFFehlerprotokoll(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFehlerprotokoll"));
    setClassName(QStringLiteral("TFFehlerprotokoll"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setCaption(QStringLiteral("Fehlerprotokoll"));
    resize(1100, 720);
    // The single and the grouped query share this one transaction, so both have to be closed
    // before it can be finished in doClose.
    ta_Protokoll = fensterbau::transaktion(this, "ta_Protokoll");
    qryFehler = benannt(new mv::db::Query(this), "qryFehler");
    qryFehler->setTransaction(ta_Protokoll);
    qryGruppiert = benannt(new mv::db::Query(this), "qryGruppiert");
    qryGruppiert->setTransaction(ta_Protokoll);
    dsFehler = benannt(new mv::db::DataSource(this), "dsFehler");
    dsFehler->setDataSet(qryFehler);
    dsGruppiert = benannt(new mv::db::DataSource(this), "dsGruppiert");
    dsGruppiert->setDataSet(qryGruppiert);

    auto* haupt = new QVBoxLayout(this);
    pcSeiten = benannt(new QTabWidget(this), "pcSeiten");
    haupt->addWidget(pcSeiten, 1);
    auto* einzeln = benannt(new QWidget(pcSeiten), "tsEinzeln");
    auto* gruppiert = benannt(new QWidget(pcSeiten), "tsGruppiert");
    pcSeiten->addTab(einzeln, QStringLiteral("einzeln"));
    pcSeiten->addTab(gruppiert, QStringLiteral("gruppiert"));

    auto* el = new QVBoxLayout(einzeln);
    auto* filter = new QGridLayout();
    cbBenutzer = benannt(new QComboBox(einzeln), "cbBenutzer");
    cbBenutzer->setEditable(true);
    edFormClassname = feld(einzeln, "edFormClassname");
    edRoutine = feld(einzeln, "edRoutine");
    edVersion = feld(einzeln, "edVersion");
    edFehlertext = feld(einzeln, "edFehlertext");
    edQuery = feld(einzeln, "edQuery");
    edAllgemein = feld(einzeln, "edAllgemein");
    cbAbDatum = benannt(new QCheckBox(QStringLiteral("ab Datum"), einzeln), "cbAbDatum");
    edAbDatum = benannt(new QDateEdit(einzeln), "edAbDatum");
    edAbDatum->setCalendarPopup(true);
    edAbDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The order of this table sets the position on the page. The titles show where the wildcard
    // applies: "%Query%" matches anywhere in the text, "Routine%" at its beginning.
    const std::pair<const char*, QWidget*> felder[] = {
        {"Benutzer:", cbBenutzer},       {"Form-Classname%:", edFormClassname}, {"Routine%:", edRoutine},
        {"Version%:", edVersion},        {"%Fehlertext%:", edFehlertext},        {"%Query%:", edQuery},
        {"%Allgemein%:", edAllgemein}};
    int i = 0;
    // Four label and field pairs fit in a row, each taking two grid columns. Entry 5 (Query) lands
    // in row 5 / 4 = 1, with its label in column (5 % 4) * 2 = 2 and its field in column 3.
    for (auto [titel, w] : felder) {
        filter->addWidget(new QLabel(QString::fromUtf8(titel), einzeln), i / 4, (i % 4) * 2);
        filter->addWidget(w, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    // The seven entries above use slots 0 to 6, which leaves slot 7 free: row 1, columns 6 and 7.
    // One more filter field in the table would collide with the date controls here.
    filter->addWidget(cbAbDatum, 1, 6);
    filter->addWidget(edAbDatum, 1, 7);
    el->addLayout(filter);
    auto* zeile = new QHBoxLayout();
    zeile->addStretch(1);
    btnAktualisieren = mv::vcl::button(einzeln, QStringLiteral("btnAktualisieren"), QStringLiteral("aktualisieren"));
    zeile->addWidget(btnAktualisieren);
    el->addLayout(zeile);
    // The asterisk in three titles marks the long text columns whose title click opens the whole
    // text; keep it in step with the field names tested in OnTitleClick.
    grdFehler = fensterbau::gitter(einzeln, "grdFehler", dsFehler,
                                   {{"DATUMZEIT", QStringLiteral("Zeit")},
                                    {"VERSION", QStringLiteral("Version")},
                                    {"DCURRENTUSER", QStringLiteral("Benutzer")},
                                    {"DFORMCLASSNAME", QStringLiteral("Form-Classname")},
                                    {"DFORMCAPTION", QStringLiteral("Form-Caption")},
                                    {"DROUTINE", QStringLiteral("Routine")},
                                    {"DFEHLERTEXT", QStringLiteral("Fehlertext *")},
                                    {"DQUERYTEXT", QStringLiteral("Query *")},
                                    {"DALLGEMEIN", QStringLiteral("Allgemein *")},
                                    {"DPERMAIL", QStringLiteral("eMail")},
                                    {"DDATEIBILDFILM", QStringLiteral("Bild/Film")},
                                    {"USERNAME", QStringLiteral("User")},
                                    {"DBPROCTRIGGER", QStringLiteral("Proc/Trigger")},
                                    {"DBPOSITION", QStringLiteral("Position")},
                                    {"DBSQLCODE", QStringLiteral("Code")},
                                    {"KDNR", QStringLiteral("Kd-Nr.")}},
                                   {QStringLiteral("NUMMER")});
    grdFehler->KeyField = QStringLiteral("NUMMER");
    // Puts a second heading above the columns: four fields reported by the database stand under
    // "Datenbank", the others under "Programm", while KDNR and NUMMER get no group. The comparison
    // is case-sensitive, so the field names in the column list must stay in upper case.
    for (int c = 0; c < grdFehler->Columns().Count(); ++c) {
        mv::comp::TwowDBGridColumn* col = grdFehler->Columns()[c];
        const QString f = col->FieldName();
        if (f == QLatin1String("USERNAME") || f == QLatin1String("DBPROCTRIGGER") || f == QLatin1String("DBPOSITION")
            || f == QLatin1String("DBSQLCODE"))
            col->SetGroupTitle(QStringLiteral("Datenbank"));
        else if (f != QLatin1String("KDNR") && f != QLatin1String("NUMMER"))
            col->SetGroupTitle(QStringLiteral("Programm"));
    }
    el->addWidget(grdFehler, 1);
    auto* texte = new QHBoxLayout();
    // Each pair holds the address of a member pointer, so the assignment through ziel fills
    // reFehlertext, reQuery and reAllgemein themselves and not a copy.
    for (auto [ziel, name] : {std::pair{&reFehlertext, "reFehlertext"}, std::pair{&reQuery, "reQuery"},
                              std::pair{&reAllgemein, "reAllgemein"}}) {
        *ziel = benannt(new QTextEdit(einzeln), name);
        (*ziel)->setReadOnly(true);
        (*ziel)->setMaximumHeight(120);
        texte->addWidget(*ziel);
    }
    el->addLayout(texte);

    auto* gl = new QVBoxLayout(gruppiert);
    auto* gz = new QHBoxLayout();
    // The id of the checked button is later cast to TFehlerGruppierung, so the order of the texts
    // from _Fehlerprotokoll_Gruppierungen has to match the values of that enumeration.
    rgGruppierung = optionsGruppe(gruppiert, gz, QStringLiteral("rgGruppierung"),
                                  _Fehlerprotokoll_Gruppierungen(), 0);
    gz->addStretch(1);
    btnGruppiertAktualisieren =
        mv::vcl::button(gruppiert, QStringLiteral("btnGruppiertAktualisieren"), QStringLiteral("aktualisieren"));
    gz->addWidget(btnGruppiertAktualisieren);
    gl->addLayout(gz);
    // No columns are defined here, because the result fields depend on the chosen grouping;
    // Gruppiert_Suchen creates them after each query.
    grdGruppiert = benannt(new mv::comp::TwowDBGrid(gruppiert), "grdGruppiert");
    grdGruppiert->SetDataSource(dsGruppiert);
    gl->addWidget(grdGruppiert, 1);
    for (mv::comp::TwowDBGrid* g : {grdFehler, grdGruppiert})
        exportMenue(g);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);

    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Suchen(); }); });
    connect(btnGruppiertAktualisieren, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { Gruppiert_Suchen(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    // The text boxes are filled by hand from the current row, so both mouse and keyboard movement
    // need a handler that calls texteZeigen.
    grdFehler->OnClick = [this](mv::comp::TwowCustomDBGrid&) { texteZeigen(); };
    grdFehler->OnKeyUp = [this](mv::comp::TwowCustomDBGrid&, QKeyEvent&) { texteZeigen(); };
    // the long texts open whole from their column titles
    grdFehler->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        // The column name is brought to upper case so that it can be compared and then reused as
        // the field name. With an empty grid there is no row to read from, so nothing is shown.
        const QString f = spalte.toUpper();
        if ((f == QLatin1String("DFEHLERTEXT") || f == QLatin1String("DQUERYTEXT") || f == QLatin1String("DALLGEMEIN"))
            && grdFehler->Count() > 0)
            mv::vcl::messageDlg(grdFehler->GetAsString(f), mv::vcl::MsgType::Information, mv::vcl::mbOK);
    };
}

// Prepares the start values and runs the first search. The order matters: Suchen reads the filter
// fields and the sort panel, so these have to be filled beforehand.
void TFFehlerprotokoll::FormCreate()
{
    // After a refusal m_bereit stays false, so a later call of Suchen returns without touching the
    // query, which has not been bound.
    if (!_Adminbereich_Pruefen(this))
        return;
    fensterbau::anbinden({ta_Protokoll}, {qryFehler, qryGruppiert});
    pcSeiten->setCurrentIndex(0);
    // The first search is kept narrow: errors of the running program version, from today on.
    if (_dataGlobal)
        edVersion->setText(_dataGlobal->Programm_Versionstext);
    cbAbDatum->setChecked(true);
    edAbDatum->setDate(QDate::currentDate());
    QList<TSortfeld> felder;
    // Each entry is split at its first tab: the part before it becomes the first member,
    // everything after it the second. "A\tb\tc" gives "A" and "b\tc"; an entry without a tab gives
    // an empty second part.
    for (const QString& s : _Fehlerprotokoll_Sortierungen())
        felder.append({s.section(QLatin1Char('\t'), 0, 0), s.section(QLatin1Char('\t'), 1)});
    // The sort panel comes from an optional service. Without it m_sortierung stays null and Suchen
    // uses its own order. The callback is empty, so a changed sort order takes effect with the
    // next search and does not start one.
    if (Listendienste().Sortierung) {
        m_sortierung = Listendienste().Sortierung(pcSeiten->widget(0), felder, [] {});
        if (m_sortierung) {
            SortPanel = m_sortierung->Panel();
            SortPanel->setObjectName(QStringLiteral("SortPanel"));
            // Position 1 lies between the filter grid and the row with the button. The cast relies
            // on the constructor having given this page a QVBoxLayout; another kind of layout
            // there would make it invalid.
            static_cast<QBoxLayout*>(pcSeiten->widget(0)->layout())->insertWidget(1, SortPanel);
            m_sortierung->Waehlen(0, false);
        }
    }
    // The empty first entry becomes the current one, so the window starts without a user chosen.
    cbBenutzer->addItem(QString());
    {
        // The block limits the life of the rights administration object to the reading of the
        // names; it is gone before the search starts.
        TAppGuardVerwaltung verwaltung(this);
        const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
        _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
        // If the names could not be read, the error has been shown and an empty list is used. The
        // window still opens, and as the box is editable a user name can be typed in.
        const QStringList namen = anmeldenamen.wertOder({});
        cbBenutzer->addItems(namen);
    }
    // Has to be set before the call of Suchen, which would otherwise return at once.
    m_bereit = true;
    Suchen();
}

// Collects the inputs exactly as they stand, without trimming. Empty fields are passed on as empty
// strings, so what they mean for the search is decided where the SQL is built.
TFehlerprotokollFilter TFFehlerprotokoll::Filter() const
{
    TFehlerprotokollFilter f;
    f.Benutzer = cbBenutzer->currentText();
    f.FormClassname = edFormClassname->text();
    f.Routine = edRoutine->text();
    f.Version = edVersion->text();
    f.Fehlertext = edFehlertext->text();
    f.Query = edQuery->text();
    f.Allgemein = edAllgemein->text();
    // With the box unchecked AbDatum keeps the default value of the filter struct, which is how
    // the SQL function can tell that no date was set.
    if (cbAbDatum->isChecked())
        f.AbDatum = edAbDatum->date();
    return f;
}

// Reloads the single list from the current filter and sort order. It is the common end of the
// button, FormCreate, _Suche_Mit and Gruppiert_Suchen.
void TFFehlerprotokoll::Suchen()
{
    if (!m_bereit)
        return;
    // A missing sort panel and a panel that returns a blank order are treated alike: the newest
    // errors come first.
    QString ordnung = m_sortierung ? m_sortierung->OrderBy() : QString();
    if (ordnung.trimmed().isEmpty())
        ordnung = QStringLiteral("order by DatumZeit desc");
    QVariantMap werte;
    // Fills werte along with the statement, so it has to run before the parameters are set. User
    // input travels as bound values in that map.
    m_sql = _Fehlerprotokoll_Sql(Filter(), ordnung, werte);
    qryFehler->close();
    grdFehler->Clear();
    qryFehler->setSql(m_sql);
    // The parameters belong to the statement text, so they are set after setSql and before the
    // query is opened.
    fensterbau::parameterSetzen(qryFehler, werte);
    oeffnen(ta_Protokoll, qryFehler, QString());
    // Must follow the open whether it succeeded or not: if the grid is empty, this clears the
    // texts of the previously shown row.
    texteZeigen();
}

// Loads the grouped list, whose columns differ from one grouping to the next. The query is opened
// twice: once to learn its field names, then again to fill the grid with the columns made from
// them.
void TFFehlerprotokoll::Gruppiert_Suchen()
{
    // The single list is refreshed as well, so both pages are reloaded with one click. The grouped
    // statement itself gets just the chosen grouping and none of the filter values.
    Suchen();
    qryGruppiert->close();
    grdGruppiert->Clear();
    // the columns follow the chosen count
    grdGruppiert->Columns().Clear();
    qryGruppiert->setSql(_Fehlerprotokoll_Gruppiert_Sql(TFehlerGruppierung(rgGruppierung->checkedId())));
    // On failure there are no field names to build columns from, so the grid is left without
    // columns and rows.
    if (!oeffnen(ta_Protokoll, qryGruppiert, QString()))
        return;
    grdGruppiert->Clear();
    // Name, field and title are all the field name of the result, so the column headings are
    // decided by the SELECT list of the statement.
    for (const QString& n : qryGruppiert->fieldNames()) {
        mv::comp::TwowDBGridColumn* c = grdGruppiert->Columns().Add();
        c->SetName(n);
        c->SetFieldName(n);
        c->SetTitle(n);
    }
    // Reopens the same statement now that the columns exist, so that the grid receives the rows
    // with its columns in place. The transaction is already active from the first open.
    qryGruppiert->close();
    qryGruppiert->open();
}

// Entry point for other windows that want the errors of one version and user. Call it after
// FormCreate: before that Suchen does nothing, and FormCreate would overwrite the version and date
// set here.
void TFFehlerprotokoll::_Suche_Mit(const QString& Version, const QString& Benutzer)
{
    edVersion->setText(Version);
    // The box is editable, so a name that is missing from its list is accepted too.
    cbBenutzer->setCurrentText(Benutzer);
    // The date limit is dropped because errors of any day are wanted. The other filter fields keep
    // what was typed into them.
    cbAbDatum->setChecked(false);
    Suchen();
}

// Copies the long texts of the current row into the three boxes below the grid, or empties them if
// there is no row.
void TFFehlerprotokoll::texteZeigen()
{
    const bool da = grdFehler->Count() > 0;
    reFehlertext->setPlainText(da ? grdFehler->GetAsString(QStringLiteral("DFEHLERTEXT")) : QString());
    reQuery->setPlainText(da ? grdFehler->GetAsString(QStringLiteral("DQUERYTEXT")) : QString());
    reAllgemein->setPlainText(da ? grdFehler->GetAsString(QStringLiteral("DALLGEMEIN")) : QString());
}

void TFFehlerprotokoll::doClose(mv::vcl::CloseAction& action)
{
    qryFehler->close();
    qryGruppiert->close();
    fensterbau::abschliessen(ta_Protokoll);
    // Set before the base class is called, so that its doClose already sees Free and has the last
    // word on the action.
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}

// --- Updateprotokoll -------------------------------------------------------------------------------

TFUpdateprotokoll::TFUpdateprotokoll(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FUpdateprotokoll"));
    setClassName(QStringLiteral("TFUpdateprotokoll"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setCaption(QStringLiteral("Updateprotokoll"));
    resize(860, 560);
    ta_Update = fensterbau::transaktion(this, "ta_Update");
    qryUpdate = benannt(new mv::db::Query(this), "qryUpdate");
    qryUpdate->setTransaction(ta_Update);
    // The statement is fixed, as this window has no filter. Its descending order is also the order
    // of the exported numbers.
    qryUpdate->setSql(QStringLiteral("select * from updateprotokoll order by TaetigkeitNr desc"));
    dsUpdate = benannt(new mv::db::DataSource(this), "dsUpdate");
    dsUpdate->setDataSet(qryUpdate);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Updateprotokoll"),
        QStringLiteral("Datenbankänderungen erhalten über die PV automatisch einen SQL-Befehl angehängt, das die Änderung "
                       "in die Tabelle Updateprotokoll hinterlegt. Hier erhalten Sie eine vollständige Übersicht der "
                       "registrierten Updates. Um festzustellen, welche Updates noch in dieser Datenbank nachzuziehen sind, "
                       "exportieren Sie die Versionsdaten des Updateprotokoll."),
        60));
    ipListe = benannt(new mv::comp::TInfoPanel(this), "ipListe");
    auto* ll = new QVBoxLayout(ipListe);
    grdUpdate = fensterbau::gitter(ipListe, "grdUpdate", dsUpdate,
                                   {{"DATUMZEIT", QStringLiteral("Eingespielt am")},
                                    {"TAETIGKEITNR", QStringLiteral("Tätigkeitsnummer")},
                                    {"VERSIONSNR", QStringLiteral("Versionsnummer")},
                                    {"TAETIGKEIT", QStringLiteral("Beschreibung")}});
    ll->addWidget(grdUpdate);
    haupt->addWidget(ipListe, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addWidget(new QLabel(QStringLiteral("Tätigkeitsnummern exportieren:"), this));
    btnInDatei = mv::vcl::button(this, QStringLiteral("btnInDatei"), QStringLiteral("In Datei exportieren"));
    btnInZwischenablage = mv::vcl::button(this, QStringLiteral("btnInZwischenablage"), QStringLiteral("In Zwischenablage exportieren"));
    btnTabelleExportieren = mv::vcl::button(this, QStringLiteral("btnTabelleExportieren"), QStringLiteral("Tabelle exportieren"));
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    for (QPushButton* b : {btnInDatei, btnInZwischenablage, btnTabelleExportieren})
        fuss->addWidget(b);
    fuss->addStretch(1);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    connect(btnInDatei, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnInDateiClick(); }); });
    connect(btnInZwischenablage, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btnInZwischenablageClick(); }); });
    connect(btnTabelleExportieren, &QPushButton::clicked, this, [this] {
        if (_Listendienst_Da(Listendienste().GridExportieren))
            Listendienste().GridExportieren(grdUpdate, Aktuelles_Benutzerverzeichnis);
    });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

// Opens the log once; this window has no button to refresh it. If the open fails, the message is
// shown and the exports later find an inactive query.
void TFUpdateprotokoll::FormCreate()
{
    if (!_Adminbereich_Pruefen(this))
        return;
    fensterbau::anbinden({ta_Update}, {qryUpdate});
    m_bereit = true;
    oeffnen(ta_Update, qryUpdate, QStringLiteral("Problem beim Ermitteln der Protokolleinträge."));
    // The title is set even after a failed open. Without _dataGlobal the version and the number
    // pair are left blank.
    ipListe->SetTitle(QStringLiteral("Protokolleinträge  -  Dieses Compilat:  ")
                      + (_dataGlobal ? _dataGlobal->Programm_Versionstext : QString())
                      + QStringLiteral("    DB-Tätigkeitsnr. (Soll/Ist): ")
                      + (_dataGlobal ? _dataGlobal->DB_Aenderindex : QString()));
}

// Collects the numbers by walking the query from the first to the last row. Both exports use it
// and treat an empty list as "nothing to export".
QStringList TFUpdateprotokoll::Taetigkeitsnummern()
{
    QStringList l;
    // Covers a refused administrator check as well as a failed open; in both cases there are no
    // rows to walk through.
    if (!m_bereit || !qryUpdate->active())
        return l;
    // Has to run before first(), since the loop moves the cursor away from the row the user is on.
    fensterbau::speichern(qryUpdate);
    for (qryUpdate->first(); !qryUpdate->eof(); qryUpdate->next())
        l << qryUpdate->fieldByName(QStringLiteral("TAETIGKEITNR")).asString();
    // The grid shows this same query, so the loop has left it at the end. It is put back to the
    // first row; the row selected before the export is not restored.
    qryUpdate->first();
    return l;
}

// Exports the numbers to a file in a chosen directory. The numbers are checked first, so that no
// directory is asked for when there is nothing to write.
void TFUpdateprotokoll::btnInDateiClick()
{
    const QStringList nummern = Taetigkeitsnummern();
    if (nummern.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es liegen keine Tätigkeitsnummer vor, die exportiert werden könnten."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The directory used last is the proposal. The dialog works on a copy, so when it returns
    // false Zielverzeichnis keeps its value.
    QString ordner = Zielverzeichnis;
    if (!_Verzeichnis_Auswaehlen(QStringLiteral("Zielverzeichnis"), QString(), ordner, true, false, true))
        return;
    Zielverzeichnis = ordner;
    // The test for an empty name is needed besides exists(): QDir takes an empty path as the
    // current directory, which would pass as existing.
    if (ordner.trimmed().isEmpty() || !QDir(ordner).exists()) {
        mv::vcl::messageDlg(QStringLiteral("Das von Ihnen gewählte Exportverzeichnis \"") + ordner
                                + QStringLiteral("\" existiert nicht oder auf dieses Verzeichnis kann nicht zugegriffen werden."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // An empty path means that the file could not be written. This is reported with the same text
    // as a missing directory, since a directory may exist and still refuse the file.
    const QString pfad = _Taetigkeitsnummern_Speichern(nummern, ordner);
    if (pfad.isEmpty())
        mv::vcl::messageDlg(QStringLiteral("Das von Ihnen gewählte Exportverzeichnis \"") + ordner
                                + QStringLiteral("\" existiert nicht oder auf dieses Verzeichnis kann nicht zugegriffen werden."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    else
        mv::vcl::messageDlg(QStringLiteral("Die Tätigkeitsnummern wurden in die Datei \"") + pfad
                                + QStringLiteral("\" exportiert."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

void TFUpdateprotokoll::btnInZwischenablageClick()
{
    const QStringList nummern = Taetigkeitsnummern();
    if (nummern.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es liegen keine Tätigkeitsnummer vor, die exportiert werden könnten."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // Each number ends with a Windows line break, the last one included: 12 and 11 become
    // "12\r\n11\r\n".
    QApplication::clipboard()->setText(nummern.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    mv::vcl::messageDlg(QStringLiteral("Die Tätigkeitsnummern wurden in die Zwischenablage kopiert."),
                        mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

void TFUpdateprotokoll::doClose(mv::vcl::CloseAction& action)
{
    // Works on the open query, so it has to come before close().
    fensterbau::speichern(qryUpdate);
    qryUpdate->close();
    fensterbau::abschliessen(ta_Update);
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}

// --- An-/Abmeldeprotokoll ---------------------------------------------------------------------------

TFAnmeldeprotokoll::TFAnmeldeprotokoll(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAnmeldeprotokoll"));
    setClassName(QStringLiteral("TFAnmeldeprotokoll"));
    setFormStyle(mv::vcl::FormStyle::Normal);
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    setCaption(QStringLiteral("An-/Abmeldeprotokoll"));
    resize(900, 600);
    ta_Anmeldung = fensterbau::transaktion(this, "ta_Anmeldung");
    qryAnmeldung = benannt(new mv::db::Query(this), "qryAnmeldung");
    qryAnmeldung->setTransaction(ta_Anmeldung);
    // ANWENDER is not a column of the statement: it is worked out for each row from USERNAME and
    // ART. The field has to be registered before the query is opened, and the grid below shows it
    // under this name.
    qryAnmeldung->addCalculatedField(QStringLiteral("ANWENDER"), mv::db::FieldType::String, 60);
    qryAnmeldung->onCalcFields = [](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("ANWENDER"))
            .setAsString(_Anmeldeprotokoll_Anwender(ds.fieldByName(QStringLiteral("USERNAME")).asString(),
                                                    ds.fieldByName(QStringLiteral("ART")).asString()));
    };
    dsAnmeldung = benannt(new mv::db::DataSource(this), "dsAnmeldung");
    dsAnmeldung->setDataSet(qryAnmeldung);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("An-/Abmeldeprotokoll"),
        QStringLiteral("An- und Abmeldungen von Anwendern an Moltrevo können mitprotokolliert werden. Per "
                       "Ini-Einstellungung (AP=N) kann die Protokollfunktion abgeschalten werden. "),
        40));
    auto* filter = new QHBoxLayout();
    cbDatumVon = benannt(new QCheckBox(QStringLiteral("Datum von:"), this), "cbDatumVon");
    edDatumVon = benannt(new QDateEdit(this), "edDatumVon");
    edDatumVon->setCalendarPopup(true);
    edDatumVon->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // Not editable, unlike the user box of the error log, so just the listed names or the empty
    // entry can be chosen.
    cbAnwender = benannt(new QComboBox(this), "cbAnwender");
    edRechnername = benannt(new QLineEdit(this), "edRechnername");
    filter->addWidget(cbDatumVon);
    filter->addWidget(edDatumVon);
    filter->addWidget(new QLabel(QStringLiteral("Anwender:"), this));
    filter->addWidget(cbAnwender);
    filter->addWidget(new QLabel(QStringLiteral("Rechnername:"), this));
    filter->addWidget(edRechnername);
    filter->addStretch(1);
    haupt->addLayout(filter);
    auto* gruppen = new QHBoxLayout();
    gruppen->addWidget(new QLabel(QStringLiteral("An-/Abmeldung"), this));
    // The positions serve as ids: 0 egal, 1 Anmeldung, 2 Abmeldung. Filter passes them on as
    // numbers and the click handler below tests for 2, so the order must not be changed on its
    // own.
    rgArt = optionsGruppe(this, gruppen, QStringLiteral("rgArt"),
                          {QStringLiteral("egal"), QStringLiteral("Anmeldung"), QStringLiteral("Abmeldung")}, 0);
    gruppen->addSpacing(20);
    gruppen->addWidget(new QLabel(QStringLiteral("Anmeldung"), this));
    rgAnmeldung = optionsGruppe(this, gruppen, QStringLiteral("rgAnmeldung"),
                                {QStringLiteral("egal"), QStringLiteral("normal"), QStringLiteral("mehrfach")}, 0);
    gruppen->addStretch(1);
    lblAnzahl = benannt(new QLabel(QStringLiteral("Anzahl: 0"), this), "lblAnzahl");
    gruppen->addWidget(lblAnzahl);
    btnAktualisieren = mv::vcl::button(this, QStringLiteral("btnAktualisieren"), QStringLiteral("Aktualisieren"));
    gruppen->addWidget(btnAktualisieren);
    haupt->addLayout(gruppen);
    grdAnmeldung = fensterbau::gitter(this, "grdAnmeldung", dsAnmeldung,
                                      {{"DATUMZEIT", QStringLiteral("Datum/Zeit")},
                                       {"ANWENDER", QStringLiteral("Anwender")},
                                       {"ART", QStringLiteral("An-/Abmeldung")},
                                       {"RECHNERNAME", QStringLiteral("Rechnername")},
                                       {"DOPPELTE_ANMELDUNG", QStringLiteral("doppelte\nAnmeldung")},
                                       {"VERSION", QStringLiteral("Version")}},
                                      {QStringLiteral("NUMMER"), QStringLiteral("USERNAME"), QStringLiteral("IP")});
    // logouts red, logins green (bold when doubled)
    grdAnmeldung->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush&, QPen& stift,
                                        QFont& schrift, bool&) {
        // Reads the row being painted and not the selected one; otherwise every row would take the
        // colour of the current record. Rows with any other ART keep the grid's own colours.
        const int zeile = g.DataLink().DisplayIndex;
        const QString art = g.GetAsStringByIndex(zeile, QStringLiteral("ART"));
        if (art == QLatin1String("Abmeldung"))
            stift.setColor(Qt::red);
        else if (art == QLatin1String("Anmeldung")) {
            stift.setColor(Qt::darkGreen);
            schrift.setBold(g.GetAsStringByIndex(zeile, QStringLiteral("DOPPELTE_ANMELDUNG")) == QLatin1String("J"));
        }
    };
    exportMenue(grdAnmeldung);
    haupt->addWidget(grdAnmeldung, 1);
    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnSchliessen = mv::vcl::button(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Laden(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    // a logout has no double login
    connect(rgArt, &QButtonGroup::idClicked, this, [this](int id) {
        // Puts the second group back to "egal", so that a "mehrfach" chosen earlier does not stay
        // combined with logouts. idClicked is sent for clicks by the user, not when the program
        // checks a button.
        if (id == 2)
            rgAnmeldung->button(0)->setChecked(true);
    });
}

// Starts with the logins and logouts from today on and without a chosen user. The start values are
// set before Laden, because it reads them through Filter.
void TFAnmeldeprotokoll::FormCreate()
{
    if (!_Adminbereich_Pruefen(this))
        return;
    fensterbau::anbinden({ta_Anmeldung}, {qryAnmeldung});
    cbAnwender->addItem(QString());
    {
        TAppGuardVerwaltung verwaltung(this);
        const TErgebnis<QStringList> anmeldenamen = verwaltung._Anmeldenamen();
        _Ergebnis_Zeigen(anmeldenamen, QStringLiteral("TAppGuardVerwaltung._Anmeldenamen"));
        // If reading the names fails, the list holds just the empty entry and the log can still be
        // loaded for everybody.
        const QStringList namen = anmeldenamen.wertOder({});
        cbAnwender->addItems(namen);
    }
    cbDatumVon->setChecked(true);
    edDatumVon->setDate(QDate::currentDate());
    m_bereit = true;
    Laden();
}

// Turns the controls into the filter struct. DatumVon keeps its default when the box is unchecked,
// and the two option groups are passed on as the ids of their checked buttons.
TAnmeldeprotokollFilter TFAnmeldeprotokoll::Filter() const
{
    TAnmeldeprotokollFilter f;
    if (cbDatumVon->isChecked())
        f.DatumVon = edDatumVon->date();
    f.Anwender = cbAnwender->currentText();
    f.Rechnername = edRechnername->text();
    f.Art = rgArt->checkedId();
    f.Anmeldung = rgAnmeldung->checkedId();
    return f;
}

// Reloads the log and its row count from the current filter. It returns at once while m_bereit is
// false, as after a refused administrator check.
void TFAnmeldeprotokoll::Laden()
{
    if (!m_bereit)
        return;
    QVariantMap werte;
    m_sql = _Anmeldeprotokoll_Sql(Filter(), werte);
    // Reset before the query runs, so that a failed open does not leave the count of the previous
    // search standing.
    lblAnzahl->setText(QStringLiteral("Anzahl: 0"));
    qryAnmeldung->close();
    grdAnmeldung->Clear();
    qryAnmeldung->setSql(m_sql);
    fensterbau::parameterSetzen(qryAnmeldung, werte);
    // The count is asked for only after a successful open; that result also guarantees that
    // _dataGlobal is not null here.
    if (oeffnen(ta_Anmeldung, qryAnmeldung, QStringLiteral("Problem beim Öffnen der Abfrage.")))
        lblAnzahl->setText(QStringLiteral("Anzahl: ") + QString::number(_dataGlobal->_Get_Anzahl_Datensaetze(qryAnmeldung)));
}

void TFAnmeldeprotokoll::doClose(mv::vcl::CloseAction& action)
{
    qryAnmeldung->close();
    fensterbau::abschliessen(ta_Anmeldung);
    action = mv::vcl::CloseAction::Free;
    TFQuorForm_MV::doClose(action);
}
