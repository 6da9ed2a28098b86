// An article dragged with the mouse from the article overview onto the
// positions of an order, a quotation or an invoice is added there with the
// quantity the user gives; elsewhere it is not taken.
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>

#include "articles/preise/preisdialoge.h"
#include "articles/uebersicht/fartikeluebersicht.h"
#include "components/grid/dbgrid.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/screen.h"
#include "invoicing/rechnung/frechnung.h"
#include "quotations/angebotform/fangebot.h"
#include "tests/e2e/installation.h"

namespace {

// Plays a user's drag of an article from the overview onto the positions of an order, a quotation
// and an invoice, and checks the database afterwards. Each test picks its article and document by
// query, counts the matching positions, starts the program and opens both windows. The quantity
// answer must be installed before the drag, because the dialog comes up while the drop is being
// handled. The dialog counter and the row count together then show that the quantity was asked for
// once and one position was added.
class ArtikelZiehen : public mv::e2e::Installation {
protected:
    // the overview showing exactly that article
    TFArtikelUebersicht* uebersicht(const QString& artikel)
    {
        menue({QStringLiteral("Verkauf"), QStringLiteral("Artikel-Übersicht")});
        auto* u = fenster<TFArtikelUebersicht>();
        if (!u)
            return nullptr;
        // Only this field is filled. That the first row really holds the article is checked later
        // in ziehen, which compares the text of the drag with it.
        u->edt_ArtikelNrVon->setText(artikel);
        u->_Aktualisieren();
        mv::vcl::processMessages();
        return u;
    }

    // Presses the left button on the overview's first row and moves it
    // beyond the drag distance: the overview starts a drag of the article.
    // The platform of the tests carries no drag between windows, so what
    // the drag holds is then shown to `ziel` as the window system would
    // (entering, then dropping in its middle); true when `ziel` accepted.
    bool ziehen(TFArtikelUebersicht* u, QWidget* ziel, const QString& artikel)
    {
        mv::comp::TwowDBGrid* g = u->grdArtikel;
        // One and a half row heights down, plus 2: with a row height of 20 this is y = 32, inside
        // the second band, below the title. Multiplying before dividing keeps the half row in
        // integer arithmetic.
        const QPoint start(40, g->RowHeight() * 3 / 2 + 2);
        QMouseEvent druck(QEvent::MouseButtonPress, start, g->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(g, &druck);
        // Only x changes, so the pointer stays on the same row while it passes the drag distance.
        const QPoint weiter = start + QPoint(40, 0);
        // A move event names no button of its own; the held left button is given in the buttons
        // state, which drag detection reads.
        QMouseEvent zug(QEvent::MouseMove, weiter, g->mapToGlobal(weiter), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &zug);
        // A QDrag is a child of the widget given as its source, which is why it can be found below
        // the grid.
        QDrag* drag = g->findChild<QDrag*>();
        EXPECT_NE(drag, nullptr) << "the overview started no drag";
        // The expectation above records a failure but does not stop the function, so the null case
        // has to leave here.
        if (!drag || !drag->mimeData())
            return false;
        EXPECT_EQ(drag->mimeData()->text(), artikel);
        QMimeData daten;
        // The QDrag owns its mime data and Qt may delete both once events are processed. The copy
        // is therefore made before processMessages, and it stays valid for the enter and drop
        // events below.
        for (const QString& format : drag->mimeData()->formats())
            daten.setData(format, drag->mimeData()->data(format));
        mv::vcl::processMessages();
        const QPoint mitte = ziel->rect().center();
        QDragEnterEvent hinein(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &hinein);
        // As in a real drag, a target that declines the entering gets no drop.
        if (!hinein.isAccepted())
            return false;
        QDropEvent ablegen(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &ablegen);
        mv::vcl::processMessages();
        return ablegen.isAccepted();
    }

    // an article that needs a quantity and belongs to no customer
    QString artikel() const
    {
        // min makes the choice repeatable, and null counts as no customer and not blocked. Without
        // a matching article the result is null, which becomes an empty string that the tests
        // reject.
        return wert(QStringLiteral("select min(ARTIKELNR) from ARTIKEL where TYP in ('E', 'B', 'K') and "
                                   "coalesce(KUNDENNR, '') = '' and coalesce(GESPERRT, 'N') <> 'J'"))
            .toString()
            .trimmed();
    }

    // the quantity dialog answered with 3
    void mengeDrei()
    {
        // The handler stays installed until a test sets m_dialog to nullptr. Any other dialog is
        // cancelled without being counted, so it cannot pass for the quantity dialog.
        m_dialog = [this](mv::vcl::Form& d) {
            auto* m = qobject_cast<TFArtikelMenge*>(&d);
            if (!m) {
                d.setModalResult(mv::vcl::mrCancel);
                return;
            }
            ++m_mengen;
            m->edt_Menge->setText(QStringLiteral("3"));
            m->btn_Uebernehmen->click();
        };
    }
    // Starts at 0 in each test because the framework builds a new fixture object for every one;
    // mengeDrei does not reset it.
    int m_mengen = 0;
};

TEST_F(ArtikelZiehen, InDieAuftragspositionen)
{
    const QString a = artikel();
    ASSERT_FALSE(a.isEmpty());
    const int nr = wert(QStringLiteral("select min(AUFTRAGNR) from AUFSTAMM where coalesce(KUNDENUM, '') <> ''")).toInt();
    ASSERT_GT(nr, 0);
    // The order may already contain the article, so the test compares with this count: 2 before
    // means 3 expected after.
    const int vorher =
        wert(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = '%2'").arg(nr).arg(a)).toInt();
    starten();
    TFArtikelUebersicht* u = uebersicht(a);
    ASSERT_NE(u, nullptr);
    // Without a row in the overview the press in ziehen would have nothing to drag.
    ASSERT_FALSE(u->QArtikel->isEmpty());

    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    auto* f = fenster<TFAuftrag>();
    ASSERT_NE(f, nullptr);
    f->edt_suchtxt->setText(QString::number(nr));
    mv::vcl::sendKeyClick(f->edt_suchtxt, Qt::Key_Return);
    mv::vcl::processMessages();
    // Makes sure Enter has loaded the chosen order; otherwise the counts would be taken from a
    // different order than the one receiving the drop.
    ASSERT_EQ(f->Auftragsnummer(), nr);
    ASSERT_TRUE(f->btArtikelListe->isEnabled());
    ASSERT_TRUE(f->brAufpos->acceptDrops());

    mengeDrei();
    EXPECT_TRUE(ziehen(u, f->brAufpos, a));
    m_dialog = nullptr;
    EXPECT_EQ(m_mengen, 1) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = '%2'").arg(nr).arg(a))
                  .toInt(),
              vorher + 1)
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    // Looks only at the position with the highest number. If that one held another article, max
    // would be null, read as 0, and the comparison with 3 would fail; so this also shows that the
    // article was added at the end.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select max(BMENGE) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = '%2' and "
                                         "AUFPOS = (select max(AUFPOS) from AUFPOS where AUFTRAGNR = %1)")
                              .arg(nr)
                              .arg(a))
                         .toDouble(),
                     3);
    EXPECT_TRUE(m_probleme.isEmpty());
}

TEST_F(ArtikelZiehen, InDieAngebotspositionen)
{
    const QString a = artikel();
    ASSERT_FALSE(a.isEmpty());
    const int nr = wert(QStringLiteral("select min(ANGEBOTNR) from ANGEBOTSTAMM where coalesce(KUNDENNR, '') <> ''")).toInt();
    ASSERT_GT(nr, 0);
    const int vorher =
        wert(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and ARTIKELNR = '%2'").arg(nr).arg(a))
            .toInt();
    starten();
    TFArtikelUebersicht* u = uebersicht(a);
    ASSERT_NE(u, nullptr);

    menue({QStringLiteral("Verkauf"), QStringLiteral("Angebot")});
    auto* f = fenster<TFAngebot>();
    ASSERT_NE(f, nullptr);
    f->edt_AngebotNr->setText(QString::number(nr));
    mv::vcl::sendKeyClick(f->edt_AngebotNr, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(f->AngebotNr(), nr);
    // Qt delivers drag events only to widgets that accept drops, so this is a precondition of the
    // drag below.
    ASSERT_TRUE(f->grdAngebotPos->acceptDrops());

    mengeDrei();
    EXPECT_TRUE(ziehen(u, f->grdAngebotPos, a));
    m_dialog = nullptr;
    EXPECT_EQ(m_mengen, 1) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANGEBOTPOS where ANGEBOTNR = %1 and ARTIKELNR = '%2'")
                       .arg(nr)
                       .arg(a))
                  .toInt(),
              vorher + 1)
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());

    // a button of the quotation takes no article
    m_mengen = 0;
    // The answer is installed again so that a dialog appearing by mistake would be counted and not
    // go unnoticed.
    mengeDrei();
    // False alone could also mean that no drag began, but ziehen reports that case as a failure
    // itself. Passing therefore means the drag started and the button declined it.
    EXPECT_FALSE(ziehen(u, f->btnStammartikel, a));
    m_dialog = nullptr;
    EXPECT_EQ(m_mengen, 0);
}

TEST_F(ArtikelZiehen, InDieRechnungspositionen)
{
    const QString a = artikel();
    ASSERT_FALSE(a.isEmpty());
    // Leaves out invoices marked 'J' in STORNO or EXPORTIERT; a null in either column counts as
    // 'N'.
    const int nr = wert(QStringLiteral("select min(RECHNR) from RECHKOPF where coalesce(KUNDENNR, '') <> '' and "
                                       "coalesce(STORNO, 'N') <> 'J' and coalesce(EXPORTIERT, 'N') <> 'J'"))
                       .toInt();
    ASSERT_GT(nr, 0);
    const int vorher =
        wert(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and ARTIKELNR = '%2'").arg(nr).arg(a)).toInt();
    starten();
    TFArtikelUebersicht* u = uebersicht(a);
    ASSERT_NE(u, nullptr);

    menue({QStringLiteral("Verkauf"), QStringLiteral("Rechnung")});
    auto* f = fenster<TFRechnung>();
    ASSERT_NE(f, nullptr);
    f->edt_RechNr->setText(QString::number(nr));
    mv::vcl::sendKeyClick(f->edt_RechNr, Qt::Key_Return);
    mv::vcl::processMessages();
    ASSERT_EQ(f->Rechnungsnummer(), nr);

    mengeDrei();
    // The target is the viewport, since a Qt scroll area receives its drag events there; the drop
    // point is then the middle of the visible rows area.
    EXPECT_TRUE(ziehen(u, f->grd_Positionen->viewport(), a));
    m_dialog = nullptr;
    EXPECT_EQ(m_mengen, 1) << m_abgebrocheneDialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from RECHPOS where RECHNR = %1 and ARTIKELNR = '%2'").arg(nr).arg(a))
                  .toInt(),
              vorher + 1)
        << m_boxen.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_probleme.isEmpty());
}

} // namespace
