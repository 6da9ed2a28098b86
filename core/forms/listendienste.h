#pragma once
// What a list window takes from the output area: the filter panel that keeps
// its filter settings, the sort panel, the print dialog and the CSV and grid
// exports. The output area fills these services with its registration
// routine _Listendienste_Registrieren (output/fensterdienste), which the
// program's start and the test fixtures call; a service nobody filled
// tells the user it is missing, so that a list window works without it.
//
//   if (!_Listendienst_Da(Listendienste().Drucken)) return;   // tells the user
//   Listendienste().Drucken(this, {"Kundenliste;1"}, {"4711"});
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
namespace mv::comp {
class TwowCustomDBGrid;
}
namespace mv::db {
class DataSet;
}
namespace mv::vcl {
class Form;
}

// a sort order the user may choose: its text in the panel and its SQL
struct TSortfeld {
    QString Anzeige;
    QString Sql;
};

// a sort panel as the list window uses it
class TListenSortierung {
public:
    virtual ~TListenSortierung() = default;
    // the panel's control (its parent is the list window's filter area)
    virtual QWidget* Panel() const = 0;
    // "Order By A, B desc" of the chosen orders; empty when none is chosen
    virtual QString OrderBy() const = 0;
    // chooses the order of the field (the window's standard order at start)
    virtual void Waehlen(int Feld, bool Absteigend) = 0;
};

struct TListendienste {
    // a filter panel on `Eltern` that saves and loads the state of the filter
    // controls below the given areas for the window
    std::function<QWidget*(mv::vcl::Form* Fenster, QWidget* Eltern, const QList<QWidget*>& Filterbereiche)>
        FilterPanel;
    // a sort panel offering the fields; `Geaendert` runs after each change
    std::function<std::unique_ptr<TListenSortierung>(QWidget* Eltern, const QList<TSortfeld>& Felder,
                                                     std::function<void()> Geaendert)>
        Sortierung;
    // the print dialog for the window's reports ("name;tag" lines), the keys
    // of the rows to print (the first one names the record in the history)
    std::function<void(mv::vcl::Form* Fenster, const QStringList& Berichte, const QStringList& Schluessel)> Drucken;
    // the CSV export dialog for an open dataset
    std::function<void(mv::db::DataSet* Daten, const QString& Betreff)> Exportieren;
    // the grid export dialog; false when an error was reported
    std::function<bool(mv::comp::TwowCustomDBGrid* Grid, const QString& Verzeichnis)> GridExportieren;
};

// the program's services (empty until the output area registered them)
TListendienste& Listendienste();

// tells the user the service is missing
void _Listendienst_Fehlt();

// true when the service is there; otherwise tells the user and gives false
template <class F>
bool _Listendienst_Da(const std::function<F>& dienst)
{
    if (dienst)
        return true;
    _Listendienst_Fehlt();
    return false;
}
