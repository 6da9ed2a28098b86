// The salutation a contact person gets from the name, and the first line of
// a mass mail made of salutation and name.
#include <gtest/gtest.h>

#include "communication/newsletter/daten/anrede.h"

namespace {

TEST(Briefanrede, TheNameGivesSalutationAndNameUnlessOneIsStored)
{
    const struct {
        const char* gespeichert;
        const char* name;
        const char* anrede;
        const char* ergebnisName;
    } faelle[] = {
        {"", "Herr Max Maier", "Sehr geehrter Herr", "Max Maier"},
        {"", "Hr. Max Maier", "Sehr geehrter Herr", "Max Maier"},
        {"", "Dr. Anna Roth", "Sehr geehrte/r Herr/Frau", "Dr. Anna Roth"},
        {"", "  Anna Roth ", "Sehr geehrte/r Herr/Frau", "Anna Roth"},
        {"", "Frau Roth", "Sehr geehrte Frau", "Roth"},
        {"", "Fr. Roth", "Sehr geehrte Frau", "Roth"},
        // a stored salutation is kept, and the name with its title
        {"Lieber Max", "Herr Max Maier", "Lieber Max", "Herr Max Maier"},
    };
    for (const auto& f : faelle) {
        const TBriefanrede r = _Briefanrede_Ermitteln(QString::fromUtf8(f.gespeichert), QString::fromUtf8(f.name));
        EXPECT_EQ(r.Anrede, QString::fromUtf8(f.anrede)) << f.name;
        EXPECT_EQ(r.Name, QString::fromUtf8(f.ergebnisName)) << f.name;
    }
}

TEST(Briefanrede, TheMailBeginsWithSalutationAndNameEndingInAComma)
{
    EXPECT_EQ(_Anredezeile(QStringLiteral("Sehr geehrter Herr"), QStringLiteral("Max Maier")),
              QStringLiteral("Sehr geehrter Herr Max Maier,"));
    EXPECT_EQ(_Anredezeile(Anrede_Firma, QString()), QStringLiteral("Sehr geehrte Damen und Herren,"));
    EXPECT_EQ(_Anredezeile(QString(), QString()), QString());
}

} // namespace
