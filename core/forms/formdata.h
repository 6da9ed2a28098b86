#pragma once
// The form companion TqvFormData and its program-wide server
// TqvFormData_Server: a second way to give a window the framework services
// (system-menu commands, saved layout, rights, design, dictionary) without
// deriving it from TFQuorForm_MV. The form carries a companion; the one
// server (on the form-framework data module TDM_Haupt_Application) raises
// the events the application answers. The companion also carries the data
// of the form's side bar, document filing and document archive.
//
//   class TFLagerplatz : public mv::vcl::Form {
//       explicit TFLagerplatz(QWidget* owner) : Form(owner)
//       {
//           onCreate = …; onShow = …;           // the form's own handlers first,
//           m_formData = new TqvFormData(this);  // then the companion
//           m_formData->setObjectName("qvFormData");
//       }
//   };
//
// The companion binds to the server when it is made (and binds every other
// companion still without one); it then runs before the form's own create
// handler (system menu, loading the user's layout) and before its first show
// handler (loading when not done, rights, design), and saves the layout when
// the form goes. Without a server every service is skipped.
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>

#include "core/forms/formtypen.h"

class QTimer;
class QWidget;
class TqvFormData;

namespace mv::vcl { class Form; }

// the nine service switches; a service runs only when it is on both on the
// companion and on the server
struct TqvFormDataSchalter {
    bool Active_SystemMenu = true;
    bool Active_AnzeigeZurueckSetzen = true;
    bool Active_AnzeigeOffeneTbl = true;
    bool Active_Mehrsprachigkeit = true;
    bool Active_AppGuard = true;
    bool Active_DesignManager = true;
    bool Active_UserEinstellungen_Laden = true;
    bool Active_UserEinstellungen_Speichern = true;
    bool Active_RegisterForm = true;
};

class TqvFormData_Server : public QObject, public TqvFormDataSchalter {
    Q_OBJECT
public:
    // becomes the program-wide server when there is none yet
    explicit TqvFormData_Server(QObject* owner = nullptr);
    ~TqvFormData_Server() override;

    // (Sender = the companion, Owner = its form, poqvFormData = the companion)
    using Ereignis = std::function<void(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData)>;
    Ereignis OnAnzeigeZurueckSetzen;
    Ereignis OnAnzeigeOffeneTbl;
    std::function<QString(const QString& pcFormularKlassenName, const QString& pcText, const QString& pcArgs)>
        OnMS_GetTextInFremdsprache;
    Ereignis OnMS_RegisterObject;
    Ereignis OnMS_WoerterBuch_Oeffnen_Object;
    Ereignis OnMS_WoerterBuch_Oeffnen;
    Ereignis OnMS_WoerterBuch_NeuLaden;
    Ereignis OnAppGuard_Form_Einstellen;
    Ereignis OnDesignManager_Form_Einstellen;
    Ereignis OnUserEinstellungen_Speichern;
    Ereignis OnUserEinstellungen_Laden;
    std::function<void(TqvFormData* Sender, QWidget* Owner, TqvFormData* poqvFormData, bool& pbContinue)>
        OnSetWindowSysMenu;
    std::function<void(TqvFormData* Sender, TqvFormData* poqvFormData, TRegisterFormTyps ptRegisterFormTyps,
                       const QString& pcRegisterFormTypsName)>
        OnRegisterForm;
    // declared for completeness: errors nobody caught go to the main
    // window's exception handler, no companion raises this
    std::function<void(TqvFormData* Sender, const std::exception* E, QObject* poDataComponent,
                       const QString& pcRoutineName, const QString& pcInfoText)>
        OnExceptionEvent;

    int zVersion = 1;
};

// the program-wide server (null while there is none)
inline TqvFormData_Server* qvFormData_Server_Programm = nullptr;

class TqvFormData : public QObject, public TqvFormDataSchalter {
    Q_OBJECT
public:
    // the companion's own system-menu commands
    enum : int {
        cmdAnzeigeZuruecksetzen = 1126,
        cmdOffeneTabellen = 1129,
        cmdSQLAnzeige = 1130,
        cmdSpracheRegistrieren = 1131,
        cmdWoerterbuchFormular = 1132,
        cmdWoerterbuchKomplett = 1133,
        cmdWoerterbuchNeuLaden = 1134
    };

    // owner: the form (or frame) the companion serves
    explicit TqvFormData(QWidget* owner);
    // saves the user's layout first when the form did not already
    ~TqvFormData() override;

    // --- layout ---------------------------------------------------------------
    TFormSaveMode Quor_FormSave = smSizePos;
    TwwGridSave Quor_wwGridSave = sgYes;
    TActivePageSave Quor_ActivePageSave = saNo;
    bool Quor_AnzeigeZurueckSetzen = false;
    bool SQL_Anzeige() const { return m_sqlAnzeige; }
    // stores the switch; updates command 1130 of the form's system menu
    void SetSQL_Anzeige(bool wert);

    // --- design ------------------------------------------------------------------
    QString Design_CategoryName = QStringLiteral("STANDARD");
    QString Design_WithoutComponents;

    // --- side bar --------------------------------------------------------------------
    QPointer<QObject> ESB_Owner;
    QPointer<QWidget> ESB_Parent;
    QPointer<QObject> ESB_ExtendedSideBar;
    QPointer<QObject> ESB_AdvOfficePagerOfficeStyler;
    int ESB_Width_Min = 59;
    int ESB_Width_Open = 450;
    int ESB_Timer_Aktualisieren_Interval = 300;

    // --- document filing -----------------------------------------------------------------
    bool DokuAblage_Active = false;
    QPointer<QObject> DokuAblage_Container;
    QPointer<QObject> DokuAblage_Fenster;
    TDokumentMode DokuAblage_DokuMode = dmIgnorieren;
    bool DokuAblage_Geladen = false;
    QStringList DokuAblage_RubrikenIDStr;
    int DokuAblage_RubrikTag = 0;
    QString DokuAblage_PosID;
    QString DokuAblage_DokuRubrik;
    QString DokuAblage_IDStr;

    // --- document archive ------------------------------------------------------------------
    bool DMS_Active = false;
    QPointer<QObject> DMS_Container;
    QPointer<QObject> DMS_Fenster;
    bool DMS_Geladen() const { return m_dmsGeladen; }
    void SetDMS_Geladen(bool wert) { m_dmsGeladen = wert; }
    TDMS_GruppenTyp DMS_GruppenTyp = gt_None;
    // writing 0 stores -1 (no group / process)
    int DMS_Gruppen_Nr() const { return m_dmsGruppenNr; }
    void SetDMS_Gruppen_Nr(int wert) { m_dmsGruppenNr = wert == 0 ? -1 : wert; }
    int DMS_Vorgang_Nr() const { return m_dmsVorgangNr; }
    void SetDMS_Vorgang_Nr(int wert) { m_dmsVorgangNr = wert == 0 ? -1 : wert; }
    QString DMS_Gruppen_Text;
    QString DMS_ArtikelNr;
    QString DMS_Aenderungsindex;
    bool DMS_View_Spalte_Index = false;
    bool Wiedervorlage_Active = false;

    // --- events the form answers ---------------------------------------------------------------
    std::function<void(TqvFormData* Sender)> OnGetIndexDataForScanSnap;
    std::function<void(TqvFormData* Sender)> OnESBAktualisieren;
    std::function<void(TqvFormData* Sender, QString& pcKeyWords, QString& pcKeyWords_Bezeichner,
                       QString& pcKeyWords_Name)>
        OnGetIndexDataForDMS;
    std::function<void(TqvFormData* Sender, int piDMS_Gruppe_NR, const QString& pcFunktion_Name, int piDokTypNr,
                       const QString& pcDokFileName)>
        OnActionOnDokArchived;
    std::function<QString(TqvFormData* Sender, int piDMS_Gruppe_NR, const QString& pcFunktion_Name, int piDokTypNr,
                          const QString& pcDokFileName, QString& pcAenderungsindex)>
        OnGetFunktionData;

    int zVersion = 1;

    // --- state ------------------------------------------------------------------------------------
    TqvFormData_Server* Server() const { return m_server; }
    // the form or frame served
    QWidget* OwnerControl() const { return m_owner; }
    // the owner when it is a form
    mv::vcl::Form* OwnerForm() const;
    // the owner's class name: the layout key
    QString OwnerKlassenName() const { return m_ownerKlasse; }
    bool UserEinstellungenGeladen() const { return m_geladen; }
    // the companion put its own entries into the form's system menu
    bool EigeneMenueEintraege() const { return m_eigeneEintraege; }

    // 0: refresh the side bar now (a waiting refresh is dropped);
    // 1: refresh once ESB_Timer_Aktualisieren_Interval ms passed without
    // another call
    void ESB_Aktualisieren(int modus);

    // Binds every companion still without a server to the program-wide one.
    static void AlleBinden();

private:
    bool schalterAn(bool TqvFormDataSchalter::*schalter) const;
    bool darf(bool TqvFormDataSchalter::*schalter) const;
    void raise(const TqvFormData_Server::Ereignis TqvFormData_Server::*ereignis,
               bool TqvFormDataSchalter::*schalter);
    void registerForm(TRegisterFormTyps typ);
    void binden(TqvFormData_Server* server);
    void ownerCreate();
    void ownerErsteAnzeige();
    void systemMenuAufbauen();
    bool systemBefehl(int id);
    void userEinstellungenLaden();
    void formGeht();
    QString uebersetzt(const QString& text) const;

    QPointer<TqvFormData_Server> m_server;
    QPointer<QWidget> m_owner;
    QString m_ownerKlasse;
    QTimer* m_timer;
    bool m_sqlAnzeige = false;
    bool m_dmsGeladen = false;
    int m_dmsGruppenNr = -1;
    int m_dmsVorgangNr = -1;
    bool m_geladen = false;
    bool m_createGelaufen = false;
    bool m_showGelaufen = false;
    bool m_eigeneEintraege = false;
    bool m_gespeichert = false;
};
