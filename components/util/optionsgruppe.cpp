#include "components/util/optionsgruppe.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace mv::comp {

QButtonGroup* optionsGruppe(QWidget* eltern, QBoxLayout* zeile, const QString& gruppe, const QStringList& texte,
                            int vorgabe, const QString& knopf)
{
    const QString name = knopf.isEmpty() ? gruppe : knopf;
    auto* g = new QButtonGroup(eltern);
    g->setObjectName(gruppe);
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new QRadioButton(texte[i], eltern);
        r->setObjectName(name + QString::number(i));
        g->addButton(r, i);
        zeile->addWidget(r);
    }
    if (QAbstractButton* b = g->button(vorgabe))
        b->setChecked(true);
    return g;
}

} // namespace mv::comp
