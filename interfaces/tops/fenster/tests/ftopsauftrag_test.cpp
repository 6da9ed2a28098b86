// The nesting job window offscreen: a new job, its LST file read, the parts
// distributed to the open order through the dialog, the programming work
// centre, deleting the job.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "core/sperre/datasperre.h"
#include "articles/daten/datamaterial.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/fenster/ftopsauftrag.h"
#include "interfaces/tops/fenster/fverteilung.h"
#include "output/testing/druckumgebung.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

// Each test prepares a job, opens the window on it, presses its buttons and compares the window
// and the tables with what is expected. Apart from the last test, which goes the way of other
// windows, they open it through oeffnen, which hands the job over in the global key. Answers to
// message boxes and the drivers for modal windows and the file dialog must be set before the
// click, because the click returns once the dialogs are done. The open window is kept in m_fenster
// for TearDown, so a test that frees it, or lets it close itself, has to set the pointer to null.
void Formulare_Tops_Fenster_Registrieren(TFormularRegister& r);
// Used by the remnant test, whose dialog belongs to the articles area and is opened by its
// registered name.
void Formulare_Material_Registrieren(TFormularRegister& r);
// the time record overview and its interface
void Formulare_Zeiterfassung_Registrieren(TFormularRegister& r);
// Needed together with the declaration above for the time recording test: one makes the window
// known, the other the way the job window calls it.
void Schnittstellen_Zeiterfassung_Registrieren(TFormularRegister& r);

namespace {

// One sheet programme HP1 on a 2500 x 1250 x 3 sheet of ST0300 with a single part T1, 10 pieces,
// programme P1. P1 and T1 match operation 40 and its part in SetUp, without which the distribution
// would find no order. The tests that need a material insert a MATSTAMM row with the same ST0300
// and measures.
QByteArray lst()
{
    return "BEGIN_EINRICHTEPLAN_INFO\r\nDA,TC3030,2,3,4,5,HP1,8,9,10,1,12,13,ST0300,15,2.5\r\nC\r\n"
           "BEGIN_SHEET_TECH\r\nDA,1,2500,1250,3\r\nC\r\nBEGIN_PARTS_IN_PROGRAM\r\n"
           "DA,HP1,3,T1,5,t1.geo,10,P1,1,1,11,12,Winkel,40,30\r\nC\r\n"
           "ENDE_PARTS_IN_PROGRAM\r\n";
}

// Sets up order 500 with one part of 10 pieces and two operations on it: 40 at the laser and 41 at
// the programming work centre. No material is inserted here; the tests on sheets add their own.
class TopsFensterTest : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Formularregister().modulRegistrieren<T_dataTopsAuftrag>(QStringLiteral("T_dataTopsAuftrag"));
        // Made after the base class has set up the database it works on, and released in TearDown
        // before the base class takes that down.
        m_sperre = std::make_unique<T_dataSperre>(m_db.get());
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME, NAME) values ('10001', 'ALPHA', 'Alpha GmbH')"));
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME) values (500, '10001', 'Alpha GmbH')"));
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                            "FERTIGUNGSMENGE) values (10, 500, 1, 0, 'T1', 'A', 1, 10)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (200, 'Laser')"));
        // TOPS_AUTOM_ERLEDIGT 'J' sets this work centre apart from 200. Its operation 41 is closed
        // by the program once the job is programmed, which the first test checks.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, TOPS_AUTOM_ERLEDIGT) values (100, 'Programmierung', 'J')"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT, PROGWERKZEUG) values (40, 10, 200, 'N', 'P1')"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, KOSTST, ERLEDIGT) values (41, 10, 100, 'N')"));
        datei = dir.filePath(QStringLiteral("job.lst"));
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        // The file is closed when f goes out of scope at the end of SetUp, so its content is on
        // disk before a test reads it.
        f.write(lst());
    }
    void TearDown() override
    {
        // The order matters. Both drivers refer to local variables of a test that has already
        // ended, so they go first. The window follows, because it still points to m_sperre, and
        // only then are the lock object and the database released.
        mv::vcl::Form::setModalDriver(nullptr);
        _Datei_Dialog_Treiber_Setzen(nullptr);
        if (m_fenster)
            m_fenster->free();
        Formularregister().modulEntfernen(QStringLiteral("T_dataTopsAuftrag"));
        m_sperre.reset();
        StammdatenTest::TearDown();
    }
    // Opens the window on job nr, or without a job for 0, where the key stays empty. The lock
    // object and the key must be set before afterConstruction. A window still held in m_fenster is
    // overwritten and not freed, so a test that opens a second one frees the first itself.
    TFTopsAuftrag* oeffnen(int nr)
    {
        Formular_Schluessel = nr > 0 ? QString::number(nr) : QString();
        m_fenster = new TFTopsAuftrag;
        m_fenster->SetSperre(m_sperre.get());
        m_fenster->afterConstruction();
        Formular_Schluessel.clear();
        return m_fenster;
    }
    int zeilen(mv::comp::TwowDBGrid* g) { return g->Count(); }

    QTemporaryDir dir;
    QString datei;
    std::unique_ptr<T_dataSperre> m_sperre;
    // Null when there is no window to free. TearDown frees whatever is left in here, so a stale
    // pointer would be freed a second time.
    TFTopsAuftrag* m_fenster = nullptr;
};

} // namespace

TEST_F(TopsFensterTest, ANewJobReadsItsFileAndDistributesThePartsToTheOpenOrder)
{
    TFTopsAuftrag* f = oeffnen(0);
    // "Neu": the job is made, then the file is chosen at once
    m_boxen->answer(mv::vcl::mrYes);
    // Takes the place of the user in the file dialog: it selects the file, and returning true
    // accepts the dialog.
    _Datei_Dialog_Treiber_Setzen([&](QFileDialog& d) {
        d.selectFile(datei);
        return true;
    });
    f->btn_NeuClick();
    const int nr = f->TopsAuftragNr();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(f->edt_Nummer->text(), QString::number(nr));
    // "Neu" already stores the path with the job; reading the file's content is the separate step
    // below.
    EXPECT_EQ(scalar(QStringLiteral("select LSTFILE from TOPSAUFKOPF where AUFTRAGNR = %1").arg(nr)).toString(), datei);

    f->btTeile_aus_LST->click();
    ASSERT_EQ(f->Details()[0].Grid->Count(), 1) << "the part";
    EXPECT_EQ(f->Details()[1].Grid->Count(), 1) << "the sheet";
    // Reading the file is what marks the job as programmed.
    EXPECT_EQ(scalar(QStringLiteral("select PROGRAMMIERT from TOPSAUFKOPF where AUFTRAGNR = %1").arg(nr)).toString(),
              QStringLiteral("J"));

    // the dialog shows order 500/1; 6 of the 10 are taken over
    QStringList gezeigt;
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& fm) {
        auto* d = qobject_cast<TFTopsAuftrag_Verteilung*>(&fm);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->grd_Verteilung->rowCount(), 1);
        // Columns 0 and 1 are the order number and the position, collected here and compared after
        // the dialog has closed.
        gezeigt << d->grd_Verteilung->item(0, 0)->text() + QLatin1Char('/') + d->grd_Verteilung->item(0, 1)->text();
        // isVisibleTo asks whether the panel would show if the dialog were shown. isVisible would
        // also be false just because the dialog isn't on the screen, and the check would prove
        // nothing.
        EXPECT_FALSE(d->pnl_NichtVerteilt->isVisibleTo(d)) << "every part was placed";
        // Column 6 is the quantity to produce. 6 differs from the 10 in the file, so the check on
        // TEILEMENGE shows that the edited value is saved and not the proposed one.
        d->grd_Verteilung->item(0, 6)->setText(QStringLiteral("6"));
        d->btn_Uebernehmen->click();
    });
    f->btn_TeileVerteilen->click();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("500/1")});
    ASSERT_EQ(f->grd_Positionen->Count(), 1);
    EXPECT_EQ(f->grd_Positionen->GetAsStringByIndex(0, QStringLiteral("NAME")), QStringLiteral("Alpha GmbH"));
    // Joining the numbers with || turns them into text with all their decimals, hence
    // 6.000000000000000 instead of 6.
    EXPECT_EQ(scalar(QStringLiteral("select TEILEMENGE || '/' || ZUGETEILT from TOPSAUFPOS where TOPS_AUFTRAGNR = %1").arg(nr))
                  .toString(),
              QStringLiteral("6.000000000000000/6.000000000000000"));
    // The operation is given to the job as a whole, although 6 of its 10 pieces were taken.
    EXPECT_EQ(scalar(QStringLiteral("select TOPSAUFTRAG from KOSTRES where NUMMER = 40")).toInt(), nr);
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT from KOSTRES where NUMMER = 41")).toString(), QStringLiteral("J"))
        << "the second read closed the programming work centre";
    EXPECT_TRUE(f->Offene_Verteilung().isEmpty());
    EXPECT_TRUE(m_boxen->texts().filter(QStringLiteral("Fehler")).isEmpty()) << m_boxen->texts().join('|').toStdString();

    // the share totals under the positions: the one position has the whole
    // programme; red once a total is off by more than 2
    EXPECT_EQ(f->lbl_Summen->text(), QStringLiteral("Materialanteil: 100 %   Zeitanteil: 100 %"));
    EXPECT_FALSE(f->lbl_Summen->styleSheet().contains(QStringLiteral("red")));
    // With a single position its share is also the total. 98 is off by exactly 2 and stays normal;
    // 97.5 is off by 2.5 and turns red. The pair fixes the limit as more than 2, not 2 or more.
    for (const auto& [zeit, rot] : {std::pair{98.0, false}, std::pair{97.5, true}}) {
        exec(QStringLiteral("update TOPSAUFPOS set ZEITANTEIL = %1 where TOPS_AUFTRAGNR = %2").arg(zeit).arg(nr));
        // The value was changed directly in the table, so the window has to load the positions
        // again before it sums them.
        f->Positionen_Laden();
        EXPECT_EQ(f->lbl_Summen->styleSheet().contains(QStringLiteral("red")), rot) << zeit;
    }
    // a position without a share and a part no position took are yellow
    exec(QStringLiteral("update TOPSAUFPOS set ZEITANTEIL = 0 where TOPS_AUFTRAGNR = %1").arg(nr));
    // 0 in TOPS_AUFPOS stands for a part that no position has taken.
    exec(QStringLiteral("update TOPSTEILE set TOPS_AUFPOS = 0 where TOPS_AUFTRAGNR = %1").arg(nr));
    // Loads the whole job again, since the parts grid has changed too and not just the positions.
    f->Laden(QString::number(nr));
    for (mv::comp::TwowDBGrid* g : {f->grd_Positionen, f->Details()[0].Grid}) {
        ASSERT_TRUE(g->OnCalcCellColors);
        // Points the grid at its first row, because the colour handler looks at the row that is
        // current while painting. The handler is then called directly, without painting.
        g->DataLink().DisplayIndex = 0;
        // Starts out white, so yellow at the end can only come from the handler.
        QBrush pinsel(Qt::white);
        QPen stift;
        QFont schrift;
        bool kontrast = false;
        g->OnCalcCellColors(*g, *g->Columns().Items(0), pinsel, stift, schrift, kontrast);
        EXPECT_EQ(pinsel.color(), QColor(Qt::yellow)) << g->objectName().toStdString();
    }
}

// A job counts as having booked times by way of its operation: the position names operation 40,
// and the ZEIT row names the same operation. Without one of these rows the second question would
// not be put.
TEST_F(TopsFensterTest, DeletingAJobWithBookedTimesAsksTwiceAndKeepsItOnNo)
{
    T_dataTopsAuftrag dm;
    const int nr = dm.__TopsAuftrag_Erzeugen().wert();
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TOPS_AUFPOS, KOSTRESNUMMER) values (1, %1, 1, 40)").arg(nr));
    exec(QStringLiteral("update KOSTRES set TOPSAUFTRAG = %1 where NUMMER = 40").arg(nr));
    exec(QStringLiteral("insert into ZEIT (PERSNR, KOSTRESNR, FERTIGZEIT) values (1, 40, 30)"));
    TFTopsAuftrag* f = oeffnen(nr);

    m_boxen->answer(mv::vcl::mrYes); // delete?
    m_boxen->answer(mv::vcl::mrNo);  // times were booked
    f->btn_Loeschen->click();
    // "No" to the second question must leave the job in place even though the first was answered
    // with "Yes".
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSAUFKOPF where AUFTRAGNR = %1").arg(nr)).toInt(), 1);
    EXPECT_TRUE(m_boxen->texts().join('|').contains(QStringLiteral("Es wurden bereits Zeiten auf diesen Topsauftrag gebucht.")));

    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->btn_Loeschen->click();
    // Without this, TearDown would free the window again.
    m_fenster = nullptr; // the window closed itself
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSAUFKOPF where AUFTRAGNR = %1").arg(nr)).toInt(), 0);
    // N0 is ERLEDIGT 'N' followed by TOPSAUFTRAG 0: the operation is still open and belongs to no
    // job, so it can be planned again.
    EXPECT_EQ(scalar(QStringLiteral("select ERLEDIGT || TOPSAUFTRAG from KOSTRES where NUMMER = 40")).toString(),
              QStringLiteral("N0"));
}

TEST_F(TopsFensterTest, ThePrintShowsTheJobItsPartsAndSheets)
{
    T_dataTopsAuftrag dm;
    const int nr = dm.__TopsAuftrag_Erzeugen().wert();
    // The path has to be stored before the reading, which is given nothing but the job number.
    ASSERT_TRUE(dm._LST_Datei_Setzen(nr, datei));
    ASSERT_TRUE(dm._LST_Einlesen(nr));
    mv::testing::Druckumgebung druck(QStringLiteral(MV_TOPS_PROJECTS));
    exec(QStringLiteral("insert into REPORTOBJEKTE (NUMMER, REPORT, REPORTDATEI, REPORTNAME, REPORTGRUPPE) values (904, "
                        "'TopsAuftrag', 'TopsAuftrag.rav', 'Tops-Auftrag', 'RGTopsAuftrag')"));
    exec(QStringLiteral("insert into REPORTLISTE (REPORTOBJEKTNR, USERNAME, AKTIV, ANZEIGEART, AUTOAUSWAHL, EXPORTFORMAT) "
                        "values (904, '<ALLE>', 'J', 'Datei', 'J', 'Pdf')"));
    // Opened after the file has been read, so that the window loads the parts and sheets on
    // opening.
    TFTopsAuftrag* f = oeffnen(nr);
    int angeboten = 0;
    const QString pdf = druck.drucken(f->btn_Ausgabe, &angeboten);
    EXPECT_EQ(angeboten, 1) << m_boxen->texts().join('|').toStdString() << berichtTexte().join('|').toStdString();
    // TC3030, HP1, T1, Winkel and ST0300 all come from the LST file, so finding them shows that
    // the values read in reach the report.
    for (const QString& text : {QStringLiteral("Tops-Auftrag %1").arg(nr), QStringLiteral("TC3030"), QStringLiteral("HP1"),
                                QStringLiteral("T1"), QStringLiteral("Winkel"), QStringLiteral("ST0300")})
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();

    // without a job there is nothing to print
    m_fenster->free();
    // The first window is already freed, and oeffnen puts the new one in its place.
    m_fenster = nullptr;
    f = oeffnen(0);
    m_boxen->clear();
    f->btn_Ausgabe->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Drucken nicht möglich:\nKein Tops-Auftrag vorhanden.")});
}

// the summed sheet demand: summed, summed again only after the warning,
// reserved with the short stock told, then refused while reserved
TEST_F(TopsFensterTest, TheSheetDemandIsSummedAndReservedForTheJob)
{
    T_dataTopsAuftrag dm;
    const int nr = dm.__TopsAuftrag_Erzeugen().wert();
    ASSERT_TRUE(dm._LST_Datei_Setzen(nr, datei));
    // Has to be there before the file is read, since the sheet gets its material number by ST0300
    // and the measures. No stock is inserted, which later leads to the message about the short
    // stock.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR, FORMATX, FORMATY, FORMATZ, MATBEZEICH) "
                        "values (502, 'ST0300', 2500, 1250, 3, 'Blech S235')"));
    ASSERT_TRUE(dm._LST_Einlesen(nr));
    TFTopsAuftrag* f = oeffnen(nr);
    int summiert = -1;
    // The list is looked up by its name, so the test doesn't depend on its place among the
    // details. If the name isn't found, -1 remains and the ASSERT stops the test before the index
    // is used.
    for (int i = 0; i < f->Details().size(); ++i)
        if (f->Details()[i].Name == QLatin1String("Tafelbedarf summiert"))
            summiert = i;
    ASSERT_GE(summiert, 0);

    f->btSummieren->click();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << "an empty summed list is summed without asking";
    ASSERT_EQ(f->Details()[summiert].Grid->Count(), 1);
    EXPECT_EQ(f->Details()[summiert].Grid->GetAsStringByIndex(0, QStringLiteral("MATERIALNR")), QStringLiteral("502"));
    EXPECT_EQ(f->Details()[summiert].Query->fieldByName(QStringLiteral("LAGERBESTAND")).asDouble(), 0);
    EXPECT_EQ(f->Details()[summiert].Query->fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asDouble(), 0);

    // summed again: the warning first; Cancel keeps the hand-added row
    ASSERT_TRUE(dm._Summe_Material_Hinzufuegen(nr, 0));
    // The row was added past the window, through the test's own data module, so it shows up after
    // loading again.
    f->Laden(QString::number(nr));
    m_boxen->answer(mv::vcl::mrCancel);
    f->btSummieren->click();
    EXPECT_TRUE(m_boxen->texts().value(0).startsWith(QStringLiteral("Im summierten Bedarf sind möglichweise")));
    EXPECT_EQ(f->Details()[summiert].Grid->Count(), 2);
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrOk);
    f->btSummieren->click();
    // Back from 2 rows to 1: after OK the list is built anew from the sheets, and the row added by
    // hand is lost. This is what the warning is about.
    EXPECT_EQ(f->Details()[summiert].Grid->Count(), 1);

    // reserved: no stock, so the warning; the reservation is made all the same
    m_boxen->clear();
    // Two boxes appear on reserving, and the message about the stock is the second one, hence
    // value(1) below.
    m_boxen->answer(mv::vcl::mrOk);
    m_boxen->answer(mv::vcl::mrOk);
    f->btMaterial_reservieren->click();
    EXPECT_EQ(m_boxen->texts().value(1), QStringLiteral("Der Lagerbestand reicht nicht aus.\nBitte prüfen Sie die Bestände."));
    // The reservation is found by the job's number together with kind 'T'. The file holds one
    // sheet, so the sum is 1.
    EXPECT_EQ(scalar(QStringLiteral("select sum(RESERVIERUNGSMENGE) from LAGERRES where OBERAUFNR = %1 and OBERAUFART = 'T'")
                         .arg(nr))
                  .toDouble(),
              1);
    EXPECT_EQ(f->Details()[summiert].Query->fieldByName(QStringLiteral("RESERVIERUNGSMENGE")).asDouble(), 1)
        << "the summed row shows the job's reservation";
    m_boxen->clear();
    // The refusal comes as the second box, so summing has to be given an OK for the first one
    // before it gets as far as the reservations.
    m_boxen->answer(mv::vcl::mrOk);
    m_boxen->answer(mv::vcl::mrOk);
    f->btSummieren->click();
    EXPECT_TRUE(m_boxen->texts().value(1).startsWith(QStringLiteral("Summierter Tafelbedarf: Es sind bereits Reservierungen")))
        << m_boxen->texts().join('|').toStdString();
}

// a remnant of the sheet: the remnant dialog's values become a material
// cut from the sheet and a sheet row of its own; "No" books nothing
TEST_F(TopsFensterTest, ARemnantOfTheSheetIsMadeThroughTheRemnantDialog)
{
    T_dataTopsAuftrag dm;
    const int nr = dm.__TopsAuftrag_Erzeugen().wert();
    ASSERT_TRUE(dm._LST_Datei_Setzen(nr, datei));
    // MATWERKST is filled here because the remnant is expected to take over S235 from its sheet.
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, TRUMPF_MATERIALIDENTNR, FORMATX, FORMATY, FORMATZ, MATBEZEICH, "
                        "MATWERKST) values (502, 'ST0300', 2500, 1250, 3, 'Blech S235', 'S235')"));
    ASSERT_TRUE(dm._LST_Einlesen(nr));
    TFTopsAuftrag* f = oeffnen(nr);
    int gezeigt = 0;
    // the articles area's remnant dialog, opened by name with the job's values
    Formulare_Material_Registrieren(Formularregister());
    // The dialog is worked through its class name, properties and object names, without its
    // header. Renaming a field there breaks this test when it runs, not when it is compiled.
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        ASSERT_EQ(d.className(), QStringLiteral("TFMaterialRest"));
        ++gezeigt;
        const auto feld = [&d](const char* name) { return d.findChild<QLineEdit*>(QLatin1String(name)); };
        // The values the job window hands over are read before anything is typed in, so they are
        // checked as they arrived.
        const auto vorgabe = d.property("Rest").value<TMaterialRest>();
        EXPECT_EQ(vorgabe.AuftragNr, nr);
        EXPECT_EQ(vorgabe.AuftragsArt, QStringLiteral("T"));
        EXPECT_TRUE(vorgabe.YPflicht);
        EXPECT_EQ(feld("edtAuftragNr")->text(), QString::number(nr));
        EXPECT_EQ(feld("edtMenge")->text(), QStringLiteral("1"));
        auto* lagerort = d.findChild<QComboBox*>(QStringLiteral("cbLagerort"));
        // The test adds its own storage place with the value 3 and selects it as the last entry.
        // The 3 appears again as LAGERORTNR of the new material.
        lagerort->addItem(QStringLiteral("Halle 1"), 3);
        lagerort->setCurrentIndex(lagerort->count() - 1);
        feld("edtX")->setText(QStringLiteral("1000"));
        feld("edtY")->setText(QStringLiteral("500"));
        // Only blanks are entered as the description. The material is then saved as "Rest", which
        // shows that blanks count as empty and are replaced by this name.
        feld("edtBezeichnung")->setText(QStringLiteral("  "));
        d.findChild<QPushButton*>(QStringLiteral("btnSpeichern"))->click();
    });
    m_boxen->answer(mv::vcl::mrYes); // a remnant of sheet HP1?
    m_boxen->answer(mv::vcl::mrNo);  // book it now?
    f->btRest_erzeugen->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(m_boxen->texts().value(0), QStringLiteral("Soll für Tafel HP1 ein Rest erzeugt werden?"));
    EXPECT_EQ(m_boxen->texts().value(1), QStringLiteral("Soll der Rest jetzt ins Lager gebucht werden ?"));
    // The three parts have three sources: Rest replaces the blank description, S235 comes from
    // sheet 502, and 3 is the storage place chosen in the dialog.
    EXPECT_EQ(scalar(QStringLiteral("select MATBEZEICH || '|' || MATWERKST || '|' || LAGERORTNR from MATSTAMM where "
                                    "REST_VON_MATERIALNR = 502"))
                  .toString(),
              QStringLiteral("Rest|S235|3"));
    // The remnant's sheet row carries the programme name of its sheet with " R" added, here HP1 R,
    // which tells the two rows apart.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from TOPSMATPOS where TOPS_AUFTRAGNR = %1 and TRUMPF_HAUPTPROGRAMM = "
                                    "'HP1 R'")
                         .arg(nr))
                  .toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERBEW")).toInt(), 0);

    // "Abbrechen" in the dialog: no remnant and no sheet row more
    const auto stand = [this, nr] {
        return scalar(QStringLiteral("select (select count(*) from MATSTAMM where REST_VON_MATERIALNR is not null) || '/' "
                                     "|| (select count(*) from TOPSMATPOS where TOPS_AUFTRAGNR = %1) from RDB$DATABASE")
                          .arg(nr))
            .toString();
    };
    const QString vorher = stand();
    m_boxen->clear();
    mv::vcl::Form::setModalDriver([&](mv::vcl::Form& d) {
        ++gezeigt;
        d.findChild<QPushButton*>(QStringLiteral("btnAbbrechen"))->click();
    });
    // One answer is enough, because after cancelling the question about booking must not come. The
    // check for exactly one text relies on the clear above.
    m_boxen->answer(mv::vcl::mrYes); // a remnant of the sheet?
    f->btRest_erzeugen->click();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(m_boxen->texts().size(), 1) << m_boxen->texts().join('|').toStdString();
    EXPECT_EQ(stand(), vorher);
}

// "Zeiterfassung": the time recording is made with the job as its key; a
// new job (after the question) hands none, whatever an earlier caller left
// in the program.
TEST_F(TopsFensterTest, TheTimeRecordingIsMadeWithTheJobAsItsKey)
{
    Formulare_Zeiterfassung_Registrieren(Formularregister());
    Schnittstellen_Zeiterfassung_Registrieren(Formularregister());
    // the order filter of the overview the click opened
    const auto auftragsfilter = [] {
        mv::vcl::Form* z = Formularregister().letzteInstanz(QStringLiteral("TFZeitErf"));
        auto* nr = z ? z->findChild<QLineEdit*>(QStringLiteral("tAuftrNr")) : nullptr;
        return nr ? nr->text() : QStringLiteral("(kein Fenster)");
    };
    QStringList gemacht;
    exec(QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, PROGRAMMIERT) values (4711, 4711, 'N')"));
    oeffnen(4711)->btn_Zeiterfassung->click();
    // Read at once, because letzteInstanz gives the window opened last and the second click opens
    // another one.
    gemacht << auftragsfilter();
    m_fenster->free();
    m_fenster = nullptr;
    TFTopsAuftrag* neu = oeffnen(0);
    ASSERT_TRUE(neu->Neuer_Satz());
    // Plays the key left behind by an earlier caller. It is set after the job window was opened,
    // so the window itself stays without a job, and 999 in the filter could only come from the
    // click.
    Formular_Schluessel = QStringLiteral("999");
    m_boxen->answer(mv::vcl::mrYes); // open it without a job?
    neu->btn_Zeiterfassung->click();
    // Cleared by hand, since the global outlives the test and the next window would take 999 as
    // its key.
    Formular_Schluessel.clear();
    gemacht << auftragsfilter();
    EXPECT_EQ(gemacht, (QStringList{QStringLiteral("4711"), QString()}));
    // Each click made a window of its own. Both are freed below before their class is removed from
    // the register.
    EXPECT_EQ(Formularregister().instanzen(QStringLiteral("TFZeitErf")).size(), 2);
    for (mv::vcl::Form* z : Formularregister().instanzen(QStringLiteral("TFZeitErf")))
        z->free();
    Formularregister().entfernen(QStringLiteral("TFZeitErf"));
}

// the way other windows take (a reservation of kind "T", the stock form):
// the job window opens on the job handed over
TEST_F(TopsFensterTest, TheWayOfOtherWindowsOpensTheJobHandedOver)
{
    // The window is opened through the register here and not with new, so its class has to be
    // known there first.
    Formulare_Tops_Fenster_Registrieren(Formularregister());
    // Two jobs exist, so a window that simply opened on the first one would be noticed. %1 stands
    // twice in the text, and a single arg fills both places.
    for (int nr : {4711, 4712})
        exec(QStringLiteral("insert into TOPSAUFKOPF (NUMMER, AUFTRAGNR, PROGRAMMIERT) values (%1, %1, 'N')").arg(nr));
    _TopsAuftrag_Oeffnen(4712);
    auto* f = qobject_cast<TFTopsAuftrag*>(Formularregister().letzteInstanz(QStringLiteral("TFTopsAuftrag")));
    ASSERT_NE(f, nullptr) << m_boxen->texts().join('|').toStdString();
    EXPECT_EQ(f->TopsAuftragNr(), 4712);
    EXPECT_FALSE(f->Neuer_Satz());
    // This window never went into m_fenster, so TearDown doesn't know of it and the test frees it
    // itself.
    f->free();
    // These are the six names registered at the start of the test, removed so that the register is
    // left as it was found.
    for (const char* k : {"TFTopsAuftrag", "TFTopsAuftrag_Verteilung", "TFTopsAuftrag_Liste", "TfHTML_Viewer", "TFTops_Export",
                          "TFFertMatList"})
        Formularregister().entfernen(QLatin1String(k));
}
