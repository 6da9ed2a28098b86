// The supplier form driven as a user does: an unknown number created under
// exactly that number, the delete check, the web address and the print.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "output/print/tests/pdfinhalt.h"
#include "partners/daten/datalieferant.h"
#include "output/testing/druckfenstertest.h"
#include "partners/lieferanten/flieferst.h"
#include "partners/lieferanten/datalieferst.h"
#include "platform/db/transaction.h"
#include "platform/db/database.h"
#include "core/data/datenzugriff.h"
#include "partners/kontaktevorgaenge/testing/kontakteattrappe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/win/shell.h"

namespace {

// Launcher that starts nothing: both overrides append what they were asked to open to one list and
// report success, so a test can compare the exact targets or show that there were none.
class Aufzeichnung : public mv::win::ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toString();
        return true;
    }
    // A started program lands in the same list as a web address, so an empty list covers both
    // routes. The arguments are dropped and the last pointer stays unwritten.
    bool startDetached(const QString& program, const QStringList&, const QString&, qint64*) override
    {
        geoeffnet << program;
        return true;
    }
    QStringList geoeffnet;
};

// Fixture for the supplier form: it seeds one supplier, offers four reports and swaps the shell
// launcher. The tests open the form through oeffnen() and then press its real buttons.
class LieferstFenster : public mv::testing::DruckFensterTest {
protected:
    LieferstFenster() : DruckFensterTest(QStringLiteral(MV_LIEFERANTEN_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // The launcher is swapped before a form exists, so nothing a test clicks reaches the
        // desktop.
        mv::win::setShellLauncher(&m_shell);
        m_lieferant = std::make_unique<T_dataLieferant>();
        // Supplier 10001 starts with a file address for the refusal test. The price, article and
        // material rows below all name it, which gives the delete check its three uses and the
        // last two reports a row each.
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME, NAME, STRASSE, PLZ, ORT, WEBADRESSE) values "
                            "(10001, 'STAHLHANDEL', 'Süd Stahlhandel GmbH', 'Hüttenweg 5', '90411', 'Nürnberg', "
                            "'file:///etc/passwd')"));
        exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR) values (1, 'P', 'A', "
                            "'X', 10001)"));
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, LIEFERANT) values (1, 'SCHRAUBE-M8', "
                            "'Sechskantschraube M8', 10001)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, LIEFERANT) values (77, 'Blech DC01', 10001)"));
        // The last argument is also the name under which the print test looks for the PDF, so both
        // places must change together.
        berichtAnbieten(1, QStringLiteral("LieferantenAdresse"), QStringLiteral("Lieferanten Adresse"));
        berichtAnbieten(2, QStringLiteral("LieferantPostpaketschein"), QStringLiteral("Postpaketschein"));
        berichtAnbieten(3, QStringLiteral("LieferantenArtikel"), QStringLiteral("Artikel des Lieferanten"));
        berichtAnbieten(4, QStringLiteral("LieferantenMaterial"), QStringLiteral("Material des Lieferanten"));
    }
    void TearDown() override
    {
        // The form is freed first, while the data module and the launcher still exist. The
        // QPointer is null if the form has already gone, so it is not freed twice. The launcher is
        // reset at the end because m_shell dies with the fixture.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        m_lieferant.reset();
        mv::win::setShellLauncher(nullptr);
        DruckFensterTest::TearDown();
    }
    TFLieferst* oeffnen(const QString& schluessel = QString())
    {
        // The key travels through a global, so it must be set before createForm() runs. An empty
        // key gives a form without a supplier, with LiefNr() at 0.
        Formular_Schluessel = schluessel;
        m_fenster = mv::vcl::createForm<TFLieferst>();
        m_fenster->show();
        return m_fenster;
    }
    Aufzeichnung m_shell;
    // the contacts program, not set up
    TKontakteAttrappe m_kontakte;
    std::unique_ptr<T_dataLieferant> m_lieferant;
    QPointer<TFLieferst> m_fenster;
};

// A supplier number that cannot be looked up is not offered as a new one:
// the error is shown and nothing is created.
TEST_F(LieferstFenster, ANumberThatCannotBeLookedUpIsNotCreated)
{
    TFLieferst* f = oeffnen();
    T_dataLieferst* daten = f->dataLieferst;
    mv::db::Database ohneVerbindung;
    // The bound database is remembered before the swap. It has to be put back before the local
    // ohneVerbindung is destroyed, or the transaction would keep a dangling pointer.
    mv::db::Database* datenbank = datenzugriff::gebunden(daten->ta_Lesen)->defaultDatabase();
    daten->ta_Lesen->setDefaultDatabase(&ohneVerbindung);
    m_boxen->clear();
    f->edLiefNr->setText(QStringLiteral("12345"));
    f->btnAktualisieren->click();
    daten->ta_Lesen->setDefaultDatabase(datenbank);
    // The question whether to create the number would count as a box, so zero boxes shows that it
    // was not asked.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(berichte().size(), 1) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichte().first().routine, QStringLiteral("TFLieferst._Lieferant_Vorhanden"));
    EXPECT_TRUE(berichte().first().fehler.startsWith(QStringLiteral("Fehler beim Ermitteln der Lieferanten.")))
        << berichte().first().fehler.toStdString();
    EXPECT_EQ(f->LiefNr(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 12345")), 0);
}

TEST_F(LieferstFenster, UnknownNumberDeleteCheckWebAddressAndPrint)
{
    TFLieferst* f = oeffnen();
    EXPECT_EQ(f->LiefNr(), 0);
    f->edLiefNr->setText(QStringLiteral("12345"));
    // The answer is queued before the click, because the question comes up while click() is still
    // running.
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Lieferanten-Nr. nicht vorhanden ! Neu anlegen ?"));
    ASSERT_EQ(f->LiefNr(), 12345);
    // The creation day is compared as a date only, so the time of day does not matter.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 12345 and cast(LIEFERANT_ERFASST as "
                                    "date) = current_date")),
              1);

    // named by a purchase price: not deleted
    f->edLiefNr->setText(QStringLiteral("10001"));
    f->btnAktualisieren->click();
    ASSERT_EQ(f->LiefNr(), 10001);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnLoeschen->click();
    // All three uses must appear in one message, in this order, and as information rather than as
    // an error.
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Der Lieferant kann nicht gelöscht werden,\r\nda er noch verwendet wird: Artikel, Material, "
                             "Einkaufspreise."));
    EXPECT_EQ(m_boxen->last().type, mv::vcl::MsgType::Information);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 10001")), 1);
    EXPECT_EQ(f->LiefNr(), 10001);

    // a web address that is no http(s) address is not opened
    EXPECT_FALSE(f->Internet_Oeffnen());
    EXPECT_TRUE(m_shell.geoeffnet.isEmpty());
    exec(QStringLiteral("update LIEFERST set WEBADRESSE = 'https://www.sued-stahl.de' where LIEFNR = 10001"));
    // The address was changed by SQL past the form, so the supplier is looked up again before the
    // second attempt.
    f->Lieferant_Suchen(QStringLiteral("10001"));
    EXPECT_TRUE(f->Internet_Oeffnen());
    EXPECT_EQ(m_shell.geoeffnet, QStringList{QStringLiteral("https://www.sued-stahl.de")});

    // the four reports of the supplier, each a PDF of its own
    druckenNachPdf();
    // One click has to yield all four reports; the count is asserted first, so the loop does not
    // look for files that were never written.
    f->btnDrucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 4) << m_boxen->texts().join(QLatin1Char('|')).toStdString() << pdfs.join(QLatin1Char('|')).toStdString();
    struct Erwartet {
        const char* datei;
        const char* text;
    };
    const Erwartet erwartet[] = {
        {"Lieferanten Adresse", "Süd Stahlhandel GmbH"},
        {"Postpaketschein", "90411 Nürnberg"},
        {"Artikel des Lieferanten", "Sechskantschraube M8"},
        {"Material des Lieferanten", "Blech DC01"},
    };
    // Each PDF must hold a text of its own as well as the number 10001. A report that ran without
    // its data, or for another supplier, fails here.
    for (const Erwartet& e : erwartet) {
        SCOPED_TRACE(e.datei);
        const QString datei = Aktuelles_Benutzerverzeichnis + QString::fromUtf8(e.datei) + QStringLiteral(".pdf");
        const QString text = pdfText(datei);
        EXPECT_TRUE(text.contains(QString::fromUtf8(e.text))) << text.toStdString() << pdfs.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("10001"))) << text.toStdString();
    }

    // nothing names 12345: deleted
    f->Lieferant_Suchen(QStringLiteral("12345"));
    m_boxen->answer(mv::vcl::mrYes);
    f->btnLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFERST where LIEFNR = 12345")), 0);
    EXPECT_EQ(f->LiefNr(), 0);
    // The refused delete and the refused address are normal outcomes, so the whole run must leave
    // no error report.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
