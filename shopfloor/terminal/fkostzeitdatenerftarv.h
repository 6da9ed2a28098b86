#pragma once
// TFKostZeitDatenErfTarv ("Datenerfassung"): what a worker reports for one
// part of an order at a work centre whose material booking is compulsory:
// the actual quantity and location of the part, the material consumed per
// location (the reserved one or an alternative), set-up and production
// time with the actual work centre. "verbuchen" checks the time deviation
// (asking for a reason where the rules say so), books the material, then
// the part with its share of the time and its finished quantity, and
// closes. The bookings are TTarvDatenerfassung's.
#include <memory>

#include "core/forms/quorform_mv.h"
#include "shopfloor/variants/tarvdatenerfassung.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class T_dataZeitTarv;

// what the material wizard hands to the data entry for one material
struct TMatAssistAntwort {
    int MatNr = 0;  // the material used
    QString MatName;
    double Verbrauch = 0;
    QList<std::pair<int, double>> Lagerorte;  // location, consumption
    bool ReserviertesMaterial = true;
    int RestFormatX = 0;
    int RestFormatY = 0;
    int RestMenge = 0;
    QString RestBemerkung;
    int RestMatNr = 0;
    int RestLagerortNr = 0;
    QString RestLagerortText;
    bool Abgebrochen = false;
    bool WeiteresMaterial = false;
    QString NaechsterAssistent;  // "Teiledaten", "Zeiten" or empty
};

class TFKostZeitDatenErfTarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostZeitDatenErfTarv")
public:
    explicit TFKostZeitDatenErfTarv(QWidget* owner = nullptr);
    ~TFKostZeitDatenErfTarv() override;

    // the hand-over of the terminal
    T_dataZeitTarv* Daten = nullptr;
    QString Auftragsart = QStringLiteral("K");
    int AuftragNr = 0;
    int AuftragPos = 0;
    int PersNr = 0;
    QString PersName;
    int SollKostSt = 0;
    int TeileID = 0;
    // the terminal's wizard mode: the wizards ask, then the form books and closes
    bool Assistentenmodus = false;
    // the time step of the wizards was completed
    bool Zeiten_Fertig = false;
    // the material wizard's answers of its current run
    TMatAssistAntwort Assistent;
    // some material consumption was captured by a wizard
    bool Daten_Erfasst = false;

    // Loads the part and its reservations; in wizard mode runs the wizards,
    // books what they captured when the worker says so, and closes.
    void _Erfassung_Starten();
    // The material, parts and time wizards one after the other; true when
    // material was captured and the worker wants it booked.
    bool Assistenten_Ausfuehren();
    const QList<TMaterialreservierung>& Reservierungsliste() const { return m_reservierungen; }
    TTarvDatenerfassung* Erfassungsdaten() const { return m_erfassung.get(); }
    // the material wizard's answer as a consumption row of the current
    // reservation (or of none), with its locations and remnant
    bool Verbrauch_Uebernehmen(const TMatAssistAntwort& Antwort);
    // an alternative material picked from the material list for the
    // current reservation
    void btnMatAlternativClick();
    // a remnant of the consumption row: its new material number; its sizes,
    // pieces and location are typed (scanned) into the row
    void Rest_Anlegen(int Zeile);
    // the remnant's location of the row picked from the stock's location
    // tree (double click on its location cell); false when the row has no
    // remnant number or nothing was picked
    bool Restlagerort_Auswaehlen(int Zeile);
    // a remnant without number, or one with sizes, pieces and location
    static bool Rest_Vollstaendig(const TMaterialverbrauch& Verbrauch);
    // a consumption row of the reservation's material (or, `MatNr` above 0,
    // an alternative one) with its locations
    void Verbrauch_Anlegen(int Reservierung, int MatNr = 0);
    // the consumption at a location row of the current consumption
    void Lagerort_Verbrauch_Setzen(int Zeile, double Menge);
    void btnVerbuchenClick();
    // books material, remnants and parts (an empty actual work centre is the planned one)
    void _Verbuchen();

    // the columns of the consumption grid
    enum VerbrauchSpalte { vsReserviert, vsVerwendet, vsVerbrauch, vsRestNr, vsFormatX, vsFormatY, vsRestMenge, vsLagerort };
    // the columns of the parts grid
    enum TeileSpalte { tsTopsNr, tsTopsPos, tsNr, tsPos, tsTeileNr, tsBez, tsSoll, tsIst, tsLagerort, tsInfo, tsAnteil };
    QTableWidget* gridTeile;
    QTableWidget* dbGridLagerres;
    QTableWidget* gridLagerResVerbrauch;
    QTableWidget* dbGrdLagerorte;
    QLabel* lLagerOrteVerbrauch;
    QLabel* lVerbrauchHinweis;
    QLineEdit* edRuestzeit;
    QLineEdit* edFertigZeit;
    QLineEdit* edSollKst;
    QComboBox* lpKostenSt;
    QLineEdit* edBemerkung;
    QPushButton* btnMatAlternativ;
    QPushButton* btnVerbuchen;
    QPushButton* btnEnde;

private:
    void verbrauchAnzeigen();
    void resteVerbuchen();
    void restGeaendert(int Zeile, int Spalte);
    void orteAnzeigen();
    bool teileUebernehmen();

    std::unique_ptr<TTarvDatenerfassung> m_erfassung;
    QList<TErfassungsteil> m_teile;
    QList<TMaterialreservierung> m_reservierungen;
    QList<TMaterialverbrauch> m_verbrauch;
    // per consumption row: the locations with stock (number, name, stock)
    QList<QList<QVariantMap>> m_orte;
    bool m_fuellen = false;
};
