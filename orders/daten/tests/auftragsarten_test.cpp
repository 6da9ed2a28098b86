// The vocabulary of order kinds: codes, texts, flags and list colours.
#include <gtest/gtest.h>

#include "orders/daten/auftragsarten.h"
#include "core/launcher/formularregister.h"
#include "orders/daten/dataauftrag.h"
#include "partners/daten/auftragsartfarben.h"

// The declaration is written out by hand, so its signature has to stay in step with the
// definition; a difference shows up only when linking.
void Formulare_Auftragsdaten_Registrieren(TFormularRegister& r);

namespace {

// The lookup hands both colours back through reference parameters and compares the text exactly:
// "Lagerauftrag" is cyan, while the same word with a trailing blank or a small l falls to the
// default.
TEST(Auftragsarten, ColoursOfTheKindTexts)
{
    struct Fall {
        const char* art;
        QColor hintergrund, schrift;
    };
    // Background shared by the plain "Auftrag" and every text without an entry, so the colours
    // alone cannot tell the two apart.
    const QColor standard(245, 249, 250);
    const Fall faelle[] = {
        {"Auftrag", standard, Qt::black},
        {"Abrufauftrag", QColor(255, 255, 225), Qt::black},
        {"Mengenkontrakt", QColor(255, 255, 0), QColor(0, 0, 255)},
        {"Reklamationsauftrag", QColor(255, 128, 128), Qt::black},
        {"Reparaturauftrag", QColor(128, 0, 0), Qt::white},
        {"Kanbanauftrag", QColor(255, 0, 255), Qt::white},
        {"Erstmusterauftrag", QColor(128, 128, 255), Qt::white},
        {"Lagerauftrag", QColor(0, 255, 255), QColor(0, 0, 128)},
        {"Lieferplanauftrag", QColor(0, 193, 193), Qt::white},
        {"Interne Reklamation", QColor(255, 206, 231), Qt::black},
        {"Lagerauftrag Teilesatz", QColor(128, 128, 128), Qt::white},
        {"Lagerauftrag Tank", QColor(128, 128, 0), Qt::white},
        // production orders in mixed lists, and texts that match only after
        // trimming or a case change, get the default
        {"Fertigungsauftrag", standard, Qt::black},
        {" Auftrag", standard, Qt::black},
        {"Lagerauftrag ", standard, Qt::black},
        {"lagerauftrag", standard, Qt::black},
        {"", standard, Qt::black},
    };
    T_dataAuftrag auftrag;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        // Red occurs nowhere in the expected values, so a colour the call leaves unset fails the
        // comparison.
        QColor h = Qt::red, s = Qt::red;
        auftrag._Auftragstyp_Farben(QString::fromUtf8(f.art), h, s);
        EXPECT_EQ(h, f.hintergrund);
        EXPECT_EQ(s, f.schrift);
    }
}

TEST(Auftragsarten, CodesTextsAndFlags)
{
    struct Fall {
        int code;
        const char* text;
        const char* kopf;
        // The comparison includes the order of the flags: for code 8, DISPONIERT has to come
        // before DECKUNG_DURCH_LAGERAUFTRAG.
        QStringList positionen;
    };
    const Fall faelle[] = {
        {0, "Auftrag", "", {}},
        {1, "Abrufauftrag", "ABRUFAUF", {}},
        {2, "Mengenkontrakt", "RAKZ", {"RAKZ"}},
        {3, "Reklamationsauftrag", "REKLAMATION", {}},
        {4, "Reparaturauftrag", "REPARATUR", {"REPARATUR"}},
        {5, "Kanbanauftrag", "KANBAN", {"KANBAN"}},
        {6, "Erstmusterauftrag", "ERSTMUSTER", {}},
        {7, "Lagerauftrag", "LAGERAUF", {"LAGERAUF"}},
        {8, "Lieferplanauftrag", "LIEFERPLANAUFTRAG", {"DISPONIERT", "DECKUNG_DURCH_LAGERAUFTRAG"}},
        {9, "Interne Reklamation", "", {}},
        {10, "Lagerauftrag Teilesatz", "", {}},
        {11, "Lagerauftrag Tank", "", {}},
    };
    // Code and text are checked in both directions, while the flags are looked up by text. An
    // empty kopf or list means that the kind has no such flag.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(auftragsart::text(f.code), QString::fromUtf8(f.text));
        EXPECT_EQ(auftragsart::code(QString::fromUtf8(f.text)), f.code);
        EXPECT_EQ(auftragsart::kopfFlag(QString::fromUtf8(f.text)), QLatin1String(f.kopf));
        EXPECT_EQ(auftragsart::positionsFlagsJ(QString::fromUtf8(f.text)), f.positionen);
    }
    // 12 and -1 lie directly outside the valid range 0 to 11. Since code() answers -1 for an
    // unknown text, feeding that result back into text() gives an empty text.
    EXPECT_TRUE(auftragsart::text(12).isEmpty());
    EXPECT_TRUE(auftragsart::text(-1).isEmpty());
    EXPECT_EQ(auftragsart::code(QStringLiteral("Fertigungsauftrag")), -1);
}

// the partner windows' order lists get the kind colours once the orders
// area is registered
TEST(Auftragsarten, RegistrationGivesThePartnerListsTheColours)
{
    // The colour source is process-wide state that an earlier test may have set, so it is cleared
    // before the unregistered case is checked.
    stammdaten::auftragsartFarbenSetzen(nullptr);
    QColor hintergrund(Qt::green), schrift(Qt::blue);
    EXPECT_FALSE(stammdaten::auftragsartFarben(QStringLiteral("Reparaturauftrag"), hintergrund, schrift));
    // A lookup that returns false must leave the caller's colours as they were.
    EXPECT_EQ(hintergrund, QColor(Qt::green));
    Formulare_Auftragsdaten_Registrieren(Formularregister());
    // The form entry is taken out of the global register again. The colour lookup below still
    // works, so it does not depend on that entry.
    Formularregister().modulEntfernen(QStringLiteral("T_dataAuftrag"));
    EXPECT_TRUE(stammdaten::auftragsartFarben(QStringLiteral("Reparaturauftrag"), hintergrund, schrift));
    EXPECT_EQ(hintergrund, QColor(128, 0, 0));
    EXPECT_EQ(schrift, QColor(Qt::white));
    // Cleared again so that later tests in the same process do not inherit the colours.
    stammdaten::auftragsartFarbenSetzen(nullptr);
}

} // namespace
