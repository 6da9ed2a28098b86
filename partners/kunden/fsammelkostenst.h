#pragma once
// TFSammelKostenSt ("Sammelkostenstellen"): the collective cost centres in
// a list with a detail panel (number and description). Saving a changed
// number moves its cost centres along, deleting one makes them "Nicht
// zugeordnet"; the rules are TSammelKostenStDienst's. A list window of the
// kit with the detail panel on its right: the list runs in the window's own
// transaction, the changes in its second one.
#include <memory>

#include "core/forms/listenfenster.h"

class QGroupBox;
class QLineEdit;
class TSammelKostenStDienst;

class TFSammelKostenSt : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSammelKostenSt")
public:
    explicit TFSammelKostenSt(QWidget* owner = nullptr);
    ~TFSammelKostenSt() override;

    // saves first when asked; reloads the list and returns to the row
    void _Sammelkostenstellen_Ermitteln(bool Speichern);
    // saves a pending edit of the detail panel; false when it was refused
    bool _Speichern();
    void Hinzufuegen();

    // the list base's grid, query and button under the names the layouts,
    // rights and callers know
    mv::comp::TwowDBGrid* grd_Sammelkostenstellen;
    QGroupBox* grp_Detail;
    QLineEdit* edt_Nummer;
    QLineEdit* edt_Bezeichnung;
    QPushButton* btn_Speichern;
    QPushButton* btn_Hinzufuegen;
    mv::db::Transaction* ta_Aendern;
    mv::db::Query* qry_Sammelkostenstellen;
    mv::db::DataSource* ds_Sammelkostenstellen;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    // a reload saves a pending edit first and returns to the shown row
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    QString Reihenfolge() const override { return QStringLiteral("order by sk.SAMMELKOSTENST_NUMMER"); }
    void Satz_Neu() override { Hinzufuegen(); }
    void Satz_Loeschen(const QString& Schluessel) override;
    // another window's change leaves a pending edit alone
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    void zeileZeigen();
    bool bearbeitet() const;
    std::unique_ptr<TSammelKostenStDienst> m_dienst;
    // the row shown in the detail panel (its key, 0: none) and its values
    int m_nummer = 0;
    QString m_sammelNummer;
    QString m_bezeichnung;
    int m_merken = 0;
    bool m_neu = false;
};
