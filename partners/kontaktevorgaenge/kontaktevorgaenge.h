#pragma once
// TKontakteVorgaenge: the events (actions and reactions) that the outside
// contacts program keeps for the address of a customer or supplier, newest
// first, shown on the tab "Kontakte-Vorgänge" of both master forms. The
// contacts link of the communication area (IKontakte) finds the address of
// the number and reads the events. "Alle",
// "Nur Aktionen", "Nur Reaktionen" and "Nur gemerkte Vorgänge" reload the
// list; "><" switches the row height between 100 and 380 percent.
#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
namespace mv::db {
class DataSource;
class MemoryDataSet;
}
namespace mv::comp {
class TImageList;
class TwowDBGrid;
}

class TKontakteVorgaenge : public QWidget {
    Q_OBJECT
public:
    explicit TKontakteVorgaenge(QWidget* parent = nullptr);

    // the contacts program is configured (the tab is shown only then)
    static bool Kontakte_Aktiv();
    // the events of the customer or supplier number (0: none)
    void Laden(int Nummer);
    // the address of the shown number in the contacts program (0: none)
    int AdressNr() const { return m_adresse; }

    QRadioButton* rbAlle;
    QRadioButton* rbAktionen;
    QRadioButton* rbReaktionen;
    QCheckBox* cbGemerkt;
    QPushButton* btnZeilenhoehe;
    mv::comp::TwowDBGrid* grdVorgaenge;
    mv::db::MemoryDataSet* mdVorgaenge;

private:
    void neuLaden();
    void zeilenhoeheUmschalten();
    int m_nummer = 0;
    int m_adresse = 0;
    int m_grundhoehe = 0;
    bool m_hoch = false;
    mv::db::DataSource* m_quelle;
    mv::comp::TImageList* m_bilder;
};
