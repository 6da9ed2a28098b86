#pragma once
// TFSeitenfenster: a window whose tab pages are kit lists (TFListenfenster),
// each with its own grid, detail list, buttons and transaction, and a footer
// with "Schließen". A subclass makes its lists and places them in its
// constructor:
//
//   TFZeitmodelle::TFZeitmodelle(QWidget* owner) : TFSeitenfenster(owner)
//   {
//       Seiten_Einrichten("TFZeitmodelle", "Zeitmodelle", "pc_Zeitmodelle");
//       Seite_Hinzufuegen(new TFZeitmodellSeite(true, this), "ts_Betrieb", "Zeitmodelle für Betrieb");
//       Seite_Hinzufuegen(new TFZeitmodellSeite(false, this), "ts_Kostenstellen", "Zeitmodelle für Kostenstellen");
//   }
//
// A list placed as a page is a part of this window, not a window of its own
// for the program: its components are this window's (the rights, the
// translation and the stored layouts keyed on this class find them), it
// reports this window's class for its right checks, it runs no per-window
// set-up of its own (design, language, rights, registration, layout, system
// menu: this window's covers its components, so the pages are placed before
// this window's set-up runs: in the constructor) and its own "Schließen"
// is gone. The pages' create handlers run in this window's (a subclass
// overriding FormCreate calls this one first); a page's show handler runs
// when it shows. Closing asks every page first (rows not saved: the kit's
// question) and ends their transactions. F5 and the other keys go to the
// page holding the focus, else to the page shown.
//
// The kit list's own names (grd_Liste, Action_Neu …) stand on every page:
// a page renames what the rights or the layouts are keyed on (as a window
// moved onto the kit does); a name left twice is found on its first page.
#include <QList>

#include "core/forms/quorform_mv.h"

class QBoxLayout;
class QPushButton;
class QTabWidget;
class TFListenfenster;
class TKnopfzeile;

class TFSeitenfenster : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFSeitenfenster(QWidget* owner = nullptr);
    ~TFSeitenfenster() override;

    // the page shown (its index)
    int Seite() const;
    void Seite_Zeigen(int Seite);
    // the lists placed as pages, in their order
    const QList<TFListenfenster*>& Seiten() const { return m_seiten; }
    // the page holding the focus, else the page shown (nullptr without pages)
    TFListenfenster* Aktive_Seite() const;

    QTabWidget* Reiter;
    // the footer: buttons of the window (under the rights) before "Schließen"
    TKnopfzeile* Fussknoepfe;
    QPushButton* btn_Schliessen;

protected:
    // object and class name, caption, the tab widget's name
    void Seiten_Einrichten(const QString& Klasse, const QString& Titel, const char* Reiter);
    // A kit list made by this window (owner: this window) becomes the page
    // `Seitenname` with the tab's title; its head panel and its "Schließen"
    // go. Call it in the constructor. The page (the list's container).
    QWidget* Seite_Hinzufuegen(TFListenfenster* Liste, const char* Seitenname, const QString& Titel);

    void FormCreate() override;
    bool closeQuery() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    QList<TFListenfenster*> m_seiten;
};
