#pragma once
// TBarcodeTerminalBasis: what the barcode terminals of the work centres
// (TfKostenstellenZeit1, Lunsk and Ostrimo, Qelto) share. Their entry
// fields are checked when the worker leaves them for another control of
// the terminal (Tab, Backtab, the mouse, the scanner's Enter moving on), not
// when a check moves the focus on nor when the window is closed;
// upper-case letters typed anywhere are command letters when the terminal
// takes them; fields are painted white, yellow (accepted) or red (refused);
// notices go to the time-recording notice window. What a scanner sends
// while a check or a booking runs goes to the field that is next once it is
// done (TTastenpuffer). Their lists of running
// occupations and of booked times have pop-ups that delete the highlighted
// occupation ("Buchungloeschen1") and the marked time records
// ("loeschen1"); both are rights components: what the rights took away
// when the window was set up stays refused.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/daten/zeitbuchung.h"
#include "shopfloor/terminal/tastenpuffer.h"

class QAction;
class QDate;
class QTableWidgetItem;
class QDateEdit;
class QMenu;
class QTableWidget;
class T_data_Zeit;
class TfHinweisZeiterfassung;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

class TBarcodeTerminalBasis : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TBarcodeTerminalBasis(QWidget* owner = nullptr);

    // a command letter on the entry page; true when swallowed
    virtual bool _Befehl(QChar Buchstabe) = 0;
    // the notice of the terminal
    void _Hinweis(const QString& Text, int Millisekunden, THinweis::Farbe Farbe);
    // the waiting text while a booking runs ("Daten werden verbucht ....",
    // time 0, info colour): open until the returned notice is dropped
    std::unique_ptr<TfHinweisZeiterfassung> _Hinweis_Verbuchen(const QString& Text);
    virtual void _Belegungen_Anzeigen() = 0;
    virtual void _Zeiten_Anzeigen() = 0;
    // the highlighted occupation deleted after the question
    void _Belegung_Loeschen();
    // the marked time records deleted after the question
    void _Zeiten_Loeschen();

    QMenu* pmBelegungen = nullptr;
    QAction* Buchungloeschen1 = nullptr;
    QMenu* pmZeiten = nullptr;
    QAction* loeschen1 = nullptr;

protected:
    enum class Farbe { Weiss, Gelb, Rot };
    static void faerben(QLineEdit* feld, Farbe f);
    // An entry field of the form's rows, watched for its leaving, with
    // (`Partner` not null) a read-only field beside it for what it names.
    QLineEdit* eingabefeld(QWidget* Seite, QFormLayout* Felder, const char* Name, const QString& Titel,
                           const char* PartnerName = nullptr, QLineEdit** Partner = nullptr);
    // The period row above a page's list of booked times: `VonText`, the
    // from date, "bis:", the to date, the button "aktualisieren" (returned)
    // and the times list's "Zeilenmodus" and "Bearbeitungsmodus"; the row
    // is added to `Seite`'s layout.
    QPushButton* zeitraum(QWidget* Seite, const QString& VonText, QDateEdit*& Von, QDateEdit*& Bis);
    // The pop-ups of the occupation and the times list; "Zeilenmodus" (of
    // the period row) marks whole rows of the times list,
    // "Bearbeitungsmodus" single cells (the list stays read-only).
    void listenmenues(QTableWidget* Belegungen, QTableWidget* Zeiten);
    // after the rights ran (FormCreate): the pop-up entries they took away
    void rechteMerken();
    // an entry of a pop-up the user may run (else the refusal is shown)
    bool recht(const QAction* Eintrag);
    virtual TTerminalDienst* terminaldienst() const = 0;
    virtual T_data_Zeit* zeitdienst() const = 0;
    // The personnel number in `Nr` looked up: its name into `Name` and the
    // field yellow; a wrong one gives the red notice and keeps the focus;
    // an empty one clears the name. True when the person was found.
    bool personPruefen(QLineEdit* Nr, QLineEdit* Name);
    // the field emptied without a check and focused
    void feldNeu(QLineEdit* Feld);
    // a person is entered in `Nr`; else the red notice "Personal-Nr. fehlt !"
    bool personGegeben(const QLineEdit* Nr);
    // The answer of a work-centre check: refused, the name cleared, the
    // field red, the red notice and the focus back; failed, shown. True
    // when it may go on.
    bool kostenstellePruefung(const TErgebnisBasis& Antwort, QLineEdit* Feld, QLineEdit* Name);
    // the accepted work centre shown in its field (no check runs) and its name
    void kostenstelleZeigen(QLineEdit* Feld, QLineEdit* Name, const QString& Nummer, const QString& Bezeichnung);
    // a read-only cell of a list; date-times in `Format`
    static QTableWidgetItem* listenzelle(const QVariant& Wert, const char* Format = "dd.MM.    hh:mm");
    // The running occupations into m_belegungen, sorted as the radio group's
    // button `Sortierung` says (work centre, person, start, state, order),
    // the newest start first when `NeuesteZuerst`. False when reading failed
    // (shown).
    bool belegungenLesen(int Sortierung, bool NeuesteZuerst);
    // The times booked from `Von` to `Bis` into m_zeiten and into `Liste`,
    // the columns as named.
    void zeitenZeigen(QTableWidget* Liste, const QDate& Von, const QDate& Bis, const QList<const char*>& Spalten,
                      const char* Format);
    // The stock movements of a finished quantity that the settings ask
    // about (negative stock), each put to the user; those agreed to are
    // booked. The lines of what stayed unbooked, the answer's own first.
    QStringList lagerfragenStellen(const TFertigmengenBuchung& Buchung);
    // the occupation kind of that number among those read
    const TBelegart* belegart(int Nummer) const;
    // an entry field got the focus: the personnel and the work-centre field
    // turn white and the "booked" picture goes
    virtual void feldBetreten(QLineEdit* Feld);
    // an entry field left by the worker: its check
    virtual void feldVerlassen(QLineEdit* Feld) = 0;
    // while the returned guard lives the terminal works: keys a scanner
    // sends meanwhile wait for the field that is next
    TTastenpuffer::Arbeit arbeiten() { return m_tastenpuffer->arbeiten(); }

    void keyPress(mv::vcl::KeyPressArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    QList<TBelegart> m_belegarten;
    // the fields and the picture feldBetreten looks after (set by the window)
    QLineEdit* m_personalFeld = nullptr;
    QLineEdit* m_kostenstellenFeld = nullptr;
    QWidget* m_verbuchtBild = nullptr;
    // the rows of the occupation list (NUMMER) and of the times list (ZEITNR) in grid order
    QList<QVariantMap> m_belegungen;
    QList<QVariantMap> m_zeiten;
    QString m_belegungFrage = QStringLiteral("soll die Buchung wirklich gelöscht werden ?");
    QString m_zeitenFrage = QStringLiteral("sollen alle markierten Zeiteinträge gelöscht werden ?");
    // no checks while the entry is reset or a dialog moves the focus
    bool m_pruefungAus = false;
    bool m_inPruefung = false;

private:
    TTastenpuffer* m_tastenpuffer;
    QTableWidget* m_belegungsliste = nullptr;
    QTableWidget* m_zeitenliste = nullptr;
    QPushButton* m_zeilenmodus = nullptr;
    QPushButton* m_bearbeitungsmodus = nullptr;
    QList<const QAction*> m_verweigert;
};
