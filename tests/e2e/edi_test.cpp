// The EDI incoming orders as a new user meets them: main menu "EDI", the
// node "Auftrag", "Prüfen ...", "Übernahme in Auftrag"; the order window
// shows the new order with the position, the line is done.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QLabel>
#include <QCheckBox>
#include <QTreeWidget>

#include "interfaces/edi/fenster/fedihaupt.h"
#include "interfaces/edi/fenster/fediinorders.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/form.h"
#include "tests/e2e/installation.h"

namespace {

using EdiWeg = mv::e2e::Installation;

QTreeWidgetItem* ediKnoten(QTreeWidget* baum, const QString& gruppe, const QString& name)
{
    for (int i = 0; i < baum->topLevelItemCount(); ++i) {
        QTreeWidgetItem* g = baum->topLevelItem(i);
        if (g->text(0) != gruppe)
            continue;
        for (int k = 0; k < g->childCount(); ++k)
            if (g->child(k)->text(0) == name)
                return g->child(k);
    }
    return nullptr;
}

TEST_F(EdiWeg, VomMenueUeberPruefenBisZurAuftragsposition)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("EDI"), QStringLiteral("EDI")});
    auto* h = fenster<TFEDI_Haupt>();
    ASSERT_NE(h, nullptr);
    QTreeWidgetItem* auftragKnoten = ediKnoten(h->TV_Struktur, QStringLiteral("EDI-Eingang"), QStringLiteral("Auftrag"));
    ASSERT_NE(auftragKnoten, nullptr);
    // the menu opens the incoming orders' page
    EXPECT_EQ(h->TV_Struktur->currentItem(), auftragKnoten);
    h->TV_Struktur->setCurrentItem(auftragKnoten);
    mv::vcl::processMessages();
    // the list paints its rows without a problem report
    EXPECT_TRUE(m_probleme.isEmpty());
    auto* f = qobject_cast<TFEDI_IN_Orders*>(h->Bereichsfenster(6));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(h->pnl_Fenster->currentWidget(), f);
    // the demo's line of Alpha: 50 sheet angles
    ASSERT_EQ(f->grd_Liste->Count(), 1);
    const int zeile = wert(QStringLiteral("select NUMMER from EDI_IN_ORDERS")).toInt();

    f->AdvGlowBtn_Pruefen->click();
    mv::vcl::processMessages();
    EXPECT_TRUE(f->AdvOfficeCBox_Kunde->isChecked());
    EXPECT_TRUE(f->AdvOfficeCBox_LiefAdr->isChecked()) << f->Lbl_MV_UN_OK_LIEFADRESSE_INFO->text().toStdString();
    EXPECT_TRUE(f->AdvOfficeCBox_Artikel->isChecked()) << f->Lbl_MV_UN_OK_ARTIKEL_INFO->text().toStdString();
    EXPECT_EQ(f->Lbl_MV_UN_OK_KUNDE_INFO->text(), QStringLiteral("Kunde vorhanden."));
    EXPECT_EQ(f->Lbl_MV_ARTIKELNR->text(), QStringLiteral("WINKEL-40"));
    EXPECT_EQ(f->Lbl_BestellNr_Kunde->text(), QStringLiteral("AL-EDI-1"));

    // into a new order: Yes to the question
    f->AdvOfficeRBtn_Auftrag_Neu->setChecked(true);
    m_boxen.clear();
    m_boxen.answer(mv::vcl::mrYes);
    f->AdvGlowBtn_Uebernahme->click();
    mv::vcl::processMessages();
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("Möchten Sie den EDI-Vorgang übernehmen?")))
        << m_boxen.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_abgebrocheneDialoge.isEmpty()) << m_abgebrocheneDialoge.join(QLatin1Char(' ')).toStdString();

    const int auftrag = wert(QStringLiteral("select MV_AUFTRAGNR from EDI_IN_ORDERS where NUMMER = %1").arg(zeile)).toInt();
    ASSERT_GT(auftrag, 0);
    EXPECT_EQ(wert(QStringLiteral("select STATUS_NR || '|' || MV_AUFPOS || '|' || (select u.NAME_ANMELDUNG from "
                                  "APPGUARD_USER u where u.NUMMER = o.MV_UEBERNAHME_USER_NR) from EDI_IN_ORDERS o where "
                                  "NUMMER = %1")
                       .arg(zeile))
                  .toString(),
              QStringLiteral("590|1|DEMO"));
    EXPECT_EQ(wert(QStringLiteral("select k.KUNDENUM || '|' || k.BESTELLNR || '|' || p.ARTIKELNR || '|' || "
                                  "cast(p.BMENGE as integer) || '|' || p.BESTPOS from AUFSTAMM k join AUFPOS p on "
                                  "(p.AUFTRAGNR = k.AUFTRAGNR) where k.AUFTRAGNR = %1")
                       .arg(auftrag))
                  .toString(),
              QStringLiteral("10001|AL-EDI-1|WINKEL-40|50|10"));
    // the order window shows that order
    auto* fa = fenster<TFAuftrag>();
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->Auftragsnummer(), auftrag);
    EXPECT_EQ(f->Lbl_Letzter_Auftrag->text(), QString::number(auftrag));
    EXPECT_TRUE(m_probleme.isEmpty());
}

// The texts of the take-over with "Ü" at their start or inside: the marks of
// the capital stay inside the line the text is drawn in, so a label or a
// message box sized to its line shows "Übernahme", not "Ubernahme".
TEST_F(EdiWeg, DieUebernahmeZeigtIhrUeMitPunkten)
{
    starten();
    menue({QStringLiteral("Stammdaten"), QStringLiteral("EDI"), QStringLiteral("EDI")});
    auto* h = fenster<TFEDI_Haupt>();
    ASSERT_NE(h, nullptr);
    QTreeWidgetItem* knoten = ediKnoten(h->TV_Struktur, QStringLiteral("EDI-Eingang"), QStringLiteral("Auftrag"));
    ASSERT_NE(knoten, nullptr);
    h->TV_Struktur->setCurrentItem(knoten);
    mv::vcl::processMessages();
    auto* f = qobject_cast<TFEDI_IN_Orders*>(h->Bereichsfenster(6));
    ASSERT_NE(f, nullptr);
    const QString frage = QStringLiteral("Möchten Sie mit der Übernahme der EDI-Orders fortsetzen?");
    const struct {
        const char* wo;
        QFont schrift;
        QString text;
    } faelle[] = {
        {"question", QApplication::font(), frage},
        {"button", f->AdvGlowBtn_Uebernahme->font(), f->AdvGlowBtn_Uebernahme->text()},
        {"tab", f->AdvOP_Uebernahme_Main->tabBar()->font(), f->AdvOP_Uebernahme_Main->tabText(0)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.wo);
        ASSERT_TRUE(fall.text.contains(QChar(0xDC))) << fall.text.toStdString();
        const QFontMetrics m(fall.schrift);
        for (const QChar c : {QChar(0xC4), QChar(0xD6), QChar(0xDC)})
            EXPECT_GE(m.boundingRect(c).top(), -m.ascent()) << QString(c).toStdString();
    }

    // the question as a line of its own: pixels of the two dots above the "U"
    QLabel zeile(frage);
    zeile.resize(zeile.sizeHint());
    const QImage bild = zeile.grab().toImage();
    const QFontMetrics m(zeile.font());
    const int links = zeile.contentsRect().left() + m.horizontalAdvance(QStringLiteral("Möchten Sie mit der "));
    const int rechts = links + m.horizontalAdvance(QChar(0xDC));
    const int oben = (bild.height() - m.height()) / 2;
    // the rows from the line's top down to the top of the capital's body
    const int kappe = oben + m.ascent() + m.boundingRect(QLatin1Char('U')).top();
    int dunkel = 0;
    for (int y = std::max(0, oben); y < kappe && y < bild.height(); ++y)
        for (int x = links; x < rechts && x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 128)
                ++dunkel;
    EXPECT_GE(dunkel, 2) << "rows " << oben << ".." << kappe << ", columns " << links << ".." << rechts;
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
