#pragma once
// TfZeiteingabe4Tarv ("Zeit- und Mengeneingabe"): set-up and production
// minutes, actual work centre, remark, finished quantity and storage
// location of one operation at the Tarv terminal. For the last operation of
// a part ("Multilager") the finished quantity is spread over scanned
// locations and the consumption of the reserved sub-parts is taken per
// location, proposed at each sub-part's main location. Before it closes it
// checks the time deviation and asks for a reason where the rules say so.
// It books nothing: the terminal books what it hands back.
#include <memory>

#include "core/forms/quorform_mv.h"
#include "shopfloor/variants/datazeittarv.h"
#include "shopfloor/variants/tarvterminal.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TZeitdialogDaten;

class TfZeiteingabe4Tarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfZeiteingabe4Tarv")
public:
    explicit TfZeiteingabe4Tarv(QWidget* owner = nullptr);
    ~TfZeiteingabe4Tarv() override;

    // the operation, the worker and the service the dialog serves
    void Vorbereiten(T_dataZeitTarv* Daten, const TTarvArbeitsgang& Arbeitsgang, int PersNr, const QString& PersName);

    // what the dialog took; valid when Gebucht
    bool Gebucht = false;
    TTarvZeiteingabe Ergebnis;

    // a scanned or typed location into the finished-part list
    bool Lagerort_Scannen(const QString& Text);
    // the finished quantity at a row of the finished-part list
    void Menge_Setzen(int Zeile, double Menge);
    void btnVerbuchenClick();

    QLineEdit* edRuestzeit;
    QLineEdit* edFertigZeit;
    QLineEdit* edBemerkung;
    QComboBox* lpKostenSt;
    QLineEdit* edMengeGesamt;
    QLineEdit* edMengeGebucht;
    QLineEdit* edMengeRest;
    QTabWidget* pcLagerorte;
    QLineEdit* edMenge;
    QLineEdit* edLagerort;
    QLineEdit* edInfo;
    QTableWidget* dbgrdLagerorteHT;
    QLineEdit* edMultilagerScan;
    QLineEdit* edMultilagerSumme;
    QTableWidget* dbgrdLagerorteUT;
    // the parts list of an order position, to pick the part the time is for
    QTableWidget* grdStueckliste;
    QPushButton* btnVerbuchen;
    QPushButton* btnAbbrechen;

protected:
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void fehler(const QString& text, QWidget* fokus, mv::vcl::MsgType art = mv::vcl::MsgType::Error);
    void vorschlaegeZeigen();
    double summe() const;
    // the locations as one text for the production remark
    QString lagerortText() const;

    T_dataZeitTarv* m_daten = nullptr;
    TTarvArbeitsgang m_ag;
    int m_persNr = 0;
    QString m_persName;
    QList<TLagerortMenge> m_orte;
    QList<TUnterteilLagerort> m_unterteile;
    QList<QVariantMap> m_stueckliste;
    // an order position without operation: parts list, no locations
    bool auftragsposition() const { return m_ag.KostResNr == 0 && m_ag.TeileID == 0; }
    bool m_fuellen = false;
    std::unique_ptr<TZeitdialogDaten> m_auftragsdaten;
};
