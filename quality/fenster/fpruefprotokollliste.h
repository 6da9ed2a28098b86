#pragma once
// TFPruefprotokoll_Liste2 ("Liste der Prüfprotokolle"): the inspection
// protocol masters to tick one or several of; "Übernehmen" hands the ticked
// masters' record numbers (SATZNUMMER, in list order) to the article's
// inspection plan that opened it and wants at least one ticked.
#include <QPointer>

#include "core/forms/listenfenster.h"

class TFArtikel_Pruefplan;

class TFPruefprotokoll_Liste2 : public TFListenfenster {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFPruefprotokoll_Liste2(QWidget* owner = nullptr);
    ~TFPruefprotokoll_Liste2() override;

    // the plan that receives the ticked masters
    QPointer<TFArtikel_Pruefplan> PArtikel_Pruefplan;

protected:
    QString Reihenfolge() const override;
    bool Auswahl_Zulassen() override;
    void Auswahl_Uebergeben() override;
};
