#pragma once
// The contacts program as the partners' window tests see it: set up or not,
// without addresses. It stands for IKontakte while it lives and leaves the
// interface as it found it.
#include "core/schnittstellen/kontakte.h"
#include "core/schnittstellen/schnittstellen.h"

class TKontakteAttrappe : public IKontakte {
public:
    explicit TKontakteAttrappe(bool aktiv = false) : m_aktiv(aktiv)
    {
        if (Schnittstellen().vorhanden<IKontakte>())
            m_vorher = &Schnittstelle<IKontakte>();
        Schnittstellen().setzen<IKontakte>(*this);
    }
    ~TKontakteAttrappe() override
    {
        if (m_vorher)
            Schnittstellen().setzen<IKontakte>(*m_vorher);
        else
            Schnittstellen().entfernen(QLatin1String(IKontakte::Name));
    }
    TKontakteAttrappe(const TKontakteAttrappe&) = delete;
    TKontakteAttrappe& operator=(const TKontakteAttrappe&) = delete;

    void Kontakte_Aufrufen(int) override {}
    bool Aktiv() override { return m_aktiv; }
    int AdressNummer(int) override { return 0; }
    QVariantMap Vorgaenge_Lesen(int, int, bool) override { return {}; }

private:
    bool m_aktiv;
    IKontakte* m_vorher = nullptr;
};
