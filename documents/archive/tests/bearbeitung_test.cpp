// The archive window's pages "In Bearbeitung" and "Lokal ausgelagert"
// offscreen against the real archive database: "Freigeben" hands a changed
// write check-out to the archive as its next version, "Verwerfen" asks
// first, local copies are moved out and come back before the check-in; and
// the side pager's filing tab and splitter.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "core/data/testing/werterledigt.h"
#include "core/forms/dokumentenanzeige.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "documents/archive/tests/archivtest.h"
#include "documents/daten/tdmshell.h"
#include "platform/win/registry.h"

// Declared outside the unnamed namespace below, because inside it this would name a different
// function with internal linkage and the call in SetUp would find no definition.
void Formulare_Archivfenster_Registrieren(TFormularRegister& r);

namespace {

// A host form with both side pages switched on. Its data component asks back through
// OnESBAktualisieren for what to show and gets the fixed group 4711 and the current value of Satz.
class TFBearbeitungProbe : public mv::vcl::Form {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the meta-object system construct the form, which a plain constructor would
    // not allow.
    Q_INVOKABLE explicit TFBearbeitungProbe(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        setObjectName(QStringLiteral("FBearbeitungProbe"));
        resize(1000, 600);
        // the form's content, laid out to the window's edges
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        Inhalt = new QWidget(this);
        l->addWidget(Inhalt);
        qvFormData_ESB = new TqvFormData(this);
        qvFormData_ESB->DMS_Active = true;
        qvFormData_ESB->DokuAblage_Active = true;
        qvFormData_ESB->DMS_GruppenTyp = gt_Auftrag_Kunde;
        // The callback reads Satz when it runs, not when it is set up. A test can therefore change
        // Satz and call ESB_Aktualisieren to move the host to another record.
        qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
            d->SetDMS_Gruppen_Nr(4711);
            d->DokuAblage_IDStr = Satz;
        };
    }
    TqvFormData* qvFormData_ESB;
    QWidget* Inhalt;
    QString Satz = QStringLiteral("26001");
};

// the document filing as the pager reaches it (by its class name, then by
// the class the forms see): the records it was handed
class TFAblageProbe : public mv::vcl::Form, public IDokumentenablage {
    Q_OBJECT
    Q_PROPERTY(QString FormularClassName MEMBER FormularClassName)
public:
    Q_INVOKABLE explicit TFAblageProbe(QWidget* owner = nullptr) : mv::vcl::Form(owner) {}
    // Each call is kept as one string with its values joined by commas, so empty values still
    // show: a record key followed by five empty values becomes "26001,,,,,".
    void _Satz_Zeigen(const QStringList& Werte) override { Aufrufe << Werte.join(QLatin1Char(',')); }
    QString FormularClassName;
    QStringList Aufrufe;
};

// Adds to the archive installation a check-out root, a local folder, two documents with their
// files, and the services the window needs. The tests check documents out through the module, act
// on the window's widgets, and then compare the database rows, the inbox and the recorded message
// boxes.
class Bearbeitung : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        ArchivFixture::SetUp();
        // The login name becomes a folder level below the check-out root, which is why the tests
        // look for copies under /TESTER/7/.
        Anmeldename = QStringLiteral("TESTER");
        m_wurzel = m_dir.filePath(QStringLiteral("CheckOut"));
        m_lokal = m_dir.filePath(QStringLiteral("Lokal"));
        QDir().mkpath(m_wurzel);
        QDir().mkpath(m_lokal);
        QFile f(m_ini);
        // Appended to the ini that the base class has just written. A later call of iniSchreiben
        // truncates the file and would lose this section.
        f.open(QIODevice::Append);
        f.write(("[DMS_CHECKIN_CHECKOUT]\r\nDIR=" + m_wurzel + "\r\n").toUtf8());
        f.close();
        archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
        // Documents 7 and 8 are both current first versions in group 4711, each the stem of its
        // own version chain. The file belonging to 7 is Archiv/Zeichnung/7__Plan.txt, so row and
        // file have to agree in number, name and sub folder.
        for (const auto& [nr, name] : {std::pair{7, "Plan.txt"}, std::pair{8, "Liste.txt"}}) {
            archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                      "dok_extension, dok_sub_dir, version_stamm_nummer, version_zaehler, "
                                      "version_aktuell) values (%1, 2, 4711, '%2', '.TXT', 'Zeichnung', %1, 1, 'J')")
                           .arg(nr)
                           .arg(QLatin1String(name)));
            QDir().mkpath(m_archiv + QStringLiteral("/Zeichnung"));
            QFile d(m_archiv + QStringLiteral("/Zeichnung/%1__%2").arg(nr).arg(QLatin1String(name)));
            d.open(QIODevice::WriteOnly);
            d.write("Fassung 1");
        }
        // New numbers count up from 900, well away from the documents 7 and 8 that the tests look
        // up by number.
        m_dms->NeueNummer = [this] { return m_nummer++; };
        m_dms->Indexieren = [](TDMSIndexDaten&) { return true; };
        m_server = std::make_unique<TqvFormData_Server>();
        // the shell services list the local folder's files
        m_shell = std::make_unique<Tdm_Shell>();
        Formulare_Archivfenster_Registrieren(Formularregister());
        // Registry values go to a file in the test's own folder, so widths and folders remembered
        // by one test do not reach the next.
        mv::win::Registry::setDefaultStoreFile(m_dir.filePath(QStringLiteral("registry.json")));
    }
    void TearDown() override
    {
        // The store file and the form register are shared beyond one fixture, so what a test put
        // there is taken back. TFDokumentenArchiv is the name under which the two pager tests
        // register their probe.
        mv::win::Registry::setDefaultStoreFile(QString());
        Formularregister().entfernen(QStringLiteral("TFDMS_DokuArchiv"));
        Formularregister().entfernen(QStringLiteral("Tqv_ExtendedSideBar"));
        Formularregister().entfernen(QStringLiteral("TFDokumentenArchiv"));
        // Server and shell go before the base class destroys the archive module and removes its
        // database.
        m_server.reset();
        m_shell.reset();
        ArchivFixture::TearDown();
    }
    // the archive window of group 4711 with the given documents checked out (true: for writing)
    TFDMS_DokuArchiv* fenster(QWidget* host, const QList<std::pair<int, bool>>& ausgecheckt)
    {
        auto* panel = new QWidget(host);
        TFDMS_DokuArchiv* f = nullptr;
        // The call sets f through its parameter; until then it is null. No documents have been
        // checked out by this helper yet at that point.
        _DokuArchiv_Einbetten(host, panel, f, gt_Auftrag_Kunde, 4711, 0, QString(), nullptr);
        for (const auto& [nr, schreiben] : ausgecheckt) {
            TCheckOutData d;
            // EXPECT rather than ASSERT, since the fatal form returns without a value and does not
            // compile in a function that returns a pointer.
            EXPECT_TRUE(m_dms->_Dokument_Auschecken(schreiben, nr, true, 0, d));
        }
        // The check-outs went through the module, not the window. The list is therefore read again
        // and waited for, and then passed on to the lists on display; without that order the
        // window would show the old state.
        EXPECT_TRUE(mv::testing::erledigt(m_dms->_CheckOut_Liste_Lesen()));
        m_dms->_CheckOut_Listen_Aktualisieren();
        return f;
    }
    // Replaces the selection by the entries whose first column is one of the names. An empty list
    // leaves nothing selected, and a name that is not in the list is passed over silently.
    static void waehlen(TFDMS_DokuArchiv* f, const QStringList& namen)
    {
        f->lv_CheckOut->clearSelection();
        for (int i = 0; i < f->lv_CheckOut->topLevelItemCount(); ++i)
            if (namen.contains(f->lv_CheckOut->topLevelItem(i)->text(0)))
                f->lv_CheckOut->topLevelItem(i)->setSelected(true);
    }
    static void schreiben(const QString& datei, const QByteArray& inhalt)
    {
        QFile f(datei);
        // Adds the owner's write right first, so a copy left read-only can still be overwritten.
        // For a file that does not exist yet this fails without effect and the open below creates
        // it.
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        // A failure here ends this helper and marks the test as failed, but the calling test goes
        // on with its next line.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << datei.toStdString();
        f.write(inhalt);
    }
    // the file of the inbox whose name ends so (the ticket before it)
    QString eingangsdatei(const QString& ende) const
    {
        // With "Plan.txt" the pattern is "*Plan.txt". Just one match counts: none or several give
        // an empty path, which lesen turns into empty content, so a comparison with expected text
        // fails in both cases.
        const QStringList d = QDir(m_eingang).entryList({QStringLiteral("*") + ende}, QDir::Files);
        return d.size() == 1 ? QDir(m_eingang).filePath(d.first()) : QString();
    }
    static QByteArray lesen(const QString& datei)
    {
        QFile f(datei);
        // A missing file and an empty file both give an empty array; tests that need the
        // difference check for existence themselves.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One pair of letters per check-out row of the document, separated by spaces: first geloescht,
    // then checkin_verworfen, with null counted as N. "NN" is a check-out still held, "JJ" one
    // given back without a new version, and a document never checked out gives an empty string.
    QString geloescht(int dokument)
    {
        return archivWert(QStringLiteral("select list(coalesce(geloescht, 'N') || coalesce(checkin_verworfen, 'N'), ' ') from dokumente_checkout "
                                         "where nummer_dokumente = %1")
                              .arg(dokument))
            .toString();
    }

    QString m_wurzel, m_lokal;
    int m_nummer = 900;
    std::unique_ptr<TqvFormData_Server> m_server;
    std::unique_ptr<Tdm_Shell> m_shell;
};

const QString kVerwerfenFrage = QStringLiteral(
    "Mit \"Verwerfen\" geben Sie Dokumente frei, bei denen Änderungen am Dokument nicht übernommen werden. "
    "Änderungen am Dokument gehen verloren!\r\n\r\nMöchten Sie fortsetzen?");

// Follows a release up to the hand-over: the changed copy and its index file lie in the inbox, and
// the check-out row is marked as announced. The filing of the new version itself is not looked at
// here.
TEST_F(Bearbeitung, ReleasingAChangedWriteCheckOutFilesItsNextVersion)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {{7, true}});
    ASSERT_EQ(f->lv_CheckOut->topLevelItemCount(), 1);
    // The copy's path is the check-out root, the login name, the document number and the
    // document's plain name, without the number prefix it has in the archive folder.
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    schreiben(kopie, "Fassung 2");
    waehlen(f, {QStringLiteral("Plan.txt")});
    f->btn_Freigeben->click();
    // nothing asked; the changed copy goes to the archive's inbox as the new version
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lesen(eingangsdatei(QStringLiteral("Plan.txt"))), QByteArray("Fassung 2"));
    // The index file shares the document's base name with another extension. Its CHECKIN_VERSION
    // line marks the hand-over as a check-in and not as a new document.
    EXPECT_TRUE(lesen(eingangsdatei(QStringLiteral("Plan.idx_dms"))).contains("CHECKIN_VERSION=J"));
    EXPECT_EQ(archivWert(QStringLiteral("select checkin_angemeldet from dokumente_checkout where nummer_dokumente = 7"))
                  .toString(),
              QStringLiteral("J"));
    host->free();
}

// A write copy whose document got a newer version meanwhile is not filed:
// the module answers why and the window shows it; the copy stays.
TEST_F(Bearbeitung, AStaleWriteCopyIsNotReleasedAndTheWindowTellsWhy)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {{7, true}});
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    schreiben(kopie, "Fassung 2");
    // Document 8 is made the second version in the chain of 7, and 7 then loses its current flag.
    // Both rows change after the check-out, so the copy is based on a version that has been
    // overtaken.
    archivExec(QStringLiteral("update dokumente set version_stamm_nummer = 7, version_zaehler = 2, "
                              "version_vorgaenger_nummer = 7 where nummer = 8"));
    archivExec(QStringLiteral("update dokumente set version_aktuell = 'N' where nummer = 7"));
    waehlen(f, {QStringLiteral("Plan.txt")});
    f->btn_Freigeben->click();
    ASSERT_EQ(m_boxen->count(), 1) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Warning);
    EXPECT_TRUE(m_boxen->last().text.startsWith(
        QStringLiteral("Das Dokument \"Plan.txt\" wurde inzwischen in einer neueren Version abgelegt.")))
        << m_boxen->last().text.toStdString();
    // The user's work must survive the refusal: the copy keeps its changed text, nothing reaches
    // the inbox, and the module holds no second report of what the window has already shown.
    EXPECT_EQ(lesen(kopie), QByteArray("Fassung 2"));
    EXPECT_TRUE(eingangsdatei(QStringLiteral("Plan.txt")).isEmpty());
    EXPECT_TRUE(meldungen().isEmpty());
    host->free();
}

// A check-out's copy that the shell refuses to start (a script): the module
// answers it with the check-out and shows nothing; the window's "Öffnen"
// shows it in an error box.
TEST_F(Bearbeitung, AStartTheShellRefusesIsShownByTheWindowNotTheModule)
{
    // The archived file itself is replaced before the check-out, because the copy is made from it.
    // The name still ends in .txt; it is the content that makes it a script.
    QFile skript(m_archiv + QStringLiteral("/Zeichnung/8__Liste.txt"));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly | QIODevice::Truncate));
    skript.write("#!/bin/sh\necho\n");
    skript.close();
    const QString verweigert = QStringLiteral("Das Betriebssystem verweigert den Zugriff auf die Datei.");
    TCheckOutData d;
    // The fourth argument is 1 here, where fenster passes 0. The check-out itself succeeds
    // although the start is refused, and the refusal comes back separately in d.Gestartet.
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(false, 8, true, 1, d));
    EXPECT_EQ(d.Gestartet.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(d.Gestartet.Meldung().startsWith(verweigert)) << d.Gestartet.Meldung().toStdString();
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();

    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    // Nothing more is checked out here. The entry for "Liste.txt" comes from the check-out above,
    // which fenster reads back from the archive.
    TFDMS_DokuArchiv* f = fenster(host, {});
    waehlen(f, {QStringLiteral("Liste.txt")});
    f->mi_CO_Oeffnen->trigger();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Error);
    EXPECT_TRUE(m_boxen->last().text.startsWith(verweigert)) << m_boxen->last().text.toStdString();
    host->free();
}

// A copy already in the check-out folder: "Lesen" asks whether to overwrite
// it, with no check-out held while the user decides; "Nein" keeps the copy
// and leaves no check-out, "Ja" checks out anew over it.
TEST_F(Bearbeitung, ReadingOverAnExistingCopyAsksFirst)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {});
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/7/Plan.txt");
    QDir().mkpath(QFileInfo(kopie).absolutePath());
    // A file put by hand where the check-out would place its copy, with no check-out row behind
    // it, so any row found later was made by "Lesen".
    schreiben(kopie, "meine Notizen");
    ASSERT_TRUE(f->_Dokument_Waehlen(7));
    // The answer is set before the action, since the box is answered while trigger() is still
    // running.
    m_boxen->answer(mv::vcl::mrNo);
    f->mi_Lesen->trigger();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Confirmation);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Im CheckOut-Verzeichnis existiert bereits ein Dokument:")))
        << m_boxen->last().text.toStdString();
    EXPECT_EQ(lesen(kopie), QByteArray("meine Notizen"));
    // One row, already given back: the check-out made on the way to the question was undone.
    EXPECT_EQ(geloescht(7), QStringLiteral("JJ"));

    m_boxen->answer(mv::vcl::mrYes);
    f->mi_Lesen->trigger();
    // The boxes are not cleared between the rounds, so record 0 is the first question and record 1
    // the second. The count is a lower bound, which leaves room for further boxes after the yes.
    ASSERT_GE(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->records().at(1).type, mv::vcl::MsgType::Confirmation);
    EXPECT_NE(lesen(kopie), QByteArray("meine Notizen"));
    // the check-out made before the question went back; the one after the yes holds the copy
    EXPECT_EQ(geloescht(7), QStringLiteral("JJ JJ NN"));
    EXPECT_TRUE(meldungen().isEmpty());
    host->free();
}

TEST_F(Bearbeitung, DiscardingAsksBeforeTheChangesAreLost)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    // The second check-out is there to show that discarding one entry leaves the others alone.
    TFDMS_DokuArchiv* f = fenster(host, {{7, true}, {8, true}});
    schreiben(m_wurzel + QStringLiteral("/TESTER/7/Plan.txt"), "Fassung 2");
    // "Nein" keeps the check-out and the changed copy
    waehlen(f, {QStringLiteral("Plan.txt")});
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_Verwerfen->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, kVerwerfenFrage);
    EXPECT_EQ(geloescht(7), QStringLiteral("NN"));
    EXPECT_EQ(lesen(m_wurzel + QStringLiteral("/TESTER/7/Plan.txt")), QByteArray("Fassung 2"));
    EXPECT_EQ(f->lv_CheckOut->topLevelItemCount(), 2);
    // "Ja" gives it back without a new version
    m_boxen->clear();
    // Clearing starts the count of boxes again at zero, and the answer is set afterwards. This
    // round goes through the menu entry where the first used the button, so both ways are covered.
    m_boxen->answer(mv::vcl::mrYes);
    waehlen(f, {QStringLiteral("Plan.txt")});
    f->mi_CO_Verwerfen->trigger();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(geloescht(7), QStringLiteral("JJ"));
    EXPECT_EQ(geloescht(8), QStringLiteral("NN"));
    EXPECT_EQ(f->lv_CheckOut->topLevelItemCount(), 1);
    // An empty inbox shows that the changed text was dropped and not handed over as a version.
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
    host->free();
}

TEST_F(Bearbeitung, TheMenuFollowsTheChosenEntries)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {{7, true}, {8, false}});
    ASSERT_EQ(f->lv_CheckOut->topLevelItemCount(), 2);
    // Brings the menu up to date and writes one digit per action, in the order of the list:
    // version info, open, print, release, discard, folder, move out, show local, local explorer.
    // "111111110" therefore means that only the last is disabled.
    const auto an = [f] {
        f->_CheckOut_Menue_Aktualisieren();
        QString s;
        for (QAction* a : {f->mi_CO_VersionInfo, f->mi_CO_Oeffnen, f->mi_CO_Drucken, f->mi_CO_Freigeben,
                           f->mi_CO_Verwerfen, f->mi_CO_Verzeichnis, f->mi_CO_Auslagern, f->mi_CO_LokalAnzeigen,
                           f->mi_CO_LokalExplorer})
            s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    waehlen(f, {});
    EXPECT_EQ(an(), QStringLiteral("000000000"));
    waehlen(f, {QStringLiteral("Plan.txt")});
    EXPECT_EQ(an(), QStringLiteral("111111110"));
    waehlen(f, {QStringLiteral("Plan.txt"), QStringLiteral("Liste.txt")});
    // With two entries chosen, the version info at the front and the two local actions at the end
    // are off, while opening, printing, releasing, discarding and moving out work on several at
    // once. One of the two is a mere read check-out.
    EXPECT_EQ(an(), QStringLiteral("011111100"));
    // with a local copy the entry cannot be moved out again, but its folder is opened
    f->edt_LokalOrdner->setText(m_lokal);
    waehlen(f, {QStringLiteral("Plan.txt")});
    f->mi_CO_Auslagern->trigger();
    // Compared with "111111110" the seventh digit has gone to 0 and the ninth to 1.
    EXPECT_EQ(an(), QStringLiteral("111111011"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    host->free();
}

// Goes through the life of local copies in order: refused moves, the move itself, a release with
// one copy locked, and a release with the copy missing. The later parts build on the state of the
// earlier ones.
TEST_F(Bearbeitung, ALocalCopyComesBackBeforeTheCheckIn)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {{7, true}, {8, true}});
    // without a folder, and with one that does not exist, nothing is moved
    waehlen(f, {QStringLiteral("Plan.txt")});
    f->mi_CO_Auslagern->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte geben Sie zunächst ein gültiges lokales Auslagerungsverzeichnis an."));
    // The folder is entered with a closing slash but named without it in the message, so the path
    // is normalised before it is checked and shown.
    f->edt_LokalOrdner->setText(m_lokal + QStringLiteral("/fehlt/"));
    f->mi_CO_Auslagern->trigger();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das lokale Auslagerungsverzeichnis \"") + m_lokal
                                        + QStringLiteral("/fehlt\" existiert nicht oder es kann auf das Verzeichnis nicht "
                                                         "zugegriffen werden."));
    m_boxen->clear();

    f->edt_LokalOrdner->setText(m_lokal);
    waehlen(f, {QStringLiteral("Plan.txt"), QStringLiteral("Liste.txt")});
    f->mi_CO_Auslagern->trigger();
    // The local name puts the document number and one underscore before the name, so documents of
    // equal name can lie in the one folder.
    const QString plan = m_lokal + QStringLiteral("/7_Plan.txt"), liste = m_lokal + QStringLiteral("/8_Liste.txt");
    ASSERT_TRUE(QFileInfo::exists(plan));
    ASSERT_TRUE(QFileInfo::exists(liste));
    EXPECT_EQ(f->lv_Lokal->topLevelItemCount(), 2);
    EXPECT_EQ(f->lbl_LokalOrdner->text(), m_lokal);

    // the local copy of "Liste" is held by another program: only "Plan" is checked in, with the local changes
    schreiben(plan, "Fassung 2 lokal");
    // The name follows LibreOffice's lock files: ".~lock.", the file name and "#", in the folder
    // of the open document.
    const QString sperre = m_lokal + QStringLiteral("/.~lock.8_Liste.txt#");
    schreiben(sperre, "ANNA");
    // The selection of both entries made before the move is used again. A locked copy stops its
    // own entry, not the whole release.
    f->btn_Freigeben->click();
    ASSERT_EQ(m_boxen->count(), 1) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das Dokument \"") + liste
                                        + QStringLiteral("\" befindet sich im Zugriff einer anderen Anwendung.\r\n\r\n"
                                                         "Bitte schließen Sie zunächst das Dokument."));
    // The local file is gone because it was moved back, and the inbox holds the text written
    // locally and not the one first checked out.
    EXPECT_FALSE(QFileInfo::exists(plan));
    EXPECT_EQ(lesen(eingangsdatei(QStringLiteral("Plan.txt"))), QByteArray("Fassung 2 lokal"));
    // Looked up by name, as the position in the list may have changed when "Plan" was released.
    // Column 4 holds the path of the local copy.
    QTreeWidgetItem* rest = nullptr;
    for (int i = 0; i < f->lv_CheckOut->topLevelItemCount(); ++i)
        if (f->lv_CheckOut->topLevelItem(i)->text(0) == QLatin1String("Liste.txt"))
            rest = f->lv_CheckOut->topLevelItem(i);
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->text(4), liste);
    EXPECT_EQ(archivWert(QStringLiteral("select checkin_angemeldet from dokumente_checkout where nummer_dokumente = 8"))
                  .toString(),
              QStringLiteral("N"));

    // a local copy gone: the question, answered with No, keeps the entry; with Yes it is checked in
    QFile::remove(sperre);
    QFile::remove(liste);
    // "No" comes first because it leaves the entry as it was. After "Yes" the check-in is
    // announced and there would be nothing left to ask about.
    for (const int antwort : {int(mv::vcl::mrNo), int(mv::vcl::mrYes)}) {
        m_boxen->clear();
        m_boxen->answer(antwort);
        waehlen(f, {QStringLiteral("Liste.txt")});
        f->btn_Freigeben->click();
        ASSERT_EQ(m_boxen->count(), 1);
        EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das lokal ausgelagerte Dokument \"") + liste
                                            + QStringLiteral("\" ist nicht vorhanden.\r\n\r\nMöchten Sie fortsetzen?"));
        EXPECT_EQ(archivWert(QStringLiteral("select checkin_angemeldet from dokumente_checkout where nummer_dokumente = 8"))
                      .toString(),
                  antwort == mv::vcl::mrYes ? QStringLiteral("J") : QStringLiteral("N"));
    }
    host->free();
}

TEST_F(Bearbeitung, AFileDroppedOnTheLocalPageShowsItsFolder)
{
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {});
    const QString datei = m_lokal + QStringLiteral("/Zeichnung.pdf");
    schreiben(datei, "%PDF");
    // Calls the handler behind the drop directly. The dropped file only selects its folder:
    // nothing is checked out, and the list shows what lies there.
    f->_Lokal_Abgelegt(datei);
    EXPECT_EQ(f->lbl_LokalOrdner->text(), m_lokal);
    ASSERT_EQ(f->lv_Lokal->topLevelItemCount(), 1);
    EXPECT_EQ(f->lv_Lokal->topLevelItem(0)->text(0), QStringLiteral("Zeichnung.pdf"));
    // the folder leads the recent folders of the menu
    f->_Verzeichnis_In_Menue();
    EXPECT_EQ(f->mi_Verzeichnisse.first()->text(), m_lokal);
    host->free();
}

TEST_F(Bearbeitung, TheTreeShowsInvalidatedDocumentsAndTheChangeIndex)
{
    // The user row is needed for the last column, which shows the name belonging to number 77 and
    // not the number.
    archivExec(QStringLiteral("insert into user_name (nummer, name) values (77, 'ANNA')"));
    archivExec(QStringLiteral("update dokumente set geloescht = 'J', geloescht_am = '2026-03-04 10:15:00', "
                              "geloescht_von_user_nummer = 77 where nummer = 8"));
    archivExec(QStringLiteral("update dokumente set aenderungsindex = 'B' where nummer = 7"));
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {});
    // Finds a document by its number in column 8 and returns the texts of columns 0 to 7, or an
    // empty list if it is not in the tree. The search is recursive because documents may lie below
    // other nodes.
    const auto zeile = [f](int dokument) {
        QStringList werte;
        const QModelIndexList treffer = f->tv_Dokumente->model()->match(
            f->tv_Dokumente->model()->index(0, 8), Qt::DisplayRole, QString::number(dokument), 1,
            Qt::MatchExactly | Qt::MatchRecursive);
        if (treffer.isEmpty())
            return werte;
        for (int c = 0; c < 8; ++c)
            werte << treffer.first().siblingAtColumn(c).data().toString();
        return werte;
    };
    // without the invalidated ones: not shown, and neither are their columns
    EXPECT_TRUE(zeile(8).isEmpty());
    EXPECT_TRUE(f->tv_Dokumente->isColumnHidden(6));
    EXPECT_TRUE(f->tv_Dokumente->isColumnHidden(1));
    f->mi_Geloeschte->trigger();
    const QStringList geloescht = zeile(8);
    ASSERT_EQ(geloescht.size(), 8);
    EXPECT_EQ(geloescht[0], QStringLiteral("Liste.txt"));
    // The stored time 2026-03-04 10:15:00 is shown day first and without its seconds.
    EXPECT_EQ(geloescht[6], QStringLiteral("04.03.2026 10:15"));
    EXPECT_EQ(geloescht[7], QStringLiteral("ANNA"));
    EXPECT_FALSE(f->tv_Dokumente->isColumnHidden(6));
    // zeile returns texts only; the colour is a role of the model, so the index itself is needed.
    const QModelIndexList treffer = f->tv_Dokumente->model()->match(
        f->tv_Dokumente->model()->index(0, 8), Qt::DisplayRole, QStringLiteral("8"), 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(treffer.isEmpty());
    EXPECT_EQ(treffer.first().siblingAtColumn(0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(191, 0, 96));
    // the host's change index: the column shown, the document of that index in bold
    f->_Gruppe_Setzen(gt_Auftrag_Kunde, 4711, true, QStringLiteral("B"), QString(), QString(), 0);
    EXPECT_FALSE(f->tv_Dokumente->isColumnHidden(1));
    const QModelIndexList sieben = f->tv_Dokumente->model()->match(
        f->tv_Dokumente->model()->index(0, 8), Qt::DisplayRole, QStringLiteral("7"), 1, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(sieben.isEmpty());
    EXPECT_EQ(sieben.first().siblingAtColumn(1).data().toString(), QStringLiteral("B"));
    EXPECT_TRUE(sieben.first().siblingAtColumn(0).data(Qt::FontRole).value<QFont>().bold());
    host->free();
}

TEST_F(Bearbeitung, TheFilingPageTakesEachFilesClassAndKeyWords)
{
    // A second class beside number 2 of the fixture, so that the choice in the combo box can be
    // told from the class already there.
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (3, 'Rechnung', 'Rechnung')"));
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, {});
    const QString pdf = m_lokal + QStringLiteral("/Beleg.pdf");
    schreiben(pdf, "%PDF-1.4 Beleg");
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(pdf)});
    f->_Dateien_Uebernehmen(&drop, false);
    ASSERT_EQ(f->tv_Ablage->topLevelItemCount(), 1);
    QTreeWidgetItem* zeile = f->tv_Ablage->topLevelItem(0);
    auto* klasse = qobject_cast<QComboBox*>(f->tv_Ablage->itemWidget(zeile, 2));
    ASSERT_TRUE(klasse);
    // findText gives -1 for a missing text. Without this check the next line would clear the combo
    // box and the failure would show up as a wrong class number.
    ASSERT_GE(klasse->findText(QStringLiteral("Rechnung")), 0);
    klasse->setCurrentIndex(klasse->findText(QStringLiteral("Rechnung")));
    EXPECT_EQ(f->Ablage().first().DMS_DOK_TYP_NR, 3);
    // the key words of the current file
    f->tv_Ablage->setCurrentItem(zeile);
    f->gb_Indexierung->setChecked(true);
    f->mem_KeyWords->setPlainText(QStringLiteral("Reklamation"));
    EXPECT_EQ(f->Ablage().first().KEYWORDS, QStringLiteral("Reklamation"));
    // "Alles markieren" twice: all, then none
    QAction* alle = f->pm_Ablage->findChild<QAction*>(QStringLiteral("mi_Ablage_Alle"));
    ASSERT_TRUE(alle);
    alle->trigger();
    EXPECT_TRUE(f->Ablage().first().Selected);
    alle->trigger();
    EXPECT_FALSE(f->Ablage().first().Selected);
    // The third call marks the file again after the second took the mark away; the filing below is
    // to find it marked.
    alle->trigger();
    // filed with its class and key word
    f->pm_Ablage->findChild<QAction*>(QStringLiteral("mi_Ablage_Archivieren"))->trigger();
    const QByteArray index = lesen(eingangsdatei(QStringLiteral("Beleg.idx_dms")));
    // The line end is part of the comparison, so a class number such as 30 would not pass for 3.
    // The key word was entered as "Reklamation" and is expected in capitals.
    EXPECT_TRUE(index.contains("DOKUMENT_TYP_NR=3\r\n")) << index.toStdString();
    EXPECT_TRUE(index.contains("REKLAMATION")) << index.toStdString();
    host->free();
}

TEST_F(Bearbeitung, TheFilingTabGetsTheRecordsKeysAndTheSplitterKeepsItsWidth)
{
    // The probe takes the place of the real filing form under the class name by which the pager
    // asks for it.
    Formularregister().registrieren<TFAblageProbe>(QStringLiteral("TFDokumentenArchiv"));
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    // The window has to be shown, because isVisible() on the splitter is false as long as a parent
    // is hidden.
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    // Two pages, as the host switches on both the archive and the filing; index 1 is the filing.
    ASSERT_EQ(leiste->pg_Seiten->count(), 2);
    leiste->_Tab_Klick(1);
    auto* ablage = qobject_cast<TFAblageProbe*>(leiste->DokuAblage_Fenster());
    ASSERT_TRUE(ablage);
    EXPECT_EQ(ablage->Aufrufe, QStringList{QStringLiteral("26001,,,,,")});
    // another record: the open filing follows it
    ablage->Aufrufe.clear();
    host->Satz = QStringLiteral("26003");
    host->qvFormData_ESB->ESB_Aktualisieren(0);
    // value(0) gives an empty string if no call came, so a missing update fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(ablage->Aufrufe.value(0), QStringLiteral("26003,,,,,"));

    // a width dragged with the splitter is used at the next opening, also by the next window of the form
    ASSERT_TRUE(leiste->Splitter);
    EXPECT_TRUE(leiste->Splitter->isVisible());
    leiste->_Breite_Ziehen(600);
    EXPECT_EQ(leiste->width(), 600);
    EXPECT_EQ(host->qvFormData_ESB->ESB_Width_Open, 600);
    // A click on the tab that is already open closes the pager to its strip of 59 pixels and hides
    // the splitter; the next click opens it again at the dragged width.
    leiste->_Tab_Klick(1);
    EXPECT_EQ(leiste->width(), 59);
    EXPECT_FALSE(leiste->Splitter->isVisible());
    leiste->_Tab_Klick(1);
    EXPECT_EQ(leiste->width(), 600);
    host->free();
    // The first host is already freed, so the width of 600 cannot come from it. Page 0 is opened
    // this time, which shows that the width is not tied to the filing page.
    auto* zweiter = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    zweiter->show();
    auto* leiste2 = qobject_cast<Tqv_ExtendedSideBar*>(zweiter->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste2);
    leiste2->_Tab_Klick(0);
    EXPECT_EQ(leiste2->width(), 600);
    zweiter->free();
}

TEST_F(Bearbeitung, ThePagerTakesItsRoomBesideTheFormsContentClosedOpenAndDragged)
{
    Formularregister().registrieren<TFAblageProbe>(QStringLiteral("TFDokumentenArchiv"));
    auto* host = mv::vcl::createForm<TFBearbeitungProbe>(nullptr);
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        int breite;
    };
    // The steps run in this order and each starts from the state the last one left: 59, 450, 600,
    // still 600 in a window narrowed from 1000 to 900, and 59 again after a click on the open tab.
    const QList<Schritt> schritte = {
        {"closed", [] {}, 59},
        {"opened", [&] { leiste->_Tab_Klick(0); }, 450},
        {"dragged", [&] { leiste->_Breite_Ziehen(600); }, 600},
        {"window narrowed", [&] { host->resize(900, 600); }, 600},
        {"closed again", [&] { leiste->_Tab_Klick(0); }, 59},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        // Layout changes are normally applied when events are handled, so they are forced and
        // pending events processed before any geometry is read.
        host->layout()->activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(leiste->width(), s.breite);
        // QRect::right() is left + width - 1, hence the -1. Closed in a window 1000 wide, the
        // pager spans 941 to 999 and the content must end at 940.
        EXPECT_EQ(leiste->geometry().right(), host->width() - 1);
        // the content ends where the pager (and, open, its splitter) begins
        const int links = leiste->Offen() ? leiste->Splitter->x() : leiste->x();
        EXPECT_EQ(host->Inhalt->geometry().right(), links - 1);
    }
    host->free();
}

} // namespace

#include "bearbeitung_test.moc"
