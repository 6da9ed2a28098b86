#pragma once
// The register of form classes and data modules of the main program.
//
// The main menu and the form launcher name every window by its class
// ("TFAuftrag") and every business data module by its name ("T_dataAuftrag").
// A subsystem makes its windows and modules known here, so that the menu
// and the launcher reach them without knowing their headers:
//
//   void Formulare_Auftraege_Registrieren(TFormularRegister& r)
//   {
//       r.registrieren<TFAuftrag>(QStringLiteral("TFAuftrag"));
//       r.modulRegistrieren<T_dataAuftrag>(QStringLiteral("T_dataAuftrag"));
//   }
//
// and names that routine in its CMakeLists.txt:
//
//   mv_formulare_registrieren(mv_orders Formulare_Auftraege_Registrieren)
//
// The main program calls every such routine before its start-up. A menu
// entry or launcher procedure whose form class is not registered stays
// disabled with the tooltip "noch nicht verfügbar".
//
// The register also keeps each class's most recently created instance (the
// program-wide form variable: FAuftrag for TFAuftrag) and each module's one
// instance once the program block created it.
//
// Calls between the core and the modules of later subsystems go through
// Qt's meta-object system by the routine's name (Q_INVOKABLE in the module,
// _Modul_Aufrufen here), so that neither side needs the other's header.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/vcl/form.h"

// the text of a window or command that no subsystem offers yet
inline const QString Noch_Nicht_Verfuegbar = QStringLiteral("noch nicht verfügbar");

class TFormularRegister {
public:
    using Formularfabrik = std::function<mv::vcl::Form*(QWidget* owner)>;
    using Modulfabrik = std::function<QObject*(QObject* owner)>;

    static TFormularRegister& instance();

    // --- forms -------------------------------------------------------------
    void registrieren(const QString& klasse, Formularfabrik fabrik);
    template <class T>
    void registrieren(const QString& klasse)
    {
        registrieren(klasse, [](QWidget* owner) -> mv::vcl::Form* { return mv::vcl::createForm<T>(owner); });
    }
    void entfernen(const QString& klasse);
    bool vorhanden(const QString& klasse) const;
    QStringList klassen() const;
    // Creates the form (its create step has run) and remembers it as the
    // class's latest instance; nullptr when the class is not registered.
    // Errors of the form's creation reach the caller.
    mv::vcl::Form* erzeugen(const QString& klasse, QWidget* owner) const;
    // the latest living instance of the class (nullptr when none)
    mv::vcl::Form* letzteInstanz(const QString& klasse) const;
    // living forms of the class, in creation order
    QList<mv::vcl::Form*> instanzen(const QString& klasse) const;

    // --- data modules ----------------------------------------------------------
    void modulRegistrieren(const QString& name, Modulfabrik fabrik);
    template <class T>
    void modulRegistrieren(const QString& name)
    {
        modulRegistrieren(name, [](QObject* owner) -> QObject* { return new T(owner); });
    }
    void modulEntfernen(const QString& name);
    bool modulVorhanden(const QString& name) const;
    // Creates the module once (later calls give the same instance); nullptr
    // when it is not registered.
    QObject* modulErzeugen(const QString& name, QObject* owner);
    // the module's instance, nullptr while it does not exist
    QObject* modul(const QString& name) const;
    // a module made elsewhere (the program block's own modules)
    void modulSetzen(const QString& name, QObject* instanz);

    // forgets the module instances (the program freed them); the
    // registrations stay
    void moduleVergessen();
    // tests: forget every class, module and instance
    void leeren();

private:
    TFormularRegister() = default;
    struct Klasse {
        Formularfabrik fabrik;
        mutable QList<QPointer<mv::vcl::Form>> instanzen;
    };
    QHash<QString, Klasse> m_klassen;
    QHash<QString, Modulfabrik> m_modulfabriken;
    QHash<QString, QPointer<QObject>> m_module;
};

inline TFormularRegister& Formularregister() { return TFormularRegister::instance(); }

// True when the object offers an invokable routine of that name (any
// parameters).
bool _Hat_Routine(const QObject* objekt, const char* name);

// Reports that a module or form lacks a routine a by-name call expected
// (or has it with other parameters): a warning in the log every time, and
// once per class and routine in a run the problem report of the data module
// (routine "_Modul_Aufrufen"), so that a misnamed call is seen instead of
// silently doing nothing.
void _Routine_Fehlt_Melden(const QObject* objekt, const char* name);

// Calls an invokable routine of a module or form by name. False and no call
// when the object is null (a module or window no subsystem offers: nothing
// to do); false and a report (_Routine_Fehlt_Melden) when the object exists
// but the call cannot be made. Arguments and the return value as with
// QMetaObject::invokeMethod (Q_ARG, Q_RETURN_ARG).
template <class... Args>
bool _Modul_Aufrufen(QObject* objekt, const char* name, Args&&... args)
{
    if (!objekt)
        return false;
    if (!_Hat_Routine(objekt, name)
        || !QMetaObject::invokeMethod(objekt, name, Qt::DirectConnection, std::forward<Args>(args)...)) {
        _Routine_Fehlt_Melden(objekt, name);
        return false;
    }
    return true;
}
