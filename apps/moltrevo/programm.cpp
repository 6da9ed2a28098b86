#include "apps/moltrevo/programm.h"

#include <QPointer>

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "admin/language/sprache.h"
#include "admin/login/anmeldung.h"
#include "admin/login/dataadmin.h"
#include "admin/lookup/datalookup.h"
#include "admin/rights/appguard.h"
#include "admin/rights/dataappguard.h"
#include "admin/rights/sicherheit.h"
#include "admin/system/datasystem.h"
#include "admin/userdata/datauser.h"
#include "admin/wartung/wartung.h"
#include "apps/moltrevo/parametervorrat.h"
#include "apps/moltrevo/programmdienste.h"
#include "components/design/datadesign.h"
#include "core/data/gemeinsameslesen.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fehlerbox.h"
#include "core/forms/formsteuerung.h"
#include "core/framework/haupt_application.h"
#include "core/globals.h"
#include "core/main/fehler.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/main/geheimnisse.h"
#include "core/main/haupt.h"
#include "core/main/intro.h"
#include "core/main/kommandozeile.h"
#include "core/main/kerndienste.h"
#include "core/main/signalende.h"
#include "core/main/version.h"
#include "core/objects/objekte.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/sperre/datasperre.h"
#include "output/lists/listenansicht.h"
#include "platform/db/database.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"
#include "platform/win/namedmutex.h"
#include "core/forms/fehlermeldung.h"

namespace {

QObject* app()
{
    return QCoreApplication::instance();
}

// the business data modules created after the main window, in their order
const QStringList& geschaeftsmodule()
{
    static const QStringList l = {
        QStringLiteral("TKundenanfrageDM"),      QStringLiteral("TTextbausteineDM"),
        QStringLiteral("T_dataDatevProtokoll"),  QStringLiteral("T_dataDisposition"),
        QStringLiteral("T_dataGeschaeftsbriefe"), QStringLiteral("T_dataEMail"),
        QStringLiteral("T_dataTopsAuftrag"),
        QStringLiteral("T_dataZeitTarv"),        QStringLiteral("T_dataKontakte"),
        QStringLiteral("T_dataKunde"),           QStringLiteral("T_dataVorkalk"),
        QStringLiteral("T_dataAngebot"),         QStringLiteral("T_dataLeitstand"),
        QStringLiteral("T_dataFertigung"),       QStringLiteral("T_dataRechnung"),
        QStringLiteral("T_data_Zeit"),           QStringLiteral("T_dataDoku"),
        QStringLiteral("T_dataProFirst"),        QStringLiteral("T_dataPlanungFauser"),
        QStringLiteral("T_dataKostenSt"),        QStringLiteral("T_dataControlling"),
        QStringLiteral("T_Class_DM"),            QStringLiteral("T_dataComputerInfo"),
        QStringLiteral("T_dataLieferant"),       QStringLiteral("T_dataLookUp"),
        QStringLiteral("T_data_Design"),         QStringLiteral("T_dataSperre"),
        QStringLiteral("T_dataLager"),           QStringLiteral("T_dataArtikel"),
        QStringLiteral("T_dataAnford"),          QStringLiteral("T_dataAuftrag"),
        QStringLiteral("T_dataMaterial"),        QStringLiteral("T_dataAufg"),
        QStringLiteral("T_dataEreig"),
    };
    return l;
}

} // namespace

TProgramm::TProgramm() = default;

TProgramm::~TProgramm()
{
    Beenden();
}

TFHaupt* TProgramm::Hauptfenster() const
{
    return m_haupt;
}

TApplicationGuard* TProgramm::Rechtekomponente() const
{
    return m_appGuard;
}

void TProgramm::_Status_Anzeigen(const QString& Text)
{
    if (FIntro)
        FIntro->_Status_Anzeigen(Text);
}

void TProgramm::modulMerken(QObject* modul)
{
    if (modul)
        m_module.append(modul);
}

void TProgramm::moduleErzeugen(const QStringList& Namen)
{
    for (const QString& n : Namen)
        modulMerken(Formularregister().modulErzeugen(n, app()));
}

QString TProgramm::_Instanz_Name(const QString& Mutex, const QString& IniDatei)
{
    QString datenbank =
        mv::win::IniFile(IniDatei).readString(QStringLiteral("Haupt"), QStringLiteral("Database"), QString()).trimmed();
    if (datenbank.isEmpty())
        datenbank = QFileInfo(IniDatei).absoluteFilePath();
    else if (!mv::db::Database::isRemoteName(datenbank))
        datenbank = QFileInfo(mv::win::localPath(datenbank)).absoluteFilePath();
    QString anzeige = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (anzeige.isEmpty())
        anzeige = qEnvironmentVariable("DISPLAY");
    const QByteArray kennung =
        QCryptographicHash::hash((datenbank + QLatin1Char('\n') + anzeige).toUtf8(), QCryptographicHash::Sha256).toHex();
    return Mutex + QLatin1Char('-') + QString::fromLatin1(kennung.left(16));
}

TProgramm::Ergebnis TProgramm::Starten(const QStringList& Parameter)
{
    // the module's start-up: command line and single instance
    _Parameter_Lesen_Global(Parameter);
    const QString ini = !Param_Ini_Wie_Gegeben.isEmpty() && QFileInfo(Param_Ini_Wie_Gegeben).isFile()
                            ? Param_Ini_Wie_Gegeben
                            : mv::win::localPath(Param_Ini.isEmpty()
                                                     ? QCoreApplication::applicationDirPath() + QStringLiteral("/Haupt.ini")
                                                     : Param_Ini);
    m_mutex = std::make_unique<mv::win::NamedMutex>(_Instanz_Name(Param_Mutex, ini));
    if (m_mutex->alreadyExists()) {
        mv::vcl::messageDlg(QStringLiteral("Moltrevo wurde bereits gestartet!"), mv::vcl::MsgType::Error,
                            mv::vcl::mbOK);
        m_mutex.reset();
        return Ergebnis::BereitsGestartet;
    }
    m_beendet = false;
    m_startLesen = std::make_unique<TGemeinsamesLesen>();
    _Geheimnis_Merken(Param_Passwort);
    _Geheimnis_Merken(Param_AdminPasswort);

    // 1.
    // The program's name serves as the title of message boxes (the display
    // name falls back to it). A display name of its own would make the window
    // system append " — Moltrevo" to every window title, which carry it already.
    QCoreApplication::setApplicationName(QStringLiteral("Moltrevo"));

    // 2. the modules before the main window, in their order
    Kern_Formulare_Registrieren(Formularregister());
    _Ausgabe_Formulare_Registrieren(Formularregister());
    // the objects module (database name for the objects' own connections)
    ObjekteDM();
    moduleErzeugen({QStringLiteral("Tdm_Shell")});
    _dataAdmin = new T_dataAdmin(app());
    modulMerken(_dataAdmin);
    _dataVersion = new T_dataVersion(app());
    modulMerken(_dataVersion);
    _dataGlobal = new T_dataGlobal(app());
    modulMerken(_dataGlobal);
    // a plain error box until the problem report window is installed below
    _Fehlerbox_Installieren();
    _dataGlobal->Programm_Versionstext = _dataVersion->Versionstext;
    _dataGlobal->Programm_DB_Stand = _dataVersion->Versionsnummer;
    _Formularsteuerung_Erzeugen(_dataGlobal, app());
    _Programmdienste_Einrichten();
    _Fehlerfenster_Installieren();
    FIntro = mv::vcl::createForm<TFIntro>();
    FIntro->show();
    dataAppGuard = new TdataAppGuard(app());
    modulMerken(dataAppGuard);
    _dataUser = new T_dataUser(app());
    modulMerken(_dataUser);
    moduleErzeugen({QStringLiteral("TDM_ExtendedSideBar"), QStringLiteral("TDM_BarcodeImage")});
    DM_Sprache = new TDM_Sprache(app());
    modulMerken(DM_Sprache);
    _dataSystem = new T_dataSystem(app());
    modulMerken(_dataSystem);
    _dataGlobal->setSystemParameterQuelle(_dataSystem);
    DM_Haupt_Application = new TDM_Haupt_Application(app());
    modulMerken(DM_Haupt_Application);
    moduleErzeugen({QStringLiteral("T_dataOleOffice")});
    verwaltungsdiensteEinrichten();
    // the main window loads the settings: the stored parameters are read in
    // one go (see parametervorrat.h)
    TParameterVorrat vorrat(
        *_dataSystem, [] { return _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr; },
        [] { return _dataGlobal ? _dataGlobal->hauptTransaktion() : nullptr; });
    _dataGlobal->setSystemParameterQuelle(&vorrat);
    try {
        m_haupt = mv::vcl::createForm<TFHaupt>();
        _dataGlobal->setSystemParameterQuelle(_dataSystem);
    } catch (const std::exception& e) {
        _dataGlobal->setSystemParameterQuelle(_dataSystem);
        // the main window and its connection are gone
        _dataGlobal->setHauptDatenbank(nullptr, nullptr);
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("FHaupt.HandleException"), QString::fromUtf8(e.what()),
                                        QString::fromUtf8(e.what()), &e);
        Beenden();
        return Ergebnis::OhneEinstellungen;
    }
    mv::vcl::Screen::instance().setMainForm(m_haupt);
    _dataGlobal->setRechtepruefung(m_appGuard);
    moduleErzeugen({QStringLiteral("T_dataHaupt")});
    dm_ListenAnsicht = new Tdm_ListenAnsicht(app());
    modulMerken(dm_ListenAnsicht);

    // 3. - 6. the business modules
    _Status_Anzeigen(QStringLiteral("Lade Units ..."));
    Formularregister().modulRegistrieren(QStringLiteral("T_Class_DM"), [](QObject* o) {
        _Class_DM = new T_Class_DM(o);
        return _Class_DM;
    });
    Formularregister().modulRegistrieren(QStringLiteral("T_dataLookUp"), [](QObject* o) {
        _dataLookUp = new T_dataLookUp(o);
        return _dataLookUp;
    });
    Formularregister().modulRegistrieren(QStringLiteral("T_data_Design"),
                                         [](QObject* o) { return new mv::comp::T_data_Design(o); });
    Formularregister().modulRegistrieren(QStringLiteral("T_dataSperre"), [this](QObject* o) {
        return new T_dataSperre(m_haupt ? m_haupt->IBDatabase : nullptr, o);
    });
    Kerndienste_Registrieren(Formularregister());
    moduleErzeugen(geschaeftsmodule());
    _Status_Anzeigen(QStringLiteral("Lade Hauptformular ..."));
    moduleErzeugen({QStringLiteral("T_dataReport"), QStringLiteral("T_dataBestell")});

    // 7. without the settings record the program ends
    if (!m_haupt->Systemeinstellungen_Ok) {
        Beenden();
        return Ergebnis::OhneEinstellungen;
    }
    m_appGuard->Loaded();
    // a right that cannot be read keeps the form closed
    _Launcher_Rechtepruefung_Setzen([](const QString& k) {
        if (!dataAppGuard)
            return 0;
        const TErgebnis<int> recht = dataAppGuard->_Get_Recht_Komponente(k);
        if (!_Ergebnis_Zeigen(recht, QStringLiteral("dataAppGuard._Get_Recht_Komponente")))
            return 2;
        return *recht;
    });
    return anmelden();
}

TProgramm::Ergebnis TProgramm::anmelden()
{
    TFHaupt* h = m_haupt;
    m_anmeldung = new TAnmeldung(m_appGuard, dataAppGuard, _dataUser, _dataAdmin, h);
    m_anmeldung->_Sicherheit_Anwenden(TAppGuardSicherheit::Lesen(Ini_Datei));
    _Geheimnis_Merken(m_anmeldung->Sicherheit().DB_Benutzer_Passwort);
    auto splashSchliessen = [] {
        if (FIntro)
            FIntro->close();
    };
    // 8. - 10.
    _Status_Anzeigen(QStringLiteral("Lade Application-Guard ..."));
    if (!m_anmeldung->_AppGuard_Daten_Laden()) {
        splashSchliessen();
        h->Angemeldet = false;
        return Ergebnis::OhneAnmeldung;
    }
    _Status_Anzeigen(QStringLiteral("Datenbankrechte gewähren ..."));
    // under the user's own login the grants were found in place; the
    // administrator checks them once per state of the schema; a grant that
    // failed is shown, and the program starts all the same
    if (h->Verbunden_Als.isEmpty())
        _Ergebnis_Zeigen(_dataUser->_Rechte_Public_Sichern(), QStringLiteral("T_dataUser._Rechte_Gewaehren"));
    _Status_Anzeigen(QStringLiteral("Freigabe zur Anmeldung ..."));
    splashSchliessen();
    // the signals to end reach the login dialog and its boxes as well (the
    // database client set its own handlers when the program connected)
    m_signale = std::make_unique<TSignalEnde>();
    if (!m_signale->Installieren())
        std::fputs("moltrevo: Die Signale zum Beenden können nicht abgefangen werden.\n", stderr);
    QObject::connect(m_signale.get(), &TSignalEnde::Angefordert, m_signale.get(), [this] {
        if (m_haupt && m_haupt->Angemeldet) {
            m_haupt->_Beenden_Auf_Anforderung();
            return;
        }
        m_endeAngefordert = true;
        TSignalEnde::Modale_Fenster_Abbrechen();
    });
    mv::vcl::processMessages();
    // 11. the silent login (the user of /U or of the login dialog before the
    // database); a wrong password leaves no attachment under the login it
    // named: the dialog runs on the administrator's, as without /U, or,
    // without an administrator, the login dialog asks again
    bool still = false;
    if (!h->Verbunden_Als.isEmpty()) {
        const bool ausDialog = !h->Dialog_Anmeldename.isEmpty();
        still = m_appGuard->Users()->LogIn(ausDialog ? h->Dialog_Kennwort : Param_Passwort,
                                           ausDialog ? h->Dialog_Anmeldename : Param_User);
        if (!still && h->Ohne_Verwalter) {
            // no administrator to show the list of users: the name and
            // password typed again until they fit
            try {
                h->Verbunden_Als = h->_Mit_Anmeldedialog_Verbinden(
                    [this](const QString& name, const QString& kennwort) {
                        return m_appGuard->Users()->LogIn(kennwort, name);
                    },
                    true);
            } catch (const std::exception& e) {
                h->HandleException(e);
                h->Verbunden_Als.clear();
            }
            if (h->Verbunden_Als.isEmpty()) {
                h->Angemeldet = false;
                return Ergebnis::OhneAnmeldung;
            }
            still = true;
        } else if (!still) {
            h->Verbunden_Als.clear();
            try {
                h->IBDatabase->reconnect(h->Admin_Parameter());
            } catch (const std::exception& e) {
                h->HandleException(e);
                h->Angemeldet = false;
                return Ergebnis::OhneAnmeldung;
            }
        }
    }
    if (m_endeAngefordert
        || (!still && m_anmeldung->_Anmelden(Param_User, Param_Passwort) != TAnmeldeErgebnis::Angemeldet)
        || m_endeAngefordert) {
        h->Angemeldet = false;
        return Ergebnis::OhneAnmeldung;
    }
    // 12.
    const QString benutzerOrdner = Anwender_Verzeichnis;
    if (!m_anmeldung->_Anmeldewerte_Setzen()) {
        h->Angemeldet = false;
        return Ergebnis::OhneAnmeldung;
    }
    // a work folder written without a root lies below the installation's
    // user folder ([Haupt] Userpfad)
    if (!Anwender_Verzeichnis.isEmpty() && QDir::isRelativePath(mv::win::localPath(Anwender_Verzeichnis))
        && !Anwender_Verzeichnis.startsWith(QLatin1Char('\\'))) {
        QString pfad = QDir(mv::win::localPath(benutzerOrdner)).filePath(Anwender_Verzeichnis);
        pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!pfad.endsWith(QLatin1Char('/')))
            pfad += QLatin1Char('/');
        Anwender_Verzeichnis = pfad;
        QDir().mkpath(pfad);
    }
    if (DM_Sprache)
        _Ergebnis_Zeigen(DM_Sprache->_Benutzersprachen_Laden(), QStringLiteral("_User_GetSpracheFremd"));
    if (QAction* a = h->Menuepunkt(QStringLiteral("mnuSicherheitseinstellung")))
        a->setEnabled(a->isEnabled() && m_anmeldung->_Sicherheitseinstellung_Erlaubt());
    h->Login_Name = m_appGuard->User()->LoginName;
    h->Login_Passwort = h->Dialog_Anmeldename.isEmpty() ? Param_Passwort : h->Dialog_Kennwort;
    h->Dialog_Kennwort.clear();
    h->_Anmeldung_Anzeigen(Anmeldename, Anwender_Verzeichnis);
    // the connection already runs under the login of the user logged in
    const TApplicationGuardUser* user = m_appGuard->User();
    const bool alsAnwender = !h->Verbunden_Als.isEmpty() && !user->IsAdministrator
        && user->LoginName.compare(h->Verbunden_Als, Qt::CaseInsensitive) == 0;
    if (!alsAnwender) {
        h->Verbunden_Als.clear();
        try {
            QString name = h->Datenbank;
            if (!mv::db::Database::isRemoteName(name))
                name = mv::win::localPath(name);
            // the administrator's attachment ends after the first paint: its
            // detach frees its page cache, which the window need not wait for
            m_anmeldung->_Datenbank_Neu_Verbinden(h->IBDatabase, name, mv::db::Database::OldAttachment::Keep);
        } catch (const std::exception& e) {
            // without the user's own connection the program cannot work
            h->HandleException(e);
            h->Angemeldet = false;
            return Ergebnis::OhneAnmeldung;
        }
    }
    const auto trennen = [this, h] {
        startLesenBeenden();
        h->IBDatabase->detachReplaced();
    };
    QObject::connect(h, &TFHaupt::ErstesBild, h, [h, trennen] { QTimer::singleShot(0, h, trennen); });
    // a window not painted at once: with its start work at the latest
    QObject::connect(h, &TFHaupt::StartarbeitErledigt, h, trennen);
    m_anmeldung->_Admin_Modus_Nach_Anmeldung(Param_AdminPasswort);
    _Anwenderdienste_Binden(m_appGuard);
    h->_AufgabenTimer_Starten();
    h->Angemeldet = true;
    return Ergebnis::Laeuft;
}

bool TProgramm::Zusammensetzung_Pruefen()
{
    const QString grund = _Schnittstellen_Fehlen_Meldung();
    if (grund.isEmpty())
        return true;
    std::fputs(qPrintable(grund + QLatin1Char('\n')), stderr);
    mv::vcl::messageDlg(grund, mv::vcl::MsgType::Error, mv::vcl::mbOK);
    return false;
}

int TProgramm::Ausfuehren(const QStringList& Parameter)
{
    const Ergebnis e = Starten(Parameter);
    if (e == Ergebnis::BereitsGestartet || e == Ergebnis::OhneEinstellungen)
        return 1;
    int code = 0;
    if (e == Ergebnis::Laeuft) {
        // measuring the start: "bereit" on the standard output when the
        // window is painted for the first time, and the window closes as
        // soon as the start work it deferred behind that paint is done
        if (!qEnvironmentVariableIsEmpty("MOLTREVO_QUIT_AFTER_START")) {
            QObject::connect(m_haupt, &TFHaupt::ErstesBild, m_haupt, [] {
                std::fputs("bereit\n", stdout);
                std::fflush(stdout);
            });
            QObject::connect(m_haupt, &TFHaupt::StartarbeitErledigt, m_haupt,
                             [h = m_haupt] {
                                 // the windows the start opened (the task list) go
                                 // first: the main window asks before it closes others
                                 QTimer::singleShot(0, h, [h] {
                                     for (mv::vcl::Form* f : h->mdiChildren())
                                         f->free();
                                     h->close();
                                 });
                             });
        }
        // SIGTERM, SIGINT and SIGHUP end the program as "Beenden" does; taken
        // over again from the database client, which may have set its own
        // handlers when the login connected anew
        if (m_signale && !m_signale->Installieren())
            std::fputs("moltrevo: Die Signale zum Beenden können nicht abgefangen werden.\n", stderr);
        m_haupt->show();
        code = QApplication::exec();
    }
    Beenden();
    return code;
}

void TProgramm::startLesenBeenden()
{
    if (!m_startLesen)
        return;
    try {
        m_startLesen->beenden();
    } catch (const std::exception&) {
        // read only: nothing is lost; the connection ends it either way
    }
    m_startLesen.reset();
}

void TProgramm::Beenden()
{
    if (m_beendet)
        return;
    m_beendet = true;
    startLesenBeenden();
    if (FIntro)
        FIntro->free();
    _Launcher_Rechtepruefung_Setzen(nullptr);
    _Programmdienste_Loesen();
    verwaltungsdiensteLoesen();
    // the forms, then the main window with its connection
    // (a form takes the forms it holds with it: one of the list may be
    // gone when its turn comes)
    QList<QPointer<mv::vcl::Form>> offen;
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
        offen << f;
    for (const QPointer<mv::vcl::Form>& f : std::as_const(offen))
        if (f && f != m_haupt && !f->isDestroying())
            try {
                f->free();
            } catch (...) {
            }
    if (_dataGlobal)
        _dataGlobal->setRechtepruefung(nullptr);
    if (m_haupt) {
        try {
            m_haupt->IBDatabase->close();
        } catch (...) {
        }
        TFHaupt* h = m_haupt;
        m_haupt = nullptr;
        if (mv::vcl::Screen::instance().mainForm() == h)
            mv::vcl::Screen::instance().setMainForm(nullptr);
        try {
            h->free();
        } catch (...) {
        }
    }
    m_anmeldung = nullptr;
    // the data modules, the last made first
    for (auto it = m_module.rbegin(); it != m_module.rend(); ++it) {
        QObject* m = *it;
        if (!m)
            continue;
        if (m == _dataGlobal)
            _Formularsteuerung_Freigeben();
        try {
            delete m;
        } catch (...) {
        }
    }
    m_module.clear();
    Formularregister().moduleVergessen();
    _dataAdmin = nullptr;
    _dataVersion = nullptr;
    _dataGlobal = nullptr;
    dataAppGuard = nullptr;
    _dataUser = nullptr;
    DM_Sprache = nullptr;
    _dataSystem = nullptr;
    DM_Haupt_Application = nullptr;
    dm_ListenAnsicht = nullptr;
    _Class_DM = nullptr;
    _dataLookUp = nullptr;
    mv::vcl::setExceptionHandler(nullptr);
    // the module's shutdown: the program-wide values and the mutex
    Param_User.clear();
    Param_Passwort.clear();
    Param_AdminPasswort.clear();
    Param_Ini.clear();
    Param_Ini_Wie_Gegeben.clear();
    Param_Fenster.clear();
    Param_Mutex = QStringLiteral("MV");
    Anmeldename.clear();
    Anwender_Verzeichnis.clear();
    Anwender_Nummer = 0;
    Aktuelle_Benutzernummer = 0;
    _Geheimnisse_Vergessen();
    if (m_mutex)
        m_mutex->release();
    m_mutex.reset();
}
