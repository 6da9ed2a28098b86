#pragma once
// The group pickers: modal dialogs showing a whole hierarchy (article,
// material or cost-centre groups) as a tree, opened on the group the caller
// hands in; "Übernehmen" (Enter) hands back the highlighted group's number
// and name, "Abbrechen" (Escape) nothing. The material and cost-centre
// pickers may be restricted to groups without subgroups (Flag): then
// "Übernehmen" is enabled only on such a group. The form launcher's
// _Artikelgruppe_Auswahl, _Materialgruppe_Auswahl and
// _Kostenstellengruppe_Auswahl open them by class name.
#include <QString>

#include "admin/basisdaten/gruppenart.h"
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFGruppenauswahl : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(int GruppenNr READ GruppenNr WRITE SetGruppenNr)
    Q_PROPERTY(QString GruppenName READ GruppenName)
public:
    // only groups without subgroups may be taken
    bool Flag() const { return m_nurBlaetter; }
    void SetFlag(bool v) { m_nurBlaetter = v; }
    int GruppenNr() const { return m_nummer; }
    void SetGruppenNr(int v) { m_nummer = v; }
    QString GruppenName() const { return m_name; }

    // reads the hierarchy (its own transaction, committed afterwards) and
    // shows the tree collapsed but for the path to the handed group
    bool Laden();
    void Uebernehmen();
    void Abbrechen();
    // the highlighted node (nullptr when none)
    QTreeWidgetItem* Markiert() const;

    mv::comp::TInfoPanel* ip_Info;
    QTreeWidget* grdGruppen;
    QPushButton* btnUebernehmen;
    QPushButton* btnAbbrechen;
    mv::db::Transaction* ta_Auswahl;

protected:
    TFGruppenauswahl(TGruppenart Art, const QString& Klasse, const QString& Titel, const QString& Spalte,
                     const QString& Info, QWidget* owner);
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void markierungGeaendert();
    TGruppenart m_art;
    bool m_nurBlaetter = false;
    bool m_immerSuchen = false;
    int m_nummer = 0;
    QString m_name;
};

class TFArtikelgruppenAuswahl : public TFGruppenauswahl {
    Q_OBJECT
public:
    explicit TFArtikelgruppenAuswahl(QWidget* owner = nullptr);
};

class TFMaterialgruppenAuswahl : public TFGruppenauswahl {
    Q_OBJECT
public:
    explicit TFMaterialgruppenAuswahl(QWidget* owner = nullptr);
};

class TFKostenstellengruppenAuswahl : public TFGruppenauswahl {
    Q_OBJECT
public:
    explicit TFKostenstellengruppenAuswahl(QWidget* owner = nullptr);
};
