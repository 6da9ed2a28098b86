#pragma once
// TFZeitKostResAGs: the choice of an operation of a part's work plan, for
// a terminal whose scanned work centre is not in that plan. The caller sets
// the caption ("Arbeitsgänge für Teil: " and the part number), calls
// _Arbeitsgaenge_einstellen with the part id and shows it modally; on OK
// Gewaehlte_Kostenstelle holds the work centre of the picked operation
// (0 when nothing was picked).
#include "core/forms/listenfenster.h"

class TFZeitKostResAGs : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZeitKostResAGs")
    Q_PROPERTY(int Gewaehlte_Kostenstelle READ Gewaehlte_Kostenstelle)
public:
    explicit TFZeitKostResAGs(QWidget* owner = nullptr);

    Q_INVOKABLE void _Arbeitsgaenge_einstellen(int TeileId);
    int Gewaehlte_Kostenstelle() const { return m_kostenstelle; }
    void Auswahl_Abbrechen() override;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Auswahl_Uebergeben() override;
    void Geladen() override;
    void doShow() override;

private:
    int m_teileId = 0;
    int m_kostenstelle = 0;
};
