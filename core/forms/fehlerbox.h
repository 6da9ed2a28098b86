#pragma once
// The plain error box of a program with windows: the problem, its detail,
// the error's text and the routine in one error box; a save refused by
// another workstation's change as a warning. The report routines
// (fehlermeldung.h) show it until the program's report window is installed.
#include "core/data/fehlerfenster.h"

class TFehlerBox : public FehlerFenster {
public:
    void setWerte_Uebergeben(bool) override {}
    void SetFormular(const QString&) override {}
    void SetFormKlasse(const QString&) override {}
    void SetKomponente(const QString&) override {}
    void SetBenutzer(const QString&) override {}
    void SetRoutine(const QString& t) override { m_routine = t; }
    void SetFehler(const QString& t) override { m_fehler = t; }
    void SetFehlertext(const QString& t) override { m_detail = t; }
    void SetMeldung(const QString& t) override { m_meldung = t; }
    void SetQuery(const QString&) override {}
    void ShowModal() override;
    void KonfliktZeigen(const QString& text) override;

private:
    QString m_routine, m_fehler, m_detail, m_meldung;
};

// installs TFehlerBox as the report window of _dataGlobal
void _Fehlerbox_Installieren();
