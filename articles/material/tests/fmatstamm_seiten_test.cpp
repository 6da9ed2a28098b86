// The material form's purchase and stock pages, copy and navigation, driven
// as a user does.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "articles/daten/datamaterial.h"
#include "articles/material/fmatstamm.h"
#include "articles/reiter/dialoge.h"
#include "components/grid/dbgrid.h"
#include "articles/testing/fremdfenster.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/testing/druckfenstertest.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

// SetUp calls this one and the purchasing interfaces before every test; the window and partner
// registrations below are called just by the tests that open those windows.
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);
// purchasing's interfaces: the new purchase document of the page, linked in
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);
void Formulare_Bestelluebersicht_Registrieren(TFormularRegister& r);
// partners' interfaces and the supplier evaluation window, linked in
void Schnittstellen_Partner_Registrieren(TFormularRegister& r);
void Formulare_Lieferantenbewertung_Registrieren(TFormularRegister& r);

namespace {

// Seeds three materials (3, 9 and 11) and gives stock to 9 alone, so the expected figures in the
// tests can be worked out from the rows in SetUp. Tests that need more insert it themselves before
// opening the form.
class MatstammSeiten : public mv::testing::DruckFensterTest {
protected:
    MatstammSeiten() : DruckFensterTest(QString()) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        m_material = std::make_unique<T_dataMaterial>();
        Schnittstellen_Lager_Registrieren(Formularregister());
        Schnittstellen_Einkauf_Registrieren(Formularregister());
        exec(QStringLiteral("insert into LIEFERST (LIEFNR, SUCHNAME) values (10001, 'STAHLHANDEL')"));
        // Materials 3 and 11 have supplier 0, which stands for no main supplier; 9 has supplier
        // 10001 and a minimum stock of 1. The price defaults and the available quantity are tested
        // on this difference.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MATBEZEICH, LIEFERANT, MINBESTAND) "
                            "values (3, '3', 'Rundstahl', 0, 0)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MATBEZEICH, LIEFERANT, MINBESTAND) "
                            "values (9, '9', 'Blech DC01', 10001, 1)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATERIALNR_STR, MATBEZEICH, LIEFERANT, MINBESTAND) "
                            "values (11, '11', 'Rohr', 0, 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle A')"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (2, 'Halle B')"));
        // Values in column order: number, date, quantity, location, batch, stock after the
        // booking, last-booking mark. Location 1 batch 0 goes from 10 to 8, location 2 batch 5
        // holds 4 and location 2 batch 0 holds 0, so the marked rows add up to 12.
        const char* zeilen[] = {
            "1, '2024-01-01', 10, 1, 0, 10, 'N'",
            "2, '2024-02-01', -2, 1, 0, 8, 'J'",
            "3, '2024-01-05', 4, 2, 5, 4, 'J'",
            "4, '2024-01-03', 0, 2, 0, 0, 'J'",
        };
        // The row text fills the first seven columns; material, kind and reason are the same for
        // all four. Reason 1 keeps these bookings apart from the reason 2 bookings that zeroing
        // the stock makes later.
        for (const char* z : zeilen)
            exec(QStringLiteral("insert into LAGERBEW (NUMMER, DATUM, MENGE, LAGERORTNR, CHARGENNUMMER, "
                                "BESTAND_LAGERORT, LETZTER_BUCHUNGSSATZ, TEILENR, TEILEART, BUCHUNGSGRUND) values (%1, "
                                "'9', 'M', 1)")
                     .arg(QLatin1String(z)));
    }
    void TearDown() override
    {
        // The form goes before the material service and the shared services, the reverse of how
        // they were set up. The QPointer turns null if the form has already been destroyed, so it
        // is not freed twice.
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        m_material.reset();
        Schnittstellen().Dienste_Freigeben();
        DruckFensterTest::TearDown();
    }
    // Makes and shows the form on the material with the given key. The form is remembered for
    // TearDown, which frees one form, so a test should call this once.
    TFMatstamm* oeffnen(const QString& schluessel)
    {
        // the key handed while the form is made
        Formular_Schluessel = schluessel;
        m_fenster = mv::vcl::createForm<TFMatstamm>();
        // The key is global; clearing it right after creation keeps it from reaching a window the
        // test opens later.
        Formular_Schluessel.clear();
        m_fenster->show();
        return m_fenster;
    }
    std::unique_ptr<T_dataMaterial> m_material;
    QPointer<TFMatstamm> m_fenster;
};

// Follows a purchase price row from its defaults through saving, changing material and deletion.
// The steps build on one another: the row of material 9 made first is the one deleted at the end.
TEST_F(MatstammSeiten, PurchasePricesOfTheMaterial)
{
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->MaterialNr(), 9);
    // the purchasing area's documents of the material (none for it)
    EXPECT_TRUE(f->qryBestellungen->active());
    EXPECT_EQ(f->grdBestellungen->Count(), 0);
    EXPECT_FALSE(f->btnPreisLoeschen->isEnabled());

    // a new price row: the material as text, kind "M", the main supplier
    f->btnPreisNeu->click();
    // The new row must already be in edit mode, because the field values are set on it directly.
    ASSERT_TRUE(f->qryPreise->isEditing());
    f->qryPreise->fieldByName(QStringLiteral("WERT")).setAsDouble(100);
    f->qryPreise->fieldByName(QStringLiteral("PROZENT")).setAsDouble(10);
    f->btnPreiseAktualisieren->click();
    // The test typed just WERT and PROZENT, so supplier, kind, type and price quantity found here
    // must come from the form's own defaults.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where ARTIKELNR = '9' and KZ = 'M' and TYP = 'P' "
                                    "and LIEFERANTENNR = 10001 and PREISMENGE = 1 and WERT = 100")),
              1);
    ASSERT_EQ(f->grdPreise->Count(), 1);
    // The net price follows from the two typed values: 100 - 10 * 100 / 100 = 90.
    EXPECT_DOUBLE_EQ(f->qryPreise->fieldByName(QStringLiteral("NETTOPREIS")).asDouble(), 90);
    EXPECT_EQ(f->qryPreise->fieldByName(QStringLiteral("SUCHNAME")).asString(), QStringLiteral("STAHLHANDEL"));

    // a material without main supplier: a new row has no supplier
    f->edMaterialNr->setText(QStringLiteral("11"));
    f->btnAktualisieren->click();
    ASSERT_EQ(f->MaterialNr(), 11);
    f->btnPreisNeu->click();
    // The row is left in edit mode without pressing the save button, so moving on to material 9
    // has to store it. The count below also shows that a missing supplier is stored as null, not
    // as 0.
    f->qryPreise->fieldByName(QStringLiteral("WERT")).setAsDouble(7);
    // loading another material keeps the row
    f->Blaettern(2);
    ASSERT_EQ(f->MaterialNr(), 9);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where ARTIKELNR = '11' and LIEFERANTENNR is null "
                                    "and WERT = 7")),
              1);

    // deleting asks first
    m_boxen->answer(mv::vcl::mrNo);
    // The answer is set before the click because the box appears and is answered while the click
    // is still running. After "No" the row must still be there; after "Yes" it is gone from both
    // table and grid.
    f->btnPreisLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("soll der Preis gelöscht werden ?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where ARTIKELNR = '9'")), 1);
    m_boxen->answer(mv::vcl::mrYes);
    f->btnPreisLoeschen->click();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from PREISE_EK where ARTIKELNR = '9'")), 0);
    EXPECT_EQ(f->grdPreise->Count(), 0);

    // the purchase document form is the purchasing area's
    f->btnNeueBestellung->click();
    // SetUp registers purchasing's interfaces but not the window TFBestell, so the button ends in
    // the message that names it. The check after it shows that this counts as a message to the
    // user and not as a problem report.
    EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QStringLiteral("TFBestell")));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// a purchasing window in place of the real one: what it was handed
class EinkaufStandIn : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    using mv::vcl::Form::Form;
};

// the purchase page leads into purchasing: the number's title opens that
// purchase document, "Bestellübersicht" the purchase positions of the material
TEST_F(MatstammSeiten, PurchaseLinksOpenTheDocumentAndTheFilteredOverview)
{
    // One document with one position for material 9, so the grid and the overview must each show
    // exactly one row.
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ, MKABRUF, LIEFNR) values (7001, 'B', 'N', 'N', "
                        "10001)"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, BELEGART, "
                        "LIEFERKZ) values (1, 7001, 1, 'M', '9', 5, 'B', 'N')"));
    QStringList geoeffnet;
    QList<EinkaufStandIn*> fenster;
    const QString beleg = QStringLiteral("TFBestell");
    Formularregister().registrieren(beleg, [&](QWidget* owner) -> mv::vcl::Form* {
        geoeffnet << beleg + QLatin1Char(' ') + _Formularschluessel_Beim_Erzeugen().Schluessel;
        fenster << mv::vcl::createForm<EinkaufStandIn>(owner);
        return fenster.last();
    });
    // the overview is purchasing's own window, reached through its interface
    Formulare_Bestelluebersicht_Registrieren(Formularregister());
    // Runs on every way out of the test, including a failed ASSERT, so the factory with its
    // references to locals does not stay in the register.
    const auto aufraeumen = qScopeGuard([&] {
        Formularregister().entfernen(beleg);
        Formularregister().entfernen(QStringLiteral("TFOffBest"));
        for (EinkaufStandIn* f : fenster)
            f->free();
    });
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->grdBestellungen->Count(), 1);
    // The title handler is called directly with the column name. The grid holds the single
    // document 7001, which is therefore the current row.
    f->grdBestellungen->OnTitleClick(*f->grdBestellungen, QStringLiteral("BESTNR"));
    f->btnBestelluebersicht->click();
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("TFBestell 7001")});
    mv::vcl::Form* uebersicht = Formularregister().letzteInstanz(QStringLiteral("TFOffBest"));
    ASSERT_NE(uebersicht, nullptr);
    // Guards run in reverse order of declaration, so the overview window is freed before its class
    // is taken out of the register.
    const auto schliessen = qScopeGuard([uebersicht] { uebersicht->free(); });
    // The window's controls are looked up by object name, since its class is not known here;
    // renaming one of them makes the assertion below fail.
    auto* teileNr = uebersicht->findChild<QLineEdit*>(QStringLiteral("tTeileNr"));
    auto* liste = uebersicht->findChild<mv::comp::TwowDBGrid*>(QStringLiteral("grd_Liste"));
    ASSERT_TRUE(teileNr && liste);
    EXPECT_EQ(teileNr->text(), QStringLiteral("9"));
    // run at once: the material's purchase position listed
    EXPECT_EQ(liste->Count(), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Wareneingang" opens the purchasing area's goods-receipt list
// (TFLieferscheinEK) for the shown material; here a stand-in records what
// it was opened with.
TEST_F(MatstammSeiten, GoodsReceiptOpensTheReceiptListOfTheMaterial)
{
    // Static, so the factory lambda can use them without capturing anything.
    static QString geoeffnetMit;
    static int geoeffnet = 0;
    Formularregister().registrieren(QStringLiteral("TFLieferscheinEK"), [](QWidget* owner) -> mv::vcl::Form* {
        ++geoeffnet;
        geoeffnetMit = _Formularschluessel_Beim_Erzeugen().Schluessel;
        auto* form = new mv::vcl::Form(owner);
        form->setObjectName(QStringLiteral("LieferscheinEK"));
        return form;
    });
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->MaterialNr(), 9);
    // Boxes shown while the form was opening are dropped, so the count of 0 below speaks for the
    // click alone.
    m_boxen->clear();
    f->btnWareneingang->click();
    Formularregister().entfernen(QStringLiteral("TFLieferscheinEK"));
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(geoeffnetMit, QStringLiteral("9"));
    // The button handed the key on through the global; it must be empty again afterwards, or the
    // next window opened would start on material 9.
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    for (auto* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<mv::vcl::Form*>(w); form && form->objectName() == QLatin1String("LieferscheinEK"))
            form->free();
}

// the remnants cut from a material with their stock: the number's title
// opens the remnant's material form, "Lager" its stock form
TEST_F(MatstammSeiten, RemnantsWithTheirStockLeadToTheirFormsAndTheInformationPage)
{
    // Makes 9 and 11 remnants of 3. Of the two, 9 has bookings and 11 has none, which covers both
    // stock cases.
    exec(QStringLiteral("update MATSTAMM set REST_VON_MATERIALNR = 3 where MATERIALNR in (9, 11)"));
    // Replaces both target windows with recorders. The form under test is made directly by oeffnen
    // and not through the register, so it remains the real one although TFMatstamm is replaced
    // there.
    artikeltest::TFremdfenster fremd({QStringLiteral("TFMatstamm"), QStringLiteral("TFLager")}, 2);
    const QStringList& geoeffnet = fremd.geoeffnet;
    TFMatstamm* f = oeffnen(QStringLiteral("3"));
    ASSERT_EQ(f->MaterialNr(), 3);
    ASSERT_TRUE(f->qryReste->active());
    ASSERT_EQ(f->grdReste->Count(), 2);
    // the newest remnant first; the stock of the last bookings of every location
    f->qryReste->first();
    EXPECT_EQ(f->grdReste->GetAsString(QStringLiteral("MATERIALNR")), QStringLiteral("11"));
    // Material 11 has no bookings at all and must still be listed, with a stock of 0.
    EXPECT_DOUBLE_EQ(f->qryReste->fieldByName(QStringLiteral("BESTAND")).asDouble(), 0.0);
    f->qryReste->next();
    EXPECT_EQ(f->grdReste->GetAsString(QStringLiteral("MATERIALNR")), QStringLiteral("9"));
    // 8 at location 1 plus 4 at location 2 from the bookings marked as last; the unmarked 10 of
    // the first booking must not be added.
    EXPECT_DOUBLE_EQ(f->qryReste->fieldByName(QStringLiteral("BESTAND")).asDouble(), 12.0);

    // A click on another column's title must open nothing; the title of the number column is the
    // one that acts, on the current row 9.
    f->grdReste->OnTitleClick(*f->grdReste, QStringLiteral("MATBEZEICH"));
    EXPECT_TRUE(geoeffnet.isEmpty());
    f->grdReste->OnTitleClick(*f->grdReste, QStringLiteral("MATERIALNR"));
    f->btnRestLager->click();
    // An entry is the class name followed by the two values handed over. The stock form gets the
    // kind "M" as the second; the material form gets none, hence the trailing blank.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("TFMatstamm 9 "), QStringLiteral("TFLager 9 M")}));

    // a material without remnants shows none
    f->Material_Laden(QStringLiteral("9"));
    EXPECT_EQ(f->grdReste->Count(), 0);
    // With no current remnant the button has nothing to open, so the record stays at the two
    // entries from before.
    f->btnRestLager->click();
    EXPECT_EQ(geoeffnet.size(), 2);

    // the page of fixed texts on the price definitions
    auto* info = f->findChild<QWidget*>(QStringLiteral("tsInformationen"));
    ASSERT_NE(info, nullptr);
    QStringList texte;
    // The texts are collected from the labels inside the page, so their order and layout do not
    // matter.
    for (QLabel* l : info->findChildren<QLabel*>())
        texte << l->text();
    for (const char* s : {"Preisdefinitionen:", "Kalk.Ek-Preis:", "Derzeitiger Preis, nur zur Information.",
                          "Gewicht = Abmessungen x Gewichtsfaktor"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(s))) << s;
    EXPECT_GE(f->pc_Details->indexOf(info), 0);
    EXPECT_EQ(f->pc_Details->tabText(f->pc_Details->indexOf(info)), QStringLiteral("Informationen"));
    // The remnant grid has to sit directly on its page: indexOf knows just the pages themselves
    // and gives -1 for a widget nested deeper.
    EXPECT_EQ(f->pc_Details->tabText(f->pc_Details->indexOf(f->grdReste->parentWidget())), QStringLiteral("Materialreste"));
}

// The parts run in sequence on one form. The check boxes set early stay set, and the reservation
// of 2 inserted in the middle is still there when the stocks are set to 0.
TEST_F(MatstammSeiten, StockPageListsFiguresAndZeroing)
{
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->MaterialNr(), 9);
    // the stock over every location and batch, less the minimum
    EXPECT_EQ(f->lblBestand->text(), QStringLiteral("12,00"));
    // 12 in stock, nothing reserved yet, less the minimum of 1.
    EXPECT_EQ(f->lblVerfuegbar->text(), QStringLiteral("11,00"));
    ASSERT_EQ(f->qryBestaende->recordCount(), 2);  // location 2 batch 0 has no stock
    // Movements are the full history, so the booking without the last-booking mark counts too.
    EXPECT_EQ(f->qryBewegungen->recordCount(), 4);
    f->chkNullBestaende->setChecked(true);
    // Ticking the box must reload the list by itself; the row with stock 0 is the third.
    EXPECT_EQ(f->qryBestaende->recordCount(), 3);

    // movements of the highlighted location and batch
    f->chkZuLagerort->setChecked(true);
    f->chkZuCharge->setChecked(true);
    f->rbBewegungenZu->setChecked(true);
    // Booking 3 is the stock row of location 2 batch 5, which has no other booking. With both
    // restrictions on, the movements shrink from 4 to that one.
    ASSERT_TRUE(f->qryBestaende->locate(QStringLiteral("NUMMER"), 3));
    f->Bewegungen_Laden();
    EXPECT_EQ(f->qryBewegungen->recordCount(), 1);
    EXPECT_EQ(f->qryBewegungen->fieldByName(QStringLiteral("NUMMER")).asInteger(), 3);

    // reserved quantities count against what is available
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TEILEART, TEILENR, RESERVIERUNGSMENGE, ERLEDIGT) values (1, 'M', "
                        "'9', 2, 'N')"));
    // The reservation went into the table without the form knowing, so the figures have to be read
    // again before they are checked.
    f->Bestandszahlen_Anzeigen();
    EXPECT_EQ(f->lblBestand->text(), QStringLiteral("12,00"));
    EXPECT_EQ(f->lblReserviert->text(), QStringLiteral("2,00"));
    EXPECT_EQ(f->lblVerfuegbar->text(), QStringLiteral("9,00"));  // 12 - 2 reserved - 1 minimum

    // every stock set to 0 by one booking per location and batch
    m_boxen->answer(mv::vcl::mrYes);
    f->btnAlleAufNull->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Alle Bestände dieses Materials in diesen Lagerorten auf 0 setzen ?"));
    // A zeroing booking carries the negative of the stock: -8 for location 1 batch 0 and -4 for
    // location 2 batch 5. Location 2 batch 0 is listed at this point but already stands at 0, so
    // it must get no booking. The inner order by keeps the joined text in location order.
    EXPECT_EQ(scalar(QStringLiteral("select list(LAGERORTNR || '/' || CHARGENNUMMER || ':' || cast(MENGE as integer), "
                                    "' ') from (select * from LAGERBEW where TEILENR = '9' and TEILEART = 'M' and "
                                    "BEMERKUNG = 'Bestand auf 0 gesetzt' and BUCHUNGSGRUND = 2 order by LAGERORTNR)"))
                  .toString(),
              QStringLiteral("1/0:-8 2/5:-4"));
    f->Bestandszahlen_Anzeigen();
    EXPECT_EQ(f->lblBestand->text(), QStringLiteral("0,00"));

    // Creates the folder for the pictures first, since saving does not make missing folders.
    QDir(QStringLiteral(MV_BILDER)).mkpath(QStringLiteral("."));
    f->resize(1000, 800);
    // The page has to be the current one before the picture is taken, because a tab widget shows
    // just that page.
    f->pc_Details->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tsLager")));
    f->grab().save(QStringLiteral(MV_BILDER "/material_lager.png"));
    f->pc_Details->setCurrentWidget(f->findChild<QWidget*>(QStringLiteral("tsEinkauf")));
    f->grab().save(QStringLiteral(MV_BILDER "/material_einkauf.png"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// Every command that needs a window or module of another area the program
// does not register names that one as a fault and changes nothing.
TEST_F(MatstammSeiten, CommandsNameTheMissingWindowOrModuleAndBookNothing)
{
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    ASSERT_EQ(f->MaterialNr(), 9);
    ASSERT_FALSE(f->qryBestaende->isEmpty());
    // Taken out explicitly, so the result does not depend on what was registered before; removing
    // the classes is what makes the commands fail in the expected way.
    for (const char* k : {"TFInventurBuchungen", "TFKopieName", "TFBestell", "TFLiefBewert"})
        Formularregister().entfernen(QLatin1String(k));
    // Both counts are taken before the commands run and compared at the end, so a copied material
    // or a booking made in spite of the message would show.
    const int materialien = anzahl(QStringLiteral("select count(*) from MATSTAMM"));
    const int bewegungen = anzahl(QStringLiteral("select count(*) from LAGERBEW"));
    struct Fall {
        const char* befehl;
        std::function<void()> ausloesen;
        const char* fehlt;
    };
    // Inventur_Buchen is tried with both of its values, because stocktaking and correction need
    // the same window and must name it alike.
    const Fall faelle[] = {
        {"Inventur", [f] { f->Inventur_Buchen(false); }, "TFInventurBuchungen"},
        {"Berichtigung", [f] { f->Inventur_Buchen(true); }, "TFInventurBuchungen"},
        {"Kopieren", [f] { f->Kopieren(); }, "TFKopieName"},
        {"Neue Bestellung", [f] { f->Neue_Bestellung(); }, "TFBestell"},
        {"Bewertungen", [f] { f->btnBewertungen->click(); }, "TFLiefBewert"},
    };
    for (const Fall& fall : faelle) {
        m_boxen->clear();
        // "Yes" is ready for a command that asks before it acts, so that it goes on to the point
        // where the window is needed. The text compared is therefore that of the last box.
        m_boxen->answer(mv::vcl::mrYes);
        fall.ausloesen();
        ASSERT_FALSE(m_boxen->texts().isEmpty()) << fall.befehl;
        EXPECT_EQ(m_boxen->last().text, _Nicht_Enthalten_Text(QLatin1String(fall.fehlt))) << fall.befehl;
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), materialien);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), bewegungen);
}

// "Bewertungen" opens the supplier evaluations through the partners'
// interface on this material: kind "M", only looking ("Neu", "Löschen" off)
TEST_F(MatstammSeiten, EvaluationsOpenOnTheMaterialOnlyToLook)
{
    // Two evaluations of the same supplier, one for material 9 and one for 11. A window filtered
    // by supplier alone would count 2 instead of the 1 expected in the title.
    exec(QStringLiteral("insert into LIEFBEWERTKRIT (NUMMER, KRITERIUM) values (1, 'Termin')"));
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, KRITERIUMNR, DATUM, KENNZEICHEN, ARTIKELNR) values "
                        "(1, 10001, 1, '02.02.2024', 'M', '9')"));
    exec(QStringLiteral("insert into LIEFBEWERT (NUMMER, LIEFNR, KRITERIUMNR, DATUM, KENNZEICHEN, ARTIKELNR) values "
                        "(2, 10001, 1, '03.02.2024', 'M', '11')"));
    Schnittstellen_Partner_Registrieren(Formularregister());
    Formulare_Lieferantenbewertung_Registrieren(Formularregister());
    const QString klasse = QStringLiteral("TFLiefBewert");
    const auto aufraeumen = qScopeGuard([&] { Formularregister().entfernen(klasse); });
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    f->btnBewertungen->click();
    mv::vcl::Form* w = Formularregister().letzteInstanz(klasse);
    ASSERT_NE(w, nullptr);
    // Declared after the guard that removes the class, so it runs first and the window is freed
    // while its class is still registered.
    const auto schliessen = qScopeGuard([w] { w->free(); });
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edt_Teilenummer"))->text(), QStringLiteral("9"));
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cb_Kennzeichen"))->currentData().toString(), QStringLiteral("M"));
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btn_Neu"))->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("btn_Loeschen"))->isEnabled());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbl_Titel"))->text(), QStringLiteral("Lieferantenbewertungen [Anzahl: 1]"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// "Stammlagerort" makes the location of the chosen stock row the material's
// master location once the user agrees, through the stock area; the one
// question names the current master location and the new one.
TEST_F(MatstammSeiten, MasterLocationFromTheChosenStockRow)
{
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    struct Fall {
        const char* name;
        int zeile;
        int antwort;
        int erwartet;
        QString frage;
    };
    const QString frage = QStringLiteral("Möchten Sie den aktuellen Stammlagerort '%1'\r\ndurch den Lagerort '%2' ersetzen?");
    // The cases build on each other and must keep their order. Declining leaves the master
    // location unset, agreeing sets location 2, and the third case therefore names "Halle B" as
    // the current one before setting 1. The first two questions show an empty current name because
    // none is set yet.
    const Fall faelle[] = {
        {"declined", 2, mv::vcl::mrNo, 0, frage.arg(QString(), QStringLiteral("Halle B"))},
        {"agreed", 2, mv::vcl::mrYes, 2, frage.arg(QString(), QStringLiteral("Halle B"))},
        {"the other location", 1, mv::vcl::mrYes, 1, frage.arg(QStringLiteral("Halle B"), QStringLiteral("Halle A"))},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The value called zeile is a location number, not a row position. Zero stocks are hidden
        // here, so each location has a single row to find.
        ASSERT_TRUE(f->qryBestaende->locate(QStringLiteral("LAGERORTNR"), fall.zeile));
        m_boxen->clear();
        m_boxen->answer(fall.antwort);
        f->Stammlagerort_Setzen();
        // Exactly one box: the question, with no further message after agreeing or declining.
        ASSERT_EQ(m_boxen->texts().size(), 1) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m_boxen->last().text, fall.frage);
        // A master location that was never set reads as null; coalesce turns it into the 0
        // expected after declining.
        EXPECT_EQ(anzahl(QStringLiteral("select coalesce(LAGERORTNR, 0) from MATSTAMM where MATERIALNR = 9")),
                  fall.erwartet);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // the current location's name cannot be read (its column renamed, once
    // what refers to it lets go): the problem is reported and nothing is
    // asked or changed (no question with an empty name)
    exec(QStringLiteral("drop trigger LOOKUP_LAGERORT"));
    // The procedures are not dropped but given empty bodies under unchanged parameters, so they
    // stop using the column while whatever calls them still finds them.
    for (const char* kopf : {"LAG_LAGERORT (KZ char(1), ARTIKELNR varchar(40)) returns (BEZ varchar(50))",
                             "LAG_GET_LAGERORT_NAME (I_INUMMER integer) returns (O_CLAGERORT varchar(50))",
                             "LAG_GET_LAGERORT_NUMMER (I_CLAGERORT varchar(50)) returns (O_INUMMER integer)"})
        exec(QStringLiteral("create or alter procedure %1 as begin suspend; end").arg(QLatin1String(kopf)));
    exec(QStringLiteral("alter table LAGERORT alter column LAGERORT to LAGERORT_ALT"));
    ASSERT_TRUE(f->qryBestaende->locate(QStringLiteral("LAGERORTNR"), 2));
    m_boxen->clear();
    // "Yes" is ready on purpose: if the question were asked after all, location 2 would be set and
    // the last check, which expects the 1 from the third case, would fail.
    m_boxen->answer(mv::vcl::mrYes);
    f->Stammlagerort_Setzen();
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('\n')).toStdString();
    // The failure must reach the problem reports once, with no box for the user.
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_TRUE(berichtTexte().first().contains(QStringLiteral("Problem beim Ermitteln des Lagerortes.")))
        << berichtTexte().first().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select coalesce(LAGERORTNR, 0) from MATSTAMM where MATERIALNR = 9")), 1);
}

TEST_F(MatstammSeiten, NavigationAndCopy)
{
    TFMatstamm* f = oeffnen(QStringLiteral("9"));
    struct Schritt {
        QPushButton* knopf;
        int erwartet;
    };
    // A walk in which each step starts where the last one ended, beginning at 9. Next at the last
    // material stays on 11 and previous at the first stays on 3, so the ends neither wrap around
    // nor empty the form.
    const Schritt schritte[] = {{f->btnNaechster, 11}, {f->btnNaechster, 11}, {f->btnVoriger, 9},
                                {f->btnErster, 3},     {f->btnVoriger, 3},    {f->btnLetzter, 11}};
    for (const Schritt& s : schritte) {
        s.knopf->click();
        EXPECT_EQ(f->MaterialNr(), s.erwartet) << s.knopf->objectName().toStdString();
    }

    // "Kopieren": the copy under the number typed in the copy dialog
    Formularregister().registrieren<TFKopieName>(QStringLiteral("TFKopieName"));
    // Goes to 3 and then one step forward to 9, so the copy starts from a known material.
    // Blaettern(3) moves to the next material, while Blaettern(2), used in the price test, moves
    // to the previous one.
    f->btnErster->click();
    f->Blaettern(3);
    ASSERT_EQ(f->MaterialNr(), 9);
    // the number typed, then "OK" or "Abbrechen"
    const auto kopieren = [f](const char* nummer, bool ok) {
        // The driver acts in place of the user while the modal dialog is open, so it has to be set
        // before the click that opens it. It captures by value because it is kept after this
        // lambda has returned.
        mv::vcl::Form::setModalDriver([nummer, ok](mv::vcl::Form& d) {
            if (auto* k = qobject_cast<TFKopieName*>(&d)) {
                k->ed_Nummer->setText(QLatin1String(nummer));
                (ok ? k->btn_OK : k->btn_Abbrechen)->click();
            } else {
                // Any other modal dialog is cancelled, so the test does not wait for input that
                // never comes.
                d.setModalResult(mv::vcl::mrCancel);
            }
        });
        f->btnKopieren->click();
    };
    kopieren("50", true);
    EXPECT_EQ(f->MaterialNr(), 50);
    // The description comes from material 9, which shows that the data was copied and not just a
    // new number created.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = 50 and MATBEZEICH = 'Blech DC01'")),
              1);
    // the copy dialog cancelled right after: no copy, the form stays
    const int materialien = anzahl(QStringLiteral("select count(*) from MATSTAMM"));
    // A number is typed here too, so it must be "Abbrechen" that prevents the copy and not an
    // empty field.
    kopieren("51", false);
    EXPECT_EQ(f->MaterialNr(), 50);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), materialien);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "fmatstamm_seiten_test.moc"
