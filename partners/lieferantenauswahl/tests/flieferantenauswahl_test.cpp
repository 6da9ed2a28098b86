// The supplier selection driven as a user does: filters, marking, the
// three reports printed to PDF holding exactly the marked rows, and print
// with nothing marked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "partners/lieferanten/datalieferst.h"
#include "partners/lieferantenauswahl/flieferantenauswahl.h"
#include "platform/db/query.h"

namespace {

// Each test starts with three seeded suppliers, three offered reports and the window already shown
// but not yet searched. The helpers go through the window's visible grid, so the same calls read
// the supplier list or the contact list depending on the tick box.
class LieferantenAuswahl : public mv::testing::DruckFensterTest {
protected:
    LieferantenAuswahl() : DruckFensterTest(QStringLiteral(MV_LIEFERANTENAUSWAHL_PROJECTS)) {}
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the inserts, the reports and the
        // window all live inside its lifetime.
        DruckFensterTest::SetUp();
        // The three suppliers differ so that the filters can tell them apart: 10001 is unblocked
        // with an expired certificate and two contacts, 10002 is blocked with a certificate
        // running to 2030, 10003 is unblocked with neither certificate nor contact. All search
        // names begin with S, and only 10001's begins with ST.
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, STRASSE, PLZ, ORT, GESPERRT, ABC) values "
                            "(10001, 'STAHLHANDEL', 'Süd Stahlhandel GmbH', 'Hüttenweg 5', '90411', 'Nürnberg', 'N', "
                            "'A')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, PLZ, ORT, GESPERRT, ABC) values (10002, "
                            "'SCHRAUBEN KOCH', 'Schrauben Koch KG', '70173', 'Stuttgart', 'J', 'B')"));
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, PLZ, ORT, GESPERRT, ABC) values (10003, "
                            "'SPEDITION ALT', 'Spedition Alt', '28195', 'Bremen', 'N', 'A')"));
        exec(QStringLiteral("insert into ZERTIFIZIERUNGEN (NUMMER, ZERTIFIZIERUNG) values (1, 'ISO 9001')"));
        // The certification cases compare against today's date, so their expected results hold
        // while today lies after this date and not after the one of 10002.
        exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (1, 10001, 1, "
                            "'2023-06-30')"));
        exec(QStringLiteral("insert into LIEFZERTIFI (NUMMER, LIEFNR, ZERTINR, GILTBIS) values (2, 10002, 1, "
                            "'2030-12-31')"));
        // Both contacts belong to 10001, and their functions begin differently, so a filter on the
        // function can separate two rows of the same supplier.
        exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, FUNKTION, TELEFON) values (1, 10001, "
                            "'Huber', 'Einkauf', '0911 123')"));
        exec(QStringLiteral("insert into ANSPRECH_LIEF (NR, LIEFERANT, NAME, FUNKTION, TELEFON) values (2, 10001, "
                            "'Kurz', 'Verkauf', '0911 456')"));
        // The last argument is the title, and the printed file is later looked up under it:
        // pdf("Lieferantenauswahl") reads the output of this report.
        berichtAnbieten(1, QStringLiteral("LieferantenAuswahl"), QStringLiteral("Lieferantenauswahl"));
        berichtAnbieten(2, QStringLiteral("LieferantenAuswahlAsp"), QStringLiteral("Lieferanten mit Ansprechpartnern"));
        berichtAnbieten(3, QStringLiteral("LieferantenAuswahlZertifiMahn"), QStringLiteral("Zertifikate anfordern"));
        m_fenster = mv::vcl::createForm<TFLieferantenAuswahl>();
        m_fenster->show();
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        DruckFensterTest::TearDown();
    }
    // the LIEFNR of the visible rows, in order
    QStringList nummern() const
    {
        QStringList l;
        // Asking for the visible grid on each call makes the result follow the mode. With contacts
        // a supplier's number appears once per contact row, so 10001 comes twice.
        mv::comp::TwowDBGrid* g = m_fenster->Sichtbares_Raster();
        for (int i = 0; i < g->Count(); ++i)
            l << g->GetAsStringByIndex(i, QStringLiteral("LIEFNR"));
        return l;
    }
    // Returns the first row whose text equals the value exactly, or -1 if there is none. The
    // callers pass the index straight on to the marking, so the value must be in the visible grid.
    // Where a column repeats a value, a more selective column is needed.
    int zeileVon(const QString& spalte, const QString& wert) const
    {
        mv::comp::TwowDBGrid* g = m_fenster->Sichtbares_Raster();
        for (int i = 0; i < g->Count(); ++i)
            if (g->GetAsStringByIndex(i, spalte) == wert)
                return i;
        return -1;
    }
    // No separator is inserted between directory and name, so the directory value has to end with
    // its own.
    QString pdf(const char* name) const
    {
        return pdfText(Aktuelles_Benutzerverzeichnis + QString::fromUtf8(name) + QStringLiteral(".pdf"));
    }
    // The guarded pointer turns null if the window is destroyed during a test, which is what
    // TearDown checks before freeing it.
    QPointer<TFLieferantenAuswahl> m_fenster;
};

TEST_F(LieferantenAuswahl, FiltersOfTheWindow)
{
    TFLieferantenAuswahl* f = m_fenster;
    // nothing is loaded before "Aktualisieren"; print and export wait for rows
    EXPECT_EQ(f->grdLieferanten->Count(), 0);
    EXPECT_FALSE(f->btnDrucken->isEnabled());
    f->btnAktualisieren->click();
    // The rows come in the order of the search names (SCHRAUBEN, SPEDITION, STAHLHANDEL), which
    // differs from the order of the numbers.
    EXPECT_EQ(nummern(), (QStringList{QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10001")}));
    EXPECT_TRUE(f->btnDrucken->isEnabled());

    // The two integers are combo box indexes. For the block, 0 is blocked, 1 not blocked and 2 no
    // restriction; for the certification, 0 is valid, 1 certified but none valid, 2 never
    // certified and 3 no restriction. The expected numbers are joined by commas in grid order.
    struct Fall {
        const char* name;
        const char* suchname;
        int gesperrt;
        int zertifizierung;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"search name typed small is upper-cased", "s", 2, 3, "10002,10003,10001"},
        {"prefix", "ST", 2, 3, "10001"},
        {"blocked", "", 0, 3, "10002"},
        {"not blocked", "", 1, 3, "10003,10001"},
        // an empty date is today: 10001's certificate ran out in 2023
        {"valid certification", "", 2, 0, "10002"},
        {"certified, none valid", "", 2, 1, "10001"},
        {"never certified", "", 2, 2, "10003"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // The minimum date stands for an empty field. It is put back in each round because a
        // search with certification index 0 or 1 leaves today's date in the field, and the next
        // round would no longer test the filling in.
        f->deZertifiziertBis->setDate(f->deZertifiziertBis->minimumDate());
        f->edSuchname->clear();
        for (QChar z : QString::fromUtf8(c.suchname))
            f->edSuchname->insert(z);
        // Qt emits textEdited only for input by the user, not for insert(), so the signal is sent
        // by hand to reach whatever the window ties to typing.
        emit f->edSuchname->textEdited(f->edSuchname->text());
        f->cbGesperrt->setCurrentIndex(c.gesperrt);
        f->cbZertifizierung->setCurrentIndex(c.zertifizierung);
        f->btnAktualisieren->click();
        EXPECT_EQ(nummern().join(QLatin1Char(',')), QLatin1String(c.erwartet));
        // Only indexes 0 and 1 depend on a date, so only they are expected to fill the field with
        // today.
        if (c.zertifizierung < 2)
            EXPECT_EQ(f->deZertifiziertBis->date(), QDate::currentDate());
    }

    // the quick search moves to the first search name beginning with the text
    f->cbZertifizierung->setCurrentIndex(3);
    // The last case left only the never certified supplier in the list. With the filters open
    // again 10003 is the second row, so a quick search that stayed on the first would show 10002.
    f->cbGesperrt->setCurrentIndex(2);
    f->edSuchname->clear();
    f->btnAktualisieren->click();
    f->edSchnellsuche->setText(QStringLiteral("SP"));
    EXPECT_EQ(f->grdLieferanten->GetAsString(QStringLiteral("LIEFNR")), QStringLiteral("10003"));

    // with contacts: one row per contact, a supplier without contacts once;
    // ticking empties the filters and shows the contact grid
    f->edSuchname->setText(QStringLiteral("ST"));
    f->chkMitAnsprechpartner->setChecked(true);
    EXPECT_TRUE(f->edSuchname->text().isEmpty());
    EXPECT_TRUE(f->edAspName->isEnabled());
    EXPECT_TRUE(f->grdAnsprech->isVisibleTo(f));
    EXPECT_FALSE(f->grdLieferanten->isVisibleTo(f));
    f->btnAktualisieren->click();
    // Two suppliers without contacts give one row each and 10001 gives two, for Huber and Kurz.
    EXPECT_EQ(nummern().join(QLatin1Char(',')), QStringLiteral("10002,10003,10001,10001"));
    f->edAspFunktion->setText(QStringLiteral("Ver"));
    f->btnAktualisieren->click();
    // A contact filter also drops the suppliers without contacts; "Ver" leaves only Kurz, whose
    // function is Verkauf.
    EXPECT_EQ(nummern().join(QLatin1Char(',')), QStringLiteral("10001"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LieferantenAuswahl, PrintsTheMarkedRows)
{
    TFLieferantenAuswahl* f = m_fenster;
    druckenNachPdf();
    f->btnAktualisieren->click();
    ASSERT_EQ(f->grdLieferanten->Count(), 3);

    // nothing marked: the information, nothing printed
    f->btnDrucken->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte zuerst die Datensätze markieren, die gedruckt werden sollen!"));
    EXPECT_TRUE(pdfDateien().isEmpty());

    // two of three suppliers marked: the list and the certificate letters
    f->grdLieferanten->SetSelectedByIndex(zeileVon(QStringLiteral("LIEFNR"), QStringLiteral("10001")), true);
    f->grdLieferanten->SetSelectedByIndex(zeileVon(QStringLiteral("LIEFNR"), QStringLiteral("10002")), true);
    EXPECT_EQ(f->Markierte_Schluessel(), (QSet<QString>{QStringLiteral("\"10001\""), QStringLiteral("\"10002\"")}));
    f->btnDrucken->click();
    // Without contacts, one click prints two reports, each into its own file.
    ASSERT_EQ(pdfDateien().size(), 2) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString liste = pdf("Lieferantenauswahl");
    EXPECT_TRUE(liste.contains(QStringLiteral("10001"))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("Süd Stahlhandel GmbH"))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("10002"))) << liste.toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("ISO 9001"))) << liste.toStdString();
    EXPECT_FALSE(liste.contains(QStringLiteral("10003"))) << liste.toStdString();
    // The total counts the marked rows, not the three visible ones.
    EXPECT_TRUE(liste.contains(QStringLiteral("Lieferanten: 2"))) << liste.toStdString();
    const QString briefe = pdf("Zertifikate anfordern");
    EXPECT_TRUE(briefe.contains(QStringLiteral("Lieferanten-Nr. 10001"))) << briefe.toStdString();
    EXPECT_TRUE(briefe.contains(QStringLiteral("Lieferanten-Nr. 10002"))) << briefe.toStdString();
    EXPECT_FALSE(briefe.contains(QStringLiteral("10003"))) << briefe.toStdString();
    EXPECT_TRUE(briefe.contains(QStringLiteral("gültig bis 30.06.2023"))) << briefe.toStdString();
    // The certificate of 10002 is still running, yet it gets a letter: the marking decides, not
    // the expiry date.
    EXPECT_TRUE(briefe.contains(QStringLiteral("gültig bis 31.12.2030"))) << briefe.toStdString();
    // The files are removed so that the next count sees only the contact report; otherwise it
    // would find three instead of one.
    for (const QString& d : pdfDateien())
        QFile::remove(d);

    // with contacts: the marked contact only
    f->chkMitAnsprechpartner->setChecked(true);
    f->btnAktualisieren->click();
    ASSERT_EQ(f->grdAnsprech->Count(), 4);
    // Kurz is looked up by name because 10001 has two rows and a search by number would stop at
    // the first.
    f->grdAnsprech->SetSelectedByIndex(zeileVon(QStringLiteral("ANSPRECH_NAME"), QStringLiteral("Kurz")), true);
    f->grdAnsprech->SetSelectedByIndex(zeileVon(QStringLiteral("LIEFNR"), QStringLiteral("10003")), true);
    // The part after the underscore is the contact's NR, 2 for Kurz; 10003 has no contact, so
    // nothing follows it.
    EXPECT_EQ(f->Markierte_Schluessel(), (QSet<QString>{QStringLiteral("\"10001_2\""), QStringLiteral("\"10003_\"")}));
    f->btnDrucken->click();
    ASSERT_EQ(pdfDateien().size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString asp = pdf("Lieferanten mit Ansprechpartnern");
    EXPECT_TRUE(asp.contains(QStringLiteral("Kurz"))) << asp.toStdString();
    EXPECT_TRUE(asp.contains(QStringLiteral("0911 456"))) << asp.toStdString();
    EXPECT_TRUE(asp.contains(QStringLiteral("10003"))) << asp.toStdString();
    // Huber belongs to the same supplier as Kurz, so his absence shows that the selection works
    // per contact and not per supplier.
    EXPECT_FALSE(asp.contains(QStringLiteral("Huber"))) << asp.toStdString();
    EXPECT_FALSE(asp.contains(QStringLiteral("10002"))) << asp.toStdString();

    // save() does not create directories, so the path has to exist beforehand.
    QDir(QStringLiteral(MV_BILDER)).mkpath(QStringLiteral("."));
    f->resize(1200, 760);
    f->grab().save(QStringLiteral(MV_BILDER "/lieferantenauswahl.png"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LieferantenAuswahl, ASupplierTheServiceCreatesOrDeletesShowsInASearchedList)
{
    m_fenster->Aktualisieren();
    const QStringList vorher = nummern();
    ASSERT_FALSE(vorher.isEmpty());
    // The service object is separate from the window and is given no reference to it, so the list
    // can only change through the notices.
    T_dataLieferst dienst;
    // no search by hand: the service's notices read the list anew
    ASSERT_TRUE(dienst._Lieferant_Anlegen(10009, false));
    EXPECT_TRUE(nummern().contains(QStringLiteral("10009")));
    ASSERT_TRUE(dienst._Lieferant_Loeschen(10009));
    // Comparing the whole list also proves that the order is unchanged after the round trip.
    EXPECT_EQ(nummern(), vorher);
}

// the rights are keyed on the components' names: the kit's parts carry the
// window's own; the kit's actions the window does not offer stay hidden
TEST_F(LieferantenAuswahl, TheKitsPartsKeepTheWindowsNames)
{
    TFLieferantenAuswahl* f = m_fenster;
    EXPECT_EQ(f->objectName(), QStringLiteral("FLieferantenAuswahl"));
    const QList<QPair<const char*, QObject*>> namen{
        {"btnAktualisieren", f->btnAktualisieren}, {"btnDrucken", f->btnDrucken}, {"btnCSVExport", f->btnCSVExport},
        {"btnSchliessen", f->btnSchliessen},       {"grdLieferanten", f->grdLieferanten},
        {"qryLieferanten", f->qryLieferanten},     {"dsLieferanten", f->dsLieferanten},
        {"ta_Lesen", f->ta_Lesen}};
    for (const auto& [name, objekt] : namen) {
        EXPECT_EQ(f->findChild<QObject*>(QLatin1String(name)), objekt) << name;
        // findChild returns just the first match, so the count is needed to notice a second object
        // with the same name.
        EXPECT_EQ(f->findChildren<QObject*>(QLatin1String(name)).size(), 1) << name;
    }
    EXPECT_EQ(f->btnCSVExport->text(), QStringLiteral("CSV-Export"));
    for (QPushButton* b : {f->btn_Neu, f->btn_Aendern, f->btn_Loeschen, f->btn_GridExport})
        EXPECT_FALSE(b->isVisibleTo(f)) << b->objectName().toStdString();
}

} // namespace
