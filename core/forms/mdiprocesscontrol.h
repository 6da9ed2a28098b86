#pragma once
// TMDIProcessControl_MV: the one program-wide hub between the framework base
// form (TFQuorForm_MV) and the services of the program. A base form raises
// the events below at fixed points of its life (set-up, a system-menu
// command, destruction); every service binds the events it answers when it
// is created and unbinds them when it goes:
//
//   program-wide data module   OnRegisterFormular, OnUnRegisterFormular,
//                              OnZeigeOffeneDatenbankVerbindung
//                              (_Formularsteuerung_Erzeugen, formsteuerung.h)
//   layout store               OnSaveToRegistry, OnLoadFromRegistry,
//                              OnDeleteFromRegistry, OnLoadFromRegistry_ActivePages,
//                              OnAnzeigeZuruecksetzen (TMDIUserEinstellungen_MV)
//   design data module         OnDesignManagerSetDesign
//   rights module              OnAppGuardSetObjects
//   dictionary                 OnMSSetSpracheFormular … OnMSGetTextInFremdsprache
//
// An event is bound when its function is set; an unbound event (or no
// control at all: MDIProcessControl_MV null) means the service is skipped.
// The control also holds the open-form limit and the number of registered
// forms. Main thread only.
#include <QObject>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

class QWidget;

class TMDIProcessControl_MV : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Max_MDI_Formulare READ Max_MDI_Formulare WRITE SetMax_MDI_Formulare)
    Q_PROPERTY(int Anzahl_MDI_Formulare MEMBER Anzahl_MDI_Formulare)
    Q_PROPERTY(bool MDIFormularRegistrierungActive READ MDIFormularRegistrierungActive)
public:
    explicit TMDIProcessControl_MV(QObject* owner = nullptr);
    // unbinds every event
    ~TMDIProcessControl_MV() override;

    // open-form limit; 0 (or less): no limit and no registration
    int Max_MDI_Formulare() const { return m_max; }
    void SetMax_MDI_Formulare(int wert);
    // forms registered now; only the base forms change it
    int Anzahl_MDI_Formulare = 0;
    // true while Max_MDI_Formulare > 0
    bool MDIFormularRegistrierungActive() const { return m_registrierungAktiv; }

    // false for the main window and the event-parameter window
    bool _Ist_Registrierbar(const QString& klassenName) const;
    bool _Weiteres_Formular_Erlaubt() const;
    bool _Abmeldung_Aktiv() const { return m_max > 0; }

    // --- events -----------------------------------------------------------------
    // (FormularName, Benutzer, Anzahl) -> register number, becomes the form's Tag
    std::function<int(const QString& FormularName, const QString& Benutzer, int Anzahl)> OnRegisterFormular;
    std::function<void(int Nummer)> OnUnRegisterFormular;
    std::function<void(QWidget* poFormular, bool pbActive, const QString& pcDesignCategory,
                       const QString& pcWithoutComponents)>
        OnDesignManagerSetDesign;
    std::function<void(QWidget* Sender)> OnZeigeOffeneDatenbankVerbindung;
    std::function<void(QWidget* Sender)> OnSaveToRegistry;
    std::function<void(QWidget* Sender)> OnLoadFromRegistry;
    std::function<void(QWidget* Sender)> OnDeleteFromRegistry;
    std::function<void(QWidget* Sender)> OnLoadFromRegistry_ActivePages;
    std::function<void(QObject* Sender)> OnAnzeigeZuruecksetzen;
    std::function<void(QObject* Sender, QWidget* ptForm)> OnAppGuardSetObjects;
    // answers whether the form's texts could be loaded (the form shows it)
    std::function<TErgebnis<>(QObject* Sender, QObject* ptComponent, const QString& pcFormularKlassenName)>
        OnMSSetSpracheFormular;
    // with pbMitUserAbfrage registers nothing and answers what to ask the
    // user first (a Rueckfrage, or Abgelehnt when it cannot be done); the
    // command calls again without it after the user's yes
    std::function<TErgebnis<>(QObject* Sender, QObject* ptComponent, bool pbMitUserAbfrage)> OnMSRegisterObject;
    std::function<void(QObject* Sender, QObject* ptComponent)> OnMSDeRegister_Formular;
    std::function<void(QObject* Sender)> OnMSWoerterBuch_Oeffnen;
    std::function<void(QObject* Sender, QObject* ptComponent)> OnMSWoerterBuch_Oeffnen_Objekt;
    // "Wörterbuch: Neu laden": answers whether every text could be read (the
    // asking form shows it)
    std::function<TErgebnis<>(QObject* Sender)> OnMSWoerterBuch_NeuLaden;
    std::function<QString(const QString& pcFormularKlassenName, const QString& pcText, const QString& pcArgs)>
        OnMSGetTextInFremdsprache;

    // clears every binding
    void EreignisseLoesen();

private:
    int m_max = 0;
    bool m_registrierungAktiv = false;
};

// The program-wide instance; null until the program-wide data module's
// set-up created it (and again after it was freed).
inline TMDIProcessControl_MV* MDIProcessControl_MV = nullptr;
