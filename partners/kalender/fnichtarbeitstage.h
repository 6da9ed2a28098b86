#pragma once
// TFNichtArbeitstage ("Nicht-Arbeitstage"): the firm's further days off
// (company holidays and the like) with a remark each, entered through the
// date dialog TFNichtArbeitstage_Auswahl.
#include <QDate>

#include "core/forms/quorform_mv.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFNichtArbeitstage_Auswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFNichtArbeitstage_Auswahl")
public:
    TFNichtArbeitstage_Auswahl(const QDate& Datum, const QString& Bemerkung, QWidget* owner = nullptr);
    QDate Datum() const;
    QString Bemerkung() const;

    QCalendarWidget* cal_Datum;
    QLineEdit* edt_Bemerkung;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
};

class TFNichtArbeitstage : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFNichtArbeitstage")
public:
    explicit TFNichtArbeitstage(QWidget* owner = nullptr);
    ~TFNichtArbeitstage() override;

    // saves a pending edit, commits, reloads and returns to the row shown
    void _Get_NichtArbeitstage();
    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();
    // the rows the dialog's "Übernehmen" writes
    bool Eintrag_Hinzufuegen(const QDate& Datum, const QString& Bemerkung);
    bool Eintrag_Aendern(const QDate& Datum, const QString& Bemerkung);

    mv::comp::TwowDBGrid* grd_NichtArbeitstage;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Schliessen;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qryNichtArbeitstage;
    mv::db::DataSource* dsNichtArbeitstage;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    bool schreiben(bool neu, const QDate& Datum, const QString& Bemerkung);
};
