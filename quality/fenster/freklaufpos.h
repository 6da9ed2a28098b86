#pragma once
// TFReklAufpos ("Auftragspositionen"): the positions of an original order
// the order form takes into a complaint order. A picker of the window kit
// with ticks: the order comes as the window's key; "Übernehmen" hands the
// ticked positions' record numbers (AUFPOS NUMMER) back as the picker's
// choice, separated by ",", and wants at least one ticked (a single
// position is ticked when the list is read); "Abbrechen", Escape and
// closing hand nothing.
#include "core/forms/listenfenster.h"

class TFReklAufpos : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFReklAufpos(QWidget* owner = nullptr);
    ~TFReklAufpos() override;

    int AuftragNr = -1;

    mv::comp::TwowDBGrid* const& grdAufpos = grd_Liste;
    mv::db::Query* const& QAufpos = qry_Liste;
    QPushButton* btn_AlleAuswaehlen;
    QPushButton* btn_AuswahlAufheben;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Geladen() override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
};
