#pragma once
// The print dialog of a shipping window takes the window's design category
// (its form is designed like the window), and its error lines go to the
// problem report under the dialog's label with the message "Trace".
#include <QString>
#include <QStringList>

#include "core/data/dataglobal.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "output/print/raveprintdialog.h"
#include "core/forms/fehlermeldung.h"

namespace lieferschein_intern {

inline void druckDesignSetzen(TRavePrintDialog* Dialog, const TFQuorForm_MV* Fenster, const QString& Routine)
{
    const QString kategorie = Fenster->zDesignCategoryName;
    Dialog->OnDoDesignFormular = [kategorie](QObject*, QWidget* form, const QString& ohne) {
        if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnDesignManagerSetDesign && form)
            pc->OnDesignManagerSetDesign(form, true, kategorie, ohne);
    };
    Dialog->OnFehlerMelden = [Routine](TRavePrintDialog&, QStringList& zeilen) {
        if (_dataGlobal && !zeilen.isEmpty())
            _Fehlermeldung(Routine, QStringLiteral("Trace"), zeilen.join(QStringLiteral("\r\n")), nullptr);
    };
}

} // namespace lieferschein_intern
