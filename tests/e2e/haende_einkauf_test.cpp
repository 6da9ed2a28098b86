// The demand lists through the user's hands: the menus' two lists come up
// with the part kinds and take-overs of their kind, and the production
// order's tree leads to the requisitions the order raised for a part.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/grid/dbgrid.h"
#include "disposition/lagerauf/flagerauf.h"
#include "platform/vcl/form.h"
#include "purchasing/anforderung/fanforderung.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;
using HaendeEinkauf = mv::e2e::Installation;

// the texts of one column of the list's rows
QStringList spalte(mv::comp::TwowCustomDBGrid* g, const QString& feld)
{
    QStringList l;
    for (int i = 0; i < g->Count(); ++i)
        l << g->GetAsStringByIndex(i, feld).trimmed();
    return l;
}

// "Bedarfsliste Einkauf" lists the bought parts and materials, "Bedarfsliste
// Fertigung" the production parts, each the open ones; the production list
// does not take over into a purchase document, a run of the purchasing list
// offers no take-over into production.
TEST_F(HaendeEinkauf, DieBedarfslistenDerMenuesZeigenDieTeilearten)
{
    // an open requisition of a bought part and one of a production part
    const int nr = wert(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from ANFORDERUNG")).toInt();
    const QString anforderung = QStringLiteral(
        "insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, BENUTZER, ERLEDIGT, "
        "OBERAUFART, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, BESTELLNR, BESTPOS) values (%1, '%2', "
        "'SCHRAUBE-M8', 1, 1, current_date, current_date, 'DEMO', 'N', 'K', -1, -1, -1, -1, -1, -1)");
    ausfuehren(anforderung.arg(nr).arg(QStringLiteral("K")));
    ausfuehren(anforderung.arg(nr + 1).arg(QStringLiteral("A")));
    starten();
    struct Fall {
        const char* menue;
        const char* eintrag;
        const char* arten;
        QStringList teilearten;
        int gelistet, nichtGelistet;
        bool einkaufsbeleg;
    };
    const Fall faelle[] = {
        {"Einkauf", "Bedarfsliste Einkauf", "Kaufteil, Material",
         {QStringLiteral("Kaufteil"), QStringLiteral("Material")}, nr, nr + 1, true},
        {"Fertigung", "Bedarfsliste Fertigung", "Fertigungsteil", {QStringLiteral("Fertigungsteil")}, nr + 1, nr, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eintrag);
        menue({QLatin1String(fall.menue), QLatin1String(fall.eintrag)});
        auto* f = fenster<TFAnforderung>();
        ASSERT_NE(f, nullptr) << texte().toStdString();
        EXPECT_EQ(f->cbx_Teileart->currentText(), QLatin1String(fall.arten));
        EXPECT_EQ(f->cbx_Status->currentText(), QStringLiteral("Offen"));
        EXPECT_EQ(f->btnUebernahmeEinkaufsbeleg->isEnabled(), fall.einkaufsbeleg);
        klicken(f->btn_Aktualisieren);
        for (const QString& a : spalte(f->grd_Liste, QStringLiteral("TEILEART_BEZ")))
            EXPECT_TRUE(fall.teilearten.contains(a)) << a.toStdString();
        const QStringList nummern = spalte(f->grd_Liste, QStringLiteral("NUMMER"));
        EXPECT_TRUE(nummern.contains(QString::number(fall.gelistet)));
        EXPECT_FALSE(nummern.contains(QString::number(fall.nichtGelistet)));
        EXPECT_EQ(f->BtFertigungsAuftrag->isEnabled(), !fall.einkaufsbeleg);
        fensterSchliessen();
    }
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

// "Zugehörige Anforderung an Ek aufrufen" on a part of the production
// order's tree: the demand list shows the requisitions of that part the
// order raised, not those another order raised that this one fulfils.
TEST_F(HaendeEinkauf, DieAnforderungAusDemBaumIstDieDesFertigungsauftrags)
{
    const int fa = wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    ASSERT_GT(fa, 0);
    const QString wurzel = QStringLiteral("(select first 1 w.NUMMER from STUECKFERT w where w.AUFTRAGNR = %1 and "
                                          "w.AUFPOS = 1 order by w.NUMMER)")
                               .arg(fa);
    const QString teil = wert(QStringLiteral("select first 1 TEILENR from STUECKFERT where OBERTEILEID = %1 and "
                                             "NUMMER <> OBERTEILEID and TEILEART <> 'M' order by NUMMER")
                                  .arg(wurzel))
                             .toString()
                             .trimmed();
    ASSERT_FALSE(teil.isEmpty());
    const int nr = wert(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from ANFORDERUNG")).toInt();
    // the part demanded by the production order, and the same part of
    // another order that the production order fulfils
    const QString anforderung = QStringLiteral(
        "insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, BENUTZER, ERLEDIGT, "
        "OBERAUFART, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, BESTELLNR, BESTPOS) values (%1, 'K', '%2', 1, 1, "
        "current_date, current_date, 'DEMO', 'N', '%3', %4, 1, %5, %6, -1, -1)");
    ausfuehren(anforderung.arg(nr).arg(teil, QStringLiteral("F")).arg(fa).arg(-1).arg(-1));
    ausfuehren(anforderung.arg(nr + 1).arg(teil, QStringLiteral("K")).arg(999999).arg(fa).arg(1));
    starten();

    menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
    auto* auftrag = fenster<TFLagerAuf>();
    ASSERT_NE(auftrag, nullptr);
    klicken(auftrag->ed_AuftragNr);
    tippen(QString::number(fa));
    klicken(auftrag->btnAktualisieren);
    ASSERT_EQ(auftrag->AuftragNr(), fa) << texte().toStdString();
    reiterKlicken(auftrag->pc_Panels, QStringLiteral("Bedarf / Zuteilung"));
    QTreeWidgetItem* knoten = nullptr;
    for (QTreeWidgetItemIterator it(auftrag->Baum); *it && !knoten; ++it)
        if ((*it)->parent() && (*it)->data(0, Qt::UserRole + 1).toString().trimmed() == teil)
            knoten = *it;
    ASSERT_NE(knoten, nullptr) << teil.toStdString();
    auftrag->Baum->scrollToItem(knoten);
    const QPoint p = auftrag->Baum->visualItemRect(knoten).center();
    klicken(auftrag->Baum->viewport(), p);
    klicken(auftrag->Baum->viewport(), p, Qt::RightButton);
    // the desktop's request for the context menu follows the right click;
    // the entry is clicked in the menu while it is open
    bool gewaehlt = false;
    QTimer waehlen;
    QObject::connect(&waehlen, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return;
        waehlen.stop();
        for (QAction* a : m->actions())
            if (a->text() == QStringLiteral("Zugehörige Anforderung an Ek aufrufen")) {
                gewaehlt = true;
                klicken(m, m->actionGeometry(a).center());
            }
    });
    waehlen.start(20);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, p, auftrag->Baum->viewport()->mapToGlobal(p));
    QCoreApplication::sendEvent(auftrag->Baum->viewport(), &anfrage);
    waehlen.stop();
    ASSERT_TRUE(gewaehlt);
    mv::vcl::processMessages();

    auto* liste = fenster<TFAnforderung>();
    ASSERT_NE(liste, nullptr) << texte().toStdString();
    EXPECT_EQ(spalte(liste->grd_Liste, QStringLiteral("NUMMER")), QStringList{QString::number(nr)});
    EXPECT_EQ(liste->cbx_Status->currentText(), QStringLiteral("<Keine Auswahl>"));
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

} // namespace
