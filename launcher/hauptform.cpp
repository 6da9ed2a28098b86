#include "launcher/hauptform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/transaktionswaechter.h"
#include "launcher/bild.h"
#include "launcher/kommandozeile.h"
#include "launcher/rechtedaten.h"
#include "launcher/wartungshinweis.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/win/files.h"
#include "platform/win/shell.h"

namespace mv::launcher {

using mv::comp::TInfoPanel;
using mv::comp::TPanelTyp;
using mv::vcl::MsgType;

namespace {

// the red of the notices ($005733FF)
const QColor kRot(255, 51, 87);

QString& programmVerzeichnis()
{
    static QString ordner;
    return ordner;
}

} // namespace

void TFHaupt::Programm_Verzeichnis_Setzen(const QString& ordner)
{
    programmVerzeichnis() = ordner;
}

QString TFHaupt::Programm_Verzeichnis()
{
    return programmVerzeichnis().isEmpty() ? QCoreApplication::applicationDirPath() : programmVerzeichnis();
}

TFHaupt::TFHaupt(const QStringList& parameter, QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FHaupt"));
    aufbauen();

    // FormCreate
    setCaption(QStringLiteral("Anmeldung ...   [") + Launcher_Version + QLatin1Char(']'));
    Demo_Modus = false;
    AdvEdit_Mutex->setFrame(false);
    AdvEdit_Kennwort->setEchoMode(QLineEdit::Password);
    AdvEdit_Kennwort->clear();
    Lbl_UserDir->clear();
    Lbl_Info_Text->clear();
    Rechte_Zeilen.clear();
    IP_Anmeldung->hide();
    IP_Info->hide();
    Memo_Info->clear();
    _Parameter_Lesen(parameter);
    if (!Param_Ini.trimmed().isEmpty()) {
        // a folder written without a root lies in the current folder, which
        // the started program does not share
        const QString ordner = _Launcher_Ordner(Param_Ini);
        INI_Verzeichnis = ordner;
        if (!ordner.startsWith(QLatin1Char('/')) && !ordner.startsWith(QLatin1Char('\\')))
            INI_Verzeichnis = QDir::cleanPath(QDir::current().absoluteFilePath(ordner.isEmpty() ? QStringLiteral(".")
                                                                                                 : ordner));
        INI_Pfad = Param_Ini;
    } else {
        INI_Verzeichnis = QDir::cleanPath(Programm_Verzeichnis());
        INI_Pfad = INI_Verzeichnis + QStringLiteral("/Haupt.ini");
    }
}

TFHaupt::~TFHaupt() = default;

// --- the window's parts ------------------------------------------------------------------

void TFHaupt::aufbauen()
{
    setFixedSize(830, 270);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    setKeyPreview(true);

    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    Img_Bild = new QLabel(this);
    Img_Bild->setObjectName(QStringLiteral("Img_Bild"));
    Img_Bild->setFixedSize(454, 270);
    Img_Bild->setPixmap(_Launcher_Bild(QSize(454, 270)));
    haupt->addWidget(Img_Bild);

    auto* rechts = new QWidget(this);
    rechts->setObjectName(QStringLiteral("pnlPanels"));
    auto* stapel = new QGridLayout(rechts);
    stapel->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(rechts, 1);

    // --- the information panel
    IP_Info = new TInfoPanel(rechts);
    IP_Info->setObjectName(QStringLiteral("IP_Info"));
    IP_Info->ApplyPanelTypDefaults(TPanelTyp::ptFramePanel);
    IP_Info->SetColor(mv::comp::RGBColor(245, 249, 250));
    IP_Info->SetTitle(QString());
    IP_Info->SetCaption(QString());
    auto* info = new QVBoxLayout(IP_Info);
    info->setContentsMargins(16, 14, 14, 12);
    Memo_Info = new QPlainTextEdit(IP_Info);
    Memo_Info->setObjectName(QStringLiteral("Memo_Info"));
    Memo_Info->setReadOnly(true);
    Memo_Info->setFrameShape(QFrame::NoFrame);
    Memo_Info->setFocusPolicy(Qt::NoFocus);
    Memo_Info->viewport()->setAutoFillBackground(false);
    Memo_Info->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    info->addWidget(Memo_Info, 1);
    auto* infoKnoepfe = new QHBoxLayout;
    infoKnoepfe->addStretch(1);
    AdvGlowBtn_Close = new QPushButton(QStringLiteral("Schließen"), IP_Info);
    AdvGlowBtn_Close->setObjectName(QStringLiteral("AdvGlowBtn_Close"));
    AdvGlowBtn_Close->setMinimumWidth(110);
    infoKnoepfe->addWidget(AdvGlowBtn_Close);
    info->addLayout(infoKnoepfe);
    stapel->addWidget(IP_Info, 0, 0);

    // --- the login panel
    IP_Anmeldung = new TInfoPanel(rechts);
    IP_Anmeldung->setObjectName(QStringLiteral("IP_Anmeldung"));
    IP_Anmeldung->ApplyPanelTypDefaults(TPanelTyp::ptFramePanel);
    IP_Anmeldung->SetColor(mv::comp::RGBColor(245, 249, 250));
    IP_Anmeldung->SetTitle(QString());
    IP_Anmeldung->SetCaption(QString());
    auto* anm = new QGridLayout(IP_Anmeldung);
    anm->setContentsMargins(16, 12, 14, 8);
    anm->setHorizontalSpacing(14);
    anm->setVerticalSpacing(2);

    Lbl_Anmelden = new QLabel(QStringLiteral("Anmelden an ..."), IP_Anmeldung);
    Lbl_Anmelden->setObjectName(QStringLiteral("Lbl_Anmelden"));
    QFont titel = Lbl_Anmelden->font();
    titel.setPointSizeF(titel.pointSizeF() * 1.35);
    titel.setBold(true);
    Lbl_Anmelden->setFont(titel);
    Lbl_Anmelden->setStyleSheet(QStringLiteral("color: rgb(45, 66, 81);"));
    anm->addWidget(Lbl_Anmelden, 0, 0, 1, 2);
    auto* linie = new QFrame(IP_Anmeldung);
    linie->setObjectName(QStringLiteral("Bvl_Anmelden"));
    linie->setFixedHeight(2);
    linie->setStyleSheet(QStringLiteral("background: rgb(124, 158, 184);"));
    anm->addWidget(linie, 1, 0, 1, 2, Qt::AlignTop);
    anm->setRowMinimumHeight(1, 10);

    auto* felder = new QVBoxLayout;
    felder->setSpacing(2);
    Lbl_Anwender = new QLabel(QStringLiteral("Anwender"), IP_Anmeldung);
    Lbl_Anwender->setObjectName(QStringLiteral("Lbl_Anwender"));
    felder->addWidget(Lbl_Anwender);
    wwDBCBox_User = new QComboBox(IP_Anmeldung);
    wwDBCBox_User->setObjectName(QStringLiteral("wwDBCBox_User"));
    wwDBCBox_User->setEditable(false);
    wwDBCBox_User->setMaxVisibleItems(8);
    wwDBCBox_User->setMinimumWidth(190);
    Lbl_Anwender->setBuddy(wwDBCBox_User);
    felder->addWidget(wwDBCBox_User);
    Lbl_UserDir = new QLabel(IP_Anmeldung);
    Lbl_UserDir->setObjectName(QStringLiteral("Lbl_UserDir"));
    Lbl_UserDir->setStyleSheet(QStringLiteral("color: rgb(255, 51, 87);"));
    Lbl_UserDir->setMinimumHeight(Lbl_UserDir->fontMetrics().height() + 4);
    felder->addWidget(Lbl_UserDir);
    Lbl_Kennwort = new QLabel(QStringLiteral("Kennwort"), IP_Anmeldung);
    Lbl_Kennwort->setObjectName(QStringLiteral("Lbl_Kennwort"));
    felder->addWidget(Lbl_Kennwort);
    AdvEdit_Kennwort = new QLineEdit(IP_Anmeldung);
    AdvEdit_Kennwort->setObjectName(QStringLiteral("AdvEdit_Kennwort"));
    // "*" for every character
    AdvEdit_Kennwort->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Lbl_Kennwort->setBuddy(AdvEdit_Kennwort);
    felder->addWidget(AdvEdit_Kennwort);
    Lbl_Info_Text = new QLabel(IP_Anmeldung);
    Lbl_Info_Text->setObjectName(QStringLiteral("Lbl_Info_Text"));
    Lbl_Info_Text->setStyleSheet(QStringLiteral("color: rgb(255, 51, 87);"));
    Lbl_Info_Text->setMinimumHeight(Lbl_Info_Text->fontMetrics().height() + 4);
    felder->addWidget(Lbl_Info_Text);
    felder->addStretch(1);
    anm->addLayout(felder, 2, 0);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->setSpacing(6);
    auto knopf = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, IP_Anmeldung);
        b->setObjectName(name);
        b->setMinimumSize(120, 28);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    knoepfe->addSpacing(Lbl_Anwender->sizeHint().height());
    AdvGlowBtn_Anmelden_MV = knopf(QStringLiteral("AdvGlowBtn_Anmelden_MV"), QStringLiteral("Moltrevo [F5]"));
    QFont fett = AdvGlowBtn_Anmelden_MV->font();
    fett.setBold(true);
    AdvGlowBtn_Anmelden_MV->setFont(fett);
    knoepfe->addWidget(AdvGlowBtn_Anmelden_MV);
    AdvGlowBtn_Anmelden_ScanSnap = knopf(QStringLiteral("AdvGlowBtn_Anmelden_ScanSnap"), QStringLiteral("ScanSnap [F9]"));
    knoepfe->addWidget(AdvGlowBtn_Anmelden_ScanSnap);
    knoepfe->addStretch(1);
    AdvGlowBtn_Abbrechen = knopf(QStringLiteral("AdvGlowBtn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(AdvGlowBtn_Abbrechen);
    anm->addLayout(knoepfe, 2, 1);

    auto* mutex = new QHBoxLayout;
    mutex->setSpacing(6);
    Lbl_Mutex = new QLabel(QStringLiteral("Mutex"), IP_Anmeldung);
    Lbl_Mutex->setObjectName(QStringLiteral("Lbl_Mutex"));
    Lbl_Mutex->setStyleSheet(QStringLiteral("color: gray;"));
    mutex->addWidget(Lbl_Mutex);
    AdvEdit_Mutex = new QLineEdit(IP_Anmeldung);
    AdvEdit_Mutex->setObjectName(QStringLiteral("AdvEdit_Mutex"));
    AdvEdit_Mutex->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: gray; }"));
    Lbl_Mutex->setBuddy(AdvEdit_Mutex);
    mutex->addWidget(AdvEdit_Mutex, 1);
    anm->addLayout(mutex, 3, 0, 1, 2);
    anm->setRowStretch(2, 1);
    anm->setColumnStretch(0, 1);
    stapel->addWidget(IP_Anmeldung, 0, 0);

    setTabOrder(wwDBCBox_User, AdvEdit_Kennwort);
    setTabOrder(AdvEdit_Kennwort, AdvGlowBtn_Anmelden_MV);
    setTabOrder(AdvGlowBtn_Anmelden_MV, AdvGlowBtn_Anmelden_ScanSnap);
    setTabOrder(AdvGlowBtn_Anmelden_ScanSnap, AdvGlowBtn_Abbrechen);
    setTabOrder(AdvGlowBtn_Abbrechen, AdvEdit_Mutex);

    // --- database
    IBDatabase = new mv::db::Database(this);
    IBDatabase->setObjectName(QStringLiteral("IBDatabase"));
    IBTransView = new mv::db::Transaction(this);
    IBTransView->setObjectName(QStringLiteral("IBTransView"));
    IBTransView->setDefaultDatabase(IBDatabase);
    IBTransView->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    IBQry_AppGuard = new mv::db::Query(IBDatabase, IBTransView, this);
    IBQry_AppGuard->setObjectName(QStringLiteral("IBQry_AppGuard"));
    IBQry_AppGuard->setSql(Launcher_AppGuard_Sql);

    // --- timers
    Timer_Start_Anmeldung = new QTimer(this);
    Timer_Start_Anmeldung->setObjectName(QStringLiteral("Timer_Start_Anmeldung"));
    Timer_Start_Anmeldung->setInterval(500);
    Timer_Close = new QTimer(this);
    Timer_Close->setObjectName(QStringLiteral("Timer_Close"));
    Timer_Close->setInterval(1000);
    connect(Timer_Start_Anmeldung, &QTimer::timeout, this, [this] { Timer_Start_AnmeldungTimer(); });
    connect(Timer_Close, &QTimer::timeout, this, [this] { Timer_CloseTimer(); });

    // --- actions
    AL_Form = new QObject(this);
    AL_Form->setObjectName(QStringLiteral("AL_Form"));
    AL_Starte_MV = new QAction(QStringLiteral("Moltrevo starten"), AL_Form);
    AL_Starte_MV->setObjectName(QStringLiteral("AL_Starte_MV"));
    AL_Starte_MV->setShortcut(QKeySequence(Qt::Key_F5));
    AL_Starte_ScanSnap = new QAction(QStringLiteral("ScanSnap starten"), AL_Form);
    AL_Starte_ScanSnap->setObjectName(QStringLiteral("AL_Starte_ScanSnap"));
    AL_Starte_ScanSnap->setShortcut(QKeySequence(Qt::Key_F9));
    addAction(AL_Starte_MV);
    addAction(AL_Starte_ScanSnap);
    connect(AL_Starte_MV, &QAction::triggered, this, [this] { AdvGlowBtn_Anmelden_MVClick(); });
    connect(AL_Starte_ScanSnap, &QAction::triggered, this, [this] { AdvGlowBtn_Anmelden_ScanSnapClick(); });

    // --- events
    connect(AdvGlowBtn_Close, &QPushButton::clicked, this, [this] { AdvGlowBtn_CloseClick(); });
    connect(AdvGlowBtn_Abbrechen, &QPushButton::clicked, this, [this] { AdvGlowBtn_AbbrechenClick(); });
    connect(AdvGlowBtn_Anmelden_MV, &QPushButton::clicked, this, [this] { AdvGlowBtn_Anmelden_MVClick(); });
    connect(AdvGlowBtn_Anmelden_ScanSnap, &QPushButton::clicked, this,
            [this] { AdvGlowBtn_Anmelden_ScanSnapClick(); });
    connect(wwDBCBox_User, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_programmatisch)
            wwDBCBox_UserChange();
    });
    connect(AdvEdit_Kennwort, &QLineEdit::textChanged, this, [this] { AdvEdit_KennwortChange(); });
}

// --- the command line and the INI file -----------------------------------------------------

void TFHaupt::_Parameter_Lesen(const QStringList& parameter)
{
    const TLauncherParameter p = _Launcher_Parameter_Lesen(parameter);
    Param_User = p.User;
    Param_Passwort = p.Passwort;
    Param_AdminPasswort = p.AdminPasswort;
    Param_Ini = p.Ini;
    Param_Fenster = p.Fenster;
    Param_Mutex = p.Mutex;
}

bool TFHaupt::_INI_Lesen()
{
    if (_Launcher_INI_Lesen(INI_Pfad, Einstellungen)) {
        AdvGlowBtn_Anmelden_MV->setEnabled(!Einstellungen.MV_Exe.trimmed().isEmpty());
        AdvGlowBtn_Anmelden_ScanSnap->setEnabled(!Einstellungen.ScanSnap_Exe.trimmed().isEmpty());
        return true;
    }
    infoZeigen({QStringLiteral("Problem bei der Anmeldung:"), QString(),
                QStringLiteral("Das System (INI-Datei) ist nicht korrekt eingerichtet."),
                QStringLiteral("Eine Anmeldung ist derzeit nicht möglich."), QString(),
                QStringLiteral("INI-Datei: ") + INI_Pfad},
               true);
    IP_Info->setFocus();
    return false;
}

// --- maintenance ---------------------------------------------------------------------------

bool TFHaupt::_Wartung_Pruefen(bool neuStarten)
{
    const bool anmeldungSichtbar = !IP_Anmeldung->isHidden();
    Memo_Info->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const TLauncherWartung w =
        _Launcher_Wartung(Einstellungen.Wartung, Einstellungen.Wartung_Beginn_Status,
                          Einstellungen.Wartung_Beginn_Zeitpunkt, Einstellungen.Wartung_Ende, anmeldungSichtbar);
    switch (w.zustand) {
    case TLauncherWartung::Zustand::Laeuft:
        infoZeigen(w.Zeilen, true);
        if (neuStarten)
            startTimerNeu(10000);
        return false;
    case TLauncherWartung::Zustand::Angekuendigt:
        infoZeigen(w.Zeilen, true);
        anzeigen();
        warten(Wartezeit_Wartung);
        if (neuStarten)
            startTimerNeu(10000);
        return true;
    case TLauncherWartung::Zustand::Keine:
        break;
    }
    Timer_Start_Anmeldung->stop();
    return true;
}

// --- the start sequence ------------------------------------------------------------------------

void TFHaupt::Timer_Start_AnmeldungTimer()
{
    // a tick while the sequence or a start waits (the windows keeps
    // painting) must not rebuild the list under it
    if (m_beschaeftigt > 0)
        return;
    _Anmeldung_Vorbereiten();
}

void TFHaupt::_Anmeldung_Vorbereiten()
{
    ++m_beschaeftigt;
    struct Ende {
        int& n;
        ~Ende() { --n; }
    } ende{m_beschaeftigt};

    Timer_Start_Anmeldung->stop();
    if (!_INI_Lesen()) {
        startTimerNeu(5000);
        return;
    }
    if (Einstellungen.Demo_Modus) {
        Demo_Modus = true;
        Param_User = Einstellungen.Demo_Name;
        Param_Passwort = Einstellungen.Demo_Kennwort;
    }
    if (!_Wartung_Pruefen(true))
        return;
    Timer_Start_Anmeldung->stop();
    infoZeigen({QStringLiteral("Stelle Verbindung zur Datenbank her ...")}, false);
    anzeigen();

    if (Einstellungen.Ohne_Verwalter) {
        // no list before the user is known: he types his name, the start
        // attaches with it (_Anwender_Am_Server)
        m_programmatisch = true;
        kbmMemTbl_User.Leeren();
        wwDBCBox_User->clear();
        wwDBCBox_User->setEditable(true);
        wwDBCBox_User->setEditText(Param_User.trimmed());
        m_programmatisch = false;
        anmeldungZeigen();
        wwDBCBox_User->setFocus();
        if (!Param_Mutex.trimmed().isEmpty())
            AdvEdit_Mutex->setText(Param_Mutex);
        if (Param_User.trimmed().isEmpty())
            return;
        AdvEdit_Kennwort->setText(Param_Passwort);
        AdvEdit_Kennwort->setFocus();
        if (!AdvEdit_Kennwort->text().trimmed().isEmpty())
            AdvGlowBtn_Anmelden_MVClick();
        return;
    }
    try {
        _Launcher_Verbinden(*IBDatabase, Einstellungen.Datenbank, Einstellungen.DB_Passwort);
    } catch (const std::exception& e) {
        const auto* fehler = dynamic_cast<const mv::db::Error*>(&e);
        infoZeigen({QStringLiteral("Stelle Verbindung zur Datenbank her ..."),
                    QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden:"),
                    fehler ? fehler->message() : QString::fromLocal8Bit(e.what())},
                   true);
        return;
    }
    warten(Wartezeit_Verbindung);
    try {
        Rechte_Zeilen = _Launcher_Rechtezeilen_Lesen(*IBDatabase, *IBTransView, *IBQry_AppGuard);
    } catch (const std::exception& e) {
        const auto* fehler = dynamic_cast<const mv::db::Error*>(&e);
        infoZeigen({QStringLiteral("Stelle Verbindung zur Datenbank her ..."),
                    QStringLiteral("Die Anwender konnten nicht aus der Datenbank gelesen werden:"),
                    fehler ? fehler->message() : QString::fromLocal8Bit(e.what())},
                   true);
        return;
    }

    _Anwender_Einlesen();
    anmeldungZeigen();
    wwDBCBox_User->setFocus();

    // the mutex switch goes into the field also when no user is preselected
    // (else a launcher started with /MUTEX alone would lose it)
    if (!Param_Mutex.trimmed().isEmpty())
        AdvEdit_Mutex->setText(Param_Mutex);
    if (Param_User.trimmed().isEmpty())
        return;
    if (!kbmMemTbl_User.AnmeldeName(Param_User))
        return;
    const QString gesucht = Param_User.trimmed().toUpper();
    int gefunden = -1;
    for (int i = 0; i < wwDBCBox_User->count(); ++i) {
        if (wwDBCBox_User->itemText(i).trimmed().toUpper() == gesucht) {
            gefunden = i;
            break;
        }
    }
    if (gefunden < 0)
        return;
    m_programmatisch = true;
    wwDBCBox_User->setCurrentIndex(gefunden);
    m_programmatisch = false;
    AdvEdit_Kennwort->setText(Param_Passwort);
    AdvEdit_Kennwort->setFocus();
    if (!AdvEdit_Kennwort->text().trimmed().isEmpty())
        AdvGlowBtn_Anmelden_MVClick();
}

void TFHaupt::_Anwender_Einlesen()
{
    m_programmatisch = true;
    wwDBCBox_User->clear();
    kbmMemTbl_User.Aufbauen(Rechte_Zeilen, Einstellungen.Sicherheit, INI_Verzeichnis);
    Rechte_Zeilen.clear();
    for (const TLauncherAnwender* a : kbmMemTbl_User.Sortiert())
        wwDBCBox_User->addItem(a->USER_APPGUARD_NAME, a->NUMMER_INTERN);
    wwDBCBox_User->setCurrentIndex(-1);
    m_programmatisch = false;
}

// --- choosing a user and typing the password ----------------------------------------------------

const TLauncherAnwender* TFHaupt::Gewaehlter_Anwender() const
{
    const QVariant v = wwDBCBox_User->currentData();
    bool ok = false;
    const int nummer = v.toInt(&ok);
    if (wwDBCBox_User->currentIndex() < 0 || !ok)
        return nullptr;
    return kbmMemTbl_User.Nummer(nummer);
}

void TFHaupt::wwDBCBox_UserChange()
{
    _Anwender_Verzeichnis_Pruefen();
    AdvEdit_Kennwort->clear();
    if (const TLauncherAnwender* a = Gewaehlter_Anwender()) {
        const QString vorschlag = kbmMemTbl_User.Kennwort_Vorschlag(*a);
        if (!vorschlag.isEmpty())
            AdvEdit_Kennwort->setText(vorschlag);
    }
}

void TFHaupt::_Anwender_Verzeichnis_Pruefen()
{
    Lbl_UserDir->clear();
    if (kbmMemTbl_User.Anzahl() == 0)
        return;
    const TLauncherAnwender* a = Gewaehlter_Anwender();
    if (!a)
        return;
    Lbl_UserDir->setText(_Anwender_Verzeichnis_Text(*a, _Launcher_Anwender_Basis(INI_Verzeichnis, Einstellungen)));
}

void TFHaupt::AdvEdit_KennwortChange()
{
    Lbl_Info_Text->clear();
    Lbl_Info_Text->hide();
}

// --- starting a program -------------------------------------------------------------------------

void TFHaupt::AdvGlowBtn_Anmelden_MVClick()
{
    _Anwendung_Starten(QStringLiteral("Moltrevo"), Einstellungen.MV_Exe);
}

void TFHaupt::AdvGlowBtn_Anmelden_ScanSnapClick()
{
    _Anwendung_Starten(QStringLiteral("ScanSnap"), Einstellungen.ScanSnap_Exe);
}

void TFHaupt::_Anwendung_Starten(const QString& name, const QString& datei)
{
    ++m_beschaeftigt;
    struct Ende {
        int& n;
        ~Ende() { --n; }
    } ende{m_beschaeftigt};

    if (!_INI_Lesen()) {
        startTimerNeu(5000);
        return;
    }
    if (!_Wartung_Pruefen(true))
        return;
    AdvEdit_Mutex->setText(AdvEdit_Mutex->text().trimmed());

    const bool getippt = Einstellungen.Ohne_Verwalter;
    if (getippt ? wwDBCBox_User->currentText().trimmed().isEmpty() : wwDBCBox_User->currentIndex() < 0) {
        wwDBCBox_User->setFocus();
        mv::vcl::messageDlg(QStringLiteral("Wählen Sie den gewünschten Anwender aus."), MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    if (AdvEdit_Kennwort->text().trimmed().isEmpty()) {
        AdvEdit_Kennwort->setFocus();
        mv::vcl::messageDlg(QStringLiteral("Geben Sie ein gültiges Kennwort ein."), MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    const QString kennwort = AdvEdit_Kennwort->text().trimmed();
    const TLauncherAnwender* anwender = getippt ? _Anwender_Am_Server(wwDBCBox_User->currentText().trimmed(), kennwort)
                                                : _Anwender_Gewaehlt(kennwort);
    if (!anwender)
        return;
    _Anwender_Verzeichnis_Pruefen();

    if (datei.trimmed().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Ausführbare Anwendung \"") + name
                                + QStringLiteral("\" ist nicht korrekt eingerichtet.\n"
                                                 "INI-Datei: Anwendung nicht registriert = \"\"\n")
                                + name + QStringLiteral(" kann nicht gestartet werden."),
                            MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    const QString programm = _Launcher_Programmpfad(INI_Verzeichnis, datei);
    TStartAuswahl auswahl;
    auswahl.AnmeldeName = anwender->USER_APPGUARD_NAME;
    auswahl.Kennwort = kennwort;
    auswahl.AdminPasswort = Param_AdminPasswort;
    auswahl.Ini = Param_Ini;
    auswahl.Fenster = Param_Fenster;
    auswahl.Mutex = AdvEdit_Mutex->text();
    // the scanning companion's command line is its own protocol
    auswahl.KennwortAlsSchalter = name == QLatin1String("ScanSnap");
    const TStartKommandozeile zeile = _Kommandozeile_Bauen(auswahl);

    Lbl_Info_Text->setText(name + QStringLiteral(" wird gestartet ..."));
    Lbl_Info_Text->show();
    anzeigen();

    const QFileInfo info(programm);
    if (!info.isFile()) {
        Lbl_Info_Text->clear();
        mv::vcl::messageDlg(QStringLiteral("Die Anwendung \"") + name + QStringLiteral("\" existiert nicht:\n")
                                + info.fileName(),
                            MsgType::Error, mv::vcl::mbOK);
        return;
    }
    if (!m_cursorGesetzt) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorGesetzt = true;
    }
    int ergebnis = 0;
    {
        // only the started program inherits the passwords
        const TKennwortUebergabe uebergabe(zeile.Kennwort_Umgebung, zeile.AdminKennwort_Umgebung);
        ergebnis = mv::win::startProgram(programm, zeile.Argumente, _Launcher_Lokaler_Pfad(INI_Verzeichnis));
    }
    if (ergebnis <= 32) {
        QApplication::restoreOverrideCursor();
        m_cursorGesetzt = false;
        Lbl_Info_Text->clear();
        mv::vcl::messageDlg(QStringLiteral("Die Anwendung \"") + name
                                + QStringLiteral("\" konnte nicht gestartet werden:\n") + info.fileName(),
                            MsgType::Error, mv::vcl::mbOK);
        return;
    }
    Timer_Close->start();
}

const TLauncherAnwender* TFHaupt::_Anwender_Gewaehlt(const QString& kennwort)
{
    bool ok = false;
    const int nummer = wwDBCBox_User->currentData().toInt(&ok);
    if (!ok) {
        mv::vcl::messageDlg(QStringLiteral("Ihre Anmeldung ist nicht korrekt.\n'")
                                + wwDBCBox_User->currentData().toString()
                                + QStringLiteral("' ist kein gültiger ganzzahliger Wert."),
                            MsgType::Error, mv::vcl::mbOK);
        return nullptr;
    }
    const TLauncherAnwender* anwender = kbmMemTbl_User.Nummer(nummer);
    if (!anwender) {
        mv::vcl::messageDlg(QStringLiteral("Ihre Anmeldung ist nicht korrekt."), MsgType::Warning, mv::vcl::mbOK);
        return nullptr;
    }
    if (!kbmMemTbl_User.Kennwort_Pruefen(*anwender, kennwort)) {
        _Anmeldung_Abweisen(QStringLiteral("Kennwort ist ungültig."));
        return nullptr;
    }
    return anwender;
}

void TFHaupt::_Anmeldung_Abweisen(const QString& text)
{
    AdvEdit_Kennwort->clear();
    Lbl_Info_Text->setText(text);
    Lbl_Info_Text->show();
    AdvEdit_Kennwort->setFocus();
}

const TLauncherAnwender* TFHaupt::_Anwender_Am_Server(const QString& name, const QString& kennwort)
{
    try {
        _Launcher_Verbinden(*IBDatabase, Einstellungen.Datenbank, Einstellungen.Sicherheit.DB_Benutzer_Passwort, name,
                            Einstellungen.Sicherheit.DB_Rolle);
        Rechte_Zeilen = _Launcher_Rechtezeilen_Lesen(*IBDatabase, *IBTransView, *IBQry_AppGuard);
    } catch (const std::exception& e) {
        if (!_Launcher_Anmeldung_Abgewiesen(e)) {
            const auto* fehler = dynamic_cast<const mv::db::Error*>(&e);
            infoZeigen({QStringLiteral("Stelle Verbindung zur Datenbank her ..."),
                        QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden:"),
                        fehler ? fehler->message() : QString::fromLocal8Bit(e.what())},
                       true);
            return nullptr;
        }
        Rechte_Zeilen.clear();
    }
    kbmMemTbl_User.Aufbauen(Rechte_Zeilen, Einstellungen.Sicherheit, INI_Verzeichnis);
    Rechte_Zeilen.clear();
    // the built-in administrator has no database login of his own
    const TLauncherAnwender* anwender = kbmMemTbl_User.AnmeldeName(name);
    if (!anwender || anwender->Administrator || !kbmMemTbl_User.Kennwort_Pruefen(*anwender, kennwort)) {
        // whether the name or the password was wrong is not told
        _Anmeldung_Abweisen(QStringLiteral("Benutzername oder Kennwort falsch."));
        return nullptr;
    }
    return anwender;
}

// --- closing ---------------------------------------------------------------------------------------

void TFHaupt::Timer_CloseTimer()
{
    Timer_Close->stop();
    close();
}

void TFHaupt::AdvGlowBtn_AbbrechenClick()
{
    close();
}

void TFHaupt::AdvGlowBtn_CloseClick()
{
    close();
}

void TFHaupt::doClose(mv::vcl::CloseAction& action)
{
    mv::vcl::Form::doClose(action);
    m_geschlossen = true;
}

void TFHaupt::doShow()
{
    mv::vcl::Form::doShow();
    Timer_Start_Anmeldung->start();
}

void TFHaupt::doDestroy()
{
    Timer_Start_Anmeldung->stop();
    Timer_Close->stop();
    kbmMemTbl_User.Leeren();
    try {
        IBQry_AppGuard->close();
        transaktionFestschreiben(IBTransView);
        IBDatabase->close();
    } catch (const std::exception&) {
        // the program ends: nothing left to report to
    }
    Rechte_Zeilen.clear();
    if (m_cursorGesetzt) {
        QApplication::restoreOverrideCursor();
        m_cursorGesetzt = false;
    }
    mv::vcl::Form::doDestroy();
}

void TFHaupt::keyDown(mv::vcl::KeyEventArgs& args)
{
    mv::vcl::Form::keyDown(args);
    if (args.consumed() || args.modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return;
    if (args.key == Qt::Key_Return || args.key == Qt::Key_Enter) {
        args.handled = true;
        AdvGlowBtn_Anmelden_MVClick();
    } else if (args.key == Qt::Key_Escape) {
        args.handled = true;
        AdvGlowBtn_AbbrechenClick();
    }
}

// --- helpers ---------------------------------------------------------------------------------------

void TFHaupt::infoZeigen(const QStringList& zeilen, bool rot)
{
    IP_Anmeldung->hide();
    IP_Info->show();
    QPalette p = Memo_Info->palette();
    p.setColor(QPalette::Text, rot ? kRot : palette().color(QPalette::WindowText));
    Memo_Info->setPalette(p);
    Memo_Info->setPlainText(zeilen.join(QLatin1Char('\n')));
}

void TFHaupt::anmeldungZeigen()
{
    IP_Info->hide();
    IP_Anmeldung->show();
}

void TFHaupt::anzeigen()
{
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFHaupt::warten(int ms)
{
    if (ms <= 0)
        return;
    // the window keeps painting but takes no input meanwhile
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        QThread::msleep(10);
    }
}

void TFHaupt::startTimerNeu(int intervall)
{
    Timer_Start_Anmeldung->stop();
    Timer_Start_Anmeldung->setInterval(intervall);
    Timer_Start_Anmeldung->start();
}

} // namespace mv::launcher
