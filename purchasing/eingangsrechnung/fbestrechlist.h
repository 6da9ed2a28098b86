#pragma once
// TFBestRechList ("Liste der Eingangsrechnungen (Rechnungen an
// Lieferanten)"): the modal list from which the invoice window takes an
// invoice; its choice (_Auswahl_Von) the invoice's NUMMER, nothing when
// cancelled.
#include "core/forms/listenfenster.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

class TFBestRechList : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFBestRechList(QWidget* owner = nullptr);

    Q_INVOKABLE void _Eingangsrechnungen_Ermitteln() { Aktualisieren(); }
    // with taking: the current row's NUMMER; without: empty
    void _Auswahl_Beenden(bool Uebernehmen);

    QLineEdit* edLieferant;
    // 0 "Keine", 1 "Datum", 2 "Lieferant", 3 "Rechnungsnummer", 4 "Bestellnummer"
    QButtonGroup* rg_Sortierung;
    // 0 "Aufsteigend", 1 "Absteigend"
    QButtonGroup* rg_Richtung;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Aendern(const QString& Schluessel) override;
};
