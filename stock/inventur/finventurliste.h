#pragma once
// TFInventurListe "Inventur: Auswahl Zählliste": picks one count list
// (Gewaehlte_Nummer) or several (Mehrfachauswahl; Gewaehlte_Nummern, the
// numbers sorted as text and joined by commas), with filters for year,
// creator and title.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "stock/inventur/inventurlistenauswahl.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mv::db {
class Transaction;
}

class TFInventurListe : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(bool Mehrfachauswahl MEMBER Mehrfachauswahl)
    Q_PROPERTY(int Gewaehlte_Nummer MEMBER Gewaehlte_Nummer)
    Q_PROPERTY(QString Gewaehlte_Nummern MEMBER Gewaehlte_Nummern)
public:
    Q_INVOKABLE explicit TFInventurListe(QWidget* owner = nullptr);
    ~TFInventurListe() override;

    void _Aktualisieren();
    void Uebernehmen();

    bool Mehrfachauswahl = false;
    int Gewaehlte_Nummer = -1;
    QString Gewaehlte_Nummern;

    QLineEdit* edt_Jahr;
    QComboBox* cb_ErstelltVon;
    QLineEdit* edt_Titel;
    QLabel* lbl_Liste;
    QTableWidget* grd_InventurListe;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_FilterLoeschen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;

private:
    mv::db::Transaction* m_t;
    QList<TInventurKopfZeile> m_zeilen;
};
