/*
 * Shows a window for an error that has occurred, gathers data around it and lets the user close it
 * or mail the report. The caller creates a TFehlerFenster through the factory installed at the
 * end, hands in the values and then shows the window modally. Showing runs the collecting steps in
 * order: installation data, picture of the main window, workstation lines, and from these the
 * details text. Both buttons write an entry to the error protocol first; the mail button then
 * passes text and picture to a mail service that is set from outside. All database work shares one
 * transaction object, and a failed query leaves gaps in the report instead of stopping it.
 */
#include "core/main/fehler.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/fehlerprotokoll.h"
#include "core/data/transaktionswaechter.h"
#include "core/diagnostics/testedb.h"
#include "core/globals.h"
#include "core/main/geheimnisse.h"
#include "core/main/version.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/fehlertext.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/win/shell.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A static inside the function is created on first use, so the service can be set or read at any
// time during start-up. Until _Fehler_Mail_Dienst_Setzen fills it, both of its functions are
// empty, which btnEMailClick tests for.
TFehlerMailDienst& maildienst()
{
    static TFehlerMailDienst d;
    return d;
}

// the lines of the workstation data kept in a report
const QStringList& computerinfoPraefixe()
{
    // Compared case-sensitively with the start of the trimmed line in _Computerinfo_laden. A line
    // such as "COMPUTERNAME=PC7" stays, while "PATH=..." matches no entry and is dropped. A new
    // kind of line reaches the report only when its prefix is added here.
    static const QStringList p = {
        QStringLiteral("CLIENTNAME="), QStringLiteral("COMPUTERNAME="), QStringLiteral("PROCESSOR_ARCHITECTURE="),
        QStringLiteral("PROCESSOR_ARCHITEW6432="), QStringLiteral("Sprache: "), QStringLiteral("Plattform: "),
        QStringLiteral("Windows-Version: "), QStringLiteral("GDI-Ressourcen: "), QStringLiteral("SYS-Ressourcen: "),
        QStringLiteral("USER-Ressourcen: "), QStringLiteral("Geladener Speicher: "),
        QStringLiteral("Freier virtueller Speicher: "), QStringLiteral("Virtueller Speicher: "),
        QStringLiteral("ProcessorType: "), QStringLiteral("ScreenHeight: "), QStringLiteral("ScreenWidth: "),
        QStringLiteral("ColorDepth: "), QStringLiteral("ScreenPPi: "), QStringLiteral("CapsLockState: "),
        QStringLiteral("TimeZone: "), QStringLiteral("TimeZoneDiff: ")};
    return p;
}

QLineEdit* feld(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// Read-only unless the caller says otherwise; only memVorgang, where the user describes the
// problem, passes false.
QPlainTextEdit* memo(QWidget* parent, const QString& name, bool nurLesen = true)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(nurLesen);
    return m;
}

// Gives null as long as the global data object does not exist, so callers have to test the result
// before using it.
mv::db::Database* hauptDb()
{
    return _dataGlobal ? _dataGlobal->hauptDatenbank() : nullptr;
}

} // namespace

// Replaces the whole service for every error window, as they share the one static object.
void _Fehler_Mail_Dienst_Setzen(TFehlerMailDienst dienst)
{
    maildienst() = std::move(dienst);
}

// Builds all controls in code with Qt parents, which delete them along with the window. The
// controls must exist before the closing block, because SetVersion already writes into edVersion
// there.
TFFehler::TFFehler(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FFehler"));
    setClassName(QStringLiteral("TFFehler"));
    setCaption(QStringLiteral("Moltrevo Problemmeldungssystem"));
    setPosition(mv::vcl::FormPosition::ScreenCenter);
    setKeyPreview(true);
    zQuorFormSave = smSize;
    resize(720, 560);

    auto* l = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("<b>Bedauerlicherweise ist ein Problem aufgetreten:</b><br>"
                                            "Zur besseren Analyse des Problems bitten wir Sie um Ihre Unterstützung. "
                                            "Bitte senden Sie uns die nachfolgende Fehlermeldung gegebenfalls mit Ihren "
                                            "zusätzlichen Angaben per E-Mail zu."),
                             this);
    titel->setObjectName(QStringLiteral("lKopf"));
    titel->setWordWrap(true);
    l->addWidget(titel);
    memFehler = memo(this, QStringLiteral("memFehler"));
    memFehler->setMaximumHeight(90);
    // Lets eventFilter see the keys released in this field.
    memFehler->installEventFilter(this);
    l->addWidget(memFehler);

    pcSeiten = new QTabWidget(this);
    pcSeiten->setObjectName(QStringLiteral("pcSeiten"));
    l->addWidget(pcSeiten, 1);

    tsAllgemein = new QWidget(pcSeiten);
    tsAllgemein->setObjectName(QStringLiteral("tsAllgemein"));
    auto* la = new QHBoxLayout(tsAllgemein);
    memVorgang = memo(tsAllgemein, QStringLiteral("memVorgang"), false);
    memVorgang->setPlainText(QStringLiteral("Hallo Support,\n\n[... Hier ist Platz für Ihre Problembeschreibung ...]\n\n"
                                            "Mit freundlichen Grüßen"));
    la->addWidget(memVorgang, 1);
    auto* bildSpalte = new QVBoxLayout;
    ImageAnhang = new QLabel(tsAllgemein);
    ImageAnhang->setObjectName(QStringLiteral("ImageAnhang"));
    ImageAnhang->setScaledContents(true);
    // the picture takes the room the window has; its own size (a whole
    // main window) must not make the window larger than the screen
    ImageAnhang->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // its width follows the height the layout gives it
    ImageAnhang->installEventFilter(this);
    // Without this policy Qt does not emit customContextMenuRequested, and the picture menu would
    // not open.
    ImageAnhang->setContextMenuPolicy(Qt::CustomContextMenu);
    pmBild = new QMenu(this);
    pmBild->setObjectName(QStringLiteral("pmBild"));
    QAction* bildOeffnen = pmBild->addAction(QStringLiteral("Bild öffnen"));
    bildOeffnen->setObjectName(QStringLiteral("pmiBildOeffnen"));
    QAction* pfadOeffnen = pmBild->addAction(QStringLiteral("Bildpfad öffnen"));
    pfadOeffnen->setObjectName(QStringLiteral("pmiBildpfadOeffnen"));
    // The path is read when the entry is clicked, not when the menu is built, because
    // bildAufnehmen may have emptied it in between. An empty path means there is no picture, and
    // both entries then do nothing.
    connect(bildOeffnen, &QAction::triggered, this, [this] {
        if (!m_bildpfad.isEmpty())
            mv::win::shellOpen(m_bildpfad);
    });
    connect(pfadOeffnen, &QAction::triggered, this, [this] {
        if (!m_bildpfad.isEmpty())
            mv::win::shellOpen(QFileInfo(m_bildpfad).absolutePath());
    });
    connect(ImageAnhang, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmBild->popup(ImageAnhang->mapToGlobal(p)); });
    bildSpalte->addWidget(ImageAnhang, 1);
    cbBildMitsenden = new QCheckBox(QStringLiteral("Bild per E-Mail mitsenden"), tsAllgemein);
    cbBildMitsenden->setObjectName(QStringLiteral("cbBildMitsenden"));
    bildSpalte->addWidget(cbBildMitsenden);
    la->addLayout(bildSpalte);
    pcSeiten->addTab(tsAllgemein, QStringLiteral("Allgemein"));

    tsDetails = new QWidget(pcSeiten);
    tsDetails->setObjectName(QStringLiteral("tsDetails"));
    auto* ld = new QVBoxLayout(tsDetails);
    // This text is what btnEMailClick appends to the user's own words, so the user can read here
    // beforehand what the mail will contain.
    memKundendetails = memo(tsDetails, QStringLiteral("memKundendetails"));
    ld->addWidget(memKundendetails);
    pcSeiten->addTab(tsDetails, QStringLiteral("Details"));

    // doShow hides this page outside administrator mode. Its fields are filled all the same,
    // because the details text and the protocol entry read from them.
    tsIntern = new QWidget(pcSeiten);
    tsIntern->setObjectName(QStringLiteral("tsIntern"));
    auto* li = new QVBoxLayout(tsIntern);
    auto* form = new QFormLayout;
    edFormular = feld(tsIntern, QStringLiteral("edFormular"));
    edKunde = feld(tsIntern, QStringLiteral("edKunde"));
    edBenutzer = feld(tsIntern, QStringLiteral("edBenutzer"));
    edRoutine = feld(tsIntern, QStringLiteral("edRoutine"));
    edKundenNr = feld(tsIntern, QStringLiteral("edKundenNr"));
    edVersion = feld(tsIntern, QStringLiteral("edVersion"));
    edFormKlasse = feld(tsIntern, QStringLiteral("edFormKlasse"));
    edKomponente = feld(tsIntern, QStringLiteral("edKomponente"));
    form->addRow(QStringLiteral("Formular:"), edFormular);
    form->addRow(QStringLiteral("Kunde:"), edKunde);
    form->addRow(QStringLiteral("Anwender:"), edBenutzer);
    form->addRow(QStringLiteral("Routine:"), edRoutine);
    form->addRow(QStringLiteral("Kundennummer:"), edKundenNr);
    form->addRow(QStringLiteral("Version:"), edVersion);
    form->addRow(QStringLiteral("Formularklasse:"), edFormKlasse);
    form->addRow(QStringLiteral("Komponente:"), edKomponente);
    li->addLayout(form);
    auto* hinweis = new QLabel(QStringLiteral("Diese Detail-Informationen werden an uns übermittelt. Sie helfen uns den "
                                              "Fehler schneller zu finden."),
                               tsIntern);
    hinweis->setObjectName(QStringLiteral("lHinweisIntern"));
    hinweis->setWordWrap(true);
    li->addWidget(hinweis);
    auto* innen = new QTabWidget(tsIntern);
    innen->setObjectName(QStringLiteral("pcIntern"));
    lbComputerinfo = new QListWidget(innen);
    lbComputerinfo->setObjectName(QStringLiteral("lbComputerinfo"));
    memFehlertext = memo(innen, QStringLiteral("memFehlertext"));
    memMeldung = memo(innen, QStringLiteral("memMeldung"));
    memQuery = memo(innen, QStringLiteral("memQuery"));
    innen->addTab(memFehlertext, QStringLiteral("Fehlertext"));
    innen->addTab(memMeldung, QStringLiteral("Fehlermitteilung"));
    innen->addTab(memQuery, QStringLiteral("Query"));
    innen->addTab(lbComputerinfo, QStringLiteral("Computerinfo"));
    li->addWidget(innen, 1);
    pcSeiten->addTab(tsIntern, QStringLiteral("interne Details"));

    auto* unten = new QHBoxLayout;
    lInfo = new QLabel(this);
    lInfo->setObjectName(QStringLiteral("lInfo"));
    Aktivitaet = new QProgressBar(this);
    Aktivitaet->setObjectName(QStringLiteral("Aktivitaet"));
    Aktivitaet->setMaximumWidth(120);
    btnEMail = new QPushButton(QStringLiteral("E-Mail versenden"), this);
    btnEMail->setObjectName(QStringLiteral("btnEMail"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnSchliessen"));
    unten->addWidget(lInfo, 1);
    unten->addWidget(Aktivitaet);
    unten->addWidget(btnEMail);
    unten->addWidget(btnSchliessen);
    l->addLayout(unten);
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { btnSchliessenClick(); });
    connect(btnEMail, &QPushButton::clicked, this, [this] { btnEMailClick(); });

    IBTransaction = new mv::db::Transaction(this);
    IBTransaction->setObjectName(QStringLiteral("IBTransaction"));
    // With nowait a lock conflict is reported at once instead of blocking the window. rec_version
    // lets a read take the last committed version of a row that another transaction is just
    // changing.
    IBTransaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // May still be null at this point; doShow tries again.
    IBTransaction->setDefaultDatabase(hauptDb());

    // creation
    lInfo->clear();
    Aktivitaet->setRange(0, 1);
    Aktivitaet->setVisible(false);
    // One time stamp serves both the picture's file name and the protocol entry, so the two can be
    // matched later.
    m_erzeugt = QDateTime::currentDateTime();
    // The version object has precedence, then the text in the global data; with neither of them
    // the version stays empty.
    SetVersion(_dataVersion ? _dataVersion->Versionstext
                            : (_dataGlobal ? _dataGlobal->Programm_Versionstext : QString()));
    // Only the path is fixed here. The folder and the file come into being in bildAufnehmen, when
    // the window is shown.
    m_bildpfad = _Bildpfad_Bilden(Programm_Verzeichnis + QStringLiteral("Fehlerbilder"), Anmeldename, m_erzeugt);
    Werte_Uebergeben = false;
}

TFFehler::~TFFehler() = default;

// Login "admin" at 14:07:09 on 5 March 2024 first gives "admin_05.03.2024 14:07:09" and then
// "admin_05_03_2024_14_07_09.jpg". The extension is added after the replacement, otherwise its
// point would become an underscore as well. Only the name is cleaned; Ordner is used as passed in.
QString TFFehler::_Bildpfad_Bilden(const QString& Ordner, const QString& Anmeldename, const QDateTime& Zeit)
{
    QString name = Anmeldename + QLatin1Char('_') + Zeit.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ')
                   + Zeit.toString(QStringLiteral("hh:mm:ss"));
    // points, blanks and colons as the program always replaced them; every
    // other character that could lead out of the folder as well
    static const QRegularExpression fremd(QStringLiteral("[^A-Za-z0-9_\\-äöüÄÖÜß]"));
    name.replace(fremd, QStringLiteral("_"));
    return QDir(Ordner).filePath(name + QStringLiteral(".jpg"));
}

// Like the setters below, it keeps the member and the control in step. Both are needed, as text()
// and detailsAufbauen read one or the other depending on Werte_Uebergeben.
void TFFehler::SetVersion(const QString& t)
{
    Version = t;
    edVersion->setText(t);
}
void TFFehler::SetKundenNr(const QString& t)
{
    KundenNr = t;
    edKundenNr->setText(t);
}
void TFFehler::SetKunde(const QString& t)
{
    Kunde = t;
    edKunde->setText(t);
}
void TFFehler::SetFormular(const QString& t)
{
    Formular = t;
    edFormular->setText(t);
}
void TFFehler::SetFormKlasse(const QString& t)
{
    FormKlasse = t;
    edFormKlasse->setText(t);
}
void TFFehler::SetKomponente(const QString& t)
{
    Komponente = t;
    edKomponente->setText(t);
}
void TFFehler::SetBenutzer(const QString& t)
{
    Benutzer = t;
    edBenutzer->setText(t);
}
void TFFehler::SetRoutine(const QString& t)
{
    Routine = t;
    edRoutine->setText(t);
}
void TFFehler::SetFehler(const QString& t)
{
    Fehler = t;
    memFehler->setPlainText(t);
}
void TFFehler::SetFehlertext(const QString& t)
{
    Fehlertext = t;
    memFehlertext->setPlainText(t);
}
void TFFehler::SetMeldung(const QString& t)
{
    Meldung = t;
    memMeldung->setPlainText(t);
}
void TFFehler::SetQuery(const QString& t)
{
    Query = t;
    memQuery->setPlainText(t);
}

// Chooses the source for the details text: the member if the caller handed over values, otherwise
// what the field shows. The parameter feld hides the helper function of the same name in here.
QString TFFehler::text(const QString& wert, const QLineEdit* feld) const
{
    return Werte_Uebergeben ? wert : feld->text();
}

// The order matters. Customer data and workstation lines have to be in their controls before
// detailsAufbauen puts them into the text, and the error values must have been set before the
// window is shown.
void TFFehler::doShow()
{
    pcSeiten->setCurrentWidget(tsAllgemein);
    if (!IBTransaction->defaultDatabase())
        IBTransaction->setDefaultDatabase(hauptDb());
    // Emptied first, so a missing connection, a failed query or an empty table leaves blank
    // fields. Values set earlier for these two do not survive the showing.
    SetKundenNr(QString());
    SetKunde(QString());
    if (IBTransaction->defaultDatabase() && IBTransaction->defaultDatabase()->connected()) {
        try {
            // The statement is declared after the guard and is therefore destroyed before it, also
            // when an exception leaves the block.
            TransaktionsWaechter ta(IBTransaction, TransaktionsBeginn::Neu);
            mv::db::Statement s(IBTransaction->defaultDatabase(), IBTransaction);
            s.setSql(QStringLiteral("select s.INTERNKDNR, s.NAME from SYSTEM s"));
            s.execQuery();
            if (!s.eof()) {
                SetKundenNr(s.fieldByName(QStringLiteral("INTERNKDNR")).asString());
                SetKunde(s.fieldByName(QStringLiteral("NAME")).asString());
            }
            s.close();
            ta.festschreiben();
        } catch (const std::exception&) {
            // the report goes on without the installation's name
        }
    }
    // The query function may be unset, so it is tested before it is called; without it the
    // internal page stays hidden.
    const auto& adminModus = Administratormodus_Abfrage();
    pcSeiten->setTabVisible(pcSeiten->indexOf(tsIntern), adminModus && adminModus());
    bildAufnehmen();
    memFehler->setFocus();
    _Computerinfo_laden();
    detailsAufbauen();
    TFQuorForm_MV::doShow();
}

// On every failure the path is emptied and the check box cleared. An empty m_bildpfad thus stands
// for "no picture" in the menu and in the mail text.
void TFFehler::bildAufnehmen()
{
    QWidget* haupt = mv::vcl::Screen::instance().mainForm();
    const QString ordner = QFileInfo(m_bildpfad).absolutePath();
    if (!haupt || !QDir().mkpath(ordner)) {
        m_bildpfad.clear();
        cbBildMitsenden->setChecked(false);
        return;
    }
    // grab() renders the main window itself and not the screen, so other windows lying on top of
    // it do not appear in the picture.
    const QPixmap bild = haupt->grab();
    // The box is ticked further down only once the file has been written, since the mail attaches
    // the file and not the pixmap shown.
    if (bild.isNull() || !bild.save(m_bildpfad, "JPG", 75)) {
        m_bildpfad.clear();
        cbBildMitsenden->setChecked(false);
        return;
    }
    ImageAnhang->setPixmap(bild);
    cbBildMitsenden->setChecked(true);
}

// Takes the newest record for the login name and reduces it to the lines with a known prefix. Must
// run before detailsAufbauen, which copies the list into the details text.
void TFFehler::_Computerinfo_laden()
{
    lbComputerinfo->clear();
    QStringList zeilen;
    mv::db::Database* db = IBTransaction->defaultDatabase();
    if (db && db->connected()) {
        try {
            TransaktionsWaechter ta(IBTransaction, TransaktionsBeginn::Neu);
            mv::db::Statement s(db, IBTransaction);
            s.setSql(QStringLiteral("select first 1 c.COMPUTERDATEN from COMPUTERINFO c where c.USERNAME_MV = "
                                    ":USERNAME order by c.ERMITTLUNG_DATUM desc"));
            s.paramByName(QStringLiteral("USERNAME")).setAsString(Anmeldename);
            s.execQuery();
            // "\r\n" stands first in the pattern so that a Windows line end counts as one
            // separator and does not produce an empty line in between.
            if (!s.eof())
                zeilen = s.fieldByName(QStringLiteral("COMPUTERDATEN")).asString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            s.close();
            ta.festschreiben();
        } catch (const std::exception&) {
            // no workstation data: the list keeps only the address line
        }
    }
    QString letzte;
    // Running backwards keeps the indexes still to be visited valid when a line is removed. It
    // also means the first non-blank line met is the last one of the record; it is remembered
    // before the prefix test may drop it.
    for (int i = int(zeilen.size()) - 1; i >= 0; --i) {
        const QString t = zeilen[i].trimmed();
        if (letzte.isEmpty() && !t.isEmpty())
            letzte = t;
        bool behalten = false;
        for (const QString& p : computerinfoPraefixe())
            if (t.startsWith(p)) {
                behalten = true;
                break;
            }
        if (!behalten)
            zeilen.removeAt(i);
    }
    // Added in any case; without a record nothing follows the colon. For the lines
    // "COMPUTERNAME=PC7", "PATH=x", "abc" the list ends up as "COMPUTERNAME=PC7" and this line
    // with "abc".
    zeilen.append(QStringLiteral("Mögliche IP-Adresse: ") + letzte);
    lbComputerinfo->addItems(zeilen);
}

// Finds the kind of error by comparing the text with the conditions stored in FEHLERARTEN. Returns
// an empty text without a connection or a match. Anwender is cleared at the start and filled only
// when a row matched.
QString TFFehler::_Fehlerart_ermitteln(const QString& Text, QString& Anwender)
{
    QString art;
    Anwender.clear();
    mv::db::Database* db = IBTransaction->defaultDatabase();
    if (!db || !db->connected())
        return art;
    try {
        bool gefunden = false;
        {
            // This inner block ends the guard before _Transaktion_Anwender begins its own
            // transaction on the same IBTransaction.
            TransaktionsWaechter ta(IBTransaction, TransaktionsBeginn::Neu);
            mv::db::Statement s(db, IBTransaction);
            s.setSql(QStringLiteral("select NUMMER, FEHLERART, BEDINGUNG_1, BEDINGUNG_2, BEDINGUNG_3 from FEHLERARTEN"));
            s.execQuery();
            while (!s.eof()) {
                QStringList bedingungen;
                // n becomes the number of the last condition that is not null, not the count of
                // conditions. If 1 and 3 are set and 2 is null, n is 3.
                int n = 0;
                for (int i = 1; i <= 3; ++i) {
                    const mv::db::Field& f = s.fieldByName(QStringLiteral("BEDINGUNG_%1").arg(i));
                    bedingungen << (f.isNull() ? QString() : f.asString());
                    if (!f.isNull())
                        n = i;
                }
                // A row without conditions must not match every text, hence n >= 1. Conditions 1
                // to n must all be non-empty and occur in the text with the same case, so a gap,
                // such as 2 being null while 3 is set, rules the row out.
                bool passt = n >= 1;
                for (int i = 0; passt && i < n; ++i)
                    passt = !bedingungen[i].isEmpty() && Text.contains(bedingungen[i], Qt::CaseSensitive);
                // The loop goes on after a match, so a later matching row replaces the kind found
                // before.
                if (passt) {
                    art = s.fieldByName(QStringLiteral("FEHLERART")).asString();
                    gefunden = true;
                }
                s.next();
            }
            s.close();
            ta.festschreiben();
        }
        if (gefunden)
            Anwender = _Transaktion_Anwender(Text);
    } catch (const std::exception&) {
        // no kind
    }
    return art;
}

// Reads the number of the blocking transaction from the database's message and looks up the user
// connected with it. The result is empty if the message has no number, the transaction has already
// ended or the query fails.
QString TFFehler::_Transaktion_Anwender(const QString& Text)
{
    static const QString kMarke = QStringLiteral("concurrent transaction number is ");
    const int pos = int(Text.indexOf(kMarke));
    if (pos < 0)
        return QString();
    // Stops at the first character that is not a digit: "... number is 48213." gives 48213. At
    // most 15 digits are taken, which fits into a 64-bit integer, so toLongLong cannot overflow.
    QString ziffern;
    for (int i = pos + int(kMarke.size()); i < Text.size() && ziffern.size() < 15 && Text[i].isDigit(); ++i)
        ziffern += Text[i];
    if (ziffern.isEmpty())
        return QString();
    QString anwender;
    mv::db::Database* db = IBTransaction->defaultDatabase();
    try {
        // Firebird keeps its monitoring tables fixed within a transaction, so a new one is needed
        // to see the current state.
        TransaktionsWaechter ta(IBTransaction, TransaktionsBeginn::Neu);
        mv::db::Statement s(db, IBTransaction);
        s.setSql(QStringLiteral("Select A.MON$USER From MON$TRANSACTIONS T left outer join MON$ATTACHMENTS A on "
                                "(A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID) Where T.MON$TRANSACTION_ID = :ID"));
        s.paramByName(QStringLiteral("ID")).setValue(ziffern.toLongLong());
        s.execQuery();
        if (!s.eof())
            anwender = s.field(0).asString().trimmed();
        s.close();
        ta.festschreiben();
    } catch (const std::exception&) {
        anwender.clear();
    }
    return anwender;
}

// Also sets m_fehlerart and m_blockierer. _Fehlerprotokoll_schreiben later takes the kind of error
// from there, so this has to run before an entry is written.
void TFFehler::detailsAufbauen()
{
    QStringList d;
    d << QStringLiteral("Version: ") + text(Version, edVersion);
    if (Werte_Uebergeben)
        d << QStringLiteral("Kundennummer: ") + KundenNr;
    d << QStringLiteral("Kunde: ") + text(Kunde, edKunde);
    d << QStringLiteral("Anwender: ") + text(Benutzer, edBenutzer);
    d << QStringLiteral("Formular: ") + text(Formular, edFormular);
    d << QStringLiteral("Interne Bezeichnung: ") + text(FormKlasse, edFormKlasse)
             + (Werte_Uebergeben ? QStringLiteral(" (") + Komponente + QLatin1Char(')') : QString());
    d << QStringLiteral("Routine: ") + text(Routine, edRoutine);
    d << QString();
    const QString technisch = Werte_Uebergeben ? Fehlertext : memFehlertext->toPlainText();
    m_fehlerart.clear();
    m_blockierer.clear();
    // A blank error text skips the database lookup, and both values stay empty.
    if (!technisch.trimmed().isEmpty()) {
        m_fehlerart = _Fehlerart_ermitteln(technisch, m_blockierer);
        d << QStringLiteral("Fehlerart: ") + m_fehlerart;
        if (!m_blockierer.isEmpty())
            d << QStringLiteral("Transaction bei: ") + m_blockierer;
        d << QStringLiteral("Fehlertext: ") << technisch << QString();
    }
    const QString meldung = Werte_Uebergeben ? Meldung : memMeldung->toPlainText();
    if (!meldung.trimmed().isEmpty())
        d << QStringLiteral("Fehlermitteilung: ") << meldung << QString();
    const QString query = Werte_Uebergeben ? Query : memQuery->toPlainText();
    if (!query.trimmed().isEmpty())
        d << QStringLiteral("Abfrage: ") << query << QString();
    // A bare line that records whether the values above were handed over by the caller or read
    // from the controls.
    d << (Werte_Uebergeben ? QStringLiteral("True") : QStringLiteral("False"));
    d << QStringLiteral("Computerinfos: ");
    for (int i = 0; i < lbComputerinfo->count(); ++i)
        d << lbComputerinfo->item(i)->text();
    // The cleaning works on the joined text, so it covers every section, including the workstation
    // lines.
    memKundendetails->setPlainText(_Geheimnisse_Entfernen(d.join(QLatin1Char('\n'))));
}

// Writes one entry and returns false after showing a message if that fails. The parameter has the
// opposite sense of the field Gemailt: true means the report was not mailed.
bool TFFehler::_Fehlerprotokoll_schreiben(bool NichtGemailt)
{
    lInfo->setText(QStringLiteral("Schreibe Fehlerprotokoll ..."));
    // A range of 0 to 0 turns the Qt progress bar into a busy indicator. repaint() below draws it
    // at once instead of waiting for the event loop.
    Aktivitaet->setRange(0, 0);
    Aktivitaet->setVisible(true);
    repaint();
    auto ende = [this] {
        Aktivitaet->setRange(0, 1);
        Aktivitaet->setVisible(false);
    };
    QStringList info;
    for (int i = 0; i < lbComputerinfo->count(); ++i)
        info << lbComputerinfo->item(i)->text();
    TFehlerprotokollZeile z;
    z.FormCaption = edFormular->text().left(250);
    z.FormKlasse = edFormKlasse->text().left(100);
    z.Benutzer = edBenutzer->text().left(50);
    z.Zeitpunkt = m_erzeugt;
    // Comes from the global data and not from the customer number displayed, which is empty when
    // the query in doShow failed.
    z.KdNr = _dataGlobal ? _dataGlobal->INTERNKDNR : KdNr;
    // Cleaned first and cut afterwards, so that _Geheimnisse_Entfernen sees the whole text; a cut
    // could leave only part of what it looks for.
    z.Routine = _Geheimnisse_Entfernen(edRoutine->text()).left(250);
    z.Fehlertext = _Geheimnisse_Entfernen(memFehlertext->toPlainText());
    z.Querytext = _Geheimnisse_Entfernen(memQuery->toPlainText());
    z.Version = edVersion->text().left(50);
    z.Fehlerart = m_fehlerart.left(50);
    z.Computerinfos = _Geheimnisse_Entfernen(info.join(kCrLf));
    z.Allgemein = QStringLiteral("Angezeigter Fehler");
    z.Gemailt = !NichtGemailt;
    const TErgebnis<int> r = _Fehlerprotokoll_Eintragen(IBTransaction, z);
    // Ends the busy display before a possible message box, so the bar does not keep running behind
    // it.
    ende();
    if (!r) {
        mv::vcl::showMessage(_Geheimnisse_Entfernen(r.Meldung()));
        return false;
    }
    return true;
}

// The window closes even if the entry could not be written; the user has seen the message by then.
void TFFehler::btnSchliessenClick()
{
    _Fehlerprotokoll_schreiben(true);
    close();
}

void TFFehler::btnEMailClick()
{
    const QString anhang = cbBildMitsenden->isChecked() ? m_bildpfad : QString();
    // Written before the mailbox is looked up, so the error is recorded even when no mail can be
    // sent.
    _Fehlerprotokoll_schreiben(false);
    lInfo->setText(QStringLiteral("Versende E-Mail ..."));
    const QString text = memVorgang->toPlainText() + QLatin1Char('\n')
                         + (anhang.isEmpty() ? QStringLiteral("Bild wird nicht mitgesendet.")
                                             : QStringLiteral("Bild wird mitgesendet."))
                         + QLatin1Char('\n') + QStringLiteral("Bildpfad: ") + m_bildpfad + QLatin1Char('\n')
                         + QLatin1Char('\n') + memKundendetails->toPlainText();
    TFehlerPostfach postfach;
    // The order of the tests counts: both functions must be set before Postfach is called, and the
    // address can be checked only after that call has filled it. If one test fails, the window
    // stays open.
    if (!maildienst().Postfach || !maildienst().Senden || !maildienst().Postfach(postfach)
        || postfach.Adresse.trimmed().isEmpty()) {
        lInfo->clear();
        mv::vcl::messageDlg(QStringLiteral("Die Problemmeldung kann nicht versandt werden:") + kCrLf
                                + QStringLiteral("Es wurden kein gültiges E-Mail-Konto gefunden.") + kCrLf + kCrLf
                                + QStringLiteral("Bitte wenden Sie sich an einen Mitarbeiter der") + kCrLf
                                + QStringLiteral("Fa. Quorvand Software GmbH, um das entsprechende") + kCrLf
                                + QStringLiteral("E-Mail-Konto einrichten zu lassen."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // Customer number 1042, customer "Muster", login "admin" and user name "Büro" give
    // "1042[Muster] MV admin - Büro".
    const QString betreff = edKundenNr->text() + QLatin1Char('[') + edKunde->text() + QStringLiteral("] MV ")
                            + Anmeldename + QStringLiteral(" - ") + Aktueller_Anwendername;
    try {
        // The whole text is cleaned once more, because the part typed by the user has not been
        // through it yet. The same mailbox address is passed for both address arguments.
        maildienst().Senden(postfach.Adresse, postfach.Adresse, betreff, _Geheimnisse_Entfernen(text), anhang,
                            postfach,
                            postfach.Passwort);
    } catch (const std::exception& e) {
        // the mail service's reason under the old line
        bringToFront();
        mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler beim Versenden der Problemmeldung aufgetreten.") + kCrLf
                                + QString::fromStdString(e.what()),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    }
    // Reached after a successful send and also after a failed one, once its message has been
    // confirmed.
    close();
}

void TFFehler::doDestroy()
{
    TFQuorForm_MV::doDestroy();
    Aktivitaet->setRange(0, 1);
}

void TFFehler::resizeEvent(QResizeEvent* e)
{
    TFQuorForm_MV::resizeEvent(e);
    // A height of 303 gives 484.8 and so a width of 485. The lower limit of 1 keeps a picture
    // without height from getting the width 0.
    const int breite = int(std::nearbyint(ImageAnhang->height() * 1.6));
    ImageAnhang->setFixedWidth(qMax(breite, 1));
}

bool TFFehler::eventFilter(QObject* watched, QEvent* event)
{
    // Covers height changes that come from the layout without the window being resized. Setting
    // the width causes another resize event, but the height is then unchanged and the widths
    // agree, so the comparison ends the chain.
    if (watched == ImageAnhang && event->type() == QEvent::Resize) {
        // the picture column is 1.6 times as wide as it is high
        const int breite = qMax(int(std::nearbyint(ImageAnhang->height() * 1.6)), 1);
        if (ImageAnhang->width() != breite)
            ImageAnhang->setFixedWidth(breite);
    }
    // Return in the error text moves the focus to the close button without pressing it. The event
    // is still passed on to the base class.
    if (watched == memFehler && event->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            btnSchliessen->setFocus();
    }
    return TFQuorForm_MV::eventFilter(watched, event);
}

// --- the window behind the error reports ------------------------------------------

TFehlerFenster::TFehlerFenster() : m_fenster(mv::vcl::createForm<TFFehler>()) {}

// The form may already have been released or be in the middle of its destruction; freeing it again
// would then be a double delete.
TFehlerFenster::~TFehlerFenster()
{
    if (m_fenster && !m_fenster->isDestroying() && !m_fenster->isReleased())
        m_fenster->free();
}

// Must be set before ShowModal, because the details text is put together while the window is being
// shown.
void TFehlerFenster::setWerte_Uebergeben(bool ja) { m_fenster->Werte_Uebergeben = ja; }
void TFehlerFenster::SetFormular(const QString& t) { m_fenster->SetFormular(t); }
void TFehlerFenster::SetFormKlasse(const QString& t) { m_fenster->SetFormKlasse(t); }
void TFehlerFenster::SetKomponente(const QString& t) { m_fenster->SetKomponente(t); }
void TFehlerFenster::SetBenutzer(const QString& t) { m_fenster->SetBenutzer(t); }
void TFehlerFenster::SetRoutine(const QString& t) { m_fenster->SetRoutine(t); }
// This and the next three texts can contain secrets and are cleaned on the way in. The setters of
// TFFehler do not do this themselves, so callers should come through this class.
void TFehlerFenster::SetFehler(const QString& t) { m_fenster->SetFehler(_Geheimnisse_Entfernen(t)); }
void TFehlerFenster::SetFehlertext(const QString& t) { m_fenster->SetFehlertext(_Geheimnisse_Entfernen(t)); }
void TFehlerFenster::SetMeldung(const QString& t) { m_fenster->SetMeldung(_Geheimnisse_Entfernen(t)); }
void TFehlerFenster::SetQuery(const QString& t) { m_fenster->SetQuery(_Geheimnisse_Entfernen(t)); }
void TFehlerFenster::ShowModal() { m_fenster->showModal(); }
// A plain message box; the report window and the protocol are not involved.
void TFehlerFenster::KonfliktZeigen(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
}

// Does nothing without the global data object, so it has to be called after that has been created.
// Each call of the factory builds a new window, and the report's time stamp is taken then, not
// when it is shown.
void _Fehlerfenster_Installieren()
{
    if (_dataGlobal)
        _dataGlobal->setFehlerFensterFabrik([] { return std::make_unique<TFehlerFenster>(); });
}
