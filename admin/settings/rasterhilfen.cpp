/*
 * Equips settings grids with red text for used rows and with pick lists as column editors. Both
 * work through handlers set on the grid or column, which hold copies of their texts, values and
 * filters and so stay valid after the helper has returned. The units of measure are loaded as text
 * lines and passed on to the general pick list.
 */
#include "admin/settings/rasterhilfen.h"

#include <QBrush>
#include <QComboBox>
#include <QPen>
#include <limits>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "admin/lookup/datalookup.h"
#include "core/forms/ergebnisanzeige.h"

void _Raster_Rot_Wenn_Verwendet(mv::comp::TwowCustomDBGrid* Grid, const QString& Flagspalte,
                                std::function<bool(const QString& Spalte)> Spalte)
{
    // A handler set earlier is kept and called first, so its colours remain unless the red text
    // replaces them. Calling the helper twice therefore adds a second rule.
    auto vorher = Grid->OnCalcCellColors;
    Grid->OnCalcCellColors = [Flagspalte, Spalte, vorher](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c,
                                                          QBrush& pinsel, QPen& stift, QFont& schrift, bool& kontrast) {
        if (vorher)
            vorher(g, c, pinsel, stift, schrift, kontrast);
        const mv::comp::TwowDBGridDataLink& link = g.DataLink();
        if (link.DisplayIndex == g.Index())
            return;  // the highlighted row keeps the highlight colours
        // If the row or its flag cannot be read, the cell keeps its normal colour and drawing goes
        // on.
        try {
            const int zeile = link.RecNoOfIndex(link.DisplayIndex);
            if (link.GetAsStringByRecNo(zeile, Flagspalte) != QLatin1String("J"))
                return;
        } catch (const std::exception&) {
            return;
        }
        if (!Spalte || Spalte(c.Name()))
            stift.setColor(Qt::red);
    };
}

void _Raster_Auswahl(mv::comp::TwowCustomDBGrid* Grid, const QString& Spalte, const QStringList& Zeilen, bool Frei)
{
    mv::comp::TwowDBGridColumn* c = Grid->Columns().ColumnByName(Spalte);
    if (!c)
        return;
    QStringList texte, werte;
    // "Netto\t3" gives the text "Netto" and the value "3"; "Stück" without a tab gives "Stück" for
    // both. The two lists run in parallel, and the handlers below translate by position.
    for (const QString& z : Zeilen) {
        texte << z.section(QLatin1Char('\t'), 0, 0);
        werte << (z.contains(QLatin1Char('\t')) ? z.section(QLatin1Char('\t'), 1) : z);
    }
    auto* box = new QComboBox(Grid);
    box->setObjectName(QStringLiteral("cbx_") + Spalte);
    box->addItems(texte);
    box->setEditable(Frei);
    box->hide();
    c->Component = box;
    // Value to text when the editor opens. An unknown value appears as it is if free text is
    // allowed, otherwise nothing is selected.
    c->OnSetEdit = [texte, werte](mv::comp::TwowDBGridColumn&, QWidget* w, const QString&, const QString& wert) {
        auto* b = static_cast<QComboBox*>(w);
        const int i = werte.indexOf(wert);
        if (i >= 0)
            b->setCurrentIndex(i);
        else if (b->isEditable())
            b->setEditText(wert);
        else
            b->setCurrentIndex(-1);
    };
    // Text to value when the editor is read. Typed text that equals a listed one is stored as that
    // entry's value, other text as typed.
    c->OnGetEdit = [texte, werte](mv::comp::TwowDBGridColumn&, QWidget* w, const QString&, QString& wert) {
        auto* b = static_cast<QComboBox*>(w);
        const int i = texte.indexOf(b->currentText());
        wert = i >= 0 ? werte.value(i) : b->currentText();
    };
    // For display only: a value outside the list is shown as stored.
    c->OnGetValue = [texte, werte](mv::comp::TwowDBGridColumn&, const QString&, QString& wert) {
        const int i = werte.indexOf(wert);
        if (i >= 0)
            wert = texte.value(i);
    };
}

void _Raster_Mengeneinheiten(mv::comp::TwowCustomDBGrid* Grid, const QString& Spalte)
{
    if (!_dataLookUp)
        return;
    QString text;
    _dataLookUp->_Get_Mengeneinheiten_Liste(text, false, std::numeric_limits<int>::min());
    // Loading errors are collected and shown here; the list is then built from whatever was
    // delivered.
    _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    _Raster_Auswahl(Grid, Spalte, text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}
