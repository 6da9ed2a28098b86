#pragma once
// The common frame of the address pickers: head panel, list title, the
// address grid over a query in the window's own read transaction (started
// when the list loads, committed when the window closes), "Übernehmen" and
// "Abbrechen".
#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
namespace mv::comp {
class TInfoPanel;
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TAdressListe : public TFQuorForm_MV {
    Q_OBJECT
public:
    ~TAdressListe() override;

    // the number of the current address; empty for an empty list
    QString Aktuelle_Nummer() const;
    bool Hat_Zeilen() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QLabel* lbl_Liste;
    mv::comp::TwowDBGrid* grd_Adressen;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* ta_Adressen;
    mv::db::Query* qry_Adressen;
    mv::db::DataSource* ds_Adressen;

protected:
    TAdressListe(QWidget* owner, const char* objekt, const QString& klasse, const QString& titel,
                 const QString& kopftext, const QList<QPair<const char*, QString>>& spalten,
                 const QString& abbrechenText = QStringLiteral("Abbrechen"));
    // runs the query in the window's transaction; false after a rollback and
    // the reported error (routine label, message and the error text)
    bool Laden(const QString& sql, const QVariantMap& werte, const QString& routine, const QString& meldung);
    void doClose(mv::vcl::CloseAction& action) override;
    QVBoxLayout* m_layout;
    // the filter area above the list
    QWidget* m_oben;
};
