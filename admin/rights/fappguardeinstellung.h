#pragma once
// TFAppGuardEinstellung ("ApplicationGuard - Einstellungen"): the
// administrator's window for users, groups and rights, opened from the main
// menu item "Sicherheitseinstellung". Pages: "Gruppen" (groups and their
// users), "Anwender" (users), "Objektinspektor" (rights of single
// components, objektinspektor.h), "Formulare" (registered forms), "Rechte"
// (every right by group, form and component) and "Änderungsprotokoll"
// (APPGUARD_PROTOKOLL, written by the database). The lists run in the
// window's transaction IBTransView; every change goes through the rights
// administration (rechteverwaltung.h) in its own transaction and sets the
// modified flag, and closing the window after a change rebuilds the rights
// text (APPLICATIONGUARD.APPGUARDDATA); without a change the text stays as
// it was.
//
// The window opens only for users who may change the security settings;
// the user and group buttons and "Übernehmen" need the right to change user
// settings.
#include <QPointer>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TAppGuardObjektinspektor;
class TAppGuardVerwaltung;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFAppGuardEinstellung : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFAppGuardEinstellung(QWidget* owner = nullptr);
    ~TFAppGuardEinstellung() override;

    // --- state -----------------------------------------------------------------------
    // a user, group or right was changed: the rights text is rebuilt at close
    bool Geaendert = false;
    // a user or group dialog is open (the object inspector pauses)
    bool DialogOffen = false;
    // the logged-in user may change user settings (AG_USER_AENDERN)
    bool DarfAendern = false;
    TAppGuardVerwaltung* Verwaltung;
    TAppGuardObjektinspektor* Objektinspektor;

    // --- components ------------------------------------------------------------------
    QTabWidget* AdvOP_AppGuard;
    QWidget *tsGruppen, *tsAnwender, *tsObjektinspektor, *tsFormulare, *tsRechte, *tsProtokoll;
    mv::db::Transaction* IBTransView;
    mv::db::Query *IBDS_Gruppen, *IBQGruppenAnwender, *IBDS_Anwender, *IBDS_Formulare, *IBDS_Protokoll, *IBQ_Rechte;
    mv::db::DataSource *DS_Gruppen, *DS_GruppenAnwender, *DS_Anwender, *DS_Formulare, *DS_Protokoll, *DS_Rechte;
    mv::comp::TwowDBGrid *grdGruppen, *grdGruppenAnwender, *wwDBGrid1, *grdFormulare, *grdRechte, *grdProtokoll;
    QPushButton *btnGruppeNeu, *btnGruppeAendern, *btnGruppeLoeschen;
    QPushButton *btnAnwenderNeu, *btnAnwenderAendern, *btnAnwenderLoeschen;
    QComboBox* wwDBCBox_Sort_Anwender;
    QComboBox* cbAnwender;
    QPushButton* btnRechteAktualisieren;
    QPushButton* btnAppDataAltUebernehmen;
    QPushButton* AdvGlowBtn_Print;
    QPushButton* btnClose;

    // --- actions (the buttons' handlers) -------------------------------------------------
    void btnGruppeNeuClick();
    void btnGruppeAendernClick();
    void btnGruppeLoeschenClick();
    void btnAnwenderNeuClick();
    void btnAnwenderAendernClick();
    void btnAnwenderLoeschenClick();
    void btnRechteAktualisierenClick();
    void btnAppDataAltUebernehmenClick();
    void AdvGlowBtn_PrintClick();
    // the tab click: pending edits posted, the lists reopened
    void AdvOP_AppGuardTabClick();

    // the group list (and the group filter of page "Rechte")
    void _Gruppen_Laden();
    // the users of the current group
    void _Gruppe_Anwender_Laden();
    // the user list in the chosen order
    void _Anwender_Laden();
    // the number of the highlighted group / user (0 when none)
    int Aktuelle_Gruppe() const;
    int Aktueller_Anwender() const;
    // after a change of the rights of single components
    void Rechte_Geaendert() { Geaendert = true; }

protected:
    void FormCreate() override;
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void knoepfeSetzen();
    bool oeffnen(mv::db::Query* q, const QString& meldung);
    void listenOeffnen();
    int gruppenDialog(int Nummer);
    int anwenderDialog(int Nummer);
    bool m_verweigert = false;
    bool m_geschlossen = false;
};
