// The cost-centre form and list driven as a user would, against the test
// database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QFile>

#include "components/grid/dbgrid.h"
#include "core/data/aenderungsdienst.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kostenstellen/fkostenst.h"
#include "partners/kostenstellen/fkostenstedit.h"
#include "partners/daten/datakostenst.h"
#include "partners/daten/kostenstellenwahl.h"
#include "partners/kostenstellen/fkostlist.h"
#include "partners/personal/fpersonal_kostenstellen.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/modaltreiber.h"
#include "platform/vcl/scriptedmessages.h"

// stands for the windows the form opens by name: what each was handed
class TFKostenstAufgerufen : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(int Kostenstelle MEMBER Kostenstelle)
    Q_PROPERTY(QString Text MEMBER Text)
public:
    explicit TFKostenstAufgerufen(QWidget* owner = nullptr) : Form(owner) {}
    // The caption is kept in a static, since the test has no pointer to the text window when it
    // checks it.
    Q_INVOKABLE void _Set_Caption(const QString& t) { Beschriftung = t; }
    Q_INVOKABLE void _Set_Titel(const QString&) {}
    Q_INVOKABLE void _Set_Hinweistext(const QString&) {}
    Q_INVOKABLE void _Set_Modus(int) {}
    Q_INVOKABLE void _Set_Text(const QString&) {}
    // Plays the text editor: writes a fixed text into the named field at once, as a user would
    // before closing. The row is left in edit without a post, so the text reaches the database
    // only when the form saves.
    Q_INVOKABLE void _Set_Datenfeld(QObject* daten, const QString& feld)
    {
        if (auto* ds = qobject_cast<mv::db::DataSet*>(daten)) {
            ds->edit();
            ds->fieldByName(feld).setAsString(QStringLiteral("Laserschneiden nach Zeichnung"));
        }
    }
    // -1 and not 0, because 0 is a valid cost centre and would hide a missing hand-over.
    int Kostenstelle = -1;
    QString Text;
    // Shared by all instances and the modal driver, so the values can be read after a window has
    // closed. They keep their values from test to test.
    inline static QString Eingestellt;
    inline static QString Beschriftung;
    inline static int Modal = 0;
};

namespace {

// Of the four cost centres 20 is inactive, so a list with its default filter shows three rows; the
// recordCount checks rest on that. AB-1 is there to be linked.
class KostenstFenster : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        for (const char* s :
             {"insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, AKTIV) values (0, 'Allgemein', 'Allg', 'J')",
              "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, AKTIV) values (10, 'Laser 1', 'Lasern', 'J')",
              "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, AKTIV) values (20, 'Alt', 'Stanzen', 'N')",
              "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, ARBGANG, AKTIV) values (30, 'Kanten', 'Biegen', 'J')",
              "insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ) values (1, 'AB-1', 'Welle')"})
            exec(QString::fromLatin1(s));
    }
    void TearDown() override
    {
        // Key and pick are process-wide; a value left here could be taken over by the next test's
        // window.
        Formular_Schluessel.clear();
        Auswahl_Nummer.clear();
        Auswahl_Name.clear();
        StammdatenTest::TearDown();
    }
    template <class T>
    std::unique_ptr<T> fenster()
    {
        return std::unique_ptr<T>(mv::vcl::createForm<T>(nullptr));
    }
    // made with its key, as the form register makes a window
    template <class T>
    std::unique_ptr<T> fenster(const TFormularSchluessel& schluessel)
    {
        // imBau lives until the function returns and so covers the constructor; the finished
        // window then gets the same key bound to it.
        TSchluesselBeimErzeugen imBau(schluessel);
        std::unique_ptr<T> f(mv::vcl::createForm<T>(nullptr));
        _Formularschluessel_Binden(f.get(), schluessel);
        return f;
    }
};

// Walks one list window through a pick, an empty result and a cancel. Each step starts from the
// state the one before left, so their order matters.
TEST_F(KostenstFenster, ListHandsOverNumberAndOperation)
{
    auto l = fenster<TFKostlist>();
    l->show();
    EXPECT_EQ(l->qry_Kostenstellen->recordCount(), 3);
    // cost centre 0 is a cost centre like any other
    EXPECT_EQ(l->qry_Kostenstellen->fieldByName(QStringLiteral("KOSTENSTNR")).asInteger(), 0);
    l->ed_Kostenstelle->setText(QStringLiteral("10"));
    l->_SQLStarten();
    l->Uebernehmen();
    EXPECT_EQ(_Auswahl_Von(l.get()).Nummer, QStringLiteral("10"));
    // The name handed over is the operation ARBGANG, not the description 'Laser 1'.
    EXPECT_EQ(_Auswahl_Von(l.get()).Name, QStringLiteral("Lasern"));
    EXPECT_EQ(l->modalResult(), mv::vcl::mrOk);
    // nothing found: no pick
    l->ed_Kostenstelle->setText(QStringLiteral("20"));
    l->_SQLStarten();
    EXPECT_FALSE(l->btn_Uebernehmen->isEnabled());
    // Called past the disabled button: the method itself must refuse and say why.
    l->Uebernehmen();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte führen Sie zunächst die Abfrage aus.")));
    l->cb_NurAktive->setChecked(false);
    l->_SQLStarten();
    EXPECT_EQ(l->qry_Kostenstellen->recordCount(), 1);
    l->Abbrechen();
    // After cancelling, nothing of the earlier pick of 10 may remain.
    EXPECT_FALSE(_Auswahl_Von(l.get()).Gewaehlt);
    // The process-wide pick variables stay untouched; the pick travels on the window.
    EXPECT_TRUE(Auswahl_Nummer.isEmpty() && Auswahl_Name.isEmpty());
}

TEST_F(KostenstFenster, SeveralCostCentresAreTickedAtOnce)
{
    exec(QStringLiteral("update KOSTENST set ARBGANGTEXT = 'Laserschneiden' where KOSTENSTNR = 10"));
    auto l = fenster<TFKostlist>();
    l->show();
    ASSERT_EQ(l->qry_Kostenstellen->recordCount(), 3);
    EXPECT_TRUE(l->Markierte_Kostenstellen().isEmpty());
    // Ticked against the list order on purpose, 30 before 10. Locate makes a row current and
    // SetSelected ticks it, so 10 is the current row at the end and becomes the single pick.
    for (const char* nr : {"30", "10"}) {
        ASSERT_TRUE(l->grd_Kostenstellen->Locate(QStringLiteral("KOSTENSTNR"), QString::fromLatin1(nr)));
        l->grd_Kostenstellen->SetSelected(true);
    }
    l->Uebernehmen();
    EXPECT_EQ(l->modalResult(), mv::vcl::mrOk);
    // list order, not ticking order; the current row is the single pick
    const QVariantList m = l->Markierte_Kostenstellen();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].toMap().value(QStringLiteral("KOSTENSTNR")).toInt(), 10);
    EXPECT_EQ(m[0].toMap().value(QStringLiteral("ARBGANGTEXT")).toString(), QStringLiteral("Laserschneiden"));
    EXPECT_EQ(m[0].toMap().value(QStringLiteral("ARBGANG")).toString(), QStringLiteral("Lasern"));
    EXPECT_EQ(m[1].toMap().value(QStringLiteral("KOSTENSTNR")).toInt(), 30);
    EXPECT_EQ(_Auswahl_Von(l.get()).Nummer, QStringLiteral("10"));
    // kept after the list's query closed; a new search clears the ticks
    l->qry_Kostenstellen->close();
    EXPECT_EQ(l->Markierte_Kostenstellen().size(), 2);
    l->hide();
    l->show();
    EXPECT_TRUE(l->Markierte_Kostenstellen().isEmpty());
    // "Abbrechen" hands nothing over
    ASSERT_TRUE(l->grd_Kostenstellen->Locate(QStringLiteral("KOSTENSTNR"), QStringLiteral("30")));
    l->grd_Kostenstellen->SetSelected(true);
    EXPECT_EQ(l->Markierte_Kostenstellen().size(), 1);
    l->Abbrechen();
    EXPECT_TRUE(l->Markierte_Kostenstellen().isEmpty());
}

// the typed hand-over: one pick is the highlighted row even with ticks, the
// ticked pick the ticked rows (or the highlighted one), cancel hands nothing
TEST_F(KostenstFenster, TheListHandsBackTypedCostCentres)
{
    exec(QStringLiteral("update KOSTENST set ARBGANGTEXT = 'Laserschneiden' where KOSTENSTNR = 10"));
    // Made known to the register so that the pickers can open the list. The guard removes the
    // entry even when an ASSERT ends the test early.
    Formularregister().registrieren<TFKostlist>(QStringLiteral("TFKostlist"));
    const auto weg = qScopeGuard([] { Formularregister().entfernen(QStringLiteral("TFKostlist")); });
    // ticks the given rows, highlights the last of `aktuell` and takes over
    // (an empty `aktuell` cancels)
    const auto treiber = [](QList<int> ticks, int aktuell) {
        // The returned driver keeps copies of both values, since it runs after treiber has
        // returned. An ASSERT inside it leaves only the driver, not the test.
        return [ticks, aktuell](mv::vcl::Form& d) {
            auto* l = qobject_cast<TFKostlist*>(&d);
            ASSERT_NE(l, nullptr);
            ASSERT_EQ(l->qry_Kostenstellen->recordCount(), 3);
            for (int nr : ticks) {
                ASSERT_TRUE(l->grd_Kostenstellen->Locate(QStringLiteral("KOSTENSTNR"), QString::number(nr)));
                l->grd_Kostenstellen->SetSelected(true);
            }
            // Any negative number cancels; 0 cannot stand for that, as it is a cost centre.
            if (aktuell < 0) {
                l->Abbrechen();
                return;
            }
            // Moves the highlight away from the last ticked row, which lets the tests tell the
            // highlighted row from the ticked ones.
            ASSERT_TRUE(l->grd_Kostenstellen->Locate(QStringLiteral("KOSTENSTNR"), QString::number(aktuell)));
            l->Uebernehmen();
        };
    };
    {
        // Row 30 is ticked and 10 highlighted: the single pick must take 10.
        mv::vcl::ModalTreiber t(treiber({30}, 10));
        const std::optional<TKostenstelleGewaehlt> k = _Kostenstelle_Waehlen();
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->KostenstNr, 10);
        EXPECT_EQ(k->Arbgang, QStringLiteral("Lasern"));
        EXPECT_EQ(k->ArbgangText, QStringLiteral("Laserschneiden"));
        EXPECT_EQ(k->KostBez, QStringLiteral("Laser 1"));
    }
    {
        // cost centre 0 is picked like any other
        mv::vcl::ModalTreiber t(treiber({}, 0));
        const std::optional<TKostenstelleGewaehlt> k = _Kostenstelle_Waehlen();
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->KostenstNr, 0);
    }
    {
        mv::vcl::ModalTreiber t(treiber({30}, -1));
        EXPECT_FALSE(_Kostenstelle_Waehlen().has_value());
    }
    const auto nummern = [](const QList<TKostenstelleGewaehlt>& l) {
        QList<int> n;
        for (const TKostenstelleGewaehlt& k : l)
            n << k.KostenstNr;
        return n;
    };
    {
        // Ticks on 30 and 10, highlight on 0: the result is 10 and 30 in list order, and 0 is left
        // out because it has no tick.
        mv::vcl::ModalTreiber t(treiber({30, 10}, 0));
        const QList<TKostenstelleGewaehlt> l = _Kostenstellen_Waehlen();
        EXPECT_EQ(nummern(l), (QList<int>{10, 30}));
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].Arbgang, QStringLiteral("Lasern"));
        EXPECT_EQ(l[1].KostBez, QStringLiteral("Kanten"));
    }
    {
        // Without any tick the highlighted row stands in as the only pick.
        mv::vcl::ModalTreiber t(treiber({}, 30));
        EXPECT_EQ(nummern(_Kostenstellen_Waehlen()), QList<int>{30});
    }
    {
        mv::vcl::ModalTreiber t(treiber({10}, -1));
        EXPECT_TRUE(_Kostenstellen_Waehlen().isEmpty());
    }
}

TEST_F(KostenstFenster, NavigationReachesCostCentreZero)
{
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    EXPECT_EQ(f->kostenStNr(), 10);
    // The key reached the window through its creation, so the global key stays empty.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(f->caption(), QStringLiteral("Kostenstellen - 10"));
    EXPECT_TRUE(f->btn_Vorheriger->isEnabled());
    // The argument picks the direction: 1 goes to the previous number, 3 to the last, 0 to the
    // first. From 10 that gives 0, then 30, then 0.
    f->Blaettern(1);
    EXPECT_EQ(f->kostenStNr(), 0);
    EXPECT_FALSE(f->btn_Vorheriger->isEnabled());
    EXPECT_FALSE(f->btn_Erster->isEnabled());
    EXPECT_TRUE(f->btn_Naechster->isEnabled());
    f->Blaettern(3);
    EXPECT_EQ(f->kostenStNr(), 30);
    EXPECT_FALSE(f->btn_Letzter->isEnabled());
    f->Blaettern(0);
    EXPECT_EQ(f->kostenStNr(), 0);
}

TEST_F(KostenstFenster, AnUnknownNumberIsCreatedOnlyWhenAsked)
{
    auto f = fenster<TFKostenst>();
    f->show();
    f->ed_Suche->setText(QStringLiteral("40"));
    // The answer is queued before the call, as the question appears while Aktualisieren runs.
    m_boxen->answer(mv::vcl::mrNo);
    f->Aktualisieren();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Kostenstellennummer ist nicht vorhanden!")));
    // -1 means no cost centre is shown; 0 would be a real one.
    EXPECT_EQ(f->kostenStNr(), -1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 40")), 0);
    m_boxen->answer(mv::vcl::mrYes);
    // The search field still holds 40, so the same question comes again, this time answered with
    // yes.
    f->Aktualisieren();
    EXPECT_EQ(f->kostenStNr(), 40);
    // the new-record defaults and the completion before saving
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 40 and AKTIV = 'J' and "
                                    "FREMDKOST = 'N' and FERTPLANPUFFERMIN = 10 and KAPAFAKTOR = 1")),
              1);
}

TEST_F(KostenstFenster, DeletionRefusedWhileUsedElseTakesWhatBelongsToIt)
{
    // 10 is held by a work plan. 30 appears only as an alternative, of 0 and of 10, and that does
    // not hinder its deletion: both rows have to go with it.
    exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, KOSTST) values (1, 'AB-1', 10, 10)"));
    exec(QStringLiteral("insert into KOSTENSTALTERNATIV (NUMMER, KOSTENSTNR, ALTERNATIVKOSTENSTNR) values (1, 0, 30)"));
    exec(QStringLiteral("insert into KOSTENSTALTERNATIV (NUMMER, KOSTENSTNR, ALTERNATIVKOSTENSTNR) values (2, 10, 30)"));
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_TRUE(m_boxen->contains(
        QStringLiteral("Diese Kostenstelle wird in Arbeitsplänen verwendet und kann nicht gelöscht werden.")));
    // A refused deletion leaves the form on its record; a successful one below leaves it on none,
    // -1, instead of moving to a neighbour.
    EXPECT_EQ(f->kostenStNr(), 10);
    f->Blaettern(3);
    ASSERT_EQ(f->kostenStNr(), 30);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(f->kostenStNr(), -1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 30")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTALTERNATIV")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KostenstFenster, LinkedArticlesAndAlternatives)
{
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    // The second argument tells a new link (false) from changing the current row (true).
    EXPECT_TRUE(f->Artikel_Zuordnen(QStringLiteral("AB-1"), false));
    EXPECT_FALSE(f->Artikel_Zuordnen(QStringLiteral("AB-1"), false));
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Dieser Artikel ist der Kostenstelle bereits zugeordnet")));
    // The refused link must leave the row current and complete; 'Welle' is the name that ARTIKEL
    // holds for AB-1.
    EXPECT_EQ(f->qry_Artikel->fieldByName(QStringLiteral("ARTIKELBEZ")).asString(), QStringLiteral("Welle"));
    // changing the row to its own article again is no second link
    EXPECT_TRUE(f->Artikel_Zuordnen(QStringLiteral("AB-1"), true));
    EXPECT_TRUE(f->Alternative_Hinzufuegen(30));
    EXPECT_FALSE(f->Alternative_Hinzufuegen(10));
    f->close();
    // One row after three calls: the second was refused and the third rewrote the first.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOST_ARTIKEL where KOSTENSTELLE = 10")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTALTERNATIV where KOSTENSTNR = 10 and "
                                    "ALTERNATIVKOSTENSTNR = 30")),
              1);
    // another cost centre may have the same article
    auto g = fenster<TFKostenst>(TFormularSchluessel(30));
    g->show();
    EXPECT_TRUE(g->Artikel_Zuordnen(QStringLiteral("AB-1"), false));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The form holds its record on the record base: the base knows the key
// shown, closing saves an edit without asking, and a notice of another
// window about the shown cost centre reads it again unless it is being
// edited.
TEST_F(KostenstFenster, TheRecordBaseKnowsTheShownCostCentre)
{
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    EXPECT_TRUE(f->Eigener_Kopf());
    EXPECT_EQ(f->Schluessel(), QStringLiteral("10"));
    // the window's own names, no save buttons of the base
    EXPECT_EQ(f->pc_Seiten->objectName(), QStringLiteral("pc_Seiten"));
    EXPECT_EQ(f->ta_Form->objectName(), QStringLiteral("ta_Form"));
    // One close button only: the base must not add its own beside the window's.
    EXPECT_EQ(f->findChildren<QPushButton*>(QStringLiteral("btn_Schliessen")).size(), 1);
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("btn_Speichern")), nullptr);
    f->Blaettern(3);
    EXPECT_EQ(f->Schluessel(), QStringLiteral("30"));
    // an unknown number shows nothing and holds no key
    f->ed_Suche->setText(QStringLiteral("40"));
    m_boxen->answer(mv::vcl::mrNo);
    f->Aktualisieren();
    EXPECT_EQ(f->kostenStNr(), -1);
    EXPECT_TRUE(f->Schluessel().isEmpty());
    // The declined search left the form empty, so 10 is loaded again before the notices are tried.
    ASSERT_TRUE(f->_Laden(10));

    // another window changed it: read again
    exec(QStringLiteral("update KOSTENST set KOSTBEZ = 'Laser neu' where KOSTENSTNR = 10"));
    // exec changes the row behind the form's back and tells nobody, so the test sends the notice
    // another window would send.
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KOSTENST"), QStringLiteral("10"), TAenderung::Geaendert);
    EXPECT_EQ(f->qry_Kostenst->fieldByName(QStringLiteral("KOSTBEZ")).asString(), QStringLiteral("Laser neu"));
    // not over an edit of this window
    f->qry_Kostenst->edit();
    f->qry_Kostenst->fieldByName(QStringLiteral("KOSTBEZ")).setAsString(QStringLiteral("Laser 2"));
    // A different column is changed outside than the one being edited: reading again would bring
    // in VORLAUFTAGE but throw away the unsaved 'Laser 2'.
    exec(QStringLiteral("update KOSTENST set VORLAUFTAGE = 3 where KOSTENSTNR = 10"));
    TAenderungsdienst::Instanz().Melden(QStringLiteral("KOSTENST"), QStringLiteral("10"), TAenderung::Geaendert);
    EXPECT_EQ(f->qry_Kostenst->fieldByName(QStringLiteral("KOSTBEZ")).asString(), QStringLiteral("Laser 2"));

    // closing saves the edit without a question
    f->close();
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("Möchten Sie die Änderungen speichern?")));
    EXPECT_EQ(scalar(QStringLiteral("select KOSTBEZ from KOSTENST where KOSTENSTNR = 10")).toString(),
              QStringLiteral("Laser 2"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Each row is kept as it is posted: a detail row the database refuses is
// reported and stays in edit, the cost centre saved before it stays saved;
// closing drops the refused row.
TEST_F(KostenstFenster, ARefusedDetailRowKeepsTheSavedCostCentre)
{
    // Takes the key 7 under another cost centre, so that the row appended below collides with it.
    exec(QStringLiteral("insert into KOSTENSTALTERNATIV (NUMMER, KOSTENSTNR, ALTERNATIVKOSTENSTNR) values (7, 30, 0)"));
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    ASSERT_EQ(f->kostenStNr(), 10);
    f->qry_Kostenst->edit();
    f->qry_Kostenst->fieldByName(QStringLiteral("KOSTBEZ")).setAsString(QStringLiteral("Laser 2"));
    // a second row with the key of another: refused by the database
    f->qry_Alternativen->append();
    f->qry_Alternativen->fieldByName(QStringLiteral("NUMMER")).setAsInteger(7);
    f->qry_Alternativen->fieldByName(QStringLiteral("KOSTENSTNR")).setAsInteger(10);
    f->qry_Alternativen->fieldByName(QStringLiteral("ALTERNATIVKOSTENSTNR")).setAsInteger(30);
    // The cost centre goes to the database before its detail rows, so the false answer does not
    // mean that nothing was saved: 'Laser 2' is already stored.
    EXPECT_FALSE(f->_Speichern());
    EXPECT_FALSE(berichte().isEmpty());
    EXPECT_TRUE(f->qry_Alternativen->isEditing());
    EXPECT_EQ(scalar(QStringLiteral("select KOSTBEZ from KOSTENST where KOSTENSTNR = 10")).toString(),
              QStringLiteral("Laser 2"));
    f->close();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTALTERNATIV")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select KOSTBEZ from KOSTENST where KOSTENSTNR = 10")).toString(),
              QStringLiteral("Laser 2"));
}

// An open cost-centre list follows what the form saves and deletes, without
// "Aktualisieren".
TEST_F(KostenstFenster, AnOpenListFollowsTheForm)
{
    auto l = fenster<TFKostlist>();
    l->show();
    ASSERT_EQ(l->qry_Kostenstellen->recordCount(), 3);
    // Looks up the number in the rows the open list holds at the moment, without starting a
    // search; a number that is not listed gives an empty text. Locate also moves the list's
    // current row.
    auto bezeichnung = [&](const char* nr) {
        return l->grd_Kostenstellen->Locate(QStringLiteral("KOSTENSTNR"), QString::fromLatin1(nr))
                   ? l->qry_Kostenstellen->fieldByName(QStringLiteral("KOSTBEZ")).asString()
                   : QString();
    };
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    f->qry_Kostenst->edit();
    f->qry_Kostenst->fieldByName(QStringLiteral("KOSTBEZ")).setAsString(QStringLiteral("Laser 2"));
    ASSERT_TRUE(f->_Speichern());
    EXPECT_EQ(bezeichnung("10"), QStringLiteral("Laser 2"));
    // a new one appears, a deleted one goes
    f->ed_Suche->setText(QStringLiteral("40"));
    m_boxen->answer(mv::vcl::mrYes);
    f->Aktualisieren();
    ASSERT_EQ(f->kostenStNr(), 40);
    // 40 is created active and so passes the list's filter: three rows become four.
    EXPECT_EQ(l->qry_Kostenstellen->recordCount(), 4);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(l->qry_Kostenstellen->recordCount(), 3);
    EXPECT_TRUE(bezeichnung("40").isEmpty());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Neu" asks for the number in TfKostenstEdit: digits only, "OK" only with a
// number; a number in use is refused and asked again, a free one is created;
// "Abbrechen" creates nothing.
TEST_F(KostenstFenster, NewNumberDialog)
{
    {
        TfKostenstEdit d;
        EXPECT_EQ(d.caption(), QStringLiteral("Kostenstelle"));
        EXPECT_FALSE(d.btn_OK->isEnabled());
        // insert checks the result as typing does, so the letter and the minus are turned away and
        // '4' stays alone.
        d.edt_Kostenstellennummer->insert(QStringLiteral("4"));
        d.edt_Kostenstellennummer->insert(QStringLiteral("a"));
        d.edt_Kostenstellennummer->insert(QStringLiteral("-"));
        EXPECT_EQ(d.edt_Kostenstellennummer->text(), QStringLiteral("4"));
        EXPECT_TRUE(d.btn_OK->isEnabled());
        EXPECT_EQ(d.Nummer(), 4);
    }
    T_dataKostenSt dienst;
    // What the driver types, one per opened dialog: 10 is taken, 40 is free. Once the list is used
    // up, the driver presses 'Abbrechen'.
    QStringList eingaben{QStringLiteral("10"), QStringLiteral("40")};
    QStringList vorbelegt;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        auto* d = qobject_cast<TfKostenstEdit*>(&f);
        ASSERT_NE(d, nullptr);
        // Noted before the new text is set, to see what the dialog offered.
        vorbelegt << d->edt_Kostenstellennummer->text();
        if (eingaben.isEmpty()) {
            d->btn_Abbrechen->click();
            return;
        }
        d->edt_Kostenstellennummer->setText(eingaben.takeFirst());
        d->btn_OK->click();
    });
    auto k = fenster<TFKostenst>();
    k->show();
    k->Neu();
    // 10 is in use: asked again, pre-filled with it; 40 created
    EXPECT_EQ(vorbelegt, (QStringList{QString(), QStringLiteral("10")}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST where KOSTENSTNR = 40")), 1);
    // No input is left, so this call is cancelled; the count stays at five, the four of SetUp and
    // 40.
    k->Neu();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENST")), 5);
    mv::vcl::Form::setModalDriver(nullptr);
}

TEST_F(KostenstFenster, EmployeesCalendarTextPictureAndAlternativesFromTheForm)
{
    Formularregister().registrieren<TFPersonal_Kostenstellen>(QStringLiteral("TFPersonal_Kostenstellen"));
    // The assignment window is the real one; the calendar and the text editor are replaced by the
    // recording class above.
    for (const char* k : {"TFKostKalender", "TFArtikelbez"})
        Formularregister().registrieren<TFKostenstAufgerufen>(QLatin1String(k));
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        // Counts every modal window; the text is filled only for the assignment window. Each is
        // closed with mrOk.
        ++TFKostenstAufgerufen::Modal;
        // the assignment window as it opened: its view and the cost centre chosen
        if (auto* p = qobject_cast<TFPersonal_Kostenstellen*>(&d))
            TFKostenstAufgerufen::Eingestellt = QStringLiteral("%1|%2|%3")
                                                    .arg(p->Ansicht())
                                                    .arg(p->cbPersonal->currentIndex())
                                                    .arg(p->cbKostenstelle->currentData().toInt());
        d.setModalResult(mv::vcl::mrOk);
    });
    // Also runs when an ASSERT ends the test early. Windows are freed before their entry goes,
    // because they are looked up through it.
    const auto aufraeumen = qScopeGuard([] {
        mv::vcl::Form::setModalDriver(nullptr);
        for (const char* k : {"TFPersonal_Kostenstellen", "TFKostKalender", "TFArtikelbez"}) {
            for (mv::vcl::Form* f : Formularregister().instanzen(QLatin1String(k)))
                f->free();
            Formularregister().entfernen(QLatin1String(k));
        }
    });
    auto f = fenster<TFKostenst>(TFormularSchluessel(10));
    f->show();
    ASSERT_EQ(f->kostenStNr(), 10);

    // the employee assignment in its cost-centre view, modal
    f->btn_Personalzuordnung->click();
    // View 1, no employee chosen (index -1 of the combo box), cost centre 10.
    EXPECT_EQ(TFKostenstAufgerufen::Eingestellt, QStringLiteral("1|-1|10"));
    EXPECT_EQ(TFKostenstAufgerufen::Modal, 1);
    // the calendar on this cost centre
    f->btn_Kalender->click();
    // The test has no pointer to the calendar, so it asks the register for the last instance.
    auto* kalender = qobject_cast<TFKostenstAufgerufen*>(Formularregister().letzteInstanz(QStringLiteral("TFKostKalender")));
    ASSERT_NE(kalender, nullptr);
    EXPECT_EQ(kalender->Kostenstelle, 10);
    // the operation text through the text editor, stored
    f->btn_TextEditor->click();
    EXPECT_EQ(TFKostenstAufgerufen::Beschriftung, QStringLiteral("Arbeitsgang bearbeiten"));
    ASSERT_TRUE(f->_Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select ARBGANGTEXT from KOSTENST where KOSTENSTNR = 10")).toString(),
              QStringLiteral("Laserschneiden nach Zeichnung"));

    // the picture: from a file, from the clipboard, removed; a file without one is refused
    QImage bild(8, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    const QDir ordner(mv::testing::ownTestDir());
    const QString datei = ordner.filePath(QStringLiteral("kst.png"));
    ASSERT_TRUE(bild.save(datei));
    const QString keinBild = ordner.filePath(QStringLiteral("kst.txt"));
    {
        // The file must be closed before the form reads it; the block's end does that and writes
        // out the text.
        QFile t(keinBild);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("kein Bild");
    }
    // Reads the picture back from the database and decodes it, so the checks cover what was stored
    // and not what the form shows. No stored picture, or data that is none, gives a null image.
    auto gespeichert = [&] {
        QImage i;
        i.loadFromData(scalar(QStringLiteral("select KSTBILD from KOSTENST where KOSTENSTNR = 10")).toByteArray());
        return i;
    };
    EXPECT_FALSE(f->Bild_Aus_Datei(keinBild));
    EXPECT_TRUE(gespeichert().isNull());
    EXPECT_TRUE(f->Bild_Aus_Datei(datei));
    EXPECT_EQ(gespeichert().size(), QSize(8, 4));
    EXPECT_FALSE(f->img_Bild->pixmap().isNull());
    QImage quer(3, 6, QImage::Format_RGB32);
    quer.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(quer);
    EXPECT_TRUE(f->Bild_Aus_Zwischenablage());
    EXPECT_EQ(gespeichert().size(), QSize(3, 6));
    EXPECT_TRUE(f->Bild_Entfernen());
    // Removed means NULL in the column, and the picture on the form goes too.
    EXPECT_TRUE(scalar(QStringLiteral("select KSTBILD from KOSTENST where KOSTENSTNR = 10")).isNull());
    EXPECT_TRUE(f->img_Bild->pixmap().isNull());

    // an alternative changed to another cost centre; its own number is refused
    ASSERT_TRUE(f->Alternative_Hinzufuegen(30));
    EXPECT_FALSE(f->Alternative_Aendern(10));
    // The same row changes from 30 to 0, and 0 counts as a real cost centre here too.
    EXPECT_TRUE(f->Alternative_Aendern(0));
    EXPECT_EQ(f->qry_Alternativen->fieldByName(QStringLiteral("ALTERNATIVKOSTENSTNR")).asInteger(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTENSTALTERNATIV where KOSTENSTNR = 10 and "
                                    "ALTERNATIVKOSTENSTNR = 0")),
              1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "kostenstfenster_test.moc"
