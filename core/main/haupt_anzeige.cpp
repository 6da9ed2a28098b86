// The main window's first show, its activation and its close.
#include "core/main/haupt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/main/hauptwerte.h"
#include "core/main/kerndienste.h"
#include "core/main/signalende.h"
#include "core/main/verwaltungsdienste.h"
#include "core/main/willkommen.h"
#include "core/objects/objekte.h"
#include "core/schnittstellen/auftragsuebersicht.h"
#include "core/schnittstellen/betriebszustand.h"
#include "core/schnittstellen/edi.h"
#include "core/schnittstellen/postausgang.h"
#include "core/schnittstellen/reportlayout.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/sperre/datasperre.h"
#include "core/sperre/handles.h"
#include "platform/db/database.h"
#include "platform/db/eventalerter.h"
#include "platform/db/query.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using mv::vcl::Form;

namespace {

// the program's own window message: the deferred start work after the show
constexpr int WM_POSTAUSGANG_PRUEFEN = 1024 + 3000;
// how long the start work waits for the first paint (a window shown
// minimised or hidden behind others is not painted at once)
constexpr int kStartarbeitSpaetestensMs = 1000;

void sperrenLoeschen()
{
    auto* sperre = qobject_cast<T_dataSperre*>(Formularregister().modul(QStringLiteral("T_dataSperre")));
    if (!sperre || Anmeldename.isEmpty())
        return;
    bool geloescht = false;
    _Ergebnis_Zeigen(
        sperre->_Alle_Sperren_Loeschen(T_dataSperre::Alle_Bereiche(), Anmeldename, _Application_Handle(), geloescht),
        QStringLiteral("TFHaupt.sperrenLoeschen"));
}

void wartungspruefungAktivieren(bool aktiv)
{
    if (const auto& aktivieren = Verwaltungsdienste().Wartungspruefung_Aktivieren)
        aktivieren(aktiv);
}

void anmeldeprotokollSchreiben(int art)
{
    if (const auto& schreiben = Verwaltungsdienste().Anmeldeprotokoll_Schreiben)
        schreiben(art);
}

// a setting of the user's data; false without the users' module
bool benutzerEinstellung(const std::function<bool(const QString&)>& frage)
{
    return frage && frage(Anmeldename);
}

} // namespace

void TFHaupt::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_erstesZeigen) {
        m_erstesZeigen = false;
        FQuorForm_MVShow();
    }
}

void TFHaupt::FQuorForm_MVShow()
{
    // 1. without a login the window closes itself
    if (!Angemeldet) {
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // 2. - 3. wait for the first paint
    m_startarbeitOffen = true;
    m_gezeigt = true;
    // 4. - 5. (the MDI background is painted by the main window's filter)
    lStatusAblauf->setText(QStringLiteral("Form show..."));
    // 6. database events: pushed by the server, or polled
    if (_dataGlobal && _dataGlobal->TIMEREVENT == 0) {
        lStatusAblauf->setText(QStringLiteral("Register Events..."));
        _Ereignisse_Registrieren();
    }
    // 7. tasks
    lStatusAblauf->setText(QStringLiteral("Check Aufgaben ..."));
    _Aufgaben_Pruefen();
    // the task list once the work area has its size (it is fitted into it)
    if (Aufg_Unerledigt > 0 && Formularregister().vorhanden(QStringLiteral("TFAufgaben")))
        QTimer::singleShot(0, this, [this] { aufgabenFensterZeigen(); });
    lStatusAblauf->setText(QStringLiteral("Check Aufgaben fertig"));
    // 8. - 11. the optional modules
    if (Schnittstellen().vorhanden<IBetriebszustand>())
        Schnittstelle<IBetriebszustand>().Ueberwachung_Starten([](const TErgebnisBasis& r) {
            _Ergebnis_Zeigen(r, QStringLiteral("T_dataAutoBetriebszustand._AutoPruefeKostenstellen()"));
        });
    Menuepunkt(QStringLiteral("MM_QSBericht"))->setVisible(true);
    Formularregister().modulErzeugen(QStringLiteral("T_dataQS"), QCoreApplication::instance());
    Formularregister().modulErzeugen(QStringLiteral("TDM_DMS"), QCoreApplication::instance());
    Formularregister().modulErzeugen(QStringLiteral("TDATA_Tarv_Zeichnung"), QCoreApplication::instance());
    Formularregister().modulErzeugen(QStringLiteral("TDM_TAPI"), QCoreApplication::instance());
    Menuepunkt(QStringLiteral("mnu_ChargenVerwaltung"))->setVisible(true);
    _Menue_Einstellen();
    // 12.
    lStatusAblauf->setText(Datenbank);
    ObjekteDM().Datenbank = Datenbank;
    ObjekteDM().Administrator_Passwort = DB_Passwort;
    // 13. - 14. wait for the first paint
    // 15. - 17.
    _NewsFlash_Starten();
    _Menue_Trennstriche();
    wartungspruefungAktivieren(true);
    // 18. - 19. (the EDI status follows its own timer: with the start work)
    if (benutzerEinstellung(Verwaltungsdienste().Auswertung_Offene_Auftraege)
        && Schnittstellen().vorhanden<IAuftragsuebersicht>())
        Schnittstelle<IAuftragsuebersicht>().Offene_Auftraege_Zeigen(true);
    // 20. no installation number: the welcome window
    if (KdNr == 99999 && Formularregister().vorhanden(QStringLiteral("TFWillkommen")))
        if (auto* w = qobject_cast<TFWillkommen*>(Formularregister().erzeugen(QStringLiteral("TFWillkommen"), this))) {
            w->_Seite_Laden(Willkommen_URL);
            w->show();
        }
    // 21. the rest once the window has been painted
    QTimer::singleShot(kStartarbeitSpaetestensMs, this, [this] { startarbeitPlanen(); });
}

void TFHaupt::startarbeitPlanen()
{
    if (!m_startarbeitOffen || m_startarbeitGeplant)
        return;
    m_startarbeitGeplant = true;
    postMessage(WM_POSTAUSGANG_PRUEFEN);
}

void TFHaupt::_Startarbeit_Nach_Dem_Zeigen()
{
    startarbeitAusfuehren(true);
}

void TFHaupt::startarbeitAusfuehren(bool mitPostausgang)
{
    if (!m_startarbeitOffen)
        return;
    m_startarbeitOffen = false;
    // 2. - 3.
    if (Anmeldeprotokoll_Aktiv)
        anmeldeprotokollSchreiben(0);
    sperrenLoeschen();
    // 13. - 14.
    Service_Liste.clear();
    _Servicehinweise_Zeigen(QStringLiteral("ProgStart"));
    _Arbeitsplatz_Daten_Schreiben();
    reportOrdnerPruefen();
    if (Schnittstellen().vorhanden<IEdi>())
        Schnittstelle<IEdi>().Status_Info_Anzeigen(benutzerEinstellung(Verwaltungsdienste().EDI_Statusinfo_Anzeigen));
    // 21.
    if (mitPostausgang)
        WMPostausgangPruefen();
    emit StartarbeitErledigt();
}

void TFHaupt::messageReceived(mv::vcl::WindowMessage& message)
{
    if (message.message == WM_POSTAUSGANG_PRUEFEN) {
        message.handled = true;
        mv::vcl::guarded([this] { _Startarbeit_Nach_Dem_Zeigen(); });
        return;
    }
    TFQuorForm_MV::messageReceived(message);
}

void TFHaupt::WMPostausgangPruefen()
{
    if (!Schnittstellen().vorhanden<IPostausgang>())
        return;
    const int anzahl = Schnittstelle<IPostausgang>().Offene_Versandauftraege(Anmeldename);
    if (anzahl <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Sie haben noch offene E-Mail-Versandaufträge.\r\nAnzahl: ")
                                + QString::number(anzahl) + QStringLiteral("\r\n") + QStringLiteral("\r\n")
                                + QStringLiteral("Möchten Sie jetzt den Postausgang öffnen und") + QStringLiteral("\r\n")
                                + QStringLiteral("diese ") + QStringLiteral("Versandaufträge anzeigen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes)
        _Formular_Oeffnen(QStringLiteral("TFPostausgang"));
}

void TFHaupt::doActivate()
{
    TFQuorForm_MV::doActivate();
    FQuorFormActivate();
}

void TFHaupt::FQuorFormActivate()
{
    if (m_aktivierung || !Angemeldet)
        return;
    m_aktivierung = true;
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{m_aktivierung};
    fensterOeffnen(Param_Fenster);
    // the first activation comes before the first paint: the start work
    // checks the report folder then
    if (!m_startarbeitOffen)
        reportOrdnerPruefen();
}

void TFHaupt::reportOrdnerPruefen()
{
    // the letterhead pictures of REPORTLAYOUT lie in the report folder
    if (Schnittstellen().vorhanden<IReportLayout>())
        _Ergebnis_Zeigen(Schnittstelle<IReportLayout>().Briefkopf_Ordner_Pruefen(Report_Verzeichnis),
                         QStringLiteral("_Check_ReportLayout_Pfad"));
}

void TFHaupt::fensterOeffnen(const QString& Schluessel)
{
    // the window of the key opens on every activation; a window that no
    // subsystem offers yet is passed over without a message (a message box
    // would activate the main window again)
    auto da = [](const QString& klasse) { return Formularregister().vorhanden(klasse); };
    if (Schluessel.isEmpty())
        return;
    if (QAction* t = Menuepunkt(QStringLiteral("mnuLaufzeitKostenstellen"));
        (Schluessel == QLatin1String("ZE") || Schluessel == QLatin1String("ZE1") || Schluessel == QLatin1String("JA")
         || Schluessel == QLatin1String("ZE2"))
        && !(t && t->isEnabled()))
        return;
    if ((Schluessel == QLatin1String("AB") && !da(QStringLiteral("TFAuftrag")))
        || (Schluessel == QLatin1String("ART") && !da(QStringLiteral("TFArtikel")))
        || (Schluessel == QLatin1String("RECH") && !da(QStringLiteral("TFRechnung")))
        || (Schluessel == QLatin1String("VKALK") && !da(QStringLiteral("TFVkArtikel"))))
        return;
    if (Schluessel == QLatin1String("ZE") || Schluessel == QLatin1String("ZE1") || Schluessel == QLatin1String("JA")
        || Schluessel == QLatin1String("ZE2"))
        mnuLaufzeitKostenstellenClick();
    else if (Schluessel == QLatin1String("AB"))
        AuftrgebearbeitenClick();
    else if (Schluessel == QLatin1String("ART"))
        _Formular_Oeffnen(QStringLiteral("TFArtikel"));
    else if (Schluessel == QLatin1String("RECH"))
        _Formular_Oeffnen(QStringLiteral("TFRechnung"));
    else if (Schluessel == QLatin1String("VKALK"))
        _Formular_Oeffnen(QStringLiteral("TFVkArtikel"));
}

void TFHaupt::_Beenden_Auf_Anforderung()
{
    if (m_endeAngefordert)
        return;
    m_endeAngefordert = true;
    endeFortsetzen();
}

void TFHaupt::endeFortsetzen()
{
    // an open modal window (a question, a dialog) is cancelled first and
    // its own loop left; the main window closes from the main loop
    if (QApplication::activeModalWidget()) {
        TSignalEnde::Modale_Fenster_Abbrechen();
        QTimer::singleShot(10, this, [this] { endeFortsetzen(); });
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget())
            endeFortsetzen();
        else
            close();
    });
}

void TFHaupt::doClose(mv::vcl::CloseAction& action)
{
    FQuorForm_MVClose(action);
}

bool TFHaupt::closeQuery()
{
    // An MDI frame would ask its business windows first, and the close
    // handler then closes them and they ask again: the close handler's
    // question comes first, and each window asks once, when it is closed.
    bool darf = true;
    if (onCloseQuery)
        onCloseQuery(*this, darf);
    return darf;
}

void TFHaupt::CloseChilds()
{
    for (Form* f : mdiChildren())
        f->close();
}

void TFHaupt::FQuorForm_MVClose(mv::vcl::CloseAction& Action)
{
    // 1. the maintenance ended the program
    if (Beenden_Ohne_Rueckfrage)
        return;
    // a close before the first paint: the start work first
    startarbeitAusfuehren(false);
    // 2. - 3.
    NewsFlashTimer->stop();
    wartungspruefungAktivieren(false);
    Video_Einsprung = nullptr;
    if (Video_Bibliothek) {
        Video_Bibliothek->unload();
        delete Video_Bibliothek;
        Video_Bibliothek = nullptr;
    }
    // 4. business windows open: ask (unless the system ends the session)
    if (!mdiChildren().isEmpty()) {
        if (!m_endeAngefordert
            && mv::vcl::messageDlg(QStringLiteral("Wollen Sie das Hauptprogramm wirklich beenden?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) != mv::vcl::mrYes) {
            Action = mv::vcl::CloseAction::None;
            wartungspruefungAktivieren(true);
            if (NewsFlashTimer->interval() > 0 && IP_Flash->isVisible())
                NewsFlashTimer->start();
            return;
        }
        CloseChilds();
        const QList<Form*> rest = mdiChildren();
        if (!rest.isEmpty())
            rest.first()->free();
    }
    // 5. a word processor the program started
    if (Word_Anwendung)
        QMetaObject::invokeMethod(Word_Anwendung, "Quit");
    Word_Anwendung = nullptr;
    // 6. - 7.
    AufgabenTimer->stop();
    if (Angemeldet) {
        try {
            if (const auto& abmelden = Verwaltungsdienste().Abmelden) {
                abmelden(Anmeldename);
                if (Anmeldeprotokoll_Aktiv)
                    anmeldeprotokollSchreiben(1);
            }
        } catch (const std::exception&) {
        }
        if (_dataGlobal && _dataGlobal->TIMEREVENT > 0)
            EventTimerTimer();
    }
    // 8. - 10.
    sperrenLoeschen();
    if (Angemeldet && !m_endeAngefordert)
        _Servicehinweise_Zeigen(QStringLiteral("ProgEnde"));
    EventTimer->stop();
    ServiceTimer->stop();
    TimerCheckDoppelteAnmeldung->stop();
    ProgLaufzeitTimer->stop();
    try {
        if (IBEvents1->registered())
            IBEvents1->unregisterEvents();
    } catch (const std::exception&) {
    }
    Action = mv::vcl::CloseAction::Free;
}
