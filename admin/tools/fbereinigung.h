#pragma once
// The clean-up windows of the administration area (rules in bereinigung.h):
//
// TFBereinigOpti ("Bereinigen / Optimieren"): one row per rule with the date
// "Daten bis:" (today minus 300 days at first), the count of rows up to it
// and "Datensätze bis löschen". Recomputing the index selectivity is not offered
// from the program (the button stays disabled, as it always was).
//
// TFDBBereinigung ("Datenbank bereinigen"): material remnants without
// positive stock are listed and deleted in the window's own transaction,
// committed when the window closes; deleting stock movements is not
// implemented.
//
// Both need the administrator mode.
#include <QList>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFBereinigOpti : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFBereinigOpti(QWidget* owner = nullptr);

    struct TZeile {
        QLineEdit* Datum = nullptr;
        QLabel* Anzahl = nullptr;
        QPushButton* Loeschen = nullptr;
        int Wert = 0;
    };
    QList<TZeile> Zeilen;
    QPushButton* btnSelectivity;
    QPushButton* btnSchliessen;

    // counts the row again (nothing when its date field is empty)
    void Zaehlen(int Zeile);
    // "Datensätze bis löschen" of the row
    void Loeschen(int Zeile);

protected:
    void FormCreate() override;

private:
    bool m_bereit = false;
};

class TFDBBereinigung : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFDBBereinigung(QWidget* owner = nullptr);
    ~TFDBBereinigung() override;

    QTabWidget* pcSeiten;
    QComboBox* cbSortierung;
    QPushButton *btnErmitteln, *btnLoeschen, *btnSchliessen;
    QLabel* lblAnzahl;
    mv::db::Transaction* ta_Bereinigung;
    mv::db::Query* qryMaterialreste;
    mv::db::DataSource* dsMaterialreste;
    mv::comp::TwowDBGrid* grdMaterialreste;

    void Ermitteln();
    void Loeschen();

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    int m_anzahl = 0;
    bool m_bereit = false;
};
