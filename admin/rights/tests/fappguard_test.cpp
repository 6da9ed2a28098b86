// The rights window offscreen over a real database: closing rebuilds the
// rights text only after a change; the object inspector picks components of
// another open form and stores the rights of each group at once (a grid
// column cannot be disabled, a cleared box deletes the right, a frame's
// control goes under the frame's class, a stale right is listed); the
// administrator's whole way from a new group and user to a hidden button.
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "admin/rights/dataappguard.h"
#include "admin/rights/fappguarddialoge.h"
#include "admin/rights/fappguardeinstellung.h"
#include "admin/rights/komponentenliste.h"
#include "admin/rights/objektinspektor.h"
#include "admin/rights/rechteverwaltung.h"
#include "admin/userdata/datauser.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "platform/vcl/form.h"
#include "platform/vcl/screen.h"
#include "rechtetest.h"

namespace {

// Stands in for a reusable frame that TFZiel embeds. Rights on its button are filed under this
// class, upper-cased to TFRAHMEN, not under the class of the form around it.
class TFRahmen : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFRahmen(QWidget* owner = nullptr) : Form(owner)
    {
        // The object name deliberately differs from the class name, so a right found under
        // TFRAHMEN cannot have been keyed by "Frame1".
        setObjectName(QStringLiteral("Frame1"));
        auto* b = new QPushButton(QStringLiteral("Im Rahmen"), this);
        b->setObjectName(QStringLiteral("btnImFrame"));
        b->setGeometry(0, 0, 80, 20);
    }
};

// The form whose components are picked: a button, a grid with one column, an embedded frame and a
// popup menu with one action. The tests look components up by object name, or a column by its
// field name, so renaming one here breaks those lookups.
class TFZiel : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TFZiel(QWidget* owner = nullptr) : Form(owner)
    {
        setObjectName(QStringLiteral("FZiel"));
        setCaption(QStringLiteral("Zielformular"));
        btnDelete = new QPushButton(QStringLiteral("Löschen"), this);
        btnDelete->setObjectName(QStringLiteral("btnDelete"));
        btnDelete->setGeometry(10, 10, 100, 30);
        grdX = new mv::comp::TwowDBGrid(this);
        grdX->setObjectName(QStringLiteral("grdX"));
        grdX->setGeometry(10, 50, 120, 40);
        auto* c = grdX->Columns().Add();
        // The field name, not the title, identifies the column: the test finds it as FZiel.MENGE
        // and reads its right back as "<TS> GRDX.MENGE".
        c->SetFieldName(QStringLiteral("MENGE"));
        c->SetTitle(QStringLiteral("Menge"));
        // Created without an owner and attached by embedIn; the inspector test later reaches
        // btnImFrame through findChild on the outer form.
        auto* rahmen = new TFRahmen();
        rahmen->embedIn(this);
        rahmen->setGeometry(10, 95, 100, 25);
        pmAktionen = new QMenu(this);
        pmAktionen->setObjectName(QStringLiteral("pmAktionen"));
        mnuDrucken = pmAktionen->addAction(QStringLiteral("Drucken"));
        mnuDrucken->setObjectName(QStringLiteral("mnuDrucken"));
        // Counts the runs of the item's own function, so a test can tell a click that was only
        // used for picking from one that was passed on.
        connect(mnuDrucken, &QAction::triggered, this, [this] { ++gedruckt; });
        resize(140, 125);
    }
    QPushButton* btnDelete;
    mv::comp::TwowDBGrid* grdX;
    QMenu* pmAktionen;
    QAction* mnuDrucken;
    int gedruckt = 0;
};

// Supplies what the rights window needs: an administrator login, the two global data objects and
// helpers to open, close and query. The fixture owns the data objects, while the forms are watched
// through QPointer because they may be destroyed before TearDown.
class FAppGuardTest : public RechteDbTest {
protected:
    void SetUp() override
    {
        RechteDbTest::SetUp();
        Anwender_Nummer = -2;  // the built-in administrator
        m_user = std::make_unique<T_dataUser>();
        // The globals only borrow the objects held by the unique_ptr members, so they must be set
        // before a form is created and cleared before the objects go.
        _dataUser = m_user.get();
        m_rechte = std::make_unique<TdataAppGuard>();
        dataAppGuard = m_rechte.get();
    }
    void TearDown() override
    {
        // The driver outlives the test body that set it, and one of them captures a local variable
        // by reference, so it is removed before anything else happens.
        mv::vcl::Form::setModalDriver(nullptr);
        // The forms go before the data objects the globals point to. The pointer is already null
        // when a form has destroyed itself, which prevents a second free.
        if (m_ziel)
            m_ziel->free();
        if (m_f)
            m_f->free();
        // Every error report still held fails the test. A test that provokes reports on purpose
        // has to check and clear them itself before it ends.
        for (const FehlerBericht& b : berichte())
            ADD_FAILURE() << "Fehlerbericht: " << b.routine.toStdString() << ": " << b.meldung.toStdString() << " / "
                          << b.fehler.toStdString();
        dataAppGuard = nullptr;
        m_rechte.reset();
        _dataUser = nullptr;
        m_user.reset();
        RechteDbTest::TearDown();
    }
    void gruppen()
    {
        ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values (1, 'Verwaltung', 'J')"));
        ausfuehren(QStringLiteral("insert into APPGUARD_GRUPPEN (NUMMER, GRUPPEN_NAME, GRUPPEN_DEFAULT) values (2, 'Lager', 'N')"));
        // The rows above carry fixed numbers and do not move the generator. Set to 2, it makes the
        // next new group number 3, as "G~3~Versand~0~" shows.
        exec(QStringLiteral("set generator APPGUARD_GRUPPEN_NUMMER to 2"));
    }
    void oeffnen()
    {
        m_f = mv::vcl::createForm<TFAppGuardEinstellung>(nullptr);
        m_f->setGeometry(0, 0, 620, 560);
        m_f->show();
        // With the idle timer stopped, picking under the mouse happens only when a test calls
        // Timer_OnIdleTimer itself, so the real pointer and keyboard cannot change the selection.
        m_f->Objektinspektor->Timer_OnIdle->stop();
    }
    void schliessen()
    {
        m_f->close();
        // Lets events that closing has queued run before the test reads the stored text or opens
        // the window again.
        mv::vcl::processMessages();
    }
    void zielOeffnen()
    {
        m_ziel = mv::vcl::createForm<TFZiel>(nullptr);
        // The main window is 620 wide and starts at 0, so x = 640 keeps the two forms from
        // overlapping and a point over the button belongs to this form alone.
        m_ziel->move(640, 40);
        m_ziel->show();
    }
    // the row of the group in "Rechtevergabe für gewähltes Objekt"
    QCheckBox* box(const QString& gruppe, int spalte)
    {
        TAppGuardObjektinspektor* o = m_f->Objektinspektor;
        // Row i of MemTbl_Rechte and row i of the grid describe the same group. The check boxes
        // start at grid column 2, hence the offset added to the state constant.
        for (int i = 0; i < o->MemTbl_Rechte.size(); ++i)
            if (o->MemTbl_Rechte[i].gruppen_name == gruppe)
                return qobject_cast<QCheckBox*>(o->grdRechteVergabe->cellWidget(i, spalte + 2));
        // An unknown group name gives a null pointer. The tests use the result without checking
        // it, so they must name a group that exists.
        return nullptr;
    }
    QVariant recht(const QString& klasse, const QString& komponente, int gruppe)
    {
        // Class and component names have to be passed in upper case, as they are stored. The tests
        // read an invalid QVariant as "no right stored", 1 as disabled and 2 as not visible.
        return scalar(QStringLiteral("select R.RECHT from APPGUARD_RECHTE R join APPGUARD_FORMULARE F on F.NUMMER = "
                                     "R.FORMULAR_NR where F.KLASSEN_NAME = '%1' and R.KOMPONENTEN_NAME = '%2' and "
                                     "R.GRUPPEN_NR = %3")
                          .arg(klasse, komponente)
                          .arg(gruppe));
    }

    std::unique_ptr<T_dataUser> m_user;
    std::unique_ptr<TdataAppGuard> m_rechte;
    QPointer<TFAppGuardEinstellung> m_f;
    QPointer<TFZiel> m_ziel;
};

} // namespace

TEST_F(FAppGuardTest, TheRightsTextIsRebuiltAtCloseOnlyAfterAChange)
{
    gruppen();
    // a text the rebuild would write differently (no line break at the end)
    const QString alt = QStringLiteral("G~1~Verwaltung~1~");
    textSpeichern(alt);
    oeffnen();
    // Showing the tab and refreshing the rights must not count as a change; otherwise closing
    // would rebuild the text.
    m_f->AdvOP_AppGuardTabClick();
    m_f->btnRechteAktualisierenClick();
    schliessen();
    // A rebuild would also have added group 2 and ended the lines with a break, so an unchanged
    // text proves that nothing was written.
    EXPECT_EQ(gespeicherterText().toUtf8(), alt.toUtf8());

    oeffnen();
    // The driver plays the user inside the modal dialog and has to be installed before the click
    // that opens it. A failing ASSERT leaves only this lambda, not the test.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFAppGuardGruppen*>(&f);
        ASSERT_NE(d, nullptr);
        d->edGruppe->setText(QStringLiteral("Versand"));
        d->btnSpeichern->click();
    });
    m_f->btnGruppeNeuClick();
    EXPECT_TRUE(m_f->Geaendert);
    EXPECT_EQ(m_f->grdGruppen->GetAsString(QStringLiteral("GRUPPEN_NAME")), QStringLiteral("Versand"));
    schliessen();
    // The default flag J becomes 1 and N becomes 0; the group made in the dialog is saved as not
    // default.
    EXPECT_EQ(gespeicherterText(), QStringLiteral("G~1~Verwaltung~1~\r\nG~2~Lager~0~\r\nG~3~Versand~0~\r\n"));
}

TEST_F(FAppGuardTest, TheImportShowsTheLinesPassedOverAfterTheRun)
{
    // Only the first line can be taken over: X is no known kind of line, and the third uses group
    // number 3 a second time.
    textSpeichern(QStringLiteral("G~3~Verkauf~1~\r\nX~1~\r\nG~3~Doppelt~0~\r\n"));
    oeffnen();
    ASSERT_TRUE(m_f->btnAppDataAltUebernehmen->isEnabled());
    // The answer to the confirmation must be set before the click, since the import runs within
    // it.
    m_boxen->answer(mv::vcl::mrYes);
    m_f->btnAppDataAltUebernehmen->click();
    // the two lines passed over, in the order of the text, each under the
    // step that refused it; then the run counts as done
    ASSERT_EQ(berichte().size(), 2);
    EXPECT_EQ(berichte()[0].routine, QString());
    // The refused line is reported with each field on a line of its own, so "X~1~" appears as X,
    // then 1. Only the start of the message is compared.
    EXPECT_TRUE(berichte()[0].fehler.startsWith(
        QStringLiteral("Diese ApplicationGuard-Daten können nicht verarbeitet werden:\r\n\r\nX\r\n1\r\n")));
    EXPECT_EQ(berichte()[1].routine, QStringLiteral("dataAppGuard._UebertrageAppGuard_GruppenDaten"));
    EXPECT_TRUE(berichte()[1].fehler.startsWith(
        QStringLiteral("Fehler beim Übertragen der Gruppen in den neuen ApplicationGuard:\r\nG\r\n3\r\nDoppelt")));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Übernahme war erfolgreich. Bitte starten Sie das Formular neu.")));
    EXPECT_TRUE(m_f->Geaendert);
    EXPECT_EQ(scalar(QStringLiteral("select gruppen_name from appguard_gruppen")).toString(), QStringLiteral("Verkauf"));
    // Both reports were expected; left in place, TearDown would turn them into failures.
    FehlerFensterAufzeichnung::berichte().clear();
}

TEST_F(FAppGuardTest, UserDialogChecksAndNewUsersGetTheirUserdaten)
{
    gruppen();
    oeffnen();
    QStringList gezeigt;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFAppGuardUser*>(&f);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->lblHinweis->isVisibleTo(d));
        // The umlaut is accepted in the display name; only the login name below is refused for it.
        d->edAnrede->setText(QStringLiteral("Max Müller"));
        d->edAnmeldung->setText(QStringLiteral("Müller"));
        d->edKennwort->setText(QStringLiteral("start"));
        d->cbGruppe->setCurrentIndex(d->cbGruppe->findText(QStringLiteral("Lager")));
        d->btnSpeichern->click();
        // The refused save leaves the dialog open, so the same driver call can read the message,
        // correct the name and save again. The text is taken now because the second save may show
        // another box.
        gezeigt << m_boxen->last().text;
        d->edAnmeldung->setText(QStringLiteral("MAX"));
        d->btnSpeichern->click();
    });
    m_f->btnAnwenderNeuClick();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Der Anmeldename ist nicht korrekt!\r\nBitte vermeiden Sie: ü,ä,ö,ß,~ !")});
    // 2 is the number of Lager from gruppen(), so the group chosen by its text was stored by its
    // number.
    EXPECT_EQ(scalar(QStringLiteral("select GRUPPEN_NR from APPGUARD_USER where NAME_ANMELDUNG = 'MAX'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USERDATEN where USERNAME = 'MAX'")).toInt(), 1);
    EXPECT_EQ(m_f->wwDBGrid1->GetAsString(QStringLiteral("NAME_ANMELDUNG")), QStringLiteral("MAX"));
    // renamed: the user data follow, the database login is to be renamed by hand
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* d = qobject_cast<TFAppGuardUser*>(&f);
        EXPECT_TRUE(d->edKennwort->text().isEmpty()) << "the password is never shown";
        d->edAnmeldung->setText(QStringLiteral("MAXI"));
        d->btnSpeichern->click();
    });
    m_f->btnAnwenderAendernClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Der Anmeldename wurde geändert.")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from USERDATEN where USERNAME = 'MAXI'")).toInt(), 1);
    schliessen();
    EXPECT_TRUE(gespeicherterText().contains(QStringLiteral("~MAXI~")));
}

TEST_F(FAppGuardTest, TheInspectorStoresTheRightsOfEachGroupAtOnce)
{
    gruppen();
    // a right of a component the form no longer has
    m_rechte.get();
    TAppGuardVerwaltung v;
    // Saved before the target is picked, so the inspector meets a right whose component TFZiel
    // lacks. The name goes in as btnWeg and is listed as BTNWEG.
    ASSERT_TRUE(v._Recht_Speichern(QStringLiteral("TFZiel"), QStringLiteral("btnWeg"), 1, 2, false, true).ok());
    oeffnen();
    zielOeffnen();
    TAppGuardObjektinspektor* o = m_f->Objektinspektor;
    ASSERT_TRUE(o->_Objekt_Waehlen(m_ziel->btnDelete, QPoint(10, 10)));
    EXPECT_EQ(o->DataRechte->Komponente(), QStringLiteral("btnDelete"));
    EXPECT_EQ(o->DataRechte->FormularKlasse(), QStringLiteral("TFZiel"));
    EXPECT_EQ(o->MemTbl_Objekte, QStringList{QStringLiteral("BTNWEG")});
    EXPECT_EQ(o->grdUngueltig->item(0, 1)->text(), QStringLiteral("Ungültig"));
    EXPECT_EQ(m_f->AdvOP_AppGuard->currentWidget(), m_f->tsObjektinspektor);

    // "Nicht sichtbar" for Lager
    box(QStringLiteral("Lager"), TAppGuardObjektinspektor::NichtSichtbar)->setChecked(true);
    // Ticking stores at once, without a save step, and only for the ticked group: Lager gets 2,
    // while Verwaltung still has no row.
    EXPECT_EQ(recht(QStringLiteral("TFZIEL"), QStringLiteral("BTNDELETE"), 2).toInt(), 2);
    EXPECT_FALSE(recht(QStringLiteral("TFZIEL"), QStringLiteral("BTNDELETE"), 1).isValid());
    // the boxes are one choice
    box(QStringLiteral("Lager"), TAppGuardObjektinspektor::Deaktiviert)->setChecked(true);
    EXPECT_FALSE(box(QStringLiteral("Lager"), TAppGuardObjektinspektor::NichtSichtbar)->isChecked());
    EXPECT_EQ(recht(QStringLiteral("TFZIEL"), QStringLiteral("BTNDELETE"), 2).toInt(), 1);
    // clearing the box deletes the right and shows "Sichtbar"
    box(QStringLiteral("Lager"), TAppGuardObjektinspektor::Deaktiviert)->setChecked(false);
    EXPECT_TRUE(box(QStringLiteral("Lager"), TAppGuardObjektinspektor::Sichtbar)->isChecked());
    // "Sichtbar" is stored as the absence of a row, not as a value of its own.
    EXPECT_FALSE(recht(QStringLiteral("TFZIEL"), QStringLiteral("BTNDELETE"), 2).isValid());
    EXPECT_TRUE(m_f->Geaendert);

    // a frame's control under the frame's class
    ASSERT_TRUE(o->_Objekt_Waehlen(m_ziel->findChild<QPushButton*>(QStringLiteral("btnImFrame")), QPoint()));
    box(QStringLiteral("Verwaltung"), TAppGuardObjektinspektor::NichtSichtbar)->setChecked(true);
    EXPECT_EQ(recht(QStringLiteral("TFRAHMEN"), QStringLiteral("BTNIMFRAME"), 1).toInt(), 2);

    // grid columns are listed in "Admin-Modus"; one cannot be disabled
    o->rgModus->button(1)->click();
    // The component list has to be rebuilt after the switch of mode before the column can be found
    // in it.
    o->AdvGlowBtn_AktualisiereStrukturClick();
    // The path joins the form's object name and the field name directly; the grid between them
    // does not appear.
    TqvAppGuardComponentItem* spalte = o->qvKomponentenlisteAdmin->FindByPath(QStringLiteral("FZiel.MENGE"));
    ASSERT_NE(spalte, nullptr);
    o->_Eintrag_Waehlen(spalte);
    box(QStringLiteral("Lager"), TAppGuardObjektinspektor::Deaktiviert)->setChecked(true);
    // "Deaktiviert" was ticked, yet 2 is stored instead of 1: for a column the choice becomes
    // "Nicht sichtbar".
    EXPECT_EQ(recht(QStringLiteral("TFZIEL"), QStringLiteral("<TS> GRDX.MENGE"), 2).toInt(), 2);

    // a new group: nothing is chosen afterwards, nothing stored or deleted
    const int anzahl = scalar(QStringLiteral("select count(*) from APPGUARD_RECHTE")).toInt();
    // Rebuilding the group rows drops the selection. The box is fetched afresh afterwards, and
    // ticking it must leave the number of rights unchanged because there is no component to store
    // it for.
    o->_Gruppenzeilen_Aufbauen();
    EXPECT_FALSE(o->DataRechte->IsObjectSelected());
    box(QStringLiteral("Lager"), TAppGuardObjektinspektor::NichtSichtbar)->setChecked(true);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from APPGUARD_RECHTE")).toInt(), anzahl);
}

TEST_F(FAppGuardTest, TakenOverMenuItemsAskBeforeTheirOwnFunction)
{
    gruppen();
    oeffnen();
    zielOeffnen();
    TAppGuardObjektinspektor* o = m_f->Objektinspektor;
    o->_Zielformular_Setzen(m_ziel);
    // mnuDrucken is the only menu item of the target form, so exactly one is taken over.
    EXPECT_EQ(o->Uebernommene_Menuepunkte(), 1);
    m_boxen->answer(mv::vcl::mrNo);
    o->_Menuepunkt_Geklickt(m_ziel->mnuDrucken);
    // The item is selected for rights whatever the answer; the answer decides only whether its own
    // function runs.
    EXPECT_EQ(o->DataRechte->Komponente(), QStringLiteral("mnuDrucken"));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie den originären Funktionsaufruf ausführen?")));
    EXPECT_EQ(m_ziel->gedruckt, 0);
    m_boxen->answer(mv::vcl::mrYes);
    o->_Menuepunkt_Geklickt(m_ziel->mnuDrucken);
    EXPECT_EQ(m_ziel->gedruckt, 1);
    // another target form gives the items back
    o->_Zielformular_Setzen(nullptr);
    EXPECT_EQ(o->Uebernommene_Menuepunkte(), 0);
}

TEST_F(FAppGuardTest, WithoutTheRightTheWindowRefuses)
{
    ausfuehren(QStringLiteral("insert into APPGUARD_USER (NUMMER, NAME_ANREDE, NAME_ANMELDUNG, KENNWORT, GRUPPEN_NR, "
                              "AG_PROGRAM_AENDERN) values (5, 'Eva', 'EVA', 'x', 1, 'N')"));
    // Replaces the administrator number from SetUp. It must happen before the form is created,
    // because the refusal already appears during creation.
    Anwender_Nummer = 5;
    m_f = mv::vcl::createForm<TFAppGuardEinstellung>(nullptr);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !")));
    // The refused form is destroyed while events are processed, which sets the QPointer to null
    // and makes TearDown skip it.
    mv::vcl::processMessages();
    EXPECT_TRUE(m_f.isNull());
}

// The administrator's way, offscreen: group "Lager" and user "MAX" through
// their dialogs, Ctrl held over a button of another open form, "Nicht
// sichtbar" ticked, window closed: the rights text holds the right.
TEST_F(FAppGuardTest, OffscreenFromNewGroupAndUserToAHiddenButton)
{
    oeffnen();
    // One driver serves both dialogs and tells them apart by type, so it can stay installed for
    // the two calls below.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        if (auto* g = qobject_cast<TFAppGuardGruppen*>(&f)) {
            g->edGruppe->setText(QStringLiteral("Lager"));
            g->btnSpeichern->click();
        } else if (auto* u = qobject_cast<TFAppGuardUser*>(&f)) {
            u->edAnrede->setText(QStringLiteral("Max Lagermann"));
            u->edAnmeldung->setText(QStringLiteral("MAX"));
            u->edKennwort->setText(QStringLiteral("lager"));
            u->cbGruppe->setCurrentIndex(u->cbGruppe->findText(QStringLiteral("Lager")));
            u->btnSpeichern->click();
        }
    });
    m_f->btnGruppeNeuClick();
    m_f->AdvOP_AppGuard->setCurrentWidget(m_f->tsAnwender);
    m_f->btnAnwenderNeuClick();
    // gruppen() is not called here, so the group made in the dialog gets number 1 and the user
    // must refer to it.
    ASSERT_EQ(scalar(QStringLiteral("select GRUPPEN_NR from APPGUARD_USER where NAME_ANMELDUNG = 'MAX'")).toInt(), 1);

    zielOeffnen();
    mv::vcl::processMessages();
    TAppGuardObjektinspektor* o = m_f->Objektinspektor;
    // The inspector is given a screen position, so the button's centre is converted from its own
    // coordinates to global ones.
    const QPoint maus = m_ziel->btnDelete->mapToGlobal(m_ziel->btnDelete->rect().center());
    // Mouse position and modifier keys are replaceable functions; fixed answers make the offscreen
    // run independent of real input devices.
    o->Mausposition = [maus] { return maus; };
    o->Tasten = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    // oeffnen() stopped the timer, so one tick is run by hand, with Ctrl held and the mouse over
    // btnDelete.
    o->Timer_OnIdleTimer();
    ASSERT_EQ(o->DataRechte->Komponente(), QStringLiteral("btnDelete"));
    EXPECT_TRUE(o->lblHinweis->isVisible());
    EXPECT_TRUE(o->lblHinweis->text().contains(QStringLiteral("Name: btnDelete [ TButton ]")));
    box(QStringLiteral("Lager"), TAppGuardObjektinspektor::NichtSichtbar)->setChecked(true);

    // the picture of the moment
    const QString ordner = mv::testing::testWorkDir();
    QImage bild(1000, 620, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before it is
        // saved. The forms are drawn at their screen positions, and the hint at y = 300 lies clear
        // of the target, which ends at 165.
        QPainter p(&bild);
        m_f->render(&p, QPoint(0, 0));
        m_ziel->render(&p, QPoint(640, 40));
        o->lblHinweis->render(&p, QPoint(640, 300));
    }
    EXPECT_TRUE(bild.save(ordner + QStringLiteral("/objektinspektor.png")));

    // without Ctrl nothing is picked and the hint goes
    o->Tasten = [] { return Qt::KeyboardModifiers(); };
    o->Timer_OnIdleTimer();
    EXPECT_FALSE(o->lblHinweis->isVisible());
    schliessen();
    const QString text = gespeicherterText();
    EXPECT_TRUE(text.contains(QStringLiteral("G~1~Lager~0~"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("~MAX~"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("F~1~~TFZIEL~"))) << text.toStdString();
    // The last field is the stored right, 2 for "Nicht sichtbar", so the tick made in the
    // inspector has reached the text written at close.
    EXPECT_TRUE(text.contains(QStringLiteral("R~1~1~1~BTNDELETE~2~"))) << text.toStdString();
}

#include "fappguard_test.moc"
