// The tab of the automatic notices offscreen against a real database: the
// notices of one record by its kind, a new notice with every kind off, the
// kind a test shows, embedding once per host.
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "communication/notices/fenster/fautohinweise.h"
#include "core/forms/mdiprocesscontrol.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/autohinweise.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"

using namespace mv::testing;

// the notices' implementation of the interface (its header is the area's own)
void Schnittstellen_AutoHinweise_Registrieren(TFormularRegister& r);

namespace {

class AutoHinweise : public StammdatenTest {
protected:
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        StammdatenTest::TearDown();
    }
    static bool sichtbar(TFAutomatische_Hinweise* f, const char* feld)
    {
        mv::comp::TwowDBGridColumn* c = f->grdHinweise->Columns().ColumnByName(QLatin1String(feld));
        for (int i = 0; !c && i < f->grdHinweise->Columns().Count(); ++i)
            if (f->grdHinweise->Columns()[i]->FieldName() == QLatin1String(feld))
                c = f->grdHinweise->Columns()[i];
        return c && c->Visible();
    }
};

} // namespace

TEST_F(AutoHinweise, TheNoticesOfOneRecordAndTheKindTheTestShows)
{
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, ARTIKELNR, ARTAUFTR, ARTRECH) values (101, 'Prüfen', "
                        "'LASCHE-60', 'J', 'J')"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, ARTIKELNR) values (102, 'Anderer', 'O''NEIL')"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, KDNR, KDANG) values (103, 'Kunde', '10001', 'J')"));
    auto* f = mv::vcl::createForm<TFAutomatische_Hinweise>(nullptr);
    // the article form's call: article notices, with their columns
    f->_Laden(QStringLiteral("LASCHE-60"), nullptr, {});
    EXPECT_EQ(f->Satzart(), 0);
    ASSERT_EQ(f->grdHinweise->Count(), 1);
    EXPECT_TRUE(sichtbar(f, "ARTVORKALK"));
    EXPECT_FALSE(sichtbar(f, "KDANG"));
    EXPECT_FALSE(sichtbar(f, "AUFTRNR"));
    // "Auftrag" and "Rechnung": the later one in the order of kinds
    EXPECT_EQ(f->_Test_Dokumentart(), QStringLiteral("ARTRECH"));
    int gezeigt = 0;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form&) { ++gezeigt; });
    f->_Meldung_Testen();
    EXPECT_EQ(gezeigt, 1);
    // a key with an apostrophe is a value like any other
    f->_Laden(QStringLiteral("O'NEIL"));
    EXPECT_EQ(f->grdHinweise->Count(), 1);

    // a customer (the kind when none is set) with a new notice: every kind off
    auto* k = mv::vcl::createForm<TFAutomatische_Hinweise>(nullptr);
    k->_Laden(QStringLiteral("10001"));
    EXPECT_EQ(k->grdHinweise->Count(), 1);
    EXPECT_TRUE(sichtbar(k, "KDVORKALK"));
    k->BtHinzufuegenClick();
    k->qryHinweise->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Neu"));
    k->_Aktualisieren(QStringLiteral("10001"));
    EXPECT_EQ(scalar(QStringLiteral("select KDNR || KDANFRAGE || KDANG || ARTRECH || AUFTRRECH from AUTOHINWEISE where "
                                    "BEZ = 'Neu'"))
                  .toString(),
              QStringLiteral("10001NNNN"));
    ASSERT_TRUE(k->grdHinweise->Locate(QStringLiteral("BEZ"), QStringLiteral("Neu")));
    k->_Meldung_Testen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte zuerst die gewünschte Dokumentenart für die Meldung aktivieren!"));
    // an order: its number column and its kinds
    k->setProperty("Satzart", 3);
    EXPECT_TRUE(sichtbar(k, "AUFTRNR"));
    EXPECT_TRUE(sichtbar(k, "AUFTRLIEFLIEF"));
    EXPECT_FALSE(sichtbar(k, "KDANG"));
    f->free();
    k->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(AutoHinweise, AHostEmbedsTheTabOnce)
{
    auto* host = mv::vcl::createForm<mv::vcl::Form>(nullptr);
    host->setObjectName(QStringLiteral("TFLieferst"));
    auto* panel = new QWidget(host);
    TFAutomatische_Hinweise* a = _AutoHinweise_Einbetten(host, panel, QStringLiteral("70001"), 2, QStringLiteral("STANDARD"), true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), QStringLiteral("AUTOHINWEISE_TFLieferst"));
    EXPECT_EQ(a->Satzart(), 2);
    EXPECT_EQ(_AutoHinweise_Einbetten(host, panel, QStringLiteral("70002"), 2, QStringLiteral("STANDARD"), true), a);
    EXPECT_EQ(a->Schluessel(), QStringLiteral("70002"));
    EXPECT_EQ(_AutoHinweise_Einbetten(host, nullptr, QStringLiteral("70002"), 2, QString(), true), nullptr);
    host->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// The customer-order form refreshes its embedded tab through the interface:
// the notices of the order it now shows.
TEST_F(AutoHinweise, TheInterfaceRefreshesTheEmbeddedTabOnARecord)
{
    Schnittstellen_AutoHinweise_Registrieren(Formularregister());
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, AUFTRNR) values (201, 'Erster', '600')"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, AUFTRNR) values (202, 'Zweiter', '601')"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, AUFTRNR) values (203, 'Dritter', '601')"));
    auto* f = mv::vcl::createForm<TFAutomatische_Hinweise>(nullptr);
    f->SetSatzart(3);
    for (const auto& [auftrag, anzahl] : {std::pair{"600", 1}, std::pair{"601", 2}, std::pair{"602", 0}}) {
        SCOPED_TRACE(auftrag);
        Schnittstelle<IAutoHinweise>().Aktualisieren(*f, QLatin1String(auftrag));
        EXPECT_EQ(f->Schluessel(), QLatin1String(auftrag));
        EXPECT_EQ(f->grdHinweise->Count(), anzahl);
    }
    f->free();
    Schnittstellen().Dienste_Freigeben();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(AutoHinweise, ANoticeTheDatabaseRefusesIsReportedOnceAndStaysForCorrection)
{
    // a number another notice holds (the numbering skips numbers in use,
    // so it is typed over the handed-out one)
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, KDNR) values (1, 'Alt', '10002')"));
    auto* k = mv::vcl::createForm<TFAutomatische_Hinweise>(nullptr);
    k->_Laden(QStringLiteral("10001"));
    k->BtHinzufuegenClick();
    k->qryHinweise->fieldByName(QStringLiteral("NUMMER")).setAsInteger(1);
    k->qryHinweise->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Neu"));
    k->_Aktualisieren(QStringLiteral("10001"));
    ASSERT_EQ(berichte().size(), 1);
    // the database's text stands in the report's error text
    EXPECT_TRUE(berichte().first().fehlertext.contains(QStringLiteral("PK_AUTOHINWEISE")))
        << berichte().first().fehlertext.toStdString();
    EXPECT_TRUE(k->qryHinweise->isEditing());
    EXPECT_EQ(k->qryHinweise->fieldByName(QStringLiteral("BEZ")).asString(), QStringLiteral("Neu"));
    k->qryHinweise->fieldByName(QStringLiteral("NUMMER")).setAsInteger(2);
    k->_Aktualisieren(QStringLiteral("10001"));
    EXPECT_EQ(scalar(QStringLiteral("select BEZ from AUTOHINWEISE where NUMMER = 2")).toString(), QStringLiteral("Neu"));
    EXPECT_EQ(berichte().size(), 1);
    k->free();
}

TEST_F(AutoHinweise, TheGridsPopupCarriesTheCommandsAndResetsTheLayout)
{
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, BEZ, KDNR) values (103, 'Kunde', '10001')"));
    auto* k = mv::vcl::createForm<TFAutomatische_Hinweise>(nullptr);
    k->_Laden(QStringLiteral("10001"));
    QStringList eintraege;
    for (QAction* a : k->pmHinweise->actions())
        if (!a->isSeparator())
            eintraege << a->text();
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Hinzufügen"), QStringLiteral("Löschen"),
                                      QStringLiteral("Aktualisieren"), QStringLiteral("Dokument beifügen"),
                                      QStringLiteral("Test"), QStringLiteral("Anzeige zurücksetzen")}));
    // "Hinzufügen" from the menu appends a notice as the button does
    k->mnuHinzufuegen->trigger();
    k->qryHinweise->fieldByName(QStringLiteral("BEZ")).setAsString(QStringLiteral("Aus dem Menü"));
    k->mnuAktualisieren->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from AUTOHINWEISE where KDNR = '10001'")).toInt(), 2);
    // "Anzeige zurücksetzen" asks the program to drop this window's stored layout
    TMDIProcessControl_MV steuerung;
    QObject* zurueckgesetzt = nullptr;
    steuerung.OnAnzeigeZuruecksetzen = [&](QObject* f) { zurueckgesetzt = f; };
    TMDIProcessControl_MV* vorher = MDIProcessControl_MV;
    MDIProcessControl_MV = &steuerung;
    k->mnuAnzeigeZuruecksetzen->trigger();
    MDIProcessControl_MV = vorher;
    EXPECT_EQ(zurueckgesetzt, k);
    k->free();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}
