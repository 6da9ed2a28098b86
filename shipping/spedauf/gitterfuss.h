#pragma once
// The weight footer of the forwarding-agent order grids: quantity and weight
// shown "0.00", the weight summed in the footer ("0.00"), so that the footer
// gives the shipment's gross weight.
#include "components/grid/columns.h"
#include "components/grid/dbgrid.h"
#include "platform/db/types.h"

namespace spedauf_intern {

inline void gewichtFusszeile(mv::comp::TwowDBGrid* g)
{
    for (int i = 0; i < g->Columns().Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = g->Columns().Items(i);
        const QString feld = c->FieldName().toUpper();
        if (feld == QLatin1String("MENGE") || feld == QLatin1String("GEWICHT")) {
            c->SetFormatString(QStringLiteral("0.00"));
            c->Alignment = mv::comp::TAlignment::taRightJustify;
        }
        if (feld == QLatin1String("GEWICHT")) {
            c->FieldType = mv::db::FieldType::Float;  // a memory grid knows no field types
            c->FooterData = mv::comp::TwowDBGridCalculate::wowCalculateSum;
            c->SetFooterFormatString(QStringLiteral("0.00"));
            c->FooterAlignment = mv::comp::TAlignment::taRightJustify;
        }
    }
    g->SetOptions(g->Options() | mv::comp::FooterVisible);
}

} // namespace spedauf_intern
