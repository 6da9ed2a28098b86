#pragma once
// TFZeitErf ("Zeitenübersicht (Manuelle Zeiterfassung)"): the time records,
// whether entered by hand, at a barcode terminal or by the automatic
// operating states. Filters (every value bound by the statement of the
// time service), new and changed records through the time record editor
// (TZeiterfassungBearbeiten), deletion, the print of the reports
// "Zeiterfassung" and "ZeiterfassungGruppeKst" and the jumps to person,
// customer, article, work centre and order. Without a limiting filter the
// list begins ten days back.
//
// Other windows open it by class: they set tAuftrNr, tAuftrPos, tKostenSt
// or edZeitSatzNr (or hand order and position as its key, formuebergabe.h),
// or the delivery note
// (_Lieferschein_Filter), then call BtStartClick (BtAktualisierenClick) or
// BtNeuClick and show it.
#include "core/forms/listenfenster.h"
#include "shopfloor/daten/zeitendienst.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class T_data_Zeit;

class TFZeitErf : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitErf")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 tAuftrNr tAuftrPos tKostenSt edZeitSatzNr")
    Q_PROPERTY(QString Aufrufer READ Aufrufer WRITE SetAufrufer)
public:
    explicit TFZeitErf(QWidget* owner = nullptr);
    ~TFZeitErf() override;

    Q_INVOKABLE void BtStartClick();
    Q_INVOKABLE void BtAktualisierenClick() { BtStartClick(); }
    Q_INVOKABLE void BtNeuClick();
    Q_INVOKABLE void _Lieferschein_Filter(int LieferscheinNr);
    void btAendernClick();
    // "Drucken": the marked rows, all when none is marked
    void BtDruckenClick();

    // the caller's kind of order ("A", "T"); it changes nothing here
    QString Aufrufer() const { return m_aufrufer; }
    void SetAufrufer(const QString& a) { m_aufrufer = a; }
    int LieferscheinNr() const { return m_lieferschein; }
    // the filters as the controls hold them
    TZeitFilter Filter() const;

    QLineEdit* tAuftrNr;
    QPushButton* BtAuftragsListe;
    QLineEdit* tAuftrPos;
    QLineEdit* tKostenSt;
    QPushButton* btKostenstList;
    QCheckBox* cbKstIst;
    QCheckBox* cbKstSoll;
    QComboBox* tcKostGruppe;
    QDateEdit* dVonDatum;
    QDateEdit* dBisDatum;
    QDateEdit* dtp_StartzeitFertigungVon;
    QDateEdit* dtp_StartzeitFertigungBis;
    QComboBox* cbKostart;
    QLineEdit* tPersonalNr;
    QPushButton* btPersList;
    QLineEdit* edZeitSatzNr;
    QLineEdit* edKostresNr;
    QComboBox* cbZeitart;
    QLineEdit* edTeileNr;
    QPushButton* btnTeileListe;

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Satz_Neu() override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void Filter_Geleert() override;
    void FormCreate() override;

private:
    // the editor for the record (0: a new one); true when it saved
    bool bearbeiten(int ZeitNr);
    void gruppenLaden();

    TZeitenDienst* m_dienst;
    T_data_Zeit* m_zeit;
    QList<QVariantMap> m_gruppen;
    QString m_aufrufer;
    int m_lieferschein = 0;
    bool m_erstAbfrage = false;
};
