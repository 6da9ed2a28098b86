/*
 * Sort criteria travel as "display TAB SQL" strings between two sorted lists: m_verfuegbar feeds
 * the drop-down, m_merk holds the pairs already chosen. The list widget keeps only the display
 * texts, in the user's order, and that order decides the clause: _GetOrderByString walks the
 * widget and looks each text up in m_merk. Choosing moves a pair from m_verfuegbar to m_merk and
 * deleting moves it back, so widget and m_merk have to change together. Mouse, key and drop events
 * reach the same public methods through eventFilter, and verfuegbarGeaendert tells the derived
 * frame that the supply may have changed.
 */
#include "output/lists/framesort.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "core/data/dataglobal.h"
#include "core/forms/fehlermeldung.h"

namespace {

const QChar kTab = u'\t';

// The first tab splits the pair, so a display text must not contain one itself. An entry without a
// tab counts as display text only, and sqlTeil then yields an empty string.
QString anzeigeTeil(const QString& paar)
{
    const qsizetype t = paar.indexOf(kTab);
    return t < 0 ? paar : paar.left(t);
}

QString sqlTeil(const QString& paar)
{
    const qsizetype t = paar.indexOf(kTab);
    return t < 0 ? QString() : paar.mid(t + 1);
}

// Keeps the list ordered without regard to case. The whole pair is compared, so the SQL part
// decides between equal display texts. Duplicates are not rejected here.
void sortiertEinfuegen(QStringList& liste, const QString& eintrag)
{
    auto it = std::lower_bound(liste.begin(), liste.end(), eintrag,
                               [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    liste.insert(it, eintrag);
}

} // namespace

TFFrameSort::TFFrameSort(QWidget* parent) : TFFrameSort(parent, true) {}

TFFrameSort::TFFrameSort(QWidget* parent, bool mitGruppe) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameSort"));
    baueSteuerelemente(mitGruppe);
}

void TFFrameSort::baueSteuerelemente(bool mitGruppe)
{
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    QWidget* traeger = this;
    // The group box gets its own event filter because drops on it arrive there and not at the
    // frame's dropEvent. The filter is active before the two controls exist, which is why
    // eventFilter first tests both pointers for null.
    if (mitGruppe) {
        grpBoxSort = new QGroupBox(QStringLiteral(" Sortierung "), this);
        grpBoxSort->setObjectName(QStringLiteral("grpBoxSort"));
        grpBoxSort->setAcceptDrops(true);
        grpBoxSort->installEventFilter(this);
        aussen->addWidget(grpBoxSort);
        traeger = grpBoxSort;
    }
    // A widget can carry only one layout, so without a group box the outer layout takes the
    // controls directly.
    auto* innen = mitGruppe ? new QVBoxLayout(traeger) : aussen;
    cbSortVerfuegbar = new QComboBox(traeger);
    cbSortVerfuegbar->setObjectName(QStringLiteral("cbSortVerfuegbar"));
    cbSortVerfuegbar->setToolTip(QStringLiteral("Sortierkirterium hinzufügen"));
    cbSortVerfuegbar->setAcceptDrops(true);
    cbSortVerfuegbar->installEventFilter(this);
    connect(cbSortVerfuegbar, qOverload<int>(&QComboBox::activated), this, [this](int i) { Auswaehlen(i); });
    innen->addWidget(cbSortVerfuegbar);

    lbxSortAusgewaehlt = new QListWidget(traeger);
    lbxSortAusgewaehlt->setObjectName(QStringLiteral("lbxSortAusgewaehlt"));
    lbxSortAusgewaehlt->setToolTip(
        QStringLiteral("Reihenfolge ändern oder Eintrag löschen\r\nper Drag&Drop oder rechter Maustaste"));
    lbxSortAusgewaehlt->setDragEnabled(true);
    lbxSortAusgewaehlt->setAcceptDrops(true);
    lbxSortAusgewaehlt->setDragDropMode(QAbstractItemView::DragDrop);
    // Mouse and drop events of an item view arrive at its viewport, key presses at the view
    // itself. Both need the filter, or either dragging or the Delete key would stop working.
    lbxSortAusgewaehlt->viewport()->installEventFilter(this);
    lbxSortAusgewaehlt->installEventFilter(this);
    lbxSortAusgewaehlt->setContextMenuPolicy(Qt::CustomContextMenu);
    innen->addWidget(lbxSortAusgewaehlt, 1);

    PopSortierFelder = new QMenu(this);
    PopSortierFelder->setObjectName(QStringLiteral("PopSortierFelder"));
    EintragLoeschen = PopSortierFelder->addAction(QStringLiteral("Eintrag löschen"));
    AlleEintraegeLoeschen = PopSortierFelder->addAction(QStringLiteral("Alle Einträge löschen"));
    // currentRow() is -1 when no line is current; DeleteSortAusgewaehlt ignores that value.
    connect(EintragLoeschen, &QAction::triggered, this,
            [this] { DeleteSortAusgewaehlt(lbxSortAusgewaehlt->currentRow()); });
    connect(AlleEintraegeLoeschen, &QAction::triggered, this, [this] { DeleteAlleSortAusgewaehlt(); });
    connect(PopSortierFelder, &QMenu::aboutToShow, this, [this] {
        const bool voll = lbxSortAusgewaehlt->count() > 0;
        EintragLoeschen->setEnabled(voll);
        AlleEintraegeLoeschen->setEnabled(voll);
    });
    connect(lbxSortAusgewaehlt, &QListWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopSortierFelder->popup(lbxSortAusgewaehlt->viewport()->mapToGlobal(p));
    });
    setAcceptDrops(true);
}

// Exact, case-sensitive search for the display part, although the lists are sorted without regard
// to case. With duplicates the first in sort order wins.
int TFFrameSort::indexVonAnzeige(const QStringList& paare, const QString& anzeige)
{
    for (int i = 0; i < paare.size(); ++i)
        if (anzeigeTeil(paare[i]) == anzeige)
            return i;
    return -1;
}

// Rebuilds the drop-down from m_verfuegbar. Each item carries its whole pair as data, so
// Auswaehlen needs no look-up by text. While m_fuellt is set, Auswaehlen returns at once and the
// rebuild cannot be taken for a user's pick.
void TFFrameSort::fuelleVerfuegbar()
{
    m_fuellt = true;
    cbSortVerfuegbar->clear();
    for (const QString& paar : m_verfuegbar)
        cbSortVerfuegbar->addItem(anzeigeTeil(paar), paar);
    cbSortVerfuegbar->setCurrentIndex(-1);
    m_fuellt = false;
}

QStringList TFFrameSort::Ausgewaehlt() const
{
    QStringList l;
    for (int i = 0; i < lbxSortAusgewaehlt->count(); ++i)
        l << lbxSortAusgewaehlt->item(i)->text();
    return l;
}

// Both parts are trimmed before joining because later look-ups compare the display text exactly.
void TFFrameSort::AddSortVerfuegbar(const QString& Anzeige, const QString& SQL)
{
    sortiertEinfuegen(m_verfuegbar, Anzeige.trimmed() + kTab + SQL.trimmed());
    fuelleVerfuegbar();
    verfuegbarGeaendert();
}

void TFFrameSort::AddSortAusgewaehlt(const QString& Anzeige, const QString& SQL, int Position)
{
    const QString anzeige = Anzeige.trimmed();
    QString sql = SQL.trimmed();
    // The display text is the key of a chosen entry; a second one would make the look-up in m_merk
    // ambiguous.
    if (Ausgewaehlt().contains(anzeige))
        return;
    // the window's own expression of a declared criterion
    if (const int bekannt = indexVonAnzeige(m_verfuegbar, anzeige); bekannt >= 0)
        sql = sqlTeil(m_verfuegbar[bekannt]);
    lbxSortAusgewaehlt->addItem(anzeige);
    sortiertEinfuegen(m_merk, anzeige + kTab + sql);
    // A text that was never among the available ones gives -1 here. It is still chosen with the
    // caller's SQL, and becomes available once it is deleted from the list.
    const int v = indexVonAnzeige(m_verfuegbar, anzeige);
    if (v >= 0) {
        m_verfuegbar.removeAt(v);
        fuelleVerfuegbar();
    }
    // The entry was appended, so it is now taken from the last row and put at its target. With A,
    // B, C plus a new D and Position 1, the target is min(1, 3) = 1 and the list reads A, D, B, C;
    // Position 9 is cut to 3 and leaves D last.
    if (Position >= 0) {
        const int ziel = qMin(Position, lbxSortAusgewaehlt->count() - 1);
        QListWidgetItem* item = lbxSortAusgewaehlt->takeItem(lbxSortAusgewaehlt->count() - 1);
        lbxSortAusgewaehlt->insertItem(ziel, item);
    }
    verfuegbarGeaendert();
}

bool TFFrameSort::AddSortAusgewaehltGespeichert(const QString& Anzeige, int Position)
{
    const int bekannt = indexVonAnzeige(m_verfuegbar, Anzeige.trimmed());
    if (bekannt < 0)
        return false;
    const QString paar = m_verfuegbar[bekannt];
    AddSortAusgewaehlt(anzeigeTeil(paar), sqlTeil(paar), Position);
    return true;
}

// Takes the line out of the widget and hands its pair from m_merk back to m_verfuegbar, where it
// is sorted in again. An index out of range changes nothing.
void TFFrameSort::DeleteSortAusgewaehlt(int Index)
{
    if (Index < 0 || Index >= lbxSortAusgewaehlt->count())
        return;
    // The text is copied first because the item is gone after the next step: takeItem passes
    // ownership to the caller, who has to delete it.
    const QString anzeige = lbxSortAusgewaehlt->item(Index)->text();
    delete lbxSortAusgewaehlt->takeItem(Index);
    const int m = indexVonAnzeige(m_merk, anzeige);
    if (m >= 0) {
        const QString paar = m_merk.takeAt(m);
        sortiertEinfuegen(m_verfuegbar, paar);
        fuelleVerfuegbar();
    }
    verfuegbarGeaendert();
}

void TFFrameSort::DeleteAlleSortAusgewaehlt()
{
    // Runs from the last row to the first, since each deletion moves the rows behind it up by one.
    for (int i = lbxSortAusgewaehlt->count() - 1; i >= 0; --i)
        DeleteSortAusgewaehlt(i);
}

// Empties only the supply. Chosen entries keep their pairs in m_merk and return to the drop-down
// when they are deleted.
void TFFrameSort::ClearSortVerfuegbar()
{
    m_verfuegbar.clear();
    fuelleVerfuegbar();
    verfuegbarGeaendert();
}

QString TFFrameSort::_GetOrderByString()
{
    try {
        QStringList teile;
        // The widget gives the order, as m_merk is sorted by text. With lines "Name", "Datum" and
        // the pairs "Datum TAB D desc" and "Name TAB N", the result is "order by N, D desc".
        for (const QString& anzeige : Ausgewaehlt()) {
            const int m = indexVonAnzeige(m_merk, anzeige);
            if (m >= 0)
                teile << sqlTeil(m_merk[m]);
        }
        return teile.isEmpty() ? QString() : QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(routinenName(), QStringLiteral("_GetOrderByString"),
                                        QStringLiteral("Fehler beim Ausführen einer Abfrage"), &e);
        return QString();
    }
}

void TFFrameSort::Auswaehlen(int ComboIndex)
{
    if (m_fuellt || ComboIndex < 0 || ComboIndex >= cbSortVerfuegbar->count())
        return;
    const QString paar = cbSortVerfuegbar->itemData(ComboIndex).toString();
    AddSortAusgewaehlt(anzeigeTeil(paar), sqlTeil(paar), -1);
    // AddSortAusgewaehlt returns early for a text already chosen and then does not rebuild the
    // drop-down, so the picked entry would stay visible without this reset.
    m_fuellt = true;
    cbSortVerfuegbar->setCurrentIndex(-1);
    m_fuellt = false;
}

// `Nach` is the row the line has afterwards, counted once it has been taken out. From A, B, C, D a
// move 0 to 2 gives B, C, A, D, and 3 to 1 gives A, D, B, C. m_merk needs no change because it
// does not store the order.
void TFFrameSort::Verschieben(int Von, int Nach)
{
    const int n = lbxSortAusgewaehlt->count();
    if (Von < 0 || Von >= n || Nach < 0 || Nach >= n || Von == Nach)
        return;
    QListWidgetItem* item = lbxSortAusgewaehlt->takeItem(Von);
    lbxSortAusgewaehlt->insertItem(Nach, item);
    lbxSortAusgewaehlt->setCurrentRow(Nach);
}

void TFFrameSort::AuswahlEntfernen()
{
    const int zeile = lbxSortAusgewaehlt->currentRow();
    if (zeile >= 0)
        DeleteSortAusgewaehlt(zeile);
}

void TFFrameSort::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->source() == lbxSortAusgewaehlt && lbxSortAusgewaehlt->currentRow() >= 0)
        e->acceptProposedAction();
}

void TFFrameSort::dropEvent(QDropEvent* e)
{
    if (e->source() == lbxSortAusgewaehlt) {
        // After a move action the source view would remove the dragged rows itself. Reporting
        // IgnoreAction leaves the deletion to AuswahlEntfernen, so one drop removes one line.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
        AuswahlEntfernen();
    }
}

// Handles three cases: Delete in the list, reordering inside the list's viewport, and dropping a
// line on the drop-down or group box to remove it. Returning true keeps the event from the
// control's own handling; other events go on to the base class.
bool TFFrameSort::eventFilter(QObject* watched, QEvent* e)
{
    if (!lbxSortAusgewaehlt || !cbSortVerfuegbar)
        return QWidget::eventFilter(watched, e);
    const auto istAblage = [&](QObject* o) { return o == cbSortVerfuegbar || (grpBoxSort && o == grpBoxSort); };
    if (watched == lbxSortAusgewaehlt && e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            AuswahlEntfernen();
            return true;
        }
    } else if (watched == lbxSortAusgewaehlt->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            QListWidgetItem* it = lbxSortAusgewaehlt->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            // Remembers the row under the pointer as the possible start of a drag, or -1 over
            // empty space. The press is passed on so that the view still selects the line and
            // starts the drag.
            m_ziehZeile = it ? lbxSortAusgewaehlt->row(it) : -1;
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            static_cast<QDropEvent*>(e)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            QListWidgetItem* it = lbxSortAusgewaehlt->itemAt(de->position().toPoint());
            // A drop below the last line has no item under it and leaves the order as it is.
            if (it && m_ziehZeile >= 0)
                Verschieben(m_ziehZeile, lbxSortAusgewaehlt->row(it));
            m_ziehZeile = -1;
            de->setDropAction(Qt::IgnoreAction);
            de->accept();
            return true;
        }
        default:
            break;
        }
    } else if (istAblage(watched)) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* de = static_cast<QDropEvent*>(e);
            if (de->source() == lbxSortAusgewaehlt && lbxSortAusgewaehlt->currentRow() >= 0)
                de->acceptProposedAction();
            else
                de->ignore();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* de = static_cast<QDropEvent*>(e);
            de->setDropAction(Qt::IgnoreAction);
            de->accept();
            AuswahlEntfernen();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// --- TFFrameSortFilter ---------------------------------------------------------

// the same controls without the group box: drop-down on top, list below
TFFrameSortFilter::TFFrameSortFilter(QWidget* parent) : TFFrameSort(parent, false)
{
    setObjectName(QStringLiteral("FrameSortFilter"));
    connect(lbxSortAusgewaehlt, &QListWidget::itemDoubleClicked, this, [this] { AuswahlEntfernen(); });
    // Virtual calls during the base constructor do not reach this class, so the initial disabled
    // state of the empty drop-down is set here.
    verfuegbarGeaendert();
}

bool TFFrameSortFilter::_GetStringAndValue(int Index, QString& Anzeige, QString& SQL)
{
    // Both outputs are cleared first, so a false result leaves them empty.
    Anzeige.clear();
    SQL.clear();
    try {
        if (Index < 0 || Index >= lbxSortAusgewaehlt->count())
            return false;
        const int m = indexVonAnzeige(m_merk, lbxSortAusgewaehlt->item(Index)->text());
        if (m < 0)
            return false;
        Anzeige = anzeigeTeil(m_merk[m]).trimmed();
        SQL = sqlTeil(m_merk[m]).trimmed();
        return true;
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("FrameSortFilter"), QStringLiteral("_GetStringAndValue"),
                                        QStringLiteral("Fehler bei Ermitteln der Sortierung."), &e);
        return false;
    }
}

// Replaces the earlier names with one entry per non-empty line. Lines are not trimmed, so
// surrounding blanks stay part of the name that IstFeldName compares.
void TFFrameSortFilter::SetAlleFeldNamen(const QString& Text)
{
    lb_AlleFeldNamen = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
}

bool TFFrameSortFilter::IstFeldName(const QString& Name) const
{
    return lb_AlleFeldNamen.contains(Name, Qt::CaseInsensitive);
}

// Derives the enabled state from m_verfuegbar alone, so it can be called after any change and also
// restores the state after a drag.
void TFFrameSortFilter::verfuegbarGeaendert()
{
    if (!cbSortVerfuegbar)
        return;
    // nothing left to choose: a plain, emptied and disabled field
    const bool leer = m_verfuegbar.isEmpty();
    cbSortVerfuegbar->setEnabled(!leer);
    if (leer)
        cbSortVerfuegbar->setCurrentIndex(-1);
}

// With every criterion chosen the drop-down is disabled; it is enabled for the drag so that it can
// serve as the place to drop a line.
void TFFrameSortFilter::ZiehenBeginnt()
{
    cbSortVerfuegbar->setEnabled(true);
}

void TFFrameSortFilter::ZiehenEndet()
{
    verfuegbarGeaendert();
}

bool TFFrameSortFilter::eventFilter(QObject* watched, QEvent* e)
{
    if (!lbxSortAusgewaehlt || !cbSortVerfuegbar)
        return TFFrameSort::eventFilter(watched, e);
    if (watched == lbxSortAusgewaehlt->viewport() && e->type() == QEvent::MouseMove
        && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton) && m_ziehZeile >= 0)
        ZiehenBeginnt();
    if (watched == lbxSortAusgewaehlt->viewport() && e->type() == QEvent::Drop) {
        // The base class has to finish the drop first: a deleted line brings its pair back into
        // m_verfuegbar, and ZiehenEndet reads that list to decide the enabled state.
        const bool r = TFFrameSort::eventFilter(watched, e);
        ZiehenEndet();
        return r;
    }
    if (watched == cbSortVerfuegbar && e->type() == QEvent::Drop) {
        const bool r = TFFrameSort::eventFilter(watched, e);
        ZiehenEndet();
        return r;
    }
    return TFFrameSort::eventFilter(watched, e);
}
