#pragma once
// TFMaterialgruppe ("Materialgruppen"): the material groups with the
// materials of the current group (and of its subgroups while the check box
// says so). Materials move to a leaf group by drag and drop, are prepared,
// duplicated into the current group or cut and assigned to it (in the
// editor's second transaction, committed after each command); four columns
// are edited in the list (F2 edit mode, F3 row mode) and one value is copied
// into the selected rows, or every row without a selection (F4); the
// ProFirst panel sets the CAM material type and hands selected materials to
// the CAM link (its interface IProFirst).
#include "admin/basisdaten/fgruppenbaum.h"

class QActionGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;

namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
}

class TFMaterialgruppe : public TFGruppenbaum {
    Q_OBJECT
public:
    explicit TFMaterialgruppe(QWidget* owner = nullptr);

    // reads the materials of the current group into the list
    void _Material_Anzeigen();
    // commits the list's changes (retaining); false after a reported error
    bool _Material_Speichern();

    // the positions of the selected rows, in list order
    QList<int> Markierte_Zeilen() const;
    // the MATERIALNR values of the selected rows
    QList<int> Markierte_Materialien() const;

    // the list's commands
    void Duplizieren_Vorbereiten();
    void Ausschneiden_Materialien();
    void Duplizieren();
    void Zuweisen();
    void Bearbeitungsmodus();
    void Zeilenmodus();
    // F4: the value of the current row's cell in the current column goes
    // into every selected row (every row without a selection); the number
    // of rows changed, -1 when nothing was done
    int Wert_Kopieren(const QString& Feld);
    void Materialtyp_Zuweisen();
    // the transfer of the selected materials to the CAM program; the number
    // transferred, -1 when refused
    int ProFirst_Uebergabe();
    const QList<int>& Zwischenablage() const { return m_zwischenablage; }

    bool Abwurf_Erlaubt(const QString& Quelle, QTreeWidgetItem* Ziel) const;
    // moves the selected materials into the node's group; the number moved,
    // -1 when refused or reported
    int Materialien_Verschieben(QTreeWidgetItem* Ziel);

    QCheckBox* cbUntergruppen;
    QCheckBox* cbNurMaterialtyp;
    QLabel* lblAnzahl;
    mv::comp::TwowDBGrid* grdMatstamm;
    QMenu* pmMaterial;
    QActionGroup* agSortierung;
    QList<QAction*> actSortierung;
    QAction* actVorbereiten;
    QAction* actDuplizieren;
    QAction* actAusschneiden;
    QAction* actZuweisen;
    QAction* actBearbeiten;
    QAction* actZeilen;
    QAction* actKopieren;
    QAction* actSelektionAufheben;
    QPushButton* btnMaterialtyp;
    QPushButton* btnUebergabe;
    QProgressBar* pbUebergabe;
    mv::db::Query* qry_Material;
    mv::db::DataSource* ds_Material;
    mv::db::Transaction* ta_Exec;

protected:
    void Knoten_Gewaehlt(QTreeWidgetItem* Knoten) override;
    QString Beschriftung(const QString& Name, int Nummer, bool Oben) const override;
    QString Name_Aus_Beschriftung(const QString& Text, int Nummer) const override;
    void Nach_Dem_Oeffnen() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void befehleAnpassen();
    void materialOeffnen();
    QList<int> m_zwischenablage;
};
