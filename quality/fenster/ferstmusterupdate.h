#pragma once
// TFErstmusterpruefberichtUpdate ("Erstmusterprüfberichte ergänzen"): the
// first article inspection reports of an order position, from which the
// customer delivery note chooses those that receive its number and
// position. The reports without a delivery note are ticked when the list
// is read; "OK" wants one ticked and asks once before reports that carry a
// delivery note already are given the new one. The caller reads Abbruch
// and EmpbNummernListe ("(7,9)").
#include "core/forms/listenfenster.h"

class TFErstmusterpruefberichtUpdate : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFErstmusterpruefberichtUpdate")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
    Q_PROPERTY(bool Abbruch MEMBER Abbruch)
    Q_PROPERTY(QString EmpbNummernListe MEMBER EmpbNummernListe)
public:
    Q_INVOKABLE explicit TFErstmusterpruefberichtUpdate(QWidget* owner = nullptr);
    ~TFErstmusterpruefberichtUpdate() override;

    int AuftragNr = -1;
    int AuftragPos = -1;
    bool Abbruch = true;
    QString EmpbNummernListe;

    void Auswahl_Abbrechen() override;

protected:
    void doShow() override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
};
