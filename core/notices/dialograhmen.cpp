/*
 * Supplies the common window settings, head and footer for notice windows; the caller places the
 * returned panels in its own layout.
 */
#include "core/notices/dialograhmen.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/quorform_mv.h"
#include "platform/vcl/buttons.h"

namespace dialograhmen {

void fenster(TFQuorForm_MV& f)
{
    // Call this before showing the window, since setWindowFlags hides a visible widget.
    f.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    f.zDesignCategoryName = QStringLiteral("STANDARD");
}

mv::comp::TInfoPanel* kopf(QWidget* f, const QString& titel, const QString& text, int hoehe)
{
    return fensterbau::kopf(f, titel, text, hoehe, "ipKopf");
}

// The new button is handed back through schliessen; both panel and button belong to the widget
// tree of f.
mv::comp::TInfoPanel* fuss(TFQuorForm_MV* f, QPushButton*& schliessen)
{
    auto* p = new mv::comp::TInfoPanel(f);
    p->setObjectName(QStringLiteral("ipFuss"));
    p->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptWindowFooterPanel);
    auto* l = new QHBoxLayout(p);
    l->addStretch(1);
    schliessen = mv::vcl::button(p, QStringLiteral("btn_Schliessen"), QStringLiteral("Schließen"));
    l->addWidget(schliessen);
    QObject::connect(schliessen, &QPushButton::clicked, f, [f] { f->close(); });
    return p;
}

} // namespace dialograhmen
