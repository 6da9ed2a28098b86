#pragma once
// TFEDI_Haupt "EDI - Gesamtansicht": the tree of the EDI areas on the left
// and the chosen area's window as a page on the right (incoming orders,
// the two transfer logs, the partner list, the company master). Each area's
// window is created on its first choice and shown again later. The start
// text ("Eintrag") selects the first node of that text when the window is
// first shown.
#include <QHash>
#include <QPointer>

#include "core/forms/quorform_mv.h"

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFEDI_Haupt : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Haupt")
    Q_PROPERTY(QString Eintrag MEMBER Eintrag)
public:
    explicit TFEDI_Haupt(QWidget* owner = nullptr);

    QString Eintrag;
    QTreeWidget* TV_Struktur;
    QStackedWidget* pnl_Fenster;
    QPushButton* btn_Schliessen;

    // the window of an area type (nullptr before its first choice)
    mv::vcl::Form* Bereichsfenster(int Typ) const { return m_fenster.value(Typ); }
    // the node's area: shows its window (types 2, 3, 5, 6, 8)
    void TV_StrukturChange(QTreeWidgetItem* Knoten);

protected:
    void doShow() override;

private:
    void _Baum_Erstellen();
    QHash<int, QPointer<mv::vcl::Form>> m_fenster;
};
