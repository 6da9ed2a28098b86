#pragma once
// TFInventur_DatenErfassung "Inventurzählliste: Artikel/Material erfassen":
// picks an article or material for the open count list and shows its data
// and its stock at the location of the current line. "Übernehmen" reads
// the typed number again and refuses a part that does not exist; the
// stocktaking form then adds the line.
#include "core/forms/quorform_mv.h"
#include "stock/inventur/inventurteil.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mv::db {
class Transaction;
}

class TFInventur_DatenErfassung : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int Listennummer MEMBER Listennummer)
    Q_PROPERTY(QString Titel MEMBER Titel)
    Q_PROPERTY(int LagerortNr MEMBER LagerortNr)
    Q_PROPERTY(QString LagerortName MEMBER LagerortName)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
public:
    Q_INVOKABLE explicit TFInventur_DatenErfassung(QWidget* owner = nullptr);
    ~TFInventur_DatenErfassung() override;

    // reads the part of the number field; nothing changes when it is unknown
    bool _Teil_Lesen();
    // "Übernehmen": refused for an empty or unknown number
    bool _Uebernehmen();
    // the part last read
    const TInventurTeil& Teil() const { return m_teil; }

    int Listennummer = -1;
    QString Titel;
    int LagerortNr = -1;
    QString LagerortName;
    bool Abgebrochen = true;

    QGroupBox* grp_Daten;
    QRadioButton* rb_Artikel;
    QRadioButton* rb_Material;
    QLineEdit* edt_TeileNr;
    QPushButton* btn_Liste;
    QLabel* lbl_Bezeichnung;
    QLabel* lbl_Mengeneinheit;
    QLabel* lbl_Stammlagerort;
    QLabel* lbl_Chargennummer;
    QLabel* lbl_Bestand;
    QLabel* lbl_Lagerort;
    QLabel* lbl_Werkstoff;
    QLabel* lbl_Format;
    QLabel* lbl_Masse;
    QLabel* lbl_Formatwert;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void anzeigen();
    QString art() const;
    mv::db::Transaction* m_t;
    TInventurTeil m_teil;
};
