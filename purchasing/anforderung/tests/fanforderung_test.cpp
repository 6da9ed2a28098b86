// The demand list on the demo firm: filters, printing the marked rows as
// "Bedarfsliste" and the take-over of demo requisitions into a new purchase
// order.
#include <gtest/gtest.h>

#include "components/infopanel/infopanel.h"

#include <QComboBox>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "purchasing/anforderung/fanforderung.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/schemafiles.h"

namespace {

class Bedarfsliste : public mv::testing::DruckFensterTest {
protected:
    Bedarfsliste() : DruckFensterTest(QStringLiteral(MV_EINKAUF_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
        berichtAnbieten(901, QStringLiteral("Bedarfsliste"), QStringLiteral("Bedarfsliste"));
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        abarbeiten();
        DruckFensterTest::TearDown();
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
    TFAnforderung* m_fenster = nullptr;
};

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
    f->btnUebernahmeEinkaufsbeleg->click();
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
