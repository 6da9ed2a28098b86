// The monitoring window offscreen: rows with their status colours and the
// overall status, adding and removing watched materials.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/globals.h"
#include "stock/daten/tests/lagertest.h"
#include "stock/ueberwachung/flagerueberwachung.h"

namespace {

class UeberwachungsFenster : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        for (const char* s : {"insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (1, 'Halle 1', 0)",
                              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (1, 'Zink', 2, 5)",
                              "insert into MATSTAMM (MATERIALNR, MATBEZEICH, MINBESTAND, MELDEBESTAND) values (2, 'Alu', 2, 5)",
                              "insert into LAGERBESTAENDE_UEBERWACHUNG (BENUTZER, MAT_TEILE_NR, TEILEART) values ('X', '1', 'M')"})
            exec(QString::fromLatin1(s));
        buchen(bewegung(4, 1, 0, QStringLiteral("1"), QStringLiteral("M")));  // above minimum, not above reorder: yellow
        buchen(bewegung(9, 1, 0, QStringLiteral("2"), QStringLiteral("M")));  // green
        if (m_tr->active())
            m_tr->commit();
        Anmeldename = QStringLiteral("meier");
        m_fenster = mv::vcl::createForm<TFLagerUeberwachung>(nullptr);
        m_fenster->show();
        m_fenster->tmr_Start.stop();
    }
    void TearDown() override
    {
        m_fenster->free();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LagerTest::TearDown();
    }
    TFLagerUeberwachung* m_fenster = nullptr;
};

TEST_F(UeberwachungsFenster, StatusPerRowAndOverall)
{
    TFLagerUeberwachung* f = m_fenster;
    ASSERT_TRUE(f->btn_AktualisierenClick());
    ASSERT_EQ(f->wowGridLagerueberwachung->rowCount(), 1);
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 8)->text(), QStringLiteral("4,00"));
    EXPECT_EQ(f->wowGridLagerueberwachung->item(0, 9)->data(Qt::UserRole + 1).toInt(), int(TUeberwachungsStatus::Gelb));
    EXPECT_EQ(f->pnlGesamtStatus->property("Status").toInt(), int(TUeberwachungsStatus::Gelb));
    EXPECT_TRUE(f->tmr_Aktualisieren.isActive());
    ASSERT_TRUE(f->Material_Hinzufuegen(QStringLiteral("2")));
    EXPECT_EQ(f->grdUeberwacht->rowCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from LAGERBESTAENDE_UEBERWACHUNG where MAT_TEILE_NR = '2'")).toString(),
              QStringLiteral("MEIER"));
    EXPECT_FALSE(f->Material_Hinzufuegen(QStringLiteral("x")));
    f->btn_AktualisierenClick();
    EXPECT_EQ(f->wowGridLagerueberwachung->rowCount(), 2);
    EXPECT_EQ(f->wowGridLagerueberwachung->item(1, 9)->data(Qt::UserRole + 1).toInt(), int(TUeberwachungsStatus::Gruen));
    // "Drucken" prints (see the print test) instead of closing the window
    EXPECT_TRUE(f->btn_Drucken->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    f->grdUeberwacht->setCurrentCell(0, 0);
    f->Material_Entfernen();
    EXPECT_EQ(f->grdUeberwacht->rowCount(), 1);
}

} // namespace
