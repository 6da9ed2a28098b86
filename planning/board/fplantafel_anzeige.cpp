// TFPlantafel: display and navigation: the period, the date to show, zoom
// and time scale, layers, tooltips, the histogram, the date line, calendar
// and colour maps, the search and filter of orders and the unplanned list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>

#include "components/gantt/gantt.h"
#include "core/forms/knopfzeile.h"
#include "planning/board/fplantafel.h"
#include "planning/board/fsystemeinstellung.h"
#include "planning/board/plantafelliste.h"
#include "planning/board/plantafelmodule.h"
#include "planning/daten/dataplantafel.h"
#include "planning/daten/planglobal.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// The object name is set along with the text, so that the box can be found by name.
QCheckBox* anzeigeHaken(QWidget* eltern, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Shows the day only, but the value keeps a time of day. Planungszeitraum_Setzen therefore uses
// just the date, while Datum_Anzeigen is given the full value.
QDateTimeEdit* anzeigeDatum(QWidget* eltern, const char* name)
{
    auto* d = new QDateTimeEdit(eltern);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The columns of the lists when the title mapping in the settings yields none that the table has;
// see spaltentitel.
const char* const kAnzeigeSpalten[] = {"AUFTRAGNR", "AUFTRAGPOS", "KOSTRESNR", "ARBGANG", "KOSTENSTNR", "KOSTBEZ",
                                       "STARTTERMIN", "TERMIN", "TEILENUMMER", "TEILEBEZEICHNUNG", "PRIORITAET",
                                       "EINGEPLANT", "BEGONNEN", "IN_FERTIGUNG", "ERLEDIGT"};

} // namespace

// Builds the display panel: first the controls, then their arrangement in four rows, then the
// connections. The controls become children of the panel and the panel a child of the form, so
// nothing here needs deleting.
QWidget* TFPlantafel::anzeigeBauen()
{
    using fensterbau::knopf;
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("pnl_Anzeige"));
    auto* g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    dtp_ProjektStart = anzeigeDatum(p, "dtp_ProjektStart");
    dtp_ProjektEnde = anzeigeDatum(p, "dtp_ProjektEnde");
    btn_SetPlanungZeitraum = knopf(p, QStringLiteral("btn_SetPlanungZeitraum"), QStringLiteral("Planungszeit-\r\nraum festlegen"),
                                   QStringLiteral("Planungszeitraum auf angegebene Zeitpunkte einstellen."));
    btn_OptimizePlanungZeitraum =
        knopf(p, QStringLiteral("btn_OptimizePlanungZeitraum"), QStringLiteral("Planungszeit-\r\nraum optimieren"),
              QStringLiteral("Planungszeitraum auf am frühesten beginnenden und am spätesten endenden Arbeitsgang "
                             "einstellen."));
    btn_ScrollToToday = knopf(p, QStringLiteral("btn_ScrollToToday"), QStringLiteral("'Jetzt' anzeigen"));
    dtp_DatumAnzeige = anzeigeDatum(p, "dtp_DatumAnzeige");
    btn_ScrollToDate = knopf(p, QStringLiteral("btn_ScrollToDate"), QStringLiteral("-> Datum anzeigen"));
    chbx_RuestzeitEinblenden = anzeigeHaken(p, "chbx_RuestzeitEinblenden", QStringLiteral("Rüstzeit anzeigen"));
    chbx_FertZeitEinblenden = anzeigeHaken(p, "chbx_FertZeitEinblenden", QStringLiteral("Fertigungszeit anzeigen"));
    chbx_FertigEinblenden = anzeigeHaken(p, "chbx_FertigEinblenden", QStringLiteral("Fertigungsfortschritt anzeigen"));
    chbx_ToottipsAnzeigen = anzeigeHaken(p, "chbx_ToottipsAnzeigen", QStringLiteral("Quick-Infos in Plantafel\r\nanzeigen"));
    chbx_HistogrammKostBelegGesamtAnzeigen = anzeigeHaken(p, "chbx_HistogrammKostBelegGesamtAnzeigen",
                                                          QStringLiteral("Histogramm 'Kostenstellen-\r\nBelegung Gesamt' anzeigen"));
    btn_HistogrammKostBelegGesamtEinpassen = knopf(p, QStringLiteral("btn_HistogrammKostBelegGesamtEinpassen"),
                                                   QStringLiteral("Histogrammbereich einpassen"));
    cbx_ZeitSkala = new QComboBox(p);
    cbx_ZeitSkala->setObjectName(QStringLiteral("cbx_ZeitSkala"));
    spe_ZoomFaktor = new QSpinBox(p);
    spe_ZoomFaktor->setObjectName(QStringLiteral("spe_ZoomFaktor"));
    // the field takes any number; the board refuses one outside 10…700
    spe_ZoomFaktor->setRange(0, 10000);
    spe_ZoomFaktor->setSingleStep(10);
    // The same 1 minute that Zeitlinie_Intervall falls back to.
    edt_ZeitlinieIntervall = new QLineEdit(QStringLiteral("1"), p);
    edt_ZeitlinieIntervall->setObjectName(QStringLiteral("edt_ZeitlinieIntervall"));
    btn_SetZeitlinieAktualisierung = knopf(p, QStringLiteral("btn_SetZeitlinieAktualisierung"), QStringLiteral("Aktivieren"));
    edt_SucheAuftragNr = new QLineEdit(p);
    edt_SucheAuftragNr->setObjectName(QStringLiteral("edt_SucheAuftragNr"));
    btn_SucheAuftragNr = knopf(p, QStringLiteral("btn_SucheAuftragNr"), QStringLiteral("Suchen"));
    chbx_SucheAGPlantafel = anzeigeHaken(p, "chbx_SucheAGPlantafel", QStringLiteral("In Plantafel suchen"));
    chbx_SucheNVAG = anzeigeHaken(p, "chbx_SucheNVAG", QStringLiteral("In nicht einplanten\r\nArbeitsgängen suchen"));
    edt_FilterAuftragNr = new QLineEdit(p);
    edt_FilterAuftragNr->setObjectName(QStringLiteral("edt_FilterAuftragNr"));
    edt_FilterAuftragPos = new QLineEdit(p);
    edt_FilterAuftragPos->setObjectName(QStringLiteral("edt_FilterAuftragPos"));
    btn_FilterAuftragAktualisieren = knopf(p, QStringLiteral("btn_FilterAuftragAktualisieren"), QStringLiteral("Aktualisieren"));
    // Radio buttons exclude each other within one parent. The two pairs therefore sit in boxes of
    // their own; in a common parent, choosing a direction would clear the choice of what a header
    // click does.
    auto* kopfklick = new QGroupBox(p);
    rbn_HeaderClick_Sprung = new QRadioButton(QStringLiteral("Verzweigung"), kopfklick);
    rbn_HeaderClick_Sprung->setObjectName(QStringLiteral("rbn_HeaderClick_Sprung"));
    rbn_HeaderClick_Sprung->setChecked(true);
    rbn_HeaderClick_Sortierung = new QRadioButton(QStringLiteral("Sortierung:"), kopfklick);
    rbn_HeaderClick_Sortierung->setObjectName(QStringLiteral("rbn_HeaderClick_Sortierung"));
    auto* richtung = new QGroupBox(p);
    rbn_SortAscending = new QRadioButton(QStringLiteral("Aufsteigend"), richtung);
    rbn_SortAscending->setObjectName(QStringLiteral("rbn_SortAscending"));
    rbn_SortAscending->setChecked(true);
    rbn_SortDescending = new QRadioButton(QStringLiteral("Absteigend"), richtung);
    rbn_SortDescending->setObjectName(QStringLiteral("rbn_SortDescending"));
    (new QHBoxLayout(kopfklick))->addWidget(rbn_HeaderClick_Sprung);
    kopfklick->layout()->addWidget(rbn_HeaderClick_Sortierung);
    (new QHBoxLayout(richtung))->addWidget(rbn_SortAscending);
    richtung->layout()->addWidget(rbn_SortDescending);
    // The direction counts only when a header click sorts, and the branch option is the one
    // checked at first.
    rbn_SortAscending->setEnabled(false);
    rbn_SortDescending->setEnabled(false);
    btn_AllesAktualisieren = knopf(p, QStringLiteral("btn_AllesAktualisieren"), QStringLiteral("Alles aktualisieren"));
    btn_Aktualisieren = knopf(p, QStringLiteral("btn_Aktualisieren"), QStringLiteral("Aktualisieren"),
                              QStringLiteral("Arbeitsgänge aktualisieren"));
    btn_SystemEinstellung = knopf(p, QStringLiteral("btn_SystemEinstellung"), QStringLiteral("Systemeinstellungen"));
    btn_PlandatenSichern = knopf(p, QStringLiteral("btn_PlandatenSichern"), QStringLiteral("Plandaten sichern"));
    btn_PlantafelBeenden = knopf(p, QStringLiteral("btn_PlantafelBeenden"), QStringLiteral("Plantafel beenden"));

    // rows of their own width, so that the panel fits a small screen
    const auto zeile = [&](int z, std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        l->setSpacing(4);
        for (QWidget* w : ws)
            l->addWidget(w);
        l->addStretch(1);
        g->addLayout(l, z, 0);
    };
    g->setVerticalSpacing(2);
    zeile(0, {new QLabel(QStringLiteral("Startzeitpunkt"), p), dtp_ProjektStart, new QLabel(QStringLiteral("Endezeitpunkt"), p),
              dtp_ProjektEnde, btn_SetPlanungZeitraum, btn_OptimizePlanungZeitraum, btn_ScrollToToday, dtp_DatumAnzeige,
              btn_ScrollToDate});
    zeile(1, {chbx_RuestzeitEinblenden, chbx_FertZeitEinblenden, chbx_FertigEinblenden, chbx_ToottipsAnzeigen,
              chbx_HistogrammKostBelegGesamtAnzeigen, btn_HistogrammKostBelegGesamtEinpassen});
    zeile(2, {new QLabel(QStringLiteral("Zeitskala"), p), cbx_ZeitSkala, new QLabel(QStringLiteral("Zoomfaktor (%)"), p),
              spe_ZoomFaktor, new QLabel(QStringLiteral("Intervall\r\n(Minuten)"), p), edt_ZeitlinieIntervall,
              btn_SetZeitlinieAktualisierung, btn_AllesAktualisieren, btn_Aktualisieren, btn_SystemEinstellung,
              btn_PlandatenSichern, btn_PlantafelBeenden});
    zeile(3, {edt_SucheAuftragNr, btn_SucheAuftragNr, chbx_SucheAGPlantafel, chbx_SucheNVAG,
              new QLabel(QStringLiteral("Nummer"), p), edt_FilterAuftragNr, new QLabel(QStringLiteral("Position"), p),
              edt_FilterAuftragPos, btn_FilterAuftragAktualisieren, kopfklick, richtung});

    connect(btn_SetPlanungZeitraum, &QPushButton::clicked, this, [this] { Planungszeitraum_Setzen(); });
    connect(btn_OptimizePlanungZeitraum, &QPushButton::clicked, this, [this] {
        vcg_Plantafel->Zeitbereich_Einpassen(60);
        _Knoten_Freigeben();
    });
    connect(btn_ScrollToToday, &QPushButton::clicked, this, [this] { vcg_Plantafel->Scrollen_Zu(QDateTime::currentDateTime()); });
    connect(btn_ScrollToDate, &QPushButton::clicked, this, [this] { Datum_Anzeigen(dtp_DatumAnzeige->dateTime()); });
    // The toggled signal also comes when code sets the check mark, so the chart's layers follow a
    // stored setting as well as a click. A box set to the state it has already sends nothing.
    connect(chbx_RuestzeitEinblenden, &QCheckBox::toggled, this,
            [this](bool an) { vcg_Plantafel->Ebene_Zeigen(QStringLiteral("Ruestzeit"), an); });
    connect(chbx_FertZeitEinblenden, &QCheckBox::toggled, this,
            [this](bool an) { vcg_Plantafel->Ebene_Zeigen(QStringLiteral("FertZeit"), an); });
    connect(chbx_FertigEinblenden, &QCheckBox::toggled, this,
            [this](bool an) { vcg_Plantafel->Ebene_Zeigen(QStringLiteral("FertigFortschritt"), an); });
    connect(chbx_ToottipsAnzeigen, &QCheckBox::toggled, this, [this](bool an) { vcg_Plantafel->ShowToolTip = an; });
    connect(chbx_HistogrammKostBelegGesamtAnzeigen, &QCheckBox::toggled, this, [this] { histogrammZeigen(); });
    connect(btn_HistogrammKostBelegGesamtEinpassen, &QPushButton::clicked, this,
            [this] { vcg_Plantafel->Histogramm_Einpassen(Plantafel_Histogramm); });
    // The activated signal comes from the user's choice only, so filling the box does not switch
    // the scale. The scale's key is in the item data, not in the text shown.
    connect(cbx_ZeitSkala, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { vcg_Plantafel->Zeitskala_Setzen(cbx_ZeitSkala->itemData(i).toString()); });
    // Waits until the entry is finished. Following each change while typing 150 would pass through
    // 1, which Zoom_Setzen refuses with a message.
    connect(spe_ZoomFaktor, &QSpinBox::editingFinished, this, [this] { Zoom_Setzen(spe_ZoomFaktor->value()); });
    connect(edt_ZeitlinieIntervall, &QLineEdit::returnPressed, this,
            [this] { Zeitlinie_Intervall(edt_ZeitlinieIntervall->text()); });
    connect(btn_SetZeitlinieAktualisierung, &QPushButton::clicked, this, [this] {
        // The timer's own state decides, so the button switches back and forth. Starting without
        // an argument keeps the interval the timer already has; Zeitlinie_Intervall is where it is
        // changed.
        const bool an = !tmr_Set_StichtagLinie->isActive();
        edt_ZeitlinieIntervall->setEnabled(an);
        if (an)
            tmr_Set_StichtagLinie->start();
        else
            tmr_Set_StichtagLinie->stop();
        btn_SetZeitlinieAktualisierung->setText(an ? QStringLiteral("Deaktivieren") : QStringLiteral("Aktivieren"));
    });
    // Goes through the button, so that Return does nothing while the button is disabled.
    connect(edt_SucheAuftragNr, &QLineEdit::returnPressed, this, [this] { btn_SucheAuftragNr->click(); });
    connect(btn_SucheAuftragNr, &QPushButton::clicked, this, [this] { Auftrag_Suchen(); });
    connect(btn_FilterAuftragAktualisieren, &QPushButton::clicked, this, [this] { Auftrag_Filtern(); });
    // Connecting one of the two radio buttons is enough: choosing the other switches this one off
    // and sends the signal with false.
    connect(rbn_HeaderClick_Sortierung, &QRadioButton::toggled, this, [this](bool an) {
        KopfklickSortiert = an;
        rbn_SortAscending->setEnabled(an);
        rbn_SortDescending->setEnabled(an);
    });
    connect(btn_AllesAktualisieren, &QPushButton::clicked, this, [this] { Alles_Aktualisieren(); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] {
        _Plantafel_Aktualisieren();
        // The list holds pointers to bars, and those from before the refresh must not be used by a
        // group action afterwards.
        MarkierteKnoten.clear();
    });
    connect(btn_SystemEinstellung, &QPushButton::clicked, this, [this] { Systemeinstellungen(); });
    connect(btn_PlandatenSichern, &QPushButton::clicked, this, [this] { Sichern_Klick(); });
    connect(btn_PlantafelBeenden, &QPushButton::clicked, this, [this] { Beenden_Klick(); });
    return p;
}

// Brings the date fields and the chart's time axis in line with Projektstart and Projektende. To
// be called after code has changed the two, as _Einplanen and Datum_Anzeigen do when a date lies
// outside the period.
void TFPlantafel::periodeFolgen()
{
    dtp_ProjektStart->setDateTime(Projektstart);
    dtp_ProjektEnde->setDateTime(Projektende);
    vcg_Plantafel->SetTimeScaleStart(Projektstart);
    vcg_Plantafel->SetTimeScaleEnd(Projektende);
}

// Fills the chart's working calendar from the settings: a profile for each kind of day, a week
// made of these profiles, and the week laid over a range of years. A drag from the list uses the
// chart's current calendar to move a start to the next working time.
void TFPlantafel::kalenderEinrichten()
{
    // Without this calendar there is nothing to fill, and the chart keeps whatever calendar it
    // has.
    TGanttKalender* k = vcg_Plantafel->Kalender(QStringLiteral("Kalender1"));
    if (!k)
        return;
    const auto zeit = [this](const char* s) { return m_einstellungen->Wert(QLatin1String(s)).toTime(); };
    const struct {
        const char* profil;
        const char* von;
        const char* bis;
        // Names the setting that makes the whole day free. Monday to Friday have none, so the null
        // pointer must be tested before it is used as a name.
        const char* frei;
    } tage[] = {{"MontagBisFreitag", "XGantt_ArbeitStart_MoFr", "XGantt_ArbeitEnde_MoFr", nullptr},
                {"Samstag", "XGantt_ArbeitStart_Sa", "XGantt_ArbeitEnde_Sa", "XGantt_Arbeit_Sa_Frei"},
                {"Sonntag", "XGantt_ArbeitStart_So", "XGantt_ArbeitEnde_So", "XGantt_Arbeit_So_Frei"}};
    for (const auto& t : tage) {
        // The day is emptied first and then given its one working interval, so a second run after
        // changed settings does not add to the old times. A Saturday with XGantt_Arbeit_Sa_Frei
        // set stays empty and thus has no working time.
        k->Tag_Leeren(QLatin1String(t.profil), QTime(0, 0), QTime(23, 59, 59));
        if (!t.frei || !m_einstellungen->Wert(QLatin1String(t.frei)).toBool())
            k->Intervall_Hinzufuegen(QLatin1String(t.profil), zeit(t.von), zeit(t.bis));
    }
    // Days count from Monday as 1 to Sunday as 7. The three calls together cover the week without
    // a gap.
    k->Woche_Setzen(QStringLiteral("Wochenprofil"), 1, 5, QStringLiteral("MontagBisFreitag"));
    k->Woche_Setzen(QStringLiteral("Wochenprofil"), 6, 6, QStringLiteral("Samstag"));
    k->Woche_Setzen(QStringLiteral("Wochenprofil"), 7, 7, QStringLiteral("Sonntag"));
    // Dates outside these years do not get the week profile.
    k->Wochenprofil_Zuweisen(QStringLiteral("Wochenprofil"), QDate(2000, 1, 1), QDate(2100, 12, 31));
    // Done last, when the calendar is complete.
    vcg_Plantafel->Kalender_Aktuell(QStringLiteral("Kalender1"));
}

// Fills the chart's two colour maps from the settings. Both know the same codes and differ only
// for code 10, where a planned and an unplanned operation have different colours. A new code must
// be entered here to get a colour in either map.
void TFPlantafel::farbtabellenSetzen()
{
    const auto farbe = [this](const char* s) {
        // A setting that cannot be read as a colour gives grey instead of stopping the setup.
        return T_dataPlantafel::Farbe(m_einstellungen->Wert(QLatin1String(s)).toString()).value_or(QColor(Qt::gray));
    };
    const struct {
        const char* code;
        const char* farbe;
        const char* farbeNV;
    } eintraege[] = {{"10", "Eingeplant_Farbe", "NichtEingeplant_Farbe"},
                     {"20", "Begonnen_Farbe", "Begonnen_Farbe"},
                     {"25", "InFertigung_Farbe", "InFertigung_Farbe"},
                     {"30", "Verzug_Stufe1_Farbe", "Verzug_Stufe1_Farbe"},
                     {"31", "Verzug_Stufe2_Farbe", "Verzug_Stufe2_Farbe"},
                     {"32", "Verzug_Stufe3_Farbe", "Verzug_Stufe3_Farbe"},
                     {"40", "Fertig_Farbe", "Fertig_Farbe"}};
    // Emptied before filling, so that changed colours replace the old entries and do not stand
    // beside them.
    vcg_Plantafel->Farbtabelle_Leeren(QStringLiteral("Farbe"));
    vcg_Plantafel->Farbtabelle_Leeren(QStringLiteral("FarbeNV"));
    for (const auto& e : eintraege) {
        vcg_Plantafel->Farbtabelle_Eintragen(QStringLiteral("Farbe"), QLatin1String(e.code), farbe(e.farbe));
        vcg_Plantafel->Farbtabelle_Eintragen(QStringLiteral("FarbeNV"), QLatin1String(e.code), farbe(e.farbeNV));
    }
}

// Sets the curve colours of the total load histogram. A chart without histograms, or without this
// one, is left as it is and no message is shown; histogrammZeigen reports it when the user asks
// for the histogram.
void TFPlantafel::histogrammEinrichten()
{
    if (vcg_Plantafel->Histogramme() == 0)
        return;
    if (TGanttHistogramm* h = vcg_Plantafel->Histogramm(Plantafel_Histogramm)) {
        const auto farbe = [this](const char* s) {
            return T_dataPlantafel::Farbe(m_einstellungen->Wert(QLatin1String(s)).toString()).value_or(QColor(Qt::gray));
        };
        h->Kurve.Linie = farbe("HistKostBelegGesamtLinie_Farbe");
        h->Kurve.Hintergrund = farbe("HistKostBelegGesamtHG_Farbe");
        h->Kurve.Vordergrund = farbe("HistKostBelegGesamtVG_Farbe");
    }
}

// Follows the check box. The message about a missing histogram comes only on switching it on, as
// there is nothing to complain about when hiding one that does not exist.
void TFPlantafel::histogrammZeigen()
{
    const bool an = chbx_HistogrammKostBelegGesamtAnzeigen->isChecked();
    if (!vcg_Plantafel->Histogramm(Plantafel_Histogramm)) {
        if (an)
            messageDlg(QStringLiteral("Das angegebene Histogramm '") + Plantafel_Histogramm +
                           QStringLiteral("' ist nicht vorhanden."),
                       MsgType::Information, mv::vcl::mbOK);
        return;
    }
    vcg_Plantafel->Histogramm_Zeigen(Plantafel_Histogramm, an);
    // There is nothing to fit while the histogram is hidden.
    btn_HistogrammKostBelegGesamtEinpassen->setEnabled(an);
}

// --- period, date, zoom, date line ----------------------------------------------------------

void TFPlantafel::Planungszeitraum_Setzen()
{
    // The period runs from midnight of the first day to midnight after the last, so that the last
    // day is included in full. Entering 1 March twice gives 1 March 00:00 to 2 March 00:00, a
    // valid period of one day.
    const QDateTime start(dtp_ProjektStart->date(), QTime(0, 0));
    const QDateTime ende(dtp_ProjektEnde->date().addDays(1), QTime(0, 0));
    if (!dtp_ProjektStart->date().isValid()) {
        messageDlg(QStringLiteral("Bitte geben Sie einen Startzeitpunkt für Ihr Projekt an."), MsgType::Information,
                   mv::vcl::mbOK);
        return;
    }
    // With 2 March as start and 1 March as end both limits fall on 2 March 00:00, which is refused
    // here together with ends lying further back.
    if (!(start < ende)) {
        messageDlg(QStringLiteral("Das Ende des Projektzeitraumes darf nicht vor dem Start des\r\nProjektzeitraumes liegen "
                                  "bzw. nicht mit diesem zusammenfallen.\r\n\r\nBitte korrigieren Sie Ihre Angaben."),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    Projektstart = start;
    Projektende = ende;
    // The chart is set directly and the date fields are left alone. With periodeFolgen the end
    // field would show the day after the one entered, because Projektende is the midnight
    // following it.
    vcg_Plantafel->SetTimeScaleStart(Projektstart);
    vcg_Plantafel->SetTimeScaleEnd(Projektende);
    _Knoten_Freigeben();
}

// Scrolls the chart to a date and offers to widen the period when the date lies outside. On a No
// nothing changes and the chart stays where it is.
void TFPlantafel::Datum_Anzeigen(const QDateTime& Datum)
{
    if (Datum < Projektstart || Datum > Projektende) {
        if (messageDlg(QStringLiteral("Das angegebene Datum liegt außerhalb des eingestellten Projektzeitraumes.\r\nSoll "
                                      "der Projektzeitraum entsprechend angepasst werden?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrNo)
            return;
        // Leaves some room around the date: one day before it at the start, three days after it at
        // the end. For a period to 31 March, 10 April moves the end to 13 April and keeps the
        // start.
        if (Datum < Projektstart)
            Projektstart = Datum.addDays(-1);
        if (Datum > Projektende)
            Projektende = Datum.addDays(3);
        // The time axis has to reach the date before the chart can scroll to it.
        periodeFolgen();
    }
    vcg_Plantafel->Scrollen_Zu(Datum);
}

void TFPlantafel::Zoom_Setzen(int Prozent)
{
    // 10 and 700 themselves are accepted. A refused value leaves the chart's zoom as it was.
    if (Prozent < 10 || Prozent > 700) {
        messageDlg(QStringLiteral("Zoomfaktor außerhalb gültiger Grenzen (10% - 700%)."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // The spin box also reports the end of an entry when it merely loses the focus; an unchanged
    // value then causes no new zoom.
    if (Prozent != vcg_Plantafel->ZoomFactor())
        vcg_Plantafel->SetZoomFactor(Prozent);
}

void TFPlantafel::Zeitlinie_Intervall(const QString& Text)
{
    bool zahl = false;
    // Text that is not a number counts as 1 without a message, while 0 or a negative number is
    // reported first and then replaced by 1.
    int minuten = Text.trimmed().toInt(&zahl);
    if (!zahl)
        minuten = 1;
    if (minuten <= 0) {
        messageDlg(QStringLiteral("Das Aktualisierungintervall für die Zeitlinie\r\ndarf nicht kleiner als 1 Minute sein.\r\n"
                                  "Es wird der Standardwert (1 Minute) verwendet."),
                   MsgType::Warning, mv::vcl::mbOK);
        minuten = 1;
    }
    // The timer counts in milliseconds: 5 minutes become 300000. Starting it also restarts one
    // that is running, so the new interval counts from now.
    tmr_Set_StichtagLinie->start(minuten * 60000);
}

// --- search and filter -------------------------------------------------------------------------

void TFPlantafel::Auftrag_Suchen()
{
    // At least one place must be searched. The unplanned list exists in edit mode only, so in
    // read-only mode the chart is always included; in edit mode the chart is chosen if neither box
    // is checked. The boxes are really set, so the user sees where the search went.
    if (!m_bearbeiten && !chbx_SucheAGPlantafel->isChecked())
        chbx_SucheAGPlantafel->setChecked(true);
    if (m_bearbeiten && !chbx_SucheAGPlantafel->isChecked() && !chbx_SucheNVAG->isChecked())
        chbx_SucheAGPlantafel->setChecked(true);
    bool zahl = false;
    const int auftrag = edt_SucheAuftragNr->text().trimmed().toInt(&zahl);
    // Covers an empty field too, and text such as "12a", which is not taken as 12.
    if (!zahl) {
        messageDlg(QStringLiteral("Bitte geben Sie eine gültige Auftragsnummer ein."), MsgType::Information, mv::vcl::mbOK);
        edt_SucheAuftragNr->clear();
        edt_SucheAuftragNr->setFocus();
        return;
    }
    if (m_bearbeiten && chbx_SucheNVAG->isChecked()) {
        bool gefunden = false;
        // Finds the first unplanned operation of the order. Ungeplant_Waehlen moves the table
        // itself, so the loop must end right after it.
        for (MemTbl_Plandaten.first(); !MemTbl_Plandaten.eof(); MemTbl_Plandaten.next())
            if (MemTbl_Plandaten.fieldByName(QStringLiteral("AUFTRAGNR")).asInteger() == auftrag) {
                gefunden = Ungeplant_Waehlen(MemTbl_Plandaten.fieldByName(QStringLiteral("KOSTRESNR")).asInteger());
                break;
            }
        // Not finding it here does not end the search; with both boxes checked the chart comes
        // next, and the message says so.
        if (!gefunden)
            messageDlg(QStringLiteral("Zum angegebenen Auftrag konnte in den nicht eingeplanten\r\nArbeitsgängen kein "
                                      "Arbeitsgang gefunden werden.") +
                           (chbx_SucheAGPlantafel->isChecked()
                                ? QStringLiteral("\r\nEs wird jetzt in der Plantafel nach Arbeitsgängen gesucht.")
                                : QString()),
                       MsgType::Information, mv::vcl::mbOK);
    }
    // Independent of the first part: the chart is searched even when the unplanned list already
    // had a match.
    if (chbx_SucheAGPlantafel->isChecked()) {
        if (MemTbl_AGGeplant.recordCount() == 0 || !MemTbl_AGGeplant.locate(QStringLiteral("AUFTRAGNR"), auftrag)) {
            messageDlg(QStringLiteral("Zum angegebenen Auftrag konnte in der Plantafel\r\nkein Arbeitsgang gefunden werden."),
                       MsgType::Information, mv::vcl::mbOK);
        } else if (messageDlg(QStringLiteral("Zum angegebenen Auftrag wurde in der Plantafel\r\nmindestens 1 Arbeitsgang "
                                             "gefunden.\r\nSoll dieser Arbeitsgang angezeigt werden?"),
                              MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrNo) {
            // The table's row leads to the bar by the operation's number. Without a bar for it
            // nothing is scrolled or marked.
            if (TGanttKnoten* k = Knoten_Von(MemTbl_AGGeplant.fieldByName(QStringLiteral("KOSTRESNR")).asInteger())) {
                vcg_Plantafel->Scrollen_Zu(vcg_Plantafel->Start(k));
                vcg_Plantafel->Knoten_Zeigen(k);
                vcg_Plantafel->Markieren(k, true);
            }
        }
    }
    // The number stays marked, so that typing the next one replaces it.
    edt_SucheAuftragNr->selectAll();
}

void TFPlantafel::Auftrag_Filtern()
{
    bool zahl = false;
    // The order number is required, the position is optional. 4711 and 2 give "(AUFTRAGNR = 4711)
    // and (AUFTRAGPOS = 2)"; with an empty or non-numeric position just the first part is used,
    // which shows the order's operations of any position.
    const int nr = edt_FilterAuftragNr->text().trimmed().toInt(&zahl);
    if (edt_FilterAuftragNr->text().trimmed().isEmpty() || !zahl) {
        messageDlg(QStringLiteral("Bitte geben Sie eine Auftragsnummer an."), MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // numbers only go into the filter text
    QString filter = QStringLiteral("(AUFTRAGNR = %1)").arg(nr);
    bool posZahl = false;
    const int pos = edt_FilterAuftragPos->text().trimmed().toInt(&posZahl);
    if (posZahl)
        filter += QStringLiteral(" and (AUFTRAGPOS = %1)").arg(pos);
    // The filter acts on the table of unplanned operations, so the chart's bars are not affected.
    // The list is a loaded copy and must be filled again to show it.
    MemTbl_Plandaten.setFilter(filter);
    MemTbl_Plandaten.setFiltered(true);
    Liste_Zeigen();
}

// --- the unplanned list ------------------------------------------------------------------------------

void TFPlantafel::spaltentitel()
{
    // Works out the columns of the lists and their titles. The two lists belong together by index:
    // the header click in chartEreignisse uses the column number to look into m_spalten. They must
    // therefore be filled in step.
    m_spalten.clear();
    m_titel.clear();
    const QString abschnitt = QStringLiteral("MAPPING_FELDTITEL_AG");
    // The mapping in the settings decides on order and titles; entries naming a field the table
    // does not have are left out.
    for (const QString& s : m_einstellungen->_Mapping_Schluessel(abschnitt))
        if (MemTbl_Plandaten.findField(s)) {
            m_spalten << s;
            QString t = m_einstellungen->_Mapping_Wert(abschnitt, s);
            // The star marks the column whose header opens the production order, which
            // Fertigungsauftrag_Aufrufen does for the MV interface only.
            if (s == QLatin1String("AUFTRAGNR") && m_einstellungen->Schnittstelle_Import() == QLatin1String("MV"))
                t += QStringLiteral(" *");
            m_titel << t;
        }
    // Without a usable mapping the built-in columns are shown, with their field names as titles
    // and the same star.
    if (m_spalten.isEmpty())
        for (const char* s : kAnzeigeSpalten) {
            m_spalten << QLatin1String(s);
            m_titel << (QLatin1String(s) == QLatin1String("AUFTRAGNR") &&
                                m_einstellungen->Schnittstelle_Import() == QLatin1String("MV")
                            ? QStringLiteral("AUFTRAGNR *")
                            : QLatin1String(s));
        }
}

// Refills the lists from the tables, renews the highlighting of equal orders and returns to the
// operation chosen before. To be called after rows were added, removed or filtered, since the
// lists do not follow the tables by themselves.
void TFPlantafel::Liste_Zeigen()
{
    // Worked out once, on the first call; later calls reuse the columns.
    if (m_spalten.isEmpty())
        spaltentitel();
    // Loading the list and the loop below move the table, so its operation is remembered here by
    // number. 0 stands for an empty table, and then nothing is chosen again.
    const int merk = MemTbl_Plandaten.recordCount() ? MemTbl_Plandaten.fieldByName(QStringLiteral("KOSTRESNR")).asInteger() : 0;
    // Keeps listeAuswahlGeaendert quiet while the list is rebuilt; otherwise the selection changes
    // on the way would move the table and change the highlighted order.
    m_listeFuellen = true;
    // the list of operations not planned is shown in edit mode only; the
    // rows of their work centres stand on the chart before one is taken over
    if (m_bearbeiten) {
        m_listeNV->Laden(MemTbl_Plandaten, m_spalten, m_titel);
        QStringList kostenstellen;
        // Created once ahead of the loop: it reads through the table and so gives the cost centre
        // of whichever row the table stands on. Operations of one cost centre put its name into
        // the list repeatedly.
        const TPlantafelZeile z(MemTbl_Plandaten);
        for (MemTbl_Plandaten.first(); !MemTbl_Plandaten.eof(); MemTbl_Plandaten.next())
            kostenstellen << Plantafel_Kostenstelle(z);
        vcg_Plantafel->Gruppen_Vorgeben(kostenstellen);
    }
    if (ip_Arbeitsgaenge->isVisibleTo(this))
        m_listeGeplant->Laden(MemTbl_AGGeplant, m_spalten, m_titel);
    m_listeNV->Hervorheben(AuftragHervorheben,
                           T_dataPlantafel::Farbe(m_einstellungen->Wert(QStringLiteral("GleicheAuftraege_Farbe")).toString())
                               .value_or(QColor(Qt::yellow)));
    // Reset before the operation is chosen again, as that choice is meant to reach
    // listeAuswahlGeaendert.
    m_listeFuellen = false;
    if (merk)
        Ungeplant_Waehlen(merk);
}

// Chooses an unplanned operation in table and list. The result tells whether the table has it and
// now stands on it, which is what _Einplanen needs; a row absent from the list alone does not make
// it false.
bool TFPlantafel::Ungeplant_Waehlen(int KostResNr)
{
    if (MemTbl_Plandaten.recordCount() == 0 || !MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), KostResNr))
        return false;
    // chosen in the list as by a click (its order is highlighted)
    if (const int z = m_listeNV->ZeileVon(KostResNr); z >= 0) {
        // Both calls are needed: the current index is what markierteZeileWaehlen and
        // listeAuswahlGeaendert read, the selected row is what the user sees and what the count of
        // chosen rows is based on.
        dbg_ArbeitsgaengeNV->setCurrentIndex(m_listeNV->index(z, 0));
        dbg_ArbeitsgaengeNV->selectRow(z);
    }
    return true;
}

// Keeps the table on the row chosen in the list, highlights the operations of the same order and
// switches the take-over buttons. It is connected to two signals and may run twice for one click,
// so it must stay harmless when repeated.
void TFPlantafel::listeAuswahlGeaendert()
{
    if (m_listeFuellen)
        return;
    const int zeile = dbg_ArbeitsgaengeNV->currentIndex().row();
    // Goes by the operation's number, because sorting changes the list's order but not the
    // table's.
    if (zeile >= 0 && MemTbl_Plandaten.locate(QStringLiteral("KOSTRESNR"), m_listeNV->Nummer(zeile))) {
        const int auftrag = MemTbl_Plandaten.fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
        // Moving between operations of one order needs no new highlighting.
        if (auftrag != AuftragHervorheben) {
            AuftragHervorheben = auftrag;
            m_listeNV->Hervorheben(
                auftrag, T_dataPlantafel::Farbe(m_einstellungen->Wert(QStringLiteral("GleicheAuftraege_Farbe")).toString())
                             .value_or(QColor(Qt::yellow)));
        }
    }
    // several rows chosen: the take-over buttons wait
    const bool mehrere = dbg_ArbeitsgaengeNV->selectionModel()->selectedRows().size() > 1;
    // The take-over works on a single operation, the current one, so with several rows chosen it
    // would be unclear which is meant.
    for (QPushButton* b : {btn_AGEinplanOptionen, btn_AGUebernehmenVorMarkiertenAG, btn_AGUebernehmenNachMarkiertenAG,
                           btn_AGGleicherStartMarkierterAG, btn_AGGleichesEndeMarkierterAG,
                           btn_AGStartFertigenMarkierterAGEndeFertigen, btn_AGStartRuestenMarkierterAGStartFertigen})
        b->setEnabled(!mehrere);
}

// Hands the current row's order to the callback of the surrounding program. Outside the MV
// interface, without a callback or with an empty table it does nothing, so callers need not check
// beforehand.
void TFPlantafel::Fertigungsauftrag_Aufrufen()
{
    if (m_einstellungen->Schnittstelle_Import() != QLatin1String("MV") || !IPlantafel_MV ||
        !IPlantafel_MV->OnGetAuftragMV || MemTbl_Plandaten.recordCount() == 0)
        return;
    IPlantafel_MV->OnGetAuftragMV(MemTbl_Plandaten.fieldByName(QStringLiteral("AUFTRAGNR")).asInteger(),
                                  MemTbl_Plandaten.fieldByName(QStringLiteral("AUFTRAGPOS")).asInteger());
}

// --- buttons -----------------------------------------------------------------------------------------------

void TFPlantafel::Alles_Aktualisieren()
{
    // Stays false when _Plantafel_Aufbauen returns without having loaded, and the unsaved changes
    // then remain marked below.
    bool geladen = false;
    {
        // The block limits the wait cursor to the rebuilding; it is gone before the lists are
        // filled.
        mv::vcl::WaitCursor sanduhr;
        try {
            geladen = _Plantafel_Aufbauen(m_bearbeiten);
        } catch (const std::exception& e) {
            messageDlg(QStringLiteral("Fehler beim Aktualisieren der Plantafel:\r\n") + QString::fromUtf8(e.what()),
                       MsgType::Warning, mv::vcl::mbOK);
            geladen = true;
        }
    }
    // In read-only mode the data is fetched by a timer. Starting it again puts the next fetch a
    // full interval after this refresh.
    if (!m_bearbeiten)
        tmr_GetDaten->start();
    // a cancelled question keeps the unsaved work marked
    if (geladen)
        AenderungenOffen = false;
    // The rebuilt chart may have other bars, so the pointers marked before are dropped ahead of
    // further group actions.
    MarkierteKnoten.clear();
    Liste_Zeigen();
    _Knoten_Freigeben();
}

void TFPlantafel::Systemeinstellungen()
{
    auto* d = mv::vcl::createForm<TFPlantafel_SystemEinstellung>(this, *m_einstellungen, m_administrator);
    // The dialog gets the time scales on offer from the board before it is shown. It works on the
    // board's own settings object, which is passed in at its creation.
    d->_Zeitskalen_Uebernehmen(Zeitskalen_Auswahl());
    d->showModal();
    d->free();
}

// Connects the chart and the list of unplanned operations with the form. The list must have its
// model by then: setting a model gives the view a new selection model, and the connections made
// here would hang on the old one.
void TFPlantafel::chartEreignisse()
{
    chartEreignisseAktionen();
    // Kind 1 with a bar gets the bar's tooltip, kind 2 a fixed text for the total load. In other
    // cases the text passed in is left as it is.
    vcg_Plantafel->OnToolTipText = [](TGanttKnoten* k, int art, int, int, QString& text, int&) {
        if (art == 1 && k)
            text = Plantafel_Tooltip(*k);
        else if (art == 2)
            text = QStringLiteral("Gesamtbelegung aller Kostenstellen");
    };
    connect(dbg_ArbeitsgaengeNV->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { listeAuswahlGeaendert(); });
    // The current row can change without the selection changing, for example with Ctrl and the
    // arrow keys, and the table has to follow then too.
    connect(dbg_ArbeitsgaengeNV->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { listeAuswahlGeaendert(); });
    connect(dbg_ArbeitsgaengeNV->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        // The header's column number is used as an index into m_spalten, so it is checked against
        // the list first.
        if (s < 0 || s >= m_spalten.size())
            return;
        // The radio buttons decide between sorting and branching. Sorting rearranges the list
        // alone; the branch reacts to the order number's column and leaves clicks on other headers
        // without effect.
        if (KopfklickSortiert) {
            m_listeNV->sort(s, rbn_SortDescending->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder);
        } else if (m_spalten[s].compare(QLatin1String("AUFTRAGNR"), Qt::CaseInsensitive) == 0) {
            Fertigungsauftrag_Aufrufen();
        }
    });
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("ppm_NVAG"));
    auto* eintrag = menue->addAction(QStringLiteral("Fertigungsauftrag aufrufen"));
    eintrag->setObjectName(QStringLiteral("pmi_FAAufrufen"));
    connect(eintrag, &QAction::triggered, this, [this] { Fertigungsauftrag_Aufrufen(); });
    // Visibility and text are set at each opening, as the current row may have changed since the
    // last one. With an empty table the entry shows its general text without a number.
    connect(menue, &QMenu::aboutToShow, this, [this, eintrag] {
        const bool zeilen = MemTbl_Plandaten.recordCount() > 0;
        eintrag->setVisible(m_einstellungen->Schnittstelle_Import() == QLatin1String("MV"));
        eintrag->setText(zeilen ? QStringLiteral("Fertigungsauftrag ") +
                                      MemTbl_Plandaten.fieldByName(QStringLiteral("AUFTRAGNR")).asString() +
                                      QStringLiteral(" aufrufen")
                                : QStringLiteral("Fertigungsauftrag aufrufen"));
    });
    // The signal comes only if the list's context menu policy is set to custom. A scroll area
    // reports the position relative to its viewport, so the viewport does the conversion; using
    // the list itself would place the menu off by the header's height.
    connect(dbg_ArbeitsgaengeNV, &QWidget::customContextMenuRequested, this,
            [this, menue](const QPoint& p) { menue->popup(dbg_ArbeitsgaengeNV->viewport()->mapToGlobal(p)); });
}
