// The master-table editors with rules of their own: the one standard
// language, countries by their code, customs tariff numbers, calculation
// values, the stocktaking valuation, package types and forwarding agents.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "admin/basisdaten/fartikelart.h"
#include "admin/basisdaten/fkalkulation.h"
#include "admin/basisdaten/fland.h"
#include "admin/basisdaten/fpackstueck.h"
#include "admin/basisdaten/fspedition.h"
#include "admin/basisdaten/fsprache.h"
#include "admin/basisdaten/fzolltarif.h"
#include "admin/login/dataadmin.h"
#include "admin/lookup/datalookup.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "fenstertest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbedit.h"
#include "schema/testing/testdatabase.h"

// shipping's side of the interface the agents are kept through
void Schnittstellen_Versand_Registrieren(TFormularRegister& r);

namespace {

// Runs the master-table editors as windows over the test database. A test inserts its rows, opens
// the editor with fenster and calls the methods behind its buttons. Answers to message boxes are
// put into m_boxen before the call that asks, and the texts shown are read from it afterwards; an
// empty berichte() means that no failure was reported. Modal dialogs are operated by a function
// handed to setModalDriver, which also has to be in place before the dialog opens.
class Regelfenster : public FensterTest {
protected:
    void TearDown() override
    {
        // The driver is set for the Form class as a whole and not for one window, so without this
        // reset the function of one test would still answer the dialogs of the next.
        mv::vcl::Form::setModalDriver(nullptr);
        FensterTest::TearDown();
    }
    static void setzen(TFStammtabelle* f, const char* feld, const QVariant& wert)
    {
        // The value goes straight into the query's field and not through an input control. The row
        // has to be in edit or newly added first, which is why the tests call edit or Hinzufuegen
        // before it.
        f->qry_Tabelle->fieldByName(QLatin1String(feld)).setValue(wert);
    }
    // a small picture file
    static QString bild()
    {
        const QString pfad = QDir(mv::testing::testWorkDir()).filePath(QStringLiteral("flagge.bmp"));
        // A new QImage has undefined pixels until it is filled, so the colour is set before
        // saving.
        QImage i(8, 6, QImage::Format_RGB32);
        i.fill(Qt::red);
        i.save(pfad, "BMP");
        return pfad;
    }
};

} // namespace

TEST_F(Regelfenster, ExactlyOneStandardLanguageLetsTheEditorClose)
{
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG, STANDARD) values (1, 'DEU', 'Deutsch', 'J')"));
    exec(QStringLiteral("insert into SPRACHE (NUMMER, KENNZEICH, BEZEICHNUG, STANDARD) values (2, 'ENG', 'Englisch', 'J')"));
    auto* f = fenster<TFSprache>();
    // two standards
    EXPECT_FALSE(f->Schliessen());
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Eine Sprache muss als Standard markiert sein.")});
    // none
    for (const char* kz : {"DEU", "ENG"}) {
        // Each row is saved on its own, and Speichern accepts the second one although no standard
        // is left then. The rule is checked when the editor closes, so the mark can be moved from
        // one language to another in separate steps.
        ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("KENNZEICH"), QLatin1String(kz)));
        f->qry_Tabelle->edit();
        setzen(f, "STANDARD", QStringLiteral("N"));
        ASSERT_TRUE(f->Speichern());
    }
    // The first refusal is cleared away, so the count below covers the second attempt alone.
    m_boxen->clear();
    EXPECT_FALSE(f->Schliessen());
    EXPECT_EQ(m_boxen->count(), 1);
    // a new language starts as no standard; its code is kept in capitals
    f->Hinzufuegen();
    EXPECT_EQ(f->qry_Tabelle->fieldByName(QStringLiteral("STANDARD")).asString(), QStringLiteral("N"));
    // Entered in small letters on purpose; the stored code is compared with 'FRA' at the end.
    setzen(f, "KENNZEICH", QStringLiteral("fra"));
    setzen(f, "BEZEICHNUG", QStringLiteral("Französisch"));
    setzen(f, "STANDARD", QStringLiteral("J"));
    ASSERT_TRUE(f->_Flagge_Laden(bild()));
    m_boxen->clear();
    // With DEU and ENG both set to N, the new language is the single standard, so closing is
    // allowed and shows no message. The test does not call Speichern for this row; once the editor
    // is closed, the row is in the table together with its flag.
    EXPECT_TRUE(f->Schliessen());
    EXPECT_EQ(m_boxen->count(), 0);
    abarbeiten();
    EXPECT_EQ(scalar(QStringLiteral("select KENNZEICH from SPRACHE where STANDARD = 'J'")).toString(), QStringLiteral("FRA"));
    EXPECT_EQ(anzahl(QStringLiteral("SPRACHE"), QStringLiteral("FLAGGE is not null")), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Regelfenster, CountriesAreWrittenByTheirCode)
{
    // The types take the numbers 1 and 2, so the type added at the end has to get 3.
    exec(QStringLiteral("insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (1, 'Inland', 'I')"));
    exec(QStringLiteral("insert into LANDTYP (NUMMER, TYP, KENNZEICHEN) values (2, 'EU', 'E')"));
    T_dataLookUp lookup;
    // The global pointer refers to a local object. It is set before the window is opened and put
    // back to null before the test ends.
    _dataLookUp = &lookup;
    auto* f = fenster<TFLand>();
    // The function stands in for the user: it runs when Land_Hinzufuegen shows its dialog, fills
    // in the fields and saves.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dlg = qobject_cast<TFLand_IU*>(&d);
        // If another dialog came up, the cast would give null. ASSERT_NE then leaves only this
        // function, not the whole test.
        ASSERT_NE(dlg, nullptr);
        dlg->edKennzeichen->setText(QStringLiteral(" deu "));
        dlg->edBezeichnung->setText(QStringLiteral("Deutschland"));
        dlg->edIso->setText(QStringLiteral("de"));
        // The EDI code is left empty and is stored as 0, the last part of the text expected below.
        dlg->edEdiVda->clear();
        dlg->cbLandtyp->setCurrentIndex(dlg->cbLandtyp->findText(QStringLiteral("Inland")));
        dlg->Speichern();
    });
    m_boxen->answer(mv::vcl::mrYes);
    f->Land_Hinzufuegen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie ein neues Land anlegen?"));
    // In SQL, joining with a null gives null, so this one comparison also shows that none of the
    // four columns is null. " deu " became DEU, "de" became DE, and the choice "Inland" became
    // type number 1.
    EXPECT_EQ(scalar(QStringLiteral("select KENNZEICH || '|' || ISO_LAENDERKENNZEICHEN || '|' || LANDTYPNR || '|' || "
                                    "EDI_VDA_LAENDER_CODE from LAND"))
                  .toString(),
              QStringLiteral("DEU|DE|1|0"));
    // The list was read again after saving and stands on the new country, with the name of its
    // type.
    EXPECT_EQ(f->qry_Laender->fieldByName(QStringLiteral("TYP")).asString(), QStringLiteral("Inland"));

    // a changed code adds a country and leaves the old one
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dlg = qobject_cast<TFLand_IU*>(&d);
        // When editing, the dialog comes up with the stored code, not with the text typed in
        // before.
        EXPECT_EQ(dlg->edKennzeichen->text(), QStringLiteral("DEU"));
        dlg->edKennzeichen->setText(QStringLiteral("GER"));
        dlg->Speichern();
    });
    f->Land_Bearbeiten();
    EXPECT_EQ(anzahl(QStringLiteral("LAND")), 2);
    // The list now stands on the country just added. The deletion further down relies on this,
    // because it removes the current row.
    EXPECT_EQ(f->qry_Laender->fieldByName(QStringLiteral("KENNZEICH")).asString(), QStringLiteral("GER"));
    // cancelled: nothing
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    m_boxen->answer(mv::vcl::mrYes);
    f->Land_Hinzufuegen();
    EXPECT_EQ(anzahl(QStringLiteral("LAND")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->Land_Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("LAND"), QStringLiteral("KENNZEICH = 'GER'")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("LAND")), 1);

    // country types: numbered, the accounting key one capital
    m_boxen->answer(mv::vcl::mrYes);
    f->Typ_Hinzufuegen();
    f->qry_Landtyp->edit();
    f->qry_Landtyp->fieldByName(QStringLiteral("TYP")).setAsString(QStringLiteral("Drittland"));
    // Only the first letter is kept, as a capital: "dx" is stored as D. With the number 3 this
    // gives the "3D" expected below.
    f->qry_Landtyp->fieldByName(QStringLiteral("KENNZEICHEN")).setAsString(QStringLiteral("dx"));
    f->qry_Landtyp->post();
    EXPECT_TRUE(f->close());
    abarbeiten();
    // The window is closed first, then the pointer is cleared, as the lookup object ends with this
    // test.
    _dataLookUp = nullptr;
    EXPECT_EQ(scalar(QStringLiteral("select NUMMER || KENNZEICHEN from LANDTYP where TYP = 'Drittland'")).toString(),
              QStringLiteral("3D"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Regelfenster, TariffNumbers)
{
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (NUMMER, ZOLLTARIFNUMMER, BESCHREIBUNG) values (1, '73269098', 'Stahl')"));
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (NUMMER, ZOLLTARIFNUMMER) values (2, '76169990')"));
    // The article refers to the tariff number by its row number 1, not by the text 73269098.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ZOLLTARIFNUMMER) values ('A1', 1, 1)"));
    auto* f = fenster<TFZolltarifnummern>();
    ASSERT_EQ(f->qry_Tabelle->recordCount(), 2);

    // the used number: not to be deleted, its number not to be changed
    ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("NUMMER"), 1));
    EXPECT_EQ(f->Anzahl_Artikel(), 1);
    // Button and input field follow the current row: moving to number 1 is enough to lock them,
    // and moving to number 2 further down unlocks the button again.
    EXPECT_FALSE(f->AdvGlowBtn_Delete->isEnabled());
    EXPECT_TRUE(f->pnlEditor->findChild<mv::vcl::DBEdit*>(QStringLiteral("dbEdit_ZOLLTARIFNUMMER"))->isReadOnly());
    // The method is called directly, past the disabled button, and still has to keep the row.
    f->Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("ZOLLTARIFNUMMERN")), 2);
    f->qry_Tabelle->edit();
    // Being in use locks the number alone; the description can still be changed and saved.
    setzen(f, "BESCHREIBUNG", QStringLiteral("Waren aus Stahl"));
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(scalar(QStringLiteral("select BESCHREIBUNG from ZOLLTARIFNUMMERN where NUMMER = 1")).toString(),
              QStringLiteral("Waren aus Stahl"));

    // a number that exists: refused and the row dropped
    f->Hinzufuegen();
    // This number already belongs to row 2.
    setzen(f, "ZOLLTARIFNUMMER", QStringLiteral("76169990"));
    // Speichern answers true although nothing was stored: the new row has been dropped and none is
    // left in edit. A caller may therefore read true as "no row is open any more", but not as "the
    // row is in the table".
    EXPECT_TRUE(f->Speichern());
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Die Zolltarifnummer ist bereits vorhanden!")});
    EXPECT_FALSE(f->qry_Tabelle->isEditing());
    EXPECT_EQ(anzahl(QStringLiteral("ZOLLTARIFNUMMERN")), 2);
    EXPECT_TRUE(berichte().isEmpty());

    // the unused one is deleted after the question
    ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("NUMMER"), 2));
    EXPECT_TRUE(f->AdvGlowBtn_Delete->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Markierte Zolltarifnummer wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("ZOLLTARIFNUMMERN")), 1);

    // the filter
    exec(QStringLiteral("insert into ZOLLTARIFNUMMERN (NUMMER, ZOLLTARIFNUMMER) values (3, '73261990')"));
    // Setting the text filters the list at once. The percent sign is the wildcard, so 73269098 and
    // 73261990 both match; the second was inserted past the editor and shows up because the list
    // is read again.
    f->edFilter->setText(QStringLiteral("7326%"));
    EXPECT_EQ(f->qry_Tabelle->recordCount(), 2);
    // The quotes belong to the value searched for, and no number looks like that. Were the text
    // made part of the statement, the "or" would be true for each row and the list would be full.
    f->edFilter->setText(QStringLiteral("7326' or '1'='1"));
    EXPECT_EQ(f->qry_Tabelle->recordCount(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Regelfenster, CalculationValuesGetNumberAndDefaults)
{
    exec(QStringLiteral("insert into WAEHRUNG (NUMMER, KZ, BEZEICHNUNG) values (1, 'EUR', 'Euro')"));
    auto* f = fenster<TFKalkulationswerte>();
    EXPECT_EQ(f->qry_Waehrung->recordCount(), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->Hinzufuegen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie einen neuen Kalkulationswert definieren?"));
    // Only these three fields are filled in by the test. The others keep the defaults that
    // Hinzufuegen or the table gave them.
    setzen(f, "KOSTENBEZEICHNUNG", QStringLiteral("Rüsten"));
    setzen(f, "KOSTENART", QStringLiteral("RK"));
    setzen(f, "WAEHRUNGNR", 1);
    ASSERT_TRUE(f->Speichern());
    // The expected text reads column by column: number 1, cost kind RK, ERFORDERLICH N, PLUSMINUS
    // 1, EINHEIT 1, BEZUG 0, EDITIERBAR J, ANZEIGEIMANGEBOT N, STANDARDKOSTEN N.
    EXPECT_EQ(scalar(QStringLiteral("select NUMMER || KOSTENART || ERFORDERLICH || PLUSMINUS || EINHEIT || BEZUG || "
                                    "EDITIERBAR || ANZEIGEIMANGEBOT || STANDARDKOSTEN from KALKULATIONSWERTE"))
                  .toString(),
              QStringLiteral("1RKN110JNN"));
    EXPECT_EQ(TFKalkulationswerte::Kostenarten().size(), 6);
    // An entry holds the text shown and its number, separated by a tab.
    EXPECT_TRUE(TFKalkulationswerte::Bezuege().contains(QStringLiteral("Gesamtkosten im Hundert\t4")));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Regelfenster, StocktakingValuationRunsOnlyTheSchemasProcedure)
{
    exec(QStringLiteral("insert into ARTIKELART (NUMMER, KENNZEICHEN, BEZEICHNUNG, BEWERTUNG) values "
                        "(1, 'F', 'Fertigteil', 'delete from ARTIKEL')"));
    // The two prices differ, so the price tells whether a valuation ran: 1 means not yet, 20 means
    // taken over from KALKEKPREIS.
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELART, INVENTURPREIS, KALKEKPREIS) values "
                        "('F1', 1, 'F', 1, 20)"));
    T_dataAdmin admin;
    _dataAdmin = &admin;
    admin.Admin_Modus = true;
    auto* f = fenster<TFArtikelArt>();
    m_boxen->answer(mv::vcl::mrYes);
    f->Inventurbewertung_Starten();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Die hinterlegte Bewertung wird nicht ausgeführt: als Bewertung ist nur der Name einer "
                             "Bewertungsprozedur INVENTURBEWERTUNG_... der Datenbank erlaubt."));
    // This finds the article still there and its price unchanged, so it covers both the delete in
    // the stored text and a valuation that ran regardless.
    EXPECT_EQ(anzahl(QStringLiteral("ARTIKEL"), QStringLiteral("INVENTURPREIS = 1")), 1);

    f->qry_Tabelle->edit();
    // The test does not save the row itself before starting. The runs below already go by the new
    // text.
    setzen(f, "BEWERTUNG", QStringLiteral("INVENTURBEWERTUNG_KALKEKPREIS"));
    // outside administrator mode: refused
    admin.Admin_Modus = false;
    m_boxen->answer(mv::vcl::mrYes);
    f->Inventurbewertung_Starten();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Inventurbewertung kann nur im Admin-Modus gestartet werden."));
    EXPECT_EQ(anzahl(QStringLiteral("ARTIKEL"), QStringLiteral("INVENTURPREIS = 1")), 1);
    admin.Admin_Modus = true;
    m_boxen->answer(mv::vcl::mrYes);
    f->Inventurbewertung_Starten();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die Inventurwerte wurden gesetzt."));
    EXPECT_EQ(anzahl(QStringLiteral("ARTIKEL"), QStringLiteral("INVENTURPREIS = 20")), 1);
    // without a valuation: nothing to run
    f->qry_Tabelle->edit();
    setzen(f, "BEWERTUNG", QString());
    // Cleared so that the comparison below sees the texts of this run alone: one message and no
    // question before it.
    m_boxen->clear();
    f->Inventurbewertung_Starten();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Es liegt keine SQL-Bewertung zur Inventurbewertung vor.")});
    // The administration object is local to this test, so the global pointer must not keep
    // pointing to it.
    _dataAdmin = nullptr;
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(Regelfenster, PackageTypesInUseStay)
{
    exec(QStringLiteral("insert into PACKSTUECK_ARTEN (NUMMER, BEZEICHNUNG) values (1, 'Palette')"));
    exec(QStringLiteral("insert into PACKSTUECK_ARTEN (NUMMER, BEZEICHNUNG) values (2, 'Karton')"));
    // A shipping group uses type 1, which makes that type undeletable; type 2 stays unused.
    exec(QStringLiteral("insert into VERSANDAUFTRAG_GRUPPEN (NUMMER, PACKSTUECK_ART) values (1, 1)"));
    auto* f = fenster<TFPackstueckArten>();
    ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("NUMMER"), 1));
    f->Loeschen();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral(
                                    "Die aktuelle Packstückart wird bereits verwendetund kann daher nicht gelöscht werden.")});
    EXPECT_EQ(anzahl(QStringLiteral("PACKSTUECK_ARTEN")), 2);
    // unused: deleted without a question
    ASSERT_TRUE(f->qry_Tabelle->locate(QStringLiteral("NUMMER"), 2));
    m_boxen->clear();
    f->Loeschen();
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("PACKSTUECK_ARTEN")), 1);

    // a new type; its picture added and removed
    f->Hinzufuegen();
    EXPECT_EQ(f->qry_Tabelle->fieldByName(QStringLiteral("BEZEICHNUNG")).asString(), QStringLiteral("<Neue Bezeichnung>"));
    // The new row is saved before its picture is loaded, so the picture goes to a type that
    // already exists.
    ASSERT_TRUE(f->Speichern());
    ASSERT_TRUE(f->_Bild_Laden(bild()));
    // A file that cannot be loaded gives false and one report, not an exception.
    EXPECT_FALSE(f->_Bild_Laden(QStringLiteral("/gibt/es/nicht.bmp")));
    // The test has to stop here if the list is empty, because first() must not be called on an
    // empty list.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_TRUE(berichte().first().fehler.contains(QStringLiteral("Problem beim Hinzufügen eines Packstück-Art-Bildes.")));
    m_boxen->answer(mv::vcl::mrYes);
    ASSERT_TRUE(f->_Bild_Entfernen());
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Möchten Sie das aktuelle Bild für Packstück-Art '<Neue Bezeichnung>' wirklich entfernen?"));
    EXPECT_TRUE(f->close());
    abarbeiten();
    // The picture was loaded and then removed, so the column is null again. The weight 0 was not
    // set by the test but comes with the new row, as does the name.
    EXPECT_EQ(anzahl(QStringLiteral("PACKSTUECK_ARTEN"), QStringLiteral("BEZEICHNUNG = '<Neue Bezeichnung>' and GEWICHT = 0 and BILD is null")), 1);
}

// The editor keeps the agents through the shipping area's interface: it
// lists them, "Hinzufügen" makes a new agent with its number and
// "Löschen" removes the highlighted one after the question.
TEST_F(Regelfenster, ForwardingAgentsAreKeptThroughTheShippingArea)
{
    // The editor reaches the agents through this interface, so it has to be registered before the
    // window is opened.
    Schnittstellen_Versand_Registrieren(Formularregister());
    // The guard releases the services when the test is left, also when an ASSERT ends it early.
    const auto freigeben = qScopeGuard([] { Schnittstellen().Dienste_Freigeben(); });
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (1, 'Spedition Nord')"));
    auto* f = fenster<TFSpedition>();
    f->show();
    ASSERT_EQ(f->grdSpeditionen->Count(), 1);
    EXPECT_EQ(f->grdSpeditionen->GetAsString(QStringLiteral("NAME")), QStringLiteral("Spedition Nord"));

    f->btnHinzufuegen->click();
    // Table and grid are both checked: the new agent has to be stored and also shown without the
    // window being opened again.
    EXPECT_EQ(anzahl(QStringLiteral("SPEDITION")), 2);
    EXPECT_EQ(f->grdSpeditionen->Count(), 2);

    // The deletion applies to the highlighted row. After adding, that need not be the first agent,
    // so the grid is placed on it explicitly.
    f->grdSpeditionen->Locate(QStringLiteral("NUMMER"), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie diese Spedition wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("SPEDITION"), QStringLiteral("NUMMER = 1")), 0);
    EXPECT_EQ(f->grdSpeditionen->Count(), 1);
    EXPECT_TRUE(berichte().isEmpty());
}

// An agent whose pallet bookings cannot be counted is not deleted: the
// failure is reported under the count's label and no question is asked.
TEST_F(Regelfenster, ForwardingAgentStaysWhenItsPalletBookingsCannotBeCounted)
{
    Schnittstellen_Versand_Registrieren(Formularregister());
    const auto freigeben = qScopeGuard([] { Schnittstellen().Dienste_Freigeben(); });
    exec(QStringLiteral("insert into SPEDITION (NUMMER, NAME) values (1, 'Spedition Nord')"));
    // Without this table the count of the pallet bookings fails with a database error, which is
    // different from a count of zero.
    dropTableWithDependents(QStringLiteral("PALETTENKONTO"));
    auto* f = fenster<TFSpedition>();
    f->show();
    ASSERT_EQ(f->grdSpeditionen->Count(), 1);
    // A yes is prepared although no question is expected. If the question did come, the agent
    // would be deleted and the count below would show it.
    m_boxen->answer(mv::vcl::mrYes);
    f->btnLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("SPEDITION"), QStringLiteral("NUMMER = 1")), 1);
    EXPECT_FALSE(m_boxen->texts().contains(QStringLiteral("Möchten Sie diese Spedition wirklich löschen?")));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataSpedition._Get_Spedition_AnzahlPalettenVerwendet()"));
    // Only the beginning is compared; text that follows it in the report does not matter here.
    EXPECT_TRUE(berichte().first().fehler.startsWith(
        QStringLiteral("Problem beim Ermitteln der Palettenanzahl in Verwendung für Spedition.")))
        << berichte().first().fehler.toStdString();
}

