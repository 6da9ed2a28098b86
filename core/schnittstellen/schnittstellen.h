#pragma once
// The typed interfaces between the business areas.
//
// A call from one area into a rule another area owns goes through a small
// abstract class with typed routines, declared here (one header per
// interface, below the areas in the layers, so that every area may see it)
// and implemented by the area that owns the rule. The owner makes its
// implementation known in its registration routine (the one it names with
// mv_formulare_registrieren, core/launcher/formularregister.h):
//
//   void Formulare_Rechnung_Registrieren(TFormularRegister& r)
//   {
//       r.registrieren<TFRechnung>(QStringLiteral("TFRechnung"));
//       static TRechnungsanlage anlage;
//       Schnittstellen().setzen<IRechnungsanlage>(anlage);
//   }
//
// and a caller reaches it by its type:
//
//   Schnittstelle<IRechnungsanlage>().Rechnung_Aus_Lieferschein(this, nr, art);
//
// Every interface is listed in schnittstellen.cpp (_Schnittstellen_Alle):
// the main program refuses to start while one of them has no
// implementation (_Schnittstellen_Fehlen_Meldung), so a call never meets a
// missing area at run time. An area includes only these headers of another
// area, never the folder "schnittstellen" that holds its implementations
// (tests/layers checks both).
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TSchnittstellen {
public:
    static TSchnittstellen& instance();

    // the implementation of interface I (a class with `static constexpr
    // const char* Name`); it must outlive every call, a later one replaces it
    template <class I>
    void setzen(I& implementierung)
    {
        m_implementierungen.insert(QLatin1String(I::Name), static_cast<void*>(&implementierung));
    }
    template <class I>
    bool vorhanden() const
    {
        return m_implementierungen.contains(QLatin1String(I::Name));
    }
    // the implementation; a missing one is a fault of the program's
    // composition (the start refuses it), so it throws std::logic_error
    template <class I>
    I& holen() const
    {
        void* p = m_implementierungen.value(QLatin1String(I::Name));
        if (!p)
            throw std::logic_error(std::string("Keine Implementierung der Schnittstelle ") + I::Name);
        return *static_cast<I*>(p);
    }
    // the interfaces of _Schnittstellen_Alle without an implementation
    QStringList fehlende() const;
    // tests: forget one implementation or all of them
    void entfernen(const QString& name);
    void leeren();

    // the services made by _Dienst_Der_Anwendung: remembered, and freed by
    // Dienste_Freigeben (tests free them with their database)
    void dienstGemacht(QObject* dienst);
    void Dienste_Freigeben();

private:
    TSchnittstellen() = default;
    QHash<QString, void*> m_implementierungen;
    QList<QPointer<QObject>> m_dienste;
};

inline TSchnittstellen& Schnittstellen() { return TSchnittstellen::instance(); }

template <class I>
I& Schnittstelle()
{
    return Schnittstellen().holen<I>();
}

// For an implementation that hands the calls to its area's program-wide
// service (a module whose constructor sets its pointer, as _dataLager): that
// service; made here, living as long as the application (or up to
// Dienste_Freigeben), when the program part runs without the program block
// that makes it at start (a tool, a test).
template <class M>
M& _Dienst_Der_Anwendung(M* const& Instanz)
{
    if (!Instanz)
        Schnittstellen().dienstGemacht(new M(QCoreApplication::instance()));
    return *Instanz;
}

// the names of every interface between the areas
const QStringList& _Schnittstellen_Alle();

// Why the program cannot start: every interface without an implementation
// named, one line each after the lead; empty when all are there.
QString _Schnittstellen_Fehlen_Meldung();
