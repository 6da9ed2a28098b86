#pragma once
// The two windows around blanket orders that the purchase document form
// opens modally:
//  - TFRahmenbestellungAuswahl ("Übersicht über verfügbare
//    Rahmenbestellungen"): the blanket-order positions of a part, filtered
//    by supplier and status; "Übernehmen" answers document and position
//    (Gewaehlt_BestNr/Gewaehlt_BestPos, -1 when nothing was taken);
//  - TFBestAbrufPos ("Abrufe zu Rahmenbestellung"): the call-offs of one
//    blanket-order position with their sums; its choice (_Auswahl_Von):
//    nothing, "ABRUF" (a new call-off order), "BESTELLUNG" with the call-off
//    document's number as name (open it) or a call-off document number (add
//    a further call-off position to it).
#include "core/forms/listenfenster.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFRahmenbestellungAuswahl : public TFListenfenster {
    Q_OBJECT
public:
    TFRahmenbestellungAuswahl(QWidget* owner, const QString& TeileNr, int LiefNr);

    Q_INVOKABLE void _Aktualisieren() { Aktualisieren(); }
    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    int Gewaehlt_BestNr = -1;
    int Gewaehlt_BestPos = -1;

    QLineEdit* edLieferantenNr;
    QComboBox* cbx_Status;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void FormCreate() override;

private:
    QString m_teileNr;
};

class TFBestAbrufPos : public TFListenfenster {
    Q_OBJECT
public:
    TFBestAbrufPos(QWidget* owner, int MkBestNr, int MkBestPos, double RahmenMenge, double AbrufMenge);

    // the call-offs with their sums
    Q_INVOKABLE void _Aktualisieren();
    void btn_NeuerAbrufClick();
    void btn_WeitereAbrufposClick();
    void btn_SchliessenClick();

    double Summe_Abrufmenge = 0;
    double Summe_Liefermenge = 0;

    QLabel* lbl_Rahmenmenge;
    QLabel* lbl_Abrufmenge;
    QLabel* lbl_OffeneRahmenmenge;
    QLabel* lbl_SummeAbrufmenge;
    QLabel* lbl_SummeLiefermenge;
    QLabel* lbl_SummeOffen;
    QPushButton* btn_NeuerAbruf;
    QPushButton* btn_WeitereAbrufpos;
    QPushButton* btn_SchliessenAbruf;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Aendern(const QString& Schluessel) override;
    void FormCreate() override;

private:
    int m_bestNr;
    int m_bestPos;
};
