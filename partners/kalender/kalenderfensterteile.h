#pragma once
// The parts the calendar windows of the firm and of the cost centres share:
// the time fields of their entry dialogs, the time model lists, the year
// pick, the context menu of the time grid, the "Kalender-Daten" tab and the
// emptying of the grid before it is drawn anew.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QTabWidget;
class QWidget;
class TFrameCustomGrid;
namespace mv::comp { class TwowDBGrid; }
namespace mv::db {
class DataSource;
class Transaction;
}

namespace kalenderteile {

// The time fields of an entry dialog, named as the arguments: "über
// Zeitmodell" (checked) or "direkt", the model, from and to ("99:99") and the
// read-only hours ("8").
void zeitEingabenBauen(QWidget* dialog, QRadioButton*& rb_Zeitmodell, QRadioButton*& rb_Direkt,
                       QComboBox*& cb_Zeitmodell, QLineEdit*& edt_Von, QLineEdit*& edt_Bis, QLineEdit*& edt_Std);

// Adds the time models of the table (BETRIEBZEITMODELLE, KOSTZEITMODELLE) by
// number to the box (text, number as data) and/or the list (with its colour);
// errors reach the caller.
void zeitmodelleFuellen(mv::db::Transaction* t, const QString& tabelle, QComboBox* box, QListWidget* liste);

// "cb_Jahr": last year to four years ahead, this year chosen.
QComboBox* jahrAuswahl(QWidget* eltern);
// Shows the year in the pick without signalling it and moves the grid to
// today in the current year, else to the 1st of January.
void jahrZeigen(QComboBox* cb_Jahr, TFrameCustomGrid* frm_Kalender, int Jahr);

// The context menu of the time grid: "Kapazitäten eintragen", "Kapazitäten
// löschen".
QMenu* kapazitaetenMenue(QWidget* fenster, std::function<void()> eintragen, std::function<void()> loeschen);

// The tab "Kalender-Daten": "grd_Kalenderdaten" on the data source with the
// columns, below it "lbl_Datensaetze".
struct DatenSeite {
    mv::comp::TwowDBGrid* grd_Kalenderdaten;
    QLabel* lbl_Datensaetze;
};
DatenSeite datenSeiteBauen(QTabWidget* pc_Kalender, mv::db::DataSource* ds,
                           const QList<QPair<const char*, QString>>& spalten);

// Clears the grid's pick, times and rows and loads the holidays of the years
// into its day panel; the caller has begun the grid's update.
void rasterLeeren(TFrameCustomGrid* frm_Kalender, int JahrVon, int JahrBis);

} // namespace kalenderteile

// "Es ist ein Fehler aufgetreten:", a line break and the result of a calendar
// procedure (error box); nothing for an empty result
void _Kalender_Fehler_Zeigen(const QString& Ergebnis);
