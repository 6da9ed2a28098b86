#pragma once
// The answer of a service: done (with a value where the service gives one),
// or not done with what the user is to be told. Services return it and never
// open a dialog; the window shows it (_Ergebnis_Zeigen, core/forms/
// ergebnisanzeige.h), so that every rule runs in a test without a screen.
//
//   TErgebnis<int> T_dataAuftrag::Anlegen(int KundenNr)
//   {
//       if (gesperrt(KundenNr))
//           return TErgebnis<>::Abgelehnt(QStringLiteral("Der Kunde ist gesperrt."));
//       int nr = 0;
//       if (auto r = _Transaktion_Ausfuehren(ta_Exec, QStringLiteral("Fehler beim Anlegen des Auftrags."),
//                                            [&] { nr = ...; });
//           !r)
//           return r;            // the failure, passed on
//       return nr;               // done, with the number
//   }
//
//   // in the window
//   const TErgebnis<int> r = dienst->Anlegen(kunde);
//   if (_Ergebnis_Zeigen(r, QStringLiteral("TFAuftrag.btn_NeuClick")))
//       _Auftrag_Laden(*r);
//
// The kinds of not done: Abgelehnt, a rule refused (its message is shown as
// it stands); Fehler, the database or the program failed (the message and
// the error's text go to the problem report); Rueckfrage, the rule needs the
// user's yes before it goes on (the window asks the text and calls the
// service again with the answer); Abgebrochen, nothing to tell (the user
// stopped it, or it was reported already).
//
// An answer cannot be dropped: the type is [[nodiscard]], so a call whose
// answer is thrown away warns (and the build fails on a warning), and a
// variable that holds one and is never read warns too (warn_unused). An
// ignored failure would otherwise become a wrong value written in silence.
#include <QString>
#include <exception>
#include <optional>
#include <utility>

class [[nodiscard]] [[gnu::warn_unused]] TErgebnisBasis {
public:
    enum Art { Erledigt, Abgelehnt, Fehler, Rueckfrage, Abgebrochen };

    Art art() const { return m_art; }
    bool ok() const { return m_art == Erledigt; }
    explicit operator bool() const { return ok(); }
    // the text for the user (empty when done or stopped)
    const QString& Meldung() const { return m_meldung; }
    // the technical text of the error behind a Fehler (the database's message)
    const QString& Detail() const { return m_detail; }

protected:
    TErgebnisBasis() = default;
    TErgebnisBasis(Art art, QString meldung, QString detail)
        : m_art(art), m_meldung(std::move(meldung)), m_detail(std::move(detail))
    {
    }

private:
    Art m_art = Erledigt;
    QString m_meldung;
    QString m_detail;
};

template <class T = void>
class [[nodiscard]] TErgebnis;

// Done without a value, or one of the kinds of not done; the factories give
// a not-done answer that converts into the answer of any value type.
template <>
class [[nodiscard]] [[gnu::warn_unused]] TErgebnis<void> : public TErgebnisBasis {
public:
    TErgebnis() = default;
    // any answer, taken over without its value
    template <class T>
    TErgebnis(const TErgebnis<T>& anderes) : TErgebnisBasis(anderes)
    {
    }

    static TErgebnis Abgelehnt(const QString& meldung) { return TErgebnis(Art::Abgelehnt, meldung, QString()); }
    static TErgebnis Fehler(const QString& meldung, const QString& detail = QString())
    {
        return TErgebnis(Art::Fehler, meldung, detail);
    }
    // the error's text (the database's message) as the detail
    static TErgebnis Fehler(const QString& meldung, const std::exception& e);
    static TErgebnis Rueckfrage(const QString& frage) { return TErgebnis(Art::Rueckfrage, frage, QString()); }
    static TErgebnis Abgebrochen() { return TErgebnis(Art::Abgebrochen, QString(), QString()); }

private:
    TErgebnis(Art art, const QString& meldung, const QString& detail) : TErgebnisBasis(art, meldung, detail) {}
};

// Done with a value, or not done (then it holds no value).
template <class T>
class [[nodiscard]] [[gnu::warn_unused]] TErgebnis : public TErgebnisBasis {
public:
    TErgebnis(T wert) : m_wert(std::move(wert)) {}
    // a not-done answer (of the factories, or another service's passed on);
    // a done answer without a value cannot become one with a value
    TErgebnis(const TErgebnis<void>& nichtErledigt) : TErgebnisBasis(nichtErledigt) { pruefen(); }
    template <class U>
    TErgebnis(const TErgebnis<U>& nichtErledigt) : TErgebnisBasis(nichtErledigt)
    {
        pruefen();
    }

    // the value; only when done
    const T& wert() const { return *m_wert; }
    const T& operator*() const { return *m_wert; }
    const T* operator->() const { return &*m_wert; }
    // the value, or the given one when not done
    T wertOder(T sonst) const { return ok() ? *m_wert : std::move(sonst); }

private:
    void pruefen() const
    {
        if (ok())
            throw std::logic_error("TErgebnis: erledigt ohne Wert");
    }
    std::optional<T> m_wert;
};

// The answer of a step that failed, with the clean-up after it (deleting
// what was half made) taken into account: the step's failure is what the
// user is told; when the clean-up failed too, its message and detail are
// added to the message, so that the user learns what was left behind (a
// refusal stays a refusal, anything else becomes Fehler with the step's
// detail).
TErgebnis<> _Mit_Aufraeumen(const TErgebnis<>& Schritt, const TErgebnisBasis& Aufraeumen);

// An answer with the routine label it is to be shown under: what a service
// collects while it goes on (a cache refresh that failed, a line an import
// passed over), for the window to show afterwards.
struct TBenanntesErgebnis {
    QString Routine;
    TErgebnis<> Ergebnis;
};
