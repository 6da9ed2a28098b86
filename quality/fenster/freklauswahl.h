#pragma once
// TFReklAuswahl: the complaint orders recorded for one original order
// position (complaints whose original is AuftragNr/AuftragPos, set by the
// caller before showing). A click on the title "Nummer *" (or "Übernehmen",
// a double click) hands the row's complaint order number back as the
// picker's choice and closes; the order form then opens that order.
#include "core/forms/listenfenster.h"

class TFReklAuswahl : public TFListenfenster {
    Q_OBJECT
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AuftragPos MEMBER AuftragPos)
public:
    Q_INVOKABLE explicit TFReklAuswahl(QWidget* owner = nullptr);
    ~TFReklAuswahl() override;

    int AuftragNr = -1;
    int AuftragPos = -1;

    mv::comp::TwowDBGrid* const& grdReklamationen = grd_Liste;
    mv::db::Query* const& QReklamationen = qry_Liste;

protected:
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    QString Reihenfolge() const override;
    void Auswahl_Uebergeben() override;
    void doShow() override;
};
