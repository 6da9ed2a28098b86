#pragma once
// TFLagerAufUebersicht ("Übersicht Fertigungsaufträge"): the production order
// positions with their customer, production state and responsible user,
// filtered and sorted; a double click opens the production order.
// TFLAufPList ("Liste der Fertigungsauftragspositionen"): the modal pick
// list of production order positions; it hands back the picked order
// number as its choice (_Auswahl_Geben).
#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFLagerAufUebersicht : public TFListenfenster {
    Q_OBJECT
    // the article number filter other windows set before "Aktualisieren"
    Q_PROPERTY(QString ArtikelNr READ ArtikelNr WRITE SetArtikelNr)
public:
    explicit TFLagerAufUebersicht(QWidget* owner = nullptr);
    static QString Listen_Sql();
    // "Aktualisieren"
    Q_INVOKABLE void BtStartenClick() { Aktualisieren(); }
    QString ArtikelNr() const;
    void SetArtikelNr(const QString& Nr);
    // the filter description of the last reload ("FilterText" of the report)
    QString FilterText() const { return m_filterText; }
    // "Drucken": the listed (or marked) positions in the report
    // "FAUebersicht" with the filter description
    void BtDruckenClick();
    // F8 in the customer number or "Kunden-Nr. aus Liste einfügen": the
    // customer list; the pick fills number and name
    void Kunde_Aus_Liste();

    QComboBox* cbErledigt;
    QComboBox* cbFertigungsstatus;
    QComboBox* cbKennzeichen;
    // "Zuständiger Benutzer": empty (any) or a login name
    QComboBox* cbZustBenutzer;
    QLineEdit* edKundenNr;
    QLabel* lblKundenName;
    QPushButton* btnKundenListe;
    QCheckBox* cbNurErstePosition;
    QDateEdit* edTerminVon;
    QDateEdit* edTerminBis;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;

private:
    mv::comp::TqvcEdit* m_artikel = nullptr;
    QString m_filterText;
    int m_druckId = 0;
};

class TFLAufPList : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer")
public:
    explicit TFLAufPList(QWidget* owner = nullptr);

    // caller key ("FLIEFERSCHEINLIEFERANT", "FAnforderung_Erfassen"), compared case-insensitively
    QString Aufrufer;
    int Gewaehlt_AuftragNr = -1;
    int Gewaehlt_Pos = -1;
    int Gewaehlt_MEHNR = -1;
    QString Gewaehlt_TeileNr;
    QString Gewaehlt_Bezeichnung;
    double Gewaehlt_Menge = 0;

    // "Übernehmen": the highlighted row; false when the list is empty
    bool Uebernehmen();

    QLineEdit* edAuftragNr;
    QRadioButton* rbAlle;
    QRadioButton* rbErledigt;
    QRadioButton* rbOffen;
    QPushButton* btnUebernehmen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Satz_Aendern(const QString& Schluessel) override;
};
