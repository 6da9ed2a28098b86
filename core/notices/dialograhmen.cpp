#include "core/notices/dialograhmen.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "components/infopanel/infopanel.h"
#include "core/forms/quorform_mv.h"

namespace dialograhmen {

void fenster(TFQuorForm_MV& f)
{
    f.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    f.zDesignCategoryName = QStringLiteral("STANDARD");
}

mv::comp::TInfoPanel* kopf(QWidget* f, const QString& titel, const QString& text, int hoehe)
{
    auto* p = new mv::comp::TInfoPanel(f);
    p->setObjectName(QStringLiteral("ipKopf"));
    p->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptStaticPanel);
    p->SetTitle(titel);
    p->SetCaption(text);
    p->setMinimumHeight(hoehe);
    return p;
}

mv::comp::TInfoPanel* fuss(TFQuorForm_MV* f, QPushButton*& schliessen)
{
    auto* p = new mv::comp::TInfoPanel(f);
    p->setObjectName(QStringLiteral("ipFuss"));
    p->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptWindowFooterPanel);
    auto* l = new QHBoxLayout(p);
    l->addStretch(1);
    schliessen = new QPushButton(QStringLiteral("Schließen"), p);
    schliessen->setObjectName(QStringLiteral("btn_Schliessen"));
    l->addWidget(schliessen);
    QObject::connect(schliessen, &QPushButton::clicked, f, [f] { f->close(); });
    return p;
}

} // namespace dialograhmen
