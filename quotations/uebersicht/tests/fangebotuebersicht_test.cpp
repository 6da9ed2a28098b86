// The quotation position overview against a database: opened by the
// launcher, its list, the customer check and its printed lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "quotations/uebersicht/fangebotuebersicht.h"
#include "schema/testing/testdatabase.h"

namespace {

// Runs the quotation overview window against a small database: customer 10001 with a recent
// quotation, 701, and prospect 10002 with an older one, 702. The tests open the window through the
// launcher function and fetch the instance from the form register, then set its controls, refresh
// and read the grid. The print test goes on through the report dialog to the finished PDF files.
// The form has to be registered before it is opened, and windows still open are deleted before the
// base class tears down.
class Angebotsuebersicht_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // geoeffnet() asks the register for the last instance under this same name, so the two
        // strings must agree.
        Formularregister().registrieren<TFAngebotUebersicht>(QStringLiteral("TFAngebotUebersicht"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10001', 'ALPHA', 'Kunde')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, ART) values ('10002', 'BETA', 'Interessent')"));
        // Dates relative to today keep the test independent of the day it runs: 5 days lies within
        // the window's default period of 30 days, 40 days outside it.
        kopf(701, QStringLiteral("10001"), QDate::currentDate().addDays(-5));
        kopf(702, QStringLiteral("10002"), QDate::currentDate().addDays(-40));
        position(1, 701, 1, QStringLiteral("A"), 150);
        position(2, 701, 2, QStringLiteral("T"), 0);
        position(3, 702, 1, QStringLiteral("A"), 80);
    }
    void TearDown() override
    {
        // Deletions already posted for closed windows are carried out first, so the search below
        // meets only windows that are really left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting one window may take another with it. The QPointer then turns null, and deleting
        // null does nothing.
        QList<QPointer<TFAngebotUebersicht>> offen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFAngebotUebersicht*>(w))
                offen << f;
        for (const auto& f : offen)
            delete f.data();
        StammdatenTest::TearDown();
    }
    void kopf(int nr, const QString& kunde, const QDate& datum)
    {
        // %2 occurs twice, so the customer number also forms the name, such as "Firma 10001". The
        // ISO date gets a fixed time of 10:00.
        exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR, NAME, ERSTELLUNGSDATUM, TYP) values "
                            "(%1, '%2', 'Firma %2', '%3 10:00:00', 'A')")
                 .arg(nr)
                 .arg(kunde, datum.toString(Qt::ISODate)));
    }
    void position(int nummer, int angebot, int pos, const QString& preisart, double summe)
    {
        // The quantity is fixed at 2, so the unit price is half the total: a total of 150 is
        // stored with a price of 75.
        exec(QStringLiteral("insert into ANGEBOTPOS (NUMMER, ANGEBOTNR, POS, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                            "EINZELPREIS, SUMME, PREISART) values (%1, %2, %3, 'W-%1', 'Welle %1', 2, %4, %5, '%6')")
                 .arg(nummer)
                 .arg(angebot)
                 .arg(pos)
                 .arg(summe / 2)
                 .arg(summe)
                 .arg(preisart));
    }
    // Opens the window for a customer, or with 0 for none. The result is null if no instance is
    // registered or it has another type, so callers check it before use.
    TFAngebotUebersicht* geoeffnet(int kunde)
    {
        _Angebotsuebersicht_Oeffnen(kunde);
        return qobject_cast<TFAngebotUebersicht*>(Formularregister().letzteInstanz(QStringLiteral("TFAngebotUebersicht")));
    }
};

TEST_F(Angebotsuebersicht_DB, OpensWithTheLastThirtyDaysOrTheCustomer)
{
    TFAngebotUebersicht* f = geoeffnet(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->vonDatum(), QDate::currentDate().addDays(-30));
    // Of three positions only number 1 remains: number 2 is a text position and number 3 belongs
    // to the quotation from 40 days ago.
    ASSERT_EQ(f->grdAngebotsuebersicht->Count(), 1) << "the text position and the old quotation stay out";
    EXPECT_EQ(f->grdAngebotsuebersicht->GetAsInteger(QStringLiteral("NUMMER")), 1);
    EXPECT_EQ(f->grdAngebotsuebersicht->GetAsString(QStringLiteral("STAMMARTIKEL")), QStringLiteral("N"));
    f->close();

    f = geoeffnet(10002);
    ASSERT_NE(f, nullptr);
    // Opened for a customer, the window sets no start date; otherwise the 40 days old quotation
    // 702 would be missing from the list.
    EXPECT_FALSE(f->vonDatum().isValid());
    EXPECT_EQ(f->edKundenNr->text(), QStringLiteral("10002"));
    ASSERT_EQ(f->grdAngebotsuebersicht->Count(), 1);
    EXPECT_EQ(f->grdAngebotsuebersicht->GetAsInteger(QStringLiteral("ANGEBOTNR")), 702);
    // The customer number from opening has to go first, as it would keep 701 out. Then 701 is
    // left: its total of 150 reaches 100 and its customer is of kind 'Kunde', while 702 has 80 and
    // a prospect.
    f->Filter_Loeschen();
    f->cbKundenart->setCurrentIndex(2);
    f->edGesamtpreis->setText(QStringLiteral("100"));
    f->BtAktualisierenClick();
    ASSERT_EQ(f->grdAngebotsuebersicht->Count(), 1);
    EXPECT_EQ(f->grdAngebotsuebersicht->GetAsInteger(QStringLiteral("ANGEBOTNR")), 701);
}

TEST_F(Angebotsuebersicht_DB, ChecksTheCustomerAndKeepsCancellationFiltersApart)
{
    TFAngebotUebersicht* f = geoeffnet(0);
    ASSERT_NE(f, nullptr);
    exec(QStringLiteral("insert into ABSAGEGRUND (NUMMER, BEZEICHNUNG) values (1, 'Preis')"));
    // An empty number is valid, since the filter may do without a customer; only a number that
    // does not exist gives a message.
    struct Fall {
        QString text;
        bool gut;
        QString meldung;
    };
    for (const Fall& fall : {Fall{QString(), true, QString()}, Fall{QStringLiteral("10001"), true, QString()},
                             Fall{QStringLiteral("99999"), false, QStringLiteral("Kunden-Nr. ist nicht vorhanden!")}}) {
        // The recorded messages are cleared for each case, so the first entry belongs to this
        // check. If there is none, value(0) yields an empty text, which is what the good cases
        // expect.
        m_boxen->clear();
        f->edKundenNr->setText(fall.text);
        EXPECT_EQ(f->Kunde_Pruefen(), fall.gut) << fall.text.toStdString();
        EXPECT_EQ(m_boxen->texts().value(0), fall.meldung);
    }
    f->lcAbsagegrund->addItem(QStringLiteral("Preis"), 1);
    f->chbOhneAbsagegrund->setChecked(true);
    // The entry just added is the last one. Choosing it must untick "without reason", because a
    // position cannot have a certain reason and none at once; ticking the box again sets the list
    // back to its first entry.
    f->lcAbsagegrund->setCurrentIndex(f->lcAbsagegrund->count() - 1);
    EXPECT_FALSE(f->chbOhneAbsagegrund->isChecked());
    f->chbOhneAbsagegrund->setChecked(true);
    EXPECT_EQ(f->lcAbsagegrund->currentIndex(), 0);
}

TEST_F(Angebotsuebersicht_DB, PrintsTheListedPositions)
{
    T_dataReport report;
    // The global pointer refers to a local object, so it is set back to null before this test
    // ends.
    _dataReport = &report;
    const char* berichte[] = {"AngebotsUebersicht", "AngebotsUebersichtKunde", "AngebotsUebersichtKundeQuer"};
    // Each report gets an object row and a list row, joined by the number i + 1; the list row asks
    // for a PDF file as output.
    for (int i = 0; i < 3; ++i) {
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE, "
                            "REPORTUNTERGRUPPE) values (%1, '%2', 'Angebotsuebersicht.rav', '%2', "
                            "'RGAngebotsübersicht', '')")
                 .arg(i + 1)
                 .arg(QLatin1String(berichte[i])));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                            "values (%1, '<ALLE>', 'Datei', 'J', 'Pdf')")
                 .arg(i + 1));
    }
    // The trailing slash is needed because file names are appended to this folder directly.
    const QString ordner = mv::testing::ownTestDir() + QLatin1Char('/');
    Aktuelles_Benutzerverzeichnis = ordner;
    Report_Verzeichnis = QDir(QStringLiteral(MV_ANGEBOTSUEBERSICHT_PROJECTS)).absolutePath() + QLatin1Char('/');
    // Answers modal dialogs in place of a user. The report dialog gets all reports ticked, the
    // document page chosen and then its start button pressed; any other dialog is cancelled, so
    // that the test does not wait for input.
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
            dialog->clb_Reporte->item(i)->setCheckState(Qt::Checked);
        dialog->pc_Ausgabe->setCurrentIndex(TFrmRaveSettingForm::SeiteDokument);
        dialog->btn_Start->click();
    });
    TFAngebotUebersicht* f = geoeffnet(0);
    ASSERT_NE(f, nullptr);
    // Without the start date the older quotation 702 is listed too, so there are two positions to
    // print.
    fensterbau::datumLeeren(f->dtpVon);
    f->BtAktualisierenClick();
    ASSERT_EQ(f->grdAngebotsuebersicht->Count(), 2);
    f->Ausgabe();
    QString text;
    // The text of all PDF files is joined, so the checks do not depend on which report went into
    // which file.
    for (const QString& p : QDir(ordner).entryList({QStringLiteral("*.pdf")}))
        text += pdfText(ordner + p);
    EXPECT_TRUE(text.contains(QStringLiteral("Übersicht über Angebote"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Angebote je Kunde")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kunde: 10002 BETA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Angebotspositionen: 2")));
    // The sum of both listed positions, 150 + 80, in German notation.
    EXPECT_TRUE(text.contains(QStringLiteral("230,00")));
    mv::vcl::Form::setModalDriver(nullptr);
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    f->close();
    _dataReport = nullptr;
}

} // namespace
