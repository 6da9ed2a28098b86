#pragma once
// Typed hand-over between a window and the code that opens it by its class.
//
// The key: whoever opens a window hands it the key of the record it shows
// (up to four parts, e.g. order number and position); the key belongs to
// that one window, nothing program-wide carries it:
//
//   _Formular_Oeffnen(QStringLiteral("TFAuftrag"), false, this,
//                     TFormularSchluessel(QString::number(AuftragNr)));
//   mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFAufpos"), this,
//                                                  TFormularSchluessel(nr, pos));
//
// and the window reads it while it is made or any time later:
//
//   const TFormularSchluessel s = _Formularschluessel(this);
//   if (!s.Schluessel.isEmpty()) Laden(s.Schluessel);
//
// The choice: a picker hands back what the user took, on itself, before it
// closes with OK:
//
//   _Auswahl_Geben(this, {KundenNr, Name});
//
// and the caller reads it from the picker it opened:
//
//   const TAuswahl a = _Formular_Auswaehlen(QStringLiteral("TFKundlist"), this);
//   if (a.Gewaehlt) edt_Kunde->setText(a.Nummer);
//
// The program-wide strings of core/globals.h (Formular_Schluessel … _4) are
// only the launcher's carrier into a window it makes by one of its ways: a
// window made without a typed key takes them as they are while it is made
// and keeps them as its own key. A typed key is never written to them, and
// a choice lives only on its picker (Auswahl_Nummer, Auswahl_Name and
// Auswahl_Zusatz carry no choice).
#include <QString>

#include "platform/vcl/form.h"

class QObject;
class QWidget;

// The key handed to a window: its parts in the order the window reads them
// (Schluessel: the record's number; Schluessel_2 a position, a page …).
struct TFormularSchluessel {
    QString Schluessel;
    QString Schluessel_2;
    QString Schluessel_3;
    QString Schluessel_4;

    TFormularSchluessel() = default;
    TFormularSchluessel(QString s1, QString s2 = {}, QString s3 = {}, QString s4 = {})
        : Schluessel(std::move(s1)), Schluessel_2(std::move(s2)), Schluessel_3(std::move(s3)),
          Schluessel_4(std::move(s4))
    {
    }
    // a record number as key part: its decimal text
    TFormularSchluessel(int s1) : Schluessel(QString::number(s1)) {}
    TFormularSchluessel(int s1, int s2) : Schluessel(QString::number(s1)), Schluessel_2(QString::number(s2)) {}

    bool leer() const
    {
        return Schluessel.isEmpty() && Schluessel_2.isEmpty() && Schluessel_3.isEmpty() && Schluessel_4.isEmpty();
    }
    bool operator==(const TFormularSchluessel&) const = default;
};

// What a picker handed back: Gewaehlt only when the user took a row; the
// number (the row's key), its name and one more value of the row.
struct TAuswahl {
    bool Gewaehlt = false;
    QString Nummer;
    QString Name;
    QString Zusatz;

    TAuswahl() = default;
    TAuswahl(QString nummer, QString name = {}, QString zusatz = {})
        : Gewaehlt(true), Nummer(std::move(nummer)), Name(std::move(name)), Zusatz(std::move(zusatz))
    {
    }
    explicit operator bool() const { return Gewaehlt; }
};

// The key handed to this window: the one bound to it when it was made; while
// it is being made (its constructor and create step) the key being handed;
// for a window made without one, the program-wide strings.
TFormularSchluessel _Formularschluessel(const QObject* Formular);

// the key a window made now takes: the one being handed, else the strings
TFormularSchluessel _Formularschluessel_Beim_Erzeugen();

// Binds the key to a window made outside the register (a window a caller
// constructs itself, a test); the register binds it to every window it makes.
void _Formularschluessel_Binden(QObject* Formular, const TFormularSchluessel& Schluessel);

// While it lives, windows being made read this key (the register makes one
// around the making of a window; not needed elsewhere).
class TSchluesselBeimErzeugen {
public:
    explicit TSchluesselBeimErzeugen(const TFormularSchluessel& Schluessel);
    ~TSchluesselBeimErzeugen();
    TSchluesselBeimErzeugen(const TSchluesselBeimErzeugen&) = delete;
    TSchluesselBeimErzeugen& operator=(const TSchluesselBeimErzeugen&) = delete;
};

// Makes a window of a class the caller knows (not through the register)
// with its key: the window reads it while it is made and keeps it.
template <class T>
T* _Formular_Mit_Schluessel(QWidget* Owner, const TFormularSchluessel& Schluessel)
{
    T* f = nullptr;
    {
        TSchluesselBeimErzeugen imBau(Schluessel);
        f = mv::vcl::createForm<T>(Owner);
    }
    _Formularschluessel_Binden(f, Schluessel);
    return f;
}

// The picker's choice, kept on the picker until it is freed.
void _Auswahl_Geben(QObject* Formular, const TAuswahl& Auswahl);
// The picker takes back what it handed (the user cancelled after all).
void _Auswahl_Zuruecknehmen(QObject* Formular);
// What the picker handed back (not Gewaehlt when it handed nothing).
TAuswahl _Auswahl_Von(const QObject* Formular);

// Shows the picker modally (made with the key, `Owner` as its owner) and
// gives its choice; the picker is freed afterwards. Not Gewaehlt when it was
// cancelled or its class is not registered (reported, formularregister.h).
TAuswahl _Formular_Auswaehlen(const QString& Klasse, QWidget* Owner = nullptr,
                              const TFormularSchluessel& Schluessel = {});
// The same for a picker the caller made and prepared itself; frees it, or
// keeps it (a list kept for the next call: a choice of an earlier showing
// does not count).
TAuswahl _Auswahl_Modal(mv::vcl::Form* Picker, bool Freigeben = true);
