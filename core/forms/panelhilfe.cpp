/*
 * Finds a form's section panels in its component list, by class name without regard to case and
 * then by cast; a component failing either test is skipped.
 */
#include "core/forms/panelhilfe.h"

#include "components/infopanel/infopanel.h"
#include "platform/vcl/components.h"

namespace panelhilfe {

void PanelsGeladen(QWidget* form)
{
    mv::comp::InfoPanelsLoaded(form);
}

void PanelsSpeichernAbschalten(QWidget* form)
{
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(form)) {
        if (c.className.compare(QLatin1String("TInfoPanel"), Qt::CaseInsensitive) != 0)
            continue;
        if (auto* panel = qobject_cast<mv::comp::TInfoPanel*>(c.object))
            panel->DisableStateSaving();
    }
}

} // namespace panelhilfe
