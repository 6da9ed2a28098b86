// The enquiry position overview against a database: its first list, saved
// filters kept and loaded through the window, periods and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "core/diagnostics/auswertung.h"
#include "core/diagnostics/inspector.h"
#include "core/globals.h"
#include "output/lists/filtereigenschaften.h"
#include "output/print/datareport.h"
#include "output/print/ravesettingform.h"
#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "quotations/uebersicht/fkundenanfrposueber.h"
#include "schema/testing/testdatabase.h"

namespace {

// Drives the enquiry overview window through its filter inspector: tests set or read named filter
// fields, refresh the list and compare the article numbers shown. The data are two enquiries of
// one customer, 31 unconfirmed and 32 confirmed, with three positions between them. Saved filters
// are followed from the window into the USERFILTER table and back, with the properties dialog
// answered by a driver. The last test covers a period choice and the printed list. Changing a
// filter field does not refresh the list by itself, so the tests call _Einstellen() before they
// read it.
class Anfrageuebersicht_DB : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The same number as the USERDATEN row below; private filters are saved under it as
        // PERSID.
        Aktuelle_Benutzernummer = 7;
        exec(QStringLiteral("insert into USERDATEN (NUMMER, USERNAME) values (7, 'TESTER')"));
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('10001', 'ALPHA')"));
        exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, ANFRAGEDATUM, ZUSTAENDIG) values "
                            "(31, '10001', '2026-03-02', 'meier')"));
        // Enquiry 32 differs from 31 in two ways the tests use: it has a confirmation date and
        // nobody in ZUSTAENDIG.
        exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, ANFRAGEDATUM, ANFRAGEBESTAETIGUNG) values "
                            "(32, '10001', '2026-03-03', '2026-03-04')"));
        // The columns are number, enquiry, position, calculated and article. WELLE-2 is the only
        // calculated position, WELLE-3 the only one of the confirmed enquiry.
        const char* positionen[] = {"(1, 31, 1, 'N', 'WELLE-1')", "(2, 31, 2, 'J', 'WELLE-2')",
                                    "(3, 32, 1, 'N', 'WELLE-3')"};
        for (const char* p : positionen)
            exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, KALKULIERT, ARTIKELNR) "
                                "values %1")
                     .arg(QLatin1String(p)));
    }
    void TearDown() override
    {
        // The driver is global and would otherwise go on answering dialogs in later tests.
        mv::vcl::Form::setModalDriver(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<TFKundenAnfrPosUeber>> offen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFKundenAnfrPosUeber*>(w))
                offen << f;
        // The QPointer is null if a window has already gone along with another, and deleting null
        // does nothing.
        for (const auto& f : offen)
            delete f.data();
        Aktuelle_Benutzernummer = 0;
        StammdatenTest::TearDown();
    }
    // Callers do not delete the window: TearDown() finds it among the top-level widgets and does
    // so, even after a failed check.
    TFKundenAnfrPosUeber* fenster()
    {
        auto* f = mv::vcl::createForm<TFKundenAnfrPosUeber>(nullptr);
        f->show();
        return f;
    }
    QString wert(TFKundenAnfrPosUeber* f, const char* name)
    {
        QString w;
        // The value comes back through the last argument; w stays empty if nothing is written to
        // it.
        _Inspector_Get_Wert(f->wwDInsp_Filter_View_KndAnfrage_OP, QLatin1String(name), QString(), w);
        return w;
    }
    void setzen(TFKundenAnfrPosUeber* f, const char* name, const QString& w)
    {
        _Inspector_Set_Wert(f->wwDInsp_Filter_View_KndAnfrage_OP, QLatin1String(name), w, true);
    }
    QStringList artikel(TFKundenAnfrPosUeber* f)
    {
        QStringList l;
        for (int i = 0; i < f->grdKundAnfrPos->Count(); ++i)
            l << f->grdKundAnfrPos->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR"));
        // Sorted, so the comparisons do not depend on the order of rows in the grid.
        l.sort();
        return l;
    }
    // the properties dialog answers with a name and, when asked, public
    void dialogAntwortet(const QString& name, bool oeffentlich)
    {
        // Name and flag are captured by value, because the driver runs only when a dialog opens,
        // long after this method has returned.
        mv::vcl::Form::setModalDriver([name, oeffentlich](mv::vcl::Form& d) {
            auto* e = qobject_cast<TFFilterEigenschaften*>(&d);
            // Dialogs other than the filter properties are cancelled, so none of them blocks the
            // test.
            if (!e) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            e->db_Filtername->setText(name);
            e->wwCheckBox_OeffentlicherFilter->setChecked(oeffentlich);
            e->btnSpeichern->click();
        });
    }
};

TEST_F(Anfrageuebersicht_DB, FirstListShowsOpenPositionsOfUnconfirmedEnquiries)
{
    TFKundenAnfrPosUeber* f = fenster();
    EXPECT_EQ(f->grdKundAnfrPos->Count(), 0) << "the list waits for the first refresh";
    EXPECT_EQ(wert(f, "FLT_ANGEBOT_ANGEBOTEN"), QStringLiteral("Nicht angeboten"));
    // The default filter leaves one of three positions: WELLE-2 is already calculated, and WELLE-3
    // belongs to the confirmed enquiry 32.
    f->_Einstellen();
    EXPECT_EQ(artikel(f), (QStringList{"WELLE-1"}));
    // Lifting the filter frees the calculation state, which brings WELLE-2 back. Confirmation
    // still stands at "Nein", so WELLE-3 stays out.
    f->_Filter_Aufheben();
    EXPECT_EQ(wert(f, "FLT_ANGEBOT_KALKULIERT"), QStringLiteral("Egal"));
    f->_Einstellen();
    EXPECT_EQ(artikel(f), (QStringList{"WELLE-1", "WELLE-2"}));
    setzen(f, "FLT_ANGEBOT_BESTAETIGT", QStringLiteral("Ja"));
    f->_Einstellen();
    EXPECT_EQ(artikel(f), (QStringList{"WELLE-1", "WELLE-2", "WELLE-3"})) << "\"Ja\" without dates: no condition";
}

TEST_F(Anfrageuebersicht_DB, SavedFilterComesBackAndPublicOnesStayUntouched)
{
    TFKundenAnfrPosUeber* f = fenster();
    f->_Filter_Aufheben();
    setzen(f, "FLT_ANGEBOT_BESTAETIGT", QStringLiteral("Ja"));
    setzen(f, "FLT_ZUSTAENDIG", QStringLiteral("meier"));
    // The answer has to be in place before saving, since saving under a new name opens the
    // properties dialog and waits for it.
    dialogAntwortet(QStringLiteral("Bestätigte"), false);
    f->_Filter_Speichern(true);
    ASSERT_EQ(f->Gespeicherte().size(), 1);
    EXPECT_EQ(f->cb_Filter->currentIndex(), 0);
    // A private filter has no type, stored as null or as an empty text; coalesce counts both.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where PERSID = 7 and FILTERBOXNAME = "
                                    "'WWDINSP_FILTER_VIEW_KNDANFRAGE_OP' and coalesce(FILTERTYP, '') = ''")),
              1);
    // The fields are reset first, so the values found after loading can only come from the saved
    // filter.
    f->_Filter_Aufheben();
    EXPECT_EQ(wert(f, "FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("Nein"));
    f->_Filter_Laden(0);
    EXPECT_EQ(wert(f, "FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("Ja"));
    EXPECT_EQ(wert(f, "FLT_ZUSTAENDIG"), QStringLiteral("meier"));
    f->_Einstellen();
    // "Ja" without dates adds no condition, so the difference comes from "meier": he has enquiry
    // 31 only, and WELLE-3 drops out.
    EXPECT_EQ(artikel(f), (QStringList{"WELLE-1", "WELLE-2"}));

    // a public filter written by user 0, without the confirmation key
    exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERDATEN, FILTERBOXNAME, FILTERTYP) "
                        "values (50, 0, 'Alle offenen', '[FILTER]\r\nFLT_ANGEBOT_ANGEBOTEN=Egal\r\n', "
                        "'WWDINSP_FILTER_VIEW_KNDANFRAGE_OP', 'Öffentlich')"));
    // The row was written past the window, so its list has to be read again before the filter can
    // be chosen.
    f->_Filterliste_Laden();
    ASSERT_EQ(f->Gespeicherte().size(), 2);
    // The order of the two filters is not assumed: the public one is recognised by PersId 0, the
    // other belongs to user 7.
    const int oeffentlich = f->Gespeicherte().at(1).PersId == 0 ? 1 : 0;
    f->_Filter_Laden(oeffentlich);
    // The field still held "Ja" from the filter loaded before. "Nein" shows that a key absent from
    // the stored text goes back to its default and does not keep the old value.
    EXPECT_EQ(wert(f, "FLT_ANGEBOT_BESTAETIGT"), QStringLiteral("Nein"));
    // Saving and editing the properties are both refused, each with its own message; the exact
    // list of two also shows that no earlier step raised one.
    f->_Filter_Speichern(false);
    f->_Filter_Eigenschaften();
    EXPECT_EQ(m_boxen->texts(), (QStringList{QStringLiteral("Öffentliche Filter können nicht geändert werden."),
                                             QStringLiteral("Öffentliche Filter können nicht geändert werden.")}));
    // The refusal counts only if the stored text is still the same, character for character.
    EXPECT_EQ(scalar(QStringLiteral("select FILTERDATEN from USERFILTER where NUMMER = 50")).toString(),
              QStringLiteral("[FILTER]\r\nFLT_ANGEBOT_ANGEBOTEN=Egal\r\n"));
}

TEST_F(Anfrageuebersicht_DB, PeriodFillsBothDatesAndPrintingListsThePositions)
{
    TFKundenAnfrPosUeber* f = fenster();
    setzen(f, "FLT_ABGABE_DATUM", QStringLiteral("AZR_T_-0"));
    // Takes the name of the period field and fills the two fields with the same name plus _VON and
    // _BIS. The period chosen here covers today alone, so both get the same date.
    f->_Zeitraum_Gewaehlt(QStringLiteral("FLT_ABGABE_DATUM"));
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(wert(f, "FLT_ABGABE_DATUM_VON"), heute);
    EXPECT_EQ(wert(f, "FLT_ABGABE_DATUM_BIS"), heute);

    T_dataReport report;
    // Points to a local object and is therefore set back to null at the end of the test.
    _dataReport = &report;
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE, "
                        "REPORTUNTERGRUPPE) values (1, 'AnfragePosUebersicht', 'AnfragePosUebersicht.rav', "
                        "'Anfragepositionen', '', '')"));
    // REPORTOBJEKTNR 1 ties this entry to the report object above; the output is a PDF file.
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "values (1, '<ALLE>', 'Datei', 'J', 'Pdf')"));
    const QString ordner = mv::testing::ownTestDir() + QLatin1Char('/');
    Aktuelles_Benutzerverzeichnis = ordner;
    Report_Verzeichnis = QDir(QStringLiteral(MV_ANGEBOTSUEBERSICHT_PROJECTS)).absolutePath() + QLatin1Char('/');
    // Stands in for the user: ticks all reports, chooses the document page, then starts. The page
    // has to be set before the click.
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
    // Clears the dates set above and the default calculation filter, so WELLE-1 and WELLE-2 are
    // listed and printed.
    f->_Filter_Aufheben();
    f->_Einstellen();
    ASSERT_EQ(f->grdKundAnfrPos->Count(), 2);
    f->Drucken();
    QString text;
    // Printing leaves its files in the test's own folder; reading every PDF there spares the test
    // from knowing their names.
    for (const QString& p : QDir(ordner).entryList({QStringLiteral("*.pdf")}))
        text += pdfText(ordner + p);
    EXPECT_TRUE(text.contains(QStringLiteral("Artikelpositionen aus Kundenanfragen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WELLE-2"))) << text.toStdString();
    // The printed count has to agree with the two rows in the grid.
    EXPECT_TRUE(text.contains(QStringLiteral("Anfragepositionen: 2")));
    // The folders are global and would otherwise still apply in later tests; the dialog driver is
    // reset in TearDown().
    Report_Verzeichnis.clear();
    Aktuelles_Benutzerverzeichnis.clear();
    _dataReport = nullptr;
}

} // namespace
