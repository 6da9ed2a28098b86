#pragma once
// TFBetriebKalender ("Betriebskalender"): the firm calendar of a year on the
// time grid (one row; a block per working day in its model's colour, black
// for directly entered times), the firm's work time models, and the rows of
// the year; entries through the dialog TFBetriebZeitenSetzen. The calendar
// query and BETRIEB_KALENDER_SETZEN run in the form's one transaction,
// committed when the form closes.
#include <QDate>
#include <QList>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFrameCustomGrid;
class TSTimeGridTime;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

struct TRecBetriebKalenderBlock {
    QString ZeitmodellBez;
    QString Kz;
    double Stunden = 0;
    QDateTime Von;
    QDateTime Bis;
};

class TFBetriebZeitenSetzen : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBetriebZeitenSetzen")
public:
    TFBetriebZeitenSetzen(mv::db::Transaction* Transaktion, const QDate& Von, const QDate& Bis, int ZeitmodellNr,
                          QWidget* owner = nullptr);
    // the hours of the direct entry in whole hours
    void Stunden_Berechnen();
    // writes as chosen; false when nothing was written
    bool Uebernehmen();

    QDateEdit* de_Von;
    QDateEdit* de_Bis;
    QRadioButton* rb_Zeitmodell;
    QRadioButton* rb_Direkt;
    QComboBox* cb_Zeitmodell;
    QLineEdit* edt_Von;
    QLineEdit* edt_Bis;
    QLineEdit* edt_Std;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Schliessen;

private:
    mv::db::Transaction* m_ta;
};

class TFBetriebKalender : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFBetriebKalender")
public:
    explicit TFBetriebKalender(QWidget* owner = nullptr);
    ~TFBetriebKalender() override;

    int Jahr() const { return m_jahr; }
    // loads the year; the grid moves to today in the current year, else to
    // the 1st of January
    void Jahr_Waehlen(int Jahr);
    void Kalender_Einstellen();
    // the year of the date, the grid on that date
    Q_INVOKABLE void Datum_Zeigen(const QDate& Datum);
    void Modelle_Laden();
    // asks, then creates the rows of the chosen year
    void Neu();
    // the marked period with its first and last date; false after the warning
    bool Zeitraum(QDate& Von, QDate& Bis);
    void Kapazitaeten_Eintragen(int ZeitmodellNr = 0);
    void Kapazitaeten_Loeschen();
    void Zeitmodelle_Oeffnen();
    QString Hinweis(const TSTimeGridTime* Block) const;

    QTabWidget* pc_Kalender;
    mv::comp::TInfoPanel* ip_Kopf;
    TFrameCustomGrid* frm_Kalender;
    QListWidget* lst_Zeitmodelle;
    QPushButton* btn_Zeitmodelle;
    QComboBox* cb_Jahr;
    QPushButton* btn_Neu;
    mv::comp::TwowDBGrid* grd_Kalenderdaten;
    QLabel* lbl_Datensaetze;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qryKalender;
    mv::db::DataSource* dsKalender;
    QList<TRecBetriebKalenderBlock> Bloecke;

protected:
    void FormCreate() override;
    void doActivate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    int m_jahr = 0;
};
