// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QAbstractItemView>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMdiArea>
#include <QTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "components/grid/dbgrid.h"
#include "components/taskbar/wowtaskbar.h"
#include "platform/win/shell.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class HaendeFenster : public mv::e2e::Installation {
protected:
    template <class T = QWidget>
    T* teil(QWidget* in, const char* name) const
    {
        T* w = in ? in->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

// A named filter of a list window is saved from its filter panel: the
// picker and "Filter speichern" beside the name are reached and clicked, the
// name typed into the dialog is kept for the window.
TEST_F(HaendeFenster, ANamedFilterIsSavedFromTheListWindowsFilterPanel)
{
    starten();
    const QString name = QStringLiteral("Offene Bestellungen");
    for (const auto& [menuepfad, klasse] :
         {std::pair{QStringList{QStringLiteral("Einkauf"), QStringLiteral("Bestellübersicht")}, "TFOffBest"},
          std::pair{QStringList{QStringLiteral("Verkauf"), QStringLiteral("Rechnungen an Fibu")}, "TFRechUebersicht"}}) {
        SCOPED_TRACE(klasse);
        menue(menuepfad);
        mv::vcl::Form* liste = fenster(QString::fromLatin1(klasse));
        ASSERT_NE(liste, nullptr);
        auto* panel = teil(liste, "FilterPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(erreichbar(teil(panel, "FilterPanel_BTN_SELECT")));
        EXPECT_TRUE(erreichbar(teil(panel, "FilterPanel_ED1")));
        QStringList gezeigt;
        m_dialog = [&](mv::vcl::Form& d) {
            gezeigt << d.className();
            klicken(teil(&d, "edtBezeichnung"));
            tippen(name);
            klicken(teil(&d, "btnOK"));
        };
        klicken(teil(panel, "FilterPanel_BTN_SAVE"));
        mv::vcl::processMessages();
        m_dialog = nullptr;
        EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TqvcFilterForm")});
        EXPECT_EQ(wert(QStringLiteral("select count(*) from CONFIGURATION where KIND = 2 and BEZEICHNUNG = '%1' "
                                      "and upper(FORM) = upper('%2')")
                           .arg(name, QString::fromLatin1(klasse)))
                      .toInt(),
                  1);
        fensterSchliessen();
    }
}

// "Liste F8" of the production order window: the list of production order
// positions comes up as a window of its own, and the order picked in it by
// a double click is shown.
TEST_F(HaendeFenster, TheProductionOrderListOfF8PicksTheOrderShown)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
    mv::vcl::Form* auftrag = fenster(QStringLiteral("TFLagerAuf"));
    ASSERT_NE(auftrag, nullptr);
    const int nr = wert(QStringLiteral("select max(AUFTRAGNR) from LAUFPOS")).toInt();
    ASSERT_GT(nr, 0);
    QStringList gezeigt;
    m_dialog = [&](mv::vcl::Form& d) {
        gezeigt << d.className();
        auto* g = d.findChild<mv::comp::TwowCustomDBGrid*>(QStringLiteral("grd_Liste"));
        ASSERT_NE(g, nullptr);
        const int zeile = zeileMit(g, QStringLiteral("AUFTRAGNR"), QString::number(nr));
        ASSERT_GE(zeile, 0);
        zelleDoppelklicken(g, zeile, QStringLiteral("AUFTRAGNR"));
    };
    auftrag->activateWindow();
    klicken(teil(auftrag, "ed_AuftragNr"));
    taste(Qt::Key_F8);
    mv::vcl::processMessages();
    m_dialog = nullptr;
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TFLAufPList")});
    EXPECT_EQ(teil<QLineEdit>(auftrag, "ed_AuftragNr")->text(), QString::number(nr));
}

// "Disposition (1. Ebene)" of a production order position: the window lies
// inside the screen with its frame, "Schließen" is reached, and Escape
// closes it.
TEST_F(HaendeFenster, TheProductionDispositionFitsTheScreenAndClosesWithEscape)
{
    starten();
    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
    mv::vcl::Form* auftrag = fenster(QStringLiteral("TFLagerAuf"));
    ASSERT_NE(auftrag, nullptr);
    const int nr = wert(QStringLiteral("select min(AUFTRAGNR) from LAUFPOS where MENGE > 0")).toInt();
    ASSERT_GT(nr, 0);
    klicken(teil(auftrag, "ed_AuftragNr"));
    tippen(QString::number(nr));
    taste(Qt::Key_Return);
    mv::vcl::processMessages();
    auto* positionen = teil<QAbstractItemView>(auftrag, "brAufpos");
    ASSERT_NE(positionen, nullptr);
    ASSERT_GT(positionen->model()->rowCount(), 0);
    klicken(positionen->viewport(), positionen->visualRect(positionen->model()->index(0, 1)).center());
    QStringList gezeigt;
    m_dialog = [&](mv::vcl::Form& d) {
        gezeigt << d.className();
        if (d.className() != QLatin1String("TFDispoFertigung")) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(frei.contains(d.frameGeometry())) << d.width() << "x" << d.height();
        // room for the title bar of a window manager above the window
        EXPECT_LE(d.height() + 25, frei.height());
        EXPECT_TRUE(erreichbar(teil(&d, "BtEnde")));
        klicken(teil(&d, "Baum"));
        taste(Qt::Key_Escape);
        mv::vcl::processMessages();
        if (d.isVisible()) {
            ADD_FAILURE() << "Escape schließt das Fenster nicht";
            d.setModalResult(mv::vcl::mrCancel);
        }
    };
    klicken(teil(auftrag, "btnDisposition"));
    mv::vcl::processMessages();
    m_dialog = nullptr;
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("TFDispoFertigung"))) << gezeigt.join(QLatin1Char(',')).toStdString();
}

// The order's net value in its head is written as the positions' values
// beside it: thousands separated, two decimals ("1.380,20", not "1380,2").
TEST_F(HaendeFenster, TheOrdersNetValueIsFormattedAsItsPositionsValues)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    mv::vcl::Form* auftrag = fenster(QStringLiteral("TFAuftrag"));
    ASSERT_NE(auftrag, nullptr);
    auto* netto = teil<QLineEdit>(auftrag, "edNETTOSUMME");
    ASSERT_NE(netto, nullptr);
    for (const auto& [nr, text] : {std::pair{"26001", "1.380,20"}, {"26003", "1.060,99"}, {"26004", "0,00"}}) {
        SCOPED_TRACE(nr);
        // the number shown before is marked and typed over
        klicken(teil(auftrag, "edt_suchtxt"));
        taste(Qt::Key_Home);
        taste(Qt::Key_End, Qt::ShiftModifier);
        tippen(QString::fromLatin1(nr));
        taste(Qt::Key_Return);
        mv::vcl::processMessages();
        EXPECT_EQ(netto->text().toStdString(), text) << texte().toStdString();
    }
}

// The preview of a window in the taskbar shows while the mouse rests on the
// window's button, and goes once the mouse left the button or another
// window became the active one: it does not stay over the work area.
TEST_F(HaendeFenster, TheTaskbarsPreviewGoesWhenTheMouseLeavesOrAnotherWindowIsActivated)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    ASSERT_NE(fenster(QStringLiteral("TFAuftrag")), nullptr);
    auto* leiste = haupt()->findChild<mv::comp::TwowTaskBar*>(QStringLiteral("wowTaskBar_Moltrevo"));
    ASSERT_NE(leiste, nullptr);
    QWidget* vorschau = leiste->PreviewPanel();
    ASSERT_NE(vorschau, nullptr);
    QWidget* arbeitsbereich = haupt()->findChild<QMdiArea*>()->viewport();
    const auto knopf = [&] {
        for (auto* k : leiste->findChildren<mv::comp::TwowTaskBarButton*>())
            if (k->Caption().startsWith(QStringLiteral("Aufträge bearbeiten")))
                return k;
        return static_cast<mv::comp::TwowTaskBarButton*>(nullptr);
    };
    // the mouse moves onto the button and rests there until the preview shows
    const auto ruhen = [&] {
        mv::comp::TwowTaskBarButton* k = knopf();
        ASSERT_NE(k, nullptr);
        ASSERT_TRUE(erreichbar(k));
        QTest::mouseMove(k, k->rect().center() + QPoint(1, 0));
        QTest::mouseMove(k, k->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return vorschau->isVisible(); }, mv::e2e::kGeduldMs));
    };
    // the preview hidden, and none on its way
    const auto weg = [&](const char* wie) {
        SCOPED_TRACE(wie);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vorschau->isVisible() && !leiste->PreviewTimerActive(); },
                                    mv::e2e::kGeduldMs))
            << vorschau->geometry().x() << "," << vorschau->geometry().y();
    };

    ruhen();
    QTest::mouseMove(arbeitsbereich, arbeitsbereich->rect().center());
    weg("die Maus verließ den Knopf");

    ruhen();
    menue({QStringLiteral("Lager"), QStringLiteral("Lagerübersicht")});
    ASSERT_NE(fenster(QStringLiteral("TFLagerUebersicht")), nullptr);
    weg("ein anderes Fenster wurde aktiv");
}

// On a notebook's screen a window's commands are in view as it opens, with
// no rolling: the window's own row and the rows of its positions.
TEST_F(HaendeFenster, AWindowsCommandsAreInViewWithoutRolling)
{
    starten();
    const struct {
        QStringList menue;
        const char* klasse;
        // the number field and the demo's document typed into it
        const char* feld;
        const char* nummer;
        std::vector<const char*> knoepfe;
        // a page clicked then (its tab widget and caption) and its commands
        const char* seiten = nullptr;
        const char* seite = nullptr;
        std::vector<const char*> seitenknoepfe = {};
    } faelle[] = {
        {{QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")},
         "TFAuftrag",
         "edt_suchtxt",
         "26001",
         {"btn_new1", "btn_kopieren", "btn_loeschen1", "btn_print1", "LMDButton1", "btn_close1", "btArtikelListe",
          "BtPosLoesch", "btn_AufPosLast", "btn_AnzeigeAlle", "btn_OpenCloseKopfdaten"}},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Angebot")},
         "TFAngebot",
         "edt_AngebotNr",
         "15001",
         {"btn_Neu", "btn_Loeschen", "btn_Drucken", "btn_AuftragErzeugen", "btn_Schliessen", "btnStammartikel",
          "btnPositionLoeschen", "btn_AuftragZuordnen", "btn_AbsagegrundZuweisen", "btn_KopfUmschalten"}},
        {{QStringLiteral("Lager"), QStringLiteral("Lager: Artikel / Material")},
         "TFLager",
         "tTeileNr",
         "WINKEL-40",
         {"btnAktualisieren", "btnListe", "btnTeilAufrufen", "btnSchliessen", "btnLagerbestandZuteilen",
          "btnBestellungen", "tMenge", "tCharge"}},
        {{QStringLiteral("Lager"), QStringLiteral("Wareneingang buchen")},
         "TFWareneingangbuchung",
         "edBestellNr",
         "5010",
         {"btn_Aktualisieren", "btn_Buchen", "btn_EtikettDrucken", "btn_Exportieren", "btn_GridExport",
          "btn_Schliessen"}},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Kostenstellen")},
         "TFKostenst",
         "ed_Suche",
         "100",
         {"btn_ListeF8", "btn_Neu", "btn_Loeschen", "btn_Kostenstellenauswahl", "btn_Personalzuordnung",
          "btn_Schliessen", "btn_BildDatei", "btn_BildEntfernen", "btn_TextEditor", "cb_LAGER_ZUBUCHUNG_FERTIGTEIL"},
         "pc_Seiten",
         "Planung",
         {"btn_AlternativeNeu", "btn_AlternativeLoeschen", "btn_Kalender", "cb_Verteilen"}},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")},
         "TFKunden",
         "edt_Nummer",
         "10001",
         {"btn_ListeF8", "btn_Neu", "btn_Loeschen", "btn_Drucken", "btn_Auswahl", "btn_Ende", "btn_Suchen",
          "btn_AspNeu", "btn_AspBearbeiten", "btn_AspLoeschen"},
         "pc_Daten",
         "Aktionen",
         {"btn_AktNeu", "btn_AktAendern", "btn_AktLoeschen", "btn_Ende"}},
        {{QStringLiteral("Stammdaten"), QStringLiteral("Material")},
         "TFMatstamm",
         "edMaterialNr",
         "1",
         {"btnNeu", "btnDelete", "btnBewertungen", "btnRestErzeugen", "btnGruppeF8", "btnGewicht", "btnFormatwert",
          "btnFaktor", "btnProFirst", "btnPreisNeu", "btnNeueBestellung", "btn_Speichern", "btn_Schliessen"},
         "pc_Details",
         "Lager",
         {"btnReserviert", "btnLagerOeffnen", "btnAlleAufNull", "rbBewegungenZu", "btn_Schliessen"}},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Vorkalkulation")},
         "TFVkArtikel",
         "edt_suchtxt",
         "VK-1001",
         {"btn_VkListe", "btn_Aktualisieren", "btn_ArtikelNeu", "btn_Kopieren", "btn_VkLoeschen", "btn_Drucken",
          "BtInArtikel", "btn_Ende", "rbEinzelteil", "CBKalkulationFertig",
          "btn_StueLi_Neu", "btn_StueLi_KalkArtikel", "btn_StueLi_StammArtikel", "btn_StueLi_Loeschen",
          "btn_StueLi_KostenErmitteln", "btn_StueLi_EkPreisliste", "btArbET_Kostenstellenliste", "btArbET_loeschen",
          "pmi_ArbeitsplanLoeschen", "btArbET_Apl_aus_Artikel"},
         "Pctrl_Daten",
         "2. Kalkulation",
         {"btn_Kalkulation", "BtEinzelkostenHinzu", "BtEinzelkostenLoeschen", "BtZuschlagHinzu", "BtZuschlagLoeschen",
          "BtAuftragskostenHinzu", "BtAuftragskostenLoeschen", "BtEinmalkostenHinzu", "BtEinmalkostenLoeschen",
          "btn_Ende"}},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Vorkalkulation")},
         "TFVkArtikel",
         "edt_suchtxt",
         "VK-1001",
         {"btn_Ende"},
         "Pctrl_Daten",
         "3. Verkaufspreise",
         {"BtStaffelpreisNeu", "BtStaffelpreis_loeschen", "BtStaffelRech", "BtPreiseUebernehmen", "btnNeuerPreis",
          "btnLoeschen", "BtAngebotErzeugen", "cbRabattfaehig", "btn_AngebotPreise_Alle", "btn_AngebotPreise_Keine",
          "btn_Ende"}},
        // a part made of material: the commands of the material and of its
        // master above their data, beside the work plan
        {{QStringLiteral("Kalkulation"), QStringLiteral("Vorkalkulation")},
         "TFVkArtikel",
         "edt_suchtxt",
         "VK-1002",
         {"btMatList", "btMaterialbedarf_loeschen", "btAnzahl_Teile_rechnen", "btn_Materialpreis_aktualisieren",
          "btn_Materialstamm_Speichern", "btArbET_Kostenstellenliste", "btArbET_Apl_aus_Artikel", "btn_Ende"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.klasse);
        menue(fall.menue);
        mv::vcl::Form* f = fenster(QString::fromLatin1(fall.klasse));
        ASSERT_NE(f, nullptr);
        abwarten(f);
        klicken(teil(f, fall.feld));
        tippen(QString::fromLatin1(fall.nummer));
        taste(Qt::Key_Return);
        mv::vcl::processMessages();
        for (const char* knopf : fall.knoepfe)
            EXPECT_TRUE(erreichbar(teil(f, knopf))) << knopf;
        if (fall.seiten) {
            reiterKlicken(teil<QTabWidget>(f, fall.seiten), QString::fromUtf8(fall.seite));
            for (const char* knopf : fall.seitenknoepfe)
                EXPECT_TRUE(erreichbar(teil(f, knopf))) << knopf;
        }
        fensterSchliessen();
    }
}

// On a notebook's screen the pages a user turns to keep the window's
// commands and their own in view: the tab is reached as the window opens,
// and on the page turned to each command is reached with no rolling.
TEST_F(HaendeFenster, ThePagesOfAWindowKeepItsCommandsInViewWithoutRolling)
{
    starten();
    const struct {
        QStringList menue;
        const char* klasse;
        const char* reiter;
        const char* seite;
        std::vector<const char*> knoepfe;
    } faelle[] = {
        {{QStringLiteral("Fertigung"), QStringLiteral("Leitstand")},
         "TFLeitstand",
         "aopgr_Zeiten",
         "Statistik",
         {"btnDruckBzGrafik", "btnDruckBzDetails", "btnDruckLaGrafik", "btnDruckLaDetails", "btAktualisieren",
          "btnClose"}},
        {{QStringLiteral("Fertigung"), QStringLiteral("Leitstand")},
         "TFLeitstand",
         "aopgr_Zeiten",
         "Gebuchte Zeiten",
         {"btnZeitAendern", "btAktualisieren", "btnClose"}},
        {{QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belastung")},
         "TFKoststBelastung",
         "pcBelastung",
         "Detail",
         {"btnSortHoch", "btnSortRunter", "cbSortAbsteigend", "BtAktualisieren", "BtDrucken", "BtSchliessen"}},
        {{QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belastung")},
         "TFKoststBelastung",
         "pcBelastung",
         "Statistik",
         {"BtAktualisieren", "BtDrucken", "BtSchliessen"}},
        {{QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belegung")},
         "TFKostStBelegung",
         "pcBelegung",
         "Auftragsposition",
         {"grdAuftrag", "BtAktualisieren", "BtEnde"}},
        {{QStringLiteral("Fertigung"), QStringLiteral("Kostenstellen-Belegung (Terminierung)")},
         "TFrm_Terminierung_Matrix",
         "pgc_Matrix",
         "Summen Soll/Ist",
         {"btn_SollIst_FilterZuruecksetzen", "AdvGlowBtn_SollIst_Aktualisieren", "cb_SollIst_VerzugBerechnen",
          "btn_CSVExport", "btn_Schliessen"}},
        {{QStringLiteral("Fertigung"), QStringLiteral("Fertigungsübersicht")},
         "TFFertigungsuebersicht2",
         "pgc_Einstellungen",
         "Optionen, Sortierung und Spalten",
         {"rbn_MitKostenstellengruppen", "grd_KostStGruppenPlanung", "btn_MoveItemUp", "btn_MoveItemDown",
          "lvw_Spalten", "btn_Aktualisieren", "btn_Schliessen"}},
        {{QStringLiteral("Verkauf"), QStringLiteral("Umsatzstatistik")},
         "TFUmsatz",
         "pgc_Einstellungen",
         "Auswertung",
         {"cbVergleich", "rbSortWert", "rbKumWarengruppe", "btn_Aktualisieren", "btn_Drucken",
          "btn_Schiesen"}},
        {{QStringLiteral("Verkauf"), QStringLiteral("Umsatzstatistik")},
         "TFUmsatz",
         "pgc_Einstellungen",
         "Darstellungsoptionen",
         {"RGForm_3", "RGFarbe_1", "RGWerte_1", "edBalkenproSeite", "btn_Aktualisieren", "btn_Schiesen"}},
        {{QStringLiteral("Kalkulation"), QStringLiteral("Nachkalkulation Fertigungsaufträge")},
         "TFNKFertAuf",
         "aopgr_NKFertAuf",
         "Fertigung",
         {"wowGridKostZeit", "wowGridKostZeitDetail", "Btstarten", "btSchliessen"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.klasse) + " " + fall.seite);
        menue(fall.menue);
        mv::vcl::Form* f = fenster(QString::fromLatin1(fall.klasse));
        ASSERT_NE(f, nullptr);
        // the window's start has run: it fills the window, the page stays
        abwarten(f);
        auto* reiter = teil<QTabWidget>(f, fall.reiter);
        ASSERT_NE(reiter, nullptr);
        EXPECT_TRUE(erreichbar(reiter->tabBar()));
        reiterKlicken(reiter, QString::fromUtf8(fall.seite));
        mv::vcl::processMessages();
        for (const char* knopf : fall.knoepfe)
            EXPECT_TRUE(erreichbar(teil(f, knopf))) << knopf;
        fensterSchliessen();
    }
}

// The system settings keep "Speichern" and "Schließen" in view on every page
// of the master data a user goes through with the arrow key: a page higher
// than the room rolls in its place.
TEST_F(HaendeFenster, TheSystemSettingsKeepTheirButtonsInViewOnEveryPage)
{
    starten();
    menue({QStringLiteral("System"), QStringLiteral("Einstellungen")});
    mv::vcl::Form* f = fenster(QStringLiteral("TFSystemEinstellung"));
    ASSERT_NE(f, nullptr);
    auto* baum = teil<QTreeWidget>(f, "fcTV_Menue");
    ASSERT_NE(baum, nullptr);
    QTreeWidgetItem* stammdaten = baum->topLevelItem(0);
    ASSERT_NE(stammdaten, nullptr);
    ASSERT_EQ(stammdaten->text(0), QStringLiteral("Stammdaten"));
    klicken(baum->viewport(), baum->visualItemRect(stammdaten).center());
    QStringList besucht;
    for (int i = 0; i < 200; ++i) {
        QTreeWidgetItem* k = baum->currentItem();
        ASSERT_NE(k, nullptr);
        QTreeWidgetItem* oben = k;
        while (oben->parent())
            oben = oben->parent();
        if (oben != stammdaten)
            break;
        besucht << k->text(0);
        mv::vcl::processMessages();
        EXPECT_TRUE(erreichbar(teil(f, "btn_DatenSpeichern"))) << k->text(0).toStdString();
        EXPECT_TRUE(erreichbar(teil(f, "btnClose"))) << k->text(0).toStdString();
        taste(Qt::Key_Down);
    }
    // the master data's pages, among them the long ones of the order and the
    // delivery note
    EXPECT_GT(besucht.size(), 15) << besucht.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(besucht.contains(QStringLiteral("Auftrag"))) << besucht.join(QLatin1Char(',')).toStdString();
}

// The Excel formulas on a notebook's screen: the formula of either type
// chosen in the list shows the settings of its type, and they and the
// window's buttons are reached with no rolling.
TEST_F(HaendeFenster, TheExcelFormulasOfEitherTypeKeepTheirButtonsInView)
{
    ausfuehren(QStringLiteral("INSERT INTO EXCELFORMELN (RUBRIK, FORMELBEZ, FORMELTYP, ZELLEEINGABE1INHALT, "
                              "FINDSPALTE1, FINDBEREICHSNAME, FINDRUCKGABESPALTE1, EXCELDATEIERFORDERLICH) "
                              "VALUES ('EK-Preise', 'Preis nach Dicke', 'Find', 'Dicke', 'A', 'Preise', 'C', 'N')"));
    starten();
    const struct {
        const char* formel;
        const char* gruppe;
        std::vector<const char*> teile;
    } faelle[] = {
        {"Blechzuschnitt", "gb_Formel", {"cb_Zelle1", "cb_Rueckgabe3", "ed_Test3", "ed_Ergebnis3"}},
        {"Preis nach Dicke", "gb_Find", {"cb_FindInhalt1", "cb_Bereich", "ed_FindRueckgabe3", "ed_Ergebnis3"}},
    };
    QStringList gezeigt;
    m_dialog = [&](mv::vcl::Form& d) {
        gezeigt << d.className();
        auto* liste = teil<mv::comp::TwowCustomDBGrid>(&d, "grd_Formeln");
        for (const auto& fall : faelle) {
            SCOPED_TRACE(fall.formel);
            const int zeile = liste ? zeileMit(liste, QStringLiteral("FORMELBEZ"), QString::fromUtf8(fall.formel)) : -1;
            EXPECT_GE(zeile, 0);
            if (zeile < 0)
                continue;
            zelleKlicken(liste, zeile, QStringLiteral("FORMELBEZ"));
            mv::vcl::processMessages();
            EXPECT_TRUE(teil(&d, fall.gruppe)->isVisible());
            for (const char* name : fall.teile)
                EXPECT_TRUE(erreichbar(teil(&d, name))) << name;
            for (const char* knopf : {"btn_Hinzufuegen", "btn_Loeschen", "btn_Schliessen"})
                EXPECT_TRUE(erreichbar(teil(&d, knopf))) << knopf;
        }
        d.setModalResult(mv::vcl::mrCancel);
    };
    menue({QStringLiteral("System"), QStringLiteral("Excel-Formeln")});
    m_dialog = nullptr;
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("TFExcelFormeln"))) << gezeigt.join(QLatin1Char(',')).toStdString();
}

// The order's head pages fold away on a notebook's screen; "v" shows them in
// place of the positions (the commands below stay in view), "^" brings the
// positions back.
TEST_F(HaendeFenster, TheOrdersHeadPagesTakeThePlaceOfItsPositionsOnASmallScreen)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    mv::vcl::Form* auftrag = fenster(QStringLiteral("TFAuftrag"));
    ASSERT_NE(auftrag, nullptr);
    klicken(teil(auftrag, "edt_suchtxt"));
    tippen(QStringLiteral("26001"));
    taste(Qt::Key_Return);
    mv::vcl::processMessages();
    QWidget* positionen = teil(auftrag, "aopgr_Auftragspositionen");
    QWidget* kopf = teil(auftrag, "PageControl1");
    ASSERT_TRUE(positionen && kopf);
    EXPECT_TRUE(erreichbar(teil(auftrag, "btArtikelListe")));
    EXPECT_FALSE(kopf->isVisible());

    klicken(teil(auftrag, "btn_OpenCloseKopfdaten"));
    EXPECT_TRUE(kopf->isVisible());
    EXPECT_FALSE(positionen->isVisible());
    EXPECT_EQ(teil<QLineEdit>(auftrag, "dbe_Name")->text(), QStringLiteral("Alpha Maschinenbau GmbH"));
    for (const char* knopf : {"btKundenFenster", "btn_new1", "btn_close1", "btn_OpenCloseKopfdaten"})
        EXPECT_TRUE(erreichbar(teil(auftrag, knopf))) << knopf;

    klicken(teil(auftrag, "btn_OpenCloseKopfdaten"));
    EXPECT_FALSE(kopf->isVisible());
    EXPECT_TRUE(positionen->isVisible());
    EXPECT_TRUE(erreichbar(teil(auftrag, "btArtikelListe")));
}

// The article window on a notebook's screen: its header starts folded to
// its type row, so the commands of its pages are in view without rolling
// ("Lager" as it opens, "Stammdaten" with the costs shown); "▼" shows the
// header's fields in place of the pages, "▲" brings the pages back.
TEST_F(HaendeFenster, TheArticlesHeaderTakesThePlaceOfItsPagesOnASmallScreen)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Artikel")});
    mv::vcl::Form* artikel = fenster(QStringLiteral("TFArtikel"));
    ASSERT_NE(artikel, nullptr);
    klicken(teil(artikel, "edt_Artikelnummer"));
    tippen(QStringLiteral("WINKEL-40"));
    taste(Qt::Key_Return);
    mv::vcl::processMessages();
    auto* seiten = teil<QTabWidget>(artikel, "aopgr_Artikel");
    QWidget* felder = teil(artikel, "pnl_Kopffelder");
    ASSERT_TRUE(seiten && felder);
    EXPECT_FALSE(felder->isVisible());
    for (const char* knopf : {"btn_Neu", "btn_Schliessen", "btn_Historie", "btn_Lieferantenbewertung", "btn_TypAendern",
                              "btn_Kopfdaten", "btn_Inventur", "btn_Berichtigung", "btn_InsLager"})
        EXPECT_TRUE(erreichbar(teil(artikel, knopf))) << knopf;

    reiterKlicken(seiten, QStringLiteral("Stammdaten"));
    // on its box (the row is wider than box and text)
    QWidget* kosten = teil(artikel, "chk_KostenZeigen");
    ASSERT_NE(kosten, nullptr);
    klicken(kosten, QPoint(8, kosten->height() / 2));
    EXPECT_TRUE(teil(artikel, "edt_Herstellkosten")->isVisible());
    for (const char* knopf : {"btn_Meldebestand", "btn_Kostenstelle", "btn_Verfuegbarkeit", "chk_GeloeschteEMPB",
                              "btn_Schliessen"})
        EXPECT_TRUE(erreichbar(teil(artikel, knopf))) << knopf;

    klicken(teil(artikel, "btn_Kopfdaten"));
    EXPECT_TRUE(felder->isVisible());
    EXPECT_FALSE(seiten->isVisible());
    for (const char* knopf : {"btn_Bezeichnung", "btn_Identnummer", "btn_Warengruppe", "dbPersKz", "btn_Schliessen"})
        EXPECT_TRUE(erreichbar(teil(artikel, knopf))) << knopf;

    klicken(teil(artikel, "btn_Kopfdaten"));
    EXPECT_FALSE(felder->isVisible());
    EXPECT_TRUE(seiten->isVisible());
    EXPECT_TRUE(erreichbar(teil(artikel, "btn_Verfuegbarkeit")));
}

// "Aktualisieren" of the payment window with no invoice number asks for one
// (and does not talk of integer values).
TEST_F(HaendeFenster, APaymentWithoutAnInvoiceNumberAsksForOne)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Zahlung")});
    mv::vcl::Form* zahlung = fenster(QStringLiteral("TFZahlung"));
    ASSERT_NE(zahlung, nullptr);
    m_boxen.clear();
    klicken(teil(zahlung, "BtSuchen"));
    mv::vcl::processMessages();
    EXPECT_EQ(m_boxen.texts(), QStringList{QStringLiteral("Bitte geben Sie eine Rechnungs-/Gutschriftnummer an.")});
}

// what the program hands to the desktop, instead of opening it
class Desktop : public mv::win::ShellLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        geoeffnet << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
    QStringList geoeffnet;
};

// "Hilfe" and "Hilfe - Suchfunktion" open the user guide installed with the
// program (the demo's help folder holds no pages); "Info" shows the change
// log of the installation and "Info.rtf öffnen" opens it.
TEST_F(HaendeFenster, HelpOpensTheInstalledGuideAndInfoItsChangeLog)
{
    Desktop desktop;
    mv::win::setShellLauncher(&desktop);
    starten();
    for (const char* eintrag : {"Hilfe", "Hilfe - Suchfunktion"}) {
        SCOPED_TRACE(eintrag);
        desktop.geoeffnet.clear();
        m_boxen.clear();
        menue({QStringLiteral("Hilfe"), QString::fromUtf8(eintrag)});
        EXPECT_EQ(m_boxen.texts(), QStringList());
        ASSERT_EQ(desktop.geoeffnet.size(), 1);
        EXPECT_TRUE(desktop.geoeffnet[0].endsWith(QStringLiteral("/share/moltrevo/Hilfe/README.md")))
            << desktop.geoeffnet[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(desktop.geoeffnet[0]));
    }
    desktop.geoeffnet.clear();
    menue({QStringLiteral("Hilfe"), QStringLiteral("Info")});
    mv::vcl::Form* info = fenster(QStringLiteral("TFInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(teil<QTextEdit>(info, "memInfo")->toPlainText().trimmed().isEmpty());
    klicken(teil(info, "btnInfoRtf"));
    EXPECT_EQ(m_boxen.texts(), QStringList());
    ASSERT_EQ(desktop.geoeffnet.size(), 1);
    EXPECT_TRUE(desktop.geoeffnet[0].endsWith(QStringLiteral("/Info.rtf"))) << desktop.geoeffnet[0].toStdString();
    mv::win::setShellLauncher(nullptr);
}

} // namespace
