#pragma once
// TFKostZeitDatenAssistMatTarv ("Assistent: Erfassung von
// Materialverbrauch"): the material step of the Tarv data entry, one
// question per page for the data entry's current reservation: capture it
// (or move to the previous or next reservation), the reserved material or
// another one from the material list, the consumption per location within
// what may be booked, a remnant with its sizes, pieces and location and its
// new material number; then whether further material, the parts or the
// times follow. The answers go into the data entry's exchange fields
// (TFKostZeitDatenErfTarv::Assistent).
#include <QList>
#include <QVariantMap>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "shopfloor/variants/tarvdatenerfassung.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TAssistentenSeiten;
class TFKostZeitDatenErfTarv;
class T_dataZeitTarv;

class TFKostZeitDatenAssistMatTarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKostZeitDatenAssistMatTarv")
public:
    explicit TFKostZeitDatenAssistMatTarv(QWidget* owner = nullptr);
    ~TFKostZeitDatenAssistMatTarv() override;

    TFKostZeitDatenErfTarv* Erfassung = nullptr;
    T_dataZeitTarv* Daten = nullptr;

    // the pages in their order
    enum Seite { Erfassen, Reserviert, Verbrauch, Rest, RestDaten, RestMatNr, OK, Abbruch, Ende, Teiledaten, Zeit };
    Seite aktuelleSeite() const;

    QStackedWidget* PageMaterial;
    // 1. capture?
    QLabel* lFrage;
    QLabel* lMaterial;
    QLabel* lFrage2;
    QPushButton* btnJa;
    QPushButton* btnVor;
    QPushButton* btnWeiterPos;
    // 2. reserved or another?
    QLabel* lReserviert;
    QPushButton* btnReserviertJa;
    QPushButton* btnAnderesMaterial;
    // 3. consumption per location
    QLabel* lMaterialVerwendet;
    QLabel* lLagerbestand;
    QLabel* lReservAuftr;
    QLabel* lReservSonst;
    QLabel* lFrei;
    QLabel* lErfasst;
    QLabel* lVerbuchbar;
    QLabel* lMEH;
    QTableWidget* grdLagerorte;
    QLineEdit* edScan;
    QLabel* lSumme;
    QLabel* lHinweis;
    QPushButton* btnVerbrauchWeiter;
    // 4. remnant?
    QPushButton* btnRestJa;
    QPushButton* btnRestNein;
    // 4.1 the remnant
    QLineEdit* edFormatX;
    QLineEdit* edFormatY;
    QLineEdit* edMenge;
    QLineEdit* edBemerkung;
    QLineEdit* edLagerort;
    QPushButton* btnRestWeiter;
    // 4.2 its material number
    QLabel* lRestMatNr;
    QPushButton* btnRestMatNrWeiter;

    // the material used, as picked from the material list
    void Material_Setzen(int MatNr, const QString& Name);
    // the consumption typed at a location row of page 3
    void Verbrauch_Setzen(int Zeile, const QString& Menge);
    // a scanned location name: its row's consumption put into edit; false
    // (with the error) when the name has no row
    bool _Lagerort_Suchen(const QString& Name);
    // the remnant's location as scanned or typed; false when refused
    bool _Restlagerort_Pruefen();
    // the remnant's location picked from the stock's location tree (F8 in
    // the location field): its name and number, the focus on the remark;
    // false when nothing was picked
    bool _Restlagerort_Auswaehlen();

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void zeigen(Seite s);
    void reservierungZeigen();
    void verbrauchZeigen();
    void verbrauchPruefen();
    void restPruefen();
    bool ganzzahlPruefen(QLineEdit* feld, const QString& meldung);
    void speichern();
    void abbrechen();
    void materialWaehlen();
    const TMaterialreservierung* reservierung() const;

    std::unique_ptr<TAssistentenSeiten> m_seiten;
    int m_matNr = 0;
    int m_geladenFuer = 0;
    QString m_matName;
    bool m_reserviertesMaterial = true;
    double m_verbuchbar = 0;
    bool m_rest = false;
    int m_restLagerortNr = 0;
    QString m_restLagerortText;
    // the locations of page 3: number, name, stock; and the consumption typed
    QList<QVariantMap> m_orte;
    QList<double> m_mengen;
    bool m_fuellen = false;
};
