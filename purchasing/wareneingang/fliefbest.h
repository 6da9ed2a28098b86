#pragma once
// TFLiefBest ("Lieferung vom Lieferanten"): the goods-receipt rows of one
// purchase position; deliveries without a stock booking are entered,
// changed and deleted here by hand. Rows of goods receipts and returns with
// stock booking are shown but stay as they are.
#include "core/forms/listenfenster.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class T_dataWareneingang;

class TFLiefBest : public TFListenfenster {
    Q_OBJECT
public:
    explicit TFLiefBest(QWidget* owner = nullptr);

    // the position, set by the opener before showing
    int BestellNr = -1;
    int Position = -1;

    // (re)loads the rows of the position
    void _Anzeigen() { Aktualisieren(); }
    // "Neu": the fields take a new delivery (saved by "Speichern")
    void btn_NeuClick() { Neu(); }
    // "Speichern": the new delivery, or the change of the current row
    bool btn_SpeichernClick();
    void btn_LoeschenClick() { Loeschen(); }

    // the list's grid, rows and read transaction under their own names
    mv::comp::TwowDBGrid* grd_Liefbest;
    mv::db::Query* ibLiefbest;
    mv::db::DataSource* ds_Liefbest;
    mv::db::Transaction* ta_Lokal;
    QLineEdit* edMenge;
    QDateEdit* edDatum;
    QLineEdit* edBemerkung;
    QPushButton* btn_Speichern;
    T_dataWareneingang* dataWareneingang;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void doShow() override;

private:
    void zeileGewechselt();
    int aktuelleNummer() const;
    bool m_neu = false;
};
