/*
 * Offers the user a choice between opening the planning board for viewing or for editing, and
 * manages the planning right that editing requires. Both click handlers set the mode flag and then
 * share one start routine, which creates the data and event modules if needed, wires them together
 * and opens the board. The edit path first claims the right and falls back to an offer of view
 * mode when the claim does not succeed. The dialog refuses to close while a board is open, because
 * closing gives back the right and destroys the modules the boards share.
 */
#include "planning/board/fplantafelstart.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/diagnostics/testedb.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/services/dateihilfen.h"
#include "planning/board/fplantafel.h"
#include "planning/board/plantafelmodule.h"
#include "planning/daten/planungsrecht.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

namespace {

// Key under which the planning right is read, claimed and released. All three calls must use the
// same value, or a release would miss the row that was claimed.
const QString kStartModul = QStringLiteral("PLANTAFEL");

// Yields false when no query function is installed, so the board then opens without administrator
// mode.
bool startAdministrator()
{
    const auto& abfrage = Administratormodus_Abfrage();
    return abfrage && abfrage();
}

// Walks the screen's form list and keeps the boards that are still alive. Boards already released
// or being destroyed are skipped, so one that is just going away neither blocks closing this
// dialog nor counts as an open editor.
QList<TFPlantafel*> startOffeneTafeln()
{
    QList<TFPlantafel*> l;
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
        if (auto* t = qobject_cast<TFPlantafel*>(f); t && !t->isReleased() && !t->isDestroying())
            l << t;
    return l;
}

} // namespace

TFPlantafelStart_MV::TFPlantafelStart_MV(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FPlantafelStart_MV"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    // Lets the form see keys before the focused button does, which the Escape handling in keyDown
    // relies on.
    setKeyPreview(true);
    setClientSize(400, 200);
    m_recht = new T_dataPlanungsrecht(this);
    auto* haupt = new QVBoxLayout(this);
    fensterbau::kopf(this, QStringLiteral("Plantafel-Start"),
                     QStringLiteral("Bitte wählen Sie, in welchem Modus die Plantafel gestartet werden soll. Beabsichtigen "
                                    "Sie, im Bearbeitungsmodus zu starten, muss Ihnen zunächst das Planungsrecht zugewiesen "
                                    "werden."),
                     60, "ip_Header");
    setCaption(QStringLiteral("Plantafel-Start"));
    auto* knoepfe = new QHBoxLayout;
    btn_StartPlantafelAnsicht =
        fensterbau::knopfInZeile(this, knoepfe, "btn_StartPlantafelAnsicht", QStringLiteral("Im Ansichtsmodus starten"));
    btn_StartPlantafelBearbeitung = fensterbau::knopfInZeile(this, knoepfe, "btn_StartPlantafelBearbeitung",
                                                             QStringLiteral("Im Bearbeitungsmodus starten"));
    cpg_ProgressDisplay = new QProgressBar(this);
    cpg_ProgressDisplay->setObjectName(QStringLiteral("cpg_ProgressDisplay"));
    cpg_ProgressDisplay->setRange(0, 1);
    cpg_ProgressDisplay->setValue(0);
    cpg_ProgressDisplay->setEnabled(false);
    knoepfe->addWidget(cpg_ProgressDisplay);
    haupt->addLayout(knoepfe);
    auto* unten = new QHBoxLayout;
    sbr_Status = new QStatusBar(this);
    sbr_Status->setObjectName(QStringLiteral("sbr_Status"));
    sbr_Status->setSizeGripEnabled(false);
    unten->addWidget(sbr_Status, 1);
    btn_Schliessen = fensterbau::knopfInZeile(this, unten, "btn_Schliessen", QStringLiteral("Schließen"));
    haupt->addLayout(unten);
    tmr_ResetStatus = new QTimer(this);
    tmr_ResetStatus->setObjectName(QStringLiteral("tmr_ResetStatus"));
    tmr_ResetStatus->setInterval(1000);
    // The timer repeats by default; stopping it here makes each start() clear the status line
    // once, about a second later.
    connect(tmr_ResetStatus, &QTimer::timeout, this, [this] {
        sbr_Status->clearMessage();
        tmr_ResetStatus->stop();
    });
    tmr_ResetStatus->start();
    connect(btn_StartPlantafelAnsicht, &QPushButton::clicked, this, [this] { Ansicht_Klick(); });
    connect(btn_StartPlantafelBearbeitung, &QPushButton::clicked, this, [this] { Bearbeitung_Klick(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
    // The claim and the release both identify the holder by this address together with the login,
    // so it is fetched once and kept for the life of the dialog.
    _Get_IP_Adresse(IP_Adresse);
}

TFPlantafelStart_MV::~TFPlantafelStart_MV() = default;

QString TFPlantafelStart_MV::Statustext() const
{
    return sbr_Status->currentMessage();
}

// Processing events lets the text appear before the caller goes on with blocking work. Other
// pending events are delivered too, so slots may run inside this call.
void TFPlantafelStart_MV::statusText(const QString& Text)
{
    sbr_Status->showMessage(Text);
    QApplication::processEvents();
}

// Opens a board in the mode held in Bearbeitungsmodus, which the caller must set beforehand.
// Claiming the right is also the caller's job; nothing here checks it.
void TFPlantafelStart_MV::_Plantafel_Starten()
{
    mv::vcl::WaitCursor sanduhr;
    cpg_ProgressDisplay->setEnabled(true);
    // A range of 0 to 0 makes QProgressBar show a busy indicator, since the duration is unknown.
    // The range 0 to 1 with value 0 puts it back to idle.
    cpg_ProgressDisplay->setRange(0, 0);
    // Both modules are reused if they exist, so a second board shares them with the first. They
    // live until doClose resets them.
    if (!dataPlantafel_MV)
        dataPlantafel_MV = std::make_unique<T_dataPlantafel_MV>();
    if (!IPlantafel_MV)
        IPlantafel_MV = std::make_unique<TIPlantafel_MV>();
    T_dataPlantafel_MV* d = dataPlantafel_MV.get();
    // the board's saves check that this login at this workstation still
    // holds the editing right
    d->Bearbeiter_Setzen(Anmeldename, IP_Adresse);
    TIPlantafel_MV& e = *IPlantafel_MV;
    // The handlers are assigned anew on every start and capture the data module as a raw pointer,
    // so they must not be called after that module is gone.
    e.OnGetArbeitsgaenge = [d](const QDateTime& seit, bool geplant, mv::db::MemoryDataSet& t) {
        return d->_Get_Arbeitsgaenge(seit, geplant, t);
    };
    e.OnGetAGBegonnen = [d](mv::db::MemoryDataSet& t) { return d->_Get_AGBegonnen(t); };
    e.OnGet_Status_Begonnen_InFertigung_AG = [d](mv::db::MemoryDataSet& t) {
        return d->_Get_Status_Begonnen_InFertigung_AG(t);
    };
    e.OnGetBDEZeiten = [d](int ab, mv::db::MemoryDataSet& t) { return d->_Get_BDEZeiten(ab, t); };
    e.OnGetAuftragMV = [](int AuftragNr, int) { _Lagerauftrag_Oeffnen(AuftragNr); };
    e.OnSetAGDaten = [d](mv::db::MemoryDataSet& t) { return d->_Set_AGDaten(t); };
    e.OnProtokollAGGeloeschtMV = [d](mv::db::MemoryDataSet& t) { return d->_Protokoll_AG_Geloescht(t); };
    // the dialog that opened the latest board answers these two
    QPointer<TFPlantafelStart_MV> ich(this);
    // The QPointer becomes null once the dialog is destroyed, which turns a late call into a
    // no-op.
    e.OnReleasePlanungRecht = [ich](bool bearbeiten) {
        if (ich)
            ich->_PlanungRecht_Freigeben(bearbeiten);
    };
    e.OnStatusMeldungMV = [ich](const QString& text, bool start, bool aus) {
        if (ich)
            ich->_Statusmeldung_Anzeigen(text, start, aus);
    };
    // A failure while creating or showing the board is reported here and not passed on, so the
    // progress bar below is reset in either case.
    try {
        m_letzte = mv::vcl::createForm<TFPlantafel>(_Hauptfenster(), startAdministrator(), Anmeldename, Bearbeitungsmodus);
        m_letzte->show();
    } catch (const std::exception& ex) {
        mv::vcl::messageDlg(QString::fromUtf8(ex.what()), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
    cpg_ProgressDisplay->setRange(0, 1);
    cpg_ProgressDisplay->setValue(0);
    cpg_ProgressDisplay->setEnabled(false);
}

// Looks for a board already in edit mode and, if there is one, brings it to the front and restores
// it from minimized. A true result tells the caller not to start another.
bool TFPlantafelStart_MV::_Bearbeitungsmodus_Offen()
{
    for (TFPlantafel* t : startOffeneTafeln())
        if (t->Bearbeitungsmodus()) {
            t->bringToFront();
            if (t->isMinimized())
                t->setFormWindowState(mv::vcl::WindowState::Normal);
            return true;
        }
    return false;
}

// Does nothing for a board in view mode, as that never claimed the right. Status changes to "N"
// only when the call succeeds and also reports true; otherwise it keeps its old value.
void TFPlantafelStart_MV::_PlanungRecht_Freigeben(bool pbBearbeitungsModus)
{
    if (!pbBearbeitungsModus)
        return;
    // given back only by its holder: this login at this workstation
    const TErgebnis<bool> r = m_recht->_PlanungBerechtigung_Zuweisen(kStartModul, IP_Adresse, QStringLiteral("N"), Anmeldename);
    if (r && *r)
        Status = QStringLiteral("N");
}

// Messages not meant for the start dialog are dropped. The reset timer is not started here, so the
// text stays until a later timeout or message replaces it.
void TFPlantafelStart_MV::_Statusmeldung_Anzeigen(const QString& pcStatusText, bool pbNurPlantafelStart,
                                                  bool pbDisableProgressDisplay)
{
    if (!pbNurPlantafelStart)
        return;
    sbr_Status->showMessage(pcStatusText);
    if (pbDisableProgressDisplay) {
        cpg_ProgressDisplay->setRange(0, 1);
        cpg_ProgressDisplay->setValue(0);
        cpg_ProgressDisplay->setEnabled(false);
        QApplication::processEvents();
    }
}

void TFPlantafelStart_MV::Ansicht_Klick()
{
    Bearbeitungsmodus = false;
    statusText(QStringLiteral("Plantafel startet (Ansichtsmodus)..."));
    _Plantafel_Starten();
    tmr_ResetStatus->start();
}

// Claims the right before starting in edit mode. Example: if a colleague holds it, the claim
// returns false, Berechtigt becomes false, the holder's name and date are shown, and the user may
// start in view mode instead.
void TFPlantafelStart_MV::Bearbeitung_Klick()
{
    if (_Bearbeitungsmodus_Offen()) {
        statusText(QStringLiteral("Plantafel bereits im Bearbeitungsmodus geöffnet."));
        tmr_ResetStatus->start();
        return;
    }
    // Cleared first so that a failed read cannot leave the holder from an earlier click on
    // display.
    Status = QStringLiteral("N");
    StatusDatum = QDateTime();
    Mitarbeiter.clear();
    // This read only supplies information. Its failure is shown but does not end the process,
    // because the claim below makes the decision.
    if (const TErgebnis<TPlanungsrecht> r = m_recht->_PlanungBerechtigung_Ermitteln(kStartModul); r) {
        Status = r->Status;
        StatusDatum = r->Datum;
        Mitarbeiter = r->Mitarbeiter;
    } else {
        _Ergebnis_Zeigen(r, QStringLiteral("TFPlantafelStart_MV._PlanungBerechtigung_Ermitteln"));
    }
    // taken in one step that changes the row only while it is free (or
    // this login's at this workstation)
    statusText(QStringLiteral("Planungsberechtigung wird zugewiesen..."));
    const TErgebnis<bool> z =
        m_recht->_PlanungBerechtigung_Zuweisen(kStartModul, IP_Adresse, QStringLiteral("J"), Anmeldename);
    if (!z)
        _Ergebnis_Zeigen(z, QStringLiteral("TFPlantafelStart_MV._PlanungBerechtigung_Zuweisen"));
    // An error and a refusal both count as not entitled, so either one leads to the view mode
    // question.
    Berechtigt = z && *z;
    if (Berechtigt) {
        Status = QStringLiteral("J");
    } else {
        // who holds it now
        if (const TErgebnis<TPlanungsrecht> r = m_recht->_PlanungBerechtigung_Ermitteln(kStartModul); r) {
            StatusDatum = r->Datum;
            Mitarbeiter = r->Mitarbeiter;
        }
    }
    if (!Berechtigt) {
        statusText(QStringLiteral("Planungsberechtigung bereits vergeben. Warte auf Anweisung..."));
        const QString frage = QStringLiteral("Die Planungsberechtigung wurde bereits vergeben.\r\nDatum:\t\t") +
                              QLocale().toString(StatusDatum, QLocale::ShortFormat) + QStringLiteral("\r\nMitarbeiter:\t") +
                              Mitarbeiter + QStringLiteral("\r\nIP-Adresse:\t") + IP_Adresse + QStringLiteral("\r\n\r\n") +
                              QStringLiteral("Möchten Sie statt dessen die Plantafel im Ansichtsmodus starten?");
        if (mv::vcl::messageDlg(frage, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrNo) {
            statusText(QStringLiteral("Vorgang abgebrochen."));
        } else {
            Bearbeitungsmodus = false;
            statusText(QStringLiteral("Plantafel startet (Ansichtsmodus)..."));
            _Plantafel_Starten();
        }
        tmr_ResetStatus->start();
        return;
    }
    Bearbeitungsmodus = true;
    statusText(QStringLiteral("Plantafel startet (Bearbeitungsmodus)..."));
    _Plantafel_Starten();
    tmr_ResetStatus->start();
}

// Open boards still use the modules that doClose destroys, so closing is refused until the last
// one is gone.
bool TFPlantafelStart_MV::closeQuery()
{
    if (!startOffeneTafeln().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es ist noch mindestens eine Plantafel geöffnet.\r\nBitte beenden Sie alle "
                                           "Plantafeln, bevor Sie\r\ndieses Fenster schließen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    return TFQuorForm_MV::closeQuery();
}

// The base class runs first so that its choice of close action is overridden by Free, which has
// the form destroyed after closing.
void TFPlantafelStart_MV::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
    // the holder check keeps another workstation's permission
    _PlanungRecht_Freigeben(true);
    // The event module goes first because its handlers point into the data module.
    IPlantafel_MV.reset();
    dataPlantafel_MV.reset();
}

void TFPlantafelStart_MV::keyDown(mv::vcl::KeyEventArgs& args)
{
    // Escape goes through the close button, so the open board check in closeQuery applies here as
    // well.
    if (args.key == Qt::Key_Escape) {
        btn_Schliessen->click();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
