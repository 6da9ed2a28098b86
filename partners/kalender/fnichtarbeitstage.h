#pragma once
// TFNichtArbeitstage ("Nicht-Arbeitstage"): the firm's further days off
// (company holidays and the like) with a remark each, entered through the
// date dialog TFNichtArbeitstage_Auswahl.
#include <QDate>

#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QCalendarWidget;
class QLineEdit;
class QPushButton;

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

class TFNichtArbeitstage : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFNichtArbeitstage")
public:
    explicit TFNichtArbeitstage(QWidget* owner = nullptr);
    ~TFNichtArbeitstage() override;

    // saves a pending edit, reloads and returns to the row shown
    void _Get_NichtArbeitstage() { Aktualisieren(); }
    void Hinzufuegen() { Neu(); }
    void Bearbeiten() { Aendern(); }
    // the rows the dialog's "Übernehmen" writes
    bool Eintrag_Hinzufuegen(const QDate& Datum, const QString& Bemerkung);
    bool Eintrag_Aendern(const QDate& Datum, const QString& Bemerkung);

    mv::comp::TwowDBGrid* const& grd_NichtArbeitstage = grd_Liste;
    QPushButton* const& btn_Hinzufuegen = btn_Neu;
    QPushButton* const& btn_Bearbeiten = btn_Aendern;
    mv::db::Transaction* const& IBTransaction = ta_Liste;
    mv::db::Query* const& qryNichtArbeitstage = qry_Liste;
    mv::db::DataSource* const& dsNichtArbeitstage = ds_Liste;

protected:
    void Zeile_Neu() override;
    bool Zeile_Vorbelegen(mv::db::DataSet& Zeile) override;
    void Satz_Aendern(const QString& Schluessel) override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;

private:
    bool schreiben(bool neu, const QDate& Datum, const QString& Bemerkung);
};
