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
    // the time step of the wizards was completed
    bool Zeiten_Fertig = false;

    // loads the part and its reservations
    void _Erfassung_Starten();
    // a consumption row of the reservation's material (or, `MatNr` above 0,
    // an alternative one) with its locations
    void Verbrauch_Anlegen(int Reservierung, int MatNr = 0);
    // the consumption at a location row of the current consumption
    void Lagerort_Verbrauch_Setzen(int Zeile, double Menge);
    void btnVerbuchenClick();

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
    QPushButton* btnVerbuchen;
    QPushButton* btnEnde;

private:
    void verbrauchAnzeigen();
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
