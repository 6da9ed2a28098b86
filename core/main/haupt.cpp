// The main window's creation: its controls, Haupt.ini, the database
// connection, the status bar and the exception handler.
#include "core/main/haupt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/formsteuerung.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/main/geheimnisse.h"
#include "core/main/hauptwerte.h"
#include "core/main/kerndienste.h"
#include "core/main/kommandozeile.h"
#include "core/main/newsflash.h"
#include "core/main/verwaltungsdienste.h"
#include "core/main/version.h"
#include "core/main/webbrowser.h"
#include "core/services/mailpasswoerter.h"
#include "core/util/passwort.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/eventalerter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"
#include "core/forms/fehlermeldung.h"

using mv::comp::TInfoPanel;

namespace {

// the administrator password of a new installation ([Haupt] "Password"
// holds it scrambled; this is its default)
const QString kStandardAdminPasswort = QStringLiteral("plumtrove");
// what a refused login attempt says: whether the name or the password was
// wrong is not told
const QString kAnmeldungFalsch = QStringLiteral("Benutzername oder Kennwort falsch.");
const QStringList kTransaktionsParameter = {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                            QStringLiteral("nowait")};

// a field of the status bar: a long text (a database path, a folder) is
// cut at the field's width and never widens the main window past the screen
QLabel* statusFeld(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(16);
    return l;
}

} // namespace

TFHaupt* TFHaupt::Instanz()
{
    return FHaupt;
}

TFHaupt::TFHaupt(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FHaupt"));
    setClassName(QStringLiteral("TFHaupt"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    // the creation handler opens the database before the framework's set-up
    // (design, language and rights read it)
    SetOldCreateOrder(true);
    FHaupt = this;

    IBDatabase = new mv::db::Database(this);
    IBDatabase->setObjectName(QStringLiteral("IBDatabase"));
    IBDatabase->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + kStandardAdminPasswort,
                           QStringLiteral("lc_ctype=WIN1252")});
    IBTransaction = new mv::db::Transaction(this);
    IBTransaction->setObjectName(QStringLiteral("IBTransaction"));
    IBTransaction->setDefaultDatabase(IBDatabase);
    IBTransaction->setParams(kTransaktionsParameter);
    IBTransaction->setDefaultAction(mv::db::Transaction::Action::CommitRetaining);
    IBTransaction->setIdleTimer(2000);

    IBKontakte = new mv::db::Database(this);
    IBKontakte->setObjectName(QStringLiteral("IBKontakte"));
    IBKontakte->setParams(IBDatabase->params());
    IBTransKontakte = new mv::db::Transaction(this);
    IBTransKontakte->setObjectName(QStringLiteral("IBTransKontakte"));
    IBTransKontakte->setDefaultDatabase(IBKontakte);
    IBTransKontakte->setParams(kTransaktionsParameter);

    IBEvents1 = new mv::db::EventAlerter(this);
    IBEvents1->setObjectName(QStringLiteral("IBEvents1"));
    IBEvents1->setDatabase(IBDatabase);
    IBEvents1->onEventAlert = [this](const QString& name, int anzahl) { IBEvents1EventAlert(name, anzahl); };

    IBTransEvent = new mv::db::Transaction(this);
    IBTransEvent->setObjectName(QStringLiteral("IBTransEvent"));
    IBTransEvent->setDefaultDatabase(IBDatabase);
    IBTransEvent->setParams(kTransaktionsParameter);
    qryEreignisse_IB = new mv::db::Query(IBDatabase, IBTransEvent, this);
    qryEreignisse_IB->setObjectName(QStringLiteral("qryEreignisse_IB"));
    qryEreignisse_IB->setSql(QStringLiteral("select * from ereignisse_IB order by Nummer"));
    qryEvent_Nachrichten_alle = new mv::db::Query(IBDatabase, IBTransEvent, this);
    qryEvent_Nachrichten_alle->setObjectName(QStringLiteral("qryEvent_Nachrichten_alle"));
    qryEvent_Nachrichten_alle->setSql(
        QStringLiteral("select * from event_nachrichten where ((Username = ' ') or (Username = :Username)) order by "
                       "Nummer"));

    IBTransService = new mv::db::Transaction(this);
    IBTransService->setObjectName(QStringLiteral("IBTransService"));
    IBTransService->setDefaultDatabase(IBDatabase);
    IBTransService->setParams(kTransaktionsParameter);
    qryServicehinweise = new mv::db::Query(IBDatabase, IBTransService, this);
    qryServicehinweise->setObjectName(QStringLiteral("qryServicehinweise"));

    if (const auto& erzeugen = Verwaltungsdienste().Rechtekomponente_Erzeugen)
        AppGuard = erzeugen(*this);

    oberflaecheAufbauen();
    timerAufbauen();
}

TFHaupt::~TFHaupt()
{
    if (Video_Bibliothek) {
        Video_Bibliothek->unload();
        delete Video_Bibliothek;
    }
    if (FHaupt == this)
        FHaupt = nullptr;
}

void TFHaupt::oberflaecheAufbauen()
{
    setCaption(QStringLiteral("Moltrevo"));
    resize(1200, 800);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    l->setMenuBar(MainMenu1);

    IP_Wartung = new TInfoPanel(this);
    IP_Wartung->setObjectName(QStringLiteral("IP_Wartung"));
    IP_Wartung->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    IP_Wartung->setMinimumHeight(56);
    IP_Wartung->setVisible(false);
    l->addWidget(IP_Wartung);

    setFormStyle(mv::vcl::FormStyle::MdiForm);
    QMdiArea* mdi = mdiArea();
    mdi->setObjectName(QStringLiteral("MDIClient"));
    l->removeWidget(mdi);
    auto* mitte = new QHBoxLayout;
    mitte->setSpacing(0);
    mitte->addWidget(mdi, 1);
    newsAufbauen();
    mitte->addWidget(IP_Flash);
    l->addLayout(mitte, 1);
    mdi->viewport()->installEventFilter(this);
    wowTaskBar_Moltrevo = _Taskleiste_Erzeugen(this, l, l->indexOf(IP_Wartung) + 1);
    wowSrvFormLock = _Formsperre_Erzeugen(this);

    AdvOfficeStatusBar_NeueVersion = new QStatusBar(this);
    AdvOfficeStatusBar_NeueVersion->setObjectName(QStringLiteral("AdvOfficeStatusBar_NeueVersion"));
    AdvOfficeStatusBar_NeueVersion->setSizeGripEnabled(false);
    auto* neu = new QLabel(QStringLiteral("Eine neue Version von Moltrevo ist verfügbar. Bitte starten Sie Moltrevo neu."),
                           AdvOfficeStatusBar_NeueVersion);
    neu->setObjectName(QStringLiteral("lNeueVersion"));
    AdvOfficeStatusBar_NeueVersion->addWidget(neu, 1);
    AdvOfficeStatusBar_NeueVersion->setStyleSheet(QStringLiteral("background: #ffff95;"));
    l->addWidget(AdvOfficeStatusBar_NeueVersion);

    statusleisteAufbauen();
    l->addWidget(StatusBar1);

    menueAufbauen();

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Hilfs_Memo"));
    memo->setVisible(false);
    Hilfs_Memo = memo;
}

void TFHaupt::statusleisteAufbauen()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    lStatusAblauf = statusFeld(StatusBar1, QStringLiteral("lStatusAblauf"));
    lDatabase = statusFeld(StatusBar1, QStringLiteral("lDatabase"));
    lStatusUser = statusFeld(StatusBar1, QStringLiteral("lStatusUser"));
    lUserWorkDir = statusFeld(StatusBar1, QStringLiteral("lUserWorkDir"));
    lStatusAdmin = statusFeld(StatusBar1, QStringLiteral("lStatusAdmin"));
    lStatusAdmin->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lAufgNeu = statusFeld(StatusBar1, QStringLiteral("lAufgNeu"));
    lAufgUnerledigt = statusFeld(StatusBar1, QStringLiteral("lAufgUnerledigt"));
    lAufgErinnern = statusFeld(StatusBar1, QStringLiteral("lAufgErinnern"));
    ImgErinnerung = statusFeld(StatusBar1, QStringLiteral("ImgErinnerung"));
    ImgErinnerung->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    ImgErinnerung->setVisible(false);
    lEDIStatus = statusFeld(StatusBar1, QStringLiteral("lEDIStatus"));
    lDMSStatus = statusFeld(StatusBar1, QStringLiteral("lDMSStatus"));
    StatusBar1->addWidget(lStatusAblauf, 2);
    StatusBar1->addWidget(lDatabase, 3);
    StatusBar1->addWidget(lStatusUser, 1);
    StatusBar1->addWidget(lUserWorkDir, 3);
    StatusBar1->addWidget(lStatusAdmin);
    for (QLabel* a : {lAufgNeu, lAufgUnerledigt, lAufgErinnern, ImgErinnerung}) {
        a->setContextMenuPolicy(Qt::CustomContextMenu);
        a->installEventFilter(this);
        connect(a, &QWidget::customContextMenuRequested, this,
                [this, a](const QPoint& p) { PopupAufgTermine->popup(a->mapToGlobal(p)); });
        StatusBar1->addPermanentWidget(a);
    }
    // the open incoming EDI transfers ("EDI: 3 "), written by the EDI area's module
    Lbl_Status_EDI_ADV = statusFeld(StatusBar1, QStringLiteral("Lbl_Status_EDI_ADV"));
    StatusBar1->addPermanentWidget(Lbl_Status_EDI_ADV);
    StatusBar1->addPermanentWidget(lEDIStatus);
    StatusBar1->addPermanentWidget(lDMSStatus);
    lEDIStatus->installEventFilter(this);
    lDMSStatus->installEventFilter(this);
}

void TFHaupt::newsAufbauen()
{
    IP_Flash = new TInfoPanel(this);
    IP_Flash->setObjectName(QStringLiteral("IP_Flash"));
    IP_Flash->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    IP_Flash->SetTitle(QStringLiteral("Moltrevo News"));
    IP_Flash->setFixedWidth(300);
    auto* l = new QVBoxLayout(IP_Flash);
    l->setContentsMargins(4, 28, 4, 4);
    InspectorBar = new QTabWidget(IP_Flash);
    InspectorBar->setObjectName(QStringLiteral("InspectorBar"));
    l->addWidget(InspectorBar);
    auto seite = [this](const QString& titel, TWebBrowser*& browser, const QString& name) {
        auto* w = new QWidget(InspectorBar);
        auto* wl = new QVBoxLayout(w);
        browser = new TWebBrowser(w);
        browser->setObjectName(name);
        wl->addWidget(browser, 1);
        auto* b = new QPushButton(QStringLiteral("Aktualisieren"), w);
        b->setObjectName(QStringLiteral("btnAktualisieren_") + name);
        TWebBrowser* br = browser;
        connect(b, &QPushButton::clicked, this, [br] { _Browser_Neu_Laden(br); });
        wl->addWidget(b);
        browser->OnDocumentComplete = [this](TWebBrowser& x) {
            if (IP_Flash->isVisible())
                _Browser_Rahmen_Setzen(&x, false);
        };
        InspectorBar->addTab(w, titel);
    };
    seite(QStringLiteral("News"), WebBrowser_Einfuehrung, QStringLiteral("WebBrowser_Einfuehrung"));
    // the support panel (number 2 of the bar)
    Pnl_Support = new QWidget(InspectorBar);
    Pnl_Support->setObjectName(QStringLiteral("Pnl_Support"));
    auto* sl = new QVBoxLayout(Pnl_Support);
    WebBrowser_Mitarbeiter_1 = new TWebBrowser(Pnl_Support);
    WebBrowser_Mitarbeiter_1->setObjectName(QStringLiteral("WebBrowser_Mitarbeiter_1"));
    WebBrowser_Mitarbeiter_2 = new TWebBrowser(Pnl_Support);
    WebBrowser_Mitarbeiter_2->setObjectName(QStringLiteral("WebBrowser_Mitarbeiter_2"));
    sl->addWidget(WebBrowser_Mitarbeiter_1, 1);
    sl->addWidget(WebBrowser_Mitarbeiter_2, 1);
    cbAktualisierungUnterbrechen = new QCheckBox(QStringLiteral("Automatische Aktualisierung unterbrechen"), Pnl_Support);
    cbAktualisierungUnterbrechen->setObjectName(QStringLiteral("cbAktualisierungUnterbrechen"));
    sl->addWidget(cbAktualisierungUnterbrechen);
    auto* aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), Pnl_Support);
    aktualisieren->setObjectName(QStringLiteral("btnAktualisieren_Support"));
    sl->addWidget(aktualisieren);
    btnOnlineSupport = new QPushButton(QStringLiteral("Online-Support anfordern"), Pnl_Support);
    btnOnlineSupport->setObjectName(QStringLiteral("btnOnlineSupport"));
    sl->addWidget(btnOnlineSupport);
    seite(QStringLiteral("Aktuell"), WebBrowser_Aktuell, QStringLiteral("WebBrowser_Aktuell"));
    InspectorBar->insertTab(2, Pnl_Support, QStringLiteral("Support"));
    seite(QStringLiteral("Kontakt"), WebBrowser_Kontakt, QStringLiteral("WebBrowser_Kontakt"));

    connect(aktualisieren, &QPushButton::clicked, this, [this] { _NewsFlash_Wechseln(); });
    connect(btnOnlineSupport, &QPushButton::clicked, this, [] { _Fernwartung_Starten(); });
    connect(cbAktualisierungUnterbrechen, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            NewsFlashTimer->stop();
        else if (NewsFlashTimer->interval() > 0)
            NewsFlashTimer->start();
    });
    connect(InspectorBar, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite != 2) {
            // leaving the support panel starts the timer
            if (NewsFlashTimer->interval() > 0)
                NewsFlashTimer->start();
        } else if (!cbAktualisierungUnterbrechen->isChecked() && IP_Flash->isVisible()
                   && NewsFlashTimer->interval() > 0) {
            NewsFlashTimer->start();
        }
    });
}

void TFHaupt::timerAufbauen()
{
    auto timer = [this](const QString& name, int ms, void (TFHaupt::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(name);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, handler);
        return t;
    };
    AufgabenTimer = timer(QStringLiteral("AufgabenTimer"), 1000, &TFHaupt::AufgabenTimerTimer);
    AufgErinnernTimer = timer(QStringLiteral("AufgErinnernTimer"), 500, &TFHaupt::AufgErinnernTimerTimer);
    EventTimer = timer(QStringLiteral("EventTimer"), 1000, &TFHaupt::EventTimerTimer);
    ServiceTimer = timer(QStringLiteral("ServiceTimer"), 30000, &TFHaupt::ServiceTimerTimer);
    TimerCheckDoppelteAnmeldung =
        timer(QStringLiteral("TimerCheckDoppelteAnmeldung"), 25000, &TFHaupt::TimerCheckDoppelteAnmeldungTimer);
    NewsFlashTimer = timer(QStringLiteral("NewsFlashTimer"), 5000, &TFHaupt::_NewsFlash_Wechseln);
    ProgLaufzeitTimer = timer(QStringLiteral("ProgLaufzeitTimer"), 600000, &TFHaupt::ProgLaufzeitTimerTimer);
}

QString TFHaupt::_Pfad_Normieren(const QString& Text, bool Verzeichnis)
{
    try {
        if (Verzeichnis && !Text.isEmpty() && !Text.endsWith(QLatin1Char('/')) && !Text.endsWith(QLatin1Char('\\')))
            return Text + QLatin1Char('/');
        return Text;
    } catch (const std::exception&) {
        mv::vcl::messageDlg(QStringLiteral("Es ist ein Problem beim Initialisieren aufgetreten.\r(") + Text
                                + QLatin1Char(')'),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return Text;
    }
}

void TFHaupt::_INI_Lesen()
{
    Programm_Verzeichnis = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The command line's path comes in capitals: its real name is looked up
    // once here, not on every later read of the file. The path as typed wins
    // where it exists: a folder of the same name in another case beside it
    // is not taken for it.
    auto schraegstriche = [](QString t) { return t.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const QString gegeben = schraegstriche(Param_Ini_Wie_Gegeben);
    if (!gegeben.isEmpty() && _Parameter_Grossschreiben(gegeben) == schraegstriche(Param_Ini) && QFileInfo(gegeben).isFile())
        Ini_Datei = gegeben;
    else
        Ini_Datei = mv::win::localPath(Param_Ini.isEmpty() ? Programm_Verzeichnis + QStringLiteral("Haupt.ini") : Param_Ini);
    // a missing file gives every key's default; the start says which file
    // it looked for
    m_iniGefunden = QFileInfo::exists(Ini_Datei);
    m_iniGenannt = m_iniGefunden || gegeben.isEmpty() ? Ini_Datei : gegeben;
    if (!m_iniGefunden)
        _Startfehler_Ausgeben(QStringLiteral("Die Einstellungsdatei %1 wurde nicht gefunden.").arg(m_iniGenannt));
    mv::win::IniFile ini(Ini_Datei);
    const QString H = QStringLiteral("Haupt");
    const QString p = Programm_Verzeichnis;

    Datenbank = ini.readString(H, QStringLiteral("Database"), p + QStringLiteral("Daten/MV.FDB"));
    const QString rohGelesen = ini.readString(H, QStringLiteral("Password"), QString());
    // a server's database without the administrator's password: every start
    // attaches as its user (an embedded file opens under any name)
    Ohne_Verwalter = rohGelesen.isEmpty() && mv::db::Database::isRemoteName(Datenbank);
    KdNr = ini.readInteger(H, QStringLiteral("KdNr"), 99999);
    const auto schluessel = _Schluessel_Aus_KdNr(KdNr);
    // without a stored password: the default administrator password, in the
    // form the installation's number scrambles it
    DB_Passwort_Roh = rohGelesen.isEmpty() ? _Passwort_Verschluesseln(kStandardAdminPasswort, schluessel) : rohGelesen;
    DB_Passwort = _Passwort_Entschluesseln(DB_Passwort_Roh, schluessel);
    _Geheimnis_Merken(DB_Passwort);
    _Geheimnis_Merken(DB_Passwort_Roh);
    TelFaxPrefix_Vorgabe = ini.readString(H, QStringLiteral("TelFaxPrefix-Vorgabe"), QString());
    Fauser_Alias = ini.readString(QStringLiteral("Fauser"), QStringLiteral("Alias"), QString());
    Fauser_Benutzer = ini.readString(QStringLiteral("Fauser"), QStringLiteral("Benutzer"), QString());
    Fauser_DatumFormat = ini.readString(QStringLiteral("Fauser"), QStringLiteral("DatumFormat"), QString());
    ProFirst_Datenbank = ini.readString(H, QStringLiteral("ProFirst-Database"), QString());
    InternetVideoLink = ini.readString(H, QStringLiteral("InternetVideoLink"), QString());
    Aufgabentimer_Vorgabe = ini.readInteger(H, QStringLiteral("Aufgabentimer-Vorgabe"), 0);
    Service_Minuten = ini.readInteger(H, QStringLiteral("ServiceTimer-Minuten"), 0);
    Laufzeit_Max_Std = ini.readInteger(H, QStringLiteral("LaufzeitMaxStd"), 0);
    Anmeldeprotokoll_Aktiv = ini.readString(H, QStringLiteral("AP"), QStringLiteral("J")) == QLatin1String("J");
    IBUser_Automatisch = ini.readString(H, QStringLiteral("IBUser-Automatic"), QStringLiteral("Nein")) == QLatin1String("Ja");
    Hilfe_Verzeichnis = ini.readString(QStringLiteral("Online_Hilfe"), QStringLiteral("Verzeichnis_Online"),
                                       p + QStringLiteral("Hilfe/"));
    Willkommen_URL = ini.readString(QStringLiteral("Online_Hilfe"), QStringLiteral("Willkommen"),
                                    Hilfe_Verzeichnis + QStringLiteral("willkommen.htm"));
    if (const auto& setzen = Verwaltungsdienste().IBUser_Automatisch_Setzen)
        setzen(IBUser_Automatisch);

    if (MDIProcessControl_MV)
        _Formularlimit_Setzen(ini.readInteger(QStringLiteral("FORMULARE"), QStringLiteral("Anzahl"), 0));
    else if (_dataGlobal)
        _dataGlobal->Formulare_Max = 0;

    auto ordner = [&](const QString& key, const QString& vorgabe) {
        return _Pfad_Normieren(ini.readString(H, key, p + vorgabe), true);
    };
    Report_Verzeichnis = ordner(QStringLiteral("ReportDir"), QStringLiteral("Reports/"));
    Fibu_Verzeichnis = ordner(QStringLiteral("FibuPfad"), QStringLiteral("FiBu/"));
    Datev_Verzeichnis = ordner(QStringLiteral("DatevPfad"), QStringLiteral("Datev/"));
    Datev_Ausgangsrechnungen =
        ordner(QStringLiteral("DatevPfAusRech"), QStringLiteral("Datev/EXTF_Export/Ausgangsrechnungen/"));
    Datev_Eingangsrechnungen =
        ordner(QStringLiteral("DatevPfEinRech"), QStringLiteral("Datev/EXTF_Export/Eingangsrechnungen/"));
    Datev_Pruefprogramm =
        ini.readString(H, QStringLiteral("DatevPruefProgramm"),
                       p + QStringLiteral("Datev/EXTF_Export/PRUEFPROGRAMM/DatevFormatPruefProgramm.exe"));
    Reklamation_Verzeichnis = ordner(QStringLiteral("ReklamationPfad"), QStringLiteral("Reklamation/"));
    Maengelruege_Verzeichnis = ordner(QStringLiteral("Pfad_Maengelruege"), QStringLiteral("Mängelrüge/"));
    Anwender_Verzeichnis = ordner(QStringLiteral("Userpfad"), QStringLiteral("User/"));

    Kontakte_Pfad = _Pfad_Normieren(ini.readString(H, QStringLiteral("KontaktePfad"), QString()), true);
    Kontakte_Exe = ini.readString(H, QStringLiteral("KontakteExeName"), QString());
    Kontakte_Aktiv = false;
    Kontakte_Programm = Kontakte_Pfad + Kontakte_Exe;
    Kontakte_Datenpfad.clear();
    if (!Kontakte_Pfad.isEmpty()) {
        mv::win::IniFile kontakte(Kontakte_Pfad + QStringLiteral("Kontakte.ini"));
        Kontakte_Datenpfad = kontakte.readString(QStringLiteral("Pfade"), QStringLiteral("ServerDatenPfad"), QString());
    }
    Kontakte_Aktiv = !Kontakte_Pfad.isEmpty() && !Kontakte_Exe.isEmpty();
}

QString TFHaupt::_Als_Anwender_Verbinden()
{
    const TVerwaltungsdienste& d = Verwaltungsdienste();
    const QStringList anmeldung = d.Startanmeldung ? d.Startanmeldung(Ini_Datei, Param_User) : QStringList();
    if (anmeldung.isEmpty() || !d.Datenbankrechte_Geprueft)
        return QString();
    IBDatabase->setParams(anmeldung);
    try {
        IBDatabase->open();
        // after a change of the schema the administrator grants first (a
        // server installation's script grants for every login it makes)
        if (Ohne_Verwalter || d.Datenbankrechte_Geprueft())
            return IBDatabase->param(QStringLiteral("user_name"));
    } catch (const std::exception&) {
        // no such login on the server yet: the login creates it (without
        // the administrator: the login dialog follows)
    }
    try {
        IBDatabase->close();
    } catch (const std::exception&) {
    }
    return QString();
}

QString TFHaupt::_Mit_Anmeldedialog_Verbinden(const std::function<bool(const QString&, const QString&)>& Pruefen,
                                              bool Falsch)
{
    const TVerwaltungsdienste& d = Verwaltungsdienste();
    if (!d.Anmeldedialog || !d.Startanmeldung)
        return QString();
    if (Falsch)
        ++m_anmeldeFehler;
    QString name = !Falsch ? QString() : Dialog_Anmeldename.isEmpty() ? Param_User : Dialog_Anmeldename;
    QString hinweis = Falsch ? kAnmeldungFalsch : QString();
    for (;;) {
        if (m_anmeldeFehler >= 3) {
            mv::vcl::messageDlg(QStringLiteral("Sie haben 3 mal ein falsches Passwort eingegeben.\r\nDas Programm wird beendet."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return QString();
        }
        QString kennwort;
        if (!d.Anmeldedialog(hinweis, name, kennwort))
            return QString();
        const QStringList anmeldung = d.Startanmeldung(Ini_Datei, name);
        bool verbunden = false;
        if (!anmeldung.isEmpty()) {
            try {
                if (IBDatabase->connected())
                    IBDatabase->reconnect(anmeldung);
                else {
                    IBDatabase->setParams(anmeldung);
                    IBDatabase->open();
                }
                verbunden = true;
            } catch (const mv::db::Error& e) {
                // the server refused the name (no such login): as a wrong
                // password; any other error (no server) ends the start
                if (e.gdsCode() != 335544472L)
                    throw;
            }
        }
        if (verbunden && (!Pruefen || Pruefen(name, kennwort))) {
            Dialog_Anmeldename = name;
            Dialog_Kennwort = kennwort;
            return name;
        }
        ++m_anmeldeFehler;
        hinweis = kAnmeldungFalsch;
    }
}

void TFHaupt::_Startfehler_Ausgeben(const QString& Text)
{
    QString zeile = Text;
    zeile.replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" ")).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    std::fprintf(stderr, "moltrevo: %s\n", zeile.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TFHaupt::HandleException(const std::exception& E)
{
    const auto* db = dynamic_cast<const mv::db::Error*>(&E);
    const QString text = db ? db->message() : QString::fromUtf8(E.what());
    if (_dataGlobal)
        _Fehlermeldung(QStringLiteral("FHaupt.HandleException"), text, text, &E);
    else
        mv::vcl::messageDlg(_Geheimnisse_Entfernen(text), mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

void TFHaupt::_Logo_Laden()
{
    const QString datei = mv::win::localPath(Programm_Verzeichnis + QStringLiteral("Moltrevo_Logo.bmp"));
    MyBitmap = QFileInfo::exists(datei) ? QPixmap(datei) : QPixmap();
}

void TFHaupt::mdiHintergrundMalen(QPainter& p, const QRect& r)
{
    const QColor farbe = palette().color(QPalette::Window).darker(110);
    p.fillRect(r, farbe);
    if (MyBitmap.isNull())
        return;
    const int x = r.width() / 2 - MyBitmap.width() / 2;
    const int y = r.height() / 2 - MyBitmap.height() / 2;
    p.drawPixmap(x, y, MyBitmap);
}

void TFHaupt::_Aktive_Form_Anzeigen()
{
    // the active window's title; none once the last window closed
    mv::vcl::Form* f = mv::vcl::Screen::instance().activeForm();
    if (f && f->isDestroying())
        f = nullptr;
    lStatusAblauf->setText(f && f != this ? f->caption() : QString());
}

void TFHaupt::_Anmeldung_Anzeigen(const QString& Anmeldename, const QString& Verzeichnis)
{
    lStatusUser->setText(QStringLiteral(" User: ") + Anmeldename);
    lUserWorkDir->setText(QStringLiteral(" User-Dir.: ") + Verzeichnis);
    lUserWorkDir->setToolTip(Verzeichnis);
}

void TFHaupt::initialize()
{
    try {
        TFQuorForm_MV::initialize();
    } catch (const std::exception&) {
        // without the database (already reported) the framework's set-up
        // cannot read its design, language and rights; the program ends
        if (Systemeinstellungen_Ok)
            throw;
    }
}

void TFHaupt::FormCreate()
{
    FQuorForm_MVCreate();
}

void TFHaupt::FQuorForm_MVCreate()
{
    // 1.
    lEDIStatus->clear();
    AdvOfficeStatusBar_NeueVersion->setVisible(false);
    IP_Wartung->setVisible(false);
    Wartung_Zaehler = 0;
    Beenden_Ohne_Rueckfrage = false;
    // 2. - 5.
    Programm_Verzeichnis = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    _Logo_Laden();
    Rechnername = _dataGlobal ? T_dataGlobal::_Get_Computername() : QString();
    Arbeitsplatz_Kennung =
        Rechnername + QLatin1Char(' ') + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
    mv::vcl::setExceptionHandler([this](const std::exception& e) { HandleException(e); });
    // 6.
    const QString version = _dataVersion ? _dataVersion->Versionstext : QString();
    setCaption(QStringLiteral("Moltrevo") + QString(19, QLatin1Char(' ')) + version);
    // 7.
    lStatusAblauf->setText(QStringLiteral("Begin create..."));
    lStatusAblauf->setText(QStringLiteral("After DataGlobal..."));
    lStatusAblauf->setText(QStringLiteral("Ini lesen..."));
    _INI_Lesen();
    // 8. the main database: as the user the command line names, through his
    // own database login, when the grants every login needs are in place;
    // else (and when that login cannot attach) as the database administrator
    if (_dataGlobal)
        _dataGlobal->setHauptDatenbank(IBDatabase, IBTransaction);
    try {
        IBDatabase->close();
        QString name = Datenbank;
        if (!mv::db::Database::isRemoteName(name))
            name = mv::win::localPath(name);
        IBDatabase->setDatabaseName(name);
        // the mail passwords of this database in the user's keyring
        mailpasswoerter::programmSpeicherSetzen(name);
        lDatabase->setText(Datenbank);
        lDatabase->setToolTip(Datenbank);
        m_adminParameter = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + DB_Passwort,
                            QStringLiteral("lc_ctype=WIN1252")};
        Verbunden_Als = _Als_Anwender_Verbinden();
        if (Verbunden_Als.isEmpty() && Ohne_Verwalter) {
            // the user's name and password typed first; a user the command
            // line named whose login failed counts as a wrong attempt
            Verbunden_Als = _Mit_Anmeldedialog_Verbinden(nullptr, !Param_User.isEmpty());
            if (Verbunden_Als.isEmpty())
                return;
        } else if (Verbunden_Als.isEmpty()) {
            IBDatabase->setParams(m_adminParameter);
            IBDatabase->open();
        }
    } catch (const std::exception& e) {
        // without its database the program cannot start: which database,
        // why, and the settings file that named it, in a box and on stderr
        const auto* db = dynamic_cast<const mv::db::Error*>(&e);
        const QString grund = _Geheimnisse_Entfernen(db ? db->message() : QString::fromUtf8(e.what())).trimmed();
        const QString text = QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.").arg(Datenbank)
            + QStringLiteral("\r\n") + grund + QStringLiteral("\r\n\r\nEinstellungsdatei: ") + m_iniGenannt
            + (m_iniGefunden ? QString() : QStringLiteral(" (nicht gefunden)"))
            + QStringLiteral("\r\n\r\nMoltrevo wird beendet.");
        _Startfehler_Ausgeben(text);
        mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    // 9. the contacts database
    try {
        IBKontakte->close();
        if (Kontakte_Aktiv) {
            IBKontakte->setDatabaseName(Kontakte_Datenpfad + QStringLiteral("/Kontakte.fdb"));
            IBKontakte->setParam(QStringLiteral("password"), DB_Passwort);
            IBKontakte->open();
        }
    } catch (const std::exception&) {
    }
    // 10.
    ProgLaufzeitTimer->setInterval(600000);
    if (Laufzeit_Max_Std > 0)
        ProgLaufzeitTimer->start();
    else
        ProgLaufzeitTimer->stop();
    Startzeit = QDateTime::currentDateTime();
    Laufzeit_Hinweis_Offen = false;
    // 11. - 13.
    Systemeinstellungen_Ok = false;
    if (_dataGlobal) {
        TErgebnis<> parameter;
        Systemeinstellungen_Ok = _Ergebnis_Zeigen(_dataGlobal->_Systemeinstellungen_Laden(DB_Passwort_Roh, &parameter),
                                                  QStringLiteral("_dataGlobal._SystemParam_Einlesen"));
        // the named parameters keep their values: shown, the start goes on
        _Ergebnis_Zeigen(parameter, QStringLiteral("_dataGlobal"));
    }
    if (_dataGlobal)
        _Ergebnis_Zeigen(_dataGlobal->_Systemeinstellungen_Hinweis());
    if (_dataGlobal) {
        const TErgebnis<QString> index = _dataGlobal->_Get_DB_Aenderindex();
        _Ergebnis_Zeigen(index, QStringLiteral("_Get_DB_Aenderindex"));
        setCaption(QStringLiteral("Moltrevo") + QString(19, QLatin1Char(' ')) + version + QLatin1Char(' ')
                   + index.wertOder(QString()));
    }
    if (!Systemeinstellungen_Ok)
        return;
    // 14. menus that follow the settings; modules of the main window
    _Menue_Einstellen();
    for (const QString& m : {QStringLiteral("TDM_ForeCast"), QStringLiteral("TDM_EDI"), QStringLiteral("TDM_EDI_VDA")})
        Formularregister().modulErzeugen(m, QCoreApplication::instance());
    // 15.
    _Doppelt_Option_Anzeigen();
    // 16.
    connect(qApp, &QApplication::focusChanged, this, [this] { _Aktive_Form_Anzeigen(); });
    // a closed window leaves the status bar once it is gone
    connect(&mv::vcl::Screen::instance(), &mv::vcl::Screen::formDestroying, this,
            [this] { QTimer::singleShot(0, this, [this] { _Aktive_Form_Anzeigen(); }); });
    // 17.
    ServiceTimer->setInterval(qMax(Service_Minuten, 0) * 60000);
    if (Service_Minuten > 0)
        ServiceTimer->start();
    // 18. the date format the program works with
    const QString format = mv::text::formatSettings().shortDateFormat;
    if (!format.toUpper().contains(QLatin1String(".MM.")))
        mv::vcl::messageDlg(
            QStringLiteral("Achtung: \r\nIhre lokale Windowsumgebung hat eine falsche Einstellung für das Datumsformat!\r\n"
                           "Diese Einstellung führt in Moltrevo zu Fehlern!\r\n\r\nEingestellt ist: ")
                + format + QStringLiteral("\r\n") + QStringLiteral("Richtig wäre für Monat (mittlerer Teil): .MM. ")
                + QStringLiteral("\r\n\r\n") + QStringLiteral("Bitte stellen Sie das Format um bevor Sie weiter arbeiten!"),
            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    // the parameter store's maintenance check reports here
    if (const auto& binden = Verwaltungsdienste().Wartungspruefung_Binden)
        binden(*this);
    // 19. - 20.
    _EventTimer_Starten();
    lStatusAblauf->setText(QStringLiteral("DB connect..."));
    _NewsFlash_Einrichten();
}

bool TFHaupt::eventFilter(QObject* watched, QEvent* event)
{
    if (mdiArea() && watched == mdiArea()->viewport() && event->type() == QEvent::MouseButtonPress)
        _Menue_Trennstriche();
    if (mdiArea() && watched == mdiArea()->viewport() && event->type() == QEvent::Paint) {
        {
            QPainter p(mdiArea()->viewport());
            mdiHintergrundMalen(p, mdiArea()->viewport()->rect());
        }
        // the first picture after the login: the rest of the start follows
        if (m_gezeigt && !m_erstesBild) {
            m_erstesBild = true;
            startarbeitPlanen();
            emit ErstesBild();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            if (watched == lAufgNeu || watched == lAufgUnerledigt || watched == lAufgErinnern
                || watched == ImgErinnerung) {
                aufgabenFensterZeigen();
                return true;
            }
            if ((watched == lEDIStatus || watched == lDMSStatus) && Verwaltungsdienste().Wartung_Pruefen) {
                Verwaltungsdienste().Wartung_Pruefen();
                return true;
            }
        }
    }
    return TFQuorForm_MV::eventFilter(watched, event);
}
