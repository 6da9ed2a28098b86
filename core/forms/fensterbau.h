#pragma once
// The window builder: what the business windows share to build their
// controls and to keep their rows: named controls, drop-downs refilled when
// they open, the head panel, the sort buttons, field-bound edits and grids,
// the window's own transaction and the statements and error report of a row.
// The list and record window bases (listenfenster.h, satzfenster.h) are
// built with it; a window of their own kind uses it directly.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <initializer_list>
#include <span>

class QBoxLayout;
class QFormLayout;
class QButtonGroup;
class QDate;
class QDateEdit;
class QObject;
class QWidget;

namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSet;
class DataSource;
class Query;
class Transaction;
}
namespace mv::vcl {
class DBCheckBox;
class DBEdit;
}

namespace fensterbau {

template <class T>
T* benannt(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// a drop-down that is refilled each time it opens
template <class Basis>
class Aufklapp : public Basis {
public:
    using Basis::Basis;
    std::function<void()> vorDemAufklappen;

protected:
    void showPopup() override
    {
        if (vorDemAufklappen)
            vorDemAufklappen();
        Basis::showPopup();
    }
};

template <class Basis>
Basis* aufklapp(QWidget* eltern, const char* name, std::function<void()> vorDemAufklappen)
{
    auto* a = new Aufklapp<Basis>(eltern);
    a->vorDemAufklappen = std::move(vorDemAufklappen);
    return benannt<Basis>(a, name);
}

// the head panel ("ip_Kopf" unless named otherwise); without text its
// caption stays as it is
mv::comp::TInfoPanel* kopf(QWidget* fenster, const QString& titel, const QString& text, int hoehe,
                           const char* name = "ip_Kopf");

// The rows of a form layout from row `ab` on stand in a second column
// beside the rows above it (a head of many fields that would not fit the
// height of a small screen stacked): the widgets keep their parent, and
// rows added later go below both columns.
void zweiSpalten(QFormLayout* felder, int ab);

// "rg_Sortierung": one radio button a text in the row, numbered from 0;
// `vorgabe` is checked
QButtonGroup* sortierung(QWidget* eltern, QBoxLayout* zeile, std::initializer_list<const char*> texte, int vorgabe);

// a date picker that can stay empty (a blank text); datum() gives an
// invalid date for it, datumLeeren() empties it
QDateEdit* datumsfeld(QWidget* eltern, const char* name);
QDate datum(const QDateEdit* feld);
void datumLeeren(QDateEdit* feld);
// a check box writing "J" and "N"
mv::vcl::DBCheckBox* haken(QWidget* eltern, const char* name, const QString& text, mv::db::DataSource* ds,
                           const char* feld);
mv::vcl::DBEdit* dbFeld(QWidget* eltern, const char* name, mv::db::DataSource* ds, const char* feld);
// A click on the title of the column opens what its value in the grid's
// current row names (`oeffnen` gets the value; not for an empty one or an
// empty grid). Each column of a grid its own; a title handler the grid had
// before answers the other columns.
//   fensterbau::titelOeffnet(grd_Bestellungen, "BESTNR", [](const QString& nr) { _Bestellung_Oeffnen(nr.toInt()); });
void titelOeffnet(mv::comp::TwowDBGrid* grid, const QString& spalte, std::function<void(const QString& wert)> oeffnen);

// a grid on the data source with titled columns, then hidden ones
mv::comp::TwowDBGrid* gitter(QWidget* eltern, const char* name, mv::db::DataSource* ds,
                             const QList<QPair<const char*, QString>>& spalten, const QStringList& verborgen = {});

// a transaction of the window's own: read committed, record versions, no wait
mv::db::Transaction* transaktion(QObject* besitzer, const char* name);
// the window's transactions (those without a database) and datasets on the
// main connection
void anbinden(std::initializer_list<mv::db::Transaction*> transaktionen, std::initializer_list<QObject*> datasets);
// commits at the window's end; a failure is passed over
void abschliessen(mv::db::Transaction* t);

// insert, modify and delete statements of a table keyed by one column
// (NUMMER unless named otherwise), built by datensatz::schreibenVorbereiten; the key is inserted, never updated. A
// changed record writes only the columns the user changed, and only while
// they hold what was read: a save over another workstation's newer change
// of them is refused (mv::db::UpdateConflict, told as a warning that says
// who changed the record and when; the typed values stay in edit, and
// cancelling the edit reads the record as it is stored now).
void schreibSql(mv::db::Query* q, const QString& tabelle, std::span<const char* const> spalten);
void schreibSql(mv::db::Query* q, const QString& tabelle, const QStringList& spalten,
                const QString& schluessel = QStringLiteral("NUMMER"));
void parameterSetzen(mv::db::Query* q, const QVariantMap& werte);
// "Es ist ein Datenbankfehler aufgetreten." for the dataset
void datenbankfehler(mv::db::DataSet* ds, const QString& routine, const std::exception& ex);
// posts the row being edited and commits it (datensatz::satzSchreiben: in
// the query's transaction under the guard, committed retaining); false
// (reported) when the database refuses it. A save refused over another workstation's newer change asks whether
// the record is read anew (the typed values dropped) or stays in edit (its
// next save writes them unless the record changed again).
bool speichern(mv::db::Query* q);

} // namespace fensterbau
