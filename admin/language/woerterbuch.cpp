// TFSpracheWoerterBuch: the dictionary editor.
#include "admin/language/woerterbuch.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "admin/language/sprache.h"
#include "admin/language/sprachelaender.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/memtable/memtable.h"
#include "platform/db/datasource.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "platform/win/shell.h"
#include "platform/win/workstation.h"
#include "core/forms/fehlermeldung.h"

using mv::db::FieldType;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kUebersetzer = QStringLiteral("https://translate.google.com/");

// Builds numbered field names, for example LANG_TEXT_ and 3 to LANG_TEXT_3. The numbers run from 1
// to 5 and match the aliases in the query of _GetWoerterBuch.
QString feldName(const char* basis, int k)
{
    return QString::fromLatin1(basis) + QString::number(k);
}

// one blank for every run of blanks
QString einfacheLeerzeichen(QString s)
{
    // One pass merely halves a run, hence the loop: five blanks become three, then two, then one.
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

// Reads the list query afresh in a new run of the window's transaction, one
// call a row; an error is reported under the routine with the text, the
// statement and the database's message.
void listeLesen(mv::db::Transaction* t, mv::db::Query* q, const QString& routine, const QString& meldung,
                const std::function<void(mv::db::Query*)>& zeile)
{
    // Both the normal and the error path close the query and finish the transaction, so no list
    // read leaves it open. On an error this happens before the message appears, and the rows
    // already passed to the callback stay in the list.
    try {
        _dataGlobal->_Transaktion_DB_Setzen(t);
        _dataGlobal->_Dataset_DB_Setzen(q);
        _dataGlobal->_Transaktion(t, 1);
        _dataGlobal->_Transaktion(t, 0);
        q->close();
        q->open();
        for (; !q->eof(); q->next())
            zeile(q);
        q->close();
        _dataGlobal->_Transaktion(t, 1);
    } catch (const std::exception& e) {
        q->close();
        _dataGlobal->_Transaktion(t, 1);
        _Fehlermeldung_Query(q, routine, meldung + kCrLf + kCrLf + q->sql() + kCrLf + kCrLf + mv::db::fehlerText(e),
                                          &e);
    }
}

} // namespace

// Without a given language module the global one is used. That may be null as well, which is why
// later uses of m_sprache test it first.
TFSpracheWoerterBuch::TFSpracheWoerterBuch(QWidget* owner, TDM_Sprache* sprache)
    : TFQuorForm_MV(owner), m_sprache(sprache ? sprache : DM_Sprache)
{
    setObjectName(QStringLiteral("FSpracheWoerterBuch"));
    setCaption(QStringLiteral("Mehrsprachige Anwenderoberfläche (Wörterbuch)"));
    setKeyPreview(true);
    resize(1100, 700);

    // --- data ------------------------------------------------------------------------
    IBTransaction = new mv::db::Transaction(this);
    IBTransaction->setObjectName(QStringLiteral("IBTransaction"));
    // read_committed with rec_version reads the last committed version of a row even while another
    // user is changing it; nowait reports a lock conflict at once instead of blocking the window.
    IBTransaction->setParams(
        {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto abfrage = [this](const char* name, const QString& sql) {
        auto* q = new mv::db::Query(this);
        q->setObjectName(QString::fromLatin1(name));
        q->setTransaction(IBTransaction);
        q->setSql(sql);
        return q;
    };
    IBQry_Sprachen = abfrage("IBQry_Sprachen",
                             QStringLiteral("select sl.nummer, sl.bezeichnung, sl.sprache_kz from sprache_laender sl "
                                            "where sl.sy_geloescht = 'N' order by sl.bezeichnung"));
    IBQry_Objekte = abfrage("IBQry_Objekte", QStringLiteral("select distinct so.objekt_name from sprache_objekt so "
                                                            "order by so.objekt_name"));
    // The statement stays empty here because _GetWoerterBuch builds it anew for the ticked
    // languages, objects and filters.
    IBQry_Woerterbuch = abfrage("IBQry_Woerterbuch", QString());

    // Holds the grid's rows in memory: the German text, five fixed language slots and their keys.
    // All five slots exist however many languages are ticked; unused ones stay empty and hidden.
    kbmMemTbl_SprachText = new TqvMemTable(this);
    kbmMemTbl_SprachText->setObjectName(QStringLiteral("kbmMemTbl_SprachText"));
    kbmMemTbl_SprachText->addFieldDef(QStringLiteral("MASTER_LANG_TEXT"), FieldType::Memo);
    for (int k = 1; k <= 5; ++k)
        kbmMemTbl_SprachText->addFieldDef(feldName("LANG_TEXT_", k), FieldType::Memo);
    kbmMemTbl_SprachText->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    kbmMemTbl_SprachText->addFieldDef(QStringLiteral("MASTER_TEXT_INDEX"), FieldType::String, 100);
    for (int k = 1; k <= 5; ++k)
        kbmMemTbl_SprachText->addFieldDef(feldName("NUMMER_", k), FieldType::Integer);
    // the field events are set each time the table opens (its fields are new)
    kbmMemTbl_SprachText->afterOpen = [this](mv::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("MASTER_LANG_TEXT")).setDisplayLabel(QStringLiteral("German / Deutsch"));
        for (int k = 1; k <= 5; ++k) {
            // Notes each changed cell with the row's key, the column and the key of the
            // translation. NUMMER_k is null if the translation does not exist yet. The row is
            // taken from the field's own data set, so it is the one being edited.
            ds.fieldByName(feldName("LANG_TEXT_", k)).onChange = [this, k](mv::db::Field& f) {
                mv::db::DataSet* d = f.dataSet();
                _Aenderung_Merken(d->fieldByName(QStringLiteral("NUMMER")).asInteger(), k,
                                  d->fieldByName(feldName("NUMMER_", k)).value());
            };
            ds.fieldByName(feldName("NUMMER_", k)).setVisible(false);
        }
        ds.fieldByName(QStringLiteral("NUMMER")).setVisible(false);
        ds.fieldByName(QStringLiteral("MASTER_TEXT_INDEX")).setVisible(false);
    };
    // Posting or deleting any row marks the window as changed. Filling the table posts rows too,
    // so _GetWoerterBuch has to clear the mark after loading.
    auto geaendert = [this](mv::db::DataSet&) { Geaendert = true; };
    kbmMemTbl_SprachText->afterPost = geaendert;
    kbmMemTbl_SprachText->afterDelete = geaendert;

    // Keeps where something was changed, not the new text: NUMMER is the row, FELD_NR the language
    // column from 1 to 5, NUMMER_FS the translation's key or null. _Speichern_Aenderungen fetches
    // the text from the grid's table when it saves.
    kbmMemTbl_Changes = new TqvMemTable(this);
    kbmMemTbl_Changes->setObjectName(QStringLiteral("kbmMemTbl_Changes"));
    kbmMemTbl_Changes->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    kbmMemTbl_Changes->addFieldDef(QStringLiteral("FELD_NR"), FieldType::Smallint);
    kbmMemTbl_Changes->addFieldDef(QStringLiteral("NUMMER_FS"), FieldType::Integer);
    kbmMemTbl_Changes->addFieldDef(QStringLiteral("SPRACH_KZ"), FieldType::String, 5);

    // --- window -----------------------------------------------------------------------
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new mv::comp::TInfoPanel(this);
    kopf->setObjectName(QStringLiteral("ipKopf"));
    kopf->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    kopf->SetTitle(QStringLiteral("Wörterbuch für die mehrsprachige Anwenderoberfläche"));
    kopf->SetCaption(QStringLiteral(
        "Wählen Sie zunächst die gewünschte(n) Sprache(n) links. Nach der Aktualisierung erhalten Sie im "
        "Hauptbereich die Texte in Deutsch sowie in den gewünschten Fremdsprachen. Tragen Sie in den leeren Feldern "
        "der jeweiligen Sprache den entsprechenden Text in der Fremdsprache ein. Achten Sie ggf. auf die richtige "
        "Reihenfolge der Parameter. Parameter beginnen mit einem %P und einer fortlaufenden Nummer (%P1, %P2, ...)."));
    kopf->setMinimumHeight(90);
    haupt->addWidget(kopf);

    auto* mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    auto* filter = new QGroupBox(QStringLiteral("Filtereinstellungen"), this);
    filter->setObjectName(QStringLiteral("gbFilter"));
    auto* filterLayout = new QVBoxLayout(filter);
    lvSprachen = new QTreeWidget(filter);
    lvSprachen->setObjectName(QStringLiteral("lvSprachen"));
    lvSprachen->setColumnCount(3);
    lvSprachen->setHeaderLabels({QStringLiteral("Land / Sprache"), QStringLiteral("Kürzel"), QStringLiteral("Nummer")});
    // The hidden third column keeps the language's key. _GetWoerterBuch reads column 0 as the
    // title and column 1 as the language code, so this order must stay.
    lvSprachen->setColumnHidden(2, true);
    lvSprachen->setRootIsDecorated(false);
    filterLayout->addWidget(lvSprachen);
    lvObjekte = new QTreeWidget(filter);
    lvObjekte->setObjectName(QStringLiteral("lvObjekte"));
    lvObjekte->setHeaderLabels({QStringLiteral("Wörterbücher (Objekte)")});
    lvObjekte->setRootIsDecorated(false);
    filterLayout->addWidget(lvObjekte);
    auto* filterKnoepfe = new QHBoxLayout;
    btnAktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), filter);
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btnAktualisieren->setToolTip(QStringLiteral("Ansicht / Auswahl aktualisieren"));
    btnFilterZuruecksetzen = new QPushButton(filter);
    btnFilterZuruecksetzen->setObjectName(QStringLiteral("btnFilterZuruecksetzen"));
    btnFilterZuruecksetzen->setToolTip(QStringLiteral("Filtereinstellungen zurücksetzen"));
    filterKnoepfe->addWidget(btnFilterZuruecksetzen);
    filterKnoepfe->addWidget(btnAktualisieren);
    filterLayout->addLayout(filterKnoepfe);
    filter->setMaximumWidth(320);
    mitte->addWidget(filter);

    auto* rechts = new QVBoxLayout;
    mitte->addLayout(rechts, 1);
    lblLaden = new QLabel(QStringLiteral("... Daten werden gelesen ..."), this);
    lblLaden->setObjectName(QStringLiteral("lblLaden"));
    lblLaden->setVisible(false);
    rechts->addWidget(lblLaden);
    grdWoerterbuch = new mv::comp::TwowDBGrid(this);
    grdWoerterbuch->setObjectName(QStringLiteral("grdWoerterbuch"));
    // The grid stays out of sight until anzeigeWiederherstellen shows it after the first read.
    grdWoerterbuch->setVisible(false);
    rechts->addWidget(grdWoerterbuch, 1);
    dsSprachText = new mv::db::DataSource(this);
    dsSprachText->setObjectName(QStringLiteral("dsSprachText"));
    dsSprachText->setDataSet(kbmMemTbl_SprachText);
    pbFortschritt = new QProgressBar(this);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setVisible(false);
    rechts->addWidget(pbFortschritt);
    auto* suche = new QHBoxLayout;
    auto* lblSuche = new QLabel(QStringLiteral("Textsuche"), this);
    lblSuche->setObjectName(QStringLiteral("lblTextsuche"));
    edtSchnellsuche = new QLineEdit(this);
    edtSchnellsuche->setObjectName(QStringLiteral("edtSchnellsuche"));
    edtSchnellsuche->setToolTip(QStringLiteral("Schnellsuche [F9]"));
    btnGoogle = new QPushButton(QStringLiteral("Google Übersetzer"), this);
    btnGoogle->setObjectName(QStringLiteral("btnGoogle"));
    btnSprachen = new QPushButton(QStringLiteral("Einstellung Sprachen"), this);
    btnSprachen->setObjectName(QStringLiteral("btnSprachen"));
    suche->addWidget(lblSuche);
    suche->addWidget(edtSchnellsuche, 1);
    suche->addWidget(btnGoogle);
    suche->addWidget(btnSprachen);
    rechts->addLayout(suche);

    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    fuss->addWidget(btnSpeichern);
    fuss->addWidget(btnSchliessen);
    haupt->addLayout(fuss);

    for (int k = 0; k < 5; ++k) {
        actFilter[k] = new QAction(QStringLiteral("Filter: Nur fehlende Texte anzeigen"), this);
        actFilter[k]->setObjectName(QStringLiteral("actFilter%1").arg(k + 1));
        actFilter[k]->setCheckable(true);
        connect(actFilter[k], &QAction::triggered, this, [this, k](bool) {
            // the action already toggled its mark
            actFilter[k]->setChecked(!actFilter[k]->isChecked());
            _Filter_Umschalten(k + 1);
        });
    }

    tmrStart = new QTimer(this);
    tmrStart->setObjectName(QStringLiteral("tmrStart"));
    tmrStart->setSingleShot(true);
    // The short delay lets the window appear before the database is read.
    tmrStart->setInterval(300);
    connect(tmrStart, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { _Starten(); }); });
    tmrSuche = new QTimer(this);
    tmrSuche->setObjectName(QStringLiteral("tmrSuche"));
    tmrSuche->setSingleShot(true);
    tmrSuche->setInterval(300);
    connect(tmrSuche, &QTimer::timeout, this, [this] { mv::vcl::guarded([this] { _Schnellsuche(0); }); });
    // Each keystroke restarts the timer, so the search runs once after a pause of 300 ms.
    // textEdited reacts to the user's typing and not to text set by code.
    connect(edtSchnellsuche, &QLineEdit::textEdited, this, [this] { tmrSuche->start(); });

    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _GetWoerterBuch(); }); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Speichern(true); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(btnGoogle, &QPushButton::clicked, this, [] { mv::win::shellOpen(kUebersetzer); });
    connect(btnSprachen, &QPushButton::clicked, this, [this] { TFSpracheLaender::_Anzeigen(this); });
}

TFSpracheWoerterBuch::~TFSpracheWoerterBuch()
{
    // An exception must not leave a destructor, so a failing commit is swallowed here.
    try {
        if (kbmMemTbl_SprachText->active())
            kbmMemTbl_SprachText->emptyDataSet();
        transaktionFestschreiben(IBTransaction);
    } catch (...) {
    }
}

// Shows the editor modally and frees it afterwards. The preset must be assigned before showModal,
// because the start timer set off by doShow reads it.
void TFSpracheWoerterBuch::_Anzeigen(const QString& ObjektVorgabe, TDM_Sprache* sprache)
{
    auto* f = mv::vcl::createForm<TFSpracheWoerterBuch>(nullptr, sprache);
    f->ObjektVorgabe = ObjektVorgabe;
    f->showModal();
    f->free();
}

// Without a language module the German text is used and just its placeholders are filled in.
QString TFSpracheWoerterBuch::meldung(const QString& text, const QString& argumente) const
{
    return m_sprache ? m_sprache->_GetMeldungInFremdsprache_Formular(this, text, argumente)
                     : TDM_Sprache::_Platzhalter_Fuellen(text, TDM_Sprache::_Argumente(argumente));
}

void TFSpracheWoerterBuch::doShow()
{
    TFQuorForm_MV::doShow();
    tmrStart->start();
}

// The order matters: the language and object lists must be filled before the preset can tick
// entries, and the ticks must be in place before the dictionary is read.
void TFSpracheWoerterBuch::_Starten()
{
    if (!kbmMemTbl_Changes->active())
        kbmMemTbl_Changes->open();
    _GetFilterSprachen();
    _Lade_Woerterbuch_Objekte();
    _Objekte_Vorbelegen();
    _GetWoerterBuch();
}

// --- filter lists ------------------------------------------------------------------------

void TFSpracheWoerterBuch::_GetFilterSprachen()
{
    lvSprachen->clear();
    listeLesen(IBTransaction, IBQry_Sprachen, QStringLiteral("_GetFilterSprachen"),
               QStringLiteral("Die Liste der Sprachen konnte nicht ermittelt werden:"), [this](mv::db::Query* q) {
                   auto* item = new QTreeWidgetItem(lvSprachen);
                   const QString kz = q->fieldByName(QStringLiteral("SPRACHE_KZ")).asString();
                   item->setText(0, q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString());
                   item->setText(1, kz);
                   item->setText(2, q->fieldByName(QStringLiteral("NUMMER")).asString());
                   // The user's two current languages come up ticked, so the first read already
                   // shows them.
                   const bool gewaehlt = m_sprache && (kz == m_sprache->SprachKz_1 || kz == m_sprache->SprachKz_2);
                   item->setCheckState(0, gewaehlt ? Qt::Checked : Qt::Unchecked);
               });
}

void TFSpracheWoerterBuch::_Lade_Woerterbuch_Objekte()
{
    lvObjekte->clear();
    listeLesen(IBTransaction, IBQry_Objekte, QStringLiteral("_Lade_Woerterbuch_Objekte"),
               QStringLiteral("Die Liste der Objekte konnte nicht ermittelt werden:"), [this](mv::db::Query* q) {
                   auto* item = new QTreeWidgetItem(lvObjekte);
                   item->setText(0, q->fieldByName(QStringLiteral("OBJEKT_NAME")).asString());
                   item->setCheckState(0, Qt::Unchecked);
               });
}

// Ticks the objects named in ObjektVorgabe. The text "'TFKunde', 'TFAdresse'" is put in upper
// case, freed of blanks and quotes and split at the comma into TFKUNDE and TFADRESSE. Commas and
// semicolons both separate names; an empty preset leaves everything unticked.
void TFSpracheWoerterBuch::_Objekte_Vorbelegen()
{
    QString vorgabe = ObjektVorgabe.toUpper().trimmed();
    vorgabe.remove(QLatin1Char(' '));
    vorgabe.remove(QLatin1Char('\''));
    vorgabe.remove(QLatin1Char('"'));
    vorgabe.replace(QLatin1Char(','), QLatin1Char('\n'));
    vorgabe.replace(QLatin1Char(';'), QLatin1Char('\n'));
    for (int i = 0; i < lvObjekte->topLevelItemCount(); ++i)
        lvObjekte->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    for (const QString& name : vorgabe.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        bool gefunden = false;
        for (int i = 0; i < lvObjekte->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lvObjekte->topLevelItem(i);
            // The preset is in upper case by now, so the comparison with the stored names has to
            // ignore case.
            if (item->text(0).compare(name, Qt::CaseInsensitive) == 0) {
                item->setCheckState(0, Qt::Checked);
                gefunden = true;
                break;
            }
        }
        // A name the dictionary does not hold yet is added to the list but left unticked.
        if (!gefunden) {
            auto* item = new QTreeWidgetItem(lvObjekte);
            item->setText(0, name);
            item->setCheckState(0, Qt::Unchecked);
        }
    }
}

// Joins the ticked names as quoted text, for example 'A','B'. _GetWoerterBuch uses the result just
// to see whether any object is ticked; the names themselves are bound as parameters.
void TFSpracheWoerterBuch::_Get_Objekt_Filter(QString& Filter)
{
    QStringList teile;
    for (int i = 0; i < lvObjekte->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvObjekte->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked && !item->text(0).trimmed().isEmpty())
            teile << QLatin1Char('\'') + item->text(0) + QLatin1Char('\'');
    }
    Filter = teile.join(QLatin1Char(','));
}

// --- the grid ---------------------------------------------------------------------------------

void TFSpracheWoerterBuch::anzeigeWiederherstellen()
{
    // Counterpart of disableControls in _GetWoerterBuch; without it the table would stay cut off
    // from the grid after a failed or refused read.
    kbmMemTbl_SprachText->enableControls();
    lblLaden->setVisible(false);
    grdWoerterbuch->setVisible(true);
    grdWoerterbuch->Reload();
    // From here on edits are noted as changes again.
    Laden_Aktiv = false;
}

// Sets up the German column plus five language columns, of which the first anzahl are shown. With
// two languages, columns 1 and 2 get their titles and 3 to 5 are hidden. titel must hold at least
// anzahl entries for the headings to be filled.
void TFSpracheWoerterBuch::spaltenAufbauen(int anzahl, const QStringList& titel)
{
    QList<TRasterSpalte> spalten;
    spalten.append({QStringLiteral("MASTER_LANG_TEXT"), QStringLiteral("German / Deutsch"), false, QColor(236, 241, 244), 40});
    for (int k = 1; k <= 5; ++k) {
        const bool sichtbar = k <= anzahl;
        // Fields can be addressed while the table is open, so a closed table gets its grid columns
        // alone.
        if (kbmMemTbl_SprachText->active()) {
            mv::db::Field& f = kbmMemTbl_SprachText->fieldByName(feldName("LANG_TEXT_", k));
            f.setVisible(sichtbar);
            if (sichtbar) {
                f.setDisplayLabel(titel.value(k - 1));
                f.setDisplayWidth(40);
            }
        }
        spalten.append({feldName("LANG_TEXT_", k), sichtbar ? titel.value(k - 1) : QString(), sichtbar, QColor(), 40});
    }
    _Raster_Einrichten(grdWoerterbuch, dsSprachText, spalten);
    // the language columns beyond the chosen ones are hidden; each shown one
    // offers its filter on its title
    for (int k = 1; k <= 5; ++k) {
        mv::comp::TwowDBGridColumn* c = grdWoerterbuch->Columns().Items(k);
        // Visibility has to be set before filterMenue is asked, since that returns no menu for a
        // hidden column.
        c->SetVisible(k <= anzahl);
        c->TitlePopupMenu = filterMenue(k);
    }
}

QMenu* TFSpracheWoerterBuch::filterMenue(int spalte)
{
    // grid columns 1..5 are the language columns 1..5
    if (spalte < 1 || spalte > 5 || !grdWoerterbuch->Columns().Items(spalte)->Visible())
        return nullptr;
    // The menu is made on first use and then reused on later reads. It belongs to the window,
    // which deletes it.
    if (!m_filterMenue[spalte - 1]) {
        m_filterMenue[spalte - 1] = new QMenu(this);
        m_filterMenue[spalte - 1]->setObjectName(QStringLiteral("pmFilter%1").arg(spalte));
        m_filterMenue[spalte - 1]->addAction(actFilter[spalte - 1]);
    }
    return m_filterMenue[spalte - 1];
}

// Reads the dictionary for the ticked languages and objects into the memory table. Pending changes
// are settled first, then the grid is detached, the table refilled with change tracking off, and
// the columns rebuilt. Each ticked language becomes one outer join, so German texts without a
// translation still show up.
void TFSpracheWoerterBuch::_GetWoerterBuch()
{
    // This must come before anything is cleared, because saving needs the old rows, the noted
    // changes and SprachKz_Spalten. An abort leaves the view as it was.
    if (!_Aenderungen_Pruefen())
        return;
    if (!kbmMemTbl_Changes->active())
        kbmMemTbl_Changes->open();
    // What is still noted here has been saved or given up by the user. Left in place, it would be
    // written with the next save.
    kbmMemTbl_Changes->emptyDataSet();
    kbmMemTbl_Changes->commitUpdates();
    // Filling the table sets the language fields, and their change events would otherwise note
    // every loaded text as an edit.
    Laden_Aktiv = true;
    grdWoerterbuch->setVisible(false);
    lblLaden->setVisible(true);
    // Held in an optional so that the wait cursor can be taken away before a message box opens.
    std::optional<mv::vcl::WaitCursor> sanduhr(std::in_place);
    // The grid lets go of the table before it closes, as its fields are replaced on reopening.
    _Raster_Einrichten(grdWoerterbuch, nullptr, {});
    kbmMemTbl_SprachText->close();
    kbmMemTbl_SprachText->disableControls();
    // Entry k - 1 is the language code of column k. Noting and saving changes both depend on it
    // matching the columns on display.
    SprachKz_Spalten.clear();

    // the ticked languages in list order
    QStringList titel;
    QStringList auswahlZeilen;
    QStringList joinZeilen;
    for (int i = 0; i < lvSprachen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvSprachen->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // Numbers run without gaps over the ticked entries: if the second and fourth languages are
        // ticked, they become 1 and 2 and fill LANG_TEXT_1 and LANG_TEXT_2.
        const int nr = int(titel.size()) + 1;
        titel << item->text(0);
        SprachKz_Spalten << item->text(1);
        // arg replaces every %1, so number 2 gives sf_2.nummer as nummer_2, sf_2.lang_text as
        // lang_text_2.
        auswahlZeilen << QStringLiteral("  sf_%1.nummer as nummer_%1, sf_%1.lang_text as lang_text_%1").arg(nr);
        // the code is bound as a parameter, never written into the text
        joinZeilen << QStringLiteral("  left outer join sprache_fremd sf_%1 on ((sf_%1.master_text_index = "
                                     "sm.master_text_index) and (sf_%1.sprache_kz = :SPRACH_KZ_%1))")
                          .arg(nr);
    }
    const int n = int(titel.size());
    // The memory table has five language slots, so a sixth selection is refused. The view is
    // restored before the message, and the table stays closed until the next read.
    if (n >= 6) {
        sanduhr.reset();
        anzeigeWiederherstellen();
        mv::vcl::messageDlg(meldung(QStringLiteral("Bitte wählen Sie maximal 5 Sprachen aus.")),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }

    QString objektFilter;
    _Get_Objekt_Filter(objektFilter);
    QStringList objekte;
    for (int i = 0; i < lvObjekte->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvObjekte->topLevelItem(i);
        // The same test as in _Get_Objekt_Filter, so objektFilter is empty exactly when objekte
        // is, and the placeholders match the bound names.
        if (item->checkState(0) == Qt::Checked && !item->text(0).trimmed().isEmpty())
            objekte << item->text(0);
    }

    QStringList sql;
    sql << QStringLiteral("select");
    sql << QStringLiteral("  sm.nummer, sm.master_text_index, sm.master_lang_text ");
    // The comma belongs to the language columns; with no language ticked the select list must end
    // after the German text.
    if (n > 0)
        sql << QStringLiteral(", ") + auswahlZeilen.join(QStringLiteral(",\r\n"));
    sql << QStringLiteral("from");
    sql << QStringLiteral("  sprache_master sm");
    if (!ObjektVorgabe.trimmed().isEmpty() || !objekte.isEmpty())
        sql << QStringLiteral("  join sprache_objekt so on (so.master_text_index = sm.master_text_index)");
    if (n > 0)
        sql << joinZeilen.join(kCrLf);
    sql << QStringLiteral("where");
    // The SQL comment runs to the end of its line, so the parts must be joined with line breaks.
    // Joined with blanks, it would swallow the conditions and the order clause.
    sql << QStringLiteral("      sm.nummer > 0 -- Index-Dummy");
    if (!objektFilter.isEmpty()) {
        QStringList platzhalter;
        // Two ticked objects give :OBJEKT_1,:OBJEKT_2; the loop before opening binds them in the
        // same order.
        for (int i = 1; i <= objekte.size(); ++i)
            platzhalter << QStringLiteral(":OBJEKT_%1").arg(i);
        sql << QStringLiteral("  and so.objekt_name in (") + platzhalter.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (actFilter[0]->isChecked() && n >= 1)
        sql << QStringLiteral("  and ( (sf_1.lang_text is null) or (sf_1.lang_text = '') )");
    if (actFilter[1]->isChecked() && n >= 2)
        sql << QStringLiteral("  and ( (sf_2.lang_text is null) or (sf_2.lang_text = '') )");
    sql << QStringLiteral("order by");
    sql << QStringLiteral("  sm.master_text_index");

    mv::db::Query* q = IBQry_Woerterbuch;
    try {
        _dataGlobal->_Transaktion_DB_Setzen(IBTransaction);
        _dataGlobal->_Dataset_DB_Setzen(q);
        _dataGlobal->_Transaktion(IBTransaction, 1);
        _dataGlobal->_Transaktion(IBTransaction, 0);
        q->close();
        q->setSql(sql.join(kCrLf));
        // Parameters count from 1, the list from 0. They can be bound only after setSql, which
        // brings their names in.
        for (int i = 1; i <= n; ++i)
            q->paramByName(QStringLiteral("SPRACH_KZ_%1").arg(i)).setAsString(SprachKz_Spalten.at(i - 1));
        if (!objektFilter.isEmpty()) {
            for (int i = 1; i <= objekte.size(); ++i)
                q->paramByName(QStringLiteral("OBJEKT_%1").arg(i)).setAsString(objekte.at(i - 1));
        }
        q->open();

        TqvMemTable* t = kbmMemTbl_SprachText;
        // Opening creates new fields and runs afterOpen, which attaches the change events and
        // hides the key fields.
        t->open();
        t->emptyDataSet();
        pbFortschritt->setRange(0, q->recordCount());
        pbFortschritt->setValue(0);
        pbFortschritt->setVisible(true);
        for (q->first(); !q->eof(); q->next()) {
            t->append();
            t->fieldByName(QStringLiteral("MASTER_LANG_TEXT"))
                .setAsString(q->fieldByName(QStringLiteral("MASTER_LANG_TEXT")).asString());
            for (int k = 1; k <= n; ++k) {
                t->fieldByName(feldName("LANG_TEXT_", k)).setAsString(q->fieldByName(feldName("LANG_TEXT_", k)).asString());
                // Copied as a value so that a missing translation keeps its null key; the text
                // beside it becomes an empty string.
                t->fieldByName(feldName("NUMMER_", k)).setValue(q->fieldByName(feldName("NUMMER_", k)).value());
            }
            t->fieldByName(QStringLiteral("NUMMER")).setValue(q->fieldByName(QStringLiteral("NUMMER")).value());
            t->fieldByName(QStringLiteral("MASTER_TEXT_INDEX"))
                .setAsString(q->fieldByName(QStringLiteral("MASTER_TEXT_INDEX")).asString());
            t->post();
            pbFortschritt->setValue(pbFortschritt->value() + 1);
        }
        t->commitUpdates();
        pbFortschritt->setVisible(false);
        // Runs while the table is open, because the titles and widths are also set on its fields.
        spaltenAufbauen(n, titel);
        q->close();
        _dataGlobal->_Transaktion(IBTransaction, 1);
    } catch (const std::exception& e) {
        pbFortschritt->setVisible(false);
        q->close();
        _dataGlobal->_Transaktion(IBTransaction, 1);
        // A partly filled table is not shown; it is closed, and the empty grid comes back before
        // the error is reported.
        kbmMemTbl_SprachText->close();
        sanduhr.reset();
        anzeigeWiederherstellen();
        _Fehlermeldung_Query(q, QStringLiteral("_GetWoerterBuch"),
                                          QStringLiteral("Das Wörterbuch konnte nicht eingelesen werden:") + kCrLf
                                              + kCrLf + q->sql() + kCrLf + kCrLf + mv::db::fehlerText(e),
                                          &e);
        return;
    }
    sanduhr.reset();
    anzeigeWiederherstellen();
    if (grdWoerterbuch->Count() > 0 && n > 0) {
        kbmMemTbl_SprachText->first();
        // Row 1, column 2 is the first language cell of the first text, ready for typing.
        _Zelle_Setzen(1, 2);
        grdWoerterbuch->setFocus();
    }
    // The posts made while filling set this mark through afterPost; cleared here, just the user's
    // edits count.
    Geaendert = false;
    Laden_Aktiv = false;
}

// --- changes ---------------------------------------------------------------------------------

void TFSpracheWoerterBuch::_Aenderung_Merken(int Nummer, int Spalte, const QVariant& NummerFremd)
{
    if (Laden_Aktiv)
        return;
    TqvMemTable* c = kbmMemTbl_Changes;
    if (!c->active())
        c->open();
    const QString kz = SprachKz_Spalten.value(Spalte - 1);
    const QVariant fremd = NummerFremd.isNull() ? QVariant() : NummerFremd;
    for (int i = 0;; ++i) {
        // valuesAt reads the noted rows by position without moving the table's cursor, and null
        // marks the end.
        const mv::db::RecordValues* r = c->valuesAt(i);
        if (!r)
            break;
        const QVariant fs = c->fieldByName(QStringLiteral("NUMMER_FS")).valueIn(*r);
        // Null is compared on its own because toInt turns it into 0, which would equal a real key
        // 0. Example: row 17, "EN", null key edited twice gives one entry.
        if (c->fieldByName(QStringLiteral("NUMMER")).valueIn(*r).toInt() == Nummer
            && c->fieldByName(QStringLiteral("SPRACH_KZ")).stringIn(*r) == kz && fs.isNull() == fremd.isNull()
            && (fs.isNull() || fs.toInt() == fremd.toInt()))
            return;
    }
    c->append();
    c->fieldByName(QStringLiteral("NUMMER")).setAsInteger(Nummer);
    c->fieldByName(QStringLiteral("FELD_NR")).setAsInteger(Spalte);
    c->fieldByName(QStringLiteral("NUMMER_FS")).setValue(fremd);
    c->fieldByName(QStringLiteral("SPRACH_KZ")).setAsString(kz);
    c->post();
}

// Writes the noted cells through the language module. The text is read from the grid's table at
// this moment, so a cell edited three times is saved once with its last text.
void TFSpracheWoerterBuch::_Speichern_Aenderungen()
{
    TqvMemTable* t = kbmMemTbl_SprachText;
    TqvMemTable* c = kbmMemTbl_Changes;
    // A row still being edited is posted first, so its latest text is the one saved.
    if (t->active() && t->isEditing())
        t->post();
    if (!c->active())
        c->open();
    // locate moves through the table for each noted cell; the grid must not follow these jumps.
    t->disableControls();
    pbFortschritt->setRange(1, qMax(1, c->recordCount()));
    pbFortschritt->setVisible(true);
    try {
        for (c->first(); !c->eof(); c->next()) {
            // A change whose row is no longer in the table is passed over.
            if (!t->locate(QStringLiteral("NUMMER"), c->fieldByName(QStringLiteral("NUMMER")).asInteger()))
                continue;
            const int k = c->fieldByName(QStringLiteral("FELD_NR")).asInteger();
            if (m_sprache)
                m_sprache->_Speichere_Fremdtext(SprachKz_Spalten.value(k - 1),
                                                t->fieldByName(QStringLiteral("MASTER_TEXT_INDEX")).asString(),
                                                t->fieldByName(feldName("LANG_TEXT_", k)).asString());
            pbFortschritt->setValue(pbFortschritt->value() + 1);
        }
        // The list is emptied after all cells went through. If one fails, the list and the changed
        // mark remain, and the next attempt writes all of them again.
        c->emptyDataSet();
        c->commitUpdates();
        Geaendert = false;
    } catch (...) {
        pbFortschritt->setVisible(false);
        t->enableControls();
        // Passed on after tidying up, so the caller does not go on to reload over unsaved texts.
        throw;
    }
    pbFortschritt->setVisible(false);
    t->enableControls();
}

// Saves and, if asked, reads the dictionary again and returns to the same cell. Without changes
// nothing happens, not even the reload.
void TFSpracheWoerterBuch::_Speichern(bool NeuLaden)
{
    if (!Geaendert)
        return;
    TqvMemTable* t = kbmMemTbl_SprachText;
    // The key is remembered rather than the row number, since a filter may drop rows on reloading
    // and shift the positions. -1 stands for no current row.
    const int nummer = t->active() && !t->isEmpty() ? t->fieldByName(QStringLiteral("NUMMER")).asInteger() : -1;
    const int spalte = _Aktuelle_Spalte();
    _Speichern_Aenderungen();
    if (NeuLaden) {
        // Saving has cleared the changed mark, so the check at the start of the read does not ask
        // the user again.
        _GetWoerterBuch();
        if (nummer != -1 && t->active() && t->locate(QStringLiteral("NUMMER"), nummer))
            _Zelle_Setzen(t->recNo(), spalte > 0 ? spalte : 1);
    }
}

// Returns whether the caller may go on. Yes saves first, No goes on without saving, Abort or
// Cancel stops the caller.
bool TFSpracheWoerterBuch::_Aenderungen_Pruefen()
{
    if (!Geaendert)
        return true;
    const int antwort = mv::vcl::messageDlg(
        meldung(QStringLiteral("Sie haben das Wörterbuch geändert. Möchten Sie die Änderungen speichern?")),
        mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo | mv::vcl::mbAbort);
    if (antwort == mv::vcl::mrAbort || antwort == mv::vcl::mrCancel)
        return false;
    if (antwort == mv::vcl::mrYes)
        _Speichern(false);
    return true;
}

bool TFSpracheWoerterBuch::closeQuery()
{
    if (!TFQuorForm_MV::closeQuery())
        return false;
    // Starts as false, so the window stays open if the check is cut short by an error, and unsaved
    // texts are kept.
    bool weiter = false;
    mv::vcl::guarded([this, &weiter] { weiter = _Aenderungen_Pruefen(); });
    return weiter;
}

// Flips the filter of one language column, with Spalte from 1 to 5, and reads again. Switching one
// on clears the other four; switching it off leaves none active.
void TFSpracheWoerterBuch::_Filter_Umschalten(int Spalte)
{
    if (Spalte < 1 || Spalte > 5)
        return;
    QAction* a = actFilter[Spalte - 1];
    a->setChecked(!a->isChecked());
    if (a->isChecked()) {
        for (int k = 0; k < 5; ++k) {
            if (k != Spalte - 1)
                actFilter[k]->setChecked(false);
        }
    }
    _GetWoerterBuch();
}

// --- cells --------------------------------------------------------------------------------------

int TFSpracheWoerterBuch::_Aktuelle_Spalte() const
{
    return grdWoerterbuch->Count() > 0 ? grdWoerterbuch->CellCursorColumn() + 1 : 0;
}

// Both values count from 1. _Zelle_Setzen(3, 2) moves the table to its third record and the grid
// cursor to column index 1, the first language.
void TFSpracheWoerterBuch::_Zelle_Setzen(int Zeile, int Spalte)
{
    TqvMemTable* t = kbmMemTbl_SprachText;
    if (!t->active() || Zeile < 1 || Spalte < 1)
        return;
    t->setRecNo(Zeile);
    grdWoerterbuch->SetCellCursorColumn(Spalte - 1);
    grdWoerterbuch->RefreshView(false, true);
}

void TFSpracheWoerterBuch::_Zelle_Kopieren()
{
    const int spalte = _Aktuelle_Spalte();
    TqvMemTable* t = kbmMemTbl_SprachText;
    if (spalte < 1 || spalte > 6 || !t->active() || t->isEmpty())
        return;
    // Cell column 4 is the third language, so it reads LANG_TEXT_3.
    const QString feld = spalte == 1 ? QStringLiteral("MASTER_LANG_TEXT") : feldName("LANG_TEXT_", spalte - 1);
    mv::win::setClipboardText(t->fieldByName(feld).asString());
}

namespace {

// Writes one language cell and posts it at once. Setting the field notes the change, and the post
// marks the window as changed, so the next save includes it. The German column, an empty table or
// no current cell leave everything as it is.
void sprachZelleSetzen(TqvMemTable* t, int spalte, const QString& text)
{
    if (spalte < 2 || spalte > 6 || !t->active() || t->isEmpty())
        return;
    mv::db::Field& f = t->fieldByName(QStringLiteral("LANG_TEXT_") + QString::number(spalte - 1));
    // An edit already in progress is carried on and posted together with this text.
    if (!t->isEditing())
        t->edit();
    f.setAsString(text);
    t->post();
}

} // namespace

void TFSpracheWoerterBuch::_Zelle_Einfuegen()
{
    sprachZelleSetzen(kbmMemTbl_SprachText, _Aktuelle_Spalte(), mv::win::clipboardText());
    grdWoerterbuch->RefreshView(false, true);
}

void TFSpracheWoerterBuch::_Zelle_Loeschen()
{
    sprachZelleSetzen(kbmMemTbl_SprachText, _Aktuelle_Spalte(), QString());
    grdWoerterbuch->RefreshView(false, true);
}

void TFSpracheWoerterBuch::_Zelle_Ausschneiden()
{
    // The column is taken before copying. In the German column the text is copied but not removed.
    const int spalte = _Aktuelle_Spalte();
    _Zelle_Kopieren();
    if (spalte >= 2) {
        sprachZelleSetzen(kbmMemTbl_SprachText, spalte, QString());
        grdWoerterbuch->RefreshView(false, true);
    }
}

// --- quick search ---------------------------------------------------------------------------------

void TFSpracheWoerterBuch::_Schnellsuche(int Richtung)
{
    // A search still waiting from typing is dropped, or it would jump back to the first match
    // right after Page Down.
    tmrSuche->stop();
    TqvMemTable* t = kbmMemTbl_SprachText;
    if (t->active() && t->isEditing())
        t->post();
    const QString suche = einfacheLeerzeichen(edtSchnellsuche->text().trimmed());
    QPalette farben = edtSchnellsuche->palette();
    if (suche.isEmpty()) {
        // With an empty search box the normal text colour returns and the cursor stays where it
        // is.
        farben.setColor(QPalette::Text, QGuiApplication::palette().color(QPalette::Text));
        edtSchnellsuche->setPalette(farben);
        return;
    }
    if (!t->active() || t->isEmpty())
        return;
    int spalte = _Aktuelle_Spalte();
    // Without a cell cursor the German column is searched.
    if (spalte < 1)
        spalte = 1;
    const QString feld = spalte == 1 ? QStringLiteral("MASTER_LANG_TEXT") : feldName("LANG_TEXT_", spalte - 1);
    const int vorher = t->recNo();
    const int anzahl = t->recordCount();
    int start = 0;
    int schritt = 1;
    switch (Richtung) {
    case 0:
        start = 1;
        break;
    case 1:
        // On the last row there is nothing below, so the cursor and the colour stay as they are.
        if (vorher >= anzahl)
            return;
        start = vorher + 1;
        break;
    case 2:
        if (vorher <= 1)
            return;
        start = vorher - 1;
        schritt = -1;
        break;
    default:
        return;
    }
    const mv::db::Field& f = t->fieldByName(feld);
    int treffer = 0;
    // One loop serves both directions: from row 5 upwards it tries 4, 3, 2, 1 and ends at 0;
    // downwards it ends past the last row.
    for (int zeile = start; zeile >= 1 && zeile <= anzahl; zeile += schritt) {
        // Rows count from 1, stored records from 0. Reading values directly leaves the table's
        // cursor alone during the search.
        const mv::db::RecordValues* r = t->valuesAt(zeile - 1);
        if (!r)
            break;
        QString text = f.stringIn(*r);
        // A line break counts as a blank, as the search box holds a single line. "Datei", a break
        // and " neu" becomes "Datei  neu" and then "Datei neu", which matches typed text treated
        // the same way.
        text.replace(kCrLf, QStringLiteral(" "));
        if (einfacheLeerzeichen(text).startsWith(suche, Qt::CaseInsensitive)) {
            treffer = zeile;
            break;
        }
    }
    if (treffer > 0) {
        // Green marks a hit, red a search without one; in that case the cursor returns to its
        // former row.
        farben.setColor(QPalette::Text, QColor(0, 128, 0));
        _Zelle_Setzen(treffer, spalte);
    } else {
        farben.setColor(QPalette::Text, QColor(255, 0, 0));
        _Zelle_Setzen(vorher, spalte);
    }
    edtSchnellsuche->setPalette(farben);
}

// --- keys -------------------------------------------------------------------------------------------

void TFSpracheWoerterBuch::keyDown(mv::vcl::KeyEventArgs& args)
{
    const bool strg = args.modifiers & Qt::ControlModifier;
    QWidget* fokus = QApplication::focusWidget();
    // A line edit inside the grid is left out, so that while typing in a cell Ctrl+C, Ctrl+V,
    // Ctrl+X and Delete act on the selected characters and not on the whole cell.
    const bool imGitter = fokus == grdWoerterbuch || (fokus && grdWoerterbuch->isAncestorOf(fokus)
                                                      && !qobject_cast<QLineEdit*>(fokus));
    auto erledigt = [&args] { args.handled = true; };
    if (args.key == Qt::Key_F9) {
        edtSchnellsuche->setFocus();
        erledigt();
    } else if (strg && args.key == Qt::Key_S) {
        mv::vcl::guarded([this] { _Speichern(true); });
        erledigt();
    } else if (args.key == Qt::Key_Escape) {
        close();
        erledigt();
    } else if (fokus == edtSchnellsuche && (args.key == Qt::Key_PageDown || args.key == Qt::Key_PageUp)) {
        mv::vcl::guarded([this, &args] { _Schnellsuche(args.key == Qt::Key_PageDown ? 1 : 2); });
        erledigt();
    } else if (imGitter && strg && args.key == Qt::Key_C) {
        _Zelle_Kopieren();
        erledigt();
    } else if (imGitter && strg && args.key == Qt::Key_V) {
        mv::vcl::guarded([this] { _Zelle_Einfuegen(); });
        erledigt();
    } else if (imGitter && strg && args.key == Qt::Key_X) {
        mv::vcl::guarded([this] { _Zelle_Ausschneiden(); });
        erledigt();
    } else if (imGitter && args.key == Qt::Key_Delete) {
        mv::vcl::guarded([this] { _Zelle_Loeschen(); });
        erledigt();
    }
    if (!args.handled)
        TFQuorForm_MV::keyDown(args);
}
