// Printing a purchase document: the demo order as PDF with its number,
// positions and sums, the print date and the delivery reminder's date, the
// report lists of the kinds and the sums' rounding.
#include <gtest/gtest.h>

#include <QPushButton>

#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "purchasing/bestellung/bestelldruck.h"
#include "purchasing/bestellung/fbestell.h"
#include "purchasing/bestellung/fbestposlieferung.h"
#include "purchasing/bestellung/fbestposabdaten.h"
#include "purchasing/bestellung/rahmenabruf.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include "purchasing/eingangsrechnung/fbestposrechnung.h"
#include "purchasing/eingangsrechnung/fbestrechpos.h"
#include "components/grid/dbgrid.h"
#include "components/grid/datalink.h"
#include "core/globals.h"
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/aufgaben.h"
#include "core/schnittstellen/testing/dokumentenarchiv_attrappe.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/data/dataglobal.h"
#include <QAction>
#include <QMenu>
#include "platform/db/query.h"
#include <QStringList>
#include "platform/vcl/scriptedmessages.h"
#include <QButtonGroup>
#include <QAbstractButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include "schema/tool/schemafiles.h"

void Formulare_LieferantLieferschein_Registrieren(TFormularRegister& r);
void Formulare_Eingangsrechnung_Registrieren(TFormularRegister& r);
void Formulare_Qualitaet_Registrieren(TFormularRegister& r);
void Formulare_Qualitaetsdaten_Registrieren(TFormularRegister& r);
void Schnittstellen_Qualitaet_Registrieren(TFormularRegister& r);
void Schnittstellen_Dokumente_Registrieren(TFormularRegister& r);

namespace {

// the task and archive areas as they answer through their interfaces: each records
// what it was asked
struct Bereichsprotokoll {
    static inline QStringList zeilen;
};
// the tasks (IAufgaben) as far as the window asks them
class AufgabenModul : public IAufgaben {
public:
    // Not expected from the purchase form: a call marks the test as failed but lets it run on, so
    // a value still has to be returned.
    int Aufgabe_Anlegen(const TAufgabenVorgabe&) override
    {
        ADD_FAILURE();
        return 0;
    }
    // Writes the same four fields as Aufgabe_Bearbeiten, caption, number, subject kind and subject
    // text, with -1 standing in for the number a new task does not have yet.
    void Aufgabe_Neu_Bearbeiten(const TAufgabenVorgabe& a, const QString& caption) override
    {
        Bereichsprotokoll::zeilen
            << QStringLiteral("Oeffnen %1|%2|%3|%4").arg(caption).arg(-1).arg(a.BetreffKz).arg(a.BetreffText);
    }
    bool Aufgabe_Bearbeiten(int nr, const QString& caption) override
    {
        // Only the number is known here, so the subject fields are logged as 0 and empty; changing
        // task 97001 therefore gives a line ending in "|97001|0|".
        Bereichsprotokoll::zeilen << QStringLiteral("Oeffnen %1|%2|%3|%4").arg(caption).arg(nr).arg(0).arg(QString());
        return true;
    }
    bool Aufgabe_Loeschen(int nr) override
    {
        // Only the request is logged. The row stays in AUFGABEN, so a test can check what was
        // asked for but not that the task is gone.
        Bereichsprotokoll::zeilen << QStringLiteral("Delete %1").arg(nr);
        return true;
    }
    void Aufgaben_Anzeigen(int, const QString&) override { ADD_FAILURE(); }
    std::optional<TAufgabenZahlen> Aufgaben_Summen(const QString&, const QDateTime&, const QDateTime&) override
    {
        ADD_FAILURE();
        return std::nullopt;
    }
};

// Base of the tests below: it supplies the demo data, an empty report list and the cleanup of the
// form. Tests that call the functions of bestelldruck directly leave m_fenster null.
class BestellDruck : public mv::testing::DruckFensterTest {
protected:
    BestellDruck() : DruckFensterTest(QStringLiteral(MV_BESTELL_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        // The base part comes first because the deletes below already work on the test's database.
        DruckFensterTest::SetUp();
        // each test offers the reports it prints
        exec(QStringLiteral("delete from REPORTLISTE"));
        // With both tables empty, a print click can only find the report the test itself has
        // offered. This is how one and the same button prints an order, an enquiry or a reminder
        // in the different tests.
        exec(QStringLiteral("delete from REPORTOBJEKTE"));
    }
    void TearDown() override
    {
        // Done here and not at the end of each test because a failed ASSERT leaves the test early.
        // The form goes first, then pending events are worked off, and only then are the services
        // released that the form might still ask for.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // Belongs to the fixture once assigned: TearDown frees it, so a test must not free it as well.
    // Further forms opened along the way are freed by the test that opened them.
    TFBestell* m_fenster = nullptr;
};

TEST_F(BestellDruck, TheDemoOrderPrintsWithItsSumsAndRecordsThePrintDate)
{
    berichtAnbieten(911, QStringLiteral("Bestellung"), QStringLiteral("Bestellung"));
    // Emptied so that today's date found at the end can only come from this print run.
    exec(QStringLiteral("update BESTKOPF set DRUCKDATUM = null where BESTNR = 5010"));
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    // Has to precede the click, since it decides where the click sends its output.
    druckenNachPdf();
    m_fenster->btnDruckenClick();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    // The amounts belong together: 248,00 net plus 47,12 tax gives 295,12. They are searched for
    // in German notation, as they appear on the paper.
    for (const char* teil : {"Bestellung 5010", "SCHRAUBE-M8", "Sechskantschraube M8x20 verzinkt", "Edelstahlblech",
                             "Gesamtsumme", "248,00", "47,12", "295,12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    // The cast drops the time of day, so only the day is compared.
    EXPECT_EQ(scalar(QStringLiteral("select cast(DRUCKDATUM as date) from BESTKOPF where BESTNR = 5010")).toDate(),
              QDate::currentDate());
    // Printing the order itself must not count as a reminder, so this column stays null.
    EXPECT_TRUE(scalar(QStringLiteral("select LIEFERMAHNUNGSDATUM from BESTKOPF where BESTNR = 5010")).isNull());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(BestellDruck, AnEnquiryPrintsWithoutPricesForTheSupplierToFillIn)
{
    berichtAnbieten(913, QStringLiteral("AnfrageLieferant"), QStringLiteral("AnfrageLieferant"));
    // The kind is kept both in the head and in each position, so both are switched; changing only
    // one would leave a document whose parts disagree.
    exec(QStringLiteral("update BESTKOPF set BELEGART = 'A' where BESTNR = 5010"));
    exec(QStringLiteral("update BESTPOS set BELEGART = 'A' where BESTNR = 5010"));
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    druckenNachPdf();
    m_fenster->btnDruckenClick();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    for (const char* teil : {"Anfrage 5010", "SCHRAUBE-M8", "Edelstahlblech", "Bitte nennen Sie uns Ihre Preise"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    // Label and net amount are checked separately: a price that slipped in without its heading
    // would still be noticed.
    for (const char* teil : {"Gesamtsumme", "248,00"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(teil))) << teil;
}

TEST_F(BestellDruck, ArchiveIndexAndTheLinksToQualityAndTasksByName)
{
    // Fixed values make the index line predictable: 2024-03-01 has to come out as 01.03.2024 and
    // the commission as a field of its own.
    exec(QStringLiteral("update BESTKOPF set KOMMISSION = 'Halle 3', DATUM = '2024-03-01' where BESTNR = 5010"));
    QString felder, werte;
    int gruppe = 0;
    // Names and values come back as two semicolon-separated lists that match by place. Eight names
    // need eight values, hence the seven separators counted below; a value that is missing
    // altogether would shift all those after it.
    ASSERT_TRUE(bestelldruck::DMS_Indexdaten(5010, QStringLiteral("BESTELLUNG"), QStringLiteral("PDF"), felder, werte, gruppe));
    EXPECT_EQ(felder, QStringLiteral("BESTELLUNG_DATUM;BESTELLUNG_NUMMER;BESTELLUNG_NAME;BESTELLUNG_KOMMISSION;"
                                     "LIEFERANT_NUMMER;LIEFERANT_SUCHNAME;LIEFERANT_NAME;AUSGABE_FORMAT"));
    EXPECT_TRUE(werte.startsWith(QStringLiteral("01.03.2024;5010;"))) << werte.toStdString();
    EXPECT_TRUE(werte.contains(QStringLiteral(";Halle 3;"))) << werte.toStdString();
    EXPECT_TRUE(werte.endsWith(QStringLiteral(";PDF"))) << werte.toStdString();
    EXPECT_EQ(werte.count(QLatin1Char(';')), 7);
    // A document number that does not exist is answered with false.
    EXPECT_FALSE(bestelldruck::DMS_Indexdaten(987654, QString(), QString(), felder, werte, gruppe));

    // the task and archive areas are not part of this program: each says so
    Schnittstellen_Qualitaet_Registrieren(Formularregister());
    Schnittstellen_Dokumente_Registrieren(Formularregister());
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    m_boxen->clear();
    // Removed by name so that the click below finds nobody answering for tasks and has to fall
    // back to the message.
    Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
    m_fenster->btn_NeueAufgabeClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten.")));
    m_boxen->clear();
    m_fenster->AdvGlowBtn_VorgangClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten.")));
    EXPECT_TRUE(m_fenster->findChild<QAction*>(QStringLiteral("pmi_QSBerichtOeffnen")));
    // Only the start is compared, which leaves room for anything the caption carries after it.
    EXPECT_TRUE(m_fenster->AdvGlowBtn_Vorgang->text().startsWith(QStringLiteral("Vorgang")));

    // the quality reports: the newest report of the current position
    // (origin 6) opened when there is one, a new one made for it
    const QString pos = m_fenster->QBestpos->fieldByName(QStringLiteral("BESTPOS")).asString();
    // The highest number is the newest report. Without a report max() gives null; the same query
    // is used again after creating and after opening, to see whether a row was added.
    const QString berichtDerPosition =
        QStringLiteral("select max(NUMMER) from QS_MELDUNG where NUMMER_BESTELLUNG = 5010 and NUMMER_BESTELLUNG_POS = %1")
            .arg(pos);
    m_boxen->clear();
    // No report exists for the position yet, so opening does nothing and stays silent; it must not
    // create one on its own.
    m_fenster->pmi_QSBerichtOeffnenClick();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    m_fenster->pmi_QSBerichtNeuClick();
    const int bericht = anzahl(berichtDerPosition);
    ASSERT_GT(bericht, 0);
    // The new row has to carry origin L and the supplier of the loaded document, taken here from
    // the form's head query and not from a fixed number.
    EXPECT_EQ(scalar(QStringLiteral("select TYP_HERKUNFT || '/' || NUMMER_LIEFERANT from QS_MELDUNG where NUMMER = %1")
                         .arg(bericht))
                  .toString(),
              QStringLiteral("L/") + m_fenster->qry_Kopf->fieldByName(QStringLiteral("LIEFNR")).asString());
    // the report window itself belongs to the quality area
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten.")));
    m_boxen->clear();
    // This time there is a report, so the request gets as far as the window and ends in the
    // message. The unchanged maximum below shows that no second report was filed on the way.
    m_fenster->pmi_QSBerichtOeffnenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("ist in diesem Programm nicht enthalten.")));
    EXPECT_EQ(anzahl(berichtDerPosition), bericht);

    // once the archive is there: the cases of the document
    TDokumentenarchivAttrappe archiv;
    archiv.Vorgaenge = [](const QString& art, const QString& nr) {
        Bereichsprotokoll::zeilen << QStringLiteral("Vorgaenge %1|%2").arg(art, nr);
    };
    // archiv is a local of this test, so its entry is taken out again at the end, before the
    // object goes out of scope.
    Schnittstellen().setzen<IDokumentenarchiv>(archiv);
    Bereichsprotokoll::zeilen.clear();
    m_fenster->AdvGlowBtn_VorgangClick();
    // The archive is asked with its own name for the document kind, which _Vorgang_Belegart
    // supplies for 5, and with the document number as text.
    EXPECT_EQ(Bereichsprotokoll::zeilen,
              (QStringList{QStringLiteral("Vorgaenge ") + T_dataGlobal::_Vorgang_Belegart(5) + QStringLiteral("|5010")}));
    Schnittstellen().entfernen(QLatin1String(IDokumentenarchiv::Name));
}

TEST_F(BestellDruck, ThePrintedDeliveryReminderRecordsItsDate)
{
    // The only report on offer, so the ordinary print button produces the reminder. The date is
    // then expected in LIEFERMAHNUNGSDATUM.
    berichtAnbieten(912, QStringLiteral("Liefermahnung"), QStringLiteral("Liefermahnung"));
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    druckenNachPdf();
    m_fenster->btnDruckenClick();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Liefermahnung 5010"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2.000"))) << text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select cast(LIEFERMAHNUNGSDATUM as date) from BESTKOPF where BESTNR = 5010")).toDate(),
              QDate::currentDate());
}

TEST_F(BestellDruck, ADeliveryReminderRecordsItsDateAndAnEarlierPrintDateStays)
{
    // A date well in the past, so that overwriting it with today's would show. For a reminder the
    // two columns behave differently: DRUCKDATUM keeps the value it has, LIEFERMAHNUNGSDATUM takes
    // the current day.
    exec(QStringLiteral("update BESTKOPF set DRUCKDATUM = '2024-01-02' where BESTNR = 5010"));
    ASSERT_TRUE(bestelldruck::Gedruckt_Vermerken(5010, bestelldruck::kLiefermahnung).ok());
    EXPECT_EQ(scalar(QStringLiteral("select cast(DRUCKDATUM as date) from BESTKOPF where BESTNR = 5010")).toDate(),
              QDate(2024, 1, 2));
    EXPECT_EQ(scalar(QStringLiteral("select cast(LIEFERMAHNUNGSDATUM as date) from BESTKOPF where BESTNR = 5010")).toDate(),
              QDate::currentDate());
}

// A print date the database refuses is the answer, and nothing is shown by
// the printing step itself.
TEST_F(BestellDruck, APrintDateThatCannotBeWrittenIsTheAnswer)
{
    exec(QStringLiteral("create exception E_DRUCK_TEST 'gesperrt'"));
    // Fires on any update of BESTKOPF, whichever column is written, so recording the date is bound
    // to fail inside the database.
    exec(QStringLiteral("create trigger BESTKOPF_DRUCK_TEST for BESTKOPF before update as begin exception E_DRUCK_TEST; "
                        "end"));
    // The result carries the failure in three parts: the kind, a general sentence for the user and
    // the database's own text as detail. Showing it is left to the caller, which is why no message
    // box may have appeared.
    const TErgebnis<> r = bestelldruck::Gedruckt_Vermerken(5010, bestelldruck::kLiefermahnung);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Vermerken des Druckdatums."));
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("E_DRUCK_TEST"))) << r.Detail().toStdString();
    EXPECT_TRUE(scalar(QStringLiteral("select LIEFERMAHNUNGSDATUM from BESTKOPF where BESTNR = 5010")).isNull());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(BestellDruck, SumsAreRoundedHalfAwayFromZeroAndReportListsFollowTheKind)
{
    // A bare head is enough: Summen is called with the number alone and no form is involved.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART) values (77, 'B')"));
    // 0.125 tax on each of two lines: 0.25 in all, net 2.50 → 2.75
    for (int i = 1; i <= 2; ++i)
        exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, GESAMT, MWSTPROZ) "
                            "values (%1, 77, %2, 'A', 'X', 1, 1.25, 10)")
                 .arg(7700 + i)
                 .arg(i));
    // The tax has to be rounded on the total. Each line has 10 % of 1.25, that is 0.125; two of
    // them make exactly 0.25. Rounded line by line they would become 0.13 + 0.13 = 0.26 and the
    // total 2.76 instead of 2.75.
    const TBestellDruckSummen s = bestelldruck::Summen(77);
    EXPECT_DOUBLE_EQ(s.Netto, 2.5);
    EXPECT_DOUBLE_EQ(s.MwSt, 0.25);
    EXPECT_DOUBLE_EQ(s.Gesamt, 2.75);
    EXPECT_EQ(bestelldruck::Betrag(1234.5), QStringLiteral("1.234,50"));

    // Stands for the list the caller already has. The cases below show when it is replaced,
    // extended or handed back as it came.
    const QStringList alt{QStringLiteral("Eigen;9")};
    // An enquiry ignores the given list and gets its own two reports.
    EXPECT_EQ(bestelldruck::Reports(QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("N"), alt),
              (QStringList{QStringLiteral("AnfrageLieferant;2"), QStringLiteral("AnfrageLieferantEnglisch;2")}));
    // Fourth entry, counted from zero. value() answers an empty string when the list is shorter,
    // so a missing entry fails the comparison instead of crashing the test.
    EXPECT_EQ(bestelldruck::Reports(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("N"), alt).value(3),
              QStringLiteral("Liefermahnung;4"));
    // With the first flag set, an order keeps the given list and gets one report appended. With
    // the second flag set, or for kind F, the list comes back unchanged.
    EXPECT_EQ(bestelldruck::Reports(QStringLiteral("B"), QStringLiteral("J"), QStringLiteral("N"), alt),
              (QStringList{QStringLiteral("Eigen;9"), QStringLiteral("BestellMK;3")}));
    EXPECT_EQ(bestelldruck::Reports(QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("J"), alt), alt);
    EXPECT_EQ(bestelldruck::Reports(QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("N"), alt), alt);
    // The same two flags in the same order: J in the first gives MK, J in the second gives MA.
    EXPECT_EQ(bestelldruck::BelegArt(QStringLiteral("J"), QStringLiteral("N")), QStringLiteral("MK"));
    EXPECT_EQ(bestelldruck::BelegArt(QStringLiteral("N"), QStringLiteral("J")), QStringLiteral("MA"));
}

// Checks the demo data itself, without any form. If someone changes the demo firm, this test names
// the cause before the others fail in less obvious ways.
TEST_F(BestellDruck, TheDemoFirmHasAReceivedOrderAReturnNoteAndASupplierInvoice)
{
    // The inner select fixes the order in which list() strings the positions together, and the
    // cast removes decimals. "25J 6N" therefore reads: first position 25 with mark J, second
    // position 6 with mark N.
    EXPECT_EQ(scalar(QStringLiteral("select list(cast(LMENGE as integer) || LIEFERKZ, ' ') from (select * from BESTPOS "
                                    "where BESTNR = 5030 order by BESTPOS)"))
                  .toString(),
              QStringLiteral("25J 6N"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT where BESTNR = 5030 and BESTPOS = 2")), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select GPREISBRUTTO from BESTRECHKOPF where RECHNR = 'RE-2024-0815'")).toDouble(),
                     184.45);
    // Counted from the stock bookings of the document, not from its positions: the bookings add up
    // to 33, the LMENGE values above to 31.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(MENGE) from LAGERBEW where BELEGNR = 5030 and BELEGART = 'L'")).toDouble(),
                     33);
}

TEST_F(BestellDruck, TheDemoOrderGoesToTheSupplierOnANoteAndBecomesASupplierInvoice)
{
    // Both areas are registered before the form is used, because its buttons open their windows
    // further down.
    Formulare_LieferantLieferschein_Registrieren(Formularregister());
    Formulare_Eingangsrechnung_Registrieren(Formularregister());
    // Positions of kind P go neither onto the note nor into the invoice, so they are left out of
    // the expected number. The ASSERT keeps the later comparisons from passing as 0 = 0.
    const int positionen = anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 5010 and KENNZEICHEN <> 'P'"));
    ASSERT_GT(positionen, 0);
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    // One click opens several modal windows in turn, and the driver is called for each. It tells
    // them apart by type; TFLiefLieferant_Neu is known here only by class name, so its button is
    // looked up by name too. Any other window is cancelled so that the test cannot hang on it.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        if (auto* p = qobject_cast<TFBestposLieferung*>(&d)) {
            p->_Alle_Auswaehlen(true);
            p->btn_Uebernehmen->click();
        } else if (d.className() == QLatin1String("TFLiefLieferant_Neu")) {
            d.findChild<QAbstractButton*>(QStringLiteral("btn_Uebernehmen"))->click();
        } else {
            d.setModalResult(mv::vcl::mrCancel);
        }
    });
    QWidget* schein = m_fenster->BtLieferscheinClick();
    mv::vcl::Form::setModalDriver(nullptr);
    ASSERT_TRUE(schein);
    // Counts only rows whose note fits in every respect: made for this document, of kind
    // Beistellteile and addressed to the document's supplier. BESTELLNR is compared as text,
    // BESTNR as a number.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOSLIEFERANT p join LIEFKOPFLIEFERANT k on k.LIEFSCHNR = "
                                    "p.LIEFERSCHEINNR where k.BESTELLNR = '5010' and p.BESTNR = 5010 and k.LIEFERSCHEINART = "
                                    "'Beistellteile' and k.LIEFERANT = (select LIEFNR from BESTKOPF where BESTNR = 5010)")),
              positionen);
    static_cast<mv::vcl::Form*>(schein)->free();

    // the invoice takes the positions marked in the picker: all of them,
    // each with its quantity still to invoice; cancelling the picker makes
    // nothing
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { d.setModalResult(mv::vcl::mrCancel); });
    // The driver cancels whatever opens, so no window is returned and no invoice position may
    // exist.
    EXPECT_EQ(m_fenster->btnRechnungClick(), nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHPOS where BESTNR = 5010")), 0);
    // Stays -1 if the picker never opens, which the comparison after the click would reveal.
    int markiert = -1;
    mv::vcl::Form::setModalDriver([&markiert](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFBestPosRechnung*>(&d);
        // An ASSERT inside the driver leaves only the driver, not the test. That is why the number
        // is carried out in markiert and the returned window is checked again afterwards.
        ASSERT_NE(p, nullptr);
        markiert = int(p->Markiert().size());
        p->BtOK->click();
    });
    // Queued before the click, since the number of the supplier's invoice is asked for while the
    // click is running. It becomes RECHNR, by which the rows are found below.
    m_boxen->answerInput(QStringLiteral("LR-5010"));
    QWidget* rechnung = m_fenster->btnRechnungClick();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(markiert, positionen);
    ASSERT_TRUE(rechnung);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTRECHPOS where RECHNR = 'LR-5010' and BESTNR = 5010")), positionen);
    // Expected is the delivered quantity where there is one, otherwise the ordered one: a position
    // with LMENGE 25 counts 25, one with LMENGE 0 counts its BMENGE.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(MENGE) from BESTRECHPOS where RECHNR = 'LR-5010'")).toDouble(),
                     scalar(QStringLiteral("select sum(iif(LMENGE > 0, LMENGE, BMENGE)) from BESTPOS where BESTNR = 5010 and "
                                           "KENNZEICHEN <> 'P'"))
                         .toDouble());
    EXPECT_GT(scalar(QStringLiteral("select GPREISBRUTTO from BESTRECHKOPF where RECHNR = 'LR-5010'")).toDouble(), 0);
    static_cast<mv::vcl::Form*>(rechnung)->free();
    abarbeiten();

    // "Rechnungen": the invoice positions of the document with their sum
    auto* liste = qobject_cast<TFBestRechPos*>(m_fenster->BtBerechnetClick());
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->caption(), QStringLiteral("Rechnungspositionen zu Bestellung 5010"));
    EXPECT_EQ(liste->grd_Liste->Count(), positionen);
    // The expected text is built from the database sum with the German locale and two decimals, so
    // the label is checked for amount and notation together.
    EXPECT_EQ(liste->lSumBrutto->text(),
              QLocale(QLocale::German, QLocale::Germany)
                  .toString(scalar(QStringLiteral("select sum(GPREISBRUTTO) from BESTRECHPOS where BESTNR = 5010")).toDouble(),
                            'f', 2));
    liste->free();
    abarbeiten();

    // fully invoiced positions start unmarked and cannot be marked; taking
    // nothing keeps the picker open with the warning
    {
        // Opened with show() and not modally, so the test can work on it directly without a
        // driver. The document number is set beforehand, because the picker needs it to know whose
        // positions to list.
        auto* p = mv::vcl::createForm<TFBestPosRechnung>();
        p->BestellNr = 5010;
        p->show();
        // All positions are listed, including those of kind P, unlike the number used for note and
        // invoice above.
        EXPECT_EQ(p->grdBestpos->rowCount(), anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = 5010")));
        EXPECT_TRUE(p->Markiert().isEmpty());
        // Even "select all" must pass over positions with nothing left to invoice.
        p->btn_AuswahlAlles->click();
        EXPECT_TRUE(p->Markiert().isEmpty());
        m_boxen->clear();
        p->BtOK->click();
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("Sie haben keine Positionen ausgewählt.")));
        EXPECT_FALSE(_Auswahl_Von(p).Gewaehlt);
        p->free();
        abarbeiten();
    }
    // invoiced in full: a second invoice is refused
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    m_boxen->clear();
    // No driver is set and no invoice number is queued: the refusal has to come before any window
    // or question.
    EXPECT_EQ(m_fenster->btnRechnungClick(), nullptr);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits in eine Eingangsrechnung übernommen")));
}

TEST_F(BestellDruck, BlanketOrderCallOffsAssignmentAndConfirmationData)
{
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5020));
    using Treiber = std::function<void(mv::vcl::Form&)>;
    // Runs one visit to the call-off window: sets the driver, clicks, clears the driver. The
    // result is the form opened for the chosen call-off, which the caller has to free, or null
    // when nothing was chosen.
    const auto abrufe = [this](const Treiber& treiber) {
        mv::vcl::Form::setModalDriver(treiber);
        TFBestell* f = m_fenster->btn_AbrufeClick();
        mv::vcl::Form::setModalDriver(nullptr);
        return f;
    };
    // Writes each position as blanket order/position:part, in position order, so "5020/1:1" is
    // part 1 called off from position 1 of order 5020. In SQL a null makes the whole term null and
    // list() skips it, so a position without a blanket order does not appear at all.
    const auto positionen = [this](int beleg) {
        return scalar(QStringLiteral("select list(MKBESTNR || '/' || MKBESTPOS || ':' || TEILENR, ' ') from (select * from "
                                     "BESTPOS where BESTNR = %1 order by BESTPOS)")
                          .arg(beleg))
            .toString();
    };

    // the call-offs of the blanket position with their sums; a new call-off
    // order of the blanket order's supplier with one call-off position
    double summe = -1;
    int zeilen = -1;
    // Different numbers for the three terms, so that two of them swapped while copying would show
    // in "Halle 7/2/3/4".
    exec(QStringLiteral("update BESTKOPF set KOMMISSION = 'Halle 7', VERSANDARTNR = 2, ZAHLZIELNR = 3, LIEFERBEDNR = 4 where "
                        "BESTNR = 5020"));
    // The answer to the question that follows the choice; it has to be waiting before the click,
    // as the click only returns when everything is done.
    m_boxen->answer(mv::vcl::mrYes);
    TFBestell* neu = abrufe([&](mv::vcl::Form& d) {
        auto* a = qobject_cast<TFBestAbrufPos*>(&d);
        ASSERT_NE(a, nullptr);
        // Rows and sum are read before the button is pressed, because pressing it ends the window.
        zeilen = a->grd_Liste->Count();
        summe = a->Summe_Abrufmenge;
        a->btn_NeuerAbruf->click();
    });
    EXPECT_EQ(zeilen, 1);
    EXPECT_DOUBLE_EQ(summe, 800);
    ASSERT_NE(neu, nullptr) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const int abruf = neu->BestNr();
    // Reads as B, N, J, 10000: an order that is not a blanket order itself but a call-off, for the
    // blanket order's supplier.
    EXPECT_EQ(scalar(QStringLiteral("select BELEGART || MKKZ || MKABRUF || LIEFNR from BESTKOPF where BESTNR = %1").arg(abruf))
                  .toString(),
              QStringLiteral("BNJ10000"));
    // with the blanket order's commission and terms
    EXPECT_EQ(scalar(QStringLiteral("select KOMMISSION || '/' || VERSANDARTNR || '/' || ZAHLZIELNR || '/' || LIEFERBEDNR from "
                                    "BESTKOPF where BESTNR = %1")
                         .arg(abruf))
                  .toString(),
              QStringLiteral("Halle 7/2/3/4"));
    EXPECT_EQ(positionen(abruf), QStringLiteral("5020/1:1"));
    neu->free();
    abarbeiten();

    // a further call-off position into the picked call-off 5021
    m_boxen->answer(mv::vcl::mrYes);
    neu = abrufe([](mv::vcl::Form& d) {
        auto* a = qobject_cast<TFBestAbrufPos*>(&d);
        ASSERT_NE(a, nullptr);
        // The row has to be chosen explicitly: after the first step the list holds two call-offs,
        // and the further position goes into the one that is current.
        ASSERT_TRUE(a->grd_Liste->Locate(QStringLiteral("BESTNR"), 5021));
        a->btn_WeitereAbrufposClick();
    });
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->BestNr(), 5021);
    // The same entry twice is intended: the second call-off is added as a position of its own and
    // not merged into the first.
    EXPECT_EQ(positionen(5021), QStringLiteral("5020/1:1 5020/1:1"));
    neu->free();
    abarbeiten();
    // a double click opens the call-off as it is; "Schließen" does nothing
    neu = abrufe([](mv::vcl::Form& d) { static_cast<TFBestAbrufPos&>(d).Action_Aendern->trigger(); });
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->BestNr(), 5021);
    neu->free();
    abarbeiten();
    EXPECT_EQ(abrufe([](mv::vcl::Form& d) { static_cast<TFBestAbrufPos&>(d).btn_SchliessenAbruf->click(); }), nullptr);
    // Neither opening the call-off nor closing the window may have added a position.
    EXPECT_EQ(positionen(5021), QStringLiteral("5020/1:1 5020/1:1"));

    // a position of an ordinary order gets its blanket-order position
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, DATUM, BELEGART, MKKZ, MKABRUF) values (5090, 10000, "
                        "current_date, 'B', 'N', 'N')"));
    // Same supplier and same part as blanket position 5020/1, so the picker has something to
    // offer; both marks are N, and no blanket order is entered yet.
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, KENNZEICHEN, TEILENR, BMENGE, BELEGART, "
                        "MKKZ, MKABRUF) values (5090, 5090, 1, 10000, 'M', '1', 10, 'B', 'N', 'N')"));
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5090));
    // One filter setting of the picker and the number of rows it must leave.
    struct Fall {
        const char* status;
        const char* lieferant;
        int zeilen;
    };
    // The first case excludes the blanket position by status, the second by supplier, and the
    // third lifts both filters, so the one row appears.
    for (const Fall& f : {Fall{"Erledigt", "10000", 0}, Fall{"Offen", "99999", 0}, Fall{"<Keine Auswahl>", "", 1}}) {
        int gefunden = -1;
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            auto* r = qobject_cast<TFRahmenbestellungAuswahl*>(&d);
            ASSERT_NE(r, nullptr);
            // The picker starts with the supplier of the loaded document; the case then overwrites
            // it.
            EXPECT_EQ(r->edLieferantenNr->text(), QStringLiteral("10000"));
            r->edLieferantenNr->setText(QLatin1String(f.lieferant));
            r->cbx_Status->setCurrentIndex(r->cbx_Status->findText(QLatin1String(f.status)));
            r->Aktualisieren();
            gefunden = r->grd_Liste->Count();
            r->btn_AbbrechenClick();
        });
        // The driver cancels, so the answer is false and position 5090/1 stays without a blanket
        // order for the next case.
        EXPECT_FALSE(m_fenster->_Rahmenbestellung_Zuordnen());
        EXPECT_EQ(gefunden, f.zeilen) << f.status << f.lieferant;
    }
    // Leaves the preset filters alone: with them the fitting blanket position has to be found and
    // taken straight away.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) { qobject_cast<TFRahmenbestellungAuswahl*>(&d)->btn_Uebernehmen->click(); });
    EXPECT_TRUE(m_fenster->_Rahmenbestellung_Zuordnen());
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(positionen(5090), QStringLiteral("5020/1:1"));

    // order-confirmation data into the selected positions only
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, LIEFNR, KENNZEICHEN, TEILENR, BMENGE, BELEGART, "
                        "MKKZ, MKABRUF) values (5091, 5090, 2, 10000, 'M', '1', 5, 'B', 'N', 'N')"));
    // The second position was inserted past the form, so the document is loaded again to bring it
    // in.
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5090));
    m_boxen->clear();
    mv::vcl::Form::setModalDriver([this](mv::vcl::Form& d) {
        auto* a = qobject_cast<TFBestPos_ABDaten*>(&d);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->grd_Positionen->rowCount(), 2);
        EXPECT_EQ(a->edt_Karenztage->text(), QStringLiteral("5"));
        // nothing selected: the dialog stays
        a->btn_Uebernehmen->click();
        EXPECT_TRUE(m_boxen->contains(QStringLiteral("Bitte wählen Sie mindestens eine Bestellposition aus.")));
        EXPECT_TRUE(a->isVisible());
        // Rows count from zero, so this is position 2. Position 1 stays unselected and serves as
        // the check that it is not touched.
        a->grd_Positionen->selectRow(1);
        a->chbx_ABErhalten->setChecked(true);
        // The surrounding blanks and the "x" below test the input handling: the number must be
        // stored as AB-77 without blanks, and days that are no number become 0.
        a->edt_ABNummer->setText(QStringLiteral(" AB-77 "));
        a->edt_Karenztage->setText(QStringLiteral("x"));
        a->btn_Uebernehmen->click();
    });
    EXPECT_TRUE(m_fenster->_ABDaten_Erfassen(false));
    mv::vcl::Form::setModalDriver(nullptr);
    // Nulls are given visible substitutes. "1:-N-1leer" is position 1 without number, not
    // received, days null (-1) and no date; "2:AB-77J0leer" is position 2 with its number,
    // received, 0 days and still no expected date.
    EXPECT_EQ(scalar(QStringLiteral("select list(BESTPOS || ':' || coalesce(AB_NUMMER, '-') || coalesce(AB_ERHALTEN, '-') || "
                                    "coalesce(KARENZTAGE_AB_ERWARTET_TERMIN, -1) || coalesce(cast(AB_ERWARTET_AM as "
                                    "varchar(30)), 'leer'), ' ') from (select * from BESTPOS where BESTNR = 5090 order by "
                                    "BESTPOS)"))
                  .toString(),
              QStringLiteral("1:-N-1leer 2:AB-77J0leer"));
}

// The page "Aufgaben/Termine" lists the document's own tasks by status and
// recipient, due dates coloured; new, changed and deleted ones go through the
// tasks' interface IAufgaben and the page is read again.
TEST_F(BestellDruck, TheTaskPageListsTheDocumentsTasksAndHandsChangesToTheTasksArea)
{
    // Three tasks belong to document 5010, one of them done. The last two must not appear: 97004
    // has another subject kind, and 97005 has the text 50100, which a comparison by beginning
    // would wrongly accept. Due dates are relative to today so that the colours do not depend on
    // when the test runs.
    const char* zeilen[] = {
        "(97001, 'Aufgabe', current_date - 2, 'DEMO', 'N', 3, '5010')",
        "(97002, 'Telefon', current_date + 3, 'MEIER', 'N', 3, '5010')",
        "(97003, 'Aufgabe', current_date, 'MEIER', 'J', 3, '5010')",
        "(97004, 'Aufgabe', current_date, 'DEMO', 'N', 4, '5010')",
        "(97005, 'Aufgabe', current_date, 'DEMO', 'N', 3, '50100')",
    };
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, ART, TERMIN, EMPFAENGER, ERLEDIGT, BETREFF_KZ, BETREFF_TEXT) values ")
             + QLatin1String(z));
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    // not done (the start), done, any; own ones only
    EXPECT_EQ(m_fenster->lAnzAufgaben->text(), QStringLiteral("Anzahl = 2"));
    const struct {
        int status;
        bool eigene;
        int anzahl;
    } faelle[] = {{1, false, 2}, {0, false, 1}, {2, false, 3}, {2, true, 2}, {1, true, 1}};
    // The login name is global to the program, so it is put back after the loop; the loop uses
    // EXPECT only, so the restoring line is always reached.
    const QString anmeldung = Aktueller_Anmeldename;
    Aktueller_Anmeldename = QStringLiteral("MEIER");
    for (const auto& f : faelle) {
        m_fenster->cbAufgabenStatus->setCurrentIndex(f.status);
        m_fenster->cbAufgabenNurEigene->setChecked(f.eigene);
        EXPECT_EQ(m_fenster->_Hole_Aufgaben(), f.anzahl) << f.status << f.eigene;
    }
    Aktueller_Anmeldename = anmeldung;
    m_fenster->cbAufgabenNurEigene->setChecked(false);
    m_fenster->cbAufgabenStatus->setCurrentIndex(1);
    ASSERT_EQ(m_fenster->_Hole_Aufgaben(), 2);
    const mv::comp::TwowDBGridDataLink& link = m_fenster->wowgrd_Aufgaben->DataLink();
    const int termin = link.ColumnIndexOfName(QStringLiteral("TERMIN"));
    // Row 0 is 97001, due two days ago, in red; row 1 is 97002, due in three days, in green.
    EXPECT_EQ(link.CellColor(0, termin), mv::comp::RGBColor(255, 128, 128));
    EXPECT_EQ(link.CellColor(1, termin), mv::comp::RGBColor(128, 255, 128));
    EXPECT_TRUE(m_fenster->mnuAufgabeDelete->isEnabled());

    // the tasks area is not part of this program
    Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
    m_boxen->clear();
    m_fenster->_Aufgabe_Oeffnen(false);
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("T_dataAufg")));

    AufgabenModul aufgaben;
    Schnittstellen().setzen<IAufgaben>(aufgaben);
    Bereichsprotokoll::zeilen.clear();
    // true makes a new task with the document as its subject; false changes the current one, which
    // is 97001.
    m_fenster->_Aufgabe_Oeffnen(true);
    m_fenster->_Aufgabe_Oeffnen(false);
    m_boxen->answer(mv::vcl::mrNo);
    m_fenster->_Aufgabe_Loeschen();
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->_Aufgabe_Loeschen();
    // Three lines from four calls: the deletion answered with No must not reach the tasks area.
    EXPECT_EQ(Bereichsprotokoll::zeilen,
              (QStringList{QStringLiteral("Oeffnen Aufgabe/Termin neu erstellen|-1|3|5010"),
                           QStringLiteral("Oeffnen Aufgabe/Termin ändern|97001|0|"), QStringLiteral("Delete 97001")}));
    Schnittstellen().entfernen(QLatin1String(IAufgaben::Name));
}

// with the quality area linked in, "QS-Bericht ..." of the current position:
// "Erstellen" files a supplier report of the purchase position and opens
// it; with one report "Öffnen" opens that one and "Übersicht" lists the
// position's reports
TEST_F(BestellDruck, ThePositionsQualityReportItemsCreateOpenAndListItsReport)
{
    // Both are needed: with them the quality windows can be opened for real, where otherwise the
    // message about the missing area would appear.
    Formulare_Qualitaet_Registrieren(Formularregister());
    Formulare_Qualitaetsdaten_Registrieren(Formularregister());
    m_fenster = mv::vcl::createForm<TFBestell>();
    m_fenster->show();
    ASSERT_TRUE(m_fenster->_Beleg_Laden(5010));
    const int pos = m_fenster->QBestpos->fieldByName(QStringLiteral("BESTPOS")).asInteger();
    // The expected row is put together from the document itself: origin L, supplier, order,
    // position and part. trim() removes padding from the part number, which would spoil the
    // comparison.
    const QString erwartet =
        scalar(QStringLiteral("select 'L|' || k.LIEFNR || '|5010|' || p.BESTPOS || '|' || trim(p.TEILENR) from BESTKOPF k "
                              "join BESTPOS p on p.BESTNR = k.BESTNR where k.BESTNR = 5010 and p.BESTPOS = %1")
                   .arg(pos))
            .toString();
    // The signal is sent by hand because the menu is never shown on screen; it gives the form the
    // chance to enable its entries for the current position. So the entry is fetched anew before
    // each check.
    const auto eintrag = [this](const char* name) {
        QMenu* menue = m_fenster->btn_QSBericht->menu();
        emit menue->aboutToShow();
        return menue->findChild<QAction*>(QLatin1String(name));
    };
    // The windows are not returned by the menu entries, so the one last created is asked for by
    // its class name.
    const auto letztes = [](const char* klasse) { return Formularregister().letzteInstanz(QLatin1String(klasse)); };
    // coalesce covers an empty table: the comparison then starts from 0.
    const int vorher = scalar(QStringLiteral("select coalesce(max(NUMMER), 0) from QS_MELDUNG")).toInt();
    ASSERT_TRUE(eintrag("pmi_QSBerichtNeu")->isEnabled());
    EXPECT_FALSE(eintrag("pmi_QSBerichtOeffnen")->isEnabled());
    eintrag("pmi_QSBerichtNeu")->trigger();
    const int nr = scalar(QStringLiteral("select coalesce(max(NUMMER), 0) from QS_MELDUNG")).toInt();
    ASSERT_GT(nr, vorher) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // The part is looked for in NUMMER_MATERIAL first and in NUMMER_ARTIKEL if that is null, so
    // the check holds whichever of the two the report uses.
    EXPECT_EQ(scalar(QStringLiteral("select TYP_HERKUNFT || '|' || NUMMER_LIEFERANT || '|' || NUMMER_BESTELLUNG || '|' "
                                    "|| NUMMER_BESTELLUNG_POS || '|' || coalesce(cast(NUMMER_MATERIAL as varchar(20)), "
                                    "NUMMER_ARTIKEL) from QS_MELDUNG where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              erwartet);
    // the quality area's windows, as the program reaches them: by class name,
    // their parts by their names
    const auto berichtNummer = [](QObject* b) {
        auto* kopf = b->findChild<mv::db::Query*>(QStringLiteral("IBDS_QS_Daten"));
        return kopf && kopf->active() && !kopf->isEmpty() ? kopf->fieldByName(QStringLiteral("NUMMER")).asInteger() : 0;
    };
    mv::vcl::Form* bericht = letztes("TFQS_Bericht");
    ASSERT_NE(bericht, nullptr);
    EXPECT_TRUE(bericht->isVisible());
    EXPECT_EQ(berichtNummer(bericht), nr);
    auto* lieferant = bericht->findChild<QLineEdit*>(QStringLiteral("ed_Lieferantenname"));
    ASSERT_NE(lieferant, nullptr);
    EXPECT_FALSE(lieferant->text().isEmpty());
    // Freed before the next entry is triggered, so that the window found afterwards is the one
    // opened by "Öffnen" and not this one.
    bericht->free();
    abarbeiten();

    ASSERT_TRUE(eintrag("pmi_QSBerichtOeffnen")->isEnabled());
    eintrag("pmi_QSBerichtOeffnen")->trigger();
    bericht = letztes("TFQS_Bericht");
    ASSERT_NE(bericht, nullptr);
    EXPECT_EQ(berichtNummer(bericht), nr);
    bericht->free();

    ASSERT_TRUE(eintrag("pmi_QSBerichtUebersicht")->isEnabled());
    eintrag("pmi_QSBerichtUebersicht")->trigger();
    mv::vcl::Form* uebersicht = letztes("TFQSBerichteUebersicht");
    ASSERT_NE(uebersicht, nullptr);
    // the reports listed (below their group rows), each by the list's number
    // of its row
    auto* baum = uebersicht->findChild<QTreeWidget*>(QStringLiteral("lv_QSBerichte"));
    ASSERT_NE(baum, nullptr);
    // The tree sits somewhere inside the list; the search goes up through its parents until the
    // class name fits and ends with null if there is none.
    QObject* liste = baum;
    while (liste && QLatin1String(liste->metaObject()->className()) != QLatin1String("TFQS_Liste"))
        liste = liste->parent();
    ASSERT_NE(liste, nullptr);
    QList<int> gelistet;
    for (int g = 0; g < baum->topLevelItemCount(); ++g)
        for (int i = 0; i < baum->topLevelItem(g)->childCount(); ++i) {
            // The list answers only for its current row, so each report is made current before its
            // number is asked for. The call goes by method name because the type is not known
            // here; invokeMethod gives false if it cannot be called.
            baum->setCurrentItem(baum->topLevelItem(g)->child(i));
            int nummer = -1;
            ASSERT_TRUE(QMetaObject::invokeMethod(liste, "_Gewaehlte_Nummer", Q_RETURN_ARG(int, nummer)));
            gelistet << nummer;
        }
    // Exactly the one report created above, once: neither one of another position nor a duplicate
    // under a second group.
    EXPECT_EQ(gelistet, QList<int>{nr});
    uebersicht->free();
    abarbeiten();
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace

