#pragma once
// TFQuorForm_MV: the base form of the program's windows (business MDI
// children, dialogs, the main window). It adds no controls; it gives every
// window the design, the translation into the user's language, the user's
// rights, the registration in the open-forms register with the open-form
// limit, the framework's system-menu commands and the saved layout, all
// through the events of the MDI form control (MDIProcessControl_MV).
//
// A business form:
//
//   class TFKunde : public TFQuorForm_MV {
//       Q_OBJECT
//   public:
//       explicit TFKunde(QWidget* owner = nullptr) : TFQuorForm_MV(owner)
//       {
//           setFormStyle(mv::vcl::FormStyle::MdiChild);
//           zDesignCategoryName = QStringLiteral("STANDARD");
//           zQuorActivePageSave = saYes;
//           // build the controls here (named: setObjectName), grids with
//           // their columns, data sources and queries
//       }
//   protected:
//       void FormCreate() override { /* runs after the set-up */ }
//   };
//   auto* f = mv::vcl::createForm<TFKunde>(mainWindow);
//   f->show();   // nothing happens when the open-form limit refused it
//
// Set-up (_Initialisieren, run by the create step before FormCreate):
// design, language, rights, registration (a form beyond the limit closes
// itself), system menu (1124 when a layout flag is on, 1127–1130, 1125,
// 1126), saved layout. Destruction (after the form's own destroy handler):
// unregistration, the dictionary's notice, the layout is saved.
// An MDI child frees itself when closed (its close handler may choose
// otherwise).
#include <QString>

#include "core/forms/formtypen.h"
#include "platform/vcl/form.h"

class TFQuorForm_MV : public mv::vcl::Form {
    Q_OBJECT
    Q_PROPERTY(bool zQuorSQLAnzeige READ zQuorSQLAnzeige WRITE SetzQuorSQLAnzeige)
    Q_PROPERTY(bool zDesignActive MEMBER zDesignActive)
    Q_PROPERTY(QString zDesignCategoryName MEMBER zDesignCategoryName)
    Q_PROPERTY(QString zDesignWithoutComponents MEMBER zDesignWithoutComponents)
    Q_PROPERTY(QString zMSSpracheAnwender MEMBER zMSSpracheAnwender)
    Q_PROPERTY(QString zMSSpracheFormular MEMBER zMSSpracheFormular)
public:
    // the framework's system-menu commands
    enum : int {
        cmdAnzeigeZuruecksetzen = 1124,
        cmdSQLAnzeige = 1125,
        cmdOffeneTabellen = 1126,
        cmdSpracheRegistrieren = 1127,
        cmdWoerterbuchFormular = 1128,
        cmdWoerterbuchKomplett = 1129,
        cmdWoerterbuchNeuLaden = 1130
    };

    explicit TFQuorForm_MV(QWidget* owner = nullptr);
    ~TFQuorForm_MV() override;

    // --- published settings (set them in the constructor) ----------------------
    TDokumentMode zQuorDokuMode = dmIgnorieren;
    QString zQuorDokuRubrik;
    TFormSaveMode zQuorFormSave = smSizePos;
    TSplitterSave zQuorSplitterSave = spYes;
    TGridSave zQuorGridSave = sgYes;
    TActivePageSave zQuorActivePageSave = saNo;
    bool zDesignActive = true;
    QString zDesignCategoryName;
    // comma-separated names of components the design leaves alone
    QString zDesignWithoutComponents;
    QString zMSSpracheAnwender = QStringLiteral("DE");
    QString zMSSpracheFormular = QStringLiteral("DE");

    // SQL display switch (business routines show each statement first)
    bool zQuorSQLAnzeige() const { return m_sqlAnzeige; }
    // stores the switch and sets the check mark of command 1125
    void SetzQuorSQLAnzeige(bool wert);

    // position/size, splitters, grids or active pages are kept
    bool LayoutFlagAn() const;

    // The old create order: FormCreate runs before the set-up (set it in
    // the constructor); default: after it.
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void SetOldCreateOrder(bool wert) { m_oldCreateOrder = wert; }

    // the after-create set-up; may run again after a change of form style
    // (the form is registered and its menu built once)
    void _Initialisieren();
    // the text in the user's language (the text itself without dictionary)
    QString _Text_Uebersetzen(const QString& klassenName, const QString& text, const QString& args) const;
    // restores the active pages (call it from the show handler)
    void _AktiveSeiten_Laden();

    // the set-up registered this form (its Tag is its register number)
    bool Registriert() const { return m_registriert; }
    // the set-up refused it at the open-form limit
    bool Abgewiesen() const { return m_abgewiesen; }

protected:
    // the create handler of the form
    virtual void FormCreate() {}

    void initialize() override;
    void doCreate() final;
    void doClose(mv::vcl::CloseAction& action) override;
    void doDestroy() override;
    bool systemCommand(int id) override;

private:
    void systemMenuAufbauen();

    bool m_sqlAnzeige = false;
    bool m_oldCreateOrder = false;
    bool m_createGelaufen = false;
    bool m_registriert = false;
    bool m_abgewiesen = false;
    bool m_menuGebaut = false;
    bool m_eingerichtet = false;
    bool m_abgemeldet = false;
};
