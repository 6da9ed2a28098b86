// The look of deleted orders in the lists of variant shipping orders.
#include "shipping/versandvariante/gitterfarben.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPen>

#include "components/grid/dbgrid.h"

// Gives a list its look for deleted orders. The handler runs later, cell by cell as the grid asks
// for colours, and reads the mark of the row being drawn, so reloaded rows need no second call.
// The tick is set once on the columns that exist now, so the grid must have its columns before
// this call.
void geloeschteFaerben_Tarv(mv::comp::TwowCustomDBGrid* Grid)
{
    Grid->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel, QPen& stift,
                                QFont&, bool& kontrast) {
        const QString spalte = c.FieldName().toUpper();
        if (spalte != QLatin1String("NUMMER") && spalte != QLatin1String("SY_ERSTELLT_AM")
            && spalte != QLatin1String("SY_GELOESCHT"))
            return;
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        try {
            if (link.GetAsStringByRecNo(link.RecNoOfIndex(link.DisplayIndex), QStringLiteral("SY_GELOESCHT"))
                != QLatin1String("J"))
                return;
        } catch (const std::exception&) {
            // A mark that cannot be read leaves the cell in its normal colours instead of breaking
            // the drawing.
            return;
        }
        pinsel = QBrush(QColor(255, 196, 196));
        stift.setColor(QPalette().color(QPalette::WindowText));
        kontrast = false;
    };
    // the deleted mark as a tick ("J" ticked)
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        mv::comp::TwowDBGridColumn* c = Grid->Columns().Items(i);
        if (c->FieldName().toUpper() == QLatin1String("SY_GELOESCHT")) {
            c->SetDisplayType(mv::comp::TwowDBGridDisplay::wowColumnCheckBox);
            c->CheckBoxInfo.ValueChecked = QStringLiteral("J");
        }
    }
}
