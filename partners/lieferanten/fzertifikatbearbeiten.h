#pragma once
// TFLieferSt_ZertifikatBearbeiten: one certification of a supplier, new or
// changed: the certification from ZERTIFIZIERUNGEN and the date it is valid
// until (empty: no date). "Übernehmen" (Enter) writes it and closes with
// OK; a failed write is reported and the dialog stays open.
#include "core/forms/quorform_mv.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class T_dataLieferst;

class TFLieferSt_ZertifikatBearbeiten : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLieferSt_ZertifikatBearbeiten")
public:
    explicit TFLieferSt_ZertifikatBearbeiten(QWidget* owner = nullptr);
    ~TFLieferSt_ZertifikatBearbeiten() override;

    // Nummer 0: a new certification of the supplier
    void Einstellen(int LiefNr, const QString& Suchname, int Nummer);
    void Uebernehmen();

    QLabel* lblTitel;
    QComboBox* cbZertifizierung;
    QDateEdit* deGiltBis;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    T_dataLieferst* dataLieferst;

private:
    int m_liefNr = 0;
    int m_nummer = 0;
};
