#pragma once
// What the side windows of an order position share and what can be checked
// without a screen: the colours of the parts status, the empty zero cells,
// the document kinds of a position with the window each opens, and the
// texts of the documents list.
#include <QColor>
#include <QString>

namespace mv::comp {
class TwowCustomDBGrid;
}
class QWidget;

namespace auftragseiten {

// a cell colour: background and text; invalid background = grid colours
struct TZellfarbe {
    QColor Hintergrund;
    QColor Schrift = Qt::black;
    bool gesetzt() const { return Hintergrund.isValid(); }
};

// the part kind's colour in the parts status ("B", "E", "K", "D", "M")
TZellfarbe _Teileart_Farbe(const QString& Teileart);
// the production grade of a document: 100 green with white text, below
// 100 (above 0) yellow, otherwise none
TZellfarbe _Belegfarbe(double Fertigungsgrad);

// true when the text is a number equal to zero
bool _Nullwert(const QString& Text);

// what "zum Beleg" names and opens for a document kind (empty class: nothing)
struct TBelegziel {
    QString Menuetext;
    QString Klasse;
};
TBelegziel _Belegziel(int Belegart);

// "dd.mm.yy" of a date text; a text that does not convert stays as it is
QString _Datum_Kurz(const QString& Text);
// "#,##0.00" of a number text; a text that does not convert stays as it is
QString _Menge_Text(const QString& Text);
// "#,##0 %" above 0, else empty
QString _Fertigungsgrad_Text(const QString& Text);

// sets a cell's colours for the normal and the highlighted row alike
void _Zelle_Faerben(mv::comp::TwowCustomDBGrid& Grid, int Zeile, const QString& Spalte, const TZellfarbe& Farbe);
// the background of a cell as set (invalid when none)
QColor _Zellfarbe(const mv::comp::TwowCustomDBGrid& Grid, int Zeile, const QString& Spalte);

// the share of the width a panel beside a window's list takes (the list
// keeps 1)
void _Seitenanteil_Setzen(QWidget* Fenster, QWidget* Bereich, int Anteil);

} // namespace auftragseiten
