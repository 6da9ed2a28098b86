// The pages of document kinds, forms and rubrics, article types, batches,
// case base values, delivery-note types and barcodes driven offscreen over a
// real database.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "admin/settings/fartikeltypen.h"
#include "admin/settings/fbarcode.h"
#include "admin/settings/formularaufruf.h"
#include "admin/settings/rasterhilfen.h"
#include "admin/lookup/datalookup.h"
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "admin/settings/fchargen.h"
#include "admin/settings/fdokumente.h"
#include "admin/settings/flskundetypen.h"
#include "admin/settings/fvorgangbasiswerte.h"
#include "core/globals.h"
#include "core/forms/auswahl.h"
#include "core/forms/listenfenster.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/launcher/formularregister.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"
#include "seitentest.h"

// the partners' registrations (the layers forbid their headers)
void Schnittstellen_Partner_Registrieren(TFormularRegister& r);
void Formulare_Adresswahl_Registrieren(TFormularRegister& r);

namespace {

// Every test creates its pages with seite<>(), drives them through their buttons or public methods
// and then reads the tables with SQL, so a check sees what was stored and not merely what a page
// displays.
class SeitenZweiTest : public SeitenTest {
protected:
    // Delivers the events already posted to Qt's queue, because a test function has no event loop
    // of its own running between two steps.
    static void warten() { QCoreApplication::processEvents(); }
    // The table name is pasted into the statement as it stands, so pass a plain ASCII literal; a
    // Qt string argument would not compile here.
    int anzahl(const char* tabelle) { return scalar(QStringLiteral("select count(*) from ") + QLatin1String(tabelle)).toInt(); }
};

// KT is in use because article A1 carries its code as text, not its NUMMER; BG has no article and
// serves as the counter-example that the same buttons do work.
TEST_F(SeitenZweiTest, ArticleTypeInUseIsNeitherEditedNorDeleted)
{
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (1, 'KT', 'Kaufteil')"));
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (2, 'BG', 'Baugruppe')"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP) values ('A1', 'KT')"));
    auto* s = seite<TFSystemEinstellungArtikeltypen>();
    s->show();
    mv::db::Query* q = s->Liste();
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    // The inserts do not mention BERAENDERBAR. For KT it has to read N because one article has
    // that type.
    EXPECT_EQ(q->fieldByName(QStringLiteral("BERAENDERBAR")).asString(), QStringLiteral("N"));
    s->btn_Bearbeiten->click();
    EXPECT_FALSE(q->isEditing());
    // Calling edit() past the button must fail as well, which shows that the lock sits on the
    // query. A grid or a bound field that starts an edit meets the same refusal.
    EXPECT_THROW(q->edit(), mv::db::Abort);
    s->btn_Loeschen->click();
    // The refusal is silent: neither the edit nor the delete click may open a box. The texts are
    // streamed so that a failure names the box that appeared.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(anzahl("ARTIKELTYP"), 2);

    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    s->btn_Bearbeiten->click();
    EXPECT_TRUE(q->isEditing());
    q->fieldByName(QStringLiteral("ARTIKELTYPBEZEICHNUNG")).setAsString(QStringLiteral("Baugruppe (geschweißt)"));
    q->post();
    // Lets work queued by the post run before the table is read back.
    warten();
    EXPECT_EQ(wert(QStringLiteral("select ARTIKELTYPBEZEICHNUNG from ARTIKELTYP where NUMMER = 2")),
              QStringLiteral("Baugruppe (geschweißt)"));
    s->free();
}

// When the number of articles of a type cannot be determined, the type has to count as used. BG
// has no article here, so its N can only come from the failed count.
TEST_F(SeitenZweiTest, AFailedArticleTypeCountRefusesTheDelete)
{
    exec(QStringLiteral("insert into ARTIKELTYP (NUMMER, ARTIKELTYP, ARTIKELTYPBEZEICHNUNG) values (2, 'BG', 'Baugruppe')"));
    // The table has to be gone before the page is created, so that the list is already built
    // without it.
    dropTableWithDependents(QStringLiteral("ARTIKEL"));
    auto* s = seite<TFSystemEinstellungArtikeltypen>();
    mv::db::Query* q = s->Liste();
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    EXPECT_EQ(q->fieldByName(QStringLiteral("BERAENDERBAR")).asString(), QStringLiteral("N"));
    // Yes is prepared although no question may come. If the page did ask, the delete would go
    // through and the count below would drop from 1 to 0, so the mistake could not stay hidden.
    m_boxen->answer(mv::vcl::mrYes);
    s->btn_Loeschen->click();
    EXPECT_FALSE(m_boxen->contains(QStringLiteral("Soll der gewählte Artikeltyp wirklich gelöscht werden?")));
    EXPECT_EQ(anzahl("ARTIKELTYP"), 1);
    // The failed count must leave an error report; refusing the delete alone is not enough.
    EXPECT_FALSE(berichte().isEmpty());
    s->free();
}

TEST_F(SeitenZweiTest, BatchClassesAndTheBatchSettings)
{
    exec(QStringLiteral("insert into CHARGEN_DOK_KLASSEN (NUMMER, KLASSENNAME, DATEINAME_MASKE) values (1, 'Zeugnis', 'ZEUG')"));
    exec(QStringLiteral("insert into CHARGEN_DOK_KLASSEN (NUMMER, KLASSENNAME, DATEINAME_MASKE) values (2, 'Foto', 'FOTO')"));
    // This document makes class 1 a used one, while class 2 stays free to be deleted.
    exec(QStringLiteral("insert into CHARGEN_DOKUMENTE (NUMMER, DOKUMENT_KLASSE_NR) values (1, 1)"));
    auto* s = seite<TFSystemEinstellungChargen>();
    // The test has stored no start value at this point, so 10000 is what the page offers by
    // itself.
    EXPECT_EQ(s->spe_Startwert->value(), 10000);
    mv::db::Query* q = s->Liste();
    // a mask with "_" is refused
    s->btn_Neu->click();
    q->fieldByName(QStringLiteral("KLASSENNAME")).setAsString(QStringLiteral("Prüfbericht"));
    q->fieldByName(QStringLiteral("DATEINAME_MASKE")).setAsString(QStringLiteral("A_B"));
    // The check runs in the post: it shows the box and then aborts, so the new row is still being
    // entered and has to be dropped with cancel() below.
    EXPECT_THROW(q->post(), mv::db::Abort);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("In der Dateinamensmaske für Prüfbericht darf kein '_' enthalten sein.\r\n"
                                                   "Bitte korrigieren Sie Ihre Eingabe."));
    q->cancel();
    // a class in use stays, an unused one goes without a question
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    s->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Dokumentenklasse 'Zeugnis' wird bereits verwendet\r\nund kann nicht gelöscht werden."));
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    // Earlier refusals have already opened boxes, so the silent delete is proved by comparing with
    // this count and not with zero.
    const int boxen = m_boxen->count();
    s->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->count(), boxen);
    // One name in the list proves two things: Foto is deleted, and the refused Prüfbericht did not
    // reach the table.
    EXPECT_EQ(wert(QStringLiteral("select list(KLASSENNAME) from CHARGEN_DOK_KLASSEN")), QStringLiteral("Zeugnis"));

    // a start value at or below the last batch number is refused; the
    // other settings are written
    scalar(QStringLiteral("select gen_id(GEN_ALLGEMEIN_CHARGENNUMMER, 12000) from RDB$DATABASE"));
    // gen_id adds its argument to the generator and so moves it up to 12000. A start value of
    // 11000 would hand out numbers that lie below the last one.
    s->spe_Startwert->setValue(11000);
    s->cb_DMS->setChecked(true);
    EXPECT_FALSE(s->_Chargen_Speichern());
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("12000")));
    // A return of false does not mean that nothing was written: the start value keeps its old
    // 10000, yet the DMS setting changed in the same call is stored as J.
    EXPECT_EQ(parameter(QStringLiteral("Chargen_Startwert")), QStringLiteral("10000"));
    EXPECT_EQ(parameter(QStringLiteral("Chargen_Dokumentenablage_DMS")), QStringLiteral("J"));
    s->spe_Startwert->setValue(20000);
    EXPECT_TRUE(s->_Chargen_Speichern());
    EXPECT_EQ(parameter(QStringLiteral("Chargen_Startwert")), QStringLiteral("20000"));
    // The first number drawn after saving is the start value itself, not 20001. Reading it this
    // way uses the number up.
    EXPECT_EQ(scalar(QStringLiteral("select next value for GEN_ALLGEMEIN_CHARGENNUMMER from RDB$DATABASE")).toInt(), 20000);
    s->free();
}

TEST_F(SeitenZweiTest, FilingSetupFromThePage)
{
    auto* s = seite<TFSystemEinstellungFormRubrik>();
    // The mode is set before show(), since the visibility of the setup panel is checked right
    // after it.
    adminModus(false);
    s->show();
    EXPECT_FALSE(s->pnl_Setup->isVisible());
    // Called directly because the button is hidden with its panel. The method has to check the
    // admin mode itself, and the empty form table shows that it stopped before writing.
    s->Dokuablage_Einrichten();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Das Einrichten der Dokumentenablage ist nur im Admin-Modus möglich."));
    EXPECT_EQ(anzahl("DOKUFORMULARE"), 0);

    adminModus(true);
    // The second run meets filled tables and must end with the same 16 forms and 41 rubrics; a
    // setup that merely appended would give 32 and 82. Each run gets its own Yes.
    for (int lauf = 0; lauf < 2; ++lauf) {
        m_boxen->answer(mv::vcl::mrYes);
        s->btn_Setup->click();
        EXPECT_EQ(anzahl("DOKUFORMULARE"), 16);
        EXPECT_EQ(anzahl("DOKURUBRIKEN"), 41);
    }
    // The page's own query has to show the new forms without the test reopening it.
    EXPECT_EQ(s->qry_Formulare->recordCount(), 16);
    // the rubrics follow the form
    ASSERT_TRUE(s->qry_Formulare->locate(QStringLiteral("FORMULARCLASSNAME"), QStringLiteral("TFKunden")));
    EXPECT_EQ(s->qry_Rubriken->recordCount(), 2);
    exec(QStringLiteral("insert into DOKUMENTE (NUMMER, FORMULARNR, RUBRIKNR) values (1, 1, 1)"));
    // With one document filed the setup must stop even though Yes is prepared. The document and
    // the 41 rubrics are counted afterwards to show that nothing was cleared.
    m_boxen->answer(mv::vcl::mrYes);
    s->btn_Setup->click();
    EXPECT_TRUE(m_boxen->last().text.contains(QStringLiteral("bereits Dokumente")));
    EXPECT_EQ(anzahl("DOKUMENTE"), 1);
    EXPECT_EQ(anzahl("DOKURUBRIKEN"), 41);
    s->free();
}

// A rubric added, changed and deleted on the page is written by its form
// and rubric number with the page's save; a change the database refuses is
// reported and the rubric stays as stored.
TEST_F(SeitenZweiTest, RubricsOfAFormAreWrittenWithThePagesSave)
{
    // The form's DEFAULTIDKZ is the value that a new rubric is expected to take over as its
    // RUBRIKIDKZ.
    exec(QStringLiteral("insert into DOKUFORMULARE (NUMMER, FORMULARCLASSNAME, FORMULARBEZ, DEFAULTIDKZ) values "
                        "(7, 'TFKunden', 'Kunden', 'Kd#1')"));
    auto* s = seite<TFSystemEinstellungFormRubrik>();
    s->show();
    ASSERT_TRUE(s->qry_Formulare->locate(QStringLiteral("NUMMER"), 7));
    // The test enters nothing but the name. Form number 7, Kd#1 and the N for POSERLAUBT, as seen
    // in "7:Zeichnungen:Kd#1:N", have to be filled in by the page.
    s->Rubrik_Hinzufuegen();
    ASSERT_TRUE(s->qry_Rubriken->isEditing());
    s->qry_Rubriken->fieldByName(QStringLiteral("RUBRIKBEZ")).setAsString(QStringLiteral("Zeichnungen"));
    ASSERT_TRUE(s->_Daten_Aktualisieren());
    // Reads the table and not the page's query, so pending changes do not show. A null in one of
    // the four columns makes the whole entry null, and list() skips it, so a forgotten default
    // shows up as a missing rubric.
    const auto rubriken = [this] {
        return wert(QStringLiteral("select list(FORMULARNR || ':' || RUBRIKBEZ || ':' || RUBRIKIDKZ || ':' || POSERLAUBT, "
                                   "',') from DOKURUBRIKEN"));
    };
    EXPECT_EQ(rubriken(), QStringLiteral("7:Zeichnungen:Kd#1:N"));

    ASSERT_TRUE(s->qry_Rubriken->locate(QStringLiteral("RUBRIKBEZ"), QStringLiteral("Zeichnungen")));
    s->qry_Rubriken->edit();
    s->qry_Rubriken->fieldByName(QStringLiteral("RUBRIKBEZ")).setAsString(QStringLiteral("Pläne"));
    ASSERT_TRUE(s->_Daten_Aktualisieren());
    EXPECT_EQ(rubriken(), QStringLiteral("7:Pläne:Kd#1:N"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" / ")).toStdString();

    // The exception has to exist before the trigger that names it. The trigger fires on updates
    // only, which leaves the delete at the end of the test possible.
    exec(QStringLiteral("create exception E_RUBRIK_TEST 'Rubrik gesperrt'"));
    exec(QStringLiteral("create trigger DOKURUBRIKEN_TEST for DOKURUBRIKEN before update as "
                        "begin exception E_RUBRIK_TEST; end"));
    ASSERT_TRUE(s->qry_Rubriken->locate(QStringLiteral("RUBRIKBEZ"), QStringLiteral("Pläne")));
    s->qry_Rubriken->edit();
    s->qry_Rubriken->fieldByName(QStringLiteral("RUBRIKBEZ")).setAsString(QStringLiteral("Skizzen"));
    EXPECT_FALSE(s->_Daten_Aktualisieren());
    // Box texts and error reports are joined into one text, so the checks below hold whichever of
    // the two ways a part of the message takes. Wanted are the routine, the plain sentence for the
    // user and the database's own reason.
    QStringList gezeigt = m_boxen->texts();
    for (const FehlerBericht& b : berichte())
        gezeigt << b.routine + QLatin1Char(' ') + b.fehler + QLatin1Char(' ') + b.fehlertext + QLatin1Char(' ') + b.meldung;
    EXPECT_TRUE(gezeigt.join(QLatin1Char('|')).contains(QStringLiteral("TFSystemEinstellungFormRubrik._Daten_Aktualisieren")))
        << gezeigt.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(gezeigt.join(QLatin1Char('|')).contains(QStringLiteral("Die Änderungen konnten nicht gespeichert werden.")))
        << gezeigt.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(gezeigt.join(QLatin1Char('|')).contains(QStringLiteral("Rubrik gesperrt")))
        << gezeigt.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(rubriken(), QStringLiteral("7:Pläne:Kd#1:N"));
    // the refused change stays in the list, not saved, until it is dropped
    EXPECT_TRUE(s->qry_Rubriken->updatesPending());
    EXPECT_EQ(s->qry_Rubriken->fieldByName(QStringLiteral("RUBRIKBEZ")).asString(), QStringLiteral("Skizzen"));
    // Drops the pending name "Skizzen", so that the delete below starts from the stored rubric
    // with no refused update still waiting.
    s->qry_Rubriken->cancelUpdates();

    m_boxen->answer(mv::vcl::mrYes);
    // The row is gone from the table without a call of _Daten_Aktualisieren by the test, so
    // deleting does its own writing.
    s->Rubrik_Loeschen();
    EXPECT_EQ(anzahl("DOKURUBRIKEN"), 0);
    s->free();
}

TEST_F(SeitenZweiTest, DocumentKindFolderIsStoredWithoutEditingFirst)
{
    exec(QStringLiteral("insert into DOKUARTEN (NUMMER, ARTBEZ) values (1, 'Zeichnung')"));
    auto* s = seite<TFSystemEinstellungDokuArten>();
    // Takes the place of the folder dialog: the path goes back through the reference, and true
    // stands for a folder having been chosen.
    _Ordnerwahl_Setzen([](const QString& titel, QString& pfad) {
        EXPECT_TRUE(titel.startsWith(QStringLiteral("Wählen Sie hier das Verzeichnis aus")));
        pfad = QStringLiteral("/srv/dokumente/zeichnungen");
        return true;
    });
    // The point of the test: the list is only being browsed, so the click itself has to put the
    // row into editing before it can set the path.
    ASSERT_FALSE(s->Liste()->isEditing());
    s->btn_Ablagepfad->click();
    // The replacement is not tied to the page, so it is taken out again before it can answer for
    // another test.
    _Ordnerwahl_Setzen(nullptr);
    ASSERT_TRUE(s->_Daten_Aktualisieren());
    EXPECT_EQ(wert(QStringLiteral("select ABLAGEPFAD from DOKUARTEN")), QStringLiteral("/srv/dokumente/zeichnungen"));
    s->free();
}

TEST_F(SeitenZweiTest, CaseBaseValues)
{
    auto* s = seite<TFSystemEinstellungVorgangBasisWerte>();
    s->show();
    EXPECT_EQ(s->pc_Basiswerte->currentIndex(), 0);
    // The index picks the same list throughout the page's methods: 0 is VORGANG_STATUS, 1
    // VORGANG_TYP and 2 VORGANG_TYP_ERFASSUNG. The second call must add nothing, so five states
    // remain and not ten.
    s->System_Vorgabe(0);
    s->System_Vorgabe(0);
    // The inner select sorts by NUMMER so that list() joins the rows in that order. Each entry is
    // the name with its flag attached: "ErledigtJ" is a state that sets the case to done.
    EXPECT_EQ(wert(QStringLiteral("select list(STATUS || VORGANG_ERLEDIGT_SETZEN, ',') from "
                                  "(select * from VORGANG_STATUS order by NUMMER)")),
              QStringLiteral("OffenN,In BearbeitungN,In RückspracheN,ErledigtJ,AbgelehntJ"));
    // "Löschen" withdraws the value; the row stays
    mv::db::Query* typen = s->Listen()[1].Query;
    s->System_Vorgabe(1);
    ASSERT_TRUE(typen->locate(QStringLiteral("TYP"), QStringLiteral("Angebot")));
    s->Loeschen(1);
    EXPECT_EQ(wert(QStringLiteral("select GELOESCHT from VORGANG_TYP where TYP = 'Angebot'")), QStringLiteral("J"));
    // Five still includes the withdrawn Angebot, which is what lets the next System_Vorgabe(1)
    // recognise it as present.
    EXPECT_EQ(anzahl("VORGANG_TYP"), 5);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" / ")).toStdString();
    // a withdrawn default is not added again
    s->System_Vorgabe(1);
    EXPECT_EQ(anzahl("VORGANG_TYP"), 5);
    // "Hinzufügen" stores a row without a name and puts it into editing
    s->Hinzufuegen(2);
    mv::db::Query* erfassung = s->Listen()[2].Query;
    EXPECT_TRUE(erfassung->isEditing());
    // The row is already counted in the table while its name is still being entered; the name
    // follows with the page's save.
    EXPECT_EQ(anzahl("VORGANG_TYP_ERFASSUNG"), 1);
    erfassung->fieldByName(QStringLiteral("TYP_ERFASSUNG")).setAsString(QStringLiteral("Messe"));
    ASSERT_TRUE(s->_Daten_Aktualisieren());
    EXPECT_EQ(wert(QStringLiteral("select TYP_ERFASSUNG || GELOESCHT from VORGANG_TYP_ERFASSUNG")), QStringLiteral("MesseN"));
    s->free();
}

TEST_F(SeitenZweiTest, DeliveryNoteTypeInUseIsNotDeleted)
{
    exec(QStringLiteral("insert into LIEFERSCHEIN_KUNDE_TYPEN (NUMMER, TYP, BEZEICHNUNG) values (1, 'STD', 'Standard')"));
    exec(QStringLiteral("insert into LIEFERSCHEIN_KUNDE_TYPEN (NUMMER, TYP, BEZEICHNUNG) values (2, 'MUSTER', 'Muster')"));
    // The delivery note refers to the type by its code STD, not by its NUMMER.
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, TYP) values (1, 'STD')"));
    auto* s = seite<TFSystem_Einstellung_LSKundeTypen>();
    mv::db::Query* q = s->Liste();
    EXPECT_FALSE(q->active());  // opened when the page is shown
    s->show();
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 1));
    s->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Dieser Lieferscheintyp wird bereits verwendet\r\nund kann daher nicht gelöscht werden."));
    // The list still stands on STD, so this shows that a used type is closed to editing as well as
    // to deleting.
    s->btn_Bearbeiten->click();
    EXPECT_FALSE(q->isEditing());
    ASSERT_TRUE(q->locate(QStringLiteral("NUMMER"), 2));
    // Unlike an unused batch class, an unused delivery-note type is deleted only after a question,
    // so an answer has to be ready.
    m_boxen->answer(mv::vcl::mrYes);
    s->btn_Loeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diesen Lieferscheintyp wirklich löschen?"));
    // a new type takes black on silver
    s->btn_Hinzufuegen->click();
    q->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("EXPRESS"));
    s->_Daten_Speichern();
    s->btn_Aktualisieren->click();
    // STD was inserted without colours and still shows the same pair as the new type: 0 is black
    // and 12632256 is silver.
    EXPECT_EQ(wert(QStringLiteral("select list(TYP || ':' || SCHRIFTFARBE || ':' || HINTERGRUNDFARBE) from "
                                  "LIEFERSCHEIN_KUNDE_TYPEN")),
              QStringLiteral("STD:0:12632256,EXPRESS:0:12632256"));
    // 12632256 is 192 * 65536 + 192 * 256 + 192, so all three parts are 192. Grey reads the same
    // in either byte order, which is why the next line is needed.
    EXPECT_EQ(_Farbe_Aus_Windows(12632256), QColor(192, 192, 192));
    // Pure red gives 255, so red sits in the lowest byte. With the order of Qt's own RGB value it
    // would be 16711680.
    EXPECT_EQ(_Windows_Aus_Farbe(QColor(255, 0, 0)), 255);
    s->free();
}

TEST_F(SeitenZweiTest, BarcodeTypesAndAssignments)
{
    auto* typen = seite<TFSystemEinstellungBarcodeSymbology>();
    // The page is not shown in this test, so isVisible() would be false in any case; isVisibleTo()
    // asks whether the label would appear together with the page.
    EXPECT_TRUE(typen->lbl_Leer->isVisibleTo(typen));
    m_boxen->answer(mv::vcl::mrYes);
    typen->btn_SystemVorgabe->click();
    EXPECT_EQ(anzahl("BARCODE_SYMBOLOGY"), 84);
    EXPECT_FALSE(typen->lbl_Leer->isVisibleTo(typen));
    typen->free();

    // an assignment added and left with "Abbrechen" keeps its defaults
    auto* zuordnung = seite<TFSystemEinstellungBarcodeZuordnung>();
    // The driver plays the user while a modal form is open, so it has to be set before the click
    // that opens the editor.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& f) {
        auto* e = qobject_cast<TFSystemEinstellungBarcodeZuordnungEditor*>(&f);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->pnl_Eingabe->isVisibleTo(e));
        // Typed and then abandoned: this number must not turn up in the stored row.
        e->ed_KundeLieferantNr->setText(QStringLiteral("10001"));
        e->btn_Abbrechen->click();
    });
    zuordnung->btn_Hinzufuegen->click();
    // The row outlives the cancel with kind K, no number and a height of 50. coalesce is needed
    // because a null number would turn the whole joined text into null.
    EXPECT_EQ(wert(QStringLiteral("select KUNDE_LIEFERANT_TYP || '|' || coalesce(KUNDE_LIEFERANT_NR, '') || '|' || "
                                  "BARCODE_HOEHE from BARCODE_ZUORDNUNG")),
              QStringLiteral("K||50"));
    // a supplier's assignment shows the supplier; a customer number that is
    // no number does not break the list
    exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (7, 'STAHL')"));
    // The partner's number is held as text, while the supplier is inserted with the number 7. A
    // comparison that turned every such text into a number would fail on AB1 in the second row.
    exec(QStringLiteral("insert into BARCODE_ZUORDNUNG (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR) values (90, 'L', '7')"));
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('AB1', 'ALPHA')"));
    exec(QStringLiteral("insert into BARCODE_ZUORDNUNG (NUMMER, KUNDE_LIEFERANT_TYP, KUNDE_LIEFERANT_NR) values (91, 'K', 'AB1')"));
    ASSERT_TRUE(zuordnung->_Daten_Aktualisieren());
    ASSERT_TRUE(zuordnung->Liste()->locate(QStringLiteral("NUMMER"), 90));
    EXPECT_EQ(zuordnung->Liste()->fieldByName(QStringLiteral("SUCHNAME")).asString(), QStringLiteral("STAHL"));
    ASSERT_TRUE(zuordnung->Liste()->locate(QStringLiteral("NUMMER"), 91));
    EXPECT_EQ(zuordnung->Liste()->fieldByName(QStringLiteral("SUCHNAME")).asString(), QStringLiteral("ALPHA"));
    // A conversion error while the list is read would leave a report, so an empty list of reports
    // belongs to the proof.
    EXPECT_TRUE(berichte().isEmpty());
    zuordnung->free();
}

// the supplier list as the assignment editor reaches it: the row handed
// back is set by the test
class Partnerliste : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
public:
    using mv::vcl::Form::Form;
    // Hands back one row even when it is empty; whether it counts is decided by the modal result,
    // which the driver sets along with it.
    QVariantList Auswahl_Zeilen() const override { return {zeile}; }
    // Keyed by field name, for example LIEFNR and SUCHNAME. The driver fills it while the list is
    // open.
    QVariantMap zeile;
};

// "Kunden"/"Lieferanten" set the kind and take the number of the partner
// picked in its list, reached through the partners' interface; the
// customer list offers customers only; a closed list leaves the number
TEST_F(SeitenZweiTest, BarcodeAssignmentTakesThePartnerPickedInItsList)
{
    Schnittstellen_Partner_Registrieren(Formularregister());
    Formulare_Adresswahl_Registrieren(Formularregister());
    // The global pointer refers to this local object, so it has to be cleared before the test
    // ends, after the page has been freed.
    T_dataLookUp lookup;
    _dataLookUp = &lookup;
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART, AKTIV) values ('10001', 'ALPHA', 'Kunde', 'J')"));
    // BETA is active but only a prospect, so a list limited to customers must leave it out.
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART, AKTIV) values ('10002', 'BETA', 'Interessent', 'J')"));
    // Registered after the partners' own registrations, so that the name TFLiefLst leads to the
    // test's window. The customer list, by contrast, is the real one.
    Formularregister().registrieren(QStringLiteral("TFLiefLst"), [](QWidget* o) -> mv::vcl::Form* {
        auto* l = new Partnerliste(o);
        l->setClassName(QStringLiteral("TFLiefLst"));
        return l;
    });
    QVariantMap zeile;  // empty: the list is closed
    QStringList gezeigt;
    QStringList kundenGelistet;
    auto* zuordnung = seite<TFSystemEinstellungBarcodeZuordnung>();
    // Runs nested: the editor is modal, and its buttons open lists that are modal in turn and
    // enter this same function. The type of the form decides the branch, and zeile carries the
    // wanted pick from the editor's branch to that of the list.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& f) {
        if (f.className() == QLatin1String("TFKundlist")) {
            auto* l = dynamic_cast<TFListenfenster*>(&f);
            ASSERT_NE(l, nullptr);
            auto* art = f.findChild<QComboBox*>(QStringLiteral("cb_Art"));
            ASSERT_NE(art, nullptr);
            // Limited to customers means both: the box stands on "Kunden" and the user cannot
            // change it. This is noted as 0, anything else as -1.
            const bool nurKunden = art->currentText() == QLatin1String("Kunden") && !art->isEnabled();
            gezeigt << f.className() + QLatin1Char(':') + QString::number(nurKunden ? 0 : -1);
            for (l->Daten()->first(); !l->Daten()->eof(); l->Daten()->next())
                kundenGelistet << l->Daten()->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed();
            if (zeile.isEmpty()) {
                f.setModalResult(mv::vcl::mrCancel);
                return;
            }
            ASSERT_TRUE(l->Daten()->locate(QStringLiteral("KUNDENNR"), zeile.value(QStringLiteral("KUNDENNR"))));
            // Accepts the row through the list's own method after positioning on it, so the real
            // way back to the editor is tested.
            l->Uebernehmen();
            return;
        }
        if (auto* l = qobject_cast<Partnerliste*>(&f)) {
            gezeigt << l->className() + QStringLiteral(":-1");
            l->zeile = zeile;
            l->setModalResult(zeile.isEmpty() ? mv::vcl::mrCancel : mv::vcl::mrOk);
            return;
        }
        auto* e = qobject_cast<TFSystemEinstellungBarcodeZuordnungEditor*>(&f);
        ASSERT_NE(e, nullptr);
        const auto nummer = [e] {
            return e->qry_Zuordnung->fieldByName(QStringLiteral("KUNDE_LIEFERANT_TYP")).asString() + QLatin1Char('|')
                   + e->qry_Zuordnung->fieldByName(QStringLiteral("KUNDE_LIEFERANT_NR")).asString();
        };
        // The row has to be set before the click, because the list opens and closes within it.
        zeile = {{QStringLiteral("KUNDENNR"), QStringLiteral("10001")}};
        e->btn_Kunden->click();
        EXPECT_EQ(nummer(), QStringLiteral("K|10001"));
        zeile.clear();
        e->btn_Lieferanten->click();
        // Closing the supplier list still switches the kind to L, but the number 10001 from the
        // customer picked before stays.
        EXPECT_EQ(nummer(), QStringLiteral("L|10001"));
        // LIEFNR is given as an integer and must arrive in the assignment as the text 7.
        zeile = {{QStringLiteral("LIEFNR"), 7}, {QStringLiteral("SUCHNAME"), QStringLiteral("STAHL")}};
        e->btn_Lieferanten->click();
        EXPECT_EQ(nummer(), QStringLiteral("L|7"));
        e->btn_Speichern->click();
    });
    zuordnung->btn_Hinzufuegen->click();
    // The driver holds references to local variables of this test, so it must be removed before
    // they go out of scope.
    mv::vcl::Form::setModalDriver(nullptr);
    // only customers are offered in the customer list
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("TFKundlist:0"), QStringLiteral("TFLiefLst:-1"),
                                    QStringLiteral("TFLiefLst:-1")}));
    EXPECT_EQ(kundenGelistet, QStringList{QStringLiteral("10001")});
    EXPECT_EQ(wert(QStringLiteral("select KUNDE_LIEFERANT_TYP || '|' || KUNDE_LIEFERANT_NR from BARCODE_ZUORDNUNG")),
              QStringLiteral("L|7"));
    EXPECT_TRUE(berichte().isEmpty());
    zuordnung->free();
    _dataLookUp = nullptr;
    // Comes last, when the page that reached the partners through these services has been freed.
    Schnittstellen().Dienste_Freigeben();
}

} // namespace

namespace {

// A column of unit numbers shows the units' names and edits them as a pick
// list of the units
TEST_F(SeitenZweiTest, AUnitNumberColumnShowsTheUnitsName)
{
    exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (41, 'Rolle')"));
    T_dataLookUp lookup;
    _dataLookUp = &lookup;
    mv::comp::TwowDBGrid grid;
    // The column has to exist before the units are attached, as they are attached to it by its
    // field name.
    grid.Columns().Add()->SetFieldName(QStringLiteral("MEHNR"));
    _Raster_Mengeneinheiten(&grid, QStringLiteral("MEHNR"));
    // Cleared before the handler is called, so the unit names must have been taken over during the
    // setup; a handler that went back to the lookup later would find no object.
    _dataLookUp = nullptr;
    QString wert = QStringLiteral("41");
    mv::comp::TwowDBGridColumn* spalte = grid.Columns().ColumnByName(QStringLiteral("MEHNR"));
    ASSERT_NE(spalte, nullptr);
    ASSERT_TRUE(spalte->OnGetValue);
    // Calls the handler directly instead of painting the grid. The text goes in as 41 and is
    // replaced in place by the unit's name.
    spalte->OnGetValue(*spalte, QStringLiteral("MEHNR"), wert);
    EXPECT_EQ(wert, QStringLiteral("Rolle"));
    auto* liste = qobject_cast<QComboBox*>(spalte->Component);
    ASSERT_NE(liste, nullptr);
    // Only the presence of the entry is checked, since its position depends on which other units
    // the table holds.
    EXPECT_GE(liste->findText(QStringLiteral("Rolle")), 0);
}

} // namespace

#include "seiten2_test.moc"
