// Column layouts of grids without a dataset in the user's layout store.
#include "disposition/gesamtdispo/spaltenlayout.h"

#include <QHeaderView>

#include "core/forms/formtypen.h"
#include "core/forms/layoutspeicher.h"
#include "platform/vcl/form.h"
#include "platform/win/registry.h"

namespace gesamtdispo {

namespace {

// Both functions keep a header's state as one registry string in the form class's "Grids" key: the
// number of sections, a semicolon, then Qt's saved state in Base64. Saving writes it, and loading
// compares the number with the header at hand before it restores. A std::exception on the way
// leaves the layout unsaved or unapplied and does not reach the caller.
QString gridsSchluessel(const mv::vcl::Form* f) { return FormularSchluessel(f->className()) + QStringLiteral("\\Grids"); }

} // namespace

void spaltenlayoutSpeichern(const mv::vcl::Form* Formular, const QWidget* Grid, const QHeaderView* Kopf)
{
    if (!Formular || !Grid || !Kopf)
        return;
    try {
        mv::win::Registry reg;
        if (reg.openKey(gridsSchluessel(Formular), true))
            reg.writeString(layoutspeicher::GridWertName(Formular, Grid),
                            QString::number(Kopf->count()) + QLatin1Char(';')
                                + QString::fromLatin1(Kopf->saveState().toBase64()));
    } catch (const std::exception&) {
        // a layout that cannot be kept costs nothing but the layout
    }
}

bool spaltenlayoutLaden(const mv::vcl::Form* Formular, const QWidget* Grid, QHeaderView* Kopf)
{
    if (!Formular || !Grid || !Kopf)
        return false;
    try {
        mv::win::Registry reg;
        if (!reg.openKeyReadOnly(gridsSchluessel(Formular)))
            return false;
        const QString text = reg.readString(layoutspeicher::GridWertName(Formular, Grid));
        const qsizetype trenner = text.indexOf(QLatin1Char(';'));
        bool ok = false;
        // The count must parse and match: a text starting "7;" is passed over by a header with 8
        // sections. `ok` is tested last because toInt sets it in the operand before.
        if (trenner <= 0 || text.left(trenner).toInt(&ok) != Kopf->count() || !ok)
            return false;
        return Kopf->restoreState(QByteArray::fromBase64(text.mid(trenner + 1).toLatin1()));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace gesamtdispo
