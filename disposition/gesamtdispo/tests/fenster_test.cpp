// The overall disposition window, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "core/globals.h"
#include "core/main/formularregister.h"
#include "disposition/daten/tests/dispotest.h"
#include "disposition/gesamtdispo/fdisposition.h"
#include "platform/vcl/scriptedmessages.h"

namespace mv::testing {

class GesamtDispoFenster : public DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        if (!Formularregister().vorhanden(QStringLiteral("TFDisposition")))
            Formularregister().registrieren<TFDisposition>(QStringLiteral("TFDisposition"));
    }
    void TearDown() override
    {
        // a window that closed itself is gone already
        for (const QPointer<mv::vcl::Form>& f : m_formen)
            delete f.data();
        m_formen.clear();
        DispoTest::TearDown();
    }
    TFDisposition* oeffnen(const QString& nr, const QString& pos)
    {
        Formular_Schluessel = nr;
        Formular_Schluessel_2 = pos;
        auto* f = qobject_cast<TFDisposition*>(Formularregister().erzeugen(QStringLiteral("TFDisposition"), nullptr));
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(Formular_Schluessel.isEmpty());
        f->show();
        m_formen << f;
        for (int i = 0; i < 20 && f && !f->Geladen(); ++i)
            QCoreApplication::processEvents();
        return f;
    }
    QList<QPointer<mv::vcl::Form>> m_formen;
};

TEST_F(GesamtDispoFenster, AnOrderIsLoadedAndDisposedToGreen)
{
    material(4711);
    artikel(QStringLiteral("BG"), QStringLiteral("B"));
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    stueckliste(QStringLiteral("BG"), 10, QStringLiteral("K1"), 2);
    position(910, 1, QStringLiteral("BG"), 2, QStringLiteral("Kundenauftrag"));
    position(910, 2, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    bestand(QStringLiteral("BG"), 10);
    bestand(QStringLiteral("K1"), 10);

    TFDisposition* f = oeffnen(QStringLiteral("910"), QStringLiteral("0"));
    ASSERT_TRUE(f->Geladen());
    EXPECT_EQ(f->className(), QStringLiteral("TFDisposition"));
    EXPECT_EQ(f->caption(), QStringLiteral("Disposition über Auftragspositionen [Auftrag 910]"));
    EXPECT_EQ(f->lbl_AuftragTyp->text(), QStringLiteral("Kundenauftrag"));
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 2);
    // each position's root row is light yellow
    EXPECT_EQ(f->grdTeile->topLevelItem(1)->background(3).color(), QColor(255, 255, 128));
    EXPECT_EQ(f->lbAnzahl_disponiert->text(), QStringLiteral("0 von 3"));
    EXPECT_FALSE(f->edLagerBestand->text().isEmpty());

    f->btn_Disponieren_Alle->click();
    EXPECT_EQ(f->lbAnzahl_disponiert->text(), QStringLiteral("3 von 3"));
    EXPECT_EQ(f->lbAnzahl_disponiert->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(scalar(QStringLiteral("select list(DISPONIERT) from AUFPOS where AUFTRAGNR = 910")).toString(),
              QStringLiteral("J,J"));
}

TEST_F(GesamtDispoFenster, CommandsWithoutMarksAndAWindowWithoutOrderSayWhy)
{
    artikel(QStringLiteral("K1"), QStringLiteral("K"));
    position(911, 1, QStringLiteral("K1"), 1, QStringLiteral("Kundenauftrag"));
    TFDisposition* f = oeffnen(QStringLiteral("911"), QStringLiteral("1"));
    ASSERT_EQ(f->grdTeile->topLevelItemCount(), 1);
    mv::vcl::ScriptedMessages antworten;
    for (const char* eintrag : {"SelektierteDisponieren1", "InBedarfsliste1", "Entfernen1", "DisponiertSetzen1"}) {
        QAction* a = f->pop_DispoBaum->findChild<QAction*>(QLatin1String(eintrag));
        ASSERT_NE(a, nullptr) << eintrag;
        a->trigger();
    }
    ASSERT_EQ(antworten.count(), 4);
    for (const QString& t : antworten.texts())
        EXPECT_EQ(t, QStringLiteral("Es ist nichts selektiert."));
    // the marks are the tree's check boxes
    f->Alle_Markieren(true);
    EXPECT_EQ(f->Markierte().size(), 1);
    f->Selektierte_Disponiert_Setzen();
    EXPECT_TRUE(f->Markierte().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where AUFTRAGNR = 911")).toString(),
              QStringLiteral("J"));

    TFDisposition* ohne = oeffnen(QString(), QString());
    ASSERT_EQ(antworten.count(), 5);
    EXPECT_EQ(antworten.texts().last(), QStringLiteral("Es wurde kein Auftrag ausgewählt!"));
    EXPECT_TRUE(ohne->isReleased());
    EXPECT_FALSE(ohne->Geladen());
}

} // namespace mv::testing

