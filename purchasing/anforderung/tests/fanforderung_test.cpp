// The demand list on the demo firm: filters, printing the marked rows as
// "Bedarfsliste" and the take-over of demo requisitions into a new purchase
// order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "components/infopanel/infopanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QMimeData>
#include <QRadioButton>
#include <QPushButton>
#include <QScopeGuard>

#include "components/grid/dbgrid.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/modaltreiber.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/bedarfsliste.h"
#include "core/schnittstellen/schnittstellen.h"
#include "purchasing/anforderung/fanforderung.h"
#include "purchasing/anforderung/fuebernahmeekbeleg.h"
#include "purchasing/bestelluebersicht/bestellpicker.h"
#include "purchasing/daten/bedarfsuebernahme.h"
#include "purchasing/daten/databestell.h"
#include "purchasing/daten/fertigungsuebernahme.h"
#include "schema/tool/schemafiles.h"

// purchasing's registrations of the list and of its interface, linked in
void Formulare_Anforderung_Registrieren(TFormularRegister& r);
void Schnittstellen_Einkauf_Registrieren(TFormularRegister& r);

namespace {

class Bedarfsliste : public mv::testing::DruckFensterTest {
protected:
    Bedarfsliste() : DruckFensterTest(QStringLiteral(MV_EINKAUF_PROJECTS)) { withDemoData(); }
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        berichtAnbieten(901, QStringLiteral("Bedarfsliste"), QStringLiteral("Bedarfsliste"));
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        if (m_schnittstelle) {
            Schnittstellen().entfernen(QLatin1String(IBedarfsliste::Name));
            Formularregister().entfernen(QStringLiteral("TFAnforderung"));
        }
        DruckFensterTest::TearDown();
    }
    // the list in the form register and purchasing's interface that opens
    // it, both gone after the test
    void ueberSchnittstelle()
    {
        Formulare_Anforderung_Registrieren(Formularregister());
        Schnittstellen_Einkauf_Registrieren(Formularregister());
        m_schnittstelle = true;
    }
    TFAnforderung* oeffnen()
    {
        m_fenster = mv::vcl::createForm<TFAnforderung>();
        m_fenster->show();
        m_fenster->Aktualisieren();
        return m_fenster;
    }
    QStringList teile() const
    {
        QStringList l;
        for (int i = 0; i < m_fenster->grd_Liste->Count(); ++i)
            l << m_fenster->grd_Liste->GetAsStringByIndex(i, QStringLiteral("TEILENR")).trimmed();
        return l;
    }
    // the kind chooser's answer: the kind's button and "Übernehmen" (0:
    // "Abbrechen"); the question of the supplier: a new document, the
    // current one, or "Abbrechen" (0 1 2)
    static std::function<void(mv::vcl::Form&)> belegartWaehlen(int Art, int Lieferantenfrage = -1)
    {
        return [Art, Lieferantenfrage](mv::vcl::Form& d) {
            if (auto* wahl = qobject_cast<TFBestellNeu*>(&d)) {
                if (Art == 0) {
                    wahl->btn_Abbrechen->click();
                    return;
                }
                wahl->rgArt->button(Art)->setChecked(true);
                wahl->btn_Uebernehmen->click();
            } else if (auto* frage = qobject_cast<TFAnforderung_Uebernahme_EKBeleg*>(&d)) {
                ASSERT_GE(Lieferantenfrage, 0) << "unexpected supplier question";
                if (Lieferantenfrage == 2) {
                    frage->btn_Abbrechen->click();
                    return;
                }
                (Lieferantenfrage == 0 ? frage->rbn_NeuerBeleg : frage->rbn_BestehenderBeleg)->setChecked(true);
                frage->btn_Uebernehmen->click();
            } else if (auto* rahmen = qobject_cast<TFBestPosUebersicht*>(&d)) {
                // a call-off's position: the first open blanket position listed
                ASSERT_GT(rahmen->grd_Liste->Count(), 0);
                rahmen->grd_Liste->SetIndex(0);
                rahmen->btn_Uebernehmen->click();
            } else {
                d.setModalResult(mv::vcl::mrCancel);
            }
        };
    }
    // marks the open requisitions of the part
    void markieren(const QString& TeileNr, int Anzahl = 1)
    {
        m_fenster->_Set_Anforderungsstatus(1);
        m_fenster->setProperty("TeileNr", TeileNr);
        QMetaObject::invokeMethod(m_fenster, "BtStartenClick");
        ASSERT_GE(teile().size(), Anzahl) << TeileNr.toStdString();
        for (int i = 0; i < Anzahl; ++i)
            m_fenster->grd_Liste->SetSelectedByIndex(i, true);
    }
    TFAnforderung* m_fenster = nullptr;
    bool m_schnittstelle = false;
};

// the demo's open requisitions have neither a purchase document nor a
// production order ("-1" in the table): those cells are empty; a number
// that exists is shown
TEST_F(Bedarfsliste, NumbersThatStandForNoneAreShownEmpty)
{
    exec(QStringLiteral("update ANFORDERUNG set UNTERAUFNR = 0, UNTERAUFPOS = -1"));
    TFAnforderung* f = oeffnen();
    ASSERT_GT(f->grd_Liste->Count(), 0);
    for (int i = 0; i < f->grd_Liste->Count(); ++i)
        for (const char* spalte : {"BESTELLNR", "UNTERAUFNR", "OBERAUFNR", "OBERAUFPOS"}) {
            const QString zelle = f->grd_Liste->GetAsStringByIndex(i, QLatin1String(spalte)).trimmed();
            EXPECT_FALSE(zelle.startsWith(QLatin1Char('-')) || zelle == QLatin1String("0"))
                << spalte << " in row " << i << ": " << zelle.toStdString();
        }
    const int auftrag = anzahl(QStringLiteral("select max(OBERAUFNR) from ANFORDERUNG"));
    ASSERT_GT(auftrag, 0);
    bool gezeigt = false;
    for (int i = 0; i < f->grd_Liste->Count(); ++i)
        gezeigt = gezeigt || f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("OBERAUFNR")).trimmed()
                                 == QString::number(auftrag);
    EXPECT_TRUE(gezeigt);
}

TEST_F(Bedarfsliste, FiltersPrintAndTakeOverOfDemoRequisitions)
{
    TFAnforderung* f = oeffnen();
    EXPECT_STREQ(f->metaObject()->className(), "TFAnforderung");
    // the ten demo requisitions of purchasing and the disposed position's
    // requisition for its sheet
    EXPECT_EQ(teile().size(), 11);
    EXPECT_EQ(f->ip_Kopf->Title(), QStringLiteral("Bedarfsliste [Anzahl Anforderungen: 11]"));
    f->cbx_Teileart->setCurrentIndex(f->cbx_Teileart->findData(QStringLiteral("M")));
    f->Aktualisieren();
    EXPECT_EQ(teile().size(), 7);
    EXPECT_EQ(f->ip_Kopf->Title(), QStringLiteral("Bedarfsliste [Anzahl Anforderungen: 7]"));
    f->cbx_Teileart->setCurrentIndex(0);
    // as the core's opener sets it
    f->setProperty("TeileNr", QStringLiteral("SCHRAUBE"));
    QMetaObject::invokeMethod(f, "BtStartenClick");
    ASSERT_EQ(teile(), QStringList(4, QStringLiteral("SCHRAUBE-M8")));

    // the marked rows are printed
    f->grd_Liste->SetSelectedByIndex(0, true);
    f->grd_Liste->SetSelectedByIndex(1, true);
    druckenNachPdf();
    f->Action_Drucken->trigger();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    const QString text = pdfText(pdfs.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Bedarfsliste"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("SCHRAUBE-M8")), 2) << text.toStdString();
    mv::vcl::Form::setModalDriver(nullptr);

    // all four into a new purchase order of the screws' supplier, summed
    // per part and kind
    m_dg->BEDARFSLISTE_ZUSAMMENFASSEN = QStringLiteral("J");
    for (int i = 0; i < 4; ++i)
        f->grd_Liste->SetSelectedByIndex(i, true);
    {
        mv::vcl::ModalTreiber art(belegartWaehlen(2));
        f->btnUebernahmeEinkaufsbeleg->click();
    }
    const int beleg = f->Letzter_Beleg;
    ASSERT_GT(beleg, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || BELEGART || MKKZ from BESTKOPF where BESTNR = %1").arg(beleg))
                  .toString(),
              QStringLiteral("10001BN"));
    EXPECT_EQ(scalar(QStringLiteral("select list(KENNZEICHEN || TEILENR || ':' || cast(BMENGE as integer), ' ') from "
                                    "(select * from BESTPOS where BESTNR = %1 order by BESTPOS)")
                         .arg(beleg))
                  .toString(),
              QStringLiteral("ASCHRAUBE-M8:750 ASCHRAUBE-M8:50"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where BESTELLNR = %1 and ERLEDIGT = 'J'").arg(beleg)),
              4);
    // the open list no longer shows them; a second take-over of done rows
    // is refused
    EXPECT_TRUE(teile().isEmpty());
    f->_Set_Anforderungsstatus(2);
    f->Aktualisieren();
    ASSERT_EQ(teile().size(), 4);
    f->grd_Liste->SetSelectedByIndex(0, true);
    m_boxen->clear();
    f->btnUebernahmeEinkaufsbeleg->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits weiterverarbeitete"))) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// a list opened from the menu takes the marked requisitions into a new
// document of the kind the user chooses, for the part's supplier; the
// chooser cancelled takes nothing over
TEST_F(Bedarfsliste, TakeOverIntoANewDocumentOfTheChosenKind)
{
    TFAnforderung* f = oeffnen();
    m_dg->BEDARFSLISTE_ZUSAMMENFASSEN = QStringLiteral("J");
    const int koepfe = anzahl(QStringLiteral("select count(*) from BESTKOPF"));
    markieren(QStringLiteral("SCHRAUBE-M8"));
    {
        mv::vcl::ModalTreiber art(belegartWaehlen(0));
        f->btnUebernahmeEinkaufsbeleg->click();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from BESTKOPF")), koepfe);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILENR = 'SCHRAUBE-M8' and ERLEDIGT = 'J'")),
              0);

    struct Fall {
        int art;
        const char* kopf;  // supplier, kind columns of the head
        const char* position;  // kind columns of the position
    };
    for (const Fall& c : {Fall{1, "10001/A/N/N", "A/N/N"}, Fall{4, "10001/B/J/N", "B/J/N"}, Fall{5, "10001/F/N/N", "B/N/N"}}) {
        markieren(QStringLiteral("SCHRAUBE-M8"));
        const int vorher = f->Letzter_Beleg;
        {
            mv::vcl::ModalTreiber art(belegartWaehlen(c.art));
            f->btnUebernahmeEinkaufsbeleg->click();
        }
        const int beleg = f->Letzter_Beleg;
        ASSERT_NE(beleg, vorher) << c.art << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || '/' || BELEGART || '/' || MKKZ || '/' || MKABRUF from BESTKOPF "
                                        "where BESTNR = %1")
                             .arg(beleg))
                      .toString(),
                  QLatin1String(c.kopf));
        EXPECT_EQ(scalar(QStringLiteral("select list(BELEGART || '/' || MKKZ || '/' || MKABRUF) from BESTPOS where BESTNR = %1")
                             .arg(beleg))
                      .toString(),
                  QLatin1String(c.position));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where BESTELLNR = %1 and ERLEDIGT = 'J'").arg(beleg)),
                  1);
    }
    // a call-off order: its position draws on the blanket position picked
    // among the open ones of its supplier (the demo's blanket order 5020)
    markieren(QStringLiteral("1"));
    {
        mv::vcl::ModalTreiber art(belegartWaehlen(3));
        f->btnUebernahmeEinkaufsbeleg->click();
    }
    const int abruf = f->Letzter_Beleg;
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || '/' || BELEGART || '/' || MKKZ || '/' || MKABRUF from BESTKOPF where "
                                    "BESTNR = %1")
                         .arg(abruf))
                  .toString(),
              QStringLiteral("10000/B/N/J"));
    EXPECT_EQ(scalar(QStringLiteral("select list(MKABRUF || '/' || MKBESTNR || '/' || MKBESTPOS) from BESTPOS where BESTNR = %1")
                         .arg(abruf))
                  .toString(),
              QStringLiteral("J/5020/1"));

    // a drag onto a purchase document carries the marked requisitions
    markieren(QStringLiteral("2"), 2);
    const QList<int> markiert{f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("NUMMER")).toInt(),
                              f->grd_Liste->GetAsStringByIndex(1, QStringLiteral("NUMMER")).toInt()};
    std::unique_ptr<QMimeData> gezogen(f->_Ziehdaten());
    QList<int> nummern = TBedarfsuebernahme::_Gezogene_Anforderungen(gezogen.get());
    std::sort(nummern.begin(), nummern.end());
    QList<int> erwartet = markiert;
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(nummern, erwartet);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// a list opened from a purchase document takes its requisitions into that
// document; a part of another master supplier is asked about, and then the
// user chooses a new document for it, the current one, or nothing; a
// printed document is asked about first
TEST_F(Bedarfsliste, TakeOverIntoTheDocumentOfTheListAskedByTheSupplier)
{
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, LIEFNR, BELEGART, MKKZ, MKABRUF, BEST_USER, DATUM) values (9001, "
                        "10000, 'B', 'N', 'N', 'TESTER', current_date)"));
    TFAnforderung* f = oeffnen();
    f->Beleg_BestellNr = 9001;
    m_dg->BEDARFSLISTE_ZUSAMMENFASSEN = QStringLiteral("J");
    const auto positionen = [&](int beleg) {
        return anzahl(QStringLiteral("select count(*) from BESTPOS where BESTNR = %1").arg(beleg));
    };
    const QString frage = QStringLiteral("Der in Bestellung 9001 eingetragene Lieferant (10000) ist nicht mit dem\r\nim "
                                         "Artikel 'SCHRAUBE-M8' hinterlegten Lieferanten (10001) identisch.\r\nMöchte Sie "
                                         "die Position trotzdem übernehmen?");

    // declined: nothing; the supplier question cancelled: nothing, told so
    markieren(QStringLiteral("SCHRAUBE-M8"));
    m_boxen->answer(mv::vcl::mrNo);
    f->btnUebernahmeEinkaufsbeleg->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{frage});
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    {
        mv::vcl::ModalTreiber antwort(belegartWaehlen(2, 2));
        f->btnUebernahmeEinkaufsbeleg->click();
    }
    EXPECT_EQ(m_boxen->texts(), (QStringList{frage, QStringLiteral("Die Übernahme der Anforderung(en) wurde abgebrochen.")}));
    EXPECT_EQ(positionen(9001), 0);

    // into the current document, with its supplier
    m_boxen->clear();
    {
        mv::vcl::ModalTreiber antwort(belegartWaehlen(2, 1));
        f->btnUebernahmeEinkaufsbeleg->click();
    }
    EXPECT_EQ(f->Letzter_Beleg, 9001) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select list(LIEFNR || ':' || TEILENR) from BESTPOS where BESTNR = 9001")).toString(),
              QStringLiteral("10000:SCHRAUBE-M8"));

    // into a new purchase order of the part's supplier
    markieren(QStringLiteral("SCHRAUBE-M8"));
    {
        mv::vcl::ModalTreiber antwort(belegartWaehlen(2, 0));
        f->btnUebernahmeEinkaufsbeleg->click();
    }
    const int neu = f->Letzter_Beleg;
    ASSERT_NE(neu, 9001) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select LIEFNR || BELEGART from BESTKOPF where BESTNR = %1").arg(neu)).toString(),
              QStringLiteral("10001B"));
    EXPECT_EQ(positionen(neu), 1);
    EXPECT_EQ(positionen(9001), 1);

    // printed: asked first; declined, nothing is taken over
    exec(QStringLiteral("update BESTKOPF set DRUCKDATUM = current_date where BESTNR = 9001"));
    markieren(QStringLiteral("SCHRAUBE-M8"));
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrNo);
    f->btnUebernahmeEinkaufsbeleg->click();
    ASSERT_EQ(m_boxen->count(), 1);
    EXPECT_TRUE(m_boxen->last().text.startsWith(QStringLiteral("Achtung! Bestellung wurde bereits gedruckt.")));
    EXPECT_EQ(positionen(9001), 1);

    // without a supplier in the document nothing is taken over
    exec(QStringLiteral("update BESTKOPF set LIEFNR = null, DRUCKDATUM = null where BESTNR = 9001"));
    m_boxen->clear();
    f->btnUebernahmeEinkaufsbeleg->click();
    EXPECT_EQ(m_boxen->texts(), QStringList{QStringLiteral("Sie haben in der Bestellung keinen Lieferanten eingetragen.")});
    EXPECT_EQ(positionen(9001), 1);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

TEST_F(Bedarfsliste, ProductionTakeOverAndDeletion)
{
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, TERMIN, ERLEDIGT, BESTELLNR) values "
                        "(9001, 'A', 'HALTER-BG', 8, current_date + 5, 'N', -1)"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, TERMIN, ERLEDIGT, BESTELLNR) values "
                        "(9002, 'A', 'HALTER-BG', 2, current_date + 3, 'N', -1)"));
    TFAnforderung* f = oeffnen();
    f->_Set_Teilenummer(QStringLiteral("HALTER"));
    f->Aktualisieren();
    ASSERT_EQ(teile().size(), 2);
    f->grd_Liste->SetSelectedByIndex(0, true);
    f->grd_Liste->SetSelectedByIndex(1, true);
    m_boxen->answer(mv::vcl::mrNo);
    f->BtFertigungsAuftrag->click();
    const int auftrag = f->Letzter_Fertigungsauftrag;
    ASSERT_GT(auftrag, 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    // the new order is named, and offered to be opened
    ASSERT_GT(m_boxen->count(), 0);
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Der Fertigungsauftrag %1 wurde erzeugt.\r\nMöchten Sie den "
                                                   "Fertigungsauftrag jetzt öffnen?")
                                        .arg(auftrag));
    EXPECT_EQ(scalar(QStringLiteral("select TEILENR || ':' || cast(MENGE as integer) from LAUFPOS where AUFTRAGNR = %1")
                         .arg(auftrag))
                  .toString(),
              QStringLiteral("HALTER-BG:10"));
    EXPECT_TRUE(teile().isEmpty());

    // deletion keeps what was taken over
    f->_Set_Anforderungsstatus(0);
    f->Aktualisieren();
    ASSERT_EQ(teile().size(), 2);
    f->grd_Liste->SetSelectedByIndex(0, true);
    m_boxen->clear();
    m_boxen->answer(mv::vcl::mrYes);
    f->Action_Loeschen->trigger();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("bereits ein Fertigungsauftrag erzeugt")))
        << m_boxen->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where NUMMER in (9001, 9002)")), 2);
}

TEST_F(Bedarfsliste, TheSummaryMarksTheTickedRequisitionsAndIsOnlyForProductionParts)
{
    TFAnforderung* f = oeffnen();
    f->btn_ZusammenfassungAnforderungenClick();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die Zusammenfassung für Einkaufsteile")));
    ASSERT_GE(f->grd_Liste->Count(), 3);
    const int a = f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("NUMMER")).toInt();
    const int b = f->grd_Liste->GetAsStringByIndex(2, QStringLiteral("NUMMER")).toInt();
    f->_Auswahl_Aus_Zusammenfassung({a, b});
    QStringList erwartet{QString::number(a), QString::number(b)};
    QStringList gewaehlt = f->Gewaehlte_Schluessel();
    erwartet.sort();
    gewaehlt.sort();
    EXPECT_EQ(gewaehlt, erwartet);
}

} // namespace

namespace {

// Requisitions reset or deleted by another window's service show in the
// open list at once.
TEST_F(Bedarfsliste, TheOpenListShowsRequisitionsResetAndDeletedElsewhere)
{
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, TERMIN, ERLEDIGT, BESTELLNR, BESTPOS) "
                        "values (9001, 'A', 'HALTER-BG', 8, current_date + 5, 'J', 77, 1)"));
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, TERMIN, ERLEDIGT, BESTELLNR) values "
                        "(9002, 'A', 'HALTER-BG', 2, current_date + 3, 'N', -1)"));
    TFAnforderung* f = oeffnen();
    f->_Set_Anforderungsstatus(1);
    f->_Set_Teilenummer(QStringLiteral("HALTER"));
    f->Aktualisieren();
    ASSERT_EQ(teile().size(), 1);

    T_dataBestell anderer;
    // the purchase position of 9001 given up elsewhere: the requisition is open again
    ASSERT_TRUE(anderer._Update_Anforderung(77, 1).ok());
    EXPECT_EQ(teile().size(), 2);
    ASSERT_EQ(TFertigungsuebernahme(&anderer)._Anforderungen_Loeschen({9002}).wertOder(-1), 1);
    EXPECT_EQ(teile().size(), 1);
    EXPECT_EQ(f->grd_Liste->GetAsStringByIndex(0, QStringLiteral("NUMMER")), QStringLiteral("9001"));
}

} // namespace

// The main menu's two demand lists through purchasing's interface: open
// requisitions chosen, the list's kind and its part kinds set; the
// production list takes over into a purchase document only where the firm's
// setting allows it, and a run of the purchasing kinds leaves the take-over
// into production off.
TEST_F(Bedarfsliste, TheMainMenusListsArePresetThroughTheInterface)
{
    ueberSchnittstelle();
    struct Fall {
        bool fertigung;
        const char* freigabe;  // the firm's setting, none: not set
        const char* arten;
        bool einkaufsbeleg;
        bool nachLauf_Fertigungsauftrag;
    };
    const Fall faelle[] = {
        {false, nullptr, "Kaufteil, Material", true, false},
        {true, nullptr, "Fertigungsteil", false, true},
        {true, "J", "Fertigungsteil", true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.arten) + (fall.freigabe ? " J" : ""));
        exec(QStringLiteral("delete from SYSTEMPARAMETER where PARAM_NAME = "
                            "'Anforderung_Fertigung_Freigabe_Uebernahme_EKBeleg'"));
        if (fall.freigabe)
            exec(QStringLiteral("insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, DEFAULT_WERT, WERT) values (991, "
                                "'Anforderung_Fertigung_Freigabe_Uebernahme_EKBeleg', 'N', '%1')")
                     .arg(QLatin1String(fall.freigabe)));
        auto* f = qobject_cast<TFAnforderung*>(Schnittstelle<IBedarfsliste>().Bedarfsliste_Zeigen(fall.fertigung));
        ASSERT_NE(f, nullptr);
        m_fenster = f;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->cbx_Status->currentText(), QStringLiteral("Offen"));
        EXPECT_EQ(f->cbx_Teileart->currentText(), QLatin1String(fall.arten));
        EXPECT_EQ(f->Listenart(), fall.fertigung ? 1 : 0);
        EXPECT_EQ(f->btnUebernahmeEinkaufsbeleg->isEnabled(), fall.einkaufsbeleg);
        // a run lists only the kinds chosen and sets the take-overs by them
        f->BtStartenClick();
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            EXPECT_EQ(fall.fertigung,
                      f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("TEILEART_BEZ")) == QLatin1String("Fertigungsteil"));
        EXPECT_EQ(f->BtFertigungsAuftrag->isEnabled(), fall.nachLauf_Fertigungsauftrag);
        EXPECT_EQ(f->btnUebernahmeEinkaufsbeleg->isEnabled(), !fall.nachLauf_Fertigungsauftrag);
        f->free();
        m_fenster = nullptr;
    }
}

// The lists other areas open on their order: the part's requisitions the
// order raised, the bought parts it still needs, and the production list of
// what the order fulfils, each run on its filter alone.
TEST_F(Bedarfsliste, OtherAreasListsShowTheRequisitionsOfTheirFilter)
{
    ueberSchnittstelle();
    // order 88001 raised the first three and fulfils the last one
    const char* zeilen[] = {"9101, 'K', 'ZUKAUF', 88001, 1, 0, 0, 'N'", "9102, 'M', 'BLECH', 88001, 1, 0, 0, 'J'",
                            "9103, 'A', 'UNTERTEIL', 88001, 2, 0, 0, 'N'", "9104, 'A', 'ZUKAUF', 500, 1, 88001, 1, 'J'"};
    for (const char* z : zeilen)
        exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, "
                            "UNTERAUFPOS, ERLEDIGT, MENGE) values (%1, 1)")
                 .arg(QLatin1String(z)));
    const auto nummern = [](TFAnforderung* f) {
        QStringList l;
        for (int i = 0; i < f->grd_Liste->Count(); ++i)
            l << f->grd_Liste->GetAsStringByIndex(i, QStringLiteral("NUMMER"));
        l.sort();
        return l.join(QLatin1Char(' '));
    };
    TBedarfslisteFilter teil;
    teil.AuftragNr = 88001;
    teil.AufPos = 1;
    teil.TeileNr = QStringLiteral("ZUKAUF");
    teil.Status = 0;
    TBedarfslisteFilter kaufteile;
    kaufteile.AuftragNr = 88001;
    kaufteile.Kaufteile = true;
    kaufteile.Status = 0;
    struct Fall {
        const char* was;
        std::function<mv::vcl::Form*()> oeffnen;
        const char* nummern;
        int listenart;
    };
    const Fall faelle[] = {
        {"Teil", [&] { return Schnittstelle<IBedarfsliste>().Bedarfsliste_Gefiltert(nullptr, teil); }, "9101", 0},
        {"Kaufteile", [&] { return Schnittstelle<IBedarfsliste>().Bedarfsliste_Gefiltert(nullptr, kaufteile); },
         "9101 9102", 0},
        {"Fertigungsauftrag", [] { return Schnittstelle<IBedarfsliste>().Bedarfsliste_Fertigungsauftrag(nullptr, 88001, 1); },
         "9104", 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        auto* f = qobject_cast<TFAnforderung*>(fall.oeffnen());
        ASSERT_NE(f, nullptr);
        m_fenster = f;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(nummern(f), QLatin1String(fall.nummern));
        EXPECT_EQ(f->Listenart(), fall.listenart);
        f->free();
        m_fenster = nullptr;
    }
    // the production list takes its take-over into the order
    auto* f = qobject_cast<TFAnforderung*>(Schnittstelle<IBedarfsliste>().Bedarfsliste_Fertigungsauftrag(nullptr, 88001, 0));
    ASSERT_NE(f, nullptr);
    m_fenster = f;
    EXPECT_EQ(f->FertAufNr, 88001);
    EXPECT_EQ(f->cbx_Status->currentIndex(), 0);
    EXPECT_TRUE(m_boxen->texts().isEmpty()) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}
