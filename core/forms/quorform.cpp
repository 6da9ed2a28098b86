/*
 * Keeps a window's layout in the registry and counts the window in the data module while it lives.
 * initialize loads the section panels, registers the form, adds the menu commands and restores the
 * layout; doDestroy takes the registration back and saves. After loading, the bounds, splitter
 * positions and grid layouts are read back from the controls as a baseline, and saving writes
 * these only where they differ from it. Active pages are restored later, at the first show or
 * activation, whichever comes first.
 */
#include "core/forms/quorform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/layoutspeicher.h"
#include "core/forms/panelhilfe.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"
#include "platform/win/registry.h"

using mv::vcl::CloseAction;
using mv::vcl::FormStyle;
using mv::vcl::WindowState;
using mv::win::Registry;

namespace {

// The value name for each splitter position, by index. Loading and saving share this order, and
// the limit of 3 in both the position and loading code must match its length.
const char* const kSplitterNamen[3] = {"SplitterMainPos", "Splitter2Pos", "Splitter3Pos"};

// The comparison is exact, including case. A class named here neither counts against the form
// limit nor gets a register number as its tag.
bool registrierbar(const QString& klasse)
{
    return klasse != QLatin1String("TFHaupt") && klasse != QLatin1String("TFEreigParams");
}

// Upper bound for a restored size: the full area of the primary screen, even if the form stands on
// another one.
QSize bildschirm()
{
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}

} // namespace

TFQuorForm::TFQuorForm(QWidget* owner) : Form(owner)
{
    setKeyPreview(true);
}

TFQuorForm::~TFQuorForm() = default;

// One switched-on mode is enough. The answer gates the extra menu entries, the loading and the
// saving alike.
bool TFQuorForm::LayoutFlagAn() const
{
    return zQuorFormSave != smNo || zQuorSplitterSave == spYes || zQuorGridSave == sgYes
           || zQuorActivePageSave == saYes;
}

void TFQuorForm::initialize()
{
    panelhilfe::PanelsGeladen(this);
    // registration with the data module's copy of the limit
    if (_dataGlobal && _dataGlobal->Formulare_Max != 0 && registrierbar(className())) {
        // Exceptions from the registration end here, so the set-up goes on to the layout without
        // it.
        try {
            if (_dataGlobal->Formulare_Anzahl == _dataGlobal->Formulare_Max)
                close();
            // The count and m_registriert change together before the register is called, so if
            // that call throws, doDestroy still takes the count back.
            ++_dataGlobal->Formulare_Anzahl;
            m_registriert = true;
            int nummer = 0;
            const TErgebnis<> eintrag =
                _dataGlobal->_Formular_Anmelden(className(), QString(), _dataGlobal->Formulare_Anzahl, nummer);
            // doDestroy hands the tag to _Formular_Abmelden, so a registered form must not use its
            // tag for anything else.
            setTag(nummer);
            // the register is a note: a failed row is shown, the form opens
            _Ergebnis_Zeigen(eintrag, QStringLiteral("_dataGlobal"));
        } catch (...) {
        }
    }
    // Values that a derived constructor put into these three modes are overwritten here, so the
    // test below always holds. zQuorActivePageSave keeps what the form chose.
    zQuorFormSave = smSizePos;
    zQuorSplitterSave = spYes;
    zQuorGridSave = sgYes;
    if (LayoutFlagAn()) {
        addSystemMenuItem(cmdTrenner, QStringLiteral("-------------------------------------------"));
        addSystemMenuItem(cmdAnzeigeZuruecksetzen, QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
        addSystemMenuItem(cmdOffeneTabellen, QStringLiteral("offene Tabellen anzeigen"));
        layoutLaden();
    }
    // Set last: if an exception leaves the set-up earlier, doDestroy sees false and does not
    // overwrite the stored layout.
    m_eingerichtet = true;
}

void TFQuorForm::doCreate()
{
    if (m_createGelaufen)
        return;
    // Set before FormCreate, so a nested or repeated call returns above and the handler runs once.
    m_createGelaufen = true;
    // Cleared so that the next show or activation restores the pages even if an earlier one
    // already did.
    m_aktiveSeitenGeladen = false;
    FormCreate();
    Form::doCreate();
}

QList<QSplitter*> TFQuorForm::splitter() const
{
    QList<QSplitter*> liste;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(this)) {
        // A splitter with fewer than two panes has no position to keep, and one without an object
        // name has no key, since the name identifies it both in the registry and in
        // m_splitterGeladen.
        if (auto* s = qobject_cast<QSplitter*>(c.object); s && s->count() >= 2 && !s->objectName().isEmpty())
            liste.append(s);
    }
    return liste;
}

// Adds up pane sizes and handle widths. Panes of 100, 200 and 300 with a handle of 5 give 100 and
// 305: the second is 100 + 5 + 200. The last pane yields no position, and a splitter with fewer
// than two panes gives an empty list.
QList<int> TFQuorForm::SplitterPositionen(const QSplitter* splitter)
{
    QList<int> positionen;
    const QList<int> groessen = splitter->sizes();
    const int anzahl = std::min<int>(3, int(groessen.size()) - 1);
    int pos = 0;
    for (int i = 0; i < anzahl; ++i) {
        pos += groessen[i];
        positionen.append(pos);
        pos += splitter->handleWidth();
    }
    return positionen;
}

// The reverse of SplitterPositionen. With panes 100, 200, 300, a handle of 5 and a width of 610,
// the positions 150 and 305 give 150, then 305 - 155 = 150, and the last pane takes 610 - 310 =
// 300.
void TFQuorForm::SplitterPositionenSetzen(QSplitter* splitter, const QList<int>& positionen)
{
    QList<int> groessen = splitter->sizes();
    if (groessen.size() < 2 || positionen.isEmpty())
        return;
    int gesamt = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    const int summe = std::accumulate(groessen.begin(), groessen.end(), 0)
                      + splitter->handleWidth() * (int(groessen.size()) - 1);
    // The larger of the two is used, so a splitter whose own extent is still smaller than its
    // panes does not lose space.
    gesamt = std::max(gesamt, summe);
    int vorher = 0;
    const int n = std::min<int>(int(positionen.size()), int(groessen.size()) - 1);
    for (int i = 0; i < n; ++i) {
        // A position that lies before the end of the previous handle gives a pane of 0 instead of
        // a negative size.
        groessen[i] = std::max(0, positionen[i] - vorher);
        vorher = positionen[i] + splitter->handleWidth();
    }
    // the pane after the last stored splitter takes the rest
    int rest = gesamt - vorher;
    // Panes behind the rest pane keep their sizes. This matters from five panes on: with three
    // positions n is 3, pane 3 takes the rest and pane 4 stays as it is.
    for (int i = n + 1; i < groessen.size(); ++i)
        rest -= groessen[i] + splitter->handleWidth();
    // Qt hides a pane of size 0, so the rest pane gets at least one pixel when the stored
    // positions use up the whole extent.
    groessen[n] = std::max(1, rest);
    splitter->setSizes(groessen);
}

// Restores bounds, splitters and grids in turn, each only if its mode is on. Failures in a single
// splitter or in the grids are caught on the spot; anything else ends the loading with a message.
void TFQuorForm::layoutLaden()
{
    const QString schluessel = FormularSchluessel(className());
    try {
        if (zQuorFormSave != smNo) {
            Registry reg;
            bool maximiert = false;
            if (reg.keyExists(schluessel) && reg.openKeyReadOnly(schluessel)) {
                QRect gespeichert;
                QRect r = bounds();
                if (layoutspeicher::PosSizeLesen(reg.readBinary(QStringLiteral("PosSize")), gespeichert)) {
                    if (zQuorFormSave == smPos || zQuorFormSave == smSizePos) {
                        // A zero field counts as not stored, and the form keeps its own value.
                        // layoutSpeichern writes zeros for the half that its mode leaves out.
                        if (gespeichert.left() != 0)
                            r.moveLeft(gespeichert.left());
                        if (gespeichert.top() != 0)
                            r.moveTop(gespeichert.top());
                    }
                    if (zQuorFormSave == smSize || zQuorFormSave == smSizePos) {
                        // A size saved on a larger screen is cut down: 2560 stored and a screen
                        // 1920 wide give 1920.
                        const QSize s = bildschirm();
                        if (gespeichert.width() != 0)
                            r.setWidth(std::min(gespeichert.width(), s.width()));
                        if (gespeichert.height() != 0)
                            r.setHeight(std::min(gespeichert.height(), s.height()));
                    }
                    if (r != bounds())
                        setBounds(r);
                }
                if (zQuorFormSave == smSize || zQuorFormSave == smSizePos)
                    maximiert = reg.readBool(QStringLiteral("Maximized"));
                reg.closeKey();
            }
            if (maximiert)
                setFormWindowState(WindowState::Maximized);
            // Taken from the form after clamping and maximizing, not from the stored value, so
            // that an untouched form compares equal in layoutSpeichern.
            m_geladen = bounds();
            update();
        }
        if (zQuorSplitterSave == spYes) {
            for (QSplitter* s : splitter()) {
                try {
                    Registry reg;
                    if (reg.openKeyReadOnly(schluessel + QStringLiteral("\\Splitter\\") + s->objectName())) {
                        QList<int> positionen;
                        const int n = std::min(3, s->count() - 1);
                        for (int i = 0; i < n; ++i)
                            positionen.append(reg.readInteger(QString::fromLatin1(kSplitterNamen[i])));
                        SplitterPositionenSetzen(s, positionen);
                    }
                } catch (...) {
                }
                // Recorded even when nothing was stored or reading failed. The positions are read
                // back because Qt may adjust the requested sizes to the panes' minimum sizes.
                m_splitterGeladen.insert(s->objectName(), SplitterPositionen(s));
            }
        }
        if (zQuorGridSave == sgYes) {
            try {
                layoutspeicher::GridsLaden(this, schluessel);
            } catch (...) {
            }
            // The layout text as it stands after loading is the baseline that layoutSpeichern
            // compares with.
            for (mv::comp::TwowCustomDBGrid* g : layoutspeicher::RegistryGrids(this))
                m_gridsGeladen.insert(g->objectName(), g->WriteLayout());
        }
    } catch (...) {
        mv::vcl::showMessage(QStringLiteral("Fehler beim Laden aus der Registry in FQuorform"));
    }
}

void TFQuorForm::aktiveSeitenLaden()
{
    if (m_aktiveSeitenGeladen)
        return;
    // Set before the attempt, so a failure shows its message once and not again at each
    // activation.
    m_aktiveSeitenGeladen = true;
    if (zQuorActivePageSave != saYes)
        return;
    try {
        layoutspeicher::AktiveSeitenWiederherstellen(this, FormularSchluessel(className()));
    } catch (...) {
        mv::vcl::showMessage(QStringLiteral("Fehler beim Setzen von Aktive-Pages in FQuorform"));
    }
}

void TFQuorForm::doShow()
{
    aktiveSeitenLaden();
    Form::doShow();
}

void TFQuorForm::doActivate()
{
    aktiveSeitenLaden();
    Form::doActivate();
}

bool TFQuorForm::systemCommand(int id)
{
    // The base sees every command first, but its answer counts only for ids not handled below.
    const bool erledigt = Form::systemCommand(id);
    if (id == cmdAnzeigeZuruecksetzen) {
        if (mv::vcl::messageDlg(QStringLiteral("Wollen Sie dieses Formular ab dem nächsten Aufruf wieder\n"
                                               "in der Standard-Ansicht sehen?"),
                                mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
            == mv::vcl::mrYes) {
            try {
                Registry reg;
                reg.deleteKey(FormularSchluessel(className()));
            } catch (...) {
            }
            // Without this, doDestroy would write the present layout back and undo the reset. The
            // window itself keeps its look until it is closed.
            zQuorFormSave = smNo;
            zQuorGridSave = sgNo;
            zQuorSplitterSave = spNo;
        }
        return true;
    }
    if (id == cmdOffeneTabellen) {
        if (_dataGlobal)
            _dataGlobal->_Offene_Tabellen_Anzeigen(this);
        return true;
    }
    return erledigt || id == cmdTrenner;
}

void TFQuorForm::doClose(CloseAction& action)
{
    // Changed before the base call, so Form::doClose starts from Free and can still alter it.
    // Other actions pass through unchanged.
    if (formStyle() == FormStyle::MdiChild && action == CloseAction::Minimize)
        action = CloseAction::Free;
    Form::doClose(action);
}

void TFQuorForm::doDestroy()
{
    Form::doDestroy();
    if (m_registriert) {
        // Cleared first, so a second run cannot lower the count twice.
        m_registriert = false;
        try {
            if (_dataGlobal) {
                // Lowered before the register is called, so a throw there does not leave the count
                // too high.
                --_dataGlobal->Formulare_Anzahl;
                _Ergebnis_Zeigen(_dataGlobal->_Formular_Abmelden(tag()), QStringLiteral("_dataGlobal"));
            }
        } catch (...) {
        }
    }
    if (m_eingerichtet && LayoutFlagAn())
        layoutSpeichern();
}

void TFQuorForm::layoutSpeichern()
{
    const QString schluessel = FormularSchluessel(className());
    try {
        Registry reg;
        // Declared after reg and therefore destroyed before it; its scope spans all writes made
        // through reg.
        layoutspeicher::Sammelschreiben sammeln(reg);
        reg.openKey(schluessel, true);
        const QRect r = bounds();
        if (zQuorFormSave != smNo && r != m_geladen) {
            // The half outside the mode is stored as zeros. With smPos, a form at 40, 60 sized 800
            // by 600 stores 40, 60, 0, 0, and loading then leaves its size alone.
            QRect wert = r;
            if (zQuorFormSave == smSize)
                wert.moveTo(0, 0);
            else if (zQuorFormSave == smPos)
                wert = QRect(r.left(), r.top(), 0, 0);
            reg.writeBinary(QStringLiteral("PosSize"), layoutspeicher::PosSize(wert));
            if (zQuorFormSave == smSize || zQuorFormSave == smSizePos)
                reg.writeBool(QStringLiteral("Maximized"), formWindowState() == WindowState::Maximized);
        }
        reg.closeKey();
        if (zQuorSplitterSave == spYes) {
            for (QSplitter* s : splitter()) {
                const QList<int> jetzt = SplitterPositionen(s);
                // A splitter that was not there at loading has no baseline; the empty list never
                // equals its positions, so it is written.
                if (jetzt == m_splitterGeladen.value(s->objectName()))
                    continue;
                if (reg.openKey(schluessel + QStringLiteral("\\Splitter\\") + s->objectName(), true)) {
                    for (int i = 0; i < jetzt.size(); ++i)
                        reg.writeInteger(QString::fromLatin1(kSplitterNamen[i]), jetzt[i]);
                    reg.closeKey();
                }
            }
        }
        if (zQuorGridSave == sgYes) {
            bool geaendert = false;
            for (mv::comp::TwowCustomDBGrid* g : layoutspeicher::RegistryGrids(this))
                geaendert = geaendert || g->WriteLayout() != m_gridsGeladen.value(g->objectName());
            // One changed grid is enough to rewrite the layouts of all of them.
            if (geaendert && reg.openKey(schluessel + QStringLiteral("\\Grids"), true)) {
                for (mv::comp::TwowCustomDBGrid* g : layoutspeicher::RegistryGrids(this))
                    reg.writeString(layoutspeicher::GridWertName(this, g), g->WriteLayout());
                reg.closeKey();
            }
        }
        // The pages have no baseline and are saved on each run while the mode is on.
        if (zQuorActivePageSave == saYes)
            layoutspeicher::AktiveSeitenSpeichern(this, schluessel);
    } catch (...) {
    }
}
