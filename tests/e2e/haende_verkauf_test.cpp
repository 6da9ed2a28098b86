// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "articles/preise/preisdialoge.h"
#include "components/containers/wowscrolltile.h"
#include "components/grid/dbgrid.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/dialoge/auftragneu.h"
#include "orders/liste/aufliste.h"
#include "orders/uebersicht/foffkundauf2.h"
#include "partners/kunden/fkunden.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/screen.h"
#include "quotations/anfrageform/fkundenanfrage.h"
#include "quotations/anfrageliste/fkundenanfrposauswahl.h"
#include "quotations/angebotauswahl/fangposauswahl.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/vkartikel/fvkartikel.h"
#include "shipping/versandvariante/fversandauftragtarv.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;

class HaendeVerkauf : public mv::e2e::Installation {
protected:
    // the window of the menu entry with the record whose number is typed
    // into its number field
    template <class T>
    T* oeffnen(const QStringList& menuepfad, QLineEdit* T::*nummernfeld, int nr)
    {
        menue(menuepfad);
        T* f = fenster<T>();
        if (!f) {
            ADD_FAILURE() << "kein Fenster " << menuepfad.join(QStringLiteral(" › ")).toStdString() << ": "
                          << texte().toStdString();
            return nullptr;
        }
        eingeben(f->*nummernfeld, QString::number(nr));
        return f;
    }
};

// --- quotation to order: the highlighted, double-clicked or ticked row is the choice --

TEST_F(HaendeVerkauf, AuftragAusAngebotNimmtDieZeileDieDerBenutzerWaehlt)
{
    starten();
    const int angebot = 15001;  // the demo quotation of HALTER-BG and GESTELL-BG
    // its rows as article rows (the demo writes a kind the order position cannot take)
    ausfuehren(QStringLiteral("update ANGEBOTPOS set PREISART = 'A' where ANGEBOTNR = %1").arg(angebot));
    enum class Wahl { Markiert, Doppelklick, Leertaste };
    const struct {
        Wahl wahl;
        const char* name;
    } faelle[] = {{Wahl::Markiert, "row highlighted, Übernehmen"},
                  {Wahl::Doppelklick, "row double-clicked"},
                  {Wahl::Leertaste, "row ticked with Space, then another row highlighted, Übernehmen"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher =
            wert(QStringLiteral("select count(*) from AUFPOS where ANGEBOTNR = %1").arg(angebot)).toInt();
        auto* f = oeffnen<TFAngebot>({QStringLiteral("Kalkulation"), QStringLiteral("Angebot")},
                                     &TFAngebot::edt_AngebotNr, angebot);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->AngebotNr(), angebot) << texte().toStdString();
        bool gewaehlt = false;
        m_dialog = [&](mv::vcl::Form& d) {
            if (auto* art = qobject_cast<TFAuftragNeu*>(&d)) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(art));
                klicken(art->btn_Uebernehmen);
                return;
            }
            auto* p = qobject_cast<TFAngpos_Auswahl*>(&d);
            if (!p) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
            // rows ordered before by the other cases are offered again
            klicken(p->rbn_AllePos);
            mv::comp::TwowCustomDBGrid* g = p->grdAngpos;
            const int halter = zeileMit(g, QStringLiteral("ARTIKELNR"), QStringLiteral("HALTER-BG"));
            const int gestell = zeileMit(g, QStringLiteral("ARTIKELNR"), QStringLiteral("GESTELL-BG"));
            if (halter < 0 || gestell < 0) {
                ADD_FAILURE() << "the picker lists " << g->Count() << " rows";
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            switch (fall.wahl) {
            case Wahl::Markiert:
                zelleKlicken(g, halter, QStringLiteral("ARTIKELNR"));
                klicken(p->btn_Uebernehmen);
                break;
            case Wahl::Doppelklick:
                zelleDoppelklicken(g, halter, QStringLiteral("ARTIKELNR"));
                break;
            case Wahl::Leertaste:
                zelleKlicken(g, halter, QStringLiteral("ARTIKELNR"));
                taste(Qt::Key_Space);
                zelleKlicken(g, gestell, QStringLiteral("ARTIKELNR"));
                klicken(p->btn_Uebernehmen);
                break;
            }
            gewaehlt = !p->isVisible();
            if (p->isVisible())
                d.setModalResult(mv::vcl::mrCancel);
        };
        m_boxen.clear();
        // the quotation's buttons lie at the lower edge of a notebook's work area
        hinrollen(f->btn_AuftragErzeugen);
        klicken(f->btn_AuftragErzeugen);
        m_dialog = nullptr;
        EXPECT_TRUE(gewaehlt) << texte().toStdString();
        EXPECT_FALSE(m_boxen.contains(QStringLiteral("Bitte treffen Sie eine Auswahl.")));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where ANGEBOTNR = %1").arg(angebot)).toInt(),
                  vorher + 1)
            << texte().toStdString();
        EXPECT_EQ(wert(QStringLiteral("select first 1 ARTIKELNR from AUFPOS where ANGEBOTNR = %1 order by NUMMER desc")
                           .arg(angebot))
                      .toString()
                      .trimmed(),
                  QStringLiteral("HALTER-BG"));
        fensterSchliessen();
    }
}

// --- enquiry: "In Kalkulation" acts on the highlighted position, "Nein" cancels ------

TEST_F(HaendeVerkauf, InKalkulationNimmtDieMarkiertePositionUndNeinBrichtAb)
{
    starten();
    // the demo enquiry "AB-12": position 1 the pre-calculated VK-1001, position 2
    // WINKEL-40 without pre-calculation
    const int anfrage =
        wert(QStringLiteral("select NUMMER from KUNDANFRAGEKOPF where KUNDANFRAGENR = 'AB-12'")).toInt();
    ASSERT_GT(anfrage, 0);
    const QString frage = QStringLiteral("ist als Vorkalkulation nicht vorhanden");
    const struct {
        const char* artikel;
        QList<int> antworten;  // the note that the article is in the master, the question whether to create it
        const char* geladen;   // the article the pre-calculation window shows; none: no window
    } faelle[] = {{"WINKEL-40", {mv::vcl::mrOk, mv::vcl::mrNo}, nullptr}, {"VK-1001", {}, "VK-1001"}};
    auto* f = oeffnen<TFKundenAnfrage>({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")},
                                       &TFKundenAnfrage::tAnfrageNr, anfrage);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->AnfrageNr(), anfrage) << texte().toStdString();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.artikel);
        const int zeile = zeileMit(f->grdAnfragePos, QStringLiteral("ARTIKELNR"), QLatin1String(fall.artikel));
        ASSERT_GE(zeile, 0);
        zelleKlicken(f->grdAnfragePos, zeile, QStringLiteral("ANFRAGEPOS"));
        m_boxen.clear();
        for (int a : fall.antworten)
            m_boxen.answer(a);
        klicken(f->BtKalkulation);
        // asked about the highlighted position only, and only when it has no pre-calculation
        EXPECT_EQ(m_boxen.contains(frage), fall.geladen == nullptr) << texte().toStdString();
        if (m_boxen.contains(frage))
            EXPECT_TRUE(m_boxen.contains(QLatin1String(fall.artikel))) << texte().toStdString();
        auto* vk = fenster<TFVkArtikel>();
        if (fall.geladen) {
            ASSERT_NE(vk, nullptr) << texte().toStdString();
            EXPECT_EQ(vk->Geladene_Nummer(), QLatin1String(fall.geladen));
            klicken(vk->btn_Ende);
        } else {
            EXPECT_EQ(vk, nullptr) << "an empty pre-calculation stays open";
        }
        mv::vcl::processMessages();
        EXPECT_EQ(fenster<TFVkArtikel>(), nullptr);
    }
}

// --- enquiry to quotation: the pickers list the positions a user can take over ------

TEST_F(HaendeVerkauf, AngebotAusAnfrageListetDieOffenenPositionen)
{
    starten();
    // a new enquiry of ALPHA: two master articles, not calculated
    const int anfrage = wert(QStringLiteral("select gen_id(GEN_KUNDANFRAGEKOPF, 1) from RDB$DATABASE")).toInt();
    ausfuehren(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDANFRAGENR, KUNDENNR, NAME, ANFRAGEDATUM) "
                              "values (%1, 'HV-1', '10001', 'Alpha Maschinenbau GmbH', current_date)")
                   .arg(anfrage));
    int pos = 0;
    for (const char* artikel : {"WINKEL-40", "GESTELL-BG"})
        ausfuehren(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, MENGE, MEHNR, ARTIKELNR, "
                                  "ARTIKELBEZEICHNUNG, KALKULIERT, PREISART) values (gen_id(GEN_KUNDANFRAGEPOS, 1), %1, "
                                  "%2, 10, 1, '%3', '%3', 'N', 'A')")
                       .arg(anfrage)
                       .arg(++pos)
                       .arg(QLatin1String(artikel)));
    auto* f = oeffnen<TFKundenAnfrage>({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")},
                                       &TFKundenAnfrage::tAnfrageNr, anfrage);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->AnfrageNr(), anfrage) << texte().toStdString();

    // in the picker the user highlights a row and takes it over
    QStringList gelistet;
    auto waehlen = [&](const QString& artikel) {
        return [&gelistet, artikel](mv::vcl::Form& d) {
            if (auto* m = qobject_cast<TFArtikelMenge*>(&d)) {
                // a master article asks for the quantity of its price
                EXPECT_TRUE(QTest::qWaitForWindowExposed(m));
                klicken(m->edt_Menge);
                taste(Qt::Key_A, Qt::ControlModifier);
                tippen(QStringLiteral("10"));
                klicken(m->btn_Uebernehmen);
                return;
            }
            auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d);
            if (!p) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
            gelistet.clear();
            for (int i = 0; i < p->grdKundAnfrPos->Count(); ++i)
                gelistet << p->grdKundAnfrPos->GetAsStringByIndex(i, QStringLiteral("ARTIKELNR")).trimmed();
            const int zeile = zeileMit(p->grdKundAnfrPos, QStringLiteral("ARTIKELNR"), artikel);
            if (zeile < 0) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            zelleKlicken(p->grdKundAnfrPos, zeile, QStringLiteral("ARTIKELNR"));
            klicken(p->btn_Uebernehmen);
            if (p->isVisible())
                d.setModalResult(mv::vcl::mrCancel);
        };
    };
    m_dialog = waehlen(QStringLiteral("WINKEL-40"));
    m_boxen.answer(mv::vcl::mrYes);  // "ein neues Angebot erzeugen?"
    klicken(f->btn_AngebotErzeugen);
    m_dialog = nullptr;
    EXPECT_EQ(gelistet, QStringList({QStringLiteral("WINKEL-40"), QStringLiteral("GESTELL-BG")})) << texte().toStdString();
    const int angebot =
        wert(QStringLiteral("select max(ANGEBOTNR) from ANGEBOTPOS where ANFRAGENR = %1").arg(anfrage)).toInt();
    ASSERT_GT(angebot, 0) << texte().toStdString();

    // "+ Anfrageartikel" in the quotation offers the position not taken yet
    auto* a = fenster<TFAngebot>();
    ASSERT_NE(a, nullptr) << texte().toStdString();
    ASSERT_EQ(a->AngebotNr(), angebot);
    m_dialog = waehlen(QStringLiteral("GESTELL-BG"));
    klicken(a->btnAngefrArtikel);
    m_dialog = nullptr;
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("GESTELL-BG")}) << texte().toStdString();
    // both positions of the enquiry in the quotation (with the frame's additional article)
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and ANFRAGENR = %2 and "
                                  "ARTIKELNR in ('WINKEL-40', 'GESTELL-BG')")
                       .arg(angebot)
                       .arg(anfrage))
                  .toInt(),
              2);
}

// --- pre-calculation: the costs made anew keep weights and overhead rates -------------

TEST_F(HaendeVerkauf, KostenNeuErmittelnBehaeltGewichtUndGemeinkosten)
{
    starten();
    const struct {
        const char* artikel;
        QList<int> antworten;  // on loading: the note on the master article, the question whether to create it
        const char* kopf;      // head values that stay
    } faelle[] = {
        // the demo's laser-cut bracket: a single part whose weight its material gives
        {"VK-1002", {}, "GEWICHT || ' / ' || HERSTELLKOSTEN || ' / ' || KALKPREIS"},
        // a new pre-calculation of a master assembly: its weight, and an overhead
        // rate in percent among the standard material costs
        {"GESTELL-BG", {mv::vcl::mrOk, mv::vcl::mrYes}, "GEWICHT"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.artikel);
        const QString artikel = QLatin1String(fall.artikel);
        const QString kopf = QStringLiteral("select %1 from VKARTIKEL where ARTIKELNR = '%2'")
                                 .arg(QLatin1String(fall.kopf), artikel);
        const QString saetze = QStringLiteral("select list(KOSTENART || ' ' || WERT || ' %', ', ') from VKARTIKELKOSTEN "
                                              "where ARTIKELNR = '%1' and EINHEIT = 2")
                                   .arg(artikel);
        menue({QStringLiteral("Kalkulation"), QStringLiteral("Vorkalkulation")});
        auto* v = fenster<TFVkArtikel>();
        ASSERT_NE(v, nullptr) << texte().toStdString();
        for (int a : fall.antworten)
            m_boxen.answer(a);
        eingeben(v->edt_suchtxt, artikel);
        ASSERT_EQ(v->Geladene_Nummer(), artikel) << texte().toStdString();
        const QString vorher = wert(kopf).toString();
        const QString saetzeVorher = wert(saetze).toString();
        EXPECT_FALSE(vorher.startsWith(QStringLiteral("0.000"))) << vorher.toStdString();
        // the tab "2. Kalkulation", "Kosten gemäß Artikeldaten neu ermitteln"
        QTabBar* reiter = v->Pctrl_Daten->tabBar();
        klicken(reiter, reiter->tabRect(1).center());
        klicken(v->btn_Kalkulation);
        EXPECT_EQ(wert(kopf).toString(), vorher) << texte().toStdString();
        EXPECT_EQ(wert(saetze).toString(), saetzeVorher);
        fensterSchliessen();
    }
}

// --- the order list: the newest first, and what another workstation saved -------------

TEST_F(HaendeVerkauf, AuftragslisteZeigtDieNeuestenZuerstAuchVomAnderenArbeitsplatz)
{
    starten();
    // an order of today, saved by another workstation (the demo's order
    // history is numbered above the counter)
    auto anlegen = [this] {
        const int nr = wert(QStringLiteral("select gen_id(GEN_AUFSTAMM, 1) from RDB$DATABASE")).toInt();
        ausfuehren(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, NAME, AUFTRAGTYP, BESTDATUM, BEARBEITER) "
                                  "values (%1, '10001', 'Alpha Maschinenbau GmbH', 'Auftrag', current_date, 'Platz 2')")
                       .arg(nr));
        return QString::number(nr);
    };
    const QString heute = anlegen();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsliste")});
    auto* liste = fenster<TFAufliste>();
    ASSERT_NE(liste, nullptr) << texte().toStdString();
    // among today's orders at the top of the list
    const int zeile = zeileMit(liste->wowGrdAuftrag, QStringLiteral("AUFTRAGNR"), heute);
    ASSERT_GE(zeile, 0) << texte().toStdString();
    for (int i = 0; i <= zeile; ++i)
        EXPECT_EQ(liste->wowGrdAuftrag->GetAsDateTimeByIndex(i, QStringLiteral("BESTDATUM")).date(),
                  QDate::currentDate());

    // the user works in the order window meanwhile, then comes back to the list
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr) << texte().toStdString();
    klickenVorn(auftrag->edt_suchtxt);
    const QString spaeter = anlegen();
    EXPECT_EQ(zeileMit(liste->wowGrdAuftrag, QStringLiteral("AUFTRAGNR"), spaeter), -1);
    klickenVorn(liste->wowGrdAuftrag);
    EXPECT_GE(zeileMit(liste->wowGrdAuftrag, QStringLiteral("AUFTRAGNR"), spaeter), 0) << texte().toStdString();
}

// --- quotation: a price typed into its cell, F2 where the cursor is, the terms printed --

TEST_F(HaendeVerkauf, AngebotspreisGetipptF2AmCursorZahlungszielImDruck)
{
    starten();
    const int angebot = 15001;
    // a payment term whose invoice text names the discount and net dates, and
    // a row of an article still without price
    ausfuehren(QStringLiteral("update ANGEBOTSTAMM set ZAHLZIELNR = 2 where ANGEBOTNR = %1").arg(angebot));
    ausfuehren(QStringLiteral("update ANGEBOTPOS set EINZELPREIS = 0, SUMME = 0 where ANGEBOTNR = %1 and "
                              "ARTIKELNR = 'HALTER-BG'")
                   .arg(angebot));
    auto* f = oeffnen<TFAngebot>({QStringLiteral("Kalkulation"), QStringLiteral("Angebot")}, &TFAngebot::edt_AngebotNr,
                                 angebot);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->AngebotNr(), angebot) << texte().toStdString();
    mv::comp::TwowCustomDBGrid* g = f->grdAngebotPos;
    const int zeile = zeileMit(g, QStringLiteral("ARTIKELNR"), QStringLiteral("HALTER-BG"));
    ASSERT_GE(zeile, 0);

    // F2 on the description opens its text editor, on the price the cell's editor
    QStringList dialoge;
    m_dialog = [&dialoge](mv::vcl::Form& d) {
        dialoge << d.className();
        d.setModalResult(mv::vcl::mrCancel);
    };
    vorn(g);
    zelleKlicken(g, zeile, QStringLiteral("ARTIKELBEZ"));
    taste(Qt::Key_F2);
    EXPECT_EQ(dialoge, QStringList{QStringLiteral("TFArtikelbez")});
    dialoge.clear();
    vorn(g);
    zelleKlicken(g, zeile, QStringLiteral("EINZELPREIS"));
    taste(Qt::Key_F2);
    EXPECT_TRUE(dialoge.isEmpty()) << dialoge.join(QLatin1Char(',')).toStdString();
    m_dialog = nullptr;
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("12,5"));
    taste(Qt::Key_Return);
    EXPECT_EQ(wert(QStringLiteral("select EINZELPREIS || ' / ' || SUMME from ANGEBOTPOS where ANGEBOTNR = %1 and "
                                  "ARTIKELNR = 'HALTER-BG'")
                       .arg(angebot))
                  .toString(),
              QStringLiteral("12.50000000000000 / 625.0000000000000"))
        << texte().toStdString();

    // the printed terms are those of quotations and confirmations, without placeholders
    hinrollen(f->btn_Drucken);
    klicken(f->btn_Drucken);
    const QString text = letzterDruck();
    EXPECT_TRUE(text.contains(QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("#Sk1Dat")) || text.contains(QStringLiteral("#NettoDat")))
        << text.toStdString();
}

// --- the order head: Tab moves through its fields without the window moving ----------

TEST_F(HaendeVerkauf, TabImAuftragskopfVerschiebtDasFensterNicht)
{
    starten();
    auto* f = oeffnen<TFAuftrag>({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")},
                                 &TFAuftrag::edt_suchtxt, 26001);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Auftragsnummer(), 26001) << texte().toStdString();
    klicken(f->tBestellNr);
    const QPoint zusatz = f->btnZusatzArtikel->mapToGlobal(QPoint());
    const QStringList folge{QStringLiteral("tProjektNr"), QStringLiteral("cbxUser"), QStringLiteral("cbxZustaendig"),
                            QStringLiteral("lcZustaendig_Fertigung"), QStringLiteral("btn_OpenCloseKopfdaten")};
    for (const QString& naechstes : folge) {
        taste(Qt::Key_Tab);
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_EQ(fokus->objectName(), naechstes);
        // what the user sees stays where it was: the next click hits what he aims at
        EXPECT_EQ(f->btnZusatzArtikel->mapToGlobal(QPoint()), zusatz) << naechstes.toStdString();
        EXPECT_TRUE(erreichbar(fokus)) << naechstes.toStdString();
    }
}

// --- the sales road: customer, enquiry, quotation, order, order list -------------------

TEST_F(HaendeVerkauf, VerkaufswegVomKundenBisZurAuftragsliste)
{
    starten();
    // the customer ALPHA in the customer master
    menue({QStringLiteral("Stammdaten"), QStringLiteral("Kunden / Interessenten")});
    auto* kunde = fenster<TFKunden>();
    ASSERT_NE(kunde, nullptr) << texte().toStdString();
    eingeben(kunde->edt_Nummer, QStringLiteral("10001"));
    EXPECT_EQ(kunde->Schluessel(), QStringLiteral("10001")) << texte().toStdString();
    fensterSchliessen();

    // the enquiry: "Neu", the customer number, one position typed into the grid
    menue({QStringLiteral("Kalkulation"), QStringLiteral("Anfragen von Kunden")});
    auto* anfrage = fenster<TFKundenAnfrage>();
    ASSERT_NE(anfrage, nullptr) << texte().toStdString();
    klickenVorn(anfrage->btn_AnfrageNeu);
    const int anfrageNr = anfrage->AnfrageNr();
    ASSERT_GT(anfrageNr, 0) << texte().toStdString();
    eingeben(anfrage->edKdNr, QStringLiteral("10001"));
    klicken(anfrage->btPositionNeu);
    mv::comp::TwowCustomDBGrid* pos = anfrage->grdAnfragePos;
    ASSERT_EQ(pos->Count(), 1) << texte().toStdString();
    const struct {
        const char* feld;
        const char* text;
    } zellen[] = {{"ARTIKELNR", "WINKEL-40"}, {"MENGE", "100"}};
    for (const auto& z : zellen)
        zelleTippen(pos, 0, QLatin1String(z.feld), QLatin1String(z.text));
    EXPECT_EQ(wert(QStringLiteral("select ARTIKELNR || '/' || cast(MENGE as integer) from KUNDANFRAGEPOS where "
                                  "ANFRAGENR = %1")
                       .arg(anfrageNr))
                  .toString(),
              QStringLiteral("WINKEL-40/100"))
        << texte().toStdString();

    // the quotation of the position, its price typed in, printed
    m_dialog = [](mv::vcl::Form& d) {
        auto* p = qobject_cast<TFKundenAnfrPosAuswahl*>(&d);
        if (!p) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        zeileWaehlen(p->grdKundAnfrPos, QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"), p->btn_Uebernehmen);
    };
    m_boxen.answer(mv::vcl::mrYes);
    klicken(anfrage->btn_AngebotErzeugen);
    m_dialog = nullptr;
    auto* angebot = fenster<TFAngebot>();
    ASSERT_NE(angebot, nullptr) << texte().toStdString();
    const int angebotNr = angebot->AngebotNr();
    ASSERT_EQ(wert(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and ANFRAGENR = %2")
                       .arg(angebotNr)
                       .arg(anfrageNr))
                  .toInt(),
              1)
        << texte().toStdString();
    mv::comp::TwowCustomDBGrid* apos = angebot->grdAngebotPos;
    const int winkel = zeileMit(apos, QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"));
    ASSERT_GE(winkel, 0);
    vorn(apos);
    zelleKlicken(apos, winkel, QStringLiteral("EINZELPREIS"));
    taste(Qt::Key_F2);
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(QStringLiteral("1,80"));
    taste(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select EINZELPREIS from ANGEBOTPOS where ANGEBOTNR = %1 and ARTIKELNR = "
                                         "'WINKEL-40'")
                              .arg(angebotNr))
                         .toDouble(),
                     1.8)
        << texte().toStdString();
    hinrollen(angebot->btn_Drucken);
    klicken(angebot->btn_Drucken);
    const QString druck = letzterDruck();
    for (const QString& t : {QString::number(angebotNr), QStringLiteral("WINKEL-40"), QStringLiteral("1,80")})
        EXPECT_TRUE(druck.contains(t)) << t.toStdString() << " fehlt in\n" << druck.toStdString();

    // the order of the quotation's position
    m_dialog = [](mv::vcl::Form& d) {
        if (auto* art = qobject_cast<TFAuftragNeu*>(&d)) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(art));
            klicken(art->btn_Uebernehmen);
            return;
        }
        auto* p = qobject_cast<TFAngpos_Auswahl*>(&d);
        if (!p) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        zeileWaehlen(p->grdAngpos, QStringLiteral("ARTIKELNR"), QStringLiteral("WINKEL-40"), p->btn_Uebernehmen);
    };
    hinrollen(angebot->btn_AuftragErzeugen);
    klickenVorn(angebot->btn_AuftragErzeugen);
    m_dialog = nullptr;
    const int auftragNr =
        wert(QStringLiteral("select max(AUFTRAGNR) from AUFPOS where ANGEBOTNR = %1").arg(angebotNr)).toInt();
    ASSERT_GT(auftragNr, 0) << texte().toStdString();
    EXPECT_EQ(wert(QStringLiteral("select ARTIKELNR || '/' || cast(BMENGE as integer) || '/' || cast(EINZELPREIS * "
                                  "100 as integer) from AUFPOS where AUFTRAGNR = %1 and ANGEBOTNR = %2")
                       .arg(auftragNr)
                       .arg(angebotNr))
                  .toString(),
              QStringLiteral("WINKEL-40/100/180"));
    auto* auftrag = fenster<TFAuftrag>();
    ASSERT_NE(auftrag, nullptr) << texte().toStdString();
    EXPECT_EQ(auftrag->Auftragsnummer(), auftragNr);

    // the order list shows it among the newest
    menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsliste")});
    auto* liste = fenster<TFAufliste>();
    ASSERT_NE(liste, nullptr) << texte().toStdString();
    EXPECT_GE(zeileMit(liste->wowGrdAuftrag, QStringLiteral("AUFTRAGNR"), QString::number(auftragNr)), 0);
}

// --- quotation: "Position löschen" removes the row the user highlighted ----------------

TEST_F(HaendeVerkauf, PositionLoeschenImAngebotNimmtDieMarkierteZeile)
{
    starten();
    // a quotation of two rows of its own
    const int angebot = 15990;
    ausfuehren(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, TYP, KUNDENNR, NAME, ERSTELLUNGSDATUM) values (%1, "
                              "'A', '10001', 'Alpha Maschinenbau GmbH', current_date)")
                   .arg(angebot));
    int pos = 0;
    for (const char* artikel : {"WINKEL-40", "GESTELL-BG"})
        ausfuehren(QStringLiteral("insert into ANGEBOTPOS (ANGEBOTNR, POS, PREISART, ARTIKELNR, ARTIKELBEZ, BMENGE, "
                                  "EINZELPREIS, PREISMENGE, RABATT, AUFTRAGERHALTEN) values (%1, %2, 'A', '%3', '%3', 1, "
                                  "1, 1, 0, 'N')")
                       .arg(angebot)
                       .arg(++pos)
                       .arg(QLatin1String(artikel)));
    auto* f = oeffnen<TFAngebot>({QStringLiteral("Kalkulation"), QStringLiteral("Angebot")}, &TFAngebot::edt_AngebotNr,
                                 angebot);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->AngebotNr(), angebot) << texte().toStdString();
    mv::comp::TwowCustomDBGrid* g = f->grdAngebotPos;
    const int zeile = zeileMit(g, QStringLiteral("ARTIKELNR"), QStringLiteral("GESTELL-BG"));
    ASSERT_GE(zeile, 0);
    zelleKlicken(g, zeile, QStringLiteral("ARTIKELNR"));
    m_boxen.answer(mv::vcl::mrYes);  // "Möchten Sie die Angebotsposition löschen?"
    klicken(f->btnPositionLoeschen);
    EXPECT_EQ(wert(QStringLiteral("select list(ARTIKELNR) from ANGEBOTPOS where ANGEBOTNR = %1").arg(angebot)).toString(),
              QStringLiteral("WINKEL-40"))
        << texte().toStdString();
}

// The order's data of a Tarv shipping order opened by the user's click lie
// over the window's content: the window stays inside the main window's work
// area, its lists keep their rows and its packing commands stay in it; a
// second click closes them.
TEST_F(HaendeVerkauf, DieAuftragsdatenLassenDenVersandauftragImArbeitsbereich)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Versandauftrag (Tarv)"), QStringLiteral("Bearbeiten")});
    auto* f = fenster<TFVersandauftrag_Tarv>();
    ASSERT_NE(f, nullptr) << texte().toStdString();
    QMdiSubWindow* sub = f->mdiSubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->mdiArea(), nullptr);
    klicken(f->btn_Auftragsdaten);
    mv::vcl::processMessages();
    ASSERT_TRUE(f->pnl_Auftragsdaten->isVisible());
    EXPECT_TRUE(sub->mdiArea()->viewport()->rect().contains(sub->geometry()))
        << sub->geometry().height() << " in " << sub->mdiArea()->viewport()->height();
    // nothing squeezed below the room it needs
    EXPECT_LE(f->minimumSizeHint().height(), f->height());
    for (QWidget* g : std::initializer_list<QWidget*>{f->wowgrd_OffenePositionen, f->wowgrd_Packliste,
                                                      f->wowgrd_Verteilung, f->tile_PackstueckArten,
                                                      f->tile_Packstuecke}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_GE(g->height(), g->minimumHeight());
    }
    for (QWidget* k : std::initializer_list<QWidget*>{f->btn_PackstueckErzeugen, f->btn_PackstueckEntfernen,
                                                      f->btn_OPosZuPackstueck, f->btn_PosAusPackstueck,
                                                      f->btn_Schliessen}) {
        SCOPED_TRACE(k->objectName().toStdString());
        EXPECT_TRUE(f->rect().contains(QRect(k->mapTo(f, QPoint(0, 0)), k->size())));
    }
    klicken(f->btn_Auftragsdaten);
    mv::vcl::processMessages();
    EXPECT_FALSE(f->pnl_Auftragsdaten->isVisible());
}

// The orders of an article, opened by the user on the order overview's
// grouped page, stand beside the grouped positions: the window keeps its
// lists' rows and its commands inside the work area.
TEST_F(HaendeVerkauf, DieAuftraegeZumArtikelLassenDieAuftragsuebersichtImArbeitsbereich)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsübersicht")});
    auto* f = fenster<TFOffKundAuf2>();
    ASSERT_NE(f, nullptr) << texte().toStdString();
    ASSERT_NE(f->mdiSubWindow(), nullptr);
    reiterKlicken(f->aopgr_Auftraege, QStringLiteral("Auftragspositionen nach Artikel gruppiert"));
    klicken(f->chbx_Detail);
    mv::vcl::processMessages();
    ASSERT_TRUE(f->wowgrd_Artikel_AufPos_Detail->isVisible());
    QMdiSubWindow* sub = f->mdiSubWindow();
    EXPECT_TRUE(sub->mdiArea()->viewport()->rect().contains(sub->geometry()));
    EXPECT_LE(f->minimumSizeHint().height(), f->height());
    for (QWidget* g : std::initializer_list<QWidget*>{f->wowgrd_AufPos_ArtikelGruppiert, f->wowgrd_Artikel_AufPos_Detail}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_GE(g->height(), g->minimumHeight());
    }
    for (QWidget* k : std::initializer_list<QWidget*>{f->BtStarten, f->BtDrucken, f->BtEnde}) {
        SCOPED_TRACE(k->objectName().toStdString());
        EXPECT_TRUE(f->rect().contains(QRect(k->mapTo(f, QPoint(0, 0)), k->size())));
    }
}

} // namespace
