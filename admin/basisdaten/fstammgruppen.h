#pragma once
// The editors of customer groups, material-grade groups, reasons for lost
// quotations and special characters.
#include "admin/basisdaten/fstammtabelle.h"

class TFKundenGruppe : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFKundenGruppe(QWidget* owner = nullptr);

protected:
    // counts the group's customers: the question names them when there are
    bool Loeschen_Bestaetigen() override;
};

class TFWerkstoffgruppe : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFWerkstoffgruppe(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};

class TFAbsageGrund : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFAbsageGrund(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};

class TFSonderzeichen : public TFStammtabelle {
    Q_OBJECT
public:
    explicit TFSonderzeichen(QWidget* owner = nullptr);

protected:
    bool Loeschen_Bestaetigen() override;
};
