#pragma once
// TFZolltarifnummern ("Zolltarifnummern"): the customs tariff numbers with
// the count of articles using each; a used number cannot be deleted and its
// number not changed (its description can). A number that exists already
// is refused with "Die Zolltarifnummer ist bereits vorhanden!" and the row
// dropped. The filter "Zolltarifnummer%" is bound as a parameter.
#include "admin/basisdaten/fstammtabelle.h"

class QLineEdit;

class TFZolltarifnummern : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFZolltarifnummern(QWidget* owner = nullptr);
    // the articles using the current number (0 for a new row)
    int Anzahl_Artikel() const;

    QLineEdit* edFilter;
    QPushButton* btnWarengruppen;

protected:
    void Abfrage_Vorbereiten() override;
    void Zeile_Gewechselt() override;
    bool Speicherfehler(const std::exception& Fehler) override;
    bool Loeschen_Bestaetigen() override;
};
