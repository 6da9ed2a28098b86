// The main window's services from the administration (verwaltungsdienste.h),
// bound to this run's modules: the rights component becomes the main
// window's "AppGuard", the users' data go to T_dataUser, the administrator
// mode to T_dataAdmin, the password change to the run's login, and the
// maintenance check of T_dataSystem reports to the main window, whose panel
// follows the rules of TWartungshinweis.
#include <QLabel>
#include <QPointer>

#include "admin/login/anmeldung.h"
#include "admin/login/dataadmin.h"
#include "admin/login/fanmeldedialog.h"
#include "admin/rights/appguard.h"
#include "admin/rights/sicherheit.h"
#include "admin/system/datasystem.h"
#include "admin/userdata/datauser.h"
#include "admin/wartung/wartung.h"
#include "apps/moltrevo/programm.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/main/geheimnisse.h"
#include "core/main/haupt.h"
#include "core/main/intro.h"
#include "core/main/verwaltungsdienste.h"

void TProgramm::verwaltungsdiensteEinrichten()
{
    m_wartung = std::make_unique<TWartungshinweis>();
    TVerwaltungsdienste d;

    d.Rechtekomponente_Erzeugen = [this](TFHaupt& h) -> QObject* {
        m_appGuard = new TApplicationGuard(&h);
        return m_appGuard;
    };

    d.IBUser_Automatisch_Setzen = [](bool automatisch) {
        if (_dataUser)
            _dataUser->IBUser_Automatic = automatisch;
    };
    d.Anmeldeprotokoll_Schreiben = [](int art) {
        if (_dataUser)
            _dataUser->_User_Anmeldeprotokoll_Schreiben(art);
    };
    d.Abmelden = [](const QString& name) {
        if (_dataUser)
            _Ergebnis_Zeigen(_dataUser->_User_AusLoggen(name), QStringLiteral("_User_AusLoggen"));
    };
    // a setting that cannot be read is told and counts as not set
    d.Aufgabentimer_Einstellung = [](const QString& name, int& sekunden, bool& ton) {
        if (!_dataUser)
            return false;
        const TErgebnis<bool> r = _dataUser->_User_GetAufgabenTimerEinstellung(name, sekunden, ton);
        return _Ergebnis_Zeigen(r, QStringLiteral("_User_GetAufgabenTimerEinstellung")) && *r;
    };
    d.EDI_Statusinfo_Anzeigen = [](const QString& name) {
        if (!_dataUser)
            return false;
        const TErgebnis<bool> r = _dataUser->_User_GetEDIStatusInfoAnzeige(name);
        return _Ergebnis_Zeigen(r, QStringLiteral("T_dataUser._User_GetEDIStatusInfoAnzeige()")) && *r;
    };
    d.Auswertung_Offene_Auftraege = [](const QString& name) {
        if (!_dataUser)
            return false;
        const TErgebnis<bool> r = _dataUser->_User_GetAuswertungOffeneAuftraege(name);
        return _Ergebnis_Zeigen(r, QStringLiteral("T_dataUser._User_GetAuswertungOffeneAuftraege()")) && *r;
    };
    d.NewsFlash_Einstellung = [](const QString& name, QString& einstellung) {
        if (_dataUser)
            _Ergebnis_Zeigen(_dataUser->_User_GetNewsFlashEinstellung(name, einstellung),
                             QStringLiteral("_User_GetNewsFlashEinstellung"));
    };

    d.Admin_Dialog = [] {
        if (_dataAdmin)
            _dataAdmin->_Admin_Dialog();
    };
    d.Admin_Anzeige_Binden = [](QLabel* status, QAction* menue) {
        if (!_dataAdmin)
            return;
        _dataAdmin->lStatusAdmin = status;
        _dataAdmin->mnuAdminbereich = menue;
    };

    d.Passwort_Aendern = [this] {
        if (m_anmeldung)
            m_anmeldung->_Passwort_Aendern_Dialog();
    };
    // the user of /U (or of the login dialog) through his own database
    // login, as the login would reconnect him; the built-in administrator
    // has no such login
    d.Startanmeldung = [](const QString& iniDatei, const QString& name) -> QStringList {
        if (name.trimmed().isEmpty())
            return {};
        const TAppGuardSicherheit s = TAppGuardSicherheit::Lesen(iniDatei);
        if (name.trimmed().compare(s.AdminName.trimmed(), Qt::CaseInsensitive) == 0)
            return {};
        _Geheimnis_Merken(s.DB_Benutzer_Passwort);
        return s.Anmeldeparameter(name.trimmed());
    };
    // the splash steps aside while the user types, and shows the rest of
    // the start again
    d.Anmeldedialog = [](const QString& hinweis, QString& name, QString& kennwort) {
        const bool splash = FIntro && FIntro->isVisible();
        if (splash)
            FIntro->hide();
        const bool ok = TFAnmeldedialog::Execute(hinweis, name, kennwort);
        if (splash && ok && FIntro)
            FIntro->show();
        return ok;
    };
    d.Datenbankrechte_Geprueft = [] { return _dataUser && _dataUser->_Rechte_Geprueft(); };

    d.Wartungspruefung_Binden = [](TFHaupt& h) {
        if (!_dataSystem || !_dataSystem->WartungPruefung)
            return;
        TWartungPruefung* w = _dataSystem->WartungPruefung;
        QPointer<TFHaupt> haupt(&h);
        w->IniDatei = Ini_Datei;
        w->NeueVersion_Anzeigen = [haupt](bool an) {
            if (haupt)
                haupt->_NeueVersion_Anzeigen(an);
        };
        w->Wartungshinweis_Anzeigen = [haupt](bool irgendeine, bool angekuendigt, bool laeuft, const QString& beginn,
                                              const QString& ende) {
            if (haupt)
                haupt->_Wartungshinweis_Anzeigen(irgendeine, angekuendigt, ende, beginn, laeuft);
        };
        w->DMS_Status_Setzen = [haupt](const TWartungStatus& s) {
            if (!haupt)
                return;
            haupt->lDMSStatus->setText(s.DMS_Text);
            if (s.DMS_Hint_Setzen)
                haupt->lDMSStatus->setToolTip(s.DMS_Hint);
        };
    };
    d.Wartungspruefung_Aktivieren = [](bool aktiv) {
        if (_dataSystem)
            _dataSystem->_Set_WartungPruefen_Aktiv(aktiv);
    };
    d.Wartung_Pruefen = [] {
        if (_dataSystem)
            _dataSystem->_WartungPruefen();
    };
    d.Wartungshinweis = [this](bool irgendeine, bool angekuendigt, bool laeuft, const QString& beginn,
                               const QString& ende) {
        TWartungsanzeige a;
        if (!m_wartung)
            return a;
        const TWartungshinweisAnzeige w =
            m_wartung->_Wartungshinweis_Anzeigen(irgendeine, angekuendigt, laeuft, beginn, ende);
        a.Aendern = w.art != TWartungshinweisAnzeige::Art::Unveraendert;
        a.Farbe = w.farbe;
        a.Titel = w.titel;
        a.Text = w.text;
        a.Verbindungen_Trennen = w.verbindungenTrennen;
        a.Programm_Beenden = w.programmBeenden;
        return a;
    };

    Verwaltungsdienste() = std::move(d);
}

void TProgramm::verwaltungsdiensteLoesen()
{
    Verwaltungsdienste() = TVerwaltungsdienste();
    if (_dataSystem && _dataSystem->WartungPruefung) {
        TWartungPruefung* w = _dataSystem->WartungPruefung;
        w->NeueVersion_Anzeigen = nullptr;
        w->Wartungshinweis_Anzeigen = nullptr;
        w->DMS_Status_Setzen = nullptr;
    }
    m_wartung.reset();
}
