#pragma once
// TFBestRechPosDialog ("Rechnungsposition"): the values of one supplier
// invoice position typed by the user. "Übernehmen" takes them (a changed
// tax amount counts as typed); the window computes the amounts.
#include "core/forms/quorform_mv.h"
#include "purchasing/bestrech/databestrech.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFBestRechPosDialog : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFBestRechPosDialog(QWidget* owner = nullptr);

    void Setzen(const TBestRechPosition& Position);
    // the typed values into the position; false (told) for a text that is
    // no number
    bool Uebernehmen(TBestRechPosition& Position, bool& SteuerGetippt) const;

    QLineEdit* edMENGE;
    QLineEdit* edEPREIS;
    QLineEdit* edPREISEINH;
    QLineEdit* edRABATTPROZ;
    QLineEdit* edSTEUERPROZ;
    QLineEdit* edGPREIS;
    QLineEdit* edGPREISBRUTTO;
    QLineEdit* edSTEUER;
    QLineEdit* edKONTO;
    QPlainTextEdit* edTEILEBEZ;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

private:
    QString m_steuer;
};
