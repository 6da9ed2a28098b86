// The main window's timers and background checks: tasks, database events,
// service notices, a second login under the same name, the run-time limit,
// the maintenance notice and the news area.
#include "core/main/haupt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/main/hauptschreiben.h"
#include "core/main/hauptwerte.h"
#include "core/main/newsflash.h"
#include "core/main/verwaltungsdienste.h"
#include "core/main/version.h"
#include "core/main/webbrowser.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/ereignisse.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/eventalerter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::Form;

namespace {

// the colour of a count in the status bar
void zaehler(QLabel* l, const QString& text, int anzahl, bool fett = false)
{
    l->setText(text);
    // Any count above zero is shown in red. A style sheet set later replaces the old one whole, so
    // a count that falls from 3 to 0 also loses its bold type.
    QString stil = anzahl > 0 ? QStringLiteral("color: red;") : QStringLiteral("color: black;");
    if (fett && anzahl > 0)
        stil += QStringLiteral(" font-weight: bold;");
    l->setStyleSheet(stil);
}

// A plain notice window of the main window: caption, title, text and
// "Schließen" (used when the administration's own notice window is not there).
class THinweisFenster : public Form {
public:
    // Builds the fallback window that notizFensterZeigen uses when the requested class is not in
    // the form register. The object names given to the children matter, because callers find them
    // with findChild and not through this type.
    THinweisFenster(QWidget* owner, const QString& caption, const QString& titel, const QString& text) : Form(owner)
    {
        setObjectName(QStringLiteral("FHinweis"));
        // _Servicehinweise_Zeigen finds open notice windows by this class name, so a change here
        // must be made there too.
        setClassName(QStringLiteral("THinweisFenster"));
        setFormStyle(mv::vcl::FormStyle::StayOnTop);
        setPosition(mv::vcl::FormPosition::MainFormCenter);
        setCaption(caption);
        auto* l = new QVBoxLayout(this);
        auto* t = new QLabel(QStringLiteral("<b>") + titel.toHtmlEscaped() + QStringLiteral("</b>"), this);
        t->setObjectName(QStringLiteral("lTitel"));
        l->addWidget(t);
        auto* x = new QLabel(text, this);
        x->setObjectName(QStringLiteral("lText"));
        x->setWordWrap(true);
        // The title is escaped because it is set inside bold markup. The text is shown as plain
        // text, so characters such as < in a notice appear as they are.
        x->setTextFormat(Qt::PlainText);
        l->addWidget(x, 1);
        cbMeldungNichtMehr = new QCheckBox(QStringLiteral("bis zum nächsten Programmstart "), this);
        cbMeldungNichtMehr->setObjectName(QStringLiteral("cbMeldungNichtMehr"));
        // Hidden by default because most callers have no use for it; the service notice looks it
        // up by its object name and makes it visible.
        cbMeldungNichtMehr->setVisible(false);
        l->addWidget(cbMeldungNichtMehr);
        auto* b = new QPushButton(QStringLiteral("Schließen"), this);
        b->setObjectName(QStringLiteral("btnSchliessen"));
        l->addWidget(b, 0, Qt::AlignRight);
        connect(b, &QPushButton::clicked, this, [this] { close(); });
        resize(460, 220);
    }
    QCheckBox* cbMeldungNichtMehr;
};

} // namespace

// Opens a notice window, modal or not. Vorbereiten runs before the window is shown and Geschlossen
// runs from its close handler, which is where callers reset their "notice open" flags.
void TFHaupt::notizFensterZeigen(const QString& Klasse, const QString& Caption, const QString& Titel,
                                 const QString& Text, bool Modal, const std::function<void(Form&)>& Vorbereiten,
                                 const std::function<void(Form&)>& Geschlossen)
{
    // A registered class is created without the caption, title and text; whatever such a window
    // needs from the caller has to be set in Vorbereiten. The fallback window gets all three
    // directly.
    Form* f = Formularregister().vorhanden(Klasse) ? Formularregister().erzeugen(Klasse, this)
                                                    : mv::vcl::createForm<THinweisFenster>(this, Caption, Titel, Text);
    if (!f)
        return;
    if (Vorbereiten)
        Vorbereiten(*f);
    // the window's own close handler first, then the main window's part
    auto eigenes = f->onClose;
    // Both functions are captured by value, because a window that is not modal stays open after
    // this method has returned and its locals are gone.
    f->onClose = [eigenes, Geschlossen](Form& fenster, mv::vcl::CloseAction& a) {
        if (eigenes)
            eigenes(fenster, a);
        // Set after the window's own handler, so it overrides whatever close action that handler
        // chose: a notice window is freed on closing, not just hidden.
        a = mv::vcl::CloseAction::Free;
        if (Geschlossen)
            Geschlossen(fenster);
    };
    if (Modal) {
        f->showModal();
        // The close handler has normally asked for the window to be freed already. This frees it
        // just in the case where neither release nor destruction has begun.
        if (!f->isReleased() && !f->isDestroying())
            f->free();
    } else {
        f->show();
    }
}

// --- tasks ------------------------------------------------------------------------------

void TFHaupt::_AufgabenTimer_Starten()
{
    // Everything is reset and the timer stopped before the setting is read. If there is no
    // settings service, or it returns false, the checks stay off and the reminder does not blink.
    Aufgaben_Sekunden = 0;
    Beep_Zaehler = 0;
    Erinnerung_Blinken = false;
    AufgabenTimer->stop();
    int sekunden = 0;
    bool ton = false;
    const auto& einstellung = Verwaltungsdienste().Aufgabentimer_Einstellung;
    if (einstellung && einstellung(Anmeldename, sekunden, ton)) {
        // Blinking depends on the setting being found, not on the number of seconds: with 0
        // seconds the timer stays off, but a direct call of _Aufgaben_Pruefen would still blink.
        Erinnerung_Blinken = true;
        Erinnerung_Ton = ton;
        Aufgaben_Sekunden = sekunden;
    }
    if (Aufgaben_Sekunden > 0) {
        lStatusAblauf->setText(QStringLiteral("Timer starten..."));
        // The setting is in seconds and the timer counts milliseconds, so 60 becomes 60000.
        AufgabenTimer->setInterval(Aufgaben_Sekunden * 1000);
        AufgabenTimer->start();
        lStatusAblauf->clear();
    }
}

void TFHaupt::_Aufgaben_Pruefen()
{
    // Reads the user's task counts, tells open task windows about a change and brings the status
    // bar and the reminder picture up to date. Without the task interface the display stays as it
    // is.
    if (!Schnittstellen().vorhanden<IAufgaben>())
        return;
    // The time is taken once, so the end of the day and the current moment passed below belong to
    // the same date even around midnight.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const std::optional<TAufgabenZahlen> summen = Schnittstelle<IAufgaben>().Aufgaben_Summen(
        Anmeldename, QDateTime(jetzt.date(), QTime(23, 59, 59)), jetzt);
    // No result means the counts could not be had; the old figures stay on show instead of
    // dropping to zero.
    if (!summen)
        return;
    const int gesamt = summen->Gesamt, neu = summen->Neu, unerledigt = summen->Unerledigt,
              erinnern = summen->Erinnern;
    // Compared before the fields are overwritten below. A change in a single one of the four
    // counts is enough for the notice to open windows.
    const bool geaendert = gesamt != Aufg_Gesamt || neu != Aufg_Neu || unerledigt != Aufg_Unerledigt
                           || erinnern != Aufg_Erinnern;
    // The fields take the new values before the notice goes out, so code that reacts to it already
    // sees the new figures.
    Aufg_Gesamt = gesamt;
    Aufg_Neu = neu;
    Aufg_Unerledigt = unerledigt;
    Aufg_Erinnern = erinnern;
    // open task windows refresh on the notice
    if (geaendert && _dataGlobal && _dataGlobal->Aufgaben_Fenster_Anzahl > 0)
        TAenderungsdienst::Instanz().Melden(Aenderung_Aufgaben, QString(), TAenderung::Geaendert, this);
    zaehler(lAufgNeu, QStringLiteral("Neu:") + QString::number(neu), neu);
    zaehler(lAufgUnerledigt, QStringLiteral("Unerledigt:") + QString::number(unerledigt), unerledigt);
    zaehler(lAufgErinnern, QString::number(erinnern), erinnern, true);
    // Three states: nothing due hides the picture and stops the blinking, due with blinking leaves
    // the picture to AufgErinnernTimer, and due without blinking shows it steadily.
    if (erinnern <= 0) {
        ImgErinnerung->setVisible(false);
        AufgErinnernTimer->stop();
    } else if (Erinnerung_Blinken) {
        AufgErinnernTimer->start();
    } else {
        AufgErinnernTimer->stop();
        ImgErinnerung->setVisible(true);
    }
}

void TFHaupt::AufgabenTimerTimer()
{
    _Aufgaben_Pruefen();
}

void TFHaupt::AufgErinnernTimerTimer()
{
    // Each tick flips the picture, so one full blink takes two ticks of the timer.
    ImgErinnerung->setVisible(!ImgErinnerung->isVisible());
    if (!Erinnerung_Ton)
        return;
    // The counter spaces out the sound: starting from 0, 21 ticks raise it to 21, and the 22nd
    // tick beeps and sets it back to 0. The picture therefore blinks far more often than the sound
    // is heard.
    if (Beep_Zaehler <= 20) {
        ++Beep_Zaehler;
    } else {
        QApplication::beep();
        Beep_Zaehler = 0;
    }
}

void TFHaupt::aufgabenFensterZeigen()
{
    // An existing task window is brought forward instead of opening a second one; a new one is
    // opened when the register knows no instance.
    if (Form* f = Formularregister().letzteInstanz(QStringLiteral("TFAufgaben"))) {
        f->show();
        f->bringToFront();
        return;
    }
    _Formular_Oeffnen(QStringLiteral("TFAufgaben"));
}

// --- database events -------------------------------------------------------------------------

void TFHaupt::_EventTimer_Starten()
{
    // Stopped first, so that a TIMEREVENT of 0, or missing global data, leaves the polling
    // switched off. Polling reads stored messages from a table and is the other way, besides
    // IBEvents1, by which events reach _Ereignis_Verteilen.
    EventTimer->stop();
    const int sekunden = _dataGlobal ? _dataGlobal->TIMEREVENT : 0;
    if (sekunden > 0) {
        EventTimer->setInterval(sekunden * 1000);
        EventTimer->start();
    }
}

bool TFHaupt::_Ereignisse_Registrieren()
{
    try {
        // An earlier registration is undone before the list of names changes, which allows this
        // method to be called again, for example after the login name has changed.
        if (IBEvents1->registered())
            IBEvents1->unregisterEvents();
        // The login name is registered in upper case because _Ereignis_Verteilen compares it in
        // that form; the two places must agree.
        IBEvents1->setEvents({Anmeldename.toUpper(), QStringLiteral("Ereignis-Protokoll"), QStringLiteral("IB-Ereignis")});
        IBEvents1->registerEvents();
        return true;
    } catch (const std::exception&) {
        // The failure is told to the user and returned as false instead of being passed on, so the
        // program can go on without database alerts.
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Registrieren der Interbase-Events!\r\nAufgaben/Termine und "
                                           "Ereignisse werden nicht\r\nrichtig funktionieren!\r\nDie Variable TimerEvent "
                                           "in Tabelle System muß\r\nauf > 0 gestellt werden, damit Timer aktiviert "
                                           "wird!"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
}

void TFHaupt::IBEvents1EventAlert(const QString& Ereignis, int)
{
    mv::vcl::guarded([&] { _Ereignis_Verteilen(Ereignis); });
}

void TFHaupt::_Ereignis_Verteilen(const QString& Ereignis)
{
    // Reached both from the database alerts and from the polled messages. The comparison is
    // case-sensitive, so an event meant for a user has to carry the login name in upper case.
    if (Ereignis == Anmeldename.toUpper()) {
        if (Schnittstellen().vorhanden<IEreignisse>())
            Schnittstelle<IEreignisse>().Eigene_Ereignisse_Abarbeiten();
        return;
    }
    // open event-protocol windows reload on the notice
    if (Ereignis == QLatin1String("Ereignis-Protokoll") && _dataGlobal
        && _dataGlobal->Ereignisprotokoll_Fenster_Anzahl > 0)
        TAenderungsdienst::Instanz().Melden(Aenderung_Ereignisprotokoll, QString(), TAenderung::Geaendert, this);
}

void TFHaupt::EventTimerTimer()
{
    // A handler called further down may run the message loop, and the timer could then fire again
    // inside this method. The flag makes such a nested call return at once.
    if (Ereignis_Aktiv)
        return;
    Ereignis_Aktiv = true;
    // The destructor clears the flag on each way out, including the early returns and an
    // exception. Without it, one failed round would block all later ones.
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{Ereignis_Aktiv};
    if (!IBDatabase->connected())
        return;
    // The events table is opened first as a check. If that fails, the error is reported and the
    // messages are left for a later tick.
    qryEreignisse_IB->close();
    if (_dataGlobal && !_Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qryEreignisse_IB, QStringLiteral("Problem beim Öffnen ")), QStringLiteral("_DatasetOpen")))
        return;
    // the rows addressed to every user or to this one, read before any is
    // handed on (a handler may run the message loop)
    struct Nachricht {
        int nummer;
        QString name;
    };
    QList<Nachricht> nachrichten;
    try {
        // the check of the events table above left the transaction running
        TransaktionsWaechter ta(IBTransEvent, TransaktionsBeginn::Neu);
        qryEvent_Nachrichten_alle->close();
        // The parameter is set while the query is closed, so that opening it runs with the current
        // login name.
        qryEvent_Nachrichten_alle->paramByName(QStringLiteral("Username")).setAsString(Anmeldename.toUpper());
        qryEvent_Nachrichten_alle->open();
        for (qryEvent_Nachrichten_alle->first(); !qryEvent_Nachrichten_alle->eof(); qryEvent_Nachrichten_alle->next()) {
            const QString user = qryEvent_Nachrichten_alle->fieldByName(QStringLiteral("USERNAME")).asString().trimmed();
            // A message without a user is passed on under its event name, otherwise under the
            // user's name. A row with number 7, a blank USERNAME and the event
            // "Ereignis-Protokoll" thus becomes {7, "Ereignis-Protokoll"} and reloads the protocol
            // windows.
            nachrichten.append({qryEvent_Nachrichten_alle->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                user.isEmpty() ? qryEvent_Nachrichten_alle->fieldByName(QStringLiteral("EVENT")).asString()
                                               : user});
        }
        qryEvent_Nachrichten_alle->close();
        // The reading transaction ends before any message is handled, so it does not stay open
        // while handlers run, perhaps for as long as a dialog is on screen.
        ta.festschreiben();
    } catch (const std::exception& e) {
        qryEvent_Nachrichten_alle->close();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryEvent_Nachrichten_alle, QStringLiteral("TFHaupt.EventTimerTimer"),
                                                QStringLiteral("Problem beim Öffnen "), QString(), &e);
        return;
    }
    for (const Nachricht& n : nachrichten) {
        // Handling comes before deletion, so a message still stands in the table if the program
        // ends while its handler runs.
        mv::vcl::guarded([&] { _Ereignis_Verteilen(n.name); });
        // each handled message is deleted in a transaction of its own; a
        // failed delete (reported) is rolled back
        mv::vcl::guarded([&] {
            // Deletion goes by the number read earlier. Messages that arrived since then are not
            // in the list and wait for the next tick.
            if (_dataGlobal
                && !_Ergebnis_Zeigen(_Ereignisnachricht_Loeschen(IBTransEvent, n.nummer), QStringLiteral("_DatasetExec")))
                qryEvent_Nachrichten_alle->setTag(1);
        });
    }
}

// --- service notices ----------------------------------------------------------------------------

void TFHaupt::_Servicehinweise_Zeigen(const QString& Anlass)
{
    // Looks for a service notice for this user or group and shows it. Anlass is "ProgStart",
    // "ProgEnde" or anything else for the timed look; a Service_Minuten of 0 turns off all three.
    if (Service_Minuten == 0 || !IBDatabase->connected())
        return;
    const QDateTime jetzt = QDateTime::currentDateTime();
    QString sql = QStringLiteral(
        "select * from USERSERVICEHINWEISE where ZEITRAUMVON <= :HEUTE and ZEITRAUMBIS >= :HEUTE and "
        "(USER_GRUPPE = '<ALLE>' or upper(USER_GRUPPE) = :GRUPPE or upper(USER_1) = :ANWENDER or "
        "upper(USER_2) = :ANWENDER or upper(USER_3) = :ANWENDER or upper(USER_4) = :ANWENDER)");
    // QTime wraps at midnight. At 23:50 with 15 minutes, t1 is 23:35 and t2 is 00:05; t1 is then
    // the later of the two, which is how the wrapped case is recognised below.
    const QTime t1 = jetzt.time().addSecs(-Service_Minuten * 60);
    const QTime t2 = jetzt.time().addSecs(Service_Minuten * 60);
    if (Anlass == QLatin1String("ProgStart")) {
        sql += QStringLiteral(" and ZEIT_PROGSTART = 'J'");
    } else if (Anlass == QLatin1String("ProgEnde")) {
        sql += QStringLiteral(" and ZEIT_PROGENDE = 'J'");
    } else {
        // a window across midnight reaches on into the next day
        const QString zwischen = t1 <= t2 ? QStringLiteral("(%1 between :T1 and :T2)")
                                          : QStringLiteral("(%1 >= :T1 or %1 <= :T2)");
        QStringList z;
        // Each of the four time columns gets its own condition. For i = 2 and no wrap the result
        // is "(ZEIT_2 is not null and (ZEIT_2 between :T1 and :T2))"; the four are joined with
        // "or", so one matching time is enough.
        for (int i = 1; i <= 4; ++i)
            z << QStringLiteral("(ZEIT_%1 is not null and ").arg(i) + zwischen.arg(QStringLiteral("ZEIT_%1").arg(i))
                     + QLatin1Char(')');
        sql += QStringLiteral(" and (") + z.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by TYP");
    qryServicehinweise->close();
    qryServicehinweise->setSql(sql);
    qryServicehinweise->paramByName(QStringLiteral("HEUTE")).setValue(jetzt.date());
    qryServicehinweise->paramByName(QStringLiteral("GRUPPE")).setAsString(Aktueller_Gruppenname.toUpper());
    qryServicehinweise->paramByName(QStringLiteral("ANWENDER")).setAsString(Anmeldename.toUpper());
    // T1 and T2 occur in the statement just for the timed look, so they may be set only there.
    // This condition must match the branches that built the text above.
    if (Anlass != QLatin1String("ProgStart") && Anlass != QLatin1String("ProgEnde")) {
        qryServicehinweise->paramByName(QStringLiteral("T1")).setValue(t1);
        qryServicehinweise->paramByName(QStringLiteral("T2")).setValue(t2);
    }
    if (!_dataGlobal || !_Ergebnis_Zeigen(_dataGlobal->_DatasetOpen(qryServicehinweise, QStringLiteral("Problem beim Öffnen der Service-Hinweise")), QStringLiteral("_DatasetOpen")))
        return;
    qryServicehinweise->first();
    // Everything needed from the row is copied into locals here, before the transaction is ended.
    // An empty result gives number 0 and empty texts.
    const bool keiner = qryServicehinweise->eof();
    const int nummer = keiner ? 0 : qryServicehinweise->fieldByName(QStringLiteral("NUMMER")).asInteger();
    const QString typ = keiner ? QString() : qryServicehinweise->fieldByName(QStringLiteral("TYP")).asString();
    const bool abbruch = !keiner
                         && qryServicehinweise->fieldByName(QStringLiteral("USER_ABBRUCHERLAUBEN")).asString()
                                == QLatin1String("J");
    const QString text = keiner ? QString() : qryServicehinweise->fieldByName(QStringLiteral("HINWEISTEXT")).asString();
    // the first notice is all it needs: the transaction does not stay open
    // until the next look (it would hold back the database's garbage
    // collection all the while)
    try {
        // A failed commit is passed over, since the notice has already been read completely and
        // can still be shown.
        transaktionFestschreiben(IBTransService);
    } catch (const std::exception&) {
    }
    // The number is enclosed on both sides so that a search in Service_Liste finds whole numbers:
    // "#1#" is not found in "#12#", whereas a bare 1 would be.
    const QString marke = QLatin1Char('#') + QString::number(nummer) + QLatin1Char('#');
    if (keiner || typ != QLatin1String("Hinweis") || Service_Liste.contains(marke))
        return;
    // an open notice window makes room for the new one
    for (const QString& k : {QStringLiteral("TFServiceHinweis"), QStringLiteral("THinweisFenster")})
        for (Form* f : mv::vcl::Screen::instance().forms())
            if (f->className() == k && f->objectName() != QLatin1String("FHinwProgrammende"))
                f->close();
    // Set after the old windows were closed, because the close handler of an earlier service
    // notice sets this flag to false.
    Service_Hinweis_Offen = true;
    // At program end the window is modal, so the shutdown waits until the user has closed it. In
    // the other cases work goes on beside it.
    notizFensterZeigen(
        QStringLiteral("TFServiceHinweis"), QStringLiteral("Service-Hinweis für Benutzer"),
        QStringLiteral("Service-Hinweis für Benutzer"), text, Anlass == QLatin1String("ProgEnde"),
        [abbruch, text, nummer](Form& f) {
            // A registered window class does not receive the text through its constructor, so
            // number and text travel as dynamic properties.
            f.setProperty("Nummer", nummer);
            f.setProperty("Hinweistext", text);
            if (auto* cb = f.findChild<QCheckBox*>(QStringLiteral("cbMeldungNichtMehr"))) {
                cb->setVisible(true);
                // The box is shown in either case but can be ticked only if the notice has
                // USER_ABBRUCHERLAUBEN set to "J".
                cb->setEnabled(abbruch);
            }
            if (auto* l = f.findChild<QWidget*>(QStringLiteral("lMeldungNichtMehr2")))
                l->setEnabled(abbruch);
        },
        [this, marke](Form& f) {
            Service_Hinweis_Offen = false;
            auto* cb = f.findChild<QCheckBox*>(QStringLiteral("cbMeldungNichtMehr"));
            // A ticked box puts the number on the list, and the check before the window is opened
            // then skips this notice. Unticked, the same notice can come back at the next look.
            if (cb && cb->isChecked() && !Service_Liste.contains(marke))
                Service_Liste += marke;
        });
}

void TFHaupt::ServiceTimerTimer()
{
    // The word passed here is neither "ProgStart" nor "ProgEnde", which selects the search by time
    // of day.
    mv::vcl::guarded([this] { _Servicehinweise_Zeigen(QStringLiteral("Zeitpunkt")); });
}

// --- double login ---------------------------------------------------------------------------------

bool TFHaupt::_Doppelte_Anmeldung_Pruefen(const QString& Kennung, const QString& Optionen)
{
    // Compares the workplace stored for this login name with Kennung. False means another
    // workplace was found; true also covers a check that could not be made. In Optionen, H shows a
    // notice, M locks the main menu along with it, and P writes a log entry.
    try {
        if (Anmeldename == QLatin1String("Quorvand") || !IBDatabase->connected())
            return true;
        // A transaction of its own keeps this check apart from the event and service transactions.
        // With these settings it reads the last committed state of the row and does not wait for
        // another user's lock.
        mv::db::Transaction t;
        t.setDefaultDatabase(IBDatabase);
        t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        QString anderer;
        {
            TransaktionsWaechter ta(&t);
            mv::db::Statement s(IBDatabase, &t);
            s.setSql(QStringLiteral("select EINGELOGGT_IP from USERDATEN where Username = :Username"));
            s.paramByName(QStringLiteral("Username")).setAsString(Anmeldename);
            try {
                s.execQuery();
            } catch (const std::exception& e) {
                ta.zuruecknehmen();
                if (_dataGlobal)
                    _Fehlermeldung(QStringLiteral("TFHaupt._Doppelte_Anmeldung_Pruefen"),
                                                QStringLiteral("Probleme beim Prüfen auf doppelte Anmeldung"),
                                                QString(), &e);
                // A failed query counts as no conflict, so a database problem does not lock a user
                // out.
                return true;
            }
            if (!s.eof())
                anderer = s.field(0).asString().trimmed();
            s.close();
            ta.festschreiben();
        }
        // A missing row, an empty entry and the own workplace all mean that nobody else is logged
        // in. Blanks at the ends are ignored on both sides.
        if (anderer.isEmpty() || anderer == Kennung.trimmed())
            return true;
        // The notice is modal, but timers keep firing while it is open. The flag keeps a later
        // check from opening a second one on top; once it is closed, the next check that finds the
        // conflict shows it again.
        if (Optionen.contains(QLatin1Char('H')) && !Doppelt_Hinweis_Offen) {
            if (Optionen.contains(QLatin1Char('M')))
                _Hauptmenue_Sperren();
            Doppelt_Hinweis_Offen = true;
            QString text = QStringLiteral(
                "Soeben hat sich ein weiterer Benutzer mit Ihrem Anmeldenamen (#AktuellUser) angemeldet: \r\n\r\n"
                "#NeuerUser\r\n\r\nEine Mehrfachanmeldung unter dem gleichen Namen ist nicht erlaubt!\r\n\r\n"
                "Ihr Hauptmenü wurde deaktiviert und Sie müssen Ihr Programm beenden!");
            text.replace(QStringLiteral("#AktuellUser"), Anmeldename).replace(QStringLiteral("#NeuerUser"), anderer);
            notizFensterZeigen(
                QStringLiteral("TFHinwDoppelteAnmeldung"), QStringLiteral("Achtung: doppelte Anmeldung !  "),
                QStringLiteral("Achtung: doppelte Anmeldung !  "), text, true,
                [anderer](Form& f) {
                    f.setProperty("AktuellUser", Anmeldename);
                    f.setProperty("NeuerUser", anderer);
                },
                [this](Form&) { Doppelt_Hinweis_Offen = false; });
        }
        // This text also serves as the key for the log: the same pair of workplaces is written
        // once, while a different second workplace gives a new text and so a new entry.
        Doppelt_Text = QStringLiteral("neu: ") + Kennung.trimmed() + QStringLiteral(" / bisher: ") + anderer;
        if (Optionen.contains(QLatin1Char('P')) && Doppelt_Text != Doppelt_Text_Protokolliert) {
            Form* aktiv = mv::vcl::Screen::instance().activeForm();
            TDoppelteAnmeldung a;
            a.Benutzer = Anmeldename;
            // There may be no active window, for instance when another program has the focus;
            // title and class are then left empty.
            a.FormularTitel = aktiv ? aktiv->caption() : QString();
            a.FormularKlasse = aktiv ? aktiv->className() : QString();
            a.Text = Doppelt_Text;
            a.Version = _dataVersion ? _dataVersion->Versionstext : QString();
            a.KdNr = _dataGlobal ? _dataGlobal->INTERNKDNR : 0;
            // not written: told again at the next check
            if (!_Doppelte_Anmeldung_Protokollieren(IBDatabase, a))
                return true;
            // Remembered only after the entry was written, so a failed attempt is repeated by the
            // next check.
            Doppelt_Text_Protokolliert = Doppelt_Text;
        }
        return false;
    } catch (const std::exception&) {
        // Any other failure is likewise taken as no conflict instead of being passed on to the
        // timer.
        return true;
    }
}

void TFHaupt::TimerCheckDoppelteAnmeldungTimer()
{
    // The result is not needed here, since the check itself shows the notice, locks the menu or
    // writes the entry. PDA holds the option letters; without a workplace name there is nothing to
    // compare.
    if (!Arbeitsplatz_Kennung.isEmpty())
        _Doppelte_Anmeldung_Pruefen(Arbeitsplatz_Kennung, _dataGlobal ? _dataGlobal->PDA : QString());
}

void TFHaupt::_Doppelt_Option_Anzeigen()
{
    const QString pda = _dataGlobal ? _dataGlobal->PDA : QString();
    QString name = QStringLiteral("mnuDoppelteAnmeldungKeinePruefung");
    // "H" and "HM" share one menu item. Saving from the menu writes "HM", so an existing "H"
    // becomes "HM" when the choice is stored again.
    if (pda == QLatin1String("HM") || pda == QLatin1String("H"))
        name = QStringLiteral("mnuDoppelteAnmeldungHinweis");
    else if (pda == QLatin1String("P"))
        name = QStringLiteral("mnuDoppelteAnmeldungEintrag");
    else if (pda == QLatin1String("HP"))
        name = QStringLiteral("mnuDoppelteAnmeldungHinweisEintrag");
    if (QAction* a = Menuepunkt(name))
        a->setChecked(true);
    // An empty option means no check, so the timer runs only while there is something for it to
    // do.
    if (pda.isEmpty())
        TimerCheckDoppelteAnmeldung->stop();
    else
        TimerCheckDoppelteAnmeldung->start();
}

void TFHaupt::mnuDoppelteAnmeldungHinweisClick(QAction* Eintrag)
{
    if (Eintrag)
        Eintrag->setChecked(true);
    _Doppelt_Option_Speichern();
}

void TFHaupt::_Doppelt_Option_Speichern()
{
    // Turns the ticked menu item back into the option letters, the reverse of
    // _Doppelt_Option_Anzeigen. If none of the three items is ticked, the value stays empty and
    // the check is off.
    QString wert;
    if (Menuepunkt(QStringLiteral("mnuDoppelteAnmeldungHinweis"))->isChecked())
        wert = QStringLiteral("HM");
    else if (Menuepunkt(QStringLiteral("mnuDoppelteAnmeldungEintrag"))->isChecked())
        wert = QStringLiteral("P");
    else if (Menuepunkt(QStringLiteral("mnuDoppelteAnmeldungHinweisEintrag"))->isChecked())
        wert = QStringLiteral("HP");
    // The new value and the timer take effect in this running program at once, before and
    // regardless of the saving below. Other users' programs get it at their next start, as the
    // message says.
    if (_dataGlobal)
        _dataGlobal->PDA = wert;
    if (wert.isEmpty())
        TimerCheckDoppelteAnmeldung->stop();
    else
        TimerCheckDoppelteAnmeldung->start();
    if (_dataGlobal
        && _Ergebnis_Zeigen(_Anmeldepruefung_Speichern(wert), QStringLiteral("_DatasetExec")))
        mv::vcl::messageDlg(QStringLiteral("Die Einstellung wurde gespeichert. Sie wirkt sich aber erst aus, wenn der "
                                           "jeweilige Anwender \r\nsein Programm neu startet."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// --- run time ---------------------------------------------------------------------------------------

void TFHaupt::_Laufzeit_Pruefen()
{
    const double stunden = T_dataGlobal::_Stunden_Zwischen(Startzeit, QDateTime::currentDateTime());
    // The limit counts as reached when the hours are equal to it: with a maximum of 12, nothing
    // happens at 11.9 hours and the notice comes at 12.0.
    if (Laufzeit_Max_Std > stunden)
        return;
    if (!Laufzeit_Hinweis_Offen) {
        // The window is not modal, so this flag keeps later checks from opening more of them.
        // After the user closes it, the next check shows it again.
        Laufzeit_Hinweis_Offen = true;
        // The preparation step renames the window, because _Servicehinweise_Zeigen spares windows
        // of that object name when it clears away old notices.
        notizFensterZeigen(QStringLiteral("TFHinwProgrammende"), QStringLiteral("wichtiger Hinweis"),
                           QStringLiteral("Bitte Moltrevo beenden und neu starten!"),
                           QStringLiteral("Ihr Programm wurde vor längerer Zeit gestartet."), false,
                           [](Form& f) { f.setObjectName(QStringLiteral("FHinwProgrammende")); },
                           [this](Form&) { Laufzeit_Hinweis_Offen = false; });
    }
    // The interval doubles as a marker: once it has been cut to 300000 ms, five minutes, this
    // condition no longer holds and the menu is not locked again. The two-hour minimum keeps a
    // very small limit from locking the menu soon after the start.
    if (stunden > 2 && ProgLaufzeitTimer->interval() > 300000) {
        ProgLaufzeitTimer->setInterval(300000);
        _Hauptmenue_Sperren();
    }
}

// --- maintenance and new version ------------------------------------------------------------------------

void TFHaupt::_Wartungshinweis_Anzeigen(bool Irgendeine, bool Angekuendigt, const QString& Ende, const QString& Beginn,
                                        bool Laeuft)
{
    const auto& hinweis = Verwaltungsdienste().Wartungshinweis;
    if (!hinweis)
        return;
    // The administration decides what is shown and whether to disconnect or quit; this method
    // carries out its answer. Without that service, or with Aendern not set, the panel keeps its
    // present state.
    const TWartungsanzeige a = hinweis(Irgendeine, Angekuendigt, Laeuft, Beginn, Ende);
    if (!a.Aendern)
        return;
    // TColor has red in the lowest byte, then green, then blue. Red 255, green 128 and blue 0 give
    // 255 + 128 * 256 = 33023.
    IP_Wartung->SetColor(mv::comp::TColor(a.Farbe.red() | (a.Farbe.green() << 8) | (a.Farbe.blue() << 16)));
    IP_Wartung->SetTitleFontColor(mv::comp::TColor(0));
    IP_Wartung->SetTitle(a.Titel);
    IP_Wartung->SetCaption(a.Text);
    IP_Wartung->setVisible(true);
    // Errors while closing are passed over, and Wartung_Zaehler goes up even then, so it counts
    // the requests to disconnect rather than the successful ones.
    if (a.Verbindungen_Trennen) {
        try {
            if (IBKontakte->connected())
                IBKontakte->close();
            if (IBDatabase->connected())
                IBDatabase->close();
        } catch (const std::exception&) {
        }
        ++Wartung_Zaehler;
    }
    if (a.Programm_Beenden) {
        // The flag has to stand before quit() so that it is already in place when the program
        // begins to close.
        Beenden_Ohne_Rueckfrage = true;
        QCoreApplication::quit();
    }
}

void TFHaupt::_NeueVersion_Anzeigen(bool Anzeigen)
{
    AdvOfficeStatusBar_NeueVersion->setVisible(Anzeigen);
}

void TFHaupt::_Bildschirm_Abmessen(int& Oben, int& Links, int& Hoehe, int& Breite)
{
    // Measured on the inside of the MDI area, so menu, toolbars and status bar are already left
    // out. An area of 1000 by 700 gives a width of 980 and a height of 680.
    const QRect r = mdiArea()->viewport()->rect();
    Oben = r.top();
    Links = r.left();
    Hoehe = r.height() - 20;
    Breite = r.width() - 20;
}

// --- news area ------------------------------------------------------------------------------------------

void TFHaupt::_NewsFlash_Einrichten()
{
    // Has to come first, since everything below works with the NewsFlashDaten it fills.
    _NewsFlash_Einstellungen_Lesen(Ini_Datei);
    NewsFlashTimer->setInterval(NewsFlashDaten.Timer);
    btnOnlineSupport->setVisible(NewsFlashDaten.SupportRemoteExist);
    if (QAction* a = Menuepunkt(QStringLiteral("PM_OnlineSupportAnfordern")))
        a->setVisible(NewsFlashDaten.SupportRemoteExist);
    WebBrowser_Mitarbeiter_2->setVisible(false);
    // Page 1 stands for WebBrowser_Mitarbeiter_1 being on show, which fits the second browser just
    // hidden; _NewsFlash_Wechseln relies on the two agreeing.
    NewsFlashDaten.Seite = 1;
    InspectorBar->setCurrentIndex(0);
    QAction* menue = Menuepunkt(QStringLiteral("mnuNewsFlash"));
    if (!NewsFlashDaten.Aktiv) {
        // An interval of 0 is the mark that _NewsFlash_Starten tests before starting the timer. A
        // QTimer started with 0 would fire without pause whenever the event loop is idle.
        NewsFlashTimer->setInterval(0);
        NewsFlashTimer->stop();
        // The hidden panel also serves as the off switch for the other news methods, which return
        // early when they find it hidden.
        IP_Flash->setVisible(false);
        if (menue)
            menue->setVisible(false);
    }
    if (menue)
        menue->setEnabled(NewsFlashDaten.Aktiv);
}

void TFHaupt::_NewsFlash_Starten()
{
    // isHidden() asks whether the panel itself was hidden, so a panel whose main window is not on
    // screen yet still counts as switched on.
    if (IP_Flash->isHidden())
        return;
    // The default is "J": if the service is missing or leaves the value alone, the news area runs.
    // Just an exact "N" turns it off for this user.
    QString einstellung = QStringLiteral("J");
    if (const auto& lesen = Verwaltungsdienste().NewsFlash_Einstellung)
        lesen(Anmeldename, einstellung);
    if (einstellung != QLatin1String("N")) {
        _NewsFlash_Seiten_Laden(WebBrowser_Aktuell, WebBrowser_Einfuehrung, WebBrowser_Kontakt, WebBrowser_Mitarbeiter_2,
                                WebBrowser_Mitarbeiter_1);
        if (NewsFlashTimer->interval() > 0)
            NewsFlashTimer->start();
        return;
    }
    // From here on the news area is brought to the same off state that _NewsFlash_Einrichten sets
    // up when it is not active.
    NewsFlashDaten.Aktiv = false;
    NewsFlashTimer->setInterval(0);
    NewsFlashTimer->stop();
    IP_Flash->setVisible(false);
    if (QAction* menue = Menuepunkt(QStringLiteral("mnuNewsFlash")))
        menue->setVisible(false);
}

void TFHaupt::_NewsFlash_Wechseln()
{
    // The timer is stopped, not merely skipped for one tick, so the change of pages stays off
    // until something starts the timer again. Index 2 is the third tab, as counting begins at 0.
    if (IP_Flash->isHidden() || cbAktualisierungUnterbrechen->isChecked() || InspectorBar->currentIndex() != 2) {
        NewsFlashTimer->stop();
        return;
    }
    // the hidden browser loads the page again and then takes the other's place
    TWebBrowser* neu = NewsFlashDaten.Seite == 1 ? WebBrowser_Mitarbeiter_2 : WebBrowser_Mitarbeiter_1;
    TWebBrowser* alt = NewsFlashDaten.Seite == 1 ? WebBrowser_Mitarbeiter_1 : WebBrowser_Mitarbeiter_2;
    // With Seite at 1, the second browser is loaded, the first one gives way and Seite becomes 2;
    // the next tick goes the other way. It is switched before the messages are processed, so
    // handlers run there see the new value.
    NewsFlashDaten.Seite = NewsFlashDaten.Seite == 1 ? 2 : 1;
    neu->setVisible(false);
    _Browser_Neu_Laden(neu);
    mv::vcl::processMessages();
    // Processing messages may have let the user hide the panel or the window, so visibility is
    // tested again before the browsers are exchanged.
    if (IP_Flash->isVisible()) {
        _Browser_Rahmen_Setzen(neu, false);
        // The new browser is shown before the old one is hidden, so the area is not left empty in
        // between.
        neu->setVisible(true);
        alt->setVisible(false);
    }
}
