// The invoice window offscreen on the demo firm: a delivery note of an
// order becomes an invoice whose print writes the PDF with its number and
// sums and gives it its date; an invoice locked by another user is shown
// read-only with the holder. An open invoice shows what the invoice service
// saved from elsewhere, but not while its payments are being edited.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>

#include <QMenu>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "admin/system/datasystem.h"
#include "core/data/testing/werterledigt.h"
#include "core/globals.h"
#include "core/sperre/datasperre.h"
#include "invoicing/daten/datarechnung.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "invoicing/dialoge/rechnungsdialoge.h"
#include "core/diagnostics/testedb.h"
#include "invoicing/rechnung/frechnung.h"
#include "output/print/raveprintdialog.h"
#include "invoicing/zahlung/fzahlung.h"
#include "invoicing/auswahl/frechlist.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "platform/vcl/modaltreiber.h"
#include <QRadioButton>
#include <QTextEdit>
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/transaction.h"
#include "shipping/daten/datalieferscheinkunde.h"

// These functions enter window classes and interfaces in the form register, which creates them by
// class name. The fixture calls the ones for the invoice window, its dialogs and EDI before each
// test. Payment window and invoice list are registered by the tests that open them, so a new test
// that needs one of these has to do the same.
void Formulare_Rechnung_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsdialoge_Registrieren(TFormularRegister& r);
void Formulare_Zahlung_Registrieren(TFormularRegister& r);
void Formulare_Rechnungsauswahl_Registrieren(TFormularRegister& r);
// the EDI area's interfaces: the print asks it for the customer's partner
void Schnittstellen_EDI_Registrieren(TFormularRegister& r);

namespace {

// Fixture for the window tests. A test usually prepares rows with m_re and plain SQL, puts the
// invoice number into Formular_Schluessel, calls oeffnen() and then compares widgets, message
// boxes and database rows. Plain SQL goes past the invoice service, so where totals or the paid
// state matter, _Rechne_Summen or _Rechne_Zahlungen has to follow it.
class Rechnungsfenster : public mv::testing::DruckFensterTest {
protected:
    // The demo data is requested in the constructor because gtest runs it before SetUp, where the
    // base class prepares the database.
    Rechnungsfenster() : DruckFensterTest(QStringLiteral(MV_RECHNUNG_PROJECTS)) { withDemoData(); }
    // The base class goes first, since m_dg and m_db are used right after it. The lock service is
    // entered in the register as a bare pointer; the fixture keeps the ownership, and TearDown has
    // to take the entry out again.
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        m_sperre = std::make_unique<T_dataSperre>(m_db.get());
        Formularregister().modulSetzen(QStringLiteral("T_dataSperre"), m_sperre.get());
        m_re = std::make_unique<T_dataRechnung>();
        Formulare_Rechnung_Registrieren(Formularregister());
        Formulare_Rechnungsdialoge_Registrieren(Formularregister());
        Schnittstellen_EDI_Registrieren(Formularregister());
        Aktueller_Anwendername = QStringLiteral("Anna Muster");
        // The number 13001 ties this report object to the REPORTLISTE row below, which sets file
        // output as Pdf for the user '<ALLE>'. Both inserts have to carry the same number.
        exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME) values (13001, 'RECHNUNG', "
                            "'Rechnung.rav', 'Rechnung')"));
        exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, "
                            "EXPORTFORMAT) values (13001, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    }
    // Takes things down in dependency order. The modal driver goes first, because tests install
    // lambdas that refer to their own locals, and these are gone by now. Then the window is freed
    // and its outstanding work is run with the services still present; the services and the base
    // class follow.
    void TearDown() override
    {
        mv::vcl::Form::setModalDriver(nullptr);
        // m_form is null here when the window was never opened or has already been destroyed, for
        // example by the test itself.
        if (m_form)
            m_form->free();
        abarbeiten();
        Schnittstellen().Dienste_Freigeben();
        m_re.reset();
        // The register entry is cleared before m_sperre is released, so that the register does not
        // keep a pointer to a destroyed service.
        Formularregister().modulSetzen(QStringLiteral("T_dataSperre"), nullptr);
        m_sperre.reset();
        Aktueller_Anwendername.clear();
        DruckFensterTest::TearDown();
    }
    // Creates the window through the register, as the program does, and shows it. The caller sets
    // Formular_Schluessel beforehand; an empty key gives a window without an invoice, whose number
    // is 0. Only the window opened last is remembered in m_form, so a test that opens several has
    // to free the earlier ones itself.
    TFRechnung* oeffnen()
    {
        auto* f = qobject_cast<TFRechnung*>(Formularregister().erzeugen(QStringLiteral("TFRechnung"), nullptr));
        // The key is cleared before show(), so the window has to take it while it is being
        // created. Left in place, it would also reach the next window opened without a key.
        Formular_Schluessel.clear();
        EXPECT_NE(f, nullptr);
        if (f)
            f->show();
        m_form = f;
        return f;
    }
    // an invoice of 100 with a payment of 60 (9001), open in the window
    TFRechnung* mitZahlungOeffnen(int& nr)
    {
        // wertOder(-1) turns a failed creation into -1, a number that the tests can tell from a
        // real invoice.
        nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set GESAMT = 100 where RECHNR = %1").arg(nr));
        exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, DATUM, ZAHLBETRAG, SKONTOBETRAG) values (9001, %1, "
                            "'2026-03-01', 60, 0)").arg(nr));
        // The payment was inserted by plain SQL, so the service has to work out the paid state
        // afterwards. With 60 of 100 paid the invoice stays open, which the tests using this
        // helper start from.
        EXPECT_TRUE(m_re->_Rechne_Zahlungen(nr));
        Formular_Schluessel = QString::number(nr);
        return oeffnen();
    }
    // Reads one column of the invoice head. The column name becomes part of the SQL text, so pass
    // literals and no input. A null column comes back as an invalid QVariant, which is how the
    // tests recognise an invoice without a print date.
    QVariant rkopf(int nr, const char* feld)
    {
        return scalar(QStringLiteral("select %1 from RECHKOPF where RECHNR = %2").arg(QLatin1String(feld)).arg(nr));
    }

    // Owned here; the form register holds just a plain pointer to it.
    std::unique_ptr<T_dataSperre> m_sperre;
    std::unique_ptr<T_dataRechnung> m_re;
    // A QPointer, because tests free or close the window themselves; it turns null then and
    // TearDown does not free it a second time.
    QPointer<TFRechnung> m_form;
};

TEST_F(Rechnungsfenster, ADeliveryNoteBecomesAnInvoicePrintedToPdf)
{
    // the demo order 26003 of Gamma delivered in full
    T_dataLieferscheinKunde ls;
    // The delivery note is built in three steps: an empty note, the two positions of the order,
    // then the recorded issue. Each is asserted, because the invoice below takes its customer and
    // positions from it.
    const int lsNr = ls._Neuer_Lieferschein().wertOder(-1);
    ASSERT_EQ(ls._Auftrag_Uebernehmen(lsNr, 26003).Anzahl, 2);
    ASSERT_TRUE(ls._Ausgabe_Vermerken(lsNr, 1, QDateTime::currentDateTime()).wertOder(false));

    const int rechnungen = anzahl(QStringLiteral("select count(*) from RECHKOPF"));
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Rechnungsnummer(), 0);
    // Without a delivery note number, or without a kind, the call has to refuse. The count of
    // RECHKOPF afterwards shows that no empty invoice head is left behind by the refusal.
    EXPECT_FALSE(f->_Rechnung_Aus_Lieferschein(0, QStringLiteral("R"), {}));
    EXPECT_FALSE(f->_Rechnung_Aus_Lieferschein(lsNr, QString(), {}));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF")), rechnungen);
    EXPECT_TRUE(f->_Rechnung_Aus_Lieferschein(lsNr, QStringLiteral("R"), {}));
    const int nr = f->Rechnungsnummer();
    ASSERT_GT(nr, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Rechnungsart(), QStringLiteral("R"));
    EXPECT_EQ(f->grd_Positionen->rowCount(), 2) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rkopf(nr, "KUNDENNR").toString(), QStringLiteral("10003"));
    // Invoicing marks both the positions and the head of the delivery note as charged, so the two
    // tables are checked separately.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFPOS where LIEFERSCHEINNR = %1 and BERECHNET = 'J'").arg(lsNr)), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BERECHNET from LIEFKOPF where LIEFSCHNR = %1").arg(lsNr)).toString(),
              QStringLiteral("J"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Rechnung - %1").arg(nr));
    EXPECT_FALSE(rkopf(nr, "DRUCKDATUM").isValid());

    // two rates: 19 % and the second position at 7 %
    exec(QStringLiteral("update RECHPOS set MWSTPROZ = 19 where RECHNR = %1 and ARTIKELNR = 'WINKEL-40'").arg(nr));
    exec(QStringLiteral("update RECHPOS set MWSTPROZ = 7 where RECHNR = %1 and ARTIKELNR = 'LASCHE-60'").arg(nr));
    // The rates were changed by SQL, so the sums are worked out anew before netto and gesamt are
    // read. Read earlier, they would still belong to the old rates and not match the printed
    // document.
    ASSERT_TRUE(m_re->_Rechne_Summen(nr));
    const double netto = rkopf(nr, "NETTOSUMME").toDouble();
    const double gesamt = rkopf(nr, "GESAMT").toDouble();
    ASSERT_GT(netto, 0);
    // The PDF holds amounts in German notation, so the expected texts are formatted the same way:
    // 1234.5 becomes "1.234,50".
    const QLocale de(QLocale::German);

    // Has to precede the click, because the print runs inside click() and needs its output already
    // directed to a PDF.
    druckenNachPdf();
    f->btn_Drucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString()
                              << berichtTexte().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    // The texts cover number, customer, both articles, one tax line for each rate and the two
    // sums. On a failure the whole PDF text is printed, as the missing piece alone would say
    // little.
    for (const QString& s : {QStringLiteral("Rechnung"), QString::number(nr), QStringLiteral("Gamma Fahrzeugteile AG"),
                             QStringLiteral("WINKEL-40"), QStringLiteral("LASCHE-60"), QStringLiteral("Nettobetrag"),
                             QStringLiteral("MwSt 19 %"), QStringLiteral("MwSt 7 %"), de.toString(netto, 'f', 2),
                             de.toString(gesamt, 'f', 2)})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // a document gives the invoice its date
    EXPECT_EQ(rkopf(nr, "DRUCKDATUM").toDate(), QDate::currentDate());
}

// After a print the window shows the head anew (the print dated it); the
// positions are read again only when the print's sums changed their totals,
// otherwise their rows stay as they are.
TEST_F(Rechnungsfenster, APrintShowsTheHeadAnewAndRereadsOnlyChangedPositions)
{
    // Both positions are 2 pieces at 12.5, so each total is 25,00. The sums are calculated before
    // the window opens, which leaves the first print nothing to correct.
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    ASSERT_GT(nr, 0);
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10003' where RECHNR = %1").arg(nr));
    for (int pos : {1, 2})
        exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, "
                            "PREISMENGE, RABATT, MWSTPROZ) values (%1, %2, 'A', 'WINKEL-40', 'Winkel', 2, 12.5, 1, 0, 19)")
                 .arg(nr)
                 .arg(pos));
    ASSERT_TRUE(m_re->_Rechne_Summen(nr));
    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Positionen->rowCount(), 2);
    EXPECT_FALSE(rkopf(nr, "DRUCKDATUM").isValid());
    druckenNachPdf();
    // The cases build on each other and their order matters. The first prints unchanged positions
    // and must leave the rows alone. The second raises the unit price of position 1 to 20 by SQL,
    // so the stored total of 25,00 is out of date until the print corrects it to 2 x 20 = 40,00
    // and the window has to read again.
    const struct {
        const char* name;
        QString aenderung;
        QString gesamt;
        bool neuGelesen;
    } faelle[] = {
        {"positions as shown", QString(), QStringLiteral("25,00"), false},
        // a unit price changed behind the window: the print's sums correct the total
        {"a total corrected by the print",
         QStringLiteral("update RECHPOS set EPREIS = 20 where RECHNR = %1 and RECHPOS = 1").arg(nr),
         QStringLiteral("40,00"), true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (!fall.aenderung.isEmpty())
            exec(fall.aenderung);
        // Reading the positions again fills the grid with new rows, which the model reports
        // through rowsInserted. Zero insertions therefore show that the old rows stayed; comparing
        // texts could not tell the two apart.
        int eingefuegt = 0;
        const QMetaObject::Connection zaehlen = QObject::connect(
            f->grd_Positionen->model(), &QAbstractItemModel::rowsInserted, [&eingefuegt] { ++eingefuegt; });
        f->btn_Drucken->click();
        // The lambda refers to eingefuegt, which ends with this pass of the loop, so the
        // connection must not live on into the next one.
        QObject::disconnect(zaehlen);
        EXPECT_EQ(rkopf(nr, "DRUCKDATUM").toDate(), QDate::currentDate());
        EXPECT_EQ(f->dte_Druckdatum->date(), QDate::currentDate());
        ASSERT_EQ(f->grd_Positionen->rowCount(), 2);
        EXPECT_EQ(f->grd_Positionen->item(0, 7)->text(), fall.gesamt);
        EXPECT_EQ(eingefuegt > 0, fall.neuGelesen);
    }
    // berichte() collects the error reports raised during the test; neither print may have caused
    // one.
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Rechnungsfenster, ThePrintDialogOffersTheReportsOfTheKind)
{
    // For each kind, berichte is the exact list handed to the print dialog and titel the captions
    // the user sees. A report may carry a number after a semicolon, which the dialog later returns
    // as its tag: "GUTSCHRIFT_ENGLISCH;4" leads to 4, as the end of the test checks.
    const struct {
        const char* art;
        QStringList berichte;
        QStringList titel;
    } faelle[] = {
        {"R",
         {"RECHNUNG;1", "RECHNUNGKOPIE;1", "RECHNUNG_ENGLISCH;1", "RECHNUNGKOPIE_ENGLISCH;1", "SAMMELRECHNUNG",
          "SAMMELRECHNUNGKOPIE", "SAMMELRECHNUNGPelvan", "SAMMELRECHNUNGKOPIEPelvan"},
         {"Rechnung", "Rechnungskopie", "Rechnung englisch", "Rechnungskopie englisch", "Sammelrechnung",
          "Sammelrechnungskopie", "Sammelrechnung nach Bestellung", "Sammelrechnungskopie nach Bestellung"}},
        {"G",
         {"GUTSCHRIFT;4", "GUTSCHRIFTKOPIE;4", "GUTSCHRIFT_ENGLISCH;4", "GUTSCHRIFTKOPIE_ENGLISCH;4"},
         {"Korrekturrechnung", "Korrekturrechnungskopie", "Korrekturrechnung englisch", "Korrekturrechnungskopie englisch"}},
        {"P", {"RechnungProforma;6", "RechnungProforma_englisch;6"}, {"Proforma-Rechnung", "Proforma-Rechnung englisch"}},
    };
    T_dataRechnung re;
    for (const auto& fall : faelle) {
        const int nr = re._Rechnung_Neu(QLatin1String(fall.art)).wertOder(-1);
        ASSERT_GT(nr, 0);
        Formular_Schluessel = QString::number(nr);
        TFRechnung* f = oeffnen();
        ASSERT_NE(f, nullptr);
        QStringList angeboten;
        // Stands in for the user: it copies the captions from the print dialog and then cancels.
        // Cancelling applies to other modal forms too, so that none of them keeps the test
        // waiting.
        mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
            if (auto* dialog = qobject_cast<TFrmRaveSettingForm*>(&d))
                for (int i = 0; i < dialog->clb_Reporte->count(); ++i)
                    angeboten << dialog->clb_Reporte->item(i)->text();
            d.setModalResult(mv::vcl::mrCancel);
        });
        f->btn_DruckenClick();
        ASSERT_NE(f->RavePrintDialog, nullptr);
        EXPECT_EQ(f->RavePrintDialog->Reports(), fall.berichte) << fall.art;
        for (const QString& t : fall.titel)
            EXPECT_TRUE(angeboten.contains(t)) << fall.art << ": " << t.toStdString() << " in "
                                               << angeboten.join(QLatin1Char('|')).toStdString();
        // The driver writes into angeboten, which ends with this pass, so it is removed first. The
        // window is freed here because the next oeffnen() overwrites m_form and TearDown would
        // miss it.
        mv::vcl::Form::setModalDriver(nullptr);
        f->free();
        abarbeiten();
    }
    // the tags the dialog passes on
    const QStringList r = T_dataRechnung::_Berichte_Der_Art(QStringLiteral("R"));
    TRavePrintDialog d;
    EXPECT_EQ(d.GetReportTag(QStringLiteral("RECHNUNGKOPIE"), r), 1);
    EXPECT_EQ(d.GetReportTag(QStringLiteral("GUTSCHRIFT_ENGLISCH"), T_dataRechnung::_Berichte_Der_Art(QStringLiteral("G"))), 4);
    EXPECT_TRUE(T_dataRechnung::_Berichte_Der_Art(QStringLiteral("I")).isEmpty());
    EXPECT_TRUE(T_dataRechnung::_Berichte_Der_Art(QStringLiteral("V")).isEmpty());
}

TEST_F(Rechnungsfenster, AnInvoiceLockedByAnotherUserIsReadOnly)
{
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    bool gesperrt = false;
    QString bereich, anwender;
    int satz = 0;
    QDateTime seit;
    // The foreign lock must exist before the window opens, because the window tries for its own
    // lock when it loads the invoice. The call also fills seit, which the expected text below
    // needs for the time of the lock.
    ASSERT_TRUE(m_sperre->_Sperre_Setzen(QStringLiteral("Rechnung"), nr, QStringLiteral("ANDERER"), 1, 2, gesperrt, bereich,
                                       satz, anwender, seit).ok());
    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Gesperrt());
    EXPECT_FALSE(f->lbl_Sperre->isHidden());
    EXPECT_EQ(f->lbl_Sperre->text(), QStringLiteral("Rechnung %1 ist seit %2 Uhr von Anwender ANDERER gesperrt. "
                                                    "Bearbeitung nicht möglich.")
                                         .arg(nr)
                                         .arg(seit.toString(QStringLiteral("dd.MM.yyyy hh:mm"))));
    EXPECT_TRUE(f->lbl_Sperre->styleSheet().contains(QStringLiteral("255, 128, 128")));
    for (QWidget* w : {static_cast<QWidget*>(f->btn_Storno), static_cast<QWidget*>(f->btn_kopieren),
                       static_cast<QWidget*>(f->btn_Drucken), static_cast<QWidget*>(f->grd_Positionen)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The slot is called directly, since click() on a disabled button does nothing in Qt. This
    // checks that the handler itself refuses a locked invoice and does not rely on the button
    // alone.
    f->btn_StornoClick();
    EXPECT_EQ(rkopf(nr, "STORNO").toString(), QStringLiteral("N"));
}

TEST_F(Rechnungsfenster, TheOwnLockIsTakenAndGivenBackWithTheWindow)
{
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Gesperrt());
    EXPECT_TRUE(f->lbl_Sperre->text().endsWith(QStringLiteral(" von Ihnen gesperrt.")));
    EXPECT_TRUE(f->btn_Storno->isEnabled());
    // Asks for the lock as the user ANDERER, since the window's own user would not find his own
    // lock in the way. It always asks for nr, even after the window has moved on to another
    // invoice.
    auto gesperrtFuerAndere = [&] {
        bool gesperrt = false;
        QString bereich, anwender;
        int satz = 0, app = 0, form = 0;
        QDateTime seit;
        EXPECT_TRUE(mv::testing::erledigt(m_sperre->_Sperre_Pruefen(QStringLiteral("Rechnung"), nr,
                                                                    QStringLiteral("ANDERER"), 0, 0, gesperrt, bereich,
                                                                    satz, anwender, seit, app, form)));
        return gesperrt;
    };
    EXPECT_TRUE(gesperrtFuerAndere());
    // a template cannot be printed
    const int v = m_re->_Rechnung_Neu(QStringLiteral("V")).wertOder(-1);
    // Loading another invoice into the same window has to give back the lock on the first one.
    // Otherwise nr would stay blocked for others although nobody has it open.
    ASSERT_TRUE(f->_Rechnung_Laden(v));
    EXPECT_FALSE(gesperrtFuerAndere());
    f->btn_DruckenClick();
    EXPECT_EQ(m_boxen->last().text,
              QStringLiteral("Vorlagenrechnungen können nicht gedruckt und nicht per E-Mail versandt werden."));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vorlagenrechnung - %1").arg(v));
}

TEST_F(Rechnungsfenster, NewKindAndCancellationThroughTheDialogs)
{
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // Both flags start with the opposite of the expected result, so a driver that never ran cannot
    // let the checks pass.
    bool gutschriftAngeboten = false, proformaAngeboten = true;
    // Picks the proforma kind in the selection dialog and confirms. It also records which panels
    // were offered: the current invoice is of kind R, so a correction invoice is possible, while
    // making a normal invoice out of a proforma is not.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* typ = qobject_cast<TFRechTyp*>(&d);
        if (!typ) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        gutschriftAngeboten = !typ->panGutschrift->isHidden();
        proformaAngeboten = !typ->panNormalAusProforma->isHidden();
        typ->Auswahl(typ->panProformaRechnung)->click();
        typ->btn_ErzeugenClick();
    });
    f->btn_Neu->click();
    EXPECT_TRUE(gutschriftAngeboten);
    EXPECT_FALSE(proformaAngeboten);
    const int p = f->Rechnungsnummer();
    // The window moves on to the new invoice by itself, so its number must be higher than that of
    // the invoice shown before.
    ASSERT_GT(p, nr);
    EXPECT_EQ(f->Rechnungsart(), QStringLiteral("P"));

    // a choice of the earlier showing does not make a second invoice when
    // the dialog is cancelled
    QString gewaehlt = QStringLiteral("?");
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* typ = qobject_cast<TFRechTyp*>(&d);
        if (!typ) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        // Confirms first and cancels afterwards, so the dialog still holds the choice "P" while
        // its last result is a cancellation. The window must go by the result; going by the
        // remaining choice would create another invoice.
        typ->Auswahl(typ->panProformaRechnung)->click();
        typ->btn_ErzeugenClick();
        gewaehlt = _Auswahl_Von(typ).Nummer;
        typ->btn_AbbrechenClick();
    });
    f->btn_Neu->click();
    EXPECT_EQ(gewaehlt, QStringLiteral("P"));
    EXPECT_EQ(f->Rechnungsnummer(), p);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from RECHKOPF where RECHNR > %1").arg(p)), 0);

    // the cancellation asks for its reason; an empty one is refused
    int versuche = 0;
    // Confirms once with an empty reason, which is refused with a message and leaves the dialog
    // open, then again with a text. versuche counts the runs of the driver, so 1 means that both
    // attempts took place in one showing of the dialog.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        auto* dialog = qobject_cast<TFRechnung_StornoDialog*>(&d);
        if (!dialog) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_EQ(dialog->ip_Kopf->Title(), QStringLiteral("Rechnung %1 stornieren").arg(p));
        dialog->btn_UebernehmenClick();
        ++versuche;
        dialog->red_StornoGrund->setPlainText(QStringLiteral("Doppelt erfasst"));
        dialog->btn_UebernehmenClick();
    });
    // The answer is laid down before the click, because the question comes up while the click is
    // still being handled.
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Storno->click();
    EXPECT_EQ(versuche, 1);
    EXPECT_TRUE(m_boxen->texts().contains(QStringLiteral("Bitte geben Sie eine Begründung an.")));
    EXPECT_EQ(rkopf(p, "STORNO").toString(), QStringLiteral("J"));
    // The reason for the cancellation is kept in VORSPANN of the head; lifting the mark later adds
    // to this same field.
    EXPECT_EQ(rkopf(p, "VORSPANN").toString(), QStringLiteral("Doppelt erfasst"));
    EXPECT_FALSE(f->lbl_Storno->isHidden());
    EXPECT_FALSE(f->btn_Storno->isEnabled());
    mv::vcl::Form::setModalDriver(nullptr);

    // lifting the mark: offered on the panel's popup in administrator mode
    // only; the lifting is noted before the reason
    auto* menue = f->lbl_Storno->findChild<QMenu*>(QStringLiteral("pm_Storno"));
    ASSERT_NE(menue, nullptr);
    bool admin = false;
    // The query is a program-wide function and the lambda refers to the local variable admin. It
    // has to be set back to null before the test ends, or a later call would reach a variable that
    // is gone.
    Administratormodus_Abfrage() = [&admin] { return admin; };
    // The popup decides about its entry when it is about to show. Sending the signal by hand runs
    // that step without opening a menu that would wait for input.
    emit menue->aboutToShow();
    EXPECT_FALSE(f->pmi_StornoAufheben->isVisible());
    // Even triggered directly, the action must leave the cancellation in place while the
    // administrator mode is off.
    f->pmi_StornoAufheben->trigger();
    EXPECT_EQ(rkopf(p, "STORNO").toString(), QStringLiteral("J"));
    admin = true;
    emit menue->aboutToShow();
    EXPECT_TRUE(f->pmi_StornoAufheben->isVisible());
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    // No keeps the mark, the Yes below removes it. Both answers are tried on the same invoice, so
    // the No has to come first.
    f->pmi_StornoAufheben->trigger();
    EXPECT_EQ(rkopf(p, "STORNO").toString(), QStringLiteral("J"));
    m_boxen->answer(mv::vcl::mrYes);
    f->pmi_StornoAufheben->trigger();
    Administratormodus_Abfrage() = nullptr;
    EXPECT_EQ(rkopf(p, "STORNO").toString(), QStringLiteral("N"));
    const QString vorspann = rkopf(p, "VORSPANN").toString();
    EXPECT_TRUE(vorspann.startsWith(QStringLiteral("Storno aufgehoben von Anwender TESTER am ")))
        << vorspann.toStdString();
    // The note goes in front and the old reason stays behind it, separated by a line break:
    // "Storno aufgehoben von Anwender TESTER am ..." and then "Doppelt erfasst".
    EXPECT_TRUE(vorspann.endsWith(QStringLiteral("\r\nDoppelt erfasst"))) << vorspann.toStdString();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Storno-Vermerk für Rechnung %1 wurde aufgehoben.\r\n\r\nBitte "
                                                   "prüfen Sie den Berechnet-Status der verbundenen\r\nAufträge "
                                                   "und/oder Lieferscheine.")
                                        .arg(p));
    EXPECT_TRUE(f->lbl_Storno->isHidden());
    EXPECT_TRUE(f->btn_Storno->isEnabled());
}


// A payment the database will not delete: the window reports the
// service's answer under its old routine name and the payment stays listed.
TEST_F(Rechnungsfenster, APaymentTheDatabaseKeepsIsReportedAndStaysListed)
{
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set GESAMT = 100 where RECHNR = %1").arg(nr));
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, DATUM, ZAHLBETRAG, SKONTOBETRAG) values (9001, %1, "
                        "'2026-03-01', 60, 0)").arg(nr));
    // The exception is raised by a trigger before each delete on ZAHLUNG, so the failure comes
    // from the database itself and runs through the service's real error path.
    exec(QStringLiteral("create exception E_TEST_ZAHLUNG 'Zahlung gesperrt'"));
    exec(QStringLiteral("create trigger T_TEST_ZAHLUNG for ZAHLUNG before delete as begin exception E_TEST_ZAHLUNG; end"));

    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Zahlungen->rowCount(), 1);
    // The deletion works on the current row of the grid, so a row has to be chosen first.
    f->grd_Zahlungen->setCurrentCell(0, 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->_Zahlung_Loeschen();
    ASSERT_EQ(berichte().size(), 1);
    // The report has to name the service routine and carry the service's own message; the text of
    // the database exception belongs in the details.
    EXPECT_EQ(berichte().first().routine, QStringLiteral("T_dataRechnung._Zahlung_Loeschen()"));
    EXPECT_EQ(berichte().first().fehler.trimmed(), QStringLiteral("Fehler beim Löschen der Zahlung."));
    EXPECT_TRUE(berichte().first().fehlertext.contains(QStringLiteral("Zahlung gesperrt")))
        << berichtTexte().join(QLatin1Char('|')).toStdString();
    // The failed delete must leave both sides alike: the row is still in the table and still in
    // the grid.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where NUMMER = 9001")), 1);
    EXPECT_EQ(f->grd_Zahlungen->rowCount(), 1);
}

TEST_F(Rechnungsfenster, PaymentsAndCorrectionInvoicesInTheirTabs)
{
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set GESAMT = 100 where RECHNR = %1").arg(nr));
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, DATUM, ZAHLBETRAG, SKONTOBETRAG) values (9001, %1, "
                        "'2026-03-01', 60, 0)").arg(nr));
    // Together with the first payment this settles the invoice: 60 + 38 = 98 paid and 2 discount
    // make 100. The discount counts towards the paid state, but the sum of payments below stays at
    // 98,00.
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, DATUM, ZAHLBETRAG, SKONTOBETRAG) values (9002, %1, "
                        "'2026-03-05', 38, 2)").arg(nr));
    ASSERT_TRUE(m_re->_Rechne_Zahlungen(nr));
    const int g = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    // GUTSCHRIFT_RECHNR of the correction invoice points to the invoice it corrects. Through this
    // column it appears in the tab of invoice nr.
    exec(QStringLiteral("update RECHKOPF set GUTSCHRIFT_RECHNR = %1, NETTOSUMME = -12.5 where RECHNR = %2").arg(nr).arg(g));

    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Zahlungen->rowCount(), 2);
    EXPECT_EQ(f->grd_Zahlungen->item(1, 0)->text(), QStringLiteral("05.03.2026"));
    EXPECT_EQ(f->grd_Zahlungen->item(1, 2)->text(), QStringLiteral("2,00"));
    EXPECT_TRUE(f->lbl_SummeZahlung->text().contains(QStringLiteral("98,00")));
    EXPECT_TRUE(f->lbl_SummeSkonto->text().contains(QStringLiteral("2,00")));
    EXPECT_TRUE(f->chk_Erledigt->isChecked());
    // Finds the tab through the page that holds the payments grid, so the check does not depend on
    // the order of the tabs.
    const auto titelZahlungen = [](TFRechnung* r) {
        return r->pgc_Details->tabText(r->pgc_Details->indexOf(r->grd_Zahlungen->parentWidget()));
    };
    EXPECT_EQ(titelZahlungen(f), QStringLiteral("Zahlungen (2)"));
    ASSERT_EQ(f->grd_Korrekturrechnungen->rowCount(), 1);
    EXPECT_EQ(f->grd_Korrekturrechnungen->item(0, 0)->text(), QString::number(g));
    EXPECT_EQ(f->grd_Korrekturrechnungen->item(0, 2)->text(), QStringLiteral("-12,50"));
    EXPECT_TRUE(f->pgc_Details->isTabEnabled(f->pgc_Details->indexOf(f->grd_Korrekturrechnungen->parentWidget())));
    EXPECT_EQ(f->lbl_Art->text(), QStringLiteral("Rechnung mit Korrekturrechnung(en)"));

    // deleting asks; No keeps the payment, Yes deletes it and the invoice is open again
    f->grd_Zahlungen->setCurrentCell(1, 0);
    m_boxen->answer(mv::vcl::mrNo);
    f->_Zahlung_Loeschen();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Zahlung löschen ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where RECHNR = %1").arg(nr)), 2);
    m_boxen->answer(mv::vcl::mrYes);
    f->_Zahlung_Loeschen();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZAHLUNG where NUMMER = 9002")), 0);
    // With payment 9002 gone, 60 of 100 remain paid, so the service sets the invoice back to open.
    // The grid, the tab title and the check box must follow without loading the invoice again by
    // hand.
    EXPECT_EQ(rkopf(nr, "ERLEDIGT").toString(), QStringLiteral("N"));
    EXPECT_EQ(f->grd_Zahlungen->rowCount(), 1);
    EXPECT_EQ(titelZahlungen(f), QStringLiteral("Zahlungen (1)"));
    EXPECT_FALSE(f->chk_Erledigt->isChecked());

    // the listed correction invoice opens in a window of its own, which
    // leads back to the invoice it corrects
    const auto fenster = [](int n) -> TFRechnung* {
        // Looks through the top-level windows, because the correction invoice opens in a window
        // that oeffnen() did not create and m_form does not know. Hidden windows are passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<TFRechnung*>(w); r && r->Rechnungsnummer() == n && r->isVisible())
                return r;
        return nullptr;
    };
    emit f->grd_Korrekturrechnungen->cellDoubleClicked(0, 0);
    QPointer<TFRechnung> korrektur = fenster(g);
    ASSERT_NE(korrektur, nullptr);
    EXPECT_FALSE(korrektur->btn_RechnungZurKorrektur->isHidden());
    EXPECT_TRUE(f->btn_RechnungZurKorrektur->isHidden());
    EXPECT_EQ(korrektur->grd_Zahlungen->rowCount(), 0);
    EXPECT_EQ(titelZahlungen(korrektur), QStringLiteral("Zahlungen"));
    EXPECT_FALSE(korrektur->pgc_Details->isTabEnabled(
        korrektur->pgc_Details->indexOf(korrektur->grd_Korrekturrechnungen->parentWidget())));
    // TearDown frees only the window in m_form, so this second one is freed here.
    korrektur->free();
}

// "Neue Zahlung" of a second invoice loads it into the payment window that
// is open already and brings that to the front; no second one opens
TEST_F(Rechnungsfenster, NewPaymentUsesThePaymentWindowThatIsOpen)
{
    Formulare_Zahlung_Registrieren(Formularregister());
    int nr[2] = {};
    // Both invoices get a customer, a total and a print date, so that "Neue Zahlung" is enabled
    // for them; the assertion further down checks this for the first one.
    for (int& n : nr) {
        n = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', GESAMT = 119, DRUCKDATUM = current_date where "
                            "RECHNR = %1")
                 .arg(n));
    }
    Formular_Schluessel = QString::number(nr[0]);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->btn_Zahlung->isEnabled());
    // Lists the payment windows that are visible now. It is called anew after each click, because
    // the test is about the number of open windows.
    const auto zahlungen = [] {
        QList<TFZahlung*> l;
        for (mv::vcl::Form* z : Formularregister().instanzen(QStringLiteral("TFZahlung")))
            if (auto* t = qobject_cast<TFZahlung*>(z); t && t->isVisible())
                l << t;
        return l;
    };
    f->btn_Zahlung->click();
    ASSERT_EQ(zahlungen().size(), 1);
    QPointer<TFZahlung> zahlung = zahlungen().first();
    EXPECT_EQ(zahlung->Rechnungsnummer(), nr[0]);
    ASSERT_TRUE(f->_Rechnung_Laden(nr[1]));
    f->btn_Zahlung->click();
    ASSERT_EQ(zahlungen().size(), 1);
    // The same address as before proves that the open window was used again. A count of one alone
    // would also fit a window that was closed and replaced.
    EXPECT_EQ(zahlungen().first(), zahlung.data());
    EXPECT_EQ(zahlung->Rechnungsnummer(), nr[1]);
    zahlung->free();
}

// A window the invoice window opens takes the invoice handed to it as its
// own key: it shows that invoice, nothing stays in the program-wide strings,
// and a window of the same class opened right after without a key is empty.
TEST_F(Rechnungsfenster, WindowsOpenedFromTheInvoiceShowTheirInvoiceAndLeaveNoKeyBehind)
{
    Formulare_Zahlung_Registrieren(Formularregister());
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001', GESAMT = 119, DRUCKDATUM = current_date where "
                        "RECHNR = %1")
             .arg(nr));
    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Rechnungsnummer(), nr);
    // Returns the invoice number of either window class: 0 for a window without an invoice, -1 for
    // a null pointer or another class, so that a wrong window cannot pass for an empty one.
    const auto nummer = [](mv::vcl::Form* w) {
        if (auto* r = qobject_cast<TFRechnung*>(w))
            return r->Rechnungsnummer();
        if (auto* z = qobject_cast<TFZahlung*>(w))
            return z->Rechnungsnummer();
        return -1;
    };
    // What is expected is a function, because it has to be worked out after the button was
    // pressed: the highest RECHNR is that of the copy only once the copy exists.
    const struct {
        const char* knopf;
        const char* klasse;
        std::function<void()> druecken;
        std::function<int()> erwartet;
    } faelle[] = {
        {"Neue Zahlung", "TFZahlung", [&] { f->btn_Zahlung->click(); }, [&] { return nr; }},
        {"Kopieren", "TFRechnung",
         [&] {
             m_boxen->answer(mv::vcl::mrYes);
             f->btn_kopierenClick();
         },
         [&] { return scalar(QStringLiteral("select max(RECHNR) from RECHKOPF")).toInt(); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        const QString klasse = QLatin1String(fall.klasse);
        fall.druecken();
        // Has to be fetched before the empty window is opened, which would then be the latest
        // instance. The comparison with f matters for "Kopieren", where the copy has the same
        // class as the window it came from.
        QPointer<mv::vcl::Form> geoeffnet = Formularregister().letzteInstanz(klasse);
        ASSERT_TRUE(geoeffnet && geoeffnet != f) << m_boxen->texts().join('|').toStdString();
        EXPECT_GT(fall.erwartet(), 0);
        EXPECT_EQ(nummer(geoeffnet), fall.erwartet());
        for (const QString* s : {&Formular_Schluessel, &Formular_Schluessel_2})
            EXPECT_TRUE(s->isEmpty()) << s->toStdString();
        // Opened without a key, this window must come up with number 0. Any other number would
        // mean that the opening before it had left its key behind.
        QPointer<mv::vcl::Form> leer = _Formular_Oeffnen(klasse);
        ASSERT_TRUE(leer && leer != geoeffnet);
        EXPECT_EQ(nummer(leer), 0);
        leer->free();
        geoeffnet->free();
        abarbeiten();
    }
}

// "Liste" hands the picked invoice back to the window; a closed list leaves
// the invoice shown as it was
TEST_F(Rechnungsfenster, TheInvoiceListPicksTheInvoiceShownAndClosingItChangesNothing)
{
    Formulare_Rechnungsauswahl_Registrieren(Formularregister());
    int nr[2] = {};
    for (int& n : nr) {
        n = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
        exec(QStringLiteral("update RECHKOPF set KUNDENNR = '10001' where RECHNR = %1").arg(n));
    }
    Formular_Schluessel = QString::number(nr[0]);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Rechnungsnummer(), nr[0]);
    // The passes build on each other: the first moves from nr[0] to nr[1], the second closes the
    // list and must leave nr[1] showing, the third goes back to nr[0].
    const struct {
        int waehlen;  // 0: the list is closed
        int erwartet;
    } faelle[] = {{nr[1], nr[1]}, {0, nr[1]}, {nr[0], nr[0]}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.waehlen);
        // A failed ASSERT inside this lambda ends only the lambda and not the test; the checks
        // after the call still run and show the consequence.
        mv::vcl::ModalTreiber t([&](mv::vcl::Form& d) {
            auto* liste = qobject_cast<TFRechList*>(&d);
            ASSERT_NE(liste, nullptr);
            if (fall.waehlen == 0) {
                liste->btn_SchliessenClick();
                return;
            }
            ASSERT_TRUE(liste->grd_Rechnungen->Locate(QStringLiteral("RECHNR"), fall.waehlen));
            liste->btn_UebernehmenClick();
        });
        f->btn_ListeClick();
        EXPECT_EQ(f->Rechnungsnummer(), fall.erwartet);
        // The choice is handed over in a program-wide string. It must be empty after each pass,
        // also after a closed list, so that a later window does not take it for its own.
        EXPECT_TRUE(Auswahl_Nummer.isEmpty());
    }
}

TEST_F(Rechnungsfenster, APaymentChangedInTheGridIsStoredWithThePaidState)
{
    int nr = 0;
    // Starts with one payment of 60 on a total of 100, so the invoice is open.
    TFRechnung* f = mitZahlungOeffnen(nr);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Zahlungen->rowCount(), 1);
    EXPECT_EQ(f->grd_Zahlungen->editTriggers(), QAbstractItemView::NoEditTriggers);

    // cells editable, row selection off; the changed row is stored when posted
    f->_Zahlung_Aendern();
    ASSERT_TRUE(f->ZahlungBearbeitung());
    // Editing needs both changes: the cells accept input, and the selection goes by cell instead
    // of by row. Saving has to switch the editing off again, which is checked after it.
    EXPECT_NE(f->grd_Zahlungen->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(f->grd_Zahlungen->selectionBehavior(), QAbstractItemView::SelectItems);
    // Column 0 holds the date, 1 the amount and 2 the discount. With 98 + 2 = 100 the payment now
    // covers the total, so saving must also mark the invoice as settled.
    f->grd_Zahlungen->item(0, 0)->setText(QStringLiteral("10.03.2026"));
    f->grd_Zahlungen->item(0, 1)->setText(QStringLiteral("98,00"));
    f->grd_Zahlungen->item(0, 2)->setText(QStringLiteral("2,00"));
    f->_Zahlungen_Speichern();
    EXPECT_FALSE(f->ZahlungBearbeitung());
    EXPECT_EQ(f->grd_Zahlungen->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = 9001")).toDouble(), 98);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select SKONTOBETRAG from ZAHLUNG where NUMMER = 9001")).toDouble(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select DATUM from ZAHLUNG where NUMMER = 9001")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(rkopf(nr, "ERLEDIGT").toString(), QStringLiteral("J"));
    EXPECT_TRUE(f->chk_Erledigt->isChecked());
    EXPECT_TRUE(f->lbl_SummeZahlung->text().contains(QStringLiteral("98,00")));

    // text that is no amount, and a negative amount: nothing stored, the stored row shown again
    for (const char* text : {"zwölf", "-5"}) {
        // The number of boxes is taken before the attempt, because earlier ones are still counted;
        // each bad text has to add at least one. After the refusal the cell shows the stored 98,00
        // again and not the text typed.
        const int boxen = m_boxen->count();
        f->_Zahlung_Aendern();
        f->grd_Zahlungen->item(0, 1)->setText(QString::fromUtf8(text));
        f->_Zahlungen_Speichern();
        EXPECT_GT(m_boxen->count(), boxen) << text;
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = 9001")).toDouble(), 98);
        EXPECT_EQ(f->grd_Zahlungen->item(0, 1)->text(), QStringLiteral("98,00"));
    }
    // a pending change is posted when the window closes
    f->_Zahlung_Aendern();
    f->grd_Zahlungen->item(0, 1)->setText(QStringLiteral("50"));
    // The changed cell was not saved explicitly, so closing has to do it. Then 50 + 2 = 52 of 100
    // are covered, and the invoice that was settled before becomes open again.
    EXPECT_TRUE(f->close());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = 9001")).toDouble(), 50);
    EXPECT_EQ(rkopf(nr, "ERLEDIGT").toString(), QStringLiteral("N"));
}

TEST_F(Rechnungsfenster, TheOpenInvoiceShowsAPaymentBookedElsewhereButKeepsPaymentsBeingEdited)
{
    int nr = 0;
    TFRechnung* f = mitZahlungOeffnen(nr);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->grd_Zahlungen->rowCount(), 1);
    EXPECT_FALSE(f->chk_Erledigt->isChecked());

    // a second payment through the service, no window: the invoice shows it
    exec(QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, DATUM, ZAHLBETRAG, SKONTOBETRAG) values (9002, %1, "
                        "'2026-03-02', 40, 0)").arg(nr));
    // The insert goes past the service, so this calculation is what the window gets notice of.
    // abarbeiten() afterwards lets the notice arrive before the grid is checked. 60 + 40 = 100
    // settles the invoice.
    ASSERT_TRUE(m_re->_Rechne_Zahlungen(nr));
    abarbeiten();
    EXPECT_EQ(f->grd_Zahlungen->rowCount(), 2);
    EXPECT_TRUE(f->chk_Erledigt->isChecked());
    EXPECT_EQ(f->Rechnungsnummer(), nr);

    // while the payments are edited a notice leaves the typed cell alone
    f->_Zahlung_Aendern();
    f->grd_Zahlungen->item(0, 1)->setText(QStringLiteral("55,00"));
    // The same call as above, but now with a cell in editing. If the window read the payments
    // again here, the typed 55,00 would be replaced by the stored 60,00.
    ASSERT_TRUE(m_re->_Rechne_Zahlungen(nr));
    abarbeiten();
    EXPECT_TRUE(f->ZahlungBearbeitung());
    EXPECT_EQ(f->grd_Zahlungen->item(0, 1)->text(), QStringLiteral("55,00"));
    f->_Zahlungen_Speichern();
    // Saving after the ignored notice stores the typed amount, so the notice did not disturb the
    // pending change underneath either.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZAHLBETRAG from ZAHLUNG where NUMMER = 9001")).toDouble(), 55);
}

TEST_F(Rechnungsfenster, ClosingAnUnprintedInvoiceAsksFirst)
{
    const int nr = m_re->_Rechnung_Neu(QStringLiteral("G")).wertOder(-1);
    Formular_Schluessel = QString::number(nr);
    TFRechnung* f = oeffnen();
    ASSERT_NE(f, nullptr);
    // Cancel at the question must stop the closing, so close() returns false and the window stays
    // visible with its invoice.
    m_boxen->answer(mv::vcl::mrCancel);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Achtung: Korrekturrechnung %1 wurde noch nicht gedruckt.").arg(nr));
    EXPECT_TRUE(f->isVisible());

    // with the hint switched off an unprinted invoice closes without a question
    const int gefragt = int(m_boxen->texts().size());
    T_dataSystem system;
    // The program-wide pointer refers to a local object of this test. It is set back to null right
    // after the closing, before the object ends and TearDown runs.
    _dataSystem = &system;
    const bool ohneHinweis = system._Set_SystemParameter(QStringLiteral("Rechnung_Hinweis_Nicht_Gedruckt"),
                                                         QStringLiteral("J"), QStringLiteral("N"), QString());
    // A second unprinted invoice is loaded, so the closing would ask again if the parameter had no
    // effect. No answer is laid down for it, and the unchanged number of boxes shows that no
    // question came.
    const int zweite = m_re->_Rechnung_Neu(QStringLiteral("R")).wertOder(-1);
    f->_Rechnung_Laden(zweite);
    const bool zuNachParameter = f->close();
    _dataSystem = nullptr;
    EXPECT_TRUE(ohneHinweis);
    EXPECT_TRUE(zuNachParameter);
    EXPECT_EQ(int(m_boxen->texts().size()), gefragt);
}

} // namespace
