/*
 * Stores and restores a form's layout in the registry: position and size as bytes, grid layouts as
 * text, and the active tab pages by name. Saving and loading walk the same component lists and
 * build the same value names, so what one writes the other finds. Bereich supplies the area a form
 * may occupy, and Klemmen fits a rectangle into it. Missing or blank grid and page values leave
 * the control as it is.
 */
#include "core/forms/layoutspeicher.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTabWidget>
#include <QtEndian>

#include "components/grid/dbgrid.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"
#include "platform/win/registry.h"

namespace layoutspeicher {

Sammelschreiben::Sammelschreiben(mv::win::Registry& reg) : m_reg(reg)
{
    m_reg.beginUpdate();
}

Sammelschreiben::~Sammelschreiben()
{
    // An exception leaving a destructor would end the program, so a failed endUpdate is swallowed
    // here.
    try {
        m_reg.endUpdate();
    } catch (...) {
    }
}

QByteArray PosSize(const QRect& r)
{
    QByteArray b(16, '\0');
    // Four little-endian 32-bit values in the order left, top, width, height; a left of 256 gives
    // the bytes 00 01 00 00 at offset 0. Width and height are stored, not right and bottom.
    const qint32 werte[4] = {r.left(), r.top(), r.width(), r.height()};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint32>(werte[i], b.data() + 4 * i);
    return b;
}

bool PosSizeLesen(const QByteArray& wert, QRect& r)
{
    // Any other length is refused and r keeps its value, so the caller can preset a default.
    if (wert.size() != 16)
        return false;
    const char* d = wert.constData();
    r = QRect(qFromLittleEndian<qint32>(d), qFromLittleEndian<qint32>(d + 4), qFromLittleEndian<qint32>(d + 8),
              qFromLittleEndian<qint32>(d + 12));
    return true;
}

namespace {

QRect bildschirm()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return QRect(QPoint(0, 0), s->geometry().size());
    // Fallback size when there is no primary screen.
    return QRect(0, 0, 1024, 768);
}

QRect mdiBereich(const mv::vcl::Form& form)
{
    mv::vcl::Form* rahmen = form.mdiHost();
    if (!rahmen || !rahmen->mdiArea())
        return bildschirm();
    // The area is 20 pixels smaller than the viewport each way: 1200 x 800 gives 1180 x 780.
    const QSize s = rahmen->mdiArea()->viewport()->size();
    return QRect(0, 0, s.width() - 20, s.height() - 20);
}

} // namespace

std::function<QRect(const mv::vcl::Form&)>& Bildschirm_Abmessen()
{
    // Returned by reference, so assigning to the result replaces the measurement for every later
    // call. When it is emptied, Bereich falls back to mdiBereich.
    static std::function<QRect(const mv::vcl::Form&)> messung = mdiBereich;
    return messung;
}

QRect Bereich(const mv::vcl::Form& form)
{
    if (form.formStyle() == mv::vcl::FormStyle::MdiChild || form.isMdiChild())
        return Bildschirm_Abmessen() ? Bildschirm_Abmessen()(form) : mdiBereich(form);
    return bildschirm();
}

QRect Klemmen(QRect r, const QRect& bereich)
{
    int left = std::max(r.left(), bereich.left());
    int top = std::max(r.top(), bereich.top());
    const int width = std::min(r.width(), bereich.width());
    const int height = std::min(r.height(), bereich.height());
    // The limits compared are the area's width and height, which equal its right and bottom edges
    // because the built-in areas start at 0,0. Example: left 900 and width 400 in a 1024 wide area
    // exceed it, so left becomes 624. The size was cut first, so a rectangle that is too wide ends
    // at left 0.
    if (left + width > bereich.width())
        left = bereich.width() - width;
    if (top + height > bereich.height())
        top = bereich.height() - height;
    return QRect(left, top, width, height);
}

QList<mv::comp::TwowCustomDBGrid*> RegistryGrids(const QWidget* form)
{
    QList<mv::comp::TwowCustomDBGrid*> grids;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(form)) {
        // Grids with their own Configuration enabled are left out, both when saving and when
        // loading.
        if (auto* g = qobject_cast<mv::comp::TwowCustomDBGrid*>(c.object); g && !g->Configuration().Enabled)
            grids.append(g);
    }
    return grids;
}

QString GridWertName(const QWidget* form, const QWidget* grid)
{
    QString name = form->objectName();
    // a form in its set-up takes the name it is about to get
    if (const auto* f = qobject_cast<const mv::vcl::Form*>(form); f && name.isEmpty()) {
        const QString klasse = f->className();
        // Class TFLagerplatz gives FLagerplatz; the grid's object name is then appended. Changing
        // this rule would orphan the layouts already stored.
        name = klasse.startsWith(QLatin1Char('T')) ? klasse.mid(1) : klasse;
    }
    return name + grid->objectName();
}

void GridsSpeichern(const QWidget* form, const QString& schluessel)
{
    const QList<mv::comp::TwowCustomDBGrid*> grids = RegistryGrids(form);
    if (grids.isEmpty())
        return;
    mv::win::Registry reg;
    // Declared after reg so that it is destroyed first and endUpdate still has a live registry
    // object.
    Sammelschreiben sammeln(reg);
    if (reg.openKey(schluessel + QStringLiteral("\\Grids"), true)) {
        for (mv::comp::TwowCustomDBGrid* g : grids)
            reg.writeString(GridWertName(form, g), g->WriteLayout());
    }
}

void GridsLaden(const QWidget* form, const QString& schluessel)
{
    const QList<mv::comp::TwowCustomDBGrid*> grids = RegistryGrids(form);
    if (grids.isEmpty())
        return;
    mv::win::Registry reg;
    if (!reg.openKeyReadOnly(schluessel + QStringLiteral("\\Grids")))
        return;
    for (mv::comp::TwowCustomDBGrid* g : grids) {
        const QString text = reg.readString(GridWertName(form, g));
        // A blank value means nothing was stored, and the grid keeps its present layout.
        if (!text.trimmed().isEmpty())
            g->ApplyLayout(text);
    }
}

namespace {

QList<QTabWidget*> seitenSteuerungen(const QWidget* form)
{
    QList<QTabWidget*> liste;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(form)) {
        // The object name serves as the registry value name, so tab controls without one are
        // skipped.
        if (auto* t = qobject_cast<QTabWidget*>(c.object); t && !t->objectName().isEmpty())
            liste.append(t);
    }
    return liste;
}

} // namespace

void AktiveSeitenSpeichern(const QWidget* form, const QString& schluessel)
{
    const QList<QTabWidget*> steuerungen = seitenSteuerungen(form);
    if (steuerungen.isEmpty())
        return;
    mv::win::Registry reg;
    for (QTabWidget* t : steuerungen) {
        if (!reg.openKey(schluessel + QStringLiteral("\\ActivePages"), true))
            continue;
        const QWidget* seite = t->currentWidget();
        // Without a current page an empty string is written, which restoring skips.
        reg.writeString(t->objectName(), seite ? seite->objectName() : QString());
        reg.closeKey();
    }
}

void AktiveSeitenWiederherstellen(const QWidget* form, const QString& schluessel)
{
    mv::win::Registry reg;
    for (QTabWidget* t : seitenSteuerungen(form)) {
        if (!reg.openKeyReadOnly(schluessel + QStringLiteral("\\ActivePages")))
            continue;
        const QString name = reg.readString(t->objectName());
        // Closed before the checks below, so every path through the loop leaves no key open for
        // the next control.
        reg.closeKey();
        if (name.isEmpty())
            continue;
        // the tab sheet of the form with that name
        for (int i = 0; i < t->count(); ++i) {
            // Matched by name rather than index, so reordered pages are still found; if no page
            // matches, the current one stays.
            if (t->widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0) {
                t->setCurrentIndex(i);
                break;
            }
        }
    }
}

} // namespace layoutspeicher
