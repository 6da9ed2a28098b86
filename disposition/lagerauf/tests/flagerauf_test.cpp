// The production order window offscreen: a new order, an article added,
// quantities typed, numbers looked up, the refresh message.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/framework/nachricht.h"
#include "core/globals.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/lagerauf/flagerauf.h"
#include "platform/vcl/mdimainwindow.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

class LagerAufFenster : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        artikel(QStringLiteral("WELLE"), QStringLiteral("E"));
        m_haupt = new mv::vcl::MdiMainWindow();
        mv::vcl::Screen::instance().setMainForm(m_haupt);
        m_haupt->show();
    }
    void TearDown() override
    {
        if (m_fenster)
            m_fenster->free();
        mv::vcl::Screen::instance().setMainForm(nullptr);
        m_haupt->free();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        DispoTest::TearDown();
    }
    TFLagerAuf* oeffnen(const QString& schluessel = QString())
    {
        Formular_Schluessel = schluessel;
        m_fenster = mv::vcl::createForm<TFLagerAuf>(m_haupt);
        m_fenster->show();
        return m_fenster;
    }
    QString zelle(int zeile, const QString& titel)
    {
        for (int c = 0; c < m_fenster->brAufpos->columnCount(); ++c)
            if (m_fenster->brAufpos->horizontalHeaderItem(c)->text() == titel)
                return m_fenster->brAufpos->item(zeile, c)->text();
        return QStringLiteral("<keine Spalte>");
    }
    void tippen(int zeile, const QString& titel, const QString& text)
    {
        for (int c = 0; c < m_fenster->brAufpos->columnCount(); ++c)
            if (m_fenster->brAufpos->horizontalHeaderItem(c)->text() == titel)
                m_fenster->brAufpos->item(zeile, c)->setText(text);
    }
    mv::vcl::MdiMainWindow* m_haupt = nullptr;
    TFLagerAuf* m_fenster = nullptr;
};

TEST_F(LagerAufFenster, NewOrderWithAnArticleAndItsQuantity)
{
    oeffnen();
    EXPECT_EQ(m_fenster->objectName(), QStringLiteral("TFLagerAuf"));
    EXPECT_FALSE(m_fenster->btnLagerbuchung->isEnabled());
    m_boxen->answer(mv::vcl::mrYes);
    m_fenster->btnNeu->click();
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("Möchten Sie einen neuen Fertigungsauftrag anlegen?")));
    const int nr = m_fenster->AuftragNr();
    ASSERT_GT(nr, 0);
    EXPECT_EQ(m_fenster->ed_AuftragNr->text(), QString::number(nr));
    ASSERT_TRUE(m_fenster->Artikel_Uebernehmen(QStringLiteral("WELLE")));
    ASSERT_EQ(m_fenster->brAufpos->rowCount(), 1);
    EXPECT_TRUE(m_fenster->btnLagerbuchung->isEnabled());
    EXPECT_EQ(zelle(0, QStringLiteral("Fertigungs-status")), QStringLiteral("Nicht disponiert"));
    tippen(0, QStringLiteral("Menge"), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select MENGE from LAUFPOS where AUFTRAGNR = %1").arg(nr)).toDouble(), 4.5);
    EXPECT_EQ(zelle(0, QStringLiteral("Menge")), QStringLiteral("4.50"));
    // the head's flags are stored at once
    m_fenster->cb_Werkzeug->setChecked(true);
    EXPECT_EQ(scalar(QStringLiteral("select WERKZEUG from LAUFSTM where AUFTRAGNR = %1").arg(nr)).toString(),
              QStringLiteral("J"));
    // quantity 0: no disposition
    tippen(0, QStringLiteral("Menge"), QStringLiteral("0"));
    m_boxen->clear();
    m_fenster->btnDisposition->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Bitte tragen Sie eine Menge ein."));
}

TEST_F(LagerAufFenster, NumbersLookedUpAndDonePositionGuarded)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 3, 'J')"));
    oeffnen(QStringLiteral("12"));
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
    ASSERT_EQ(m_fenster->brAufpos->rowCount(), 1);
    EXPECT_EQ(zelle(0, QStringLiteral("Fertigungs-status")), QStringLiteral("Fertig"));
    EXPECT_FALSE(m_fenster->btnDisposition->isEnabled());
    m_boxen->clear();
    tippen(0, QStringLiteral("Teilebezeichnung"), QStringLiteral("neu"));
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Ändern nicht mehr möglich."));
    tippen(0, QStringLiteral("Prio-rität"), QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("select PRIORITAET from LAUFPOS where NUMMER = 1")).toInt(), 3);
    // a number with letters keeps the shown order
    m_fenster->ed_AuftragNr->setText(QStringLiteral("12a"));
    m_fenster->btnAktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("12a ist keine gültige Nummer!"));
    EXPECT_EQ(m_fenster->AuftragNr(), 12);
    m_fenster->ed_AuftragNr->setText(QStringLiteral("99"));
    m_fenster->btnAktualisieren->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Die angegebene Fertigungsauftragsnummer ist nicht vorhanden."));
    // deleting an order with positions is refused
    m_fenster->ed_AuftragNr->setText(QStringLiteral("12"));
    m_fenster->btnAktualisieren->click();
    m_fenster->btnLoeschen->click();
    EXPECT_EQ(m_boxen->last().text, QStringLiteral("Löschen nicht möglich:\n\rBitte erst Auftragspositionen löschen."));
}

TEST_F(LagerAufFenster, RefreshMessageForTheShownOrderOnly)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM, BENUTZER) values (12, '2027-01-04', 'TESTER')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, FERTIGMENGE, ERLKZ) values (1, 12, "
                        "1, 'WELLE', 3, 0, 'N')"));
    oeffnen(QStringLiteral("12"));
    exec(QStringLiteral("update LAUFPOS set FERTIGMENGE = 2"));
    struct Fall {
        int auftrag;
        int aktion;
        const char* erwartet;
    };
    for (const Fall& f : {Fall{13, 1, "0.00"}, Fall{12, 0, "0.00"}, Fall{12, 3, "0.00"}, Fall{12, 2, "2.00"}}) {
        TMV_Nachricht n;
        n.SetFormularKlasse(QStringLiteral("TFLagerAuf"));
        n.SetAktion(quint8(f.aktion));
        n.SetNachricht(QStringLiteral("AUFTRAGNR=%1\r\nAUFPOSNR=1").arg(f.auftrag));
        // action 3 is no action: the sender refuses it
        EXPECT_EQ(n.Senden(), f.aktion <= 2);
        EXPECT_EQ(zelle(0, QStringLiteral("fertige Menge")), QLatin1String(f.erwartet)) << f.auftrag << "/" << f.aktion;
    }
}

} // namespace
