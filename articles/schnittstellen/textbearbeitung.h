#pragma once
// The article area's side of ITextbearbeitung: its text dialog TFArtikelbez.
#include "core/schnittstellen/textbearbeitung.h"

class TTextbearbeitung : public ITextbearbeitung {
public:
    bool Feld_Bearbeiten(QWidget* Besitzer, const TTextdialog& Dialog, mv::db::DataSet& DataSet,
                         const QString& Feld) override;
    std::optional<QString> Text_Bearbeiten(QWidget* Besitzer, const TTextdialog& Dialog, const QString& Text) override;
};
