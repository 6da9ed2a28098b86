// The post-calculation of production orders offscreen: opened for one
// position it runs at once, colours its result and prints it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "controlling/fenster/fnkfertauf.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/nachkalkulation.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/druckfenstertest.h"
#include "platform/vcl/scriptedmessages.h"

// Drives the post-calculation window for production orders through its widgets, on one order with
// two positions that SetUp inserts. The fixture registers the forms and interfaces first, oeffnen
// then creates the window from the register, and TearDown deletes it again. One test opens it with
// a key and follows the run as far as the printed PDF; the other opens it without a key and types
// an order range.
void Formulare_Controlling_Registrieren(TFormularRegister& r);
void Schnittstellen_Controlling_Registrieren(TFormularRegister& r);

namespace {

class NKFertAufFenster : public mv::testing::DruckFensterTest {
protected:
    NKFertAufFenster() : DruckFensterTest(QStringLiteral(MV_CONTROLLING_PROJECTS)) {}
    void SetUp() override
    {
        DruckFensterTest::SetUp();
        Formulare_Controlling_Registrieren(Formularregister());
        Schnittstellen_Controlling_Registrieren(Formularregister());
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, TYP, KALKEKPREIS, ARTIKELBEZ) values ('TEIL', 'K', 10, "
                            "'Halter')"));
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, ZUSTAENDIG) values (4711, '2024-02-01', 'Meier')"));
        // Both %1 markers take the same value, giving positions 1 and 2. A run for one position
        // must therefore show one row, and a run for the whole order two.
        for (int pos : {1, 2})
            exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE) values (%1, 4711, %1, "
                                "'TEIL', 2)")
                     .arg(pos));
        // 50 recorded against 20 planned material: an overrun
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, FERTIGKOST, ERFASSDAT) values (1, "
                            "'4711', 1, 'F', 50, '2024-02-03')"));
    }
    void TearDown() override
    {
        // The QPointer is null if the window is already gone, and deleting null does nothing. The
        // windows go before the base class tears down.
        for (auto& f : m_fenster)
            delete f.data();
        DruckFensterTest::TearDown();
    }
    // Without a key the window opens as from the menu. Each window is kept in m_fenster, which is
    // how TearDown finds it.
    TFNKFertAuf* oeffnen(const TFormularSchluessel& schluessel = {})
    {
        auto* f = qobject_cast<TFNKFertAuf*>(
            Formularregister().erzeugen(QStringLiteral("TFNKFertAuf"), nullptr, schluessel));
        m_fenster << QPointer<mv::vcl::Form>(f);
        f->show();
        return f;
    }
    QList<QPointer<mv::vcl::Form>> m_fenster;
};

TEST_F(NKFertAufFenster, OpenedForAPositionRunsColoursAndPrints)
{
    berichtAnbieten(9101, QStringLiteral("NKFertigung1"), QStringLiteral("Nachkalkulation"));
    // as the production order window opens it and has it run
    TFNKFertAuf* f = oeffnen(TFormularSchluessel(4711, 1));
    EXPECT_EQ(f->className(), QStringLiteral("TFNKFertAuf"));
    EXPECT_TRUE(Formular_Schluessel.isEmpty());
    EXPECT_EQ(f->tAuftragNr->text(), QStringLiteral("4711"));
    EXPECT_TRUE(f->tAuftragNr2->text().isEmpty());
    Schnittstelle<INachkalkulation>().Nachkalkulation_Ausfuehren(f);
    ASSERT_EQ(f->wowGridAuftrag->rowCount(), 1);
    EXPECT_EQ(f->wowGridAuftrag->item(0, TFNKFertAuf::sp_Pos)->text(), QStringLiteral("1"));
    QTableWidgetItem* guv = f->wowGridAuftrag->item(0, TFNKFertAuf::sp_GewinnVerlust);
    // Planned 2 pieces at 10 make 20, less the recorded 50 gives -30. The number is read from
    // UserRole, so the check doesn't depend on the text format.
    EXPECT_DOUBLE_EQ(guv->data(Qt::UserRole).toDouble(), -30);
    EXPECT_EQ(guv->background().color(), QColor(0xFF, 0x80, 0x80));
    // the times of the position on the page "Fertigung"
    f->aopgr_NKFertAuf->setCurrentIndex(1);
    EXPECT_EQ(f->wowGridKostZeitDetail->rowCount(), 1);

    druckenNachPdf();
    f->btDrucken->click();
    const QStringList pdfs = pdfDateien();
    ASSERT_EQ(pdfs.size(), 1) << qPrintable(m_boxen->texts().join('|'));
    const QString text = pdfText(pdfs.first());
    for (const char* s : {"4711", "TEIL", "-30,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_NE(f->Letzte_DruckID(), 0);
    // The print table must hold no rows once printing is done.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_NK_FERTIGUNG")), 0);
}

TEST_F(NKFertAufFenster, InvertedOrderRangeIsExchangedWithAMessage)
{
    TFNKFertAuf* f = oeffnen();
    EXPECT_EQ(f->wowGridAuftrag->rowCount(), 0) << "no run from the menu";
    f->tAuftragNr->setText(QStringLiteral("4712"));
    f->tAuftragNr2->setText(QStringLiteral("4700"));
    f->Btstarten->click();
    // 4712 to 4700 encloses no number. Exchanged, the range 4700 to 4712 includes order 4711, so
    // the run finds both its positions.
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Die beiden Filterangaben werden miteinander getauscht.")));
    EXPECT_EQ(f->tAuftragNr->text(), QStringLiteral("4700"));
    EXPECT_EQ(f->wowGridAuftrag->rowCount(), 2);
}

} // namespace
