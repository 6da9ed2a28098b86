// Password hashes: the PBKDF2 core against known values, hashing and
// checking with the login's case rule, values still held in the clear.
#include <gtest/gtest.h>

#include "admin/rights/kennwort.h"
#include "testhilfe.h"

TEST(Kennwort, Pbkdf2KnownValues)
{
    // RFC 7914 / RFC 6070 style vectors for HMAC-SHA-256
    EXPECT_EQ(_Pbkdf2_Sha256("password", "salt", 1, 32).toHex(),
              QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(_Pbkdf2_Sha256("password", "salt", 4096, 32).toHex(),
              QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    // more than one block
    EXPECT_EQ(_Pbkdf2_Sha256("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40).toHex(),
              QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"));
}

TEST(Kennwort, HashIsCheckedWithoutCase)
{
    const QString h = _Kennwort_Hash(QStringLiteral("Geheim"));
    EXPECT_TRUE(_Ist_Kennwort_Hash(h));
    EXPECT_FALSE(h.contains(QLatin1Char('~')));
    EXPECT_FALSE(h.contains(QStringLiteral("eheim"), Qt::CaseInsensitive));
    EXPECT_TRUE(_Kennwort_Pruefen(h, QStringLiteral("geheim")));
    EXPECT_TRUE(_Kennwort_Pruefen(h, QStringLiteral("GEHEIM")));  // as /P passes it
    EXPECT_FALSE(_Kennwort_Pruefen(h, QStringLiteral("geheim ")));
    EXPECT_FALSE(_Kennwort_Pruefen(h, QString()));
    // the case flag cannot apply to a hash
    EXPECT_TRUE(_Kennwort_Pruefen(h, QStringLiteral("GeHeIm"), true));
    // every hash has a salt of its own
    EXPECT_NE(h, _Kennwort_Hash(QStringLiteral("Geheim")));
    // a hash made elsewhere with the same rule
    EXPECT_TRUE(_Kennwort_Pruefen(Hash_Geheim, QStringLiteral("Geheim")));
    EXPECT_TRUE(_Kennwort_Pruefen(Hash_Geheim.toLower().replace(QStringLiteral("$pbkdf2$"), QStringLiteral("$PBKDF2$")),
                                  QStringLiteral("geheim")));
}

TEST(Kennwort, ClearValuesAndStorageForm)
{
    struct Fall {
        const char* gespeichert;
        const char* eingabe;
        bool gross;
        bool passt;
    };
    const Fall faelle[] = {
        {"quibez", "QUIBEZ", false, true}, {"quibez", "QUIBEZ", true, false}, {"quibez", "quibez", true, true},
        {"", "", false, true},             {"", "x", false, false},           {"abc", "abc ", false, false},
        // only ASCII letters are folded in the clear
        {"\xc3\xa4", "\xc3\x84", false, false},
        // not quite a hash: compared as text
        {"$PBKDF2$10000$00$11", "$pbkdf2$10000$00$11", false, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Kennwort_Pruefen(QString::fromUtf8(f.gespeichert), QString::fromUtf8(f.eingabe), f.gross), f.passt)
            << f.gespeichert << " / " << f.eingabe;

    EXPECT_EQ(_Kennwort_Speicherform(QString()), QString());
    EXPECT_EQ(_Kennwort_Speicherform(Hash_Anna), Hash_Anna);
    const QString h = _Kennwort_Speicherform(QStringLiteral("anna"));
    EXPECT_TRUE(_Ist_Kennwort_Hash(h));
    EXPECT_TRUE(_Kennwort_Pruefen(h, QStringLiteral("ANNA")));
    // umlauts fold in a hash, so /P and the dialog agree
    EXPECT_TRUE(_Kennwort_Pruefen(_Kennwort_Hash(QString::fromUtf8("m\xc3\xbcller")), QString::fromUtf8("M\xc3\x9cLLER")));
}
