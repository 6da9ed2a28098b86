#pragma once
// Fixture of the booking tests of production order positions: the parts
// tree of a position is built by the disposition engine, reached by name
// through the form register (its registration is linked in).
#include <QDate>
#include <QStringList>
#include <memory>

#include "core/launcher/formularregister.h"
#include "stock/daten/tests/auftragsteiletest.h"

void Formulare_Dispositionsdaten_Registrieren(TFormularRegister& r);

namespace mv::testing {

class TeilebaumTest : public AuftragsteileTest {
protected:
    void SetUp() override
    {
        AuftragsteileTest::SetUp();
        const QStringList vorher = Formularregister().modulNamen();
        Formulare_Dispositionsdaten_Registrieren(Formularregister());
        for (const QString& m : Formularregister().modulNamen())
            if (!vorher.contains(m))
                m_module << m;
        m_dispo.reset(Formularregister().modulErzeugen(QStringLiteral("T_dataDisposition"), nullptr));
        ASSERT_NE(m_dispo, nullptr);
    }
    void TearDown() override
    {
        m_dispo.reset();
        for (const QString& m : m_module)
            Formularregister().modulEntfernen(m);
        AuftragsteileTest::TearDown();
    }

    // the engine's tree of the position (_Stueckfert_Erzeugen); its answer
    int stueckfertErzeugen(int auftragNr, int aufPos, const QDate& termin, const QString& auftragTyp, double bedarf,
                           const QString& artikelNr)
    {
        int r = -2;
        EXPECT_TRUE(_Modul_Aufrufen(m_dispo.get(), "_Stueckfert_Erzeugen", Q_RETURN_ARG(int, r), Q_ARG(int, auftragNr),
                                    Q_ARG(int, aufPos), Q_ARG(QDate, termin), Q_ARG(QString, auftragTyp),
                                    Q_ARG(double, bedarf), Q_ARG(QString, artikelNr)));
        return r;
    }

    std::unique_ptr<QObject> m_dispo;
    QStringList m_module;  // the modules the disposition registered
};

} // namespace mv::testing
