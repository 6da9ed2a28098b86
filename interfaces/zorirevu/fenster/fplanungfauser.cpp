/*
 * Builds and runs the window that exchanges data with ZorIrevu: order positions, customers and
 * shop-floor times go out, planned dates come back. The database work is left to the
 * T_dataPlanungFauser module from dienst(); the form keeps the rows it got in lists such as
 * m_positionen and m_zeiten and copies them into tables. Row i of a table stands for element i of
 * its list, so sorting a table or changing a list without refilling the table would make edits and
 * deletions hit the wrong record. While a table is filled, a loading flag keeps its change handler
 * from saving the values just read. A synchronisation run needs a connection and, if positions are
 * to be sent, a position list loaded beforehand; afterwards the counts are shown and the lists
 * read again.
 */
#include "interfaces/zorirevu/fenster/fplanungfauser.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <functional>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "core/data/dataglobal.h"
#include "core/forms/satzoeffnen.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::MsgType;

namespace {

// Returns the widget it was given, so creating, naming and assigning fit into one expression. The
// object name is more than decoration: btnFBtoZorirevuClick finds the protocol tab through it.
template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Creates an empty table with one column per heading. Editing is off at first; a list with an
// editable column has to switch the edit triggers on afterwards, because this call would override
// an earlier setting.
QTableWidget* raster(QWidget* owner, const char* name, const QStringList& spalten)
{
    auto* t = benannt(new QTableWidget(0, int(spalten.size()), owner), name);
    t->setHorizontalHeaderLabels(spalten);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The table takes ownership of the new item and deletes the one that was in the cell. A new item
// is editable by default, so the caller must remove that flag where typing is not wanted.
void zelle(QTableWidget* t, int zeile, int spalte, const QString& text)
{
    t->setItem(zeile, spalte, new QTableWidgetItem(text));
}

// An invalid date gives an empty cell; 5 March 2024 gives "05.03.2024".
QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// the picture on the title of the column edited in the list
void titelBild(QTableWidget* t, int spalte)
{
    // The table has a header item only for columns whose title was set, so an unknown column is
    // skipped here.
    if (QTableWidgetItem* titel = t->horizontalHeaderItem(spalte))
        titel->setIcon(t->style()->standardIcon(QStyle::SP_DialogApplyButton));
}

// a flag column edited in the list: each edit is saved at once through
// `speichern`, which answers the flag that stands afterwards (the old one
// when the edit was refused); the cell shows it
void kennzeichenSpalte(QTableWidget* t, int spalte, const bool& laden,
                       std::function<QString(int Zeile, const QString& Kennzeichen)> speichern)
{
    // Edit triggers hold for the whole table, not for one column. The fill methods therefore take
    // Qt::ItemIsEditable away from the cells of the other columns.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // `laden` is captured by reference so that the handler sees its value at the time of the edit;
    // the caller must pass a variable that outlives the connection, here a member of the form.
    // `speichern` is copied into the handler. It must not refill the table, because the item `i`
    // is still written to after it returns.
    QObject::connect(t, &QTableWidget::itemChanged, t, [t, spalte, &laden, speichern](QTableWidgetItem* i) {
        // itemChanged is also emitted when the program fills the cells, not just after typing.
        // Without the test of `laden`, loading a list would save its own values again, row by row.
        if (laden || i->column() != spalte)
            return;
        mv::vcl::guarded([&] {
            const QString steht = speichern(i->row(), i->text());
            // Writing the answer back would emit itemChanged again and start another save; the
            // blocker silences the table for this one setText.
            const QSignalBlocker still(t);
            i->setText(steht);
        });
    });
}

const QString kRoutine = QStringLiteral("TFPlanungFauser.");

const QString kInfoRueckgabe = QStringLiteral(
    "- AG-Termine: der geplante Start und das geplante Ende jedes Arbeitsgangs (Kostres: Starttermin, Termin); "
    "nennt ZorIrevu den Arbeitsplatz mit einer Kostenstellennummer vor dem ersten Leerzeichen, wird der "
    "Arbeitsgang dieser Kostenstelle zugeordnet.\n"
    "- Auftr.-Pos-Termine: das geplante Ende jedes aktiven Projekts als Plantermin der Auftragsposition.\n\n"
    "Übernommene AG-Termine werden in ZorIrevu als erledigt markiert; ein Projekttermin, der nicht gespeichert "
    "werden konnte, wird beim nächsten Lauf erneut gelesen.");

} // namespace

// Creates the widgets tab by tab, then the grid with the four steps of a run and the buttons below
// it. The widgets are given parents, so Qt deletes them with the form. The service is already
// needed here, for the cost centres and the conversion table at the end.
TFPlanungFauser::TFPlanungFauser(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFPlanungFauser"));
    setCaption(QStringLiteral("Synchronisierung mit ZorIrevu"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1000, 600);
    auto* haupt = new QVBoxLayout(this);
    pcHaupt = benannt(new QTabWidget(this), "pcHaupt");
    haupt->addWidget(pcHaupt, 1);
    auto* tsSynchro = benannt(new QWidget(pcHaupt), "tsSynchro");
    auto* ls = new QVBoxLayout(tsSynchro);
    pcSynchro = benannt(new QTabWidget(tsSynchro), "pcSynchro");
    ls->addWidget(pcSynchro, 1);
    pcHaupt->addTab(tsSynchro, QStringLiteral("Synchronisierung"));

    // order positions
    auto* tsAufpos = benannt(new QWidget(pcSynchro), "tsAufpos");
    auto* la = new QVBoxLayout(tsAufpos);
    la->addWidget(new QLabel(QStringLiteral("Übergabe der Auftragspositionen aus Moltrevo an ZorIrevu."), tsAufpos));
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Auftrag"), tsAufpos));
    cbFilterOperator = benannt(new QComboBox(tsAufpos), "cbFilterOperator");
    cbFilterOperator->addItems({QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")});
    filter->addWidget(cbFilterOperator);
    edFilterAuftragNr = benannt(new QLineEdit(tsAufpos), "edFilterAuftragNr");
    filter->addWidget(edFilterAuftragNr);
    filter->addWidget(new QLabel(QStringLiteral("Pos."), tsAufpos));
    edFilterAufpos = benannt(new QLineEdit(tsAufpos), "edFilterAufpos");
    filter->addWidget(edFilterAufpos);
    rbAufposEgal = benannt(new QRadioButton(QStringLiteral("egal"), tsAufpos), "rbAufposEgal");
    rbAufposAktual = benannt(new QRadioButton(QStringLiteral("aktualis."), tsAufpos), "rbAufposAktual");
    rbAufposLoeschen = benannt(new QRadioButton(QStringLiteral("löschen"), tsAufpos), "rbAufposLoeschen");
    rbAufposEgal->setChecked(true);
    for (QRadioButton* rb : {rbAufposEgal, rbAufposAktual, rbAufposLoeschen}) {
        filter->addWidget(rb);
        // clicked comes from the user's choice and just once, while toggled would also report the
        // button that goes off, and the list would be read twice.
        connect(rb, &QRadioButton::clicked, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    }
    btnAktualisieren = mv::vcl::button(tsAufpos, QStringLiteral("btnAktualisieren"),
                                       QStringLiteral("Auftragspositionen für Übergabe ermitteln"));
    filter->addWidget(btnAktualisieren);
    la->addLayout(filter);
    dbgridExport = raster(tsAufpos, "dbgridExport",
                          {QStringLiteral("AuftragNr"), QStringLiteral("AufPos"), QStringLiteral("ArtikelNr"),
                           QStringLiteral("BMenge"), QStringLiteral("Termin"), QStringLiteral("Int. Termin"),
                           QStringLiteral("PLANFAUSERKZ")});
    // the flag is edited in the list and saved at once
    dbgridExport->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // This list does not use kennzeichenSpalte: kennzeichenSetzen checks the text against a fixed
    // set of values first and writes the cell itself. The row is compared with m_positionen
    // because it is used there as an index.
    connect(dbgridExport, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_aufposLaden || i->column() != 6 || i->row() >= m_positionen.size())
            return;
        mv::vcl::guarded([this, i] { kennzeichenSetzen(i->row(), i->text()); });
    });
    titelBild(dbgridExport, 6);
    // the order number's title opens the selected position's order
    connect(dbgridExport->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        // currentRow() is -1 as long as no row is current. The title belongs to the whole column,
        // so the current row decides which order is opened.
        const int zeile = dbgridExport->currentRow();
        if (spalte != 0 || zeile < 0 || zeile >= m_positionen.size())
            return;
        mv::vcl::guarded([this, zeile] {
            _Satzfenster_Oeffnen(QStringLiteral("TFAuftrag"), QString::number(m_positionen[zeile].AuftragNr), this);
        });
    });
    la->addWidget(dbgridExport, 1);
    lblAnzahlAufpos = benannt(new QLabel(tsAufpos), "lblAnzahlAufpos");
    la->addWidget(lblAnzahlAufpos);
    pcSynchro->addTab(tsAufpos, QStringLiteral("Auftr.-positionen"));
    connect(btnAktualisieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnAktualisierenClick(); }); });
    // Enter in a filter field goes through the button's click(), so it takes the same path as the
    // mouse and does nothing while the button is disabled.
    for (QLineEdit* e : {edFilterAuftragNr, edFilterAufpos})
        connect(e, &QLineEdit::returnPressed, btnAktualisieren, &QPushButton::click);

    // shop-floor times
    auto* tsBDE = benannt(new QWidget(pcSynchro), "tsBDEZeiten");
    auto* lb = new QVBoxLayout(tsBDE);
    lb->addWidget(new QLabel(QStringLiteral("Übergabe der BDE-Zeiten aus Moltrevo an ZorIrevu."), tsBDE));
    auto* bdeFilter = new QHBoxLayout;
    cbBdeFilter = benannt(new QComboBox(tsBDE), "cbBdeFilter");
    // The second argument is the flag handed to the service, the first is just the text shown. The
    // order of the entries counts: btnFBtoZorirevuClick selects indexes 0 and 2, and
    // btnBdeAktualisClick recognises the last entry by its position, since the last two carry the
    // same data. A new entry must not shift these places.
    cbBdeFilter->addItem(QStringLiteral("noch zu aktualisieren"), QStringLiteral("aktualis."));
    cbBdeFilter->addItem(QStringLiteral("bereits aktualisierte"), QStringLiteral("OK"));
    cbBdeFilter->addItem(QStringLiteral("Aktualisierungsfehler"), QStringLiteral("F "));
    cbBdeFilter->addItem(QStringLiteral("egal"), QString());
    cbBdeFilter->addItem(QStringLiteral("problematisch (Aktualisierung wird fehlschlagen)"), QString());
    bdeFilter->addWidget(cbBdeFilter);
    btnBdeAktualis = mv::vcl::button(tsBDE, QStringLiteral("btnBdeAktualis"),
                                     QStringLiteral("Summierte BDE-Zeiten für Übergabe ermitteln"));
    bdeFilter->addWidget(btnBdeAktualis);
    BtZeiterfassung = mv::vcl::button(tsBDE, QStringLiteral("BtZeiterfassung"), QStringLiteral("Zeiterf."));
    bdeFilter->addWidget(BtZeiterfassung);
    BtPosLoesch = mv::vcl::button(tsBDE, QStringLiteral("BtPosLoesch"), QStringLiteral("Löschen"));
    bdeFilter->addWidget(BtPosLoesch);
    btnAlleOK = mv::vcl::button(tsBDE, QStringLiteral("alleangezeigtenZeitstzeaufOKsetzen1"),
                                QStringLiteral("alle angezeigten Zeitsätze auf \"OK\" setzen"));
    bdeFilter->addWidget(btnAlleOK);
    lb->addLayout(bdeFilter);
    dbgrdBDEZeiten = raster(tsBDE, "dbgrdBDEZeiten",
                            {QStringLiteral("OrName"), QStringLiteral("Name"), QStringLiteral("WPlace"),
                             QStringLiteral("Ate"), QStringLiteral("PLANFAUSERKZ"), QStringLiteral("ZeitNr"),
                             QStringLiteral("Status")});
    titelBild(dbgrdBDEZeiten, 4);
    // The answer is the flag kept in m_zeiten: the new one after a successful save, the old one
    // after a refusal, so the cell never goes on showing a refused value. An accepted entry " OK "
    // is kept and shown as "OK".
    kennzeichenSpalte(dbgrdBDEZeiten, 4, m_zeitenLaden, [this](int zeile, const QString& kz) {
        TFauserZeitZeile& z = m_zeiten[zeile];
        if (const auto r = dienst()->_BDEZeit_Kennzeichen_Setzen(z.Nummer, kz))
            z.PlanFauserKz = kz.trimmed();
        else
            mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return z.PlanFauserKz;
    });
    lb->addWidget(dbgrdBDEZeiten, 1);
    lblAnzahlBDE = benannt(new QLabel(tsBDE), "lblAnzahlBDE");
    lb->addWidget(lblAnzahlBDE);
    pcSynchro->addTab(tsBDE, QStringLiteral("BDE-Zeiten"));
    connect(btnBdeAktualis, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnBdeAktualisClick(); }); });
    // activated is emitted for a choice by the user, even if the same entry is picked again, but
    // not for setCurrentIndex. Code that changes the filter must therefore call
    // btnBdeAktualisClick itself.
    connect(cbBdeFilter, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { btnBdeAktualisClick(); }); });
    connect(BtPosLoesch, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtPosLoeschClick(); }); });
    connect(btnAlleOK, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { alleangezeigtenZeitstzeaufOKsetzen1Click(); }); });
    connect(BtZeiterfassung, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { BtZeiterfassungClick(); }); });

    // customers
    auto* tsKunden = benannt(new QWidget(pcSynchro), "tsKunden");
    auto* lc = new QVBoxLayout(tsKunden);
    lc->addWidget(new QLabel(QStringLiteral("Übergabe neuer Kunden an ZorIrevu."), tsKunden));
    auto* kundFilter = new QHBoxLayout;
    cbKundFilter = benannt(new QComboBox(tsKunden), "cbKundFilter");
    cbKundFilter->addItem(QStringLiteral("nur nicht übergebene"), QStringLiteral("aktualis."));
    cbKundFilter->addItem(QStringLiteral("nur bereits übergebene"), QStringLiteral("OK"));
    cbKundFilter->addItem(QStringLiteral("egal"), QString());
    kundFilter->addWidget(cbKundFilter);
    btnKundenAktualis = mv::vcl::button(tsKunden, QStringLiteral("btnKundenAktualis"),
                                        QStringLiteral("Kunden für Übergabe ermitteln"));
    kundFilter->addWidget(btnKundenAktualis);
    lc->addLayout(kundFilter);
    dbgrdKunden = raster(tsKunden, "dbgrdKunden",
                         {QStringLiteral("KundenNr"), QStringLiteral("Name"), QStringLiteral("PLANFAUSERKZ")});
    titelBild(dbgrdKunden, 2);
    // Entry 0 of the row is the customer number under which the flag is saved, entry 2 the flag
    // itself, in the same order as the columns of the table.
    kennzeichenSpalte(dbgrdKunden, 2, m_kundenLaden, [this](int zeile, const QString& kz) {
        QStringList& k = m_kunden[zeile];
        if (const auto r = dienst()->_Kunden_Kennzeichen_Setzen(k.value(0), kz))
            k[2] = kz.trimmed();
        else
            mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return k.value(2);
    });
    lc->addWidget(dbgrdKunden, 1);
    lblAnzahlKunden = benannt(new QLabel(tsKunden), "lblAnzahlKunden");
    lc->addWidget(lblAnzahlKunden);
    pcSynchro->addTab(tsKunden, QStringLiteral("Kunden"));
    connect(btnKundenAktualis, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKundenAktualisClick(); }); });
    connect(cbKundFilter, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { btnKundenAktualisClick(); }); });

    // cost centre conversion
    auto* tsKstUms = benannt(new QWidget(pcSynchro), "tsKstUmsetz");
    auto* lk = new QVBoxLayout(tsKstUms);
    lk->addWidget(new QLabel(QStringLiteral("Umsetzungstabelle für ZorIrevu-Angebotsmaschinen."), tsKstUms));
    auto* neu = new QHBoxLayout;
    neu->addWidget(new QLabel(QStringLiteral("MV-Kostenstelle"), tsKstUms));
    cbKstUmsKst = benannt(new QComboBox(tsKstUms), "cbKstUmsKst");
    neu->addWidget(cbKstUmsKst);
    neu->addWidget(new QLabel(QStringLiteral("ZorIrevu-Kostenstelle"), tsKstUms));
    edKstUmsZorIrevu = benannt(new QLineEdit(tsKstUms), "edKstUmsZorIrevu");
    edKstUmsZorIrevu->setMaxLength(24);
    edKstUmsZorIrevu->setToolTip(QStringLiteral("in exakter ZorIrevu-Schreibweise!"));
    neu->addWidget(edKstUmsZorIrevu);
    btnKstUmsNeu = mv::vcl::button(tsKstUms, QStringLiteral("btnKstUmsNeu"), QStringLiteral("Neu"));
    btnKstUmsDelete = mv::vcl::button(tsKstUms, QStringLiteral("btnKstUmsDelete"), QStringLiteral("Löschen"));
    btnKstUmsAktual = mv::vcl::button(tsKstUms, QStringLiteral("btnKstUmsAktual"), QStringLiteral("Aktualisieren"));
    for (QPushButton* b : {btnKstUmsNeu, btnKstUmsDelete, btnKstUmsAktual})
        neu->addWidget(b);
    lk->addLayout(neu);
    dbgrdKstUms = raster(tsKstUms, "dbgrdKstUms",
                         {QStringLiteral("MV-Kostenstelle"), QStringLiteral("berKstBez"),
                          QStringLiteral("ZorIrevu-Kostenstelle")});
    // the ZorIrevu name is edited in the grid and saved at once
    dbgrdKstUms->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    titelBild(dbgrdKstUms, 2);
    lk->addWidget(dbgrdKstUms, 1);
    pcSynchro->addTab(tsKstUms, QStringLiteral("Kostenstellen-Umsetzung"));
    connect(btnKstUmsNeu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKstUmsNeuClick(); }); });
    connect(btnKstUmsDelete, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKstUmsDeleteClick(); }); });
    connect(btnKstUmsAktual, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnKstUmsAktualClick(); }); });
    // Unlike the flag columns, this one reads the whole table again after the edit.
    connect(dbgrdKstUms, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_umsetzungLaden || i->column() != 2 || i->row() >= m_umsetzung.size())
            return;
        mv::vcl::guarded([this, i] {
            // `u` points into m_umsetzung and `i` into the table. The reload at the end can
            // replace both, so neither may be used after it.
            const TFauserKstUmsetzung& u = m_umsetzung[i->row()];
            const auto r = dienst()->_KstUmsetzung_Speichern(u.Nummer, u.MVKstNr, i->text());
            if (!r)
                mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
            // Runs after a refusal too, so that the typed name gives way to the one the service
            // returns.
            btnKstUmsAktualClick();
        });
    });

    // protocol
    auto* tsFehler = benannt(new QWidget(pcSynchro), "tsFehler");
    auto* lf = new QVBoxLayout(tsFehler);
    lf->addWidget(new QLabel(QStringLiteral("Protokoll für Fehler und/oder Sql-Befehlsübergaben an ZorIrevu"), tsFehler));
    cbDebugModus = benannt(new QCheckBox(QStringLiteral("alle SQL-Übergaben an ZorIrevu hier protokollieren"), tsFehler),
                           "cbDebugModus");
    lf->addWidget(cbDebugModus);
    // The switch takes effect as soon as it is clicked; btnFBtoZorirevuClick sets it once more
    // before a run.
    connect(cbDebugModus, &QCheckBox::toggled, this, [this](bool an) { dienst()->Debug = an; });
    memFehler = benannt(new QPlainTextEdit(tsFehler), "memFehler");
    memFehler->setReadOnly(true);
    lf->addWidget(memFehler, 1);
    pcSynchro->addTab(tsFehler, QStringLiteral("Fehler/Protokoll"));

    // what comes back
    auto* tsInfo = benannt(new QWidget(pcSynchro), "tsInfoRueckgabe");
    auto* li = new QVBoxLayout(tsInfo);
    li->addWidget(new QLabel(QStringLiteral("Folgende Daten können an Moltrevo zurückgegeben werden:"), tsInfo));
    memInfo = benannt(new QPlainTextEdit(kInfoRueckgabe, tsInfo), "memInfo");
    memInfo->setReadOnly(true);
    li->addWidget(memInfo, 1);
    pcSynchro->addTab(tsInfo, QStringLiteral("Info: ZorIrevu-Rückgabe"));

    // the run
    // per step: check box, progress bar, record in work, counts and errors
    auto* lauf = new QGridLayout;
    int laufZeile = 0;
    // Adds one step of the run as a grid row. The widget pointers are passed by reference because
    // the lambda creates the widgets and stores them in the form's members. laufZeile is shared by
    // the calls, so their order is the order on screen, rows 0 to 3.
    auto zeile = [&](QCheckBox*& cb, const char* cbName, const QString& text, QProgressBar*& pb, const char* pbName,
                     QLabel*& satz, const char* satzName, QLabel*& l, const char* lName) {
        cb = benannt(new QCheckBox(text, this), cbName);
        // A step takes part in the run unless the user unticks it.
        cb->setChecked(true);
        pb = benannt(new QProgressBar(this), pbName);
        // fortschrittZeigen passes percentages, so the range has to stay 0 to 100.
        pb->setRange(0, 100);
        pb->setValue(0);
        satz = benannt(new QLabel(this), satzName);
        satz->setMinimumWidth(120);
        l = benannt(new QLabel(this), lName);
        l->setToolTip(QStringLiteral("Fehler: Details sichtbar unter Register \"Fehler/Protokoll\""));
        lauf->addWidget(cb, laufZeile, 0);
        lauf->addWidget(pb, laufZeile, 1);
        lauf->addWidget(satz, laufZeile, 2);
        lauf->addWidget(l, laufZeile, 3);
        ++laufZeile;
    };
    zeile(cbAufpos, "cbAufpos", QStringLiteral("Auftr.-positionen ->"), pbAufpos, "pbAufpos", lblSatzAufpos,
          "lblSatzAufpos", lblErgAufpos, "lblErgAufpos");
    zeile(cbKunden, "cbKunden", QStringLiteral("Kunden ->"), pbKunden, "pbKunden", lblSatzKunden, "lblSatzKunden",
          lblErgKunden, "lblErgKunden");
    zeile(cbBDE, "cbBDE", QStringLiteral("BDE-Zeiten ->"), pbBDE, "pbBDE", lblSatzBDE, "lblSatzBDE", lblErgBDE,
          "lblErgBDE");
    zeile(cbPlanzeiten, "cbPlanzeiten", QStringLiteral("<- ZorIrevu: AG-Termine"), pbPlanzeiten, "pbPlanzeiten",
          lblSatzPlanzeiten, "lblSatzPlanzeiten", lblErgPlanzeiten, "lblErgPlanzeiten");
    lauf->setColumnStretch(3, 1);
    haupt->addLayout(lauf);
    auto* knoepfe = new QHBoxLayout;
    btnFBtoZorirevu = mv::vcl::button(this, QStringLiteral("btnFBtoZorirevu"),
                                      QStringLiteral("Synchronisierung mit ZorIrevu starten ..."));
    btnEnde = mv::vcl::button(this, QStringLiteral("btnEnde"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btnFBtoZorirevu);
    knoepfe->addStretch();
    knoepfe->addWidget(btnEnde);
    haupt->addLayout(knoepfe);
    connect(btnFBtoZorirevu, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btnFBtoZorirevuClick(); }); });
    connect(btnEnde, &QPushButton::clicked, this, [this] { close(); });
    pcHaupt->setCurrentIndex(0);
    pcSynchro->setCurrentIndex(0);
    // The number is stored as item data beside the text: cost centre 12 named "Drehen" shows as
    // "12 Drehen" and carries 12, which btnKstUmsNeuClick reads. If the query fails, the box stays
    // empty and the form opens all the same.
    if (const auto k = dienst()->_Planungskostenstellen())
        for (const auto& [nr, bez] : k.wert())
            cbKstUmsKst->addItem(QString::number(nr) + QStringLiteral(" ") + bez, nr);
    // Just the conversion table is filled on opening. Positions, times and customers wait for
    // their buttons, filters or the end of a run.
    btnKstUmsAktualClick();
    // new orders may bring new customers
    connect(cbAufpos, &QCheckBox::toggled, this, [this](bool an) {
        // Works in one direction: ticking the positions ticks the customers, unticking them leaves
        // the customers alone, and the user may still untick the customers afterwards.
        if (an)
            cbKunden->setChecked(true);
    });
}

TFPlanungFauser::~TFPlanungFauser() = default;

// Asks the form register for the module by its class name, with the application object and not
// this form as second argument. The cast gives null if the register returns nothing or an object
// of another type.
T_dataPlanungFauser* TFPlanungFauser::dienst()
{
    return qobject_cast<T_dataPlanungFauser*>(
        Formularregister().modulErzeugen(QStringLiteral("T_dataPlanungFauser"), QCoreApplication::instance()));
}

// The base class handles the closing first; then the connection is dropped, whatever it has put
// into `action`.
void TFPlanungFauser::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    if (T_dataPlanungFauser* d = dienst())
        d->Trennen();
}

// Text "5" with 2 errors becomes "5   Fehler: 2" in red. With 0 errors the text stands alone and
// the style sheet is emptied, which also removes the red of an earlier run; an empty text with 0
// thus resets the label.
void TFPlanungFauser::zaehlerZeigen(QLabel* l, const QString& text, int fehler)
{
    l->setText(fehler > 0 ? text + QStringLiteral("   Fehler: ") + QString::number(fehler) : text);
    l->setStyleSheet(fehler > 0 ? QStringLiteral("color: red") : QString());
}

// Reads the filter, asks the service for the positions and rebuilds the table. If the query fails,
// the message is shown and the former list and table stay together unchanged. The result is more
// than a display: btnFBtoZorirevuClick hands m_positionen to the run, so the filter also decides
// what is passed on.
void TFPlanungFauser::btnAktualisierenClick()
{
    mv::vcl::WaitCursor warten;
    pbAufpos->setValue(0);
    TFauserAufposFilter f;
    f.Operator = cbFilterOperator->currentText();
    f.AuftragNr = edFilterAuftragNr->text();
    f.AufPos = edFilterAufpos->text();
    // rbAufposEgal is not asked: if neither of the other two is chosen, the flag stays empty.
    f.Kennzeichen = rbAufposAktual->isChecked() ? QStringLiteral("aktualis.")
                    : rbAufposLoeschen->isChecked() ? QStringLiteral("löschen")
                                                    : QString();
    const auto r = dienst()->_Hole_Aufpos(f);
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_positionen = r.wert();
    // Set only after a successful query, and for an empty result as well. btnFBtoZorirevuClick
    // refuses to send positions until this has happened once.
    m_aufposGeladen = true;
    // Setting items and changing their flags both emit itemChanged; until this is false again, the
    // handler ignores them.
    m_aufposLaden = true;
    dbgridExport->setRowCount(int(m_positionen.size()));
    for (int i = 0; i < m_positionen.size(); ++i) {
        const TFauserAufpos& p = m_positionen[i];
        zelle(dbgridExport, i, 0, QString::number(p.AuftragNr));
        zelle(dbgridExport, i, 1, QString::number(p.AufPos));
        zelle(dbgridExport, i, 2, p.ArtikelNr);
        zelle(dbgridExport, i, 3, QString::number(p.BMenge));
        zelle(dbgridExport, i, 4, datum(p.Termin));
        zelle(dbgridExport, i, 5, datum(p.InternerTermin));
        zelle(dbgridExport, i, 6, p.PlanFauserKz);
        // Columns 0 to 5 lose the edit flag that new items start with, which leaves column 6, the
        // flag, as the one that can be typed into.
        for (int c = 0; c < 6; ++c)
            dbgridExport->item(i, c)->setFlags(dbgridExport->item(i, c)->flags() & ~Qt::ItemIsEditable);
    }
    m_aufposLaden = false;
    lblAnzahlAufpos->setText(QStringLiteral("Anzahl: ") + QString::number(m_positionen.size()));
}

// Loads the times chosen in cbBdeFilter. With five entries, index 4 asks for the problematic rows;
// "egal" at index 3 passes the same flag text but `problematisch` as false. A failed query leaves
// the former rows in place.
void TFPlanungFauser::btnBdeAktualisClick()
{
    // the last entry: every flag, only the rows that would fail
    const bool problematisch = cbBdeFilter->currentIndex() == cbBdeFilter->count() - 1;
    const auto r = dienst()->_Hole_BDEZeiten(cbBdeFilter->currentData().toString(), problematisch);
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_zeiten = r.wert();
    m_zeitenLaden = true;
    dbgrdBDEZeiten->setRowCount(int(m_zeiten.size()));
    const QColor knopf = palette().color(QPalette::Button);
    for (int i = 0; i < m_zeiten.size(); ++i) {
        const TFauserZeitZeile& z = m_zeiten[i];
        const int status = int(z.Status);
        // A value other than 0, 1 or 2 leaves the status cell empty.
        const QString statusText = status == 0   ? QStringLiteral("unterbrochen")
                                   : status == 1 ? QStringLiteral("in Arbeit")
                                   : status == 2 ? QStringLiteral("fertig")
                                                 : QString();
        // The order must match the headings given to dbgrdBDEZeiten in the constructor; the flag
        // has to stay at index 4, where the edit handler expects it. A ZeitNr of 0 or below is
        // shown as an empty cell.
        const QStringList werte = {z.OrName, z.Name, z.WPlace, QString::number(z.Ate), z.PlanFauserKz,
                                   z.ZeitNr > 0 ? QString::number(z.ZeitNr) : QString(), statusText};
        // a row that failed or would fail is red, unless it is "OK"
        const bool ohneDaten = z.OrName.trimmed().isEmpty() || z.OrName.trimmed() == QLatin1String("0") ||
                               z.Name.trimmed().isEmpty();
        // A flag such as "F 12" turns the row red, and so does an OrName of " 0 " or a blank Name,
        // even if the flag reports no failure yet. An exact "OK" overrules both.
        const bool rot = z.PlanFauserKz != QLatin1String("OK") &&
                         (z.PlanFauserKz.contains(QLatin1String("F ")) || ohneDaten);
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            if (c != 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Red covers the whole row and goes before the button colour, which otherwise marks
            // columns 2, 3, 5 and 6. The colours are worked out here on loading, not when a flag
            // is edited.
            if (rot)
                item->setBackground(Qt::red);
            else if (c != 0 && c != 1 && c != 4)
                item->setBackground(knopf);
            dbgrdBDEZeiten->setItem(i, c, item);
        }
    }
    m_zeitenLaden = false;
    lblAnzahlBDE->setText(QStringLiteral("Anzahl :") + QString::number(m_zeiten.size()));
}

// Opens the time record of the current row. Nothing happens without a current row or if the row
// has no ZeitNr above 0.
void TFPlanungFauser::BtZeiterfassungClick()
{
    const int zeile = dbgrdBDEZeiten->currentRow();
    if (zeile < 0 || zeile >= m_zeiten.size() || m_zeiten[zeile].ZeitNr <= 0)
        return;
    Schnittstelle<IZeiterfassung>().Zeitsatz_Zeigen(m_zeiten[zeile].ZeitNr);
}

// Carries out one run: connect, clear the old results, hand the ticked steps and the loaded
// positions to the service, then show protocol, events and counts and read three lists again. It
// stops early if there is no connection, if the positions were not loaded, or if the service
// reports a failure.
void TFPlanungFauser::btnFBtoZorirevuClick()
{
    T_dataPlanungFauser* d = dienst();
    // Comes before anything is cleared, so after a failed connection the protocol and counts of
    // the last run can still be read.
    if (!d->Verbinden()) {
        _Fehlermeldung(QStringLiteral("PlanungFauser.create"),
                                    QStringLiteral("Keine Verbindung zur ZorIrevu-Datenbank möglich.\r\nBitte überprüfen "
                                                   "Sie, ob der BDE-Alias \"Fauser\" richtig eingerichtet ist!"),
                                    d->Verbindungsfehler(), nullptr);
        return;
    }
    memFehler->clear();
    for (QLabel* l : {lblErgAufpos, lblErgKunden, lblErgBDE, lblErgPlanzeiten})
        zaehlerZeigen(l, QString(), 0);
    // The run works with m_positionen, which holds nothing from the database before the first
    // load. The return ends the whole run, including the other ticked steps; unticking the
    // positions lets those run without a loaded list.
    if (cbAufpos->isChecked() && !m_aufposGeladen) {
        mv::vcl::messageDlg(QStringLiteral("Die Anzeige der Auftragspositionen wurde noch nicht aktualisert!"),
                            MsgType::Information, mv::vcl::mbOK);
        lblErgAufpos->setText(QStringLiteral("0"));
        return;
    }
    // Keeps the form from being closed with this button while the callback below writes to its
    // labels and bars. It has to be enabled again before the first return after the run.
    btnEnde->setEnabled(false);
    fortschrittLeeren();
    // The callback captures the form, which is why it is taken away again right after the run.
    d->Fortschritt = [this](TFauserSchritt s, int p, const QString& satz) { fortschrittZeigen(s, p, satz); };
    TFauserLauf lauf;
    lauf.Aufpos = cbAufpos->isChecked();
    lauf.Kunden = cbKunden->isChecked();
    lauf.BDEZeiten = cbBDE->isChecked();
    lauf.Planzeiten = cbPlanzeiten->isChecked();
    d->Debug = cbDebugModus->isChecked();
    // The lambda limits the life of `warten` to the call itself, so it is gone before a message
    // box can open below.
    const auto r = [&] {
        mv::vcl::WaitCursor warten;
        return d->_Synchronisieren(lauf, m_positionen);
    }();
    // Done before the result is checked, so it also happens after a failed run; a later call of
    // the service cannot reach this form through it.
    d->Fortschritt = nullptr;
    btnEnde->setEnabled(true);
    // Shown before the failure is handled, because the protocol is needed most when the run did
    // not succeed.
    memFehler->setPlainText(d->Protokoll);
    // The tab is looked up by its object name, so "tsFehler" must match the name given in the
    // constructor. The colour depends on whether the protocol holds any text; an invalid QColor
    // brings back the normal colour.
    pcSynchro->tabBar()->setTabTextColor(pcSynchro->indexOf(pcSynchro->findChild<QWidget*>(QStringLiteral("tsFehler"))), d->Protokoll.isEmpty() ? QColor() : QColor(Qt::red));
    // After a failure no events are raised, the counts stay cleared and the lists are not read
    // again.
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Error, mv::vcl::mbOK);
        return;
    }
    const TFauserLauf& e = r.wert();
    // the run's events, now that its steps are committed
    for (const TEreignisAusloesung& a : e.Ereignisse)
        Schnittstelle<IEreignisse>().Ereignis_Ausloesen(a.Ereignis, a.Werte);
    // The returned value says whether the customers belonged to the run, which may differ from
    // what was ticked before.
    cbKunden->setChecked(e.Kunden);
    zaehlerZeigen(lblErgAufpos,
                  QStringLiteral("aktualisiert: %1   gelöscht: %2").arg(e.ErgAufpos.Anzahl).arg(e.ErgAufpos.Geloescht),
                  e.ErgAufpos.Fehler);
    zaehlerZeigen(lblErgKunden, QString::number(e.ErgKunden.Anzahl), e.ErgKunden.Fehler);
    zaehlerZeigen(lblErgBDE, QString::number(e.ErgBDEZeiten.Anzahl), e.ErgBDEZeiten.Fehler);
    // Two steps share this line, so their errors are added: 1 for the operations and 2 for the
    // projects show as "Fehler: 3".
    zaehlerZeigen(lblErgPlanzeiten,
                  QStringLiteral("AG-Termine: %1   Auftr.-Pos-Termine: %2")
                      .arg(e.ErgPlanzeiten.Anzahl)
                      .arg(e.ErgProjekttermine.Anzahl),
                  e.ErgPlanzeiten.Fehler + e.ErgProjekttermine.Fehler);
    // Index 2 lists the failed times, index 0 those still to be sent. setCurrentIndex does not
    // trigger the activated handler, so the lists are read by the calls below, which must come
    // after the filters are set.
    if (e.ErgBDEZeiten.Fehler > 0)
        cbBdeFilter->setCurrentIndex(2);
    else
        cbBdeFilter->setCurrentIndex(0);
    // afterwards the customers still to send
    cbKundFilter->setCurrentIndex(0);
    // Also sets pbAufpos back to 0 and renews m_positionen, so the next run starts from the flags
    // as they stand after this one.
    btnAktualisierenClick();
    btnBdeAktualisClick();
    btnKundenAktualisClick();
}

// Resets bars and record labels; the result labels are cleared separately by btnFBtoZorirevuClick,
// before its check of the loaded positions.
void TFPlanungFauser::fortschrittLeeren()
{
    for (QProgressBar* pb : {pbAufpos, pbKunden, pbBDE, pbPlanzeiten})
        pb->setValue(0);
    for (QLabel* l : {lblSatzAufpos, lblSatzKunden, lblSatzBDE, lblSatzPlanzeiten})
        l->clear();
}

// Called by the service through Fortschritt during a run. A Prozent of 0 or more is shown
// directly, with 120 cut to 100. A negative one means the total is unknown: the bar goes from 30
// to 40, from 85 to 90 and then stays at 90, so it does not look finished too early.
void TFPlanungFauser::fortschrittZeigen(TFauserSchritt Schritt, int Prozent, const QString& Satz)
{
    // The project dates have no bar of their own; they share the one of the planned times, which
    // is therefore the default for both.
    QProgressBar* pb = pbPlanzeiten;
    QLabel* l = lblSatzPlanzeiten;
    switch (Schritt) {
    case TFauserSchritt::Aufpos: pb = pbAufpos; l = lblSatzAufpos; break;
    case TFauserSchritt::Kunden: pb = pbKunden; l = lblSatzKunden; break;
    case TFauserSchritt::BDEZeiten: pb = pbBDE; l = lblSatzBDE; break;
    case TFauserSchritt::Planzeiten:
    case TFauserSchritt::Projekttermine: break;
    }
    // a count not known: the bar moves on by one step of ten
    pb->setValue(Prozent >= 0 ? std::min(Prozent, 100) : std::min(pb->value() + 10, 90));
    // An empty record text leaves the last one standing, so a call can move just the bar.
    if (!Satz.isEmpty())
        l->setText(Satz);
}

// Fills the customer list from rows of plain strings: number, name, flag. A row with fewer entries
// gives empty cells, because value() returns an empty string past the end. If the query fails,
// list and table stay as they were.
void TFPlanungFauser::btnKundenAktualisClick()
{
    const auto r = dienst()->_Hole_Kunden(cbKundFilter->currentData().toString());
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_kunden = r.wert();
    m_kundenLaden = true;
    dbgrdKunden->setRowCount(int(m_kunden.size()));
    for (int i = 0; i < m_kunden.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(m_kunden[i].value(c));
            if (c != 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            dbgrdKunden->setItem(i, c, item);
        }
    m_kundenLaden = false;
    lblAnzahlKunden->setText(QStringLiteral("Anzahl: ") + QString::number(m_kunden.size()));
}

// Reads the conversion table anew. Adding, deleting and editing an entry all end here, so the
// table shows what the service returns and not what was typed. The loading flag matters doubly:
// the edit handler itself calls this method, and filling the cells would otherwise start it again.
void TFPlanungFauser::btnKstUmsAktualClick()
{
    const auto r = dienst()->_Hole_KstUmsetzung();
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    m_umsetzung = r.wert();
    m_umsetzungLaden = true;
    dbgrdKstUms->setRowCount(int(m_umsetzung.size()));
    for (int i = 0; i < m_umsetzung.size(); ++i) {
        const TFauserKstUmsetzung& u = m_umsetzung[i];
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(u.MVKstNr) : c == 1 ? u.KstBez : u.ZorIrevuKst);
            // Number and name of the cost centre are for reading; column 2, the ZorIrevu name,
            // keeps its edit flag.
            if (c < 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            dbgrdKstUms->setItem(i, c, item);
        }
    }
    m_umsetzungLaden = false;
}

void TFPlanungFauser::btnKstUmsNeuClick()
{
    // Passes 0 where an edit in the table passes the entry's own Nummer. The cost centre comes
    // from the item data, not from the text shown.
    const auto r = dienst()->_KstUmsetzung_Speichern(0, cbKstUmsKst->currentData().toInt(), edKstUmsZorIrevu->text());
    // The typed name is kept after a refusal so that it can be corrected; it is cleared only once
    // it has been saved.
    if (!r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    edKstUmsZorIrevu->clear();
    btnKstUmsAktualClick();
}

// Deletes the current entry after a confirmation. The table is read again even if the service
// refuses, so an entry that could not be deleted is still listed.
void TFPlanungFauser::btnKstUmsDeleteClick()
{
    const int zeile = dbgrdKstUms->currentRow();
    if (zeile < 0 || zeile >= m_umsetzung.size())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Umsetzungseintrag löschen?"), MsgType::Confirmation, mv::vcl::mbYesNo) !=
        mv::vcl::mrYes)
        return;
    const auto r = dienst()->_KstUmsetzung_Loeschen(m_umsetzung[zeile].Nummer);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    btnKstUmsAktualClick();
}

// Deletes the current row from the transfer table after a confirmation. Two numbers are involved:
// ZeitNr must be above 0 for the row to qualify, but the deletion itself goes by Nummer, so they
// must not be swapped.
void TFPlanungFauser::BtPosLoeschClick()
{
    const int zeile = dbgrdBDEZeiten->currentRow();
    if (zeile < 0 || zeile >= m_zeiten.size() || m_zeiten[zeile].ZeitNr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Aktuelle Position aus Übergabetabelle löschen?"), MsgType::Confirmation,
                            mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    const auto r = dienst()->_BDEZeit_Loeschen(m_zeiten[zeile].Nummer);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    btnBdeAktualisClick();
}

// Sets the listed times to "OK" after a confirmation. An empty list returns before the question is
// asked.
void TFPlanungFauser::alleangezeigtenZeitstzeaufOKsetzen1Click()
{
    if (m_zeiten.isEmpty())
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Alle angezeigten (%1)  Zeiteinträge auf \"OK\" setzen?").arg(m_zeiten.size()),
                            MsgType::Warning, mv::vcl::mbYesNo) != mv::vcl::mrYes)
        return;
    // The numbers are taken from the loaded rows and not from the filter, so records added since
    // the last load are not touched.
    QList<int> nummern;
    for (const TFauserZeitZeile& z : m_zeiten)
        nummern << z.Nummer;
    const auto r = dienst()->_BDEZeiten_OK_Setzen(nummern);
    if (!r)
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    // Also after a refusal, so that the list shows the flags as they now stand. With a filter
    // other than "OK" selected, rows just set to "OK" can drop out of it.
    btnBdeAktualisClick();
}

// Saves a position's flag typed into dbgridExport. Spaces at the ends are removed and the
// comparison is case-sensitive: " OK " is saved as "OK", while "ok" is refused with the list of
// allowed values. Zeile must be a valid index into m_positionen, which the caller has checked.
void TFPlanungFauser::kennzeichenSetzen(int Zeile, const QString& Kennzeichen)
{
    static const QStringList werte = {QStringLiteral("aktualis."), QStringLiteral("löschen"), QStringLiteral("OK"),
                                      QStringLiteral("GELÖSCHT")};
    TFauserAufpos& p = m_positionen[Zeile];
    const QString kz = Kennzeichen.trimmed();
    if (!werte.contains(kz)) {
        mv::vcl::messageDlg(QStringLiteral("Erlaubt sind: ") + werte.join(QStringLiteral(", ")), MsgType::Warning,
                            mv::vcl::mbOK);
    } else if (const auto r = dienst()->_Planungskennzeichen_Setzen(p.AuftragNr, p.AufPos, kz); !r) {
        mv::vcl::messageDlg(r.Meldung(), MsgType::Warning, mv::vcl::mbOK);
    } else {
        // The list takes the new flag only after the service has accepted it, so PlanFauserKz
        // still holds the old one in the two failing branches.
        p.PlanFauserKz = kz;
    }
    // All three branches end here: the cell gets the new flag or falls back to the old one.
    // Without the loading flag, this setText would emit itemChanged and call the method again.
    m_aufposLaden = true;
    dbgridExport->item(Zeile, 6)->setText(p.PlanFauserKz);
    m_aufposLaden = false;
}
