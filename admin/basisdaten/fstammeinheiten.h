#pragma once
// The editors of units, price units, the customers' and suppliers' own
// units, currencies and tax rates (main menu "Stammdaten", "Grundeinstellungen").
#include "admin/basisdaten/fstammtabelle.h"

class TFMengEinh : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFMengEinh(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};

class TFPreisEinh : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFPreisEinh(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
    void doDeactivate() override;
};

class TFMengEinh_KundLief : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFMengEinh_KundLief(QWidget* owner = nullptr);

protected:
    void Neu_Vorbelegen(mv::db::DataSet& Zeile) override;
};

class TFWaehrung : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFWaehrung(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};

class TFUmsatzst : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFUmsatzst(QWidget* owner = nullptr);
    // "Bearbeiten": the current row into edit, the focus into the strip
    void Bearbeiten();
    QPushButton* AdvGlowBtn_Edit;

protected:
    bool Loeschen_Bestaetigen() override;
};
