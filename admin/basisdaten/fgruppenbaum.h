#pragma once
// TFGruppenbaum: the editor of one group hierarchy (article, material and
// cost-centre groups, supply sources): an MDI child with the hierarchy as a
// tree "Baum" on the left and, in the editors that have one, the records of
// the current group on the right. The tree's context menu adds groups at the
// same level and below, renames (F2), deletes, cuts and pastes groups; every
// change is written at once in the editor's own transaction ta_View, which
// is committed when the editor closes (the supply sources also commit after
// two idle seconds). Every statement binds its values.
//
// A member declares its hierarchy and its texts (TBaumverhalten) and adds
// its list beside the tree (Rechte_Seite); the hooks tell it when a node is
// chosen and when the tree was built.
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <functional>

#include "admin/basisdaten/gruppenart.h"
#include "admin/basisdaten/gruppenpflege.h"
#include "core/forms/quorform_mv.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QMimeData;
class QPushButton;
class QSplitter;
class QVBoxLayout;

namespace mv::comp {
class TInfoPanel;
class TwowCustomDBGrid;
}
namespace mv::db {
class Transaction;
}

// The tree control of the editors: rows of a grid may be dropped on its
// nodes; whether a node takes them and what happens then is the editor's.
class TGruppenbaumAnsicht : public QTreeWidget {
    Q_OBJECT
public:
    explicit TGruppenbaumAnsicht(QWidget* parent = nullptr);

    // the mime type of dragged grid rows; the data is the grid's name
    static QString Zeilenformat();
    // the grid's name of dragged rows, empty for other data
    static QString Quelle(const QMimeData* Daten);

    std::function<bool(const QString& Quelle, QTreeWidgetItem* Ziel)> Annehmen;
    std::function<void(const QString& Quelle, QTreeWidgetItem* Ziel)> Abwerfen;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

// What the editors of the hierarchies say and do differently.
struct TBaumverhalten {
    // the context menu's command for a group at the same level
    QString Gleiche_Ebene = QStringLiteral("Neuer Eintrag (gleiche Ebene)");
    QString Neuer_Name = QStringLiteral("neue Gruppe");
    QString Neuer_Untername = QStringLiteral("neuer Eintrag");
    // the tree is sorted again after a group was added at the same level,
    // and after one was added below
    bool Nach_Neu_Sortieren = true;
    bool Nach_Unter_Sortieren = true;
    // shown when the current node has subgroups and is to be cut; empty:
    // branches may be cut
    QString Ausschneiden_Verweigert;
    // a node with subgroups is not deleted: the information shown
    std::function<QString(const QString& Name)> Hat_Untergruppen;
    // the group has records: the information shown
    std::function<QString(const QString& Name, int Anzahl)> Zugeordnet;
    // the error report when the records cannot be counted
    QString Zaehlfehler;
};

// a group taken out of the tree to be pasted elsewhere
struct TAusschnitt {
    QString Beschriftung;
    int Nummer = 0;
    QString Name;
};

class TFGruppenbaum : public TFQuorForm_MV {
    Q_OBJECT
public:
    ~TFGruppenbaum() override;

    // --- commands of the tree ------------------------------------------------------
    // a group beside the current one ("neue Gruppe"; the first group of an
    // empty hierarchy at the top), then its name is edited
    void Neuer_Eintrag();
    // a group below the current one, then its name is edited
    void Neuer_Untereintrag();
    // starts editing the current node's name; false (told "Die Bezeichnung
    // ist nicht änderbar!") when its group is not found
    bool Bearbeiten();
    // stores an edited name of the node; false when its group is not found
    bool Umbenennen(QTreeWidgetItem* Knoten, const QString& Text);
    // deletes the current group after the question and the checks
    virtual void Eintrag_Loeschen();
    // takes the selected nodes out of the tree into the cut list
    virtual void Ausschneiden();
    // moves the groups of the cut list below the current node
    virtual void Einfuegen();

    // reads the hierarchy into the tree; false after a reported error
    bool Baum_Laden();
    QTreeWidgetItem* Aktueller_Knoten() const { return m_aktuell; }
    // the current node's group number, 0 without one
    int Aktuelle_Gruppe() const;
    // selects the node of the group (false when it is not in the tree)
    bool Gruppe_Waehlen(int Nummer);
    const QList<TAusschnitt>& Ausschnitte() const { return m_ausschnitte; }

    // the hierarchy's table as the editor reads and writes it
    TGruppentabelle& Tabelle() { return m_tabelle; }
    TGruppenpflege Pflege() const;

    mv::comp::TInfoPanel* ip_Kopf;
    TGruppenbaumAnsicht* Baum;
    QAction* actNeu;
    QAction* actNeuUnter;
    QAction* actBearbeiten;
    QAction* actLoeschen;
    QAction* actAusschneiden;
    QAction* actEinfuegen;
    QPushButton* btnSchliessen;
    mv::db::Transaction* ta_View;

protected:
    TFGruppenbaum(TGruppenart Art, const QString& Klasse, const QString& Titel, QWidget* owner);

    void Verhalten_Setzen(const TBaumverhalten& Verhalten) { m_verhalten = Verhalten; }
    const TBaumverhalten& Verhalten() const { return m_verhalten; }
    // the area right of the tree (the editor's list)
    QVBoxLayout* Rechte_Seite() const { return m_rechts; }
    QHBoxLayout* Knopfleiste() const { return m_knoepfe; }
    // the error shown when the hierarchy cannot be read at opening (the
    // editor closes afterwards)
    void Oeffnungsfehler_Setzen(const QString& Text) { m_oeffnungsfehler = Text; }

    // --- hooks ---------------------------------------------------------------------------
    // after a node became the current node (nullptr: none)
    virtual void Knoten_Gewaehlt(QTreeWidgetItem* Knoten) { Q_UNUSED(Knoten) }
    // the caption of a node of the group
    virtual QString Beschriftung(const QString& Name, int Nummer, bool Oben) const;
    // the name to store from an edited caption
    virtual QString Name_Aus_Beschriftung(const QString& Text, int Nummer) const;
    // after the hierarchy was read at opening (errors reach the opening)
    virtual void Nach_Dem_Oeffnen() {}
    // a refused check told to the user
    void Loeschen_Verweigert(const TLoeschergebnis& Ergebnis, const QString& Name);
    // the routine label of the error reports: "<class>.<what>"
    QString Routine(const QString& Was) const;
    // the cut list is replaced by the entries
    void Ausschnitte_Setzen(const QList<TAusschnitt>& Liste) { m_ausschnitte = Liste; }
    QTreeWidgetItem* Knoten_Anlegen(QTreeWidgetItem* Oben, const QString& Name, int Nummer);
    // label editing of the node starts (the flag is taken back when done)
    void Beschriftung_Bearbeiten(QTreeWidgetItem* Knoten);

    void FormCreate() override;
    bool closeQuery() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void knotenGewechselt(QTreeWidgetItem* Knoten);
    void beschriftungGeaendert(QTreeWidgetItem* Knoten);

    TGruppentabelle m_tabelle;
    TBaumverhalten m_verhalten;
    QString m_oeffnungsfehler;
    QTreeWidgetItem* m_aktuell = nullptr;
    QTreeWidgetItem* m_bearbeitet = nullptr;
    QList<TAusschnitt> m_ausschnitte;
    QVBoxLayout* m_rechts;
    QHBoxLayout* m_knoepfe;
};

// Starts a drag of the grid's selected rows after the mouse moved the
// distance with the left button held down (the grid's name travels as the
// source).
void _Zeilen_Ziehen_Einrichten(mv::comp::TwowCustomDBGrid* Grid, int Abstand);
