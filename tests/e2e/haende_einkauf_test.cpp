// The demand lists through the user's hands: the menus' two lists come up
// with the part kinds and take-overs of their kind, and the production
// order's tree and its disposition lead to the requisitions the order
// raised.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "components/grid/dbgrid.h"
#include "disposition/dispofertigung/fdispofertigung.h"
#include "disposition/lagerauf/flagerauf.h"
#include "platform/vcl/form.h"
#include "purchasing/anforderung/fanforderung.h"
#include "tests/e2e/haende.h"
#include "tests/e2e/installation.h"

namespace {

using namespace mv::e2e::haende;
class HaendeEinkauf : public mv::e2e::Installation {
protected:
    // the demo's production order
    int fertigungsauftrag() const
    {
        return wert(QStringLiteral("select AUFTRAGNR from LAUFSTM where BENUTZER = 'Demo'")).toInt();
    }
    // an open requisition of the bought part the production order raised
    // for its first position, and one of the same part another order raised
    // that the production order fulfils: the first one's number
    int anforderungen(int Fa, const QString& Teil) const
    {
        const int nr = wert(QStringLiteral("select coalesce(max(NUMMER), 0) + 1 from ANFORDERUNG")).toInt();
        const QString anforderung = QStringLiteral(
            "insert into ANFORDERUNG (NUMMER, TEILEART, TEILENR, MENGE, MEHNR, TERMIN, DATUM, BENUTZER, ERLEDIGT, "
            "OBERAUFART, OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, BESTELLNR, BESTPOS) values (%1, 'K', '%2', 1, "
            "1, current_date, current_date, 'DEMO', 'N', '%3', %4, 1, %5, %6, -1, -1)");
        ausfuehren(anforderung.arg(nr).arg(Teil, QStringLiteral("F")).arg(Fa).arg(-1).arg(-1));
        ausfuehren(anforderung.arg(nr + 1).arg(Teil, QStringLiteral("K")).arg(999999).arg(Fa).arg(1));
        return nr;
    }
    // the production order window with the order, through the menu
    TFLagerAuf* fertigungOeffnen(int Fa)
    {
        menue({QStringLiteral("Fertigung"), QStringLiteral("Fertigungsaufträge bearbeiten")});
        auto* auftrag = fenster<TFLagerAuf>();
        if (!auftrag)
            return nullptr;
        klicken(auftrag->ed_AuftragNr);
        tippen(QString::number(Fa));
        klicken(auftrag->btnAktualisieren);
        EXPECT_EQ(auftrag->AuftragNr(), Fa) << texte().toStdString();
        return auftrag;
    }
};

// the texts of one column of the list's rows
QStringList spalte(mv::comp::TwowCustomDBGrid* g, const QString& feld)
{
    QStringList l;
    for (int i = 0; i < g->Count(); ++i)
        l << g->GetAsStringByIndex(i, feld).trimmed();
    return l;
}

// the right click on the point of the widget, the desktop's request for
// the context menu that follows it, and a click on the menu's entry of that
// text while the menu is open; false when the menu had no such entry
bool kontextmenue(QWidget* w, QPoint p, const QString& eintrag)
{
    klicken(w, p, Qt::RightButton);
    bool gewaehlt = false;
    QTimer waehlen;
    QObject::connect(&waehlen, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return;
        waehlen.stop();
        // the menu is a window of its own on the screen; the hands' reach
        // check would look for it inside the widget that owns it, so the
        // click on its entry goes to it directly, shown and on the screen
        for (QAction* a : m->actions())
            if (a->text() == eintrag && a->isEnabled() && m->isVisible()
                && m->screen()->availableGeometry().contains(m->mapToGlobal(m->actionGeometry(a).center()))) {
                gewaehlt = true;
                QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(a).center());
                return;
            }
        m->close();
    });
    waehlen.start(20);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QCoreApplication::sendEvent(w, &anfrage);
    waehlen.stop();
    return gewaehlt;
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
    const int fa = fertigungsauftrag();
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
    const int nr = anforderungen(fa, teil);
    starten();

    TFLagerAuf* auftrag = fertigungOeffnen(fa);
    ASSERT_NE(auftrag, nullptr);
    reiterKlicken(auftrag->pc_Panels, QStringLiteral("Bedarf / Zuteilung"));
    QTreeWidgetItem* knoten = nullptr;
    for (QTreeWidgetItemIterator it(auftrag->Baum); *it && !knoten; ++it)
        if ((*it)->parent() && (*it)->data(0, Qt::UserRole + 1).toString().trimmed() == teil)
            knoten = *it;
    ASSERT_NE(knoten, nullptr) << teil.toStdString();
    const QPoint p = auftrag->Baum->visualItemRect(knoten).center();
    klicken(auftrag->Baum->viewport(), p);
    ASSERT_TRUE(kontextmenue(auftrag->Baum->viewport(), p, QStringLiteral("Zugehörige Anforderung an Ek aufrufen")));
    mv::vcl::processMessages();

    auto* liste = fenster<TFAnforderung>();
    ASSERT_NE(liste, nullptr) << texte().toStdString();
    EXPECT_EQ(spalte(liste->grd_Liste, QStringLiteral("NUMMER")), QStringList{QString::number(nr)});
    EXPECT_EQ(liste->cbx_Status->currentText(), QStringLiteral("<Keine Auswahl>"));
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

// "In Bedarfsliste" in the disposition of a production order position:
// the demand list shows the open requisitions of bought parts and materials
// the order raised, not those of another order that it fulfils.
TEST_F(HaendeEinkauf, DieBedarfslisteDerDispositionZeigtDieAnforderungenDesAuftrags)
{
    const int fa = fertigungsauftrag();
    ASSERT_GT(fa, 0);
    const int nr = anforderungen(fa, QStringLiteral("SCHRAUBE-M8"));
    starten();

    TFLagerAuf* auftrag = fertigungOeffnen(fa);
    ASSERT_NE(auftrag, nullptr);
    klicken(auftrag->brAufpos->viewport(),
            auftrag->brAufpos->visualRect(auftrag->brAufpos->model()->index(0, 1)).center());
    bool gewaehlt = false;
    m_dialog = [&](mv::vcl::Form& d) {
        auto* dispo = qobject_cast<TFDispoFertigung*>(&d);
        if (!dispo) {
            d.setModalResult(mv::vcl::mrCancel);
            return;
        }
        QWidget* raster = dispo->grdAnforderung->viewport();
        gewaehlt = kontextmenue(raster, QPoint(raster->width() / 2, raster->height() / 2),
                                QStringLiteral("In Bedarfsliste"));
    };
    klicken(auftrag->btnDisposition);
    mv::vcl::processMessages();
    m_dialog = nullptr;
    ASSERT_TRUE(gewaehlt) << texte().toStdString();

    auto* liste = fenster<TFAnforderung>();
    ASSERT_NE(liste, nullptr) << texte().toStdString();
    const QStringList nummern = spalte(liste->grd_Liste, QStringLiteral("NUMMER"));
    EXPECT_TRUE(nummern.contains(QString::number(nr)));
    EXPECT_FALSE(nummern.contains(QString::number(nr + 1)));
    EXPECT_EQ(liste->cbx_Status->currentText(), QStringLiteral("Offen"));
    EXPECT_EQ(liste->cbx_Teileart->currentText(), QStringLiteral("Kaufteil, Material"));
    EXPECT_TRUE(m_probleme.isEmpty()) << texte().toStdString();
}

} // namespace
