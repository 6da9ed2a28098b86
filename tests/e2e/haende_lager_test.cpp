// The user's hands in this area's windows: clicks, keys and drags on the
// real widgets of the program as the demo user starts it.
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/screen.h"
#include "shipping/lieferpos/fliefuebersicht.h"
#include "stock/inventurauswertung/finventurauswertung.h"
#include "stock/lagerform/flager.h"
#include "tests/e2e/geduld.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;
using HaendeLager = mv::e2e::Installation;

// "Verkauf › Lieferscheinübersicht": the demo's unbilled article positions
// of its delivery notes are listed after "Aktualisieren".
TEST_F(HaendeLager, DieLieferscheinuebersichtZeigtDieUnberechnetenPositionen)
{
    starten();
    menue({QStringLiteral("Verkauf"), QStringLiteral("Lieferscheinübersicht")});
    auto* f = fenster<TFLiefUebersicht>();
    ASSERT_NE(f, nullptr);
    klicken(f->btn_Aktualisieren);
    const int unberechnet =
        wert(QStringLiteral("select count(*) from LIEFPOS P join LIEFKOPF L on (L.LIEFSCHNR = P.LIEFERSCHEINNR) "
                            "join KUNDEN K on (K.KUNDENNR = L.KUNDENR) where P.BERECHNET = 'N'"))
            .toInt();
    EXPECT_EQ(unberechnet, 7);
    EXPECT_EQ(f->grd_Liste->DataLink().RecordCount(), unberechnet);
    for (const char* schein : {"9001", "9004", "9101"})
        EXPECT_GE(zeileMit(f->grd_Liste, QStringLiteral("LIEFERSCHEINNR"), QLatin1String(schein)), 0) << schein;
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// "Lager › Inventur › Inventur-Auswertung": the frame's header, the tab
// "Informationen" behind its link, the wait panel while the evaluation runs
// from its timer, the from-date the run took, and F5 that runs at once.
TEST_F(HaendeLager, DieInventurauswertungWartetInformiertUndZeigtDenZeitraum)
{
    starten();
    menue({QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur-Auswertung")});
    auto* f = fenster<TFInventurAuswertung>();
    ASSERT_NE(f, nullptr);
    const auto kopf = [f] {
        const QString anfang = QStringLiteral("Führen Sie hier eine Inventurauswertung für Artikel und Material durch.");
        return f->ip_Header->Title() + QLatin1Char('|')
               + (f->ip_Header->Caption().startsWith(anfang) ? anfang : f->ip_Header->Caption());
    };
    const QString erwartet = QStringLiteral("Inventurauswertung Artikel / Material|Führen Sie hier eine "
                                            "Inventurauswertung für Artikel und Material durch.");
    EXPECT_EQ(kopf(), erwartet) << kopf().toStdString();
    QTreeWidget* baum = f->fctv_InventurAuswertungStruktur;
    QTreeWidgetItem* artikel = baum->topLevelItem(0)->child(0);
    klicken(baum->viewport(), baum->visualItemRect(artikel).center());
    TInventurAuswertungSeite* a = f->Artikel;
    ASSERT_EQ(f->aopgr_InventurAuswertung->currentWidget(), a);
    EXPECT_EQ(kopf(), QStringLiteral("Inventurauswertung: Artikel|Führen Sie hier eine Inventurauswertung für Artikel und "
                                     "Material durch."))
        << "the header names the page: " << kopf().toStdString();

    // the link beside the valuation kind opens the tab "Informationen"
    const QFontMetrics fm(a->lbl_Informationen->font());
    klicken(a->lbl_Informationen, QPoint(fm.horizontalAdvance(QStringLiteral("Informationen")) / 2,
                                         a->lbl_Informationen->height() / 2));
    EXPECT_EQ(a->aopgr_Seite->currentWidget(), a->aop_Informationen);
    auto* info = a->aop_Informationen->findChild<QLabel*>(QStringLiteral("lbl_InformationenText"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->text().startsWith(
        QStringLiteral("Inventurwertberechnung mittels EK-Preis aus letzter Bestellung nach folgenden Bedingungen:")));

    // "Aktualisieren": the wait panel with its wheel in front of the list
    // until the timer has run the evaluation
    EXPECT_FALSE(fensterbau::datum(a->cbInventurDatum_NurInvBuchungenAb).isValid());
    klicken(a->btn_Aktualisieren);
    EXPECT_EQ(a->aopgr_Seite->currentIndex(), 0);
    ASSERT_TRUE(a->Laden->Wartet());
    EXPECT_EQ(a->Laden->Bereich()->currentWidget(), a->Laden->ip_ListeLaden);
    EXPECT_TRUE(a->Laden->cp_ListeLaden->isVisible());
    EXPECT_EQ(a->Laden->lbl_ListeLaden->text(),
              QStringLiteral("Die Inventurauswertung für Artikel wird durchgeführt. Bitte warten ..."));
    EXPECT_EQ(a->lbl_Liste->text(), QStringLiteral("Inventurauswertung"));
    QElapsedTimer uhr;
    uhr.start();
    while (a->Laden->Wartet() && uhr.elapsed() < mv::e2e::kGeduldMs)
        mv::vcl::processMessages();
    EXPECT_EQ(a->Laden->Bereich()->currentWidget(), a->grdInvAuswert);
    const int zeilen = a->grdInvAuswert->rowCount();
    EXPECT_GT(zeilen, 0);
    EXPECT_EQ(a->lbl_Liste->text(), QStringLiteral("Inventurauswertung [Anzahl: %1]").arg(zeilen));
    // the empty from-date was taken as 1 January of the year before last
    EXPECT_EQ(fensterbau::datum(a->cbInventurDatum_NurInvBuchungenAb), QDate(QDate::currentDate().year() - 2, 1, 1));

    // F5 runs at once: only today's stocktaking bookings, none in the demo
    klicken(a->chbx_StichtagInvBuchungen);
    klicken(a->grdInvAuswert->viewport(), QPoint(5, 5));
    taste(Qt::Key_F5);
    EXPECT_FALSE(a->Laden->Wartet());
    EXPECT_EQ(a->lbl_Liste->text(), QStringLiteral("Inventurauswertung [Anzahl: %1]").arg(a->grdInvAuswert->rowCount()));
    EXPECT_EQ(a->grdInvAuswert->rowCount(), 0);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

// The stock overview and the stocktaking evaluation on a notebook's screen:
// each page chosen in the tree shows its "Aktualisieren" and "Zurücksetzen"
// below its filters, and the window's own commands, without rolling.
TEST_F(HaendeLager, DieSeitenDerUebersichtenZeigenIhreBefehleOhneRollen)
{
    starten();
    const struct {
        QStringList menue;
        const char* klasse;
        const char* baum;
        const char* seiten;
    } faelle[] = {
        {{QStringLiteral("Lager"), QStringLiteral("Lagerübersicht")}, "TFLagerUebersicht", "fctv_LagerUebersichtStruktur",
         "aopgr_LagerUebersicht"},
        {{QStringLiteral("Lager"), QStringLiteral("Inventur"), QStringLiteral("Inventur-Auswertung")},
         "TFInventurAuswertung", "fctv_InventurAuswertungStruktur", "aopgr_InventurAuswertung"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.klasse);
        menue(fall.menue);
        mv::vcl::Form* f = fenster(QString::fromLatin1(fall.klasse));
        ASSERT_NE(f, nullptr);
        auto* baum = f->findChild<QTreeWidget*>(QLatin1String(fall.baum));
        auto* seiten = f->findChild<QStackedWidget*>(QLatin1String(fall.seiten));
        ASSERT_TRUE(baum && seiten);
        int gezeigt = 0;
        for (QTreeWidgetItemIterator it(baum, QTreeWidgetItemIterator::NoChildren); *it; ++it) {
            SCOPED_TRACE((*it)->text(0).toStdString());
            klicken(baum->viewport(), baum->visualItemRect(*it).center());
            QWidget* seite = seiten->currentWidget();
            ASSERT_NE(seite, nullptr);
            ++gezeigt;
            for (const char* name : {"btn_Aktualisieren", "btn_FilterLoeschen", "btn_FilterZuruecksetzen"})
                if (auto* k = seite->findChild<QPushButton*>(QLatin1String(name)))
                    EXPECT_TRUE(erreichbar(k)) << name;
            for (const char* name : {"btn_Drucken", "btn_CSVExport", "btn_Schliessen"})
                EXPECT_TRUE(erreichbar(f->findChild<QPushButton*>(QLatin1String(name)))) << name;
        }
        EXPECT_GE(gezeigt, 2);
        fensterSchliessen();
    }
}

// "Lager › Lager: Artikel / Material": the demo's angles lie 300 in the
// main store and 120 in the sheet store; taking 305 out of the main store
// by hand is refused (the demo forbids negative stock) instead of driving
// that location below 0, and what it holds can still be taken.
TEST_F(HaendeLager, EineEntnahmeVonHandMussInIhrenLagerortPassen)
{
    starten();
    menue({QStringLiteral("Lager"), QStringLiteral("Lager: Artikel / Material")});
    auto* f = fenster<TFLager>();
    ASSERT_NE(f, nullptr);
    const auto hauptlager = [this] {
        return wert(QStringLiteral("select coalesce(sum(BESTAND_LAGERORT), 0) from LAGERBEW where TEILEART = 'A' and "
                                   "TEILENR = 'WINKEL-40' and LAGERORTNR = 1 and LETZTER_BUCHUNGSSATZ = 'J'"))
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(hauptlager(), 300);
    klicken(f->tTeileNr);
    tippen(QStringLiteral("WINKEL-40"));
    taste(Qt::Key_Return);
    ASSERT_EQ(f->fcTreeCombo_Lagerorte->currentText(), QStringLiteral("Hauptlager"));
    const auto entnehmen = [&](const QString& menge) {
        // the booking row lies below a notebook's work area: rolled to
        hinrollen(f->tMenge);
        klicken(f->tMenge);
        tippen(menge);
        klicken(f->edAuftragNr);
        tippen(QStringLiteral("1"));
        klicken(f->edAufpos);
        tippen(QStringLiteral("1"));
        klicken(f->btnBuchen);
    };
    m_boxen.clear();
    entnehmen(QStringLiteral("-305"));
    EXPECT_TRUE(m_boxen.contains(QStringLiteral("würde einen negativen Lagerbestand zur Folge haben")))
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(hauptlager(), 300);
    m_boxen.clear();
    entnehmen(QStringLiteral("-300"));
    EXPECT_EQ(m_boxen.count(), 0) << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(hauptlager(), 0);
    EXPECT_TRUE(m_probleme.isEmpty());
    fensterSchliessen();
}

} // namespace
