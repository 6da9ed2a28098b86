// The article form, the article list and the material list, driven as a user
// does (offscreen, message boxes answered by the script): opening, searching
// and creating, delete with its refusals, printing "Artikelstamm" to PDF,
// the first search of the article list, the material list's CSV file.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QToolButton>
#include <QVariantMap>

#include "articles/artikelform/fartikel.h"
#include "components/util/warengruppencombo.h"
#include "articles/reiter/dialoge.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbcheckbox.h"
#include "articles/artikelform/fartliste.h"
#include "articles/artikelform/fmatlist.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "articles/testing/qsliste.h"
#include "components/grid/dbgrid.h"
#include "core/forms/artikelreiterseite.h"
#include "core/forms/listenfenster.h"
#include "core/forms/listendienste.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/dataglobal.h"
#include "platform/db/database.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/fensterdienste/listendienste_output.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dbmemo.h"
#include "platform/vcl/form.h"

void Formulare_Artikelform_Registrieren(TFormularRegister& r);
void Formulare_Kostenstellen_Registrieren(TFormularRegister& r);
void Formulare_Qualitaet_Registrieren(TFormularRegister& r);
void Schnittstellen_Qualitaetsseiten_Registrieren(TFormularRegister& r);
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);
void Formulare_VkArtikel_Registrieren(TFormularRegister& r);

// The quality area's inspection plan tab: the articles it was loaded with
// and how often it was told to save.
class TestPruefplanReiter : public mv::vcl::Form, public IArtikelReiterSeite, public IArtikelReiterSpeichern {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikel_Pruefplan")
public:
    explicit TestPruefplanReiter(QWidget* owner = nullptr) : mv::vcl::Form(owner) {}
    void _Laden(const QString& nr, QObject* artikel, const QVariantMap&) override
    {
        geladen << nr;
        mitDatensatz = artikel != nullptr;
    }
    bool _Speichern() override
    {
        ++gespeichert;
        return true;
    }
    QStringList geladen;
    bool mitDatensatz = false;
    int gespeichert = 0;
};

// A window of another area the article form opens by its class: it notes
// the key it was handed while it was made.
class TestSchluesselFenster : public mv::vcl::Form {
    Q_OBJECT
public:
    explicit TestSchluesselFenster(QWidget* owner = nullptr) : mv::vcl::Form(owner)
    {
        gemacht << _Formularschluessel(this);
        offen << this;
    }
    static inline QList<TFormularSchluessel> gemacht;
    static inline QList<QPointer<TestSchluesselFenster>> offen;
};

namespace {

class Fenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Qualitaetsseiten_Registrieren(Formularregister());
        MDIProcessControl_MV = new TMDIProcessControl_MV();
        m_artikel = std::make_unique<T_dataArtikel>();
        m_material = std::make_unique<T_dataMaterial>();
        m_report = std::make_unique<T_dataReport>();
        _Listendienste_Registrieren();
        Formulare_Artikelform_Registrieren(Formularregister());
        Aktuelle_Benutzernummer = 7;
        QDir ordner(mv::testing::testWorkDir() + QStringLiteral("/artikelform_")
                    + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ordner.removeRecursively();
        ordner.mkpath(QStringLiteral("."));
        Aktuelles_Benutzerverzeichnis = ordner.absolutePath() + QLatin1Char('/');
        Report_Verzeichnis = QDir(QStringLiteral(MV_ARTIKELFORM_PROJECTS)).absolutePath() + QLatin1Char('/');
    }
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        for (mv::vcl::Form* f : m_formen)
            if (f)
                f->free();
        abarbeiten();
        Formularregister().leeren();
        Listendienste() = TListendienste();
        Artikelliste_Erzeugt = Materialliste_Erzeugt = false;
        m_report.reset();
        m_material.reset();
        m_artikel.reset();
        delete MDIProcessControl_MV;
        MDIProcessControl_MV = nullptr;
        Report_Verzeichnis.clear();
        Aktuelles_Benutzerverzeichnis.clear();
        Aktuelle_Benutzernummer = 0;
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    static void abarbeiten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // the quotations area's new-article dialog, when it opens, driven as a
    // user does: the number typed over the proposal (which is noted), then
    // "Übernehmen"; "Abbrechen" when not taken over or when it stays open
    void neueNummerTippen(const QString& getippt, bool uebernehmen, QString* vorschlag = nullptr)
    {
        mv::vcl::Form::setModalDriver([=](mv::vcl::Form& d) {
            ASSERT_EQ(d.className(), QStringLiteral("TFArtikelNeu"));
            auto* nummer = d.findChild<QLineEdit*>(QStringLiteral("edt_NeuArtikelNr"));
            auto* knopfUebernehmen = d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
            auto* knopfAbbrechen = d.findChild<QPushButton*>(QStringLiteral("btn_Abbrechen"));
            ASSERT_TRUE(nummer && knopfUebernehmen && knopfAbbrechen);
            if (vorschlag)
                *vorschlag = nummer->text();
            nummer->setFocus();
            QTest::keyClick(nummer, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(nummer, getippt);
            if (uebernehmen)
                QTest::mouseClick(knopfUebernehmen, Qt::LeftButton);
            if (d.modalResult() == 0)
                QTest::mouseClick(knopfAbbrechen, Qt::LeftButton);
        });
    }
    template <class T>
    T* oeffnen(const QString& schluessel = QString())
    {
        Formular_Schluessel = schluessel;
        T* f = mv::vcl::createForm<T>();
        Formular_Schluessel.clear();
        f->show();
        m_formen << f;
        return f;
    }
    void artikel(const QString& nr, int nummer, const QString& bez = QString())
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('%1', %2, 'E', '%3')")
                 .arg(nr)
                 .arg(nummer)
                 .arg(bez));
    }
    void suchen(TFArtikel* f, const QString& nr)
    {
        f->edt_Artikelnummer->setText(nr);
        f->btn_Aktualisieren->setEnabled(true);
        f->_Artikel_Suchen();
    }
    // the report of the article form, offered to everybody, as a PDF file
    void bericht(const char* report, const char* gruppe)
    {
        static int nr = 0;
        ++nr;
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values "
                            "(%1, '%2', '%2.rav', '%2', '%3')")
                 .arg(100 + nr)
                 .arg(QLatin1String(report), QLatin1String(gruppe)));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL) values (%1, "
                            "'<ALLE>', 'Drucker', 'J')")
                 .arg(100 + nr));
        mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
            auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
            if (!dialog) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
            dialog->btn_Start->click();
        });
    }
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataMaterial> m_material;
    std::unique_ptr<T_dataReport> m_report;
    QList<QPointer<mv::vcl::Form>> m_formen;
};

TEST_F(Fenster, FromTheMenuEmptyAndDisabledThenANewArticleByItsNumber)
{
    // the article table is empty: nothing is written on opening
    TFArtikel* f = oeffnen<TFArtikel>();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), 0);
    EXPECT_FALSE(f->Bearbeitung_Frei());
    EXPECT_FALSE(f->pnl_Client->isEnabled());
    EXPECT_FALSE(f->btn_Loeschen->isEnabled());
    EXPECT_FALSE(f->TabArtikel->active());
    EXPECT_EQ(f->caption(), QStringLiteral("Artikel"));
    EXPECT_EQ(f->objectName(), QStringLiteral("TFArtikel"));

    // an unknown number answered "Ja": created, shown, the description focused
    m_boxen->answer(mv::vcl::mrYes);
    f->edt_Artikelnummer->setText(QStringLiteral("ab-1"));
    f->_Artikel_Suchen();
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Der angegebene Artikel wurde nicht gefunden.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1'")), 1);
    EXPECT_TRUE(f->Bearbeitung_Frei());
    EXPECT_TRUE(f->pnl_Client->isEnabled());
    EXPECT_EQ(f->Angezeigte_Nummer(), QStringLiteral("AB-1"));
    EXPECT_EQ(f->focusWidget(), f->dbArtikelbez);
    EXPECT_EQ(f->caption(), QStringLiteral(" Artikel: AB-1"));

    // the description typed and saved: the caption carries its first line
    f->TabArtikel->edit();
    f->TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Welle\r\nDurchmesser 20"));
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(f->caption(), QStringLiteral(" Artikel: AB-1 [Welle]"));
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZEICHNUNG from ARTIKEL where ARTIKELNR = 'AB-1'")).toString(),
              QStringLiteral("Welle Durchmesser 20"));

    // an unknown number answered "Nein" writes nothing
    m_boxen->answer(mv::vcl::mrNo);
    suchen(f, QStringLiteral("AB-2"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), 1);
    EXPECT_EQ(f->Angezeigte_Nummer(), QStringLiteral("AB-1"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Neu" opens the quotations area's new-article dialog with the proposal:
// the number typed there is created, a taken one refused, cancelled nothing.
TEST_F(Fenster, NewArticleNumberFromTheNewArticleDialog)
{
    artikel(QStringLiteral("AB-1"), 1);
    Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
    Formulare_VkArtikel_Registrieren(Formularregister());
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    struct Fall {
        const char* name;
        QString getippt;
        bool uebernehmen;
        QString meldung;
        QString angezeigt;
    };
    const Fall faelle[] = {
        {"cancelled", QStringLiteral("NEU-7"), false, QString(), QStringLiteral("AB-1")},
        {"taken", QStringLiteral("AB-1"), true,
         QStringLiteral("Die angegebene Artikelnummer existiert bereits.\r\nBitte geben Sie eine andere Artikelnummer ein."),
         QStringLiteral("AB-1")},
        {"new", QStringLiteral("NEU-7"), true, QString(), QStringLiteral("NEU-7")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QString vorschlag;
        neueNummerTippen(fall.getippt, fall.uebernehmen, &vorschlag);
        m_boxen->clear();
        f->_Artikel_Neu();
        mv::vcl::Form::setModalDriver(nullptr);
        EXPECT_FALSE(vorschlag.isEmpty());
        EXPECT_EQ(m_boxen->texts(), fall.meldung.isEmpty() ? QStringList() : QStringList{fall.meldung});
        EXPECT_EQ(f->Angezeigte_Nummer(), fall.angezeigt);
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Fenster, AHandedOverKey)
{
    artikel(QStringLiteral("ALT-1"), 1);
    artikel(QStringLiteral("NEU-1"), 2);
    struct Fall {
        const char* name;
        QString schluessel;
        int antwort;
        QString gezeigt;
        int artikel;
    };
    const Fall faelle[] = {
        {"an existing article", QStringLiteral("ALT-1"), 0, QStringLiteral("ALT-1"), 2},
        {"unknown, answered Nein: the newest", QStringLiteral("X-9"), mv::vcl::mrNo, QStringLiteral("NEU-1"), 2},
        {"unknown, answered Ja: created", QStringLiteral("x-9"), mv::vcl::mrYes, QStringLiteral("X-9"), 3},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        if (c.antwort)
            m_boxen->answer(c.antwort);
        TFArtikel* f = oeffnen<TFArtikel>(c.schluessel);
        EXPECT_TRUE(f->Bearbeitung_Frei());
        EXPECT_EQ(f->Angezeigte_Nummer(), c.gezeigt);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), c.artikel);
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        EXPECT_EQ(m_boxen->pendingAnswers(), 0);
    }
}

// The article form hands the shown article to the windows it opens as their
// own key; a window of the class made next without one gets none.
TEST_F(Fenster, WindowsOpenedFromTheArticleTakeItAsTheirKey)
{
    artikel(QStringLiteral("AB-1"), 1, QStringLiteral("Welle"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    ASSERT_EQ(f->Angezeigte_Nummer(), QStringLiteral("AB-1"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrOk); });
    struct Fall {
        const char* klasse;
        std::function<void()> oeffnen;
        TFormularSchluessel schluessel;
    };
    const Fall faelle[] = {
        {"TFArtikelHistorie", [f] { f->btn_Historie->click(); }, TFormularSchluessel(QStringLiteral("AB-1"))},
        {"TFLiefBewert", [f] { f->btn_Lieferantenbewertung->click(); },
         TFormularSchluessel(QStringLiteral("AB-1"), QStringLiteral("A"))},
        {"TFVerfuegbarkeit",
         [f] {
             f->edt_Menge->setText(QStringLiteral("2,5"));
             f->btn_Verfuegbarkeit->click();
         },
         TFormularSchluessel(QStringLiteral("AB-1"), QStringLiteral("2,5"))},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.klasse);
        const QString klasse = QLatin1String(c.klasse);
        Formularregister().registrieren<TestSchluesselFenster>(klasse);
        TestSchluesselFenster::gemacht.clear();
        c.oeffnen();
        ASSERT_EQ(TestSchluesselFenster::gemacht.size(), 1);
        EXPECT_TRUE(TestSchluesselFenster::gemacht.first() == c.schluessel)
            << TestSchluesselFenster::gemacht.first().Schluessel.toStdString() << " / "
            << TestSchluesselFenster::gemacht.first().Schluessel_2.toStdString();
        EXPECT_TRUE(Formular_Schluessel.isEmpty() && Formular_Schluessel_2.isEmpty());
        if (mv::vcl::Form* danach = Formularregister().erzeugen(klasse, nullptr))
            danach->free();
        ASSERT_EQ(TestSchluesselFenster::gemacht.size(), 2);
        EXPECT_TRUE(TestSchluesselFenster::gemacht.last().leer());
        Formularregister().entfernen(klasse);
    }
    mv::vcl::Form::setModalDriver(nullptr);
    for (const QPointer<TestSchluesselFenster>& w : TestSchluesselFenster::offen)
        if (w)
            w->free();
    TestSchluesselFenster::offen.clear();
}

TEST_F(Fenster, DeleteIsRefusedWhileUsedAndTakesEverythingOtherwise)
{
    artikel(QStringLiteral("AB-1"), 1, QStringLiteral("Welle"));
    artikel(QStringLiteral("AB-2"), 2);
    artikel(QStringLiteral("BG-1"), 3);
    exec(QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR) values (1, 'AB-1')"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'AB-1', 10, "
                        "'AB-2', 1)"));
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS) values (1, 'AB-1', 10)"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (1, 1, 1, 'AB-1')"));
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (2, 1, 2, 'AB-1')"));
    Formularregister().registrieren<TestPruefplanReiter>(QStringLiteral("TFArtikel_Pruefplan"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    f->aopgr_Artikel->setCurrentWidget(f->aopgr_Artikel->findChild<QWidget*>(QStringLiteral("aop_Pruefplan")));
    auto* plan = f->aopgr_Artikel->findChild<TestPruefplanReiter*>();
    ASSERT_NE(plan, nullptr);

    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Artikel \"AB-1\" kann nicht gelöscht werden. Es bestehen 2 "
                                                   "Aufträge, die diesen Artikel verwenden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1'")), 1);

    // a part of another bill of materials is refused too
    exec(QStringLiteral("delete from AUFPOS"));
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (2, 'BG-1', 10, "
                        "'AB-1', 2)"));
    f->btn_Loeschen->click();
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("Er ist Teil von 1 Stückliste(n)")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1'")), 1);

    // free: asked, deleted with descriptions, bill of materials and work
    // plan; the next article is shown
    exec(QStringLiteral("delete from STUECK_A where ARTIKELNR = 'BG-1'"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Artikel \"AB-1\" wurde gelöscht."));
    for (const char* t : {"ARTIKEL", "ARTIKEL_BEZEICHNUNG", "STUECK_A", "ARBEIT_A"})
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1 where ARTIKELNR = 'AB-1'").arg(QLatin1String(t))), 0)
            << t;
    EXPECT_EQ(f->Angezeigte_Nummer(), QStringLiteral("AB-2"));
    // the tabs let go of the article before it went, then follow to the next
    ASSERT_GE(plan->geladen.size(), 3) << plan->geladen.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(plan->geladen.first(), QStringLiteral("AB-1"));
    EXPECT_TRUE(plan->geladen.contains(QString()));
    EXPECT_EQ(plan->geladen.last(), QStringLiteral("AB-2"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// the database refuses the delete: told, the article stays and is shown
TEST_F(Fenster, ARefusedDeleteIsToldAndKeepsTheArticle)
{
    artikel(QStringLiteral("AB-1"), 1, QStringLiteral("Welle"));
    artikel(QStringLiteral("AB-2"), 2);
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS) values (1, 'AB-1', 10)"));
    exec(QStringLiteral("create exception E_ARTIKEL_TEST 'gesperrt'"));
    exec(QStringLiteral("create trigger ARTIKEL_TEST for ARTIKEL before delete as begin exception E_ARTIKEL_TEST; end"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    // the window's dataset deletes nothing itself
    EXPECT_TRUE(f->TabArtikel->deleteSql().isEmpty());
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den Artikel \"AB-1\" wirklich löschen?"));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TArtikelstamm.Loeschen()"));
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Fehler beim Löschen des Artikels \"AB-1\".")))
        << berichtTexte().first().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A where ARTIKELNR = 'AB-1'")), 1);
    EXPECT_EQ(f->Angezeigte_Nummer(), QStringLiteral("AB-1"));
}

TEST_F(Fenster, TabsOfOtherAreasSayNotYetAvailable)
{
    artikel(QStringLiteral("AB-1"), 1);
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    auto* seite = f->aopgr_Artikel->findChild<QWidget*>(QStringLiteral("aop_Einkauf"));
    ASSERT_NE(seite, nullptr);
    f->aopgr_Artikel->setCurrentWidget(seite);
    auto* l = seite->findChild<QLabel*>(QStringLiteral("lbl_NichtVerfuegbar_TFArtikel_Einkauf"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), _Nicht_Enthalten_Text(QStringLiteral("TFArtikel_Einkauf")));
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFArtikel_Einkauf")));
    // the stock figures are the stock area's, which is always there
    EXPECT_EQ(f->lbl_Lagerbestand->text(), QStringLiteral("0,00"));
}

TEST_F(Fenster, ReorderLevelWrittenIntoTheArticle)
{
    artikel(QStringLiteral("AB-1"), 1);
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE) values (1, 'A', 'AB-1', "
                        "current_timestamp - 30, -730)"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    // without lead time: asked for it
    f->btn_Meldebestand->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Zum Berechnen des Meldebestandes bitte die Durchlaufzeit "
                                                   "eintragen!"));
    f->TabArtikel->edit();
    f->TabArtikel->fieldByName(QStringLiteral("DURCHLAUFZEIT")).setAsInteger(10);
    f->btn_Meldebestand->click();
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MELDEBESTAND from ARTIKEL where ARTIKELNR = 'AB-1'")).toDouble(), 20);
}

// "Artikel" as a new user: "Neu" with the proposed number, a part in the
// bill of materials, an operation, "Drucken" of "Artikelstamm" as PDF.
// The bill-of-materials and production tabs are another area's: where they
// are not registered, part and operation are written as those tabs would.
TEST_F(Fenster, ANewUserCreatesAnArticleAndPrintsItsSheet)
{
    artikel(QStringLiteral("SCHRAUBE-M8"), 1, QStringLiteral("Sechskantschraube M8"));
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (100, 'Laser')"));
    Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
    Formulare_VkArtikel_Registrieren(Formularregister());
    TFArtikel* f = oeffnen<TFArtikel>();
    QString vorschlag;
    neueNummerTippen(QStringLiteral("halter-1"), true, &vorschlag);
    f->btn_Neu->click();
    // from here the print dialog is driven
    bericht("Artikelstamm", "RGArtikelstamm");
    EXPECT_FALSE(vorschlag.isEmpty());
    ASSERT_EQ(f->Angezeigte_Nummer(), QStringLiteral("HALTER-1"));
    f->TabArtikel->edit();
    f->TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Halter verschraubt"));
    ASSERT_TRUE(f->_Daten_Speichern());
    if (!Formularregister().vorhanden(QStringLiteral("TFArtikel_Stueckliste"))) {
        ASSERT_TRUE(m_artikel->_Artikel_Stueckliste_Position_Einfuegen(QStringLiteral("HALTER-1"),
                                                                       QStringLiteral("SCHRAUBE-M8"), 10, 4, 0));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST, RZEIT, EZEIT, ARBGANG) values "
                            "(1, 'HALTER-1', 10, 100, 15, 2.5, 'Laserschneiden')"));
        f->_Artikeltyp_Baugruppe_Setzen();
    }
    EXPECT_EQ(f->lbl_ArtikelTyp->text(), QStringLiteral("Baugruppe"));

    f->btn_Drucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Artikelstamm.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    for (const char* erwartet : {"Artikelstamm", "HALTER-1", "Halter verschraubt", "SCHRAUBE-M8", "Sechskantschraube M8",
                                 "Laserschneiden"})
        EXPECT_TRUE(text.contains(QLatin1String(erwartet))) << erwartet << "\n" << text.toStdString();
    f->grab().save(Aktuelles_Benutzerverzeichnis + QStringLiteral("artikel.png"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Fenster, TheArticleListsFirstSearch)
{
    for (int i = 1; i <= 105; ++i)
        artikel(QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), i);
    auto* l = oeffnen<TFArtListe>();
    // shown: the first search lists the 100 newest without the hint
    EXPECT_EQ(l->Anzahl(), 100);
    EXPECT_FALSE(l->lbl_OptimierterFilterHinweis->isVisibleTo(l));
    EXPECT_TRUE(l->btn_Uebernehmen->isEnabled());
    // a second unfiltered one shows it
    l->BtSQLSuche->click();
    EXPECT_EQ(l->Anzahl(), 100);
    EXPECT_TRUE(l->lbl_OptimierterFilterHinweis->isVisibleTo(l));
    EXPECT_TRUE(l->lbl_OptimierterFilterHinweis->text().contains(QStringLiteral("maximal 100 Artikel")));
    // a filter lifts the limit and the hint
    l->edt_ArtikelNr->setText(QStringLiteral("A1"));
    l->BtSQLSuche->click();
    EXPECT_EQ(l->Anzahl(), 6);
    EXPECT_FALSE(l->lbl_OptimierterFilterHinweis->isVisibleTo(l));
    // "Übernehmen" hands over the current row
    l->_Uebernehmen();
    EXPECT_TRUE(_Auswahl_Von(l).Gewaehlt);
    EXPECT_FALSE(_Auswahl_Von(l).Nummer.isEmpty());
    Auswahl_Nummer.clear();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The count label is not worked out by a search; "Anzahl Artikel" writes
// the rows found into it.
TEST_F(Fenster, TheArticleCountButtonShowsTheRowsFound)
{
    for (int i = 1; i <= 3; ++i)
        artikel(QStringLiteral("A%1").arg(i), i);
    artikel(QStringLiteral("B1"), 4);
    auto* l = oeffnen<TFArtListe>();
    auto* anzahl = l->findChild<QPushButton*>(QStringLiteral("btAnzahlArtikel"));
    ASSERT_NE(anzahl, nullptr);
    EXPECT_EQ(anzahl->text(), QStringLiteral("Anzahl Artikel"));
    EXPECT_EQ(l->lbl_Anzahl->text(), QStringLiteral("Anzahl Artikel: (noch nicht berechnet)"));
    anzahl->click();
    EXPECT_EQ(l->lbl_Anzahl->text(), QStringLiteral("Anzahl Artikel: 4"));
    l->edt_ArtikelNr->setText(QStringLiteral("A"));
    l->BtSQLSuche->click();
    EXPECT_EQ(l->lbl_Anzahl->text(), QStringLiteral("Anzahl Artikel: (noch nicht berechnet)"));
    anzahl->click();
    EXPECT_EQ(l->lbl_Anzahl->text(), QStringLiteral("Anzahl Artikel: 3"));
    l->edt_ArtikelNr->setText(QStringLiteral("X"));
    l->BtSQLSuche->click();
    anzahl->click();
    EXPECT_EQ(l->lbl_Anzahl->text(), QStringLiteral("Anzahl Artikel: 0"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Übernehmen" hands over number, name, unit and type; a locked article
// only after "Ja" ("Nein" closes without one); a view kept by "Ansicht
// zwischenspeichern" is not searched again when the list is shown again.
TEST_F(Fenster, TheArticleListHandsOverAndKeepsItsView)
{
    artikel(QStringLiteral("A1"), 1, QStringLiteral("Eins"));
    artikel(QStringLiteral("A2"), 2, QStringLiteral("Zwei"));
    exec(QStringLiteral("update ARTIKEL set MEHNR = 4, TYP = 'P' where ARTIKELNR = 'A1'"));
    exec(QStringLiteral("update ARTIKEL set GESPERRT = 'J' where ARTIKELNR = 'A2'"));
    auto* l = oeffnen<TFArtListe>();
    EXPECT_EQ(l->brArtikel->objectName(), QStringLiteral("brArtikel"));
    EXPECT_EQ(l->BtSQLSuche->objectName(), QStringLiteral("BtSQLSuche"));
    ASSERT_EQ(l->Anzahl(), 2);
    const auto waehlen = [l](const char* nr) {
        if (!l->isVisible())
            l->show();
        ASSERT_TRUE(l->brArtikel->Locate(QStringLiteral("ARTIKELNR"), QLatin1String(nr)));
        l->brArtikel->OnDblClick(*l->brArtikel);
    };
    waehlen("A1");
    const TAuswahl a1 = _Auswahl_Von(l);
    EXPECT_EQ(a1.Nummer, QStringLiteral("A1"));
    EXPECT_EQ(a1.Name, QStringLiteral("Eins"));
    EXPECT_EQ(a1.Zusatz, QStringLiteral("4"));
    EXPECT_EQ(l->Artikeltyp(), QStringLiteral("P"));
    // the launcher's article pick reads the type from the list; nothing
    // program-wide carries it
    EXPECT_EQ(l->property("Artikeltyp").toString(), QStringLiteral("P"));
    EXPECT_TRUE(_dataGlobal->Uebergabe_Text_1.isEmpty());
    EXPECT_FALSE(l->isVisible());

    // a blocked article refused: the list kept for the next pick holds no
    // choice, not even the one of the pick before
    m_boxen->answer(mv::vcl::mrNo);
    waehlen("A2");
    EXPECT_FALSE(_Auswahl_Von(l).Gewaehlt);
    EXPECT_TRUE(l->Artikeltyp().isEmpty());
    EXPECT_FALSE(l->isVisible());
    m_boxen->answer(mv::vcl::mrYes);
    waehlen("A2");
    EXPECT_EQ(_Auswahl_Von(l).Nummer, QStringLiteral("A2"));

    // a kept view: the narrowed rows stay while a new article is not read
    l->show();
    l->edt_Bezeichnung->setText(QStringLiteral("Zwei"));
    l->BtSQLSuche->click();
    ASSERT_EQ(l->Anzahl(), 1);
    l->cbListe_Speichern->setChecked(true);
    l->close();
    artikel(QStringLiteral("A3"), 3, QStringLiteral("Zwei auch"));
    l->show();
    EXPECT_EQ(l->brArtikel->Count(), 1);
    // without it the filters are reset and the list read anew
    l->cbListe_Speichern->setChecked(false);
    l->close();
    l->show();
    EXPECT_TRUE(l->edt_Bezeichnung->text().isEmpty());
    EXPECT_EQ(l->Anzahl(), 3);
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Auswahl_Zusatz.clear();
    _dataGlobal->Uebergabe_Text_1.clear();
    _dataGlobal->Uebergabe_Wert_1 = 0;
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The stock booking and the settings tick article types on the list before
// showing it: the reset on showing keeps them, once.
TEST_F(Fenster, ArticleTypesTickedByACallerNarrowTheListOnce)
{
    artikel(QStringLiteral("A1"), 1, QStringLiteral("Eins"));
    artikel(QStringLiteral("A2"), 2, QStringLiteral("Zwei"));
    exec(QStringLiteral("update ARTIKEL set TYP = 'K' where ARTIKELNR = 'A1'"));
    exec(QStringLiteral("update ARTIKEL set TYP = 'B' where ARTIKELNR = 'A2'"));
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (1, 'K', 'Kaufteil')"));
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (2, 'B', 'Baugruppe')"));
    auto* l = oeffnen<TFArtListe>();
    ASSERT_EQ(l->Anzahl(), 2);
    l->close();
    QWidget* typen = l->findChild<QWidget*>(QStringLiteral("cblArtikeltyp"));
    ASSERT_NE(typen, nullptr);
    typen->setProperty("text", QStringLiteral("'Kaufteil'"));
    l->show();
    EXPECT_EQ(typen->property("text").toString(), QStringLiteral("'Kaufteil'"));
    ASSERT_EQ(l->Anzahl(), 1);
    EXPECT_EQ(l->brArtikel->GetAsString(QStringLiteral("ARTIKELNR")).trimmed(), QStringLiteral("A1"));
    // the next showing without a preset lists every type again
    l->close();
    l->show();
    EXPECT_TRUE(typen->property("text").toString().isEmpty());
    EXPECT_EQ(l->Anzahl(), 2);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Two windows: a description saved in the article form shows in the open
// article list without "Suchen".
TEST_F(Fenster, AnArticleSavedInItsFormShowsInTheOpenList)
{
    artikel(QStringLiteral("A1"), 1, QStringLiteral("Alt"));
    artikel(QStringLiteral("A2"), 2, QStringLiteral("Zwei"));
    auto* l = oeffnen<TFArtListe>();
    ASSERT_EQ(l->Anzahl(), 2);
    const auto bezeichnungen = [l] {
        QStringList b;
        for (int i = 0; i < l->brArtikel->Count(); ++i)
            b << l->brArtikel->GetAsStringByIndex(i, QStringLiteral("ARTIKELBEZ")).trimmed();
        return b;
    };
    ASSERT_TRUE(bezeichnungen().contains(QStringLiteral("Alt")));
    auto* f = oeffnen<TFArtikel>();
    suchen(f, QStringLiteral("A1"));
    f->TabArtikel->edit();
    f->TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Neu"));
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_TRUE(bezeichnungen().contains(QStringLiteral("Neu"))) << bezeichnungen().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(bezeichnungen().contains(QStringLiteral("Alt")));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// the customer typed into the article is checked; a check that fails is
// shown as the problem it is, not as "customer not found"
TEST_F(Fenster, ACustomerCheckThatFailsIsNotTakenForAnUnknownCustomer)
{
    artikel(QStringLiteral("A1"), 1, QStringLiteral("Alt"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR) values ('10001')"));
    auto* f = oeffnen<TFArtikel>();
    suchen(f, QStringLiteral("A1"));
    f->TabArtikel->edit();
    const auto tippen = [f](const QString& nr) {
        f->dbKundenNr->setFocus();
        QTest::keyClick(f->dbKundenNr, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->dbKundenNr, nr);
        QTest::keyClick(f->dbKundenNr, Qt::Key_Return);
    };
    const int vorher = m_boxen->count();
    tippen(QStringLiteral("10001"));
    EXPECT_EQ(m_boxen->count(), vorher);
    tippen(QStringLiteral("99999"));
    ASSERT_EQ(m_boxen->count(), vorher + 1);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Kunde 99999 konnte nicht gefunden werden."));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // the check's database cannot be reached
    mv::db::Database kaputt;
    kaputt.setDatabaseName(m_path + QStringLiteral(".gibts_nicht"));
    kaputt.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")});
    _dataGlobal->setHauptDatenbank(&kaputt, m_tr.get());
    tippen(QStringLiteral("10001"));
    _dataGlobal->setHauptDatenbank(m_db.get(), m_tr.get());
    EXPECT_EQ(m_boxen->count(), vorher + 1);
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFArtikel.dbKundenNrExit"));
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Problem beim Prüfen des Kunden.")));
}

// Two forms on one article: what one saves shows in the other without a
// reload, unless the other holds changes of its own; a form showing
// another article stays as it is.
TEST_F(Fenster, AnArticleSavedInOneFormShowsInTheOtherUnlessItHoldsChanges)
{
    artikel(QStringLiteral("AB-1"), 1, QStringLiteral("Alt"));
    artikel(QStringLiteral("AB-2"), 2, QStringLiteral("Zwei"));
    auto* a = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    // handed over in small letters: the record base knows the shown number
    auto* b = oeffnen<TFArtikel>(QStringLiteral("ab-1"));
    // opened from the menu and loaded by its caller: shown and free to edit
    auto* andere = oeffnen<TFArtikel>();
    ASSERT_TRUE(andere->Laden(QStringLiteral("AB-2")));
    EXPECT_TRUE(andere->Bearbeitung_Frei());
    EXPECT_TRUE(andere->pnl_Client->isEnabled());
    ASSERT_EQ(b->Schluessel(), QStringLiteral("AB-1"));
    const auto bezeichnung = [](TFArtikel* f) {
        return f->TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
    };

    a->TabArtikel->edit();
    a->TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Neu"));
    ASSERT_TRUE(a->_Daten_Speichern());
    EXPECT_EQ(bezeichnung(b), QStringLiteral("Neu"));
    EXPECT_EQ(b->caption(), QStringLiteral(" Artikel: AB-1 [Neu]"));
    EXPECT_FALSE(b->Geaendert());
    EXPECT_EQ(bezeichnung(andere), QStringLiteral("Zwei"));
    EXPECT_EQ(andere->caption(), QStringLiteral(" Artikel: AB-2 [Zwei]"));

    // the type set by the production tab, and a value a header dialog posted,
    // committed when the article is left
    a->_Artikeltyp_Baugruppe_Setzen();
    EXPECT_EQ(b->TabArtikel->fieldByName(QStringLiteral("TYP")).asString(), QStringLiteral("B"));
    a->TabArtikel->edit();
    a->TabArtikel->fieldByName(QStringLiteral("MINBESTAND")).setAsDouble(7);
    a->TabArtikel->post();
    EXPECT_TRUE(a->Geaendert());
    suchen(a, QStringLiteral("AB-2"));
    EXPECT_EQ(b->TabArtikel->fieldByName(QStringLiteral("MINBESTAND")).asDouble(), 7);
    suchen(a, QStringLiteral("AB-1"));
    // "Abbrechen" of the record base drops a posted value
    a->TabArtikel->edit();
    a->TabArtikel->fieldByName(QStringLiteral("MINBESTAND")).setAsDouble(9);
    a->TabArtikel->post();
    a->Abbrechen();
    EXPECT_FALSE(a->Geaendert());
    EXPECT_EQ(a->TabArtikel->fieldByName(QStringLiteral("MINBESTAND")).asDouble(), 7);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1' and MINBESTAND = 7")), 1);

    // the other form's unsaved reorder level is not read over
    b->TabArtikel->edit();
    b->TabArtikel->fieldByName(QStringLiteral("MELDEBESTAND")).setAsDouble(40);
    a->TabArtikel->edit();
    a->TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).setAsString(QStringLiteral("Neuer"));
    ASSERT_TRUE(a->_Daten_Speichern());
    EXPECT_TRUE(b->Geaendert());
    EXPECT_EQ(b->TabArtikel->fieldByName(QStringLiteral("MELDEBESTAND")).asDouble(), 40);
    EXPECT_EQ(bezeichnung(b), QStringLiteral("Neu"));

    // closing saves without a question, as the form always did
    b->close();
    abarbeiten();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = 'AB-1' and MELDEBESTAND = 40")), 1);
    EXPECT_EQ(m_boxen->texts(), QStringList());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Drucken" of the article list prints the listed articles through the
// window's print button, their print rows gone afterwards.
TEST_F(Fenster, TheArticleListPrintsItsArticles)
{
    artikel(QStringLiteral("WELLE-1"), 1, QStringLiteral("Welle gedreht"));
    artikel(QStringLiteral("FLANSCH-2"), 2, QStringLiteral("Flansch gebohrt"));
    bericht("Artikelliste", "RGArtikelliste");
    auto* l = oeffnen<TFArtListe>();
    ASSERT_EQ(l->Anzahl(), 2);
    l->btn_Drucken->click();
    const QString pdf = Aktuelles_Benutzerverzeichnis + QStringLiteral("Artikelliste.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdf);
    for (const char* erwartet : {"Artikelliste", "WELLE-1", "FLANSCH-2"})
        EXPECT_TRUE(text.contains(QLatin1String(erwartet))) << erwartet << "\n" << text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TEMP_DRUCK")).toInt(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Fenster, TheMaterialListsCsvFile)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATY, FORMATZ, AKTIV) "
                        "values (1, 'Blech; verzinkt', 'DX51D', 2000, 1000, 2, 'J')"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATY, FORMATZ, AKTIV) "
                        "values (2, 'Blech', 'S235', 2500, 1250, 3, 'J')"));
    auto* m = oeffnen<TFMatlist>();
    m->BtSQLstartenClick();
    ASSERT_EQ(m->grd_Material->Count(), 2);
    const QString pfad = m->_CSV_Export();
    ASSERT_FALSE(pfad.isEmpty());
    EXPECT_TRUE(QFileInfo(pfad).fileName().contains(QRegularExpression(QStringLiteral("^Materialliste_\\d{6}_\\d{6}$"))))
        << pfad.toStdString();
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    // the title line holds the visible columns only, separated by ";"
    EXPECT_TRUE(zeilen.at(0).contains(QStringLiteral("Bezeichnung;")));
    EXPECT_FALSE(zeilen.at(0).contains(QStringLiteral("ERFASSUNGSDATUM")));
    EXPECT_TRUE(pfad.startsWith(Aktuelles_Benutzerverzeichnis));
    EXPECT_TRUE(QString(zeilen.at(1) + zeilen.at(2)).contains(QStringLiteral("\"Blech; verzinkt\"")));

    // a pick hands over the material; "Schließen" afterwards none
    m->_Uebernehmen();
    EXPECT_GT(m->Gewaehlt_MaterialNr, 0);
    EXPECT_EQ(_Auswahl_Von(m).Nummer, QString::number(m->Gewaehlt_MaterialNr));
    m->_Schliessen();
    EXPECT_EQ(m->Gewaehlt_MaterialNr, 0);
    EXPECT_FALSE(_Auswahl_Von(m).Gewaehlt);
}

// The material list shows the materials of its filter as it is shown, under
// its name as the title; a search narrows it, a material the service copies
// shows at once, and the picked material with its unit is handed over by
// "Übernehmen" (double click alike).
TEST_F(Fenster, TheMaterialListSearchesOnRequestAndShowsNewMaterials)
{
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATY, FORMATZ, AKTIV, "
                        "MEHNR) values (1, 'Blech', 'DX51D', 2000, 1000, 2, 'J', 3)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, MATWERKST, FORMATX, FORMATY, FORMATZ, AKTIV, "
                        "MEHNR) values (2, 'Rundstahl', 'S235', 0, 0, 20, 'J', 3)"));
    auto* m = oeffnen<TFMatlist>();
    EXPECT_EQ(m->objectName(), QStringLiteral("TFMatlist"));
    EXPECT_EQ(m->grd_Material->objectName(), QStringLiteral("grd_Material"));
    EXPECT_EQ(m->btn_Schliessen->text(), QStringLiteral("Schließen"));
    EXPECT_EQ(m->caption(), QStringLiteral("Liste der Materialien"));
    EXPECT_EQ(m->grd_Material->Count(), 2);
    EXPECT_FALSE(m->btn_NeuesMaterial->isEnabled());
    // Enter in a filter field searches
    m->edt_Bezeichnung->setText(QStringLiteral("Ble"));
    emit m->edt_Bezeichnung->returnPressed();
    ASSERT_EQ(m->grd_Material->Count(), 1);

    ASSERT_TRUE(m_material->_Mat_Make_Kopie(1, 0));
    EXPECT_EQ(m->grd_Material->Count(), 2);  // the copy is a "Blech" as well

    m->grd_Material->Locate(QStringLiteral("MATERIALNR"), QStringLiteral("1"));
    m->grd_Material->OnDblClick(*m->grd_Material);
    EXPECT_EQ(m->Gewaehlt_MaterialNr, 1);
    EXPECT_EQ(m->Gewaehlt_Werkstoff, QStringLiteral("DX51D"));
    EXPECT_DOUBLE_EQ(m->Gewaehlt_X, 2000);
    EXPECT_EQ(_Auswahl_Von(m).Nummer, QStringLiteral("1"));
    EXPECT_EQ(_Auswahl_Von(m).Zusatz, QStringLiteral("3"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The stock page with the stock area's service: the figures, the values and
// "Alle auf 0 setzen", which books one issue per location and batch with a
// stock (a refused one books nothing there, the others go on).
TEST_F(Fenster, StockActionsGoThroughTheStockService)
{
    artikel(QStringLiteral("AB-1"), 1);
    exec(QStringLiteral("update ARTIKEL set LAGERTEIL = 'J', INVENTURPREIS = 2, KALKEKPREIS = 3, GEWICHT = 0.5 where "
                        "ARTIKELNR = 'AB-1'"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle 1')"));
    exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (2, 'Halle 2')"));
    struct Zeile {
        int nr, ort, charge;
        double bestand;
    };
    const Zeile zeilen[] = {{1, 1, 0, 7}, {2, 2, 11, 0}, {3, 3, 0, -2}, {4, 2, 12, 7}};
    for (const Zeile& z : zeilen)
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, LAGERORTNR, CHARGENNUMMER, "
                            "BESTAND_LAGERORT, LETZTER_BUCHUNGSSATZ) values (%1, 'A', 'AB-1', current_timestamp, %4, %2, "
                            "%3, %4, 'J')")
                 .arg(z.nr)
                 .arg(z.ort)
                 .arg(z.charge)
                 .arg(z.bestand));

    // reserved and ordered quantities
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT) values (1, 'A', "
                        "'AB-1', 2, 'N')"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ) values (1, 'B', 'N')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LMENGE, LIEFERKZ) "
                        "values (1, 1, 1, 'A', 'AB-1', 5, 0, 'N')"));

    TFArtikel* ohne = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    // zero stocks are left out until asked for; the unknown location is named
    EXPECT_EQ(ohne->grd_BestaendeAlleLO->Count(), 3);
    ohne->chk_NullBestaende->click();
    EXPECT_EQ(ohne->grd_BestaendeAlleLO->Count(), 4);
    bool unbekannt = false;
    for (int i = 0; i < ohne->grd_BestaendeAlleLO->Count(); ++i)
        unbekannt |= ohne->grd_BestaendeAlleLO->GetAsStringByIndex(i, QStringLiteral("LAGERORT"))
                     == QStringLiteral("<Lagerort unbekannt (3)>");
    EXPECT_TRUE(unbekannt);
    ohne->close();
    abarbeiten();

    // the first location's row is its stocktaking
    exec(QStringLiteral("update LAGERBEW set BUCHUNGSGRUND = 2, BENUTZER = 'TESTER' where NUMMER = 1"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    EXPECT_EQ(f->lbl_Lagerbestand->text(), QStringLiteral("12,00"));
    EXPECT_EQ(f->lbl_Reserviert->text(), QStringLiteral("2,00"));
    EXPECT_EQ(f->lbl_Bestellt->text(), QStringLiteral("5,00"));
    // 12 − 2 reserved − 0 minimum + 5 ordered + 0 in production
    EXPECT_EQ(f->lbl_Verfuegbar->text(), QStringLiteral("15,00"));
    EXPECT_EQ(f->lbl_WertInventur->text(), QStringLiteral("24,00"));
    EXPECT_EQ(f->lbl_WertKalkuliert->text(), QStringLiteral("36,00"));
    EXPECT_EQ(f->lbl_Gesamtgewicht->text(), QStringLiteral("6,000"));
    ASSERT_EQ(f->grd_Inventur->Count(), 1);
    EXPECT_EQ(f->grd_Inventur->GetAsStringByIndex(0, QStringLiteral("LAGERORT")), QStringLiteral("Halle 1"));
    const QString gebucht = QStringLiteral(
        "select list(LAGERORTNR || '/' || CHARGENNUMMER || ':' || cast(MENGE as integer), ' ') from (select * from "
        "LAGERBEW where TEILENR = 'AB-1' and TEILEART = 'A' and BEMERKUNG = 'Bestand auf 0 gesetzt' and "
        "BUCHUNGSGRUND = 2 order by LAGERORTNR, CHARGENNUMMER)");
    // "Nein" books nothing
    m_boxen->answer(mv::vcl::mrNo);
    f->btn_AlleAufNull->click();
    EXPECT_EQ(scalar(gebucht).toString(), QString());
    // meanwhile 4 of each of the two locations with stock went elsewhere:
    // their issues of 7 would leave the part below 0, which the settings
    // refuse; the receipt of the location below 0 is booked all the same
    m_dg->LAGERBESTANDMINUSERLAUBT = false;
    exec(QStringLiteral("update LAGERBEW set BESTAND_LAGERORT = 3 where NUMMER in (1, 4)"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_AlleAufNull->click();
    EXPECT_EQ(scalar(gebucht).toString(), QStringLiteral("3/0:2"));
    // an empty stock list asks nothing and books nothing
    exec(QStringLiteral("delete from LAGERBEW"));
    f->_Artikel_Suchen();
    const int boxen = m_boxen->texts().size();
    f->btn_AlleAufNull->click();
    EXPECT_EQ(m_boxen->texts().size(), boxen);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Price and text articles cannot be stock parts.
TEST_F(Fenster, PriceAndTextArticlesAreNoStockParts)
{
    artikel(QStringLiteral("AB-1"), 1);
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('PR-1', 2, 'P')"));
    exec(QStringLiteral("update ARTIKEL set LAGERTEIL = 'N'"));
    struct Fall {
        const char* nr;
        bool bleibt;
    };
    for (const Fall& c : {Fall{"AB-1", true}, Fall{"PR-1", false}}) {
        SCOPED_TRACE(c.nr);
        TFArtikel* f = oeffnen<TFArtikel>(QLatin1String(c.nr));
        ASSERT_FALSE(f->dbLagerteil->isChecked());
        f->dbLagerteil->click();
        EXPECT_EQ(f->dbLagerteil->isChecked(), c.bleibt);
        ASSERT_TRUE(f->_Daten_Speichern());
        EXPECT_EQ(scalar(QStringLiteral("select LAGERTEIL from ARTIKEL where ARTIKELNR = '%1'").arg(QLatin1String(c.nr)))
                      .toString(),
                  c.bleibt ? QStringLiteral("J") : QStringLiteral("N"));
    }
}

// The header: collapse and open again, the pager popup lists the visible
// pages, the production mark follows the system switch and the type, the
// automatic article group follows its parameter.
TEST_F(Fenster, HeaderPagerPopupProductionMarkAndAutomaticGroup)
{
    artikel(QStringLiteral("AB-1"), 1);
    exec(QStringLiteral("update ARTIKEL set TYP = 'B' where ARTIKELNR = 'AB-1'"));
    m_dg->ARTIKEL_KENNZEICHEN_FERTIGUNG = QStringLiteral("J");
    m_dg->Artikel_Warengruppe_Automatisch = QStringLiteral("J");
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));

    EXPECT_TRUE(f->Kopfdaten_Offen());
    f->btn_Kopfdaten->click();
    EXPECT_FALSE(f->Kopfdaten_Offen());
    EXPECT_EQ(f->pnl_Daten->maximumHeight(), 21);
    EXPECT_EQ(f->btn_Kopfdaten->toolTip(), QStringLiteral("Kopfdaten einblenden"));
    f->btn_Kopfdaten->click();
    EXPECT_TRUE(f->Kopfdaten_Offen());
    EXPECT_EQ(f->btn_Kopfdaten->toolTip(), QStringLiteral("Kopfdaten ausblenden"));

    QMenu menue;
    f->_Register_Menue_Fuellen(&menue);
    QStringList seiten;
    for (QAction* a : menue.actions())
        seiten << a->text();
    EXPECT_TRUE(seiten.contains(QStringLiteral("Stückliste")));
    // choosing an entry activates its page
    for (QAction* a : menue.actions())
        if (a->text() == QStringLiteral("Verkauf"))
            a->trigger();
    EXPECT_EQ(f->aopgr_Artikel->tabText(f->aopgr_Artikel->currentIndex()), QStringLiteral("Verkauf"));

    // an assembly: the production mark is written from the radio group
    EXPECT_TRUE(f->pnl_KennzeichenFertigung->isEnabled());
    f->rg_KennzeichenFertigung->button(1)->click();
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select KENNZEICHEN_FERTIGUNG from ARTIKEL where ARTIKELNR = 'AB-1'")).toString(),
              QStringLiteral("M"));

    // "Warengruppe automatisch zuordnen": enabled by the parameter; ticked
    // it writes "J" and locks the group combo
    EXPECT_TRUE(f->dbWarengruppeAutomatisch->isEnabled());
    f->dbWarengruppeAutomatisch->click();
    EXPECT_FALSE(f->cmb_Warengruppe->isEnabled());
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select WARENGRUPPE_AUTOMATISCH from ARTIKEL where ARTIKELNR = 'AB-1'")).toString(),
              QStringLiteral("J"));
    f->dbWarengruppeAutomatisch->click();
    EXPECT_TRUE(f->cmb_Warengruppe->isEnabled());

    // the archive's index lines for the article functions only
    QString index;
    const QString zeilen = f->_Archiv_Funktionsdaten(QStringLiteral(" af_artikelnummer_ai "), 4, index);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("\r\nARTIKELNUMMER=AB-1")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("\r\nDOKUMENT_TYP_NR=4")));
    EXPECT_TRUE(f->_Archiv_Funktionsdaten(QStringLiteral("AF_KUNDE"), 4, index).isEmpty());
    EXPECT_TRUE(index.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The type menu holds the ARTIKELTYP rows as they were when the form was
// shown; an entry changes the type, an unknown number changes nothing.
TEST_F(Fenster, TypeMenuIsBuiltWhenTheFormIsShown)
{
    const QString typ = QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values ");
    exec(typ + QStringLiteral("(0, 'X', 'Intern')"));
    exec(typ + QStringLiteral("(2, 'B', 'Baugruppe')"));
    exec(typ + QStringLiteral("(1, 'E', 'Einzelteil')"));
    artikel(QStringLiteral("AB-1"), 1);
    m_dg->ARTIKEL_KENNZEICHEN_FERTIGUNG = QStringLiteral("J");
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    // a row added after the show is not in the menu until the next show
    exec(typ + QStringLiteral("(3, 'K', 'Kaufteil')"));
    QStringList eintraege;
    QList<int> nummern;
    for (QAction* a : f->ppm_ArtikelTyp->actions()) {
        eintraege << a->text();
        nummern << a->data().toInt();
    }
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Einzelteil"), QStringLiteral("Baugruppe")}));
    EXPECT_EQ(nummern, (QList<int>{1, 2}));

    f->ppm_ArtikelTyp->actions().at(1)->trigger();
    EXPECT_EQ(f->lbl_ArtikelTyp->text(), QStringLiteral("Baugruppe"));
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select TYP || '/' || KENNZEICHEN_FERTIGUNG || '/' from ARTIKEL where ARTIKELNR = "
                                    "'AB-1'"))
                  .toString(),
              QStringLiteral("B/ /"));

    f->_Artikeltyp_Aendern(99);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Keine Artikeltypen vorhanden."));
    EXPECT_EQ(f->lbl_ArtikelTyp->text(), QStringLiteral("Baugruppe"));

    f->hide();
    f->show();
    EXPECT_EQ(f->ppm_ArtikelTyp->actions().size(), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The discount group is a text code: the article's stored group shows in the
// drop-down, and a group picked there is what the article keeps.
TEST_F(Fenster, DiscountGroupByItsCode)
{
    exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('A', 'Händler')"));
    exec(QStringLiteral("insert into RABATTGRUPPEN (RABATTGRUPPE, RABATTBEZ) values ('B', 'Großkunden')"));
    artikel(QStringLiteral("AB-1"), 1);
    exec(QStringLiteral("update ARTIKEL set RABATTGRUPPE = 'B' where ARTIKELNR = 'AB-1'"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    EXPECT_EQ(f->dbRabattgruppe->keyValue().toString(), QStringLiteral("B"));
    EXPECT_EQ(f->dbRabattgruppe->currentText(), QStringLiteral("B"));
    const int a = f->dbRabattgruppe->indexOfKey(QStringLiteral("A"));
    ASSERT_GE(a, 0);
    f->dbRabattgruppe->setCurrentIndex(a);
    emit f->dbRabattgruppe->activated(a);  // as a user's pick
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select RABATTGRUPPE from ARTIKEL where ARTIKELNR = 'AB-1'")).toString(),
              QStringLiteral("A"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Leaving the header panel for another control of the form with no article
// group tells the user; other moves and a chosen group say nothing.
TEST_F(Fenster, LeavingTheHeaderWithoutAGroup)
{
    exec(QStringLiteral("insert into ARTIKELGRUPPEN (NUMMER, GRUPPENNAME, OBERNUMMER) values (2, 'Bleche', 0)"));
    artikel(QStringLiteral("AB-1"), 1);
    artikel(QStringLiteral("AB-2"), 2);
    exec(QStringLiteral("update ARTIKEL set GRUPPENNR = 2 where ARTIKELNR = 'AB-2'"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    QWidget* kopf = f->dbArtikelbez;
    QWidget* auchKopf = f->dbErsatzartikel;
    QWidget* draussen = f->aopgr_Artikel;
    QLineEdit fremd;  // a control of another window
    struct Fall {
        const char* name;
        QString artikel;
        QWidget* von;
        QWidget* nach;
        bool meldung;
    };
    const Fall faelle[] = {
        {"header to page, no group", QStringLiteral("AB-1"), kopf, draussen, true},
        {"inside the header", QStringLiteral("AB-1"), kopf, auchKopf, false},
        {"into the header", QStringLiteral("AB-1"), draussen, kopf, false},
        {"to another window", QStringLiteral("AB-1"), kopf, &fremd, false},
        {"header to page, with group", QStringLiteral("AB-2"), kopf, draussen, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        f->_Artikel_Anzeigen(fall.artikel);
        ASSERT_EQ(f->Angezeigte_Nummer(), fall.artikel);
        const int vorher = m_boxen->texts().size();
        QMetaObject::invokeMethod(qApp, "focusChanged", Q_ARG(QWidget*, fall.von), Q_ARG(QWidget*, fall.nach));
        const QStringList neu = m_boxen->texts().mid(vorher);
        EXPECT_EQ(neu, fall.meldung ? QStringList{QStringLiteral("Die Warengruppe fehlt!")} : QStringList());
    }
}

// F9 edits the description in the text dialog and the caption follows.
TEST_F(Fenster, DescriptionInTheTextDialog)
{
    artikel(QStringLiteral("AB-1"), 1, QStringLiteral("Alt"));
    Formularregister().registrieren<TFArtikelbez>(QStringLiteral("TFArtikelbez"));
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dlg = qobject_cast<TFArtikelbez*>(&d);
        ASSERT_NE(dlg, nullptr);
        dlg->dbm_Text->setPlainText(QStringLiteral("Welle\nneu"));
        dlg->btn_Uebernehmen->click();
    });
    f->_Artikelbezeichnung_Bearbeiten();
    mv::vcl::Form::setModalDriver(nullptr);
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_TRUE(scalar(QStringLiteral("select ARTIKELBEZ from ARTIKEL where ARTIKELNR = 'AB-1'"))
                    .toString()
                    .startsWith(QStringLiteral("Welle")));
    EXPECT_EQ(f->caption(), QStringLiteral(" Artikel: AB-1 [Welle]"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The cost centre is picked from the cost-centre list and stored; the
// availability check refuses a missing or wrong quantity before it opens
// the disposition area's window.
TEST_F(Fenster, CostCentrePickAndAvailabilityQuantity)
{
    artikel(QStringLiteral("AB-1"), 1);
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, AKTIV) values (10, 'Laser', 'Lasern', 'J')"));
    Formulare_Kostenstellen_Registrieren(Formularregister());
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        ASSERT_EQ(d.className(), QStringLiteral("TFKostlist"));
        auto* l = qobject_cast<TFListenfenster*>(&d);
        ASSERT_NE(l, nullptr);
        auto* suche = l->findChild<QLineEdit*>(QStringLiteral("ed_Kostenstelle"));
        ASSERT_NE(suche, nullptr);
        suche->setText(QStringLiteral("10"));
        l->Aktualisieren();
        l->Uebernehmen();
    });
    f->btn_Kostenstelle->click();
    mv::vcl::Form::setModalDriver(nullptr);
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select KOSTENSTELLE from ARTIKEL where ARTIKELNR = 'AB-1'")).toInt(), 10);

    struct Fall {
        const char* menge;
        const char* meldung;
    };
    const Fall faelle[] = {{"", "Geben Sie bitte die Menge vor."},
                           {"viel", "Die angegebene Menge ist kein gültiger Zahlenwert.\r\n\r\nBitte korrigieren Sie Ihre "
                                    "Eingabe."},
                           {"0", "Geben Sie bitte die Menge vor."}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.menge);
        f->edt_Menge->setText(QString::fromUtf8(c.menge));
        f->btn_Verfuegbarkeit->click();
        EXPECT_EQ(m_boxen->last().text, QString::fromUtf8(c.meldung));
    }
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}


// the inspection plan of the quality area sits on the page "Prüfplan /
// Zertifikate" beside the certificates, follows the article and saves with it
TEST_F(Fenster, InspectionPlanTabFollowsTheArticleAndSavesWithIt)
{
    Formularregister().registrieren<TestPruefplanReiter>(QStringLiteral("TFArtikel_Pruefplan"));
    artikel(QStringLiteral("AB-1"), 1);
    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    auto* seite = f->aopgr_Artikel->findChild<QWidget*>(QStringLiteral("aop_Pruefplan"));
    ASSERT_NE(seite, nullptr);
    QTabBar* reiter = f->aopgr_Artikel->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(f->aopgr_Artikel->indexOf(seite)).center());
    ASSERT_EQ(f->aopgr_Artikel->currentWidget(), seite);
    auto* plan = seite->findChild<TestPruefplanReiter*>();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->objectName(), QStringLiteral("ARTIKELPRUEFPLAN_") + f->objectName());
    EXPECT_EQ(plan->geladen, QStringList{QStringLiteral("AB-1")});
    EXPECT_TRUE(plan->mitDatensatz);
    // the certificates keep their place on the page
    EXPECT_NE(seite->findChild<QLabel*>(QStringLiteral("lbl_NichtVerfuegbar_TFArtikel_Zertifikate")), nullptr);
    ASSERT_TRUE(f->_Daten_Speichern());
    EXPECT_EQ(plan->gespeichert, 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "fenster_test.moc"


// The first article inspection reports of the page "Stammdaten": the
// article's reports from the quality area (the deleted one once the box is
// ticked, its number on light red), a double click opens the report window
// on the row's report with its stored values.
TEST_F(Fenster, FirstArticleInspectionReportsThroughTheQualityArea)
{
    Formulare_Qualitaet_Registrieren(Formularregister());
    artikel(QStringLiteral("AB-1"), 1);
    artikel(QStringLiteral("AB-2"), 2);
    const struct {
        int nummer;
        const char* artikel;
        const char* geloescht;
        const char* bemerkung;
        const char* angelegt;
    } berichteDerArtikel[] = {{7, "AB-1", "N", "geprüft", "2026-11-02 10:00"},
                              {8, "AB-1", "J", "verworfen", "2026-11-01 10:00"},
                              {9, "AB-2", "N", "anderer", "2026-11-03 10:00"}};
    for (const auto& b : berichteDerArtikel)
        exec(QStringLiteral("insert into ERSTMUSTERPRUEFBERICHT_KOPF (NUMMER, ANLAGE_DATUM, ARTIKELNR, ERSTBEMUSTERUNG, "
                            "NEUTEIL, GELOESCHT, BEMERKUNG) values (%1, '%5', '%2', 'J', 'N', '%3', '%4')")
                 .arg(b.nummer)
                 .arg(QLatin1String(b.artikel), QLatin1String(b.geloescht), QString::fromUtf8(b.bemerkung),
                      QLatin1String(b.angelegt)));

    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    ASSERT_EQ(f->grd_Erstmuster->Count(), 1);
    EXPECT_EQ(f->grd_Erstmuster->GetAsString(QStringLiteral("NUMMER")), QStringLiteral("7"));
    QTest::mouseClick(f->chk_GeloeschteEMPB, Qt::LeftButton, Qt::NoModifier, QPoint(8, f->chk_GeloeschteEMPB->height() / 2));
    ASSERT_TRUE(f->chk_GeloeschteEMPB->isChecked());
    ASSERT_EQ(f->grd_Erstmuster->Count(), 2);
    EXPECT_EQ(f->grd_Erstmuster->DataLink().GetAsStringByRecNo(1, QStringLiteral("BEMERKUNG")), QStringLiteral("verworfen"));

    f->grd_Erstmuster->DataLink().First();
    f->grd_Erstmuster->OnDataDblClick(*f->grd_Erstmuster, QStringLiteral("NUMMER"));
    // the report window is the quality area's: read off its number and field
    mv::vcl::Form* bericht = Formularregister().letzteInstanz(QStringLiteral("TFErstmusterpruefbericht"));
    ASSERT_NE(bericht, nullptr);
    EXPECT_EQ(bericht->property("BerichtNr").toInt(), 7);
    auto* artikelNr = bericht->findChild<QLineEdit*>(QStringLiteral("ed_ArtikelNr"));
    ASSERT_NE(artikelNr, nullptr);
    EXPECT_EQ(artikelNr->text(), QStringLiteral("AB-1"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    bericht->free();
    abarbeiten();

    // another article: its own reports
    suchen(f, QStringLiteral("AB-2"));
    ASSERT_EQ(f->Angezeigte_Nummer(), QStringLiteral("AB-2"));
    // read again when the page is shown
    QTabBar* reiter = f->aopgr_Artikel->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier,
                      reiter->tabRect(f->aopgr_Artikel->indexOf(f->aop_Stammdaten)).center());
    ASSERT_EQ(f->aopgr_Artikel->currentWidget(), f->aop_Stammdaten);
    ASSERT_EQ(f->grd_Erstmuster->Count(), 1);
    EXPECT_EQ(f->grd_Erstmuster->GetAsString(QStringLiteral("NUMMER")), QStringLiteral("9"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// the tab "QS-Berichte" embeds the quality area's report list by name: it
// lists the reports of the article shown, and follows the article
TEST_F(Fenster, TheQualityTabListsTheArticlesReports)
{
    Formulare_Qualitaet_Registrieren(Formularregister());
    artikel(QStringLiteral("AB-1"), 1);
    artikel(QStringLiteral("AB-2"), 2);
    const struct {
        const char* bericht;
        const char* artikel;
    } meldungen[] = {{"K-1", "AB-1"}, {"K-2", "AB-2"}, {"K-3", "AB-10"}};
    for (const auto& b : meldungen)
        exec(QStringLiteral("insert into QS_MELDUNG (ERSTELLT_AM, BEANSTANDUNG_NUMMER, TYP_HERKUNFT, NUMMER_ARTIKEL) "
                            "values (current_timestamp, '%1', 'K', '%2')")
                 .arg(QLatin1String(b.bericht), QLatin1String(b.artikel)));

    TFArtikel* f = oeffnen<TFArtikel>(QStringLiteral("AB-1"));
    auto* seite = f->aopgr_Artikel->findChild<QWidget*>(QStringLiteral("aop_QSBerichte"));
    ASSERT_NE(seite, nullptr);
    QTabBar* reiter = f->aopgr_Artikel->tabBar();
    QTest::mouseClick(reiter, Qt::LeftButton, Qt::NoModifier, reiter->tabRect(f->aopgr_Artikel->indexOf(seite)).center());
    ASSERT_EQ(f->aopgr_Artikel->currentWidget(), seite);
    EXPECT_EQ(seite->findChild<QLabel*>(QStringLiteral("lbl_NichtVerfuegbar_TFQS_Liste")), nullptr);
    auto* liste = seite->findChild<QWidget*>(QStringLiteral("ARTIKELQS_LISTE_") + f->objectName());
    ASSERT_NE(liste, nullptr);
    EXPECT_STREQ(liste->metaObject()->className(), "TFQS_Liste");
    EXPECT_EQ(artikeltest::qsBerichtNummern(liste), QStringList{QStringLiteral("K-1")});
    EXPECT_EQ(artikeltest::qsGruppen(liste), 1);

    suchen(f, QStringLiteral("AB-2"));
    EXPECT_EQ(artikeltest::qsBerichtNummern(liste), QStringList{QStringLiteral("K-2")});
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}
