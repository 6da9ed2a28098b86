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
// The main program calls every such routine before its start-up. Every
// class or module a source of the program names is registered (the tests
// scan the sources and walk the launcher's ways against the running
// program); one that is not is a fault of the program, reported by name
// when a command meets it (_Nicht_Enthalten_Melden).
//
// The register also keeps each class's most recently created instance (the
// program-wide form variable: FAuftrag for TFAuftrag) and each module's one
// instance once the program block created it.
//
// A call into a rule of another area goes through a typed interface
// (core/schnittstellen/schnittstellen.h), whose implementations the areas
// register in the same routine. The register opens a window by its class
// name where data names the window (menu entries, rights, launcher
// procedures); the calls by a routine's name that remain go through Qt's
// meta-object system (Q_INVOKABLE in the module, _Modul_Aufrufen here).
//
// Hand-over: what a form (or module) exchanges by name with the code that
// opens it is declared on its class, and the register keeps each class's
// meta-object, so that the declaration is known before an instance exists:
//   - a value it takes or gives back (a key, a filter, the picked record):
//     a Q_PROPERTY of that name;
//   - a routine: Q_INVOKABLE (with the parameters the callers pass);
//   - a program-wide hand-over string it reads or fills (Formular_Schluessel
//     ... _4, Auswahl_Nummer, Auswahl_Name, Auswahl_Zusatz, core/globals.h),
//     a field of the hand-over block of _dataGlobal (Uebergabe_Text_1 ...),
//     or a control the caller sets directly: its name in the class info
//     "Uebergabe" (names separated by blanks or commas):
//
//   class TFAufliste : public TFQuorForm_MV {
//       Q_OBJECT
//       Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name")
//       Q_PROPERTY(int KundenNr READ KundenNr WRITE SetKundenNr)
//       ...
//
// The form launcher lists each of its ways into a form with the names it
// hands over (TUebergabeWeg); a name the form does not declare is reported
// like a missing routine (_Uebergabe_Fehlt_Melden), and the tests walk every
// way against the register of the linked program (pruefen).
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/launcher/formuebergabe.h"
#include "platform/vcl/form.h"

// The report of a form class ("TFAuftrag") or module ("T_dataAufg",
// "TDM_DMS") that this program does not contain: "Das Fenster „TFAuftrag“
// ist in diesem Programm nicht enthalten." for a form class, "Der
// Programmteil „…“ …" for a module. Such a name is a fault of the program
// (every name its sources hand to the register is registered), so the
// report is a warning in the log and an error box, each time a command
// meets it.
QString _Nicht_Enthalten_Text(const QString& Name);
void _Nicht_Enthalten_Melden(const QString& Name);

// One way by which code reaches a form class or data module by name, with
// every name it hands over or takes back.
struct TUebergabeWeg {
    // the procedure that takes the way ("_Reservierungen_Oeffnen")
    QString Aufrufer;
    // the form class or data module ("TFReservierungen", "T_dataAuftrag")
    QString Klasse;
    // the folder of the subsystem that offers the class ("stock")
    QString Teilsystem;
    // values and program-wide strings by name, routines with their
    // parameter types ("_Sortierung_Setzen(QString)")
    QStringList Namen;
    bool Modul = false;
};

// What a walk over ways and register found.
struct TUebergabePruefung {
    // names and classes that do not exist, one line each
    QStringList Fehler;
};

class TFormularRegister {
public:
    using Formularfabrik = std::function<mv::vcl::Form*(QWidget* owner)>;
    using Modulfabrik = std::function<QObject*(QObject* owner)>;

    static TFormularRegister& instance();

    // --- forms -------------------------------------------------------------
    // `meta`: the class's meta-object with its hand-over declaration; when it
    // is not given, the register learns it from the first instance created
    void registrieren(const QString& klasse, Formularfabrik fabrik, const QMetaObject* meta = nullptr);
    template <class T>
    void registrieren(const QString& klasse)
    {
        registrieren(
            klasse, [](QWidget* owner) -> mv::vcl::Form* { return mv::vcl::createForm<T>(owner); },
            &T::staticMetaObject);
    }
    void entfernen(const QString& klasse);
    bool vorhanden(const QString& klasse) const;
    QStringList klassen() const;
    // Creates the form (its create step has run) and remembers it as the
    // class's latest instance; nullptr when the class is not registered.
    // Errors of the form's creation reach the caller.
    mv::vcl::Form* erzeugen(const QString& klasse, QWidget* owner) const;
    // The same, handing the window the record's key (core/launcher/formuebergabe.h):
    // the window reads it while it is made and later (_Formularschluessel).
    mv::vcl::Form* erzeugen(const QString& klasse, QWidget* owner, const TFormularSchluessel& schluessel) const;
    // the latest living instance of the class (nullptr when none)
    mv::vcl::Form* letzteInstanz(const QString& klasse) const;
    // living forms of the class, in creation order
    QList<mv::vcl::Form*> instanzen(const QString& klasse) const;
    // the meta-object of a registered form class or data module (nullptr
    // when it is not registered or not yet known)
    const QMetaObject* klassenMeta(const QString& klasse) const;
    const QMetaObject* modulMeta(const QString& name) const;

    // --- data modules ----------------------------------------------------------
    void modulRegistrieren(const QString& name, Modulfabrik fabrik, const QMetaObject* meta = nullptr);
    template <class T>
    void modulRegistrieren(const QString& name)
    {
        modulRegistrieren(name, [](QObject* owner) -> QObject* { return new T(owner); }, &T::staticMetaObject);
    }
    void modulEntfernen(const QString& name);
    bool modulVorhanden(const QString& name) const;
    QStringList modulNamen() const;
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

    // --- hand-over ---------------------------------------------------------------
    // the names of the list that the registered class does not declare (all
    // of them when its meta-object is not known; none when it is not
    // registered)
    QStringList nichtErklaert(const QString& klasse, const QStringList& namen, bool modul = false) const;
    // The walk: every way's class must be registered and declare each of
    // its names; every registered class must be registered with its
    // meta-object, under its own class name.
    TUebergabePruefung pruefen(const QList<TUebergabeWeg>& wege) const;

private:
    TFormularRegister() = default;
    mv::vcl::Form* machen(const QString& klasse, QWidget* owner) const;
    struct Klasse {
        Formularfabrik fabrik;
        mutable const QMetaObject* meta = nullptr;
        mutable QList<QPointer<mv::vcl::Form>> instanzen;
    };
    struct Modul {
        Modulfabrik fabrik;
        const QMetaObject* meta = nullptr;
    };
    QHash<QString, Klasse> m_klassen;
    QHash<QString, Modul> m_modulfabriken;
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

// True when the class declares the name for a hand-over: a property of
// that name, an entry of its class info "Uebergabe", or, for a name with
// parameters ("_Set_Menge(double)"), an invokable routine with exactly
// those parameter types.
bool _Uebergabe_Erklaert(const QMetaObject* klasse, const QString& name);

// Reports that a form or module does not take a hand-over value (it does
// not declare it, has no such property or control, or refused the value's
// type): a warning in the log every time, and once per class and name in a
// run the problem report of the data module (routine "_Formular_Uebergabe").
void _Uebergabe_Fehlt_Melden(const QObject* objekt, const QString& name);

// Calls an invokable routine of a module or form by name. False and no call
// when the object is null (the caller reported a missing module or window,
// or there was nothing to call); false and a report (_Routine_Fehlt_Melden) when the object exists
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
