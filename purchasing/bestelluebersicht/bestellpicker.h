#pragma once
// Small purchase pickers:
//  - TFBestLst ("Übersicht Einkaufsbelege"): a purchase document picked by
//    supplier, number and kind; its choice (_Auswahl_Von) the number with
//    the supplier number as name, nothing without a pick;
//  - TFBestellNeu ("Neuer Beleg"): the kind of a new document, 1 enquiry,
//    2 normal order, 3 call-off order, 4 blanket order, 5 requisition
//    document, 0 cancelled;
//  - TFBestPosUebersicht ("Übersicht offene Rahmenbestellungen"): open
//    positions of blanket orders; its choice the last taken row's order and
//    position (nothing after "Abbrechen"), the caller reads the rows
//    taken (Gewaehlte_Zeilen) before it frees the picker.
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

class TFBestLst : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFBestLst(QWidget* owner = nullptr);

    Q_INVOKABLE void _Einkaufsbelege_Ermitteln() { Aktualisieren(); }
    void btn_UebernehmenClick();
    // the kind entry: 0 "egal" … 6 "Anforderungen"
    static QString Belegart_Bedingung(int Eintrag);

    QLineEdit* edLieferantenNr;
    QLineEdit* edBestellnr;
    QButtonGroup* rgBelegart;
    QButtonGroup* rgSortierung;
    QPushButton* btn_Uebernehmen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Aendern(const QString& Schluessel) override;
};

class TFBestellNeu : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFBestellNeu(QWidget* owner = nullptr, bool NurBestellarten = false);

    int Belegart() const { return m_art; }
    void btn_UebernehmenClick();

    QButtonGroup* rgArt;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

private:
    int m_art = 0;
};

class TFBestPosUebersicht : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFBestPosUebersicht(QWidget* owner = nullptr);

    Q_INVOKABLE void _Einstellen() { Aktualisieren(); }
    // "Übernehmen": an expired blanket order is asked about first
    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    QLineEdit* edLieferantenNr;
    QLineEdit* edBestellNr;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    // the rows "Übernehmen" handed back (the ticked ones, else the
    // highlighted one), each with every column; empty after "Abbrechen"
    QList<QVariantMap> Gewaehlte_Zeilen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
};
