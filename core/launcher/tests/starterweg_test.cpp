// The walk over every way of the form launcher into a form or data module,
// against the register of the program as it is linked: a name the target
// class does not declare, a class its linked subsystem does not register
// and a class registered under another name fail here: every subsystem is
// built, so a class no linked subsystem registers is a fault of the program.
#include <gtest/gtest.h>

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"

// generated from the registrations of the linked subsystems
void _Starterweg_Registrieren(TFormularRegister& r);

TEST(Starterweg, EveryWayFindsItsClassAndNamesInTheLinkedProgram)
{
    TFormularRegister& r = Formularregister();
    r.leeren();
    _Starterweg_Registrieren(r);

    // the folders of the program's subsystems: a way naming another folder
    // would never be checked
    static const QStringList ordner = {
        QStringLiteral("components"), QStringLiteral("admin"),       QStringLiteral("output"),
        QStringLiteral("articles"),   QStringLiteral("partners"),    QStringLiteral("orders"),
        QStringLiteral("quotations"), QStringLiteral("stock"),       QStringLiteral("disposition"),
        QStringLiteral("purchasing"), QStringLiteral("shipping"),    QStringLiteral("invoicing"),
        QStringLiteral("planning"),   QStringLiteral("shopfloor"),   QStringLiteral("communication"),
        QStringLiteral("documents"),  QStringLiteral("quality"),     QStringLiteral("controlling"),
        QStringLiteral("interfaces")};
    const QList<TUebergabeWeg> wege = _Formularstarter_Wege();
    ASSERT_FALSE(wege.isEmpty());
    for (const TUebergabeWeg& w : wege) {
        EXPECT_TRUE(ordner.contains(w.Teilsystem)) << w.Aufrufer.toStdString() << ": " << w.Teilsystem.toStdString();
        EXPECT_FALSE(w.Klasse.isEmpty()) << w.Aufrufer.toStdString();
    }

    const TUebergabePruefung p = r.pruefen(wege);
    EXPECT_TRUE(p.Fehler.isEmpty()) << p.Fehler.join(QLatin1Char('\n')).toStdString();
    r.leeren();
}
