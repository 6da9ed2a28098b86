#pragma once
// The mark of a page that holds something: its tab caption in dark blue
// (the tab bar draws all captions in one font), otherwise in the tab bar's
// text colour; the page keeps the mark as its property "Fett". A page not
// in the pager is left alone.
class QTabWidget;
class QWidget;

void _Seite_Markieren(QTabWidget* Pager, QWidget* Seite, bool An);
