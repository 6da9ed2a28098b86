#pragma once
// What the pages of the stock overview share: the wait panel with its
// one-shot timer that loads a list after the panel has been painted, the
// group drop-down (a group and the groups below it), "F8" into the part-number
// filter, the part of a row opened from the number column's title, and the
// system menu (reset of the stored layout, SQL display).
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QWidget;

namespace lageruebersicht {

// The wait panel in front of a page's list: "Aktualisieren" shows it and
// starts the timer; the timer runs the list routine and brings the list back.
class TListeLaden : public QObject {
public:
    // the list and the panel in one stack, in place of the list in the page's layout
    TListeLaden(QWidget* seite, QTableWidget* liste, const QString& Wartetext);
    QStackedWidget* Bereich() const { return m_bereich; }
    // shows the panel and starts the timer for the routine
    void Starten(std::function<void()> Routine);
    bool Wartet() const;

    QWidget* ip_ListeLaden;
    QLabel* lbl_ListeLaden;
    QProgressBar* cp_ListeLaden;
    QTimer* tmr_ListeLaden;  // one shot, 1000 ms

private:
    QStackedWidget* m_bereich;
    QTableWidget* m_liste;
    std::function<void()> m_routine;
};

// the group drop-down from the article ("A") or material ("M") groups, each
// indented below its parent; the chosen group is kept when it still exists
void _Gruppen_Fuellen(QComboBox* Gruppen, const QString& TeileArt, QObject* Besitzer);
// the location drop-down: the stock locations as a tree, or only its end
// nodes by name (NurEndknoten); the chosen entry is kept. _Gewaehlte_Gruppen
// gives the chosen location with those below it.
void _Lagerorte_Fuellen(QComboBox* Lagerorte, QObject* Besitzer, bool NurEndknoten = false);
// the chosen group with (MitUntergruppen) every group below it; empty without a group
QList<int> _Gewaehlte_Gruppen(const QComboBox* Gruppen, bool MitUntergruppen = true);
// "F8": the article or material list (modal, made once and kept); its choice into the filter
void _Teileliste_F8(const QString& TeileArt, QLineEdit* Ziel);
// the page's filters in a column beside its list: they roll on a short
// screen ("sb_Filter"), the actions below them stay in sight
void _Filterspalte(QBoxLayout* Seite, QWidget* Filter, const QList<QPushButton*>& Aktionen);
// the part in its form, or the message that it no longer exists
void _Teil_Oeffnen(const QString& TeileArt, const QString& TeileNr, QObject* Besitzer);
// The batch choice beside a batch filter: "Nur zum Artikel"/"Nur zum
// Material" offers the ten highest batches of the typed part (Aehnlich: the
// part number as a prefix), "Alle" every batch; the numbers drop down below
// the filter box and a pick goes into it. Without part number the message.
class TChargenAuswahl : public QObject {
public:
    TChargenAuswahl(QLineEdit* Filter, QLineEdit* TeileNr, const QString& Meldung, std::function<bool()> Aehnlich);
    // the batches of the part (empty: all); false (message shown) for a missing part number
    // (Zeigen: the list drops down at once)
    bool Laden(bool ZumTeil, bool Zeigen = true);
    QStringList Nummern() const;

private:
    QLineEdit* m_filter;
    QLineEdit* m_teil;
    QString m_meldung;
    std::function<bool()> m_aehnlich;
    QObject* m_daten = nullptr;  // the batch data module, made on first use
};

// the title of a column: the field it shows
QString _Spaltenfeld(const QTableWidget* Liste, int Spalte);

// the page's system menu "ppm_System" (context menu of the page) with
// "Anzeige zurücksetzen (Standardeinstellungen)" and the checkable
// "SQL-Anzeige aktivieren"
struct TSystemMenue {
    QMenu* ppm_System = nullptr;
    QAction* mi_AnzeigeZuruecksetzen = nullptr;
    QAction* mi_SqlAnzeige = nullptr;
};
TSystemMenue _System_Menue(QWidget* Seite);
// after asking, the stored layout of the overview holding the page is dropped
void _Anzeige_Zuruecksetzen(QWidget* Seite);

// the reset button of one filter ("X" with its hint) at the end of the
// filter's row; Zeile is a row widget with a box layout, or a single control
// that is then put on a new row with the button (the row is returned)
QWidget* _Loeschknopf_Anfuegen(QWidget* Zeile, const char* Name, const QString& Hinweis, QToolButton** Knopf);

// The part-number filter of a page: the edit (named EditName, 40
// characters) and beside it the part list's button "F8" (named KnopfName,
// with the hint "Materialliste öffnen (F8)" / "Artikelliste öffnen (F8)");
// the row is returned.
QWidget* _Teilenummer_Zeile(QWidget* Eltern, const char* EditName, const char* KnopfName, bool Material, QLineEdit** Edit,
                            QPushButton** Knopf);

// The batch filter's row of a page: the filter box, "Nur zum Artikel" /
// "Nur zum Material" ("btn_GetChargenTeileNr") and "Alle"
// ("btn_GetChargenAlle") with the batch choice behind them (Meldung and
// Aehnlich as for TChargenAuswahl) and the row's reset button
// ("btn_FilterChargenNrLoeschen"); the row is returned.
struct TChargenZeile {
    QPushButton* ZumTeil = nullptr;
    QPushButton* Alle = nullptr;
    QToolButton* Loeschen = nullptr;
    TChargenAuswahl* Auswahl = nullptr;
};
QWidget* _Chargen_Zeile(QWidget* Eltern, QLineEdit* Filter, QLineEdit* TeileNr, bool Material, const QString& Meldung,
                        std::function<bool()> Aehnlich, TChargenZeile& Zeile);

} // namespace lageruebersicht
