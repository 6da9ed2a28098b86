// Business letters: the module numbers, stores, copies and deletes letters
// and reads addresses; a copy whose new letter could not be made writes
// nothing; the window asks before deleting and its "Ausgabe" prints the
// letter.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "communication/contacts/daten/datageschaeftsbriefe.h"
#include "communication/contacts/fenster/fgeschaeftsbriefe.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formularregister.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"

using namespace mv::testing;

namespace {

// Runs each test against a module made through the form register and a report that goes straight
// to a Pdf file. The module is created with a null second argument, and the fixture keeps the
// pointer and deletes it itself.
class Geschaeftsbriefe : public DruckFensterTest {
protected:
    Geschaeftsbriefe() : DruckFensterTest(QStringLiteral(MV_KONTAKTE_PROJECTS)) {}
    void SetUp() override
    {
        // The base goes first, because the inserts below need the database that it prepares.
        DruckFensterTest::SetUp();
        Formularregister().modulRegistrieren<T_dataGeschaeftsbriefe>(QStringLiteral("T_dataGeschaeftsbriefe"));
        m_briefe = qobject_cast<T_dataGeschaeftsbriefe*>(
            Formularregister().modulErzeugen(QStringLiteral("T_dataGeschaeftsbriefe"), nullptr));
        // The two report rows belong together: REPORTOBJEKTNR 1 in REPORTLISTE points to NUMMER 1
        // here, so a changed number has to change in both.
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, BEREICH, REPORTGRUPPE) "
                            "values (1, 'Geschaeftsbriefe', 'Geschaeftsbriefe.rav', 'Geschäftsbrief', 'Geschäftsbrief', "
                            "'RGGeschäftsbriefe')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) values (1, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the module goes while its class name is still
        // registered and before the base ends its part.
        delete m_briefe;
        Formularregister().modulEntfernen(QStringLiteral("T_dataGeschaeftsbriefe"));
        DruckFensterTest::TearDown();
    }
    T_dataGeschaeftsbriefe* m_briefe = nullptr;
};

TEST_F(Geschaeftsbriefe, LettersAreNumberedStoredCopiedAndDeleted)
{
    const TErgebnis<int> eins = m_briefe->Insert_Geschaeftsbrief();
    const TErgebnis<int> zwei = m_briefe->Insert_Geschaeftsbrief();
    ASSERT_TRUE(eins.ok() && zwei.ok());
    // Only the order of the numbers is required here, not that they follow without a gap.
    EXPECT_GT(*zwei, *eins);
    // The struct is filled by position, so a field added or moved in TGeschaeftsbrief shifts these
    // values. The number is that of the first letter, the second stays empty.
    TGeschaeftsbrief b{*eins, QStringLiteral("Maier GmbH"), QStringLiteral("Einkauf"), QStringLiteral("Weg 1"),
                       QStringLiteral("D"), QStringLiteral("70173"), QStringLiteral("Stuttgart"),
                       QStringLiteral("Ihre Anfrage"), QStringLiteral("Sehr geehrte Damen und Herren,\nanbei.")};
    ASSERT_TRUE(m_briefe->Update_Geschaeftsbrief(b).ok());
    // The copy takes the content of b but a number of its own, so the list then holds three
    // letters: the first, the empty second and the copy.
    const TErgebnis<int> kopie = m_briefe->_Geschaeftsbrief_Kopieren(b);
    ASSERT_TRUE(kopie.ok());
    const TErgebnis<QList<TGeschaeftsbrief>> liste = m_briefe->_Geschaeftsbriefe_Lesen();
    ASSERT_TRUE(liste.ok());
    ASSERT_EQ(liste->size(), 3);
    EXPECT_EQ(liste->first().Nummer, *kopie);  // newest first
    EXPECT_EQ(liste->first().Inhalt, b.Inhalt);
    EXPECT_EQ(liste->first().AdressOrt, QStringLiteral("Stuttgart"));
    // Removes the empty second letter; the first one and its copy remain, which gives the count of
    // 2.
    ASSERT_TRUE(m_briefe->Delete_Geschaeftsbrief(*zwei).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GESCHAEFTSBRIEFE")), 2);

    // a copy whose new letter cannot be made stops there
    exec(QStringLiteral("alter trigger GESCHAEFTSBRIEFE_BI inactive"));
    // With the insert trigger inactive no new letter comes about. The copy has to end with the
    // error instead of going on to the update: the count stays at 2, and no row with the number 0
    // is left behind.
    const TErgebnis<int> gescheitert = m_briefe->_Geschaeftsbrief_Kopieren(b);
    EXPECT_EQ(gescheitert.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(gescheitert.Meldung(), QStringLiteral("Es ist ein Problem beim Erzeugen eines Geschäftsbrief aufgetreten."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GESCHAEFTSBRIEFE")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GESCHAEFTSBRIEFE where NUMMER = 0")), 0);
}

TEST_F(Geschaeftsbriefe, AddressesComeFromCustomersSuppliersAndEmployees)
{
    exec(QStringLiteral("insert into KUNDEN (KUNDENNR, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT) values ('10010', "
                        "'Maier GmbH', 'Werk 2', 'Weg 1', 'D', '70173', 'Stuttgart')"));
    // NR and PERSNR differ on purpose: the read below asks for 5 and finds the row, so the key is
    // the personnel number and not the row number 1.
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, STRASSE, PLZORT) values (1, 5, 'Roth', 'Anna', "
                        "'Gasse 3', '72070 Tübingen')"));
    const TErgebnis<TBriefadresse> k = m_briefe->_Adresse_Von_Kunde(10010);
    ASSERT_TRUE(k.ok());
    EXPECT_EQ(k->Bezeichnung, QStringLiteral("Werk 2"));
    EXPECT_EQ(k->PLZ, QStringLiteral("70173"));
    const TErgebnis<TBriefadresse> p = m_briefe->_Adresse_Von_Personal(5);
    ASSERT_TRUE(p.ok());
    // The name is put together as surname and first name. The row names no country, yet the
    // address has "D"; PLZORT is not split, so the whole text lands in Ort and PLZ stays empty.
    EXPECT_EQ(p->Name, QStringLiteral("Roth Anna"));
    EXPECT_EQ(p->Land, QStringLiteral("D"));
    EXPECT_EQ(p->PLZ, QString());
    EXPECT_EQ(p->Ort, QStringLiteral("72070 Tübingen"));
    // A number without a supplier is no error: the result still holds an address, with an empty
    // name.
    EXPECT_TRUE(m_briefe->_Adresse_Von_Lieferant(4711)->Name.isEmpty());
}

TEST_F(Geschaeftsbriefe, TheWindowShowsTheNewLetterFirstAsksBeforeDeletingAndPrintsIt)
{
    std::unique_ptr<TFGeschaeftsbriefe> f(mv::vcl::createForm<TFGeschaeftsbriefe>(nullptr));
    f->show();
    EXPECT_EQ(f->objectName(), QStringLiteral("TFGeschaeftsbriefe"));
    // Two letters are needed, so that the test can move to a neighbour and one is left after the
    // deletion.
    f->btn_NeuClick();
    f->btn_NeuClick();
    ASSERT_EQ(f->grd_Briefe->Count(), 2);
    // The number is kept because the row index says nothing once the list has been read again.
    const int neu = f->Aktuelle_Nummer();
    EXPECT_EQ(f->grd_Briefe->Index(), 0);
    f->ed_Name->setText(QStringLiteral("Maier GmbH"));
    f->ed_Ort->setText(QStringLiteral("Stuttgart"));
    f->ed_Betreff->setText(QStringLiteral("Ihre Anfrage vom Montag"));
    f->mem_Inhalt->setPlainText(QStringLiteral("Wir bieten Ihnen an."));
    f->btn_SpeichernClick();
    // Saving must leave the highlight on the same letter, and the grid has to show the stored
    // subject at once.
    EXPECT_EQ(f->Aktuelle_Nummer(), neu);
    EXPECT_EQ(f->grd_Briefe->GetAsString(QStringLiteral("BETREFF")), QStringLiteral("Ihre Anfrage vom Montag"));
    // the editor follows the highlighted letter
    f->grd_Briefe->Locate(QStringLiteral("NUMMER"), QString::number(neu - 1));
    // The number before the newest belongs to the first click, as the two letters were made one
    // after the other. That letter was never filled in, so its name field is empty.
    EXPECT_EQ(f->Aktuelle_Nummer(), neu - 1);
    EXPECT_TRUE(f->ed_Name->text().isEmpty());
    // Coming back shows the saved texts, which proves that they were stored for this number and
    // not just left standing in the fields.
    f->Nummer_Waehlen(neu);
    EXPECT_EQ(f->ed_Name->text(), QStringLiteral("Maier GmbH"));
    EXPECT_EQ(f->mem_Inhalt->toPlainText(), QStringLiteral("Wir bieten Ihnen an."));

    // Has to be set before the click, since the output runs to its end inside btn_AusgabeClick.
    druckenNachPdf();
    f->btn_AusgabeClick();
    const QStringList pdf = pdfDateien();
    ASSERT_EQ(pdf.size(), 1);
    const QString text = pdfText(pdf.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Maier GmbH"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ihre Anfrage vom Montag"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wir bieten Ihnen an."))) << text.toStdString();
    // The printed files are removed so that they are not counted as output of a later run.
    for (const QString& p : pdf)
        QFile::remove(p);
    // The driver is static and would otherwise act on dialogs opened after this point.
    mv::vcl::Form::setModalDriver(nullptr);

    // "Löschen" asks; "Nein" keeps the letter
    m_boxen->answer(mv::vcl::mrNo);
    // The answer is laid ready before the click, because the question is asked and answered within
    // it.
    f->btn_LoeschenClick();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Möchten Sie den Geschäftsbrief wirklich löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GESCHAEFTSBRIEFE")), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_LoeschenClick();
    // Only the highlighted letter is deleted; the empty first one stays in the grid.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from GESCHAEFTSBRIEFE where NUMMER = %1").arg(neu)), 0);
    EXPECT_EQ(f->grd_Briefe->Count(), 1);
}

} // namespace

// The window and m_briefe meet only through the stored letters and the notice of a change, so each
// step writes through the module and then looks at the window without any reload.
TEST_F(Geschaeftsbriefe, AnOpenWindowShowsLettersSavedElsewhereAndKeepsItsOwnUnsavedEdits)
{
    std::unique_ptr<TFGeschaeftsbriefe> f(mv::vcl::createForm<TFGeschaeftsbriefe>(nullptr));
    f->show();
    ASSERT_EQ(f->grd_Briefe->Count(), 0);
    const TErgebnis<int> nr = m_briefe->Insert_Geschaeftsbrief();
    ASSERT_TRUE(nr.ok());
    ASSERT_EQ(f->grd_Briefe->Count(), 1);
    // The list was empty before, so the letter made elsewhere also becomes the current one in the
    // editor.
    EXPECT_EQ(f->Aktuelle_Nummer(), *nr);

    TGeschaeftsbrief b{*nr, QStringLiteral("Maier GmbH"), QString(), QString(), QString(), QString(), QString(),
                       QStringLiteral("Ihre Anfrage"), QString()};
    ASSERT_TRUE(m_briefe->Update_Geschaeftsbrief(b).ok());
    // With no edit pending, both the grid row and the editor field take over the new subject.
    EXPECT_EQ(f->grd_Briefe->GetAsString(QStringLiteral("BETREFF")), QStringLiteral("Ihre Anfrage"));
    EXPECT_EQ(f->ed_Betreff->text(), QStringLiteral("Ihre Anfrage"));

    // the editor holds a change of its own: a save elsewhere does not read over it
    f->ed_Betreff->setText(QStringLiteral("Unser Angebot"));
    ASSERT_TRUE(m_briefe->Insert_Geschaeftsbrief().ok());
    // The table now holds two letters, but the grid still shows one: the refresh waits as long as
    // the editor has unsaved changes.
    EXPECT_EQ(f->grd_Briefe->Count(), 1);
    EXPECT_EQ(f->ed_Betreff->text(), QStringLiteral("Unser Angebot"));
    f->btn_SpeichernClick();
    // Saving writes the pending subject to its own letter and makes up for the refresh, so the
    // second letter appears now.
    EXPECT_EQ(f->grd_Briefe->Count(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BETREFF from GESCHAEFTSBRIEFE where NUMMER = %1").arg(*nr)).toString(),
              QStringLiteral("Unser Angebot"));

    // After the save nothing is pending any more, so the deletion shows at once.
    ASSERT_TRUE(m_briefe->Delete_Geschaeftsbrief(*nr).ok());
    EXPECT_EQ(f->grd_Briefe->Count(), 1);
}
