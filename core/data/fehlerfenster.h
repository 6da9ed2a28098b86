#pragma once
// The problem report window as the window kit's report routines use it
// (core/forms/fehlermeldung.h): they fill its values through the writers and
// show it modally. The
// window itself (it shows the problem, writes the error log and can mail the
// report) belongs to the main program; it installs a factory with
// T_dataGlobal::setFehlerFensterFabrik (a plain error box of the window kit,
// core/forms/fehlerbox.h, until the report window is there). Without a
// factory a report goes to the error output only. Tests
// install FehlerFensterAufzeichnung.
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <memory>

class FehlerFenster {
public:
    virtual ~FehlerFenster() = default;

    // the values came from a report routine (not typed by the user)
    virtual void setWerte_Uebergeben(bool ja) = 0;
    virtual void SetFormular(const QString& caption) = 0;
    virtual void SetFormKlasse(const QString& klasse) = 0;
    virtual void SetKomponente(const QString& name) = 0;
    virtual void SetBenutzer(const QString& anmeldename) = 0;
    virtual void SetRoutine(const QString& routine) = 0;
    // the problem text for the user
    virtual void SetFehler(const QString& text) = 0;
    // the technical detail
    virtual void SetFehlertext(const QString& text) = 0;
    // the exception's message
    virtual void SetMeldung(const QString& text) = 0;
    // the statement text (query and dataset reports)
    virtual void SetQuery(const QString& text) = 0;
    // shows the window modally; returns when the user closed it
    virtual void ShowModal() = 0;
    // instead of a report: a save refused because another workstation
    // changed the record, told as a warning (no fault of the program)
    virtual void KonfliktZeigen(const QString& text) = 0;
};

using FehlerFensterFabrik = std::function<std::unique_ptr<FehlerFenster>()>;

// The report window of the running report (one at a time); nullptr while no
// report is shown.
inline FehlerFenster* FFehler = nullptr;

// The values one report handed to its window.
struct FehlerBericht {
    bool werteUebergeben = false;
    QString formular;
    QString formKlasse;
    QString komponente;
    QString benutzer;
    QString routine;
    QString fehler;
    QString fehlertext;
    QString meldung;
    QString query;
};

// A window that shows nothing and records every report it was given.
class FehlerFensterAufzeichnung : public FehlerFenster {
public:
    // every report shown since the recorder was made
    static QList<FehlerBericht>& berichte();
    // every conflict told since the recorder was made
    static QStringList& konflikte();
    // a factory for T_dataGlobal::setFehlerFensterFabrik
    static FehlerFensterFabrik fabrik();

    void setWerte_Uebergeben(bool ja) override { m_b.werteUebergeben = ja; }
    void SetFormular(const QString& t) override { m_b.formular = t; }
    void SetFormKlasse(const QString& t) override { m_b.formKlasse = t; }
    void SetKomponente(const QString& t) override { m_b.komponente = t; }
    void SetBenutzer(const QString& t) override { m_b.benutzer = t; }
    void SetRoutine(const QString& t) override { m_b.routine = t; }
    void SetFehler(const QString& t) override { m_b.fehler = t; }
    void SetFehlertext(const QString& t) override { m_b.fehlertext = t; }
    void SetMeldung(const QString& t) override { m_b.meldung = t; }
    void SetQuery(const QString& t) override { m_b.query = t; }
    void ShowModal() override { berichte().append(m_b); }
    void KonfliktZeigen(const QString& text) override { konflikte().append(text); }

private:
    FehlerBericht m_b;
};
