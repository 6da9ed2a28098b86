/*
 * Plays a user's mouse and keyboard on live widgets by sending them Qt events. Clicks pass through
 * klicken or doppelklicken, which ask erreichbar first and record a test failure instead of
 * sending anything to a widget out of reach. The grid helpers turn a row position and a field name
 * into a cell rectangle through zelle, then click its centre. Typed keys go to whatever holds the
 * focus, so a click or an activation has to come before them. Failures do not throw: the helper
 * returns and the test runs on. Scanner keeps its own queue of keys and sends them from timers.
 */
#include "tests/e2e/haende.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "tests/e2e/geduld.h"

namespace mv::e2e::haende {

namespace {

QString beschreibung(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(kein Widget)");
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QLatin1Char(' ') + w->objectName();
    return s;
}

// QPoint::isNull holds for (0, 0), so a widget's top left corner cannot be asked for: that point
// means the centre.
QPoint mitte(const QWidget* w, QPoint punkt) { return punkt.isNull() ? w->rect().center() : punkt; }

// The second pass takes up events which the handlers of the first one have posted.
void ereignisseLaufen()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// the position of the grid's visible column of that field name, -1 when none
int spaltenPosition(const mv::comp::TwowCustomDBGrid* g, const QString& feld)
{
    const auto& spalten = g->Columns();
    for (int pos = 0; pos < spalten.Count(); ++pos) {
        // The position counts hidden columns too: with a hidden column at 0 and the wanted one at
        // 1 the result is 1, the number GetCellRect is given later.
        const mv::comp::TwowDBGridColumn* c = spalten.ColumnAtPosition(pos);
        if (c && c->Visible() && c->FieldName().compare(feld, Qt::CaseInsensitive) == 0)
            return pos;
    }
    return -1;
}

} // namespace

::testing::AssertionResult erreichbar(const QWidget* w, QPoint punkt)
{
    // The checks return at the first obstacle, so the message names one cause. Null, hidden and
    // disabled come first because the geometry below means little for such a widget.
    if (!w)
        return ::testing::AssertionFailure() << "kein Widget";
    const QString name = beschreibung(w);
    // Qt also reports a widget as not visible when one of its parents is hidden; being disabled is
    // inherited the same way.
    if (!w->isVisible())
        return ::testing::AssertionFailure() << name.toStdString() << " ist nicht sichtbar";
    if (!w->isEnabled())
        return ::testing::AssertionFailure() << name.toStdString() << " ist gesperrt";
    const QPoint p = mitte(w, punkt);
    if (!w->rect().contains(p))
        return ::testing::AssertionFailure() << "der Punkt (" << p.x() << ", " << p.y() << ") liegt außerhalb von "
                                             << name.toStdString() << " (" << w->width() << "×" << w->height() << ")";
    // every parent shows the point: it is not scrolled away or cut off
    const QWidget* fenster = w->window();
    // For a widget inside a window the walk ends at that window, as whatever owns the window does
    // not cut it off. Example: a point at x 350 of an 800 wide content widget passes there, but
    // fails at the 300 wide viewport around it when nothing is scrolled.
    for (const QWidget* e = w->parentWidget(); e; e = e->parentWidget()) {
        const QPoint q = w->mapTo(e, p);
        if (!e->rect().contains(q))
            return ::testing::AssertionFailure()
                << name.toStdString() << " liegt außerhalb des sichtbaren Teils von " << beschreibung(e).toStdString()
                << " (Punkt " << q.x() << ", " << q.y() << " in " << e->width() << "×" << e->height() << ")";
        if (e == fenster)
            break;
    }
    // nothing else lies over it
    const QPoint imFenster = w->mapTo(fenster, p);
    // childAt gives the topmost child at the point. A child of the widget itself counts as the
    // widget, and null means that no child lies there.
    const QWidget* oben = fenster->childAt(imFenster);
    if (oben && oben != w && !w->isAncestorOf(oben))
        return ::testing::AssertionFailure() << name.toStdString() << " ist verdeckt von " << beschreibung(oben).toStdString();
    // the window lies on the screen's work area
    const QScreen* s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (s) {
        // availableGeometry leaves out task bars and docks and is in global coordinates, hence the
        // mapping. With no screen at all the check is skipped.
        const QPoint global = w->mapToGlobal(p);
        if (!s->availableGeometry().contains(global))
            return ::testing::AssertionFailure() << name.toStdString() << " liegt außerhalb des Bildschirms (Punkt "
                                                 << global.x() << ", " << global.y() << ")";
    }
    return ::testing::AssertionSuccess();
}

void klicken(QWidget* w, QPoint punkt, Qt::MouseButton knopf, Qt::KeyboardModifiers mod)
{
    const ::testing::AssertionResult r = erreichbar(w, punkt);
    if (!r) {
        ADD_FAILURE() << "Klick nicht möglich: " << r.message();
        return;
    }
    // The event is handled inside this call: a handler that runs its own loop, such as a modal
    // box, holds it until that loop ends. Answers to such a box must be arranged before the click.
    QTest::mouseClick(w, knopf, mod, mitte(w, punkt));
    ereignisseLaufen();
}

void doppelklicken(QWidget* w, QPoint punkt)
{
    const ::testing::AssertionResult r = erreichbar(w, punkt);
    if (!r) {
        ADD_FAILURE() << "Doppelklick nicht möglich: " << r.message();
        return;
    }
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, mitte(w, punkt));
    ereignisseLaufen();
}

void tippen(const QString& text)
{
    // The focus is looked up once for the whole text. If a key moves the focus, the remaining
    // characters still go to the first widget; zelleTippen splits its text for that reason.
    QWidget* f = QApplication::focusWidget();
    if (!f) {
        ADD_FAILURE() << "kein Widget hat den Fokus für \"" << text.toStdString() << "\"";
        return;
    }
    QTest::keyClicks(f, text);
    ereignisseLaufen();
}

void taste(int key, Qt::KeyboardModifiers mod)
{
    QWidget* f = QApplication::focusWidget();
    if (!f) {
        ADD_FAILURE() << "kein Widget hat den Fokus für die Taste " << key;
        return;
    }
    QTest::keyClick(f, Qt::Key(key), mod);
    ereignisseLaufen();
}

void hinrollen(QWidget* w, QPoint punkt)
{
    if (punkt.isNull())
        punkt = w->rect().center();
    QScrollArea* flaeche = nullptr;
    // The innermost scroll area around the widget is the one that gets rolled; areas further out
    // stay as they are.
    for (QWidget* e = w->parentWidget(); e && !flaeche; e = e->parentWidget())
        flaeche = qobject_cast<QScrollArea*>(e);
    if (!flaeche)
        return;
    // At most 200 wheel notches. Running out of them is no failure here: the click that follows
    // asks erreichbar again and reports what is in the way.
    for (int i = 0; i < 200 && !erreichbar(w, punkt); ++i) {
        // the point in the viewport: roll towards it, across first when it
        // lies beside the visible part
        const QRect sicht = flaeche->viewport()->rect();
        // This is the point itself in viewport coordinates, not a call of the helper of the same
        // name. With a viewport 400 wide, x 650 lies to the right and gives -120 across; a
        // positive turn rolls towards the left or the top.
        const QPoint mitte = w->mapTo(flaeche->viewport(), punkt);
        QPoint drehung;
        if (mitte.x() < sicht.left() || mitte.x() > sicht.right())
            drehung = QPoint(mitte.x() < sicht.left() ? 120 : -120, 0);
        else
            drehung = QPoint(0, mitte.y() < sicht.top() ? 120 : -120);
        const QPoint p = sicht.center();
        QWheelEvent rad(QPointF(p), QPointF(flaeche->viewport()->mapToGlobal(p)), QPoint(), drehung, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers at once; the events run afterwards let the area move its content
        // before the point is tested again.
        QApplication::sendEvent(flaeche->viewport(), &rad);
        QApplication::processEvents();
    }
}

void reiterKlicken(QTabWidget* reiter, const QString& text)
{
    // An ASSERT leaves just this function, the calling test continues. The macro also requires a
    // void return type, which is why helpers that return a value use EXPECT or ADD_FAILURE.
    ASSERT_NE(reiter, nullptr);
    QTabBar* leiste = reiter->tabBar();
    for (int i = 0; i < leiste->count(); ++i)
        if (leiste->tabText(i).remove(QLatin1Char('&')) == text) {
            hinrollen(leiste, leiste->tabRect(i).center());
            // a tab beside the bar's view: its arrow buttons roll it in
            auto* links = leiste->findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"));
            // These are the object names Qt gives the arrows of a tab bar. When a button is not
            // found the pointer is null and the loop below stops.
            auto* rechts = leiste->findChild<QToolButton*>(QStringLiteral("ScrollRightButton"));
            // tabRect is read anew in each pass because a click on an arrow shifts the tabs. The
            // number of tabs bounds the clicks.
            for (int n = 0; n < leiste->count() && !erreichbar(leiste, leiste->tabRect(i).center()); ++n) {
                // A tab scrolled out on the left has a negative centre, for example -35, and needs
                // the left arrow; otherwise the right one is used.
                QToolButton* pfeil = leiste->tabRect(i).center().x() < 0 ? links : rechts;
                if (!pfeil || !pfeil->isVisible() || !pfeil->isEnabled())
                    break;
                klicken(pfeil);
            }
            // Also reached when the arrows did not help; klicken then records why the tab is out
            // of reach.
            klicken(leiste, leiste->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "kein Reiter " << text.toStdString();
}

void schliessenKlicken(QWidget* fenster)
{
    ASSERT_NE(fenster, nullptr);
    // The window passed in must be the content directly inside its QMdiSubWindow, not the frame
    // itself.
    auto* rahmen = qobject_cast<QMdiSubWindow*>(fenster->parentWidget());
    ASSERT_NE(rahmen, nullptr) << "kein Rahmen im Arbeitsbereich";
    // The close button is a part painted by the style, not a widget to look up. The option
    // describes the title bar to the style so that it can compute the button's rectangle; the
    // window flags and state influence which buttons it lays out and where.
    QStyleOptionTitleBar titel;
    titel.initFrom(rahmen);
    titel.subControls = QStyle::SC_All;
    titel.titleBarFlags = rahmen->windowFlags();
    titel.titleBarState = int(rahmen->windowState());
    titel.rect = QRect(0, 0, rahmen->width(), rahmen->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titel, rahmen));
    const QRect knopf =
        rahmen->style()->subControlRect(QStyle::CC_TitleBar, &titel, QStyle::SC_TitleBarCloseButton, rahmen);
    ASSERT_TRUE(knopf.isValid());
    // the mouse comes from beside the button, also when an earlier click
    // left it there
    QTest::mouseMove(rahmen, knopf.center() - QPoint(knopf.width() * 2, 0));
    QTest::mouseMove(rahmen, knopf.center());
    klicken(rahmen, knopf.center());
}

int zeileMit(const mv::comp::TwowCustomDBGrid* g, const QString& feld, const QString& wert)
{
    // The whole text has to match, with case: "30" finds " 30 " but not "300". The index returned
    // is the row position that zelle expects.
    for (int i = 0; i < g->Count(); ++i)
        if (g->GetAsStringByIndex(i, feld).trimmed() == wert.trimmed())
            return i;
    return -1;
}

QRect zelle(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld)
{
    if (zeile < 0 || zeile >= g->Count()) {
        ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " hat keine Zeile " << zeile << " (" << g->Count()
                      << " Zeilen)";
        return {};
    }
    const int spalte = spaltenPosition(g, feld);
    if (spalte < 0) {
        ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " zeigt keine Spalte " << feld.toStdString();
        return {};
    }
    // scrolled with the wheel, as a user brings the row into view
    for (int versuch = 0; versuch < 10000; ++versuch) {
        // Read again after each notch. With the top at 5 and 10 rows fitting, rows 5 to 14 count
        // as in view: row 20 rolls down, row 2 rolls up. The minimum of 1 keeps the range from
        // being empty in a very low grid.
        const int oben = g->TopPosition();
        const int passen = std::max(1, g->RowsThatFit());
        if (zeile >= oben && zeile < oben + passen)
            break;
        const int richtung = zeile < oben ? 120 : -120;
        const QPoint p = g->rect().center();
        QWheelEvent rad(QPointF(p), QPointF(g->mapToGlobal(p)), QPoint(), QPoint(0, richtung), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QApplication::sendEvent(g, &rad);
        ereignisseLaufen();
        // A notch that moves nothing means that the grid is at its end or does not roll; more of
        // them would change nothing.
        if (g->TopPosition() == oben) {
            ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " rollt nicht zur Zeile " << zeile;
            return {};
        }
    }
    // Just the row has been rolled into view. A column outside the grid's width still gets its
    // rectangle, and a click there fails, so call spalteZeigen first for such a column.
    return g->GetCellRect(zeile, spalte);
}

void spalteZeigen(mv::comp::TwowCustomDBGrid* g, const QString& feld)
{
    const int spalte = spaltenPosition(g, feld);
    if (spalte < 0) {
        ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " zeigt keine Spalte " << feld.toStdString();
        return;
    }
    QScrollBar* leiste = g->HorizontalBar();
    // The room for cells ends where the vertical bar begins, or at the grid's own edge when that
    // bar is not shown.
    int rechts = g->width();
    if (g->VerticalBar() && g->VerticalBar()->isVisible())
        rechts = g->VerticalBar()->x();
    for (int versuch = 0; versuch < 100; ++versuch) {
        // The cell of the top row stands for the column, since that row is in view and sideways
        // paging does not depend on the row.
        const QRect r = g->GetCellRect(g->TopPosition(), spalte);
        // A cell starting left of the fixed part's width is taken as scrolled out to the left, so
        // the bar is paged that way.
        const bool links = r.left() < g->FixedWidth();
        if (r.isValid() && !links && r.right() < rechts)
            return;
        if (!leiste || !leiste->isVisible())
            break;
        // a click into the bar's groove beside its arrow pages that way
        const int pfeil = leiste->height() + 4;
        const int vorher = leiste->value();
        const QPoint punkt(links ? pfeil : leiste->width() - pfeil, leiste->height() / 2);
        hinrollen(leiste, punkt);
        klicken(leiste, punkt);
        // An unchanged value means that the bar cannot go further, so the loop ends in the failure
        // below.
        if (leiste->value() == vorher)
            break;
    }
    ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " rollt nicht zur Spalte " << feld.toStdString();
}

void zeileAnhaken(mv::comp::TwowCustomDBGrid* g, int zeile)
{
    // the row brought into view as for one of its cells
    const auto& spalten = g->Columns();
    // zelle wants a field name, so the first visible column lends its own; which column it is does
    // not matter for rolling the row.
    const mv::comp::TwowDBGridColumn* erste = nullptr;
    for (int pos = 0; pos < spalten.Count() && !erste; ++pos)
        if (const mv::comp::TwowDBGridColumn* c = spalten.ColumnAtPosition(pos); c && c->Visible())
            erste = c;
    if (!erste || !zelle(g, zeile, erste->FieldName()).isValid())
        return;
    // the tick boxes lie where the grid painted them
    g->grab();
    // Nodes is indexed by record, not by row position, so the position is translated first. A
    // negative number means no record and leads to the empty rectangle, which is reported below.
    const int satz = g->DataLink().RecNoOfIndex(zeile);
    const QRect haken =
        satz < 0 ? QRect() : g->DataLink().Nodes[size_t(satz)].HitRect(mv::comp::HitCheck);
    if (!haken.isValid() || haken.left() < 0) {
        ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " hat keine Auswahlbox in Zeile " << zeile;
        return;
    }
    klicken(g, haken.center());
}

void zelleKlicken(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld, Qt::KeyboardModifiers mod)
{
    const QRect r = zelle(g, zeile, feld);
    // An empty rectangle has already been reported by zelle, so nothing is added here.
    if (r.isValid())
        klicken(g, r.center(), Qt::LeftButton, mod);
}

void zelleDoppelklicken(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld)
{
    const QRect r = zelle(g, zeile, feld);
    if (r.isValid())
        doppelklicken(g, r.center());
}

void zelleTippen(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld, const QString& text)
{
    zelleKlicken(g, zeile, feld);
    // Two calls, because each looks up the focus anew: of "12" the "1" goes to the grid and the
    // "2" to the editor that has taken the focus meanwhile. With a single character the second
    // call types nothing.
    tippen(text.left(1));
    tippen(text.mid(1));
    taste(Qt::Key_Return);
}

void zeileWaehlen(mv::comp::TwowCustomDBGrid* g, const QString& feld, const QString& wert, QWidget* knopf)
{
    const int zeile = zeileMit(g, feld, wert);
    if (zeile < 0) {
        ADD_FAILURE() << "das Raster " << beschreibung(g).toStdString() << " zeigt keine Zeile " << wert.toStdString();
        return;
    }
    zelleKlicken(g, zeile, feld);
    klicken(knopf);
}

void ziehen(QWidget* quelle, QPoint von, QWidget* ziel, QPoint nach)
{
    const ::testing::AssertionResult a = erreichbar(quelle, von);
    const ::testing::AssertionResult b = erreichbar(ziel, nach);
    if (!a || !b) {
        ADD_FAILURE() << "Ziehen nicht möglich: " << (a ? b.message() : a.message());
        return;
    }
    // Both ends are kept in global coordinates, as source and target have different origins and
    // the way may lead over other widgets.
    const QPoint start = quelle->mapToGlobal(von);
    const QPoint ende = ziel->mapToGlobal(nach);
    // Over 240 pixels each step is 20. Step 1 is sent directly below, the timer's ticks send steps
    // 2 to 12, the last landing exactly on the end point, and the tick after that releases the
    // button.
    constexpr int kSchritte = 12;
    // the moves after the first and the release come from a timer, so that
    // they also reach a drag that runs its own event loop
    auto schritt = std::make_shared<int>(1);
    auto fertig = std::make_shared<bool>(false);
    QTimer takt;
    takt.setInterval(15);
    // The locals captured by reference stay valid because the timer is itself a local and is
    // stopped before the function returns.
    QObject::connect(&takt, &QTimer::timeout, [&, schritt, fertig] {
        // The flag is set before the release is sent. Ticks that arrive while a drop handler runs
        // its own loop end here, so the button is released once.
        if (*fertig)
            return;
        ++*schritt;
        if (*schritt <= kSchritte) {
            const QPoint g = start + (ende - start) * *schritt / kSchritte;
            // The move goes to the widget under the point, as the window system would deliver it;
            // where the program has none, the target gets it.
            QWidget* unter = QApplication::widgetAt(g);
            QWidget* an = unter ? unter : ziel;
            QTest::mouseMove(an, an->mapFromGlobal(g));
        } else {
            *fertig = true;
            QTest::mouseRelease(ziel, Qt::LeftButton, Qt::NoModifier, nach);
        }
    });
    // The press comes before the timer starts, so that no timed move can arrive ahead of it.
    QTest::mousePress(quelle, Qt::LeftButton, Qt::NoModifier, von);
    takt.start();
    // the first step beyond the drag distance: a drag may start its own loop here
    QTest::mouseMove(quelle, quelle->mapFromGlobal(start + (ende - start) / kSchritte));
    QElapsedTimer uhr;
    uhr.start();
    // For widgets that follow the mouse themselves this loop keeps the timer running. After a drag
    // with its own loop the flag is usually set already and the loop is skipped.
    while (!*fertig && uhr.elapsed() < mv::e2e::kGeduldMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    takt.stop();
    ereignisseLaufen();
    if (!*fertig)
        ADD_FAILURE() << "das Ziehen endete nicht";
}

void plantafelEinrichten(const QString& ini)
{
    const QDir daten = QFileInfo(ini).dir();
    const QString quelle = QStringLiteral(MV_QUELLE "/planning/board/demo/");
    // QFile::copy does not overwrite an existing file, so a mapping left from before has to go
    // first.
    QFile::remove(daten.filePath(QStringLiteral("Plantafel_Mapping.ini")));
    ASSERT_TRUE(QFile::copy(quelle + QStringLiteral("Plantafel_Mapping.ini"),
                            daten.filePath(QStringLiteral("Plantafel_Mapping.ini"))));
    QFile in(quelle + QStringLiteral("Plantafel.ini.in"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QFile aus(daten.filePath(QStringLiteral("Plantafel.ini")));
    ASSERT_TRUE(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The placeholder becomes the absolute directory of the ini file passed in. The output is
    // closed when the function returns, so the program should read the file after that.
    aus.write(in.readAll().replace("@DATEN@", daten.absolutePath().toUtf8()));
}

QString zustandsCode(const QString& papier, const QString& zustand)
{
    // The number and the state have to fill the line: for "Pause", "  12  Pause" gives "12", while
    // "12 Pause lang" does not match. The state is escaped because it may hold characters with a
    // meaning in patterns. The first match counts.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:^|\\n)\\s*(\\d+)\\s+") + QRegularExpression::escape(zustand) +
                           QStringLiteral("\\s*(?:\\n|$)"))
            .match(papier);
    EXPECT_TRUE(m.hasMatch()) << "kein Code für " << zustand.toStdString();
    return m.captured(1);
}

void abwarten(QWidget* fenster)
{
    ASSERT_NE(fenster, nullptr);
    // each timer due now is done once it has fired (a timer that starts
    // itself again counts once) or was stopped
    struct Faellig {
        // Becomes null when the timer is destroyed, which counts as done.
        QPointer<QTimer> timer;
        std::shared_ptr<bool> gelaufen;
        QMetaObject::Connection verbindung;
    };
    std::vector<Faellig> faellig;
    // The list is taken once, so timers started later are not waited for. Repeating timers are
    // left out, as they would stay active for good.
    for (QTimer* t : fenster->findChildren<QTimer*>())
        if (t->isActive() && t->isSingleShot()) {
            // The flag is shared with the connection, so it stays in place when the vector moves
            // its entries.
            auto gelaufen = std::make_shared<bool>(false);
            faellig.push_back({t, gelaufen, QObject::connect(t, &QTimer::timeout, [gelaufen] { *gelaufen = true; })});
        }
    const bool fertig = QTest::qWaitFor(
        [&] {
            return std::all_of(faellig.begin(), faellig.end(),
                               [](const Faellig& f) { return !f.timer || *f.gelaufen || !f.timer->isActive(); });
        },
        mv::e2e::kGeduldMs);
    QStringList offen;
    for (const Faellig& f : faellig) {
        // The connections go before the function returns, so that timers which live on do not
        // collect one more with each call.
        QObject::disconnect(f.verbindung);
        if (f.timer && !*f.gelaufen && f.timer->isActive())
            offen << QString::fromLatin1(f.timer->parent()->metaObject()->className()) + QLatin1Char('/')
                         + f.timer->objectName();
    }
    EXPECT_TRUE(fertig) << "noch nicht gelaufen: " << offen.join(QStringLiteral(", ")).toStdString();
    ereignisseLaufen();
}

void vorn(QWidget* w)
{
    // Activation is answered by the window system with a delay. Without the wait, keys sent next
    // could find no focused widget or one in another window.
    if (!w->window()->isActiveWindow()) {
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    }
}

void klickenVorn(QWidget* w)
{
    vorn(w);
    klicken(w);
}

void eingeben(QWidget* feld, const QString& text)
{
    klickenVorn(feld);
    // The click has set the focus. With the old text selected, the first typed character replaces
    // it.
    taste(Qt::Key_A, Qt::ControlModifier);
    tippen(text);
    taste(Qt::Key_Return);
}

Scanner::Scanner(QWidget* fenster) : m_fenster(fenster) {}

Scanner::~Scanner() = default;

void Scanner::lesen(const QString& code)
{
    for (const QChar c : code) {
        // Characters outside Latin-1 become 0, so codes have to stay within it. The key code is
        // that of the upper case letter, as Qt numbers its keys: 'a' gives Key_A, '7' gives Key_7.
        const char z = c.toLatin1();
        m_tasten << Taste{Qt::Key(QChar(z).toUpper().unicode()), z};
    }
    m_tasten << Taste{Qt::Key_Return, '\r'};
    planen();
}

void Scanner::planen()
{
    // At most one send is pending, so several codes read in a row queue up behind each other
    // without being sent faster or out of order.
    if (m_geplant || m_tasten.isEmpty())
        return;
    m_geplant = true;
    // With this object as context, a pending shot is dropped when the scanner is destroyed.
    QTimer::singleShot(0, this, [this] { senden(); });
}

void Scanner::senden()
{
    m_geplant = false;
    if (m_tasten.isEmpty())
        return;
    // where the window system delivers a key: the modal window in front, or
    // the focused widget of the active window
    QWidget* ziel = QApplication::activeModalWidget();
    // A modal window without a focused widget takes the key itself.
    if (ziel && ziel->isVisible())
        ziel = ziel->focusWidget() ? ziel->focusWidget() : ziel;
    else if (QWidget* fokus = QApplication::focusWidget(); fokus && fokus->isVisible())
        ziel = fokus;
    else if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv->isVisible())
        ziel = aktiv;
    else
        ziel = nullptr;
    if (!ziel) {
        // no window active: the window manager activates the program's
        // window again, the key waits for it
        if (m_fenster)
            m_fenster->window()->activateWindow();
        // The retry goes through planen, not straight to senden, so that a send scheduled in the
        // meantime is not doubled. The key stays in the queue.
        QTimer::singleShot(1, this, [this] { planen(); });
        return;
    }
    // Taken from the queue, with the next one scheduled, before it is sent: the key may open a
    // modal box whose own loop must then deliver the rest. fertig can therefore be true while the
    // last key is still being handled.
    const Taste t = m_tasten.takeFirst();
    // the next key comes whatever the program does with this one
    planen();
    // Enter goes by its key code, the others by character, which keeps upper and lower case as
    // read.
    if (t.key == Qt::Key_Return)
        QTest::keyClick(ziel, Qt::Key_Return);
    else
        QTest::keyClick(ziel, t.zeichen);
}

bool Scanner::warten(const std::function<bool()>& bedingung, int ms)
{
    return QTest::qWaitFor(
        [&] {
            // A window that is gone ends the wait as a success, whatever is left in the queue and
            // whatever the condition says.
            if (!m_fenster)
                return true;
            // a window manager: the program's window active again once the
            // windows in front of it went
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
                m_fenster->window()->activateWindow();
            // The condition is asked once the queue is empty; without one, the empty queue is
            // enough.
            return fertig() && (!bedingung || bedingung());
        },
        ms);
}

} // namespace mv::e2e::haende
