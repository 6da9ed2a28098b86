// TFPlantafel: creation, loading and refreshing, the nodes, saving and
// closing (actions in fplantafel_aktionen.cpp, display and navigation in
// fplantafel_anzeige.cpp).
#include "planning/board/fplantafel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "components/gantt/gantt.h"
#include "core/forms/ergebnisanzeige.h"
#include "planning/board/plantafelliste.h"
#include "planning/board/plantafelmodule.h"
#include "planning/daten/mvexport.h"
#include "planning/daten/mvimport.h"
#include "planning/daten/planglobal.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using mv::db::FieldType;
using mv::db::MemoryDataSet;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

const QString kTafelTitel = QStringLiteral("Plantafel (manuelle Planung)");

// KOSTRESNR ties the rows of the tables, the bookings and the bars together. This reads the
// current row, so the table has to be positioned first; callers that remember a row use 0 for an
// empty table.
int tafelNr(const mv::db::DataSet& t)
{
    return t.fieldByName(QStringLiteral("KOSTRESNR")).asInteger();
}

} // namespace

// Takes the settings first, because the import, the export and the whole window are set up from
// them. Taking them is paired with one Plantafel_Einstellungen_Freigeben, made in doClose or,
// failing that, in the destructor. The tables get their fields before aufbauen runs.
TFPlantafel::TFPlantafel(QWidget* owner, bool Administrator, const QString& Anwender, bool Bearbeitungsmodus)
    : mv::vcl::Form(owner), m_administrator(Administrator), m_anwender(Anwender), m_bearbeiten(Bearbeitungsmodus)
{
    setObjectName(QStringLiteral("FPlantafel"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    setKeyPreview(true);
    bool neu = false;
    m_einstellungen = &Plantafel_Einstellungen_Nutzen(neu);
    if (neu)
        for (const QString& m : m_einstellungen->Meldungen())
            messageDlg(m, MsgType::Warning, mv::vcl::mbOK);
    // Without the interface object, or with another value in the setting, the pointer stays null.
    // Loading is then skipped, and saving ends with an error message.
    if (IPlantafel_MV && m_einstellungen->Schnittstelle_Import() == QLatin1String("MV"))
        m_import = std::make_unique<T_dataMVImport>(*IPlantafel_MV, *m_einstellungen);
    if (IPlantafel_MV && m_einstellungen->Schnittstelle_Export() == QLatin1String("MV"))
        m_export = std::make_unique<T_dataMVExport>(*IPlantafel_MV);
    Tabelle_Anlegen(MemTbl_AGGeplant);
    Tabelle_Anlegen(MemTbl_Plandaten);
    m_zeileGeplant = std::make_unique<TPlantafelZeile>(MemTbl_AGGeplant);
    T_dataPlantafel_MV::Felder_BDEZeiten(MemTbl_BDE);
    T_dataPlantafel_MV::Felder_AGBegonnen(MemTbl_AGBegonnen);
    aufbauen();
}

TFPlantafel::~TFPlantafel()
{
    // doClose has normally released the settings already. The flag keeps a board that is destroyed
    // without being closed from holding on to them, and a closed one from releasing them twice.
    if (!m_geschlossen)
        Plantafel_Einstellungen_Freigeben();
}

// Gives both tables, planned and unplanned, the same fields, so that the passes over actual values
// and delays can treat them alike. The extra definitions are added while the table is closed, and
// createDataSet then builds it with the full set.
void TFPlantafel::Tabelle_Anlegen(MemoryDataSet& T)
{
    T_dataPlantafel_MV::Felder_Arbeitsgaenge(T);
    T.close();
    for (const char* f : {"VERZUG_MINUTEN_STUECK", "VERZUG_MINUTEN_GESAMT", "VERZUG_PROZENT"})
        T.addFieldDef(QLatin1String(f), FieldType::Float);
    T.addFieldDef(QStringLiteral("VERZUGSSTUFE"), FieldType::Integer);
    T.addFieldDef(QStringLiteral("GEAENDERT"), FieldType::Boolean);
    T.addFieldDef(QStringLiteral("KOSTENSTNR_ARBEITSPLAN"), FieldType::Integer);
    T.createDataSet();
}

// Lays out the window from top to bottom and then carries the settings into the controls. No
// operations are loaded here: ErsterAufbau is set, and doShow does the first load when it finds
// the flag.
void TFPlantafel::aufbauen()
{
    setCaption(kTafelTitel);
    resize(1200, 800);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    haupt->addWidget(anzeigeBauen());
    haupt->addWidget(aktionenBauen());

    vcg_Plantafel = new TVcGantt(this);
    vcg_Plantafel->Gestaltung_Setzen(Plantafel_Gestaltung());
    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("pnl_Chart"));
    rollen->setWidgetResizable(true);
    rollen->setWidget(vcg_Plantafel);
    // at least three work centres' rows in view, also on a notebook's
    // screen where the lists below take their third
    rollen->setMinimumHeight(TVcGantt::Kopfhoehe + 3 * TVcGantt::Zeilenhoehe + 24);

    pnl_Listen = new QWidget(this);
    pnl_Listen->setObjectName(QStringLiteral("pnl_Listen"));
    auto* listen = new QHBoxLayout(pnl_Listen);
    auto* nv = new QGroupBox(QStringLiteral("Nicht eingeplante Arbeitsgänge"), pnl_Listen);
    nv->setObjectName(QStringLiteral("ip_ArbeitsgaengeNV"));
    auto* nvl = new QVBoxLayout(nv);
    dbg_ArbeitsgaengeNV = new QTableView(nv);
    dbg_ArbeitsgaengeNV->setObjectName(QStringLiteral("dbg_ArbeitsgaengeNV"));
    m_listeNV = new TPlantafelListe(dbg_ArbeitsgaengeNV);
    dbg_ArbeitsgaengeNV->setModel(m_listeNV);
    dbg_ArbeitsgaengeNV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbg_ArbeitsgaengeNV->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbg_ArbeitsgaengeNV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbg_ArbeitsgaengeNV->setContextMenuPolicy(Qt::CustomContextMenu);
    nvl->addWidget(dbg_ArbeitsgaengeNV);
    listen->addWidget(nv, 2);
    ip_Arbeitsgaenge = new QGroupBox(QStringLiteral("Eingeplante Arbeitsgänge -> Plantafel "), pnl_Listen);
    ip_Arbeitsgaenge->setObjectName(QStringLiteral("ip_Arbeitsgaenge"));
    auto* gl = new QVBoxLayout(ip_Arbeitsgaenge);
    wwDBGrid1 = new QTableView(ip_Arbeitsgaenge);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    m_listeGeplant = new TPlantafelListe(wwDBGrid1);
    wwDBGrid1->setModel(m_listeGeplant);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl->addWidget(wwDBGrid1);
    listen->addWidget(ip_Arbeitsgaenge, 1);

    auto* teiler = new QSplitter(Qt::Vertical, this);
    teiler->setObjectName(QStringLiteral("spl_Listen"));
    teiler->addWidget(rollen);
    teiler->addWidget(pnl_Listen);
    // The chart pane cannot be dragged shut, while the lists below can. The stretch factors share
    // out extra height two to one in favour of the chart.
    teiler->setCollapsible(0, false);
    teiler->setStretchFactor(0, 2);
    teiler->setStretchFactor(1, 1);
    haupt->addWidget(teiler, 1);

    auto* zeile = new QHBoxLayout;
    // The four fields of the status line: 0 shows the mode, 1 the user, 2 the text of a running
    // job and therefore gets three times the width, 3 holds the progress bar.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("sbr_Panel%1").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        sbr_Panels << l;
        zeile->addWidget(l, i == 2 ? 3 : 1);
    }
    pb_Fortschritt = new QProgressBar(sbr_Panels[3]);
    pb_Fortschritt->setObjectName(QStringLiteral("pb_Fortschritt"));
    pb_Fortschritt->setVisible(false);
    (new QHBoxLayout(sbr_Panels[3]))->addWidget(pb_Fortschritt);
    haupt->addLayout(zeile);

    // creation steps
    sbr_Panels[0]->setText(QStringLiteral("Ansichtsmodus"));
    sbr_Panels[1]->setText(QStringLiteral("Mitarbeiter: ") + m_anwender);
    ErsterAufbau = true;
    const bool geplantZeigen = m_einstellungen->Wert(QStringLiteral("Anzeige_AGGeplant")).toBool();
    ip_Arbeitsgaenge->setVisible(geplantZeigen);
    edt_SucheAuftragNr->clear();
    KopfklickSortiert = rbn_HeaderClick_Sortierung->isChecked();
    const QDate heute = QDate::currentDate();
    // Both limits are counted in days from today and set to midnight. A start value of 7 gives
    // 00:00 seven days ago; the end value counts forward in the same way.
    Projektstart = QDateTime(heute.addDays(-m_einstellungen->Wert(QStringLiteral("XGantt_PlanungStartTage")).toInt()),
                             QTime(0, 0));
    Projektende = QDateTime(heute.addDays(m_einstellungen->Wert(QStringLiteral("XGantt_PlanungEndeTage")).toInt()),
                            QTime(0, 0));
    periodeFolgen();
    dtp_DatumAnzeige->setDateTime(QDateTime(heute, QTime(0, 0)));
    spe_ZoomFaktor->setValue(m_einstellungen->Wert(QStringLiteral("XGantt_ZoomFaktor")).toInt());
    vcg_Plantafel->ShowToolTip = m_einstellungen->Wert(QStringLiteral("XGantt_ShowToolTip")).toBool();
    chbx_ToottipsAnzeigen->setChecked(vcg_Plantafel->ShowToolTip);
    vcg_Plantafel->ToolTipDuration = m_einstellungen->Wert(QStringLiteral("XGantt_ToolTipDuration")).toInt();
    kalenderEinrichten();
    vcg_Plantafel->AssignCalendarToNodes =
        m_einstellungen->Wert(QStringLiteral("XGantt_ArbeitsfreiBeruecksichtigen")).toBool();
    cbx_ZeitSkala->clear();
    // Each entry is "display text, tab, scale". The part before the tab is shown and the rest kept
    // as the item's data, so the scale can be found again whatever text the mapping gives it.
    for (const QString& z : Zeitskalen_Auswahl())
        cbx_ZeitSkala->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1));
    // findData returns -1 for a scale that is not in the list; the lower limit of 0 then selects
    // the first entry.
    cbx_ZeitSkala->setCurrentIndex(
        std::max(0, cbx_ZeitSkala->findData(m_einstellungen->Wert(QStringLiteral("XGantt_Zeitskala")).toString())));
    tmr_GetDaten = new QTimer(this);
    tmr_GetDaten->setObjectName(QStringLiteral("tmr_GetDaten"));
    // The setting is in minutes and the timer takes milliseconds, so 5 becomes 300000. A value of
    // 0 or less counts as one minute, because an interval of 0 would fire without pause. The timer
    // is started in _Modus_Anzeigen, not here.
    tmr_GetDaten->setInterval(std::max(1, m_einstellungen->Wert(QStringLiteral("AktualisierungIntervall_Daten")).toInt()) *
                              60000);
    connect(tmr_GetDaten, &QTimer::timeout, this, [this] { _Plantafel_Aktualisieren(); });
    tmr_Set_StichtagLinie = new QTimer(this);
    tmr_Set_StichtagLinie->setObjectName(QStringLiteral("tmr_Set_StichtagLinie"));
    tmr_Set_StichtagLinie->setInterval(60000);
    connect(tmr_Set_StichtagLinie, &QTimer::timeout, this,
            [this] { vcg_Plantafel->Datumslinie_Setzen(QStringLiteral("DateLine"), QDateTime::currentDateTime()); });
    farbtabellenSetzen();
    btn_AGStartPufferFrueher->setToolTip(QStringLiteral("Markierte Arbeitsgänge ") +
                                         m_einstellungen->Wert(QStringLiteral("PufferFrueher")).toString() +
                                         QStringLiteral(" Minuten früher platzieren"));
    btn_AGStartPufferSpaeter->setToolTip(QStringLiteral("Markierte Arbeitsgänge ") +
                                         m_einstellungen->Wert(QStringLiteral("PufferSpaeter")).toString() +
                                         QStringLiteral(" Minuten später platzieren"));
    if (m_einstellungen->Wert(QStringLiteral("PT_Start_Maximiert")).toBool())
        setFormWindowState(mv::vcl::WindowState::Maximized);
    histogrammEinrichten();
    chartEreignisse();
}

QStringList TFPlantafel::Zeitskalen_Auswahl() const
{
    QStringList l;
    for (const QString& z : TVcGantt::Zeitskalen()) {
        QString anzeige = m_einstellungen->_Mapping_Wert(QStringLiteral("MAPPING_XGANTT_ZEITSKALEN"), z);
        // A scale without a mapping is shown under its own name. The tab separates the two parts
        // when aufbauen fills the combo box.
        l << (anzeige.isEmpty() ? z : anzeige) + QLatin1Char('\t') + z;
    }
    return l;
}

// May run more than once. The scale, the date line and its timer are set each time, while the
// loading below depends on ErsterAufbau, which _Plantafel_Aufbauen clears.
void TFPlantafel::doShow()
{
    vcg_Plantafel->Zeitskala_Setzen(m_einstellungen->Wert(QStringLiteral("XGantt_Zeitskala")).toString());
    // the date line runs from the start
    vcg_Plantafel->Datumslinie_Setzen(QStringLiteral("DateLine"), QDateTime::currentDateTime());
    tmr_Set_StichtagLinie->start();
    btn_SetZeitlinieAktualisierung->setText(QStringLiteral("Deaktivieren"));
    edt_ZeitlinieIntervall->setEnabled(true);
    mv::vcl::Form::doShow();
    // in edit mode the lists get a third of the chart's container and 20
    // pixels, the chart the rest
    if (m_bearbeiten)
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop, after the layout has given the splitter its real height.
            // With a height of 600 the lists get 200 + 20 = 220 pixels and the chart 380.
            auto* teiler = findChild<QSplitter*>(QStringLiteral("spl_Listen"));
            const int h = teiler->height();
            teiler->setSizes({h - (h / 3 + 20), h / 3 + 20});
        });
    // The board is loaded before the mode is shown, because _Modus_Anzeigen also sets the
    // interaction of the bars and can only reach bars that exist.
    if (ErsterAufbau) {
        _Plantafel_Aufbauen(false);
        _Modus_Anzeigen();
    }
    vcg_Plantafel->setFocus();
    histogrammZeigen();
}

// --- the mode --------------------------------------------------------------------------

void TFPlantafel::_Modus_Anzeigen()
{
    QFont f = sbr_Panels[0]->font();
    f.setBold(m_bearbeiten);
    sbr_Panels[0]->setFont(f);
    sbr_Panels[0]->setText(m_bearbeiten ? QStringLiteral("Bearbeitungsmodus") : QStringLiteral("Ansichtsmodus"));
    sbr_Panels[0]->setAutoFillBackground(m_bearbeiten);
    QPalette pal = sbr_Panels[0]->palette();
    pal.setColor(QPalette::Window, m_bearbeiten ? QColor(0xFF, 0x4A, 0x4A) : palette().color(QPalette::Button));
    sbr_Panels[0]->setPalette(pal);
    // Puts both tables on their first row, so a row chosen earlier is not kept across this call.
    MemTbl_AGGeplant.first();
    MemTbl_Plandaten.first();
    for (QWidget* w : m_aktionsPanels)
        w->setVisible(m_bearbeiten);
    pnl_Listen->setVisible(m_bearbeiten);
    btn_PlandatenSichern->setVisible(m_bearbeiten);
    btn_Aktualisieren->setVisible(m_bearbeiten);
    chbx_SucheNVAG->setVisible(m_bearbeiten);
    // The timed refresh runs in view mode only, so that the rows are not exchanged under someone
    // who is planning. _Plantafel_Aktualisieren follows the same rule when it ends.
    if (m_bearbeiten)
        tmr_GetDaten->stop();
    else
        tmr_GetDaten->start();
    _Knoten_Freigeben();
}

void TFPlantafel::_Knoten_Freigeben()
{
    for (TGanttKnoten* k : vcg_Plantafel->Knoten())
        vcg_Plantafel->Interaktion_Setzen(k, m_bearbeiten ? 3 : 0);
}

void TFPlantafel::status(const QString& Text, bool Fortschritt)
{
    // Passes progress on to the host and does nothing when there is no interface or no handler.
    // The host is also told whether this is the first build, so ErsterAufbau has to keep its value
    // until the last message is out.
    if (IPlantafel_MV && IPlantafel_MV->OnStatusMeldungMV)
        IPlantafel_MV->OnStatusMeldungMV(Text, ErsterAufbau, Fortschritt);
}

// --- loading --------------------------------------------------------------------------------

void TFPlantafel::istwerteZuruecksetzen(MemoryDataSet& T)
{
    // the booked sums come whole each time, so every actual value starts
    // at 0; new rows get their defaults
    const TPlantafelZeile z(T);
    for (T.first(); !T.eof(); T.next()) {
        T.edit();
        for (const char* f : {"ISTFERTZEIT", "ISTRUESTZEIT", "ISTMENGE"})
            z(f).setValue(0.0);
        z("BEGONNEN").setValue(QStringLiteral("N"));
        z("IN_FERTIGUNG").setValue(QStringLiteral("N"));
        // Delays and the change mark are only filled where they are null. An existing GEAENDERT
        // stays as it is, so a refresh does not lose the mark of a row that has yet to be saved.
        for (const char* f : {"VERZUG_MINUTEN_STUECK", "VERZUG_MINUTEN_GESAMT", "VERZUG_PROZENT", "VERZUGSSTUFE"})
            if (z(f).isNull())
                z(f).setValue(0);
        if (z("GEAENDERT").isNull())
            z("GEAENDERT").setValue(false);
        T.post();
    }
}

// Maps each number to its record position, so that a pass over many bookings or bars needs no
// search per item. The positions hold only until a row is inserted or deleted. With a number that
// occurs twice the later row wins. The table is left at its end, so callers have to position it
// again.
QHash<int, int> TFPlantafel::nummernIndex(MemoryDataSet& T)
{
    QHash<int, int> index;
    index.reserve(T.recordCount());
    for (T.first(); !T.eof(); T.next())
        index.insert(tafelNr(T), T.recNo());
    return index;
}

// Adds the booked sums to the matching rows of both tables. It builds on what is already there, so
// istwerteZuruecksetzen has to come first: from 0, two bookings of 40 and 25 pieces give an
// ISTMENGE of 65.
void TFPlantafel::summenAddieren()
{
    for (MemoryDataSet* t : {&MemTbl_AGGeplant, &MemTbl_Plandaten}) {
        const QHash<int, int> index = nummernIndex(*t);
        for (MemTbl_BDE.first(); !MemTbl_BDE.eof(); MemTbl_BDE.next()) {
            const auto it = index.constFind(tafelNr(MemTbl_BDE));
            // Bookings may belong to operations that are not in this table; they are passed over.
            if (it == index.cend())
                continue;
            t->setRecNo(*it);
            t->edit();
            const auto plus = [&](const char* ziel, const char* quelle) {
                t->fieldByName(QLatin1String(ziel))
                    .setValue(t->fieldByName(QLatin1String(ziel)).asDouble() +
                              MemTbl_BDE.fieldByName(QLatin1String(quelle)).asDouble());
            };
            plus("ISTRUESTZEIT", "SUMME_RUESTZEIT");
            plus("ISTFERTZEIT", "SUMME_FERTIGZEIT");
            plus("ISTMENGE", "SUMME_FERTIGMENGE");
            t->post();
        }
    }
    // The bookings are used up once both tables have them. Emptying the table keeps a later call
    // from adding the same sums again.
    MemTbl_BDE.emptyDataSet();
}

void TFPlantafel::laufzeitenAddieren()
{
    // Taken once, so that all running operations are measured against the same moment.
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (MemTbl_AGBegonnen.first(); !MemTbl_AGBegonnen.eof(); MemTbl_AGBegonnen.next())
        for (MemoryDataSet* t : {&MemTbl_AGGeplant, &MemTbl_Plandaten}) {
            // Both tables are tried, since a running operation may be planned or not. Its time so
            // far goes on top of the booked production time, which is why the actual values must
            // have been reset before.
            if (!t->locate(QStringLiteral("KOSTRESNR"), tafelNr(MemTbl_AGBegonnen)))
                continue;
            t->edit();
            t->fieldByName(QStringLiteral("ISTFERTZEIT"))
                .setValue(t->fieldByName(QStringLiteral("ISTFERTZEIT")).asDouble() +
                          _Plan_Minuten_Zwischen(jetzt, MemTbl_AGBegonnen.fieldByName(QStringLiteral("STARTZEIT")).asDateTime()));
            t->post();
        }
}

// Needs m_import; the callers check it. The table is emptied before the fetch, so that after a
// failure no runs from an earlier load are counted. The rows are taken over only if the fetch
// worked, and r then holds the result of the last step made.
void TFPlantafel::laufzeitenHolen(const QString& Routine)
{
    MemTbl_AGBegonnen.emptyDataSet();
    TErgebnis<> r = m_import->_AGBegonnen_Holen();
    if (r)
        r = m_import->_AGBegonnen_Uebernehmen(MemTbl_AGBegonnen);
    _Ergebnis_Zeigen(r, Routine);
}

bool TFPlantafel::buchungenHolen(const QString& Routine)
{
    // KleinsteKostResNr goes into the request, so the callers first run through both tables to
    // bring it up to date.
    TErgebnis<> r = m_import->_BDE_Zeiten_Holen(KleinsteKostResNr);
    if (r)
        r = m_import->_BDE_Zeiten_Uebernehmen(MemTbl_BDE);
    // True means that there is something to add up: the fetch and the takeover both worked and at
    // least one booking came.
    return _Ergebnis_Zeigen(r, Routine) && MemTbl_BDE.recordCount() > 0;
}

void TFPlantafel::statiHolen(const QString& Routine)
{
    // each table keeps the states read before a failure; one cause (the
    // database) fails both reads alike and is told once
    const TErgebnis<> ungeplant = m_import->_Status_Holen(MemTbl_Plandaten);
    const TErgebnis<> geplant = m_import->_Status_Holen(MemTbl_AGGeplant);
    // The second result is left out only if the first one failed and both agree in kind, message
    // and detail. If the first read worked, or the second failed for another reason, the second
    // result is shown as well.
    if (!_Ergebnis_Zeigen(ungeplant, Routine) && geplant.art() == ungeplant.art()
        && geplant.Meldung() == ungeplant.Meldung() && geplant.Detail() == ungeplant.Detail())
        return;
    _Ergebnis_Zeigen(geplant, Routine);
}

// Loads everything anew and builds all bars again, unlike _Plantafel_Aktualisieren, which keeps
// the bars. False means only that the user cancelled; failures while loading are reported on the
// way and still end in true.
bool TFPlantafel::_Plantafel_Aufbauen(bool Fragen)
{
    // The rows are replaced below, so the current ones are remembered by number and looked up
    // again at the end. 0 stands for no row.
    const int merkGeplant = MemTbl_AGGeplant.recordCount() ? tafelNr(MemTbl_AGGeplant) : 0;
    const int merkPlan = MemTbl_Plandaten.recordCount() ? tafelNr(MemTbl_Plandaten) : 0;
    if (m_bearbeiten && AenderungenOffen) {
        // With Fragen the user may save, go on without saving or cancel; without it open changes
        // are saved unasked.
        if (Fragen) {
            const int a = messageDlg(
                QStringLiteral("Komplettaktualisierung Plantafel:\r\nDieser Vorgang wird einige Sekunden in Anspruch "
                               "nehmen.\r\n\r\nMöchten Sie Änderungen vor der Aktualisierung sichern?"),
                MsgType::Confirmation, mv::vcl::mbYesNoCancel);
            if (a == mv::vcl::mrCancel)
                return false;
            if (a == mv::vcl::mrYes)
                _Plandaten_Sichern();
        } else {
            _Plandaten_Sichern();
        }
    }
    // A filter would hide rows from the passes below, which have to reach each of them.
    MemTbl_Plandaten.setFiltered(false);
    const QString routine = QStringLiteral("TFPlantafel._Plantafel_Aufbauen");
    // The old bars are removed only once the fetch has worked, so after a failed one the chart
    // keeps what it showed.
    if (m_import && _Ergebnis_Zeigen(m_import->_Arbeitsgaenge_Holen(false), routine)) {
        vcg_Plantafel->Alle_Knoten_Entfernen();
        vcg_Plantafel->Ebene_Zeigen(QStringLiteral("Ruestzeit"), chbx_RuestzeitEinblenden->isChecked());
        vcg_Plantafel->Ebene_Zeigen(QStringLiteral("FertZeit"), chbx_FertZeitEinblenden->isChecked());
        vcg_Plantafel->Ebene_Zeigen(QStringLiteral("FertigFortschritt"), chbx_FertigEinblenden->isChecked());
        Planungszeitraum_Setzen();
        Zoom_Setzen(spe_ZoomFaktor->value());
        status(QStringLiteral("Planungsrelevante Arbeitsgänge werden geladen (Vorgang 1 von 4)."));
        _Ergebnis_Zeigen(m_import->_Arbeitsgaenge_Aufteilen(MemTbl_AGGeplant, MemTbl_Plandaten), routine);
        spaltentitel();
        istwerteZuruecksetzen(MemTbl_AGGeplant);
        istwerteZuruecksetzen(MemTbl_Plandaten);
        status(QStringLiteral("Begonnene Arbeitsgänge werden geladen (Vorgang 2 von 4)."));
        laufzeitenHolen(routine);
        // The bars are created while the actual values are still 0. Sums, delays and states come
        // later and reach the bars through _Knoten_Aktualisieren near the end.
        chartBauen();
        // Has to precede the booking request, which uses the smallest number. The old value takes
        // part in the comparison, so it can only fall here.
        for (MemoryDataSet* t : {&MemTbl_AGGeplant, &MemTbl_Plandaten})
            for (t->first(); !t->eof(); t->next())
                KleinsteKostResNr = std::min(KleinsteKostResNr, tafelNr(*t));
        status(QStringLiteral("Fertigungszeiten werden geladen (Vorgang 3 von 4)."));
        if (buchungenHolen(routine)) {
            status(QStringLiteral("Fertigungszeiten und Verzüge werden berechnet (Vorgang 4 von 4)."));
            // The order matters: booked sums and running times have to be in the rows before the
            // delays are calculated from the tables.
            summenAddieren();
            laufzeitenAddieren();
            Plantafel_Verzuege_Berechnen(MemTbl_AGGeplant, *m_einstellungen);
            Plantafel_Verzuege_Berechnen(MemTbl_Plandaten, *m_einstellungen);
        }
    }
    if (m_import)
        statiHolen(routine);
    _Knoten_Aktualisieren();
    if (merkGeplant)
        MemTbl_AGGeplant.locate(QStringLiteral("KOSTRESNR"), merkGeplant);
    if (merkPlan)
        MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), merkPlan);
    Liste_Zeigen();
    status(QStringLiteral("Fertig."), true);
    ErsterAufbau = false;
    // Has to come after the chart is built, because _Knoten_Erzeugen sets the flag for each bar.
    // Left standing, it would make a freshly loaded board ask about saving when it is closed.
    AenderungenOffen = false;
    return true;
}

void TFPlantafel::chartBauen()
{
    mv::vcl::WaitCursor sanduhr;
    sbr_Panels[2]->setText(QStringLiteral("Plantafel wird aufgebaut. Bitte warten..."));
    pb_Fortschritt->setVisible(true);
    pb_Fortschritt->setMaximum(MemTbl_AGGeplant.recordCount());
    // the bars go: nothing may point to them any more
    AktuellerKnoten = nullptr;
    MarkierteKnoten.clear();
    vcg_Plantafel->Alle_Knoten_Entfernen();
    const QDateTime t0 = QDateTime::currentDateTime();
    int n = 1;
    // An exception ends the loop with one message. The bars made up to then stay, and the progress
    // display is still cleared below.
    try {
        const TPlantafelZeile& z = *m_zeileGeplant;
        for (MemTbl_AGGeplant.first(); !MemTbl_AGGeplant.eof(); MemTbl_AGGeplant.next(), ++n) {
            // A row without a start gets the time at which this build began, the same for all such
            // rows. It is written into the row, so that row and bar agree. EINGEPLANT goes through
            // the truth value and back, which brings it to one of the two letters.
            if (z("STARTTERMIN").isNull()) {
                MemTbl_AGGeplant.edit();
                MemTbl_AGGeplant.fieldByName(QStringLiteral("STARTTERMIN")).setValue(t0);
                MemTbl_AGGeplant.fieldByName(QStringLiteral("EINGEPLANT"))
                    .setValue(_Plan_JN_Aus_Bool(_Plan_Bool_Aus_JN(MemTbl_AGGeplant.fieldByName(QStringLiteral("EINGEPLANT")).asString())));
                MemTbl_AGGeplant.post();
            }
            _Knoten_Erzeugen(n, z("STARTTERMIN").asDateTime());
            // The progress bar moves only every 100 rows, which keeps redrawing from slowing down
            // a large load.
            if (n % 100 == 0)
                pb_Fortschritt->setValue(n + 1);
        }
    } catch (const std::exception& e) {
        messageDlg(QStringLiteral("Fehler beim Einplanen der Arbeitsgänge.\r\n\r\n") + QString::fromUtf8(e.what()),
                   MsgType::Warning, mv::vcl::mbOK);
    }
    pb_Fortschritt->reset();
    pb_Fortschritt->setVisible(false);
    sbr_Panels[2]->clear();
}

// Takes its values from the current row of MemTbl_AGGeplant, so the caller has to position the
// table first. The pointer is good only until the chart removes its bars. Each new bar counts as
// an open change; a full build takes that back at its end.
TGanttKnoten* TFPlantafel::_Knoten_Erzeugen(int KnotenNr, const QDateTime& Start)
{
    TGanttKnoten* k =
        vcg_Plantafel->Knoten_Einfuegen(Plantafel_Knotenfelder(*m_zeileGeplant, KnotenNr, Start, *m_einstellungen));
    vcg_Plantafel->Laden_Beenden();
    vcg_Plantafel->update();
    AenderungenOffen = true;
    return k;
}

// Copies amounts, delays, states and colour from the planned rows to their bars, without touching
// a bar's start. It moves the current row of MemTbl_AGGeplant, so the callers look up their
// remembered row afterwards.
void TFPlantafel::_Knoten_Aktualisieren()
{
    using namespace PlantafelFeld;
    const QHash<int, int> index = nummernIndex(MemTbl_AGGeplant);
    for (TGanttKnoten* k : vcg_Plantafel->Knoten()) {
        const auto zeile = index.constFind(k->Feld(ArbgangNummer).toInt());
        // A bar whose number has no row keeps the values it has.
        if (zeile == index.cend())
            continue;
        MemTbl_AGGeplant.setRecNo(*zeile);
        const TPlantafelZeile& z = *m_zeileGeplant;
        const auto text = [&z](const char* f) { return z(f).asString(); };
        const double p = Plantafel_Fortschritt(z("ISTMENGE").asDouble(), z("SOLLMENGE").asDouble());
        k->FeldSetzen(FertigMenge, text("ISTMENGE"));
        k->FeldSetzen(VerzugsStufe, text("VERZUGSSTUFE"));
        k->FeldSetzen(VerzugMinutenStueck, text("VERZUG_MINUTEN_STUECK"));
        k->FeldSetzen(VerzugMinutenGesamt, text("VERZUG_MINUTEN_GESAMT"));
        k->FeldSetzen(VerzugProzent, text("VERZUG_PROZENT"));
        // The progress is stored twice, once with two decimals and once rounded to a whole number:
        // 66.666 gives "66.67" and "67".
        k->FeldSetzen(FertGrad, QString::number(p, 'f', 2));
        k->FeldSetzen(FertGrad_Int, QString::number(std::lround(p)));
        k->FeldSetzen(Begonnen, text("BEGONNEN"));
        k->FeldSetzen(InFertigung, text("IN_FERTIGUNG"));
        k->FeldSetzen(Erledigt, text("ERLEDIGT"));
        k->FeldSetzen(Farbe, QString::number(Plantafel_Farbcode(z)));
        // Applied once per bar, after all its fields are set.
        vcg_Plantafel->Knoten_Anwenden(k);
    }
}

// Does more than test: on success MemTbl_AGGeplant stands on the bar's row, and callers edit that
// row straight away. A null bar, an empty table and an unknown number all give false.
bool TFPlantafel::Zeile_Von(const TGanttKnoten* K)
{
    return K && MemTbl_AGGeplant.recordCount() > 0 &&
           MemTbl_AGGeplant.locate(QStringLiteral("KOSTRESNR"), K->Feld(PlantafelFeld::ArbgangNummer).toInt());
}

TGanttKnoten* TFPlantafel::Knoten_Von(int KostResNr) const
{
    // Searches bar by bar and returns null if none carries the number. For many lookups in a row
    // an index, as in _Knoten_Aktualisieren, is the better way.
    for (TGanttKnoten* k : vcg_Plantafel->Knoten())
        if (k->Feld(PlantafelFeld::ArbgangNummer).toInt() == KostResNr)
            return k;
    return nullptr;
}

// --- refreshing ----------------------------------------------------------------------------------

void TFPlantafel::_Plantafel_Aktualisieren()
{
    // Stopped for the whole run, so that no timed refresh can begin while a message from this one
    // is still open.
    tmr_GetDaten->stop();
    {
        mv::vcl::WaitCursor sanduhr;
        const int merkGeplant = MemTbl_AGGeplant.recordCount() ? tafelNr(MemTbl_AGGeplant) : 0;
        const int merkPlan = MemTbl_Plandaten.recordCount() ? tafelNr(MemTbl_Plandaten) : 0;
        MemTbl_Plandaten.setFiltered(false);
        istwerteZuruecksetzen(MemTbl_AGGeplant);
        istwerteZuruecksetzen(MemTbl_Plandaten);
        const QString routine = QStringLiteral("TFPlantafel._Plantafel_Aktualisieren");
        // running times anew: a run that ended is in the booked sums now
        if (m_import)
            laufzeitenHolen(routine);
        if (m_import && _Ergebnis_Zeigen(m_import->_Arbeitsgaenge_Holen(true), routine)) {
            // a row the update stopped at is still deleted below when it is planned
            _Ergebnis_Zeigen(m_import->_Arbeitsgaenge_Abgleichen(MemTbl_Plandaten), routine);
            // Second reset: rows that the comparison has just added need their defaults too. For
            // the others it changes nothing, since no sums have been added yet.
            istwerteZuruecksetzen(MemTbl_Plandaten);
            const QHash<int, int> geplant = nummernIndex(MemTbl_AGGeplant);
            // An operation may stand in only one of the tables, and the planned row wins. After a
            // deletion the next row moves up to the current position, so the loop steps on only
            // when it has kept a row.
            for (MemTbl_Plandaten.first(); !MemTbl_Plandaten.eof();)
                if (geplant.contains(tafelNr(MemTbl_Plandaten)))
                    MemTbl_Plandaten.deleteRecord();
                else
                    MemTbl_Plandaten.next();
        }
        // The comparison may have brought in lower numbers, so the smallest is worked out again
        // before the bookings are requested.
        for (MemoryDataSet* t : {&MemTbl_AGGeplant, &MemTbl_Plandaten})
            for (t->first(); !t->eof(); t->next())
                KleinsteKostResNr = std::min(KleinsteKostResNr, tafelNr(*t));
        if (m_import && buchungenHolen(routine)) {
            summenAddieren();
            laufzeitenAddieren();
            Plantafel_Verzuege_Berechnen(MemTbl_AGGeplant, *m_einstellungen);
            Plantafel_Verzuege_Berechnen(MemTbl_Plandaten, *m_einstellungen);
        }
        if (m_import)
            statiHolen(routine);
        _Knoten_Aktualisieren();
        // The passes above have moved both tables; this returns to the rows that were current
        // before the refresh, unless they are gone.
        if (merkGeplant)
            MemTbl_AGGeplant.locate(QStringLiteral("KOSTRESNR"), merkGeplant);
        if (merkPlan)
            MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), merkPlan);
        Liste_Zeigen();
    }
    if (!m_bearbeiten)
        tmr_GetDaten->start();
}

// --- saving ------------------------------------------------------------------------------------------

bool TFPlantafel::_Plandaten_Sichern()
{
    // True only when the data has been sent. AenderungenOffen is left alone here, so it is for the
    // callers to clear it after a success.
    const int merkGeplant = MemTbl_AGGeplant.recordCount() ? tafelNr(MemTbl_AGGeplant) : 0;
    const int merkPlan = MemTbl_Plandaten.recordCount() ? tafelNr(MemTbl_Plandaten) : 0;
    sbr_Panels[2]->setText(QStringLiteral("Plandaten werden gesichert. Bitte warten..."));
    pb_Fortschritt->setVisible(true);
    pb_Fortschritt->setMaximum(5);
    pb_Fortschritt->setValue(0);
    bool ok = false;
    // The steps sit in a lambda called on the spot: each early return ends only the saving, and
    // the code after it still restores the current rows and hides the progress bar.
    [&] {
        // The bars without "J" are gathered first, so that one question covers them all. On Yes,
        // bar and row are changed together, and the row is marked as changed.
        QList<TGanttKnoten*> offen;
        for (TGanttKnoten* k : vcg_Plantafel->Knoten())
            if (k->Feld(PlantafelFeld::Eingeplant) != QLatin1String("J"))
                offen << k;
        if (!offen.isEmpty() &&
            messageDlg(QStringLiteral("Arbeitsgänge, die noch nicht verplant sind,\r\nals \"eingeplant\" kennzeichnen?"),
                       MsgType::Confirmation, mv::vcl::mbYesNoCancel) == mv::vcl::mrYes)
            for (TGanttKnoten* k : offen) {
                k->FeldSetzen(PlantafelFeld::Eingeplant, QStringLiteral("J"));
                vcg_Plantafel->Knoten_Anwenden(k);
                if (Zeile_Von(k)) {
                    MemTbl_AGGeplant.edit();
                    MemTbl_AGGeplant.fieldByName(QStringLiteral("EINGEPLANT")).setValue(QStringLiteral("J"));
                    MemTbl_AGGeplant.fieldByName(QStringLiteral("GEAENDERT")).setValue(true);
                    MemTbl_AGGeplant.post();
                }
            }
        if (!m_export) {
            messageDlg(QStringLiteral("Fehler beim Sichern des Plantafel-Inhalts."), MsgType::Error, mv::vcl::mbOK);
            return;
        }
        pb_Fortschritt->setValue(1);
        // Planned rows are collected first, then the unplanned ones. Both steps have to succeed
        // before _Plandaten_Senden is called, so a failure in either never leads to half a plan
        // being sent.
        if (!m_export->_Geaenderte_Sammeln(MemTbl_AGGeplant, true)) {
            messageDlg(QStringLiteral("Fehler beim Sichern des Plantafel-Inhalts:\r\nExport der eingeplanten Arbeitsgänge "
                                      "fehlgeschlagen."),
                       MsgType::Error, mv::vcl::mbOK);
            return;
        }
        pb_Fortschritt->setValue(2);
        if (!m_export->_Geaenderte_Sammeln(MemTbl_Plandaten, false)) {
            messageDlg(QStringLiteral("Fehler beim Sichern des Plantafel-Inhalts:\r\nExport der nicht eingeplanten "
                                      "Arbeitsgänge fehlgeschlagen."),
                       MsgType::Error, mv::vcl::mbOK);
            return;
        }
        pb_Fortschritt->setValue(4);
        // The cause is shown first if there is one, then the general message that saving failed.
        if (const TErgebnis<> r = m_export->_Plandaten_Senden(); !r) {
            if (!r.Meldung().isEmpty())
                messageDlg(r.Meldung() + r.Detail(), MsgType::Warning, mv::vcl::mbOK);
            messageDlg(QStringLiteral("Fehler beim Sichern des Plantafel-Inhalts."), MsgType::Error, mv::vcl::mbOK);
            return;
        }
        pb_Fortschritt->setValue(5);
        ok = true;
    }();
    // Collecting and marking may have moved the tables, so the remembered rows are looked up again
    // after a failure as well.
    if (merkGeplant)
        MemTbl_AGGeplant.locate(QStringLiteral("KOSTRESNR"), merkGeplant);
    if (merkPlan)
        MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), merkPlan);
    pb_Fortschritt->reset();
    pb_Fortschritt->setVisible(false);
    sbr_Panels[2]->clear();
    return ok;
}

void TFPlantafel::Sichern_Klick()
{
    if (messageDlg(QStringLiteral("Möchten Sie den aktuellen Inhalt der Plantafel sichern\r\n(Eingeplante und nicht "
                                  "eingeplante Arbeitsgänge)?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrNo)
        return;
    // unsaved work stays marked when writing failed
    if (_Plandaten_Sichern())
        AenderungenOffen = false;
}

// --- closing -------------------------------------------------------------------------------------------

void TFPlantafel::Beenden_Klick()
{
    close();
}

bool TFPlantafel::closeQuery()
{
    // Asks only in edit mode, with bars on the board and changes open. No lets the board close
    // without saving; Cancel keeps it open.
    if (m_bearbeiten && vcg_Plantafel->Anzahl() > 0 && AenderungenOffen) {
        const int a = messageDlg(QStringLiteral("Möchten Sie Änderungen an der Plantafel speichern,\r\nbevor Sie den "
                                                "Bearbeitungsmodus verlassen?"),
                                 MsgType::Confirmation, mv::vcl::mbYesNoCancel);
        if (a == mv::vcl::mrCancel)
            return false;
        // a failed save keeps the board open with its work
        if (a == mv::vcl::mrYes && !_Plandaten_Sichern())
            return false;
    }
    return mv::vcl::Form::closeQuery();
}

void TFPlantafel::doClose(mv::vcl::CloseAction& action)
{
    mv::vcl::Form::doClose(action);
    // Set after the base class has run, so that the form is freed whatever the base class chose.
    action = mv::vcl::CloseAction::Free;
    // A second call must not release the settings or notify the host again.
    if (m_geschlossen)
        return;
    m_geschlossen = true;
    MemTbl_AGGeplant.emptyDataSet();
    MemTbl_BDE.emptyDataSet();
    MemTbl_Plandaten.emptyDataSet();
    // Both timers stop before the import, the export and the settings go, since a late tick would
    // start a refresh that uses them.
    tmr_GetDaten->stop();
    tmr_Set_StichtagLinie->stop();
    m_import.reset();
    m_export.reset();
    // Cleared before the release, so that no pointer to settings this board no longer holds
    // remains.
    m_einstellungen = nullptr;
    Plantafel_Einstellungen_Freigeben();
    // Tells the host that the board is closed and whether it was in edit mode.
    if (IPlantafel_MV && IPlantafel_MV->OnReleasePlanungRecht)
        IPlantafel_MV->OnReleasePlanungRecht(m_bearbeiten);
}

void TFPlantafel::keyDown(mv::vcl::KeyEventArgs& args)
{
    // The keys go through the buttons' click(), so key and button always do the same and a
    // disabled button blocks its key too. Ctrl+S works in edit mode only; in view mode it goes on
    // to the base class like any other key not handled here.
    if (args.key == Qt::Key_F3) {
        btn_SucheAuftragNr->click();
        args.handled = true;
    } else if (args.key == Qt::Key_F4) {
        btn_PlantafelBeenden->click();
        args.handled = true;
    } else if (args.key == Qt::Key_F5) {
        btn_AllesAktualisieren->click();
        args.handled = true;
    } else if (args.key == Qt::Key_S && (args.modifiers & Qt::ControlModifier) && m_bearbeiten) {
        btn_PlandatenSichern->click();
        args.handled = true;
    }
    if (!args.handled)
        mv::vcl::Form::keyDown(args);
}
