// The register of the interfaces between the areas: an implementation is
// found by its interface's type, and every interface without one is named
// in the reason the program refuses to start.
#include <gtest/gtest.h>

#include "core/schnittstellen/rechnungsanlage.h"
#include "core/schnittstellen/schnittstellen.h"

namespace {

class TRechnungsanlageZaehler : public IRechnungsanlage {
public:
    std::optional<QList<int>> Positionen_Einer_Rechnungsadresse(int LieferscheinNr) override
    {
        letzterLieferschein = LieferscheinNr;
        return QList<int>{LieferscheinNr};
    }
    mv::vcl::Form* Rechnung_Aus_Lieferschein(int LieferscheinNr, const QString&, const QList<int>&) override
    {
        letzterLieferschein = LieferscheinNr;
        return nullptr;
    }
    QString Rechnungsart_Fuer_Lieferschein_Waehlen(QWidget*) override { return QString(); }
    mv::vcl::Form* Rechnungen_Des_Lieferscheins_Zeigen(int LieferscheinNr) override
    {
        letzterLieferschein = LieferscheinNr;
        return nullptr;
    }
    int letzterLieferschein = 0;
};

class Schnittstellenregister : public ::testing::Test {
protected:
    void TearDown() override { Schnittstellen().leeren(); }
};

} // namespace

TEST_F(Schnittstellenregister, AnImplementationIsFoundByItsInterfaceAndAMissingOneThrows)
{
    Schnittstellen().leeren();
    EXPECT_FALSE(Schnittstellen().vorhanden<IRechnungsanlage>());
    EXPECT_THROW(Schnittstelle<IRechnungsanlage>(), std::logic_error);

    TRechnungsanlageZaehler anlage;
    Schnittstellen().setzen<IRechnungsanlage>(anlage);
    EXPECT_TRUE(Schnittstellen().vorhanden<IRechnungsanlage>());
    EXPECT_EQ(&Schnittstelle<IRechnungsanlage>(), &anlage);
    Schnittstelle<IRechnungsanlage>().Rechnung_Aus_Lieferschein(4711, QStringLiteral("R"), {});
    EXPECT_EQ(anlage.letzterLieferschein, 4711);

    // a later registration replaces the earlier one
    TRechnungsanlageZaehler andere;
    Schnittstellen().setzen<IRechnungsanlage>(andere);
    EXPECT_EQ(&Schnittstelle<IRechnungsanlage>(), &andere);
    Schnittstellen().entfernen(QLatin1String(IRechnungsanlage::Name));
    EXPECT_FALSE(Schnittstellen().vorhanden<IRechnungsanlage>());
}

TEST_F(Schnittstellenregister, TheStartIsRefusedNamingEveryInterfaceWithoutImplementation)
{
    Schnittstellen().leeren();
    ASSERT_FALSE(_Schnittstellen_Alle().isEmpty());
    EXPECT_EQ(Schnittstellen().fehlende(), _Schnittstellen_Alle());
    const QString meldung = _Schnittstellen_Fehlen_Meldung();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Moltrevo kann nicht starten"))) << meldung.toStdString();
    for (const QString& name : _Schnittstellen_Alle())
        EXPECT_TRUE(meldung.contains(QLatin1Char('\n') + name)) << name.toStdString();

    // one registered: it is no longer named, the others still are
    TRechnungsanlageZaehler anlage;
    Schnittstellen().setzen<IRechnungsanlage>(anlage);
    EXPECT_FALSE(Schnittstellen().fehlende().contains(QLatin1String(IRechnungsanlage::Name)));
    EXPECT_FALSE(_Schnittstellen_Fehlen_Meldung().contains(QLatin1String(IRechnungsanlage::Name)));
    EXPECT_EQ(Schnittstellen().fehlende().size(), _Schnittstellen_Alle().size() - 1);
}

namespace {

// a service with a program-wide pointer its constructor sets
class TDienst : public QObject {
public:
    explicit TDienst(QObject* owner) : QObject(owner)
    {
        if (!Instanz)
            Instanz = this;
    }
    ~TDienst() override
    {
        if (Instanz == this)
            Instanz = nullptr;
    }
    static inline TDienst* Instanz = nullptr;
};

} // namespace

// An implementation reaches its area's service: the program's when there is
// one, else one made once and freed on request (a test frees it with its
// database).
TEST_F(Schnittstellenregister, TheAreasServiceIsTheProgramsOrOneMadeOnce)
{
    {
        TDienst programm(nullptr);
        EXPECT_EQ(&_Dienst_Der_Anwendung(TDienst::Instanz), &programm);
        Schnittstellen().Dienste_Freigeben();
        EXPECT_EQ(TDienst::Instanz, &programm);
    }
    ASSERT_EQ(TDienst::Instanz, nullptr);
    TDienst& gemacht = _Dienst_Der_Anwendung(TDienst::Instanz);
    EXPECT_EQ(&_Dienst_Der_Anwendung(TDienst::Instanz), &gemacht);
    Schnittstellen().Dienste_Freigeben();
    EXPECT_EQ(TDienst::Instanz, nullptr);
}
