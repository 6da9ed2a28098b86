#pragma once
// TWarengruppenCombo: a drop-down of a group tree (every level indented
// below its parent, in the order of the tree its filler gives). The list is
// filled when it first drops down; the empty entry means no group. Made
// without a filler it shows the article groups: the article service
// installs their filler (the lookup cache's group tree) when it is made;
// another group tree (the material groups) is shown when the combo is given
// the routine that fills it.
#include <QComboBox>
#include <functional>

class QTreeWidget;

class TWarengruppenCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TWarengruppenCombo(QWidget* owner = nullptr);
    // fills the tree the list is made of (each node's number as Qt::UserRole)
    // and answers why it could not (empty: filled); the combo shows that
    // text and tries again at the next drop-down
    using Baumfueller = std::function<QString(QTreeWidget*)>;
    TWarengruppenCombo(Baumfueller Fueller, QWidget* owner);
    // the filler of the combos made without one (the article groups)
    static void Standardfueller_Setzen(Baumfueller Fueller);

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
