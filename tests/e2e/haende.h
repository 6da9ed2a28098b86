#pragma once
// The user's hands in the window tests: clicks, double clicks, keys and
// drags as input events on the real widgets, the way a user reaches them.
// A widget is only clicked when a user could: shown, enabled, inside its
// window and its window inside the screen's work area; otherwise the test
// fails with what was in the way. Nothing here calls a window's routine or
// sets a value in code.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <Qt>
#include <functional>
#include <gtest/gtest.h>

class QTabWidget;
class QWidget;

namespace mv::comp { class TwowCustomDBGrid; }

namespace mv::e2e::haende {

// whether a user can reach the point of the widget (its centre when null):
// shown, enabled, inside every parent's visible area and the screen
::testing::AssertionResult erreichbar(const QWidget* w, QPoint punkt = QPoint());

// a click (press and release) at the point (the centre when null); fails
// the test when the widget cannot be reached
void klicken(QWidget* w, QPoint punkt = QPoint(), Qt::MouseButton knopf = Qt::LeftButton,
             Qt::KeyboardModifiers mod = Qt::NoModifier);
void doppelklicken(QWidget* w, QPoint punkt = QPoint());

// text typed on the keyboard into the widget that has the focus
void tippen(const QString& text);
// one key (with modifiers) to the widget that has the focus
void taste(int key, Qt::KeyboardModifiers mod = Qt::NoModifier);

// a widget of a window whose content is larger than the room it has,
// brought into view with the mouse wheel as a user rolls to it: its point
// (its centre when null) within reach (nothing happens outside a scroll area)
void hinrollen(QWidget* w, QPoint punkt = QPoint());
// a click on the tab of that text (accelerator "&" ignored), rolled into
// view first (with the tab bar's arrows when it lies beside the bar's
// view); fails the test when there is none
void reiterKlicken(QTabWidget* reiter, const QString& text);
// a click on the close button in the title bar of the window's frame in the
// main window's work area (the mouse moves onto it first)
void schliessenKlicken(QWidget* fenster);

// --- grids --------------------------------------------------------------------------
// the position of the first row whose column (field name) shows the text
// (blanks around it ignored), -1 when none
int zeileMit(const mv::comp::TwowCustomDBGrid* g, const QString& feld, const QString& wert);
// the cell of the row's position and the column of that field name, in the
// grid's coordinates, scrolled into view with the mouse wheel as a user
// would; empty (and the test failed) when the grid has no such visible
// column or row
QRect zelle(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld);
// the column of that field name brought into view with clicks into the
// grid's horizontal scroll bar, as a user pages sideways to it
void spalteZeigen(mv::comp::TwowCustomDBGrid* g, const QString& feld);
// a click on the tick box of the row's position in a grid whose rows are
// chosen by ticks, the row rolled into view first
void zeileAnhaken(mv::comp::TwowCustomDBGrid* g, int zeile);
void zelleKlicken(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld,
                  Qt::KeyboardModifiers mod = Qt::NoModifier);
void zelleDoppelklicken(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld);

// text typed into the cell of the row's position and that field name: a
// click on it, the first key opens its editor, the rest goes into it, Enter
void zelleTippen(mv::comp::TwowCustomDBGrid* g, int zeile, const QString& feld, const QString& text);
// in a picker: a click on the first row whose column (field name) shows the
// text, then on its button; fails the test when no row shows it
void zeileWaehlen(mv::comp::TwowCustomDBGrid* g, const QString& feld, const QString& wert, QWidget* knopf);

// --- drag -----------------------------------------------------------------------------
// presses the left button at `von` in the widget `quelle`, moves the mouse
// in steps to `nach` in the widget `ziel` and releases it there. Works for
// widgets that follow the mouse themselves and for drags that run their own
// loop (QDrag::exec): the later moves and the release are delivered from a
// timer inside that loop.
void ziehen(QWidget* quelle, QPoint von, QWidget* ziel, QPoint nach);

// --- the planning board --------------------------------------------------------------
// the board's settings and mapping beside Haupt.ini (its path), as
// scripts/run.sh puts them there
void plantafelEinrichten(const QString& ini);

// the code of an operating state as the production papers list it under
// "Betriebszustände für das Terminal" (the paper's text); empty, and the
// test failed, when the paper has none
QString zustandsCode(const QString& papier, const QString& zustand);

// --- a window settled ---------------------------------------------------------------
// waits until the work a window has put off (its single-shot timers due
// now: a start that runs shortly after the window shows, a side pager that
// follows the record after a moment) has run, as a user waits for the
// window to be filled; fails the test when it has not after a generous time
void abwarten(QWidget* fenster);

// --- windows in the background ------------------------------------------------------
// a widget of a window in the background: the window system brings the
// window to the front first, as a click on it does
void vorn(QWidget* w);
void klickenVorn(QWidget* w);
// a click into the field, its whole text replaced by what is typed, then Enter
void eingeben(QWidget* feld, const QString& text);

// --- a barcode scanner ----------------------------------------------------------------
// A scanner at the keyboard port: each code read goes out as its characters
// and Enter, one key whenever the event loop runs, to whatever holds the
// keyboard focus at that moment (a modal window in front takes them: the
// window system hands keys only to it). It never waits for the program. As
// the window manager does, it gives the activation back to the window of
// `fenster` when no window is active any more (a notice went).
class Scanner : public QObject {
public:
    explicit Scanner(QWidget* fenster);
    ~Scanner() override;
    // the code and Enter, after what was read before
    void lesen(const QString& code);
    // every key sent
    bool fertig() const { return m_tasten.isEmpty(); }
    // runs the event loop until every key is sent and `bedingung` holds;
    // false when that did not happen within the time
    bool warten(const std::function<bool()>& bedingung = nullptr, int ms = 30000);

private:
    struct Taste {
        Qt::Key key;
        char zeichen;
    };
    void planen();
    void senden();
    QPointer<QWidget> m_fenster;
    QList<Taste> m_tasten;
    bool m_geplant = false;
};

} // namespace mv::e2e::haende
