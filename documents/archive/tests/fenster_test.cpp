// The side pager and the archive window offscreen: a form with a companion
// gets the pager, its "DMS" tab shows the record's group, a dropped file is
// filed, appears in the tree once the archive service filed it, is read
// (checked out) and given back; the pager frees its window after closing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QAction>
#include <QTabWidget>
#include <QListWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeWidget>
#include <QTest>
#include <QUrl>

#include "components/grid/dbgrid.h"
#include "core/data/testing/werterledigt.h"
#include "core/forms/formdata.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/dokumentenverwaltung.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/dateihilfen.h"
#include "core/services/steuerelemente.h"
#include "platform/vcl/modaltreiber.h"
#include "documents/archive/daten/indexdaten.h"
#include "documents/archive/fenster/archivansprache.h"
#include "documents/archive/fenster/fdokarchivieren.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/fgruppenstamm.h"
#include "documents/archive/fenster/fregister.h"
#include "documents/archive/fenster/fversionen.h"
#include "documents/archive/fenster/scanuebergabe.h"
#include "documents/archive/fenster/seitenleiste.h"
#include "documents/archive/server/archivdienst.h"
#include "documents/pdf/fpdfviewer.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"
#include "platform/pdf/pdfviewer.h"
#include "documents/archive/tests/archivtest.h"

// Both functions are declared here by hand, so a changed parameter in a definition shows up as a
// link error and not as a compile error. The fixture calls the first in SetUp; the main menu test
// calls the second.
void Formulare_Archivfenster_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumentenverwaltung_Registrieren(TFormularRegister& r);

namespace {

// an invoice-like form: only a companion with the archive tab and its group
class TFRechnungProbe : public mv::vcl::Form {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the constructor callable through the meta-object. Together with Q_OBJECT
    // in a .cpp file this needs the moc output, which is why fenster_test.moc is included at the
    // end.
    Q_INVOKABLE explicit TFRechnungProbe(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        // The name is part of what is tested: the embedded archive window builds its own object
        // name from it, "DMS_DokuArchiv_FRechnungProbe".
        setObjectName(QStringLiteral("FRechnungProbe"));
        resize(900, 600);
        qvFormData_ESB = new TqvFormData(this);
        qvFormData_ESB->DMS_Active = true;
        qvFormData_ESB->DMS_GruppenTyp = gt_Rechnung_Ausgang;
        // The lambda captures the form and not a value, so Gruppe is read at the moment of the
        // call. A test can therefore change Gruppe and then refresh the pager to move it to
        // another record.
        qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) { d->SetDMS_Gruppen_Nr(Gruppe); };
        // b and n are parallel lists with a semicolon after the entry, matched by position:
        // "RECHNUNG_NUMMER;" and "4711;" end up in the index file as the line
        // RECHNUNG_NUMMER=4711.
        qvFormData_ESB->OnGetIndexDataForDMS = [](TqvFormData*, QString& k, QString& b, QString& n) {
            k = QStringLiteral("Rechnung");
            b = QStringLiteral("RECHNUNG_NUMMER;");
            n = QStringLiteral("4711;");
        };
    }
    TqvFormData* qvFormData_ESB;
    // The group number of the record shown. A value of 0 stands for a record without a group and
    // reaches the pager as -1.
    int Gruppe = 4711;
};

// Extends the archive fixture by what the windows need: a check-out root, a predictable number
// source, the form data server and the registered archive forms. Members used here but not
// declared, such as m_dir, m_ini, m_dms, m_eingang, m_archiv and m_boxen, come from the base.
class ArchivFenster : public archivtest::ArchivFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below already use its m_dir, m_ini and m_dms.
        ArchivFixture::SetUp();
        // The login name becomes a folder below the check-out root. Tests rely on it in paths such
        // as CheckOut/TESTER/20/Plan.txt.
        Anmeldename = QStringLiteral("TESTER");
        m_wurzel = m_dir.filePath(QStringLiteral("CheckOut"));
        QDir().mkpath(m_wurzel);
        // Append keeps the settings the base has already written. The file is closed before the
        // test goes on, since a section still in the buffer would be missing for whoever reads the
        // settings next.
        QFile f(m_ini);
        f.open(QIODevice::Append);
        f.write(("[DMS_CHECKIN_CHECKOUT]\r\nDIR=" + m_wurzel + "\r\n").toUtf8());
        f.close();
        // Numbers come from a plain counter. It returns the old value and then counts up, so the
        // last number drawn is m_nummer - 1: after a first draw of 900 the counter stands at 901.
        m_dms->NeueNummer = [this] { return m_nummer++; };
        m_server = std::make_unique<TqvFormData_Server>();
        Formulare_Archivfenster_Registrieren(Formularregister());
    }
    void TearDown() override
    {
        // The register outlives the fixture object, so the two forms entered by SetUp are taken
        // out again and the next test registers them afresh.
        Formularregister().entfernen(QStringLiteral("TFDMS_DokuArchiv"));
        Formularregister().entfernen(QStringLiteral("Tqv_ExtendedSideBar"));
        // Without this reset the server would live until the fixture object is destroyed, that is,
        // past the TearDown of the base. It is released here to keep the order opposite to SetUp.
        m_server.reset();
        ArchivFixture::TearDown();
    }
    // an archived document of class 2 ("Zeichnung", sub-folder "Zeichnung"), with its file when given
    void dokument(int nummer, int gruppe, const QString& name, const char* erstellt, bool mitDatei = true)
    {
        // The document is its own first and current version: its number is also the stem number,
        // the counter is 1 and the current flag 'J'. The last arg call fills name and date in one
        // pass, so a percent sign in a name is not taken for a place marker. The name goes into
        // the statement as it is and must not contain an apostrophe.
        archivExec(QStringLiteral("insert into dokumente (nummer, nummer_dok_typ, dok_gruppe_nummer, dok_name, "
                                  "dok_sub_dir, dok_create_time, version_stamm_nummer, version_zaehler, "
                                  "version_aktuell) values (%1, 2, %2, '%3', 'Zeichnung', '%4', %1, 1, 'J')")
                       .arg(nummer)
                       .arg(gruppe)
                       .arg(name, QLatin1String(erstellt)));
        // A row without its file is a case of its own: the export test uses it for a drawing that
        // is missing in the archive.
        if (!mitDatei)
            return;
        QDir().mkpath(m_archiv + QStringLiteral("/Zeichnung"));
        // The archive keeps a file under number, two underscores and name: document 12 with
        // "Plan.dxf" lies in Zeichnung/12__Plan.dxf. The content is just the name, so a test that
        // needs a readable PDF has to replace the file.
        QFile f(m_archiv + QStringLiteral("/Zeichnung/") + QString::number(nummer) + QStringLiteral("__") + name);
        f.open(QIODevice::WriteOnly);
        f.write(name.toUtf8());
    }
    // the archive window of a record of group 4711 (kind, article)
    TFDMS_DokuArchiv* fenster(QWidget* host, int kind = gt_Rechnung_Ausgang, const QString& artikel = QString())
    {
        // The panel is a child of the host and goes with it. The window pointer must start as
        // null, because the embedding call treats a window already set as one to remove.
        auto* panel = new QWidget(host);
        TFDMS_DokuArchiv* f = nullptr;
        _DokuArchiv_Einbetten(host, panel, f, kind, 4711, 0, QString(), nullptr);
        // The embedding call is given no article here, so the article follows in a second step
        // that sets the same group again. The result can be null when nothing was embedded; the
        // callers assert on it.
        if (f && !artikel.isEmpty())
            f->_Gruppe_Setzen(kind, 4711, false, QString(), artikel, QString(), 0);
        return f;
    }
    // the tree row number of an archive document
    static int knoten(const TFDMS_DokuArchiv* f, int dokument)
    {
        // Both the kind and the number are compared, since a node of another kind, such as a class
        // node, also has a NUMMER. The value returned is the internal row number that
        // _Knoten_Markieren expects, or -1 when the tree does not show the document.
        for (const TDMSBaumZeile& z : f->Baum())
            if (z.TYP.endsWith(QLatin1String("_DOKUMENT")) && z.NUMMER == dokument)
                return z.NUMMER_INTERN;
        return -1;
    }
    QString inhalt(const QString& datei)
    {
        // A file that cannot be opened gives an empty string, so a missing order file appears as a
        // failed content check and does not end the test. Latin-1 maps byte for byte to a
        // character and cannot fail on any content.
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QString m_wurzel;
    // The next number to hand out. Starting at 900 keeps drawn numbers apart from the small
    // document numbers the tests insert themselves.
    int m_nummer = 900;
    std::unique_ptr<TqvFormData_Server> m_server;
};

// One document goes the whole way from the tray to the inbox, the archive, the tree, the check-out
// list and back. The steps build on each other, and one number ties them together: it names the
// index file, becomes the document number and names the check-out folder.
TEST_F(ArchivFenster, FilingReadingAndGivingBackFromTheDMSTab)
{
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    EXPECT_EQ(leiste->GruppenNr(), 4711);
    EXPECT_EQ(leiste->GruppenTyp(), int(gt_Rechnung_Ausgang));
    // 59 is the width of the closed pager and 450 the width with a page open. _Tab_Klick toggles:
    // the first click on tab 0 opens the page, a second on the same tab closes it again.
    EXPECT_EQ(leiste->width(), 59);
    leiste->_Tab_Klick(0);
    EXPECT_EQ(leiste->width(), 450);
    TFDMS_DokuArchiv* f = leiste->DMS_Fenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GruppenNr(), 4711);
    EXPECT_EQ(f->ZielGruppe(), 4711);

    // a PDF dropped (copied) and filed into the group
    const QString pdf = m_dir.filePath(QStringLiteral("Beleg.pdf"));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before the drop
        // takes the file.
        QFile d(pdf);
        d.open(QIODevice::WriteOnly);
        d.write("%PDF-1.4 Beleg");
    }
    QMimeData drop;
    // The second URL names a shortcut that was never written to disk. Two URLs are dropped and one
    // row is expected, so the shortcut must be passed over without stopping the PDF.
    drop.setUrls({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Verknuepfung.lnk")))});
    f->_Dateien_Uebernehmen(&drop, false);
    ASSERT_EQ(f->tv_Ablage->topLevelItemCount(), 1);
    f->btn_Archivieren->click();
    EXPECT_EQ(f->tv_Ablage->topLevelItemCount(), 0);
    // The drop was taken with false, as a copy. Filing empties the tray but must leave the user's
    // own file where it was.
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // the client's number in the change markers was drawn first
    const int nr = m_nummer - 1;
    // For the number 900 the name is {MV_900}Beleg.idx_dms: the marker in braces, the base name of
    // the PDF and the index extension.
    QFile index(m_eingang + QStringLiteral("/{MV_%1}Beleg.idx_dms").arg(nr));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray text = index.readAll();
    // The two lines look alike but come from different sources: GRUPPE_NR is the target group of
    // the window, RECHNUNG_NUMMER the word supplied by the form's OnGetIndexDataForDMS.
    EXPECT_TRUE(text.contains("GRUPPE_NR=4711\r\n"));
    EXPECT_TRUE(text.contains("RECHNUNG_NUMMER=4711\r\n"));
    // Closed before the service works through the inbox, because on Windows an open handle can
    // keep a file from being moved or deleted.
    index.close();

    // the service files it: the node appears
    TArchivdienst dienst(TArchivdienst::ausIni(m_ini));
    // The pass reports how many files it took in. The service's own log is added to a failure, as
    // it is the place that tells why a file was left.
    EXPECT_EQ(dienst.Durchlauf(), 1) << dienst.Protokoll.join(QLatin1Char('\n')).toStdString();
    f->btn_Aktualisieren->click();
    // This list serves the failure text of the selection below. Inside the test it hides the
    // fixture's helper of the same name.
    QStringList knoten;
    for (const TDMSBaumZeile& z : f->Baum())
        knoten << z.TYP + QLatin1Char(' ') + z.NAME + QLatin1Char(' ') + QString::number(z.NUMMER);
    // The document is looked up under the number the client drew, so this also proves that the
    // service kept that number when it filed the PDF.
    ASSERT_TRUE(f->_Dokument_Waehlen(nr)) << knoten.join(QLatin1Char('\n')).toStdString();

    // "Lesen": a read-only copy, listed under "In Bearbeitung"
    f->btn_Lesen->click();
    ASSERT_EQ(f->lv_CheckOut->topLevelItemCount(), 1);
    // The copy lies under root, login name, document number and file name, for example
    // CheckOut/TESTER/900/Beleg.pdf. The number in the path keeps documents with equal names
    // apart.
    const QString kopie = m_wurzel + QStringLiteral("/TESTER/%1/Beleg.pdf").arg(nr);
    EXPECT_TRUE(QFileInfo::exists(kopie));
    // "Freigeben": given back, the copy's folder gone
    f->lv_CheckOut->setCurrentItem(f->lv_CheckOut->topLevelItem(0));
    f->btn_Freigeben->click();
    EXPECT_EQ(f->lv_CheckOut->topLevelItemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(kopie));
    // Giving back does not delete the check-out row; it stays in the archive with its deletion
    // flag set to 'J'.
    EXPECT_EQ(archivWert(QStringLiteral("select geloescht from dokumente_checkout")).toString(), QStringLiteral("J"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();

    // a new record of the form re-targets the open window
    host->Gruppe = 4712;
    // The refresh runs OnESBAktualisieren, which reads the changed Gruppe, and the pager passes
    // the new group on to the window that is already open.
    host->qvFormData_ESB->ESB_Aktualisieren(0);
    EXPECT_EQ(f->GruppenNr(), 4712);

    // closing the tab narrows the pager; its window goes after five seconds
    leiste->_Tab_Klick(0);
    EXPECT_EQ(leiste->width(), 59);
    EXPECT_TRUE(leiste->CollapseTimer->isActive());
    EXPECT_EQ(leiste->CollapseTimer->interval(), 5000);
    // The test does not wait for the timer but makes the call for freeing the window itself. From
    // here on f points to a window that is gone and must not be used.
    leiste->_Fenster_Freigeben();
    EXPECT_FALSE(leiste->DMS_Fenster());
    EXPECT_FALSE(host->qvFormData_ESB->DMS_Geladen());
    host->free();
    // Checked after the form has been freed, so that a problem reported while the windows close is
    // caught as well.
    EXPECT_TRUE(berichte().isEmpty());
}

// Without a group the window still opens and takes files into its tray, but filing is barred
// twice: the button is disabled, and the method refuses when it is called directly.
TEST_F(ArchivFenster, NoFilingWithoutAGroup)
{
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    // Set before the form is shown, so that the pager starts out with a record that has no group.
    // The 0 arrives there as -1.
    host->Gruppe = 0;
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    EXPECT_EQ(leiste->GruppenNr(), -1);
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* f = leiste->DMS_Fenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ZielGruppe(), -1);
    EXPECT_TRUE(f->Arbeitsverzeichnis().isEmpty());
    EXPECT_FALSE(f->btn_Archivieren->isEnabled());
    const QString pdf = m_dir.filePath(QStringLiteral("Beleg.pdf"));
    {
        QFile d(pdf);
        d.open(QIODevice::WriteOnly);
        d.write("%PDF-1.4");
    }
    f->_Datei_Aufnehmen(pdf, false, QStringLiteral("COPY"));
    // Called directly because a click on the disabled button would do nothing. The method answers
    // with one message and leaves the inbox empty.
    f->_Dokumente_Archivieren();
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
    // "Löschen" of chosen rows asks first
    f->tv_Ablage->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Answers are queued before the click, because the question is asked and answered within it.
    // This "No" is used up by the first click.
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie die gewählten Dateien löschen?"));
    EXPECT_EQ(f->tv_Ablage->topLevelItemCount(), 1);
    // No answer is queued for this second click and the row still goes, so a box without a queued
    // answer counts as agreed here.
    f->btn_Loeschen->click();
    EXPECT_EQ(f->tv_Ablage->topLevelItemCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(pdf));   // not a work-folder file: only the row goes
    host->free();
}

// The filing page opens its window by name. Nothing is registered under TFDokumentenArchiv in this
// test, so the pager reports that the form is not included, and its page is open all the same.
TEST_F(ArchivFenster, TheFilingTabIsReachedByName)
{
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    // Switched on before the form is shown, since the pager is expected to have both pages right
    // after that. The archive page keeps index 0 and the filing page gets index 1.
    host->qvFormData_ESB->DokuAblage_Active = true;
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    ASSERT_EQ(leiste->pg_Seiten->count(), 2);
    EXPECT_EQ(leiste->pg_Seiten->tabText(1), QStringLiteral("Doku-\nablage"));
    leiste->_Tab_Klick(1);
    EXPECT_TRUE(leiste->Offen());
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFDokumentenArchiv")));
    // the record's keys for the filing, at most six
    leiste->_DokuAblage_Aktualisieren(QStringLiteral("1;2;3;4;5;6;7"), 0);
    // Seven keys go in and the list ends with "6": the order is kept and the seventh is cut off.
    EXPECT_EQ(leiste->RecordIds.size(), 6);
    EXPECT_EQ(leiste->RecordIds.last(), QStringLiteral("6"));
    host->free();
}

// The embedding call works as a switch on the pointer it is given: with null it creates the window
// and fills the pointer, with a window it removes that window and sets the pointer back to null.
TEST_F(ArchivFenster, EmbeddingTwiceRemovesTheWindow)
{
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    auto* panel = new QWidget(host);
    TFDMS_DokuArchiv* f = nullptr;
    _DokuArchiv_Einbetten(host, panel, f, gt_Rechnung_Ausgang, 0, 0, QStringLiteral(" Rechnung "), nullptr);
    ASSERT_TRUE(f);
    // Prefix plus the object name of the host form, so windows in differently named hosts get
    // different names.
    EXPECT_EQ(f->objectName(), QStringLiteral("DMS_DokuArchiv_FRechnungProbe"));
    EXPECT_EQ(f->GruppenNr(), -1);
    EXPECT_TRUE(f->Arbeitsverzeichnis().isEmpty());
    // The group 5 of this second call is not used to move the window to another record. Since f is
    // set, the call removes the window and closes the panel down to a width of 0. To change the
    // record of an open window, _Gruppe_Setzen is the way.
    _DokuArchiv_Einbetten(host, panel, f, gt_Rechnung_Ausgang, 5, 0, QString(), nullptr);
    EXPECT_FALSE(f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->width(), 0);
    // nothing without a host or a panel
    _DokuArchiv_Einbetten(nullptr, panel, f, gt_Rechnung_Ausgang, 5, 0, QString(), nullptr);
    EXPECT_FALSE(f);
    host->free();
}

// The assignments shown in the grid live in memory until they are saved. The test follows them
// through a save by button, a save on changing the group and a form that is freed without saving,
// and compares the table each time.
TEST_F(ArchivFenster, TheGroupMasterAssignsElementGroups)
{
    const struct {
        int nr;
        const char* name;
    } gruppen[] = {{100, "Artikel"}, {101, "Normen"}, {102, "Lieferanten"}, {103, "Zeugnisse"}, {104, "Bilder"}};
    for (const auto& g : gruppen)
        exec(QStringLiteral("insert into dms_stamm_gruppen (nummer, dms_gruppe_nr, dms_gruppen_kz, bezeichnung) values "
                            "(%1, %1, 'KZ_%1', '%2')")
                 .arg(g.nr)
                 .arg(QLatin1String(g.name)));
    // Starting point for group 100: element 101 "Normen" at order 1 and element 103 "Zeugnisse" at
    // order 2. The other two groups are unassigned.
    exec(QStringLiteral("insert into dms_elemente_gruppen (nummer, stamm_gruppen_nr, element_gruppen_nr, reihenfolge) "
                        "values (1, 100, 101, 1)"));
    exec(QStringLiteral("insert into dms_elemente_gruppen (nummer, stamm_gruppen_nr, element_gruppen_nr, reihenfolge) "
                        "values (2, 100, 103, 2)"));
    // Edits one field as the grid would: the row has to be found first, because edit and post on
    // mem_Details act on the current record. A failed assertion in here ends only the lambda; the
    // test itself goes on.
    const auto setzen = [](TFStamm_Elemente_Gruppen* f, const char* name, const char* feld, const QString& wert) {
        ASSERT_TRUE(f->grd_Elemente->Locate(QStringLiteral("BEZEICHNUNG"), QLatin1String(name)));
        f->mem_Details->edit();
        f->mem_Details->fieldByName(QLatin1String(feld)).setAsString(wert);
        f->mem_Details->post();
    };
    // Reads the stored assignments of group 100 as one text, such as "101:1 103:2", element number
    // and order. It asks the database and not the form, so an edit that is still unsaved does not
    // show. The inner select fixes the order of the list.
    const auto zuordnungen = [this] {
        return scalar(QStringLiteral("select list(element_gruppen_nr || ':' || reihenfolge, ' ') from (select * from "
                                     "dms_elemente_gruppen where stamm_gruppen_nr = 100 order by element_gruppen_nr)"))
            .toString();
    };
    auto* f = mv::vcl::createForm<TFStamm_Elemente_Gruppen>(nullptr);
    f->show();
    EXPECT_EQ(f->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Gruppen")), f->grd_Gruppen);
    EXPECT_EQ(f->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Elemente")), f->grd_Elemente);
    ASSERT_EQ(f->grd_Gruppen->Count(), 5);
    ASSERT_TRUE(f->grd_Gruppen->Locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Artikel")));
    EXPECT_EQ(f->Details_Master(), QStringLiteral("100"));
    // never its own element; the assigned ones first, the others numbered on in name order
    QStringList zeilen;
    for (const TDMSElementGruppe& e : f->Elemente())
        zeilen << QStringLiteral("%1 %2 %3").arg(e.REIHENFOLGE).arg(e.ZUORDNUNG, e.BEZEICHNUNG);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("1 J Normen"), QStringLiteral("2 J Zeugnisse"),
                                   QStringLiteral("3 N Bilder"), QStringLiteral("4 N Lieferanten")}));
    // Five groups exist and the master is not offered as its own element, which leaves four rows.
    ASSERT_EQ(f->grd_Elemente->Count(), 4);
    // "Bilder" ticked in the grid, "Normen" taken away, "Zeugnisse" moved to 5: saved together
    ASSERT_TRUE(f->grd_Elemente->Locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bilder")));
    // The toggle acts on the focused row, so the search for "Bilder" above has to come first.
    ASSERT_TRUE(f->grd_Elemente->ToggleCheckBox(*f->grd_Elemente->Columns().ColumnByName(QStringLiteral("ZUORDNUNG"))));
    setzen(f, "Normen", "ZUORDNUNG", QStringLiteral("N"));
    setzen(f, "Zeugnisse", "REIHENFOLGE", QStringLiteral("5"));
    // Three edits are pending, yet the table still holds the starting values: posting to the
    // memory dataset writes nothing to the database.
    EXPECT_EQ(zuordnungen(), QStringLiteral("101:1 103:2"));
    f->btn_ElementeAktualisieren->click();
    // 101 is deleted, 103 has moved to 5, and 104 is inserted with order 3, the number it was
    // already shown with while unassigned.
    EXPECT_EQ(zuordnungen(), QStringLiteral("103:5 104:3"));
    EXPECT_FALSE(f->Details_Ungespeichert());
    // The rows are sorted by order after saving, so "Bilder" with 3 now stands before "Zeugnisse"
    // with 5.
    EXPECT_EQ(f->grd_Elemente->GetAsStringByIndex(0, QStringLiteral("BEZEICHNUNG")), QStringLiteral("Bilder"));

    // a tick left for another group asks; "Yes" stores it first (the
    // groups not assigned are numbered on after the highest order read)
    setzen(f, "Lieferanten", "ZUORDNUNG", QStringLiteral("J"));
    // Queued before the group changes, since the question comes up inside the Locate call that
    // leaves the edited group.
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(f->grd_Gruppen->Locate(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Normen")));
    EXPECT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(f->Details_Master(), QStringLiteral("101"));
    // After the last save the highest order read was 5, so the unassigned groups went on in name
    // order: "Lieferanten" at 6, "Normen" at 7. The tick therefore stores 102 with 6, and it is
    // stored for group 100 although the focus has moved on to 101.
    EXPECT_EQ(zuordnungen(), QStringLiteral("102:6 103:5 104:3"));
    m_boxen->clear();

    // ticks without "Aktualisieren" are not stored
    setzen(f, "Artikel", "ZUORDNUNG", QStringLiteral("J"));
    f->free();
    // The three rows belong to group 100. The tick for "Artikel" was made under group 101 and is
    // dropped with the form, without a question.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dms_elemente_gruppen")).toInt(), 3);
    EXPECT_EQ(m_boxen->count(), 0);
}

// Two rows form one chain: both carry the stem number 7, and 12 names 7 as its predecessor. Asked
// for 12, the window has to show the whole chain with 7 at the root and 12 below it.
TEST_F(ArchivFenster, TheVersionsOfADocument)
{
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name, version_stamm_nummer, version_vorgaenger_nummer, "
                              "version_zaehler, version_aktuell, version_info) values (7, 'Plan.txt', 7, 0, 1, 'N', 'erste')"));
    // The line break is put together with ascii_char so that the stored comment really holds a
    // carriage return and a line feed.
    archivExec(QStringLiteral("insert into dokumente (nummer, dok_name, version_stamm_nummer, version_vorgaenger_nummer, "
                              "version_zaehler, version_aktuell, version_info) values (12, 'Plan.txt', 7, 7, 2, 'J', "
                              "'Maße' || ascii_char(13) || ascii_char(10) || 'geändert')"));
    auto* f = mv::vcl::createForm<TFDMS_DokVersionListe>(nullptr);
    f->_Versionen_Lesen(12);
    ASSERT_EQ(f->tv_Versionen->topLevelItemCount(), 1);
    QTreeWidgetItem* erste = f->tv_Versionen->topLevelItem(0);
    ASSERT_EQ(erste->childCount(), 1);
    QTreeWidgetItem* zweite = erste->child(0);
    EXPECT_EQ(zweite->text(1), QStringLiteral("12"));
    // The tree shows the comment on one line, with the line break turned into a single space. The
    // full text with its break belongs in the memo below.
    EXPECT_EQ(zweite->text(6), QStringLiteral("Maße geändert"));
    // Version 12 is both the one asked for and the current one, and it is drawn in blue. The older
    // version must keep another colour, or the mark would say nothing.
    EXPECT_EQ(zweite->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_NE(erste->foreground(0).color(), QColor(0, 0, 255));
    // the focused version's whole comment
    f->tv_Versionen->setCurrentItem(zweite);
    // A QPlainTextEdit returns its lines separated by a bare line feed, so the expected text is
    // converted before the comparison.
    EXPECT_EQ(f->mem_Info->toPlainText(), QStringLiteral("Maße\r\ngeändert").replace(QLatin1String("\r\n"), QLatin1String("\n")));
    f->free();
}

// A local TCP server plays the receiving program, so the test can check the exact bytes sent. It
// covers collecting the rows, sending them as one line, and the failure when nobody listens.
TEST_F(ArchivFenster, TheScanHandOverSendsOneLine)
{
    // the general class is not the first one
    archivExec(QStringLiteral("update dokumente_typ set name = 'Sonstiges' where upper(name) = 'ALLGEMEIN'"));
    // The general class now has number 5 and the former one has another name. The
    // DOKUMENT_TYP_NR=5 expected below thus proves a search by name and not by position.
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name) values (5, 'ALLGEMEIN')"));
    QTcpServer begleiter;
    // No port is given, so the system picks a free one. The server has to listen before its port
    // can be written to the settings below.
    ASSERT_TRUE(begleiter.listen(QHostAddress::LocalHost));
    {
        QFile f(m_ini);
        f.open(QIODevice::Append);
        f.write(QStringLiteral("[SCAN_SNAP_EINSTELLUNGEN]\r\nSCANSNAP_PORT=%1\r\n").arg(begleiter.serverPort()).toUtf8());
    }
    TDM_ExtendedSideBar modul;
    modul._ScanSnap_Uebergabe_Oeffnen(4711, QStringLiteral("10.03.2026"), QStringLiteral("4711"),
                                      QStringLiteral("Rechnung 4711"));
    TFDokIndex_ScanSnap* f = TFDokIndex_ScanSnap::Offen();
    ASSERT_TRUE(f);
    // a second opening leaves the open window alone
    modul._ScanSnap_Uebergabe_Oeffnen(1, QString(), QString(), QString());
    EXPECT_EQ(TFDokIndex_ScanSnap::Offen(), f);
    EXPECT_EQ(f->GruppenNr, 4711);
    // The two lists belong together by position: date with date, number with number. The type is
    // passed in lower case and stored as "K".
    f->_Indexdaten_Hinzufuegen(QStringLiteral("k"), true, true, 0, QStringLiteral("Rechnung: Datum | Nummer"),
                               {QStringLiteral("RECHNUNG_DATUM"), QStringLiteral("RECHNUNG_NUMMER")},
                               {QStringLiteral("10.03.2026"), QStringLiteral("Müller-4711")});
    // This row equals the first in type, caption and joined words, apart from upper and lower
    // case, also for the umlaut. It is dropped as a duplicate, although its words come already
    // joined in one entry and its field name differs.
    f->_Indexdaten_Hinzufuegen(QStringLiteral("K"), true, true, 0, QStringLiteral("RECHNUNG: datum | nummer"),
                               {QStringLiteral("X")}, {QStringLiteral("10.03.2026 | MÜLLER-4711")});
    // This row is passed as not selected and has two empty words before the real one. Its word
    // list reads " | WINKEL-40", so the empty entries leave one separator and not two.
    f->_Indexdaten_Hinzufuegen(QStringLiteral("p"), false, false, 1, QStringLiteral("Pos. 1"),
                               {QString(), QString(), QStringLiteral("TEILENR")},
                               {QString(), QString(), QStringLiteral("WINKEL-40")});
    ASSERT_EQ(f->Zeilen().size(), 2);
    EXPECT_EQ(f->Zeilen()[0].DATEN_TYP, QStringLiteral("K"));
    EXPECT_EQ(f->Zeilen()[1].WORT_LISTE, QStringLiteral(" | WINKEL-40"));
    // Sending and receiving share one thread. The connection waits in the server's queue until the
    // test picks it up below, so the send has to finish without an answer from the receiver.
    ASSERT_TRUE(f->_Indexdaten_Senden());
    ASSERT_TRUE(begleiter.waitForNewConnection(30000));
    QTcpSocket* s = begleiter.nextPendingConnection();
    QByteArray zeile;
    // TCP may deliver the line in pieces, so reading goes on until the line end has arrived. Data
    // already received is checked first, because waitForReadyRead waits for new data and would run
    // into its time limit with the whole line in the buffer.
    while (!zeile.endsWith("\r\n") && (s->bytesAvailable() > 0 || s->waitForReadyRead(30000)))
        zeile += s->readAll();
    // All rows travel in a single line with tabs between the fields. A second line end would split
    // the order for the receiver.
    EXPECT_EQ(zeile.count("\r\n"), 1);
    EXPECT_TRUE(zeile.startsWith("\xA7#$_FILE_ARCHIV\t\t[DOKUMENT]\t")) << zeile.left(40).toStdString();
    EXPECT_TRUE(zeile.contains("DOKUMENT_TYP_NR=5\t"));
    EXPECT_TRUE(zeile.contains("GRUPPE_NR=4711\t"));
    // The words are sent in upper case and the umlaut as one byte, as in Latin-1; UTF-8 would take
    // two. "Müller-4711" thus arrives as M, xDC, LLER-4711. The L after the escape is no hex digit
    // and so ends it.
    EXPECT_TRUE(zeile.contains("RECHNUNG_NUMMER=M\xDCLLER-4711\t"));
    // The position row was passed as not selected, so its field must not appear in the line.
    EXPECT_FALSE(zeile.contains("TEILENR"));
    EXPECT_TRUE(zeile.contains("AUTO_ARCHIVIERUNG=N\t"));
    // nobody listening: told, the window stays
    begleiter.close();
    // The first connection is still there, yet this send fails: a new connection is opened for the
    // send, and with the server closed nobody accepts it.
    EXPECT_FALSE(f->_Indexdaten_Senden());
    EXPECT_TRUE(m_boxen->last().text.startsWith(
        QStringLiteral("Es konnte keine Verbindung zu DE-VaruDiru hergestellt werden.")));
    f->free();
    EXPECT_FALSE(TFDokIndex_ScanSnap::Offen());
}

// What other areas hand the archive (core/launcher): the scan hand-over
// window filled with their rows, and a printed document filed with its index.
TEST_F(ArchivFenster, OtherAreasHandTheArchiveAScanAndAPrintedDocument)
{
    QList<TArchivIndexZeile> zeilen;
    // Each pair of name and word is split into the window's parallel lists BEZEICHNER and WORT,
    // with the order kept. The first flag arrives as Select, the second as READ_ONLY.
    zeilen << TArchivIndexZeile{QStringLiteral("K"), true, true, 0, QStringLiteral("Rechnung"),
                                {{QStringLiteral("RECHNUNG_NUMMER"), QStringLiteral("4711")},
                                 {QStringLiteral("RECHNUNG_DATUM"), QStringLiteral("10.03.2026")}}};
    // The position is handed over as the number 2 and kept by the window as the text "2".
    zeilen << TArchivIndexZeile{QStringLiteral("P"), false, false, 2, QStringLiteral("Pos. 2"),
                                {{QStringLiteral("TEILENR"), QStringLiteral("WINKEL-40")}}};
    ASSERT_TRUE(_Archiv_Scan_Uebergabe(4711, QStringLiteral("10.03.2026"), QStringLiteral("4711"),
                                       QStringLiteral("Rechnung 4711"), zeilen));
    TFDokIndex_ScanSnap* f = TFDokIndex_ScanSnap::Offen();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->GruppenNr, 4711);
    EXPECT_EQ(f->BelegNr, QStringLiteral("4711"));
    ASSERT_EQ(f->Zeilen().size(), 2);
    EXPECT_EQ(f->Zeilen()[0].BEZEICHNER, (QStringList{QStringLiteral("RECHNUNG_NUMMER"), QStringLiteral("RECHNUNG_DATUM")}));
    EXPECT_EQ(f->Zeilen()[0].WORT, (QStringList{QStringLiteral("4711"), QStringLiteral("10.03.2026")}));
    EXPECT_TRUE(f->Zeilen()[0].READ_ONLY);
    EXPECT_FALSE(f->Zeilen()[1].Select);
    EXPECT_EQ(f->Zeilen()[1].POSITION, QStringLiteral("2"));
    // a second hand-over adds its rows to the open window
    ASSERT_TRUE(_Archiv_Scan_Uebergabe(1, QString(), QStringLiteral("4712"), QString(), {zeilen.last()}));
    EXPECT_EQ(TFDokIndex_ScanSnap::Offen(), f);
    // The second call brings the receipt number 4712, but the open window keeps the 4711 it was
    // opened with.
    EXPECT_EQ(f->BelegNr, QStringLiteral("4711"));
    f->free();
    // The hand-over left its module in the register. The module is fetched by name and deleted
    // first, then its entry is removed, so that the register keeps no pointer to a deleted object.
    delete Formularregister().modul(QStringLiteral("TDM_ExtendedSideBar"));
    Formularregister().modulEntfernen(QStringLiteral("TDM_ExtendedSideBar"));

    // the printed document, written into the inbox under its ticket
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, kuerzel, datei_name_vorgabe) values "
                              "(2, 'Rechnung', 'RECHNUNG', 'Rechnung')"));
    // The register gets the bare pointer while the fixture keeps the ownership. This module is
    // therefore only taken out of the register later and not deleted.
    Formularregister().modulSetzen(QStringLiteral("TDM_DMS"), m_dms.get());
    TDruckArchivAuftrag a;
    a.Dokumentklasse = QStringLiteral("RECHNUNG");
    a.DokumentSchluessel = QStringLiteral("4711");
    // This call fills the order with the ticket, file name and extension that make up the path
    // below, so it has to come before the file is written.
    ASSERT_TRUE(m_dms->_Vor_Ablage(a));
    const QString datei = m_eingang + QLatin1Char('/') + a.Ticket + a.Dateiname + a.Extension;
    {
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("%PDF-1.4 Rechnung 4711");
    }
    // The index goes into the inbox beside the PDF, under the same ticket and name. The 88 becomes
    // GRUPPE_NR=88, and the last two arguments form the line below [INDEX_GRUPPEN].
    ASSERT_TRUE(mv::testing::erledigt(_Archiv_Nach_Ablage(a.Ticket, datei, a.DokKlasseNr, QStringLiteral("4711"), 88,
                                                          QStringLiteral("RECHNUNG_NUMMER"), QStringLiteral("4711"))));
    Formularregister().modulEntfernen(QStringLiteral("TDM_DMS"));
    QFile idx(m_eingang + QLatin1Char('/') + a.Ticket + a.Dateiname + QStringLiteral(".idx_dms"));
    ASSERT_TRUE(idx.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(idx.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("GRUPPE_NR=88\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DOKUMENT_NR_DUPLIKAT_CHECK=4711\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[INDEX_GRUPPEN]\r\nRECHNUNG_NUMMER=4711\r\n"))) << text.toStdString();
}

// The window changes nothing in the archive itself: copying and invalidating write order files to
// the inbox. The test follows marks, clipboard and orders through one long session, so each part
// depends on the state the last one left.
TEST_F(ArchivFenster, MarkedDocumentsGoToTheArchiveServerAsReorganisationOrders)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    dokument(12, 4711, QStringLiteral("Plan.dxf"), "2026-01-05");
    dokument(15, 4711, QStringLiteral("Liste.pdf"), "2026-01-04");
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host);
    ASSERT_TRUE(f);

    // marking the class node marks its documents; only document numbers reach the clipboard
    f->btn_Gruppierung->click();
    int klasse = -1;
    for (const TDMSBaumZeile& z : f->Baum())
        if (z.TYP == QLatin1String("GRUPPE_DOK_KLASSE"))
            klasse = z.NUMMER_INTERN;
    ASSERT_TRUE(f->_Knoten_Markieren(klasse, true));
    // Three marks: the class node and its two documents. The number counts nodes and not
    // documents.
    EXPECT_EQ(f->_Anzahl_Markiert(), 3);
    // the menu follows the marks
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->mi_Verschieben->isEnabled());
    EXPECT_EQ(f->_Markierte_Werte(QStringLiteral("objekt")),
              (QStringList{QStringLiteral("Zeichnung"), QStringLiteral("Plan.dxf"), QStringLiteral("Liste.pdf")}));
    // The menu normally follows the marks with the event loop, as the step above showed. Calling
    // the update directly spares the test another round of events.
    f->_Menue_Aktualisieren();
    EXPECT_TRUE(f->mi_Kopieren->isEnabled());
    EXPECT_FALSE(f->mi_Einfuegen->isEnabled());
    f->mi_Kopieren->trigger();
    EXPECT_EQ(m_dms->Zwischenablage, (QStringList{QStringLiteral("12"), QStringLiteral("15")}));
    // Mode 1 stands for copying and ends up as MODUS=CB_COPY in the order. The call with 2 further
    // down is the one for moving.
    EXPECT_EQ(m_dms->ZwischenablageModus, 1);
    EXPECT_EQ(f->_Anzahl_Markiert(), 0);
    f->_Menue_Aktualisieren();
    EXPECT_TRUE(f->mi_Einfuegen->isEnabled());
    EXPECT_EQ(f->mi_Einfuegen->text(), QStringLiteral("Einfügen  (2 Dokumente)"));

    // pasted on the record of group 7: one order in the inbox, no marker left, the clipboard empty
    f->_Gruppe_Setzen(gt_Rechnung_Ausgang, 7, false, QString(), QString(), QString(), 0);
    // Pasting uses the target group of the window at that moment, not the group the documents were
    // copied from.
    ASSERT_EQ(f->ZielGruppe(), 7);
    f->_Menue_Aktualisieren();
    f->mi_Einfuegen->trigger();
    const QStringList eingang = QDir(m_eingang).entryList(QDir::Files);
    ASSERT_EQ(eingang.size(), 1) << eingang.join(QLatin1Char(' ')).toStdString();
    // The number in the marker comes from the counter and depends on how many were drawn before,
    // so the name is matched by a pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{MV_\\d+\\}ReOrgFileName\\.org_dms$")).match(eingang[0]).hasMatch())
        << eingang[0].toStdString();
    const QString auftrag = inhalt(m_eingang + QLatin1Char('/') + eingang[0]);
    for (const char* zeile : {"MODUS=CB_COPY\r\n", "ZIEL_DMS_GRUPPE_NR=7\r\n", "QUELL_DOKUMENTEN_NR_LISTE=12,15\r\n"})
        EXPECT_TRUE(auftrag.contains(QLatin1String(zeile))) << zeile << auftrag.toStdString();
    EXPECT_TRUE(m_dms->Zwischenablage.isEmpty());
    // Removed so that the following checks can count the inbox from zero.
    QFile::remove(m_eingang + QLatin1Char('/') + eingang[0]);

    // invalidating asks twice; a "Nein" leaves everything as it was
    f->_Gruppe_Setzen(gt_Rechnung_Ausgang, 4711, false, QString(), QString(), QString(), 0);
    ASSERT_TRUE(f->_Knoten_Markieren(knoten(f, 12), true));
    // The answers are used in the order they are queued: "Yes" to the first question, "No" to the
    // second.
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    f->_Menue_Aktualisieren();
    EXPECT_TRUE(f->mi_Ungueltig->isEnabled());
    f->mi_Ungueltig->trigger();
    EXPECT_EQ(m_boxen->count(), 2);
    EXPECT_EQ(m_boxen->texts().first(),
              QStringLiteral("Möchten Sie die gewählten Dokumente auf \"Ungültig\" setzen (Löschmarke setzen)?"));
    EXPECT_TRUE(QDir(m_eingang).entryList(QDir::Files).isEmpty());
    // The mark is still set after the refusal, so the second attempt below needs no new marking.
    EXPECT_EQ(f->_Anzahl_Markiert(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->mi_Ungueltig->trigger();
    const QStringList loeschen = QDir(m_eingang).entryList(QDir::Files);
    ASSERT_EQ(loeschen.size(), 1);
    const QString loeschAuftrag = inhalt(m_eingang + QLatin1Char('/') + loeschen[0]);
    EXPECT_TRUE(loeschAuftrag.contains(QStringLiteral("MODUS=CB_DELETE\r\n")));
    EXPECT_TRUE(loeschAuftrag.contains(QStringLiteral("QUELL_DOKUMENTEN_NR_LISTE=12\r\n")));

    // without the right to move and paste, neither is done
    _Komponentenrecht_Setzen([](const QObject* k) {
        // The check applies to the whole program and not to this window. It has to be set back to
        // null at the end, or later windows would also lack these two rights.
        return k->objectName() != QLatin1String("mi_Verschieben") && k->objectName() != QLatin1String("mi_Einfuegen");
    });
    ASSERT_TRUE(f->_Knoten_Markieren(knoten(f, 15), true));
    f->_Menue_Aktualisieren();
    EXPECT_FALSE(f->mi_Verschieben->isEnabled());
    EXPECT_TRUE(f->mi_Kopieren->isEnabled());
    // Called past the disabled menu entry: the method checks the right itself, fills nothing and
    // keeps the mark.
    f->_In_Zwischenablage(2);
    EXPECT_TRUE(m_dms->Zwischenablage.isEmpty());
    EXPECT_EQ(f->_Anzahl_Markiert(), 1);
    f->_In_Zwischenablage(1);
    f->_Gruppe_Setzen(gt_Rechnung_Ausgang, 7, false, QString(), QString(), QString(), 0);
    f->_Einfuegen();
    // The one file is still the earlier delete order. Since the paste was refused, the clipboard
    // also keeps document 15 and is not used up.
    EXPECT_EQ(QDir(m_eingang).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(m_dms->Zwischenablage, QStringList{QStringLiteral("15")});
    _Komponentenrecht_Setzen(nullptr);

    // reserving the ticked documents checks each out for reading and unmarks them
    f->_Gruppe_Setzen(gt_Rechnung_Ausgang, 4711, false, QString(), QString(), QString(), 0);
    ASSERT_TRUE(f->_Knoten_Markieren(knoten(f, 12), true));
    ASSERT_TRUE(f->_Knoten_Markieren(knoten(f, 15), true));
    f->mi_Reservieren_Lesen->trigger();
    EXPECT_EQ(f->_Anzahl_Markiert(), 0);
    ASSERT_EQ(m_dms->kbmMemTbl_CheckOut_List().size(), 2);
    EXPECT_EQ(f->lv_CheckOut->topLevelItemCount(), 2);
    for (const TCheckOutZeile& z : m_dms->kbmMemTbl_CheckOut_List())
        EXPECT_EQ(z.CHECKOUT_ART, QStringLiteral("L"));
    // The four boxes are the two questions of each invalidation attempt. Copying, pasting, the
    // refusals for lack of rights and the reserving were all silent.
    EXPECT_EQ(m_boxen->count(), 4) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    host->free();
}

// The documents cover the cases of an export: 12 is normal, 15 is no drawing, 16 has the same name
// as 12, 17 has no file in the archive, and 18 has a name with folder parts.
TEST_F(ArchivFenster, DrawingsAreMarkedAndExported)
{
    // Drawings are chosen by the class's export flag and extension list. "Liste.pdf" has the same
    // class but not the extension .dxf, so it is left out.
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir, extension_list, export_zeichnung) "
                              "values (2, 'Zeichnung', 'Zeichnung', '.dxf', 'J')"));
    dokument(12, 4711, QStringLiteral("Plan.dxf"), "2026-01-05");
    dokument(15, 4711, QStringLiteral("Liste.pdf"), "2026-01-04");
    dokument(16, 4711, QStringLiteral("Plan.dxf"), "2026-01-03");
    dokument(17, 4711, QStringLiteral("Weg.dxf"), "2026-01-02", false);
    // a stored name with folder parts stays inside the target
    dokument(18, 4711, QStringLiteral("..\\..\\Alt.dxf"), "2026-01-01");
    const QString zeichnungen = m_dir.filePath(QStringLiteral("Zeichnungen"));
    QDir().mkpath(zeichnungen);
    {
        QFile ini(m_ini);
        ini.open(QIODevice::Append);
        ini.write(("[DMS_ZEICHNUNGSARCHIV]\r\nDIR=" + zeichnungen + "\r\n").toUtf8());
    }
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, gt_Artikel_Stamm, QStringLiteral("WINKEL-40"));
    ASSERT_TRUE(f);
    // The target is the configured folder plus the group number. It does not exist yet, so the
    // button for opening it is disabled; the export creates it and the button becomes usable.
    EXPECT_EQ(f->_Zeichnungsordner(), zeichnungen + QStringLiteral("/4711"));
    EXPECT_FALSE(f->btn_Zeichnungsordner->isEnabled());

    // "Zeichnungen exportieren": the drawings marked, confirmed, into the group's folder; the second
    // "Plan.dxf" is there already, "Weg.dxf" is missing in the archive
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Zeichnungen_Export->click();
    const QStringList texte = m_boxen->texts();
    // The order of the boxes is fixed: the question, the files missing in the archive, the files
    // already at the target, and the count last.
    ASSERT_EQ(texte.size(), 4) << texte.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texte[0], QStringLiteral("Möchten Sie die ausgewählten Dokumente exportieren?"));
    EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Folgende Dateien waren für den Export nicht vorhanden:\r\n\r\n")));
    EXPECT_TRUE(texte[1].endsWith(QStringLiteral("17__Weg.dxf")));
    EXPECT_EQ(texte[2], QStringLiteral("Folgende Dateien sind im Zielverzeichnis vorhanden und wurden nicht erneut "
                                       "exportiert:\r\n\r\nPlan.dxf"));
    // Five documents in the group: one is no drawing, one has no file and one meets an existing
    // "Plan.dxf", which leaves two.
    EXPECT_EQ(texte[3], QStringLiteral("Es wurden 2 Dokument(e) exportiert."));
    // The backslashes of the stored name become underscores, so "..\\..\\Alt.dxf" stays a plain
    // file name inside the folder. Hidden has to be asked for because on Unix a name with a
    // leading dot counts as hidden.
    EXPECT_EQ(QDir(zeichnungen + QStringLiteral("/4711")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral(".._.._Alt.dxf"), QStringLiteral("Plan.dxf")}));
    EXPECT_EQ(f->_Anzahl_Markiert(), 0);
    EXPECT_TRUE(f->btn_Zeichnungsordner->isEnabled());
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QStringList{QStringLiteral("*Alt.dxf")}, QDir::Files).isEmpty());

    // into the personal folder: a name already there is numbered, no question
    const QString vorher = Anwender_Verzeichnis;
    // A global setting that points into the test's own folder for a while. It is put back below so
    // that later tests do not use a folder that no longer exists.
    Anwender_Verzeichnis = m_dir.filePath(QStringLiteral("Benutzer"));
    QDir().mkpath(Anwender_Verzeichnis);
    m_boxen->clear();
    f->_Knoten_Markieren(knoten(f, 12), true);
    f->_Knoten_Markieren(knoten(f, 16), true);
    f->_Menue_Aktualisieren();
    EXPECT_EQ(f->mi_Export_Persoenlich->text(),
              QStringLiteral("Exportieren in persönlichem Ordner:   (") + Anwender_Verzeichnis
                  + QStringLiteral("/DMS_Export)"));
    // Here both files named "Plan.dxf" are wanted: the first keeps its name, the second becomes
    // "Plan_1.dxf". In the group's folder the second one was skipped.
    f->mi_Export_Persoenlich->trigger();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es wurden 2 Dokument(e) exportiert.")});
    EXPECT_EQ(QDir(Anwender_Verzeichnis + QStringLiteral("/DMS_Export")).entryList(QDir::Files),
              (QStringList{QStringLiteral("Plan.dxf"), QStringLiteral("Plan_1.dxf")}));
    Anwender_Verzeichnis = vorher;

    // "Exportieren nach ...": a chosen folder, remembered for the next time and in the caption; cancelled: nothing
    const QString gewaehlt = m_dir.filePath(QStringLiteral("Gewaehlt"));
    QDir().mkpath(gewaehlt);
    f->_Knoten_Markieren(knoten(f, 15), true);
    // The driver stands in for the user at the folder dialog: false means cancelled, true
    // accepted. After the cancel the mark is kept, so the next attempt exports the same document.
    _Verzeichnis_Dialog_Treiber_Setzen([](QFileDialog&) { return false; });
    f->mi_Export_Nach->trigger();
    EXPECT_TRUE(QDir(gewaehlt).isEmpty());
    EXPECT_EQ(f->_Anzahl_Markiert(), 1);
    _Verzeichnis_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(gewaehlt);
        return true;
    });
    f->mi_Export_Nach->trigger();
    // Taken out as soon as the dialog is done, because the driver refers to a local variable and
    // would otherwise outlive it.
    _Verzeichnis_Dialog_Treiber_Setzen(nullptr);
    EXPECT_EQ(QDir(gewaehlt).entryList(QDir::Files), QStringList{QStringLiteral("Liste.pdf")});
    EXPECT_EQ(m_dms->LastExportFolder, gewaehlt);
    EXPECT_EQ(f->mi_Export_Nach->text(), QStringLiteral("Exportieren nach ...   (") + gewaehlt + QLatin1Char(')'));

    // Escape in the tree unmarks every node
    f->_Knoten_Markieren(knoten(f, 15), true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the tree, so neither focus nor a visible window is needed. The delivery is
    // immediate, which allows the event to live on the stack.
    QCoreApplication::sendEvent(f->tv_Dokumente, &escape);
    EXPECT_EQ(f->_Anzahl_Markiert(), 0);

    // registering at the article, after the question
    f->_Knoten_Markieren(knoten(f, 12), true);
    f->_Menue_Aktualisieren();
    EXPECT_EQ(f->mi_Registrieren->text(), QStringLiteral("Registrieren (Artikel: WINKEL-40)"));
    EXPECT_TRUE(f->mi_Registrieren->isEnabled());
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->mi_Registrieren->trigger();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Möchten Sie das ausgewählte Dokument zum Artikel \"WINKEL-40\" registrieren?"));
    // This is not the archive's own document table: the row links to the archive by
    // dms_dokument_nr and names the article as the record it belongs to.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dokumente where dms_dokument_nr = 12 and satzid = 'WINKEL-40' and dokuid = 'Artikel'"))
                  .toInt(),
              1);
    // a registration the database refuses: its error under the module's label
    EXPECT_TRUE(berichte().isEmpty());
    exec(QStringLiteral("create exception E_DOKUMENTE_TEST 'Dokumente gesperrt'"));
    // The trigger refuses inserts and updates alike, so the second registration fails whether it
    // adds a row or changes the existing one.
    exec(QStringLiteral("create trigger DOKUMENTE_TEST for dokumente before insert or update as begin exception "
                        "E_DOKUMENTE_TEST; end"));
    m_boxen->answer(mv::vcl::mrYes);
    f->mi_Registrieren->trigger();
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().last().routine, QStringLiteral("DM_DMS._DMS_Dokumente_IU()"));
    const FehlerBericht& b = berichte().last();
    EXPECT_TRUE((b.fehler + b.meldung).contains(QStringLiteral("Dokumente gesperrt")))
        << (b.fehler + b.meldung).toStdString();
    host->free();
}

// The window does not change index data itself but writes a re-index order to the inbox. The order
// is written only when the editing step is confirmed.
TEST_F(ArchivFenster, TheIndexDataOfADocumentAreChangedByAReIndexOrder)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    dokument(12, 4711, QStringLiteral("Plan.dxf"), "2026-01-05");
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host);
    ASSERT_TRUE(f);
    // no document focused: told
    f->btn_Indexierung->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Bitte wählen Sie ein Dokument, um dessen Eigenschaften und Indexierung zu ändern."));
    ASSERT_TRUE(f->_Dokument_Waehlen(12));
    // This hook takes the place of the index dialog. It receives the data with ReIndex already
    // set, and its return value decides: true writes the order, false drops it. The key word is
    // stored in upper case.
    m_dms->Indexieren = [](TDMSIndexDaten& x) {
        EXPECT_TRUE(x.ReIndex);
        x._KeyWord_Hinzufuegen(QStringLiteral("Biegeteil"));
        return true;
    };
    f->btn_Indexierung->click();
    const QStringList eingang = QDir(m_eingang).entryList(QDir::Files);
    ASSERT_EQ(eingang.size(), 1);
    EXPECT_TRUE(eingang[0].endsWith(QStringLiteral("}ReIndexFileName.idx_dms"))) << eingang[0].toStdString();
    const QString text = inhalt(m_eingang + QLatin1Char('/') + eingang[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("_REINDEX_FILE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BIEGETEIL"))) << text.toStdString();
    // cancelled: nothing written
    m_dms->Indexieren = [](TDMSIndexDaten&) { return false; };
    f->btn_Indexierung->click();
    // The one file is still the order from the confirmed run; the cancelled one added nothing.
    EXPECT_EQ(QDir(m_eingang).entryList(QDir::Files).size(), 1);
    host->free();
}

// A register gives a file its class and function when the file is taken in or moved. The test
// follows a file through two registers into the inbox, then creates, edits and deletes registers
// through the dialog.
TEST_F(ArchivFenster, RegistersGiveFiledFilesTheirClassAndFunction)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    // "Allgemein" for every kind, the articles' "Zeichnungen" with a function and a system register
    exec(QStringLiteral("insert into DMS_CONF_GT_REGISTER (nummer, reihenfolge, dms_gruppen_typ_nr, nummer_dok_typ, "
                        "register_bez, info) values (80, 1, -1, 1, 'Allgemein', 'Allgemeine Dokumente')"));
    // dms_gruppen_typ_nr decides where a register shows: -1 for every kind, 1 for articles.
    // reihenfolge gives the order of the tabs, so this one follows "Allgemein".
    exec(QStringLiteral("insert into DMS_CONF_GT_REGISTER (nummer, reihenfolge, dms_gruppen_typ_nr, nummer_dok_typ, "
                        "register_bez, info, funktion_name, drucken_fa, zeichnung_artikelstamm_register) values (81, 2, "
                        "1, 2, 'Zeichnungen', 'Zeichnungen des Artikels', 'AF_ARTIKELNUMMER_MAI', 'J', 'J')"));
    // register_typ 1 makes this a system register, which the test below may not delete. Registers
    // made in the dialog get 0.
    exec(QStringLiteral("insert into DMS_CONF_GT_REGISTER (nummer, reihenfolge, dms_gruppen_typ_nr, nummer_dok_typ, "
                        "register_bez, info, register_typ) values (90, 3, 1, 1, 'Normen', 'Normen der Lieferanten', 1)"));
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host, gt_Artikel_Stamm);
    ASSERT_TRUE(f);
    int aufrufe = 0;
    // The host answers with the function data as its result and the change index through the last
    // parameter. The calls are counted because a register without a function must not ask.
    f->OnGetFunktionData = [&](int gruppe, const QString& funktion, int klasse, const QString&, QString& index) {
        ++aufrufe;
        EXPECT_EQ(gruppe, 4711);
        EXPECT_EQ(funktion, QStringLiteral("AF_ARTIKELNUMMER_MAI"));
        EXPECT_EQ(klasse, 2);
        index = QStringLiteral("B");
        return QStringLiteral("ARTIKELNUMMER=WINKEL-40");
    };
    QStringList getan;
    f->OnActionOnDokArchived = [&](int, const QString& funktion, int klasse, const QString&) {
        getan << funktion + QLatin1Char(' ') + QString::number(klasse);
    };
    ASSERT_EQ(f->tb_Register->count(), 3);
    EXPECT_EQ(f->tb_Register->tabText(0), QStringLiteral("Allgemein"));
    EXPECT_EQ(f->tb_Register->tabText(1), QStringLiteral("Zeichnungen"));
    EXPECT_EQ(f->lbl_RegisterInfo->text(), QStringLiteral("Allgemeine Dokumente"));
    // Each of the three registers is also offered as a target in the menu for moving files.
    EXPECT_EQ(f->mi_Verschieben_Nach->actions().size(), 3);

    // a file added under "Zeichnungen" gets its class, function and the host's function data
    f->tb_Register->setCurrentIndex(1);
    EXPECT_EQ(f->lbl_RegisterInfo->text(), QStringLiteral("Zeichnungen des Artikels"));
    const QString datei = m_dir.filePath(QStringLiteral("Winkel.dxf"));
    {
        QFile d(datei);
        d.open(QIODevice::WriteOnly);
        d.write("0\nSECTION");
    }
    // The register selected at this moment decides class and function, so the tab has to be
    // changed before the file is taken in.
    f->_Datei_Aufnehmen(datei, false, QStringLiteral("COPY"));
    ASSERT_EQ(f->Ablage().size(), 1);
    const TDMSAblageDatei& a = f->Ablage().first();
    EXPECT_EQ(a.DMS_DOK_TYP_NR, 2);
    EXPECT_EQ(a.FUNKTION_NAME, QStringLiteral("AF_ARTIKELNUMMER_MAI"));
    EXPECT_EQ(a.AENDERUNGSINDEX, QStringLiteral("B"));
    // The host's answer comes first, then the window adds the settings of the register, separated
    // by line breaks and with none at the end.
    EXPECT_EQ(a.FUNKTION_DATA, QStringLiteral("ARTIKELNUMMER=WINKEL-40\r\nZEICHNUNG_ARTIKELSTAMM_REGISTER=J\r\n"
                                              "DRUCKEN_FA=J\r\nNUMMER_REPORTOBJEKT=0"));
    // moved to "Allgemein": class 1, no function
    f->Ablage()[0].Selected = true;
    // The tab data holds the number of the register, which is what the method expects and not the
    // position of the tab. The tab follows the move.
    f->_Register_Zuordnen(f->tb_Register->tabData(0).toInt());
    EXPECT_EQ(f->tb_Register->currentIndex(), 0);
    EXPECT_EQ(f->Ablage().first().DMS_DOK_TYP_NR, 1);
    EXPECT_TRUE(f->Ablage().first().FUNKTION_NAME.isEmpty());
    // back, and filed: the index carries the change index and the function data; the host is told
    f->_Register_Zuordnen(f->tb_Register->tabData(1).toInt());
    f->btn_Archivieren->click();
    // The host was asked twice: when the file was taken in and when it came back to "Zeichnungen".
    // The stay in "Allgemein" has no function and caused no call.
    EXPECT_EQ(aufrufe, 2);
    EXPECT_EQ(getan, QStringList{QStringLiteral("AF_ARTIKELNUMMER_MAI 2")});
    const QStringList index = QDir(m_eingang).entryList({QStringLiteral("*.idx_dms")}, QDir::Files);
    ASSERT_EQ(index.size(), 1);
    const QString text = inhalt(m_eingang + QLatin1Char('/') + index[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("ARTIKELNUMMER=WINKEL-40"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DOKUMENT_TYP_NR=2\r\n"))) << text.toStdString();

    // a system register is not deleted; "Nein" keeps a user register
    f->tb_Register->setCurrentIndex(2);
    // The first argument is the register number, or -1 for a new one. The second is true for
    // deleting and false for editing.
    f->_Register_Bearbeiten(90, true);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Dieses Register in ein System-Register und kann nicht gelöscht werden."));
    m_boxen->answer(mv::vcl::mrNo);
    const int allgemein = f->tb_Register->tabData(0).toInt();
    f->_Register_Bearbeiten(allgemein, true);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie das Register löschen?"));
    EXPECT_EQ(f->tb_Register->count(), 3);

    // a new register through the dialog: the drawing options are the articles'
    {
        // The driver acts for the user while it lives, so the block has to include the call that
        // opens the dialog. It is created before that call, which does not return until the dialog
        // is closed.
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& dialog) {
            auto* d = qobject_cast<TFDMS_Register*>(&dialog);
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->Neu());
            EXPECT_TRUE(d->cbx_DruckenFA->isEnabled());
            // a blank name is refused and the dialog stays
            d->btn_Speichern->click();
            // A result of 0 means the dialog has not been closed, so the refused save leaves the
            // user in the form with the input.
            EXPECT_EQ(d->modalResult(), 0);
            d->ed_Bezeichnung->setText(QStringLiteral("Prüfberichte"));
            d->ed_Info->setText(QStringLiteral("Erstmuster"));
            d->cbx_Artikelstamm->setChecked(true);
            d->btn_Speichern->click();
        });
        f->_Register_Bearbeiten(-1, false);
    }
    ASSERT_EQ(f->tb_Register->count(), 4);
    EXPECT_EQ(f->tb_Register->tabText(0), QStringLiteral("Prüfberichte"));   // order 0 comes first
    // The text reads in order: register type 0, kind 1 for articles, drawing option 'J' as ticked,
    // printing 'N' as left, and the info text.
    EXPECT_EQ(scalar(QStringLiteral("select register_typ || dms_gruppen_typ_nr || zeichnung_artikelstamm_register || "
                                    "drucken_fa || info from DMS_CONF_GT_REGISTER where register_bez = 'Prüfberichte'"))
                  .toString(),
              QStringLiteral("01JNErstmuster"));
    // edited through the dialog on a double click's register; deleted after "Ja"
    {
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& dialog) {
            auto* d = qobject_cast<TFDMS_Register*>(&dialog);
            ASSERT_TRUE(d);
            EXPECT_FALSE(d->Neu());
            EXPECT_EQ(d->ed_Bezeichnung->text(), QStringLiteral("Prüfberichte"));
            d->ed_Bezeichnung->setText(QStringLiteral("Berichte"));
            d->btn_Speichern->click();
        });
        f->_Register_Bearbeiten(f->tb_Register->tabData(0).toInt(), false);
    }
    EXPECT_EQ(f->tb_Register->tabText(0), QStringLiteral("Berichte"));
    // "Abbrechen" drops the edit without a question; the register stays as stored
    {
        // The number of boxes is noted here and compared afterwards, so earlier messages do not
        // disturb the check that cancelling asks nothing.
        const qsizetype boxen = m_boxen->count();
        mv::vcl::ModalTreiber treiber([](mv::vcl::Form& dialog) {
            auto* d = qobject_cast<TFDMS_Register*>(&dialog);
            ASSERT_TRUE(d);
            d->ed_Bezeichnung->setText(QStringLiteral("Verworfen"));
            d->btn_Abbrechen->click();
        });
        f->_Register_Bearbeiten(f->tb_Register->tabData(0).toInt(), false);
        EXPECT_EQ(m_boxen->count(), boxen);
    }
    EXPECT_EQ(f->tb_Register->tabText(0), QStringLiteral("Berichte"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from DMS_CONF_GT_REGISTER where register_bez = 'Verworfen'")).toInt(), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->_Register_Bearbeiten(f->tb_Register->tabData(0).toInt(), true);
    EXPECT_EQ(f->tb_Register->count(), 3);
    host->free();

    // another kind: the drawing options are off
    auto* rechnung = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* r = fenster(rechnung);
    ASSERT_TRUE(r);
    // The invoice sees only "Allgemein"; the other registers are bound to articles.
    EXPECT_EQ(r->tb_Register->count(), 1);
    mv::vcl::ModalTreiber treiber([](mv::vcl::Form& dialog) {
        auto* d = qobject_cast<TFDMS_Register*>(&dialog);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->cbx_DruckenFA->isEnabled());
        EXPECT_FALSE(d->cb_Report->isEnabled());
    });
    // The driver looks at the options and presses nothing, so no register is added.
    r->_Register_Bearbeiten(-1, false);
    EXPECT_EQ(r->tb_Register->count(), 1);
    rechnung->free();
}

// The refresh runs on a timer: what it could not do is not shown by the
// module; the archive window shows it once when it is shown again.
TEST_F(ArchivFenster, WhatTheRefreshCouldNotDoIsShownByTheWindow)
{
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* f = leiste->DMS_Fenster();
    ASSERT_TRUE(f);
    // The refresh works through the groups that windows are watching. Without the open window on
    // 4711 it would have nothing to read and nothing to report.
    ASSERT_TRUE(f->_Beobachtete_Gruppen().contains(QStringLiteral("4711")));
    // a marker folder without this client's marker of the group: the refresh reads the group
    const QString marker = m_dir.filePath(QStringLiteral("Marker"));
    QDir().mkpath(marker);
    // 'J' switches the maintenance mode on, and that is what stops the refresh below. The marker
    // folder is added after this call, so that both settings stand in the file when it is read.
    iniSchreiben(QStringLiteral("J"));
    {
        QFile ini(m_ini);
        ini.open(QIODevice::Append);
        ini.write(("[DMS_DOKUMENT_ARCHIVIERT]\r\nDIR=" + marker + "\r\n").toUtf8());
    }
    // The module keeps the refresh settings it has read, so a changed file has no effect until
    // they are read again.
    m_dms->_Refresh_Einstellungen_Lesen();
    m_boxen->clear();
    // Called directly in place of the timer. The failure is kept for the window and no box
    // appears.
    m_dms->_Incremental_Refresh();
    EXPECT_EQ(m_boxen->count(), 0);
    f->hide();
    // Hiding and showing again is what brings up the stored message. The second round below proves
    // that it is cleared once shown.
    f->show();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Zur Zeit stehen Wartungsarbeiten")));
    // shown once
    f->hide();
    f->show();
    EXPECT_EQ(m_boxen->count(), 1);
    host->free();
}

// Without an inbox the archive module refuses the filing and the window
// tells why; the file stays in the tray.
TEST_F(ArchivFenster, WithoutAnInboxTheWindowTellsWhyTheFileIsNotFiled)
{
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    host->show();
    auto* leiste = qobject_cast<Tqv_ExtendedSideBar*>(host->qvFormData_ESB->ESB_ExtendedSideBar);
    ASSERT_TRUE(leiste);
    leiste->_Tab_Klick(0);
    TFDMS_DokuArchiv* f = leiste->DMS_Fenster();
    ASSERT_TRUE(f);
    const QString pdf = m_dir.filePath(QStringLiteral("Beleg.pdf"));
    {
        QFile d(pdf);
        d.open(QIODevice::WriteOnly);
        d.write("%PDF-1.4");
    }
    // Taken into the tray while the settings are still complete, so the later refusal can only
    // come from the filing step.
    f->_Datei_Aufnehmen(pdf, false, QStringLiteral("COPY"));
    const QString ohneEingang = m_dir.filePath(QStringLiteral("ohne_eingang.ini"));
    {
        QFile ini(ohneEingang);
        ini.open(QIODevice::WriteOnly);
        // The inbox entry is present but empty, which has to be treated like one that is not set.
        ini.write("[DMS_DOKUMENTENEINGANG]\r\nDIR_USER=\r\n");
    }
    m_dms->IniDatei = ohneEingang;
    f->_Dokumente_Archivieren();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Eingangsordner für Dokumente zur Archivierung ist nicht "
                                                   "angegeben. Dokumente können nicht archviert werden."));
    EXPECT_EQ(f->tv_Ablage->topLevelItemCount(), 1);
    EXPECT_TRUE(meldungen().isEmpty()) << "the window's answer ends with its step";
    // the module answers the refusal to any caller and tells nobody itself
    TDMSIndexDaten daten;
    const TErgebnis<> r = m_dms->_Datei_Archivieren_Als(pdf, QString(), daten);
    // A refusal is a result of its own kind and carries the text. Showing it is left to the
    // caller, so the number of boxes does not change here.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), m_boxen->last().text);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(m_boxen->count(), 1);
    host->free();
}

// The dialog keeps the state of each file in its row: key words and target are typed above and get
// into a row only by assigning them. The test uses this to tell assigned data from data merely
// typed when the files are filed.
TEST_F(ArchivFenster, LooseFilesAreTakenIntoTheArchiveThroughTheArchivingDialog)
{
    const QString vorher = Anwender_Verzeichnis;
    Anwender_Verzeichnis = m_dir.filePath(QStringLiteral("Benutzer"));
    QDir().mkpath(Anwender_Verzeichnis);
    // The module reads its settings again after the user folder has changed, so that the dialog's
    // drop folder is formed from the new one.
    m_dms->_DMS_Einstellungen_Lesen();
    // The call returns with the dialog open, and the test gets hold of it through
    // Archiv_Archivierdialog. The 4711 is the group and the 12 turns up later as VORGANG_ID=12 in
    // the index.
    Archiv_Dok_Archivieren_Oeffnen(*m_dms, 4711, 12, QStringLiteral("Rechnung 4711"));
    auto* f = qobject_cast<TFDMS_Dok_Archivieren*>(Archiv_Archivierdialog());
    ASSERT_TRUE(f);
    EXPECT_TRUE(m_dms->ArchiveDialogOpen);
    EXPECT_EQ(f->lbl_GruppenNr->text(), QStringLiteral("4711"));
    ASSERT_FALSE(f->Ordner().isEmpty());

    // two files dropped on "Import" land in the drop folder
    QStringList quellen;
    for (const char* name : {"Angebot.pdf", "Skizze.png"}) {
        quellen << m_dir.filePath(QLatin1String(name));
        QFile d(quellen.last());
        d.open(QIODevice::WriteOnly);
        d.write(name);
    }
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(quellen[0]), QUrl::fromLocalFile(quellen[1])});
    f->_Dateien_Importieren(&drop);
    EXPECT_EQ(f->tv_Import->topLevelItemCount(), 2);
    f->pc_Seiten->setCurrentIndex(1);
    ASSERT_EQ(f->LV_Dokumente->topLevelItemCount(), 2);
    QTreeWidgetItem* angebot = f->LV_Dokumente->topLevelItem(0);
    EXPECT_EQ(angebot->text(TFDMS_Dok_Archivieren::spName), QStringLiteral("Angebot.pdf"));

    // class and key words of the editor go to the chosen file; the target only with one
    f->LV_Dokumente->setCurrentItem(angebot);
    angebot->setSelected(true);
    f->mem_Worte->setPlainText(QStringLiteral("Angebot; Kunde,  Mueller"));
    // Text typed into the editor counts as a change until it is assigned; the assignment clears
    // the mark.
    EXPECT_TRUE(f->Geaendert());
    f->btn_Zuweisen->click();
    EXPECT_FALSE(f->Geaendert());
    EXPECT_EQ(angebot->text(TFDMS_Dok_Archivieren::spWorte), QStringLiteral("Angebot; Kunde,  Mueller"));
    // With -1 there is no target, so assigning leaves the group column of the row empty.
    f->_Set_Ziel_Gruppe_Nr(-1);
    f->btn_Zuordnen->click();
    EXPECT_TRUE(angebot->text(TFDMS_Dok_Archivieren::spGruppeNr).isEmpty());
    // a second opening reuses the window with the new target
    Archiv_Dok_Archivieren_Oeffnen(*m_dms, 4711, 12, QStringLiteral("Rechnung 4711"));
    EXPECT_EQ(Archiv_Archivierdialog(), f);
    f->btn_Zuordnen->click();
    EXPECT_EQ(angebot->text(TFDMS_Dok_Archivieren::spZiel), QStringLiteral("Rechnung 4711  [4711]"));

    // a change not assigned, answered "Nein": filed with what was assigned before; the other file has no target
    f->mem_Worte->setPlainText(QStringLiteral("anders"));
    // Two boxes come up during the filing. The "Yes" goes to the first, the "No" to the question
    // about the data that was changed but not assigned.
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_Archivieren->click();
    ASSERT_EQ(m_boxen->count(), 2) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_boxen->texts()[1], QStringLiteral("Sie haben die Dokumentendaten geändert. Möchten Sie diese den "
                                                  "ausgewählten Dokumenten zuordnen?"));
    // "Angebot.pdf" was filed and left both the list and the folder. "Skizze.png" never got a
    // target and stays in both, ready for a later attempt.
    ASSERT_EQ(f->LV_Dokumente->topLevelItemCount(), 1);
    EXPECT_EQ(f->LV_Dokumente->topLevelItem(0)->text(TFDMS_Dok_Archivieren::spName), QStringLiteral("Skizze.png"));
    EXPECT_EQ(QDir(f->Ordner()).entryList(QDir::Files), QStringList{QStringLiteral("Skizze.png")});
    const QStringList index = QDir(m_eingang).entryList({QStringLiteral("*.idx_dms")}, QDir::Files);
    ASSERT_EQ(index.size(), 1);
    const QString text = inhalt(m_eingang + QLatin1Char('/') + index[0]);
    for (const char* zeile : {"GRUPPE_NR=4711\r\n", "VORGANG_ID=12\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(zeile))) << zeile << text.toStdString();
    // The key words are split at the semicolon and at the comma, trimmed and written in upper
    // case: "Angebot; Kunde,  Mueller" gives three words.
    for (const char* wort : {"ANGEBOT", "KUNDE", "MUELLER"})
        EXPECT_TRUE(text.contains(QLatin1String(wort))) << wort;
    EXPECT_FALSE(text.contains(QStringLiteral("ANDERS")));

    // a file removed outside goes from the list at the next switch
    QFile::remove(QDir(f->Ordner()).filePath(QStringLiteral("Skizze.png")));
    // The list is read again on changing to its page. The way over page 0 is needed because
    // setting the page that is already current changes nothing.
    f->pc_Seiten->setCurrentIndex(0);
    f->pc_Seiten->setCurrentIndex(1);
    EXPECT_EQ(f->LV_Dokumente->topLevelItemCount(), 0);
    f->close();
    // Closing only schedules the deletion. No event loop runs here and processEvents does not
    // deliver deferred deletions at this level, so they are sent by name before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_dms->ArchiveDialogOpen);
    EXPECT_FALSE(Archiv_Archivierdialog());
    Anwender_Verzeichnis = vorher;
}

// The group master and the versions open modally with their captions.
TEST_F(ArchivFenster, TheArchiveWindowsOpenedForOthersShowWithTheirCaptions)
{
    const struct {
        const char* name;
        // The lambdas in the table capture nothing and so convert to plain function pointers.
        void (*oeffnen)();
        const char* gezeigt;
    } faelle[] = {
        {"Gruppen-Stamm", [] { Archiv_Gruppen_Stamm_Zeigen(); },
         "TFStamm_Elemente_Gruppen|DMS - Gruppen-Stamm / Elemente"},
        {"Versionen", [] { Archiv_Versionen_Anzeigen(1); }, "TFDMS_DokVersionListe|Übersicht Versionen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QStringList gezeigt;
        {
            // The inner block bounds the driver's life to this one case, so the next case starts
            // with a driver of its own.
            mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& dialog) {
                gezeigt << QLatin1String(dialog.metaObject()->className()) + QLatin1Char('|') + dialog.windowTitle();
            });
            fall.oeffnen();
        }
        EXPECT_EQ(gezeigt, QStringList{QString::fromUtf8(fall.gezeigt)});
    }
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
}

// The main menu's "DMS" entries through the document area's interface:
// nothing while the archive's module is not made; then the group master,
// and the program's search window while it is registered, else the
// installation's search program, whose refusal is answered.
TEST_F(ArchivFenster, TheMainMenusArchiveEntriesOpenTheArchiveWindows)
{
    Schnittstellen_Dokumentenverwaltung_Registrieren(Formularregister());
    IDokumentenverwaltung& verwaltung = Schnittstelle<IDokumentenverwaltung>();
    QStringList gezeigt;
    // This driver lives to the end of the test and notes the title of each modal window. The list
    // is also how the test sees that nothing was opened.
    mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& dialog) { gezeigt << dialog.windowTitle(); });

    verwaltung.Gruppen_Stamm_Zeigen();
    // Without the module the call succeeds although it opens nothing: a missing archive is not
    // treated as an error.
    EXPECT_TRUE(verwaltung.Recherche_Export_Starten());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_FALSE(Formularregister().letzteInstanz(QStringLiteral("TFDMS_Recherche")));

    Formularregister().modulSetzen(QStringLiteral("TDM_DMS"), m_dms.get());
    verwaltung.Gruppen_Stamm_Zeigen();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("DMS - Gruppen-Stamm / Elemente")});
    EXPECT_TRUE(verwaltung.Recherche_Export_Starten());
    // The search window is not modal, so the call has returned and the window is fetched as the
    // last instance made. It is freed here to leave none open for the next step.
    mv::vcl::Form* recherche = Formularregister().letzteInstanz(QStringLiteral("TFDMS_Recherche"));
    ASSERT_TRUE(recherche);
    EXPECT_TRUE(recherche->isVisible());
    recherche->free();

    // Without the registered form the call falls back to the external program. None is configured,
    // so it returns a refusal that names section and key, and no box is shown.
    Formularregister().entfernen(QStringLiteral("TFDMS_Recherche"));
    const TErgebnis<> r = verwaltung.Recherche_Export_Starten();
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die DMS-Anwendung \"Recherche & Export\" kann nicht geöffnet werden: \r\n"
                                          "[DMS_RECHERCHE] PROGRAMM"));
    Formularregister().modulEntfernen(QStringLiteral("TDM_DMS"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
}

// The version note of a check-out is edited from the check-out list's menu
// in its window, which shows the note; only "Übernehmen" writes it back, and
// a note that cannot be read opens no window and is not written.
TEST_F(ArchivFenster, TheVersionNoteOfACheckOutIsEditedInItsWindow)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    dokument(20, 4711, QStringLiteral("Plan.txt"), "2026-01-05");
    TCheckOutData d;
    // The check-out fills d. Its CheckOutNumber is the key for reading and writing the note
    // throughout the test.
    ASSERT_TRUE(m_dms->_Dokument_Auschecken(true, 20, true, 0, d));
    ASSERT_TRUE(m_dms->_Set_Version_Info(d.CheckOutNumber, QStringLiteral("alt")));
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host);
    ASSERT_TRUE(f);
    m_dms->_CheckOut_Listen_Aktualisieren();
    // The cases run in this order for a reason, since each one finds the note the previous one
    // left: cancelling keeps "alt", confirming writes "neu", and the maintenance case must still
    // find "neu".
    const struct {
        const char* name;
        QPushButton* TFDMS_VersionInfo::*knopf;
        bool wartung;
        const char* danach;
    } faelle[] = {{"Abbrechen", &TFDMS_VersionInfo::btn_Abbrechen, false, "alt"},
                  {"Übernehmen", &TFDMS_VersionInfo::btn_Uebernehmen, false, "neu"},
                  {"Wartung", &TFDMS_VersionInfo::btn_Uebernehmen, true, "neu"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // the list is read anew after every edit
        ASSERT_EQ(f->lv_CheckOut->topLevelItemCount(), 1);
        QTreeWidgetItem* zeile = f->lv_CheckOut->topLevelItem(0);
        if (fall.wartung)
            iniSchreiben(QStringLiteral("J"));
        m_boxen->clear();
        QStringList gezeigt;
        {
            mv::vcl::ModalTreiber treiber([&](mv::vcl::Form& dialog) {
                auto* v = qobject_cast<TFDMS_VersionInfo*>(&dialog);
                ASSERT_TRUE(v);
                // The shown text is noted before the memo is cleared, as it is compared with the
                // stored note afterwards.
                gezeigt << v->Memo_VersionInfo->toPlainText();
                v->Memo_VersionInfo->clear();
                QTest::keyClicks(v->Memo_VersionInfo, QStringLiteral("neu"));
                // The member pointer from the table picks the button of the dialog at hand.
                // fall.knopf is resolved first, then applied to v.
                QTest::mouseClick(v->*fall.knopf, Qt::LeftButton);
            });
            f->lv_CheckOut->setCurrentItem(zeile);
            zeile->setSelected(true);
            f->mi_CO_VersionInfo->trigger();
        }
        if (fall.wartung) {
            // During maintenance the note cannot be read, so no window opens and the driver is
            // never called. One message takes its place.
            EXPECT_TRUE(gezeigt.isEmpty());
            ASSERT_EQ(m_boxen->count(), 1);
            EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Zur Zeit stehen Wartungsarbeiten")));
            // Switched off again before the check below, which could not read the note during
            // maintenance.
            iniSchreiben(QStringLiteral("N"));
        } else {
            EXPECT_EQ(gezeigt, QStringList{QStringLiteral("alt")});
            EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
        }
        // A failed read turns into an empty text here, which matches neither "alt" nor "neu" and
        // so fails the check.
        EXPECT_EQ(m_dms->_Get_Version_Info(d.CheckOutNumber).wertOder(QString()), QString::fromUtf8(fall.danach));
    }
    host->free();
}

// The preview follows the focused document while it is open. Its viewer is created on the first
// opening and kept after that; an emptied preview is a viewer with no pages.
TEST_F(ArchivFenster, ThePreviewShowsTheFocusedPdf)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    dokument(20, 4711, QStringLiteral("Anfrage.pdf"), "2026-01-05");
    dokument(21, 4711, QStringLiteral("Plan.dxf"), "2026-01-04");
    const QString pdf = m_archiv + QStringLiteral("/Zeichnung/20__Anfrage.pdf");
    // The helper wrote the bare file name as content, which is no readable PDF. The file has to be
    // removed first, because QFile::copy does not overwrite an existing one.
    QFile::remove(pdf);
    ASSERT_TRUE(QFile::copy(QStringLiteral(MV_ARCHIV_TESTDATEN "/../../demo/Anfrage.pdf"), pdf));
    auto* host = mv::vcl::createForm<TFRechnungProbe>(nullptr);
    TFDMS_DokuArchiv* f = fenster(host);
    ASSERT_TRUE(f);
    // collapsed: nothing is shown
    ASSERT_TRUE(f->_Dokument_Waehlen(20));
    f->_Vorschau_Aktualisieren();
    EXPECT_FALSE(f->Vorschau());
    // Opening the preview shows the document that is already focused; no new selection is needed.
    f->btn_Vorschau->click();
    ASSERT_TRUE(f->Vorschau());
    // Canonical paths are compared because the two may spell the same file differently, for
    // instance through a symbolic link.
    EXPECT_EQ(QFileInfo(f->Vorschau()->Dateiname).canonicalFilePath(), QFileInfo(pdf).canonicalFilePath());
    EXPECT_GT(f->Vorschau()->Control->pageCount(), 0);
    // a drawing is no PDF: the preview is emptied
    ASSERT_TRUE(f->_Dokument_Waehlen(21));
    f->_Vorschau_Aktualisieren();
    EXPECT_EQ(f->Vorschau()->Control->pageCount(), 0);
    // collapsing closes the document too
    ASSERT_TRUE(f->_Dokument_Waehlen(20));
    f->_Vorschau_Aktualisieren();
    EXPECT_GT(f->Vorschau()->Control->pageCount(), 0);
    f->btn_Vorschau->click();
    EXPECT_EQ(f->Vorschau()->Control->pageCount(), 0);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    host->free();
}

} // namespace

namespace {

// "Lesen" on a version whose list of check-outs the archive can no longer
// read afterwards (it refuses the connection by then): the copy is made,
// and the problem report says why the list did not follow.
TEST_F(ArchivFenster, ReadingAVersionWhoseCheckOutListCannotBeReadAfterwardsIsTold)
{
    archivExec(QStringLiteral("insert into dokumente_typ (nummer, name, sub_dir) values (2, 'Zeichnung', 'Zeichnung')"));
    dokument(20, 4711, QStringLiteral("Plan.txt"), "2026-01-05");
    auto* f = mv::vcl::createForm<TFDMS_DokVersionListe>(nullptr);
    f->_Versionen_Lesen(20);
    ASSERT_EQ(f->tv_Versionen->topLevelItemCount(), 1);
    f->show();
    f->tv_Versionen->setCurrentItem(f->tv_Versionen->topLevelItem(0));
    archivExec(QStringLiteral("create exception E_TEST 'keine Verbindung'"));
    // The trigger runs on each new connection and refuses it once a check-out with a write time
    // exists. The check-out itself therefore succeeds, and the first connection after it, for
    // reading the list, fails.
    archivExec(QStringLiteral("create trigger T_TEST_VERBINDUNG on connect as begin if (exists(select 1 from "
                              "dokumente_checkout where dok_last_write_time is not null)) then exception E_TEST; end"));
    ASSERT_TRUE(f->btn_Lesen->isEnabled());
    QTest::mouseClick(f->btn_Lesen, Qt::LeftButton);
    // The copy is complete although the list could not be read afterwards. A failure in the second
    // step must not undo the first.
    EXPECT_TRUE(QFileInfo(m_wurzel + QStringLiteral("/TESTER/20/Plan.txt")).isFile());
    // Joins the reports into one text for the failure output, with the routine before its error.
    const auto gesagt = [this] {
        QStringList t;
        for (const FehlerBericht& b : berichte())
            t << b.routine + QStringLiteral(": ") + b.fehler;
        return t.join(QLatin1Char('\n')).toStdString();
    };
    // Exactly one report is expected, so the failure is neither swallowed nor told twice.
    ASSERT_EQ(berichte().size(), 1) << gesagt();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFDMS_DokVersionListe._Version_Oeffnen"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Auf die DMS-Datenbank kann nicht zugegriffen werden:\r\n")))
        << gesagt();
    f->free();
}

} // namespace

#include "fenster_test.moc"
