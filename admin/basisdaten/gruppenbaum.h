#pragma once
// TGruppenbaum: one group hierarchy in memory (article, material and
// cost-centre groups, supply sources), built from its rows in one pass.
// Every level is sorted alphabetically by name (then by number). A group
// whose parent is missing, or that would lie below itself, stands at the
// top, so that no row is lost from the tree.
//
//   TGruppenbaum baum(zeilen);
//   baum.idListe(7)        // "7,12,13": the group and every group below it
//   baum.fuellen(tree)     // the nodes of a tree control
//
// Tree nodes carry the group number (kRolleGruppennummer) and the plain
// name (kRolleGruppenname); captions are the name, for material groups
// "name  (number)" at the top and "name (number)" below.
#include <QHash>
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

struct TGruppe {
    int Nummer = 0;
    int Obernummer = 0;  // 0 at the top (null is read as 0)
    QString Name;
};

inline constexpr int kRolleGruppennummer = 0x0100;      // Qt::UserRole
inline constexpr int kRolleGruppenname = 0x0100 + 1;

class TGruppenbaum {
public:
    TGruppenbaum() = default;
    explicit TGruppenbaum(std::vector<TGruppe> Gruppen, bool NummerImNamen = false);

    int anzahl() const { return int(m_gruppen.size()); }
    bool enthaelt(int Nummer) const { return m_index.contains(Nummer); }
    // nullptr when there is no such group
    const TGruppe* gruppe(int Nummer) const;
    // the top-level groups, in order
    std::vector<int> wurzeln() const;
    // the groups directly below, in order
    std::vector<int> kinder(int Nummer) const;
    bool hatKinder(int Nummer) const;
    // the group and every group below it: the group first, then in tree
    // order; empty when there is no such group
    std::vector<int> unterbaum(int Nummer) const;
    // the same, separated by ","; "-1" when there is no such group
    QString idListe(int Nummer) const;
    // true when `Nummer` is `Vorfahr` or lies below it
    bool liegtUnter(int Nummer, int Vorfahr) const;
    // the caption of a node: the name, for material groups with the number
    QString beschriftung(int Nummer) const;

    // replaces the nodes of the tree control by the hierarchy
    void fuellen(QTreeWidget* Baum) const;

    // --- helpers on filled tree controls -------------------------------------
    static int nummerVon(const QTreeWidgetItem* Knoten);
    static QString nameVon(const QTreeWidgetItem* Knoten);
    // the node's number and those of every node below it, in tree order,
    // separated by ","; "-1" without a node
    static QString idListe(const QTreeWidgetItem* Knoten);
    static QTreeWidgetItem* finden(QTreeWidget* Baum, int Nummer);
    // caption of a material-group node below the top: "name (number)"
    static QString materialBeschriftung(const QString& Name, int Nummer, bool Oben);

private:
    QTreeWidgetItem* knoten(int i, bool oben) const;

    std::vector<TGruppe> m_gruppen;
    QHash<int, int> m_index;                // number -> position
    std::vector<std::vector<int>> m_kinder;  // positions, sorted
    std::vector<int> m_wurzeln;              // positions, sorted
    std::vector<int> m_eltern;               // position of the parent, -1 at the top
    bool m_nummerImNamen = false;
};
