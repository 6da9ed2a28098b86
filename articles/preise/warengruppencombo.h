#pragma once
// TWarengruppenCombo: a drop-down of the article groups as a tree (every
// level indented below its parent, in the order of the lookup cache's group
// tree, which the article service fills: _Warengruppen_Baum_Fuellen). The
// list is filled when it first drops down; the empty entry means no group.
// Another group tree (the material groups) is shown when the combo is given
// the routine that fills it.
#include <QComboBox>
#include <functional>

class QTreeWidget;

class TWarengruppenCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TWarengruppenCombo(QWidget* owner = nullptr);
    // fills the tree the list is made of (each node's number as Qt::UserRole)
    using Baumfueller = std::function<void(QTreeWidget*)>;
    TWarengruppenCombo(Baumfueller Fueller, QWidget* owner);

    // the picked group, 0 when none
    int Gruppennummer() const { return currentData().toInt(); }
    // picks the group by its number (0: none); false when there is no such
    // group
    bool Waehlen(int Nummer);
    void Leeren() { setCurrentIndex(0); }

    void showPopup() override;

private:
    void fuellen();
    bool m_gefuellt = false;
    Baumfueller m_fueller;
};
