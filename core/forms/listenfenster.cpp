/*
 * Builds a list window around one grid and the rows behind it. Declaration calls collect the
 * SELECT, key, columns and filters, FormCreate turns them into a working window, and Aktualisieren
 * brings rows into the grid. The rows come from qry_Liste or, when m_quelle is set, from a
 * function, and reading, saving and discarding branch on that. Edits wait in the query's cached
 * updates or in m_zeilenGeaendert, and a reload settles them before it replaces the rows.
 * Declarations belong before FormCreate, because it reads them once and then sets m_eingerichtet,
 * without which no reload runs.
 */
#include "core/forms/listenfenster.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/validation/qvccontrols.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/data/satzloeschen.h"
#include "core/data/datensatzschreiben.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/satzoeffnen.h"
#include "core/launcher/formuebergabe.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::comp::TwowDBGridColumn;

namespace {


const char* const kKeinRecht = "Sie haben nicht die erforderliche Berechtigung !";

// the right a control shows: 2 hidden, 1 disabled, 0 none
int rechtVon(bool sichtbar, bool aktiv)
{
    // Hidden outranks disabled, so a control that is both gives 2. The numbers grow with the
    // severity, which lets Aktionsrecht combine an action and its button with a plain max.
    return !sichtbar ? 2 : !aktiv ? 1 : 0;
}

} // namespace

// Creates the controls and actions but reads nothing. The addWidget calls fix the order on the
// screen: header, filter area, list, footer. Later calls find their place by asking for
// btn_Schliessen, btn_Aktualisieren or ip_Fuss rather than by a fixed number.
TFListenfenster::TFListenfenster(QWidget* owner) : TFQuorForm_MV(owner)
{
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(900, 600);

    // ta_Liste carries the query's reading and its cached row edits. ta_Schreiben serves the
    // single delete in Satz_Loeschen, so that write does not share the list's transaction.
    ta_Liste = fensterbau::transaktion(this, "ta_Liste");
    ta_Schreiben = fensterbau::transaktion(this, "ta_Schreiben");
    qry_Liste = benannt(new mv::db::Query(this), "qry_Liste");
    qry_Liste->setTransaction(ta_Liste);
    ds_Liste = benannt(new mv::db::DataSource(this), "ds_Liste");
    ds_Liste->setDataSet(qry_Liste);

    auto* haupt = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QString(), QString(), 50);
    haupt->addWidget(ip_Kopf);

    pnl_Filter = benannt(new QWidget(this), "pnl_Filter");
    m_filterbereich = new QVBoxLayout(pnl_Filter);
    m_filterbereich->setContentsMargins(0, 0, 0, 0);
    m_filterzeile = new TFliesszeile;
    m_filterbereich->addLayout(m_filterzeile);
    haupt->addWidget(pnl_Filter);

    grd_Liste = benannt(new mv::comp::TwowDBGrid(this), "grd_Liste");
    grd_Liste->ReadOnly = true;
    grd_Liste->MultiSelect = true;
    grd_Liste->SetOptions(grd_Liste->Options() | mv::comp::RowSelect);
    grd_Liste->SetDataSource(ds_Liste);
    // The handler goes through guarded because Qt does not support exceptions that leave an event
    // handler; the action handlers below do the same.
    grd_Liste->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { mv::vcl::guarded([this] { doppelklick(); }); };
    m_mitte = new QHBoxLayout;
    m_mitte->addWidget(grd_Liste, 1);
    haupt->addLayout(m_mitte, 1);

    ip_Fuss = benannt(new mv::comp::TInfoPanel(this), "ip_Fuss");
    ip_Fuss->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptWindowFooterPanel);
    m_knopfleiste = new TFliesszeile(ip_Fuss);
    m_knopfleiste->setContentsMargins(6, 4, 6, 4);
    haupt->addWidget(ip_Fuss);

    Action_Aktualisieren = aktion("Action_Aktualisieren", QStringLiteral("Aktualisieren"), &TFListenfenster::Aktualisieren);
    Action_Neu = aktion("Action_Neu", QStringLiteral("Neu"), &TFListenfenster::Neu);
    Action_Aendern = aktion("Action_Aendern", QStringLiteral("Ändern"), &TFListenfenster::Aendern);
    Action_Loeschen = aktion("Action_Loeschen", QStringLiteral("Löschen"), &TFListenfenster::Loeschen);
    Action_Drucken = aktion("Action_Drucken", QStringLiteral("Drucken"), &TFListenfenster::Drucken);
    Action_Exportieren = aktion("Action_Exportieren", QStringLiteral("Export (CSV)"), &TFListenfenster::Exportieren);
    Action_GridExport = aktion("Action_GridExport", QStringLiteral("Export (Liste)"), &TFListenfenster::Grid_Exportieren);
    Action_Uebernehmen = aktion("Action_Uebernehmen", QStringLiteral("Übernehmen"), &TFListenfenster::Uebernehmen);

    // Enters the button under its action in m_knoepfe. Aktion_Anbieten, Aktion_Freigeben and
    // Aktionsrecht find it there, and an action without an entry is judged by its own state alone.
    // Action_Uebernehmen gets its button later, in Auswahl_Einrichten.
    auto knopf = [this](const char* name, QAction* a) {
        QPushButton* b = mv::vcl::button(ip_Fuss, QLatin1String(name), a);
        m_knopfleiste->addWidget(b);
        m_knoepfe.insert(a, b);
        return b;
    };
    btn_Neu = knopf("btn_Neu", Action_Neu);
    btn_Aendern = knopf("btn_Aendern", Action_Aendern);
    btn_Loeschen = knopf("btn_Loeschen", Action_Loeschen);
    m_knopfleiste->addSpacing(12);
    btn_Drucken = knopf("btn_Drucken", Action_Drucken);
    btn_Exportieren = knopf("btn_Exportieren", Action_Exportieren);
    btn_GridExport = knopf("btn_GridExport", Action_GridExport);
    m_knopfleiste->addStretch(1);
    btn_Schliessen = mv::vcl::button(ip_Fuss, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    m_knopfleiste->addWidget(btn_Schliessen);
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // "Aktualisieren" closes the filter row
    btn_Aktualisieren = mv::vcl::button(pnl_Filter, QStringLiteral("btn_Aktualisieren"), Action_Aktualisieren);
    // The button has a parent but no place in the filter row yet. The first Filter call puts it
    // there, or else FormCreate does, which is why the insert code has to expect -1 from indexOf.
    m_knoepfe.insert(Action_Aktualisieren, btn_Aktualisieren);
    // The form sees keys before the focused control does; F5 and the down arrow in keyDown depend
    // on it.
    setKeyPreview(true);
}

TFListenfenster::~TFListenfenster() = default;

// A call through a member pointer still dispatches virtually. An override in a derived window is
// therefore reached even though the constructor names the method of this class and the derived
// part does not exist yet at that time.
QAction* TFListenfenster::aktion(const char* name, const QString& text, void (TFListenfenster::*ausfuehren)())
{
    auto* a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, ausfuehren] { mv::vcl::guarded([this, ausfuehren] { (this->*ausfuehren)(); }); });
    return a;
}

// --- declaration -------------------------------------------------------------------------------

void TFListenfenster::Liste_Einrichten(const QString& Klasse, const QString& Titel, const QString& Text)
{
    // Drops the first letter: "TFKunde" gives the object name "FKunde", while the class name stays
    // whole. The form name is part of the value name under which a grid layout is stored, so
    // another name no longer finds the layouts stored before.
    setObjectName(Klasse.mid(1));
    setClassName(Klasse);
    setCaption(Titel);
    ip_Kopf->SetTitle(Titel);
    if (!Text.isEmpty())
        ip_Kopf->SetCaption(Text);
}

void TFListenfenster::Abfrage_Setzen(const QString& Select, const QString& Bedingung)
{
    // Select ends before any "where", because Abfrage_Bilden appends the conditions and the order
    // itself. Bedingung is the bare condition without the keyword; it may be empty.
    m_select = Select;
    m_bedingung = Bedingung;
}

void TFListenfenster::Schluessel_Setzen(const QString& Tabelle, const QString& Schluesselfeld)
{
    m_tabelle = Tabelle;
    // Kept in capitals because Spalte names its columns in capitals too, and the key is looked up
    // among them by name. The table name in capitals also becomes the record kind under which
    // changes are announced and listened for.
    m_schluessel = Schluesselfeld.toUpper();
    m_satzart = Tabelle.toUpper();
    grd_Liste->KeyField = m_schluessel;
}

TwowDBGridColumn* TFListenfenster::Spalte(const QString& Feld, const QString& Titel, int Zeichen)
{
    // A width given in characters becomes pixels: with an average character width of 7, 20
    // characters give 20 * 7 + 8 = 148. Zero or less puts the column on m_angepasst instead, and
    // spaltenAnpassen sizes it after each successful load.
    TwowDBGridColumn* c = grd_Liste->Columns().Add();
    c->SetName(Feld.toUpper());
    c->SetFieldName(Feld.toUpper());
    c->SetTitle(Titel);
    if (Zeichen > 0)
        c->SetWidth(Zeichen * QFontMetrics(grd_Liste->font()).averageCharWidth() + 8);
    else
        m_angepasst << c;
    return c;
}

TwowDBGridColumn* TFListenfenster::Spalte(const QString& Feld, const QString& Titel,
                                          mv::comp::TwowDBGridCalculate Fuss, int Zeichen)
{
    // Values and footer are both aligned right so that a sum stands under its digits. The footer
    // line belongs to the whole grid, so one such column is enough to switch it on.
    TwowDBGridColumn* c = Spalte(Feld, Titel, Zeichen);
    c->FooterData = Fuss;
    c->Alignment = mv::comp::TAlignment::taRightJustify;
    c->FooterAlignment = mv::comp::TAlignment::taRightJustify;
    grd_Liste->SetOptions(grd_Liste->Options() | mv::comp::FooterVisible);
    return c;
}

mv::comp::TqvcEdit* TFListenfenster::Filter(const QString& Titel, const QString& Sql)
{
    // Counts from 1 in the order of the calls. The first filter is ed_Filter1 with lbl_Filter1,
    // and its value is bound as F1 in Abfrage_Bilden. Sql ends up inside upper(...), so it must be
    // an expression that yields text.
    const int nr = int(m_filter.size()) + 1;
    auto* e = new mv::comp::TqvcEdit(pnl_Filter);
    e->setObjectName(QStringLiteral("ed_Filter%1").arg(nr));
    e->SetIsFilter(true);
    // the filter row: title, field …, then "Aktualisieren" stays last
    const int platz = m_filterzeile->indexOf(btn_Aktualisieren);
    auto* l = new QLabel(Titel, pnl_Filter);
    l->setObjectName(QStringLiteral("lbl_Filter%1").arg(nr));
    // With the button at position 4 the label goes to 4 and the field to 5, which moves the button
    // to 6. Without the button in the row both are appended, and count() is read afresh for the
    // field because the label has already raised it.
    m_filterzeile->insertWidget(platz < 0 ? m_filterzeile->count() : platz, l);
    m_filterzeile->insertWidget(platz < 0 ? m_filterzeile->count() : platz + 1, e);
    if (platz < 0)
        m_filterzeile->addWidget(btn_Aktualisieren);
    connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
    m_filter.append({e, Sql});
    return e;
}

void TFListenfenster::Sortierung(const QString& Anzeige, const QString& Sql)
{
    // The first entry is the standard order: FormCreate chooses index 0 in the sort panel, and
    // Reihenfolge falls back on it. Sql is given without "order by".
    m_sortierung.append({Anzeige, Sql});
}

QBoxLayout* TFListenfenster::Filterzeile_Neu()
{
    // The new row belongs to the filter area's layout, and the caller fills it. Filter and
    // Filterfeld keep adding to the first row, where the "Aktualisieren" button stays.
    auto* zeile = new TFliesszeile;
    m_filterbereich->addLayout(zeile);
    return zeile;
}

void TFListenfenster::Seitenbereich_Setzen(QWidget* Bereich, bool Rechts)
{
    // The area is added without stretch, so the grid with its stretch of 1 takes the spare width.
    // A further area on the same side ends up outside the earlier one, on the left as well as on
    // the right.
    Bereich->setParent(this);
    if (Rechts)
        m_mitte->addWidget(Bereich);
    else
        m_mitte->insertWidget(0, Bereich);
}

void TFListenfenster::Unterbereich_Setzen(QWidget* Bereich)
{
    Bereich->setParent(this);
    // The insert position is looked up at each call and lies directly above the footer, so a
    // second area comes below the first.
    auto* haupt = qobject_cast<QBoxLayout*>(layout());
    haupt->insertWidget(haupt->indexOf(ip_Fuss), Bereich);
}

QWidget* TFListenfenster::Filterfeld(const QString& Titel, QWidget* Feld, bool Sofort)
{
    // Takes in a control made by the window. Nothing here carries its value into the query; in
    // Abfrage_Bilden that is left to Bedingungen. The value it holds now is what
    // Filter_Zuruecksetzen returns to, so a preset has to be made before this call.
    Feld->setParent(pnl_Filter);
    const int platz = m_filterzeile->indexOf(btn_Aktualisieren);
    const int bei = platz < 0 ? m_filterzeile->count() : platz;
    if (!Titel.isEmpty()) {
        auto* l = new QLabel(Titel, pnl_Filter);
        l->setObjectName(QStringLiteral("lbl_") + Feld->objectName());
        l->setBuddy(Feld);
        m_filterzeile->insertWidget(bei, l);
        m_filterzeile->insertWidget(bei + 1, Feld);
    } else {
        m_filterzeile->insertWidget(bei, Feld);
    }
    const auto neuLaden = [this] { mv::vcl::guarded([this] { Aktualisieren(); }); };
    // Stays invalid for a control of another type than the four below. Such a control stands in
    // the row, but it triggers no reload and is not changed by a reset.
    QVariant anfang;
    if (auto* e = qobject_cast<QLineEdit*>(Feld)) {
        anfang = e->text();
        connect(e, &QLineEdit::returnPressed, this, neuLaden);
        // A text field reloads on Enter in either case; with Sofort it also reloads on each change
        // of its text. The other types reload by themselves only with Sofort and otherwise wait
        // for "Aktualisieren" or F5.
        if (Sofort)
            connect(e, &QLineEdit::textChanged, this, neuLaden);
    } else if (auto* c = qobject_cast<QCheckBox*>(Feld)) {
        anfang = c->isChecked();
        if (Sofort)
            connect(c, &QCheckBox::toggled, this, neuLaden);
    } else if (auto* d = qobject_cast<QDateEdit*>(Feld)) {
        anfang = d->date();
        if (Sofort)
            connect(d, &QDateEdit::dateChanged, this, neuLaden);
    } else if (auto* k = qobject_cast<QComboBox*>(Feld)) {
        anfang = k->currentIndex();
        if (Sofort)
            connect(k, &QComboBox::currentIndexChanged, this, neuLaden);
    }
    m_steuerfelder.append({Feld, anfang});
    return Feld;
}

void TFListenfenster::Zuruecksetzen_Anbieten(const char* Name)
{
    // A second call only renames the button, so its click stays connected once. FormCreate gives
    // it its place, directly after "Aktualisieren".
    if (!btn_FilterZuruecksetzen) {
        btn_FilterZuruecksetzen = mv::vcl::button(pnl_Filter, QLatin1String(Name), QStringLiteral("Filter zurücksetzen"));
        connect(btn_FilterZuruecksetzen, &QPushButton::clicked, this,
                [this] { mv::vcl::guarded([this] { Filter_Zuruecksetzen(); }); });
    }
    btn_FilterZuruecksetzen->setObjectName(QLatin1String(Name));
}

void TFListenfenster::Anzahl_Anzeigen(const QString& Text)
{
    if (!lbl_Anzahl) {
        lbl_Anzahl = benannt(new QLabel(ip_Fuss), "lbl_Anzahl");
        m_knopfleiste->insertWidget(0, lbl_Anzahl);
    }
    // The text needs a %1 for the number: "%1 Kunden" becomes "12 Kunden" after a load with 12
    // rows. An empty text hides the label and stops its updating.
    m_anzahlText = Text;
    lbl_Anzahl->setVisible(!Text.isEmpty());
}

void TFListenfenster::Spalte_Oeffnet(const QString& Feld, std::function<void(const QString&)> Oeffnen)
{
    fensterbau::titelOeffnet(grd_Liste, Feld, std::move(Oeffnen));
}

void TFListenfenster::Beobachten(const QString& Satzart)
{
    // For record kinds besides the window's own table, which FormCreate subscribes to itself.
    // Notices this window sent are passed over, and so are those that come before the set-up is
    // done.
    TAenderungsdienst::Instanz().Abonnieren(this, Satzart, [this](const TAenderung& a) {
        if (a.Absender != this && m_eingerichtet)
            gemeldet(a);
    });
}

void TFListenfenster::Auswahl_Einrichten(bool Mehrere, const QString& Namensfeld, const QString& Leer,
                                         const char* Uebernehmen, const char* Abbrechen)
{
    // a picker is shown modally: a window of its own, not an MDI child
    setFormStyle(mv::vcl::FormStyle::Normal);
    m_auswahl = true;
    m_mehrere = Mehrere;
    m_namensfeld = Namensfeld.toUpper();
    m_leerMeldung = Leer;
    if (!btn_Uebernehmen) {
        // before "Schließen"
        const int platz = m_knopfleiste->indexOf(btn_Schliessen);
        btn_Uebernehmen = mv::vcl::button(ip_Fuss, QLatin1String(Uebernehmen), Action_Uebernehmen);
        m_knoepfe.insert(Action_Uebernehmen, btn_Uebernehmen);
        // Takes the place of "Schließen" and moves that button to platz + 1. A separate
        // "Abbrechen" is then put there, which gives the order Übernehmen, Abbrechen and the
        // hidden Schließen.
        m_knopfleiste->insertWidget(platz, btn_Uebernehmen);
        // "Schließen" itself cancels when it is named so; else "Abbrechen"
        // takes its place
        if (QLatin1String(Abbrechen) == btn_Schliessen->objectName()) {
            btn_Abbrechen = btn_Schliessen;
            // Takes off the plain close from the constructor; otherwise one click would run both
            // close() and Auswahl_Abbrechen.
            disconnect(btn_Schliessen, &QPushButton::clicked, this, nullptr);
        } else {
            btn_Abbrechen = mv::vcl::button(ip_Fuss, QLatin1String(Abbrechen), QStringLiteral("Abbrechen"));
            m_knopfleiste->insertWidget(platz + 1, btn_Abbrechen);
            btn_Schliessen->hide();
        }
        connect(btn_Abbrechen, &QPushButton::clicked, this,
                [this] { mv::vcl::guarded([this] { Auswahl_Abbrechen(); }); });
    }
    btn_Uebernehmen->setObjectName(QLatin1String(Uebernehmen));
    setCancelButton(btn_Abbrechen);
    if (Mehrere) {
        grd_Liste->MultiSelect = true;
        grd_Liste->ColumnSelector.SetEnabled(true);
        grd_Liste->ColumnSelector.SetTitle(QStringLiteral("Auswahl"));
        grd_Liste->ColumnSelector.Multiselect = true;
    }
}

// --- rows edited in the list ---------------------------------------------------------------------

void TFListenfenster::Zeilen_Bearbeiten(const QStringList& Felder, bool Sofort, const char* Speichern,
                                        const char* Verwerfen)
{
    // Turns the read-only list into one edited in its cells. m_quelle and the table with its key
    // must be set before, because they decide here how edits are kept. Rows of a function are
    // noted whole in m_zeilenGeaendert, while rows of the query stay in its cached updates and
    // m_geaendert notes only their keys for the change notices.
    m_bearbeitbar = true;
    m_sofort = Sofort;
    grd_Liste->ReadOnly = false;
    grd_Liste->MultiSelect = false;
    // With whole rows selected no single cell could be entered, so this option goes along with the
    // multiple selection.
    grd_Liste->SetOptions(grd_Liste->Options() & ~mv::comp::RowSelect);
    QStringList spalten;
    for (const QString& f : Felder)
        spalten << f.toUpper();
    mv::db::DataSet* d = Daten();
    // what the user types or ticks in a cell reaches the row kept
    _Raster_Bearbeitbar(grd_Liste, d, spalten);
    if (!m_quelle) {
        if (!m_tabelle.isEmpty())
            fensterbau::schreibSql(qry_Liste, m_tabelle, spalten, m_schluessel);
        // the rows are kept in the dataset and written together inside the guard
        qry_Liste->setCachedUpdates(true);
    }
    // m_zeilenLesen silences this handler and the two for posting, so rows put in while it is set
    // are not preset, checked or noted as edits. The answer of Zeile_Vorbelegen is kept for
    // Zeile_Neu, which takes the row back when it is false.
    d->onNewRecord = [this](mv::db::DataSet& z) {
        if (!m_zeilenLesen)
            m_vorbelegt = Zeile_Vorbelegen(z);
    };
    d->beforePost = [this](mv::db::DataSet& z) {
        if (m_zeilenLesen)
            return;
        // The kind has to be read before the post, because afterwards the dataset is no longer in
        // the insert state; afterPost uses the kind kept here. A failed check throws Abort, which
        // stops the post before the row is accepted.
        m_zeilenArt = z.state() == mv::db::DataSetState::Insert ? TAenderung::Neu : TAenderung::Geaendert;
        if (!Zeile_Pruefen(z))
            throw mv::db::Abort();
    };
    d->afterPost = [this](mv::db::DataSet& z) {
        if (!m_zeilenLesen)
            zeileGemerkt(z, m_zeilenArt);
    };
    // Noted before the delete, while the row's key and values can still be read. Writing has to
    // wait until the row is gone, so zeileGemerkt leaves deletions alone and afterDelete saves
    // them.
    d->beforeDelete = [this](mv::db::DataSet& z) { zeileGemerkt(z, TAenderung::Geloescht); };
    d->afterDelete = [this](mv::db::DataSet&) {
        // The parameter Speichern hides the method of the same name inside this function, hence
        // the class prefix. It also means that this version runs, not an override.
        if (m_sofort)
            TFListenfenster::Speichern();
    };
    // An explicit offer keeps FormCreate from hiding "Neu" when no record window is named.
    // "Ändern" goes because the cells themselves are edited.
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, false);
    // Rows written at once need no save button, and a repeated call must not create a second one.
    if (Sofort || btn_Speichern)
        return;
    Action_Speichern = new QAction(QStringLiteral("Speichern"), this);
    Action_Speichern->setObjectName(QStringLiteral("Action_Speichern"));
    connect(Action_Speichern, &QAction::triggered, this, [this] {
        mv::vcl::guarded([this] {
            if (Recht_Pruefen(Action_Speichern))
                TFListenfenster::Speichern();
        });
    });
    const int platz = m_knopfleiste->indexOf(btn_Schliessen);
    btn_Speichern = mv::vcl::button(ip_Fuss, QLatin1String(Speichern), Action_Speichern);
    m_knoepfe.insert(Action_Speichern, btn_Speichern);
    m_knopfleiste->insertWidget(platz, btn_Speichern);
    // A null name leaves the list without a discard button; the edits can then still be dropped by
    // answering No in offeneKlaeren.
    if (!Verwerfen)
        return;
    btn_Verwerfen = mv::vcl::button(ip_Fuss, QLatin1String(Verwerfen), QStringLiteral("Abbrechen"));
    connect(btn_Verwerfen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { TFListenfenster::Verwerfen(); }); });
    m_knopfleiste->insertWidget(platz + 1, btn_Verwerfen);
}

// Notes a posted or deleted row so that each key has at most one entry, whatever happened to it
// since the last save. New then changed stays new, new then deleted disappears, and changed then
// deleted becomes deleted.
void TFListenfenster::zeileGemerkt(mv::db::DataSet& Zeile, int Art)
{
    if (m_quelle) {
        // the row with every column, written by the window's function
        const TZeile z = zeileLesen();
        const QVariant k = m_schluessel.isEmpty() ? QVariant() : z.value(m_schluessel);
        // A null key matches nothing, so two new rows that have no key yet are not merged into
        // one. On a match the newest values replace the noted ones: a row 4711 that is inserted
        // and then edited leaves one entry, of kind Neu, with the edited values.
        auto it = std::find_if(m_zeilenGeaendert.begin(), m_zeilenGeaendert.end(),
                               [&](const auto& g) { return !k.isNull() && g.first.value(m_schluessel) == k; });
        if (it == m_zeilenGeaendert.end())
            m_zeilenGeaendert.append({z, Art});
        else if (Art == TAenderung::Geloescht && it->second == TAenderung::Neu)
            m_zeilenGeaendert.erase(it);
        else
            *it = {z, it->second == TAenderung::Neu ? int(TAenderung::Neu) : Art};
        if (m_sofort && Art != TAenderung::Geloescht)
            TFListenfenster::Speichern();
        return;
    }
    // Only key and kind are needed here, because the values wait in the query's cached updates.
    const QString schluessel = m_schluessel.isEmpty() ? QString() : Zeile.fieldByName(m_schluessel).asString();
    auto it = std::find_if(m_geaendert.begin(), m_geaendert.end(), [&](const auto& g) { return g.first == schluessel; });
    if (it == m_geaendert.end())
        m_geaendert.append({schluessel, Art});
    else if (Art == TAenderung::Geloescht && it->second == TAenderung::Neu)
        m_geaendert.erase(it);  // never written: nothing to tell
    else if (Art == TAenderung::Geloescht)
        it->second = Art;
    if (m_sofort && Art != TAenderung::Geloescht)
        TFListenfenster::Speichern();
}

void TFListenfenster::Zeile_Neu()
{
    // a row of the list, filled in the grid
    mv::db::DataSet* d = Daten();
    // A row still in edit is posted first. If that fails, no new row is started and the user stays
    // in the one that was refused.
    if (!d->active() || (d->isEditing() && !mv::vcl::guarded([d] { d->post(); })))
        return;
    // append runs onNewRecord, so m_vorbelegt already holds the answer for this row when the next
    // line tests it.
    d->append();
    if (!m_vorbelegt) {
        d->cancel();
        return;
    }
    grd_Liste->setFocus();
}

TErgebnis<> TFListenfenster::Zeile_Schreiben(const TZeile&, TAenderung::Art)
{
    // The answer when a window brings no writing of its own: Speichern shows it and stops, and the
    // row stays noted.
    return TErgebnis<>::Fehler(QStringLiteral("Die Zeile kann nicht gespeichert werden."));
}

bool TFListenfenster::Ungespeichert() const
{
    const mv::db::DataSet* d = Daten();
    // A row merely opened for editing does not count; it must have been modified. Rows already
    // posted count until they are written, wherever they are kept.
    return m_bearbeitbar && d->active()
           && ((d->isEditing() && d->modified())
               || (m_quelle ? !m_zeilenGeaendert.isEmpty() : qry_Liste->updatesPending()));
}

// True means that nothing is left to save, which includes a list that is not edited or not open.
// False means that something was refused and the caller must not reload or close; what was not
// written stays for another try.
bool TFListenfenster::Speichern()
{
    // the detail rows of the highlighted row go with the list's rows
    if (!m_detailSofort && !Details_Speichern())
        return false;
    if (!m_bearbeitbar || !Daten()->active())
        return true;
    if (m_quelle) {
        // the row in edit first (written at once it comes back here)
        mv::db::DataSet* d = Daten();
        if (d->isEditing() && !d->modified())
            d->cancel();
        else if (d->isEditing() && !mv::vcl::guarded([d] { d->post(); }))
            return false;
        // Each row leaves the list after its own success. If the third of five is refused, two are
        // written and three stay noted, and the next save starts with the third.
        while (!m_zeilenGeaendert.isEmpty()) {
            const auto [zeile, art] = m_zeilenGeaendert.first();
            if (!_Ergebnis_Zeigen(Zeile_Schreiben(zeile, TAenderung::Art(art)), className() + QStringLiteral(".Speichern")))
                return false;
            m_zeilenGeaendert.removeFirst();
        }
        Geladen();
        return true;
    }
    // the row in edit first (written at once it comes back here)
    if (qry_Liste->isEditing()) {
        if (!qry_Liste->modified())
            qry_Liste->cancel();
        else if (!fensterbau::speichern(qry_Liste))
            return false;
    }
    // Covers a save without edits, and also rows written at once: the post above then ran
    // Speichern through afterPost, so the outer call can find nothing left to write.
    if (!qry_Liste->updatesPending()) {
        m_geaendert.clear();
        return true;
    }
    // Built from the noted keys and handed over together with the rows. The sender is this window,
    // so its own subscription passes over them.
    QList<TAenderung> notizen;
    for (const auto& [schluessel, art] : std::as_const(m_geaendert))
        notizen << TAenderung{m_satzart, schluessel, TAenderung::Art(art), this};
    const TErgebnis<> r = datensatz::aenderungenSchreiben(
        ta_Liste, {qry_Liste}, QStringLiteral("Es ist ein Datenbankfehler aufgetreten."), notizen);
    // Errors are shown together with the dataset's details, other refusals by the common result
    // display. Both ways leave before m_geaendert is cleared, so the next save still knows which
    // keys to announce.
    if (r.art() == TErgebnisBasis::Fehler) {
        _Fehlermeldung_Dataset(qry_Liste, className() + QStringLiteral(".Speichern"), r.Meldung(), r.Detail(), nullptr);
        return false;
    }
    if (!_Ergebnis_Zeigen(r, className() + QStringLiteral(".Speichern")))
        return false;
    m_geaendert.clear();
    Geladen();
    return true;
}

void TFListenfenster::Verwerfen()
{
    if (!m_bearbeitbar || !Daten()->active())
        return;
    if (m_quelle) {
        // the rows as the function gives them
        if (Daten()->isEditing())
            Daten()->cancel();
        // Must be empty before the reload: Aktualisieren asks offeneKlaeren, which would find the
        // rows still unsaved and put its question to the user.
        m_zeilenGeaendert.clear();
        Aktualisieren();
        return;
    }
    if (qry_Liste->isEditing())
        qry_Liste->cancel();
    // The kept edits are dropped inside the dataset, so this way needs no new reading.
    qry_Liste->cancelUpdates();
    m_geaendert.clear();
    Geladen();
}

bool TFListenfenster::offeneKlaeren()
{
    // True lets the caller go on, after saving, after discarding or with nothing open; false comes
    // only from a save that failed. Rows meant to be written at once are saved without a question.
    if (!Ungespeichert())
        return true;
    if (m_sofort)
        return Speichern();
    const int antwort = mv::vcl::messageDlg(
        QStringLiteral("Nicht gespeicherte Änderungen.\r\n\r\nMöchten Sie die Änderungen speichern?"),
        mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo);
    if (antwort == mv::vcl::mrYes)
        return Speichern();
    Verwerfen();
    return true;
}

bool TFListenfenster::closeQuery()
{
    // Detail rows are settled before the list's own rows, in the same order as in Aktualisieren. A
    // false from either keeps the window open.
    if (m_detailQuelle && !detailsKlaeren())
        return false;
    if (m_bearbeitbar && !offeneKlaeren())
        return false;
    return TFQuorForm_MV::closeQuery();
}

// --- set-up ------------------------------------------------------------------------------------

void TFListenfenster::FormCreate()
{
    // From here on the declarations are evaluated. A filter panel, sort panel or hidden key column
    // is created only for what has been declared by now.
    fensterbau::anbinden({ta_Liste, ta_Schreiben}, {qry_Liste});
    if (m_filterzeile->indexOf(btn_Aktualisieren) < 0)
        m_filterzeile->addWidget(btn_Aktualisieren);
    // the key names the rows also where no column shows it
    if (!m_schluessel.isEmpty() && !grd_Liste->Columns().ColumnByName(m_schluessel)) {
        // Aktueller_Schluessel and Gewaehlte_Schluessel read the key through a grid column.
        // Without this hidden one they would give nothing, and "Ändern" and "Löschen" would
        // quietly do nothing.
        TwowDBGridColumn* c = grd_Liste->Columns().Add();
        c->SetName(m_schluessel);
        c->SetFieldName(m_schluessel);
        c->SetVisible(false);
    }
    TListendienste& dienste = Listendienste();
    if (dienste.Sortierung && !m_sortierung.isEmpty()) {
        m_sortpanel = dienste.Sortierung(pnl_Filter, m_sortierung, [this] { mv::vcl::guarded([this] { Aktualisieren(); }); });
        if (m_sortpanel) {
            SortPanel = m_sortpanel->Panel();
            SortPanel->setObjectName(QStringLiteral("SortPanel"));
            // room for its list with "Entfernen" and "Alle entfernen" beside it
            SortPanel->setMinimumSize(SortPanel->minimumSize().expandedTo(QSize(200, 110)));
            m_filterzeile->insertWidget(m_filterzeile->indexOf(btn_Aktualisieren), SortPanel);
            // Choosing may run the change callback above. Aktualisieren then returns at once,
            // because m_eingerichtet is set only at the end of this method.
            m_sortpanel->Waehlen(0, false);
        }
    }
    // Comes after the sort panel because a sort panel alone is reason enough to offer it. It goes
    // to position 0, in front of the filters.
    if (dienste.FilterPanel && (!m_filter.isEmpty() || SortPanel)) {
        FilterPanel = dienste.FilterPanel(this, pnl_Filter, {pnl_Filter});
        if (FilterPanel) {
            FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
            m_filterzeile->insertWidget(0, FilterPanel);
        }
    }
    // what the window does not offer is not shown
    for (auto [a, fehlt] : {std::pair{Action_Neu, m_satzfenster.isEmpty()}, std::pair{Action_Aendern, m_satzfenster.isEmpty()},
                            std::pair{Action_Loeschen, m_tabelle.isEmpty()}, std::pair{Action_Drucken, m_berichte.isEmpty()},
                            std::pair{Action_Exportieren, m_select.isEmpty() && !m_quelle}, std::pair{Action_GridExport, m_select.isEmpty() && !m_quelle}})
        if (fehlt && !m_angeboten.contains(a))
            Aktion_Anbieten(a, false);
    // With a SELECT or a row function the area stays even without filters, since the
    // "Aktualisieren" button sits in it.
    if (m_filter.isEmpty() && m_steuerfelder.isEmpty() && !SortPanel && !FilterPanel && m_select.isEmpty() && !m_quelle)
        pnl_Filter->hide();
    if (btn_FilterZuruecksetzen && m_filterzeile->indexOf(btn_FilterZuruecksetzen) < 0)
        m_filterzeile->insertWidget(m_filterzeile->indexOf(btn_Aktualisieren) + 1, btn_FilterZuruecksetzen);
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    if (m_detailQuelle) {
        // the detail rows follow the highlighted row (after the window's own
        // reaction to it)
        mv::db::DataSet* d = Daten();
        // The previous handler is copied into the lambda before it is replaced. A window must
        // therefore set its own afterScroll before FormCreate; one set later would displace this
        // one, and the details would no longer follow.
        d->afterScroll = [this, eigen = d->afterScroll](mv::db::DataSet& z) {
            if (eigen)
                eigen(z);
            detailsFolgen();
        };
    }
    if (!m_satzart.isEmpty()) {
        TAenderungsdienst::Instanz().Abonnieren(this, m_satzart, [this](const TAenderung& a) {
            if (a.Absender != this)
                gemeldet(a);
        });
    }
    // Has to stand before the first load, which would otherwise return without reading.
    m_eingerichtet = true;
    // a picker reads its rows when it is shown
    if (!m_auswahl)
        Aktualisieren();
}

void TFListenfenster::doShow()
{
    TFQuorForm_MV::doShow();
    m_gezeigt = true;
    m_geschlossen = false;
    // Set by gemeldet when a notice arrived while the window was closed. An ordinary list reads
    // again on showing only in that case, a picker on each showing.
    const bool veraltet = m_veraltet;
    m_veraltet = false;
    if (m_auswahl) {
        // a picker kept for the next call hands back nothing of an earlier one
        m_uebernommen.clear();
        _Auswahl_Zuruecknehmen(this);
    }
    if (m_auswahl || veraltet)
        Aktualisieren();
}

// Decides what a notice from elsewhere leads to: a stale mark, nothing or a reload. m_gezeigt is
// asked along with isHidden because a window not shown yet is hidden too, and that one still takes
// the notice.
void TFListenfenster::gemeldet(const TAenderung& Aenderung)
{
    // a window that was shown and is closed now (a picker kept for the next
    // call) reads nothing: it reads afresh when it is shown again
    if ((m_gezeigt && isHidden()) || m_geschlossen) {
        m_veraltet = true;
        return;
    }
    // rows not saved yet (also detail rows) are not read over
    if (Ungespeichert() || Details_Ungespeichert())
        return;
    Aenderung_Gemeldet(Aenderung);
}

void TFListenfenster::Aenderung_Gemeldet(const TAenderung&)
{
    Aktualisieren();
}

void TFListenfenster::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Setting the key to 0 marks it as used, so the focused control does not act on it as well.
    if (args.key == Qt::Key_F5) {
        args.key = 0;
        mv::vcl::guarded([this] { Aktualisieren(); });
        return;
    }
    // Only text fields of the filter area hand the focus to the list. A combo box or a date field
    // keeps the down arrow for its own choice.
    if (args.key == Qt::Key_Down && qobject_cast<QLineEdit*>(focusWidget())
        && pnl_Filter->isAncestorOf(focusWidget())) {
        args.key = 0;
        grd_Liste->setFocus();
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

void TFListenfenster::doClose(mv::vcl::CloseAction& action)
{
    // closed (also a page of a window closing): notices only mark it stale
    m_geschlossen = true;
    // The query is closed before its transaction ends, because its rows were read inside it.
    qry_Liste->close();
    fensterbau::abschliessen(ta_Liste);
    TFQuorForm_MV::doClose(action);
}

void TFListenfenster::doDestroy()
{
    // Repeats the closing steps for a window that is destroyed without having been closed.
    qry_Liste->close();
    fensterbau::abschliessen(ta_Liste);
    TFQuorForm_MV::doDestroy();
}

// --- loading -----------------------------------------------------------------------------------

void TFListenfenster::Aktualisieren()
{
    // A row function works without _dataGlobal; only the query needs it for opening.
    if (!m_eingerichtet || (!_dataGlobal && !m_quelle))
        return;
    // rows edited in the list are saved or forgotten first
    if (m_detailQuelle && !detailsKlaeren())
        return;
    if (m_bearbeitbar && !offeneKlaeren())
        return;
    // the detail rows follow once the rows are there
    struct Folgen {
        // The destructor runs on each way out below, early returns and exceptions included, so
        // m_listeLaden does not stay set and the details are read even when the load was refused.
        // It is declared before the wait cursor and therefore ends after it.
        TFListenfenster* f;
        ~Folgen()
        {
            f->m_listeLaden = false;
            if (f->m_detailQuelle)
                f->Details_Lesen();
        }
    } folgen{this};
    m_listeLaden = true;
    mv::vcl::WaitCursor sanduhr;
    // a row being edited in the list is kept first
    fensterbau::speichern(qry_Liste);
    // Read before the grid is emptied, so that the highlight can return to the same record after
    // the load.
    const QString vorher = Aktueller_Schluessel();
    if (m_quelle) {
        // a function that refuses leaves the list as it was
        std::optional<QList<QVariantMap>> zeilen = m_quelle();
        // No value means refused, and the old rows stay. An empty list is a valid answer and does
        // empty the grid.
        if (!zeilen)
            return;
        grd_Liste->Clear();
        zeilenLaden(std::move(*zeilen));
        // the footer sums the rows now there
        grd_Liste->BeginUpdate();
        grd_Liste->EndUpdate();
        spaltenAnpassen();
        if (!vorher.isEmpty() && !m_schluessel.isEmpty())
            grd_Liste->Locate(m_schluessel, vorher);
        if (lbl_Anzahl && !m_anzahlText.isEmpty())
            lbl_Anzahl->setText(m_anzahlText.arg(grd_Liste->Count()));
        Geladen();
        return;
    }
    QString sql;
    QVariantMap werte;
    if (!Abfrage_Bilden(sql, werte))
        return;
    m_sql = sql;
    try {
        // the grid keeps the rows it was given: it takes the new ones (let
        // go first, so closing does not sum and show the old ones again)
        grd_Liste->Clear();
        qry_Liste->close();
        qry_Liste->setSql(m_sql);
        // The parameters belong to the statement just set, so their values can only follow it. A
        // transaction that is already running is used further.
        fensterbau::parameterSetzen(qry_Liste, werte);
        if (!ta_Liste->active())
            ta_Liste->start();
    } catch (const std::exception& ex) {
        _Fehlermeldung_Query(qry_Liste, className() + QStringLiteral(".Aktualisieren"), QString(), &ex);
        return;
    }
    const bool offen = _Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qry_Liste, QStringLiteral("Problem beim Ausführen der Abfrage")), QStringLiteral("_DatasetOpen"));
    if (offen) {
        spaltenAnpassen();
        if (!vorher.isEmpty() && !m_schluessel.isEmpty())
            grd_Liste->Locate(m_schluessel, vorher);
    }
    // A query that did not open counts as 0 rows, so the label does not keep the earlier number.
    // Geladen runs in this case too, unlike after an exception above.
    const int zeilen = offen ? grd_Liste->Count() : 0;
    if (lbl_Anzahl && !m_anzahlText.isEmpty())
        lbl_Anzahl->setText(m_anzahlText.arg(zeilen));
    Geladen();
}

bool TFListenfenster::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // Without a SELECT nothing is asked, and false makes Aktualisieren leave the rows as they are.
    if (m_select.isEmpty())
        return false;
    QStringList bedingungen;
    // The brackets hold an "or" together. Without them "A = 1 or B = 2" followed by a filter would
    // read as A = 1 or (B = 2 and the filter), and rows with A = 1 would pass unfiltered.
    if (!m_bedingung.trimmed().isEmpty())
        bedingungen << QStringLiteral("(") + m_bedingung + QStringLiteral(")");
    for (int i = 0; i < m_filter.size(); ++i) {
        const QString text = m_filter.at(i).feld->text().trimmed();
        if (text.isEmpty())
            continue;
        // The number is the field's place, not a count of the filled ones. If only the second
        // filter, on NAME, holds "mei", the condition is upper(NAME) like :F2 with F2 = "%MEI%".
        // The text is bound as a value, so a quote in it does no harm to the statement, but % and
        // _ act as wildcards.
        const QString name = QStringLiteral("F%1").arg(i + 1);
        bedingungen << QStringLiteral("upper(%1) like :%2").arg(m_filter.at(i).sql, name);
        Werte.insert(name, QStringLiteral("%") + text.toUpper() + QStringLiteral("%"));
    }
    // The window's own conditions are joined to the others with "and", so an entry containing "or"
    // needs its own brackets. Parameter names must differ from F1, F2 and so on, or they replace a
    // filter's value.
    Bedingungen(bedingungen, Werte);
    QStringList sql{m_select};
    if (!bedingungen.isEmpty())
        sql << QStringLiteral("where ") + bedingungen.join(QStringLiteral("\r\n  and "));
    const QString reihenfolge = Reihenfolge();
    if (!reihenfolge.isEmpty())
        sql << reihenfolge;
    Sql = sql.join(QStringLiteral("\r\n"));
    return true;
}

QString TFListenfenster::Reihenfolge() const
{
    // The panel's text already begins with its keyword, while the fallback gets it here: a first
    // order "NAME, ORT" becomes "order by NAME, ORT". With neither, the statement has no order
    // clause.
    QString reihenfolge = m_sortpanel ? m_sortpanel->OrderBy().trimmed() : QString();
    if (reihenfolge.isEmpty() && !m_sortierung.isEmpty())
        reihenfolge = QStringLiteral("order by ") + m_sortierung.first().Sql;
    return reihenfolge;
}

void TFListenfenster::spaltenAnpassen()
{
    // a column without a given width shows its title and its values whole
    const QFontMetrics titel(grd_Liste->TitleFont());
    const QFontMetrics werte(grd_Liste->Font());
    // At most 500 rows are measured to keep long lists quick; a wider value further down does not
    // count. Of a title with line breaks the widest line counts. If that is 60 pixels and the
    // widest value 94, the column becomes 94 + 16 = 110.
    const int zeilen = std::min(grd_Liste->Count(), 500);
    const mv::comp::TwowDBGridDataLink& link = grd_Liste->DataLink();
    // a text that repeats in a column is measured once
    QSet<QString> gemessen;
    for (TwowDBGridColumn* c : m_angepasst) {
        int breite = 0;
        for (const QString& zeile : c->Title().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            breite = std::max(breite, titel.horizontalAdvance(zeile));
        const int spalte = link.columnOrThrow(c->Name(), 4);
        gemessen.clear();
        for (int i = 0; i < zeilen; ++i) {
            const QString text = link.GetValueByColumn(link.RecNoOfIndex(i), spalte);
            if (!gemessen.contains(text)) {
                gemessen.insert(text);
                breite = std::max(breite, werte.horizontalAdvance(text));
            }
        }
        c->SetWidth(breite + 16);
    }
}

// --- a picker ----------------------------------------------------------------------------------

void TFListenfenster::doppelklick()
{
    if (m_auswahl)
        Uebernehmen();
    else
        Aendern();
}

TZeile TFListenfenster::zeileLesen() const
{
    // Takes all fields of the dataset's current record, including those without a column in the
    // grid, under their field names.
    TZeile z;
    mv::db::DataSet* d = Daten();
    for (int i = 0; i < d->fieldCount(); ++i) {
        const mv::db::Field& f = d->field(i);
        z.insert(f.fieldName(), f.value());
    }
    return z;
}

TZeile TFListenfenster::zeileVon(int Zeile) const
{
    // the grid's row names its record of the dataset; read there, then back
    mv::comp::TwowDBGridNode n;
    if (!grd_Liste->DataLink().GetNodeByRecNo(Zeile, n))
        return TZeile();
    // A node without a record number falls back on the grid's row, which counts from 0 while the
    // dataset counts from 1: row 4 is record 5.
    const int satz = n.RecNo >= 1 ? n.RecNo : Zeile + 1;
    mv::db::DataSet* d = Daten();
    // The dataset is moved only when necessary and then put back, because editing, deleting and
    // the detail rows go by its current record, and a move can run the scroll handlers.
    const int zurueck = d->recNo();
    if (satz != zurueck)
        d->setRecNo(satz);
    const TZeile z = zeileLesen();
    if (d->recNo() != zurueck)
        d->setRecNo(zurueck);
    return z;
}

TZeile TFListenfenster::Aktuelle_Zeile() const
{
    if (!Daten()->active() || Daten()->isEmpty() || grd_Liste->Count() == 0)
        return TZeile();
    return zeileVon(grd_Liste->DataLink().RecNoOfIndex(grd_Liste->Index()));
}

QList<TZeile> TFListenfenster::Markierte_Zeilen() const
{
    // The rows come in the order shown, not in the order they were marked. The list is empty when
    // none is marked; Uebernehmen then takes the highlighted row.
    QList<TZeile> l;
    if (!Daten()->active() || Daten()->isEmpty())
        return l;
    const mv::comp::TwowDBGridDataLink& link = grd_Liste->DataLink();
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        const int zeile = link.RecNoOfIndex(i);
        mv::comp::TwowDBGridNode n;
        if (zeile >= 0 && link.GetNodeByRecNo(zeile, n) && n.Selected)
            l << zeileVon(zeile);
    }
    return l;
}

QVariantList TFListenfenster::Auswahl_Zeilen() const
{
    // Filled by Uebernehmen, and emptied again by Auswahl_Abbrechen and each time a picker is
    // shown.
    return m_uebernommen;
}

void TFListenfenster::Uebernehmen()
{
    if (!Daten()->active() || Daten()->isEmpty()) {
        if (!m_leerMeldung.isEmpty())
            mv::vcl::messageDlg(m_leerMeldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!Recht_Pruefen(Action_Uebernehmen))
        return;
    if (!Auswahl()) {
        // a window of the main menu: the row opens, the list stays
        const QString schluessel = Aktueller_Schluessel();
        if (schluessel.isEmpty())
            return;
        _Auswahl_Geben(this, TAuswahl(schluessel));
        if (m_satzfenster.isEmpty())
            Satz_Aendern(schluessel);
        else
            _Satzfenster_Oeffnen(m_satzfenster, schluessel);
        return;
    }
    // The window may refuse here, before anything is handed over; the picker then stays open.
    if (!Auswahl_Zulassen())
        return;
    // without a highlighted row the first one is taken
    if (Aktueller_Schluessel().isEmpty() && !m_schluessel.isEmpty())
        grd_Liste->Locate(m_schluessel, grd_Liste->GetAsStringByIndex(0, m_schluessel));
    m_uebernommen.clear();
    // Read after the jump above, which may just have made the first row the highlighted one.
    const TZeile aktuell = Aktuelle_Zeile();
    const QList<TZeile> markiert = m_mehrere ? Markierte_Zeilen() : QList<TZeile>();
    for (const TZeile& z : markiert.isEmpty() ? QList<TZeile>{aktuell} : markiert)
        m_uebernommen << z;
    // Key and name come from the highlighted row even when several others are marked. The full
    // selection is in m_uebernommen, which is why that is filled before Auswahl_Uebergeben is
    // called.
    _Auswahl_Geben(this, TAuswahl(Aktueller_Schluessel(),
                                  m_namensfeld.isEmpty() ? QString() : aktuell.value(m_namensfeld).toString()));
    Auswahl_Uebergeben();
    // Setting the result ends a modal window; one that is not shown modally has to close itself.
    setModalResult(mv::vcl::mrOk);
    if (!isModal())
        close();
}

void TFListenfenster::Auswahl_Abbrechen()
{
    m_uebernommen.clear();
    _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}

void TFListenfenster::Filter_Zuruecksetzen()
{
    Filter_Geleert();
    // These fields need no blocked signals: they reload on Enter only, and clearing them does not
    // send that.
    for (const Textfilter& f : m_filter)
        f.feld->clear();
    // one reload at the end, not one per control
    for (const Steuerfeld& f : m_steuerfelder) {
        // Otherwise each control with Sofort would start its own reload. Other listeners of the
        // control do not hear of the reset either.
        const QSignalBlocker still(f.feld);
        if (auto* e = qobject_cast<QLineEdit*>(f.feld))
            e->setText(f.anfang.toString());
        else if (auto* c = qobject_cast<QCheckBox*>(f.feld))
            c->setChecked(f.anfang.toBool());
        else if (auto* d = qobject_cast<QDateEdit*>(f.feld))
            d->setDate(f.anfang.toDate());
        else if (auto* k = qobject_cast<QComboBox*>(f.feld))
            k->setCurrentIndex(f.anfang.toInt());
    }
    Aktualisieren();
}

// --- keys --------------------------------------------------------------------------------------

QString TFListenfenster::Aktueller_Schluessel() const
{
    // Without a key field, a row or a key column the answer is empty, and callers take that as no
    // row. Blanks are cut off so that padded values compare equal.
    if (m_schluessel.isEmpty() || grd_Liste->Count() == 0 || !grd_Liste->Columns().ColumnByName(m_schluessel))
        return QString();
    return grd_Liste->GetAsString(m_schluessel).trimmed();
}

QStringList TFListenfenster::Gewaehlte_Schluessel() const
{
    QStringList l;
    // A key shown in several rows, as a join can produce, is taken once: marked rows 12, 15, 12
    // give 12, 15. With nothing marked the highlighted row stands in, so the result is empty only
    // if that has no key either.
    if (m_schluessel.isEmpty() || !grd_Liste->Columns().ColumnByName(m_schluessel))
        return l;
    for (int i = 0; i < grd_Liste->Count(); ++i) {
        mv::comp::TwowDBGridNode n;
        const int satz = grd_Liste->DataLink().RecNoOfIndex(i);
        if (satz >= 0 && grd_Liste->DataLink().GetNodeByRecNo(satz, n) && n.Selected) {
            const QString k = grd_Liste->GetAsStringByIndex(i, m_schluessel).trimmed();
            if (!l.contains(k))
                l << k;
        }
    }
    if (l.isEmpty() && !Aktueller_Schluessel().isEmpty())
        l << Aktueller_Schluessel();
    return l;
}

// --- rights ------------------------------------------------------------------------------------

void TFListenfenster::Aktion_Anbieten(QAction* Aktion, bool Anbieten)
{
    // The two sets record the window's decision apart from the user's rights. m_angeboten keeps
    // FormCreate from hiding the action, and m_nichtAngeboten tells Aktionsrecht that a hidden
    // button is no missing right.
    if (Anbieten) {
        m_nichtAngeboten.remove(Aktion);
        m_angeboten.insert(Aktion);
    } else {
        m_nichtAngeboten.insert(Aktion);
        m_angeboten.remove(Aktion);
    }
    // An offer does not bring back the button of an action that is itself invisible.
    if (QPushButton* b = m_knoepfe.value(Aktion))
        b->setHidden(!Anbieten || !Aktion->isVisible());
}

void TFListenfenster::Aktion_Freigeben(QAction* Aktion, bool An)
{
    QPushButton* b = m_knoepfe.value(Aktion);
    if (!b)
        return;
    // Only a button turned off here is turned on again. One that was already disabled is not
    // noted, so a later call with true leaves it disabled and a missing right stays in force.
    if (!An && b->isEnabled()) {
        m_abgeschaltet.insert(Aktion);
        b->setEnabled(false);
    } else if (An && m_abgeschaltet.remove(Aktion)) {
        b->setEnabled(true);
    }
}

int TFListenfenster::Aktionsrecht(const QAction* Aktion) const
{
    // The stricter of action and button counts. An enabled action whose button was disabled
    // elsewhere gives max(0, 1) = 1; if Aktion_Freigeben disabled the button, it counts as enabled
    // and the result is 0.
    int recht = rechtVon(Aktion->isVisible(), Aktion->isEnabled());
    // a button the window hid or turned off itself says nothing of the right
    if (QPushButton* b = m_knoepfe.value(Aktion))
        recht = std::max(recht, rechtVon(!b->isHidden() || m_nichtAngeboten.contains(Aktion),
                                         b->isEnabled() || m_abgeschaltet.contains(Aktion)));
    return recht;
}

bool TFListenfenster::Recht_Pruefen(QAction* Aktion)
{
    // The state of the controls is asked first and any value but 0 refuses, hidden or disabled
    // alike. After that the right to the whole form is checked, which is left out when there is no
    // _dataGlobal.
    if (Aktionsrecht(Aktion) != 0) {
        mv::vcl::messageDlg(QString::fromUtf8(kKeinRecht), mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    return !_dataGlobal || _Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this));
}

// --- actions -----------------------------------------------------------------------------------

void TFListenfenster::Neu()
{
    if (!Recht_Pruefen(Action_Neu))
        return;
    // An editable list gets its new row in the grid. Otherwise the window's own Satz_Neu or the
    // named record window takes over, where the empty key stands for a new record.
    if (m_bearbeitbar) {
        Zeile_Neu();
    } else if (m_satzfenster.isEmpty()) {
        Satz_Neu();
    } else {
        _Satzfenster_Oeffnen(m_satzfenster, QString());
    }
}

void TFListenfenster::Aendern()
{
    if (!Recht_Pruefen(Action_Aendern))
        return;
    // Comes after the check of the right, so a user without it gets the message even on an empty
    // list; without a row the call then ends silently.
    const QString schluessel = Aktueller_Schluessel();
    if (schluessel.isEmpty())
        return;
    if (m_satzfenster.isEmpty())
        Satz_Aendern(schluessel);
    else
        _Satzfenster_Oeffnen(m_satzfenster, schluessel);
}

void TFListenfenster::Loeschen()
{
    if (!Recht_Pruefen(Action_Loeschen))
        return;
    const QString schluessel = Aktueller_Schluessel();
    if (!schluessel.isEmpty())
        Satz_Loeschen(schluessel);
}

void TFListenfenster::Satz_Loeschen(const QString& schluessel)
{
    if (m_tabelle.isEmpty() || !_dataGlobal)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie diesen Datensatz wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    if (m_bearbeitbar) {
        // the row leaves the list; it is written with the others (or at once)
        mv::vcl::guarded([this] {
            // An edit in progress is dropped rather than posted, since the row is going anyway.
            // The delete then passes through beforeDelete, which notes it, and afterDelete, which
            // writes it if rows are saved at once.
            if (Daten()->isEditing())
                Daten()->cancel();
            Daten()->deleteRecord();
        });
        return;
    }
    // table and key are the window's own names; the key value is bound
    const bool ok = _Ergebnis_Zeigen(_Satz_Loeschen(ta_Schreiben, m_tabelle, m_schluessel, schluessel),
                                     className() + QStringLiteral(".Loeschen"));
    if (!ok)
        return;
    // Tells the other windows. This one ignores its own notice and so has to reload itself in the
    // next step.
    TAenderungsdienst::Instanz().Melden(m_satzart, schluessel, TAenderung::Geloescht, this);
    Aktualisieren();
}

void TFListenfenster::Drucken()
{
    if (!Recht_Pruefen(Action_Drucken) || m_berichte.isEmpty())
        return;
    if (!_Listendienst_Da(Listendienste().Drucken))
        return;
    // Passes the marked rows or else the highlighted one; the list of keys can be empty.
    Listendienste().Drucken(this, m_berichte, Gewaehlte_Schluessel());
}

void TFListenfenster::Exportieren()
{
    if (!Recht_Pruefen(Action_Exportieren) || !_Listendienst_Da(Listendienste().Exportieren))
        return;
    // Hands over the dataset, not the grid, so fields without a column are within its reach;
    // Grid_Exportieren passes the grid itself.
    Listendienste().Exportieren(Daten(), caption());
}

void TFListenfenster::Grid_Exportieren()
{
    if (!Recht_Pruefen(Action_GridExport) || !_Listendienst_Da(Listendienste().GridExportieren))
        return;
    Listendienste().GridExportieren(grd_Liste, Aktuelles_Benutzerverzeichnis);
}
