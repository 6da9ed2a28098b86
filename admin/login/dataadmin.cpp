/*
 * Keeps one administrator-mode flag and pushes each change to the label and menu action bound by
 * the main window. Typed text is checked against a stored password that starts as the built-in
 * default.
 */
#include "admin/login/dataadmin.h"

#include <QAction>
#include <QLabel>

#include "admin/login/fadmin.h"
#include "admin/rights/sicherheit.h"

T_dataAdmin::T_dataAdmin(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataAdmin"));
    m_passwort = TAppGuardSicherheit::Standard().AdminModusKennwort;
}

bool T_dataAdmin::_Admin_Passwort_Pruefen(const QString& eingabe) const
{
    TAppGuardSicherheit s;
    s.AdminModusKennwort = m_passwort;
    return s.AdminModusKennwort_Pruefen(eingabe);
}

void T_dataAdmin::_Admin_Modus_Setzen(bool an)
{
    Admin_Modus = an;
    // A QPointer turns null once its widget is gone, so the flag can be set without a main window.
    if (lStatusAdmin)
        lStatusAdmin->setText(an ? QStringLiteral("Admin !") : QString());
    if (mnuAdminbereich)
        mnuAdminbereich->setEnabled(an);
}

void T_dataAdmin::_Admin_Dialog()
{
    auto* dlg = mv::vcl::createForm<TFAdmin>(this, nullptr);
    dlg->showModal();
    dlg->free();
}
