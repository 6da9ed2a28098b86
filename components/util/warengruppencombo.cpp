#include "components/util/warengruppencombo.h"

#include "platform/vcl/messages.h"

#include <QTreeWidget>
#include <utility>

namespace {

void eintragen(QComboBox* box, const QTreeWidgetItem* knoten, int ebene)
{
    box->addItem(QString(ebene * 3, QLatin1Char(' ')) + knoten->text(0), knoten->data(0, Qt::UserRole).toInt());
    for (int i = 0; i < knoten->childCount(); ++i)
        eintragen(box, knoten->child(i), ebene + 1);
}

TWarengruppenCombo::Baumfueller& standardfueller()
{
    static TWarengruppenCombo::Baumfueller f;
    return f;
}

} // namespace

TWarengruppenCombo::TWarengruppenCombo(QWidget* owner) : TWarengruppenCombo(standardfueller(), owner) {}

void TWarengruppenCombo::Standardfueller_Setzen(Baumfueller Fueller)
{
    standardfueller() = std::move(Fueller);
}

TWarengruppenCombo::TWarengruppenCombo(Baumfueller Fueller, QWidget* owner)
    : QComboBox(owner), m_fueller(std::move(Fueller))
{
    addItem(QString(), 0);
}

void TWarengruppenCombo::fuellen()
{
    if (m_gefuellt)
        return;
    m_gefuellt = true;
    const int vorher = Gruppennummer();
    QTreeWidget baum;
    const QString fehler = m_fueller ? m_fueller(&baum) : QString();
    if (!fehler.isEmpty()) {
        m_gefuellt = false;
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    clear();
    addItem(QString(), 0);
    for (int i = 0; i < baum.topLevelItemCount(); ++i)
        eintragen(this, baum.topLevelItem(i), 0);
    const int platz = findData(vorher);
    setCurrentIndex(platz < 0 ? 0 : platz);
}

void TWarengruppenCombo::showPopup()
{
    fuellen();
    QComboBox::showPopup();
}

bool TWarengruppenCombo::Waehlen(int Nummer)
{
    fuellen();
    const int platz = findData(Nummer);
    if (platz < 0)
        return false;
    setCurrentIndex(platz);
    return true;
}
