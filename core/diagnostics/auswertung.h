#pragma once
// Helpers of the evaluation and list forms: filter criteria in a data
// inspector (items by name, values kept in INI files, pick lists, the ABC
// classification as an SQL condition), standard evaluation periods, checks
// of chosen values and the saved-filter records beside the inspector.
// An absent inspector or item makes every inspector routine do nothing;
// the getters then give their default.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/diagnostics/inspector.h"

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QObject;
namespace mv::db { class DataSet; }
namespace mv::win { class IniFileBase; }

// --- inspector items ---------------------------------------------------------------------
// the heights of the rows shown plus three margins; -1 without an inspector
int _Inspector_Hoehe(TwwDataInspector* Inspector, int Rand1, int Rand2, int Rand3);
// every visible item with sub-items is expanded exactly when its level
// (0 for the inspector's own items) is at most Ebene
void _Inspector_Ebenen_Aufklappen(const TwwInspectorItems& Items, int Ebene);
void _Inspector_Aufklappen(TwwDataInspector* Inspector, const QString& Name, bool Aufgeklappt);
void _Inspector_Sichtbar(TwwDataInspector* Inspector, const QString& Name, bool Sichtbar);
void _Inspector_Get_EditText(TwwDataInspector* Inspector, const QString& Name, const QString& Vorgabe, QString& Text);
void _Inspector_Get_Wert(TwwDataInspector* Inspector, const QString& Name, const QString& Vorgabe, QString& Text);
// edit text and value become the text
void _Inspector_Set_Wert(TwwDataInspector* Inspector, const QString& Name, const QString& Text, bool Neu_Zeichnen);
// the item's edit text (value) under its name; the default when the
// inspector has no such item
void _Inspector_EditText_In_Ini(TwwDataInspector* Inspector, mv::win::IniFileBase& Ini, const QString& Sektion,
                                const QString& Name, const QString& Vorgabe);
void _Inspector_Wert_In_Ini(TwwDataInspector* Inspector, mv::win::IniFileBase& Ini, const QString& Sektion,
                            const QString& Name, const QString& Vorgabe);
void _Inspector_Wert_Aus_Ini(TwwDataInspector* Inspector, bool Neu_Zeichnen, mv::win::IniFileBase& Ini,
                             const QString& Sektion, const QString& Name, const QString& Vorgabe);
// the expanded state of every visible item with sub-items into "EXPAND_STATUS"
void _Inspector_Aufklappstatus_In_Ini(const TwwInspectorItems& Items, mv::win::IniFileBase& Ini);
void _Inspector_PickList_Setzen(TwwDataInspector* Inspector, const QString& Name, const QStringList& Zeilen,
                                const QString& Wert, bool Auswaehlen, bool Nach_Index, bool Zuordnung);
void _Inspector_Datum_Uebernehmen(QDateTimeEdit* Datum, TwwDataInspector* Inspector, const QString& Name,
                                  const QString& Vorgabe);
void _Inspector_Lookup_Uebernehmen(TwwDataInspector* Inspector, QComboBox* Lookup, const QString& Name,
                                   const QString& Wert);
void _Inspector_Wert_Ungueltig(TwwDataInspector* Inspector, QObject* Sender, const QString& Name,
                               const QString& Eingabe, bool Warnen);
// "and <Feld> in ('A','B')", "and <Feld> is NULL" for "Keine Einstufung", or empty
void _Inspector_ABC_Bedingung(TwwDataInspector* Inspector, const QString& Name, const QString& Feld,
                              QString& Bedingung);

// --- values, dates and checks ----------------------------------------------------------------
// letters separated by blanks , ; . + become 'A','B'; false (and an empty
// text) when an entry is longer than one letter
bool _ABC_Werte_Pruefen(QString& Text, bool Warnen, const QString& Feldbezeichnung);
// Absteigend: 0 up, 1 down (anything else: empty)
void _Zahlenfolge_Liste(bool Strich, int Von, int Bis, int Absteigend, QString& Text);
int _Jahreszahl(const QDateTime& Datum);
int _Jahr_Relativ(int Versatz);
// Ende 0: 00:00:00.000, 1: 23:59:59.999
void _Uhrzeit_Tagesgrenze(QDateTime& Datum, int Ende);
// the Sunday of the date's week (the date itself on a Sunday) and the Monday before
void _Woche_Grenzen(QDateTime& Montag, QDateTime& Sonntag, const QDateTime& Datum);
// the period of a code (1–23) formatted with the pattern; `Jetzt` stands for
// the current time (tests)
bool _Auswertungszeitraum(int Code, int Anzahl, QString& Von, const QString& Format, QString& Bis,
                          const QDateTime& Jetzt = QDateTime());
int _Auswertungszeitraum_Code(const QString& Schluessel);
int _Monat_Aus_Code(const QString& Schluessel);
void _Datum_Text_Formatieren(const QString& Format, const QString& Datum, QString& Text);
bool _Auswahl_Pruefen(const QString& Wert, const QString& Feldbezeichnung, bool Warnen);
bool _Auswahl_Pruefen_Nummer(const QString& Wert, const QString& Feldbezeichnung, bool Warnen);
void _Feld_Oder_Anwender(const QLineEdit* Feld, QString& Text, bool& Anwender);

// --- saved filters (FILTERNAME, BESCHREIBUNG, ERSTELLT_AM, FILTERTYP, PERSID) -------------------
void _Filter_Beschreibung(mv::db::DataSet* Filter, QString& Text);
// asks, deletes the record and saves it; public filters only by users without a user number
bool _Filter_Loeschen(mv::db::DataSet* Filter);
