#pragma once
// The one check of the quantities, prices and amounts a service stores,
// and the conversion of such a value to a whole number.
//
// A value must be a finite number whose magnitude is at most
// Zahl_Grenze. The columns take any double, but NaN and infinity poison
// every later sum for good (NaN compares false with everything, so it
// slips past each "< 0" check), and a quantity times a price, or a sum over
// many rows, must stay exact to the cent and fit every printed form and
// every NUMERIC(18,4) it is copied to.
#include <QString>
#include <initializer_list>
#include <utility>

// the largest magnitude of a quantity, price or amount: 10^12
inline constexpr double Zahl_Grenze = 1e12;

// Empty when `Wert` is finite with |Wert| <= Grenze; else the message,
// naming the value with `Bezeichnung` ("Die Menge", "Der Einzelpreis"):
//   "Die Menge ist keine gültige Zahl."
//   "Die Menge 1e+300 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."
QString _Zahl_Pruefen(const QString& Bezeichnung, double Wert, double Grenze = Zahl_Grenze);

// The first message of several checks (pairs of name and value); empty when
// all hold.
QString _Zahlen_Pruefen(std::initializer_list<std::pair<QString, double>> Werte, double Grenze = Zahl_Grenze);

// The whole-number part of `Wert` (towards zero) as int: NaN gives 0, a
// value beyond the range of int its nearest end.
int _Ganzzahl_Begrenzt(double Wert);
