// Every window the main menu opens, on the screen of a small notebook
// (1366×768) with the frames a window manager draws around its windows: the
// main window as the program opens it, each entry opens without a problem
// report or a message box, each window lies inside the main window's work
// area (or scrolls its content) and each frame inside the screen's free
// area, no control lies outside what can be seen or scrolled to, no command
// button lies in the hidden part of a scrolled content, no panel
// holding controls is squeezed to nothing, no text shows a wrong encoding
// ("Ã¤" for "ä"), a grid shows more than a few rows and one the demo fills
// shows them, and a dialog opens inside the screen, centred on the window
// it belongs to. Beside the menus' windows: the dialogs of two windows and
// the disposition the order overview opens for a position.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "core/main/haupt.h"
#include "invoicing/rechnung/frechnung.h"
#include "orders/auftragsform/fauftrag.h"
#include "platform/vcl/screen.h"
#include "tests/e2e/installation.h"

namespace {

// signs of a text decoded in the wrong character set
const QRegularExpression kFalscheKodierung(QStringLiteral("Ã|Â|\uFFFD"));

// the frame a window manager draws around a window (a title bar and thin
// borders); the offscreen screen draws almost none
const QMargins kFensterrahmen(4, 29, 4, 4);

// the outer rectangle of a top-level window as a window manager frames it:
// its frame lies where the window was put, around the size it was given (a
// maximised window is fitted into the screen by the manager)
QRect mitRahmen(const QWidget* w)
{
    if (w->isMaximized() || w->isFullScreen())
        return w->frameGeometry();
    return QRect(w->frameGeometry().topLeft(),
                 w->size().grownBy(kFensterrahmen));
}

QString rechteck(const QRect& r)
{
    return QStringLiteral("%1×%2 bei %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// a widget a user works with (not a mere container or decoration)
bool bedienelement(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// the scroll area of the form a widget lies in, if any (its content may lie
// outside what is shown: it is reached by scrolling)
QAbstractScrollArea* rollbereich(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (auto* s = qobject_cast<const QAbstractScrollArea*>(p))
            return const_cast<QAbstractScrollArea*>(s);
    return nullptr;
}

class Fenstergang : public mv::e2e::Installation {
protected:
    QRect bildschirm() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // the texts a user reads in the window
    static QStringList texte(QWidget* fenster)
    {
        QStringList t{fenster->windowTitle()};
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(fenster))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                t << l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                t << b->text() << b->toolTip();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                t << g->title();
            else if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    t << tabs->tabText(i);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i)
                    t << c->itemText(i);
            else if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
                for (int i = 0; i < h->count(); ++i)
                    t << h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
            else if (auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(w))
                for (int i = 0; i < g->Columns().Count(); ++i)
                    if (const mv::comp::TwowDBGridColumn* c = g->Columns().Items(i); c && c->Visible())
                        t << c->Title() << c->GroupTitle();
        }
        return t;
    }

    // what is wrong with one window shown
    QStringList pruefen(mv::vcl::Form* f) const
    {
        QStringList fehler;
        const QString name = f->className();
        QRect raum = bildschirm();
        if (QMdiSubWindow* sub = f->mdiSubWindow()) {
            QMdiArea* area = sub->mdiArea();
            raum = area ? QRect(area->viewport()->mapTo(haupt(), QPoint(0, 0)), area->viewport()->size()) : raum;
            const QRect r(sub->mapTo(haupt(), QPoint(0, 0)), sub->size());
            if (!raum.contains(r))
                fehler << QStringLiteral("%1: %2×%3 bei %4,%5 außerhalb des Arbeitsbereichs %6×%7")
                              .arg(name)
                              .arg(r.width())
                              .arg(r.height())
                              .arg(r.x())
                              .arg(r.y())
                              .arg(raum.width())
                              .arg(raum.height());
        } else if (!bildschirm().contains(mitRahmen(f))) {
            fehler << QStringLiteral("%1: Rahmen %2 außerhalb des Bildschirms").arg(name, rechteck(mitRahmen(f)));
        }
        // each control inside what can be seen of every widget around it up
        // to the window (or up to a scroll area that reaches it)
        for (QWidget* b : f->findChildren<QWidget*>()) {
            if (!bedienelement(b) || !b->isVisibleTo(f) || qobject_cast<QTabBar*>(b->parentWidget())
                || rollbereich(b, f) == b->parentWidget())
                continue;
            if (auto* k = qobject_cast<QAbstractButton*>(b); k && k->text().isEmpty() && k->icon().isNull())
                continue;
            QRect r(QPoint(0, 0), b->size());
            bool innen = true;
            const QWidget* w = b;
            QString wo;
            for (QWidget* p = b->parentWidget(); p && innen; p = p->parentWidget()) {
                r.translate(w->pos());
                if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QAbstractScrollArea*>(p->parentWidget()))
                    break;
                innen = QRect(QPoint(0, 0), p->size()).contains(r);
                if (!innen)
                    wo = QStringLiteral("%1 %2×%3 bei %4,%5 in %6 %7×%8")
                             .arg(w->objectName())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(r.x())
                             .arg(r.y())
                             .arg(p->objectName())
                             .arg(p->width())
                             .arg(p->height());
                if (p == f)
                    break;
                w = p;
            }
            if (!innen) {
                const auto* k = qobject_cast<QAbstractButton*>(b);
                fehler << QStringLiteral("%1: %2 \"%3\" (%4) liegt außerhalb des Sichtbaren: %5")
                              .arg(name, QString::fromLatin1(b->metaObject()->className()), k ? k->text() : QString(),
                                   b->objectName(), wo);
            }
        }
        // a command button in view as the window opens: the content of a
        // scroll area may reach further than the window, but not the buttons
        // a user needs, which would only be found by rolling
        for (QPushButton* k : f->findChildren<QPushButton*>()) {
            if (!k->isVisibleTo(f) || k->text().isEmpty())
                continue;
            for (QWidget* p = k->parentWidget(); p && p != f; p = p->parentWidget()) {
                auto* s = qobject_cast<QScrollArea*>(p);
                if (!s || !s->widget() || !s->widget()->isAncestorOf(k))
                    continue;
                const QRect r(k->mapTo(s->viewport(), QPoint(0, 0)), k->size());
                if (!s->viewport()->rect().contains(r))
                    fehler << QStringLiteral("%1: Knopf \"%2\" (%3) %4 außerhalb des sichtbaren Teils %5×%6 von %7")
                                  .arg(name, k->text(), k->objectName(), rechteck(r))
                                  .arg(s->viewport()->width())
                                  .arg(s->viewport()->height())
                                  .arg(s->objectName());
            }
        }
        // no caption cut (a label of one line narrower than its text)
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(f) || rollbereich(l, f) || l->wordWrap() || l->text().isEmpty()
                || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
                continue;
            if (l->width() < l->fontMetrics().horizontalAdvance(l->text().split(QLatin1Char('\n')).first()) - 2)
                fehler << QStringLiteral("%1: Beschriftung \"%2\" (%3) ist %4 statt %5 Pixel breit")
                              .arg(name, l->text(), l->objectName())
                              .arg(l->width())
                              .arg(l->fontMetrics().horizontalAdvance(l->text().split(QLatin1Char('\n')).first()));
        }
        // no panel that holds controls squeezed to nothing
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(f) || rollbereich(w, f) || (w->width() > 0 && w->height() > 0))
                continue;
            const QList<QWidget*> innen = w->findChildren<QWidget*>();
            if (std::any_of(innen.begin(), innen.end(), [w](QWidget* c) { return bedienelement(c) && c->isVisibleTo(w); }))
                fehler << QStringLiteral("%1: %2 (%3) ist %4×%5 Pixel groß und hält Bedienelemente")
                              .arg(name, QString::fromLatin1(w->metaObject()->className()), w->objectName())
                              .arg(w->width())
                              .arg(w->height());
        }
        // a list window keeps its filters and buttons inside its width: its
        // content does not scroll sideways
        if (f->inherits("TFListenfenster"))
            if (auto* rollen = f->findChild<QScrollArea*>(QStringLiteral("mv_Rollbereich"));
                rollen && rollen->widget() && rollen->widget()->width() > rollen->viewport()->width())
                fehler << QStringLiteral("%1: Inhalt %2 Pixel breit in %3 Pixel Breite")
                              .arg(name)
                              .arg(rollen->widget()->width())
                              .arg(rollen->viewport()->width());
        // grids that show at most two rows (unless the window itself has
        // scarcely room for more)
        for (mv::comp::TwowCustomDBGrid* g : f->findChildren<mv::comp::TwowCustomDBGrid*>()) {
            if (!g->isVisibleTo(f) || rollbereich(g, f))
                continue;
            const int zeilen = (g->height() - g->TitleBandHeight()) / std::max(1, g->RowHeight());
            if (zeilen < 3)
                fehler << QStringLiteral("%1: Liste %2 zeigt %3 Zeilen (%4 Pixel hoch)")
                              .arg(name, g->objectName())
                              .arg(zeilen)
                              .arg(g->height());
        }
        // a list of items shows at least a row (one in a part that scrolls
        // when the demo fills it)
        for (QAbstractItemView* v : f->findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QHeaderView*>(v) || !v->isVisibleTo(f) || !v->model()
                || (rollbereich(v, f) && v->model()->rowCount() == 0) || v->window() != f->window())
                continue;
            int zeile = v->fontMetrics().height() + 4;
            if (auto* t = qobject_cast<QTableView*>(v))
                zeile = t->verticalHeader()->defaultSectionSize();
            else if (v->model()->rowCount() > 0)
                zeile = std::max(1, v->sizeHintForRow(0));
            if (v->viewport()->height() < zeile)
                fehler << QStringLiteral("%1: Liste %2 mit %3 Zeilen ist %4 Pixel hoch")
                              .arg(name, v->objectName())
                              .arg(v->model()->rowCount())
                              .arg(v->viewport()->height());
        }
        for (QTreeView* t : f->findChildren<QTreeView*>())
            if (t->isVisibleTo(f) && !rollbereich(t, f) && t->width() < 80)
                fehler << QStringLiteral("%1: Baum %2 ist %3 Pixel breit").arg(name, t->objectName()).arg(t->width());
        for (const QString& t : texte(f))
            if (t.contains(kFalscheKodierung))
                fehler << QStringLiteral("%1: Text \"%2\"").arg(name, t);
        return fehler;
    }
};

TEST_F(Fenstergang, JedesFensterPasstAufEinenKleinenBildschirm)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    starten();
    ASSERT_NE(haupt(), nullptr);
    // the main window as the program opens it: maximised, or its frame
    // inside the screen
    QStringList fehler;
    if (!bildschirm().contains(mitRahmen(haupt())))
        fehler << QStringLiteral("Hauptfenster: Rahmen %1 außerhalb des Bildschirms").arg(rechteck(mitRahmen(haupt())));
    m_boxen.clear();
    // the windows the program opens itself at the start (the tasks of the
    // user), once the start's work has run
    mv::vcl::processMessages();
    QStringList amStart;
    for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
        if (f != haupt() && f->isVisible() && (f->isWindow() || f->mdiSubWindow())) {
            amStart << f->className();
            for (const QString& p : pruefen(f))
                fehler << QStringLiteral("Start: ") + p;
        }
    EXPECT_TRUE(amStart.contains(QStringLiteral("TFAufgaben"))) << amStart.join(QLatin1Char(',')).toStdString();
    fensterSchliessen();

    // a modal window: inside the screen and centred on the window it
    // belongs to (the main window when it belongs to none), checked while
    // it is shown, then cancelled
    m_dialog = [&](mv::vcl::Form& d) {
        fehler << pruefen(&d);
        QWidget* eigner = d.parentWidget() ? d.parentWidget()->window() : nullptr;
        if (!eigner || eigner == &d)
            eigner = haupt();
        const QPoint abstand = d.frameGeometry().center() - eigner->frameGeometry().center();
        // a dialog larger than its owner may be moved back into the screen
        const bool kleiner = d.frameGeometry().width() < eigner->frameGeometry().width()
                             && d.frameGeometry().height() < eigner->frameGeometry().height();
        if (kleiner && abstand.manhattanLength() > 10)
            fehler << QStringLiteral("%1: nicht mittig über %2 (%3,%4 statt %5,%6)")
                          .arg(d.className(), eigner->objectName())
                          .arg(d.frameGeometry().x())
                          .arg(d.frameGeometry().y())
                          .arg(eigner->frameGeometry().center().x() - d.frameGeometry().width() / 2)
                          .arg(eigner->frameGeometry().center().y() - d.frameGeometry().height() / 2);
        d.setModalResult(mv::vcl::mrCancel);
    };
    int geoeffnet = 0;
    for (const auto& [pfad, a] : alleMenuepunkte()) {
        const QString klasse = a->property("mv_bedingung").toString();
        if (klasse.isEmpty() || klasse.startsWith(QLatin1String("modul:")) || !a->isEnabled() || !a->isVisible()) {
            continue;
        }
        const QString name = pfad.join(QStringLiteral(" › "));
        SCOPED_TRACE(name.toStdString());
        a->trigger();
        mv::vcl::processMessages();
        ++geoeffnet;
        // the windows shown (a form placed inside another is checked with it)
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
            if (f != haupt() && f->isVisible() && (f->isWindow() || f->mdiSubWindow()))
                for (const QString& p : pruefen(f))
                    fehler << name + QStringLiteral(": ") + p;
        fensterSchliessen();
        for (const mv::e2e::Problem& p : std::as_const(m_probleme))
            fehler << name + QStringLiteral(": Problemmeldung ") + p.text();
        m_probleme.clear();
        // a question or a note is the entry's own; a warning or an error is
        // not (but the refusal of the administrator's entries to a user
        // without the administrator mode)
        for (const mv::vcl::MessageRecord& m : m_boxen.records())
            if ((m.type == mv::vcl::MsgType::Warning || m.type == mv::vcl::MsgType::Error)
                && !(pfad.contains(QStringLiteral("Adminbereich (im Admin-Modus)"))
                     && m.text.startsWith(QStringLiteral("Sie haben nicht die erforderliche Berechtigung"))))
                fehler << name + QStringLiteral(": Meldung \"") + m.text + QLatin1Char('"');
        m_boxen.clear();
    }
    // dialogs the windows open: "Neuer Beleg" of the order, "Neu" of the
    // invoice ("Rechnung erstellen/umwandeln")
    QStringList dialoge;
    const auto vorher = m_dialog;
    m_dialog = [&](mv::vcl::Form& d) {
        dialoge << d.className();
        vorher(d);
    };
    menue({QStringLiteral("Verkauf"), QStringLiteral("Aufträge bearbeiten")});
    if (auto* auftrag = fenster<TFAuftrag>()) {
        auftrag->edt_suchtxt->setText(QStringLiteral("26003"));
        mv::vcl::sendKeyClick(auftrag->edt_suchtxt, Qt::Key_Return);
        mv::vcl::processMessages();
        auftrag->LMDButton1->click();
        mv::vcl::processMessages();
    }
    fensterSchliessen();
    for (const auto& [pfad, a] : alleMenuepunkte())
        if (a->property("mv_bedingung").toString() == QLatin1String("TFRechnung")) {
            a->trigger();
            mv::vcl::processMessages();
        }
    if (auto* rechnung = fenster<TFRechnung>()) {
        rechnung->btn_Neu->click();
        mv::vcl::processMessages();
    }
    fensterSchliessen();
    m_dialog = vorher;
    EXPECT_TRUE(dialoge.contains(QStringLiteral("TFAufBeleg_Neu"))) << dialoge.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(dialoge.contains(QStringLiteral("TFRechTyp"))) << dialoge.join(QLatin1Char(',')).toStdString();

    // a window no menu entry opens: the disposition of an order position,
    // reached from the order overview's menu "Verzweigung ..." › "zur
    // Disposition" for the overview's first row
    menue({QStringLiteral("Verkauf"), QStringLiteral("Auftragsübersicht")});
    QStringList verzweigt;
    if (mv::vcl::Form* uebersicht = fenster(QStringLiteral("TFOffKundAuf2"))) {
        if (auto* starten = uebersicht->findChild<QPushButton*>(QStringLiteral("BtStarten")))
            starten->click();
        mv::vcl::processMessages();
        const QList<mv::vcl::Form*> vorher = mv::vcl::Screen::instance().forms();
        if (auto* kontext = uebersicht->findChild<QMenu*>(QStringLiteral("popupAuftraege")))
            for (QAction* a : kontext->findChildren<QAction*>())
                if (a->text() == QLatin1String("zur Disposition"))
                    a->trigger();
        // twice: the window sets its labels' texts once it is shown
        mv::vcl::processMessages();
        mv::vcl::processMessages();
        for (mv::vcl::Form* f : mv::vcl::Screen::instance().forms())
            if (!vorher.contains(f) && f->isVisible() && (f->isWindow() || f->mdiSubWindow())) {
                verzweigt << f->className();
                for (const QString& p : pruefen(f))
                    fehler << QStringLiteral("Auftragsübersicht › zur Disposition: ") + p;
            }
    }
    fensterSchliessen();
    EXPECT_TRUE(verzweigt.contains(QStringLiteral("TFDisposition"))) << verzweigt.join(QLatin1Char(',')).toStdString();

    for (const QString& t : texte(haupt()))
        if (t.contains(kFalscheKodierung))
            fehler << QStringLiteral("Hauptfenster: Text \"%1\"").arg(t);
    fehler.removeDuplicates();
    EXPECT_GT(geoeffnet, 100);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " Fehler:\n" << fehler.join(QLatin1Char('\n')).toStdString();
}

} // namespace
