#pragma once
// TTarvTerminal: the rules of the "Tarv" barcode terminal, fed as a scanner
// types. A worker gives the personnel number, then one barcode: a prefix
// letter ("E" a finished operation, "R"/"F" an operation that is only
// looked at, "A" an order position "<order>P<position>", none or "M" a
// work centre for overhead time, "<work centre>T<Tops order>" a nesting
// order) and the number. The answer says what the window does next: show a
// notice, open the time dialog for an operation, or the overhead-time
// dialog. The bookings themselves go through T_dataZeitTarv.
#include <QDateTime>
#include <QString>

#include "core/data/ergebnis.h"

class T_dataZeitTarv;

// what the window shows or opens after an input
struct TTarvAntwort {
    enum Art {
        Hinweis,        // a notice only
        Zeitdialog,     // the time and quantity dialog for the operation
        Gemeinkosten,   // the overhead-time dialog for the work centre
        Datenerfassung, // the data entry of a part on a work centre whose material booking is compulsory
    };
    Art Aktion = Hinweis;
    QString Text;
    int Millisekunden = 2000;
    bool Rot = true;
    bool Fehlerbox = false;  // shown as an error box instead of a notice
};

// the operation the time dialog serves
struct TTarvArbeitsgang {
    QString Auftragsart;  // "A"
    int KostResNr = 0;
    int TeileID = 0;
    QString TeileNr;
    QString Artikeltext;
    double Fertigungsmenge = 0;
    int AuftragNr = 0;
    int AufPos = 0;
    int SollKostSt = 0;
    bool LetzterAG = false;
};

// what the time dialog hands back
struct TTarvZeiteingabe {
    double Fertigungszeit = 0;
    double Ruestzeit = 0;
    double Menge = 0;
    int IstKostSt = 0;
    QString Bemerkung;
    // the part picked from the parts list of an order position (empty:
    // the operation's part)
    QString TeileNr;
};

class TTarvTerminal {
public:
    explicit TTarvTerminal(T_dataZeitTarv* Daten);

    // --- keys ------------------------------------------------------------------------
    // A typed character: true when the terminal takes it as a prefix
    // (swallowed), false when it is typed into the field.
    bool Zeichen(QChar c);
    QString Praefix() const { return m_praefix; }
    // leaving a field or showing the window allows the personnel prefix again
    void Personalpraefix_Erlauben() { m_persPraefix = true; }
    // Esc: everything back to the start
    void Zuruecksetzen();

    // --- inputs ------------------------------------------------------------------------
    // The personnel number left: its name, or the notice.
    TTarvAntwort Personal(const QString& Text);
    int PersNr() const { return m_persNr; }
    QString PersName() const { return m_persName; }
    // The second input left; the prefix typed before it belongs to it.
    TTarvAntwort Eingabe(const QString& Text);
    // after Eingabe: the operation of a Zeitdialog answer, the work centre
    // of a Gemeinkosten answer and its name, the order text
    const TTarvArbeitsgang& Arbeitsgang() const { return m_ag; }
    int Kostenstelle() const { return m_kostSt; }
    QString Kostenstellenname() const { return m_kostBez; }
    QString Auftragsdaten() const { return m_auftragsdaten; }

    // --- bookings ----------------------------------------------------------------------
    // The finished operation with what the time dialog took (the stock
    // lists of T_dataZeitTarv filled by it): the time and the stock of a
    // last operation. The notice to show; the stock's question on negative
    // stock, nothing booked, until it is confirmed. The deviation event of
    // the booking (T_dataZeitTarv::ZeitAbw_Ereignis) is the window's to fire.
    TErgebnis<QString> Arbeitsgang_Buchen(const TTarvZeiteingabe& Eingabe, bool NegativBestaetigt = false);
    // Overhead minutes on the work centre; "1.200" means 1200.
    TErgebnis<QString> Gemeinkosten_Buchen(const QString& Minuten, const QString& Bemerkung);

    // the clock of the bookings
    QDateTime Jetzt() const;

private:
    TTarvAntwort hinweis(const QString& text, int ms = 2000, bool rot = true) const;
    // the work centre of the text; empty answer text when it exists
    TTarvAntwort kostenstelle(const QString& text, int& kostArt);
    TTarvAntwort teil(const QString& art, int teileId, int kostSt, const QString& praefix);

    T_dataZeitTarv* m_daten;
    QString m_praefix;
    bool m_persPraefix = true;
    int m_persNr = 0;
    QString m_persName;
    int m_kostSt = 0;
    QString m_kostBez;
    QString m_auftragsdaten;
    TTarvArbeitsgang m_ag;
};
