#pragma once
// TfZeitVerbrauch4Kal ("Zeitverbrauch und Menge buchen"): the end of a run
// as one time row per shift of the work centre's calendar. The rows are
// proposed from the start of the occupation to now, the worker corrects,
// adds and deletes them, the finished quantity is spread over them by
// their minutes. "Verbuchen (F5)" hands back the booking key (the
// Auswahl's Zusatz) and the quantity (its Name, and Menge) when no rows
// overlap; any other close hands back "Abbruch" and removes the rows of the
// run.
#include <QDateTime>
#include <functional>
#include <memory>

#include "shopfloor/terminal/zeitdialog.h"

class QTableWidget;
class TKalendersaetze;
class TZeitdialogDaten;

class TfZeitVerbrauch4Kal : public TZeitdialog {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeitVerbrauch4Kal")
public:
    explicit TfZeitVerbrauch4Kal(QWidget* owner = nullptr);
    ~TfZeitVerbrauch4Kal() override;

    // the start of the occupation and its work centre
    QDateTime Start;
    int KostenStNr = 0;
    // the clock (tests set it)
    std::function<QDateTime()> Jetzt = [] { return QDateTime::currentDateTime(); };

    int Schluessel() const { return m_schluessel; }

    QLineEdit* edMenge;
    QLineEdit* edVon;
    QLineEdit* edBis;
    QTableWidget* gridKalendersaetze;
    QPushButton* btnNeu;
    QPushButton* btnLoeschen;
    QPushButton* btnAktualisieren;

    // true when booking is allowed: a quantity of 0 or more and rows
    bool _Buchen_Pruefen();
    // true when rows overlap (they are then marked red)
    bool _Ueberschneidungen_Pruefen();

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    bool verbuchen() override;

private:
    void _Kalendersaetze_Laden();
    void _Menge_Verteilen();
    void zeileGeaendert(int zeile, int spalte);

    std::unique_ptr<TKalendersaetze> m_saetze;
    std::unique_ptr<TZeitdialogDaten> m_daten;
    int m_schluessel = 0;
    QList<int> m_nummern;
    QList<int> m_konflikte;
    bool m_loeschenErlaubt = true;
    bool m_laden = false;
};
