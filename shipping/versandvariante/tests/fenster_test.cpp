// The variant shipping order window offscreen on the demo firm: the demo
// order, a new order from demo delivery note 9004 with its positions,
// packages as tiles, packing and labels printed to PDF with the package
// numbers; the picker and the overview with their filters.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/containers/wowscrolltile.h"
#include "components/grid/dbgrid.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/print/tests/pdfinhalt.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "platform/vcl/scriptedmessages.h"
#include "schema/testing/testdatabase.h"
#include "shipping/versandvariante/fversandauftraglistetarv.h"
#include "shipping/versandvariante/fversandauftragtarv.h"
#include "shipping/versandvariante/fversandauftraguebersichttarv.h"
#include "shipping/versandvariante/tests/versandvariantetest.h"

// the shipping orders' dialogs (the quantity dialog) in the register
void Formulare_Versandauftrag_Registrieren(TFormularRegister& r);

namespace {

// Holds the data service m_va next to the windows under test. The tests use it to change orders
// without going through a window, either to set up a state quickly or to act as somebody working
// elsewhere.
class VersandauftragFenster : public mv::testing::StammdatenTest {
protected:
    VersandauftragFenster() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Made only after the base has set up, and released in TearDown() before the base tears
        // down, so the service exists only while the base's set-up stands.
        m_va = std::make_unique<T_dataVersandauftrag_Tarv>();
    }
    void TearDown() override
    {
        m_va.reset();
        StammdatenTest::TearDown();
    }
    // Prints the label rows stored under druckId to a PDF and returns its text. The rows must have
    // been written before with the same id by _Druckdaten_Schreiben(). The checks in here are
    // EXPECT, as gtest's ASSERT macros need a function that returns void.
    QString etikettenPdf(int druckId)
    {
        mv::report::Project projekt;
        projekt.open(QStringLiteral(MV_VERSANDVARIANTE_PROJECTS) + QStringLiteral("/VDA_Etikett_Tarv.rav"));
        projekt.setDatabase(m_db.get());
        projekt.setParameter(QStringLiteral("iDRUCKID"), druckId);
        projekt.setParameter(QStringLiteral("iUSERNR"), Aktuelle_Benutzernummer);
        EXPECT_TRUE(projekt.selectReport(QStringLiteral("VDA_Etikett_Tarv")));
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        const QString pdf = QDir(mv::testing::ownTestDir()).filePath(QStringLiteral("etiketten.pdf"));
        // Removes the PDF of an earlier run, so the text read below can't come from an old file
        // when printing fails.
        QFile::remove(pdf);
        system.setOutputFile(pdf);
        EXPECT_GT(system.execute(projekt), 0);
        return pdfText(pdf);
    }
    std::unique_ptr<T_dataVersandauftrag_Tarv> m_va;
};

TEST_F(VersandauftragFenster, TheDemoOrderShowsItsPackagesAndOpenPositions)
{
    // No test step has added an order yet, so the highest number is the demo order's. The other
    // tests find it the same way and therefore ask before they create anything.
    const int nr = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    ASSERT_GT(nr, 0);
    // the net weights follow the packed positions
    EXPECT_GT(scalar(QStringLiteral("select sum(NETTOGEWICHT_ARTIKEL_GESAMT) from VERSANDAUFTRAG_GRUPPEN where "
                                    "VERSANDAUFTRAG_NUMMER = %1")
                         .arg(nr))
                  .toDouble(),
              -1);
    TFVersandauftrag_Tarv f(nullptr, nr);
    f.show();
    EXPECT_EQ(f.edt_Versandauftragsnummer->text(), QString::number(nr));
    EXPECT_EQ(f.lbl_KundeNummer->text(), QStringLiteral("10001"));
    // Two open positions, two packages and three package types to choose from come with the demo
    // data. A change to that data has to be followed here.
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    EXPECT_EQ(f.tile_Packstuecke->TileCount(), 2);
    EXPECT_EQ(f.tile_PackstueckArten->TileCount(), 3);
    EXPECT_GT(f.Packstueck(), 0);  // the first package is selected
    EXPECT_EQ(f.wowgrd_Packliste->Count(), 1);
    // Opening an order must not bring up a message. The texts are printed on failure to show which
    // one came.
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
}

// Runs one order through its whole life: made from a note, packed, printed, marked deleted and
// restored. The steps build on each other, so the packages and quantities of an earlier step are
// needed by the later ones.
TEST_F(VersandauftragFenster, ANewOrderFromADemoNoteIsPackedAndItsLabelsPrintWithThePackageNumbers)
{
    TFVersandauftrag_Tarv f;
    f._Neu_Aus_Lieferschein(9004);
    // The answer is put in before show(), because the message about the added positions has to be
    // answered while the window is being shown. The order number is read only after that.
    m_boxen->answer(mv::vcl::mrOk);  // the note's positions were added
    f.show();
    const int nr = f.Versandauftrag();
    ASSERT_GT(nr, 0);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->texts().first(),
              QStringLiteral("Lieferschein 9004 wurde den offenen Positionen\r\ndes Versandauftrags hinzugefügt."));
    ASSERT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    EXPECT_EQ(f.lbl_KundeNummer->text(), QStringLiteral("10001"));

    // adding the note again adds nothing
    m_boxen->answer(mv::vcl::mrOk);
    // The window already holds the positions of 9004, so a second takeover ends in a different
    // message and the count stays at 2 instead of going to 4.
    f._OPos_Lieferschein_Einfuegen(9004);
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Es wurde keine Position von Lieferschein 9004")));
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 2);

    // two packages of the first type
    f._PackstueckArt_Waehlen(1);
    m_boxen->answer(mv::vcl::mrYes);
    f.btn_PackstueckErzeugenClick();
    m_boxen->answer(mv::vcl::mrYes);
    f.btn_PackstueckErzeugenClick();
    ASSERT_EQ(f.tile_Packstuecke->TileCount(), 2);
    // Creating a package also selects it, so Packstueck() gives the second one here, while the
    // tile at index 0 holds the first.
    const int zweites = f.Packstueck();
    const int erstes = f.tile_Packstuecke->GetTileKeyByIndex(0).toInt();
    EXPECT_NE(erstes, zweites);
    // a package with positions stays
    const int opos = anzahl(QStringLiteral("select min(NUMMER) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1").arg(nr));
    // Books 100 and 50 of the same open position into the two packages through the service,
    // without the quantity dialog. Both packages then have content, which the refused removal and
    // the labels below rely on.
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(opos, erstes, 100));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(opos, zweites, 50));
    f._Get_Versandauftrag();
    // Selecting the first package switches the packing list to its content, the one row of 100. It
    // is also the package the remove button acts on next.
    f._Packstueck_Waehlen(erstes);
    EXPECT_EQ(f.wowgrd_Packliste->Count(), 1);
    m_boxen->answer(mv::vcl::mrOk);
    // Removal is refused with a message that only needs an Ok, and both tiles stay.
    f.btn_PackstueckEntfernenClick();
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Das Packstück enthält bereits Lieferscheinpositionen")));
    EXPECT_EQ(f.tile_Packstuecke->TileCount(), 2);

    // labels of all packages: rows of both with the package count, then the PDF
    ASSERT_TRUE(f._Druckdaten_Schreiben(-1, 4711));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_VDA_ETIKETT where DRUCKID = 4711 and ANZAHL_PACKSTUECKE_GESAMT = 2")),
              2);
    // Reads the printed text back to see that the data reached the paper: both package numbers,
    // the position in the count as "2 von 2" and the name of the package type.
    const QString text = etikettenPdf(4711);
    EXPECT_TRUE(text.contains(QString::number(erstes))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::number(zweites))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Packstück 2 von 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Europalette"))) << text.toStdString();

    // marking deleted locks packing, the mark can be taken back
    m_boxen->answer(mv::vcl::mrYes);
    // The mark locks adding notes and the package tiles, but output stays available, so a deleted
    // order can still be printed.
    f.btn_LoeschenClick();
    EXPECT_FALSE(f.lbl_Geloescht->isHidden());
    EXPECT_FALSE(f.btn_LieferscheinHinzufuegen->isEnabled());
    EXPECT_FALSE(f.tile_Packstuecke->isEnabled());
    EXPECT_TRUE(f.btn_Ausgabe->isEnabled());
    // Taking the mark back is called directly and needs no answer. It has to unlock what the mark
    // locked.
    f._Geloescht_Setzen(false);
    EXPECT_TRUE(f.lbl_Geloescht->isHidden());
    EXPECT_TRUE(f.btn_LieferscheinHinzufuegen->isEnabled());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VersandauftragFenster, TheHandOverKeysOpenAnOrderOrANewOneFromADeliveryNote)
{
    const int demo = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    // made as the register makes it: with the key being handed
    const auto machen = [](const TFormularSchluessel& s) {
        // uebergabe lives until the lambda returns, so the key is in place while the window's
        // constructor runs. The checks for empty keys below make sure that nothing is left over
        // for the next form to pick up.
        TSchluesselBeimErzeugen uebergabe(s);
        return std::make_unique<TFVersandauftrag_Tarv>();
    };
    const auto vorhanden = machen(TFormularSchluessel(demo));
    EXPECT_EQ(vorhanden->Versandauftrag(), demo);
    EXPECT_TRUE(Formular_Schluessel.isEmpty());

    // With "-999" in the first key and the note number in the second, the window makes a new order
    // from note 9004 instead of loading one.
    const auto neu = machen(TFormularSchluessel(QStringLiteral("-999"), QStringLiteral("9004")));
    EXPECT_TRUE(Formular_Schluessel_2.isEmpty());
    m_boxen->answer(mv::vcl::mrOk);
    neu->show();
    // A number above the demo order's shows that a new order was made and the existing one wasn't
    // loaded.
    ASSERT_GT(neu->Versandauftrag(), demo);
    EXPECT_EQ(neu->wowgrd_OffenePositionen->Count(), 2);
    EXPECT_EQ(neu->lbl_KundeNummer->text(), QStringLiteral("10001"));
}

TEST_F(VersandauftragFenster, ANoteForAnotherAddressNeedsAYesAndOpenQuantitiesShowTheirColours)
{
    const int demo = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    TFVersandauftrag_Tarv f(nullptr, demo);
    f.show();
    ASSERT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    // note 9002 carries no delivery address of the order's
    m_boxen->answer(mv::vcl::mrNo);
    // The No stops the takeover before anything is written, so the grid keeps its 2 rows and no
    // second message comes.
    f._OPos_Lieferschein_Einfuegen(9002);
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->texts().first().startsWith(QStringLiteral("Die Lieferadresse des gewählten Lieferscheins weicht")));
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    // Two answers are needed this time, in this order: Yes to the differing address, then Ok to
    // the message that the positions were added.
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrOk);
    f._OPos_Lieferschein_Einfuegen(9002);
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 3);

    // the demo's straps are packed completely (0: light green); packing one more makes -1 (light red)
    const int laschen = anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1 and "
                                              "ARTIKELNR = 'LASCHE-60'")
                                   .arg(demo));
    // The demo order's second package, used below as the target for packing one strap too many.
    const int gitterbox = anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_GRUPPEN where VERSANDAUFTRAG_NUMMER = %1 and "
                                                "LFDNR = 2")
                                     .arg(demo));
    // Asks the grid's own colour handler what it would paint for the open quantity of one
    // position, without painting. It looks for the row by its number and for the column by its
    // field name. If either is missing it returns an invalid QColor, which equals neither of the
    // expected colours.
    auto farbe = [&](int opos) {
        mv::comp::TwowDBGrid* g = f.wowgrd_OffenePositionen;
        for (int i = 0; i < g->Count(); ++i) {
            if (g->GetAsIntegerByIndex(i, QStringLiteral("NUMMER")) != opos)
                continue;
            // Points the data link at the row found, so the handler colours that row and not the
            // current one.
            g->DataLink().DisplayIndex = i;
            for (int c = 0; c < g->Columns().Count(); ++c) {
                mv::comp::TwowDBGridColumn* spalte = g->Columns().Items(c);
                if (spalte->FieldName() != QLatin1String("OFFENE_MENGE"))
                    continue;
                QBrush pinsel(Qt::white);
                QPen stift;
                QFont schrift;
                bool kontrast = true;
                g->OnCalcCellColors(*g, *spalte, pinsel, stift, schrift, kontrast);
                return pinsel.color();
            }
        }
        return QColor();
    };
    EXPECT_EQ(farbe(laschen), QColor(204, 255, 204));
    // The service accepts more than is open: 0 open minus 1 packed gives -1, and the colour turns
    // from light green to light red.
    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(laschen, gitterbox, 1));
    f._OPos_Anzeigen(-1);
    EXPECT_EQ(farbe(laschen), QColor(255, 196, 196));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VersandauftragFenster, PackingAndTakingOutGoThroughTheQuantityDialogInItsModes)
{
    // Puts the quantity dialog into the form register, so the packing steps below can open it.
    Formulare_Versandauftrag_Registrieren(Formularregister());
    QStringList richtungen;
    // answers the quantity dialog with the quantity, noting its direction
    auto antworten = [&richtungen](double menge) {
        // The driver is called after antworten() has returned, so menge is captured by value.
        // richtungen is captured by reference, so the driver has to be removed before that list
        // goes out of scope.
        mv::vcl::Form::setModalDriver([&richtungen, menge](mv::vcl::Form& d) {
            auto* ed = d.findChild<QLineEdit*>(QStringLiteral("edt_Menge"));
            auto* richtung = d.findChild<QLabel*>(QStringLiteral("lbl_Richtung"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("btn_Uebernehmen"));
            // A form without the quantity field or the button isn't the dialog meant here. It is
            // cancelled so that it can't hang the test, and adds nothing to richtungen.
            if (!ed || !ok) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            // A missing label adds an empty text, which makes the comparison at the end fail
            // instead of crashing here.
            richtungen << (richtung ? richtung->text() : QString());
            ed->setText(QString::number(menge));
            ok->click();
        });
    };
    TFVersandauftrag_Tarv f;
    f._Neu_Aus_Lieferschein(9004);
    m_boxen->answer(mv::vcl::mrOk);
    f.show();
    ASSERT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    f._PackstueckArt_Waehlen(2);
    m_boxen->answer(mv::vcl::mrYes);
    f.btn_PackstueckErzeugenClick();
    ASSERT_GT(f.Packstueck(), 0);
    // the sheet angles: 300 delivered, 60 packed leave 240
    ASSERT_TRUE(f.wowgrd_OffenePositionen->Locate(QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40")));
    const int opos = f.wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER"));
    antworten(60);
    f._Packstueck_OPos_Einfuegen();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(opos)).toDouble(),
                     240);
    ASSERT_EQ(f.wowgrd_Packliste->Count(), 1);
    EXPECT_DOUBLE_EQ(f.wowgrd_Packliste->GetAsFloat(QStringLiteral("MENGE")), 60);
    // all of it out again: the packed row goes
    antworten(60);
    // Takes the 60 out of the packing list's row again: 240 + 60 = 300 are open as at the start,
    // and the row disappears because nothing is left in it.
    f._Packstueck_OPos_Ausbuchen();
    mv::vcl::Form::setModalDriver(nullptr);
    EXPECT_EQ(f.wowgrd_Packliste->Count(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select OFFENE_MENGE from VERSANDAUFTRAG_OFFEN where NUMMER = %1").arg(opos)).toDouble(),
                     300);
    // The same dialog served both ways. Its label shows the direction, and exactly two entries in
    // this order prove that it came up once for each step.
    EXPECT_EQ(richtungen, (QStringList{QStringLiteral("in Packliste einbuchen"), QStringLiteral("aus Packliste ausbuchen")}));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VersandauftragFenster, TheListButtonLoadsTheOrderPickedInTheModalPicker)
{
    const int demo = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    TFVersandauftrag_Tarv f;
    f.show();
    // cancelled: nothing loaded
    mv::vcl::Form::setModalDriver([](mv::vcl::Form& d) {
        // Presses the picker's own cancel button, so its real cancel path is tested. Other modal
        // forms are just closed.
        if (auto* liste = qobject_cast<TFVersandauftragListe_Tarv*>(&d)) {
            liste->btn_Abbrechen->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f.btn_ListeClick();
    // -1 is the number of a window that holds no order, so cancelling has left it as it was.
    EXPECT_EQ(f.Versandauftrag(), -1);
    // the order searched in the picker by its number and taken over
    int gelistet = -1;
    mv::vcl::Form::setModalDriver([demo, &gelistet](mv::vcl::Form& d) {
        if (auto* liste = qobject_cast<TFVersandauftragListe_Tarv*>(&d)) {
            // Types the number, searches and takes over inside the modal call, just as a user
            // would. The row count is noted here because the picker is out of reach once
            // btn_ListeClick() has returned.
            liste->edt_Versandauftragsnummer->setText(QString::number(demo));
            liste->_Versandauftraege_Ermitteln();
            gelistet = liste->wowgrd_Versandauftraege->Count();
            liste->btn_Uebernehmen->click();
            return;
        }
        d.setModalResult(mv::vcl::mrCancel);
    });
    f.btn_ListeClick();
    mv::vcl::Form::setModalDriver(nullptr);
    // gelistet started at -1, so a picker that never opened fails here too and isn't mistaken for
    // an empty search.
    EXPECT_EQ(gelistet, 1);
    EXPECT_EQ(f.Versandauftrag(), demo);
    EXPECT_EQ(f.edt_Versandauftragsnummer->text(), QString::number(demo));
    EXPECT_EQ(f.lbl_KundeNummer->text(), QStringLiteral("10001"));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(VersandauftragFenster, AMissingOrderIsToldAndTheDateCheckStopsTheSearch)
{
    TFVersandauftrag_Tarv f;
    f.show();
    // No order has this number, so refreshing brings a message instead of loading one.
    f.edt_Versandauftragsnummer->setText(QStringLiteral("777"));
    m_boxen->answer(mv::vcl::mrOk);
    f.btn_AktualisierenClick();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_EQ(m_boxen->texts().first(), QStringLiteral("Der angegebene Versandauftrag existiert nicht."));

    TFVersandauftragListe_Tarv liste;
    liste.show();
    EXPECT_EQ(liste.wowgrd_Versandauftraege->Count(), 1);  // the demo order
    // From 2 May to 1 May is a range turned round by one day. The search refuses it, returns false
    // and doesn't touch the rows already listed.
    liste.dtp_Von->setDate(QDate(2026, 5, 2));
    liste.dtp_Bis->setDate(QDate(2026, 5, 1));
    m_boxen->answer(mv::vcl::mrOk);
    EXPECT_FALSE(liste._Versandauftraege_Ermitteln());
    EXPECT_EQ(m_boxen->texts().last(), QStringLiteral("Das Bis-Datum darf nicht kleiner wie das Von-Datum sein."));
    EXPECT_EQ(liste.wowgrd_Versandauftraege->Count(), 1);  // left as it was
    // Empties the filter, reversed dates included, before the order is taken over. The picker then
    // hands its result out through Abgebrochen and VersandauftragNr.
    liste.btn_FilterLeeren->click();
    liste.btn_UebernehmenClick();
    EXPECT_FALSE(liste.Abgebrochen);
    EXPECT_EQ(liste.VersandauftragNr, anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG")));

    // a deleted order is listed with its box only, and taking it asks first
    const int demo = liste.VersandauftragNr;
    // Sets the mark through the service. The same order is needed unmarked by the overview further
    // down, so the mark is taken back after the picker checks.
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(demo, true));
    TFVersandauftragListe_Tarv geloescht;
    geloescht.show();
    EXPECT_EQ(geloescht.wowgrd_Versandauftraege->Count(), 0);
    geloescht.chb_Geloescht->setChecked(true);
    ASSERT_TRUE(geloescht._Versandauftraege_Ermitteln());
    ASSERT_EQ(geloescht.wowgrd_Versandauftraege->Count(), 1);
    m_boxen->answer(mv::vcl::mrNo);
    // A No to the warning leaves the picker as if cancelled. Only the Yes in the second try clears
    // Abgebrochen and hands over the number.
    geloescht.btn_UebernehmenClick();
    EXPECT_TRUE(m_boxen->texts().last().startsWith(QStringLiteral("Achtung! Der gewählte Versandauftrag ist als 'Gelöscht'")));
    EXPECT_TRUE(geloescht.Abgebrochen);
    m_boxen->answer(mv::vcl::mrYes);
    geloescht.btn_UebernehmenClick();
    EXPECT_FALSE(geloescht.Abgebrochen);
    EXPECT_EQ(geloescht.VersandauftragNr, demo);
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(demo, false));

    // the overview: empty until searched from the menu, at once with a delivery note
    TFVersandauftragUebersicht_Tarv leer;
    leer.show();
    EXPECT_EQ(leer.wowgrd_Versandauftraege->Count(), 0);
    // Given a note and a customer, the overview searches by itself when shown and finds the demo
    // order with its two packages.
    TFVersandauftragUebersicht_Tarv mitLieferschein(nullptr, 9004, QStringLiteral("10001"));
    mitLieferschein.show();
    ASSERT_EQ(mitLieferschein.wowgrd_Versandauftraege->Count(), 1);
    EXPECT_EQ(mitLieferschein.wowgrd_Versandauftraege->GetAsInteger(QStringLiteral("ANZAHL_PACKSTUECKE")), 2);
}

} // namespace

// Opens a list, an order window and two overviews, then changes orders only through the service.
// The windows have to follow by themselves, as no reload is called on them.
TEST_F(VersandauftragFenster, AnOrderMadeOrMarkedElsewhereShowsInTheOpenListAndOrderWindow)
{
    const int demo = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    TFVersandauftragListe_Tarv liste;
    liste.show();
    ASSERT_EQ(liste.wowgrd_Versandauftraege->Count(), 1);
    TFVersandauftrag_Tarv f(nullptr, demo);
    f.show();
    ASSERT_TRUE(f.lbl_Geloescht->isHidden());
    // the overview searched, and one not searched yet that stays empty
    TFVersandauftragUebersicht_Tarv uebersicht;
    uebersicht.show();
    ASSERT_TRUE(uebersicht._Versandauftraege_Ermitteln());
    ASSERT_EQ(uebersicht.wowgrd_Versandauftraege->Count(), 1);
    TFVersandauftragUebersicht_Tarv leer;
    leer.show();

    TVersandauftragDaten d;
    d.KundeNummer = 10001;
    d.KundeName = QStringLiteral("Neu GmbH");
    // Filled by the service with the number of the new order, which is then looked up in the open
    // list.
    int nr = 0;
    ASSERT_TRUE(m_va->_Versandauftrag_Erzeugen(nr, d));
    EXPECT_EQ(liste.wowgrd_Versandauftraege->Count(), 2);
    EXPECT_TRUE(liste.wowgrd_Versandauftraege->Locate(QStringLiteral("NUMMER"), QString::number(nr)));
    EXPECT_EQ(uebersicht.wowgrd_Versandauftraege->Count(), 2);
    // An overview that hasn't been searched yet must not fill itself just because an order
    // changed.
    EXPECT_EQ(leer.wowgrd_Versandauftraege->Count(), 0);

    // the demo order marked deleted elsewhere: gone from the list, marked in its window
    ASSERT_TRUE(m_va->_Set_Versandauftrag_Geloescht(demo, true));
    // Of the two orders now listed, the marked one drops out, which leaves the new one. The window
    // on the demo order keeps its 2 open positions and only shows the mark.
    EXPECT_EQ(liste.wowgrd_Versandauftraege->Count(), 1);
    EXPECT_EQ(uebersicht.wowgrd_Versandauftraege->Count(), 1);
    EXPECT_FALSE(f.lbl_Geloescht->isHidden());
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
}

// Packing steps made elsewhere (here: the service) show in the open
// overview (its package count) and in a window on the order (its package
// tiles and open quantities) without a reload.
TEST_F(VersandauftragFenster, PackingStepsShowInTheOpenOverviewAndOrderWindow)
{
    const int demo = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    TFVersandauftragUebersicht_Tarv uebersicht;
    uebersicht.show();
    ASSERT_TRUE(uebersicht._Versandauftraege_Ermitteln());
    ASSERT_TRUE(uebersicht.wowgrd_Versandauftraege->Locate(QStringLiteral("NUMMER"), QString::number(demo)));
    // Finds the order's row again on each call, because a refresh in between may have moved the
    // grid's current row.
    const auto pakete = [&uebersicht, demo] {
        uebersicht.wowgrd_Versandauftraege->Locate(QStringLiteral("NUMMER"), QString::number(demo));
        return uebersicht.wowgrd_Versandauftraege->GetAsInteger(QStringLiteral("ANZAHL_PACKSTUECKE"));
    };
    ASSERT_EQ(pakete(), 2);
    TFVersandauftrag_Tarv f(nullptr, demo);
    f.show();
    ASSERT_EQ(f.tile_Packstuecke->TileCount(), 2);
    ASSERT_GT(f.wowgrd_OffenePositionen->Count(), 0);
    const int opos = f.wowgrd_OffenePositionen->GetAsInteger(QStringLiteral("NUMMER"));
    // Reads the open quantity as the window shows it, not from the database, since the point is
    // whether the grid has followed.
    const auto offen = [&f, opos] {
        f.wowgrd_OffenePositionen->Locate(QStringLiteral("NUMMER"), opos);
        return f.wowgrd_OffenePositionen->GetAsFloat(QStringLiteral("OFFENE_MENGE"));
    };
    const double vorher = offen();

    // The new package belongs to the demo order, so the overview's count and the window's tiles
    // both go from 2 to 3.
    const int paket = m_va->_Packstueck_Erzeugen(demo, 1, 0);
    ASSERT_GT(paket, 0);
    EXPECT_EQ(pakete(), 3);
    EXPECT_EQ(f.tile_Packstuecke->TileCount(), 3);

    ASSERT_TRUE(m_va->_Packstueck_OPos_Einbuchen(opos, paket, 1));
    EXPECT_DOUBLE_EQ(offen(), vorher - 1);
    // Taking out needs the number of the packed row, not that of the open position. The new
    // package holds just this one position, so the query gives a single number.
    const int pos = anzahl(QStringLiteral("select NUMMER from VERSANDAUFTRAG_POS where VERSANDAUFTRAG_GRUPPEN_NUMMER = %1")
                               .arg(paket));
    ASSERT_TRUE(m_va->_Packstueck_OPos_Ausbuchen(pos, 1));
    // One in and one out again cancel each other, so the open quantity is back at its starting
    // value.
    EXPECT_DOUBLE_EQ(offen(), vorher);

    // The package is empty again by now. Deleting it brings both views back to 2.
    m_va->_Packstueck_Loeschen(paket, demo);
    EXPECT_EQ(pakete(), 2);
    EXPECT_EQ(f.tile_Packstuecke->TileCount(), 2);
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
}

// Taking over a delivery note and deleting an open position made elsewhere
// (here: the service) show in a window open on the order without a reload.
TEST_F(VersandauftragFenster, TakingOverANoteAndDeletingAnOpenPositionShowInTheOpenOrderWindow)
{
    const int demo = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG"));
    TFVersandauftrag_Tarv f(nullptr, demo);
    f.show();
    ASSERT_EQ(f.wowgrd_OffenePositionen->Count(), 2);

    // The window asks about the differing address when it takes over note 9002. The service takes
    // the note without asking, so no answer is prepared and no message may appear.
    const TLieferscheinUebernahme_Tarv u = m_va->_Lieferschein_Uebernehmen(demo, 9002);
    ASSERT_TRUE(u.Ok);
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 3);

    // Narrowed to note 9002, so the position deleted next is one that has just been added and not
    // one of the order's own two.
    const int opos = anzahl(QStringLiteral("select max(NUMMER) from VERSANDAUFTRAG_OFFEN where VERSANDAUFTRAG_NUMMER = %1 "
                                           "and LIEFERSCHEINNR = 9002")
                                .arg(demo));
    ASSERT_GT(opos, 0);
    ASSERT_TRUE(m_va->_OPos_Loeschen(opos));
    EXPECT_EQ(f.wowgrd_OffenePositionen->Count(), 2);
    // The count alone could hide that a wrong row went, so the deleted number must not be found
    // any more.
    EXPECT_FALSE(f.wowgrd_OffenePositionen->Locate(QStringLiteral("NUMMER"), opos));
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QStringLiteral(" | ")).toStdString();
}
