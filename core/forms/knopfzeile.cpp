/*
 * Builds action buttons into a layout row and puts a rights check before each action. A click and
 * a direct call both end in Ausloesen, which looks up the action, checks the noted refusals and
 * the data module, and then runs it guarded. Rechte_Merken has to run before the window's own
 * logic disables buttons.
 */
#include "core/forms/knopfzeile.h"

#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

TKnopfzeile::TKnopfzeile(mv::vcl::Form* Fenster, QBoxLayout* Zeile, QWidget* Eltern)
    : QObject(Fenster), m_fenster(Fenster), m_zeile(Zeile), m_eltern(Eltern ? Eltern : Fenster)
{
}

QPushButton* TKnopfzeile::Knopf(const char* Name, const QString& Text, std::function<void()> Aktion,
                                const QString& Hinweis)
{
    QPushButton* b = mv::vcl::button(m_eltern, QLatin1String(Name), Text, Hinweis);
    // before a closing stretch the row may have
    int platz = m_zeile->count();
    // With two buttons and a stretch, count is 3 and the new button goes in at 2, ahead of the
    // stretch.
    if (platz > 0 && m_zeile->itemAt(platz - 1)->spacerItem())
        --platz;
    m_zeile->insertWidget(platz, b);
    m_aktionen.insert(b, std::move(Aktion));
    connect(b, &QPushButton::clicked, this, [this, b] { Ausloesen(b); });
    return b;
}

void TKnopfzeile::Rechte_Merken()
{
    m_verweigert.clear();
    // isHidden tells an explicit hide apart from a window not shown yet, where isVisible would be
    // false for every button.
    for (auto it = m_aktionen.cbegin(); it != m_aktionen.cend(); ++it)
        if (!it.key()->isEnabled() || it.key()->isHidden())
            m_verweigert.insert(it.key());
}

void TKnopfzeile::Freigeben(QPushButton* Knopf, bool An)
{
    Knopf->setEnabled(An && !m_verweigert.contains(Knopf));
}

bool TKnopfzeile::Recht_Pruefen(QPushButton* Knopf)
{
    if (m_verweigert.contains(Knopf)) {
        mv::vcl::messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    return !_dataGlobal || _Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(m_fenster));
}

void TKnopfzeile::Ausloesen(QPushButton* Knopf)
{
    const auto it = m_aktionen.constFind(Knopf);
    if (it == m_aktionen.cend() || !Recht_Pruefen(Knopf))
        return;
    // Copied because the action may add buttons or close the window, which would invalidate the
    // iterator.
    const std::function<void()> aktion = *it;
    mv::vcl::guarded([&] { aktion(); });
}
