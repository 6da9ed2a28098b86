// The supplier invoice window: the demo invoice opened by its number and
// printed, a new invoice with a supplier and positions in both modes, a
// duplicate number refused, and an exported invoice kept as it is.
#include <gtest/gtest.h>

#include <QFile>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "components/grid/dbgrid.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/query.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/eingangsrechnung/fbestrech.h"
#include "purchasing/eingangsrechnung/fbestrechlist.h"
#include "purchasing/eingangsrechnung/fbestrechpos.h"
#include "purchasing/eingangsrechnung/fbestrechposdialog.h"
#include "schema/tool/schemafiles.h"

// Defined in registrierung.cpp. The last test needs it because its windows are created by class
// name through the register; the other tests create TFBestRech directly.
void Formulare_Eingangsrechnung_Registrieren(TFormularRegister& r);

namespace {

// Runs each test on demo data with one invoice window, m_fenster, and an article and a material
// service that live as long as the test.
class BestRechFenster : public mv::testing::DruckFensterTest {
protected:
    BestRechFenster() : DruckFensterTest(QStringLiteral(MV_BESTRECH_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        // With both report tables empty, a test prints with just the reports it offers itself.
        exec(QStringLiteral("delete from REPORTLISTE"));
        exec(QStringLiteral("delete from REPORTOBJEKTE"));
        m_artikel = std::make_unique<T_dataArtikel>();
        m_material = std::make_unique<T_dataMaterial>();
    }
    void TearDown() override
    {
        // The window goes before the services, and the base is taken down last, the reverse of the
        // set-up. m_fenster is null in the test that never calls oeffnen.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        m_material.reset();
        m_artikel.reset();
        DruckFensterTest::TearDown();
    }
    TFBestRech* oeffnen(const QString& rechNr = QString())
    {
        // The key is a global that the window reads while it is created. It is set just before and
        // cleared right after, so that a later window does not open with the same invoice. An
        // empty rechNr gives an empty window. Call this once per test: m_fenster holds one window,
        // and TearDown frees that one.
        Formular_Schluessel = rechNr;
        m_fenster = mv::vcl::createForm<TFBestRech>();
        Formular_Schluessel.clear();
        m_fenster->show();
        return m_fenster;
    }
    TFBestRech* m_fenster = nullptr;
    std::unique_ptr<T_dataArtikel> m_artikel;
    std::unique_ptr<T_dataMaterial> m_material;
};

TEST_F(BestRechFenster, TheDemoInvoiceOpensByItsNumberAndPrints)
{
    berichtAnbieten(941, QStringLiteral("EkRechnung"), QStringLiteral("EkRechnung"));
    TFBestRech* f = oeffnen(QStringLiteral("RE-2024-0815"));
    EXPECT_EQ(f->className(), QStringLiteral("TFBestRech"));
    // A Nummer of 0 or less means that no invoice is loaded.
    ASSERT_GT(f->Nummer(), 0);
    EXPECT_EQ(f->tRechNr->text(), QStringLiteral("RE-2024-0815"));
    EXPECT_FALSE(f->tName->text().isEmpty());
    EXPECT_EQ(f->qryBestRechPos->recordCount(), 1);
    // The gross sum of the one demo position: 155,00 net plus 19 % tax, 29,45, makes 184,45. The
    // printed page below must show the same three amounts.
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("184,45"))) << f->lbl_Summen->text().toStdString();
    // Has to come before the print click, which then leaves a PDF file to read; the tests repeat
    // it before each print.
    druckenNachPdf();
    f->btn_printClick();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const char* teil : {"RE-2024-0815", "Aluminiumblech AlMg3 3,0", "155,00", "29,45", "184,45", "Gesamtsumme"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
}

TEST_F(BestRechFenster, DebitAndCreditNotesPrintTheInvoiceUnderTheirOwnTitle)
{
    const struct {
        int objekt;
        const char* report;
        const char* titel;
    } faelle[] = {{942, "EkBelastung", "Belastungsanzeige"}, {943, "EkGutschrift", "Gutschrift"}};
    TFBestRech* f = oeffnen(QStringLiteral("RE-2024-0815"));
    ASSERT_GT(f->Nummer(), 0);
    for (const auto& fall : faelle) {
        // Switches off the report of the round before, so that it does not compete with the one
        // offered next.
        exec(QStringLiteral("update REPORTLISTE set AKTIV = 'N'"));
        berichtAnbieten(fall.objekt, QLatin1String(fall.report), QLatin1String(fall.report));
        druckenNachPdf();
        f->btn_printClick();
        const QStringList pdfs = pdfDateien();
        ASSERT_EQ(pdfs.size(), 1) << fall.report << " " << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        const QString text = pdfText(pdfs.first());
        for (const char* teil : {fall.titel, "RE-2024-0815", "Aluminiumblech AlMg3 3,0", "184,45", "Gesamtsumme"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << fall.report << ": " << teil << "\n" << text.toStdString();
        // The same invoice is printed, but the title of the plain invoice must not appear on a
        // note.
        EXPECT_FALSE(text.contains(QStringLiteral("Eingangsrechnung"))) << fall.report;
        // Each round expects exactly one PDF, so the file is removed before the next print.
        QFile::remove(pdfs.first());
    }
    // reports of the group "RGEingangsrechnung" replace the window's list
    berichtAnbieten(941, QStringLiteral("EkRechnung"), QStringLiteral("EkRechnung"));
    // All three reports are active again, so the group set in the next statement has to decide:
    // EkGutschrift alone is put into it, and its title is the one expected.
    exec(QStringLiteral("update REPORTLISTE set AKTIV = 'J'"));
    exec(QStringLiteral("update REPORTOBJEKTE set REPORTGRUPPE = 'RGEingangsrechnung', REPORTUNTERGRUPPE = '' where REPORT = 'EkGutschrift'"));
    druckenNachPdf();
    f->btn_printClick();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pdfText(pdfs.first()).contains(QStringLiteral("Gutschrift")));
}

// Two windows on one invoice: the head saved in the other window shows
// here with the positions and sums read again.
TEST_F(BestRechFenster, TheInvoiceSavedInAnotherWindowShowsWithItsPositionsAndSums)
{
    TFBestRech* f = oeffnen(QStringLiteral("RE-2024-0815"));
    ASSERT_EQ(f->qryBestRechPos->recordCount(), 1);
    Formular_Schluessel = QStringLiteral("RE-2024-0815");
    // Created by hand, since oeffnen would overwrite m_fenster and the first window would not be
    // freed. The guard below frees this one, also when an ASSERT leaves the test early.
    auto* andere = mv::vcl::createForm<TFBestRech>();
    Formular_Schluessel.clear();
    const auto guard = qScopeGuard([andere] { andere->free(); });
    ASSERT_EQ(andere->Nummer(), f->Nummer());
    ASSERT_GT(andere->_Teil_Hinzufuegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE-M8"), 100), 0);
    // The new position is already stored; the edited head gives Speichern something to write as
    // well, so both kinds of change must reach the first window.
    andere->qry_Kopf->edit();
    andere->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNG")).setAsString(QStringLiteral("geprüft"));
    ASSERT_TRUE(andere->Speichern());

    // f was not reloaded by the test: going from one position to two must come from the change
    // reported by the other window.
    EXPECT_EQ(f->qryBestRechPos->recordCount(), 2);
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNG")).asString(), QStringLiteral("geprüft"));
    EXPECT_EQ(f->lbl_Summen->text(), andere->lbl_Summen->text());
    // Equal texts alone would also pass if both windows still showed the old sum, so the old
    // 184,45 must be gone.
    EXPECT_FALSE(f->lbl_Summen->text().contains(QStringLiteral("184,45"))) << f->lbl_Summen->text().toStdString();
}

// What the invoice service writes from elsewhere (another window's
// service, a take-over) shows in the open window without a reload: the
// positions, sums and supplier.
TEST_F(BestRechFenster, WhatTheServiceWritesShowsInTheOpenWindow)
{
    TFBestRech* f = oeffnen();
    // Queued before the call, because an empty number makes _Neue_Rechnung ask for one.
    m_boxen->answerInput(QStringLiteral("LR-200"));
    ASSERT_TRUE(f->_Neue_Rechnung(QString()));
    const int nr = f->Nummer();
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(f->tName->text().isEmpty());
    // A service object of its own, apart from the window's dataBestRech, so the window can learn
    // of its writes only through the change report.
    T_dataBestRech dienst;
    ASSERT_TRUE(dienst._Lieferant_Setzen(nr, 10001).ok());
    const QString name = scalar(QStringLiteral("select NAME from LIEFERST where LIEFNR = 10001")).toString();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("tLiefNr"))->text(), QStringLiteral("10001"));
    EXPECT_EQ(f->tName->text(), name);

    TBestRechPosition p;
    // The position is tied to its invoice by the number text, not by the internal NUMMER.
    p.RECHNR = QStringLiteral("LR-200");
    p.Betraege.MENGE = 3;
    p.Betraege.EPREIS = 10;
    p.Betraege.STEUERPROZ = 19;
    // A failed save becomes -1, which the ASSERT below catches. For 3 pieces at 10 the net is
    // 30,00, 19 % tax is 5,70, and the gross sum shown is 35,70.
    const int satz = dienst._Position_Speichern(p, false).wertOder(-1);
    ASSERT_GT(satz, 0);
    EXPECT_EQ(f->qryBestRechPos->recordCount(), 1);
    EXPECT_TRUE(f->lbl_Summen->text().contains(QStringLiteral("Brutto: 35,70"))) << f->lbl_Summen->text().toStdString();
    EXPECT_TRUE(f->BtPosLoeschen->isEnabled());

    // with the head's typing in the window the positions follow, the typing stays
    f->qry_Kopf->edit();
    f->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNG")).setAsString(QStringLiteral("in Prüfung"));
    // The head is in edit state now. Reading it again would throw away the typed BEMERKUNG, so
    // just the positions may be refreshed by this deletion.
    ASSERT_TRUE(dienst._Position_Loeschen(satz).ok());
    EXPECT_EQ(f->qryBestRechPos->recordCount(), 0);
    EXPECT_EQ(f->qry_Kopf->fieldByName(QStringLiteral("BEMERKUNG")).asString(), QStringLiteral("in Prüfung"));
}

TEST_F(BestRechFenster, ANewInvoiceTakesTheSupplierAndPositionsInBothModes)
{
    TFBestRech* f = oeffnen();
    // Nothing is loaded yet, so there is nothing to delete.
    EXPECT_FALSE(f->btLoeschen->isEnabled());
    // a number any supplier invoice uses is refused
    EXPECT_FALSE(f->_Neue_Rechnung(QStringLiteral(" RE-2024-0815 ")));
    // The number was passed with blanks around it; they must not make it count as a different,
    // free number.
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("wird bereits als Rechnungsnummer einer Eingangsrechnung verwendet.")));
    m_boxen->answerInput(QStringLiteral("LR-100"));
    ASSERT_TRUE(f->_Neue_Rechnung(QString()));
    const int nr = f->Nummer();
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(f->BtArtikelListe->isEnabled());

    f->_Lieferant_Setzen(10001);
    // anzahl returns the number the query selects, here LIEFNR itself and not a count. The
    // supplier is expected in the table without a call of Speichern.
    EXPECT_EQ(anzahl(QStringLiteral("select LIEFNR from BESTRECHKOPF where NUMMER = %1").arg(nr)), 10001);
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("tLiefNr"))->text(), QStringLiteral("10001"));

    // an article with the supplier's purchase price
    const int artikel = f->_Teil_Hinzufuegen(QStringLiteral("A"), QStringLiteral("SCHRAUBE-M8"), 100);
    ASSERT_GT(artikel, 0);
    // One text checks four columns: "A" and "SCHRAUBE-M8" run together, then the supplier, which
    // was not passed but comes from the invoice, then position 1 as the first of the invoice.
    EXPECT_EQ(scalar(QStringLiteral("select KENNZEICHEN || TEILENR || '|' || LIEFNR || '|' || RECHPOS from BESTRECHPOS "
                                    "where NUMMER = %1")
                         .arg(artikel))
                  .toString(),
              QStringLiteral("ASCHRAUBE-M8|10001|1"));
    // No price was passed either, so a value above 0 shows that one was looked up.
    EXPECT_GT(scalar(QStringLiteral("select EPREIS from BESTRECHPOS where NUMMER = %1").arg(artikel)).toDouble(), 0);

    // a free line edited in the position dialog, in gross mode
    TBestRechPosition frei;
    frei.Betraege.KENNZEICHEN = QStringLiteral("A");
    const int zeile = f->_Position_Speichern(frei);
    ASSERT_GT(zeile, 0);
    f->cbVerrechnung->setChecked(true);
    EXPECT_EQ(f->cbVerrechnung->text(), QStringLiteral("Brutto - Steuer% = Netto"));
    // _Position_Bearbeiten works on the current row, so the free line has to be made current
    // first.
    ASSERT_TRUE(f->brBestpos->Locate(QStringLiteral("NUMMER"), zeile));
    // The driver acts as the user of the modal dialog and must be set before the dialog opens. An
    // ASSERT inside it leaves just the lambda, not the test.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFBestRechPosDialog*>(&d);
        ASSERT_TRUE(dialog);
        dialog->edMENGE->setText(QStringLiteral("4"));
        dialog->edSTEUERPROZ->setText(QStringLiteral("19"));
        dialog->edGPREISBRUTTO->setText(QStringLiteral("119,00"));
        dialog->btn_Uebernehmen->click();
    });
    f->_Position_Bearbeiten();
    mv::vcl::Form::setModalDriver(nullptr);
    // In gross mode 119,00 with 19 % is divided by 1.19: net 100.00, tax 19.00, and for 4 pieces a
    // unit price of 25.00. The casts fix two decimals, so the text comparison is exact.
    EXPECT_EQ(scalar(QStringLiteral("select cast(GPREIS as numeric(9,2)) || '/' || cast(STEUER as numeric(9,2)) || '/' || "
                                    "cast(EPREIS as numeric(9,2)) from BESTRECHPOS where NUMMER = %1")
                         .arg(zeile))
                  .toString(),
              QStringLiteral("100.00/19.00/25.00"));
    // The head total must equal the sum over both positions, the article and the free line, so
    // their difference is 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREISBRUTTO - (select sum(GPREISBRUTTO) from BESTRECHPOS where RECHNR = "
                                           "'LR-100') from BESTRECHKOPF where NUMMER = %1")
                                .arg(nr))
                         .toDouble(),
                     0);

    // an invoice with positions is not deleted
    m_boxen->clear();
    f->btnLoeschenClick();
    // Earlier messages were cleared, so this one must come from the deletion just tried; the head
    // row must still be there as well.
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte erst Rechnungspositionen löschen.")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHKOPF where NUMMER = %1").arg(nr)), 1);
}

TEST_F(BestRechFenster, AnExportedInvoiceCannotBeChanged)
{
    // Set directly in the table before the window opens, so the window finds the mark when it
    // loads the invoice.
    exec(QStringLiteral("update BESTRECHKOPF set EXPORTIERT = 'J', EXPORTNR = 12 where RECHNR = 'RE-2024-0815'"));
    TFBestRech* f = oeffnen(QStringLiteral("RE-2024-0815"));
    ASSERT_TRUE(f->Exportiert());
    EXPECT_TRUE(f->lbl_Exportiert->text().contains(QStringLiteral("12")));
    for (QPushButton* b : {f->BtArtikelListe, f->BtMaterialListe, f->BtPosLoeschen, f->btn_PositionBearbeiten, f->btLoeschen})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The edit goes through the dataset, past the disabled buttons, so Speichern itself has to
    // refuse. The table must still hold 5030 and not 999.
    f->qry_Kopf->edit();
    f->qry_Kopf->fieldByName(QStringLiteral("BESTELLNR")).setValue(QStringLiteral("999"));
    EXPECT_FALSE(f->Speichern());
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits exportiert")));
    EXPECT_EQ(scalar(QStringLiteral("select BESTELLNR from BESTRECHKOPF where RECHNR = 'RE-2024-0815'")).toString(),
              QStringLiteral("5030"));
}

TEST_F(BestRechFenster, AnInvoiceIsTakenFromTheListOfInvoices)
{
    TFBestRech* f = oeffnen();
    ASSERT_LE(f->Nummer(), 0);
    // The internal NUMMER of the demo invoice, which the list hands over as its choice.
    const int demo = anzahl(QStringLiteral("select NUMMER from BESTRECHKOPF where RECHNR = 'RE-2024-0815'"));
    mv::vcl::Form::setModalDriver([demo](mv::vcl::Form& d) {
        auto* l = qobject_cast<TFBestRechList*>(&d);
        ASSERT_TRUE(l);
        l->edLieferant->setText(QStringLiteral("10001"));
        // Runs the query again, now with the supplier field read by Bedingungen.
        l->_Eingangsrechnungen_Ermitteln();
        // Makes the demo invoice the current row, whose key "Übernehmen" takes.
        ASSERT_TRUE(l->grd_Liste->Locate(QStringLiteral("NUMMER"), demo));
        l->btn_Uebernehmen->click();
    });
    f->BtRechNrClick();
    EXPECT_EQ(f->Nummer(), demo);
    EXPECT_EQ(f->tRechNr->text(), QStringLiteral("RE-2024-0815"));
    // closed without a pick, by "Abbrechen" or by its box: the invoice stays
    for (const bool knopf : {true, false}) {
        mv::vcl::Form::setModalDriver([knopf](mv::vcl::Form& d) {
            auto* l = qobject_cast<TFBestRechList*>(&d);
            ASSERT_TRUE(l);
            l->_Eingangsrechnungen_Ermitteln();
            // The first round cancels through _Auswahl_Beenden, the second closes the window
            // without calling it. The list is filled both times, yet its current row must not be
            // taken.
            if (knopf)
                l->_Auswahl_Beenden(false);
            else
                l->close();
        });
        f->BtRechNrClick();
        EXPECT_EQ(f->Nummer(), demo) << knopf;
    }
    mv::vcl::Form::setModalDriver(nullptr);
}

// The invoice positions of an order, opened with the order's number as key,
// open the invoice of their row in its window, which loads it by its key;
// nothing is left behind: the next invoice window opened without a key is
// empty.
TEST_F(BestRechFenster, TheOrdersInvoicePositionsOpenTheInvoiceOfTheirRow)
{
    // Satz_Aendern creates the invoice window by class name, which works only for a registered
    // class.
    Formulare_Eingangsrechnung_Registrieren(Formularregister());
    QList<mv::vcl::Form*> fenster;
    // Frees the windows and takes the three entries out of the register again, even after a failed
    // ASSERT. It must be declared after fenster, which it still uses when it runs.
    const auto aufraeumen = qScopeGuard([&fenster] {
        for (mv::vcl::Form* f : std::as_const(fenster))
            f->free();
        for (const char* k : {"TFBestRech", "TFBestRechList", "TFBestRechPos"})
            Formularregister().entfernen(QLatin1String(k));
    });
    // 5030 is the number of the purchase document the demo position refers to, not an invoice
    // number.
    auto* liste = qobject_cast<TFBestRechPos*>(
        Formularregister().erzeugen(QStringLiteral("TFBestRechPos"), nullptr, TFormularSchluessel(5030)));
    ASSERT_TRUE(liste);
    fenster << liste;
    liste->show();
    ASSERT_EQ(liste->qry_Liste->recordCount(), 1);
    // Drops earlier messages, so that the check for "nicht vorhanden" below covers just the
    // opening of the invoice.
    m_boxen->clear();
    liste->btn_Aendern->click();
    // The click returns nothing, so the window it opened is fetched from the register.
    auto* rechnung = qobject_cast<TFBestRech*>(Formularregister().letzteInstanz(QStringLiteral("TFBestRech")));
    ASSERT_TRUE(rechnung);
    fenster << rechnung;
    EXPECT_EQ(rechnung->tRechNr->text(), QStringLiteral("RE-2024-0815"));
    EXPECT_EQ(rechnung->qryBestRechPos->recordCount(), 1);
    // the number handed is no internal key the window would look for
    EXPECT_TRUE(m_boxen->texts().filter(QStringLiteral("nicht vorhanden")).isEmpty())
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The key was passed with the creation of the window; if the global kept it, the next window
    // would load this invoice too.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    auto* leer = qobject_cast<TFBestRech*>(_Formular_Oeffnen(QStringLiteral("TFBestRech")));
    ASSERT_TRUE(leer);
    fenster << leer;
    // A second window must be created; getting the first one back would show its invoice instead
    // of an empty form.
    EXPECT_NE(leer, rechnung);
    EXPECT_LE(leer->Nummer(), 0);
    EXPECT_TRUE(leer->tRechNr->text().isEmpty());
}

} // namespace
